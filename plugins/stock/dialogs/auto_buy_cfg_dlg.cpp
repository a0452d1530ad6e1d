// The auto-buy settings window.
#include "auto_buy_cfg_dlg.h"

CAutoBuyCfgDlg::CAutoBuyCfgDlg() : CStockHiddenDlg(IDD_STOCK_AUTO_BUY_CFG_DLG, u"") {}

int CAutoBuyCfgDlg::SetConditionItems(const std::vector<std::u16string>& items) {
  m_arConditionItems = items;
  ++m_nItemRenewals;
  return static_cast<int>(m_arConditionItems.size());
}
