// The end of a balance reply over 500 holdings: the sweep of the records the
// reply did not list (a tenth of them, kept stale) and the refresh of every
// holdings row from its record, on the view opened from the stage under the
// test host as the view tests do.
//
//   BM_HoldingsSweepAndRows  SweepStaleHoldings + RefreshHoldingRow x 500
//   BM_HoldingRowsOnly       the 500 row refreshes alone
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

constexpr int kHoldings = 500;

using BenchHost = talvoro_bench::StockBenchHost;

// 500 records, each on its own stock and with its row in the holdings grid.
std::vector<StockTrade_s*> AddHoldings(CStockView* view) {
  std::vector<StockTrade_s*> records;
  for (int i = 0; i < kHoldings; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", 100000 + i);
    const std::u16string text(code, code + 6);
    Stock_s* stock = view->m_stocks.AddStock(text.c_str());
    stock->price = 1000 + i;
    stock->rate = (i % 3) - 1;
    stock->tick_count = i % 4;
    auto* trade = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    StockSetText(trade->code, text.c_str());
    trade->stock = stock;
    trade->kind = 1;
    trade->quantity = 10 + i;
    trade->avg_price = trade->buy_price = 950;
    trade->sell_weight = 100;
    trade->option.stop_loss_rate = -5;
    trade->option.min_take_profit_rate = 3;
    trade->option.ladder_step = 2;
    trade->option.split_amount = 500000;
    auto* row = new CStockTradeResultRecord('1', i + 1, 1, 0, 2, trade->code, u"종목", u"", 0, 0, 0, 0, 100, -5, 3, 2,
                                            500000, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
    view->m_wndHoldingsList.AddRecord(row);
    row->m_pTradeData = trade;
    trade->grid_row = row;
    view->m_stocks.Holdings().push_back(trade);
    records.push_back(trade);
  }
  view->m_wndHoldingsList.Populate();
  return records;
}

void RefreshRows(CStockView* view) {
  for (StockTrade_s* trade : view->m_stocks.Holdings())
    view->RefreshHoldingRow(trade, nullptr, 2, trade->option.ladder_step, trade->option.split_amount, 0);
}

template <bool kSweep>
void RunHoldings(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = host.Open();
  if (!view) {
    state.SkipWithError("the stock view did not open");
    return;
  }
  view->m_stockOption.hide_sold_out_item = 0;
  const std::vector<StockTrade_s*> records = AddHoldings(view);
  int32_t number = 10;
  for (auto _ : state) {
    state.PauseTiming();
    ++number;
    // The reply listed nine in ten records; the rest hold something again
    // for the next round.
    for (int i = 0; i < kHoldings; ++i) {
      StockTrade_s* trade = records[static_cast<size_t>(i)];
      if (i % 10) trade->check_number = number;
      trade->quantity = 10 + i;
      trade->remove_flag = 0;
    }
    view->m_wndLog.SetWindowText(u"");
    state.ResumeTiming();
    if (kSweep && view->SweepStaleHoldings(&view->m_stocks.Holdings(), number, 1, 1) != kHoldings / 10)
      state.SkipWithError("the sweep counted wrong");
    RefreshRows(view);
  }
  state.SetItemsProcessed(state.iterations() * kHoldings);
  host.Close();
}

void BM_HoldingsSweepAndRows(benchmark::State& state) { RunHoldings<true>(state); }
void BM_HoldingRowsOnly(benchmark::State& state) { RunHoldings<false>(state); }
BENCHMARK(BM_HoldingsSweepAndRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoldingRowsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return talvoro_bench::RunStockBenchmarks(argc, argv);
}
