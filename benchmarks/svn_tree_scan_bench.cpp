// The Subversion page's tree scan: 3,000 folders over three levels (20 teams,
// 10 groups each, 14 repositories in every group), the repositories made of
// the five files that mark one, scanned at max depth 3 into the tree list.
// Target: at most 300 ms a scan. The second run gives the page its
// database, so every row at the max depth is looked up in WX_SVN_REPOS.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/codepage.h"
#include "svn_server_dlg.h"
#include "svn_tables.h"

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

TreeFixture& Fixture() {
  static TreeFixture fixture;
  return fixture;
}

void ScanLoop(benchmark::State& state, sqlite3* db) {
  int company = 1;
  CSVNServerDlg page;
  page.SetCompanyIndexPtr(&company);
  page.SetDatabase(db);
  page.SetRootFolder(u"C:" + platform::Utf8ToWide(Fixture().base));
  page.m_nMaxDepth = 3;
  for (auto _ : state) {
    page.ScanRepositoryTree();
    if (page.RepositoryCount() != 2800) state.SkipWithError("scan missed repositories");
  }
  state.counters["folders"] = 20 + 200 + 2800;
}

void BM_SvnTreeScan3000Folders(benchmark::State& state) { ScanLoop(state, nullptr); }
BENCHMARK(BM_SvnTreeScan3000Folders)->Unit(benchmark::kMillisecond);

void BM_SvnTreeScan3000FoldersWithTables(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  svn_test::CreateSvnTables(db);
  for (int i = 1; i <= 2800; i += 7) {
    const std::string path = "team" + std::to_string(i % 20) + "/group" + std::to_string(i % 10) + "/repo" +
                             std::to_string(i % 14);
    svn_test::Exec(db, "INSERT OR IGNORE INTO WX_SVN_REPOS (com_idx, type_idx, repo_idx, parent_idx, repo_path, "
                       "repo_depth, status, is_deleted, description) VALUES (1, 1, " +
                           std::to_string(i) + ", 0, '" + path + "', 3, 0, 0, 'stored')");
  }
  ScanLoop(state, db);
  sqlite3_close(db);
}
BENCHMARK(BM_SvnTreeScan3000FoldersWithTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
