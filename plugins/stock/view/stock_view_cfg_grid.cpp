// CStockView: the trading settings grid.
#include "stock_view.h"

void CStockView::HandStockCfgGridSources() {}
