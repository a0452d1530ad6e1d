// The recommendation summary text (recommendation_summary.h).
#include "recommendation_summary.h"

#include "platform/base/format.h"
#include "str_number.h"

namespace talvoro {

namespace {

std::u16string Won(double value) {
  TCHAR text[64] = {};
  StrFormatNumber2(value, 0, text, nullptr);
  return text;
}

}  // namespace

std::u16string BuildRecommendationSummaryText(const std::vector<recommendation_summary_row_s>& rows,
                                              const std::u16string& footer) {
  std::u16string text = u"추천종목 현황\n";
  int n = 0;
  for (const recommendation_summary_row_s& row : rows) {
    if (!row.known || row.buy_sell != 1) continue;
    ++n;
    text += platform::StrFormatT(
        u"▶종목 %d : %s(%s)\n◈현재가 : %s원 (%s : %.1f%%)\n♥추천가 : %s원(최저익절:%.1f%% / 손절: %.1f%%)\n\n", n,
        row.name, row.code, Won(row.price), std::u16string(), row.profit_rate, Won(row.rec_price), row.target_rate1,
        row.cut_rate);
  }
  if (n < 1) return std::u16string();
  text += platform::StrFormatT(u"\n\n%s", footer);
  return text;
}

}  // namespace talvoro
