// CStockView: the trading settings grid.
#include "stock_view.h"
