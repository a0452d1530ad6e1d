// CStockView: the trading settings grid.
#include "stock_view.h"

void CStockView::HandStockCfgGridSources() {
  if (!m_pStockCfgDlg) return;
  talvoro::stock_cfg_grid_sources_s& src = m_pStockCfgDlg->m_gridSources;
  src.login = m_pLoginInfo;
  src.run_settings = m_pAppSetting;
  src.view_settings = &m_settings;
  src.nick_name = &m_strNickName;
  src.service_level = &m_nServerLevel;
}
