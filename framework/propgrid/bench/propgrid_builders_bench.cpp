// Figures of the find-or-create builders with 100,000 items in 1,000
// categories (offscreen Qt), beside a QTreeWidget holding the same captions
// and values:
//  - build: every category and item made through GfxPropertyGridAddCategory /
//    GfxPropertyGridAddItemNumInt / GfxPropertyGridAddItemText with a caption
//    lookup, then laid out (every row counted); Arg 0 without the lookup;
//  - refresh: the same calls again with every id in the map (captions looked
//    up and set again), then laid out;
//  - repaint: one screen of rows after a scroll step (Arg 1 painted into the
//    back buffer, Arg 0 grabbed as the user sees it);
//  - tree: a QTreeWidget filled with the same texts.
// Built with the project, not run by ctest:
//   build-<name>/framework/propgrid/propgrid_builders_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "propgrid_builders.h"

namespace {

constexpr int kCategories = 1000;
constexpr int kPerCategory = 100;

struct Texts {
  std::vector<CString> keys, captions;  // "item.7", "Item 7"
  std::vector<CString> categoryKeys, categories;
  Texts() {
    for (int i = 0; i < kPerCategory; ++i) {
      CString k, s;
      k.Format(u"item.%d", i);
      s.Format(u"Item %d", i);
      keys.push_back(k);
      captions.push_back(s);
    }
    for (int c = 0; c < kCategories; ++c) {
      CString k, s;
      k.Format(u"cat.%d", c);
      s.Format(u"Category %d", c);
      categoryKeys.push_back(k);
      categories.push_back(s);
    }
  }
};

const Texts& T() {
  static const Texts t;
  return t;
}

// A keyword service answering with the English text as the user's language.
int Lookup(void*, DWORD, DWORD, const TCHAR*, const TCHAR* english, const TCHAR*, int, int, TCHAR* out, long*) {
  int n = 0;
  for (; english[n] && n < kPropGridCaptionChars - 1; ++n) out[n] = english[n];
  out[n] = 0;
  return 1;
}

CWnd& Owner() {
  static CWnd* owner = [] {
    auto* w = new CWnd;
    w->CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 500, 800, nullptr, nullptr);
    return w;
  }();
  return *owner;
}

// The bound variables of one grid: every fifth item a text, the others numbers.
struct Values {
  std::vector<int> numbers = std::vector<int>(kCategories * kPerCategory);
  std::vector<CString> texts = std::vector<CString>(kCategories * kPerCategory);
  Values() {
    for (size_t i = 0; i < numbers.size(); ++i) {
      numbers[i] = static_cast<int>(i);
      texts[i].Format(u"%d", static_cast<int>(i));
    }
  }
};

void Fill(CXTPPropertyGrid& grid, PropGridItemMap& map, Values& v, bool lookup) {
  CWnd* context = lookup ? &Owner() : nullptr;
  PropGridTextLookupFn fn = lookup ? Lookup : nullptr;
  DWORD id = 1;
  const Texts& t = T();
  for (int c = 0; c < kCategories; ++c) {
    CXTPPropertyGridItemCategory* cat =
        GfxPropertyGridAddCategory(&map, &grid, nullptr, id++, t.categoryKeys[static_cast<size_t>(c)],
                                   t.categories[static_cast<size_t>(c)], u"", 0, 0, context, fn, 0, 0);
    for (int i = 0; i < kPerCategory; ++i) {
      const size_t n = static_cast<size_t>(c * kPerCategory + i);
      const CString& key = t.keys[static_cast<size_t>(i)];
      const CString& caption = t.captions[static_cast<size_t>(i)];
      if (i % 5 == 4)
        GfxPropertyGridAddItemText(&map, cat, id++, &v.texts[n], key, caption, u"", 0, 0, context, fn, 0, 0);
      else
        GfxPropertyGridAddItemNumInt(&map, cat, id++, &v.numbers[n], key, caption, u"", 0, 0, context, fn, 0, 0);
    }
  }
}

void BM_BuildThroughBuilders(benchmark::State& state) {
  Values v;
  for (auto _ : state) {
    auto grid = std::make_unique<CXTPPropertyGrid>();
    grid->Create(RECT{0, 0, 500, 800}, &Owner(), 1);
    PropGridItemMap map;
    Fill(*grid, map, v, state.range(0) != 0);
    benchmark::DoNotOptimize(grid->GetGridView().GetCount());
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = kCategories * (kPerCategory + 1);
}

void BM_RefreshThroughBuilders(benchmark::State& state) {
  Values v;
  CXTPPropertyGrid grid;
  grid.Create(RECT{0, 0, 500, 800}, &Owner(), 1);
  PropGridItemMap map;
  Fill(grid, map, v, true);
  grid.GetGridView().GetCount();
  for (auto _ : state) {
    Fill(grid, map, v, true);  // every id present: found and re-titled
    grid.Refresh();
    benchmark::DoNotOptimize(grid.GetGridView().GetCount());
  }
  state.counters["items"] = static_cast<double>(map.size());
}

void BM_RepaintAfterScroll(benchmark::State& state) {
  Values v;
  CXTPPropertyGrid grid;
  grid.Create(RECT{0, 0, 500, 800}, &Owner(), 1);
  PropGridItemMap map;
  Fill(grid, map, v, true);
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
      benchmark::DoNotOptimize(canvas->grab());
  }
}

void BM_QTreeWidget(benchmark::State& state) {
  const Texts& t = T();
  for (auto _ : state) {
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(2);
    tree->resize(500, 800);
    for (int c = 0; c < kCategories; ++c) {
      const CString& cc = t.categories[static_cast<size_t>(c)];
      auto* cat = new QTreeWidgetItem(tree.get(), QStringList{QString::fromUtf16(cc.GetString(), cc.GetLength())});
      for (int i = 0; i < kPerCategory; ++i) {
        const CString& ic = t.captions[static_cast<size_t>(i)];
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

BENCHMARK(BM_BuildThroughBuilders)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshThroughBuilders)->Unit(benchmark::kMillisecond)->Iterations(3);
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
