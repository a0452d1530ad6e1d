#pragma once
// Window-free rules of the stock view's switches: the market-list search, the
// liquidation time, the split-order amount, the sell settings of all holdings
// and the toolbar controls the view makes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace talvoro {

// ---- the market-list search

// One row of the market list as the search sees it: code (cell 8), name
// (cell 7) and price (the value of cell 43).
struct market_search_row_s {
  std::u16string code;
  std::u16string name;
  double price = 0;
};

// A price limit field: trimmed, ',' removed, read as a number when not
// empty; 0 (no limit) when empty or not a number.
double ParseSearchPriceLimit(const std::u16string& text);

// The search text split at its first ':' into the name part (upper-cased,
// trimmed) and the optional whole-number price after it (hasPrice false
// without a ':' or without a number after it).
struct market_search_text_s {
  std::u16string name;
  bool has_price = false;
  int64_t price = 0;
};
market_search_text_s ParseMarketSearchText(const std::u16string& text);

// Which rows the search shows (1) or hides (0) for a trimmed, non-empty
// search text and the price limits (0: none). A code match shows its row and
// hides every later row.
std::vector<BYTE> MatchMarketSearch(const std::vector<market_search_row_s>& rows, const std::u16string& text,
                                    double lowerLimit, double upperLimit);

// "종목코드/종목명에서 (%s)이 검색되지 않았습니다."
std::u16string SearchNotFoundText(const std::u16string& text);

// ---- the liquidation sale

// The liquidation state the combo 3174 and button 3175 change.
struct liquidation_state_s {
  int time = 0;  // hhmm (0: not set)
  int hour = 0;
  int minute = 0;
  BYTE armed = 0;
  int started_day = 0;  // yyyymmdd the sale started (0: not today)
};
// The combo chose `value` (hhmm; 9999 keeps the time) at `hhmmNow`.
void ChooseLiquidationTime(liquidation_state_s* state, int value, int hhmmNow);
// The question asked before arming (hour, minute, split interval seconds).
std::u16string LiquidationQuestionText(int hour, int minute, int intervalSeconds);

// ---- the split-order amount

// -50 .. 1000 units of 10,000 won.
int NormalizeSplitOrder10k(int amount10k);
// The amount in won: x 10,000 when at least 1, else the value itself.
double SplitOrderWon(int amount10k);

// ---- the sell settings of all holdings

struct sell_settings_command_s {
  UINT id;
  bool share;   // a sell-share command (SetSellWeightForAll)
  double rate;  // the rate, or the share
  double gap;
  int take_profit;
  int keep_gain;
  int strong_ladder;
  int reset_min_rate;
};
// The command of `id`, null for another id.
const sell_settings_command_s* FindSellSettingsCommand(UINT id);

// ---- the all-holdings switches

// The question of the text messages (30 steps, the mobile number) and of
// the re-buy switch.
std::u16string AllHoldingsSmsQuestionText(int steps, const std::string& mobile);
std::u16string AllHoldingsRebuyQuestionText();

// ---- the toolbar controls

enum toolbar_control_kind_e {
  kToolbarCombo = 1,
  kToolbarEdit,
  kToolbarCheckBox,
  kToolbarProgress,
};
struct toolbar_control_s {
  int id;
  int kind;
  int width;
  const char16_t* caption;  // null: none
  const char16_t* tooltip;  // null: none
};
// The controls the view makes, in the order of its command table.
extern const toolbar_control_s kToolbarControls[];
extern const int kToolbarControlCount;
const toolbar_control_s* FindToolbarControlDef(int id);
// The toolbar's command table (ids; 0 a separator), in order.
extern const UINT kToolbarCommands[];
extern const int kToolbarCommandCount;

}  // namespace talvoro
