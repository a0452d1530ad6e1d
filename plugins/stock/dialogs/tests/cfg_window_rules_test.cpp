// The settings windows' re-buy range, apply countdown, slot names, texts and
// the auto-buy window's time list.
#include "cfg_window_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"

namespace {

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(CfgWindowRulesTest, RebuyRangeNeedsTheEndBelowTheStart) {
  const struct {
    int start, end;
    bool valid;
  } cases[] = {
      {-5, -10, true}, {-5, -5, false}, {-5, 0, false}, {0, -5, true}, {0, 0, true}, {3, 7, true}, {-10, -5, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(talvoro::CfgRebuyRangeValid(c.start, c.end), c.valid) << c.start << " " << c.end;
  const std::string error = U(talvoro::CfgRebuyRangeError(-5, -5));
  EXPECT_EQ(error,
            "자동 재매수 범위를 잘못 설정했습니다.\n-----(최저이익 기준)-----\n재매수 시작 : -5%\n재매수 종료 : "
            "-5%\n-------------------\n재매수 종료는 재매수 시작보다 낮아야 합니다");
}

TEST(CfgWindowRulesTest, CountdownRunsToTheBrokersMinute) {
  const uint32_t start = 5000000;
  const struct {
    uint32_t since;
    int seconds;
  } cases[] = {{0, 62}, {999, 62}, {10000, 52}, {20000, 42}, {59000, 3}, {59999, 3}, {60000, 1}, {75000, 1}};
  for (const auto& c : cases) EXPECT_EQ(talvoro::CfgApplyCountdown(start + c.since, start), c.seconds) << c.since;
  // The tick counter wrapped between the start and now.
  EXPECT_EQ(talvoro::CfgApplyCountdown(9000, 0xFFFFFFFFu - 999), 52);
}

TEST(CfgWindowRulesTest, RepeatedSlotsAreEmptied) {
  const std::u16string a = u"급등주", c = u"■설정 안함■";
  // Every slot gives a field: 3, 3, 0, 0.
  talvoro::cfg_slot_s slots[4] = {{3, &a}, {3, &a}, {0, &c}, {0, &c}};
  EXPECT_EQ(U(talvoro::CfgSlotNames(slots, 4, true)), "급등주;;■설정 안함■;;");
  EXPECT_EQ(slots[0].number, 3);
  EXPECT_EQ(slots[1].number, -1);
  EXPECT_EQ(slots[2].number, 0);
  EXPECT_EQ(slots[3].number, -1);
  // A slot without its item: an empty field, or nothing.
  talvoro::cfg_slot_s missing[2] = {{2, nullptr}, {4, &a}};
  EXPECT_EQ(U(talvoro::CfgSlotNames(missing, 2, true)), ";급등주;");
  // The auto-buy window: slots 1 and 3 on condition 7 name it once.
  const std::u16string b = u"눌림목";
  talvoro::cfg_slot_s buy[4] = {{7, &a}, {2, &b}, {7, &a}, {5, nullptr}};
  EXPECT_EQ(U(talvoro::CfgSlotNames(buy, 4, false)), "급등주;눌림목;");
  EXPECT_EQ(buy[2].number, -1);
  EXPECT_EQ(buy[3].number, 5);
  // No slots.
  EXPECT_EQ(talvoro::CfgSlotNames(slots, 0, true), u"");
  EXPECT_EQ(U(talvoro::CfgSlotSummary(u"", false)), "자동 매수:*없음*\n");
  EXPECT_EQ(U(talvoro::CfgSlotSummary(u"급등주;;", true)), "자동 매수:급등주;;\n");
  // Long names are cut at the text's room.
  const std::u16string longName(600, u'가');
  talvoro::cfg_slot_s two[2] = {{1, &longName}, {2, &longName}};
  EXPECT_EQ(talvoro::CfgSlotNames(two, 2, true).size(), talvoro::kCfgSummaryChars);
}

TEST(CfgWindowRulesTest, MessagesAndTheirRoom) {
  EXPECT_EQ(U(talvoro::CfgDbErrorText(8, true)),
            "--------\nDB 저장 에러 : 8(8=읽기 전용)\n(■DB에러시, 앱 제거후 재설치 필요■)\n");
  EXPECT_EQ(U(talvoro::CfgDbErrorText(1, false)), "--------\nDB 저장 에러 : 1\n(■DB에러시, 앱 제거후 재설치 필요■)\n");
  EXPECT_EQ(U(talvoro::CfgSavedMessage(u"자동 매수:*없음*\n", 52)),
            "설정이 저장 되었습니다.\n--------\n자동 매수:*없음*\n\n--------\n\n자동매수 설정은 52초후에 적용됩니다."
            "(증권사 1분 제한)\n\n설정값은 본인에 맞게 적절하게 설정해 주세요.");
  EXPECT_EQ(talvoro::CfgSavedMessage(std::u16string(900, u'x'), 1).size(), talvoro::kCfgSavedMessageChars);
  EXPECT_EQ(U(talvoro::CfgAutoBuySavedMessage(u"m", 42)),
            "조건식 설정이 저장 되었습니다.\n--------\nm\n--------\n\n자동매수/모니터링은 42초후에 적용됩니다.\n증권사 "
            "1분 제한으로 인한 설정입니다.");
  EXPECT_EQ(U(talvoro::CfgCountdownText(5)), "5초 남음");
  EXPECT_EQ(U(talvoro::CfgStartedText(0)), "0개 실행");
  // A cut never splits a surrogate pair.
  std::u16string pair = u"ab\U0001F600";
  EXPECT_EQ(talvoro::CfgCut(pair, 3), u"ab");
}

TEST(CfgWindowRulesTest, AutoBuyTimeListAndRate) {
  const auto list = talvoro::AutoBuyTimeChoices();
  std::vector<int> values;
  for (const auto& [value, text] : list) values.push_back(value);
  EXPECT_EQ(values, (std::vector<int>{900,  901,  902,  903,  904,  905,  910,  915,  920,  925,
                                      930,  1000, 1030, 1100, 1130, 1200, 1230, 1300, 1330, 1400,
                                      1430, 1500, 1505, 1510, 1515, 1520, 1525, 1530, 1600, 1630}));
  EXPECT_EQ(U(list.front().second), "09:00");
  EXPECT_EQ(U(list[5].second), "09:05");
  EXPECT_EQ(U(list.back().second), "16:30");
  const std::pair<int, int> rates[] = {{3, 5}, {5, 5}, {17, 17}, {30, 30}, {40, 30}};
  for (const auto& [rate, kept] : rates) EXPECT_EQ(talvoro::AutoBuyClampAllowedRate(rate), kept) << rate;
}

}  // namespace
