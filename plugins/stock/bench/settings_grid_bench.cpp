// The trading settings grid built in full: every category and item from an
// options record with four buy-condition slots over a map of 100 condition
// names, in a property grid window of the settings window's size shown on
// the view (the stock view under the test host gives the parent and the
// event loop). One iteration is one build; with painting on, the grid lays
// its rows out again and paints the visible ones before the build counts as
// done.
//
//   BM_BuildSettingsGrid/<paint>
//     ms per iteration   one full build (the target: 50 ms or less)
//     items              rows built under the categories
#include <benchmark/benchmark.h>

#include <string>

#include "gelphin_test_host.h"
#include "platform/kits/propgrid/propgrid.h"
#include "stock_bench_host.h"
#include "stock_cfg_grid_rules.h"
#include "stock_view.h"

namespace {

using BenchHost = talvoro_bench::StockBenchHost;

void BM_BuildSettingsGrid(benchmark::State& state) {
  const bool paint = state.range(0) != 0;
  BenchHost host;
  CStockView* view = host.Open();
  if (!view) {
    state.SkipWithError("the stock view did not open");
    return;
  }
  view->ShowWindow(SW_SHOW);
  CXTPPropertyGrid grid;
  if (!grid.Create(RECT{0, 0, 736, 680}, view, 365)) {
    state.SkipWithError("the grid window was not made");
    return;
  }
  grid.SetVariableItemsHeight(TRUE);
  grid.ShowHelp(FALSE);
  ConditionNameMap names;
  for (int i = 0; i < 100; ++i) {
    const std::string number = std::to_string(i + 1);
    names.emplace(u"조건식 " + std::u16string(number.begin(), number.end()), 0x4000 | (i + 1));
  }
  stock_option_s& o = view->m_stockOption;
  o.buy_eq_cnt_max = 4;
  o.sell_eq_cnt_max = 0;
  for (int i = 0; i < 4; ++i) o.buy_eq_num[i] = i + 1;
  view->m_nServerLevel = 10;
  view->m_strNickName = u"벤치";
  talvoro::stock_cfg_grid_sources_s src;
  src.login = view->m_pLoginInfo;
  src.run_settings = view->m_pAppSetting;
  src.view_settings = &view->m_settings;
  src.nick_name = &view->m_strNickName;
  src.service_level = &view->m_nServerLevel;
  talvoro::stock_cfg_grid_s g;
  int items = 0;
  for (auto _ : state) {
    items = talvoro::BuildStockCfgGrid(&grid, &g, &o, src, &names, 1);
    if (paint) {
      grid.Refresh();
      grid.GetGridView().UpdateNow();
    }
  }
  if (grid.GetGridView().GetCount() < 100) state.SkipWithError("the grid shows too few rows");
  state.counters["items"] = benchmark::Counter(items);
  state.counters["rows"] = benchmark::Counter(grid.GetGridView().GetCount());
  grid.DestroyWindow();
  host.Close();
}
BENCHMARK(BM_BuildSettingsGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return talvoro_bench::RunStockBenchmarks(argc, argv); }
