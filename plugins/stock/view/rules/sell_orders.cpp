// Split orders and queued sells (see sell_orders.h).
#include "sell_orders.h"

#include <cmath>

#include "platform/base/format.h"

namespace talvoro {

split_slice_s SplitOrderSlice(int32_t splitAmount, double price, double requestedQty, double splitQty) {
  split_slice_s out;
  if (splitAmount < 0)
    out.slice = splitQty;
  else if (price * requestedQty > splitAmount && price > 0)
    out.slice = splitAmount / price;
  else
    out.slice = requestedQty;
  out.remaining = requestedQty - out.slice;
  if (!(out.remaining > 0)) out.remaining = 0;
  return out;
}

std::u16string SplitOrderLoanDate(int cashOrCredit, int direction, int32_t loanDate, bool sellByEachLoan) {
  if (cashOrCredit == 1 || direction == 1) return {};
  if (!sellByEachLoan) return u"99991231";
  return platform::StrFormatT(u"%08d", loanDate);
}

queued_sell_slice_s QueuedSellSlice(const queued_sell_input_s& in) {
  queued_sell_slice_s out;
  if (in.split_amount < 0) {
    out.base = in.split_qty > 1 ? in.split_qty : 1;
  } else {
    out.base = in.held;
    if (in.price * in.held > in.split_amount) out.base = in.price <= in.split_amount ? in.split_amount / in.price : 1;
  }
  out.slice = in.multiplier > 0 && in.multiplier != 1 ? in.multiplier * out.base : out.base;
  if (in.limit_rate < 100 && in.limit_qty > 0) {
    const double room = in.limit_qty - in.sold_qty;
    if (room <= 0) {
      out.slice = 0;
      out.limit_reached = true;
      return out;
    }
    if (out.base > room) out.slice = room;
  }
  if (out.slice > 0 && out.slice > in.held) out.slice = in.held;
  return out;
}

int64_t WholeShares(double slice) {
  if (!std::isfinite(slice) || !(slice > 0)) return 0;
  const double whole = std::trunc(std::round(slice * 1e6) / 1e6);
  // Far beyond any order the broker takes; kept inside the type.
  if (whole >= 9.0e18) return static_cast<int64_t>(9.0e18);
  return static_cast<int64_t>(whole);
}

std::u16string SplitOrderNotice(const std::u16string& name, double price, double slice, double remaining) {
  return platform::StrFormatT(u"%s : %.0f x %.0f = %.0f\r\n주문 : %.0f / 잔량 : %.0f", name, price, slice,
                              price * slice, slice, remaining);
}

std::u16string QueuedSellRefusalText(double price, double slice, double amount, double minOrderMoney,
                                     int stopOrderMoney, double leftQty, double splitQty) {
  return platform::StrFormatT(
      u"현재가:%f/ 주문수량: %f/ 주문총액:%f/ 최소주문액:%f/ 주문금지액:%d/ 잔여수량:%f/분할수량:%f", price, slice,
      amount, minOrderMoney, stopOrderMoney, leftQty, splitQty);
}

}  // namespace talvoro
