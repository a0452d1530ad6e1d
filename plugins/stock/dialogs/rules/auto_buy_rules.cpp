// The automatic buyer's rules.
#include "auto_buy_rules.h"

#include <cmath>
#include <limits>

#include "platform/base/format.h"

namespace talvoro {

namespace {

// The largest whole number kept: far above any amount in won, and exact in
// a double.
constexpr double kWholeMax = 9.0e15;

int64_t Whole(double value) {
  if (!std::isfinite(value) || value <= 0) return 0;
  if (value >= kWholeMax) return static_cast<int64_t>(kWholeMax);
  return static_cast<int64_t>(value);
}

}  // namespace

int64_t WholeWon(double won) { return Whole(won); }

bool AutoBuyWaitMet(int32_t orderCount, uint32_t inTick, uint32_t now, int32_t gap) {
  if (orderCount <= 0) return true;
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
  // 512 ms. A gap of 0 or less is met at once.
  return static_cast<int64_t>(now - inTick) >= static_cast<int64_t>(gap);
}

// The first test that fails sets the refusal, so the order of the steps decides which reason is
// reported.
auto_buy_order_s SizeAutoBuy(const auto_buy_limits_s& limits, const auto_buy_stock_s& stock, double requestedQty,
                             double amount, int64_t viewDayBoughtWon, bool riseLimitCheck, bool strategy, uint32_t now,
                             int64_t roomWon) {
  auto_buy_order_s o;
  const double price = stock.price;
  // Written as a negation so that a NaN price is refused too.
  if (!(price > 0) || !std::isfinite(price)) {
    o.refusal = kAutoBuyNoPrice;
    return o;
  }
  if (!AutoBuyWaitMet(stock.order_count, stock.in_tick, now, limits.auto_buy_time_gap)) {
    o.refusal = kAutoBuyWaiting;
    return o;
  }
  if (riseLimitCheck && stock.rate > static_cast<double>(limits.allowed_buy_price_rate)) {
    o.refusal = kAutoBuyRateTooHigh;
    return o;
  }
  o.sized = true;
  const double maxQty = static_cast<double>(WholeShares(static_cast<double>(limits.per_stock_limit_won) / price));
  o.max_qty = maxQty >= 1 ? maxQty : 0;

  const int64_t split = WholeWon(limits.split_buy_money);
  // With a split of 300,000 won, an amount of 200,000 is taken and one of 500,000 falls back to
  // 300,000.
  o.amount_won = amount > 0 && WholeWon(amount) <= split ? WholeWon(amount) : split;
  // At least one share is ordered even when it costs more than the amount: 50,000 won at a price
  // of 80,000 is 0.625 and becomes 1.
  o.order_qty = std::max(1.0, static_cast<double>(o.amount_won) / price);
  if (requestedQty > 0 && o.order_qty > requestedQty) o.order_qty = requestedQty;
  // Only a requested quantity below one share, say 0.5, brings the order under 1 here.
  if (!(o.order_qty >= 1)) {
    o.refusal = kAutoBuyNoShare;
    return o;
  }
  o.remaining = o.max_qty - (o.order_qty + stock.ordered_qty);
  // At a price of 100 with a maximum of 25 and nothing ordered yet, an order of 20 leaves 5 shares
  // worth 500 won: 25 are counted and 20 are sent.
  if (o.remaining > 0 && o.remaining < o.order_qty && o.remaining * price < static_cast<double>(kAutoBuyTailWon))
    o.tail_shares = WholeShares(o.remaining);
  o.counted_shares = WholeShares(o.order_qty + static_cast<double>(o.tail_shares));
  o.order_shares = WholeShares(o.order_qty);
  if (o.counted_shares < 1 || o.order_shares < 1) {
    o.refusal = kAutoBuyNoShare;
    return o;
  }
  o.order_won = WholeWon(static_cast<double>(o.order_shares) * price);
  // Strategy orders leave here, so the stock, day and slot limits do not apply to them.
  if (strategy) return o;
  if (o.max_qty < stock.ordered_qty || stock.day_bought_won > limits.per_stock_limit_won) {
    o.refusal = kAutoBuyStockLimit;
    return o;
  }
  const int64_t dayAfter = viewDayBoughtWon + o.order_won;
  // Reaching the limit already refuses: 900,000 bought plus 100,000 against a limit of 1,000,000
  // is not placed.
  if (!(dayAfter < limits.daily_limit_won) || dayAfter < stock.day_bought_won) {
    o.refusal = kAutoBuyDailyLimit;
    return o;
  }
  if (roomWon >= 0 && o.order_won > roomWon) o.refusal = kAutoBuySlotLimit;
  return o;
}

bool IsConditionIn(int32_t stateFlags) {
  return (stateFlags & STOCK_COND_REPORTED) && !(stateFlags & STOCK_COND_HIDDEN);
}

bool IsConditionCandidate(int32_t stateFlags, uint32_t inTick, uint32_t outTick, uint32_t now, bool slotActive,
                          bool autoBuyOn) {
  if (!slotActive || !autoBuyOn) return false;
  if (IsConditionIn(stateFlags)) return true;
  if (inTick == 0) return false;
  // The signed difference orders the two ticks correctly across a counter wrap; an OUT on the same
  // tick as the IN counts as after it.
  const bool outAfterIn = outTick != 0 && static_cast<int32_t>(outTick - inTick) >= 0;
  return !outAfterIn && now - inTick <= kAutoBuyInGraceMs;
}

// With a window of 900 to 1520, 900 is active and 1520 is not.
bool BuySlotActiveAt(int condition, int start, int end, int hhmm) {
  if (condition < 0) return false;
  if (start > 0 && hhmm < start) return false;
  if (end > 0 && hhmm >= end) return false;
  return true;
}

std::u16string SlotLimitText(double bought, double limit) {
  return platform::StrFormatT(u"매수 금액초과(%f >= %f)", bought, limit);
}

}  // namespace talvoro
