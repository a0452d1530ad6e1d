// The condition-search panel: the real-time search log.
#include "real_add_dlg.h"
