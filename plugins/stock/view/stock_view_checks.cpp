// CStockView: grid check boxes and cell buttons.
#include "stock_view.h"

BOOL CStockView::OnGridCheckChanged(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CStockView::OnGridItemButton(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CStockView::OnGridDefaultNotify(UINT, NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  return TRUE;
}
void CStockView::OnMarketGridCheck(CMyReportCtrl*, CXTPReportRow*, CStockRecord*, int, int, LRESULT*) {}
void CStockView::OnHoldingsGridCheck(CMyReportCtrl*, CXTPReportRow*, CStockTradeResultRecord*, int, int) {}
void CStockView::OnInvestorHoldingsCheck(CStockTradeResultRecord*, int, int) {}
void CStockView::OnSplitGridCheck(CMyReportCtrl*, CXTPReportRow*, CStockTradeResultRecord*, int, int) {}
int CStockView::SwitchHoldingAutoTrade(CMyReportCtrl*, CXTPReportRow*, CStockTradeResultRecord*, int, bool) {
  return 0;
}
int CStockView::MoveToSplitAccount(StockTrade_s*, CStockTradeResultRecord*) { return 0; }
int CStockView::MoveToMainAccount(StockTrade_s*, CStockTradeResultRecord*) { return 0; }
CStockTradeResultRecord* CStockView::GridSummaryRow(UINT) { return nullptr; }
StockTrade_s* CStockView::FindTradeRecord(LPCTSTR, int, uint32_t) { return nullptr; }
StockTrade_s* CStockView::TradeRecordOfRow(CStockTradeResultRecord*) { return nullptr; }
int CStockView::RegisterAutoStock(Stock_s*, int, int, int, double, char, int) { return 0; }
int CStockView::UnregisterAutoStock(LPCTSTR, int) { return 0; }
const talvoro::auto_stock_s* CStockView::FindAutoStock(LPCTSTR, int) { return nullptr; }
int CStockView::SetRebuyForAll() { return 0; }
int CStockView::FillOrderPanelFromMarketRow(CStockRecord*, int) { return 0; }
int CStockView::ShowCellEditPopup(CMyReportCtrl*, UINT, CXTPReportRow*, CXTPReportColumn*, int) { return 0; }
