// The trade score and the eight indicator functions of libVarnock.so.
//
// Score: GfxStockCalcTradeScore2 rates a stock from its price, its 20-sample
// moving average, its gaps to the 5- and 20-sample averages and the previous
// score; the other inputs travel along unused. A 5-sample gap beyond 30 %
// (or not a number) keeps the previous score. GfxStockCalcTradeScore reads
// the same thirteen inputs from a record and leaves the record unchanged.
//
// Indicators: each function runs its kernel from input index 0 (1 for the
// parabolic SAR) to endIdx over the caller's arrays, which hold at least
// endIdx + 1 values; output arrays are sized by the caller for endIdx + 1
// values. The result is the kernel's code (VARNOCK_TA_*); outBegIdx is the
// input index of out[0] and outNBElement the number of values written.
// Before the kernel runs the counts are preset (MACD: -1 and 0, the others
// 0 and 0), so a failed call reads no stale count. After it:
// - RSI, STOCH_RSI, WILL_R and STOCH_F: n = outNBElement - 1 goes to
//   lastIndex and out[n] (%K for the stochastics; 0 when n < 0) to last.
//   With at least three values, previous = out[n - 1] goes to previous
//   (where the function has one) and ratio = (last - previous) / previous,
//   or 0 when previous is within 1e-8 of zero.
// - MFI, CCI, MACD: with at least one value, the last values are stored.
// Every output pointer other than the arrays may be null and is then skipped.
// In the functions with high and low inputs the lows come first.
// All functions are pure apart from their outputs; any thread may call them.
#pragma once

#include "varnock/varnock_api.h"

struct Stock_s;

// Kernel results.
#define VARNOCK_TA_SUCCESS 0
#define VARNOCK_TA_BAD_PARAM 2
#define VARNOCK_TA_ALLOC_ERR 3
#define VARNOCK_TA_OUT_OF_RANGE_START_INDEX 12
#define VARNOCK_TA_OUT_OF_RANGE_END_INDEX 13
#define VARNOCK_TA_NOT_SUPPORTED 16

// Types of the %D average of the stochastics; others give VARNOCK_TA_NOT_SUPPORTED.
#define VARNOCK_MA_SMA 0
#define VARNOCK_MA_EMA 1
#define VARNOCK_MA_WMA 2

VARNOCK_API double GfxStockCalcTradeScore2(double price, double ma5, double ma10, double ma20, double aux1,
                                           double aux2, double aux3, double aux4, double ma5Gap, double ma10Gap,
                                           double ma20Gap, double minMaxGapRate, double previousScore);
// 0 for a null record.
VARNOCK_API double GfxStockCalcTradeScore(const Stock_s* stock);

// The indicator functions carry unmangled C names.
extern "C" {

VARNOCK_API int GfxStockAnalyze_RSI(const double* series, int endIdx, int period, double* out, int* outBegIdx,
                                    int* outNBElement, int* lastIndex, double* last, double* ratio);
VARNOCK_API int GfxStockAnalyze_STOCH_RSI(const double* series, int endIdx, int period, int fastKPeriod,
                                          int fastDPeriod, int fastDMaType, int* outBegIdx, int* outNBElement,
                                          double* outFastK, double* outFastD, int* lastIndex, double* last,
                                          double* ratio);
VARNOCK_API int GfxStockAnalyze_WILL_R(const double* lows, const double* highs, const double* closes, int endIdx,
                                       int period, int* outBegIdx, int* outNBElement, double* out, int* lastIndex,
                                       double* last, double* previous, double* ratio);
VARNOCK_API int GfxStockAnalyze_STOCH_F(const double* lows, const double* highs, const double* closes, int endIdx,
                                        int fastKPeriod, int fastDPeriod, int fastDMaType, int* outBegIdx,
                                        int* outNBElement, double* outFastK, double* outFastD, int* lastIndex,
                                        double* last, double* previous, double* ratio);
VARNOCK_API int GfxStockAnalyze_MFI(const double* lows, const double* highs, const double* closes,
                                    const double* volumes, int endIdx, int period, double* out, int* outBegIdx,
                                    int* outNBElement, int* lastIndex, double* last);
VARNOCK_API int GfxStockAnalyze_CCI(const double* lows, const double* highs, const double* closes, int endIdx,
                                    int period, double* out, double* last, int* outBegIdx, int* outNBElement);
// The third array and the four trailing integers are accepted and not used.
VARNOCK_API int GfxStockAnalyze_PSAR(const double* lows, const double* highs, const double* unused, int endIdx,
                                     double acceleration, double maximum, double* out, int* outBegIdx,
                                     int* outNBElement, int unused1, int unused2, int unused3, int unused4);
VARNOCK_API int GfxStockAnalyze_MACD(const double* series, int endIdx, int fastPeriod, int slowPeriod,
                                     int signalPeriod, double* outMacd, double* outSignal, double* outHist,
                                     double* lastMacd, double* lastSignal, double* lastHist, int* outBegIdx,
                                     int* outNBElement);
}
