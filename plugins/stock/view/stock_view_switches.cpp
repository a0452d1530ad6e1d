// The stock view (see stock_view.h).
#include "stock_view.h"

BOOL CStockView::OnSwitchCommand(WPARAM, LPARAM) { return FALSE; }
