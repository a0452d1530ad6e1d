// The polling worker's pass over 4,000 stocks with candles and the test
// strategy module loaded, run on a thread of its own as the worker runs it;
// and a web refresh of 4,000 quotes from local quote pages. Each reports the
// longest single hold of the view's lock: lock_max_us by the wall clock
// (a thread the system deschedules while it holds the lock counts that time
// too) and lock_max_cpu_us by the thread's processor time.
//
//   BM_PollingPass4000   RunPollingPass off the view's thread (values posted)
//   BM_PostedValues4000  the posted values shown on the view's thread
//   BM_WebRefresh4000    RefreshWebQuotes: both pages read, then applied
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <varnock/stock_quotes.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "fake_broker.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "stock_bench_host.h"
#include "stock_pages.h"
#include "stock_view.h"
#include "webapi_standin.h"

namespace {

constexpr int kStocks = 4000;
std::string g_program;

using BenchHost = talvoro_bench::StockBenchHost;

std::u16string Code(int i) {
  char code[16];
  // Codes end in 0: the quote pages' readers skip preferred-share codes.
  std::snprintf(code, sizeof code, "%05d0", 10000 + i);
  return platform::Utf8ToWide(code);
}

// The view with the test module and 4,000 stocks with daily and minute
// candles; its polling worker stopped.
CStockView* OpenView(BenchHost& host, benchmark::State& state) {
  CStockView* view = host.Open();
  if (!view) {
    state.SkipWithError("the stock view did not open");
    return nullptr;
  }
  if (view->m_bUploadWorkerRunning) view->ToggleUploadWorker(FALSE);
  if (view->LoadStrategyModule(u"Test") != 1) {
    state.SkipWithError("the test module did not load");
    return nullptr;
  }
  for (int i = 0; i < kStocks; ++i) {
    Stock_s* stock = view->m_stocks.AddStock(Code(i).c_str());
    stock->daily_count = 60;
    stock->minute_count = 30;
    stock->price = 1000 + i;
    for (int k = 0; k < 60; ++k) stock->daily.close[k] = stock->minute.close[k] = 1000 + i + k;
  }
  view->m_stockOption.web_price_on = 0;
  return view;
}

void BM_PollingPass4000(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = OpenView(host, state);
  if (!view) return;
  view->m_llPollingLockMaxUs = 0;
  view->m_llPollingLockMaxCpuUs = 0;
  for (auto _ : state) {
    int refreshed = 0;
    std::thread worker([&] { refreshed = view->RunPollingPass(GetTickCount()); });
    worker.join();
    if (refreshed != kStocks) state.SkipWithError("the pass missed stocks");
    state.PauseTiming();
    view->ShowPendingStrategyValues();
    state.ResumeTiming();
  }
  state.counters["lock_max_us"] = static_cast<double>(view->m_llPollingLockMaxUs.load());
  state.counters["lock_max_cpu_us"] = static_cast<double>(view->m_llPollingLockMaxCpuUs.load());
  state.SetItemsProcessed(state.iterations() * kStocks);
  host.Close();
}

void BM_PostedValues4000(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = OpenView(host, state);
  if (!view) return;
  for (auto _ : state) {
    state.PauseTiming();
    std::thread worker([&] { view->RunPollingPass(GetTickCount()); });
    worker.join();
    state.ResumeTiming();
    view->ShowPendingStrategyValues();
  }
  state.SetItemsProcessed(state.iterations() * kStocks);
  host.Close();
}

void BM_WebRefresh4000(benchmark::State& state) {
  korvath::testing::WebApiStandIn api;
  if (!api.Start()) {
    state.SkipWithError("no web stand-in");
    return;
  }
  korvath::testing::QuoteListPage kospi, kosdaq;
  for (int i = 0; i < kStocks; ++i) {
    const std::string code = platform::WideToUtf8(Code(i));
    (i % 2 ? kosdaq : kospi).Entry({code, "종목" + code, "1,000", "▲10", "+1.01%"});
  }
  api.AddRoute("kospi/Stock/Quote", kospi.ToReply());
  api.AddRoute("kosdaq/Stock/Quote", kosdaq.ToReply());
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = OpenView(host, state);
  if (!view) return;
  GfxStockSetUrls(api.url("/kospi/Stock/Quote").c_str(), api.url("/kosdaq/Stock/Quote").c_str(), nullptr, nullptr);
  view->m_stockOption.web_price_on = 1;
  view->m_llPollingLockMaxUs = 0;
  view->m_llPollingLockMaxCpuUs = 0;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every round changes the prices so that each record is rewritten.
    view->m_stocks.ForEachStock([&](Stock_s* s) { s->price = 2000 + (++i % 7); });
    state.ResumeTiming();
    const int changed = view->RefreshWebQuotes(FALSE);
    if (changed != kStocks) {
      state.SkipWithError(("the refresh changed " + std::to_string(changed) + " records").c_str());
      break;
    }
  }
  state.counters["lock_max_us"] = static_cast<double>(view->m_llPollingLockMaxUs.load());
  state.counters["lock_max_cpu_us"] = static_cast<double>(view->m_llPollingLockMaxCpuUs.load());
  GfxStockSetUrls(nullptr, nullptr, nullptr, nullptr);
  host.Close();
  api.Stop();
}

BENCHMARK(BM_PollingPass4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostedValues4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebRefresh4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The test strategy module and its library in the program's PlugIn folder.
  return talvoro_bench::RunStockBenchmarks(argc, argv, KV_TQK_TEST_DIR, &g_program);
}
