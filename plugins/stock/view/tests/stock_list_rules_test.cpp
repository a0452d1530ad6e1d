// The window-free rules of the stock view's lists: option-column constraints,
// which market rows a fill or a filter pass shows, the footer counts, the
// order-list row values, the real-time list walk, the split values of a
// holding and the stock information page.
#include "stock_list_rules.h"

#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/report/report_model.h"

namespace {

using namespace talvoro;

// A zero-filled stock with a code and a market.
std::unique_ptr<Stock_s> MakeStock(const std::u16string& code, char market = '1') {
  auto s = std::make_unique<Stock_s>();
  // copy writes no terminator; the zeros already in the array end the text. Longer codes are cut
  // at 20 characters.
  code.copy(s->code, std::min<size_t>(code.size(), 20));
  s->market = market;
  return s;
}

// Reading the list back as text and number pairs lets a test compare entries, their order and
// their count in one step.
std::vector<std::pair<std::u16string, DWORD>> Entries(CXTPReportRecordItemEditOptions& o) {
  std::vector<std::pair<std::u16string, DWORD>> out;
  CXTPReportRecordItemConstraints* c = o.GetConstraints();
  for (int i = 0; i < c->GetCount(); ++i)
    out.emplace_back(std::u16string(c->GetAt(i)->m_strConstraint.GetString()),
                     static_cast<DWORD>(c->GetAt(i)->m_dwData));
  return out;
}

// ---- constraints

TEST(StockListConstraints, EachFillerReplacesTheListAndSetsBothFlags) {
  // The fillers do not share one parameter list, as the monitor filler takes an extra flag for its
  // short form. Lambdas without captures bring them to one plain function pointer type.
  struct Case {
    const char* name;
    int (*fill)(CXTPReportRecordItemEditOptions*);
    int result;
    std::vector<std::pair<std::u16string, DWORD>> entries;
  };
  // The expected result of these four fillers is the number of entries they add. In the market
  // list the number stored with an entry is the character code of its market letter, so '1' is 49
  // and 'C' is 67. The same character is what a stock record holds as its market.
  const std::vector<Case> cases = {
      {"alarm",
       [](CXTPReportRecordItemEditOptions* o) { return FillAlarmTypeConstraints(o, TRUE, TRUE); },
       4,
       {{u"알람없음", 1}, {u"상승알람", 3}, {u"하락알람", 2}, {u"상승+하락알람", 4}}},
      {"market",
       [](CXTPReportRecordItemEditOptions* o) { return FillMarketConstraints(o, TRUE, TRUE); },
       11,
       {{u"1:코스피", 49},
        {u"2:코스닥", 50},
        {u"3:ELW", 51},
        {u"4:ETN", 52},
        {u"8:ETF", 56},
        {u"9:해외선물", 57},
        {u"C:제3시장", 67},
        {u"D:DOW-JONES", 68},
        {u"A:AMEX", 65},
        {u"N:NASDAQ", 78},
        {u"H:HONGKONG", 72}}},
      {"monitor short",
       [](CXTPReportRecordItemEditOptions* o) { return FillMonitorTypeConstraints(o, TRUE, TRUE, TRUE); },
       3,
       {{u"", 0}, {u"매수", 1}, {u"매도", 2}}},
      {"monitor long",
       [](CXTPReportRecordItemEditOptions* o) { return FillMonitorTypeConstraints(o, FALSE, TRUE, TRUE); },
       8,
       {{u"", 0},
        {u"매수 희망", 1},
        {u"매도 감시 : 보유 종목", 2},
        {u"매도 감시 : 금일 매수", 20},
        {u"매도 감시(해외) : 해외 종목", 5},
        {u"매도 감시(해외) : 해외 매수", 21},
        {u"주문", 3},
        {u"체결", 4}}},
  };
  for (const Case& c : cases) {
    CXTPReportRecordItemEditOptions options;
    // This entry must be gone afterwards, which shows that a filler replaces the list instead of
    // adding to it.
    options.AddConstraint(u"old", 999);
    // Starting from FALSE makes sure that the TRUE checked below was set by the filler.
    options.m_bAllowEdit = FALSE;
    EXPECT_EQ(c.fill(&options), c.result) << c.name;
    EXPECT_EQ(Entries(options), c.entries) << c.name;
    EXPECT_TRUE(options.m_bAllowEdit) << c.name;
    EXPECT_TRUE(options.m_bConstraintEdit) << c.name;
    EXPECT_EQ(c.fill(nullptr), 0) << c.name;
  }
}

// The weights fall from 100 in steps of 5, so the entry at index i holds 100 - 5 * i and index 19
// holds 5. The answer is 0 although the list is filled, so unlike the other fillers' result it
// cannot be used as a count.
TEST(StockListConstraints, SellWeightsAreTwentyEntriesAndTheFillerAnswersZero) {
  CXTPReportRecordItemEditOptions options;
  EXPECT_EQ(FillSellWeightConstraints(&options, TRUE, TRUE), 0);
  const auto entries = Entries(options);
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(entries[0], (std::pair<std::u16string, DWORD>{u"0.전량매도", 100}));
  EXPECT_EQ(entries[1], (std::pair<std::u16string, DWORD>{u"95%매도", 95}));
  EXPECT_EQ(entries[19], (std::pair<std::u16string, DWORD>{u"5%매도", 5}));
  EXPECT_TRUE(options.m_bConstraintEdit);
}

// ---- the market grid

struct FilterCase {
  // The cases fill this struct by position: score, sensitivity and price come first, then the
  // flags managed, warning, credit and interest. Changing the order of the members shifts the
  // values in every row of the table.
  const char* name;
  std::u16string code;
  double score, sensitivity, price;
  int managed, warning, credit, interest;
  market_filter_s filter;
  bool shown;
};

// Fields not named here keep the defaults of market_filter_s. A price bound of 0 means no bound on
// that side.
market_filter_s Filter(int mode, double minPrice = 0, double maxPrice = 0) {
  market_filter_s f;
  f.score_mode = mode;
  f.price_min = minPrice;
  f.price_max = maxPrice;
  return f;
}
// The filter is taken by value and returned, so it can wrap a call of Filter. All four flags are
// overwritten, and common_only becomes 1 when the argument is left out.
market_filter_s With(market_filter_s f, BYTE interest, BYTE managed, BYTE credit, BYTE common = 1) {
  f.interest_only = interest;
  f.exclude_managed = managed;
  f.exclude_credit = credit;
  f.common_only = common;
  return f;
}

// In mode 0 without a price range the last digit of the code decides: 005930 is shown and 005935
// is not. Mode 1 wants a score above 0 and up to 100 with a sensitivity inside -30 and 30, both
// ends excluded. Mode 2 starts above 100, and mode 3 ends before 10000. These modes also show
// codes ending in 5, and in mode 2 a managed stock passes although managed ones are excluded.
TEST(StockListFilter, RowsShownByAFilterPass) {
  // A price range takes over from the code rule too: 005935 at 5000 is shown for 1000 to 6000. The
  // minimum itself is inside the range (10000 passes, 9990 does not), and a price of 0 fails as
  // soon as a bound is set. With both bounds back at 0 the code rule applies again.
  const std::vector<FilterCase> cases = {
      {"common share", u"005930", 0, 0, 100, 0, 0, 0, 0, Filter(0), true},
      {"preferred share", u"005935", 0, 0, 100, 0, 0, 0, 0, Filter(0), false},
      {"common shares option off", u"005930", 0, 0, 100, 0, 0, 0, 0, With(Filter(0), 0, 0, 0, 0), false},
      {"managed, excluded", u"005930", 0, 0, 100, 1, 0, 0, 0, With(Filter(0), 0, 1, 0), false},
      {"warned, excluded", u"005930", 0, 0, 100, 0, 1, 0, 0, With(Filter(0), 0, 1, 0), false},
      {"managed, not excluded", u"005930", 0, 0, 100, 1, 0, 0, 0, Filter(0), true},
      {"not an interest stock", u"005930", 0, 0, 100, 0, 0, 0, 0, With(Filter(0), 1, 0, 0), false},
      {"interest stock", u"005930", 0, 0, 100, 0, 0, 0, 1, With(Filter(0), 1, 0, 0), true},
      {"credit, excluded", u"005930", 0, 0, 100, 0, 0, 1, 0, With(Filter(0), 0, 0, 1), false},
      {"mode 1 low end", u"005935", 0.5, 29.9, 100, 0, 0, 0, 0, Filter(1), true},
      {"mode 1 at 100", u"005935", 100, -29.9, 100, 0, 0, 0, 0, Filter(1), true},
      {"mode 1 score 0", u"005930", 0, 0, 100, 0, 0, 0, 0, Filter(1), false},
      {"mode 1 sensitivity 30", u"005930", 50, 30, 100, 0, 0, 0, 0, Filter(1), false},
      {"mode 2, code ending in 5", u"000005", 500, 12, 10000, 0, 0, 0, 0, Filter(2), true},
      {"mode 2 at 100", u"005930", 100, 0, 100, 0, 0, 0, 0, Filter(2), false},
      {"mode 2 replaces the exclusions", u"005930", 500, 0, 100, 1, 0, 0, 0, With(Filter(2), 0, 1, 0), true},
      {"mode 3", u"005930", 5000, -10, 100, 0, 0, 0, 0, Filter(3), true},
      {"mode 3 at 10000", u"005930", 10000, 0, 100, 0, 0, 0, 0, Filter(3), false},
      {"mode 2, below the minimum price", u"000005", 500, 12, 9990, 0, 0, 0, 0, Filter(2, 10000), false},
      {"mode 2, at the minimum price", u"000005", 500, 12, 10000, 0, 0, 0, 0, Filter(2, 10000), true},
      {"price range shows a preferred share", u"005935", 0, 0, 5000, 0, 0, 0, 0, Filter(0, 1000, 6000), true},
      {"above the maximum", u"005930", 0, 0, 7000, 0, 0, 0, 0, Filter(0, 0, 6000), false},
      {"no price with a range", u"005930", 0, 0, 0, 0, 0, 0, 0, Filter(0, 0, 6000), false},
      {"range back at 0 and 0", u"005935", 0, 0, 5000, 0, 0, 0, 0, Filter(0, 0, 0), false},
  };
  for (const FilterCase& c : cases) {
    // A new zero-filled stock for each case keeps the flags of one row out of the next.
    auto s = MakeStock(c.code);
    s->trade_score = c.score;
    s->sensitivity = c.sensitivity;
    s->price = c.price;
    s->is_managed = static_cast<uint8_t>(c.managed);
    s->warning = static_cast<uint8_t>(c.warning);
    s->credit_ok = static_cast<uint8_t>(c.credit);
    s->interest_flag = static_cast<uint8_t>(c.interest);
    EXPECT_EQ(MarketFilterShows(s.get(), c.filter), c.shown) << c.name;
  }
  EXPECT_FALSE(MarketFilterShows(nullptr, Filter(0)));
}

// The full fill does not look at the last digit: every case uses 005935 and the default filter
// shows it. The exclusions are still applied, and they win over the interest list, as the stock
// that is both an interest and a credit stock is hidden.
TEST(StockListFilter, RowsShownByTheFullFill) {
  struct Case {
    const char* name;
    int managed, warning, credit, interest;
    market_filter_s filter;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"defaults show a preferred share too", 0, 0, 0, 0, market_filter_s{}, true},
      {"managed, excluded", 1, 0, 0, 0, With(Filter(0), 0, 1, 0), false},
      {"warned, excluded", 0, 1, 0, 0, With(Filter(0), 0, 1, 0), false},
      {"interest only, not one", 0, 0, 0, 0, With(Filter(0), 1, 0, 0), false},
      {"interest only, one", 0, 0, 0, 1, With(Filter(0), 1, 0, 0), true},
      {"credit, excluded", 0, 0, 1, 1, With(Filter(0), 1, 0, 1), false},
      {"credit, not excluded", 0, 0, 1, 0, market_filter_s{}, true},
  };
  for (const Case& c : cases) {
    auto s = MakeStock(u"005935");
    s->is_managed = static_cast<uint8_t>(c.managed);
    s->warning = static_cast<uint8_t>(c.warning);
    s->credit_ok = static_cast<uint8_t>(c.credit);
    s->interest_flag = static_cast<uint8_t>(c.interest);
    EXPECT_EQ(MarketFillShows(s.get(), c.filter), c.shown) << c.name;
  }
}

TEST(StockListFooter, CountsAndTheRiseFallText) {
  // The stocks point at these local arrays. Declared first, the arrays are destroyed last and
  // outlive the stocks.
  char16_t caution[] = u"투자주의", empty[] = u"";
  auto a = MakeStock(u"000010"), b = MakeStock(u"000020"), c = MakeStock(u"000030");
  a->supervision_text = caution;
  a->change = 10;
  b->supervision_text = empty;
  b->credit_ok = 1;
  b->is_managed = 1;
  b->change = -5;
  market_counts_s counts;
  // The counts add up over the calls. The first stock has a caution text, the second an empty one
  // and the third none at all, and only the first is counted. The third also has a change of 0,
  // which is neither rising nor falling.
  for (Stock_s* s : {a.get(), b.get(), c.get()}) CountMarketStock(s, &counts);
  CountMarketStock(nullptr, &counts);
  EXPECT_EQ(counts.caution, 1);
  EXPECT_EQ(counts.credit, 1);
  EXPECT_EQ(counts.managed, 1);
  EXPECT_EQ(counts.rising, 1);
  EXPECT_EQ(counts.falling, 1);

  // The caller passes the ratio in; it is printed as given with one decimal. When one side has no
  // stocks and the ratio is 0, the whole text stays empty.
  EXPECT_EQ(RiseFallText(10, 5, 200), u"상승(10)/하락(5) (200.0)");
  EXPECT_EQ(RiseFallText(10, 0, 0), u"");
  EXPECT_EQ(RiseFallText(0, 3, 0), u"");
}

// ---- order-list rows

TEST(StockListOrderRows, ASentOrderCarriesTheAmountAndTheTime) {
  auto s = MakeStock(u"005930");
  auto pair = MakeStock(u"005930X", 'N');
  s->price = 70000;
  s->rate = 1.5;
  s->loan_rate = 40;
  pair->price = 50.5;
  pair->rate = -0.5;
  s->paired_stock = pair.get();
  // The evaluation is 70000 * 10 = 700000, and the profit is that amount times the rate passed in:
  // 700000 * 0.003 = 2100.
  const order_row_values_s v = OrderResultValues(s.get(), 1, 10, 1, 2, 0, 0.003, u"10:00:00.000");
  EXPECT_EQ(v.market, '1');
  EXPECT_EQ(v.group, 1);
  EXPECT_EQ(v.creditType, 2);
  EXPECT_EQ(v.autoTrade, 1);
  EXPECT_EQ(v.orderQty, 10);
  EXPECT_EQ(v.expiryText, u"10:00:00.000");
  EXPECT_DOUBLE_EQ(v.evaluation, 700000);
  EXPECT_DOUBLE_EQ(v.purchase, 700000);
  EXPECT_DOUBLE_EQ(v.evalProfit, 2100);
  // The pair columns come from the stock that paired_stock points to, so that record must be alive
  // while the row values are built.
  EXPECT_DOUBLE_EQ(v.pairPrice, 50.5);
  EXPECT_DOUBLE_EQ(v.pairRate, -0.5);
  EXPECT_DOUBLE_EQ(v.marginPercent, 40);
  // No list entry stands behind this order, so there is no place to write its row back to.
  EXPECT_EQ(v.entryOrderRow, nullptr);
}

// Most sources get different numbers, so a column that reads the wrong field shows up as a wrong
// value. The order quantity 10 and the held quantity 25 matter most, since the row uses one or the
// other depending on the call.
TEST(StockListOrderRows, AnEntrysOrderWithAndWithoutTheTime) {
  auto s = MakeStock(u"005930");
  auto pair = MakeStock(u"005930X", 'N');
  s->price = 11000;
  s->rate = 2;
  pair->price = 10000;
  s->paired_stock = pair.get();
  auto e = std::make_unique<StockTrade_s>();
  e->stock = s.get();
  e->kind = 2;
  e->sub_kind = 1;
  e->auto_sell = 1;
  e->sell_weight = 50;
  e->option.stop_loss_rate = -3;
  e->option.ladder_step = 2;
  e->last_order_qty = 10;
  e->last_order_price = 12000;
  e->buy_price = 10000;
  e->since_signal = 7;
  e->tick_hits = 3;
  e->quantity = 25;
  e->purchase_amount = 250000;
  e->fees = 55;
  e->loan_date = 20261201;
  e->account_slot = 1;

  order_row_values_s v;
  ASSERT_TRUE(OrderListValues(e.get(), 1, true, u"t", &v));
  EXPECT_EQ(v.creditType, 2);
  EXPECT_EQ(v.special, 1);
  EXPECT_EQ(v.group, 1);
  EXPECT_DOUBLE_EQ(v.sellWeight, 50);
  EXPECT_DOUBLE_EQ(v.stopLossRate, -3);
  EXPECT_DOUBLE_EQ(v.gapRate, 2);
  // The amounts start from the last order: 10 * 10000 bought is 100000, the profit is (12000 -
  // 10000) * 10 = 20000, and that is 20 percent of the amount.
  EXPECT_DOUBLE_EQ(v.evaluation, 100000);
  EXPECT_DOUBLE_EQ(v.evalProfit, 20000);
  EXPECT_DOUBLE_EQ(v.profitRate, 20);
  EXPECT_DOUBLE_EQ(v.premiumRate, 10);
  EXPECT_DOUBLE_EQ(v.count, 7);
  EXPECT_DOUBLE_EQ(v.heldQty, 10);
  // With the time asked for, the purchase is the current price times the last order quantity,
  // 11000 * 10, and the count is the one since the signal.
  EXPECT_DOUBLE_EQ(v.purchase, 110000);
  EXPECT_EQ(v.expiryText, u"t");
  EXPECT_EQ(v.loanDate, 20261201u);
  EXPECT_EQ(v.splitAccount, 1);
  // The row value points into the entry, so it must not be used after the entry is gone.
  EXPECT_EQ(v.entryOrderRow, &e->result_row);

  // Group 4 without the time describes the holding instead: the count comes from tick_hits, and
  // the quantity and purchase amount are the entry's own 25 and 250000. The same value struct is
  // used again, so the empty time also shows that the earlier "t" does not survive.
  ASSERT_TRUE(OrderListValues(e.get(), 4, false, u"t", &v));
  EXPECT_DOUBLE_EQ(v.count, 3);
  EXPECT_DOUBLE_EQ(v.heldQty, 25);
  EXPECT_DOUBLE_EQ(v.purchase, 250000);
  EXPECT_EQ(v.expiryText, u"");
  // Group 2 takes the time like add-time.
  ASSERT_TRUE(OrderListValues(e.get(), 2, false, u"t", &v));
  EXPECT_EQ(v.expiryText, u"t");

  // No buy price: no rate.
  e->buy_price = 0;
  ASSERT_TRUE(OrderListValues(e.get(), 1, true, u"t", &v));
  EXPECT_DOUBLE_EQ(v.profitRate, 0);
  // Only the rate needs the division by the buy price. The profit is still worked out, now as
  // (12000 - 0) * 10.
  EXPECT_DOUBLE_EQ(v.evalProfit, 120000);

  // An entry without a stock and a null entry both answer false, so callers have to check the
  // answer before they use the values.
  e->stock = nullptr;
  EXPECT_FALSE(OrderListValues(e.get(), 1, true, u"t", &v));
  EXPECT_FALSE(OrderListValues(nullptr, 1, true, u"t", &v));
}

// The amount is price times quantity, held to at most 10000000 and at least the minimum. For 1000
// shares at 20000 the product 20000000 is capped and the quantity becomes 10000000 / 20000 = 500.
// A single share at 1000 is raised to 5000 while its quantity stays 1.
TEST(StockListSplitValues, UnsetValuesFollowThePriceTheCapAndTheMinimum) {
  struct Case {
    const char* name;
    double qty, price, minMoney, splitQty, splitAmount;
    double wantQty, wantAmount;
  };
  // Values that are both set stay as they are. If the amount alone is unset, the quantity is
  // worked out again as well, so 3 becomes 10. Without a price nothing can be derived and both
  // stay 0.
  const std::vector<Case> cases = {
      {"price x quantity", 10, 5000, 5000, 0, 0, 10, 50000},      {"capped", 1000, 20000, 5000, 0, 0, 500, 10000000},
      {"raised to the minimum", 1, 1000, 5000, 0, 0, 1, 5000},    {"set already", 10, 5000, 5000, 3, 15000, 3, 15000},
      {"only the amount unset", 10, 5000, 5000, 3, 0, 10, 50000}, {"no price", 10, 0, 5000, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto e = std::make_unique<StockTrade_s>();
    e->quantity = c.qty;
    e->split_qty = c.splitQty;
    e->split_amount = c.splitAmount;
    FillUnsetSplitValues(e.get(), c.price, c.minMoney);
    EXPECT_DOUBLE_EQ(e->split_qty, c.wantQty) << c.name;
    EXPECT_DOUBLE_EQ(e->split_amount, c.wantAmount) << c.name;
  }
  // A null entry is ignored.
  FillUnsetSplitValues(nullptr, 1, 1);
}

// ---- the real-time list

TEST(StockListRealTime, CodesAreWalkedFromTheSendPosition) {
  // Each code takes 7 characters with its separator, so the codes start at 0, 7 and 14 and the
  // list is 21 long.
  const std::u16string list = u"005930;000660;035720;";
  int pos = 0;
  std::u16string code;
  ASSERT_TRUE(NextListCode(list, &pos, u';', &code));
  EXPECT_EQ(code, u"005930");
  EXPECT_EQ(pos, 7);
  ASSERT_TRUE(NextListCode(list, &pos, u';', &code));
  EXPECT_EQ(code, u"000660");
  ASSERT_TRUE(NextListCode(list, &pos, u';', &code));
  EXPECT_EQ(code, u"035720");
  // The position becomes -1 with the last code and not one call later. The call after it then
  // answers false, so a loop over the list ends by itself.
  EXPECT_EQ(pos, -1);
  EXPECT_FALSE(NextListCode(list, &pos, u';', &code));

  // The last code without a separator.
  pos = 7;
  ASSERT_TRUE(NextListCode(u"005930;000660", &pos, u';', &code));
  EXPECT_EQ(code, u"000660");
  EXPECT_EQ(pos, -1);
  // This is the length of the list, one past its last separator, so there is no code left to read.
  pos = 21;
  EXPECT_FALSE(NextListCode(list, &pos, u';', &code));
  pos = 0;
  EXPECT_FALSE(NextListCode(u"", &pos, u';', &code));
}

// ---- the information page

info_page_templates_s Templates(const std::u16string& host = u"https://quote.test") {
  // The first template takes just the code. The other three take a symbol and two narrow texts,
  // which is why they use %hs; the suffix fills one of them, so AAPL with .K gives AAPL.K.
  return {host + u"/item/main.nhn#/stocks/%s/total", host + u"/worldstock/stock/%s%hs%hs/total",
          host + u"/worldstock/stock/%s%hs%hs/total", host + u"/worldstock/etf/%s%hs%hs/total"};
}

// A market without its own rule gets the domestic address, even if the stock has a symbol. D and A
// use .K and N uses .O, unless the stock carries its own suffix. For these the second address is
// the same page without the suffix. Hong Kong keeps .HK in both addresses and turns 00700 into
// 0700.
TEST(StockInfoPage, AddressesByMarket) {
  struct Case {
    const char* name;
    char market;
    const char* symbol;
    const char* ownSuffix;
    std::string address, second, suffix;
  };
  const std::vector<Case> cases = {
      {"domestic", '1', "", "", "https://quote.test/item/main.nhn#/stocks/005930/total", "", ""},
      {"unknown market", 'C', "XX", "", "https://quote.test/item/main.nhn#/stocks/005930/total", "", ""},
      {"dow", 'D', "AAPL", "", "https://quote.test/worldstock/stock/AAPL.K/total",
       "https://quote.test/worldstock/stock/AAPL/total", ".K"},
      {"amex etf", 'A', "SPY", "", "https://quote.test/worldstock/etf/SPY.K/total",
       "https://quote.test/worldstock/etf/SPY/total", ".K"},
      {"nasdaq", 'N', "TSLA", "", "https://quote.test/worldstock/stock/TSLA.O/total",
       "https://quote.test/worldstock/stock/TSLA/total", ".O"},
      {"own suffix", 'N', "TSLA", ".Q", "https://quote.test/worldstock/stock/TSLA.Q/total",
       "https://quote.test/worldstock/stock/TSLA/total", ".Q"},
      {"hong kong drops the first character", 'H', "00700", "", "https://quote.test/worldstock/stock/0700.HK/total",
       "https://quote.test/worldstock/stock/0700.HK/total", ".HK"},
  };
  for (const Case& c : cases) {
    auto s = MakeStock(u"005930", c.market);
    StockSetText(s->alt_text, c.symbol);
    StockSetText(s->code_suffix, c.ownSuffix);
    // The outputs start with a text so that the empty second address and suffix of the domestic
    // case prove they were cleared.
    std::string address = "x", second = "x", suffix = "x";
    EXPECT_EQ(BuildStockInfoPageUrls(Templates(), s.get(), &address, &second, &suffix), 1) << c.name;
    EXPECT_EQ(address, c.address) << c.name;
    EXPECT_EQ(second, c.second) << c.name;
    EXPECT_EQ(suffix, c.suffix) << c.name;
  }
}

// A null stock still succeeds, with an empty code between the slashes. Each of the three outputs
// is required, and leaving one out answers 0.
TEST(StockInfoPage, NullStockMissingBuffersAndTemplateText) {
  std::string address, second, suffix;
  EXPECT_EQ(BuildStockInfoPageUrls(Templates(), nullptr, &address, &second, &suffix), 1);
  EXPECT_EQ(address, "https://quote.test/item/main.nhn#/stocks//total");
  auto s = MakeStock(u"005930");
  EXPECT_EQ(BuildStockInfoPageUrls(Templates(), s.get(), nullptr, &second, &suffix), 0);
  EXPECT_EQ(BuildStockInfoPageUrls(Templates(), s.get(), &address, nullptr, &suffix), 0);
  EXPECT_EQ(BuildStockInfoPageUrls(Templates(), s.get(), &address, &second, nullptr), 0);
  // A host text is never read as a format: "%d" stands, "%%" is one '%'.
  EXPECT_EQ(BuildStockInfoPageUrls(Templates(u"https://q%d.test/a%%20b"), s.get(), &address, &second, &suffix), 1);
  EXPECT_EQ(address, "https://q%d.test/a%20b/item/main.nhn#/stocks/005930/total");
}

// The title must have a dash and must not be the generic one. It has to stand in the content of
// the same, properly closed tag: a dash in the content of a following tag does not count.
TEST(StockInfoPage, TheOgTitleDecides) {
  const std::u16string generic = u"네이버페이 증권";
  struct Case {
    const char* name;
    std::string page;
    bool is;
  };
  const std::vector<Case> cases = {
      {"stock page", R"(<head><meta property="og:title" content="삼성전자 - 네이버페이 증권"></head>)", true},
      {"generic title", R"(<meta property="og:title" content="네이버페이 증권">)", false},
      {"title without a dash", R"(<meta property="og:title" content="삼성전자">)", false},
      {"no og:title", R"(<meta property="og:description" content="a - b">)", false},
      {"content outside the tag", R"(<meta property="og:title"><meta content="a - b">)", false},
      {"unclosed tag", R"(<meta property="og:title" content="a - b")", false},
      {"unclosed content", R"(<meta property="og:title" content="a - b>)", false},
      {"empty page", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStockInfoPage(c.page.data(), c.page.size(), generic), c.is) << c.name;
  // The length says 10 here, so the pointer has to be checked on its own.
  EXPECT_FALSE(IsStockInfoPage(nullptr, 10, generic));
}

}  // namespace
