// The order fills' window-free rules: the fill text, the minimum take-profit
// rate a fill hands on, the profit amount and the stop-loss rate by side.
#include "order_fills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "holding_rows.h"
#include "platform/base/codepage.h"

namespace {

using namespace talvoro;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(OrderFills, FillTextFormat) {
  EXPECT_EQ(U(OrderFillText(1234, 3, u"+매수", u"005930", 1, 10, 3.46, 71500, 4, 6)),
            "1234(신용:3/+매수)/005930/BoS:1/10주/수익:3.5/71500원 / 체결량:4/ 미체결:6");
  // No order kind text (the host's relayed fill); a negative rate keeps its sign.
  EXPECT_EQ(U(OrderFillText(0, 0, nullptr, u"000660", 2, 7, -1.26, 70000.4, 7, 0)),
            "0(신용:0/)/000660/BoS:2/7주/수익:-1.3/70000원 / 체결량:7/ 미체결:0");
}

TEST(OrderFills, FillTextIsCutAtItsBuffer) {
  const std::u16string longKind(400, u'가');
  const std::u16string text = OrderFillText(1, 2, longKind.c_str(), u"005930", 1, 1, 0, 1, 1, 0);
  ASSERT_EQ(text.size(), kOrderFillTextChars - 1);
  EXPECT_EQ(text.substr(0, 7), u"1(신용:2/");
  EXPECT_EQ(text.back(), u'가');
}

TEST(OrderFills, MinimumTakeProfitRateOfTheFirstListing) {
  struct Case {
    double rate;        // the entry's minimum take-profit rate
    double profitRate;  // as the broker reports it
    bool adjust;        // adjust_min_pluscut
    int balanceRequests;
    double expected;
  } cases[] = {
      {10, 40, true, 1, 35},                          // 40 - 5
      {10, 34, true, 1, 29},  {10, 20, true, 1, 10},  // below 30
      {28, 32, true, 1, 28},                          // the excess 4 is not above 5
      {10, 30, true, 1, 25},                          // 30 counts
      {25, 30, true, 1, 25},                          // the excess 5 is not above 5
      {10, 40, false, 1, 10},                         // the adjustment is off
      {10, 40, true, 0, 10},                          // not the first listing
      {10, 40, true, 2, 10},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NewEntryMinTakeProfit(c.rate, c.profitRate, c.adjust, c.balanceRequests, nullptr), c.expected)
        << c.rate << " " << c.profitRate << " " << c.adjust << " " << c.balanceRequests;
  }
}

TEST(OrderFills, ProfitAmountBySide) {
  struct Case {
    int side;
    double amount;
    double rate;
    int64_t expected;
  } cases[] = {
      {2, 10 * 12000.0, 3.5, 4200},   // 10 x 12,000 x 3.5 / 100
      {2, 7 * 70001.0, 3.33, 16317},  // 16,317.23 truncated
      {2, 100000, -2.5, -2500},
      {2, 333, -0.5, -1},   // -1.665 truncated toward zero
      {1, 120000, 3.5, 0},  // a buy has no profit
      {0, 120000, 3.5, 0},
      {3, 120000, 3.5, 0},
      // Beyond 32 bits.
      {2, 4e12, 50, 2000000000000LL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillProfitAmount(c.side, c.amount, c.rate), c.expected) << c.side << " " << c.amount << " " << c.rate;
}

TEST(OrderFills, ProfitAmountOutOfRangeIsHeld) {
  EXPECT_EQ(FillProfitAmount(2, 1e300, 100), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(FillProfitAmount(2, 1e300, -100), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(FillProfitAmount(2, std::nan(""), 1), 0);
  EXPECT_EQ(FillProfitAmount(2, 1e308, 1e308), 0);  // an infinite amount
}

TEST(OrderFills, StopLossRateBySide) {
  EXPECT_DOUBLE_EQ(FillStopLossRate(1, -3.5), -3.5);
  EXPECT_DOUBLE_EQ(FillStopLossRate(2, -3.5), -100);
  EXPECT_DOUBLE_EQ(FillStopLossRate(0, -3.5), -100);
}

}  // namespace
