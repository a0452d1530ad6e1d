// CStockView: split orders, the sell queue and its worker.
#include "stock_view.h"
