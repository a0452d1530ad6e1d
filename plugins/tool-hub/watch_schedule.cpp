#include "watch_schedule.h"

#include "platform/base/format.h"

namespace siltra {
namespace {

int Mod(int value, int base) {
  const int r = value % base;
  return r < 0 ? r + base : r;
}

}  // namespace

int64_t WatchLocalSeconds(const SYSTEMTIME& t) {
  const unsigned month = t.wMonth >= 1 && t.wMonth <= 12 ? t.wMonth : 1;
  const unsigned day = t.wDay >= 1 && t.wDay <= 31 ? t.wDay : 1;
  return platform::DaysFromCivil(t.wYear, month, day) * kWatchDaySeconds + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

SYSTEMTIME WatchFromLocalSeconds(int64_t seconds) {
  const int64_t days = WatchDayOf(seconds);
  const int64_t rest = seconds - days * kWatchDaySeconds;
  int64_t year = 0;
  unsigned month = 1, day = 1;
  platform::CivilFromDays(days, year, month, day);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wDayOfWeek = static_cast<WORD>(Mod(static_cast<int>((days + 4) % 7), 7));  // 1970-01-01 was a Thursday
  t.wHour = static_cast<WORD>(rest / 3600);
  t.wMinute = static_cast<WORD>(rest / 60 % 60);
  t.wSecond = static_cast<WORD>(rest % 60);
  return t;
}

SYSTEMTIME WatchTimeFromHhmmss(int hhmmss, const SYSTEMTIME& date) {
  SYSTEMTIME t = date;
  if (hhmmss < 0) hhmmss = 0;
  t.wHour = static_cast<WORD>(hhmmss / 10000 % 24);
  t.wMinute = static_cast<WORD>(hhmmss / 100 % 100 % 60);
  t.wSecond = static_cast<WORD>(hhmmss % 100 % 60);
  t.wMilliseconds = 0;
  return t;
}

int WatchHhmmssOf(const SYSTEMTIME& t) { return t.wHour * 10000 + t.wMinute * 100 + t.wSecond; }

int64_t NextWatchRunTime(const SYSTEMTIME& timeOfDay, const SYSTEMTIME& now) {
  SYSTEMTIME target = now;
  target.wHour = static_cast<WORD>(timeOfDay.wHour % 24);
  target.wMinute = static_cast<WORD>(timeOfDay.wMinute % 60);
  target.wSecond = static_cast<WORD>(timeOfDay.wSecond % 60);
  int64_t next = WatchLocalSeconds(target);
  if (next < WatchLocalSeconds(now)) next += kWatchDaySeconds;
  return next;
}

std::u16string WatchCountdownText(int64_t difference, const SYSTEMTIME& now) {
  const int64_t days = difference / kWatchDaySeconds;
  const int hours = static_cast<int>(difference / 3600 - days * 24);
  const int minutes = static_cast<int>(difference % 3600 / 60);
  const int seconds = static_cast<int>(difference % 60);
  const std::u16string clock =
      platform::StrFormatT(u"%02d-%02d %02d:%02d:%02d", now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  return platform::StrFormatT(u"남은시간:%d:%d:%d (%s)", hours, minutes, seconds, clock.c_str());
}

std::u16string WatchTimeText(int64_t seconds) {
  const SYSTEMTIME t = WatchFromLocalSeconds(seconds);
  return platform::StrFormatT(u"%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                              t.wSecond);
}

bool WatchSchedule::Tick(int64_t now, bool busy) {
  if (now < nextRun) return false;
  const int64_t day = WatchDayOf(nextRun);
  const bool ran = day <= lastRunDay;
  if (!ran && busy) return false;  // the run waits for the job in progress
  while (nextRun <= now) nextRun += kWatchDaySeconds;
  if (ran) return false;
  lastRunDay = day;
  return true;
}

}  // namespace siltra
