// The buy rules apart from the view: slot windows, slot limits, rise levels
// and their setting text, and the log-window line.
#include "buy_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/codepage.h"

namespace {

using namespace talvoro;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(BuyRules, SlotWindow) {
  struct Case {
    int start, end, globalStart, globalEnd, hhmm;
    bool active;
  } cases[] = {
      // A slot of its own 0/0 under the global window 900-1530.
      {0, 0, 900, 1530, 900, true},
      {0, 0, 900, 1530, 1529, true},
      {0, 0, 900, 1530, 1530, false},
      {0, 0, 900, 1530, 859, false},
      // A start of its own, the global end.
      {1000, 0, 900, 1530, 959, false},
      {1000, 0, 900, 1530, 1000, true},
      {1000, 0, 900, 1530, 1529, true},
      {1000, 0, 900, 1530, 1530, false},
      // A negative start is never active.
      {-1, 0, 900, 1530, 1000, false},
      {-1, 2400, 0, 0, 0, false},
      {0, 0, -5, 1530, 1000, false},
      // No bounds at all: always.
      {0, 0, 0, 0, 0, true},
      {0, 0, 0, 0, 2359, true},
      // An end of its own before the global one.
      {0, 1100, 900, 1530, 1059, true},
      {0, 1100, 900, 1530, 1100, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuySlotWindowActive(c.start, c.end, c.globalStart, c.globalEnd, c.hhmm), c.active)
        << c.start << " " << c.end << " " << c.globalStart << " " << c.globalEnd << " @" << c.hhmm;
}

TEST(BuyRules, SlotLimit) {
  EXPECT_TRUE(BuySlotLimitReached(1000000, 1000000));
  EXPECT_FALSE(BuySlotLimitReached(999999, 1000000));
  EXPECT_TRUE(BuySlotLimitReached(1000001, 1000000));
  EXPECT_FALSE(BuySlotLimitReached(5e9, 0));  // no limit
  EXPECT_FALSE(BuySlotLimitReached(0, 0));
}

TEST(BuyRules, DefaultRiseLevelsAscend) {
  for (int i = 1; i < kRiseLevelCount; ++i) EXPECT_LT(kDefaultRiseThresholds[i - 1], kDefaultRiseThresholds[i]);
  EXPECT_GT(kDefaultRiseThresholds[0], 0);
}

TEST(BuyRules, RiseLevel) {
  StockLadderLevel_s levels[kRiseLevelCount];
  SetRiseLevels(levels, kDefaultRiseThresholds);
  double t = 0;
  // Equal to a threshold does not reach it.
  EXPECT_EQ(RiseLevelOf(levels, kRiseLevelCount, kDefaultRiseThresholds[0], &t), -1);
  EXPECT_EQ(t, -100.0);
  EXPECT_EQ(RiseLevelOf(levels, kRiseLevelCount, kDefaultRiseThresholds[3], &t), 2);
  EXPECT_EQ(t, kDefaultRiseThresholds[2]);
  EXPECT_EQ(RiseLevelOf(levels, kRiseLevelCount, kDefaultRiseThresholds[3] + 0.001, &t), 3);
  EXPECT_EQ(t, kDefaultRiseThresholds[3]);
  EXPECT_EQ(RiseLevelOf(levels, kRiseLevelCount, 1000.0, &t), 9);
  EXPECT_EQ(t, kDefaultRiseThresholds[9]);
  EXPECT_EQ(RiseLevelOf(levels, kRiseLevelCount, -3.0, nullptr), -1);
  EXPECT_EQ(RiseLevelOf(levels, kRiseLevelCount, std::nan(""), &t), -1);
  EXPECT_EQ(t, -100.0);
}

TEST(BuyRules, RiseLevelSettingText) {
  double out[kRiseLevelCount];
  ASSERT_TRUE(ParseRiseThresholds(u"0.5;1;1.5;2;3;4;6;8;12;-0", out) == false);  // not ascending
  ASSERT_TRUE(ParseRiseThresholds(u" 0.5; 1;1.5,2;3;4;6;8;12;30 ", out));
  EXPECT_EQ(out[0], 0.5);
  EXPECT_EQ(out[3], 2);
  EXPECT_EQ(out[9], 30);
  EXPECT_EQ(U(FormatRiseThresholds(out)), "0.5;1;1.5;2;3;4;6;8;12;30");
  // Every bad text gives the defaults.
  const char16_t* bad[] = {
      u"",
      u"1;2;3",                    // too few
      u"1;2;3;4;5;6;7;8;9;10;11",  // too many
      u"1;2;3;4;5;5;7;8;9;10",     // equal neighbours
      u"1;2;3;4;5;6;7;8;9;x",      // not a number
      u"1;2;3;4;5;6;7;8;9;1e3",    // no exponents
      u"1;2;3;4;5;6;7;8;9;1001",   // out of range
      u"-101;2;3;4;5;6;7;8;9;10",  // out of range
      u"1;;3;4;5;6;7;8;9;10",      // an empty piece
      u"1;2;3;4;5;6;7;8;9;10;",    // a trailing separator
      u"1;2;3;4;5;6;7;8;9;1.0.0",  // two points
      u"1;2;3;4;5;6;7;8;9;--10",   // two signs
      u"１;2;3;4;5;6;7;8;9;10",    // a wide digit
      u"1;2;3;4;5;6;7;8;9;1000000000000000000000000000",
  };
  for (const char16_t* text : bad) {
    out[0] = 77;
    EXPECT_FALSE(ParseRiseThresholds(text, out)) << U(text);
    for (int i = 0; i < kRiseLevelCount; ++i) EXPECT_EQ(out[i], kDefaultRiseThresholds[i]) << U(text);
  }
}

TEST(BuyRules, LogLine) {
  SYSTEMTIME now{};
  now.wHour = 9;
  now.wMinute = 5;
  now.wSecond = 7;
  now.wMilliseconds = 42;
  EXPECT_EQ(LogTimePrefix(now).size(), static_cast<size_t>(kLogTimePrefixChars));
  EXPECT_EQ(U(ComposeLogLine(u"abc", 0, 3, now)), "09:05:07.042 abc\r\n");
  EXPECT_EQ(ComposeLogLine(u"abc", 0, 3, now).size(), 18u);
  EXPECT_EQ(U(ComposeLogLine(u"abc", 0, 0, now)), "abc");
  EXPECT_EQ(U(ComposeLogLine(u"abc", 0, 1, now)), "abc\r\n");
  EXPECT_EQ(U(ComposeLogLine(u"abc", 0, 2, now)), "09:05:07.042 abc");
  EXPECT_EQ(U(ComposeLogLine(u"abcdef", 2, 0, now)), "ab");
  EXPECT_EQ(U(ComposeLogLine(u"abc", 10, 0, now)), "abc");
  EXPECT_EQ(U(ComposeLogLine(u"abc", -1, 0, now)), "abc");
  EXPECT_FALSE(LogWindowRestarts(4095));
  EXPECT_TRUE(LogWindowRestarts(4096));
}

}  // namespace
