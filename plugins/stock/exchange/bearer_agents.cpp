// The agents of the "/v1/..." interface.
#include "bearer_agents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitcoin_request.h"
#include "http_client.h"
#include "str_dup.h"
#include "str_encoding.h"
#include "varnock/stock_records.h"

using talvoro::exchange::BitCoinRequestJwt;
using talvoro::exchange::ColonValue;
using talvoro::exchange::CopyField;
using talvoro::exchange::ExchangeKind;
using talvoro::exchange::IsHttpSuccess;
using talvoro::exchange::IsMarketCode;
using talvoro::exchange::JwtVariant;
using talvoro::exchange::kMethodGet;
using talvoro::exchange::kMethodPostForm;
using talvoro::exchange::QuotedValue;
using talvoro::exchange::Utf16ToUtf8;
using talvoro::exchange::Utf8ToUtf16;

namespace {

constexpr char kAccountsPath[] = "/v1/accounts";
constexpr char kMarketListPath[] = "/v1/market/all";
constexpr char kTickerAllPath[] = "/public/ticker/ALL";
constexpr char kTickerPath[] = "/v1/ticker?markets=";
constexpr char kOrdersPath[] = "/v1/orders";
constexpr char kNaverLoginPath[] = "/account/login/?app_id=";
constexpr char kNaverLoginUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kNaverLoginPageTimeoutMs = 5000;
constexpr char16_t kTextsTooLong[] = u"The login name or a key is too long";

// Sizes of the texts read from the replies (characters without the NUL).
constexpr size_t kLoginFieldLimit = 499;
constexpr size_t kObjectLimit = 1999;
constexpr size_t kOrderTextLimit = 1999;
constexpr size_t kOrderNameLimit = 99;
constexpr size_t kOrderTextBuffer = 2000;  // GetOrderReplyText's buffer, units

bool IsEmpty(const char* text) { return !text || !*text; }
bool IsEmpty(const char16_t* text) { return !text || !*text; }

// Copies a wide text into a caller's buffer, cut to `limit` units.
void CopyWide(char16_t* out, const std::u16string& text, size_t limit) {
  const size_t n = std::min(text.size(), limit);
  std::copy_n(text.data(), n, out);
  out[n] = 0;
}

// Appends a wide text at the end of a caller's NUL-terminated buffer.
void AppendWide(char16_t* out, const std::u16string& text) {
  size_t end = 0;
  while (out[end]) ++end;
  std::copy(text.begin(), text.end(), out + end);
  out[end + text.size()] = 0;
}

// The quoted value of a key over a wide reply (same rule as QuotedValue).
std::u16string QuotedValueW(const std::u16string& from, const char16_t* key, size_t limit) {
  const std::u16string quoted = u"\"" + std::u16string(key) + u"\"";
  size_t at = from.find(quoted);
  if (at == std::u16string::npos) return {};
  at = from.find(u'"', at + quoted.size());
  if (at == std::u16string::npos) return {};
  ++at;
  size_t end = from.find(u'"', at);
  if (end == std::u16string::npos) end = from.size();
  return from.substr(at, std::min(end - at, limit));
}

// printf into a string of the length the text needs.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, format, args...);
  return out;
}

// One holding object of an "/v1/accounts" reply.
struct holding_s {
  std::string currency;
  std::string unit_currency;
  double amount = 0;
  double locked = 0;
  double price = 0;
  double krw_price = 0;
  std::u16string name;  // "unit-currency"
};

// Walks the holding objects behind the reply's first '['; stops when a '{'
// or its '}' is missing. Objects without a currency are skipped.
template <typename Fn>
void ForEachHolding(const char* reply, Fn&& fn) {
  const char* at = std::strchr(reply, '[');
  if (!at) return;
  for (;;) {
    const char* open = std::strchr(at, '{');
    if (!open) return;
    const char* close = std::strchr(open + 1, '}');
    if (!close) return;
    const std::string object(open + 1, std::min(static_cast<size_t>(close - open - 1), kObjectLimit));
    at = close + 1;
    holding_s h;
    h.amount = std::atof(QuotedValue(object.c_str(), "balance", 29).c_str());
    h.currency = QuotedValue(object.c_str(), "currency", 99);
    if (h.currency.empty()) continue;
    h.unit_currency = QuotedValue(object.c_str(), "unit_currency", 49);
    h.locked = std::atof(QuotedValue(object.c_str(), "locked", 49).c_str());
    h.price = std::atof(QuotedValue(object.c_str(), "avg_buy_price", 49).c_str());
    h.krw_price = std::atof(QuotedValue(object.c_str(), "avg_krw_buy_price", 49).c_str());
    h.name = Utf8ToUtf16(h.unit_currency + "-" + h.currency);
    fn(h);
  }
}

std::u16string SummaryLine(const holding_s& h) { return h.name + Utf8ToUtf16(Format("(%.3f)\r\n", h.amount)); }

// Appends a name to a plain code list: the first one copied, later ones
// behind a comma.
void AppendPlainCode(char16_t* codeList, int listCount, const std::u16string& name) {
  if (listCount == 1) {
    codeList[0] = 0;
    AppendWide(codeList, name);
  } else {
    AppendWide(codeList, u"," + name);
  }
}

// The "/v1/orders" form; a limit order goes with ord_type "limit", a market
// buy with "price" (the funds) and a market sell with "market" (the volume).
std::string OrderForm(int side, const char* market, double volume, double price, double funds, long identifier) {
  const bool buy = side == 1;
  const char* sideText = buy ? "bid" : "ask";
  if (price <= 0) {
    if (buy) {
      return Format("market=%s&side=%s&price=%.8f&ord_type=%s&identifier=%ld", market, sideText, funds, "price",
                    identifier);
    }
    return Format("market=%s&side=%s&volume=%.8f&ord_type=%s&identifier=%ld", market, sideText, volume, "market",
                  identifier);
  }
  return Format("market=%s&side=%s&price=%.8f&volume=%.8f&ord_type=%s&identifier=%ld", market, sideText, price, volume,
                "limit", identifier);
}

// Reads an "/v1/accounts" login reply into the result code. Error names map
// to 903/904/905 (UpBit), 903/905 (Naver) or 403/405 (OpenBank); an array
// taken only from a 2xx reply.
int ReadLoginReply(CBitCoinBaseAgent* agent, ExchangeKind kind, const char* reply, long httpStatus,
                   const char* loginName, char* outMessage) {
  if (const char* error = std::strstr(reply, "\"error\"")) {
    const std::string message = QuotedValue(error, "message", kLoginFieldLimit);
    const std::string name = QuotedValue(error, "name", kLoginFieldLimit);
    int result;
    if (kind == ExchangeKind::kOpenBank) {
      result = name.find("no_authorization_ip") != std::string::npos ? 403 : 405;
    } else if (name.find("no_authorization_ip") != std::string::npos) {
      result = 903;
    } else if (kind == ExchangeKind::kUpBit && name.find("no_access_key") != std::string::npos) {
      result = 904;
    } else {
      result = 905;
    }
    if (outMessage) CopyField(outMessage, talvoro::exchange::kLoginMessageSize, message.c_str());
    if (kind != ExchangeKind::kOpenBank) {
      char16_t text[200] = {};
      StrSafeCopyFromUtf8(text, message.c_str(), 199);
      agent->SetErrorText(text);
    }
    return result;
  }
  if (std::strchr(reply, '[') && IsHttpSuccess(httpStatus)) {
    if (IsEmpty(loginName)) return 404;
    CopyField(agent->m_szAccountId, sizeof(agent->m_szAccountId), loginName);
    return 1;
  }
  return 402;
}

// Places one order (UTF-8 reply read into the wide reader); 0 only for a 2xx
// reply without an error.
template <typename Agent>
int SendOrder(Agent* agent, JwtVariant variant, CURL* transfer, int side, const char* market, double volume,
              double price, double funds, double* outVolume, double* outPrice, long identifier, char16_t* outText,
              char16_t* outName) {
  if (!IsMarketCode(market) || !std::isfinite(volume) || !std::isfinite(price) || !std::isfinite(funds)) {
    agent->SetErrorText(u"Order refused: the market is not a code or an amount is not a number");
    return -1;
  }
  const std::string form = OrderForm(side, market, volume, price, funds, identifier);
  long status = 0;
  char* reply =
      BitCoinRequestJwt(variant, transfer, agent->m_szBaseUrl, kOrdersPath, kMethodPostForm, form.c_str(), form.c_str(),
                        0, agent->m_szAccessKey, agent->m_szSecretKey, nullptr, nullptr, &status);
  if (!reply) return -1;
  int len = 0;
  TCHAR* wide = *reply ? StrUTF8toWideChar(reply, -1, FALSE, &len) : nullptr;
  std::free(reply);
  if (!wide) return -1;
  int result = agent->ParseOrderReply(wide, outVolume, outPrice, outText, outName);
  std::free(wide);
  if (result == 0 && !IsHttpSuccess(status)) {
    if (outText) outText[0] = 0;
    result = -1;
  }
  return result;
}

// The wide reading of an order reply; `names` maps the error name to a code
// (UpBit), else every error gives 701.
int ReadOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText, char16_t* outName,
                   bool names) {
  if (!reply || !outText) return -1;
  outText[0] = 0;
  if (names && outName) outName[0] = 0;
  if (outVolume) *outVolume = 0;
  if (outPrice) *outPrice = 0;
  const std::u16string text(reply);
  const size_t key = text.find(u"\"error\"");
  if (key == std::u16string::npos) {
    CopyWide(outText, QuotedValueW(text, u"volume", kOrderTextLimit), kOrderTextLimit);
    return 0;
  }
  std::u16string error;
  const size_t open = text.find(u'{', key);
  if (open != std::u16string::npos) {
    size_t close = text.find(u'}', open + 1);
    if (close == std::u16string::npos) close = text.size();
    error = text.substr(open + 1, std::min(close - open - 1, kOrderTextLimit));
  }
  CopyWide(outText, QuotedValueW(error, u"message", kOrderTextLimit), kOrderTextLimit);
  if (!names) return 701;
  const std::u16string name = QuotedValueW(error, u"name", kOrderNameLimit);
  static const struct {
    const char16_t* name;
    int result;
  } kErrors[] = {
      {u"too_many_request_order", 702}, {u"under_min_total_market_ask", 703},
      {u"duplicated_identifier", 704},  {u"not_supported_ord_type", 705},
      {u"under_min_total_bid", 706},    {u"insufficient_funds_bid", 707},
      {u"insufficient_funds_ask", 708}, {u"out_of_scope", 709},
      {u"remaining_volume", 710},
  };
  int result = 701;
  for (const auto& e : kErrors) {
    if (name == e.name) {
      result = e.result;
      break;
    }
  }
  if (outName) CopyWide(outName, name, kOrderNameLimit);
  return result;
}

// The message of an order reply as a new wide text; `slash` puts the (empty)
// name and '/' in front.
int OrderReplyText(CBitCoinBaseAgent* agent, const char* reply, double* outUnits, double* outPrice, char16_t** outText,
                   bool slash) {
  if (!reply || !outUnits || !outPrice || !outText) return -1;
  *outText = nullptr;
  std::u16string buffer(kOrderTextBuffer, u'\0');
  const int r = agent->ParseOrderReplyA(reply, outUnits, outPrice, buffer.data(), nullptr);
  if (r > 0) {
    std::u16string text(buffer.c_str());
    if (slash) text = (u"/" + text).substr(0, kOrderTextBuffer - 1);
    auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
    if (copy) CopyWide(copy, text, text.size());
    *outText = copy;
  }
  return r;
}

char* RequestCandles(CBitCoinBaseAgent* agent, const char* market, int count, long* status) {
  const std::string path = Format("/v1/candles/days?market=%s&count=%d", market, std::max(count, 1));
  return BitCoinRequestJwt(JwtVariant::kUpBit, nullptr, agent->m_szBaseUrl, path.c_str(), kMethodGet, nullptr, nullptr,
                           0, agent->m_szAccessKey, agent->m_szSecretKey, nullptr, nullptr, status);
}

}  // namespace

// ===================================================================== UpBit

CUpBitAgent::CUpBitAgent() : CBitCoinBaseAgent(ExchangeKind::kUpBit) {}

int CUpBitAgent::LoginA(const char* loginName, const char* accessKey, const char* secretKey, int, char* outMessage,
                        int) {
  if (outMessage) outMessage[0] = 0;
  if (!LoginTextsFit(loginName, accessKey, secretKey)) {
    SetErrorText(kTextsTooLong);
    return FinishLogin(-1, loginName, accessKey, secretKey);
  }
  long status = 0;
  char* reply = BitCoinRequestJwt(JwtVariant::kUpBit, nullptr, m_szBaseUrl, kAccountsPath, kMethodGet, nullptr, nullptr,
                                  0, accessKey, secretKey, nullptr, nullptr, &status);
  int result = -1;
  if (reply) {
    result = ReadLoginReply(this, ExchangeKind::kUpBit, reply, status, loginName, outMessage);
    std::free(reply);
  }
  return FinishLogin(result, loginName, accessKey, secretKey);
}

char* CUpBitAgent::GetMarketList(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kUpBit, nullptr, m_szBaseUrl, kMarketListPath, kMethodGet, nullptr, nullptr, 0,
                           access, secret, nullptr, nullptr);
}

char* CUpBitAgent::GetTickerAll(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kUpBit, nullptr, m_szBaseUrl, kTickerAllPath, kMethodGet, nullptr, nullptr, 0,
                           access, secret, nullptr, nullptr);
}

char* CUpBitAgent::GetTicker(void* transfer, const char16_t* markets, int reserved, const char* accessKey,
                             const char* secretKey, int* outCode) {
  if (IsEmpty(markets)) return nullptr;
  const std::string narrow = Utf16ToUtf8(markets, 4999);
  return GetTickerA(transfer, narrow.c_str(), reserved, accessKey, secretKey, outCode);
}

char* CUpBitAgent::GetTickerA(void* transfer, const char* markets, int, const char* accessKey, const char* secretKey,
                              int* outCode) {
  if (!IsMarketCode(markets, true)) {
    if (outCode) *outCode = 99;
    return nullptr;
  }
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kUpBit, static_cast<CURL*>(transfer), m_szBaseUrl, kTickerPath, kMethodGet,
                           markets, nullptr, 0, access, secret, nullptr, outCode);
}

int CUpBitAgent::GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t* pairPrefix,
                             const char16_t* listStart, const char16_t* listExtra, void* context,
                             callbackdef_on_balance_item callback) {
  char* reply = BitCoinRequestJwt(JwtVariant::kUpBit, nullptr, m_szBaseUrl, kAccountsPath, kMethodGet, nullptr, nullptr,
                                  0, m_szAccessKey, m_szSecretKey, nullptr, nullptr);
  m_dBalance1 = m_dBalance2 = 0;
  if (summary) summary[0] = 0;
  if (codeList) codeList[0] = 0;
  int index = 0, listCount = 0;
  if (reply) {
    if (codeList && std::strchr(reply, '[')) {
      if (!IsEmpty(listStart)) AppendWide(codeList, listStart);
      if (!IsEmpty(listExtra)) StrAppendCodeW(codeList, listExtra, u",", 2, TRUE);
    }
    const std::u16string prefix = IsEmpty(pairPrefix) ? std::u16string() : std::u16string(pairPrefix);
    ForEachHolding(reply, [&](holding_s& h) {
      if (h.amount <= 0.1) h.amount = std::max(h.locked, h.amount);
      const int marketKind = h.unit_currency == "USD" ? 1 : 7;
      int r1 = -1, r2 = -1;
      std::u16string second;
      void *rec1 = nullptr, *rec2 = nullptr;
      if (h.currency != "KRW") {
        ++index;
        if (!prefix.empty()) {
          const size_t dash = h.name.find(u'-');
          second = prefix + (dash == std::u16string::npos ? std::u16string() : h.name.substr(dash));
        }
      }
      if (callback) {
        r1 = callback(context, index, 1, 0, h.name.c_str(), nullptr, marketKind, h.price, 0, 0, h.amount, 0, &rec1, 0,
                      0);
        if (!second.empty()) {
          if (r1 == 1) {
            r2 = callback(context, index, 1, 0x10, second.c_str(), nullptr, 1, 0, 0, 0, 0, 0, &rec2, 0, 0);
          } else {
            r2 = callback(context, index, 1, 0, second.c_str(), nullptr, 1, h.price, 0, 0, h.amount, 0, &rec2, 0, 0);
          }
        }
        if (rec1 && rec2) {
          static_cast<Stock_s*>(rec1)->paired_stock = static_cast<Stock_s*>(rec2);
          static_cast<Stock_s*>(rec2)->paired_stock = static_cast<Stock_s*>(rec1);
        }
      }
      if (summary) AppendWide(summary, SummaryLine(h));
      if (codeList) {
        if (r1 >= 1) {
          ++listCount;
          StrAppendCodeW(codeList, h.name.c_str(), u",", 2, TRUE);
        }
        if ((r1 >= 1 || r2 == 1) && !second.empty() && rec2) {
          StrAppendCodeW(codeList, second.c_str(), u",", 2, TRUE);
          if (!(r1 > 0)) ++listCount;
        }
      }
    });
    std::free(reply);
  }
  if (codeCount) *codeCount = listCount;
  return index;
}

int CUpBitAgent::PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                             double* outPrice, const char*, long identifier, char16_t* outText, char16_t* outName) {
  return SendOrder(this, JwtVariant::kUpBit, nullptr, side, market, volume, price, funds, outVolume, outPrice,
                   identifier, outText, outName);
}

int CUpBitAgent::PlaceOrder(int side, const char16_t* market, double volume, double price, double funds,
                            double* outVolume, double* outPrice, const char16_t* paymentCurrency, long identifier,
                            char16_t* outText, char16_t* outName) {
  const std::string m = Utf16ToUtf8(market, 19);
  const std::string pay = Utf16ToUtf8(paymentCurrency, 19);
  return PlaceOrderA(side, market ? m.c_str() : nullptr, volume, price, funds, outVolume, outPrice,
                     paymentCurrency ? pay.c_str() : nullptr, identifier, outText, outName);
}

void CUpBitAgent::SetBalanceValue(double value, int) { m_dBalance1 = value; }
void CUpBitAgent::SetBalanceValue2(double value, int) { m_dBalance2 = value; }

int CUpBitAgent::GetDayCandles(const char16_t* market, int count, char** outReply) {
  const std::string m = Utf16ToUtf8(market, 19);
  return GetDayCandlesA(market ? m.c_str() : nullptr, count, outReply);
}

int CUpBitAgent::GetDayCandlesA(const char* market, int count, char** outReply) {
  if (!outReply) return -1;
  *outReply = nullptr;
  if (!IsMarketCode(market)) return -1;
  long status = 0;
  char* reply = RequestCandles(this, market, count, &status);
  if (!reply) return -1;
  if (!IsHttpSuccess(status)) {
    std::free(reply);
    return -1;
  }
  *outReply = reply;
  return 1;
}

int CUpBitAgent::ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                                  char16_t* outName) {
  if (!reply || !outText) return -1;
  int bytes = 0;
  ParseOrderReplyCommon(reply, outUnits, outPrice, outText, outName, true, &bytes);
  return bytes;
}

int CUpBitAgent::ParseOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText,
                                 char16_t* outName) {
  return ReadOrderReply(reply, outVolume, outPrice, outText, outName, true);
}

int CUpBitAgent::GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) {
  return OrderReplyText(this, reply, outUnits, outPrice, outText, true);
}

// ===================================================================== Naver

CNaverAgent::CNaverAgent() : CBitCoinBaseAgent(ExchangeKind::kNaver) {}

CNaverAgent::~CNaverAgent() {
  if (m_pTransfer) curl_easy_cleanup(m_pTransfer);
  m_pTransfer = nullptr;
}

namespace {

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// The first fetch of the login page: redirects followed (at most 4), body
// and headers dropped; the redirect target is traced.
void FetchLoginPage(CURL* curl, const std::string& url) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADER, 0L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 4L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string ca = talvoro::exchange::ExchangeCaBundle();
  if (!ca.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  if (curl_easy_perform(curl) == CURLE_OK) {
    long status = 0;
    char* target = nullptr;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &target) == CURLE_OK) {
      if (status >= 300 && status <= 399 && target) {
        std::fprintf(stdout, "Redirected to: %s\n", target);
      } else {
        std::fprintf(stderr, "Not a redirect.\n");
      }
    }
  }
  curl_easy_reset(curl);
}

}  // namespace

int CNaverAgent::LoginA(const char* loginName, const char* accessKey, const char* secretKey, int, char* outMessage,
                        int) {
  if (outMessage) outMessage[0] = 0;
  if (IsEmpty(accessKey)) return FinishLogin(-1, loginName, accessKey, secretKey);
  if (!LoginTextsFit(loginName, accessKey, secretKey)) {
    SetErrorText(kTextsTooLong);
    return FinishLogin(-1, loginName, accessKey, secretKey);
  }
  std::string root = talvoro::exchange::NaverLoginWebRoot();
  if (root.empty()) root = m_szBaseUrl;
  const std::string loginPath = kNaverLoginPath + talvoro::exchange::NaverLoginAppId();
  const std::string pageUrl = root + loginPath;
  if (!m_pTransfer) m_pTransfer = curl_easy_init();
  if (m_pTransfer) {
    FetchLoginPage(m_pTransfer, pageUrl);
    char* page = nullptr;
    size_t pageLength = 0;
    int pageStatus = 0;
    GfxHttpGetDataUsingCurlObj(m_pTransfer, pageUrl.c_str(), kNaverLoginPageTimeoutMs, &page, &pageLength, &pageStatus,
                               nullptr, nullptr, 0, 0, nullptr, nullptr, kNaverLoginUserAgent, nullptr, nullptr);
    std::free(page);
  }
  long status = 0;
  char* reply = BitCoinRequestJwt(JwtVariant::kNaver, m_pTransfer, m_szBaseUrl, loginPath.c_str(), kMethodGet, nullptr,
                                  nullptr, 0, accessKey, secretKey, nullptr, nullptr, &status);
  int result = -1;
  if (reply) {
    result = ReadLoginReply(this, ExchangeKind::kNaver, reply, status, loginName, outMessage);
    std::free(reply);
  }
  return FinishLogin(result, loginName, accessKey, secretKey);
}

char* CNaverAgent::GetMarketList(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kNaver, m_pTransfer, m_szBaseUrl, kMarketListPath, kMethodGet, nullptr, nullptr,
                           0, access, secret, nullptr, nullptr);
}

char* CNaverAgent::GetTickerAll(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kNaver, m_pTransfer, m_szBaseUrl, kTickerAllPath, kMethodGet, nullptr, nullptr,
                           0, access, secret, nullptr, nullptr);
}

char* CNaverAgent::GetTickerA(void*, const char* markets, int, const char* accessKey, const char* secretKey, int*) {
  if (!IsMarketCode(markets, true)) return nullptr;
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kNaver, m_pTransfer, m_szBaseUrl, kTickerPath, kMethodGet, markets, nullptr, 0,
                           access, secret, nullptr, nullptr);
}

int CNaverAgent::GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t*, const char16_t*,
                             const char16_t*, void* context, callbackdef_on_balance_item callback) {
  return GetBalances(summary, codeList, codeCount, context, callback);
}

int CNaverAgent::PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                             double* outPrice, const char* paymentCurrency, long identifier, char16_t* outText,
                             char16_t* outName) {
  if (outName) outName[0] = 0;
  return PlaceOrderA(side, market, volume, price, funds, outVolume, outPrice, paymentCurrency, identifier, outText);
}

int CNaverAgent::PlaceOrder(int side, const char16_t* market, double volume, double price, double funds,
                            double* outVolume, double* outPrice, const char16_t* paymentCurrency, long identifier,
                            char16_t* outText, char16_t* outName) {
  if (outName) outName[0] = 0;
  return PlaceOrder(side, market, volume, price, funds, outVolume, outPrice, paymentCurrency, identifier, outText);
}

void CNaverAgent::SetBalanceValue(double value, int) { m_dBalance1 = value; }
void CNaverAgent::SetBalanceValue2(double value, int) { m_dBalance2 = value; }

int CNaverAgent::ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                                  char16_t* outName) {
  if (!reply || !outText) return -1;
  int bytes = 0;
  ParseOrderReplyCommon(reply, outUnits, outPrice, outText, outName, false, &bytes);
  return bytes;
}

int CNaverAgent::ParseOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText,
                                 char16_t*) {
  return ReadOrderReply(reply, outVolume, outPrice, outText, nullptr, false);
}

int CNaverAgent::GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) {
  return OrderReplyText(this, reply, outUnits, outPrice, outText, false);
}

int CNaverAgent::GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, void* context,
                             callbackdef_on_balance_item callback) {
  char* reply = BitCoinRequestJwt(JwtVariant::kNaver, m_pTransfer, m_szBaseUrl, kAccountsPath, kMethodGet, nullptr,
                                  nullptr, 0, m_szAccessKey, m_szSecretKey, nullptr, nullptr);
  m_dBalance1 = m_dBalance2 = 0;
  if (summary) summary[0] = 0;
  if (codeList) codeList[0] = 0;
  int index = 0, listCount = 0;
  if (reply) {
    ForEachHolding(reply, [&](holding_s& h) {
      if (h.amount <= 0.1) h.amount = std::max(h.locked, h.amount);
      const int marketKind = h.unit_currency == "USD" ? 1 : 7;
      if (h.currency != "KRW") ++index;
      const int r = callback ? callback(context, index, 1, 0, h.name.c_str(), nullptr, marketKind, h.price, 0, 0,
                                        h.amount, 0, nullptr, 0, 0)
                             : -1;
      if (summary) AppendWide(summary, SummaryLine(h));
      if (codeList && r >= 1) AppendPlainCode(codeList, ++listCount, h.name);
    });
    std::free(reply);
  }
  if (codeCount) *codeCount = listCount;
  return index;
}

int CNaverAgent::PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                             double* outPrice, const char*, long identifier, char16_t* outText) {
  return SendOrder(this, JwtVariant::kNaver, m_pTransfer, side, market, volume, price, funds, outVolume, outPrice,
                   identifier, outText, nullptr);
}

int CNaverAgent::PlaceOrder(int side, const char16_t* market, double volume, double price, double funds,
                            double* outVolume, double* outPrice, const char16_t* paymentCurrency, long identifier,
                            char16_t* outText) {
  const std::string m = Utf16ToUtf8(market, 19);
  const std::string pay = Utf16ToUtf8(paymentCurrency, 19);
  return PlaceOrderA(side, market ? m.c_str() : nullptr, volume, price, funds, outVolume, outPrice,
                     paymentCurrency ? pay.c_str() : nullptr, identifier, outText);
}

// ================================================================== OpenBank

COpenBankAgent::COpenBankAgent() : CBitCoinBaseAgent(ExchangeKind::kOpenBank) {}

int COpenBankAgent::LoginA(const char* loginName, const char* accessKey, const char* secretKey, int, char* outMessage,
                           int) {
  if (outMessage) outMessage[0] = 0;
  if (!LoginTextsFit(loginName, accessKey, secretKey)) {
    SetErrorText(kTextsTooLong);
    return FinishLogin(-1, loginName, accessKey, secretKey);
  }
  long status = 0;
  char* reply = BitCoinRequestJwt(JwtVariant::kOpenBank, nullptr, m_szBaseUrl, kAccountsPath, kMethodGet, nullptr,
                                  nullptr, 0, accessKey, secretKey, nullptr, nullptr, &status);
  int result = -1;
  if (reply) {
    result = ReadLoginReply(this, ExchangeKind::kOpenBank, reply, status, loginName, outMessage);
    std::free(reply);
  }
  return FinishLogin(result, loginName, accessKey, secretKey);
}

char* COpenBankAgent::GetMarketList(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kOpenBank, nullptr, m_szBaseUrl, kMarketListPath, kMethodGet, nullptr, nullptr,
                           0, access, secret, nullptr, nullptr);
}

char* COpenBankAgent::GetTickerAll(int, const char* accessKey, const char* secretKey) {
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kOpenBank, nullptr, m_szBaseUrl, kTickerAllPath, kMethodGet, nullptr, nullptr, 0,
                           access, secret, nullptr, nullptr);
}

char* COpenBankAgent::GetTickerA(void*, const char* markets, int, const char* accessKey, const char* secretKey, int*) {
  if (!IsMarketCode(markets, true)) return nullptr;
  const char *access = nullptr, *secret = nullptr;
  ChooseKeys(accessKey, secretKey, &access, &secret);
  return BitCoinRequestJwt(JwtVariant::kOpenBank, nullptr, m_szBaseUrl, kTickerPath, kMethodGet, markets, nullptr, 0,
                           access, secret, nullptr, nullptr);
}

int COpenBankAgent::GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t*, const char16_t*,
                                const char16_t*, void* context, callbackdef_on_balance_item callback) {
  return GetBalances(summary, codeList, codeCount, 0, context, callback);
}

int COpenBankAgent::PlaceOrderA(int side, const char* market, double volume, double price, double funds,
                                double* outVolume, double* outPrice, const char*, long identifier, char16_t* outText,
                                char16_t* outName) {
  return SendOrder(this, JwtVariant::kOpenBank, nullptr, side, market, volume, price, funds, outVolume, outPrice,
                   identifier, outText, outName);
}

int COpenBankAgent::PlaceOrder(int side, const char16_t* market, double volume, double price, double funds,
                               double* outVolume, double* outPrice, const char16_t* paymentCurrency, long identifier,
                               char16_t* outText, char16_t* outName) {
  const std::string m = Utf16ToUtf8(market, 19);
  const std::string pay = Utf16ToUtf8(paymentCurrency, 19);
  return PlaceOrderA(side, market ? m.c_str() : nullptr, volume, price, funds, outVolume, outPrice,
                     paymentCurrency ? pay.c_str() : nullptr, identifier, outText, outName);
}

int COpenBankAgent::ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                                     char16_t* outName) {
  if (!reply || !outText) return -1;
  int bytes = 0;
  ParseOrderReplyCommon(reply, outUnits, outPrice, outText, outName, false, &bytes);
  return bytes;
}

int COpenBankAgent::ParseOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText,
                                    char16_t*) {
  return ReadOrderReply(reply, outVolume, outPrice, outText, nullptr, false);
}

int COpenBankAgent::GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) {
  return OrderReplyText(this, reply, outUnits, outPrice, outText, false);
}

int COpenBankAgent::GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, int, void* context,
                                callbackdef_on_balance_item callback) {
  char* reply = BitCoinRequestJwt(JwtVariant::kOpenBank, nullptr, m_szBaseUrl, kAccountsPath, kMethodGet, nullptr,
                                  nullptr, 0, m_szAccessKey, m_szSecretKey, nullptr, nullptr);
  m_dBalance1 = m_dBalance2 = 0;
  if (summary) summary[0] = 0;
  if (codeList) codeList[0] = 0;
  int index = 0, listCount = 0;
  if (reply) {
    ForEachHolding(reply, [&](holding_s& h) {
      ++index;
      if (callback) {
        callback(context, index, 1, 0, h.name.c_str(), nullptr, 7, h.price, h.krw_price, h.krw_price * h.amount,
                 h.amount, 0, nullptr, 0, 0);
      }
      if (summary) AppendWide(summary, SummaryLine(h));
      if (h.currency != "KRW" && codeList) AppendPlainCode(codeList, ++listCount, h.name);
    });
    std::free(reply);
  }
  if (codeCount) *codeCount = listCount;
  return index;
}
