// The trading settings window's property grid.
#include "stock_cfg_dlg.h"
