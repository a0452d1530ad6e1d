// Row texts into sheet cells, dates out of them.
#include "codegen_excel.h"

#include <cstdio>
#include <string>

#include "str_date.h"

namespace {

using platform::workbook::CellType;
using platform::workbook::Sheet;

// Splits a text into the cells of a sheet row, and reads a cell back as a date.
// CodeGenWriteRowDataToExcel may also take a column width from behind a mark in each part, using
// ReadWidthNumber. CodeGenGetDateValueFromExcelCell tries the cell's text first and its numeric
// date value second.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The width number after a mark: optional blanks, an optional sign, digits.
// False when no digit follows.
bool ReadWidthNumber(std::u16string_view text, long long* value) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return false;
  long long v = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Further digits are consumed but no longer added, so a long run of digits can't overflow v.
    if (v < 1000000000LL) v = v * 10 + (text[i] - u'0');  // widths past that mean nothing
  }
  *value = negative ? -v : v;
  return true;
}

}  // namespace

int CodeGenWriteRowDataToExcel(Sheet* sheet, int row, int firstCol, const TCHAR* text, TCHAR separator,
                               TCHAR widthMark, platform::workbook::Format* format) {
  if (!sheet || !text) return firstCol;
  int col = firstCol;
  const std::u16string_view all(text);
  size_t pos = 0;
  // pos ends up past the text after the last part, so "a;b;" writes two cells, while "a;;b" writes
  // three with an empty one in the middle.
  while (pos < all.size()) {
    size_t end = separator ? all.find(separator, pos) : std::u16string_view::npos;
    if (end == std::u16string_view::npos) end = all.size();
    std::u16string_view part = all.substr(pos, end - pos);
    pos = end + 1;
    while (!part.empty() && IsSpace(part.front())) part.remove_prefix(1);
    // The cut comes before the search for the width mark, so a mark beyond the limit has no
    // effect.
    if (part.size() > CODEGEN_EXCEL_PART_MAX) part = part.substr(0, CODEGEN_EXCEL_PART_MAX);
    while (!part.empty() && IsSpace(part.back())) part.remove_suffix(1);
    if (widthMark) {
      const size_t mark = part.find(widthMark);
      if (mark != std::u16string_view::npos) {
        long long n = 0;
        // The number is divided by 6 for the column width: with '#' as the mark, "Name#120" sets
        // width 20 and writes Name. -12 gives -2 and is ignored.
        if (ReadWidthNumber(part.substr(mark + 1), &n) && n / 6 >= 0)
          sheet->setCol(col, col, static_cast<double>(n / 6));
        part = part.substr(0, mark);
      }
    }
    sheet->writeStr(row, col, part, format);
    ++col;
  }
  // The column after the last one written, so a further call can continue the row.
  return col;
}

int CodeGenGetDateValueFromExcelCell(const Sheet* sheet, int row, int col, SYSTEMTIME* date, TCHAR* text,
                                     TCHAR prefix, TCHAR suffix) {
  if (!sheet || !date) return 0;
  *date = SYSTEMTIME{};
  if (const TCHAR* cellText = sheet->readStr(row, col)) {
    // The reader's work buffer is small; a date never needs more than this.
    TCHAR head[64];
    size_t n = 0;
    for (; cellText[n] && n + 1 < sizeof head / sizeof head[0]; ++n) head[n] = cellText[n];
    head[n] = 0;
    Str2DateTimeW(head, date, nullptr, 0, nullptr, 0);
  }
  // Year 0 means that the text gave no date. The structure is cleared again, so parts left by the
  // failed parse don't mix with the numeric value.
  if (date->wYear == 0) {
    *date = SYSTEMTIME{};
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (sheet->cellType(row, col) == CellType::Number && sheet->readNum(row, col) > 0 &&
        sheet->readDate(row, col, &y, &m, &d, &hh, &mm, &ss)) {
      date->wYear = static_cast<WORD>(y);
      date->wMonth = static_cast<WORD>(m);
      date->wDay = static_cast<WORD>(d);
      date->wHour = static_cast<WORD>(hh);
      date->wMinute = static_cast<WORD>(mm);
      date->wSecond = static_cast<WORD>(ss);
    }
  }
  const bool have = date->wYear != 0;
  if (text) {
    // Needs room for 13 characters with a four-digit year: prefix, ten for the date, suffix and
    // the terminator. Without a date the text is empty, with neither prefix nor suffix.
    TCHAR* w = text;
    if (have) {
      if (prefix) *w++ = prefix;
      char digits[32];
      std::snprintf(digits, sizeof digits, "%04d-%02d-%02d", date->wYear, date->wMonth, date->wDay);
      for (const char* p = digits; *p; ++p) *w++ = static_cast<TCHAR>(*p);
      if (suffix) *w++ = suffix;
    }
    *w = 0;
  }
  return have ? 1 : 0;
}
