#pragma once
// The recommendation summary of the expert group window ("추천종목 현황"),
// apart from any window: the rows as the list gives them, the text sent to
// the group or copied for a chat message. Only buy recommendations (buy/sell
// 1) whose stock is known are counted.
#include <string>
#include <vector>

namespace talvoro {

struct recommendation_summary_row_s {
  bool known = false;  // the view knows the stock
  std::u16string name, code;
  int buy_sell = 0;  // 1 buy, 2 sell, 3 both
  double price = 0, rec_price = 0;
  double profit_rate = 0, target_rate1 = 0, cut_rate = 0;  // percent
};

// The summary text of the rows, ending "\n\n" + footer; empty when no row
// counts.
std::u16string BuildRecommendationSummaryText(const std::vector<recommendation_summary_row_s>& rows,
                                              const std::u16string& footer);

}  // namespace talvoro
