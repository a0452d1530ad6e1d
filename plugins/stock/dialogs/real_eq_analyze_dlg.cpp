// CRealEqAnalyzeDlg: the condition verification window.
#include "eq_analyze_dlg.h"
#include "stock_view.h"

CRealEqAnalyzeDlg::CRealEqAnalyzeDlg(CWnd* parent, CStockView* view, int, login_info_s* login,
                                     app_run_setting_s* runSetting, const ConditionNumberMap* numbers,
                                     const ConditionNameMap* names, int spare)
    : CEqAnalyzeDlgBase(parent, view, login, runSetting), m_nSpare(spare) {
  m_pConditionNumbers = numbers;
  m_pConditionNames = names;
}
CRealEqAnalyzeDlg::~CRealEqAnalyzeDlg() {}
void CRealEqAnalyzeDlg::SetConditionMaps(const ConditionNumberMap*, const ConditionNameMap*) {}
void CRealEqAnalyzeDlg::InitStatisticsChart() {}
void CRealEqAnalyzeDlg::InitWindowControls() {}
void CRealEqAnalyzeDlg::BuildRunSeries() {}
void CRealEqAnalyzeDlg::DrawStatistics(const std::vector<talvoro::condition_bar_s>&,
                                       const std::vector<talvoro::eq_analyze_row_s>&) {}
int CRealEqAnalyzeDlg::PostRunReport() { return 0; }
int CRealEqAnalyzeDlg::PostConditionReport() { return 0; }
