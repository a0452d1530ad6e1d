// The condition-search panel's bookkeeping and the order panel's gauge,
// without windows: formulas, the broker's condition events on real stock
// records, the gauge's position and colour.
#include "condition_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "order_gauge.h"
#include "varnock/stock_records.h"

namespace {

// Feeds condition events to a CConditionWatch whose stock lookup, tick count and clock are
// callbacks into the fixture. Each test starts with formula 0 idle and formula 1 running, so an
// event for 1 takes effect and one for 0 does not. The tests then read the returned result, the
// stock record and the watched set. Setting tick_ or now_ between two calls moves the time that
// the next event sees.
class ConditionWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    watch_.find_stock = [this](const std::u16string& code) -> Stock_s* {
      auto at = stocks_.find(code);
      return at == stocks_.end() ? nullptr : at->second.get();
    };
    watch_.tick_count = [this] { return tick_; };
    watch_.local_time = [this] { return now_; };
    now_.wYear = 2026;
    now_.wMonth = 12;
    now_.wDay = 29;
    now_.wHour = 10;
    ASSERT_EQ(watch_.LoadFormulas(u"000^급등주;001^눌림목;"), 2);
    ASSERT_TRUE(watch_.SetRunning(1, true));
  }
  // Puts a record into stocks_, which owns it, and returns a plain pointer. The pointer stays good
  // while other codes are added, but adding the same code again frees the old record.
  Stock_s* Add(const std::u16string& code, double price = 1000) {
    auto stock = std::make_unique<Stock_s>();
    std::memset(stock.get(), 0, sizeof(Stock_s));
    // Copies no terminator; the zeroed record supplies it, so the code must be shorter than the
    // field.
    std::memcpy(stock->code, code.c_str(), code.size() * sizeof(char16_t));
    stock->price = price;
    Stock_s* raw = stock.get();
    stocks_[code] = std::move(stock);
    return raw;
  }

  CConditionWatch watch_;
  std::map<std::u16string, std::unique_ptr<Stock_s>> stocks_;
  uint32_t tick_ = 5000;
  SYSTEMTIME now_{};
};

TEST_F(ConditionWatchTest, FormulaTextKeepsOnlyWellFormedItems) {
  struct Case {
    const char16_t* text;
    int count;
  } cases[] = {
      {u"000^A;001^B;", 2},
      {u"000^A;000^B;", 1},                  // an index once
      {u"x^A;5^;noCaret;10000^Big;7^C", 1},  // bad index, empty name, no '^', out of range
      {u"", 0},
      {u";;;", 0},
      {u" 12 ^ 이름 ;", 1},
  };
  for (const Case& c : cases) {
    CConditionWatch watch;
    EXPECT_EQ(watch.LoadFormulas(c.text), c.count);
  }
  CConditionWatch watch;
  // A name of 300 units is cut to kNameChars; the formula itself is kept.
  watch.LoadFormulas(u"3^" + std::u16string(300, u'가') + u";");
  ASSERT_EQ(watch.Formulas().size(), 1u);
  EXPECT_EQ(watch.Formulas()[0].name.size(), CConditionWatch::kNameChars);
}

TEST_F(ConditionWatchTest, ReloadKeepsRunningFormulasThatStayTheSame) {
  watch_.LoadFormulas(u"000^급등주;001^눌림목;002^신규;");
  EXPECT_TRUE(watch_.IsRunning(1));
  EXPECT_FALSE(watch_.IsRunning(2));
  // Index 1 returns under another name, so it counts as a different formula and no longer runs.
  // Index 9 is not listed, so it cannot be started.
  watch_.LoadFormulas(u"000^급등주;001^바뀐이름;");
  EXPECT_FALSE(watch_.IsRunning(1));
  EXPECT_FALSE(watch_.SetRunning(9, true));
}

TEST_F(ConditionWatchTest, EntryAndExitOfARunningCondition) {
  Stock_s* stock = Add(u"005930");
  // Slot 2 holds condition 1 and slot 0 holds condition 7, so the exit of condition 1 below has
  // one slot to clear and one to leave.
  stock->buy_slot_cond[2] = 1;
  stock->buy_slot_cond[0] = 7;

  // The sign in front of the price is dropped: "-71500" is stored as 71500. Index "001" here and
  // "1" below name the same formula.
  condition_event_result_s in = watch_.OnRealCondition(u"005930^-71500", u"I", u"눌림목", u"001");
  EXPECT_EQ(in.entered, 1);
  ASSERT_EQ(in.added.size(), 1u);
  EXPECT_DOUBLE_EQ(stock->price, 71500);
  // Comparing with the whole mask requires both bits, 0x20000 and 0x1000. The exit below checks
  // 0x10000 together with the same 0x1000.
  EXPECT_EQ(stock->cond_event_flags & 0x21000, 0x21000);
  EXPECT_EQ(stock->entry_events, 1);
  EXPECT_EQ(stock->cond_event_tick, 5000u);
  EXPECT_EQ(stock->cond_first_entry.wHour, 10);
  EXPECT_EQ(std::u16string(stock->cond_name), u"눌림목");
  EXPECT_EQ(watch_.Watched().count(u"005930"), 1u);

  // A second entry keeps the first entry time.
  now_.wHour = 11;
  tick_ = 9000;
  watch_.OnRealCondition(u"005930", u"I", u"눌림목", u"1");
  EXPECT_EQ(stock->cond_first_entry.wHour, 10);
  EXPECT_EQ(stock->cond_event_tick, 9000u);
  EXPECT_EQ(stock->entry_events, 2);
  // Counts events, not stocks: one stock entering twice gives 2.
  EXPECT_EQ(watch_.m_nEntries, 2);

  condition_event_result_s out = watch_.OnRealCondition(u"005930", u"D", u"눌림목", u"1");
  EXPECT_EQ(out.exited, 1);
  EXPECT_EQ(stock->cond_event_flags & 0x11000, 0x11000);
  EXPECT_EQ(stock->exit_events, 1);
  EXPECT_EQ(stock->cond_exit_tick, 9000u);
  EXPECT_EQ(stock->cond_last_exit.wHour, 11);
  EXPECT_EQ(stock->buy_slot_cond[2], 0);  // the slot of this condition is freed
  EXPECT_EQ(stock->buy_slot_cond[0], 7);  // another condition's slot stays
  ASSERT_EQ(out.log_lines.size(), 1u);
  EXPECT_NE(out.log_lines[0].find(u",OUT,005930,"), std::u16string::npos);
  EXPECT_EQ(watch_.Watched().count(u"005930"), 0u);
  EXPECT_EQ(watch_.m_nExits, 1);
}

TEST_F(ConditionWatchTest, EventsThatChangeNothing) {
  Stock_s* stock = Add(u"000660", 1234);
  struct Case {
    const char16_t* code;
    const char16_t* kind;
    const char16_t* index;
  } cases[] = {
      {u"000660^5000", u"I", u"000"},  // a condition that does not run
      {u"000660^5000", u"I", u"9"},    // not listed
      {u"000660^5000", u"I", u"x1"},   // not a number
      {u"000660^5000", u"X", u"1"},    // another kind
      {u"999999^5000", u"I", u"1"},    // an unknown stock
      {u"", u"I", u"1"},
      {u"000660000660000660000660^1", u"I", u"1"},  // longer than a code
  };
  // All cases share one watch and one stock, so a change made by any of them shows in the checks
  // after the loop.
  for (const Case& c : cases) {
    condition_event_result_s r = watch_.OnRealCondition(c.code, c.kind, u"n", c.index);
    EXPECT_EQ(r.entered + r.exited, 0);
  }
  EXPECT_DOUBLE_EQ(stock->price, 1234);
  EXPECT_EQ(stock->cond_event_flags, 0);
  EXPECT_TRUE(watch_.Watched().empty());

  // A price that is not a number leaves the price alone, the entry counts.
  watch_.OnRealCondition(u"000660^12a", u"I", u"n", u"1");
  EXPECT_DOUBLE_EQ(stock->price, 1234);
  EXPECT_EQ(stock->entry_events, 1);
}

TEST_F(ConditionWatchTest, TrConditionEntersTheListedStocksOfARunningCondition) {
  Stock_s* a = Add(u"005930");
  Stock_s* b = Add(u"000660");
  // Formula 0 is listed but not running, so its stock list is ignored.
  condition_event_result_s none = watch_.OnTrCondition(u"005930;000660;", u"급등주", 0);
  EXPECT_EQ(none.entered, 0);
  // The empty piece and the unknown 999999 are skipped, which leaves 2 entries. A price after '^'
  // is optional for each code.
  condition_event_result_s r = watch_.OnTrCondition(u"005930;;000660^12000;999999;", u"눌림목", 1);
  EXPECT_EQ(r.entered, 2);
  EXPECT_EQ(a->entry_events, 1);
  EXPECT_DOUBLE_EQ(b->price, 12000);
  EXPECT_EQ(watch_.Watched().size(), 2u);
}

TEST_F(ConditionWatchTest, ConditionNameOfAStockOutlivesAFormulaReload) {
  Stock_s* stock = Add(u"005930");
  watch_.OnRealCondition(u"005930", u"I", u"눌림목", u"1");
  // Empties the list, then fills it with other names. A cond_name that pointed into the formula
  // list would now dangle or show another text.
  watch_.LoadFormulas(u"");
  watch_.LoadFormulas(u"005^다른식;006^또다른식;007^셋째;");
  ASSERT_NE(stock->cond_name, nullptr);
  EXPECT_EQ(std::u16string(stock->cond_name), u"눌림목");
}

TEST(OrderGaugeTest, PositionAndColourByAmount) {
  const order_gauge_s base = OrderGaugeFor(0);
  struct Case {
    // The position is the amount divided by 10000, rounded down and held within 0 to 10000:
    // 49999999 gives 4999, and 1e15 gives 10000. Negative amounts and NaN give 0.
    double won;
    int pos;
    int band;  // 0 below 3000, 1 below 5000, 2 below 10000, 3 at the cap
  } cases[] = {
      {0, 0, 0},           {-50000, 0, 0},
      {29990000, 2999, 0}, {30000000, 3000, 1},
      {49999999, 4999, 1}, {50000000, 5000, 2},
      {99999999, 9999, 2}, {100000000, 10000, 3},
      {1e15, 10000, 3},    {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  // One sample colour per band, taken at the band's lowest amount. The cases compare against these
  // samples, so the test fixes where the colour changes, not which colours are used.
  COLORREF bands[4] = {base.color, OrderGaugeFor(30000000).color, OrderGaugeFor(50000000).color,
                       OrderGaugeFor(100000000).color};
  EXPECT_NE(bands[0], bands[1]);
  EXPECT_NE(bands[1], bands[2]);
  EXPECT_NE(bands[2], bands[3]);
  for (const Case& c : cases) {
    const order_gauge_s g = OrderGaugeFor(c.won);
    EXPECT_EQ(g.pos, c.pos) << c.won;
    EXPECT_EQ(g.color, bands[c.band]) << c.won;
  }
}

}  // namespace
