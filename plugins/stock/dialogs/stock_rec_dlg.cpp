// The recommendation composer's window: controls, settings, the stock search
// and the group context.
#include "stock_rec_dlg.h"

#include "stock_view.h"

CStockRecDlg::CStockRecDlg() : CXTPResizeDialog(IDD_STOCK_REC_DLG, nullptr) {}

CStockRecDlg::CStockRecDlg(CWnd* parent, CStockView* view, int, login_info_s* login, app_run_setting_s* runSetting,
                           stock_option_s* option)
    : CXTPResizeDialog(IDD_STOCK_REC_DLG, parent),
      m_pView(view),
      m_pLoginInfo(login),
      m_pRunSetting(runSetting),
      m_pStockOption(option) {}

CStockRecDlg::~CStockRecDlg() = default;

bool CStockRecDlg::IsForeign() const {
  if (!m_pStock) return false;
  const char m = m_pStock->market;
  return m == 'A' || m == 'D' || m == 'H' || m == 'N';
}

BOOL CStockRecDlg::Create(CWnd*, int shown) {
  m_bShown = shown;
  return FALSE;
}
int CStockRecDlg::SetStock(Stock_s* stock, int, double, double, double, double) { return stock ? 1 : 0; }
void CStockRecDlg::SetGroupInfo(group_info_s* group, StockMap* monitored, int groupIndex, int manager, int subManager) {
  m_pGroup = group;
  m_pMonitored = monitored;
  m_nGroup = groupIndex;
  m_nManager = manager;
  m_nSubManager = subManager;
}
void CStockRecDlg::ShowCurrentPrice() {}
void CStockRecDlg::SearchStock() {}
void CStockRecDlg::SelectKindIndex(int) {}
void CStockRecDlg::LoadSettings() {}
void CStockRecDlg::SaveSettings() {}
BOOL CStockRecDlg::OnControlCommand(UINT, UINT) { return FALSE; }
BOOL CStockRecDlg::DestroyWindow() { return CXTPResizeDialog::DestroyWindow(); }
BOOL CStockRecDlg::PreTranslateMessage(MSG* msg) { return CXTPResizeDialog::PreTranslateMessage(msg); }
BOOL CStockRecDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
void CStockRecDlg::OnCancel() {}
void CStockRecDlg::OnTimer(UINT_PTR id) { CXTPResizeDialog::OnTimer(id); }
BOOL CStockRecDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CXTPResizeDialog::OnCommand(wParam, lParam); }
HBRUSH CStockRecDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  return CXTPResizeDialog::OnCtlColor(dc, control, kind);
}
void CStockRecDlg::OnWindowPosChanging(WINDOWPOS* pos) { CXTPResizeDialog::OnWindowPosChanging(pos); }
