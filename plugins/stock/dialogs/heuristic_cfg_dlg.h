#pragma once
// The adaptive stop-loss window.
#include <string>
#include <vector>

#include "dialogs/stock_hidden_dlg.h"

// The heuristic stop-loss settings.
class HeuristicCfgDlg : public CStockHiddenDlg {
 public:
  HeuristicCfgDlg();
  BYTE m_bHeuristicOn = 0;
};
