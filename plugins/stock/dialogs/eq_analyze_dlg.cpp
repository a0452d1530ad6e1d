// The shared window of the automatic-trade analysis dialogs: toolbar,
// controls, layout, show gating, commands and the worker switch.
#include "eq_analyze_dlg.h"

#include "stock_view.h"

CEqAnalyzeDlgBase::CEqAnalyzeDlgBase(CWnd* parent, CStockView* view, login_info_s* login, app_run_setting_s* runSetting)
    : CStockHiddenDlg(IDD_STOCK_EQ_ANALYZE_DLG, u"내 조건식 검증/분석"),
      m_pParentWnd(parent),
      m_pView(view),
      m_pLoginInfo(login),
      m_pRunSetting(runSetting),
      m_pAnalysisMap(new StockAnalyzeMap),
      m_pResultConditions(new talvoro::ResultConditionMap),
      m_pSummaryMap(new summary_data_map_t) {}

CEqAnalyzeDlgBase::~CEqAnalyzeDlgBase() {
  StopWorker();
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

int CEqAnalyzeDlgBase::OnCreate(LPCREATESTRUCT cs) { return CStockHiddenDlg::OnCreate(cs); }
BOOL CEqAnalyzeDlgBase::CreateHidden(CWnd* parent) { return CStockHiddenDlg::CreateHidden(parent); }
int CEqAnalyzeDlgBase::ShowDialog(CWnd*, int) {
  m_bShowAllowed = 1;
  Show(TRUE);
  return 0;
}
void CEqAnalyzeDlgBase::RecalcLayout() {}
BOOL CEqAnalyzeDlgBase::CreateToolbarControl(XTP_CREATECONTROLSTRUCT*) { return 0; }
BOOL CEqAnalyzeDlgBase::CreateAnalysisList(CMyReportCtrl*, UINT, const char16_t*) { return 0; }
void CEqAnalyzeDlgBase::OnAnalyzeCommand() {}
int CEqAnalyzeDlgBase::ToggleAnalysisWorker(int) { return 0; }
void CEqAnalyzeDlgBase::OnReportItemButton(CMyReportCtrl*, CXTPReportRecord*, int, int) {}
void CEqAnalyzeDlgBase::SetStatusText(const char16_t*) {}
void CEqAnalyzeDlgBase::SetProgress(int) {}
void CEqAnalyzeDlgBase::RunWindowWork(std::function<void()>) {}
void CEqAnalyzeDlgBase::StopWorker() {}
BOOL CEqAnalyzeDlgBase::DestroyWindow() {
  StopWorker();
  return CStockHiddenDlg::DestroyWindow();
}
BOOL CEqAnalyzeDlgBase::OnInitDialog() { return CStockHiddenDlg::OnInitDialog(); }
void CEqAnalyzeDlgBase::OnSize(UINT type, int cx, int cy) { CStockHiddenDlg::OnSize(type, cx, cy); }
void CEqAnalyzeDlgBase::OnClose() { Show(FALSE); }
void CEqAnalyzeDlgBase::OnWindowPosChanging(WINDOWPOS* pos) { CStockHiddenDlg::OnWindowPosChanging(pos); }
BOOL CEqAnalyzeDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) { return CStockHiddenDlg::OnCommand(wParam, lParam); }
BOOL CEqAnalyzeDlgBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CStockHiddenDlg::OnNotify(wParam, lParam, result);
}
BOOL CEqAnalyzeDlgBase::PreTranslateMessage(MSG* msg) { return CStockHiddenDlg::PreTranslateMessage(msg); }
void CEqAnalyzeDlgBase::OnControlK() {}
