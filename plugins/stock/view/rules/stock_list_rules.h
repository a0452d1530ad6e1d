#pragma once
// The window-free rules of the stock view's lists: the edit constraints of
// their option columns, what a stock shows in the all-stocks grid (which rows
// a fill or a filter pass shows, the footer counts and the rise/fall text),
// the values of an order-list row, the next code of the real-time list and
// the stock information page (its addresses and the test that a fetched page
// is one).
//
// This header names neither Varnock's records nor the framework's list
// classes: the view's list code (stock_view_lists.cpp, on the framework's
// headers) reads the records only through the views below, which
// stock_list_rules.cpp fills from Varnock's header. Pointers in the views
// point into the stock or the entry and are valid while it lives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/types.h"

struct Stock_s;
struct StockTrade_s;
class CXTPReportRecordItemEditOptions;

namespace talvoro {

// ---- edit constraints of the option columns
// Each replaces the column's constraints with its (caption, value) pairs and
// sets the allow-edit and only-listed flags; the number of entries added, 0
// for null options.
// "알람없음" 1, "상승알람" 3, "하락알람" 2, "상승+하락알람" 4.
int FillAlarmTypeConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL onlyListed);
// The market characters: "1:코스피" '1' ... "H:HONGKONG" 'H' (11 entries).
int FillMarketConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL onlyListed);
// Short form: "", "매수", "매도" (0, 1, 2); long form: eight entries
// ("" 0, "매수 희망" 1, the four watches 2, 20, 5, 21, "주문" 3, "체결" 4).
int FillMonitorTypeConstraints(CXTPReportRecordItemEditOptions* options, BOOL shortForm, BOOL allowEdit,
                               BOOL onlyListed);
// "0.전량매도" 100, then "%d%%매도" for 95, 90, ... 5 (20 entries). Returns 0
// whatever it added.
int FillSellWeightConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL onlyListed);

// ---- what the lists read and write of a stock
struct stock_row_view_s {
  Stock_s* stock = nullptr;
  const char16_t* code = u"";
  const char16_t* name = u"";     // never null
  const char16_t* comment = u"";  // extra_text, never null
  int market = 0;                 // the market character
  double price = 0;
  double base_price = 0;
  double change = 0;
  double rate = 0;
  double day_high = 0;
  double day_low = 0;
  double volume = 0;
  double trade_score = 0;
  double sensitivity = 0;
  double margin_percent = 0;            // loan_rate
  const int32_t* price_hist = nullptr;  // 20 slots
  int sample_count = 0;
  const SYSTEMTIME* expiry = nullptr;
  Stock_s* paired = nullptr;
  double paired_price = 0;
  double paired_rate = 0;
  double paired_change = 0;
  int tick_count = 0;  // real-time ticks received
  // The stock's rows: all-stocks, holdings, investor trades, split account,
  // watch.
  void** grid_row = nullptr;
  void** holding_row = nullptr;
  void** foreigner_row = nullptr;
  void** split_row = nullptr;
  void** watch_row = nullptr;
};
// The view of a stock; the defaults for a null stock.
stock_row_view_s StockRowView(Stock_s* stock);

// ---- the all-stocks grid
// The view's grid options. The two exclude options and common-shares-only
// have no command; they start off, off and on.
struct market_filter_s {
  BYTE interest_only = 0;    // "관심종목만 보기"
  BYTE exclude_managed = 0;  // managed or warned stocks
  BYTE exclude_credit = 0;   // credit-possible stocks
  BYTE common_only = 1;      // codes ending in '0'
  int score_mode = 0;        // 0 all, 1 to 3 the three steps of the 5/20-day test
  double price_min = 0;      // the stock search's price range, 0 = no bound
  double price_max = 0;
};

// Whether the full fill shows the stock's row (market '3' has none).
bool MarketFillShows(const Stock_s* stock, const market_filter_s& filter);
// Whether a filter pass shows the stock's row.
bool MarketFilterShows(const Stock_s* stock, const market_filter_s& filter);

// The footer counts of a fill or filter pass.
struct market_counts_s {
  int caution = 0;  // a non-empty caution text
  int credit = 0;   // credit-possible
  int managed = 0;
  int rising = 0;   // change above 0
  int falling = 0;  // change below 0
};
void CountMarketStock(const Stock_s* stock, market_counts_s* counts);
// "상승(%d)/하락(%d) (%.1lf)"; empty unless both counts are above 0.
std::u16string RiseFallText(int rising, int falling, double ratio);

// ---- order-list rows
// The constructor arguments of a CStockTradeResultRecord (in its order) that
// the order list fills; the rest of the 50 are 0 or empty.
struct order_row_values_s {
  int market = 0;
  int creditType = 0;
  int special = 0;
  int group = 0;
  const char16_t* code = u"";
  const char16_t* name = u"";
  const char16_t* comment = u"";
  int autoTrade = 0;
  int rebuy = 0;
  int liquidate = 0;
  double sellWeight = 0, stopLossRate = 0, minProfitRate = 0, gapRate = 0, splitValue = 0;
  const char16_t* rangeText = nullptr;
  double count = 0, orderQty = 0;
  double splitQty = 0, splitAmount = 0, sellBlockedQty = 0, rebuyQty = 0, rebuyLimit = 0;
  uint32_t loanDate = 0;
  std::u16string expiryText;
  double price = 0, rate = 0, premiumRate = 0, pairPrice = 0, pairRate = 0;
  double heldQty = 0, evaluation = 0, evalProfit = 0, fees = 0, profitRate = 0, preservedRate = 0, ownProfitRate = 0,
         purchase = 0, marginPercent = 0;
  const SYSTEMTIME* expiryDate = nullptr;
  int splitAccount = 0;
  void** entryOrderRow = nullptr;  // where the entry keeps its order row (null without an entry)
};
// A sent order of `stock` (AddOrderResultRecord): `timeText` in the expiry
// cell, the amount quantity x price as evaluation and purchase, amount x fee
// rate as the profit cell. A null stock gives the defaults.
order_row_values_s OrderResultValues(Stock_s* stock, int group, double quantity, int autoFlag, int creditType,
                                     int special, double feeRate, const std::u16string& timeText);
// An order made from a holdings entry (AddOrderListRow); `timeText` is used
// when `addTime` is set or the group is 2. False for a null entry or stock.
bool OrderListValues(StockTrade_s* entry, int group, bool addTime, const std::u16string& timeText,
                     order_row_values_s* out);

// A holding's split quantity and amount when either is not set yet (0 or
// less): amount = price x quantity, capped at the largest split order (the
// quantity then follows from the cap), raised to `minOrderMoney` when below
// it. Nothing for a null entry or a price of 0 or less.
void FillUnsetSplitValues(StockTrade_s* entry, double price, double minOrderMoney);

// ---- the real-time code list
// The code at *position of `list` up to the next separator (or the end);
// *position moves just past the separator, or becomes -1 after the last
// code. False (nothing moved) when the position is negative or not below the
// list's length.
bool NextListCode(const std::u16string& list, int* position, char16_t separator, std::u16string* code);

// ---- the stock information page
struct info_page_templates_s {
  std::u16string domestic;   // "/item/main.nhn#/stocks/%s/total" after its host
  std::u16string overseas1;  // "/worldstock/stock/%s%hs%hs/total", markets 'D' and 'H'
  std::u16string overseas2;  // the same, market 'N'
  std::u16string etf;        // "/worldstock/etf/%s%hs%hs/total", market 'A'
};
// The page addresses of a stock (narrow texts); 0 when an out text is
// missing, else 1. The templates' "%s", "%hs" and "%S" fields are filled in
// order (a third field with an empty text), "%%" gives '%'; nothing else in
// a template is read as a field.
int BuildStockInfoPageUrls(const info_page_templates_s& templates, const Stock_s* stock, std::string* address,
                           std::string* second, std::string* suffix);
// Whether a fetched page (UTF-8) is a stock's information page: the content
// of its property="og:title" tag is not `genericTitle` and contains '-'.
bool IsStockInfoPage(const char* page, size_t length, const std::u16string& genericTitle);

}  // namespace talvoro
