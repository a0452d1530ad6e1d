// The holdings lists' window-free rules: the refresh's own capital and
// totals, which entries count, the visibility pass and the limits of a new
// entry's values.
#include "holding_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace talvoro;

// The records come from calloc, so they must go back through free; delete would be undefined. No
// destructor runs.
struct Freer {
  void operator()(void* p) const { std::free(p); }
};
// Gives a record with all bytes zero and no constructor run. A test then sets just the fields its
// rule reads, and the rest count as zero, null or off.
template <class T>
std::unique_ptr<T, Freer> Zeroed() {
  return std::unique_ptr<T, Freer>(static_cast<T*>(std::calloc(1, sizeof(T))));
}

// Evaluation is quantity x price, 10 x 11,000, and profit is that less the purchase amount. Gain
// is per share, 11,000 - 10,000. The own rate divides the gain by the part of the cost price that
// is own money.
TEST(HoldingRows, OwnCapitalAndProfitRateByKindAndMargin) {
  struct Case {
    int kind;
    double margin;
    double ownCapital;
    double ownRate;
  } cases[] = {
      // 10 shares bought at 10,000 for 100,000, now 11,000: gain 1,000.
      {1, 40, 100000, 10},  // cash ignores the margin
      {2, 40, 40000, 25},   // credit: 40 % of the purchase, 1,000 / (40 x 10,000) x 10,000
      {2, 0, 100000, 10},   // credit without a margin: the purchase is the own capital
  };
  for (const Case& c : cases) {
    auto e = Zeroed<StockTrade_s>();
    e->kind = static_cast<uint8_t>(c.kind);
    e->quantity = 10;
    e->buy_price = 10000;
    e->purchase_amount = 100000;
    const HoldingFigures f = HoldingRefreshFigures(*e, 11000, c.margin);
    EXPECT_DOUBLE_EQ(f.evaluation, 110000) << c.kind << "/" << c.margin;
    EXPECT_DOUBLE_EQ(f.profit, 10000);
    EXPECT_DOUBLE_EQ(f.gain, 1000);
    EXPECT_DOUBLE_EQ(f.own_capital, c.ownCapital) << c.kind << "/" << c.margin;
    EXPECT_DOUBLE_EQ(f.own_profit_rate, c.ownRate) << c.kind << "/" << c.margin;
  }
  // The purchase amount is filled but buy_price stays 0, so the guard has to sit on the price per
  // share; a check of the purchase amount would still divide by zero.
  auto free = Zeroed<StockTrade_s>();
  free->kind = 2;
  free->quantity = 5;
  free->purchase_amount = 50000;
  EXPECT_EQ(HoldingRefreshFigures(*free, 1000, 40).own_profit_rate, 0);  // no cost price: rate 0
}

TEST(HoldingRows, CountedEntriesAndTotals) {
  auto e = Zeroed<StockTrade_s>();
  e->quantity = 3;
  // Slot -1 accepts an entry whatever its account; 0 and 1 have to equal account_slot.
  EXPECT_TRUE(HoldingCounted(*e, -1));
  EXPECT_TRUE(HoldingCounted(*e, 0));
  EXPECT_FALSE(HoldingCounted(*e, 1));
  e->account_slot = 1;
  EXPECT_FALSE(HoldingCounted(*e, 0));  // the split account leaves the timer's refresh
  EXPECT_TRUE(HoldingCounted(*e, 1));
  e->remove_flag = 1;
  // The remove flag outranks the account filter: even -1 no longer counts the entry. HoldingGone
  // is true for the flag or for a quantity of 0, either one alone.
  EXPECT_FALSE(HoldingCounted(*e, -1));
  EXPECT_TRUE(HoldingGone(*e));
  e->remove_flag = 0;
  e->quantity = 0;
  EXPECT_TRUE(HoldingGone(*e));

  HoldingTotals totals;
  // Fresh totals have a purchase and an own capital of 0, and both rates must answer 0 rather than
  // the result of 0 / 0.
  EXPECT_EQ(totals.ProfitRate(), 0);
  EXPECT_EQ(totals.OwnProfitRate(), 0);
  HoldingFigures a{110000, 10000, 1000, 40000, 25};
  HoldingFigures b{45000, -5000, -1000, 50000, -10};
  totals.Add(100000, a);
  totals.Add(50000, b);
  EXPECT_DOUBLE_EQ(totals.purchase, 150000);
  EXPECT_DOUBLE_EQ(totals.profit, 5000);
  EXPECT_DOUBLE_EQ(totals.evaluation, 155000);
  EXPECT_DOUBLE_EQ(totals.own_capital, 90000);
  // The rates come from the sums, not from averaging the entries: 5,000 / 150,000 is about 3.33 %,
  // and 5,000 / 90,000 about 5.56 %, where the mean of 25 and -10 would be 7.5.
  EXPECT_DOUBLE_EQ(totals.ProfitRate(), 5000.0 / 150000 * 100);
  EXPECT_DOUBLE_EQ(totals.OwnProfitRate(), 5000.0 / 90000 * 100);
}

// The verdict depends on the row's present state as well as on the entry. An entry that is gone is
// hidden and reset once, while its row still shows. A live hidden row appears when its slot
// matches the account, and a live shown row is left as it is even for the other account.
TEST(HoldingRows, VisibilityPass) {
  struct Case {
    int removed;
    double quantity;
    int slot;
    bool shown;
    int account;
    bool show, reset, counted;
  } cases[] = {
      {1, 5, 0, true, 0, false, true, true},     // removed, shown: hidden and reset
      {0, 0, 0, true, 0, false, true, true},     // nothing held
      {1, 5, 0, false, 0, false, false, false},  // removed and hidden already: left alone
      {0, 5, 0, false, 0, true, false, true},    // hidden row of the account: shown
      {0, 5, 1, false, 0, false, false, true},   // hidden row of the other account: stays, counts
      {0, 5, 1, false, 1, true, false, true},
      {0, 5, 0, true, 1, true, false, false},  // a shown row of a live entry stays
  };
  for (const Case& c : cases) {
    auto e = Zeroed<StockTrade_s>();
    e->remove_flag = static_cast<uint8_t>(c.removed);
    e->quantity = c.quantity;
    e->account_slot = static_cast<uint8_t>(c.slot);
    const HoldingVisibility v = HoldingRowVisibility(*e, c.shown, c.account);
    EXPECT_EQ(v.show, c.show) << c.removed << c.quantity << c.slot << c.shown << c.account;
    EXPECT_EQ(v.reset, c.reset) << c.removed << c.quantity << c.slot << c.shown << c.account;
    EXPECT_EQ(v.counted, c.counted) << c.removed << c.quantity << c.slot << c.shown << c.account;
  }
}

TEST(HoldingRows, NewEntryLimits) {
  bool adjusted = true;
  EXPECT_EQ(NewEntryMinTakeProfit(5, 40, true, 1, &adjusted), 35);
  EXPECT_TRUE(adjusted);
  // The flag still holds true from the call above, so this also shows that false is written when
  // the rate is left alone.
  EXPECT_EQ(NewEntryMinTakeProfit(5, 9, true, 1, &adjusted), 5);
  EXPECT_FALSE(adjusted);
  EXPECT_EQ(NewEntryMinTakeProfit(5, 40, true, 2, nullptr), 5);    // not the first listing
  EXPECT_EQ(NewEntryMinTakeProfit(5, 40, false, 1, nullptr), 5);   // adjusting off
  EXPECT_EQ(NewEntryMinTakeProfit(26, 30, true, 1, nullptr), 26);  // 30 is not more than 5 above 26
  // The excess of 10 is above 5, so the minimum becomes 30 - 5.
  EXPECT_EQ(NewEntryMinTakeProfit(20, 30, true, 1, nullptr), 25);

  EXPECT_DOUBLE_EQ(HoldingStopLossPrice(10000, -3, 0), 9700);
  EXPECT_DOUBLE_EQ(HoldingStopLossPrice(10000, -3, 1), 10300);

  // Anything outside 1 to 100 in these rows becomes a full sale of 100; zero and negatives are not
  // raised to the nearest bound.
  EXPECT_EQ(HoldingSellWeight(0), 100);
  EXPECT_EQ(HoldingSellWeight(-5), 100);
  EXPECT_EQ(HoldingSellWeight(101), 100);
  EXPECT_EQ(HoldingSellWeight(60), 60);

  // A step above 20 is held at 20, 0.5 is too small and falls back to the setting of 2, and 3 is
  // kept.
  EXPECT_EQ(HoldingRowLadderStep(25, 2), 20);
  EXPECT_EQ(HoldingRowLadderStep(0.5, 2), 2);
  EXPECT_EQ(HoldingRowLadderStep(3, 2), 3);
  // The row's own amount goes before the setting, which is used when the row has 0. 50,000 stays
  // an amount, while 500 is cut to 100 like a percentage. A negative setting loses its sign first,
  // so -500 ends at 100 too.
  EXPECT_EQ(HoldingRowSplitAmount(500, 500000), 100);
  EXPECT_EQ(HoldingRowSplitAmount(50000, 500000), 50000);
  EXPECT_EQ(HoldingRowSplitAmount(0, 500000), 500000);
  EXPECT_EQ(HoldingRowSplitAmount(0, -30), 30);  // a percentage setting
  EXPECT_EQ(HoldingRowSplitAmount(0, -500), 100);
  EXPECT_EQ(HoldingRowSplitAmount(30, 500000), 30);
}

TEST(HoldingRows, ProfitRateAndPremium) {
  auto e = Zeroed<StockTrade_s>();
  EXPECT_EQ(HoldingProfitRate(*e, 11000), 0);
  e->avg_price = 10000;
  EXPECT_DOUBLE_EQ(HoldingProfitRate(*e, 11000), 10);
  // The same price move counts the other way for sub_kind 1: +10 % becomes -10 %.
  e->sub_kind = 1;
  EXPECT_DOUBLE_EQ(HoldingProfitRate(*e, 11000), -10);

  auto stock = Zeroed<Stock_s>();
  auto paired = Zeroed<Stock_s>();
  // Without a current price the base price stands in; once the price is set it wins.
  stock->price = 0;
  stock->base_price = 900;
  EXPECT_EQ(HoldingReferencePrice(stock.get()), 900);
  stock->price = 1100;
  EXPECT_EQ(HoldingReferencePrice(stock.get()), 1100);
  EXPECT_EQ(HoldingReferencePrice(nullptr), 0);
  // No paired stock gives 0, as does a pair without a price. With both prices it is (1,100 -
  // 1,000) / 1,000 x 100.
  EXPECT_EQ(HoldingPremiumRate(stock.get()), 0);
  stock->paired_stock = paired.get();
  EXPECT_EQ(HoldingPremiumRate(stock.get()), 0);  // paired price 0
  paired->price = 1000;
  EXPECT_DOUBLE_EQ(HoldingPremiumRate(stock.get()), 10);
}

// The row's values are gathered from the entry, its option block and its stock. The investor
// figures are all different, 11 to 14 and 3, so two swapped fields would show up.
TEST(HoldingRows, RowValuesOfHoldingsAndSplitRows) {
  auto stock = Zeroed<Stock_s>();
  auto e = Zeroed<StockTrade_s>();
  stock->market = '2';
  stock->price = 5000;
  stock->rate = 1.5;
  stock->loan_rate = 45;
  stock->inv_combined_sum = 11;
  stock->inv_inst_newest = 12;
  stock->inv_foreign_sum = 13;
  stock->inv_foreign_newest = 14;
  stock->foreign_rise = 3;
  e->stock = stock.get();
  e->kind = 2;
  e->sub_kind = 1;
  e->auto_sell = 1;
  e->sell_weight = 70;
  e->option.stop_loss_rate = -4;
  e->option.min_take_profit_rate = 6;
  e->option.ladder_step = 2.5;
  e->option.split_amount = 30;
  e->quantity = 8;
  e->purchase_amount = 40000;
  e->loan_date = 20261201;
  e->account_slot = 1;
  e->top_level = 7.5;

  HoldingRowArgs a = HoldingRowValues(*e, 4, 1, u"005930", false);
  EXPECT_EQ(a.market, '2');
  EXPECT_EQ(a.row_number, 4);
  EXPECT_EQ(a.group, kHoldingGroupBoughtToday);
  EXPECT_EQ(a.credit_type, 2);
  EXPECT_EQ(a.special, 1);
  EXPECT_EQ(a.auto_trade, 1);
  EXPECT_EQ(a.sms, 0);
  EXPECT_EQ(a.sell_weight, 70);
  EXPECT_EQ(a.stop_loss, -4);
  EXPECT_EQ(a.min_profit, 6);
  EXPECT_EQ(a.gap, 2.5);
  EXPECT_EQ(a.split_value, 30);
  EXPECT_EQ(a.loan_date, 20261201u);
  EXPECT_EQ(a.price, 5000);
  EXPECT_EQ(a.rate, 1.5);
  EXPECT_EQ(a.inst10, 11);
  EXPECT_EQ(a.inst_today, 12);
  EXPECT_EQ(a.foreign10, 13);
  EXPECT_EQ(a.foreign_today, 14);
  EXPECT_EQ(a.foreign_rise, 3);
  EXPECT_EQ(a.held_qty, 8);
  EXPECT_EQ(a.purchase, 40000);
  EXPECT_EQ(a.margin_percent, 45);
  EXPECT_EQ(a.preserved_rate, 7.5);
  EXPECT_EQ(a.split_account, 1);
  EXPECT_EQ(a.order_qty, 0);

  // With 0 for the third argument the entry moves to the held group. The true at the end blanks
  // the five investor figures, although the stock still carries them.
  a = HoldingRowValues(*e, 4, 0, u"005930", true);
  EXPECT_EQ(a.group, kHoldingGroupHeld);
  EXPECT_EQ(a.inst10, 0);
  EXPECT_EQ(a.inst_today, 0);
  EXPECT_EQ(a.foreign10, 0);
  EXPECT_EQ(a.foreign_today, 0);
  EXPECT_EQ(a.foreign_rise, 0);
}

}  // namespace
