// A GUI_LAYOUT workbook of 2,000 controls (one sheet, 40 groups in two
// scenes) opened into the canvas model with every control added as a row of
// a populated control list, beside a plain read of the same workbook through
// the workbook layer; and the save of that layout into the workbook.
// Targets: opening at most 200 ms and at most twice the plain read; saving at
// most 400 ms. Releasing what was read is timed only by the *WithTeardown
// variants.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/kits/workbook.h"
#include "platform/ui/window.h"
#include "ui_ctl_def_record.h"
#include "ui_layout_model.h"
#include "ui_layout_workbook.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

namespace {

// Builds one layout of 2,000 controls in memory, writes it as .xlsx and .xls, and times opening,
// plainly reading and saving those files. The Workbook behind Book() is shared by all the cases:
// it owns the directory and keeps the layout alive, because Save writes that same layout again.
// The open and read cases take an extension and, where release matters, a flag that leaves it on
// the clock. Book() is first called ahead of each timed loop, so building the files is not
// measured.
std::u16string Num(int n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// The layout: scene s (1, 2), groups 1..20, 50 controls a group (a
// background first), with the texts, colours and areas a real layout has.
ui_res_info_list_pkg_s* MakeLayout() {
  ui_res_info_list_pkg_s* p = GfxNewUIResPkgInfo();
  p->pkg_num = 1;
  p->sheet_name = tcsdup(u"LAYOUT");
  p->class_name = tcsdup(u"BenchWnd");
  p->base_class = tcsdup(u"QDialog");
  p->module_name = tcsdup(u"bench");
  p->package_name = tcsdup(u"com.korvath.bench");
  p->screen_size[0] = 1280;
  p->screen_size[1] = 800;
  // Runs on across groups and scenes, so numbers and the names made from them are unique from 1 to
  // 2000; scene 2 starts at 1001.
  int n = 1;
  for (int s = 1; s <= 2; ++s) {
    ui_res_scene_info_s* scene = GfxNewUIResSceneInfo();
    scene->scene_num = s;
    scene->scene_kind = 1;
    scene->name = tcsdup((u"Scene" + Num(s)).c_str());
    // Scenes point back to their package, and groups to their scene, besides being held in the
    // parent's map under their number.
    scene->pkg = p;
    (*p->scenes)[s] = scene;
    for (int g = 1; g <= 20; ++g) {
      ui_res_group_info_s* group = GfxNewUIResGroupInfo();
      group->group_num = g;
      group->scene_num = static_cast<BYTE>(s);
      group->group_kind = 3;
      // Group numbers restart in each scene; s * 100 + g keeps the names apart, with Wnd120 ending
      // scene 1 and Wnd201 opening scene 2.
      group->name = tcsdup((u"Wnd" + Num(s * 100 + g)).c_str());
      group->rect[2] = 1280;
      group->rect[3] = 800;
      group->scene = scene;
      (*scene->groups)[g] = group;
      for (int i = 0; i < 50; ++i, ++n) {
        ui_res_info_s* c = GfxNewUIResInfoDefault();
        c->ctrl_num = n;
        // For each group this gives one control of type 1, 16 of type 7 (i = 3, 6, ... 48) and 33
        // of type 12.
        c->ctrl_type = i == 0 ? 1 : (i % 3 == 0 ? 7 : 12);
        c->scene_num = static_cast<BYTE>(s);
        c->group_num = g;
        c->in_layout = 1;
        c->title = tcsdup((u"버튼 " + Num(n)).c_str());
        c->caption = tcsdup((u"Caption " + Num(n)).c_str());
        c->var_name = tcsdup((u"m_btn" + Num(n)).c_str());
        c->ctrl_id_text = tcsdup((u"IDC_BTN" + Num(n)).c_str());
        c->image_path = tcsdup((u"img/btn_" + Num(n) + u"_*.png").c_str());
        c->click_script = tcsdup((u"on_click_" + Num(n) + u"()").c_str());
        c->font_name = tcsdup(u"맑은 고딕");
        c->ui_flags = UI_FLAG_VISIBLE | UI_FLAG_CLICK;
        // Ten controls a row in a 120 x 60 grid: i = 37 lands at 840, 180. The last column ends at
        // 1080 + 110 = 1190, inside the 1280 width.
        c->pos = {(i % 10) * 120, (i / 10) * 60};
        c->size = {110, 50};
        c->font_size[0] = 14;
        c->text_format[0] = UI_TEXT_CENTER | UI_TEXT_VCENTER;
        c->text_color = 0xFFFFFF;
        c->text_area[1][2] = 110;
        c->text_area[1][3] = 50;
        // Derived from ctrl_type, so it must follow that assignment.
        CodeGenGetVarTypeCode(c->ctrl_type, c->var_type_code);
        // The group and the package list the same record, not two copies; a change through one
        // list shows in the other.
        group->ctrls->push_back(c);
        p->ctrls->push_back(c);
      }
      // The first control, made with i == 0, doubles as the group's background while staying in
      // the list.
      group->bg_ctrl = group->ctrls->front();
    }
  }
  return p;
}

// Owns the temporary directory and the layout, and writes both file formats on construction.
struct Workbook {
  std::string dir;
  ui_res_pkg_map_t pkgs;
  std::u16string Path(const char* ext) const { return platform::Utf8ToWide(dir + "/ui_guide" + ext); }
  Workbook() {
    char tmpl[] = "/tmp/layout-workbook-bench-XXXXXX";
    dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    // The key matches the package's own pkg_num.
    pkgs[1] = MakeLayout();
    // There is no earlier workbook to start from here, so the first path is null; Save passes the
    // existing file as both paths.
    for (const char* ext : {".xlsx", ".xls"})
      CodeGenSaveUILayoutToExcel(nullptr, Path(ext).c_str(), &pkgs, nullptr, nullptr, nullptr, FALSE, 1, FALSE, TRUE,
                                 TRUE);
  }
  ~Workbook() {
    // Releases the layout built by MakeLayout; the map holds plain pointers.
    CodeGenClearUICtrlsAll(&pkgs);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Workbook& Book() {
  // Built on the first call and destroyed at program exit, so every case works on the same two
  // files.
  static Workbook w;
  return w;
}

// The control list as the editor has it: 57 columns.
std::unique_ptr<CMyReportCtrl> MakeReport() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::ui::EnsureApplication();
  auto report = std::make_unique<CMyReportCtrl>();
  std::u16string columns;
  // Yields "Col0;Col1;" and so on, split again at the semicolon passed below.
  for (int i = 0; i < UICTL_COLUMNS; ++i) columns += u"Col" + Num(i) + u";";
  report->InitReportColumns2(columns.c_str(), 60, u';', 0, -1, 0);
  return report;
}

// Times loading the model, adding a record per control and populating the list. The list is made
// once and reused, so it must be emptied in each pass, or the second would count 4,000 rows.
void OpenIntoModel(benchmark::State& state, const char* ext, bool teardown = false) {
  const std::u16string path = Book().Path(ext);
  std::unique_ptr<CMyReportCtrl> report = MakeReport();
  for (auto _ : state) {
    auto model = std::make_unique<CxUILayoutModel>();
    int info = 0;
    const int n = model->LoadUILayoutFromExcel(path.c_str(), u"LAYOUT", &info, FALSE);
    if (n != 2000) state.SkipWithError("not 2,000 controls");
    for (const auto& [pkgNum, pkg] : *model->GetCurPkgs())
      for (const auto& [sceneNum, scene] : *pkg->scenes)
        for (const auto& [groupNum, group] : *scene->groups)
          for (ui_res_info_s* c : *group->ctrls) report->AddRecord(CodeGenMakeUICtlDefRecord(c, pkgNum, sceneNum, group));
    report->Populate();
    // Checks the populated rows as well as the loader's count, so controls lost between model and
    // list fail the case.
    if (report->GetRows()->GetCount() != 2000) state.SkipWithError("not 2,000 rows");
    // Releasing the previous layout (rows first, then the model) is not part
    // of opening the next one; with `teardown` it is timed too.
    if (!teardown) state.PauseTiming();
    report->ResetContent(FALSE);
    model.reset();
    if (!teardown) state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}

// The model alone, without the control list (the share of the reader).
void OpenModelOnly(benchmark::State& state, const char* ext) {
  const std::u16string path = Book().Path(ext);
  for (auto _ : state) {
    // A local of the loop body: its destruction falls inside the measured time here.
    CxUILayoutModel model;
    if (model.LoadUILayoutFromExcel(path.c_str(), u"LAYOUT", nullptr, FALSE) != 2000)
      state.SkipWithError("not 2,000 controls");
  }
}

void PlainRead(benchmark::State& state, const char* ext, bool teardown = false) {
  const std::u16string path = Book().Path(ext);
  for (auto _ : state) {
    std::unique_ptr<platform::workbook::Book> book = platform::workbook::Book::CreateForPath(path);
    if (!book->load(path)) state.SkipWithError("not read");
    const platform::workbook::Sheet* sheet = book->sheet(0);
    // Counts cells with non-empty text rather than characters: each such cell adds 1.
    size_t chars = 0;
    for (int r = sheet->firstRow(); r < sheet->lastRow(); ++r)
      for (int c = sheet->firstCol(); c < sheet->lastCol(); ++c)
        if (const char16_t* t = sheet->readStr(r, c)) chars += t[0] != 0;
    // Keeps the compiler from dropping the reading loop, whose result is not otherwise used.
    benchmark::DoNotOptimize(chars);
    if (!teardown) state.PauseTiming();
    // The sheet pointer comes from the book and must not be used after this.
    book.reset();
    if (!teardown) state.ResumeTiming();
  }
}

// Writes the same layout over the file it starts from, so the contents stay equivalent from pass
// to pass. A return of 1 means success.
void Save(benchmark::State& state, const char* ext) {
  const std::u16string path = Book().Path(ext);
  for (auto _ : state) {
    if (CodeGenSaveUILayoutToExcel(path.c_str(), path.c_str(), &Book().pkgs, nullptr, nullptr, nullptr, FALSE, 1,
                                   FALSE, TRUE, TRUE) != 1)
      state.SkipWithError("not saved");
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}

// The registration macro takes a function of State alone, so these wrappers bind the extension and
// the teardown flag.
void BM_OpenXlsxIntoCanvasModelAndList(benchmark::State& s) { OpenIntoModel(s, ".xlsx"); }
void BM_OpenXlsxWithTeardown(benchmark::State& s) { OpenIntoModel(s, ".xlsx", true); }
void BM_PlainXlsxReadWithTeardown(benchmark::State& s) { PlainRead(s, ".xlsx", true); }
void BM_OpenXlsxIntoCanvasModelOnly(benchmark::State& s) { OpenModelOnly(s, ".xlsx"); }
void BM_PlainXlsxRead(benchmark::State& s) { PlainRead(s, ".xlsx"); }
void BM_SaveXlsx(benchmark::State& s) { Save(s, ".xlsx"); }
void BM_OpenXlsIntoCanvasModelAndList(benchmark::State& s) { OpenIntoModel(s, ".xls"); }
void BM_PlainXlsRead(benchmark::State& s) { PlainRead(s, ".xls"); }
void BM_SaveXls(benchmark::State& s) { Save(s, ".xls"); }

// Cases run in this order by default; each format's save comes after its reads, which therefore
// see the file as Workbook first wrote it.
BENCHMARK(BM_OpenXlsxIntoCanvasModelAndList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXlsxWithTeardown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainXlsxReadWithTeardown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXlsxIntoCanvasModelOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainXlsxRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXlsIntoCanvasModelAndList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainXlsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveXls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
