#pragma once
// The per-position trade rules of the stock view: the trade option records
// (found or created per kind, loan date, side and code), their copy into a
// holdings entry, the 30-level take-profit ladder and the size of one split
// sell order. Window-free: the view hands over its settings, its counters and
// its trade-option set; a grid row is only passed on to the take-profit hook.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <varnock/stock_records.h>

#include "stock_option.h"
#include "stock_view_settings.h"

namespace talvoro {

// What the rules read and write of the view. The pointers are the view's own;
// `options` and `view` must be set, `set` may be null (nothing is found or kept).
struct TradeRulesContext {
  stock_option_s* options = nullptr;
  stock_view_settings_s* view = nullptr;
  TradeOptMap* set = nullptr;           // owns its keys (see ClearTradeOptions)
  int balance_requests = 0;             // the balance-request count
  int favor_syncs = 0;                  // successful favourites syncs
  int option_syncs = 0;                 // option-sync count
  BYTE sell_by_each_loan_applied = 0;   // per-loan selling as the balance handler last applied it
  int last_option_revision = 0;         // revision of the last options text taken
  bool use_option_values = true;        // take the ladder step and split amount of the text
  bool logged_in = false;
  // Called when the ladder moved an entry's minimum take-profit rate and a grid row was given.
  std::function<void(void* row, StockTrade_s* entry, double rate)> take_profit_cell;
  // The view's log and the trade log's event 44 of a changed option.
  std::function<void(const char16_t* line)> option_log;
  // The order-result row of an entry whose option the server changed.
  std::function<void(StockTrade_s* entry)> option_row;
};

// The largest split order, in the account currency.
constexpr double kSplitOrderMax = 10000000.0;
// Split values from this on are amounts, below it percentages.
constexpr double kSplitAmountFrom = 10000.0;
constexpr int kLadderLevels = 30;

// Looks the option of (code without a leading 'A' or 'B', kind, loan date,
// side) up and, with a create mode, marks it used by `entry` or creates it.
// autoSell, userSet and checkNumber: -1 = not given. Returns null when not
// found and createMode is 0.
trade_opt_s* FindOrCreateTradeOption(TradeRulesContext& ctx, StockTrade_s* entry, const char16_t* code, int kind,
                                     uint32_t loanDate, uint8_t side, int createMode, int* created, int autoSell,
                                     double minTakeProfitRate, double stopLossRate, double sellWeight,
                                     int firstListing, int userSet, int checkNumber);

// Copies the option's auto-sell flag and values into the entry; 0 when either is null.
int ApplyTradeOption(StockTrade_s* entry, trade_opt_s* option, int takeAutoSell, int takeValues);

// side 1 builds the buy-side ladder text, any other value the sell ladder.
void BuildTakeProfitLadder(TradeRulesContext& ctx, StockTrade_s* entry, void* row, int side, double step,
                           int resetCounters, int strongAllowed, int resetMinRate);

// Zeroes the counters and ticks of all 30 levels; a null entry is ignored.
void ResetLadderCounters(StockTrade_s* entry);

// value: an amount (10,000 and more) or a percentage of the sellable
// quantity; 0 or less takes the view's per-order money.
void ComputeSplitSellOrder(TradeRulesContext& ctx, StockTrade_s* entry, Stock_s* stock, double value);

// Flags: 1 sets the re-buy limit, 2 clears the bought-back quantity.
void ApplySellWeight(TradeRulesContext& ctx, StockTrade_s* entry, Stock_s* stock, int flags, int value,
                     double splitAmount);
// Returns the weight used (below 5 or above 100: 100).
int SetSellWeight(TradeRulesContext& ctx, StockTrade_s* entry, Stock_s* stock, int weight);
void ResetSellBase(TradeRulesContext& ctx, StockTrade_s* entry, int value, int flags);

// The per-order money from its setting in units of 10,000 (-50 .. 1,000;
// 0 and below are percentages).
void NormalizePerOrderMoney(TradeRulesContext& ctx, bool force);
// split_buy_money from its unit value (1 .. 300).
void NormalizeSplitBuyMoney(stock_option_s* options);

// Reads the server's trade options text (base64 of UTF-8; ';' between
// entries, ':' between fields) into the set. codes, when given, gets "code/"
// per entry. Returns the stamp when an option already in the set was matched
// and the stamp is not 0, else 0.
int ParseTradeOptionsText(TradeRulesContext& ctx, const char* text, std::u16string* codes, int stamp, int revision,
                          int mode, int takeFlags, int newer, int clearFirst);

// The holdings' bulk settings without their grid: the rows are the entries
// of the chosen grid rows. Each returns the count of entries changed and
// appends its trade-log event texts to `events` when given.
// Sell weight: entries whose weight differs take it (SetSellWeight) and
// their ladder is rebuilt, the counters kept.
int SetSellWeightForEntries(TradeRulesContext& ctx, const StockTradeVector& rows, int weight);
// Minimum take-profit rate (takeProfit, or rate > 0) or stop-loss rate;
// A changed entry's auto-sell flag becomes 0, or the view's remembered flag
// when gap is exactly -100.
int SetRatesForEntries(TradeRulesContext& ctx, const StockTradeVector& rows, double rate, double gap, bool takeProfit,
                       bool keepGain, int strongAllowed, int resetMinRate, uint8_t rememberedAutoSell,
                       std::vector<std::u16string>* events);
// The question before and the message after SetRatesForEntries; scope is
// "[전체]" or "[선택된]".
std::u16string RatesQuestionText(const char16_t* scope, double rate, double gap, bool takeProfit);
std::u16string RatesResultText(const char16_t* scope, int count, bool takeProfit);
std::u16string SellWeightQuestionText(int weight);
std::u16string SellWeightResultText(int count, int weight);

// Backgrounds of the holdings and order-result cells.
uint32_t SellWeightCellColor(int weight);
uint32_t StopLossCellColor(double rate);
uint32_t LadderStepCellColor(double step);

// Frees every option of the set and empties it.
void ClearTradeOptions(TradeOptMap* set);

}  // namespace talvoro
