// The agents that sign with headers.
#include "signed_agents.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "bitcoin_request.h"

using namespace talvoro::exchange;

namespace {

// The length test comes first so that the loop can index both texts without running past the end
// of b. Only a to z are folded, by hand, which keeps the result independent of the C locale: "krw"
// equals "KRW", while bytes outside ASCII must match exactly.
bool EqualsNoCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The leading decimal number of a text (0 when it has none).
int LeadingNumber(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

// ChooseKeys settles the pair that signs, and the virtual Request sends it in the concrete agent's
// scheme. With a null status pointer the HTTP status is not looked at here, so an error reply
// comes back like any other. The caller releases the reply with std::free.
char* CSignedHeaderAgent::GetMarketList(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return Request("/public/orderbook/ALL", "count=50&currency=btc", access, secret, nullptr);
}

char* CSignedHeaderAgent::GetTickerAll(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return Request("/public/ticker/ALL", "", access, secret, nullptr);
}

// The market list, the transfer handle and the code pointer are unnamed and ignored: the request
// is the one for ALL, and the caller's code variable keeps its value.
char* CSignedHeaderAgent::GetTickerA(void*, const char*, int reserved, const char* accessKey, const char* secretKey,
                                     int*) {
  return GetTickerAll(reserved, accessKey, secretKey);
}

// Reads the reply in two ways: the account id by a text search after "data", the status and
// message by a JSON parse. The account can therefore be found even when the parse fails. The
// result is 1 for an account, a status passed through (-1021 or 5300), 0, 402 or 404.
int CSignedHeaderAgent::ReadLoginReply(const char* reply, char* outMessage, bool binance) {
  const char* data = std::strstr(reply, "\"data\"");
  std::string account;
  if (data != nullptr) account = QuotedValue(data, "account_id", 99);

  // Stays -1 when the reply is not JSON or not an object, which keeps it apart from status 0. A
  // status text "0000" reads as 0, "5300" as 5300.
  int status = -1;
  Json::Value root;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  std::string errors;
  std::istringstream in(reply);
  if (Json::parseFromStream(builder, in, &root, &errors) && root.isObject()) {
    // root is not const, so asking for a missing member creates it as null instead of failing.
    // Both branches below turn a null code into 0.
    const Json::Value& code = root[binance ? "code" : "status"];
    const Json::Value& message = root[binance ? "msg" : "message"];
    if (binance) {
      // A code that is no whole number reads like a reply that is not JSON.
      status = code.isNull() ? 0 : code.isIntegral() && code.isConvertibleTo(Json::intValue) ? code.asInt() : -1;
    } else {
      // The status is a text; a number or a missing member reads the same
      // way, anything else like a reply that is not JSON.
      status = code.isConvertibleTo(Json::stringValue) ? LeadingNumber(code.asString()) : -1;
    }
    // outMessage must have room for kLoginMessageSize bytes. A message that is missing or no text
    // leaves the error text as it was.
    if (message.isString()) {
      std::string text = message.asString();
      if (outMessage != nullptr) CopyField(outMessage, kLoginMessageSize, text.c_str());
      SetErrorText(Utf8ToUtf16(text).c_str());
    }
  }

  // These two codes are tested before the account, so they win even when the reply also names one.
  if (binance && status == -1021) return -1021;
  if (status == 5300) return 5300;
  if (data != nullptr && !account.empty()) {
    CopyField(m_szAccountId, sizeof m_szAccountId, account.c_str());
    return 1;
  }
  // What is left has no account. {"status":"0000"} gives 0; {"status":"5600"} gives 402 for want
  // of a data section; {"status":"5600","data":{}} gives 404.
  if (status == 0 || status == 1) return 0;
  return data == nullptr ? 402 : 404;
}

// Each way out, refusals included, passes through FinishLogin with the code and the three texts,
// so a new early return must do the same. The message buffer is emptied first, so a login that
// fails before any reply leaves no old text in it.
int CSignedHeaderAgent::LoginCommon(const char* path, const char* params, const char* loginName, const char* accessKey,
                                    const char* secretKey, char* outMessage, bool binance) {
  if (outMessage != nullptr) outMessage[0] = 0;
  if (!LoginTextsFit(loginName, accessKey, secretKey)) {
    SetErrorText(u"The login name or a key is too long");
    return FinishLogin(-1, loginName, accessKey, secretKey);
  }
  long http = 0;
  char* reply = Request(path, params, accessKey, secretKey, &http);
  if (reply == nullptr) return FinishLogin(-1, loginName, accessKey, secretKey);
  int result = ReadLoginReply(reply, outMessage, binance);
  std::free(reply);
  // An account read from an error reply is no login.
  if (result == 1 && !IsHttpSuccess(http)) result = -1;
  return FinishLogin(result, loginName, accessKey, secretKey);
}

// Sends one request, then walks the "available_" members of the data section and reports each
// currency except KRW through the callback. Both balance values are zeroed before the reply is
// judged, so a failed request leaves 0 and not the figures of an earlier call. The result and
// codeCount are the number of holdings reported.
int CSignedHeaderAgent::GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t*,
                                    const char16_t* listStart, const char16_t*, void* context,
                                    callbackdef_on_balance_item callback) {
  long http = 0;
  char* reply = Request("/info/balance", "xcoin=1&currency=ALL", m_szAccessKey, m_szSecretKey, &http);
  m_dBalance1 = 0;
  m_dBalance2 = 0;
  int index = 0;
  const char* data = reply == nullptr ? nullptr : std::strstr(reply, "\"data\"");
  if (data != nullptr && IsHttpSuccess(http)) {
    // Copies the start list with its terminator, so codeList must be at least that large. The walk
    // adds no codes to it, and without a start list, or after a failed request, codeList is not
    // written.
    if (codeList != nullptr && listStart != nullptr && listStart[0] != 0) {
      size_t n = 0;
      while (listStart[n] != 0) ++n;
      std::memcpy(codeList, listStart, (n + 1) * sizeof(char16_t));
    }
    m_dBalance1 = std::strtod(QuotedValue(data, "total_krw", 49).c_str(), nullptr);

    // The walk cuts its own copy; the last prices are sought in the whole,
    // untouched data section.
    std::string walk(data);
    // Each round writes zeros over two closing quotes and goes on behind the second. In
    // "available_btc":"0.5" code becomes btc and open + 1 becomes 0.5. A member cut short ends the
    // walk, and the holdings found so far stand.
    char* p = walk.data();
    for (;;) {
      char* key = std::strstr(p, "\"available_");
      if (key == nullptr) break;
      char* code = key + std::strlen("\"available_");
      char* codeEnd = std::strchr(code, '"');
      if (codeEnd == nullptr) break;
      *codeEnd = 0;
      char* open = std::strchr(codeEnd + 1, '"');
      if (open == nullptr) break;
      char* close = std::strchr(open + 1, '"');
      if (close == nullptr) break;
      *close = 0;
      p = close + 1;

      std::string currency(code);
      // The lookup uses the currency as the reply spells it, so it has to come before the
      // upper-casing below: btc finds xcoin_last_btc. ColonValue keeps the quotes of a quoted
      // value, and strtod would stop at the first one and give 0, hence their removal.
      std::string lastText = ColonValue(data, ("xcoin_last_" + currency).c_str(), 49), kept;
      for (char c : lastText)
        if (c != '"' && c != '\'') kept.push_back(c);
      double last = std::strtod(kept.c_str(), nullptr);
      for (char& c : currency)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      double available = std::strtod(open + 1, nullptr);

      // The won account is kept as the second balance value and skips the count, so the indexes of
      // the other holdings stay consecutive from 1.
      if (EqualsNoCase(currency, "KRW")) {
        m_dBalance2 = available;
        continue;
      }
      ++index;
      if (callback != nullptr) {
        std::u16string name = Utf8ToUtf16(currency) + u"_KRW";
        // With last 100 and available 0.5 the callback gets BTC_KRW as both name and code, 100 as
        // both prices, 50 as valuation and 0.5 as amount. Its result is not used, and the null
        // record pointer means it cannot hand a record back.
        callback(context, index, 1, 0x110, name.c_str(), name.c_str(), 7, last, last, available * last, available, 0,
                 nullptr, 0, 0);
      }
    }
  }
  std::free(reply);
  if (summary != nullptr) summary[0] = 0;
  if (codeCount != nullptr) *codeCount = index;
  return index;
}

// Checks all inputs before anything is sent, then builds one of three requests and reads the reply
// into a code. The funds and the identifier are unnamed and play no part. Refusals return -1 with
// the reason in the error text.
int CSignedHeaderAgent::PlaceOrderA(int side, const char* market, double volume, double price, double,
                                    double* outVolume, double* outPrice, const char* paymentCurrency, long,
                                    char16_t* outText, char16_t* outName) {
  if (!IsMarketCode(market) || !IsMarketCode(paymentCurrency)) {
    SetErrorText(u"Order refused: the market or the payment currency is missing or not a code");
    return -1;
  }
  char units[64];
  // The test is made on the printed text because that text is what goes out: 0.0004 prints as
  // 0.000 and is refused, 0.0006 prints as 0.001 and passes.
  std::snprintf(units, sizeof units, "%.3f", volume);
  if (!std::isfinite(volume) || !(std::strtod(units, nullptr) > 0)) {
    SetErrorText(u"Order refused: the volume is less than 0.001 units");
    return -1;
  }
  bool limit = price > 0;
  // The price is printed with %.0f, which would round a fraction, so 1000.5 is refused rather than
  // sent as another price. Below 1e15 a double still holds each whole number exactly.
  if (limit && (!std::isfinite(price) || price != std::floor(price) || price >= 1e15)) {
    SetErrorText(u"Order refused: a limit price must be a whole number");
    return -1;
  }

  char params[1024];
  const char* path = nullptr;
  if (limit) {
    path = "/trade/place";
    std::snprintf(params, sizeof params, "type=%s&order_currency=%s&payment_currency=%s&price=%.0f&units=%s",
                  side == 1 ? "bid" : "ask", market, paymentCurrency, price, units);
  } else {
    path = side == 1 ? "/trade/market_buy" : "/trade/market_sell";
    std::snprintf(params, sizeof params, "currency=%s&units=%s&payment_currency=%s", market, units, paymentCurrency);
  }

  long http = 0;
  char* reply = Request(path, params, m_szAccessKey, m_szSecretKey, &http);
  if (reply == nullptr) return -1;
  // The status is read even when the caller wants no message.
  auto scratch = std::make_unique<char16_t[]>(2000);
  int result = ParseOrderReplyA(reply, outVolume, outPrice, outText != nullptr ? outText : scratch.get(), outName);
  std::free(reply);
  // Only a success code is overruled by the HTTP status; an error code read from the reply is
  // kept, as it tells the caller more.
  if (result == 0 && !IsHttpSuccess(http)) result = -1;
  return result;
}

// A null market or currency is passed on as null, so that the checks of PlaceOrderA see it as
// missing.
int CSignedHeaderAgent::PlaceOrder(int side, const char16_t* market, double volume, double price, double funds,
                                   double* outVolume, double* outPrice, const char16_t* paymentCurrency,
                                   long identifier, char16_t* outText, char16_t* outName) {
  std::string m = Utf16ToUtf8(market, 19), pay = Utf16ToUtf8(paymentCurrency, 19);
  return PlaceOrderA(side, market != nullptr ? m.c_str() : nullptr, volume, price, funds, outVolume, outPrice,
                     paymentCurrency != nullptr ? pay.c_str() : nullptr, identifier, outText, outName);
}

void CSignedHeaderAgent::SetBalanceValue(double value, int) { m_dBalance1 = value; }

void CSignedHeaderAgent::SetBalanceValue2(double value, int) { m_dBalance2 = value; }

int CSignedHeaderAgent::ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                                         char16_t* outName) {
  return ParseOrderReplyCommon(reply, outUnits, outPrice, outText, outName, false, nullptr);
}

int CSignedHeaderAgent::ParseOrderReply(const char16_t*, double*, double*, char16_t*, char16_t*) { return 0; }

// The text is handed over as a malloc block the caller frees. outText is null when the result is 0
// or negative, and also when the allocation fails, so callers need to test the pointer besides the
// result.
int CSignedHeaderAgent::GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) {
  if (reply == nullptr || outUnits == nullptr || outPrice == nullptr || outText == nullptr) return -1;
  *outText = nullptr;
  auto text = std::make_unique<char16_t[]>(2000);
  int result = ParseOrderReplyA(reply, outUnits, outPrice, text.get(), nullptr);
  if (result > 0) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    auto* copy = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
    if (copy != nullptr) {
      std::memcpy(copy, text.get(), (n + 1) * sizeof(char16_t));
      *outText = copy;
    }
  }
  return result;
}

CBithumbAgent::CBithumbAgent() : CSignedHeaderAgent(ExchangeKind::kBithumb) {}

int CBithumbAgent::LoginA(const char* loginName, const char* accessKey, const char* secretKey, int, char* outMessage,
                          int) {
  return LoginCommon("/info/account", "xcoin=1&order_currency=BTC", loginName, accessKey, secretKey, outMessage, false);
}

char* CBithumbAgent::Request(const char* path, const char* params, const char* accessKey, const char* secretKey,
                             long* outHttpStatus) {
  return BitCoinRequestSigned(m_szBaseUrl, path, params, accessKey, secretKey, nullptr, outHttpStatus);
}

CBinanceAgent::CBinanceAgent() : CSignedHeaderAgent(ExchangeKind::kBinance) {}

int CBinanceAgent::LoginA(const char* loginName, const char* accessKey, const char* secretKey, int, char* outMessage,
                          int) {
  return LoginCommon("/api/v3/account", nullptr, loginName, accessKey, secretKey, outMessage, true);
}

char* CBinanceAgent::GetMarketList(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return Request("/api/v3/exchangeInfo", nullptr, access, secret, nullptr);
}

int CBinanceAgent::GetDayCandles(const char16_t* market, int count, char** outReply) {
  std::string m = Utf16ToUtf8(market, 19);
  return GetDayCandlesA(market != nullptr ? m.c_str() : nullptr, count, outReply);
}

// Returns 1 with a reply the caller must free, or -1 with *outReply null. The query is part of the
// path and no parameter text is given. The market is checked first because it goes into the URL as
// it stands; a count below 1 becomes 1.
int CBinanceAgent::GetDayCandlesA(const char* market, int count, char** outReply) {
  if (outReply == nullptr) return -1;
  *outReply = nullptr;
  if (!IsMarketCode(market)) return -1;
  if (count < 1) count = 1;
  char path[128];
  std::snprintf(path, sizeof path, "/v1/candles/days?market=%s&count=%d", market, count);
  long http = 0;
  char* reply = Request(path, nullptr, m_szAccessKey, m_szSecretKey, &http);
  if (reply == nullptr) return -1;
  // An error reply is freed here, since the caller gets only -1 and no pointer to release.
  if (!IsHttpSuccess(http)) {
    std::free(reply);
    return -1;
  }
  *outReply = reply;
  return 1;
}

char* CBinanceAgent::Request(const char* path, const char* params, const char* accessKey, const char* secretKey,
                             long* outHttpStatus) {
  return BitCoinRequestQuerySigned(m_szBaseUrl, path, params, accessKey, secretKey, nullptr, outHttpStatus);
}
