// The column-definition dialog's window: controls, commands, keys, profile.
#include "coldef_records.h"
#include "plugin_coldef_dlg.h"

CPlugInColDefDlg::CPlugInColDefDlg(CWnd* parent, app_run_setting_s* config, SharedWnds_s* shared)
    : CDialog(static_cast<UINT>(IDD_PLUGIN_COLDEF_DLG), parent), CPlugInColDefCore(config, shared) {}

CPlugInColDefDlg::~CPlugInColDefDlg() = default;

BOOL CPlugInColDefDlg::Create(CWnd*) { return FALSE; }
void CPlugInColDefDlg::Refresh(int) {}
CVexaColsRecord* CPlugInColDefDlg::GetFocusedRecordAndCell(int* row, int* column) {
  if (row) *row = -1;
  if (column) *column = -1;
  return nullptr;
}
void CPlugInColDefDlg::OnBnClickedCancel() {}
BOOL CPlugInColDefDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
BOOL CPlugInColDefDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CDialog::OnCommand(wParam, lParam); }
BOOL CPlugInColDefDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDialog::OnNotify(wParam, lParam, result);
}
BOOL CPlugInColDefDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }
LRESULT CPlugInColDefDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDialog::WindowProc(message, wParam, lParam);
}
void CPlugInColDefDlg::OnCoreStateChanged() {}
int CPlugInColDefDlg::ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type) {
  return CPlugInColDefCore::ShowMessage(text, caption, type);
}
