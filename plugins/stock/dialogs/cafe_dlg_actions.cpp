// The recommendation lists' actions: cell buttons, menus, the summary text and the interest check.
#include "cafe_dlg.h"

BOOL CCafeDlg::OnListNotify(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CCafeDlg::OnListCommand(UINT) { return FALSE; }
int CCafeDlg::BuildRecommendationSummary(CMyReportCtrl*, CXTPReportRows*, CURL*, int, int) { return 0; }
void CCafeDlg::OnCellButton(UINT, CMyReportRecordBase*, int, int) {}
int CCafeDlg::BuyAtMarket(Stock_s*) { return -998; }
void CCafeDlg::OnInterestChecked(CCafeStockRecord*) {}
