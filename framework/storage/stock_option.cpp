// The stock trading options in STOCK_CFG: one table of columns drives the
// load, the save and the normalisation, so that the three never disagree.
#include "stock_option.h"

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings_db_sqlite.h"
#include "str_number.h"

using kv_settings::Statement;

namespace {

enum Kind { kInt, kDouble, kByte, kText, kText8, kWide20, kIntAsDouble };

struct Column {
  const char* name;
  Kind kind;
  size_t offset;
};

// Every column of STOCK_CFG but the keys, in the order the load selects them.
const Column kColumns[] = {
    {"max_buy_money_a_day", kInt, offsetof(stock_option_s, max_buy_money_a_day)},
    {"max_buy_money_a_item", kInt, offsetof(stock_option_s, max_buy_money_a_item)},
    {"split_buy_money", kDouble, offsetof(stock_option_s, split_buy_money)},
    {"split_buy_money_usd", kDouble, offsetof(stock_option_s, split_buy_money_usd)},
    {"split_sell_money", kDouble, offsetof(stock_option_s, split_sell_money)},
    {"split_sell_money_usd", kDouble, offsetof(stock_option_s, split_sell_money_usd)},
    {"currency_usd", kDouble, offsetof(stock_option_s, currency_usd)},
    {"buy_time_flag", kByte, offsetof(stock_option_s, buy_time_flag)},
    {"buy_start_time", kInt, offsetof(stock_option_s, buy_start_time)},
    {"buy_end_time", kInt, offsetof(stock_option_s, buy_end_time)},
    {"buy_on_all_eq_on", kByte, offsetof(stock_option_s, buy_on_all_eq_on)},
    {"buy_only_favor", kByte, offsetof(stock_option_s, buy_only_favor)},
    {"allow_credit_loan", kByte, offsetof(stock_option_s, allow_credit_loan)},
    {"allowed_buy_price_rate", kInt, offsetof(stock_option_s, allowed_buy_price_rate)},
    {"allowed_buy_price_rate_min", kInt, offsetof(stock_option_s, allowed_buy_price_rate_min)},
    {"allowed_buy_price_rate_max", kInt, offsetof(stock_option_s, allowed_buy_price_rate_max)},
    {"stop_buy_price_rate", kInt, offsetof(stock_option_s, stop_buy_price_rate)},
    {"auto_buy_time_delay", kInt, offsetof(stock_option_s, auto_buy_time_delay)},
    {"auto_buy_time_gap", kInt, offsetof(stock_option_s, auto_buy_time_gap)},
    {"auto_buy_item_cnt_max", kInt, offsetof(stock_option_s, auto_buy_item_cnt_max)},
    {"log_write_on", kByte, offsetof(stock_option_s, log_write_on)},
    {"buy_on_eq_out_re_in", kByte, offsetof(stock_option_s, buy_on_eq_out_re_in)},
    {"exclude_if_exist_item", kByte, offsetof(stock_option_s, exclude_if_exist_item)},
    {"eq_sell_only_auto_checked", kByte, offsetof(stock_option_s, eq_sell_only_auto_checked)},
    {"sell_all_on_endtime", kByte, offsetof(stock_option_s, sell_all_on_endtime)},
    {"sell_by_each_loan", kByte, offsetof(stock_option_s, sell_by_each_loan)},
    {"buy_eq_names", kText, offsetof(stock_option_s, buy_eq_names)},
    {"sell_eq_names", kText, offsetof(stock_option_s, sell_eq_names)},
    {"monitoring_eq_names", kText, offsetof(stock_option_s, monitoring_eq_names)},
    {"buy_eq_nums", kText8, offsetof(stock_option_s, buy_eq_nums)},
    {"buy_eq_flags", kText8, offsetof(stock_option_s, buy_eq_flags)},
    {"sell_eq_nums", kText8, offsetof(stock_option_s, sell_eq_nums)},
    {"monitoring_eq_nums", kText8, offsetof(stock_option_s, monitoring_eq_nums)},
    {"module_version_num", kInt, offsetof(stock_option_s, module_version_num)},
    {"buy_eq_cnt_max", kByte, offsetof(stock_option_s, buy_eq_cnt_max)},
    {"sell_eq_cnt_max", kByte, offsetof(stock_option_s, sell_eq_cnt_max)},
    {"eq_buy_start_time1", kInt, offsetof(stock_option_s, eq_buy_start_time1)},
    {"eq_buy_start_time2", kInt, offsetof(stock_option_s, eq_buy_start_time2)},
    {"eq_buy_start_time3", kInt, offsetof(stock_option_s, eq_buy_start_time3)},
    {"eq_buy_start_time4", kInt, offsetof(stock_option_s, eq_buy_start_time4)},
    {"eq_buy_end_time1", kInt, offsetof(stock_option_s, eq_buy_end_time1)},
    {"eq_buy_end_time2", kInt, offsetof(stock_option_s, eq_buy_end_time2)},
    {"eq_buy_end_time3", kInt, offsetof(stock_option_s, eq_buy_end_time3)},
    {"eq_buy_end_time4", kInt, offsetof(stock_option_s, eq_buy_end_time4)},
    {"eq_restart_time", kInt, offsetof(stock_option_s, eq_restart_time)},
    {"eq_buy_money_max1", kInt, offsetof(stock_option_s, eq_buy_money_max1)},
    {"eq_buy_money_max2", kInt, offsetof(stock_option_s, eq_buy_money_max2)},
    {"eq_buy_money_max3", kInt, offsetof(stock_option_s, eq_buy_money_max3)},
    {"eq_buy_money_max4", kInt, offsetof(stock_option_s, eq_buy_money_max4)},
    {"sound_noti_on", kByte, offsetof(stock_option_s, sound_noti_on)},
    {"popup_noti_on", kByte, offsetof(stock_option_s, popup_noti_on)},
    {"notify_rec_items", kByte, offsetof(stock_option_s, notify_rec_items)},
    {"acc_query_time_gap", kInt, offsetof(stock_option_s, acc_query_time_gap)},
    {"currency_rate_usd", kIntAsDouble, offsetof(stock_option_s, currency_rate_usd)},
    {"auto_buy_qty_no_price", kInt, offsetof(stock_option_s, auto_buy_qty_no_price)},
    {"market_type", kInt, offsetof(stock_option_s, market_type)},
    {"market_type2", kInt, offsetof(stock_option_s, market_type2)},
    {"min_order_money", kDouble, offsetof(stock_option_s, min_order_money)},
    {"stop_order_money", kInt, offsetof(stock_option_s, stop_order_money)},
    {"upper_range_scale", kDouble, offsetof(stock_option_s, upper_range_scale)},
    {"stop_pluscut_rate", kDouble, offsetof(stock_option_s, stop_pluscut_rate)},
    {"stop_sell_downward_rate", kInt, offsetof(stock_option_s, stop_sell_downward_rate)},
    {"re_buy_start_rate", kInt, offsetof(stock_option_s, re_buy_start_rate)},
    {"re_buy_end_rate", kInt, offsetof(stock_option_s, re_buy_end_rate)},
    {"auto_buy_price_range_low", kInt, offsetof(stock_option_s, auto_buy_price_range_low)},
    {"auto_buy_price_range_high", kInt, offsetof(stock_option_s, auto_buy_price_range_high)},
    {"auto_buy_price_range_low2", kInt, offsetof(stock_option_s, auto_buy_price_range_low2)},
    {"auto_buy_price_range_high2", kInt, offsetof(stock_option_s, auto_buy_price_range_high2)},
    {"web_price_on", kByte, offsetof(stock_option_s, web_price_on)},
    {"adjust_min_pluscut", kByte, offsetof(stock_option_s, adjust_min_pluscut)},
    {"auto_upload_acc_money", kByte, offsetof(stock_option_s, auto_upload_acc_money)},
    {"hide_sold_out_item", kByte, offsetof(stock_option_s, hide_sold_out_item)},
    {"cafe_item_price_sync_on", kByte, offsetof(stock_option_s, cafe_item_price_sync_on)},
    {"cafe_item_sell_sms_auto", kByte, offsetof(stock_option_s, cafe_item_sell_sms_auto)},
    {"main_item_code", kWide20, offsetof(stock_option_s, main_item_code)},
    {"sub_item_code", kWide20, offsetof(stock_option_s, sub_item_code)},
    {"main_item_idx", kByte, offsetof(stock_option_s, main_item_idx)},
    {"sub_item_idx", kByte, offsetof(stock_option_s, sub_item_idx)},
    {"auto_trade_on_start", kByte, offsetof(stock_option_s, auto_trade_on_start)},
    {"agc_foreign_mode", kByte, offsetof(stock_option_s, agc_foreign_mode)},
    {"noti_popup_close", kByte, offsetof(stock_option_s, noti_popup_close)},
    {"fetch_ref_item", kByte, offsetof(stock_option_s, fetch_ref_item)},
    {"minute_price_gap", kByte, offsetof(stock_option_s, minute_price_gap)},
    {"minute_price_gap2", kByte, offsetof(stock_option_s, minute_price_gap2)},
    {"filter_mode", kByte, offsetof(stock_option_s, filter_mode)},
    {"stock_infos", kText8, offsetof(stock_option_s, stock_infos)},
    {"buy_on_stocks", kText8, offsetof(stock_option_s, buy_on_stocks)},
    {"p_data_order", kByte, offsetof(stock_option_s, p_data_order)},
    {"analyze_market", kByte, offsetof(stock_option_s, analyze_market)},
    {"analyze_mode", kByte, offsetof(stock_option_s, analyze_mode)},
    {"analyze_type", kInt, offsetof(stock_option_s, analyze_type)},
    {"rsi_term", kByte, offsetof(stock_option_s, rsi_term)},
    {"rsi_min", kDouble, offsetof(stock_option_s, rsi_min)},
    {"rsi_max", kDouble, offsetof(stock_option_s, rsi_max)},
    {"rsi_slope", kDouble, offsetof(stock_option_s, rsi_slope)},
    {"mfi_term", kByte, offsetof(stock_option_s, mfi_term)},
    {"mfi_min", kDouble, offsetof(stock_option_s, mfi_min)},
    {"mfi_max", kDouble, offsetof(stock_option_s, mfi_max)},
    {"mfi_slope", kDouble, offsetof(stock_option_s, mfi_slope)},
    {"cci_term", kByte, offsetof(stock_option_s, cci_term)},
    {"cci_min_d", kDouble, offsetof(stock_option_s, cci_min_d)},
    {"cci_max_d", kDouble, offsetof(stock_option_s, cci_max_d)},
    {"cci_min", kDouble, offsetof(stock_option_s, cci_min)},
    {"cci_max", kDouble, offsetof(stock_option_s, cci_max)},
    {"cci_slope", kDouble, offsetof(stock_option_s, cci_slope)},
    {"macd_fast_period", kInt, offsetof(stock_option_s, macd_fast_period)},
    {"macd_slow_period", kInt, offsetof(stock_option_s, macd_slow_period)},
    {"macd_signal_period", kInt, offsetof(stock_option_s, macd_signal_period)},
    {"macd_gap_min", kDouble, offsetof(stock_option_s, macd_gap_min)},
    {"macd_gap_max", kDouble, offsetof(stock_option_s, macd_gap_max)},
    {"macd_gap_slope", kDouble, offsetof(stock_option_s, macd_gap_slope)},
    {"psar_term", kByte, offsetof(stock_option_s, psar_term)},
    {"psar_increment", kDouble, offsetof(stock_option_s, psar_increment)},
    {"psar_max", kDouble, offsetof(stock_option_s, psar_max)},
    {"psar_base_day", kByte, offsetof(stock_option_s, psar_base_day)},
    {"psar_base_minute", kByte, offsetof(stock_option_s, psar_base_minute)},
    {"stoch_rsi_term", kByte, offsetof(stock_option_s, stoch_rsi_term)},
    {"stoch_rsi_k_term", kByte, offsetof(stock_option_s, stoch_rsi_k_term)},
    {"stoch_rsi_d_term", kByte, offsetof(stock_option_s, stoch_rsi_d_term)},
    {"stoch_rsi_day_k_min", kDouble, offsetof(stock_option_s, stoch_rsi_day_k_min)},
    {"stoch_rsi_day_k_max", kDouble, offsetof(stock_option_s, stoch_rsi_day_k_max)},
    {"stoch_rsi_k_min", kDouble, offsetof(stock_option_s, stoch_rsi_k_min)},
    {"stoch_rsi_k_max", kDouble, offsetof(stock_option_s, stoch_rsi_k_max)},
    {"stoch_rsi_d_min", kDouble, offsetof(stock_option_s, stoch_rsi_d_min)},
    {"stoch_rsi_d_max", kDouble, offsetof(stock_option_s, stoch_rsi_d_max)},
    {"stoch_rsi_k_slope", kDouble, offsetof(stock_option_s, stoch_rsi_k_slope)},
    {"stoch_rsi_d_slope", kDouble, offsetof(stock_option_s, stoch_rsi_d_slope)},
    {"stoch_fast_k_term", kByte, offsetof(stock_option_s, stoch_fast_k_term)},
    {"stoch_fast_d_term", kByte, offsetof(stock_option_s, stoch_fast_d_term)},
    {"stoch_fast_day_k_min", kDouble, offsetof(stock_option_s, stoch_fast_day_k_min)},
    {"stoch_fast_day_k_max", kDouble, offsetof(stock_option_s, stoch_fast_day_k_max)},
    {"stoch_fast_k_min", kDouble, offsetof(stock_option_s, stoch_fast_k_min)},
    {"stoch_fast_k_max", kDouble, offsetof(stock_option_s, stoch_fast_k_max)},
    {"stoch_fast_d_min", kDouble, offsetof(stock_option_s, stoch_fast_d_min)},
    {"stoch_fast_d_max", kDouble, offsetof(stock_option_s, stoch_fast_d_max)},
    {"stoch_fast_k_slope", kDouble, offsetof(stock_option_s, stoch_fast_k_slope)},
    {"stoch_fast_d_slope", kDouble, offsetof(stock_option_s, stoch_fast_d_slope)},
    {"auto_buy_type", kByte, offsetof(stock_option_s, auto_buy_type)},
};

constexpr size_t kWideUnits = 20;  // main_item_code, sub_item_code

// A stored amount as a whole number, truncated; out of range (or not a
// number) it is cut to the int range rather than left undefined.
int ToInt(double v) {
  if (!(v > INT_MIN)) return v != v ? 0 : INT_MIN;
  if (!(v < INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

template <class T>
T& Field(stock_option_s* o, const Column& c) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(o) + c.offset);
}

std::string ColumnList() {
  std::string s;
  for (const Column& c : kColumns) {
    if (!s.empty()) s += ", ";
    s += c.name;
  }
  return s;
}

bool RowExists(sqlite3* db, int siteIdx, int appIdx) {
  Statement q(db, "SELECT COUNT(*) FROM STOCK_CFG WHERE site_idx = ? AND app_idx = ?");
  q.BindInt(1, siteIdx);
  q.BindInt(2, appIdx);
  return q.Step() == SQLITE_ROW && q.ColumnInt(0) > 0;
}

void ReadColumn(const Statement& q, int i, const Column& c, stock_option_s* o) {
  switch (c.kind) {
    case kInt: Field<int>(o, c) = static_cast<int>(q.ColumnInt(i)); break;
    case kDouble: Field<double>(o, c) = q.ColumnDouble(i); break;
    case kByte: Field<BYTE>(o, c) = static_cast<BYTE>(q.ColumnInt(i)); break;
    case kIntAsDouble: Field<double>(o, c) = static_cast<double>(static_cast<int>(q.ColumnInt(i))); break;
    case kText: {
      TCHAR*& slot = Field<TCHAR*>(o, c);
      free(slot);
      slot = q.ColumnHeapText(i);
      break;
    }
    case kText8: {
      char*& slot = Field<char*>(o, c);
      free(slot);
      slot = q.ColumnHeapBytes(i);
      break;
    }
    case kWide20: kv_settings::CopyInline(&Field<TCHAR>(o, c), kWideUnits, q.ColumnText(i)); break;
  }
}

void BindColumn(Statement& s, int index, const Column& c, stock_option_s* o) {
  switch (c.kind) {
    case kInt: s.BindInt(index, Field<int>(o, c)); break;
    case kDouble: s.BindDouble(index, Field<double>(o, c)); break;
    case kByte: s.BindInt(index, Field<BYTE>(o, c)); break;
    case kIntAsDouble: s.BindInt(index, ToInt(Field<double>(o, c))); break;
    case kText: s.BindText(index, Field<TCHAR*>(o, c)); break;
    case kText8: s.BindBytes(index, Field<char*>(o, c)); break;
    case kWide20: {
      TCHAR* text = &Field<TCHAR>(o, c);
      s.BindText(index, std::u16string_view(text, std::char_traits<TCHAR>::length(text)));
      break;
    }
  }
}

// ---- the after-load rules

template <class T>
void AtMostZero(T& v, T value) {
  if (v <= 0) v = value;
}
void Unset(BYTE& v, BYTE value) {
  if (v == 0) v = value;
}
void Unset(double& v, double value) {
  if (v == 0.0) v = value;
}

void Normalise(stock_option_s* o) {
  AtMostZero(o->max_buy_money_a_day, 10);
  AtMostZero(o->max_buy_money_a_item, 10);
  for (double* v : {&o->split_buy_money, &o->split_buy_money_usd, &o->split_sell_money, &o->split_sell_money_usd}) {
    AtMostZero(*v, 10.0);
  }
  AtMostZero(o->currency_usd, 1000.0);
  AtMostZero(o->auto_buy_item_cnt_max, 1);
  for (double* v : {&o->currency_rate_usd, &o->currency_rate2, &o->currency_rate3}) AtMostZero(*v, 1.0);
  if (o->stop_pluscut_rate < 0.1) o->stop_pluscut_rate = 0.1;
  for (int* v : {&o->stop_sell_downward_rate, &o->re_buy_start_rate, &o->re_buy_end_rate}) {
    if (*v > 0) *v = 0;
  }
  Unset(o->rsi_term, 14);
  AtMostZero(o->rsi_min, 0.0);
  AtMostZero(o->rsi_max, 30.0);
  AtMostZero(o->rsi_slope, 0.01);
  Unset(o->mfi_term, 14);
  AtMostZero(o->mfi_min, 0.0);
  AtMostZero(o->mfi_max, 30.0);
  AtMostZero(o->mfi_slope, 0.01);
  Unset(o->cci_term, 9);
  // CCI bounds lie below zero; only an unset bound takes its default.
  Unset(o->cci_min_d, -110.0);
  Unset(o->cci_max_d, -70.0);
  Unset(o->cci_min, -110.0);
  Unset(o->cci_max, -70.0);
  AtMostZero(o->cci_slope, 0.01);
  Unset(o->psar_term, 9);
  Unset(o->psar_base_day, 2);
  Unset(o->psar_base_minute, 5);
  Unset(o->stoch_rsi_term, 14);
  Unset(o->stoch_rsi_k_term, 5);
  Unset(o->stoch_rsi_d_term, 3);
  Unset(o->stoch_fast_k_term, 5);
  Unset(o->stoch_fast_d_term, 3);
  struct Bounds {
    double *day_k_min, *day_k_max, *k_min, *k_max, *d_min, *d_max, *k_slope, *d_slope;
  };
  for (const Bounds& b : {Bounds{&o->stoch_rsi_day_k_min, &o->stoch_rsi_day_k_max, &o->stoch_rsi_k_min,
                                 &o->stoch_rsi_k_max, &o->stoch_rsi_d_min, &o->stoch_rsi_d_max,
                                 &o->stoch_rsi_k_slope, &o->stoch_rsi_d_slope},
                          Bounds{&o->stoch_fast_day_k_min, &o->stoch_fast_day_k_max, &o->stoch_fast_k_min,
                                 &o->stoch_fast_k_max, &o->stoch_fast_d_min, &o->stoch_fast_d_max,
                                 &o->stoch_fast_k_slope, &o->stoch_fast_d_slope}}) {
    AtMostZero(*b.day_k_min, 20.0);
    AtMostZero(*b.day_k_max, 30.0);
    AtMostZero(*b.k_min, 20.0);
    AtMostZero(*b.k_max, 30.0);
    AtMostZero(*b.d_min, 20.0);
    AtMostZero(*b.d_max, 30.0);
    AtMostZero(*b.k_slope, 0.01);
    AtMostZero(*b.d_slope, 0.01);
  }
  Unset(o->auto_buy_type, 2);
}

void SplitBuyTimes(stock_option_s* o) {
  o->buy_start_hour = o->buy_start_time / 100;
  o->buy_start_minute = o->buy_start_time % 100;
  o->buy_end_hour = o->buy_end_time / 100;
  o->buy_end_minute = o->buy_end_time % 100;
}

void Amounts(stock_option_s* o) {
  const int maxima[4] = {o->eq_buy_money_max1, o->eq_buy_money_max2, o->eq_buy_money_max3, o->eq_buy_money_max4};
  for (int i = 0; i < 4; ++i) o->eq_buy_money_amount[i] = maxima[i] * 10000.0;
}

void ParseNumberLists(stock_option_s* o) {
  int* b = o->buy_eq_num;
  int* s = o->sell_eq_num;
  int* m = o->monitoring_eq_num;
  Str2IntNum4A(o->buy_eq_nums ? o->buy_eq_nums : "", &b[0], &b[1], &b[2], &b[3], ';', 0);
  Str2IntNum4A(o->sell_eq_nums ? o->sell_eq_nums : "", &s[0], &s[1], nullptr, nullptr, ';', 0);
  Str2IntNum4A(o->monitoring_eq_nums ? o->monitoring_eq_nums : "", &m[0], &m[1], &m[2], nullptr, ';', 0);
}

std::string Joined(const int* n, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i) s += ';';
    s += std::to_string(n[i]);
  }
  return s;
}

void* TextSlot(stock_option_s* o, const Column& c) {
  return c.kind == kText ? static_cast<void*>(Field<TCHAR*>(o, c)) : static_cast<void*>(Field<char*>(o, c));
}
bool IsText(const Column& c) { return c.kind == kText || c.kind == kText8; }

// Makes of `work`, a shallow copy of the record, what a load would make of
// the values it writes: the number texts rebuilt from the numbers, numbers as
// the columns keep them, null texts as the empty texts a load gives, then the
// rules. Texts it replaces stay with the record (nothing is freed here), so a
// failed save can drop `work` and leave the record as it was.
void PrepareForSave(stock_option_s* work) {
  work->buy_eq_nums = kv_settings::HeapBytes(Joined(work->buy_eq_num, 4));
  work->monitoring_eq_nums = kv_settings::HeapBytes(Joined(work->monitoring_eq_num, 3));
  work->sell_eq_nums = kv_settings::HeapBytes(Joined(work->sell_eq_num, 2));
  SplitBuyTimes(work);
  work->split_buy_money = work->split_buy_unit * 10000.0;
  work->split_sell_money = work->split_sell_unit * 10000.0;
  work->currency_rate_usd = ToInt(work->currency_rate_usd);
  for (const Column& c : kColumns) {
    if (c.kind == kText && !Field<TCHAR*>(work, c)) Field<TCHAR*>(work, c) = kv_settings::HeapText(u"");
    if (c.kind == kText8 && !Field<char*>(work, c)) Field<char*>(work, c) = kv_settings::HeapBytes("");
  }
  Normalise(work);
  Amounts(work);
  ParseNumberLists(work);
  work->changed = 0;
}

// The texts that are in one record but not the other are freed from `from`.
void FreeTextsNotIn(stock_option_s* from, stock_option_s* other) {
  for (const Column& c : kColumns) {
    if (IsText(c) && TextSlot(from, c) != TextSlot(other, c)) free(TextSlot(from, c));
  }
}

int WriteRow(sqlite3* db, int siteIdx, int appIdx, stock_option_s* o) {
  kv_settings::Savepoint tx(db);
  if (tx.startResult() != SQLITE_OK) return tx.startResult();
  const bool exists = RowExists(db, siteIdx, appIdx);
  std::string sql;
  if (exists) {
    sql = "UPDATE STOCK_CFG SET ";
    bool first = true;
    for (const Column& c : kColumns) {
      if (!first) sql += ", ";
      first = false;
      sql += c.name;
      sql += " = ?";
    }
    sql += " WHERE site_idx = ? AND app_idx = ?";
  } else {
    sql = "INSERT INTO STOCK_CFG (" + ColumnList() + ", site_idx, app_idx) VALUES (";
    for (size_t i = 0; i < std::size(kColumns) + 2; ++i) sql += i ? ", ?" : "?";
    sql += ")";
  }
  Statement s(db, sql.c_str());
  int index = 1;
  for (const Column& c : kColumns) BindColumn(s, index++, c, o);
  s.BindInt(index++, siteIdx);
  s.BindInt(index, appIdx);
  const int rc = s.Exec();
  if (rc != SQLITE_OK) return rc;
  return tx.Commit();
}

}  // namespace

int GfxLoadStockOption(sqlite3* db, int siteIdx, int appIdx, stock_option_s* option) {
  if (!db || !option) return -1;
  if (siteIdx < 1) siteIdx = 1;
  if (appIdx < 1) appIdx = 1;
  const bool own = RowExists(db, siteIdx, appIdx);
  std::string sql = "SELECT " + ColumnList() + " FROM STOCK_CFG ";
  sql += own ? "WHERE site_idx = ? AND app_idx = ? LIMIT 1" : "ORDER BY rowid LIMIT 1";
  Statement q(db, sql.c_str());
  if (own) {
    q.BindInt(1, siteIdx);
    q.BindInt(2, appIdx);
  }
  GfxClearStockOptionTextBuffer(option);
  option->buy_start_time = 900;
  option->buy_end_time = 1530;
  if (q.ok() && q.Step() == SQLITE_ROW) {
    int i = 0;
    for (const Column& c : kColumns) ReadColumn(q, i++, c, option);
    // The units come from the stored amounts, before the rules below raise them.
    option->split_buy_unit = ToInt(option->split_buy_money / 10000);
    option->split_sell_unit = ToInt(option->split_sell_money / 10000);
  }
  SplitBuyTimes(option);
  Normalise(option);
  Amounts(option);
  ParseNumberLists(option);
  option->changed = 0;
  option->sell_by_each_loan_loaded = option->sell_by_each_loan;
  return q.prepareResult();
}

int GfxSaveStockOption(sqlite3* db, int siteIdx, int appIdx, stock_option_s* option) {
  if (!db || !option) return -1;
  if (siteIdx < 1) siteIdx = 1;
  if (appIdx < 1) appIdx = 1;
  stock_option_s work;
  memcpy(static_cast<void*>(&work), option, sizeof(work));
  PrepareForSave(&work);
  const int rc = WriteRow(db, siteIdx, appIdx, &work);
  if (rc != SQLITE_OK) {
    FreeTextsNotIn(&work, option);  // the record stays as it was
    return rc;
  }
  FreeTextsNotIn(option, &work);  // the replaced number texts
  memcpy(static_cast<void*>(option), &work, sizeof(work));
  return SQLITE_OK;
}

int GfxSaveStockAccItemsInfo(sqlite3* db, int siteIdx, int appIdx, const stock_option_s* option) {
  if (!db || !option) return -1;
  if (siteIdx < 1) siteIdx = 1;
  if (appIdx < 1) appIdx = 1;
  if (!RowExists(db, siteIdx, appIdx)) return 0;
  Statement s(db, "UPDATE STOCK_CFG SET stock_infos = ?, buy_on_stocks = ? WHERE site_idx = ? AND app_idx = ?");
  s.BindBytes(1, option->stock_infos);
  s.BindBytes(2, option->buy_on_stocks);
  s.BindInt(3, siteIdx);
  s.BindInt(4, appIdx);
  return s.Exec();
}

void GfxClearStockOptionTextBuffer(stock_option_s* option) {
  if (!option) return;
  for (TCHAR** t : {&option->buy_eq_names, &option->sell_eq_names, &option->monitoring_eq_names}) {
    free(*t);
    *t = nullptr;
  }
  for (char** t : {&option->buy_eq_nums, &option->buy_eq_flags, &option->sell_eq_nums, &option->monitoring_eq_nums,
                   &option->stock_infos, &option->buy_on_stocks}) {
    free(*t);
    *t = nullptr;
  }
}

void GfxClearStockOption(stock_option_s* option, BOOL freeTexts) {
  if (!option) return;
  if (freeTexts) GfxClearStockOptionTextBuffer(option);
  memset(static_cast<void*>(option), 0, sizeof(*option));
}
