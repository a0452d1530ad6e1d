/*
 * Checks two ways of measuring the gap between SYSTEMTIME records. GfxGetSystemTimeGap gives real
 * elapsed time, second record minus first, in seconds or milliseconds, and 0 for null or invalid
 * records. GfxGetSystemTimeGap2 subtracts decimal numbers of the form GfxGetSystemTimeNumValue
 * returns, whose digits are the date and time, so its result is not a duration.
 */
#include "time_diff.h"

#include <gtest/gtest.h>

#include "test_helpers.h"

namespace {

using korvath::testing::SysTime;

TEST(TimeDiff, ElapsedTime) {
  struct Case {
    SYSTEMTIME a, b;
    double seconds, ms;
  } const cases[] = {
      {SysTime(2024, 3, 7, 23, 59, 59, 500), SysTime(2024, 3, 8, 0, 0, 0, 250), 0.75, 750},
      {SysTime(2024, 3, 8, 0, 0, 0, 250), SysTime(2024, 3, 7, 23, 59, 59, 500), -0.75, -750},
      // Month and year ends count their true days.
      {SysTime(2024, 2, 28, 0, 0, 0, 0), SysTime(2024, 3, 1, 0, 0, 0, 0), 2 * 86400.0, 2 * 86400000.0},
      {SysTime(2023, 12, 31, 23, 59, 59, 0), SysTime(2024, 1, 1, 0, 0, 0, 0), 1, 1000},
      {SysTime(1601, 1, 1, 0, 0, 0, 0), SysTime(1601, 1, 1, 0, 0, 0, 1), 0.001, 1},
      {SysTime(2024, 1, 1, 0, 0, 0, 0), SysTime(2024, 1, 1, 0, 0, 0, 0), 0, 0},
      // Records that are not date-times give 0.
      {SysTime(2024, 13, 1, 0, 0, 0, 0), SysTime(2024, 1, 1, 0, 0, 0, 0), 0, 0},
      {SysTime(2024, 1, 1, 0, 0, 0, 0), SysTime(1600, 1, 1, 0, 0, 0, 0), 0, 0},
      {SysTime(2024, 1, 1, 24, 0, 0, 0), SysTime(2024, 1, 1, 0, 0, 0, 0), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_DOUBLE_EQ(GfxGetSystemTimeGap(&c.a, &c.b, FALSE), c.seconds);
    EXPECT_DOUBLE_EQ(GfxGetSystemTimeGap(&c.a, &c.b, TRUE), c.ms);
  }
  const SYSTEMTIME t = SysTime(2024, 1, 1, 0, 0, 0, 0);
  // A null record gives the same 0 as two equal times, so the result alone cannot tell them apart.
  EXPECT_EQ(GfxGetSystemTimeGap(nullptr, &t, TRUE), 0);
  EXPECT_EQ(GfxGetSystemTimeGap(&t, nullptr, FALSE), 0);
}

TEST(TimeDiff, CompactNumbers) {
  SYSTEMTIME st = SysTime(2024, 3, 7, 8, 9, 10, 500);
  // The day of the week has no digits in the number: 4 and 0 must give the same value.
  st.wDayOfWeek = 4;
  EXPECT_DOUBLE_EQ(GfxGetSystemTimeNumValue(&st), 20240307080910.5);
  st.wDayOfWeek = 0;
  EXPECT_DOUBLE_EQ(GfxGetSystemTimeNumValue(&st), 20240307080910.5);
  EXPECT_EQ(GfxGetSystemTimeNumValue(nullptr), 0);

  const SYSTEMTIME a = SysTime(2024, 3, 7, 23, 59, 59, 500);
  const SYSTEMTIME b = SysTime(2024, 3, 8, 0, 0, 0, 250);
  double difference = -1;
  EXPECT_EQ(GfxGetSystemTimeGap2(&a, &b, &difference), 1);
  // Digits are subtracted, not time: 20240308000000.25 − 20240307235959.5 is 764040.75, although
  // only 0.75 seconds passed.
  EXPECT_NEAR(difference, 764040.75, 1e-3);
  EXPECT_EQ(GfxGetSystemTimeGap2(&b, &a, &difference), 1);
  EXPECT_NEAR(difference, -764040.75, 1e-3);

  const SYSTEMTIME y1000 = SysTime(1000, 1, 1, 0, 0, 0, 0);
  // Year 1000 returns 0, yet the difference is stored; the null calls below leave the 7 in place.
  EXPECT_EQ(GfxGetSystemTimeGap2(&a, &y1000, &difference), 0);
  EXPECT_NEAR(difference, 10000101000000.0 - 20240307235959.5, 1e-2);
  difference = 7;
  EXPECT_EQ(GfxGetSystemTimeGap2(nullptr, &b, &difference), 0);
  EXPECT_EQ(GfxGetSystemTimeGap2(&a, nullptr, &difference), 0);
  EXPECT_EQ(difference, 7);
  EXPECT_EQ(GfxGetSystemTimeGap2(&a, &b, nullptr), 0);
}

}  // namespace
