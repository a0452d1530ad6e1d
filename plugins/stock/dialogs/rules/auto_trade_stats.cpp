// The statistics of the automatic trades per condition formula.
#include "auto_trade_stats.h"

namespace talvoro {

std::u16string AutoOrderStartDate(time_t) { return {}; }
std::string AutoOrderListUrl(const std::string&, int, const std::u16string&, int, int, const std::string&,
                             const std::string&, int) {
  return {};
}
bool SplitAutoOrderReply(const std::u16string&, auto_order_lists_s*) { return false; }
void ClearAutoOrderResults(StockAnalyzeMap*, ResultConditionMap*, summary_data_map_t*) {}
int StoreAutoOrderLists(const auto_order_context_s&, summary_data_map_t*, const auto_order_lists_s&,
                        const std::function<void(int)>&) {
  return 0;
}
int CalcConditionStatistics(sqlite3*, std::mutex*, summary_data_map_t*, std::vector<eq_analyze_row_s>*) { return 0; }
void FillConditionStatistics(const summary_data_map_t&, std::vector<condition_bar_s>*, std::vector<eq_analyze_row_s>*,
                             condition_best_s*) {}

}  // namespace talvoro
