// The stock view's identity check, notices, daily login record and holdings
// settings sync against the web-API stand-in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "base64_test_text.h"
#include "login_info.h"
#include "md5_text.h"
#include "platform/sys/profile.h"
#include "server_replies.h"
#include "stock_server_replies.h"
#include "stock_view_fixture.h"
#include "str_base64.h"
#include "text_cipher.h"
#include "toolbar_helpers.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;
using namespace talvoro_test;

std::string Md5(const std::string& text) {
  char digest[40] = {};
  MD5EncodeText(text.c_str(), digest);
  return digest;
}

char16_t* HeapText(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
  return out;
}

// The daily record as the writer makes it, enciphered under the settings key.
std::string Encipher(const std::string& plain, int year, int month, int day) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  char* cipher = GfxCipherEncrypt2A(plain.c_str(), key, &length, static_cast<WORD>(year), static_cast<WORD>(month),
                                    static_cast<WORD>(day), 0, 0, 0, 0, 0, 0, FALSE);
  std::string text = cipher ? cipher : "";
  std::free(cipher);
  return text;
}

constexpr unsigned long long kMac = 246813579ULL;

class StockViewServerTest : public StockViewTest {
 protected:
  void SetUp() override {
    StockViewTest::SetUp();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    UseWebApi(api_.base_url());
    view_->m_nMacId = kMac;
    view_->m_nMacId2 = 13579;
    std::strcpy(view_->m_szMacAddress, "00-11-22-33-44-55");
    std::strcpy(view_->m_szIpAddress, "10.0.0.8");
    view_->m_strBrokerUserId = u"kiwoomid";
    view_->m_strBrokerUserName = u"테스터";
    view_->PrepareLoginQueryTexts();
    view_->m_strBuildStamp = u"Dec 29 2026 10:00:00";
  }
  void TearDown() override {
    api_.Stop();
    StockViewTest::TearDown();
  }
  std::string Log() const { return U(view_->m_wndLog.GetWindowText()); }
  std::vector<RecordedRequest> To(const char* keyword) const { return api_.RequestsTo(keyword); }
  size_t Events(int kind) const {
    return static_cast<size_t>(std::count_if(view_->m_arEvents.begin(), view_->m_arEvents.end(),
                                             [kind](const stock_view_event_s& e) { return e.kind == kind; }));
  }
  Stock_s* AddStock(const char16_t* code, const std::u16string& name, double price) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    if (!stock) return nullptr;
    std::free(stock->name);
    stock->name = HeapText(name);
    stock->price = price;
    return stock;
  }
  StockTrade_s* AddHolding(Stock_s* stock) {
    auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    entry->stock = stock;
    StockSetText(entry->code, stock->code);
    entry->kind = 1;
    entry->quantity = 10;
    entry->left_qty = 10;
    entry->avg_price = stock->price;
    entry->sell_weight = 100;
    entry->option.stop_loss_rate = -3;
    entry->option.min_take_profit_rate = 2.5;
    entry->option.ladder_step = 2;
    view_->m_stocks.Holdings().push_back(entry);
    return entry;
  }
  // A user, an account and one holding: a sync may run.
  void ReadyToSync() {
    view_->m_requests.m_strAccount = u"8012345611";
    view_->m_strSyncCheckDate = u"2026-12-28";
    if (view_->m_stocks.Holdings().empty()) AddHolding(AddStock(u"005930", u"삼성전자", 71000));
  }

  WebApiStandIn api_;
  CStockView* view_ = nullptr;
};

// ---- the identity check

const std::vector<std::pair<std::string, std::string>>& FullReply() {
  static const std::vector<std::pair<std::string, std::string>> reply = {
      {"err", "0"},
      {"idx", "77"},
      {"co", "3"},
      {"agc", "1"},
      {"table_type", "2"},
      {"usd_krw_rate", "1350.5"},
      {"btc_krw_rate", "90000000"},
      {"official_ip", "10.1.2.3"},
      {"search_app_keys", "google=G-KEY-1\nnaver=n"},
      {"split_sell_on", "1"},
      {"split_sell_moneys", "10,30,50"},
      {"kospi_url", "https://q.example/kospi?a=1&amp;b=2"},
      {"kosdaq_url", "https://q.example/kosdaq"},
      {"sms_uid", B64("sms-user")},
      {"sms_key", B64("sms-secret-key")},
      {"sms_tel", "0212345678"},
      {"stock_url", "https://p.example/item/%s"},
      {"f_stock_url_N", "https://p.example/n/%s%hs%hs"},
      {"bbs_url", "https://board.example/"},
      {"tel", B64("010-1234-5678")},
      {"nick_name", B64("\xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99")},
      {"eq_mode", "4"},
      {"homepage", "https://home.example/"},
      {"band_url", "javascript:alert(1)"},
      {"web_api_token", "991"},
      {"web_api_key", "KEY-9"},
      {"token", "tok-secret-55"},
      {"sms_remain", "41"},
      {"sms_used", "9"},
      {"my_cafe", "14"},
      {"level", "7"},
      {"deployer", "8"},
  };
  return reply;
}

TEST_F(StockViewServerTest, IdentityCheckPostsItsFieldsInOrder) {
  api_.AddRoute("stock/id_check2", korvath::testing::IdentityCheckReply(FullReply()));
  view_->m_pAppSetting->partner_code = HeapText(u"ptn-1");
  view_->m_pAppSetting->app_pkg_name = HeapText(u"talvoro");
  view_->m_pAppSetting->app_version = HeapText(u"1.2.3");
  EXPECT_EQ(view_->CheckUserIdentity(1, 1, 0), 0);
  const auto sent = To("stock/id_check2");
  ASSERT_EQ(sent.size(), 1u);
  const RecordedRequest& r = sent[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/stock/id_check2.php");
  std::vector<std::string> names;
  for (const auto& part : r.parts) names.push_back(part.name);
  // "tk" is empty, and empty texts are not sent.
  const std::vector<std::string> expected = {"rsp",   "b2b",    "co",     "agc",    "gdp",  "deployer", "uchk",  "svr",
                                             "acafe", "uid2",   "uname2", "pwd4",   "pwd5", "key",      "tkup",  "ip",
                                             "build", "ptn_id", "app",    "appver", "mac",  "macid",    "macid2"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(r.Field("rsp").value_or(""), "json");
  EXPECT_EQ(r.Field("b2b").value_or(""), "stock");
  EXPECT_EQ(r.Field("uid2").value_or(""), B64("kiwoomid"));
  EXPECT_EQ(r.Field("uname2").value_or(""), B64("테스터"));
  EXPECT_EQ(r.Field("pwd4").value_or(""), B64("kiwoomid"));
  EXPECT_EQ(r.Field("pwd5").value_or(""), Md5(B64("kiwoomid")));
  EXPECT_EQ(r.Field("key").value_or(""), Md5("kiwoomid"));
  EXPECT_EQ(r.Field("build").value_or(""), "Dec_29_2026_10:00:00");
  EXPECT_EQ(r.Field("ptn_id").value_or(""), "ptn-1");
  EXPECT_EQ(r.Field("macid").value_or(""), std::to_string(kMac));
  EXPECT_EQ(r.Field("macid2").value_or(""), "13579");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
}

TEST_F(StockViewServerTest, IdentityReplyValuesGoToTheirPlaces) {
  api_.AddRoute("stock/id_check2", korvath::testing::IdentityCheckReply(FullReply()));
  const std::u16string bandBefore = view_->m_strBandUrl;
  std::vector<int> hook;
  view_->m_fnLoginHook = [&](int, int agc, int uidx, const std::u16string&) { hook = {agc, uidx}; };
  view_->m_dwAccountFlags |= STOCK_ACC_AUTO_LOGIN;  // the daily record is kept with automatic login
  ASSERT_EQ(view_->CheckUserIdentity(1, 1, 0), 0);
  const login_info_s& login = *view_->m_pLoginInfo;
  const app_run_setting_s& run = *view_->m_pAppSetting;
  struct Row {
    const char* place;
    std::string got, want;
  } rows[] = {
      {"login com_idx", std::to_string(login.com_idx), "3"},
      {"login user_idx (the host's)", std::to_string(login.user_idx), "12"},
      {"login user_idx2", std::to_string(login.user_idx2), "77"},
      {"login app_idx", std::to_string(login.app_idx), "1"},
      {"login token", login.token, "tok-secret-55"},
      {"login level", std::to_string(login.level), "7"},
      {"login login_level", std::to_string(login.login_level), "7"},
      {"login tel", U(LOGIN_INFO_GET_W(login, tel)), "010-1234-5678"},
      {"login hphone", U(LOGIN_INFO_GET_W(login, hphone)), "010-1234-5678"},
      {"run api token", std::to_string(run.http_c_api_token), "991"},
      {"run api user index", std::to_string(run.http_c_api_uidx), "77"},
      {"run api user", U(run.http_c_api_uid), "boss"},
      {"run api key", U(run.http_c_api_key), "KEY-9"},
      {"view co", std::to_string(view_->m_nServerCo), "3"},
      {"view uidx", std::to_string(view_->m_nServerUidx), "77"},
      {"view token", view_->m_strServerToken, "tok-secret-55"},
      {"view table kind", std::to_string(view_->m_nTableType), "2"},
      {"view usd rate", std::to_string(view_->m_dUsdKrwRate), "1350.500000"},
      {"view btc rate", std::to_string(view_->m_dBtcKrwRate), "90000000.000000"},
      {"view official ip", U(view_->m_strOfficialIp), "10.1.2.3"},
      {"view search key", U(view_->m_strSearchAppKey), "G-KEY-1"},
      {"view kospi page", view_->m_szQuoteUrl1, "https://q.example/kospi?a=1&b=2"},
      {"view kosdaq page", view_->m_szQuoteUrl2, "https://q.example/kosdaq"},
      {"view sms user", view_->m_strSmsUser, "sms-user"},
      {"view sms key", view_->m_strSmsKey, "sms-secret-key"},
      {"view sms sender", U(view_->m_strSmsSender), "0212345678"},
      {"view domestic page", U(view_->m_strInfoUrlDomestic), "https://p.example/item/%s"},
      {"view overseas page 2", U(view_->m_strInfoUrlOverseas2), "https://p.example/n/%s%hs%hs"},
      {"view board", U(view_->m_strBoardUrl), "https://board.example/"},
      {"view phone", view_->m_strMobile, "010-1234-5678"},
      {"view nick", U(view_->m_strNickName), "홍길동"},
      {"view eq mode", std::to_string(view_->m_nEqMode), "4"},
      {"view homepage", U(view_->m_strHomeUrl), "https://home.example/"},
      {"view band (not http)", U(view_->m_strBandUrl), U(bandBefore)},
      {"view web token", std::to_string(view_->m_nWebApiToken), "991"},
      {"view sms remain", std::to_string(view_->m_nSmsRemain), "41"},
      {"view sms used", std::to_string(view_->m_nSmsUsed), "9"},
      {"view my group", std::to_string(view_->m_nMyCafe), "14"},
      {"view deployer", std::to_string(view_->m_nServerDeployer), "8"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.place;
  EXPECT_EQ(view_->m_arSplitSellMoneys, (std::vector<int>{10, 30, 50}));
  EXPECT_EQ(U(talvoro::SplitSellItemText(30)), "30만원씩 분할매도");
  EXPECT_EQ(hook, (std::vector<int>{1, 77}));
  EXPECT_EQ(view_->m_nIdentityRetries, 0);
  EXPECT_NE(U(view_->m_strOrderPanelStatus).find("SMS 잔여:41건"), std::string::npos);
  EXPECT_EQ(U(view_->m_pOrderDlg->m_strStatus), U(view_->m_strOrderPanelStatus));
  // The daily login record was written, under the settings key.
  ASSERT_NE(run.crypted_data, nullptr);
  const std::u16string plain = talvoro::DecipherDailyLoginRecord(run.crypted_data, run.crypt_time.wYear,
                                                                 run.crypt_time.wMonth, run.crypt_time.wDay);
  EXPECT_FALSE(plain.empty());
  // Neither the token nor the gateway key reaches the log.
  const std::string log = Log();
  EXPECT_EQ(log.find("tok-secret-55"), std::string::npos);
  EXPECT_EQ(log.find("sms-secret-key"), std::string::npos);
}

TEST_F(StockViewServerTest, SplitAmountsRefillTheToolbarCombo) {
  api_.AddRoute("stock/id_check2", korvath::testing::IdentityCheckReply(FullReply()));
  ASSERT_NE(view_->m_wndToolBar.m_hWnd, nullptr);
  CXTPControls* controls = view_->m_wndToolBar.GetControls();
  auto* combo = static_cast<CXTPControlComboBox*>(controls->FindControl(xtpControlComboBox, 697));
  if (!combo) {
    combo = GfxCreateXTPToolbarComboBox(120, u"분할", u"분할", xtpButtonAutomatic, TRUE);
    ASSERT_NE(combo, nullptr);
    controls->Add(combo, 697);
  }
  view_->m_settings.split_order_10k = 30;
  view_->CheckUserIdentity(1, 0, 1);
  ASSERT_EQ(combo->GetCount(), 3);
  EXPECT_EQ(U(std::u16string(combo->GetLBText(0))), "10만원씩 분할매도");
  EXPECT_EQ(combo->GetItemData(2), 50u);
  EXPECT_EQ(combo->GetCurSel(), 1);  // the current amount
}

TEST_F(StockViewServerTest, IdentityReplyWithoutKeyDerivesIt) {
  auto reply = FullReply();
  reply.erase(std::remove_if(reply.begin(), reply.end(), [](const auto& kv) { return kv.first == "web_api_key"; }),
              reply.end());
  api_.AddRoute("stock/id_check2", korvath::testing::IdentityCheckReply(reply));
  view_->CheckUserIdentity(1, 0, 1);
  EXPECT_EQ(U(view_->m_pAppSetting->http_c_api_key), talvoro::DeriveWebApiKey(77, "boss", 991));
  EXPECT_EQ(view_->m_pAppSetting->crypted_data, nullptr);  // not asked to save
}

TEST_F(StockViewServerTest, IdentityCheckRetriesWithoutAnAnswer) {
  api_.AddRoute("stock/id_check2", Reply::Status(500));
  for (int i = 1; i <= 7; ++i) {
    view_->CheckUserIdentity(1, 1, 0);
    EXPECT_EQ(view_->m_nIdentityRetries, std::min(i, 5)) << i;
  }
  EXPECT_EQ(To("stock/id_check2").size(), 7u);
  EXPECT_EQ(U(view_->m_strPeriodLabel), "확인중(5)");
  EXPECT_EQ(U(view_->m_pOrderDlg->m_strPeriod), "확인중(5)");
  EXPECT_EQ(U(view_->m_strOrderPanelStatus).rfind("※인증 체크중(5.H:500/R0/A1/S0/C1/U0)\r\nDLL-Version: ", 0), 0u)
      << U(view_->m_strOrderPanelStatus);
  EXPECT_EQ(view_->m_nServerUidx, 0);
  EXPECT_EQ(view_->m_pAppSetting->crypted_data, nullptr);
}

TEST_F(StockViewServerTest, IdentityErrorsChangeNothing) {
  struct Row {
    Reply reply;
    int retries;
  } rows[] = {
      {korvath::testing::IdentityCheckReply({{"err", "3"}, {"idx", "77"}, {"token", "t"}}), 0},
      {Reply::Ok("<html>maintenance</html>", "text/html"), 0},
  };
  for (const Row& row : rows) {
    api_.ClearRoutes();
    api_.AddRoute("stock/id_check2", row.reply);
    view_->m_nIdentityRetries = 0;
    view_->CheckUserIdentity(1, 1, 1);
    EXPECT_EQ(view_->m_nServerUidx, 0);
    EXPECT_TRUE(view_->m_strServerToken.empty());
    EXPECT_EQ(view_->m_pLoginInfo->user_idx2, 0u);
    EXPECT_EQ(view_->m_nIdentityRetries, row.retries);
  }
  EXPECT_NE(Log().find("인증 응답 오류"), std::string::npos);
}

TEST_F(StockViewServerTest, IdentityCheckRunsOnlyWhenForcedOrUnknown) {
  api_.AddRoute("stock/id_check2", korvath::testing::IdentityCheckReply(FullReply()));
  view_->m_nServerUidx = 5;
  view_->CheckUserIdentity(1, 1, 0);
  EXPECT_EQ(api_.request_count(), 0u);
  view_->CheckUserIdentity(1, 1, 1);
  EXPECT_EQ(To("stock/id_check2").size(), 1u);
  // Command 8801 forces it.
  view_->m_nServerUidx = 5;
  view_->RunCommand(8801);
  EXPECT_EQ(To("stock/id_check2").size(), 2u);
}

// ---- the daily login record

TEST_F(StockViewServerTest, DailyRecordOfThisPc) {
  SYSTEMTIME day{};
  day.wYear = 2026;
  day.wMonth = 12;
  day.wDay = 29;
  struct Row {
    std::string plain;
    DWORD flags;
    int agc;
    std::string id, pw1, pw2;
  } rows[] = {
      {"0001281\tkiwoom\tpw-1\tpw-2\t" + std::to_string(kMac) + "\n", 128, 1, "kiwoom", "pw-1", "pw-2"},
      {"000128000001\tkiwoom\tpw-1\t\x01x\t" + std::to_string(kMac) + "\n0\n", 128, 1, "kiwoom", "pw-1", ""},
      // Another PC: the flags apply, the texts do not.
      {"000128000001\tkiwoom\tpw-1\tpw-2\t999\n", 128, 1, "", "", ""},
      {"002176000003\tkiwoom\tpw-1\tpw-2\t" + std::to_string(kMac) + "\n0\nacc-pw", 2176, 3, "kiwoom", "pw-1", "pw-2"},
  };
  for (const Row& row : rows) {
    const std::string cipher = Encipher(row.plain, 2026, 12, 29);
    ASSERT_FALSE(cipher.empty());
    int agc = -1;
    view_->m_dwAccountFlags = 0;
    view_->ReadDailyLoginRecord(cipher.c_str(), day, &agc);
    EXPECT_EQ(view_->m_dwAccountFlags, row.flags) << row.plain;
    EXPECT_EQ(agc, row.agc) << row.plain;
    EXPECT_EQ(U(view_->m_szLoginId), row.id) << row.plain;
    EXPECT_EQ(U(view_->m_szPassword1), row.pw1) << row.plain;
    EXPECT_EQ(U(view_->m_szPassword2), row.pw2) << row.plain;
  }
  EXPECT_EQ(U(view_->m_strSavedAccountPasswords), "acc-pw");  // 0x800 in 2176
  const std::string cipher = Encipher("000128000001\tkiwoom\tpw-1\tpw-2\t1\n", 2026, 12, 29);
  EXPECT_EQ(view_->CompareDailyRecord(cipher.c_str(), day, u"kiwoom", u"pw-1", u"pw-2"), 7);
  EXPECT_EQ(view_->CompareDailyRecord(cipher.c_str(), day, u"kiwoom", u"x", u"pw-2"), 5);
  view_->m_nAgc = 2;
  EXPECT_EQ(view_->CompareDailyRecord(cipher.c_str(), day, u"kiwoom", u"pw-1", u"pw-2"), 0);
  view_->m_nAgc = 1;
}

TEST_F(StockViewServerTest, WithoutARecordTheLoginFileWhenPrivate) {
  const std::string path = folder_ + "/login.txt";
  std::ofstream(path) << "id: filelogin\npassword: filepw\nthird: pw3\n";
  view_->m_settings.login_file_path = platform::Utf8ToWide(path);
  SYSTEMTIME day{};
  day.wYear = 2026;
  day.wMonth = 12;
  day.wDay = 29;
  struct Row {
    mode_t mode;
    DWORD flags;
    std::string id;
  } rows[] = {{0600, STOCK_ACC_AUTO_LOGIN, "filelogin"}, {0644, STOCK_ACC_AUTO_LOGIN, ""}, {0600, 0, ""}};
  for (const Row& row : rows) {
    ::chmod(path.c_str(), row.mode);
    view_->m_dwAccountFlags = row.flags;
    int agc = -1;
    view_->ReadDailyLoginRecord(nullptr, day, &agc);
    EXPECT_EQ(agc, 1);
    EXPECT_EQ(view_->m_dwAccountFlags, row.flags);
    EXPECT_EQ(U(view_->m_szLoginId), row.id) << std::oct << row.mode;
    EXPECT_EQ(U(view_->m_szPassword1), row.id.empty() ? "" : "filepw");
  }
  EXPECT_NE(Log().find("로그인 파일 무시: readable by others"), std::string::npos);
  EXPECT_EQ(Log().find("filepw"), std::string::npos);
}

// ---- the notices

TEST_F(StockViewServerTest, NoticesKeepTheirIndexAndOpenThePage) {
  api_.AddRoute("notice/list", korvath::testing::NoticeListReply({{"41", "점검", "2026-12-29 09:00:00", ""},
                                                                  {"40", "안내", "2026-12-28 09:00:00", "/n/40"}},
                                                                 "https://n.example", "7"));
  host_.Clear();
  EXPECT_EQ(view_->FetchNotices(nullptr, 1), 41);
  const auto sent = To("notice/list");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].QueryParam("rsp").value_or(""), "xml");
  EXPECT_EQ(sent[0].QueryParam("last").value_or(""), "0");
  EXPECT_EQ(view_->m_settings.notice_last_index, 41);
  EXPECT_EQ(U(view_->m_settings.notice_mod_time), "2026-12-29 09:00:00");
  EXPECT_EQ(ProfileValue(u"Stock-Notice-Last-Index"), 41);
  EXPECT_EQ(U(platform::AppProfile().GetProfileString(STOCK_PROFILE_SECTION,
                                                      StockProfileKey(u"Stock-Notice-Mod-Time", 1).c_str(), u"")),
            "2026-12-29 09:00:00");
  EXPECT_EQ(view_->m_nModuleUpdateMark, 2);
  const auto pages = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(U(pages[0].t1), "공지사항");
  EXPECT_EQ(U(pages[0].t2), "https://n.example/n/40");
  // The next check asks from the index and the time on.
  EXPECT_EQ(view_->FetchNotices(nullptr, 0), 41);
  EXPECT_EQ(To("notice/list").back().QueryParam("last").value_or(""), "41");
  EXPECT_EQ(To("notice/list").back().QueryParam("mtm").value_or(""), "2026-12-29 09:00:00");
  EXPECT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, 16).size(), 1u);
}

TEST_F(StockViewServerTest, NoticeFailuresKeepTheSavedIndex) {
  view_->m_settings.notice_last_index = 9;
  view_->m_settings.notice_mod_time = u"old";
  struct Row {
    Reply reply;
    const char* log;
  } rows[] = {
      {Reply::Ok("<data>", "text/xml"), "공지사항 응답 오류(500)"},
      {Reply::Ok("<result><x/></result>", "text/xml"), "공지사항 응답 오류(501)"},
      {Reply::Ok("<data><err>2</err><items><item><idx>50</idx><mod_date>m</mod_date></item></items></data>",
                 "text/xml"),
       nullptr},
      {Reply::Ok(korvath::testing::NoticeListBody({{"0", "x", "m", ""}}), "text/xml"), nullptr},
      {Reply::Ok(korvath::testing::NoticeListBody({{"50", "x", "", ""}}), "text/xml"), nullptr},
      {Reply::Status(500), nullptr},
  };
  for (const Row& row : rows) {
    api_.ClearRoutes();
    api_.AddRoute("notice/list", row.reply);
    EXPECT_EQ(view_->FetchNotices(nullptr, 1), 9);
    EXPECT_EQ(view_->m_settings.notice_last_index, 9);
    EXPECT_EQ(U(view_->m_settings.notice_mod_time), "old");
    if (row.log) {
      EXPECT_NE(Log().find(row.log), std::string::npos) << row.log;
    }
  }
  EXPECT_TRUE(host_.Find(VEXA_NOTI_MAIN_FRAME, 16).empty());
}

// ---- the holdings settings sync

TEST_F(StockViewServerTest, SyncNeedsAUserAnAccountAndNoSyncRunning) {
  api_.AddRoute("stock/favor_list", korvath::testing::FavorListReply(100, 0, {}));
  EXPECT_EQ(view_->SyncHoldingsSettings(3, 1), -1);  // no account
  ReadyToSync();
  view_->m_nHoldingsSyncBusy = 1;
  view_->m_nUploadPending = 2;
  EXPECT_EQ(view_->SyncHoldingsSettings(3, 1), -1);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(view_->m_nUploadPending, 2);
  EXPECT_TRUE(view_->m_strHoldingsSettingsText.empty());
  view_->m_nHoldingsSyncBusy = 0;
  view_->m_pLoginInfo->user_idx = 0;
  EXPECT_EQ(view_->SyncHoldingsSettings(3, 1), -1);
  view_->m_pLoginInfo->user_idx = 12;
  EXPECT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  EXPECT_EQ(view_->m_nHoldingsSyncBusy, 0);
  EXPECT_EQ(api_.request_count(), 1u);
}

TEST_F(StockViewServerTest, ChangedSettingsArePostedAndTheSameTextClearsThePendingState) {
  ReadyToSync();
  // The server keeps what it got and hands it back.
  api_.AddHandler("stock/favor_list", [](const RecordedRequest& r) {
    korvath::testing::FavorItem item;
    item.code = "005930";
    item.stock_infos = r.Field("stock_infos").value_or("");
    item.mod_time = 500;
    return korvath::testing::FavorListReply(600, 0, {item});
  });
  view_->m_nUploadPending = 2;
  view_->m_nPcTime = 4;
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  const auto sent = To("stock/favor_list");
  ASSERT_EQ(sent.size(), 1u);
  const RecordedRequest& r = sent[0];
  EXPECT_EQ(r.method, "POST");
  std::vector<std::string> names;
  for (const auto& part : r.parts) names.push_back(part.name);
  const std::vector<std::string> expected = {"rsp",
                                             "b2b",
                                             "co",
                                             "agc",
                                             "gdp",
                                             "deployer",
                                             "uidx",
                                             "uid2",
                                             "uid",
                                             "mac_addr",
                                             "macid",
                                             "macid2",
                                             "tp",
                                             "cafe",
                                             "cafe_on",
                                             "acc_sum_calc",
                                             "chk_date",
                                             "acc_sum_on",
                                             "acc_sum",
                                             "item_cnt",
                                             "pc_on",
                                             "pc_time",
                                             "opt_mod_flag",
                                             "stock_infos",
                                             "buy_on_cnt",
                                             "stock_infos_cnt",
                                             "stock_infos_up",
                                             "found_item_cnt",
                                             "found_item_up"};
  // The common fields without the empty token; no monitored stocks, no
  // condition hits.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(r.Field("tp").value_or(""), "3");
  EXPECT_EQ(r.Field("pc_time").value_or(""), "5");
  EXPECT_EQ(r.Field("opt_mod_flag").value_or(""), "2");
  EXPECT_EQ(r.Field("stock_infos_up").value_or(""), "1");
  EXPECT_EQ(r.Field("stock_infos_cnt").value_or(""), "1");
  EXPECT_EQ(Unb64(r.Field("stock_infos").value_or("")).rfind("005930:삼성전자:0:1:", 0), 0u);
  EXPECT_EQ(view_->m_nUploadPending, 0);
  EXPECT_EQ(view_->m_nServerSyncTime, 600);
  EXPECT_NE(Log().find("보유종목 설정값 ★(005930.M1)저장+불러오기("), std::string::npos);
  EXPECT_NE(Log().find("보유종목 설정값.조회"), std::string::npos);
  EXPECT_EQ(Events(43), 1u);
  // A plain-http base is warned about once.
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  EXPECT_EQ(Events(43), 1u);
  const std::string log = Log();
  const std::string warning = "WEB-API 주소가 암호화되지 않은 http";
  EXPECT_NE(log.find(warning), std::string::npos);
  EXPECT_EQ(log.find(warning), log.rfind(warning));
}

TEST_F(StockViewServerTest, NothingChangedPollsWithTheQuery) {
  ReadyToSync();
  api_.AddRoute("stock/favor_list", korvath::testing::FavorListReply(100, 0, {}));
  view_->m_strServerToken = "tk-1";
  view_->m_nServerUidx = 77;
  std::u16string key = u"api-key-3";
  std::copy(key.begin(), key.end(), view_->m_pAppSetting->http_c_api_key);
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  const auto sent = To("stock/favor_list");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  const std::vector<std::string> want = {"b2b",          "rsp",      "agc",     "gdp",      "deployer", "tp",
                                         "macid",        "macid2",   "uidx",    "cafe",     "cafe_on",  "acc_sum_on",
                                         "acc_sum_calc", "chk_date", "acc_sum", "item_cnt", "tk",       "uid2"};
  std::vector<std::string> names;
  for (const auto& f : sent[0].query_params) names.push_back(f.name);
  EXPECT_EQ(names, want);
  EXPECT_EQ(sent[0].QueryParam("tk").value_or(""), "tk-1");
  EXPECT_EQ(sent[0].Header("X-TARVEL-API-Key").value_or(""), "api-key-3");
  EXPECT_EQ(sent[0].Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_EQ(sent[0].QueryParam("uid2").value_or(""), B64("kiwoomid"));
  EXPECT_NE(Log().find("보유종목 설정값 불러오기"), std::string::npos);
  EXPECT_EQ(Log().find("tk-1"), std::string::npos);
}

TEST_F(StockViewServerTest, StatusOtherThan200) {
  ReadyToSync();
  struct Row {
    int status;
    bool line;
  } rows[] = {{404, true}, {500, false}};
  for (const Row& row : rows) {
    api_.ClearRoutes();
    api_.AddRoute("stock/favor_list", Reply::Status(row.status));
    const size_t before = Log().size();
    EXPECT_EQ(view_->SyncHoldingsSettings(3, 1), -1);
    EXPECT_EQ(view_->m_nHoldingsSyncBusy, 0);
    EXPECT_EQ(Log().find("에러 - WEB-API 설정값 송신 오류", before) != std::string::npos, row.line) << row.status;
  }
  EXPECT_EQ(Events(43), 0u);
  // A reply that is no JSON changes nothing either.
  api_.ClearRoutes();
  api_.AddRoute("stock/favor_list", Reply::Ok("{\"data\":[", "application/json"));
  EXPECT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  EXPECT_NE(Log().find("보유종목 설정값 응답 오류"), std::string::npos);
  EXPECT_EQ(Events(43), 0u);
  EXPECT_EQ(view_->m_nServerSyncTime, 0);
}

TEST_F(StockViewServerTest, ServerTextsAreCheckedAndChangesLoggedAsEvent44) {
  ReadyToSync();
  const std::string good = "005930:삼성전자:0:1::1:0:0.0:80.0:-3.00:2.50:71000:10:71000:0:0:2.00:0.0:0";
  const std::string changed = "005930:삼성전자:0:1::1:0:0.0:60.0:-4.00:2.50:71000:10:71000:0:0:2.00:0.0:0";
  const std::string broken = "000660:SK하이닉스:0:1::1:0:0.0:500.0:-3.00:2.50:1:1:1:0:0:2.00:0.0:0";
  int syncTime = 100;
  std::string serverText;
  api_.AddHandler("stock/favor_list", [&](const RecordedRequest&) {
    korvath::testing::FavorItem item;
    item.code = "005930";
    item.stock_infos = B64(serverText);
    item.mod_time = syncTime;
    return korvath::testing::FavorListReply(syncTime, 0, {item});
  });
  // The first text makes the option; the broken entry is left out whole.
  serverText = good + ";" + broken;
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  EXPECT_EQ(Unb64(view_->m_strHoldingsSettingsText), good);
  EXPECT_NE(Log().find("잘못된 항목 1개 무시"), std::string::npos);
  ASSERT_NE(view_->m_stockOption.stock_infos, nullptr);
  EXPECT_EQ(view_->m_stockOption.stock_infos, view_->m_strHoldingsSettingsText);
  EXPECT_EQ(view_->m_nOptionDirty, 2);
  EXPECT_EQ(Events(44), 0u);
  // A newer text with other values changes the option: event 44.
  serverText = changed;
  syncTime = 200;
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  ASSERT_EQ(Events(44), 1u);
  const auto it = std::find_if(view_->m_arEvents.begin(), view_->m_arEvents.end(),
                               [](const stock_view_event_s& e) { return e.kind == 44; });
  EXPECT_NE(U(it->text).find("옵션.변경됨[005930]"), std::string::npos) << U(it->text);
  // The same sync time again applies nothing.
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  EXPECT_EQ(Events(44), 1u);
}

TEST_F(StockViewServerTest, AMonitoredTextReloadsTheSetAndQueues7725) {
  ReadyToSync();
  Stock_s* a = AddStock(u"000660", u"SK하이닉스", 120000);
  ASSERT_NE(a, nullptr);
  const std::string monitored = CStockCollections::SettingsBase64(CStockCollections::MonitoredSettingsEntry(a));
  api_.AddRoute("stock/favor_list", korvath::testing::FavorListReply(100, 0, {{"000660", "", 1, monitored, 90}}));
  view_->m_arCmdQueue.clear();
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);
  EXPECT_NE(view_->FindMyStock(u"000660"), nullptr);
  EXPECT_EQ(std::count(view_->m_arCmdQueue.begin(), view_->m_arCmdQueue.end(), 7725), 1);
  EXPECT_EQ(view_->m_strMonitoredSettingsText, monitored);
  ASSERT_NE(view_->m_stockOption.buy_on_stocks, nullptr);
  EXPECT_EQ(view_->m_stockOption.buy_on_stocks, monitored);
}

// ---- the holdings settings text

TEST_F(StockViewServerTest, HoldingsTextCarriesAtMost99Lines) {
  for (int i = 0; i < 150; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%06d", 100 + i);
    Stock_s* stock = AddStock(platform::Utf8ToWide(code).c_str(), u"종목", 1000 + i);
    ASSERT_NE(stock, nullptr);
    stock->interest_flag = 1;
    StockTrade_s* entry = AddHolding(stock);
    entry->option.ladder_step = i == 0 ? 0 : i == 1 ? 500 : 3;
  }
  view_->m_settings.profit_rate_gap = 2.5;
  std::u16string wide;
  char* narrow = nullptr;
  int length = 0;
  std::u16string first;
  EXPECT_EQ(view_->BuildHoldingsSettingsText(&wide, &narrow, &length, &first, 1, nullptr), 99);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(static_cast<size_t>(length), std::strlen(narrow));
  EXPECT_EQ(platform::Utf8ToWide(Unb64(narrow)), wide);
  std::free(narrow);
  EXPECT_EQ(std::count(wide.begin(), wide.end(), u';'), 98);
  EXPECT_EQ(U(first), "000100");
  const auto& holdings = view_->m_stocks.Holdings();
  EXPECT_EQ(holdings[0]->option.ladder_step, 2.5);  // below 1: the view's interval
  EXPECT_EQ(holdings[1]->option.ladder_step, 100);  // kept within 1..100
  EXPECT_EQ(holdings[0]->stock->interest_flag, 0);
  EXPECT_EQ(holdings[98]->stock->interest_flag, 0);
  EXPECT_EQ(holdings[99]->stock->interest_flag, 1);  // not written
  // Every line has its 19 fields in the order the server reads.
  const std::string line = U(wide.substr(0, wide.find(u';')));
  EXPECT_EQ(line, "000100:종목:0:1::0:0:0.0:100.0:-3.00:2.50:1000.000000:10.000000:1000.00:0.00:0:2.50:0.0:0");
}

}  // namespace

namespace {

// The view on a manual clock that stands at 12:00:00 local time.
class StockViewServerClockTest : public StockViewServerTest {
 protected:
  void SetUp() override {
    clock_ = std::make_unique<platform::ManualClock>(kTestNowUnixMs + 2 * 3600 * 1000LL, 1000000, 9 * 3600);
    scoped_clock_ = std::make_unique<platform::ScopedTestClock>(clock_.get());
    StockViewServerTest::SetUp();
  }
  void TearDown() override {
    StockViewServerTest::TearDown();
    scoped_clock_.reset();
    clock_.reset();
  }
  std::unique_ptr<platform::ManualClock> clock_;
  std::unique_ptr<platform::ScopedTestClock> scoped_clock_;
};

TEST_F(StockViewServerClockTest, TheDailyAccountSumAtItsCheckTimes) {
  ReadyToSync();
  api_.AddRoute("stock/favor_list", korvath::testing::FavorListReply(100, 0, {}));
  view_->m_stockOption.auto_upload_acc_money = 1;
  view_->m_dDeposit = 1000000.4;
  view_->m_dHoldingsEvaluation = 234567;
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);  // 12:00, checked yesterday
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);  // checked today
  clock_->Advance(60 * 1000);
  ASSERT_EQ(view_->SyncHoldingsSettings(3, 1), 0);  // 12:01
  const auto sent = To("stock/favor_list");
  ASSERT_EQ(sent.size(), 3u);
  const char* flags[] = {"1", "0", "0"};
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].QueryParam("acc_sum_calc").value_or(""), flags[i]) << i;
    EXPECT_EQ(sent[i].QueryParam("chk_date").value_or(""), "2026-12-29") << i;
    EXPECT_EQ(sent[i].QueryParam("acc_sum_on").value_or(""), "1");
    EXPECT_EQ(sent[i].QueryParam("acc_sum").value_or(""), "1234567.000000");  // a whole number of won
  }
}

}  // namespace
