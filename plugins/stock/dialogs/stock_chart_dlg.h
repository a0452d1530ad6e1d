#pragma once
// StockChartDlg: "종목 일봉 차트", the recent daily candles of one stock the
// view holds (a price diagram with the candles and two signal series, a
// volume diagram) over a tab control with the account chart pane and the
// detail list of the automatic orders. A sibling of the condition
// verification window (eq_analyze_dlg.h): same template, toolbar, commands
// and worker; its analysis run fills the detail list only.
#include <cstring>

#include "eq_analyze_dlg.h"

class CXTPChartDiagram2D;

// Signal values of a daily slot as the strategy module leaves them in the
// stock record's module area: 60 entries of 96 bytes, entry k for daily slot
// k, each beginning with the signal value (f64) and the signal flag (i32);
// the rest of an entry is the module's. A record the module never filled
// answers zeros.
inline constexpr size_t kDailySignalEntryBytes = 96;
struct stock_daily_signal_s {
  double value = 0;
  int32_t flag = 0;
};
inline stock_daily_signal_s StockDailySignal(const Stock_s* stock, int slot) {
  stock_daily_signal_s signal;
  if (!stock || slot < 0 || slot >= 60) return signal;
  const uint8_t* entry = stock->strategy.module_area + static_cast<size_t>(slot) * kDailySignalEntryBytes;
  std::memcpy(&signal.value, entry, sizeof signal.value);
  std::memcpy(&signal.flag, entry + sizeof signal.value, sizeof signal.flag);
  return signal;
}

class StockChartDlg : public CEqAnalyzeDlgBase {
 public:
  static constexpr int kDefaultDays = 30;
  // parent, view, a view value (not used), user, run settings, one more value (kept, not used).
  StockChartDlg(CWnd* parent, CStockView* view, int viewValue, login_info_s* login, app_run_setting_s* runSetting,
                int spare);
  ~StockChartDlg() override;

  CXTPChartControl* m_pAccountChart = nullptr;  // 3426 (in the tab control)
  CXTPChartSeries* m_pCandleSeries = nullptr;
  CXTPChartSeries* m_pRsiSeries = nullptr;     // "RSI"
  CXTPChartSeries* m_pSignalSeries = nullptr;  // "S."
  CXTPChartSeries* m_pFlagSeries = nullptr;    // "S-FLAG"
  CXTPChartSeries* m_pVolumeSeries = nullptr;  // "거래량"
  int m_nChartDays = kDefaultDays;
  int m_nSpare = 0;
  std::u16string m_strCode;  // the last loaded stock's code

  // Loads the stock into the candle chart (0 always); an unknown code
  // changes nothing. Asks the broker for candles when they are missing or
  // stale.
  virtual int LoadDailyChart(CURL* curl, const char16_t* code, int days);
  virtual void BuildDailyChart(const char16_t* name);
  virtual void InitPlaceholderChart();
  virtual void InitAccountChart();
  // Today's local date (the tests' clock).
  std::function<SYSTEMTIME()> today;

  void InitWindowControls() override;
  void OnControlK() override {}
  void BuildRunSeries() override;
  void DrawStatistics(const std::vector<talvoro::condition_bar_s>& bars,
                      const std::vector<talvoro::eq_analyze_row_s>& rows) override;
  int PostRunReport() override;
  BOOL DestroyWindow() override;
};
