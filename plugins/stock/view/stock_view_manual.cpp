// CStockView: manual orders of the order panel.
#include "stock_view.h"

void CStockView::AttachOrderPanel(COrderDlg* panel) {
  if (!panel) return;
  panel->m_pView = this;
  panel->m_pControl = m_requests.m_pControl;
}
