// Holdings entries and the holdings lists (1213 and the split-account list
// 1232) of the stock view.
#include "stock_view.h"

void CStockView::CreateHoldingsFooterRows() {}
void CStockView::UpdateReferenceFooterRows() {}
StockTrade_s *CStockView::AddHoldingEntry(Stock_s *, int, int, int, LPCTSTR,
                                          int, double, int, int, int, int, int,
                                          double, double, double, double,
                                          double, double, double, double,
                                          double, int, int) {
  return nullptr;
}
CStockTradeResultRecord *CStockView::BuildHoldingRow(StockTrade_s *, int, int,
                                                     bool) {
  return nullptr;
}
void CStockView::RefreshHoldingRows(CMyReportCtrl *, int,
                                    std::vector<StockTrade_s *> *,
                                    CStockTradeResultRecord **, double *,
                                    double *, int, int *, int) {}
int CStockView::RefreshHoldingRowsIfIdle(int) { return 0; }
int CStockView::UpdateHoldingRowVisibility(std::vector<StockTrade_s *> *,
                                           CMyReportCtrl *, int, int) {
  return 0;
}
void CStockView::UpdatePairedPriceCells(CStockTradeResultRecord *, Stock_s *) {}
void CStockView::RefreshSplitSellCells(CMyReportCtrl *, int) {}
int CStockView::SetSellWeightForAll(int, int) { return 0; }
int CStockView::SetRatesForHoldings(double, double, int, int, int, int, int,
                                    int) {
  return 0;
}
std::vector<StockTrade_s *> CStockView::HoldingGridEntries(bool) { return {}; }
