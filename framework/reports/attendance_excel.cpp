// The attendance converter: ERP attendance export in, monthly and daily
// attendance workbooks out.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "codegen_excel.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/kits/workbook.h"
#include "platform/ui/msgbox.h"
#include "str_date.h"
#include "str_path.h"
#include "work_attendance.h"
#include "work_report_book.h"

namespace {

using platform::workbook::Book;
using platform::workbook::CellType;
using platform::workbook::Format;
using platform::workbook::HAlign;
using platform::workbook::Sheet;

// Bounds of the parameter text, of cells and of composed texts.
constexpr size_t kPartMax = 299;
// The bound applies to the trimmed value alone, while kPartMax covers the whole part with its key
// and equals sign.
constexpr size_t kValueMax = 259;
constexpr size_t kPathMax = 259;
constexpr size_t kCellMax = 199;
constexpr size_t kHandlingMax = 199;

constexpr int kRedPalette = 10;

const char16_t kExportKey[] = u"ERP엑셀";
const char16_t kAccessKey[] = u"출입기록엑셀";
const char16_t kSampleKey[] = u"견본파일";
const char16_t kResultKey[] = u"결과파일";
// Recognised at more than one place in the result path, its folder included; ReplaceUserMark fills
// in the employee.
const char16_t kUserMark[] = u"${USER}";

const char16_t kMonthlySheet[] = u"월별근태";
const char16_t kDailySheet[] = u"일별근태";
// The order of the captions must stay that of the columns 0 to 7 in WriteMonthRow, because both
// count from the left.
const char16_t kMonthlyCaptions[] = u"No:80;부서:160;직급;이름;지각;조퇴;결근:80;휴가:80";
const char16_t kDailyCaptions[] =
    u"일자:80;부서:160;직급:60;이름;출근시각;퇴근시각;근태구분;신청내역 (품의서 제목):400;근태조정사유:200";

const char16_t kLate[] = u"지각";
const char16_t kEarlyLeave[] = u"조퇴";
const char16_t kAbsent[] = u"결근";
const char16_t kAnnualLeave[] = u"연차";
const char16_t kHalfLeave[] = u"반차";
// This text contains the half-leave text, so a substring test for half leave also matches quarter
// leave. Where the two must be told apart, quarter leave has to be tested first.
const char16_t kQuarterLeave[] = u"반반차";
const char16_t kBusinessTrip[] = u"출장";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return std::u16string(s);
}

// Text fields of the records stay null until a cell fills them, so readers go through here and see
// an empty string instead.
const TCHAR* Text(const TCHAR* s) { return s ? s : u""; }
bool Empty(const TCHAR* s) { return !s || !*s; }
// Ignores case and takes null as empty, whereas Holds below looks for a substring with case and
// answers false on null.
bool Equal(const TCHAR* a, const char16_t* b) { return tcsicmp(Text(a), b) == 0; }
bool Holds(const TCHAR* a, const char16_t* b) { return a && tcsstr(a, b) != nullptr; }

// Copies into a caller's buffer of `cap` characters, cut to fit.
void Put(TCHAR* out, size_t cap, std::u16string_view s) {
  // The output buffers of the exported function are optional, so null is accepted here and callers
  // need no test of their own.
  if (!out || cap == 0) return;
  // One place is kept for the terminator: with a cap of 10, nine characters fit, and a text of ten
  // or more is cut to nine.
  const size_t n = s.size() < cap ? s.size() : cap - 1;
  std::memcpy(out, s.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

// Allocates with malloc because the release functions use free on these texts. The view need not
// end in a zero, so the terminator is added here. Failure throws, so the result is not null.
TCHAR* Dup(std::u16string_view s) {
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!p) throw std::bad_alloc();
  std::memcpy(p, s.data(), s.size() * sizeof(TCHAR));
  p[s.size()] = 0;
  return p;
}

void Replace(TCHAR** slot, std::u16string_view text) {
  // The copy is made before the old text is freed. If the allocation throws, the slot still holds
  // its valid old text, and the new text may even be a view of the old one.
  TCHAR* copy = Dup(text);
  std::free(*slot);
  *slot = copy;
}

// ---- The parameter text

struct Params {
  std::u16string input, access, sample, result;
};

// Splits at semicolons, then at the first equals sign of a part, so a value may hold further
// equals signs. Keys match without regard to case, unknown keys are passed over, and a repeated
// key keeps its last value. A part without an equals sign is the path of the export itself.
Params ParseParams(std::u16string_view text) {
  Params p;
  size_t pos = 0;
  for (;;) {
    size_t end = text.find(u';', pos);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view part = text.substr(pos, end - pos);
    // The cut comes before the search for the equals sign, so a sign beyond the bound is not seen.
    if (part.size() > kPartMax) part = part.substr(0, kPartMax);
    const size_t eq = part.find(u'=');
    std::u16string key, value;
    if (eq == std::u16string_view::npos) {
      value = Trim(part);
    } else {
      key = Trim(part.substr(0, eq));
      value = Trim(part.substr(eq + 1));
    }
    if (value.size() > kValueMax) value.resize(kValueMax);
    if (eq == std::u16string_view::npos) {
      // The empty part after a closing semicolon must not wipe an input path that was already
      // read. A named key with an empty value, in contrast, does clear its field.
      if (!value.empty()) p.input = value;
    } else if (tcsicmp(key.c_str(), kExportKey) == 0) {
      p.input = value;
    } else if (tcsicmp(key.c_str(), kAccessKey) == 0) {
      p.access = value;
    } else if (tcsicmp(key.c_str(), kSampleKey) == 0) {
      p.sample = value;
    } else if (tcsicmp(key.c_str(), kResultKey) == 0) {
      p.result = value;
    }
    // A semicolon as the last character still leads to one more round with an empty part; the end
    // of that part equals the text size and stops the loop.
    if (end >= text.size()) break;
    pos = end + 1;
  }
  return p;
}

// ---- Reading the export

// A cell as text: strings as they are, dates and times of number cells as
// "yyyy-mm-dd", "hh:mm:ss" or both, other numbers in decimal; cut and trimmed.
std::u16string CellText(const Sheet* sheet, int row, int col) {
  std::u16string text;
  switch (sheet->cellType(row, col)) {
    case CellType::String:
      text = Text(sheet->readStr(row, col));
      break;
    case CellType::Number: {
      const double v = sheet->readNum(row, col);
      if (sheet->isDate(row, col)) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        // If the date cannot be taken apart, the text stays empty and the cell counts as blank for
        // ReadRows.
        if (sheet->readDate(row, col, &y, &mo, &d, &h, &mi, &s)) {
          // The whole part of a serial number counts days and the fraction is the time of day. A
          // value below 1 therefore has no date: 0.5 becomes 12:00:00.
          if (v < 1)
            text = platform::StrFormatT(u"%02d:%02d:%02d", h, mi, s);
          else if (h == 0 && mi == 0 && s == 0)
            text = platform::StrFormatT(u"%04d-%02d-%02d", y, mo, d);
          else
            text = platform::StrFormatT(u"%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
        }
      } else if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        // A whole number is written without decimals or exponent, so 12.0 gives "12". The bound of
        // 1e15 in the condition keeps the cast within the range of long long.
        text = platform::StrFormatT(u"%lld", static_cast<long long>(v));
      } else {
        // Six significant digits remain here: 1234567.5 becomes "1.23457e+06".
        text = platform::StrFormatT(u"%g", v);
      }
      break;
    }
    case CellType::Boolean:
      text = sheet->readBool(row, col) ? u"TRUE" : u"FALSE";
      break;
    default:
      break;
  }
  // The cut comes before the trim, so a blank that ends up at the edge after cutting is removed as
  // well.
  if (text.size() > kCellMax) text.resize(kCellMax);
  return Trim(text);
}

// The time of day of a clock cell ("09:10", "09:10:00", or a date and time).
void ReadClock(const std::u16string& text, SYSTEMTIME* st) {
  // The part after the last blank or T is the time: "2026-12-07 09:10:00" leaves "09:10:00".
  // Without either character the whole text is taken as the time.
  const size_t blank = text.find_last_of(u" T");
  const std::u16string time = blank == std::u16string::npos ? text : text.substr(blank + 1);
  Str2TimeW(time.c_str(), st, FALSE, 0, nullptr);
}

// The note is a buffer inside the record, not a separate allocation, so the release functions do
// not free it. A second note replaces the first.
void SetNote(work_inout_data_s* rec, std::u16string_view note) { Put(rec->note, WORK_INOUT_NOTE_MAX + 1, note); }

// Columns B..O of one export row (index = column).
enum Column {
  kDate = 1, kDepartment, kPosition, kName, kText5, kClockIn, kText7, kClockOut, kText9, kText10, kKind, kText12,
  kApplication, kReason, kColumnCount
};

// Merges the rows of one employee and day into one record. The map takes over both the malloc'ed
// key and the record, which GfxFreeWorkInoutUserDataMap releases. Without the department in the
// key, rows that agree in name, position and date share a record whatever their departments are.
void ReadRows(const Sheet* sheet, int perEmployee, int withDepartment, work_inout_user_map* days) {
  // Row 0 holds the headings and is not read; lastRow is used as an exclusive bound.
  for (int row = 1; row < sheet->lastRow(); ++row) {
    std::u16string cell[kColumnCount];
    for (int c = kDate; c < kColumnCount; ++c) cell[c] = CellText(sheet, row, c);
    // The date is part of the key and decides the month later, so a row without one cannot be
    // placed.
    if (cell[kDate].empty()) continue;
    const std::u16string& date = cell[kDate];
    const std::u16string& dept = cell[kDepartment];
    const std::u16string& pos = cell[kPosition];
    const std::u16string& name = cell[kName];
    std::u16string key;
    if (perEmployee && withDepartment)
      key = platform::StrFormatT(u"%s_%s_%s_%s", dept, name, pos, date);
    else if (perEmployee)
      key = platform::StrFormatT(u"%s_%s_%s", name, pos, date);
    else if (withDepartment)
      key = platform::StrFormatT(u"%s_%s_%s_%s", date, dept, name, pos);
    else
      key = platform::StrFormatT(u"%s_%s_%s", date, name, pos);

    work_inout_data_s* rec = nullptr;
    // The lookup borrows the buffer of the local key. A lasting copy is made further down for a
    // new entry alone, since the map stores the pointer and the local string dies with this round.
    auto it = days->find(key.data());
    if (it != days->end()) {
      rec = it->second;
    } else {
      TCHAR* k = Dup(key);
      // The non-throwing form gives the chance to free the key copy before the exception is
      // raised.
      rec = new (std::nothrow) work_inout_data_s();
      if (!rec) {
        std::free(k);
        throw std::bad_alloc();
      }
      days->emplace(k, rec);
      // Parsed once at creation, because the date text is part of the key and rows that reach this
      // record later carry the same one.
      Str2Date(date.c_str(), &rec->date, 1, 0, nullptr, nullptr);
    }
    // An empty clock cell leaves the time of an earlier row in place, so one row may bring the
    // arrival and another the departure. If both have a time, the later row wins.
    if (!cell[kClockIn].empty()) ReadClock(cell[kClockIn], &rec->clock_in);
    if (!cell[kClockOut].empty()) ReadClock(cell[kClockOut], &rec->clock_out);

    const struct {
      int col;
      TCHAR** slot;
    } texts[] = {{kDepartment, &rec->department}, {kPosition, &rec->position},   {kName, &rec->name},
                 {kText5, &rec->text5},           {kText7, &rec->text7},         {kText9, &rec->text9},
                 {kText10, &rec->text10},         {kText12, &rec->text12},       {kApplication, &rec->application},
                 {kReason, &rec->adjust_reason}};
    // As with the clocks, empty cells do not erase earlier texts. This has to run before the kind
    // is handled, because the note below looks at the application, including the one from this
    // row.
    for (const auto& t : texts)
      if (!cell[t.col].empty()) Replace(t.slot, cell[t.col]);

    // A leave day already read is not turned into another kind by a later row.
    const std::u16string& kind = cell[kKind];
    if (kind.empty()) continue;
    // Annual leave is matched as a whole and half leave as a substring, which protects quarter
    // leave too. After 지각, a row with 연차 changes the kind and notes "지각 -> 연차"; in the opposite
    // order 연차 stays and the note ends in 변경안함.
    if (Empty(rec->kind) || (!Equal(rec->kind, kAnnualLeave) && !Holds(rec->kind, kHalfLeave))) {
      if (!Empty(rec->application)) SetNote(rec, u"사유 있음");
      // Must come before the kind is replaced, since it prints the old one. It also overwrites the
      // note set just above when the day already had a kind.
      if (!Empty(rec->kind)) SetNote(rec, platform::StrFormatT(u"%s -> %s", rec->kind, kind));
      Replace(&rec->kind, kind);
    } else {
      SetNote(rec, platform::StrFormatT(u"%s -> %s 변경안함", rec->kind, kind));
    }
  }
}

// Sums the day records into one record per employee and month. The keys are built like those of
// ReadRows, with year and month in place of the date, so the two options have to be the same in
// both calls. ReadRows must have finished, because the kinds are counted as they stand after
// merging.
void CountMonths(const work_inout_user_map& days, int perEmployee, int withDepartment,
                 work_inout_user_counts_map* months) {
  for (const auto& [dayKey, d] : days) {
    const int y = d->date.wYear, m = d->date.wMonth;
    std::u16string key;
    if (perEmployee && withDepartment)
      key = platform::StrFormatT(u"%s_%s_%s_%04d%02d", Text(d->name), Text(d->department), Text(d->position), y, m);
    else if (perEmployee)
      key = platform::StrFormatT(u"%s_%s_%04d%02d", Text(d->name), Text(d->position), y, m);
    else if (withDepartment)
      key = platform::StrFormatT(u"%04d%02d_%s_%s_%s", y, m, Text(d->department), Text(d->name), Text(d->position));
    else
      key = platform::StrFormatT(u"%04d%02d_%s_%s", y, m, Text(d->name), Text(d->position));

    work_inout_cnt_data_s* rec = nullptr;
    auto it = months->find(key.data());
    if (it != months->end()) {
      rec = it->second;
    } else {
      TCHAR* k = Dup(key);
      rec = new (std::nothrow) work_inout_cnt_data_s();
      if (!rec) {
        std::free(k);
        throw std::bad_alloc();
      }
      months->emplace(k, rec);
      rec->year = y;
      rec->month = m;
      // The texts are copied so that the month records own theirs and can be freed independently
      // of the day records. They come from the first day met for this key; later days add to the
      // counters alone.
      rec->name = Dup(Text(d->name));
      rec->department = Dup(Text(d->department));
      rec->position = Dup(Text(d->position));
      rec->text5 = Dup(Text(d->text5));
    }
    // Quarter leave is tested before half leave because its text contains the other. One day each
    // of 연차, 반차 and 반반차 adds up to 1 + 0.5 + 0.25 = 1.75 leave days. Kinds outside this chain
    // change no counter.
    if (Equal(d->kind, kLate))
      ++rec->late;
    else if (Equal(d->kind, kEarlyLeave))
      ++rec->early_leave;
    else if (Equal(d->kind, kAbsent))
      ++rec->absent;
    else if (Equal(d->kind, kAnnualLeave))
      rec->leave_days += 1;
    else if (Holds(d->kind, kQuarterLeave))
      rec->leave_days += 0.25;
    else if (Holds(d->kind, kHalfLeave))
      rec->leave_days += 0.5;
  }
}

// ---- Writing

bool SameEmployee(const work_inout_cnt_data_s* m, const work_inout_data_s* d) {
  // A missing text equals an empty one, and case is ignored. This form picks the day rows of an
  // employee in WriteBook; the other groups the month records in Convert.
  return tcsicmp(Text(m->department), Text(d->department)) == 0 &&
         tcsicmp(Text(m->position), Text(d->position)) == 0 && tcsicmp(Text(m->name), Text(d->name)) == 0;
}
bool SameEmployee(const work_inout_cnt_data_s* a, const work_inout_cnt_data_s* b) {
  return tcsicmp(Text(a->department), Text(b->department)) == 0 &&
         tcsicmp(Text(a->position), Text(b->position)) == 0 && tcsicmp(Text(a->name), Text(b->name)) == 0;
}

// The work report styles with this report's differences: a left-aligned
// header in the body font, red borders round the blue and green texts.
bool MakeStyles(Book* book, WorkReportStyles* st) {
  if (!WorkReportStylesCreate(book, st)) return false;
  st->columnHeader->setAlignH(HAlign::Left);
  st->columnHeader->setFont(st->bodyFont);
  st->blue->setBorderColor(kRedPalette);
  st->green->setBorderColor(kRedPalette);
  return true;
}

void WriteMonthRow(Sheet* s, int row, const work_inout_cnt_data_s* m, const WorkReportStyles& st) {
  // The month is not padded: March 2026 reads "2026.3월".
  s->writeStr(row, 0, platform::StrFormatT(u"%04d.%d월", m->year, m->month), st.centred);
  s->writeStr(row, 1, Text(m->department), st.centred);
  s->writeStr(row, 2, Text(m->position), st.centred);
  s->writeStr(row, 3, Text(m->name), st.centred);
  // Counters above zero stand out by their format; zeros are written as numbers too, in the plain
  // centred one.
  s->writeNum(row, 4, m->late, m->late > 0 ? st.blue : st.centred);
  s->writeNum(row, 5, m->early_leave, m->early_leave > 0 ? st.green : st.centred);
  s->writeNum(row, 6, m->absent, m->absent > 0 ? st.red : st.centred);
  s->writeNum(row, 7, m->leave_days, m->leave_days > 0 ? st.red : st.centred);
}

void WriteDayRow(Sheet* s, int row, const work_inout_data_s* d, const WorkReportStyles& st) {
  s->writeStr(row, 0, platform::StrFormatT(u"%04d%02d%02d", d->date.wYear, d->date.wMonth, d->date.wDay),
              st.centred);
  s->writeStr(row, 1, Text(d->department), st.centred);
  s->writeStr(row, 2, Text(d->position), st.centred);
  s->writeStr(row, 3, Text(d->name), st.centred);
  // hhmm difference as the clocks read it: 09:10 to 18:00 gives 890, to 17:30 820.
  const int span = (d->clock_out.wHour - d->clock_in.wHour) * 100 - d->clock_in.wMinute + d->clock_out.wMinute;
  // A span of zero means that both clocks show the same time, which is also the case when neither
  // was filled in a zeroed record.
  s->writeStr(row, 4, platform::StrFormatT(u"%02d:%02d", d->clock_in.wHour, d->clock_in.wMinute),
              span == 0 ? st.green : st.centred);
  // The bound is on the hhmm scale of the span: 09:10 to 17:30 gives 820 and is marked, 17:40
  // gives 830 and is not. A departure before the arrival gives a negative span and is marked too.
  s->writeStr(row, 5, platform::StrFormatT(u"%02d:%02d", d->clock_out.wHour, d->clock_out.wMinute),
              span < 830 ? st.green : st.centred);

  const TCHAR* kind = Text(d->kind);
  std::u16string handling;
  // A late arrival or early departure with an application is shown as normal, and the extra column
  // tells what it was. The text is composed before the local pointer moves on. The record keeps
  // its kind, so the monthly counters are unaffected.
  if ((Equal(kind, kLate) || Equal(kind, kEarlyLeave)) && !Empty(d->application)) {
    handling = platform::StrFormatT(u"%s -> 정상 처리", kind);
    kind = u"정상";
  }
  if (handling.size() > kHandlingMax) handling.resize(kHandlingMax);
  // Chosen by the kind as displayed, so a day just turned to normal stays centred instead of red.
  // The substring test for half leave gives quarter leave the same blue.
  Format* kindFormat = st.centred;
  if (Equal(kind, kLate) || Equal(kind, kEarlyLeave))
    kindFormat = st.red;
  else if (Equal(kind, kAnnualLeave) || Holds(kind, kHalfLeave))
    kindFormat = st.blue;
  else if (Holds(kind, kBusinessTrip))
    kindFormat = st.green;
  s->writeStr(row, 6, kind, kindFormat);
  s->writeStr(row, 7, Text(d->application), st.left);
  s->writeStr(row, 8, Text(d->adjust_reason), st.left);
  s->writeStr(row, 9, handling, st.red);
  s->writeStr(row, 10, d->note, st.left);
}

// One workbook: the given month rows, and the day rows of everybody
// (`employee` null) or of that employee. The book's kind follows the name.
bool WriteBook(const std::u16string& path, const std::vector<const work_inout_cnt_data_s*>& months,
               const work_inout_user_map& days, const work_inout_cnt_data_s* employee) {
  std::unique_ptr<Book> book = Book::CreateForPath(path);
  if (!book) return false;
  WorkReportStyles st;
  if (!MakeStyles(book.get(), &st)) return false;
  Sheet* monthly = book->addSheet(kMonthlySheet);
  Sheet* daily = book->addSheet(kDailySheet);
  if (!monthly || !daily) return false;
  CodeGenWriteRowDataToExcel(monthly, 0, 0, kMonthlyCaptions, u';', u':', st.columnHeader);
  CodeGenWriteRowDataToExcel(daily, 0, 0, kDailyCaptions, u';', u':', st.columnHeader);
  // Row 0 of both sheets holds the captions, so the data starts at 1; the counter is reset for the
  // second sheet.
  int row = 1;
  for (const work_inout_cnt_data_s* m : months) WriteMonthRow(monthly, row++, m, st);
  row = 1;
  for (const auto& [key, d] : days)
    if (!employee || SameEmployee(employee, d)) WriteDayRow(daily, row++, d, st);
  // The result of the save decides whether the caller counts this workbook; the earlier exits
  // leave without touching the file.
  return book->save(path);
}

// A text of the export made fit for a file name: no folder separators, no
// "..", no control characters.
std::u16string SafeName(const TCHAR* text) {
  std::u16string out;
  for (const TCHAR* p = Text(text); *p; ++p)
    if (*p != u'/' && *p != u'\\' && *p >= 0x20 && *p != 0x7F) out += *p;
  // Runs after the separators are gone, because removing them can join dots: "./." becomes ".."
  // and is caught here. The search repeats until no pair is left, so "a...b" ends as "a.b".
  for (size_t dots; (dots = out.find(u"..")) != std::u16string::npos;) out.erase(dots, 2);
  return out;
}

std::u16string ReplaceUserMark(const std::u16string& result, const std::u16string& name) {
  std::u16string path = result;
  // The search goes on behind the inserted name. Otherwise a name that itself contains the mark
  // would be replaced again without end.
  for (size_t at = 0; (at = path.find(kUserMark, at)) != std::u16string::npos; at += name.size())
    path.replace(at, std::char_traits<char16_t>::length(kUserMark), name);
  return path;
}

// The workbook path of one employee, unique among the paths of one call
// (`taken`): with "${USER}" the name, or on a clash the name with department
// and position; a path taken still gets " (2)", " (3)" ... before its
// extension. Every path fits kPathMax characters with its extension kept;
// empty when the folder leaves no room.
std::u16string EmployeePath(const std::u16string& result, const work_inout_cnt_data_s* m,
                            const std::vector<std::u16string>& taken) {
  // Compares with the paths handed out in this call, not with files on disk, so a workbook from an
  // earlier run does not lead to a numbered name.
  auto isFree = [&](const std::u16string& path) {
    return std::find(taken.begin(), taken.end(), path) == taken.end();
  };
  std::u16string base;
  if (result.find(kUserMark) != std::u16string::npos) {
    base = ReplaceUserMark(result, SafeName(m->name));
    const std::u16string fitted = GfxFitPathLength(base, kPathMax);
    // An empty result means that no path can be made to fit; it is returned at once because the
    // longer form with department and position would not help.
    if (fitted.empty() || isFree(fitted)) return fitted;
    base = ReplaceUserMark(result, platform::StrFormatT(u"%s_%s+%s", SafeName(m->name), SafeName(m->department),
                                                        SafeName(m->position)));
  } else {
    const size_t sep = result.find_last_of(u"\\/");
    const std::u16string folder = sep == std::u16string::npos ? std::u16string() : result.substr(0, sep + 1);
    const std::u16string file = sep == std::u16string::npos ? result : result.substr(sep + 1);
    // The dot is looked for in the file name alone, so a dot in a folder name is not taken for the
    // extension. "out.d\근태.xlsx" gives the title 근태 and the extension xlsx.
    const size_t dot = file.rfind(u'.');
    const std::u16string title = dot == std::u16string::npos ? file : file.substr(0, dot);
    const std::u16string ext = dot == std::u16string::npos ? std::u16string() : file.substr(dot + 1);
    base = folder + platform::StrFormatT(u"%s_%s+%s+%s", title, SafeName(m->department), SafeName(m->position),
                                         SafeName(m->name));
    if (dot != std::u16string::npos) base += u"." + ext;
  }
  std::u16string path = GfxFitPathLength(base, kPathMax);
  // Each round starts from the unnumbered base, so the suffixes do not pile up, and the fit is
  // done with the suffix included. The loop ends at a free path or at an empty one.
  for (int n = 2; !path.empty() && !isFree(path); ++n)
    path = GfxFitPathLength(base, kPathMax, platform::StrFormatT(u" (%d)", n));
  return path;
}

// Collects the results of one run for the caller. Both pointers are the caller's own buffers and
// may be null; the count goes on regardless.
struct Outputs {
  TCHAR* firstPath;
  TCHAR* fileList;
  size_t listUsed = 0;
  int saved = 0;

  void add(const std::u16string& path) {
    if (saved++ == 0) Put(firstPath, WORK_INOUT_PATH_MAX, path);
    if (!fileList) return;
    const size_t sep = path.find_last_of(u"\\/");
    // The list holds bare file names, each closed by a semicolon, as in "a.xlsx;b.xlsx;".
    const std::u16string name = (sep == std::u16string::npos ? path : path.substr(sep + 1)) + u";";
    // A name that does not fit together with the terminator is left out whole rather than cut. The
    // workbook still counts as saved, and a shorter name after it may yet fit.
    if (listUsed + name.size() >= WORK_INOUT_LIST_MAX) return;
    std::memcpy(fileList + listUsed, name.data(), name.size() * sizeof(TCHAR));
    listUsed += name.size();
    fileList[listUsed] = 0;
  }
};

int Convert(const Params& p, int perEmployee, int withDepartment, Outputs* out, work_inout_user_map* days,
            work_inout_user_counts_map* months) {
  {
    // The block ends the life of the input workbook before any output is written, so the export is
    // not held in memory alongside the results. Rows come from the first sheet alone.
    std::unique_ptr<Book> input = Book::CreateForPath(p.input);
    if (input && input->load(p.input) && input->sheetCount() > 0)
      ReadRows(input->sheet(0), perEmployee, withDepartment, days);
  }
  CountMonths(*days, perEmployee, withDepartment, months);

  if (!perEmployee) {
    std::vector<const work_inout_cnt_data_s*> all;
    for (const auto& [key, m] : *months) all.push_back(m);
    if (WriteBook(p.result, all, *days, nullptr)) out->add(p.result);
    return out->saved;
  }
  // Per employee: one workbook with every month of the employee, in the order
  // the employees' first months come in the key order.
  std::vector<std::vector<const work_inout_cnt_data_s*>> employees;
  for (const auto& [key, m] : *months) {
    bool placed = false;
    for (auto& e : employees)
      if (SameEmployee(e.front(), m)) {
        e.push_back(m);
        placed = true;
        break;
      }
    if (!placed) employees.push_back({m});
  }
  std::vector<std::u16string> taken;
  for (const auto& e : employees) {
    const std::u16string path = EmployeePath(p.result, e.front(), taken);
    if (path.empty()) continue;  // no room in the folder: not saved
    // Entered before the save, so a path stays reserved even if writing it fails and no later
    // employee gets the same one.
    taken.push_back(path);
    if (WriteBook(path, e, *days, e.front())) out->add(path);
  }
  return out->saved;
}

}  // namespace

// Returns 1 as soon as one workbook was saved, even if others of a per-employee run failed, and -1
// otherwise. The exceptions raised while converting are caught inside.
int GfxConvertWorkInOutLogToExcel(HWND, const TCHAR* params, TCHAR* firstPath, TCHAR* fileList, TCHAR* error,
                                  int perEmployee, int withDepartment, int) {
  // Cleared before anything can fail, so the caller finds terminated strings on the error exits
  // too.
  if (firstPath) firstPath[0] = 0;
  if (fileList) fileList[0] = 0;
  if (error) error[0] = 0;
  try {
    std::u16string text = Text(params);
    if (Trim(text).empty()) {
      CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                         u"Excel files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||");
      text = dialog.DoModal() == IDOK ? dialog.GetPathName() : std::u16string();
    }
    const Params p = ParseParams(text);
    if ((p.input.empty() && p.access.empty()) || p.result.empty()) {
      Put(error, WORK_INOUT_ERROR_MAX, u"경로 정의가 잘못되었습니다");
      return -1;
    }
    // Checked ahead of the conversion so that a missing export gets its own message instead of the
    // one about saving.
    if (!FILEEXISTS_W(p.input.c_str())) {
      Put(error, WORK_INOUT_ERROR_MAX, platform::StrFormatT(u"파일이 존재하지 않습니다.\n파일: %s", p.input));
      return -1;
    }
    work_inout_user_map days;
    work_inout_user_counts_map months;
    Outputs out{firstPath, fileList};
    int saved = 0;
    // The inner try lets the two maps be released after an exception as well, as their raw keys
    // and records are not freed by the map destructors.
    try {
      saved = Convert(p, perEmployee, withDepartment, &out, &days, &months);
    } catch (...) {
      saved = 0;
    }
    GfxFreeWorkInoutUserDataMap(&days);
    GfxFreeWorkInoutUserCountsMap(&months);
    if (saved > 0) return 1;
    Put(error, WORK_INOUT_ERROR_MAX,
        platform::StrFormatT(u"파일 저장에 실패했습니다.\n파일이 열려있는지 확인 부탁드립니다.\n파일: %s", p.result));
    return -1;
  } catch (...) {
    return -1;
  }
}

// ---- Release

void GfxFreeWorkInoutData(work_inout_data_s* rec, int deleteRecord) {
  if (!rec) return;
  // Has to list the text fields that ReadRows allocates: the ten of its table and the kind. A new
  // allocated field belongs here too, or its text leaks.
  TCHAR** texts[] = {&rec->name,   &rec->department, &rec->position,    &rec->text5,         &rec->text10, &rec->kind,
                     &rec->text12, &rec->application, &rec->adjust_reason, &rec->text7, &rec->text9};
  // The pointers are set to null so that a record kept by the caller can be filled or freed again;
  // free accepts the null ones.
  for (TCHAR** t : texts) {
    std::free(*t);
    *t = nullptr;
  }
  if (deleteRecord) delete rec;
}

namespace {
// Counterpart of CountMonths: the four texts duplicated there are freed with the record.
void FreeCounts(work_inout_cnt_data_s* rec) {
  if (!rec) return;
  std::free(rec->name);
  std::free(rec->department);
  std::free(rec->position);
  std::free(rec->text5);
  delete rec;
}
}  // namespace

int GfxFreeWorkInoutDataMap(std::map<DWORD, work_inout_data_s*>* map) {
  if (!map) return 0;
  // The keys of this map are plain numbers, so just the records need freeing. The variant with
  // text keys frees those as well.
  for (auto& [key, rec] : *map) GfxFreeWorkInoutData(rec, 1);
  map->clear();
  return 0;
}

int GfxFreeWorkInoutUserDataMap(work_inout_user_map* map) {
  if (!map) return 0;
  for (auto& [key, rec] : *map) {
    GfxFreeWorkInoutData(rec, 1);
    // The key was made by Dup and belongs to the map. From here until the clear the map holds
    // dangling keys, so no lookup may come between.
    std::free(key);
  }
  map->clear();
  return 0;
}

void GfxFreeWorkInoutCountsMap(std::map<DWORD, work_inout_cnt_data_s*>* map) {
  if (!map) return;
  for (auto& [key, rec] : *map) FreeCounts(rec);
  map->clear();
}

void GfxFreeWorkInoutUserCountsMap(work_inout_user_counts_map* map) {
  if (!map) return;
  for (auto& [key, rec] : *map) {
    FreeCounts(rec);
    std::free(key);
  }
  map->clear();
}
