#pragma once
// Settings of the exchange agents, in the application profile, section
// "Exchange": each agent's base URL (a default per class), the login page of
// CNaverAgent (application id and web root), the CA bundle of the transfers,
// and the 32-byte key of the signed queries, drawn from the system's
// cryptographic random source at first use and kept per installation. The
// CA bundle is the project's one of the HTTP client.
#include <string>

namespace talvoro::exchange {

inline constexpr char16_t kExchangeSection[] = u"Exchange";

enum class ExchangeKind { kUpBit, kNaver, kOpenBank, kBithumb, kBinance };

// The profile key and the default of each base URL.
const char16_t* BaseUrlKey(ExchangeKind kind);
const char* DefaultBaseUrl(ExchangeKind kind);
// The base URL of the profile, else the default (narrow, at most 99 bytes).
std::string ExchangeBaseUrl(ExchangeKind kind);
// CNaverAgent's login page: the application id (a GUID text) and the web
// root (empty: the agent's base URL).
std::string NaverLoginAppId();
std::string NaverLoginWebRoot();
// The PEM file the transfers trust: the project's CA bundle setting
// (GfxHttpSetCaBundlePath, else KORVATH_CA_BUNDLE); empty: the system's
// authorities.
std::string ExchangeCaBundle();
// The query-signature key: made and stored on first use; false when the
// random source failed (the caller then signs nothing).
bool QuerySignatureKey(unsigned char key[32]);

}  // namespace talvoro::exchange
