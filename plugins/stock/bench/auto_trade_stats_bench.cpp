// The statistics of the automatic trades over a stored download: 10,000 rows
// of WX_STOCK_ORDER_A in a real SQLite file, spread over 40 conditions and
// the three states; one iteration reads the summary per condition and the
// 500 detail rows, and fills the bars, the statistics rows and the best
// condition.
//
//   BM_AutoTradeStatistics       the engine alone
//   BM_AutoTradeStatisticsRows   the same and the list rows made from it
//     ms per iteration (target: 100 ms or less)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "auto_trade_stats.h"
#include "eq_analyze_record.h"
#include "order_tables.h"

namespace {

// Fills a temporary SQLite database with generated orders once, then times repeated statistics
// runs over it. The storage object owns the folder and the connection, and hands the connection
// out only after its transaction has committed, so a setup that stops early ends in a skipped
// benchmark. Each pass calculates the summary map and detail rows first, derives the other results
// from that map, and frees the map last.
constexpr int kRows = 10000;
constexpr int kConditions = 40;

// A data database with the stored orders, removed with the object.
class StoredOrders {
 public:
  StoredOrders() {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/auto_trade_stats_bench_XXXXXX";
    if (!::mkdtemp(pattern)) return;
    folder_ = pattern;
    if (sqlite3_open((folder_ + "/data.db").c_str(), &db_) != SQLITE_OK) return;
    std::string error;
    if (talvoro::EnsureOrderTables(db_, &error) != SQLITE_OK) return;
    // One transaction holds all the inserts; without it SQLite would commit each row to the file
    // separately.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_,
                       "insert into WX_STOCK_ORDER_A (idx,code,title,base_date,buy_date,sell_date,buy_price,buy_cnt,"
                       "cur_price,sell_price,sell_cnt,profit_rate,is_sold,keep_days,spent_days,auto_eq_idx,"
                       "auto_eq_name) values (?,?,'종목','2026-11-02','2026-11-02',?,?,1,?,?,0,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const int state = 1 + i % 3;
      // 7 and 40 share no factor, so all 40 conditions come up before one repeats, 250 rows each:
      // i = 5 gives 35, i = 6 gives 2. Each condition also gets rows of all three states.
      const int condition = (i * 7) % kConditions;
      char code[16], name[32];
      std::snprintf(code, sizeof code, "A%06d", 100000 + i % 2000);
      std::snprintf(name, sizeof name, "조건식 %d", condition);
      sqlite3_bind_int(st, 1, i + 1);
      sqlite3_bind_text(st, 2, code, -1, SQLITE_TRANSIENT);
      // sqlite3_reset keeps the bindings, so state 1 must bind null itself; otherwise row i = 3
      // would inherit the date of i = 2.
      if (state != 1)
        sqlite3_bind_text(st, 3, "2026-11-20", -1, SQLITE_STATIC);
      else
        sqlite3_bind_null(st, 3);
      sqlite3_bind_double(st, 4, 10000 + i % 500);
      sqlite3_bind_double(st, 5, 10100 + i % 700);
      sqlite3_bind_double(st, 6, state == 1 ? 0 : 10200 + i % 600);
      // Only state 3 gets a rate, from -20 to 20: i = 50 gives 9 - 20 = -11.
      sqlite3_bind_double(st, 7, state == 3 ? (i % 41) - 20 : 0);
      sqlite3_bind_int(st, 8, state);
      sqlite3_bind_int(st, 9, state == 3 ? 1 + i % 20 : 0);
      sqlite3_bind_int(st, 10, 1 + i % 60);
      sqlite3_bind_int(st, 11, condition);
      if (condition % 10 == 9)
        sqlite3_bind_null(st, 12);
      else
        sqlite3_bind_text(st, 12, name, -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ok_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~StoredOrders() {
    // sqlite3_open can leave a handle even when it fails, so db_ is tested here and not ok_. The
    // connection is closed before its folder is removed.
    if (db_) sqlite3_close(db_);
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  sqlite3* db() const { return ok_ ? db_ : nullptr; }

 private:
  std::string folder_;
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

struct RowDelete {
  void operator()(CStockEqAnalyzeRecord* p) const { delete p; }
};

// The caller owns the record. A row without a code passes a null pointer, which keeps it distinct
// from an empty code.
CStockEqAnalyzeRecord* MakeRow(const talvoro::eq_analyze_row_s& r) {
  return new CStockEqAnalyzeRecord(
      r.number, r.condition, r.state, r.condition_name.c_str(), r.has_code ? r.code.c_str() : nullptr, r.title.c_str(),
      r.buy_date.c_str(), r.sell_date.c_str(), r.keep_days, r.spent_days, r.buy_count, r.sell_count, r.current_rate,
      r.average_rate, r.lowest_rate, r.highest_rate, r.current_price, r.buy_price, r.sell_price);
}

void Run(benchmark::State& state, bool makeRows) {
  StoredOrders orders;
  if (!orders.db()) {
    state.SkipWithError("the order table could not be filled");
    return;
  }
  std::mutex lock;
  size_t details = 0, bestNumber = 0;
  for (auto _ : state) {
    summary_data_map_t summary;
    std::vector<talvoro::eq_analyze_row_s> detailRows, rows;
    std::vector<talvoro::condition_bar_s> bars;
    talvoro::condition_best_s best;
    talvoro::CalcConditionStatistics(orders.db(), &lock, &summary, &detailRows);
    talvoro::FillConditionStatistics(summary, &bars, &rows, &best);
    if (makeRows) {
      // The records are deleted at the end of this block, so freeing them is part of the measured
      // time.
      std::vector<std::unique_ptr<CStockEqAnalyzeRecord, RowDelete>> made;
      made.reserve(detailRows.size() + rows.size());
      for (const auto& r : detailRows) made.emplace_back(MakeRow(r));
      for (const auto& r : rows) made.emplace_back(MakeRow(r));
      benchmark::DoNotOptimize(made.data());
    }
    details = detailRows.size();
    bestNumber = static_cast<size_t>(best.number);
    GfxFreeSummaryDataMap(&summary);
  }
  state.counters["detail_rows"] = static_cast<double>(details);
  state.counters["best_condition"] = static_cast<double>(bestNumber);
}

void BM_AutoTradeStatistics(benchmark::State& state) { Run(state, false); }
void BM_AutoTradeStatisticsRows(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_AutoTradeStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoTradeStatisticsRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
