// Split orders, queued sells and the sell-monitoring worker: the slice
// arithmetic without a window, then the view on the fake broker.
#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include "platform/ui/msgbox.h"
#include "sell_orders.h"
#include "stock_view_fixture.h"

namespace {

using namespace talvoro_test;
using korvath::testing::BrokerCall;

// ---- the slices ----------------------------------------------------------------------------------

TEST(SellOrderRules, SplitOrderSlices) {
  // The slice stays fractional and remaining is taken from it unrounded: 100000 / 30000 gives
  // 3.333..., so 6.666... of the 10 are left although only 3 whole shares go out. A negative
  // amount means no amount limit and hands over to the split quantity. That quantity is not cut to
  // the request: 5 for a request of 3 stays 5, and remaining stops at 0 instead of becoming -2.
  struct Case {
    int32_t amount;
    double price, requested, split;
    double slice, remaining;
    int64_t shares;
  } cases[] = {
      {100000, 30000, 10, 0, 100000.0 / 30000, 10 - 100000.0 / 30000, 3},  // 3.333... goes out as 3
      {-10000, 30000, 10, 4, 4, 6, 4},                                     // no amount limit: the split quantity
      {-10000, 30000, 3, 5, 5, 0, 5},                                      // remaining never below 0
      {0, 30000, 10, 0, 0, 10, 0},                                         // amount 0: a slice of 0
      {500000, 30000, 10, 0, 10, 0, 10},                                   // within the amount: all of it
      {100000, 0, 10, 0, 10, 0, 10},                                       // no price: the requested quantity
  };
  for (const Case& c : cases) {
    const talvoro::split_slice_s s = talvoro::SplitOrderSlice(c.amount, c.price, c.requested, c.split);
    EXPECT_DOUBLE_EQ(s.slice, c.slice) << c.amount << " " << c.requested;
    EXPECT_DOUBLE_EQ(s.remaining, c.remaining) << c.amount << " " << c.requested;
    // Rounding to whole shares is a separate step after the slice, so it is checked on the slice
    // the function really returned and not on the expected one.
    EXPECT_EQ(talvoro::WholeShares(s.slice), c.shares) << c.amount << " " << c.requested;
  }
}

TEST(SellOrderRules, QueuedSellSlices) {
  // The inputs run in this order: amount, price, held quantity, split quantity, multiplier, limit
  // rate in percent, limit quantity, quantity already sold. Unlike the split order above, an
  // amount of 0 or a price above the amount still gives one share. The cut to the held quantity
  // comes after that minimum, which is why half a share held yields 0.5 and not 1. The limit
  // counts only below 100 %: with 5 allowed and 3 sold, a split of 4 shrinks to 2.
  struct Case {
    const char* what;
    talvoro::queued_sell_input_s in;
    double slice;
    bool limit;
  } cases[] = {
      {"amount limit", {100000, 30000, 10, 0, 1, 100, 0, 0}, 100000.0 / 30000, false},
      {"within the amount", {500000, 30000, 10, 0, 1, 100, 0, 0}, 10, false},
      {"amount 0 sends one share", {0, 30000, 10, 0, 1, 100, 0, 0}, 1, false},
      {"price above the amount", {10000, 30000, 10, 0, 1, 100, 0, 0}, 1, false},
      {"split quantity", {-1, 30000, 10, 4, 1, 100, 0, 0}, 4, false},
      {"split quantity at least 1", {-1, 30000, 10, 0.5, 1, 100, 0, 0}, 1, false},
      {"multiplier", {-1, 30000, 10, 3, 2, 100, 0, 0}, 6, false},
      {"cut to the held quantity", {-1, 30000, 10, 4, 5, 100, 0, 0}, 10, false},
      {"limit room", {-1, 30000, 10, 4, 1, 50, 5, 3}, 2, false},
      {"limit reached", {-1, 30000, 10, 4, 1, 50, 5, 5}, 0, true},
      {"limit at 100 is none", {-1, 30000, 10, 4, 1, 100, 5, 5}, 4, false},
      {"half a share held", {-1, 30000, 0.5, 4, 1, 100, 0, 0}, 0.5, false},
  };
  for (const Case& c : cases) {
    const talvoro::queued_sell_slice_s s = talvoro::QueuedSellSlice(c.in);
    // A slice of 0 alone would not tell why nothing can be sold, so limit_reached is checked with
    // it in each row. It is set only where the limit quantity is used up, 5 of 5.
    EXPECT_DOUBLE_EQ(s.slice, c.slice) << c.what;
    EXPECT_EQ(s.limit_reached, c.limit) << c.what;
  }
}

TEST(SellOrderRules, WholeSharesAndLoanDates) {
  // Rounding down has a small tolerance, so a quantity that floating-point arithmetic leaves just
  // under a whole number does not lose a share: 6.9999999 counts as 7, while 6.99 is still 6.
  EXPECT_EQ(talvoro::WholeShares(6.9999999), 7);
  EXPECT_EQ(talvoro::WholeShares(6.99), 6);
  EXPECT_EQ(talvoro::WholeShares(0.5), 0);
  EXPECT_EQ(talvoro::WholeShares(-3), 0);
  EXPECT_EQ(talvoro::WholeShares(5e9), 5000000000LL);  // beyond 32 bits, exact
  // NaN and negative quantities both come out as 0 shares, so a bad quotient cannot turn into an
  // order quantity.
  EXPECT_EQ(talvoro::WholeShares(std::numeric_limits<double>::quiet_NaN()), 0);

  // A loan date is given only for a credit sell, which is 2 for both cashOrCredit and direction;
  // the other combinations give an empty text. Without the by-loan setting the date is the fixed
  // 99991231. With it, the loan number is padded with zeros to eight digits, so 7 becomes
  // 00000007.
  struct Case {
    int cashOrCredit, direction;
    int32_t loan;
    bool byLoan;
    const char16_t* text;
  } cases[] = {
      {1, 2, 20261201, true, u""},         {2, 1, 20261201, true, u""},  {2, 2, 20261201, false, u"99991231"},
      {2, 2, 20261201, true, u"20261201"}, {2, 2, 7, true, u"00000007"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(talvoro::SplitOrderLoanDate(c.cashOrCredit, c.direction, c.loan, c.byLoan), c.text)
        << c.cashOrCredit << " " << c.direction << " " << c.byLoan;
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<BrokerCall> Orders(const korvath::testing::FakeBroker& broker) {
  // The result holds copies in call order, cash and credit orders mixed, so it stays usable after
  // a test clears broker.calls or sends more orders.
  std::vector<BrokerCall> orders;
  for (const BrokerCall& call : broker.calls)
    if (call.method == "SendOrder" || call.method == "SendOrderCredit") orders.push_back(call);
  return orders;
}

// Base for the view tests below. The helpers place stocks and holdings straight into the view's
// lists, and the tests then read the outcome from the fake broker's calls, the host notices, the
// log window and the trade-log file.
class StockViewSellsTest : public StockViewBrokerTest {
 protected:
  CStockView* Open() {
    CStockView* view = OpenView();
    if (!view) return nullptr;
    // Without this login an order is refused with -998 before it reaches the broker, as the
    // logged-out case further down shows. A null view is returned as it is, so each test asserts
    // on the result before using it.
    view->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
    view->m_stockOption.popup_noti_on = 1;
    return view;
  }
  Stock_s* AddStock(CStockView* view, const char16_t* code, double price) {
    Stock_s* stock = view->m_stocks.AddStock(code);
    stock->price = price;
    return stock;
  }
  // A holdings record in the list (freed with the view).
  StockTrade_s* Holding(CStockView* view, Stock_s* stock, double held, uint8_t kind = 1) {
    // calloc leaves each field that is not set here at zero, among them split_qty, sold_qty and
    // the levels. A test that takes a record out early has to release it with std::free to match.
    auto* e = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    std::memcpy(e->code, stock->code, sizeof e->code);
    e->stock = stock;
    e->kind = kind;
    e->quantity = held;
    // A sell weight of 100 means no sell limit, so the limit cannot reduce a slice unless a test
    // lowers it. The record goes into the holdings only; a test that wants it sold by the queue
    // step has to add it to SellQueue itself.
    e->sell_weight = 100;
    e->qty_ratio = 1;
    view->m_stocks.Holdings().push_back(e);
    return e;
  }
  std::string Log(CStockView* view) { return U(view->m_wndLog.GetWindowText()); }
  std::vector<gelphin_test::HostCall> Notices() { return host_.Find(VEXA_NOTI_MAIN_FRAME, 8); }
  // Today's trade log.
  std::string TradeLog() {
    // The name is built from the local date at the time of reading, in the test's own folder. If
    // no log has been written yet, the stream fails to open and the result is an empty string,
    // which the counting helper turns into 0.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char name[64];
    std::snprintf(name, sizeof name, "/logs/stock_trade_%04d%02d%02d.csv", now.wYear, now.wMonth, now.wDay);
    std::ifstream in(folder_ + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Lines of the trade log with `kindColumns` (",<kind>,<kind text>,") in them.
  int TradeLogLines(const std::string& kindColumns) {
    const std::string log = TradeLog();
    int n = 0;
    // This counts occurrences of the pattern. The commas at both ends matter: ",1,주문-매수," cannot
    // match a line whose kind merely ends in 1, such as 11.
    for (size_t at = log.find(kindColumns); at != std::string::npos; at = log.find(kindColumns, at + 1)) ++n;
    return n;
  }
};

TEST_F(StockViewSellsTest, SplitOrderSendsWholeSharesOfTheSlice) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = 100000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  double remaining = -1;
  // The two trailing zeros ask for neither a holdings record nor an order row from the routine.
  // The remaining quantity starts at -1, so the check below proves that the call wrote it.
  EXPECT_EQ(view->SendSplitOrder(stock, 1, 0, 1, 0, u"03", u"", 10, 0, &remaining, 0, nullptr,
                                 talvoro::split_record_values_s{}, 0, 0),
            0);
  EXPECT_DOUBLE_EQ(remaining, 10 - 100000.0 / 30000);
  const auto orders = Orders(broker_);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].method, "SendOrder");
  EXPECT_EQ(orders[0].Arg(3), u"1");  // buy
  EXPECT_EQ(orders[0].Arg(4), u"005930");
  EXPECT_EQ(orders[0].Arg(5), u"3");  // 3.333... shares: 3
  EXPECT_EQ(orders[0].Arg(6), u"0");
  EXPECT_EQ(orders[0].Arg(7), u"03");
  EXPECT_EQ(view->m_nLastCommandCode, 7715);
  EXPECT_EQ(view->m_nOrderStateFlag, 2);
  const auto notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].t1, u"005930");
  // The total in the notice comes from the fractional slice, 30000 x 3.333... = 100000, and the
  // rest of 6.666... is shown rounded as 7. The queued sell further down reports its total from
  // whole shares instead.
  EXPECT_EQ(U(notices[0].t2), " : 30000 x 3 = 100000\r\n주문 : 3 / 잔량 : 7");

  // Without an amount limit the caller's split quantity goes in one order.
  view->m_stockOption.split_sell_money = -10000;
  // The code is accepted with its leading A and finds the stock added as 005930. With the amount
  // limit off, the split quantity of 4 goes out and 10 - 4 = 6 remain.
  EXPECT_EQ(view->SendSplitOrderByCode(u"A005930", 1, 0, 2, 0, u"03", u"", 10, 4, &remaining, 0, nullptr, 0, 0), 0);
  ASSERT_EQ(Orders(broker_).size(), 2u);
  EXPECT_EQ(Orders(broker_)[1].Arg(3), u"2");
  EXPECT_EQ(Orders(broker_)[1].Arg(5), u"4");
  EXPECT_DOUBLE_EQ(remaining, 6);
  // An unknown code and a null stock end in the same -998, and neither reaches the broker: the
  // count of orders stays at 2.
  EXPECT_EQ(view->SendSplitOrderByCode(u"999999", 1, 0, 2, 0, u"03", u"", 10, 4, &remaining, 0, nullptr, 0, 0), -998);
  EXPECT_EQ(view->SendSplitOrder(nullptr, 1, 0, 2, 0, u"03", u"", 10, 4, &remaining, 0, nullptr,
                                 talvoro::split_record_values_s{}, 0, 0),
            -998);
  EXPECT_EQ(Orders(broker_).size(), 2u);
}

TEST_F(StockViewSellsTest, SplitAmountZeroSendsNothing) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = 0;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  double remaining = -1;
  // The slice is 0, so the order is refused, but remaining is still written and holds the full 10.
  // The record and order-row arguments are set here to show that a refused order leaves nothing
  // behind in the sell queue.
  EXPECT_EQ(view->SendSplitOrder(stock, 1, 0, 1, 0, u"03", u"", 10, 0, &remaining, 0, nullptr,
                                 talvoro::split_record_values_s{}, 1, 7),
            -998);
  EXPECT_DOUBLE_EQ(remaining, 10);
  EXPECT_TRUE(Orders(broker_).empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_NE(Log(view).find("주문 거부(-998)"), std::string::npos) << Log(view);
  EXPECT_TRUE(view->m_stocks.SellQueue().empty());
}

TEST_F(StockViewSellsTest, CreditSellCarriesItsLoanDate) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  struct Case {
    BYTE byLoan;
    const char16_t *kind, *loan;
  } cases[] = {{0, u"99", u"99991231"}, {1, u"33", u"20261201"}};
  for (const Case& c : cases) {
    // The setting is held in two places, the view's option and the request object, and both are
    // changed together so that the order kind and the loan date agree. Clearing the broker's calls
    // in each pass lets the check below expect exactly one order.
    view->m_stockOption.sell_by_each_loan = c.byLoan;
    view->m_requests.m_bSellByEachLoan = c.byLoan;
    broker_.calls.clear();
    // The caller may pass nullptr for the remaining quantity when it has no use for it.
    EXPECT_EQ(view->SendSplitOrder(stock, 2, 20261201, 2, 0, u"03", u"", 5, 5, nullptr, 0, nullptr,
                                   talvoro::split_record_values_s{}, 0, 0),
              0);
    const auto orders = Orders(broker_);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].method, "SendOrderCredit");
    EXPECT_EQ(orders[0].Arg(8), c.kind);
    EXPECT_EQ(orders[0].Arg(9), c.loan);
  }
}

TEST_F(StockViewSellsTest, RecordedSplitOrderGetsAHoldingsRecordInTheQueue) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  talvoro::split_record_values_s values;
  // The second-last argument asks for the record and the last one for the order row. With 1 and 0
  // the sent order leaves a holdings record that is also put in the sell queue.
  EXPECT_EQ(view->SendSplitOrder(stock, 1, 0, 1, 0, u"03", u"", 5, 5, nullptr, 0, nullptr, values, 1, 0), 0);
  StockTrade_s* trade = view->FindHoldingEntry(u"005930", 1, 0);
  ASSERT_NE(trade, nullptr);
  EXPECT_DOUBLE_EQ(trade->qty_ratio, 1);
  EXPECT_EQ(trade->order_side, 1);
  ASSERT_EQ(view->m_stocks.SellQueue().count(trade), 1u);
  // The queue's value tells the entries apart: 1 for this recorded order, whereas the sells queued
  // in the tests below carry 9999.
  EXPECT_EQ(view->m_stocks.SellQueue()[trade], 1);
  // Found again, not made twice.
  EXPECT_EQ(view->FindOrAddTradeRecord(stock, 1, 1, 0, values, 0), trade);
  // With the order-row flag the routine's row stands for it: no record.
  Stock_s* other = AddStock(view, u"000660", 100000);
  const int rows = view->m_wndOrderList.GetRecords()->GetCount();
  EXPECT_EQ(view->SendSplitOrder(other, 1, 0, 1, 0, u"03", u"", 5, 5, nullptr, 0, nullptr, values, 1, 7), 0);
  EXPECT_EQ(view->FindHoldingEntry(u"000660", 1, 0), nullptr);
  EXPECT_EQ(view->m_wndOrderList.GetRecords()->GetCount(), rows + 1);
}

TEST_F(StockViewSellsTest, QueuedSellSendsItsSliceAndBooksIt) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = 100000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  // Kind 2 makes this a credit holding, so the step has to use SendOrderCredit and also book the
  // loan part of what is left.
  StockTrade_s* trade = Holding(view, stock, 10, 2);
  stock->loan_rate = 40;
  // The amount limit decides here: 100000 / 30000 is 3.333..., so 3 shares go out and not the
  // split quantity of 4.
  trade->split_qty = 4;
  view->m_stocks.SellQueue()[trade] = 9999;
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  EXPECT_TRUE(view->m_stocks.SellQueue().empty());
  const auto orders = Orders(broker_);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].method, "SendOrderCredit");
  EXPECT_EQ(orders[0].Arg(3), u"2");
  EXPECT_EQ(orders[0].Arg(5), u"3");
  EXPECT_DOUBLE_EQ(trade->last_order_qty, 3);
  EXPECT_DOUBLE_EQ(trade->sold_qty, 3);
  // Booking uses the whole shares sent and not the fractional slice: 10 - 3 = 7 left, worth 7 x
  // 30000 = 210000, of which the loan rate of 40 % gives 84000.
  EXPECT_DOUBLE_EQ(trade->quantity, 7);
  EXPECT_DOUBLE_EQ(trade->left_qty, 7);
  EXPECT_DOUBLE_EQ(trade->last_order_price, 30000);
  EXPECT_DOUBLE_EQ(trade->remaining_value, 210000);
  EXPECT_DOUBLE_EQ(trade->remaining_loan_value, 84000);
  EXPECT_EQ(trade->order_seq, view->m_nOrderSequence);
  EXPECT_EQ(trade->remove_flag, 0);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(U(Notices()[0].t2), " : 30000 x 3 = 90000\r\n주문 : 3 / 잔량 : 7");
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 0);

  // The last shares: sold out.
  view->m_stockOption.split_sell_money = -10000;
  // The first step left 7 shares, so a split quantity of 7 sells the position out. The level's
  // sell count is preset to 2 to show that selling out resets it along with setting remove_flag.
  // The record itself stays in the list and can still be read.
  trade->split_qty = 7;
  trade->levels[3].sells = 2;
  view->m_stocks.SellQueue()[trade] = 9999;
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  EXPECT_EQ(Orders(broker_).back().Arg(5), u"7");
  EXPECT_DOUBLE_EQ(trade->quantity, 0);
  EXPECT_EQ(trade->remove_flag, 1);
  EXPECT_EQ(trade->levels[3].sells, 0);

  // A split quantity of 0 is first recomputed from the record's split value
  // (40 % of the sellable 10 shares).
  StockTrade_s* fresh = Holding(view, AddStock(view, u"000660", 30000), 10);
  fresh->option.split_amount = 40;
  EXPECT_EQ(view->SendQueuedSellOrder(nullptr, fresh, 1, 7), 1);
  EXPECT_DOUBLE_EQ(fresh->split_qty, 4);
  EXPECT_EQ(Orders(broker_).back().Arg(5), u"4");
}

TEST_F(StockViewSellsTest, QueuedSellBelowOneShareOrAtItsLimitSendsNothing) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  // Both cases end below one whole share by different routes. With half a share the split of 4 is
  // cut to the held 0.5, which rounds down to 0. In the other, 5 of the 5 shares allowed at a
  // weight of 50 are already sold, so there is no room left.
  struct Case {
    const char* what;
    double held, limitRate, limitQty, sold;
  } cases[] = {
      {"half a share", 0.5, 100, 0, 0},
      {"at its sell limit", 10, 50, 5, 5},
  };
  for (const Case& c : cases) {
    StockTrade_s* trade = Holding(view, stock, c.held);
    trade->split_qty = 4;
    trade->sell_weight = c.limitRate;
    trade->sellable_qty = c.limitQty;
    trade->sold_qty = c.sold;
    EXPECT_EQ(view->SendQueuedSellOrder(nullptr, trade, 1, 7), 0) << c.what;
    EXPECT_DOUBLE_EQ(trade->quantity, c.held) << c.what;
    EXPECT_DOUBLE_EQ(trade->sold_qty, c.sold) << c.what;
  }
  EXPECT_TRUE(Orders(broker_).empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(TradeLogLines(",69,주문불가(초과/금액미달),"), 2) << TradeLog();
  // The log shows the slice before rounding, 0.5 shares x 30000 = 15000, so the reason for the
  // refusal can be read from the line.
  EXPECT_NE(TradeLog().find("현재가:30000.000000/ 주문수량: 0.500000/ 주문총액:15000.000000/ 최소주문액:"),
            std::string::npos)
      << TradeLog();
}

TEST_F(StockViewSellsTest, NothingGoesOutInSimulationLoggedOutOrWithoutAccount) {
  struct Case {
    const char* what;
    int simulation, connected;
    const char16_t* account;
    // queuedResult is not what the queue step returns. It says whether the sell is booked: 1 means
    // 4 of the 10 shares are taken off and 6 remain, 0 means the record keeps its 10.
    int splitResult, queuedResult;
  } cases[] = {
      {"simulation", 1, 1, u"8012345611", -307, 1},
      {"logged out", 0, 0, u"8012345611", -998, 0},
      {"no account", 0, 1, u"", -998, 0},
      {"foreign account", 0, 1, u"9999999999", -998, 0},
  };
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  for (const Case& c : cases) {
    // Each pass sets all three values, so no case inherits the connection or account state of the
    // one before.
    view->m_requests.m_bPriceSimulation = static_cast<uint8_t>(c.simulation);
    view->m_requests.m_bConnected = static_cast<uint8_t>(c.connected);
    view->m_requests.m_strAccount = c.account;
    EXPECT_EQ(view->SendSplitOrder(stock, 1, 0, 1, 0, u"03", u"", 5, 5, nullptr, 0, nullptr,
                                   talvoro::split_record_values_s{}, 0, 7),
              c.splitResult)
        << c.what;
    StockTrade_s* trade = Holding(view, stock, 10);
    trade->split_qty = 4;
    view->m_stocks.SellQueue()[trade] = 9999;
    // The step returns 1 because it took an entry off the queue, whether or not the order was
    // accepted. A refused sell is therefore not tried again by itself; it has to be queued anew.
    EXPECT_EQ(view->ExecuteNextQueuedSell(), 1) << c.what;
    EXPECT_TRUE(view->m_stocks.SellQueue().empty()) << c.what;
    // A simulated sell is booked as if sent; a refused one leaves the record.
    EXPECT_DOUBLE_EQ(trade->quantity, c.queuedResult ? 6 : 10) << c.what;
    // The view frees the records still in its holdings, so the pointer must leave the list before
    // std::free; otherwise the record would be freed twice. At this point it has already left the
    // sell queue.
    view->m_stocks.Holdings().erase(
        std::remove(view->m_stocks.Holdings().begin(), view->m_stocks.Holdings().end(), trade),
        view->m_stocks.Holdings().end());
    std::free(trade);
  }
  EXPECT_TRUE(Orders(broker_).empty());
  const std::string log = Log(view);
  EXPECT_NE(log.find("시뮬레이션 주문(-307)"), std::string::npos) << log;
  EXPECT_NE(log.find("주문 거부(-998)"), std::string::npos) << log;
  // Each refusal has one trade-log line (3 cases x split and queued); the
  // simulated orders are logged as orders, with the simulation column set.
  EXPECT_EQ(TradeLogLines(",70,주문-에러(NOT EXECUTED),"), 6) << TradeLog();
  EXPECT_EQ(TradeLogLines(",1,주문-매수,"), 1) << TradeLog();
  EXPECT_EQ(TradeLogLines(",9,주문-매도2,"), 1) << TradeLog();
}

TEST_F(StockViewSellsTest, BrokerAnswersOfAQueuedSell) {
  // 0 books the slice; -308, -300 and -998 leave the record as it was.
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  // Each answer gets a fresh record of 10 shares, so a booking in one pass cannot hide in the
  // next.
  for (int answer : {-308, -300, -998, 0}) {
    broker_.QueueResult("SendOrder", answer);
    StockTrade_s* trade = Holding(view, stock, 10);
    trade->split_qty = 4;
    // Unlike the queue step, this call returns 1 only when the sell was booked.
    EXPECT_EQ(view->SendQueuedSellOrder(nullptr, trade, 1, 7), answer == 0 ? 1 : 0) << answer;
    EXPECT_DOUBLE_EQ(trade->quantity, answer == 0 ? 6 : 10) << answer;
    EXPECT_DOUBLE_EQ(trade->sold_qty, answer == 0 ? 4 : 0) << answer;
  }
  // All four orders reached the broker, and the broker's answer decides what follows: three error
  // lines for the failures, and one notice and one sell line for the 0.
  EXPECT_EQ(Orders(broker_).size(), 4u);
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_EQ(TradeLogLines(",70,주문-에러(NOT EXECUTED),"), 3) << TradeLog();
  EXPECT_EQ(TradeLogLines(",9,주문-매도2,"), 1) << TradeLog();
}

TEST_F(StockViewSellsTest, WorkerStepLogsFirstAndLeavesTheWindowsToTheViewThread) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  StockTrade_s* trade = Holding(view, stock, 10);
  trade->split_qty = 4;
  view->m_stocks.SellQueue()[trade] = 9999;
  const int rows = view->m_wndOrderList.GetRecords()->GetCount();
  std::thread worker([view] { view->ExecuteNextQueuedSell(); });
  // Joining first means that whatever is still missing below is waiting for the view's thread and
  // not for the worker. Pump then delivers it.
  worker.join();
  // The order and its trade-log line are there; the notice and the order
  // row wait for the view's thread.
  EXPECT_EQ(Orders(broker_).size(), 1u);
  EXPECT_EQ(TradeLogLines(",9,주문-매도2,"), 1) << TradeLog();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(view->m_wndOrderList.GetRecords()->GetCount(), rows);
  gelphin_test::Pump();
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_EQ(view->m_wndOrderList.GetRecords()->GetCount(), rows + 1);
}

TEST_F(StockViewSellsTest, TwoThreadsSteppingTheQueueSendEachRecordOnce) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  constexpr int kRecords = 40;
  std::vector<StockTrade_s*> trades;
  for (int i = 0; i < kRecords; ++i) {
    char16_t code[8];
    // The six digits are written from the last place backwards, giving the codes 100000 to 100039.
    // They have to differ, because the check for double sends counts distinct codes.
    for (int d = 0, v = 100000 + i; d < 6; ++d, v /= 10) code[5 - d] = static_cast<char16_t>(u'0' + v % 10);
    code[6] = 0;
    StockTrade_s* trade = Holding(view, AddStock(view, code, 1000), 10);
    trade->split_qty = 10;
    // The queue is filled before either thread starts, so this needs no lock.
    view->m_stocks.SellQueue()[trade] = 9999;
    trades.push_back(trade);
  }
  std::atomic<int> taken{0};
  // A step that finds the other thread's step running takes nothing, so the
  // threads try until everything is taken or a generous time is up (a slow
  // build can hold one step long enough to use up any fixed number of tries).
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  auto step = [&] {
    while (taken.load() < kRecords && std::chrono::steady_clock::now() < until) {
      // The step returns 1 for an entry taken and 0 otherwise, so the sum over both threads is the
      // number of entries taken. The counter is atomic because both threads add to it.
      taken += view->ExecuteNextQueuedSell();
      std::this_thread::yield();
    }
  };
  std::thread a(step), b(step);
  a.join();
  b.join();
  gelphin_test::Pump();
  EXPECT_EQ(taken.load(), kRecords);
  const auto orders = Orders(broker_);
  ASSERT_EQ(orders.size(), static_cast<size_t>(kRecords));
  std::set<std::u16string> codes;
  for (const auto& order : orders) codes.insert(order.Arg(4));
  // Forty orders with forty different codes mean that no record was sent twice and none was left
  // out; the order count alone would not show a swap of the two.
  EXPECT_EQ(codes.size(), static_cast<size_t>(kRecords));
  for (StockTrade_s* trade : trades) EXPECT_DOUBLE_EQ(trade->quantity, 0);
  // The notices were posted by the threads and shown on the view's thread.
  EXPECT_EQ(Notices().size(), static_cast<size_t>(kRecords));
}

TEST_F(StockViewSellsTest, EventInsideTheOrderCallStartsNoSecondStep) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* s1 = AddStock(view, u"000001", 1000);
  Stock_s* s2 = AddStock(view, u"000002", 1000);
  StockTrade_s* t1 = Holding(view, s1, 10);
  StockTrade_s* t2 = Holding(view, s2, 10);
  t1->split_qty = t2->split_qty = 10;
  view->m_stocks.SellQueue()[t1] = 9999;
  view->m_stocks.SellQueue()[t2] = 9999;
  // The step's own order call raises a fill notice and, inside it, the
  // view's half-second timer runs a step.
  int nested = -1;
  broker_.on_call = [&](const BrokerCall& call) {
    if (call.method == "SendOrder" && nested < 0) nested = view->ExecuteNextQueuedSell();
  };
  korvath::testing::ChejanNotice fill;
  fill.fields = {{9001, u"A000001"}, {913, u"체결"}, {900, u"10"}};
  broker_.RaiseInsideNextOrder(fill);
  // The checks count orders and entries and do not depend on which of the two records the queue
  // hands out first.
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  // The inner step takes nothing while the outer one is still inside its order call, so the second
  // entry stays queued and goes out with the next separate step.
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(Orders(broker_).size(), 1u);
  EXPECT_EQ(view->m_stocks.SellQueue().size(), 1u);
  broker_.on_call = nullptr;
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  EXPECT_EQ(Orders(broker_).size(), 2u);
}

TEST_F(StockViewSellsTest, OrderLostToADroppedLinkIsLoggedNotResent) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  StockTrade_s* trade = Holding(view, stock, 10);
  trade->split_qty = 4;
  view->m_stocks.SellQueue()[trade] = 9999;
  broker_.DropLinkOnNextOrder();
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  EXPECT_EQ(broker_.links_dropped, 1);
  EXPECT_EQ(Orders(broker_).size(), 1u);
  EXPECT_EQ(view->m_requests.m_bConnected, 0);
  // The broker did receive the order, but its outcome is unknown to the view, so no shares are
  // booked, and the entry leaves the queue so that the same sell is not sent twice.
  EXPECT_DOUBLE_EQ(trade->quantity, 10);
  EXPECT_TRUE(view->m_stocks.SellQueue().empty());
  EXPECT_NE(Log(view).find("주문 중 통신 끊김(-101)"), std::string::npos) << Log(view);
  // Queued again, it is not sent while the link is down.
  view->m_stocks.SellQueue()[trade] = 9999;
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  EXPECT_EQ(Orders(broker_).size(), 1u);
  // A split order that loses the link is not repeated either.
  view->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
  broker_.DropLinkOnNextOrder();
  EXPECT_EQ(view->SendSplitOrder(stock, 1, 0, 1, 0, u"03", u"", 5, 5, nullptr, 0, nullptr,
                                 talvoro::split_record_values_s{}, 0, 0),
            korvath::testing::FakeBroker::kDroppedLink);
  EXPECT_EQ(Orders(broker_).size(), 2u);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(StockViewSellsTest, QueriesWaitWhileTheMessageWindowIsOpen) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  const auto message = windows_->AddTopLevel(u"KHOpenAPI");
  // The fake broker itself refuses under the window, as the module does.
  EXPECT_EQ(broker_.CommRqData(u"예수금조회", u"OPW00001", 0, u"7704"), -301);
  broker_.calls.clear();
  // The result is the same -301 the broker would give, but the view finds the window itself: after
  // the calls were cleared, no CommRqData shows up.
  EXPECT_EQ(view->SendTrRequest(u"예수금조회", u"OPW00001", 0, 7704), -301);
  EXPECT_TRUE(broker_.CallsOf("CommRqData").empty());
  windows_->Remove(message);
  // With the tick at 0, the non-zero value checked below can only come from the request that is
  // sent next.
  view->m_requests.m_dwLastRequestTick = 0;
  EXPECT_EQ(view->SendTrRequest(u"예수금조회", u"OPW00001", 0, 7704), 0);
  const auto sent = broker_.CallsOf("CommRqData");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Arg(3), u"7704");
  EXPECT_NE(view->m_requests.m_dwLastRequestTick, 0u);
  EXPECT_NE(Log(view).find("예수금조회"), std::string::npos);
}

TEST_F(StockViewSellsTest, WorkerStartsStopsAndDrainsTheQueue) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  std::vector<platform::ui::MessageBoxRequest> asked;
  // The hook captures this by reference, so changing it later changes the answer to the next
  // question.
  int answer = IDNO;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    asked.push_back(r);
    return answer;
  });
  view->ToggleSellMonitoring(TRUE);
  EXPECT_FALSE(view->IsSellMonitoringRunning());
  answer = IDYES;
  view->ToggleSellMonitoring(TRUE);
  EXPECT_TRUE(view->IsSellMonitoringRunning());
  view->ToggleSellMonitoring(TRUE);  // the second start is a stop
  EXPECT_FALSE(view->IsSellMonitoringRunning());
  // The hook refers to local variables of this test and must be gone before they are. The later
  // calls pass FALSE, which starts and stops the worker without asking.
  platform::ui::SetMessageBoxTestHook(nullptr);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].text, u"Start Sell Monitoring ?");
  EXPECT_EQ(asked[0].caption, u"QUESTION");
  EXPECT_EQ(asked[2].text, u"Stop Thread?\n\nStop?");

  // Running, it sends the queued records one step at a time.
  view->m_stockOption.split_sell_money = -10000;
  Stock_s* stock = AddStock(view, u"005930", 30000);
  StockTrade_s* trade = Holding(view, stock, 10);
  trade->split_qty = 10;
  {
    // The worker steps the same queue from its own thread, so the test touches it only under the
    // view's lock.
    CSingleLockGuard lock(view);
    view->m_stocks.SellQueue()[trade] = 9999;
  }
  view->ToggleSellMonitoring(FALSE);
  for (int i = 0; i < 200; ++i) {
    {
      // The lock is released before the sleep, or the worker could not get at the queue. The loop
      // gives up after 200 rounds of 10 ms, about two seconds, and the order count below then
      // fails instead of the test hanging.
      CSingleLockGuard lock(view);
      if (view->m_stocks.SellQueue().empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  view->ToggleSellMonitoring(FALSE);
  EXPECT_FALSE(view->IsSellMonitoringRunning());
  // The worker only posts its notice, so the count below needs the messages pumped on this thread
  // first.
  gelphin_test::Pump();
  EXPECT_EQ(Orders(broker_).size(), 1u);
  EXPECT_EQ(Notices().size(), 1u);
  // A running worker is stopped and joined when the view goes.
  view->ToggleSellMonitoring(FALSE);
  EXPECT_TRUE(view->IsSellMonitoringRunning());
}

}  // namespace
