// The stock view (see stock_view.h).
#include "stock_view.h"

BOOL CStockView::OnPageCommand(UINT) { return FALSE; }
