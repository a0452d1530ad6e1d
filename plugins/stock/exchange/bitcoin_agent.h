#pragma once
// CBitCoinBaseAgent: one account of a cryptocurrency exchange (or of the
// open-banking test API): keys, login, market lists, tickers, candles,
// holdings through a callback, orders, and the reading of order replies.
// Requests go through bitcoin_request.h; replies are read by searching for
// quoted keys. An agent has no lock: one thread at a time.
//
// Narrow texts are UTF-8 here (the locale's code page of the platform this
// came from is UTF-8 on Linux); wide texts are UTF-16 (wchar_t is 32-bit on
// Linux, so the wide texts are char16_t).
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange_settings.h"

typedef void CURL;

// The per-holding callback of the balance operations (see GetBalances).
typedef int (*callbackdef_on_balance_item)(void* context, int index, int one, unsigned flags, const char16_t* name,
                                           const char16_t* code, int marketKind, double price, double price2,
                                           double valuation, double amount, int reserved1, void** outRecord,
                                           int reserved2, int reserved3);

namespace talvoro::exchange {

// Field readers over a reply (every key sought from the start of `from`).
// The quoted value: the text between the first '"' after "\"key\"" and the
// next '"'; the colon value: between the first ':' after it and the next
// ','. Both run to the end when the closing character is missing and are
// empty when the key is missing; cut to `limit` characters.
std::string QuotedValue(const char* from, const char* key, size_t limit);
std::string ColonValue(const char* from, const char* key, size_t limit);
// The message of an order reply: the stretches between \uXXXX escapes are
// decoded as UTF-8 (each up to 999 bytes), each escape gives one code unit.
// A "\u" not followed by four hexadecimal digits (cut short at the end of
// the message, or not hexadecimal) is kept as the text it is.
std::u16string DecodeOrderMessage(const std::string& message);

// UTF-16 <-> UTF-8. Invalid input (a lone surrogate, a broken UTF-8
// sequence) gives U+FFFD. Utf16ToUtf8 stops before a character that would
// take the text beyond `maxBytes` bytes (null text: empty).
std::string Utf16ToUtf8(const char16_t* text, size_t maxBytes = SIZE_MAX);
std::u16string Utf8ToUtf16(const char* text, size_t length);
std::u16string Utf8ToUtf16(const std::string& text);
// Cuts a UTF-8 text to at most `maxBytes` bytes without splitting a character.
void CutUtf8(std::string& text, size_t maxBytes);
// Copies into a fixed field of `size` units (terminator included), cut so
// that no character is split; a null text gives an empty field.
void CopyField(char* field, size_t size, const char* text);
void CopyField(char16_t* field, size_t size, const char16_t* text);
// The size of a login's outMessage buffer (terminator included): the
// exchange's message is cut to fit.
inline constexpr size_t kLoginMessageSize = 500;
// Market and currency codes go into a signed form, path or query: letters,
// digits, '-' and '_' only (with `list`, also ',' between a ticker's
// markets), so no text can add fields of its own.
bool IsMarketCode(const char* text, bool list = false);
// A reply status counted as success by the agents: 200-299.
inline bool IsHttpSuccess(long status) { return status >= 200 && status <= 299; }

}  // namespace talvoro::exchange

class CBitCoinBaseAgent {
 public:
  explicit CBitCoinBaseAgent(talvoro::exchange::ExchangeKind kind);
  virtual ~CBitCoinBaseAgent();
  CBitCoinBaseAgent(const CBitCoinBaseAgent&) = delete;
  CBitCoinBaseAgent& operator=(const CBitCoinBaseAgent&) = delete;

  virtual int Init();
  virtual void Uninit();
  virtual void ClearKeys();
  virtual int SetBaseUrlA(const char* url);
  virtual int SetBaseUrl(const char16_t* url);
  virtual int LoginA(const char* loginName, const char* accessKey, const char* secretKey, int reserved,
                     char* outMessage, int reserved2) = 0;
  virtual int Login(const char16_t* loginName, const char16_t* accessKey, const char16_t* secretKey, int reserved,
                    char* outMessage, int reserved2);
  virtual int GetAccountId(char16_t* out);
  virtual const char* GetAccountIdA();
  virtual char* GetMarketList(int reserved, const char* accessKey, const char* secretKey) = 0;
  virtual char* GetTickerAll(int reserved, const char* accessKey, const char* secretKey) = 0;
  virtual char* GetTicker(void* transfer, const char16_t* markets, int reserved, const char* accessKey,
                          const char* secretKey, int* outCode);
  virtual char* GetTickerA(void* transfer, const char* markets, int reserved, const char* accessKey,
                           const char* secretKey, int* outCode) = 0;
  virtual int GetBalances(char16_t* summary, char16_t* codeList, int* codeCount, const char16_t* pairPrefix,
                          const char16_t* listStart, const char16_t* listExtra, void* context,
                          callbackdef_on_balance_item callback) = 0;
  virtual int PlaceOrderA(int side, const char* market, double volume, double price, double funds, double* outVolume,
                          double* outPrice, const char* paymentCurrency, long identifier, char16_t* outText,
                          char16_t* outName) = 0;
  virtual int PlaceOrder(int side, const char16_t* market, double volume, double price, double funds, double* outVolume,
                         double* outPrice, const char16_t* paymentCurrency, long identifier, char16_t* outText,
                         char16_t* outName) = 0;
  virtual const char16_t* GetErrorText();
  virtual void SetErrorText(const char16_t* text);
  virtual double GetBalanceValue(int reserved);
  virtual double GetBalanceValue2(int reserved);
  virtual void SetBalanceValue(double value, int reserved);
  virtual void SetBalanceValue2(double value, int reserved);
  virtual int GetDayCandles(const char16_t* market, int count, char** outReply);
  virtual int GetDayCandlesA(const char* market, int count, char** outReply);
  virtual int ParseOrderReplyA(const char* reply, double* outUnits, double* outPrice, char16_t* outText,
                               char16_t* outName) = 0;
  virtual int ParseOrderReply(const char16_t* reply, double* outVolume, double* outPrice, char16_t* outText,
                              char16_t* outName) = 0;
  virtual int GetOrderReplyText(const char* reply, double* outUnits, double* outPrice, char16_t** outText) = 0;

  // ---- the agent record (sizes include the terminator)
  char m_szBaseUrl[100] = {};
  char m_szLoginName[50] = {};
  char m_szAccountId[50] = {};
  char m_szAccessKey[100] = {};
  char m_szSecretKey[100] = {};
  char16_t m_szErrorText[200] = {};
  double m_dBalance1 = 0;
  double m_dBalance2 = 0;
  CURL* m_pTransfer = nullptr;  // CNaverAgent only

 protected:
  // The body shared by ParseOrderReplyA of every agent: the status number
  // (its result in the signed-header agents) and the decoded message; `bytes`
  // gets twice the number of characters written (the result of the others).
  // outText holds 2000 characters (at most 1999 are written). A null reply or
  // outText gives -1 (and `bytes` -1) and writes nothing.
  int ParseOrderReplyCommon(const char* reply, double* outUnits, double* outPrice, char16_t* outText, char16_t* outName,
                            bool clearName, int* bytes);
  // The login frame: outMessage emptied before, keys stored on 1 and emptied
  // on every other result.
  int FinishLogin(int result, const char* loginName, const char* accessKey, const char* secretKey);
  // The keys of GetMarketList/GetTickerAll/GetTickerA: the given ones when
  // both are given, else the stored ones.
  void ChooseKeys(const char* accessKey, const char* secretKey, const char** useAccess, const char** useSecret) const;
  // True when the login name and the keys fit their fields whole: a key that
  // would be stored cut is refused before the login request, so the stored
  // keys are always the ones the exchange accepted.
  bool LoginTextsFit(const char* loginName, const char* accessKey, const char* secretKey) const;
};
