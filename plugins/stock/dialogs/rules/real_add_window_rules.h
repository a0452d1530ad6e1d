#pragma once
// The window-free rules of the condition-search dialog's window: the item
// lists of its combos, the watch list's column definition, the status label
// (text and colours by mode), the status texts beside it, the condition
// reload's 80-second spacing, the checks and questions of the auto-buy
// switch, and the recommendation page query of the watch list's menu.
#include <cstdint>
#include <string>

#include "platform/base/types.h"

struct stock_option_s;

namespace talvoro {

// ---- combos and the watch list (value:caption pairs, ';' between items)
// The mode combo with auto-trading allowed, and the monitoring-only form.
extern const char16_t kRealAddModeItems[];
extern const char16_t kRealAddMonitorModeItems[];
// The per-stock ("종목 한도") and daily ("1일 한도") limit combos, 10,000 won.
extern const char16_t kRealAddItemLimitItems[];
extern const char16_t kRealAddDayLimitItems[];
// The 50 columns of watch list 1135.
extern const char16_t kRealAddWatchColumns[];

// ---- the status label 1268 and the texts 3411-3413
struct real_add_status_input_s {
  int mode = 0;
  int auto_buy_on = 0;
  int buy_on_all_eq_on = 0;         // 1: AND
  int active_buy_conditions = 0;    // buy slots with a condition
  int registered_conditions = 0;    // of them, registered with the broker
  std::u16string my_stock_summary;  // mode 1
  int strategy_output = 0;          // modes 2 and 3
  std::u16string strategy_status;   // modes 2 and 3
};
struct real_add_status_s {
  std::u16string text;
  COLORREF text_color = 0;
  COLORREF back_color = 0;
};
real_add_status_s RealAddStatus(const real_add_status_input_s& in);
// "재시작:%.0f초 남음" while `remainMs` is above 0, else empty.
std::u16string RealAddReloadText(int32_t remainMs);
// "현:%d/%d, 분할: %d만원씩".
std::u16string RealAddCountText(int boughtCount, int maxCount, int splitUnits);
// Today's bought amount with thousands separators and "원".
std::u16string RealAddBoughtText(double won);
// The caption of check box 1264: "종목 검색 ON" in mode 3, else "자동 매수 ON"
// with auto-trading allowed and "모니터링 ON" without.
const char16_t* RealAddCheckCaption(int mode, BOOL enabled);

// ---- the condition reload: at most one request in 80 seconds
inline constexpr int32_t kRealAddReloadSpacingMs = 80000;
// Milliseconds left until the next request may go out (80,000 minus the
// elapsed time; negative once it may), from the tick of the last request.
int32_t RealAddReloadRemaining(uint32_t now, uint32_t lastTick);
// True when more than 80,000 ms passed since the last request.
bool RealAddReloadDue(uint32_t now, uint32_t lastTick);

// ---- the auto-buy switch
// "%d차 : %s\n" for each of the four buy slots (or the two sell slots) whose
// condition number is above 0, with the name at that position of the ';'
// list of names.
std::u16string RealAddActiveConditions(const TCHAR* names, const int* numbers, int slots);
// The error that keeps the switch off, empty when it may go on: mode 0
// without loaded condition names or without an active buy or sell
// condition; mode 1 without a monitored stock.
std::u16string RealAddSwitchError(int mode, int conditionNames, int activeConditions, int monitoredStocks);
// The question before the switch goes on; `buyText`/`sellText` as
// RealAddActiveConditions gives them, `summary` the monitored stocks.
std::u16string RealAddSwitchQuestion(int mode, const std::u16string& userName, int customer,
                                     const stock_option_s& option, const std::u16string& buyText,
                                     const std::u16string& sellText, const std::u16string& summary);

// ---- the recommendation page of the watch list's menu (1256 buy, 1257 sell)
struct real_add_recommend_s {
  std::string url;  // the script URL of "stock/cafe_rec_list"
  int cafe = 0;
  int buy_or_sell = 1;
  std::u16string code;
  int co = 0;
  int agc = 0;
  int gdp = 0;
  int deployer = 0;
  int uidx = 0;
  std::string tk;
  double price = 0;
  std::u16string uid2;
  std::u16string name;
};
// The page address: every value percent-escaped (RFC 3986 unreserved bytes
// kept); buy_price is the price truncated, target_price 1.1 and cut_price
// 0.9 times it truncated; name2 the Base64 of the name's UTF-8 (at most 100
// characters).
std::string RealAddRecommendUrl(const real_add_recommend_s& r);
// The menu's titles: "매수 추천 합니다" and "매도 추천 합니다".
const char16_t* RealAddRecommendTitle(int buyOrSell);

}  // namespace talvoro
