#pragma once
// COleDateTime: a date and time as days since 1899-12-30 00:00 (a double,
// the fraction is the time of day) with a status. Only what the report
// control and its cells use: construction from parts and SYSTEMTIME, the
// parts, comparison, the current local time and strftime-style formatting.
#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

using DATE = double;

class PLATFORM_API COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2, error = 3 };

  COleDateTime() = default;
  COleDateTime(DATE value) : m_dt(value) {}  // NOLINT(google-explicit-constructor)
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
  // False for a value that is not valid.
  bool GetAsSystemTime(SYSTEMTIME& st) const;

  // strftime codes %Y %y %m %d %H %M %S %p %I %j %a %A %b %B %%; others stay
  // as written. Empty for a null value; "Invalid DateTime" for an invalid one.
  CString Format(LPCTSTR format) const;
  // Without a format: "%Y-%m-%d %H:%M:%S", the time left out at midnight.
  CString Format() const;

  bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
  bool operator!=(const COleDateTime& o) const { return !(*this == o); }
  bool operator<(const COleDateTime& o) const { return m_dt < o.m_dt; }
  bool operator>(const COleDateTime& o) const { return m_dt > o.m_dt; }
  bool operator<=(const COleDateTime& o) const { return m_dt <= o.m_dt; }
  bool operator>=(const COleDateTime& o) const { return m_dt >= o.m_dt; }
  operator DATE() const { return m_dt; }  // NOLINT(google-explicit-constructor)

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

 private:
  bool Split(SYSTEMTIME& st) const;
};
