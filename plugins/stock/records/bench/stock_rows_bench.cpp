// The rows of a 4,000-stock grid fill and of a 500-line holdings list, built
// and handed to a record list that owns them (each row keeps its cells in one
// block of its own).
//
//   BM_StockGridRows   4,000 CStockRecord rows (87 cells, buttons, 20 history samples)
//   BM_HoldingRows     500 CStockTradeResultRecord rows (53 cells, buttons)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "stock_grid_values.h"
#include "stock_list_records.h"

namespace {

void BM_StockGridRows(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::u16string> codes;
  for (int i = 0; i < count; ++i) codes.push_back(u"A" + std::u16string(5, static_cast<char16_t>(u'0' + i % 10)));
  const double ma[4] = {110, 100, 90, 80};
  const double vol5 = 12345;
  int32_t history[20];
  for (int i = 0; i < 20; ++i) history[i] = 1000 + i;
  const SYSTEMTIME expiry{2027, 3, 2, 9, 0, 0, 0, 0};
  auto* stock = reinterpret_cast<Stock_s*>(&state);  // any non-null stock: the rows get their buttons
  for (auto _ : state) {
    CXTPReportRecords list;
    list.Reserve(count);
    for (int i = 0; i < count; ++i) {
      talvoro::StockGridValues v;
      v.serial = i;
      v.rowNumber = i + 1;
      v.name = u"종목명";
      v.code = codes[static_cast<size_t>(i)].c_str();
      v.sector = u"업종";
      v.caution = i % 7 ? u"" : u"주의";
      v.market = '1';
      v.stock = stock;
      v.price = 100;
      v.change = 5;
      v.ma = ma;
      v.vol5 = &vol5;
      v.history = history;
      v.historyCount = 20;
      v.expiry = &expiry;
      list.Add(talvoro::NewStockRecord(v));
    }
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StockGridRows)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_HoldingRows(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CXTPReportRecords list;
    list.Reserve(count);
    for (int i = 0; i < count; ++i) {
      list.Add(new CStockTradeResultRecord('1', i + 1, 2, 0, 2, u"A005930", u"삼성전자", u"", 1, 0, 0, 0, 95, -3,
                                           5, 3, 50, u"", 1, 0, 0, 0, 0, 0, 0, 0, 20261224, u"", 70000, 1.2, 0,
                                           0, 0, 10, -5, 20, 0, 0, 10, 710000, 10000, 1500, 1.4, 0, 0, 0, 700000,
                                           40, nullptr, 0));
    }
    benchmark::DoNotOptimize(list.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HoldingRows)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
