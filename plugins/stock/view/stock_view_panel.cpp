// CStockView: the order panel window.
#include "stock_view.h"

void CStockView::OnRemoteControlPage() { OnPageCommand(1506); }
