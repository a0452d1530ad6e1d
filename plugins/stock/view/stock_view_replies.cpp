// The stock view's handling of the broker's TR replies.
#include "stock_view.h"

void CStockView::OnReceiveTrData(const std::u16string &, const std::u16string &,
                                 const std::u16string &, const std::u16string &,
                                 const std::u16string &, int,
                                 const std::u16string &, const std::u16string &,
                                 const std::u16string &) {}
