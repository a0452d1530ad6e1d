// The words dictionary of the column-definition dialog.
#include "coldef_word_records.h"
#include "plugin_coldef_dlg.h"

void CPlugInColDefCore::SetUpWordGrids() {}
