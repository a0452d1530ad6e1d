#pragma once
// The work report workbook: three sheets (weekly items, per-user issues,
// per-user commits) with their titles, score weights and caption rows, the
// fonts and cell formats they use, the writers of the two kinds of data row,
// and the work type of a time of day.
//
// Rows and columns count from 0 (spreadsheet row 1 = index 0, column A = 0).
// Texts are UTF-16 and only read. Sheets and formats belong to a book of the
// workbook layer (platform/kits/workbook.h); nothing here saves a book. A null
// sheet writes nothing, a null text writes an empty text cell in its format, a
// failing cell write is not reported.
//
// The row writers take five formats in this order: centred body, left body,
// red, green, blue (WorkReportBook has them under these names). Both score
// formulas assume that the row starts in column A; they are written with the
// cached value 0 (the book asks for recalculation on open).
#include <memory>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/kits/workbook.h"
#include "shared_records.h"

// Work types of GfxGetWorkTypeByTime.
#define WORK_TYPE_NORMAL 0
#define WORK_TYPE_EARLY 2
#define WORK_TYPE_EVENING 3
#define WORK_TYPE_LATE_NIGHT 4
#define WORK_TYPE_ALL_NIGHT 5
// The label buffer of GfxGetWorkTypeByTime: four characters and the terminator.
#define WORK_TYPE_LABEL_MAX 5

// Columns written by the two row writers (their result is first column + this).
#define WORK_REPORT_LOG_COLUMNS 39
#define WORK_REPORT_USER_COLUMNS 29

// Sheet names, titles and caption texts (items separated by ';', an optional
// ':' and the column width in 1/6 characters).
#define WORK_REPORT_SHEET_WEEKLY u"주간업무보고"
#define WORK_REPORT_SHEET_ISSUES u"사용자별_이슈"
#define WORK_REPORT_SHEET_COMMITS u"사용자별_커밋"
#define WORK_REPORT_TITLE_WEEKLY u"주간업무보고"
#define WORK_REPORT_TITLE_ISSUES u"사용자별 이슈 처리내역"
#define WORK_REPORT_TITLE_COMMITS u"사용자별 커밋/푸시 내역"
#define WORK_REPORT_PERIOD_CAPTION u"업무기간"
#define WORK_REPORT_WEIGHT_CAPTIONS u"편집점수;추가점수;Obj감점;"
#define WORK_REPORT_USER_WEIGHT_CAPTIONS u"편집점수;추가점수;Obj감점;커밋점수;"
#define WORK_REPORT_LOG_CAPTIONS                                                                                   \
  u"NO:20;프로젝트:60;개발자:50;이메일:90;커밋일시:60;요일:30;야근:30;커밋ID:50;묶음:30;이슈번호:70;제목:380;" \
  u"원인:170;개선내용:170;검증방법:130;TODO-LIST:130;설명그림:100;진행률:50;작업시간:50;추가파일수:60;"      \
  u"추가파일:120;수정파일수:60;수정파일:120;헤더파일:50;소스추가:25;소스편집:25;소스삭제:25;문서추가:25;"     \
  u"문서편집:25;문서삭제:25;Prj파일:25;압축파일:25;실행파일:25;Lib파일:25;그림파일:25;Obj파일:25;Obj삭제:25;" \
  u"기타파일:25;평가:50;의견:250"
#define WORK_REPORT_USER_CAPTIONS                                                                                  \
  u"NO:20;프로젝트:60;개발자:50;이메일:90;커밋일시:60;요일:30;커밋시간:80;야근:30;커밋횟수:60;추가파일수:60;"   \
  u"추가파일:120;수정파일수:60;수정파일:120;헤더파일:50;소스추가:25;소스편집:25;소스삭제:25;문서추가:25;"     \
  u"문서편집:25;문서삭제:25;Prj파일:25;압축파일:25;실행파일:25;Lib파일:25;그림파일:25;Obj파일:25;Obj삭제:25;" \
  u"기타파일:25;평가:50;의견:250"

// Row indexes of the fixed layout.
#define WORK_REPORT_CAPTION_ROW 3     // row 4: column captions of every sheet
#define WORK_REPORT_FIRST_ROW 4       // row 5: first item / per-user row
#define WORK_REPORT_DAY_CAPTION_ROW 14  // row 15: captions of the per-user-and-day rows
#define WORK_REPORT_FIRST_DAY_ROW 15  // row 16: first per-user-and-day row

// ---- The C interface other deliverables bind by name

// The work type of `hour` on `dayOfWeek` (0 = Sunday .. 6 = Saturday):
// WORK_TYPE_*. `label` (may be null; WORK_TYPE_LABEL_MAX characters) receives
// "심야", "야근", "철야", "조근" or their "휴일" forms, "휴일근무" for
// ordinary hours on a holiday, else an empty text. *weekend is 1 for Sunday and
// Saturday; *holiday also for Monday before 6 o'clock when the hour counts as
// late night or all night. Hours outside 0..23 count as late night. With a
// null label the result is 0 and only the flags are reported (holiday =
// weekend then). Both flag pointers may be null.
BRENNIC_CAPI int GfxGetWorkTypeByTime(TCHAR* label, int dayOfWeek, int hour, int* weekend, int* holiday);

// Writes one work-item row (columns first..first+38) and returns firstCol +
// WORK_REPORT_LOG_COLUMNS; a null sheet writes nothing and returns firstCol.
// `item` may be null (then `dateText` stands for the commit time and the file
// counters are zero). With `titled` 1 the title cell is composed from label,
// issue number, progress, hours, title and author.
BRENNIC_CAPI int GfxWriteWorkReportLog(platform::workbook::Sheet* sheet, int row, int firstCol, int itemNo,
                                       const TCHAR* issueNo, const TCHAR* repoName, const commit_log_s* item,
                                       const TCHAR* author, const TCHAR* email, const TCHAR* dateText,
                                       const TCHAR* commitId, const TCHAR* title, const TCHAR* label, int titled,
                                       const TCHAR* cause, const TCHAR* improvement, const TCHAR* verification,
                                       const TCHAR* todo, const TCHAR* picture, int progress, double hours,
                                       const TCHAR* addedNames, int addedCount, const TCHAR* modifiedNames,
                                       int modifiedCount, platform::workbook::Format* centred,
                                       platform::workbook::Format* left, platform::workbook::Format* red,
                                       platform::workbook::Format* green, platform::workbook::Format* blue);

// Writes one per-user (or per-user-and-day) row (columns first..first+28) and
// returns firstCol + WORK_REPORT_USER_COLUMNS; a null sheet or summary writes
// nothing and returns firstCol.
BRENNIC_CAPI int GfxWriteWorkReportUserLog(platform::workbook::Sheet* sheet, int row, int firstCol, int rowNo,
                                           const TCHAR* repoName, const commit_user_s* user,
                                           platform::workbook::Format* centred, platform::workbook::Format* left,
                                           platform::workbook::Format* red, platform::workbook::Format* green,
                                           platform::workbook::Format* blue);

// ---- The C++ interface of the framework's own report writers

// The fonts and formats of a work report book (all belong to `book`).
struct WorkReportStyles {
  platform::workbook::Font* bodyFont = nullptr;    // Times New Roman 9
  platform::workbook::Font* headerFont = nullptr;  // Arial 10 bold
  platform::workbook::Font* titleFont = nullptr;   // Arial 12 bold white
  platform::workbook::Font* redFont = nullptr;     // Times New Roman 10, red / blue / green
  platform::workbook::Font* blueFont = nullptr;
  platform::workbook::Font* greenFont = nullptr;
  platform::workbook::Format* title = nullptr;         // centred, light blue fill, title font
  platform::workbook::Format* centred = nullptr;       // centred body, wrapped
  platform::workbook::Format* left = nullptr;          // left body, wrapped
  platform::workbook::Format* red = nullptr;           // red text, red border
  platform::workbook::Format* green = nullptr;         // green text, green border
  platform::workbook::Format* blue = nullptr;          // blue text, blue border
  platform::workbook::Format* columnHeader = nullptr;  // centred, ivory fill, header font
  platform::workbook::Format* weightHeader = nullptr;  // centred, lime fill, header font
};

// Adds the fonts and formats of the work report to `book`. False (and `out`
// untouched) for a null book or output.
BRENNIC_API bool WorkReportStylesCreate(platform::workbook::Book* book, WorkReportStyles* out);

// A new work report book with its styles and three sheets, titles, weights
// and caption rows written. The book's kind follows `outputPath` (an .xlsx
// package for names ending in "xlsx", else the binary format); a null path
// gives an .xlsx book.
struct WorkReportBook : WorkReportStyles {
  std::unique_ptr<platform::workbook::Book> book;
  platform::workbook::Sheet* weekly = nullptr;   // "주간업무보고"
  platform::workbook::Sheet* issues = nullptr;   // "사용자별_이슈"
  platform::workbook::Sheet* commits = nullptr;  // "사용자별_커밋"
};

// Fills `out` with a new book. The period cell (P2 of the weekly sheet) reads
// "%04d.%02d.%02d ~ %04d.%02d.%02d" when both `start` and `end` are given with
// a year, else it is empty. False (and `out` left empty) when a sheet cannot be
// made or `out` is null.
BRENNIC_API bool WorkReportBookCreate(WorkReportBook* out, const SYSTEMTIME* start, const SYSTEMTIME* end,
                                      const TCHAR* outputPath = nullptr);

// The per-user caption row of the commit sheet at `row` (the book writes it at
// rows 4 and 15; a report with more users moves the day rows and writes it
// again above them). Returns the column after the last caption.
BRENNIC_API int WorkReportWriteUserCaptions(platform::workbook::Sheet* sheet, int row,
                                            platform::workbook::Format* format);

// The period text "%04d.%02d.%02d ~ %04d.%02d.%02d" into `out` (`size`
// characters with the terminator); empty when either date is null or has no
// year. Returns the characters written.
BRENNIC_API int WorkReportPeriodText(const SYSTEMTIME* start, const SYSTEMTIME* end, TCHAR* out, int size);
