// A sync of 10,000 issues from the Redmine stand-in on 127.0.0.1, as the
// issue list view reads them: 100 pages of 100 through RestClient, each page
// read, made into rows of a windowed CMyReportCtrl and written to a SQLite
// issue database in a real file; once with one transaction a page, once with
// every issue committed on its own (autocommit).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "issue_records.h"
#include "my_report_ctrl.h"
#include "platform/ui/window.h"
#include "redmine_io.h"
#include "redmine_server.h"
#include "rest_client.h"
#include "webapi_standin.h"

namespace {

// The page loop runs kIssues / kPageSize times, here 100. The division drops a remainder, so
// kIssues has to stay a multiple of kPageSize.
constexpr int kIssues = 10000;
constexpr int kPageSize = 100;
constexpr int kProject = 1;

// The members are built before the constructor body runs, and api is declared before redmine
// because redmine is constructed from it. Swapping the two would hand over an object that does not
// exist yet.
struct Server {
  Server() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    api.Start();
    redmine.Seed();  // project 1 has issues 1..30; the rest are added
    for (int n = 31; n <= kIssues; ++n) {
      korvath::testing::RedmineIssue i;
      i.project_id = kProject;
      // The remainders vary the values from issue to issue: n = 31 gets tracker 2, status 2, the
      // developer as author and a done ratio of 31 % 11 * 10 = 90. The ratio runs from 0 to 100 in
      // tens.
      i.tracker_id = 1 + n % 3;
      i.status_id = 1 + n % 5;
      i.author_id = n % 2 ? korvath::testing::kRedmineDeveloperId : korvath::testing::kRedmineReporterId;
      i.assigned_to_id = korvath::testing::kRedmineDeveloperId;
      i.subject = "동기화 이슈 " + std::to_string(n);
      i.description = "설명 " + std::to_string(n);
      i.start_date = "2025-02-01";
      i.due_date = "2025-03-01";
      i.done_ratio = n % 11 * 10;
      i.estimated_hours = 2.5;
      i.custom_fields.push_back({1, "2차 담당자", "6"});
      i.created_on = "2025-01-01T10:00:00Z";
      i.updated_on = "2025-02-01T10:00:00Z";
      redmine.AddIssue(i);
    }
  }
  korvath::testing::WebApiStandIn api;
  korvath::testing::RedmineServer redmine{api};
};

// Built on the first call and shared by the three benchmarks. RunSync calls it before its timing
// loop, so filling the server is not measured.
Server& TheServer() {
  static Server server;
  return server;
}

struct ListWindow {
  ListWindow() {
    platform::ui::EnsureApplication();
    view.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr);
    issues.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 600}, &view, 6028);
    for (int i = 0; i <= 36; ++i) issues.AddColumn(new CXTPReportColumn(i, u"c", 40));
  }
  // Child before parent: destroying the view first would take the list's window down with it.
  ~ListWindow() {
    issues.DestroyWindow();
    view.DestroyWindow();
  }
  CWnd view;
  CMyReportCtrl issues;
};

// A year of 0 marks a missing date. The result points at the argument, so it lasts only as long as
// the issue it was taken from.
const SYSTEMTIME* DateOrNull(const SYSTEMTIME& st) { return st.wYear == 0 ? nullptr : &st; }

// Seconds spent in each step of the last sync.
struct Steps {
  double fetch = 0, read = 0, rows = 0, store = 0;
};

// Returns the seconds since t and moves t up to now, so successive calls measure adjoining steps:
// calls 0.2 s and 0.5 s after the start return 0.2 and 0.3.
double Since(std::chrono::steady_clock::time_point& t) {
  const auto now = std::chrono::steady_clock::now();
  const double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

// One whole sync into a new database file; the issues stored.
int Sync(const std::string& base, int projectId, CMyReportCtrl& list, bool pageTransactions, const std::string& file,
         Steps& steps) {
  steps = Steps{};
  // The run has to start without the rows of an earlier one. On the first run there is no file,
  // and the failure of remove is ignored.
  std::remove(file.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return -1;
  olvesk::EnsureIssueStore(db);
  // Without this a second iteration would leave 20,000 records in the list and fail the count in
  // RunSync.
  list.ResetContent(FALSE);
  int stored = 0;
  for (int page = 1; page <= kIssues / kPageSize; ++page) {
    auto t = std::chrono::steady_clock::now();
    RestClient client;
    client.setRedmineAccessKeyA(korvath::testing::kRedmineAdminKey);
    const RestClient::response reply = client.get(olvesk::RedmineIssuesUrl(base, 0, projectId, kPageSize, page).c_str(),
                                                  nullptr, "application/xml", nullptr, nullptr);
    steps.fetch += Since(t);
    const std::vector<olvesk::redmine_issue_s> issues = olvesk::ReadRedmineIssues(reply.body);
    steps.read += Since(t);
    for (const olvesk::redmine_issue_s& is : issues) {
      olvesk::issue_row_s row;
      row.id = is.id;
      row.projectId = is.project.id;
      row.trackerId = row.categoryId = is.tracker.id;
      row.statusId = is.status.id;
      row.priorityId = is.priority.id;
      row.subject = is.subject.c_str();
      row.assigneeId = is.assignee.id;
      row.assigneeName = is.assignee.name.c_str();
      row.secondAssigneeId = is.second_assignee_id;
      row.secondAssignee = is.second_assignee.c_str();
      row.doneRatio = is.done_ratio;
      row.estimatedHours = is.estimated_hours;
      row.createdOn = DateOrNull(is.created_on);
      row.startDate = DateOrNull(is.start_date);
      row.dueDate = DateOrNull(is.due_date);
      row.updatedOn = DateOrNull(is.updated_on);
      row.closedOn = DateOrNull(is.closed_on);
      row.authorId = is.author.id;
      row.authorName = is.author.name.c_str();
      list.AddRecord(new olvesk::CIssueRptCtlRecord(row, 0));
    }
    steps.rows += Since(t);
    const int n = olvesk::StoreRedmineIssues(db, 1, issues, pageTransactions);
    steps.store += Since(t);
    // A result of 0 or less adds nothing, so the total falls short of kIssues and RunSync reports
    // an error.
    if (n > 0) stored += n;
  }
  // Populate runs once, after the last page. It, the opening and the closing of the database count
  // in the iteration time but in none of the four steps.
  list.Populate();
  sqlite3_close(db);
  return stored;
}

void RunSync(benchmark::State& state, int projectId, bool pageTransactions) {
  Server& server = TheServer();
  ListWindow w;
  char dir[] = "/var/tmp/olvesk_sync_XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no folder");
    return;
  }
  const std::string file = std::string(dir) + "/issues.db";
  int stored = 0;
  Steps steps;
  // stored and steps keep the values of the last iteration, and so do the counters below, even
  // where three iterations run.
  for (auto _ : state) stored = Sync(server.redmine.base_url(), projectId, w.issues, pageTransactions, file, steps);
  if (stored != kIssues || w.issues.GetRecords()->GetCount() != kIssues) state.SkipWithError("not every issue synced");
  state.counters["issues"] = stored;
  state.counters["fetch_s"] = steps.fetch;
  state.counters["read_s"] = steps.read;
  state.counters["rows_s"] = steps.rows;
  state.counters["store_s"] = steps.store;
  std::system((std::string("rm -rf ") + dir).c_str());
}

// Every project's issues (the stand-in's default order, by id).
void BM_SyncOneTransactionPerPage(benchmark::State& state) { RunSync(state, 0, true); }
// Differs from the run above only in the transaction flag and the number of iterations, so the
// cost of the single commits shows up in store_s.
void BM_SyncRowByRowCommits(benchmark::State& state) { RunSync(state, 0, false); }
// The one-project request the view sends, sorted by category and update: the
// stand-in sorts all 10,000 issues for every page.
void BM_SyncOneProjectSorted(benchmark::State& state) { RunSync(state, kProject, true); }

BENCHMARK(BM_SyncOneTransactionPerPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SyncRowByRowCommits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SyncOneProjectSorted)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
