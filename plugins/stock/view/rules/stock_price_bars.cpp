// The price bars of a stock record.
#include "stock_price_bars.h"

#include <varnock/stock_records.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace talvoro {

namespace {

constexpr int kSlots = 60;
constexpr int kNewest = kSlots - 1;

uint32_t DateOf(uint64_t key) { return static_cast<uint32_t>(key >> 32); }

uint64_t NewestKey(const StockSeries_s& s) { return MakeBarKey(s.stamps[kNewest][1], s.stamps[kNewest][0]); }

// Days since 1970-01-01 of a civil date (any year, month and day numbers).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  m = std::clamp<int64_t>(m, 1, 12);
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// A new newest bar: the n bars (slots 60 - n .. 59) move one slot towards the
// start, every array together, the oldest dropping out; slot 59 takes the
// price.
void StartBar(StockSeries_s& s, int n, uint64_t key, double price, double barVolume) {
  const int first = kSlots - n;  // the oldest bar, dropped
  const int moved = n - 1;
  if (moved > 0) {
    std::memmove(&s.stamps[first][0], &s.stamps[first + 1][0], sizeof s.stamps[0] * moved);
    for (double* a : {s.low, s.high, s.open, s.close, s.volume})
      std::memmove(a + first, a + first + 1, sizeof(double) * moved);
  }
  s.stamps[kNewest][0] = static_cast<int32_t>(static_cast<uint32_t>(key));
  s.stamps[kNewest][1] = static_cast<int32_t>(DateOf(key));
  s.open[kNewest] = s.low[kNewest] = s.high[kNewest] = s.close[kNewest] = price;
  s.volume[kNewest] = barVolume;
}

void TakePrice(StockSeries_s& s, double price, double barVolume) {
  s.low[kNewest] = std::min(s.low[kNewest], price);
  s.high[kNewest] = std::max(s.high[kNewest], price);
  s.close[kNewest] = price;
  s.volume[kNewest] = barVolume;
}

int Bars(int64_t count) { return static_cast<int>(std::clamp<int64_t>(count, 0, kSlots)); }

// A minute series: a new bar when at least `gap` real minutes passed since
// its newest bar (never for a gap of 0). True when one started.
// Real minutes from the newest bar's key to the tick's (the days counted
// only when the dates differ).
int64_t MinutesBetween(uint64_t from, uint64_t to) {
  if (DateOf(from) != DateOf(to)) return BarKeyMinutes(to) - BarKeyMinutes(from);
  const auto a = static_cast<uint32_t>(from), b = static_cast<uint32_t>(to);
  return (static_cast<int64_t>(b >> 24) - (a >> 24)) * 60 + static_cast<int64_t>((b >> 16) & 0xFF) - ((a >> 16) & 0xFF);
}

inline bool FoldMinutes(StockSeries_s& s, int n, const price_tick_s& tick, int gap, Stock_s* stock) {
  if (gap > 0 && MinutesBetween(NewestKey(s), tick.key) >= gap) {
    StartBar(s, n, tick.key, tick.price, tick.bar_volume);
    std::memcpy(stock->newest_stamp, &s.stamps[kNewest][0], sizeof stock->newest_stamp);
    return true;
  }
  TakePrice(s, tick.price, tick.bar_volume);
  return false;
}

}  // namespace

uint64_t MakeBarKey(int32_t date, int32_t time) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(date)) << 32) | static_cast<uint32_t>(time);
}

uint64_t BarKeyOf(const SYSTEMTIME& t) {
  const uint32_t date = (static_cast<uint32_t>(t.wYear) << 16) | ((t.wMonth & 0xFFu) << 8) | (t.wDay & 0xFFu);
  const uint32_t time = ((t.wHour & 0xFFu) << 24) | ((t.wMinute & 0xFFu) << 16) | ((t.wSecond & 0xFFu) << 8);
  return MakeBarKey(static_cast<int32_t>(date), static_cast<int32_t>(time));
}

int64_t BarKeyMinutes(uint64_t key) {
  const uint32_t date = DateOf(key);
  const auto time = static_cast<uint32_t>(key);
  const int64_t days = DaysFromCivil(date >> 16, (date >> 8) & 0xFF, date & 0xFF);
  return days * 1440 + static_cast<int64_t>(time >> 24) * 60 + ((time >> 16) & 0xFF);
}

price_bars_result_s UpdatePriceBars(Stock_s* stock, const price_tick_s& tick, int minuteGap, int minuteGap2) {
  if (!stock) return price_bars_result_s{};
  // A reply without a price (or a broken one) leaves the bars and the price.
  const bool priced = tick.price > 0 && std::isfinite(tick.price);
  const int days = Bars(stock->daily_count);
  const int minutes = Bars(stock->minute_count);
  const int minutes2 = Bars(stock->minute2_count);
  bool newDay = false, newMinute = false;
  if (priced) {
    if (days > 0) {
      StockSeries_s& s = stock->daily;
      if (DateOf(tick.key) > DateOf(NewestKey(s))) {
        StartBar(s, days, tick.key, tick.price, tick.bar_volume);
        std::memcpy(stock->newest_stamp, &s.stamps[kNewest][0], sizeof stock->newest_stamp);
        newDay = true;
      } else {
        TakePrice(s, tick.price, tick.bar_volume);
      }
    }
    bool minute1 = false, minute2 = false;
    if (minutes > 0) minute1 = FoldMinutes(stock->minute, minutes, tick, minuteGap, stock);
    if (minutes2 > 0) minute2 = FoldMinutes(stock->minute2, minutes2, tick, minuteGap2, stock);
    newMinute = minutes2 > 0 ? minute2 : minute1;

    if (tick.count_changes && tick.price != stock->price) ++stock->tick_count;
    stock->price = tick.price;
  }
  stock->calc_rate =
      stock->price > 0 && stock->base_price > 0 ? (stock->price - stock->base_price) * 100 / stock->base_price : 0;
  if (tick.change_rate > -10000) stock->rate = tick.change_rate;
  if (tick.volume > 0) {
    stock->day_volume = tick.volume;
    stock->volume = static_cast<int32_t>(std::min(tick.volume, 2147483647.0));
  }
  if (tick.bar_volume > 0) stock->last_volume = tick.bar_volume;
  if (tick.high > 0) stock->day_high = tick.high;
  if (tick.low > 0) stock->day_low = tick.low;
  stock->tick_changed = 1;
  return price_bars_result_s{newDay, newMinute, days > 0 || minutes > 0 || minutes2 > 0};
}

void AddHistoryBar(Stock_s* stock, int32_t keyLow, int32_t keyHigh, double close, double low, double high, double open,
                   double volume) {
  if (!stock) return;
  int i = stock->daily_free;
  if (i < 0 || i > kSlots) return;  // a broken counter: nothing outside the series
  if (i >= 1) {
    ++stock->daily_count;
    stock->daily_free = --i;
  }
  StockSeries_s& s = stock->daily;
  s.stamps[i][0] = keyLow;
  s.stamps[i][1] = keyHigh;
  if (stock->daily_count == 1) {
    stock->newest_stamp[0] = keyLow;
    stock->newest_stamp[1] = keyHigh;
  }
  if (low > 0) s.low[i] = low;
  if (high > 0) s.high[i] = high;
  if (open > 0) s.open[i] = open;
  if (volume > 0) s.volume[i] = volume;
  s.close[i] = close;
}

void SetSimulatedChange(Stock_s* stock, double rate, bool absolute) {
  if (!stock) return;
  const double next = absolute ? rate : stock->rate + rate;
  stock->rate = next;
  stock->price = stock->base_price * (1 + next / 100);
  stock->change = stock->price - stock->base_price;
}

void ApplySimulatedChange(Stock_s* stock, double rate) {
  if (!stock) return;
  stock->rate = rate;
  stock->price = stock->base_price * rate / 100 + stock->base_price;
  stock->change = stock->price - stock->base_price;
  ++stock->tick_count;
  stock->tick_changed = 1;
}

static_assert(offsetof(Stock_s, calc_rate) % 8 == 0 && offsetof(Stock_s, last_volume) % 8 == 0);

}  // namespace talvoro
