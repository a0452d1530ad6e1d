// CStockView: the sell evaluation of the holdings entries, buy-backs and the
// entries of the sell queue.
#include <varnock/stock_records.h>

#include "sell_timing.h"
#include "stock_view.h"

void CStockView::EvaluateSellTiming(StockTrade_s* entry, int act) {
  (void)entry;
  (void)act;
}

int CStockView::QueueSellByCode(const char16_t* code) {
  (void)code;
  return 0;
}

int CStockView::FindSlopeBand(double slope, double* ratio) { return talvoro::FindSlopeBand(slope, ratio); }

double CStockView::ComputeProfitRate(Stock_s* stock, StockTrade_s* entry) {
  return talvoro::ComputeProfitRate(stock, entry);
}

StockTrade_s* CStockView::AddOrderEntry(Stock_s*, int, int, uint32_t, int, int, int, double, double, double, double,
                                        double, double, int, int, bool* added) {
  if (added) *added = false;
  return nullptr;
}

int CStockView::MarkLiquidationTargets() {
  CSingleLockGuard lock(this);
  int count = 0;
  for (StockTrade_s* trade : m_stocks.Holdings()) {
    if (!trade) continue;
    trade->liquidate_target = trade->auto_sell == 1 && trade->liquidate == 1 ? 1 : 0;
    count += trade->liquidate_target;
  }
  return count;
}

bool CStockView::IsSellPending(StockTrade_s*) { return false; }

bool CStockView::QueueSellEntry(StockTrade_s*) { return false; }

void CStockView::LogSellEvent(int, StockTrade_s*, const std::u16string&, const std::u16string&) {}

void CStockView::ReleaseOrderLines() {}
