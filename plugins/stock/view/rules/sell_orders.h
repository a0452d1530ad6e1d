#pragma once
// The arithmetic of split orders and queued sells, without windows: how big
// one slice is, what goes to the broker in whole shares, the loan date text
// of a credit order and the texts of the notices and refusals.
#include <cstdint>
#include <string>

namespace talvoro {

// The values a holdings record made with an order starts with.
struct split_record_values_s {
  double price = 0;      // buy price
  double quantity = 0;   // held quantity
  double take_rate = 0;  // minimum take-profit rate (percent)
  double cut_rate = -100;
};

// One slice of a split order and what is left to order after it.
struct split_slice_s {
  double slice = 0;
  double remaining = 0;
};

// A split order's slice: with a negative split amount the caller's split
// quantity; when price x requested quantity exceeds the split amount (and
// the price is above 0), split amount / price, not rounded; else the
// requested quantity. Remaining = requested - slice, never below 0.
split_slice_s SplitOrderSlice(int32_t splitAmount, double price, double requestedQty, double splitQty);

// The loan date of a split order: empty for cash (1) and a credit buy; a
// credit sell carries "%08d" of `loanDate` with per-loan selling, else
// "99991231".
std::u16string SplitOrderLoanDate(int cashOrCredit, int direction, int32_t loanDate, bool sellByEachLoan);

// What one queued sell works with (a copy of the record's values).
struct queued_sell_input_s {
  int32_t split_amount = -1;  // won; negative: no amount limit
  double price = 0;           // current price
  double held = 0;            // quantity still to sell
  double split_qty = 0;       // the record's split quantity (already recomputed when it was 0 or less)
  double multiplier = 0;      // 0 or 1: none
  double limit_rate = 100;    // sell-limit rate, percent
  double limit_qty = 0;       // sell-limit quantity
  double sold_qty = 0;
};

struct queued_sell_slice_s {
  double base = 0;
  double slice = 0;
  bool limit_reached = false;  // the sold quantity reached the sell limit
};

// A queued sell's slice before whole shares: the base (split quantity, at
// least 1, without an amount limit; else the held quantity, or split amount
// / price when that is worth more than the amount, or 1 when one share
// already is), the multiplier, the sell-limit room and the held quantity.
queued_sell_slice_s QueuedSellSlice(const queued_sell_input_s& in);

// Shares as the broker gets them: the slice rounded to 1e-6, then its whole
// part (6.9999999 is 7); 0 for a negative or not finite slice.
int64_t WholeShares(double slice);

// "%s : %.0f x %.0f = %.0f\r\n주문 : %.0f / 잔량 : %.0f".
std::u16string SplitOrderNotice(const std::u16string& name, double price, double slice, double remaining);

// The refusal text of a queued sell below one share:
// "현재가:%f/ 주문수량: %f/ 주문총액:%f/ 최소주문액:%f/ 주문금지액:%d/ 잔여수량:%f/분할수량:%f".
std::u16string QueuedSellRefusalText(double price, double slice, double amount, double minOrderMoney,
                                     int stopOrderMoney, double leftQty, double splitQty);

}  // namespace talvoro
