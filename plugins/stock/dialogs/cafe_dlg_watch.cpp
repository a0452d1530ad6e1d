// The split-buy watch list: ranges, row editing, registration and the hand-over to the view.
#include "cafe_dlg.h"
#include "filtered_stock_record.h"

void CCafeDlg::ComputeSplitBuyRanges(Stock_s*, CFilteredStockRecord*, double, double, double, BOOL) {}
void CCafeDlg::ApplyViewStocks(const StockMap*) {}
int CCafeDlg::RegisterSelectedForAutoBuy(double, double, double) { return 0; }
CFilteredStockRecord* CCafeDlg::FindOrAddWatchRow(LPCTSTR) { return nullptr; }
int CCafeDlg::CountWatchRows(int* withCode, int* checked) {
  if (withCode) *withCode = 0;
  if (checked) *checked = 0;
  return 0;
}
int CCafeDlg::ApplyWatchList(int, int) { return 0; }
void CCafeDlg::SetKindConstraints() {}
void CCafeDlg::OnAutoBuyWatchCommand() {}
void CCafeDlg::SetSplitBuyRanges(Stock_s*, CXTPReportSelectedRows*, CFilteredStockRecord*, double, double, double,
                                 BOOL) {}
BOOL CCafeDlg::CanEditWatchCell(int) { return FALSE; }
void CCafeDlg::OnWatchValueChanged(CFilteredStockRecord*, int) {}
void CCafeDlg::OnWatchChecked(CFilteredStockRecord*, int) {}
UINT CCafeDlg::ShowRangeMenu(POINT) { return 0; }
