#pragma once
// The trading settings window.
#include <string>
#include <vector>

#include "dialogs/stock_hidden_dlg.h"
#include "platform/kits/propgrid/propgrid.h"
#include "stock_cfg_grid_rules.h"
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
  // Builds the whole grid from m_pOptions (the catalogue of
  // stock_cfg_grid_rules.h): `map` (when given) replaces the remembered
  // condition-name map; `mode` is the view's stop-loss mode of this build.
  virtual void ResetPropertyGrid(const ConditionNameMap* map, BYTE mode);
  // All automatic-trading options (mode on) or only the basic ones.
  virtual void ShowStopLossItems(BYTE mode, BOOL refresh);
  // The grid's step of a value-changed notification (the window's
  // OnGridNotify calls it for every item but the no-sleep one).
  virtual void OnGridItemValueChanged(CXTPPropertyGridItem* item);
  // The grid's working values back into m_pOptions (the save calls it
  // before the row is stored).
  virtual void StoreGridWorkingValues();
  // The property grid 365 (the window creates its window; the grid's items
  // live without one).
  CXTPPropertyGrid m_wndPropGrid;
  // The view's values the items edit beside the options record.
  talvoro::stock_cfg_grid_sources_s m_gridSources;
  // Working values, kept items, categories, slots, the last build's mode and
  // the remembered condition-name map.
  talvoro::stock_cfg_grid_s m_grid;
  // ---- end of the grid ----
};
