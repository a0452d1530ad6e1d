// The issue report workbook: layouts, fixed sheet contents, the issue query
// and the per-row output.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codegen_excel.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/workbook.h"
#include "str_date.h"
#include "work_issue_report.h"
#include "work_issues.h"

namespace {

namespace wb = platform::workbook;
using platform::StrFormatT;

// Compared with == against the caller's periodDays. 30.0 is exact in a double, so passing 30
// matches and 30.5 does not.
constexpr double kMonthlyPeriod = 30.0;
// Layout values other than these two fall through to the plain pair of sheets: the issue list and
// the detail list.
constexpr int kLayoutWeekly = 1;
constexpr int kLayoutSummary = 10;
constexpr size_t kCellTextMax = 32767;  // what one Excel cell holds

// Also written as the title text inside the detail sheet, so a change here shows in the tab and in
// the heading.
constexpr char16_t kDetailSheet[] = u"이슈처리 상세내역";
constexpr char16_t kSummarySheet[] = u"이슈처리 Summary";
constexpr char16_t kEffortSheet[] = u"개인별,날짜별 업무투입현황";

// ---- Customer captions

issue_report_captions_s DefaultCaptions() {
  issue_report_captions_s c{};
  tcsncpy(c.reporter_name, u"Customer", 63);
  tcsncpy(c.product_line, u"Product line", 63);
  tcsncpy(c.customer_tracker, u"Customer tracker", 63);
  tcsncpy(c.customer_grade_a, u"Customer A", 31);
  tcsncpy(c.customer_grade_b, u"Customer B", 31);
  tcsncpy(c.daily_sheet_name, u"일일보고", 31);
  return c;
}

// A function-local static is built on first use, and the language guarantees that happens once
// even with several threads, so there is no start-up order to worry about.
std::mutex& CaptionsLock() {
  static std::mutex m;
  return m;
}

// Hands out a reference to the shared record itself. The caller must hold CaptionsLock() for as
// long as it uses the reference, as the setter and the getter below do.
issue_report_captions_s& Captions() {
  static issue_report_captions_s c = DefaultCaptions();
  return c;
}

// A copy of a fixed array's text that cannot run past the array, whatever the caller left in it.
template <size_t N>
void CopyCut(TCHAR (&dst)[N], const TCHAR (&src)[N]) {
  // The scan stops at N - 1 even when no terminator is found. With N = 32 at most 31 units are
  // copied and dst[31] is still free for the closing zero.
  size_t n = 0;
  while (n + 1 < N && src[n]) ++n;
  memcpy(dst, src, n * sizeof(TCHAR));
  dst[n] = 0;
}

// ---- Dates

struct Day {
  // Year 0 stands for "no day", so a default-made Day is invalid and can be passed to DateCell,
  // which then writes a blank.
  int year = 0, month = 0, day = 0;
  bool valid() const { return year > 0; }
};

// Turns a day into a running count from 1970-01-01, so that adding 7 or 20 days crosses month and
// year ends without special cases. Call it with valid days only.
int64_t DayNumber(const Day& d) {
  return platform::DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
}

Day FromDayNumber(int64_t n) {
  int64_t y;
  unsigned m, d;
  platform::CivilFromDays(n, y, m, d);
  return Day{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

Day FromSystemTime(const SYSTEMTIME& st) { return Day{st.wYear, st.wMonth, st.wDay}; }

// A stored date or time text as its calendar day; no day for NULL, empty or unreadable texts.
Day ParseDay(const std::u16string& text) {
  // Callers pass NULL columns here as empty text, so a missing date ends at this line.
  if (text.empty()) return Day{};
  SYSTEMTIME st{};
  int number = 0;
  if (Str2Date(text.c_str(), &st, 0, 0, &number, nullptr) != 1) return Day{};
  // Keeps year 0 out, because valid() would read it as no day, and keeps month and day in range
  // for the unsigned casts in DayNumber.
  if (st.wYear < 1 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > 31) return Day{};
  return FromSystemTime(st);
}

std::u16string DayText(const Day& d) { return StrFormatT(u"%04d-%02d-%02d", d.year, d.month, d.day); }

// 1 + (day of month of this week's Monday) / 7; a Sunday belongs to the week that starts the next day.
int WeekOfMonth(const SYSTEMTIME& today) {
  // Example: Wednesday 2024-05-15 is day 19858, which gives weekday 3. Its Monday is day 19856,
  // 2024-05-13, and 13 / 7 + 1 = 2, the second week.
  const int64_t n = DayNumber(FromSystemTime(today));
  // C++ remainders are negative for negative n, so 7 is added before the shift by 4 to keep the
  // result within 0 to 6 for days before 1970 too.
  const int weekday = static_cast<int>(((n % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday; 0 = Sunday
  const int64_t monday = weekday == 0 ? n + 1 : n - (weekday - 1);
  return FromDayNumber(monday).day / 7 + 1;
}

// ---- Status classes and the status condition

enum class StatusClass { Open, Done, Neither };

// Sorts a status number by the tables of its tracker type. The same number can differ between
// them: 3 is Done for tracker type 2 and Neither for the other types. The class decides whether an
// overdue date is moved and which sheets list the row.
StatusClass ClassOf(int trackerType, int status) {
  static constexpr int kOpen2[] = {1, 2, 4, 16, 512}, kDone2[] = {3, 5, 32};
  static constexpr int kOpen[] = {1, 2, 8, 16, 512}, kDone[] = {64, 128, 32};
  const bool redmine = trackerType == 2;
  // No status stands in both the open and the done table of one tracker type, so the order of the
  // two loops does not affect the result. Keep it that way when adding a number.
  for (int s : redmine ? std::span<const int>(kOpen2) : std::span<const int>(kOpen))
    if (s == status) return StatusClass::Open;
  for (int s : redmine ? std::span<const int>(kDone2) : std::span<const int>(kDone))
    if (s == status) return StatusClass::Done;
  return StatusClass::Neither;
}

// " AND (status_idx = a OR ...)" of the fixed (test bits, status) pairs the mask hits; the
// text holds numbers of the tables only, never a caller's text.
std::string StatusCondition(int trackerType, int mask) {
  // Mask 0 means no filter: the query then returns issues of every status.
  if (mask == 0) return std::string();
  struct Pair {
    int bits, status;
  };
  // The first number is tested against the mask bit by bit, the second is the status selected, so
  // one bit can select several. Mask 1 hits the pairs 1, 3 and 5 and yields " AND (status_idx = 1
  // OR status_idx = 3 OR status_idx = 5)".
  static constexpr Pair kRedmine[] = {{1, 1}, {2, 2}, {6, 6}, {4, 4}, {16, 16}, {32, 32}, {3, 3}, {5, 5}};
  static constexpr Pair kBits[] = {{1, 1}, {2, 2}, {4, 4}, {8, 8}, {16, 16}, {32, 32}, {64, 64}, {128, 128}};
  const Pair* pairs = trackerType == 2 ? kRedmine : kBits;
  std::string cond;
  // Both tables hold eight pairs, and the bound is written out because only a pointer is at hand.
  // Adding a pair means changing both tables and this number.
  for (int i = 0; i < 8; ++i) {
    if (!(mask & pairs[i].bits)) continue;
    cond += cond.empty() ? "status_idx = " : " OR status_idx = ";
    cond += std::to_string(pairs[i].status);
  }
  // A mask that hits no pair, such as 256, must select nothing. Without the " AND 0" it would look
  // like mask 0 and select everything.
  return cond.empty() ? std::string(" AND 0") : " AND (" + cond + ")";
}

// ---- The view's rows

// Columns of the query, in the view's order.
enum Col {
  // Each value is used directly as an SQLite column number, counted from 0. An entry added,
  // removed or moved here needs the same change in kSelect, otherwise the reads after it take
  // their neighbour's column.
  kIdx,
  kComIdx,
  kTrackerIdx,
  kProductIdx,
  kProjectIdx,
  kProjectName,
  kModelIdx,
  kModuleIdx,
  kIssueType,
  kIssueKey,
  kIssuedFrom,
  kTitle,
  kDescription,
  kDueDate,
  kCategoryIdx,
  kCategory,
  kStatusIdx,
  kStatus,
  kStatusOld,
  kAssigneeIdx,
  kAssigneeNew,
  kAssigneeId,
  kAssignee,
  kSubAssigneeIdx,
  kSubAssignee,
  kReporterIdx,
  kReporter,
  kPriorityIdx,
  kDifficultyIdx,
  kFixedVersionIdx,
  kFixedVersion,
  kVersionIdx,
  kVersion,
  kAuthorIdx,
  kLockVersion,
  kRegDate,
  kModDate,
  kResolveDate,
  kReopenDate,
  kTransferDate,
  kStartDate,
  kAssignDate,
  kDoneRatio,
  kEstimatedHours,
  kParentIdx,
  kRootIdx,
  kLeftIdx,
  kRightIdx,
  kIsPublic,
  kCloseDate,
  kChildCnt,
};

// Ends inside the WHERE clause on purpose: the status condition, which is empty or starts with "
// AND", is appended, followed by the ordering and the limits. The numbered ?1 leaves ?2 and ?3 for
// those.
constexpr char kSelect[] =
    "SELECT idx, com_idx, tracker_idx, product_idx, project_idx, project_name, model_idx, module_idx, "
    "issue_type, issue_key, issued_from, title, description, due_date, category_idx, category, status_idx, "
    "status, status_old, assignee_idx, assignee_new, assignee_id, assignee, sub_assignee_idx, sub_assignee, "
    "reporter_idx, reporter, priority_idx, difficulty_idx, fixed_version_idx, fixed_version, version_idx, "
    "version, author_idx, lock_version, reg_date, mod_date, resolve_date, reopen_date, transfer_date, "
    "start_date, assign_date, done_ratio, estimated_hours, parent_idx, root_idx, left_idx, right_idx, "
    "is_public, close_date, child_cnt FROM WX_PROJECT_ISSUE_VIEW WHERE com_idx = ?1";

// Reads a column as UTF-16, with NULL becoming empty text. The text is fetched before its byte
// count, since that fetch is what converts the value to UTF-16; the count is then halved to get
// units.
std::u16string Text(sqlite3_stmt* st, int col) {
  const void* p = sqlite3_column_text16(st, col);
  if (!p) return std::u16string();
  const size_t units = static_cast<size_t>(sqlite3_column_bytes16(st, col)) / 2;
  std::u16string s(units, u'\0');
  memcpy(s.data(), p, units * 2);
  // Cutting here means that texts taken from a row already fit a cell, and only texts put together
  // later need another cut.
  if (s.size() > kCellTextMax) s.resize(kCellTextMax);
  return s;
}

// One row, prepared for output: fallbacks are filled in and the dates are reduced to days. A Day
// that stays invalid becomes a blank cell. shownDue is the date to print, which can differ from
// the stored due date.
struct Issue {
  std::u16string projectName, issueKey, title, assignee, reporter, category, priority, note, rowTitle;
  int status = 0, priorityIdx = 0, childCount = 0;
  Day start, shownDue, created, modified, resolved, closed;
};

// today and nowLocalMs are passed in rather than read here, so that all rows of a report are
// judged against the same moment.
Issue ReadIssue(sqlite3_stmt* st, int layout, const Day& today, int64_t nowLocalMs, int trackerType) {
  Issue r;
  r.projectName = Text(st, kProjectName);
  r.issueKey = Text(st, kIssueKey);
  r.title = Text(st, kTitle);
  r.assignee = Text(st, kAssignee);
  r.reporter = Text(st, kReporter);
  r.status = sqlite3_column_int(st, kStatusIdx);
  r.priorityIdx = sqlite3_column_int(st, kPriorityIdx);
  r.childCount = sqlite3_column_int(st, kChildCnt);
  r.category = Text(st, kCategory);
  // A row without category text takes the text belonging to its category number. If there is none
  // either, the category stays empty and the weekly grouping leaves the row out.
  if (r.category.empty()) {
    const TCHAR* t = GfxGetRedmineIssueCategoryText(sqlite3_column_int(st, kCategoryIdx), nullptr);
    if (t) r.category = t;
  }
  if (const TCHAR* t = GfxGetIssuePriorityText(r.priorityIdx)) r.priority = t;
  r.created = ParseDay(Text(st, kRegDate));
  r.modified = ParseDay(Text(st, kModDate));
  r.resolved = ParseDay(Text(st, kResolveDate));
  r.closed = ParseDay(Text(st, kCloseDate));
  r.start = ParseDay(Text(st, kStartDate));
  // Without a start date the registration day is shown. That may be invalid too, and the cell is
  // then blank.
  if (!r.start.valid()) r.start = r.created;
  Day due = ParseDay(Text(st, kDueDate));
  // A missing due date becomes today + 20, so the calculation below has a real day to work on and
  // such an issue never counts as overdue.
  if (!due.valid()) due = FromDayNumber(DayNumber(today) + 20);
  // Due yesterday, seen at 15:00, is -39 hours and truncates to -1, which is overdue. Due today is
  // -15 hours and truncates to 0, so an issue is not overdue during its due day.
  const int64_t daysToDue = (DayNumber(due) * 86400000 - nowLocalMs) / 86400000;  // truncated toward 0
  // Only open issues get the new date a week ahead; a finished issue keeps its due date even when
  // that lies in the past.
  r.shownDue = (ClassOf(trackerType, r.status) == StatusClass::Open && daysToDue < 0)
                   ? FromDayNumber(DayNumber(today) + 7)
                   : due;
  if (r.status == 1 || r.status == 16) r.note = u"검토예정";
  // In the summary layout key "AB-12" and title "Login" become "[AB-12] Login"; the other layouts
  // show the title alone.
  r.rowTitle = layout == kLayoutSummary ? StrFormatT(u"[%s] %s", r.issueKey, r.title) : r.title;
  // The title was cut to the cell limit when read, but the key in front can push it over again.
  if (r.rowTitle.size() > kCellTextMax) r.rowTitle.resize(kCellTextMax);
  return r;
}

// ---- The weekly grouping

struct NoCaseLess {
  // Names that differ only in case fall under one map key. The spelling kept is that of the first
  // row inserted, which is the latest registered one because the query sorts by reg_date
  // descending.
  bool operator()(const std::u16string& a, const std::u16string& b) const { return tcsicmp(a.c_str(), b.c_str()) < 0; }
};

// One line of a weekly cell. Month and day are both 0 when the issue has neither a resolved nor a
// modified day.
struct WeeklyItem {
  std::u16string title;
  int status = 0, priority = 0, user = 0;
  int month = 0, day = 0;
};

using CategoryMap = std::map<std::u16string, std::vector<WeeklyItem>, NoCaseLess>;
using ProjectMap = std::map<std::u16string, CategoryMap, NoCaseLess>;

// Appends as much of the line as the cell still holds. With 32760 units present and a line of 20,
// the first 7 go in. The size test also keeps the unsigned subtraction from wrapping.
void AppendCut(std::u16string& text, const std::u16string& line) {
  if (text.size() < kCellTextMax) text.append(line, 0, kCellTextMax - text.size());
}

// ---- Formats

struct Formats {
  // Plain pointers obtained from the book and not freed here. They are meant to be used with that
  // same book, while it exists.
  wb::Format* title = nullptr;   // 13 pt bold, centred
  wb::Format* header = nullptr;  // 11 pt bold on a solid fill, centred
  wb::Format* headerRed = nullptr;
  wb::Format* headerBlue = nullptr;
  wb::Format* caption = nullptr;   // captions and numbers: centred
  wb::Format* text = nullptr;      // left, centred vertically
  wb::Format* longText = nullptr;  // left, wrapped, top
  wb::Format* date = nullptr;
  wb::Format* dateTime = nullptr;
};

Formats MakeFormats(wb::Book& book, const app_run_setting_s* settings) {
  std::u16string name;
  // Without settings the name stays empty, and each font then uses its own fallback face.
  if (settings) {
    const TCHAR* n = settings->report_font_name;
    // Bounded by the array length, so a font name that fills its array without a terminator is
    // still read correctly.
    size_t len = 0;
    while (len < sizeof(settings->report_font_name) / sizeof(TCHAR) && n[len]) ++len;
    name.assign(n, len);
  }
  // A configured name replaces the face of all five fonts; size, weight and colour stay as given
  // by the call.
  auto font = [&](double size, bool bold, int color, const char16_t* fallback) {
    wb::Font* f = book.addFont();
    f->setName(name.empty() ? std::u16string_view(fallback) : std::u16string_view(name));
    f->setSize(size);
    f->setBold(bold);
    f->setColor(color);
    return f;
  };
  wb::Font* body = font(9, false, 8, u"Times New Roman");
  wb::Font* titleFont = font(13, true, 8, u"Arial");
  wb::Font* headerFont = font(11, true, 8, u"Times New Roman");
  wb::Font* redFont = font(11, true, 10, u"Times New Roman");
  wb::Font* blueFont = font(11, true, 12, u"Times New Roman");

  // The common base of every format: font, thin border and alignment. Fill, wrapping and number
  // formats are added by the callers below.
  auto format = [&](wb::Font* f, wb::HAlign h, wb::VAlign v) {
    wb::Format* x = book.addFormat();
    x->setFont(f);
    x->setBorder(wb::BorderStyle::Thin);
    x->setBorderColor(8);
    x->setAlignH(h);
    x->setAlignV(v);
    return x;
  };
  Formats fm;
  fm.title = format(titleFont, wb::HAlign::Center, wb::VAlign::Center);
  auto header = [&](wb::Font* f) {
    wb::Format* x = format(f, wb::HAlign::Center, wb::VAlign::Center);
    x->setFillPattern(wb::FillPattern::Solid);
    x->setPatternForegroundColor(22);  // silver
    x->setWrap(true);
    return x;
  };
  fm.header = header(headerFont);
  fm.headerRed = header(redFont);
  fm.headerBlue = header(blueFont);
  fm.caption = format(body, wb::HAlign::Center, wb::VAlign::Center);
  fm.text = format(body, wb::HAlign::Left, wb::VAlign::Center);
  fm.longText = format(body, wb::HAlign::Left, wb::VAlign::Top);
  fm.longText->setWrap(true);
  fm.date = format(body, wb::HAlign::Center, wb::VAlign::Center);
  // The date cells hold date values rather than text, so this number format decides how they look.
  fm.date->setNumFormat(book.addCustomNumFormat(u"yyyy-mm-dd"));
  fm.dateTime = format(body, wb::HAlign::Center, wb::VAlign::Center);
  fm.dateTime->setNumFormat(book.addCustomNumFormat(u"yyyy-mm-dd hh:mm"));
  return fm;
}

// ---- Cell helpers

void Row(wb::Sheet* s, int row, int col, std::u16string_view text, wb::Format* f) {
  // A string_view need not end in a zero, hence the copy before c_str(). In the row text ';'
  // separates cells and ':' introduces the number after a caption, so anything joined into a row
  // must be free of both. Issue texts go through Str instead, where these characters have no such
  // meaning.
  const std::u16string t(text);
  CodeGenWriteRowDataToExcel(s, row, col, t.c_str(), u';', u':', f);
}

void Str(wb::Sheet* s, int row, int col, std::u16string_view text, wb::Format* f) { s->writeStr(row, col, text, f); }

// The blank is written with the date format, so a row without that date still shows its border.
void DateCell(wb::Sheet* s, int row, int col, const Day& d, const Formats& fm) {
  if (d.valid())
    s->writeDate(row, col, d.year, d.month, d.day, fm.date);
  else
    s->writeBlank(row, col, fm.date);
}

// ---- Fixed contents

void WriteWeeklyHeader(wb::Sheet* s, const Formats& fm, const SYSTEMTIME& first, const SYSTEMTIME& last) {
  Str(s, 1, 0, u"주간 업무 보고", fm.title);
  s->setMerge(1, 1, 0, 4);
  // Writes row 2 across columns 0 to 4. The empty second part keeps a cell for column 1, which is
  // then merged into the period text.
  Row(s, 2, 0,
      StrFormatT(u"기간=%04d.%02d.%02d ~ %04d.%02d.%02d; ;모델명:100;금주 업무 진행:400;차주 업무 계획:400;",
                 first.wYear, first.wMonth, first.wDay, last.wYear, last.wMonth, last.wDay),
      fm.header);
  s->setMerge(2, 2, 0, 1);
  Row(s, 3, 0, u":20;프로젝트 (제품명):150; ; ;", fm.header);
  // Columns 2 to 4 have one caption spanning both header rows, which is why row 3 leaves those
  // cells empty.
  for (int c = 2; c <= 4; ++c) s->setMerge(2, 3, c, c);
}

void WriteIssueReportHeader(wb::Sheet* s, const Formats& fm, const issue_report_captions_s& cap, const Day& today) {
  Str(s, 0, 1, u"보고자", fm.caption);
  Str(s, 0, 2, cap.reporter_name, fm.caption);
  Str(s, 0, 3, u"이슈 리포트", fm.title);
  s->setMerge(0, 2, 3, 17);
  Str(s, 1, 1, u"작성일", fm.caption);
  s->setMerge(1, 2, 1, 1);
  Str(s, 1, 2, DayText(today), fm.caption);
  s->setMerge(1, 2, 2, 2);
  // The captions must stay in the column order of WriteIssueReportRow, starting at column 0. They
  // occupy row 4, and the data starts in row 5.
  Row(s, 4, 0,
      u"번호:30;향지:30;프로젝트:80;제품:80;이슈 유형;이슈 키:80;출처:40;차종:40;요약:350;보고자:?0;담당자:50;"
      u"생성일:90;변경일:90;기한:?90;해결일:90;종료일:?90;상태:30;해결책:50;우선순위:40;묶음건수:50;Man Day:50;"
      u"레이블;레이블2;레이블3;레이블4;레이블5;",
      fm.header);
}

void WriteMonthlyHeader(wb::Sheet* s, const Formats& fm, const Day& today) {
  Str(s, 1, 0,
      StrFormatT(u"OEM 내수 유지보수 %04d-%d월 상세 업무내역(%04d-%02d-%02d ~ %04d-%02d-%02d)", today.year, today.month,
                 today.year, today.month, today.day, today.year, today.month, today.day),
      fm.title);
  s->setMerge(1, 1, 0, 9);
  Str(s, 1, 10, u"WD", fm.caption);
  s->writeNum(1, 11, 20, fm.caption);
  // The eighth caption, column 7, is the one the monthly list fills with issue titles. A second
  // caption row follows in row 4, so the data begins in row 5.
  Row(s, 3, 0, u"파트:100;계약\n/M/M:50;실적M/M:50; ; ;분류:40;업무요약:120;업무:600;구분:100;제품:100;비고:100",
      fm.header);
  Row(s, 4, 2, u"합계M/M:50;소계M/M:50;M/D:50", fm.header);
}

void WriteDetailHeader(wb::Sheet* s, const Formats& fm) {
  Str(s, 1, 1, kDetailSheet, fm.title);
  s->setMerge(1, 1, 1, 20);
  // Starts at column 1 and must match WriteDetailRow column for column, from the running number in
  // 1 to the man-days in 22.
  Row(s, 4, 1,
      u"NO:30;향지:30;제품:100;담당자:50;형태:60;요청일:80;일정:80;상태:60;완료일:80;상세구분;등급:30;출처:40;"
      u"업무번호:90;구분:100;Commit ID:?0;Review:?50;Comment:?80;코드리뷰:?50;업무내역:250;비고:80;묶음건수:50;"
      u"Man Day:50;",
      fm.header);
}

void WriteSummary(wb::Sheet* s, const Formats& fm, const issue_report_captions_s& cap, const SYSTEMTIME& today,
                  const Day& report, const TCHAR* reviewer) {
  Str(s, 1, 1, StrFormatT(u"%d월 %d주차 주간업무보고", static_cast<int>(today.wMonth), WeekOfMonth(today)), fm.title);
  s->setMerge(1, 1, 1, 2);
  DateCell(s, 1, 4, report, fm);
  s->setMerge(1, 1, 4, 5);
  Str(s, 1, 6, u"~", fm.caption);
  // The report day is written again with a time of 16:00, using the date-and-time format so that
  // the time is visible.
  s->writeDate(1, 7, report.year, report.month, report.day, fm.dateTime, 16, 0, 0);
  s->setMerge(1, 1, 7, 8);
  Str(s, 1, 16, u"검토자", fm.header);
  s->setMerge(1, 3, 16, 16);
  Str(s, 1, 17, u"PM", fm.caption);
  // A null reviewer gives an empty cell that keeps its border.
  Str(s, 2, 17, reviewer ? std::u16string_view(reviewer) : std::u16string_view(), fm.caption);
  DateCell(s, 3, 17, report, fm);

  const std::u16string productRow = std::u16string(cap.product_line) + u";0;0;0;0;0;0";
  const std::u16string grades =
      std::u16string(u"TOP;A;B;C;기타등급;ISV;") + cap.customer_grade_a + u";" + cap.customer_grade_b;
  // Describes one table of the summary. The zero counts set how many "0" cells follow in the grade
  // columns of the two data rows; a count of 0 writes none.
  struct Block {
    int captionRow;
    std::u16string caption;
    bool grades;
    int zerosFirst, zerosSecond;
  };
  const Block blocks[] = {
      {4, u"처리내역 종합 합계", false, 0, 0},
      {11, u"Mantis 처리내역", true, 8, 7},
      {17, std::u16string(cap.customer_tracker) + u" 처리내역", true, 8, 8},
      {23, u"기타 이슈 처리내역(Email, Excel, 유무선 등)", true, 0, 0},
  };
  // Builds the cells of a row: zeros(3) gives "0;0;0", with no trailing separator.
  auto zeros = [](int n) {
    std::u16string z;
    for (int i = 0; i < n; ++i) z += i ? u";0" : u"0";
    return z;
  };
  for (const Block& b : blocks) {
    Str(s, b.captionRow, 1, b.caption, fm.headerRed);
    s->setMerge(b.captionRow, b.captionRow, 1, 17);
    // The table header sits two rows below its caption, followed by two data rows. The block at 11
    // therefore uses rows 13, 14 and 15, and the next caption at 17 leaves row 16 free.
    const int h = b.captionRow + 2;
    Row(s, h, 1, u"구분;이월;인입;처리;이관;잔여;ReOpen", fm.header);
    Row(s, h + 1, 1, u"국내;0;0;0;0;0;0", fm.caption);
    Row(s, h + 2, 1, productRow, fm.caption);
    if (b.grades) Row(s, h, 10, grades, fm.header);
    if (b.zerosFirst) Row(s, h + 1, 10, zeros(b.zerosFirst), fm.caption);
    if (b.zerosSecond) Row(s, h + 2, 10, zeros(b.zerosSecond), fm.caption);
  }
  Str(s, 31, 1, u"개인별 이슈 처리내역", fm.headerRed);
  s->setMerge(31, 31, 1, 7);
  Row(s, 33, 1, u"구분;이슈구분;이월;인입;처리;이관;잔여", fm.header);
  // The leading ';' leaves column 1 empty, because that cell is merged over rows 34 to 36.
  Row(s, 34, 1, u";Mantis;0;0;0;0;0", fm.caption);
  s->setMerge(34, 36, 1, 1);
  Str(s, 35, 2, cap.customer_tracker, fm.caption);
  Row(s, 36, 2, u"기타(업무요청서);0;0;0;0;0", fm.caption);
}

void WriteDaily(wb::Sheet* s, const Formats& fm, const Day& report) {
  Str(s, 1, 1, u"보고일", fm.caption);
  Str(s, 1, 2, DayText(report), fm.caption);
  Str(s, 3, 1, u"1. 금일 이슈 처리현황", fm.headerBlue);
  s->setMerge(3, 3, 1, 16);
  Row(s, 5, 1,
      u"플랫폼:150;담당자;금일잔여;금일잔여;금일잔여;금일잔여;금일잔여;금일잔여;금일잔여;금일해결;금일해결;"
      u"금일해결;금일해결;금일해결;금일해결;금일해결;비고:100;",
      fm.header);
  s->setMerge(5, 6, 1, 1);
  s->setMerge(5, 6, 2, 2);
  s->setMerge(5, 5, 3, 13);
  s->setMerge(5, 5, 14, 24);
  // From column 3 on there are two runs of eleven captions, columns 3 to 13 and 14 to 24, matching
  // the two merges in the row above. The last caption lands in column 25.
  Row(s, 6, 3, u"기능/개발;버그;코드소나:?0;TOP;A;B;C;TOP;A;B;C;기능/개발;버그;코드소나:?0;TOP;A;B;C;TOP;A;B;C;비고;",
      fm.header);
}

// ---- Rows

void WriteDetailRow(wb::Sheet* s, int row, int number, const Issue& r, const Formats& fm,
                    std::u16string_view trackerCaption) {
  // Columns without data are written as empty text rather than skipped, so that the whole row
  // carries its borders.
  s->writeNum(row, 1, number, fm.caption);
  Str(s, row, 2, u"국내", fm.caption);
  Str(s, row, 3, r.projectName, fm.text);
  Str(s, row, 4, r.assignee, fm.caption);
  Str(s, row, 5, r.category, fm.caption);
  DateCell(s, row, 6, r.start, fm);
  DateCell(s, row, 7, r.shownDue, fm);
  Str(s, row, 8, r.note, fm.caption);
  DateCell(s, row, 9, r.resolved, fm);
  Str(s, row, 10, trackerCaption, fm.caption);
  Str(s, row, 11, r.priority, fm.caption);
  Str(s, row, 12, u"", fm.caption);
  Str(s, row, 13, r.issueKey, fm.caption);
  for (int c = 14; c <= 18; ++c) Str(s, row, c, u"", fm.text);
  Str(s, row, 19, r.rowTitle, fm.longText);
  Str(s, row, 20, u"", fm.text);
  s->writeNum(row, 21, r.childCount, fm.caption);
  s->writeNum(row, 22, 0, fm.caption);
}

// Fills columns 0 to 25 in the order of the header from WriteIssueReportHeader. Inserting a column
// means shifting the numbers here and the captions there together.
void WriteIssueReportRow(wb::Sheet* s, int row, int number, const Issue& r, const Formats& fm) {
  s->writeNum(row, 0, number, fm.caption);
  Str(s, row, 1, u"국내", fm.caption);
  Str(s, row, 2, r.projectName, fm.text);
  Str(s, row, 3, u"", fm.text);
  Str(s, row, 4, u"", fm.text);
  Str(s, row, 5, r.issueKey, fm.caption);
  Str(s, row, 6, u"", fm.text);
  Str(s, row, 7, u"", fm.text);
  Str(s, row, 8, r.rowTitle, fm.longText);
  Str(s, row, 9, r.reporter, fm.caption);
  Str(s, row, 10, r.assignee, fm.caption);
  DateCell(s, row, 11, r.created, fm);
  DateCell(s, row, 12, r.modified, fm);
  DateCell(s, row, 13, r.shownDue, fm);
  DateCell(s, row, 14, r.resolved, fm);
  DateCell(s, row, 15, r.closed, fm);
  Str(s, row, 16, r.note, fm.caption);
  Str(s, row, 17, u"", fm.text);
  Str(s, row, 18, r.priority, fm.caption);
  s->writeNum(row, 19, r.childCount, fm.caption);
  s->writeNum(row, 20, 0, fm.caption);
  for (int c = 21; c <= 25; ++c) Str(s, row, c, u"", fm.text);
}

// Writes one row per project from row 6 on. Each category heading goes into both text cells, even
// when one side has no item under it.
void WriteWeeklyRows(wb::Sheet* s, const ProjectMap& projects, const Formats& fm) {
  int row = 6;
  for (const auto& [project, categories] : projects) {
    std::u16string done, open;
    for (const auto& [category, items] : categories) {
      const std::u16string heading = StrFormatT(u"* [%s]\n", category);
      AppendCut(done, heading);
      AppendCut(open, heading);
      for (const WeeklyItem& item : items) {
        // Title "Login" with month 5 and day 13 becomes "   - Login (5/13 ~ )".
        const std::u16string line = StrFormatT(u"   - %s (%d/%d ~ )\n", item.title, item.month, item.day);
        AppendCut(item.status == 3 || item.status == 5 ? done : open, line);
      }
    }
    s->writeNum(row, 0, 0, fm.caption);
    Str(s, row, 1, project, fm.text);
    Str(s, row, 2, u"", fm.text);
    Str(s, row, 3, done, fm.longText);
    Str(s, row, 4, open, fm.longText);
    ++row;
  }
}

// Lets a unique_ptr finalize the statement on every way out, including an exception thrown while
// rows are written.
struct StmtCloser {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};

}  // namespace

// Null restores the defaults. The new record is completed before the lock is taken, so a reader
// sees either the old captions or the new ones and no mixture.
void GfxSetWorkIssueReportCaptions(const issue_report_captions_s* captions) {
  issue_report_captions_s next = DefaultCaptions();
  if (captions) {
    CopyCut(next.reporter_name, captions->reporter_name);
    CopyCut(next.product_line, captions->product_line);
    CopyCut(next.customer_tracker, captions->customer_tracker);
    CopyCut(next.customer_grade_a, captions->customer_grade_a);
    CopyCut(next.customer_grade_b, captions->customer_grade_b);
    CopyCut(next.daily_sheet_name, captions->daily_sheet_name);
    // This caption names a sheet, so an empty one falls back to the default. The other captions
    // may be left empty.
    if (!next.daily_sheet_name[0]) CopyCut(next.daily_sheet_name, DefaultCaptions().daily_sheet_name);
  }
  std::lock_guard<std::mutex> lock(CaptionsLock());
  Captions() = next;
}

void GfxGetWorkIssueReportCaptions(issue_report_captions_s* out) {
  if (!out) return;
  std::lock_guard<std::mutex> lock(CaptionsLock());
  *out = Captions();
}

int GfxSaveWorkIssueToFile(app_run_setting_s* settings, sqlite3* db, const TCHAR* path, int trackerType,
                           SYSTEMTIME* reportDate, SYSTEMTIME* periodFirst, SYSTEMTIME* periodLast,
                           SYSTEMTIME* /*reserved8*/, SYSTEMTIME* /*reserved9*/, login_info_s* login, int userIdx,
                           const TCHAR* /*reserved12*/, const TCHAR* /*reserved13*/, const TCHAR* reviewer, int layout,
                           int statusMask, int offset, int count, double periodDays, int detailOpen, int /*reserved21*/,
                           int /*reserved22*/, const TCHAR* sheetName, int /*reserved24*/) {
  // A null sheetName means "use the report date as the name", while an empty one is refused.
  if (!path || !path[0] || (sheetName && !sheetName[0])) return 0;
  // Returns the number of rows read from the query, including rows whose status keeps them out of
  // the lists. 0 stands for a failure as well as for an empty result; in the latter case the
  // workbook is still saved.
  const bool monthly = periodDays == kMonthlyPeriod;
  const bool weekly = layout == kLayoutWeekly && !monthly;  // the monthly list wins over every layout
  // The weekly header reads both period dates, so they are required for that layout alone.
  if (weekly && (!periodFirst || !periodLast)) return 0;
  try {
    issue_report_captions_s cap;
    // Works on a private copy, so captions changed by another thread meanwhile cannot alter this
    // report halfway.
    GfxGetWorkIssueReportCaptions(&cap);

    SYSTEMTIME now{};
    GetLocalTime(&now);
    const Day today = FromSystemTime(now);
    // Local wall-clock time on the same scale as DayNumber times 86400000, which makes it directly
    // comparable with due days. The 1000LL moves the product to 64 bits.
    const int64_t nowLocalMs =
        DayNumber(today) * 86400000 + ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000LL + now.wMilliseconds;
    const Day report = reportDate ? FromSystemTime(*reportDate) : today;
    const std::u16string mainName = sheetName ? std::u16string(sheetName) : DayText(report);

    std::unique_ptr<wb::Book> book = wb::Book::CreateForPath(path);
    if (!book) return 0;
    const Formats fm = MakeFormats(*book, settings);

    wb::Sheet* mainSheet = nullptr;
    wb::Sheet* detail = nullptr;
    if (monthly) {
      // detail stays null for the monthly report, and the row loop uses that to skip the detail
      // sheet.
      if (!(mainSheet = book->addSheet(mainName))) return 0;
      WriteMonthlyHeader(mainSheet, fm, today);
    } else if (layout == kLayoutSummary) {
      wb::Sheet* summary = book->addSheet(kSummarySheet);
      // Sheets are added in the order wanted for the tabs: summary, detail, effort, issue list,
      // daily.
      if (!summary || !(detail = book->addSheet(kDetailSheet)) || !book->addSheet(kEffortSheet) ||
          !(mainSheet = book->addSheet(mainName)))
        return 0;
      wb::Sheet* daily = book->addSheet(cap.daily_sheet_name);
      if (!daily) return 0;
      WriteSummary(summary, fm, cap, now, report, reviewer);
      WriteDetailHeader(detail, fm);
      WriteIssueReportHeader(mainSheet, fm, cap, today);
      WriteDaily(daily, fm, report);
    } else {
      if (!(mainSheet = book->addSheet(mainName)) || !(detail = book->addSheet(kDetailSheet))) return 0;
      if (weekly)
        WriteWeeklyHeader(mainSheet, fm, *periodFirst, *periodLast);
      else
        WriteIssueReportHeader(mainSheet, fm, cap, today);
      WriteDetailHeader(detail, fm);
    }

    // Company 1 is the default when there is no login or when its number is 0 or too large for an
    // int.
    int companyIdx = 1;
    if (login) {
      uint32_t com = 0;
      // Copied as bytes so that the member's alignment within the record does not matter.
      memcpy(&com, reinterpret_cast<const unsigned char*>(login) + offsetof(login_info_s, com_idx), sizeof com);
      if (com > 0 && com <= INT32_MAX) companyIdx = static_cast<int>(com);
    }
    const std::string sql =
        std::string(kSelect) + StatusCondition(trackerType, statusMask) + " ORDER BY reg_date DESC LIMIT ?2 OFFSET ?3";
    sqlite3_stmt* raw = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      return 0;
    }
    std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(raw);
    sqlite3_bind_int(raw, 1, companyIdx);
    // SQLite treats a negative LIMIT as no limit, while a count of 0 returns no rows.
    sqlite3_bind_int(raw, 2, count);
    sqlite3_bind_int(raw, 3, offset > 0 ? offset : 0);

    const std::u16string trackerCaption = layout == kLayoutSummary ? std::u16string(cap.customer_tracker) : u"RedMine";
    ProjectMap projects;
    int rowsRead = 0, detailRows = 0, mainRows = 0;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      ++rowsRead;
      const Issue r = ReadIssue(raw, layout, today, nowLocalMs, trackerType);
      // Done before the class check below, so the weekly grouping also receives rows whose status
      // is Neither.
      if (weekly && !r.category.empty()) {
        const Day& d = r.resolved.valid() ? r.resolved : r.modified;
        projects[r.projectName][r.category].push_back(
            WeeklyItem{r.rowTitle, r.status, r.priorityIdx, userIdx, d.valid() ? d.month : 0, d.valid() ? d.day : 0});
      }
      const StatusClass cls = ClassOf(trackerType, r.status);
      if (cls == StatusClass::Neither) continue;
      // Open issues reach the detail sheet only when detailOpen is set. The sheets count
      // separately: for done, open, done with detailOpen 0, the detail sheet gets numbers 1 and 2
      // in rows 5 and 6, and the issue list 1 to 3 in rows 5 to 7.
      if (detail && (cls == StatusClass::Done || detailOpen)) {
        ++detailRows;
        WriteDetailRow(detail, 4 + detailRows, detailRows, r, fm, trackerCaption);
      }
      ++mainRows;
      if (monthly)
        Str(mainSheet, 4 + mainRows, 7, r.rowTitle, fm.longText);
      else if (!weekly)
        WriteIssueReportRow(mainSheet, 4 + mainRows, mainRows, r, fm);
    }
    if (rc != SQLITE_DONE) return rowsRead;  // a failed step: no file
    // Has to wait until the loop is over, because the rows of one project are scattered through
    // the date order.
    if (weekly) WriteWeeklyRows(mainSheet, projects, fm);
    if (!book->save(path)) return 0;
    return rowsRead;
  } catch (...) {
    // Keeps exceptions, such as a failed allocation, from leaving the function. The book and the
    // statement are released by their owners on the way out.
    return 0;
  }
}
