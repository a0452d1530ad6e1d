// Scanning a folder of 10,000 files under the company file rule: the walk
// with the forbidden and wanted lists, every unmarked file through the
// archive check and into the queue, as a folder transfer does before it
// sends anything. The folder (100 subfolders of 100 small files, every tenth
// a small zip archive) lives below /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/codepage.h"
#include "platform/kits/zip.h"
#include "file_find.h"
#include "target_select_dlg.h"

namespace {

namespace fs = std::filesystem;

struct Tree {
  std::string root;
  Tree() {
    char tmpl[] = "/tmp/korvath_tsd_scan_XXXXXX";
    root = mkdtemp(tmpl);
    for (int d = 0; d < 100; ++d) {
      const std::string folder = root + "/scan/d" + std::to_string(d);
      fs::create_directories(folder);
      for (int f = 0; f < 100; ++f) {
        const std::string name = folder + "/f" + std::to_string(f);
        if (f % 10 == 0) {
          HZIP z = ZipCreate(platform::Utf8ToWide(name + ".zip").c_str(), nullptr);
          ZipAddBuffer(z, u"doc/readme.txt", "readme", 6, 1);
          ZipAddBuffer(z, u"img/a.png", "png", 3, 1);
          ZipClose(z);
        } else {
          std::ofstream(name + (f % 3 ? ".txt" : ".jpg")) << "content of file " << f;
        }
      }
    }
  }
  ~Tree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Tree& Input() {
  static Tree t;
  return t;
}

struct Scan {
  CTargetSelectDlg* dlg;
  int files = 0;
};

void BM_ScanTenThousandFilesWithForbiddenCheck(benchmark::State& state) {
  Tree& t = Input();
  CTargetSelectDlg dlg(nullptr, nullptr, TSD_MODE_DEVICE, nullptr);
  const std::u16string base = platform::Utf8ToWide(t.root + "/scan/");
  for (auto _ : state) {
    dlg.ClearFileCmdQueue();
    dlg.m_nViolationCnt = 0;
    dlg.m_nFileCnt = 0;
    dlg.m_nTotalSize = 0;
    dlg.m_bScanStopped = false;
    dlg.m_nBaseDirLen = static_cast<int>(base.size());
    GfxCheckFilesWithDirRecursive(base.c_str(), nullptr, TSD_FORBIDDEN_EXTS_SCAN, 3, &dlg,
                                  &CTargetSelectDlg::callback_check_file_op);
    if (dlg.m_queuePaths.size() != 10000 || dlg.m_nViolationCnt != 0) state.SkipWithError("scan did not queue all");
  }
  state.counters["files"] = static_cast<double>(dlg.m_queuePaths.size());
}
BENCHMARK(BM_ScanTenThousandFilesWithForbiddenCheck)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
