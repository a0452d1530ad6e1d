// The master list of codes from the broker: 4,000 codes over the four markets
// of the fake broker (names, supervision and state texts asked per code).
//
//   BM_MasterListLoad      the window-free load into the stock collections
//   BM_MasterListWithGrid  the view's load (LoadMasterCodeList with the lists
//                          filled: PopulateMarketGrid), the plug-in loaded from
//                          the stage under the test host as the view tests do
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "fake_broker.h"
#include "gelphin_test_host.h"
#include "platform/fs/path.h"
#include "stock_bench_host.h"
#include "stock_queue_rules.h"
#include "stock_view.h"
#include "stock_view_stocks.h"

namespace {

constexpr int kCodes = 4000;

// 4,000 codes: 1,600 + 1,600 + 400 + 400, every tenth under supervision and
// every seventh credit-capable.
void ScriptCodes(korvath::testing::FakeBroker& broker) {
  const char16_t* markets[] = {u"0", u"10", u"8", u"30"};
  const int counts[] = {1600, 1600, 400, 400};
  int n = 0;
  for (int m = 0; m < 4; ++m) {
    for (int i = 0; i < counts[m]; ++i, ++n) {
      char code[16];
      std::snprintf(code, sizeof code, "%06d", 100000 + n);
      const std::u16string text(code, code + 6);
      broker.AddStock(markets[m], text, u"종목" + text, n % 10 ? u"정상" : u"투자주의",
                      n % 7 ? u"증거금40%" : u"증거금40%|신용가능");
    }
  }
}

void BM_MasterListLoad(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  ScriptCodes(broker);
  for (auto _ : state) {
    CStockCollections stocks;
    stock_master_result_s result;
    const int count = LoadStockMasterList(broker, stocks, u"30", stock_master_defaults_s{}, 0, &result);
    if (count != kCodes) state.SkipWithError("codes missing");
    state.PauseTiming();
    broker.calls.clear();
    stocks.ReleaseAll(true);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_MasterListLoad)->Unit(benchmark::kMillisecond);

using BenchHost = talvoro_bench::StockBenchHost;

void BM_MasterListWithGrid(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  ScriptCodes(broker);
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = host.Open();
  if (!view) {
    state.SkipWithError("the stock view did not open");
    return;
  }
  for (auto _ : state) {
    const int count = view->LoadMasterCodeList(u"30", true, false);
    if (count != kCodes || view->m_wndMarketList.GetRecords()->GetCount() < kCodes)
      state.SkipWithError("codes or rows missing");
    state.PauseTiming();
    broker.calls.clear();
    view->m_wndMarketList.GetRecords()->RemoveAll();
    view->m_wndMarketList.Populate();
    view->m_stocks.ReleaseAll(true);
    view->m_requests.m_nCodeCount = 0;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
  host.Close();
}
BENCHMARK(BM_MasterListWithGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The view keeps its settings in the profile and its files in the program
  // folder: both go to a scratch folder of this run.
  char pattern[] = "/tmp/talvoro_bench_XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  for (const char* sub : {"home", "config", "runtime", "program"}) fs::create_directories(fs::path(root) / sub);
  fs::permissions(fs::path(root) / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::SetProgramFolderForTesting(root + "/program");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::SetProgramFolderForTesting("");
  fs::remove_all(root);
  return 0;
}
