#pragma once
// The window-free rules of the recommendation composer: the item lists of its
// seven combos, the kinds with the send button's icon and caption, who may
// recommend in a group, and the prices a stock is shown with when the caller
// gives none.
#include <cstdint>
#include <string>

namespace talvoro {

// ---- combos (value:caption pairs, ';' between items)
extern const char16_t kStockRecCutItems[];     // 3393 "손절가"
extern const char16_t kStockRecTargetItems[];  // 3387 and 3409 "1차 익절", "2차 익절"
extern const char16_t kStockRecRangeItems[];   // 3415 "매수구간"
extern const char16_t kStockRecInvestItems[];  // 3396 "매수비중"
extern const char16_t kStockRecSellItems[];    // 3422 "매도비중"
extern const char16_t kStockRecDaysItems[];    // 3400 "기간"

// ---- kinds
struct stock_rec_kind_s {
  int kind = 1;         // 1 buy, 2 sell, 7 hold, 8 review, 9 briefing
  int radio_index = 0;  // 0-4 (radio group 3402-3406)
  int icon = 0;         // the send button's icon
  const char16_t* caption = u"";
};
// By radio index (the radio buttons; others as buy).
stock_rec_kind_s StockRecKindByRadio(int radioIndex);
// By the kind code of SetStock: 1 buy, 2 sell, 3 hold, 4 review, 5 briefing,
// any other value buy. (The hold caption differs from the radio button's.)
stock_rec_kind_s StockRecKindByCode(int kindCode);

// ---- permission
// Listed as a sub-manager (";"-separated user indexes, user index above 0),
// or else a table-type-1 user who is the group's manager or sub-manager
// (manager index above 0).
bool StockRecPermitted(const std::u16string& subManagerIds, int userIndex, int tableType, int managerIndex,
                       int subManagerIndex);

// ---- default prices
struct stock_rec_prices_s {
  double rec_price = 0;    // recommended price
  double range_price = 0;  // shown range price
  double target_price = 0;
  double cut_price = 0;
};
// Each price of 0 or less from the current price: ×0.98, ×1.02, ×1.1, ×0.9.
stock_rec_prices_s StockRecDefaultPrices(stock_rec_prices_s given, double currentPrice);

}  // namespace talvoro
