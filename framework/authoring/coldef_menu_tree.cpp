// The menu tree of the column-definition dialog.
#include "coldef_menu_records.h"
#include "plugin_coldef_dlg.h"

void CPlugInColDefCore::SetUpMenuGrid() {}
