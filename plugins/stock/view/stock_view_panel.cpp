// CStockView: the order panel window.
#include "stock_view.h"
