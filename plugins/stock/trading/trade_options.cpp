#include "trade_options.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace talvoro {
namespace {

bool PerLoanApplied(const TradeRulesContext& ctx) {
  return ctx.options->sell_by_each_loan == ctx.sell_by_each_loan_applied;
}

bool Overseas(const Stock_s* stock) {
  if (!stock) return false;
  char m = stock->market;
  return m == 'D' || m == 'N' || m == 'H' || m == 'A';
}

// Replaces an owned text of the entry with a C-heap copy of `text`.
void SetOwnedText(void*& slot, const QString& text) {
  free(slot);
  size_t n = static_cast<size_t>(text.size());
  auto* copy = static_cast<char16_t*>(malloc((n + 1) * sizeof(char16_t)));
  if (copy) {
    memcpy(copy, text.utf16(), n * sizeof(char16_t));
    copy[n] = 0;
  }
  slot = copy;
}

// The entry receives the option's sell weight and stop-loss rate.
void TakeRates(StockTrade_s* entry, const trade_opt_s* option) {
  entry->sell_weight = option->sell_weight;
  entry->option.stop_loss_rate = option->stop_loss_rate;
}

void CopyOption(StockTrade_s* entry, const trade_opt_s* option) {
  entry->option = *option;
  entry->option.copy_valid = 1;
}

}  // namespace

trade_opt_s* FindOrCreateTradeOption(TradeRulesContext& ctx, StockTrade_s* entry, const char16_t* code, int kind,
                                     uint32_t loanDate, uint8_t side, int createMode, int* created, int autoSell,
                                     double minTakeProfitRate, double stopLossRate, double sellWeight,
                                     int firstListing, int userSet, int checkNumber) {
  if (created) *created = 0;
  if (!code || !ctx.set) return nullptr;
  if (*code == u'A' || *code == u'B') ++code;
  trade_opt_s key{};
  StockSetText(key.code, code);
  key.kind = kind;
  key.loan_date = loanDate;
  key.side = side;
  const int check = checkNumber < 0 ? ctx.balance_requests : checkNumber;

  auto it = ctx.set->find(&key);
  if (it != ctx.set->end()) {
    trade_opt_s* option = it->first;
    if (createMode == 0) return option;
    if (firstListing == 0 && !option->in_use && PerLoanApplied(ctx)) {
      option->default_rates = 1;
      if (entry) entry->option.default_rates = 1;
    } else {
      option->default_rates = 0;
    }
    option->in_use = 1;
    if (entry) entry->option.in_use = 1;
    option->line = entry;
    it->second = entry;
    if (createMode == 1 && option->user_set == 1) {
      if (autoSell != -1) option->auto_sell = static_cast<uint8_t>(autoSell);
      option->sell_weight = sellWeight;
      option->stop_loss_rate = stopLossRate;
      option->min_take_profit_rate = minTakeProfitRate;
      option->check_number = check;
      if (userSet != -1) option->user_set = static_cast<uint8_t>(userSet);
      if (userSet != 0) option->set_once = 0;
    }
    if (entry) {
      if (!entry->option.copy_valid) {
        CopyOption(entry, option);
      } else {
        entry->option.min_take_profit_rate = minTakeProfitRate;
        TakeRates(entry, option);
      }
    }
    return option;
  }
  if (createMode == 0) return nullptr;

  auto* option = static_cast<trade_opt_s*>(calloc(1, sizeof(trade_opt_s)));
  if (!option) return nullptr;
  *option = key;
  const bool listingTime = ctx.balance_requests == 1 || ctx.favor_syncs >= 1;
  if ((ctx.balance_requests == 1 || (ctx.favor_syncs >= 1 && ctx.balance_requests >= 1)) && PerLoanApplied(ctx)) {
    option->auto_sell = static_cast<uint8_t>(autoSell == -1 ? 0 : autoSell);
    option->account_active = 1;
  }
  if (listingTime) option->default_rates = PerLoanApplied(ctx) && firstListing != 1 ? 1 : 0;
  option->in_use = 1;
  option->check_number = check;
  option->sell_weight = sellWeight;
  option->stop_loss_rate = stopLossRate;
  option->min_take_profit_rate = minTakeProfitRate;
  if (userSet != -1) option->user_set = static_cast<uint8_t>(userSet);
  if (option->user_set) option->set_once = 0;
  if (entry) {
    TakeRates(entry, option);
    CopyOption(entry, option);
    option->line = entry;
  }
  ctx.set->emplace(option, entry);
  if (created) *created = 1;
  return option;
}

int ApplyTradeOption(StockTrade_s* entry, trade_opt_s* option, int takeAutoSell, int takeValues) {
  if (!entry || !option) return 0;
  uint8_t bits = 0;
  if (takeAutoSell && entry->option.auto_sell != option->auto_sell) {
    entry->auto_sell = option->auto_sell;
    entry->option.auto_sell = option->auto_sell;
    bits |= 1;
  }
  if (takeValues == 1) {
    auto differs = [](double a, double b) { return std::fabs(a - b) >= 0.001; };
    trade_opt_s& copy = entry->option;
    if (differs(copy.sell_weight, option->sell_weight)) {
      entry->sell_weight = copy.sell_weight = option->sell_weight;
      bits |= 8;
    }
    if (differs(copy.stop_loss_rate, option->stop_loss_rate)) {
      copy.stop_loss_rate = option->stop_loss_rate;
      bits |= 2;
    }
    if (differs(copy.min_take_profit_rate, option->min_take_profit_rate)) {
      copy.min_take_profit_rate = option->min_take_profit_rate;
      bits |= 4;
    }
    if (differs(copy.ladder_step, option->ladder_step)) {
      copy.ladder_step = option->ladder_step;
      bits |= 16;
    }
    if (differs(copy.split_amount, option->split_amount)) {
      copy.split_amount = option->split_amount;
      bits |= 16;
    }
  }
  if (bits) entry->option_changes = bits;
  option->line = entry;
  return 1;
}

void ResetLadderCounters(StockTrade_s* entry) {
  if (!entry) return;
  for (StockLadderLevel_s& level : entry->levels) {
    level.above_count = level.in_zone_count = level.total_above = level.sells = 0;
    level.first_above_tick = level.sell_tick = 0;
  }
}

void BuildTakeProfitLadder(TradeRulesContext& ctx, StockTrade_s* entry, void* row, int side, double step,
                           int resetCounters, int strongAllowed, int resetMinRate) {
  if (!entry) return;
  const stock_option_s& o = *ctx.options;
  double m = entry->option.min_take_profit_rate;

  if (o.stop_sell_downward_rate < 0) {
    entry->take_profit_floor = m + o.stop_sell_downward_rate;
    if (entry->take_profit_floor < o.stop_pluscut_rate) entry->take_profit_floor = o.stop_pluscut_rate;
  } else {
    entry->take_profit_floor = o.stop_pluscut_rate;
  }
  if (o.re_buy_start_rate < 0 && o.re_buy_end_rate < 0 && o.re_buy_end_rate < o.re_buy_start_rate) {
    entry->rebuy_upper = m + o.re_buy_start_rate;
    entry->rebuy_lower = m + o.re_buy_end_rate;
  } else {
    entry->rebuy_upper = entry->rebuy_lower = 0;
  }
  if (step < 1.0) step = ctx.view->profit_rate_gap;
  const double highStep = step * o.upper_range_scale;

  bool strong = false;
  if (entry->stock && entry->avg_price > 0) {
    const double p = (entry->stock->price - entry->avg_price) / entry->avg_price * 100.0;
    if (resetMinRate) {
      m = p - 2.0;
      entry->option.min_take_profit_rate = m;
      entry->min_take_profit = m;
      if (row && ctx.take_profit_cell) ctx.take_profit_cell(row, entry, m);
    }
    strong = p >= 8.0 && std::fabs(p - (m + step)) <= 1.0 && step <= 2.0;
    if (strong && strongAllowed) entry->option.strong_ladder = 1;
  }

  int n = 0;
  for (int i = 0; i < kLadderLevels; ++i, ++n) {
    StockLadderLevel_s& level = entry->levels[i];
    if (i == 0) {
      level.threshold = m;
    } else if (i == 1 && strong && strongAllowed) {
      level.threshold = m + (n + 1) * step;
      ++n;
    } else if (i < 15) {
      level.threshold = m + n * step;
    } else {
      level.threshold = entry->levels[i - 1].threshold + highStep;
    }
    if (resetCounters) {
      level.above_count = level.in_zone_count = level.total_above = 0;
      level.first_above_tick = level.sell_tick = 0;
    }
  }

  const double first = entry->levels[0].threshold;
  if (side == 1) {
    SetOwnedText(entry->owned_blocks[1], QString::asprintf("매수 등락률= %.1f%% (간격:%.1f%%)", first, step));
  } else {
    const char* mark = entry->auto_sell ? (entry->order_side == 1 ? "▼" : "●") : "";
    SetOwnedText(entry->owned_blocks[0],
                 QString::asprintf("%s최저:%.1f%%, %.1f%% 간격\n%s재매수(%.1f%% ~ %.1f%%)", mark, first, step,
                                   entry->rebuy_on ? "★" : "", entry->rebuy_lower, entry->rebuy_upper));
  }
}

void ComputeSplitSellOrder(TradeRulesContext& ctx, StockTrade_s* entry, Stock_s* stock, double value) {
  if (!entry) return;
  if (!stock) stock = entry->stock;
  const stock_option_s& o = *ctx.options;
  const double price = stock ? stock->price : 0.0;
  const double usd = Overseas(stock) && o.currency_usd > 1.0 ? o.currency_usd : 1.0;
  const double available = entry->sellable_qty;

  double v = value > 0 ? value : ctx.view->split_order_won;
  if (v > kSplitOrderMax) v = kSplitOrderMax;

  if (v >= kSplitAmountFrom) {
    entry->split_amount = v;
    if (price <= 0) {
      entry->split_qty = 0;
      return;
    }
    double qty = v / usd / price;
    if (qty > available) {
      qty = available;
      entry->split_amount = qty * price;
    }
    entry->split_qty = qty;
    return;
  }

  double percent = std::fabs(v);
  if (percent > 100) percent = 100;
  double qty = percent * available / 100.0;
  entry->split_qty = qty;
  if (price <= 0) {
    entry->split_amount = 0;
    return;
  }
  double amount = price * qty;
  if (amount > kSplitOrderMax) {
    amount = kSplitOrderMax / usd;
    qty = amount / price;
  } else if (amount < o.min_order_money) {
    amount = o.min_order_money / usd;
    qty = amount / price;
  }
  // One share at the least, but only of a position that holds one.
  if (qty < 1.0 && available >= 1.0) qty = 1.0;
  entry->split_amount = amount;
  entry->split_qty = qty;
}

void ApplySellWeight(TradeRulesContext& ctx, StockTrade_s* entry, Stock_s* stock, int flags, int value,
                     double splitAmount) {
  if (!entry) return;
  const double held = entry->quantity;
  entry->sellable_qty = entry->sell_weight < 100 ? held * entry->sell_weight / 100.0 : held;
  ComputeSplitSellOrder(ctx, entry, stock, splitAmount);
  entry->prohibited_qty = held - entry->sellable_qty;
  if (flags & 1) entry->rebuy_limit = entry->sellable_qty - entry->prohibited_qty;
  if (flags & 2) entry->rebuy_qty = 0;
  entry->rebuy_base_qty = held;
  entry->weight_value = value;
  entry->rebuy_block = 0;
}

int SetSellWeight(TradeRulesContext& ctx, StockTrade_s* entry, Stock_s* stock, int weight) {
  if (weight < 5 || weight > 100) weight = 100;
  if (!entry) return weight;
  entry->rebuy_block = 0;
  entry->weight_value = 0;
  entry->sell_weight = weight;
  entry->rebuy_qty = 0;
  entry->rebuy_base_qty = entry->quantity;
  ApplySellWeight(ctx, entry, stock, 3, 0, entry->option.split_amount);
  entry->option.sell_weight = weight;
  return weight;
}

void ResetSellBase(TradeRulesContext& ctx, StockTrade_s* entry, int value, int flags) {
  if (!entry) return;
  ApplySellWeight(ctx, entry, entry->stock, flags, value, entry->option.split_amount);
}

void NormalizePerOrderMoney(TradeRulesContext& ctx, bool force) {
  stock_option_s& o = *ctx.options;
  stock_view_settings_s& s = *ctx.view;
  int unit = s.split_order_10k;
  if (unit < -50) unit = -50;
  if (unit > 1000) unit = 1000;
  const double money = unit > 0 ? unit * 10000.0 : unit;
  const bool changed = unit != s.split_order_10k || money != s.split_order_won || o.split_sell_money != money ||
                       o.split_sell_unit != unit;
  s.split_order_10k = unit;
  s.split_order_won = money;
  o.split_sell_money = money;
  o.split_sell_unit = unit;
  if (changed || force) o.changed = 1;
}

void NormalizeSplitBuyMoney(stock_option_s* options) {
  if (!options) return;
  int unit = options->split_buy_unit;
  if (unit < 1) unit = 1;
  if (unit > 300) unit = 300;
  options->split_buy_unit = unit;
  options->split_buy_money = unit * 10000.0;
}

void ClearTradeOptions(TradeOptMap* set) {
  if (!set) return;
  for (auto& pair : *set) free(pair.first);
  set->clear();
}

}  // namespace talvoro

namespace talvoro {
namespace {

constexpr qsizetype kOptionTextMax = 3999;

int DigitValue(const QString& field) {
  return !field.isEmpty() && field[0].isDigit() ? field[0].digitValue() : 0;
}

uint32_t DateValue(const QString& text) {
  uint32_t value = 0;
  int digits = 0;
  for (QChar c : text) {
    if (!c.isDigit()) continue;
    if (++digits > 8) break;
    value = value * 10 + static_cast<uint32_t>(c.digitValue());
  }
  return value;
}

bool ValuesDiffer(const trade_opt_s& a, const trade_opt_s& b) {
  return a.stop_loss_rate != b.stop_loss_rate || a.min_take_profit_rate != b.min_take_profit_rate ||
         a.sell_weight != b.sell_weight || a.ladder_step != b.ladder_step || a.split_amount != b.split_amount;
}

double Finite(const QString& field) {
  bool ok = false;
  double v = field.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

uint8_t ByteOf(const QString& field) {
  bool ok = false;
  int v = field.toInt(&ok);
  return ok ? static_cast<uint8_t>(v) : 0;
}

}  // namespace

int ParseTradeOptionsText(TradeRulesContext& ctx, const char* text, std::u16string* codes, int stamp, int revision,
                          int mode, int takeFlags, int newer, int clearFirst) {
  if (clearFirst) ClearTradeOptions(ctx.set);
  if (!text || !ctx.set) return 0;
  const QString decoded = QString::fromUtf8(QByteArray::fromBase64(QByteArray(text)));
  const stock_view_settings_s& view = *ctx.view;
  const bool flagTime =
      takeFlags && ((ctx.option_syncs == 0 && ctx.options->auto_trade_on_start) ||
                    (ctx.balance_requests >= 1 && ctx.favor_syncs > 1 && newer && revision > ctx.last_option_revision));
  int result = 0;
  for (QString entryText : decoded.split(u';', Qt::SkipEmptyParts)) {
    entryText.truncate(kOptionTextMax);
    const QStringList fields = entryText.split(u':');
    auto field = [&](int i) { return i < fields.size() ? fields[i].left(kOptionTextMax) : QString(); };
    if (field(0).isEmpty()) continue;

    trade_opt_s parsed{};
    const std::u16string code = field(0).toStdU16String();
    StockSetText(parsed.code, code.c_str());
    if (codes) *codes += std::u16string(parsed.code) + u"/";
    parsed.split_account = static_cast<uint8_t>(DigitValue(field(2)));
    parsed.kind = DigitValue(field(3));
    const std::u16string loan = field(4).toStdU16String();
    StockSetText(parsed.loan_text, loan.c_str());
    parsed.loan_date = DateValue(field(4));
    int candidate = -1;
    if (flagTime && !field(5).isEmpty()) candidate = DigitValue(field(5));
    parsed.server_flag1 = ByteOf(field(6));
    parsed.server_value1 = Finite(field(7));
    parsed.sell_weight = Finite(field(8));
    parsed.stop_loss_rate = Finite(field(9));
    parsed.min_take_profit_rate = Finite(field(10));
    parsed.server_value2 = Finite(field(11));
    parsed.server_flag2 = ByteOf(field(15));
    double step = view.profit_rate_gap;
    if (ctx.use_option_values) {
      step = Finite(field(16));
      if (step < 1) step = view.profit_rate_gap;
      if (step < 1) step = 1;
      if (step > 100) step = 100;
    }
    parsed.ladder_step = step;
    double split = view.split_order_won;
    if (ctx.use_option_values) {
      split = Finite(field(17));
      if (split < 1) split = view.split_order_won;
      if (split < 1) split = 1;
      if (split > 100 && split < kSplitAmountFrom) split = 100;
    }
    parsed.split_amount = split;
    parsed.strong_ladder = ByteOf(field(18));

    auto it = ctx.set->find(&parsed);
    trade_opt_s* option = nullptr;
    if (it == ctx.set->end()) {
      option = static_cast<trade_opt_s*>(calloc(1, sizeof(trade_opt_s)));
      if (!option) continue;
      *option = parsed;
      if (candidate >= 0) option->auto_sell = static_cast<uint8_t>(candidate);
      if (takeFlags && stamp) {
        option->from_server = 1;
        option->change_stamp = stamp;
      }
      ctx.set->emplace(option, nullptr);
    } else {
      option = it->first;
      if (stamp) result = stamp;
      if (takeFlags && stamp) option->change_stamp = stamp;
      const bool differ = ValuesDiffer(*option, parsed);
      if (stamp != ctx.last_option_revision || differ) {
        option->from_server = 1;
        option->in_use = ctx.balance_requests != 0 ? 1 : 0;
        option->server_pending = 0;
        if (mode == 1 && candidate >= 0) option->auto_sell = static_cast<uint8_t>(candidate);
      }
      if (differ) {
        const QString line =
            QString::asprintf("옵션.변경됨[%s] (매매비율:%.2f->%.2f, 손절:%.2f->%.2f, 최저익절:%.2f->%.2f, 간격:%.1f->%.1f)",
                              QString::fromUtf16(option->code).toUtf8().constData(), option->sell_weight,
                              parsed.sell_weight, option->stop_loss_rate, parsed.stop_loss_rate,
                              option->min_take_profit_rate, parsed.min_take_profit_rate, option->ladder_step,
                              parsed.ladder_step);
        if (ctx.option_log) ctx.option_log(reinterpret_cast<const char16_t*>(line.utf16()));
        option->sell_weight = parsed.sell_weight;
        option->stop_loss_rate = parsed.stop_loss_rate;
        option->min_take_profit_rate = parsed.min_take_profit_rate;
        option->ladder_step = parsed.ladder_step;
        option->split_amount = parsed.split_amount;
        if (StockTrade_s* entry = option->line) {
          entry->sell_weight = option->sell_weight;
          entry->option.stop_loss_rate = option->stop_loss_rate;
          entry->option.min_take_profit_rate = option->min_take_profit_rate;
          entry->option.ladder_step = option->ladder_step;
          entry->option.split_amount = option->split_amount;
          SetSellWeight(ctx, entry, nullptr, static_cast<int>(option->sell_weight));
          BuildTakeProfitLadder(ctx, entry, nullptr, 2, entry->option.ladder_step, 1, 0, 0);
          if (ctx.option_row) ctx.option_row(entry);
        }
      } else if (mode == 1 && candidate >= 0 && candidate != option->auto_sell) {
        option->auto_sell = static_cast<uint8_t>(candidate);
      }
    }
    if (option->split_account) option->auto_sell = 0;
  }
  if (takeFlags && ctx.logged_in && ctx.balance_requests >= 1 && ctx.option_syncs < 1000) ++ctx.option_syncs;
  return result;
}

uint32_t SellWeightCellColor(int weight) {
  if (weight < 50) return 0xFFFF00;
  if (weight < 90) return 0xFFB3FF;
  if (weight < 100) return 0xE6E0B0;
  return 0xFFFFFF;
}

uint32_t StopLossCellColor(double rate) { return rate > -90 ? 0xE6E0B0 : 0x9FE7F9; }

uint32_t LadderStepCellColor(double step) {
  if (step >= 7) return 0x7AB2F0;
  if (step >= 5) return 0x6FDCF7;
  if (step >= 3) return 0xF0DEEB;
  return 0xECEDFD;
}

}  // namespace talvoro

namespace talvoro {
namespace {

std::u16string ToU16(const QString& s) { return s.toStdU16String(); }
QByteArray Utf8(const char16_t* s) { return QString::fromUtf16(s ? s : u"").toUtf8(); }

}  // namespace

int SetSellWeightForEntries(TradeRulesContext& ctx, const StockTradeVector& rows, int weight) {
  int changed = 0;
  for (StockTrade_s* entry : rows) {
    if (!entry || static_cast<int>(entry->sell_weight) == weight) continue;
    SetSellWeight(ctx, entry, nullptr, weight);
    BuildTakeProfitLadder(ctx, entry, entry->grid_row, 2, entry->option.ladder_step, 0, 0, 0);
    ++changed;
  }
  return changed;
}

int SetRatesForEntries(TradeRulesContext& ctx, const StockTradeVector& rows, double rate, double gap, bool takeProfit,
                       bool keepGain, int strongAllowed, int resetMinRate, uint8_t rememberedAutoSell,
                       std::vector<std::u16string>* events) {
  if (rate > 0) takeProfit = true;
  const uint8_t autoSell = gap == -100 ? rememberedAutoSell : 0;
  int changed = 0;
  for (StockTrade_s* entry : rows) {
    if (!entry) continue;
    const double profit = entry->profit_rate;
    if (takeProfit) {
      if (rate <= 0 && profit < 10) continue;
      double m = rate;
      const double g = profit - rate;
      if (keepGain && rate < g) m = g;
      entry->option.min_take_profit_rate = m;
    } else {
      double stop;
      if (rate <= -100) {
        stop = -100;
        if (events) events->push_back(u"이익갭.오류.손절률_리셋");
      } else {
        if (entry->option.stop_loss_rate <= profit && (profit >= 0 || profit < -80)) continue;
        stop = profit + rate;
        if (stop < -100) {
          stop = -100;
          if (events) events->push_back(u"손절률.오류.손절률_리셋");
        }
      }
      entry->option.stop_loss_rate = stop;
      const double factor = entry->order_side == 1 ? 1 - stop / 100 : 1 + stop / 100;
      entry->stop_loss_price = entry->avg_price * factor;
    }
    entry->auto_sell = autoSell;
    entry->option.auto_sell = autoSell;
    entry->level_tick = 0;
    entry->signal_tick = 0;
    if (takeProfit)
      BuildTakeProfitLadder(ctx, entry, entry->grid_row, 2, entry->option.ladder_step, 1, strongAllowed,
                            resetMinRate);
    else
      BuildTakeProfitLadder(ctx, entry, entry->grid_row, 2, entry->option.ladder_step, 1, 0, 0);
    ++changed;
  }
  return changed;
}

std::u16string RatesQuestionText(const char16_t* scope, double rate, double gap, bool takeProfit) {
  const QByteArray s = Utf8(scope);
  if (takeProfit || rate > 0)
    return ToU16(QString::asprintf(
        "%s 보유종목의 최저익절을 %.1f%%로 자동으로 설정할까요?\n\n자동매매는 중지되므로, 다시 체크해 주세요.\n",
        s.constData(), rate));
  if (rate <= -100)
    return ToU16(QString::asprintf(
        "%s 보유종목을 *손절 안함*으로 설정할까요?\n\n꼭 설정값을 다시한번 확인 부탁드립니다.\n", s.constData()));
  return ToU16(QString::asprintf(
      "%s 보유종목의 %s 을 자동으로 설정할까요?\n\n현재값보다 %.1f %% 낮게 조절됩니다.\n\n자동매매는 중지되므로, 다시 "
      "체크해 주세요.\n",
      s.constData(), "*손절구간*", gap));
}

std::u16string RatesResultText(const char16_t* scope, int count, bool takeProfit) {
  if (count <= 0) return u"수정된 종목이 없습니다.";
  return ToU16(QString::asprintf(
      "%s 보유 종목중, %d개의 %s이 수정 되었습니다.\r\n자동매매는 안전을 위해, 중지되었습니다.\r\n손절/익절구간을 "
      "확인하시고, 자동매매 여부를 체크하세요",
      Utf8(scope).constData(), count, takeProfit ? "*익절구간*" : "*손절구간*"));
}

std::u16string SellWeightQuestionText(int weight) {
  return ToU16(QString::asprintf("매도 비중을 %d%%로 조정할까요?", weight));
}

std::u16string SellWeightResultText(int count, int weight) {
  if (count <= 0) return u"수정된 종목이 없습니다.";
  return ToU16(QString::asprintf("전체 보유 종목중, %d개가 매도 비중이 %d%%로 수정 되었습니다.", count, weight));
}

}  // namespace talvoro
