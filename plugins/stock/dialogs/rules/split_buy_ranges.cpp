// The split-buy watch list's rules (split_buy_ranges.h).
#include "split_buy_ranges.h"
