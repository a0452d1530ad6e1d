// The window-free rules of the view switches: the market-list search, the
// liquidation time, the split amount and the sell settings table.
#include "view_switches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"

namespace {

using talvoro::market_search_row_s;

std::vector<market_search_row_s> Rows() {
  return {
      {u"005930", u"삼성전자", 70000}, {u"005935", u"삼성전자우", 60000}, {u"000660", u"SK하이닉스", 120000},
      {u"035420", u"NAVER", 200000},   {u"000001", u"Samsung SDI", 0},    {u"207940", u"삼성바이오로직스", 800000},
      {u"028260", u"삼성물산", 70000},
  };
}

std::string Shown(const std::vector<BYTE>& shown) {
  std::string s;
  for (BYTE b : shown) s += b ? '1' : '0';
  return s;
}

TEST(ViewSwitchesRules, SearchTable) {
  struct Case {
    const char16_t* text;
    double lower, upper;
    const char* shown;
  };
  const Case cases[] = {
      {u"삼성", 0, 0, "1100011"},               // name contains
      {u"samsung", 0, 0, "0000100"},            // upper-cased on both sides
      {u"삼성:70000", 0, 0, "1000001"},         // starts with the name and has the price
      {u"전자:70000", 0, 0, "0000000"},         // contains, but does not start with it
      {u"삼성전자 : 60000 ", 0, 0, "0100000"},  // parts trimmed
      {u"삼성", 65000, 0, "1000011"},           // lower limit
      {u"삼성", 0, 65000, "0100000"},           // upper limit
      {u"삼성", 1, 0, "1100011"},               // a price of 0 fails any lower limit
      {u"Samsung", 0, 1000, "0000000"},         // ... and any upper limit
      {u"삼성:abc", 0, 0, "1100011"},           // no number: the name alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(talvoro::MatchMarketSearch(Rows(), c.text, c.lower, c.upper)), c.shown)
        << platform::WideToUtf8(c.text);
}

TEST(ViewSwitchesRules, ACodeMatchHidesEveryLaterRow) {
  std::vector<market_search_row_s> rows = Rows();
  rows.push_back({u"999999", u"000660 펀드", 1000});  // its name contains the text
  EXPECT_EQ(Shown(talvoro::MatchMarketSearch(rows, u"000660", 0, 0)), "00100000");
  // A code outside the limits is hidden and does not end the matching.
  EXPECT_EQ(Shown(talvoro::MatchMarketSearch(rows, u"000660", 0, 100000)), "00000001");
}

TEST(ViewSwitchesRules, PriceLimitFields) {
  EXPECT_EQ(talvoro::ParseSearchPriceLimit(u" 12,500 "), 12500);
  EXPECT_EQ(talvoro::ParseSearchPriceLimit(u""), 0);
  EXPECT_EQ(talvoro::ParseSearchPriceLimit(u"   "), 0);
  EXPECT_EQ(talvoro::ParseSearchPriceLimit(u"12a"), 0);
  EXPECT_EQ(talvoro::ParseSearchPriceLimit(u"1e999"), 0);  // not finite
  EXPECT_EQ(talvoro::ParseSearchPriceLimit(u"오천"), 0);
  EXPECT_DOUBLE_EQ(talvoro::ParseSearchPriceLimit(u"99.5"), 99.5);
  EXPECT_EQ(talvoro::SearchNotFoundText(u"abc"), u"종목코드/종목명에서 (abc)이 검색되지 않았습니다.");
}

TEST(ViewSwitchesRules, LiquidationTime) {
  struct Case {
    int time, armed, started, value, now;
    int expectTime, expectHour, expectMinute, expectStarted;
  };
  const Case cases[] = {
      {0, 1, 20261229, 1510, 1510, 1510, 15, 10, 20261229},     // armed, the time now: the mark stays
      {0, 1, 20261229, 1510, 1511, 1510, 15, 10, 0},            // another minute clears it
      {0, 0, 20261229, 1510, 1510, 1510, 15, 10, 0},            // not armed clears it
      {1510, 1, 20261229, 0, 0, 0, 0, 0, 0},                    // 0 clears it
      {1510, 1, 20261229, 9999, 1510, 1510, 15, 10, 20261229},  // 9999 keeps the time
      {1510, 1, 20261229, 9999, 1600, 1510, 15, 10, 0},
  };
  for (const Case& c : cases) {
    talvoro::liquidation_state_s s;
    s.time = c.time;
    s.hour = c.time / 100;
    s.minute = c.time % 100;
    s.armed = static_cast<BYTE>(c.armed);
    s.started_day = c.started;
    talvoro::ChooseLiquidationTime(&s, c.value, c.now);
    EXPECT_EQ(s.time, c.expectTime) << c.value << " " << c.now;
    EXPECT_EQ(s.hour, c.expectHour);
    EXPECT_EQ(s.minute, c.expectMinute);
    EXPECT_EQ(s.started_day, c.expectStarted) << c.value << " " << c.now;
  }
  EXPECT_NE(talvoro::LiquidationQuestionText(9, 5, 20).find(u"시간 : 09:05 부터 20초 간격"), std::u16string::npos);
}

TEST(ViewSwitchesRules, SplitAmount) {
  EXPECT_EQ(talvoro::NormalizeSplitOrder10k(-51), -50);
  EXPECT_EQ(talvoro::NormalizeSplitOrder10k(1001), 1000);
  EXPECT_EQ(talvoro::NormalizeSplitOrder10k(-5), -5);
  EXPECT_EQ(talvoro::SplitOrderWon(50), 500000);
  EXPECT_EQ(talvoro::SplitOrderWon(1), 10000);
  EXPECT_EQ(talvoro::SplitOrderWon(0), 0);
  EXPECT_EQ(talvoro::SplitOrderWon(-3), -3);  // a percentage stays as it is
}

TEST(ViewSwitchesRules, SellSettingsTableAndToolbarTable) {
  const auto* c = talvoro::FindSellSettingsCommand(3184);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->rate, -2);
  EXPECT_EQ(c->strong_ladder + c->reset_min_rate, 2);
  EXPECT_EQ(talvoro::FindSellSettingsCommand(3191)->rate, 95);
  EXPECT_TRUE(talvoro::FindSellSettingsCommand(3190)->share);
  EXPECT_EQ(talvoro::FindSellSettingsCommand(3183), nullptr);
  EXPECT_EQ(talvoro::kToolbarCommandCount, 60);
  // Every control of the table has its place in the command table.
  for (int i = 0; i < talvoro::kToolbarControlCount; ++i) {
    bool found = false;
    for (int j = 0; j < talvoro::kToolbarCommandCount; ++j)
      found = found || static_cast<int>(talvoro::kToolbarCommands[j]) == talvoro::kToolbarControls[i].id;
    EXPECT_TRUE(found) << talvoro::kToolbarControls[i].id;
  }
}

TEST(ViewSwitchesRules, SearchFuzzNeverReadsPastTheRows) {
  // Texts of odd shapes: colons, digits only, long texts, control characters.
  const std::u16string texts[] = {u":",
                                  u"::",
                                  u":0",
                                  u"0:",
                                  u"\t \n",
                                  std::u16string(5000, u'가'),
                                  u"99999999999999999999:99999999999999999999",
                                  std::u16string(1, u'\0')};
  for (const std::u16string& t : texts) {
    const auto shown = talvoro::MatchMarketSearch(Rows(), t, -5, -5);
    EXPECT_EQ(shown.size(), Rows().size());
  }
  EXPECT_TRUE(talvoro::MatchMarketSearch({}, u"x", 0, 0).empty());
}

}  // namespace
