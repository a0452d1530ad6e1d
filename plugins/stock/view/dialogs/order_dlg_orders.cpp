// COrderDlg: the manual orders of the order panel.
#include "order_dlg.h"
