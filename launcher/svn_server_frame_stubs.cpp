// Placeholder bodies of the page's server-runner and repository-tree
// operations; each block goes once its own source implements it.
#include "svn_server_dlg.h"

// ---- server runner, backup, restore, checkout and log
std::u16string CSVNServerDlg::ExpandCommand(const std::u16string&, const std::u16string&, const std::u16string&,
                                            const std::u16string&, const std::u16string&,
                                            const std::u16string&) const {
  return {};
}
int CSVNServerDlg::ToggleServer(BOOL) { return 0; }
int CSVNServerDlg::StartServer(BOOL) { return 0; }
void CSVNServerDlg::StopServer() {}
int CSVNServerDlg::RunSvnserve(const std::u16string&, const std::u16string&) { return 0; }
int CSVNServerDlg::CreateInitialFolders(const std::u16string&) { return 0; }
int CSVNServerDlg::CheckRevisions() { return 0; }
int CSVNServerDlg::ShowLogScores() { return 0; }
int CSVNServerDlg::StartBackup(BOOL) { return 0; }
int CSVNServerDlg::BackupRepositories() { return 0; }
void CSVNServerDlg::RestoreFromDumps() {}
int CSVNServerDlg::CheckoutRepository(const std::u16string&, const std::u16string&, const std::u16string&,
                                      std::u16string*) {
  return 0;
}
void CSVNServerDlg::OnStopServerCmd() {}
void CSVNServerDlg::OnCheckRevisionCmd() {}
void CSVNServerDlg::OnLogScoreCmd() {}
void CSVNServerDlg::OnBackupSelectedCmd() {}
void CSVNServerDlg::OnBackupAllCmd() {}
void CSVNServerDlg::OnRestoreClicked() {}
void CSVNServerDlg::OnCheckoutClicked() {}
void CSVNServerDlg::OnInitialFoldersTimer() {}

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
