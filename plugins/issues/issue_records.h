#pragma once
// The rows of Olvesk's three lists and of the item dialog's two side grids.
// Cell n of a row is shown by column n of its list; cell 0 is an empty text
// (the modified marker). A row is made with its values in cell order and the
// modified request last (CMyReportRecordBase::SetModified(modified, 0, -1)).
//
// Cell kinds: "number" a CMyReportRecordItemNumber (0 decimals, "%.0lf", no
// suffix, colour 0xE0E0E0); "option" a CMyRecItemOptions shown through the
// column's constraints; "date" a CMyReportRecordItemDate ("%Y-%m-%d", null:
// no date); "check" a CMyReportRecordItemCheck; "button" a text with an
// in-place "..." button (icon 0, 22 wide).
#include "my_report_items.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

namespace olvesk {

// The project list (6026): 1 id, 2 company, 3 branch (numbers), 4 valid
// (check), 5 type (option), 6 name (button; the tree column), 7 identifier,
// 8 access level (number), 9 model id, 10 owner, 11 destination folder,
// 12 destination file name, 13 description (texts), 14 user index (option).
class CProjectRptCtlRecord : public CMyReportRecordBase {
 public:
  CProjectRptCtlRecord(int id = 0, int comIdx = 0, int branchIdx = 0, int valid = 0, int projectType = 0,
                       LPCTSTR name = u"", LPCTSTR identifier = u"", int accessLevel = 0, LPCTSTR modelId = u"",
                       LPCTSTR owner = u"", LPCTSTR destDir = u"", LPCTSTR destFileName = u"",
                       LPCTSTR description = u"", int userIdx = 0, int modified = 0);
  ~CProjectRptCtlRecord() override;

  int GetProjectId() { return static_cast<int>(GetNumberValue(1)); }
  CString GetName() { return GetTextValue(6); }
};

// The issue list (6028), cells 1-36:
//  1 issue id, 2 company (numbers), 3 project (option), 4 reference (number),
//  5 tracker, 6 status, 7 category, 8 priority (options), 9 subject (button),
//  10 function name (option), 11-15 pre-condition, steps, expected result,
//  cause, solution (buttons), 16 test result (option), 17 comment, 18 linked
//  issue (buttons), 19 assignee id (option), 20 assignee name (text),
//  21 second assignee id (option), 22 second assignee text (text),
//  23 severity, 24 risk factor, 25 reproducibility, 26 version index,
//  27 fixed version (options), 28 done ratio, 29 estimated hours (numbers),
//  30 created, 31 start, 32 due, 33 updated, 34 closed (dates),
//  35 author id (option), 36 author name (text).
struct issue_row_s {
  int id = 0;
  int comIdx = 0;
  int projectId = 0;
  int refIdx = 0;
  int trackerId = 0;
  int statusId = 0;
  int categoryId = 0;
  int priorityId = 0;
  LPCTSTR subject = u"";
  int functionName = 0;
  LPCTSTR preCondition = u"";
  LPCTSTR steps = u"";
  LPCTSTR expected = u"";
  LPCTSTR cause = u"";
  LPCTSTR solution = u"";
  int testResult = 0;
  LPCTSTR comment = u"";
  LPCTSTR linkedIssue = u"";
  int assigneeId = 0;
  LPCTSTR assigneeName = u"";
  int secondAssigneeId = 0;
  LPCTSTR secondAssignee = u"";
  int severity = 0;
  int riskFactor = 0;
  int reproducibility = 0;
  int versionIdx = 0;
  int fixedVersion = 0;
  int doneRatio = 0;
  int estimatedHours = 0;
  const SYSTEMTIME* createdOn = nullptr;
  const SYSTEMTIME* startDate = nullptr;
  const SYSTEMTIME* dueDate = nullptr;
  const SYSTEMTIME* updatedOn = nullptr;
  const SYSTEMTIME* closedOn = nullptr;
  int authorId = 0;
  LPCTSTR authorName = u"";
};

class CIssueRptCtlRecord : public CMyReportRecordBase {
 public:
  // An empty entry row: every number 0, every text empty, no dates.
  CIssueRptCtlRecord();
  CIssueRptCtlRecord(const issue_row_s& row, int modified);
  ~CIssueRptCtlRecord() override;

  int GetIssueId() { return static_cast<int>(GetNumberValue(1)); }
  int GetDoneRatio() { return static_cast<int>(GetNumberValue(28)); }
  int GetAuthorId() { return static_cast<int>(GetOptionsValue(35)); }
};

// The summary list (6029): 1 row index, 2 company (numbers), 3 version,
// 4 feature, 5 priority, 6 severity (options), 7 total, 8 passed, 9 failed
// (numbers), 10 pass rate (plain number), 11 not tested, 12 not available
// (numbers), 13 coverage (plain number), 14 risk factor, 15 risks resolved
// (numbers), 16 risk-resolved rate (plain number), 17 risk waivers (number),
// 18 test requested, 19 QA on (checks).
class CIssueSumRptCtlRecord : public CMyReportRecordBase {
 public:
  CIssueSumRptCtlRecord(int idx = 0, int comIdx = 0, int version = 0, int feature = 0, int priority = 0,
                        int severity = 0, int total = 0, int passed = 0, int failed = 0, double passRate = 0,
                        int notTested = 0, int notAvailable = 0, double coverage = 0, int riskFactor = 0,
                        int risksResolved = 0, double riskResolvedRate = 0, int riskWaivers = 0, int testRequested = 0,
                        int qaOn = 0, int modified = 0);
  ~CIssueSumRptCtlRecord() override;
};

// One attachment of the item dialog: 1 index, 2 company (numbers), 3 file
// name, 4 full path (texts), 5 size (number), 6 new file name, 7 new file
// path (texts), 8 new size (number).
class CFilesRptCtlRecord : public CMyReportRecordBase {
 public:
  CFilesRptCtlRecord(int idx = 0, int comIdx = 0, LPCTSTR fileName = u"", LPCTSTR path = u"", double size = 0,
                     LPCTSTR newName = u"", LPCTSTR newPath = u"", double newSize = 0, int modified = 0);
  ~CFilesRptCtlRecord() override;

  CString GetPath() { return GetTextValue(4); }
};

// One watcher of the item dialog: 1 index, 2 company (numbers), 3 name,
// 4 position (texts), 5 watcher (check).
class CWatcherRptCtlRecord : public CMyReportRecordBase {
 public:
  CWatcherRptCtlRecord(int idx = 0, int comIdx = 0, LPCTSTR name = u"", LPCTSTR position = u"", int watcher = 0,
                       int modified = 0);
  ~CWatcherRptCtlRecord() override;
};

}  // namespace olvesk
