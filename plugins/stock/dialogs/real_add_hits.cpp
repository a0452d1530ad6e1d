// The condition-search panel: stocks that enter and leave the condition
// formulas, the hit map and the watch list.
#include "real_add_dlg.h"
