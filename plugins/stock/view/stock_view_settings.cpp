// The stock view's profile settings and the stock options' limits.
#include "stock_view_settings.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdio>

#include "platform/base/codepage.h"
#include "platform/sys/profile.h"

namespace {

enum class Kind { Int, Byte, Tenths, Text };

struct Entry {
  const char16_t* name;
  Kind kind;
  size_t offset;
};

#define KV_ENTRY(name, kind, field) {u##name, Kind::kind, offsetof(stock_view_settings_s, field)}
const Entry kEntries[] = {
    KV_ENTRY("Stock-m_bStockGroupingOn", Int, grouping_on),
    KV_ENTRY("Stock-HeuristicTradingMode", Byte, heuristic_mode),
    KV_ENTRY("Stock-Show_TopPanel", Byte, show_top_panel),
    KV_ENTRY("Stock-Show_LeftPanel", Byte, show_left_panel),
    KV_ENTRY("Stock-SellOptOneByOneOn", Int, sell_opt_one_by_one),
    KV_ENTRY("Stock-TrackerPos", Int, tracker_pos),
    KV_ENTRY("Stock-Tab1SelectedIndex", Int, tab1_selected),
    KV_ENTRY("Stock-ShowTradePopupMsg", Byte, show_trade_popup),
    KV_ENTRY("Stock-PlayTradeSound", Byte, play_trade_sound),
    KV_ENTRY("Stock-OtherAccStockMonitoringOn", Int, other_acc_monitoring),
    KV_ENTRY("Stock-TradeWebSyncOn", Byte, trade_web_sync),
    KV_ENTRY("Stock-SellRateNewItems", Int, sell_rate_new_items),
    KV_ENTRY("Stock-MyStockSmsSendFlag", Int, my_stock_sms_time),
    KV_ENTRY("Stock-SellAllStockFlag", Int, sell_all_time),
    KV_ENTRY("Stock-Tab2SelectedIndex", Int, tab2_selected),
    KV_ENTRY("Stock-OrderDelayTimeCnt", Int, order_delay_sec),
    KV_ENTRY("Stock-AutoSellStockIfAdded", Byte, auto_sell_if_added),
    KV_ENTRY("Stock-RealtimePriceWithFavorItems", Byte, realtime_with_favor),
    KV_ENTRY("Stock-RealtimeForeignItems", Byte, realtime_foreign),
    KV_ENTRY("Stock-SplitOrderBaseMoney10k", Int, split_order_10k),
    KV_ENTRY("Stock-SellStockIfEndTime", Int, sell_if_end_time),
    KV_ENTRY("Stock-auto_buy_money_quota", Int, auto_buy_quota_10k),
    KV_ENTRY("Stock-LosscutRateNewBuyedItem", Tenths, losscut_rate_new),
    KV_ENTRY("Stock-profit_rate_gap", Tenths, profit_rate_gap),
    KV_ENTRY("Stock-profit_rate_margin", Tenths, profit_rate_margin),
    KV_ENTRY("Stock-base_profit_rate", Tenths, base_profit_rate),
    KV_ENTRY("Stock-ShowLoginDlg", Int, show_login_dlg),
    KV_ENTRY("Stock-AutoUploadTradeData", Byte, auto_upload_trade),
    KV_ENTRY("Stock-Notice-Last-Index", Int, notice_last_index),
    KV_ENTRY("Stock-Notice-Mod-Time", Text, notice_mod_time),
    KV_ENTRY("Stock-ShowCommentColumn", Byte, show_comment_column),
    KV_ENTRY("Stock-LoginFilePath", Text, login_file_path),
    KV_ENTRY("Stock-CurAutoBuyDll", Text, cur_auto_buy_dll),
    KV_ENTRY("Stock-AutoLogin-Check", Int, auto_login_check),
};
#undef KV_ENTRY

template <class T>
T& Field(stock_view_settings_s* s, size_t offset) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(s) + offset);
}
template <class T>
const T& Field(const stock_view_settings_s& s, size_t offset) {
  return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&s) + offset);
}

int Tenths(double v) { return static_cast<int>(std::lround(v * 10.0)); }

}  // namespace

std::u16string StockProfileKey(const char16_t* name, int agc) {
  char number[16];
  std::snprintf(number, sizeof number, "-%d", agc);
  return std::u16string(name) + platform::Utf8ToWide(number);
}

DWORD LoadStockViewSettings(platform::ApplicationProfile& profile, int agc, stock_view_settings_s* s, DWORD accountFlags,
                            std::vector<std::u16string>* events) {
  for (const Entry& e : kEntries) {
    const std::u16string key = StockProfileKey(e.name, agc);
    switch (e.kind) {
      case Kind::Int: {
        int& v = Field<int>(s, e.offset);
        v = static_cast<int>(profile.GetProfileInt(STOCK_PROFILE_SECTION, key.c_str(), v));
        break;
      }
      case Kind::Byte: {
        BYTE& v = Field<BYTE>(s, e.offset);
        v = static_cast<BYTE>(profile.GetProfileInt(STOCK_PROFILE_SECTION, key.c_str(), v));
        break;
      }
      case Kind::Tenths: {
        double& v = Field<double>(s, e.offset);
        v = static_cast<int>(profile.GetProfileInt(STOCK_PROFILE_SECTION, key.c_str(), Tenths(v))) / 10.0;
        break;
      }
      case Kind::Text: {
        std::u16string& v = Field<std::u16string>(s, e.offset);
        v = profile.GetProfileString(STOCK_PROFILE_SECTION, key.c_str(), v.c_str());
        break;
      }
    }
  }
  s->tracker_pos_saved = s->tracker_pos;
  if (s->order_delay_sec < 5) s->order_delay_sec = 5;
  s->order_delay_ms = s->order_delay_sec * 1000;
  if (s->split_order_10k < -50) s->split_order_10k = -50;
  if (s->split_order_10k > 1000) s->split_order_10k = 1000;
  s->split_order_won = s->split_order_10k > 0 ? s->split_order_10k * 10000.0 : s->split_order_10k;
  s->auto_buy_quota_won = s->auto_buy_quota_10k * 10000.0;
  if (s->losscut_rate_new > -1 || s->losscut_rate_new < -100) {
    s->losscut_rate_new = -100;
    if (events) events->push_back(u"손절률.오류.리셋");
  }
  if (s->profit_rate_gap < 1) s->profit_rate_gap = 1;
  if (s->profit_rate_margin < 0) s->profit_rate_margin = 0;
  if (s->base_profit_rate < 2) s->base_profit_rate = 2;
  if (s->base_profit_rate > 100) s->base_profit_rate = 100;
  if (s->auto_login_check) accountFlags |= 0x80;
  return accountFlags;
}

void SaveStockViewSettings(platform::ApplicationProfile& profile, int agc, const stock_view_settings_s& s) {
  for (const Entry& e : kEntries) {
    const std::u16string key = StockProfileKey(e.name, agc);
    switch (e.kind) {
      case Kind::Int: profile.WriteProfileInt(STOCK_PROFILE_SECTION, key.c_str(), Field<int>(s, e.offset)); break;
      case Kind::Byte: profile.WriteProfileInt(STOCK_PROFILE_SECTION, key.c_str(), Field<BYTE>(s, e.offset)); break;
      case Kind::Tenths:
        profile.WriteProfileInt(STOCK_PROFILE_SECTION, key.c_str(), Tenths(Field<double>(s, e.offset)));
        break;
      case Kind::Text:
        profile.WriteProfileString(STOCK_PROFILE_SECTION, key.c_str(), Field<std::u16string>(s, e.offset).c_str());
        break;
    }
  }
}

void NormalizeStockOptions(stock_option_s* o, stock_view_settings_s* s, double* perStockBuyLimitWon) {
  int unit = static_cast<int>(o->split_sell_money / 10000);
  if (unit == 0) unit = 50;
  if (unit < -50) unit = -50;
  if (unit > 1000) unit = 1000;
  o->split_sell_money = unit * 10000.0;
  o->split_sell_unit = unit;
  s->split_order_10k = unit;
  s->split_order_won = unit > 0 ? unit * 10000.0 : unit;
  if (o->stop_order_money <= 0) o->stop_order_money = 5000;
  if (o->min_order_money <= 0) o->min_order_money = 5000;
  if (o->upper_range_scale < 1) o->upper_range_scale = 1;
  if (o->stop_pluscut_rate < 0.1) o->stop_pluscut_rate = 0.1;
  if (o->allowed_buy_price_rate < 5) o->allowed_buy_price_rate = 10;
  if (o->allowed_buy_price_rate > 20) o->allowed_buy_price_rate = 20;
  o->buy_eq_cnt_max = 4;
  o->sell_eq_cnt_max = 0;
  if (o->max_buy_money_a_item < 5) o->max_buy_money_a_item = 5;
  if (perStockBuyLimitWon) *perStockBuyLimitWon = o->max_buy_money_a_item * 10000.0;
  if (o->max_buy_money_a_day < 5) o->max_buy_money_a_day = 300;
  if (o->auto_buy_time_gap <= 0) o->auto_buy_time_gap = 20000;
  if (o->auto_buy_time_gap > 50000) o->auto_buy_time_gap = 50000;
}

bool ParseStockTradeEvent(const BYTE* record, stock_trade_event_s* out) {
  if (!record || !out) return false;
  BYTE copy[STOCK_TRADE_EVENT_RECORD_SIZE];
  std::memcpy(copy, record, sizeof copy);
  *out = stock_trade_event_s{};
  std::memcpy(&out->kind, copy + 8, 4);
  if (out->kind != 8) return false;
  uint16_t event = 0;
  std::memcpy(&event, copy + 12, 2);
  out->event = static_cast<char16_t>(event);
  std::memcpy(&out->credit_kind, copy + 16, 4);
  std::memcpy(&out->side, copy + 20, 4);
  std::memcpy(&out->quantity, copy + 24, 4);
  std::memcpy(&out->price, copy + 32, 4);
  std::memcpy(&out->rate, copy + 36, 8);
  std::memcpy(&out->value1, copy + 44, 8);
  std::memcpy(&out->value2, copy + 52, 8);
  // The code: at most 20 units, cut at the first NUL.
  for (int i = 0; i < 20; ++i) {
    uint16_t c = 0;
    std::memcpy(&c, copy + 92 + 2 * i, 2);
    if (!c) break;
    out->code[i] = static_cast<char16_t>(c);
  }
  return true;
}
