// The stock view's handling of the broker's events on the fake broker: the
// real-time records, messages, order notices, the login result and the
// condition searches, also when the broker raises an event inside a call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "broker/kh_open_api.h"
#include "dialogs/order_dlg.h"
#include "real_add_dlg.h"
#include "records/stock_grid_values.h"
#include "records/stock_list_records.h"
#include "stock_view_fixture.h"

namespace {

using korvath::testing::ChejanNotice;
using namespace talvoro_test;

// The view's own account. Notices carry it in field 9201, and one with another account is dropped
// after that single read, so a test that wants its notice handled must send this value.
constexpr char16_t kAccount[] = u"8012345611";

// Opens a view on the fake broker with one known stock, 005930. The tests raise broker events and
// then check the view's fields, its log text, its command queue and the calls the fake recorded.
class StockViewEventsTest : public StockViewBrokerTest {
 protected:
  // The login is scripted before the view opens, so the fake has its answers ready by then. A
  // failed ASSERT here ends SetUp, and googletest then skips the test body, so the tests can use
  // view_ and stock_ without checking them again.
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(view_->m_pKHOpenAPI, nullptr);
    view_->m_requests.m_strAccount = kAccount;
    stock_ = view_->m_stocks.AddStock(u"005930");
    ASSERT_NE(stock_, nullptr);
    // Forgets the calls made while the view opened. Tests that expect zero or one call count from
    // this point.
    broker_.calls.clear();
  }

  // A holdings entry of the stock (the holdings own it).
  StockTrade_s* AddEntry(int kind, uint32_t loanDate) {
    // calloc zeroes the whole entry, so tick_hits starts at 0 and the code copied below is already
    // terminated.
    auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    entry->stock = stock_;
    // Copies only the characters of the code, not its terminator; the zeroed memory behind them
    // ends the string.
    std::char_traits<char16_t>::copy(entry->code, stock_->code, std::char_traits<char16_t>::length(stock_->code));
    entry->kind = static_cast<uint8_t>(kind);
    entry->loan_date = loanDate;
    view_->m_stocks.Holdings().push_back(entry);
    return entry;
  }

  std::u16string LogText() const {
    // The length excludes the terminator, so the buffer takes one character more, and the final
    // resize drops it again. Otherwise the returned string would end in a stray null character.
    const int n = view_->m_wndLog.GetWindowTextLength();
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    view_->m_wndLog.GetWindowText(text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
  }

  int CallCount(const std::string& method) const { return static_cast<int>(broker_.CallsOf(method).size()); }

  // The events the trade log took, in order: their codes and lines (the
  // view's event record, then today's trade-log file).
  std::vector<std::pair<int, std::string>> Events() const {
    std::vector<std::pair<int, std::string>> out;
    for (const stock_view_event_s& e : view_->m_arEvents) out.emplace_back(e.kind, U(e.text));
    // The file name holds the test clock's day, 2026-12-29. If the file does not exist yet the
    // loop reads nothing, and only the view's record is returned.
    std::ifstream file(folder_ + "/logs/stock_trade_20261229.csv");
    for (std::string line; std::getline(file, line);) {
      // The event code is the number after the first comma; atoi stops at the next character that
      // is not a digit. A line without a comma has no code and is skipped.
      const size_t comma = line.find(',');
      if (comma == std::string::npos) continue;
      out.emplace_back(std::atoi(line.c_str() + comma + 1), line);
    }
    return out;
  }
  // Whether event `code` named `name` is among the events from `from` on.
  bool EventLogged(int code, const std::u16string& name, size_t from = 0) const {
    // An event matches only if its code is equal and its text contains the name. The name is
    // converted once, because Events returns narrow strings.
    const auto events = Events();
    const std::string wanted = U(name);
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].first == code && events[i].second.find(wanted) != std::string::npos) return true;
    return false;
  }

  // Raises one notice and delivers it, so the view has handled it when this returns. The kind
  // matters: with "4" the view also sends a yield request.
  void Chejan(std::vector<std::pair<int, std::u16string>> fields, const std::u16string& gubun = u"0") {
    ChejanNotice notice;
    notice.gubun = gubun;
    notice.fields = std::move(fields);
    broker_.RaiseChejan(notice);
    broker_.Deliver();
  }

  static std::vector<std::pair<int, std::u16string>> FillFields(const std::u16string& orderNo,
                                                                const std::u16string& qty) {
    // Tests change these fields by position: 0 is the account, 5 the order kind and 9 the order
    // state. The filled quantity, 911, stays last, behind the order number, because a quantity
    // that comes first gives no fill. Insert new fields with care, or those positions shift.
    return {{9201, kAccount}, {9203, orderNo},       {9001, u"A005930"}, {900, u"10"},   {902, u"4"}, {905, u"+매수"},
            {906, u"0"},      {909, u"F" + orderNo}, {910, u"-12000"},   {913, u"체결"}, {917, u"0"}, {8019, u"+3.50"},
            {911, qty}};
  }

  CStockView* view_ = nullptr;
  Stock_s* stock_ = nullptr;
};

// ---- real-time records -----------------------------------------------------------------------------

TEST_F(StockViewEventsTest, TradeRecordStoresThePriceWithoutItsSignAndCountsChangedPrices) {
  // Starts from another price, so that the first record, 71200, counts as a change.
  stock_->price = 71000;
  // With 60 free slots the series is filled from the back: the sample goes to slot 59 and the free
  // count drops to 59.
  stock_->daily_free = 60;
  // The broker puts a sign on the price to show its direction. The price is stored as 71200 and
  // the volume as 900, while the change and the rate keep their minus.
  broker_.RaiseReal(u"005930", u"주식체결", {{10, u"-71200"}, {11, u"-800"}, {12, u"-1.11"}, {13, u"+900"}});
  broker_.Deliver();
  // The record is a sample of the daily series, stamped now (10:00:00 on 2026-12-29).
  EXPECT_EQ(stock_->daily_free, 59);
  EXPECT_EQ(stock_->daily_count, 1);
  EXPECT_EQ(stock_->daily.close[59], 71200);
  EXPECT_EQ(stock_->daily.volume[59], 900);
  // The time has the hour in the top byte, so 10:00:00 is 10 << 24. The date below packs the day
  // in the low byte, the month in the next and the year above them.
  EXPECT_EQ(stock_->daily.stamps[59][0], 10 << 24);
  EXPECT_EQ(stock_->daily.stamps[59][1], 29 | (12 << 8) | (2026 << 16));
  EXPECT_EQ(stock_->price, 71200);
  EXPECT_EQ(stock_->tick_count, 1);
  EXPECT_EQ(stock_->change, -800);
  EXPECT_DOUBLE_EQ(stock_->rate, -1.11);
  EXPECT_EQ(stock_->day_volume, 900);

  // Only the sign of the price differs from the last record. The comparison uses the stored price
  // without its sign, so this is no tick, yet change and day volume are still updated.
  broker_.RaiseReal(u"005930", u"주식체결", {{10, u"+71200"}, {11, u"+100"}, {12, u"+0.14"}, {13, u"950"}});
  broker_.Deliver();
  EXPECT_EQ(stock_->price, 71200);
  EXPECT_EQ(stock_->tick_count, 1);  // the same price: no tick
  EXPECT_EQ(stock_->change, 100);
  EXPECT_EQ(stock_->day_volume, 950);
}

TEST_F(StockViewEventsTest, RecordsOfCodesWithoutAStockAreDropped) {
  broker_.RaiseReal(u"999999", u"주식체결", {{10, u"100"}});
  broker_.Deliver();
  // No field was read at all, so the record is dropped at the stock lookup and not later.
  EXPECT_EQ(CallCount("GetCommRealData"), 0);
  // The real key is the code as it stands.
  broker_.RaiseReal(u"A005930", u"주식체결", {{10, u"100"}});
  // Order notices do accept the code with a leading A, as in FillFields; real-time records do not.
  broker_.Deliver();
  EXPECT_EQ(CallCount("GetCommRealData"), 0);
  EXPECT_EQ(stock_->price, 0);
}

TEST_F(StockViewEventsTest, EveryRecordCountsTheReceptionOfTheCashAndTodaysCreditPositions) {
  // Kind 1 is a cash position and kind 2 a credit one. Of the credit entries only the one whose
  // loan date is the test clock's day may count.
  StockTrade_s* cash = AddEntry(1, 0);
  StockTrade_s* creditToday = AddEntry(2, 20261229);
  StockTrade_s* creditOld = AddEntry(2, 20261201);
  // Three different types give three hits, so the count does not depend on what the record is
  // about.
  for (const char16_t* type : {u"주식체결", u"주식호가잔량", u"업종지수"}) {
    broker_.RaiseReal(u"005930", type, {{10, u"100"}});
    broker_.Deliver();
  }
  EXPECT_EQ(cash->tick_hits, 3);
  EXPECT_EQ(creditToday->tick_hits, 3);
  EXPECT_EQ(creditOld->tick_hits, 0);
}

TEST_F(StockViewEventsTest, TheMarketRowShowsVolumeTicksChangeAndRateInTheChangesColour) {
  CStockRecord* row = talvoro::NewStockGridRecord(stock_, 1);
  ASSERT_NE(row, nullptr);
  view_->m_wndMarketList.AddRecord(row);
  // Links the row to the stock; the record below names only the code, and the view updates this
  // row for it.
  stock_->grid_row = row;
  stock_->volume = 5000;
  stock_->tick_count = 7;
  stock_->change = -300;
  stock_->rate = -0.42;
  // The record has no fields, so the values shown can only come from the stock as set above.
  broker_.RaiseReal(u"005930", u"주식우선호가", {});
  broker_.Deliver();
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellVolume), 5000);
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellReceived), 7);
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellChange), -300);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellRate), -0.42);
  EXPECT_EQ(row->GetItem(talvoro::kStockCellChange)->GetTextColor(), talvoro::kColorBlue);
  EXPECT_EQ(row->GetItem(talvoro::kStockCellRate)->GetTextColor(), talvoro::kColorBlue);
  EXPECT_EQ(view_->m_pLastRealRow, row);

  stock_->change = 200;
  stock_->rate = 0.3;
  broker_.RaiseReal(u"005930", u"주식우선호가", {});
  broker_.Deliver();
  EXPECT_EQ(row->GetItem(talvoro::kStockCellRate)->GetTextColor(), talvoro::kColorRed);
  // No change is shown in black. The rate is still 0.3 here, so only the colour of the change cell
  // is checked.
  stock_->change = 0;
  broker_.RaiseReal(u"005930", u"주식우선호가", {});
  broker_.Deliver();
  EXPECT_EQ(row->GetItem(talvoro::kStockCellChange)->GetTextColor(), talvoro::kColorBlack);
}

TEST_F(StockViewEventsTest, TheMarketOpeningRecordIsLoggedAndOtherTypesClearTheLine) {
  broker_.RaiseReal(u"005930", u"장시작시간", {{0, u"3"}, {1, u"085959"}, {2, u"000001"}});
  broker_.Deliver();
  const std::u16string line = view_->m_szMarketOpenLog;
  // The time stamp "10:00:00.000 " alone takes 13 characters, so a longer line must hold some text
  // after it.
  ASSERT_GT(line.size(), 13u);
  EXPECT_EQ(line, u"10:00:00.000 장시작시간 > 3/085959(R:000001)\r\n");
  EXPECT_NE(LogText().find(u"장시작시간 > 3/085959(R:000001)"), std::u16string::npos);

  // Not every other type clears the line: an order book record leaves it as it was, while the
  // index record after it empties it.
  broker_.RaiseReal(u"005930", u"주식호가잔량", {});
  broker_.Deliver();
  EXPECT_EQ(std::u16string(view_->m_szMarketOpenLog), line);
  broker_.RaiseReal(u"005930", u"업종지수", {});
  broker_.Deliver();
  EXPECT_EQ(view_->m_szMarketOpenLog[0], 0);
}

TEST_F(StockViewEventsTest, AMarketOpeningRecordOfLongFieldsStaysInItsLine) {
  // Three such fields make 15000 characters. The line must still end within 200, so long input is
  // cut and cannot run past the view's buffer.
  const std::u16string longText(5000, u'9');
  broker_.RaiseReal(u"005930", u"장시작시간", {{0, longText}, {1, longText}, {2, longText}});
  broker_.Deliver();
  EXPECT_LT(std::char_traits<char16_t>::length(view_->m_szMarketOpenLog), 200u);
}

// ---- messages --------------------------------------------------------------------------------------

TEST_F(StockViewEventsTest, MessagesAreAnswersOrErrorsByTheirCode) {
  // The leading code decides, not the wording: 100000 and 100001 are answers (51), while 571489 is
  // an error (52). A text without a code is an error too, even when it reads like a success.
  struct Case {
    const char16_t* message;
    int event;
    const char16_t* name;
  } cases[] = {
      {u"[100000] 조회완료", 51, u"키움.응답"},
      {u"[100001] 모의투자 조회완료", 51, u"키움.응답"},
      {u"[571489] 주문가능금액을 확인하세요", 52, u"키움.에러"},
      {u"조회완료", 52, u"키움.에러"},
  };
  for (const Case& c : cases) {
    const size_t from = Events().size();
    broker_.RaiseMsg(u"7703", u"계좌평가잔고내역요청", u"opw00018", c.message);
    broker_.Deliver();
    EXPECT_TRUE(EventLogged(c.event, c.name, from)) << U(c.message);
    // The opposite event must be absent, so a message is never logged as both.
    EXPECT_FALSE(EventLogged(c.event == 51 ? 52 : 51, c.event == 51 ? u"키움.에러" : u"키움.응답", from))
        << U(c.message);
    EXPECT_TRUE(EventLogged(c.event, u"[계좌평가잔고내역요청] [opw00018]", from)) << U(c.message);
  }
}

TEST_F(StockViewEventsTest, OrderScreenMessagesGoToTheOrderPanel) {
  ASSERT_NE(view_->m_pOrderDlg, nullptr);
  // Both messages are successes and differ in their screen number: 8888 belongs to the order
  // panel, 7703 does not.
  broker_.RaiseMsg(u"8888", u"주식주문_매수", u"KOA_NORMAL_BUY_KP_ORD", u"[100000] 매수주문이 완료되었습니다");
  broker_.RaiseMsg(u"7703", u"계좌평가잔고내역요청", u"opw00018", u"[100000] 다른 화면");
  broker_.Deliver();
  const std::u16string& shown = view_->m_pOrderDlg->m_strMessages;
  EXPECT_NE(shown.find(u"매수주문이 완료되었습니다"), std::u16string::npos);
  EXPECT_EQ(shown.find(u"다른 화면"), std::u16string::npos);
}

// ---- order and balance notices ---------------------------------------------------------------------------

TEST_F(StockViewEventsTest, ANoticeOfAnotherAccountChangesNothing) {
  const auto queued = Queue(view_);
  const int32_t mark = view_->m_requests.m_nAltDispatchMark;
  auto fields = FillFields(u"1", u"6");
  // Field 0 is the account. The notice is otherwise a full fill of kind "4", which for the view's
  // own account would record a fill and send a yield request.
  fields[0].second = u"5555555511";
  Chejan(fields, u"4");
  EXPECT_EQ(Queue(view_), queued);
  EXPECT_TRUE(view_->m_arOrderFills.empty());
  EXPECT_EQ(view_->m_requests.m_nAltDispatchMark, mark);
  EXPECT_EQ(CallCount("CommRqData"), 0);
  EXPECT_EQ(CallCount("GetChejanData"), 1);  // the account only
}

TEST_F(StockViewEventsTest, AFillIsHandedToTheFillProcessingAndTheListingAsked) {
  // The price list starts with another code, so 005930 is new to it and the test can see it being
  // added.
  view_->m_requests.m_strPriceList = u"000001;";
  view_->m_requests.m_nPriceListCount = 1;
  view_->m_requests.m_nAltDispatchMark = 0;
  Chejan(FillFields(u"0012345", u"6"));
  ASSERT_EQ(view_->m_arOrderFills.size(), 1u);
  const talvoro::stock_order_fill_s& f = view_->m_arOrderFills[0];
  EXPECT_EQ(f.stock, stock_);
  EXPECT_EQ(f.kind, 1);
  EXPECT_EQ(f.loan_date, 0);
  EXPECT_EQ(f.credit_kind, 0);
  EXPECT_EQ(f.order_kind, u"+매수");
  EXPECT_EQ(f.side, 1);
  EXPECT_EQ(f.trade_kind, 0);
  // The order number becomes a number and loses its leading zeros, while the fill number below
  // stays text.
  EXPECT_EQ(f.order_no, 12345);
  EXPECT_EQ(f.fill_no, u"F0012345");
  EXPECT_DOUBLE_EQ(f.profit_rate, 3.5);
  // Like the real-time price, the fill price "-12000" loses its sign.
  EXPECT_EQ(f.fill_price, 12000);
  EXPECT_EQ(f.order_qty, 10);
  EXPECT_EQ(f.fill_qty, 6);
  EXPECT_EQ(f.unfilled_qty, 4);
  // The fill carries the list as it was before its own code was added: one code here, although the
  // view's price list holds two by the end of the notice.
  EXPECT_EQ(f.code_list, u"000001;");
  EXPECT_EQ(f.code_count, 1);
  EXPECT_EQ(f.repopulate, 0);

  EXPECT_EQ(view_->m_requests.m_nAltDispatchMark, 1);
  // The code joined the working list: it waits for registration.
  EXPECT_EQ(view_->m_requests.m_strWaitingList, u"000001;005930;");
  EXPECT_EQ(view_->m_requests.m_nWaitingListCount, 2);
  // The fill put the code into the view's own price list at once.
  EXPECT_EQ(view_->m_requests.m_strPriceList, u"000001;005930;");
  const auto queued = Queue(view_);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), 7723), 1);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), 6019), 1);

  // A second fill of a listed code: nothing new waits; the commands are not queued twice.
  view_->m_requests.m_strPriceList = u"000001;005930;";
  // List and count are two separate fields and must be set together.
  view_->m_requests.m_nPriceListCount = 2;
  view_->m_requests.m_strWaitingList.clear();
  Chejan(FillFields(u"0012346", u"4"));
  EXPECT_EQ(view_->m_arOrderFills.size(), 2u);
  EXPECT_EQ(view_->m_requests.m_strWaitingList, u"");
  const auto again = Queue(view_);
  EXPECT_EQ(std::count(again.begin(), again.end(), 7723), 1);
  EXPECT_EQ(std::count(again.begin(), again.end(), 6019), 1);
}

TEST_F(StockViewEventsTest, ACreditFillCarriesTodaysLoanDate) {
  auto fields = FillFields(u"7", u"1");
  // Field 5 is the order kind. The credit wording turns the fill into kind 2 and dates the loan
  // with the test clock's day; a cash fill has loan date 0.
  fields[5].second = u"+신용매수";
  Chejan(fields);
  ASSERT_EQ(view_->m_arOrderFills.size(), 1u);
  EXPECT_EQ(view_->m_arOrderFills[0].kind, 2);
  EXPECT_EQ(view_->m_arOrderFills[0].loan_date, 20261229);
}

TEST_F(StockViewEventsTest, AFilledQuantityBeforeTheOrderNumberIsNoFill) {
  // The quantity arrives before the order number, the stock, the price and the state. The notice
  // still queues 6019, but 7723 is queued only along with a fill.
  Chejan({{9201, kAccount}, {911, u"5"}, {9203, u"1"}, {9001, u"005930"}, {910, u"100"}, {913, u"체결"}});
  EXPECT_TRUE(view_->m_arOrderFills.empty());
  const auto queued = Queue(view_);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), 6019), 1);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), 7723), 0);
}

TEST_F(StockViewEventsTest, AnAcceptedOrderIsNoFill) {
  auto fields = FillFields(u"1", u"0");
  fields[9].second = u"접수";
  Chejan(fields);
  EXPECT_TRUE(view_->m_arOrderFills.empty());
}

TEST_F(StockViewEventsTest, TheFirstNoticeIsLoggedOnce) {
  // The account alone is enough for a notice to pass the account check and be logged.
  Chejan({{9201, kAccount}});
  Chejan({{9201, kAccount}});
  // Bit 8 of the log marks remembers that the first notice was logged, which keeps the second one
  // silent.
  EXPECT_TRUE(view_->m_requests.m_bLogMarks & 8);
  int count = 0;
  for (const auto& e : Events()) count += e.first == 38;
  EXPECT_EQ(count, 1);
  const std::u16string text = LogText();
  const size_t first = text.find(u"잔고현황.수신");
  ASSERT_NE(first, std::u16string::npos);
  EXPECT_EQ(text.find(u"잔고현황.수신", first + 1), std::u16string::npos);
}

TEST_F(StockViewEventsTest, ABalanceNoticeAsksForTheAccountYield) {
  // Kind "4" sends one OPT10085 request with the account as its first input. Kind "1" below sends
  // none, so the count stays at 1.
  Chejan({{9201, kAccount}}, u"4");
  ASSERT_EQ(broker_.requests.size(), 1u);
  EXPECT_EQ(broker_.requests[0].tr_code, u"OPT10085");
  ASSERT_FALSE(broker_.requests[0].inputs.empty());
  EXPECT_EQ(broker_.requests[0].inputs[0].second, kAccount);
  Chejan({{9201, kAccount}}, u"1");
  EXPECT_EQ(broker_.requests.size(), 1u);
}

TEST_F(StockViewEventsTest, ANoticeRaisedInsideTheYieldRequestLeavesTheOuterNoticeIntact) {
  // The broker raises the next notice while the yield request is sent.
  broker_.timing = korvath::testing::EventTiming::Inline;
  // Lets the hook raise only one notice. It is set before the raise because inline events run at
  // once, and a request sent by the inner notice would otherwise enter the hook again.
  bool raised = false;
  broker_.on_call = [&](const korvath::testing::BrokerCall& call) {
    if (call.method != "CommRqData" || raised) return;
    raised = true;
    ChejanNotice inner;
    inner.fields = FillFields(u"2", u"1");
    broker_.RaiseChejan(inner);
  };
  ChejanNotice outer;
  outer.gubun = u"4";
  outer.fields = FillFields(u"1", u"6");
  broker_.RaiseChejan(outer);
  // The hook holds references to this test's local variables, so it is removed before they go out
  // of scope.
  broker_.on_call = nullptr;
  ASSERT_TRUE(raised);
  ASSERT_EQ(view_->m_arOrderFills.size(), 2u);
  // The inner notice is handled first, inside the outer one.
  EXPECT_EQ(view_->m_arOrderFills[0].order_no, 2);
  EXPECT_EQ(view_->m_arOrderFills[0].fill_qty, 1);
  // The outer notice continues after the inner one and must still have its own order number,
  // quantity and fill number. Values read from a notice must therefore not be kept where a nested
  // notice can overwrite them.
  EXPECT_EQ(view_->m_arOrderFills[1].order_no, 1);
  EXPECT_EQ(view_->m_arOrderFills[1].fill_qty, 6);
  EXPECT_EQ(view_->m_arOrderFills[1].fill_no, u"F1");
  const auto queued = Queue(view_);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), 6019), 1);
}

TEST_F(StockViewEventsTest, TheRecordedFillAddsItsCodeOnlyForARealFill) {
  std::u16string list = u"000001;";
  int32_t count = 1;
  int added = 0;
  // The fill price is 0 here. The fill is still recorded, but its code does not join the list; the
  // same holds for the call below that has no stock.
  EXPECT_EQ(
      view_->RecordOrderFill(stock_, 1, 0, 0, nullptr, 2, 0, 1, nullptr, 0, 0, 10, 10, 0, &list, &count, &added, 0), 0);
  EXPECT_EQ(list, u"000001;");
  EXPECT_EQ(added, 0);
  EXPECT_EQ(
      view_->RecordOrderFill(nullptr, 1, 0, 0, nullptr, 2, 0, 1, nullptr, 0, 100, 10, 10, 0, &list, &count, &added, 0),
      0);
  EXPECT_EQ(added, 0);
  // With a stock and a price the code is appended, the count goes from 1 to 2 and the added flag
  // is set.
  EXPECT_EQ(
      view_->RecordOrderFill(stock_, 1, 0, 0, nullptr, 2, 0, 1, nullptr, 0, 100, 10, 10, 0, &list, &count, &added, 1),
      0);
  EXPECT_EQ(list, u"000001;005930;");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(added, 1);
  ASSERT_EQ(view_->m_arOrderFills.size(), 3u);
  // The order kind was passed as null, which the record keeps apart from an empty text.
  EXPECT_FALSE(view_->m_arOrderFills[2].has_order_kind);
  EXPECT_EQ(view_->m_arOrderFills[2].repopulate, 1);
  // A code that would pass the width of the broker's request field stays out.
  std::u16string full;
  // Each entry is six digits and a semicolon, so 142 of them make 994 characters. None of them is
  // 005930, so the code is not refused as a duplicate.
  for (int i = 0; i < 142; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "1%05d;", i);
    full += std::u16string(code, code + 7);
  }
  ASSERT_EQ(full.size(), 994u);
  const std::u16string before = full;
  added = 0;
  // One more entry would make 1001 characters, so it is refused. The count is still 2 here, so the
  // limit goes by the length of the list and not by the count.
  view_->RecordOrderFill(stock_, 1, 0, 0, nullptr, 1, 0, 1, nullptr, 0, 100, 10, 10, 0, &full, &count, &added, 0);
  EXPECT_EQ(full, before);
  EXPECT_EQ(added, 0);
  // Dropping one entry leaves 987 characters, and the new code brings the list back to 994, which
  // is allowed.
  full.resize(987);  // 141 codes: one more fits
  view_->RecordOrderFill(stock_, 1, 0, 0, nullptr, 1, 0, 1, nullptr, 0, 100, 10, 10, 0, &full, &count, &added, 0);
  EXPECT_EQ(full.size(), 994u);
  EXPECT_EQ(added, 1);
  // Without a list nothing is appended.
  EXPECT_EQ(
      view_->RecordOrderFill(stock_, 1, 0, 0, u"x", 2, 0, 1, u"y", 0, 100, 10, 10, 0, nullptr, nullptr, nullptr, 0), 0);
  // Six calls gave six fills: whether the code is added to the list or not, the fill itself is
  // recorded.
  EXPECT_EQ(view_->m_arOrderFills.size(), 6u);
}

// ---- the login result --------------------------------------------------------------------------------

TEST_F(StockViewEventsTest, ALostConnectionMessageLeavesTheBrokerState) {
  view_->m_dwBrokerFlags = STOCK_BROKER_CONNECTED | STOCK_BROKER_CONNECT_REQUESTED | STOCK_BROKER_READY;
  view_->m_requests.m_bLoggedIn = 1;
  view_->m_requests.m_arLoginAccounts = {kAccount};
  // Result -106 only writes a line to the log. Flags, login mark and accounts stay, unlike after
  // the failed login in the next test.
  broker_.RaiseConnect(-106);
  broker_.Deliver();
  EXPECT_EQ(view_->m_dwBrokerFlags,
            static_cast<DWORD>(STOCK_BROKER_CONNECTED | STOCK_BROKER_CONNECT_REQUESTED | STOCK_BROKER_READY));
  EXPECT_EQ(view_->m_requests.m_bLoggedIn, 1);
  EXPECT_EQ(view_->m_requests.m_arLoginAccounts.size(), 1u);
  EXPECT_NE(LogText().find(u"통신 끊김-메지지"), std::u16string::npos);
}

TEST_F(StockViewEventsTest, AFailedLoginClearsTheConnectionAndTheAccounts) {
  view_->m_dwBrokerFlags = STOCK_BROKER_CONNECTED | STOCK_BROKER_CONNECT_REQUESTED | STOCK_BROKER_READY;
  view_->m_requests.m_bConnected = 1;
  view_->m_requests.m_bLoggedIn = 1;
  view_->m_requests.m_arLoginAccounts = {kAccount};
  if (view_->m_pOrderDlg) view_->m_pOrderDlg->m_arAccounts = {kAccount};
  broker_.RaiseConnect(-100);
  broker_.Deliver();
  // Both connection flags are cleared, but the ready flag survives a failed login.
  EXPECT_EQ(view_->m_dwBrokerFlags, static_cast<DWORD>(STOCK_BROKER_READY));
  EXPECT_EQ(view_->m_requests.m_bConnected, 0);
  EXPECT_EQ(view_->m_requests.m_bLoggedIn, 0);
  EXPECT_TRUE(view_->m_requests.m_arLoginAccounts.empty());
  ASSERT_NE(view_->m_pOrderDlg, nullptr);
  EXPECT_TRUE(view_->m_pOrderDlg->m_arAccounts.empty());
  EXPECT_EQ(view_->m_pOrderDlg->m_strServerLabel, u"HTS 통신 끊김");
  // After a failure the view must not ask the broker for login data.
  EXPECT_EQ(CallCount("GetLoginInfo"), 0);
}

TEST_F(StockViewEventsTest, ASuccessfulLoginReadsTheServerAndTheLoginInfo) {
  // The answer "1" marks the simulation server; the view turns it into the STOCK_ACC_SIMULATION
  // flag.
  broker_.koa_results[u"GetServerGubun"] = u"1";
  broker_.RaiseConnect(0);
  broker_.Deliver();
  const auto koa = broker_.CallsOf("KOA_Functions");
  ASSERT_EQ(koa.size(), 1u);
  EXPECT_EQ(koa[0].args, (std::vector<std::u16string>{u"GetServerGubun", u""}));
  std::vector<std::u16string> tags;
  for (const auto& call : broker_.CallsOf("GetLoginInfo")) tags.push_back(call.Arg(0));
  // The order is checked as well: accounts first, then the user's name and id.
  EXPECT_EQ(tags, (std::vector<std::u16string>{u"ACCNO", u"USER_NAME", u"USER_ID"}));
  // The login is recorded: connected, the accounts, the simulation server.
  EXPECT_TRUE(view_->m_dwBrokerFlags & STOCK_BROKER_CONNECTED);
  EXPECT_EQ(view_->m_requests.m_arLoginAccounts, std::vector<std::u16string>{kAccount});
  EXPECT_TRUE(view_->m_dwAccountFlags & STOCK_ACC_SIMULATION);
  EXPECT_EQ(view_->m_requests.m_bLoggedIn, 1);
}

TEST_F(StockViewEventsTest, ALoginOnTheRealServerIsNoSimulation) {
  broker_.koa_results[u"GetServerGubun"] = u"";
  broker_.RaiseConnect(0);
  broker_.Deliver();
  EXPECT_TRUE(view_->m_dwBrokerFlags & STOCK_BROKER_CONNECTED);
  EXPECT_FALSE(view_->m_dwAccountFlags & STOCK_ACC_SIMULATION);
}

// ---- condition searches ------------------------------------------------------------------------------

TEST_F(StockViewEventsTest, TheConditionLoadResultIsKeptAndLogged) {
  // Result 0 is a failure: it is logged as event 50 with the broker's text and the result in
  // brackets. Result 1 below is event 49 and passes the names on to the condition panel.
  broker_.RaiseConditionVer(0, u"조건검색식 오류");
  broker_.Deliver();
  EXPECT_EQ(view_->m_nConditionLoadResult, 0);
  EXPECT_TRUE(EventLogged(50, u"조건검색식.설정에러"));
  EXPECT_NE(LogText().find(u"조건검색식.설정에러. 조건검색식 오류 [0]"), std::u16string::npos);

  // Set before the event is raised, because the names are fetched while the result is handled.
  // Entries end in a semicolon and have an index and a name around the caret, so this text gives
  // two conditions.
  broker_.condition_names = u"000^급등주;001^거래량;";
  broker_.RaiseConditionVer(1, u"조건검색식 수신");
  broker_.Deliver();
  EXPECT_EQ(view_->m_nConditionLoadResult, 1);
  EXPECT_TRUE(EventLogged(49, u"조건검색식.수신OK"));
  ASSERT_NE(view_->m_pRealAddDlg, nullptr);
  EXPECT_EQ(view_->m_pRealAddDlg->m_nLastResult, 1);
  EXPECT_EQ(view_->m_pRealAddDlg->m_mapConditionNames.size(), 2u);
}

TEST_F(StockViewEventsTest, ConditionResultsReachTheConditionPanelOnlyOutsideAReset) {
  CRealAddDlg* panel = view_->m_pRealAddDlg;
  ASSERT_NE(panel, nullptr);
  broker_.condition_names = u"000^급등주;";
  broker_.RaiseConditionVer(1, u"");
  broker_.Deliver();

  // While the reset mark is set, a search result is dropped, not kept for later: the panel is
  // still empty after the mark is cleared.
  view_->m_nConditionReset = 1;
  broker_.RaiseTrCondition(u"9999", u"005930;", u"급등주", 0, 0);
  broker_.Deliver();
  EXPECT_EQ(panel->m_mapHits.size(), 0u);
  view_->m_nConditionReset = 0;
  view_->m_nConditionReset = 1;  // the searches' own start/stop mark
  broker_.RaiseTrCondition(u"9999", u"005930;", u"급등주", 0, 0);
  broker_.Deliver();
  EXPECT_EQ(panel->m_mapHits.size(), 0u);
  view_->m_nConditionReset = 0;
  // The mark is clear now, but the screen is 7703; the panel takes only the results of screen
  // 9999.
  broker_.RaiseTrCondition(u"7703", u"005930;", u"급등주", 0, 0);
  broker_.Deliver();
  EXPECT_EQ(panel->m_mapHits.size(), 0u);
  broker_.RaiseTrCondition(u"9999", u"005930;", u"급등주", 0, 0);
  broker_.Deliver();
  ASSERT_EQ(panel->m_mapHits.size(), 1u);
  // The hit points to the stock that SetUp added, not to a second one for the same code.
  EXPECT_EQ(panel->m_mapHits.begin()->second, stock_);
  gelphin_test::Pump();
  EXPECT_EQ(ShownCodes(panel), (std::vector<std::string>{"005930"}));
}

TEST_F(StockViewEventsTest, RealConditionEventsEnterAndRemoveTheStock) {
  CRealAddDlg* panel = view_->m_pRealAddDlg;
  ASSERT_NE(panel, nullptr);
  broker_.condition_names = u"000^급등주;";
  broker_.RaiseConditionVer(1, u"");
  broker_.Deliver();
  // "I" enters the stock and "D" takes it out again. The map of hits and the report rows must
  // change together, so both are checked after each event.
  broker_.RaiseRealCondition(u"005930", u"I", u"급등주", u"000");
  broker_.Deliver();
  ASSERT_EQ(panel->m_mapHits.size(), 1u);
  EXPECT_EQ(panel->m_wndReport.GetRecords()->GetCount(), 1);
  broker_.RaiseRealCondition(u"005930", u"D", u"급등주", u"000");
  broker_.Deliver();
  EXPECT_EQ(panel->m_mapHits.size(), 0u);
  EXPECT_EQ(panel->m_wndReport.GetRecords()->GetCount(), 0);
}

TEST_F(StockViewEventsTest, WithoutAControlWindowEventsAreDropped) {
  // Only the window is destroyed; the control object stays, so the view has to check the window
  // and not just the pointer.
  view_->m_pKHOpenAPI->DestroyWindow();
  stock_->price = 1;
  broker_.RaiseReal(u"005930", u"주식체결", {{10, u"500"}});
  broker_.RaiseChejan(ChejanNotice{u"0", FillFields(u"1", u"1")});
  broker_.RaiseConditionVer(1, u"");
  broker_.Deliver();
  EXPECT_EQ(stock_->price, 1);
  EXPECT_TRUE(view_->m_arOrderFills.empty());
  EXPECT_EQ(view_->m_nConditionLoadResult, 0);
  // Neither count can be negative, so a sum of 0 shows that no record or notice field was read.
  EXPECT_EQ(CallCount("GetCommRealData") + CallCount("GetChejanData"), 0);
}

}  // namespace
