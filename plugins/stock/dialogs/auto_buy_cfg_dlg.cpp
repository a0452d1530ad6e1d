// The auto-buy settings window.
#include "auto_buy_cfg_dlg.h"

CAutoBuyCfgDlg::CAutoBuyCfgDlg() : CXTPResizeDialog(IDD_STOCK_AUTO_BUY_CFG_DLG, nullptr) {}

CAutoBuyCfgDlg::CAutoBuyCfgDlg(CWnd* parent, CStockView* view, sqlite3* db, login_info_s* login,
                               app_run_setting_s* settings, ConditionNameMap* names, stock_option_s* options)
    : CXTPResizeDialog(IDD_STOCK_AUTO_BUY_CFG_DLG, parent),
      m_pView(view),
      m_pDb(db),
      m_pLoginInfo(login),
      m_pAppSetting(settings),
      m_pConditionNames(names),
      m_pOptions(options) {}

CAutoBuyCfgDlg::~CAutoBuyCfgDlg() = default;

BOOL CAutoBuyCfgDlg::CreateHidden(CWnd*) { return FALSE; }
void CAutoBuyCfgDlg::Show(BOOL) {}
BOOL CAutoBuyCfgDlg::IsShown() const { return FALSE; }
void CAutoBuyCfgDlg::SetOptions(stock_option_s* options, sqlite3* db) {
  m_pOptions = options;
  m_pDb = db;
}
void CAutoBuyCfgDlg::ResetPropertyGrid(ConditionNameMap*) {}
int CAutoBuyCfgDlg::UpdateConditionItems(ConditionNameMap*) { return 0; }
void CAutoBuyCfgDlg::SetOwnerWnd(CWnd* owner, BOOL modal) {
  m_pOwnerWnd = owner;
  m_bModal = modal;
}
int CAutoBuyCfgDlg::ShowDialog(CWnd*, BOOL) { return 0; }
void CAutoBuyCfgDlg::HideDialog(BOOL) {}
int CAutoBuyCfgDlg::SaveSettings(std::u16string*) { return 0; }
void CAutoBuyCfgDlg::OnSaveSettings() {}
void CAutoBuyCfgDlg::OnGridValueChanged(CXTPPropertyGridItem*) {}
BOOL CAutoBuyCfgDlg::PreTranslateMessage(MSG* msg) { return CXTPResizeDialog::PreTranslateMessage(msg); }
BOOL CAutoBuyCfgDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
void CAutoBuyCfgDlg::OnCancel() {}
BOOL CAutoBuyCfgDlg::OnCommand(WPARAM w, LPARAM l) { return CXTPResizeDialog::OnCommand(w, l); }
BOOL CAutoBuyCfgDlg::OnNotify(WPARAM w, LPARAM l, LRESULT* r) { return CXTPResizeDialog::OnNotify(w, l, r); }
void CAutoBuyCfgDlg::OnSize(UINT t, int cx, int cy) { CXTPResizeDialog::OnSize(t, cx, cy); }
void CAutoBuyCfgDlg::OnTimer(UINT_PTR id) { CXTPResizeDialog::OnTimer(id); }
void CAutoBuyCfgDlg::OnWindowPosChanging(WINDOWPOS* pos) { CXTPResizeDialog::OnWindowPosChanging(pos); }
