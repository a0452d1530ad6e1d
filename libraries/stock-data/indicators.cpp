// The indicator kernels. Each public kernel checks its range and options,
// then runs an unchecked core that the compound indicators (the stochastic
// RSI, the MACD) call again on their intermediate series.
#include "indicators.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace varnock::ta {

namespace {

constexpr int kMaxPeriod = 100000;
constexpr double kRealMax = 3e37;

// Values this close to zero count as zero where a division would follow.
bool NearZero(double v) { return -1e-8 < v && v < 1e-8; }

// Resolves an integer option in place: the default marker gives `def`;
// anything else must lie in [lo, hi].
bool ResolveInt(int& v, int def, int lo, int hi) {
  if (v == kIntDefault) {
    v = def;
    return true;
  }
  return v >= lo && v <= hi;
}

bool ResolveReal(double& v, double def) {
  if (v == kRealDefault) {
    v = def;
    return true;
  }
  return v >= 0.0 && v <= kRealMax;  // also refuses NaN
}

int CheckRange(int startIdx, int endIdx) {
  if (startIdx < 0) return kOutOfRangeStartIndex;
  if (endIdx < 0 || endIdx < startIdx) return kOutOfRangeEndIndex;
  return kSuccess;
}

int Nothing(int* outBegIdx, int* outNBElement) {
  *outBegIdx = 0;
  *outNBElement = 0;
  return kSuccess;
}

// The checks of a kernel over bars (high, low, close) with one period of
// 2..100000 (default 14) and one output.
int CheckBars(int startIdx, int endIdx, const double* high, const double* low, const double* close, int& period,
              const int* outBegIdx, const int* outNBElement, const double* out) {
  if (const int rc = CheckRange(startIdx, endIdx); rc != kSuccess) return rc;
  if (!high || !low || !close || !out || !outBegIdx || !outNBElement || !ResolveInt(period, 14, 2, kMaxPeriod))
    return kBadParam;
  return kSuccess;
}

// A work series; left uninitialised, as every value is written before it is
// read.
std::unique_ptr<double[]> WorkSeries(int count) {
  return std::unique_ptr<double[]>(new double[static_cast<size_t>(count)]);
}

bool Supported(int maType) { return maType == kSma || maType == kEma || maType == kWma; }

// Extreme of x over a sliding window [trailing, today] where both ends only
// move forward. The extreme's index is kept; the window is scanned again
// only when that index falls out of it, so a step costs O(1) on average.
template <bool kHighest>
class WindowExtreme {
 public:
  explicit WindowExtreme(const double* x) : x_(x) {}

  double At(int trailing, int today) {
    if (index_ < trailing) {
      index_ = trailing;
      value_ = x_[trailing];
      for (int j = trailing + 1; j <= today; ++j) Take(j);
    } else {
      Take(today);
    }
    return value_;
  }

 private:
  void Take(int j) {
    const double v = x_[j];
    if (kHighest ? v >= value_ : v <= value_) {
      index_ = j;
      value_ = v;
    }
  }

  const double* x_;
  int index_ = -1;
  double value_ = 0.0;
};

// ---- unchecked cores: options valid, startIdx already at or past the lookback

int SmaCore(int startIdx, int endIdx, const double* in, int period, double* out) {
  double sum = 0.0;
  int trailing = startIdx - (period - 1);
  for (int i = trailing; i < startIdx; ++i) sum += in[i];
  int n = 0;
  for (int today = startIdx; today <= endIdx; ++today) {
    sum += in[today];
    const double v = sum / period;
    sum -= in[trailing++];
    out[n++] = v;
  }
  return n;
}

// Exponential average with factor k, seeded by the simple average of the
// `period` values that end at startIdx.
int EmaCore(int startIdx, int endIdx, const double* in, int period, double k, double* out) {
  double prev = 0.0;
  for (int i = startIdx - (period - 1); i <= startIdx; ++i) prev += in[i];
  prev /= period;
  int n = 0;
  out[n++] = prev;
  for (int today = startIdx + 1; today <= endIdx; ++today) {
    prev = (in[today] - prev) * k + prev;
    out[n++] = prev;
  }
  return n;
}

double EmaFactor(int period) { return 2.0 / (static_cast<double>(period) + 1.0); }

// Linearly weighted average: the newest value weighs `period`, the oldest 1.
int WmaCore(int startIdx, int endIdx, const double* in, int period, double* out) {
  const double divider = static_cast<double>(period) * (period + 1) / 2.0;
  int trailing = startIdx - (period - 1);
  double weighted = 0.0;  // sum of x * weight over the window
  double plain = 0.0;     // sum of x over the window
  for (int i = 0; i < period - 1; ++i) {
    const double x = in[trailing + i];
    weighted += x * (i + 1);
    plain += x;
  }
  int n = 0;
  for (int today = startIdx; today <= endIdx; ++today) {
    const double x = in[today];
    plain += x;
    weighted += x * period;
    const double v = weighted / divider;
    weighted -= plain;  // every weight drops by one; the oldest value's to 0
    plain -= in[trailing++];
    out[n++] = v;
  }
  return n;
}

int MaCore(int startIdx, int endIdx, const double* in, int period, int maType, double* out) {
  if (period == 1) {
    std::copy(in + startIdx, in + endIdx + 1, out);
    return endIdx - startIdx + 1;
  }
  switch (maType) {
    case kEma: return EmaCore(startIdx, endIdx, in, period, EmaFactor(period), out);
    case kWma: return WmaCore(startIdx, endIdx, in, period, out);
    default: return SmaCore(startIdx, endIdx, in, period, out);
  }
}

double RsiValue(double gain, double loss) {
  const double sum = gain + loss;
  return NearZero(sum) ? 0.0 : 100.0 * (gain / sum);
}

int RsiCore(int startIdx, int endIdx, const double* in, int period, double* out) {
  int today = startIdx - period;
  double prev = in[today];
  double gain = 0.0;
  double loss = 0.0;
  for (int i = 0; i < period; ++i) {
    const double x = in[++today];
    const double d = x - prev;
    prev = x;
    if (d < 0) loss -= d; else gain += d;
  }
  gain /= period;
  loss /= period;
  int n = 0;
  out[n++] = RsiValue(gain, loss);
  const double keep = period - 1;
  while (++today <= endIdx) {
    const double x = in[today];
    const double d = x - prev;
    prev = x;
    gain *= keep;
    loss *= keep;
    if (d < 0) loss -= d; else gain += d;
    gain /= period;
    loss /= period;
    out[n++] = RsiValue(gain, loss);
  }
  return n;
}

int StochFCore(int startIdx, int endIdx, const double* high, const double* low, const double* close,
               int fastKPeriod, int fastDPeriod, int fastDMaType, double* outFastK, double* outFastD) {
  const int lookbackD = MaLookback(fastDPeriod, fastDMaType);
  const int kStart = startIdx - lookbackD;
  const int count = endIdx - kStart + 1;
  const auto k = WorkSeries(count);
  WindowExtreme<true> highest(high);
  WindowExtreme<false> lowest(low);
  for (int today = kStart, j = 0; today <= endIdx; ++today, ++j) {
    const int trailing = today - (fastKPeriod - 1);
    const double hi = highest.At(trailing, today);
    const double lo = lowest.At(trailing, today);
    const double diff = (hi - lo) / 100.0;
    k[j] = diff != 0.0 ? (close[today] - lo) / diff : 0.0;
  }
  const int n = MaCore(lookbackD, count - 1, k.get(), fastDPeriod, fastDMaType, outFastD);
  std::copy(k.get() + lookbackD, k.get() + count, outFastK);
  return n;
}

int EmaOf(int startIdx, int endIdx, const double* in, int period, double* out) {
  return EmaCore(startIdx, endIdx, in, period, EmaFactor(period), out);
}

}  // namespace

// ---- lookbacks

int MaLookback(int period, int maType) {
  if (!ResolveInt(period, 30, 1, kMaxPeriod) || !ResolveInt(maType, kSma, kSma, kT3)) return -1;
  return period - 1;
}

int RsiLookback(int period) { return ResolveInt(period, 14, 2, kMaxPeriod) ? period : -1; }

int StochFLookback(int fastKPeriod, int fastDPeriod, int fastDMaType) {
  if (!ResolveInt(fastKPeriod, 5, 1, kMaxPeriod) || !ResolveInt(fastDPeriod, 3, 1, kMaxPeriod)) return -1;
  const int d = MaLookback(fastDPeriod, fastDMaType);
  return d < 0 ? -1 : fastKPeriod - 1 + d;
}

int StochRsiLookback(int period, int fastKPeriod, int fastDPeriod, int fastDMaType) {
  const int rsi = RsiLookback(period);
  const int stoch = StochFLookback(fastKPeriod, fastDPeriod, fastDMaType);
  return rsi < 0 || stoch < 0 ? -1 : rsi + stoch;
}

int WillRLookback(int period) { return ResolveInt(period, 14, 2, kMaxPeriod) ? period - 1 : -1; }
int MfiLookback(int period) { return ResolveInt(period, 14, 2, kMaxPeriod) ? period : -1; }
int CciLookback(int period) { return ResolveInt(period, 14, 2, kMaxPeriod) ? period - 1 : -1; }
int SarLookback() { return 1; }

int MacdLookback(int fastPeriod, int slowPeriod, int signalPeriod) {
  if (!ResolveInt(fastPeriod, 12, 2, kMaxPeriod) || !ResolveInt(slowPeriod, 26, 2, kMaxPeriod) ||
      !ResolveInt(signalPeriod, 9, 1, kMaxPeriod))
    return -1;
  return std::max(fastPeriod, slowPeriod) - 1 + signalPeriod - 1;
}

// ---- checked kernels

int MovingAverage(int startIdx, int endIdx, const double* in, int period, int maType, int* outBegIdx,
                  int* outNBElement, double* out) {
  if (const int rc = CheckRange(startIdx, endIdx); rc != kSuccess) return rc;
  if (!in || !out || !outBegIdx || !outNBElement) return kBadParam;
  if (!ResolveInt(period, 30, 1, kMaxPeriod) || !ResolveInt(maType, kSma, kSma, kT3)) return kBadParam;
  if (!Supported(maType)) return kNotSupported;
  startIdx = std::max(startIdx, period - 1);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  *outNBElement = MaCore(startIdx, endIdx, in, period, maType, out);
  *outBegIdx = startIdx;
  return kSuccess;
}

int Rsi(int startIdx, int endIdx, const double* in, int period, int* outBegIdx, int* outNBElement, double* out) {
  if (const int rc = CheckRange(startIdx, endIdx); rc != kSuccess) return rc;
  if (!in || !out || !outBegIdx || !outNBElement || !ResolveInt(period, 14, 2, kMaxPeriod)) return kBadParam;
  startIdx = std::max(startIdx, period);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  *outNBElement = RsiCore(startIdx, endIdx, in, period, out);
  *outBegIdx = startIdx;
  return kSuccess;
}

int StochF(int startIdx, int endIdx, const double* high, const double* low, const double* close, int fastKPeriod,
           int fastDPeriod, int fastDMaType, int* outBegIdx, int* outNBElement, double* outFastK,
           double* outFastD) {
  if (const int rc = CheckRange(startIdx, endIdx); rc != kSuccess) return rc;
  if (!high || !low || !close || !outFastK || !outFastD || !outBegIdx || !outNBElement) return kBadParam;
  if (!ResolveInt(fastKPeriod, 5, 1, kMaxPeriod) || !ResolveInt(fastDPeriod, 3, 1, kMaxPeriod) ||
      !ResolveInt(fastDMaType, kSma, kSma, kT3))
    return kBadParam;
  if (!Supported(fastDMaType)) return kNotSupported;
  startIdx = std::max(startIdx, StochFLookback(fastKPeriod, fastDPeriod, fastDMaType));
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  try {
    *outNBElement =
        StochFCore(startIdx, endIdx, high, low, close, fastKPeriod, fastDPeriod, fastDMaType, outFastK, outFastD);
  } catch (const std::bad_alloc&) {
    return kAllocErr;
  }
  *outBegIdx = startIdx;
  return kSuccess;
}

int StochRsi(int startIdx, int endIdx, const double* in, int period, int fastKPeriod, int fastDPeriod,
             int fastDMaType, int* outBegIdx, int* outNBElement, double* outFastK, double* outFastD) {
  if (const int rc = CheckRange(startIdx, endIdx); rc != kSuccess) return rc;
  if (!in || !outFastK || !outFastD || !outBegIdx || !outNBElement) return kBadParam;
  if (!ResolveInt(period, 14, 2, kMaxPeriod) || !ResolveInt(fastKPeriod, 5, 1, kMaxPeriod) ||
      !ResolveInt(fastDPeriod, 3, 1, kMaxPeriod) || !ResolveInt(fastDMaType, kSma, kSma, kT3))
    return kBadParam;
  if (!Supported(fastDMaType)) return kNotSupported;
  const int lookbackStoch = StochFLookback(fastKPeriod, fastDPeriod, fastDMaType);
  startIdx = std::max(startIdx, period + lookbackStoch);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  try {
    const int rsiStart = startIdx - lookbackStoch;
    const auto rsi = WorkSeries(endIdx - rsiStart + 1);
    const int n = RsiCore(rsiStart, endIdx, in, period, rsi.get());
    const double* r = rsi.get();
    *outNBElement = StochFCore(lookbackStoch, n - 1, r, r, r, fastKPeriod, fastDPeriod, fastDMaType, outFastK,
                               outFastD);
  } catch (const std::bad_alloc&) {
    return kAllocErr;
  }
  *outBegIdx = startIdx;
  return kSuccess;
}

int WillR(int startIdx, int endIdx, const double* high, const double* low, const double* close, int period,
          int* outBegIdx, int* outNBElement, double* out) {
  if (const int rc = CheckBars(startIdx, endIdx, high, low, close, period, outBegIdx, outNBElement, out);
      rc != kSuccess)
    return rc;
  startIdx = std::max(startIdx, period - 1);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  WindowExtreme<true> highest(high);
  WindowExtreme<false> lowest(low);
  int n = 0;
  for (int today = startIdx; today <= endIdx; ++today) {
    const int trailing = today - (period - 1);
    const double hi = highest.At(trailing, today);
    const double lo = lowest.At(trailing, today);
    const double diff = (hi - lo) / -100.0;
    out[n++] = diff != 0.0 ? (hi - close[today]) / diff : 0.0;
  }
  *outBegIdx = startIdx;
  *outNBElement = n;
  return kSuccess;
}

int Mfi(int startIdx, int endIdx, const double* high, const double* low, const double* close, const double* volume,
        int period, int* outBegIdx, int* outNBElement, double* out) {
  if (const int rc = CheckBars(startIdx, endIdx, high, low, close, period, outBegIdx, outNBElement, out);
      rc != kSuccess)
    return rc;
  if (!volume) return kBadParam;
  startIdx = std::max(startIdx, period);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  struct Flow {
    double positive;
    double negative;
  };
  std::vector<Flow> ring;
  try {
    ring.resize(static_cast<size_t>(period));
  } catch (const std::bad_alloc&) {
    return kAllocErr;
  }
  auto typical = [&](int i) { return (high[i] + low[i] + close[i]) / 3.0; };
  int today = startIdx - period;
  double prevTypical = typical(today);
  double positive = 0.0;
  double negative = 0.0;
  // The flow of one day: its typical price times its volume, counted as
  // positive when the typical price rose, negative when it fell.
  auto flowOf = [&](int i) {
    const double tp = typical(i);
    const double money = tp * volume[i];
    Flow f{0.0, 0.0};
    if (tp > prevTypical) f.positive = money;
    else if (tp < prevTypical) f.negative = money;
    prevTypical = tp;
    return f;
  };
  auto value = [&] {
    const double sum = positive + negative;
    return sum < 1.0 ? 0.0 : 100.0 * (positive / sum);
  };
  for (int i = 0; i < period; ++i) {
    const Flow f = flowOf(++today);
    ring[static_cast<size_t>(i)] = f;
    positive += f.positive;
    negative += f.negative;
  }
  int n = 0;
  out[n++] = value();
  size_t oldest = 0;
  while (++today <= endIdx) {
    positive -= ring[oldest].positive;
    negative -= ring[oldest].negative;
    const Flow f = flowOf(today);
    ring[oldest] = f;
    positive += f.positive;
    negative += f.negative;
    if (++oldest == ring.size()) oldest = 0;
    out[n++] = value();
  }
  *outBegIdx = startIdx;
  *outNBElement = n;
  return kSuccess;
}

int Cci(int startIdx, int endIdx, const double* high, const double* low, const double* close, int period,
        int* outBegIdx, int* outNBElement, double* out) {
  if (const int rc = CheckBars(startIdx, endIdx, high, low, close, period, outBegIdx, outNBElement, out);
      rc != kSuccess)
    return rc;
  startIdx = std::max(startIdx, period - 1);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  std::vector<double> ring;
  try {
    ring.resize(static_cast<size_t>(period));
  } catch (const std::bad_alloc&) {
    return kAllocErr;
  }
  const size_t p = ring.size();
  size_t slot = 0;
  for (int i = startIdx - (period - 1); i < startIdx; ++i) ring[slot++] = (high[i] + low[i] + close[i]) / 3.0;
  int n = 0;
  for (int today = startIdx; today <= endIdx; ++today) {
    const double tp = (high[today] + low[today] + close[today]) / 3.0;
    ring[slot] = tp;
    if (++slot == p) slot = 0;
    // The average and the mean deviation are summed afresh for each window,
    // so no rounding error is carried from one value to the next.
    double average = 0.0;
    for (const double v : ring) average += v;
    average /= period;
    double deviation = 0.0;
    for (const double v : ring) deviation += std::fabs(v - average);
    deviation /= period;
    const double distance = tp - average;
    out[n++] = distance != 0.0 && deviation != 0.0 ? distance / (0.015 * deviation) : 0.0;
  }
  *outBegIdx = startIdx;
  *outNBElement = n;
  return kSuccess;
}

int Sar(int startIdx, int endIdx, const double* high, const double* low, double acceleration, double maximum,
        int* outBegIdx, int* outNBElement, double* out) {
  if (const int rc = CheckRange(startIdx, endIdx); rc != kSuccess) return rc;
  if (!high || !low || !out || !outBegIdx || !outNBElement) return kBadParam;
  if (!ResolveReal(acceleration, 0.02) || !ResolveReal(maximum, 0.2)) return kBadParam;
  const double step = std::min(acceleration, maximum);
  startIdx = std::max(startIdx, 1);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);

  // The first direction: short when the first bar moves down more than up
  // (its minus directional movement is positive), long otherwise.
  const double up = high[startIdx] - high[startIdx - 1];
  const double down = low[startIdx - 1] - low[startIdx];
  bool isLong = !(down > 0 && up < down);

  // The SAR starts at the previous bar's extreme against the direction; the
  // extreme point at the first bar's extreme with it.
  double sar = isLong ? low[startIdx - 1] : high[startIdx - 1];
  double ep = isLong ? high[startIdx] : low[startIdx];
  double af = step;
  double newLow = low[startIdx];
  double newHigh = high[startIdx];
  int n = 0;
  for (int today = startIdx; today <= endIdx; ++today) {
    const double prevLow = newLow;
    const double prevHigh = newHigh;
    newLow = low[today];
    newHigh = high[today];
    if (isLong) {
      if (newLow <= sar) {
        // Reversal to short: the SAR jumps to the extreme point, kept at or
        // above the last two highs.
        isLong = false;
        sar = std::max({ep, prevHigh, newHigh});
        out[n++] = sar;
        af = step;
        ep = newLow;
        sar = std::max({sar + af * (ep - sar), prevHigh, newHigh});
      } else {
        out[n++] = sar;
        if (newHigh > ep) {
          ep = newHigh;
          af = std::min(af + step, maximum);
        }
        sar = std::min({sar + af * (ep - sar), prevLow, newLow});
      }
    } else {
      if (newHigh >= sar) {
        isLong = true;
        sar = std::min({ep, prevLow, newLow});
        out[n++] = sar;
        af = step;
        ep = newHigh;
        sar = std::min({sar + af * (ep - sar), prevLow, newLow});
      } else {
        out[n++] = sar;
        if (newLow < ep) {
          ep = newLow;
          af = std::min(af + step, maximum);
        }
        sar = std::max({sar + af * (ep - sar), prevHigh, newHigh});
      }
    }
  }
  *outBegIdx = startIdx;
  *outNBElement = n;
  return kSuccess;
}

int Macd(int startIdx, int endIdx, const double* in, int fastPeriod, int slowPeriod, int signalPeriod,
         int* outBegIdx, int* outNBElement, double* outMacd, double* outSignal, double* outHist) {
  if (const int rc = CheckRange(startIdx, endIdx); rc != kSuccess) return rc;
  if (!in || !outMacd || !outSignal || !outHist || !outBegIdx || !outNBElement) return kBadParam;
  if (!ResolveInt(fastPeriod, 12, 2, kMaxPeriod) || !ResolveInt(slowPeriod, 26, 2, kMaxPeriod) ||
      !ResolveInt(signalPeriod, 9, 1, kMaxPeriod))
    return kBadParam;
  if (slowPeriod < fastPeriod) std::swap(fastPeriod, slowPeriod);
  const int lookbackSignal = signalPeriod - 1;
  startIdx = std::max(startIdx, lookbackSignal + slowPeriod - 1);
  if (startIdx > endIdx) return Nothing(outBegIdx, outNBElement);
  try {
    // Both averages begin at the same input index, the one the signal
    // average needs first, so the fast one is seeded over the fast period
    // ending there rather than at the series' start.
    const int emaStart = startIdx - lookbackSignal;
    const int count = endIdx - emaStart + 1;
    const auto fast = WorkSeries(count);
    const auto slow = WorkSeries(count);
    EmaOf(emaStart, endIdx, in, slowPeriod, slow.get());
    EmaOf(emaStart, endIdx, in, fastPeriod, fast.get());
    for (int i = 0; i < count; ++i) fast[i] -= slow[i];
    const int n = EmaOf(lookbackSignal, count - 1, fast.get(), signalPeriod, outSignal);
    for (int i = 0; i < n; ++i) {
      outMacd[i] = fast[lookbackSignal + i];
      outHist[i] = outMacd[i] - outSignal[i];
    }
    *outNBElement = n;
  } catch (const std::bad_alloc&) {
    return kAllocErr;
  }
  *outBegIdx = startIdx;
  return kSuccess;
}

}  // namespace varnock::ta
