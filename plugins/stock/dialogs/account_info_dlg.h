#pragma once
// The account password window.
#include <string>
#include <vector>

#include "dialogs/stock_hidden_dlg.h"

// The account information.
class CMyAccountInfoDlg : public CStockHiddenDlg {
 public:
  CMyAccountInfoDlg();
};
