// The project and issue tables of the local issue-tracker copy: schema,
// project and issue writers, and the release of an issue record.
#include <sqlite3.h>

#include <cstdlib>

#include "work_issues.h"

namespace {

constexpr const char kCreateProjectTable[] =
    "CREATE TABLE IF NOT EXISTS WX_PROJECT ("
    "idx INT NOT NULL, com_idx int NOT NULL, project_type INT, code VARCHAR(64), title varchar(200), "
    "description TEXT, reg_date DATETIME, mod_date DATETIME, is_valid TINYINT, close_date DATETIME, "
    "PRIMARY KEY (com_idx, idx))";

constexpr const char kCreateIssueTable[] =
    "CREATE TABLE IF NOT EXISTS WX_PROJECT_ISSUE ("
    "idx INT NOT NULL, com_idx int NOT NULL, tracker_idx INT, product_idx INT, project_idx INT, "
    "model_idx int, module_idx INT, issue_type INT, issue_key VARCHAR(20), issued_from int, "
    "title VARCHAR(500), description LONGTEXT, due_date DATE, category_idx INT, category varchar(30), "
    "status_idx INT, status varchar(30), status_old INT, assignee_idx INT, assignee_new int, "
    "assignee_id varchar(30), assignee VARCHAR(25), sub_assignee_idx INT, sub_assignee varchar(30), "
    "reporter_idx INT, reporter VARCHAR(255), priority_idx INT, child_cnt INT, difficulty_idx INT, "
    "fixed_version_idx INT, fixed_version VARCHAR(25), version_idx INT, version VARCHAR(25), "
    "author_idx INT, lock_version INT, reg_date DATETIME, mod_date DATETIME, resolve_date DATE, "
    "reopen_date DATE, transfer_date DATE, start_date DATE, assign_date DATE, done_ratio INT, "
    "estimated_hours FLOAT, parent_idx INT, root_idx INT, left_idx INT, right_idx INT, is_public TINYINT, "
    "close_date DATETIME, PRIMARY KEY (com_idx, idx))";

// The issue report's row: every issue column in the report's order, with the
// project's title beside project_idx. Issues without a project row keep a
// NULL project_name.
constexpr const char kCreateIssueView[] =
    "CREATE VIEW IF NOT EXISTS WX_PROJECT_ISSUE_VIEW AS SELECT "
    "i.idx AS idx, i.com_idx AS com_idx, i.tracker_idx AS tracker_idx, i.product_idx AS product_idx, "
    "i.project_idx AS project_idx, p.title AS project_name, i.model_idx AS model_idx, "
    "i.module_idx AS module_idx, i.issue_type AS issue_type, i.issue_key AS issue_key, "
    "i.issued_from AS issued_from, i.title AS title, i.description AS description, i.due_date AS due_date, "
    "i.category_idx AS category_idx, i.category AS category, i.status_idx AS status_idx, "
    "i.status AS status, i.status_old AS status_old, i.assignee_idx AS assignee_idx, "
    "i.assignee_new AS assignee_new, i.assignee_id AS assignee_id, i.assignee AS assignee, "
    "i.sub_assignee_idx AS sub_assignee_idx, i.sub_assignee AS sub_assignee, "
    "i.reporter_idx AS reporter_idx, i.reporter AS reporter, i.priority_idx AS priority_idx, "
    "i.difficulty_idx AS difficulty_idx, i.fixed_version_idx AS fixed_version_idx, "
    "i.fixed_version AS fixed_version, i.version_idx AS version_idx, i.version AS version, "
    "i.author_idx AS author_idx, i.lock_version AS lock_version, i.reg_date AS reg_date, "
    "i.mod_date AS mod_date, i.resolve_date AS resolve_date, i.reopen_date AS reopen_date, "
    "i.transfer_date AS transfer_date, i.start_date AS start_date, i.assign_date AS assign_date, "
    "i.done_ratio AS done_ratio, i.estimated_hours AS estimated_hours, i.parent_idx AS parent_idx, "
    "i.root_idx AS root_idx, i.left_idx AS left_idx, i.right_idx AS right_idx, i.is_public AS is_public, "
    "i.close_date AS close_date, i.child_cnt AS child_cnt "
    "FROM WX_PROJECT_ISSUE i LEFT JOIN WX_PROJECT p ON p.com_idx = i.com_idx AND p.idx = i.project_idx";

}  // namespace

int GfxCreateWorkIssueTable(sqlite3* db) {
  if (!db) return 0;
  sqlite3_exec(db, kCreateProjectTable, nullptr, nullptr, nullptr);
  if (sqlite3_exec(db, kCreateIssueTable, nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  if (sqlite3_exec(db, kCreateIssueView, nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  return 1;
}

void GfxClearIssueInfo(issue_info_s* info, int freeList) {
  if (!info) return;
  for (TCHAR*& t : info->text) {
    std::free(t);
    t = nullptr;
  }
  if (info->values) {
    info->values->clear();
    if (freeList) {
      delete info->values;
      info->values = nullptr;
    }
  }
}
