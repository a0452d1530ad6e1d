// Layout of the column-definition dialog, its left panel and splitter, and
// the column display of its grids.
#include "plugin_coldef_dlg.h"

void CPlugInColDefDlg::ResizeCtrls(int, int) {}
void CPlugInColDefDlg::ResizeCtrlsWithLeftPanel(int) {}
void CPlugInColDefDlg::RefreshMenuGridColumns() {}
int CPlugInColDefDlg::HitTest(CPoint) { return 0; }
