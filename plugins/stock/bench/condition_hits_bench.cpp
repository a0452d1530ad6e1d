// Real-time condition events on a full hit map with the watch list shown: the
// view (the plug-in from the stage under the test host) with 2,000 stocks, all
// of them in the hit map of the condition-search panel, takes OUT and IN events
// (each OUT followed by the IN of the same stock, so the map stays full)
// through the view's event handler; after every `events per turn` events the
// UI loop runs one turn, which populates the list once.
//
//   BM_ConditionEvents/<events per turn>
//     items_per_second   events handled per second (populates included)
//     populates_per_turn list rebuilds per UI turn (at most 1)
//     us_handling_per_event, us_per_turn: the events' own time and the turn's
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_broker.h"
#include "gelphin_test_host.h"
#include "platform/fs/path.h"
#include "real_add_dlg.h"
#include "stock_bench_host.h"
#include "stock_view.h"

namespace {

constexpr int kStocks = 2000;

using BenchHost = talvoro_bench::StockBenchHost;

void BM_ConditionEvents(benchmark::State& state) {
  const int perTurn = static_cast<int>(state.range(0));
  korvath::testing::FakeBroker broker;
  broker.SetLogin({u"8012345611"}, u"tester", u"테스터");
  broker.condition_names = u"0^가격상승;1^거래량 급증;";
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = host.Open();
  CRealAddDlg* panel = view ? view->m_pRealAddDlg : nullptr;
  if (!panel) {
    state.SkipWithError("the stock view did not open");
    return;
  }
  panel->formula_names = [] { return std::u16string(u"0^가격상승;1^거래량 급증;"); };
  panel->LoadConditionList(1, u"");
  // The watch list as a shown window (made here when the panel has not made it).
  if (!panel->m_wndReport.m_hWnd)
    panel->m_wndReport.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 40, 800, 400}, panel, 1135);
  panel->ShowWindow(SW_SHOW);
  view->ShowWindow(SW_SHOW);
  if (!panel->m_wndReport.m_hWnd || !(panel->m_wndReport.GetStyle() & WS_VISIBLE) ||
      !(panel->GetStyle() & WS_VISIBLE)) {
    state.SkipWithError("the watch list is not shown");
    return;
  }
  std::vector<std::u16string> codes;
  for (int i = 0; i < kStocks; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", 100000 + i);
    codes.emplace_back(code, code + 6);
    Stock_s* stock = view->m_stocks.AddStock(codes.back().c_str());
    stock->price = 1000 + i;
    view->OnReceiveRealCondition(codes.back() + u"^" + codes.back().substr(2), u"I", u"가격상승", u"000");
  }
  gelphin_test::Pump();
  if (panel->m_mapHits.size() != static_cast<size_t>(kStocks)) {
    state.SkipWithError("the hit map is not full");
    return;
  }
  size_t next = 0;
  int64_t events = 0, turns = 0;
  const int populatesBefore = panel->m_nPopulates;
  double handling = 0, turning = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < perTurn; i += 2) {
      const std::u16string& code = codes[next++ % codes.size()];
      view->OnReceiveRealCondition(code, u"D", u"가격상승", u"000");
      view->OnReceiveRealCondition(code + u"^71200", u"I", u"가격상승", u"000");
    }
    const auto handled = std::chrono::steady_clock::now();
    gelphin_test::Pump();
    turning += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - handled).count();
    handling += std::chrono::duration<double, std::micro>(handled - start).count();
    events += perTurn;
    ++turns;
  }
  if (panel->m_mapHits.size() != static_cast<size_t>(kStocks)) state.SkipWithError("the hit map lost stocks");
  state.SetItemsProcessed(events);
  state.counters["populates_per_turn"] =
      benchmark::Counter(static_cast<double>(panel->m_nPopulates - populatesBefore) / static_cast<double>(turns));
  state.counters["us_handling_per_event"] = benchmark::Counter(handling / static_cast<double>(events));
  state.counters["us_per_turn"] = benchmark::Counter(turning / static_cast<double>(turns));
  state.counters["us_per_event"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  host.Close();
}
BENCHMARK(BM_ConditionEvents)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return talvoro_bench::RunStockBenchmarks(argc, argv);
}
