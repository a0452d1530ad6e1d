// The build bot's daily watch without windows: the next run, the countdown
// text, the stored time of day and the due rule under a manual clock.
#include <gtest/gtest.h>

#include "watch_schedule.h"

namespace {

using siltra::WatchLocalSeconds;

SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

TEST(BuildBotWatch, NextRunIsTodayOrTheNextDay) {
  struct Case {
    SYSTEMTIME now, timeOfDay;
    const char16_t* next;
  } cases[] = {
      {At(2026, 12, 30, 10, 0, 0), At(2026, 12, 30, 9, 0, 0), u"2026-12-31 09:00:00"},
      {At(2026, 12, 31, 10, 0, 0), At(2026, 1, 1, 9, 0, 0), u"2027-01-01 09:00:00"},     // over the year's end
      {At(2028, 2, 28, 23, 0, 0), At(2028, 2, 28, 22, 59, 59), u"2028-02-29 22:59:59"},  // a leap day
      {At(2026, 12, 30, 8, 0, 0), At(2026, 12, 30, 9, 0, 0), u"2026-12-30 09:00:00"},
      {At(2026, 12, 30, 9, 0, 0), At(2026, 12, 30, 9, 0, 0), u"2026-12-30 09:00:00"},  // now itself is not before
  };
  for (const Case& c : cases) {
    const int64_t next = siltra::NextWatchRunTime(c.timeOfDay, c.now);
    EXPECT_EQ(siltra::WatchTimeText(next), std::u16string(c.next));
  }
}

TEST(BuildBotWatch, CountdownTextOfArmingAtTenForNine) {
  const SYSTEMTIME now = At(2026, 12, 30, 10, 0, 0);
  const int64_t next = siltra::NextWatchRunTime(At(2026, 12, 30, 9, 0, 0), now);
  EXPECT_EQ(siltra::WatchCountdownText(next - WatchLocalSeconds(now), now), u"남은시간:23:0:0 (12-30 10:00:00)");
  // Whole days are left out of the hours; minutes and seconds are the rest.
  EXPECT_EQ(siltra::WatchCountdownText(2 * 86400 + 5 * 3600 + 7 * 60 + 9, At(2026, 1, 2, 3, 4, 5)),
            u"남은시간:5:7:9 (01-02 03:04:05)");
}

TEST(BuildBotWatch, StoredTimeOfDayTakesModulo) {
  const SYSTEMTIME date = At(2026, 12, 30, 0, 0, 0);
  struct Case {
    int stored, hour, minute, second;
  } cases[] = {{235959, 23, 59, 59}, {0, 0, 0, 0}, {90000, 9, 0, 0}, {127075, 12, 10, 15}, {256199, 1, 1, 39}};
  for (const Case& c : cases) {
    const SYSTEMTIME t = siltra::WatchTimeFromHhmmss(c.stored, date);
    EXPECT_EQ(t.wHour, c.hour) << c.stored;
    EXPECT_EQ(t.wMinute, c.minute) << c.stored;
    EXPECT_EQ(t.wSecond, c.second) << c.stored;
    EXPECT_EQ(t.wDay, 30);
  }
  EXPECT_EQ(siltra::WatchHhmmssOf(At(2026, 12, 30, 23, 59, 59)), 235959);
}

TEST(BuildBotWatch, SecondsRoundTripThroughTheCalendar) {
  for (const SYSTEMTIME& t : {At(1970, 1, 1, 0, 0, 0), At(2000, 2, 29, 12, 34, 56), At(2026, 12, 31, 23, 59, 59),
                              At(1969, 12, 31, 23, 59, 59)}) {
    const SYSTEMTIME back = siltra::WatchFromLocalSeconds(WatchLocalSeconds(t));
    EXPECT_EQ(back.wYear, t.wYear);
    EXPECT_EQ(back.wMonth, t.wMonth);
    EXPECT_EQ(back.wDay, t.wDay);
    EXPECT_EQ(back.wHour, t.wHour);
    EXPECT_EQ(back.wMinute, t.wMinute);
    EXPECT_EQ(back.wSecond, t.wSecond);
  }
  EXPECT_EQ(siltra::WatchFromLocalSeconds(WatchLocalSeconds(At(2026, 12, 30, 0, 0, 0))).wDayOfWeek, 3);  // Wednesday
}

// A manual clock ticking through the day of the run.
struct Clock {
  siltra::WatchSchedule watch;
  int64_t base = WatchLocalSeconds(At(2026, 12, 30, 0, 0, 0));
  int runs = 0;
  bool TickAt(int hour, int minute, int second, bool busy = false) {
    const bool due = watch.Tick(base + hour * 3600 + minute * 60 + second, busy);
    runs += due ? 1 : 0;
    return due;
  }
};

TEST(BuildBotWatch, RunsOnceAtTheTargetSecond) {
  Clock clock;
  clock.watch.Arm(clock.base + 9 * 3600);
  EXPECT_FALSE(clock.TickAt(8, 59, 58));
  EXPECT_FALSE(clock.TickAt(8, 59, 59));
  EXPECT_TRUE(clock.TickAt(9, 0, 0));
  EXPECT_FALSE(clock.TickAt(9, 0, 1));
  EXPECT_FALSE(clock.TickAt(9, 0, 2));
  EXPECT_EQ(clock.runs, 1);
  EXPECT_EQ(clock.watch.nextRun, clock.base + 86400 + 9 * 3600);  // tomorrow at nine
}

TEST(BuildBotWatch, MissedTicksCatchUpInsteadOfSkippingTheDay) {
  Clock clock;
  clock.watch.Arm(clock.base + 9 * 3600);
  EXPECT_FALSE(clock.TickAt(8, 59, 50));
  // The UI was blocked for more than two seconds over the target.
  EXPECT_TRUE(clock.TickAt(9, 0, 7));
  EXPECT_FALSE(clock.TickAt(9, 0, 8));
  // A blocked UI over hours still runs once, then waits for the next day.
  Clock late;
  late.watch.Arm(late.base + 9 * 3600);
  EXPECT_TRUE(late.TickAt(17, 30, 0));
  EXPECT_FALSE(late.TickAt(17, 30, 1));
  EXPECT_EQ(late.watch.nextRun, late.base + 86400 + 9 * 3600);
  // The next day runs again at its target.
  EXPECT_TRUE(late.TickAt(24 + 9, 0, 0));
  EXPECT_EQ(late.runs, 2);
}

TEST(BuildBotWatch, AJobInProgressDelaysTheRunUntilItEnds) {
  Clock clock;
  clock.watch.Arm(clock.base + 9 * 3600);
  EXPECT_FALSE(clock.TickAt(9, 0, 0, true));
  EXPECT_FALSE(clock.TickAt(9, 10, 0, true));
  EXPECT_EQ(clock.watch.nextRun, clock.base + 9 * 3600);  // still today's target
  EXPECT_TRUE(clock.TickAt(9, 10, 1, false));
  EXPECT_FALSE(clock.TickAt(9, 10, 2, false));
  EXPECT_EQ(clock.runs, 1);
}

TEST(BuildBotWatch, ADayThatHadItsRunIsNotRunAgain) {
  Clock clock;
  clock.watch.Arm(clock.base + 9 * 3600);
  EXPECT_TRUE(clock.TickAt(9, 0, 0));
  // Were the target put back onto the day that ran (a clock set back), the
  // day is not run twice; the target moves on.
  clock.watch.nextRun = clock.base + 9 * 3600;
  EXPECT_FALSE(clock.TickAt(9, 0, 30));
  EXPECT_EQ(clock.watch.nextRun, clock.base + 86400 + 9 * 3600);
  // Arming anew forgets the day.
  clock.watch.Arm(clock.base + 15 * 3600);
  EXPECT_TRUE(clock.TickAt(15, 0, 0));
  EXPECT_EQ(clock.runs, 2);
}

}  // namespace
