// Placeholder bodies of the page's server-runner and repository-tree
// operations; each block goes once its own source implements it.
#include "svn_server_dlg.h"

// ---- server runner, backup, restore, checkout and log
std::u16string CSVNServerDlg::ExpandCommand(const std::u16string&, const std::u16string&, const std::u16string&,
                                            const std::u16string&, const std::u16string&,
                                            const std::u16string&) const {
  // The result is an empty string whatever the six arguments hold.
  return {};
}
// Both values of the flag give 0, and no member changes.
int CSVNServerDlg::ToggleServer(BOOL) { return 0; }
int CSVNServerDlg::StartServer(BOOL) { return 0; }
void CSVNServerDlg::StopServer() {}
// Neither string is read, and the result is 0 even when both are empty.
int CSVNServerDlg::RunSvnserve(const std::u16string&, const std::u16string&) { return 0; }
int CSVNServerDlg::CreateInitialFolders(const std::u16string&) { return 0; }
int CSVNServerDlg::CheckRevisions() { return 0; }
int CSVNServerDlg::ShowLogScores() { return 0; }
int CSVNServerDlg::StartBackup(BOOL) { return 0; }
int CSVNServerDlg::BackupRepositories() { return 0; }
// Has no result, so a caller learns nothing about the outcome from the call itself.
void CSVNServerDlg::RestoreFromDumps() {}
int CSVNServerDlg::CheckoutRepository(const std::u16string&, const std::u16string&, const std::u16string&,
                                      std::u16string*) {
  // The string behind the last parameter is not written, so it keeps what the caller put there; a
  // null pointer is fine because nothing dereferences it.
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
