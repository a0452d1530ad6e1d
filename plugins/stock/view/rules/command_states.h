#pragma once
// Window-free enable, check and text rules of the stock view's commands
// (menus and command bar): a function of the command id and the view's
// switches.
#include <string>

#include "platform/base/types.h"

namespace talvoro {

// The switches and user facts the rules read (filled by the view).
struct command_switches_s {
  // The user of the web API.
  bool logged_in = false;
  int user_level = 0;
  bool editor = false;   // IsUserLevelEditor
  int admin_group = 0;   // "admin_cafe" of the identity check
  bool english = false;  // the user-interface language
  std::u16string user_name, login_id, broker_name;
  // The view's switches.
  bool simulation = false;             // 394, 687
  bool new_stock_stop_loss = false;    // 667, 1239
  int ma_filter_level = 0;             // 681 (not 0), 1244-1247
  bool full_analysis = false;          // 1230
  bool today_analysis = false;         // 1241, 1326
  bool fill_upload = false;            // 1250
  bool realtime_interest = false;      // 1262
  bool realtime_foreign = false;       // 1271
  bool fill_popup = false;             // 1287
  bool trade_sound = false;            // 1317
  bool periodic_sync = false;          // 3170
  bool interest_only = false;          // 3176
  bool secret_editor = false;          // 3177
  bool module_menu = false;            // 3197
  bool price_search_row = false;       // 3206
  bool liquidation_row = false;        // 3207
  bool sms_row = false;                // 3208
  bool grouping = false;               // 3209
  bool heuristic = false;              // 3300
  bool account_changes = false;        // 3421, a switch of its own
  bool comment_columns = false;        // 3437
  bool per_stock_options = false;      // 3445
  bool order_panel = false;            // 987
  bool auto_login = false;             // 1307
  bool login_window_at_start = false;  // 1308
  bool liquidation_armed = false;      // 3175
  bool all_auto_sell = false;          // 1220
  bool switch_1235 = false;            // 1235
  bool all_messages = false;           // 1282
  bool enable_1243 = false;            // 1243
  int message_time = 0;                // 1290 (0), 1291 (1500), 1292 (1600)
};

// What the rules say of one command. `known` false: the rules leave the
// command as it is.
struct command_state_s {
  bool known = false;
  bool enable = true;
  int check = -1;      // -1 untouched, 0 clear, 1 checked
  bool radio = false;  // the check is a radio mark
  bool has_text = false;
  std::u16string text;
};
command_state_s CommandState(UINT id, const command_switches_s& s);

}  // namespace talvoro
