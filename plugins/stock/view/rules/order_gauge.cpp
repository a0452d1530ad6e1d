// The order panel's amount gauge.
#include "order_gauge.h"

#include "order_panel_rules.h"

namespace {

// Colour thresholds (in units of 10,000 won).
constexpr int kGaugeLow = 3000;
constexpr int kGaugeMid = 5000;

}  // namespace

order_gauge_s OrderGaugeFor(double amountWon) {
  order_gauge_s gauge;
  double units = amountWon / 10000.0;
  if (!(units > 0)) units = 0;  // also NaN
  gauge.pos = units >= kOrderGaugeMax ? kOrderGaugeMax : static_cast<int>(units);
  gauge.bar = talvoro::kPanelBlue;
  if (gauge.pos >= kOrderGaugeMax) {
    gauge.text = RGB(226, 0, 0);
  } else if (gauge.pos >= kGaugeMid) {
    gauge.text = talvoro::kPanelMagenta;
  } else if (gauge.pos >= kGaugeLow) {
    gauge.text = talvoro::kPanelRed;
    gauge.bar = talvoro::kPanelMagenta;
  } else {
    gauge.text = talvoro::kPanelRed;
  }
  return gauge;
}
