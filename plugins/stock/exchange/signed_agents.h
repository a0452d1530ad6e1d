#pragma once
// The agents of the "/info/...", "/trade/...", "/public/..." interface that
// sign with headers: CBithumbAgent (form POSTs, BitCoinRequestSigned) and
// CBinanceAgent (GETs with a signed query, BitCoinRequestQuerySigned; its own
// login and market-list paths and daily candles).
//
// Orders are refused before any request (result -1, the reason in the error
// text) when the volume prints as 0.000 units, when a limit price has a
// fraction (prices go out as whole numbers), when the payment currency is
// missing, or when a market or currency code holds anything but letters,
// digits, '-' and '_' (it goes into the signed form). A reply outside HTTP
// 200-299 is never a success: no login, no holdings, no order success code.
#include "bitcoin_agent.h"

class CSignedHeaderAgent : public CBitCoinBaseAgent {
 public:
  using CBitCoinBaseAgent::CBitCoinBaseAgent;
  char* GetMarketList(int reserved, const char* accessKey, const char* secretKey) override;
  char* GetTickerAll(int reserved, const char* accessKey, const char* secretKey) override;
  char* GetTickerA(void* transfer, const char* markets, int reserved, const char* accessKey, const char* secretKey,
                   int* outCode) override;
  // (summary, codeList, codeCount, reserved, listStart, reserved2, context, callback)
  int GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t* reserved,
                  const char16_t* listStart, const char16_t* reserved2, void* context,
                  callbackdef_on_balance_item callback) override;
  int PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                  double* outPrice, const char* paymentCurrency, long identifier, char16_t* outText,
                  char16_t* outName) override;
  int PlaceOrder(int side, const char16_t* market, double volume, double price, double funds, double* outVolume,
                 double* outPrice, const char16_t* paymentCurrency, long identifier, char16_t* outText,
                 char16_t* outName) override;
  void SetBalanceValue(double value, int reserved) override;
  void SetBalanceValue2(double value, int reserved) override;
  int ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                       char16_t* outName) override;
  int ParseOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText,
                      char16_t* outName) override;
  int GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) override;

 protected:
  // One signed request of this agent's scheme (path and parameter text);
  // `outHttpStatus` gets the reply's HTTP status (0 without a reply).
  virtual char* Request(const char* path, const char* params, const char* accessKey, const char* secretKey,
                        long* outHttpStatus) = 0;
  // The login request and its reading, shared by both agents.
  int LoginCommon(const char* path, const char* params, const char* loginName, const char* accessKey,
                  const char* secretKey, char* outMessage, bool binance);
  // The login reading shared by both (status member and message member per agent).
  int ReadLoginReply(const char* reply, char* outMessage, bool binance);
};

class CBithumbAgent : public CSignedHeaderAgent {
 public:
  CBithumbAgent();
  int LoginA(const char* loginName, const char* accessKey, const char* secretKey, int reserved, char* outMessage,
             int reserved2) override;

 protected:
  char* Request(const char* path, const char* params, const char* accessKey, const char* secretKey,
                long* outHttpStatus) override;
};

class CBinanceAgent : public CSignedHeaderAgent {
 public:
  CBinanceAgent();
  int LoginA(const char* loginName, const char* accessKey, const char* secretKey, int reserved, char* outMessage,
             int reserved2) override;
  char* GetMarketList(int reserved, const char* accessKey, const char* secretKey) override;
  int GetDayCandles(const char16_t* market, int count, char** outReply) override;
  int GetDayCandlesA(const char* market, int count, char** outReply) override;

 protected:
  char* Request(const char* path, const char* params, const char* accessKey, const char* secretKey,
                long* outHttpStatus) override;
};
