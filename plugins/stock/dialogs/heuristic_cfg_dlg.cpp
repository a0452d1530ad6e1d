// The adaptive stop-loss window.
#include "heuristic_cfg_dlg.h"

HeuristicCfgDlg::HeuristicCfgDlg() : CStockHiddenDlg(IDD_STOCK_HEURISTIC_DLG, u"") {}
