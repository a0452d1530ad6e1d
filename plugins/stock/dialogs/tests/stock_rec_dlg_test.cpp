// The recommendation composer inside the expert group window: the stock
// search, the prices a stock is set with, who may recommend, the kinds and
// combos, the profile values, the show gate and the keys; and its
// window-free rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "app_run_setting.h"
#include "cafe_dlg_fixture.h"
#include "member_records.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/window.h"
#include "stock_rec_rules.h"

namespace talvoro_test {
namespace {

using platform::ui::GetWindowTextString;

// ---- the window-free rules

TEST(StockRecRulesTest, PermissionBySubManagerListOrManagerTableType) {
  // One call of the rule per row: the semicolon list, the user asking, the table type, the group's
  // manager and sub-manager, and the expected answer.
  struct row_s {
    const char16_t* subManagers;
    int user, tableType, manager, subManager;
    bool permitted;
  };
  // There are two independent ways in. A whole entry of the list is enough under any table type,
  // while being manager or sub-manager counts only with table type 1. The sub-manager also needs a
  // manager: with manager 0, user 7 is refused although the sub-manager is 7.
  const row_s rows[] = {
      {u"5;7;9", 7, 0, -1, -1, true},   // listed
      {u"7", 7, 0, -1, -1, true},       // the only entry
      {u"17;70", 7, 0, -1, -1, false},  // not a part of another number
      {u"5;7", 0, 0, -1, -1, false},    // nobody logged in
      {u"", 7, 1, 7, -1, true},         // the manager with table type 1
      {u"", 7, 1, 3, 7, true},          // the sub-manager with table type 1
      {u"", 7, 0, 7, -1, false},        // the manager, another table type
      {u"", 7, 1, 0, 7, false},         // no manager
      {u"5", 7, 1, 3, 4, false},        // neither
      {u"5", 7, 1, 7, 4, true},         // not listed, but the manager
  };
  for (const row_s& r : rows)
    EXPECT_EQ(talvoro::StockRecPermitted(r.subManagers, r.user, r.tableType, r.manager, r.subManager), r.permitted)
        << U(r.subManagers) << " user " << r.user << " type " << r.tableType;
}

TEST(StockRecRulesTest, MissingPricesComeFromTheCurrentPrice) {
  // Zero and negative prices both count as missing. From 10000 the defaults are 2% below (9800),
  // 2% above (10200), 10% above (11000) and 10% below (9000).
  const talvoro::stock_rec_prices_s all = talvoro::StockRecDefaultPrices({0, -1, 0, 0}, 10000);
  EXPECT_DOUBLE_EQ(all.rec_price, 9800);
  EXPECT_DOUBLE_EQ(all.range_price, 10200);
  EXPECT_DOUBLE_EQ(all.target_price, 11000);
  EXPECT_DOUBLE_EQ(all.cut_price, 9000);
  // Each price is filled in on its own. The missing range price is taken from the current price,
  // 10200, and not from the given 9500, which would make it 9690.
  const talvoro::stock_rec_prices_s given = talvoro::StockRecDefaultPrices({9500, 0, 12000, 8000}, 10000);
  EXPECT_DOUBLE_EQ(given.rec_price, 9500);
  EXPECT_DOUBLE_EQ(given.range_price, 10200);
  EXPECT_DOUBLE_EQ(given.target_price, 12000);
  EXPECT_DOUBLE_EQ(given.cut_price, 8000);
}

// ---- the window

std::string Text(const CWnd* dlg, int id) { return U(GetWindowTextString(::GetDlgItem(dlg->m_hWnd, id))); }
bool Enabled(const CWnd* dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg->m_hWnd, id)) != FALSE; }
// Reads the window's own style bit. IsWindowVisible would also require every parent to be visible,
// so it would mix the state of the surrounding window into the answer.
bool Visible(const CWnd* wnd) { return wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE) != 0; }

// The seven profile values as they were before a test wrote them.
struct ScopedRecSettings {
  // kKeys and kDefaults are matched by index, and the tests use the same indexes: 0 is the free
  // flag, 2 the invest rate. A new key needs its default at the same position.
  static constexpr const char16_t* kKeys[] = {
      u"STOCK_REC-m_bRecFree",    u"STOCK_REC-m_nLosscutRate", u"STOCK_REC-m_nInvestRate", u"STOCK_REC-m_nSellRate",
      u"STOCK_REC-m_nInvestDays", u"STOCK_REC-m_nPlusRate",    u"STOCK_REC-m_nPlusRate2"};
  static constexpr int kDefaults[] = {1, -10, 10, 100, 30, 5, 20};
  // Writes the fixed defaults back. As a destructor it also runs when a failed ASSERT leaves the
  // test early, so test values don't stay in the profile.
  ~ScopedRecSettings() {
    for (size_t i = 0; i < std::size(kKeys); ++i)
      platform::AppProfile().WriteProfileInt(u"Settings", kKeys[i], kDefaults[i]);
  }
  // The fallback is a number no test writes, so a missing key can't pass for a stored value.
  static int Value(size_t i) {
    return static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", kKeys[i], -12345));
  }
};

// The composer belongs to the cafe window and the fixture only borrows it. Within one test its
// fields and controls carry over from row to row, and several tests depend on that.
class StockRecDlgTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    ASSERT_NE(cafe(), nullptr);
    rec_ = cafe()->m_pComposer;
    ASSERT_NE(rec_, nullptr);
    ASSERT_NE(rec_->m_hWnd, nullptr);
  }
  // Finds or adds the record and sets its price, market and name. The tests use market 'N' for a
  // stock priced in dollars.
  Stock_s* StockAt(const char16_t* code, double price, char market = '1') {
    Stock_s* stock = view_->m_stocks.FindStock(code);
    if (!stock) stock = view_->m_stocks.AddStock(code);
    stock->price = price;
    stock->market = market;
    const std::u16string name = u"종목" + std::u16string(code);
    // The name is a raw C allocation held by the record, so the old one is freed before it is
    // replaced; free accepts null. For a six-digit code the name has 8 characters, and calloc
    // provides 9 units with the last left zero as terminator.
    std::free(stock->name);
    stock->name = static_cast<char16_t*>(std::calloc(name.size() + 1, sizeof(char16_t)));
    std::memcpy(stock->name, name.c_str(), name.size() * sizeof(char16_t));
    return stock;
  }
  // Imitates a control notifying its parent: id in the low word, notification code in the high
  // word, control handle in lParam. SendMessage returns after the handler has run, so results can
  // be checked at once.
  void Command(int id, UINT code) {
    ::SendMessage(rec_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }
  HWND Item(int id) const { return ::GetDlgItem(rec_->m_hWnd, id); }
  CStockRecDlg* rec_ = nullptr;
};

TEST_F(StockRecDlgTest, SearchFindsByCodeOrNameStartAndElseChangesNothing) {
  Stock_s* s2 = StockAt(u"000002", 12345);
  Stock_s* s4 = StockAt(u"000004", 800);
  Stock_s* us = StockAt(u"000007", 12.5, 'N');
  struct row_s {
    const char16_t* typed;
    Stock_s* found;  // null: the previous stock stays
    const char* price;
    const char* unit;
  };
  // Spaces around a code are ignored, and a name works in place of a code. The unknown and the
  // blank entry come last, when a stock is already set that they could wrongly clear.
  const row_s rows[] = {
      {u" 000002 ", s2, "12,345", "원"}, {u"종목000004", s4, "800", "원"},  // a name
      {u"종목000007", us, "12.50", "$"}, {u"없는종목", nullptr, nullptr, nullptr}, {u"   ", nullptr, nullptr, nullptr},
  };
  for (const row_s& r : rows) {
    SCOPED_TRACE(U(r.typed));
    // Taken anew for each row, since a failed search must keep the stock left by the row before
    // it, not the one the window started with.
    Stock_s* before = rec_->m_pStock;
    const std::string name = Text(rec_, IDC_REC_NAME_EDIT);
    const std::string price = Text(rec_, IDC_REC_PRICE_EDIT);
    const std::u16string quotes = view_->m_strQuoteCodeList;
    ::SetDlgItemText(rec_->m_hWnd, IDC_REC_STOCK_EDIT, r.typed);
    rec_->SearchStock();
    if (!r.found) {
      EXPECT_EQ(rec_->m_pStock, before);
      EXPECT_EQ(Text(rec_, IDC_REC_NAME_EDIT), name);
      EXPECT_EQ(Text(rec_, IDC_REC_PRICE_EDIT), price);
      EXPECT_EQ(view_->m_strQuoteCodeList, quotes);
      continue;
    }
    EXPECT_EQ(rec_->m_pStock, r.found);
    EXPECT_EQ(rec_->m_strStock, std::u16string(r.found->code));
    // After a search by name the edit holds the code, so what was typed is replaced.
    EXPECT_EQ(Text(rec_, IDC_REC_STOCK_EDIT), U(r.found->code));
    EXPECT_EQ(Text(rec_, IDC_REC_NAME_EDIT), "종목" + U(r.found->code));
    // Won prices have thousands separators and no decimals, and the dollar price has two: 12345
    // reads "12,345", 12.5 reads "12.50".
    EXPECT_EQ(Text(rec_, IDC_REC_PRICE_EDIT), r.price);
    EXPECT_EQ(Text(rec_, IDC_REC_UNIT_LABEL), r.unit);
    EXPECT_NE(U(view_->m_strQuoteCodeList).find(U(r.found->code)), std::string::npos);
  }
}

TEST_F(StockRecDlgTest, PriceIsShownAgainOnceAfterTheCodeJoinsTheQuoteList) {
  Stock_s* stock = StockAt(u"000003", 5000);
  ::SetDlgItemText(rec_->m_hWnd, IDC_REC_STOCK_EDIT, u"000003");
  rec_->SearchStock();
  // A nonzero timer id means that the search has just added the code to the quote list and a
  // second display of the price is pending.
  ASSERT_NE(rec_->m_nPriceTimer, 0u);
  EXPECT_EQ(Text(rec_, IDC_REC_PRICE_EDIT), "5,000");
  // Changing the record doesn't touch the window, so the old text has to stay until the timer
  // fires.
  stock->price = 5100;  // the quote arrives
  // The two steps bracket the delay: nothing by 1400 ms, the new price by 1600 ms. The id is then
  // 0 again, so the timer doesn't repeat.
  AdvanceMs(1400);
  EXPECT_EQ(Text(rec_, IDC_REC_PRICE_EDIT), "5,000");
  AdvanceMs(200);
  EXPECT_EQ(Text(rec_, IDC_REC_PRICE_EDIT), "5,100");
  EXPECT_EQ(rec_->m_nPriceTimer, 0u);
  // Already listed: no second timer.
  rec_->SearchStock();
  EXPECT_EQ(rec_->m_nPriceTimer, 0u);
}

TEST_F(StockRecDlgTest, SetStockTakesMissingPricesFromTheCurrentPriceAndTheKindFromItsCode) {
  Stock_s* stock = StockAt(u"000005", 10000);
  // Four zero prices are all derived from 10000. The price edit still shows the current price,
  // 10,000, while the recommended 9800 goes into m_dRecPrice, and the one target price fills both
  // target edits.
  ASSERT_EQ(rec_->SetStock(stock, 1, 0, 0, 0, 0), 1);
  EXPECT_EQ(Text(rec_, IDC_REC_STOCK_EDIT), "000005");
  EXPECT_EQ(Text(rec_, IDC_REC_NAME_EDIT), "종목000005");
  EXPECT_EQ(Text(rec_, IDC_REC_PRICE_EDIT), "10,000");
  EXPECT_DOUBLE_EQ(rec_->m_dRecPrice, 9800);
  EXPECT_EQ(Text(rec_, IDC_REC_RANGE_LABEL), "10,200");
  EXPECT_EQ(Text(rec_, IDC_REC_TARGET1_EDIT), "11,000");
  EXPECT_EQ(Text(rec_, IDC_REC_TARGET2_EDIT), "11,000");
  EXPECT_EQ(Text(rec_, IDC_REC_CUT_EDIT), "9,000");
  // Given prices stay.
  ASSERT_EQ(rec_->SetStock(stock, 1, 9500, 10500, 12000, 8000), 1);
  EXPECT_DOUBLE_EQ(rec_->m_dRecPrice, 9500);
  EXPECT_EQ(Text(rec_, IDC_REC_RANGE_LABEL), "10,500");
  EXPECT_EQ(Text(rec_, IDC_REC_TARGET1_EDIT), "12,000");
  EXPECT_EQ(Text(rec_, IDC_REC_CUT_EDIT), "8,000");

  struct row_s {
    int code, kind, index, icon;
    const char* caption;
  };
  // The code passed in isn't the kind that is stored: 3, 4 and 5 become 7, 8 and 9, while index
  // counts the radio buttons from 0. Codes outside 1 to 5, here 0 and 6, fall back to buy.
  const row_s rows[] = {
      {1, 1, 0, 1208, "매수 (&Buy)"},   {2, 2, 1, 1209, "매도 (&Sell)"},  {3, 7, 2, 1331, "홀딩 (&Holding)"},
      {4, 8, 3, 170, "리뷰 (&Review)"}, {5, 9, 4, 1410, "시황 (브리핑)"}, {0, 1, 0, 1208, "매수 (&Buy)"},
      {6, 1, 0, 1208, "매수 (&Buy)"},
  };
  const int radios[] = {IDC_REC_KIND_BUY, IDC_REC_KIND_SELL, IDC_REC_KIND_HOLD, IDC_REC_KIND_REVIEW,
                        IDC_REC_KIND_BRIEFING};
  for (const row_s& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(rec_->SetStock(stock, r.code, 0, 0, 0, 0), 1);
    EXPECT_EQ(rec_->m_nKind, r.kind);
    EXPECT_EQ(rec_->m_nKindIndex, r.index);
    EXPECT_EQ(rec_->m_nSendIcon, r.icon);
    EXPECT_EQ(Text(rec_, IDC_REC_SEND_BUTTON), r.caption);
    // Comparing both sides as bools checks that the expected radio is set and that the other four
    // are clear.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(::IsDlgButtonChecked(rec_->m_hWnd, radios[i]) == BST_CHECKED, i == r.index);
  }
  // Without a stock: the kind is taken, nothing else.
  EXPECT_EQ(rec_->SetStock(nullptr, 2, 0, 0, 0, 0), 0);
  EXPECT_EQ(rec_->m_nKind, 2);
  // The stock pointer is cleared although the name edit keeps its old text, so the text on screen
  // doesn't show whether a stock is set.
  EXPECT_EQ(rec_->m_pStock, nullptr);
  EXPECT_EQ(Text(rec_, IDC_REC_NAME_EDIT), "종목000005");
}

TEST_F(StockRecDlgTest, OnlySubManagersAndManagersMayEditAndSendButEveryoneMayJoin) {
  LogInUser(7);
  ASSERT_NE(rec_->m_pRunSetting, nullptr);
  // The window keeps the address of this group, as the check after the loop shows, so one object
  // is altered in place between the calls.
  group_info_s group{};
  char16_t listed[] = u"3;7";
  char16_t others[] = u"3;70";
  struct row_s {
    char16_t* subManagers;
    int tableType, manager, gdp;
    bool permitted, join;
  };
  // Joining is refused only when a permitted user meets a nonzero deployer index. The second row
  // has index 3 as well but no permission, and may still join.
  const row_s rows[] = {
      {others, 0, 7, 0, false, true},   // the manager's index, but not table type 1
      {others, 1, 8, 3, false, true},   // neither
      {listed, 0, -1, 0, true, true},   // listed
      {listed, 0, -1, 3, true, false},  // listed under a deployer
      {nullptr, 1, 7, 0, true, true},   // the manager
  };
  const int gated[] = {IDC_REC_PRICE_EDIT, IDC_REC_SEND_BUTTON, IDC_REC_SELL_BUTTON, IDC_REC_NAME_EDIT,
                       IDC_REC_COMMENT_EDIT};
  for (const row_s& r : rows) {
    SCOPED_TRACE(r.tableType * 100 + r.manager);
    // The list, the table type and the deployer index have to be in place before SetGroupInfo,
    // because the permission and the enabled controls are checked right after it.
    group.sub_manager_ids = r.subManagers;
    view_->m_nTableType = r.tableType;
    rec_->m_pRunSetting->g_deployer_idx = r.gdp;
    rec_->SetGroupInfo(&group, nullptr, 12, r.manager, -1);
    EXPECT_EQ(rec_->m_bPermitted, r.permitted ? 1 : 0);
    // The edits and buttons for composing follow the permission together; the join button has a
    // rule of its own and is checked apart.
    for (int id : gated) EXPECT_EQ(Enabled(rec_, id), r.permitted) << id;
    EXPECT_EQ(Enabled(rec_, IDC_REC_JOIN_BUTTON), r.join);
  }
  EXPECT_EQ(rec_->m_pGroup, &group);
  EXPECT_EQ(rec_->m_nGroup, 12);
  // Written explicitly, so the value left in the run setting doesn't depend on which row comes
  // last.
  rec_->m_pRunSetting->g_deployer_idx = 0;
}

TEST_F(StockRecDlgTest, ButtonsReachTheirOperations) {
  LogInUser(7);
  StockAt(u"000008", 4000);
  // A null group is accepted. User 7 is neither manager 3 nor sub-manager -1, so the buttons are
  // tried without permission.
  rec_->SetGroupInfo(nullptr, nullptr, 12, 3, -1);  // a member, not a manager
  ::SetDlgItemText(rec_->m_hWnd, IDC_REC_STOCK_EDIT, u"000008");
  ::SetDlgItemText(rec_->m_hWnd, IDC_REC_COMMENT_EDIT, u"");
  const size_t requests = api_.requests().size();
  struct row_s {
    int id;
    const char* shown;  // the start of the one message box
  };
  const row_s rows[] = {
      {IDC_REC_JOIN_BUTTON, "카페에 가입 할까요?"},
      {IDC_REC_PROFIT_CHECK_BUTTON, "접근 권한이 없습니다"},
      {IDC_REC_SEND_BUTTON, "★무료 주식★ 매수에 대한, 종목 코멘트를 적어주세요."},
      // A sell proposes its own comment, so the question comes.
      {IDC_REC_SELL_BUTTON, "★무료 주식★ 매도 문자/푸시메시지를 보낼까요?"},
  };
  for (const row_s& r : rows) {
    // A new recorder for each row, so the count of one box belongs to this button alone.
    korvath::testing::MessageBoxes boxes;
    // Answering No ends the join and sell questions without going on, which is why the request
    // count must be unchanged at the end.
    boxes.answer = IDNO;
    // The command goes straight to the dialog, so its handler runs even where the button itself is
    // disabled for this member.
    Command(r.id, BN_CLICKED);
    ASSERT_EQ(boxes.shown.size(), 1u) << r.id;
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the message is left open.
    EXPECT_EQ(U(boxes.Last()).rfind(r.shown, 0), 0u) << U(boxes.Last());
  }
  EXPECT_EQ(api_.requests().size(), requests);
}

TEST_F(StockRecDlgTest, CombosListTheirItemsAndTheChoicesSetTheFields) {
  // The period 90 reads as three months.
  int index90 = -1;
  // The item is looked up by its data, not its position. If 90 is missing the index stays -1, and
  // the ASSERT stops before GetLBText is asked for it.
  for (int i = 0; i < rec_->m_cmbDays.GetCount(); ++i)
    if (rec_->m_cmbDays.GetItemData(i) == 90) index90 = i;
  ASSERT_GE(index90, 0);
  // The text says 91 while the data is 90, so the number of days has to come from the item data
  // and never from the text.
  EXPECT_EQ(U(rec_->m_cmbDays.GetLBText(index90)), "91일(3개월)");

  // The member pointer ties each combo to the field it sets, so one loop can check all seven.
  struct row_s {
    CComboBox* combo;
    int count;
    int CStockRecDlg::*field;
    const char* shown;  // the field's value as the window starts
    int chosen;         // an item chosen
    int unselected;     // the field without a selection
  };
  // The starting value and the value without a selection are separate things: the first target
  // starts at 5% but falls back to 10 when nothing is selected. For the cut rate both are -10.
  const row_s rows[] = {
      {&rec_->m_cmbCut, 18, &CStockRecDlg::m_nCutRate, "-10%", -100, -10},
      {&rec_->m_cmbTarget1, 21, &CStockRecDlg::m_nPlusRate, "5%", 300, 10},
      {&rec_->m_cmbTarget2, 21, &CStockRecDlg::m_nPlusRate2, "20%", 3, 20},
      {&rec_->m_cmbRange, 6, &CStockRecDlg::m_nRangePercent, "±3%이하", 10, 3},
      {&rec_->m_cmbInvest, 14, &CStockRecDlg::m_nInvestRate, "10%", 5, 10},
      {&rec_->m_cmbSellRate, 5, &CStockRecDlg::m_nSellRate, "100%", 20, 100},
      {&rec_->m_cmbDays, 11, &CStockRecDlg::m_nInvestDays, "30일", 365, 30},
  };
  for (const row_s& r : rows) {
    CComboBox* combo = r.combo;
    SCOPED_TRACE(::GetDlgCtrlID(combo->m_hWnd));
    EXPECT_EQ(combo->GetCount(), r.count);
    ASSERT_GE(combo->GetCurSel(), 0);
    EXPECT_EQ(U(combo->GetLBText(combo->GetCurSel())), r.shown);
    // Selects by item data. If no item has the value the selection stays as it was, and the check
    // of the field below reports it.
    for (int i = 0; i < combo->GetCount(); ++i)
      if (static_cast<int>(combo->GetItemData(i)) == r.chosen) combo->SetCurSel(i);
    // SetCurSel changes the selection without notifying the parent, so the notification a user's
    // choice would cause is sent by hand.
    Command(::GetDlgCtrlID(combo->m_hWnd), CBN_SELCHANGE);
    EXPECT_EQ(rec_->*r.field, r.chosen);
    // -1 clears the selection, and the handler then has to store its fallback instead of reading
    // data from an item that isn't there.
    combo->SetCurSel(-1);
    Command(::GetDlgCtrlID(combo->m_hWnd), CBN_SELCHANGE);
    EXPECT_EQ(rec_->*r.field, r.unselected);
  }
}

TEST_F(StockRecDlgTest, RadiosSetTheKindAndTheSendButtonChecksTheirFlags) {
  // Choosing the hold radio gives another caption than SetStock does for the same kind 7, so these
  // texts can't be shared with the table in the SetStock test.
  const char* captions[] = {"매수 (&Buy)", "매도 (&Sell)", "보유 (홀딩&Hold)", "리뷰 (&Review)", "시황 (브리핑)"};
  const int kinds[] = {1, 2, 7, 8, 9};
  const int icons[] = {1208, 1209, 1331, 170, 1410};
  for (int i = 4; i >= 0; --i) {
    // The five radio ids must be consecutive, starting with buy. Going from 4 down to 0 makes each
    // click replace the kind set by the one before.
    Command(IDC_REC_KIND_BUY + i, BN_CLICKED);
    EXPECT_EQ(rec_->m_nKind, kinds[i]);
    EXPECT_EQ(rec_->m_nKindIndex, i);
    EXPECT_EQ(rec_->m_nSendIcon, icons[i]);
    EXPECT_EQ(Text(rec_, IDC_REC_SEND_BUTTON), captions[i]);
  }
  struct row_s {
    int id;
    int CStockRecDlg::*flag;
  };
  for (const row_s& r :
       {row_s{IDC_REC_FREE_CHECK, &CStockRecDlg::m_bFree}, row_s{IDC_REC_REBUY_CHECK, &CStockRecDlg::m_bRebuy},
        row_s{IDC_REC_STRONG_CHECK, &CStockRecDlg::m_bStrong}})
    for (UINT state : {BST_CHECKED, BST_UNCHECKED}) {
      ::CheckDlgButton(rec_->m_hWnd, r.id, state);
      // CheckDlgButton sets the box without a notification, so the click is sent separately. The
      // field must follow the state of the box: the unchecked pass has to give 0.
      Command(r.id, BN_CLICKED);
      EXPECT_EQ(rec_->*r.flag, state == BST_CHECKED ? 1 : 0) << r.id;
    }
}

TEST_F(StockRecDlgTest, SevenSettingsRoundTripAndCancelWritesOnlyTheFreeFlag) {
  // Declared first so that it is destroyed last, after everything the test writes to the profile.
  ScopedRecSettings restore;
  // The fields are set directly and the combos are left alone, so the values found in the profile
  // show that saving reads the fields.
  rec_->m_bFree = 0;
  rec_->m_nCutRate = -20;
  rec_->m_nInvestRate = 25;
  rec_->m_nSellRate = 50;
  rec_->m_nInvestDays = 90;
  rec_->m_nPlusRate = 15;
  rec_->m_nPlusRate2 = 40;
  // Destroying the window is what saves all seven values. The C++ object stays and is created
  // again below.
  ASSERT_TRUE(rec_->DestroyWindow());
  // In the order of kKeys, since the loop pairs the two by index.
  const int written[] = {0, -20, 25, 50, 90, 15, 40};
  for (size_t i = 0; i < std::size(written); ++i) EXPECT_EQ(ScopedRecSettings::Value(i), written[i]) << i;

  // A new window reads them, its combos show them; made not to be shown, it
  // stays hidden.
  rec_->m_bFree = 1;
  // Wiped so that the values seen after Create can only have come from the profile.
  rec_->m_nCutRate = rec_->m_nInvestRate = rec_->m_nSellRate = rec_->m_nInvestDays = 0;
  rec_->m_nPlusRate = rec_->m_nPlusRate2 = 0;
  ASSERT_TRUE(rec_->Create(cafe(), 0));
  EXPECT_EQ(rec_->m_bFree, 0);
  EXPECT_EQ(::IsDlgButtonChecked(rec_->m_hWnd, IDC_REC_FREE_CHECK), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(rec_->m_nCutRate, -20);
  EXPECT_EQ(rec_->m_nPlusRate2, 40);
  // The stored 90 selects its item by data, which shows the three-month text.
  EXPECT_EQ(U(rec_->m_cmbDays.GetLBText(rec_->m_cmbDays.GetCurSel())), "91일(3개월)");
  EXPECT_EQ(U(rec_->m_cmbInvest.GetLBText(rec_->m_cmbInvest.GetCurSel())), "25%");
  rec_->ShowWindow(SW_SHOW);
  // The second argument of Create was 0, so the window stays hidden even after an explicit
  // ShowWindow.
  EXPECT_FALSE(Visible(rec_));

  // Cancel: the free flag alone, and the window stays.
  rec_->m_bFree = 1;
  // The field now differs from the stored 25. The profile still holding 25 after OnCancel shows
  // that the rate wasn't saved.
  rec_->m_nInvestRate = 70;
  rec_->OnCancel();
  EXPECT_EQ(ScopedRecSettings::Value(0), 1);
  EXPECT_EQ(ScopedRecSettings::Value(2), 25);
  EXPECT_NE(rec_->m_hWnd, nullptr);

  // Made to be shown, it shows.
  ASSERT_TRUE(rec_->DestroyWindow());
  ASSERT_TRUE(rec_->Create(cafe(), 1));
  rec_->ShowWindow(SW_SHOW);
  EXPECT_TRUE(Visible(rec_));
}

TEST_F(StockRecDlgTest, EnterSearchesInTheStockEditMakesLinesInTheCommentAndIsSwallowedElsewhere) {
  StockAt(u"000006", 700);
  ::SetDlgItemText(rec_->m_hWnd, IDC_REC_STOCK_EDIT, u"000006");
  struct row_s {
    HWND target;
    WPARAM key;
    BOOL swallowed;
  };
  // TRUE means the key stops here. Enter passes through only in the comment, where the edit needs
  // it for a new line, but Escape is taken even there, so it can't cancel the window.
  const row_s rows[] = {
      {Item(IDC_REC_STOCK_EDIT), VK_RETURN, TRUE},   {Item(IDC_REC_COMMENT_EDIT), VK_RETURN, FALSE},
      {Item(IDC_REC_PRICE_EDIT), VK_RETURN, TRUE},   {rec_->m_hWnd, VK_RETURN, TRUE},
      {Item(IDC_REC_COMMENT_EDIT), VK_ESCAPE, TRUE}, {Item(IDC_REC_STOCK_EDIT), VK_ESCAPE, TRUE},
      {Item(IDC_REC_COMMENT_EDIT), 0x41, FALSE},  // no Ctrl held: a letter
  };
  // Collects every box shown while the keys are tried; it must still be empty after the loop, so
  // neither the search nor a swallowed key may open one.
  korvath::testing::MessageBoxes boxes;
  for (const row_s& r : rows) {
    MSG msg{r.target, WM_KEYDOWN, r.key, 0, 0, {}};
    EXPECT_EQ(rec_->PreTranslateMessage(&msg), r.swallowed) << ::GetDlgCtrlID(r.target) << " key " << r.key;
    // Enter in the stock edit must also run the search, and the code now stored in m_strStock is
    // the proof.
    if (r.target == Item(IDC_REC_STOCK_EDIT) && r.key == VK_RETURN) {
      EXPECT_EQ(U(rec_->m_strStock), "000006");
    }
  }
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_NE(rec_->m_hWnd, nullptr);
}

TEST_F(StockRecDlgTest, ProgressBarCountsFromZero) {
  // Starting at -1 makes a bound that GetRange failed to write show up in the comparison.
  int lower = -1, upper = -1;
  rec_->m_wndProgress.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 100);
  EXPECT_EQ(rec_->m_wndProgress.GetPos(), 0);
  EXPECT_EQ(rec_->m_wndProgress.GetTextColour(), RGB(255, 0, 0));
  // The text gives a count of items, not a percentage, although the range ends at 100.
  EXPECT_EQ(Text(rec_, IDC_REC_PROGRESS), "0건");
}

}  // namespace
}  // namespace talvoro_test
