// Editing commands of the column-definition dialog's grids and lists: cell
// and row clipboard commands of the field-definition grid, number filling,
// number-base and letter-case conversions of the error-code and words grids,
// and deleting menu-tree and word rows from the settings database.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "authoring_db.h"
#include "coldef_records.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "platform/ui/msgbox.h"
#include "plugin_coldef_dlg.h"
#include "report_record_ops.h"
#include "str_clipboard.h"

namespace {

using kv_settings::Savepoint;
using kv_settings::Statement;

// Command ids of the popup menus and the "Delete" button.
enum : UINT {
  kCmdCopyCell = 563,
  kCmdDeleteCell = 564,
  kCmdCopyRow = 57634,
  kCmdPasteRow = 57637,
  kCmdPasteText = 804,
  kCmdClearText = 567,
  kCmdAscending = 690,
  kCmdDescending = 691,
  kCmdFillDown = 355,
  kCmdFillIncrement = 356,
  kCmdFillDecrement = 354,
  kCmdToLower = 923,
  kCmdToUpper = 924,
  kCmdToHex = 392,
  kCmdToDecimal = 391,
  kCmdDelete = 331,
};

// Cells of the error-code rows.
constexpr int kCodeName = 5;
constexpr int kCodeValue = 8;
constexpr int kCodeType = 9;
constexpr int kCodeHex = 10;
constexpr int kCodeTitle = 13;
constexpr int kCodeValueText = 14;
// Cells of the menu-tree and words rows.
constexpr int kRowIndex = 1;
constexpr int kMenuDepth = 6;
// Cells of the field-definition rows.
constexpr int kFirstDataCell = 5;
constexpr int kLastDataCell = 129;
constexpr int kLastMovableCell = 124;
// A copied row is cut to this many characters.
constexpr int kCopyRowLimit = 999;

// The records of the selected rows (group rows passed over), in the order
// the rows are shown.
std::vector<CMyReportRecordBase*> SelectedRecords(CMyReportCtrl* grid) {
  std::vector<CXTPReportRow*> rows;
  CXTPReportSelectedRows* selected = grid->GetSelectedRows();
  for (int i = 0; i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    if (row && dynamic_cast<CMyReportRecordBase*>(row->GetRecord())) rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CXTPReportRow* a, const CXTPReportRow* b) { return a->GetIndex() < b->GetIndex(); });
  std::vector<CMyReportRecordBase*> records;
  for (CXTPReportRow* row : rows) records.push_back(dynamic_cast<CMyReportRecordBase*>(row->GetRecord()));
  return records;
}

// The rows a number fill works on: the selected rows; with `runToEnd` and at
// most one selected row, every row from that one (or the first) to the end.
std::vector<CMyReportRecordBase*> FillRows(CMyReportCtrl* grid, int runToEnd) {
  std::vector<CMyReportRecordBase*> records = SelectedRecords(grid);
  if (!runToEnd || records.size() > 1) return records;
  int start = 0;
  if (!records.empty()) {
    CXTPReportRow* row = grid->GetRows()->Find(records.front());
    start = row ? row->GetIndex() : 0;
  }
  records.clear();
  CXTPReportRows* rows = grid->GetRows();
  for (int i = start; i < rows->GetCount(); ++i) {
    if (auto* record = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i)->GetRecord())) records.push_back(record);
  }
  return records;
}

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

bool HasHexPrefix(const CString& text) {
  return text.GetLength() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

// The digits and signs of a number text as 8-bit characters (others end it).
std::string NumberChars(const CString& text, int from) {
  std::string out;
  for (int i = from; i < text.GetLength(); ++i) {
    const TCHAR c = text[i];
    if (c > 0x7F) break;
    out += static_cast<char>(c);
  }
  return out;
}

// A hexadecimal text (after an optional "0x") as a 32-bit number; from
// 0x80000000 on it counts as negative, as the source-code import reads it.
// Digits beyond the eighth are ignored.
double ReadHex(const CString& text) {
  uint32_t value = 0;
  int digits = 0;
  for (int i = HasHexPrefix(text) ? 2 : 0; i < text.GetLength() && digits < 8; ++i, ++digits) {
    const TCHAR c = text[i];
    int d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      break;
    value = value << 4 | static_cast<uint32_t>(d);
  }
  return static_cast<double>(static_cast<int32_t>(value));
}

// A decimal integer text (leading sign and digits; the rest ignored).
long long ReadInteger(const CString& text) {
  const std::string s = NumberChars(text, 0);
  const char* begin = s.c_str();
  if (*begin == '+') ++begin;
  long long value = 0;
  std::from_chars(begin, s.c_str() + s.size(), value);
  return value;
}

double ReadFloat(const CString& text) {
  const std::string s = NumberChars(text, 0);
  const char* begin = s.c_str();
  if (*begin == '+') ++begin;
  double value = 0;
  std::from_chars(begin, s.c_str() + s.size(), value);
  return value;
}

// The value of a row's value text: hexadecimal after "0x" or with the row's
// hexadecimal flag, else by the row's type (byte and int as an integer,
// float and double as a floating-point number, others as a long integer).
double ReadCodeValue(CMyReportRecordBase* record, const CString& text, bool byType) {
  if (HasHexPrefix(text) || record->GetCheckValue(kCodeHex)) return ReadHex(text);
  if (!byType) return static_cast<double>(ReadInteger(text));
  switch (record->GetOptionsValue(kCodeType)) {
    case 3:
    case 7:
      return static_cast<double>(static_cast<int32_t>(ReadInteger(text)));
    case 14:
    case 15:
      return ReadFloat(text);
    default:
      return static_cast<double>(ReadInteger(text));
  }
}

CString HexText(double value) {
  CString text;
  text.Format(u"0x%X", static_cast<uint32_t>(static_cast<int64_t>(value)));
  return text;
}

CString DecimalText(double value) {
  CString text;
  text.Format(u"%.0lf", value);
  return text;
}

// Fills the value texts and Value cells of the rows from the first row's
// value on, adding `step` per row.
int FillCodeRows(const std::vector<CMyReportRecordBase*>& records, double step, int skipUnnamed) {
  bool first = true;
  bool hexFromFirst = false;
  double value = 0;
  int changed = 0;
  for (CMyReportRecordBase* record : records) {
    const bool unnamed = Trimmed(record->GetTextValue(kCodeName)).IsEmpty();
    if (skipUnnamed && unnamed) continue;
    if (first) {
      first = false;
      if (unnamed) {
        value = 1;
      } else {
        const CString text = Trimmed(record->GetTextValue(kCodeValueText));
        hexFromFirst = HasHexPrefix(text);
        value = ReadCodeValue(record, text, true);
      }
    } else {
      value += step;
    }
    const DWORD type = record->GetOptionsValue(kCodeType);
    CString text;
    if (hexFromFirst || record->GetCheckValue(kCodeHex))
      text = HexText(value);
    else if (type == 14 || type == 15)
      text.Format(u"%f", value);
    else
      text = DecimalText(value);
    if (!record->SetTextValue(kCodeValueText, text)) continue;
    record->SetNumberValue(kCodeValue, value);
    ++changed;
  }
  return changed;
}

CString ChangedText(int count) {
  CString text;
  text.Format(u"%d items changed", count);
  return text;
}

}  // namespace

// ---- field-definition grid -------------------------------------------------------------------

CVexaColsRecord* CPlugInColDefCore::FocusedFieldCell(int* row, int* column) {
  if (row) *row = -1;
  if (column) *column = -1;
  CXTPReportRow* focused = m_wndFieldGrid.GetFocusedRow();
  auto* record = focused ? dynamic_cast<CVexaColsRecord*>(focused->GetRecord()) : nullptr;
  CXTPReportColumn* col = m_wndFieldGrid.GetFocusedColumn();
  if (!record || !col) return record;
  // The row's place among the twelve rows, whatever order the grid shows.
  int place = focused->GetIndex();
  for (int i = 0; i < COLDEF_ROW_COUNT; ++i) {
    if (m_pColsRows[i] == record) place = i;
  }
  if (row) *row = place;
  if (column) *column = col->GetItemIndex();
  return record;
}

int CPlugInColDefCore::CopyFocusedCell() {
  int row, column;
  CVexaColsRecord* record = FocusedFieldCell(&row, &column);
  if (!record || column < 0) return 0;
  const CString text = record->GetTextValue(column);
  if (text.IsEmpty()) return 0;
  return StrCopyTextToClipboard(text, nullptr) ? 1 : 0;
}

int CPlugInColDefCore::DeleteFocusedCell() {
  int row, column;
  CVexaColsRecord* record = FocusedFieldCell(&row, &column);
  if (!record || column < 0 || !record->SetTextValue(column, u"")) return 0;
  m_wndFieldGrid.RedrawControl();
  return 1;
}

int CPlugInColDefCore::PasteTextToFocusedCell() {
  int row, column;
  CVexaColsRecord* record = FocusedFieldCell(&row, &column);
  if (!record || column < 0) return 0;
  const CString text = StrGetTextFromClipboard(nullptr, FALSE);
  if (text.IsEmpty() || !record->SetTextValue(column, text)) return 0;
  m_wndFieldGrid.RedrawControl();
  return 1;
}

static int PasteColumns(CPlugInColDefCore* core, CMyReportCtrl* grid, int rowForm, TCHAR separator);

int CPlugInColDefCore::PasteColumnTexts(CMyReportCtrl* grid, int rowForm, TCHAR separator) {
  PasteColumns(this, grid, rowForm, separator);
  return 0;
}

int CPlugInColDefCore::PasteTextByKey() { return PasteColumns(this, &m_wndFieldGrid, 0, u'\t'); }

// The paste of PasteColumnTexts; 1 when something was written.
static int PasteColumns(CPlugInColDefCore* core, CMyReportCtrl* grid, int rowForm, TCHAR separator) {
  if (!grid) return 0;
  const CString text = StrGetTextFromClipboard(nullptr, FALSE);
  if (text.IsEmpty()) return 0;
  CXTPReportRow* focused = grid->GetFocusedRow();
  CXTPReportColumn* focusedColumn = grid->GetFocusedColumn();
  auto* focusedRecord = focused ? dynamic_cast<CVexaColsRecord*>(focused->GetRecord()) : nullptr;
  int place = focused ? focused->GetIndex() : -1;
  for (int i = 0; i < COLDEF_ROW_COUNT; ++i) {
    if (focusedRecord && core->m_pColsRows[i] == focusedRecord) place = i;
  }
  int column = focusedColumn ? focusedColumn->GetItemIndex() : -1;

  if (!rowForm) {
    if (!focusedRecord || column < 0 || !focusedRecord->SetTextValue(column, text)) return 0;
    grid->SetRecordModified(0, focused, focusedRecord, 1, -1, 0);
    return 1;
  }

  if (!separator) {
    if (text.Find(u'\t') >= 0)
      separator = u'\t';
    else if (text.Find(u';') >= 0)
      separator = u';';
    else
      return 0;
  }
  if (column < 4) column = kFirstDataCell;
  const int target = std::clamp(place, 0, static_cast<int>(COLDEF_ROW_WIDTHS));
  // The rows by their place: the dialog's twelve rows, else the grid's order.
  auto rowAt = [&](int index) -> CVexaColsRecord* {
    if (core->m_pColsRows[index]) return core->m_pColsRows[index];
    CXTPReportRows* rows = grid->GetRows();
    return index < rows->GetCount() ? dynamic_cast<CVexaColsRecord*>(rows->GetAt(index)->GetRecord()) : nullptr;
  };
  CXTPReportColumns* columns = grid->GetColumns();
  auto paste = [&](CVexaColsRecord* record, int part, int overwrite) {
    return record ? record->SetUserTexts(text, column, 0, columns, separator, 0, 1, part, 0, overwrite) : -1;
  };
  CVexaColsRecord* record = rowAt(target);
  // A text the rows refuse (a piece over the length of a cell) changes nothing.
  if (!record || paste(record, 0, 1) < 0) return 0;
  if (target < COLDEF_ROW_MY) {
    paste(rowAt(COLDEF_ROW_TYPES), 1, 1);
    paste(rowAt(COLDEF_ROW_FIELDS), 2, 1);
    paste(rowAt(COLDEF_ROW_WIDTHS), 3, 1);
    if (target == COLDEF_ROW_KOR) paste(rowAt(COLDEF_ROW_ENG), 2, 0);
  }
  grid->SetRecordModified(0, grid->GetRows()->Find(record), record, 1, -1, 0);
  return 1;
}

void CPlugInColDefCore::OnCopyCell() { CopyFocusedCell(); }

void CPlugInColDefCore::OnDeleteCell() { DeleteFocusedCell(); }

void CPlugInColDefCore::OnCopy() {
  if (m_nClickedRow < 0 || m_nClickedRow > COLDEF_ROW_FIELDS) return;
  if (m_nClickedCol < kFirstDataCell || m_nClickedCol > kLastMovableCell) return;
  // The clicked row as the grid shows it.
  CXTPReportRows* rows = m_wndFieldGrid.GetRows();
  CVexaColsRecord* record = nullptr;
  if (m_nClickedRow < rows->GetCount())
    record = dynamic_cast<CVexaColsRecord*>(rows->GetAt(m_nClickedRow)->GetRecord());
  if (!record) return;
  int place = m_nClickedRow;
  for (int i = 0; i < COLDEF_ROW_COUNT; ++i) {
    if (m_pColsRows[i] == record) place = i;
  }
  if (place > COLDEF_ROW_FIELDS) return;
  CString text;
  record->GetUserTexts(&text, kFirstDataCell, kLastDataCell - kFirstDataCell + 1, u'\t');
  if (text.GetLength() > kCopyRowLimit) text = text.Left(kCopyRowLimit);
  if (!text.IsEmpty()) StrCopyTextToClipboard(text, nullptr);
}

void CPlugInColDefCore::OnPaste() {
  PasteColumnTexts(&m_wndFieldGrid, 1, u'\t');
  m_wndFieldGrid.RedrawControl();
}

void CPlugInColDefCore::OnPasteTextData() {
  switch (m_nContextGrid) {
    case IDC_COLDEF_FIELD_GRID:
      PasteColumnSqlTexts(m_wndFieldGrid.GetColumns());
      m_wndFieldGrid.RedrawControl();
      break;
    case IDC_COLDEF_CODE_GRID:
      LoadDefineCodeListFromClipboard(0);
      break;
    case IDC_COLDEF_WORD_GRID:
      LoadWordCodeListFromClipboard(0);
      break;
    default:
      break;
  }
}

// ---- error-code and words grids --------------------------------------------------------------

void CPlugInColDefCore::OnClearText() {
  // Display only: the stored codes stay. The blank row for a new code goes
  // with the others.
  m_wndCodeGrid.ResetContent();
  m_pNewCodeRow = nullptr;
  m_wndCodeGrid.Populate();
}

// Sorts the shown error-code rows by the clicked column (by CODE when the
// click was on no column of the grid); the stored codes and the rows' order
// in the list stay.
static void SortCodeGrid(CPlugInColDefCore* core, BOOL ascending) {
  CMyReportCtrl* grid = &core->m_wndCodeGrid;
  CXTPReportColumns* columns = grid->GetColumns();
  CXTPReportColumn* column = core->m_nClickedCol >= 0 ? columns->Find(core->m_nClickedCol) : nullptr;
  if (!column) column = columns->Find(kCodeName);
  if (!column) return;
  columns->GetSortOrder()->Clear();
  columns->GetSortOrder()->Add(column, ascending);
  grid->Populate();
}

void CPlugInColDefCore::OnDataAscending() { SortCodeGrid(this, TRUE); }

void CPlugInColDefCore::OnDataDescending() { SortCodeGrid(this, FALSE); }

int CPlugInColDefCore::FillDataWithSameValue(CMyReportCtrl* grid, int skipUnnamed, int runToEnd) {
  if (!grid) return 0;
  return FillCodeRows(FillRows(grid, runToEnd), 0, skipUnnamed);
}

int CPlugInColDefCore::FillNumDataByGap(CMyReportCtrl* grid, int step, int skipUnnamed, int runToEnd) {
  if (!grid) return 0;
  return FillCodeRows(FillRows(grid, runToEnd), step, skipUnnamed);
}

namespace {

// The texts of the three fill commands: the question for one and for several
// selected rows.
struct FillTexts {
  const TCHAR* all;
  const TCHAR* selected;
};
constexpr FillTexts kIncrementTexts = {
    u"Do you want to change (+1) all items? \n(only below located current row)\n\nChange?",
    u"Do you want to change (+1) selected %d items? \n(only below located current row)\n\nChange?"};
constexpr FillTexts kDecrementTexts = {
    u"Do you want to change (-1) all items? \n(only below located from current row)\n\nChange?",
    u"Do you want to change (-1) selected %d items? \n(only below located from current row)\n\nChange?"};
constexpr FillTexts kFillDownTexts = {
    u"Do you want to fill data all items? \n(only below located current row)\n\nChange?",
    u"Do you want to fill data selected %d items? \n(only below located current row)\n\nChange?"};

}  // namespace

// step 1, -1 or 0 (fill down).
static void RunFillCommand(CPlugInColDefCore* core, int step) {
  CMyReportCtrl* grid = &core->m_wndCodeGrid;
  const int count = static_cast<int>(SelectedRecords(grid).size());
  if (count == 0) {
    if (step < 0) core->ShowMessage(u"Nothing selected", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  const FillTexts& texts = step > 0 ? kIncrementTexts : step < 0 ? kDecrementTexts : kFillDownTexts;
  CString question;
  if (count == 1)
    question = texts.all;
  else
    question.Format(texts.selected, count);
  if (core->ShowMessage(question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int changed = step ? core->FillNumDataByGap(grid, step, 0, 1) : core->FillDataWithSameValue(grid, 0, 1);
  if (changed > 0) {
    grid->RedrawControl();
    core->ShowMessage(ChangedText(changed), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    core->ShowMessage(u"Nothing Changed", u"ERROR", MB_OK | MB_ICONERROR);
  }
}

void CPlugInColDefCore::OnDataFillDownCurColumn() { RunFillCommand(this, 0); }

void CPlugInColDefCore::OnDataFillIncrement() { RunFillCommand(this, 1); }

void CPlugInColDefCore::OnDataFillDecrement() { RunFillCommand(this, -1); }

// Rewrites the value texts of the selected error-code rows in hexadecimal
// (`toHex`) or decimal form, with the hexadecimal flag to match.
static void RunBaseConversion(CPlugInColDefCore* core, bool toHex) {
  CMyReportCtrl* grid = &core->m_wndCodeGrid;
  const std::vector<CMyReportRecordBase*> records = SelectedRecords(grid);
  if (records.empty()) {
    if (toHex) core->ShowMessage(u"Nothing selected", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  int changed = 0;
  for (CMyReportRecordBase* record : records) {
    const CString text = Trimmed(record->GetTextValue(kCodeValueText));
    const double value = ReadCodeValue(record, text, false);
    if (!record->SetTextValue(kCodeValueText, toHex ? HexText(value) : DecimalText(value))) continue;
    record->SetCheckValue(kCodeHex, toHex ? 1 : 0);
    record->SetNumberValue(kCodeValue, value);
    ++changed;
  }
  if (changed > 0) {
    grid->RedrawControl();
    core->ShowMessage(ChangedText(changed), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    core->ShowMessage(u"Nothing Changed", u"ERROR", MB_OK | MB_ICONERROR);
  }
}

void CPlugInColDefCore::OnDataToHexaDecimal() { RunBaseConversion(this, true); }

void CPlugInColDefCore::OnDataToDecimal() { RunBaseConversion(this, false); }

// Upper or lower case of the clicked column's texts in the selected rows of
// the context grid.
static void RunCaseConversion(CPlugInColDefCore* core, int upper) {
  const int column = core->m_nClickedCol;
  CMyReportCtrl* grid = nullptr;
  if (core->m_nContextGrid == IDC_COLDEF_WORD_GRID) {
    grid = &core->m_wndWordGrid;
    if (grid->GetSelectedRows()->GetCount() < 1 || column < 8) grid = nullptr;
  } else if (core->m_nContextGrid == IDC_COLDEF_CODE_GRID) {
    if (column == kCodeName || column == kCodeValue || column == kCodeTitle || column == kCodeValueText)
      grid = &core->m_wndCodeGrid;
  }
  if (!grid) {
    core->ShowMessage(u"Nothing selected", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  CString question;
  question.Format(upper ? u"Do you want to make upper %d column's text?\n(%d items selected)\n\nChange?"
                        : u"Do you want to make lower %d column's text?\n(%d items selected)\n\nChange?",
                  column, grid->GetSelectedRows()->GetCount());
  if (core->ShowMessage(question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int changed = GfxReportCellToUpperOrLower(grid, column, upper);
  if (changed > 0)
    core->ShowMessage(ChangedText(changed), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    core->ShowMessage(u"Nothing Changed", u"ERROR", MB_OK | MB_ICONERROR);
}

void CPlugInColDefCore::OnDataToLower() { RunCaseConversion(this, 0); }

void CPlugInColDefCore::OnDataToUpper() { RunCaseConversion(this, 1); }

// ---- deleting rows ---------------------------------------------------------------------------

int CPlugInColDefCore::DeleteSelectedRows(int wordRows) {
  CMyReportCtrl* grid = wordRows ? &m_wndWordGrid : &m_wndMenuGrid;
  const std::vector<CMyReportRecordBase*> records = SelectedRecords(grid);
  if (records.empty()) return 0;
  // Deleting stored rows is a step for developers (level 50 and more); the
  // server repeats its own check for everything it receives.
  if (UserLevel() < 50) {
    ShowMessage(u"FAILED", u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  CString question;
  question.Format(wordRows ? u"Do you want to delete Word data?\n(selected count=%d)."
                           : u"Do you want to delete App-menu data?\n(selected count=%d).",
                  static_cast<int>(records.size()));
  if (ShowMessage(question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  if (!OpenConfigDB()) {
    ShowMessage(u"DB FAILED", u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  // The application whose menu tree the grid shows.
  const int appIdx = m_curModule.app_idx > 0 ? m_curModule.app_idx : 1;
  const long long company = m_pUser ? m_pUser->com_idx : 0;
  std::vector<CMyReportRecordBase*> deleted;
  {
    Savepoint transaction(m_pConfigDb);
    if (transaction.startResult() == SQLITE_OK) {
      for (CMyReportRecordBase* record : records) {
        const long long index = static_cast<long long>(record->GetNumberValue(kRowIndex));
        if (index <= 0) continue;
        const char* sql = nullptr;
        long long scope = appIdx;
        if (wordRows) {
          sql = "DELETE FROM WORD_CODE WHERE word_idx = ?1 AND com_idx = ?2";
          scope = company;
        } else {
          switch (static_cast<int>(record->GetNumberValue(kMenuDepth))) {
            case 1:
              sql = "DELETE FROM APP_MENU_GROUP WHERE group_idx = ?1 AND app_idx = ?2";
              break;
            case 2:
              sql = "DELETE FROM APP_MENU_INFO WHERE menu_idx = ?1 AND app_idx = ?2";
              break;
            case 3:
              sql = "DELETE FROM APP_MENU_SUB WHERE sub_menu_idx = ?1 AND app_idx = ?2";
              break;
            default:
              break;
          }
        }
        if (!sql) continue;
        Statement statement(m_pConfigDb, sql);
        statement.BindInt(1, index);
        statement.BindInt(2, scope);
        // A statement that removed nothing (the row is another company's or
        // another application's) leaves the row shown.
        if (statement.Exec() == SQLITE_OK && sqlite3_changes(m_pConfigDb) > 0) deleted.push_back(record);
      }
      if (!deleted.empty() && transaction.Commit() != SQLITE_OK) deleted.clear();
    }
  }
  CloseConfigDB();
  for (CMyReportRecordBase* record : deleted) {
    record->SetVisible(FALSE);
    record->SetModified(0, 0, -1);
  }
  grid->Populate();
  if (!deleted.empty())
    ShowMessage(u"SUCCESS", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ShowMessage(u"FAILED", u"ERROR", MB_OK | MB_ICONERROR);
  return static_cast<int>(deleted.size());
}

BOOL CPlugInColDefCore::RunGridCommand(UINT id, int wordTab) {
  switch (id) {
    case kCmdCopyCell:
      OnCopyCell();
      return TRUE;
    case kCmdDeleteCell:
      OnDeleteCell();
      return TRUE;
    case kCmdCopyRow:
      OnCopy();
      return TRUE;
    case kCmdPasteRow:
      OnPaste();
      return TRUE;
    case kCmdPasteText:
      OnPasteTextData();
      return TRUE;
    case kCmdClearText:
      OnClearText();
      return TRUE;
    case kCmdAscending:
      OnDataAscending();
      return TRUE;
    case kCmdDescending:
      OnDataDescending();
      return TRUE;
    case kCmdFillDown:
      OnDataFillDownCurColumn();
      return TRUE;
    case kCmdFillIncrement:
      OnDataFillIncrement();
      return TRUE;
    case kCmdFillDecrement:
      OnDataFillDecrement();
      return TRUE;
    case kCmdToLower:
      OnDataToLower();
      return TRUE;
    case kCmdToUpper:
      OnDataToUpper();
      return TRUE;
    case kCmdToHex:
      OnDataToHexaDecimal();
      return TRUE;
    case kCmdToDecimal:
      OnDataToDecimal();
      return TRUE;
    case kCmdDelete:
      DeleteSelectedRows(wordTab);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- the window ------------------------------------------------------------------------------

void CPlugInColDefDlg::OnDelete() { OnGridCommand(kCmdDelete); }

BOOL CPlugInColDefDlg::OnGridCommand(UINT id) {
  // The left panel's tab 1 is the words dictionary.
  const int wordTab = m_wndLeftTab.m_hWnd && m_wndLeftTab.GetCurSel() == 1 ? 1 : 0;
  return RunGridCommand(id, wordTab);
}

namespace {

template <UINT id>
BOOL RunCommand(CPlugInColDefDlg& dlg) {
  return dlg.OnGridCommand(id);
}

const bool kCommandsAdded = CPlugInColDefDlg::AddCommandHandlers({
    {kCmdCopyCell, BN_CLICKED, &RunCommand<kCmdCopyCell>},
    {kCmdDeleteCell, BN_CLICKED, &RunCommand<kCmdDeleteCell>},
    {kCmdCopyRow, BN_CLICKED, &RunCommand<kCmdCopyRow>},
    {kCmdPasteRow, BN_CLICKED, &RunCommand<kCmdPasteRow>},
    {kCmdPasteText, BN_CLICKED, &RunCommand<kCmdPasteText>},
    {kCmdClearText, BN_CLICKED, &RunCommand<kCmdClearText>},
    {kCmdAscending, BN_CLICKED, &RunCommand<kCmdAscending>},
    {kCmdDescending, BN_CLICKED, &RunCommand<kCmdDescending>},
    {kCmdFillDown, BN_CLICKED, &RunCommand<kCmdFillDown>},
    {kCmdFillIncrement, BN_CLICKED, &RunCommand<kCmdFillIncrement>},
    {kCmdFillDecrement, BN_CLICKED, &RunCommand<kCmdFillDecrement>},
    {kCmdToLower, BN_CLICKED, &RunCommand<kCmdToLower>},
    {kCmdToUpper, BN_CLICKED, &RunCommand<kCmdToUpper>},
    {kCmdToHex, BN_CLICKED, &RunCommand<kCmdToHex>},
    {kCmdToDecimal, BN_CLICKED, &RunCommand<kCmdToDecimal>},
    {kCmdDelete, BN_CLICKED, &RunCommand<kCmdDelete>},
    // Keys of the field-definition grid.
    {CPlugInColDefDlg::ID_COLDEF_KEY_DELETE_CELL, 0,
     [](CPlugInColDefDlg& dlg) -> BOOL {
       dlg.DeleteFocusedCell();
       return TRUE;
     }},
    {CPlugInColDefDlg::ID_COLDEF_KEY_COPY_CELL, 0,
     [](CPlugInColDefDlg& dlg) -> BOOL {
       dlg.CopyFocusedCell();
       return TRUE;
     }},
    {CPlugInColDefDlg::ID_COLDEF_KEY_PASTE_COLUMNS, 0,
     [](CPlugInColDefDlg& dlg) -> BOOL { return dlg.PasteTextByKey() ? TRUE : FALSE; }},
});

}  // namespace
