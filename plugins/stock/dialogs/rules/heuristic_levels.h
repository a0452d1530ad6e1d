#pragma once
// The heuristic level table of the options record (eleven thresholds in
// percent, ascending, and eleven level values over the levels -5 .. +5): the
// view's defaults and the checked edits of the adaptive stop-loss window.
#include <string>

struct stock_option_s;

namespace talvoro {

constexpr int kHeuristicLevelCount = 11;
// The row kinds of the table.
constexpr int kHeuristicRowRates = 0;
constexpr int kHeuristicRowValues = 1;

// The view's defaults into both rows of the record.
void SetDefaultHeuristicLevels(stock_option_s* option);
// Puts `value` at `level` (0 .. 10) of the row `row` of the record. A
// threshold must stay above its left and below its right neighbour (the row
// ascending), a value must be a number; a refused edit leaves the record as it
// was and gives its error text in `error`. A taken edit marks the record
// changed (modified_state 1). TRUE when taken.
bool SetHeuristicLevel(stock_option_s* option, int row, int level, double value, std::u16string* error);

}  // namespace talvoro
