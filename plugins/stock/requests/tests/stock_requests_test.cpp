// The view's broker requests against the fake broker: each builder's inputs,
// TR code, request name and screen as the broker records them, the guards of
// the holdings and deposit requests, price registration and the order rules.
#include "stock_requests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fake_broker.h"
#include "varnock/stock_records.h"

namespace {

using korvath::testing::FakeBroker;
using Inputs = std::vector<std::pair<std::u16string, std::u16string>>;

// copy() takes at most 20 characters and writes no terminator, so the end of a shorter code is
// whatever the value initialisation of make_unique left in the array.
std::unique_ptr<Stock_s> MakeStock(const std::u16string& code) {
  auto stock = std::make_unique<Stock_s>();
  code.copy(stock->code, 20);
  return stock;
}

// Starts in a state that passes the guards: codes loaded, the broker connected, the account among
// those of the login. A test then breaks one condition at a time. The hooks capture `this` and
// m_pControl points at the member broker, so a Fixture must stay where it was built; a copy would
// still write to the first one.
struct Fixture {
  FakeBroker broker;
  CStockRequests rq;
  std::vector<std::u16string> logs;
  std::vector<std::pair<int, int>> timers;
  std::vector<int> sounds;
  std::vector<stock_order_s> rows, uploads;
  int stamped = -1;
  // The clock stands still unless a test moves it, so a stored tick can be compared exactly.
  uint32_t now = 5000;

  Fixture() {
    rq.m_pControl = &broker;
    rq.m_nCodeCount = 10;
    rq.m_strAccount = u"8012345611";
    // The selected account is the second of the login, so a check that looked only at the first
    // entry would refuse the orders below.
    rq.m_arLoginAccounts = {u"5555555511", u"8012345611"};
    rq.m_bConnected = 1;
    rq.tick_count = [this] { return now; };
    rq.today = [] { return std::u16string(u"20261228"); };
    rq.log = [this](const std::u16string& t) { logs.push_back(t); };
    // The 3 returned here is the entry count that appears as "(3개)" in the holdings log line.
    rq.stamp_holdings = [this](int32_t n) {
      stamped = n;
      return 3;
    };
    rq.start_timer = [this](int id, int ms) { timers.emplace_back(id, ms); };
    rq.is_known_stock = [](const std::u16string& c) { return c == u"005930"; };
    rq.queue_sound = [this](int s) { sounds.push_back(s); };
    rq.add_order_row = [this](const stock_order_s& o) { rows.push_back(o); };
    rq.upload_order = [this](const stock_order_s& o) { uploads.push_back(o); };
  }
};

// The inputs are a vector of pairs rather than a map because their order is compared as well as
// their values.
struct BuilderCase {
  const char* name;
  std::function<int(CStockRequests&)> call;
  std::u16string tr, rq_name, screen;
  int prev_next;
  Inputs inputs;
};

TEST(StockRequests, EachBuilderSendsItsTrWithItsInputsInOrder) {
  auto stock = MakeStock(u"000660");
  Stock_s* s = stock.get();
  // Shared by the evaluation and the holdings cases, which differ in TR code, request name and
  // screen but not in inputs. The last value is "1" while m_bSellByEachLoan is off.
  const Inputs balance = {{u"계좌번호", u"8012345611"},
                          {u"비밀번호", u""},
                          {u"상장폐지조회구분", u"2"},
                          {u"비밀번호입력매체구분", u"00"},
                          {u"조회구분", u"1"}};
  // Some rows pin a choice between arguments. The tick range 0x105 goes out as "5", so the higher
  // bit is not part of the number. The investor chart gets both a stock (000660) and the code
  // 999999, and the stock's code wins. An amount choice of 1 is sent as "1" and 0 as "2". The day
  // candles take their date from the today hook.
  const std::vector<BuilderCase> cases = {
      {"deposit",
       [](CStockRequests& r) { return r.RequestDeposit(u"8012345611"); },
       u"OPW00001",
       u"예수금조회",
       u"7704",
       0,
       {{u"계좌번호", u"8012345611"}, {u"비밀번호", u""}, {u"조회구분", u"1"}, {u"비밀번호입력매체구분", u"00"}}},
      {"evaluation", [](CStockRequests& r) { return r.RequestAccountBalance(u"8012345611", 0, 1, 0); }, u"OPW00004",
       u"계좌평가현황요청", u"7704", 0, balance},
      {"holdings", [](CStockRequests& r) { return r.RequestAccountBalance(u"8012345611", 1, 1, 1); }, u"OPW00018",
       u"거래내역요청", u"7703", 0, balance},
      {"holdings next page",
       [](CStockRequests& r) {
         // The value 2 is passed on as the request's prev_next, which asks for the following page
         // instead of a new listing.
         r.m_nContinuation = 2;
         return r.RequestAccountBalance(u"8012345611", 1, 1, 0);
       },
       u"OPW00018", u"거래내역요청", u"7703", 2, balance},
      {"yield",
       [](CStockRequests& r) { return r.RequestAccountYield(u"8012345611"); },
       u"OPT10085",
       u"계좌수익률",
       u"7705",
       0,
       {{u"계좌번호", u"8012345611"}}},
      {"stock info",
       [](CStockRequests& r) { return r.RequestStockInfo(u"005930", nullptr, 7712); },
       u"OPT10001",
       u"주식기본정보요청",
       u"7712",
       0,
       {{u"종목코드", u"005930"}}},
      {"day candles",
       [](CStockRequests& r) { return r.RequestChartData(nullptr, u"005930", 1, 0, nullptr); },
       u"opt10081",
       u"주식일봉차트조회",
       u"7730",
       0,
       {{u"종목코드", u"005930"}, {u"기준일자", u"20261228"}, {u"수정주가구분", u"0"}}},
      {"minute candles",
       [s](CStockRequests& r) { return r.RequestChartData(s, u"000660", 3, 0x105, nullptr); },
       u"opt10080",
       u"주식분봉차트조회",
       u"7730",
       0,
       {{u"종목코드", u"000660"}, {u"틱범위", u"5"}, {u"수정주가구분", u"0"}}},
      {"daily prices",
       [](CStockRequests& r) { return r.RequestDailyPrices(u"005930", u"20261224"); },
       u"opt10086",
       u"일별주가요청",
       u"7721",
       0,
       {{u"종목코드", u"005930"}, {u"조회일자", u"20261224"}, {u"표시구분", u"1"}}},
      {"foreign top",
       [](CStockRequests& r) { return r.RequestForeignTopTrades(u"20261224"); },
       u"OPT90009",
       u"외국인기관매매상위요청",
       u"7718",
       0,
       {{u"시장구분", u"000"}, {u"금액수량구분", u"1"}, {u"조회일자구분", u"1"}, {u"날짜", u"20261224"}}},
      {"investor chart",
       [s](CStockRequests& r) { return r.RequestInvestorTrend(s, u"999999", u"20261224", true, 1); },
       u"opt10060",
       u"종목별투자자기관별차트요청",
       u"7727",
       0,
       {{u"종목코드", u"000660"},
        {u"일자", u"20261224"},
        {u"금액수량구분", u"1"},
        {u"매매구분", u"0"},
        {u"단위구분", u"1"}}},
      {"investor trend",
       [](CStockRequests& r) { return r.RequestInvestorTrend(nullptr, u"005930", u"20261224", false, 0); },
       u"opt10059",
       u"종목별투자자기관별요청",
       u"7729",
       0,
       {{u"종목코드", u"005930"},
        {u"일자", u"20261224"},
        {u"금액수량구분", u"2"},
        {u"매매구분", u"0"},
        {u"단위구분", u"1"}}},
      {"investor totals",
       [](CStockRequests& r) { return r.RequestInvestorTotals(nullptr, u"005930", u"20261201", u"20261224", 1); },
       u"opt10061",
       u"종목별투자자기관별합계요청",
       u"7728",
       0,
       {{u"종목코드", u"005930"},
        {u"시작일자", u"20261201"},
        {u"종료일자", u"20261224"},
        {u"금액수량구분", u"1"},
        {u"매매구분", u"0"},
        {u"단위구분", u"1"}}},
  };
  // A new fixture for each row keeps busy words, request kinds and the continuation mark of one
  // builder from changing what the next one sends.
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    EXPECT_EQ(c.call(f.rq), 0);
    // Must be an ASSERT: the next line indexes requests[0], which does not exist if the builder
    // sent nothing.
    ASSERT_EQ(f.broker.requests.size(), 1u);
    const auto& sent = f.broker.requests[0];
    EXPECT_EQ(sent.tr_code, c.tr);
    EXPECT_EQ(sent.rq_name, c.rq_name);
    EXPECT_EQ(sent.screen, c.screen);
    EXPECT_EQ(sent.prev_next, c.prev_next);
    EXPECT_EQ(sent.inputs, c.inputs);

    // Without a control nothing goes out and nothing is logged.
    Fixture none;
    none.rq.m_pControl = nullptr;
    const int notReady = c.call(none.rq);
    // The not-ready value differs between builders, some giving 0 and others -1, so a caller
    // cannot read 0 as proof that a request went out.
    EXPECT_TRUE(notReady == 0 || notReady == -1);
    EXPECT_TRUE(none.logs.empty());
  }
}

// With the option on, the value that was "1" becomes "2". It is the third input of the deposit
// request but the fifth of the balance request, hence the two indexes.
TEST(StockRequests, SellByEachLoanAsksByLoan) {
  Fixture f;
  f.rq.m_bSellByEachLoan = 1;
  f.rq.RequestDeposit(u"8012345611");
  f.rq.RequestAccountBalance(u"8012345611", 1, 0, 0);
  ASSERT_EQ(f.broker.requests.size(), 2u);
  EXPECT_EQ(f.broker.requests[0].inputs[2].second, u"2");
  EXPECT_EQ(f.broker.requests[1].inputs[4].second, u"2");
}

TEST(StockRequests, ConnectionLostRefusesTrRequests) {
  Fixture f;
  f.rq.m_nDisconnectedMark = 1;
  EXPECT_EQ(f.rq.RequestDailyPrices(u"005930", u"20261224"), -301);
  EXPECT_EQ(f.rq.RequestAccountBalance(u"8012345611", 1, 1, 0), -301);
  EXPECT_TRUE(f.broker.requests.empty());
  // The refused send must still release the busy word. If it stayed set, the next holdings request
  // would be turned away as a re-entry even after the connection came back.
  EXPECT_EQ(f.rq.m_dwHoldingsBusy, 0u);
}

TEST(StockRequests, HoldingsRequestStampsCountsAndGuardsReentry) {
  Fixture f;
  // 100001 is past the range of check numbers: the count starts again at 2, the entries are
  // stamped with 2 and the count moves on to 3 for the next listing.
  f.rq.m_nBalanceRequestCount = 100001;
  f.rq.m_nHoldingsRowTotal = 40;
  int inner = 0;
  // The broker raises an event inside the send that asks for holdings again.
  f.broker.on_call = [&](const korvath::testing::BrokerCall& call) {
    // Runs while the outer call is still inside its send, when the holdings busy word is set. The
    // inner call must return -1 without reaching the control, otherwise this hook would be entered
    // again from its own request.
    if (call.method == "CommRqData") inner = f.rq.RequestAccountBalance(u"8012345611", 1, 1, 0);
  };
  // The outer call uses form 1 and the inner one form 0, so the kind left behind shows who wrote
  // last: 6020 belongs to form 1, 6019 to form 0.
  EXPECT_EQ(f.rq.RequestAccountBalance(u"8012345611", 1, 1, 1), 0);
  EXPECT_EQ(inner, -1);
  EXPECT_EQ(f.broker.requests.size(), 1u);
  EXPECT_EQ(f.stamped, 2);
  EXPECT_EQ(f.rq.m_nBalanceRequestCount, 3);
  // A first page forgets the old total of 40; -1 means that no reply has given one yet.
  EXPECT_EQ(f.rq.m_nHoldingsRowTotal, -1);
  EXPECT_EQ(f.rq.m_nCurrentRequestKind, 6019);  // the refused inner call still names its kind
  EXPECT_TRUE(f.rq.m_dwOrderState & STOCK_ORDER_HOLDINGS_SENT);
  EXPECT_EQ(f.rq.m_dwHoldingsBusy, 0u);
  EXPECT_EQ(f.rq.m_dwLastHoldingsTick, 5000u);
  EXPECT_EQ(f.logs.back(), u"잔고요청.체크 번호:2(3개)\r\n");

  // A page of a running listing keeps its totals and the entries' check
  // numbers; an empty account sends nothing.
  f.broker.on_call = nullptr;
  f.rq.m_nContinuation = 2;
  f.rq.m_nHoldingsRowTotal = 40;
  // Set back to -1 so that a stamp by the next call would show.
  f.stamped = -1;
  const size_t logs = f.logs.size();
  f.rq.RequestAccountBalance(u"8012345611", 1, 0, 0);
  EXPECT_EQ(f.rq.m_nHoldingsRowTotal, 40);
  EXPECT_EQ(f.stamped, -1);
  EXPECT_EQ(f.logs.size(), logs + 1);  // the request name only
  EXPECT_EQ(f.rq.m_nBalanceRequestCount, 3);
  EXPECT_EQ(f.rq.RequestAccountBalance(u"", 1, 1, 1), -1);
  // Form 1 leaves 6020 here although nothing is sent: the kind is written before the account is
  // checked.
  EXPECT_EQ(f.rq.m_nCurrentRequestKind, 6020);
  // Two of the four calls reached the broker: the outer first page and the continued page. The
  // inner call and the one with an empty account did not.
  EXPECT_EQ(f.broker.requests.size(), 2u);
  EXPECT_EQ(f.rq.m_dwHoldingsBusy, 0u);
}

TEST(StockRequests, DepositPasswordRetryIsArmedOnce) {
  Fixture f;
  // SetResult stays in force for later calls until it is set again, so a second request that
  // slipped through would get -202 as well.
  f.broker.SetResult("CommRqData", -202);
  EXPECT_EQ(f.rq.RequestDeposit(u"8012345611"), -202);
  // The answer -202 starts timer 22 with 100 ms for the retry. The deposit busy word stays set
  // meanwhile, which is what keeps the retry from being armed twice.
  EXPECT_EQ(f.timers, (std::vector<std::pair<int, int>>{{22, 100}}));
  EXPECT_NE(f.rq.m_dwDepositBusy, 0u);
  // 0 here means that a request is already pending, not that one was sent; the unchanged request
  // count on the next line tells the two apart.
  EXPECT_EQ(f.rq.RequestDeposit(u"8012345611"), 0);
  EXPECT_EQ(f.broker.requests.size(), 1u);
  // The password window clears the word; the next request goes out and a
  // plain answer leaves the word clear.
  f.rq.m_dwDepositBusy = 0;
  f.broker.SetResult("CommRqData", 0);
  EXPECT_EQ(f.rq.RequestDeposit(u"8012345611"), 0);
  EXPECT_EQ(f.broker.requests.size(), 2u);
  EXPECT_EQ(f.rq.m_dwDepositBusy, 0u);
  EXPECT_EQ(f.timers.size(), 1u);
}

TEST(StockRequests, RealTimeRegistration) {
  Fixture f;
  f.rq.m_strPriceList = u"005930;000660;";
  // Starts at 9 so that the 0 written by the call can be told from a result that was never
  // written.
  int out = 9;
  // A null list means the member m_strPriceList; the count 2 is passed separately and goes out as
  // given.
  EXPECT_EQ(f.rq.RegisterRealTimeCodes(21, nullptr, 2, &out), 0);
  EXPECT_EQ(out, 0);
  auto kw = f.broker.CallsOf("CommKwRqData");
  ASSERT_EQ(kw.size(), 1u);
  EXPECT_EQ(kw[0].args, (std::vector<std::u16string>{u"005930;000660;", u"0", u"2", u"0", u"다중현재가", u"7700"}));
  EXPECT_EQ(f.rq.m_nPriceRequestCount, 1);
  // A direct registration drops the bit again before it returns, unlike RegisterWatchPrices, which
  // leaves it set until the reply.
  EXPECT_EQ(f.rq.m_bPriceFlags & STOCK_PRICE_REGISTERING, 0);
  EXPECT_EQ(f.logs.front(), u"실시간 시세(코드=21) 등록(2) : 005930;000660;\r\n");
  EXPECT_EQ(f.logs.back(), u"실시간 시세 등록(2 -> 2 개 (0 skip)) <== END\r\n");

  // In flight, without codes loaded or without a list: not sent, result 0.
  f.rq.m_bPriceFlags = STOCK_PRICE_REGISTERING;
  EXPECT_EQ(f.rq.RegisterRealTimeCodes(21, nullptr, 2, &out), 0);
  f.rq.m_bPriceFlags = 0;
  f.rq.m_nCodeCount = 0;
  EXPECT_EQ(f.rq.RegisterRealTimeCodes(21, nullptr, 2, &out), 0);
  f.rq.m_nCodeCount = 10;
  // A pointer to an empty string is not the same as null: it does not fall back to m_strPriceList,
  // which still holds two codes here, and nothing is sent.
  const std::u16string empty;
  EXPECT_EQ(f.rq.RegisterRealTimeCodes(21, &empty, 0, &out), 0);
  EXPECT_EQ(f.broker.CallsOf("CommKwRqData").size(), 1u);
}

TEST(StockRequests, CodeListRegistrationKeepsTheListOnlyOnSuccess) {
  Fixture f;
  // An empty text or a count of 0 is each enough for -1, before the control is called.
  EXPECT_EQ(f.rq.RegisterCodeList(u"", 0), -1);
  EXPECT_EQ(f.rq.RegisterCodeList(u"005930;", 0), -1);
  // A queued result answers one call only, so the second registration below gets the normal 0.
  f.broker.QueueResult("CommKwRqData", -200);
  EXPECT_EQ(f.rq.RegisterCodeList(u"005930;", 1), -200);
  EXPECT_TRUE(f.rq.m_strLastRegisteredList.empty());
  EXPECT_EQ(f.logs.back(), u"실시간 시세 등록 에러(-200)\r\n");
  EXPECT_EQ(f.rq.RegisterCodeList(u"005930;000660;", 2), 0);
  EXPECT_EQ(f.rq.m_strPriceList, u"005930;000660;");
  EXPECT_EQ(f.rq.m_strLastRegisteredList, u"005930;000660;");
  EXPECT_EQ(f.rq.m_nPriceListCount, 2);
}

// Rounding to 1e-6 comes before the cut. 6.9999999 becomes 7.000000 and gives 7, while 7.9999 is
// unchanged by the rounding and is cut to 7. 1e300 must be held at 2147483647, since converting a
// double outside the range of int is undefined in C++.
TEST(StockRequests, WholeOrderValues) {
  const std::vector<std::pair<double, int>> cases = {
      {6.9999999, 7},         {7.0, 7},           {7.4, 7}, {7.9999, 7}, {0.0000004, 0}, {-0.0000004, 0},
      {12345.0000001, 12345}, {1e300, 2147483647}};
  for (const auto& [value, whole] : cases) EXPECT_EQ(CStockRequests::WholeOrderValue(value), whole) << value;
}

// The setup runs after the fixture is complete and breaks one condition. credit_kind and
// sent_loan_date are compared only when the method is SendOrderCredit.
struct OrderCase {
  const char* name;
  std::function<void(CStockRequests&, FakeBroker&)> setup;
  int credit;
  std::u16string loan_date;
  int result;
  const char* method;  // nullptr: nothing sent
  std::u16string credit_kind, sent_loan_date;
  bool follow_up;  // row, sound and upload
};

TEST(StockRequests, OrderRules) {
  const auto none = [](CStockRequests&, FakeBroker&) {};
  // Credit kind "33" with the loan's own date needs both the by-loan option and a loan date. If
  // either is absent the order goes out as "99" with the date 99991231. A cash order uses
  // SendOrder, which carries neither value.
  const std::vector<OrderCase> cases = {
      {"cash buy", none, 0, u"", 0, "SendOrder", u"", u"", true},
      {"credit by loan", [](CStockRequests& r, FakeBroker&) { r.m_bSellByEachLoan = 1; }, 1, u"20261201", 0,
       "SendOrderCredit", u"33", u"20261201", true},
      {"credit, option off", none, 1, u"20261201", 0, "SendOrderCredit", u"99", u"99991231", true},
      {"credit, no loan date", [](CStockRequests& r, FakeBroker&) { r.m_bSellByEachLoan = 1; }, 1, u"", 0,
       "SendOrderCredit", u"99", u"99991231", true},
      {"no account", [](CStockRequests& r, FakeBroker&) { r.m_strAccount.clear(); }, 0, u"", -998, nullptr, u"", u"",
       false},
      {"account not of the login", [](CStockRequests& r, FakeBroker&) { r.m_strAccount = u"1111111111"; }, 0, u"", -998,
       nullptr, u"", u"", false},
      {"not connected", [](CStockRequests& r, FakeBroker&) { r.m_bConnected = 0; }, 0, u"", -998, nullptr, u"", u"",
       false},
      {"connection lost", [](CStockRequests& r, FakeBroker&) { r.m_nDisconnectedMark = 1; }, 0, u"", -998, nullptr, u"",
       u"", false},
      {"price simulation", [](CStockRequests& r, FakeBroker&) { r.m_bPriceSimulation = 1; }, 0, u"", -307, nullptr, u"",
       u"", false},
      {"no control", [](CStockRequests& r, FakeBroker&) { r.m_pControl = nullptr; }, 0, u"", -998, nullptr, u"", u"",
       false},
      {"refused", [](CStockRequests&, FakeBroker& b) { b.SetResult("SendOrder", -308); }, 0, u"", -308, "SendOrder",
       u"", u"", false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Sound and upload are switched on here and the three flags are passed below, so a missing
    // follow-up can only come from the result of the order.
    f.rq.m_bSoundOn = 1;
    f.rq.m_bOrderUploadOn = 1;
    // Only the address matters. The order is sent with a null transfer, so the upload has to take
    // the pointer from m_pOwnTransfer.
    int own = 0;
    f.rq.m_pOwnTransfer = &own;
    c.setup(f.rq, f.broker);
    auto stock = MakeStock(u"005930");
    // The fractions check the rounding: 6.9999999 is sent as 7 and 71000.0000004 as 71000. The
    // text "A005930" is for the upload only; the order itself carries the stock's own code without
    // the letter.
    const int result =
        f.rq.SendStockOrder(2, c.credit, stock.get(), u"A005930", 6.9999999, 71000.0000004, 70500, c.loan_date,
                            STOCK_ORDER_UPLOAD | STOCK_ORDER_SOUND | STOCK_ORDER_ROW, 1, nullptr, nullptr);
    EXPECT_EQ(result, c.result);
    const auto orders = f.broker.CallsOf("SendOrder");
    const auto credits = f.broker.CallsOf("SendOrderCredit");
    if (!c.method) {
      EXPECT_TRUE(orders.empty() && credits.empty());
    } else if (std::string(c.method) == "SendOrder") {
      ASSERT_EQ(orders.size(), 1u);
      EXPECT_TRUE(credits.empty());
      EXPECT_EQ(orders[0].args, (std::vector<std::u16string>{u"주식주문", u"8888", u"8012345611", u"2", u"005930", u"7",
                                                             u"71000", u"03", u""}));
    } else {
      ASSERT_EQ(credits.size(), 1u);
      EXPECT_TRUE(orders.empty());
      EXPECT_EQ(credits[0].args,
                (std::vector<std::u16string>{u"주식주문", u"8888", u"8012345611", u"2", u"005930", u"7", u"71000",
                                             u"03", c.credit_kind, c.sent_loan_date, u""}));
    }
    EXPECT_EQ(f.rows.size(), c.follow_up ? 1u : 0u);
    // The sound number is one less than the order type: this sell, type 2, queues 1.
    EXPECT_EQ(f.sounds, c.follow_up ? std::vector<int>{1} : std::vector<int>{});
    ASSERT_EQ(f.uploads.size(), c.follow_up ? 1u : 0u);
    if (c.follow_up) {
      EXPECT_EQ(f.uploads[0].transfer, &own);
      EXPECT_EQ(f.uploads[0].code_text, u"A005930");
      EXPECT_EQ(f.rows[0].quantity, 7);
      EXPECT_EQ(f.rows[0].auto_flag, 1);
      // The pointer is handed over once: after the upload took it the member is null, so a later
      // order cannot pass on the same transfer.
      EXPECT_EQ(f.rq.m_pOwnTransfer, nullptr);
    }
    // Only one attempt, whatever the answer.
    EXPECT_LE(orders.size() + credits.size(), 1u);
  }
}

TEST(StockRequests, OrderGateRefusesBeforeTheControlAndTellsWhy) {
  struct GateCase {
    const char* name;
    std::function<void(CStockRequests&)> setup;
    double quantity;
    int simulation;
    int result;
  };
  // The rows also fix the order of the checks. "no account" sets simulation too and still gets
  // -998, so the account comes before the simulation. The quantity is rounded first: 0.9999999
  // counts as one share, 0.5 as none. Not-a-number is refused like a quantity below one.
  const std::vector<GateCase> cases = {
      {"ready", [](CStockRequests&) {}, 1, 0, 0},
      {"0.9999999 rounds to one share", [](CStockRequests&) {}, 0.9999999, 0, 0},
      {"under one share", [](CStockRequests&) {}, 0.5, 0, -998},
      {"zero shares", [](CStockRequests&) {}, 0, 0, -998},
      {"not a number", [](CStockRequests&) {}, std::nan(""), 0, -998},
      {"simulation of the caller", [](CStockRequests&) {}, 10, 1, -307},
      {"price simulation", [](CStockRequests& r) { r.m_bPriceSimulation = 1; }, 10, 0, -307},
      {"no account", [](CStockRequests& r) { r.m_strAccount.clear(); }, 10, 1, -998},
      {"not connected", [](CStockRequests& r) { r.m_bConnected = 0; }, 10, 0, -998},
      {"connection lost", [](CStockRequests& r) { r.m_nDisconnectedMark = 1; }, 10, 0, -998},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.setup(f.rq);
    std::vector<int> refused;
    f.rq.order_refused = [&](int result, Stock_s*, const std::u16string& what, double) {
      EXPECT_EQ(what, u"자동매수");
      refused.push_back(result);
    };
    auto stock = MakeStock(u"005930");
    EXPECT_EQ(f.rq.GateOrder(c.quantity, c.simulation, stock.get(), u"자동매수"), c.result);
    // The hook must be told exactly once for a refusal, with the result that is returned, and not
    // at all when the gate answers 0.
    EXPECT_EQ(refused, c.result ? std::vector<int>{c.result} : std::vector<int>{});
    EXPECT_TRUE(f.broker.CallsOf("SendOrder").empty());
  }
}

TEST(StockRequests, RefusedOrderIsLoggedWithItsText) {
  Fixture f;
  f.broker.SetResult("SendOrder", -308);
  auto stock = MakeStock(u"005930");
  f.rq.SendStockOrder(1, 0, stock.get(), u"005930", 1, 100, 100, u"", STOCK_ORDER_ROW, 0, nullptr, nullptr);
  ASSERT_FALSE(f.logs.empty());
  EXPECT_NE(f.logs.back().find(u"(-308)"), std::u16string::npos);
  // The line must be longer than its bare frame, which proves that a reason follows the number
  // without fixing its wording.
  EXPECT_GT(f.logs.back().size(), std::u16string(u"주문 거부(-308) : \r\n").size());
}

}  // namespace

namespace {

// Fills the digits from the right and stops when n reaches 0, leaving zeros in front: 150 gives
// "000150". Only six digits fit, so a larger n would lose its leading ones.
std::u16string Code(int n) {
  std::u16string code = u"000000";
  for (int i = 5; i >= 0 && n; --i, n /= 10) code[i] = static_cast<char16_t>(u'0' + n % 10);
  return code;
}

// The list follows the order of the sources and keeps the first place of a repeated code. Holdings
// give 000002 and 000001, the monitored set adds 000003, the selection 000004, and the favorites
// only 000009 because 000002 is already in. The flagged codes go to m_strFlaggedCodes and not into
// the registration.
TEST(StockRequests, WatchPricesTakeHoldingsMonitoredSelectedAndFavorites) {
  Fixture f;
  std::vector<std::unique_ptr<Stock_s>> stocks;
  for (int i = 1; i <= 150; ++i) stocks.push_back(MakeStock(Code(i)));
  f.rq.m_bCafePriceSync = 1;
  f.rq.m_bFavoritesInPrices = 1;
  int sleeps = 0;
  f.rq.sleep_ms = [&](int ms) { sleeps += ms; };
  f.rq.watch_sources = [&](stock_watch_sources_s& s) {
    s.holdings = {stocks[1].get(), stocks[0].get()};
    s.monitored = {stocks[0].get(), stocks[2].get()};  // 000001 twice: once in the list
    s.selected = u"000004";
    s.flagged = {u"000007", u"000008"};
    s.favorites = {u"000002", u"000009"};
  };
  f.rq.RegisterWatchPrices(1, 5, 0);
  auto kw = f.broker.CallsOf("CommKwRqData");
  ASSERT_EQ(kw.size(), 1u);
  EXPECT_EQ(kw[0].Arg(0), u"000002;000001;000003;000004;000009;");
  EXPECT_EQ(kw[0].Arg(2), u"5");
  EXPECT_EQ(f.rq.m_strFlaggedCodes, u"000007,000008");
  // Only the sum is checked, 20 = 4 × 5 ms; moving a pause to another step would not show here.
  EXPECT_EQ(sleeps, 20);
  // Stock 000003 is frozen as a member of the monitored set. Being selected is not enough, as
  // 000004 shows.
  EXPECT_EQ(stocks[2]->frozen, 1);
  EXPECT_EQ(stocks[3]->frozen, 0);  // only selected
  EXPECT_EQ(f.rq.m_nCurrentRequestKind, 7714);
  EXPECT_TRUE(f.rq.m_bPriceFlags & STOCK_PRICE_REGISTERING);

  // In flight: nothing happens until the reply clears the bit.
  f.rq.RegisterWatchPrices(0, 0, 1);
  // The last call passed force 1, so force does not get past a registration in flight.
  EXPECT_EQ(f.broker.CallsOf("CommKwRqData").size(), 1u);

  // 150 candidates: 100 go out; without the setting no favorites.
  f.rq.m_bPriceFlags = 0;
  // The favorites hook still offers 999999 below; only this setting keeps it out.
  f.rq.m_bFavoritesInPrices = 0;
  f.rq.watch_sources = [&](stock_watch_sources_s& s) {
    for (auto& stock : stocks) s.monitored.push_back(stock.get());
    s.favorites = {u"999999"};
  };
  f.rq.RegisterWatchPrices(0, 0, 0);
  kw = f.broker.CallsOf("CommKwRqData");
  ASSERT_EQ(kw.size(), 2u);
  EXPECT_EQ(kw[1].Arg(2), u"100");
  EXPECT_EQ(f.rq.m_nLastBuildCount, 100);
  EXPECT_EQ(kw[1].Arg(0).find(u"999999"), std::u16string::npos);
  // The candidates are taken in source order, so 000101 is the first one beyond the limit.
  // Searching for the bare code is enough, since a ';' follows each code and six digits cannot
  // match across two of them.
  EXPECT_EQ(kw[1].Arg(0).find(u"000101"), std::u16string::npos);
}

TEST(StockRequests, WatchPricesUnchangedListOrLostConnection) {
  Fixture f;
  auto stock = MakeStock(u"005930");
  f.rq.watch_sources = [&](stock_watch_sources_s& s) { s.holdings = {stock.get()}; };
  // Same text as the list that will be built. Without force nothing is sent, yet the registering
  // bit and the kind 7714 are set as they are for a sent list.
  f.rq.m_strLastRegisteredList = u"005930;";
  f.rq.RegisterWatchPrices(0, 0, 0);
  EXPECT_TRUE(f.broker.CallsOf("CommKwRqData").empty());
  EXPECT_TRUE(f.rq.m_bPriceFlags & STOCK_PRICE_REGISTERING);
  EXPECT_EQ(f.rq.m_nCurrentRequestKind, 7714);

  // A result of 1 makes the list the last registered one; -200 changes nothing.
  f.rq.m_bPriceFlags = 0;
  f.rq.m_strLastRegisteredList.clear();
  // Cleared so that the failed call below can be seen to leave the kind alone, along with the
  // flags and the last list.
  f.rq.m_nCurrentRequestKind = 0;
  f.broker.QueueResult("CommKwRqData", -200);
  f.rq.RegisterWatchPrices(0, 0, 0);
  EXPECT_TRUE(f.rq.m_strLastRegisteredList.empty());
  EXPECT_EQ(f.rq.m_bPriceFlags, 0);
  EXPECT_EQ(f.rq.m_nCurrentRequestKind, 0);
  f.broker.QueueResult("CommKwRqData", 1);
  f.rq.RegisterWatchPrices(0, 0, 0);
  EXPECT_EQ(f.rq.m_strLastRegisteredList, u"005930;");

  // Force skips the comparison with the last list but not the check for a lost connection, so the
  // count stays at two.
  f.rq.m_nDisconnectedMark = 1;
  f.rq.RegisterWatchPrices(0, 0, 1);
  EXPECT_EQ(f.broker.CallsOf("CommKwRqData").size(), 2u);
}

TEST(StockRequests, DailyPriceRotation) {
  Fixture f;
  std::vector<std::unique_ptr<Stock_s>> stocks;
  for (int i = 1; i <= 3; ++i) stocks.push_back(MakeStock(Code(i)));
  // The position is an index into the list this hook returns, so it keeps its meaning only while
  // the order of the stocks stays the same.
  f.rq.main_stocks = [&] {
    std::vector<Stock_s*> out;
    for (auto& s : stocks) out.push_back(s.get());
    return out;
  };
  for (auto& s : stocks) s->analysed = 1;
  // With all three stocks analysed, one call runs through the whole list, finds nothing to ask
  // for, marks the rotation as done and returns 0.
  EXPECT_EQ(f.rq.RequestNextDailyPrices(u"20261228", 0), 0);
  EXPECT_EQ(f.rq.m_nRotationDone, 1);
  EXPECT_TRUE(f.broker.requests.empty());

  // A new round needs both the position and the done mark put back.
  f.rq.m_nRotationPos = 0;
  f.rq.m_nRotationDone = 0;
  stocks[2]->analysed = 0;
  // Force takes 000001 although it is analysed. The next call without force goes on from there,
  // passes over 000002 and takes 000003; the third finds the list at its end and returns 0 without
  // counting a request.
  EXPECT_EQ(f.rq.RequestNextDailyPrices(u"20261228", 1), 1);
  EXPECT_EQ(f.rq.m_strRotationCode, u"000001");
  EXPECT_EQ(f.rq.RequestNextDailyPrices(u"20261228", 0), 1);
  EXPECT_EQ(f.rq.m_strRotationCode, u"000003");
  EXPECT_EQ(f.rq.RequestNextDailyPrices(u"20261228", 0), 0);
  EXPECT_EQ(f.rq.m_nRotationRequests, 2);
  ASSERT_EQ(f.broker.requests.size(), 2u);
  EXPECT_EQ(f.broker.requests[1].inputs[0].second, u"000003");
  EXPECT_EQ(f.broker.requests[1].inputs[1].second, u"20261228");
}

}  // namespace
