// The signed-header agents against the HTTPS web-API stand-in, and their
// reading of order replies.
#include "signed_agents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exchange_replies.h"

using namespace korvath::testing;
using namespace talvoro::exchange;

namespace {

constexpr const char* kJson = "application/json";

struct Holding {
  int index;
  unsigned flags;
  std::u16string name, code;
  int kind;
  double price, price2, valuation, amount;
};

int CollectHolding(void* context, int index, int one, unsigned flags, const char16_t* name, const char16_t* code,
                   int marketKind, double price, double price2, double valuation, double amount, int reserved1,
                   void** outRecord, int reserved2, int reserved3) {
  EXPECT_EQ(one, 1);
  EXPECT_EQ(reserved1 + reserved2 + reserved3, 0);
  EXPECT_EQ(outRecord, nullptr);
  static_cast<std::vector<Holding>*>(context)->push_back(
      {index, flags, name, code ? code : u"", marketKind, price, price2, valuation, amount});
  return 1;
}

std::unique_ptr<CSignedHeaderAgent> MakeAgent(bool binance) {
  if (binance) return std::make_unique<CBinanceAgent>();
  return std::make_unique<CBithumbAgent>();
}

class SignedAgentTest : public ExchangeHttpsTest {
 protected:
  // An agent on the stand-in, logged in with the keys "ak" and "sk".
  std::unique_ptr<CSignedHeaderAgent> LoggedIn(bool binance) {
    auto agent = MakeAgent(binance);
    agent->SetBaseUrlA(api_.base_url().c_str());
    api_.AddRoute(binance ? "/api/v3/account" : "/info/account",
                  Reply::Ok(R"({"status":"0000","data":{"account_id":"ACC-1"}})", kJson));
    EXPECT_EQ(agent->LoginA("me", "ak", "sk", 0, nullptr, 0), 1);
    api_.ClearRequests();
    return agent;
  }
};

TEST_F(SignedAgentTest, LoginResults) {
  struct Case {
    bool binance;
    int http;
    const char* body;
    int want;
    const char* account;
    const char* message;
  } cases[] = {
      {false, 200, R"({"status":"5300","message":"Invalid Apikey","data":{"account_id":"A1"}})", 5300, "",
       "Invalid Apikey"},
      {false, 200, R"({"status":"0000","data":{"account_id":"ACC-7","trade_fee":"0.0025","balance":"1"}})", 1, "ACC-7",
       ""},
      {false, 200, R"({"status":"0000"})", 0, "", ""},
      {false, 200, R"({"status":"0000","data":{"balance":"1"}})", 0, "", ""},
      {false, 200, R"({"status":"5100","message":"Bad Request"})", 402, "", "Bad Request"},
      {false, 200, R"({"status":"5100","data":{}})", 404, "", ""},
      {false, 200, "<html>busy</html>", 402, "", ""},
      // An account in an error reply is no login.
      {false, 500, R"({"status":"0000","data":{"account_id":"ACC-7"}})", -1, "", ""},
      {true, 200, R"({"code":-1021,"msg":"Timestamp for this request is outside of the recvWindow."})", -1021, "",
       "Timestamp for this request is outside of the recvWindow."},
      {true, 200, R"({"code":5300,"data":{"account_id":"B-1"}})", 5300, "", ""},
      {true, 200, R"({"data":{"account_id":"B-2"}})", 1, "B-2", ""},
      {true, 200, R"({"code":-2015,"msg":"\uc778\uc99d \uc2e4\ud328"})", 402, "",
       "\xec\x9d\xb8\xec\xa6\x9d \xec\x8b\xa4\xed\x8c\xa8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddRoute(c.binance ? "/api/v3/account" : "/info/account", Reply::Status(c.http, c.body, kJson));
    auto agent = MakeAgent(c.binance);
    agent->SetBaseUrlA(api_.base_url().c_str());
    std::strcpy(agent->m_szAccountId, "old");
    char message[kLoginMessageSize] = "stale";
    EXPECT_EQ(agent->LoginA("me", "ak-1", "sk-1", 0, message, 0), c.want);
    EXPECT_STREQ(agent->GetAccountIdA(), c.account);
    EXPECT_STREQ(message, c.message);
    EXPECT_STREQ(agent->m_szAccessKey, c.want == 1 ? "ak-1" : "");
    EXPECT_STREQ(agent->m_szSecretKey, c.want == 1 ? "sk-1" : "");
    EXPECT_STREQ(agent->m_szLoginName, c.want == 1 ? "me" : "");
    if (c.message[0] != 0) {
      EXPECT_EQ(std::u16string(agent->GetErrorText()), Utf8ToUtf16(std::string(c.message)));
    }
    RecordedRequest r = LastRequest();
    EXPECT_EQ(r.Header(c.binance ? "X-MBX-APIKEY" : "Api-Key").value_or(""), "ak-1");
    if (c.binance) {
      EXPECT_TRUE(QuerySignatureValid(r, "sk-1"));
    } else {
      EXPECT_EQ(r.FormField("order_currency").value_or(""), "BTC");
      EXPECT_TRUE(FormSignatureValid(r, "sk-1"));
    }
  }
}

TEST_F(SignedAgentTest, LoginWithoutReplyOrWithOverlongKeyLeavesNoKeys) {
  CBithumbAgent agent;
  agent.SetBaseUrlA("https://127.0.0.1:1");  // nothing listens there
  EXPECT_EQ(agent.Login(u"me", u"ak", u"sk", 0, nullptr, 0), -1);
  EXPECT_STREQ(agent.m_szAccessKey, "");

  agent.SetBaseUrlA(api_.base_url().c_str());
  api_.AddRoute("/info/account", Reply::Ok(R"({"status":"0000","data":{"account_id":"A"}})", kJson));
  std::string longKey(100, 'k');
  EXPECT_EQ(agent.LoginA("me", longKey.c_str(), "sk", 0, nullptr, 0), -1);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_STREQ(agent.m_szAccessKey, "");
  // Without keys the balances make no request.
  EXPECT_EQ(agent.GetBalances(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(SignedAgentTest, BalancesOfKrwAndOneCoin) {
  auto agent = LoggedIn(false);
  api_.AddRoute("/info/balance", Reply::Ok(R"({"status":"0000","data":{"total_krw":"1500000","available_krw":"250000",)"
                                           R"("available_btc":"0.5","xcoin_last_btc":"40000000"}})",
                                           kJson));
  std::vector<Holding> got;
  char16_t summary[16] = u"old", codes[64] = u"";
  int count = -1;
  EXPECT_EQ(agent->GetBalances(summary, codes, &count, u"KRW-", u"BTC_KRW", nullptr, &got, CollectHolding), 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].index, 1);
  EXPECT_EQ(got[0].flags, 0x110u);
  EXPECT_EQ(got[0].name, u"BTC_KRW");
  EXPECT_EQ(got[0].code, u"BTC_KRW");
  EXPECT_EQ(got[0].kind, 7);
  EXPECT_EQ(got[0].price, 40000000);
  EXPECT_EQ(got[0].price2, 40000000);
  EXPECT_EQ(got[0].amount, 0.5);
  EXPECT_EQ(got[0].valuation, 20000000);
  EXPECT_EQ(agent->GetBalanceValue(0), 1500000);
  EXPECT_EQ(agent->GetBalanceValue2(0), 250000);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(summary[0], 0);
  EXPECT_EQ(std::u16string(codes), u"BTC_KRW");
  RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/info/balance");
  EXPECT_EQ(r.Header("Api-Key").value_or(""), "ak");
  EXPECT_EQ(r.FormField("currency").value_or(""), "ALL");
}

TEST_F(SignedAgentTest, BalancesFindEveryLastPrice) {
  auto agent = LoggedIn(true);
  // Last prices before and after the available keys, quoted and not; codes in
  // lower case.
  api_.AddRoute("/info/balance", Reply::Ok(R"({"status":"0000","data":{"xcoin_last_eth":3000000,)"
                                           R"("available_eth":"2","available_KRW":"10",)"
                                           R"("available_xrp":"100","xcoin_last_xrp":"700.5"}})",
                                           kJson));
  std::vector<Holding> got;
  EXPECT_EQ(agent->GetBalances(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &got, CollectHolding), 2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, u"ETH_KRW");
  EXPECT_EQ(got[0].price, 3000000);
  EXPECT_EQ(got[1].index, 2);
  EXPECT_EQ(got[1].name, u"XRP_KRW");
  EXPECT_EQ(got[1].price, 700.5);
  EXPECT_EQ(got[1].valuation, 70050);
  EXPECT_EQ(agent->GetBalanceValue2(0), 10);
  EXPECT_EQ(LastRequest().method, "GET");
}

TEST_F(SignedAgentTest, BalancesOfAnErrorReplyAreNone) {
  auto agent = LoggedIn(false);
  agent->SetBalanceValue(5, 0);
  agent->SetBalanceValue2(6, 0);
  struct Case {
    int http;
    const char* body;
  } cases[] = {
      {500, R"({"status":"0000","data":{"total_krw":"9","available_btc":"1"}})"},
      {200, R"({"status":"5600","message":"busy"})"},
  };
  for (const Case& c : cases) {
    api_.AddRoute("/info/balance", Reply::Status(c.http, c.body, kJson));
    std::vector<Holding> got;
    int count = -1;
    EXPECT_EQ(agent->GetBalances(nullptr, nullptr, &count, nullptr, nullptr, nullptr, &got, CollectHolding), 0);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(agent->GetBalanceValue(0), 0);
    EXPECT_EQ(agent->GetBalanceValue2(0), 0);
  }
}

TEST_F(SignedAgentTest, OrderForms) {
  auto agent = LoggedIn(false);
  api_.AddRoute("/trade/",
                Reply::Ok(R"({"status":"0000","order_id":"C1","data":{"units":"0.5","price":"150"}})", kJson));
  double volume = -1, price = -1;
  char16_t text[2000] = u"x";
  EXPECT_EQ(agent->PlaceOrder(2, u"BTC", 0.5, 0, 0, &volume, &price, u"KRW", 0, text, nullptr), 0);
  EXPECT_EQ(volume, 0.5);
  EXPECT_EQ(price, 150);
  RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/trade/market_sell");
  EXPECT_EQ(r.FormField("endpoint").value_or(""), "/trade/market_sell");
  EXPECT_EQ(r.FormField("currency").value_or(""), "BTC");
  EXPECT_EQ(r.FormField("units").value_or(""), "0.500");
  EXPECT_EQ(r.FormField("payment_currency").value_or(""), "KRW");
  EXPECT_TRUE(FormSignatureValid(r, "sk"));

  api_.ClearRequests();
  EXPECT_EQ(agent->PlaceOrderA(1, "BTC", 1, 150, 0, nullptr, nullptr, "KRW", 0, nullptr, nullptr), 0);
  r = LastRequest();
  EXPECT_EQ(r.path, "/trade/place");
  EXPECT_EQ(r.FormField("type").value_or(""), "bid");
  EXPECT_EQ(r.FormField("order_currency").value_or(""), "BTC");
  EXPECT_EQ(r.FormField("price").value_or(""), "150");
  EXPECT_EQ(r.FormField("units").value_or(""), "1.000");

  api_.ClearRequests();
  EXPECT_EQ(agent->PlaceOrderA(1, "BTC", 0.25, 0, 0, nullptr, nullptr, "KRW", 0, nullptr, nullptr), 0);
  EXPECT_EQ(LastRequest().path, "/trade/market_buy");
}

TEST_F(SignedAgentTest, OrdersThatWouldBeRoundedOrSteerTheFormAreRefused) {
  auto agent = LoggedIn(false);
  api_.AddRoute("/trade/", Reply::Ok(R"({"status":"0000"})", kJson));
  struct Case {
    const char* market;
    double volume, price;
    const char* payment;
  } cases[] = {
      {"BTC", 1, 150.4, "KRW"},                                  // a price with a fraction
      {"BTC", 0.0004, 0, "KRW"},                                 // prints as 0.000
      {"BTC", -1, 0, "KRW"},     {"BTC&type=ask", 1, 0, "KRW"},  // a form field in the market code
      {"BTC", 1, 0, nullptr},    {nullptr, 1, 0, "KRW"},
  };
  for (const Case& c : cases) {
    agent->SetErrorText(nullptr);
    EXPECT_EQ(agent->PlaceOrderA(1, c.market, c.volume, c.price, 0, nullptr, nullptr, c.payment, 0, nullptr, nullptr),
              -1)
        << (c.market ? c.market : "(null)") << " " << c.volume << " " << c.price;
    EXPECT_NE(agent->GetErrorText()[0], 0);
  }
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(SignedAgentTest, OrderResultsFollowTheReplyAndItsStatus) {
  auto agent = LoggedIn(true);
  struct Case {
    int http;
    const char* body;
    int want;
  } cases[] = {
      {200, R"({"status":"0000","data":{"units":"1"}})", 0},
      {200, R"({"status":"5600","message":"\uc8fc\ubb38 \uc624\ub958"})", 5600},
      {400, R"({"status":"5600","message":"bad"})", 5600},
      {500, R"({"status":"0000"})", -1},  // never success outside 2xx
      {502, "<html>bad gateway</html>", -1},
  };
  for (const Case& c : cases) {
    api_.AddRoute("/trade/", Reply::Status(c.http, c.body, kJson));
    char16_t text[2000] = {};
    EXPECT_EQ(agent->PlaceOrderA(2, "BTC", 1, 0, 0, nullptr, nullptr, "KRW", 0, text, nullptr), c.want) << c.body;
  }
  RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/trade/market_sell");
  EXPECT_EQ(r.QueryParam("units").value_or(""), "1.000");
  EXPECT_EQ(r.Header("X-MBX-APIKEY").value_or(""), "ak");

  agent->SetBaseUrlA("https://127.0.0.1:1");
  EXPECT_EQ(agent->PlaceOrderA(2, "BTC", 1, 0, 0, nullptr, nullptr, "KRW", 0, nullptr, nullptr), -1);
}

TEST_F(SignedAgentTest, MarketListsTickersAndKeyChoice) {
  struct Case {
    bool binance;
    int op;  // 0 market list, 1 all tickers, 2 tickers of markets
    const char* path;
    const char* method;
  } cases[] = {
      {false, 0, "/public/orderbook/ALL", "POST"}, {false, 1, "/public/ticker/ALL", "POST"},
      {false, 2, "/public/ticker/ALL", "POST"},    {true, 0, "/api/v3/exchangeInfo", "GET"},
      {true, 1, "/public/ticker/ALL", "GET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto agent = LoggedIn(c.binance);
    api_.AddRoute(c.path, Reply::Ok(R"({"status":"0000","data":[]})", kJson));
    for (bool given : {true, false}) {
      api_.ClearRequests();
      const char* access = given ? "given-ak" : nullptr;
      char* reply = c.op == 0   ? agent->GetMarketList(0, access, "given-sk")
                    : c.op == 1 ? agent->GetTickerAll(0, access, "given-sk")
                                : agent->GetTicker(nullptr, u"BTC_KRW", 0, access, "given-sk", nullptr);
      ASSERT_NE(reply, nullptr);
      EXPECT_STREQ(reply, R"({"status":"0000","data":[]})");
      std::free(reply);
      RecordedRequest r = LastRequest();
      EXPECT_EQ(r.path, c.path);
      EXPECT_EQ(r.method, c.method);
      EXPECT_EQ(r.Header(c.binance ? "X-MBX-APIKEY" : "Api-Key").value_or(""), given ? "given-ak" : "ak");
      if (!c.binance && c.op == 0) {
        EXPECT_EQ(r.FormField("count").value_or(""), "50");
      }
    }
  }
}

TEST_F(SignedAgentTest, BinanceDayCandles) {
  auto agent = LoggedIn(true);
  api_.AddRoute("/v1/candles/days", Reply::Ok(R"([{"trade_price":1}])", kJson));
  char* reply = nullptr;
  EXPECT_EQ(agent->GetDayCandles(u"KRW-BTC", 3, &reply), 1);
  ASSERT_NE(reply, nullptr);
  EXPECT_STREQ(reply, R"([{"trade_price":1}])");
  std::free(reply);
  RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/v1/candles/days");
  EXPECT_EQ(r.query.rfind("market=KRW-BTC&count=3&timestamp=", 0), 0u) << r.query;
  EXPECT_TRUE(QuerySignatureValid(r, "sk"));

  api_.ClearRequests();
  EXPECT_EQ(agent->GetDayCandlesA("KRW-BTC", 0, &reply), 1);
  std::free(reply);
  EXPECT_EQ(LastRequest().QueryParam("count").value_or(""), "1");

  EXPECT_EQ(agent->GetDayCandlesA("KRW-BTC", 3, nullptr), -1);
  api_.AddRoute("/v1/candles/days", Reply::Status(500, "{}", kJson));
  reply = reinterpret_cast<char*>(1);
  EXPECT_EQ(agent->GetDayCandlesA("KRW-BTC", 3, &reply), -1);
  EXPECT_EQ(reply, nullptr);
  CBithumbAgent bithumb;
  EXPECT_EQ(bithumb.GetDayCandlesA("KRW-BTC", 3, &reply), 0);
}

TEST(SignedAgentReplies, ParseOrderReplyA) {
  struct Case {
    const char* reply;
    int want;
    double units, price;
    std::u16string text;
  } cases[] = {
      {R"({"status":"5600","message":"\uc8fc\ubb38 \uc624\ub958"})", 5600, 0, 0, u"\uc8fc\ubb38 \uc624\ub958"},
      {R"({"status":"0000","order_id":"1","data":{"units":"0.25","price":'1500'}})", 0, 0.25, 1500, u""},
      {R"({"status":"0000","data":{"units":0.1,"price":2},"message":"ok"})", 0, 0.1, 2, u"ok"},
      {"{\"status\":\"5100\",\"units\":\"3\",\"message\":\"\xec\x98\xa4\xeb\xa5\x98!\"}", 5100, 0, 0, u"\uc624\ub958!"},
      {R"({"message":"none"})", 0, 0, 0, u"none"},
  };
  CBithumbAgent agent;
  for (const Case& c : cases) {
    double units = -1, price = -1;
    char16_t text[2000] = u"old";
    char16_t name[8] = u"keep";
    EXPECT_EQ(agent.ParseOrderReplyA(c.reply, &units, &price, text, name), c.want) << c.reply;
    EXPECT_EQ(units, c.units) << c.reply;
    EXPECT_EQ(price, c.price) << c.reply;
    EXPECT_EQ(std::u16string(text), c.text) << c.reply;
    EXPECT_EQ(std::u16string(name), u"keep");
  }
  char16_t text[8] = u"old";
  EXPECT_EQ(agent.ParseOrderReplyA(nullptr, nullptr, nullptr, text, nullptr), -1);
  EXPECT_EQ(agent.ParseOrderReplyA("{}", nullptr, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(std::u16string(text), u"old");
  double v = 7;
  EXPECT_EQ(agent.ParseOrderReply(u"{\"status\":\"5600\"}", &v, &v, text, nullptr), 0);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(std::u16string(text), u"old");
}

TEST(SignedAgentReplies, GetOrderReplyText) {
  CBinanceAgent agent;
  double units = 0, price = 0;
  char16_t* text = reinterpret_cast<char16_t*>(1);
  EXPECT_EQ(agent.GetOrderReplyText(R"({"status":"5600","message":"\uc8fc\ubb38 abc"})", &units, &price, &text), 5600);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"\uc8fc\ubb38 abc");
  std::free(text);
  EXPECT_EQ(agent.GetOrderReplyText(R"({"status":"0000","message":"done"})", &units, &price, &text), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(agent.GetOrderReplyText(nullptr, &units, &price, &text), -1);
  EXPECT_EQ(agent.GetOrderReplyText("{}", nullptr, &price, &text), -1);
}

}  // namespace
