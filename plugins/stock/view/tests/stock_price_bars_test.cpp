// The price bars of a stock record without a window: the day and minute bar
// rules, history bars, the stored price values and the simulated changes.
#include "stock_price_bars.h"

#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <cstdlib>
#include <cstring>

namespace {

// The year sits above bit 16, the month in bits 8 to 15 and the day in the low byte, so comparing
// two values as plain integers orders the dates. 5 March 2026 becomes 0x07EA0305.
constexpr int32_t Date(int y, int m, int d) { return (y << 16) | (m << 8) | d; }
// The hour takes the top byte, then minute and second; the low byte stays 0. 10:58:07 becomes
// 0x0A3A0700, so times also order as integers.
constexpr int32_t Time(int h, int mi, int s = 0) {
  return static_cast<int32_t>((static_cast<uint32_t>(h) << 24) | (mi << 16) | (s << 8));
}
uint64_t Key(int32_t date, int32_t time) { return talvoro::MakeBarKey(date, time); }

// A zeroed stock of its own for each test: counts, prices and stamps start at 0 unless the test
// sets them. The destructor frees the pointer, so an instance must not be copied, or two owners
// would free the same block.
struct StockRecord {
  Stock_s* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  ~StockRecord() { std::free(s); }
  Stock_s* operator->() const { return s; }
};

// Bars n..1 (oldest first) in slots 60 - n .. 59, every array with values of
// its own so that a shift that leaves one array behind shows.
void FillBars(StockSeries_s& series, int n, int32_t newestDate, int32_t newestTime) {
  // With n = 3 the slots are 57, 58 and 59 and the last one is the newest. Older dates come from
  // subtracting from the packed value, which only stays a valid date while the day is larger than
  // n - 1: the 5th gives the 3rd, 4th and 5th.
  for (int i = 0; i < n; ++i) {
    const int slot = 60 - n + i;
    series.stamps[slot][0] = i == n - 1 ? newestTime : Time(9, i);
    series.stamps[slot][1] = i == n - 1 ? newestDate : newestDate - (n - 1 - i);
    series.low[slot] = 100 + i;
    series.high[slot] = 200 + i;
    series.open[slot] = 300 + i;
    series.close[slot] = 400 + i;
    series.volume[slot] = 500 + i;
  }
}

// Only key, price and bar volume are set; the other members keep the defaults of the struct, and a
// test that needs them assigns them afterwards.
talvoro::price_tick_s Tick(uint64_t key, double price, double barVolume = 0) {
  talvoro::price_tick_s t;
  t.key = key;
  t.price = price;
  t.bar_volume = barVolume;
  return t;
}

// The date is the upper and the time the lower half of the 64-bit key, so one integer comparison
// orders whole stamps.
TEST(StockPriceBars, KeyLayoutIsTheStampPair) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 29;
  t.wHour = 10;
  t.wMinute = 58;
  t.wSecond = 7;
  const uint64_t key = talvoro::BarKeyOf(t);
  EXPECT_EQ(key, (static_cast<uint64_t>(Date(2026, 12, 29)) << 32) | static_cast<uint32_t>(Time(10, 58, 7)));
  // The time comes first in memory. On a little-endian platform the first element is the low half,
  // which is why a stored stamp pair read as 64 bits equals the key.
  int32_t pair[2] = {Time(10, 58, 7), Date(2026, 12, 29)};
  uint64_t stored;
  std::memcpy(&stored, pair, sizeof stored);
  EXPECT_EQ(stored, key);
}

// Only the date decides about a new day bar. A later time on the same date, or any time on an
// earlier date, goes into the newest bar.
TEST(StockPriceBars, ANewDayBarForAnyLaterDateShiftingEveryArray) {
  struct Case {
    const char* what;
    int32_t newestTime;
    int32_t tickDate, tickTime;
    bool newBar;
  } cases[] = {
      {"history bar at time 0, next day", 0, Date(2026, 3, 6), Time(9, 0), true},
      {"next day at an earlier time of day", Time(15, 30), Date(2026, 3, 6), Time(9, 0), true},
      {"next day at the same time", Time(15, 30), Date(2026, 3, 6), Time(15, 30), true},
      {"same day later", Time(15, 30), Date(2026, 3, 5), Time(15, 31), false},
      {"an earlier date", Time(15, 30), Date(2026, 3, 4), Time(16, 0), false},
  };
  for (const Case& c : cases) {
    StockRecord r;
    r->daily_count = 3;
    FillBars(r->daily, 3, Date(2026, 3, 5), c.newestTime);
    const uint64_t key = Key(c.tickDate, c.tickTime);
    const auto out = talvoro::UpdatePriceBars(r.s, Tick(key, 450, 7000), 0, 0);
    EXPECT_EQ(out.new_day_bar, c.newBar) << c.what;
    // Starting a bar moves the existing ones down but leaves the count at 3.
    EXPECT_EQ(r->daily_count, 3) << c.what;
    const StockSeries_s& d = r->daily;
    if (c.newBar) {
      // The two newer bars moved one slot down with all their values.
      for (int slot : {57, 58}) {
        // Slot 57 must now hold what was written for i = 1, formerly in slot 58, so its low is 101
        // and its close 401.
        const int i = slot - 57 + 1;  // former index
        EXPECT_EQ(d.low[slot], 100 + i) << c.what;
        EXPECT_EQ(d.high[slot], 200 + i) << c.what;
        EXPECT_EQ(d.open[slot], 300 + i) << c.what;
        EXPECT_EQ(d.close[slot], 400 + i) << c.what;
        EXPECT_EQ(d.volume[slot], 500 + i) << c.what;
      }
      EXPECT_EQ(d.stamps[58][1], Date(2026, 3, 5)) << c.what;
      EXPECT_EQ(d.stamps[58][0], c.newestTime) << c.what;
      EXPECT_EQ(talvoro::MakeBarKey(d.stamps[59][1], d.stamps[59][0]), key) << c.what;
      // A new bar opens with the tick price in all four price arrays, since nothing else has
      // traded in it yet.
      for (double v : {d.low[59], d.high[59], d.open[59], d.close[59]}) EXPECT_EQ(v, 450) << c.what;
      EXPECT_EQ(d.volume[59], 7000) << c.what;
      EXPECT_EQ(talvoro::MakeBarKey(r->newest_stamp[1], r->newest_stamp[0]), key) << c.what;
    } else {
      // Updating in place lifts the high from 202 to 450 and leaves the open at 302. The volume is
      // replaced by the tick's 7000, not added to the old 502.
      EXPECT_EQ(d.low[59], 102) << c.what;  // 450 is not lower
      EXPECT_EQ(d.high[59], 450) << c.what;
      EXPECT_EQ(d.open[59], 302) << c.what;
      EXPECT_EQ(d.close[59], 450) << c.what;
      EXPECT_EQ(d.volume[59], 7000) << c.what;
      EXPECT_EQ(d.close[58], 401) << c.what;
    }
  }
}

TEST(StockPriceBars, MinuteGapsCountRealMinutes) {
  struct Case {
    const char* what;
    int gap;
    int32_t newestDate, newestTime, tickDate, tickTime;
    bool newBar;
  } cases[] = {
      {"10:58 -> 11:01 is 3 minutes", 5, Date(2026, 3, 5), Time(10, 58), Date(2026, 3, 5), Time(11, 1), false},
      {"10:58 -> 11:03 is 5 minutes", 5, Date(2026, 3, 5), Time(10, 58), Date(2026, 3, 5), Time(11, 3), true},
      {"seconds do not count", 1, Date(2026, 3, 5), Time(10, 58, 59), Date(2026, 3, 5), Time(10, 59, 0), true},
      {"gap 0 never", 0, Date(2026, 3, 5), Time(10, 58), Date(2026, 3, 6), Time(12, 0), false},
      {"across midnight", 1, Date(2026, 3, 5), Time(23, 59), Date(2026, 3, 6), Time(0, 0), true},
      {"across the year", 60, Date(2026, 12, 31), Time(23, 30), Date(2027, 1, 1), Time(0, 30), true},
      {"59 of 60 across the year", 60, Date(2026, 12, 31), Time(23, 31), Date(2027, 1, 1), Time(0, 30), false},
      {"an earlier tick", 5, Date(2026, 3, 5), Time(10, 58), Date(2026, 3, 5), Time(10, 40), false},
  };
  // The difference is taken in real minutes after dropping the seconds: 10:58:59 to 10:59:00
  // counts as 1, and 23:30 on 31 December to 00:30 on 1 January as 60. A bar starts once the
  // difference reaches the gap; a gap of 0 turns the rule off.
  for (const Case& c : cases) {
    StockRecord r;
    r->minute_count = 2;
    FillBars(r->minute, 2, c.newestDate, c.newestTime);
    const auto out = talvoro::UpdatePriceBars(r.s, Tick(Key(c.tickDate, c.tickTime), 450), c.gap, 0);
    EXPECT_EQ(out.new_minute_bar, c.newBar) << c.what;
    // The close takes the tick price whether or not a bar starts, even for the tick that is older
    // than the bar.
    EXPECT_EQ(r->minute.close[59], 450) << c.what;
    // After a shift slot 58 holds the former slot 59 (i = 1, close 401); without one it keeps its
    // own 400.
    EXPECT_EQ(r->minute.close[58], c.newBar ? 401 : 400) << c.what;
    EXPECT_EQ(r->minute.open[58], c.newBar ? 301 : 300) << c.what;
  }
}

TEST(StockPriceBars, TheLastMinuteSeriesWithBarsGivesTheFlag) {
  StockRecord r;
  r->minute_count = 1;
  r->minute2_count = 1;
  FillBars(r->minute, 1, Date(2026, 3, 5), Time(10, 0));
  FillBars(r->minute2, 1, Date(2026, 3, 5), Time(10, 0));
  // Series 1 starts a bar at gap 1, series 2 (gap 10) does not: no flag.
  auto out = talvoro::UpdatePriceBars(r.s, Tick(Key(Date(2026, 3, 5), Time(10, 2)), 10), 1, 10);
  EXPECT_FALSE(out.new_minute_bar);
  EXPECT_EQ(r->minute.stamps[59][0], Time(10, 2));
  EXPECT_EQ(r->minute2.stamps[59][0], Time(10, 0));
  // Now the roles are swapped: series 1 is 8 minutes past its 10:02 bar with a gap of 100, series
  // 2 exactly 10 minutes past its 10:00 bar with a gap of 10.
  out = talvoro::UpdatePriceBars(r.s, Tick(Key(Date(2026, 3, 5), Time(10, 10)), 10), 100, 10);
  EXPECT_TRUE(out.new_minute_bar);
  EXPECT_TRUE(out.has_bars);
  EXPECT_FALSE(out.new_day_bar);
  // A stock without bars keeps none.
  StockRecord empty;
  out = talvoro::UpdatePriceBars(empty.s, Tick(Key(Date(2026, 3, 5), Time(10, 10)), 10), 1, 1);
  EXPECT_FALSE(out.has_bars || out.new_minute_bar || out.new_day_bar);
  EXPECT_EQ(empty->daily_count, 0);
  // The price is stored even when there are no bars to update.
  EXPECT_EQ(empty->price, 10);
}

TEST(StockPriceBars, StockValues) {
  StockRecord r;
  r->base_price = 1000;
  r->rate = 3.5;
  talvoro::price_tick_s t = Tick(Key(Date(2026, 3, 5), Time(10, 0)), 1100, 40);
  // This value stands for "none", so the 3.5 already in the record survives.
  t.change_rate = -10000;  // no rate given
  t.count_changes = 1;
  t.volume = 5e9;
  t.low = 990;
  talvoro::UpdatePriceBars(r.s, t, 0, 0);
  EXPECT_EQ(r->rate, 3.5);
  EXPECT_EQ(r->price, 1100);
  // Computed from the previous close: (1100 - 1000) / 1000 x 100 = 10, independent of the stored
  // rate.
  EXPECT_DOUBLE_EQ(r->calc_rate, 10);
  EXPECT_EQ(r->tick_count, 1);
  EXPECT_EQ(r->day_volume, 5e9);
  // The integer volume is capped at the largest 32-bit value, while the floating-point day volume
  // keeps the full 5e9.
  EXPECT_EQ(r->volume, 2147483647);
  EXPECT_EQ(r->last_volume, 40);
  EXPECT_EQ(r->day_low, 990);
  EXPECT_EQ(r->day_high, 0);
  EXPECT_EQ(r->tick_changed, 1);
  // The same price counts no change; a rate above -10,000 is taken.
  t.change_rate = -9999;
  // Volumes of 0 mean nothing to store: the day volume and last volume of the first tick stay.
  t.volume = 0;
  t.bar_volume = 0;
  talvoro::UpdatePriceBars(r.s, t, 0, 0);
  EXPECT_EQ(r->tick_count, 1);
  EXPECT_EQ(r->rate, -9999);
  EXPECT_EQ(r->day_volume, 5e9);
  EXPECT_EQ(r->last_volume, 40);
  // Without a previous close the computed rate is 0.
  r->base_price = 0;
  // A base price of 0 cannot be divided by, so the rate falls back to 0; a null record below is
  // answered without bars.
  talvoro::UpdatePriceBars(r.s, t, 0, 0);
  EXPECT_EQ(r->calc_rate, 0);
  EXPECT_EQ(talvoro::UpdatePriceBars(nullptr, t, 0, 0).has_bars, false);
}

// The free counter is lowered first and then used as the slot, so 60 writes slot 59 and the next
// call slot 58. Bars must therefore arrive newest first. The first price is the close, the fourth
// the open.
TEST(StockPriceBars, HistoryBarsFillDownwardsThenOverwriteSlotZero) {
  StockRecord r;
  r->daily_free = 60;
  talvoro::AddHistoryBar(r.s, Time(0, 0), Date(2026, 3, 5), 400, 390, 410, 395, 1000);
  talvoro::AddHistoryBar(r.s, Time(0, 0), Date(2026, 3, 4), 380, 0, -1, 0, 0);
  EXPECT_EQ(r->daily_free, 58);
  EXPECT_EQ(r->daily_count, 2);
  EXPECT_EQ(r->newest_stamp[1], Date(2026, 3, 5));  // from the first bar
  EXPECT_EQ(r->daily.stamps[59][1], Date(2026, 3, 5));
  EXPECT_EQ(r->daily.open[59], 395);
  EXPECT_EQ(r->daily.close[58], 380);
  EXPECT_EQ(r->daily.low[58], 0);  // values of 0 or less are not stored
  EXPECT_EQ(r->daily.high[58], 0);
  struct Case {
    int32_t free;
    int slot;  // -1: nothing written
    int countAfter;
  } cases[] = {{0, 0, 60}, {1, 0, 61}, {-1, -1, 60}, {61, -1, 60}};
  // Free 1 writes slot 0 and still counts the bar; free 0 overwrites slot 0 without counting.
  // Values outside 0 to 60 write nothing.
  for (const Case& c : cases) {
    StockRecord f;
    f->daily_free = c.free;
    f->daily_count = 60;
    talvoro::AddHistoryBar(f.s, 1, 2, 77, 0, 0, 0, 0);
    EXPECT_EQ(f->daily_count, c.countAfter) << c.free;
    for (int i = 0; i < 60; ++i) {
      EXPECT_EQ(f->daily.close[i], i == c.slot ? 77 : 0) << c.free << " slot " << i;
    }
  }
}

TEST(StockPriceBars, SimulatedChanges) {
  StockRecord r;
  r->base_price = 1000;
  r->rate = 2;
  // With false the change is added to the current rate: 2 + 3 = 5, so the price is 1000 x 1.05 =
  // 1050. With true the given rate replaces the old one.
  talvoro::SetSimulatedChange(r.s, 3, false);
  EXPECT_DOUBLE_EQ(r->rate, 5);
  EXPECT_DOUBLE_EQ(r->price, 1050);
  EXPECT_DOUBLE_EQ(r->change, 50);
  talvoro::SetSimulatedChange(r.s, -10, true);
  EXPECT_DOUBLE_EQ(r->price, 900);
  EXPECT_DOUBLE_EQ(r->change, -100);
  EXPECT_EQ(r->tick_count, 0);
  // Applying sets the rate outright and, unlike the two calls above, counts as a price tick.
  talvoro::ApplySimulatedChange(r.s, 7);
  EXPECT_DOUBLE_EQ(r->rate, 7);
  EXPECT_DOUBLE_EQ(r->price, 1070);
  EXPECT_DOUBLE_EQ(r->change, 70);
  EXPECT_EQ(r->tick_count, 1);
  EXPECT_EQ(r->tick_changed, 1);
}

}  // namespace
