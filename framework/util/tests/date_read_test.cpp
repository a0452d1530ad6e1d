#include "str_date.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/systime.h"

namespace {

std::string A(const std::u16string& w) { return std::string(w.begin(), w.end()); }
std::u16string W(const char* a) {
  std::u16string w;
  for (; *a; ++a) w.push_back(static_cast<unsigned char>(*a));
  return w;
}

struct Ymd {
  int y, m, d;
};

void ExpectDate(const SYSTEMTIME& st, Ymd e) {
  EXPECT_EQ(st.wYear, e.y);
  EXPECT_EQ(st.wMonth, e.m);
  EXPECT_EQ(st.wDay, e.d);
}

TEST(DateRead, Str2DateBothWidths) {
  struct Case {
    const char* text;
    int mode, defaultYear;
    bool wide;
    int result;
    Ymd date;
  } cases[] = {
      {"2023-12-14", 0, 0, true, 1, {2023, 12, 14}},
      {"2023/12/14 10:20", 0, 0, true, 1, {2023, 12, 14}},
      {"12-25", 0, 2022, true, 1, {2022, 12, 25}},
      {"23-1-5", 0, 0, true, 1, {2023, 1, 5}},
      {"20231214", 0, 0, true, 1, {2023, 12, 14}},
      {"2023", 0, 0, true, 0, {0, 0, 0}},
      {"15 Nov 1994 08:12:31 GMT", 2, 0, true, 1, {1994, 11, 15}},
      {"15 nov 1994 08:12:31 GMT", 2, 0, true, 1, {1994, 11, 15}},
      {"15 Nov 1994", 2, 0, true, 1, {0, 11, 15}},
      {"15 Foo 1994 x", 2, 0, true, 1, {1994, 0, 15}},
      {"15Nov1994", 2, 0, true, 0, {0, 0, 0}},
      {"2023-12-14", 0, 0, false, 1, {2023, 12, 14}},
      {"12-25", 0, 2022, false, 1, {2022, 12, 25}},
      {"2023/12/14", 0, 0, false, 1, {2023, 0, 2}},  // only '-' separates: compact
      {"15 Nov 1994 08:12:31 GMT", 2, 0, false, 1, {1994, 11, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.wide ? " (W)" : " (A)"));
    SYSTEMTIME st;
    memset(&st, 0x5A, sizeof(st));
    SYSTEMTIME copy{};
    int number = -1;
    int r = c.wide ? Str2Date(W(c.text).c_str(), &st, c.mode, c.defaultYear, &number, &copy)
                   : Str2DateA(c.text, &st, c.mode, c.defaultYear, &number, &copy);
    EXPECT_EQ(r, c.result);
    ExpectDate(st, c.date);
    ExpectDate(copy, c.date);
    EXPECT_EQ(number, c.date.y * 10000 + c.date.m * 100 + c.date.d);
    EXPECT_EQ(st.wDayOfWeek, 0);
    EXPECT_EQ(st.wHour, 0);
  }
}

TEST(DateRead, Str2DateDefaultsAndNulls) {
  platform::ManualClock clock(1718000000000LL);  // 2024-06-10
  platform::ScopedTestClock guard(&clock);
  SYSTEMTIME st{};
  EXPECT_EQ(Str2Date(u"12-25", &st, 0, 0, nullptr, nullptr), 1);
  ExpectDate(st, {2024, 12, 25});
  EXPECT_EQ(Str2DateA("12-25", &st, 0, -3, nullptr, nullptr), 1);
  EXPECT_EQ(st.wYear, 2024);
  int number = 7;
  EXPECT_EQ(Str2Date(u"2023-12-14", nullptr, 0, 0, &number, nullptr), 0);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(Str2Date(nullptr, &st, 0, 0, &number, nullptr), 0);
  EXPECT_EQ(st.wYear, 0);
}

TEST(DateRead, TimeReaders) {
  struct Case {
    const char* text;
    BOOL minSec;
    int msMode;
    int resultW, resultA;
    int h, mi, s, ms;
    int endOffset;  // -1: null
  } cases[] = {
      {"10:20", FALSE, 0, 1, 1, 10, 20, 0, 0, 3},
      {"10:75", FALSE, 0, 1, 1, 10, 75, 0, 0, 3},
      {"10:75:30", FALSE, 0, 1, 1, 10, 15, 30, 0, 6},
      {"5:30", TRUE, 0, 1, 1, 0, 5, 30, 0, 2},
      {"10:20:30.250", FALSE, 1, 1, 1, 10, 20, 30, 250, 6},
      {"10:20:30.5", FALSE, 1, 1, 1, 10, 20, 30, 5, 6},
      {"10:20:30.250", FALSE, 0, 1, 1, 10, 20, 30, 0, 6},
      {"10-20-30", FALSE, 0, 1, 1, 10, 20, 30, 0, 6},
      {"1:2:3:4", FALSE, 0, 1, 1, 1, 2, 3, 0, 6},
      {"12", FALSE, 0, 0, 0, 0, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::u16string w = W(c.text);
    SYSTEMTIME st;
    memset(&st, 0x11, sizeof(st));
    const TCHAR* endW = u"x";
    EXPECT_EQ(Str2TimeW(w.c_str(), &st, c.minSec, c.msMode, &endW), c.resultW);
    EXPECT_EQ(st.wHour, c.h);
    EXPECT_EQ(st.wMinute, c.mi);
    EXPECT_EQ(st.wSecond, c.s);
    EXPECT_EQ(st.wMilliseconds, c.ms);
    EXPECT_EQ(st.wYear, 0x1111);  // a time reader leaves the date alone
    EXPECT_EQ(endW ? endW - w.c_str() : -1, c.endOffset);
    const char* endA = "x";
    EXPECT_EQ(Str2TimeA(c.text, &st, c.minSec, c.msMode, &endA), c.resultA);
    EXPECT_EQ(st.wMinute, c.mi);
    EXPECT_EQ(endA ? endA - c.text : -1, c.endOffset);
    uni_date_time_s u;
    memset(&u, 0x22, sizeof(u));
    EXPECT_EQ(Str2UniTimeA(c.text, &u, c.minSec, c.msMode, nullptr), c.resultA);
    EXPECT_EQ(u.hour, c.h);
    EXPECT_EQ(u.minute, c.mi);
    EXPECT_EQ(u.second, c.s);
    EXPECT_EQ(u.fraction, c.ms & 0xFF);
    EXPECT_EQ(u.day, 0x22);
  }
  // Compact 'hhmmss' is read by the UTF-16 reader only.
  SYSTEMTIME st{};
  const TCHAR* end = nullptr;
  const TCHAR* text = u"103045";
  EXPECT_EQ(Str2TimeW(text, &st, FALSE, 0, &end), 1);
  EXPECT_EQ(st.wHour, 10);
  EXPECT_EQ(st.wMinute, 30);
  EXPECT_EQ(st.wSecond, 45);
  EXPECT_EQ(end, text + 6);
  EXPECT_EQ(Str2TimeA("103045", &st, FALSE, 0, nullptr), 0);
  EXPECT_EQ(Str2TimeW(u"303045", &st, FALSE, 0, nullptr), 0);
  EXPECT_EQ(Str2TimeW(nullptr, &st, FALSE, 0, &end), 0);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(Str2TimeW(u"10:20", nullptr, FALSE, 0, nullptr), 0);
}

TEST(DateRead, DateTimeReaders) {
  struct Case {
    const char* text;
    int mode;
    int resultW, resultA;
    Ymd dateW;
    int h, mi, s, ms;  // both widths
    const char* sqlW;
  } cases[] = {
      {"2023-12-14 10:20:30", 0, 5, 5, {2023, 12, 14}, 10, 20, 30, 0, "'2023-12-14 10:20:30'"},
      {"2023-12-14T10:20:30.000Z", 0, 5, 5, {2023, 12, 14}, 10, 20, 30, 0, "'2023-12-14 10:20:30'"},
      {"2023-12-14T10:20:30.125Z", 1, 5, 5, {2023, 12, 14}, 10, 20, 30, 125, "'2023-12-14 10:20:30'"},
      {"2023-12-14 10:20:30", 2, 5, 5, {2023, 12, 14}, 10, 20, 30, 0, "2023-12-14 10:20:30"},
      {"20231214103000", 0, 5, 3, {2023, 12, 14}, 10, 30, 0, 0, "'2023-12-14 10:30:00'"},
      {"20231214 10:20", 0, 5, 5, {2023, 12, 14}, 10, 20, 0, 0, "'2023-12-14 10:20:00'"},
      {"20231214", 0, 3, 3, {2023, 12, 14}, 0, 0, 0, 0, "'2023-12-14'"},
      {"2023-12", 0, 2, 2, {2023, 0, 0}, 0, 0, 0, 0, "'2023-00-00'"},
      {"2023-12-14", 2, 3, 3, {2023, 12, 14}, 0, 0, 0, 0, "2023-12-14"},
      {"19991231", 0, 0, 0, {0, 0, 0}, 0, 0, 0, 0, ""},
      {"2023", 0, 0, 0, {0, 0, 0}, 0, 0, 0, 0, ""},
      {"23-12-14", 0, 3, 3, {2023, 12, 14}, 0, 0, 0, 0, "'2023-12-14'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SYSTEMTIME st;
    memset(&st, 0x33, sizeof(st));
    TCHAR sqlW[40];
    EXPECT_EQ(Str2DateTimeW(W(c.text).c_str(), &st, sqlW, c.mode, nullptr, 0), c.resultW);
    ExpectDate(st, c.dateW);
    EXPECT_EQ(st.wHour, c.h);
    EXPECT_EQ(st.wMinute, c.resultW == 5 ? c.mi : 0);
    EXPECT_EQ(st.wSecond, c.s);
    EXPECT_EQ(st.wMilliseconds, c.ms);
    EXPECT_EQ(st.wDayOfWeek, 0);
    EXPECT_EQ(A(sqlW), c.sqlW);

    char sqlA[40];
    EXPECT_EQ(Str2DateTimeA(c.text, &st, sqlA, c.mode, nullptr, 0), c.resultA);
    EXPECT_EQ(st.wMonth, c.dateW.m);
    EXPECT_EQ(st.wHour, c.resultA == 5 ? c.h : 0);
    uni_date_time_s u;
    EXPECT_EQ(Str2UniDateTimeA(c.text, &u, sqlA, c.mode, nullptr, 0), c.resultA >= 2 ? 1 : 0);
    EXPECT_EQ(u.month, c.dateW.m);
    EXPECT_EQ(u.fraction, c.resultA == 5 ? c.ms : 0);
    if (c.resultA >= 2) {
      EXPECT_EQ(sqlA[0], '\'');  // always quoted
    }
  }
}

TEST(DateRead, DateTimeReaderDifferences) {
  SYSTEMTIME st{};
  // Only the UTF-16 reader knows '/' and two-digit years.
  EXPECT_EQ(Str2DateTimeW(u"12/25/2023", &st, nullptr, 0, nullptr, 0), 3);
  ExpectDate(st, {2012, 25, 2023});
  EXPECT_EQ(Str2DateTimeA("23-12-14", &st, nullptr, 0, nullptr, 0), 3);
  EXPECT_EQ(st.wYear, 23);

  // End positions of the 8-bit reader: where the time reader stopped, else
  // after the last date separator.
  const char* text = "2023-12-14 10:20:30";
  const char* end = nullptr;
  Str2DateTimeA(text, &st, nullptr, 0, &end, 0);
  EXPECT_EQ(end, text + 17);
  const char* dateOnly = "2023-12-14";
  Str2DateTimeA(dateOnly, &st, nullptr, 0, &end, 0);
  EXPECT_EQ(end, dateOnly + 8);

  // "null" before anything is read (empty in the unquoted mode).
  char sql[40] = "x";
  EXPECT_EQ(Str2DateTimeA("", &st, sql, 0, nullptr, 0), 0);
  EXPECT_STREQ(sql, "null");
  EXPECT_EQ(Str2DateTimeA(nullptr, &st, sql, 2, nullptr, 0), 0);
  EXPECT_STREQ(sql, "");
  uni_date_time_s u{};
  EXPECT_EQ(Str2UniDateTimeA(nullptr, &u, sql, 2, nullptr, 0), 0);
  EXPECT_STREQ(sql, "null");
  EXPECT_EQ(Str2DateTimeW(u"2023-12-14", nullptr, nullptr, 0, nullptr, 0), 0);

  // A field of 30 characters or more ends the UTF-16 reading.
  std::u16string longField = u"2023-" + std::u16string(30, u'1') + u"-14";
  EXPECT_EQ(Str2DateTimeW(longField.c_str(), &st, nullptr, 0, nullptr, 0), 1);
}

TEST(DateRead, DigitRunsArraysAndCompactRecords) {
  SYSTEMTIME st{};
  TCHAR sql[40];
  EXPECT_EQ(Str2DateTime2(u"Date: 2023.12.14 at 10:20", &st, sql), 1);
  ExpectDate(st, {2023, 12, 14});
  EXPECT_EQ(st.wHour, 10);
  EXPECT_EQ(st.wMinute, 20);
  EXPECT_EQ(A(sql), "'2023-12-14 10:20:00'");
  EXPECT_EQ(Str2DateTime2(u"2023/12/14 (10h20m)", &st, sql), 1);
  EXPECT_EQ(st.wMinute, 20);
  EXPECT_EQ(Str2DateTime2(u"no digits", &st, sql), 0);
  EXPECT_EQ(A(sql), "");
  EXPECT_EQ(Str2DateTime2(u"1 2 3 4 5 6 7 8", &st, sql), 1);
  EXPECT_EQ(st.wMilliseconds, 7);
  std::u16string huge = u"2023-" + std::u16string(40, u'9');  // a run beyond the work buffer
  EXPECT_EQ(Str2DateTime2(huge.c_str(), &st, nullptr), 1);

  struct Array {
    const char* text;
    int result;
    WORD v[6];
  } arrays[] = {
      {"2023-12-14 10:20:30", 1, {2023, 12, 14, 10, 20, 30}},
      {"2023-12-14T10:20:30", 1, {2023, 12, 14, 10, 20, 30}},
      {"2023-12", 0, {2023, 0, 0, 0, 0, 0}},
      {"2023-12 10:20", 1, {2023, 0, 0, 10, 0, 0}},
      {"2023-12-14", 1, {2023, 12, 14, 0, 0, 0}},
  };
  for (const Array& c : arrays) {
    SCOPED_TRACE(c.text);
    WORD v[6];
    memset(v, 0x44, sizeof(v));
    EXPECT_EQ(Str2DateTimeArray(W(c.text).c_str(), v), c.result);
    EXPECT_EQ(memcmp(v, c.v, sizeof(v)), 0);
    memset(v, 0x44, sizeof(v));
    EXPECT_EQ(Str2DateTimeArrayA(c.text, v), c.result);
    EXPECT_EQ(memcmp(v, c.v, sizeof(v)), 0);
  }
  WORD t[3];
  EXPECT_EQ(Str2TimeArray(u"10:20", t), 1);
  EXPECT_EQ(t[0], 10);
  EXPECT_EQ(t[1], 0);
  EXPECT_EQ(Str2TimeArrayA("1020", t), 0);

  uni_date_time_s u;
  char sqlA[40];
  EXPECT_EQ(Str2UniDateTime2(u"20231214103000", nullptr, &u, sqlA), 1);
  const unsigned char expected[8] = {0x00, 0x00, 0x1E, 0x0A, 0x0E, 0x0C, 0xE7, 0x07};
  EXPECT_EQ(memcmp(&u, expected, 8), 0);
  EXPECT_STREQ(sqlA, "'2023-12-14 10:30:00'");
  EXPECT_EQ(Str2UniDateTime2A("20231214103000", nullptr, &u, sqlA), 1);
  EXPECT_EQ(u.hour, 0);
  EXPECT_EQ(u.minute, 0);
  EXPECT_STREQ(sqlA, "'2023-12-14'");
  EXPECT_EQ(Str2UniDateTime2A("20231214", "235959", &u, sqlA), 1);
  EXPECT_EQ(u.hour, 23);
  EXPECT_EQ(u.second, 59);
  EXPECT_EQ(Str2UniDateTime2A(nullptr, "2359", &u, sqlA), 0);
  EXPECT_STREQ(sqlA, "");
  EXPECT_EQ(Str2UniDateTime2A("20231214", nullptr, nullptr, sqlA), 0);
  EXPECT_STREQ(sqlA, "null");
}

}  // namespace

namespace {

// Texts made of the characters the readers look at: no reader may write past
// its outputs (heap-allocated to their documented sizes, so the sanitizer
// build sees an overrun) or read past the text.
TEST(DateRead, ArbitraryTextsStayInBounds) {
  const char alphabet[] = "0123456789-/:. T_Z2a";
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 3000; ++round) {
    const size_t len = next() % 48;
    std::string a;
    for (size_t i = 0; i < len; ++i) a.push_back(alphabet[next() % (sizeof(alphabet) - 1)]);
    std::u16string w(a.begin(), a.end());
    auto* sqlW = new TCHAR[40];
    auto* sqlA = new char[40];
    auto* values = new WORD[6];
    auto* st = new SYSTEMTIME;
    auto* u = new uni_date_time_s;
    const int mode = static_cast<int>(next() % 3);
    Str2Date(w.c_str(), st, mode, 0, nullptr, nullptr);
    Str2DateA(a.c_str(), st, mode, 0, nullptr, nullptr);
    Str2TimeW(w.c_str(), st, mode == 1, mode, nullptr);
    Str2UniTimeA(a.c_str(), u, mode == 1, mode, nullptr);
    Str2DateTimeW(w.c_str(), st, sqlW, mode, nullptr, 0);
    const char* end = nullptr;
    Str2DateTimeA(a.c_str(), st, sqlA, mode, &end, 0);
    if (end) {
      EXPECT_GE(end, a.c_str());
      EXPECT_LE(end, a.c_str() + a.size());
    }
    Str2UniDateTimeA(a.c_str(), u, sqlA, mode, nullptr, 0);
    Str2DateTime2(w.c_str(), st, sqlW);
    Str2DateTimeArray(w.c_str(), values);
    Str2TimeArrayA(a.c_str(), values);
    Str2UniDateTime2(w.c_str(), w.c_str(), u, sqlA);
    Str2UniDateTime2A(a.c_str(), nullptr, u, sqlA);
    delete[] sqlW;
    delete[] sqlA;
    delete[] values;
    delete st;
    delete u;
  }
}

}  // namespace
