// Editing commands of the column-definition dialog's grids and lists.
#include "plugin_coldef_dlg.h"
