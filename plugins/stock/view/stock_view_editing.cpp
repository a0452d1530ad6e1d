// CStockView: holdings stop-loss editing and the grid menus.
#include "stock_view.h"

BOOL CStockView::OnGridRightClick(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CStockView::OnGridRequestEdit(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CStockView::OnGridValueChanged(UINT, NMHDR*, LRESULT*) { return FALSE; }
