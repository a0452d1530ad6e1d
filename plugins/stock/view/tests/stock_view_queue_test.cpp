// The stock view's command queue, its timers and the main tick, on the real
// view with the fake broker, the scripted broker windows and the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "stock_view_fixture.h"
#include "webapi_standin.h"

namespace {

using namespace talvoro_test;

size_t CountOf(const CStockView* view, int32_t id) {
  return static_cast<size_t>(std::count(view->m_arCmdQueue.begin(), view->m_arCmdQueue.end(), id));
}

std::string LogText(CStockView* view) { return U(view->m_wndLog.GetWindowText()); }

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

size_t EventCount(const CStockView* view, int kind) {
  return static_cast<size_t>(std::count_if(view->m_arEvents.begin(), view->m_arEvents.end(),
                                           [kind](const stock_view_event_s& e) { return e.kind == kind; }));
}

class StockViewQueueTest : public StockViewBrokerTest {
 protected:
  // The login notices to the host (kind 3 with the user index 12).
  size_t LoginNotices() const {
    size_t n = 0;
    for (const auto& call : host_.Find(VEXA_NOTI_MAIN_FRAME, 3)) n += call.d1 == 12u;
    return n;
  }
  // The view on a broker with `codes` stocks; with `manual` the main timer is
  // stopped and the queue emptied, so that the test steps the dispatch.
  CStockView* Open(int codes = 150, bool manual = true) {
    if (codes > 0) ScriptLogin(codes);
    CStockView* view = OpenView();
    if (view && manual) {
      view->KillTimer(STOCK_TIMER_MAIN);
      view->m_arCmdQueue.clear();
      view->m_nCmdCountdown = 0;
    }
    return view;
  }
  // One dispatch that runs a command (the countdown spent first).
  static void Dispatch(CStockView* view) {
    view->m_nCmdCountdown = 0;
    view->DispatchCommand();
  }
  static std::vector<int32_t> Set(CStockView* view, std::vector<int32_t> ids) {
    view->m_arCmdQueue.assign(ids.begin(), ids.end());
    return ids;
  }
  // The web API on a local stand-in: the favourites sync and the identity
  // check answer there.
  void UseStandIn() {
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    api_.AddRoute("stock/favor_list", korvath::testing::Reply::Ok("{\"data\":[]}", "application/json"));
    UseWebApi(api_.base_url());
  }
  // The types of the favourites syncs the server saw, in order.
  std::vector<int> FavoritesSyncs() const {
    std::vector<int> types;
    for (const auto& r : api_.requests())
      if (r.path.find("stock/favor_list") != std::string::npos)
        types.push_back(std::atoi(r.Field("tp").value_or(r.QueryParam("tp").value_or("-1")).c_str()));
    return types;
  }
  size_t IdentityChecks() const {
    size_t n = 0;
    for (const auto& r : api_.requests()) n += r.path.find("stock/id_check2") != std::string::npos;
    return n;
  }
  korvath::testing::WebApiStandIn api_;
};

TEST_F(StockViewQueueTest, PushCommandSkipsAQueuedIdOnlyWhenAsked) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  struct Row {
    bool skip;
    size_t queued;
  } rows[] = {{true, 1}, {false, 2}};
  for (const Row& r : rows) {
    view->m_arCmdQueue.clear();
    view->PushCommand(6019, r.skip);
    view->PushCommand(6019, r.skip);
    EXPECT_EQ(CountOf(view, 6019), r.queued) << r.skip;
  }
  Set(view, {7700, 6019});
  EXPECT_EQ(view->PeekCommand(false), 7700);
  EXPECT_EQ(view->m_arCmdQueue.size(), 2u);
  EXPECT_EQ(view->PeekCommand(true), 7700);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{6019}));
  view->m_arCmdQueue.clear();
  EXPECT_EQ(view->PeekCommand(true), 0);
}

TEST_F(StockViewQueueTest, WorkersPushWhileTheTimerTakes) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  constexpr int kThreads = 4, kEach = 500;
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([view, &go, t] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i) view->PushCommand(10000 + t * kEach + i);
    });
  go = true;
  std::vector<int32_t> taken;
  while (taken.size() < static_cast<size_t>(kThreads * kEach) / 2)
    if (const int32_t id = view->PeekCommand(true)) taken.push_back(id);
  for (auto& w : workers) w.join();
  for (int32_t id = view->PeekCommand(true); id; id = view->PeekCommand(true)) taken.push_back(id);
  std::sort(taken.begin(), taken.end());
  ASSERT_EQ(taken.size(), static_cast<size_t>(kThreads * kEach));
  for (int i = 0; i < kThreads * kEach; ++i) ASSERT_EQ(taken[static_cast<size_t>(i)], 10000 + i);
}

TEST_F(StockViewQueueTest, APriceRequestStaysFirstWithin1000Ms) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->LoadMasterCodeList(u"30", false, false), 150);
  view->m_requests.watch_sources = [](stock_watch_sources_s& sources) { sources.selected = u"000001"; };
  view->m_requests.m_dwLastPriceRequestTick = GetTickCount();
  Set(view, {7700, 6022});
  Dispatch(view);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{7700, 6022}));
  EXPECT_TRUE(broker_.CallsOf("CommKwRqData").empty());
  EXPECT_EQ(view->m_nCmdCountdown, 2);  // set all the same

  AdvanceMs(999);
  Dispatch(view);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{7700, 6022}));
  AdvanceMs(1);
  Dispatch(view);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{6022}));
  ASSERT_EQ(broker_.CallsOf("CommKwRqData").size(), 1u);
  EXPECT_EQ(broker_.CallsOf("CommKwRqData")[0].Arg(0), u"000001;");
}

TEST_F(StockViewQueueTest, MasterListCommandWithoutCodesRunsAgainBeforeTheQueue) {
  CStockView* view = Open(0);
  ASSERT_NE(view, nullptr);
  Set(view, {6000, 7722});
  Dispatch(view);
  EXPECT_EQ(view->m_nRetryCmd, 6000);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{7722}));
  EXPECT_EQ(view->m_requests.m_nCodeCount, 0);

  broker_.AddStocks(u"0", 1, 150);
  view->DispatchCommand();  // the countdown of 2 first
  EXPECT_EQ(view->m_nRetryCmd, 6000);
  view->DispatchCommand();
  EXPECT_EQ(view->m_nRetryCmd, 0);
  EXPECT_EQ(view->m_requests.m_nCodeCount, 150);
  EXPECT_EQ(view->m_stocks.StockCount(), 150u);
  EXPECT_EQ(view->m_nMonitorStep, 6004);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{7722}));
  Dispatch(view);
  EXPECT_TRUE(view->m_arCmdQueue.empty());
  // The login notice went to the host once.
  EXPECT_EQ(LoginNotices(), 1u);
}

TEST_F(StockViewQueueTest, AnEmptyQueueOnlyArmsTimer6WhileTheOrderEngineIsIdle) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->LoadMasterCodeList(u"30", false, false);
  struct Row {
    uint32_t state;
    bool armed;
  } rows[] = {{0, true}, {0x200, true}, {0x400, true}, {0x001, false}, {0x100, false}, {0x600, false}};
  for (const Row& r : rows) {
    view->m_requests.m_dwOrderState = r.state;
    const size_t requests = broker_.requests.size();
    Dispatch(view);
    EXPECT_EQ(view->m_requests.m_dwOrderState, r.state) << std::hex << r.state;  // only after 100 ms
    AdvanceMs(100);
    EXPECT_EQ((view->m_requests.m_dwOrderState & 0x100) != 0, r.armed || (r.state & 0x100)) << std::hex << r.state;
    if (r.state != 0x600) {
      EXPECT_EQ(broker_.requests.size(), requests) << std::hex << r.state;
    }
  }
}

TEST_F(StockViewQueueTest, TheFirstTenTicksDispatchWithoutAConnection) {
  CStockView* view = Open(150, false);
  ASSERT_NE(view, nullptr);
  Tick(10);
  EXPECT_TRUE(broker_.CallsOf("CommConnect").empty());
  EXPECT_TRUE(broker_.CallsOf("GetConnectState").empty());
  // Five dispatches, two ticks apart.
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{6019, 7701, 7718, 6022}));
  EXPECT_EQ(view->m_requests.m_nCodeCount, 150);
  EXPECT_EQ(view->m_strClockText.substr(0, 9), u"10:00:10(");
  EXPECT_EQ(view->m_strStatusText.substr(view->m_strStatusText.size() - 6), u"/150/1");

  // From the eleventh tick on the broker is asked to connect, once.
  Tick();
  EXPECT_EQ(broker_.CallsOf("CommConnect").size(), 1u);
  EXPECT_EQ(view->m_dwBrokerFlags, static_cast<DWORD>(STOCK_BROKER_CONNECT_REQUESTED));
  EXPECT_EQ(view->m_bConnectAttempt, 1);
  Tick(3);
  EXPECT_EQ(broker_.CallsOf("CommConnect").size(), 1u);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{6019, 7701, 7718, 6022}));  // no dispatch meanwhile
}

TEST_F(StockViewQueueTest, AConnectedBrokerLoadsTheCodesAndQueuesTheFirstRequests) {
  CStockView* view = Open(150);
  ASSERT_NE(view, nullptr);
  broker_.connect_state = 1;
  view->HandleConnection();
  EXPECT_EQ(view->m_requests.m_nCodeCount, 150);
  EXPECT_EQ(view->m_dwBrokerFlags, static_cast<DWORD>(STOCK_BROKER_CONNECTED | STOCK_BROKER_READY));
  EXPECT_EQ(view->m_requests.m_bConnected, 1);
  EXPECT_EQ(view->m_nMainTicks, 10);
  ASSERT_EQ(broker_.CallsOf("GetCodeListByMarket").size(), 4u);
  EXPECT_EQ(broker_.CallsOf("GetCodeListByMarket")[3].Arg(0), u"C");
  EXPECT_EQ(LoginNotices(), 1u);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{6000, 7722, 6004, 6010, 6019, 7701}));
  // Again: the codes stay, the ids marked skip-if-queued are not added twice.
  view->HandleConnection();
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{6000, 7722, 6004, 6010, 6019, 7701, 7722, 6019, 7701}));
  EXPECT_EQ(broker_.CallsOf("GetCodeListByMarket").size(), 4u);
  EXPECT_EQ(LoginNotices(), 1u);
  EXPECT_TRUE(view->m_dwBrokerFlags & STOCK_BROKER_READY);
  // Ready, the main tick dispatches.
  const size_t queued = view->m_arCmdQueue.size();
  view->m_nCmdCountdown = 0;
  view->OnMainTick();
  EXPECT_EQ(view->m_arCmdQueue.size(), queued - 1);
}

TEST_F(StockViewQueueTest, AHundredCodesDoNotMakeTheBrokerReady) {
  CStockView* view = Open(100);
  ASSERT_NE(view, nullptr);
  broker_.connect_state = 1;
  view->HandleConnection();
  EXPECT_EQ(view->m_requests.m_nCodeCount, 100);
  EXPECT_EQ(view->m_dwBrokerFlags, static_cast<DWORD>(STOCK_BROKER_CONNECTED));
  EXPECT_EQ(view->m_nMainTicks, 10);
  EXPECT_TRUE(view->m_arCmdQueue.empty());
  // The next tick handles the connection again instead of dispatching.
  Set(view, {7722});
  view->m_nCmdCountdown = 0;
  view->OnMainTick();
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{7722}));
}

TEST_F(StockViewQueueTest, ConnectionHandlingWaitsForTheLoginAndItsWindow) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  // The broker's login window is up: no connect request.
  const auto login = windows_->AddTopLevel(u"Open API Login");
  view->HandleConnection();
  EXPECT_TRUE(broker_.CallsOf("CommConnect").empty());
  windows_->Remove(login);
  view->HandleConnection();
  EXPECT_EQ(broker_.CallsOf("CommConnect").size(), 1u);
  // Connected, but the login is not through yet (0x1000 still set): nothing loaded.
  broker_.connect_state = 1;
  view->m_dwBrokerFlags = STOCK_BROKER_CONNECT_REQUESTED;
  view->HandleConnection();
  EXPECT_EQ(view->m_stocks.StockCount(), 0u);
  EXPECT_TRUE(view->m_arCmdQueue.empty());
  EXPECT_EQ(view->m_bConnectAttempt, 0);
  // Not connected while the condition searches are registered: the flags stay.
  broker_.connect_state = 0;
  view->m_dwBrokerFlags = STOCK_BROKER_CONDITIONS_REGISTERED;
  view->HandleConnection();
  EXPECT_EQ(view->m_dwBrokerFlags, static_cast<DWORD>(STOCK_BROKER_CONDITIONS_REGISTERED));
  EXPECT_EQ(broker_.CallsOf("CommConnect").size(), 1u);
  EXPECT_EQ(view->m_nMainTicks, 0);
}

TEST_F(StockViewQueueTest, TheUpgradersCloseRequestIsOnlyNoted) {
  CStockView* view = Open(150, false);
  ASSERT_NE(view, nullptr);
  const auto upgrader = windows_->AddTopLevel(u"opstarter");
  windows_->AddChild(upgrader, u"업그레이드를 위해 프로그램을 모두 종료 후 다시 시작해 주세요");
  const std::vector<int32_t> queued = Queue(view);
  Tick();
  EXPECT_TRUE(view->m_brokerMarks.upgrade);
  Tick();
  AdvanceMs(100);  // timer 9
  EXPECT_EQ(EventCount(view, 68), 1u);
  EXPECT_NE(LogText(view).find("프로그램 종료 요청"), std::string::npos);
  Tick(3);
  EXPECT_EQ(EventCount(view, 68), 1u);
  // No dispatch while the upgrader is up; no logout report; Korvath stays.
  EXPECT_EQ(Queue(view), queued);
  for (const auto& upload : view->m_arRecordedUploads) EXPECT_NE(U(upload.kind), "stock/logout");
  EXPECT_TRUE(::IsWindow(main_.m_hWnd));
  EXPECT_TRUE(::IsWindow(view->m_hWnd));
  EXPECT_TRUE(view->m_bRunning);
  // The upgrader's windows were read once.
  EXPECT_EQ(std::count_if(windows_->queries.begin(), windows_->queries.end(),
                          [id = upgrader](const auto& q) { return q.what == "children" && q.id == id; }),
            1);
}

TEST_F(StockViewQueueTest, ALostConnectionClearsTheBrokerStateOnce) {
  CStockView* view = Open(150, false);
  ASSERT_NE(view, nullptr);
  view->m_stockOption.noti_popup_close = 1;
  view->m_dwBrokerFlags = STOCK_BROKER_READY | STOCK_BROKER_CONNECTED | STOCK_BROKER_CONDITIONS_REGISTERED;
  view->m_requests.m_strAccount = u"8012345611";
  view->m_requests.m_bLoggedIn = 1;
  const auto message = windows_->AddTopLevel(u"KHOpenAPI");
  windows_->AddChild(message, u"서버와 통신 연결이 끊겼습니다.");
  Tick();
  EXPECT_EQ(view->m_requests.m_nDisconnectedMark, 1);
  EXPECT_EQ(view->m_requests.SendTrRequest(u"거래내역요청", u"OPW00018", 0, 7703), STOCK_RQ_DISCONNECTED);
  Tick(3);
  EXPECT_EQ(view->m_dwBrokerFlags & 0x6000, 0u);
  EXPECT_TRUE(view->m_requests.m_strAccount.empty());
  EXPECT_EQ(view->m_requests.m_bLoggedIn, 0);
  EXPECT_EQ(EventCount(view, 67), 1u);
  const std::string log = LogText(view);
  EXPECT_EQ(Occurrences(log, "HTS 통신 끊김-메시지 창닫음"), 1u);
  // The broker's window is left open (noted once).
  EXPECT_EQ(Occurrences(log, "KHOpenAPI 창은 닫지 않습니다"), 1u);
  EXPECT_TRUE(broker_.CallsOf("CommRqData").empty());
}

TEST_F(StockViewQueueTest, ForeignWindowsAreNeverClosed) {
  CStockView* view = Open(150, false);
  ASSERT_NE(view, nullptr);
  view->m_stockOption.noti_popup_close = 1;
  windows_->AddTopLevel(u"ASTx");
  windows_->AddTopLevel(u"안녕하세요. 키움증권 입니다.");
  Tick(3);
  const std::string log = LogText(view);
  EXPECT_EQ(Occurrences(log, "ASTx 창은 닫지 않습니다"), 1u);
  EXPECT_EQ(Occurrences(log, "안녕하세요. 키움증권 입니다. 창은 닫지 않습니다"), 1u);
  // Without the option the greeting is not even noted.
  view->m_stockOption.noti_popup_close = 0;
  windows_->AddTopLevel(u"안녕하세요. 키움증권 입니다.");
  Tick(2);
  EXPECT_EQ(Occurrences(LogText(view), "창은 닫지 않습니다"), 2u);
}

TEST_F(StockViewQueueTest, ABusyTickOnlyCountsASkip) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  Set(view, {7722});
  view->m_nTickBusy = 1;
  view->OnMainTick();
  EXPECT_EQ(view->m_nBusySkips, 1);
  EXPECT_EQ(view->m_nMainTicks, 1);
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{7722}));
  view->m_nTickBusy = 0;
  view->OnMainTick();
  EXPECT_TRUE(view->m_arCmdQueue.empty());
  EXPECT_EQ(view->m_nTickBusy, 0);
  EXPECT_EQ(view->m_strClockText, u"10:00:00(0.1)");  // the countdown before the dispatch
}

TEST_F(StockViewQueueTest, AHoldingsRequestSetsItsBitOnlyWhenSent) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  struct Row {
    int32_t id;
    int result;
    bool sent;
  } rows[] = {{6006, 0, true}, {6016, 0, true}, {6006, -200, false}};
  for (const Row& r : rows) {
    view->m_requests.m_dwOrderState = 0;
    broker_.QueueResult("CommRqData", r.result);
    Set(view, {r.id});
    Dispatch(view);
    EXPECT_EQ((view->m_requests.m_dwOrderState & 0x200) != 0, r.sent) << r.id << " " << r.result;
    ASSERT_FALSE(broker_.requests.empty());
    EXPECT_EQ(broker_.requests.back().tr_code, u"OPW00018");
    EXPECT_EQ(broker_.requests.back().rq_name, u"거래내역요청");
    EXPECT_EQ(broker_.requests.back().screen, u"7703");
    EXPECT_EQ(view->m_nCurrentCmd, 0);
    EXPECT_TRUE(view->m_arCmdQueue.empty());
  }
}

TEST_F(StockViewQueueTest, CommandsAndTheirRequests) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->LoadMasterCodeList(u"30", false, false);
  view->m_requests.m_strAccount = u"8012345611";
  view->m_requests.main_stocks = [view] {
    std::vector<Stock_s*> stocks;
    for (auto& entry : view->m_stocks.Main()) stocks.push_back(entry.second);
    return stocks;
  };
  struct Row {
    int32_t id;
    const char16_t* tr_code;  // null: no TR request
  } rows[] = {{6008, u"OPW00004"}, {6010, u"OPW00001"}, {6019, u"OPW00018"},
              {7718, u"OPT90009"}, {7721, u"opt10086"}, {7722, nullptr}};
  for (const Row& r : rows) {
    const size_t before = broker_.requests.size();
    Set(view, {r.id});
    Dispatch(view);
    EXPECT_TRUE(view->m_arCmdQueue.empty()) << r.id;
    if (!r.tr_code) {
      EXPECT_EQ(broker_.requests.size(), before) << r.id;
      continue;
    }
    ASSERT_EQ(broker_.requests.size(), before + 1) << r.id;
    EXPECT_EQ(broker_.requests.back().tr_code, r.tr_code) << r.id;
  }
  // 6013 counts a balance request, 6022 sets the spacing.
  const int32_t count = view->m_requests.m_nBalanceRequestCount;
  view->m_requests.m_dwDepositBusy = 0;
  Set(view, {6013, 6022});
  Dispatch(view);
  EXPECT_EQ(view->m_requests.m_nBalanceRequestCount, count + 1);
  Dispatch(view);
  EXPECT_EQ(view->m_nCmdSpacing, 6);
  view->m_requests.m_dwOrderState = 0x100;
  Dispatch(view);
  EXPECT_EQ(view->m_nCmdCountdown, 6);
}

TEST_F(StockViewQueueTest, TheLoginCommandAsksTheHost) {
  UseStandIn();
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  Set(view, {8800, 8801});
  Dispatch(view);
  const auto asked = host_.Find(VEXA_NOTI_SERVICE, 77);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(U(asked[0].t1), "로그인");
  EXPECT_NE(LogText(view).find("주기적 -> 로그인"), std::string::npos);
  Dispatch(view);
  EXPECT_EQ(IdentityChecks(), 1u);
}

TEST_F(StockViewQueueTest, TheAccountWindowTimer) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  struct Row {
    uint8_t loggedIn;
    size_t shown;
  } rows[] = {{0, 0}, {1, 1}};
  for (const Row& r : rows) {
    view->m_requests.m_bLoggedIn = r.loggedIn;
    view->m_requests.m_dwDepositBusy = 3;
    const size_t before = broker_.CallsOf("KOA_Functions").size();
    view->SetTimer(22, 100);
    AdvanceMs(100);
    EXPECT_EQ(view->m_requests.m_dwDepositBusy, 0u);
    const auto calls = broker_.CallsOf("KOA_Functions");
    ASSERT_EQ(calls.size(), before + r.shown);
    if (r.shown) {
      EXPECT_EQ(calls.back().args, (std::vector<std::u16string>{u"ShowAccountWindow", u""}));
    }
  }
}

TEST_F(StockViewQueueTest, TheFavouritesTimerWaitsForAPendingUploadAndRunsOnce) {
  UseStandIn();
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_requests.m_strAccount = u"8012345611";  // a sync needs an account
  view->m_bUploadRequestPending = 1;
  view->SetTimer(13, 1000);
  AdvanceMs(3000);
  EXPECT_TRUE(FavoritesSyncs().empty());
  view->m_bUploadRequestPending = 0;
  AdvanceMs(1000);
  EXPECT_EQ(FavoritesSyncs(), (std::vector<int>{3}));
  EXPECT_EQ(view->m_nFavoritesSyncs, 1);
  view->SetTimer(13, 1000);  // once one ran, the timer just stops
  AdvanceMs(3000);
  EXPECT_EQ(FavoritesSyncs().size(), 1u);
}

TEST_F(StockViewQueueTest, ThePeriodicSync) {
  UseStandIn();
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_requests.m_strAccount = u"8012345611";  // a sync needs an account
  view->m_nSyncCount = -1;
  view->RunPeriodicSync();
  EXPECT_TRUE(FavoritesSyncs().empty());
  view->m_nSyncCount = 0;
  view->m_dwRequestWord = 2 | 4;
  view->RunPeriodicSync();
  EXPECT_EQ(view->m_dwRequestWord, 4u);
  EXPECT_TRUE(FavoritesSyncs().empty());
  view->RunPeriodicSync();
  view->RunPeriodicSync();
  EXPECT_EQ(FavoritesSyncs(), (std::vector<int>{3, 3}));
  EXPECT_EQ(view->m_nSyncCount, 1);
  // Timer 18 stops itself once the view no longer runs.
  view->SetTimer(18, 30000);
  view->m_bRunning = 0;
  AdvanceMs(30000);
  view->m_bRunning = 1;
  AdvanceMs(30000);
  EXPECT_EQ(FavoritesSyncs().size(), 2u);
}

TEST_F(StockViewQueueTest, TheIdleJobByDispatchCount) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->LoadMasterCodeList(u"30", false, false);
  view->m_requests.m_strAccount = u"8012345611";
  view->m_requests.m_dwOrderState = 0x600;
  view->m_settings.realtime_foreign = 1;
  struct Row {
    int32_t dispatches;  // the count before the dispatch
    int32_t marker;
    const char16_t* tr_code;  // null: none
  } rows[] = {{2, -1, u"OPW00018"}, {0, -1, u"OPT90009"}, {5, 0, u"OPT90009"}, {3, 0, u"OPT90009"}};
  for (const Row& r : rows) {
    view->m_nDispatchCount = r.dispatches;
    view->m_requests.m_nAltDispatchMark = r.marker;
    view->m_requests.m_dwHoldingsBusy = 0;
    view->m_nFavoritesSyncs = 1;
    const size_t before = broker_.requests.size();
    Dispatch(view);
    ASSERT_EQ(broker_.requests.size(), before + 1) << r.dispatches;
    EXPECT_EQ(broker_.requests.back().tr_code, r.tr_code) << r.dispatches;
  }
  // The holdings again only 6 s after the last evaluation reply.
  view->m_dwLastEvaluationTick = GetTickCount();
  view->m_nDispatchCount = 2;
  view->m_requests.m_nAltDispatchMark = -1;
  const size_t before = broker_.requests.size();
  Dispatch(view);
  EXPECT_EQ(broker_.requests.size(), before);
}

TEST_F(StockViewQueueTest, TheDispatchResumesWhenALostConnectionComesBack) {
  CStockView* view = Open(150);
  ASSERT_NE(view, nullptr);
  broker_.connect_state = 1;
  view->HandleConnection();
  ASSERT_TRUE(view->m_dwBrokerFlags & STOCK_BROKER_READY);
  // The broker's message window reports the connection lost.
  const auto message = windows_->AddTopLevel(u"KHOpenAPI");
  const auto text = windows_->AddChild(message, u"통신 연결이 끊겼습니다");
  broker_.connect_state = 0;
  view->m_nMainTicks = 10;
  view->OnMainTick();  // the scan
  view->OnMainTick();  // the lost connection taken up
  EXPECT_EQ(view->m_dwBrokerFlags & STOCK_BROKER_CONNECTED, 0u);
  ASSERT_EQ(view->m_requests.m_nDisconnectedMark, 1);
  EXPECT_EQ(EventCount(view, 67), 1u);
  // No dispatch meanwhile: the connection handling runs.
  Set(view, {7722});
  view->m_nCmdCountdown = 0;
  view->OnMainTick();
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{7722}));
  // Back: the codes are there already, the broker is ready again and the
  // next tick dispatches.
  windows_->Remove(text);
  broker_.connect_state = 1;
  view->m_dwBrokerFlags &= ~static_cast<DWORD>(STOCK_BROKER_CONNECT_REQUESTED);  // the login event's part
  view->OnMainTick();
  EXPECT_EQ(view->m_requests.m_nDisconnectedMark, 0);
  EXPECT_EQ(view->m_dwBrokerFlags, static_cast<DWORD>(STOCK_BROKER_CONNECTED | STOCK_BROKER_READY));
  EXPECT_EQ(broker_.CallsOf("GetCodeListByMarket").size(), 4u);  // not loaded again
  view->m_arCmdQueue.clear();
  Set(view, {7722});
  view->m_nCmdCountdown = 0;
  view->OnMainTick();
  EXPECT_TRUE(view->m_arCmdQueue.empty());
}

TEST_F(StockViewQueueTest, TheTimeOfDayJobsRunOncePerDay) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_settings.my_stock_sms_time = 1001;
  view->m_settings.sell_all_time = 1001;
  view->m_stockOption.eq_restart_time = 1001;
  view->m_nConditionLoadResult = 1;
  view->OnMainTick();  // 10:00: not yet
  EXPECT_EQ(view->m_nHoldingsTextDay, 0);
  EXPECT_EQ(view->m_nConditionStartDay, 0);
  AdvanceMs(60000);
  // Without holdings neither the message nor the liquidation; the sale also
  // needs to be armed.
  view->OnMainTick();
  EXPECT_EQ(view->m_nHoldingsTextDay, 0);
  EXPECT_EQ(view->m_nLiquidationDay, 0);
  EXPECT_EQ(view->m_nConditionStartDay, 20261229);
  auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  view->m_stocks.Holdings().push_back(entry);
  view->OnMainTick();
  EXPECT_EQ(view->m_nHoldingsTextDay, 20261229);
  EXPECT_EQ(view->m_nLiquidationDay, 0);
  view->m_bLiquidationArmed = 1;
  view->OnMainTick();
  EXPECT_EQ(view->m_nLiquidationDay, 20261229);
  // A minute later nothing runs again.
  view->m_nHoldingsTextDay = view->m_nLiquidationDay = 1;
  AdvanceMs(60000);
  view->OnMainTick();
  EXPECT_EQ(view->m_nHoldingsTextDay, 1);
  EXPECT_EQ(view->m_nLiquidationDay, 1);
}

TEST_F(StockViewQueueTest, TheServerSyncOfTheMainTick) {
  UseStandIn();
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->m_settings.trade_web_sync = 20;  // every 20 seconds
  view->OnMainTick();
  EXPECT_TRUE(FavoritesSyncs().empty());  // no account
  view->m_requests.m_strAccount = u"8012345611";
  view->OnMainTick();
  view->OnMainTick();
  EXPECT_EQ(FavoritesSyncs().size(), 1u);
  AdvanceMs(19999);
  view->OnMainTick();
  EXPECT_EQ(FavoritesSyncs().size(), 1u);
  AdvanceMs(1);
  view->OnMainTick();
  EXPECT_EQ(FavoritesSyncs().size(), 2u);
  // 10 or less: the settings upload when asked, at most every 30 seconds.
  view->m_settings.trade_web_sync = 1;
  view->m_nUploadPending = 2;
  view->OnMainTick();
  EXPECT_EQ(view->m_nUploadPending, 0);
  view->m_nUploadPending = 2;
  AdvanceMs(29999);
  view->OnMainTick();
  EXPECT_EQ(view->m_nUploadPending, 2);
  AdvanceMs(1);
  view->OnMainTick();
  EXPECT_EQ(view->m_nUploadPending, 0);
  EXPECT_EQ(FavoritesSyncs().size(), 2u);
}

TEST_F(StockViewQueueTest, TheInformationPageTimer) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->LoadMasterCodeList(u"30", false, false);
  std::vector<std::u16string> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& s) {
    opened.push_back(s.file);
    return true;
  });
  // The quote portal's host is a setting; a closed local port stands in.
  view->m_strInfoUrlDomestic = u"http://127.0.0.1:1/item/main.nhn#/stocks/%s/total";
  view->m_strInfoUrlOverseas2 = u"http://127.0.0.1:1/worldstock/stock/%s%hs%hs/total";
  // A domestic stock: its page at once.
  view->m_strInfoPageCode = u"000001";
  view->SetTimer(10, 100);
  AdvanceMs(100);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(U(opened[0]).find("/item/main.nhn#/stocks/000001/total"), std::string::npos) << U(opened[0]);
  // An overseas stock whose first page is not an information page (here: it
  // cannot be fetched): the second address, and the kept suffix is cleared.
  Stock_s* stock = view->FindStock(u"000002");
  ASSERT_NE(stock, nullptr);
  stock->market = 'N';
  std::snprintf(stock->alt_text, sizeof stock->alt_text, "AAPL");
  std::snprintf(stock->code_suffix, sizeof stock->code_suffix, ".O");
  view->m_strInfoPageCode = u"000002";
  view->SetTimer(10, 100);
  AdvanceMs(100);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(U(opened[1]).find("/worldstock/stock/AAPL/total"), std::string::npos) << U(opened[1]);
  EXPECT_EQ(stock->code_suffix[0], 0);
  // An unknown code opens nothing; the timer runs once.
  view->m_strInfoPageCode = u"999999";
  view->SetTimer(10, 100);
  AdvanceMs(1000);
  platform::ui::SetShellExecuteTestHook(nullptr);
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(StockViewQueueTest, FromTheFirstTickToTheFirstHoldingsRequest) {
  CStockView* view = Open(150, false);
  ASSERT_NE(view, nullptr);
  Tick(11);  // ten ticks of dispatch, then the connect request
  ASSERT_EQ(broker_.CallsOf("CommConnect").size(), 1u);
  broker_.Deliver();  // the login succeeds
  EXPECT_FALSE(view->m_dwBrokerFlags & STOCK_BROKER_CONNECT_REQUESTED);
  EXPECT_EQ(view->m_requests.m_strAccount, u"8012345611");
  Tick();  // connected: the broker is ready
  EXPECT_EQ(view->m_requests.m_nCodeCount, 150);
  EXPECT_TRUE(view->m_dwBrokerFlags & STOCK_BROKER_READY);
  broker_.requests.clear();
  Tick(20);
  bool holdings = false;
  for (const auto& r : broker_.requests) holdings = holdings || (r.tr_code == u"OPW00018" && r.screen == u"7703");
  EXPECT_TRUE(holdings);
  EXPECT_EQ(broker_.CallsOf("CommConnect").size(), 1u);
}

TEST_F(StockViewQueueTest, TheCandleCommandWalksTheRealTimeList) {
  CStockView* view = Open();
  ASSERT_NE(view, nullptr);
  view->LoadMasterCodeList(u"30", false, false);
  const std::u16string codes[] = {u"000001", u"000002", u"000003"};
  for (const std::u16string& code : codes)
    ASSERT_EQ(view->AddMyStock(view->FindStock(code.c_str()), 1, 0, 0, 0, 0, 1), 1);
  view->m_stocks.m_nRealTimeSendPos = 0;
  view->m_stocks.m_nRegistrationChanged = 2;
  Set(view, {7725});
  for (const std::u16string& code : codes) {
    SCOPED_TRACE(U(code));
    const size_t before = broker_.requests.size();
    Dispatch(view);
    ASSERT_EQ(broker_.requests.size(), before + 1);
    EXPECT_EQ(broker_.requests.back().tr_code, u"opt10081");
    ASSERT_FALSE(broker_.requests.back().inputs.empty());
    EXPECT_EQ(broker_.requests.back().inputs[0].second, code);
    EXPECT_EQ(view->FindStock(code.c_str())->ref_mark, 2);
  }
  // Past the last code the command is not queued again.
  EXPECT_TRUE(view->m_arCmdQueue.empty());
}

// ---- without a broker ----

TEST_F(StockViewTest, TheInstallationQuestionOnlyOffersTheDownloadPage) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_pKHOpenAPI, nullptr);
  // An installer beside the program is never started.
  ::mkdir((folder_ + "/util").c_str(), 0755);
  std::FILE* f = std::fopen((folder_ + "/util/Kiwoom_OpenAPISetup.exe").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  struct Row {
    int answer;
    size_t opened;
  } rows[] = {{IDNO, 0}, {IDYES, 1}};
  for (const Row& r : rows) {
    std::vector<std::u16string> questions;
    std::vector<std::u16string> opened;
    platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& q) {
      questions.push_back(q.text);
      return r.answer;
    });
    platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& s) {
      opened.push_back(s.file);
      return true;
    });
    view->m_bTimer16Set = 1;
    view->OnTimer(STOCK_TIMER_NO_BROKER);
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    EXPECT_EQ(view->m_bTimer16Set, 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(U(questions[0]).find("OpenAPI+ 모듈을 설치해 주세요"), std::string::npos);
    ASSERT_EQ(opened.size(), r.opened);
    if (r.opened) {
      EXPECT_EQ(U(opened[0]).rfind("https://", 0), 0u) << U(opened[0]);
    }
  }
}

}  // namespace
