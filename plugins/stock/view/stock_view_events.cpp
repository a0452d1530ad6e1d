// The stock view's handling of the broker's events other than TR replies.
#include "stock_view.h"

void CStockView::OnReceiveRealData(const std::u16string &, const std::u16string &, const std::u16string &) {}
void CStockView::OnReceiveMsg(const std::u16string &, const std::u16string &, const std::u16string &,
                              const std::u16string &) {}
void CStockView::OnReceiveChejanData(const std::u16string &, int, const std::u16string &) {}
void CStockView::OnEventConnect(int) {}
void CStockView::OnReceiveRealCondition(const std::u16string &, const std::u16string &, const std::u16string &,
                                        const std::u16string &) {}
void CStockView::OnReceiveTrCondition(const std::u16string &, const std::u16string &, const std::u16string &, short,
                                      short) {}
void CStockView::OnReceiveConditionVer(int, const std::u16string &) {}
int CStockView::RecordOrderFill(Stock_s *, int, int, int, LPCTSTR, BYTE, BYTE, int, LPCTSTR, double, double, int, int,
                                int, std::u16string *, int32_t *, int *, int) {
  return 0;
}
