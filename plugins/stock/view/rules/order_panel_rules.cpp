// The order panel's window rules.
#include "order_panel_rules.h"

#include <cmath>
#include <cstdio>

#include "platform/base/codepage.h"
#include "stock_web_query.h"
#include "str_geometry.h"
#include "str_number.h"

namespace talvoro {

namespace {

// Characters of an account in the combo and the out texts.
constexpr size_t kAccountChars = 50;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(const std::u16string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

const char16_t kBalanceHiddenText[] =
    u"**계좌 잔고 정보 미표시**\r\n고객님의 요청에 의해 미표시.\r\n표시하려면, 상단의 체크박스를 체크하세요.";

std::u16string OrderScreenText(int screenNo) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", screenNo > 0 ? screenNo : 9999);
  return platform::Utf8ToWide(text);
}

panel_gauge_s RateGaugeFor(double ratePercent) {
  panel_gauge_s g;
  double p = std::isfinite(ratePercent) ? ratePercent * 10 + 20 : 20;
  // A position far out of the bar's range is kept in 32 bits.
  if (p > 1e9) p = 1e9;
  if (p < -1e9) p = -1e9;
  g.pos = static_cast<int>(p);
  if (g.pos >= 20) {
    g.text = RGB(162, 0, 0);
    g.bar = kPanelBlue;
  } else if (g.pos >= 10) {
    g.text = kPanelMagenta;
    g.bar = kPanelBlue;
  } else if (g.pos >= 5) {
    g.text = kPanelRed;
    g.bar = kPanelMagenta;
  } else if (g.pos >= 0) {
    g.text = kPanelRed;
    g.bar = kPanelBlue;
  } else {
    g.text = kPanelMagenta;
    g.bar = kPanelBlue;
  }
  return g;
}

panel_label_s ServerTypeLabel(DWORD flags, const char16_t* text) {
  panel_label_s l;
  if (flags & 0x200) {
    l.text = u"**모의서버**";
    l.text_color = kPanelWhite;
    l.back_color = kPanelBlue;
  } else {
    l.text = flags & 0x400 ? std::u16string(u"**자체서버**")
                           : (text && text[0] ? std::u16string(text) : std::u16string(u"*실서버*"));
    l.text_color = kPanelRed;
    l.back_color = kPanelBlack;
  }
  l.flash = l.bold = flags != 0;
  return l;
}

panel_label_s ModeLabelLook(bool simulation) {
  panel_label_s l;
  if (simulation) {
    l.text_color = kPanelRed;
    l.back_color = kPanelBlack;
    l.flash = l.bold = true;
    l.size = 9;
  } else {
    l.text_color = kPanelBlack;
    l.back_color = RGB(226, 226, 226);
  }
  return l;
}

std::vector<std::u16string> SplitAccountList(const char16_t* list) {
  std::vector<std::u16string> out;
  if (!list) return out;
  const std::u16string text(list);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string piece = Trimmed(text.substr(start, end - start));
    if (!piece.empty()) out.push_back(piece.substr(0, kAccountChars));
    start = end + 1;
  }
  return out;
}

std::u16string ShortAccountOf(const std::u16string& account) {
  if (account.size() > 7) return account.substr(account.size() - 6, 4);
  return account;
}

std::u16string WonText(double amount) {
  TCHAR text[64] = {};
  StrFormatNumber2(amount, 0, text, u"원");
  return text;
}

std::u16string BalanceText(bool shown, double deposit, double unpaid, double withdrawable, const char16_t* missing,
                           bool withExtra, const char16_t* extra) {
  if (!shown) return kBalanceHiddenText;
  std::u16string text = u"예수금 : " + WonText(deposit) + u"/미수금 : " + WonText(unpaid) + u"\r\n출금가능 : " +
                        WonText(withdrawable) + u"\r\n누락 종목 : " + (missing ? missing : u"");
  if (withExtra) text += u"\r\n" + std::u16string(extra ? extra : u"");
  return text;
}

bool AddBrokerMessageText(std::u16string* text, int* count, const std::u16string& message) {
  if (!text || !count || message.empty()) return false;
  std::u16string line = message.substr(0, kBrokerMessageChars) + u"\r\n";
  *count += 1;
  if (*count > kBrokerMessagesKept) {
    *count = 1;
    *text = line;
  } else {
    *text += line;
  }
  return true;
}

namespace {

std::string HelpHead(const help_page_query_s& q, const char* middle) {
  // "?co=%d" then the page's own fields, then the common tail.
  char head[200];
  std::snprintf(head, sizeof head, "?co=%d%s", q.co, middle);
  return q.url + head;
}

std::string HelpTail(const help_page_query_s& q) {
  char tail[40];
  std::snprintf(tail, sizeof tail, "&uidx=%d&b2b=stock&tk=", static_cast<int>(q.uidx));
  return "&apk=" + EscapeQueryValue(q.apk) + tail + EscapeQueryValue(q.tk);
}

}  // namespace

std::string HelpNotesQuery(const help_page_query_s& q) {
  char middle[120];
  std::snprintf(middle, sizeof middle, "&ct=11&agc=%d&gdp=%d&deployer=%d", q.agc, q.gdp, q.deployer);
  return HelpHead(q, middle) + HelpTail(q);
}

std::string HelpManualQuery(const help_page_query_s& q) {
  char middle[140];
  std::snprintf(middle, sizeof middle, "&agc=%d&ct=10&bcd=manual&gdp=%d&deployer=%d", q.agc, q.gdp, q.deployer);
  return HelpHead(q, middle) + HelpTail(q);
}

PanelShortcut PanelShortcutFor(UINT key, bool ctrl, bool alt, bool inCodeEdit) {
  const bool either = ctrl || alt;
  switch (key) {
    case 0x0D:  // Enter
      return inCodeEdit && !either ? PanelShortcut::search : PanelShortcut::none;
    case '0':
    case 'K':
      return either ? PanelShortcut::remote_page : PanelShortcut::none;
    case '1':
      return ctrl ? PanelShortcut::side_buy : PanelShortcut::none;
    case '2':
      return ctrl ? PanelShortcut::side_sell : PanelShortcut::none;
    case '3':
      return either ? PanelShortcut::focus_code : PanelShortcut::none;
    case '4':
      return either ? PanelShortcut::focus_qty : PanelShortcut::none;
    case '5':
      return either ? PanelShortcut::focus_price : PanelShortcut::none;
    case '6':
      return either ? PanelShortcut::focus_total : PanelShortcut::none;
    case '7':
      return either ? PanelShortcut::expert_groups : PanelShortcut::none;
    case '9':
      return either ? PanelShortcut::focus_order : PanelShortcut::none;
    default:
      return PanelShortcut::none;
  }
}

bool ScaledUiBox(const char* text, double scale, panel_box_s* out) {
  if (!text || !text[0] || !out) return false;
  Box_s box{};
  Str2BoxA(text, &box, ',', nullptr);
  if (box.width <= 0 || box.height <= 0) return false;
  if (!std::isfinite(scale) || scale <= 0) return false;
  auto scaled = [scale](int v) {
    const double d = v * scale;
    return static_cast<int>(d > 1e6 ? 1e6 : (d < -1e6 ? -1e6 : d));
  };
  out->x = scaled(box.x);
  out->y = scaled(box.y);
  out->w = scaled(box.width);
  out->h = scaled(box.height);
  return true;
}

}  // namespace talvoro
