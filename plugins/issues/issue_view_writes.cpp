// Placeholder: replaced by its owner.
#include "data_edit_dlg.h"
#include "issue_view.h"

namespace olvesk {

void CIssueListView::CreateRedmineIssue() {}
void CIssueListView::OnSaveCommand() {}
int CIssueListView::SaveIssueDoneRatios() { return 0; }
void CIssueListView::DeleteSelectedIssues() {}
void CIssueListView::DeleteRedmineIssue(CXTPReportRecord*) {}
INT_PTR CIssueListView::RunEditDialog(CDataEditDlg& dlg) {
  return m_pfnEditDialogHook ? m_pfnEditDialogHook(m_pEditDialogHookContext, dlg) : dlg.DoModal();
}

}  // namespace olvesk
