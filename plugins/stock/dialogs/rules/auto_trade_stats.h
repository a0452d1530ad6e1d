#pragma once
// The statistics of the automatic trades per condition formula, apart from
// the windows: the download of the last 60 days of automatic buys and sells
// ("stock/order_list"), their storage through ParseAutoOrderRecords, the
// summary per condition (one grouped query), the detail rows, the bar points
// and the best condition. The dialogs run these on their analysis worker and
// post the results to their window.
//
// A failed fetch keeps what is stored: the maps and WX_STOCK_ORDER_A are
// emptied and refilled in one transaction, and only when an HTTP-200 reply
// with the lists came.
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "auto_order_parser.h"
#include "business_lists.h"

struct sqlite3;

namespace talvoro {

inline constexpr int kAutoOrderDays = 60;          // the download's period
inline constexpr int kAutoOrderDetailLimit = 500;  // rows of the detail list
inline constexpr size_t kBestNameChars = 99;       // the best condition's name
inline constexpr size_t kImprovingChars = 199;     // the improving-conditions text
inline constexpr char16_t kNoConditionLabel[] = u"*조건식 없음";
// The states of WX_STOCK_ORDER_A.is_sold.
inline constexpr int kAutoOrderHeld = 1, kAutoOrderSell = 2, kAutoOrderClosedBuy = 3;

// The arguments of one CStockEqAnalyzeRecord (statistics or detail row).
struct eq_analyze_row_s {
  int number = 0;
  int32_t condition = 0;
  int32_t state = 0;
  std::u16string condition_name;
  bool has_code = false;  // a detail row with a code gets the "정보" button
  std::u16string code, title, buy_date, sell_date;
  int32_t keep_days = 0, spent_days = 0, buy_count = 0, sell_count = 0;
  double current_rate = 0, average_rate = 0, lowest_rate = 0, highest_rate = 0;
  int32_t current_price = 0, buy_price = 0, sell_price = 0;
};

// One group of bars: the label and the three values (buys, sells, closed buys).
struct condition_bar_s {
  std::u16string label;
  double buys = 0, sells = 0, closed = 0;
};

// The best condition of the last fill.
struct condition_best_s {
  const summary_data_s* summary = nullptr;  // in the summary map; null when none
  int32_t number = 0;
  std::u16string name;       // at most kBestNameChars
  std::u16string improving;  // "%d:%s;" per improving condition, at most kImprovingChars (whole entries)
};

// Start date of the download: `now` less 60 days, local "%Y-%m-%d".
std::u16string AutoOrderStartDate(time_t now);
// The query of the download behind `apiUrl` (the address of "stock/order_list").
std::string AutoOrderListUrl(const std::string& apiUrl, int count, const std::u16string& startDate, int agc, int uidx,
                             const std::string& token, const std::string& extraQuery, int condition);

// The two lists of a reply (UTF-8 converted to wide): the buy list from its
// "\"data\":[" key, the sell list from the second character of
// "\"s-data\":["; each runs up to the other list's key when that follows,
// else to the end.
struct auto_order_lists_s {
  bool has_buys = false, has_sells = false;
  std::u16string buys, sells;
};
// False when the reply holds neither list key.
bool SplitAutoOrderReply(const std::u16string& reply, auto_order_lists_s* lists);

// Empties the analysis map, the result-condition map and the summary map
// (their records released).
void ClearAutoOrderResults(StockAnalyzeMap* analysis, ResultConditionMap* conditions, summary_data_map_t* summary);

// Replaces the stored orders by the lists: in one transaction the table is
// emptied and both lists parsed (into fresh maps, which replace the
// context's analysis and result-condition maps, and empty `summary`, only
// once the rows are committed); `step(2)` is called when the sell list
// starts (status texts and progress of the caller). The context's lock is
// held for the whole store. Records taken, or -1 when the database refused
// (then the table and the maps are as they were).
int StoreAutoOrderLists(const auto_order_context_s& context, summary_data_map_t* summary,
                        const auto_order_lists_s& lists, const std::function<void(int list)>& step);

// The summary per condition and the detail rows (at most 500, numbered from
// 1) from the table; the number of group rows read.
int CalcConditionStatistics(sqlite3* db, std::mutex* dbLock, summary_data_map_t* summary,
                            std::vector<eq_analyze_row_s>* details);
// The bars, statistics rows (numbered from 0) and the best condition of the
// summary map, in ascending condition number.
void FillConditionStatistics(const summary_data_map_t& summary, std::vector<condition_bar_s>* bars,
                             std::vector<eq_analyze_row_s>* rows, condition_best_s* best);

}  // namespace talvoro
