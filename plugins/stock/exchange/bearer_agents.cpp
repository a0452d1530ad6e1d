// The agents of the "/v1/..." interface.
#include "bearer_agents.h"

using talvoro::exchange::ExchangeKind;

CUpBitAgent::CUpBitAgent() : CBitCoinBaseAgent(ExchangeKind::kUpBit) {}
int CUpBitAgent::LoginA(const char*, const char*, const char*, int, char*, int) { return 0; }
char* CUpBitAgent::GetMarketList(int, const char*, const char*) { return nullptr; }
char* CUpBitAgent::GetTickerAll(int, const char*, const char*) { return nullptr; }
char* CUpBitAgent::GetTicker(void*, const char16_t*, int, const char*, const char*, int*) { return nullptr; }
char* CUpBitAgent::GetTickerA(void*, const char*, int, const char*, const char*, int*) { return nullptr; }
int CUpBitAgent::GetBalances(char16_t*, char16_t*, int*, const char16_t*, const char16_t*, const char16_t*, void*,
                             callbackdef_on_balance_item) {
  return 0;
}
int CUpBitAgent::PlaceOrderA(int, const char*, double, double, double, double*, double*, const char*, long, char16_t*,
                             char16_t*) {
  return 0;
}
int CUpBitAgent::PlaceOrder(int, const char16_t*, double, double, double, double*, double*, const char16_t*, long,
                            char16_t*, char16_t*) {
  return 0;
}
void CUpBitAgent::SetBalanceValue(double, int) {}
void CUpBitAgent::SetBalanceValue2(double, int) {}
int CUpBitAgent::GetDayCandles(const char16_t*, int, char**) { return 0; }
int CUpBitAgent::GetDayCandlesA(const char*, int, char**) { return 0; }
int CUpBitAgent::ParseOrderReplyA(const char*, double*, double*, char16_t*, char16_t*) { return 0; }
int CUpBitAgent::ParseOrderReply(const char16_t*, double*, double*, char16_t*, char16_t*) { return 0; }
int CUpBitAgent::GetOrderReplyText(const char*, double*, double*, char16_t**) { return 0; }
CNaverAgent::CNaverAgent() : CBitCoinBaseAgent(ExchangeKind::kNaver) {}
CNaverAgent::~CNaverAgent() {}
int CNaverAgent::LoginA(const char*, const char*, const char*, int, char*, int) { return 0; }
char* CNaverAgent::GetMarketList(int, const char*, const char*) { return nullptr; }
char* CNaverAgent::GetTickerAll(int, const char*, const char*) { return nullptr; }
char* CNaverAgent::GetTickerA(void*, const char*, int, const char*, const char*, int*) { return nullptr; }
int CNaverAgent::GetBalances(char16_t*, char16_t*, int*, const char16_t*, const char16_t*, const char16_t*, void*,
                             callbackdef_on_balance_item) {
  return 0;
}
int CNaverAgent::PlaceOrderA(int, const char*, double, double, double, double*, double*, const char*, long, char16_t*,
                             char16_t*) {
  return 0;
}
int CNaverAgent::PlaceOrder(int, const char16_t*, double, double, double, double*, double*, const char16_t*, long,
                            char16_t*, char16_t*) {
  return 0;
}
void CNaverAgent::SetBalanceValue(double, int) {}
void CNaverAgent::SetBalanceValue2(double, int) {}
int CNaverAgent::ParseOrderReplyA(const char*, double*, double*, char16_t*, char16_t*) { return 0; }
int CNaverAgent::ParseOrderReply(const char16_t*, double*, double*, char16_t*, char16_t*) { return 0; }
int CNaverAgent::GetOrderReplyText(const char*, double*, double*, char16_t**) { return 0; }
int CNaverAgent::GetBalances(char16_t*, char16_t*, int*, void*, callbackdef_on_balance_item) { return 0; }
int CNaverAgent::PlaceOrderA(int, const char*, double, double, double, double*, double*, const char*, long, char16_t*) {
  return 0;
}
int CNaverAgent::PlaceOrder(int, const char16_t*, double, double, double, double*, double*, const char16_t*, long,
                            char16_t*) {
  return 0;
}
COpenBankAgent::COpenBankAgent() : CBitCoinBaseAgent(ExchangeKind::kOpenBank) {}
int COpenBankAgent::LoginA(const char*, const char*, const char*, int, char*, int) { return 0; }
char* COpenBankAgent::GetMarketList(int, const char*, const char*) { return nullptr; }
char* COpenBankAgent::GetTickerAll(int, const char*, const char*) { return nullptr; }
char* COpenBankAgent::GetTickerA(void*, const char*, int, const char*, const char*, int*) { return nullptr; }
int COpenBankAgent::GetBalances(char16_t*, char16_t*, int*, const char16_t*, const char16_t*, const char16_t*, void*,
                                callbackdef_on_balance_item) {
  return 0;
}
int COpenBankAgent::PlaceOrderA(int, const char*, double, double, double, double*, double*, const char*, long,
                                char16_t*, char16_t*) {
  return 0;
}
int COpenBankAgent::PlaceOrder(int, const char16_t*, double, double, double, double*, double*, const char16_t*, long,
                               char16_t*, char16_t*) {
  return 0;
}
int COpenBankAgent::ParseOrderReplyA(const char*, double*, double*, char16_t*, char16_t*) { return 0; }
int COpenBankAgent::ParseOrderReply(const char16_t*, double*, double*, char16_t*, char16_t*) { return 0; }
int COpenBankAgent::GetOrderReplyText(const char*, double*, double*, char16_t**) { return 0; }
int COpenBankAgent::GetBalances(char16_t*, char16_t*, int*, int, void*, callbackdef_on_balance_item) { return 0; }
