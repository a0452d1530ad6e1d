#include "str_date_write.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "platform/base/lasterror.h"
#include "test_helpers.h"

namespace {

using korvath::testing::SysTime;

std::string A(const std::u16string& w) { return std::string(w.begin(), w.end()); }

// Sets TZ for the test's lifetime, then puts the previous zone back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* old = getenv("TZ");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadOld_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadOld_ = false;
  std::string old_;
};

enum class Writer { kDate, kDateTime, kTime };

int WriteSql(Writer w, bool wide, const SYSTEMTIME* st, BOOL quoted, std::string* text) {
  char16_t wbuf[64];
  char abuf[64];
  memset(wbuf, 0x5A, sizeof(wbuf));
  memset(abuf, 0x5A, sizeof(abuf));
  int r = 0;
  switch (w) {
    case Writer::kDate: r = wide ? Date2SqlText(st, wbuf, quoted) : Date2SqlTextA(st, abuf, quoted); break;
    case Writer::kDateTime:
      r = wide ? DateTime2SqlText(st, wbuf, quoted) : DateTime2SqlTextA(st, abuf, quoted);
      break;
    case Writer::kTime: r = wide ? Time2SqlText(st, wbuf, quoted) : Time2SqlTextA(st, abuf, quoted); break;
  }
  *text = wide ? A(wbuf) : std::string(abuf);
  return r;
}

TEST(DateWrite, SqlTextWriters) {
  const SYSTEMTIME day = SysTime(2023, 12, 14, 10, 20, 30);
  const SYSTEMTIME y3001 = SysTime(3001, 1, 2, 3, 4, 5);
  const SYSTEMTIME y1000 = SysTime(1000, 1, 2, 3, 4, 5);
  const SYSTEMTIME y1001 = SysTime(1001, 1, 2, 3, 4, 5);
  const SYSTEMTIME odd = SysTime(2023, 13, 14, 25, 61, 70);
  struct Case {
    Writer writer;
    bool wide;
    const SYSTEMTIME* st;
    BOOL quoted;
    int result;
    const char* text;
  } const cases[] = {
      {Writer::kDate, true, &day, FALSE, 1, "2023-12-14"},
      {Writer::kDate, true, &day, TRUE, 2, "'2023-12-14'"},
      {Writer::kDate, true, &y3001, FALSE, 0, ""},
      {Writer::kDate, true, &y3001, TRUE, 3, "null"},
      {Writer::kDate, false, &y3001, TRUE, 2, "'3001-01-02'"},
      {Writer::kDate, true, &y1001, FALSE, 1, "1001-01-02"},
      {Writer::kDate, false, &y1000, TRUE, 3, "null"},
      {Writer::kDate, true, nullptr, TRUE, 3, "null"},
      {Writer::kDate, false, nullptr, FALSE, 0, ""},
      {Writer::kDateTime, true, &day, FALSE, 1, "2023-12-14 10:20:30"},
      {Writer::kDateTime, false, &day, TRUE, 2, "'2023-12-14 10:20:30'"},
      {Writer::kDateTime, true, &y1000, TRUE, 3, "null"},
      {Writer::kDateTime, true, &y1000, FALSE, 0, ""},
      {Writer::kDateTime, true, &y3001, TRUE, 2, "'3001-01-02 03:04:05'"},
      {Writer::kDateTime, false, &odd, FALSE, 1, "2023-13-14 25:61:70"},
      {Writer::kTime, true, &day, TRUE, 2, "'10:20:30'"},
      {Writer::kTime, false, &day, FALSE, 1, "10:20:30"},
      {Writer::kTime, true, &y1000, TRUE, 3, "null"},
      {Writer::kTime, false, &y1000, FALSE, 0, ""},
      {Writer::kTime, false, nullptr, TRUE, 3, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.wide ? " (W)" : " (A)"));
    std::string text;
    EXPECT_EQ(WriteSql(c.writer, c.wide, c.st, c.quoted, &text), c.result);
    EXPECT_EQ(text, c.text);
  }
  EXPECT_EQ(Date2SqlText(&day, nullptr, TRUE), 0);
  EXPECT_EQ(DateTime2SqlTextA(&day, nullptr, TRUE), 0);
  EXPECT_EQ(Time2SqlText(nullptr, nullptr, FALSE), 0);
}

TEST(DateWrite, SqlValues) {
  const SYSTEMTIME day = SysTime(2023, 12, 14, 10, 20, 30);
  const SYSTEMTIME year0 = SysTime(0, 12, 14, 10, 20, 30);
  const SYSTEMTIME year5 = SysTime(5, 1, 2);
  char16_t out[64];
  StrDate2SqlValue(&day, out);
  EXPECT_EQ(A(out), "'2023-12-14'");
  StrDate2SqlValue(&year0, out);
  EXPECT_EQ(A(out), "null");
  StrDate2SqlValue(nullptr, out);
  EXPECT_EQ(A(out), "null");
  StrDate2SqlValue(&year5, out);
  EXPECT_EQ(A(out), "'0005-01-02'");
  StrDateTime2SqlValue(&day, out);
  EXPECT_EQ(A(out), "'2023-12-14 10:20:30'");
  StrDateTime2SqlValue(&year0, out);
  EXPECT_EQ(A(out), "null");
  StrTime2SqlValue(&year0, out);  // the year is not looked at
  EXPECT_EQ(A(out), "'10:20:30'");
  StrTime2SqlValue(nullptr, out);
  EXPECT_EQ(A(out), "null");
  StrDate2SqlValue(&day, nullptr);
  StrTime2SqlValue(&day, nullptr);
}

TEST(DateWrite, Date2Str) {
  char out[64];
  const SYSTEMTIME early = SysTime(987, 1, 2, 3, 4, 5);
  char* end = Date2Str(&early, out, FALSE);
  EXPECT_STREQ(out, "987-01-02");
  EXPECT_EQ(end, out + 9);
  EXPECT_EQ(*end, 0);
  end = Date2Str(&early, out, TRUE);
  EXPECT_STREQ(out, "987-01-02 03:04:05");
  EXPECT_EQ(end, out + strlen(out));
  strcpy(out, "old");
  EXPECT_EQ(Date2Str(nullptr, out, TRUE), out);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Date2Str(&early, nullptr, TRUE), nullptr);
}

TEST(DateWrite, TimeTexts) {
  struct Case {
    SYSTEMTIME st;
    BOOL blank, noSeconds;
    const char* text;
  } const cases[] = {
      {SysTime(2023, 1, 1, 9, 5, 7), FALSE, FALSE, "09:05:07"},
      {SysTime(2023, 1, 1, 9, 5, 7), FALSE, TRUE, "09:05"},
      {SysTime(2023, 1, 1, 0, 0, 0), TRUE, FALSE, ""},
      {SysTime(2023, 1, 1, 0, 0, 0), TRUE, TRUE, ""},
      {SysTime(2023, 1, 1, 0, 0, 0), FALSE, FALSE, "00:00:00"},
      {SysTime(2023, 1, 1, 0, 0, 1), TRUE, FALSE, "00:00:01"},
      {SysTime(2023, 1, 1, 25, 61, 99), FALSE, FALSE, "25:61:99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char16_t w[32] = u"x";
    char a[32] = "x";
    StrTime2Text(&c.st, w, c.blank, c.noSeconds);
    StrTime2TextA(&c.st, a, c.blank, c.noSeconds);
    EXPECT_EQ(A(w), c.text);
    EXPECT_STREQ(a, c.text);
  }
  char16_t w[8] = u"x";
  StrTime2Text(nullptr, w, FALSE, FALSE);
  EXPECT_EQ(w[0], 0);
  StrTime2TextA(nullptr, nullptr, FALSE, FALSE);
}

TEST(DateWrite, SecondsAndMinutes) {
  struct NumCase {
    UINT seconds;
    int parts;
    const char* text;
  } const nums[] = {
      {90061, 3, "25:01:01"}, {90061, 2, "25:01"}, {0, 3, "00:00:00"}, {59, 0, "00:00"},
      {3600, 3, "01:00:00"},  {4294967295u, 3, "1193046:28:15"},
  };
  for (const NumCase& c : nums) {
    SCOPED_TRACE(c.text);
    char16_t w[32];
    char a[32];
    StrTimeNum2Text(c.seconds, w, c.parts);
    StrTimeNum2TextA(c.seconds, a, c.parts);
    EXPECT_EQ(A(w), c.text);
    EXPECT_STREQ(a, c.text);
  }

  SYSTEMTIME st = SysTime(2023, 4, 5, 0, 0, 0, 123);
  StrTimeNum2Time(90061, &st);
  EXPECT_EQ(st.wHour, 25);
  EXPECT_EQ(st.wMinute, 1);
  EXPECT_EQ(st.wSecond, 1);
  EXPECT_EQ(st.wDay, 5);
  EXPECT_EQ(st.wMilliseconds, 123);
  EXPECT_EQ(StrTime2Num(&st), 90061u);
  EXPECT_EQ(StrTime2Num(nullptr), 0u);
  StrTimeNum2Time(1, nullptr);

  struct MinCase {
    UINT minutes;
    const char* text;
  } const mins[] = {
      {60, "01:00"}, {75, "01:15"}, {59, "00:59"}, {0, "00:00"},
      {1440, "24:00"}, {1441, "00:01"}, {2000, "09:20"}, {2880, "00:00"},
  };
  for (const MinCase& c : mins) {
    SCOPED_TRACE(c.text);
    char16_t w[16];
    char a[16];
    EXPECT_EQ(StrMinutes2Time(w, c.minutes), 5);
    EXPECT_EQ(StrMinutes2TimeA(a, c.minutes), 5);
    EXPECT_EQ(A(w), c.text);
    EXPECT_STREQ(a, c.text);
  }
  EXPECT_EQ(StrMinutes2Time(nullptr, 5), 0);
}

// The longest texts each writer can produce fit the sizes its header gives.
TEST(DateWrite, LongestTextsFitTheirStatedSizes) {
  const SYSTEMTIME big = SysTime(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
  auto a = std::make_unique<char[]>(36);
  EXPECT_EQ(Date2Str(&big, a.get(), TRUE), a.get() + 35);
  auto w = std::make_unique<char16_t[]>(40);
  EXPECT_EQ(DateTime2SqlText(&big, w.get(), TRUE), 2);
  EXPECT_EQ(A(w.get()), "'65535-65535-65535 65535:65535:65535'");
  auto t = std::make_unique<char[]>(18);
  StrTime2TextA(&big, t.get(), FALSE, FALSE);
  EXPECT_EQ(strlen(t.get()), 17u);
  auto n = std::make_unique<char16_t[]>(14);
  StrTimeNum2Text(0xFFFFFFFFu, n.get(), 3);
  EXPECT_EQ(A(n.get()).size(), 13u);
}

TEST(DateWrite, StrCheckDate) {
  struct Case {
    int y, m, d, expected;
  } const cases[] = {
      {2023, 2, 30, 28}, {2024, 2, 30, 29}, {2024, 2, 29, 29}, {2023, 2, 29, 28},
      // A century is a leap year only when divisible by 400.
      {2100, 2, 29, 28}, {1900, 2, 29, 28}, {2000, 2, 30, 29},
      {2023, 13, 31, 30}, {2023, 0, 31, 30}, {2023, 4, 31, 30}, {2023, 12, 32, 31},
      {2023, 1, 31, 31},  {2023, 6, 0, 0},   {2023, 6, -5, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.y << "-" << c.m << "-" << c.d);
    int y = c.y, m = c.m, d = c.d;
    EXPECT_EQ(StrCheckDate(&y, &m, &d), 0);
    EXPECT_EQ(d, c.expected);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
  }
  int y = 2023, m = 2;
  EXPECT_EQ(StrCheckDate(&y, &m, nullptr), 0);
  EXPECT_EQ(StrCheckDate(nullptr, nullptr, nullptr), 0);
}

struct ShiftCase {
  const char* zone;
  SYSTEMTIME in;
  int offset;
  int result;
  SYSTEMTIME out;  // wDayOfWeek checked too
};

SYSTEMTIME WithDay(SYSTEMTIME st, int dow) {
  st.wDayOfWeek = static_cast<WORD>(dow);
  return st;
}

TEST(DateWrite, TimeZoneShiftsInSeoulAndBerlin) {
  const ShiftCase cases[] = {
      // Year end in Seoul (no daylight saving since 1988).
      {"Asia/Seoul", SysTime(2023, 12, 31, 20, 0, 0, 777), 900, 1, WithDay(SysTime(2024, 1, 1, 5, 0, 0), 1)},
      {"Asia/Seoul", SysTime(2023, 12, 31, 20, 0, 0, 777), 0, 0, WithDay(SysTime(2023, 12, 31, 20, 0, 0, 777), 0)},
      {"Asia/Seoul", SysTime(2024, 1, 1, 5, 0, 0), -900, 1, WithDay(SysTime(2023, 12, 31, 20, 0, 0), 0)},
      {"Asia/Seoul", SysTime(2024, 3, 1, 0, 15, 0), -930, 1, WithDay(SysTime(2024, 2, 29, 14, 45, 0), 4)},
      {"Asia/Seoul", SysTime(2024, 3, 1, 0, 0, 0), 45, 1, WithDay(SysTime(2024, 3, 1, 0, 45, 0), 5)},
      // Seoul kept daylight saving in 1988: 02:00 on 8 May became 03:00.
      {"Asia/Seoul", SysTime(1988, 5, 8, 1, 30, 0), 100, 1, WithDay(SysTime(1988, 5, 8, 3, 30, 0), 0)},
      // Berlin: 2024-03-31 02:00 CET became 03:00 CEST; 2024-10-27 03:00 CEST became 02:00 CET.
      {"Europe/Berlin", SysTime(2024, 3, 31, 1, 30, 0), 100, 1, WithDay(SysTime(2024, 3, 31, 3, 30, 0), 0)},
      {"Europe/Berlin", SysTime(2024, 3, 30, 12, 0, 0), 2400, 1, WithDay(SysTime(2024, 3, 31, 13, 0, 0), 0)},
      {"Europe/Berlin", SysTime(2024, 10, 27, 1, 30, 0), 200, 1, WithDay(SysTime(2024, 10, 27, 2, 30, 0), 0)},
      // Three hours before 04:00 CET is 02:00 CEST, the first of the two 02:00s.
      {"Europe/Berlin", SysTime(2024, 10, 27, 4, 0, 0), -300, 1, WithDay(SysTime(2024, 10, 27, 2, 0, 0), 0)},
      {"Europe/Berlin", SysTime(2024, 12, 31, 23, 30, 0), 100, 1, WithDay(SysTime(2025, 1, 1, 0, 30, 0), 3)},
      // Before 1900 the record reads as the Unix epoch.
      {"Asia/Seoul", SysTime(1899, 5, 5, 5, 5, 5), 100, 1, WithDay(SysTime(1970, 1, 1, 10, 0, 0), 4)},
      {"Europe/Berlin", SysTime(1899, 5, 5, 5, 5, 5, 9), 0, 0, WithDay(SysTime(1899, 5, 5, 5, 5, 5, 9), 4)},
      // One second before the epoch in UTC is a valid time in Seoul.
      {"Asia/Seoul", SysTime(1970, 1, 1, 8, 59, 59), 1, 1, WithDay(SysTime(1970, 1, 1, 9, 0, 59), 4)},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.zone << " " << c.in.wYear << "-" << c.in.wMonth << "-" << c.in.wDay
                                      << " " << c.in.wHour << ":" << c.in.wMinute << " " << c.offset);
    ScopedTimeZone zone(c.zone);
    SYSTEMTIME st = c.in;
    EXPECT_EQ(GfxAddTimeZoneGap(&st, c.offset), c.result);
    EXPECT_EQ(memcmp(&st, &c.out, sizeof(st)), 0)
        << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour << ":" << st.wMinute << ":"
        << st.wSecond << "." << st.wMilliseconds << " dow " << st.wDayOfWeek;
  }
}

TEST(DateWrite, TimeZoneShiftRejectsUnreadableRecords) {
  ScopedTimeZone zone("Europe/Berlin");
  struct Case {
    SYSTEMTIME in;
    HRESULT error;
  } const cases[] = {
      {SysTime(1900, 1, 1), E_FAIL},           {SysTime(1969, 12, 31, 23, 59, 59), E_FAIL},
      {SysTime(2024, 0, 1), E_FAIL},           {SysTime(2024, 13, 1), E_FAIL},
      {SysTime(2024, 1, 0), E_FAIL},           {SysTime(2024, 1, 32), E_FAIL},
      {SysTime(2024, 1, 1, 24, 0, 0), E_FAIL}, {SysTime(2024, 1, 1, 0, 60, 0), E_FAIL},
      {SysTime(2024, 1, 1, 0, 0, 60), E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.wYear << "-" << c.in.wMonth << "-" << c.in.wDay << " "
                                      << c.in.wHour << ":" << c.in.wMinute << ":" << c.in.wSecond);
    for (int offset : {0, 900}) {
      SYSTEMTIME st = c.in;
      st.wDayOfWeek = 6;
      SetLastError(0);
      EXPECT_EQ(GfxAddTimeZoneGap(&st, offset), -1);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error));
      SYSTEMTIME expected = c.in;
      expected.wDayOfWeek = 6;
      EXPECT_EQ(memcmp(&st, &expected, sizeof(st)), 0);
    }
  }
  SetLastError(0);
  EXPECT_EQ(GfxAddTimeZoneGap(nullptr, 900), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(E_INVALIDARG));
  // The 31st of a 30-day month rolls over as the C run time reads it.
  SYSTEMTIME st = SysTime(2024, 4, 31, 12, 0, 0);
  EXPECT_EQ(GfxAddTimeZoneGap(&st, 100), 1);
  EXPECT_EQ(memcmp(&st, &static_cast<const SYSTEMTIME&>(WithDay(SysTime(2024, 5, 1, 13, 0, 0), 3)), sizeof(st)), 0);
}

}  // namespace
