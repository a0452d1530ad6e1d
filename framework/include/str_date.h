#pragma once
// Reading dates and times out of texts: database columns ('2023-12-14
// 10:20:30', compact '20231214'), XML attributes, settings values, report
// cells and the Date header of HTTP replies.
//
// The readers keep no state and allocate nothing. A date reader clears the
// whole SYSTEMTIME first, a time reader hour to milliseconds; none sets the
// day of week. Values are not range-checked (month 13 stays 13). Fields that
// are not numbers read as 0. Each field is converted from a work buffer of
// 100 characters (30 in Str2DateTimeW and Str2DateTime2); a longer field is
// cut to the buffer.
//
// Optional SQL text outputs receive "'%04d-%02d-%02d'" (date) or
// "'%04d-%02d-%02d %02d:%02d:%02d'" (date and time), without the quotes in the
// unquoted mode; "null" (empty in the unquoted mode) when nothing was read,
// the empty text when fewer than two fields were read. They hold 40 characters.
#include "brennic_api.h"
#include "platform/base/types.h"

// Eight packed bytes: fraction (the digits after a '.' of the time, cut to 8
// bits), second, minute, hour, day, month, then the year (16 bits, little-endian).
#pragma pack(push, 1)
struct uni_date_time_s {
  BYTE fraction;
  BYTE second;
  BYTE minute;
  BYTE hour;
  BYTE day;
  BYTE month;
  WORD year;
};
#pragma pack(pop)
static_assert(sizeof(uni_date_time_s) == 8);

// ---- Dates
// mode 2: 'DD Mon YYYY' as in an HTTP Date header after the weekday; other
// modes: 'YYYY-MM-DD', 'YYYY/MM/DD' (not in the A form), 'MM-DD' (year =
// defaultYear, or the current local year when that is 0 or less), compact
// 'YYYYMMDD'. A year 1-99 becomes 2000+year. *dateNumber = y*10000+m*100+d;
// `copy` receives year, month and day. 1 when at least two fields were read.
BRENNIC_CAPI int Str2Date(const TCHAR* text, SYSTEMTIME* st, int mode, int defaultYear, int* dateNumber,
                          SYSTEMTIME* copy);
BRENNIC_CAPI int Str2DateA(const char* text, SYSTEMTIME* st, int mode, int defaultYear, int* dateNumber,
                           SYSTEMTIME* copy);

// ---- Times
// 'hh:mm', 'hh:mm:ss' (or with '-'); with `minutesSeconds` a two-field text is
// 'mm:ss'; with msMode 1 the number after the first '.' of a three-field text
// is the milliseconds. Str2TimeW also reads compact 'hhmmss'. *endPos: after
// the last separator (or the six compact digits), null when nothing was read.
// 1 when at least two fields (or the compact form) were read.
BRENNIC_CAPI int Str2TimeW(const TCHAR* text, SYSTEMTIME* st, BOOL minutesSeconds, int msMode,
                           const TCHAR** endPos);
BRENNIC_CAPI int Str2TimeA(const char* text, SYSTEMTIME* st, BOOL minutesSeconds, int msMode, const char** endPos);
// As Str2TimeA into fraction, second, minute and hour of the record.
BRENNIC_CAPI int Str2UniTimeA(const char* text, uni_date_time_s* rec, BOOL minutesSeconds, int msMode,
                              const char** endPos);

// ---- Dates with times
// mode 1: also read milliseconds; 2: unquoted SQL text; other: quoted.
// Returns the fields read: 0, 1-3 date fields, plus 2 for a time (5 = full).
// Str2DateTimeW ignores `endPos`; `reserved` has no effect.
BRENNIC_CAPI int Str2DateTimeW(const TCHAR* text, SYSTEMTIME* st, TCHAR* sql, int mode, const TCHAR** endPos,
                               int reserved);
BRENNIC_CAPI int Str2DateTimeA(const char* text, SYSTEMTIME* st, char* sql, int mode, const char** endPos,
                               int reserved);
// As Str2DateTimeA into the record; SQL text always quoted. 1 when at least
// two fields were read.
BRENNIC_CAPI int Str2UniDateTimeA(const char* text, uni_date_time_s* rec, char* sql, int mode, const char** endPos,
                                  int reserved);
// Runs of digits in order: year, month, day, hour, minute, second,
// milliseconds ('2023/12/14 (10h20m)'). SQL text quoted. 1 for two or more runs.
BRENNIC_CAPI int Str2DateTime2(const TCHAR* text, SYSTEMTIME* st, TCHAR* sql);

// ---- Arrays of 16-bit values
// values[6] = year, month, day, hour, minute, second. 1 when at least two
// fields were read.
BRENNIC_CAPI int Str2DateTimeArray(const TCHAR* text, WORD* values);
BRENNIC_CAPI int Str2DateTimeArrayA(const char* text, WORD* values);
// values[3] = hour, minute, second; needs a ':'. 1 when a ':' field was read.
BRENNIC_CAPI int Str2TimeArray(const TCHAR* text, WORD* values);
BRENNIC_CAPI int Str2TimeArrayA(const char* text, WORD* values);

// ---- Compact texts into the packed record
// date 'YYYYMMDD...', time 'hhmmss' (either may be null); Str2UniDateTime2
// also takes the time from the date text's ninth character when there is no
// time text and the date text has 14 characters. The SQL text is 8-bit and
// quoted. 1 when at least the date or the time was read.
BRENNIC_CAPI int Str2UniDateTime2(const TCHAR* date, const TCHAR* time, uni_date_time_s* rec, char* sql);
BRENNIC_CAPI int Str2UniDateTime2A(const char* date, const char* time, uni_date_time_s* rec, char* sql);
