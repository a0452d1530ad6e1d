// The holdings records' rules without a window: stop prices, take rates, the
// sweep's removal list, the all-auto-trade texts and the cell colours.
#include "holding_records.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/codepage.h"

namespace {

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// Kind 0 puts the stop at purchase x (1 + cut / 100): 10,000 x 0.975 is 9,750. Kind 1 mirrors the
// cut above the purchase, 10,000 x 1.025. The kind 2 row has a cut of 0, so it pins that the
// purchase price comes back and says nothing about the direction.
TEST(HoldingRecords, StopPriceFollowsThePositionKind) {
  struct Case {
    double purchase, cut;
    int kind;
    double stop;
  } cases[] = {
      {10000, -2.5, 0, 9750},  {10000, -2.5, 1, 10250}, {10000, -100, 0, 0},
      {10000, -100, 1, 20000}, {0, -2.5, 0, 0},         {12345, 0, 2, 12345},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(talvoro::HoldingStopPrice(c.purchase, c.cut, c.kind), c.stop) << c.purchase << " " << c.cut;
}

// A current rate of 0.1 or more wins, the bound included. Below that the row's rate is taken,
// raised to 1.0 when smaller: 0.05 with a row rate of 0.5 gives 1.0, with 4.0 gives 4.0.
TEST(HoldingRecords, TakeRateIsKeptFromATenthUp) {
  struct Case {
    double current, fromRow, result;
  } cases[] = {
      {0.05, 0.5, 1.0}, {3.0, 0.5, 3.0}, {0.05, 4.0, 4.0}, {0.1, 9.0, 0.1}, {-2.0, 0.0, 1.0}, {0.0, 1.0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(talvoro::HoldingTakeRate(c.current, c.fromRow), c.result) << c.current << " " << c.fromRow;
}

// (1,100 - 1,000) / 1,000 x 100 is 10. A base of zero or below yields 0 instead of an infinity or
// a reversed sign.
TEST(HoldingRecords, PremiumNeedsABasePriceAboveZero) {
  EXPECT_DOUBLE_EQ(talvoro::HoldingPremiumPercent(1100, 1000), 10.0);
  EXPECT_DOUBLE_EQ(talvoro::HoldingPremiumPercent(900, 1000), -10.0);
  EXPECT_DOUBLE_EQ(talvoro::HoldingPremiumPercent(900, 0), 0.0);
  EXPECT_DOUBLE_EQ(talvoro::HoldingPremiumPercent(900, -5), 0.0);
}

TEST(HoldingRecords, RemovalListIsCutAt2000Characters) {
  std::u16string list;
  talvoro::AppendSweepRemoval(&list, 4, 5, u"000001");
  EXPECT_EQ(list, u"4.5.000001/");
  // A null code still yields a complete item with its two dots and the slash, appended to what the
  // list already holds.
  talvoro::AppendSweepRemoval(&list, -1, 100000, nullptr);
  EXPECT_EQ(list, u"4.5.000001/-1.100000./");
  // 11 characters an item: the 182nd item passes 2,000 and is cut there;
  // nothing is added after.
  list.clear();
  for (int i = 0; i < 300; ++i) talvoro::AppendSweepRemoval(&list, 4, 5, u"000001");
  // A fatal check, because substr(1991) below throws when the list is shorter. 181 whole items
  // take 1,991 characters, which leaves nine for the last.
  ASSERT_EQ(list.size(), talvoro::kSweepRemovalChars);
  EXPECT_EQ(list.substr(0, 22), u"4.5.000001/4.5.000001/");
  EXPECT_EQ(list.substr(1991), u"4.5.00000");
  // A code from the broker with a character outside the basic plane is
  // never split at the cut.
  list.assign(1994, u'x');
  // 1,994 and the four characters of "1.2." make 1,998; with the pair the list is full, so the
  // closing slash is dropped.
  talvoro::AppendSweepRemoval(&list, 1, 2, u"\U0001F600");  // the pair fills 1998 and 1999
  EXPECT_EQ(list.size(), 2000u);
  list.assign(1995, u'x');
  // One place is left after "1.2.", too little for a surrogate pair, so the list ends one short of
  // the limit.
  talvoro::AppendSweepRemoval(&list, 1, 2, u"\U0001F600");  // the pair would straddle the cut
  EXPECT_EQ(list.size(), 1999u);
  EXPECT_EQ(list.substr(1995), u"1.2.");
}

// The sign chooses the unit: a negative setting is a percentage shown without its minus, zero and
// above is an amount in units of 10,000 won.
TEST(HoldingRecords, SplitBaseTextIsPercentBelowZero) {
  EXPECT_EQ(U(talvoro::SplitBaseText(-30)), "30%");
  EXPECT_EQ(U(talvoro::SplitBaseText(50)), "50만원");
  EXPECT_EQ(U(talvoro::SplitBaseText(0)), "0만원");
}

TEST(HoldingRecords, AutoTradeTextsAsTheUserReadsThem) {
  const std::string question = U(talvoro::AutoTradeQuestionText(30, -20, 15));
  EXPECT_EQ(question.rfind("자동매매는 이익구간을 30 단계로 체크/감시하여", 0), 0u);
  EXPECT_NE(question.find("급등락이 우려되므로,20%씩/15초 단위로 분할 매도 됩니다.\n"), std::string::npos);
  EXPECT_NE(question.find("분할 매매 금액 : 20%\n분할 매매 시간 간격 : 15초\n매매 종류 : 시장가 주문\n"),
            std::string::npos);
  const std::string end =
      "(자동매매로 인한 손실은 개발회사가 보상하지 않으니, 주의가 필요합니다)\n"
      "---------------------\n\n자동 매매를 설정 할까요?";
  // Without this length check the subtraction below could wrap around and substr would throw.
  ASSERT_GE(question.size(), end.size());
  EXPECT_EQ(question.substr(question.size() - end.size()), end);

  const std::u16string first = talvoro::AutoTradeOffenderText(u"삼성전자", u"005930", 0, 9750);
  EXPECT_EQ(U(first), "1> 삼성전자(005930) (현재가 : 0.0, 손절가 : 9750.0) 등");
  EXPECT_EQ(U(talvoro::AutoTradeRefusalText(1, 0, first)),
            "실시간 가격이 수신되지 않거나, 현재 수익률보다 낮은 것이 존재합니다.\n================\n가격 미수신: "
            "1개\n 현재 수익률보다 낮은 것 : 0개\n================\n\n손실을 방지하기 위해, 전체를 자동매매 설정은 "
            "금지합니다.\n---------\n1> 삼성전자(005930) (현재가 : 0.0, 손절가 : 9750.0) 등\n---------\n\n다시한번 "
            "확인해 주시고, 하나씩 체크는 가능합니다.");
  EXPECT_EQ(U(talvoro::AutoTradeDoneText(1, 3)), "전체 보유 종목이 [자동 매매] *설정* (3개)되었습니다.");
  EXPECT_EQ(U(talvoro::AutoTradeDoneText(0, 0)), "전체 보유 종목이 [자동 매매] *취소(Cancel)* (0개)되었습니다.");
}

// The functions share a signature, so one table drives them. Values sit on and just below a
// threshold, such as 10 and 9.9 or 3 and 2.9, to pin that the bound belongs to the upper band.
// ReceivedBackground matches 1 and 2 exactly: 0.5 stays white.
TEST(HoldingRecords, CellColoursByValue) {
  struct Case {
    COLORREF (*colour)(double);
    double value;
    COLORREF expected;
  } cases[] = {
      {talvoro::SignTextColour, 0.1, RGB(255, 0, 0)},
      {talvoro::SignTextColour, -0.1, RGB(0, 0, 255)},
      {talvoro::SignTextColour, 0, RGB(0, 0, 0)},
      {talvoro::TakeRateBackground, 10, RGB(255, 179, 255)},
      {talvoro::TakeRateBackground, 9.9, RGB(255, 170, 153)},
      {talvoro::TakeRateBackground, 5, RGB(255, 170, 153)},
      {talvoro::TakeRateBackground, 4.9, RGB(255, 228, 225)},
      {talvoro::TakeRateBackground, 0, RGB(255, 228, 225)},
      {talvoro::TakeRateBackground, -0.1, RGB(0, 255, 255)},
      {talvoro::SplitValueBackground, 10000, RGB(255, 255, 255)},
      {talvoro::SplitValueBackground, 9999, RGB(235, 222, 240)},
      {talvoro::SplitValueBackground, 100, RGB(237, 187, 153)},
      {talvoro::SplitValueBackground, 10, RGB(237, 187, 153)},
      {talvoro::SplitValueBackground, 5, RGB(242, 215, 213)},
      {talvoro::SplitValueBackground, 3, RGB(212, 230, 241)},
      {talvoro::SplitValueBackground, 2.9, RGB(244, 236, 247)},
      {talvoro::ReceivedBackground, 1, RGB(254, 249, 231)},
      {talvoro::ReceivedBackground, 2, RGB(214, 234, 248)},
      {talvoro::ReceivedBackground, 0, RGB(255, 255, 255)},
      {talvoro::ReceivedBackground, 0.5, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.colour(c.value), c.expected) << c.value;
}

}  // namespace
