#pragma once
// Time arithmetic on SYSTEMTIME values: gaps in seconds, equality, the
// earlier and the later of two times, gaps as OLE time spans, the working-time
// figures of one attendance record and the week of a date within its month.
// The rectangle merge of the UI resource editor is kept here too.
//
// Gaps are exact calendar differences: days are counted on the Gregorian
// calendar (month ends, leap days and year ends give their true seconds).
// Fields are taken as they are: a month outside 1-12 counts on into the next
// or back into the previous year, a day beyond its month counts on into the
// next month. Milliseconds are not part of a gap.
//
// A time is "usable" when it is given and its year is above 1990. OLE dates
// are COleDateTime (platform/base/oledatetime.h): a record converts when its
// year is 100-9999 and its fields are in range (day within its month);
// milliseconds are not kept. Spans are COleDateTimeSpan, whose totals are
// whole numbers rounded at half a second away from zero and whose parts are
// the differences of the totals.
//
// Null records: gaps are 0, equality 0; the functions that pick a time
// return or write the other record (a zeroed record when both are null).
// Every out argument may be null and is then skipped. No state.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- Gaps and comparison
// b - a in seconds.
BRENNIC_CAPI long GfxGetDateTimeGapBySeconds(const SYSTEMTIME* a, const SYSTEMTIME* b);
// (((b.day - a.day) * 24 + b.hour - a.hour) * 60 + b.minute - a.minute) * 60 + b.second - a.second
// (month and year are not looked at).
BRENNIC_CAPI long GfxGetTimeGapInMonthBySeconds(const SYSTEMTIME* a, const SYSTEMTIME* b);
// ((b.hour - a.hour) * 60 + b.minute - a.minute) * 60 + b.second - a.second.
BRENNIC_CAPI long GfxGetTimeGapInDayBySeconds(const SYSTEMTIME* a, const SYSTEMTIME* b);
// 1 when year, month and day are equal, else 0.
BRENNIC_CAPI int GfxIsEqualDate(const SYSTEMTIME* a, const SYSTEMTIME* b);
// 1 when year, month, day, hour and minute are equal.
BRENNIC_CAPI int GfxIsEqualDateTime2(const SYSTEMTIME* a, const SYSTEMTIME* b);
// 1 when year to second are equal (milliseconds and day of week ignored).
BRENNIC_CAPI int GfxIsEqualDateTime(const SYSTEMTIME* a, const SYSTEMTIME* b);

// The later and the earlier time, milliseconds included: GfxMaxTime gives b
// when it is later than a, else a; GfxMinTime gives b when it is earlier than
// a, else a. GfxMinMaxTime writes later = b, earlier = a when b is later,
// otherwise later = a, earlier = b (so two equal times give earlier = b).
BRENNIC_CAPI SYSTEMTIME GfxMaxTime(const SYSTEMTIME* a, const SYSTEMTIME* b);
BRENNIC_CAPI SYSTEMTIME GfxMinTime(const SYSTEMTIME* a, const SYSTEMTIME* b);
BRENNIC_CAPI void GfxMinMaxTime(const SYSTEMTIME* a, const SYSTEMTIME* b, SYSTEMTIME* earlier, SYSTEMTIME* later);

// ---- Spans
// The OLE span b - a as whole seconds (unit 1), minutes (2), hours (3) or
// days (any other unit). 1 and the value when both times are usable and
// convert; else 0 and the value 0.
BRENNIC_CAPI int StrCalcTwoTimeGap(const SYSTEMTIME* a, const SYSTEMTIME* b, double* value, int unit);

// The figures of one attendance record from clock-in `start` to clock-out
// `end`; returns the total worked seconds.
//  - Both times must be usable; otherwise every number and flag out is 0, the
//    span outs are left alone and the result is 0.
//  - Worked span end - start: its whole total hours, minutes and seconds (0
//    when the end does not convert; a start that does not convert gives 0
//    too). `workedSpan` (written only when the end converts) is cleared and,
//    for a positive span, receives its parts: days in wDay, then wHour,
//    wMinute, wSecond.
//  - Weekend: the start falls on a Saturday or Sunday; the credit is 1.0 for
//    8 worked hours or more, 0.5 for 4 or more, else 0 (0 on other days).
//  - Night: start and end on different dates, 6 worked hours or more and the
//    end before 06:00.
//  - Lateness: start - reference (`reference`, or the start's date at
//    09:00:00), its whole total minutes in `lateMinutes` (negative when
//    early); `lateSpan` is cleared and receives the parts when they are above
//    0. Late code: 500 from 50 minutes, 300 from 30, else `lateThreshold` when
//    it is above 0 and reached, else 10 for any lateness, else 0; the late
//    flag is 1 exactly when the code is above 0.
//  - `reserved1`, `reserved2` and `reserved3` are not used.
BRENNIC_CAPI double StrCalcTimeGap(const SYSTEMTIME* start, const SYSTEMTIME* end, const SYSTEMTIME* reference,
                                   SYSTEMTIME* workedSpan, SYSTEMTIME* lateSpan, double* totalHours,
                                   double* totalMinutes, double* totalSeconds, double* lateMinutes, BYTE* lateFlag,
                                   int* lateCode, double* reserved1, BYTE* weekendFlag, double* weekendCredit,
                                   BYTE* nightFlag, BYTE* reserved2, int reserved3, int lateThreshold);

// ---- Weeks
// The week of `date` within its month, weeks running Monday to Sunday with a
// Sunday counted in the week of the Monday after it. The date's own
// wDayOfWeek is used as given (0 Sunday ... 6 Saturday). Outs: the first of
// the month (00:00:00, day of week filled), the Sunday before the week's
// Monday, the Monday (the date itself when it is one), the Friday and the
// Saturday. Result: (Monday's day + first-of-month's day of week - 1) / 7 + 1
// (when the Monday falls in another month, its day of that month is used).
// -1 for a missing date, a year of 1990 or less, or a date that does not
// convert to an OLE date.
BRENNIC_CAPI int StrGetWeekNum(const SYSTEMTIME* date, SYSTEMTIME* firstOfMonth, SYSTEMTIME* weekStart,
                               SYSTEMTIME* monday, SYSTEMTIME* friday, SYSTEMTIME* saturday);

// ---- Rectangles
// Grows `accumulated` to cover `rect` (smaller left and top, larger right and
// bottom); nothing when either is null.
BRENNIC_CAPI void GfxGetMergedRect(const RECT* rect, RECT* accumulated);
