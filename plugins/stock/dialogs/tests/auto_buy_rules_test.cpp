// The automatic buyer's money rules, candidate test and slot windows.
#include "auto_buy_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/codepage.h"

namespace {

using talvoro::auto_buy_limits_s;
using talvoro::auto_buy_order_s;
using talvoro::auto_buy_stock_s;

// The defaults, a 5 percent rate and a gap of 3,000, are what the edge cases below are measured
// against: 5.0 passes and 5.01 does not, 2,999 waits and 3,000 does not.
auto_buy_limits_s Limits(double split, int64_t perStock, int64_t daily, int rate = 5, int gap = 3000) {
  auto_buy_limits_s l;
  l.split_buy_money = split;
  l.per_stock_limit_won = perStock;
  l.daily_limit_won = daily;
  l.allowed_buy_price_rate = rate;
  l.auto_buy_time_gap = gap;
  return l;
}

// The stock after the orders so far: the order count, the shares counted and
// the won sent; its IN tick long past.
auto_buy_stock_s Stock(double price, int count = 0, double ordered = 0, int64_t won = 0, double rate = 0) {
  auto_buy_stock_s s;
  s.price = price;
  s.rate = rate;
  s.order_count = count;
  // At kNow this tick lies 99,000 back, far beyond the 3,000 gap, so a stock built here is not
  // refused for waiting unless a test moves the tick.
  s.in_tick = 1000;
  s.ordered_qty = ordered;
  s.day_bought_won = won;
  return s;
}

// A fixed tick keeps the elapsed times exact. It is larger than any age subtracted from it below,
// so the unsigned differences do not wrap.
constexpr uint32_t kNow = 100000;

// Places orders one after the other as the buyer does (the counters grow by
// what was sent) and gives the shares sent by each.
std::vector<int64_t> Orders(const auto_buy_limits_s& limits, std::vector<double> prices) {
  std::vector<int64_t> sent;
  // One stock is carried through all quotes. Its price changes with each quote while its counters
  // grow, which is what lets a later quote meet the limits used up by earlier ones.
  auto_buy_stock_s s = Stock(0);
  // The day's total is kept beside the stock because SizeAutoBuy takes it as an argument of its
  // own.
  int64_t day = 0;
  for (double price : prices) {
    s.price = price;
    const auto_buy_order_s o = talvoro::SizeAutoBuy(limits, s, 0, 0, day, true, false, kNow);
    // A refusal adds 0 to the result and leaves the counters alone, so the next quote is judged on
    // the same totals and may still be placed.
    if (o.refusal != talvoro::kAutoBuyPlace) {
      sent.push_back(0);
      continue;
    }
    sent.push_back(o.order_shares);
    ++s.order_count;
    // The counted shares go in here, not the sent ones: a tail too small to send still uses up the
    // quantity the limit allows.
    s.ordered_qty += static_cast<double>(o.counted_shares);
    s.day_bought_won += o.order_won;
    day += o.order_won;
  }
  return sent;
}

TEST(AutoBuyRules, SplitOrdersStopAfterThePerStockLimitIsPassed) {
  // 300,000 won a slice at 10,000 won: 30 shares; the fourth still goes (90
  // ordered is not above the 100 the limit allows), the fifth does not.
  EXPECT_EQ(Orders(Limits(300000, 1000000, 100000000), {10000, 10000, 10000, 10000, 10000}),
            (std::vector<int64_t>{30, 30, 30, 30, 0}));
}

// In the first list the quantity alone would let the fifth order through: at 5,000 won the limit
// allows 200 shares and 150 are ordered. The won sent are 900,000 + 300,000 = 1,200,000 by then,
// above the 1,000,000, so it is refused. In the second list the per-stock limit is set far away,
// so the daily limit decides.
TEST(AutoBuyRules, LateAndReorderedQuotesNeverBuyPastTheLimitsSent) {
  // After 900,000 won sent at 10,000, a late quote of 5,000 allows 200
  // shares by quantity; the won sent decide: one more order, then none.
  EXPECT_EQ(Orders(Limits(300000, 1000000, 100000000), {10000, 10000, 10000, 5000, 5000, 5000}),
            (std::vector<int64_t>{30, 30, 30, 60, 0, 0}));
  // Quotes out of order: every order is sized and counted at its own price;
  // three orders make 900,000 of the daily 1,000,000, and 27 shares at
  // 11,000 (297,000) would pass it.
  EXPECT_EQ(Orders(Limits(300000, 100000000, 1000000), {10000, 5000, 20000, 11000, 1000}),
            (std::vector<int64_t>{30, 60, 15, 0, 0}));
}

// 270,900 / 900 allows 301 shares and the slice of 270,000 / 900 gives 300. The one share left is
// worth 900 won, under the 1,000, so it is added to the counted shares without being sent. The won
// hold the 300 sent shares alone: 300 x 900 = 270,000.
TEST(AutoBuyRules, TailUnderOneThousandWonIsCountedNotSent) {
  const auto_buy_order_s o =
      talvoro::SizeAutoBuy(Limits(270000, 270900, 100000000), Stock(900), 0, 0, 0, true, false, kNow);
  ASSERT_EQ(o.refusal, talvoro::kAutoBuyPlace);
  EXPECT_EQ(o.max_qty, 301);
  EXPECT_EQ(o.order_shares, 300);
  EXPECT_EQ(o.tail_shares, 1);
  EXPECT_EQ(o.counted_shares, 301);
  EXPECT_EQ(o.order_won, 270000);
}

// Every case runs with a slice of 300,000 and both limits at 1,000,000, so a stock at 10,000 gives
// 30 shares unless the case narrows it. The daily limit refuses on equality (700,000 + 300,000),
// while the rate limit refuses only above its value.
TEST(AutoBuyRules, RefusalsAndTheirEdges) {
  struct Case {
    const char* what;
    auto_buy_stock_s stock;
    int64_t viewDay;
    double amount;
    // An amount or a requested quantity of 0 sets no cap; the slice then decides.
    double requested;
    // -1 means that no slot limit applies. With a room of 5,000 a single share at 10,000 is
    // already too much, and this is reported as the slot limit, not as a missing share.
    int64_t room;
    talvoro::auto_buy_refusal_e refusal;
    int64_t shares;
  };
  const Case cases[] = {
      {"no price", Stock(0), 0, 0, 0, -1, talvoro::kAutoBuyNoPrice, 0},
      {"rate equal to the allowed rate", Stock(10000, 0, 0, 0, 5.0), 0, 0, 0, -1, talvoro::kAutoBuyPlace, 30},
      {"rate 0.01 above", Stock(10000, 0, 0, 0, 5.01), 0, 0, 0, -1, talvoro::kAutoBuyRateTooHigh, 0},
      {"day plus order equal to the daily limit", Stock(10000), 700000, 0, 0, -1, talvoro::kAutoBuyDailyLimit, 0},
      {"day plus order one won below it", Stock(10000), 699999, 0, 0, -1, talvoro::kAutoBuyPlace, 30},
      {"an amount within the slice", Stock(10000), 0, 100000, 0, -1, talvoro::kAutoBuyPlace, 10},
      {"an amount above the slice takes the slice", Stock(10000), 0, 900000, 0, -1, talvoro::kAutoBuyPlace, 30},
      {"the requested quantity caps it", Stock(10000), 0, 0, 7, -1, talvoro::kAutoBuyPlace, 7},
      {"under one share requested", Stock(10000), 0, 0, 0.5, -1, talvoro::kAutoBuyNoShare, 0},
      {"the slot's room takes it", Stock(10000), 0, 100000, 0, 100000, talvoro::kAutoBuyPlace, 10},
      {"one share passes the slot's room", Stock(10000), 0, 5000, 0, 5000, talvoro::kAutoBuySlotLimit, 0},
  };
  for (const Case& c : cases) {
    const auto_buy_order_s o = talvoro::SizeAutoBuy(Limits(300000, 1000000, 1000000), c.stock, c.requested, c.amount,
                                                    c.viewDay, true, false, kNow, c.room);
    EXPECT_EQ(o.refusal, c.refusal) << c.what;
    // The share count matters for placed orders alone, so the 0 in the refused cases is not
    // compared.
    if (c.refusal == talvoro::kAutoBuyPlace) {
      EXPECT_EQ(o.order_shares, c.shares) << c.what;
    }
  }
}

TEST(AutoBuyRules, StrategyOrdersSkipTheLimitsButNotTheGap) {
  // Far past both limits: the strategy mode still orders.
  auto_buy_order_s o = talvoro::SizeAutoBuy(Limits(300000, 10000, 10000), Stock(10000, 5, 500, 5000000), 0, 0, 5000000,
                                            true, true, kNow);
  EXPECT_EQ(o.refusal, talvoro::kAutoBuyPlace);
  EXPECT_EQ(o.order_shares, 30);
  // The order count must be at least 1 here, because a stock without orders has no gap to wait
  // for.
  auto_buy_stock_s recent = Stock(10000, 1);
  recent.in_tick = kNow - 2999;
  o = talvoro::SizeAutoBuy(Limits(300000, 10000, 10000), recent, 0, 0, 0, true, true, kNow);
  EXPECT_EQ(o.refusal, talvoro::kAutoBuyWaiting);
  // The waiting refusal comes back without a size, so a caller must not read the quantities of
  // such an order.
  EXPECT_FALSE(o.sized);
}

// The first order needs no wait, even at the very tick of the IN. After an order the whole gap
// must have passed: 2,999 is too early and 3,000 is enough.
TEST(AutoBuyRules, WaitCondition) {
  EXPECT_TRUE(talvoro::AutoBuyWaitMet(0, kNow, kNow, 3000));
  EXPECT_FALSE(talvoro::AutoBuyWaitMet(1, kNow - 2999, kNow, 3000));
  EXPECT_TRUE(talvoro::AutoBuyWaitMet(1, kNow - 3000, kNow, 3000));
}

// The slot must be active and auto-buy on in every case. A stock that is in then qualifies
// whatever the age of its IN; one that is no longer in qualifies for 1,000 ms after its IN, unless
// an OUT came at that tick or later.
TEST(AutoBuyRules, CandidateOfTheConditionWalk) {
  const int in = STOCK_COND_REPORTED | STOCK_COND_IN;
  const int hidden = STOCK_COND_REPORTED | STOCK_COND_HIDDEN;
  struct Case {
    const char* what;
    int flags;
    // Both are ages counted back from kNow, so the larger one is the earlier event: an OUT 900 ago
    // came before an IN 500 ago.
    uint32_t inAgo, outAgo;  // outAgo 0: no OUT
    bool active, autoOn, candidate;
  };
  const Case cases[] = {
      {"in", in, 60000, 0, true, true, true},
      {"slot not active", in, 0, 0, false, true, false},
      {"auto-buy off", in, 0, 0, true, false, false},
      {"not in, IN 1,000 ms ago", hidden, 1000, 0, true, true, true},
      {"not in, IN 1,001 ms ago", hidden, 1001, 0, true, true, false},
      {"not in, OUT after the IN", hidden, 500, 200, true, true, false},
      {"not in, OUT at the IN's tick", hidden, 500, 500, true, true, false},
      {"not in, an OUT before the IN", hidden, 500, 900, true, true, true},
  };
  for (const Case& c : cases) {
    // The 0 is kept as it is, since kNow - 0 would turn "no OUT" into an OUT at this moment.
    const uint32_t outTick = c.outAgo ? kNow - c.outAgo : 0;
    EXPECT_EQ(talvoro::IsConditionCandidate(c.flags, kNow - c.inAgo, outTick, kNow, c.active, c.autoOn), c.candidate)
        << c.what;
  }
  // At tick 500 an IN tick of 0 would look 500 ms old and pass the 1,000 ms rule, so 0 has to mean
  // that there was no IN.
  EXPECT_FALSE(talvoro::IsConditionCandidate(hidden, 0, 0, 500, true, true)) << "no IN at all";
}

// The times are hours and minutes as one number. The start belongs to the window and the end does
// not: 900 is active, 1530 is not. A 0 leaves that side open, and a negative condition makes the
// slot inactive at any time, while condition 0 is a usable one.
TEST(AutoBuyRules, BuySlotWindows) {
  struct Case {
    int condition, start, end, hhmm;
    bool active;
  };
  const Case cases[] = {
      {3, 0, 0, 905, true},       {-1, 0, 0, 905, false},      {0, 900, 1530, 859, false}, {0, 900, 1530, 900, true},
      {0, 900, 1530, 1529, true}, {0, 900, 1530, 1530, false}, {0, 0, 1000, 100, true},    {0, 1000, 0, 2359, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(talvoro::BuySlotActiveAt(c.condition, c.start, c.end, c.hhmm), c.active)
        << c.condition << " " << c.start << "-" << c.end << " at " << c.hhmm;
}

// Fractions are cut off, not rounded. Negative values, NaN and infinity become 0, and a huge value
// stops at 9,000,000,000,000,000, because converting a double outside the integer's range is
// undefined in C++.
TEST(AutoBuyRules, WholeWonOfOddValues) {
  EXPECT_EQ(talvoro::WholeWon(899.99), 899);
  EXPECT_EQ(talvoro::WholeWon(-5), 0);
  EXPECT_EQ(talvoro::WholeWon(std::nan("")), 0);
  EXPECT_EQ(talvoro::WholeWon(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(talvoro::WholeWon(1e300), 9000000000000000LL);
  EXPECT_EQ(platform::WideToUtf8(talvoro::SlotLimitText(1000000, 1000000)),
            "매수 금액초과(1000000.000000 >= 1000000.000000)");
}

}  // namespace
