// The view's services: logs, candles, marks, sounds, orders, login and uploads.
#include "stock_view.h"

double CStockView::AdvanceSimulatedRate() { return 0; }
void CStockView::SimulateStockTick(Stock_s *, int, int) {}
void CStockView::AppendDailySample(Stock_s *, int32_t, int32_t, double, double,
                                   double, double, double) {}
void CStockView::ApplyPriceToCandles(Stock_s *, int, int32_t, int32_t,
                                     const SYSTEMTIME *, double, double, double,
                                     double, double, double, int) {}
int CStockView::ApplyChangedTradeOptions(const std::u16string &) { return 0; }
void CStockView::ApplyStockOptions(int) {}
int CStockView::ApplyStopLossOptionsToHoldings() { return 0; }
void CStockView::BuildBrokerIdentityTexts() {}
int CStockView::ClearMyStockList(BOOL) { return 0; }
Stock_s *CStockView::FindStockByCode(LPCTSTR, TCHAR *, int, LPCTSTR) {
  return nullptr;
}
int CStockView::LoginCallback(void *, int, DWORD, LPCTSTR, void *) { return 0; }
int CStockView::WebWindowCallback(void *, int, DWORD, LPCTSTR, void *) {
  return 0;
}
int CStockView::MarkHoldingsCheckNumber(int32_t) { return 0; }
int CStockView::MarkLiquidationTargets() { return 0; }
void CStockView::OpenPaymentPage(int) {}
void CStockView::OpenStockInfoPage(LPCTSTR) {}
int CStockView::ProcessSellQueue() { return 0; }
stock_sound_s *CStockView::QueueSound(int, BYTE) { return nullptr; }
int CStockView::PlayPendingSound() { return 0; }
void CStockView::RefreshCodeList(BOOL) {}
int CStockView::ReleaseBrokerAutoLogin(BOOL, int, int, int) { return 0; }
void CStockView::ResetHoldingEntry(StockTrade_s *) {}
void CStockView::SaveAccountOptions(int, int) {}
int CStockView::SendMarketOrder(StockTrade_s *, double, int) { return 0; }
int CStockView::SendSplitOrder(StockTrade_s *, int) { return 0; }
void CStockView::SetAutoBuyStock(Stock_s *, BYTE) {}
int CStockView::SetAutoSellForAll(int, BOOL) { return 0; }
void CStockView::SetBrokerLogin(LPCTSTR, LPCTSTR, LPCTSTR, int) {}
int CStockView::StartConditionSearches() { return 0; }
int CStockView::StopConditionSearches() { return 0; }
int CStockView::SweepStaleHoldings(std::vector<StockTrade_s *> *, int32_t, int,
                                   int) {
  return 0;
}
void CStockView::ToggleUploadWorker(BOOL) {}
void CStockView::UnloadStrategyModule() {}
int CStockView::WriteDailyLoginRecord(const SYSTEMTIME &, int, int, DWORD,
                                      LPCTSTR, LPCTSTR, LPCTSTR) {
  return 0;
}
int CStockView::WriteTradeLog(int, StockTrade_s *, LPCTSTR, LPCTSTR, LPCTSTR,
                              double, double, int) {
  return 0;
}
void CStockView::CloseLogFiles() {}
int CStockView::UploadOrder(const stock_order_s &) { return 0; }
int CStockView::UploadViewSettings(void *, int) { return 0; }
int CStockView::ReportLogout(int) { return 0; }
int CStockView::ReportNotificationQueue(void *) { return 0; }
int CStockView::SendDailyHoldingsText(void *) { return 0; }
int CStockView::RunUploadJob(int, int) { return 0; }
void CStockView::BindRequestHooks() {}
