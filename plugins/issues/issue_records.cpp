// The rows of Olvesk's lists and of the item dialog's side grids.
#include "issue_records.h"

#include "report_cell_buttons.h"

namespace olvesk {
namespace {

// The short date form of the Date cells; the time of day in the SYSTEMTIME is not shown.
constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";

// The helpers below build one cell each. The new object goes straight into AddItem and nothing
// here deletes it, so a helper's result must be added to exactly one record.
CXTPReportRecordItem* Number(double value) {
  // The format rounds to whole numbers, so 87.5 shows as 88. Values whose fraction matters use the
  // plain number item instead.
  return new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", 0xE0E0E0, 0);
}
// A null text becomes an empty one, so callers can pass optional strings unchecked. Button gets
// the same protection because it builds its cell here.
CXTPReportRecordItem* Text(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }
// The cast keeps the bits: -1 goes in as 0xFFFFFFFF and comes back as -1 when a getter casts the
// option value to int again.
CXTPReportRecordItem* Option(int value) { return new CMyRecItemOptions(static_cast<DWORD>(value)); }
CXTPReportRecordItem* Check(int value) { return new CMyReportRecordItemCheck(value); }
CXTPReportRecordItem* Date(const SYSTEMTIME* time) { return new CMyReportRecordItemDate(time, kDateFormat); }
CXTPReportRecordItem* Button(LPCTSTR text) {
  CXTPReportRecordItem* cell = Text(text);
  REPORT_CELL_ADD_BUTTON(cell, u"...", 0, 22, 0, 2, 1);
  return cell;
}

}  // namespace

// The order of the AddItem calls is the cell numbering. GetProjectId reads cell 1 and GetName cell
// 6, so a cell inserted or moved here shifts what those getters return and what the columns show.
CProjectRptCtlRecord::CProjectRptCtlRecord(int id, int comIdx, int branchIdx, int valid, int projectType, LPCTSTR name,
                                           LPCTSTR identifier, int accessLevel, LPCTSTR modelId, LPCTSTR owner,
                                           LPCTSTR destDir, LPCTSTR destFileName, LPCTSTR description, int userIdx,
                                           int modified) {
  AddItem(Text(u""));
  AddItem(Number(id));
  AddItem(Number(comIdx));
  AddItem(Number(branchIdx));
  AddItem(Check(valid));
  AddItem(Option(projectType));
  AddItem(Button(name));
  AddItem(Text(identifier));
  AddItem(Number(accessLevel));
  // Fills cells 9 to 13; the order inside the braces is the column order.
  for (LPCTSTR text : {modelId, owner, destDir, destFileName, description}) AddItem(Text(text));
  AddItem(Option(userIdx));
  SetModified(modified, 0, -1);
}
CProjectRptCtlRecord::~CProjectRptCtlRecord() = default;

// Delegates with a default row whose defaults are zeros, empty texts and null dates, so the entry
// row gets the same 37 cells (0 to 36) as a loaded one.
CIssueRptCtlRecord::CIssueRptCtlRecord() : CIssueRptCtlRecord(issue_row_s{}, 0) {}

CIssueRptCtlRecord::CIssueRptCtlRecord(const issue_row_s& r, int modified) {
  AddItem(Text(u""));
  AddItem(Number(r.id));
  AddItem(Number(r.comIdx));
  AddItem(Option(r.projectId));
  AddItem(Number(r.refIdx));
  // Cells 5 to 8.
  for (int value : {r.trackerId, r.statusId, r.categoryId, r.priorityId}) AddItem(Option(value));
  AddItem(Button(r.subject));
  AddItem(Option(r.functionName));
  // Cells 11 to 15, each with its own "..." button.
  for (LPCTSTR text : {r.preCondition, r.steps, r.expected, r.cause, r.solution}) AddItem(Button(text));
  AddItem(Option(r.testResult));
  AddItem(Button(r.comment));
  AddItem(Button(r.linkedIssue));
  AddItem(Option(r.assigneeId));
  AddItem(Text(r.assigneeName));
  AddItem(Option(r.secondAssigneeId));
  AddItem(Text(r.secondAssignee));
  // Cells 23 to 27. GetDoneRatio reads cell 28 right after them, so a value added to this list
  // would break it.
  for (int value : {r.severity, r.riskFactor, r.reproducibility, r.versionIdx, r.fixedVersion}) AddItem(Option(value));
  AddItem(Number(r.doneRatio));
  AddItem(Number(r.estimatedHours));
  // Cells 30 to 34; a null pointer is passed on as it is and stands for no date.
  for (const SYSTEMTIME* time : {r.createdOn, r.startDate, r.dueDate, r.updatedOn, r.closedOn}) AddItem(Date(time));
  AddItem(Option(r.authorId));
  AddItem(Text(r.authorName));
  SetModified(modified, 0, -1);
}
CIssueRptCtlRecord::~CIssueRptCtlRecord() = default;

CIssueSumRptCtlRecord::CIssueSumRptCtlRecord(int idx, int comIdx, int version, int feature, int priority, int severity,
                                             int total, int passed, int failed, double passRate, int notTested,
                                             int notAvailable, double coverage, int riskFactor, int risksResolved,
                                             double riskResolvedRate, int riskWaivers, int testRequested, int qaOn,
                                             int modified) {
  AddItem(Text(u""));
  AddItem(Number(idx));
  AddItem(Number(comIdx));
  for (int value : {version, feature, priority, severity}) AddItem(Option(value));
  for (int value : {total, passed, failed}) AddItem(Number(value));
  // Rates and coverage use the toolkit's own number item because the whole-number format would
  // lose their fraction: 0.85 would show as 1.
  AddItem(new CXTPReportRecordItemNumber(passRate));
  AddItem(Number(notTested));
  AddItem(Number(notAvailable));
  AddItem(new CXTPReportRecordItemNumber(coverage));
  AddItem(Number(riskFactor));
  AddItem(Number(risksResolved));
  AddItem(new CXTPReportRecordItemNumber(riskResolvedRate));
  AddItem(Number(riskWaivers));
  AddItem(Check(testRequested));
  AddItem(Check(qaOn));
  SetModified(modified, 0, -1);
}
CIssueSumRptCtlRecord::~CIssueSumRptCtlRecord() = default;

// Sizes are doubles, which hold whole byte counts beyond the 32-bit int range exactly up to 2 to
// the power 53.
CFilesRptCtlRecord::CFilesRptCtlRecord(int idx, int comIdx, LPCTSTR fileName, LPCTSTR path, double size,
                                       LPCTSTR newName, LPCTSTR newPath, double newSize, int modified) {
  AddItem(Text(u""));
  AddItem(Number(idx));
  AddItem(Number(comIdx));
  AddItem(Text(fileName));
  AddItem(Text(path));
  AddItem(Number(size));
  AddItem(Text(newName));
  AddItem(Text(newPath));
  AddItem(Number(newSize));
  SetModified(modified, 0, -1);
}
CFilesRptCtlRecord::~CFilesRptCtlRecord() = default;

CWatcherRptCtlRecord::CWatcherRptCtlRecord(int idx, int comIdx, LPCTSTR name, LPCTSTR position, int watcher,
                                           int modified) {
  AddItem(Text(u""));
  AddItem(Number(idx));
  AddItem(Number(comIdx));
  AddItem(Text(name));
  AddItem(Text(position));
  AddItem(Check(watcher));
  SetModified(modified, 0, -1);
}
CWatcherRptCtlRecord::~CWatcherRptCtlRecord() = default;

}  // namespace olvesk
