// The trade score: the factor pairs, their boundaries and the inputs that
// are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "varnock/stock_analyze.h"
#include "varnock/stock_records.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Row {
  const char* what;
  double price, ma20, g5, g20, s0;
  double want;
};

const Row kRows[] = {
    {"g5 31 keeps the previous score", 100, 90, 31, 10, 123.5, 123.5},
    {"g5 -31 keeps the previous score", 100, 90, -31, 10, -4.25, -4.25},
    {"g5 not a number keeps it", 100, 90, kNaN, 10, 7, 7},
    {"near both averages, above", 100, 99, 2, -2, 0, 140},
    {"near both averages, below", 99, 100, 2, -2, 0, -140},
    {"near the 5-sample only, below", 90, 100, 2, 10, 0, -3000},
    {"away from the 5-sample average", 101, 100, 5, 1, 0, 80},
    {"g20 over 30 selects the third pair", 140, 100, 0, 40, 0, 3200},
    {"g5 30 is still scored", 101, 100, 30, 1, 9, 80},
    {"g5 3 and g20 3 are near", 103, 100, -3, 3, 0, 210},
    {"g20 30 is the second pair's top", 130, 100, 3, 30, 0, 9000},
    {"g20 just over 30", 130, 100, 3, 30.5, 0, 2440},
    {"equal price and average count as above", 100, 100, 1, 0.5, 0, 35},
    {"price not a number: signed g20 times the first factor", kNaN, 100, 2, -2, 0, -7},
    {"average not a number, third pair", 100, kNaN, 10, 4, 0, 8},
};

TEST(TradeScore, FactorPairsAndBoundaries) {
  for (const auto& r : kRows) {
    // The inputs that take no part are set to values that would show if used.
    EXPECT_DOUBLE_EQ(GfxStockCalcTradeScore2(r.price, 1e6, -1e6, r.ma20, 5, 6, 7, 8, r.g5, 99, r.g20, 77, r.s0),
                     r.want)
        << r.what;
  }
}

TEST(TradeScore, GapToTheAverageNotANumber) {
  EXPECT_TRUE(std::isnan(GfxStockCalcTradeScore2(100, 0, 0, 90, 0, 0, 0, 0, 1, 0, kNaN, 0, 5)));
}

TEST(TradeScore, ReadsTheRecordAndLeavesItUnchanged) {
  auto* s = new Stock_s();
  s->price = 90;
  s->ma5 = 89;
  s->ma10 = 95;
  s->ma20 = 100;
  for (int i = 0; i < 4; ++i) s->score_aux[i] = i + 1;
  s->ma5_gap = 2;
  s->ma10_gap = -3;
  s->ma20_gap = 10;
  s->min_max_gap_rate = 12;
  s->trade_score = 55;
  auto* before = new Stock_s(*s);
  EXPECT_DOUBLE_EQ(GfxStockCalcTradeScore(s), -3000);
  EXPECT_EQ(std::memcmp(before, s, sizeof(Stock_s)), 0);
  s->ma5_gap = 40;
  EXPECT_DOUBLE_EQ(GfxStockCalcTradeScore(s), 55);
  EXPECT_EQ(GfxStockCalcTradeScore(nullptr), 0.0);
  delete before;
  delete s;
}

}  // namespace
