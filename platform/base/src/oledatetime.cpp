// COleDateTime: days since 1899-12-30 as a double; negative values count
// back from that day with the time of day as a positive fraction (the OLE
// automation date form).
#include "platform/base/oledatetime.h"

#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/base/systime.h"

namespace {

using platform::CivilFromDays;
using platform::DaysFromCivil;

constexpr long long kEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01
constexpr double kMinDate = -657434.0;     // 0100-01-01
constexpr double kMaxDate = 2958465.999999;  // 9999-12-31 23:59:59

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// Where a span's totals are rounded.
constexpr int64_t kHalfSecondMs = 500;
// Spans of more than this many days are invalid (as the Win32 type has it).
constexpr double kMaxDaysInSpan = 3615897.0;

// The continuous form of a date (negative dates count their time forward
// from the day before) and back.
double LinearFromDate(DATE dt) {
  if (dt >= 0) return dt;
  const double whole = std::ceil(dt);
  return whole - (dt - whole);
}

DATE DateFromLinear(double v) {
  if (v >= 0) return v;
  const double whole = std::floor(v);
  return whole + (whole - v);
}

// The span's whole count of a unit (given in milliseconds), after moving the
// span half a second away from zero. The span is first taken to whole
// milliseconds, so that a half second stored as 0.499999... still rounds up.
double WholeTotal(double span, int64_t unitMs) {
  const int64_t ms = std::llround(span * 86400000.0);
  const int64_t moved = ms + (ms < 0 ? -kHalfSecondMs : kHalfSecondMs);
  return static_cast<double>(moved / unitMs);  // integer division cuts toward zero
}

const char16_t* const kDayShort[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
const char16_t* const kDayLong[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday",
                                    u"Thursday", u"Friday", u"Saturday"};
const char16_t* const kMonShort[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                     u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t* const kMonLong[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                    u"July",    u"August",   u"September", u"October", u"November", u"December"};

}  // namespace

COleDateTime::COleDateTime(const SYSTEMTIME& st) {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset;
  const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before 1899-12-30 the fraction counts forward from the (negative) day.
  m_dt = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
  m_status = valid;
  return 0;
}

bool COleDateTime::Split(SYSTEMTIME& st) const {
  st = SYSTEMTIME{};
  if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate + 1)) return false;
  double whole = std::trunc(m_dt);
  double fraction = std::fabs(m_dt - whole);
  // Round to the nearest second.
  long long seconds = std::llround(fraction * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += m_dt >= 0 ? 1 : -1;
  }
  const long long days = static_cast<long long>(whole) - kEpochOffset;
  int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(seconds / 3600);
  st.wMinute = static_cast<WORD>(seconds / 60 % 60);
  st.wSecond = static_cast<WORD>(seconds % 60);
  long long dow = (days + 4) % 7;  // 1970-01-01 was a Thursday
  if (dow < 0) dow += 7;
  st.wDayOfWeek = static_cast<WORD>(dow);
  return true;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const { return Split(st); }

#define KV_PART(expr)           \
  SYSTEMTIME st;                \
  if (!Split(st)) return -1;    \
  return (expr);

int COleDateTime::GetYear() const { KV_PART(st.wYear) }
int COleDateTime::GetMonth() const { KV_PART(st.wMonth) }
int COleDateTime::GetDay() const { KV_PART(st.wDay) }
int COleDateTime::GetHour() const { KV_PART(st.wHour) }
int COleDateTime::GetMinute() const { KV_PART(st.wMinute) }
int COleDateTime::GetSecond() const { KV_PART(st.wSecond) }
int COleDateTime::GetDayOfWeek() const { KV_PART(st.wDayOfWeek + 1) }
#undef KV_PART

CString COleDateTime::Format(LPCTSTR format) const {
  if (m_status == null) return CString();
  SYSTEMTIME st;
  if (m_status != valid || !Split(st)) return CString(u"Invalid DateTime");
  CString out;
  if (!format) return out;
  for (const char16_t* p = format; *p; ++p) {
    if (*p != u'%' || !p[1]) {
      out += *p;
      continue;
    }
    ++p;
    if (*p == u'#' && p[1]) ++p;  // "%#d": no leading zero
    switch (*p) {
      case u'Y': out.AppendFormat(u"%04d", st.wYear); break;
      case u'y': out.AppendFormat(u"%02d", st.wYear % 100); break;
      case u'm': out.AppendFormat(u"%02d", st.wMonth); break;
      case u'd': out.AppendFormat(u"%02d", st.wDay); break;
      case u'H': out.AppendFormat(u"%02d", st.wHour); break;
      case u'I': out.AppendFormat(u"%02d", st.wHour % 12 == 0 ? 12 : st.wHour % 12); break;
      case u'M': out.AppendFormat(u"%02d", st.wMinute); break;
      case u'S': out.AppendFormat(u"%02d", st.wSecond); break;
      case u'p': out += st.wHour < 12 ? u"AM" : u"PM"; break;
      case u'j': {
        const long long doy = DaysFromCivil(st.wYear, st.wMonth, st.wDay) - DaysFromCivil(st.wYear, 1, 1) + 1;
        out.AppendFormat(u"%03d", static_cast<int>(doy));
        break;
      }
      case u'a': out += kDayShort[st.wDayOfWeek]; break;
      case u'A': out += kDayLong[st.wDayOfWeek]; break;
      case u'b': out += kMonShort[st.wMonth - 1]; break;
      case u'B': out += kMonLong[st.wMonth - 1]; break;
      case u'%': out += u'%'; break;
      default:
        out += u'%';
        out += *p;
    }
  }
  return out;
}

CString COleDateTime::Format() const {
  SYSTEMTIME st;
  if (m_status == valid && Split(st) && st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0)
    return Format(u"%Y-%m-%d");
  return Format(u"%Y-%m-%d %H:%M:%S");
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  COleDateTimeSpan span;
  if (m_status == null || other.m_status == null) {
    span.SetStatus(COleDateTimeSpan::null);
  } else if (m_status != valid || other.m_status != valid) {
    span.SetStatus(COleDateTimeSpan::invalid);
  } else {
    span.m_span = LinearFromDate(m_dt) - LinearFromDate(other.m_dt);
  }
  return span;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  COleDateTime result;
  if (m_status == null || span.GetStatus() == COleDateTimeSpan::null) {
    result.SetStatus(null);
  } else if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
    result.SetStatus(invalid);
  } else {
    result.m_dt = DateFromLinear(LinearFromDate(m_dt) + span.m_span);
    if (!(result.m_dt >= kMinDate && result.m_dt <= kMaxDate)) {
      result.m_dt = 0;
      result.SetStatus(invalid);
    }
  }
  return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }
COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

bool COleDateTime::operator<(const COleDateTime& o) const { return LinearFromDate(m_dt) < LinearFromDate(o.m_dt); }

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds) {
  m_span = days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
  m_status = std::fabs(m_span) <= kMaxDaysInSpan ? valid : invalid;
  if (m_status != valid) m_span = 0;
}

double COleDateTimeSpan::GetTotalDays() const { return WholeTotal(m_span, 86400000); }
double COleDateTimeSpan::GetTotalHours() const { return WholeTotal(m_span, 3600000); }
double COleDateTimeSpan::GetTotalMinutes() const { return WholeTotal(m_span, 60000); }
double COleDateTimeSpan::GetTotalSeconds() const { return WholeTotal(m_span, 1000); }
LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(GetTotalDays()); }
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(GetTotalHours() - GetTotalDays() * 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const {
  COleDateTimeSpan r;
  if (m_status == null || o.m_status == null) {
    r.m_status = null;
  } else if (m_status != valid || o.m_status != valid) {
    r.m_status = invalid;
  } else {
    r.m_span = m_span + o.m_span;
    if (std::fabs(r.m_span) > kMaxDaysInSpan) {
      r.m_span = 0;
      r.m_status = invalid;
    }
  }
  return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const { return *this + (-o); }

COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan r = *this;
  r.m_span = -m_span;
  return r;
}
