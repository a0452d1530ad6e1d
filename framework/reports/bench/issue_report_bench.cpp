// The issue report of the issue-tracker plug-in's weekly export and the plain
// issue report, 500 issues each, from a SQLite file into .xlsx and .xls.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "work_issue_report.h"
#include "work_issues.h"

namespace {

// Used for the number of rows inserted as well as the number each report must return, so the two
// cannot drift apart.
constexpr int kIssues = 500;

// Builds the database once in a temporary folder that also receives the reports, and removes the
// folder with its content at the end.
struct Fixture {
  std::string dir;
  sqlite3* db = nullptr;

  Fixture() {
    // The process id keeps two runs at the same time out of each other's folder.
    dir = (std::filesystem::temp_directory_path() / ("issue_report_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    sqlite3_open((dir + "/issues.db").c_str(), &db);
    GfxCreateWorkIssueTable(db);
    // One transaction around the inserts; otherwise SQLite would commit each row on its own and
    // the setup would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int p = 1; p <= 20; ++p) {
      const std::string sql = "INSERT INTO WX_PROJECT (idx, com_idx, project_type, code, title, is_valid) VALUES (" +
                              std::to_string(p) + ", 1, 1, 'p" + std::to_string(p) + "', '프로젝트 " +
                              std::to_string(p) + "', 1)";
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    const int statuses[] = {1, 2, 3, 4, 5, 32};
    // The fields cycle with different periods to mix the data. Issue 500 gets project 1, status 3,
    // category 6, priority 1 and day 25. Projects stay within the 20 inserted above, and days
    // within 1 to 28, which exist in every month.
    for (int i = 1; i <= kIssues; ++i) {
      char sql[1024];
      snprintf(sql, sizeof sql,
               "INSERT INTO WX_PROJECT_ISSUE (idx, com_idx, project_idx, issue_key, title, status_idx, "
               "category_idx, priority_idx, due_date, reg_date, mod_date, resolve_date, start_date, assignee, "
               "reporter, child_cnt) VALUES (%d, 1, %d, 'RM-%d', '로그인 화면에서 저장 오류 %d', %d, %d, %d, "
               "'2026-12-%02d', '2026-11-%02d 10:00:00', '2026-12-%02d 11:00:00', '2026-12-%02d', '2026-11-%02d', "
               "'김담당', '이보고', %d)",
               i, i % 20 + 1, i, i, statuses[i % 6], i % 11 + 1, i % 5 + 1, i % 28 + 1, i % 28 + 1, i % 28 + 1,
               i % 28 + 1, i % 28 + 1, i % 3);
      sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  ~Fixture() {
    // The connection is closed first, so the database file is no longer in use when its folder is
    // deleted.
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
  }
};

// Built on the first call and shared by the benchmarks, so the inserts are done once and lie
// outside the timed loops.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void Report(benchmark::State& state, int layout, const char* ext) {
  Fixture& f = Shared();
  const std::string name = f.dir + "/report" + ext;
  const std::u16string path(name.begin(), name.end());  // ASCII path
  SYSTEMTIME first{}, last{};
  first.wYear = last.wYear = 2026;
  first.wMonth = last.wMonth = 12;
  first.wDay = 7;
  last.wDay = 20;
  // Only the report call and its check are timed. Each round writes to the same path, so files do
  // not pile up.
  for (auto _ : state) {
    const int rows =
        GfxSaveWorkIssueToFile(nullptr, f.db, path.c_str(), 2, nullptr, &first, &last, nullptr, nullptr, nullptr, 7,
                               nullptr, nullptr, u"Manager", layout, 0, 0, 500, 14.0, 1, 0, 0, u"Report", 0);
    // Guards the measurement: a report that read fewer issues would look faster than it is.
    if (rows != kIssues) state.SkipWithError("not every issue was read");
  }
  state.counters["issues"] = kIssues;
}

void BM_WeeklyReportXlsx(benchmark::State& s) { Report(s, 1, ".xlsx"); }
void BM_WeeklyReportXls(benchmark::State& s) { Report(s, 1, ".xls"); }
void BM_IssueReportXlsx(benchmark::State& s) { Report(s, 0, ".xlsx"); }
void BM_IssueReportXls(benchmark::State& s) { Report(s, 0, ".xls"); }
void BM_SummarySetXlsx(benchmark::State& s) { Report(s, 10, ".xlsx"); }

BENCHMARK(BM_WeeklyReportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeeklyReportXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IssueReportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IssueReportXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummarySetXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to the main function, which must stand outside the unnamed namespace to be the program's
// entry point.
BENCHMARK_MAIN();
