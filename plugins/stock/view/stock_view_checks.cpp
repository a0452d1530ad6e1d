// CStockView: grid check boxes and cell buttons.
#include "stock_view.h"

BOOL CStockView::OnGridCheckChanged(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CStockView::OnGridItemButton(UINT, NMHDR*, LRESULT*) { return FALSE; }
