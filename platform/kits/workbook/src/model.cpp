// The book model: books, sheets, cells, formats, fonts, the palette and dates.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

#include "internal.h"

namespace platform::workbook {

using namespace detail;

namespace {

// The classic palette, indexes 8..63.
constexpr uint32_t kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 8..15
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 16..23
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 24..31
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 32..39
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 40..47
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 48..55
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 56..63
};

// Colours of the default document theme (lt1, dk1, lt2, dk2, accent1..6,
// hyperlink, followed hyperlink), for colours a file gives as theme colours.
constexpr uint32_t kThemeRgb[12] = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
                                    0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};

// Days from 1970-01-01 to a Gregorian date, negative before it. The year is taken to start in
// March, so that a leap day falls at its end, and is split into 400-year eras of 146097 days. For
// 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 -
// 719468 = 0. Month and day must already be valid.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted first to round down; yoe then
  // stays in 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // (153 * mp + 2) / 5 gives the days before month mp counted from March: 0 for March, 31 for
  // April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil over the same March-based eras. For z = 0: doe 135080, yoe 369, doy
// 306, mp 10, which is 1 January, so the year goes from 1969 to 1970.
void CivilFromDays(int64_t z, int* y, int* m, int* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned dd = doy - (153 * mp + 2) / 5 + 1;
  const unsigned mm = mp + (mp < 10 ? 3 : -9);
  *y = static_cast<int>(yy + (mm <= 2));
  *m = static_cast<int>(mm);
  *d = static_cast<int>(dd);
}

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

constexpr double kMaxSerial = 2958466.0;  // the day after 9999-12-31

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

// Indexes 0..7 are second numbers for 8..15, so 2 and 10 are both red. 65 gives white; 64 and
// numbers outside the table give black.
uint32_t PaletteRgb(int index) {
  if (index >= 0 && index < 8) index += 8;
  if (index >= 8 && index <= 63) return kPalette[index - 8];
  if (index == 65) return 0xFFFFFF;
  return 0x000000;
}

// Picks the index in 8..63 with the least squared distance over red, green and blue, ignoring the
// top byte of `rgb`. The comparison is strict, so the lowest of equal entries wins: 0x0000FF
// stands at 12 and 39 and gives 12.
int NearestPaletteIndex(uint32_t rgb) {
  int best = 8;
  long bestDist = -1;
  for (int i = 8; i <= 63; ++i) {
    const uint32_t p = kPalette[i - 8];
    const long dr = static_cast<long>((p >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
    const long dg = static_cast<long>((p >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
    const long db = static_cast<long>(p & 0xFF) - static_cast<long>(rgb & 0xFF);
    const long dist = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || dist < bestDist) {
      best = i;
      bestDist = dist;
    }
  }
  return best;
}

// Turns a date and time into a serial, whole days plus the fraction of a day, or -1.0 when a part
// is out of range. In the 1900 system 1900-01-01 is 1, 1900-02-28 is 59 and 1900-03-01 is 61; in
// the 1904 system 1904-01-01 is 0. Noon alone, with year, month and day 0, is 0.5.
double DatePack(int year, int month, int day, int hour, int minute, int second, int msec, bool date1904) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    return -1.0;
  const double time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
  // A time of day alone.
  if (year == 0 && month == 0 && day == 0) return time;
  // The month has to be checked before DaysInMonth runs, which uses it as a table index.
  if (month < 1 || month > 12 || year > 9999 || day < 1) return -1.0;
  double days;
  if (date1904) {
    if (year < 1904) return -1.0;
    if (day > DaysInMonth(year, month)) return -1.0;
    days = static_cast<double>(DaysFromCivil(year, month, day) - DaysFromCivil(1904, 1, 1));
  } else {
    if (year < 1900) return -1.0;
    if (year == 1900 && month == 2 && day == 29) {
      days = 60.0;  // the leap day 1900 did not have, kept for compatibility with the file format
    } else {
      if (day > DaysInMonth(year, month)) return -1.0;
      days = static_cast<double>(DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 31));
      if (days >= 60.0) days += 1.0;
    }
  }
  return days + time;
}

// Reverse of DatePack; each output pointer may be null. In the 1900 system 60.5 gives 1900-02-29
// 12:00, and 61 gives 1900-03-01. A negative, non-finite or too large serial returns false and
// leaves the outputs untouched.
bool DateUnpack(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second, int* msec,
                bool date1904) {
  if (!std::isfinite(serial) || serial < 0.0 || serial >= kMaxSerial) return false;
  int64_t days = static_cast<int64_t>(std::floor(serial));
  // Rounding to whole milliseconds hides the error of the binary fraction; without it a time
  // packed as 10:30:00 could come back as 10:29:59.999.
  int64_t ms = std::llround((serial - static_cast<double>(days)) * 86400000.0);
  // A fraction just under 1 can round up to a full day, which has to carry into the date, or the
  // hour would be 24.
  if (ms >= 86400000) {
    ++days;
    ms -= 86400000;
  }
  int y, m, d;
  if (date1904) {
    CivilFromDays(DaysFromCivil(1904, 1, 1) + days, &y, &m, &d);
  } else if (days == 0) {
    y = 1900, m = 1, d = 0;  // the serial 0 shows as 1900-01-00
  } else if (days == 60) {
    y = 1900, m = 2, d = 29;
  } else {
    CivilFromDays(DaysFromCivil(1899, 12, 31) + (days > 60 ? days - 1 : days), &y, &m, &d);
  }
  if (year) *year = y;
  if (month) *month = m;
  if (day) *day = d;
  if (hour) *hour = static_cast<int>(ms / 3600000);
  if (minute) *minute = static_cast<int>(ms / 60000 % 60);
  if (second) *second = static_cast<int>(ms / 1000 % 60);
  if (msec) *msec = static_cast<int>(ms % 1000);
  return true;
}

// Decides whether a number format code shows a date or time by looking for y, m, d, h or s, in
// either case, outside quoted text, escapes and brackets. `yyyy-mm-dd` and `[h]:mm` pass; `0.00`,
// `[Red]0` and `0 "days"` do not. A quote or bracket left open ends the scan with false.
bool IsDateFormatCode(std::u16string_view code) {
  for (size_t i = 0; i < code.size(); ++i) {
    const char16_t c = code[i];
    if (c == u'"') {
      const size_t end = code.find(u'"', i + 1);
      if (end == std::u16string_view::npos) return false;
      i = end;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;  // the next character is shown or used as padding
    } else if (c == u'[') {
      const size_t end = code.find(u']', i + 1);
      if (end == std::u16string_view::npos) return false;
      // [h], [mm], [ss]: elapsed time; [Red], [$-412], [>100]: not dates.
      const std::u16string_view in = code.substr(i + 1, end - i - 1);
      // all_of is true on an empty range, so `[]` needs a test of its own to be skipped and not
      // taken for elapsed time.
      if (!in.empty() && std::all_of(in.begin(), in.end(), [](char16_t x) {
            x = AsciiLower(x);
            return x == u'h' || x == u'm' || x == u's';
          }))
        return true;
      i = end;
    } else {
      const char16_t l = AsciiLower(c);
      if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's') return true;
    }
  }
  return false;
}

namespace detail {

bool IsBuiltinDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// Resolves a colour to 0xRRGGBB. `fallback` stands in for no colour, an automatic one, palette
// index 64 and theme numbers from 12 up; in the last case a tint still applies to it.
uint32_t ColorRgb(const Color& c, uint32_t fallback) {
  switch (c.kind) {
    case Color::Indexed:
      return c.value == 64 ? fallback : PaletteRgb(static_cast<int>(c.value));
    case Color::Rgb:
      return c.value & 0xFFFFFF;
    case Color::Theme: {
      uint32_t rgb = c.value < 12 ? kThemeRgb[c.value] : fallback;
      if (c.tint != 0.0) {
        // A negative tint scales the channel toward 0, a positive one moves it toward 255. Theme
        // colour 0xC0504D with tint -0.25 has channels 192, 80 and 77, which become 144, 60 and
        // 58, so the result is 0x903C3A.
        auto shade = [&](uint32_t v) {
          double x = static_cast<double>(v);
          x = c.tint < 0 ? x * (1.0 + c.tint) : x + (255.0 - x) * c.tint;
          return static_cast<uint32_t>(std::clamp(std::lround(x), 0l, 255l));
        };
        rgb = (shade((rgb >> 16) & 0xFF) << 16) | (shade((rgb >> 8) & 0xFF) << 8) | shade(rgb & 0xFF);
      }
      return rgb;
    }
    default:
      return fallback;
  }
}

// An indexed colour keeps its stored number, 64 and 65 included. RGB and theme colours lose
// precision, as they come back as the nearest palette entry.
int ColorIndex(const Color& c, int fallback) {
  if (c.kind == Color::Indexed) return static_cast<int>(c.value);
  if (c.kind == Color::Rgb || c.kind == Color::Theme) return NearestPaletteIndex(ColorRgb(c, 0));
  return fallback;
}

// `owner` and `index` are left out, so fonts in different slots or books compare equal when their
// attributes match.
bool FontData::operator==(const FontData& o) const {
  return name == o.name && size == o.size && bold == o.bold && italic == o.italic && strike == o.strike &&
         underline == o.underline && script == o.script && color == o.color && family == o.family &&
         charset == o.charset && scheme == o.scheme;
}

// Does not fail on malformed input but puts U+FFFD in its place; overlong forms, encoded
// surrogates and values above 0x10FFFF count as malformed. Code points from 0x10000 up become a
// surrogate pair.
std::u16string Utf8To16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      out.push_back(c);
      ++p;
      continue;
    }
    int n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07;
    else {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    // The sequence needs n bytes after its lead. When the text ends first, one U+FFFD stands for
    // the rest and decoding stops, so p[i] below does not read past the end.
    if (end - p <= n) {
      out.push_back(0xFFFD);
      break;
    }
    bool good = true;
    for (int i = 1; i <= n; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        good = false;
        // n becomes the number of continuation bytes that were valid, so the byte that broke the
        // sequence is decoded afresh: E2 82 41 gives U+FFFD and then 'A'.
        n = i - 1;
        break;
      }
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += n + 1;
    // The least code point that needs n continuation bytes; a smaller one was written too long, as
    // C0 80 is for 0.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!good || cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
    } else if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// Appends to `out` and keeps what it holds. A surrogate pair is joined into one code point of four
// bytes: D83D DE00 is U+1F600 and becomes F0 9F 98 80. A surrogate without its partner becomes
// U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf16To8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendUtf8(out, s);
  return out;
}

// Folds only A..Z, so other letters must match exactly: `Data` equals `DATA`, but `É` differs from
// `é`. Sheet name checks and lookups build on this.
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string FsPath(std::u16string_view path) {
  std::string s = Utf16To8(path);
  // Replacing bytes after the conversion cannot damage other characters, because in UTF-8 a byte
  // below 0x80 is always a character of its own.
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// ---- sheet rows and cells ----

Row* SheetData::findRow(int r) {
  // The last row is tried first, which makes writing in row order cheap; the binary search relies
  // on `rows` being sorted. The pointer lasts only until rows are inserted or erased.
  if (!rows.empty() && rows.back().index == r) return &rows.back();
  auto it = std::lower_bound(rows.begin(), rows.end(), r, [](const Row& x, int v) { return x.index < v; });
  return (it != rows.end() && it->index == r) ? &*it : nullptr;
}

const Row* SheetData::findRow(int r) const { return const_cast<SheetData*>(this)->findRow(r); }

// Keeps `rows` sorted and free of duplicates, on which findRow and the row operations rely.
// Ascending rows are appended; one that lands in between moves the rows after it, so earlier
// references to rows may dangle.
Row& SheetData::rowAt(int r) {
  if (rows.empty() || rows.back().index < r) {
    rows.emplace_back();
    rows.back().index = r;
    return rows.back();
  }
  auto it = std::lower_bound(rows.begin(), rows.end(), r, [](const Row& x, int v) { return x.index < v; });
  if (it != rows.end() && it->index == r) return *it;
  it = rows.emplace(it);
  it->index = r;
  return *it;
}

Cell* SheetData::findCell(int r, int c) {
  Row* row = findRow(r);
  if (!row) return nullptr;
  auto& cells = row->cells;
  if (!cells.empty() && cells.back().col == c) return &cells.back();
  auto it = std::lower_bound(cells.begin(), cells.end(), c, [](const Cell& x, int v) { return x.col < v; });
  return (it != cells.end() && it->col == c) ? &*it : nullptr;
}

const Cell* SheetData::findCell(int r, int c) const { return const_cast<SheetData*>(this)->findCell(r, c); }

// Finds or inserts the cell, keeping the row sorted by column and the owner's cellCount in step.
// `c` must already be in range, as the column is narrowed to 16 bits. The reference lasts until
// cells or rows are next inserted or erased.
Cell& SheetData::cellAt(int r, int c) {
  Row& row = rowAt(r);
  auto& cells = row.cells;
  dimsValid = false;
  if (cells.empty() || cells.back().col < c) {
    cells.emplace_back();
    cells.back().col = static_cast<uint16_t>(c);
    ++owner->cellCount;
    return cells.back();
  }
  auto it = std::lower_bound(cells.begin(), cells.end(), c, [](const Cell& x, int v) { return x.col < v; });
  if (it != cells.end() && it->col == c) return *it;
  it = cells.emplace(it);
  it->col = static_cast<uint16_t>(c);
  ++owner->cellCount;
  return *it;
}

// Recomputes the used bounds unless the cache holds. Firsts are inclusive and lasts exclusive:
// cells at (2, 1) and (5, 3) give rows 2..6 and columns 1..4. Rows without cells do not count, and
// with no cells all four are 0. Code that adds, removes or moves cells has to clear dimsValid.
void SheetData::computeDims() const {
  if (dimsValid) return;
  dimR1 = dimR2 = dimC1 = dimC2 = 0;
  bool any = false;
  for (const Row& row : rows) {
    if (row.cells.empty()) continue;
    if (!any) {
      dimR1 = row.index;
      dimC1 = row.cells.front().col;
      dimC2 = row.cells.back().col + 1;
      any = true;
    }
    dimR2 = row.index + 1;
    dimC1 = std::min<int>(dimC1, row.cells.front().col);
    dimC2 = std::max<int>(dimC2, row.cells.back().col + 1);
  }
  dimsValid = true;
}

// ---- book ----

BookData::BookData() { reset(); }

// Drops the whole content, so Sheet, Font, Format and text pointers handed out before become
// invalid. `book`, `kind`, `error` and `message` stay as they are. The constructor runs it too, so
// a new book has font 0, format 0 and string 0.
void BookData::reset() {
  sheets.clear();
  formats.clear();
  fonts.clear();
  numFmts.clear();
  // The index goes before the deque because its keys are views into the strings.
  stringIndex.clear();
  strings.clear();
  cellCount = 0;
  date1904 = false;
  otherParts.clear();
  contentDefaults.clear();
  contentOverrides.clear();
  packageRels.clear();
  workbookRels.clear();
  workbookContentType.clear();
  definedNames.clear();
  stylesDxfs.clear();
  stylesTableStyles.clear();
  stylesColors.clear();
  stylesExtLst.clear();
  // With the lists empty, these two land at index 0, which new cells and formats refer to by
  // default.
  newFont(nullptr);
  newFormat(nullptr);
  intern(u"");  // index 0 is the empty text
}

bool BookData::fail(Error e, std::string msg) {
  error = e;
  message = std::move(msg);
  return false;
}

void BookData::ok() {
  error = Error::None;
  message = "ok";
}

// Returns the pool index of a text, adding it on first sight: in a fresh book the first new text
// gets 1, and asking again gives 1. Overwriting or clearing a cell leaves its text in the pool, so
// indexes keep their meaning until reset().
uint32_t BookData::intern(std::u16string_view s) {
  auto it = stringIndex.find(s);
  if (it != stringIndex.end()) return it->second;
  strings.emplace_back(s);
  const uint32_t idx = static_cast<uint32_t>(strings.size() - 1);
  // The key must view the stored copy, not `s`, whose buffer belongs to the caller. A deque does
  // not move its elements when it grows at the end, so the views stay valid.
  stringIndex.emplace(std::u16string_view(strings.back()), idx);
  return idx;
}

// Copies `init` or starts from the FontData defaults. Owner and index are set after the copy,
// which would otherwise carry over the source font's slot. newFormat works the same way.
Font* BookData::newFont(const FontData* init) {
  auto d = std::make_unique<FontData>();
  if (init) *d = *init;
  d->owner = this;
  d->index = static_cast<int>(fonts.size());
  fonts.push_back(std::unique_ptr<Font>(new Font(std::move(d))));
  return fonts.back().get();
}

Format* BookData::newFormat(const FormatData* init) {
  auto d = std::make_unique<FormatData>();
  if (init) *d = *init;
  d->owner = this;
  d->index = static_cast<int>(formats.size());
  formats.push_back(std::unique_ptr<Format>(new Format(std::move(d))));
  return formats.back().get();
}

// Length is in UTF-16 units, and an apostrophe is refused only at the ends. `except` leaves out
// the sheet being renamed, so that `data` can become `Data`.
bool BookData::validSheetName(std::u16string_view name, const SheetData* except) const {
  if (name.empty() || name.size() > 31) return false;
  if (name.front() == u'\'' || name.back() == u'\'') return false;
  for (char16_t c : name)
    if (c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' || c == u'[' || c == u']' || c < 0x20)
      return false;
  for (const auto& s : sheets) {
    const SheetData& sd = sheetData(s.get());
    if (&sd != except && EqualsIgnoreAsciiCase(sd.name, name)) return false;
  }
  return true;
}

// Inserts at `at`, or at the end when it lies outside the list. The name is not checked here;
// insertSheet does that first. Each Sheet is its own heap object, so pointers to it survive
// changes to `sheets`.
Sheet* BookData::newSheet(std::u16string_view name, int at) {
  auto d = std::make_unique<SheetData>();
  d->owner = this;
  d->name = std::u16string(name);
  auto* s = new Sheet(std::move(d));
  sheetData(s).self = s;
  if (at < 0 || at > static_cast<int>(sheets.size())) at = static_cast<int>(sheets.size());
  sheets.insert(sheets.begin() + at, std::unique_ptr<Sheet>(s));
  return s;
}

// Reuses the id of an equal code; empty text maps to 0. New ids start at 164 and go one past the
// highest in use: with 164 and 170 taken the next is 171, as the map is ordered by id.
int BookData::numFmtId(std::u16string_view code) {
  if (code.empty()) return 0;
  for (const auto& [id, text] : numFmts)
    if (text == code) return id;
  int id = numFmts.empty() ? 164 : std::max(164, numFmts.rbegin()->first + 1);
  numFmts.emplace(id, std::u16string(code));
  return id;
}

FontData& BookData::fontData(Font* f) { return *f->d_; }
FormatData& BookData::formatData(Format* f) { return *f->d_; }
SheetData& BookData::sheetData(Sheet* s) { return *s->d_; }
const FontData& BookData::fontData(const Font* f) { return *f->d_; }
const FormatData& BookData::formatData(const Format* f) { return *f->d_; }
const SheetData& BookData::sheetData(const Sheet* s) { return *s->d_; }

}  // namespace detail

// ---- Font ----

Font::Font(std::unique_ptr<FontData> d) : d_(std::move(d)) {}
Font::~Font() = default;
const char16_t* Font::name() const { return d_->name.c_str(); }
void Font::setName(std::u16string_view name) {
  d_->name = std::u16string(name);
  d_->scheme.clear();
}
double Font::size() const { return d_->size; }
// Sizes outside the open range 0..410 are ignored without an error. setColor, setNumFormat and
// setRotation treat bad values likewise, while setIndent clamps.
void Font::setSize(double points) {
  if (points > 0 && points < 410) d_->size = points;
}
bool Font::bold() const { return d_->bold; }
void Font::setBold(bool on) { d_->bold = on; }
bool Font::italic() const { return d_->italic; }
void Font::setItalic(bool on) { d_->italic = on; }
Underline Font::underline() const { return d_->underline; }
void Font::setUnderline(Underline u) { d_->underline = u; }
bool Font::strikeOut() const { return d_->strike; }
void Font::setStrikeOut(bool on) { d_->strike = on; }
Script Font::script() const { return d_->script; }
void Font::setScript(Script s) { d_->script = s; }
int Font::color() const { return ColorIndex(d_->color, 8); }
void Font::setColor(int paletteIndex) {
  if (paletteIndex >= 0 && paletteIndex <= 65) d_->color = Color::Indexed_(paletteIndex);
}
uint32_t Font::colorRgb() const { return ColorRgb(d_->color, 0x000000); }
// The alpha byte is forced to FF, whatever the caller passes: 0x12345678 is kept as 0xFF345678.
void Font::setColorRgb(uint32_t rgb) { d_->color = Color{Color::Rgb, 0xFF000000u | (rgb & 0xFFFFFF), 0.0}; }

// ---- Format ----

Format::Format(std::unique_ptr<FormatData> d) : d_(std::move(d)) {}
Format::~Format() = default;
// Looks the font up by index on each call. Cells likewise hold only a format index, so a change to
// a font or format shows in all cells that use it.
Font* Format::font() const { return d_->owner->fonts[d_->font].get(); }
// An index means something only within one book, hence the owner check. A refusal returns false
// but records no error.
bool Format::setFont(Font* font) {
  if (!font || BookData::fontData(font).owner != d_->owner) return false;
  d_->font = BookData::fontData(font).index;
  return true;
}
int Format::numFormat() const { return d_->numFmt; }
void Format::setNumFormat(int id) {
  if (id >= 0 && id < 65536) d_->numFmt = id;
}
HAlign Format::alignH() const { return d_->h; }
void Format::setAlignH(HAlign a) { d_->h = a; }
VAlign Format::alignV() const { return d_->v; }
void Format::setAlignV(VAlign a) { d_->v = a; }
bool Format::wrap() const { return d_->wrap; }
void Format::setWrap(bool on) { d_->wrap = on; }
int Format::indent() const { return d_->indent; }
void Format::setIndent(int level) { d_->indent = std::clamp(level, 0, 250); }
int Format::rotation() const { return d_->rotation; }
void Format::setRotation(int degrees) {
  if ((degrees >= 0 && degrees <= 180) || degrees == 255) d_->rotation = degrees;
}
bool Format::shrinkToFit() const { return d_->shrink; }
void Format::setShrinkToFit(bool on) { d_->shrink = on; }
void Format::setBorder(BorderStyle style) {
  d_->border.left.style = d_->border.right.style = d_->border.top.style = d_->border.bottom.style = style;
}
void Format::setBorderColor(int paletteIndex) {
  const Color c = Color::Indexed_(paletteIndex);
  d_->border.left.color = d_->border.right.color = d_->border.top.color = d_->border.bottom.color = c;
}
BorderStyle Format::borderLeft() const { return d_->border.left.style; }
BorderStyle Format::borderRight() const { return d_->border.right.style; }
BorderStyle Format::borderTop() const { return d_->border.top.style; }
BorderStyle Format::borderBottom() const { return d_->border.bottom.style; }
void Format::setBorderLeft(BorderStyle s) { d_->border.left.style = s; }
void Format::setBorderRight(BorderStyle s) { d_->border.right.style = s; }
void Format::setBorderTop(BorderStyle s) { d_->border.top.style = s; }
void Format::setBorderBottom(BorderStyle s) { d_->border.bottom.style = s; }
int Format::borderLeftColor() const { return ColorIndex(d_->border.left.color, 64); }
int Format::borderRightColor() const { return ColorIndex(d_->border.right.color, 64); }
int Format::borderTopColor() const { return ColorIndex(d_->border.top.color, 64); }
int Format::borderBottomColor() const { return ColorIndex(d_->border.bottom.color, 64); }
void Format::setBorderLeftColor(int i) { d_->border.left.color = Color::Indexed_(i); }
void Format::setBorderRightColor(int i) { d_->border.right.color = Color::Indexed_(i); }
void Format::setBorderTopColor(int i) { d_->border.top.color = Color::Indexed_(i); }
void Format::setBorderBottomColor(int i) { d_->border.bottom.color = Color::Indexed_(i); }
FillPattern Format::fillPattern() const { return d_->fill.pattern; }
void Format::setFillPattern(FillPattern p) { d_->fill.pattern = p; }
int Format::patternForegroundColor() const { return ColorIndex(d_->fill.fg, 64); }
void Format::setPatternForegroundColor(int i) { d_->fill.fg = Color::Indexed_(i); }
int Format::patternBackgroundColor() const { return ColorIndex(d_->fill.bg, 65); }
void Format::setPatternBackgroundColor(int i) { d_->fill.bg = Color::Indexed_(i); }
bool Format::locked() const { return d_->locked; }
void Format::setLocked(bool on) { d_->locked = on; }
bool Format::hidden() const { return d_->hidden; }
void Format::setHidden(bool on) { d_->hidden = on; }

// ---- Sheet ----

namespace {

bool InSheet(int row, int col) { return row >= 0 && row < kMaxRows && col >= 0 && col < kMaxCols; }

}  // namespace

Sheet::Sheet(std::unique_ptr<SheetData> d) : d_(std::move(d)) {}
Sheet::~Sheet() = default;

const char16_t* Sheet::name() const { return d_->name.c_str(); }
std::string Sheet::nameUtf8() const { return Utf16To8(d_->name); }
bool Sheet::setName(std::u16string_view name) {
  if (!d_->owner->validSheetName(name, d_.get())) {
    d_->owner->fail(Error::InvalidArgument, "invalid or duplicate sheet name");
    return false;
  }
  d_->name = std::u16string(name);
  return true;
}
bool Sheet::hidden() const { return d_->hidden; }
void Sheet::setHidden(bool on) { d_->hidden = on; }

// With lastRow(), a half-open range: lastRow() is one past the last used row, so loops run while
// row < lastRow(). Columns work the same way.
int Sheet::firstRow() const {
  d_->computeDims();
  return d_->dimR1;
}
int Sheet::lastRow() const {
  d_->computeDims();
  return d_->dimR2;
}
int Sheet::firstCol() const {
  d_->computeDims();
  return d_->dimC1;
}
int Sheet::lastCol() const {
  d_->computeDims();
  return d_->dimC2;
}

// Empty means no cell exists or the address is outside the sheet; Blank is a cell without a value,
// kept for its format. A formula cell has the type of its cached value.
CellType Sheet::cellType(int row, int col) const {
  const Cell* c = InSheet(row, col) ? d_->findCell(row, col) : nullptr;
  if (!c) return CellType::Empty;
  switch (c->kind) {
    case kNumber: return CellType::Number;
    case kString: return CellType::String;
    case kBoolean: return CellType::Boolean;
    case kError: return CellType::Error;
    default: return CellType::Blank;
  }
}

bool Sheet::isFormula(int row, int col) const {
  const Cell* c = InSheet(row, col) ? d_->findCell(row, col) : nullptr;
  return c && c->hasFormula;
}

// A date is stored as a plain number, so only the number format tells: first the built-in ids,
// then the text of a custom code.
bool Sheet::isDate(int row, int col) const {
  const Cell* c = InSheet(row, col) ? d_->findCell(row, col) : nullptr;
  if (!c || c->kind != kNumber) return false;
  const int id = BookData::formatData(d_->owner->formats[c->format].get()).numFmt;
  if (IsBuiltinDateFormat(id)) return true;
  auto it = d_->owner->numFmts.find(id);
  return it != d_->owner->numFmts.end() && IsDateFormatCode(it->second);
}

namespace {

// Shared lookup of the typed readers. `*format` is set even when the cell turns out to have
// another type, and becomes null when there is no cell.
const Cell* CellOf(const SheetData& d, int row, int col, Format** format) {
  const Cell* c = InSheet(row, col) ? d.findCell(row, col) : nullptr;
  if (format) *format = c ? d.owner->formats[c->format].get() : nullptr;
  return c;
}

}  // namespace

// Null for a missing cell or another type; a number is not converted to text. The pointer leads
// into the string pool and holds until the book is reset, as by a load, or destroyed.
const char16_t* Sheet::readStr(int row, int col, Format** format) const {
  const Cell* c = CellOf(*d_, row, col, format);
  return (c && c->kind == kString) ? d_->owner->str(c->v.str).c_str() : nullptr;
}

// Needs one row search for the whole row instead of one per cell. Columns without a cell keep the
// default CellValue, cells at or past `count` are left out, and an error cell gives its type but
// no text.
void Sheet::readRow(int row, CellValue* out, int count) const {
  if (!out || count <= 0) return;
  for (int i = 0; i < count; ++i) out[i] = CellValue();
  const Row* r = (row >= 0 && row < kMaxRows) ? d_->findRow(row) : nullptr;
  if (!r) return;
  for (const Cell& c : r->cells) {
    if (c.col >= count) break;  // cells are sorted by column
    CellValue& v = out[c.col];
    switch (c.kind) {
      case kNumber: v.type = CellType::Number, v.num = c.v.num; break;
      case kString: v.type = CellType::String, v.str = d_->owner->str(c.v.str).c_str(); break;
      case kBoolean: v.type = CellType::Boolean, v.num = c.v.b != 0 ? 1 : 0; break;
      case kError: v.type = CellType::Error; break;
      default: v.type = CellType::Blank; break;
    }
  }
}

std::string Sheet::readStrUtf8(int row, int col) const {
  const Cell* c = CellOf(*d_, row, col, nullptr);
  return (c && c->kind == kString) ? Utf16To8(d_->owner->str(c->v.str)) : std::string();
}

double Sheet::readNum(int row, int col, Format** format) const {
  const Cell* c = CellOf(*d_, row, col, format);
  return (c && c->kind == kNumber) ? c->v.num : 0.0;
}

bool Sheet::readBool(int row, int col, Format** format) const {
  const Cell* c = CellOf(*d_, row, col, format);
  return c && c->kind == kBoolean && c->v.b != 0;
}

const char16_t* Sheet::readError(int row, int col) const {
  const Cell* c = CellOf(*d_, row, col, nullptr);
  return (c && c->kind == kError) ? d_->owner->str(c->v.str).c_str() : nullptr;
}

const char16_t* Sheet::readFormula(int row, int col, Format** format) const {
  const Cell* c = CellOf(*d_, row, col, format);
  return (c && c->hasFormula) ? d_->owner->str(c->formula).c_str() : nullptr;
}

// Converts any numeric cell, whatever its format; isDate tells dates from plain numbers.
// Milliseconds are dropped.
bool Sheet::readDate(int row, int col, int* year, int* month, int* day, int* hour, int* minute,
                     int* second) const {
  const Cell* c = CellOf(*d_, row, col, nullptr);
  if (!c || c->kind != kNumber) return false;
  return DateUnpack(c->v.num, year, month, day, hour, minute, second, nullptr, d_->owner->date1904);
}

Format* Sheet::cellFormat(int row, int col) const {
  Format* f = nullptr;
  CellOf(*d_, row, col, &f);
  return f;
}

namespace {

// Finds or makes the cell for a write; null when the address or format is bad.
Cell* CellForWrite(SheetData& d, int row, int col, Format* format) {
  BookData& b = *d.owner;
  // Both checks come before cellAt, so a refused write neither creates a cell nor changes one.
  if (!InSheet(row, col)) {
    b.fail(Error::InvalidArgument, "cell address out of range");
    return nullptr;
  }
  if (format && BookData::formatData(format).owner != &b) {
    b.fail(Error::InvalidArgument, "format of another book");
    return nullptr;
  }
  Cell& c = d.cellAt(row, col);
  // Without a format the cell keeps the one it has; a new cell has format 0.
  if (format) c.format = static_cast<uint32_t>(BookData::formatData(format).index);
  // A plain write replaces a formula. The formula methods therefore write the value first and set
  // these two fields afterwards.
  c.hasFormula = 0;
  c.formula = 0;
  return &c;
}

// Removes one '=' at most: `=A1+B1` gives `A1+B1`, and a lone `=` gives empty text, which the
// callers refuse.
std::u16string_view StripEquals(std::u16string_view expr) {
  if (!expr.empty() && expr.front() == u'=') expr.remove_prefix(1);
  return expr;
}

}  // namespace

bool Sheet::writeStr(int row, int col, std::u16string_view text, Format* format) {
  Cell* c = CellForWrite(*d_, row, col, format);
  if (!c) return false;
  c->kind = kString;
  c->v.str = d_->owner->intern(text);
  return true;
}

bool Sheet::writeStrUtf8(int row, int col, std::string_view text, Format* format) {
  return writeStr(row, col, Utf8To16(text), format);
}

bool Sheet::writeNum(int row, int col, double value, Format* format) {
  if (!std::isfinite(value)) {
    d_->owner->fail(Error::InvalidArgument, "number is not finite");
    return false;
  }
  Cell* c = CellForWrite(*d_, row, col, format);
  if (!c) return false;
  c->kind = kNumber;
  c->v.num = value;
  return true;
}

bool Sheet::writeBool(int row, int col, bool value, Format* format) {
  Cell* c = CellForWrite(*d_, row, col, format);
  if (!c) return false;
  c->kind = kBoolean;
  c->v.b = value ? 1 : 0;
  return true;
}

bool Sheet::writeBlank(int row, int col, Format* format) {
  Cell* c = CellForWrite(*d_, row, col, format);
  if (!c) return false;
  c->kind = kBlank;
  c->v.num = 0;
  return true;
}

bool Sheet::writeFormula(int row, int col, std::u16string_view expr, Format* format) {
  return writeFormulaNum(row, col, expr, 0.0, format);
}

// Nothing is calculated: `cached` is what readNum returns for the cell. writeNum checks address
// and format, and once it succeeds the findCell below cannot return null.
bool Sheet::writeFormulaNum(int row, int col, std::u16string_view expr, double cached, Format* format) {
  expr = StripEquals(expr);
  if (expr.empty() || !std::isfinite(cached)) {
    d_->owner->fail(Error::InvalidArgument, "empty formula or cached value not finite");
    return false;
  }
  if (!writeNum(row, col, cached, format)) return false;
  Cell* c = d_->findCell(row, col);
  c->hasFormula = 1;
  c->formula = d_->owner->intern(expr);
  return true;
}

bool Sheet::writeFormulaStr(int row, int col, std::u16string_view expr, std::u16string_view cached,
                            Format* format) {
  expr = StripEquals(expr);
  if (expr.empty()) return d_->owner->fail(Error::InvalidArgument, "empty formula");
  if (!writeStr(row, col, cached, format)) return false;
  Cell* c = d_->findCell(row, col);
  c->hasFormula = 1;
  c->formula = d_->owner->intern(expr);
  return true;
}

bool Sheet::writeFormulaBool(int row, int col, std::u16string_view expr, bool cached, Format* format) {
  expr = StripEquals(expr);
  if (expr.empty()) return d_->owner->fail(Error::InvalidArgument, "empty formula");
  if (!writeBool(row, col, cached, format)) return false;
  Cell* c = d_->findCell(row, col);
  c->hasFormula = 1;
  c->formula = d_->owner->intern(expr);
  return true;
}

// DatePack marks a bad date with -1.0. The cell gets only the serial, so it needs a date format,
// passed here or already set, for isDate to be true.
bool Sheet::writeDate(int row, int col, int year, int month, int day, Format* format, int hour, int minute,
                      int second) {
  const double serial = DatePack(year, month, day, hour, minute, second, 0, d_->owner->date1904);
  if (serial < 0) return d_->owner->fail(Error::InvalidArgument, "date out of range");
  return writeNum(row, col, serial, format);
}

// Keeps value and formula, unlike the write methods. Where there is no cell it makes a blank one;
// an address outside the sheet goes the same way, and CellForWrite then records the error.
bool Sheet::setCellFormat(int row, int col, Format* format) {
  if (!format) return d_->owner->fail(Error::InvalidArgument, "no format");
  Cell* existing = InSheet(row, col) ? d_->findCell(row, col) : nullptr;
  if (!existing) return writeBlank(row, col, format);
  if (BookData::formatData(format).owner != d_->owner)
    return d_->owner->fail(Error::InvalidArgument, "format of another book");
  existing->format = static_cast<uint32_t>(BookData::formatData(format).index);
  return true;
}

// Clearing a cell that does not exist succeeds. The row stays, with its height, format and hidden
// flag, even when its last cell goes.
bool Sheet::clearCell(int row, int col) {
  if (!InSheet(row, col)) return d_->owner->fail(Error::InvalidArgument, "cell address out of range");
  Row* r = d_->findRow(row);
  if (!r) return true;
  auto it = std::lower_bound(r->cells.begin(), r->cells.end(), col,
                             [](const Cell& x, int v) { return x.col < v; });
  if (it != r->cells.end() && it->col == col) {
    r->cells.erase(it);
    --d_->owner->cellCount;
    d_->dimsValid = false;
  }
  return true;
}

double Sheet::colWidth(int col) const {
  auto it = d_->cols.find(col);
  if (it != d_->cols.end() && it->second.width >= 0) return it->second.width;
  return defaultColWidth();
}

// Both ends are included. A negative width or null format leaves what was set before, whereas
// `hidden` is overwritten on each call. The checks precede the loop, so a refused call changes
// nothing.
bool Sheet::setCol(int firstCol, int lastCol, double width, Format* format, bool hidden) {
  if (firstCol < 0 || lastCol >= kMaxCols || firstCol > lastCol || width > 255)
    return d_->owner->fail(Error::InvalidArgument, "column range out of bounds");
  if (format && BookData::formatData(format).owner != d_->owner)
    return d_->owner->fail(Error::InvalidArgument, "format of another book");
  for (int c = firstCol; c <= lastCol; ++c) {
    ColInfo& ci = d_->cols[c];
    if (width >= 0) ci.width = width;
    if (format) {
      ci.format = static_cast<uint32_t>(BookData::formatData(format).index);
      ci.hasFormat = true;
    }
    ci.hidden = hidden;
  }
  return true;
}

bool Sheet::colHidden(int col) const {
  auto it = d_->cols.find(col);
  return it != d_->cols.end() && it->second.hidden;
}

double Sheet::rowHeight(int row) const {
  const Row* r = (row >= 0 && row < kMaxRows) ? d_->findRow(row) : nullptr;
  return (r && r->height >= 0) ? r->height : d_->defaultRowHeight;
}

// As in setCol, a negative height or null format keeps the old setting and `hidden` is replaced. A
// row made here has no cells and leaves the used bounds alone.
bool Sheet::setRow(int row, double height, Format* format, bool hidden) {
  if (row < 0 || row >= kMaxRows || height > 409.5)
    return d_->owner->fail(Error::InvalidArgument, "row out of bounds");
  if (format && BookData::formatData(format).owner != d_->owner)
    return d_->owner->fail(Error::InvalidArgument, "format of another book");
  Row& r = d_->rowAt(row);
  if (height >= 0) r.height = height;
  if (format) {
    r.format = static_cast<uint32_t>(BookData::formatData(format).index);
    r.hasFormat = true;
  }
  r.hidden = hidden;
  return true;
}

bool Sheet::rowHidden(int row) const {
  const Row* r = (row >= 0 && row < kMaxRows) ? d_->findRow(row) : nullptr;
  return r && r->hidden;
}

double Sheet::defaultRowHeight() const { return d_->defaultRowHeight; }
double Sheet::defaultColWidth() const { return d_->defaultColWidth >= 0 ? d_->defaultColWidth : 8.43; }

// The bounds are inclusive. Merges must not overlap but may touch: with rows 0..1 merged, one from
// row 2 in the same columns is accepted, one from row 1 is not. Cell contents stay as they are.
bool Sheet::setMerge(int rowFirst, int rowLast, int colFirst, int colLast) {
  if (!InSheet(rowFirst, colFirst) || !InSheet(rowLast, colLast) || rowFirst > rowLast || colFirst > colLast)
    return d_->owner->fail(Error::InvalidArgument, "merge range out of bounds");
  if (rowFirst == rowLast && colFirst == colLast)
    return d_->owner->fail(Error::InvalidArgument, "a merge needs more than one cell");
  for (const Range& m : d_->merges)
    if (!(rowLast < m.r1 || rowFirst > m.r2 || colLast < m.c1 || colFirst > m.c2))
      return d_->owner->fail(Error::InvalidArgument, "merge overlaps another merge");
  d_->merges.push_back(Range{rowFirst, rowLast, colFirst, colLast});
  return true;
}

bool Sheet::getMerge(int row, int col, int* rowFirst, int* rowLast, int* colFirst, int* colLast) const {
  for (const Range& m : d_->merges) {
    if (row >= m.r1 && row <= m.r2 && col >= m.c1 && col <= m.c2) {
      if (rowFirst) *rowFirst = m.r1;
      if (rowLast) *rowLast = m.r2;
      if (colFirst) *colFirst = m.c1;
      if (colLast) *colLast = m.c2;
      return true;
    }
  }
  return false;
}

// Any cell of the merge will do. Merges after it move down one place, which shifts the numbers
// used by merge(index).
bool Sheet::delMerge(int row, int col) {
  for (auto it = d_->merges.begin(); it != d_->merges.end(); ++it) {
    if (row >= it->r1 && row <= it->r2 && col >= it->c1 && col <= it->c2) {
      d_->merges.erase(it);
      return true;
    }
  }
  return false;
}

int Sheet::mergeCount() const { return static_cast<int>(d_->merges.size()); }

bool Sheet::merge(int index, int* rowFirst, int* rowLast, int* colFirst, int* colLast) const {
  if (index < 0 || index >= mergeCount()) return false;
  const Range& m = d_->merges[index];
  if (rowFirst) *rowFirst = m.r1;
  if (rowLast) *rowLast = m.r2;
  if (colFirst) *colFirst = m.c1;
  if (colLast) *colLast = m.c2;
  return true;
}

// Inserts lastRow - firstRow + 1 empty rows before firstRow. With rows 2..4 inserted, row 5
// becomes 8 and a merge over rows 1..3 grows to 1..6.
bool Sheet::insertRows(int firstRow, int lastRow) {
  if (firstRow < 0 || lastRow >= kMaxRows || firstRow > lastRow)
    return d_->owner->fail(Error::InvalidArgument, "row range out of bounds");
  const int n = lastRow - firstRow + 1;
  // Rows pushed past the sheet's end are lost, as in a spreadsheet program.
  auto& rows = d_->rows;
  // Only rows at or after firstRow can be dropped: n is at most kMaxRows - firstRow, so an earlier
  // row plus n stays below kMaxRows. Doing this first keeps each shifted index within the sheet.
  while (!rows.empty() && rows.back().index + n >= kMaxRows) {
    d_->owner->cellCount -= rows.back().cells.size();
    rows.pop_back();
  }
  for (Row& r : rows)
    if (r.index >= firstRow) r.index += n;
  std::vector<Range> kept;
  for (Range m : d_->merges) {
    if (m.r1 >= firstRow) {
      m.r1 += n;
      m.r2 += n;
    } else if (m.r2 >= firstRow) {
      m.r2 = std::min(m.r2 + n, kMaxRows - 1);  // a merge spanning the insertion grows
    }
    // A merge pushed partly past the end is dropped whole; one that grew was already cut to the
    // last row above.
    if (m.r2 < kMaxRows) kept.push_back(m);
  }
  d_->merges = std::move(kept);
  d_->dimsValid = false;
  return true;
}

// Removes the rows, both ends included, and moves later ones up by n. As the vector is sorted, the
// affected rows form one block, found by two binary searches.
bool Sheet::removeRows(int firstRow, int lastRow) {
  if (firstRow < 0 || lastRow >= kMaxRows || firstRow > lastRow)
    return d_->owner->fail(Error::InvalidArgument, "row range out of bounds");
  const int n = lastRow - firstRow + 1;
  auto& rows = d_->rows;
  auto first = std::lower_bound(rows.begin(), rows.end(), firstRow,
                                [](const Row& x, int v) { return x.index < v; });
  auto last = std::lower_bound(first, rows.end(), lastRow + 1, [](const Row& x, int v) { return x.index < v; });
  for (auto it = first; it != last; ++it) d_->owner->cellCount -= it->cells.size();
  auto next = rows.erase(first, last);
  for (auto it = next; it != rows.end(); ++it) it->index -= n;
  std::vector<Range> kept;
  for (Range m : d_->merges) {
    if (m.r2 < firstRow) {
      kept.push_back(m);
      continue;
    }
    if (m.r1 > lastRow) {
      m.r1 -= n;
      m.r2 -= n;
      kept.push_back(m);
      continue;
    }
    // The merge overlaps the removed rows: keep what remains of it.
    const int r1 = m.r1 < firstRow ? m.r1 : firstRow;
    // Height of the merge less the rows it shares with the removed block. Removing rows 3..5: a
    // merge over 4..8 has 5 - 2 = 3 rows left and becomes 3..5; one over 1..4 has 2 left and
    // becomes 1..2.
    const int remaining = (m.r2 - m.r1 + 1) - (std::min(m.r2, lastRow) - std::max(m.r1, firstRow) + 1);
    if (remaining <= 0) continue;
    m.r1 = r1;
    m.r2 = r1 + remaining - 1;
    // A merge shrunk to a single cell is dropped, in line with setMerge.
    if (m.r1 != m.r2 || m.c1 != m.c2) kept.push_back(m);
  }
  d_->merges = std::move(kept);
  d_->dimsValid = false;
  return true;
}

Book* Sheet::book() const { return d_->owner->book; }

// ---- Book ----

Book::Book(BookKind kind) : d_(std::make_unique<BookData>()) {
  d_->kind = kind;
  // The back pointer serves Sheet::book() and lasts across loads, because reset() leaves it alone.
  d_->book = this;
}
Book::~Book() = default;

std::unique_ptr<Book> Book::Create(BookKind kind) {
  try {
    return std::unique_ptr<Book>(new Book(kind));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Only the last five characters count, in any ASCII case: `a.XLSX` gives Xml; `a.xls` and a path
// with no extension give Binary.
BookKind Book::KindForPath(std::u16string_view path) {
  if (path.size() >= 5 && EqualsIgnoreAsciiCase(path.substr(path.size() - 5), u".xlsx")) return BookKind::Xml;
  return BookKind::Binary;
}

BookKind Book::KindForPathUtf8(std::string_view path) { return KindForPath(Utf8To16(path)); }

std::unique_ptr<Book> Book::CreateForPath(std::u16string_view path) { return Create(KindForPath(path)); }

BookKind Book::kind() const { return d_->kind; }

namespace {

bool ReadWholeFile(BookData& b, const std::string& path, std::string* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b.fail(Error::FileNotFound, "cannot open " + path);
  struct stat st {};
  // fstat looks at the opened file itself, so type and size are those of what is read below. Pipes
  // and devices are refused, as st_size does not give the length of their content.
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return b.fail(Error::ReadFailed, "not a regular file: " + path);
  }
  // Tested before resize, so that an oversized file costs no memory.
  if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
    std::fclose(f);
    return b.fail(Error::TooLarge, "file too large: " + path);
  }
  out->resize(static_cast<size_t>(st.st_size));
  const size_t got = out->empty() ? 0 : std::fread(out->data(), 1, out->size(), f);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return b.fail(Error::ReadFailed, "read failed: " + path);
  out->resize(got);
  return true;
}

}  // namespace

bool Book::load(std::u16string_view path) { return loadUtf8(FsPath(path)); }

// The leading bytes decide the format, not the name. The old content goes before the file is even
// opened, so after a failure the book is empty and earlier Sheet, Font and Format pointers are
// invalid.
bool Book::loadUtf8(std::string_view pathIn) {
  std::string path(pathIn);
  std::replace(path.begin(), path.end(), '\\', '/');
  try {
    d_->reset();
    std::string bytes;
    if (!ReadWholeFile(*d_, path, &bytes)) return false;
    bool good;
    BookKind kind = BookKind::Xml;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "PK\x03\x04", 4) == 0) {
      good = ReadXlsx(*d_, bytes.data(), bytes.size());
    } else if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) {
      // ReadXls takes the path, not the bytes, so the copy in memory is released first instead of
      // being held through the read.
      bytes.clear();
      bytes.shrink_to_fit();
      good = ReadXls(*d_, path);
      kind = BookKind::Binary;
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "PK", 2) == 0) {
      good = ReadXlsx(*d_, bytes.data(), bytes.size());  // an empty or odd zip: the reader says why
    } else {
      good = d_->fail(Error::NotWorkbook, "not a workbook file");
    }
    if (!good) {
      // The reader may have filled part of the model before it failed. The model is emptied and
      // the error recorded again, so the caller finds the reason but no half-read sheets.
      const Error e = d_->error;
      std::string msg = d_->message;
      d_->reset();
      d_->fail(e, std::move(msg));
      return false;
    }
    // A loaded book is saved again in the format it came in.
    d_->kind = kind;
    d_->ok();
    return true;
  } catch (const std::bad_alloc&) {
    d_->reset();
    return d_->fail(Error::TooLarge, "out of memory while reading the workbook");
  }
}

// Takes xlsx data only and does not look at the leading bytes. On failure the book ends up empty,
// as after loadUtf8.
bool Book::loadXlsxFromMemory(const void* data, size_t size) {
  try {
    d_->reset();
    if (!ReadXlsx(*d_, data, size)) {
      const Error e = d_->error;
      std::string msg = d_->message;
      d_->reset();
      d_->fail(e, std::move(msg));
      return false;
    }
    d_->kind = BookKind::Xml;
    d_->ok();
    return true;
  } catch (const std::bad_alloc&) {
    d_->reset();
    return d_->fail(Error::TooLarge, "out of memory while reading the workbook");
  }
}

bool Book::save(std::u16string_view path) { return saveUtf8(FsPath(path)); }

// The kind of the book, not the extension of the path, picks the writer. Saving changes only the
// error state of the book.
bool Book::saveUtf8(std::string_view pathIn) {
  std::string path(pathIn);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return d_->fail(Error::InvalidArgument, "empty path");
  try {
    std::string err;
    if (d_->kind == BookKind::Binary) {
      Error code = Error::WriteFailed;
      if (!WriteXls(*d_, path, &code, &err)) return d_->fail(code, err);
    } else if (!WriteXlsx(*d_, path, &err)) {
      return d_->fail(Error::WriteFailed, err);
    }
  } catch (const std::bad_alloc&) {
    return d_->fail(Error::WriteFailed, "out of memory while writing the workbook");
  }
  d_->ok();
  return true;
}

Error Book::lastError() const { return d_->error; }
const char* Book::errorMessage() const { return d_->message.c_str(); }

int Book::sheetCount() const { return static_cast<int>(d_->sheets.size()); }

Sheet* Book::sheet(int index) const {
  if (index < 0 || index >= sheetCount()) {
    d_->fail(Error::SheetNotFound, "no sheet at that index");
    return nullptr;
  }
  return d_->sheets[index].get();
}

Sheet* Book::findSheet(std::u16string_view name, bool ignoreCase) const {
  for (const auto& s : d_->sheets) {
    const std::u16string& n = BookData::sheetData(s.get()).name;
    if (ignoreCase ? EqualsIgnoreAsciiCase(n, name) : n == name) return s.get();
  }
  d_->fail(Error::SheetNotFound, "no sheet of that name");
  return nullptr;
}

// Compares addresses without following `sheet`, so a sheet of another book or null simply gives
// -1.
int Book::sheetIndex(const Sheet* sheet) const {
  for (size_t i = 0; i < d_->sheets.size(); ++i)
    if (d_->sheets[i].get() == sheet) return static_cast<int>(i);
  return -1;
}

Sheet* Book::addSheet(std::u16string_view name, const Sheet* copyOf) {
  return insertSheet(sheetCount(), name, copyOf);
}

// `index` may equal sheetCount() to append. The checks run before the sheet is made, so a refusal
// adds nothing. A copy can take over format and string indexes unchanged because both sheets share
// one book.
Sheet* Book::insertSheet(int index, std::u16string_view name, const Sheet* copyOf) {
  if (index < 0 || index > sheetCount()) {
    d_->fail(Error::InvalidArgument, "sheet index out of range");
    return nullptr;
  }
  if (copyOf && sheetIndex(copyOf) < 0) {
    d_->fail(Error::InvalidArgument, "sheet to copy is not in this book");
    return nullptr;
  }
  if (!d_->validSheetName(name, nullptr)) {
    d_->fail(Error::InvalidArgument, "invalid or duplicate sheet name");
    return nullptr;
  }
  if (sheetCount() >= kMaxSheets) {
    d_->fail(Error::TooLarge, "too many sheets");
    return nullptr;
  }
  Sheet* s = d_->newSheet(name, index);
  if (copyOf) {
    const SheetData& src = BookData::sheetData(copyOf);
    SheetData& dst = BookData::sheetData(s);
    dst.rows = src.rows;
    dst.cols = src.cols;
    dst.merges = src.merges;
    dst.defaultRowHeight = src.defaultRowHeight;
    dst.defaultColWidth = src.defaultColWidth;
    dst.rootAttrs = src.rootAttrs;
    // Parts a sheet refers to (drawings, comments, tables) belong to one sheet;
    // the copy keeps only what stands on its own.
    for (const RawElement& e : src.raw)
      if (!e.usesRelationships) dst.raw.push_back(e);
    // The rows were copied as a whole and not through cellAt, so the count is brought up here.
    for (const Row& r : dst.rows) d_->cellCount += r.cells.size();
  }
  d_->ok();
  return s;
}

bool Book::deleteSheet(int index) {
  if (index < 0 || index >= sheetCount()) return d_->fail(Error::SheetNotFound, "no sheet at that index");
  SheetData* sd = &BookData::sheetData(d_->sheets[index].get());
  // Names scoped to this sheet hold a raw pointer to it and have to go before it does.
  std::erase_if(d_->definedNames, [&](const DefinedName& n) { return n.sheet == sd; });
  for (const Row& r : sd->rows) d_->cellCount -= r.cells.size();
  d_->sheets.erase(d_->sheets.begin() + index);
  d_->ok();
  return true;
}

// `to` is the position once the sheet is taken out: moving 0 to 2 in A, B, C gives B, C, A. Sheet
// pointers stay valid, indexes change.
bool Book::moveSheet(int from, int to) {
  if (from < 0 || from >= sheetCount() || to < 0 || to >= sheetCount())
    return d_->fail(Error::SheetNotFound, "no sheet at that index");
  auto s = std::move(d_->sheets[from]);
  d_->sheets.erase(d_->sheets.begin() + from);
  d_->sheets.insert(d_->sheets.begin() + to, std::move(s));
  return true;
}

// Without `init` the new font copies font 0 as it stands now, not the FontData defaults. Equal
// fonts are not looked for: each successful call adds one.
Font* Book::addFont(const Font* init) {
  if (init && BookData::fontData(init).owner != d_.get()) {
    d_->fail(Error::InvalidArgument, "font of another book");
    return nullptr;
  }
  if (fontCount() >= kMaxStyles) {
    d_->fail(Error::TooLarge, "too many fonts");
    return nullptr;
  }
  return d_->newFont(init ? &BookData::fontData(init) : &BookData::fontData(d_->fonts[0].get()));
}

// A null `init` copies format 0. The new format shares its source's font by index, so changing
// that font affects both until setFont gives it another.
Format* Book::addFormat(const Format* init) {
  if (init && BookData::formatData(init).owner != d_.get()) {
    d_->fail(Error::InvalidArgument, "format of another book");
    return nullptr;
  }
  if (formatCount() >= kMaxStyles) {
    d_->fail(Error::TooLarge, "too many formats");
    return nullptr;
  }
  return d_->newFormat(init ? &BookData::formatData(init) : &BookData::formatData(d_->formats[0].get()));
}

int Book::fontCount() const { return static_cast<int>(d_->fonts.size()); }
Font* Book::font(int index) const { return index >= 0 && index < fontCount() ? d_->fonts[index].get() : nullptr; }
int Book::formatCount() const { return static_cast<int>(d_->formats.size()); }
Format* Book::format(int index) const {
  return index >= 0 && index < formatCount() ? d_->formats[index].get() : nullptr;
}

int Book::addCustomNumFormat(std::u16string_view code) { return d_->numFmtId(code); }

const char16_t* Book::customNumFormat(int id) const {
  auto it = d_->numFmts.find(id);
  return it == d_->numFmts.end() ? nullptr : it->second.c_str();
}

bool Book::isDate1904() const { return d_->date1904; }
// Stored serials are not converted: 61 reads as 1900-03-01 with the flag off and as 1904-03-02
// with it on.
void Book::setDate1904(bool on) { d_->date1904 = on; }

double Book::datePack(int year, int month, int day, int hour, int minute, int second, int msec) const {
  return DatePack(year, month, day, hour, minute, second, msec, d_->date1904);
}

bool Book::dateUnpack(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second,
                      int* msec) const {
  return DateUnpack(serial, year, month, day, hour, minute, second, msec, d_->date1904);
}

}  // namespace platform::workbook
