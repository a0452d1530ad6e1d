// CStockView: manual orders of the order panel.
#include "stock_view.h"
