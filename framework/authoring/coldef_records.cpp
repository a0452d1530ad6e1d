// The rows of the field-definition and tab-title grids.
#include "coldef_records.h"

#include <cstring>

#include "my_report_items.h"
#include "platform/kits/report/report_model.h"
#include "str_parts.h"

namespace {

bool IsBlank(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsAsciiLetter(TCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(TCHAR c) { return c >= u'0' && c <= u'9'; }

struct TypeAlias {
  const char16_t* text;
  const char16_t* name;
};

// Compared exactly (case matters) before the upper-case table.
const TypeAlias kExactNames[] = {
    {u"N", u"int64"},   {u"D", u"DATETIME"},  {u"F", u"FLOAT"},   {u"P", u"PASSWORD+BTN"},
    {u"U", u"USER-ID"}, {u"Y", u"client-id"}, {u"Z", u"BIZ-NUM"}, {u"H", u"hh:mm:ss"},
};

// Compared with the piece upper-cased.
const TypeAlias kUpperNames[] = {
    {u"N", u"int"},
    {u"INT", u"int"},
    {u"NUMBER", u"int"},
    {u"NUM", u"int"},
    {u"INT64", u"int64"},
    {u"X64", u"int64"},
    {u"F", u"float"},
    {u"FLOAT", u"float"},
    {u"DOUBLE", u"float"},
    {u"X", u"check"},
    {u"CHECK", u"check"},
    {u"CHECKBOX", u"check"},
    {u"C", u"combo"},
    {u"COMBO", u"combo"},
    {u"COM", u"combo"},
    {u"COMBOBOX", u"combo"},
    {u"DATETIME", u"DATETIME"},
    {u"D", u"date"},
    {u"DATE", u"date"},
    {u"TIME", u"date"},
    {u"S", u"text"},
    {u"TEXT", u"text"},
    {u"STRING", u"text"},
    {u"UID", u"USER-ID"},
    {u"USER-ID", u"USER-ID"},
    {u"U", u"id+name"},
    {u"USER", u"id+name"},
    {u"UNAME", u"id+name"},
    {u"USER-NAME", u"id+name"},
    {u"ID+NAME", u"id+name"},
    {u"BIZ-NUM", u"BIZ-NUM"},
    {u"BIZNUM", u"BIZ-NUM"},
    {u"Z", u"biznum+name"},
    {u"BIZ", u"biznum+name"},
    {u"BIZNUM+NAME", u"biznum+name"},
    {u"CLIENT-ID", u"client-id"},
    {u"Y", u"client-name"},
    {u"CLIENT", u"client-name"},
    {u"CLIENT-NAME", u"client-name"},
    {u"B", u"button"},
    {u"BTN", u"button"},
    {u"BUTTON", u"button"},
    {u"P", u"password"},
    {u"PW", u"password"},
    {u"PASSWORD", u"password"},
    {u"P+BTN", u"PASSWORD+BTN"},
    {u"PASSWORD+BTN", u"PASSWORD+BTN"},
    {u"Q", u"picture"},
    {u"PIC", u"picture"},
    {u"PICTURE", u"picture"},
    {u"A", u"track"},
    {u"TRACK", u"track"},
    {u"HH:MM:SS", u"hh:mm:ss"},
    {u"H", u"mm:ss"},
    {u"M", u"mm:ss"},
    {u"MM:SS", u"mm:ss"},
    {u"V", u"version"},
    {u"VER", u"version"},
    {u"VERSION", u"version"},
};

// The short forms typed into a cell.
const TypeAlias kExtraUpperNames[] = {{u"I", u"int"}, {u"CH", u"check"}, {u"CO", u"combo"}};

struct CodeAlias {
  const char16_t* text;
  TCHAR code;
};

const CodeAlias kExactCodes[] = {{u"N", u'N'}, {u"D", u'D'}, {u"F", u'F'}, {u"FLOAT", u'F'}, {u"P", u'P'},
                                 {u"U", u'U'}, {u"Y", u'Y'}, {u"Z", u'Z'}, {u"H", u'H'}};

const CodeAlias kUpperCodes[] = {
    {u"INT", u'n'},       {u"NUMBER", u'n'},   {u"NUM", u'n'},       {u"INT64", u'N'},       {u"X64", u'N'},
    {u"P", u'p'},         {u"PWD", u'p'},      {u"PASSWORD", u'p'},  {u"UID", u'U'},         {u"USER-ID", u'U'},
    {u"U", u'u'},         {u"USER", u'u'},     {u"USER-NAME", u'u'}, {u"UNAME", u'u'},       {u"ID+NAME", u'u'},
    {u"BIZ-NUM", u'Z'},   {u"BIZNUM", u'Z'},   {u"Z", u'z'},         {u"BIZ", u'z'},         {u"BIZNUM+NAME", u'z'},
    {u"CLIENT-ID", u'Y'}, {u"Y", u'y'},        {u"CLIENT", u'y'},    {u"CLIENT-NAME", u'y'}, {u"F", u'f'},
    {u"FLOAT", u'f'},     {u"DOUBLE", u'f'},   {u"X", u'x'},         {u"CHECK", u'x'},       {u"CHECKBOX", u'x'},
    {u"C", u'c'},         {u"COMBO", u'c'},    {u"COM", u'c'},       {u"COMBOBOX", u'c'},    {u"DATETIME", u'D'},
    {u"D", u'd'},         {u"DATE", u'd'},     {u"TIME", u'd'},      {u"S", u's'},           {u"TEXT", u's'},
    {u"STRING", u's'},    {u"B", u'b'},        {u"BTN", u'b'},       {u"BUTTON", u'b'},      {u"PASSWORD+BTN", u'P'},
    {u"P+BTN", u'P'},     {u"Q", u'Q'},        {u"PIC", u'Q'},       {u"PICTURE", u'Q'},     {u"A", u'A'},
    {u"TRACK", u'A'},     {u"HH:MM:SS", u'H'}, {u"H", u'h'},         {u"MM:SS", u'h'},       {u"M", u'h'},
    {u"V", u'v'},         {u"VER", u'v'},      {u"VERSION", u'v'},
};

// The text's integer value: leading blanks, a sign, then digits.
int ParseInt(const CString& text) {
  const TCHAR* p = text.GetString();
  while (*p == u' ' || *p == u'\t') ++p;
  bool negative = false;
  if (*p == u'-' || *p == u'+') negative = *p++ == u'-';
  long long value = 0;
  while (IsAsciiDigit(*p) && value < 0x7FFFFFFF) value = value * 10 + (*p++ - u'0');
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<int>(negative ? -value : value);
}

// A piece cut at its first ':' into a caption and the parts behind it.
struct SplitPiece {
  CString caption;
  CString first, second, rest;
  bool hadColon = false;
};

SplitPiece SplitCaptionAndParts(const CString& piece) {
  SplitPiece out;
  const int colon = piece.Find(u':');
  if (colon < 0) {
    out.caption = piece;
    return out;
  }
  out.hadColon = true;
  out.caption = piece.Left(colon);
  const CString behind = piece.Mid(colon + 1);
  const int room = behind.GetLength() + 1;
  std::vector<TCHAR> first(room, 0), second(room, 0), rest(room, 0);
  StrSplitText2(behind, first.data(), second.data(), u'/', FALSE, rest.data());
  out.first = first.data();
  out.second = second.data();
  out.rest = rest.data();
  return out;
}

// The part from its first character that passes `test` on; empty when none.
template <class Test>
CString FromFirst(const CString& text, Test test) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (test(text[i])) return text.Mid(i);
  return CString();
}

void Copy(TCHAR* out, const CString& text, int capacity) {
  if (!out || capacity <= 0) return;
  int n = text.GetLength();
  if (n > capacity - 1) n = capacity - 1;
  memcpy(out, text.GetString(), sizeof(TCHAR) * static_cast<size_t>(n));
  out[n] = 0;
}

CXTPReportColumn* ColumnOf(CXTPReportColumns* columns, int cell) { return columns ? columns->Find(cell) : nullptr; }

}  // namespace

CString VexaColTypeName(LPCTSTR piece, bool extraAliases) {
  const CString text = piece ? piece : u"";
  for (const TypeAlias& a : kExactNames)
    if (text == a.text) return a.name;
  if (extraAliases && text == u"I") return u"int64";
  CString upper = text;
  upper.MakeUpper();
  for (const TypeAlias& a : kUpperNames)
    if (upper == a.text) return a.name;
  if (extraAliases)
    for (const TypeAlias& a : kExtraUpperNames)
      if (upper == a.text) return a.name;
  return u"text";
}

TCHAR VexaColTypeCode(LPCTSTR name) {
  const CString text = name ? name : u"";
  for (const CodeAlias& a : kExactCodes)
    if (text == a.text) return a.code;
  CString upper = text;
  upper.MakeUpper();
  for (const CodeAlias& a : kUpperCodes)
    if (upper == a.text) return a.code;
  return u's';
}

// ---- CVexaColsRecord

CVexaColsRecord::CVexaColsRecord() {
  AddBaseCells(0, 0, u"");
  for (int i = 0; i < VEXA_COLS_MIN_CELLS - 4; ++i) AddItem(new CXTPReportRecordItemText(u""));
}

void CVexaColsRecord::AddBaseCells(DWORD code, int use, LPCTSTR title) {
  ReserveItems(VEXA_COLS_MIN_CELLS);
  AddItem(new CXTPReportRecordItemText(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(code)));
  AddItem(new CMyReportRecordItemCheck(use));
  AddItem(new CXTPReportRecordItemText(title ? title : u""))->SetTextColor(VEXA_COLS_TITLE_COLOR);
}

CVexaColsRecord::CVexaColsRecord(DWORD code, int use, LPCTSTR title, int line, int part, LPCTSTR text, TCHAR separator,
                                 int added) {
  AddBaseCells(code, use, title);
  std::vector<CString> cells;
  if (text && line >= 0) {
    // Line `line`, counted from 0.
    const TCHAR* p = text;
    for (int n = 0; n < line && p; ++n) {
      const TCHAR* lf = p;
      while (*lf && *lf != u'\n') ++lf;
      p = *lf ? lf + 1 : nullptr;
    }
    if (p) {
      const TCHAR* end = p;
      while (*end && *end != u'\n') ++end;
      const int length = static_cast<int>(end - p);
      bool refused = length > VEXA_COLS_MAX_LINE;
      const CString lineText(p, refused ? 0 : length);
      int start = 0;
      while (!refused && start <= lineText.GetLength()) {
        int stop = separator ? lineText.Find(separator, start) : -1;
        if (stop < 0) stop = lineText.GetLength();
        const CString piece = lineText.Mid(start, stop - start);
        if (piece.GetLength() > VEXA_COLS_MAX_CTOR_PIECE) {
          refused = true;
          break;
        }
        const SplitPiece s = SplitCaptionAndParts(piece);
        if (!s.caption.IsEmpty()) {
          switch (part) {
            case 1:
              cells.push_back(s.first);
              break;
            case 2:
              cells.push_back(s.second);
              break;
            case 3:
              cells.push_back(s.rest);
              break;
            default:
              cells.push_back(s.caption);
              break;
          }
        }
        start = stop + 1;
      }
      if (refused) cells.clear();
    }
  }
  for (const CString& cell : cells) AddItem(new CXTPReportRecordItemText(cell));
  for (int n = static_cast<int>(cells.size()); n < VEXA_COLS_MIN_CELLS - 4; ++n)
    AddItem(new CXTPReportRecordItemText(u""));
  if (added) SetModified(1, -1, -1);
}

CString CVexaColsRecord::CellText(int cell) {
  CString text = GetTextValue(cell);
  text.Remove(u'\n');
  return text;
}

int CVexaColsRecord::SetUserTexts(LPCTSTR text, int first, int fillMode, CXTPReportColumns* columns, TCHAR separator,
                                  int showColumns, int split, int part, int keepOnEmpty, int overwrite) {
  const int start = first < 0 ? 4 : first;
  // First the pieces the cells can take; a piece over its limit refuses the
  // whole text before any cell changes.
  std::vector<CString> pieces;
  bool stopped = false;
  for (const TCHAR* p = text; p && *p;) {
    if (start + static_cast<int>(pieces.size()) >= VEXA_COLS_CELL_END) {
      stopped = true;
      break;
    }
    while (*p && *p != separator && IsBlank(*p)) ++p;
    if (!*p) break;
    const TCHAR* end = p;
    while (*end && *end != separator) ++end;
    if (end - p > VEXA_COLS_MAX_USER_PIECE) return -1;
    pieces.emplace_back(p, static_cast<int>(end - p));
    p = *end ? end + 1 : end;
  }
  std::vector<SplitPiece> splits(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!split) continue;
    splits[i] = SplitCaptionAndParts(pieces[i]);
    const SplitPiece& s = splits[i];
    if (s.first.GetLength() > VEXA_COLS_MAX_SPLIT_PART || s.second.GetLength() > VEXA_COLS_MAX_SPLIT_PART ||
        s.rest.GetLength() > VEXA_COLS_MAX_SPLIT_PART)
      return -1;
  }

  int cell = start;
  int counter = 0;
  for (size_t i = 0; i < pieces.size(); ++i, ++cell, ++counter) {
    if (overwrite || GetTextValue(cell).IsEmpty()) {
      // Without ':' (or without splitting) a piece has no parts.
      const bool isSplit = split && splits[i].hadColon;
      const CString caption = isSplit ? splits[i].caption : pieces[i];
      CString value;
      if (part == 1)
        value = isSplit ? FromFirst(splits[i].first, IsAsciiLetter) : CString();
      else if (part == 2)
        value = isSplit ? FromFirst(splits[i].second, IsAsciiLetter) : CString();
      else if (part == 3)
        value = isSplit ? FromFirst(splits[i].rest, IsAsciiDigit) : CString();
      else
        value = caption;
      if (part >= 1 && part <= 3 && value.IsEmpty() && keepOnEmpty) value = caption;
      SetTextValue(cell, value);
    }
    if (showColumns) {
      CXTPReportColumn* column = ColumnOf(columns, cell);
      if (column && (!column->IsVisible() || column->GetWidth() <= 0)) {
        column->SetVisible(TRUE);
        column->SetWidth(70);
      }
    }
  }
  const int taken = counter;
  if (stopped) return taken;
  for (; cell <= VEXA_COLS_CELL_LAST; ++cell, ++counter) {
    const TCHAR* fill = u"";
    if (fillMode && counter == 0) fill = u"idx";
    if (fillMode && counter == 1) fill = u"co";
    SetTextValue(cell, fill);
    if (*fill) {
      if (CXTPReportColumn* column = ColumnOf(columns, cell)) column->SetWidth(19);
    }
  }
  return taken;
}

int CVexaColsRecord::GetUserTexts(CString* out, int first, int count, TCHAR separator) {
  if (!out) return 0;
  out->Empty();
  const int from = first < 0 ? 4 : first;
  const int n = count > VEXA_COLS_MAX_COLUMNS ? VEXA_COLS_MAX_COLUMNS : count;
  int joined = 0;
  for (int i = 0; i < n && from + i < VEXA_COLS_CELL_END; ++i, ++joined) {
    if (joined) out->AppendChar(separator);
    out->Append(CellText(from + i));
  }
  return joined;
}

int CVexaColsRecord::GetUserTexts(CString* out, std::vector<DWORD>* cells, int leading, TCHAR separator) {
  if (!out) return 0;
  out->Empty();
  int joined = 0;
  if (leading >= 0) {
    out->Append(CellText(leading));
    ++joined;
  }
  if (cells) {
    for (DWORD cell : *cells) {
      if (joined) out->AppendChar(separator);
      out->Append(CellText(static_cast<int>(cell)));
      ++joined;
    }
  }
  return joined;
}

int CVexaColsRecord::GetUserTexts(TCHAR* out, int first, int count, TCHAR separator, int capacity) {
  CString text;
  const int joined = GetUserTexts(&text, first, count, separator);
  Copy(out, text, capacity);
  return joined;
}

int CVexaColsRecord::GetUserTexts(TCHAR* out, std::vector<DWORD>* cells, int leading, TCHAR separator, int capacity) {
  CString text;
  const int joined = GetUserTexts(&text, cells, leading, separator);
  Copy(out, text, capacity);
  return joined;
}

int CVexaColsRecord::GetWidthTexts(CString* out, CXTPReportColumns* columns, int first, int count) {
  std::vector<DWORD> cells;
  const int from = first < 0 ? 4 : first;
  const int n = count > VEXA_COLS_MAX_COLUMNS ? VEXA_COLS_MAX_COLUMNS : count;
  for (int i = 0; i < n && from + i <= VEXA_COLS_CELL_LAST; ++i) cells.push_back(static_cast<DWORD>(from + i));
  return GetWidthTexts(out, columns, &cells, u';');
}

int CVexaColsRecord::GetWidthTexts(CString* out, CXTPReportColumns* columns, std::vector<DWORD>* cells,
                                   TCHAR /*separator*/) {
  if (!out) return 0;
  out->Empty();
  int joined = 0;
  if (!cells) return 0;
  for (DWORD cell : *cells) {
    CXTPReportColumn* column = ColumnOf(columns, static_cast<int>(cell));
    int width = column ? column->GetWidth() : 0;
    const CString text = CellText(static_cast<int>(cell));
    if (!text.IsEmpty()) width = ParseInt(text);
    if (joined) out->AppendChar(u';');
    out->AppendFormat(u"%d", width);
    ++joined;
  }
  return joined;
}

int CVexaColsRecord::SetDataTypes(LPCTSTR text) {
  std::vector<CString> pieces;
  for (const TCHAR* p = text; p && *p && static_cast<int>(pieces.size()) < VEXA_COLS_MAX_COLUMNS;) {
    const TCHAR* end = p;
    while (*end && *end != u';') ++end;
    if (end - p > VEXA_COLS_MAX_TYPE_PIECE) return 0;
    pieces.emplace_back(p, static_cast<int>(end - p));
    p = *end ? end + 1 : end;
  }
  int cell = VEXA_COLS_CELL_FIRST;
  for (const CString& piece : pieces) SetTextValue(cell++, VexaColTypeName(piece));
  for (int written = static_cast<int>(pieces.size()); cell <= VEXA_COLS_CELL_LAST; ++cell, ++written)
    SetTextValue(cell, written < 2 ? u"int" : u"text");
  return 1;
}

int CVexaColsRecord::GetDataTypes(CString* out, int first, int count) {
  std::vector<DWORD> cells;
  const int from = first < 0 ? VEXA_COLS_CELL_FIRST : first;
  const int n = count > VEXA_COLS_MAX_COLUMNS ? VEXA_COLS_MAX_COLUMNS : count;
  for (int i = 0; i < n; ++i) cells.push_back(static_cast<DWORD>(from + i));
  return GetDataTypes(out, &cells, 0, u';');
}

int CVexaColsRecord::GetDataTypes(CString* out, std::vector<DWORD>* cells, int, TCHAR) {
  if (!out) return 0;
  out->Empty();
  int joined = 0;
  if (!cells) return 0;
  for (DWORD cell : *cells) {
    if (joined) out->AppendChar(u';');
    out->AppendChar(VexaColTypeCode(GetTextValue(static_cast<int>(cell))));
    ++joined;
  }
  return joined;
}

int CVexaColsRecord::GetDataTypes(TCHAR* out, int first, int count, int capacity) {
  CString text;
  const int joined = GetDataTypes(&text, first, count);
  Copy(out, text, capacity);
  return joined;
}

void CVexaColsRecord::ResetDataType(int cell, int* becameCombo) {
  if (becameCombo) *becameCombo = 0;
  if (cell < VEXA_COLS_CELL_FIRST || cell > VEXA_COLS_CELL_LAST) return;
  CString text = GetTextValue(cell);
  text.Trim();
  const CString name = VexaColTypeName(text, true);
  SetTextValue(cell, name);
  if (becameCombo) *becameCombo = name == u"combo" ? 1 : 0;
}

void CVexaColsRecord::InsertColumn(int cell) {
  if (cell < VEXA_COLS_CELL_FIRST || cell > VEXA_COLS_CELL_LAST_MOVING) return;
  for (int c = VEXA_COLS_CELL_LAST_MOVING - 1; c >= cell; --c) SetTextValue(c + 1, GetTextValue(c));
  SetTextValue(cell, u"");
}

void CVexaColsRecord::RemoveColumn(int cell) {
  if (cell < VEXA_COLS_CELL_FIRST || cell > VEXA_COLS_CELL_LAST_MOVING) return;
  for (int c = cell; c < VEXA_COLS_CELL_LAST_MOVING; ++c) SetTextValue(c, GetTextValue(c + 1));
  SetTextValue(VEXA_COLS_CELL_LAST_MOVING, u"");
}

int CVexaColsRecord::GetUserCount() { return static_cast<int>(GetNumberValue(VEXA_COLS_CELL_COUNT_CELL)); }

void CVexaColsRecord::SetUserCount(int count) {
  if (dynamic_cast<CXTPReportRecordItemNumber*>(GetItem(VEXA_COLS_CELL_COUNT_CELL)))
    SetNumberValue(VEXA_COLS_CELL_COUNT_CELL, count);
  else
    SetItem(VEXA_COLS_CELL_COUNT_CELL, new CXTPReportRecordItemNumber(static_cast<double>(count)));
}

// ---- CVexaTabTitleRecord

CVexaTabTitleRecord::CVexaTabTitleRecord() : CVexaTabTitleRecord(u"", u"", u"", 0) {}

CVexaTabTitleRecord::CVexaTabTitleRecord(LPCTSTR language, LPCTSTR title, LPCTSTR contextMenus, int added) {
  ReserveItems(4);
  AddItem(new CXTPReportRecordItemText(u""));
  AddItem(new CXTPReportRecordItemText(language ? language : u""))->SetTextColor(VEXA_COLS_TITLE_COLOR);
  AddItem(new CXTPReportRecordItemText(title ? title : u""));
  AddItem(new CXTPReportRecordItemText(contextMenus ? contextMenus : u""));
  if (added) SetModified(1, -1, -1);
}
