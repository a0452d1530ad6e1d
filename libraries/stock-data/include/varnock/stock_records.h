#pragma once
// The stock records that libVarnock.so shares with the stock plug-in, the
// standard containers that hold them, their key orders and the library's
// release, reset and lookup functions.
//
// Layout: the records never leave the process, so they use the native layout
// of this build (natural alignment, 8-byte pointers). Every field keeps its
// place in the order of the record, its type and its width; spans that no
// side gives a meaning to are byte arrays named reservedN and stay zero.
// Blocks that are copied or handed out as a whole are sub-records of fixed
// size: the candle series (8-byte aligned; its arrays go out as double*), the
// monitored-settings block, the investor-trading row and the ladder level.
//
// Ownership:
// - Records are allocated zero-filled with calloc(1, sizeof(record)) and freed
//   with free; owned pointer members are malloc blocks (texts are UTF-16 or
//   narrow, zero-ended) freed by the record's release function, which then
//   stores null. Reference members point into data another container owns and
//   are never freed here.
// - A record may sit in several containers; exactly one owns it, and only the
//   release of that container passes a non-zero with_records / with_stock.
// - Text keys of the code- and name-keyed maps are owned malloc copies, freed
//   when the map is released.
// - Every function accepts a null container or record and then does nothing;
//   null elements and map values are skipped. None of them locks: the caller
//   keeps other threads away from a container while it is released.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include <platform/base/types.h>  // SYSTEMTIME

#include "stock_keys.h"
#include "varnock_api.h"

struct Stock_s;
struct StockTrade_s;
struct str_int_value_s;

// One candle series of a stock: up to 60 candles filled from the newest
// backwards (a candle goes into slot free - 1 of its free counter). The
// stamp pair of a slot is a stamp and a packed date (day byte, month byte,
// 16-bit year); the five arrays are handed to the strategy module as double*.
struct alignas(8) StockSeries_s {
  int32_t stamps[60][2];
  double low[60];
  double high[60];
  double open[60];
  double close[60];  // the current price of the newest candle
  double volume[60];
};
static_assert(sizeof(StockSeries_s) == 2880 && alignof(StockSeries_s) == 8);

#pragma pack(push, 1)

// The monitored-settings block of a stock, copied whole when the stock enters
// the monitored set. Saved by the view as
// "%s:%s:%d:%d:%d:%.1f:%.1f:%.1f:%.1f:%.1f:%.1f:%.1f:%.1f:%d;".
struct StockMonitor_s {
  uint8_t monitor_type;
  int32_t monitor_value;  // last number of the saved text
  double buy1_low;        // buy range 1 low price (default 0.9 x price)
  double buy2_low;
  uint8_t reserved1[8];
  double buy1_high;  // buy range 1 high price (default 0.95 x price)
  double buy2_high;
  uint8_t reserved2[8];
  double buy_value;
  double buy1_third;  // third price of range 1
  double buy2_third;
  uint8_t reserved3[32];
  double buy1_qty;  // order quantity of range 1
  double buy2_qty;
  uint8_t reserved4[12];
  int32_t setting1;
  int32_t setting2;
  uint8_t reserved5[3];
  uint8_t monitor_extra;  // trailing flag
};
static_assert(sizeof(StockMonitor_s) == 149);

// One day of trading by investor group. Of each pair the view fills the
// amount (first) or the quantity (second) as its amount-or-quantity setting
// says.
struct StockInvestorRow_s {
  int32_t date;  // YYYYMMDD as a number
  double trade_value;  // accumulated trading value
  double price;
  double change;
  double individuals[2];
  double institutions[2];
  double foreigners[2];
  double financial[2];  // financial investment
  double pension[2];    // pension funds
};
static_assert(sizeof(StockInvestorRow_s) == 108);

// One level of a holdings line's take-profit ladder.
struct StockLadderLevel_s {
  double threshold;
  uint8_t reserved1[8];
  double value1;
  double value2;
  uint8_t reserved2[24];
  int32_t above_count;
  int32_t in_zone_count;
  int32_t total_above;
  int32_t sells;
  uint32_t first_above_tick;
  uint32_t sell_tick;
  SYSTEMTIME first_above_time;
  SYSTEMTIME sell_time;
  uint8_t reserved3[12];
};
static_assert(sizeof(StockLadderLevel_s) == 124);

#pragma pack(pop)

// The part of a stock record handed to the strategy module: the module writes
// its indicator results into it.
struct StockStrategyArea_s {
  uint8_t module_area[5760];  // begins with the module's 60-entry area
  double rsi_daily;
  uint8_t reserved1[8];
  double rsi_minute;
  uint8_t reserved2[72];
  double stoch_daily;  // fast stochastic
  uint8_t reserved3[8];
  double stoch_minute;
  uint8_t reserved4[40];
  double mfi_daily;
  uint8_t reserved5[8];
  double mfi_minute;
  uint8_t reserved6[1936];
  double cci_daily;
  uint8_t reserved7[8];
  double cci_minute;
  uint8_t reserved8[2916];
  double macd_summary;  // shown only in the watch list summary
  uint8_t reserved9[8];
  double macd_daily;
  uint8_t reserved10[8];
  double macd_minute;
  uint8_t reserved11[9644];
  double sar_daily;
  uint8_t reserved12[8];
  double sar_minute;
  uint8_t reserved13[8];
  double sar_minute2;  // the second minute series
  uint8_t reserved14[1008];
  StockTrade_s* holding_line;  // reference: the stock's holdings line
  uint8_t reserved15[11];
  double strategy_value;
  uint8_t reserved16[1248];
};

// One stock code. "L" marks what this library maintains (the quote-list
// refresh), the rest belongs to the stock view.
struct Stock_s {
  uint8_t in_use;        // 1 on the expert-group window's monitored copies
  uint8_t rec_state;     // recommendation state: 1 open, 2 closed
  uint8_t rec_hold;      // hold flag of a monitored copy
  uint8_t ref_mark;      // 2 on the reference stock of the candle commands
  uint8_t changed;       // L: created or price changed in the last refresh
  uint8_t reserved2[1];
  uint8_t tick_changed;  // a real-time tick changed the price
  uint8_t reserved3[2];
  uint8_t view_flags[2];
  uint8_t reserved4[1];
  uint8_t list_kind;
  uint8_t analysed;
  uint8_t reserved5[1];
  uint8_t hist_slot;     // L: newest history slot as of the last shift
  char market;           // L: '1' KOSPI, '2' KOSDAQ; the view has more
  uint8_t sub_kind;
  int32_t serial;        // L: creation ordinal within one refresh

  // Condition-search state.
  int32_t cond_buy_slot_number;   // condition number of the buy slot, -1 none
  int32_t cond_sell_slot;         // -1 none
  int32_t cond_sell_slot_number;  // -1 none
  int32_t cond_last_index;  // condition number of the last event
  int32_t cond_auto_orders;  // automatic orders placed for the stock (reset by an IN)
  uint8_t reserved7[4];
  int32_t cond_expert_value;  // L clears it on every refresh
  int32_t cond_slot;         // the buy slot (0-3), -1 none
  int32_t cond_shown_index;  // shown in the watch row
  uint8_t reserved8[4];
  int32_t cond_slot_values[8];
  int32_t cond_expert_value2;
  int32_t cond_event_flags;  // 0x1000 buy condition, 0x2000 sell condition
  int32_t cond_pending;

  void* aux_text;            // owned
  char16_t code[21];         // L
  char alt_text[21];         // narrow code of an overseas stock
  char code_suffix[5];
  char symbol[20];
  char nation[5];
  char16_t* name;            // owned; L
  char16_t* supervision_text;  // owned
  char16_t* state_text;      // owned
  char16_t* extra_text;      // owned
  void* extra_text2;         // owned
  const char16_t* cond_name;  // reference into the view's condition map
  char exchange_market[8];   // exchange-market text of an overseas stock
  double price;              // L
  double base_price;         // L: price - change
  double open_price;         // L
  double day_prices[2];      // L
  double end_price;
  double ma5;
  double ma10;
  double ma20;
  uint8_t reserved10[32];
  double change;             // L: signed
  double entry_price;
  int32_t volume;            // L
  int32_t tick_count;
  uint8_t reserved11[52];
  double score_aux[4];       // further inputs of the trade score
  double ma5_gap;            // L: (price - ma5) / price x 100
  double ma10_gap;           // L
  double ma20_gap;           // L
  double min_max_gap_rate;
  uint8_t reserved12[8];
  // Expert groups: the signal levels of a recommended stock (percent), and
  // the recommendation's values as the stop-loss rules read them.
  double signal_cut_rate;       // loss-cut rate: a profit below it signals a loss cut
  double signal_profit_rate1;   // target profit rate 1: a profit at it signals a take-profit
  double signal_profit_rate2;   // target profit rate 2
  double rule_rec_price;        // recommended price
  double rule_cut_rate;         // loss-cut rate
  double rule_profit_rate1;     // target profit rates 1 and 2
  double rule_profit_rate2;
  uint8_t reserved13[8];
  double rule_weight;           // buy weight, percent
  double rule_finish_days;      // days to finish
  uint8_t signal_sent;          // an automatic sell signal went out for this copy
  uint8_t rec_free;             // a free (not VIP) recommendation
  double stop_loss_rate;
  double rule_profit_rate;      // current profit rate of the recommendation
  uint8_t reserved14[8];
  double take_profit_rate;
  float alarm_rate;          // percent, the market grid's alarm
  int32_t alarm_type;        // the market grid's alarm kind
  uint8_t reserved15[16];
  double sensitivity;
  double trade_score;        // L
  double foreign_ratio;      // L: percent, from the detail page
  double pbr;
  double per;
  uint8_t reserved16[8];
  double roe;
  uint8_t sell_ratio;        // percent, the holdings grid's sell ratio
  uint8_t reserved17[24];
  uint8_t auto_flag;
  uint8_t sms_flag;          // the holding's SMS notice switch
  uint8_t rebuy_flag;        // the holding's automatic re-buy switch
  uint8_t is_managed;
  uint8_t credit_ok;
  uint8_t caution;
  uint8_t warning;
  uint8_t margin_rate;
  uint8_t loan_rate;
  uint8_t grid_edit_flag;
  int32_t sample_count;      // L: samples in price_hist / rate_hist
  int32_t tick_sum_count;
  uint8_t interest_flag;
  uint8_t reserved19[1];
  uint8_t watch_flag;
  uint8_t reserved20[1];
  uint8_t info_requested;    // the broker's basic information was asked for
  uint8_t reserved21[1];
  uint8_t frozen;            // 1: the quote-list refresh leaves the record alone
  uint8_t reserved22[2];
  void* grid_edit_ref;       // reference; L clears it at creation
  uint8_t reserved23[4];
  int32_t price_hist[20];    // L: integer prices of the last 20 refreshes
  double day_high;
  double day_low;

  // View values.
  uint8_t reserved24[32];
  double view_values[2];     // handed to the strategy module
  uint8_t reserved25[32];
  int32_t view_value;
  // Expert groups and the split-buy watch list: the stock's group and
  // recommendation (the index is kept in two fields), the group of its watch
  // row and the split-buy count; the ranges and quantities are the
  // monitored-settings block's.
  int32_t cafe_group;
  int32_t cafe_rec_index;
  int32_t cafe_rec_index2;
  int32_t watch_group;
  int32_t split_count;
  uint8_t reserved26[72];
  double view_factor;        // 3.0 when the view creates the record
  double max_purchase;       // largest purchase amount in a holdings reply
  double today_invested;     // today's invested money from the order records
  uint8_t reserved27[8];

  double ma_daily[4];        // 5, 10, 20 and 30 days
  double vol5;
  uint8_t reserved28[24];
  double day_volume;
  uint8_t reserved29[16];
  double open_gap_rate;
  double low_gap_rate;
  double high_gap_rate;
  uint8_t reserved30[16];
  double rate;               // L: change rate in percent
  double prev_rate;          // L: rate before the last refresh
  double entry_rate;
  double rate_hist[20];      // L: rates of the last 20 refreshes
  double tick_sum;
  double tick_avg;
  double grid_score;
  // The automatic buyer's counters of the stock: shares counted as ordered,
  // the amounts bought today and in all (doubles, won, for display and
  // uploads) and the won of today's orders sent (shares x price, whole won:
  // the limits are checked on it).
  double auto_ordered_qty;
  double auto_day_bought;
  double auto_total_bought;
  int64_t auto_day_bought_won;
  uint8_t reserved31[8];
  float grid_edit_value;     // L clears it at creation
  uint8_t reserved32[40];
  StockMonitor_s monitor;

  // Chart-image state.
  uint8_t reserved33[12];
  int32_t chart_width;
  int32_t chart_height;
  int32_t image_width;
  int32_t image_height;
  SYSTEMTIME buy_found_time;  // a buy found among today's order records
  SYSTEMTIME expiry_date;
  uint8_t reserved34[16];

  // Condition-search state, continued.
  SYSTEMTIME cond_first_entry;
  uint8_t reserved35[16];
  SYSTEMTIME cond_last_exit;
  uint8_t reserved36[16];
  uint32_t cond_event_tick;
  uint8_t reserved37[4];
  uint32_t cond_exit_tick;
  uint8_t reserved38[4];
  int32_t buy_slot_cond[4];  // condition index per buy slot (0 = free)
  uint8_t reserved39[16];
  int32_t sell_slot_cond[2];
  const char16_t* buy_slot_names[4];  // references
  const char16_t* sell_slot_names[2];  // references
  uint8_t buy_slots_matched;
  uint8_t buy_all_matched;
  uint8_t sell_slot_state;
  uint8_t skip_logged;
  int32_t entry_events;
  uint8_t reserved40[4];
  int32_t exit_events;
  uint8_t reserved41[4];
  int32_t cond_view_value;
  double buy_qty;            // whole shares, 0 when less than one
  double today_bought_qty;
  uint8_t reserved42[8];

  str_int_value_s* group;    // reference; L clears it on every refresh
  char* price_list;          // owned: ';'-separated recent prices
  Stock_s* paired_stock;     // reference
  int32_t newest_stamp[2];
  uint8_t reserved43[2];
  int32_t daily_free;        // 60 when empty, counts down
  int32_t daily_count;
  int32_t minute_free;
  int32_t minute_count;
  int32_t minute2_free;
  uint32_t minute2_count;
  StockSeries_s daily;
  double calc_rate;          // (price - base_price) x 100 / base_price, 0 without both
  double last_volume;        // the volume of the last tick
  uint8_t view_area1[1443];
  StockSeries_s minute;
  uint8_t view_area2[1456];
  StockSeries_s minute2;     // no reply fills it
  uint8_t indicator_area[1456];  // view working area before the strategy area
  StockStrategyArea_s strategy;

  // Investor trading area.
  int32_t inv_rows;          // rows received in the last reply
  int32_t inv_summed;        // at most 10, newest first
  int32_t foreign_rise;
  int32_t inv_other;
  int32_t inv_newest_date;   // YYYYMMDD as a number
  double inv_foreign_sum;
  double inv_foreign_newest;
  double inv_inst_newest;
  double inv_inst_sum;
  double inv_combined_sum;
  uint8_t inv_combined_extra[8];  // cleared with inv_combined_sum
  StockInvestorRow_s inv_newest;
  StockInvestorRow_s inv_hist[100];  // newest first

  uint8_t reserved44[108];
  void* grid_row;            // L clears it at creation
  void* holding_row;
  uint8_t reserved45[4];
  void* foreigner_row;
  uint8_t reserved46[4];
  void* split_row;
  void* expert_row;
  void* expert_row2;
  void* watch_row2;
  void* watch_row;
  void* buy_slot_rows[4];
  void* sell_slot_rows[2];
};

// The per-position trade options.
struct trade_opt_s {
  int32_t kind;              // 1 cash, 2 credit
  int32_t check_number;      // the view's balance-request count at creation
  uint32_t loan_date;        // 0 for cash
  uint8_t reserved1[4];
  int32_t change_stamp;
  int32_t server_pending;    // cleared when the server changed the option
  uint8_t reserved2[4];
  uint8_t from_server;       // the server's text created or changed it
  uint8_t copy_valid;        // in a line's copy: the copy is valid
  uint8_t strong_ladder;
  uint8_t auto_sell;
  uint8_t server_flag1;
  uint8_t server_flag2;
  uint8_t account_active;    // created while an account was active
  uint8_t side;
  uint8_t in_use;            // in a line's copy: the option was found
  uint8_t default_rates;     // use the default rates
  uint8_t split_account;     // forces auto_sell to 0
  uint8_t user_set;
  uint8_t reserved3[1];
  uint8_t set_once;
  char16_t code[21];         // a leading 'A' or 'B' is dropped
  char16_t loan_text[11];    // loan date as received
  double sell_weight;
  double stop_loss_rate;     // -100 = off
  double min_take_profit_rate;
  uint8_t reserved4[8];
  double server_value1;
  double server_value2;
  double ladder_step;        // percent
  double split_amount;
  StockTrade_s* line;        // reference back to its line
};

// Used only as a map key that the library releases.
struct trade_opt2_s {
  uint8_t reserved1[178];
};

// One holdings or order line.
struct StockTrade_s {
  Stock_s* stock;            // owned only where a release call says so
  char16_t code[21];         // L: lookup key and key order
  uint8_t order_side;        // 1 = buy
  uint8_t order_type;
  uint8_t kind;              // L: 1 cash, 2 credit, 0 re-buy order line
  uint8_t level_reset;
  uint8_t option_changes;    // 1 automatic, 2 stop-loss, 4 take-profit, 8 weight, 0x10 split
  uint8_t origin;            // 2: filled from a balance row
  uint8_t bought_today;
  uint8_t auto_sell;
  uint8_t account_slot;
  uint8_t notify_only;
  uint8_t rebuy_on;
  uint8_t rebuy_init;
  uint8_t liquidate;
  uint8_t liquidate_target;
  uint8_t remove_flag;       // L: sold out
  uint8_t edited;            // a cut rate was typed in the grid
  uint8_t sell_started;
  uint8_t stop_loss_done;
  uint8_t sub_kind;          // L: key order
  uint8_t reserved3[4];
  int32_t since_signal;      // seconds
  int32_t signal_count;
  int32_t check_number;
  int32_t weight_value;
  int32_t rebuy_block;
  double tick_hits;
  double rebuy_base_qty;
  double quantity;
  double source_mode;        // 2.0 once a balance row filled the line
  uint8_t reserved4[8];
  double qty_estimate;
  double created_value;
  uint8_t reserved5[8];
  double last_order_qty;
  uint8_t reserved6[8];
  double left_qty;
  double sold_qty;
  double sell_weight;        // percent, 1 to 100
  double sellable_qty;
  double created_avg_price;
  double avg_price;
  double event_values[3];
  double last_order_price;
  double stop_loss_price;
  double eval_amount;
  double purchase_amount;
  double own_capital;
  uint8_t reserved7[16];
  double eval_profit;
  double fees;
  double buy_price;
  double created_price;
  double stop_base_price;    // the purchase price the stop price was last computed from
  uint8_t reserved8[16];
  double prohibited_qty;
  double rebuy_qty;
  double rebuy_limit;
  double profit_rate;
  double fallback_threshold;
  double weighted_profit_rate;
  double current_profit_rate;
  double signal_profit_rate;
  double max_rate;
  double min_rate;
  double top_level;
  uint8_t reserved9[8];
  double credit_margin;
  uint8_t reserved10[8];
  double level_rate;
  double level_threshold;
  double slope2;
  double sell_slope;
  double take_profit_floor;
  double split_amount;
  double split_qty;
  double rebuy_upper;
  double rebuy_lower;
  uint8_t reserved11[40];
  double min_take_profit;
  double settings_value;     // field 8 of the holdings settings text
  uint32_t stop_tick;
  int32_t order_seq;         // the view's order count when the last slice went out
  uint32_t level_tick;
  uint32_t signal_tick;
  SYSTEMTIME level_times[3];  // first above, sell, current
  uint8_t reserved13[16];
  double signal_rate;
  double remaining_value;       // held x price after the last slice
  double remaining_loan_value;  // its credit part (credit ratio percent)
  double qty_ratio;          // 1.0 when the line is created
  int32_t sell_signals;
  uint8_t reserved15[12];
  uint32_t loan_date;        // L: lookup and key order
  char16_t line_text[11];    // the loan date as decimal text
  trade_opt_s option;        // copy of the line's options
  uint8_t reserved16[2480];
  StockLadderLevel_s levels[30];
  uint8_t reserved17[3720];
  void* owned_blocks[4];     // owned: ladder summary text, buy-side text, two more
  uint8_t reserved18[4];
  void* grid_row;            // L: cleared by GfxResetStockTradeRecords
  uint8_t reserved19[4];
  int32_t row_state;         // L: cleared
  void* result_row;          // L: cleared
  void* extra_rows[5];       // L: cleared; the first is the account-split row
};

// A pair of lines (references).
struct StockTrade2_s {
  StockTrade_s* first;
  StockTrade_s* second;
};

// One stock of a recommendation list.
struct StockAnalyze_s {
  uint8_t reserved1[4];
  SYSTEMTIME buy_date;
  uint8_t reserved2[29];
  int32_t expert_group;
  uint8_t reserved3[24];
};


// Key orders. Both libraries compile them from this header, so a map built on
// one side is searched with the same order on the other.

// cmp_str and str_int_value_s: stock_keys.h.

// kind, then loan date, then sub-kind, then code.
struct cmp_trade_data_obj {
  bool operator()(const StockTrade_s* a, const StockTrade_s* b) const {
    if (a->kind != b->kind) return a->kind < b->kind;
    if (a->loan_date != b->loan_date) return a->loan_date < b->loan_date;
    if (a->sub_kind != b->sub_kind) return a->sub_kind < b->sub_kind;
    return cmp_str::compare(a->code, b->code) < 0;
  }
};

// kind (signed), then loan date, then side, then code.
struct cmp_trade_opt_str {
  bool operator()(const trade_opt_s* a, const trade_opt_s* b) const {
    if (a->kind != b->kind) return a->kind < b->kind;
    if (a->loan_date != b->loan_date) return a->loan_date < b->loan_date;
    if (a->side != b->side) return a->side < b->side;
    return cmp_str::compare(a->code, b->code) < 0;
  }
};

// The record's bytes in order.
struct cmp_trade_opt2_str {
  bool operator()(const trade_opt2_s* a, const trade_opt2_s* b) const {
    return memcmp(a->reserved1, b->reserved1, sizeof a->reserved1) < 0;
  }
};

// Copies a text into an embedded text field, cut to the field's width (at
// most N - 1 code units and the terminator; a UTF-16 surrogate pair is never
// split). A null text empties the field.
template <size_t N>
void StockSetText(char16_t (&field)[N], const char16_t* text) {
  size_t n = 0;
  if (text)
    while (n < N - 1 && text[n]) ++n;
  if (n > 0 && n == N - 1 && text[n] && (text[n - 1] & 0xFC00) == 0xD800) --n;
  for (size_t i = 0; i < n; ++i) field[i] = text[i];
  for (size_t i = n; i < N; ++i) field[i] = 0;
}

template <size_t N>
void StockSetText(char (&field)[N], const char* text) {
  size_t n = 0;
  if (text)
    while (n < N - 1 && text[n]) ++n;
  for (size_t i = 0; i < n; ++i) field[i] = text[i];
  for (size_t i = n; i < N; ++i) field[i] = 0;
}

// The text of an embedded text field, up to its terminator or its width.
template <size_t N>
std::u16string_view StockFieldText(const char16_t (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::u16string_view(field, n);
}

template <size_t N>
std::string_view StockFieldText(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::string_view(field, n);
}

// Containers that cross between the two libraries.
using StockVector = std::vector<Stock_s*>;
using StockTradeVector = std::vector<StockTrade_s*>;
using StockMap = std::map<char16_t*, Stock_s*, cmp_str>;          // code
using StockTradeMap = std::map<char16_t*, StockTrade_s*, cmp_str>;  // code
using StockTrade2Map = std::map<char16_t*, StockTrade2_s*, cmp_str>;  // code
using StockAnalyzeMap = std::map<char16_t*, StockAnalyze_s*, cmp_str>;  // code
using StockGroupMap = std::map<char16_t*, str_int_value_s*, cmp_str>;   // group name
using StockIndexMap = std::map<int32_t, Stock_s*>;
using StockTradeQueue = std::map<StockTrade_s*, int32_t, cmp_trade_data_obj>;  // 9999 = queued
using TradeOptMap = std::map<trade_opt_s*, StockTrade_s*, cmp_trade_opt_str>;
using TradeOptIntMap = std::map<trade_opt_s*, int32_t, cmp_trade_opt_str>;
using TradeOpt2Map = std::map<trade_opt2_s*, StockTrade_s*, cmp_trade_opt2_str>;

// Callback of GfxStockTradeDataResetFlag: (context, flag, 0, 0.0, 0.0, tag,
// index, 0, null, 0, line). It may change the line's remove_flag.
typedef int (*StockTradeFlagCallback)(void* context, int flag, int value, double a, double b, int tag,
                                      uint32_t index, int value2, const char16_t* text, int value3,
                                      void* record);

// Releasing a stock means GfxStockDataFree and free; releasing a line means
// GfxStockTradeDataFree and free. Containers are emptied after the walk.

// Frees the stock's owned members (aux_text, name, supervision_text,
// state_text, extra_text, extra_text2, price_list) and nulls them.
VARNOCK_API void GfxStockDataFree(Stock_s* stock);
// Frees the line's four owned blocks and nulls them.
VARNOCK_API void GfxStockTradeDataFree(StockTrade_s* line);

VARNOCK_API void GfxStockDataListFree(StockIndexMap* stocks, int with_records);
// In key order: stores monitor_type's low byte in each stock's monitor type
// unless it is -1, releases the stock when with_records, frees the key.
VARNOCK_API void GfxStockDataListFree2(StockMap* stocks, int with_records, int monitor_type);
VARNOCK_API void GfxStockDataListFree3(StockVector* stocks, int with_records);
// Clears sample_count, price_hist and rate_hist of every stock.
VARNOCK_API void GfxStockResetPrices(StockIndexMap* stocks);
// Frees keys, both texts and the records.
VARNOCK_API void GfxStockGroupsFree(StockGroupMap* groups);
VARNOCK_API void GfxStockAnalyzeDataFree(StockAnalyzeMap* items);

// Every line: owned blocks freed, its stock released when with_stock, the
// line freed (map keys freed too).
VARNOCK_API void GfxStockTradeDataListFree(StockTradeVector* lines, int with_stock);
VARNOCK_API void GfxStockTradeDataMapFree(StockTradeMap* lines, int with_stock);
// Both lines' owned blocks freed (the lines stay allocated); with_stock
// releases the first line's stock, or the second's when the first line or
// its stock is null; key and pair freed.
VARNOCK_API void GfxStockTradeDataMap2Free(StockTrade2Map* pairs, int with_stock);
// Lines whose value is 9999 stay untouched; the others are released.
VARNOCK_API void GfxStockTradeDataMap3Free(StockTradeQueue* lines, int with_stock);
// Owned blocks of the value lines freed (lines stay), keys freed.
VARNOCK_API void GfxStockTradeOptFree(TradeOptMap* options, int unused);
VARNOCK_API void GfxStockTradeOpt2Free(TradeOptIntMap* options);
VARNOCK_API void GfxStockTradeOpt3Free(TradeOpt2Map* options);

// Clears the row links of every line (grid_row, row_state, result_row,
// extra_rows).
VARNOCK_API void GfxResetStockTradeRecords(StockTradeVector* lines);
// From the last line to the first: sets remove_flag from set_flag (-1 keeps
// it), calls back when context and callback are given, and when the flag is 1
// and remove is non-zero releases the line's stock and the line and erases it.
VARNOCK_API void GfxStockTradeDataResetFlag(StockTradeVector* lines, int set_flag, int remove, int tag,
                                            void* context, StockTradeFlagCallback callback);
// The first line whose code equals code (without a leading 'A', 'B' or 'C' of
// a market '1', '2' or '4' stock unless keep_prefix) and, unless kind is -1,
// whose kind and loan date equal kind and key; null when none.
VARNOCK_API StockTrade_s* GfxGetStockTradeDataByCode(StockTradeVector* lines, Stock_s* stock,
                                                     const char16_t* code, int kind, uint32_t key,
                                                     int keep_prefix);
