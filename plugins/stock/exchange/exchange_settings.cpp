// Settings of the exchange agents.
#include "exchange_settings.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "http_client.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"

namespace talvoro::exchange {

namespace {

constexpr size_t kBaseUrlBytes = 99;
constexpr char16_t kNaverAppIdKey[] = u"Naver-LoginAppId";
constexpr char16_t kNaverWebRootKey[] = u"Naver-LoginWebRoot";
constexpr char16_t kQueryKeyKey[] = u"QuerySignatureKey";

std::mutex g_keyMutex;

std::string ProfileText(const char16_t* key) {
  return platform::WideToUtf8(platform::AppProfile().GetProfileString(kExchangeSection, key, u""));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 64 hexadecimal digits into 32 bytes; false for any other text.
bool ReadKey(const std::u16string& text, unsigned char key[32]) {
  if (text.size() != 64) return false;
  for (size_t i = 0; i < 32; ++i) {
    const int hi = text[2 * i] < 128 ? HexValue(static_cast<char>(text[2 * i])) : -1;
    const int lo = text[2 * i + 1] < 128 ? HexValue(static_cast<char>(text[2 * i + 1])) : -1;
    if (hi < 0 || lo < 0) return false;
    key[i] = static_cast<unsigned char>(hi << 4 | lo);
  }
  return true;
}

bool DrawRandom(unsigned char* out, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = getrandom(out + got, n - got, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<size_t>(r);
  }
  return true;
}

bool IsGuid(const std::string& s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : HexValue(s[i]) < 0) return false;
  }
  return true;
}

}  // namespace

const char16_t* BaseUrlKey(ExchangeKind kind) {
  switch (kind) {
    case ExchangeKind::kUpBit:
      return u"UpBit-BaseUrl";
    case ExchangeKind::kNaver:
      return u"Naver-BaseUrl";
    case ExchangeKind::kOpenBank:
      return u"OpenBank-BaseUrl";
    case ExchangeKind::kBithumb:
      return u"Bithumb-BaseUrl";
    case ExchangeKind::kBinance:
      return u"Binance-BaseUrl";
  }
  return u"";
}

const char* DefaultBaseUrl(ExchangeKind kind) {
  switch (kind) {
    case ExchangeKind::kUpBit:
      return "https://api.upbit.com";
    case ExchangeKind::kNaver:
      return "https://coinone.co.kr";
    case ExchangeKind::kOpenBank:
      return "https://testapi.openbanking.or.kr/v2.0";
    case ExchangeKind::kBithumb:
      return "https://api.bithumb.com";
    case ExchangeKind::kBinance:
      return "https://api.binance.com";
  }
  return "";
}

std::string ExchangeBaseUrl(ExchangeKind kind) {
  std::string url = ProfileText(BaseUrlKey(kind));
  if (url.empty()) url = DefaultBaseUrl(kind);
  if (url.size() > kBaseUrlBytes) url.resize(kBaseUrlBytes);
  return url;
}

std::string NaverLoginAppId() {
  const std::string id = ProfileText(kNaverAppIdKey);
  return IsGuid(id) ? id : std::string();
}

std::string NaverLoginWebRoot() { return ProfileText(kNaverWebRootKey); }

std::string ExchangeCaBundle() {
  char path[4096];
  const int n = GfxHttpGetCaBundlePath(path, sizeof path);
  if (n <= 0) return {};
  if (static_cast<size_t>(n) < sizeof path) return std::string(path, static_cast<size_t>(n));
  std::string longer(static_cast<size_t>(n) + 1, '\0');
  const int again = GfxHttpGetCaBundlePath(longer.data(), static_cast<int>(longer.size()));
  longer.resize(static_cast<size_t>(std::min(again, n)));
  return longer;
}

bool QuerySignatureKey(unsigned char key[32]) {
  std::lock_guard<std::mutex> lock(g_keyMutex);
  platform::ApplicationProfile& profile = platform::AppProfile();
  if (ReadKey(profile.GetProfileString(kExchangeSection, kQueryKeyKey, u""), key)) return true;
  unsigned char drawn[32];
  if (!DrawRandom(drawn, sizeof drawn)) return false;
  static const char kLower[] = "0123456789abcdef";
  std::u16string hex;
  for (unsigned char b : drawn) {
    hex.push_back(static_cast<char16_t>(kLower[b >> 4]));
    hex.push_back(static_cast<char16_t>(kLower[b & 15]));
  }
  explicit_bzero(drawn, sizeof drawn);
  // Kept only once it is stored, so every later request signs with it.
  const bool stored = profile.WriteProfileString(kExchangeSection, kQueryKeyKey, hex.c_str()) &&
                      ReadKey(profile.GetProfileString(kExchangeSection, kQueryKeyKey, u""), key);
  for (auto& ch : hex) ch = 0;
  return stored;
}

}  // namespace talvoro::exchange
