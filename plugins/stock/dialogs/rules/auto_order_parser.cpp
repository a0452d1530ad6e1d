// The reader of the automatic buy and sell lists.
#include "auto_order_parser.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "order_tables.h"
#include "platform/base/codepage.h"
#include "str_date.h"

namespace talvoro {

namespace {

constexpr std::u16string_view kRecordOpen = u"{\"nth\":";
constexpr time_t kSecondsPerDay = 86400;

// The keys of a record in the order of record_s's fields, with the
// capacities of their buffers (terminator included).
struct key_s {
  std::u16string_view text;
  size_t capacity;
};
constexpr key_s kKeys[] = {
    {u"\"code\":", kAutoOrderCodeChars},        {u"\"title\":", kAutoOrderTitleChars},
    {u"\"date\":", kAutoOrderDateChars},        {u"\"buy-price\":", kAutoOrderPriceChars},
    {u"\"sell-price\":", kAutoOrderPriceChars}, {u"\"eq-idx\":", kAutoOrderEqIdxChars},
    {u"\"eq-name\":", kAutoOrderEqNameChars},   {u"\"buy-or-sell\":", kAutoOrderKindChars},
};
constexpr int kKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);

// One record's fields: views into the record's text.
struct record_s {
  std::u16string_view code, title, date, buy_price, sell_price, eq_idx, eq_name, kind;
  std::u16string_view* Field(int i) {
    std::u16string_view* fields[] = {&code, &title, &date, &buy_price, &sell_price, &eq_idx, &eq_name, &kind};
    return fields[i];
  }
};

// The value behind a key found at `at`: the text between the first double
// quote after the key and the next one, cut at capacity - 1 characters;
// empty when a quote is missing.
std::u16string_view ValueBehind(std::u16string_view body, size_t at, const key_s& key) {
  const size_t open = body.find(u'"', at + key.text.size());
  if (open == std::u16string_view::npos) return {};
  const size_t close = body.find(u'"', open + 1);
  if (close == std::u16string_view::npos) return {};
  return body.substr(open + 1, std::min(close - open - 1, key.capacity - 1));
}

// Every key is looked for where it first occurs in the body (cut at its
// buffer); as each key begins with a double quote, one pass over the quotes
// finds them all.
record_s ReadRecord(std::u16string_view body) {
  if (body.size() > kAutoOrderBodyChars - 1) body = body.substr(0, kAutoOrderBodyChars - 1);
  record_s r;
  bool found[kKeyCount] = {};
  int left = kKeyCount;
  for (size_t at = body.find(u'"'); at != std::u16string_view::npos && left > 0; at = body.find(u'"', at + 1)) {
    if (at + 1 >= body.size()) break;
    const char16_t first = body[at + 1];
    for (int k = 0; k < kKeyCount; ++k) {
      if (found[k] || kKeys[k].text[1] != first || body.compare(at, kKeys[k].text.size(), kKeys[k].text) != 0) continue;
      found[k] = true;
      --left;
      *r.Field(k) = ValueBehind(body, at, kKeys[k]);
      break;
    }
  }
  return r;
}

// Optional sign and the leading decimal digits (0 when there are none),
// held to the 32-bit range.
int32_t IntegerValue(std::u16string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
      value = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// A plain decimal number: optional sign, digits with an optional fraction.
// The row of a price that is not one cannot be stored.
bool PlainNumber(std::u16string_view text, double* value) {
  size_t i = 0, digits = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) ++digits;
  if (i < text.size() && text[i] == u'.')
    for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) ++digits;
  if (digits == 0 || i != text.size()) return false;
  char narrow[kAutoOrderPriceChars];  // the price buffers' size; the text is ASCII
  const size_t n = std::min(text.size(), sizeof narrow - 1);
  for (size_t k = 0; k < n; ++k) narrow[k] = static_cast<char>(text[k]);
  narrow[n] = '\0';
  *value = std::strtod(narrow, nullptr);
  return true;
}

// The number a text spells, 0 when it is none.
double NumberOrZero(std::u16string_view text) {
  double value = 0;
  return PlainNumber(text, &value) ? value : 0;
}

// Held to six decimal places, as the stored rates and prices are.
double SixDecimals(double value) {
  if (!std::isfinite(value)) return value;
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return std::strtod(text, nullptr);
}

double WholePrice(const Stock_s* stock) {
  const double price = stock->price;
  return std::round(price);
}

time_t DayCount(time_t from, time_t to) { return (to - from) / kSecondsPerDay + 1; }

// The local-time conversion reads the zone file on every call; the dates of
// one list repeat, so each is converted once per call.
class LocalSecondsCache {
 public:
  time_t Get(const SYSTEMTIME& date) {
    const uint64_t key = uint64_t{date.wYear} << 48 | uint64_t{date.wMonth} << 40 | uint64_t{date.wDay} << 32 |
                         uint64_t{date.wHour} << 16 | uint64_t{date.wMinute} << 8 | date.wSecond;
    const auto found = seconds_.find(key);
    if (found != seconds_.end()) return found->second;
    const time_t seconds = AutoOrderLocalSeconds(date);
    seconds_.emplace(key, seconds);
    return seconds;
  }

 private:
  std::unordered_map<uint64_t, time_t> seconds_;
};

std::u16string Format(const char* format, int32_t number, std::u16string_view a, std::u16string_view b) {
  const std::string sa = platform::WideToUtf8(a), sb = platform::WideToUtf8(b);
  const int n = std::snprintf(nullptr, 0, format, number, sa.c_str(), sb.c_str());
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::snprintf(out.data(), out.size() + 1, format, number, sa.c_str(), sb.c_str());
  return platform::Utf8ToWide(out);
}

// UTF-8 of a wide text in a buffer kept across records.
class Utf8 {
 public:
  std::string_view Of(std::u16string_view wide) {
    buffer_.resize(wide.size() * 3 + 1);
    buffer_.resize(platform::EncodeUtf8(wide.data(), wide.size(), buffer_.data()));
    return buffer_;
  }

 private:
  std::string buffer_;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st_);
      st_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return st_ != nullptr; }
  sqlite3_stmt* get() const { return st_; }
  void Reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  // The text stays unchanged until the statement has run (it is reset and
  // its bindings cleared after every step).
  void Text(int i, std::string_view text) {
    sqlite3_bind_text(st_, i, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void Int(int i, int64_t value) { sqlite3_bind_int64(st_, i, value); }
  void Double(int i, double value) { sqlite3_bind_double(st_, i, value); }
  void Null(int i) { sqlite3_bind_null(st_, i); }

 private:
  sqlite3_stmt* st_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  sqlite3_exec(db, sql, nullptr, nullptr, &error);
  sqlite3_free(error);
}

std::string LocalTimeText(time_t seconds) {
  struct tm local {};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The statements of one call, prepared once and bound per record.
struct statements_s {
  explicit statements_s(sqlite3* db)
      : insert(db,
               "insert into WX_STOCK_ORDER_A (idx,base_year,base_date,code,title,user_idx,buy_price,sell_price,"
               "is_auto_trade,buy_or_sell,auto_eq_idx,auto_eq_name,buy_date,sell_date,keep_days,spent_days,is_sold,"
               "cur_price,reg_date) values (?,?,?,?,?,?,?,?,1,?,?,?,?,?,0,?,?,?,?)"),
        select_buy(db,
                   "select idx,buy_date,buy_price,rowid from WX_STOCK_ORDER_A where user_idx=? and code=? and "
                   "is_auto_trade=1 and buy_or_sell=1 and is_sold=1 and buy_price>0 and buy_date<=? "
                   "order by reg_date desc, idx desc limit 1"),
        close_buy(db,
                  "update WX_STOCK_ORDER_A set cur_price=?,sell_price=?,profit_rate=?,is_sold=3,sell_date=?,"
                  "keep_days=?,spent_days=? where rowid=? and idx=? and user_idx=? and code=?") {}
  Statement insert, select_buy, close_buy;
};

// The largest idx of the table (0 when it is empty or cannot be read).
int64_t LargestIdx(sqlite3* db) {
  Statement max(db, "select max(idx) from WX_STOCK_ORDER_A");
  if (!max || sqlite3_step(max.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(max.get(), 0);
}

// Closes the newest automatic buy of the code that a stored sell ends.
void CloseBuy(const auto_order_context_s& context, statements_s& st, LocalSecondsCache& local,
              std::u16string_view sellPriceText, std::string_view code, std::string_view date, time_t recordSeconds,
              time_t now, const Stock_s* stock) {
  if (!st.select_buy || !st.close_buy) return;
  st.select_buy.Reset();
  st.select_buy.Int(1, context.user_idx);
  st.select_buy.Text(2, code);
  st.select_buy.Text(3, date);
  if (sqlite3_step(st.select_buy.get()) != SQLITE_ROW) return;
  const int64_t idx = sqlite3_column_int64(st.select_buy.get(), 0);
  const unsigned char* buyDateText = sqlite3_column_text(st.select_buy.get(), 1);
  const std::string buyDate = buyDateText ? reinterpret_cast<const char*>(buyDateText) : "";
  const double buyPrice = sqlite3_column_double(st.select_buy.get(), 2);
  const int64_t rowid = sqlite3_column_int64(st.select_buy.get(), 3);
  st.select_buy.Reset();

  const double sellPrice = NumberOrZero(sellPriceText);
  const double rate = buyPrice > 0 && sellPrice > 0 ? (sellPrice - buyPrice) / buyPrice * 100.0 : 0.0;
  SYSTEMTIME bought{};
  Str2DateA(buyDate.c_str(), &bought, 1, 0, nullptr, nullptr);
  const time_t boughtSeconds = local.Get(bought);

  st.close_buy.Reset();
  st.close_buy.Double(1, WholePrice(stock));
  st.close_buy.Double(2, SixDecimals(sellPrice));
  st.close_buy.Double(3, SixDecimals(rate));
  st.close_buy.Text(4, date);
  st.close_buy.Int(5, DayCount(boughtSeconds, recordSeconds));
  st.close_buy.Int(6, DayCount(boughtSeconds, now));
  st.close_buy.Int(7, rowid);
  st.close_buy.Int(8, idx);
  st.close_buy.Int(9, context.user_idx);
  st.close_buy.Text(10, code);
  sqlite3_step(st.close_buy.get());
  st.close_buy.Reset();
}

int ParseLocked(const auto_order_context_s& context, std::u16string_view text, bool sellList) {
  const time_t now = context.now ? context.now() : time(nullptr);
  const std::string regDate = LocalTimeText(now);
  sqlite3* db = context.db;

  // Our own transaction unless the caller runs one (or the handle is in one).
  bool ownTransaction = false;
  if (db && !context.in_transaction && sqlite3_get_autocommit(db)) {
    char* error = nullptr;
    ownTransaction = sqlite3_exec(db, "begin", nullptr, nullptr, &error) == SQLITE_OK;
    sqlite3_free(error);
  }
  // The sells find the automatic buys by user and code, newest first (an
  // index of the buys only, so that the sells' own rows do not feed it; the
  // open state is read from the row, since an index on it would be rewritten
  // by every closing update).
  if (db && sellList)
    Exec(db,
         "create index if not exists WX_STOCK_ORDER_A_AUTO_BUYS on WX_STOCK_ORDER_A "
         "(user_idx,code,reg_date,idx,buy_price,buy_date) where is_auto_trade=1 and buy_or_sell=1");

  statements_s st(db);
  LocalSecondsCache local;
  // Buffers and texts kept across the records.
  std::u16string code, dateText;
  Utf8 codeUtf8, dateUtf8;
  std::unordered_map<const Stock_s*, std::string> titles;
  std::unordered_map<const std::u16string*, std::string> names;
  int64_t nextIdx = LargestIdx(db);
  int count = 0;

  size_t pos = 0;
  bool more = true;
  const bool inTransaction = db && (context.in_transaction || ownTransaction) && !sqlite3_get_autocommit(db);
  while (more) {
    // A transaction that SQLite rolled back by itself (a full disk, an I/O
    // error) ends the call: later rows would be stored one by one outside it.
    if (inTransaction && sqlite3_get_autocommit(db)) break;
    std::u16string_view body;
    const size_t open = text.find(kRecordOpen, pos);
    if (open == std::u16string_view::npos) {
      body = text.substr(pos);
      more = false;
    } else {
      const size_t start = open + kRecordOpen.size();
      const size_t close = text.find(u'}', start);
      if (close == std::u16string_view::npos) {
        body = text.substr(start);
        more = false;
      } else {
        body = text.substr(start, close - start);
        pos = close + 1;
      }
    }

    const record_s r = ReadRecord(body);
    if (r.code.empty() || r.date.empty() || r.eq_idx.empty()) continue;
    code.assign(r.code);
    const Stock_s* stock = context.find_stock ? context.find_stock(code.c_str()) : nullptr;
    if (!stock) continue;

    dateText.assign(r.date);
    SYSTEMTIME date{};
    Str2Date(dateText.c_str(), &date, 1, 0, nullptr, nullptr);
    const int32_t number = IntegerValue(r.eq_idx);
    if (context.analysis && context.analysis->find(code.data()) == context.analysis->end()) {
      const size_t bytes = (code.size() + 1) * sizeof(char16_t);
      char16_t* key = static_cast<char16_t*>(std::malloc(bytes));
      auto* record = static_cast<StockAnalyze_s*>(std::calloc(1, sizeof(StockAnalyze_s)));
      if (key && record) {
        std::memcpy(key, code.c_str(), bytes);
        std::memcpy(reinterpret_cast<char*>(record) + offsetof(StockAnalyze_s, buy_date), &date, sizeof date);
        std::memcpy(reinterpret_cast<char*>(record) + offsetof(StockAnalyze_s, expert_group), &number, sizeof number);
        context.analysis->emplace(key, record);
      } else {
        std::free(key);
        std::free(record);
      }
    }

    const int32_t kind = IntegerValue(r.kind);
    const std::u16string* name = nullptr;
    if (context.conditions) {
      const auto found = context.conditions->find(number);
      if (found != context.conditions->end()) name = &found->second;
    }
    if (!name) {
      if (context.append_log) context.append_log(Format("%d(%s) eq is null (code %s)\r\n", number, r.eq_name, r.code));
    } else if (number >= 0 && context.result_conditions) {
      context.result_conditions->emplace(number, name);
    }

    // The row; a price that is no number leaves it unstored.
    double buyPrice = 0, sellPrice = 0;
    if (!st.insert || !PlainNumber(r.buy_price, &buyPrice) || !PlainNumber(r.sell_price, &sellPrice)) continue;
    const time_t dateSeconds = local.Get(date);
    const std::string_view code8 = codeUtf8.Of(r.code), date8 = dateUtf8.Of(r.date);
    std::string& title8 = titles[stock];
    if (title8.empty()) {
      const char16_t* stockName = stock->name;
      if (stockName) title8 = platform::WideToUtf8(stockName);
    }
    std::string_view name8;
    if (name) {
      std::string& cached = names[name];
      if (cached.empty()) cached = platform::WideToUtf8(*name);
      name8 = cached;
    }
    const bool buy = kind == 1;

    st.insert.Reset();
    st.insert.Int(1, nextIdx + 1);
    st.insert.Int(2, date.wYear);
    st.insert.Text(3, date8);
    st.insert.Text(4, code8);
    st.insert.Text(5, title8);
    st.insert.Int(6, context.user_idx);
    st.insert.Double(7, buyPrice);
    st.insert.Double(8, sellPrice);
    st.insert.Int(9, kind);
    st.insert.Int(10, number);
    st.insert.Text(11, name8);
    if (buy) {
      st.insert.Text(12, date8);
      st.insert.Null(13);
    } else {
      st.insert.Null(12);
      st.insert.Text(13, date8);
    }
    st.insert.Int(14, buy ? DayCount(dateSeconds, now) : 0);
    st.insert.Int(15, kind);
    st.insert.Double(16, WholePrice(stock));
    st.insert.Text(17, regDate);
    const bool stored = sqlite3_step(st.insert.get()) == SQLITE_DONE;
    st.insert.Reset();
    if (!stored) continue;
    ++nextIdx;
    ++count;
    // Only a sell closes a buy, and only one still open: a closed buy is not
    // closed again by a later sell, and a buy of a sell list is no sell.
    if (sellList && !buy) CloseBuy(context, st, local, r.sell_price, code8, date8, dateSeconds, now, stock);
  }

  if (ownTransaction) {
    char* error = nullptr;
    if (sqlite3_exec(db, "commit", nullptr, nullptr, &error) != SQLITE_OK) {
      sqlite3_free(error);
      error = nullptr;
      sqlite3_exec(db, "rollback", nullptr, nullptr, &error);
      count = 0;
    }
    sqlite3_free(error);
  }
  return count;
}

}  // namespace

int ParseAutoOrderRecords(const auto_order_context_s& context, const char16_t* text, bool sellList) {
  if (!text || !*text) return 0;
  const std::u16string_view all(text);
  if (context.db_lock) {
    std::lock_guard<std::mutex> hold(*context.db_lock);
    return ParseLocked(context, all, sellList);
  }
  return ParseLocked(context, all, sellList);
}

time_t AutoOrderLocalSeconds(const SYSTEMTIME& date) {
  if (date.wYear < 1970) return 0;
  struct tm local {};
  local.tm_year = date.wYear - 1900;
  local.tm_mon = date.wMonth - 1;
  local.tm_mday = date.wDay;
  local.tm_hour = date.wHour;
  local.tm_min = date.wMinute;
  local.tm_sec = date.wSecond;
  local.tm_isdst = -1;
  const time_t seconds = mktime(&local);
  return seconds == static_cast<time_t>(-1) ? 0 : seconds;
}

}  // namespace talvoro
