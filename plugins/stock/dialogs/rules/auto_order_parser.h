#pragma once
// ParseAutoOrderRecords: the one reader of the web API's automatic buy and
// sell lists ("stock/order_list" with auto=1). It turns one list (a part of
// the reply, as wide text) into rows of WX_STOCK_ORDER_A, one analysis record
// per stock and the set of conditions that occur. Window-free; the caller
// owns the maps and the database handle and decides what to clear first.
//
// Records open with {"nth": and end at the next '}'; fields are the quoted
// text behind their "key": (no escapes). A record without code, date or
// condition number, or of a stock the view does not hold, is skipped.
// Rows: idx continues after the table's largest so that a buy list and a
// sell list never share numbers; reg_date is the insert time; every value is
// bound. In a sell list each stored sell closes the newest matching
// automatic buy that is still open (is_sold 1 becomes 3), chosen by its
// unique idx; an index of the automatic buys by user and code is made for
// that search when missing. A
// record whose insert fails (a price text that is not a plain decimal number,
// or a database error) is not counted and closes nothing; its analysis entry
// stays. Field values longer than their buffers are cut, and so is a record
// body longer than 1999 characters. A value without its closing quote is
// empty. One call runs in one transaction of its own unless the caller's
// context says it runs inside one.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "condition_hits.h"
#include "varnock/stock_records.h"

struct sqlite3;

namespace talvoro {

// The conditions met in the parsed records: number -> the name text of the
// condition-number map (not a copy).
using ResultConditionMap = std::map<int32_t, const std::u16string*>;

// Capacities of the record's field buffers (characters with the terminator).
inline constexpr size_t kAutoOrderBodyChars = 2000;
inline constexpr size_t kAutoOrderCodeChars = 200, kAutoOrderTitleChars = 200, kAutoOrderDateChars = 30;
inline constexpr size_t kAutoOrderPriceChars = 20, kAutoOrderEqIdxChars = 20, kAutoOrderEqNameChars = 200;
inline constexpr size_t kAutoOrderKindChars = 20;

// What the owning dialog lends one call.
struct auto_order_context_s {
  sqlite3* db = nullptr;          // Settings\data.db of the view
  std::mutex* db_lock = nullptr;  // the view's data-database lock; held for the whole call when given
  uint32_t user_idx = 0;
  const ConditionNumberMap* conditions = nullptr;  // read only
  ResultConditionMap* result_conditions = nullptr;
  StockAnalyzeMap* analysis = nullptr;  // keys and records owned (GfxStockAnalyzeDataFree)
  // The view's main-map lookup (a leading 'A' or 'B' ignored).
  std::function<Stock_s*(const char16_t* code)> find_stock;
  // A view-log line (the text ends in "\r\n").
  std::function<void(const std::u16string& line)> append_log;
  // Seconds now (time(nullptr) when not set); the tests' clock.
  std::function<time_t()> now;
  // Call inside a transaction the caller opened (no BEGIN/COMMIT of its own).
  bool in_transaction = false;
};

// Records taken from `text` (0 for null or empty).
int ParseAutoOrderRecords(const auto_order_context_s& context, const char16_t* text, bool sellList);

// Local-time seconds of a parsed date (daylight saving as the system decides);
// 0 for a date before 1970 or one the system cannot convert.
time_t AutoOrderLocalSeconds(const SYSTEMTIME& date);

}  // namespace talvoro
