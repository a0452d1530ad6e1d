// Date and time readers over UTF-16 and 8-bit texts. One template per reader
// serves both widths; where the twins differ (the UTF-16 readers also know '/'
// as a date separator, a compact 'hhmmss' time and two-digit years) a flag of
// the template says so.
#include "str_date.h"
#include "date_text_common.h"
#include "text_common.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/base/systime.h"

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

using brennic_text::IsBlank;
using brennic_text::IsDigit;
using brennic_text::Len;
using brennic_text::PutSql;
using brennic_text::PutText;
using brennic_text::SqlForm;

// First `c` in s[from, end), or kNone.
template <class C>
size_t Find(const C* s, size_t from, size_t end, C c) {
  for (size_t i = from; i < end; ++i) {
    if (s[i] == c) return i;
  }
  return kNone;
}

template <class C>
size_t FindBlank(const C* s, size_t from, size_t end) {
  for (size_t i = from; i < end; ++i) {
    if (IsBlank(s[i])) return i;
  }
  return kNone;
}

template <class C>
size_t Count(const C* s, size_t end, C c) {
  size_t n = 0;
  for (size_t i = 0; i < end; ++i) n += s[i] == c;
  return n;
}

// The C run time's atoi over at most `n` characters (a field copied into a
// work buffer of n+1): leading blanks, a sign, digits; saturates at the int
// range as the run time does.
template <class C>
int ToInt(const C* s, size_t n) {
  size_t i = 0;
  while (i < n && s[i] && (IsBlank(s[i]) || s[i] == '\v' || s[i] == '\f')) ++i;
  bool neg = false;
  if (i < n && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  long long v = 0;
  for (; i < n && IsDigit(s[i]); ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (neg) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// A field of the text as the readers convert it: copied into a work buffer of
// `bufferChars` characters (cut there), then read with atoi.
template <class C>
int Field(const C* s, size_t from, size_t to, size_t bufferChars) {
  size_t n = to - from;
  if (n > bufferChars - 1) n = bufferChars - 1;
  return ToInt(s + from, n);
}

// The number at the start of the rest of the text.
template <class C>
int Rest(const C* s, size_t from) {
  return ToInt(s + from, kNone);
}

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
};

WORD W16(int v) { return static_cast<WORD>(v); }
BYTE B8(int v) { return static_cast<BYTE>(v); }

void ClearDate(SYSTEMTIME* st) { memset(st, 0, sizeof(*st)); }
void ClearTime(SYSTEMTIME* st) { st->wHour = st->wMinute = st->wSecond = st->wMilliseconds = 0; }

void StoreDate(const DateTime& v, SYSTEMTIME* st) {
  st->wYear = W16(v.year);
  st->wMonth = W16(v.month);
  st->wDay = W16(v.day);
}

void StoreTime(const DateTime& v, SYSTEMTIME* st) {
  st->wHour = W16(v.hour);
  st->wMinute = W16(v.minute);
  st->wSecond = W16(v.second);
  st->wMilliseconds = W16(v.ms);
}

void StoreUni(const DateTime& v, uni_date_time_s* r) {
  r->fraction = B8(v.ms);
  r->second = B8(v.second);
  r->minute = B8(v.minute);
  r->hour = B8(v.hour);
  r->day = B8(v.day);
  r->month = B8(v.month);
  r->year = W16(v.year);
}

// SQL literals of a reader's result (values as stored, that is as 16-bit or
// 8-bit fields).
SqlForm FormOfCount(int count) {
  if (count >= 4) return SqlForm::kDateTime;
  if (count >= 2) return SqlForm::kDate;
  return SqlForm::kEmpty;
}

int CurrentLocalYear() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear;
}

// ------------------------------------------------------------ date reader

constexpr size_t kFieldBuffer = 100;
constexpr size_t kShortFieldBuffer = 30;  // Str2DateTimeW, Str2DateTime2

template <class C>
int MonthByName(const C* s, size_t from, size_t to) {
  static const char* const kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
  if (to - from != 3) return 0;
  for (int m = 0; m < 12; ++m) {
    bool same = true;
    for (size_t i = 0; i < 3 && same; ++i) {
      C c = s[from + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<C>(c + 32);
      same = c == static_cast<C>(kMonths[m][i]);
    }
    if (same) return m + 1;
  }
  return 0;
}

template <class C, bool kWide>
int DateReader(const C* text, SYSTEMTIME* st, int mode, int defaultYear, int* dateNumber, SYSTEMTIME* copy) {
  if (dateNumber) *dateNumber = 0;
  if (!st) return 0;
  ClearDate(st);
  if (!text) return 0;
  const size_t len = Len(text);
  DateTime v;
  int fields = 0;
  bool read = false;

  if (mode == 2) {
    // 'DD Mon YYYY ...': only a field followed by a blank is read.
    size_t firstEnd = FindBlank(text, 0, len);
    const bool hasBlank = firstEnd != kNone;
    if (!hasBlank) firstEnd = Find(text, 0, len, static_cast<C>('_'));
    size_t pos = 0;
    for (int f = 0; f < 3; ++f) {
      size_t end = f == 0 ? firstEnd : FindBlank(text, pos, len);
      if (end == kNone) break;
      if (f == 0) v.day = Field(text, pos, end, kFieldBuffer);
      if (f == 1) v.month = MonthByName(text, pos, end);
      if (f == 2) v.year = Field(text, pos, end, kFieldBuffer);
      ++fields;
      pos = end + 1;
      if (pos > len) break;
    }
    read = fields >= 2;
  } else {
    C sep = '-';
    bool hasSep = Find(text, 0, len, sep) != kNone;
    if (!hasSep && kWide) {
      sep = '/';
      hasSep = Find(text, 0, len, sep) != kNone;
    }
    size_t datePart = FindBlank(text, 0, len);
    if (datePart == kNone) datePart = Find(text, 0, len, static_cast<C>('_'));
    if (datePart == kNone) datePart = len;
    if (hasSep) {
      int values[3] = {0, 0, 0};
      size_t pos = 0;
      while (pos < datePart) {
        size_t next = Find(text, pos, len, sep);
        int value;
        if (next != kNone) {
          value = Field(text, pos, next, kFieldBuffer);
          pos = next + 1;
        } else {
          value = Rest(text, pos);
          pos = len;
        }
        if (fields < 3) values[fields] = value;
        ++fields;
        if (next == kNone) break;
      }
      if (fields == 2) {  // 'MM-DD'
        v.month = values[0];
        v.day = values[1];
        v.year = defaultYear > 0 ? defaultYear : CurrentLocalYear();
      } else {
        v.year = values[0];
        v.month = values[1];
        v.day = values[2];
      }
      if (v.year >= 1 && v.year <= 99) v.year += 2000;
      read = fields >= 2;
    } else if (len >= 8) {  // compact 'YYYYMMDD'
      v.year = Field(text, 0, 4, 5);
      v.month = Field(text, 4, 6, 3);
      v.day = Field(text, 6, 8, 3);
      if (kWide && v.year >= 1 && v.year <= 99) v.year += 2000;
      read = true;
    }
  }
  StoreDate(v, st);
  if (dateNumber) *dateNumber = W16(v.year) * 10000 + W16(v.month) * 100 + W16(v.day);
  if (copy) {
    copy->wYear = st->wYear;
    copy->wMonth = st->wMonth;
    copy->wDay = st->wDay;
  }
  return read ? 1 : 0;
}

// ------------------------------------------------------------ time reader

// Reads hour, minute, second (and milliseconds) of `text` into v. Returns the
// number of fields read; `compact` tells the 'hhmmss' form. *end: after the
// last separator or the compact digits, null when nothing was read.
template <class C, bool kWide>
int TimeFields(const C* text, bool minutesSeconds, int msMode, DateTime& v, const C** end, bool* compact) {
  if (end) *end = nullptr;
  if (compact) *compact = false;
  if (!text) return 0;
  const size_t len = Len(text);
  C sep = ':';
  size_t seps = Count(text, len, sep);
  if (seps == 0) {
    sep = '-';
    seps = Count(text, len, sep);
  }
  if (seps == 0) {
    if (kWide && len >= 6 && text[0] >= '0' && text[0] <= '2') {
      v.hour = Field(text, 0, 2, 3);
      v.minute = Field(text, 2, 4, 3);
      v.second = Field(text, 4, 6, 3);
      if (end) *end = text + 6;
      if (compact) *compact = true;
      return 3;
    }
    return 0;
  }
  int fields = 0;
  size_t pos = 0;
  for (size_t i = 0; i < seps; ++i) {
    size_t next = Find(text, pos, len, sep);
    int value = Field(text, pos, next, kFieldBuffer);
    if (fields == 0) v.hour = value;
    if (fields == 1) v.minute = value % 60;
    if (fields == 2) v.second = value % 60;
    if (fields < 3) ++fields;
    pos = next + 1;
  }
  if (seps == 1) {
    v.minute = Rest(text, pos);
    fields = 2;
  } else if (seps == 2) {
    v.second = Rest(text, pos);
    fields = 3;
  }
  if (end) *end = text + pos;
  if (minutesSeconds && fields == 2) {
    v.second = v.minute;
    v.minute = v.hour;
    v.hour = 0;
  }
  if (msMode == 1 && fields == 3) {
    size_t dot = Find(text, 0, len, static_cast<C>('.'));
    if (dot != kNone) v.ms = Rest(text, dot + 1);
  }
  return fields;
}

template <class C, bool kWide>
int TimeReader(const C* text, SYSTEMTIME* st, BOOL minutesSeconds, int msMode, const C** endPos) {
  if (endPos) *endPos = nullptr;
  if (!st) return 0;
  ClearTime(st);
  DateTime v;
  bool compact = false;
  int fields = TimeFields<C, kWide>(text, minutesSeconds != 0, msMode, v, endPos, &compact);
  if (fields == 0) return 0;
  StoreTime(v, st);
  return fields >= 2 || compact ? 1 : 0;
}

// ------------------------------------------------------------ date-time reader

template <class C, bool kWide>
int DateTimeFields(const C* text, int mode, DateTime& v, const C** endPos) {
  if (endPos) *endPos = nullptr;
  const size_t len = Len(text);
  C dateSep = '-';
  size_t firstDateSep = Find(text, 0, len, dateSep);
  if (firstDateSep == kNone && kWide) {
    dateSep = '/';
    firstDateSep = Find(text, 0, len, dateSep);
  }
  size_t timeSep = FindBlank(text, 0, len);
  for (char c : {'_', 'T', '.'}) {
    if (timeSep == kNone) timeSep = Find(text, 0, len, static_cast<C>(c));
  }
  size_t digitAfterTime = kNone;
  if (timeSep != kNone) {
    for (size_t i = timeSep + 1; i < len && digitAfterTime == kNone; ++i) {
      if (IsDigit(text[i])) digitAfterTime = i;
    }
  }
  const size_t fieldBuffer = kWide ? kShortFieldBuffer : kFieldBuffer;
  int count = 0;
  const C* timeEnd = nullptr;
  const bool separated = firstDateSep != kNone && firstDateSep + 1 < len && IsDigit(text[firstDateSep + 1]) &&
                         (digitAfterTime == kNone || firstDateSep + 1 < digitAfterTime);
  if (separated) {
    const size_t dateEnd = timeSep == kNone ? len : timeSep;
    size_t pos = 0;
    size_t afterLastSep = kNone;
    while (pos < dateEnd) {
      size_t next = Find(text, pos, dateEnd, dateSep);
      if (next == kNone) {
        ++count;
        if (count == 3) v.day = Rest(text, pos);
        break;
      }
      if (next - pos >= fieldBuffer) break;  // a field beyond the work buffer ends the reading
      int value = Field(text, pos, next, fieldBuffer);
      ++count;
      if (count == 1) v.year = value;
      if (count == 2) v.month = value;
      if (count == 3) v.day = value;
      pos = next + 1;
      afterLastSep = pos;
    }
    if (timeSep != kNone) {
      DateTime t;
      if (TimeFields<C, kWide>(text + timeSep + 1, false, mode == 1 ? 1 : 0, t, &timeEnd, nullptr) >= 2) {
        v.hour = t.hour;
        v.minute = t.minute;
        v.second = t.second;
        v.ms = t.ms;
        count += 2;
      } else {
        timeEnd = nullptr;
      }
    }
    if (endPos) *endPos = timeEnd ? timeEnd : (afterLastSep != kNone ? text + afterLastSep : nullptr);
  } else if (text[0] == '2') {
    size_t datePart = firstDateSep != kNone ? firstDateSep : (timeSep != kNone ? timeSep : len);
    const size_t maxPart = kWide ? 29 : 19;
    if (datePart >= 8 && datePart <= maxPart) {
      v.year = Field(text, 0, 4, 5);
      v.month = Field(text, 4, 6, 3);
      v.day = Field(text, 6, 8, 3);
      count = 3;
      const C* timeText = nullptr;
      int msMode = 0;
      if (kWide && datePart >= 12 && IsDigit(text[8])) {
        timeText = text + 8;
        msMode = mode == 1 ? 1 : 0;
      } else if (digitAfterTime != kNone) {
        timeText = text + digitAfterTime;
      }
      if (timeText) {
        DateTime t;
        if (TimeFields<C, kWide>(timeText, false, msMode, t, &timeEnd, nullptr) >= 2) {
          v.hour = t.hour;
          v.minute = t.minute;
          v.second = t.second;
          v.ms = t.ms;
          count = 5;
        } else {
          timeEnd = nullptr;
        }
      }
      if (endPos) *endPos = timeEnd;
    }
  }
  if (kWide && v.year >= 1 && v.year <= 99) v.year += 2000;
  return count;
}

template <class C, bool kWide>
int DateTimeReader(const C* text, SYSTEMTIME* st, C* sql, int mode, const C** endPos) {
  if (endPos) *endPos = nullptr;
  if (st) ClearDate(st);
  PutText(sql, mode == 2 ? "" : "null");
  if (!text || !*text || !st) return 0;
  DateTime v;
  int count = DateTimeFields<C, kWide>(text, mode, v, endPos);
  StoreDate(v, st);
  StoreTime(v, st);
  PutSql(sql, FormOfCount(count), mode != 2, st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond);
  return count;
}

// ------------------------------------------------------------ arrays

template <class C>
int TimeArray(const C* text, WORD* values) {
  if (!values) return 0;
  values[0] = values[1] = values[2] = 0;
  if (!text) return 0;
  const size_t len = Len(text);
  const size_t seps = Count(text, len, static_cast<C>(':'));
  if (seps == 0) return 0;
  size_t pos = 0;
  for (size_t i = 0; i < seps && i < 3; ++i) {
    size_t next = Find(text, pos, len, static_cast<C>(':'));
    values[i] = W16(Field(text, pos, next, kFieldBuffer));
    pos = next + 1;
  }
  if (seps == 2) values[2] = W16(Rest(text, pos));
  return 1;
}

template <class C>
int DateTimeArray(const C* text, WORD* values) {
  if (!values) return 0;
  for (int i = 0; i < 6; ++i) values[i] = 0;
  if (!text) return 0;
  const size_t len = Len(text);
  size_t timeSep = FindBlank(text, 0, len);
  if (timeSep == kNone) timeSep = Find(text, 0, len, static_cast<C>('T'));
  const size_t dateEnd = timeSep == kNone ? len : timeSep;
  const size_t seps = Count(text, dateEnd, static_cast<C>('-'));
  int count = 0;
  size_t pos = 0;
  for (size_t i = 0; i < seps && i < 3; ++i) {
    size_t next = Find(text, pos, dateEnd, static_cast<C>('-'));
    values[i] = W16(Field(text, pos, next, kFieldBuffer));
    ++count;
    pos = next + 1;
  }
  if (seps == 2) {
    values[2] = W16(Field(text, pos, dateEnd, kFieldBuffer));
    ++count;
  }
  if (timeSep != kNone && TimeArray(text + timeSep + 1, values + 3)) count += 2;
  return count >= 2 ? 1 : 0;
}

// ------------------------------------------------------------ compact record

template <class C, bool kWide>
int UniDateTime2(const C* date, const C* time, uni_date_time_s* rec, char* sql) {
  PutText(sql, "null");
  if (!rec) return 0;
  memset(rec, 0, sizeof(*rec));
  DateTime v;
  int count = 0;
  const size_t dateLen = date ? Len(date) : 0;
  if (dateLen >= 8) {
    v.year = Field(date, 0, 4, 5);
    v.month = Field(date, 4, 6, 3);
    v.day = Field(date, 6, 8, 3);
    count = 3;
  }
  const C* timeText = nullptr;
  if (time && Len(time) >= 6) {
    timeText = time;
  } else if (kWide && dateLen >= 14) {
    timeText = date + 8;
  }
  if (timeText) {
    v.hour = Field(timeText, 0, 2, 3);
    v.minute = Field(timeText, 2, 4, 3);
    v.second = Field(timeText, 4, 6, 3);
    count += 3;
  }
  StoreUni(v, rec);
  PutSql(sql, FormOfCount(count), true, rec->year, rec->month, rec->day, rec->hour, rec->minute, rec->second);
  return count >= 2 ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------ exports

int Str2Date(const TCHAR* text, SYSTEMTIME* st, int mode, int defaultYear, int* dateNumber, SYSTEMTIME* copy) {
  return DateReader<TCHAR, true>(text, st, mode, defaultYear, dateNumber, copy);
}

int Str2DateA(const char* text, SYSTEMTIME* st, int mode, int defaultYear, int* dateNumber, SYSTEMTIME* copy) {
  return DateReader<char, false>(text, st, mode, defaultYear, dateNumber, copy);
}

int Str2TimeW(const TCHAR* text, SYSTEMTIME* st, BOOL minutesSeconds, int msMode, const TCHAR** endPos) {
  return TimeReader<TCHAR, true>(text, st, minutesSeconds, msMode, endPos);
}

int Str2TimeA(const char* text, SYSTEMTIME* st, BOOL minutesSeconds, int msMode, const char** endPos) {
  return TimeReader<char, false>(text, st, minutesSeconds, msMode, endPos);
}

int Str2UniTimeA(const char* text, uni_date_time_s* rec, BOOL minutesSeconds, int msMode, const char** endPos) {
  if (endPos) *endPos = nullptr;
  if (!rec) return 0;
  rec->fraction = rec->second = rec->minute = rec->hour = 0;
  DateTime v;
  int fields = TimeFields<char, false>(text, minutesSeconds != 0, msMode, v, endPos, nullptr);
  if (fields == 0) return 0;
  rec->fraction = B8(v.ms);
  rec->second = B8(v.second);
  rec->minute = B8(v.minute);
  rec->hour = B8(v.hour);
  return fields >= 2 ? 1 : 0;
}

int Str2DateTimeW(const TCHAR* text, SYSTEMTIME* st, TCHAR* sql, int mode, const TCHAR** endPos, int reserved) {
  (void)endPos;  // the UTF-16 reader reports no end position
  return DateTimeReader<TCHAR, true>(text, st, sql, mode, nullptr);
}

int Str2DateTimeA(const char* text, SYSTEMTIME* st, char* sql, int mode, const char** endPos, int reserved) {
  return DateTimeReader<char, false>(text, st, sql, mode, endPos);
}

int Str2UniDateTimeA(const char* text, uni_date_time_s* rec, char* sql, int mode, const char** endPos,
                     int reserved) {
  if (endPos) *endPos = nullptr;
  if (rec) memset(rec, 0, sizeof(*rec));
  PutText(sql, "null");
  if (!text || !*text || !rec) return 0;
  DateTime v;
  int count = DateTimeFields<char, false>(text, mode, v, endPos);
  StoreUni(v, rec);
  PutSql(sql, FormOfCount(count), true, rec->year, rec->month, rec->day, rec->hour, rec->minute, rec->second);
  return count >= 2 ? 1 : 0;
}

int Str2DateTime2(const TCHAR* text, SYSTEMTIME* st, TCHAR* sql) {
  PutText(sql, "null");
  if (!st) return 0;
  ClearDate(st);
  if (!text) return 0;
  int runs[7] = {0, 0, 0, 0, 0, 0, 0};
  int count = 0;
  const size_t len = Len(text);
  for (size_t i = 0; i < len && count < 7;) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < len && IsDigit(text[j])) ++j;
    runs[count++] = Field(text, i, j, kShortFieldBuffer);
    i = j;
  }
  DateTime v;
  v.year = runs[0];
  v.month = runs[1];
  v.day = runs[2];
  v.hour = runs[3];
  v.minute = runs[4];
  v.second = runs[5];
  v.ms = runs[6];
  StoreDate(v, st);
  StoreTime(v, st);
  PutSql(sql, FormOfCount(count), true, st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond);
  return count >= 2 ? 1 : 0;
}

int Str2DateTimeArray(const TCHAR* text, WORD* values) { return DateTimeArray(text, values); }
int Str2DateTimeArrayA(const char* text, WORD* values) { return DateTimeArray(text, values); }
int Str2TimeArray(const TCHAR* text, WORD* values) { return TimeArray(text, values); }
int Str2TimeArrayA(const char* text, WORD* values) { return TimeArray(text, values); }

int Str2UniDateTime2(const TCHAR* date, const TCHAR* time, uni_date_time_s* rec, char* sql) {
  return UniDateTime2<TCHAR, true>(date, time, rec, sql);
}

int Str2UniDateTime2A(const char* date, const char* time, uni_date_time_s* rec, char* sql) {
  return UniDateTime2<char, false>(date, time, rec, sql);
}
