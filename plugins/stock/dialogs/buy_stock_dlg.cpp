// CBuyStockDlg: the hidden auto-bought stocks dialog.
#include "buy_stock_dlg.h"

#include "stock_view.h"

CBuyStockDlg::CBuyStockDlg(CWnd* parent, CStockView* view, int, login_info_s* login, app_run_setting_s* runSetting,
                           const ConditionNumberMap* numbers, int spare1, int spare2)
    : CStockHiddenDlg(IDD_STOCK_BUY_DLG, u"자동매수 종목 설정"),
      m_pParentWnd(parent),
      m_pView(view),
      m_pLoginInfo(login),
      m_pRunSetting(runSetting),
      m_pConditionNumbers(numbers),
      m_pAnalysisMap(new StockAnalyzeMap),
      m_pResultConditions(new talvoro::ResultConditionMap),
      m_pSummaryMap(new summary_data_map_t),
      m_nSpare1(spare1),
      m_nSpare2(spare2) {}

CBuyStockDlg::~CBuyStockDlg() {
  if (m_worker.joinable()) m_worker.join();
  if (m_pAnalysisMap) {
    GfxStockAnalyzeDataFree(m_pAnalysisMap);
    delete m_pAnalysisMap;
  }
  if (m_pSummaryMap) {
    GfxFreeSummaryDataMap(m_pSummaryMap);
    delete m_pSummaryMap;
  }
  delete m_pResultConditions;
}
BOOL CBuyStockDlg::CreateHidden(CWnd* parent) { return CStockHiddenDlg::CreateHidden(parent); }
void CBuyStockDlg::RecalcLayout() {}
void CBuyStockDlg::OnAnalyzeCommand() {}
int CBuyStockDlg::ToggleSellMonitoring(int) { return 0; }
BOOL CBuyStockDlg::DestroyWindow() { return CStockHiddenDlg::DestroyWindow(); }
BOOL CBuyStockDlg::OnInitDialog() { return CStockHiddenDlg::OnInitDialog(); }
void CBuyStockDlg::OnSize(UINT type, int cx, int cy) { CStockHiddenDlg::OnSize(type, cx, cy); }
void CBuyStockDlg::OnClose() { Show(FALSE); }
void CBuyStockDlg::OnTimer(UINT_PTR id) { CStockHiddenDlg::OnTimer(id); }
void CBuyStockDlg::OnWindowPosChanging(WINDOWPOS* pos) { CStockHiddenDlg::OnWindowPosChanging(pos); }
BOOL CBuyStockDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CStockHiddenDlg::OnCommand(wParam, lParam); }
BOOL CBuyStockDlg::PreTranslateMessage(MSG* msg) { return CStockHiddenDlg::PreTranslateMessage(msg); }
