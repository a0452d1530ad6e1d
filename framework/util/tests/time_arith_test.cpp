#include "time_arith.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_helpers.h"

namespace {

using korvath::testing::SysTime;

bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b) { return memcmp(&a, &b, sizeof(a)) == 0; }

::testing::Message Show(const SYSTEMTIME& st) {
  return ::testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour << ":"
                              << st.wMinute << ":" << st.wSecond << "." << st.wMilliseconds;
}

TEST(TimeArith, GapsAreCalendarExact) {
  struct Case {
    SYSTEMTIME a, b;
    long seconds;
  } const cases[] = {
      {SysTime(2024, 1, 31), SysTime(2024, 2, 1), 86400},
      {SysTime(2024, 2, 28), SysTime(2024, 3, 1), 2 * 86400},  // leap year
      {SysTime(2023, 2, 28), SysTime(2023, 3, 1), 86400},
      {SysTime(2100, 2, 28), SysTime(2100, 3, 1), 86400},  // no leap day in 2100
      {SysTime(2000, 2, 28), SysTime(2000, 3, 1), 2 * 86400},
      {SysTime(2024, 4, 30, 23, 0, 0), SysTime(2024, 5, 1, 1, 0, 0), 7200},
      {SysTime(2023, 12, 31), SysTime(2024, 1, 1), 86400},
      {SysTime(2023, 12, 31, 23, 59, 59), SysTime(2024, 1, 1, 0, 0, 0), 1},
      {SysTime(2024, 1, 1), SysTime(2023, 12, 31, 23, 59, 59), -1},
      {SysTime(2023, 1, 1), SysTime(2024, 1, 1), 365 * 86400},
      {SysTime(2024, 1, 1), SysTime(2025, 1, 1), 366 * 86400},
      {SysTime(2020, 6, 15, 8, 0, 0), SysTime(2024, 6, 15, 8, 0, 0), 1461L * 86400},
      {SysTime(2024, 5, 5, 10, 0, 0, 900), SysTime(2024, 5, 5, 10, 0, 1, 0), 1},  // milliseconds left out
      // Fields out of range count on: month 13 is January of the next year, day 32 the next month's first.
      {SysTime(2023, 13, 1), SysTime(2024, 1, 1), 0},
      {SysTime(2024, 0, 1), SysTime(2023, 12, 1), 0},
      {SysTime(2024, 1, 32), SysTime(2024, 2, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.a) << " -> " << Show(c.b));
    EXPECT_EQ(GfxGetDateTimeGapBySeconds(&c.a, &c.b), c.seconds);
  }
  const SYSTEMTIME t = SysTime(2024, 1, 1);
  EXPECT_EQ(GfxGetDateTimeGapBySeconds(nullptr, &t), 0);
  EXPECT_EQ(GfxGetDateTimeGapBySeconds(&t, nullptr), 0);

  const SYSTEMTIME a = SysTime(2024, 1, 31, 10, 0, 0);
  const SYSTEMTIME b = SysTime(2024, 2, 1, 9, 30, 15);
  EXPECT_EQ(GfxGetTimeGapInMonthBySeconds(&a, &b), ((1 - 31) * 24 - 1) * 3600 + 30 * 60 + 15);
  EXPECT_EQ(GfxGetTimeGapInDayBySeconds(&a, &b), -1800 + 15);
  EXPECT_EQ(GfxGetTimeGapInDayBySeconds(&b, &a), 1800 - 15);
  EXPECT_EQ(GfxGetTimeGapInMonthBySeconds(nullptr, &b), 0);
  EXPECT_EQ(GfxGetTimeGapInDayBySeconds(&a, nullptr), 0);
}

TEST(TimeArith, Equality) {
  const SYSTEMTIME base = SysTime(2024, 3, 7, 8, 9, 10, 500, 4);
  struct Case {
    SYSTEMTIME other;
    int date, toMinute, toSecond;
  } const cases[] = {
      {SysTime(2024, 3, 7, 8, 9, 10, 999, 1), 1, 1, 1},
      {SysTime(2024, 3, 7, 8, 9, 11, 500, 4), 1, 1, 0},
      {SysTime(2024, 3, 7, 8, 10, 10, 500, 4), 1, 0, 0},
      {SysTime(2024, 3, 7, 9, 9, 10, 500, 4), 1, 0, 0},
      {SysTime(2024, 3, 8, 8, 9, 10, 500, 4), 0, 0, 0},
      {SysTime(2024, 4, 7, 8, 9, 10, 500, 4), 0, 0, 0},
      {SysTime(2023, 3, 7, 8, 9, 10, 500, 4), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.other));
    EXPECT_EQ(GfxIsEqualDate(&base, &c.other), c.date);
    EXPECT_EQ(GfxIsEqualDateTime2(&base, &c.other), c.toMinute);
    EXPECT_EQ(GfxIsEqualDateTime(&base, &c.other), c.toSecond);
  }
  EXPECT_EQ(GfxIsEqualDate(nullptr, &base), 0);
  EXPECT_EQ(GfxIsEqualDateTime2(&base, nullptr), 0);
  EXPECT_EQ(GfxIsEqualDateTime(nullptr, nullptr), 0);
}

TEST(TimeArith, EarlierAndLaterNeverSwap) {
  // The day-of-week field marks which record came back.
  struct Case {
    SYSTEMTIME a, b;
    bool bIsLater;
  } const cases[] = {
      {SysTime(2023, 12, 31, 12, 0, 0, 0, 1), SysTime(2024, 1, 1, 8, 0, 0, 0, 2), true},  // across the year end
      {SysTime(2024, 1, 1, 8, 0, 0, 0, 1), SysTime(2023, 12, 31, 12, 0, 0, 0, 2), false},
      {SysTime(2024, 2, 29, 23, 0, 0, 0, 1), SysTime(2024, 3, 1, 0, 0, 0, 0, 2), true},
      {SysTime(2024, 5, 5, 10, 0, 0, 100, 1), SysTime(2024, 5, 5, 10, 0, 0, 900, 2), true},  // within one second
      {SysTime(2024, 5, 5, 10, 0, 0, 900, 1), SysTime(2024, 5, 5, 10, 0, 0, 100, 2), false},
      {SysTime(2024, 5, 5, 10, 0, 0, 0, 1), SysTime(2024, 5, 5, 10, 0, 0, 0, 2), false},  // equal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.a) << " / " << Show(c.b));
    const SYSTEMTIME& later = c.bIsLater ? c.b : c.a;
    const SYSTEMTIME& earlier = c.bIsLater ? c.a : c.b;
    EXPECT_TRUE(Same(GfxMaxTime(&c.a, &c.b), later));
    const bool equal = GfxIsEqualDateTime(&c.a, &c.b) && c.a.wMilliseconds == c.b.wMilliseconds;
    EXPECT_TRUE(Same(GfxMinTime(&c.a, &c.b), equal ? c.a : earlier));
    SYSTEMTIME first{}, last{};
    GfxMinMaxTime(&c.a, &c.b, &first, &last);
    EXPECT_TRUE(Same(first, earlier));
    EXPECT_TRUE(Same(last, later));
  }
  const SYSTEMTIME a = SysTime(2024, 1, 1, 0, 0, 0, 0, 1);
  const SYSTEMTIME b = SysTime(2025, 1, 1, 0, 0, 0, 0, 2);
  EXPECT_TRUE(Same(GfxMaxTime(&a, nullptr), a));
  EXPECT_TRUE(Same(GfxMinTime(nullptr, &b), b));
  EXPECT_TRUE(Same(GfxMaxTime(nullptr, nullptr), SYSTEMTIME{}));
  SYSTEMTIME last{};
  GfxMinMaxTime(&a, &b, nullptr, &last);
  EXPECT_TRUE(Same(last, b));
  // An out that is also an input.
  SYSTEMTIME x = a, y = b;
  GfxMinMaxTime(&y, &x, &x, &y);
  EXPECT_TRUE(Same(x, a));
  EXPECT_TRUE(Same(y, b));
}

TEST(TimeArith, TwoTimeGapUnits) {
  struct Case {
    SYSTEMTIME a, b;
    int result;
    double seconds, minutes, hours, days;
  } const cases[] = {
      {SysTime(2024, 3, 6, 9, 0, 0), SysTime(2024, 3, 6, 18, 10, 29), 1, 33029, 550, 9, 0},
      {SysTime(2023, 12, 31, 23, 0, 0), SysTime(2024, 1, 1, 1, 0, 0), 1, 7200, 120, 2, 0},
      {SysTime(2024, 2, 28), SysTime(2024, 3, 1), 1, 172800, 2880, 48, 2},
      {SysTime(2024, 1, 1), SysTime(2025, 1, 1), 1, 366 * 86400.0, 366 * 1440.0, 366 * 24.0, 366},
      {SysTime(2024, 3, 6, 18, 10, 29), SysTime(2024, 3, 6, 9, 0, 0), 1, -33029, -550, -9, 0},
      {SysTime(2024, 3, 6, 9, 0, 0, 999), SysTime(2024, 3, 6, 9, 0, 59, 0), 1, 59, 0, 0, 0},
      {SysTime(1990, 3, 6), SysTime(2024, 3, 6), 0, 0, 0, 0, 0},
      {SysTime(2024, 3, 6), SysTime(1990, 3, 6), 0, 0, 0, 0, 0},
      {SysTime(2024, 2, 30), SysTime(2024, 3, 6), 0, 0, 0, 0, 0},  // does not convert
      {SysTime(2024, 3, 6), SysTime(2024, 13, 6), 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.a) << " -> " << Show(c.b));
    const double expected[] = {c.seconds, c.minutes, c.hours, c.days, c.days};
    const int units[] = {1, 2, 3, 4, 0};
    for (int i = 0; i < 5; ++i) {
      double value = -7;
      EXPECT_EQ(StrCalcTwoTimeGap(&c.a, &c.b, &value, units[i]), c.result);
      EXPECT_EQ(value, expected[i]) << "unit " << units[i];
    }
  }
  const SYSTEMTIME a = SysTime(2024, 3, 6);
  EXPECT_EQ(StrCalcTwoTimeGap(&a, &a, nullptr, 1), 1);
  double value = -7;
  EXPECT_EQ(StrCalcTwoTimeGap(nullptr, &a, &value, 1), 0);
  EXPECT_EQ(value, 0);
}

struct Figures {
  SYSTEMTIME worked, late;
  double hours = -1, minutes = -1, seconds = -1, lateMinutes = -1, credit = -1, reserved = -7;
  BYTE lateFlag = 9, weekend = 9, night = 9, reservedByte = 7;
  int code = -1;
  double result = -1;

  Figures() {
    memset(&worked, 0x5A, sizeof(worked));
    memset(&late, 0x5A, sizeof(late));
  }
  void Run(const SYSTEMTIME* start, const SYSTEMTIME* end, const SYSTEMTIME* reference, int threshold) {
    result = StrCalcTimeGap(start, end, reference, &worked, &late, &hours, &minutes, &seconds, &lateMinutes,
                            &lateFlag, &code, &reserved, &weekend, &credit, &night, &reservedByte, 3, threshold);
  }
};

// 2024-03-06 is a Wednesday, 2024-03-08 a Friday, 2024-03-09 a Saturday.
TEST(TimeArith, AttendanceFigures) {
  struct Case {
    const char* name;
    SYSTEMTIME start, end;
    bool hasReference;
    SYSTEMTIME reference;
    int threshold;
    double hours, minutes, seconds, lateMinutes;
    int code;
    BYTE weekend;
    double credit;
    BYTE night;
  } const cases[] = {
      {"ten minutes late", SysTime(2024, 3, 6, 9, 10), SysTime(2024, 3, 6, 18, 10), false, {}, 5,
       9, 540, 32400, 10, 5, 0, 0, 0},
      {"twenty seconds late", SysTime(2024, 3, 6, 9, 0, 20), SysTime(2024, 3, 6, 18, 0, 20), false, {}, 5,
       9, 540, 32400, 0, 0, 0, 0, 0},
      {"early", SysTime(2024, 3, 6, 8, 15), SysTime(2024, 3, 6, 17, 0), false, {}, 5, 8, 525, 31500, -45, 0, 0, 0, 0},
      {"below the threshold", SysTime(2024, 3, 6, 9, 3), SysTime(2024, 3, 6, 18, 0), false, {}, 5,
       8, 537, 32220, 3, 10, 0, 0, 0},
      {"no threshold", SysTime(2024, 3, 6, 9, 20), SysTime(2024, 3, 6, 18, 0), false, {}, 0,
       8, 520, 31200, 20, 10, 0, 0, 0},
      {"thirty", SysTime(2024, 3, 6, 9, 30), SysTime(2024, 3, 6, 18, 0), false, {}, 40, 8, 510, 30600, 30, 300, 0, 0, 0},
      {"forty-nine", SysTime(2024, 3, 6, 9, 49), SysTime(2024, 3, 6, 18, 0), false, {}, 5, 8, 491, 29460, 49, 300, 0, 0, 0},
      {"fifty", SysTime(2024, 3, 6, 9, 50), SysTime(2024, 3, 6, 18, 0), false, {}, 5, 8, 490, 29400, 50, 500, 0, 0, 0},
      {"reference", SysTime(2024, 3, 6, 8, 45), SysTime(2024, 3, 6, 17, 45), true, SysTime(2024, 3, 6, 8, 30), 20,
       9, 540, 32400, 15, 10, 0, 0, 0},
      {"Saturday half day", SysTime(2024, 3, 9, 9, 0), SysTime(2024, 3, 9, 13, 30), false, {}, 5,
       4, 270, 16200, 0, 0, 1, 0.5, 0},
      {"Saturday full day", SysTime(2024, 3, 9, 9, 0), SysTime(2024, 3, 9, 17, 0), false, {}, 5,
       8, 480, 28800, 0, 0, 1, 1.0, 0},
      {"Sunday short", SysTime(2024, 3, 10, 9, 0), SysTime(2024, 3, 10, 12, 59), false, {}, 5,
       3, 239, 14340, 0, 0, 1, 0, 0},
      {"Friday night", SysTime(2024, 3, 8, 22, 0), SysTime(2024, 3, 9, 5, 0), false, {}, 5,
       7, 420, 25200, 780, 500, 0, 0, 1},
      {"year-end night", SysTime(2023, 12, 31, 21, 0), SysTime(2024, 1, 1, 3, 0), false, {}, 5,
       6, 360, 21600, 720, 500, 1, 0.5, 1},  // a Sunday
      {"month-end, ends at six", SysTime(2024, 2, 29, 22, 0), SysTime(2024, 3, 1, 6, 30), false, {}, 5,
       8, 510, 30600, 780, 500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Figures f;
    f.Run(&c.start, &c.end, c.hasReference ? &c.reference : nullptr, c.threshold);
    EXPECT_EQ(f.result, c.seconds);
    EXPECT_EQ(f.hours, c.hours);
    EXPECT_EQ(f.minutes, c.minutes);
    EXPECT_EQ(f.seconds, c.seconds);
    EXPECT_EQ(f.lateMinutes, c.lateMinutes);
    EXPECT_EQ(f.code, c.code);
    EXPECT_EQ(f.lateFlag, c.code > 0 ? 1 : 0);
    EXPECT_EQ(f.weekend, c.weekend);
    EXPECT_EQ(f.credit, c.credit);
    EXPECT_EQ(f.night, c.night);
    EXPECT_EQ(f.reserved, -7);
    EXPECT_EQ(f.reservedByte, 7);
  }
}

TEST(TimeArith, AttendanceSpans) {
  Figures f;
  const SYSTEMTIME start = SysTime(2024, 3, 6, 9, 12, 30);
  const SYSTEMTIME end = SysTime(2024, 3, 7, 10, 13, 32);
  f.Run(&start, &end, nullptr, 0);
  EXPECT_TRUE(Same(f.worked, SysTime(0, 0, 1, 1, 1, 2))) << Show(f.worked);
  EXPECT_TRUE(Same(f.late, SysTime(0, 0, 0, 0, 12, 30))) << Show(f.late);

  // On time: the late span is cleared.
  Figures onTime;
  const SYSTEMTIME nine = SysTime(2024, 3, 6, 9, 0, 0);
  onTime.Run(&nine, &end, nullptr, 0);
  EXPECT_TRUE(Same(onTime.late, SYSTEMTIME{}));

  // An end before the start: negative totals, the worked span cleared.
  Figures backwards;
  backwards.Run(&end, &start, nullptr, 0);
  EXPECT_EQ(backwards.seconds, -(86400 + 3600 + 62));
  EXPECT_TRUE(Same(backwards.worked, SYSTEMTIME{}));

  // A usable end that does not convert: no worked figures, its span left alone; lateness still counts.
  Figures badEnd;
  const SYSTEMTIME feb30 = SysTime(2024, 2, 30, 18, 0, 0);
  badEnd.Run(&start, &feb30, nullptr, 0);
  EXPECT_EQ(badEnd.result, 0);
  EXPECT_EQ(badEnd.hours, 0);
  EXPECT_EQ(badEnd.seconds, 0);
  EXPECT_EQ(badEnd.worked.wYear, 0x5A5A);
  EXPECT_EQ(badEnd.lateMinutes, 12);

  // Times that are not usable: every figure 0, both spans left alone.
  const SYSTEMTIME old = SysTime(1990, 3, 6, 9, 0, 0);
  for (int i = 0; i < 3; ++i) {
    Figures none;
    none.Run(i == 0 ? &old : &start, i == 1 ? &old : i == 2 ? nullptr : &end, nullptr, 5);
    EXPECT_EQ(none.result, 0);
    EXPECT_EQ(none.hours, 0);
    EXPECT_EQ(none.minutes, 0);
    EXPECT_EQ(none.seconds, 0);
    EXPECT_EQ(none.lateMinutes, 0);
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.lateFlag, 0);
    EXPECT_EQ(none.weekend, 0);
    EXPECT_EQ(none.credit, 0);
    EXPECT_EQ(none.night, 0);
    EXPECT_EQ(none.worked.wYear, 0x5A5A);
    EXPECT_EQ(none.late.wYear, 0x5A5A);
  }
  EXPECT_EQ(StrCalcTimeGap(&start, &end, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0),
            86400 + 3600 + 62);
}

TEST(TimeArith, WeekNumbers) {
  struct Case {
    SYSTEMTIME date;
    int week;
    SYSTEMTIME first, sunday, monday, friday, saturday;  // dates with their weekdays
  } const cases[] = {
      // A Sunday belongs to the week of the next day's Monday.
      {SysTime(2024, 3, 3, 15, 0, 0, 0, 0), 2, SysTime(2024, 3, 1, 0, 0, 0, 0, 5), SysTime(2024, 3, 3, 15, 0, 0, 0, 0),
       SysTime(2024, 3, 4, 15, 0, 0, 0, 1), SysTime(2024, 3, 8, 15, 0, 0, 0, 5), SysTime(2024, 3, 9, 15, 0, 0, 0, 6)},
      {SysTime(2024, 3, 4, 15, 0, 0, 250, 1), 2, SysTime(2024, 3, 1, 0, 0, 0, 0, 5), SysTime(2024, 3, 3, 15, 0, 0, 0, 0),
       SysTime(2024, 3, 4, 15, 0, 0, 250, 1), SysTime(2024, 3, 8, 15, 0, 0, 0, 5), SysTime(2024, 3, 9, 15, 0, 0, 0, 6)},
      // The Monday in the month before: its own day counts.
      {SysTime(2024, 3, 1, 0, 0, 0, 0, 5), 5, SysTime(2024, 3, 1, 0, 0, 0, 0, 5), SysTime(2024, 2, 25, 0, 0, 0, 0, 0),
       SysTime(2024, 2, 26, 0, 0, 0, 0, 1), SysTime(2024, 3, 1, 0, 0, 0, 0, 5), SysTime(2024, 3, 2, 0, 0, 0, 0, 6)},
      {SysTime(2024, 3, 31, 0, 0, 0, 0, 0), 1, SysTime(2024, 3, 1, 0, 0, 0, 0, 5), SysTime(2024, 3, 31, 0, 0, 0, 0, 0),
       SysTime(2024, 4, 1, 0, 0, 0, 0, 1), SysTime(2024, 4, 5, 0, 0, 0, 0, 5), SysTime(2024, 4, 6, 0, 0, 0, 0, 6)},
      // Across the year end.
      {SysTime(2024, 12, 31, 0, 0, 0, 0, 2), 5, SysTime(2024, 12, 1, 0, 0, 0, 0, 0), SysTime(2024, 12, 29, 0, 0, 0, 0, 0),
       SysTime(2024, 12, 30, 0, 0, 0, 0, 1), SysTime(2025, 1, 3, 0, 0, 0, 0, 5), SysTime(2025, 1, 4, 0, 0, 0, 0, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.date));
    SYSTEMTIME first, sunday, monday, friday, saturday;
    EXPECT_EQ(StrGetWeekNum(&c.date, &first, &sunday, &monday, &friday, &saturday), c.week);
    EXPECT_TRUE(Same(first, c.first)) << Show(first);
    EXPECT_TRUE(Same(sunday, c.sunday)) << Show(sunday);
    EXPECT_TRUE(Same(monday, c.monday)) << Show(monday);
    EXPECT_TRUE(Same(friday, c.friday)) << Show(friday);
    EXPECT_TRUE(Same(saturday, c.saturday)) << Show(saturday);
    EXPECT_EQ(StrGetWeekNum(&c.date, nullptr, nullptr, nullptr, nullptr, nullptr), c.week);
  }
  const SYSTEMTIME old = SysTime(1990, 3, 3, 0, 0, 0, 0, 6);
  const SYSTEMTIME month13 = SysTime(2024, 13, 3, 0, 0, 0, 0, 6);
  const SYSTEMTIME feb30 = SysTime(2024, 2, 30, 0, 0, 0, 0, 6);
  SYSTEMTIME out = SysTime(1, 2, 3);
  EXPECT_EQ(StrGetWeekNum(&old, &out, &out, &out, &out, &out), -1);
  EXPECT_EQ(StrGetWeekNum(&month13, &out, &out, &out, &out, &out), -1);
  EXPECT_EQ(StrGetWeekNum(&feb30, &out, &out, &out, &out, &out), -1);
  EXPECT_EQ(StrGetWeekNum(nullptr, &out, &out, &out, &out, &out), -1);
  EXPECT_TRUE(Same(out, SysTime(1, 2, 3)));
}

TEST(TimeArith, MergedRect) {
  RECT acc{10, 20, 30, 40};
  const RECT r{5, 25, 35, 38};
  GfxGetMergedRect(&r, &acc);
  EXPECT_EQ(acc.left, 5);
  EXPECT_EQ(acc.top, 20);
  EXPECT_EQ(acc.right, 35);
  EXPECT_EQ(acc.bottom, 40);
  const RECT inside{12, 22, 28, 30};
  GfxGetMergedRect(&inside, &acc);
  EXPECT_EQ(acc.left, 5);
  EXPECT_EQ(acc.bottom, 40);
  GfxGetMergedRect(nullptr, &acc);
  GfxGetMergedRect(&r, nullptr);
  EXPECT_EQ(acc.right, 35);
}

}  // namespace
