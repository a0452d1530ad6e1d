#pragma once
// The trading settings window.
#include <string>
#include <vector>

#include "dialogs/stock_hidden_dlg.h"
struct sqlite3;
struct stock_option_s;

// The stock settings: the view's stock options and settings database.
class CStockCfgDlg : public CStockHiddenDlg {
 public:
  CStockCfgDlg();
  virtual void SetOptions(stock_option_s* options, sqlite3* db);
  stock_option_s* m_pOptions = nullptr;
  sqlite3* m_pDb = nullptr;
  BOOL m_bChanged = FALSE;  // set when it closed with changes
  // Automatic trading is available (told by the view's toolbar refresh).
  BOOL m_bAutoTradeAvailable = FALSE;
  // ---- the window (stock_cfg_dlg.cpp) ----
  // ---- end of the window ----

  // ---- the grid (stock_cfg_grid.cpp) ----
  // ---- end of the grid ----
};
