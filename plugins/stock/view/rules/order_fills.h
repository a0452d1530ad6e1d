#pragma once
// The window-free side of an order fill: the fill's text for the trade log and
// the order panel, the stop-loss rate it hands to the position's trade option
// and the profit amount shown in the fill's order-list row. (The minimum
// take-profit rate follows NewEntryMinTakeProfit, holding_rows.h.)
#include <cstddef>
#include <cstdint>
#include <string>

namespace talvoro {

// The fill text is built in a buffer of this many UTF-16 characters (the
// terminating NUL included); a longer text is cut.
inline constexpr size_t kOrderFillTextChars = 300;

// "%d(신용:%d/%s)/%s/BoS:%d/%d주/수익:%.1f/%.0f원 / 체결량:%d/ 미체결:%d" with the
// order number, credit kind, order kind text (empty when null), code, side,
// order quantity, profit rate, fill price, fill quantity and unfilled quantity.
std::u16string OrderFillText(int32_t orderNo, int32_t creditKind, const char16_t* orderKindText, const char16_t* code,
                             int side, int32_t orderQty, double profitRate, double fillPrice, int32_t fillQty,
                             int32_t unfilledQty);

// The profit amount of a fill: for a sell (side 2) fill amount x profit rate
// / 100 truncated toward zero (held at the 64-bit range, 0 when not a finite
// number); 0 for any other side.
int64_t FillProfitAmount(int side, double fillAmount, double profitRate);

// The stop-loss rate a fill hands to the trade option lookup: the default
// for a buy (side 1), -100 for any other side.
double FillStopLossRate(int side, double defaultStopLossRate);

}  // namespace talvoro
