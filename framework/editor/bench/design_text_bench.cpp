// Reading a design text of 2,000 controls in 40 groups (two scenes) into a
// package with its scenes and groups, and by the canvas's own reader into its
// flat list with every control a row of the editor's populated control list,
// beside a plain read of the same file. Loading it into the canvas model must
// stay within 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design_text.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "ui_ctl_def_record.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

struct File {
  std::string native;
  std::u16string path;
  File() {
    char tmpl[] = "/tmp/design-text-bench-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    native = tmpl;
    path = u"C:" + platform::Utf8ToWide(native);
    DesignTextWriter w;
    DesignTextHeader h;
    h.class_name = u"BenchWnd";
    h.base_class = u"QWidget";
    h.package_name = u"com.korvath.bench";
    h.module = u"bench";
    h.fullscreen_imgs = u"shot_*.png";
    w.WriteHeader(h);
    int n = 0;
    for (int scene = 1; scene <= 2; ++scene) {
      w.BeginScene(scene);
      for (int g = 0, num = 1; g < 20; ++g, num *= 2) {
        w.BeginGroup(num);
        for (int i = 0; i < 50; ++i, ++n) {
          const std::string k = std::to_string(n);
          const std::u16string id(k.begin(), k.end());
          // Every third line carries the bracket parts and text areas.
          std::u16string line = u"\nBtn" + id + u":b:m_btn" + id + u" \t= " + id + u",20, 120x40";
          if (n % 3 == 0)
            line += u" <<v:0~100>> {2,3} [4,5,60x70] (0,0,120x40,,14,#ffffff,#ff0000,bold vcenter center,"
                    u"버튼 " + id + u")";
          line += u"  \t@ img/btn_" + id + u"_*.png  //*CLK=on_click_" + id + u"()";
          w.Write(line);
        }
        w.EndGroup();
      }
    }
    w.EndScene();
    w.Commit(path.c_str(), false);
  }
  ~File() { unlink(native.c_str()); }
};

File& BenchFile() {
  static File f;
  return f;
}

void BM_DesignTextRead(benchmark::State& state) {
  File& f = BenchFile();
  for (auto _ : state) {
    ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
    DesignTextDocument doc;
    const int n = DesignTextReadFile(f.path.c_str(), nullptr, pkg, &doc);
    if (n != 2000) state.SkipWithError("not 2,000 controls");
    GfxDeleteUIResPkgInfo(pkg);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DesignTextRead)->Unit(benchmark::kMillisecond);

// The editor dialog with its canvas and control list, made once.
struct Editor {
  app_run_setting_s settings{};
  CPng9EditorDlg* dlg = nullptr;
  std::vector<ui_res_group_info_s*> groups;  // the rows' groups, 50 controls each
  Editor() {
    platform::ui::EnsureApplication();
    char tmpl[] = "/tmp/design-text-bench-reg-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    platform::SetRegistryFileForTesting(tmpl);
    dlg = new CPng9EditorDlg(nullptr, nullptr, &settings, nullptr);
    dlg->Create(nullptr);
    for (int g = 0; g < 40; ++g) {
      ui_res_group_info_s* group = GfxNewUIResGroupInfo();
      const std::string name = "Group_Wnd_" + std::to_string(g + 1);
      group->name = static_cast<TCHAR*>(std::calloc(name.size() + 1, sizeof(TCHAR)));
      for (size_t i = 0; i < name.size(); ++i) group->name[i] = static_cast<TCHAR>(name[i]);
      group->group_num = g % 20 + 1;
      group->scene_num = static_cast<BYTE>(g / 20 + 1);
      groups.push_back(group);
    }
  }
};

Editor& BenchEditor() {
  static Editor* e = new Editor();
  return *e;
}

void BM_CanvasDesignTextToControlList(benchmark::State& state) {
  File& f = BenchFile();
  Editor& e = BenchEditor();
  CxImageView* view = e.dlg->GetImageView();
  CMyReportCtrl* report = e.dlg->GetDesignReport();
  if (!view || !report) {
    state.SkipWithError("no editor");
    return;
  }
  for (auto _ : state) {
    report->ResetContent(FALSE);  // the rows go before their controls
    const int n = view->LoadUIPositionData(f.path.c_str(), nullptr, 1);
    if (n != 2000) state.SkipWithError("not 2,000 controls");
    const UICtrlList* ctrls = view->GetCurCtrls();
    for (size_t i = 0; ctrls && i < ctrls->size(); ++i) {
      ui_res_group_info_s* group = e.groups[std::min<size_t>(i / 50, e.groups.size() - 1)];
      e.dlg->AddUICtrlDataToReport((*ctrls)[i], 1, group->scene_num, group);
    }
    report->Populate();
    if (report->GetRecords()->GetCount() != 2000) state.SkipWithError("not 2,000 rows");
    benchmark::DoNotOptimize(report->GetRows()->GetCount());
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_CanvasDesignTextToControlList)->Unit(benchmark::kMillisecond);

// The canvas's reader alone.
void BM_CanvasDesignTextRead(benchmark::State& state) {
  File& f = BenchFile();
  static CxImageView* view = new CxImageView();
  for (auto _ : state)
    if (view->LoadUIPositionData(f.path.c_str(), nullptr, 1) != 2000) state.SkipWithError("not 2,000 controls");
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_CanvasDesignTextRead)->Unit(benchmark::kMillisecond);

void BM_PlainFileRead(benchmark::State& state) {
  File& f = BenchFile();
  for (auto _ : state) {
    std::ifstream in(f.native, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
