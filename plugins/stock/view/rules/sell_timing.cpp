// The sell evaluation of one holdings entry (see sell_timing.h).
#include "sell_timing.h"

namespace talvoro {

int FindSlopeBand(double slope, double* ratio) {
  if (ratio) *ratio = 0;
  (void)slope;
  return -1;
}

double ComputeProfitRate(const Stock_s* stock, StockTrade_s* entry) {
  (void)stock;
  (void)entry;
  return 0;
}

sell_timing_result_s EvaluateSellTiming(StockTrade_s*, int, const sell_timing_context_s&, uint32_t, const SYSTEMTIME&) {
  return {};
}

std::u16string CommitBuyBack(StockTrade_s*, const sell_timing_result_s&, uint32_t) { return {}; }

std::u16string BuyBackShortText(const StockTrade_s*, double, double) { return {}; }

}  // namespace talvoro
