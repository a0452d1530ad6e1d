// The bearer-token agents against the HTTPS web-API stand-in: the token of
// each request, the login tables, the balance walks, the order forms and the
// reading of order replies.
#include "bearer_agents.h"

#include <gtest/gtest.h>
#include <jwt.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange_settings.h"
#include "http_client.h"
#include "varnock/stock_records.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiHttpsTest;

// The key pair of the logins below. kSecret is also the default secret of TokenClaims, so a
// request signed with any other pair must be checked with its own secret, as with "secret-2"
// further down.
constexpr char kAccess[] = "access-1";
constexpr char kSecret[] = "secret-1";

Reply Json(int status, std::string body) {
  Reply r = Reply::Status(status, std::move(body), "application/json; charset=utf-8");
  return r;
}

// The claims of a request's bearer token, its signature checked with `secret`.
struct claims_s {
  // Stays false until the token has decoded and names HS256. query is optional so that a token
  // without that claim can be told from one with an empty query.
  bool valid = false;
  std::string access_key;
  long nonce = 0;
  std::optional<std::string> query;
};

// A missing header, another scheme or a signature that does not match gives back the default
// claims, so the later comparisons fail instead of crashing.
claims_s TokenClaims(const RecordedRequest& r, const char* secret = kSecret) {
  claims_s c;
  const std::string auth = r.Header("Authorization").value_or("");
  const std::string prefix = "Bearer ";
  if (auth.compare(0, prefix.size(), prefix) != 0) return c;
  jwt_t* jwt = nullptr;
  // Given a key, jwt_decode also verifies the signature, so a token made with another secret ends
  // here.
  if (jwt_decode(&jwt, auth.c_str() + prefix.size(), reinterpret_cast<const unsigned char*>(secret),
                 static_cast<int>(std::strlen(secret))) != 0) {
    return c;
  }
  c.valid = jwt_get_alg(jwt) == JWT_ALG_HS256;
  // A claim that is absent comes back null and leaves the field at its default. The texts belong
  // to jwt, so they are copied before jwt_free.
  if (const char* a = jwt_get_grant(jwt, "access_key")) c.access_key = a;
  c.nonce = jwt_get_grant_int(jwt, "nonce");
  if (const char* q = jwt_get_grant(jwt, "query")) c.query = q;
  jwt_free(jwt);
  return c;
}

// Written out here so that the expected texts do not depend on the conversions of the agents. It
// handles one unit per character, which covers the names and replies used here: U+AC00 becomes EA
// B0 80.
std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t ch : s) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (ch >> 12));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

// One callback of a balance walk, as the agent passed it.
struct holding_call_s {
  // The name is a copy, so it can be compared after the walk has returned. For the code and the
  // record pointer only their presence is kept.
  int index;
  unsigned flags;
  std::string name;
  bool code_null;
  int kind;
  double price, price2, valuation, amount;
  bool has_record_out;
};

// A caller of the balance walks: records every call, accepts the names of
// `accept` (result 1) and hands out a Stock_s per accepted holding.
struct balance_sink_s {
  // The records are held by pointer so that their addresses stay the same while the vector grows;
  // the agent writes links between them during the walk.
  std::vector<holding_call_s> calls;
  std::vector<std::string> accept;
  std::vector<std::unique_ptr<Stock_s>> records;

  // Static because the agent takes a plain function pointer; the sink travels as the context. The
  // result tells the agent whether the holding was taken, which decides what the second entry of a
  // pair is given.
  static int Callback(void* context, int index, int one, unsigned flags, const char16_t* name, const char16_t* code,
                      int marketKind, double price, double price2, double valuation, double amount, int,
                      void** outRecord, int, int) {
    auto* self = static_cast<balance_sink_s*>(context);
    EXPECT_EQ(one, 1);
    const std::string n = Utf8(name);
    self->calls.push_back(
        {index, flags, n, code == nullptr, marketKind, price, price2, valuation, amount, outRecord != nullptr});
    for (const auto& a : self->accept) {
      if (a == n) {
        // Some agents pass no record pointer, so a name can be accepted without a record being
        // made.
        if (outRecord) {
          self->records.push_back(std::make_unique<Stock_s>());
          *outRecord = self->records.back().get();
        }
        return 1;
      }
    }
    return 0;
  }
};

// BTC held 0.05 with 2 locked, then the won account, then ETH held 0.2 with
// 2 locked, then an object without currency.
constexpr char kAccountsReply[] =
    R"([{"currency":"BTC","balance":"0.05","locked":"2","avg_buy_price":"50000000","avg_krw_buy_price":"51000000","unit_currency":"KRW"},)"
    R"({"currency":"KRW","balance":"1000","locked":"0","avg_buy_price":"0","unit_currency":"KRW"},)"
    R"({"currency":"ETH","balance":"0.2","locked":"2","avg_buy_price":"3000000","avg_krw_buy_price":"3100000","unit_currency":"KRW"},)"
    R"({"currency":"","balance":"5","unit_currency":"KRW"}])";

// Runs each test against a local HTTPS server. The agents only connect because the CA bundle
// setting names that server's certificate during the test.
class BearerAgentTest : public WebApiHttpsTest {
 protected:
  // The base goes first, since the certificate path is asked of api_, which it sets up.
  void SetUp() override {
    WebApiHttpsTest::SetUp();
    GfxHttpSetCaBundlePath(api_.ca_cert_path().c_str());
  }
  // The setting outlives the test object, so it is put back to null before the next test can pick
  // up the path of a finished server.
  void TearDown() override {
    GfxHttpSetCaBundlePath(nullptr);
    WebApiHttpsTest::TearDown();
  }

  template <typename Agent>
  std::unique_ptr<Agent> Make() {
    auto agent = std::make_unique<Agent>();
    agent->SetBaseUrlA(api_.base_url().c_str());
    return agent;
  }

  // A logged-in agent; the stand-in's requests are cleared afterwards.
  template <typename Agent>
  std::unique_ptr<Agent> LoggedIn() {
    auto agent = Make<Agent>();
    // An empty pattern answers any path, so the same line serves agents whose logins ask for
    // different pages. An empty array with status 200 is enough for a login.
    api_.AddRoute("", Json(200, "[]"));
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(agent->LoginA("tester", kAccess, kSecret, 0, nullptr, 0), 1);
    // The catch-all route has to go, or it could answer requests that a test means for its own
    // routes.
    api_.ClearRoutes();
    api_.ClearRequests();
    return agent;
  }

  // Waits up to five seconds, then returns all requests since the last clear. That can be more
  // than count, so tests that need an exact number compare the size as well.
  std::vector<RecordedRequest> Requests(size_t count) {
    EXPECT_TRUE(api_.WaitForRequests(count, std::chrono::seconds(5)));
    return api_.requests();
  }
};

// 0 is UpBit, 1 Naver, and anything else OpenBank; the case tables use the same numbers.
std::unique_ptr<CBitCoinBaseAgent> MakeAgent(int kind) {
  if (kind == 0) return std::make_unique<CUpBitAgent>();
  if (kind == 1) return std::make_unique<CNaverAgent>();
  return std::make_unique<COpenBankAgent>();
}

// Sends the same calls through all three agents and checks which pair signs and what the query
// claim holds. The claim for a ticker is the bare market list, without "markets=".
TEST_F(BearerAgentTest, RequestsCarryTheTokenOfTheirKeysAndQuery) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    std::unique_ptr<CBitCoinBaseAgent> agent = MakeAgent(kind);
    agent->SetBaseUrlA(api_.base_url().c_str());
    api_.AddRoute("", Json(200, "[]"));
    ASSERT_EQ(agent->LoginA("tester", kAccess, kSecret, 0, nullptr, 0), 1);
    api_.ClearRequests();

    // A start value no transfer result is expected to have, so that the 0 checked for UpBit must
    // have been written by the call.
    int code = -5;
    std::free(agent->GetTickerA(nullptr, "KRW-BTC,KRW-ETH", 0, nullptr, nullptr, &code));
    std::free(agent->GetMarketList(0, "access-2", "secret-2"));
    std::free(agent->GetTickerAll(0, "access-2", nullptr));
    // An empty market list sends nothing, which is why four calls leave three requests.
    EXPECT_EQ(agent->GetTicker(nullptr, u"", 0, nullptr, nullptr, nullptr), nullptr);
    const auto reqs = Requests(3);
    ASSERT_EQ(reqs.size(), 3u);

    EXPECT_EQ(reqs[0].target, "/v1/ticker?markets=KRW-BTC,KRW-ETH");
    claims_s c = TokenClaims(reqs[0]);
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(c.access_key, kAccess);
    EXPECT_GT(c.nonce, 1600000000000L);
    EXPECT_EQ(c.query.value_or("<none>"), "KRW-BTC,KRW-ETH");
    if (kind == 0) {
      EXPECT_EQ(code, 0);  // only UpBit passes the transfer result on
    }

    EXPECT_EQ(reqs[1].target, "/v1/market/all");
    // A full pair given with the call signs instead of the stored one. The market list has no
    // query, so the claim must be absent and not just empty.
    c = TokenClaims(reqs[1], "secret-2");
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(c.access_key, "access-2");
    EXPECT_FALSE(c.query.has_value());

    // One key missing: the stored pair signs.
    EXPECT_EQ(reqs[2].target, "/public/ticker/ALL");
    EXPECT_EQ(TokenClaims(reqs[2]).access_key, kAccess);
    api_.ClearRoutes();
    api_.ClearRequests();
  }
}

// One login: the agent by its MakeAgent number, the reply it gets, and the code, message and error
// text it must leave.
struct login_case_s {
  int kind;
  int status;
  const char* body;
  const char* login_name;
  int result;
  const char* out_message;
  const char16_t* error_text;  // after the login; the text set before is u"before"
};

// The same reply gives different codes per agent: no_access_key is 904 for UpBit but 905 for
// Naver, and no_authorization_ip is 903 for both but 403 for OpenBank. OpenBank also leaves the
// error text alone. An empty login name gives 404 even with a good reply.
TEST_F(BearerAgentTest, LoginReadsTheReplyIntoItsCode) {
  const std::string upbitMessage = "\xEC\xA0\x91\xEA\xB7\xBC \xED\x82\xA4 \xEC\x97\x86\xEC\x9D\x8C";  // 접근 키 없음
  const std::string noKey = R"({"error":{"message":")" + upbitMessage + R"(","name":"no_access_key"}})";
  const char* noIp = R"({"error":{"message":"ip refused","name":"no_authorization_ip"}})";
  const char* other = R"({"error":{"message":"bad jwt","name":"jwt_verification"}})";
  const login_case_s cases[] = {
      {0, 401, noKey.c_str(), "tester", 904, upbitMessage.c_str(), u"\xC811\xADFC \xD0A4 \xC5C6\xC74C"},
      {1, 401, noKey.c_str(), "tester", 905, upbitMessage.c_str(), u"\xC811\xADFC \xD0A4 \xC5C6\xC74C"},
      {0, 401, noIp, "tester", 903, "ip refused", u"ip refused"},
      {1, 401, noIp, "tester", 903, "ip refused", u"ip refused"},
      {2, 401, noIp, "tester", 403, "ip refused", u"before"},
      {0, 401, other, "tester", 905, "bad jwt", u"bad jwt"},
      {2, 401, other, "tester", 405, "bad jwt", u"before"},
      {0, 200, "[]", "", 404, "", u"before"},
      {1, 200, "[]", "", 404, "", u"before"},
      {2, 200, "{}", "tester", 402, "", u"before"},
      {0, 500, "[]", "tester", 402, "", u"before"},  // an array in a failure reply is no login
      {0, 200, "[]", "tester", 1, "", u"before"},
      {1, 200, "[]", "tester", 1, "", u"before"},
      {2, 200, "[]", "tester", 1, "", u"before"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " " + k.body);
    std::unique_ptr<CBitCoinBaseAgent> agent = MakeAgent(k.kind);
    agent->SetBaseUrlA(api_.base_url().c_str());
    agent->SetErrorText(u"before");
    api_.AddRoute("", Json(k.status, k.body));
    // Filled beforehand so that the cases expecting "" prove that the login empties the buffer.
    char message[600] = "stale";
    EXPECT_EQ(agent->LoginA(k.login_name, kAccess, kSecret, 0, message, 0), k.result);
    EXPECT_STREQ(message, k.out_message);
    EXPECT_EQ(std::u16string(agent->GetErrorText()), std::u16string(k.error_text));
    // Only a successful login may leave keys in the agent; after any other code the account id,
    // both keys and the login name must be empty.
    if (k.result == 1) {
      EXPECT_STREQ(agent->GetAccountIdA(), "tester");
      EXPECT_STREQ(agent->m_szAccessKey, kAccess);
    } else {
      EXPECT_STREQ(agent->GetAccountIdA(), "");
      EXPECT_STREQ(agent->m_szAccessKey, "");
      EXPECT_STREQ(agent->m_szSecretKey, "");
      EXPECT_STREQ(agent->m_szLoginName, "");
    }
    api_.ClearRoutes();
  }
  // A failed login leaves no keys: the balance walk then asks nothing.
  auto agent = Make<CUpBitAgent>();
  api_.AddRoute("", Json(200, "{}"));
  ASSERT_EQ(agent->LoginA("tester", kAccess, kSecret, 0, nullptr, 0), 402);
  api_.ClearRequests();
  int count = -1;
  // The reply route is still set, so it is the lack of keys and not a failed transfer that keeps
  // the request count at 0.
  EXPECT_EQ(agent->GetBalances(nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

// Without an access key the login stops before any transfer and before the handle is made. With
// both keys it sends three requests to one target, and only the third carries a token.
TEST_F(BearerAgentTest, NaverFetchesItsLoginPageTwiceThenSignsTheAccountRequest) {
  auto agent = Make<CNaverAgent>();
  EXPECT_EQ(agent->LoginA("tester", nullptr, kSecret, 0, nullptr, 0), -1);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(agent->m_pTransfer, nullptr);

  // One route serves all three requests, as the page and the signed account request share their
  // path.
  api_.AddRoute("account/login", Json(200, "[]"));
  ASSERT_EQ(agent->LoginA("tester", kAccess, kSecret, 0, nullptr, 0), 1);
  EXPECT_NE(agent->m_pTransfer, nullptr);
  const auto reqs = Requests(3);
  ASSERT_EQ(reqs.size(), 3u);
  // The application id is read from the settings, so the test holds whatever the profile of the
  // machine contains.
  const std::string target = "/account/login/?app_id=" + talvoro::exchange::NaverLoginAppId();
  for (const auto& r : reqs) EXPECT_EQ(r.target, target);
  EXPECT_FALSE(reqs[0].Header("Authorization").has_value());
  EXPECT_FALSE(reqs[1].Header("Authorization").has_value());
  EXPECT_EQ(reqs[1].Header("User-Agent").value_or(""),
            "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko");
  const claims_s c = TokenClaims(reqs[2]);
  EXPECT_TRUE(c.valid);
  EXPECT_EQ(c.access_key, kAccess);
  // Later requests go on the agent's one handle: its connection is kept.
  std::free(agent->GetMarketList(0, nullptr, nullptr));
  const auto after = Requests(4);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[3].path, "/v1/market/all");
  // An equal connection id shows that the market list went over the handle of the login. The reply
  // itself is of no interest and was freed unread.
  EXPECT_EQ(after[3].connection_id, after[2].connection_id);
}

// Each holding is offered twice, as KRW-x and as USDT-x. The sink takes the first entry for BTC
// and the second for ETH, so both ways through a pair are run in one walk.
TEST_F(BearerAgentTest, UpBitBalancesTakeLockedAmountsPairsAndRecordLinks) {
  auto agent = LoggedIn<CUpBitAgent>();
  api_.AddRoute("v1/accounts", Json(200, kAccountsReply));
  // Set to 5 so that the 0 expected below shows that the walk resets it.
  agent->SetBalanceValue(5, 0);
  balance_sink_s sink;
  sink.accept = {"KRW-BTC", "USDT-ETH"};
  char16_t summary[1000] = u"old", codes[1000] = u"old";
  int count = -1;
  const int n =
      agent->GetBalances(summary, codes, &count, u"USDT", u"KRW-XRP", u"KRW-XRP", &sink, &balance_sink_s::Callback);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(agent->GetBalanceValue(0), 0);
  EXPECT_EQ(TokenClaims(Requests(1).at(0)).access_key, kAccess);

  // Two calls each for BTC and ETH and one for the won account; the object with an empty currency
  // makes none.
  ASSERT_EQ(sink.calls.size(), 5u);
  const auto& btc = sink.calls[0];
  EXPECT_EQ(btc.name, "KRW-BTC");
  EXPECT_EQ(btc.index, 1);
  EXPECT_EQ(btc.flags, 0u);
  EXPECT_TRUE(btc.code_null);
  EXPECT_EQ(btc.kind, 7);
  EXPECT_EQ(btc.price, 50000000);
  EXPECT_EQ(btc.amount, 2);  // 0.05 held, 2 locked
  EXPECT_TRUE(btc.has_record_out);
  // The pair's second entry after a taken first one: flags 0x10, kind 1, no numbers.
  const auto& usdtBtc = sink.calls[1];
  EXPECT_EQ(usdtBtc.name, "USDT-BTC");
  EXPECT_EQ(usdtBtc.flags, 0x10u);
  EXPECT_EQ(usdtBtc.kind, 1);
  EXPECT_EQ(usdtBtc.price + usdtBtc.price2 + usdtBtc.valuation + usdtBtc.amount, 0);
  // The won account: the index of the holding before it, no pair.
  EXPECT_EQ(sink.calls[2].name, "KRW-KRW");
  EXPECT_EQ(sink.calls[2].index, 1);
  EXPECT_EQ(sink.calls[3].name, "KRW-ETH");
  EXPECT_EQ(sink.calls[3].index, 2);
  EXPECT_DOUBLE_EQ(sink.calls[3].amount, 0.2);  // above 0.1: the balance stands
  // The first not taken: the second entry gets the price and amount, flags 0.
  const auto& usdtEth = sink.calls[4];
  EXPECT_EQ(usdtEth.name, "USDT-ETH");
  EXPECT_EQ(usdtEth.flags, 0u);
  EXPECT_EQ(usdtEth.kind, 1);
  EXPECT_EQ(usdtEth.price, 3000000);
  EXPECT_DOUBLE_EQ(usdtEth.amount, 0.2);

  ASSERT_EQ(sink.records.size(), 2u);  // KRW-BTC and USDT-ETH; only BTC's pair has both records
  // A link needs a record from both entries of a pair, and here each pair produced only one.
  EXPECT_EQ(sink.records[0]->paired_stock, nullptr);
  // The given start list comes first, then the names the sink took, in the order of the walk. The
  // summary names each holding once, with three decimals, whether its first entry was taken or
  // not.
  EXPECT_EQ(std::u16string(codes), u"KRW-XRP,KRW-BTC,USDT-ETH");
  EXPECT_EQ(std::u16string(summary), u"KRW-BTC(2.000)\r\nKRW-KRW(1000.000)\r\nKRW-ETH(0.200)\r\n");
}

// Both entries are taken here, so each record must point to the other. The pair still counts as
// one holding, though the list names both codes.
TEST_F(BearerAgentTest, UpBitLinksTheRecordsOfBothEntriesOfAPair) {
  auto agent = LoggedIn<CUpBitAgent>();
  api_.AddRoute("v1/accounts",
                Json(200, R"([{"currency":"BTC","balance":"1","avg_buy_price":"9","unit_currency":"USD"}])"));
  balance_sink_s sink;
  sink.accept = {"USD-BTC", "USDT-BTC"};
  char16_t codes[200] = {};
  int count = 0;
  EXPECT_EQ(agent->GetBalances(nullptr, codes, &count, u"USDT", nullptr, nullptr, &sink, &balance_sink_s::Callback), 1);
  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(sink.calls[0].kind, 1);  // quoted in USD
  ASSERT_EQ(sink.records.size(), 2u);
  EXPECT_EQ(sink.records[0]->paired_stock, sink.records[1].get());
  EXPECT_EQ(sink.records[1]->paired_stock, sink.records[0].get());
  EXPECT_EQ(std::u16string(codes), u"USD-BTC,USDT-BTC");
  EXPECT_EQ(count, 1);
}

TEST_F(BearerAgentTest, NaverAndOpenBankBalanceWalks) {
  {
    auto agent = LoggedIn<CNaverAgent>();
    api_.AddRoute("v1/accounts", Json(200, kAccountsReply));
    balance_sink_s sink;
    sink.accept = {"KRW-BTC", "KRW-ETH"};
    char16_t summary[1000] = {}, codes[1000] = u"old";
    int count = -1;
    // Through the base's operation, which forwards to the agent's own.
    CBitCoinBaseAgent* base = agent.get();
    // Naver makes one call per holding, without the USDT entry and without a record pointer. The
    // start list "X" does not show up in the codes.
    EXPECT_EQ(base->GetBalances(summary, codes, &count, u"USDT", u"X", u"Y", &sink, &balance_sink_s::Callback), 2);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(sink.calls.size(), 3u);
    EXPECT_EQ(sink.calls[0].amount, 2);
    EXPECT_EQ(sink.calls[1].name, "KRW-KRW");
    EXPECT_EQ(sink.calls[1].index, 1);
    EXPECT_DOUBLE_EQ(sink.calls[2].amount, 0.2);
    for (const auto& c : sink.calls) EXPECT_FALSE(c.has_record_out);
    EXPECT_EQ(std::u16string(codes), u"KRW-BTC,KRW-ETH");
    EXPECT_EQ(std::u16string(summary), u"KRW-BTC(2.000)\r\nKRW-KRW(1000.000)\r\nKRW-ETH(0.200)\r\n");
  }
  {
    auto agent = LoggedIn<COpenBankAgent>();
    api_.AddRoute("v1/accounts", Json(200, kAccountsReply));
    balance_sink_s sink;
    char16_t codes[1000] = u"old";
    int count = -1;
    // OpenBank's own form has fewer parameters. Its result of 3 includes the won account while the
    // count of 2 does not. The sink accepts nothing here, yet both codes are listed.
    EXPECT_EQ(agent->GetBalances(nullptr, codes, &count, 0, &sink, &balance_sink_s::Callback), 3);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(sink.calls.size(), 3u);
    EXPECT_DOUBLE_EQ(sink.calls[0].amount, 0.05);  // no locked rule here
    EXPECT_EQ(sink.calls[0].price2, 51000000);
    // The valuation uses the second price, taken from avg_krw_buy_price: 51000000 * 0.05 =
    // 2550000.
    EXPECT_DOUBLE_EQ(sink.calls[0].valuation, 51000000 * 0.05);
    EXPECT_EQ(sink.calls[1].name, "KRW-KRW");
    EXPECT_EQ(sink.calls[1].index, 2);  // the won account counts
    EXPECT_EQ(sink.calls[2].index, 3);
    EXPECT_EQ(std::u16string(codes), u"KRW-BTC,KRW-ETH");  // but stays out of the list
  }
  // No array in the reply: nothing reported, both texts empty.
  auto agent = LoggedIn<CUpBitAgent>();
  api_.AddRoute("v1/accounts", Json(200, R"({"error":{}})"));
  char16_t summary[10] = u"old", codes[10] = u"old";
  balance_sink_s sink;
  // With an object in place of the array even the start list must not be copied, and a null count
  // pointer is accepted.
  EXPECT_EQ(agent->GetBalances(summary, codes, nullptr, u"USDT", u"KRW-XRP", nullptr, &sink, &balance_sink_s::Callback),
            0);
  EXPECT_TRUE(sink.calls.empty());
  EXPECT_EQ(summary[0], 0);
  EXPECT_EQ(codes[0], 0);
}

// One order and the exact form text it must send; side 1 buys and 2 sells.
struct order_case_s {
  int side;
  double volume, price, funds;
  const char* form;
};

// A price above 0 makes a limit order with price and volume. At price 0 a purchase sends the funds
// as its price and no volume, and a sale sends the volume and no price.
TEST_F(BearerAgentTest, OrderFormsAndTheirResults) {
  auto agent = LoggedIn<CUpBitAgent>();
  api_.AddRoute("v1/orders", Json(201, R"({"uuid":"u-1","side":"bid","volume":"1.5"})"));
  const order_case_s cases[] = {
      {1, 1.5, 1000, 0, "market=KRW-BTC&side=bid&price=1000.00000000&volume=1.50000000&ord_type=limit&identifier=77"},
      {2, 1.5, 1000, 0, "market=KRW-BTC&side=ask&price=1000.00000000&volume=1.50000000&ord_type=limit&identifier=77"},
      {1, 1.5, 0, 5000, "market=KRW-BTC&side=bid&price=5000.00000000&ord_type=price&identifier=77"},
      {2, 1.5, 0, 5000, "market=KRW-BTC&side=ask&volume=1.50000000&ord_type=market&identifier=77"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.form);
    // Cleared in each round, so that the first recorded request is the one of this case.
    api_.ClearRequests();
    char16_t text[200] = u"old", name[100] = u"old";
    double vol = 9, price = 9;
    EXPECT_EQ(agent->PlaceOrder(k.side, u"KRW-BTC", k.volume, k.price, k.funds, &vol, &price, nullptr, 77, text, name),
              0);
    EXPECT_EQ(std::u16string(text), u"1.5");
    EXPECT_EQ(name[0], 0);
    const RecordedRequest r = Requests(1).at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/orders");
    EXPECT_EQ(r.body, k.form);
    // The query claim must equal the body byte for byte, so any change to the form has to reach
    // the token as well.
    EXPECT_EQ(TokenClaims(r).query.value_or(""), k.form);
  }
  char16_t text[200] = {}, name[100] = {};
  // An exchange error: its name read into the code, message and name given back.
  api_.AddRoute("v1/orders", Json(400,
                                  "{\"error\":{\"message\":\"\xEC\xA3\xBC\xEB\xAC\xB8 \xEB\xB6\x88\xEA\xB0\x80\","
                                  "\"name\":\"insufficient_funds_bid\"}}"));
  EXPECT_EQ(agent->PlaceOrderA(1, "KRW-BTC", 1, 0, 5000, nullptr, nullptr, nullptr, 1, text, name), 707);
  EXPECT_EQ(std::u16string(text), u"\xC8FC\xBB38 \xBD88\xAC00");
  EXPECT_EQ(std::u16string(name), u"insufficient_funds_bid");
  // A failure status without an error object is no success.
  api_.AddRoute("v1/orders", Json(502, R"({"volume":"1.5"})"));
  EXPECT_EQ(agent->PlaceOrderA(1, "KRW-BTC", 1, 0, 5000, nullptr, nullptr, nullptr, 1, text, name), -1);
  EXPECT_EQ(text[0], 0);
  api_.AddRoute("v1/orders", Json(200, ""));
  // A success status with an empty body is a failure too.
  EXPECT_EQ(agent->PlaceOrderA(1, "KRW-BTC", 1, 0, 5000, nullptr, nullptr, nullptr, 1, text, name), -1);
  // A market that is no code would add fields of its own: refused unsent.
  api_.ClearRequests();
  EXPECT_EQ(agent->PlaceOrderA(1, "KRW-BTC&side=ask", 1, 0, 5000, nullptr, nullptr, nullptr, 1, text, name), -1);
  // Funds that are no number are refused before they can be printed into the form.
  EXPECT_EQ(agent->PlaceOrderA(1, "KRW-BTC", 1, 0, NAN, nullptr, nullptr, nullptr, 1, text, name), -1);
  int code = 0;
  EXPECT_EQ(agent->GetTickerA(nullptr, "KRW-BTC&count=9", 0, nullptr, nullptr, &code), nullptr);
  EXPECT_EQ(code, 99);
  char* candles = nullptr;
  EXPECT_EQ(agent->GetDayCandlesA("KRW-BTC&count=9", 1, &candles), -1);
  // One count covers the four refused calls above: two orders, a ticker and a candle request.
  EXPECT_EQ(api_.request_count(), 0u);

  // Naver's own order operation and the base's one forwarding to it.
  auto naver = LoggedIn<CNaverAgent>();
  api_.AddRoute("v1/orders", Json(400, R"({"error":{"message":"m","name":"insufficient_funds_bid"}})"));
  // The error name that UpBit turns into 707 is 701 here, so the codes cannot be compared across
  // agents.
  EXPECT_EQ(naver->PlaceOrderA(2, "KRW-BTC", 1, 0, 0, nullptr, nullptr, nullptr, 3, text), 701);
  EXPECT_EQ(std::u16string(text), u"m");
  name[0] = u'x';
  CBitCoinBaseAgent* base = naver.get();
  EXPECT_EQ(base->PlaceOrder(2, u"KRW-BTC", 1, 0, 0, nullptr, nullptr, u"KRW", 3, text, name), 701);
  EXPECT_EQ(name[0], 0);
  // The last body is that of the order through the base. The payment currency passed there does
  // not appear in it.
  EXPECT_EQ(Requests(2).back().body, "market=KRW-BTC&side=ask&volume=1.00000000&ord_type=market&identifier=3");
}

// The expected code is UpBit's; the test derives the other two agents' code from it.
struct reply_case_s {
  const char16_t* reply;
  int upbit;
  const char16_t* text;
  const char16_t* name;
};

// Feeds replies straight to the parsers, without a request. UpBit maps single names to codes, such
// as 702 and 710, and the second reply to fail has its name before its message to show that the
// order of members does not matter.
TEST_F(BearerAgentTest, ParseOrderReplyReadsTheErrorName) {
  const reply_case_s cases[] = {
      {uR"({"uuid":"x","volume":"0.25"})", 0, u"0.25", u""},
      {uR"({"error":{"message":"slow","name":"too_many_request_order"}})", 702, u"slow", u"too_many_request_order"},
      {uR"({"error":{"name":"insufficient_funds_bid","message":"no money"}})", 707, u"no money",
       u"insufficient_funds_bid"},
      {uR"({"error":{"message":"left","name":"remaining_volume"}})", 710, u"left", u"remaining_volume"},
      {uR"({"error":{"message":"?","name":"Out_of_scope"}})", 701, u"?", u"Out_of_scope"},
  };
  CUpBitAgent upbit;
  CNaverAgent naver;
  COpenBankAgent bank;
  for (const auto& k : cases) {
    SCOPED_TRACE(Utf8(k.reply));
    char16_t text[200] = u"old", name[100] = u"old";
    double vol = 9, price = 9;
    EXPECT_EQ(upbit.ParseOrderReply(k.reply, &vol, &price, text, name), k.upbit);
    EXPECT_EQ(std::u16string(text), k.text);
    EXPECT_EQ(std::u16string(name), k.name);
    // Both outputs start at 9, so a sum of 0 shows that they were overwritten even though none of
    // these replies gives a number for them.
    EXPECT_EQ(vol + price, 0);
    const int other = k.upbit == 0 ? 0 : 701;
    name[0] = u'n';
    EXPECT_EQ(naver.ParseOrderReply(k.reply, nullptr, nullptr, text, name), other);
    EXPECT_EQ(bank.ParseOrderReply(k.reply, nullptr, nullptr, text, name), other);
    EXPECT_EQ(std::u16string(text), k.text);
    EXPECT_EQ(name[0], u'n');  // only UpBit gives a name
  }
  char16_t text[10];
  // A null reply and a null text buffer are both answered with -1.
  EXPECT_EQ(upbit.ParseOrderReply(nullptr, nullptr, nullptr, text, nullptr), -1);
  EXPECT_EQ(upbit.ParseOrderReply(u"{}", nullptr, nullptr, nullptr, nullptr), -1);
}

TEST_F(BearerAgentTest, OrderReplyTextAndItsDecoding) {
  CUpBitAgent upbit;
  CNaverAgent naver;
  COpenBankAgent bank;
  const char* reply = R"({"status":"0000","message":"abc"})";
  double units = 0, price = 0;
  char16_t* text = nullptr;
  // The result is the size of "abc" in UTF-16, 3 * 2 = 6 bytes. The slash UpBit puts in front is
  // in the text but not in the result.
  EXPECT_EQ(upbit.GetOrderReplyText(reply, &units, &price, &text), 6);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"/abc");
  std::free(text);
  for (CBitCoinBaseAgent* agent : {static_cast<CBitCoinBaseAgent*>(&naver), static_cast<CBitCoinBaseAgent*>(&bank)}) {
    text = nullptr;
    EXPECT_EQ(agent->GetOrderReplyText(reply, &units, &price, &text), 6);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"abc");
    std::free(text);
  }
  EXPECT_EQ(upbit.GetOrderReplyText(nullptr, &units, &price, &text), -1);

  // The message is UTF-8 between its escapes; the result counts bytes of UTF-16.
  char16_t out[100] = u"old", name[10] = u"old";
  // The message mixes a raw UTF-8 character with an escaped one; both decode to one unit each,
  // which gives 2 * 2 = 4.
  EXPECT_EQ(
      upbit.ParseOrderReplyA(
          "{\"status\":\"5600\",\"data\":{\"units\":\"0.5\",\"price\":\"100\"},\"message\":\"\xEC\xA3\xBC\\ubb38\"}",
          &units, &price, out, name),
      4);
  EXPECT_EQ(std::u16string(out), u"\xC8FC\xBB38");
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(units, 0.5);
  EXPECT_EQ(price, 100);
  EXPECT_EQ(upbit.ParseOrderReplyA("{}", nullptr, nullptr, nullptr, nullptr), -1);
}

// A count of 0 is sent as 1. The candle query stands in the URL alone, and the token carries no
// query claim for it.
TEST_F(BearerAgentTest, DayCandlesAndBalanceValues) {
  auto agent = LoggedIn<CUpBitAgent>();
  api_.AddRoute("v1/candles", Json(200, R"([{"trade_price":1}])"));
  char* reply = nullptr;
  EXPECT_EQ(agent->GetDayCandles(u"KRW-BTC", 0, &reply), 1);
  ASSERT_NE(reply, nullptr);
  EXPECT_STREQ(reply, R"([{"trade_price":1}])");
  std::free(reply);
  const RecordedRequest r = Requests(1).at(0);
  EXPECT_EQ(r.target, "/v1/candles/days?market=KRW-BTC&count=1");
  EXPECT_FALSE(TokenClaims(r).query.has_value());
  EXPECT_EQ(agent->GetDayCandlesA("KRW-BTC", 5, nullptr), -1);
  api_.AddRoute("v1/candles", Json(429, R"({"error":{"name":"too_many_requests"}})"));
  // An address that is never read; it only shows that a failed call replaces the caller's pointer
  // with null, so freeing it afterwards does no harm.
  reply = reinterpret_cast<char*>(1);
  EXPECT_EQ(agent->GetDayCandlesA("KRW-BTC", 5, &reply), -1);
  EXPECT_EQ(reply, nullptr);

  CNaverAgent naver;
  COpenBankAgent bank;
  // These two agents answer a candle request with 0, which differs from both UpBit's 1 and its -1.
  EXPECT_EQ(naver.GetDayCandlesA("KRW-BTC", 5, &reply), 0);
  EXPECT_EQ(bank.GetDayCandles(u"KRW-BTC", 5, &reply), 0);
  agent->SetBalanceValue(3, 0);
  agent->SetBalanceValue2(4, 0);
  naver.SetBalanceValue(3, 0);
  naver.SetBalanceValue2(4, 0);
  bank.SetBalanceValue(3, 0);
  bank.SetBalanceValue2(4, 0);
  // UpBit and Naver keep the values, 3 + 4 = 7, while OpenBank ignores both setters and stays at
  // 0.
  EXPECT_EQ(agent->GetBalanceValue(0) + agent->GetBalanceValue2(0), 7);
  EXPECT_EQ(naver.GetBalanceValue(0) + naver.GetBalanceValue2(0), 7);
  EXPECT_EQ(bank.GetBalanceValue(0), 0);
  EXPECT_EQ(bank.GetBalanceValue2(0), 0);
}

}  // namespace
