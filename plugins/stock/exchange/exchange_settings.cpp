// Settings of the exchange agents.
#include "exchange_settings.h"

namespace talvoro::exchange {

const char16_t* BaseUrlKey(ExchangeKind) { return u""; }
const char* DefaultBaseUrl(ExchangeKind) { return ""; }
std::string ExchangeBaseUrl(ExchangeKind) { return {}; }
std::string NaverLoginAppId() { return {}; }
std::string NaverLoginWebRoot() { return {}; }
std::string ExchangeCaBundle() { return {}; }
bool QuerySignatureKey(unsigned char*) { return false; }

}  // namespace talvoro::exchange
