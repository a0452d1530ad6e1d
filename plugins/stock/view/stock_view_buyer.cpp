// CStockView: what the automatic buyer of the condition-search panel asks of the view.
#include "stock_view.h"
