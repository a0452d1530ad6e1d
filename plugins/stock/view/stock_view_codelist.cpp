// The code-list worker and its upload, the chart-image worker and the
// switches of the view's workers, and timer 13.
#include "stock_view.h"

void CStockView::ToggleCodeListWorker(BOOL ask) { RefreshCodeList(ask); }
void CStockView::ToggleChartImageWorker(int) {}
void CStockView::FetchChartImages(int) {}
void CStockView::ArmTimer13() {}
int CStockView::UploadCodeList() { return 0; }
