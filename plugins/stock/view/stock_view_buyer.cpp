// CStockView: what the automatic buyer of the condition-search panel asks of the view.
#include "stock_view.h"

int CStockView::CheckConditionBuyLimit(int, int, int* slot, double* amount, std::u16string*) {
  if (slot) *slot = -1;
  if (amount) *amount = 0;
  return 0;
}
void CStockView::UpdateConditionTimeFlags(int) {}
void CStockView::AddAutoBuyAmount(int, int64_t) {}
void CStockView::OpenRealtimeSearchLog() {}
