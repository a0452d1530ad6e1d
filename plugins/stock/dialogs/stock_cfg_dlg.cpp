// The trading settings window.
#include "stock_cfg_dlg.h"

CStockCfgDlg::CStockCfgDlg() : CStockHiddenDlg(IDD_STOCK_CFG_DLG, u"") {}

void CStockCfgDlg::SetOptions(stock_option_s* options, sqlite3* db) {
  m_pOptions = options;
  m_pDb = db;
  m_bChanged = FALSE;
}
