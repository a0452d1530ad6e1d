// The base of the exchange agents: the agent record and the shared bodies.
#include "bitcoin_agent.h"

namespace talvoro::exchange {
std::string QuotedValue(const char*, const char*, size_t) { return {}; }
std::string ColonValue(const char*, const char*, size_t) { return {}; }
std::u16string DecodeOrderMessage(const std::string&) { return {}; }
}  // namespace talvoro::exchange

CBitCoinBaseAgent::CBitCoinBaseAgent(talvoro::exchange::ExchangeKind) {}
CBitCoinBaseAgent::~CBitCoinBaseAgent() {}
int CBitCoinBaseAgent::Init() { return 0; }
void CBitCoinBaseAgent::Uninit() {}
void CBitCoinBaseAgent::ClearKeys() {}
int CBitCoinBaseAgent::SetBaseUrlA(const char*) { return 0; }
int CBitCoinBaseAgent::SetBaseUrl(const char16_t*) { return 0; }
int CBitCoinBaseAgent::Login(const char16_t*, const char16_t*, const char16_t*, int, char*, int) { return 0; }
int CBitCoinBaseAgent::GetAccountId(char16_t*) { return 0; }
const char* CBitCoinBaseAgent::GetAccountIdA() { return nullptr; }
char* CBitCoinBaseAgent::GetTicker(void*, const char16_t*, int, const char*, const char*, int*) { return nullptr; }
const char16_t* CBitCoinBaseAgent::GetErrorText() { return nullptr; }
void CBitCoinBaseAgent::SetErrorText(const char16_t*) {}
double CBitCoinBaseAgent::GetBalanceValue(int) { return 0; }
double CBitCoinBaseAgent::GetBalanceValue2(int) { return 0; }
void CBitCoinBaseAgent::SetBalanceValue(double, int) {}
void CBitCoinBaseAgent::SetBalanceValue2(double, int) {}
int CBitCoinBaseAgent::GetDayCandles(const char16_t*, int, char**) { return 0; }
int CBitCoinBaseAgent::GetDayCandlesA(const char*, int, char**) { return 0; }
int CBitCoinBaseAgent::ParseOrderReplyCommon(const char*, double*, double*, char16_t*, char16_t*, bool, int*) {
  return 0;
}
int CBitCoinBaseAgent::FinishLogin(int, const char*, const char*, const char*) { return 0; }
void CBitCoinBaseAgent::ChooseKeys(const char*, const char*, const char**, const char**) const {}
