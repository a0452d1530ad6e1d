// The exported indicator functions: each runs its kernel from the series'
// start and then hands back the last values, so that a caller can read an
// indicator's current state without walking the output arrays.
#include "indicators.h"
#include "varnock/stock_analyze.h"

namespace {

// The counts a kernel reports, preset so that a failed run leaves a known
// value instead of whatever the caller's variables held.
struct Counts {
  int begIdx = 0;
  int nbElement = 0;

  void StoreTo(int* outBegIdx, int* outNBElement) const {
    if (outBegIdx) *outBegIdx = begIdx;
    if (outNBElement) *outNBElement = nbElement;
  }
};

// Last value, previous value and their relative change of an output series
// with `count` values.
void StoreLast(const double* out, int count, int* lastIndex, double* last, double* previous, double* ratio) {
  const int n = count - 1;
  if (lastIndex) *lastIndex = n;
  const double lastValue = n >= 0 ? out[n] : 0.0;
  if (last) *last = lastValue;
  if (n < 2) return;
  const double previousValue = out[n - 1];
  if (previous) *previous = previousValue;
  if (ratio) {
    *ratio = -1e-8 < previousValue && previousValue < 1e-8 ? 0.0 : (lastValue - previousValue) / previousValue;
  }
}

}  // namespace

extern "C" {

int GfxStockAnalyze_RSI(const double* series, int endIdx, int period, double* out, int* outBegIdx,
                        int* outNBElement, int* lastIndex, double* last, double* ratio) {
  Counts c;
  const int rc = varnock::ta::Rsi(0, endIdx, series, period, &c.begIdx, &c.nbElement, out);
  c.StoreTo(outBegIdx, outNBElement);
  StoreLast(out, c.nbElement, lastIndex, last, nullptr, ratio);
  return rc;
}

int GfxStockAnalyze_STOCH_RSI(const double* series, int endIdx, int period, int fastKPeriod, int fastDPeriod,
                              int fastDMaType, int* outBegIdx, int* outNBElement, double* outFastK,
                              double* outFastD, int* lastIndex, double* last, double* ratio) {
  Counts c;
  const int rc = varnock::ta::StochRsi(0, endIdx, series, period, fastKPeriod, fastDPeriod, fastDMaType,
                                       &c.begIdx, &c.nbElement, outFastK, outFastD);
  c.StoreTo(outBegIdx, outNBElement);
  StoreLast(outFastK, c.nbElement, lastIndex, last, nullptr, ratio);
  return rc;
}

int GfxStockAnalyze_WILL_R(const double* lows, const double* highs, const double* closes, int endIdx, int period,
                           int* outBegIdx, int* outNBElement, double* out, int* lastIndex, double* last,
                           double* previous, double* ratio) {
  Counts c;
  const int rc = varnock::ta::WillR(0, endIdx, highs, lows, closes, period, &c.begIdx, &c.nbElement, out);
  c.StoreTo(outBegIdx, outNBElement);
  StoreLast(out, c.nbElement, lastIndex, last, previous, ratio);
  return rc;
}

int GfxStockAnalyze_STOCH_F(const double* lows, const double* highs, const double* closes, int endIdx,
                            int fastKPeriod, int fastDPeriod, int fastDMaType, int* outBegIdx, int* outNBElement,
                            double* outFastK, double* outFastD, int* lastIndex, double* last, double* previous,
                            double* ratio) {
  Counts c;
  const int rc = varnock::ta::StochF(0, endIdx, highs, lows, closes, fastKPeriod, fastDPeriod, fastDMaType,
                                     &c.begIdx, &c.nbElement, outFastK, outFastD);
  c.StoreTo(outBegIdx, outNBElement);
  StoreLast(outFastK, c.nbElement, lastIndex, last, previous, ratio);
  return rc;
}

int GfxStockAnalyze_MFI(const double* lows, const double* highs, const double* closes, const double* volumes,
                        int endIdx, int period, double* out, int* outBegIdx, int* outNBElement, int* lastIndex,
                        double* last) {
  Counts c;
  const int rc =
      varnock::ta::Mfi(0, endIdx, highs, lows, closes, volumes, period, &c.begIdx, &c.nbElement, out);
  c.StoreTo(outBegIdx, outNBElement);
  if (c.nbElement > 0) {
    if (lastIndex) *lastIndex = c.nbElement - 1;
    if (last) *last = out[c.nbElement - 1];
  }
  return rc;
}

int GfxStockAnalyze_CCI(const double* lows, const double* highs, const double* closes, int endIdx, int period,
                        double* out, double* last, int* outBegIdx, int* outNBElement) {
  Counts c;
  const int rc = varnock::ta::Cci(0, endIdx, highs, lows, closes, period, &c.begIdx, &c.nbElement, out);
  c.StoreTo(outBegIdx, outNBElement);
  if (c.nbElement > 0 && last) *last = out[c.nbElement - 1];
  return rc;
}

int GfxStockAnalyze_PSAR(const double* lows, const double* highs, const double* /*unused*/, int endIdx,
                         double acceleration, double maximum, double* out, int* outBegIdx, int* outNBElement,
                         int /*unused1*/, int /*unused2*/, int /*unused3*/, int /*unused4*/) {
  Counts c;
  const int rc =
      varnock::ta::Sar(1, endIdx, highs, lows, acceleration, maximum, &c.begIdx, &c.nbElement, out);
  c.StoreTo(outBegIdx, outNBElement);
  return rc;
}

int GfxStockAnalyze_MACD(const double* series, int endIdx, int fastPeriod, int slowPeriod, int signalPeriod,
                         double* outMacd, double* outSignal, double* outHist, double* lastMacd, double* lastSignal,
                         double* lastHist, int* outBegIdx, int* outNBElement) {
  Counts c{-1, 0};
  const int rc = varnock::ta::Macd(0, endIdx, series, fastPeriod, slowPeriod, signalPeriod, &c.begIdx,
                                   &c.nbElement, outMacd, outSignal, outHist);
  c.StoreTo(outBegIdx, outNBElement);
  if (c.nbElement > 0) {
    const int n = c.nbElement - 1;
    if (lastMacd) *lastMacd = outMacd[n];
    if (lastSignal) *lastSignal = outSignal[n];
    if (lastHist) *lastHist = outHist[n];
  }
  return rc;
}

}  // extern "C"
