// The stock view's reports to the web API on the local stand-in: the order
// report and its local row, the status upload, the logout notice, the text
// messages; the query escaping, the rule that keeps the member token off
// plain-text links, and the order table under two writers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "dialogs/order_dlg.h"
#include "http_client.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "stock_view_fixture.h"
#include "stock_web_query.h"
#include "trade_options.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;
using namespace talvoro_test;

constexpr char kToken[] = "tk-secret-93";

char16_t* HeapText(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
  return out;
}

class StockViewUploadsTest : public StockViewTest {
 protected:
  void SetUp() override {
    StockViewTest::SetUp();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(view_->m_pAppSetting, nullptr);
    SetBase(api_.base_url() + "/api");
    view_->m_pAppSetting->server_script_type = 3;
    view_->m_strServerToken = kToken;
    view_->m_nServerUidx = 77;
    view_->m_nMacId = 1234567890123ULL;
    view_->m_strBrokerIdQuery = u"uid2=dGVzdGVy";
    view_->m_strBrokerIdBase64 = "dGVzdGVy";
    api_.AddRoute("stock/", Reply::Ok("{\"err\":\"0\",\"idx\":\"5\"}", "application/json"));
    api_.AddRoute("sms/sms_send", Reply::Ok("{\"err\":\"0\",\"sms_remain\":\"41\"}", "application/json"));
  }
  void TearDown() override {
    if (view_ && view_->m_pAppSetting) {
      std::free(view_->m_pAppSetting->web_api_url);
      view_->m_pAppSetting->web_api_url = nullptr;
    }
    api_.Stop();
    StockViewTest::TearDown();
  }
  void SetBase(const std::string& base) {
    std::free(view_->m_pAppSetting->web_api_url);
    view_->m_pAppSetting->web_api_url = HeapText(platform::Utf8ToWide(base));
  }
  Stock_s* AddStock(const char16_t* code, const std::u16string& name, double price, double rate) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    if (!stock) return nullptr;
    std::free(stock->name);
    stock->name = HeapText(name);
    stock->price = price;
    stock->rate = rate;
    return stock;
  }
  StockTrade_s* AddHolding(Stock_s* stock, double profitRate) {
    auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    entry->stock = stock;
    StockSetText(entry->code, stock->code);
    entry->kind = 1;
    entry->quantity = 10;
    entry->avg_price = stock->price;
    entry->profit_rate = profitRate;
    entry->sell_weight = 100;
    view_->m_stocks.Holdings().push_back(entry);
    return entry;
  }
  std::u16string LogText() const {
    const int n = view_->m_wndLog.GetWindowTextLength();
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    view_->m_wndLog.GetWindowText(text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
  }
  // The sell of 3 at 10,500 bought at 10,000 of the road's examples.
  void UploadSell(Stock_s* stock, double rateGap, LPCTSTR conditionName, int recordLocally) {
    view_->UploadOrder(nullptr, 1, 2, stock, u"005930", "", u"0012", 10500, 31500, 0, 3, 3, 3, 1, 0, 0, 1, 10000, 1500,
                       5.0, -3, -3, 2, rateGap, 0, 0, 1, 0, recordLocally, 0, conditionName, 0, 0, 0);
  }
  int CountRows(const char* where = "1") {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("select count(*) from WX_STOCK_ORDER where ") + where;
    if (sqlite3_prepare_v2(view_->m_pDataDb, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }

  WebApiStandIn api_;
  CStockView* view_ = nullptr;
};

// ---- the query rules
// -------------------------------------------------------------------------------------------

TEST(StockWebQueryTest, ValuesAreEscapedSoNoTextAddsAParameter) {
  struct Case {
    const char* value;
    const char* sent;
  } cases[] = {
      {"005930", "005930"},          {".O", ".O"},           {"10500.00000000", "10500.00000000"},
      {"-3.000000", "-3.000000"},    {"a&b=c", "a%26b%3Dc"}, {"x y+z#?", "x%20y%2Bz%23%3F"},
      {"\xEC\x82\xBC", "%EC%82%BC"}, {"100%", "100%25"},
  };
  for (const Case& c : cases) {
    talvoro::CWebQuery q;
    q.Add("code", c.value);
    q.AddInt("n", 1);
    EXPECT_EQ(q.Text(), std::string("code=") + c.sent + "&n=1") << c.value;
  }
  // The extra query text: escaped once, an escaped value unchanged.
  EXPECT_EQ(talvoro::EscapeExtraQuery("uid2=dGVzdA%3D%3D"), "uid2=dGVzdA%3D%3D");
  EXPECT_EQ(talvoro::EscapeExtraQuery("uid2=a&tk=evil=1"), "uid2=a%26tk%3Devil%3D1");
  EXPECT_EQ(talvoro::EscapeExtraQuery(""), "");
}

TEST(StockWebQueryTest, IdentityGoesOnlyToHttpsOrThisMachine) {
  struct Case {
    const char* url;
    bool trusted;
  } cases[] = {
      {"https://api.example.com/stock/order_up2.php?tk=1", true},
      {"HTTPS://api.example.com/x", true},
      {"http://127.0.0.1:8080/x?tk=1", true},
      {"http://localhost/x", true},
      {"http://[::1]:81/x", true},
      {"http://api.example.com/x?tk=1", false},
      {"api.example.com/x", false},
      {"http://127.0.0.1.example.com/x", false},
      {"http://localhost@evil.example.com/x", false},
      {"ftp://127.0.0.1/x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(talvoro::IsTrustedApiUrl(c.url), c.trusted) << c.url;
  EXPECT_TRUE(talvoro::CarriesIdentity("http://h/x.php?b2b=stock&tk=1"));
  EXPECT_TRUE(talvoro::CarriesIdentity("http://h/x.php?a=1&uid2=x"));
  EXPECT_TRUE(talvoro::CarriesIdentity("http://h/x.php?macid=9"));
  EXPECT_FALSE(talvoro::CarriesIdentity("http://h/x.php?code=tk&macid2x=1"));
  EXPECT_EQ(talvoro::RedactToken("http://h/x?a=1&tk=secret&b=2"), "http://h/x?a=1&tk=***&b=2");
}

TEST(StockWebQueryTest, ReplyKeysAreReadOneByOne) {
  const std::string reply = "{\"err\":\"0\",\"idx\": 12, \"sms_remain\":\"-3\",\"msg\":\"x\"}";
  EXPECT_EQ(talvoro::ReadReplyInt(reply, "err", -1), 0);
  EXPECT_EQ(talvoro::ReadReplyInt(reply, "idx", 0), 12);
  EXPECT_EQ(talvoro::ReadReplyInt(reply, "sms_remain", 0), -3);
  EXPECT_EQ(talvoro::ReadReplyInt(reply, "missing", -1), -1);
  EXPECT_EQ(talvoro::ReadReplyInt(reply, "msg", 7), 7);
  EXPECT_EQ(talvoro::ReadReplyInt("", "err", -1), -1);
  EXPECT_EQ(talvoro::ReadReplyInt("{\"uidx\":\"3\"}", "idx", 0), 0);
  EXPECT_EQ(talvoro::ReadReplyInt("{\"err\":\"12", "err", -1), -1);  // cut short
}

TEST(StockWebQueryTest, InterestItemsTakeTheirTwoForms) {
  Stock_s stock{};
  StockSetText(stock.code, u"005930");
  std::u16string name = u"삼성전자";
  stock.name = name.data();
  stock.market = '1';
  stock.base_price = 70000;
  stock.price = 71000;
  EXPECT_EQ(talvoro::FormatInterestSettingsItem(stock, true),
            u"005930:삼성전자:0:0::49:0:0.0:100.0:70000.000:0.000:0.000:0.000000:0.000000:71000.00:0.00:0:0");
  EXPECT_EQ(talvoro::FormatInterestSettingsItem(stock, false),
            u";005930:삼성전자:0:0: :49:0:0.0:100.0:70000.000:0.000:0.000:0.000000:0.000000:71000.00:0.00:0:0");
}

TEST(StockWebQueryTest, ConditionTextsAreCutWhole) {
  std::map<int, std::u16string> conditions{{1, u"급등"}, {2, u"돌파"}, {12, u"눌림목"}};
  int count = 0;
  std::u16string last;
  EXPECT_EQ(talvoro::BuildConditionNamesText(conditions, 2000, &count, &last), u"1:급등;2:돌파;12:눌림목;");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(last, u"12:눌림목;");
  EXPECT_EQ(talvoro::BuildConditionNamesText(conditions, 10, &count, &last), u"1:급등;2:돌파;");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(talvoro::EncodeConditionName(u""), "");
  EXPECT_EQ(talvoro::EncodeConditionName(u"a"), "YQ%3D%3D");
}

// ---- the order report and the local row
// -------------------------------------------------------------------------------

TEST_F(StockViewUploadsTest, OrderReportCarriesTheSellInItsFormat) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 10500, 1.0);
  ASSERT_NE(stock, nullptr);
  stock->market = 'N';
  StockSetText(stock->nation, "US");
  view_->m_nLiquidationState = 1;
  view_->m_nLiquidationHour = 15;
  view_->m_nLiquidationMinute = 10;
  view_->m_dGapCorrection = 0.5;
  UploadSell(stock, 0, nullptr, 1);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/stock/order_up2.php");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_EQ(r.query.rfind("b2b=stock&rsp=json&loan=1&agc=1&", 0), 0u) << r.query;
  EXPECT_EQ(r.QueryParam("sell_cnt").value_or(""), "3.00000000");
  EXPECT_EQ(r.QueryParam("sell_price").value_or(""), "10500.00000000");
  EXPECT_EQ(r.QueryParam("buy_price").value_or(""), "10000.000000");
  EXPECT_EQ(r.QueryParam("buy_cnt").value_or(""), "0.00000000");
  EXPECT_EQ(r.QueryParam("market").value_or(""), "N");
  EXPECT_EQ(r.QueryParam("nation").value_or(""), "US");
  EXPECT_EQ(r.QueryParam("code_suffix").value_or(""), ".O");
  EXPECT_EQ(r.QueryParam("rate_gap").value_or(""), "2.000000");
  EXPECT_EQ(r.QueryParam("tk").value_or(""), kToken);
  EXPECT_EQ(r.QueryParam("uidx").value_or(""), "77");
  EXPECT_EQ(r.QueryParam("uid2").value_or(""), "dGVzdGVy");
  EXPECT_EQ(r.QueryParam("macid").value_or(""), "1234567890123");
  EXPECT_NE(r.query.find("&err=0&eqx=0&allsell=1&allsell_h=15&allsell_m=10&cafe=0&"), std::string::npos) << r.query;
  EXPECT_EQ(r.QueryParam("ext_gap").value_or(""), "0.500000");
  EXPECT_EQ(r.QueryParam("losscut").value_or(""), "-3.00");
  // No condition name: the query ends with slope_rate.
  EXPECT_FALSE(r.QueryParam("eq").has_value());
  EXPECT_NE(r.query.find("&slope_rate=0.000000"), std::string::npos);
  EXPECT_EQ(r.query.substr(r.query.size() - std::strlen("&slope_rate=0.000000")), "&slope_rate=0.000000");
  // The local row.
  ASSERT_NE(view_->m_pDataDb, nullptr);
  EXPECT_EQ(
      CountRows(
          "idx = 1 and sell_cnt = 3 and buy_cnt = 0 and sell_price = 10500 and buy_price = 10000 and "
          "ps_rate_gap = 2 and ext_rate_gap = 0.5 and auto_eq_name = '' and buy_or_sell = 2 and is_credit_loan = 1"),
      1);
}

TEST_F(StockViewUploadsTest, OrderReportMarketsAndCondition) {
  Stock_s* kosdaq = AddStock(u"035720", u"카카오", 50000, 0);
  ASSERT_NE(kosdaq, nullptr);
  kosdaq->market = 'D';
  struct Case {
    Stock_s* stock;
    LPCTSTR condition;
    const char* market;
    const char* nation;
    const char* suffix;
  } cases[] = {
      {kosdaq, u"급등주", "D", "", ".K"},
      {nullptr, nullptr, "1", "KR", ""},
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    UploadSell(c.stock, 1.5, c.condition, 0);
    ASSERT_EQ(api_.request_count(), 1u);
    const RecordedRequest r = api_.requests()[0];
    EXPECT_EQ(r.QueryParam("market").value_or("?"), c.market);
    EXPECT_EQ(r.QueryParam("nation").value_or("?"), c.nation);
    EXPECT_EQ(r.QueryParam("code_suffix").value_or("?"), c.suffix);
    EXPECT_EQ(r.QueryParam("rate_gap").value_or(""), "1.500000");
    if (c.condition)
      EXPECT_EQ(r.QueryParam("eq").value_or(""), "6riJ65Ox7KO8");
    else
      EXPECT_FALSE(r.QueryParam("eq").has_value());
  }
}

TEST_F(StockViewUploadsTest, AmpersandsInIdentityTextsAddNoParameters) {
  view_->m_strBrokerIdQuery = u"uid2=a&tk=evil";
  view_->UploadOrder(nullptr, 0, 1, nullptr, u"00&x=1", "s=1&y", u"", 100, 100, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                     0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.QueryParam("uid2").value_or(""), "a&tk=evil");
  EXPECT_EQ(r.QueryParam("code").value_or(""), "00&x=1");
  EXPECT_EQ(r.QueryParam("symbol").value_or(""), "s=1&y");
  EXPECT_EQ(r.QueryParam("tk").value_or(""), kToken);
  EXPECT_FALSE(r.QueryParam("x").has_value());
  EXPECT_FALSE(r.QueryParam("y").has_value());
  int tokens = 0;
  for (const auto& p : r.query_params) tokens += p.name == "tk";
  EXPECT_EQ(tokens, 1);
}

TEST_F(StockViewUploadsTest, TokenGoesNowhereButHttpsOrLoopbackAndNeverToALog) {
  SetBase("http://api.example.com/api");
  view_->SendLogout(16);
  UploadSell(nullptr, 0, nullptr, 0);
  EXPECT_EQ(api_.request_count(), 0u);
  // A worker's refusal reaches the log through the UI thread.
  std::thread worker([this] { UploadSell(nullptr, 0, nullptr, 0); });
  worker.join();
  gelphin_test::Pump();
  EXPECT_EQ(api_.request_count(), 0u);
  const std::u16string log = LogText();
  const std::u16string refused = u"서버 요청 취소: 암호화되지 않은 주소 (http://api.example.com)";
  size_t lines = 0;
  for (size_t at = log.find(refused); at != std::u16string::npos; at = log.find(refused, at + 1)) ++lines;
  EXPECT_EQ(lines, 3u) << U(log);
  // A failing upload is logged, without its address.
  SetBase(api_.base_url() + "/api");
  api_.AddRoute("stock/order_up2", Reply::Status(500));
  UploadSell(nullptr, 0, nullptr, 0);
  EXPECT_EQ(api_.request_count(), 1u);
  const std::u16string after = LogText();
  EXPECT_NE(after.find(u"주문 업로드 실패 (005930, HTTP 500)"), std::u16string::npos) << U(after);
  EXPECT_EQ(U(after).find(kToken), std::string::npos);
}

TEST_F(StockViewUploadsTest, TokenTravelsOverHttps) {
  WebApiStandIn secure;
  WebApiStandIn::Options options;
  options.scheme = WebApiStandIn::Scheme::kHttps;
  ASSERT_TRUE(secure.Start(options)) << secure.last_error();
  GfxHttpSetCaBundlePath(secure.ca_cert_path().c_str());
  SetBase("https://localhost:" + std::to_string(secure.port()) + "/api");
  view_->SendLogout(16);
  GfxHttpSetCaBundlePath(nullptr);
  ASSERT_EQ(secure.request_count(), 1u);
  const RecordedRequest r = secure.requests()[0];
  EXPECT_FALSE(r.tls_version.empty());
  EXPECT_EQ(r.QueryParam("tk").value_or(""), kToken);
  secure.Stop();
}

TEST_F(StockViewUploadsTest, OrderRowsTakeUniqueIdxUnderTwoWriters) {
  ASSERT_NE(view_->m_pDataDb, nullptr);
  EXPECT_EQ(view_->InsertOrderRow(0, 1, u"005930", 1000, 2, 2, 1, 0, 0, 0, -3, 2, 0, 0, 0, 1, 3, "eq"), 1);
  EXPECT_EQ(CountRows("idx = 1 and invest_money = 2000 and buy_price = 1000 and sell_price = 0 and "
                      "is_auto_trade = 1 and auto_eq_idx = 3 and auto_eq_name = 'eq' and comment = ''"),
            1);
  auto writer = [this](const char16_t* code) {
    for (int i = 0; i < 200; ++i)
      view_->InsertOrderRow(0, 2, code, 1000, 1, 1, 1, 900, 100, 11.1, -3, 2, 2, 0, 0, 0, 0, "");
  };
  std::thread a(writer, u"000001");
  std::thread b(writer, u"000002");
  a.join();
  b.join();
  EXPECT_EQ(CountRows(), 401);
  EXPECT_EQ(CountRows("idx between 1 and 401"), 401);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(view_->m_pDataDb, "select count(distinct idx) from WX_STOCK_ORDER", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 401);
  sqlite3_finalize(st);
}

// ---- the status upload and the logout notices
// ----------------------------------------------------------------------------

TEST_F(StockViewUploadsTest, StatusFormSendsTheHoldingsInOrder) {
  Stock_s* s1 = AddStock(u"005930", u"삼성전자", 70000, 1.0);
  Stock_s* s2 = AddStock(u"000660", u"SK하이닉스", 150000, -2.0);
  AddHolding(s1, 3.5)->auto_sell = 1;
  AddHolding(s2, -1.0);
  view_->m_bSettingsChanged = 1;
  view_->m_requests.m_strAccount = u"8012345611";
  ASSERT_NE(view_->m_pRealAddDlg, nullptr);
  view_->m_pRealAddDlg->LoadConditionNames({{1, u"급등"}, {2, u"돌파"}});
  EXPECT_EQ(view_->UploadStatus(nullptr, 1, 0, 1, 0, 1, 0), 2);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/stock/favor_up.php");
  std::vector<std::string> names;
  for (const auto& part : r.parts) names.push_back(part.name);
  const std::vector<std::string> expected = {"rsp",
                                             "b2b",
                                             "co",
                                             "agc",
                                             "gdp",
                                             "deployer",
                                             "uidx",
                                             "tk",
                                             "uid2",
                                             "mac_addr",
                                             "macid",
                                             "macid2",
                                             "tp",
                                             "eq_sts",
                                             "logout",
                                             "on_exit",
                                             "pc_on",
                                             "pc_time",
                                             "sellchk",
                                             "buychk",
                                             "buy_on_cnt",
                                             "acc_sum",
                                             "item_cnt",
                                             "eq_cnt",
                                             "eq_names",
                                             "cnt",
                                             "stock_infos",
                                             "stock_infos_up",
                                             "found_item_cnt",
                                             "found_item_up",
                                             "favor_cnt"};
  // Empty texts are not sent (buy_ons, found_items here); the
  // login id and the PC's address depend on the host.
  std::vector<std::string> sent;
  for (const std::string& n : names)
    if (n != "mac_addr" && n != "uid") sent.push_back(n);
  std::vector<std::string> want;
  for (const std::string& n : expected)
    if (n != "mac_addr") want.push_back(n);
  EXPECT_EQ(sent, want);
  EXPECT_EQ(r.Field("uid2").value_or(""), "dGVzdGVy");  // the broker user id in base64
  EXPECT_EQ(r.Field("tp").value_or(""), "1");
  EXPECT_EQ(r.Field("eq_cnt").value_or(""), "2");
  EXPECT_EQ(r.Field("eq_names").value_or(""), "1:급등;2:돌파;");
  EXPECT_EQ(r.Field("cnt").value_or(""), "2");
  EXPECT_EQ(r.Field("item_cnt").value_or(""), "2");
  EXPECT_EQ(r.Field("tk").value_or(""), kToken);
  // The settings text reads back as the two holdings' options.
  const std::string infos = r.Field("stock_infos").value_or("");
  ASSERT_NE(view_->m_stockOption.stock_infos, nullptr);
  EXPECT_EQ(infos, view_->m_stockOption.stock_infos);
  TradeOptMap set;
  stock_view_settings_s settings;
  talvoro::TradeRulesContext ctx;
  ctx.options = &view_->m_stockOption;
  ctx.view = &settings;
  ctx.set = &set;
  std::u16string codes;
  talvoro::ParseTradeOptionsText(ctx, infos.c_str(), &codes, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(codes, u"005930/000660/");
  talvoro::ClearTradeOptions(&set);
  // The reply's err 0 clears the pending mark; idx 5 logs the store.
  EXPECT_EQ(view_->m_bSettingsChanged, 0);
  EXPECT_NE(LogText().find(u"★보유종목 설정값 서버 ★저장★"), std::u16string::npos) << U(LogText());
}

TEST_F(StockViewUploadsTest, StatusWithoutHoldingsSendsTheLogoutGet) {
  EXPECT_EQ(view_->UploadStatus(nullptr, 1, 1, 0, 0, 0, 0), 0);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/stock/favor_up.php");
  EXPECT_EQ(r.query.rfind("b2b=stock&rsp=json&op=7&logout=1&uidx=77&agc=1&", 0), 0u) << r.query;
  EXPECT_EQ(r.QueryParam("cnt").value_or(""), "0");
  EXPECT_EQ(r.QueryParam("item_cnt").value_or(""), "0");
  EXPECT_EQ(r.QueryParam("acc_sum").value_or(""), "0.000000");
  // Without logout nothing is sent.
  api_.ClearRequests();
  EXPECT_EQ(view_->UploadStatus(nullptr, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(StockViewUploadsTest, StatusOfAViewGoingAwaySendsNothing) {
  AddHolding(AddStock(u"005930", u"삼성전자", 70000, 1.0), 3.5);
  view_->m_pRealAddDlg->LoadConditionNames({{1, u"급등"}});
  view_->m_strAutoBuyLog = u"005930 매수";
  view_->m_bRunning = 0;
  EXPECT_EQ(view_->UploadStatus(nullptr, 3, 1, 1, 1, 1, 0), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  // Only the trade-log lines: automatic buys, conditions, the two settings parts.
  std::ifstream in(platform::NativePath(view_->m_tradeLogFile.Path()), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* kind : {"자동매수종목.저장", "EQ.저장", "설정저장-1", "설정저장-2", "005930 매수", "1:급등;"})
    EXPECT_NE(log.find(kind), std::string::npos) << kind;
  EXPECT_EQ(log.find(kToken), std::string::npos);
  // On exit it still goes.
  EXPECT_EQ(view_->UploadStatus(nullptr, 1, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(api_.request_count(), 1u);
  view_->m_bRunning = 1;
}

TEST_F(StockViewUploadsTest, LogoutNoticeAndConditionNames) {
  view_->SendLogout(16);
  ASSERT_EQ(api_.request_count(), 1u);
  RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.path, "/api/stock/logout.php");
  EXPECT_EQ(r.query.rfind("b2b=stock&rsp=json&op=7&sts=16&uidx=77&", 0), 0u) << r.query;
  EXPECT_NE(r.Header("User-Agent").value_or("").find("MSIE 9.0"), std::string::npos);
  api_.ClearRequests();
  const std::map<int, std::u16string> conditions{{0, u"급등"}, {3, u"a&b"}};
  EXPECT_EQ(view_->UploadConditionNames(nullptr, &conditions), 2);
  ASSERT_EQ(api_.request_count(), 1u);
  r = api_.requests()[0];
  EXPECT_EQ(r.path, "/api/stock/user_eq_up.php");
  EXPECT_EQ(r.Field("eq_names").value_or(""), "0:급등;3:a&b;");
}

// ---- text messages
// -------------------------------------------------------------------------------------------

TEST_F(StockViewUploadsTest, HoldingsMessageStopsAtItsLengthAndReadsTheCount) {
  EXPECT_EQ(view_->SendHoldingsSms(nullptr, 0), 0);  // no mobile number
  view_->m_strMobile = "01012345678";
  // Each line is 51 characters and a line feed: 25 fit in 1,299.
  for (int i = 0; i < 40; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%06d", i + 1);
    const std::u16string c = platform::Utf8ToWide(code);
    Stock_s* stock = AddStock(c.c_str(), u"N" + c + std::u16string(22, u'x'), 10000, 1.0);
    AddHolding(stock, 5.0);
  }
  EXPECT_EQ(view_->SendHoldingsSms(nullptr, 0), 1);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.path, "/api/sms/sms_send.php");
  EXPECT_EQ(r.Field("to").value_or(""), "01012345678");
  EXPECT_EQ(r.Field("tox").value_or(""), "77");
  const std::string msg = r.Field("msg").value_or("");
  size_t lines = msg.empty() ? 0 : 1;
  for (char ch : msg) lines += ch == '\n';
  EXPECT_EQ(lines, 25u);
  EXPECT_EQ(msg.substr(0, msg.find('\n')), "N000001xxxxxxxxxxxxxxxxxxxxxx(10000: 1.0% /수익:5.0%)");
  EXPECT_EQ(platform::Utf8ToWide(msg).size(), 1299u);
  EXPECT_EQ(view_->m_nSmsRemain, 41);
  EXPECT_EQ(view_->m_nSmsError, 0);
  EXPECT_EQ(view_->m_strSmsStatus, u"※SMS:41건 @T:01012345678");
}

TEST_F(StockViewUploadsTest, AlertListIsSentOnceAndEmptied) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 70000, -1.5);
  StockTrade_s* entry = AddHolding(stock, -4.25);
  view_->m_stocks.NotifyQueue().emplace(entry, 1);
  EXPECT_EQ(view_->SendAlertListSms(nullptr), 1);
  EXPECT_TRUE(view_->m_stocks.NotifyQueue().empty());
  EXPECT_EQ(api_.request_count(), 0u);  // no mobile number: emptied, not sent
  view_->m_strMobile = "010";
  view_->m_stocks.NotifyQueue().emplace(entry, 1);
  EXPECT_EQ(view_->SendAlertListSms(nullptr), 1);
  ASSERT_EQ(api_.request_count(), 1u);
  EXPECT_EQ(api_.requests()[0].Field("msg").value_or(""), "삼성전자(70000: -1.5% /손실:-4.2%)");
  EXPECT_EQ(view_->SendAlertListSms(nullptr), 0);
  EXPECT_EQ(api_.request_count(), 1u);
  // No reply keeps the counters; the label without a number asks to join.
  view_->m_strMobile.clear();
  view_->ShowSmsBalance();
  EXPECT_EQ(view_->m_strSmsStatus, u"※SMS:41건 *전화없음*(가입필요)");
}

}  // namespace
