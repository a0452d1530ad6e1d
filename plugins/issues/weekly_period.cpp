// The weekly report's period and its texts.
#include <cstdio>
#include <string>

#include "redmine_io.h"

namespace olvesk {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard
// Hinnant's civil-day algorithms): exact for every year, no time zone.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, which puts the leap day last in its
  // year.
  y -= m <= 2;
  // Division truncates toward zero; taking off 399 first rounds down for negative years, so -1
  // falls in era -1 and yoe stays within 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Check with 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
  // 719468 gives 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long* y, unsigned* m, unsigned* d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days, so the last day of an era, 146096, gives year 399 and not
  // 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March: 0 is March, and 10 and 11 are January and February of the next year.
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<long long>(yoe) + era * 400 + (*m <= 2);
}

// 0 (Sunday) to 6 (Saturday) of a day number (1970-01-01 was a Thursday).
int WeekdayOf(long long days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }

// Only the date fields and the weekday are replaced; the time of day stays that of the argument.
SYSTEMTIME DateAt(long long days, const SYSTEMTIME& timeOfDay) {
  long long y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, &y, &m, &d);
  SYSTEMTIME st = timeOfDay;
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  st.wDayOfWeek = static_cast<WORD>(WeekdayOf(days));
  return st;
}

// Widens byte by byte, which is right for ASCII only; the callers pass digits and punctuation.
std::u16string Widen(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string PeriodNumbers(const WeeklyPeriod& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d ~ %04d.%02d.%02d", p.start.wYear, p.start.wMonth, p.start.wDay,
                p.end.wYear, p.end.wMonth, p.end.wDay);
  return Widen(text);
}

}  // namespace

// The week runs from Sunday to Saturday around the given day. On a Wednesday (3) it starts three
// days earlier and ends three days later; a Sunday starts its own week. Working on day numbers
// carries it over month and year ends.
WeeklyPeriod WeekOf(const SYSTEMTIME& now) {
  const long long today = DaysFromCivil(now.wYear, now.wMonth, now.wDay);
  const long long sunday = today - WeekdayOf(today);
  WeeklyPeriod period;
  period.start = DateAt(sunday, now);
  period.end = DateAt(sunday + 6, now);
  return period;
}

std::u16string WeeklyPeriodText(const WeeklyPeriod& period) { return PeriodNumbers(period); }

std::u16string WeeklyReportQuestion(const WeeklyPeriod& period) {
  return u"주간보고 파일을 생성할까요?\n----\n기간 : " + PeriodNumbers(period);
}

// The name is joined outside the format call, so its length is not bound by the small buffer.
std::u16string WeeklyReportFileName(const std::u16string& userName, const SYSTEMTIME& today) {
  char date[32];
  std::snprintf(date, sizeof date, "_%04d%02d%02d.xlsx", today.wYear, today.wMonth, today.wDay);
  return u"주간업무보고_" + userName + Widen(date);
}

}  // namespace olvesk
