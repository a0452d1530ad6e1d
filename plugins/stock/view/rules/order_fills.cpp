// The window-free side of an order fill (see order_fills.h).
#include "order_fills.h"

#include <cmath>
#include <limits>

#include "platform/base/format.h"

namespace talvoro {

std::u16string OrderFillText(int32_t orderNo, int32_t creditKind, const char16_t* orderKindText, const char16_t* code,
                             int side, int32_t orderQty, double profitRate, double fillPrice, int32_t fillQty,
                             int32_t unfilledQty) {
  char16_t text[kOrderFillTextChars];
  FormatT(text, kOrderFillTextChars, u"%d(신용:%d/%s)/%s/BoS:%d/%d주/수익:%.1f/%.0f원 / 체결량:%d/ 미체결:%d", orderNo,
          creditKind, orderKindText ? orderKindText : u"", code ? code : u"", side, orderQty, profitRate, fillPrice,
          fillQty, unfilledQty);
  return text;
}

int64_t FillProfitAmount(int side, double fillAmount, double profitRate) {
  if (side != 2) return 0;
  const double amount = fillAmount * profitRate / 100.0;
  if (!std::isfinite(amount)) return 0;
  // Beyond the 64-bit range the conversion would be undefined: held at its ends.
  constexpr double kMax = 9223372036854774784.0;  // the largest double below 2^63
  if (amount >= kMax) return std::numeric_limits<int64_t>::max();
  if (amount <= -kMax) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(amount);
}

double FillStopLossRate(int side, double defaultStopLossRate) { return side == 1 ? defaultStopLossRate : -100.0; }

}  // namespace talvoro
