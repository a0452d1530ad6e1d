#pragma once
// The local copy of an outside issue tracker's projects and issues, and the
// issue code texts, drop-down fillers and tracker code converters.
//
// Tables (in the SQLite database the caller opens and passes in; texts are
// stored as UTF-8, dates as "YYYY-MM-DD", times as "YYYY-MM-DD hh:mm:ss", a
// missing or out-of-range date as NULL):
//   WX_PROJECT            primary key (com_idx, idx); also looked up by code
//   WX_PROJECT_ISSUE      primary key (com_idx, idx); looked up by
//                         (com_idx, issue_key)
//   WX_PROJECT_ISSUE_VIEW every issue column the issue report reads, in its
//                         order, with the project's title as project_name
//                         (left join on com_idx and project_idx = idx)
// GfxCreateWorkIssueTable makes all three when they are missing.
//
// Writers: every value is a bound parameter (no text is spliced into a
// statement); a null text is written as the empty text. The last argument
// (may be null) receives the SQLite result code of the last write, SQLITE_OK
// (0) on success, 1 when the key text is null and SQLITE_MISUSE when the
// database is null (nothing done in either case).
// A statement that fails leaves the tables as they were; the writer then
// returns 0 with that code. A lookup that fails (an error, not "no row")
// writes nothing and reports its code.
//
// Code texts are constant UTF-16 texts of the library (never freed by the
// caller); an unknown number gives the empty text. The converters map the
// system's codes to those of tracker type 1 (Mantis) and back; any other
// tracker type, or a code not in the table, comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brennic_api.h"
#include "user_access_level.h"
#include "platform/base/types.h"

struct sqlite3;
class CMyReportCtrl;
class CXTPReportRecordItemEditOptions;

// ---- issue record ---------------------------------------------------------
// A byte-packed issue record. Only the owned members are known to the
// library: eight heap texts (malloc'd UTF-16 or null) and a heap list of
// 32-bit values. With 8-byte pointers the offsets are: fixed members 0-118,
// texts 119, 127, 135, 143, 151, 159, 167, 175, list 183; size 191.
#pragma pack(push, 1)
struct issue_info_s {
  BYTE fixed[119];                 // fixed-size members, left alone by the release
  TCHAR* text[8];                  // owned texts (free)
  std::vector<uint32_t>* values;  // owned list (delete)
};
#pragma pack(pop)
static_assert(sizeof(void*) == 8, "issue_info_s offsets are laid out for 8-byte pointers");
static_assert(offsetof(issue_info_s, text) == 119);
static_assert(offsetof(issue_info_s, values) == 183);
static_assert(sizeof(issue_info_s) == 191);

// ---- tables ----------------------------------------------------------------
// Creates WX_PROJECT, WX_PROJECT_ISSUE and WX_PROJECT_ISSUE_VIEW when missing.
// 1 when the issue table (and the view) exist afterwards, 0 on failure or a
// null database; the project table's outcome does not count.
BRENNIC_CAPI int GfxCreateWorkIssueTable(sqlite3* db);

// Writes one project of `company` looked up by `idx` (above 0) or else by
// `code`. `beginBatch` and `invalidateAll` both non-zero first mark every
// project of the company stale (is_valid = 0). An existing row is re-written
// (is_valid = 1, reg_date kept) unless it is valid and its mod_date equals
// `modDate` to the second; a missing `modDate` (or year <= 1000) keeps the
// stored one. A new row gets `idx` when above 0, else the company's largest
// idx + 1. Returns the new index of an inserted row, 0 otherwise (also when
// the insert failed: see `resultCode`). Null `code`: nothing, code 1.
BRENNIC_CAPI int GfxSaveWorkProject(sqlite3* db, int beginBatch, int invalidateAll, int idx, int company,
                                    int projectType, LPCTSTR code, LPCTSTR title, LPCTSTR description,
                                    SYSTEMTIME* regDate, SYSTEMTIME* modDate, int* resultCode);

// Writes one issue of (company, issueKey); company below 1 is taken as 1.
// A new issue gets the company's largest idx + 1 and its index is returned.
// An existing one whose assignee changes (assigneeIdx above 0 and not the
// stored one) is handed over: status_idx 32, status_old the former status,
// assignee_new the given assignee, resolve_date the assignment date, status
// and category the given texts; rows already in status 32 are left alone.
// An existing issue is re-written in full (reg_date, assignee_id and
// assignee_new kept; status_old cleared when the status returns to it) when
// `force` is non-zero or `modDate` differs from the stored mod_date to the
// second; the call that hands the issue over keeps the new marks (no
// re-write unless forced), a later one with another modDate re-writes. The
// stored index is returned for a re-write, else 0. A missing assignDate
// (year <= 1000) takes the stored assign_date, else `assignDateDefault`; a
// missing resolveDate and modDate take the stored ones. Arguments named
// unused... and `outsideIssueNo` are not read.
BRENNIC_CAPI int GfxSaveWorkIssueData(
    sqlite3* db, int unused2, int force, CMyReportCtrl* unused4, int outsideIssueNo, int company,
    int trackerIdx, int productIdx, int projectIdx, int modelIdx, int moduleIdx, int issueType,
    LPCTSTR issueKey, int issuedFrom, LPCTSTR title, LPCTSTR description, SYSTEMTIME* dueDate,
    int categoryIdx, LPCTSTR category, int statusIdx, LPCTSTR status, int assigneeIdx, LPCTSTR assigneeId,
    LPCTSTR assignee, int subAssigneeIdx, LPCTSTR subAssignee, int reporterIdx, LPCTSTR reporter,
    int priorityIdx, int unused30, int fixedVersionIdx, LPCTSTR fixedVersion, int versionIdx,
    LPCTSTR version, int authorIdx, int lockVersion, SYSTEMTIME* regDate, SYSTEMTIME* modDate,
    SYSTEMTIME* startDate, SYSTEMTIME* assignDate, SYSTEMTIME* unused41, SYSTEMTIME* assignDateDefault,
    int doneRatio, double estimatedHours, SYSTEMTIME* closeDate, SYSTEMTIME* resolveDate,
    SYSTEMTIME* unused47, SYSTEMTIME* reopenDate, int parentIdx, int rootIdx, int leftIdx, int rightIdx,
    int isPublic, int* resultCode);

// Frees the eight texts (set to null) and empties the list; `freeList`
// non-zero also deletes the list and nulls its pointer. Null does nothing.
BRENNIC_CAPI void GfxClearIssueInfo(issue_info_s* info, int freeList);

// ---- code texts (Redmine numbering) ---------------------------------------
// Status 1-7, priority 1-5, category 1-11; anything else: "".
BRENNIC_CAPI LPCTSTR GfxGetRedmineIssueStatusText(int status);
BRENNIC_CAPI LPCTSTR GfxGetRedmineIssuePriorityText(int priority);
BRENNIC_CAPI LPCTSTR GfxGetIssuePriorityText(int priority);
BRENNIC_CAPI LPCTSTR GfxGetRedmineIssueCategoryText(int category, LPCTSTR unused);

// ---- drop-down fillers ------------------------------------------------------
// Replace the options' constraints by the code list (text, number), then set
// m_bAllowEdit and m_bConstraintEdit. Result: items added (status 7,
// priority 5, category 11); the done-ratio filler (0, 10, ... 100) gives 0.
// Null options: 0, nothing changed.
BRENNIC_CAPI int GfxFillRedmineIssueStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                      int constraintEdit);
BRENNIC_CAPI int GfxFillRedmineIssuePriorityConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                        int constraintEdit);
BRENNIC_CAPI int GfxFillRedmineIssueCategoryConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                        int constraintEdit);
BRENNIC_CAPI int GfxFillIssueDoneRatioConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                  int constraintEdit);

// ---- tracker code converters -------------------------------------------------
// System -> tracker.
BRENNIC_CAPI int GfxConvertIssuePriorityByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxConvertIssueReproducibilityByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxConvertIssueRiskFactorByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxConvertIssueSeverityByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxConvertIssueStatusByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxConvertIssueTypeByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxConvertUserAccessLevelByApp(BYTE trackerType, int code);
// Tracker -> system.
BRENNIC_CAPI int GfxGetIssuePriorityByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxGetIssueReproducibilityByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxGetIssueRiskFactorByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxGetIssueSeverityByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxGetIssueStatusByApp(BYTE trackerType, int code);
BRENNIC_CAPI int GfxGetIssueTypeByApp(BYTE trackerType, int code);
// GfxGetUserAccessLevelByApp (tracker level -> system level) is declared in
// user_access_level.h, included here.

// Half hours -> hours (5 -> 2.5); `hours` and `minutes` (may be null) get
// the whole hours and 30 or 0 minutes (30 only for an odd positive count).
BRENNIC_CAPI double GfxConvertIntTime(int halfHours, WORD* hours, WORD* minutes);
