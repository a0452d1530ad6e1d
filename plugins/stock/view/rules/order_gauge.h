#pragma once
// The order panel's amount gauge, window-free.
#include "platform/base/types.h"

// Largest gauge position (units of 10,000 won).
constexpr int kOrderGaugeMax = 10000;

// The gauge of an amount in won: position amount / 10000 truncated, capped at
// 10000; its text and bar colours by the thresholds 3000, 5000 and 10000.
struct order_gauge_s {
  int pos = 0;
  COLORREF text = 0;
  COLORREF bar = 0;
};
order_gauge_s OrderGaugeFor(double amountWon);
