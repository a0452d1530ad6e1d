// The agents that sign with headers.
#include "signed_agents.h"

using talvoro::exchange::ExchangeKind;

char* CSignedHeaderAgent::GetMarketList(int, const char*, const char*) { return nullptr; }
char* CSignedHeaderAgent::GetTickerAll(int, const char*, const char*) { return nullptr; }
char* CSignedHeaderAgent::GetTickerA(void*, const char*, int, const char*, const char*, int*) { return nullptr; }
int CSignedHeaderAgent::GetBalances(char16_t*, char16_t*, int*, const char16_t*, const char16_t*, const char16_t*,
                                    void*, callbackdef_on_balance_item) {
  return 0;
}
int CSignedHeaderAgent::PlaceOrderA(int, const char*, double, double, double, double*, double*, const char*, long,
                                    char16_t*, char16_t*) {
  return 0;
}
int CSignedHeaderAgent::PlaceOrder(int, const char16_t*, double, double, double, double*, double*, const char16_t*,
                                   long, char16_t*, char16_t*) {
  return 0;
}
void CSignedHeaderAgent::SetBalanceValue(double, int) {}
void CSignedHeaderAgent::SetBalanceValue2(double, int) {}
int CSignedHeaderAgent::ParseOrderReplyA(const char*, double*, double*, char16_t*, char16_t*) { return 0; }
int CSignedHeaderAgent::ParseOrderReply(const char16_t*, double*, double*, char16_t*, char16_t*) { return 0; }
int CSignedHeaderAgent::GetOrderReplyText(const char*, double*, double*, char16_t**) { return 0; }
int CSignedHeaderAgent::ReadLoginReply(const char*, char*, bool) { return 0; }
CBithumbAgent::CBithumbAgent() : CSignedHeaderAgent(ExchangeKind::kBithumb) {}
int CBithumbAgent::LoginA(const char*, const char*, const char*, int, char*, int) { return 0; }
char* CBithumbAgent::Request(const char*, const char*, const char*, const char*) { return nullptr; }
CBinanceAgent::CBinanceAgent() : CSignedHeaderAgent(ExchangeKind::kBinance) {}
int CBinanceAgent::LoginA(const char*, const char*, const char*, int, char*, int) { return 0; }
char* CBinanceAgent::GetMarketList(int, const char*, const char*) { return nullptr; }
int CBinanceAgent::GetDayCandles(const char16_t*, int, char**) { return 0; }
int CBinanceAgent::GetDayCandlesA(const char*, int, char**) { return 0; }
char* CBinanceAgent::Request(const char*, const char*, const char*, const char*) { return nullptr; }
