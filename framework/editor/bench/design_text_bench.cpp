// Reading a design text of 2,000 controls in 40 groups (two scenes) into a
// package with its scenes and groups, beside a plain read of the same file.
// Loading it into the canvas model must stay within 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "design_text.h"
#include "platform/base/codepage.h"
#include "ui_res_records.h"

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
