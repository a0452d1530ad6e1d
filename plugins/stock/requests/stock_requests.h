#pragma once
// CStockRequests: the stock view's requests to the broker, without windows.
// Each builder sets the request's inputs on the control in order and sends
// it under its request name, TR code and screen number; the state the
// replies and the command queue read (busy bits, request kinds, the price
// request lists, the holdings listing) lives here. The view owns one, points
// it at its control (CKHOpenAPI::GetControl()) and fills the hooks.
//
// Every builder first asks IsBrokerApiReady and returns its not-ready value
// without a control; nothing is then sent or logged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "broker/broker_control.h"

struct Stock_s;
struct StockTrade_s;

// Screen numbers of the view's requests.
#define STOCK_SCREEN_PRICES 7700
#define STOCK_SCREEN_HOLDINGS 7703
#define STOCK_SCREEN_DEPOSIT 7704
#define STOCK_SCREEN_YIELD 7705
#define STOCK_SCREEN_STOCK_INFO 7712
#define STOCK_SCREEN_FOREIGN_TOP 7718
#define STOCK_SCREEN_DAILY_PRICES 7721
#define STOCK_SCREEN_INVESTOR_CHART 7727
#define STOCK_SCREEN_INVESTOR_TOTALS 7728
#define STOCK_SCREEN_INVESTOR_TREND 7729
#define STOCK_SCREEN_CANDLES 7730
#define STOCK_SCREEN_ORDERS 8888

// Result of a send refused while the broker's connection-lost window is known.
#define STOCK_RQ_DISCONNECTED (-301)
// The control's answer that asks for the account password first.
#define STOCK_RQ_PASSWORD_NEEDED (-202)

// Bits of the price-request flags, the holdings busy word and the deposit busy word.
#define STOCK_PRICE_REGISTERING 0x2
#define STOCK_HOLDINGS_BUILDING 0x20000
#define STOCK_DEPOSIT_BUILDING 0x1
#define STOCK_DEPOSIT_RETRY_ARMED 0x2
// The order-state bit of a sent holdings request.
#define STOCK_ORDER_HOLDINGS_SENT 0x200

// Flags of SendStockOrder.
#define STOCK_ORDER_UPLOAD 0x1
#define STOCK_ORDER_SOUND 0x2
#define STOCK_ORDER_ROW 0x4

// Length limit of the price request lists (characters).
#define STOCK_PRICE_LIST_CHARS 1000

// What an order carries to the order list, the sound queue and the upload.
struct stock_order_s {
  int order_type = 1;  // 1 buy, 2 sell
  int credit = 0;      // 0 cash
  Stock_s* stock = nullptr;
  std::u16string code_text;    // for the upload only
  int quantity = 0;            // as sent
  int price = 0;               // as sent
  double reference_price = 0;  // for the upload only
  std::u16string loan_date;
  int flags = 0;
  int auto_flag = 0;  // for the order-list row only
  StockTrade_s* holding = nullptr;
  void* transfer = nullptr;
};

// Where the watched prices come from (filled by the view for one build).
struct stock_watch_sources_s {
  std::vector<Stock_s*> holdings;         // the holdings entries' stocks in list order, linked
  std::vector<Stock_s*> monitored;        // the monitored set
  std::u16string selected;                // the code of the stock selected in the view
  std::vector<std::u16string> flagged;    // the expert group's flagged codes
  std::vector<std::u16string> favorites;  // the interest map's codes of value 0
};

// Most codes of one registration (the broker's limit).
#define STOCK_PRICE_LIST_MAX_CODES 100

class CStockRequests {
 public:
  // ---- links ---------------------------------------------------------------
  talvoro::BrokerControl* m_pControl = nullptr;  // null: no broker
  // Monotonic milliseconds and today's date ("%04d%02d%02d").
  std::function<uint32_t()> tick_count;
  std::function<std::u16string()> today;
  // A line for the view's log, its line end included.
  std::function<void(const std::u16string&)> log;
  // A numbered trade event (text, kind).
  std::function<void(const std::u16string&, int)> trade_event;
  // Stamps every holdings entry with the check number; the entry count.
  std::function<int(int32_t)> stamp_holdings;
  // Starts the view's one-time timer (id, milliseconds).
  std::function<void(int, int)> start_timer;
  // Whether a code is a known stock (a leading 'A' or 'B' ignored).
  std::function<bool(const std::u16string&)> is_known_stock;
  // After an accepted order: the sound (0 buy, 1 sell), the order-list row,
  // the upload.
  std::function<void(int)> queue_sound;
  std::function<void(const stock_order_s&)> add_order_row;
  std::function<void(const stock_order_s&)> upload_order;

  // ---- state read by the queue, the replies and the events -------------------
  int32_t m_nCodeCount = 0;                       // codes loaded from the broker
  std::u16string m_strAccount;                    // empty: no account
  std::vector<std::u16string> m_arLoginAccounts;  // the accounts of the login info
  uint8_t m_bSellByEachLoan = 0;
  uint8_t m_bSoundOn = 0;
  uint8_t m_bOrderUploadOn = 0;
  uint8_t m_bPriceSimulation = 0;
  uint8_t m_bConnected = 0;     // the broker's connected bit
  int m_nDisconnectedMark = 0;  // the connection-lost window is known
  uint32_t m_dwLastRequestTick = 0;
  uint32_t m_dwLastPriceRequestTick = 0;
  uint32_t m_dwLastHoldingsTick = 0;
  int32_t m_nPriceRequestCount = 0;
  uint8_t m_bPriceFlags = 0;
  std::u16string m_strPriceList;  // codes each followed by ';'
  int32_t m_nPriceListCount = 0;
  std::u16string m_strLastRegisteredList;
  int32_t m_nCurrentRequestKind = 0;
  uint32_t m_dwOrderState = 0;
  int32_t m_nBalanceRequestCount = 2;
  int32_t m_nContinuation = 0;  // 0, or 2 while pages remain
  int32_t m_nHoldingsRowTotal = -1;
  int32_t m_nSeparateCount = -1;
  int32_t m_nFirstReplyMark = 0;
  uint32_t m_dwHoldingsBusy = 0;
  uint32_t m_dwDepositBusy = 0;
  void* m_pOwnTransfer = nullptr;
  uint8_t m_bCafePriceSync = 0;      // the option cafe_item_price_sync_on
  uint8_t m_bFavoritesInPrices = 0;  // "Stock-RealtimePriceWithFavorItems"
  std::u16string m_strFlaggedCodes;  // ','-separated, for the trading dialogs
  int32_t m_nLastBuildCount = 0;     // codes put into the last list build
  // The price request list with the codes of new fills added, registered and
  // emptied by the waiting-codes command (7723).
  std::u16string m_strWaitingList;
  int32_t m_nWaitingListCount = 0;
  // The alternate dispatch marker: while it is not 0 the idle job asks for
  // the holdings listing again (-1 at start; a fill notice sets bit 1, the
  // end of a listing clears it).
  int32_t m_nAltDispatchMark = -1;
  // Log marks: 1 this listing logged its first reply, 2 the account yield
  // reply was logged once, 8 the first order or balance notice was logged.
  uint8_t m_bLogMarks = 0;
  // The broker login is recorded (set by the login, cleared when the
  // connection is lost).
  uint8_t m_bLoggedIn = 0;
  // Daily-price rotation.
  size_t m_nRotationPos = 0;
  int32_t m_nRotationRequests = 0;
  int32_t m_nRotationDone = 0;
  std::u16string m_strRotationCode;
  // Investor requests: the stock asked for, the date texts of its newest
  // reply row and the amount-or-quantity choice (1 amounts).
  Stock_s* m_pInvestorStock = nullptr;
  std::u16string m_strInvestorFrom;
  std::u16string m_strInvestorTo;
  uint8_t m_bInvestorAmounts = 0;

  // ---- builders -------------------------------------------------------------
  int IsBrokerApiReady(std::u16string* name) const;
  // -301 and nothing sent while the connection-lost window is known or
  // `query_blocked` says the broker's message window is open.
  int SendTrRequest(const std::u16string& rqName, const std::u16string& trCode, int prevNext, int screen);
  std::function<bool()> query_blocked;
  int RequestDeposit(const std::u16string& account);
  int RequestAccountBalance(const std::u16string& account, int holdingsList, int countFlag, int form);
  int RequestAccountYield(const std::u16string& account);
  int RequestStockInfo(const std::u16string& code, Stock_s* stock, int screen);
  int RequestChartData(Stock_s* stock, const std::u16string& code, int kind, int tickRange, int* result);
  int RequestDailyPrices(const std::u16string& code, const std::u16string& date);
  int RequestForeignTopTrades(const std::u16string& date);
  int RequestInvestorTrend(Stock_s* stock, const std::u16string& code, const std::u16string& date, bool chartForm,
                           int amountChoice);
  int RequestInvestorTotals(Stock_s* stock, const std::u16string& code, const std::u16string& from,
                            const std::u16string& to, int amountChoice);
  int RegisterRealTimeCodes(int kind, const std::u16string* list, int count, int* result);
  int RegisterCodeList(const std::u16string& list, int count);
  // Builds the watched-price list from `sources` and registers it.
  void RegisterWatchPrices(int pauseFlag, int pauseMs, int force);
  std::function<void(stock_watch_sources_s&)> watch_sources;
  std::function<void(int)> sleep_ms;
  // The next stock of the main map (`stocks`, in key order) not yet analysed
  // (any with `force`); 1 when its daily prices were asked for.
  int RequestNextDailyPrices(const std::u16string& date, int force);
  std::function<std::vector<Stock_s*>()> main_stocks;
  // The gate every order passes before it reaches the control: the view's
  // order routine below and the dialogs' own order calls alike. 0 when the
  // order may go out; -998 without a control, a connected broker login (a
  // lost connection counts as none) or a selected account of the login, and
  // for less than one whole share; -307 in simulation (`simulation` set or
  // the price simulation on). A refusal is told to `order_refused` (result,
  // stock, the caller's text, quantity) before the gate returns, so that its
  // trade-log line is written before anything shows the order.
  int GateOrder(double quantity, int simulation, Stock_s* stock, const std::u16string& what);
  std::function<void(int, Stock_s*, const std::u16string&, double)> order_refused;
  // Sends a buy (1) or sell (2) at market price after GateOrder (its
  // refusals returned as they are). Quantity and price go out whole.
  int SendStockOrder(int orderType, int credit, Stock_s* stock, const std::u16string& codeText, double quantity,
                     double price, double referencePrice, const std::u16string& loanDate, int flags, int autoFlag,
                     StockTrade_s* holding, void* transfer);

  // A quantity or price as the broker takes it: rounded to 1e-6, then the
  // whole part (6.9999999 is 7).
  static int WholeOrderValue(double value);

 private:
  void Log(const std::u16string& text) const;
  void SetInputs(const std::vector<std::pair<const char16_t*, std::u16string>>& inputs) const;
  std::u16string LoanKind() const;
};
