// The automatic buyer of the condition-search panel on the fake broker: one
// hit in a buy slot, the steps, the orders the broker receives and what a
// refused order leaves behind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "app_run_setting.h"
#include "auto_buy_rules.h"
#include "my_report_record.h"
#include "platform/ui/msgbox.h"
#include "stock_view_fixture.h"
#include "varnock/stock_records.h"
#include "webapi_standin.h"

namespace {

using talvoro_test::StockViewBrokerTest;
using talvoro_test::U;

// Used both as the selected account and as the single entry of the login list, and expected again
// as the third argument of the orders.
constexpr char16_t kAccount[] = u"8012345611";

// The result comes from calloc, so its owner must release it with std::free, as SetUp and TearDown
// do with web_api_url. The extra zeroed element is the terminator, since memcpy copies the
// characters alone. An empty text gives a buffer holding just that zero.
char16_t* HeapText(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
  return out;
}
// The condition number put both in buy slot 0 and on the hit. It comes back as auto_eq_idx = 7 in
// the order table and as the 7 in the search-log lines.
constexpr int kCondition = 7;

// Every test starts from the same state: logged in on the fake broker, automatic buying on, one
// stock at 10,000 won hit in slot 0 and an empty call list. Tests change one option or field, call
// Step() by hand and move the fixture's clock themselves, so waits such as the 3,000 ms order gap
// take no real time.
class StockViewBuyerTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    // Answers the order report that follows an accepted buy; its path, /api/stock/order_up2.php,
    // falls under this prefix.
    api_.AddRoute("stock/", korvath::testing::Reply::Ok("{\"err\":\"0\",\"idx\":\"5\"}", "application/json"));
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(view_->m_pAppSetting, nullptr);
    // The setting holds a heap string, so the old one is freed before the pointer is replaced.
    std::free(view_->m_pAppSetting->web_api_url);
    view_->m_pAppSetting->web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    view_->m_pAppSetting->server_script_type = 3;
    dlg_ = view_->m_pRealAddDlg;
    ASSERT_NE(dlg_, nullptr);
    view_->m_requests.m_strAccount = kAccount;
    view_->m_requests.m_arLoginAccounts = {kAccount};
    view_->m_requests.m_bConnected = 1;
    view_->m_nConditionReset = 0;
    stock_option_s& o = view_->m_stockOption;
    // The money of one order. At 10,000 won a share it gives 300,000 / 10,000 = 30 shares, at
    // 20,000 won it gives 15; the quantities expected below follow from this.
    o.split_buy_money = 300000;
    o.max_buy_money_a_item = 100;  // 1,000,000 won
    o.max_buy_money_a_day = 1000;  // 10,000,000 won
    o.allowed_buy_price_rate = 5;
    o.auto_buy_time_gap = 3000;
    o.auto_buy_qty_no_price = 0;
    o.allow_credit_loan = 0;
    o.buy_on_all_eq_on = 0;
    o.exclude_if_exist_item = 0;
    o.buy_eq_cnt_max = 4;
    // Slots 1 to 3 get no condition, so slot 0 alone can lead to a buy.
    for (int i = 0; i < 4; ++i) o.buy_eq_num[i] = -1;
    o.buy_eq_num[0] = kCondition;
    // Zero for both times and for the slot amount leaves the slot without a window or a limit of
    // its own; the tests that need one set it.
    o.eq_buy_start_time1 = o.eq_buy_end_time1 = 0;
    o.eq_buy_money_amount[0] = 0;
    stock_ = view_->m_stocks.AddStock(u"005930");
    ASSERT_NE(stock_, nullptr);
    stock_->price = 10000;
    stock_->rate = 1;
    Hit(stock_);
    // Keeps the last number written to each column of the fixture's own row. Writes to another row
    // are dropped, so they can't be mistaken for the hit's cells.
    dlg_->set_row_number = [this](void* row, int column, double value, uint32_t) {
      if (row == &row_) cells_[column] = value;
    };
    // row_ is a plain int and not a report record, so showing or hiding it must end here.
    dlg_->set_row_visible = [](void*, int) {};
    dlg_->SetAutoBuy(1);
    // Login and opening the view already called the broker; a test counts from zero after this.
    broker_.calls.clear();
  }
  void TearDown() override {
    if (dlg_) dlg_->StopWorker();
    if (view_ && view_->m_pAppSetting) {
      std::free(view_->m_pAppSetting->web_api_url);
      view_->m_pAppSetting->web_api_url = nullptr;
    }
    api_.Stop();
    // The hook of a test captures that test's local variables by reference and must not outlive
    // it.
    platform::ui::SetMessageBoxTestHook(nullptr);
    StockViewBrokerTest::TearDown();
  }
  // The stock as a condition hit in buy slot 0, its IN now.
  void Hit(Stock_s* stock) {
    // The IN gets the current tick, so the stock counts as just arrived. Every stock passed here
    // shares row_, so cells_ shows whichever was written last.
    stock->cond_event_flags = STOCK_COND_REPORTED | STOCK_COND_IN;
    stock->cond_event_tick = static_cast<uint32_t>(GetTickCount());
    stock->cond_slot = 0;
    stock->cond_buy_slot_number = kCondition;
    stock->buy_slot_rows[0] = &row_;
    // The map is keyed by code: hitting the same stock again replaces its entry, while a different
    // stock is added beside it and has to be cleared away by the test if unwanted.
    dlg_->m_mapHits[stock->code] = stock;
  }
  // Counts plain orders alone. A credit buy is recorded under SendOrderCredit and leaves this list
  // empty.
  std::vector<korvath::testing::BrokerCall> Orders() const { return broker_.CallsOf("SendOrder"); }
  // One tick of the buyer over the condition hits. The walk remembers its place between ticks, so
  // tests set m_nRestartWalk first when the step has to begin at the first entry.
  void Step() { dlg_->AutoBuyTick(CRealAddDlg::kAutoBuyHits); }
  // GetWindowText also writes a terminator, so the buffer is one longer than the text and is cut
  // back to n afterwards; otherwise the string would end in a stray zero.
  std::u16string LogText() const {
    const int n = view_->m_wndLog.GetWindowTextLength();
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    view_->m_wndLog.GetWindowText(text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
  }

  korvath::testing::WebApiStandIn api_;
  CStockView* view_ = nullptr;
  CRealAddDlg* dlg_ = nullptr;
  Stock_s* stock_ = nullptr;
  int row_ = 0;  // the hit row (the buyer only passes its pointer on)
  // By column number. Reading a column that was never written gives 0 and adds it.
  std::map<int, double> cells_;
};

TEST_F(StockViewBuyerTest, HitIsBoughtAsAMarketOrderOfOneSlice) {
  Step();
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  std::string args;
  for (const std::u16string& a : orders[0].args) args += U(a) + "|";
  // Thirty shares at price 0 with quote type 03, the broker's code for a market order. The two
  // bars at the end close the ninth argument, the original order number, which is empty for a new
  // order.
  EXPECT_EQ(args, "주식주문|8888|8012345611|1|005930|30|0|03||");
  EXPECT_EQ(stock_->cond_auto_orders, 1);
  EXPECT_EQ(stock_->auto_ordered_qty, 30);
  EXPECT_EQ(stock_->auto_day_bought_won, 300000);
  // The full target for the stock, not this order: 1,000,000 won a stock / 10,000 won = 100
  // shares. Column 37 shows the same number, while 33 and 34 show what has been ordered so far.
  EXPECT_EQ(stock_->buy_qty, 100);
  EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 300000);
  EXPECT_EQ(view_->m_llSlotBoughtWon[0], 300000);
  EXPECT_EQ(cells_[33], 30);
  EXPECT_EQ(cells_[34], 300000);
  EXPECT_EQ(cells_[37], 100);
  // The trade-log line, the order report and the local row.
  {
    std::ifstream file(folder_ + "/logs/stock_trade_20261229.csv", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("주문-매수"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("005930"), std::string::npos);
  }
  // One request in total: an accepted order is reported once and the step asks the web server for
  // nothing else.
  ASSERT_EQ(api_.request_count(), 1u);
  const korvath::testing::RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.path, "/api/stock/order_up2.php");
  EXPECT_EQ(r.QueryParam("code").value_or(""), "005930");
  // The quantity travels as a decimal number with eight places, so a comparison with "30" would
  // fail.
  EXPECT_EQ(r.QueryParam("buy_cnt").value_or(""), "30.00000000");
  ASSERT_NE(view_->m_pDataDb, nullptr);
  sqlite3_stmt* st = nullptr;
  // The local row must carry the quantity, the automatic-trade mark and the condition number
  // together; a row lacking one of them gives a count of 0.
  ASSERT_EQ(sqlite3_prepare_v2(view_->m_pDataDb,
                               "select count(*) from WX_STOCK_ORDER where code = '005930' and buy_cnt = 30 and "
                               "is_auto_trade = 1 and auto_eq_idx = 7",
                               -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 1);
  sqlite3_finalize(st);

  // The next order of the stock waits auto_buy_time_gap.
  clock_->Advance(2999);
  Step();
  EXPECT_EQ(Orders().size(), 1u);
  // 2,999 + 1 = 3,000 ms, exactly the gap: the bound is inclusive.
  clock_->Advance(1);
  Step();
  EXPECT_EQ(Orders().size(), 2u);
}

// The first three cases are turned down before the broker is called, the last two by the broker's
// own result. In both kinds the attempt is counted, but no quantity or money may be added, or a
// refused order would use up the day's and the slot's limits.
TEST_F(StockViewBuyerTest, RefusedOrdersSendNothingExtraAndAddNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int result;
    bool reachesBroker;
  };
  const Case cases[] = {
      {"simulation", [this] { view_->m_requests.m_bPriceSimulation = 1; }, -307, false},
      {"logged out", [this] { view_->m_requests.m_bConnected = 0; }, -998, false},
      {"no account", [this] { view_->m_requests.m_strAccount.clear(); }, -998, false},
      {"broker -300", [this] { broker_.QueueResult("SendOrder", -300); }, -300, true},
      {"broker -308", [this] { broker_.QueueResult("SendOrder", -308); }, -308, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh stock for each case.
    Stock_s* stock =
        view_->m_stocks.AddStock((u"00010" + std::u16string(1, static_cast<char16_t>(u'0' + (&c - cases)))).c_str());
    // The code ends in the index of the case, "000100" to "000104", so the attempt counter starts
    // at 0 and the order gap of the case before does not hold this one back.
    stock->price = 10000;
    // Stocks of earlier cases stay in the view's list but must leave the hits, or the step could
    // pick one of them.
    dlg_->m_mapHits.clear();
    Hit(stock);
    // Undoes what an earlier case arranged. This has to come before arrange(), which would
    // otherwise be overwritten.
    view_->m_requests.m_bPriceSimulation = 0;
    view_->m_requests.m_bConnected = 1;
    view_->m_requests.m_strAccount = kAccount;
    c.arrange();
    broker_.calls.clear();
    dlg_->m_nRestartWalk = 1;
    Step();
    EXPECT_EQ(Orders().size(), c.reachesBroker ? 1u : 0u);
    EXPECT_EQ(stock->cond_auto_orders, 1) << "the attempt counts";
    EXPECT_EQ(stock->auto_ordered_qty, 0);
    EXPECT_EQ(stock->auto_day_bought_won, 0);
    EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 0);
    EXPECT_EQ(view_->m_llSlotBoughtWon[0], 0);
    // The log keeps the lines of the earlier cases, so the code after the result ties the match to
    // this case, as in "(-307): [000100/".
    const std::string expected = "> 자동매수 주문 에러(" + std::to_string(c.result) + "): [" + U(stock->code) + "/";
    EXPECT_NE(U(LogText()).find(expected), std::string::npos) << U(LogText());
    // The retry waits auto_buy_time_gap like any order.
    dlg_->m_nRestartWalk = 1;
    // The clock has not moved since the first try, so the second step must leave the count as it
    // was. Were the attempt not recorded, a refused order would be sent again on every tick.
    Step();
    EXPECT_EQ(Orders().size(), c.reachesBroker ? 1u : 0u);
  }
}

// The clock stands still, so the 400 steps of both threads fall within one order gap. Exactly one
// order comes out only if checking the gap and recording the attempt can't be split by the other
// thread; two threads that both pass the check would send two orders and add 600,000 won.
TEST_F(StockViewBuyerTest, TwoThreadsSteppingAtOnceSendOneOrder) {
  std::atomic<bool> go{false};
  auto stepper = [&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < 200; ++i) {
      // Sends the walk back to the one hit, so that each step has a stock to consider.
      dlg_->m_nRestartWalk = 1;
      Step();
    }
  };
  std::thread a(stepper), b(stepper);
  // Both threads spin until this, so neither has finished its steps before the other exists.
  go = true;
  a.join();
  b.join();
  // Cells written on another thread arrive through the window's messages, so cells_ is complete
  // after this and not right after the joins.
  gelphin_test::Pump();
  EXPECT_EQ(Orders().size(), 1u);
  EXPECT_EQ(stock_->cond_auto_orders, 1);
  EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 300000);
  EXPECT_EQ(cells_[33], 30) << "the worker's cells reach the window";
}

// A second stock is there to be bought, so a nested step that got through would show up as a
// second order. The order gap of the first stock would not prevent that; the busy mark has to.
TEST_F(StockViewBuyerTest, EventInsideTheOrderCallStartsNoSecondStep) {
  Stock_s* second = view_->m_stocks.AddStock(u"000660");
  second->price = 20000;
  Hit(second);
  int nested = 0;
  broker_.on_call = [&](const korvath::testing::BrokerCall& call) {
    // The post-increment lets just the first SendOrder call go on; a further one returns here, so
    // a broken guard can't recurse without end. Calls of other methods are not counted, as the
    // left side already decides.
    if (call.method != "SendOrder" || nested++) return;
    dlg_->m_nRestartWalk = 1;
    Step();  // as a broker event handler would
  };
  Step();
  EXPECT_EQ(Orders().size(), 1u);
  EXPECT_EQ(nested, 1);
  // The outer step has given the mark back, and the nested one that was turned away has not left
  // it set. A mark left behind would stop buying for good.
  EXPECT_EQ(dlg_->m_nBusy.load(), 0);
  // The callback refers to the local counter, so it is removed before that goes out of scope.
  broker_.on_call = nullptr;
}

// Counted from the pause: at 500 ms timer 1 arms the restart, at 599 the pause still holds, at 600
// timer 111 ends it, and at 1,000 the next timer 1 buys.
TEST_F(StockViewBuyerTest, PauseRestartsTheWalkAfterOneHundredMs) {
  dlg_->PauseAutoBuy();
  AdvanceMs(500);  // timer 1: arms the restart, buys nothing
  EXPECT_NE(dlg_->m_nRestartTimer, 0u);
  EXPECT_TRUE(Orders().empty());
  AdvanceMs(99);
  EXPECT_EQ(dlg_->m_nPause.load(), 1);
  AdvanceMs(1);  // timer 111
  EXPECT_EQ(dlg_->m_nPause.load(), 0);
  EXPECT_EQ(dlg_->m_nRestartTimer, 0u);
  AdvanceMs(400);  // the next timer 1 buys from the first entry
  EXPECT_EQ(Orders().size(), 1u);
}

// A hidden stock is still bought if its IN is at most 1,000 ms old and no OUT came after it. The
// first two cases sit on either side of that bound; the third has an IN recent enough and is
// refused for its OUT alone.
TEST_F(StockViewBuyerTest, InGraceAndOutBeforeTheStep) {
  struct Case {
    const char* what;
    uint32_t inAgo;
    int32_t outAgo;  // -1: no OUT
    size_t orders;
  };
  const Case cases[] = {
      {"IN 1,000 ms ago", 1000, -1, 1},
      {"IN 1,001 ms ago", 1001, -1, 0},
      {"OUT after the IN", 500, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stock_s* stock =
        view_->m_stocks.AddStock((u"00020" + std::u16string(1, static_cast<char16_t>(u'0' + (&c - cases)))).c_str());
    stock->price = 10000;
    dlg_->m_mapHits.clear();
    Hit(stock);
    clock_->Advance(5000);
    // Read after the clock is moved, so the ages are counted from the same moment the step sees.
    const uint32_t now = static_cast<uint32_t>(GetTickCount());
    // Replaces the flags set by Hit(): without STOCK_COND_IN the stock depends on the grace time.
    stock->cond_event_flags = STOCK_COND_REPORTED | STOCK_COND_HIDDEN;
    stock->cond_event_tick = now - c.inAgo;
    // Tick 0 stands for no OUT. In the third case the IN is at now - 500 and the OUT at now - 100,
    // so the OUT is the later one.
    stock->cond_exit_tick = c.outAgo < 0 ? 0 : now - static_cast<uint32_t>(c.outAgo);
    broker_.calls.clear();
    dlg_->m_nRestartWalk = 1;
    Step();
    EXPECT_EQ(Orders().size(), c.orders);
  }
}

// With 400,000 won for the slot, the first order takes 300,000 (30 shares) and the second is cut
// to the remaining 100,000 (10 shares). A third finds 400,000 >= 400,000 and is refused, so
// reaching the limit already counts as exceeding it.
TEST_F(StockViewBuyerTest, SlotLimitAndTimeWindow) {
  view_->m_stockOption.eq_buy_money_amount[0] = 400000;
  Step();
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(U(Orders()[0].Arg(5)), "30");
  clock_->Advance(3000);
  Step();  // what the slot may still take: 100,000 won
  ASSERT_EQ(Orders().size(), 2u);
  EXPECT_EQ(U(Orders()[1].Arg(5)), "10");
  EXPECT_EQ(view_->m_llSlotBoughtWon[0], 400000);
  int slot = -1;
  double amount = 0;
  std::u16string error;
  EXPECT_EQ(view_->CheckConditionBuyLimit(kCondition, -1, &slot, &amount, &error), 0);
  EXPECT_EQ(slot, -1);  // the slot is given only when the check passes
  EXPECT_EQ(U(error), "매수 금액초과(400000.000000 >= 400000.000000)");
  clock_->Advance(3000);
  Step();
  EXPECT_EQ(Orders().size(), 2u);

  // Outside the slot's window (the fixture's clock is 10:00).
  view_->m_stockOption.eq_buy_money_amount[0] = 0;
  // Hour and minute as one number: 10:01. The seconds the clock has been moved in this test don't
  // reach it.
  view_->m_stockOption.eq_buy_start_time1 = 1001;
  clock_->Advance(3000);
  // The amount limit was lifted and the gap has passed, so the window is the one thing left that
  // can hold the order back.
  Step();
  EXPECT_EQ(Orders().size(), 2u);
  EXPECT_EQ(view_->m_bSlotActiveNow[0], 0);
}

// Runs the real worker thread instead of Step(). The first answer is No and must start nothing;
// the second is Yes.
TEST_F(StockViewBuyerTest, WorkerBuysAndStopsOnAnswer) {
  int asked = 0;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    ++asked;
    EXPECT_EQ(U(r.caption), "QUESTION");
    return asked == 1 ? IDNO : IDYES;
  });
  dlg_->ToggleBuyMonitorThread(1, 1);  // "No"
  EXPECT_EQ(dlg_->m_nThreadRunning.load(), 0);
  dlg_->ToggleBuyMonitorThread(1, 1);  // "Yes"
  EXPECT_EQ(dlg_->m_nThreadRunning.load(), 1);
  // Waits in real time, up to 200 x 10 ms = 2 seconds, and ends as soon as the worker has sent its
  // order.
  for (int i = 0; i < 200 && Orders().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Stopping joins the thread, so the order count read afterwards can't change any more.
  dlg_->ToggleBuyMonitorThread(0, 0);
  EXPECT_EQ(dlg_->m_nThreadRunning.load(), 0);
  EXPECT_FALSE(dlg_->m_buyThread.joinable());
  EXPECT_EQ(Orders().size(), 1u);
  gelphin_test::Pump();
  EXPECT_EQ(cells_[33], 30);
}

TEST_F(StockViewBuyerTest, SearchLogOfTheDayWhenLogWriteIsOn) {
  view_->m_stockOption.log_write_on = 1;
  view_->m_nSearchLogDay = 0;
  view_->OpenRealtimeSearchLog();
  Step();
  // The file is closed before it is read, so that lines still buffered are in it.
  dlg_->CloseLogFile();
  std::ifstream in(folder_ + "/logs/stock_realtime_search_20261229.csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // rfind with position 0 matches at the very start alone: the file must begin with the UTF-8
  // byte-order mark.
  EXPECT_EQ(text.str().rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(text.str().find(",3,7,\"\",자동매수주문,0,1,[005930],"), std::string::npos) << text.str();
}

}  // namespace

namespace {

// Close the log before calling this. A file that can't be opened gives an empty string, which then
// fails the search for a line.
std::string ReadSearchLog(const std::string& folder) {
  std::ifstream in(folder + "/logs/stock_realtime_search_20261229.csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Needs both the option and the stock's own credit_ok. The order then goes through the broker's
// credit call and not through SendOrder as well, which would buy twice.
TEST_F(StockViewBuyerTest, CreditOrderGoesByDispatch48) {
  view_->m_stockOption.allow_credit_loan = 1;
  stock_->credit_ok = 1;
  Step();
  EXPECT_TRUE(Orders().empty());
  const auto credit = broker_.CallsOf("SendOrderCredit");
  ASSERT_EQ(credit.size(), 1u);
  std::string args;
  for (const std::u16string& a : credit[0].args) args += U(a) + "|";
  // Quantity and price are those of a cash order. The second 03 is the credit type, and the loan
  // date and original order number after it are empty.
  EXPECT_EQ(args, "주식주문|8888|8012345611|1|005930|30|0|03|03|||");
}

TEST_F(StockViewBuyerTest, HiddenAndSkippedStocksAreLoggedNotBought) {
  view_->m_stockOption.log_write_on = 1;
  view_->OpenRealtimeSearchLog();
  // AND mode: a stock not in every active condition is skipped, logged once.
  view_->m_stockOption.buy_on_all_eq_on = 1;
  Step();
  dlg_->m_nRestartWalk = 1;
  Step();
  EXPECT_TRUE(Orders().empty());
  // An OUT: the row is hidden; with a reached slot limit the refusal is logged.
  view_->m_stockOption.buy_on_all_eq_on = 0;
  view_->m_stockOption.eq_buy_money_amount[0] = 100000;
  // Both running totals of the slot are set to its limit, so the next check finds 100,000 >=
  // 100,000.
  view_->m_llSlotBoughtWon[0] = 100000;
  view_->m_dSlotBought[0] = 100000;
  // The IN tick is still the one from SetUp and the clock has not moved, so the stock is within
  // its grace time. The step therefore hides the row and still goes on to the limit check, which
  // is why both log lines are expected.
  stock_->cond_event_flags = STOCK_COND_REPORTED | STOCK_COND_HIDDEN;
  int hidden = 0;
  // Adds 1 just for a call that hides this row; showing it or touching another row adds 0.
  dlg_->set_row_visible = [&](void* row, int visible) { hidden += row == &row_ && !visible; };
  dlg_->m_nRestartWalk = 1;
  Step();
  EXPECT_TRUE(Orders().empty());
  EXPECT_EQ(hidden, 1);
  dlg_->CloseLogFile();
  const std::string log = ReadSearchLog(folder_);
  size_t skips = 0;
  // Counts the occurrences: two steps skipped the stock, yet the line may appear once.
  for (size_t at = log.find("AND조건-SKIP(1)"); at != std::string::npos; at = log.find("AND조건-SKIP(1)", at + 1))
    ++skips;
  EXPECT_EQ(skips, 1u) << log;
  EXPECT_NE(log.find(",6,7:0x11000,\"\",OUT/숨김(0),0,1,[005930],"), std::string::npos) << log;
  EXPECT_NE(log.find(",12,7:0x11000,\"\",에러.금액초과등(0/매수 금액초과(100000.000000 >= 100000.000000)),"),
            std::string::npos)
      << log;
}

TEST_F(StockViewBuyerTest, StrategyModeBuysTheSignalsQuantityWithinTheCash) {
  // This mode walks the monitored stocks and not the hits, so the stock has to be put there as
  // well.
  view_->m_stocks.InsertMonitored(stock_);
  view_->m_dDeposit = 150000;
  dlg_->m_nBuyMode = 2;
  int calls = 0;
  // Stands in for the strategy module: it names a quantity and says buy, and the buyer then cuts
  // the quantity to the cash: 150,000 / 10,000 = 15 of the 40 wanted.
  dlg_->trade_signal = [&](Stock_s* stock, int mode, int, double* quantity, double* amount, int* buy) {
    ++calls;
    EXPECT_EQ(stock, stock_);
    EXPECT_EQ(mode, 2);
    *quantity = 40;  // the target; the cash allows 15
    *amount = 0;
    *buy = 1;
    return 1;
  };
  dlg_->AutoBuyTick(CRealAddDlg::kAutoBuyMonitored);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(U(Orders()[0].Arg(5)), "15");
  // Without daily candles of today the stock's daily chart is asked for.
  bool daily = false;
  for (const auto& request : broker_.requests) daily = daily || U(request.rq_name) == "주식일봉차트조회";
  EXPECT_TRUE(daily);
  // The order's money is taken off at once: 150,000 - 15 x 10,000 = 0. A following step can't
  // spend it again.
  EXPECT_DOUBLE_EQ(view_->m_dDeposit, 0);
  // No module: nothing.
  dlg_->trade_signal = nullptr;
  clock_->Advance(5000);
  // Cash is back and the gap is over, so the missing callback is the sole reason for no further
  // order.
  view_->m_dDeposit = 1000000;
  dlg_->AutoBuyTick(CRealAddDlg::kAutoBuyMonitored);
  EXPECT_EQ(Orders().size(), 1u);
}

}  // namespace

namespace {

// Each step passes over stocks that don't qualify until it has one to hand on. Setting 0 accepts
// markets '1' and '2', setting 1 accepts '1' alone. With setting 1 the first step therefore jumps
// to 009999, and the second runs past the end, starts over and finds the same stock.
TEST_F(StockViewBuyerTest, OwnSearchHandsOneQualifyingStockPerStep) {
  Stock_s* other = view_->m_stocks.AddStock(u"000010");
  other->market = '3';  // never qualifies
  stock_->market = '2';
  Stock_s* third = view_->m_stocks.AddStock(u"009999");
  third->market = '1';
  dlg_->m_nBuyMode = 3;
  std::vector<std::string> handed;
  for (int analyze : {0, 1}) {
    view_->m_stockOption.analyze_market = static_cast<BYTE>(analyze);
    dlg_->m_nRestartWalk = 1;
    for (int i = 0; i < 2; ++i) {
      // Cleared before each step, so a step that hands on nothing shows as "-" and not as the
      // stock of the step before.
      view_->m_pAutoBuyStock = nullptr;
      dlg_->AutoBuyTick(CRealAddDlg::kAutoBuyAllStocks);
      handed.push_back(view_->m_pAutoBuyStock ? U(view_->m_pAutoBuyStock->code) : "-");
    }
  }
  // After the last entry the walk starts again at the first.
  EXPECT_EQ(handed, (std::vector<std::string>{"005930", "009999", "009999", "009999"}));
  // While the current stock's order is in progress the walk waits.
  bool busy = true;
  dlg_->auto_buy_stock_busy = [&] { return busy; };
  dlg_->m_nRestartWalk = 1;
  view_->m_pAutoBuyStock = nullptr;
  dlg_->AutoBuyTick(CRealAddDlg::kAutoBuyAllStocks);
  // A busy step must leave the pointer alone; replacing the stock now would pull it away from the
  // order in progress.
  EXPECT_EQ(view_->m_pAutoBuyStock, nullptr);
  busy = false;
  dlg_->AutoBuyTick(CRealAddDlg::kAutoBuyAllStocks);
  ASSERT_NE(view_->m_pAutoBuyStock, nullptr);
  EXPECT_EQ(U(view_->m_pAutoBuyStock->code), "009999");
  // This mode just hands stocks on; buying them is left to others.
  EXPECT_TRUE(Orders().empty());
}

}  // namespace

namespace {

// The automatic road: a condition hit gets its row, a buyer step sends the
// market buy, the order is reported and logged, its execution and the next
// balance page make the holdings record, and a queued sell of it goes out.
TEST_F(StockViewBuyerTest, RoadFromAHitToAQueuedSell) {
  // Removes the fixture's own hit, so that the stock raised by the broker is the one bought.
  dlg_->m_mapHits.clear();
  // Without the two callbacks the dialog writes to real report rows, which are read back through
  // GetNumberValue below.
  dlg_->set_row_number = nullptr;
  dlg_->set_row_visible = nullptr;
  Stock_s* stock = view_->m_stocks.AddStock(u"000660");
  broker_.condition_names = u"0^가격상승;";
  ASSERT_EQ(dlg_->RequestConditionList(), 1);
  broker_.Deliver();
  // The broker's index 0 becomes condition number 1 here, as the check of cond_buy_slot_number
  // confirms.
  view_->m_stockOption.buy_eq_num[0] = 1;

  // The hit and its row.
  broker_.RaiseRealCondition(u"000660^20000", u"I", u"가격상승", u"000");
  broker_.Deliver();
  ASSERT_EQ(dlg_->m_mapHits.count(u"000660"), 1u);
  ASSERT_NE(stock->buy_slot_rows[0], nullptr);
  EXPECT_EQ(stock->cond_buy_slot_number, 1);

  // The buyer's step: dispatch 5, the report, the order row, the trade log.
  const int rowsBefore = view_->m_wndOrderList.GetRecords()->GetCount();
  broker_.calls.clear();
  Step();
  const auto orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(U(orders[0].Arg(4)), "000660");
  // The price came with the hit: 300,000 / 20,000 = 15 shares.
  EXPECT_EQ(U(orders[0].Arg(5)), "15");
  ASSERT_EQ(api_.request_count(), 1u);
  EXPECT_EQ(api_.requests()[0].QueryParam("code").value_or(""), "000660");
  EXPECT_EQ(view_->m_wndOrderList.GetRecords()->GetCount(), rowsBefore + 1);
  // The stock keeps its rows as untyped pointers. The cast holds because the dialog made this row
  // itself, unlike the int the fixture uses.
  auto* row = static_cast<CMyReportRecordBase*>(stock->buy_slot_rows[0]);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(33), 15);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(34), 300000);
  std::ifstream trade(folder_ + "/logs/stock_trade_20261229.csv", std::ios::binary);
  std::stringstream tradeText;
  tradeText << trade.rdbuf();
  EXPECT_NE(tradeText.str().find("주문-매수"), std::string::npos);

  // The execution, then the balance page: the holdings record.
  for (const auto& notice : korvath::testing::FakeBroker::ExecutionNotices(kAccount, u"A000660", 1, 15, 20000, 15, 91))
    broker_.RaiseChejan(notice);
  broker_.Deliver();
  view_->m_requests.m_nCodeCount = 3;  // the code lists are loaded
  broker_.ScriptBalancePages(kAccount, {{u"A000660", 15, 20000, 20000}});
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(kAccount, 1, 1, 0), 0);
  broker_.Deliver();
  StockTrade_s* holding = view_->FindHoldingEntry(u"000660", 1, 0);
  ASSERT_NE(holding, nullptr);
  EXPECT_DOUBLE_EQ(holding->quantity, 15);

  // A queued sell of it goes out as a market-price slice.
  holding->split_qty = 5;
  holding->sellable_qty = 15;
  broker_.calls.clear();
  // Queued by hand, with the slice and the sellable quantity set first, since the sell is sized
  // from the holding.
  view_->m_stocks.SellQueue()[holding] = 9999;
  EXPECT_EQ(view_->ExecuteNextQueuedSell(), 1);
  const auto sells = Orders();
  ASSERT_EQ(sells.size(), 1u);
  // Order type 2 is a sell; the buys above carry 1.
  EXPECT_EQ(U(sells[0].Arg(3)), "2");
  EXPECT_EQ(U(sells[0].Arg(4)), "000660");
  // The entry must leave the queue with the order, or the next call would sell it again.
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
}

}  // namespace

namespace {

// With a price of 0 no quantity can be worked out from money. The first step therefore just asks
// for the price; once a fixed quantity is set, that many shares go out as a market order.
TEST_F(StockViewBuyerTest, StockWithoutAPriceGetsTheFixedQuantityOnceAGap) {
  stock_->price = 0;
  broker_.calls.clear();
  Step();
  EXPECT_TRUE(Orders().empty()) << "no fixed quantity set: only the price is asked for";
  EXPECT_NE(U(view_->m_requests.m_strPriceList).find("005930"), std::string::npos)
      << U(view_->m_requests.m_strPriceList);

  view_->m_stockOption.auto_buy_qty_no_price = 7;
  dlg_->m_nRestartWalk = 1;
  // The clock has not moved since the first step, so this also shows that a step without an order
  // starts no gap.
  Step();
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(U(Orders()[0].Arg(3)), "1");
  EXPECT_EQ(U(Orders()[0].Arg(5)), "7");
  EXPECT_EQ(U(Orders()[0].Arg(6)), "0");
  dlg_->m_nRestartWalk = 1;
  clock_->Advance(2999);
  Step();
  EXPECT_EQ(Orders().size(), 1u) << "the next one waits auto_buy_time_gap";
  dlg_->m_nRestartWalk = 1;
  clock_->Advance(1);
  Step();
  EXPECT_EQ(Orders().size(), 2u);
}

}  // namespace

namespace {

// Today's totals that cannot be read keep the buyer from buying until a
// later reading succeeds.
TEST_F(StockViewBuyerTest, UnknownTotalsOfTodayStopBuying) {
  ASSERT_NE(view_->m_pLoginInfo, nullptr);
  view_->m_pLoginInfo->user_idx = 12;
  {
    // The database is shared, so the table is dropped under its mutex. The block gives the mutex
    // back before the next calls on the same database.
    std::lock_guard<std::mutex> lock(view_->m_csDataDb);
    ASSERT_EQ(sqlite3_exec(view_->m_pDataDb, "drop table WX_STOCK_ORDER", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // -1 means the totals could not be read. It must not be taken for zero bought today, which would
  // open the full daily limit again.
  EXPECT_EQ(view_->LoadTodayOrders(1, nullptr, nullptr), -1);
  Step();
  EXPECT_TRUE(Orders().empty());
  ASSERT_EQ(view_->EnsureOrderTables(), 1);
  EXPECT_EQ(view_->LoadTodayOrders(1, nullptr, nullptr), 1);
  Step();
  // The same hit is bought without moving the clock: the blocked step counted no attempt and
  // started no gap.
  EXPECT_EQ(Orders().size(), 1u);
}

}  // namespace
