// CStockView: split orders, the sell queue and its worker.
#include "stock_view.h"

int CStockView::SendTrRequest(const std::u16string& requestName, const std::u16string& trCode, int prevNext,
                              int screen) {
  return m_requests.SendTrRequest(requestName, trCode, prevNext, screen);
}

int CStockView::SendSplitOrder(Stock_s* stock, int, int32_t, int, int, const std::u16string&, const std::u16string&,
                               double, double, double*, int, CStockTradeResultRecord*,
                               const talvoro::split_record_values_s&, int, int) {
  return stock ? 0 : -998;
}

int CStockView::SendSplitOrderByCode(const char16_t*, int, int32_t, int, int, const std::u16string&,
                                     const std::u16string&, double, double, double*, int, CStockTradeResultRecord*, int,
                                     int) {
  return -998;
}

void CStockView::ToggleSellMonitoring(BOOL) {}
void CStockView::StopSellMonitoring() {}
bool CStockView::IsSellMonitoringRunning() const { return m_bSellMonitorRunning.load(); }
int CStockView::ExecuteNextQueuedSell() { return 0; }
int CStockView::SendQueuedSellOrder(void*, StockTrade_s*, int, int) { return 0; }
StockTrade_s* CStockView::FindOrAddTradeRecord(Stock_s*, int, int, int32_t, const talvoro::split_record_values_s&,
                                               int) {
  return nullptr;
}
CStockTradeResultRecord* CStockView::AddTradeResultRow(StockTrade_s*, int) { return nullptr; }
void CStockView::RunOnViewThread(std::function<void()> job) {
  if (job) job();
}
void CStockView::RunPostedViewJobs() {}
int32_t CStockView::SplitAmount() const { return static_cast<int32_t>(m_stockOption.split_sell_money); }
