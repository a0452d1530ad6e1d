// The order panel's manual orders apart from any window.
#include "manual_order_rules.h"

#include <algorithm>

#include "platform/base/format.h"

namespace talvoro {

namespace {

// a x percent / 100, truncated, without overflow for a >= 0 and a small
// percent.
int64_t PercentOf(int64_t a, int64_t percent) {
  // The guard keeps both operands positive, which the split below relies on; a zero or negative
  // amount or percentage gives 0.
  if (a <= 0 || percent <= 0) return 0;
  // Whole hundreds and the remainder are scaled apart, so a x percent is never formed in full.
  // 1234 at 30 percent gives 12 x 30 = 360 plus 34 x 30 / 100 = 10, so 370, the same as truncating
  // 370.2.
  return a / 100 * percent + a % 100 * percent / 100;
}

}  // namespace

// Works in three steps that depend on each other: the part size by side and mode, then the first
// part from it, then the figures left over.
manual_order_plan_s PlanManualOrder(const manual_order_input_s& in) {
  manual_order_plan_s p;
  const int64_t q = std::max<int64_t>(in.quantity, 0);
  const int64_t entered = std::max<int64_t>(in.entered_price, 0);
  const int64_t current = std::max<int64_t>(in.current_price, 0);
  // Any side other than 2 is planned as a buy.
  const bool buy = in.side != 2;
  const int64_t amount = in.order_amount;
  p.reference = in.order_price > 0 ? in.order_price : current > 0 ? current : entered;
  p.total = p.reference * q;
  p.per_order_won = amount * 10000;
  // The limit is priced at the entered price, not at the reference. 100 shares at 10,000 won with
  // 300,000 won per part give a cap of 300,000, hence parts of 30 shares.
  p.cap = buy ? std::min(q * entered, in.split_buy_money) : 0;

  if (buy) {
    if (in.interval && p.cap > 0 && entered > 0) {
      p.part = p.cap / entered;
      p.part_computed = true;
    }
  } else if (!in.interval && p.total <= kManualOrderCapWon) {
    p.part = 0;
  } else if (amount < 0) {
    // A sell of 200 shares with order_amount -30 starts from a part of 60 shares.
    p.part = PercentOf(q, -amount);
    if (p.part * p.reference > kManualOrderCapWon) {
      // The percentage is only a starting point: a part worth more than the cap shrinks to what
      // the cap buys, and one worth less than split_buy_money grows to that amount.
      p.part = entered > 0 ? kManualOrderCapWon / entered : 0;
    } else if (in.split_buy_money > p.part * p.reference) {
      p.part = entered > 0 ? in.split_buy_money / entered : 0;
    }
    // Growing to split_buy_money can pass the quantity held in the order, so the part is cut back
    // to it.
    p.part = std::min(p.part, q);
    p.part_computed = true;
  }
  p.part_amount = p.part * p.reference;
  p.over_cap = !in.interval && p.total >= kManualOrderCapWon;

  // Reached when no part was computed, such as an interval sell by amount. At a reference of
  // 20,000, 100 shares and order_amount 50, the total of 2,000,000 exceeds 500,000, so 25 shares
  // go first and 75 are left.
  if (in.interval && !p.part_computed && p.total - p.per_order_won > 0 && p.reference > 0) {
    p.first = p.per_order_won / p.reference;
    p.first_amount = p.first * current;
  } else if (p.part > 0) {
    p.first = p.part;
    p.first_amount = p.part * current;
  } else {
    p.first = q;
    p.first_amount = p.total;
  }
  p.self_capital = PercentOf(p.first_amount, in.credit_ratio);
  p.left = q - p.first;
  p.remaining_amount = p.total - p.first_amount;
  // Adding part_amount - 1 rounds the division up: a total of 2,000,000 in parts of 600,000 takes
  // 4 orders.
  p.parts_total = p.part_amount > 0 ? (p.total + p.part_amount - 1) / p.part_amount : 1;
  if (p.parts_total < 1) p.parts_total = 1;
  return p;
}

int SplitIntervalSeconds(int interval) { return interval == 10 || interval == 20 ? interval : 5; }

// Passing the returned part back in keeps a percentage split even: 200 shares at -30 give 60, and
// with part 60 the next call sends 60 again instead of 30 percent of 140.
manual_split_part_s NextManualSplitPart(int64_t part, int orderAmount, int64_t qtyToOrder, int64_t reference) {
  manual_split_part_s s;
  if (part > 0) {
    s.part = part;
    s.quantity = part;
  } else if (orderAmount < 0) {
    // Widened before the sign change, because the smallest int has no positive counterpart in 32
    // bits.
    s.part = PercentOf(qtyToOrder, -static_cast<int64_t>(orderAmount));
    s.quantity = s.part;
  } else {
    const int64_t perOrderWon = static_cast<int64_t>(orderAmount) * 10000;
    s.part = 0;
    // With 500,000 won per order at 20,000, 30 remaining shares send 25; the last 5 are worth less
    // than one order and go out together.
    s.quantity = reference > 0 && reference * qtyToOrder - perOrderWon > 0 ? perOrderWon / reference : qtyToOrder;
  }
  s.quantity = std::min(s.quantity, qtyToOrder);
  return s;
}

int64_t LeadingFormNumber(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u',')) ++i;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u',') continue;
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
    // Checked after each digit, so the value cannot overflow however long the text is. The result
    // one above the limit lets a caller tell too large from the largest accepted number.
    if (value > kManualOrderMaxValue) return kManualOrderMaxValue + 1;
  }
  return value;
}

std::u16string PriceTypeText(int priceType) { return platform::StrFormatT(u"%02d", priceType); }

std::u16string FormatWon(int64_t won) {
  const bool negative = won < 0;
  // The magnitude as unsigned (also for the smallest value).
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(won) : static_cast<uint64_t>(won);
  std::u16string digits;
  int n = 0;
  // The body runs at least once, so 0 becomes "0". Digits come out lowest first, with a comma
  // before the 4th, 7th and so on.
  do {
    if (n && n % 3 == 0) digits.push_back(u',');
    digits.push_back(static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
    ++n;
  } while (magnitude);
  // Appended last because the reversal then puts the sign in front.
  if (negative) digits.push_back(u'-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

manual_order_texts_s ManualOrderTexts(const manual_order_plan_s& plan, int kind, int side, int interval,
                                      int orderAmount, int creditRatio, int64_t quantity) {
  manual_order_texts_s t;
  t.verb = side == 2 ? u"매도 주문" : u"매수 주문";
  const std::u16string total = FormatWon(plan.total);
  const double qty = static_cast<double>(quantity);
  if (kind == 2) {
    t.summary = platform::StrFormatT(
        u"신용 %s (신용비율 : %d%%)\n-----------------\n수량 : %.0f주\n전체 금액:%s원 / 자기자본:%s원", t.verb.c_str(),
        creditRatio, qty, total.c_str(), FormatWon(plan.self_capital).c_str());
  } else if (creditRatio < 100) {
    t.summary =
        platform::StrFormatT(u"현금 %s (--> 신용 %d%%주문 가능 종목)\n-----------------\n수량 : %.0f주\n전체 금액:%s원",
                             t.verb.c_str(), creditRatio, qty, total.c_str());
  } else {
    t.summary = platform::StrFormatT(u"현금 %s\n-----------------\n수량 : %.0f주\n전체 금액:%s원", t.verb.c_str(), qty,
                                     total.c_str());
  }
  t.split = orderAmount < 0 ? platform::StrFormatT(u"%d%% (%s)", -static_cast<int64_t>(orderAmount),
                                                   FormatWon(plan.part_amount).c_str())
                            : platform::StrFormatT(u"%d만원", orderAmount);
  // The plan alone decides between the two questions: shares left after the first part mean a
  // split.
  if (plan.left > 0) {
    t.question = platform::StrFormatT(
        u"%s\n----------------------\n분할 %s할까요?\n전체 %.0f주 중, %.0f주를 먼저 주문\n     (나머지 %.0f주는 "
        u"%d초후 자동 주문)\n분할 금액 : %s\n총 금액 : %s원\n남은 주문 금액 : %s원\n\n%s 할까요?",
        t.summary.c_str(), t.verb.c_str(), qty, static_cast<double>(plan.first), static_cast<double>(plan.left),
        SplitIntervalSeconds(interval), t.split.c_str(), total.c_str(), FormatWon(plan.remaining_amount).c_str(),
        t.verb.c_str());
  } else {
    t.question = platform::StrFormatT(
        u"%s\n----------------------\n총 금액(%s원)을 한번(1회)에 %s할까요? (금액이 크면, 체결이 안될 수 "
        u"있습니다.)\n\n%s 할까요?",
        t.summary.c_str(), total.c_str(), t.verb.c_str(), t.verb.c_str());
  }
  return t;
}

}  // namespace talvoro
