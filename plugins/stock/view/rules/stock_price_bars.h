#pragma once
// The price bars of a stock record: one day series (Stock_s::daily) and two
// minute series (minute, minute2), each up to 60 bars filled from the newest
// backwards: the newest bar is slot 59 and a series of n bars holds the slots
// 60 - n .. 59 (the day series' free counter is the slot that the next older
// bar takes). Window-free.
//
// A bar's time key is 64-bit: the date in the high half (year << 16 |
// month << 8 | day), the time of day in the low half (hour << 24 |
// minute << 16 | second << 8). A slot's stamp pair holds the low half first.
#include <platform/base/types.h>

#include <cstdint>

struct Stock_s;

namespace talvoro {

uint64_t MakeBarKey(int32_t date, int32_t time);
// The key of a local time.
uint64_t BarKeyOf(const SYSTEMTIME& t);
// Real minutes of a key since a fixed day, the date included (a date that is
// not a calendar date still gives a number).
int64_t BarKeyMinutes(uint64_t key);

// One price reply or real-time tick.
struct price_tick_s {
  uint64_t key = 0;
  double price = 0;
  double change_rate = -10000;  // -10,000 or less: no rate given
  double low = 0;               // day low and high, 0: not given
  double high = 0;
  double volume = 0;      // accumulated volume of the day
  double bar_volume = 0;  // the volume that the bar takes
  int count_changes = 0;  // a changed price counts one more change
};

// What a tick did to the bars.
struct price_bars_result_s {
  bool new_day_bar : 1 = false;
  bool new_minute_bar : 1 = false;  // of the last minute series that holds bars
  bool has_bars : 1 = false;        // a series holds bars
};

// Folds the tick into the newest bar of each series that holds bars (a new
// day bar for any later date; a new minute bar when at least `minuteGap`
// real minutes passed, never for a gap of 0) and stores the stock's price
// values.
price_bars_result_s UpdatePriceBars(Stock_s* stock, const price_tick_s& tick, int minuteGap, int minuteGap2);

// One older bar of the day series (history replies come newest first): the
// slot below the oldest, or slot 0 again once the series is full.
void AddHistoryBar(Stock_s* stock, int32_t keyLow, int32_t keyHigh, double close, double low, double high, double open,
                   double volume);

// The stock's rate set (absolute) or moved by `rate`; price and change follow
// from the previous close.
void SetSimulatedChange(Stock_s* stock, double rate, bool absolute);
// The stock takes the simulated rate as a price change.
void ApplySimulatedChange(Stock_s* stock, double rate);

}  // namespace talvoro
