// The error-code and terminology list of the column-definition dialog.
#include "coldef_word_records.h"
#include "plugin_coldef_dlg.h"

int CPlugInColDefCore::LoadProjectCodeList(sqlite3*, int, int, int) { return 0; }
int CPlugInColDefCore::LoadDefineCodeListFromClipboard(int) { return 0; }
