// The Subversion page's window: template 1503, its controls and four lists,
// layout, timers, pop-up menus and the command table.
#include "svn_server_dlg.h"

CSVNServerDlg::CSVNServerDlg() : CXTPResizeDialog(IDD_SVN_SERVER_DLG, nullptr) { m_strRoot = DefaultRootFolder(1); }

CSVNServerDlg::~CSVNServerDlg() = default;

BOOL CSVNServerDlg::Create(UINT templateId, CWnd* parent) { return CXTPResizeDialog::Create(templateId, parent); }
BOOL CSVNServerDlg::DestroyWindow() { return CXTPResizeDialog::DestroyWindow(); }
void CSVNServerDlg::DoDataExchange(CDataExchange* dx) { CXTPResizeDialog::DoDataExchange(dx); }
void CSVNServerDlg::BeginModalState() {}
void CSVNServerDlg::EndModalState() {}
BOOL CSVNServerDlg::PreTranslateMessage(MSG* msg) { return CXTPResizeDialog::PreTranslateMessage(msg); }
BOOL CSVNServerDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
void CSVNServerDlg::OnOK() {}
void CSVNServerDlg::OnCancel() {}
void CSVNServerDlg::FillGroupList() {}
void CSVNServerDlg::FillAccessList() {}
int CSVNServerDlg::ImportRootAuthz() { return 0; }
void CSVNServerDlg::ShowStatusClock() {}
void CSVNServerDlg::UpdateServerControls(BOOL) {}
void CSVNServerDlg::ReadControls() {}
CString CSVNServerDlg::GetRowPath(CXTPReportRow*, TCHAR, int, int*, BOOL*) { return CString(); }
void CSVNServerDlg::OnRepoSelectionChanged() {}
const CSVNServerDlg::CommandRoute* CSVNServerDlg::CommandTable(size_t* count) {
  if (count) *count = 0;
  return nullptr;
}
BOOL CSVNServerDlg::RouteCommand(UINT) { return FALSE; }
void CSVNServerDlg::OnStartStopClicked() {}
void CSVNServerDlg::OnRefreshMenuButton() {}
void CSVNServerDlg::OnLoadMenuButton() {}
void CSVNServerDlg::OnSaveAuthClicked() {}
void CSVNServerDlg::OnSaveAccountsClicked() {}
void CSVNServerDlg::OnCommonPermissionsClicked() {}
void CSVNServerDlg::OnLoadPasswordCmd() {}
void CSVNServerDlg::OnLoadAuthzCmd() {}
void CSVNServerDlg::OnRescanSavedCmd() {}
void CSVNServerDlg::OnOpenExplorerCmd() {}
void CSVNServerDlg::OnAddChildCmd() {}
void CSVNServerDlg::OnRandomPasswordCmd() {}
void CSVNServerDlg::OnSharedConfChecked() {}
void CSVNServerDlg::OnAutoStartChecked() {}
void CSVNServerDlg::OnAnonReadChecked() {}
void CSVNServerDlg::OnAnonWriteChecked() {}
void CSVNServerDlg::OnDepthComboChanged() {}
int CSVNServerDlg::OnCreate(LPCREATESTRUCT cs) { return CXTPResizeDialog::OnCreate(cs); }
void CSVNServerDlg::OnSize(UINT type, int cx, int cy) { CXTPResizeDialog::OnSize(type, cx, cy); }
void CSVNServerDlg::OnTimer(UINT_PTR id) { CXTPResizeDialog::OnTimer(id); }
void CSVNServerDlg::OnPaint() { CXTPResizeDialog::OnPaint(); }
BOOL CSVNServerDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CXTPResizeDialog::OnCommand(wParam, lParam); }
BOOL CSVNServerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}
HBRUSH CSVNServerDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  return CXTPResizeDialog::OnCtlColor(dc, control, kind);
}
LRESULT CSVNServerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}
void CSVNServerDlg::CreateLists() {}
void CSVNServerDlg::ShowListMenu(UINT, XTP_NM_REPORTRECORDITEM*) {}
void CSVNServerDlg::ShowButtonMenu(UINT, int) {}
void CSVNServerDlg::OnMenuCommandUpdate(HMENU) {}
void CSVNServerDlg::PutLogView(const std::u16string&) {}
int CSVNServerDlg::TickedRepositoryRows() { return 0; }
