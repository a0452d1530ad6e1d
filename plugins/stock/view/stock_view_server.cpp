// CStockView: the identity check, the notices, the daily login record and
// the holdings settings sync with the maker's web API.
#include "stock_view.h"

int CStockView::CheckUserIdentity(int, int, int) { return 0; }
void CStockView::ApplyIdentityReply(const talvoro::identity_reply_s&) {}
int CStockView::FetchNotices(void*, int) { return 0; }
void CStockView::ReadDailyLoginRecord(const char*, const SYSTEMTIME&, int*) {}
int CStockView::TestDailyLoginRecord(const char*, const SYSTEMTIME&, LPCTSTR, LPCTSTR, LPCTSTR) { return 0; }
int CStockView::ReadLoginFile() { return 0; }
int CStockView::SyncHoldingsSettings(int, int) { return -1; }
void CStockView::SetOrderPanelStatus(const std::u16string& text) { m_strOrderPanelStatus = text; }
