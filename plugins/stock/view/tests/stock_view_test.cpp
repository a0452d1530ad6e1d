// The stock plug-in as the launcher loads it: Talvoro from the stage, its
// exports and module table, and its stock view made under the host (without
// a broker control): windows, layout, profile values, host commands, the
// lock and the shutdown order.
#include "stock_view.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "broker/kh_open_api.h"
#include "fake_broker.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/ui/win_qt.h"
#include "stock_view_fixture.h"

namespace {

using namespace talvoro_test;

std::u16string Caption(CXTPTabControl& tab, int i) {
  CXTPTabManagerItem* item = tab.GetItem(i);
  return item ? std::u16string(item->GetCaption()) : u"<none>";
}

CRect ChildRect(CWnd* parent, CWnd& child) {
  CRect r;
  ::GetWindowRect(child.m_hWnd, &r);
  ::ScreenToClient(parent->m_hWnd, reinterpret_cast<POINT*>(&r.left));
  ::ScreenToClient(parent->m_hWnd, reinterpret_cast<POINT*>(&r.right));
  return r;
}

TEST_F(StockViewTest, ModuleTableAndExports) {
  for (const char* name : {"VEXA_Create", "VEXA_CreateAll", "VEXA_DestroyAll", "VEXA_GetNthWndPtr",
                           "VEXA_GetRuntimeClass", "VEXA_GetModuleInfo", "VEXA_GetSubWindowCount", "VEXA_ShowWindow"})
    EXPECT_NE(::GetProcAddress(h_, name), nullptr) << name;
  for (const char* name : {"VEXA_GetWndPtrByCode", "VEXA_GetCurWndIndex"})
    EXPECT_EQ(::GetProcAddress(h_, name), nullptr) << name;
  TCHAR titles[256] = {}, codes[256] = {}, sep = 0;
  EXPECT_EQ(loader_.GetSubWindowCount(h_, nullptr, nullptr, titles, codes, &sep, nullptr, nullptr), 1);
  EXPECT_EQ(U(titles).rfind("stock", 0), 0u);
  EXPECT_EQ(codes[0], 0);  // titles only
  // Another module key creates nothing.
  EXPECT_EQ(OpenView("user"), nullptr);
}

TEST_F(StockViewTest, OpensWithoutBrokerWithItsWindowsFoldersAndFirstCommands) {
  // A sound file present, the others missing.
  std::system(
      ("mkdir -p '" + folder_ + "/wavfiles' && printf 'RIFF1234' > '" + folder_ + "/wavfiles/sell.wav'").c_str());
  std::vector<stock_view_event_s> events;
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_pKHOpenAPI, nullptr);
  EXPECT_EQ(view->m_pLoginInfo, &user_);
  EXPECT_EQ(view->m_pAppSetting, &settings_);
  EXPECT_EQ(user_.app_idx, 1);
  EXPECT_EQ(view->m_bRunning, 1);
  EXPECT_TRUE(view->m_bCsReady);

  for (const char* sub : {"/Stock", "/temp", "/logs", "/Settings/data.db"}) EXPECT_TRUE(Exists(folder_ + sub)) << sub;
  EXPECT_NE(U(view->m_strSettingsDbPath).find("Settings\\data.db"), std::string::npos);
  ASSERT_EQ(view->m_arSounds.size(), 4u);
  EXPECT_TRUE(view->m_arSounds[0].data.empty());
  EXPECT_EQ(view->m_arSounds[1].data.size(), 8u);
  EXPECT_NE(U(view->m_strBrokerFailText).find("증권사 : 키움증권"), std::string::npos);

  struct Child {
    CWnd* wnd;
    int id;
  };
  for (const Child& c :
       {Child{&view->m_wndToolBar, 59392}, Child{&view->m_wndOrderTab, 1203}, Child{&view->m_wndListTab, 1204},
        Child{&view->m_wndLowerTab, 1205}, Child{&view->m_wndMarketList, 1212}, Child{&view->m_wndHoldingsList, 1213},
        Child{&view->m_wndSeparateList, 1232}, Child{&view->m_wndOrderList, 1216},
        Child{&view->m_wndInvestorList, 1217}, Child{&view->m_wndLog, 1284}, Child{&view->m_wndFoldCheck, 3444},
        Child{&view->m_wndBusyAnimation, 985}}) {
    ASSERT_TRUE(c.wnd->m_hWnd) << c.id;
    EXPECT_EQ(::GetDlgCtrlID(c.wnd->m_hWnd), c.id);
  }
  EXPECT_EQ(U(Caption(view->m_wndOrderTab, 0)), "주식 주문(Order)");
  const char* lists[] = {"전종목 시세", "보유주식.자동매도", "계좌 분리종목", "주문 내역 리스트",
                         "기관/외국인 매매 내역"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(U(Caption(view->m_wndListTab, i)), lists[i]);
  EXPECT_EQ(view->m_wndListTab.GetCurSel(), 1);
  EXPECT_EQ(U(Caption(view->m_wndLowerTab, 0)), "실시간 EQ(키움증권용 0개)");
  EXPECT_EQ(U(Caption(view->m_wndLowerTab, 1)), "로그뷰(Log View)");
  EXPECT_TRUE(view->m_wndLog.GetStyle() & ES_READONLY);

  // Columns: the market list's leading narrow column, its 66 named ones and
  // the twenty numbered ones; the comment column follows its setting (off by
  // default).
  EXPECT_EQ(view->m_wndMarketList.GetColumns()->GetCount(), 87);
  EXPECT_NE(view->m_wndMarketList.GetColumns()->Find(u"20"), nullptr);
  EXPECT_EQ(view->m_wndInvestorList.GetColumns()->GetCount(), 18);
  ASSERT_NE(view->m_wndMarketList.GetColumns()->Find(u"코멘트"), nullptr);
  EXPECT_FALSE(view->m_wndMarketList.GetColumns()->Find(u"코멘트")->IsVisible());

  const std::vector<int32_t> queued(view->m_arCmdQueue.begin(), view->m_arCmdQueue.end());
  EXPECT_EQ(queued, (std::vector<int32_t>{6000, 6004, 6010, 6011, 7722, 6019, 7701, 7718, 6022}));
  ASSERT_FALSE(view->m_arEvents.empty());
  EXPECT_EQ(U(view->m_arEvents.back().text), "초기구동");
  EXPECT_EQ(view->m_arEvents.back().kind, 33);
  EXPECT_EQ(view->m_bTimer16Set, 1);  // no broker: the installation timer runs
  EXPECT_EQ(view->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), 1);
}

TEST_F(StockViewTest, LoginWindowSettingQueuesTheLoginCommand) {
  SetProfileValue(u"Stock-ShowLoginDlg", 1);
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  const std::vector<int32_t> queued(view->m_arCmdQueue.begin(), view->m_arCmdQueue.end());
  EXPECT_EQ(queued, (std::vector<int32_t>{6000, 6004, 6010, 6011, 7722, 8800, 6019, 7701, 7718, 6022}));
}

TEST_F(StockViewTest, LayoutPlacesTheBarTabsAndDivider) {
  SetProfileValue(u"Stock-TrackerPos", 300);
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->MoveWindow(0, 0, 1000, 700);
  CRect bar = ChildRect(view, view->m_wndToolBar);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.Height(), STOCK_TOOLBAR_HEIGHT);
  // The left column: 6 pixels in, 420 wide; the order tab above the upper
  // panel's height, the lower tab below it; the lists to the right.
  view->m_settings.show_left_panel = 1;
  view->SetPanelHeight(300, 0);
  CRect order = ChildRect(view, view->m_wndOrderTab);
  CRect lists = ChildRect(view, view->m_wndListTab);
  CRect lower = ChildRect(view, view->m_wndLowerTab);
  EXPECT_EQ(order, CRect(6, STOCK_TOOLBAR_HEIGHT, 426, STOCK_TOOLBAR_HEIGHT + 300));
  EXPECT_EQ(lower, CRect(6, STOCK_TOOLBAR_HEIGHT + 300, 426, 700));
  EXPECT_EQ(lists, CRect(429, STOCK_TOOLBAR_HEIGHT, 1000, 700));
  EXPECT_EQ(view->m_rcDivider, CRect(426, STOCK_TOOLBAR_HEIGHT, 432, 700));
  EXPECT_EQ(view->m_rcStatusLabel, CRect(910, 2, 1000, 20));
  // Folded: 240.
  view->SetPanelHeight(500, 1);
  EXPECT_EQ(view->m_nUpperPanelHeight, 240);
  EXPECT_EQ(ChildRect(view, view->m_wndLowerTab).top, STOCK_TOOLBAR_HEIGHT + 240);

  // The left column off: its two tabs hidden, the lists take the whole width.
  view->m_settings.show_left_panel = 0;
  view->LayoutView();
  EXPECT_FALSE(view->m_wndOrderTab.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(view->m_wndLowerTab.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(ChildRect(view, view->m_wndListTab).left, 0);
}

TEST_F(StockViewTest, ProfileRoundTripKeepsTheUploadChoice) {
  SetProfileValue(u"Stock-AutoUploadTradeData", 0);
  SetProfileValue(u"Stock-LosscutRateNewBuyedItem", -5);  // -0.5 %
  SetProfileValue(u"Stock-OrderDelayTimeCnt", 2);
  SetProfileValue(u"Stock-base_profit_rate", 1500);
  SetProfileValue(u"Stock-AutoLogin-Check", 1);
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_settings.auto_upload_trade, 0);  // not forced on again
  EXPECT_DOUBLE_EQ(view->m_settings.losscut_rate_new, -100);
  EXPECT_EQ(view->m_settings.order_delay_ms, 5000);
  EXPECT_DOUBLE_EQ(view->m_settings.base_profit_rate, 100);
  EXPECT_TRUE(view->m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN);
  bool reset = false;
  for (const stock_view_event_s& e : view->m_arEvents) reset = reset || U(e.text) == "손절률.오류.리셋";
  EXPECT_TRUE(reset);

  view->m_wndListTab.SetCurSel(4);  // the pages shown are saved
  view->m_settings.tracker_pos = 250;
  loader_.DestroyAllSubModules(h_);
  EXPECT_EQ(ProfileValue(u"Stock-Tab1SelectedIndex"), 4);
  EXPECT_EQ(ProfileValue(u"Stock-TrackerPos"), 250);
  EXPECT_EQ(ProfileValue(u"Stock-AutoUploadTradeData"), 0);
  EXPECT_EQ(ProfileValue(u"Stock-LosscutRateNewBuyedItem"), -1000);
  EXPECT_EQ(ProfileValue(u"Stock-OrderDelayTimeCnt"), 5);
}

TEST_F(StockViewTest, ShutdownOrder) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  std::vector<stock_view_event_s> events;
  view->m_pEventTap = &events;
  view->m_nOptionDirty = 1;
  // The shutdown notice saves the settings first.
  view->m_wndLowerTab.SetCurSel(1);
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 109, 0, 0, nullptr), 0);
  EXPECT_EQ(ProfileValue(u"Stock-Tab2SelectedIndex"), 1);
  loader_.DestroyAllSubModules(h_);
  std::vector<std::string> seen;
  for (const stock_view_event_s& e : events)
    seen.push_back(U(e.text) + "/" + std::to_string(e.kind) + "/" + U(e.source));
  EXPECT_EQ(seen, (std::vector<std::string>{"APP.설정.저장/34/MNGR.CMD", "APP.설정.저장/34/", "APP.종료/35/",
                                            "STK.OPT.SAVE/66/", "APP.종료-2/37/"}));
}

TEST_F(StockViewTest, HostCommands) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // 79: enabled with a user index, disabled without.
  user_.user_idx = 0;
  view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr);
  EXPECT_FALSE(view->IsWindowEnabled());
  user_.user_idx = 12;
  view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr);
  EXPECT_TRUE(view->IsWindowEnabled());

  // 110: a rate event for one stock; another kind or an unknown code changes
  // nothing.
  Stock_s* stock = view->m_stocks.AddStock(u"005930");
  ASSERT_NE(stock, nullptr);
  CStockCollections::SetBasePrice(stock, 70000);
  unsigned char rec[STOCK_TRADE_EVENT_RECORD_SIZE] = {};
  auto fill = [&](int32_t kind, const char16_t* code, double rate) {
    std::memset(rec, 0, sizeof rec);
    std::memcpy(rec + 8, &kind, 4);
    rec[12] = '[';
    const int32_t price = 1000;
    std::memcpy(rec + 32, &price, 4);
    std::memcpy(rec + 36, &rate, 8);
    std::memcpy(rec + 92, code, std::char_traits<char16_t>::length(code) * 2);
  };
  fill(7, u"A005930", 10);
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 110, 0, reinterpret_cast<LPARAM>(rec), nullptr), 0);
  EXPECT_DOUBLE_EQ(CStockCollections::Price(stock), 0);
  fill(8, u"A000660", 10);
  EXPECT_EQ(view->OnTradeEventRecord(rec), 0);
  fill(8, u"A005930", 10);
  EXPECT_EQ(view->OnTradeEventRecord(rec), 1);
  EXPECT_DOUBLE_EQ(CStockCollections::Rate(stock), 10);
  EXPECT_DOUBLE_EQ(CStockCollections::Price(stock), 77000);
  EXPECT_DOUBLE_EQ(CStockCollections::Change(stock), 7000);
  // A stock without a base price takes the event's price first.
  Stock_s* fresh = view->m_stocks.AddStock(u"000660");
  fill(8, u"B000660", -10);
  EXPECT_EQ(view->OnTradeEventRecord(rec), 1);
  EXPECT_DOUBLE_EQ(CStockCollections::BasePrice(fresh), 1000);
  EXPECT_DOUBLE_EQ(CStockCollections::Price(fresh), 900);

  // 84: the login state reset without the host told.
  auto logouts = [&] {
    int n = 0;
    for (const auto& c : host_.calls) n += c.code == 83;
    return n;
  };
  view->m_requests.m_strAccount = u"5012345611";
  view->OnReceivedMsgFromManager(2, 84, 0, 0, nullptr);
  EXPECT_TRUE(view->m_requests.m_strAccount.empty());
  EXPECT_EQ(user_.user_idx, 0u);
  EXPECT_EQ(logouts(), 0);
  // 81: ... and with the logout service.
  view->OnReceivedMsgFromManager(2, 81, 0, 0, nullptr);
  EXPECT_EQ(logouts(), 1);
  // Unknown codes and messages answer 0.
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 20, 5, 0, nullptr), 0);
  EXPECT_EQ(view->OnReceivedMsgFromManager(3, 1, 0, 0, nullptr), 0);
}

TEST_F(StockViewTest, PrintTargetIsTheClickedListElseTheSelectedTab) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CMyReportCtrl* byTab[] = {&view->m_wndMarketList, &view->m_wndHoldingsList, &view->m_wndSeparateList,
                            &view->m_wndOrderList, &view->m_wndInvestorList};
  for (int tab = 0; tab < 5; ++tab) {
    view->m_wndListTab.SetCurSel(tab);
    EXPECT_EQ(view->GetPrintTarget(), byTab[tab]) << tab;
  }
  // A click in the order list does not choose it; one in the separate-account
  // list does.
  view->m_wndListTab.SetCurSel(0);
  view->m_pLastClickedList = &view->m_wndOrderList;
  EXPECT_EQ(view->GetPrintTarget(), &view->m_wndMarketList);
  view->m_pLastClickedList = &view->m_wndSeparateList;
  EXPECT_EQ(view->GetPrintTarget(), &view->m_wndSeparateList);
  // The end of printing forgets the target.
  view->OnEndPrinting(nullptr, nullptr);
  EXPECT_EQ(view->m_pPrintTarget, nullptr);
}

TEST_F(StockViewTest, ShortcutsAreConsumed) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  user_.user_idx = 0;  // logged out: Ctrl+S does nothing visible
  view->ShowWindow(SW_SHOW);
  QWidget* target = platform::ui::WidgetOf(view->m_wndLog.m_hWnd);
  ASSERT_NE(target, nullptr);
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int consumed;
  };
  for (const Key& k : {Key{Qt::Key_S, Qt::ControlModifier, 'S'}, Key{Qt::Key_3, Qt::AltModifier, '3'},
                       Key{Qt::Key_K, Qt::ControlModifier, 'K'}, Key{Qt::Key_8, Qt::ControlModifier, 0},
                       Key{Qt::Key_S, Qt::NoModifier, 0}}) {
    view->m_nLastShortcut = 0;
    QTest::keyClick(target, k.key, k.mods);
    EXPECT_EQ(view->m_nLastShortcut, k.consumed) << k.key;
  }
}

TEST_F(StockViewTest, QueueUnderTheLockFromAnotherThread) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  const size_t before = view->QueuedCommandCount();
  std::thread worker([view] {
    for (int i = 0; i < 2000; ++i) view->PushCommand(7723);
  });
  for (int i = 0; i < 2000; ++i) {
    CSingleLockGuard outer(view);
    CSingleLockGuard inner(view);  // the lock is recursive
    view->PushCommand(6019);
  }
  worker.join();
  EXPECT_EQ(view->QueuedCommandCount(), before + 4000);
}

}  // namespace

namespace {

// The view's requests on a broker control made under the fake broker and
// handed to the view: the request goes out on the fake, its log line reaches
// the view's log and its trade event the view's event record.
TEST_F(StockViewTest, RequestsGoThroughTheViewsBrokerControl) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_pKHOpenAPI, nullptr);
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  auto* api = new CKHOpenAPI;
  ASSERT_TRUE(api->Create(nullptr, u"CKHOpenAPI", WS_CHILD, CRect(0, 0, 10, 10), view, IDC_STOCK_BROKER_CONTROL));
  view->m_pKHOpenAPI = api;
  view->BindRequests();
  view->m_requests.m_nCodeCount = 1;
  view->m_arEvents.clear();

  EXPECT_EQ(view->m_requests.RequestAccountBalance(u"8012345611", 1, 1, 0), 0);
  ASSERT_EQ(broker.requests.size(), 1u);
  EXPECT_EQ(broker.requests[0].tr_code, u"OPW00018");
  EXPECT_EQ(broker.requests[0].screen, u"7703");
  const std::u16string log = view->m_wndLog.GetWindowText();
  EXPECT_NE(log.find(u"거래내역요청"), std::u16string::npos);
  EXPECT_NE(log.find(u"잔고요청.체크 번호:2(0개)"), std::u16string::npos);
  ASSERT_FALSE(view->m_arEvents.empty());
  EXPECT_EQ(view->m_arEvents.back().text, u"잔고요청.체크");
  EXPECT_EQ(view->m_arEvents.back().kind, 39);

  // The deposit's password retry starts the view's timer 22 once.
  broker.SetResult("CommRqData", -202);
  EXPECT_EQ(view->m_requests.RequestDeposit(u"8012345611"), -202);
  EXPECT_EQ(view->m_requests.RequestDeposit(u"8012345611"), 0);
  EXPECT_EQ(broker.requests.size(), 2u);

  // Shutdown ends the registrations and the connection, then the control.
  loader_.DestroyAllSubModules(h_);
  const std::vector<std::string> names = broker.CallNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
            (std::vector<std::string>{"SetRealRemove", "CommTerminate"}));
  EXPECT_EQ(broker.CallsOf("SetRealRemove")[0].args, (std::vector<std::u16string>{u"ALL", u"ALL"}));
}

}  // namespace

namespace {

// The fake broker installed by the test program reaches the plug-in's own
// copy of the control factory: the view makes its control at creation.
TEST_F(StockViewBrokerTest, MakesItsBrokerControlAtCreation) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pKHOpenAPI, nullptr);
  EXPECT_EQ(install_->created, 1);
  EXPECT_EQ(view->m_pKHOpenAPI->GetControl(), &broker_);
  EXPECT_EQ(::GetDlgCtrlID(view->m_pKHOpenAPI->m_hWnd), IDC_STOCK_BROKER_CONTROL);
  // Its events come to the view.
  EXPECT_EQ(view->m_pKHOpenAPI->GetEventSink(), static_cast<talvoro::BrokerEvents*>(view));
  EXPECT_EQ(view->m_bTimer16Set, 0);
  ASSERT_FALSE(broker_.CallsOf("KOA_Functions").empty());
  EXPECT_EQ(broker_.CallsOf("KOA_Functions")[0].args,
            (std::vector<std::u16string>{u"SetConditionSearchFlag", u"AddPrice"}));
}

}  // namespace
