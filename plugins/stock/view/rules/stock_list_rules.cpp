// The window-free rules of the stock view's lists over Varnock's records.
#include "stock_list_rules.h"
