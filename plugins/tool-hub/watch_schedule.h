#pragma once
// The build bot's daily watch, window-free: the next run time, the countdown
// text and when a run is due.
#include <cstdint>
#include <string>

#include "platform/base/systime.h"

namespace siltra {

// ---- bbview (watch_schedule.cpp)
inline constexpr int64_t kWatchDaySeconds = 86400;

// A local date and time as seconds on one linear scale (days since
// 1970-01-01 of the proleptic calendar × 86400 + the time of day); no time
// zone enters, so a day is always 86400 seconds.
int64_t WatchLocalSeconds(const SYSTEMTIME& time);
SYSTEMTIME WatchFromLocalSeconds(int64_t seconds);
// The day of a time on that scale.
inline int64_t WatchDayOf(int64_t seconds) {
  return seconds >= 0 ? seconds / kWatchDaySeconds : -((-seconds + kWatchDaySeconds - 1) / kWatchDaySeconds);
}

// The stored time of day HHMMSS as a time (hours modulo 24, minutes and
// seconds modulo 60) on the date of `date`; and back.
SYSTEMTIME WatchTimeFromHhmmss(int hhmmss, const SYSTEMTIME& date);
int WatchHhmmssOf(const SYSTEMTIME& time);

// The next run: today's date with the time of day of `timeOfDay`, one day
// later when that lies before `now`.
int64_t NextWatchRunTime(const SYSTEMTIME& timeOfDay, const SYSTEMTIME& now);

// "남은시간:%d:%d:%d (%s)": hours (the difference ÷ 3600 less whole days ×
// 24), minutes and seconds of `difference` seconds, and `now` as
// "%02d-%02d %02d:%02d:%02d" (month, day, hour, minute, second).
std::u16string WatchCountdownText(int64_t difference, const SYSTEMTIME& now);
// "%Y-%m-%d %H:%M:%S" of a time on the scale.
std::u16string WatchTimeText(int64_t seconds);

// The due rule of the daily run. A run is due at the first tick at or past
// the target whose day has not had its run yet and while no job is in
// progress, so ticks missed by a blocked UI (or a job still running at the
// target) delay the run instead of skipping the day. After a run, and when a
// target's day already had its run, the target moves on by whole days past now.
struct WatchSchedule {
  int64_t nextRun = 0;      // the target, local seconds
  int64_t lastRunDay = -1;  // the day whose run was started last (-1: none yet)

  void Arm(int64_t next) {
    nextRun = next;
    lastRunDay = -1;
  }
  // One tick at `now`; true when the run starts now.
  bool Tick(int64_t now, bool busy);
};

}  // namespace siltra
