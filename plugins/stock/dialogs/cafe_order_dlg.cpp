// The order preview window.
#include "cafe_order_dlg.h"
