#pragma once
// The order panel's window rules without a window: the screen text, the
// looks of the gauges and labels, the account list and its short form, the
// balance text, the broker-message box, the help pages' queries and the
// shortcut-key table.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace talvoro {

// "%04d" of the screen number, of 9999 when it is 0 or less.
std::u16string OrderScreenText(int screenNo);

// Colours of the panel's gauges and labels.
inline constexpr COLORREF kPanelRed = RGB(255, 0, 0);
inline constexpr COLORREF kPanelBlue = RGB(0, 0, 255);
inline constexpr COLORREF kPanelMagenta = RGB(255, 0, 255);
inline constexpr COLORREF kPanelWhite = RGB(255, 255, 255);
inline constexpr COLORREF kPanelBlack = RGB(0, 0, 0);

// A gauge's position with its text and bar colours.
struct panel_gauge_s {
  int pos = 0;
  COLORREF text = 0;
  COLORREF bar = 0;
};
// The change-rate gauge (range 0 .. 400, shown as (pos - 20) / 10 percent):
// pos = rate * 10 + 20 truncated (a rate that is not a number counts as 0).
panel_gauge_s RateGaugeFor(double ratePercent);

// A label's look.
struct panel_label_s {
  std::u16string text;
  COLORREF text_color = 0;
  COLORREF back_color = 0;
  bool flash = false;
  bool bold = false;
  int size = 0;  // points; 0 keeps the label's size
};
// The server type label by the login's options word: 0x200 the simulated
// trading server, else 0x400 the own server, else `text` ("*실서버*" when
// null or empty). Any flag bit set makes it flash and bold.
panel_label_s ServerTypeLabel(DWORD flags, const char16_t* text);
// The mode label's look in simulation or not.
panel_label_s ModeLabelLook(bool simulation);

// The accounts of a ';'-separated list, blanks around each trimmed; empty
// pieces are skipped and each account is cut at 50 characters.
std::vector<std::u16string> SplitAccountList(const char16_t* list);
// The short form: the four characters that start six before the end when
// the account is longer than seven characters, else the whole account.
std::u16string ShortAccountOf(const std::u16string& account);

// An amount in won, thousands-grouped with "원" behind (no decimals).
std::u16string WonText(double amount);
// The balance text of edit 1129: shown, "예수금 : %s/미수금 : %s\r\n출금가능 :
// %s\r\n누락 종목 : %s" (with `withExtra` one more line, the extra text);
// hidden, the notice that the balance is not shown.
std::u16string BalanceText(bool shown, double deposit, double unpaid, double withdrawable, const char16_t* missing,
                           bool withExtra, const char16_t* extra);
extern const char16_t kBalanceHiddenText[];

// The broker-message box: messages accumulate up to the 100th; the 101st
// empties the box and starts counting again. False (nothing changes) for an
// empty message. The message is cut at 1,024 characters.
inline constexpr int kBrokerMessagesKept = 100;
inline constexpr size_t kBrokerMessageChars = 1024;
bool AddBrokerMessageText(std::u16string* text, int* count, const std::u16string& message);

// The help pages of buttons 1209 ("app/help") and 1310 ("bbs/list" of
// board "manual"): their query after the page's address.
struct help_page_query_s {
  std::string url;  // the script address of the path keyword
  int co = 0, agc = 0, gdp = 0, deployer = 0;
  int32_t uidx = 0;
  std::string apk;  // the application name (UTF-8)
  std::string tk;   // the member token
};
std::string HelpNotesQuery(const help_page_query_s& q);
std::string HelpManualQuery(const help_page_query_s& q);

// The shortcut keys of the panel.
enum class PanelShortcut {
  none,
  search,         // Enter in the code edit
  remote_page,    // Ctrl/Alt 0 or K
  side_buy,       // Ctrl 1
  side_sell,      // Ctrl 2
  focus_code,     // Ctrl/Alt 3
  focus_qty,      // Ctrl/Alt 4
  focus_price,    // Ctrl/Alt 5
  focus_total,    // Ctrl/Alt 6
  expert_groups,  // Ctrl/Alt 7
  focus_order,    // Ctrl/Alt 9
};
PanelShortcut PanelShortcutFor(UINT key, bool ctrl, bool alt, bool inCodeEdit);

// A box of APP_UI_POS ("x,y,w,h") scaled; false when the text is not a box
// with a width and a height above 0.
struct panel_box_s {
  int x = 0, y = 0, w = 0, h = 0;
};
bool ScaledUiBox(const char* text, double scale, panel_box_s* out);

}  // namespace talvoro
