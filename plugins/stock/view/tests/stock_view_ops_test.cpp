// The view's services: the window-free rules (trade log lines and file,
// candle series, price simulation) on their own, then the view's operations
// on a view made under the host (marks and sweeps of the holdings, sounds,
// sell orders through the fake broker, the broker login, the daily login
// record, condition searches, recorded uploads).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <varnock/stock_records.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/ui/sound.h"
#include "records/stock_list_records.h"
#include "scoped_webapi_base.h"
#include "stock_simulation.h"
#include "stock_trade_log.h"
#include "stock_view_fixture.h"
#include "text_cipher.h"

namespace {

using namespace talvoro_test;

StockTrade_s* NewEntry(const char16_t* code, Stock_s* stock, uint8_t kind = 1) {
  auto* e = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  StockSetText(e->code, code);
  e->stock = stock;
  e->kind = kind;
  return e;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

SYSTEMTIME Day(int y, int m, int d, int h = 10, int mi = 0, int s = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

// ---- price simulation
// ---------------------------------------------------------------------------

TEST(StockSimulation, RateRisesPast30ThenTurnsAlternatelyAt20AndBelow0) {
  talvoro::simulated_rate_s sim;
  std::vector<double> seen;
  for (int i = 0; i < 31 + 11 + 11 + 32 + 2; ++i) seen.push_back(talvoro::AdvanceSimulatedRate(&sim));
  // Up from 1 to 31 (the first value above 30), down to 20, up again to 31,
  // then down to -1 (below 0) and up.
  EXPECT_EQ(seen[30], 31);
  EXPECT_EQ(seen[31], 30);
  EXPECT_EQ(seen[41], 20);
  EXPECT_EQ(seen[42], 21);
  EXPECT_EQ(seen[52], 31);
  EXPECT_EQ(seen[53], 30);
  EXPECT_EQ(seen[84], -1);
  EXPECT_EQ(seen[85], 0);
  EXPECT_EQ(seen[86], 1);
}

// ---- the view
// ------------------------------------------------------------------------------------

class StockViewOpsTest : public StockViewTest {
 protected:
  // The entry joins the view's holdings (the view frees it).
  StockTrade_s* AddEntry(CStockView* view, const char16_t* code, double price, uint8_t kind = 1) {
    Stock_s* stock = view->m_stocks.AddStock(code);
    stock->price = price;
    StockTrade_s* e = NewEntry(code, stock, kind);
    view->m_stocks.Holdings().push_back(e);
    return e;
  }
  std::string TodayLog() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char name[64];
    std::snprintf(name, sizeof name, "/logs/stock_trade_%04d%02d%02d.csv", now.wYear, now.wMonth, now.wDay);
    return ReadFile(folder_ + name);
  }
};

TEST_F(StockViewOpsTest, EventsGoToTodaysTradeLog) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->WriteTradeEvent(u"APP.설정.저장", 34, u"MNGR.CMD");
  EXPECT_EQ(view->WriteTradeLogForRecord(45, nullptr, u"종반.청산매도.시작", u"", u"", 0, 0, 3), 0);
  const std::string text = TodayLog();
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(text.find(",33,초기구동,"), std::string::npos);  // the creation's line
  EXPECT_NE(text.find(",34,APP.설정.저장,0,0,0,0,0,0,0,0,,,\"\",\"MNGR.CMD\","), std::string::npos);
  EXPECT_NE(text.find(",45,종반.청산매도.시작,0,0,0,0,3,"), std::string::npos);
  // The logout of host command 82 closes the file; the next event opens it again.
  EXPECT_TRUE(view->m_tradeLogFile.IsOpen());
  view->OnReceivedMsgFromManager(2, 82, 0, 0, nullptr);
  EXPECT_FALSE(view->m_tradeLogFile.IsOpen());
  view->WriteTradeEvent(u"다시", 1);
  EXPECT_TRUE(view->m_tradeLogFile.IsOpen());
  EXPECT_NE(TodayLog().find("다시"), std::string::npos);
}

TEST_F(StockViewOpsTest, SoundsAreMarkedAndPlayedFromMemory) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  std::vector<platform::ui::SoundRequest> played;
  platform::ui::SetPlaySoundTestHook([&](const platform::ui::SoundRequest& r) { played.push_back(r); });
  ASSERT_EQ(view->m_arSounds.size(), 4u);
  // A RIFF WAVE of one silent sample.
  const unsigned char wave[] = {'R', 'I', 'F', 'F', 38,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                                16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1F, 0,   0,   0x80, 0x3E, 0,   0,
                                2,   0,   16,  0,   'd', 'a', 't', 'a', 2,    0,    0,   0,   0,    0};
  view->m_arSounds[1].data.assign(std::begin(wave), std::end(wave));
  EXPECT_EQ(view->QueueSound(-1, 1), nullptr);
  EXPECT_EQ(view->QueueSound(4, 1), nullptr);
  EXPECT_EQ(view->PlayPendingSound(), -1);
  EXPECT_EQ(view->QueueSound(1, 1), &view->m_arSounds[1]);
  EXPECT_EQ(view->QueueSound(3, 1)->play_pending, 1);
  EXPECT_EQ(view->PlayPendingSound(), 1);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].source, platform::ui::SoundSource::Memory);
  EXPECT_EQ(played[0].data, view->m_arSounds[1].data.data());
  EXPECT_TRUE(played[0].flags & SND_ASYNC);
  // Sound 3 was never loaded: its mark goes, nothing is played.
  EXPECT_EQ(view->PlayPendingSound(), 3);
  EXPECT_EQ(played.size(), 1u);
  EXPECT_EQ(view->PlayPendingSound(), -1);
  platform::ui::SetPlaySoundTestHook(nullptr);
  // Without the hook and without an audio device the sound stays quiet.
  view->QueueSound(1, 1);
  EXPECT_EQ(view->PlayPendingSound(), 1);
  view->StopSounds();
}

TEST_F(StockViewOpsTest, HoldingsMarksAndReset) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  StockTrade_s* a = AddEntry(view, u"000001", 100);
  StockTrade_s* b = AddEntry(view, u"000002", 100);
  a->auto_sell = 1;
  a->liquidate = 1;
  b->liquidate = 1;
  EXPECT_EQ(view->StampBalanceQueryNumber(7), 2);
  EXPECT_EQ(a->check_number, 7);
  EXPECT_EQ(b->check_number, 7);
  EXPECT_NE(view->m_wndLog.GetWindowText().find(u"잔고요청.체크 번호:7(2개)"), std::u16string::npos);
  EXPECT_NE(TodayLog().find("잔고요청.체크"), std::string::npos);
  EXPECT_EQ(view->MarkLiquidationTargets(), 1);
  EXPECT_EQ(a->liquidate_target, 1);
  EXPECT_EQ(b->liquidate_target, 0);

  view->m_settings.losscut_rate_new = -7;
  view->m_settings.base_profit_rate = 4;
  a->quantity = 10;
  a->levels[3].threshold = 9;
  a->levels[3].above_count = 2;
  view->ResetHoldingRecord(a);
  EXPECT_EQ(a->remove_flag, 1);
  EXPECT_EQ(a->quantity, 0);
  EXPECT_EQ(a->auto_sell, 0);
  EXPECT_EQ(+a->levels[3].above_count, 0);
  EXPECT_DOUBLE_EQ(a->option.stop_loss_rate, -7);
  EXPECT_DOUBLE_EQ(a->option.min_take_profit_rate, 4);
  view->ResetHoldingRecord(nullptr);
}

TEST_F(StockViewOpsTest, SweepCountsStaleEntriesAndFreesThemEverywhere) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  StockTrade_s* fresh = AddEntry(view, u"000001", 100);
  StockTrade_s* stale = AddEntry(view, u"000002", 100);
  StockTrade_s* stale2 = AddEntry(view, u"000003", 100);
  fresh->check_number = 5;
  stale->check_number = 4;
  stale2->check_number = 3;
  // Marked only.
  EXPECT_EQ(view->SweepStaleHoldings(&view->m_stocks.Holdings(), 5, 1, 0), 2);
  EXPECT_EQ(stale->remove_flag, 1);
  EXPECT_EQ(fresh->remove_flag, 0);
  EXPECT_EQ(view->m_nHoldingsModified, 2);
  EXPECT_EQ(view->m_nOrderStateFlag, 2);
  EXPECT_EQ(view->m_stocks.HoldingCount(), 3u);
  EXPECT_EQ(stale->check_number, 5);  // every remaining entry takes the number
  // Deleted: also out of the queues, and its row forgets it.
  stale->check_number = 1;
  view->m_stocks.SellQueue()[stale] = 9999;
  view->m_stocks.NotifyQueue()[stale] = 9999;
  std::unique_ptr<CStockTradeResultRecord> row(new CStockTradeResultRecord(
      '1', 1, 1, 0, 2, u"000002", u"", u"", 0, 0, 0, 0, 100, -100, 5, 2, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0));
  row->m_pTradeData = stale;
  stale->grid_row = row.get();
  view->m_stockOption.hide_sold_out_item = 1;  // deleted only when sold-out items are hidden
  EXPECT_EQ(view->SweepStaleHoldings(&view->m_stocks.Holdings(), 5, 1, 1), 1);
  EXPECT_EQ(view->m_stocks.HoldingCount(), 2u);
  EXPECT_TRUE(view->m_stocks.SellQueue().empty());
  EXPECT_TRUE(view->m_stocks.NotifyQueue().empty());
  EXPECT_EQ(row->m_pTradeData, nullptr);
  EXPECT_EQ(view->m_stocks.Holdings()[0], fresh);
  EXPECT_EQ(view->m_stocks.Holdings()[1], stale2);
  EXPECT_NE(view->m_wndLog.GetWindowText().find(u"잔고.플래그.후처리(1개)"), std::u16string::npos);
  EXPECT_NE(TodayLog().find("잔고.플래그.후처리"), std::string::npos);
  // Without the sweep flag nothing is found, every entry takes the number.
  EXPECT_EQ(view->SweepStaleHoldings(&view->m_stocks.Holdings(), 9, 0, 1), 0);
  EXPECT_EQ(stale2->check_number, 9);
  EXPECT_EQ(view->SweepStaleHoldings(nullptr, 9, 1, 1), 0);
}

TEST_F(StockViewOpsTest, FindStockByCodeAndTheAutoBuyStock) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* samsung = view->m_stocks.AddStock(u"005930");
  samsung->name = static_cast<char16_t*>(std::calloc(8, sizeof(char16_t)));
  std::memcpy(samsung->name, u"삼성전자", sizeof u"삼성전자");
  Stock_s* apple = view->m_stocks.AddStock(u"NAS:AAPL");
  std::strcpy(apple->alt_text, "AAPL");
  TCHAR name[60] = {u'x'};
  EXPECT_EQ(view->FindStockByCode(u"", name, 1, nullptr), nullptr);
  EXPECT_EQ(view->FindStockByCode(nullptr, name, 1, nullptr), nullptr);
  EXPECT_EQ(view->FindStockByCode(u"005930", name, 0, nullptr), samsung);
  EXPECT_EQ(std::u16string(name), u"삼성전자");
  // Exact key only without the scan.
  EXPECT_EQ(view->FindStockByCode(u"A005930", nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(view->FindStockByCode(u"A005930", nullptr, 0, u"005930"), samsung);
  EXPECT_EQ(view->FindStockByCode(u"aapl", nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(view->FindStockByCode(u"aapl", nullptr, 1, nullptr), apple);
  view->SetAutoBuyStock(samsung, 1);
  EXPECT_EQ(view->m_pAutoBuyStock, samsung);
  EXPECT_EQ(samsung->ref_mark, 1);
}

TEST_F(StockViewOpsTest, ChangedTradeOptionsAreAppliedOncePerStamp) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  StockTrade_s* e = AddEntry(view, u"000001", 100);
  StockTrade_s* same = AddEntry(view, u"000002", 100);
  e->current_profit_rate = -3;
  e->option.ladder_step = 2;
  auto* option = static_cast<trade_opt_s*>(std::calloc(1, sizeof(trade_opt_s)));
  option->kind = 1;
  StockSetText(option->code, u"000001");
  option->change_stamp = 5;
  option->stop_loss_rate = -1;  // not below the profit rate of -3
  option->min_take_profit_rate = 6;
  option->sell_weight = 100;
  option->ladder_step = 2;
  view->m_stocks.TradeOptions()[option] = e;
  auto* unchanged = static_cast<trade_opt_s*>(std::calloc(1, sizeof(trade_opt_s)));
  unchanged->kind = 1;
  StockSetText(unchanged->code, u"000002");
  view->m_stocks.TradeOptions()[unchanged] = same;
  // Only while a repair is pending, for a known member.
  EXPECT_EQ(view->RepairHoldingSettings(0), 0);
  view->m_bRepairPending = 1;
  EXPECT_EQ(view->RepairHoldingSettings(0), 0);
  view->m_nServerUidx = 7;
  EXPECT_EQ(view->RepairHoldingSettings(0), 1);
  EXPECT_EQ(view->m_bRepairPending, 0);
  EXPECT_DOUBLE_EQ(option->stop_loss_rate, -100);
  EXPECT_DOUBLE_EQ(e->option.stop_loss_rate, -100);
  EXPECT_DOUBLE_EQ(e->option.min_take_profit_rate, 6);
  EXPECT_EQ(e->option.change_stamp, 5);
  EXPECT_DOUBLE_EQ(+e->levels[0].threshold, 6);
  EXPECT_DOUBLE_EQ(+e->levels[1].threshold, 8);
  EXPECT_NE(TodayLog().find("손절률.오류.리셋"), std::string::npos);
  view->m_bRepairPending = 1;
  EXPECT_EQ(view->RepairHoldingSettings(0), 0);  // the same stamp again
  EXPECT_EQ(view->m_bRepairPending, 1);
}

TEST_F(StockViewOpsTest, CommonStopLossOptionsGoToEveryHolding) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  StockTrade_s* a = AddEntry(view, u"000001", 100);
  StockTrade_s* b = AddEntry(view, u"000002", 100);
  StockTrade_s* gone = AddEntry(view, u"000003", 100);
  gone->remove_flag = 1;
  int number = 0;
  for (StockTrade_s* e : {a, b, gone}) {
    e->option.stop_loss_rate = -5;
    e->option.min_take_profit_rate = 3;
    CStockTradeResultRecord* row = view->BuildHoldingRow(e, ++number, 0, false);
    ASSERT_NE(row, nullptr);
    row->m_pTradeData = e;
    e->grid_row = row;
    view->m_wndHoldingsList.AddRecord(row);
  }
  view->m_dDefaultStepInterval = 1.5;
  view->m_stockOption.split_sell_money = -300000;  // taken as positive
  // The rows of the holdings grid take the interval and the split value;
  // the rates stay.
  EXPECT_EQ(view->ApplyStopLossOptionsToAll(), 3);
  for (StockTrade_s* e : {a, b, gone}) {
    EXPECT_DOUBLE_EQ(e->option.ladder_step, 1.5);
    EXPECT_DOUBLE_EQ(e->option.split_amount, 300000);
    EXPECT_DOUBLE_EQ(e->option.stop_loss_rate, -5);
    EXPECT_DOUBLE_EQ(+e->levels[1].threshold, 4.5);
  }
}

TEST_F(StockViewOpsTest, PaymentPagesAndTheInfoPageTimer) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  host_.Clear();
  for (int type : {3, 4, 5, 6, 7}) view->OpenPaymentPage(type);
  // Types 4 and 5 open the payment window (17), type 6 the event window (18).
  const auto pages = host_.Find(VEXA_NOTI_MAIN_FRAME, 17);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, 18).size(), 1u);
  view->OpenStockInfoPage(0, u"005930");
  EXPECT_EQ(view->m_strInfoPageCode, u"005930");
  view->OpenStockInfoPage(0, u"0123456789012345678901234");
  EXPECT_EQ(view->m_strInfoPageCode.size(), 20u);
}

TEST_F(StockViewOpsTest, SimulationIsOffUnlessSwitchedOn) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* s = view->m_stocks.AddStock(u"000001");
  s->base_price = 1000;
  EXPECT_EQ(view->StepSimulatedChange(), 0);
  view->ApplySimulatedChange(s, 1, 0);
  EXPECT_EQ(s->tick_count, 0);
  view->m_requests.m_bPriceSimulation = 1;
  EXPECT_EQ(view->StepSimulatedChange(), 1);
  EXPECT_EQ(view->StepSimulatedChange(), 2);
  view->ApplySimulatedChange(s, 1, 0);
  EXPECT_DOUBLE_EQ(s->price, 1020);
  EXPECT_EQ(s->tick_count, 1);
}

TEST_F(StockViewOpsTest, UploadsReachTheWebApi) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start()) << api.last_error();
  ScopedWebApiBase base(view, api.base_url() + "/api");
  view->m_strServerToken = "tk-ops-1";
  stock_order_s order;
  order.order_type = 2;
  order.code_text = u"005930";
  order.quantity = 3;
  order.price = 70000;
  EXPECT_EQ(view->UploadOrder(order), 0);
  view->SendLogout(16);
  const auto requests = api.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/api/stock/order_up2.php");
  EXPECT_EQ(requests[0].QueryParam("sell_cnt").value_or(""), "3.00000000");
  EXPECT_EQ(requests[0].QueryParam("sell_price").value_or(""), "70000.00000000");
  EXPECT_EQ(requests[0].QueryParam("code").value_or(""), "005930");
  EXPECT_EQ(requests[1].path, "/api/stock/logout.php");
  EXPECT_EQ(requests[1].QueryParam("sts").value_or(""), "16");
}

TEST_F(StockViewOpsTest, TheUploadWorkerAsksFirstAndStops) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  korvath::testing::MessageBoxes boxes;
  // The first update started the upload worker without asking.
  EXPECT_EQ(view->m_bUploadWorkerRunning, 1);
  view->ToggleUploadWorker(TRUE);
  EXPECT_EQ(boxes.Last(), u"Stop Upload files?\n\nStop?");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(view->m_bUploadWorkerRunning, 0);
  EXPECT_EQ(view->m_pPollingThread, nullptr);
  view->ToggleUploadWorker(TRUE);
  EXPECT_EQ(boxes.Last(), u"Start Upload files?");
  EXPECT_EQ(view->m_bUploadWorkerRunning, 1);
  view->ToggleUploadWorker(FALSE);
  EXPECT_EQ(view->m_bUploadWorkerRunning, 0);
  EXPECT_EQ(boxes.shown.size(), 2u);  // without asking
}

// ---- with the broker
// -----------------------------------------------------------------------------

class StockViewOpsBrokerTest : public StockViewBrokerTest {};

TEST_F(StockViewOpsBrokerTest, BrokerLoginFillsAccountsFlagsAndQueue) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->m_dwBrokerFlags |= STOCK_BROKER_CONNECT_REQUESTED;
  view->OnBrokerLoginCompleted(u"", u"x", u"1;2", 0, 1);
  EXPECT_EQ(view->m_requests.m_bConnected, 0);
  view->OnBrokerLoginCompleted(u"tester", u"", u"8012345611;;8012345622;", 0, 2);
  EXPECT_EQ(view->m_requests.m_bConnected, 1);
  EXPECT_TRUE(view->m_dwBrokerFlags & STOCK_BROKER_CONNECTED);
  EXPECT_FALSE(view->m_dwBrokerFlags & STOCK_BROKER_CONNECT_REQUESTED);
  EXPECT_EQ(view->m_requests.m_arLoginAccounts, (std::vector<std::u16string>{u"8012345611", u"8012345622"}));
  EXPECT_EQ(view->m_requests.m_strAccount, u"8012345611");
  EXPECT_EQ(view->m_strBrokerUserName,
            u"tester");  // the id stands in for a missing name
  EXPECT_TRUE(view->m_dwAccountFlags & STOCK_ACC_SIMULATION);
  EXPECT_FALSE(view->m_dwAccountFlags & 0x100);
  EXPECT_EQ(view->m_nCmdCountdown, 2);
  EXPECT_EQ(view->m_strBrokerIdBase64, "dGVzdGVy");
  EXPECT_EQ(view->m_strBrokerIdQuery, u"uid2=dGVzdGVy");
  EXPECT_EQ(view->m_strBrokerIdMd5.size(), 32u);
  view->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345622", 0, 1);
  EXPECT_EQ(view->m_requests.m_strAccount, u"8012345622");
  EXPECT_TRUE(view->m_dwAccountFlags & 0x100);
  EXPECT_FALSE(view->m_dwAccountFlags & STOCK_ACC_SIMULATION);
  // The host heard of each login (kind 3, code 7, 1 and the server kind) and
  // was asked for its login service 79.
  const auto notices = host_.Find(VEXA_NOTI_MAIN_FRAME, 3);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].d1, 7u);
  EXPECT_EQ(notices[0].a, 1);
  EXPECT_EQ(notices[0].b, 2);
  EXPECT_EQ(notices[1].b, 1);
  const auto logins = host_.Find(VEXA_NOTI_SERVICE, 79);
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[0].t1, u"로그인");
  EXPECT_EQ(logins[0].t3, u"공인인증서 암호");
  // The order panel took the accounts and the login fields.
  ASSERT_NE(view->m_pOrderDlg, nullptr);
  EXPECT_EQ(view->m_pOrderDlg->m_arAccounts, (std::vector<std::u16string>{u"8012345622"}));
  EXPECT_EQ(view->m_pOrderDlg->m_strUserName, u"테스터");
  EXPECT_EQ(U(view->m_pOrderDlg->m_strServerLabel), "*실서버*");
  EXPECT_EQ(view->m_requests.m_bLoggedIn, 1);
  const auto queue = Queue(view);
  EXPECT_EQ(std::count(queue.begin(), queue.end(), 6013), 1);
}

TEST_F(StockViewOpsBrokerTest, SellQueueSendsOneSplitOrderAtATime) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start()) << api.last_error();
  ScopedWebApiBase base(view, api.base_url() + "/api");
  view->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
  view->m_requests.m_bOrderUploadOn = 1;
  view->m_requests.m_bSoundOn = 1;
  Stock_s* s1 = view->m_stocks.AddStock(u"000002");
  Stock_s* s2 = view->m_stocks.AddStock(u"000001");
  s1->price = s2->price = 1000;
  StockTrade_s* e1 = NewEntry(u"000002", s1);
  StockTrade_s* e2 = NewEntry(u"000001", s2);
  e1->quantity = e2->quantity = 100;
  e1->sellable_qty = e2->sellable_qty = 100;
  e1->split_qty = e2->split_qty = 30;
  view->m_stocks.Holdings() = {e1, e2};
  view->m_stocks.SellQueue()[e1] = 9999;
  view->m_stocks.SellQueue()[e2] = 9999;
  // No amount limit: the split quantity goes in one order.
  view->m_stockOption.split_sell_money = -10000;
  const int rowsBefore = view->m_wndOrderList.GetRecords()->GetCount();
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  // The order row comes from the entry.
  EXPECT_EQ(view->m_wndOrderList.GetRecords()->GetCount(), rowsBefore + 1);
  auto orders = broker_.CallsOf("SendOrder");
  ASSERT_EQ(orders.size(), 1u);
  // Key order: "000001" first; a market-price sell of the split quantity.
  EXPECT_NE(std::find(orders[0].args.begin(), orders[0].args.end(), u"000001"), orders[0].args.end());
  EXPECT_NE(std::find(orders[0].args.begin(), orders[0].args.end(), u"30"), orders[0].args.end());
  EXPECT_NE(std::find(orders[0].args.begin(), orders[0].args.end(), u"03"), orders[0].args.end());
  EXPECT_DOUBLE_EQ(e2->last_order_qty, 30);
  EXPECT_DOUBLE_EQ(e2->last_order_price, 1000);
  EXPECT_EQ(view->m_arSounds[1].play_pending, 1);
  const auto uploads = api.RequestsTo("stock/order_up2");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].QueryParam("code").value_or(""), "000001");
  EXPECT_EQ(uploads[0].QueryParam("sell_cnt").value_or(""), "30.00000000");
  EXPECT_EQ(view->m_stocks.SellQueue().size(), 1u);
  // An auto-buy order in progress holds the queue.
  view->SetAutoBuyStock(s1, 1);
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 0);
  view->SetAutoBuyStock(s1, 0);
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 1);
  EXPECT_EQ(view->ExecuteNextQueuedSell(), 0);
  EXPECT_EQ(broker_.CallsOf("SendOrder").size(), 2u);
}

TEST_F(StockViewOpsBrokerTest, DailyLoginRecordIsEnciphered) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pAppSetting, nullptr);
  const SYSTEMTIME when = Day(2026, 12, 29, 10, 0, 0);
  view->m_nMacId = 77;
  view->m_nServerCo = 3;
  view->m_nServerUidx = 42;
  view->m_dwLoginUserType = 5;
  // No settings database: the record is kept in memory, the store fails.
  view->m_pAppSetting->change_flags = 0;
  ASSERT_EQ(view->SaveDailyRecord(when, 1, 1, 0, STOCK_ACC_AUTO_LOGIN, u"kiwoomid", u"pw-one", u"pw\ttwo", 0), 0);
  EXPECT_EQ(view->m_pAppSetting->change_flags, 1);
  const char* cipher = view->m_pAppSetting->crypted_data;
  ASSERT_NE(cipher, nullptr);
  EXPECT_EQ(std::strstr(cipher, "pw-one"), nullptr);
  EXPECT_EQ(std::strstr(cipher, "kiwoomid"), nullptr);
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* plain = GfxCipherDecrypt2A(cipher, key, &n, 2026, 12, 29, 0, 0, 0, 0, 0, 0, FALSE);
  ASSERT_NE(plain, nullptr);
  const std::string text(plain, static_cast<size_t>(n));
  std::free(plain);
  EXPECT_EQ(text, "000128000001\tkiwoomid\tpw-one\tpwtwo\t77\n3\t42\t5\n");
  EXPECT_EQ(view->m_pAppSetting->crypt_time.wDay, 29);
  // Save-password adds the accounts after the second line.
  view->OnBrokerLoginCompleted(u"tester", u"", u"8012345611", 0, 1);
  std::memcpy(view->m_szLoginId, u"kiwoomid", sizeof u"kiwoomid");
  EXPECT_EQ(view->SaveAccountOptions(1, 1), 1);
  EXPECT_TRUE(view->m_dwAccountFlags & STOCK_ACC_SAVE_PASSWORDS);
  SYSTEMTIME saved = view->m_pAppSetting->crypt_time;
  plain = GfxCipherDecrypt2A(view->m_pAppSetting->crypted_data, key, &n, saved.wYear, saved.wMonth, saved.wDay, 0, 0, 0,
                             0, 0, 0, FALSE);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(std::string(plain).find("\n8012345611\t\n"), std::string::npos) << plain;
  std::free(plain);
}

TEST_F(StockViewOpsBrokerTest, ConditionSearchesStartTheConfiguredFormulasAndStopAll) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->ConditionNames(), nullptr);
  // Not logged in: nothing starts.
  view->m_stockOption.buy_eq_num[0] = 1;
  EXPECT_EQ(view->StartConditionSearches(0), 0);
  view->OnBrokerLoginCompleted(u"tester", u"", u"8012345611", 0, 1);
  ConditionNameMap& names = *view->ConditionNames();
  names = {{u"매수식", 1}, {u"돌파", 4}, {u"매도식", 8}};
  // The options own their texts (C heap).
  auto heapText = [](const std::u16string& text) {
    auto* copy = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
    std::copy(text.begin(), text.end(), copy);
    return copy;
  };
  view->m_stockOption.buy_eq_names = heapText(u"매수식;돌파;없는식;돌파");
  view->m_stockOption.sell_eq_names = heapText(u"매도식");
  view->m_stockOption.buy_eq_num[1] = 4;
  view->m_stockOption.buy_eq_num[2] = 9;  // not the broker's: skipped
  view->m_stockOption.buy_eq_num[3] = 4;  // running already: once only
  view->m_stockOption.sell_eq_num[0] = 8;
  view->m_stockOption.sell_eq_num[1] = 0;  // an empty slot
  EXPECT_EQ(view->StartConditionSearches(0), 3);
  EXPECT_TRUE(view->m_dwBrokerFlags & STOCK_BROKER_CONDITIONS_REGISTERED);
  const auto sent = broker_.CallsOf("SendCondition");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].Arg(0), u"9999");
  EXPECT_EQ(sent[0].Arg(1), u"매수식");
  EXPECT_EQ(sent[2].Arg(1), u"매도식");
  EXPECT_EQ(names[u"돌파"], 4 | 0x4000 | 0x1000);
  EXPECT_EQ(names[u"매도식"], 8 | 0x4000 | 0x2000);
  EXPECT_EQ(view->m_nConditionReset.load(), 0);
  EXPECT_EQ(view->StopConditionSearches(), 3);
  EXPECT_EQ(broker_.CallsOf("SendConditionStop").size(), 3u);
  EXPECT_FALSE(view->m_dwBrokerFlags & STOCK_BROKER_CONDITIONS_REGISTERED);
  EXPECT_EQ(view->m_nConditionReset.load(), 1);
  EXPECT_EQ(view->StopConditionSearches(), 0);
}

TEST_F(StockViewOpsBrokerTest, AutoLoginFileIsReleasedOnlyWhenPresentAndConfirmed) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  broker_.module_path = platform::Utf8ToWide(folder_ + "/OpenAPI\\");
  ::mkdir((folder_ + "/OpenAPI").c_str(), 0700);
  ::mkdir((folder_ + "/OpenAPI/system").c_str(), 0700);
  const std::string file = folder_ + "/OpenAPI/system/Autologin.dat";
  EXPECT_EQ(view->ResetBrokerAutoLogin(FALSE, 1, 2, 3), 0);
  std::fclose(std::fopen(file.c_str(), "w"));
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDNO};
  EXPECT_EQ(view->ResetBrokerAutoLogin(TRUE, 1, 2, 3), 0);
  EXPECT_TRUE(Exists(file));
  EXPECT_EQ(view->ResetBrokerAutoLogin(FALSE, 1, 2, 3), 1);
  EXPECT_FALSE(Exists(file));
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(StockViewOpsBrokerTest, RequestHooksFeedTheWatchListAndTheRotation) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* b = view->m_stocks.AddStock(u"000002");
  Stock_s* a = view->m_stocks.AddStock(u"000001");
  StockTrade_s* e = NewEntry(u"000002", nullptr);
  view->m_stocks.Holdings().push_back(e);
  stock_watch_sources_s sources;
  ASSERT_TRUE(view->m_requests.watch_sources);
  view->m_requests.watch_sources(sources);
  ASSERT_EQ(sources.holdings.size(), 1u);
  EXPECT_EQ(sources.holdings[0], b);
  EXPECT_EQ(e->stock, b);  // linked on the way
  ASSERT_NE(view->m_pOrderDlg, nullptr);
  view->m_pOrderDlg->SelectStock(a);
  view->m_stocks.InsertInterest(u"000009", 0);
  view->m_stocks.InsertInterest(u"000008", 1);
  stock_watch_sources_s more;
  view->m_requests.watch_sources(more);
  EXPECT_EQ(more.selected, u"000001");
  EXPECT_EQ(more.favorites, (std::vector<std::u16string>{u"000009"}));
  ASSERT_TRUE(view->m_requests.main_stocks);
  EXPECT_EQ(view->m_requests.main_stocks(), (std::vector<Stock_s*>{a, b}));
  ASSERT_TRUE(view->m_requests.stamp_holdings);
  EXPECT_EQ(view->m_requests.stamp_holdings(12), 1);
  EXPECT_EQ(e->check_number, 12);
  view->m_requests.queue_sound(0);
  EXPECT_EQ(view->m_arSounds[0].play_pending, 1);
}

}  // namespace
