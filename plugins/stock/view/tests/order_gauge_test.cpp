// The order panel's gauge without a window: its position and colour.
#include "order_gauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(OrderGaugeTest, PositionAndColourByAmount) {
  const order_gauge_s base = OrderGaugeFor(0);
  struct Case {
    double won;
    int pos;
    int band;  // 0 below 3000, 1 below 5000, 2 below 10000, 3 at the cap
  } cases[] = {
      {0, 0, 0},           {-50000, 0, 0},
      {29990000, 2999, 0}, {30000000, 3000, 1},
      {49999999, 4999, 1}, {50000000, 5000, 2},
      {99999999, 9999, 2}, {100000000, 10000, 3},
      {1e15, 10000, 3},    {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  COLORREF bands[4] = {base.color, OrderGaugeFor(30000000).color, OrderGaugeFor(50000000).color,
                       OrderGaugeFor(100000000).color};
  EXPECT_NE(bands[0], bands[1]);
  EXPECT_NE(bands[1], bands[2]);
  EXPECT_NE(bands[2], bands[3]);
  for (const Case& c : cases) {
    const order_gauge_s g = OrderGaugeFor(c.won);
    EXPECT_EQ(g.pos, c.pos) << c.won;
    EXPECT_EQ(g.color, bands[c.band]) << c.won;
  }
}

}  // namespace
