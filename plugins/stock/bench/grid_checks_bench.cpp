// The holdings grid's summary check box over 500 holdings: every holding's
// automatic trading switched (its sell steps cleared, its sell ratio applied,
// its limit cells written, its settings entry copied and its row refreshed)
// as the user's click on the summary row does it, against a plain populate of
// the same rows, on the view opened from the stage under the test host.
//
//   BM_SwitchAllAutoTrade  the summary row's auto-trade check, on and off in turn
//   BM_PopulateHoldings    m_wndHoldingsList.Populate() of the same 500 rows
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_broker.h"
#include "message_boxes.h"
#include "stock_bench_host.h"
#include "stock_list_records.h"
#include "stock_view.h"

namespace {

constexpr int kHoldings = 500;

using BenchHost = talvoro_bench::StockBenchHost;

// 500 holdings on stocks with a price, each with its row in the holdings grid.
void AddHoldings(CStockView* view) {
  for (int i = 0; i < kHoldings; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", 300000 + i);
    const std::u16string text(code, code + 6);
    Stock_s* stock = view->m_stocks.AddStock(text.c_str());
    stock->price = 1000 + i;
    auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    StockSetText(entry->code, text.c_str());
    entry->stock = stock;
    entry->kind = 1;
    entry->quantity = 10 + i;
    entry->avg_price = entry->buy_price = 1000;
    entry->sell_weight = 100;
    entry->qty_ratio = 1;
    entry->option.stop_loss_rate = -100;
    entry->option.min_take_profit_rate = 3;
    entry->option.ladder_step = 2;
    entry->option.split_amount = 500000;
    auto* row = new CStockTradeResultRecord('1', i + 1, 1, 0, 2, entry->code, u"종목", u"", 0, 0, 0, 0, 100, -100, 3, 2,
                                            500000, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", stock->price, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, entry->quantity, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
    view->m_wndHoldingsList.AddRecord(row);
    row->m_pTradeData = entry;
    entry->grid_row = row;
    view->m_stocks.Holdings().push_back(entry);
  }
  view->CreateHoldingsFooterRows();
  view->m_wndHoldingsList.Populate();
}

CXTPReportRow* FooterRow(CMyReportCtrl& list, CXTPReportRecord* record) {
  CXTPReportRows* rows = list.GetFooterRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
  return nullptr;
}

template <bool kSwitch>
void Run(benchmark::State& state) {
  korvath::testing::FakeBroker broker;
  korvath::testing::FakeBrokerInstall install(broker);
  korvath::testing::MessageBoxes boxes;  // the question before switching on: Yes
  BenchHost host;
  CStockView* view = host.Open();
  if (!view) {
    state.SkipWithError("the stock view did not open");
    return;
  }
  AddHoldings(view);
  // The holdings grid is the one shown, as when the user clicks it.
  view->m_wndListTab.SetCurSel(1);
  gelphin_test::Pump();
  CStockTradeResultRecord* summary = view->m_pHoldingsFooter[0];
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.idFrom = IDC_STOCK_HOLDINGS_LIST;
  nm.hdr.code = XTP_NM_REPORT_CHECKED;
  nm.pRow = summary ? FooterRow(view->m_wndHoldingsList, summary) : nullptr;
  nm.pColumn = view->m_wndHoldingsList.GetColumns()->Find(talvoro::kTradeCellAutoTrade);
  if (!nm.pRow || !nm.pColumn) {
    state.SkipWithError("the holdings grid has no summary row");
    return;
  }
  int switched = 0;
  for (auto _ : state) {
    if (kSwitch) {
      summary->SetCheckValue(talvoro::kTradeCellAutoTrade, view->m_nAllAutoTrade[0] ? 0 : 1);
      LRESULT result = 0;
      view->OnGridNotify(0, reinterpret_cast<LPARAM>(&nm), &result);
      switched += view->m_nAllAutoTrade[0];
    } else {
      view->m_wndHoldingsList.Populate();
    }
    // The grid lays itself out and paints, as the user sees it.
    gelphin_test::Pump();
  }
  if (kSwitch && switched == 0) state.SkipWithError("nothing was switched");
  state.SetItemsProcessed(state.iterations() * kHoldings);
  host.Close();
}

void BM_SwitchAllAutoTrade(benchmark::State& state) { Run<true>(state); }
void BM_PopulateHoldings(benchmark::State& state) { Run<false>(state); }
BENCHMARK(BM_SwitchAllAutoTrade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateHoldings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return talvoro_bench::RunStockBenchmarks(argc, argv); }
