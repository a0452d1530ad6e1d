// CStockView: condition searches, server pages and the services its parts call.
#include "stock_view.h"
