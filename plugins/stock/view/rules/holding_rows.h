#pragma once
// The holdings lists without their windows: the values a holdings row is
// built with, the figures the holdings refresh writes per entry and in its
// footer row, which rows are shown, and the limits a new holdings entry's
// values take. The view (stock_view_holdings.cpp) puts these into the rows.
#include <varnock/stock_records.h>

#include <cstdint>

namespace talvoro {

// The arguments of a CStockTradeResultRecord for a holdings or split-account
// row, in the constructor's order. Texts point into the entry and its stock.
struct HoldingRowArgs {
  int market = 0;
  int row_number = 0;
  int credit_type = 0;
  int special = 0;
  int group = 0;
  const char16_t* code = nullptr;
  const char16_t* name = nullptr;
  const char16_t* comment = nullptr;
  int auto_trade = 0;
  int sms = 0;
  int rebuy = 0;
  int liquidate = 0;
  double sell_weight = 0;
  double stop_loss = 0;
  double min_profit = 0;
  double gap = 0;
  double split_value = 0;
  const char16_t* range_text = nullptr;
  double count = 0;
  double order_qty = 0;
  double foreign_fall = 0;
  double split_qty = 0;
  double split_amount = 0;
  double sell_blocked = 0;
  double rebuy_qty = 0;
  double rebuy_limit = 0;
  uint32_t loan_date = 0;
  const char16_t* expiry_text = nullptr;
  double price = 0;
  double rate = 0;
  double premium = 0;
  double pair_price = 0;
  double pair_rate = 0;
  double inst10 = 0;
  double inst_today = 0;
  double foreign10 = 0;
  double foreign_today = 0;
  double foreign_rise = 0;
  double held_qty = 0;
  double evaluation = 0;
  double eval_profit = 0;
  double fees = 0;
  double profit_rate = 0;
  double preserved_rate = 0;
  double own_profit_rate = 0;
  double unused_value = 0;
  double purchase = 0;
  double margin_percent = 0;
  const SYSTEMTIME* unused_date = nullptr;
  int split_account = 0;
};

// Group values of a holdings row (the 구분 option): "매도 감시 : 금일 매수"
// and "매도 감시 : 보유 종목".
constexpr int kHoldingGroupBoughtToday = 20;
constexpr int kHoldingGroupHeld = 2;

// The reference price of a stock: its price, or its base price while the
// price is 0 or less. 0 for a null stock.
double HoldingReferencePrice(const Stock_s* stock);

// (price - paired price) / paired price x 100; 0 without a paired stock or
// with a paired price of 0 or less.
double HoldingPremiumRate(const Stock_s* stock);

// The row of `entry` (whose stock must be set): `code` is the code shown;
// a split-account row (splitRow) carries 0 for the five institution and
// foreign figures.
HoldingRowArgs HoldingRowValues(const StockTrade_s& entry, int rowNumber, int boughtToday, const char16_t* code,
                                bool splitRow);

// The figures of one entry in the holdings refresh, with price P, quantity
// N, cost price A (buy_price) and purchase amount B: evaluation N x P,
// profit E - B, price gain P - A; own capital and the profit rate on it:
// for a credit entry (kind 2) with a margin percent M other than 0, M x B /
// 100 and G / (M x A) x 10000, otherwise B and G / A x 100 (0 when A is 0 or
// less).
struct HoldingFigures {
  double evaluation = 0;
  double profit = 0;
  double gain = 0;
  double own_capital = 0;
  double own_profit_rate = 0;
};
HoldingFigures HoldingRefreshFigures(const StockTrade_s& entry, double price, double marginPercent);

// The profit rate of the entry at `price`: (price - average) / average x
// 100, the reverse for the inverse side (sub-kind 1); 0 while the average
// price is 0 or less.
double HoldingProfitRate(const StockTrade_s& entry, double price);

// Whether the refresh counts the entry in its totals: not removed, a
// quantity above 0 and, when the filter is 0 or more, of that account slot.
bool HoldingCounted(const StockTrade_s& entry, int accountFilter);
// Whether the entry is gone (removed or nothing held): its row is hidden and
// the entry reset.
bool HoldingGone(const StockTrade_s& entry);

// The totals of the first footer row.
struct HoldingTotals {
  double purchase = 0;
  double profit = 0;
  double evaluation = 0;
  double own_capital = 0;
  void Add(double purchaseAmount, const HoldingFigures& figures);
  // profit / purchase x 100 and profit / own capital x 100; 0 for a divisor of
  // 0.
  double ProfitRate() const;
  double OwnProfitRate() const;
};

// One step of the balance reply's visibility pass for an entry with a row
// shown (rowShown) or hidden.
struct HoldingVisibility {
  bool show = false;     // the row's state afterwards
  bool reset = false;    // the entry is reset
  bool counted = false;  // the step counts one
};
HoldingVisibility HoldingRowVisibility(const StockTrade_s& entry, bool rowShown, int account);

// The minimum take-profit rate of a new entry: with adjust on and the first
// holdings listing (balance-request count 1), a profit rate of 30 or more
// that exceeds the rate by more than 5 makes it profit rate - 5 (`adjusted`
// reports it).
double NewEntryMinTakeProfit(double rate, double profitRate, bool adjustOn, int balanceRequests, bool* adjusted);
// A × (1 - s / 100) for sub-kind 1 (the inverse side), else A × (1 + s / 100).
double HoldingStopLossPrice(double avgPrice, double stopLossRate, int subKind);
// A sell weight of 0 or less or above 100 is 100.
double HoldingSellWeight(double weight);
// The ladder step of a new row: below 1 the view's step, above 20 then 20.
double HoldingRowLadderStep(double step, double viewStep);
// The split amount of a new row: below 1 |the view's split-order amount|;
// above 100 and below 10,000 then 100 (a percentage); amounts stay.
double HoldingRowSplitAmount(double amount, double viewSplitOrderWon);

}  // namespace talvoro
