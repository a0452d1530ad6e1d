// CStockView: order reports, the status upload, the logout notice and text messages.
#include "stock_view.h"
