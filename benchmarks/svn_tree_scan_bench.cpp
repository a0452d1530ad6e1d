// The Subversion page's tree scan: 3,000 folders over three levels (20 teams,
// 10 groups each, 14 repositories in every group), the repositories made of
// the five files that mark one, scanned at max depth 3 into the tree list.
// Target: at most 300 ms a scan.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/codepage.h"
#include "svn_server_dlg.h"

namespace fs = std::filesystem;

namespace {

struct TreeFixture {
  TreeFixture() {
    char tmpl[] = "/tmp/kv_svnscan_XXXXXX";
    base = mkdtemp(tmpl);
    for (int t = 0; t < 20; ++t) {
      const std::string team = base + "/team" + std::to_string(t);
      for (int g = 0; g < 10; ++g) {
        const std::string group = team + "/group" + std::to_string(g);
        for (int r = 0; r < 14; ++r) {
          const std::string repo = group + "/repo" + std::to_string(r);
          fs::create_directories(repo + "/db");
          fs::create_directories(repo + "/conf");
          for (const char* f : {"/format", "/db/format", "/db/fsfs.conf", "/conf/svnserve.conf", "/conf/authz"})
            std::ofstream(repo + f) << "x";
        }
      }
    }
  }
  ~TreeFixture() {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
  std::string base;
};

void BM_SvnTreeScan3000Folders(benchmark::State& state) {
  static TreeFixture fixture;
  CSVNServerDlg page;
  page.SetRootFolder(u"C:" + platform::Utf8ToWide(fixture.base));
  page.m_nMaxDepth = 3;
  for (auto _ : state) {
    page.ScanRepositoryTree();
    benchmark::DoNotOptimize(page.RepositoryDepth());
  }
  state.counters["folders"] = 20 + 200 + 2800;
}
BENCHMARK(BM_SvnTreeScan3000Folders)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
