// CStockView: broker login, accounts and the daily record.
#include "stock_view.h"
