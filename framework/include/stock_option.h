#pragma once
// The automatic-trading settings of the stock trading plug-in: one record,
// stock_option_s, stored as one row per site and application in STOCK_CFG of
// the settings database (settings_db.h). A memory record: its TCHAR* texts
// (UTF-16) and char* texts (8-bit) are C-heap texts owned by the record and
// released with free() (GfxClearStockOptionTextBuffer); main_item_code and
// sub_item_code are inline texts of 19 units and a NUL.
//
// After every load (with or without a row), and before every save, the record
// is normalised:
//   max_buy_money_a_day, max_buy_money_a_item <= 0      -> 10
//   split_buy/sell_money(_usd) <= 0                     -> 10.0
//   currency_usd <= 0                                   -> 1000.0
//   auto_buy_item_cnt_max <= 0                          -> 1
//   currency_rate_usd, currency_rate2, currency_rate3 <= 0 -> 1.0
//   stop_pluscut_rate < 0.1                             -> 0.1
//   stop_sell_downward_rate, re_buy_start_rate, re_buy_end_rate > 0 -> 0
//   rsi_term, mfi_term 0 -> 14; cci_term, psar_term 0 -> 9
//   rsi/mfi_min <= 0 -> 0.0, rsi/mfi_max <= 0 -> 30.0, rsi/mfi/cci_slope <= 0 -> 0.01
//   cci_min_d, cci_max_d, cci_min, cci_max 0 (unset) -> -110.0, -70.0, -110.0, -70.0
//     (the bounds are negative by nature: a stored negative bound is kept)
//   psar_base_day 0 -> 2, psar_base_minute 0 -> 5
//   stoch_rsi_term, _k_term, _d_term 0 -> 14, 5, 3; stoch_fast_k/d_term 0 -> 5, 3
//   stoch_rsi_* and stoch_fast_* bounds <= 0 -> 20.0 (min), 30.0 (max), 0.01 (slope)
//   auto_buy_type 0 -> 2
// and the derived fields are worked out: the split units (split_buy_money /
// 10000, truncated), the buy hours and minutes (hhmm / 100, hhmm % 100), the
// four eq_buy_money amounts (eq_buy_money_max* x 10000) and the three number
// lists parsed from their texts (';' between numbers). A save first rebuilds
// the number texts from the parsed numbers and the split money from the split
// units, so that a saved record loads back equal (the two further exchange
// rates and the changed flag are not stored).
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;

struct stock_option_s {
  // ---- the columns of STOCK_CFG, in the order the load selects them
  int max_buy_money_a_day;
  int max_buy_money_a_item;
  double split_buy_money;  // account currency; usd where the name says so
  double split_buy_money_usd;
  double split_sell_money;
  double split_sell_money_usd;
  double currency_usd;
  BYTE buy_time_flag;
  int buy_start_time;  // hhmm
  int buy_end_time;    // hhmm
  BYTE buy_on_all_eq_on;
  BYTE buy_only_favor;
  BYTE allow_credit_loan;
  int allowed_buy_price_rate;
  int allowed_buy_price_rate_min;
  int allowed_buy_price_rate_max;
  int stop_buy_price_rate;
  int auto_buy_time_delay;
  int auto_buy_time_gap;
  int auto_buy_item_cnt_max;
  BYTE log_write_on;
  BYTE buy_on_eq_out_re_in;
  BYTE exclude_if_exist_item;
  BYTE eq_sell_only_auto_checked;
  BYTE sell_all_on_endtime;
  BYTE sell_by_each_loan;
  TCHAR* buy_eq_names;
  TCHAR* sell_eq_names;
  TCHAR* monitoring_eq_names;
  char* buy_eq_nums;  // "a;b;c;d", parsed into buy_eq_num
  char* buy_eq_flags;
  char* sell_eq_nums;  // "a;b", parsed into sell_eq_num
  char* monitoring_eq_nums;  // "a;b;c", parsed into monitoring_eq_num
  int module_version_num;
  BYTE buy_eq_cnt_max;
  BYTE sell_eq_cnt_max;
  int eq_buy_start_time1;
  int eq_buy_start_time2;
  int eq_buy_start_time3;
  int eq_buy_start_time4;
  int eq_buy_end_time1;
  int eq_buy_end_time2;
  int eq_buy_end_time3;
  int eq_buy_end_time4;
  int eq_restart_time;
  int eq_buy_money_max1;  // in units of 10,000
  int eq_buy_money_max2;
  int eq_buy_money_max3;
  int eq_buy_money_max4;
  BYTE sound_noti_on;
  BYTE popup_noti_on;
  BYTE notify_rec_items;
  int acc_query_time_gap;
  double currency_rate_usd;  // stored as a whole number
  int auto_buy_qty_no_price;
  int market_type;
  int market_type2;
  double min_order_money;
  int stop_order_money;
  double upper_range_scale;
  double stop_pluscut_rate;
  int stop_sell_downward_rate;
  int re_buy_start_rate;
  int re_buy_end_rate;
  int auto_buy_price_range_low;
  int auto_buy_price_range_high;
  int auto_buy_price_range_low2;
  int auto_buy_price_range_high2;
  BYTE web_price_on;
  BYTE adjust_min_pluscut;
  BYTE auto_upload_acc_money;
  BYTE hide_sold_out_item;
  BYTE cafe_item_price_sync_on;
  BYTE cafe_item_sell_sms_auto;
  TCHAR main_item_code[20];
  TCHAR sub_item_code[20];
  BYTE main_item_idx;
  BYTE sub_item_idx;
  BYTE auto_trade_on_start;
  BYTE agc_foreign_mode;
  BYTE noti_popup_close;
  BYTE fetch_ref_item;
  BYTE minute_price_gap;
  BYTE minute_price_gap2;
  BYTE filter_mode;
  char* stock_infos;
  char* buy_on_stocks;
  BYTE p_data_order;
  BYTE analyze_market;
  BYTE analyze_mode;
  int analyze_type;
  BYTE rsi_term;
  double rsi_min;
  double rsi_max;
  double rsi_slope;
  BYTE mfi_term;
  double mfi_min;
  double mfi_max;
  double mfi_slope;
  BYTE cci_term;
  double cci_min_d;
  double cci_max_d;
  double cci_min;
  double cci_max;
  double cci_slope;
  int macd_fast_period;
  int macd_slow_period;
  int macd_signal_period;
  double macd_gap_min;
  double macd_gap_max;
  double macd_gap_slope;
  BYTE psar_term;
  double psar_increment;
  double psar_max;
  BYTE psar_base_day;
  BYTE psar_base_minute;
  BYTE stoch_rsi_term;
  BYTE stoch_rsi_k_term;
  BYTE stoch_rsi_d_term;
  double stoch_rsi_day_k_min;
  double stoch_rsi_day_k_max;
  double stoch_rsi_k_min;
  double stoch_rsi_k_max;
  double stoch_rsi_d_min;
  double stoch_rsi_d_max;
  double stoch_rsi_k_slope;
  double stoch_rsi_d_slope;
  BYTE stoch_fast_k_term;
  BYTE stoch_fast_d_term;
  double stoch_fast_day_k_min;
  double stoch_fast_day_k_max;
  double stoch_fast_k_min;
  double stoch_fast_k_max;
  double stoch_fast_d_min;
  double stoch_fast_d_max;
  double stoch_fast_k_slope;
  double stoch_fast_d_slope;
  BYTE auto_buy_type;

  // ---- derived fields (not stored)
  BYTE changed;               // set by the editors; cleared by every load and save
  BYTE sell_by_each_loan_loaded;  // sell_by_each_loan as the last load gave it
  int split_buy_unit;         // split_buy_money in units of 10,000
  int split_sell_unit;        // split_sell_money in units of 10,000
  int buy_start_hour, buy_start_minute;
  int buy_end_hour, buy_end_minute;
  double eq_buy_money_amount[4];  // eq_buy_money_max1..4 x 10000
  double currency_rate2;      // further exchange rates, 1.0 when not above 0
  double currency_rate3;
  int buy_eq_num[4];          // parsed buy_eq_nums
  int sell_eq_num[2];         // parsed sell_eq_nums
  int monitoring_eq_num[3];   // parsed monitoring_eq_nums
  // The heuristic level table over the levels -5 .. +5 (the base level in
  // the middle): ascending change thresholds in percent and the level values
  // (0 or less: no level). Kept by the stock view, which fills its defaults.
  double heuristic_level_rates[11];
  double heuristic_level_values[11];
  // The heuristic selling switch (the view keeps it in its profile).
  BYTE heuristic_trading_mode;
  // Kept in memory only, for the settings window: the searches started of
  // the buy, sell and monitoring conditions (the window's grid recounts the
  // buy ones), the automatic-sell time window (hhmm, 0 all day) and the
  // other-account monitor switch.
  BYTE buy_eq_active_cnt;
  BYTE sell_eq_active_cnt;
  BYTE monitoring_eq_active_cnt;
  int auto_sell_start_time;
  int auto_sell_end_time;
  BYTE other_account_monitor_on;
};

// Loads the row of the site and application (each below 1: 1), or the
// table's first row when that pair has none: the record's texts are released
// first, the buy window is set to 900-1530, then every column of a row read
// replaces its field; the record is normalised whether or not a row was read.
// Returns the SQLite result of preparing the row query (0 also when the table
// is empty); -1 without a database or record.
BRENNIC_CAPI int GfxLoadStockOption(sqlite3* db, int siteIdx, int appIdx, stock_option_s* option);
// Rebuilds the number texts, the split money, the buy hours and minutes and
// the amounts, normalises the record, and writes every column into the row of
// the site and application (each below 1: 1), adding the row when missing, in
// one transaction. The record takes the normalised values only when the row
// was written: a failed save leaves the file and the record as they were.
// Returns the SQLite result (0 on success); -1 without a database or record.
BRENNIC_CAPI int GfxSaveStockOption(sqlite3* db, int siteIdx, int appIdx, stock_option_s* option);
// Writes stock_infos and buy_on_stocks (null: empty) into the existing row of
// the site and application (each below 1: 1). Returns the SQLite result; 0
// when the row does not exist (nothing is written); -1 without a database or
// record.
BRENNIC_CAPI int GfxSaveStockAccItemsInfo(sqlite3* db, int siteIdx, int appIdx, const stock_option_s* option);
// With `freeTexts` releases the texts first; then zeroes the whole record.
BRENNIC_CAPI void GfxClearStockOption(stock_option_s* option, BOOL freeTexts);
// Releases the nine heap texts (the name and number lists, buy_eq_flags,
// stock_infos, buy_on_stocks) and sets them to null.
BRENNIC_CAPI void GfxClearStockOptionTextBuffer(stock_option_s* option);
