// The split-buy ranges, the registration texts, the range menu, the edit
// decisions of the watch list and the recommendation summary text.
#include "split_buy_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "recommendation_summary.h"

namespace {

using namespace talvoro;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// Arguments a and b are offsets as fractions of the price and c is the width of each range. From
// 10,000 an offset of 0.03 and a width of 0.02 give 10,300 to 10,500; an offset of -0.03 gives
// 9,500 to 9,700, the width reaching away from the price.
TEST(SplitBuyRanges, RangesAndQuantitiesFromTheOffsets) {
  struct Case {
    double price, a, b, c, amount;
    double low1, high1, low2, high2, qty1, qty2;
  } cases[] = {
      // Both offsets rising: each is the low end of its range.
      {10000, 0.03, 0.08, 0.02, 1000000, 10300, 10500, 10800, 11000, 1000000 / 10500.0, 1000000 / 11000.0},
      // Falling offsets are the high end; the width's sign does not matter.
      {10000, -0.03, -0.08, -0.02, 1000000, 9500, 9700, 9000, 9200, 1000000 / 9700.0, 1000000 / 9200.0},
      // One of each (button 3429).
      {20000, -0.03, 0.03, 0.02, 500000, 19000, 19400, 20600, 21000, 500000 / 19400.0, 500000 / 21000.0},
      // No price: nothing at all.
      {0, 0.03, 0.08, 0.02, 1000000, 0, 0, 0, 0, 0, 0},
      {-5, -0.03, -0.06, 0.03, 1000000, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const split_buy_ranges_s r = ComputeSplitBuyRangeValues(c.price, c.a, c.b, c.c, c.amount);
    SCOPED_TRACE(testing::Message() << c.price << " " << c.a << " " << c.b);
    // Fractions such as 0.03 have no exact binary form, so prices are compared with a small
    // tolerance. In every priced row the quantity is the amount divided by the high end of its
    // range.
    EXPECT_NEAR(r.low1, c.low1, 1e-6);
    EXPECT_NEAR(r.high1, c.high1, 1e-6);
    EXPECT_NEAR(r.low2, c.low2, 1e-6);
    EXPECT_NEAR(r.high2, c.high2, 1e-6);
    EXPECT_NEAR(r.qty1, c.qty1, 1e-9);
    EXPECT_NEAR(r.qty2, c.qty2, 1e-9);
  }
  // The entered number counts in steps of 10,000, so 30 becomes 300,000. Zero and negative entries
  // give 1,000, so the amount is never zero or below.
  EXPECT_DOUBLE_EQ(SplitBuyOrderAmount(30), 300000);
  EXPECT_DOUBLE_EQ(SplitBuyOrderAmount(0), 1000);
  EXPECT_DOUBLE_EQ(SplitBuyOrderAmount(-4), 1000);
}

TEST(SplitBuyRanges, RegistrationPercentagesAndTexts) {
  // The negative width still shows as 2 percent, and the first range reads 3 to 5.
  const split_buy_percents_s up = SplitBuyShownPercents(0.03, 0.08, -0.02);
  EXPECT_DOUBLE_EQ(up.from1, 3);
  EXPECT_DOUBLE_EQ(up.to1, 5);
  EXPECT_DOUBLE_EQ(up.from2, 8);
  EXPECT_DOUBLE_EQ(up.to2, 10);
  EXPECT_DOUBLE_EQ(up.width, 2);
  // For a falling offset the lower end comes first: -0.03 with a width of 0.02 reads -5 to -3.
  const split_buy_percents_s mixed = SplitBuyShownPercents(-0.03, 0.03, 0.02);
  EXPECT_DOUBLE_EQ(mixed.from1, -5);
  EXPECT_DOUBLE_EQ(mixed.to1, -3);

  EXPECT_EQ(U(SplitBuyRegisterQuestion(u"삼성전자", u"005930", 1, up)),
            "삼성전자(005930) 를 자동매수 목록에 등록할까요?\n------\n기준1 : 3 % ~ 5 %\n기준2 : 8 % ~ 10 "
            "%\n매수범위 : 2 %\n");
  EXPECT_EQ(U(SplitBuyRegisterQuestion(u"삼성전자", u"005930", 3, mixed)),
            "삼성전자(005930) 포함 3개를 자동매수 목록에 등록할까요?\n------\n기준1 : -5 % ~ -3 %\n기준2 : 3 % ~ 5 "
            "%\n매수범위 : 2 %\n");
  EXPECT_EQ(U(SplitBuyRegisteredText(u"삼성전자(005930)", 1, up)),
            "삼성전자(005930) 를 자동매수 목록에 등록했습니다.\n------\n기준1 : 3 % ~ 5 %\n기준2 : 8 % ~ 10 "
            "%\n매수범위 : 2 %\n------------\n자동매수를 원하시면, 자동을 체크해 주세요");
  // rfind with start position 0 can match only at the beginning, so this checks the first line and
  // leaves the rest of the text open.
  EXPECT_EQ(U(SplitBuyRegisteredText(u"삼성전자(005930)", 2, up))
                .rfind("삼성전자(005930) 외 2개를 자동매수 목록에 등록했습니다.\n", 0),
            0u);
}

TEST(SplitBuyRanges, RangeMenuTable) {
  size_t count = 0;
  const split_buy_menu_item_s* menu = SplitBuyRangeMenu(&count);
  // This must be an ASSERT: the loop below indexes expected by count, and a longer menu would read
  // past its end.
  ASSERT_EQ(count, 5u);
  const struct {
    uint32_t id;
    double a, b;
  } expected[] = {
      {3431, 0.01, -0.04}, {3434, -0.03, 0.03}, {3430, 0.02, 0.08}, {3432, 0.03, 0.08}, {3433, -0.03, -0.08}};
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(menu[i].id, expected[i].id);
    // The lookup has to return the address of the menu's own entry, not of a copy.
    EXPECT_EQ(FindSplitBuyRange(expected[i].id), &menu[i]);
    EXPECT_DOUBLE_EQ(menu[i].a, expected[i].a);
    EXPECT_DOUBLE_EQ(menu[i].b, expected[i].b);
  }
  // An unknown id gives null, so a caller has to test the pointer before it reads the offsets.
  EXPECT_EQ(FindSplitBuyRange(565), nullptr);
  EXPECT_EQ(U(menu[1].caption), "&2. 가격 구간 설정 (+3 ~ +5%, -3 ~ -5%) 상승,하락구간 모두  매수");
}

// The order of low and high is checked before the question about the price. A low end of 10,600
// lies above both the price 10,000 and the high end 10,500 and gives the error, not the question.
// Equal ends are refused too: a high end of 9,500 fails against a low end of 9,500.
TEST(SplitBuyRanges, EditDecisionsOfTheRangeEnds) {
  struct Case {
    bool low;  // column 44, else 45
    double value, price, other;
    watch_edit_action_e action;
    const char16_t* text;
  } cases[] = {
      {true, 9000, 10000, 9500, kWatchEditSet, nullptr},                // below price and high
      {true, 9600, 10000, 9500, kWatchEditError, kWatchLowError},       // below price, not below high
      {true, 10200, 10000, 10500, kWatchEditAsk, kWatchAboveQuestion},  // above price, below high
      {true, 10600, 10000, 10500, kWatchEditError, kWatchLowError},     // above price and high
      {false, 9600, 10000, 9500, kWatchEditSet, nullptr},
      {false, 9500, 10000, 9500, kWatchEditError, kWatchHighError},  // not above low
      {false, 10400, 10000, 9500, kWatchEditAsk, kWatchAboveQuestion},
      {false, 10400, 10000, 10400, kWatchEditError, kWatchHighError},
  };
  for (const Case& c : cases) {
    const watch_edit_decision_s d =
        c.low ? DecideWatchLowEdit(c.value, c.price, c.other) : DecideWatchHighEdit(c.value, c.price, c.other);
    SCOPED_TRACE(testing::Message() << c.low << " " << c.value);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.text, c.text);
  }
  // 100,000 at a price of 10,000 gives 10. The third argument replaces a missing price, and with
  // neither price the old quantity 3 stays, so there is no division by zero.
  EXPECT_DOUBLE_EQ(WatchQuantityOfAmount(100000, 10000, 0, 3), 10);
  EXPECT_DOUBLE_EQ(WatchQuantityOfAmount(100000, 0, 5000, 3), 20);  // the row's shown price
  EXPECT_DOUBLE_EQ(WatchQuantityOfAmount(100000, 0, 0, 3), 3);      // unchanged
  for (int column : {6, 9, 10, 33, 44, 47, 51}) EXPECT_TRUE(WatchCellEditable(column)) << column;
  for (int column : {1, 7, 11, 37, 42, 43, 52}) EXPECT_FALSE(WatchCellEditable(column)) << column;
}

// Rows are numbered as they are listed, not by their place in the input: the fourth row becomes
// number 2 because the two before it drop out. Rates are rounded to one decimal, -1.26 to -1.3.
TEST(RecommendationSummary, OnlyKnownBuyRecommendations) {
  std::vector<recommendation_summary_row_s> rows(4);
  rows[0] = {true, u"삼성전자", u"005930", 1, 71500, 70000, 2.1, 10, -5};
  rows[1] = {true, u"SK하이닉스", u"000660", 2, 120000, 110000, 9, 10, -5};  // sold
  rows[2] = {false, u"", u"", 1, 0, 5000, 0, 10, -5};                        // unknown stock
  rows[3] = {true, u"NAVER", u"035420", 1, 1234567, 1200000, -1.26, 15, -3};
  EXPECT_EQ(U(BuildRecommendationSummaryText(rows, u"-꼬리말-")),
            "추천종목 현황\n"
            "▶종목 1 : 삼성전자(005930)\n◈현재가 : 71,500원 ( : 2.1%)\n♥추천가 : 70,000원(최저익절:10.0% / 손절: "
            "-5.0%)\n\n"
            "▶종목 2 : NAVER(035420)\n◈현재가 : 1,234,567원 ( : -1.3%)\n♥추천가 : 1,200,000원(최저익절:15.0% / 손절: "
            "-3.0%)\n\n"
            "\n\n-꼬리말-");
  // With no row left the text is wholly empty, without heading or footer, so an empty result means
  // there is nothing to show.
  EXPECT_TRUE(BuildRecommendationSummaryText({rows[1], rows[2]}, u"x").empty());
}

}  // namespace
