// Helpers of the layout code generators.
#include "ui_res_codegen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/workbook.h"

namespace {

// The context and both callbacks are set and copied as one value under g_logLock, so a log call
// never pairs the context of one registration with the functions of another.
struct LogTarget {
  void* context = nullptr;
  callbackdef_cmd_log_text text = nullptr;
  callbackdef_cmd_log_text2 text2 = nullptr;
};
std::mutex g_logLock;
LogTarget g_log;

// Folds ASCII capitals and nothing else: 'A' (65) becomes 'a' (97), while accented letters pass
// through unchanged. Words and EqualNoCase both compare through it.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Copies text to out, cut to max - 1 units; the length.
int CopyOut(TCHAR* out, size_t max, std::u16string_view text) {
  // A null or zero-sized buffer is left untouched. Otherwise the result is NUL-terminated even
  // when cut: max 3 with "abcd" stores "ab" and returns 2.
  if (!out || max == 0) return 0;
  const size_t n = std::min(text.size(), max - 1);
  std::copy_n(text.data(), n, out);
  out[n] = 0;
  return static_cast<int>(n);
}

// One control type: widget class name, variable-type code and class flags.
struct TypeInfo {
  // The number that FindType searches for; the numbers have gaps, so it is not an index into
  // kTypes.
  int type;
  const char16_t* class_name;
  const char16_t* var_code;
  DWORD flags;  // 1 background, 2 text widget, 4 container, 8 clickable
};

// Flags are sums of the bits above: Button has 8 | 2 = 10, Toolbar 4 | 8 = 12. Codes need not be
// unique, since all chart types share "ch" and both report types "rp", so a code cannot be turned
// back into a type. Keep codes to two characters, because CodeGenGetVarTypeCode cuts them there.
constexpr TypeInfo kTypes[] = {
    {1, u"Background", u"bm", 1},         {2, u"Background", u"bm", 1},
    {7, u"TextView", u"L", 2},            {8, u"LCDNumber", u"ld", 2},
    {10, u"ImageView", u"i", 0},          {11, u"AtlasImage", u"ai", 0},
    {12, u"Button", u"b", 8 | 2},         {13, u"Button2", u"b", 8 | 2},
    {14, u"EditText", u"e", 2},           {15, u"EditLine", u"e", 2},
    {17, u"FolderSelector", u"fs", 8},    {18, u"ComboBox", u"cb", 8 | 2},
    {20, u"RadioButton", u"rb", 8 | 2},   {22, u"OnOffSwitch", u"sw", 8},
    {23, u"CheckBox", u"ck", 8 | 2},      {24, u"VScrollBar", u"sb", 0},
    {25, u"Slider", u"sl", 8},            {26, u"TabCtrl", u"tb", 4},
    {27, u"TableView", u"tv", 4},         {28, u"TreeCtrl", u"tr", 4},
    {29, u"GaugeCtrl", u"gc", 0},         {31, u"TextClock", u"ct", 2},
    {33, u"AnalogClock", u"ac", 0},       {35, u"ClockWidget", u"cw", 0},
    {36, u"DateCtrl", u"dt", 2},          {37, u"NumCounter", u"nc", 2},
    {38, u"NumCounterD", u"nd", 2},       {39, u"ProgressCtrl", u"pg", 0},
    {41, u"BarCode", u"bc", 0},           {42, u"QRCode", u"qr", 0},
    {43, u"QRDataMatrix", u"dm", 0},      {44, u"RectangleBox", u"rc", 0},
    {45, u"Ellipse", u"el", 0},           {50, u"ReportCtrl", u"rp", 4},
    {51, u"ReportCtrl2", u"rp", 4},       {53, u"GridView", u"gv", 4},
    {54, u"GridLayout", u"gl", 4},        {58, u"Toolbar", u"tl", 4 | 8},
    {59, u"PopupWindow", u"pw", 4},       {60, u"ListCtrl", u"lc", 4},
    {61, u"ListItem", u"li", 2},          {64, u"FileList", u"fl", 4},
    {75, u"PaperView", u"pv", 4},         {78, u"IconLabel", u"il", 2},
    {79, u"VoltLabel", u"vl", 2},         {80, u"MultiValueLabel", u"mv", 2},
    {81, u"StackedView", u"sv", 4},       {82, u"ChartView", u"ch", 0},
    {83, u"LineChart", u"ch", 0},         {84, u"BarChart", u"ch", 0},
    {85, u"RadarChart", u"ch", 0},        {86, u"RealtimeChart", u"ch", 0},
    {87, u"PieChart", u"ch", 0},          {88, u"PowerFactorChart", u"ch", 0},
    {89, u"OscilloChart", u"ch", 0},      {90, u"CustomPlot", u"ch", 0},
    {92, u"TimerCtrl", u"tm", 0},         {93, u"HiddenImage", u"hi", 0},
    {97, u"HiddenInfoBox", u"db", 0},     {99, u"StringTable", u"st", 0},
    {100, u"FunctionName", u"fn", 0},     {101, u"MenuItems", u"mi", 8},
};

// The result points into the constant table and must not be freed. An unknown type gives null,
// which both callers turn into an empty text.
const TypeInfo* FindType(int type) {
  for (const TypeInfo& t : kTypes)
    if (t.type == type) return &t;
  return nullptr;
}

// The words of a text (letters only), lower-cased.
std::vector<std::u16string> Words(const TCHAR* text) {
  // Any other character ends a word, digits and hyphens included: "Visible, read-only" gives
  // "visible", "read" and "only", so a flag such as "readonly" has to be written in one piece. A
  // null text gives an empty list.
  std::vector<std::u16string> words;
  std::u16string cur;
  for (const TCHAR* p = text; p && *p; ++p) {
    const char16_t c = Lower(*p);
    if (c >= u'a' && c <= u'z') {
      cur += c;
    } else if (!cur.empty()) {
      words.push_back(cur);
      cur.clear();
    }
  }
  // The last word has no separator after it to push it.
  if (!cur.empty()) words.push_back(cur);
  return words;
}

struct FlagWord {
  const char16_t* word;
  UINT bit;
};
// Used in both directions: text to bits and bits to text. The order here is the order in which
// GetUICtrlFlagTextFromNum writes the words. UI_FLAG_HIDDEN is absent because it takes a pair of
// words, which both functions handle separately.
constexpr FlagWord kFlagWords[] = {{u"visible", UI_FLAG_VISIBLE},   {u"click", UI_FLAG_CLICK},
                                   {u"border", UI_FLAG_BORDER},     {u"readonly", UI_FLAG_READONLY},
                                   {u"vertical", UI_FLAG_VERTICAL}, {u"horizontal", UI_FLAG_HORIZONTAL},
                                   {u"password", UI_FLAG_PASSWORD}, {u"fill", UI_FLAG_FILL}};

// Style items: name, font style bit, text format bit.
struct StyleItem {
  const char16_t* name;
  UINT font;
  UINT format;
};
// L and T carry no bit: they name the defaults, left and top, which hold when the opposing bits
// are clear. The parser accepts them without changing anything, and the writer has to derive them.
// The table order is also the order of the written text.
constexpr StyleItem kStyleItems[] = {
    {u"B", UI_FONT_BOLD, 0},        {u"XB", UI_FONT_EXTRABOLD, 0},  {u"I", UI_FONT_ITALIC, 0},
    {u"U", UI_FONT_UNDERLINE, 0},   {u"S", UI_FONT_STRIKEOUT, 0},   {u"L", 0, 0},
    {u"C", 0, UI_TEXT_CENTER},      {u"R", 0, UI_TEXT_RIGHT},       {u"T", 0, 0},
    {u"VC", 0, UI_TEXT_VCENTER},    {u"VB", 0, UI_TEXT_BOTTOM},     {u"W", 0, UI_TEXT_WORDBREAK},
    {u"SL", 0, UI_TEXT_SINGLELINE}, {u"NP", 0, UI_TEXT_NOPREFIX},   {u"E", 0, UI_TEXT_ENDELLIPSIS},
    {u"TAB", 0, UI_TEXT_TABSTOP},   {u"CALC", 0, UI_TEXT_CALCRECT}, {u"BG", 0, UI_TEXT_BG}};

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A name that stays inside the resource folder: relative, without ".." parts.
bool SafeResName(std::u16string_view name) {
  // A leading slash of either kind or a colon anywhere makes the name absolute or drive-based, so
  // it is refused, as is an empty name.
  if (name.empty() || name[0] == u'/' || name[0] == u'\\' || name.find(u':') != std::u16string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"/\\", start);
    if (end == std::u16string_view::npos) end = name.size();
    // The whole part has to be ".." to be refused: "icons/../a.png" fails, while "a..b.png"
    // passes. Both slash kinds separate parts, whichever the platform uses.
    if (name.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

// The resource line of a name, UTF-8, with the XML specials escaped.
std::string ResLine(const TCHAR* name) {
  std::string utf8;
  // Escaping works byte by byte after the conversion, because the bytes of a multi-byte UTF-8
  // character never equal these ASCII characters. Escaping in a single pass also keeps the
  // ampersands it adds from being escaped again.
  for (char ch : platform::WideToUtf8(name)) {
    if (ch == '&') utf8 += "&amp;";
    else if (ch == '<') utf8 += "&lt;";
    else if (ch == '>') utf8 += "&gt;";
    else utf8 += ch;
  }
  // The name is measured after escaping; the extra 32 bytes leave room for the fixed text of the
  // format. The resize afterwards drops the unused tail, so that the line can be searched for and
  // written by its size.
  std::string line(utf8.size() + 32, '\0');
  const int n = std::snprintf(line.data(), line.size(), CODEGEN_QRC_FILE_LINE, utf8.c_str());
  line.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return line;
}

// Whether the stream, read from its start, holds the line; the position is kept.
bool StreamHolds(FILE* stream, const std::string& line) {
  // The stream must be open for reading as well as writing. If its position cannot be read, the
  // answer is false, and the caller then goes on to write the line.
  const long pos = std::ftell(stream);
  if (pos < 0) return false;
  // C requires a flush or a seek between writing and reading on one stream; the flush also makes
  // lines written just before visible to the search.
  std::fflush(stream);
  if (std::fseek(stream, 0, SEEK_SET) != 0) return false;
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, stream)) > 0) all.append(buf, n);
  // Reading to the end sets the end-of-file mark; it is cleared before the position is put back,
  // and that seek lets the caller write again.
  std::clearerr(stream);
  std::fseek(stream, pos, SEEK_SET);
  return all.find(line) != std::string::npos;
}

}  // namespace

void CodeGenSetCallbackPtr(void* context, callbackdef_cmd_log_text logText, callbackdef_cmd_log_text2 logText2) {
  // Replaces the earlier registration as a whole; passing null for both functions turns logging
  // off.
  std::lock_guard<std::mutex> lock(g_logLock);
  g_log = LogTarget{context, logText, logText2};
}

int CodeGenLogText(const TCHAR* text, int progress, int result) {
  LogTarget log;
  {
    // The target is copied under the lock and called after its release. The mutex is not
    // recursive, so a callback that logs or registers again would otherwise deadlock. In return, a
    // call already under way may still use the old context after a new one is set.
    std::lock_guard<std::mutex> lock(g_logLock);
    log = g_log;
  }
  if (!log.text && !log.text2) return 0;
  // The callbacks get an empty text in place of null.
  const TCHAR* t = text ? text : u"";
  if (log.text) log.text(log.context, platform::WideToUtf8(t).c_str());
  if (log.text2) log.text2(log.context, t, progress, result);
  return 1;
}

// Returns 1 when the line was added, 0 when the name was already there and -1 on failure. Names
// already present return before the copy step, so their file is not copied again.
int CodeGenUIResCopyOrWrite(FILE* stream, const TCHAR* name, codegen_res_name_map_t* listed, const TCHAR* sourcePath,
                            const TCHAR* targetFolder) {
  if (!stream || !name || !SafeResName(name)) return -1;
  const std::string line = ResLine(name);
  // With a map, repeats are detected by name and counted in its value, without reading the stream.
  // The map keeps its own duplicate of the name as key, so the caller's buffer may change
  // afterwards. Without a map, the stream itself is searched for the finished line.
  if (listed) {
    auto it = listed->find(const_cast<TCHAR*>(name));
    if (it != listed->end()) {
      ++it->second;
      return 0;
    }
    (*listed)[tcsdup(name)] = 1;
  } else if (StreamHolds(stream, line)) {
    return 0;
  }
  // New lines go to the end, wherever the caller left the position.
  std::fseek(stream, 0, SEEK_END);
  if (std::fwrite(line.data(), 1, line.size(), stream) != line.size()) return -1;
  std::fflush(stream);
  if (sourcePath && *sourcePath && targetFolder && *targetFolder) {
    std::u16string dir = targetFolder;
    // Follows the style of the given folder: a backslash anywhere in it selects backslashes,
    // otherwise a slash is used.
    const char16_t sep = dir.find(u'\\') != std::u16string::npos ? u'\\' : u'/';
    if (dir.back() != u'/' && dir.back() != u'\\') dir += sep;
    dir += u"res";
    // The folder "out" and the name "icons/a.png" give "out/res/icons/a.png"; the loop below then
    // creates "out", "out/res" and "out/res/icons" in that order, parents first. Starting at index
    // 1 skips a leading root slash. The result of each creation is ignored because the folder may
    // already exist.
    const std::u16string target = dir + sep + name;
    // Every missing folder on the way, the name's own folder part ("icons/a.png") too.
    for (size_t i = 1; i < target.size(); ++i) {
      if (target[i] == u'/' || target[i] == u'\\') CreateDirectoryW(target.substr(0, i).c_str(), nullptr);
    }
    // FALSE lets the copy replace a file already at the target.
    if (!CopyFileW(sourcePath, target.c_str(), FALSE)) return -1;
  }
  return 1;
}

int CodeGenFillExcelSheetNames2(const TCHAR* path, CXTPControlComboBox* combo, const TCHAR* select, TCHAR* selected,
                                int flags) {
  // The output and the list are emptied before anything can fail, so a -1 result leaves no names
  // from an earlier workbook behind, provided combo is given.
  if (selected) selected[0] = 0;
  if (!combo) return -1;
  combo->ResetContent();
  if (!path || !*path) return -1;
  auto book = platform::workbook::Book::CreateForPath(path);
  if (!book || !book->load(path)) return -1;
  const int count = book->sheetCount();
  for (int i = 0; i < count; ++i) {
    const platform::workbook::Sheet* sheet = book->sheet(i);
    // A sheet without a name still gets an entry, so the list has as many entries as the returned
    // count.
    combo->AddString(sheet && sheet->name() ? sheet->name() : u"");
  }
  int sel = select && *select ? combo->FindStringExact(-1, select) : -1;
  // The first sheet is the fallback when no name was asked for. If a requested name is not found,
  // the fallback needs bit 1 of flags; without it nothing is selected and selected stays empty.
  if (sel < 0 && count > 0 && (!select || !*select || (flags & 1))) sel = 0;
  combo->SetCurSel(sel);
  // The selected buffer needs room for 260 units, the NUL included.
  if (sel >= 0 && selected) CopyOut(selected, 260, std::u16string_view(combo->GetLBText(sel).GetString()));
  return count;
}

int CodeGenGetVarTypeCode(int type, TCHAR* out) {
  if (!out) return 0;
  const TypeInfo* t = FindType(type);
  // Room for two characters and the NUL: type 12 gives "b" and returns 1, an unknown type gives ""
  // and returns 0.
  return CopyOut(out, 3, t ? t->var_code : u"");
}

int CodeGenGetUIVarClassNameByType(int type, TCHAR* out, DWORD* flags) {
  const TypeInfo* t = FindType(type);
  // Flags are written even when out is null, so a caller can ask for them alone. An unknown type
  // sets them to 0. The name buffer needs 64 units.
  if (flags) *flags = t ? t->flags : 0;
  return out ? CopyOut(out, 64, t ? t->class_name : u"") : 0;
}

UINT GetUICtrlFlagNumFromText(const TCHAR* text) {
  if (!text) return 0;
  UINT flags = 0;
  bool hidden = false, invisible = false;
  // Whole words are compared, so "invisible" does not set the bit of "visible". Unknown words are
  // skipped without an error.
  for (const std::u16string& w : Words(text)) {
    for (const FlagWord& f : kFlagWords)
      if (w == f.word) flags |= f.bit;
    hidden = hidden || w == u"hidden";
    invisible = invisible || w == u"invisible";
  }
  // "hidden" alone merely means that the visible bit is absent, as the text writer below expresses
  // it; the two words together, in any order, set UI_FLAG_HIDDEN.
  if (hidden && invisible) flags |= UI_FLAG_HIDDEN;
  return flags;
}

int GetUICtrlFlagTextFromNum(UINT flags, TCHAR* out) {
  if (!out) return 0;
  // Without the visible bit the text starts with "hidden", so flags of 0 give "hidden".
  // UI_FLAG_HIDDEN alone gives "hidden,invisible", which GetUICtrlFlagNumFromText reads back as
  // the same bit.
  std::u16string text = (flags & UI_FLAG_VISIBLE) ? u"" : u"hidden";
  auto add = [&text](const char16_t* w) {
    if (!text.empty()) text += u',';
    text += w;
  };
  for (const FlagWord& f : kFlagWords)
    if (flags & f.bit) add(f.word);
  if (flags & UI_FLAG_HIDDEN) {
    // When the visible bit is set, "hidden" was not written at the start, and the pair must be
    // complete to be read back.
    if (flags & UI_FLAG_VISIBLE) add(u"hidden");
    add(u"invisible");
  }
  return CopyOut(out, 128, text);
}

int CodeGenGetFontAndTextStyleFromText(const TCHAR* text, UINT* fontStyle, UINT* textFormat) {
  UINT font = 0, format = 0;
  int understood = 0;
  std::u16string all = text ? text : u"";
  size_t pos = 0;
  // The bound includes the size so that an empty text or a closing "+" gives one last empty item,
  // which is skipped; pos then passes the size and the loop ends.
  while (pos <= all.size()) {
    size_t end = all.find(u'+', pos);
    if (end == std::u16string::npos) end = all.size();
    std::u16string item;
    // Blanks are dropped inside an item as well as around it, so "V C" is read as VC.
    for (size_t i = pos; i < end; ++i)
      if (all[i] != u' ' && all[i] != u'\t') item += all[i];
    pos = end + 1;
    if (item.empty()) continue;
    // Items not in the table are ignored and not counted: "12pt+b+C" sets bold and centre and
    // returns 2. The font size therefore has to be read elsewhere.
    for (const StyleItem& s : kStyleItems) {
      if (EqualNoCase(item, s.name)) {
        font |= s.font;
        format |= s.format;
        ++understood;
        break;
      }
    }
  }
  if (fontStyle) *fontStyle = font;
  if (textFormat) *textFormat = format;
  return understood;
}

int CodeGenGetFontAndTextStyleByText(TCHAR* out, int fontSize, UINT fontStyle, UINT textFormat) {
  if (!out) return 0;
  std::u16string text;
  auto add = [&text](std::u16string_view w) {
    if (!text.empty()) text += u'+';
    text += w;
  };
  // A size of zero or less is left out of the text.
  if (fontSize > 0) {
    const std::string n = std::to_string(fontSize) + "pt";
    add(std::u16string(n.begin(), n.end()));
  }
  // Size 12 with bold and centre gives "12pt+B+C+T": L is held back by the centre bit, while T
  // appears because neither the vertical-centre nor the bottom bit is set.
  for (const StyleItem& s : kStyleItems) {
    const std::u16string_view name = s.name;
    if (s.font) {
      if (fontStyle & s.font) add(name);
    } else if (name == u"L") {
      if (!(textFormat & (UI_TEXT_CENTER | UI_TEXT_RIGHT))) add(name);
    } else if (name == u"T") {
      if (!(textFormat & (UI_TEXT_VCENTER | UI_TEXT_BOTTOM))) add(name);
    } else if (textFormat & s.format) {
      add(name);
    }
  }
  // The buffer needs 51 units; a longer text is cut after 50 characters, possibly inside an item.
  return CopyOut(out, 51, text);
}
