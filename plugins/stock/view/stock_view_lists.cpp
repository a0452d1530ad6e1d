// The stock view's lists: the market list (fill, quotes, filter, footer and
// blank row), the order list, the investor-trade list, the information page
// addresses and the small members other parts call.
#include "stock_view.h"

#include "stock_list_records.h"

void CStockView::SetUpLists() {}
void CStockView::SetUpTabImages() {}
void CStockView::ApplyListColumnSettings() {}
void CStockView::PopulateMarketGrid(BOOL) {}
void CStockView::RefreshMarketGridQuotes() {}
void CStockView::AddBlankMarketRow(CXTPReportRow *, CXTPReportRecord *) {}
void CStockView::FilterMarketGridRows() {}
CStockTradeResultRecord *CStockView::AddOrderResultRecord(Stock_s *, int,
                                                          double, int, int, int,
                                                          double) {
  return nullptr;
}
CStockTradeResultRecord *CStockView::AddOrderListRow(StockTrade_s *, int,
                                                     BOOL) {
  return nullptr;
}
Stock_s *CStockView::AddForeignerTradeRow(int *, LPCTSTR, LPCTSTR, LPCTSTR, int,
                                          int, int, int) {
  return nullptr;
}
int CStockView::BuildStockInfoPageUrls(Stock_s *, std::string *, std::string *,
                                       std::string *) {
  return 0;
}
bool CStockView::IsStockInfoPage(const char *, size_t) { return false; }
int CStockView::IsCommandQueued(int32_t) { return 0; }
Stock_s *CStockView::NextRealTimeListStock(TCHAR) { return nullptr; }
CKHOpenAPI *CStockView::GetBrokerControl() { return m_pKHOpenAPI; }
int CStockView::GetMarketPriceType() { return 3; }
void CStockView::GetMarketPriceTypeText(TCHAR *) {}
void CStockView::RefreshStockRows(Stock_s *, StockTrade_s *, BOOL) {}
