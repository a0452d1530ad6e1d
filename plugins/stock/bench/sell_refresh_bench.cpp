// The main tick's holdings refresh over 200 holdings with 30-level ladders:
// the sell evaluation of every entry (ladder pass, status text and tooltip,
// stop-loss, sell decision with its trade-log events) and the refresh of its
// row, on the view opened from the stage under the test host.
//
//   BM_SellRefresh        RefreshHoldingRowsIfIdle over 200 entries
//   BM_SellEvaluationOnly EvaluateSellTiming(entry, 2) x 200
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_broker.h"
#include "gelphin_test_host.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "stock_bench_host.h"
#include "stock_list_records.h"
#include "stock_view.h"

namespace {

constexpr int kHoldings = 200;

using BenchHost = talvoro_bench::StockBenchHost;

// 200 entries, each on its own stock with live ticks, its row in the
// holdings grid and a ladder from 3 % in 2 % steps; a tenth of them with a
// stop-loss at -5 %, some auto-sold, some only notified.
std::vector<StockTrade_s*> AddHoldings(CStockView* view) {
  std::vector<StockTrade_s*> entries;
  for (int i = 0; i < kHoldings; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", 200000 + i);
    const std::u16string text(code, code + 6);
    Stock_s* stock = view->m_stocks.AddStock(text.c_str());
    stock->price = 1000;
    stock->tick_count = 5;
    auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    StockSetText(entry->code, text.c_str());
    entry->stock = stock;
    entry->kind = 1;
    entry->quantity = 10 + i;
    entry->avg_price = entry->buy_price = 1000;
    entry->sell_weight = 100;
    entry->qty_ratio = 1;
    entry->auto_sell = i % 3 ? 1 : 0;
    entry->notify_only = i % 3 ? 0 : 1;
    entry->option.stop_loss_rate = i % 10 ? -100 : -5;
    entry->option.min_take_profit_rate = 3;
    entry->option.ladder_step = 2;
    entry->option.split_amount = 500000;
    auto* row = new CStockTradeResultRecord('1', i + 1, 1, 0, 2, entry->code, u"종목", u"", 0, 0, 0, 0, 100, -5, 3, 2,
                                            500000, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
    view->m_wndHoldingsList.AddRecord(row);
    row->m_pTradeData = entry;
    entry->grid_row = row;
    talvoro::BuildTakeProfitLadder(view->TradeRules(), entry, nullptr, 2, 2, 1, 0, 0);
    view->m_stocks.Holdings().push_back(entry);
    entries.push_back(entry);
  }
  view->m_wndHoldingsList.Populate();
  return entries;
}

// Prices that climb through the ladder and fall back, and dip below the
// stop-loss: every branch of the evaluation runs.
void MovePrices(const std::vector<StockTrade_s*>& entries, int round) {
  static const double kRates[] = {4, 9, 15, 26, 12, 5, -6, 2};
  for (size_t i = 0; i < entries.size(); ++i) {
    const double rate = kRates[(static_cast<size_t>(round) + i) % 8];
    entries[i]->stock->price = 1000 * (1 + rate / 100);
    entries[i]->stock->rate = rate;
  }
}

template <bool kRows>
void RunRefresh(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = host.Open();
  if (!view) {
    state.SkipWithError("the stock view did not open");
    return;
  }
  const std::vector<StockTrade_s*> entries = AddHoldings(view);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MovePrices(entries, round++);
    // The half-second step would have taken the queues apart.
    view->m_stocks.SellQueue().clear();
    view->m_stocks.NotifyQueue().clear();
    state.ResumeTiming();
    if (kRows) {
      view->RefreshHoldingRowsIfIdle(1);
    } else {
      for (StockTrade_s* entry : entries) view->EvaluateSellTiming(entry, 2);
    }
  }
  state.SetItemsProcessed(state.iterations() * kHoldings);
  host.Close();
}

void BM_SellRefresh(benchmark::State& state) { RunRefresh<true>(state); }
void BM_SellEvaluationOnly(benchmark::State& state) { RunRefresh<false>(state); }
BENCHMARK(BM_SellRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SellEvaluationOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return talvoro_bench::RunStockBenchmarks(argc, argv);
}
