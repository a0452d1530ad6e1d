// The menu tree of the column-definition dialog.
#include "coldef_menu_records.h"
#include "plugin_coldef_dlg.h"

void CPlugInColDefCore::SetUpMenuGrid() {}
int CPlugInColDefCore::LoadSettingsFromFile(int, char*) { return 0; }
int CPlugInColDefCore::LoadSettingsFromFile(sqlite3*, LPCTSTR, char*) { return 0; }
int CPlugInColDefCore::SaveMenuDataToFile(int*) { return 0; }
int CPlugInColDefCore::SaveMenuDataToFile(sqlite3*, int*) { return 0; }
void CPlugInColDefCore::LoadMenuGroupsFromDb(sqlite3*) {}
void CPlugInColDefCore::LoadMenuGroupsFromDb() {}
