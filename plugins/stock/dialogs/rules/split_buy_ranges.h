#pragma once
// The split-buy watch list's rules, apart from any window: the two price
// ranges and quantities of a stock from offsets of its current price, the
// percentages and texts of a registration, the range menu, and what an edit
// of a cell of the watch list decides (a new value, an error, a question, or
// the old value back). The window applies the decisions to its rows and
// stocks.
//
// Offsets are fractions of the current price (0.03 = 3 %): an offset below 0
// is the high end of its range, otherwise the low end; the width c (taken as
// its absolute value) spans the range.
#include <cstddef>
#include <cstdint>
#include <string>

namespace talvoro {

// The order amount of one split buy: max_buy_money_a_item (units of
// 10,000 won) x 10,000, or 1,000 won when that is not positive.
double SplitBuyOrderAmount(int32_t maxBuyMoneyAItem);

// Ranges and quantities of one stock. All zero for a price of 0 or less.
struct split_buy_ranges_s {
  double low1 = 0, high1 = 0;  // range 1
  double low2 = 0, high2 = 0;  // range 2
  double qty1 = 0, qty2 = 0;   // amount / high end of the range
};
split_buy_ranges_s ComputeSplitBuyRangeValues(double price, double a, double b, double c, double amount);

// The percentages a registration shows: range 1 from..to, range 2 from..to
// and the width, all percent.
struct split_buy_percents_s {
  double from1 = 0, to1 = 0, from2 = 0, to2 = 0, width = 0;
};
split_buy_percents_s SplitBuyShownPercents(double a, double b, double c);

// The question before registering `count` stocks, the first one named; the
// message after registering `count` (first is "name(code)").
std::u16string SplitBuyRegisterQuestion(const std::u16string& name, const std::u16string& code, int count,
                                        const split_buy_percents_s& p);
std::u16string SplitBuyRegisteredText(const std::u16string& first, int count, const split_buy_percents_s& p);
// "%s(%s)" of a name and a code.
std::u16string SplitBuyNameCode(const std::u16string& name, const std::u16string& code);

// The range menu (popup 15 of menu 1189): commands with their offsets; the
// information command (565) carries no offsets.
struct split_buy_menu_item_s {
  uint32_t id;
  const char16_t* caption;
  double a, b;
};
inline constexpr double kSplitBuyMenuWidth = 0.02;
const split_buy_menu_item_s* SplitBuyRangeMenu(size_t* count);
// The menu entry of a range command, null for any other id (565 included).
const split_buy_menu_item_s* FindSplitBuyRange(uint32_t id);

// The default ranges of a code typed into a row or of a check without ranges.
inline constexpr double kSplitBuyDefaultA = -0.03;
inline constexpr double kSplitBuyDefaultB = -0.06;
inline constexpr double kSplitBuyDefaultC = 0.03;

// The columns of the watch list a user may edit: 6, 9, 10, 33 and 44-51.
bool WatchCellEditable(int column);

// What an edit of a range end decides.
enum watch_edit_action_e {
  kWatchEditSet = 0,  // take the value
  kWatchEditError,    // show `text` (ERROR), the old value back
  kWatchEditAsk,      // ask `text` (QUESTION, Yes/No): Yes takes it and clears auto, No gives the old value back
};
struct watch_edit_decision_s {
  watch_edit_action_e action = kWatchEditSet;
  const char16_t* text = nullptr;
};
// Column 44: a range-1 low of `value` with the stock's price and range-1 high.
watch_edit_decision_s DecideWatchLowEdit(double value, double price, double high);
// Column 45: a range-1 high of `value` with the stock's price and range-1 low.
watch_edit_decision_s DecideWatchHighEdit(double value, double price, double low);
// Columns 46 and 51: the quantity of a required amount: amount / price, or
// amount / the row's shown price when the price is 0 and that is positive,
// else `current` unchanged.
double WatchQuantityOfAmount(double amount, double price, double shownPrice, double current);

// The texts of the watch list.
extern const char16_t kWatchLowError[];
extern const char16_t kWatchHighError[];
extern const char16_t kWatchAboveQuestion[];
extern const char16_t kWatchNoCodes[];
extern const char16_t kWatchNotRegistered[];
extern const char16_t kWatchSelectFirst[];
extern const char16_t kWatchNoChecked[];
// The question of command 1298 or of closing ("%d개 중에, %d개의 ...").
std::u16string WatchApplyQuestion(int withCode, int checked);
// The question of turning the auto-buy watch on (modified > 0 names them).
std::u16string WatchAutoBuyOnQuestion(int checked, int modified);

}  // namespace talvoro
