#pragma once
// The auto-buy settings window.
#include <string>
#include <vector>

#include "dialogs/stock_hidden_dlg.h"

// The automatic-buying settings: its condition items follow the broker's
// condition formulas ("index^name").
class CAutoBuyCfgDlg : public CStockHiddenDlg {
 public:
  CAutoBuyCfgDlg();
  // Renews the condition items; returns their count.
  virtual int SetConditionItems(const std::vector<std::u16string>& items);
  std::vector<std::u16string> m_arConditionItems;
  int m_nItemRenewals = 0;
};
