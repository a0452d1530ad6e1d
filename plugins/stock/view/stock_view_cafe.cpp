// The view services the expert group window and its composer call.
#include "stock_view.h"
