// The condition-search panel: the automatic buyer and its worker.
#include "real_add_dlg.h"
