// CStockView: price bars, simulated prices, the trade log and the chart log.
#include "stock_view.h"

int CStockView::WriteTradeLog(const talvoro::trade_log_line_s&) { return 0; }

int CStockView::WriteTradeLogForRecord(int, StockTrade_s*, const std::u16string&, const std::u16string&,
                                       const std::u16string&, int, int, int) {
  return 0;
}

int CStockView::WriteChartLog(Stock_s*, int) { return 0; }

int CStockView::UpdatePriceBars(Stock_s*, int, uint64_t, int, double, double, double, double, double, double, int) {
  return 0;
}

void CStockView::AddHistoryBar(Stock_s*, int32_t, int32_t, double, double, double, double, double) {}

int CStockView::SetSimulatedChange(LPCTSTR, double, int, int) { return 0; }

void CStockView::ApplySimulatedChange(Stock_s*, int32_t, int32_t) {}

int CStockView::EvaluateStockSignals(Stock_s*, int) { return 0; }
