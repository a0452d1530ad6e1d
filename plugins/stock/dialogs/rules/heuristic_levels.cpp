// The heuristic level table of the options record: the view's defaults and
// the checked edits of the adaptive stop-loss window.
#include "heuristic_levels.h"

#include <cmath>
#include <cstring>

#include "platform/base/format.h"
#include "sell_timing.h"
#include "stock_option.h"

namespace talvoro {

static_assert(kHeuristicLevelCount == kSlopeBandCount, "one level per slope band");

namespace {

constexpr char16_t kNotANumber[] = u"휴리스틱 레벨 값은 숫자로 입력해 주세요.";
constexpr char16_t kNotAscending[] =
    u"※ 값은 왼쪽이 작고, 오른쪽으로 갈수록 크게(오름차순) 입력\n\n%s : %.4lf\n(허용 범위 : %s ~ %s)";

// The column title of a level: "-5레벨" .. "-1레벨", "기본레벨", "+1레벨" .. "+5레벨".
std::u16string LevelName(int level) {
  if (level == 5) return u"기본레벨";
  return platform::StrFormatT(u"%+d레벨", level - 5);
}

std::u16string Bound(const double* rates, int level) {
  if (level < 0) return u"-∞";
  if (level >= kHeuristicLevelCount) return u"+∞";
  return platform::StrFormatT(u"%.4lf", rates[level]);
}

}  // namespace

void SetDefaultHeuristicLevels(stock_option_s* option) {
  if (!option) return;
  std::memcpy(option->heuristic_level_rates, kSlopeBounds, sizeof option->heuristic_level_rates);
  std::memcpy(option->heuristic_level_values, kSlopeRatios, sizeof option->heuristic_level_values);
}

bool SetHeuristicLevel(stock_option_s* option, int row, int level, double value, std::u16string* error) {
  if (error) error->clear();
  if (!option || level < 0 || level >= kHeuristicLevelCount ||
      (row != kHeuristicRowRates && row != kHeuristicRowValues))
    return false;
  if (!std::isfinite(value)) {
    if (error) *error = kNotANumber;
    return false;
  }
  if (row == kHeuristicRowRates) {
    const double* rates = option->heuristic_level_rates;
    const bool aboveLeft = level == 0 || value > rates[level - 1];
    const bool belowRight = level == kHeuristicLevelCount - 1 || value < rates[level + 1];
    if (!aboveLeft || !belowRight) {
      if (error)
        *error = platform::StrFormatT(kNotAscending, LevelName(level).c_str(), value, Bound(rates, level - 1).c_str(),
                                      Bound(rates, level + 1).c_str());
      return false;
    }
    option->heuristic_level_rates[level] = value;
  } else {
    option->heuristic_level_values[level] = value;
  }
  option->changed = 1;
  return true;
}

}  // namespace talvoro
