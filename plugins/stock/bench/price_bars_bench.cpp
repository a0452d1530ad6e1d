// Price ticks into the bars of N stocks (2,000, and 200 whose touched bars
// stay in the core's cache), each with 60 day bars and 60 minute bars (gap
// 1), the ticks running through the stocks in turn and the clock moving one
// second per round, so that every stock starts a minute bar once a minute.
//
//   BM_UpdatePriceBars   talvoro::UpdatePriceBars, the rule that the view's
//                        CStockView::UpdatePriceBars runs on each tick
//   BM_StorePriceOnly    the baseline: the same ticks handed the same way to a
//                        routine that only stores the price
//   BM_TickPath*         the same two, each tick first finding its stock by
//                        code in a map of the stocks, as a real-time record
//                        of the broker arrives (code text, then the price)
#include <benchmark/benchmark.h>
#include <varnock/stock_records.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "stock_price_bars.h"

namespace {

constexpr int kRounds = 120;  // two minutes of ticks per iteration

uint64_t Key(int day, int seconds) {
  const uint32_t date = (2026u << 16) | (3u << 8) | static_cast<uint32_t>(1 + day % 28);
  const uint32_t time = (static_cast<uint32_t>(9 + seconds / 3600 % 6) << 24) |
                        (static_cast<uint32_t>(seconds / 60 % 60) << 16) | (static_cast<uint32_t>(seconds % 60) << 8);
  return talvoro::MakeBarKey(static_cast<int32_t>(date), static_cast<int32_t>(time));
}

// The baseline's routine: the tick as UpdatePriceBars takes it, the price
// stored.
[[gnu::noinline]] talvoro::price_bars_result_s StorePrice(Stock_s* stock, const talvoro::price_tick_s& tick, int, int) {
  stock->price = tick.price;
  return talvoro::price_bars_result_s{};
}

struct Stocks {
  std::vector<Stock_s*> all;
  std::vector<std::u16string> codes;
  std::map<std::u16string, Stock_s*> by_code;
  explicit Stocks(int count) {
    const uint64_t key = Key(0, 0);
    for (int i = 0; i < count; ++i) {
      auto* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
      char code[16];
      std::snprintf(code, sizeof code, "%06d", i + 1);
      codes.emplace_back(code, code + 6);
      by_code[codes.back()] = s;
      s->base_price = 10000 + i;
      s->daily_count = 60;
      s->minute_count = 60;
      for (int slot = 0; slot < 60; ++slot) {
        for (StockSeries_s* series : {&s->daily, &s->minute}) {
          series->stamps[slot][0] = static_cast<int32_t>(key);
          series->stamps[slot][1] = static_cast<int32_t>(key >> 32);
          series->low[slot] = series->open[slot] = series->close[slot] = series->high[slot] = s->base_price;
        }
      }
      all.push_back(s);
    }
  }
  ~Stocks() {
    for (Stock_s* s : all) std::free(s);
  }
};

void Run(benchmark::State& state, bool bars, bool byCode = false) {
  const int count = static_cast<int>(state.range(0));
  Stocks stocks(count);
  int seconds = 0, day = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      if (++seconds == 6 * 3600) {
        seconds = 0;
        ++day;
      }
      const uint64_t key = Key(day, seconds);
      for (int i = 0; i < count; ++i) {
        Stock_s* s = stocks.all[static_cast<size_t>(i)];
        if (byCode) {
          const auto found = stocks.by_code.find(stocks.codes[static_cast<size_t>(i)]);
          if (found == stocks.by_code.end()) continue;
          s = found->second;
        }
        const double price = s->base_price + (round * 7 + i) % 200 - 100;
        talvoro::price_tick_s tick;
        tick.key = key;
        tick.price = price;
        tick.change_rate = 1.5;
        tick.volume = 1000.0 + round;
        tick.bar_volume = 1000.0 + round;
        tick.count_changes = 1;
        benchmark::DoNotOptimize(bars ? talvoro::UpdatePriceBars(s, tick, 1, 0) : StorePrice(s, tick, 1, 0));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kRounds * count);
}

void BM_UpdatePriceBars(benchmark::State& state) { Run(state, true); }
void BM_StorePriceOnly(benchmark::State& state) { Run(state, false); }
void BM_TickPathUpdatePriceBars(benchmark::State& state) { Run(state, true, true); }
void BM_TickPathStorePriceOnly(benchmark::State& state) { Run(state, false, true); }
BENCHMARK(BM_UpdatePriceBars)->Arg(2000)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StorePriceOnly)->Arg(2000)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickPathUpdatePriceBars)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickPathStorePriceOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
