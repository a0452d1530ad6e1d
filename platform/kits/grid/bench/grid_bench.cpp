// Figures of the grid control with 100,000 rows x 10 columns (offscreen Qt):
//  - BM_FilterThroughHook: a filter text on column 2 applied to every row
//    through an overridden IsItemFilteredByFilterBar that reads the text as
//    an "or" list of alternatives (limit 150 ms);
//  - BM_RepaintAfterScroll: one screen of rows painted after a scroll step
//    (limit 16 ms);
//  - BM_Build: the grid's rows created and added;
//  - BM_FilterBarGridOrList / BM_FilterBarGridCompare: the same grid as the
//    framework's CFilterBarGridCtrl with its own rules, an "or" list typed in
//    column 2 (limit 150 ms) and a comparison in column 3, each evaluated per
//    row without a cache; BM_FilterBarGridRepaintFiltered: one screen of the
//    filtered rows painted after a scroll step (limit 16 ms);
//  - BM_SortByText: the rows sorted by a text column and by a number column.
// Built with the project, not run by ctest: build-<name>/platform/kits/grid/platform_grid_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "filter_bar_grid_ctrl.h"
#include "platform/kits/grid/grid_ctrl.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;

// Column 2: alternatives separated by "or", each a part of the label.
class OrListGrid : public CBCGPGridCtrl {
 public:
  BOOL IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter) override {
    if (column != 2) return CBCGPGridCtrl::IsItemFilteredByFilterBar(item, column, filter);
    if (filter != m_cachedFilter) {
      m_cachedFilter = filter;
      m_parts.clear();
      CString f = filter;
      f.MakeLower();
      int start = 0;
      for (;;) {
        const int at = f.Find(u"or", start);
        CString part = at < 0 ? f.Mid(start) : f.Mid(start, at - start);
        part.Trim();
        if (!part.IsEmpty()) m_parts.push_back(part);
        if (at < 0) break;
        start = at + 2;
      }
    }
    if (m_parts.empty()) return FALSE;
    CString label = item->GetLabel();
    label.MakeLower();
    for (const CString& p : m_parts)
      if (label.Find(p) >= 0) return FALSE;
    return TRUE;
  }

 private:
  CString m_cachedFilter;
  std::vector<CString> m_parts;
};

template <class Grid>
struct GridFixture {
  CWnd owner;
  Grid grid;
  GridFixture() {
    platform::ui::EnsureApplication();
    owner.CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 800, nullptr, nullptr);
    grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 1200, 800}, &owner, 1);
    grid.EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
    for (int c = 0; c < kColumns; ++c) grid.InsertColumn(c, u"Column", 110);
    Fill(grid);
    grid.EnableFilterBar(TRUE, u"<all>");
    grid.AdjustLayout();
    platform::ui::PumpMessages();
  }
  static void Fill(CBCGPGridCtrl& g) {
    static const char16_t* names[] = {u"Kim Minsu", u"Lee Seoyeon", u"Park Jihoon", u"Choi Yujin", u"Jung Haneul",
                                      u"Kang Doyun", u"Yoon Seoa"};
    for (int r = 0; r < kRows; ++r) {
      CBCGPGridRow* row = g.CreateRow();
      row->GetItem(0)->SetValue(_variant_t(static_cast<long>(r)));
      row->GetItem(1)->SetValue(_variant_t(static_cast<unsigned long>((r * 7919UL) % 1000003UL)));
      row->GetItem(2)->SetValue(_variant_t(names[r % 7]));
      row->GetItem(3)->SetValue(_variant_t(static_cast<long>(r % 97)));
      row->GetItem(4)->SetValue(_variant_t(r * 0.25));
      row->GetItem(5)->SetValue(_variant_t(u"2026-07-01"));
      row->GetItem(6)->SetValue(_variant_t(r % 3 == 0));
      row->GetItem(7)->SetValue(_variant_t(u"note"));
      row->GetItem(8)->SetValue(_variant_t(u"A-000123"));
      row->GetItem(9)->SetValue(_variant_t(static_cast<long>(r * 3)));
      g.AddRow(row, FALSE);
    }
  }
};

using Fixture = GridFixture<OrListGrid>;

Fixture& Shared() {
  static Fixture* f = new Fixture;  // lives to the process's end
  return *f;
}

GridFixture<CFilterBarGridCtrl>& SharedFilterBarGrid() {
  static auto* f = new GridFixture<CFilterBarGridCtrl>;  // lives to the process's end
  return *f;
}

void BM_FilterThroughHook(benchmark::State& state) {
  Fixture& f = Shared();
  const char16_t* filters[] = {u"kim or lee", u"park or choi or jung"};
  int i = 0;
  int shown = 0;
  for (auto _ : state) {
    f.grid.SetFilterBarText(2, filters[i++ % 2]);
    shown = f.grid.GetShownRowCount();
  }
  state.counters["shown"] = shown;
  f.grid.SetFilterBarText(2, u"");
}
BENCHMARK(BM_FilterThroughHook)->Unit(benchmark::kMillisecond);

void BM_RepaintAfterScroll(benchmark::State& state) {
  Fixture& f = Shared();
  int top = 0;
  for (auto _ : state) {
    top = (top + 37) % (kRows - 100);
    f.grid.SetTopPosition(top);
    f.grid.UpdateNow();
  }
}
BENCHMARK(BM_RepaintAfterScroll)->Unit(benchmark::kMillisecond);

void BM_Build(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    CBCGPGridCtrl g;
    g.Create(WS_CHILD, RECT{0, 0, 400, 300}, &f.owner, 2);
    for (int c = 0; c < kColumns; ++c) g.InsertColumn(c, u"Column", 110);
    Fixture::Fill(g);
    g.DestroyWindow();
  }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FilterBarGridOrList(benchmark::State& state) {
  auto& f = SharedFilterBarGrid();
  const char16_t* filters[] = {u"kim or lee", u"park or choi or jung"};
  int i = 0;
  int shown = 0;
  for (auto _ : state) {
    f.grid.SetFilterBarText(2, filters[i++ % 2]);
    shown = f.grid.GetShownRowCount();
  }
  state.counters["shown"] = shown;
  f.grid.SetFilterBarText(2, u"");
}
BENCHMARK(BM_FilterBarGridOrList)->Unit(benchmark::kMillisecond);

void BM_FilterBarGridCompare(benchmark::State& state) {
  auto& f = SharedFilterBarGrid();
  const char16_t* filters[] = {u"<40", u">=60"};
  int i = 0;
  int shown = 0;
  for (auto _ : state) {
    f.grid.SetFilterBarText(3, filters[i++ % 2]);
    shown = f.grid.GetShownRowCount();
  }
  state.counters["shown"] = shown;
  f.grid.SetFilterBarText(3, u"");
}
BENCHMARK(BM_FilterBarGridCompare)->Unit(benchmark::kMillisecond);

void BM_FilterBarGridRepaintFiltered(benchmark::State& state) {
  auto& f = SharedFilterBarGrid();
  f.grid.SetFilterBarText(2, u"kim or lee");
  const int rows = f.grid.GetShownRowCount();
  int top = 0;
  for (auto _ : state) {
    top = (top + 37) % (rows - 100);
    f.grid.SetTopPosition(top);
    f.grid.UpdateNow();
  }
  state.counters["shown"] = rows;
  f.grid.SetFilterBarText(2, u"");
}
BENCHMARK(BM_FilterBarGridRepaintFiltered)->Unit(benchmark::kMillisecond);

// Sorting by a text column (case-insensitive order), then by the number
// column, alternately.
void BM_SortByText(benchmark::State& state) {
  Fixture& f = Shared();
  int i = 0;
  for (auto _ : state) f.grid.Sort(i++ % 2 ? 0 : 2, TRUE);
  f.grid.Sort(0, TRUE);
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
