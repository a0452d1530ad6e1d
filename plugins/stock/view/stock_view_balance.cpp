// CStockView: the holdings records and the balance cycle.
#include "stock_view.h"
