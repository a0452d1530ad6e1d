// CStockView: account passwords, the order preview and the adaptive stop-loss window.
#include "stock_view.h"
