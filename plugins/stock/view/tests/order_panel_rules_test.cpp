// The order panel's window rules without a window: screen text, gauges,
// labels, accounts, balance text, message box, help pages, shortcut keys and
// the stored control boxes.
#include "order_panel_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/base/codepage.h"

namespace {

using namespace talvoro;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(OrderPanelRulesTest, ScreenText) {
  EXPECT_EQ(OrderScreenText(8888), u"8888");
  EXPECT_EQ(OrderScreenText(0), u"9999");
  EXPECT_EQ(OrderScreenText(-3), u"9999");
  EXPECT_EQ(OrderScreenText(77), u"0077");
}

TEST(OrderPanelRulesTest, RateGaugeByChangeRate) {
  constexpr COLORREF dark = RGB(162, 0, 0);
  struct Case {
    double rate;
    int pos;
    COLORREF text, bar;
  } cases[] = {
      {1.0, 30, dark, kPanelBlue},
      {0.0, 20, dark, kPanelBlue},
      {-0.1, 19, kPanelMagenta, kPanelBlue},
      {-1.0, 10, kPanelMagenta, kPanelBlue},
      {-1.05, 9, kPanelRed, kPanelMagenta},
      {-1.5, 5, kPanelRed, kPanelMagenta},
      {-1.55, 4, kPanelRed, kPanelBlue},
      {-2.0, 0, kPanelRed, kPanelBlue},
      {-2.5, -5, kPanelMagenta, kPanelBlue},
      {38.0, 400, dark, kPanelBlue},
      {std::numeric_limits<double>::quiet_NaN(), 20, dark, kPanelBlue},
  };
  for (const Case& c : cases) {
    const panel_gauge_s g = RateGaugeFor(c.rate);
    EXPECT_EQ(g.pos, c.pos) << c.rate;
    EXPECT_EQ(g.text, c.text) << c.rate;
    EXPECT_EQ(g.bar, c.bar) << c.rate;
  }
}

TEST(OrderPanelRulesTest, ServerTypeLabelByFlags) {
  struct Case {
    DWORD flags;
    const char16_t* text;
    const char* shown;
    COLORREF fore, back;
    bool flash;
  } cases[] = {
      {0x200, nullptr, "**모의서버**", kPanelWhite, kPanelBlue, true},
      {0x600, u"x", "**모의서버**", kPanelWhite, kPanelBlue, true},
      {0x400, nullptr, "**자체서버**", kPanelRed, kPanelBlack, true},
      {0, nullptr, "*실서버*", kPanelRed, kPanelBlack, false},
      {0, u"", "*실서버*", kPanelRed, kPanelBlack, false},
      {0, u"HTS 통신 끊김", "HTS 통신 끊김", kPanelRed, kPanelBlack, false},
      {0x100, u"실서버", "실서버", kPanelRed, kPanelBlack, true},
  };
  for (const Case& c : cases) {
    const panel_label_s l = ServerTypeLabel(c.flags, c.text);
    EXPECT_EQ(U(l.text), c.shown) << c.flags;
    EXPECT_EQ(l.text_color, c.fore) << c.flags;
    EXPECT_EQ(l.back_color, c.back) << c.flags;
    EXPECT_EQ(l.flash, c.flash) << c.flags;
    EXPECT_EQ(l.bold, c.flash) << c.flags;
  }
  const panel_label_s sim = ModeLabelLook(true), normal = ModeLabelLook(false);
  EXPECT_TRUE(sim.flash && sim.bold);
  EXPECT_EQ(sim.size, 9);
  EXPECT_EQ(sim.text_color, kPanelRed);
  EXPECT_EQ(sim.back_color, kPanelBlack);
  EXPECT_FALSE(normal.flash || normal.bold);
  EXPECT_EQ(normal.text_color, kPanelBlack);
  EXPECT_EQ(normal.back_color, RGB(226, 226, 226));
}

TEST(OrderPanelRulesTest, AccountListAndShortForm) {
  EXPECT_EQ(SplitAccountList(nullptr).size(), 0u);
  EXPECT_EQ(SplitAccountList(u"8012345611;8012345622;"), (std::vector<std::u16string>{u"8012345611", u"8012345622"}));
  EXPECT_EQ(SplitAccountList(u";; 5001 ;"), (std::vector<std::u16string>{u"5001"}));
  EXPECT_EQ(SplitAccountList(std::u16string(70, u'7').c_str())[0].size(), 50u);
  struct Case {
    const char16_t* account;
    const char16_t* shortForm;
  } cases[] = {{u"8012345611", u"3456"}, {u"12345678", u"3456"}, {u"1234567", u"1234567"}, {u"", u""}};
  for (const Case& c : cases) EXPECT_EQ(ShortAccountOf(c.account), c.shortForm) << U(c.account);
}

TEST(OrderPanelRulesTest, BalanceText) {
  EXPECT_EQ(U(BalanceText(true, 1500000, -20, 0, u"A, B", false, nullptr)),
            "예수금 : 1,500,000원/미수금 : -20원\r\n출금가능 : 0원\r\n누락 종목 : A, B");
  EXPECT_EQ(U(BalanceText(true, 1234, 0, 99, nullptr, true, u"끝")),
            "예수금 : 1,234원/미수금 : 0원\r\n출금가능 : 99원\r\n누락 종목 : \r\n끝");
  EXPECT_EQ(U(BalanceText(false, 1, 2, 3, u"x", true, u"y")),
            "**계좌 잔고 정보 미표시**\r\n고객님의 요청에 의해 미표시.\r\n표시하려면, 상단의 체크박스를 체크하세요.");
}

TEST(OrderPanelRulesTest, BrokerMessagesAccumulateUpToAHundred) {
  std::u16string text;
  int count = 0;
  EXPECT_FALSE(AddBrokerMessageText(&text, &count, u""));
  EXPECT_EQ(count, 0);
  for (int i = 1; i <= 100; ++i) ASSERT_TRUE(AddBrokerMessageText(&text, &count, u"m"));
  EXPECT_EQ(count, 100);
  EXPECT_EQ(text.size(), 300u);
  ASSERT_TRUE(AddBrokerMessageText(&text, &count, u"101번째"));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(U(text), "101번째\r\n");
  AddBrokerMessageText(&text, &count, std::u16string(5000, u'x'));
  EXPECT_EQ(text.size(), 7u + kBrokerMessageChars + 2);
}

TEST(OrderPanelRulesTest, HelpPageQueries) {
  help_page_query_s q;
  q.url = "https://api.example/app/help.php";
  q.co = 3;
  q.agc = 1;
  q.gdp = 4;
  q.deployer = 5;
  q.uidx = 77;
  q.apk = "Talvoro Pro&x";
  q.tk = "t+k=";
  EXPECT_EQ(HelpNotesQuery(q),
            "https://api.example/app/help.php?co=3&ct=11&agc=1&gdp=4&deployer=5&apk=Talvoro%20Pro%26x&uidx=77&"
            "b2b=stock&tk=t%2Bk%3D");
  q.url = "https://api.example/bbs/list.php";
  EXPECT_EQ(HelpManualQuery(q),
            "https://api.example/bbs/list.php?co=3&agc=1&ct=10&bcd=manual&gdp=4&deployer=5&apk=Talvoro%20Pro%26x&"
            "uidx=77&b2b=stock&tk=t%2Bk%3D");
}

TEST(OrderPanelRulesTest, ShortcutKeyTable) {
  using S = PanelShortcut;
  struct Case {
    UINT key;
    bool ctrl, alt, code;
    S action;
  } cases[] = {
      {0x0D, false, false, true, S::search},       {0x0D, false, false, false, S::none},
      {'0', true, false, false, S::remote_page},   {'K', false, true, false, S::remote_page},
      {'K', false, false, false, S::none},         {'1', true, false, false, S::side_buy},
      {'1', false, true, false, S::none},          {'1', false, false, false, S::none},
      {'2', true, false, false, S::side_sell},     {'2', false, true, false, S::none},
      {'3', false, true, false, S::focus_code},    {'4', true, false, false, S::focus_qty},
      {'5', false, true, false, S::focus_price},   {'6', true, false, false, S::focus_total},
      {'7', false, true, false, S::expert_groups}, {'8', true, false, false, S::none},
      {'9', true, false, false, S::focus_order},   {'9', false, false, false, S::none},
      {'A', true, true, false, S::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PanelShortcutFor(c.key, c.ctrl, c.alt, c.code), c.action) << c.key << c.ctrl << c.alt << c.code;
}

TEST(OrderPanelRulesTest, StoredControlBoxes) {
  // Str2BoxA reads left, top, right and bottom.
  panel_box_s b;
  ASSERT_TRUE(ScaledUiBox("10,20,40,60", 1.5, &b));
  EXPECT_EQ(b.x, 15);
  EXPECT_EQ(b.y, 30);
  EXPECT_EQ(b.w, 45);
  EXPECT_EQ(b.h, 60);
  ASSERT_TRUE(ScaledUiBox("3,3,6,6", 1.5, &b));
  EXPECT_EQ(b.x, 4);  // truncated
  EXPECT_EQ(b.w, 4);
  EXPECT_FALSE(ScaledUiBox("10,20,5,40", 1.5, &b));
  EXPECT_FALSE(ScaledUiBox("10,20,30", 1.5, &b));
  EXPECT_FALSE(ScaledUiBox("", 1.5, &b));
  EXPECT_FALSE(ScaledUiBox(nullptr, 1.5, &b));
}

}  // namespace
