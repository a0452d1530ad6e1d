// Placeholder bodies of the page's server-runner and repository-tree
// operations; each block goes once its own source implements it.
#include "svn_server_dlg.h"

// ---- repository tree
BOOL CSVNServerDlg::HasSvnserveConf(const std::u16string&) { return FALSE; }
void CSVNServerDlg::ScanRepositoryTree() {}
int CSVNServerDlg::ScanFolder(CXTPReportRecord*, int, const std::u16string&, const std::u16string&) { return 0; }
CSVNRepoRecord* CSVNServerDlg::AddTreeRow(CXTPReportRecord*, int, LPCTSTR, LPCTSTR, BOOL, BOOL, BOOL) {
  return nullptr;
}
void CSVNServerDlg::InitializeRepository(CXTPReportRow*) {}
int CSVNServerDlg::CreateMarkedFolders(BOOL, int*, int*, int*, BOOL*) { return 0; }
int CSVNServerDlg::CreateMarkedRepositories(const std::u16string&) { return 0; }
int CSVNServerDlg::SelectFirstRepository() { return 0; }
void CSVNServerDlg::RefreshTree() {}
void CSVNServerDlg::DeleteSelectedRows() {}
int CSVNServerDlg::DeleteFolderContents(const std::u16string&, BOOL) { return 0; }
BOOL CSVNServerDlg::OnTreeKey(MSG*) { return FALSE; }
void CSVNServerDlg::OnTreeRequestEdit(XTP_NM_REPORTREQUESTEDIT*) {}
void CSVNServerDlg::OnTreeValueChanged(XTP_NM_REPORTRECORDITEM*) {}
void CSVNServerDlg::OnTreeCellButton(XTP_NM_REPORTITEMCONTROL*) {}
void CSVNServerDlg::OnRefreshCmd() {}
void CSVNServerDlg::OnAddChildRow() {}
void CSVNServerDlg::OnAddSiblingRow() {}
void CSVNServerDlg::OnCreateReposClicked() {}
void CSVNServerDlg::OnDeleteRowsCmd() {}
void CSVNServerDlg::OnEditTreeNameCmd() {}
void CSVNServerDlg::OnEditTreeCommentCmd() {}
void CSVNServerDlg::OnInitRepositoryCmd() {}
