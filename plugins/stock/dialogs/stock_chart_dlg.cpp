// StockChartDlg: the daily candle chart of one stock.
#include "stock_chart_dlg.h"

#include "stock_view.h"

stock_daily_signal_s StockDailySignal(const Stock_s*, int) { return {}; }

StockChartDlg::StockChartDlg(CWnd* parent, CStockView* view, int, login_info_s* login, app_run_setting_s* runSetting,
                             int spare)
    : CEqAnalyzeDlgBase(parent, view, login, runSetting), m_nSpare(spare) {}
StockChartDlg::~StockChartDlg() {}
int StockChartDlg::LoadDailyChart(CURL*, const char16_t* code, int) {
  m_strCode = code ? code : u"";
  return 0;
}
void StockChartDlg::BuildDailyChart(const char16_t*) {}
void StockChartDlg::InitPlaceholderChart() {}
void StockChartDlg::InitAccountChart() {}
void StockChartDlg::InitWindowControls() {}
void StockChartDlg::BuildRunSeries() {}
void StockChartDlg::DrawStatistics(const std::vector<talvoro::condition_bar_s>&,
                                   const std::vector<talvoro::eq_analyze_row_s>&) {}
int StockChartDlg::PostRunReport() { return 0; }
