// The base of the exchange agents: the agent record and the shared bodies.
#include "bitcoin_agent.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/base/codepage.h"

namespace talvoro::exchange {

namespace {

// The position of "\"key\"" (with a ':' right behind it when asked), or null.
const char* FindKey(const char* from, const char* key, bool withColon) {
  // A null `from` or key counts as not found, so the readers built on this return an empty text
  // for a null reply.
  if (from == nullptr || key == nullptr) return nullptr;
  std::string needle = "\"";
  needle += key;
  needle += withColon ? "\":" : "\"";
  const char* at = std::strstr(from, needle.c_str());
  // The result points just behind the closing quote, or behind the colon, so callers can search on
  // for the value without meeting the key again.
  return at == nullptr ? nullptr : at + needle.size();
}

// The text behind `start` up to `close` (or the end), cut to `limit` bytes.
std::string ValueBetween(const char* start, char close, size_t limit) {
  // `start` must not be null. The cut to `limit` comes last and may give fewer bytes than `limit`
  // when a character would be split.
  const char* end = std::strchr(start, close);
  std::string value = end == nullptr ? std::string(start) : std::string(start, static_cast<size_t>(end - start));
  CutUtf8(value, limit);
  return value;
}

// Takes FindKey's result directly, null included. For "status":"5600" the search starts at the
// colon, finds the quote before 5 and returns 5600.
std::string QuotedBehind(const char* keyEnd, size_t limit) {
  if (keyEnd == nullptr) return {};
  const char* open = std::strchr(keyEnd, '"');
  if (open == nullptr) return {};
  return ValueBetween(open + 1, '"', limit);
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

// KRW-BTC passes either way; KRW-BTC,KRW-ETH passes only with `list`. Null and empty texts are
// refused, as are spaces, '&', '=' and '/', which have a meaning in a form or URL.
bool IsMarketCode(const char* text, bool list) {
  if (text == nullptr || *text == 0) return false;
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || (list && c == ',');
    if (!ok) return false;
  }
  return true;
}

std::string QuotedValue(const char* from, const char* key, size_t limit) {
  return QuotedBehind(FindKey(from, key, false), limit);
}

// The value keeps its quotes, spaces and a closing brace: "price": "1000"} as the last field gives
// the text from the space through the brace. A caller wanting a number has to strip the quotes
// first.
std::string ColonValue(const char* from, const char* key, size_t limit) {
  const char* keyEnd = FindKey(from, key, false);
  if (keyEnd == nullptr) return {};
  const char* colon = std::strchr(keyEnd, ':');
  if (colon == nullptr) return {};
  return ValueBetween(colon + 1, ',', limit);
}

std::u16string Utf8ToUtf16(const char* text, size_t length) {
  if (text == nullptr) return {};
  return platform::Utf8ToWide(std::string_view(text, length));
}

std::u16string Utf8ToUtf16(const std::string& text) { return platform::Utf8ToWide(text); }

std::string Utf16ToUtf8(const char16_t* text, size_t maxBytes) {
  if (text == nullptr) return {};
  std::string out = platform::WideToUtf8(text);
  CutUtf8(out, maxBytes);
  return out;
}

void CutUtf8(std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  // text[cut] is the first byte to be dropped and exists because the text is longer than maxBytes.
  // For 61 EA B0 80 cut to 3, bytes 3 and 2 are continuations and byte 1 is a lead, so one byte is
  // left.
  size_t cut = maxBytes;
  // Step back over continuation bytes to the lead of the split character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}

void CopyField(char* field, size_t size, const char* text) {
  if (field == nullptr || size == 0) return;
  // The text is copied before the field is written, so it may point into the field itself.
  std::string value = text == nullptr ? std::string() : std::string(text);
  CutUtf8(value, size - 1);
  std::memcpy(field, value.c_str(), value.size() + 1);
}

// `size` counts UTF-16 units, not bytes. Unlike the narrow form this copies straight from `text`,
// so the two must not overlap.
void CopyField(char16_t* field, size_t size, const char16_t* text) {
  if (field == nullptr || size == 0) return;
  size_t n = 0;
  if (text != nullptr) {
    while (text[n] != 0 && n < size - 1) ++n;
    // Never keep the first half of a pair without its second.
    if (n > 0 && text[n] != 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    std::memcpy(field, text, n * sizeof(char16_t));
  }
  field[n] = 0;
}

std::u16string DecodeOrderMessage(const std::string& message) {
  constexpr size_t kStretchLimit = 999;
  std::u16string out;
  size_t pos = 0;
  // pos may equal the size, after an escape at the very end or for an empty message; substr then
  // gives an empty stretch and the loop ends.
  while (pos <= message.size()) {
    size_t esc = message.find("\\u", pos);
    std::string stretch = message.substr(pos, esc == std::string::npos ? std::string::npos : esc - pos);
    CutUtf8(stretch, kStretchLimit);
    out += Utf8ToUtf16(stretch);
    if (esc == std::string::npos) break;
    bool full = esc + 6 <= message.size();
    for (size_t k = 2; full && k < 6; ++k) full = IsHex(message[esc + k]);
    if (full) {
      // One escape gives one unit, so a character outside the basic plane arrives as two escapes
      // in a row, whose units join into a pair here.
      out.push_back(static_cast<char16_t>(std::strtoul(message.substr(esc + 2, 4).c_str(), nullptr, 16)));
      pos = esc + 6;
    } else {
      out += u"\\u";
      // Steps over the two kept characters only, so what follows is decoded as ordinary text and
      // may hold a valid escape.
      pos = esc + 2;
    }
  }
  return out;
}

}  // namespace talvoro::exchange

using namespace talvoro::exchange;

// The exchange kind decides nothing here but the base URL, which SetBaseUrlA can replace later.
CBitCoinBaseAgent::CBitCoinBaseAgent(ExchangeKind kind) {
  CopyField(m_szBaseUrl, sizeof m_szBaseUrl, ExchangeBaseUrl(kind).c_str());
}

CBitCoinBaseAgent::~CBitCoinBaseAgent() = default;

int CBitCoinBaseAgent::Init() { return 0; }

void CBitCoinBaseAgent::Uninit() {}

// Empties the account id along with the login; base URL, error text and balances stay.
void CBitCoinBaseAgent::ClearKeys() {
  m_szAccountId[0] = 0;
  m_szLoginName[0] = 0;
  m_szAccessKey[0] = 0;
  m_szSecretKey[0] = 0;
}

int CBitCoinBaseAgent::SetBaseUrlA(const char* url) {
  if (url != nullptr) CopyField(m_szBaseUrl, sizeof m_szBaseUrl, url);
  return 0;
}

// Null leaves the URL as it was. The result is 1 here but 0 from SetBaseUrlA, in both cases
// whatever the argument was.
int CBitCoinBaseAgent::SetBaseUrl(const char16_t* url) {
  if (url != nullptr) SetBaseUrlA(Utf16ToUtf8(url, sizeof m_szBaseUrl - 1).c_str());
  return 1;
}

int CBitCoinBaseAgent::Login(const char16_t* loginName, const char16_t* accessKey, const char16_t* secretKey,
                             int reserved, char* outMessage, int reserved2) {
  constexpr size_t kLimit = 99;
  std::string name = Utf16ToUtf8(loginName, kLimit), access = Utf16ToUtf8(accessKey, kLimit),
              secret = Utf16ToUtf8(secretKey, kLimit);
  // A null argument is passed on as null rather than as an empty text, so LoginA can tell the two
  // apart.
  return LoginA(loginName ? name.c_str() : nullptr, accessKey ? access.c_str() : nullptr,
                secretKey ? secret.c_str() : nullptr, reserved, outMessage, reserved2);
}

// `out` needs room for 50 units: the id field holds at most 49 bytes, and UTF-8 never takes more
// UTF-16 units than bytes. The result is the length without the terminator.
int CBitCoinBaseAgent::GetAccountId(char16_t* out) {
  if (out == nullptr) return 0;
  std::u16string id = Utf8ToUtf16(m_szAccountId, std::strlen(m_szAccountId));
  std::memcpy(out, id.c_str(), (id.size() + 1) * sizeof(char16_t));
  return static_cast<int>(id.size());
}

const char* CBitCoinBaseAgent::GetAccountIdA() { return m_szAccountId; }

char* CBitCoinBaseAgent::GetTicker(void* transfer, const char16_t* markets, int reserved, const char* accessKey,
                                   const char* secretKey, int* outCode) {
  if (markets == nullptr || markets[0] == 0) return nullptr;
  std::string narrow = Utf16ToUtf8(markets, 1999);
  return GetTickerA(transfer, narrow.c_str(), reserved, accessKey, secretKey, outCode);
}

const char16_t* CBitCoinBaseAgent::GetErrorText() { return m_szErrorText; }

void CBitCoinBaseAgent::SetErrorText(const char16_t* text) {
  // The field's size is passed in units, 200, not in bytes; at most 199 are kept.
  CopyField(m_szErrorText, sizeof m_szErrorText / sizeof m_szErrorText[0], text);
}

double CBitCoinBaseAgent::GetBalanceValue(int) { return m_dBalance1; }

double CBitCoinBaseAgent::GetBalanceValue2(int) { return m_dBalance2; }

void CBitCoinBaseAgent::SetBalanceValue(double, int) {}

void CBitCoinBaseAgent::SetBalanceValue2(double, int) {}

int CBitCoinBaseAgent::GetDayCandles(const char16_t*, int, char**) { return 0; }

int CBitCoinBaseAgent::GetDayCandlesA(const char*, int, char**) { return 0; }

int CBitCoinBaseAgent::ParseOrderReplyCommon(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                                             char16_t* outName, bool clearName, int* bytes) {
  if (reply == nullptr || outText == nullptr) {
    if (bytes != nullptr) *bytes = -1;
    return -1;
  }
  // Outputs are emptied before anything is read, so a reply without "data" leaves both numbers at
  // 0 and a missing message leaves an empty text.
  outText[0] = 0;
  if (clearName && outName != nullptr) outName[0] = 0;
  if (outUnits != nullptr) *outUnits = 0;
  if (outPrice != nullptr) *outPrice = 0;

  std::string status = QuotedValue(reply, "status", 49);
  // A missing or non-numeric status gives 0; "5600" gives 5600.
  int statusNumber = static_cast<int>(std::strtol(status.c_str(), nullptr, 10));

  if (FindKey(reply, "data", false) != nullptr) {
    auto number = [reply](const char* key) {
      std::string text = ColonValue(reply, key, 49), kept;
      for (char c : text)
        if (c != '"' && c != '\'') kept.push_back(c);
      return std::strtod(kept.c_str(), nullptr);
    };
    // The quotes are removed because strtod would stop at them: "0.5" in quotes becomes 0.5. It
    // also stops at a closing brace, so 1000} still reads as 1000. Both keys are sought from the
    // start of the reply, not from behind "data".
    double units = number("units"), price = number("price");
    if (outUnits != nullptr) *outUnits = units;
    if (outPrice != nullptr) *outPrice = price;
  }

  // This key is matched with its colon attached, so a value that happens to read "message" is not
  // taken for the field.
  std::string message = QuotedBehind(FindKey(reply, "message", true), 1999);
  std::u16string text = DecodeOrderMessage(message);
  // The callers' text buffers hold 2000 characters.
  CopyField(outText, 2000, text.c_str());
  // Counts what is in outText after the cut: a five-character message gives 10, an empty one 0.
  if (bytes != nullptr) {
    size_t n = 0;
    while (outText[n] != 0) ++n;
    *bytes = static_cast<int>(2 * n);
  }
  return statusNumber;
}

// A failed login also ends an earlier one, since ClearKeys empties the stored keys. LoginTextsFit
// has to run before the request, because CopyField would cut a long key without a word.
int CBitCoinBaseAgent::FinishLogin(int result, const char* loginName, const char* accessKey, const char* secretKey) {
  if (result == 1) {
    CopyField(m_szLoginName, sizeof m_szLoginName, loginName);
    CopyField(m_szAccessKey, sizeof m_szAccessKey, accessKey);
    CopyField(m_szSecretKey, sizeof m_szSecretKey, secretKey);
  } else {
    ClearKeys();
  }
  return result;
}

void CBitCoinBaseAgent::ChooseKeys(const char* accessKey, const char* secretKey, const char** useAccess,
                                   const char** useSecret) const {
  // The keys are taken as a pair: with one of them null the other is ignored, so a given key is
  // not combined with a stored one. The results are borrowed pointers, valid as long as the
  // caller's texts or the agent's fields.
  bool given = accessKey != nullptr && secretKey != nullptr;
  *useAccess = given ? accessKey : m_szAccessKey;
  *useSecret = given ? secretKey : m_szSecretKey;
}

bool CBitCoinBaseAgent::LoginTextsFit(const char* loginName, const char* accessKey, const char* secretKey) const {
  // Strictly less leaves room for the terminator: a login name may have 49 bytes, a key 99. Null
  // fits, as CopyField stores it as an empty text.
  auto fits = [](const char* text, size_t size) { return text == nullptr || std::strlen(text) < size; };
  return fits(loginName, sizeof m_szLoginName) && fits(accessKey, sizeof m_szAccessKey) &&
         fits(secretKey, sizeof m_szSecretKey);
}
