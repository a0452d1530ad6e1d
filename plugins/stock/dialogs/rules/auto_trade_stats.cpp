// The statistics of the automatic trades per condition formula.
#include "auto_trade_stats.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace talvoro {

namespace {

// The multiplication is done in time_t: 60 * 86400 = 5,184,000 seconds.
constexpr time_t kAutoOrderPeriodSeconds = time_t{kAutoOrderDays} * 86400;
constexpr char16_t kBuyListKey[] = u"\"data\":[";
// The quote that opens the buy key keeps the two searches apart: inside this key, data follows a
// '-', so looking for the buy key cannot hit the sell list.
constexpr char16_t kSellListKey[] = u"\"s-data\":[";

// CalcConditionStatistics reads both queries by column position, so a column added or moved here
// must be followed there.
const char* kGroupQuery =
    "SELECT count(idx),avg(profit_rate),max(profit_rate),min(profit_rate),is_sold,auto_eq_idx,auto_eq_name "
    "FROM WX_STOCK_ORDER_A group by auto_eq_idx,is_sold";
// There is no ORDER BY, so when the table holds more rows than the limit, SQLite decides which
// ones are shown.
const char* kDetailQuery =
    "SELECT code,title,base_date,buy_date,sell_date,buy_price,buy_cnt,cur_price,sell_price,sell_cnt,profit_rate,"
    "is_sold,keep_days,spent_days,auto_eq_idx,auto_eq_name FROM WX_STOCK_ORDER_A limit ?";

// The lock of the view's data database, when one is given.
class OptionalLock {
 public:
  // A null mutex makes the guard do nothing, which lets callers that already hold the lock or need
  // none use the same code.
  explicit OptionalLock(std::mutex* lock) : lock_(lock) {
    if (lock_) lock_->lock();
  }
  ~OptionalLock() {
    if (lock_) lock_->unlock();
  }
  // A copy would unlock the same mutex a second time.
  OptionalLock(const OptionalLock&) = delete;
  OptionalLock& operator=(const OptionalLock&) = delete;

 private:
  std::mutex* lock_;
};

// A text column (UTF-16); empty for NULL.
std::u16string Text(sqlite3_stmt* st, int column) {
  // SQLite owns the returned buffer and may release it at the next step or finalize, so the text
  // is copied out at once.
  const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, column));
  return text ? std::u16string(text) : std::u16string();
}

// A price column cut to a whole number that fits 32 bits.
int32_t Whole(double value) {
  // Only NaN differs from itself. It and values outside the range must be caught first, because
  // casting them to int32_t is undefined; the cast drops the fraction, so 1234.9 gives 1234.
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// A heap copy for summary_data_s::name (released with free); null for an
// empty text.
TCHAR* HeapName(const std::u16string& name) {
  if (name.empty()) return nullptr;
  auto* out = static_cast<TCHAR*>(std::malloc((name.size() + 1) * sizeof(TCHAR)));
  // A null name is valid for the readers: FillConditionStatistics then shows kNoConditionLabel.
  if (!out) return nullptr;
  std::memcpy(out, name.data(), name.size() * sizeof(TCHAR));
  out[name.size()] = 0;
  return out;
}

// At most `limit` characters, never splitting a surrogate pair.
std::u16string Cut(std::u16string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  // If the last kept unit is the first half of a pair, it is dropped too: with limit 99 and such a
  // unit at index 98, 98 characters remain.
  if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
  text.resize(end);
  return text;
}

std::u16string Widen(const char* ascii) {
  std::u16string out;
  // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a wrong wide
  // value.
  for (; *ascii; ++ascii) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*ascii)));
  return out;
}

// The date text is plain ASCII.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

std::u16string AutoOrderStartDate(time_t now) {
  const time_t start = now - kAutoOrderPeriodSeconds;
  struct tm local {};
  // localtime_r fills the caller's own buffer, so threads do not share a result. On failure the
  // start date is empty.
  if (!localtime_r(&start, &local)) return {};
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return {};
  return Widen(text);
}

std::string AutoOrderListUrl(const std::string& apiUrl, int count, const std::u16string& startDate, int agc, int uidx,
                             const std::string& token, const std::string& extraQuery, int condition) {
  const std::string start = Narrow(startDate);
  // The texts go in as they are, without URL encoding; extraQuery has to bring its own "key=value"
  // form.
  const char* format = "%s?rsp=json&b2b=stock&cnt=%d&bos=%d&start=%s&agc=%d&auto=1&uidx=%d&tk=%s&%s&eqidx=%d";
  // The first pass only measures. Both calls must keep identical arguments, or the second would be
  // cut or leave unused bytes.
  const int size = std::snprintf(nullptr, 0, format, apiUrl.c_str(), count, 3, start.c_str(), agc, uidx, token.c_str(),
                                 extraQuery.c_str(), condition);
  if (size <= 0) return {};
  std::string url(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(url.data(), url.size(), format, apiUrl.c_str(), count, 3, start.c_str(), agc, uidx, token.c_str(),
                extraQuery.c_str(), condition);
  // Drops the extra character that was reserved for snprintf's terminator.
  url.resize(static_cast<size_t>(size));
  return url;
}

bool SplitAutoOrderReply(const std::u16string& reply, auto_order_lists_s* lists) {
  auto_order_lists_s out;
  const size_t buys = reply.find(kBuyListKey);
  const size_t sells = reply.find(kSellListKey);
  out.has_buys = buys != std::u16string::npos;
  out.has_sells = sells != std::u16string::npos;
  // Each list runs from its key to the other list's key when that follows,
  // else to the end; the sell list starts at its key's second character.
  if (out.has_buys) {
    // With the buy key at 10 and the sell key at 500, buys takes 10 to 499 and sells starts at
    // 501. In the reverse order the sell list ends where the buy key begins.
    const size_t end = out.has_sells && sells > buys ? sells : reply.size();
    out.buys = reply.substr(buys, end - buys);
  }
  if (out.has_sells) {
    const size_t end = out.has_buys && buys > sells ? buys : reply.size();
    out.sells = reply.substr(sells + 1, end - sells - 1);
  }
  const bool found = out.has_buys || out.has_sells;
  if (lists) *lists = std::move(out);
  return found;
}

void ClearAutoOrderResults(StockAnalyzeMap* analysis, ResultConditionMap* conditions, summary_data_map_t* summary) {
  // The analysis and summary maps own their records, so these are released; the condition map only
  // points at names held elsewhere, and clearing it is enough.
  if (analysis) GfxStockAnalyzeDataFree(analysis);
  if (conditions) conditions->clear();
  if (summary) GfxFreeSummaryDataMap(summary);
}

// On success `summary` is left empty, not refilled; CalcConditionStatistics has to run afterwards
// to build it from the new rows.
int StoreAutoOrderLists(const auto_order_context_s& context, summary_data_map_t* summary,
                        const auto_order_lists_s& lists, const std::function<void(int list)>& step) {
  if (!context.db) return -1;
  OptionalLock lock(context.db_lock);
  // The write lock is taken up front, so a database held by another
  // connection refuses before anything was parsed.
  if (!Exec(context.db, "BEGIN IMMEDIATE")) return -1;
  if (!Exec(context.db, "delete from WX_STOCK_ORDER_A ")) {
    Exec(context.db, "ROLLBACK");
    return -1;
  }
  // Parse into fresh maps; they replace the dialog's only once the rows are
  // committed.
  StockAnalyzeMap analysis;
  ResultConditionMap conditions;
  auto_order_context_s parse = context;
  // std::mutex is not recursive, so a second lock by the parser on this thread would not work.
  parse.db_lock = nullptr;  // held here for the whole store
  parse.analysis = &analysis;
  parse.result_conditions = &conditions;
  // SQLite refuses a BEGIN inside an open transaction, so the parser must not start its own.
  parse.in_transaction = true;
  int taken = 0;
  // Buys must be stored before sells, because each sell looks for a stored open buy to close.
  if (lists.has_buys) taken += ParseAutoOrderRecords(parse, lists.buys.c_str(), false);
  if (lists.has_sells) {
    if (step) step(2);
    taken += ParseAutoOrderRecords(parse, lists.sells.c_str(), true);
  }
  // A statement error may have rolled the transaction back on its own; then
  // there is nothing left to commit.
  const bool open = sqlite3_get_autocommit(context.db) == 0;
  if (!open || !Exec(context.db, "COMMIT")) {
    // A COMMIT that fails, for example on a busy database, can leave the transaction open; the
    // rollback brings the old rows back.
    if (open) Exec(context.db, "ROLLBACK");
    GfxStockAnalyzeDataFree(&analysis);
    return -1;
  }
  // The caller's maps are emptied before the swap, so afterwards `analysis` holds records only if
  // the context had no analysis map.
  ClearAutoOrderResults(context.analysis, context.result_conditions, summary);
  if (context.analysis) context.analysis->swap(analysis);
  if (context.result_conditions) context.result_conditions->swap(conditions);
  GfxStockAnalyzeDataFree(&analysis);  // the fresh maps when the caller kept none
  return taken;
}

// Counts are added to whatever `summary` already holds, so it must be empty on entry or the trades
// are counted twice. Without a database or a summary map no detail rows are read either, though
// `details` is still cleared.
int CalcConditionStatistics(sqlite3* db, std::mutex* dbLock, summary_data_map_t* summary,
                            std::vector<eq_analyze_row_s>* details) {
  if (details) details->clear();
  if (!db || !summary) return 0;
  OptionalLock lock(dbLock);
  int groups = 0;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, kGroupQuery, -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const double n = sqlite3_column_int64(st, 0);
      const double average = sqlite3_column_double(st, 1);
      const double highest = sqlite3_column_double(st, 2);
      const double lowest = sqlite3_column_double(st, 3);
      const int32_t state = sqlite3_column_int(st, 4);
      const int32_t condition = sqlite3_column_int(st, 5);
      ++groups;
      // operator[] inserts a null pointer for a new condition, and the reference lets the new
      // record be stored in place.
      summary_data_s*& record = (*summary)[condition];
      if (!record) {
        record = new summary_data_s{};
        record->idx = static_cast<uint32_t>(condition);
        // auto_eq_name is neither grouped nor aggregated, so SQLite takes it from a row of the
        // group; the name from the first group read stays.
        record->name = HeapName(Text(st, 6));
      }
      record->type = state;
      // A closed buy is still a buy, so it counts in both value and value3. Groups of 4 held, 2
      // sells and 3 closed give value 7, value2 2 and value3 3.
      if (state == kAutoOrderClosedBuy) {
        record->value += n;
        record->value3 += n;
      } else if (state == kAutoOrderSell) {
        record->value2 += n;
      } else {
        record->value += n;
      }
      // Unlike the counts, the type and these three rates are overwritten, so they belong to the
      // last group read for the condition.
      record->value4 = average;
      record->value5 = lowest;
      record->value6 = highest;
    }
  }
  sqlite3_finalize(st);
  // Without `details` no second statement is prepared, and the finalize below must then see null
  // rather than the finished one.
  st = nullptr;
  if (details && sqlite3_prepare_v2(db, kDetailQuery, -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_int(st, 1, kAutoOrderDetailLimit);
    while (sqlite3_step(st) == SQLITE_ROW) {
      eq_analyze_row_s row;
      row.number = static_cast<int>(details->size()) + 1;
      // The type is asked before any text conversion, after which SQLite no longer defines it.
      row.has_code = sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_bytes(st, 0) > 0;
      row.code = Text(st, 0);
      row.title = Text(st, 1);
      row.buy_date = Text(st, 3);
      row.sell_date = Text(st, 4);
      const double buyPrice = sqlite3_column_double(st, 5);
      row.buy_count = sqlite3_column_int(st, 6);
      const double curPrice = sqlite3_column_double(st, 7);
      const double sellPrice = sqlite3_column_double(st, 8);
      row.sell_count = sqlite3_column_int(st, 9);
      row.average_rate = sqlite3_column_double(st, 10);
      row.state = sqlite3_column_int(st, 11);
      row.keep_days = sqlite3_column_int(st, 12);
      row.spent_days = sqlite3_column_int(st, 13);
      row.condition = sqlite3_column_int(st, 14);
      row.condition_name = Text(st, 15);
      // Worked out from the uncut prices: bought at 10000 and now 10500 gives 5 percent. A missing
      // price gives 0 instead of a division by zero.
      row.current_rate = buyPrice > 0 && curPrice > 0 ? (curPrice - buyPrice) * 100 / buyPrice : 0;
      row.current_price = Whole(curPrice);
      row.buy_price = Whole(buyPrice);
      row.sell_price = Whole(sellPrice);
      details->push_back(std::move(row));
    }
  }
  sqlite3_finalize(st);
  return groups;
}

void FillConditionStatistics(const summary_data_map_t& summary, std::vector<condition_bar_s>* bars,
                             std::vector<eq_analyze_row_s>* rows, condition_best_s* best) {
  condition_best_s found;
  if (bars) bars->clear();
  if (rows) rows->clear();
  double bestAverage = -100;
  int number = 0;
  for (const auto& [key, record] : summary) {
    if (!record) continue;
    const bool named = record->name && record->name[0];
    const std::u16string label =
        Cut(named ? std::u16string(record->name) : std::u16string(kNoConditionLabel), kBestNameChars);
    // The number was stored unsigned; the cast restores negative condition numbers.
    const int32_t condition = static_cast<int32_t>(record->idx);
    // Only a named condition whose type is closed buy can win, and its average must be strictly
    // greater. Averages 2, 5, 3, 7 in key order list the first, second and fourth as improving,
    // and the fourth is best.
    if (record->type == kAutoOrderClosedBuy && named && record->value4 > bestAverage) {
      bestAverage = record->value4;
      // This pointer is borrowed from the map and dangles once ClearAutoOrderResults empties it.
      found.summary = record;
      found.number = condition;
      found.name = label;
      // "%d:%s;" per improvement; an entry that would pass the limit is
      // left out whole.
      const std::u16string entry = Widen(std::to_string(condition).c_str()) + u":" + label + u";";
      // An entry left out does not stop the search: the best condition still moves on, and a
      // later, shorter entry may fit.
      if (found.improving.size() + entry.size() <= kImprovingChars) found.improving += entry;
    }
    if (bars) bars->push_back({label, record->value, record->value2, record->value3});
    if (rows) {
      eq_analyze_row_s row;
      row.number = number;
      row.condition = condition;
      row.state = record->type;
      row.condition_name = label;
      row.buy_count = Whole(record->value);
      row.sell_count = Whole(record->value3);
      row.average_rate = record->value4;
      row.lowest_rate = record->value5;
      row.highest_rate = record->value6;
      rows->push_back(std::move(row));
    }
    ++number;
  }
  // With no winner, the caller's old result is replaced by an empty one.
  if (best) *best = std::move(found);
}

}  // namespace talvoro
