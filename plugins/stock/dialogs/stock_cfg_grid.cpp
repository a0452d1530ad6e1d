// The trading settings window's property grid.
#include "stock_cfg_dlg.h"

// Joins the window to the talvoro grid functions: each method passes on the members it needs, and
// m_grid carries the state from building through editing to the working values stored at save.
void CStockCfgDlg::ResetPropertyGrid(const ConditionNameMap* map, BYTE mode) {
  talvoro::BuildStockCfgGrid(&m_wndPropGrid, &m_grid, m_pOptions, m_gridSources, map, mode);
}

void CStockCfgDlg::ShowStopLossItems(BYTE mode, BOOL refresh) {
  talvoro::ShowStockCfgStopLossItems(&m_wndPropGrid, &m_grid, mode, refresh);
}

void CStockCfgDlg::OnGridItemValueChanged(CXTPPropertyGridItem* item) {
  talvoro::StockCfgGridValueChanged(&m_grid, m_pOptions, m_gridSources, item);
}

void CStockCfgDlg::StoreGridWorkingValues() { talvoro::StoreStockCfgWorkingValues(m_grid, m_pOptions); }
