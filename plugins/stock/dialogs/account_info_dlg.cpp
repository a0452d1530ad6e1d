// The account password window.
#include "account_info_dlg.h"

CMyAccountInfoDlg::CMyAccountInfoDlg() : CStockHiddenDlg(IDD_STOCK_ACCOUNT_INFO_DLG, u"") {}
