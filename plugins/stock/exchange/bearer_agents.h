/*
 * Declares three concrete agents that carry out the account operations of CBitCoinBaseAgent with
 * bearer-token requests. They add no fields: URL, keys, account id, balances and error text sit in
 * the base's record, which the operations share without a lock. A login comes first; the base's
 * FinishLogin stores its keys in that record, and later calls can fall back on them through
 * ChooseKeys. Wide-text calls such as PlaceOrder have a narrow twin ending in A, and the base's
 * Login and GetTicker convert their texts and call that twin. Sending an order and reading its
 * reply are separate steps, the second done by the ParseOrderReply pair.
 */
#pragma once
// The agents of the "/v1/..." interface, each request signed with a bearer
// token (BitCoinRequestJwt, its own variant per agent): CUpBitAgent (the
// complete one: pairs and record links in the balances, order-error names,
// daily candles), CNaverAgent (a login-page step, one transfer handle for
// all its requests, balance and order operations of its own) and
// COpenBankAgent (the older balance and login reading).
#include "bitcoin_agent.h"

// Overrides the wide GetTicker too, so the base's conversion, which cuts the market list to 1999
// bytes, is not what a call on this agent runs. Init, Uninit, ClearKeys, Login, the URL setters
// and the error text are inherited unchanged.
class CUpBitAgent : public CBitCoinBaseAgent {
 public:
  CUpBitAgent();
  // Result 1 means logged in: FinishLogin then stores the three texts, while another result also
  // empties the keys of an earlier login. outMessage needs room for kLoginMessageSize characters,
  // 500 with the terminator.
  int LoginA(const char* loginName, const char* accessKey, const char* secretKey, int reserved, char* outMessage,
             int reserved2) override;
  char* GetMarketList(int reserved, const char* accessKey, const char* secretKey) override;
  char* GetTickerAll(int reserved, const char* accessKey, const char* secretKey) override;
  char* GetTicker(void* transfer, const char16_t* markets, int reserved, const char* accessKey, const char* secretKey,
                  int* outCode) override;
  // markets may list several codes, such as KRW-BTC,KRW-ETH, the form IsMarketCode accepts with
  // `list` set. In the kUpBit variant the request layer writes the libcurl result to outCode, or
  // 99 when it gave up before a transfer.
  char* GetTickerA(void* transfer, const char* markets, int reserved, const char* accessKey, const char* secretKey,
                   int* outCode) override;
  int GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t* pairPrefix,
                  const char16_t* listStart, const char16_t* listExtra, void* context,
                  callbackdef_on_balance_item callback) override;
  int PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                  double* outPrice, const char* paymentCurrency, long identifier, char16_t* outText,
                  char16_t* outName) override;
  int PlaceOrder(int side, const char16_t* market, double volume, double price, double funds, double* outVolume,
                 double* outPrice, const char16_t* paymentCurrency, long identifier, char16_t* outText,
                 char16_t* outName) override;
  // The base's version of this setter and of the next one does nothing. The matching getters are
  // not overridden here and return m_dBalance1 and m_dBalance2.
  void SetBalanceValue(double value, int reserved) override;
  void SetBalanceValue2(double value, int reserved) override;
  // Of the three agents here, this one alone overrides the candle calls; on the others the base
  // returns 0 and leaves outReply untouched.
  int GetDayCandles(const char16_t* market, int count, char** outReply) override;
  int GetDayCandlesA(const char* market, int count, char** outReply) override;
  // outText must hold 2000 UTF-16 units, the size ParseOrderReplyCommon assumes when it cuts the
  // message.
  int ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                       char16_t* outName) override;
  int ParseOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText,
                      char16_t* outName) override;
  int GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) override;
};

// The shared handle is m_pTransfer in the base's record. BitCoinRequestJwt resets a handle it was
// given after the request, so options do not carry over to the next one, while libcurl keeps the
// handle's open connections and cookies.
class CNaverAgent : public CBitCoinBaseAgent {
 public:
  CNaverAgent();
  // The base's destructor is virtual, so deleting through a CBitCoinBaseAgent pointer runs this
  // one too. Copying is deleted in the base, which keeps two agents from releasing one handle.
  ~CNaverAgent() override;  // releases the transfer handle
  int LoginA(const char* loginName, const char* accessKey, const char* secretKey, int reserved, char* outMessage,
             int reserved2) override;
  char* GetMarketList(int reserved, const char* accessKey, const char* secretKey) override;
  char* GetTickerAll(int reserved, const char* accessKey, const char* secretKey) override;
  // No wide GetTicker is declared here: the base narrows the list and calls this method.
  char* GetTickerA(void* transfer, const char* markets, int reserved, const char* accessKey, const char* secretKey,
                   int* outCode) override;
  // The base's balance and order operations forward to the agent's own ones
  // below (the pair, list-start and list-extra arguments play no part here;
  // outName is emptied).
  int GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t* pairPrefix,
                  const char16_t* listStart, const char16_t* listExtra, void* context,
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
  // Added operations.
  virtual int GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, void* context,
                          callbackdef_on_balance_item callback);
  // An overload told apart by its argument count, ten against the eleven of the override. It is
  // new in this class, so a base pointer reaches it only through the longer form.
  virtual int PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                          double* outPrice, const char* paymentCurrency, long identifier, char16_t* outText);
  virtual int PlaceOrder(int side, const char16_t* market, double volume, double price, double funds, double* outVolume,
                         double* outPrice, const char16_t* paymentCurrency, long identifier, char16_t* outText);
};

// Needs no destructor of its own: in the kOpenBank variant BitCoinRequestJwt makes and releases a
// handle per request and ignores the transfer argument. The balance setters are not overridden, so
// calling them stores nothing.
class COpenBankAgent : public CBitCoinBaseAgent {
 public:
  COpenBankAgent();
  int LoginA(const char* loginName, const char* accessKey, const char* secretKey, int reserved, char* outMessage,
             int reserved2) override;
  char* GetMarketList(int reserved, const char* accessKey, const char* secretKey) override;
  char* GetTickerAll(int reserved, const char* accessKey, const char* secretKey) override;
  char* GetTickerA(void* transfer, const char* markets, int reserved, const char* accessKey, const char* secretKey,
                   int* outCode) override;
  // The base's balance operation forwards to the added one below (the pair,
  // list-start and list-extra arguments play no part here).
  int GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t* pairPrefix,
                  const char16_t* listStart, const char16_t* listExtra, void* context,
                  callbackdef_on_balance_item callback) override;
  int PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                  double* outPrice, const char* paymentCurrency, long identifier, char16_t* outText,
                  char16_t* outName) override;
  int PlaceOrder(int side, const char16_t* market, double volume, double price, double funds, double* outVolume,
                 double* outPrice, const char16_t* paymentCurrency, long identifier, char16_t* outText,
                 char16_t* outName) override;
  int ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                       char16_t* outName) override;
  int ParseOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText,
                      char16_t* outName) override;
  int GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) override;
  // Added operation.
  virtual int GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, int reserved, void* context,
                          callbackdef_on_balance_item callback);
};
