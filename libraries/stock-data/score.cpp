// The trade score: one number per stock from the price's distance to its
// 20-sample moving average, weighted by how close the price keeps to its
// 5-sample one.
#include <cmath>

#include "varnock/stock_analyze.h"
#include "varnock/stock_records.h"

double GfxStockCalcTradeScore2(double price, double /*ma5*/, double /*ma10*/, double ma20, double /*aux1*/,
                               double /*aux2*/, double /*aux3*/, double /*aux4*/, double ma5Gap,
                               double /*ma10Gap*/, double ma20Gap, double /*minMaxGapRate*/,
                               double previousScore) {
  const double a = std::fabs(ma5Gap);
  const double b = std::fabs(ma20Gap);
  if (!(a <= 30.0)) return previousScore;  // far from the 5-sample average, or unknown
  double first = 2.0;
  double second = 40.0;
  if (a <= 3.0 && b <= 3.0) {
    first = 3.5;
    second = 20.0;
  } else if (a <= 3.0 && b > 3.0 && b <= 30.0) {
    first = 10.0;
    second = 30.0;
  }
  if (price >= ma20) return b * first * second;
  if (price < ma20) return b * first * -second;
  return ma20Gap * first;  // price or average not a number
}

double GfxStockCalcTradeScore(const Stock_s* stock) {
  if (!stock) return 0.0;
  const Stock_s& s = *stock;
  return GfxStockCalcTradeScore2(s.price, s.ma5, s.ma10, s.ma20, s.score_aux[0], s.score_aux[1], s.score_aux[2],
                                 s.score_aux[3], s.ma5_gap, s.ma10_gap, s.ma20_gap, s.min_max_gap_rate,
                                 s.trade_score);
}
