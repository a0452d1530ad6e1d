// Selectors, search and refresh of the column-definition dialog.
#include "plugin_coldef_dlg.h"

void CPlugInColDefDlg::RefreshData() {}
void CPlugInColDefDlg::SetCurMenuIdx(int) {}
