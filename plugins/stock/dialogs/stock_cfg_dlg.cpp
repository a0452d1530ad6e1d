// The trading settings window.
#include "stock_cfg_dlg.h"

CStockCfgDlg::CStockCfgDlg() : CXTPResizeDialog(IDD_STOCK_CFG_DLG, nullptr) {}

CStockCfgDlg::CStockCfgDlg(CWnd* parent, CStockView* view, sqlite3* db, login_info_s* login,
                           app_run_setting_s* settings, ConditionNameMap* names, stock_option_s* options)
    : CXTPResizeDialog(IDD_STOCK_CFG_DLG, parent),
      m_pOptions(options),
      m_pDb(db),
      m_pView(view),
      m_pLoginInfo(login),
      m_pAppSetting(settings),
      m_pConditionNames(names) {}

CStockCfgDlg::~CStockCfgDlg() = default;

void CStockCfgDlg::SetOptions(stock_option_s* options, sqlite3* db) {
  m_pOptions = options;
  m_pDb = db;
  m_bChanged = FALSE;
}

BOOL CStockCfgDlg::CreateHidden(CWnd*) { return FALSE; }
void CStockCfgDlg::Show(BOOL) {}
BOOL CStockCfgDlg::IsShown() const { return FALSE; }
int CStockCfgDlg::ShowDialog(CWnd*, BOOL, BOOL) { return 0; }
void CStockCfgDlg::HideDialog() {}
void CStockCfgDlg::SetOwnerWnd(CWnd* owner, BOOL modal) {
  m_pOwnerWnd = owner;
  m_bModal = modal;
}
int CStockCfgDlg::UpdateConditionItems(ConditionNameMap*, BOOL) { return 0; }
int CStockCfgDlg::SaveSettings(std::u16string*) { return 0; }
void CStockCfgDlg::RepositionControls() {}
LRESULT CStockCfgDlg::OnGridNotify(WPARAM, LPARAM) { return 0; }
void CStockCfgDlg::OnSaveSettings() {}
BOOL CStockCfgDlg::DestroyWindow() { return CXTPResizeDialog::DestroyWindow(); }
BOOL CStockCfgDlg::PreTranslateMessage(MSG* msg) { return CXTPResizeDialog::PreTranslateMessage(msg); }
BOOL CStockCfgDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
BOOL CStockCfgDlg::OnCommand(WPARAM w, LPARAM l) { return CXTPResizeDialog::OnCommand(w, l); }
BOOL CStockCfgDlg::OnNotify(WPARAM w, LPARAM l, LRESULT* r) { return CXTPResizeDialog::OnNotify(w, l, r); }
LRESULT CStockCfgDlg::WindowProc(UINT m, WPARAM w, LPARAM l) { return CXTPResizeDialog::WindowProc(m, w, l); }
void CStockCfgDlg::OnSize(UINT t, int cx, int cy) { CXTPResizeDialog::OnSize(t, cx, cy); }
void CStockCfgDlg::OnTimer(UINT_PTR id) { CXTPResizeDialog::OnTimer(id); }
void CStockCfgDlg::OnClose() { CXTPResizeDialog::OnClose(); }
void CStockCfgDlg::OnWindowPosChanging(WINDOWPOS* pos) { CXTPResizeDialog::OnWindowPosChanging(pos); }
