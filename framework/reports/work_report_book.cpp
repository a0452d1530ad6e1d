// The work report workbook: styles, sheets and the two row writers.
#include "work_report_book.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "codegen_excel.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"

namespace {

using platform::workbook::Book;
using platform::workbook::BorderStyle;
using platform::workbook::FillPattern;
using platform::workbook::Font;
using platform::workbook::Format;
using platform::workbook::HAlign;
using platform::workbook::Sheet;
using platform::workbook::VAlign;

// Palette indexes of the report's colours.
constexpr int kBlack = 8;
constexpr int kWhite = 9;
constexpr int kRed = 10;
constexpr int kBlue = 12;
constexpr int kGreen = 17;
constexpr int kIvory = 26;
constexpr int kLightBlue = 48;
constexpr int kLime = 50;

// Room of the composed title of the per-user issue rows.
constexpr size_t kTitleMax = 999;

// Turns null into an empty string, so the text arguments of the row writers may be null, also
// where they feed a %s.
const char16_t* Text(const TCHAR* s) { return s ? s : u""; }

// The formats a row writer was given, with the choices of the colouring rules.
struct RowFormats {
  // The pointers are borrowed from the caller. `centred` doubles as the fallback of each rule
  // below, so it also marks a value as unremarkable.
  Format* centred;
  Format* left;
  Format* red;
  Format* green;
  Format* blue;

  // 1 and more in `hot`, else centred.
  Format* count(int n, Format* hot) const { return n >= 1 ? hot : centred; }
  // Days count from Sunday as 0, as in SYSTEMTIME: Sunday is red, Saturday blue.
  Format* weekday(int dayOfWeek) const { return dayOfWeek == 0 ? red : dayOfWeek == 6 ? blue : centred; }
  Format* workType(int type) const {
    switch (type) {
      case WORK_TYPE_EARLY:
        return green;
      case WORK_TYPE_EVENING:
        return blue;
      case WORK_TYPE_LATE_NIGHT:
      case WORK_TYPE_ALL_NIGHT:
        return red;
      default:
        return centred;
    }
  }
  // The bounds are exclusive: 101 is red, 100 and 51 are blue, 50 and 1 are green, and zero or a
  // negative score stays centred.
  Format* score(int s) const { return s > 100 ? red : s > 50 ? blue : s > 0 ? green : centred; }
};

// Sunday comes first, to match wDayOfWeek.
const char16_t* const kWeekdayLetters[7] = {u"일", u"월", u"화", u"수", u"목", u"금", u"토"};

// A day outside 0 to 6 gives an empty string rather than a read past the table.
const char16_t* WeekdayLetter(int dayOfWeek) {
  return dayOfWeek >= 0 && dayOfWeek < 7 ? kWeekdayLetters[dayOfWeek] : u"";
}

// The column letters of a zero-based index ("A", "Z", "AA", ...).
std::u16string ColumnName(int col) {
  // Letters have no zero digit, hence the n - 1 in both steps. Index 25 has n = 26, gives 'Z' and
  // stops at 25 / 26 = 0; index 27 has n = 28, gives 'B', goes on with 27 / 26 = 1 and puts 'A' in
  // front, "AB".
  std::u16string name;
  for (int n = col + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  return name;
}

// The score that decides the colour of a score cell; the formula beside it
// weighs the same counters with the sheet's weights.
int Score(int documentsAdded, int documentsModified, int sourcesModified, int sourcesAdded, int headerFiles,
          int sourcesDeleted, int documentsDeleted, int objectFiles) {
  // One added document, one modified source, two header files and one object file give 10 * (1 +
  // 2) + 2 - 3 = 29, which RowFormats::score shows in green. All eight parameters are ints, so a
  // swapped argument would still compile; callers must keep this order.
  return 10 * (documentsAdded + 2 * (documentsModified + sourcesModified) + sourcesAdded) + headerFiles -
         3 * (sourcesDeleted + documentsDeleted + objectFiles);
}

// The fifteen file-class counters of columns W..AK (item row) and N..AB (user
// row), in caption order; the first eight are the "red" classes.
template <class R>
void FileClassCounters(const R& r, int out[15]) {
  // A template because commit_log_s and commit_user_s share these member names but not a type. The
  // position in this list decides the column: index 2, sources_modified, lands in Y of an item row
  // that starts at column A. Reordering moves values away from their captions and from the offsets
  // used in the formulas.
  const int v[15] = {r.header_files,  r.sources_added,   r.sources_modified, r.sources_deleted, r.documents_added,
                     r.documents_modified, r.documents_deleted, r.project_files, r.archive_files, r.executable_files,
                     r.library_files, r.image_files,     r.object_files,     r.objects_deleted, r.other_files};
  for (int i = 0; i < 15; ++i) out[i] = v[i];
}
// Indexes 0 to 7, header files to project files, turn red when non-zero; the remaining seven turn
// blue.
constexpr int kRedClasses = 8;

void WriteText(Sheet* sheet, int row, int col, const TCHAR* text, Format* format) {
  sheet->writeStr(row, col, Text(text), format);
}

// A cell merged over rows/columns with `format` on every cell of the range,
// so that the border runs round the whole block.
void WriteMerged(Sheet* sheet, int row, int col, int rowLast, int colLast, std::u16string_view text, Format* format) {
  // The top-left cell is skipped here because it receives the text below. For K1:O2 that makes
  // nine blanks and one text cell.
  for (int r = row; r <= rowLast; ++r)
    for (int c = col; c <= colLast; ++c)
      if (r != row || c != col) sheet->writeBlank(r, c, format);
  sheet->writeStr(row, col, text, format);
  // setMerge takes both rows and then both columns, unlike this function's own parameter order.
  sheet->setMerge(row, rowLast, col, colLast);
}

// A negative colour leaves the font's colour unset. Null is returned when the book refuses a font,
// and WorkReportStylesCreate checks for that at its end.
Font* AddFont(Book* book, const char16_t* face, double size, bool bold, int color) {
  Font* f = book->addFont();
  if (!f) return nullptr;
  f->setName(face);
  f->setSize(size);
  f->setBold(bold);
  if (color >= 0) f->setColor(color);
  return f;
}

// A negative `fill` means no fill. A null font is skipped instead of failing here, since the final
// check in WorkReportStylesCreate covers the fonts too.
Format* AddFormat(Book* book, HAlign align, int borderColor, int fill, Font* font, bool wrap) {
  Format* f = book->addFormat();
  if (!f) return nullptr;
  f->setAlignH(align);
  f->setAlignV(VAlign::Center);
  f->setBorder(BorderStyle::Thin);
  f->setBorderColor(borderColor);
  if (fill >= 0) {
    f->setFillPattern(FillPattern::Solid);
    f->setPatternForegroundColor(fill);
  }
  if (font) f->setFont(font);
  f->setWrap(wrap);
  return f;
}

// Captions go to the first row and the numbers right below them, in row 2 of the sheet, where the
// score formulas look them up as $T$2, $N$2 and so on. The captions must be written before the
// loop, which advances `col`.
void WriteWeights(Sheet* sheet, int col, const char16_t* captions, std::initializer_list<int> weights,
                  const WorkReportStyles& st) {
  CodeGenWriteRowDataToExcel(sheet, 0, col, captions, u';', 0, st.weightHeader);
  for (int w : weights) sheet->writeNum(1, col++, w, st.centred);
}

}  // namespace

// The hour bands are 23 to 2 late night, 3 to 5 all night, 6 to 8 early, 9 to 18 normal and 19 to
// 22 evening. `holiday` can be set when `weekend` is not: Monday at 1:00 gives the holiday
// late-night label with holiday 1 and weekend 0. Both output flags may be null.
int GfxGetWorkTypeByTime(TCHAR* label, int dayOfWeek, int hour, int* weekend, int* holiday) {
  const int isWeekend = dayOfWeek == 0 || dayOfWeek == 6 ? 1 : 0;
  int isHoliday = isWeekend;
  int type = WORK_TYPE_NORMAL;
  // The band is worked out only along with the label. With a null label the result is
  // WORK_TYPE_NORMAL and `holiday` equals `weekend`. A given buffer must hold WORK_TYPE_LABEL_MAX
  // characters.
  if (label) {
    const char16_t* text = u"";
    // This test has to come first: it takes 23 away from the `>= 19` branch and 0 to 2 away from
    // the `<= 5` branch.
    if (hour < 3 || hour > 22) {
      // The small hours after a Sunday still belong to the weekend.
      if (dayOfWeek == 1 && hour < 3) isHoliday = 1;
      text = isHoliday ? u"휴일심야" : u"심야";
      type = WORK_TYPE_LATE_NIGHT;
    } else if (hour >= 19) {
      text = isHoliday ? u"휴일야근" : u"야근";
      type = WORK_TYPE_EVENING;
    } else if (hour <= 5) {
      // Monday from 3 to 5 is counted as holiday too, continuing the rule for the hours before 3.
      if (dayOfWeek == 1) isHoliday = 1;
      text = isHoliday ? u"휴일철야" : u"철야";
      type = WORK_TYPE_ALL_NIGHT;
    } else if (hour <= 8) {
      text = isHoliday ? u"휴일조근" : u"조근";
      type = WORK_TYPE_EARLY;
    }
    // Normal hours carry no text on a working day. On a weekend they get the holiday-work label,
    // while the type stays WORK_TYPE_NORMAL.
    if (!*text && isHoliday) text = u"휴일근무";
    tcsncpy(label, text, WORK_TYPE_LABEL_MAX - 1);
    // A bounded copy does not terminate a text that fills the limit, so the last slot is set by
    // hand.
    label[WORK_TYPE_LABEL_MAX - 1] = 0;
  }
  if (weekend) *weekend = isWeekend;
  if (holiday) *holiday = isHoliday;
  return type;
}

// Writes one row of 39 cells from `firstCol` and returns the column after the last, or `firstCol`
// itself when there is no sheet. Each branch must write as many cells as its alternative, because
// the captions and the formula offsets rely on fixed positions. `item` may be null for a row
// without a commit; the date then comes from `dateText`.
int GfxWriteWorkReportLog(Sheet* sheet, int row, int firstCol, int itemNo, const TCHAR* issueNo,
                          const TCHAR* repoName, const commit_log_s* item, const TCHAR* author, const TCHAR* email,
                          const TCHAR* dateText, const TCHAR* commitId, const TCHAR* title, const TCHAR* label,
                          int titled, const TCHAR* cause, const TCHAR* improvement, const TCHAR* verification,
                          const TCHAR* todo, const TCHAR* picture, int progress, double hours,
                          const TCHAR* addedNames, int addedCount, const TCHAR* modifiedNames, int modifiedCount,
                          Format* centred, Format* left, Format* red, Format* green, Format* blue) {
  if (!sheet) return firstCol;
  const RowFormats f{centred, left, red, green, blue};
  int col = firstCol;

  sheet->writeNum(row, col++, itemNo, f.centred);
  WriteText(sheet, row, col++, repoName, f.centred);
  WriteText(sheet, row, col++, author, f.centred);
  WriteText(sheet, row, col++, email, f.left);

  if (item) {
    const SYSTEMTIME& t = item->commit_time;
    sheet->writeStr(row, col++,
                    platform::StrFormatT(u"%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
                                         t.wMinute, t.wSecond),
                    f.centred);
    sheet->writeStr(row, col++, WeekdayLetter(t.wDayOfWeek), f.weekday(t.wDayOfWeek));
    TCHAR typeLabel[WORK_TYPE_LABEL_MAX] = {};
    const int type = GfxGetWorkTypeByTime(typeLabel, t.wDayOfWeek, t.wHour, nullptr, nullptr);
    sheet->writeStr(row, col++, typeLabel, f.workType(type));
  } else {
    WriteText(sheet, row, col++, dateText, f.centred);
    // Weekday and work type cannot be derived without a commit time; the two empty cells keep the
    // later columns in place.
    sheet->writeStr(row, col++, u"");
    sheet->writeStr(row, col++, u"");
  }

  WriteText(sheet, row, col++, commitId, f.centred);
  // `seq` numbers the items within one commit, and red marks the second and later ones.
  if (item)
    sheet->writeNum(row, col++, item->seq, item->seq >= 2 ? f.red : f.centred);
  else
    sheet->writeStr(row, col++, u"", f.centred);
  WriteText(sheet, row, col++, issueNo, f.centred);

  if (titled) {
    std::u16string composed;
    // Label "야근", issue 12, progress 50, 1.5 hours, title "Fix" and author "dev" give "야근[#12,
    // 50%, 1.5h] Fix (dev)". Without positive hours the hour part is dropped; without an issue
    // number the whole bracket is, and the label stands directly before the title.
    if (issueNo && *issueNo && hours > 0)
      composed = platform::StrFormatT(u"%s[#%s, %d%%, %.1fh] %s (%s)", Text(label), issueNo, progress, hours,
                                      Text(title), Text(author));
    else if (issueNo && *issueNo)
      composed = platform::StrFormatT(u"%s[#%s, %d%%] %s (%s)", Text(label), issueNo, progress, Text(title),
                                      Text(author));
    else
      composed = platform::StrFormatT(u"%s%s (%s)", Text(label), Text(title), Text(author));
    // The cut takes the end of the text, so an overlong title loses the author first.
    if (composed.size() > kTitleMax) composed.resize(kTitleMax);
    sheet->writeStr(row, col++, composed, f.left);
  } else {
    WriteText(sheet, row, col++, title, f.left);
  }

  WriteText(sheet, row, col++, cause, f.left);
  WriteText(sheet, row, col++, improvement, f.left);
  WriteText(sheet, row, col++, verification, f.left);
  WriteText(sheet, row, col++, todo, f.left);
  WriteText(sheet, row, col++, picture, f.left);
  // Red from 100, blue from 50 to 99, centred below.
  sheet->writeNum(row, col++, progress, progress >= 100 ? f.red : progress >= 50 ? f.blue : f.centred);
  sheet->writeNum(row, col++, hours, hours > 0 ? f.red : f.centred);

  // Further items of one commit show no files: the commit's files stay with
  // its first item.
  const bool chained = item && item->seq > 1;
  // Zeros and empty texts fill the same four cells, so a commit's files are not counted again in
  // each of its item rows.
  if (chained) {
    sheet->writeNum(row, col++, 0, f.centred);
    sheet->writeStr(row, col++, u"", f.left);
    sheet->writeNum(row, col++, 0, f.centred);
    sheet->writeStr(row, col++, u"", f.left);
  } else {
    sheet->writeNum(row, col++, addedCount, f.count(addedCount, f.blue));
    WriteText(sheet, row, col++, addedNames, f.left);
    sheet->writeNum(row, col++, modifiedCount, f.count(modifiedCount, f.red));
    WriteText(sheet, row, col++, modifiedNames, f.left);
  }

  // Stays 0 for a chained or missing item, which gives the score cell the centred format.
  int score = 0;
  if (item && !chained) {
    int counters[15];
    FileClassCounters(*item, counters);
    for (int i = 0; i < 15; ++i)
      sheet->writeNum(row, col++, counters[i], f.count(counters[i], i < kRedClasses ? f.red : f.blue));
    score = Score(item->documents_added, item->documents_modified, item->sources_modified, item->sources_added,
                  item->header_files, item->sources_deleted, item->documents_deleted, item->object_files);
  } else {
    // Real zeros rather than empty cells, so W to AK hold numbers in each row and the formula
    // comes out as 0.
    for (int i = 0; i < 15; ++i) sheet->writeNum(row, col++, 0, f.centred);
  }

  // =(Y+AB)*$T$2+(X+AA)*$U$2+AD+AI*$V$2 with the columns taken from the row's
  // start: sources and documents modified, added, project files, object files.
  const int n = row + 1;
  // Offsets count from the row's first column and the row number is one-based: with firstCol 0 and
  // row 4, at(24) is "Y5". A cell inserted further left in this function shifts these offsets.
  auto at = [&](int offset) { return ColumnName(firstCol + offset) + platform::StrFormatT(u"%d", n); };
  // For that row the text is =(Y5+AB5)*$T$2+(X5+AA5)*$U$2+AD5+AI5*$V$2. With the weights 30, 10
  // and -3, one modified source and two object files give 30 - 6 = 24. The weight cells are
  // absolute and do not move with `firstCol`.
  const std::u16string formula = u"=(" + at(24) + u"+" + at(27) + u")*$T$2+(" + at(23) + u"+" + at(26) +
                                 u")*$U$2+" + at(29) + u"+" + at(34) + u"*$V$2";
  // The cell holds the formula, while `score` only picks the colour. Editing a weight in the sheet
  // therefore changes the number but not the format.
  sheet->writeFormulaNum(row, col++, formula, 0, f.score(score));
  sheet->writeStr(row, col++, u"", f.centred);
  return col;
}

// Writes one row of 29 cells per user and returns the next free column; without a sheet or user
// nothing is written and `firstCol` comes back.
int GfxWriteWorkReportUserLog(Sheet* sheet, int row, int firstCol, int rowNo, const TCHAR* repoName,
                              const commit_user_s* user, Format* centred, Format* left, Format* red, Format* green,
                              Format* blue) {
  if (!sheet || !user) return firstCol;
  const RowFormats f{centred, left, red, green, blue};
  // The first commit decides weekday and work type for the whole row, even when later commits fall
  // into another band.
  const SYSTEMTIME& t = user->first_commit;
  int col = firstCol;

  sheet->writeNum(row, col++, rowNo, f.centred);
  WriteText(sheet, row, col++, repoName, f.centred);
  WriteText(sheet, row, col++, user->user_name, f.centred);
  WriteText(sheet, row, col++, user->email, f.left);
  WriteText(sheet, row, col++, user->first_commit_text, f.centred);
  sheet->writeStr(row, col++, WeekdayLetter(t.wDayOfWeek), f.weekday(t.wDayOfWeek));

  // Times are packed as hour * 100 + minute, so 1430 is 14:30. A single point in time is shown as
  // "~14:30".
  const int e = user->earliest_hhmm, l = user->latest_hhmm;
  std::u16string span;
  if (e == l) {
    span = platform::StrFormatT(u"~%d:%02d", e / 100, e % 100);
  } else {
    // Both ends are turned into minutes first, as packed values do not subtract: 950 to 1010 is
    // 610 - 590 = 20 minutes, not 60, and prints as "9:50~10:10(0:20)". The latest time must not
    // lie before the earliest, or the length turns negative.
    const int minutes = (l / 100 * 60 + l % 100) - (e / 100 * 60 + e % 100);
    span = platform::StrFormatT(u"%d:%02d~%d:%02d(%d:%d)", e / 100, e % 100, l / 100, l % 100, minutes / 60,
                                minutes % 60);
  }
  sheet->writeStr(row, col++, span, f.centred);

  TCHAR typeLabel[WORK_TYPE_LABEL_MAX] = {};
  const int type = GfxGetWorkTypeByTime(typeLabel, t.wDayOfWeek, t.wHour, nullptr, nullptr);
  sheet->writeStr(row, col++, typeLabel, f.workType(type));

  // The counts here turn red from 1 on, added files included, whereas an item row shows its added
  // count in blue.
  sheet->writeNum(row, col++, user->commit_count, f.count(user->commit_count, f.red));
  sheet->writeNum(row, col++, user->added_count, f.count(user->added_count, f.red));
  WriteText(sheet, row, col++, user->added_names, f.centred);
  sheet->writeNum(row, col++, user->modified_count, f.count(user->modified_count, f.red));
  WriteText(sheet, row, col++, user->modified_names, f.centred);

  int counters[15];
  FileClassCounters(*user, counters);
  for (int i = 0; i < 15; ++i)
    sheet->writeNum(row, col++, counters[i], f.count(counters[i], i < kRedClasses ? f.red : f.blue));

  // =(P+R)*$N$2+(O-P+Q-R)*$O$2+N+Y*$P$2+I*$Q$2: modified sources and
  // documents, the added ones beyond them, header files, object files and
  // the number of items.
  const int n = row + 1;
  auto at = [&](int offset) { return ColumnName(firstCol + offset) + platform::StrFormatT(u"%d", n); };
  const std::u16string formula = u"=(" + at(15) + u"+" + at(17) + u")*$N$2+(" + at(14) + u"-" + at(15) + u"+" +
                                 at(16) + u"-" + at(17) + u")*$O$2+" + at(13) + u"+" + at(24) + u"*$P$2+" +
                                 at(8) + u"*$Q$2";
  const int score = Score(user->documents_added, user->documents_modified, user->sources_modified,
                          user->sources_added, user->header_files, user->sources_deleted, user->documents_deleted,
                          user->object_files);
  // As in the item row, the colour is settled now from Score, and the displayed number is left to
  // the formula.
  sheet->writeFormulaNum(row, col++, formula, 0, f.score(score));
  return col;
}

// Builds the set in a local copy and hands it over only when complete, so a failure returns false
// with `*out` untouched.
bool WorkReportStylesCreate(Book* book, WorkReportStyles* out) {
  if (!book || !out) return false;
  WorkReportStyles s;
  s.bodyFont = AddFont(book, u"Times New Roman", 9, false, -1);
  s.headerFont = AddFont(book, u"Arial", 10, true, -1);
  s.titleFont = AddFont(book, u"Arial", 12, true, kWhite);
  s.redFont = AddFont(book, u"Times New Roman", 10, false, kRed);
  s.blueFont = AddFont(book, u"Times New Roman", 10, false, kBlue);
  s.greenFont = AddFont(book, u"Times New Roman", 10, false, kGreen);
  s.title = AddFormat(book, HAlign::Center, kBlack, kLightBlue, s.titleFont, false);
  s.centred = AddFormat(book, HAlign::Center, kBlack, -1, s.bodyFont, true);
  s.left = AddFormat(book, HAlign::Left, kBlack, -1, s.bodyFont, true);
  // The three coloured formats use their colour for the border as well as for the text.
  s.red = AddFormat(book, HAlign::Center, kRed, -1, s.redFont, true);
  s.green = AddFormat(book, HAlign::Center, kGreen, -1, s.greenFont, true);
  s.blue = AddFormat(book, HAlign::Center, kBlue, -1, s.blueFont, true);
  s.columnHeader = AddFormat(book, HAlign::Center, kBlack, kIvory, s.headerFont, true);
  s.weightHeader = AddFormat(book, HAlign::Center, kBlack, kLime, s.headerFont, true);
  // The one place where failed fonts and formats are noticed; a style added above must be added to
  // this test too.
  if (!s.bodyFont || !s.headerFont || !s.titleFont || !s.redFont || !s.blueFont || !s.greenFont || !s.title ||
      !s.centred || !s.left || !s.red || !s.green || !s.blue || !s.columnHeader || !s.weightHeader)
    return false;
  *out = s;
  return true;
}

// Returns the length of the text. The buffer is emptied before the dates are checked, so a null
// date or one with year 0 leaves a valid empty string and returns 0.
int WorkReportPeriodText(const SYSTEMTIME* start, const SYSTEMTIME* end, TCHAR* out, int size) {
  if (!out || size <= 0) return 0;
  out[0] = 0;
  if (!start || !end || !start->wYear || !end->wYear) return 0;
  const int n = FormatT(out, static_cast<size_t>(size), u"%04d.%02d.%02d ~ %04d.%02d.%02d", start->wYear,
                        start->wMonth, start->wDay, end->wYear, end->wMonth, end->wDay);
  // With four-digit years the text has 10 + 3 + 10 = 23 characters and needs room for 24. A length
  // that does not fit is reported as size - 1, the most that can stand before the terminator.
  return n < size ? n : size - 1;
}

// Shared by both caption rows of the commits sheet, so the two blocks keep the same columns. They
// start at column A, in the cell order of GfxWriteWorkReportUserLog.
int WorkReportWriteUserCaptions(Sheet* sheet, int row, Format* format) {
  return CodeGenWriteRowDataToExcel(sheet, row, 0, WORK_REPORT_USER_CAPTIONS, u';', u':', format);
}

// Prepares the sheets with titles, weights and captions; the data rows are left to the two row
// writers. `*out` is reset first and filled only at the end, so after a failure it holds an empty
// WorkReportBook.
bool WorkReportBookCreate(WorkReportBook* out, const SYSTEMTIME* start, const SYSTEMTIME* end,
                          const TCHAR* outputPath) {
  if (!out) return false;
  *out = WorkReportBook();
  WorkReportBook b;
  // Without a path the Xml kind is used; with one, the choice is left to CreateForPath.
  b.book = outputPath ? Book::CreateForPath(outputPath) : Book::Create(platform::workbook::BookKind::Xml);
  // `&b` is passed as a WorkReportStyles pointer, so the assignment inside replaces only the style
  // part of `b` and leaves `b.book` alone. The book must exist before this call, since the fonts
  // and formats are added to it.
  if (!b.book || !WorkReportStylesCreate(b.book.get(), &b)) return false;
  b.weekly = b.book->addSheet(WORK_REPORT_SHEET_WEEKLY);
  b.issues = b.book->addSheet(WORK_REPORT_SHEET_ISSUES);
  b.commits = b.book->addSheet(WORK_REPORT_SHEET_COMMITS);
  if (!b.weekly || !b.issues || !b.commits) return false;

  // Well above the 23 characters of a usual period. Missing dates give an empty text, and the
  // merged cell is still drawn.
  TCHAR period[64];
  WorkReportPeriodText(start, end, period, 64);

  // Weekly: title K1:O2, period P1:Q2, weights T1:V2, captions row 4.
  WriteMerged(b.weekly, 0, 10, 1, 14, WORK_REPORT_TITLE_WEEKLY, b.title);
  WriteMerged(b.weekly, 0, 15, 0, 16, WORK_REPORT_PERIOD_CAPTION, b.weightHeader);
  WriteMerged(b.weekly, 1, 15, 1, 16, period, b.centred);
  // Column 19 is T, the column that the item row's formula names outright, so moving this block
  // means changing that formula as well.
  WriteWeights(b.weekly, 19, WORK_REPORT_WEIGHT_CAPTIONS, {30, 10, -3}, b);
  CodeGenWriteRowDataToExcel(b.weekly, WORK_REPORT_CAPTION_ROW, 0, WORK_REPORT_LOG_CAPTIONS, u';', u':',
                             b.columnHeader);

  // Per-user issues: title K1:O2, weights T1:V2, captions row 4.
  WriteMerged(b.issues, 0, 10, 1, 14, WORK_REPORT_TITLE_ISSUES, b.title);
  // The formula names its weight cells without a sheet, so they resolve within the sheet that
  // holds the row. This sheet therefore needs its own copy of the weights.
  WriteWeights(b.issues, 19, WORK_REPORT_WEIGHT_CAPTIONS, {30, 10, -3}, b);
  CodeGenWriteRowDataToExcel(b.issues, WORK_REPORT_CAPTION_ROW, 0, WORK_REPORT_LOG_CAPTIONS, u';', u':',
                             b.columnHeader);

  // Per-user commits: weights N1:Q2, title D1:I2, captions rows 4 and 15.
  WriteWeights(b.commits, 13, WORK_REPORT_USER_WEIGHT_CAPTIONS, {30, 10, -3, 5}, b);
  WriteMerged(b.commits, 0, 3, 1, 8, WORK_REPORT_TITLE_COMMITS, b.title);
  WorkReportWriteUserCaptions(b.commits, WORK_REPORT_CAPTION_ROW, b.columnHeader);
  // A second caption row further down the same sheet, which leaves the rows between the two for
  // the first block's data.
  WorkReportWriteUserCaptions(b.commits, WORK_REPORT_DAY_CAPTION_ROW, b.columnHeader);

  *out = std::move(b);
  return true;
}
