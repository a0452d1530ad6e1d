// COleDateTime parts, formats and status; COleDateTimeSpan totals, parts and
// the arithmetic between dates and spans.
#include <gtest/gtest.h>

#include "platform/base/oledatetime.h"

namespace {

// Dates are counted in days from 1899-12-30, which is stored as 0. An impossible date such as 30
// February is not moved to the next month: it becomes invalid, its parts read as -1 and it formats
// as a fixed message, while a null date formats as empty text.
TEST(OleDateTime, PartsFormatsAndStatus) {
  const COleDateTime d(2026, 12, 18, 9, 5, 7);
  ASSERT_EQ(d.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(d.GetYear(), 2026);
  EXPECT_EQ(d.GetSecond(), 7);
  EXPECT_EQ(d.GetDayOfWeek(), 6);  // a Friday
  EXPECT_EQ(d.Format(u"%Y/%m/%d %H:%M:%S %a %j"), u"2026/12/18 09:05:07 Fri 352");
  EXPECT_EQ(d.Format(), u"2026-12-18 09:05:07");
  // Without a format, a time of midnight is left out of the text.
  EXPECT_EQ(COleDateTime(2026, 12, 18, 0, 0, 0).Format(), u"2026-12-18");
  EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).m_dt, 0);
  // The fraction is the time of day and grows away from zero even for negative days: one day back
  // at 06:00 is -1 and a quarter, so -1.25 and not -0.75.
  EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
  EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetHour(), 6);
  const COleDateTime bad(2026, 2, 30, 0, 0, 0);
  EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(bad.Format(u"%Y"), u"Invalid DateTime");
  EXPECT_EQ(bad.GetYear(), -1);
  COleDateTime none;
  none.SetStatus(COleDateTime::null);
  EXPECT_EQ(none.Format(u"%Y"), u"");
  SYSTEMTIME st;
  EXPECT_TRUE(COleDateTime(2024, 2, 29, 23, 59, 59).GetAsSystemTime(st));
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wSecond, 59);
}

TEST(OleDateTimeSpan, TotalsRoundAtHalfASecond) {
  struct Case {
    double seconds;
    double totalSeconds, totalMinutes, totalHours, totalDays;
    // What remains after the larger units are taken out: 90061 seconds is 86400 + 3600 + 60 + 1,
    // one of each.
    LONG days, hours, minutes, secs;
  } const cases[] = {
      {59.5, 60, 1, 0, 0, 0, 0, 1, 0},
      {59.4, 59, 0, 0, 0, 0, 0, 0, 59},
      {3599.5, 3600, 60, 1, 0, 0, 1, 0, 0},
      {86399.6, 86400, 1440, 24, 1, 1, 0, 0, 0},
      {90061, 90061, 1501, 25, 1, 1, 1, 1, 1},
      {-59.5, -60, -1, 0, 0, 0, 0, -1, 0},
      {-90061, -90061, -1501, -25, -1, -1, -1, -1, -1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The constructor takes days; the division is seldom exact, and the rounding has to absorb
    // that error.
    const COleDateTimeSpan span(c.seconds / 86400.0);
    EXPECT_EQ(span.GetTotalSeconds(), c.totalSeconds) << c.seconds;
    EXPECT_EQ(span.GetTotalMinutes(), c.totalMinutes) << c.seconds;
    EXPECT_EQ(span.GetTotalHours(), c.totalHours) << c.seconds;
    EXPECT_EQ(span.GetTotalDays(), c.totalDays) << c.seconds;
    EXPECT_EQ(span.GetDays(), c.days) << c.seconds;
    EXPECT_EQ(span.GetHours(), c.hours) << c.seconds;
    EXPECT_EQ(span.GetMinutes(), c.minutes) << c.seconds;
    EXPECT_EQ(span.GetSeconds(), c.secs) << c.seconds;
  }
}

TEST(OleDateTimeSpan, DifferencesAndSums) {
  // Month and year ends count their true days (2024 is a leap year, 2100 is not).
  EXPECT_EQ((COleDateTime(2024, 3, 1, 0, 0, 0) - COleDateTime(2024, 2, 28, 0, 0, 0)).GetTotalDays(), 2);
  EXPECT_EQ((COleDateTime(2100, 3, 1, 0, 0, 0) - COleDateTime(2100, 2, 28, 0, 0, 0)).GetTotalDays(), 1);
  EXPECT_EQ((COleDateTime(2024, 1, 1, 0, 0, 0) - COleDateTime(2023, 12, 31, 23, 59, 59)).GetTotalSeconds(), 1);
  EXPECT_EQ((COleDateTime(2025, 1, 1, 0, 0, 0) - COleDateTime(2024, 1, 1, 0, 0, 0)).GetTotalDays(), 366);
  // Across 1899-12-30, where the stored form is not continuous.
  const COleDateTimeSpan across = COleDateTime(1899, 12, 30, 6, 0, 0) - COleDateTime(1899, 12, 29, 18, 0, 0);
  // As stored, the two are 0.25 and -1.75, which lie 2 days apart, so subtracting the raw values
  // would give 48 hours.
  EXPECT_EQ(across.GetTotalHours(), 12);
  // Stored as -1.75 and about -1.83, so comparing the raw values would reverse the order.
  EXPECT_TRUE(COleDateTime(1899, 12, 29, 18, 0, 0) < COleDateTime(1899, 12, 29, 20, 0, 0));

  const COleDateTime sum = COleDateTime(2023, 12, 31, 20, 0, 0) + COleDateTimeSpan(0, 9, 0, 0);
  SYSTEMTIME st;
  ASSERT_TRUE(sum.GetAsSystemTime(st));
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wDay, 1);
  EXPECT_EQ(st.wHour, 5);
  // SYSTEMTIME counts from Sunday as 0, so Monday is 1, whereas GetDayOfWeek starts from 1.
  EXPECT_EQ(st.wDayOfWeek, 1);
  COleDateTime back = COleDateTime(1899, 12, 30, 6, 0, 0);
  back -= COleDateTimeSpan(0, 12, 0, 0);
  EXPECT_EQ(back.GetDay(), 29);
  EXPECT_EQ(back.GetHour(), 18);

  COleDateTime none;
  none.SetStatus(COleDateTime::null);
  // A null or invalid operand passes its status on to the result, and a result beyond the last
  // date, 9999-12-31, is invalid too.
  EXPECT_EQ((none - sum).GetStatus(), COleDateTimeSpan::null);
  EXPECT_EQ((COleDateTime(2026, 2, 30, 0, 0, 0) - sum).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTimeSpan(4000000, 0, 0, 0).GetStatus(), COleDateTimeSpan::invalid);
  // 86400 + 7200 + 180 + 4 seconds, with the sign applied to the whole.
  EXPECT_EQ((-COleDateTimeSpan(1, 2, 3, 4)).GetTotalSeconds(), -93784);
}

}  // namespace
