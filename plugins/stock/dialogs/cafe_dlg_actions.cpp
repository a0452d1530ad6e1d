// The recommendation lists' actions: cell buttons, menus, the summary text and the interest check.
#include "cafe_dlg.h"

BOOL CCafeDlg::OnListNotify(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CCafeDlg::OnListCommand(UINT) { return FALSE; }
