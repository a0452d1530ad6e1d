// The registration dialog's document table of contents.
#include "plugin_add_dlg.h"

int CPlugInAddDlg::LoadDocTocFromFile(sqlite3*, LPCTSTR, int, int, char*) { return 0; }
int CPlugInAddDlg::SaveDocTocDataToFile(sqlite3*, int* failures) {
  if (failures) *failures = 0;
  return 0;
}
