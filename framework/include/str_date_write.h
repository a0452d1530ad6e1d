#pragma once
// Writing dates and times as texts: SQL literals for the statements the
// database code builds, display texts, times of day from counts of seconds
// or minutes and back, the day clamped to its month, and a date-time shifted
// by a time-zone offset. The writing side of str_date.h, in the same literal
// forms.
//
// Every output buffer belongs to the caller and takes no capacity; each
// writer's longest text is given below (NUL not counted). The `A` functions
// write 8-bit text, the others UTF-16, in the same formats. Values are written
// as they are: hour 25 or month 13 appear in the text unchanged. Nothing here
// keeps state or allocates.
//
// SQL literal forms: date "'%04d-%02d-%02d'", date-time
// "'%04d-%02d-%02d %02d:%02d:%02d'", time "'%02d:%02d:%02d'", the same without
// quotes in the unquoted mode, and "null" for a missing value (at most 39
// characters).
//
// Results of the ...2SqlText writers: 0 nothing written (the empty text, also
// for a null out text), 1 the unquoted value, 2 the quoted value, 3 "null"
// (an invalid or null record with the quoted flag). A record is valid when
// its year is above 1000; Date2SqlText alone takes only years 1001 to 3000;
// Time2SqlText writes only the time but needs the valid date too.
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- SQL literals
BRENNIC_CAPI int Date2SqlText(const SYSTEMTIME* st, TCHAR* out, BOOL quoted);
BRENNIC_CAPI int Date2SqlTextA(const SYSTEMTIME* st, char* out, BOOL quoted);
BRENNIC_CAPI int DateTime2SqlText(const SYSTEMTIME* st, TCHAR* out, BOOL quoted);
BRENNIC_CAPI int DateTime2SqlTextA(const SYSTEMTIME* st, char* out, BOOL quoted);
BRENNIC_CAPI int Time2SqlText(const SYSTEMTIME* st, TCHAR* out, BOOL quoted);
BRENNIC_CAPI int Time2SqlTextA(const SYSTEMTIME* st, char* out, BOOL quoted);

// Quoted literals, or "null": the date and date-time writers for a null
// record or year 0 (any other year is written), the time writer for a null
// record only. A null out text is left alone.
BRENNIC_CAPI void StrDate2SqlValue(const SYSTEMTIME* st, TCHAR* out);
BRENNIC_CAPI void StrDateTime2SqlValue(const SYSTEMTIME* st, TCHAR* out);
BRENNIC_CAPI void StrTime2SqlValue(const SYSTEMTIME* st, TCHAR* out);

// ---- Display texts
// "%d-%02d-%02d", with the flag "%d-%02d-%02d %02d:%02d:%02d" (the year not
// padded: 987-01-02); at most 35 characters. Returns the terminating NUL
// written; for a null record the out text is emptied and returned; null for a
// null out text.
BRENNIC_CAPI char* Date2Str(const SYSTEMTIME* st, char* out, BOOL withTime);

// "%02d:%02d:%02d", or "%02d:%02d" with `withoutSeconds`; the empty text for
// a null record, and for 00:00:00 when `blankIfMidnight` is set. At most 17
// characters.
BRENNIC_CAPI void StrTime2Text(const SYSTEMTIME* st, TCHAR* out, BOOL blankIfMidnight, BOOL withoutSeconds);
BRENNIC_CAPI void StrTime2TextA(const SYSTEMTIME* st, char* out, BOOL blankIfMidnight, BOOL withoutSeconds);

// ---- Counts of seconds and minutes
// Hours, minutes and seconds of a count of seconds as "%02d:%02d:%02d" when
// `parts` is 3, else hours and minutes as "%02d:%02d"; hours are not reduced
// to a day (90061 s is "25:01:01"). At most 13 characters.
BRENNIC_CAPI void StrTimeNum2Text(UINT seconds, TCHAR* out, int parts);
BRENNIC_CAPI void StrTimeNum2TextA(UINT seconds, char* out, int parts);
// hour = seconds / 3600 (cut to 16 bits), minute, second; the other fields
// are left alone. A null record is left alone.
BRENNIC_CAPI void StrTimeNum2Time(UINT seconds, SYSTEMTIME* st);
// hour * 3600 + minute * 60 + second; 0 for a null record.
BRENNIC_CAPI UINT StrTime2Num(const SYSTEMTIME* st);
// "%02d:%02d" of hours and minutes; a count above 1440 is first reduced
// modulo 1440 (1440 stays "24:00", 1441 is "00:01"). Returns the characters
// written (at most 5), 0 for a null out text.
BRENNIC_CAPI int StrMinutes2Time(TCHAR* out, UINT minutes);
BRENNIC_CAPI int StrMinutes2TimeA(char* out, UINT minutes);

// ---- Calendar
// Lowers *day to the last day of the month: 31 or 30 by month, 30 for a
// month outside 1-12, for February 29 in a leap year (divisible by 4, and a
// year divisible by 100 only when divisible by 400) and 28 otherwise. A
// smaller day (zero or negative too) is left alone. Null pointers change
// nothing. Always 0.
BRENNIC_CAPI int StrCheckDate(int* year, int* month, int* day);

// Shifts a date-time by a time-zone offset given as signed hhmm (900 is
// +9:00, -930 is -9:30; the minutes take the offset's sign) and fills the day
// of week (0 = Sunday). The record is read as local time, daylight saving as
// the system's zone rules (TZ, tzdata) decide, and written back as the local
// time of the shifted instant, milliseconds 0. A year below 1900 reads as
// 1970-01-01 00:00 UTC.
//  1  shifted (also when the shifted instant has no local time in 16-bit
//     fields: the record then stays as it was);
//  0  the offset is 0: only the day of week is set;
//  -1 the record cannot be read, left unchanged, with the last error
//     E_FAIL (a year 1900-1969, a month outside 1-12, a day outside 1-31,
//     an hour above 23, a minute or second above 59) or E_INVALIDARG (a time
//     the C run time cannot convert, or a null record).
BRENNIC_CAPI int GfxAddTimeZoneGap(SYSTEMTIME* st, int offset);
