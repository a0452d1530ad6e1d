// The trading settings window's property grid.
#include "stock_cfg_dlg.h"

void CStockCfgDlg::ResetPropertyGrid(const ConditionNameMap*, BYTE) {}

void CStockCfgDlg::ShowStopLossItems(BYTE, BOOL) {}

void CStockCfgDlg::OnGridItemValueChanged(CXTPPropertyGridItem*) {}

void CStockCfgDlg::StoreGridWorkingValues() {}
