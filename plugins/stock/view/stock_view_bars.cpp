// CStockView: price bars, simulated prices, the trade log and the chart log.
#include "stock_view.h"

int CStockView::WriteTradeLog(const talvoro::trade_log_line_s&) { return 0; }

int CStockView::WriteTradeLogForRecord(int, StockTrade_s*, const std::u16string&, const std::u16string&,
                                       const std::u16string&, int, int, int) {
  return 0;
}

int CStockView::WriteChartLog(Stock_s*, int) { return 0; }
