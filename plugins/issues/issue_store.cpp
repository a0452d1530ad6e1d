// The local store: Redmine's projects and issues copied into the issue
// database's tables with the framework's writers. A page of issues is one
// transaction, so a failed page leaves the tables as they were and a page of
// a hundred issues costs one commit instead of a hundred.
#include <sqlite3.h>

#include <string>

#include "redmine_io.h"
#include "work_issues.h"

namespace olvesk {

namespace {

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A date for the writers: null when it was missing (all zero).
SYSTEMTIME* DateOrNull(const SYSTEMTIME& st, SYSTEMTIME& copy) {
  if (st.wYear == 0 && st.wMonth == 0 && st.wDay == 0) return nullptr;
  copy = st;
  return &copy;
}

// Writes one issue; the SQLite result code of its last write.
int SaveIssue(sqlite3* db, int company, const redmine_issue_s& is) {
  const std::u16string key = [&] {
    const std::string n = std::to_string(is.id);
    return std::u16string(n.begin(), n.end());
  }();
  const std::u16string assigneeId = [&] {
    const std::string n = is.assigned ? std::to_string(is.assignee.id) : std::string();
    return std::u16string(n.begin(), n.end());
  }();
  SYSTEMTIME due{}, created{}, updated{}, start{};
  int rc = 0;
  GfxSaveWorkIssueData(db, 0, 0, nullptr, is.id, company, is.tracker.id, 0, is.project.id, 0, 0, 0, key.c_str(), 0,
                       is.subject.c_str(), is.description.c_str(), DateOrNull(is.due_date, due), is.tracker.id,
                       is.tracker.name.c_str(), is.status.id, is.status.name.c_str(), is.assignee.id,
                       assigneeId.c_str(), is.assignee.name.c_str(), is.second_assignee_id, is.second_assignee.c_str(),
                       is.author.id, is.author.name.c_str(), is.priority.id, 0, 0, u"", 0, u"", is.author.id, 0,
                       DateOrNull(is.created_on, created), DateOrNull(is.updated_on, updated),
                       DateOrNull(is.start_date, start), nullptr, nullptr, nullptr, is.done_ratio,
                       is.estimated_hours_real, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, &rc);
  return rc;
}

}  // namespace

bool EnsureIssueStore(sqlite3* db) {
  if (!db || GfxCreateWorkIssueTable(db) != 1) return false;
  // Every issue written is first looked up by its key: without an index on
  // it each write scans the table, and a sync of n issues costs n * n / 2.
  Exec(db, "CREATE INDEX IF NOT EXISTS WX_PROJECT_ISSUE_KEY ON WX_PROJECT_ISSUE (com_idx, issue_key)");
  return true;
}

int StoreRedmineProjects(sqlite3* db, int siteIdx, const std::vector<redmine_project_s>& projects, bool invalidateAll) {
  if (!EnsureIssueStore(db)) return 0;
  int written = 0;
  bool first = true;
  for (const redmine_project_s& p : projects) {
    const int invalidate = invalidateAll && first ? 1 : 0;
    first = false;
    SYSTEMTIME created{}, updated{};
    int rc = 0;
    GfxSaveWorkProject(db, invalidate, invalidate, p.id, siteIdx, 1, p.identifier.c_str(), p.name.c_str(),
                       p.description.c_str(), DateOrNull(p.created_on, created), DateOrNull(p.updated_on, updated),
                       &rc);
    if (rc == SQLITE_OK || rc == SQLITE_DONE) ++written;
  }
  return written;
}

int StoreRedmineIssues(sqlite3* db, int company, const std::vector<redmine_issue_s>& issues, bool oneTransaction) {
  if (!EnsureIssueStore(db)) return oneTransaction ? -1 : 0;
  if (issues.empty()) return 0;
  if (!oneTransaction) {
    int written = 0;
    for (const redmine_issue_s& is : issues) {
      const int rc = SaveIssue(db, company, is);
      if (rc == SQLITE_OK || rc == SQLITE_DONE) ++written;
    }
    return written;
  }
  if (!Exec(db, "BEGIN")) return -1;
  for (const redmine_issue_s& is : issues) {
    const int rc = SaveIssue(db, company, is);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
      Exec(db, "ROLLBACK");
      return -1;
    }
  }
  if (!Exec(db, "COMMIT")) {
    Exec(db, "ROLLBACK");
    return -1;
  }
  return static_cast<int>(issues.size());
}

}  // namespace olvesk
