// The order panel's manual-order arithmetic: plans, later parts, form
// numbers and the question texts.
#include "manual_order_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/base/codepage.h"

namespace {

using talvoro::manual_order_input_s;
using talvoro::manual_order_plan_s;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(ManualOrderRules, Plans) {
  struct Case {
    const char* what;
    manual_order_input_s in;  // side, interval, quantity, entered, current, order price, ratio, amount, split money
    int64_t part, first, left, partsTotal, firstAmount, selfCapital;
    bool overCap;
  } cases[] = {
      // A buy is cut by the split money: 30, 30, 30, 10.
      {"buy split by money", {1, 10, 100, 10000, 10000, 0, 100, 50, 300000}, 30, 30, 70, 4, 300000, 300000, false},
      // The cap is the smaller of the order's worth and the split money.
      {"buy cap is the order", {1, 5, 20, 10000, 10000, 0, 100, 50, 300000}, 20, 20, 0, 1, 200000, 200000, false},
      // A sell by a quarter of the quantity, the split money below a part.
      {"sell by percent", {2, 5, 40, 10000, 10000, 0, 100, -25, 50000}, 10, 10, 30, 4, 100000, 100000, false},
      // The split money above a percentage part sets the part.
      {"sell percent raised", {2, 5, 40, 10000, 10000, 0, 100, -10, 100000}, 10, 10, 30, 4, 100000, 100000, false},
      // A percentage part above the cap is cut to 10,000,000 won.
      {"sell percent capped",
       {2, 5, 10000, 10000, 10000, 0, 100, -50, 0},
       1000,
       1000,
       9000,
       10,
       10000000,
       10000000,
       false},
      // Without a part the first part is the per-order amount's shares.
      {"buy by per-order amount", {1, 20, 100, 10000, 10000, 0, 40, 50, 0}, 0, 50, 50, 1, 500000, 200000, false},
      // A sell worth less than the per-order amount goes whole.
      {"sell under the amount", {2, 10, 30, 10000, 10000, 0, 100, 50, 0}, 0, 30, 0, 1, 300000, 300000, false},
      // At once: 9,999,999 won goes, 10,000,000 won is refused.
      {"at once under the cap", {1, 0, 1, 9999999, 9999999, 0, 100, 50, 300000}, 0, 1, 0, 1, 9999999, 9999999, false},
      {"at once at the cap", {1, 0, 1, 10000000, 10000000, 0, 100, 50, 300000}, 0, 1, 0, 1, 10000000, 10000000, true},
      {"sell at once at the cap", {2, 0, 1000, 10000, 10000, 0, 100, 50, 0}, 0, 1000, 0, 1, 10000000, 10000000, true},
      // A limit order's reference is its price; the first amount stays at
      // the current price.
      {"limit reference", {1, 10, 100, 9000, 10000, 9000, 100, 50, 300000}, 33, 33, 67, 4, 330000, 330000, false},
      // A negative per-order amount without split money leaves no first part.
      {"negative amount, no money", {1, 5, 100, 10000, 10000, 0, 100, -30, 0}, 0, -30, 130, 1, -300000, 0, false},
      // The per-order amount worth less than one share: no first part.
      {"amount under one share", {1, 5, 10, 600000, 600000, 0, 100, 50, 0}, 0, 0, 10, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    const manual_order_plan_s p = talvoro::PlanManualOrder(c.in);
    EXPECT_EQ(p.part, c.part) << c.what;
    EXPECT_EQ(p.first, c.first) << c.what;
    EXPECT_EQ(p.left, c.left) << c.what;
    EXPECT_EQ(p.parts_total, c.partsTotal) << c.what;
    EXPECT_EQ(p.first_amount, c.firstAmount) << c.what;
    EXPECT_EQ(p.self_capital, c.selfCapital) << c.what;
    EXPECT_EQ(p.over_cap, c.overCap) << c.what;
    EXPECT_EQ(p.total, p.reference * c.in.quantity) << c.what;
    EXPECT_EQ(p.remaining_amount, p.total - p.first_amount) << c.what;
  }
}

TEST(ManualOrderRules, LargestOrderStaysExact) {
  manual_order_input_s in{
      1, 0, talvoro::kManualOrderMaxValue, talvoro::kManualOrderMaxValue, talvoro::kManualOrderMaxValue, 0, 40, 50, 0};
  const manual_order_plan_s p = talvoro::PlanManualOrder(in);
  EXPECT_EQ(p.total, talvoro::kManualOrderMaxValue * talvoro::kManualOrderMaxValue);
  // total x 40 / 100 without overflow, truncated.
  EXPECT_EQ(p.self_capital, p.total / 100 * 40 + p.total % 100 * 40 / 100);
  EXPECT_TRUE(p.over_cap);
}

TEST(ManualOrderRules, LaterParts) {
  struct Case {
    int64_t part;
    int amount;
    int64_t toOrder, reference, nextPart, quantity;
  } cases[] = {
      {30, 50, 70, 10000, 30, 30},  // the part as planned
      {30, 50, 10, 10000, 30, 10},  // the last part is what is left
      {0, -25, 30, 10000, 7, 7},    // a percentage of what is left
      {0, 50, 120, 10000, 0, 50},   // the per-order amount's shares
      {0, 50, 40, 10000, 0, 40},    // less than the per-order amount: all of it
      {0, 50, 40, 0, 0, 40},        // no reference: all of it
      {0, -25, 3, 10000, 0, 0},     // a quarter of 3 is no share
  };
  for (const auto& c : cases) {
    const auto s = talvoro::NextManualSplitPart(c.part, c.amount, c.toOrder, c.reference);
    EXPECT_EQ(s.part, c.nextPart) << c.part << " " << c.amount << " " << c.toOrder;
    EXPECT_EQ(s.quantity, c.quantity) << c.part << " " << c.amount << " " << c.toOrder;
  }
  EXPECT_EQ(talvoro::SplitIntervalSeconds(10), 10);
  EXPECT_EQ(talvoro::SplitIntervalSeconds(20), 20);
  EXPECT_EQ(talvoro::SplitIntervalSeconds(5), 5);
  EXPECT_EQ(talvoro::SplitIntervalSeconds(7), 5);
}

TEST(ManualOrderRules, FormNumbersAndTexts) {
  EXPECT_EQ(talvoro::LeadingFormNumber(u"12주abc"), 12);
  EXPECT_EQ(talvoro::LeadingFormNumber(u" 1,234,500"), 1234500);
  EXPECT_EQ(talvoro::LeadingFormNumber(u"12.9"), 12);
  EXPECT_EQ(talvoro::LeadingFormNumber(u""), 0);
  EXPECT_EQ(talvoro::LeadingFormNumber(u"-5"), 0);
  EXPECT_EQ(talvoro::LeadingFormNumber(u"2147483647"), 2147483647);
  EXPECT_EQ(talvoro::LeadingFormNumber(u"99999999999999999999999"), talvoro::kManualOrderMaxValue + 1);
  EXPECT_EQ(U(talvoro::FormatWon(0)), "0");
  EXPECT_EQ(U(talvoro::FormatWon(999)), "999");
  EXPECT_EQ(U(talvoro::FormatWon(1000)), "1,000");
  EXPECT_EQ(U(talvoro::FormatWon(-1234567)), "-1,234,567");
  EXPECT_EQ(U(talvoro::FormatWon(std::numeric_limits<int64_t>::min())), "-9,223,372,036,854,775,808");
  EXPECT_EQ(U(talvoro::PriceTypeText(0)), "00");
  EXPECT_EQ(U(talvoro::PriceTypeText(3)), "03");
}

TEST(ManualOrderRules, QuestionTexts) {
  const manual_order_plan_s split = talvoro::PlanManualOrder({1, 10, 100, 10000, 10000, 0, 40, 50, 300000});
  const auto t = talvoro::ManualOrderTexts(split, 1, 1, 10, 50, 40, 100);
  EXPECT_EQ(
      U(t.question),
      "현금 매수 주문 (--> 신용 40%주문 가능 종목)\n-----------------\n수량 : 100주\n전체 금액:1,000,000원\n"
      "----------------------\n분할 매수 주문할까요?\n전체 100주 중, 30주를 먼저 주문\n     (나머지 70주는 10초후 "
      "자동 주문)\n분할 금액 : 50만원\n총 금액 : 1,000,000원\n남은 주문 금액 : 700,000원\n\n매수 주문 할까요?");

  const manual_order_plan_s whole = talvoro::PlanManualOrder({2, 0, 10, 10000, 10000, 0, 40, -30, 0});
  const auto c = talvoro::ManualOrderTexts(whole, 2, 2, 0, -30, 40, 10);
  EXPECT_EQ(U(c.summary),
            "신용 매도 주문 (신용비율 : 40%)\n-----------------\n수량 : 10주\n전체 금액:100,000원 / 자기자본:40,000원");
  EXPECT_EQ(U(c.split), "30% (0)");
  EXPECT_EQ(U(c.question), U(c.summary) +
                               "\n----------------------\n총 금액(100,000원)을 한번(1회)에 매도 주문할까요? (금액이 "
                               "크면, 체결이 안될 수 있습니다.)\n\n매도 주문 할까요?");
  const auto full = talvoro::ManualOrderTexts(whole, 1, 2, 0, 50, 100, 10);
  EXPECT_EQ(U(full.summary), "현금 매도 주문\n-----------------\n수량 : 10주\n전체 금액:100,000원");
}

}  // namespace
