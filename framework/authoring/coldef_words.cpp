// The words dictionary of the column-definition dialog.
#include "coldef_word_records.h"
#include "plugin_coldef_dlg.h"

void CPlugInColDefCore::SetUpWordGrids() {}
int CPlugInColDefCore::LoadLanguageCodeList(sqlite3*, int, int) { return 0; }
int CPlugInColDefCore::SaveLanguageCodeList(sqlite3*, int) { return 0; }
int CPlugInColDefCore::LoadWordCodeListFromText(TCHAR*, int, int) { return 0; }
int CPlugInColDefCore::LoadWordCodeListFromClipboard(int) { return 0; }
