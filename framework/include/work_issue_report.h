#pragma once
// The issue report workbook: the issues of the local issue view
// (WX_PROJECT_ISSUE_VIEW, work_issues.h) written into an Excel workbook in one
// of four layouts.
//
// Layouts (argument `layout`, unless `periodDays` is exactly 30.0):
//   1      weekly work report: main sheet with the period header and one row
//          per project (done and open texts grouped by category), then the
//          detail sheet "이슈처리 상세내역";
//   10     summary set: "이슈처리 Summary" (a fixed template whose counts stay
//          0), "이슈처리 상세내역", "개인별,날짜별 업무투입현황" (empty), the
//          main sheet as an issue report, the daily report sheet;
//   other  issue report: the main sheet, then "이슈처리 상세내역".
//   periodDays == 30.0 gives the monthly maintenance list instead: one main
//   sheet, the row titles in column 7 from row 5.
//
// Rows: the view's rows of the caller's company (login->com_idx when a login
// record with a company is given, else company 1), newest reg_date first,
// `offset` rows skipped, at most `count` rows (a negative count: no limit).
// `statusMask` 0 reads every status; otherwise a status is read when the mask
// has a bit of its test bits: tracker type 2 tests (1,1) (2,2) (6,6) (4,4)
// (16,16) (32,32) (3,3) (5,5) as (bits, status), any other type tests each
// single bit 1..128 for the status of that number; a mask that tests no pair
// reads no row. The company, offset and count are bound parameters; the
// status condition is built from the fixed pairs alone.
//
// Status classes: tracker type 2 has the open statuses 1, 2, 4, 16, 512 and
// the done statuses 3, 5, 32; any other type the open 1, 2, 8, 16, 512 and the
// done 64, 128, 32. A done row goes to the detail sheet and the main sheet; an
// open row to the main sheet, and to the detail sheet only when `detailOpen`
// is non-zero; any other status to no sheet.
//
// Derived values: the category text (the stored text, else the category
// number's text), the start date (start_date, else reg_date), the due date
// (due_date, else today + 20 days), shown as today + 7 days for an open row
// already past it; the note "검토예정" for statuses 1 and 16. Dates are
// written as Excel date numbers of the calendar day in a "yyyy-mm-dd" format;
// "today" is the local date of the process clock.
//
// Weekly item lines "   - <title> (M/D ~ )" carry the month and day of the
// issue's resolution date, else of its modification date, else 0/0.
//
// Fonts: the run settings' report_font_name when not empty, else "Times New
// Roman" (the 13-pt title font: "Arial").
//
// Results: the number of view rows read. 0 and no file for a null or empty
// path, an empty sheet name (null gives the report date "%04d-%02d-%02d"),
// the weekly layout without both period days, a sheet name the workbook
// refuses, a failed query (no view, no database) and a failed save. The
// workbook kind follows the path: "xlsx" in any letter case gives .xlsx,
// anything else the binary .xls. Nothing throws; no message is shown.
//
// Customer captions: one process-wide record with neutral defaults (see
// issue_report_captions_s) that a caller replaces with
// GfxSetWorkIssueReportCaptions before writing; they are not read from any
// profile.
#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

struct sqlite3;

// The captions of one customer's report. Texts are UTF-16, NUL-terminated,
// cut to their arrays. Defaults: "Customer", "Product line",
// "Customer tracker", "Customer A", "Customer B", "일일보고".
struct issue_report_captions_s {
  TCHAR reporter_name[64];     // issue report sheet, cell (0,2)
  TCHAR product_line[64];      // summary sheet, second row of each block
  TCHAR customer_tracker[64];  // summary block 3, its row 35, tracker column of the layout-10 details
  TCHAR customer_grade_a[32];  // the two customer grades of the summary's grade headers
  TCHAR customer_grade_b[32];
  TCHAR daily_sheet_name[32];  // the daily report sheet of layout 10 (a valid sheet name; empty = the default)
};

// Replaces the captions (null restores the defaults); thread-safe.
BRENNIC_CAPI void GfxSetWorkIssueReportCaptions(const issue_report_captions_s* captions);
// Copies the captions in use into *out (null: nothing).
BRENNIC_CAPI void GfxGetWorkIssueReportCaptions(issue_report_captions_s* out);

// Writes the workbook. Arguments not listed in the notes above have no effect
// (`reserved*`); `userIdx` is kept with each weekly item but not printed;
// `reviewer` is printed on the summary sheet. `reportDate` null = today;
// `periodFirst`/`periodLast` head the weekly layout.
BRENNIC_CAPI int GfxSaveWorkIssueToFile(app_run_setting_s* settings, sqlite3* db, const TCHAR* path, int trackerType,
                                        SYSTEMTIME* reportDate, SYSTEMTIME* periodFirst, SYSTEMTIME* periodLast,
                                        SYSTEMTIME* reserved8, SYSTEMTIME* reserved9, login_info_s* login, int userIdx,
                                        const TCHAR* reserved12, const TCHAR* reserved13, const TCHAR* reviewer,
                                        int layout, int statusMask, int offset, int count, double periodDays,
                                        int detailOpen, int reserved21, int reserved22, const TCHAR* sheetName,
                                        int reserved24);
