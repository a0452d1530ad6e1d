// The stock view's monitored stocks, interest stocks, code lists and lookups.
#include "stock_view.h"

Stock_s *CStockView::FindStock(const char16_t *code, int strip, int alsoSecond) {
  return m_stocks.FindStock(code, strip != 0, alsoSecond != 0);
}
Stock_s *CStockView::SearchStockByName(const char16_t *, char) { return nullptr; }
Stock_s *CStockView::FindMyStock(const char16_t *, int, int, int) { return nullptr; }
int CStockView::AddMyStock(Stock_s *, int, int, int, int, int, int) { return 0; }
Stock_s *CStockView::AddMyStockWithSettings(const char16_t *, const StockMonitor_s *, int, int, int) { return nullptr; }
Stock_s *CStockView::SetMyStockByCode(const char16_t *, int, int, int, int, int, int) { return nullptr; }
int CStockView::LoadMyStocksFromText(const char *, int, int, int) { return 0; }
void CStockView::RebuildRealTimeCodeList(int, char16_t) {}
void CStockView::RefreshRealRegList(int) {}
bool CStockView::IsRealTimeListChanged(char16_t) { return false; }
void CStockView::AppendCodeToList(std::u16string *, const char16_t *, char16_t, int, int) {}
void CStockView::AppendCodeToFurtherList(int, const char16_t *, char16_t) {}
int CStockView::AppendMapCodesToText(const StockMap *, std::u16string *, char16_t, int) { return 0; }
int CStockView::AddPriceRequestCode(const char16_t *, int, int) { return 0; }
void CStockView::RequestMultiPrices() {}
int CStockView::GetMyStockSummary(std::u16string *) { return 0; }
int CStockView::SetInterestStock(const char16_t *, int, Stock_s *, int32_t) { return 0; }
int CStockView::FindInterestStock(const char16_t *) { return -1; }
StockTrade_s *CStockView::FindHoldingEntry(const char16_t *, int, uint32_t) { return nullptr; }
bool CStockView::IsHeldStock(const Stock_s *) { return false; }
StockTrade_s *CStockView::FindQueuedEntry(int, int, const char16_t *, uint32_t) { return nullptr; }
StockTrade_s *CStockView::FindQueuedEntry(const StockTradeQueue *, int, int, const char16_t *, uint32_t) {
  return nullptr;
}
trade_opt_s *CStockView::FindTradeOption(const char16_t *, int32_t, uint32_t, uint8_t) { return nullptr; }
StockTrade_s *CStockView::AddHoldingFromBalance(StockTrade_s **, const stock_balance_line_s &) { return nullptr; }
talvoro::TradeRulesContext &CStockView::TradeRules() { return m_tradeRules; }
