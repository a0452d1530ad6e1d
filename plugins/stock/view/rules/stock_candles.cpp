// The candle series of a stock record.
#include "stock_candles.h"

#include <varnock/stock_records.h>

#include <cstring>

namespace talvoro {

namespace {

// Keeps 60-slot candle blocks inside a stock record, packed against the high end: the newest
// candle is in slot 59 and the free slots are at the low end. AppendDailySample loads daily
// samples newest first, each one slot lower than the last. FoldPriceIntoCandles then takes a live
// price to each block, which either updates slot 59 or shifts the block down and opens a candle
// there. Folding skips a block whose count is 0, so a series needs its first candle before live
// prices can extend it. The free counter and the count must change together.
constexpr int kSlots = 60;
constexpr int kNewest = kSlots - 1;

// `from` must be 1 to 60, since slot from - 1 is written. At 60 the length is 0 and nothing moves.
void MoveDown(StockSeries_s& s, int from) {
  // Slots from..59 move to from-1..58.
  const int n = kSlots - from;
  // Source and target overlap, so this has to be memmove. One stamp element holds both time and
  // date.
  std::memmove(&s.stamps[from - 1], &s.stamps[from], sizeof s.stamps[0] * n);
  for (double* a : {s.low, s.high, s.open, s.close, s.volume}) std::memmove(a + from - 1, a + from, sizeof(double) * n);
}

// Opens a new newest candle (slot 59) of a series that holds `count`
// candles with `free` slots left.
void OpenCandle(StockSeries_s& s, int32_t& free, uint32_t& count, int32_t time, int32_t date, double price,
                double volume) {
  if (free > kSlots || free < 0) free = 0;  // a broken counter: treat the block as full
  if (free > 0) {
    // With 10 free slots the candles fill 10..59; they move to 9..58 and 9 slots stay free.
    MoveDown(s, free);
    --free;
    ++count;
  } else {
    // The oldest candle in slot 0 is overwritten, so neither counter changes.
    MoveDown(s, 1);
  }
  s.stamps[kNewest][0] = time;
  s.stamps[kNewest][1] = date;
  s.open[kNewest] = s.low[kNewest] = s.high[kNewest] = s.close[kNewest] = price;
  s.volume[kNewest] = volume > 0 ? volume : 0;
}

void UpdateCandle(StockSeries_s& s, double price, double volume) {
  if (price > 0) {
    // A low of 0 or less counts as unset, because AppendDailySample leaves out such values.
    if (s.low[kNewest] <= 0 || price < s.low[kNewest]) s.low[kNewest] = price;
    if (price > s.high[kNewest]) s.high[kNewest] = price;
    s.close[kNewest] = price;
  }
  // The volume replaces the stored one and is not added to it.
  if (volume > 0) s.volume[kNewest] = volume;
}

bool FoldDaily(Stock_s* stock, int32_t time, int32_t date, double price, double volume) {
  uint32_t count = static_cast<uint32_t>(stock->daily_count);
  if (stock->daily_count <= 0) return false;
  bool opened = false;
  // Only the date word decides; the time of day plays no part.
  if (stock->daily.stamps[kNewest][1] != date) {
    OpenCandle(stock->daily, stock->daily_free, count, time, date, price, volume);
    opened = true;
  } else {
    UpdateCandle(stock->daily, price, volume);
  }
  stock->daily_count = static_cast<int32_t>(count);
  return opened;
}

bool FoldMinutes(StockSeries_s& s, int32_t& free, uint32_t& count, int32_t time, int32_t date, double price,
                 double volume, int range) {
  if (range < 1) range = 1;
  const int32_t lastDate = s.stamps[kNewest][1];
  // An opened candle is stamped with its first price, so the range runs from there and not from
  // round clock times. With range 5 and a candle of 09:03, a price at 09:07 updates it and one at
  // 09:08 opens the next.
  const int passed = CandleMinutes(time) - CandleMinutes(s.stamps[kNewest][0]);
  if (lastDate != date || passed >= range || passed < 0) {
    OpenCandle(s, free, count, time, date, price, volume);
    return true;
  }
  UpdateCandle(s, price, volume);
  return false;
}

}  // namespace

int32_t PackCandleDate(int year, int month, int day) {
  // 2024-03-15 packs to 0x07E8030F, so later dates give larger words.
  return static_cast<int32_t>((static_cast<uint32_t>(year & 0xFFFF) << 16) | ((month & 0xFF) << 8) | (day & 0xFF));
}

int32_t PackCandleTime(int hour, int minute, int second) {
  // 09:30:15 packs to 0x091E0F00.
  return static_cast<int32_t>((static_cast<uint32_t>(second & 0xFF) << 8) |
                              (static_cast<uint32_t>(minute & 0xFF) << 16) |
                              (static_cast<uint32_t>(hour & 0xFF) << 24));
}

int CandleMinutes(int32_t time) {
  const auto word = static_cast<uint32_t>(time);
  return static_cast<int>((word >> 24) & 0xFF) * 60 + static_cast<int>((word >> 16) & 0xFF);
}

int AppendDailySample(Stock_s* stock, int32_t time, int32_t date, double close, double low, double high, double open,
                      double volume) {
  if (!stock) return -1;
  int slot = 0;
  // From 60 free slots the first sample goes to slot 59 and the second to 58. Once none is free,
  // slot 0 is overwritten and the counters stand still.
  if (stock->daily_free > 0 && stock->daily_free <= kSlots) {
    --stock->daily_free;
    ++stock->daily_count;
    slot = stock->daily_free;
  }
  StockSeries_s& s = stock->daily;
  s.stamps[slot][0] = time;
  s.stamps[slot][1] = date;
  s.close[slot] = close;
  if (low > 0) s.low[slot] = low;
  if (high > 0) s.high[slot] = high;
  if (open > 0) s.open[slot] = open;
  if (volume > 0) s.volume[slot] = volume;
  if (stock->daily_count == 1) {
    stock->newest_stamp[0] = time;
    stock->newest_stamp[1] = date;
  }
  return slot;
}

candle_fold_s FoldPriceIntoCandles(Stock_s* stock, int32_t time, int32_t date, double price, double rate, double dayLow,
                                   double dayHigh, double volume, double volume2, int countTick, int tickRange,
                                   int tickRange2) {
  candle_fold_s out;
  if (!stock) return out;
  // Without a positive price the candles and the stored price stay as they are, but the other
  // values below are still taken.
  if (price > 0) {
    if (FoldDaily(stock, time, date, price, volume)) out.new_candle = true;
    if (stock->minute_count > 0) {
      uint32_t count = static_cast<uint32_t>(stock->minute_count);
      if (FoldMinutes(stock->minute, stock->minute_free, count, time, date, price, volume, tickRange))
        out.new_candle = true;
      stock->minute_count = static_cast<int32_t>(count);
    }
    if (stock->minute2_count > 0) {
      if (FoldMinutes(stock->minute2, stock->minute2_free, stock->minute2_count, time, date, price, volume, tickRange2))
        out.new_candle = true;
    }
  }
  out.has_candles = stock->daily_count > 0 || stock->minute_count > 0 || stock->minute2_count > 0;
  if (price > 0) {
    // The comparison must come before the new price is stored.
    out.price_changed = stock->price != price;
    if (out.price_changed && countTick) ++stock->tick_count;
    stock->price = price;
  }
  if (rate > -10000) stock->rate = rate;
  // The cap comes before the cast, because converting a double beyond the int32_t range is
  // undefined.
  if (volume > 0) stock->volume = static_cast<int32_t>(volume > 2147483647.0 ? 2147483647.0 : volume);
  if (volume2 > 0) stock->day_volume = volume2;
  if (dayLow > 0) stock->day_low = dayLow;
  if (dayHigh > 0) stock->day_high = dayHigh;
  stock->tick_changed = 1;
  return out;
}

}  // namespace talvoro
