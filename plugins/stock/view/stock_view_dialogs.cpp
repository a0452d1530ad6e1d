// The stock view's dialogs and windows: made hidden at creation, destroyed
// in the shutdown order; the commands of the view's own windows.
#include "stock_view.h"

void CStockView::CreateOwnedWindows() {}
void CStockView::DestroyOwnedWindows() {}
void CStockView::OnConditionListChanged() {}
void CStockView::RefreshOrderAccounts() {}
void CStockView::ShowOrderPanel(BOOL) {}
void CStockView::ShowChartDialog(const std::u16string &) {}
void CStockView::ShowHeuristicDialog(BOOL) {}
void CStockView::ShowStockCfgDialog(BOOL) {}
void CStockView::SetBusyAnimation(BOOL) {}
BOOL CStockView::OnPrintCommand(UINT) { return FALSE; }
BOOL CStockView::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CDbBaseNormalView::OnCommand(wParam, lParam);
}
