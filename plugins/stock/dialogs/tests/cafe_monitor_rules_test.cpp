// The group monitor's signal decision, its text, the profit and the summary sums.
#include "cafe_monitor_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using talvoro::cafe_signal_input_s;
using talvoro::kCafeSignalLossCut;
using talvoro::kCafeSignalNone;
using talvoro::kCafeSignalTakeProfit;

// A manager (user 7 of manager 7) with the composer, its switch on, a
// copy of group 5 not yet signalled, loss cut at -5 %, target at +8 %.
cafe_signal_input_s Input(int bits, double profit) {
  cafe_signal_input_s in;
  in.composer = true;
  in.auto_bits = bits;
  in.switch_on = true;
  in.group = 5;
  in.user = 7;
  in.manager = 7;
  in.sub_manager = 9;
  in.profit = profit;
  in.cut_rate = -5;
  in.target_rate = 8;
  return in;
}

TEST(CafeMonitorRules, SignalByBitsAndLevels) {
  struct Case {
    int bits;
    double profit;
    int expected;
  } cases[] = {
      {1, 8.0, kCafeSignalTakeProfit},                              // at the target
      {1, 7.99, kCafeSignalNone},      {1, -6.0, kCafeSignalNone},  // loss cut not asked for
      {2, -5.01, kCafeSignalLossCut},  {2, -5.0, kCafeSignalNone},  // not below the cut rate
      {2, 9.0, kCafeSignalNone},                                    // take-profit not asked for
      {3, 9.0, kCafeSignalTakeProfit}, {3, -7.0, kCafeSignalLossCut},
      {3, 0.0, kCafeSignalNone},       {0, 50.0, kCafeSignalNone},  // automatic signals off
      {4, 50.0, kCafeSignalNone},                                   // no known bit
  };
  for (const Case& c : cases)
    EXPECT_EQ(talvoro::CafeSignalDecision(Input(c.bits, c.profit)), c.expected) << c.bits << " " << c.profit;
}

TEST(CafeMonitorRules, LossCutTextWheneverProfitIsBelowTheCutWhicheverBitFired) {
  // A target below the cut rate: the take-profit bit fires at a profit that
  // is also below the cut, and the text is still the loss cut's.
  cafe_signal_input_s in = Input(1, -20);
  in.target_rate = -30;
  const int signal = talvoro::CafeSignalDecision(in);
  EXPECT_EQ(signal, kCafeSignalLossCut);
  EXPECT_EQ(std::u16string(talvoro::CafeSignalText(signal)), u"자동 손절");
  EXPECT_EQ(std::u16string(talvoro::CafeSignalText(kCafeSignalTakeProfit)), u"자동 익절");
  EXPECT_EQ(std::u16string(talvoro::CafeSignalText(kCafeSignalNone)), u"");
}

TEST(CafeMonitorRules, NoSignalWithoutEveryCondition) {
  struct Case {
    const char* what;
    void (*change)(cafe_signal_input_s&);
  } cases[] = {
      {"no composer", [](cafe_signal_input_s& in) { in.composer = false; }},
      {"switch off", [](cafe_signal_input_s& in) { in.switch_on = false; }},
      {"no group", [](cafe_signal_input_s& in) { in.group = 0; }},
      {"already sent", [](cafe_signal_input_s& in) { in.sent = true; }},
      {"a member", [](cafe_signal_input_s& in) { in.user = 8; }},
      {"nobody logged in", [](cafe_signal_input_s& in) { in.user = in.manager = 0; }},
  };
  for (const Case& c : cases) {
    cafe_signal_input_s in = Input(3, 20);
    c.change(in);
    EXPECT_EQ(talvoro::CafeSignalDecision(in), kCafeSignalNone) << c.what;
  }
  cafe_signal_input_s sub = Input(3, 20);
  sub.user = 9;  // the sub-manager may
  EXPECT_EQ(talvoro::CafeSignalDecision(sub), kCafeSignalTakeProfit);
}

TEST(CafeMonitorRules, ProfitRateNeedsBothPrices) {
  EXPECT_DOUBLE_EQ(talvoro::CafeProfitRate(11000, 10000), 10.0);
  EXPECT_DOUBLE_EQ(talvoro::CafeProfitRate(9500, 10000), -5.0);
  EXPECT_DOUBLE_EQ(talvoro::CafeProfitRate(0, 10000), 0.0);
  // No recommended price: no rate (and so no take-profit) instead of an
  // endless one.
  EXPECT_DOUBLE_EQ(talvoro::CafeProfitRate(11000, 0), 0.0);
  EXPECT_EQ(talvoro::CafeSignalDecision(Input(1, talvoro::CafeProfitRate(11000, 0))), kCafeSignalNone);
}

TEST(CafeMonitorRules, SumsSplitOpenFromDone) {
  talvoro::cafe_profit_sums_s sums;
  EXPECT_DOUBLE_EQ(sums.OpenAverage(), 0.0);
  EXPECT_DOUBLE_EQ(sums.DoneAverage(), 0.0);
  sums.Add(1, 10);
  sums.Add(1, -4);
  sums.Add(2, 6);
  sums.Add(0, 3);  // anything but an open buy is done
  EXPECT_DOUBLE_EQ(sums.open_sum, 6.0);
  EXPECT_EQ(sums.open_count, 2);
  EXPECT_DOUBLE_EQ(sums.OpenAverage(), 3.0);
  EXPECT_DOUBLE_EQ(sums.done_sum, 9.0);
  EXPECT_DOUBLE_EQ(sums.DoneAverage(), 4.5);
}

}  // namespace
