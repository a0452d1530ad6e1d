#include "holding_rows.h"

#include <cmath>

namespace talvoro {

double HoldingReferencePrice(const Stock_s* stock) {
  if (!stock) return 0;
  return stock->price > 0 ? stock->price : stock->base_price;
}

double HoldingPremiumRate(const Stock_s* stock) {
  if (!stock || !stock->paired_stock) return 0;
  const double paired = stock->paired_stock->price;
  if (paired <= 0) return 0;
  return (stock->price - paired) / paired * 100.0;
}

HoldingRowArgs HoldingRowValues(const StockTrade_s& entry, int rowNumber, int boughtToday, const char16_t* code,
                                bool splitRow) {
  HoldingRowArgs a;
  const Stock_s* stock = entry.stock;
  const trade_opt_s& option = entry.option;
  a.market = stock ? static_cast<unsigned char>(stock->market) : 0;
  a.row_number = rowNumber;
  a.credit_type = entry.kind;
  a.special = entry.sub_kind;
  a.group = boughtToday ? kHoldingGroupBoughtToday : kHoldingGroupHeld;
  a.code = code;
  a.name = stock ? stock->name : nullptr;
  a.comment = stock ? stock->extra_text : nullptr;
  a.auto_trade = entry.auto_sell;
  a.rebuy = entry.rebuy_on;
  a.liquidate = entry.liquidate;
  a.sell_weight = entry.sell_weight;
  a.stop_loss = option.stop_loss_rate;
  a.min_profit = option.min_take_profit_rate;
  a.gap = option.ladder_step;
  a.split_value = option.split_amount;
  a.range_text = static_cast<const char16_t*>(entry.owned_blocks[0]);
  a.count = entry.tick_hits;
  a.split_qty = entry.split_qty;
  a.split_amount = entry.split_amount;
  a.sell_blocked = entry.prohibited_qty;
  a.rebuy_qty = entry.rebuy_qty;
  a.rebuy_limit = entry.rebuy_limit;
  a.loan_date = entry.loan_date;
  a.price = HoldingReferencePrice(stock);
  if (stock) {
    a.rate = stock->rate;
    a.premium = HoldingPremiumRate(stock);
    if (const Stock_s* paired = stock->paired_stock) {
      a.pair_price = paired->price;
      a.pair_rate = paired->rate;
    }
    if (!splitRow) {
      a.inst10 = stock->inv_combined_sum;
      a.inst_today = stock->inv_inst_newest;
      a.foreign10 = stock->inv_foreign_sum;
      a.foreign_today = stock->inv_foreign_newest;
      a.foreign_rise = stock->foreign_rise;
    }
    a.margin_percent = stock->loan_rate;
    a.unused_date = &stock->expiry_date;
  }
  a.held_qty = entry.quantity;
  a.evaluation = entry.eval_amount;
  a.eval_profit = entry.eval_profit;
  a.fees = entry.fees;
  a.profit_rate = entry.profit_rate;
  a.preserved_rate = entry.top_level;
  a.own_profit_rate = entry.weighted_profit_rate;
  a.unused_value = a.price;
  a.purchase = entry.purchase_amount;
  a.split_account = entry.account_slot;
  return a;
}

HoldingFigures HoldingRefreshFigures(const StockTrade_s& entry, double price, double marginPercent) {
  HoldingFigures f;
  const double n = entry.quantity;
  const double a = entry.buy_price;
  const double b = entry.purchase_amount;
  f.evaluation = n * price;
  f.profit = f.evaluation - b;
  f.gain = price - a;
  if (entry.kind == 2 && marginPercent != 0) {
    f.own_capital = marginPercent * b / 100.0;
    f.own_profit_rate = a > 0 ? f.gain / (marginPercent * a) * 10000.0 : 0;
  } else {
    f.own_capital = b;
    f.own_profit_rate = a > 0 ? f.gain / a * 100.0 : 0;
  }
  return f;
}

double HoldingProfitRate(const StockTrade_s& entry, double price) {
  const double average = entry.avg_price;
  if (average <= 0) return 0;
  return entry.sub_kind == 1 ? (average - price) / average * 100.0 : (price - average) / average * 100.0;
}

bool HoldingGone(const StockTrade_s& entry) { return entry.remove_flag || entry.quantity <= 0; }

bool HoldingCounted(const StockTrade_s& entry, int accountFilter) {
  if (HoldingGone(entry)) return false;
  return accountFilter < 0 || accountFilter == entry.account_slot;
}

void HoldingTotals::Add(double purchaseAmount, const HoldingFigures& figures) {
  purchase += purchaseAmount;
  profit += figures.profit;
  evaluation += figures.evaluation;
  own_capital += figures.own_capital;
}

double HoldingTotals::ProfitRate() const { return purchase != 0 ? profit / purchase * 100.0 : 0; }
double HoldingTotals::OwnProfitRate() const { return own_capital != 0 ? profit / own_capital * 100.0 : 0; }

HoldingVisibility HoldingRowVisibility(const StockTrade_s& entry, bool rowShown, int account) {
  HoldingVisibility v;
  if (HoldingGone(entry)) {
    if (rowShown) v.reset = v.counted = true;
    return v;
  }
  if (rowShown) {
    v.show = true;
    return v;
  }
  v.show = entry.account_slot == account;
  v.counted = true;
  return v;
}

double NewEntryMinTakeProfit(double rate, double profitRate, bool adjustOn, int balanceRequests, bool* adjusted) {
  if (adjusted) *adjusted = false;
  if (adjustOn && balanceRequests == 1 && profitRate >= 30 && profitRate - rate > 5) {
    if (adjusted) *adjusted = true;
    return profitRate - 5;
  }
  return rate;
}

double HoldingStopLossPrice(double avgPrice, double stopLossRate, int subKind) {
  return subKind == 1 ? avgPrice * (1 - stopLossRate / 100.0) : avgPrice * (1 + stopLossRate / 100.0);
}

double HoldingSellWeight(double weight) { return weight <= 0 || weight > 100 ? 100 : weight; }

double HoldingRowLadderStep(double step, double viewStep) {
  if (step < 1) step = viewStep;
  if (step > 20) step = 20;
  return step;
}

double HoldingRowSplitAmount(double amount, double viewSplitOrderWon) {
  if (amount < 1) amount = std::fabs(viewSplitOrderWon);
  if (amount > 100 && amount < 10000) amount = 100;
  return amount;
}

}  // namespace talvoro
