// The order panel's manual orders apart from any window.
#include "manual_order_rules.h"
