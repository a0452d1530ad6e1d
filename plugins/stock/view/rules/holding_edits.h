#pragma once
// The holdings and market grids' edits without a window: which cells may be
// edited, the values a typed cut rate, minimum profit, step interval or split
// value becomes (and when the user must be asked first), the texts of the
// questions, warnings and notices, and the grids' popup menus (which
// sub-menu a grid shows, the buy quantity a menu proposes). The view
// (stock_view_editing.cpp) applies them to its records and rows.
#include <platform/base/types.h>

#include <string>

#include "grid_checks.h"

namespace talvoro {

// The grid of the view's third holdings list (the others: grid_checks.h).
inline constexpr UINT kGridHoldings3 = 1218;

// Whether a cell of `grid` may be edited: 1 yes, 0 no, -1 the grid is none
// of 1212, 1213, 1215, 1216, 1218 (the notification is left alone).
// Items 16 and 17 of the holdings grids only with `individualSettings`.
int GridCellEditable(UINT grid, int item, bool individualSettings);

// A typed cut rate: positive values are negated, 0 and values below -100
// become -100. `ask`: the rate reaches the current profit rate, the user
// must confirm it (then `value` stands as it is). Otherwise `value` is
// final: a rate closer to 0 than 0.5 becomes -0.5.
struct cut_rate_edit_s {
  double value = -100;
  bool ask = false;
};
cut_rate_edit_s CutRateEdit(double typed, double profitRate);

// A typed minimum profit: kept from 1 up; below 1 an error when it does not
// stay above the current profit rate, else a question.
enum class take_rate_edit { keep, error, ask };
take_rate_edit TakeRateEdit(double typed, double profitRate);

// A typed step interval: from 1 up at most 100; below 1 the default taken
// as positive, held within 1..100.
double StepIntervalEdit(double typed, double defaultInterval);
// A typed split value: below 2 the split amount taken as positive, at
// least 2.
double SplitValueEdit(double typed, double splitAmount);

// The question of a cut rate at or above the profit rate (cut, profit).
std::u16string CutRateQuestionText(double cut, double profit);
// The error and the question of a minimum profit below 1 (value, profit).
std::u16string TakeRateErrorText(double value, double profit);
std::u16string TakeRateQuestionText(double value, double profit);
// The notice of ApplyStopLossOptionsToAll.
std::u16string StopLossOptionsNoticeText(bool individual, int rows);
// RepairHoldingSettings: the reset line (name, code, profit, cut, take),
// without the time prefix; one item of the repaired lists.
std::u16string RepairResetText(const std::u16string& name, const std::u16string& code, double profit, double cut,
                               double take);
std::u16string RepairListItem(int count, const std::u16string& name, double cut, double take);

// ---- the grid menus

// Sub-menu 4 ("Order") for the holdings grid, 10 ("Order-10") for the
// others; -1 for a grid without a menu (only 1212, 1213, 1215 and 1232
// have one).
int GridMenuOf(UINT grid);
bool GridHasMenu(UINT grid);
// The quantity the menus propose for a buy of 500,000 won: the market grid
// divides by the whole price (1 below a price of 1 or a quotient of 0);
// the holdings grids by the price itself (1 when the price is 0 or less).
double MarketMenuQuantity(double price);
double HoldingMenuQuantity(double price);

}  // namespace talvoro
