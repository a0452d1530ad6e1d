// The recommendation texts: title, message and notice of each kind.
#include "stock_rec_dlg.h"

int CStockRecDlg::ComposeRecommendation(int, int) { return 0; }
std::u16string CStockRecDlg::StockSiteHost() const { return u"stock.tarvel.com"; }
