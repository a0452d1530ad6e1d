// The expert group window's live pass over 500 monitored recommendations:
// every copy's prices, profit and change cells in the recommendation and
// open lists, the signal check and the four summary rows, with the prices of
// the view's stocks moving between passes, on the view opened from the stage
// under the test host.
//
//   BM_CafeLivePass  one CCafeDlg::RunLivePass over 500 monitored stocks
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cafe_dlg.h"
#include "cafe_records.h"
#include "fake_broker.h"
#include "stock_bench_host.h"
#include "stock_option.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"

namespace {

constexpr int kMonitored = 500;
constexpr int kGroup = 5;

using BenchHost = talvoro_bench::StockBenchHost;

CCafeStockRecord* Row(const char16_t* code, int buySell, double recPrice, Stock_s* stock) {
  return new CCafeStockRecord(11, kGroup, buySell, "KR", '1', code, u"종목", buySell, 0, 1, 30, 0, recPrice, 10, 8, 20,
                              0, -5, 0, u"제목", u"", u"", 7, u"관리자", 0, u"2026-12-29", u"", stock, 1, 0, 0, 0, 0, 0,
                              0, 1);
}

// 500 recommendations of stocks the view knows: four in five open (a row in
// both lists), the rest sold; the four summary rows.
void AddMonitored(CStockView* view, CCafeDlg* cafe) {
  for (int i = 0; i < kMonitored; ++i) {
    char narrow[16];
    std::snprintf(narrow, sizeof narrow, "%06d", 400000 + i);
    const std::u16string code(narrow, narrow + 6);
    Stock_s* live = view->m_stocks.AddStock(code.c_str());
    live->price = 10000 + i;
    auto* copy = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
    std::memcpy(copy->code, code.c_str(), code.size() * sizeof(char16_t));
    copy->cafe_group = kGroup;
    copy->signal_cut_rate = -5;
    copy->signal_profit_rate1 = 8;
    const int buySell = i % 5 == 4 ? 2 : 1;
    auto* row = Row(code.c_str(), buySell, 10000, live);
    cafe->m_wndRecList.AddRecord(row);
    copy->expert_row = row;
    if (buySell == 1) {
      auto* open = Row(code.c_str(), 1, 10000, copy);
      cafe->m_wndOpenList.AddRecord(open);
      copy->expert_row2 = open;
    }
    auto* key = static_cast<char16_t*>(std::malloc((code.size() + 1) * sizeof(char16_t)));
    std::memcpy(key, code.c_str(), (code.size() + 1) * sizeof(char16_t));
    cafe->m_mapMonitored[key] = copy;
  }
  for (int i = 0; i < 4; ++i) cafe->m_pSummaryRows[i] = Row(u"", i < 2 ? 1 : 2, 0, nullptr);
  cafe->m_wndRecList.Populate();
  cafe->m_wndOpenList.Populate();
}

void BM_CafeLivePass(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  BenchHost host;
  CStockView* view = host.Open();
  CCafeDlg* cafe = view ? view->m_pCafeDlg : nullptr;
  if (!cafe) {
    state.SkipWithError("the expert group window did not open");
    return;
  }
  // A manager with the signals on: every copy goes through the whole check;
  // the composer's switch stays off so that no recommendation is posted.
  view->m_pLoginInfo->user_idx = 7;
  cafe->m_nManager = 7;
  cafe->m_nGroup = kGroup;
  view->m_stockOption.cafe_item_sell_sms_auto = 3;
  if (cafe->m_pComposer) cafe->m_pComposer->m_bAutoSignalOn = 0;
  AddMonitored(view, cafe);
  int step = 0;
  for (auto _ : state) {
    // The prices move (a few microseconds of the measured time).
    ++step;
    for (auto& [code, copy] : cafe->m_mapMonitored)
      static_cast<CCafeStockRecord*>(copy->expert_row)->m_pStock->price = 10000 + (step % 7) * 50;
    if (cafe->RunLivePass() != 1) {
      state.SkipWithError("the live pass did not run");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kMonitored);
  cafe->m_wndRecList.ResetContent(FALSE);
  cafe->m_wndOpenList.ResetContent(FALSE);
  for (auto*& row : cafe->m_pSummaryRows) {
    delete row;
    row = nullptr;
  }
  GfxStockDataListFree2(&cafe->m_mapMonitored, 1, -1);
  host.Close();
}
BENCHMARK(BM_CafeLivePass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return talvoro_bench::RunStockBenchmarks(argc, argv); }
