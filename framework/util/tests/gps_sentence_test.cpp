// RMC sentences: valid ones, void ones, and malformed ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/systime.h"
#include "str_gps.h"

namespace {

struct Read {
  int result = -1;
  SYSTEMTIME time{};
  DWORD tick = 0xDEADBEEF;
  double speed = -1, longitude = -1, latitude = -1;
};

Read Parse(const char* text, BOOL kmh = FALSE) {
  Read r;
  std::memset(&r.time, 0xAB, sizeof r.time);
  r.result = StrParseGPRMC(text, &r.time, &r.tick, &r.speed, kmh, &r.longitude, &r.latitude);
  return r;
}

bool Cleared(const SYSTEMTIME& t) { return t.wYear == 0 && t.wMonth == 0 && t.wDay == 0 && t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0 && t.wDayOfWeek == 0 && t.wMilliseconds == 0; }

TEST(GpsSentence, ValidSentenceGivesTimePositionSpeedAndTick) {
  const DWORD before = GetTickCount();
  const Read r = Parse("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  const DWORD after = GetTickCount();
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.time.wHour, 12);
  EXPECT_EQ(r.time.wMinute, 35);
  EXPECT_EQ(r.time.wSecond, 19);
  EXPECT_EQ(r.time.wDay, 23);
  EXPECT_EQ(r.time.wMonth, 3);
  EXPECT_EQ(r.time.wYear, 2094);
  EXPECT_EQ(r.time.wDayOfWeek, 0);
  EXPECT_EQ(r.time.wMilliseconds, 0);
  EXPECT_DOUBLE_EQ(r.latitude, 4807.038);
  EXPECT_DOUBLE_EQ(r.longitude, 1131.0);
  EXPECT_DOUBLE_EQ(r.speed, 22.4);
  EXPECT_GE(r.tick, before);
  EXPECT_LE(r.tick, after);
  EXPECT_DOUBLE_EQ(Parse("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", TRUE).speed, 41.4848);
}

TEST(GpsSentence, VoidSentenceStillGivesThePosition) {
  const Read r = Parse("123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.tick, 0u);
  EXPECT_EQ(r.speed, 0);
  EXPECT_TRUE(Cleared(r.time));
  EXPECT_DOUBLE_EQ(r.latitude, 4807.038);
  EXPECT_DOUBLE_EQ(r.longitude, 1131.0);
}

struct Case {
  const char* name;
  std::string text;
  int result;
  double latitude, longitude, speed;
  WORD hour, day, year;
};

TEST(GpsSentence, SentenceTable) {
  const std::string zeros(95, '0');
  const Case cases[] = {
      {"south and west", "123519,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W", 1, -4807.038, -1131.0, 22.4, 12,
       23, 2094},
      {"checksum behind the last field", "123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 1, 4807.038,
       1131.0, 22.4, 12, 23, 2094},
      // The checksum is not checked here; the date field carries it when the
      // variation is left off.
      {"checksum on the date field", "123519,A,4807.038,N,01131.000,E,022.4,084.4,230394*00", 1, 4807.038, 1131.0, 22.4,
       12, 23, 2094},
      {"fraction of seconds", "123519.25,A,4807.038,N,01131.000,E,022.4,084.4,230394,,", 1, 4807.038, 1131.0, 22.4, 12,
       23, 2094},
      {"empty fields keep their places", "123519,A,,,01131.000,E,,,230394,,", 1, 0, 1131.0, 0, 12, 23, 2094},
      {"fields missing at the end", "123519,A,4807.038,N", 1, 4807.038, 0, 0, 12, 0, 0},
      {"status only", ",A", 1, 0, 0, 0, 0, 0, 0},
      {"no status", "123519", 0, 0, 0, 0, 0, 0, 0},
      {"status other than A or V", "123519,X,4807.038,N,01131.000,E,022.4,084.4,230394", 0, 4807.038, 1131.0, 0, 0, 0,
       0},
      {"lower-case status", "123519,a,4807.038,N,01131.000,E,022.4,084.4,230394", 0, 4807.038, 1131.0, 0, 0, 0, 0},
      {"letters for numbers", "ab35cd,A,north,N,x,E,fast,,xx03yy", 1, 0, 0, 0, 0, 0, 2000},
      {"empty text", "", 0, 0, 0, 0, 0, 0, 0},
      // A field is read from its first 99 characters: 95 zeros and "4807"
      // of "4807.038", and the fields behind it keep their places.
      {"long field cut", "123519,A," + zeros + "4807.038,N,01131.000,E,022.4,084.4,230394", 1, 4807, 1131.0, 22.4, 12,
       23, 2094},
      {"long line, fields behind the tenth ignored",
       "123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W," + std::string(5000, '9') + ",1,2,3", 1, 4807.038,
       1131.0, 22.4, 12, 23, 2094},
  };
  for (const Case& c : cases) {
    const Read r = Parse(c.text.c_str());
    EXPECT_EQ(r.result, c.result) << c.name;
    EXPECT_DOUBLE_EQ(r.latitude, c.latitude) << c.name;
    EXPECT_DOUBLE_EQ(r.longitude, c.longitude) << c.name;
    EXPECT_DOUBLE_EQ(r.speed, c.speed) << c.name;
    EXPECT_EQ(r.time.wHour, c.hour) << c.name;
    EXPECT_EQ(r.time.wDay, c.day) << c.name;
    EXPECT_EQ(r.time.wYear, c.year) << c.name;
    if (!c.result) {
      EXPECT_TRUE(Cleared(r.time)) << c.name;
      EXPECT_EQ(r.tick, 0u) << c.name;
    }
  }
}

TEST(GpsSentence, NullTextAndNullOutputs) {
  const Read r = Parse(nullptr);
  EXPECT_EQ(r.result, 0);
  EXPECT_TRUE(Cleared(r.time));
  EXPECT_EQ(r.tick, 0u);
  EXPECT_EQ(r.speed, 0);
  EXPECT_EQ(r.latitude, 0);
  EXPECT_EQ(r.longitude, 0);
  EXPECT_EQ(StrParseGPRMC("123519,A,4807.038,N,01131.000,E,022.4,084.4,230394", nullptr, nullptr, nullptr, TRUE,
                          nullptr, nullptr),
            1);
}

}  // namespace
