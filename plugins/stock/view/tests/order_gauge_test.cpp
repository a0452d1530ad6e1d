// The order panel's gauge without a window: its position and colour.
#include "order_gauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The position is the amount in units of 10,000 won, truncated and held within 0 to 10,000:
// 49,999,999 gives 4,999. Colours change at 30, 50 and 100 million, with the bound in the higher
// band. Not-a-number must give an empty gauge, since converting it to an integer is undefined.
TEST(OrderGaugeTest, PositionAndColourByAmount) {
  constexpr COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), magenta = RGB(255, 0, 255), top = RGB(226, 0, 0);
  struct Case {
    double won;
    int pos;
    COLORREF text, bar;
  } cases[] = {
      {0, 0, red, blue},
      {-50000, 0, red, blue},
      {29990000, 2999, red, blue},
      {30000000, 3000, red, magenta},
      {49999999, 4999, red, magenta},
      {50000000, 5000, magenta, blue},
      {99999999, 9999, magenta, blue},
      {100000000, 10000, top, blue},
      {150000000, 10000, top, blue},  // 1.5억 pins the gauge
      {1e15, 10000, top, blue},
      {std::numeric_limits<double>::quiet_NaN(), 0, red, blue},
  };
  for (const Case& c : cases) {
    const order_gauge_s g = OrderGaugeFor(c.won);
    EXPECT_EQ(g.pos, c.pos) << c.won;
    EXPECT_EQ(g.text, c.text) << c.won;
    EXPECT_EQ(g.bar, c.bar) << c.won;
  }
}

}  // namespace
