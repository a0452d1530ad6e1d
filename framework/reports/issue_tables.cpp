// The project and issue tables of the local issue-tracker copy: schema,
// project and issue writers, and the release of an issue record.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "str_date_write.h"
#include "work_issues.h"

namespace {

// idx is unique only within a company, so the key is the pair. NextIndex relies on this when it
// numbers each company from 1.
constexpr const char kCreateProjectTable[] =
    "CREATE TABLE IF NOT EXISTS WX_PROJECT ("
    "idx INT NOT NULL, com_idx int NOT NULL, project_type INT, code VARCHAR(64), title varchar(200), "
    "description TEXT, reg_date DATETIME, mod_date DATETIME, is_valid TINYINT, close_date DATETIME, "
    "PRIMARY KEY (com_idx, idx))";

// Declared types are only preferences in SQLite: a date text such as "2024-05-13" is not a number
// and stays text in a DATE column. The writers and StampOf count on that.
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

// A date or time in the stored text form; nullopt (stored as NULL) for a
// missing record, a date outside the years 1001-3000 or a time of year 1000
// or before.
using DateText = std::optional<std::string>;

std::string Narrow(const TCHAR* text) {
  std::string out;
  for (; *text; ++text) out += static_cast<char>(*text);  // digits, '-', ':' and ' ' only
  return out;
}

// nullopt travels on to Statement::Date, which stores it as NULL, so a missing date needs no
// special case in the writers.
DateText DateOf(const SYSTEMTIME* st) {
  TCHAR buf[48];
  if (Date2SqlText(st, buf, FALSE) != 1) return std::nullopt;
  return Narrow(buf);
}

DateText TimeOf(const SYSTEMTIME* st) {
  TCHAR buf[48];
  if (DateTime2SqlText(st, buf, FALSE) != 1) return std::nullopt;
  return Narrow(buf);
}

// Tells whether the caller supplied a time at all. When it did not, the writers keep the stored
// modification time instead of overwriting it with NULL.
bool ValidTime(const SYSTEMTIME* st) { return st && st->wYear > 1000; }

// The stored time read back to the second; nullopt when NULL or unreadable.
struct Stamp {
  // Stored times are compared field by field, so a 'T' or a blank between date and time, or a
  // fraction of a second, does not count as a change.
  int year, month, day, hour, minute, second;
  bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> StampOf(const DateText& text) {
  if (!text) return std::nullopt;
  Stamp s{};
  // %*1[ T] swallows one separator without being counted. "2024-05-13 09:05:07.250" fills 6 fields
  // and the fraction is left unread; "2024-05-13 09:05" fills 5 and is rejected below.
  const int n = std::sscanf(text->c_str(), "%d-%d-%d%*1[ T]%d:%d:%d", &s.year, &s.month, &s.day, &s.hour,
                            &s.minute, &s.second);
  // A text with a date only counts as midnight of that day.
  if (n == 3) {
    s.hour = s.minute = s.second = 0;
  } else if (n != 6) {
    return std::nullopt;
  }
  return s;
}

// One prepared statement; values are bound in placeholder order. The first
// failure (prepare, bind or step) is kept as the statement's code.
class Statement {
 public:
  // If preparing fails, st_ stays null and rc_ holds the code. Binds then do nothing and Step
  // returns that code, so callers can chain binds and check once at the end.
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Statement() { sqlite3_finalize(st_); }
  // Two copies would finalize the same handle, so copying is ruled out.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The counter goes up before the bind because SQLite numbers placeholders from 1. Bind calls
  // must therefore follow the order of the question marks in the SQL.
  Statement& Int(int v) { return Keep(st_ ? sqlite3_bind_int(st_, ++n_, v) : rc_); }
  Statement& Real(double v) { return Keep(st_ ? sqlite3_bind_double(st_, ++n_, v) : rc_); }
  // A null text is bound as the empty text.
  Statement& Text(LPCTSTR v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's buffer may change or go
    // away before the step.
    return Keep(st_ ? sqlite3_bind_text16(st_, ++n_, v ? v : u"", -1, SQLITE_TRANSIENT) : rc_);
  }
  Statement& Date(const DateText& v) {
    if (!st_) return *this;
    // An absent date still uses up its placeholder; skipping it would shift all later values by
    // one.
    return Keep(v ? sqlite3_bind_text(st_, ++n_, v->c_str(), -1, SQLITE_TRANSIENT) : sqlite3_bind_null(st_, ++n_));
  }

  // SQLITE_ROW, SQLITE_DONE or the failure's code.
  int Step() {
    // After a failed prepare or bind the statement is not run, so a row with missing values cannot
    // be written.
    if (rc_ != SQLITE_OK) return rc_;
    const int r = sqlite3_step(st_);
    if (r != SQLITE_ROW && r != SQLITE_DONE) rc_ = r;
    return r;
  }
  // Runs a statement that returns no row: SQLITE_OK or the failure's code.
  int Run() {
    // A returned row also counts as success, leaving the callers a single test against SQLITE_OK.
    const int r = Step();
    return r == SQLITE_DONE || r == SQLITE_ROW ? SQLITE_OK : r;
  }
  int ColumnInt(int i) const { return sqlite3_column_int(st_, i); }
  DateText ColumnText(int i) const {
    // The text is copied because SQLite's pointer is valid only until the statement moves on or is
    // finalized. A NULL column comes back as nullopt, unlike an empty text.
    const unsigned char* t = sqlite3_column_text(st_, i);
    if (!t) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(t));
  }

 private:
  Statement& Keep(int r) {
    // Keeps the first error; later successes or failures do not replace it.
    if (rc_ == SQLITE_OK && r != SQLITE_OK) rc_ = r;
    return *this;
  }
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
  int n_ = 0;
};

// The writes of one call as a unit: a failing statement rolls back what the
// call wrote before it, inside or outside the caller's transaction.
class WriteUnit {
 public:
  // A savepoint opens a transaction of its own when none is active and nests when the caller has
  // one. Create the unit before the statements of the same scope: they are then destroyed first,
  // before the savepoint ends.
  explicit WriteUnit(sqlite3* db) : db_(db) {
    rc_ = sqlite3_exec(db_, "SAVEPOINT wx_issue_write", nullptr, nullptr, nullptr);
  }
  ~WriteUnit() {
    // The savepoint was never opened, so there is nothing to undo or release.
    if (rc_ != SQLITE_OK) return;
    // ROLLBACK TO undoes the writes but leaves the savepoint open, so the RELEASE below is needed
    // on both paths.
    if (!committed_) sqlite3_exec(db_, "ROLLBACK TO wx_issue_write", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE wx_issue_write", nullptr, nullptr, nullptr);
  }
  int Begin() const { return rc_; }
  // Only sets a mark; the savepoint is released when the unit goes out of scope. Every return
  // without this call undoes the writes made so far.
  void Commit() { committed_ = true; }

 private:
  sqlite3* db_;
  int rc_;
  bool committed_ = false;
};

// The result of a writer: `index` returned, `code` reported.
int Report(int* resultCode, int code, int index) {
  // The code is optional for callers. Since index 0 can mean "nothing new" as well as failure, the
  // code is what tells them apart.
  if (resultCode) *resultCode = code;
  return index;
}

// The company's largest idx + 1 (1 for the first row), or 0 with `rc` set.
int NextIndex(sqlite3* db, const char* sql, int company, int* rc) {
  // With a largest idx of 7 the query gives 8. For a company without rows MAX is NULL, COALESCE
  // makes it 0, and the result is 1.
  Statement next(db, sql);
  next.Int(company);
  const int r = next.Step();
  // This query is expected to return a row. Ending without one is turned into SQLITE_ERROR, so
  // that *rc does not carry SQLITE_DONE.
  if (r != SQLITE_ROW) {
    *rc = r == SQLITE_DONE ? SQLITE_ERROR : r;
    return 0;
  }
  *rc = SQLITE_OK;
  return next.ColumnInt(0);
}

}  // namespace

// Can be called again on an existing database: IF NOT EXISTS leaves tables and view as they are,
// which also means that changed column lists do not reach a table created earlier.
int GfxCreateWorkIssueTable(sqlite3* db) {
  if (!db) return 0;
  sqlite3_exec(db, kCreateProjectTable, nullptr, nullptr, nullptr);
  if (sqlite3_exec(db, kCreateIssueTable, nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  if (sqlite3_exec(db, kCreateIssueView, nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  return 1;
}

void GfxClearIssueInfo(issue_info_s* info, int freeList) {
  // Empties the record's contents but does not free the record itself, which stays with the
  // caller.
  if (!info) return;
  // The members sit at unaligned offsets of the packed record: moved through
  // bytes, never through a reference.
  auto* bytes = reinterpret_cast<unsigned char*>(info);
  // The eight texts must come from malloc or be null, as they go to free. Each pointer is set to
  // null afterwards, so a second call on the same record does no harm.
  for (size_t i = 0; i < 8; ++i) {
    unsigned char* at = bytes + offsetof(issue_info_s, text) + i * sizeof(TCHAR*);
    TCHAR* text = nullptr;
    std::memcpy(&text, at, sizeof text);
    std::free(text);
    text = nullptr;
    std::memcpy(at, &text, sizeof text);
  }
  unsigned char* at = bytes + offsetof(issue_info_s, values);
  std::vector<uint32_t>* values = nullptr;
  std::memcpy(&values, at, sizeof values);
  if (!values) return;
  // With freeList 0 the emptied vector stays attached for reuse. Otherwise it is deleted, so it
  // must have been created with new, and its pointer is set to null.
  values->clear();
  if (freeList) {
    delete values;
    values = nullptr;
    std::memcpy(at, &values, sizeof values);
  }
}

int GfxSaveWorkProject(sqlite3* db, int beginBatch, int invalidateAll, int idx, int company, int projectType,
                       LPCTSTR code, LPCTSTR title, LPCTSTR description, SYSTEMTIME* regDate, SYSTEMTIME* modDate,
                       int* resultCode) {
  // Returns the new idx only when a project is inserted. Updates, skipped projects and failures
  // return 0, and resultCode separates success from failure.
  if (!code) return Report(resultCode, 1, 0);
  if (!db) return Report(resultCode, SQLITE_MISUSE, 0);
  const DateText reg = TimeOf(regDate);
  DateText mod = TimeOf(modDate);

  // From here on each early return undoes what was written, including the marks set at the start
  // of a batch, unless Commit was called.
  WriteUnit unit(db);
  if (unit.Begin() != SQLITE_OK) return Report(resultCode, unit.Begin(), 0);

  // The first call of a batch can mark all projects of the company as not valid. Each project
  // saved afterwards becomes valid again, so those missing from the batch are left with is_valid =
  // 0.
  if (beginBatch && invalidateAll) {
    Statement stale(db, "UPDATE WX_PROJECT SET is_valid = 0 WHERE com_idx = ?");
    if (const int rc = stale.Int(company).Run(); rc != SQLITE_OK) return Report(resultCode, rc, 0);
  }

  // A positive idx identifies the project by number, otherwise its code does. The second
  // placeholder is bound as a number or as text to match.
  Statement find(db, idx > 0 ? "SELECT idx, is_valid, mod_date, code, title FROM WX_PROJECT "
                               "WHERE com_idx = ? AND idx = ? LIMIT 1"
                             : "SELECT idx, is_valid, mod_date, code, title FROM WX_PROJECT "
                               "WHERE com_idx = ? AND code = ? LIMIT 1");
  find.Int(company);
  if (idx > 0) {
    find.Int(idx);
  } else {
    find.Text(code);
  }
  const int found = find.Step();
  if (found != SQLITE_ROW && found != SQLITE_DONE) return Report(resultCode, found, 0);  // writes nothing

  if (found == SQLITE_ROW) {
    const int storedIdx = find.ColumnInt(0);
    const bool valid = find.ColumnInt(1) == 1;
    const DateText storedMod = find.ColumnText(2);
    // Without a usable modDate the stored time stands in for it. The stamps then agree, so a valid
    // project with a readable stored time is left untouched.
    if (!ValidTime(modDate)) mod = storedMod;
    const auto storedStamp = StampOf(storedMod);
    // Skips projects that did not change. The valid test matters after a batch start: an unchanged
    // project that was just marked must still be written, or it would stay invalid. A stored time
    // that cannot be read counts as changed.
    if (valid && storedStamp && storedStamp == StampOf(mod)) {
      unit.Commit();  // keeps the batch start's marks
      return Report(resultCode, SQLITE_OK, 0);
    }
    // reg_date is not in the list, so the registration time from the insert survives updates. An
    // idx found by code is used for the row, not the caller's number.
    Statement update(db,
                     "UPDATE WX_PROJECT SET project_type = ?, code = ?, is_valid = 1, title = ?, description = ?, "
                     "mod_date = ? WHERE idx = ? AND com_idx = ?");
    update.Int(projectType).Text(code).Text(title).Text(description).Date(mod).Int(storedIdx).Int(company);
    const int rc = update.Run();
    if (rc == SQLITE_OK) unit.Commit();
    return Report(resultCode, rc, 0);
  }

  // A positive idx that was not found is used as given for the new row; otherwise the company's
  // next number is taken.
  int newIdx = idx;
  if (newIdx <= 0) {
    int rc = SQLITE_OK;
    newIdx = NextIndex(db, "SELECT COALESCE(MAX(idx), 0) + 1 FROM WX_PROJECT WHERE com_idx = ?", company, &rc);
    if (rc != SQLITE_OK) return Report(resultCode, rc, 0);
  }
  Statement insert(db,
                   "INSERT INTO WX_PROJECT (idx, com_idx, project_type, code, title, description, reg_date, "
                   "mod_date, is_valid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)");
  insert.Int(newIdx).Int(company).Int(projectType).Text(code).Text(title).Text(description).Date(reg).Date(mod);
  const int rc = insert.Run();
  if (rc != SQLITE_OK) return Report(resultCode, rc, 0);
  unit.Commit();
  return Report(resultCode, SQLITE_OK, newIdx);
}

int GfxSaveWorkIssueData(sqlite3* db, int /*unused2*/, int force, CMyReportCtrl* /*unused4*/, int /*outsideIssueNo*/,
                         int company, int trackerIdx, int productIdx, int projectIdx, int modelIdx, int moduleIdx,
                         int issueType, LPCTSTR issueKey, int issuedFrom, LPCTSTR title, LPCTSTR description,
                         SYSTEMTIME* dueDate, int categoryIdx, LPCTSTR category, int statusIdx, LPCTSTR status,
                         int assigneeIdx, LPCTSTR assigneeId, LPCTSTR assignee, int subAssigneeIdx,
                         LPCTSTR subAssignee, int reporterIdx, LPCTSTR reporter, int priorityIdx, int /*unused30*/,
                         int fixedVersionIdx, LPCTSTR fixedVersion, int versionIdx, LPCTSTR version, int authorIdx,
                         int lockVersion, SYSTEMTIME* regDate, SYSTEMTIME* modDate, SYSTEMTIME* startDate,
                         SYSTEMTIME* assignDate, SYSTEMTIME* /*unused41*/, SYSTEMTIME* assignDateDefault,
                         int doneRatio, double estimatedHours, SYSTEMTIME* closeDate, SYSTEMTIME* resolveDate,
                         SYSTEMTIME* /*unused47*/, SYSTEMTIME* reopenDate, int parentIdx, int rootIdx, int leftIdx,
                         int rightIdx, int isPublic, int* resultCode) {
  // Returns the new idx after an insert and the stored idx after a full rewrite. 0 with SQLITE_OK
  // means that the row was left as it was or only marked as handed over.
  if (!issueKey) return Report(resultCode, 1, 0);
  if (!db) return Report(resultCode, SQLITE_MISUSE, 0);
  // Numbers below 1 are stored under company 1, the same default the report uses for its query.
  if (company < 1) company = 1;

  const DateText due = DateOf(dueDate), start = DateOf(startDate), close = DateOf(closeDate),
                 reopen = DateOf(reopenDate), reg = TimeOf(regDate);
  DateText resolve = DateOf(resolveDate), mod = TimeOf(modDate);
  // Remembered separately because a stored assignment date may replace the default date further
  // down, but not one the caller gave explicitly.
  const bool assignGiven = ValidTime(assignDate);
  DateText assign = assignGiven ? DateOf(assignDate) : DateOf(assignDateDefault);

  WriteUnit unit(db);
  if (unit.Begin() != SQLITE_OK) return Report(resultCode, unit.Begin(), 0);

  // An issue is recognised by its key within the company. The values read here are those before
  // any change made by this call.
  Statement find(db,
                 "SELECT idx, status_idx, status_old, assignee_idx, assign_date, resolve_date, issue_type, mod_date "
                 "FROM WX_PROJECT_ISSUE WHERE com_idx = ? AND issue_key = ? LIMIT 1");
  find.Int(company).Text(issueKey);
  const int found = find.Step();
  if (found != SQLITE_ROW && found != SQLITE_DONE) return Report(resultCode, found, 0);  // writes nothing

  if (found == SQLITE_DONE) {
    int rc = SQLITE_OK;
    const int newIdx =
        NextIndex(db, "SELECT COALESCE(MAX(idx), 0) + 1 FROM WX_PROJECT_ISSUE WHERE com_idx = ?", company, &rc);
    if (rc != SQLITE_OK) return Report(resultCode, rc, 0);
    // status_old and assignee_new start as literal zeros and have no placeholder, so the binds
    // below go from status straight to the assignee number. Columns not listed, such as child_cnt,
    // stay NULL.
    Statement insert(
        db,
        "INSERT INTO WX_PROJECT_ISSUE (idx, com_idx, tracker_idx, product_idx, project_idx, model_idx, module_idx, "
        "issue_type, issue_key, issued_from, title, description, due_date, category_idx, category, status_idx, "
        "status, status_old, assignee_idx, assignee_new, assignee_id, assignee, sub_assignee_idx, sub_assignee, "
        "reporter_idx, reporter, priority_idx, fixed_version_idx, fixed_version, version_idx, version, author_idx, "
        "lock_version, reg_date, mod_date, resolve_date, reopen_date, start_date, assign_date, done_ratio, "
        "estimated_hours, parent_idx, root_idx, left_idx, right_idx, is_public, close_date) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Int(newIdx).Int(company).Int(trackerIdx).Int(productIdx).Int(projectIdx).Int(modelIdx).Int(moduleIdx);
    insert.Int(issueType).Text(issueKey).Int(issuedFrom).Text(title).Text(description).Date(due);
    insert.Int(categoryIdx).Text(category).Int(statusIdx).Text(status);
    insert.Int(assigneeIdx).Text(assigneeId).Text(assignee).Int(subAssigneeIdx).Text(subAssignee);
    insert.Int(reporterIdx).Text(reporter).Int(priorityIdx).Int(fixedVersionIdx).Text(fixedVersion);
    insert.Int(versionIdx).Text(version).Int(authorIdx).Int(lockVersion).Date(reg).Date(mod).Date(resolve);
    insert.Date(reopen).Date(start).Date(assign).Int(doneRatio).Real(estimatedHours);
    insert.Int(parentIdx).Int(rootIdx).Int(leftIdx).Int(rightIdx).Int(isPublic).Date(close);
    rc = insert.Run();
    if (rc != SQLITE_OK) return Report(resultCode, rc, 0);
    unit.Commit();
    return Report(resultCode, SQLITE_OK, newIdx);
  }

  const int storedIdx = find.ColumnInt(0);
  const int storedStatusOld = find.ColumnInt(2);
  const int storedAssignee = find.ColumnInt(3);
  // Order of preference: the date given by the caller, then the stored one, then the default.
  if (const DateText a = find.ColumnText(4); a && !assignGiven) assign = a;
  // A stored resolve date is kept when the call brings none. Due, start, close and reopen dates
  // have no such fallback, and a rewrite sets them to NULL when they are missing.
  if (const DateText r = find.ColumnText(5); r && !resolve) resolve = r;
  const DateText storedMod = find.ColumnText(7);
  // As with projects, a call without modDate counts as unchanged and rewrites the row only when
  // forced, provided the stored time can be read.
  if (storedMod && !ValidTime(modDate)) mod = storedMod;

  // Hand-over: the former assignee's row records that the issue went to
  // another assignee (status 32), once.
  bool handedOver = false;
  // An assignee number of 0 or less does not count as a new assignee and triggers no hand-over.
  if (assigneeIdx > 0 && assigneeIdx != storedAssignee) {
    // Stored assignee 5, new assignee 9, status 2: the row keeps assignee 5 and gets assignee_new
    // 9, status_old 2 and status 32. SQL reads the old values on the right-hand side, so
    // status_old receives the status from before. The last condition stops a second marking.
    Statement handOver(db,
                       "UPDATE WX_PROJECT_ISSUE SET status_old = status_idx, assignee_new = ?, status_idx = 32, "
                       "resolve_date = ?, status = ?, category = ? "
                       "WHERE com_idx = ? AND issue_key = ? AND assignee_idx <> ? AND status_idx <> 32");
    handOver.Int(assigneeIdx).Date(assign).Text(status).Text(category).Int(company).Text(issueKey).Int(assigneeIdx);
    if (const int rc = handOver.Run(); rc != SQLITE_OK) return Report(resultCode, rc, 0);
    // The condition may have matched nothing, for instance when the row already has status 32, so
    // the count of changed rows decides.
    if (sqlite3_changes(db) > 0) handedOver = true;
  }

  // A changed issue is re-written. Only the call that made the hand-over
  // keeps its marks (unless forced); a later change re-writes the row.
  const auto storedStamp = StampOf(storedMod);
  const bool changed = !storedStamp || storedStamp != StampOf(mod);
  // The hand-over leaves mod_date alone. If the caller's time was newer, the next call with the
  // same data still sees a change, finds status 32 already set, and rewrites the row for the new
  // assignee.
  if (!force && (!changed || handedOver)) {
    unit.Commit();
    return Report(resultCode, SQLITE_OK, 0);
  }
  // reg_date and assignee_new are not in the list and keep their stored values.
  Statement update(
      db,
      "UPDATE WX_PROJECT_ISSUE SET tracker_idx = ?, issue_type = ?, issue_key = ?, issued_from = ?, title = ?, "
      "description = ?, due_date = ?, product_idx = ?, project_idx = ?, model_idx = ?, module_idx = ?, "
      "category_idx = ?, status_idx = ?, status_old = ?, assignee_idx = ?, assignee = ?, sub_assignee_idx = ?, "
      "sub_assignee = ?, reporter_idx = ?, reporter = ?, priority_idx = ?, fixed_version_idx = ?, "
      "fixed_version = ?, version_idx = ?, version = ?, author_idx = ?, lock_version = ?, mod_date = ?, "
      "start_date = ?, assign_date = ?, done_ratio = ?, estimated_hours = ?, parent_idx = ?, root_idx = ?, "
      "left_idx = ?, right_idx = ?, is_public = ?, close_date = ?, resolve_date = ?, reopen_date = ?, "
      "status = ?, category = ? WHERE idx = ? AND com_idx = ?");
  update.Int(trackerIdx).Int(issueType).Text(issueKey).Int(issuedFrom).Text(title).Text(description).Date(due);
  update.Int(productIdx).Int(projectIdx).Int(modelIdx).Int(moduleIdx).Int(categoryIdx).Int(statusIdx);
  // The remembered former status is dropped once the issue returns to it: with 2 stored, a new
  // status 2 writes 0, while a new status 3 leaves the 2 in place.
  update.Int(statusIdx == storedStatusOld ? 0 : storedStatusOld);
  update.Int(assigneeIdx).Text(assignee).Int(subAssigneeIdx).Text(subAssignee).Int(reporterIdx).Text(reporter);
  update.Int(priorityIdx).Int(fixedVersionIdx).Text(fixedVersion).Int(versionIdx).Text(version);
  update.Int(authorIdx).Int(lockVersion).Date(mod).Date(start).Date(assign).Int(doneRatio).Real(estimatedHours);
  update.Int(parentIdx).Int(rootIdx).Int(leftIdx).Int(rightIdx).Int(isPublic).Date(close).Date(resolve);
  // The last two values belong to the WHERE clause, idx before com_idx, the reverse of the order
  // in the lookup.
  update.Date(reopen).Text(status).Text(category).Int(storedIdx).Int(company);
  const int rc = update.Run();
  if (rc != SQLITE_OK) return Report(resultCode, rc, 0);
  unit.Commit();
  return Report(resultCode, SQLITE_OK, storedIdx);
}
