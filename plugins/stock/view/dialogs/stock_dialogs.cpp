// The view's hidden dialogs.
#include "stock_dialogs.h"

CStockHiddenDlg::CStockHiddenDlg(UINT templateId, LPCTSTR caption)
    : m_nTemplateId(templateId), m_strCaption(caption) {}
CStockHiddenDlg::~CStockHiddenDlg() {}
BOOL CStockHiddenDlg::CreateHidden(CWnd *) { return FALSE; }
void CStockHiddenDlg::Show(BOOL) {}
BOOL CStockHiddenDlg::IsShown() const { return FALSE; }
CCafeDlg::CCafeDlg() : CStockHiddenDlg(IDD_STOCK_CAFE_DLG, u"") {}
HeuristicCfgDlg::HeuristicCfgDlg()
    : CStockHiddenDlg(IDD_STOCK_HEURISTIC_DLG, u"") {}
CStockCfgDlg::CStockCfgDlg() : CStockHiddenDlg(IDD_STOCK_CFG_DLG, u"") {}
void CStockCfgDlg::SetOptions(stock_option_s *, sqlite3 *) {}
CBuyStockDlg::CBuyStockDlg() : CStockHiddenDlg(IDD_STOCK_BUY_DLG, u"") {}
StockChartDlg::StockChartDlg() : CStockHiddenDlg(IDD_STOCK_CHART_DLG, u"") {}
CRealEqAnalyzeDlg::CRealEqAnalyzeDlg()
    : CStockHiddenDlg(IDD_STOCK_EQ_ANALYZE_DLG, u"") {}
void CRealEqAnalyzeDlg::SetConditionMaps(const void *, const void *) {}
CMyAccountInfoDlg::CMyAccountInfoDlg()
    : CStockHiddenDlg(IDD_STOCK_ACCOUNT_INFO_DLG, u"") {}
CAutoBuyCfgDlg::CAutoBuyCfgDlg()
    : CStockHiddenDlg(IDD_STOCK_AUTO_BUY_CFG_DLG, u"") {}
int CAutoBuyCfgDlg::SetConditionItems(const std::vector<std::u16string> &) {
  return 0;
}
