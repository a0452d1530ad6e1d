// The whole road of an automatic buy on the fake broker and the local web API:
// a condition hit becomes a watch row, a step of the buyer sends a market buy,
// the order is reported to the server, kept in the local order table and
// written to the trade log; the execution and the next balance listing make
// the holdings record, and the sell queue sends its sell.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "real_add_dlg.h"
#include "stock_view_fixture.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::FakeBroker;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;
using talvoro_test::StockViewBrokerTest;
using talvoro_test::U;

constexpr char16_t kAccount[] = u"8012345611";

char16_t* HeapText(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
  return out;
}

class StockViewRoadTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    api_.AddRoute("stock/", Reply::Ok("{\"err\":\"0\",\"idx\":\"5\"}", "application/json"));
    ScriptLogin(3);
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    panel_ = view_->m_pRealAddDlg;
    ASSERT_NE(panel_, nullptr);
    ASSERT_NE(view_->m_pAppSetting, nullptr);
    std::free(view_->m_pAppSetting->web_api_url);
    view_->m_pAppSetting->web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    view_->m_pAppSetting->server_script_type = 3;

    // Logged in at the broker with one account.
    view_->m_requests.m_strAccount = kAccount;
    view_->m_requests.m_arLoginAccounts = {kAccount};
    view_->m_requests.m_bConnected = 1;
    view_->m_requests.m_nCodeCount = 3;
    view_->m_requests.m_bOrderUploadOn = 1;
    view_->m_nConditionReset = 0;

    stock_ = view_->m_stocks.AddStock(u"005930");
    ASSERT_NE(stock_, nullptr);
    std::free(stock_->name);
    stock_->name = HeapText(u"삼성전자");
    stock_->base_price = 9900;
    stock_->price = 10000;
    stock_->rate = 1;

    // The condition formula of the first buy slot; the buyer on.
    broker_.condition_names = u"6^급등;";
    ASSERT_EQ(panel_->RequestConditionList(), 1);
    broker_.Deliver();
    ASSERT_EQ(panel_->m_mapConditionNames.count(u"급등"), 1u);
    stock_option_s& o = view_->m_stockOption;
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
    for (int i = 0; i < 4; ++i) o.buy_eq_num[i] = -1;
    o.buy_eq_num[0] = 7;
    o.eq_buy_start_time1 = o.eq_buy_end_time1 = 0;
    o.eq_buy_money_amount[0] = 0;
    o.split_sell_money = 10000000;
    panel_->SetAutoBuy(1);
    broker_.calls.clear();
  }
  void TearDown() override {
    if (panel_) panel_->StopWorker();
    if (view_) view_->StopSellMonitoring();
    if (view_ && view_->m_pAppSetting) {
      std::free(view_->m_pAppSetting->web_api_url);
      view_->m_pAppSetting->web_api_url = nullptr;
    }
    api_.Stop();
    StockViewBrokerTest::TearDown();
  }
  std::string TradeLog() const {
    std::ifstream in(folder_ + "/logs/stock_trade_20261229.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<RecordedRequest> Reports() const {
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find("stock/order_up2") != std::string::npos) out.push_back(r);
    return out;
  }

  WebApiStandIn api_;
  CStockView* view_ = nullptr;
  CRealAddDlg* panel_ = nullptr;
  Stock_s* stock_ = nullptr;
};

TEST_F(StockViewRoadTest, AHitIsBoughtReportedHeldAndSold) {
  // The hit: the stock enters the condition with a price and gets its row.
  broker_.RaiseRealCondition(u"005930^10000", u"I", u"급등", u"006");
  broker_.Deliver();
  gelphin_test::Pump();
  ASSERT_EQ(panel_->m_mapHits.count(u"005930"), 1u);
  EXPECT_NE(stock_->watch_row, nullptr);

  // One step of the buyer: a market buy of one slice (300,000 won / 10,000).
  panel_->AutoBuyTick(CRealAddDlg::kAutoBuyHits);
  gelphin_test::Pump();
  const auto buys = broker_.CallsOf("SendOrder");
  ASSERT_EQ(buys.size(), 1u);
  std::string args;
  for (const std::u16string& a : buys[0].args) args += U(a) + "|";
  EXPECT_EQ(args, "주식주문|8888|8012345611|1|005930|30|0|03||");

  // Reported to the server with its quantities, and kept locally.
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].method, "GET");
  EXPECT_EQ(reports[0].QueryParam("buy_cnt").value_or(""), "30.00000000");
  EXPECT_EQ(reports[0].QueryParam("code").value_or(""), "005930");
  ASSERT_NE(view_->m_pDataDb, nullptr);
  {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(view_->m_pDataDb, "select idx, code, buy_cnt, buy_or_sell from WX_STOCK_ORDER", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "005930");
    EXPECT_DOUBLE_EQ(sqlite3_column_double(st, 2), 30);
    EXPECT_EQ(sqlite3_column_int(st, 3), 1);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  // The trade log has the order's line.
  const std::string log = TradeLog();
  EXPECT_EQ(log.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(log.find(",005930,"), std::string::npos);

  // The execution and the next balance listing make the holdings record.
  for (const auto& notice : FakeBroker::ExecutionNotices(kAccount, u"A005930", 1, 30, 10000, 30, 1))
    broker_.RaiseChejan(notice);
  broker_.Deliver();
  broker_.ScriptBalancePages(kAccount, {{u"A005930", 30, 10000, 10000}});
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(kAccount, 1, 1, 0), 0);
  broker_.Deliver();
  StockTrade_s* holding = view_->FindHoldingEntry(u"005930", 1, 0);
  ASSERT_NE(holding, nullptr);
  EXPECT_DOUBLE_EQ(holding->quantity, 30);
  EXPECT_DOUBLE_EQ(holding->avg_price, 10000);

  // The stop-loss engine queues it; the sell queue sends all of it once.
  {
    CSingleLockGuard lock(view_);
    view_->m_stocks.SellQueue()[holding] = 9999;
  }
  broker_.calls.clear();
  EXPECT_EQ(view_->ExecuteNextQueuedSell(), 1);
  gelphin_test::Pump();
  const auto sells = broker_.CallsOf("SendOrder");
  ASSERT_EQ(sells.size(), 1u);
  EXPECT_EQ(U(sells[0].Arg(3)), "2");
  EXPECT_EQ(U(sells[0].Arg(5)), "30");
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
  EXPECT_EQ(view_->ExecuteNextQueuedSell(), 0);
  EXPECT_EQ(broker_.CallsOf("SendOrder").size(), 1u);
  ASSERT_TRUE(api_.WaitForRequests(2, std::chrono::seconds(5)));
  reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].QueryParam("sell_cnt").value_or(""), "30.00000000");
}

}  // namespace
