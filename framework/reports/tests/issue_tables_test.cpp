// The project and issue tables on a real SQLite file: schema and view, the
// project and issue writers, the release of an issue record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "test_env.h"
#include "work_issues.h"

using namespace korvath::testing;

namespace {

class IssueDb {
 public:
  explicit IssueDb(const std::string& hint) : path_(MakeTempDir(hint) + "/issues.db") {
    EXPECT_EQ(SQLITE_OK, sqlite3_open(path_.c_str(), &db_));
  }
  ~IssueDb() { sqlite3_close(db_); }
  sqlite3* db() const { return db_; }
  const std::string& path() const { return path_; }

  // The rows of a query as texts ("NULL" for a NULL cell), cells joined by '|'.
  std::vector<std::string> Rows(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"prepare failed"};
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        if (i) row += '|';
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
  for (const auto& r : d.Rows("SELECT name, upper(type) FROM pragma_table_info('WX_PROJECT_ISSUE')")) issueCols += r + ",";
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
  for (const char* table : {"WX_PROJECT", "WX_PROJECT_ISSUE"})
    EXPECT_EQ((std::vector<std::string>{"com_idx", "idx"}),
              d.Rows(std::string("SELECT name FROM pragma_table_info('") + table + "') WHERE pk > 0 ORDER BY pk"))
        << table;
  std::string projectCols;
  for (const auto& r : d.Rows("SELECT name FROM pragma_table_info('WX_PROJECT')")) projectCols += r + ",";
  EXPECT_EQ("idx,com_idx,project_type,code,title,description,reg_date,mod_date,is_valid,close_date,", projectCols);

  std::string viewCols;
  for (const auto& r : d.Rows("SELECT name FROM pragma_table_info('WX_PROJECT_ISSUE_VIEW')")) viewCols += r + ",";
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
                                    "INSERT INTO WX_PROJECT (idx, com_idx, title) VALUES (7, 1, 'Alpha'), (7, 2, 'Beta');"
                                    "INSERT INTO WX_PROJECT_ISSUE (idx, com_idx, project_idx, issue_key) VALUES "
                                    "(1, 1, 7, 'K-1'), (1, 2, 7, 'K-2'), (2, 1, 9, 'K-3');",
                                    nullptr, nullptr, nullptr));
  EXPECT_EQ((std::vector<std::string>{"1|K-1|Alpha", "1|K-3|NULL", "2|K-2|Beta"}),
            d.Rows("SELECT com_idx, issue_key, project_name FROM WX_PROJECT_ISSUE_VIEW ORDER BY com_idx, issue_key"));
}

TEST(IssueTablesSchema, ReadOnlyDatabaseCannotCreate) {
  IssueDb d("issue_schema_ro");
  sqlite3* ro = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(d.path().c_str(), &ro, SQLITE_OPEN_READONLY, nullptr));
  EXPECT_EQ(0, GfxCreateWorkIssueTable(ro));
  sqlite3_close(ro);
}

TEST(IssueInfoRelease, FreesTextsAndTheListOnRequest) {
  GfxClearIssueInfo(nullptr, 1);  // ignored
  issue_info_s info{};
  std::memset(info.fixed, 0x5a, sizeof info.fixed);
  for (TCHAR*& t : info.text) {
    t = static_cast<TCHAR*>(std::malloc(4 * sizeof(TCHAR)));
    t[0] = u'x';
    t[1] = 0;
  }
  info.values = new std::vector<uint32_t>{1, 2, 3};
  GfxClearIssueInfo(&info, 0);
  for (TCHAR* t : info.text) EXPECT_EQ(nullptr, t);
  ASSERT_NE(nullptr, info.values);
  EXPECT_TRUE(info.values->empty());
  for (BYTE b : info.fixed) ASSERT_EQ(0x5a, b);
  info.values->push_back(9);
  GfxClearIssueInfo(&info, 1);
  EXPECT_EQ(nullptr, info.values);
  GfxClearIssueInfo(&info, 1);  // already released: nothing left to do
}

}  // namespace
