// The issue list view's answers to its three lists (projects 6026, issues
// 6028, summary 6029): the project selection that loads the project's members
// and issues, the in-place and combo buttons, the date cells, value and check
// changes with the empty entry row for the next entry, the edit gate, the
// right-click menus with the column commands, and the project-type combo.
#include "issue_records.h"
#include "issue_view.h"
#include "platform/kits/commandbars/popup_menu.h"
#include "report_popups.h"

namespace olvesk {
namespace {

// Issue cells.
constexpr int kIssueSubject = 9;
// Every cell listed here reaches OnReportItemInPlaceButtonClicked, but only the subject cell 9
// acts there; a button in the others gets the answer 0.
constexpr int kIssueButtonCells[] = {9, 11, 12, 13, 14, 15, 17, 18};
// These cells are tested before the button and option tables, and their answer is a date picker.
// They are in kIssueValueCells too, so a changed date value is reported as handled.
constexpr int kIssueDateCells[] = {30, 32, 33};
constexpr int kIssueOptionCells[] = {3, 5, 6, 7, 8, 10, 16, 19, 23, 24, 25, 26, 27, 35};
constexpr int kIssueValueCells[] = {1, 2, 4, 20, 28, 29, 30, 32, 33, 36};
// Project cells.
constexpr int kProjectId = 1;
constexpr int kProjectType = 5;
constexpr int kProjectName = 6;
constexpr int kProjectOptionCells[] = {5, 14};
constexpr int kProjectValueCells[] = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13};
constexpr int kProjectCheckCells[] = {4};
// Summary cells: the values are 1-19 but for the options 3-6.
constexpr int kSummaryOptionCells[] = {3, 4, 5, 6};
constexpr int kSummaryLastCell = 19;
constexpr int kSummaryCheckCells[] = {18, 19};

// The project types a project row may take, offered when its column has none.
struct ProjectTypeOption {
  const char16_t* caption;
  int value;
};
// The digit in a caption is not the stored value: choosing "1 Grid" stores 3. The value travels as
// the data of the option.
constexpr ProjectTypeOption kProjectTypes[] = {
    {u"1 Grid", 3}, {u"2 Grid", 4}, {u"Tree+Grid", 5}, {u"Grid+Chart", 6}, {u"Grid+Track", 7}, {u"Tree+Track", 8},
};

// Sub-menus of the context menu.
constexpr int kMenuHeader = 0;
constexpr int kMenuProjectRows = 1;
constexpr int kMenuIssueRows = 2;
constexpr int kMenuSummaryRows = 3;

// Hidden columns narrower than this stay hidden on "show all".
constexpr int kMinShownWidth = 10;

// The waiting window of the project selection.
constexpr int kWaitingRange = 100;

// The array length is deduced from the table, so a table can grow or shrink without a count to
// keep in step.
template <size_t N>
bool IsOneOf(const int (&cells)[N], int cell) {
  for (int c : cells)
    if (c == cell) return true;
  return false;
}

bool IsDateCell(UINT id, int cell) { return id == kIssueListId && IsOneOf(kIssueDateCells, cell); }

bool IsButtonCell(UINT id, int cell) {
  if (id == kProjectListId) return cell == kProjectName;
  if (id == kIssueListId) return IsOneOf(kIssueButtonCells, cell);
  return false;
}

// An id that is neither the project nor the issue list is taken for the summary list; OnListNotify
// has turned unknown ids away before.
bool IsOptionCell(UINT id, int cell) {
  if (id == kProjectListId) return IsOneOf(kProjectOptionCells, cell);
  if (id == kIssueListId) return IsOneOf(kIssueOptionCells, cell);
  return IsOneOf(kSummaryOptionCells, cell);
}

// Whether a changed value of that cell is reported as handled.
bool IsValueCell(UINT id, int cell) {
  // For the summary list the test is a range less the options: cell 7 counts, cell 3 is an option
  // and does not, and cell 20 lies past the end.
  if (id == kProjectListId) return IsOneOf(kProjectValueCells, cell);
  if (id == kIssueListId) return IsOneOf(kIssueValueCells, cell);
  return cell >= 1 && cell <= kSummaryLastCell && !IsOneOf(kSummaryOptionCells, cell);
}

// The issue list has no check cells, so a check notification from it changes nothing and leaves
// the result at 0.
bool IsCheckCell(UINT id, int cell) {
  if (id == kProjectListId) return IsOneOf(kProjectCheckCells, cell);
  if (id == kSummaryListId) return IsOneOf(kSummaryCheckCells, cell);
  return false;
}

// Whether `record` is one of `records` or of their children (compared as
// pointers only: a remembered row may be gone).
bool HoldsRecord(CXTPReportRecords* records, const CXTPReportRecord* record) {
  // `record` is never dereferenced, which lets a pointer to a deleted row be tested. The search
  // goes down through the children because the projects hang below a root record.
  if (!records || !record) return false;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    if (r == record) return true;
    if (r && r->HasChildren() && HoldsRecord(r->GetChilds(), record)) return true;
  }
  return false;
}

}  // namespace

// Null for any other id is what makes OnListNotify pass a foreign notification on.
CMyReportCtrl* CIssueListView::ListById(UINT id) {
  return id == kProjectListId   ? &m_wndProjects
         : id == kIssueListId   ? &m_wndIssues
         : id == kSummaryListId ? &m_wndSummary
                                : nullptr;
}

// The return value and `*result` say different things: TRUE means that the notification was one of
// ours, while `*result` tells the list whether the cell action was handled. The ids and codes are
// checked first, then header clicks and selection changes, and last whatever needs a row and a
// cell.
BOOL CIssueListView::OnListNotify(UINT id, NMHDR* nm, LRESULT* result) {
  CMyReportCtrl* list = ListById(id);
  if (!list || !nm) return FALSE;
  LRESULT ignored = 0;
  // A caller may pass no result; the local stands in so that the branches below can write without
  // testing.
  if (!result) result = &ignored;
  *result = 0;
  switch (nm->code) {
    case NM_CLICK:
    case NM_DBLCLK:
      m_nFocusList = id;
      return TRUE;
    case XTP_NM_REPORT_SELCHANGED:
    case XTP_NM_REPORT_VALUECHANGED:
    case XTP_NM_REPORT_CHECKED:
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
    case XTP_NM_REPORT_REQUESTEDIT:
    case NM_RCLICK:
    case XTP_NM_REPORT_HEADER_RCLICK:
      break;  // these begin as XTP_NM_REPORTRECORDITEM
    default:
      // Leaving here keeps a notification with an unknown, perhaps smaller, structure from being
      // read through the cast below.
      return FALSE;
  }
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  // The item index names the record's cell and stays the same when the user moves columns, unlike
  // the column's position. A missing column gives -1, which the tests below sort out.
  const int cell = item->pColumn ? item->pColumn->GetItemIndex() : -1;
  // Must come before the row test, since a click on the header concerns a column and no record.
  // The list and column are kept for HideClickedColumn and ShowAllHiddenColumns, which run later
  // from the menu.
  if (nm->code == XTP_NM_REPORT_HEADER_RCLICK) {
    if (cell < 0) return TRUE;
    m_nClickedList = id;
    m_nClickedCol = cell;
    if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(kMenuHeader) : nullptr)
      CXTPCommandBars::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
    return TRUE;
  }
  // Handled ahead of the cell test because a selection counts even when no column is named and
  // `cell` is -1.
  if (nm->code == XTP_NM_REPORT_SELCHANGED) {
    m_nFocusList = id;
    // The first selected row; a notification of the keyboard names it too.
    CXTPReportSelectedRows* selected = list->GetSelectedRows();
    CXTPReportRow* row = selected && selected->GetCount() > 0 ? selected->GetAt(0) : item->pRow;
    CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
    if (record) OnReportRowSelChanged(list, id, row, record);
    return TRUE;
  }
  CXTPReportRow* row = item->pRow;
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  // Every other notification names a row and a cell; without them it is ignored.
  if (!record || cell < 0) return TRUE;
  m_nFocusList = id;
  switch (nm->code) {
    case XTP_NM_REPORT_VALUECHANGED:
      // Every changed cell marks the record and may bring a new entry row; the cell number decides
      // only the result reported back.
      list->SetRecordModified(0, row, record, 1, -1, 0);
      ApplyEmptyRowRule(id, record);
      *result = IsValueCell(id, cell) ? 1 : 0;
      break;
    case XTP_NM_REPORT_CHECKED:
      // Other cells leave before the record is marked as modified, so a check there neither counts
      // as an edit nor adds an entry row.
      if (!IsCheckCell(id, cell)) break;
      list->SetRecordModified(0, row, record, 1, -1, 0);
      ApplyEmptyRowRule(id, record);
      *result = 1;
      break;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      if (IsDateCell(id, cell)) {
        PickCellDate(id, row, item->pColumn, record, item->pItem);
        *result = 1;
      } else if (IsButtonCell(id, cell)) {
        *result = OnReportItemInPlaceButtonClicked(list, id, row, cell, item->pColumn, record->GetIndex(), 0, record,
                                                   item->pItem);
      }
      break;
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      if (IsDateCell(id, cell)) {
        PickCellDate(id, row, item->pColumn, record, item->pItem);
        *result = 1;
      } else if (IsOptionCell(id, cell)) {
        // 0 leaves the option list to the cell.
        *result =
            OnReportItemComboBoxClicked(list, id, row, cell, item->pColumn, record->GetIndex(), 0, record, item->pItem);
      }
      break;
    case XTP_NM_REPORT_REQUESTEDIT: {
      // Only this code carries the larger structure with bCancel, so the cast belongs inside this
      // case. An allowed edit leaves the flag as it came.
      auto* edit = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(nm);
      if (!_IsReportItemCellEditable(list, id, row, cell, item->pColumn, record, item->pItem)) edit->bCancel = TRUE;
      break;
    }
    case NM_RCLICK: {
      // The clicked place is stored before the hook and the menu run, so both find the current
      // one. The record pointer is not owned; the project and issue reads clear it when they empty
      // the list it belongs to.
      m_nClickedList = id;
      m_nClickedCol = cell;
      m_nClickedRow = row->GetIndex();
      m_pClickedRecord = record;
      if (_OnReportRowRClicked(id, row, item->pItem, item->pt) == 0) {
        const int sub = id == kProjectListId ? kMenuProjectRows
                        : id == kIssueListId ? kMenuIssueRows
                                             : kMenuSummaryRows;
        if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(sub) : nullptr)
          CXTPCommandBars::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
      }
      break;
    }
    default:
      break;
  }
  return TRUE;
}

// Answers 1 only when a different project was loaded. Selecting another row of the same project,
// or any row of the other lists, returns 0 without a request.
int CIssueListView::OnReportRowSelChanged(CMyReportCtrl*, DWORD id, CXTPReportRow*, CXTPReportRecord* record) {
  auto* row = dynamic_cast<CMyReportRecordBase*>(record);
  if (id != kProjectListId || !row) return 0;
  const int project = static_cast<int>(row->GetNumberValue(kProjectId));
  if (project == m_nCurProject) return 0;
  // Stored before the reads, so a further notification for the same project stops at the test
  // above.
  m_nCurProject = project;
  const CString title = Keyword(u"fetching.data", u"Fetching data");
  const CString text = Keyword(u"please.wait", u"Please wait.....");
  ShowWaitingWnd(title.GetString(), text.GetString(), -1, kWaitingRange, 0, -1);
  // The members must come first: this call rebuilds the score map in which FetchRedmineIssues then
  // counts the issues of each author. In the other order the counts would be lost with the old
  // map.
  FetchProjectMembers(project);
  FetchRedmineIssues(0, project, m_nPageSize, m_nCurPage, u"");
  HideWaitingWnd();
  return 1;
}

int CIssueListView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD id, CXTPReportRow*, int a,
                                                     CXTPReportColumn* column, DWORD, int, CXTPReportRecord* record,
                                                     CXTPReportRecordItem*) {
  // The column's own index wins over the number passed in; `a` serves only when no column is
  // given. The combo handler below does the same.
  const int cell = column ? column->GetItemIndex() : a;
  if (id != kIssueListId || cell != kIssueSubject || !record) return 0;
  DeleteRedmineIssue(record);
  return 1;
}

// Fills the type options on first use and returns 0 in every case, so that the cell opens its own
// list with them.
int CIssueListView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD id, CXTPReportRow*, int a,
                                                CXTPReportColumn* column, DWORD, int, CXTPReportRecord*,
                                                CXTPReportRecordItem*) {
  const int cell = column ? column->GetItemIndex() : a;
  if (id != kProjectListId || cell != kProjectType || !column) return 0;
  CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
  // Filling only an empty list keeps a second click from adding the six types again, and respects
  // options set elsewhere.
  if (options && options->GetConstraints()->GetCount() == 0) {
    for (const ProjectTypeOption& type : kProjectTypes)
      options->AddConstraint(type.caption, static_cast<DWORD_PTR>(type.value));
    options->m_bConstraintEdit = TRUE;
  }
  return 0;
}

void CIssueListView::PickCellDate(UINT id, CXTPReportRow* row, CXTPReportColumn* column, CXTPReportRecord* record,
                                  CXTPReportRecordItem* item) {
  CMyReportCtrl* list = ListById(id);
  if (!list) return;
  if (!item && record && column) item = record->GetItem(column);
  // Only the answer 1 counts as a change and may add an entry row; the redraw follows either way.
  if (GfxShowReportCtrlDate(list, id, row, column, record, item) == 1) ApplyEmptyRowRule(id, record);
  list->RedrawControl();
}

// Keeps one empty row ready for the next entry. If A is the remembered row, editing A adds B and
// remembers B; editing any other row then only redraws. With nothing remembered, the first edit of
// any row adds one.
void CIssueListView::ApplyEmptyRowRule(UINT id, CXTPReportRecord* edited) {
  CMyReportCtrl* list = ListById(id);
  if (!list || !list->GetSafeHwnd()) return;
  // The issue and summary lists share one flag bit, so their entry rows are switched on and off
  // together.
  const BYTE bit = id == kProjectListId ? kEntryRowProjects : kEntryRowIssues;
  if (!(m_nEntryRowFlags & bit)) {
    list->RedrawControl();
    return;
  }
  // A reference to the member itself, so the assignments below change what the view remembers for
  // this list.
  CXTPReportRecord*& remembered = id == kProjectListId ? m_pEmptyProject
                                  : id == kIssueListId ? m_pEmptyIssue
                                                       : m_pEmptySummary;
  // A list filled again since holds no empty entry row of ours any more.
  if (remembered && !HoldsRecord(list->GetRecords(), remembered)) remembered = nullptr;
  if (remembered && remembered != edited) {
    list->RedrawControl();
    return;
  }
  CXTPReportRecord* fresh = id == kProjectListId ? static_cast<CXTPReportRecord*>(new CProjectRptCtlRecord())
                            : id == kIssueListId ? static_cast<CXTPReportRecord*>(new CIssueRptCtlRecord())
                                                 : static_cast<CXTPReportRecord*>(new CIssueSumRptCtlRecord());
  // The remembered pointer only observes: the list owns the record once it is added.
  remembered = fresh;
  list->AddRecord(fresh);
  // Called between adding and Populate, so that whatever it sets in the new record is shown by the
  // same rebuild.
  _OnNewDummyRecordAdded(id, edited, fresh);
  list->Populate();
}

void CIssueListView::HideClickedColumn() {
  if (m_nClickedList != kProjectListId && m_nClickedList != kIssueListId) return;
  CMyReportCtrl* list = ListById(m_nClickedList);
  // Find looks up by item index, which is what the right click stored; GetAt would take a position
  // instead.
  CXTPReportColumn* column = list ? list->GetColumns()->Find(m_nClickedCol) : nullptr;
  if (!column) return;
  column->SetVisible(FALSE);
  list->Populate();
}

void CIssueListView::ShowAllHiddenColumns() {
  if (m_nClickedList != kProjectListId && m_nClickedList != kIssueListId) return;
  CMyReportCtrl* list = ListById(m_nClickedList);
  if (!list) return;
  CXTPReportColumns* columns = list->GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i) {
    CXTPReportColumn* column = columns->GetAt(i);
    // The comparison is strict: a hidden column of width 10 stays hidden and one of 11 is shown.
    if (column && !column->IsVisible() && column->GetWidth() > kMinShownWidth) column->SetVisible(TRUE);
  }
  list->Populate();
}

void CIssueListView::OnProjectTypeChosen() {
  if (!m_cbProjectType) return;
  const int sel = m_cbProjectType->GetCurSel();
  // A combo without a selection answers -1, for which there is no item data to read.
  if (sel < 0) return;
  m_nProjectType = static_cast<int>(m_cbProjectType->GetItemData(sel));
  if (m_nProjectType <= 0) return;
  FetchServerList(kProjectListId, -1, 0, 100, 1, u"", nullptr, nullptr, nullptr, nullptr);
}

}  // namespace olvesk
