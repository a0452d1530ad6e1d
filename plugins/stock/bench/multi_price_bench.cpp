// A 100-row multi-price reply of the broker ("OPTKWFID" / "다중현재가") on
// 100 stocks with daily candles and market-list rows, the test strategy
// module loaded: the rows read, the candles and bars updated and the rows
// refreshed, as the view takes it from the fake broker.
//
//   BM_MultiPriceReply100   RaiseTrData + Deliver of one reply
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_broker.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "stock_bench_host.h"
#include "stock_grid_values.h"
#include "stock_list_records.h"
#include "stock_view.h"

namespace {

constexpr int kRows = 100;

using BenchHost = talvoro_bench::StockBenchHost;

std::u16string Code(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "%06d", 200000 + i);
  return platform::Utf8ToWide(code);
}

void BM_MultiPriceReply100(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = host.Open();
  if (!view) {
    state.SkipWithError("the stock view did not open");
    return;
  }
  if (view->m_bUploadWorkerRunning) view->ToggleUploadWorker(FALSE);
  if (view->LoadStrategyModule(u"Test") != 1) {
    state.SkipWithError("the test module did not load");
    return;
  }
  view->m_requests.m_nCodeCount = kRows;
  std::vector<Stock_s*> stocks;
  for (int i = 0; i < kRows; ++i) {
    Stock_s* stock = view->m_stocks.AddStock(Code(i).c_str());
    stock->daily_count = 60;
    stock->daily_free = 0;
    stock->price = 1000 + i;
    for (int k = 0; k < 60; ++k) stock->daily.close[k] = 1000 + i;
    CStockRecord* row = talvoro::NewStockGridRecord(stock, i + 1);
    view->m_wndMarketList.AddRecord(row);
    stock->grid_row = row;
    stocks.push_back(stock);
  }
  view->m_wndMarketList.Populate();
  korvath::testing::TrPage pages[2];
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < kRows; ++i) {
      const int price = 1000 + i + (p ? 10 : -10);
      pages[p].rows.push_back({{u"종목코드", Code(i)},
                               {u"현재가", platform::Utf8ToWide(std::to_string(price))},
                               {u"전일대비", p ? u"10" : u"-10"},
                               {u"등락율", p ? u"1.0" : u"-1.0"},
                               {u"고가", platform::Utf8ToWide(std::to_string(price + 5))},
                               {u"저가", platform::Utf8ToWide(std::to_string(price - 5))},
                               {u"거래량", u"12345"}});
    }
  int round = 0;
  for (auto _ : state) {
    broker.RaiseTrData(u"7700", u"다중현재가", u"OPTKWFID", pages[++round % 2], u"0");
    broker.Deliver();
  }
  if (stocks[0]->price == 1000) state.SkipWithError("the reply changed nothing");
  state.SetItemsProcessed(state.iterations() * kRows);
  host.Close();
}

BENCHMARK(BM_MultiPriceReply100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return talvoro_bench::RunStockBenchmarks(argc, argv, KV_TQK_TEST_DIR);
}
