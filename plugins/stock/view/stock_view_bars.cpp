// CStockView: price bars, simulated prices, the trade log and the chart log.
#include <algorithm>

#include "app_run_setting.h"
#include "platform/base/systime.h"
#include "stock_price_bars.h"
#include "stock_view.h"

namespace {

// A caller's text cut at 1,000 units, so that one line stays one line of
// reasonable length.
std::u16string Cut(const std::u16string& text) { return text.size() > 1000 ? text.substr(0, 1000) : text; }

}  // namespace

// ---- trade and chart logs ----

int CStockView::WriteTradeLog(const talvoro::trade_log_line_s& line) {
  if (m_strExeFolder.empty()) return 0;
  // Workers write lines too, and the line reads the stock: one at a time.
  CSingleLockGuard lock(this);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::u16string build = m_pAppSetting && m_pAppSetting->app_version ? m_pAppSetting->app_version : u"";
  if (m_tradeLogFile.Open(m_strExeFolder, now, talvoro::TradeLogHeaderLine(build))) {
    talvoro::trade_log_line_s cut = line;
    cut.kind_text = Cut(line.kind_text);
    cut.description = Cut(line.description);
    cut.text2 = Cut(line.text2);
    m_tradeLogFile.Write(talvoro::FormatTradeLogLine(cut, now, m_requests.m_bOrderUploadOn));
  }
  if (line.close) m_tradeLogFile.Close();
  return 0;
}

int CStockView::WriteTradeLogForRecord(int kind, StockTrade_s* trade, const std::u16string& kindText,
                                       const std::u16string& description, const std::u16string& text2, int close,
                                       int simulation, int result) {
  CSingleLockGuard lock(this);
  return WriteTradeLog(talvoro::TradeLogLineOf(kind, trade, kindText, description, text2, close, simulation, result));
}

int CStockView::WriteChartLog(Stock_s* stock, int close) {
  if (!stock || m_strExeFolder.empty()) return 0;
  CSingleLockGuard lock(this);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (m_chartLogFile.Open(m_strExeFolder, now, talvoro::ChartLogHeaderLine())) {
    const std::string lines = talvoro::FormatChartLogLines(*stock, now);
    if (!lines.empty()) m_chartLogFile.Write(lines);
  }
  if (close) m_chartLogFile.Close();
  return 0;
}

void CStockView::CloseLogFiles() {
  CSingleLockGuard lock(this);
  m_tradeLogFile.Close();
  m_chartLogFile.Close();
}

// ---- price bars ----

int CStockView::UpdatePriceBars(Stock_s* stock, int evaluate, uint64_t timeKey, int context, double price,
                                double changeRate, double low, double high, double volume, double barVolume,
                                int countChanges) {
  if (!stock) return 0;
  // The workers read the stock's bars and price under the lock.
  CSingleLockGuard lock(this);
  talvoro::price_tick_s tick;
  tick.key = timeKey;
  tick.price = price;
  tick.change_rate = changeRate;
  tick.low = low;
  tick.high = high;
  tick.volume = volume;
  tick.bar_volume = barVolume;
  tick.count_changes = countChanges;
  const talvoro::price_bars_result_s result =
      talvoro::UpdatePriceBars(stock, tick, m_stockOption.minute_price_gap, m_stockOption.minute_price_gap2);
  if (evaluate && result.has_bars) EvaluateStockSignals(stock, context);
  if (result.new_day_bar || result.new_minute_bar) {
    WriteChartLog(stock, 0);
    RefreshStockRows(stock, nullptr, TRUE);
  }
  return 0;
}

void CStockView::AddHistoryBar(Stock_s* stock, int32_t keyLow, int32_t keyHigh, double close, double low, double high,
                               double open, double volume) {
  CSingleLockGuard lock(this);
  talvoro::AddHistoryBar(stock, keyLow, keyHigh, close, low, high, open, volume);
}

int CStockView::SetSimulatedChange(LPCTSTR code, double rate, int absolute, int force) {
  CSingleLockGuard lock(this);
  Stock_s* stock = code ? FindStock(code, 1, 0) : nullptr;
  if (!stock || (!m_requests.m_bPriceSimulation && !force)) return 0;
  talvoro::SetSimulatedChange(stock, rate, absolute != 0);
  return 0;
}

void CStockView::ApplySimulatedChange(Stock_s* stock, int32_t /*unused1*/, int32_t /*unused2*/) {
  if (!m_requests.m_bPriceSimulation || !stock) return;
  talvoro::ApplySimulatedChange(stock, m_simRate.rate);
}

int CStockView::EvaluateStockSignals(Stock_s* stock, int context) {
  // The strategy display values of a stock with candles; without a module
  // nothing changes.
  if (!stock || (stock->daily_count <= 0 && stock->minute_count <= 0)) return 0;
  const int result = RefreshStrategyValues(stock, 0, context);
  return result < 0 ? 0 : result;
}
