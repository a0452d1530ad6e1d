// Editing events of the column-definition dialog's grids.
#include "plugin_coldef_dlg.h"

void CPlugInColDefDlg::ApplyReportRecordChanged(CXTPReportRecord*, CXTPReportRecordItem*, CXTPReportColumn*) {}
BOOL CPlugInColDefDlg::OnGridNotify(UINT, NMHDR*, LRESULT*) { return FALSE; }
