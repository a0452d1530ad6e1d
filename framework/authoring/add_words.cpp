// The registration dialog's word table.
#include "plugin_add_dlg.h"

void CPlugInAddDlg::SetupWordReport() {}
int CPlugInAddDlg::LoadLanguageCodeList(int, int) { return 0; }
int CPlugInAddDlg::SaveLanguageCodeList(int, TCHAR* message) {
  if (message) message[0] = 0;
  return 0;
}
