// The order panel's amount gauge.
#include "order_gauge.h"

namespace {

// Largest gauge position and the colour thresholds (in units of 10,000 won).
constexpr int kGaugeLow = 3000;
constexpr int kGaugeMid = 5000;
// Bar colours (COLORREF): below 3000, below 5000, below 10000, at the cap.
constexpr COLORREF kGaugeColors[] = {0x00A000, 0xC08000, 0x0080FF, 0x0000FF};
}  // namespace

order_gauge_s OrderGaugeFor(double amountWon) {
  order_gauge_s gauge;
  double units = amountWon / 10000.0;
  if (!(units > 0)) units = 0;  // also NaN
  gauge.pos = units >= kOrderGaugeMax ? kOrderGaugeMax : static_cast<int>(units);
  if (gauge.pos < kGaugeLow)
    gauge.color = kGaugeColors[0];
  else if (gauge.pos < kGaugeMid)
    gauge.color = kGaugeColors[1];
  else if (gauge.pos < kOrderGaugeMax)
    gauge.color = kGaugeColors[2];
  else
    gauge.color = kGaugeColors[3];
  return gauge;
}
