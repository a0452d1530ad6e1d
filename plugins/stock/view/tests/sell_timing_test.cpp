// The sell evaluation of one holdings entry without a view: slope bands, the
// profit rate, the ladder pass, the stop-loss, the buy-back and the sell
// decision.
#include "sell_timing.h"

#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"

namespace {

using talvoro::sell_timing_context_s;
using talvoro::sell_timing_result_s;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

constexpr uint32_t kTick = 100000;  // well past the 20,000 ms gap
// SYSTEMTIME puts the day of the week between month and day: this is Tuesday, 29 December 2026,
// 10:00:00, the time that the status texts below show.
const SYSTEMTIME kNow{2026, 12, 2, 29, 10, 0, 0, 0};

// A stock and its holdings entry: average 10,000, ten shares, the ladder
// thresholds 10, 11, ... (above any rate the tests use unless they set
// their own), no stop-loss.
struct Position {
  // calloc makes the counters, ticks, flags and pointers start at zero, so a test sets just the
  // fields it is about.
  Stock_s* stock = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  StockTrade_s* e = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  Position() {
    std::memcpy(stock->code, u"005930", 14);
    stock->price = 10000;
    stock->tick_count = 5;
    e->stock = stock;
    std::memcpy(e->code, u"005930", 14);
    e->kind = 1;
    e->buy_price = e->avg_price = 10000;
    e->quantity = 10;
    e->qty_ratio = 1;
    e->option.stop_loss_rate = -100;
    for (int i = 0; i < 30; ++i) e->levels[i].threshold = 10 + i;
  }
  // free accepts null, so owned_blocks[0] matters just in the test that puts a text there; such a
  // block has to come from malloc or calloc.
  ~Position() {
    std::free(e->owned_blocks[0]);
    std::free(e);
    std::free(stock);
  }
  Position(const Position&) = delete;
  Position& operator=(const Position&) = delete;
  // Sets the price that gives this profit rate against the average of 10,000: Rate(8) makes it
  // 10,800. A test that changes buy_price gets another rate.
  void Rate(double r) { stock->price = 10000 * (1 + r / 100); }
  // act 0 updates the rate, the ladder and the status text; act 2 also decides on stop-loss,
  // buy-back and sale. A test passes its own tick to place a pass later, while the clock time
  // stays kNow.
  sell_timing_result_s Eval(int act, const sell_timing_context_s& ctx = {}, uint32_t tick = kTick) {
    return talvoro::EvaluateSellTiming(e, act, ctx, tick, kNow);
  }
};

bool HasEvent(const sell_timing_result_s& r, int code, const std::string& text = {}) {
  for (const auto& ev : r.events)
    if (ev.code == code && (text.empty() || U(ev.text) == text)) return true;
  return false;
}

// ---- slope bands and the profit rate ----

TEST(SellTiming, SlopeBands) {
  // The falling bands include their lower edge and leave out the upper one: -7 is in band 1, -3
  // already in band 2, and -0.7 in none. The rising bands start at 2, 3 and 7 in the same way and
  // end before 15. NaN compares false, so it lands in no band.
  struct Case {
    double slope;
    int band;
    double ratio;
  } cases[] = {
      {-20, -1, 0}, {-15, 0, 3.5},   {-10, 0, 3.5},   {-7, 1, 2.0},  {-3.5, 1, 2.0},
      {-3, 2, 1.5}, {-2, 3, 0.5},    {-0.71, 3, 0.5}, {-0.7, -1, 0}, {0, -1, 0},
      {1, -1, 0},   {1.99, -1, 0},   {2, 7, 0.5},     {2.5, 7, 0.5}, {3, 8, 1.5},
      {7, 9, 2.0},  {14.99, 9, 2.0}, {15, -1, 0},     {100, -1, 0},  {std::numeric_limits<double>::quiet_NaN(), -1, 0},
  };
  for (const Case& c : cases) {
    double ratio = -1;
    EXPECT_EQ(talvoro::FindSlopeBand(c.slope, &ratio), c.band) << c.slope;
    EXPECT_DOUBLE_EQ(ratio, c.ratio) << c.slope;
  }
  EXPECT_EQ(talvoro::FindSlopeBand(2.5, nullptr), 7);
}

TEST(SellTiming, ProfitRate) {
  Position p;
  p.stock->price = 9400;
  EXPECT_DOUBLE_EQ(talvoro::ComputeProfitRate(p.stock, p.e), -6);
  EXPECT_DOUBLE_EQ(p.e->current_profit_rate, -6);
  p.e->sub_kind = 1;  // the inverse side gains when the price falls
  EXPECT_DOUBLE_EQ(talvoro::ComputeProfitRate(p.stock, p.e), 6);
  p.e->current_profit_rate = 42;
  EXPECT_EQ(talvoro::ComputeProfitRate(nullptr, p.e), 0);
  EXPECT_EQ(talvoro::ComputeProfitRate(p.stock, nullptr), 0);
  EXPECT_EQ(p.e->current_profit_rate, 42);  // not stored without both
  // Without an average price there is nothing to divide by: the rate is 0, and unlike in the null
  // cases it is stored.
  p.e->buy_price = 0;
  EXPECT_EQ(talvoro::ComputeProfitRate(p.stock, p.e), 0);
  EXPECT_EQ(p.e->current_profit_rate, 0);
}

// ---- the ladder ----

TEST(SellTiming, TwoLevelsFallBackInOnePass) {
  Position p;
  for (int i = 0; i < 30; ++i) p.e->levels[i].threshold = i;  // level k at k %
  // Three rising passes leave counts of 3, 2 and 1 on levels 3, 4 and 5, as each pass counts the
  // levels below the rate.
  for (double r : {3.5, 4.5, 5.5}) {
    p.Rate(r);
    p.Eval(0);
  }
  EXPECT_EQ(p.e->levels[5].above_count, 1);
  EXPECT_DOUBLE_EQ(p.e->top_level, 5);
  // 3.8 lies above level 3 and below 4 and 5, so level 3 counts a fourth pass while both upper
  // levels fall back and sell.
  p.Rate(3.8);
  const sell_timing_result_s r = p.Eval(0);
  const StockLadderLevel_s& l3 = p.e->levels[3];
  const StockLadderLevel_s& l4 = p.e->levels[4];
  const StockLadderLevel_s& l5 = p.e->levels[5];
  EXPECT_EQ(l3.above_count, 4);
  EXPECT_EQ(l3.in_zone_count, 0);
  EXPECT_EQ(l4.in_zone_count, 1);
  EXPECT_EQ(l4.sells, 1);
  EXPECT_EQ(l4.above_count, 2);  // the lowest level keeps its count
  EXPECT_EQ(l5.in_zone_count, 1);
  EXPECT_EQ(l5.above_count, 0);  // the next one loses it
  EXPECT_EQ(l4.sell_tick, kTick);
  EXPECT_EQ(r.selling_levels, 2);
  EXPECT_DOUBLE_EQ(p.e->top_level, 3);
  EXPECT_DOUBLE_EQ(p.e->fallback_threshold, 5);
  EXPECT_NEAR(p.e->level_rate, 3.8, 1e-9);
  EXPECT_DOUBLE_EQ(p.e->level_threshold, 5);
  // Each level has one line: a fallen one shows its sell time, one that is still held shows its
  // count and first time, and an untouched one just the threshold.
  EXPECT_NE(U(r.status).find("4.0%(4.0% 매도=10:00:00);\r\n5.0%(5.0% 매도=10:00:00);\r\n"), std::string::npos)
      << U(r.status);
  EXPECT_NE(U(r.status).find("3.0%(4_+3.0%=10:00:00);\r\n"), std::string::npos);
  EXPECT_NE(U(r.status).find("6.0%;\r\n"), std::string::npos);
  // Act 0 decides nothing: no level-sell tick, no events.
  EXPECT_EQ(p.e->level_tick, 0u);
  EXPECT_TRUE(r.events.empty());

  // The next pass: level 4 falls back again, level 5 is quiet.
  p.Eval(0);
  EXPECT_EQ(p.e->levels[4].in_zone_count, 2);
  EXPECT_EQ(p.e->levels[5].in_zone_count, 0);
}

TEST(SellTiming, ResetRequestAndMissingPriceStopTheLadder) {
  Position p;
  for (int i = 0; i < 30; ++i) p.e->levels[i].threshold = i;
  p.Rate(2.5);
  p.Eval(0);
  ASSERT_EQ(p.e->levels[2].above_count, 1);
  p.e->level_reset = 1;
  // The rate is still above level 2, yet its count ends at 0: the pass that serves the request
  // doesn't count the levels again.
  p.Eval(0);
  EXPECT_EQ(p.e->levels[2].above_count, 0);
  EXPECT_EQ(p.e->levels[0].first_above_tick, 0u);
  EXPECT_EQ(p.e->level_reset, 0);  // cleared with a valid rate
  // Without an average price: rate 0, the ladder cleared, the request kept.
  p.Eval(0);
  p.e->buy_price = 0;
  p.e->level_reset = 1;
  const sell_timing_result_s r = p.Eval(2);
  EXPECT_EQ(r.rate, 0);
  EXPECT_EQ(p.e->levels[2].above_count, 0);
  EXPECT_EQ(p.e->level_reset, 1);
  EXPECT_FALSE(r.queue_sell);
}

TEST(SellTiming, StatusTextIsCapped) {
  Position p;
  const size_t n = 6000;
  auto* text = static_cast<char16_t*>(std::calloc(n + 1, sizeof(char16_t)));
  for (size_t i = 0; i < n; ++i) text[i] = u'가';
  p.e->owned_blocks[0] = text;
  // The summary in owned_blocks[0] goes in front of the status text, and the whole is cut at the
  // limit, which is counted in UTF-16 units and not in UTF-8 bytes.
  const sell_timing_result_s r = p.Eval(2);
  EXPECT_EQ(r.status.size(), talvoro::kSellStatusMaxChars);
  // A short summary heads the text with its rule.
  std::u16string summary = u"●최저:5.0%";
  std::memcpy(text, summary.c_str(), (summary.size() + 1) * sizeof(char16_t));
  EXPECT_EQ(U(p.Eval(0).status).rfind("●최저:5.0%\r\n----------------\r\n10.0%;\r\n", 0), 0u);
}

TEST(SellTiming, LevelLinesReadAsTheirPrintfForms) {
  Position p;
  // Several values sit at the edge of rounding to one decimal: 0.35 is stored slightly below its
  // decimal value and prints as 0.3, 0.05 slightly above and prints as 0.1. Rounding by adding a
  // half first could give other digits than printf.
  const double values[] = {0.25, 0.35, 0.05, -0.05, 2.45, 12.75, -7.25, 1e15, -0.0, 33.349999, 5};
  for (size_t i = 0; i < 30; ++i) p.e->levels[i].threshold = values[i % (sizeof values / sizeof values[0])];
  p.e->levels[1].above_count = 12;
  p.e->levels[1].first_above_time = SYSTEMTIME{2026, 12, 2, 29, 9, 5, 7, 0};
  p.e->levels[2].in_zone_count = 1;
  p.e->levels[2].sell_time = SYSTEMTIME{2026, 12, 2, 29, 14, 30, 59, 0};
  p.e->buy_price = 0;  // the ladder stands still (and is cleared: set the counters after)
  std::u16string expected;
  // Without an average price the pass clears the counters set above, so all 30 lines take the
  // plain form.
  talvoro::sell_timing_result_s r = p.Eval(0);
  for (size_t i = 0; i < 30; ++i) expected += platform::StrFormatT(u"%.1f%%;\r\n", p.e->levels[i].threshold);
  EXPECT_EQ(U(r.status), U(expected));
  p.e->buy_price = 10000;
  p.Rate(-99);  // below every level, no fall-back below -95
  // The counters are set again because the pass before cleared them. first_above_time isn't: the
  // 09:05:07 expected below is the time set at the start, which that clearing leaves alone.
  p.e->levels[1].above_count = 12;
  p.e->levels[2].in_zone_count = 1;
  p.e->levels[2].above_count = 0;
  p.e->levels[2].sell_time = SYSTEMTIME{2026, 12, 2, 29, 14, 30, 59, 0};
  r = p.Eval(0);
  const std::string status = U(r.status);
  EXPECT_NE(status.find(U(platform::StrFormatT(u"%.1f%%(%d_+%.1f%%=%02d:%02d:%02d);\r\n", 0.35, 12, 0.35, 9, 5, 7))),
            std::string::npos)
      << status;
  EXPECT_EQ(status.find("0.1%(0.1% 매도="), std::string::npos);  // level 2 (0.05) was cleared below -95
}

// ---- the stop-loss ----

TEST(SellTiming, StopLoss) {
  struct Case {
    const char* what;
    double price, stop;
    int ticks;
    bool simulation;
    int event;  // 0: none
    bool queued;
  } cases[] = {
      {"-6 below -5 with live ticks", 9400, -5, 2, false, 22, true},
      {"-6 below -5 in simulation", 9400, -5, 0, true, 22, true},
      {"-6 below -5 without ticks", 9400, -5, 1, false, 23, false},
      {"stop-loss off", 9400, -100, 2, false, 0, false},
      {"-96 is not a rate to act on", 400, -5, 2, false, 0, false},
  };
  // Two ticks or the simulation let the stop-loss queue a sale with event 22; with one tick it is
  // reported as 23 and nothing is queued. In the fourth row the price is under stop_loss_price and
  // still nothing happens, so the rate limit decides, with -100 as off.
  for (const Case& c : cases) {
    Position p;
    p.stock->price = c.price;
    p.stock->tick_count = c.ticks;
    p.e->option.stop_loss_rate = c.stop;
    p.e->stop_loss_price = 9500;
    p.e->auto_sell = 1;
    sell_timing_context_s ctx;
    ctx.simulation = c.simulation;
    const sell_timing_result_s r = p.Eval(2, ctx);
    EXPECT_EQ(HasEvent(r, 22, "손절실시(잠시후)"), c.event == 22) << c.what;
    EXPECT_EQ(HasEvent(r, 23, "손절타임(자동꺼짐)"), c.event == 23) << c.what;
    EXPECT_EQ(r.queue_sell, c.queued) << c.what;
    if (c.event) {
      EXPECT_NE(U(r.status).find("손절실시 : 9400 (-6.0%) < ~ 9500 (-5.0 %) (10:00:00);\r\n"), std::string::npos)
          << c.what << U(r.status);
      EXPECT_DOUBLE_EQ(p.e->fallback_threshold, -5) << c.what;
      // The level tick is put 20,000 ms back, to 80,000, so the wait after a level sell counts as
      // over and a sale can be queued in the same pass.
      EXPECT_EQ(p.e->level_tick, kTick - 20000) << c.what;
      EXPECT_EQ(p.e->level_times[2].wHour, 10) << c.what;
    } else {
      EXPECT_EQ(p.e->level_tick, 0u) << c.what;
    }
    if (c.queued) {
      EXPECT_TRUE(HasEvent(r, 18, "매도타임(매도.큐에 넣음.자동)")) << c.what;
      EXPECT_EQ(p.e->sell_signals, 1) << c.what;
      EXPECT_EQ(p.e->signal_tick, kTick) << c.what;
      EXPECT_TRUE(r.set_tooltip) << c.what;
    }
  }
}

TEST(SellTiming, StopLossFollowUpResetsTheLadderOnce) {
  Position p;
  p.stock->price = 9400;
  p.e->option.stop_loss_rate = -5;
  p.e->auto_sell = 1;
  p.e->stop_loss_done = 1;
  // With stop_loss_done set, this pass asks for the ladder reset and clears the flag; the
  // stop-loss isn't carried out although -6 is below -5.
  sell_timing_result_s r = p.Eval(2);
  EXPECT_TRUE(r.reset_ladder);
  EXPECT_EQ(p.e->stop_loss_done, 0);
  EXPECT_FALSE(HasEvent(r, 22));
  EXPECT_FALSE(r.queue_sell);
  r = p.Eval(2);  // the next evaluation tests the stop-loss again
  EXPECT_FALSE(r.reset_ladder);
  EXPECT_TRUE(HasEvent(r, 22));
}

TEST(SellTiming, ActZeroDecidesNothing) {
  Position p;
  p.stock->price = 9400;
  p.e->option.stop_loss_rate = -5;
  p.e->auto_sell = 1;
  const sell_timing_result_s r = p.Eval(0);
  EXPECT_TRUE(r.events.empty());
  EXPECT_FALSE(r.queue_sell);
  EXPECT_FALSE(r.set_tooltip);
  EXPECT_DOUBLE_EQ(p.e->current_profit_rate, -6);
}

// ---- the sell decision ----

// A position whose level 0 (10 %) fell back now: rate 8 %, live ticks.
void FallBack(Position& p) {
  // A count of 1 stands for an earlier pass above 10 %, so the next Eval at 8 % sees level 0 fall
  // back.
  p.e->levels[0].above_count = 1;
  p.Rate(8);
}

TEST(SellTiming, HeuristicSlopeLetsTheSignalGoBeforeTheGap) {
  struct Case {
    const char* what;
    double lastRate;  // 3 s ago
    bool queued;
    int band;
    double ratio;
  } cases[] = {
      {"2.5 %/s: band 7", 0.5, true, 7, 0.5},
      {"1 %/s: no band", 5, false, -1, 0},
  };
  // The slope is the change of the rate since the last signal over the time passed: (8 - 0.5) / 3
  // s = 2.5, in band 7, and (8 - 5) / 3 s = 1, in none. Three seconds are inside the 20-second
  // gap, so it is the band that lets the sale through.
  for (const Case& c : cases) {
    Position p;
    FallBack(p);
    p.e->auto_sell = 1;
    p.e->signal_tick = kTick - 3000;
    p.e->signal_profit_rate = c.lastRate;
    p.e->max_rate = 1;
    sell_timing_context_s ctx;
    ctx.heuristic = true;
    const sell_timing_result_s r = p.Eval(2, ctx);
    EXPECT_EQ(r.queue_sell, c.queued) << c.what;
    EXPECT_EQ(p.e->since_signal, 3) << c.what;
    if (c.queued) {
      ASSERT_TRUE(HasEvent(r, 18)) << c.what;
      EXPECT_EQ(U(r.events.back().message), "시그널(H7:R2.500000:Q:0.500000)") << c.what;
      EXPECT_DOUBLE_EQ(p.e->qty_ratio, c.ratio) << c.what;
      EXPECT_DOUBLE_EQ(p.e->sell_slope, 2.5) << c.what;
      EXPECT_EQ(p.e->signal_tick, kTick - 3000) << c.what;  // not ready: the last signal stays
      EXPECT_EQ(p.e->signal_count, 1) << c.what;
      EXPECT_DOUBLE_EQ(p.e->signal_rate, 8) << c.what;
    } else {
      EXPECT_TRUE(HasEvent(r, 14, "휴리스틱-ON(체크)")) << c.what;
      EXPECT_NE(U(r.status).find("시그널(0:H-1:R1.000000:Q:0.000000)"), std::string::npos) << U(r.status);
      EXPECT_EQ(p.e->sell_signals, 0) << c.what;
    }
  }
  // Without the heuristic switch the same signal waits for the gap.
  Position p;
  FallBack(p);
  p.e->auto_sell = 1;
  p.e->signal_tick = kTick - 3000;
  p.e->signal_profit_rate = 0.5;
  const sell_timing_result_s r = p.Eval(2);
  EXPECT_FALSE(r.queue_sell);
  EXPECT_TRUE(r.events.empty());
  EXPECT_NE(U(r.status).find("*매도 실시(3s) : 8.0 % (3.0s) (현재등락:0.0 % /현재가:10800)"), std::string::npos)
      << U(r.status);
}

TEST(SellTiming, SellDecisions) {
  struct Case {
    const char* what;
    int autoSell, notifyOnly;
    double minRate, floor, stop;
    bool liquidation, target, inSellQueue, inNotifyQueue;
    bool sell, notify;
    int event;
  } cases[] = {
      {"auto-sell, take-profit reached", 1, 0, 0, 0, -100, false, false, false, false, true, false, 18},
      {"neither auto nor notify", 0, 0, 0, 0, -100, false, false, false, false, false, false, 21},
      {"below the take-profit floor", 1, 0, 5, 9, -100, false, false, false, false, false, false, 20},
      {"below the floor, liquidation target", 1, 0, 5, 9, -100, true, true, false, false, true, false, 18},
      {"below the floor, liquidation, no target", 1, 0, 5, 9, -100, true, false, false, false, false, false, 20},
      {"below the floor but below the stop", 1, 0, 5, 9, 9, false, false, false, false, true, false, 18},
      {"notify only", 0, 1, 0, 0, -100, false, false, false, false, false, true, 19},
      {"notify only, queued already", 0, 1, 0, 0, -100, false, false, false, true, false, false, 0},
      {"queued already", 1, 0, 0, 0, -100, false, false, true, false, false, false, 0},
  };
  // Each row has a rate of 8 and a fallen level 0. The floor of 9 holds the sale back, though 8 is
  // above the minimum of 5. Two things lift the floor: liquidation together with liquidate_target,
  // or a stop of 9, which 8 is below.
  for (const Case& c : cases) {
    Position p;
    FallBack(p);
    p.e->auto_sell = static_cast<uint8_t>(c.autoSell);
    p.e->notify_only = static_cast<uint8_t>(c.notifyOnly);
    p.e->option.min_take_profit_rate = c.minRate;
    p.e->take_profit_floor = c.floor;
    p.e->option.stop_loss_rate = c.stop;
    p.e->liquidate_target = c.target;
    sell_timing_context_s ctx;
    ctx.liquidation = c.liquidation;
    ctx.in_sell_queue = c.inSellQueue;
    ctx.in_notify_queue = c.inNotifyQueue;
    const sell_timing_result_s r = p.Eval(2, ctx);
    EXPECT_EQ(r.queue_sell, c.sell) << c.what;
    EXPECT_EQ(r.queue_notify, c.notify) << c.what;
    EXPECT_TRUE(r.set_tooltip) << c.what;
    if (c.event) {
      EXPECT_TRUE(HasEvent(r, c.event)) << c.what;
    } else {
      EXPECT_TRUE(r.events.empty()) << c.what;
    }
    EXPECT_EQ(p.e->sell_signals, c.sell ? 1 : 0) << c.what;
    if (c.event == 20 || c.event == 21) {
      EXPECT_NE(U(r.status).find("자동(" + std::to_string(c.autoSell) + ")/완판(0)/수신(5)/"), std::string::npos)
          << U(r.status);
    }
    // An entry already in the queue still gets its selling line in the text, but isn't queued a
    // second time.
    if (c.inSellQueue) {
      EXPECT_NE(U(r.status).find("*매도 실시"), std::string::npos) << c.what;
    }
  }
}

TEST(SellTiming, NoSaleWithoutASellingLevelOrLiveTicks) {
  struct Case {
    const char* what;
    bool fallBack;
    int ticks;
    bool liquidation;
    bool sell;
  } cases[] = {
      {"no selling level", false, 5, false, false},
      {"fewer than two ticks", true, 1, false, false},
      {"liquidation without a selling level", false, 5, true, true},
  };
  // liquidate_target is set in all three rows, so it has no effect without the liquidation switch
  // in the context. With the switch, no fallen level is needed.
  for (const Case& c : cases) {
    Position p;
    if (c.fallBack) FallBack(p);
    p.Rate(8);
    p.stock->tick_count = c.ticks;
    p.e->auto_sell = 1;
    p.e->liquidate_target = 1;
    sell_timing_context_s ctx;
    ctx.liquidation = c.liquidation;
    const sell_timing_result_s r = p.Eval(2, ctx);
    EXPECT_EQ(r.queue_sell, c.sell) << c.what;
    if (!c.sell) {
      EXPECT_NE(U(r.status).find("--------------\r\n매도비중("), std::string::npos) << c.what << U(r.status);
    }
  }
}

TEST(SellTiming, RepeatedSignalsTrackTheirRange) {
  Position p;
  FallBack(p);
  p.e->auto_sell = 1;
  p.Eval(2, {}, kTick);  // first signal
  EXPECT_DOUBLE_EQ(p.e->max_rate, 8);
  EXPECT_EQ(p.e->signal_count, 0);
  for (int i = 1; i <= 2; ++i) {
    p.Rate(8 - i);
    p.e->levels[0].above_count = 1;
    // The passes are exactly 20,000 ms apart, which is enough: the gap test includes its edge.
    p.Eval(2, {}, kTick + 20000 * i);
  }
  // signal_count counts the repeats, so three signals give 2. The rates 8, 7 and 6 leave a range
  // from 6 to 8.
  EXPECT_EQ(p.e->sell_signals, 3);
  EXPECT_EQ(p.e->signal_count, 2);
  EXPECT_DOUBLE_EQ(p.e->max_rate, 8);
  EXPECT_NEAR(p.e->min_rate, 6, 1e-9);
  EXPECT_EQ(p.e->signal_tick, kTick + 40000);
}

// ---- the buy-back ----

// Sold 5 of 15, a re-buy window of -3 .. -1 %, limit 5 shares.
void BuyBackPosition(Position& p) {
  p.e->auto_sell = 1;
  p.e->rebuy_on = 1;
  p.e->sold_qty = 5;
  p.e->rebuy_base_qty = 15;
  p.e->rebuy_limit = 5;
  p.e->rebuy_lower = -3;
  p.e->rebuy_upper = -1;
}

TEST(SellTiming, BuyBackEdgesAndCash) {
  struct Case {
    const char* what;
    double price;
    double cash;
    bool pending;
    bool buy;
    bool shortText;
  } cases[] = {
      {"inside the window", 9800, 1000000, false, true, false},
      {"at the upper edge", 9900, 1000000, false, false, false},
      {"at the lower edge", 9700, 1000000, false, false, false},
      {"cash short", 9800, 10000, false, false, true},
      {"a line still waits", 9800, 1000000, true, false, false},
  };
  // The prices stand for rates of -2, -1 and -3 %, and both edges are outside the window. Short
  // cash or a waiting line stops the purchase, but the window still counts as entered, so
  // rebuy_init and show_rebuy_limit are set.
  for (const Case& c : cases) {
    Position p;
    BuyBackPosition(p);
    p.stock->price = c.price;
    sell_timing_context_s ctx;
    ctx.per_order_money = 30000;
    ctx.available_cash = c.cash;
    ctx.order_line_pending = c.pending;
    const sell_timing_result_s r = p.Eval(2, ctx);
    EXPECT_EQ(r.buy_back, c.buy) << c.what;
    const bool inside = c.price == 9800;
    EXPECT_EQ(r.show_rebuy_limit, inside) << c.what;
    EXPECT_EQ(p.e->rebuy_init, inside ? 1 : 0) << c.what;
    EXPECT_FALSE(r.set_tooltip && inside) << c.what;  // the buy-back path ends without one
    EXPECT_EQ(HasEvent(r, 17, "재매수(자동)"), c.shortText) << c.what;
    // Evaluating doesn't record a purchase: rebuy_qty and signal_tick change in CommitBuyBack, so
    // a caller that places the line has to call that as well.
    EXPECT_EQ(p.e->signal_tick, 0u) << c.what;  // moves only with a line
    EXPECT_EQ(p.e->rebuy_qty, 0) << c.what;
    if (c.buy) {
      EXPECT_EQ(r.buy_back_qty, 3) << c.what;  // 30,000 / 9,800 = 3.06: three shares
      EXPECT_EQ(r.buy_back_amount, 29400) << c.what;
      const std::u16string message = talvoro::CommitBuyBack(p.e, r, kTick);
      EXPECT_EQ(p.e->rebuy_qty, 3);
      EXPECT_EQ(p.e->signal_tick, kTick);
      EXPECT_DOUBLE_EQ(p.e->signal_profit_rate, -2);
      EXPECT_EQ(
          U(message),
          "재매수(29400원, 주문수량:3.000000)(누적재매수:3.000000,한도:5.000000/현매도량:5.000000/금지:0.000000)");
    }
    if (c.shortText) {
      EXPECT_EQ(U(r.events[0].message),
                "재매수금.부족(29400원, 주문수량:3.000000)(누적재매수:0.000000,한도:5.000000/"
                "현매도량:5.000000/금지:0.000000)");
    }
  }
}

TEST(SellTiming, BuyBackLimitAndGap) {
  Position p;
  BuyBackPosition(p);
  p.stock->price = 9800;
  p.e->prohibited_qty = 8;  // 15 - 5 - 8 = 2 shares may come back
  sell_timing_context_s ctx;
  ctx.per_order_money = 100000;  // 10 shares asked
  ctx.available_cash = 1e9;
  // The limit of 5 comes down to 2 and is written back to the entry. The money would pay for
  // 100,000 / 9,800 = 10 whole shares, so the limit decides.
  sell_timing_result_s r = p.Eval(2, ctx);
  EXPECT_DOUBLE_EQ(p.e->rebuy_limit, 2);
  ASSERT_TRUE(r.buy_back);
  EXPECT_EQ(r.buy_back_qty, 2);  // never beyond the limit
  // The commit stores the two shares and the tick, and both refusals below rest on it. One second
  // later the gap still holds; 30 seconds later it is over, but the two shares have used up the
  // limit.
  talvoro::CommitBuyBack(p.e, r, kTick);
  // Within the gap, and then with the limit used up: nothing more.
  r = p.Eval(2, ctx, kTick + 1000);
  EXPECT_FALSE(r.buy_back);
  r = p.Eval(2, ctx, kTick + 30000);
  EXPECT_FALSE(r.buy_back);
  EXPECT_FALSE(r.queue_sell);
  // Without per-order money the split quantity is bought.
  Position q;
  BuyBackPosition(q);
  q.stock->price = 9800;
  q.e->split_qty = 4;
  // With 0 there is no amount to divide by the price, so split_qty gives the quantity; 4 is within
  // the limit of 5 and is taken whole.
  ctx.per_order_money = 0;
  r = q.Eval(2, ctx);
  ASSERT_TRUE(r.buy_back);
  EXPECT_EQ(r.buy_back_qty, 4);
}

}  // namespace
