// The heuristic level table of the options record.
#include "heuristic_levels.h"

#include "stock_option.h"

namespace talvoro {

void SetDefaultHeuristicLevels(stock_option_s*) {}

bool SetHeuristicLevel(stock_option_s*, int, int, double, std::u16string*) { return false; }

}  // namespace talvoro
