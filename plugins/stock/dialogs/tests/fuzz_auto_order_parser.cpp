// libFuzzer target: the automatic buy and sell lists read into an in-memory
// order table. The first byte chooses the text's form (bit 0: UTF-16 bytes,
// else UTF-8); the text is read as a buy list and then as a sell list.
// Checks: no memory fault; every counted record is one new row and the rows
// of both calls never share an idx; every row has its code, date and
// condition number within their buffers and the caller's user; the result
// conditions point into the condition map; every analysis key is a code.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "auto_order_parser.h"
#include "order_tables.h"
#include "platform/base/codepage.h"

namespace {

int64_t Count(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  int64_t n = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return n;
}

struct stocks_s {
  stocks_s() {
    for (const char16_t* code : {u"005930", u"000660", u"035720"}) {
      Stock_s* stock = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
      std::memcpy(stock->code, code, std::char_traits<char16_t>::length(code) * sizeof(char16_t));
      stock->name = name.data();
      stock->price = 12345.5;
      map[code] = stock;
    }
  }
  ~stocks_s() {
    for (auto& entry : map) std::free(entry.second);
  }
  std::u16string name = u"종목";
  std::map<std::u16string, Stock_s*> map;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static stocks_s stocks;
  static const ConditionNumberMap conditions = {{-2, u"음수"}, {1, u"급등주"}, {2, u"눌림목"}};
  std::u16string text;
  if (data[0] & 1) {
    text.resize((size - 1) / 2);
    std::memcpy(text.data(), data + 1, text.size() * sizeof(char16_t));
  } else {
    text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  }
  // The parser reads up to the terminator, as the callers hand it C texts.
  text = text.substr(0, std::char_traits<char16_t>::length(text.c_str()));

  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) abort();
  if (sqlite3_exec(db, talvoro::OrderTableSchema(talvoro::kAutoOrderTable).c_str(), nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    abort();

  talvoro::ResultConditionMap result;
  StockAnalyzeMap analysis;
  talvoro::auto_order_context_s context;
  context.db = db;
  context.user_idx = 9;
  context.conditions = &conditions;
  context.result_conditions = &result;
  context.analysis = &analysis;
  context.find_stock = [](const char16_t* code) -> Stock_s* {
    std::u16string key(code);
    if (!key.empty() && (key[0] == u'A' || key[0] == u'B')) key.erase(0, 1);
    const auto it = stocks.map.find(key);
    return it == stocks.map.end() ? nullptr : it->second;
  };
  context.append_log = [](const std::u16string& line) {
    if (line.size() < 2 || line.substr(line.size() - 2) != u"\r\n") abort();
  };
  context.now = [] { return time_t{1798675200}; };

  int64_t rows = 0;
  for (const bool sellList : {false, true}) {
    const int taken = talvoro::ParseAutoOrderRecords(context, text.c_str(), sellList);
    const int64_t now = Count(db, "select count(*) from WX_STOCK_ORDER_A");
    if (taken < 0 || now != rows + taken) abort();
    rows = now;
  }
  if (Count(db, "select count(distinct idx) from WX_STOCK_ORDER_A") != rows) abort();
  if (Count(db,
            "select count(*) from WX_STOCK_ORDER_A where code is null or code='' or length(code)>199 or "
            "base_date is null or base_date='' or length(base_date)>29 or user_idx<>9 or is_auto_trade<>1 or "
            "auto_eq_idx is null or (buy_date is null and sell_date is null)") != 0)
    abort();
  for (const auto& [number, name] : result) {
    const auto it = conditions.find(number);
    if (number < 0 || it == conditions.end() || &it->second != name) abort();
  }
  for (const auto& entry : analysis)
    if (!entry.first || !entry.first[0] || !entry.second) abort();
  if (rows > 0 && analysis.empty()) abort();

  GfxStockAnalyzeDataFree(&analysis);
  sqlite3_close(db);
  return 0;
}
