// Window-free enable, check and text rules of the stock view's commands.
#include "command_states.h"

#include <utility>

namespace talvoro {

namespace {

// Only `known` and `check` are set, so `enable` keeps its default of true: a command ruled by a
// switch is reported as enabled as well as checked or clear.
command_state_s Checked(bool on) {
  command_state_s s;
  s.known = true;
  s.check = on ? 1 : 0;
  return s;
}

// Leaves `check` at -1, which tells the reader of the state not to touch the command's check mark.
command_state_s Enabled(bool on) {
  command_state_s s;
  s.known = true;
  s.enable = on;
  return s;
}

// `has_text` is what announces a new caption, so the reader need not infer it from `text` being
// non-empty; `check` stays at -1.
command_state_s Text(bool enable, std::u16string text) {
  command_state_s s;
  s.known = true;
  s.enable = enable;
  s.has_text = true;
  s.text = std::move(text);
  return s;
}

// "%s" replaced in turn by the texts.
std::u16string Fill(std::u16string format, const std::u16string& a, const std::u16string& b = {}) {
  // A format without a placeholder comes back unchanged, and with a single placeholder `b` goes
  // unused.
  size_t at = format.find(u"%s");
  if (at != std::u16string::npos) {
    format.replace(at, 2, a);
    // The search resumes behind the inserted text, so a "%s" inside `a` is not taken for the
    // second placeholder: "%s/%s" with "A%s" and "B" gives "A%s/B".
    at = format.find(u"%s", at + a.size());
    if (at != std::u16string::npos) format.replace(at, 2, b);
  }
  return format;
}

}  // namespace

command_state_s CommandState(UINT id, const command_switches_s& s) {
  // Both conditions are needed: a level of 40 or more left in the switches after a logout must not
  // enable 950 and 3169.
  const bool manager = s.logged_in && s.user_level >= 40;
  switch (id) {
    // Checked by their switches.
    case 394:
    case 687:
      return Checked(s.simulation);
    case 667:
    case 1239:
      return Checked(s.new_stock_stop_loss);
    // 681 and 1247 are exact opposites, while 1244 to 1246 single out one level. Level 2 checks
    // 681 and 1245; a level outside 0..3 checks 681 alone.
    case 681:
      return Checked(s.ma_filter_level != 0);
    case 1247:
      return Checked(s.ma_filter_level == 0);
    case 1244:
      return Checked(s.ma_filter_level == 1);
    case 1245:
      return Checked(s.ma_filter_level == 2);
    case 1246:
      return Checked(s.ma_filter_level == 3);
    case 1230:
      return Checked(s.full_analysis);
    case 1241:
    case 1326:
      return Checked(s.today_analysis);
    case 1250:
      return Checked(s.fill_upload);
    case 1262:
      return Checked(s.realtime_interest);
    case 1271:
      return Checked(s.realtime_foreign);
    case 1287:
      return Checked(s.fill_popup);
    case 1317:
      return Checked(s.trade_sound);
    case 3170:
      return Checked(s.periodic_sync);
    case 3176:
      return Checked(s.interest_only);
    case 3177:
      return Checked(s.secret_editor);
    case 3197:
      return Checked(s.module_menu);
    case 3206:
      return Checked(s.price_search_row);
    case 3207:
      return Checked(s.liquidation_row);
    case 3208:
      return Checked(s.sms_row);
    case 3209:
      return Checked(s.grouping);
    case 3300:
      return Checked(s.heuristic);
    case 3421:
      return Checked(s.account_changes);
    case 3437:
      return Checked(s.comment_columns);
    case 3445:
      return Checked(s.per_stock_options);
    case 987:
      return Checked(s.order_panel);
    case 1307:
      return Checked(s.auto_login);
    case 1308:
      return Checked(s.login_window_at_start);
    case 3175:
      return Checked(s.liquidation_armed);
    case 1220:
      return Checked(s.all_auto_sell);
    case 1235:
      return Checked(s.switch_1235);
    case 1282:
      return Checked(s.all_messages);
    // Radio items of the daily holdings message time.
    case 1290:
    case 1291:
    case 1292: {
      // A `message_time` that matches none of the three values, such as 900, leaves all three
      // items clear.
      const int time = id == 1290 ? 0 : (id == 1291 ? 1500 : 1600);
      command_state_s state = Checked(s.message_time == time);
      // Set on the clear items too, so the whole group carries the radio style whichever one is
      // selected.
      state.radio = true;
      return state;
    }
    // Always enabled, always disabled, enabled by a rule.
    case 1228:
    case 1261:
    case 3173:
    case 3183:
    case 3194:
      return Enabled(true);
    case 1251:
    case 1260:
    case 3171:
      return Enabled(false);
    case 1243:
      return Enabled(s.enable_1243);
    case 1256:
    case 1257:
      return Enabled(s.admin_group > 0);
    case 451:
      return Enabled(s.editor);
    // The account items with their texts.
    case 948:
      return Text(!s.logged_in, s.english ? u"1. Login" : u"1. 로그인");
    case 949:
      return Text(s.logged_in, s.english ? u"2. Logout" : u"2. 로그아웃");
    case 950:
      // The caption is filled in whether or not the item is enabled. Broker comes before user,
      // matching the order of the placeholders.
      return Text(manager, s.logged_in ? Fill(u"4. 앱 배포자 수익 조회(%s) : %s 님", s.broker_name, s.user_name)
                                       : Fill(u"4. 앱 배포자 수익 조회(%s)", s.broker_name));
    case 956:
      return Text(true, s.logged_in ? Fill(u"3. 내 정보 변경/전문가 신청 등 : %s/%s 님", s.user_name, s.login_id)
                                    : std::u16string(u"3. 회원 가입"));
    case 3169:
      return Text(manager, s.logged_in ? Fill(u"5. ★고객 할인율 조회/관리 (%s 님)", s.user_name)
                                       : Fill(u"5. 관리자 메뉴 - 회원/고객 조회(%s)", s.broker_name));
    default:
      // The default state has `known` false, so an id without a rule here is left as it is.
      return {};
  }
}

}  // namespace talvoro
