/*
 * Checks the Win32-style time calls against a hand-driven clock, then SYSTEMTIME and FILETIME
 * conversion, and last the real clock. While the manual clock is installed, Sleep moves ticks and
 * calendar time together, so exact values can be expected. The real-clock test can only check
 * lower bounds.
 */
#include "platform/base/systime.h"

#include <gtest/gtest.h>

namespace {

TEST(SysTimeTest, ManualClockDrivesTicksAndTimes) {
  // 2026-12-18 19:35:49.250 UTC, local time UTC+9.
  platform::ManualClock clock(1797622549250LL, 1000, 9 * 3600);
  platform::ScopedTestClock use(&clock);
  EXPECT_EQ(GetTickCount(), 1000u);
  Sleep(250);
  EXPECT_EQ(GetTickCount64(), 1250u);

  SYSTEMTIME utc, local;
  GetSystemTime(&utc);
  GetLocalTime(&local);
  EXPECT_EQ(utc.wYear, 2026);
  EXPECT_EQ(utc.wMonth, 12);
  EXPECT_EQ(utc.wDay, 18);
  EXPECT_EQ(utc.wHour, 19);
  EXPECT_EQ(utc.wMinute, 35);
  EXPECT_EQ(utc.wSecond, 49);
  // The starting 250 ms plus the 250 ms sleep.
  EXPECT_EQ(utc.wMilliseconds, 500);
  EXPECT_EQ(utc.wDayOfWeek, 5);  // a Friday
  // 19:35 UTC plus nine hours is 28:35, so local time rolls over to 04:35 on the 19th.
  EXPECT_EQ(local.wDay, 19);
  EXPECT_EQ(local.wHour, 4);
  EXPECT_EQ(local.wDayOfWeek, 6);
}

TEST(SysTimeTest, FileTimeRoundTripsAndRejectsBadDates) {
  struct Case {
    SYSTEMTIME st;
    bool ok;
  } cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, true},
      {{2000, 2, 0, 29, 23, 59, 59, 999}, true},
      {{2026, 12, 5, 18, 19, 35, 49, 250}, true},
      {{2026, 13, 0, 1, 0, 0, 0, 0}, false},
      {{2026, 1, 0, 1, 24, 0, 0, 0}, false},
      {{1600, 1, 0, 1, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    FILETIME ft{};
    EXPECT_EQ(SystemTimeToFileTime(&c.st, &ft) != 0, c.ok);
    if (!c.ok) continue;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    // The weekday is not compared: 29 February 2000 goes in with 0 though it was a Tuesday.
    EXPECT_EQ(back.wYear, c.st.wYear);
    EXPECT_EQ(back.wMonth, c.st.wMonth);
    EXPECT_EQ(back.wDay, c.st.wDay);
    EXPECT_EQ(back.wHour, c.st.wHour);
    EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
  }
  SYSTEMTIME epoch{1970, 1, 0, 1, 0, 0, 0, 0};
  FILETIME ft{};
  ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ft));
  EXPECT_EQ((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, 116444736000000000ull);
}

TEST(SysTimeTest, RealClockMovesForward) {
  DWORD a = GetTickCount();
  Sleep(20);
  // Unsigned subtraction stays right even if the tick count wraps between the calls.
  EXPECT_GE(GetTickCount() - a, 15u);
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_GE(now.wYear, 2024);
}

}  // namespace
