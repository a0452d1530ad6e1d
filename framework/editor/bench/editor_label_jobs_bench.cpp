// Label jobs from a 10,000-row data workbook: the editor's print-data builder
// reads the workbook, makes one framed TSPL label per row (a text, a barcode,
// a QR code and a second text, all from placeholders), the raw jobs, the
// print-data report's rows and the all-labels text. At most 1.5 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "label_print.h"
#include "my_report_ctrl.h"
#include "platform/kits/workbook.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "ui_res_records.h"

namespace {

namespace fs = std::filesystem;
// Builds a goods workbook, a dialog and a six-control label group once, then times the dialog
// turning every workbook row into a printable label. The control captions carry ${...}
// placeholders named after the title cells, and one control names the sheet and file to read. Each
// timed pass starts with an empty job list and text and must yield kRows labels. Setup's
// destructor undoes the steps with the dialog first and the directory last.
constexpr int kRows = 10000;

// Widens byte by byte, so it holds for ASCII input alone, such as the digits and paths passed
// here.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Returns a malloc'd copy with its terminator: u"bg" takes 3 units. Setup hands each copy to a
// control record and keeps no pointer to it.
TCHAR* Heap(const std::u16string& s) {
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(TCHAR));
  return p;
}

struct Setup {
  fs::path dir;
  app_run_setting_s settings{};
  CPng9EditorDlg* dlg = nullptr;
  ui_res_group_info_s* group = nullptr;

  Setup() {
    dir = fs::temp_directory_path() / ("label_jobs_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
    auto* sheet = book->addSheet(u"Goods");
    const char16_t* titles[] = {u"name", u"code", u"url", u"price"};
    // Titles sit in zero-based row 4 and data starts in row 5, so row r lands at 5 + r and the
    // last one at 10004.
    for (int c = 0; c < 4; ++c) sheet->writeStr(4, c, titles[c]);
    for (int r = 0; r < kRows; ++r) {
      const std::u16string n = U16(std::to_string(r));
      sheet->writeStr(5 + r, 0, u"상품 " + n);
      sheet->writeStr(5 + r, 1, u"880" + n);
      sheet->writeStr(5 + r, 2, u"https://example.com/p/" + n);
      sheet->writeNum(5 + r, 3, 1000.0 + r);
    }
    book->saveUtf8((dir / "goods.xlsx").string());

    // Qt picks its platform plugin when the application object is made, so the variable must be
    // set before EnsureApplication. A value the caller has set is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::ui::EnsureApplication();
    platform::SetRegistryFileForTesting((dir / "registry.db").string());
    settings.print_option.printer_resolution = 203;
    settings.print_option.print_page_gap = 2.0;
    settings.print_option.printer_type = 2;
    dlg = new CPng9EditorDlg(nullptr, nullptr, &settings, nullptr);
    dlg->SetExeDir(U16(dir.string() + "/").c_str());
    dlg->Create(nullptr);

    group = GfxNewUIResGroupInfo();
    group->print_scale = 1.0;
    // Appends to the group's list and returns the record, so a caller can fill further fields, as
    // the workbook control does with image_path.
    const auto add = [&](int kind, int x, int y, int w, int h, const std::u16string& caption) {
      ui_res_info_s* c = GfxNewUIResInfo();
      c->ctrl_type = kind;
      c->is_used = 1;
      c->pos = POINT{x, y};
      c->size = SIZE{w, h};
      c->scale_percent = 100.0;
      c->font_size[0] = 10;
      c->caption = Heap(caption);
      GfxUIResGroupCtrls(group)->push_back(c);
      return c;
    };
    group->bg_ctrl = add(1, 0, 0, 1000, 600, u"bg");
    // The caption must equal the name given to addSheet, and the path is the file saved above.
    add(97, 0, 0, 10, 10, u"Goods")->image_path = Heap(U16((dir / "goods.xlsx").string()));
    add(7, 20, 20, 600, 60, u"${name}");
    add(41, 20, 100, 600, 120, u"${code}");
    add(42, 700, 20, 250, 250, u"${url}");
    add(7, 20, 300, 600, 60, u"₩ ${price}");
    dlg->m_pCurGroup = group;
  }
  ~Setup() {
    // The group is released separately below, so the dialog lets go of it before its own
    // destructor runs.
    dlg->m_pCurGroup = nullptr;
    delete dlg;
    GfxDeleteUIResGroupInfo(group);
    platform::SetRegistryFileForTesting("");
    // With an error_code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_LabelJobsFromWorkbook(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the workbook is written once and outside the timed loop.
  static Setup setup;
  CMyReportCtrl* report = setup.dlg->GetPrintDataReport();
  char header[CPng9EditorDlg::PRINT_HEADER_SIZE];
  int headerLen = 0;
  for (auto _ : state) {
    std::vector<print_raw_data_s*> jobs;
    CString all;
    const int n = setup.dlg->GetPrintingWorkDataToText(&jobs, nullptr, &all, nullptr, report, 2, nullptr, nullptr,
                                                       header, &headerLen);
    if (n != kRows || static_cast<int>(jobs.size()) != kRows) state.SkipWithError("not 10,000 labels");
    // Only the freeing of the jobs is untimed; the all-labels string is destroyed at the end of
    // the pass with the clock running.
    state.PauseTiming();
    GfxFreePrintRawDataList(&jobs);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_LabelJobsFromWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
