#pragma once
// The trading settings window's property grid, apart from the window: the
// catalogue of its categories and items (captions, choice lists, bindings),
// the working values that some items edit in place of a record field, the
// stop-loss mode's hidden and shown items, and the conversions between the
// working values and the options record.
//
// Every bound item writes its field at once when a value is picked; the
// working values go back into the record only through
// StoreStockCfgWorkingValues (the window's save).
#include <cstdint>
#include <string>

#include "condition_hits.h"  // ConditionNameMap
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CXTPPropertyGrid;
class CXTPPropertyGridItem;
struct stock_option_s;
struct login_info_s;
struct app_run_setting_s;
struct stock_view_settings_s;

namespace talvoro {

// Item ids the window's notifications look for.
inline constexpr unsigned kCfgItemNickName = 613;
inline constexpr unsigned kCfgItemEmail = 615;
inline constexpr unsigned kCfgItemNoSleep = 729;
// The in-place button of the nickname and e-mail items.
inline constexpr unsigned kCfgItemCommitButton = 100;

// The buy-condition slots the grid keeps.
inline constexpr int kCfgBuySlots = 4;
// Longest code text kept from the two reference-stock items.
inline constexpr int kCfgCodeChars = 15;

// The analysis-module switches in the window's order, and their bits in
// analyze_type.
enum stock_cfg_analyze_e {
  kCfgAnalyzeMfi,
  kCfgAnalyzeStochFast,
  kCfgAnalyzeRsi,
  kCfgAnalyzeCci,
  kCfgAnalyzePsar,
  kCfgAnalyzeMacd,
  kCfgAnalyzeCount
};
inline constexpr int kCfgAnalyzeBits[kCfgAnalyzeCount] = {0x4000, 0x800000, 0x4, 0x20, 0x800, 0x100};

// The top-level categories.
enum stock_cfg_category_e {
  kCfgCatCustomer,  // "고객 정보"
  kCfgCatStopLoss,  // the first auto-trading category ("기본 설정" while the stop-loss mode is off)
  kCfgCatBuyMoney,  // "자동 매수 금액/시간 설정 (★꼭 확인 필요)"
  kCfgCatBuyCond,   // "자동 매수(Buy) 조건식 실행 설정"
  kCfgCatSellCond,  // "자동 매도(Sell) 조건식 실행 설정" (only with sell slots)
  kCfgCatCount
};

// The items the window keeps (shown, hidden, made read-only or read later).
enum stock_cfg_item_e {
  kCfgA1_1,
  kCfgA1_2,
  kCfgA1_3,
  kCfgA2,
  kCfgA3,
  kCfgA4,
  kCfgA5_1,
  kCfgA8,
  kCfgA9,
  kCfgA13_1,
  kCfgA14,
  kCfgA15,
  kCfgA16,
  kCfgA17,
  kCfgA20,
  kCfgC1,
  kCfgD1,
  kCfgD5,
  kCfgItemCount
};

// Where the items read and write apart from the options record. All
// borrowed; any may be null (its items then show the defaults and write into
// the grid's own spare values).
struct stock_cfg_grid_sources_s {
  login_info_s* login = nullptr;                   // the e-mail address
  app_run_setting_s* run_settings = nullptr;       // no_sleep_mode (B4)
  stock_view_settings_s* view_settings = nullptr;  // the profile bytes; the current split-buy amount
  const std::u16string* nick_name = nullptr;       // the stock server's nickname
  const int* service_level = nullptr;              // the stock-service level (10 and above: A11)
};

// The values some items edit in place of a record field.
struct stock_cfg_working_s {
  int upper_range_scale10 = 0;  // upper_range_scale x 10, cut
  int min_order_money = 0;      // min_order_money, whole won
  int stop_pluscut10 = 0;       // stop_pluscut_rate x 10, cut
  BYTE analyze[kCfgAnalyzeCount] = {};
  CString nick_name, email, main_code, sub_code;
};

// The grid's state between builds.
struct stock_cfg_grid_s {
  stock_cfg_working_s work;
  CXTPPropertyGridItem* categories[kCfgCatCount] = {};
  CXTPPropertyGridItem* items[kCfgItemCount] = {};
  CXTPPropertyGridItem* slot_items[kCfgBuySlots] = {};
  int slot_count = 0;                       // slot items built
  BYTE mode = 0;                            // the stop-loss mode of the last build
  const ConditionNameMap* names = nullptr;  // the remembered condition-name map
  // Spare targets of items whose source is missing.
  BYTE spare_bytes[16] = {};
  int spare_int = 0;
};

// The choice lists of the grid, numbered as the catalogue numbers them
// (index 1 .. kCfgChoiceListCount; 0 is empty).
inline constexpr int kCfgChoiceListCount = 33;
const char16_t* StockCfgChoiceList(int number);

// value x 10, cut to a whole number within the 32-bit range (every k / 10.0
// that a save writes gives k back); 0 for a value that is not a number.
int StockCfgTenths(double value);
// A won amount cut to whole won within the 32-bit range.
int StockCfgWholeWon(double won);
// The six switches of analyze_type, and the bit set of the switches that are
// on (no other bit).
void StockCfgAnalyzeSwitches(int analyzeType, BYTE switches[kCfgAnalyzeCount]);
int StockCfgAnalyzeType(const BYTE switches[kCfgAnalyzeCount]);

// Builds the whole grid from the record (null: the categories only), for the
// stop-loss mode `mode`; `map` (when given) replaces the remembered
// condition-name map. Returns the number of items built under the categories.
int BuildStockCfgGrid(CXTPPropertyGrid* grid, stock_cfg_grid_s* g, stock_option_s* o,
                      const stock_cfg_grid_sources_s& src, const ConditionNameMap* map, BYTE mode);
// Shows every automatic-trading option (mode on) or only the basic ones; A20
// is always hidden. Items not built are skipped; with `refresh` the grid is
// redrawn.
void ShowStockCfgStopLossItems(CXTPPropertyGrid* grid, stock_cfg_grid_s* g, BYTE mode, BOOL refresh);
// The grid's part of a changed value: A4 makes A5-1 read-only exactly while
// trade_web_sync_on is 0; a value that differs from the one the item was
// built with clears buy_eq_active_cnt and sell_eq_active_cnt. Nothing for
// the no-sleep item.
void StockCfgGridValueChanged(stock_cfg_grid_s* g, stock_option_s* o, const stock_cfg_grid_sources_s& src,
                              CXTPPropertyGridItem* item);
// The working values back into the record: the two codes (cleared, at most
// kCfgCodeChars), min_order_money, upper_range_scale (tenths / 10, at least
// 1.0), stop_pluscut_rate (tenths / 10, at least 0.1), analyze_type from the
// switches, and the MACD periods below 1 as 12, 26 and 9.
void StoreStockCfgWorkingValues(const stock_cfg_grid_s& g, stock_option_s* o);

}  // namespace talvoro
