// Figures of the property grid with 100,000 items in 1,000 categories
// (offscreen Qt), beside a QTreeWidget holding the same captions and values:
//  - build: categories and number items added through the model to a grid
//    window, then laid out (every row counted);
//  - refresh: every item found by its id in an id -> item map (as the
//    builders keep one) and given its caption and value again, then laid out;
//  - repaint: one screen of rows after a scroll step;
//  - tree: a QTreeWidget filled with the same texts.
// Built with the project, not run by ctest: build-<name>/platform/kits/propgrid/platform_propgrid_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

constexpr int kCategories = 1000;
constexpr int kPerCategory = 100;

struct Texts {
  std::vector<CString> captions;  // "Item 123"
  std::vector<CString> categories;
  Texts() {
    for (int i = 0; i < kPerCategory; ++i) {
      CString s;
      s.Format(u"Item %d", i);
      captions.push_back(s);
    }
    for (int c = 0; c < kCategories; ++c) {
      CString s;
      s.Format(u"Category %d", c);
      categories.push_back(s);
    }
  }
};

const Texts& T() {
  static const Texts t;
  return t;
}

CWnd& Owner() {
  static CWnd* owner = [] {
    auto* w = new CWnd;
    w->CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 500, 800, nullptr, nullptr);
    return w;
  }();
  return *owner;
}

void Fill(CXTPPropertyGrid& grid, std::map<DWORD, CXTPPropertyGridItem*>& map) {
  DWORD id = 1;
  for (int c = 0; c < kCategories; ++c) {
    CXTPPropertyGridItem* cat = grid.AddCategory(T().categories[static_cast<size_t>(c)]);
    cat->SetID(id);
    map.emplace(id++, cat);
    for (int i = 0; i < kPerCategory; ++i) {
      CXTPPropertyGridItem* item = cat->AddChildItem(new CXTPPropertyGridItemNumber(T().captions[static_cast<size_t>(i)], c * kPerCategory + i));
      item->SetID(id);
      map.emplace(id++, item);
    }
  }
}

void BM_Build(benchmark::State& state) {
  for (auto _ : state) {
    auto grid = std::make_unique<CXTPPropertyGrid>();
    grid->Create(RECT{0, 0, 500, 800}, &Owner(), 1);
    std::map<DWORD, CXTPPropertyGridItem*> map;
    Fill(*grid, map);
    benchmark::DoNotOptimize(grid->GetGridView().GetCount());
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = kCategories * (kPerCategory + 1);
}

void BM_Refresh(benchmark::State& state) {
  CXTPPropertyGrid grid;
  grid.Create(RECT{0, 0, 500, 800}, &Owner(), 1);
  std::map<DWORD, CXTPPropertyGridItem*> map;
  Fill(grid, map);
  grid.GetGridView().GetCount();
  const DWORD last = static_cast<DWORD>(map.size());
  for (auto _ : state) {
    for (DWORD id = 1; id <= last; ++id) {
      auto it = map.find(id);
      CXTPPropertyGridItem* item = it->second;
      item->SetCaption(item->GetCaption());
      item->SetDescription(item->GetCaption());
      if (!item->IsCategory()) static_cast<CXTPPropertyGridItemNumber*>(item)->SetNumber(static_cast<long>(id));
    }
    grid.Refresh();
    benchmark::DoNotOptimize(grid.GetGridView().GetCount());
  }
}

void BM_RepaintAfterScroll(benchmark::State& state) {
  CXTPPropertyGrid grid;
  grid.Create(RECT{0, 0, 500, 800}, &Owner(), 1);
  std::map<DWORD, CXTPPropertyGridItem*> map;
  Fill(grid, map);
  CXTPPropertyGridView& view = grid.GetGridView();
  QApplication::processEvents();
  view.UpdateNow();
  QWidget* canvas = platform::ui::WidgetOf(view.GetSafeHwnd())->findChild<QWidget*>();
  int top = 0;
  for (auto _ : state) {
    top = (top + 37) % 90000;
    view.SetTopIndex(top);
    if (state.range(0))
      view.UpdateNow();
    else
      benchmark::DoNotOptimize(canvas->grab());  // rendered as the user sees it
  }
}

void BM_QTreeWidget(benchmark::State& state) {
  for (auto _ : state) {
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(2);
    tree->resize(500, 800);
    for (int c = 0; c < kCategories; ++c) {
      const CString& cc = T().categories[static_cast<size_t>(c)];
      auto* cat = new QTreeWidgetItem(tree.get(), QStringList{QString::fromUtf16(cc.GetString(), cc.GetLength())});
      for (int i = 0; i < kPerCategory; ++i) {
        const CString& ic = T().captions[static_cast<size_t>(i)];
        new QTreeWidgetItem(cat, QStringList{QString::fromUtf16(ic.GetString(), ic.GetLength()),
                                             QString::number(c * kPerCategory + i)});
      }
      cat->setExpanded(true);
    }
    benchmark::DoNotOptimize(tree->topLevelItemCount());
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RepaintAfterScroll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTreeWidget)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  platform::ui::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
