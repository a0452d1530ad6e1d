// The project and issue tables on a real SQLite file: schema and view, the
// project and issue writers, the release of an issue record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "test_env.h"
#include "work_issues.h"

using namespace korvath::testing;

namespace {

// Owns one SQLite connection to an issues.db in a temporary folder. The case loops below build an
// instance per case under the same hint and expect numbering to start at 1, so each instance must
// begin with an empty database. It is a file and not memory because some tests open a second,
// read-only connection through path().
class IssueDb {
 public:
  explicit IssueDb(const std::string& hint) : path_(MakeTempDir(hint) + "/issues.db") {
    EXPECT_EQ(SQLITE_OK, sqlite3_open(path_.c_str(), &db_));
  }
  // sqlite3_close refuses with SQLITE_BUSY while a statement is still open, so this relies on Rows
  // having finalized its own.
  ~IssueDb() { sqlite3_close(db_); }
  sqlite3* db() const { return db_; }
  const std::string& path() const { return path_; }

  // The rows of a query as texts ("NULL" for a NULL cell), cells joined by '|'.
  std::vector<std::string> Rows(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    // A query that does not compile gives one telltale row instead of an empty list, so a test
    // that expects no rows cannot pass by a typing error. SQLite leaves st null in this case, so
    // nothing needs finalizing.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"prepare failed"};
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        if (i) row += '|';
        // SQLite returns a null pointer for a NULL cell but an empty string for empty text, so the
        // two stay apart: an empty description before a NULL date reads "||NULL|". The bytes are
        // valid only until the next step, hence the copy into row.
        const unsigned char* t = sqlite3_column_text(st, i);
        row += t ? reinterpret_cast<const char*>(t) : "NULL";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
  }
  std::string One(const std::string& sql) const {
    auto r = Rows(sql);
    return r.empty() ? "<none>" : r.front();
  }

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

TEST(IssueTablesSchema, CreatesTablesAndTheViewInTheReportOrder) {
  IssueDb d("issue_schema");
  EXPECT_EQ(0, GfxCreateWorkIssueTable(nullptr));
  ASSERT_EQ(1, GfxCreateWorkIssueTable(d.db()));
  ASSERT_EQ(1, GfxCreateWorkIssueTable(d.db()));  // again: nothing to do, still 1

  std::string issueCols;
  for (const auto& r : d.Rows("SELECT name, upper(type) FROM pragma_table_info('WX_PROJECT_ISSUE')"))
    issueCols += r + ",";
  EXPECT_EQ(
      "idx|INT,com_idx|INT,tracker_idx|INT,product_idx|INT,project_idx|INT,model_idx|INT,module_idx|INT,"
      "issue_type|INT,issue_key|VARCHAR(20),issued_from|INT,title|VARCHAR(500),description|LONGTEXT,"
      "due_date|DATE,category_idx|INT,category|VARCHAR(30),status_idx|INT,status|VARCHAR(30),status_old|INT,"
      "assignee_idx|INT,assignee_new|INT,assignee_id|VARCHAR(30),assignee|VARCHAR(25),sub_assignee_idx|INT,"
      "sub_assignee|VARCHAR(30),reporter_idx|INT,reporter|VARCHAR(255),priority_idx|INT,child_cnt|INT,"
      "difficulty_idx|INT,fixed_version_idx|INT,fixed_version|VARCHAR(25),version_idx|INT,"
      "version|VARCHAR(25),author_idx|INT,lock_version|INT,reg_date|DATETIME,mod_date|DATETIME,"
      "resolve_date|DATE,reopen_date|DATE,transfer_date|DATE,start_date|DATE,assign_date|DATE,"
      "done_ratio|INT,estimated_hours|FLOAT,parent_idx|INT,root_idx|INT,left_idx|INT,right_idx|INT,"
      "is_public|TINYINT,close_date|DATETIME,",
      issueCols);
  // pk is a column's place within the primary key, 0 outside it. Company comes first and index
  // second, so an index is unique within its company alone; the rows inserted below use project 7
  // in companies 1 and 2.
  for (const char* table : {"WX_PROJECT", "WX_PROJECT_ISSUE"})
    EXPECT_EQ((std::vector<std::string>{"com_idx", "idx"}),
              d.Rows(std::string("SELECT name FROM pragma_table_info('") + table + "') WHERE pk > 0 ORDER BY pk"))
        << table;
  std::string projectCols;
  for (const auto& r : d.Rows("SELECT name FROM pragma_table_info('WX_PROJECT')")) projectCols += r + ",";
  EXPECT_EQ("idx,com_idx,project_type,code,title,description,reg_date,mod_date,is_valid,close_date,", projectCols);

  std::string viewCols;
  for (const auto& r : d.Rows("SELECT name FROM pragma_table_info('WX_PROJECT_ISSUE_VIEW')")) viewCols += r + ",";
  // Not simply the table's order with a name added: project_name follows project_idx, and
  // child_cnt moves from behind priority_idx to the end.
  EXPECT_EQ(
      "idx,com_idx,tracker_idx,product_idx,project_idx,project_name,model_idx,module_idx,issue_type,issue_key,"
      "issued_from,title,description,due_date,category_idx,category,status_idx,status,status_old,assignee_idx,"
      "assignee_new,assignee_id,assignee,sub_assignee_idx,sub_assignee,reporter_idx,reporter,priority_idx,"
      "difficulty_idx,fixed_version_idx,fixed_version,version_idx,version,author_idx,lock_version,reg_date,"
      "mod_date,resolve_date,reopen_date,transfer_date,start_date,assign_date,done_ratio,estimated_hours,"
      "parent_idx,root_idx,left_idx,right_idx,is_public,close_date,child_cnt,",
      viewCols);

  // project_name comes from the company's own project of that index.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(d.db(),
                                    "INSERT INTO WX_PROJECT (idx, com_idx, title) VALUES "
                                    "(7, 1, 'Alpha'), (7, 2, 'Beta');"
                                    "INSERT INTO WX_PROJECT_ISSUE (idx, com_idx, project_idx, issue_key) VALUES "
                                    "(1, 1, 7, 'K-1'), (1, 2, 7, 'K-2'), (2, 1, 9, 'K-3');",
                                    nullptr, nullptr, nullptr));
  // K-1 and K-2 both point to project 7 but get Alpha and Beta, so the view has to match company
  // and index together. K-3 points to project 9, which does not exist; its row stays with a NULL
  // name instead of dropping out.
  EXPECT_EQ((std::vector<std::string>{"1|K-1|Alpha", "1|K-3|NULL", "2|K-2|Beta"}),
            d.Rows("SELECT com_idx, issue_key, project_name FROM WX_PROJECT_ISSUE_VIEW ORDER BY com_idx, issue_key"));
}

// The tables are never created through d, so the read-only handle meets an empty database and
// creating them would have to write. The file is there because d opened it first; a read-only open
// does not create one.
TEST(IssueTablesSchema, ReadOnlyDatabaseCannotCreate) {
  IssueDb d("issue_schema_ro");
  sqlite3* ro = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(d.path().c_str(), &ro, SQLITE_OPEN_READONLY, nullptr));
  EXPECT_EQ(0, GfxCreateWorkIssueTable(ro));
  sqlite3_close(ro);
}

// The flag decides about the list: 0 empties the vector but keeps the object, 1 deletes it and
// clears the pointer. The texts go with 0 already, and the bytes in info.fixed stay untouched.
TEST(IssueInfoRelease, FreesTextsAndTheListOnRequest) {
  GfxClearIssueInfo(nullptr, 1);  // ignored
  // Members of the packed record are set and read through copies: they are
  // not aligned.
  issue_info_s info{};
  std::memset(info.fixed, 0x5a, sizeof info.fixed);
  for (int i = 0; i < 8; ++i) {
    // The texts come from malloc and the list from new, so the release has to pair them with free
    // and delete.
    TCHAR* t = static_cast<TCHAR*>(std::malloc(4 * sizeof(TCHAR)));
    t[0] = u'x';
    t[1] = 0;
    info.text[i] = t;
  }
  info.values = new std::vector<uint32_t>{1, 2, 3};
  GfxClearIssueInfo(&info, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(nullptr, static_cast<TCHAR*>(info.text[i])) << i;
  std::vector<uint32_t>* values = info.values;
  ASSERT_NE(nullptr, values);
  EXPECT_TRUE(values->empty());
  for (BYTE b : info.fixed) ASSERT_EQ(0x5a, b);
  // Filling the list again shows that the object survived the first call and gives the next call a
  // non-empty one to delete.
  values->push_back(9);
  GfxClearIssueInfo(&info, 1);
  EXPECT_EQ(nullptr, static_cast<std::vector<uint32_t>*>(info.values));
  // This depends on the call before having left null pointers; a stale one would be freed twice.
  GfxClearIssueInfo(&info, 1);  // already released: nothing left to do
}

// ---- project writer ----------------------------------------------------------

SYSTEMTIME At(int y, int mo, int d, int h = 0, int mi = 0, int sec = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(sec);
  return st;
}

// One call of the project writer with the outcome it must have. The defaults describe a valid new
// project, so a test states only what differs. An empty optional is passed on as a null pointer.
struct ProjectCall {
  int beginBatch = 0, invalidateAll = 0, idx = 0, company = 1, type = 1;
  LPCTSTR code = u"P";
  LPCTSTR title = u"Title";
  LPCTSTR description = u"Desc";
  std::optional<SYSTEMTIME> reg = At(2024, 1, 2, 3, 4, 5);
  std::optional<SYSTEMTIME> mod = At(2024, 2, 3, 4, 5, 6);
  // The row's index after an insert. A re-write, a skipped save and a failure give 0 alike, so the
  // result code has to tell a failure from the others.
  int result = 0;  // expected
  int code_ = 0;   // expected result code
};

// The call is taken by value, and the date pointers point into this copy, which lives until the
// writer returns.
int SaveProject(sqlite3* db, ProjectCall c, int* rc) {
  return GfxSaveWorkProject(db, c.beginBatch, c.invalidateAll, c.idx, c.company, c.type, c.code, c.title,
                            c.description, c.reg ? &*c.reg : nullptr, c.mod ? &*c.mod : nullptr, rc);
}

// The edit runs last and can override the code and result set before it. It is a plain function
// pointer, so the lambdas in the tables may not capture anything.
ProjectCall P(LPCTSTR code, int result, void (*edit)(ProjectCall&) = nullptr) {
  ProjectCall c;
  c.code = code;
  c.result = result;
  if (edit) edit(c);
  return c;
}

// Sorted by company before index, so expected rows need not follow the order of the calls: in the
// first case company 0 is saved last and listed first.
constexpr const char kProjects[] =
    "SELECT idx, com_idx, project_type, code, title, description, reg_date, mod_date, is_valid "
    "FROM WX_PROJECT ORDER BY com_idx, idx";

TEST(WorkProjectWriter, Cases) {
  struct Case {
    const char* name;
    std::vector<ProjectCall> calls;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"first project of an empty company is 1, next 2; company 0 is kept",
       {P(u"A", 1), P(u"B", 2), P(u"C", 1, [](ProjectCall& c) { c.company = 0; })},
       {"1|0|1|C|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1",
        "1|1|1|A|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1",
        "2|1|1|B|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1"}},
      {"a given index is used; apostrophes and null texts",
       {P(u"O'Neil", 7, [](ProjectCall& c) {
          // Index 7 is used in an empty company, where automatic numbering would give 1. The null
          // description is stored as empty text but the absent creation time as NULL, hence
          // "||NULL|" in the row.
          c.idx = 7;
          c.title = u"It's 'quoted'";
          c.description = nullptr;
          c.reg.reset();
        })},
       {"7|1|1|O'Neil|It's 'quoted'||NULL|2024-02-03 04:05:06|1"}},
      {"unchanged valid project is not written again",
       {P(u"A", 1), P(u"A", 0, [](ProjectCall& c) { c.title = u"Other"; })},
       {"1|1|1|A|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1"}},
      {"changed time re-writes the row, the creation time stays",
       {P(u"A", 1), P(u"A", 0, [](ProjectCall& c) {
          c.title = u"New";
          c.type = 3;
          c.reg = At(2030, 1, 1);
          // One second after the stored 04:05:06 is enough to count as changed. Title, type and
          // time are then taken over, the 2030 creation date is not, and the result is 0 because
          // the row already existed.
          c.mod = At(2024, 2, 3, 4, 5, 7);
        })},
       {"1|1|3|A|New|Desc|2024-01-02 03:04:05|2024-02-03 04:05:07|1"}},
      {"batch start marks the company stale; a save revalidates even unchanged",
       {P(u"A", 1), P(u"B", 2), P(u"X", 1, [](ProjectCall& c) { c.company = 2; }),
        P(u"A", 0, [](ProjectCall& c) {
          // Both flags together set is_valid to 0 for company 1 before the save. A is then written
          // despite its unchanged time, because it is no longer valid, and goes back to 1. B is
          // not saved afterwards and stays 0; company 2 keeps its 1.
          c.beginBatch = c.invalidateAll = 1;
          c.title = u"Again";
        })},
       {"1|1|1|A|Again|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1",
        "2|1|1|B|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|0",
        "1|2|1|X|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1"}},
      {"batch start without the invalidate flag marks nothing",
       {P(u"A", 1), P(u"B", 2, [](ProjectCall& c) { c.beginBatch = 1; })},
       {"1|1|1|A|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1",
        "2|1|1|B|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1"}},
      {"missing modification time keeps the stored one",
       {P(u"A", 1), P(u"B", 2, [](ProjectCall& c) { c.beginBatch = c.invalidateAll = 1; }),
        P(u"A", 0, [](ProjectCall& c) {
          // B's batch start has made A stale, so this save is written even without a time, and A
          // keeps its 2024-02-03 04:05:06.
          c.mod.reset();
          c.title = u"Stale";
        }),
        P(u"B", 0, [](ProjectCall& c) {
          // Year 1000 counts as no time at all. B is still valid from its own batch call, so with
          // nothing to compare the save is skipped and the title stays.
          c.mod = At(1000, 12, 31);
          c.title = u"Unchanged";
        })},
       {"1|1|1|A|Stale|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1",
        "2|1|1|B|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1"}},
      {"lookup by index when given, else by code",
       {P(u"A", 1), P(u"Renamed", 0, [](ProjectCall& c) {
          // Index 1 finds project A although the code differs, so the row is renamed instead of a
          // second one being added. The next call leaves the index at 0 and reaches the same row
          // by its new code.
          c.idx = 1;
          c.mod = At(2025, 1, 1);
        }),
        P(u"Renamed", 0, [](ProjectCall& c) { c.title = u"ByCode"; c.mod = At(2025, 1, 2); })},
       {"1|1|1|Renamed|ByCode|Desc|2024-01-02 03:04:05|2025-01-02 00:00:00|1"}},
      {"null code does nothing",
       {P(nullptr, 0, [](ProjectCall& c) { c.code_ = 1; })},
       {}},
  };
  for (const Case& c : cases) {
    IssueDb d("projects");
    ASSERT_EQ(1, GfxCreateWorkIssueTable(d.db()));
    int step = 0;
    for (const ProjectCall& call : c.calls) {
      // A value that no case expects, so a writer that leaves the result code unset is caught.
      int rc = -7;
      EXPECT_EQ(call.result, SaveProject(d.db(), call, &rc)) << c.name << " call " << step;
      EXPECT_EQ(call.code_, rc) << c.name << " call " << step;
      ++step;
    }
    EXPECT_EQ(c.rows, d.Rows(kProjects)) << c.name;
  }
}

// The steps build on each other: A is saved once and stays the witness while the database is
// damaged further from block to block. Their order matters, since the later blocks remove the
// trigger, a column and at last the table.
TEST(WorkProjectWriter, FailuresReportTheirCodeAndWriteNothing) {
  IssueDb d("projects_fail");
  ASSERT_EQ(1, GfxCreateWorkIssueTable(d.db()));
  int rc = -7;
  EXPECT_EQ(0, GfxSaveWorkProject(nullptr, 0, 0, 0, 1, 1, u"A", u"t", u"d", nullptr, nullptr, &rc));
  EXPECT_EQ(SQLITE_MISUSE, rc);
  ASSERT_EQ(1, SaveProject(d.db(), P(u"A", 1), &rc));

  {  // read-only: the insert fails, 0 with its code
    sqlite3* ro = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(d.path().c_str(), &ro, SQLITE_OPEN_READONLY, nullptr));
    EXPECT_EQ(0, SaveProject(ro, P(u"B", 0), &rc));
    EXPECT_EQ(SQLITE_READONLY, rc);
    sqlite3_close(ro);
  }
  // A rejected insert returns 0 (not the index it would have had).
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(d.db(),
                                    "CREATE TRIGGER no_insert BEFORE INSERT ON WX_PROJECT BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END",
                                    nullptr, nullptr, nullptr));
  EXPECT_EQ(0, SaveProject(d.db(), P(u"B", 0), &rc));
  EXPECT_EQ(SQLITE_CONSTRAINT, rc);
  // The batch start's marks of a call that fails are rolled back with it.
  EXPECT_EQ(0, SaveProject(d.db(), P(u"C", 0, [](ProjectCall& c) { c.beginBatch = c.invalidateAll = 1; }), &rc));
  EXPECT_EQ(SQLITE_CONSTRAINT, rc);
  // A is still valid here; had the marks of the refused call for C been kept, its last cell would
  // read 0.
  EXPECT_EQ((std::vector<std::string>{"1|1|1|A|Title|Desc|2024-01-02 03:04:05|2024-02-03 04:05:06|1"}),
            d.Rows(kProjects));

  // A lookup that fails (here: the table lost a column it reads) writes
  // nothing, not even the stale marks, and reports its code.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(d.db(),
                                    "DROP TRIGGER no_insert; DROP VIEW WX_PROJECT_ISSUE_VIEW;"
                                    "ALTER TABLE WX_PROJECT DROP COLUMN title",
                                    nullptr, nullptr, nullptr));
  // The view had to go before the column: it reads the project's title, and SQLite refuses to drop
  // a column that a view still uses. A exists, so without the lookup error this would be a
  // re-write preceded by the stale marks.
  EXPECT_EQ(0, SaveProject(d.db(), P(u"A", 0, [](ProjectCall& c) { c.beginBatch = c.invalidateAll = 1; }), &rc));
  EXPECT_EQ(SQLITE_ERROR, rc);
  EXPECT_EQ("1|1", d.One("SELECT count(*), min(is_valid) FROM WX_PROJECT"));

  ASSERT_EQ(SQLITE_OK, sqlite3_exec(d.db(), "DROP TABLE WX_PROJECT", nullptr, nullptr, nullptr));
  EXPECT_EQ(0, SaveProject(d.db(), P(u"A", 0), &rc));
  EXPECT_EQ(SQLITE_ERROR, rc);
}

// ---- issue writer ------------------------------------------------------------

// Every argument of the issue writer, with the values of a typical issue.
struct IssueArgs {
  // Product to issuedFrom run from 2 to 7, and the person, version and tree numbers lie between 11
  // and 24, so arguments passed in the wrong places show up in the full row.
  int force = 0, company = 1, tracker = 1, product = 2, project = 3, model = 4, module = 5, type = 6;
  LPCTSTR key = u"R-1";
  int issuedFrom = 7;
  LPCTSTR title = u"Subject";
  LPCTSTR description = u"Body";
  std::optional<SYSTEMTIME> due = At(2024, 3, 1);
  int categoryIdx = 1;
  LPCTSTR category = u"버그";
  int statusIdx = 2;
  LPCTSTR status = u"진행중";
  int assigneeIdx = 11;
  LPCTSTR assigneeId = u"kim";
  LPCTSTR assignee = u"Kim";
  int subAssigneeIdx = 12;
  LPCTSTR subAssignee = u"Lee";
  int reporterIdx = 13;
  LPCTSTR reporter = u"Park";
  int priority = 2, fixedVersionIdx = 14;
  LPCTSTR fixedVersion = u"1.0";
  int versionIdx = 15;
  LPCTSTR version = u"0.9";
  int author = 16, lockVersion = 17;
  // The assignment date and its default lie a day apart, so a stored row tells which of the two
  // was used.
  std::optional<SYSTEMTIME> reg = At(2024, 1, 2, 3, 4, 5), mod = At(2024, 2, 3, 4, 5, 6),
                            start = At(2024, 1, 5), assign = At(2024, 1, 6), assignDefault = At(2024, 1, 7);
  int doneRatio = 40;
  double hours = 2.5;
  std::optional<SYSTEMTIME> close, resolve, reopen;
  int parent = 21, root = 22, left = 23, right = 24, isPublic = 1;
};

SYSTEMTIME* Ptr(std::optional<SYSTEMTIME>& v) { return v ? &*v : nullptr; }

int SaveIssue(sqlite3* db, IssueArgs a, int* rc) {
  // This date and the literals 99, 98 and 97 go to arguments whose values must not reach the
  // table. None of them occurs in an expected row, so storing one would fail the comparison.
  SYSTEMTIME unused = At(2099, 9, 9);
  return GfxSaveWorkIssueData(db, 99, a.force, nullptr, 98, a.company, a.tracker, a.product, a.project, a.model,
                              a.module, a.type, a.key, a.issuedFrom, a.title, a.description, Ptr(a.due),
                              a.categoryIdx, a.category, a.statusIdx, a.status, a.assigneeIdx, a.assigneeId,
                              a.assignee, a.subAssigneeIdx, a.subAssignee, a.reporterIdx, a.reporter, a.priority, 97,
                              a.fixedVersionIdx, a.fixedVersion, a.versionIdx, a.version, a.author, a.lockVersion,
                              Ptr(a.reg), Ptr(a.mod), Ptr(a.start), Ptr(a.assign), &unused, Ptr(a.assignDefault),
                              a.doneRatio, a.hours, Ptr(a.close), Ptr(a.resolve), &unused, Ptr(a.reopen), a.parent,
                              a.root, a.left, a.right, a.isPublic, rc);
}

// One save and its expected outcome. edit is called unconditionally, so a call without changes
// passes Same, not null. Unlike in the project writer, a re-write returns the row's index; 0
// stands for a skipped save, a hand-over alone or a failure.
struct IssueCall {
  void (*edit)(IssueArgs&);
  int result;
  int code = 0;
};

constexpr const char kIssueAll[] = "SELECT * FROM WX_PROJECT_ISSUE ORDER BY com_idx, idx";
// For reading the rows below: status_old is the seventh cell and assignee_new the ninth, so
// "2|진행중|0|11|0|kim" is status 2, status_old 0, assignee 11 and assignee_new 0.
constexpr const char kIssueState[] =
    "SELECT com_idx, idx, issue_key, title, status_idx, status, status_old, assignee_idx, assignee_new, "
    "assignee_id, category, resolve_date, assign_date, mod_date, reg_date, project_idx FROM WX_PROJECT_ISSUE "
    "ORDER BY com_idx, idx";

void Same(IssueArgs&) {}

TEST(WorkIssueWriter, InsertWritesEveryColumn) {
  IssueDb d("issue_insert");
  ASSERT_EQ(1, GfxCreateWorkIssueTable(d.db()));
  int rc = -7;
  EXPECT_EQ(1, SaveIssue(d.db(), IssueArgs{}, &rc));
  EXPECT_EQ(SQLITE_OK, rc);
  IssueArgs odd;
  odd.key = u"R-2";
  odd.company = 0;  // taken as 1
  odd.title = u"Don't 'quote' me";
  odd.description = nullptr;
  odd.due = At(3001, 1, 1);   // a date beyond 3000: NULL
  odd.start = At(1000, 5, 5);  // year 1000: NULL
  odd.assign.reset();          // the default assignment date
  odd.reg.reset();
  odd.close = At(2024, 4, 1, 23, 59, 58);
  odd.resolve = At(2024, 3, 30);
  odd.reopen = At(2024, 3, 31);
  EXPECT_EQ(2, SaveIssue(d.db(), odd, &rc));
  EXPECT_EQ(SQLITE_OK, rc);
  // Some cells are the writer's own: status_old and assignee_new start at 0, while child_cnt,
  // difficulty_idx and transfer_date stay NULL. The close date loses its time of day, and the
  // second row's assignment date is the default, 2024-01-07.
  EXPECT_EQ((std::vector<std::string>{
                "1|1|1|2|3|4|5|6|R-1|7|Subject|Body|2024-03-01|1|버그|2|진행중|0|11|0|kim|Kim|12|Lee|13|Park|2|NULL|"
                "NULL|14|1.0|15|0.9|16|17|2024-01-02 03:04:05|2024-02-03 04:05:06|NULL|NULL|NULL|2024-01-05|"
                "2024-01-06|40|2.5|21|22|23|24|1|NULL",
                "2|1|1|2|3|4|5|6|R-2|7|Don't 'quote' me||NULL|1|버그|2|진행중|0|11|0|kim|Kim|12|Lee|13|Park|2|"
                "NULL|NULL|14|1.0|15|0.9|16|17|NULL|2024-02-03 04:05:06|2024-03-30|2024-03-31|NULL|NULL|"
                "2024-01-07|40|2.5|21|22|23|24|1|2024-04-01"}),
            d.Rows(kIssueAll));
}

TEST(WorkIssueWriter, Cases) {
  struct Case {
    const char* name;
    std::vector<IssueCall> calls;
    std::vector<std::string> rows;  // kIssueState
  };
  // The last hand-over cases turn on status_old. The hand-over puts the former status 2 there; a
  // forced re-write with status 2 sets it back to 0, one with status 5 leaves the 2. A re-write
  // after a hand-over changes assignee_idx but not assignee_new: with assignee 31 the row reads 31
  // and 30.
  const Case cases[] = {
      {"first issue of each company is 1",
       {{Same, 1}, {[](IssueArgs& a) { a.key = u"R-2"; }, 2}, {[](IssueArgs& a) { a.company = 2; }, 1}},
       {"1|1|R-1|Subject|2|진행중|0|11|0|kim|버그|NULL|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3",
        "1|2|R-2|Subject|2|진행중|0|11|0|kim|버그|NULL|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3",
        "2|1|R-1|Subject|2|진행중|0|11|0|kim|버그|NULL|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3"}},
      {"unchanged modification time: not written",
       {{Same, 1}, {[](IssueArgs& a) { a.title = u"Other"; }, 0}},
       {"1|1|R-1|Subject|2|진행중|0|11|0|kim|버그|NULL|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3"}},
      {"changed modification time: every field re-written but the creation time and login",
       {{Same, 1},
        {[](IssueArgs& a) {
           a.title = u"It's new";
           a.statusIdx = 3;
           a.status = u"해결";
           a.assigneeId = u"other";
           a.reg = At(2030, 1, 1);
           a.project = 8;
           // One second past the stored time triggers the re-write, as in the project writer.
           a.mod = At(2024, 2, 3, 4, 5, 7);
         },
         1}},
       {"1|1|R-1|It's new|3|해결|0|11|0|kim|버그|NULL|2024-01-06|2024-02-03 04:05:07|2024-01-02 03:04:05|8"}},
      {"force re-writes an unchanged issue",
       {{Same, 1}, {[](IssueArgs& a) { a.force = 1; a.title = u"Forced"; }, 1}},
       {"1|1|R-1|Forced|2|진행중|0|11|0|kim|버그|NULL|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3"}},
      {"missing dates keep the stored ones on a re-write",
       {{[](IssueArgs& a) { a.resolve = At(2024, 2, 1); }, 1},
        {[](IssueArgs& a) {
           a.force = 1;
           a.mod.reset();
           // With no date given the stored 2024-01-06 wins over the default 2024-01-07; the
           // default served the insert of R-2 above.
           a.assign.reset();
           // Year 999 counts as missing, so 2024-02-01 from the first call stays.
           a.resolve = At(999, 1, 1);
         },
         1}},
       {"1|1|R-1|Subject|2|진행중|0|11|0|kim|버그|2024-02-01|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3"}},
      {"hand-over to another assignee once; the row keeps the former assignee",
       {{Same, 1},
        {[](IssueArgs& a) {
           // The hand-over leaves assignee 11 in place and notes 30 in assignee_new. Status 2
           // moves to status_old, status_idx becomes 32, and the new status and category texts are
           // taken over. The modification time stays.
           a.assigneeIdx = 30;
           // Ends up as the row's resolve date, 2024-02-10; its assignment date remains
           // 2024-01-06.
           a.assign = At(2024, 2, 10);
           a.status = u"인계";
           a.category = u"인수인계";
         },
         0},
        // saving the same change again changes nothing
        {[](IssueArgs& a) { a.assigneeIdx = 30; a.status = u"again"; }, 0}},
       {"1|1|R-1|Subject|32|인계|2|11|30|kim|인수인계|2024-02-10|2024-01-06|2024-02-03 04:05:06|"
        "2024-01-02 03:04:05|3"}},
      {"a newer modification time after a hand-over re-writes the row",
       {{Same, 1},
        {[](IssueArgs& a) { a.assigneeIdx = 30; a.assign = At(2024, 2, 10); a.status = u"인계"; }, 0},
        {[](IssueArgs& a) { a.assigneeIdx = 31; a.mod = At(2024, 3, 1); a.statusIdx = 5; a.status = u"later"; }, 1}},
       {"1|1|R-1|Subject|5|later|2|31|30|kim|버그|2024-02-10|2024-01-06|2024-03-01 00:00:00|"
        "2024-01-02 03:04:05|3"}},
      {"a zero assignee is no hand-over",
       {{Same, 1}, {[](IssueArgs& a) { a.assigneeIdx = 0; }, 0}},
       {"1|1|R-1|Subject|2|진행중|0|11|0|kim|버그|NULL|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3"}},
      {"forced re-write after a hand-over: status_old cleared when the status returns to it",
       {{Same, 1},
        {[](IssueArgs& a) { a.assigneeIdx = 30; }, 0},
        {[](IssueArgs& a) { a.force = 1; a.assigneeIdx = 30; a.statusIdx = 2; }, 1}},
       {"1|1|R-1|Subject|2|진행중|0|30|30|kim|버그|2024-01-06|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3"}},
      {"forced re-write to another status keeps status_old",
       {{Same, 1},
        {[](IssueArgs& a) { a.assigneeIdx = 30; }, 0},
        {[](IssueArgs& a) { a.force = 1; a.assigneeIdx = 30; a.statusIdx = 5; a.status = u"완료"; }, 1}},
       {"1|1|R-1|Subject|5|완료|2|30|30|kim|버그|2024-01-06|2024-01-06|2024-02-03 04:05:06|2024-01-02 03:04:05|3"}},
      {"null key does nothing",
       {{[](IssueArgs& a) { a.key = nullptr; }, 0, 1}},
       {}},
  };
  for (const Case& c : cases) {
    IssueDb d("issues");
    ASSERT_EQ(1, GfxCreateWorkIssueTable(d.db()));
    int step = 0;
    for (const IssueCall& call : c.calls) {
      // Fresh arguments for each call: an edit starts from the typical issue, not from what the
      // previous call passed. A later call that does not mention the category therefore sends 버그
      // again.
      IssueArgs a;
      call.edit(a);
      int rc = -7;
      EXPECT_EQ(call.result, SaveIssue(d.db(), a, &rc)) << c.name << " call " << step;
      EXPECT_EQ(call.code, rc) << c.name << " call " << step;
      ++step;
    }
    EXPECT_EQ(c.rows, d.Rows(kIssueState)) << c.name;
  }
}

TEST(WorkIssueWriter, FailuresReportTheirCodeAndWriteNothing) {
  IssueDb d("issue_fail");
  ASSERT_EQ(1, GfxCreateWorkIssueTable(d.db()));
  int rc = -7;
  EXPECT_EQ(0, SaveIssue(nullptr, IssueArgs{}, &rc));
  EXPECT_EQ(SQLITE_MISUSE, rc);
  EXPECT_EQ(0, SaveIssue(nullptr, IssueArgs{}, nullptr));
  ASSERT_EQ(1, SaveIssue(d.db(), IssueArgs{}, &rc));
  // Taken with all columns, not just those of kIssueState, so a partial write by one of the
  // refused calls is noticed wherever it lands.
  const auto before = d.Rows(kIssueAll);

  IssueArgs second;
  second.key = u"R-2";
  {
    sqlite3* ro = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(d.path().c_str(), &ro, SQLITE_OPEN_READONLY, nullptr));
    EXPECT_EQ(0, SaveIssue(ro, second, &rc));
    EXPECT_EQ(SQLITE_READONLY, rc);
    sqlite3_close(ro);
  }
  // no_rewrite fires only for an UPDATE that names title. The hand-over can pass it as long as its
  // statement leaves the title out, and the failure then comes from the re-write after it.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(d.db(),
                                    "CREATE TRIGGER no_insert BEFORE INSERT ON WX_PROJECT_ISSUE BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END;"
                                    "CREATE TRIGGER no_rewrite BEFORE UPDATE OF title ON WX_PROJECT_ISSUE BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END",
                                    nullptr, nullptr, nullptr));
  EXPECT_EQ(0, SaveIssue(d.db(), second, &rc));
  EXPECT_EQ(SQLITE_CONSTRAINT, rc);
  // A hand-over and a re-write in one call: the refused re-write takes the
  // hand-over back with it.
  IssueArgs moved;
  // 30 differs from the stored 11 and so starts a hand-over; force adds the re-write although the
  // modification time is unchanged.
  moved.assigneeIdx = 30;
  moved.force = 1;
  EXPECT_EQ(0, SaveIssue(d.db(), moved, &rc));
  EXPECT_EQ(SQLITE_CONSTRAINT, rc);
  EXPECT_EQ(before, d.Rows(kIssueAll));

  // A failing lookup writes nothing.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(d.db(),
                                    "DROP TRIGGER no_insert; DROP VIEW WX_PROJECT_ISSUE_VIEW;"
                                    "ALTER TABLE WX_PROJECT_ISSUE DROP COLUMN mod_date",
                                    nullptr, nullptr, nullptr));
  EXPECT_EQ(0, SaveIssue(d.db(), second, &rc));
  EXPECT_EQ(SQLITE_ERROR, rc);
  // The table has lost a column and can no longer be compared with before, so the count has to
  // show that R-2 was not added.
  EXPECT_EQ("1", d.One("SELECT count(*) FROM WX_PROJECT_ISSUE"));
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(d.db(), "DROP TABLE WX_PROJECT_ISSUE", nullptr, nullptr, nullptr));
  EXPECT_EQ(0, SaveIssue(d.db(), second, &rc));
  EXPECT_EQ(SQLITE_ERROR, rc);
}

}  // namespace
