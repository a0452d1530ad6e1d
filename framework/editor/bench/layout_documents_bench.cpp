// The editor dialog's own open and save of a GUI_LAYOUT workbook of 2,000
// controls (one sheet, 40 groups): ImportUIDataFromExcel into the canvas with
// every control a row of the dialog's populated control list (within 200 ms),
// beside a plain read of the same workbook through the workbook layer (and
// the two in turns with their ratio: the open is to take at most twice the
// plain read), and DoSave writing it whole (within 400 ms). The workbook
// functions alone are measured in layout_workbook_bench.cpp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "ui_layout_workbook.h"

namespace {

namespace wb = platform::workbook;

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

struct Fixture {
  std::string dir;
  std::u16string book;
  std::u16string copy;
  app_run_setting_s settings{};
  CPng9EditorDlg* dlg = nullptr;
  Fixture() {
    char tmpl[] = "/tmp/layout-workbook-bench-XXXXXX";
    dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    book = W(dir + "/layout.xlsx");
    copy = W(dir + "/layout_copy.xlsx");
    auto b = wb::Book::Create(wb::BookKind::Xml);
    wb::Sheet* s = b->addSheet(u"MAIN");
    s->writeStr(0, 0, u"GUI_LAYOUT");
    s->writeStr(1, 0, u"Class Name");
    s->writeStr(1, 1, u"bench_wnd");
    s->writeStr(5, 0, u"Screen Size");
    s->writeStr(5, 1, u"800 x 480");
    for (int c = 0; c < UILAYOUT_COLUMNS; ++c) s->writeStr(UILAYOUT_TITLE_ROW, c, UILAYOUT_COLUMN_TITLES[c]);
    int row = UILAYOUT_FIRST_CTRL_ROW;
    for (int g = 0; g < 40; ++g)
      for (int i = 0; i < 50; ++i, ++row) {
        const int scene = g < 20 ? 1 : 2;
        const std::u16string n = W(std::to_string(row));
        s->writeNum(row, UILAYOUT_COL_NO, row - UILAYOUT_FIRST_CTRL_ROW + 1);
        s->writeStr(row, UILAYOUT_COL_SCENE, W(std::to_string(scene) + "=A:Scene" + std::to_string(scene)));
        s->writeStr(row, UILAYOUT_COL_GROUP, W(std::to_string(g % 20 + 1) + "=D:Group" + std::to_string(g)));
        s->writeStr(row, UILAYOUT_COL_GROUP_RECT, u"0, 0, 800 x 480");
        s->writeStr(row, UILAYOUT_COL_TITLE, u"Button " + n);
        s->writeStr(row, UILAYOUT_COL_CAPTION, u"Caption " + n);
        s->writeStr(row, UILAYOUT_COL_TYPE, i == 0 ? u"Background" : u"12");
        s->writeStr(row, UILAYOUT_COL_USED, u"O");
        s->writeStr(row, UILAYOUT_COL_CTRL_ID, u"IDC_BTN" + n);
        s->writeStr(row, UILAYOUT_COL_VAR_NAME, u"m_btn" + n);
        s->writeStr(row, UILAYOUT_COL_FLAGS, u"visible,click");
        s->writeStr(row, UILAYOUT_COL_POS, W(std::to_string(i * 10) + ", " + std::to_string(i * 5)));
        s->writeStr(row, UILAYOUT_COL_SIZE, u"120 x 40");
        s->writeStr(row, UILAYOUT_COL_IMAGE, u"img/btn_" + n + u"_*.png");
        s->writeStr(row, UILAYOUT_COL_FONT_SIZE, u"12");
        s->writeStr(row, UILAYOUT_COL_COLOR_N, u"#202020");
      }
    b->save(book);
    platform::ui::EnsureApplication();
    platform::SetRegistryFileForTesting(dir + "/registry.db");
    dlg = new CPng9EditorDlg(nullptr, nullptr, &settings, nullptr);
    const std::u16string exe = W(dir + "/");
    dlg->SetExeDir(exe.c_str());
    dlg->Create(nullptr);
  }
  ~Fixture() {
    delete dlg;
    platform::SetRegistryFileForTesting("");
    std::system(("rm -rf '" + dir + "'").c_str());
  }
};

Fixture& Fix() {
  static Fixture f;
  return f;
}

int OpenIntoCanvasAndControlList(Fixture& f) {
  return f.dlg->ImportUIDataFromExcel(f.book.c_str(), u"MAIN", nullptr, nullptr, FALSE, TRUE);
}

// Every text cell of the workbook read through the workbook layer.
size_t PlainWorkbookRead(Fixture& f) {
  auto b = wb::Book::CreateForPath(f.book);
  b->load(f.book);
  const wb::Sheet* s = b->sheet(0);
  size_t chars = 0;
  for (int r = s->firstRow(); r < s->lastRow(); ++r)
    for (int c = s->firstCol(); c < s->lastCol(); ++c)
      if (const char16_t* t = s->readStr(r, c)) chars += std::char_traits<char16_t>::length(t);
  return chars;
}

void BM_OpenIntoCanvasAndControlList(benchmark::State& state) {
  Fixture& f = Fix();
  int rows = 0;
  for (auto _ : state) {
    rows = OpenIntoCanvasAndControlList(f);
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenIntoCanvasAndControlList)->Unit(benchmark::kMillisecond);

void BM_PlainWorkbookRead(benchmark::State& state) {
  Fixture& f = Fix();
  size_t chars = 0;
  for (auto _ : state) {
    chars = PlainWorkbookRead(f);
    benchmark::DoNotOptimize(chars);
  }
  state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_PlainWorkbookRead)->Unit(benchmark::kMillisecond);

// The open against the plain read, taken in turns in one run so that both
// see the same machine load: open_ms and plain_ms are the means an
// iteration, ratio is open over plain (the open is to take at most twice
// the plain read).
void BM_OpenOverPlainRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Fixture& f = Fix();
  double open = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(PlainWorkbookRead(f));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(OpenIntoCanvasAndControlList(f));
    const auto t2 = Clock::now();
    plain += std::chrono::duration<double>(t1 - t0).count();
    open += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open / n * 1e3;
  state.counters["plain_ms"] = plain / n * 1e3;
  state.counters["ratio"] = plain > 0 ? open / plain : 0;
}
BENCHMARK(BM_OpenOverPlainRead)->Unit(benchmark::kMillisecond);

void BM_SaveWholeWorkbook(benchmark::State& state) {
  Fixture& f = Fix();
  // Opened as the editor opens it: the sheet combo lists the workbook's sheets.
  f.dlg->SetDocPath(f.book.c_str());
  f.dlg->Refresh(0);
  int result = 0;
  for (auto _ : state) {
    result = f.dlg->DoSave(f.book.c_str(), f.copy.c_str(), FALSE, FALSE, TRUE, TRUE, FALSE, TRUE);
    benchmark::DoNotOptimize(result);
  }
  state.counters["one_sheet"] = result;
}
BENCHMARK(BM_SaveWholeWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
