#include "stock_view.h"
