#pragma once
// The stock view's stock collections (the records of the stock data
// library), kept apart from the window code so that they can be tested
// without a view: the stock maps, the monitored and interest sets, the
// holdings, the sell and notification queues and the trade-option set, with
// their lookups, the code lists sent to the broker for real-time prices and
// the text form in which the monitored set travels to and from the server.
//
// Ownership: the main map owns its records; the second, monitored and
// interest maps hold key copies of their own (freed on erase) and records of
// the main map; the holdings own their entries; the queues only refer to
// entries; the trade-option set owns its options. Nothing here locks: the
// view holds its lock around every call that other threads may race.
#include <varnock/stock_records.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Code-keyed 32-bit values (the interest set).
using StockInterestMap = std::map<char16_t*, int32_t, cmp_str>;

// Limits of the code lists and of the monitored settings text (characters).
constexpr size_t kRealTimeListChars = 999;
constexpr size_t kMonitoredSettingsChars = 1999;
// Most codes AppendMapCodes puts into one text.
constexpr int kMapCodesMax = 99;
// Longest entry and field of a downloaded monitored settings text (bytes);
// a field of kMonitoredFieldSkip characters or more is skipped.
constexpr size_t kMonitoredEntryBytes = 999;
constexpr size_t kMonitoredFieldSkip = 50;

// One entry of a downloaded monitored settings text.
struct stock_monitor_entry_s {
  std::u16string code;
  StockMonitor_s block{};
};

// The values of one holdings line of a balance reply, in the order the
// holdings listing hands them over (see CStockView::AddHoldingFromBalance).
struct stock_balance_line_s {
  int row = 0;
  int first_listing = 0;  // 1 during the first holdings listing since start
  Stock_s* stock = nullptr;
  double quantity = 0;
  int kind = 1;  // 1 cash, 2 credit
  int side = 0;
  int option_create_mode = 0;
  int auto_sell_default = 0;
  double loan_rate = 0;  // the stock's credit rate, percent
  uint32_t loan_date = 0;
  double default_min_take_profit_rate = 0;
  double default_stop_loss_rate = 0;
  double stop_loss_rate = 0;
  double avg_price = 0;
  double purchase_amount = 0;
  double eval_amount = 0;
  double eval_profit = 0;
  double profit_rate = 0;
  double own_profit_rate = 0;  // profit rate on own capital
  double fees = 0;
  double unused = 0;
  int user_set = -1;  // the user-set value for the option
  int option_init = 0;
  int refresh_skip = 0;
  int check_number = -1;  // below 0: the current balance-request count
};

class CStockCollections {
 public:
  CStockCollections();
  ~CStockCollections();
  CStockCollections(const CStockCollections&) = delete;
  CStockCollections& operator=(const CStockCollections&) = delete;

  // ---- the collections ----------------------------------------------------
  StockMap& Main();
  StockMap& Second();
  StockMap& Monitored();
  StockInterestMap& Interest();
  StockTradeVector& Holdings();
  StockTradeQueue& SellQueue();
  StockTradeQueue& NotifyQueue();
  TradeOptMap& TradeOptions();

  // A malloc'd copy of a code for a map key (null for null).
  static char16_t* CopyKey(const char16_t* code);

  // ---- stocks -------------------------------------------------------------
  // A new zero-filled stock of `code` (at most 20 units) in the main map, or
  // the one already there.
  Stock_s* AddStock(const char16_t* code);
  // The stock of the main map with `code`, a leading 'A' or 'B' ignored; null when none.
  Stock_s* FindStock(const char16_t* code) const;
  // With `strip` a leading 'A' or 'B' is skipped; with `alsoSecond` the
  // second map is asked when the main map lacks the code.
  Stock_s* FindStock(const char16_t* code, bool strip, bool alsoSecond) const;
  // By name, case-insensitively: the first exact match in `market`, else the
  // last exact match, else the last partial match in `market`, else the
  // partial match with the smallest market character.
  Stock_s* SearchStockByName(const char16_t* pattern, char market) const;
  size_t StockCount() const;
  // Calls `fn` for every stock of the main map, in key order.
  void ForEachStock(const std::function<void(Stock_s*)>& fn) const;
  size_t HoldingCount() const;
  // A rate event for one stock: rate, price = (rate / 100 + 1) x base price
  // and the change; a base price of 0 or less first takes `eventPrice`.
  static void ApplyRate(Stock_s* stock, double rate, double eventPrice);
  static double Rate(const Stock_s* stock);
  static double Price(const Stock_s* stock);
  static double BasePrice(const Stock_s* stock);
  static double Change(const Stock_s* stock);
  static void SetBasePrice(Stock_s* stock, double price);

  // ---- the monitored set --------------------------------------------------
  // A leading 'A' or 'B' skipped.
  Stock_s* FindMonitored(const char16_t* code) const;
  // Under a copy of the stock's code; false when it is there already.
  bool InsertMonitored(Stock_s* stock);
  // Frees the key; false when absent.
  bool EraseMonitored(const char16_t* code);
  // Keys freed, records kept.
  void ClearMonitored();
  // The monitored set emptied with its real-time list (length and send
  // position 0), its settings text and base64 form; `furtherLists` also
  // empties the two further code lists.
  void ClearMonitoredSet(bool furtherLists);
  // "%s%c" per monitored code in key order, at most kRealTimeListChars.
  std::u16string MonitoredCodeList(char16_t separator, int* count = nullptr) const;
  // One "%s:%s:%d:...;" entry per monitored stock, at most kMonitoredSettingsChars.
  std::u16string MonitoredSettingsText() const;
  static std::u16string MonitoredSettingsEntry(const Stock_s* stock);
  // The text's base64 form (UTF-8 first).
  static std::string SettingsBase64(const std::u16string& text);
  // Decodes a downloaded monitored settings text; false when it is not base64.
  static bool ParseMonitoredSettings(const char* base64, std::vector<stock_monitor_entry_s>* entries);
  // AddMyStock's defaults of buy range 1 from the stock's price.
  static void SetDefaultBuyRange(Stock_s* stock, double perOrderAmount);

  // ---- the interest set ---------------------------------------------------
  // false when present already.
  bool InsertInterest(const char16_t* code, int32_t value);
  bool EraseInterest(const char16_t* code);
  // -1 when absent.
  int FindInterest(const char16_t* code) const;

  // ---- holdings, queues, trade options ------------------------------------
  // A leading 'A' or 'B' skipped; kind -1 matches any kind and loan date.
  StockTrade_s* FindHolding(const char16_t* code, int kind, uint32_t loanDate) const;
  // Some entry with its auto-sell flag set and the stock's code.
  bool IsHeld(const Stock_s* stock) const;
  static StockTrade_s* FindQueued(const StockTradeQueue& queue, int kind, int side, const char16_t* code,
                                  uint32_t loanDate);
  // A leading 'A' or 'B' of the code skipped.
  trade_opt_s* FindTradeOption(const char16_t* code, int32_t kind, uint32_t loanDate, uint8_t side) const;

  // ---- code lists ---------------------------------------------------------
  // Whether `code` is one of the `separator`-separated codes of `list`.
  static bool ListHasCode(const std::u16string& list, const char16_t* code, char16_t separator);
  // Copies the code into an empty list, else appends separator and code
  // unless checkPresent and the list holds it as a whole code. true when added.
  static bool AppendCode(std::u16string& list, const char16_t* code, char16_t separator, bool checkPresent);
  // Each code of the map in key order unless the text holds it as a whole
  // word, at most kMapCodesMax; onlyFlagged takes records of list kind 1.
  static int AppendMapCodes(const StockMap& map, std::u16string& text, char16_t separator, bool onlyFlagged);
  static int AppendMapCodes(const std::map<std::u16string, Stock_s*>& map, std::u16string& text, char16_t separator,
                            bool onlyFlagged);
  // "%s(%s)외 총 %d개" of the first monitored stock; the count.
  int MonitoredSummary(std::u16string* text) const;

  // ---- state of the lists (the view's timer and lists read it) ------------
  std::u16string m_strRealTimeList;  // monitored codes each followed by the separator
  int32_t m_nRealTimeListLength = 0;
  int32_t m_nRealTimeSendPos = 0;      // reset whenever the list changes
  std::u16string m_strExpertCodeList;  // the expert-group dialog's list
  std::u16string m_strExtraCodeList;
  std::u16string m_strMonitoredSettings;  // the settings text
  std::string m_strMonitoredSettingsBase64;
  int m_nMonitoredChanged = 0;     // 2: the monitored set changed
  int m_nRegistrationChanged = 0;  // 2: the real-time registration is due

  // Empties the second map (its records are the main map's).
  void ReleaseSecond();
  // Empties the monitored and interest maps, the holdings, the queues and the
  // trade options (they refer to the entries); with `withStockMaps` also both
  // stock maps (the main map frees its records).
  void ReleaseAll(bool withStockMaps);

 private:
  struct Impl;
  Impl* impl_;
};
