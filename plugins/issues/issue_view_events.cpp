// Placeholder: replaced by its owner.
#include "issue_view.h"

namespace olvesk {

int CIssueListView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                     DWORD, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CIssueListView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                                int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CIssueListView::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }
BOOL CIssueListView::OnListNotify(UINT, NMHDR*, LRESULT*) { return FALSE; }
void CIssueListView::ApplyEmptyRowRule(UINT, CXTPReportRecord*) {}
void CIssueListView::PickCellDate(UINT, CXTPReportRow*, CXTPReportColumn*, CXTPReportRecord*, CXTPReportRecordItem*) {}
void CIssueListView::HideClickedColumn() {}
void CIssueListView::ShowAllHiddenColumns() {}
void CIssueListView::OnProjectTypeChosen() {}
CMyReportCtrl* CIssueListView::ListById(UINT id) {
  return id == kProjectListId   ? &m_wndProjects
         : id == kIssueListId   ? &m_wndIssues
         : id == kSummaryListId ? &m_wndSummary
                                : nullptr;
}

}  // namespace olvesk
