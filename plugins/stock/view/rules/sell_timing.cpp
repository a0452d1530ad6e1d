// The sell evaluation of one holdings entry (see sell_timing.h).
#include "sell_timing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/base/format.h"
#include "sell_orders.h"

namespace talvoro {

namespace {

// Appends to the status text, which never grows beyond kSellStatusMaxChars
// (a surrogate pair is not split).
void Append(std::u16string& status, const std::u16string& text) {
  if (status.size() >= kSellStatusMaxChars) return;
  size_t room = kSellStatusMaxChars - status.size();
  if (text.size() <= room) {
    status += text;
    return;
  }
  if (room > 0 && (text[room - 1] & 0xFC00) == 0xD800) --room;
  status.append(text, 0, room);
}

// The ladder's status lines are written for every level of every entry on
// every refresh: their numbers are put together here instead of through the
// printf family. to_chars rounds exactly as "%.1f" does.
void PutFixed1(std::u16string& out, double v) {
  char buf[64];
  const auto done = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  if (done.ec != std::errc()) {
    out += platform::StrFormatT(u"%.1f", v);
    return;
  }
  out.append(buf, done.ptr);
}

void PutInt(std::u16string& out, int v) {
  char buf[16];
  const auto done = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, done.ptr);
}

// "%02d:%02d:%02d" of a time of day.
void PutClock(std::u16string& out, SYSTEMTIME t) {
  const int parts[3] = {t.wHour, t.wMinute, t.wSecond};
  for (int i = 0; i < 3; ++i) {
    if (i) out += u':';
    if (parts[i] < 10) out += u'0';
    PutInt(out, parts[i]);
  }
}

// One status line of a ladder level.
std::u16string LevelLine(const StockLadderLevel_s& level) {
  std::u16string line;
  line.reserve(48);
  PutFixed1(line, level.threshold);
  if (level.in_zone_count >= 1) {
    // "%.1f%%(%.1f%% 매도=%02d:%02d:%02d);\r\n"
    line += u"%(";
    PutFixed1(line, level.threshold);
    line += u"% 매도=";
    PutClock(line, level.sell_time);
  } else if (level.above_count >= 1) {
    // "%.1f%%(%d_+%.1f%%=%02d:%02d:%02d);\r\n"
    line += u"%(";
    PutInt(line, level.above_count);
    line += u"_+";
    PutFixed1(line, level.threshold);
    line += u"%=";
    PutClock(line, level.first_above_time);
  } else {
    // "%.1f%%;\r\n"
    line += u"%;\r\n";
    return line;
  }
  line += u");\r\n";
  return line;
}

void AddEvent(sell_timing_result_s& result, int code, const char16_t* text, const std::u16string& message) {
  result.events.push_back({code, text, message});
}

// The ladder summary text of the entry (its first owned block), cut at the
// status text's size.
std::u16string LadderSummary(const StockTrade_s* entry) {
  const auto* text = static_cast<const char16_t*>(entry->owned_blocks[0]);
  if (!text) return {};
  size_t n = 0;
  while (n < kSellStatusMaxChars && text[n]) ++n;
  return std::u16string(text, n);
}

}  // namespace

int FindSlopeBand(double slope, double* ratio) { return FindSlopeBand(slope, ratio, nullptr, nullptr); }

int FindSlopeBand(double slope, double* ratio, const double* bounds, const double* ratios) {
  if (!bounds || !ratios) {
    bounds = kSlopeBounds;
    ratios = kSlopeRatios;
  }
  double q = 0;
  int band = -1;
  // The first bound greater than the slope (a slope that is not a number
  // finds none).
  int k = 0;
  while (k < kSlopeBandCount && !(bounds[k] > slope)) ++k;
  if (k > 0 && k < kSlopeBandCount) {
    q = ratios[k - 1];
    band = q > 0 ? k - 1 : -1;
  }
  if (ratio) *ratio = q;
  return band;
}

double ComputeProfitRate(const Stock_s* stock, StockTrade_s* entry) {
  if (!stock || !entry) return 0;
  const double average = entry->buy_price;
  double rate = 0;
  if (average > 0) {
    const double price = stock->price;
    rate = entry->sub_kind == 1 ? (average - price) / average * 100.0 : (price - average) / average * 100.0;
    if (!std::isfinite(rate)) rate = 0;
  }
  entry->current_profit_rate = rate;
  return rate;
}

sell_timing_result_s EvaluateSellTiming(StockTrade_s* e, int act, const sell_timing_context_s& ctx, uint32_t tick,
                                        const SYSTEMTIME& now) {
  sell_timing_result_s res;
  if (!e) return res;
  std::u16string& status = res.status;
  const uint32_t gap = ctx.signal_gap_ms;

  // 1. The ladder summary heads the status text.
  const std::u16string summary = LadderSummary(e);
  if (!summary.empty()) Append(status, platform::StrFormatT(u"%s\r\n----------------\r\n", summary));
  e->event_values[0] = 0;
  e->level_rate = 0;

  // 2. The profit rate; without an average buy price (or a price that is not
  // a number) it is 0 and the ladder stands still.
  Stock_s* stock = e->stock;
  const double price = stock ? stock->price : 0;
  bool valid = false;
  double r = 0;
  if (stock && e->buy_price > 0) {
    r = ComputeProfitRate(stock, e);
    valid = std::isfinite(price);
  }
  e->current_profit_rate = r;
  res.rate = r;

  // 3. The ladder pass.
  double highest = 0;
  bool anyAbove = false;
  if (valid && !e->level_reset) {
    bool fellBack = false;
    for (StockLadderLevel_s& level : e->levels) {
      const double threshold = level.threshold;
      if (r > threshold) {
        ++level.total_above;
        ++level.above_count;
        level.in_zone_count = 0;
        level.sell_tick = 0;
        if (level.first_above_tick == 0) {
          level.first_above_tick = tick;
          level.first_above_time = now;
        }
        e->event_values[0] = price;
        e->event_values[1] = 0;
        e->event_values[2] = level.value2;
        e->level_rate = r;
        e->level_threshold = threshold;
        highest = anyAbove ? std::max(highest, threshold) : threshold;
        anyAbove = true;
      } else if (level.above_count <= 0) {
        level.above_count = 0;
        level.in_zone_count = 0;
      } else if (r >= kSellRateFloor) {
        // A fall-back: only the lowest level that falls back in this pass
        // keeps its above counter.
        e->event_values[1] = level.value1;
        e->level_rate = r;
        e->level_threshold = threshold;
        ++level.in_zone_count;
        ++level.sells;
        level.sell_tick = tick;
        level.sell_time = now;
        if (fellBack) level.above_count = 0;
        fellBack = true;
      } else {
        level.in_zone_count = 0;
      }
    }
  } else {
    for (StockLadderLevel_s& level : e->levels) {
      level.first_above_tick = level.sell_tick = 0;
      level.above_count = level.in_zone_count = 0;
    }
  }
  if (valid) e->level_reset = 0;
  e->top_level = anyAbove ? highest : 0;

  // 4. One status line per level.
  int sellingLevels = 0;
  bool levelTickFound = false;
  uint32_t levelTick = 0;
  status.reserve(status.size() + 30 * 32);
  for (const StockLadderLevel_s& level : e->levels) {
    const double threshold = level.threshold;
    Append(status, LevelLine(level));
    if (level.in_zone_count >= 1) {
      ++sellingLevels;
      e->fallback_threshold = threshold;
      e->level_times[0] = level.first_above_time;
      e->level_times[1] = level.sell_time;
      e->level_times[2] = now;
      levelTick = tick - gap;
      levelTickFound = true;
    }
  }
  res.selling_levels = sellingLevels;
  if (act == 0) return res;

  // 5. The stop-loss.
  const double stopRate = e->option.stop_loss_rate;
  const int ticks = stock ? stock->tick_count : 0;
  if (e->stop_loss_done) {
    // The position was bought again after a stop-loss sale: the ladder
    // starts over, no stop-loss this time.
    res.reset_ladder = true;
    e->stop_loss_done = 0;
    sellingLevels = 0;
    if (levelTickFound) e->level_tick = levelTick;
  } else if (r > kSellRateFloor && r < stopRate) {
    const std::u16string line =
        platform::StrFormatT(u"손절실시 : %.0f (%.1f%%) < ~ %.0f (%.1f %%) (%02d:%02d:%02d);\r\n", price, r,
                             e->stop_loss_price, stopRate, now.wHour, now.wMinute, now.wSecond);
    Append(status, line);
    e->fallback_threshold = stopRate;
    e->level_times[0] = e->level_times[1] = e->level_times[2] = now;
    if (e->level_tick == 0) e->level_tick = tick - gap;
    if (ticks >= 2 || ctx.simulation) {
      sellingLevels = 1;
      AddEvent(res, 22, u"손절실시(잠시후)", line);
    } else if (sellingLevels >= 1) {
      AddEvent(res, 22, u"손절실시(잠시후)", line);
    } else {
      AddEvent(res, 23, u"손절타임(자동꺼짐)", line);
    }
  } else if (levelTickFound) {
    e->level_tick = levelTick;
  }
  res.selling_levels = sellingLevels;

  // 6. The buy-back.
  if (e->auto_sell && e->rebuy_on == 1 && e->rebuy_block == 0 && price > 0 && e->quantity > 0 && e->sold_qty > 0 &&
      e->rebuy_lower < r && r < e->rebuy_upper && e->rebuy_limit > e->rebuy_qty && e->rebuy_limit > 0) {
    if (!e->rebuy_init) {
      double limit = e->rebuy_base_qty - e->sold_qty - e->prohibited_qty;
      limit = std::max(0.0, std::min(limit, e->sold_qty));
      e->rebuy_limit = limit;
      e->rebuy_init = 1;
      res.show_rebuy_limit = true;
    }
    const double room = e->rebuy_limit - e->rebuy_qty;
    if (room > 0 && static_cast<uint32_t>(tick - e->signal_tick) >= gap) {
      double q = ctx.per_order_money > 0 ? ctx.per_order_money / price : e->split_qty;
      // Never more than the limit leaves: the buy-back takes back part of
      // what was sold, no more.
      q = std::min(q, room);
      const double shares = static_cast<double>(WholeShares(q));
      if (shares >= 1) {
        const double amount = std::floor(shares * price);
        if (ctx.available_cash >= amount) {
          // One order line per decision: while a line of the code still
          // waits, nothing more is bought.
          if (!ctx.order_line_pending) {
            res.buy_back = true;
            res.buy_back_qty = shares;
            res.buy_back_amount = amount;
          }
        } else {
          AddEvent(res, 17, u"재매수(자동)", BuyBackShortText(e, amount, shares));
        }
      }
    }
    return res;
  }

  // 7. The sell decision.
  const double stockRate = stock ? stock->rate : 0;
  const bool liquidation = ctx.liquidation && e->liquidate_target;
  res.set_tooltip = true;
  if (r < kSellRateFloor || (ticks < 2 && !ctx.simulation) ||
      (!liquidation && (e->level_tick == 0 || sellingLevels < 1))) {
    Append(status,
           platform::StrFormatT(
               u"--------------\r\n매도비중(%.1f %%) (%.1fs) (현재등락:%.1f %% /현재가:%.0f)\r\n손절기준 : %.1f "
               u"%% (%.0f)\r\n",
               e->level_rate, 0.0, stockRate, price, stopRate, e->stop_loss_price));
    return res;
  }
  const uint32_t elapsed = tick - e->signal_tick;
  e->since_signal = static_cast<int32_t>(elapsed / 1000);
  const bool ready = elapsed >= gap;
  double slope = 0, ratio = 1.0;
  int band = -1;
  const double seconds = e->since_signal;
  if (!ready && ctx.heuristic && seconds >= 1.5) {
    slope = (r - e->signal_profit_rate) / seconds;
    band = FindSlopeBand(slope, &ratio, ctx.level_rates, ctx.level_values);
  }
  const std::u16string waitText =
      platform::StrFormatT(u"--------------\r\n*매도 실시(%ds) : %.1f %% (%.1fs) (현재등락:%.1f %% /현재가:%.0f)\r\n",
                           e->since_signal, e->level_rate, seconds, stockRate, price);
  if (e->quantity <= 0 || (!ready && band < 0)) {
    if (!ctx.heuristic) {
      Append(status, waitText);
    } else {
      const std::u16string text = platform::StrFormatT(u"시그널(%d:H%d:R%f:Q:%f)", ready ? 1 : 0, band, slope, ratio);
      Append(status, text);
      AddEvent(res, 14, u"휴리스틱-ON(체크)", text);
    }
    return res;
  }
  const double minRate = e->option.min_take_profit_rate;
  const bool takeProfit = !(minRate > 0 && r < e->take_profit_floor);
  const bool belowStop = stopRate > r;
  if ((!e->auto_sell && !e->notify_only) || (!liquidation && !takeProfit && !belowStop)) {
    const std::u16string text = platform::StrFormatT(
        u"자동(%d)/완판(%d)/수신(%d)/전매(%d)/시그널(%d:H%d:R%f:Q:%f)/인버스(%d)/현재가(%f)/손절(%.2f)/"
        u"최소익절율(%.2f)/"
        u"매도시작(%d)",
        e->auto_sell, e->remove_flag, ticks, liquidation ? 1 : 0, takeProfit ? 1 : 0, band, slope, ratio, e->sub_kind,
        price, stopRate, minRate, e->sell_started);
    Append(status, text);
    if (e->auto_sell)
      AddEvent(res, 20, u"매도타임(자동꺼짐)", text);
    else
      AddEvent(res, 21, u"매도타임(스킵됨)", text);
    return res;
  }
  if (!e->auto_sell) {
    // Notified only, once while it waits.
    if (!ctx.in_notify_queue) {
      res.queue_notify = true;
      AddEvent(res, 19, u"매도타임(SMS.큐에 넣음)", u"");
    }
    return res;
  }
  if (ctx.in_sell_queue) {
    // Queued already, or its order is being sent.
    Append(status, waitText);
    return res;
  }
  ++e->sell_signals;
  e->signal_rate = r;
  e->sell_slope = slope;
  e->qty_ratio = ratio > 0 ? ratio : 1.0;
  if (e->signal_tick == 0 || elapsed < 1000) {
    e->max_rate = e->min_rate = r;
  } else {
    ++e->signal_count;
    if (e->signal_count >= 2) {
      e->slope2 = slope;
      e->max_rate = std::max(e->max_rate, r);
      e->min_rate = std::min(e->min_rate, r);
    }
  }
  if (ready) {
    e->signal_profit_rate = r;
    e->signal_tick = tick;
  }
  res.queue_sell = true;
  AddEvent(res, 18, u"매도타임(매도.큐에 넣음.자동)",
           platform::StrFormatT(u"시그널(H%d:R%f:Q:%f)", band, slope, ratio));
  return res;
}

std::u16string CommitBuyBack(StockTrade_s* e, const sell_timing_result_s& result, uint32_t tick) {
  if (!e || !result.buy_back) return {};
  e->rebuy_qty += result.buy_back_qty;
  e->signal_tick = tick;
  e->signal_profit_rate = result.rate;
  return platform::StrFormatT(u"재매수(%.0f원, 주문수량:%f)(누적재매수:%f,한도:%f/현매도량:%f/금지:%f)",
                              result.buy_back_amount, result.buy_back_qty, e->rebuy_qty, e->rebuy_limit, e->sold_qty,
                              e->prohibited_qty);
}

std::u16string BuyBackShortText(const StockTrade_s* e, double amount, double qty) {
  if (!e) return {};
  return platform::StrFormatT(u"재매수금.부족(%.0f원, 주문수량:%f)(누적재매수:%f,한도:%f/현매도량:%f/금지:%f)", amount,
                              qty, e->rebuy_qty, e->rebuy_limit, e->sold_qty, e->prohibited_qty);
}

}  // namespace talvoro
