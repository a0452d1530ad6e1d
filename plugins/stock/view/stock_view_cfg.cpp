// CStockView: the trading settings and auto-buy windows.
#include "stock_view.h"

void CStockView::RefreshWatchList(int queue) {
  if (m_pRealAddDlg) m_pRealAddDlg->SyncOptionControls();
  if (queue) PushCommand(6019, true);
}
