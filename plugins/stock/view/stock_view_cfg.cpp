// CStockView: the trading settings and auto-buy windows.
#include "stock_view.h"

void CStockView::RefreshWatchList(int queue) {
  if (m_pRealAddDlg) m_pRealAddDlg->SyncOptionControls();
  if (queue) PushCommand(6019, true);
}

void CStockView::EnableEndOfDayCombo(BOOL enable) {
  if (!m_wndToolBar.m_hWnd) return;
  // The liquidation time list, seventh of the toolbar's option lists.
  constexpr int kLiquidationList = 6;
  auto* combo = static_cast<CXTPControlComboBox*>(
      m_wndToolBar.GetControls()->FindControl(xtpControlComboBox, talvoro::kToolbarOptionLists[kLiquidationList].id));
  if (combo) combo->SetEnabled(enable ? TRUE : FALSE);
}
