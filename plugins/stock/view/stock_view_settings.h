#pragma once
// The stock view's per-user settings in the application profile (section
// "Settings", keys "<name>-<agc>") and the normalisation of the stock
// options; window-free.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "stock_option.h"

namespace platform {
class ApplicationProfile;
}

#define STOCK_PROFILE_SECTION u"Settings"

struct stock_view_settings_s {
  int grouping_on = 0;                 // "Stock-m_bStockGroupingOn"
  BYTE heuristic_mode = 0;             // "Stock-HeuristicTradingMode"
  BYTE show_top_panel = 1;             // "Stock-Show_TopPanel"
  BYTE show_left_panel = 1;            // "Stock-Show_LeftPanel"
  int sell_opt_one_by_one = 0;         // "Stock-SellOptOneByOneOn"
  int tracker_pos = 0;                 // "Stock-TrackerPos"
  int tracker_pos_saved = 0;
  int tab1_selected = 0;               // "Stock-Tab1SelectedIndex"
  BYTE show_trade_popup = 0;           // "Stock-ShowTradePopupMsg"
  BYTE play_trade_sound = 0;           // "Stock-PlayTradeSound"
  int other_acc_monitoring = 0;        // "Stock-OtherAccStockMonitoringOn"
  BYTE trade_web_sync = 0;             // "Stock-TradeWebSyncOn"
  int sell_rate_new_items = 100;       // "Stock-SellRateNewItems"
  int my_stock_sms_time = 1500;        // "Stock-MyStockSmsSendFlag"
  int sell_all_time = 0;               // "Stock-SellAllStockFlag"
  int tab2_selected = 0;               // "Stock-Tab2SelectedIndex"
  int order_delay_sec = 20;            // "Stock-OrderDelayTimeCnt", at least 5
  int order_delay_ms = 20000;
  BYTE auto_sell_if_added = 0;         // "Stock-AutoSellStockIfAdded"
  BYTE realtime_with_favor = 0;        // "Stock-RealtimePriceWithFavorItems"
  BYTE realtime_foreign = 0;           // "Stock-RealtimeForeignItems"
  int split_order_10k = 50;            // "Stock-SplitOrderBaseMoney10k", -50 .. 1000
  double split_order_won = 500000;     // value x 10,000 when positive, else the value
  int sell_if_end_time = 0;            // "Stock-SellStockIfEndTime"
  int auto_buy_quota_10k = 50;         // "Stock-auto_buy_money_quota"
  double auto_buy_quota_won = 500000;
  double losscut_rate_new = -100;      // "Stock-LosscutRateNewBuyedItem" (tenths)
  double profit_rate_gap = 2.0;        // "Stock-profit_rate_gap" (tenths), at least 1
  double profit_rate_margin = 0;       // "Stock-profit_rate_margin" (tenths), not below 0
  double base_profit_rate = 5.0;       // "Stock-base_profit_rate" (tenths), 2 .. 100
  int show_login_dlg = 0;              // "Stock-ShowLoginDlg"
  BYTE auto_upload_trade = 1;          // "Stock-AutoUploadTradeData"
  int notice_last_index = 0;           // "Stock-Notice-Last-Index"
  std::u16string notice_mod_time;      // "Stock-Notice-Mod-Time"
  BYTE show_comment_column = 0;        // "Stock-ShowCommentColumn"
  std::u16string login_file_path;      // "Stock-LoginFilePath"
  std::u16string cur_auto_buy_dll;     // "Stock-CurAutoBuyDll"
  int auto_login_check = 0;            // "Stock-AutoLogin-Check"
};

// "<name>-<agc>".
std::u16string StockProfileKey(const char16_t* name, int agc);

// Reads every key (the current values are the defaults) and applies the
// limits of each; an out-of-range stop-loss rate is reset to -100 and its
// event text ("손절률.오류.리셋") appended to `events`. Returns the account
// flags with the automatic-login bit set when "Stock-AutoLogin-Check" is.
DWORD LoadStockViewSettings(platform::ApplicationProfile& profile, int agc, stock_view_settings_s* s, DWORD accountFlags,
                            std::vector<std::u16string>* events);
// Writes every key from the values.
void SaveStockViewSettings(platform::ApplicationProfile& profile, int agc, const stock_view_settings_s& s);

// The stock options' limits; the split-order setting of the view follows the
// split-sell amount. The fill-upload setting is the user's and stays as it is.
void NormalizeStockOptions(stock_option_s* o, stock_view_settings_s* s, double* perStockBuyLimitWon);

// The host's relayed trade event record (612 bytes): kind at 8 (only 8 is
// handled), event character at 12, credit kind at 16, side at 20, quantity
// at 24, price at 32, rate (percent) at 36, two values at 44 and 52, the
// stock code (UTF-16) at 92.
#define STOCK_TRADE_EVENT_RECORD_SIZE 612
struct stock_trade_event_s {
  int32_t kind;
  char16_t event;
  int32_t credit_kind;
  int32_t side;
  uint32_t quantity;
  int32_t price;
  double rate;
  double value1;
  double value2;
  char16_t code[21];
};
// Copies the record's fields out; false for a kind other than 8.
bool ParseStockTradeEvent(const BYTE* record, stock_trade_event_s* out);
