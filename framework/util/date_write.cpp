// Date and time writers over UTF-16 and 8-bit texts: one template per writer
// serves both widths (every text written is ASCII).
#include "str_date_write.h"

#include <time.h>

#include <cstdint>
#include <cstdio>

#include "date_text_common.h"
#include "platform/base/lasterror.h"

namespace {

using brennic_text::PutSql;
using brennic_text::PutText;
using brennic_text::SqlForm;

// Years a SQL writer accepts.
bool AboveYear1000(const SYSTEMTIME* st) { return st && st->wYear > 1000; }
bool InYears1001To3000(const SYSTEMTIME* st) { return st && st->wYear > 1000 && st->wYear <= 3000; }

template <class C>
int SqlText(const SYSTEMTIME* st, C* out, BOOL quoted, SqlForm form, bool valid) {
  if (!out) return 0;
  out[0] = 0;
  if (!valid) {
    if (!quoted) return 0;
    PutText(out, "null");
    return 3;
  }
  PutSql(out, form, quoted != FALSE, st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond);
  return quoted ? 2 : 1;
}

void SqlValue(const SYSTEMTIME* st, TCHAR* out, SqlForm form, bool valid) {
  if (!out) return;
  if (!valid) {
    PutText(out, "null");
    return;
  }
  PutSql(out, form, true, st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond);
}

template <class C>
void Time2Text(const SYSTEMTIME* st, C* out, BOOL blankIfMidnight, BOOL withoutSeconds) {
  if (!out) return;
  out[0] = 0;
  if (!st) return;
  if (blankIfMidnight && st->wHour == 0 && st->wMinute == 0 && st->wSecond == 0) return;
  char buf[32];
  if (withoutSeconds) {
    snprintf(buf, sizeof(buf), "%02u:%02u", st->wHour, st->wMinute);
  } else {
    snprintf(buf, sizeof(buf), "%02u:%02u:%02u", st->wHour, st->wMinute, st->wSecond);
  }
  PutText(out, buf);
}

template <class C>
void TimeNum2Text(UINT seconds, C* out, int parts) {
  if (!out) return;
  char buf[32];
  if (parts == 3) {
    snprintf(buf, sizeof(buf), "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    snprintf(buf, sizeof(buf), "%02u:%02u", seconds / 3600, seconds / 60 % 60);
  }
  PutText(out, buf);
}

template <class C>
int Minutes2Time(C* out, UINT minutes) {
  if (!out) return 0;
  if (minutes > 1440) minutes %= 1440;
  char buf[16];
  snprintf(buf, sizeof(buf), "%02u:%02u", minutes / 60, minutes % 60);
  return static_cast<int>(PutText(out, buf));
}

int LastDayOfMonth(int year, int month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 2:
      return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
      return 30;
  }
}

// The record as a calendar time read as local time (the zone's daylight
// saving deciding), or the status the framework's time class would raise.
HRESULT LocalCalendarTime(const SYSTEMTIME& st, time_t* out) {
  if (st.wYear < 1900) {
    *out = 0;
    return S_OK;
  }
  if (st.wYear < 1970 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > 31 || st.wHour > 23 ||
      st.wMinute > 59 || st.wSecond > 59)
    return E_FAIL;
  tm parts{};
  parts.tm_year = st.wYear - 1900;
  parts.tm_mon = st.wMonth - 1;
  parts.tm_mday = st.wDay;
  parts.tm_hour = st.wHour;
  parts.tm_min = st.wMinute;
  parts.tm_sec = st.wSecond;
  parts.tm_isdst = -1;
  parts.tm_wday = -1;  // mktime sets it on success; -1 is also a valid time
  const time_t t = mktime(&parts);
  if (t == static_cast<time_t>(-1) && parts.tm_wday == -1) return E_INVALIDARG;
  *out = t;
  return S_OK;
}

}  // namespace

int Date2SqlText(const SYSTEMTIME* st, TCHAR* out, BOOL quoted) {
  return SqlText(st, out, quoted, SqlForm::kDate, InYears1001To3000(st));
}
int Date2SqlTextA(const SYSTEMTIME* st, char* out, BOOL quoted) {
  return SqlText(st, out, quoted, SqlForm::kDate, AboveYear1000(st));
}
int DateTime2SqlText(const SYSTEMTIME* st, TCHAR* out, BOOL quoted) {
  return SqlText(st, out, quoted, SqlForm::kDateTime, AboveYear1000(st));
}
int DateTime2SqlTextA(const SYSTEMTIME* st, char* out, BOOL quoted) {
  return SqlText(st, out, quoted, SqlForm::kDateTime, AboveYear1000(st));
}
int Time2SqlText(const SYSTEMTIME* st, TCHAR* out, BOOL quoted) {
  return SqlText(st, out, quoted, SqlForm::kTime, AboveYear1000(st));
}
int Time2SqlTextA(const SYSTEMTIME* st, char* out, BOOL quoted) {
  return SqlText(st, out, quoted, SqlForm::kTime, AboveYear1000(st));
}

void StrDate2SqlValue(const SYSTEMTIME* st, TCHAR* out) { SqlValue(st, out, SqlForm::kDate, st && st->wYear != 0); }
void StrDateTime2SqlValue(const SYSTEMTIME* st, TCHAR* out) {
  SqlValue(st, out, SqlForm::kDateTime, st && st->wYear != 0);
}
void StrTime2SqlValue(const SYSTEMTIME* st, TCHAR* out) { SqlValue(st, out, SqlForm::kTime, st != nullptr); }

char* Date2Str(const SYSTEMTIME* st, char* out, BOOL withTime) {
  if (!out) return nullptr;
  out[0] = 0;
  if (!st) return out;
  char buf[48];
  if (withTime) {
    snprintf(buf, sizeof(buf), "%u-%02u-%02u %02u:%02u:%02u", st->wYear, st->wMonth, st->wDay, st->wHour,
             st->wMinute, st->wSecond);
  } else {
    snprintf(buf, sizeof(buf), "%u-%02u-%02u", st->wYear, st->wMonth, st->wDay);
  }
  return out + PutText(out, buf);
}

void StrTime2Text(const SYSTEMTIME* st, TCHAR* out, BOOL blankIfMidnight, BOOL withoutSeconds) {
  Time2Text(st, out, blankIfMidnight, withoutSeconds);
}
void StrTime2TextA(const SYSTEMTIME* st, char* out, BOOL blankIfMidnight, BOOL withoutSeconds) {
  Time2Text(st, out, blankIfMidnight, withoutSeconds);
}

void StrTimeNum2Text(UINT seconds, TCHAR* out, int parts) { TimeNum2Text(seconds, out, parts); }
void StrTimeNum2TextA(UINT seconds, char* out, int parts) { TimeNum2Text(seconds, out, parts); }

void StrTimeNum2Time(UINT seconds, SYSTEMTIME* st) {
  if (!st) return;
  st->wHour = static_cast<WORD>(seconds / 3600);
  st->wMinute = static_cast<WORD>(seconds / 60 % 60);
  st->wSecond = static_cast<WORD>(seconds % 60);
}

UINT StrTime2Num(const SYSTEMTIME* st) {
  if (!st) return 0;
  return st->wHour * 3600u + st->wMinute * 60u + st->wSecond;
}

int StrMinutes2Time(TCHAR* out, UINT minutes) { return Minutes2Time(out, minutes); }
int StrMinutes2TimeA(char* out, UINT minutes) { return Minutes2Time(out, minutes); }

int StrCheckDate(int* year, int* month, int* day) {
  if (!year || !month || !day) return 0;
  const int last = LastDayOfMonth(*year, *month);
  if (*day > last) *day = last;
  return 0;
}

int GfxAddTimeZoneGap(SYSTEMTIME* st, int offset) {
  if (!st) {
    SetLastError(static_cast<DWORD>(E_INVALIDARG));
    return -1;
  }
  time_t start = 0;
  const HRESULT status = LocalCalendarTime(*st, &start);
  if (FAILED(status)) {
    SetLastError(static_cast<DWORD>(status));
    return -1;
  }
  const int hours = offset / 100;
  const int minutes = offset % 100;  // keeps the offset's sign
  tm local{};
  if (hours == 0 && minutes == 0) {
    if (localtime_r(&start, &local)) st->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    return 0;
  }
  const time_t shifted = start + static_cast<time_t>(hours) * 3600 + static_cast<time_t>(minutes) * 60;
  if (!localtime_r(&shifted, &local)) return 1;
  const int64_t year = static_cast<int64_t>(local.tm_year) + 1900;
  if (year < 0 || year > 0xFFFF) return 1;
  st->wYear = static_cast<WORD>(year);
  st->wMonth = static_cast<WORD>(local.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  st->wDay = static_cast<WORD>(local.tm_mday);
  st->wHour = static_cast<WORD>(local.tm_hour);
  st->wMinute = static_cast<WORD>(local.tm_min);
  st->wSecond = static_cast<WORD>(local.tm_sec);
  st->wMilliseconds = 0;
  return 1;
}
