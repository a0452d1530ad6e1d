#pragma once
// COleDateTime: a date and time as days since 1899-12-30 00:00 (a double,
// the fraction is the time of day) with a status; COleDateTimeSpan: the
// difference of two of them in days (a double) with a status.
//
// Dates before 1899-12-30 are negative and not continuous: the whole part
// counts days back, the fraction is the time of day as a positive part
// (-1.25 is 1899-12-29 06:00). Differences and sums work on the continuous
// form, so a span between two such dates is the true time between them.
//
// A span's totals are whole numbers: the span is taken to whole
// milliseconds, moved half a second away from zero and cut toward zero to whole days, hours, minutes or seconds (so
// 59.5 s is 60 s, 59.4 s is 59 s). Its parts are the differences of the
// totals: days, hours (-23..23), minutes and seconds (-59..59), negative for a
// negative span.
#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

using DATE = double;

class COleDateTimeSpan;

class PLATFORM_API COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2, error = 3 };

  COleDateTime() = default;
  COleDateTime(DATE value) : m_dt(value) {}  // NOLINT(google-explicit-constructor)
  // Milliseconds are not kept.
  explicit COleDateTime(const SYSTEMTIME& st);
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  static COleDateTime GetCurrentTime();  // local time, whole seconds

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  // Years 100 to 9999; anything else (or a part out of range) makes the value invalid.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

  // Parts of a valid value; -1 (AFX_OLE_DATETIME_ERROR) when not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  // False for a value that is not valid. wDayOfWeek is 0 for Sunday; the
  // time is rounded to the nearest second; milliseconds are 0.
  bool GetAsSystemTime(SYSTEMTIME& st) const;

  // strftime codes %Y %y %m %d %H %M %S %p %I %j %a %A %b %B %%; others stay
  // as written. Empty for a null value; "Invalid DateTime" for an invalid one.
  CString Format(LPCTSTR format) const;
  // Without a format: "%Y-%m-%d %H:%M:%S", the time left out at midnight.
  CString Format() const;

  // A null operand gives a null span, an invalid one an invalid span.
  COleDateTimeSpan operator-(const COleDateTime& other) const;
  // Moving out of years 100-9999 makes the result invalid.
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span);
  COleDateTime& operator-=(const COleDateTimeSpan& span);

  bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
  bool operator!=(const COleDateTime& o) const { return !(*this == o); }
  bool operator<(const COleDateTime& o) const;
  bool operator>(const COleDateTime& o) const { return o < *this; }
  bool operator<=(const COleDateTime& o) const { return !(o < *this); }
  bool operator>=(const COleDateTime& o) const { return !(*this < o); }
  operator DATE() const { return m_dt; }  // NOLINT(google-explicit-constructor)

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

 private:
  bool Split(SYSTEMTIME& st) const;
};

class PLATFORM_API COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  COleDateTimeSpan(double days) : m_span(days) {}  // NOLINT(google-explicit-constructor)
  COleDateTimeSpan(LONG days, int hours, int minutes, int seconds) { SetDateTimeSpan(days, hours, minutes, seconds); }

  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }
  void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);

  // Whole totals, rounded at half a second away from zero (see above).
  double GetTotalDays() const;
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;

  COleDateTimeSpan operator+(const COleDateTimeSpan& o) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& o) const;
  COleDateTimeSpan operator-() const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& o) { return *this = *this + o; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& o) { return *this = *this - o; }

  bool operator==(const COleDateTimeSpan& o) const { return m_status == o.m_status && m_span == o.m_span; }
  bool operator!=(const COleDateTimeSpan& o) const { return !(*this == o); }
  bool operator<(const COleDateTimeSpan& o) const { return m_span < o.m_span; }
  bool operator>(const COleDateTimeSpan& o) const { return m_span > o.m_span; }
  bool operator<=(const COleDateTimeSpan& o) const { return m_span <= o.m_span; }
  bool operator>=(const COleDateTimeSpan& o) const { return m_span >= o.m_span; }
  operator double() const { return m_span; }  // NOLINT(google-explicit-constructor)

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;
};
