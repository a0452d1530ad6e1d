// CStockView: the trading settings and auto-buy windows.
#include "stock_view.h"
