// Technical indicator kernels of the stock data library.
//
// Each kernel follows the TA-Lib calling contract, so that the exported
// wrappers can hand its results on unchanged:
// - inputs are read from startIdx to endIdx inclusive; a kernel needs
//   `lookback` earlier values, so the first value is computed at
//   max(startIdx, lookback) and written to out[0]; *outBegIdx receives that
//   input index and *outNBElement the number of values written. A range
//   that leaves nothing to compute is a success with 0 values.
// - results: kSuccess, kBadParam (a missing array, an option outside its
//   range), kOutOfRangeStartIndex (startIdx < 0), kOutOfRangeEndIndex
//   (endIdx < 0 or endIdx < startIdx), kNotSupported (a moving-average type
//   other than simple, exponential or weighted), kAllocErr. On a failure the
//   counts are left as they were.
// - an integer option equal to kIntDefault, or a real one equal to
//   kRealDefault, takes the indicator's default.
// - Wilder smoothing and the exponential averages start from a simple
//   average of the values just before the first output; no unstable period
//   is skipped.
// The kernels keep no state and may run on any thread.
#pragma once

#include <climits>

namespace varnock::ta {

inline constexpr int kSuccess = 0;
inline constexpr int kBadParam = 2;
inline constexpr int kAllocErr = 3;
inline constexpr int kOutOfRangeStartIndex = 12;
inline constexpr int kOutOfRangeEndIndex = 13;
inline constexpr int kNotSupported = 16;

inline constexpr int kIntDefault = INT_MIN;
inline constexpr double kRealDefault = -4e37;

// Moving-average types, numbered as TA-Lib numbers them (0 to 8).
enum MaType { kSma = 0, kEma = 1, kWma = 2, kDema = 3, kTema = 4, kTrima = 5, kKama = 6, kMama = 7, kT3 = 8 };

// Lookbacks for valid options (the defaults resolved); -1 for invalid ones.
int MaLookback(int period, int maType);
int RsiLookback(int period);
int StochFLookback(int fastKPeriod, int fastDPeriod, int fastDMaType);
int StochRsiLookback(int period, int fastKPeriod, int fastDPeriod, int fastDMaType);
int WillRLookback(int period);
int MfiLookback(int period);
int CciLookback(int period);
int SarLookback();
int MacdLookback(int fastPeriod, int slowPeriod, int signalPeriod);

// Moving average of `in` (period 1..100000, default 30; type default simple).
int MovingAverage(int startIdx, int endIdx, const double* in, int period, int maType, int* outBegIdx,
                  int* outNBElement, double* out);

// Relative strength index with Wilder smoothing (period 2..100000, default 14).
int Rsi(int startIdx, int endIdx, const double* in, int period, int* outBegIdx, int* outNBElement, double* out);

// Fast stochastic: %K over fastKPeriod (1..100000, default 5) and its
// fastDPeriod (1..100000, default 3) average as %D.
int StochF(int startIdx, int endIdx, const double* high, const double* low, const double* close, int fastKPeriod,
           int fastDPeriod, int fastDMaType, int* outBegIdx, int* outNBElement, double* outFastK, double* outFastD);

// Fast stochastic of the RSI (RSI period 2..100000, default 14).
int StochRsi(int startIdx, int endIdx, const double* in, int period, int fastKPeriod, int fastDPeriod,
             int fastDMaType, int* outBegIdx, int* outNBElement, double* outFastK, double* outFastD);

// Williams %R, from -100 to 0 (period 2..100000, default 14).
int WillR(int startIdx, int endIdx, const double* high, const double* low, const double* close, int period,
          int* outBegIdx, int* outNBElement, double* out);

// Money flow index (period 2..100000, default 14).
int Mfi(int startIdx, int endIdx, const double* high, const double* low, const double* close, const double* volume,
        int period, int* outBegIdx, int* outNBElement, double* out);

// Commodity channel index (period 2..100000, default 14).
int Cci(int startIdx, int endIdx, const double* high, const double* low, const double* close, int period,
        int* outBegIdx, int* outNBElement, double* out);

// Parabolic SAR (acceleration and maximum 0..3e37, defaults 0.02 and 0.2; an
// acceleration above the maximum is cut to it).
int Sar(int startIdx, int endIdx, const double* high, const double* low, double acceleration, double maximum,
        int* outBegIdx, int* outNBElement, double* out);

// MACD line, its signal average and their difference (fast and slow periods
// 2..100000, defaults 12 and 26, swapped when slow < fast; signal 1..100000,
// default 9).
int Macd(int startIdx, int endIdx, const double* in, int fastPeriod, int slowPeriod, int signalPeriod,
         int* outBegIdx, int* outNBElement, double* outMacd, double* outSignal, double* outHist);

}  // namespace varnock::ta
