// The automatic-trade order lists stored in a real SQLite file: a buy list of
// 10,000 records over 1,000 stocks, then a sell list of 10,000 records that
// close them one by one, each list read in one call (the parser's own
// transaction). Beside it the same 20,000 rows as plain bound INSERTs in one
// transaction, the floor the parser is measured against.
//
//   BM_ParseBuyAndSellLists   both lists parsed and stored, buys closed
//   BM_PlainInserts           the rows alone
//     records_per_second      records (rows) stored per second
//     ms_buy_list, ms_sell_list  the two calls' own times
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "auto_order_parser.h"
#include "order_tables.h"
#include "platform/base/codepage.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kStocks = 1000;
constexpr int kPerStock = kRecords / kStocks;

std::string Code(int stock) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", 100000 + stock);
  return text;
}
// Buy j of a stock on day 2j + 1 of the year's first months, its sell a day later.
std::string Date(int j, bool sell) {
  const int day = 2 * j + (sell ? 2 : 1);
  char text[16];
  std::snprintf(text, sizeof text, "2026-%02d-%02d", 1 + day / 28, 1 + day % 28);
  return text;
}

struct order_s {
  std::string code, date;
  double buy, sell;
  int kind;
};

std::vector<order_s> Orders(bool sell) {
  std::vector<order_s> out;
  for (int j = 0; j < kPerStock; ++j)
    for (int s = 0; s < kStocks; ++s)
      out.push_back({Code(s), Date(j, sell), sell ? 0 : 10000.0 + s, sell ? 10500.0 + s : 0, sell ? 2 : 1});
  return out;
}

std::u16string ListText(const std::vector<order_s>& orders) {
  std::string text = "{\"data\":[";
  for (size_t i = 0; i < orders.size(); ++i) {
    const order_s& o = orders[i];
    char record[400];
    std::snprintf(record, sizeof record,
                  "{\"nth\":\"%zu\",\"code\":\"%s\",\"title\":\"종목\",\"date\":\"%s\",\"buy-price\":\"%.0f\","
                  "\"sell-price\":\"%.0f\",\"eq-idx\":\"%d\",\"eq-name\":\"조건\",\"buy-or-sell\":\"%d\"},",
                  i + 1, o.code.c_str(), o.date.c_str(), o.buy, o.sell, 1 + static_cast<int>(i % 5), o.kind);
    text += record;
  }
  return platform::Utf8ToWide(text + "]}");
}

class Database {
 public:
  Database() {
    char pattern[] = "/tmp/auto_order_bench_XXXXXX";
    if (::mkdtemp(pattern)) folder_ = pattern;
    sqlite3_open((folder_ + "/data.db").c_str(), &db_);
    Exec(talvoro::OrderTableSchema(talvoro::kAutoOrderTable));
  }
  ~Database() {
    sqlite3_close(db_);
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  void Exec(const std::string& sql) { sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  int64_t Count(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  sqlite3* get() const { return db_; }

 private:
  std::string folder_;
  sqlite3* db_ = nullptr;
};

struct FreeStock {
  void operator()(Stock_s* s) const { std::free(s); }
};

void BM_ParseBuyAndSellLists(benchmark::State& state) {
  Database db;
  std::u16string name = u"종목";
  std::map<std::u16string, std::unique_ptr<Stock_s, FreeStock>> stocks;
  for (int s = 0; s < kStocks; ++s) {
    std::unique_ptr<Stock_s, FreeStock> stock(static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s))));
    const std::u16string code = platform::Utf8ToWide(Code(s));
    std::memcpy(stock->code, code.c_str(), code.size() * sizeof(char16_t));
    stock->name = name.data();
    stock->price = 10200.0 + s;
    stocks[code] = std::move(stock);
  }
  const ConditionNumberMap conditions = {{1, u"조건1"}, {2, u"조건2"}, {3, u"조건3"}, {4, u"조건4"}, {5, u"조건5"}};
  const std::u16string buys = ListText(Orders(false)), sells = ListText(Orders(true));
  talvoro::ResultConditionMap result;
  StockAnalyzeMap analysis;
  talvoro::auto_order_context_s context;
  context.db = db.get();
  context.user_idx = 7;
  context.conditions = &conditions;
  context.result_conditions = &result;
  context.analysis = &analysis;
  context.find_stock = [&stocks](const char16_t* code) -> Stock_s* {
    const auto it = stocks.find(code);
    return it == stocks.end() ? nullptr : it->second.get();
  };
  context.append_log = [](const std::u16string&) {};
  double buyMs = 0, sellMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db.Exec("delete from WX_STOCK_ORDER_A");
    GfxStockAnalyzeDataFree(&analysis);
    result.clear();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    int taken = talvoro::ParseAutoOrderRecords(context, buys.c_str(), false);
    const auto middle = std::chrono::steady_clock::now();
    taken += talvoro::ParseAutoOrderRecords(context, sells.c_str(), true);
    buyMs += std::chrono::duration<double, std::milli>(middle - start).count();
    sellMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - middle).count();
    if (taken != 2 * kRecords) state.SkipWithError("not every record was stored");
  }
  state.counters["ms_buy_list"] = buyMs / static_cast<double>(state.iterations());
  state.counters["ms_sell_list"] = sellMs / static_cast<double>(state.iterations());
  if (db.Count("select count(*) from WX_STOCK_ORDER_A where is_sold=3") != kRecords)
    state.SkipWithError("not every buy was closed");
  GfxStockAnalyzeDataFree(&analysis);
  state.counters["records_per_second"] =
      benchmark::Counter(2.0 * kRecords * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseBuyAndSellLists)->Unit(benchmark::kMillisecond);

void BM_PlainInserts(benchmark::State& state) {
  Database db;
  std::vector<order_s> rows = Orders(false);
  const std::vector<order_s> sells = Orders(true);
  rows.insert(rows.end(), sells.begin(), sells.end());
  for (auto _ : state) {
    state.PauseTiming();
    db.Exec("delete from WX_STOCK_ORDER_A");
    state.ResumeTiming();
    db.Exec("begin");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.get(),
                       "insert into WX_STOCK_ORDER_A (idx,base_year,base_date,code,title,user_idx,buy_price,"
                       "sell_price,is_auto_trade,buy_or_sell,auto_eq_idx,auto_eq_name,buy_date,sell_date,keep_days,"
                       "spent_days,is_sold,cur_price,reg_date) values (?,?,?,?,?,?,?,?,1,?,?,?,?,?,0,?,?,?,?)",
                       -1, &st, nullptr);
    int idx = 0;
    for (const order_s& o : rows) {
      sqlite3_reset(st);
      sqlite3_bind_int(st, 1, ++idx);
      sqlite3_bind_int(st, 2, 2026);
      sqlite3_bind_text(st, 3, o.date.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, o.code.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 5, "종목", -1, SQLITE_STATIC);
      sqlite3_bind_int(st, 6, 7);
      sqlite3_bind_double(st, 7, o.buy);
      sqlite3_bind_double(st, 8, o.sell);
      sqlite3_bind_int(st, 9, o.kind);
      sqlite3_bind_int(st, 10, 1 + idx % 5);
      sqlite3_bind_text(st, 11, "조건", -1, SQLITE_STATIC);
      if (o.kind == 1) {
        sqlite3_bind_text(st, 12, o.date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_null(st, 13);
      } else {
        sqlite3_bind_null(st, 12);
        sqlite3_bind_text(st, 13, o.date.c_str(), -1, SQLITE_TRANSIENT);
      }
      sqlite3_bind_int(st, 14, o.kind == 1 ? 300 : 0);
      sqlite3_bind_int(st, 15, o.kind);
      sqlite3_bind_double(st, 16, 10200);
      sqlite3_bind_text(st, 17, "2026-12-30 12:00:00", -1, SQLITE_STATIC);
      sqlite3_step(st);
    }
    sqlite3_finalize(st);
    db.Exec("commit");
  }
  if (db.Count("select count(*) from WX_STOCK_ORDER_A") != 2 * kRecords) state.SkipWithError("rows missing");
  state.counters["records_per_second"] =
      benchmark::Counter(2.0 * kRecords * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainInserts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
