#pragma once
// The order panel's manual orders apart from any window: the amounts, the
// split into parts, the first part, the texts of the question, and the
// quantity of each later part. Money is whole won and quantities whole
// shares, in 64 bits.
#include <cstdint>
#include <string>

namespace talvoro {

// An order sent at once may not reach this amount (won).
constexpr int64_t kManualOrderCapWon = 10000000;
// The broker takes 32-bit quantities and prices.
constexpr int64_t kManualOrderMaxValue = 2147483647;

// What one manual order is planned from.
struct manual_order_input_s {
  int side = 1;                 // 1 buy, 2 sell
  int interval = 0;             // seconds between parts, 0: at once
  int64_t quantity = 0;         // shares
  int64_t entered_price = 0;    // the price edit's, else the stock's current price
  int64_t current_price = 0;    // the stock's current price
  int64_t order_price = 0;      // 0 for a market order
  int credit_ratio = 100;       // the stock's credit ratio, percent
  int order_amount = 50;        // units of 10,000 won; negative: percent of the quantity
  int64_t split_buy_money = 0;  // won per part of a buy
};

// The plan: what the question tells and what the first part sends.
struct manual_order_plan_s {
  int64_t reference = 0;         // the order price, else the current price, else the entered price
  int64_t total = 0;             // reference x quantity
  int64_t per_order_won = 0;     // order_amount x 10,000
  int64_t cap = 0;               // a buy's part limit: min(quantity x entered price, split_buy_money)
  int64_t part = 0;              // shares of each part (0: none computed)
  int64_t part_amount = 0;       // part x reference
  bool part_computed = false;    // a buy with a cap or a sell by percentage computed the part
  bool over_cap = false;         // at once, the total reaches kManualOrderCapWon: refused
  int64_t first = 0;             // shares of the first part
  int64_t first_amount = 0;      // first x current price (the whole total at once)
  int64_t self_capital = 0;      // first_amount x credit ratio / 100
  int64_t left = 0;              // quantity - first
  int64_t remaining_amount = 0;  // total - first_amount
  int64_t parts_total = 1;       // total / part_amount rounded up, else 1
};

manual_order_plan_s PlanManualOrder(const manual_order_input_s& in);

// The seconds between parts a split uses: 10 or 20 as asked, else 5.
int SplitIntervalSeconds(int interval);

// A later part: `part` is the part quantity after the call (a percentage
// order computes it from the quantity still to order), `quantity` what this
// part sends (at most the quantity still to order; 0 or less: nothing).
struct manual_split_part_s {
  int64_t part = 0;
  int64_t quantity = 0;
};
manual_split_part_s NextManualSplitPart(int64_t part, int orderAmount, int64_t qtyToOrder, int64_t reference);

// The number at the start of a form text once its ',' are removed (blanks
// before it skipped; "12주" is 12); 0 when it has none, kManualOrderMaxValue
// + 1 when it is larger than that.
int64_t LeadingFormNumber(const std::u16string& text);

// "%02d" of a price type, "03" for the market type 3.
std::u16string PriceTypeText(int priceType);

// The texts of the question of a planned order: the summary, the split text
// and the whole question. `kind` 1 cash, 2 credit; `creditRatio` percent.
struct manual_order_texts_s {
  std::u16string verb;  // "매수 주문" / "매도 주문"
  std::u16string summary, split, question;
};
manual_order_texts_s ManualOrderTexts(const manual_order_plan_s& plan, int kind, int side, int interval,
                                      int orderAmount, int creditRatio, int64_t quantity);

// Whole won with thousands separators and no decimals ("1,000,000").
std::u16string FormatWon(int64_t won);

}  // namespace talvoro
