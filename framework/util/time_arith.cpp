// Gaps, comparisons, OLE spans, attendance figures and week numbers of
// SYSTEMTIME values.
#include "time_arith.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/oledatetime.h"
#include "platform/base/systime.h"

namespace {

// Seconds since 1970-01-01 of the record's fields on the Gregorian calendar,
// milliseconds left out. Months outside 1-12 move the year; days beyond the
// month (or day 0) count on from its first.
int64_t CalendarSeconds(const SYSTEMTIME& st) {
  const int64_t monthIndex = static_cast<int64_t>(st.wMonth) - 1;  // -1 .. 65534
  const int64_t yearShift = monthIndex >= 0 ? monthIndex / 12 : -1;
  const unsigned month = static_cast<unsigned>(monthIndex - yearShift * 12 + 1);
  const int64_t days = platform::DaysFromCivil(st.wYear + yearShift, month, 1) + st.wDay - 1;
  return days * 86400 + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
}

int64_t CalendarMilliseconds(const SYSTEMTIME& st) { return CalendarSeconds(st) * 1000 + st.wMilliseconds; }

bool Usable(const SYSTEMTIME* st) { return st && st->wYear > 1990; }

// The OLE date of a record; false (and an invalid date) when the record does
// not convert to the same year, month, day, hour, minute and second.
bool ToOleDate(const SYSTEMTIME& st, COleDateTime* out) {
  *out = COleDateTime(st);
  SYSTEMTIME back{};
  if (out->GetStatus() == COleDateTime::valid && out->GetAsSystemTime(back) && back.wYear == st.wYear &&
      back.wMonth == st.wMonth && back.wDay == st.wDay && back.wHour == st.wHour && back.wMinute == st.wMinute &&
      back.wSecond == st.wSecond)
    return true;
  out->SetStatus(COleDateTime::invalid);
  return false;
}

bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

template <class T, class V>
void Put(T* out, V value) {
  if (out) *out = static_cast<T>(value);
}

// A span's parts into a cleared record (days in wDay), when `positive`.
void PutSpanParts(SYSTEMTIME* out, const COleDateTimeSpan& span, bool positive) {
  if (!out) return;
  memset(out, 0, sizeof(*out));
  if (!positive) return;
  out->wDay = static_cast<WORD>(span.GetDays());
  out->wHour = static_cast<WORD>(span.GetHours());
  out->wMinute = static_cast<WORD>(span.GetMinutes());
  out->wSecond = static_cast<WORD>(span.GetSeconds());
}

int LateCode(double lateMinutes, int threshold) {
  if (lateMinutes >= 50) return 500;
  if (lateMinutes >= 30) return 300;
  if (threshold > 0 && lateMinutes >= threshold) return threshold;
  if (lateMinutes > 0) return 10;
  return 0;
}

// The date moved by whole days, as a record (day of week filled).
bool MovedBy(const COleDateTime& date, double days, SYSTEMTIME* out) {
  const COleDateTime moved = date + COleDateTimeSpan(days);
  return moved.GetStatus() == COleDateTime::valid && moved.GetAsSystemTime(*out);
}

}  // namespace

long GfxGetDateTimeGapBySeconds(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  if (!a || !b) return 0;
  return static_cast<long>(CalendarSeconds(*b) - CalendarSeconds(*a));
}

long GfxGetTimeGapInMonthBySeconds(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  if (!a || !b) return 0;
  return (((static_cast<long>(b->wDay) - a->wDay) * 24 + b->wHour - a->wHour) * 60 + b->wMinute - a->wMinute) * 60 +
         b->wSecond - a->wSecond;
}

long GfxGetTimeGapInDayBySeconds(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  if (!a || !b) return 0;
  return ((static_cast<long>(b->wHour) - a->wHour) * 60 + b->wMinute - a->wMinute) * 60 + b->wSecond - a->wSecond;
}

int GfxIsEqualDate(const SYSTEMTIME* a, const SYSTEMTIME* b) { return a && b && SameDate(*a, *b) ? 1 : 0; }

int GfxIsEqualDateTime2(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  return a && b && SameDate(*a, *b) && a->wHour == b->wHour && a->wMinute == b->wMinute ? 1 : 0;
}

int GfxIsEqualDateTime(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  return a && b && SameDate(*a, *b) && a->wHour == b->wHour && a->wMinute == b->wMinute && a->wSecond == b->wSecond
             ? 1
             : 0;
}

SYSTEMTIME GfxMaxTime(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  if (!a || !b) return a ? *a : b ? *b : SYSTEMTIME{};
  return CalendarMilliseconds(*b) > CalendarMilliseconds(*a) ? *b : *a;
}

SYSTEMTIME GfxMinTime(const SYSTEMTIME* a, const SYSTEMTIME* b) {
  if (!a || !b) return a ? *a : b ? *b : SYSTEMTIME{};
  return CalendarMilliseconds(*b) < CalendarMilliseconds(*a) ? *b : *a;
}

void GfxMinMaxTime(const SYSTEMTIME* a, const SYSTEMTIME* b, SYSTEMTIME* earlier, SYSTEMTIME* later) {
  if (!a || !b) {
    const SYSTEMTIME only = a ? *a : b ? *b : SYSTEMTIME{};
    Put(earlier, only);
    Put(later, only);
    return;
  }
  const bool bLater = CalendarMilliseconds(*b) > CalendarMilliseconds(*a);
  // Copies first: an out may be one of the inputs.
  const SYSTEMTIME first = bLater ? *a : *b;
  const SYSTEMTIME last = bLater ? *b : *a;
  Put(earlier, first);
  Put(later, last);
}

int StrCalcTwoTimeGap(const SYSTEMTIME* a, const SYSTEMTIME* b, double* value, int unit) {
  Put(value, 0);
  COleDateTime from, to;
  if (!Usable(a) || !Usable(b) || !ToOleDate(*a, &from) || !ToOleDate(*b, &to)) return 0;
  const COleDateTimeSpan span = to - from;
  switch (unit) {
    case 1: Put(value, span.GetTotalSeconds()); break;
    case 2: Put(value, span.GetTotalMinutes()); break;
    case 3: Put(value, span.GetTotalHours()); break;
    default: Put(value, span.GetTotalDays()); break;
  }
  return 1;
}

double StrCalcTimeGap(const SYSTEMTIME* start, const SYSTEMTIME* end, const SYSTEMTIME* reference,
                      SYSTEMTIME* workedSpan, SYSTEMTIME* lateSpan, double* totalHours, double* totalMinutes,
                      double* totalSeconds, double* lateMinutes, BYTE* lateFlag, int* lateCode, double* /*reserved1*/,
                      BYTE* weekendFlag, double* weekendCredit, BYTE* nightFlag, BYTE* /*reserved2*/,
                      int /*reserved3*/, int lateThreshold) {
  if (!Usable(start) || !Usable(end)) {
    Put(totalHours, 0);
    Put(totalMinutes, 0);
    Put(totalSeconds, 0);
    Put(lateMinutes, 0);
    Put(lateFlag, 0);
    Put(lateCode, 0);
    Put(weekendFlag, 0);
    Put(weekendCredit, 0);
    Put(nightFlag, 0);
    return 0;
  }
  COleDateTime in, out;
  const bool inConverts = ToOleDate(*start, &in);
  const bool outConverts = ToOleDate(*end, &out);
  const int weekday = inConverts ? in.GetDayOfWeek() : 0;  // 1 = Sunday
  const bool weekend = weekday == 1 || weekday == 7;

  double hours = 0, minutes = 0, seconds = 0;
  COleDateTimeSpan worked;
  if (outConverts) {
    worked = out - in;  // invalid, with zero totals, when the start does not convert
    if (worked.GetStatus() == COleDateTimeSpan::valid) {
      hours = worked.GetTotalHours();
      minutes = worked.GetTotalMinutes();
      seconds = worked.GetTotalSeconds();
    }
    PutSpanParts(workedSpan, worked, seconds > 0);
  }
  Put(totalHours, hours);
  Put(totalMinutes, minutes);
  Put(totalSeconds, seconds);
  Put(weekendFlag, weekend ? 1 : 0);
  Put(weekendCredit, !weekend ? 0.0 : hours >= 8 ? 1.0 : hours >= 4 ? 0.5 : 0.0);
  Put(nightFlag, !SameDate(*start, *end) && hours >= 6 && end->wHour < 6 ? 1 : 0);

  COleDateTime dayStart;
  if (reference) {
    ToOleDate(*reference, &dayStart);
  } else {
    SYSTEMTIME nine = *start;
    nine.wHour = 9;
    nine.wMinute = 0;
    nine.wSecond = 0;
    ToOleDate(nine, &dayStart);
  }
  const COleDateTimeSpan late = in - dayStart;
  const double lateTotal = late.GetStatus() == COleDateTimeSpan::valid ? late.GetTotalMinutes() : 0;
  Put(lateMinutes, lateTotal);
  PutSpanParts(lateSpan, late, lateTotal > 0);
  const int code = LateCode(lateTotal, lateThreshold);
  Put(lateCode, code);
  Put(lateFlag, code > 0 ? 1 : 0);
  return seconds;
}

int StrGetWeekNum(const SYSTEMTIME* date, SYSTEMTIME* firstOfMonth, SYSTEMTIME* weekStart, SYSTEMTIME* monday,
                   SYSTEMTIME* friday, SYSTEMTIME* saturday) {
  if (!date || date->wYear <= 1990) return -1;
  const int weekday = date->wDayOfWeek;

  SYSTEMTIME first = *date;
  first.wDay = 1;
  first.wHour = first.wMinute = first.wSecond = first.wMilliseconds = 0;
  COleDateTime firstDate, day;
  if (!ToOleDate(first, &firstDate) || !firstDate.GetAsSystemTime(first) || !ToOleDate(*date, &day)) return -1;

  const COleDateTime mondayDate = weekday == 1 ? day : day + COleDateTimeSpan(static_cast<double>(1 - weekday));
  SYSTEMTIME mon{}, sun{}, fri{}, sat{};
  if (weekday == 1) {
    mon = *date;
  } else if (mondayDate.GetStatus() != COleDateTime::valid || !mondayDate.GetAsSystemTime(mon)) {
    return -1;
  }
  if (!MovedBy(mondayDate, -1, &sun) || !MovedBy(mondayDate, 4, &fri) || !MovedBy(mondayDate, 5, &sat)) return -1;

  Put(firstOfMonth, first);
  Put(monday, mon);
  Put(weekStart, sun);
  Put(friday, fri);
  Put(saturday, sat);
  return (mon.wDay + first.wDayOfWeek - 1) / 7 + 1;
}

void GfxGetMergedRect(const RECT* rect, RECT* accumulated) {
  if (!rect || !accumulated) return;
  accumulated->left = std::min(accumulated->left, rect->left);
  accumulated->top = std::min(accumulated->top, rect->top);
  accumulated->right = std::max(accumulated->right, rect->right);
  accumulated->bottom = std::max(accumulated->bottom, rect->bottom);
}
