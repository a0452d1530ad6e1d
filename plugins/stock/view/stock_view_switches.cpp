// CStockView: the view switches, the market-list search, the toolbar controls
// and the settings of all holdings.
#include "stock_view.h"

BOOL CStockView::OnSwitchCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CStockView::OnCreateToolbarControl(XTP_CREATECONTROLSTRUCT*) { return FALSE; }
void CStockView::CreateToolbarControls() {}
CXTPControl* CStockView::FindToolbarControl(int) { return nullptr; }
BOOL CStockView::ToggleViewSwitch(UINT) { return FALSE; }
int CStockView::RunMarketSearch() { return 0; }
void CStockView::ResetMarketSearch() {}
void CStockView::RefreshMarketListValues() {}
void CStockView::DeleteMarketRowsCommand() {}
int CStockView::DeleteSelectedMarketRows() { return 0; }
void CStockView::TogglePriceSimulation() {}
void CStockView::ToggleClosingAnalysis(bool) {}
int CStockView::ToggleAllHoldingsSwitch(int) { return 0; }
void CStockView::ToggleLiquidation() {}
void CStockView::SetLiquidationTime(int) {}
void CStockView::TogglePerStockSellOptions() {}
void CStockView::ToggleNewStockStopLoss() {}
void CStockView::SetSplitOrderAmount(int) {}
BOOL CStockView::ApplySellSettingsCommand(UINT, int) { return FALSE; }
BOOL CStockView::OnToolbarComboChosen(UINT, CXTPControl*) { return FALSE; }
void CStockView::TogglePeriodicSync() {}
void CStockView::ToggleRecommendWindow() {}
void CStockView::OnListTabChanged() {}
void CStockView::OnMarketSelectionChanged() {}
