#pragma once
// Olvesk's window-free engine (the static library olvesk_engine): the Redmine
// request addresses and documents, the readers of Redmine's XML replies, the
// local store of projects and issues in the issue database, and the weekly
// report period. Everything a server sends is untrusted: a reader gives no
// entries (or cut values) for a malformed, huge or incomplete document and
// never reads past its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct sqlite3;

namespace olvesk {

// ---- reads (redmine_reads.cpp)
// Request addresses: the Redmine base URL (8-bit, ending in '/') followed by
// the path. A page p of size n starts at offset n * (p - 1) for p >= 2, else 0.
int RedminePageOffset(int pageSize, int page);
std::string RedmineCurrentUserUrl(const std::string& base);
std::string RedmineUsersUrl(const std::string& base, int pageSize, int page);
// Projects and memberships are paged by offset and limit (Redmine answers at
// most 100 entries a request, 25 unless asked).
std::string RedmineProjectsUrl(const std::string& base, int offset, int limit);
std::string RedmineMembershipsUrl(const std::string& base, int projectId, int offset, int limit);
// One project's issues (sorted by category, newest first, then by update)
// when `projectId` >= 1 and `allProjects` is 0, else every project's issues.
std::string RedmineIssuesUrl(const std::string& base, int allProjects, int projectId, int pageSize, int page);

// Entries per request when a list is read page by page.
inline constexpr int kRedmineListPage = 100;
// A user's name ("lastname" then "firstname", no blank) is cut to this.
inline constexpr size_t kRedmineUserNameMax = 100;

// The paging attributes of a list root; `paged` when total_count was given.
struct redmine_paging_s {
  bool paged = false;
  int total_count = 0;
  int offset = 0;
  int limit = 0;
};

struct redmine_user_s {
  int id = 0;
  std::u16string name;  // lastname + firstname
};

struct redmine_project_s {
  int id = 0;
  std::u16string identifier;
  std::u16string name;
  std::u16string description;
  SYSTEMTIME created_on{};  // all zero when missing
  SYSTEMTIME updated_on{};
};

struct redmine_projects_s {
  bool parsed = false;  // a well-formed document with a "projects" root
  redmine_paging_s paging;
  std::vector<redmine_project_s> projects;
};

// A project member: the membership's group or, without one, its user.
struct redmine_member_s {
  int id = 0;
  std::u16string name;
  bool group = false;
};

struct redmine_members_s {
  bool parsed = false;
  redmine_paging_s paging;
  std::vector<redmine_member_s> members;
};

struct redmine_ref_s {
  int id = 0;
  std::u16string name;
};

struct redmine_issue_s {
  int id = 0;
  redmine_ref_s project, tracker, status, priority, author;
  bool assigned = false;  // an "assigned_to" element was there
  redmine_ref_s assignee;
  int second_assignee_id = 0;  // the number of the last second-assignee field's value
  std::u16string second_assignee;
  std::u16string subject;
  std::u16string description;
  int done_ratio = 0;       // whole numbers, 0 when missing
  int estimated_hours = 0;
  double estimated_hours_real = 0;
  SYSTEMTIME created_on{}, start_date{}, due_date{}, updated_on{}, closed_on{};
};

// True when `name` names the second-assignee custom field: "2차 담당자",
// "2차담당자", "2차_담당자" exactly, "2ND_ASSIGNEE" or "2ND ASSIGNEE" in any
// letter case (UTF-8).
bool IsSecondAssigneeField(const char* name);

// Readers of reply bodies (UTF-8; the projects reply ANSI when it is not
// well-formed UTF-8). A malformed, too deeply nested or foreign document gives
// no entries. The current user: true with `out` filled when the root is "user".
bool ReadRedmineCurrentUser(const std::string& body, redmine_user_s* out);
// Users with an id above 0 and a non-empty name, in reply order.
std::vector<redmine_user_s> ReadRedmineUsers(const std::string& body);
redmine_projects_s ReadRedmineProjects(const std::string& body);
// Memberships whose "id" is a positive number.
redmine_members_s ReadRedmineMemberships(const std::string& body);
// Issues with an "id" text; `parsed` tells a document with an "issues" root.
std::vector<redmine_issue_s> ReadRedmineIssues(const std::string& body, bool* parsed = nullptr);

// ---- local store (issue_store.cpp)
// The issue database's tables, made when missing; true when they exist.
bool EnsureIssueStore(sqlite3* db);
// Writes the projects with GfxSaveWorkProject (site index as company, kind 1);
// `invalidateAll` marks every stored project of the site stale first (only
// after a complete read). Returns the number of projects written without an
// error.
int StoreRedmineProjects(sqlite3* db, int siteIdx, const std::vector<redmine_project_s>& projects,
                         bool invalidateAll);
// Writes one page of issues with GfxSaveWorkIssueData. `oneTransaction`: all
// inside BEGIN/COMMIT, rolled back (nothing kept) when a write fails, which
// returns -1; otherwise each write commits on its own. Returns the number of
// issues written.
int StoreRedmineIssues(sqlite3* db, int company, const std::vector<redmine_issue_s>& issues,
                       bool oneTransaction = true);

// ---- writes (redmine_writes.cpp)

// One attachment that reached the server: the token its upload answered and
// the file's name without its folder (UTF-16, as the dialog holds it).
struct issue_upload_s {
  std::string token;
  std::u16string fileName;
};

// What a new issue carries; the document is built to any length.
struct new_issue_s {
  int projectId = 0;
  int assigneeId = 0;
  std::u16string subject;
  std::u16string description;
  std::vector<issue_upload_s> uploads;  // in the order of the attachment rows
};

// The text with & < > " ' written as XML entities (UTF-8 in and out).
std::string XmlEscape(const std::string& text);
// The name after the last '/' or '\' of a path (the whole text without one).
std::u16string FileNameOfPath(const std::u16string& path);
// The MIME type of a file by its extension (any letter case), else
// "application/octet-stream".
const char* UploadContentType(const std::u16string& fileName);
// The new-issue document, UTF-8, one line: the XML declaration, then
// "issue" with project_id, tracker_id 1, status_id 1, priority_id 2,
// assigned_to_id, estimated_hours 0, subject, description and, with uploads,
// "<uploads type=\"Array\">\n" and one "upload" per entry, each followed by
// a line feed, then "</uploads>".
std::string BuildNewIssueDocument(const new_issue_s& issue);
// The done-ratio document: {"issue": {"done_ratio": <ratio>}} in the fixed
// layout of line feeds and tabs the server has always been sent.
std::string BuildDoneRatioDocument(int doneRatio);
// The upload token in curl's output: the text between the first "<token>"
// and the "</token>" after it. False (and `token` emptied) without both or
// with an empty token; never reads past `length`.
bool TakeUploadToken(const char* output, size_t length, std::string* token);
// Redmine answers a successful write with 200, 201 or 204.
bool IsWriteAccepted(int httpCode);

// One selected issue row to delete: item 1 (issue id) and item 35 (author).
struct delete_row_s {
  int issueId = 0;
  int authorId = 0;
};
struct delete_tally_s {
  int deleted = 0;
  int skipped = 0;
  int failed = 0;
};
// Deletes the rows that belong to `currentUserId`: a row without an issue id
// (0 or less) is passed over uncounted; another author's row, or any row
// while the current user is unknown (0 or less), is skipped; every other row
// goes to `send(context, issueId)`, which answers the HTTP code (200, 201
// and 204 count as deleted, anything else as failed).
delete_tally_s DeleteOwnIssues(const std::vector<delete_row_s>& rows, int currentUserId,
                               int (*send)(void* context, int issueId), void* context);

// The request addresses behind the Redmine base URL (which ends in '/').
std::string RedmineUploadUrl(const std::string& base);
std::string RedmineNewIssueUrl(const std::string& base);
std::string RedmineDoneRatioUrl(const std::string& base, int issueId);
std::string RedmineDeleteIssueUrl(const std::string& base, int issueId);

// ---- weekly report period (weekly_period.cpp)

// The week of the weekly report: Sunday to Saturday around a local time.
struct WeeklyPeriod {
  SYSTEMTIME start{};  // Sunday (wDayOfWeek 0)
  SYSTEMTIME end{};    // Saturday six days later (wDayOfWeek 6)
};

// The week holding `now`: its Sunday and Saturday, counted in calendar days
// (so that a change to or from summer time does not move the dates); both
// keep the time of day of `now`. The weekday is taken from the date itself.
WeeklyPeriod WeekOf(const SYSTEMTIME& now);
// "%04d.%02d.%02d ~ %04d.%02d.%02d": start, then end.
std::u16string WeeklyPeriodText(const WeeklyPeriod& period);
// The question before the export, with the period.
std::u16string WeeklyReportQuestion(const WeeklyPeriod& period);
// The file name offered: "주간업무보고_<user>_<yyyymmdd>.xlsx" for `today`.
std::u16string WeeklyReportFileName(const std::u16string& userName, const SYSTEMTIME& today);

}  // namespace olvesk
