// The expert group window's monitor on the manual clock: its passes, the
// automatic sell signals, the server polls and its start and stop.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "cafe_dlg_fixture.h"
#include "cafe_monitor_rules.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "stock_option.h"

namespace talvoro_test {
namespace {

using namespace talvoro;

constexpr int kGroup = 5;
constexpr int kManager = 7, kSubManager = 9, kMember = 8;

char16_t* Dup(const char16_t* text) {
  const size_t n = std::char_traits<char16_t>::length(text) + 1;
  auto* copy = static_cast<char16_t*>(std::malloc(n * sizeof(char16_t)));
  std::memcpy(copy, text, n * sizeof(char16_t));
  return copy;
}

class CafeMonitorTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(cafe(), nullptr);
    ASSERT_NE(cafe()->m_pComposer, nullptr);
    view_->m_stockOption.cafe_item_sell_sms_auto = kCafeAutoTakeProfitBit | kCafeAutoLossCutBit;
    view_->m_stockOption.cafe_item_price_sync_on = 0;
    cafe()->m_nGroup = kGroup;
    cafe()->m_nManager = kManager;
    cafe()->m_nSubManager = kSubManager;
  }
  void TearDown() override {
    if (view_ && cafe()) {
      cafe()->StopMonitor();
      Forget();
    }
    CafeDlgTest::TearDown();
  }
  // The view's stock of `code` at `price` and the window's monitored copy
  // of a recommendation at `recPrice` (loss cut -5 %, target +8 %), with its
  // row in the recommendation list and, when open, in the open list.
  Stock_s* Monitor(const char16_t* code, double recPrice, double price, int buySell = 1) {
    Stock_s* live = view_->FindStockByCode(code, nullptr, 0, nullptr);
    if (!live) live = view_->m_stocks.AddStock(code);
    EXPECT_NE(live, nullptr) << U(code);
    if (!live) return nullptr;
    live->price = price;
    live->rate = 1.5;
    live->change = 120.7;
    auto* copy = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
    std::char_traits<char16_t>::copy(copy->code, code, std::char_traits<char16_t>::length(code));
    copy->in_use = 1;
    copy->cafe_group = kGroup;
    copy->signal_cut_rate = -5;
    copy->signal_profit_rate1 = 8;
    copy->rec_free = 1;
    auto* row = Row(code, buySell, recPrice, live);
    cafe()->m_wndRecList.AddRecord(row);
    copy->expert_row = row;
    if (buySell == 1) {
      auto* open = Row(code, 1, recPrice, copy);
      cafe()->m_wndOpenList.AddRecord(open);
      copy->expert_row2 = open;
    }
    cafe()->m_mapMonitored[Dup(code)] = copy;
    return copy;
  }
  static CCafeStockRecord* Row(const char16_t* code, int buySell, double recPrice, Stock_s* stock) {
    return new CCafeStockRecord(11, kGroup, buySell, "KR", '1', code, u"종목", buySell, 0, 1, 30, 0, recPrice, 10, 8,
                                20, 0, -5, 0, u"제목", u"", u"", kManager, u"관리자", 0, u"2026-12-29", u"", stock, 1,
                                0, 0, 0, 0, 0, 0, 1);
  }
  void Forget() {
    cafe()->m_wndRecList.ResetContent(FALSE);
    cafe()->m_wndOpenList.ResetContent(FALSE);
    for (auto*& row : cafe()->m_pSummaryRows) {
      delete row;
      row = nullptr;
    }
    GfxStockDataListFree2(&cafe()->m_mapMonitored, 1, -1);
  }
  // Pumps until the window has run `n` live passes (real time bounded).
  bool WaitPasses(int n) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (cafe()->m_nMonitorPasses.load() < n) {
      if (std::chrono::steady_clock::now() > end) return false;
      gelphin_test::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Pumps for `ms` of real time without moving the clock.
  static void PumpFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      gelphin_test::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Starts the monitor and waits for its first pass.
  void Start() {
    cafe()->SetMonitorSwitch(1);
    ASSERT_TRUE(cafe()->IsMonitorRunning());
    ASSERT_TRUE(WaitPasses(1));
  }
  std::vector<korvath::testing::RecordedRequest> Posts() const { return api_.RequestsTo("stock/cafe_rec_items_up"); }
};

TEST_F(CafeMonitorTest, OneSignalPerCopyForTheManagersOnly) {
  struct Case {
    int user;
    int signals;
  } cases[] = {{kManager, 1}, {kSubManager, 1}, {kMember, 0}};
  for (const Case& c : cases) {
    LogInUser(c.user);
    cafe()->m_pComposer->m_bAutoSignalOn = 1;
    Stock_s* copy = Monitor(u"000001", 10000, 11000);  // +10 %: above the target
    ASSERT_NE(copy, nullptr);
    const int before = cafe()->m_nMonitorSignals;
    Start();
    EXPECT_EQ(cafe()->m_nMonitorSignals - before, c.signals) << c.user;
    EXPECT_EQ(copy->signal_sent, c.signals) << c.user;
    EXPECT_EQ(cafe()->m_pComposer->m_bAutoSignalOn, c.signals ? 0 : 1) << c.user;
    // The switch on again: the copy already signalled stays quiet.
    cafe()->m_pComposer->m_bAutoSignalOn = 1;
    AdvanceMs(kCafeMonitorWakeMs);
    ASSERT_TRUE(WaitPasses(2));
    EXPECT_EQ(cafe()->m_nMonitorSignals - before, c.signals) << c.user;
    cafe()->ToggleMonitorThread(0, 0);
    EXPECT_FALSE(cafe()->IsMonitorRunning());
    cafe()->m_nMonitorPasses = 0;
    Forget();
  }
  // No order ever goes to the broker for a signal.
  for (const auto& call : broker_.calls) EXPECT_EQ(call.method.rfind("SendOrder", 0), std::string::npos);
}

TEST_F(CafeMonitorTest, SignalTextFollowsTheProfitAgainstTheCut) {
  struct Case {
    int bits;
    double price;
    double target;
    const char* text;
  } cases[] = {
      {kCafeAutoTakeProfitBit, 11000, 8, "자동 익절"},
      {kCafeAutoLossCutBit, 9000, 8, "자동 손절"},
      // The take-profit bit fires (target -20 %) below the cut: a loss cut.
      {kCafeAutoTakeProfitBit, 7000, -20, "자동 손절"},
  };
  LogInUser(kManager);
  api_.AddRoute("stock/cafe_rec_items_up", korvath::testing::Reply::Ok("{\"idx\":\"0\",\"err\":\"0\"}"));
  size_t posts = 0;
  for (const Case& c : cases) {
    view_->m_stockOption.cafe_item_sell_sms_auto = static_cast<BYTE>(c.bits);
    cafe()->m_pComposer->m_bAutoSignalOn = 1;
    Stock_s* copy = Monitor(u"000002", 10000, c.price);
    ASSERT_NE(copy, nullptr);
    copy->signal_profit_rate1 = c.target;
    ASSERT_EQ(cafe()->RunLivePass(), 1);
    EXPECT_EQ(copy->signal_sent, 1) << c.text;
    const auto sent = Posts();
    ASSERT_EQ(sent.size(), posts + 1) << c.text;
    EXPECT_EQ(sent.back().Field("sell_msg").value_or(""), c.text);
    EXPECT_EQ(sent.back().Field("buy_or_sell").value_or(""), "2");
    EXPECT_EQ(sent.back().Field("sell_rate").value_or(""), "100");
    posts = sent.size();
    Forget();
  }
}

TEST_F(CafeMonitorTest, LivePassWritesRowsAndSummary) {
  LogInUser(kMember);
  Stock_s* open = Monitor(u"000003", 10000, 11000);     // +10 %
  Stock_s* open2 = Monitor(u"000004", 10000, 9800);     // -2 %
  Stock_s* done = Monitor(u"000005", 10000, 10500, 2);  // +5 %, sold
  ASSERT_TRUE(open && open2 && done);
  for (int i = 0; i < 4; ++i) cafe()->m_pSummaryRows[i] = Row(u"", i < 2 ? 1 : 2, 0, nullptr);
  ASSERT_EQ(cafe()->RunLivePass(), 1);

  auto* row = static_cast<CCafeStockRecord*>(open->expert_row);
  ASSERT_NE(row->GetItem(kCafeCellProfit), nullptr);
  ASSERT_NE(row->GetItem(kCafeCellPrice), nullptr);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kCafeCellPrice), 11000);
  EXPECT_NEAR(row->GetNumberValue(kCafeCellProfit), 10.0, 1e-9);
  EXPECT_EQ(row->GetItem(kCafeCellProfit)->GetTextColor(), talvoro::CafeSignColor(10));
  EXPECT_EQ(row->GetItem(kCafeCellPrice)->GetTextColor(), 0u);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kCafeCellChangeRate), 1.5);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kCafeCellPrevDiff), 120);  // as an integer
  auto* openRow = static_cast<CCafeStockRecord*>(open->expert_row2);
  EXPECT_NEAR(openRow->GetNumberValue(kCafeCellProfit), 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(open->price, 11000);  // the copy follows the view's stock
  EXPECT_DOUBLE_EQ(open->rate, 1.5);
  EXPECT_EQ(done->expert_row2, nullptr);

  const double expected[4] = {8.0, 4.0, 5.0, 5.0};  // open sum, average; done sum, average
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(cafe()->m_pSummaryRows[i]->GetNumberValue(kCafeCellProfit), expected[i], 1e-9) << i;
  // A member: no signal even at +10 %.
  EXPECT_EQ(open->signal_sent, 0);

  // A load holding the lists: the pass waits for the next wake.
  std::thread load([this] {
    std::lock_guard<std::recursive_mutex> hold(cafe()->m_csLoad);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(cafe()->RunLivePass(), 0);
  load.join();
}

TEST_F(CafeMonitorTest, WakesOnTheProcessClockAndPollsTheServerOnlyWhenAsked) {
  LogInUser(kMember);
  Stock_s* copy = Monitor(u"000006", 10000, 10100);
  ASSERT_NE(copy, nullptr);
  Start();
  EXPECT_EQ(cafe()->m_nMonitorServerPolls, 0);
  // Real time alone does not wake it.
  PumpFor(150);
  EXPECT_EQ(cafe()->m_nMonitorPasses, 1);
  // Prices still follow every 5 s with polling off, and the server is never asked.
  Stock_s* live = view_->FindStockByCode(u"000006", nullptr, 0, nullptr);
  for (int pass = 2; pass <= 8; ++pass) {
    live->price = 10000 + 100 * pass;
    AdvanceMs(kCafeMonitorWakeMs);
    ASSERT_TRUE(WaitPasses(pass)) << pass;
    EXPECT_DOUBLE_EQ(static_cast<CCafeStockRecord*>(copy->expert_row)->GetNumberValue(kCafeCellPrice), live->price);
  }
  EXPECT_EQ(cafe()->m_nMonitorServerPolls, 0);
  EXPECT_EQ(api_.request_count(), 0u);

  // Polling on: one server part at once, the next 30 s later.
  view_->m_stockOption.cafe_item_price_sync_on = 1;
  int passes = cafe()->m_nMonitorPasses;
  AdvanceMs(kCafeMonitorWakeMs);
  ASSERT_TRUE(WaitPasses(++passes));
  EXPECT_EQ(cafe()->m_nMonitorServerPolls, 1);
  EXPECT_FALSE(api_.RequestsTo("stock/cafe_rec_items_list").empty());
  for (uint32_t waited = kCafeMonitorWakeMs; waited < kCafeServerPollMs; waited += kCafeMonitorWakeMs) {
    AdvanceMs(kCafeMonitorWakeMs);
    ASSERT_TRUE(WaitPasses(++passes));
  }
  EXPECT_EQ(cafe()->m_nMonitorServerPolls, 1);
  AdvanceMs(kCafeMonitorWakeMs);
  ASSERT_TRUE(WaitPasses(++passes));
  EXPECT_EQ(cafe()->m_nMonitorServerPolls, 2);
}

TEST_F(CafeMonitorTest, NoPollWithoutSwitchOrGroupOrUser) {
  struct Case {
    const char* what;
    int on, group, user;
  } cases[] = {{"switch off", 0, kGroup, kMember}, {"no group", 1, 0, kMember}, {"nobody logged in", 1, kGroup, 0}};
  for (const Case& c : cases) {
    LogInUser(c.user);
    cafe()->m_nGroup = c.group;
    cafe()->m_nMonitorPasses = 0;
    cafe()->m_bMonitorOn = c.on;
    cafe()->ToggleMonitorThread(0, 0);
    ASSERT_TRUE(cafe()->IsMonitorRunning());
    AdvanceMs(kCafeMonitorWakeMs);
    PumpFor(100);
    EXPECT_EQ(cafe()->m_nMonitorPasses, 0) << c.what;
    cafe()->ToggleMonitorThread(0, 0);
  }
}

TEST_F(CafeMonitorTest, StopJoinsAndTheStopPathStartsNothing) {
  LogInUser(kMember);
  korvath::testing::MessageBoxes boxes;
  // Asked and declined: nothing starts; accepted: it runs.
  boxes.answers = {IDNO, IDYES, IDNO, IDYES};
  cafe()->ToggleMonitorThread(0, 1);
  EXPECT_FALSE(cafe()->IsMonitorRunning());
  cafe()->ToggleMonitorThread(0, 1);
  EXPECT_TRUE(cafe()->IsMonitorRunning());
  cafe()->ToggleMonitorThread(0, 1);
  EXPECT_TRUE(cafe()->IsMonitorRunning());
  cafe()->ToggleMonitorThread(0, 1);
  EXPECT_FALSE(cafe()->IsMonitorRunning());
  EXPECT_FALSE(cafe()->m_monitorThread.joinable());
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::u16string>{u"쓰레드 시작?", u"쓰레드 시작?", u"Stop Upload files?\n\nStop?",
                                         u"Stop Upload files?\n\nStop?"}));
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(cafe()->m_bRunning, 1);  // the toggle's stop leaves the running flag

  // The view's stop path: the flag cleared, then the toggle without a question.
  cafe()->SetMonitorSwitch(1);
  ASSERT_TRUE(cafe()->IsMonitorRunning());
  cafe()->m_bRunning = 0;
  cafe()->ToggleMonitorThread(0, 0);
  EXPECT_FALSE(cafe()->IsMonitorRunning());
  EXPECT_FALSE(cafe()->m_monitorThread.joinable());
  cafe()->ToggleMonitorThread(0, 0);
  EXPECT_FALSE(cafe()->IsMonitorRunning());
  cafe()->SetMonitorSwitch(1);
  EXPECT_FALSE(cafe()->IsMonitorRunning());
  EXPECT_EQ(boxes.shown.size(), 4u);
}

TEST_F(CafeMonitorTest, WindowGoesSafelyWithARunningMonitor) {
  LogInUser(kManager);
  ASSERT_NE(Monitor(u"000007", 10000, 10100), nullptr);
  Start();
  // A pass posted but not yet run when the window goes is dropped.
  clock_->Advance(kCafeMonitorWakeMs);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Forget();
  view_->DestroyOwnedWindows();
  EXPECT_EQ(view_->m_pCafeDlg, nullptr);
  PumpFor(50);
}

}  // namespace
}  // namespace talvoro_test
