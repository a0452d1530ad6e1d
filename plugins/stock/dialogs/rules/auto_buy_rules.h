#pragma once
// The automatic buyer's rules, apart from any window: which stock of the
// condition walk is a candidate, when a stock may be ordered again, how one
// automatic market-price buy is sized and bounded, and when a buy slot of the
// options is active. Amounts checked against limits are whole won in 64 bits;
// the doubles are what the rows and the uploads show.
#include <cstdint>
#include <string>

#include "sell_orders.h"  // WholeShares: the shares an order sends

struct Stock_s;

// The condition state bits of Stock_s::cond_event_flags.
#define STOCK_COND_REPORTED 0x1000  // reported by a condition formula
#define STOCK_COND_HIDDEN 0x10000   // out, or hidden by the buyer
#define STOCK_COND_IN 0x20000       // in

namespace talvoro {

// Milliseconds after an IN event in which the stock is still a candidate
// although its state no longer says "in" (only when no OUT followed).
constexpr uint32_t kAutoBuyInGraceMs = 1000;
// The order amount under which a tail of shares is counted, not sent.
constexpr int64_t kAutoBuyTailWon = 1000;

// A double amount as whole won (truncated; negative and non-finite values 0,
// huge ones saturate).
int64_t WholeWon(double won);

// The settings one order is sized with.
struct auto_buy_limits_s {
  double split_buy_money = 0;          // won per order
  int64_t per_stock_limit_won = 0;     // max_buy_money_a_item x 10,000
  int64_t daily_limit_won = 0;         // max_buy_money_a_day x 10,000
  int32_t allowed_buy_price_rate = 0;  // percent
  int32_t auto_buy_time_gap = 0;       // milliseconds between two orders of a stock
};

// The stock as one step reads it (the price taken once: every figure of the
// order is at this price).
struct auto_buy_stock_s {
  double price = 0;
  double rate = 0;  // change rate, percent
  int32_t order_count = 0;
  uint32_t in_tick = 0;
  double ordered_qty = 0;      // shares counted as ordered so far
  int64_t day_bought_won = 0;  // today's orders sent, whole won
};

// Why an order is not placed.
enum auto_buy_refusal_e {
  kAutoBuyPlace = 0,    // place it
  kAutoBuyNoPrice,      // no price
  kAutoBuyWaiting,      // within auto_buy_time_gap of the last order
  kAutoBuyRateTooHigh,  // change rate above allowed_buy_price_rate
  kAutoBuyNoShare,      // not one whole share
  kAutoBuyStockLimit,   // the stock's orders reached the per-stock limit
  kAutoBuyDailyLimit,   // the day's orders would reach the daily limit
  kAutoBuySlotLimit,    // the order would pass what the buy slot may still take
};

// One sized order.
struct auto_buy_order_s {
  auto_buy_refusal_e refusal = kAutoBuyPlace;
  bool sized = false;          // the IN tick and the maximum quantity are taken
  double max_qty = 0;          // per-stock limit / price, whole, 0 when under one share
  int64_t amount_won = 0;      // the amount the order is sized on
  double order_qty = 0;        // amount / price (not rounded), or the requested quantity
  double remaining = 0;        // max_qty - (order_qty + ordered), before the order
  int64_t tail_shares = 0;     // counted as ordered, not sent
  int64_t counted_shares = 0;  // order shares + tail
  int64_t order_shares = 0;    // what the broker receives
  int64_t order_won = 0;       // order shares x price, whole won
};

// Sizes one automatic buy. `requestedQty` above 0 caps the quantity;
// `amount` above 0 and not above split_buy_money is the order's amount, else
// split_buy_money. In the condition mode (`strategy` false) the stock's and
// the day's limits are checked on the won sent: nothing when the stock's
// orders already passed the per-stock limit (in won at the prices sent, or in
// shares at this price), nothing unless the day's won plus this order stays
// below the daily limit; `roomWon` (negative: none) is what the buy slot may
// still take, and an order above it is not placed. Steps from kAutoBuyNoShare
// on come after the IN tick and the maximum quantity were taken (`sized`).
auto_buy_order_s SizeAutoBuy(const auto_buy_limits_s& limits, const auto_buy_stock_s& stock, double requestedQty,
                             double amount, int64_t viewDayBoughtWon, bool riseLimitCheck, bool strategy, uint32_t now,
                             int64_t roomWon = -1);

// Whether a stock may be ordered again: no automatic order yet, or
// auto_buy_time_gap passed since its IN tick.
bool AutoBuyWaitMet(int32_t orderCount, uint32_t inTick, uint32_t now, int32_t gap);

// Whether the stock is in: reported and not out or hidden.
bool IsConditionIn(int32_t stateFlags);
// The candidate test of the condition walk: the slot active now, the
// auto-buy switch on, and the stock in, or its IN at most kAutoBuyInGraceMs
// old with no OUT after it (an OUT tick at or after the IN tick).
bool IsConditionCandidate(int32_t stateFlags, uint32_t inTick, uint32_t outTick, uint32_t now, bool slotActive,
                          bool autoBuyOn);

// Whether a buy slot with `condition` (negative: none) and the window
// start..end (hhmm, 0 = no bound; the end itself is outside) is active at
// `hhmm`.
bool BuySlotActiveAt(int condition, int start, int end, int hhmm);

// The text a slot whose bought amount reached its limit gives:
// "매수 금액초과(%f >= %f)".
std::u16string SlotLimitText(double bought, double limit);

}  // namespace talvoro
