// The log grid: its set-up, the filter rules of the Time and LogLV columns,
// and the rows made from parsed logcat records.
#include "logcat_grid.h"

#include <memory>
#include <string_view>

namespace kvlog {

namespace {

constexpr const TCHAR* kStateName = u"FilterBarGrid";
constexpr size_t kNone = std::u16string_view::npos;

constexpr int kTimeColumn = 2;
constexpr int kLevelColumn = 3;

struct ColumnSpec {
  const TCHAR* title;
  int width;
};
constexpr ColumnSpec kColumns[kLogcatColumnCount] = {{u"Line", 60}, {u"Date", 80},    {u"Time", 80}, {u"LogLV", 80},
                                                     {u"PID", 150}, {u"Thread", 150}, {u"Tag", 150}, {u"Message", 150}};

std::u16string_view ViewOf(const CString& s) { return {s.GetString(), static_cast<size_t>(s.GetLength())}; }

std::u16string_view TrimBlanks(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

// Time column: the filter is a list of alternatives separated by the word
// "or" standing between blanks ("07:33 or 08:01"); letters inside a word
// ("error") never cut it. The row stays when its label contains one of the
// trimmed, non-empty alternatives; a filter without any stays silent.
bool AlternativesRefuse(const CString& labelText, const CString& filterText) {
  CString lowerFilter = filterText;
  CString lowerLabel = labelText;
  lowerFilter.MakeLower();
  lowerLabel.MakeLower();
  const std::u16string_view filter = ViewOf(lowerFilter);
  const std::u16string_view label = ViewOf(lowerLabel);
  bool anyAlternative = false;
  size_t start = 0;
  auto refusedBy = [&](std::u16string_view part) {
    part = TrimBlanks(part);
    if (part.empty()) return true;
    anyAlternative = true;
    return label.find(part) == kNone;
  };
  for (size_t at = filter.find(u"or", 1); at != kNone; at = filter.find(u"or", at + 1)) {
    if (at < start + 1 || filter[at - 1] != u' ' || at + 2 >= filter.size() || filter[at + 2] != u' ') continue;
    if (!refusedBy(filter.substr(start, at - 1 - start))) return false;
    start = at + 2;  // the blank behind "or" may open the next separator
  }
  if (!refusedBy(filter.substr(start))) return false;
  return anyAlternative;
}

// Logcat priorities as Android numbers them: V 2, D 3, I 4, W 5, E 6, F 7;
// 0 for anything else (below V).
int PriorityOfLetter(char16_t c) {
  switch (c) {
    case u'V':
    case u'v':
      return 2;
    case u'D':
    case u'd':
      return 3;
    case u'I':
    case u'i':
      return 4;
    case u'W':
    case u'w':
      return 5;
    case u'E':
    case u'e':
      return 6;
    case u'F':
    case u'f':
      return 7;
    default:
      return 0;
  }
}

// The priority a filter names: one level letter or one digit 2-7; 0 for none.
int PriorityOfFilter(std::u16string_view s) {
  if (s.size() != 1) return 0;
  if (s[0] >= u'2' && s[0] <= u'7') return s[0] - u'0';
  return PriorityOfLetter(s[0]);
}

// The priority of a level cell: its text is one level letter; 0 otherwise.
int PriorityOfCell(const CString& label) {
  const std::u16string_view s = TrimBlanks(ViewOf(label));
  return s.size() == 1 ? PriorityOfLetter(s[0]) : 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CFilterBarGridCtrl, CObject)

CFilterBarGridCtrl::~CFilterBarGridCtrl() {
  // Destroyed here, while OnDestroy is still this class's: the layout is saved.
  DestroyWindow();
}

int CFilterBarGridCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CBCGPGridCtrl::OnCreate(cs) == -1) return -1;
  EnableMarkSortedColumn(TRUE, FALSE);
  EnableHeader(TRUE, BCGP_GRID_HEADER_MOVE_ITEMS | BCGP_GRID_HEADER_SORT);
  EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
  // A log is read, not edited: a click takes the whole line.
  SetWholeRowSel(TRUE);
  SetReadOnly(TRUE);
  for (int c = 0; c < kLogcatColumnCount; ++c) InsertColumn(c, kColumns[c].title, kColumns[c].width, -1);
  SetColumnAlign(0, HDF_CENTER);
  SetHeaderAlign(0, HDF_CENTER);
  SetColumnAlign(kLevelColumn, HDF_RIGHT);
  LoadState(kStateName, 0);
  EnableFilterBar(TRUE, u"<all>");
  AdjustLayout();
  return 0;
}

void CFilterBarGridCtrl::OnDestroy() {
  SaveState(kStateName, 0);
  CBCGPGridCtrl::OnDestroy();
}

BOOL CFilterBarGridCtrl::IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter) {
  if (!item) return FALSE;
  if (column == kTimeColumn) return AlternativesRefuse(item->GetLabel(), filter) ? TRUE : FALSE;
  if (column == kLevelColumn) {
    std::u16string_view rest = ViewOf(filter);
    while (!rest.empty() && (rest[0] == u' ' || rest[0] == u'<' || rest[0] == u'>' || rest[0] == u'='))
      rest.remove_prefix(1);
    rest = TrimBlanks(rest);
    if (rest.empty()) return FALSE;
    const int wanted = PriorityOfFilter(rest);
    // A text that names no level is matched as any other column's.
    if (wanted == 0) return CBCGPGridCtrl::IsItemFilteredByFilterBar(item, column, filter);
    const int priority = PriorityOfCell(item->GetLabel());
    if (filter.Find(u'<') >= 0) return priority >= wanted ? TRUE : FALSE;
    if (filter.Find(u'>') >= 0) return priority <= wanted ? TRUE : FALSE;
    return priority != wanted ? TRUE : FALSE;
  }
  return CBCGPGridCtrl::IsItemFilteredByFilterBar(item, column, filter);
}

namespace {

// A new row of the grid's columns holding the record; the caller adds it.
std::unique_ptr<CBCGPGridRow> MakeRecordRow(CBCGPGridCtrl* grid, const logcat_record_s* record) {
  std::unique_ptr<CBCGPGridRow> row(grid->CreateRow(grid->GetColumnCount()));
  const TCHAR* texts[kLogcatColumnCount - 1] = {record->date, record->time, record->level,  record->pid,
                                                record->tid,  record->tag,  record->message};
  if (CBCGPGridItem* item = row->GetItem(0)) item->SetValue(_variant_t(static_cast<long>(record->line)), FALSE);
  for (int c = 1; c < kLogcatColumnCount; ++c)
    if (CBCGPGridItem* item = row->GetItem(c)) item->SetValue(_variant_t(texts[c - 1] ? texts[c - 1] : u""), FALSE);
  return row;
}

// Selects the newest shown row (without redraw) and scrolls it into view.
void ShowNewestRow(CBCGPGridCtrl* grid, const CBCGPGridRow* added) {
  const int last = grid->GetShownRowCount() - 1;
  if (last >= 0 && grid->GetShownRow(last) == added) grid->SetCurSel(last);
}

}  // namespace

int AddLogcatRecordRow(CBCGPGridCtrl* grid, const logcat_record_s* record, BOOL redraw) {
  if (!grid || !record) return 0;
  std::unique_ptr<CBCGPGridRow> row = MakeRecordRow(grid, record);
  CBCGPGridRow* added = row.get();
  if (grid->AddRow(row.release(), redraw) >= 0) ShowNewestRow(grid, added);
  return 1;
}

int AddLogcatRecordRows(CBCGPGridCtrl* grid, const logcat_record_s* const* first, const logcat_record_s* const* last) {
  if (!grid || !first || last <= first) return 0;
  int added = 0;
  CBCGPGridRow* newest = nullptr;
  try {
    for (const logcat_record_s* const* it = first; it != last; ++it) {
      if (!*it) continue;
      std::unique_ptr<CBCGPGridRow> row = MakeRecordRow(grid, *it);
      CBCGPGridRow* made = row.get();
      if (grid->AddRow(row.release(), FALSE) < 0) continue;
      ++added;
      if (!made->IsFiltered()) newest = made;
    }
  } catch (...) {
    // The rows added before the failure are laid out all the same.
    grid->AdjustLayout();
    throw;
  }
  grid->AdjustLayout();
  if (newest) ShowNewestRow(grid, newest);
  return added;
}

}  // namespace kvlog
