#pragma once
// The candle series of a stock record (Stock_s: the daily block and the two
// minute blocks), filled from the newest slot backwards: a series with f free
// slots writes slot f - 1 next. Window-free.
#include <platform/base/types.h>

#include <cstdint>

struct Stock_s;
struct StockSeries_s;

namespace talvoro {

// A packed date word: day byte, month byte, 16-bit year.
int32_t PackCandleDate(int year, int month, int day);
// A packed time word (the first half of the 8-byte date-time stamp): byte 1
// seconds, byte 2 minutes, byte 3 hours, byte 0 zero.
int32_t PackCandleTime(int hour, int minute, int second);
// Minutes since midnight of a packed time word.
int CandleMinutes(int32_t time);

// The next slot of the daily series (slot 0 again when no slot is free):
// the stamp pair and the values; a value of 0 or less is not written except
// the close. The first sample also becomes the stock's newest stamp.
// Returns the slot written, -1 for a null stock.
int AppendDailySample(Stock_s* stock, int32_t time, int32_t date, double close, double low, double high, double open,
                      double volume);

// What a price folded into the candles changed.
struct candle_fold_s {
  bool new_candle = false;     // a series opened a new candle
  bool price_changed = false;  // the price differed from the stored one
  bool has_candles = false;    // some series holds a candle
};

// Folds a price into the newest candle of each series: the daily series by
// day (same day: low, high and close; a new day opens a candle), the minute
// series (block 2 by `tickRange`, block 3 by `tickRange2` minutes; a range
// of 0 counts as 1) open a new candle when that many minutes passed since
// the newest one or the day changed. Only a series that holds a candle is
// folded. The newest candle is slot 59; a new one moves the older candles
// one slot down (into a free slot, or dropping slot 0 when full). Stores the
// price (counting a tick when it changed and countTick is set), the rate when
// above -10000 and the positive volumes (volume into `volume`, volume2 into
// `day_volume`), low and high; sets tick_changed.
candle_fold_s FoldPriceIntoCandles(Stock_s* stock, int32_t time, int32_t date, double price, double rate, double dayLow,
                                   double dayHigh, double volume, double volume2, int countTick, int tickRange,
                                   int tickRange2);

}  // namespace talvoro
