// The condition-search window of the stock view on the fake broker: its
// controls and their items, the mode list by run mode, the limit combos with
// their profile values, the auto-buy switch's checks, the reload countdown,
// emptying the hit list, the status texts, the watch list's menu, the
// may-show rule, the teardown and a picture of the window with hits.
#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/ui/menu.h"
#include "real_add_dlg.h"
#include "stock_option.h"
#include "stock_view_fixture.h"
#include "vexa_codes.h"
#include "window_shot.h"

namespace {

using namespace talvoro_test;

// The buffer is one unit longer than the text because GetWindowText also writes a terminator. The
// last resize drops it again, so comparisons see only the characters. An empty window gives an
// empty string.
std::u16string WindowText(HWND h) {
  const int n = ::GetWindowTextLength(h);
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  ::GetWindowText(h, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

// The items of a combo as "value:text".
std::vector<std::string> ComboItems(CRealAddDlg* dlg, int id) {
  // The value is the item data, not the index: the same mode can sit at different places in two
  // lists, so tests compare both parts of "value:text".
  HWND combo = ::GetDlgItem(dlg->m_hWnd, id);
  std::vector<std::string> out;
  const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const int len = static_cast<int>(::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    std::u16string text(static_cast<size_t>(len) + 1, u'\0');
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(len));
    const auto data = ::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    out.push_back(std::to_string(data) + ":" + U(text));
  }
  return out;
}

// Picks the combo's item of `value` as a user does.
void SelectValue(CRealAddDlg* dlg, int id, int value) {
  // Looks the item up by its data value, so a test needn't know the list order. CB_SETCURSEL sends
  // no notification to the parent, so the CBN_SELCHANGE a user's pick would cause is sent by hand.
  // Without it the dialog would never learn of the change.
  HWND combo = ::GetDlgItem(dlg->m_hWnd, id);
  const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == value) {
      ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
      return;
    }
  // ADD_FAILURE is not fatal: the test is marked as failed but runs on, with the old selection
  // still in place.
  ADD_FAILURE() << "no item " << value << " in " << id;
}

// Sends the BN_CLICKED notification straight to the dialog. The button itself never sees a click,
// so a check box doesn't toggle and a disabled control doesn't hold the command back.
void Click(CRealAddDlg* dlg, int id) {
  HWND control = ::GetDlgItem(dlg->m_hWnd, id);
  ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// The switch as a user turns it: the box checked (or not), then the click.
void ClickSwitch(CRealAddDlg* dlg, bool check) {
  ::SendMessage(::GetDlgItem(dlg->m_hWnd, IDC_REAL_AUTO_BUY_CHECK), BM_SETCHECK, check ? 1 : 0, 0);
  // BM_SETCHECK changes the box without telling the parent, so the notification follows
  // separately. The order matters: the box must already have its new state when the dialog handles
  // the click.
  Click(dlg, IDC_REAL_AUTO_BUY_CHECK);
}

// Reads the box itself, not the dialog's own flag. Tests check this together with IsAutoBuyOn(),
// since a refused switch has to leave both off.
bool Checked(CRealAddDlg* dlg) {
  return ::SendMessage(::GetDlgItem(dlg->m_hWnd, IDC_REAL_AUTO_BUY_CHECK), BM_GETCHECK, 0, 0) == 1;
}

// Allocates with calloc because the receiving fields are C strings released with free, as the
// web_api_url case below shows. The extra zeroed unit is the terminator, which the copy itself
// doesn't write. Ownership passes to the field that takes the pointer.
char16_t* Dup(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::char_traits<char16_t>::copy(out, text.data(), text.size());
  return out;
}

std::string ItemText(CRealAddDlg* dlg, int id) { return U(WindowText(::GetDlgItem(dlg->m_hWnd, id))); }

// Opens the view on the fake broker and keeps plain pointers to it and its condition-search
// dialog. Neither pointer owns anything: once a test calls DestroyAllSubModules, both are stale,
// and only the broker, the loader and the profile may still be asked.
class StockViewRealAddTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin();
    view_ = OpenView();
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use view_
    // and dlg_ without checking them again.
    ASSERT_NE(view_, nullptr);
    dlg_ = view_->m_pRealAddDlg;
    ASSERT_NE(dlg_, nullptr);
    ASSERT_NE(dlg_->m_hWnd, nullptr);
    // Forgets the calls made while the view was opening, so that Calls() counts only what a test
    // itself causes.
    broker_.calls.clear();
  }
  // Condition names from the broker's formula list.
  void LoadNames(const std::u16string& names) {
    // The list is set before the event is raised, so whoever reads it on the event finds the
    // names. Entries have the form index^name and end with a semicolon, as in "000^급등주;".
    broker_.condition_names = names;
    broker_.RaiseConditionVer(1, u"");
    broker_.Deliver();
  }
  int Calls(const std::string& method) const { return static_cast<int>(broker_.CallsOf(method).size()); }

  CStockView* view_ = nullptr;
  CRealAddDlg* dlg_ = nullptr;
};

TEST_F(StockViewRealAddTest, ControlsOfTheTemplateWithTheirItems) {
  for (int id : {IDC_REAL_MODE_COMBO, IDC_REAL_ITEM_LIMIT_COMBO, IDC_REAL_DAY_LIMIT_COMBO, IDC_REAL_MODULE_COMBO,
                 IDC_REAL_AUTO_BUY_CHECK, IDC_REAL_RELOAD_BUTTON, IDC_REAL_DELETE_BUTTON, IDC_REAL_SETTINGS_BUTTON,
                 IDC_REAL_STATUS_LABEL, IDC_REAL_BOUGHT_TEXT, IDC_REAL_RELOAD_TEXT, IDC_REAL_COUNT_TEXT,
                 IDC_REAL_NOTICE_LABEL, IDC_REAL_WATCH_LIST})
    EXPECT_NE(::GetDlgItem(dlg_->m_hWnd, id), nullptr) << id;

  const std::vector<std::string> item = ComboItems(dlg_, IDC_REAL_ITEM_LIMIT_COMBO);
  // Fatal, because the indexed reads below would run past the end of a shorter list.
  ASSERT_EQ(item.size(), 17u);
  EXPECT_EQ(item.front(), "10:10 만원");
  EXPECT_EQ(item[1], "12:12 만원");
  EXPECT_EQ(item.back(), "1000:1000 만원");
  const std::vector<std::string> day = ComboItems(dlg_, IDC_REAL_DAY_LIMIT_COMBO);
  ASSERT_EQ(day.size(), 20u);
  EXPECT_EQ(day[16], "1500:1,500 만원");
  EXPECT_EQ(day.back(), "3000:3,000 만원");
  // The options' limits are selected.
  view_->m_stockOption.max_buy_money_a_item = 20;
  view_->m_stockOption.max_buy_money_a_day = 1000;
  dlg_->SyncOptionControls();
  // Limits are matched by item value. 20 is the fourth entry of the item list, so index 3; 1000 is
  // index 15 of the day list, just before the 1500 checked above at index 16.
  EXPECT_EQ(::SendMessage(::GetDlgItem(dlg_->m_hWnd, IDC_REAL_ITEM_LIMIT_COMBO), CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(::SendMessage(::GetDlgItem(dlg_->m_hWnd, IDC_REAL_DAY_LIMIT_COMBO), CB_GETCURSEL, 0, 0), 15);

  EXPECT_EQ(ItemText(dlg_, IDC_REAL_SETTINGS_BUTTON), "설정");
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_NOTICE_LABEL),
            "※프로그램 오조작/버그 등으로 발생한 손해의 책임은 개발자에게 있지 않습니다.충분히 숙지하시고 사용 "
            "부탁드립니다");
  EXPECT_NE(dlg_->m_btnReload.GetIconHandle(0), nullptr);
  EXPECT_NE(dlg_->m_btnDelete.GetIconHandle(0), nullptr);
  EXPECT_NE(dlg_->m_btnSettings.GetIconHandle(0), nullptr);
  ASSERT_NE(dlg_->m_btnReload.GetToolTip(), nullptr);

  // The watch list: 50 columns, 11-14 hidden, column 10 a plus-minus column.
  CXTPReportColumns* columns = dlg_->m_wndReport.GetColumns();
  // Fatal, since the captions below are read through the pointers Find returns, up to column 49.
  ASSERT_EQ(columns->GetCount(), 50);
  EXPECT_EQ(U(std::u16string(columns->Find(3)->GetCaption().GetString())), "조건명");
  EXPECT_EQ(U(std::u16string(columns->Find(49)->GetCaption().GetString())), "설정액2");
  for (int i = 11; i <= 14; ++i) EXPECT_FALSE(columns->Find(i)->IsVisible()) << i;
  // Marks the upper edge of the hidden range: 14 is hidden, 15 is not.
  EXPECT_TRUE(columns->Find(15)->IsVisible());

  // The order screen and price type; the switch starts off.
  EXPECT_EQ(std::u16string(dlg_->m_szOrderScreenNo), u"8888");
  EXPECT_EQ(std::u16string(dlg_->m_szOrderPriceType), u"03");
  EXPECT_EQ(std::u16string(dlg_->m_szScreenNo), u"9999");
  EXPECT_FALSE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 0);
}

TEST_F(StockViewRealAddTest, ModeListAndSwitchCaptionFollowTheRunMode) {
  // Item values are the mode numbers and have gaps: this list holds 0, 2 and 3, the one after
  // EnableControls(FALSE) holds 1 and 3. Only mode 3 is in both, so it can survive the change of
  // list.
  EXPECT_EQ(ComboItems(dlg_, IDC_REAL_MODE_COMBO),
            (std::vector<std::string>{"0:1.검색식 자동매수", "2:2.나만의 자동매수(DLL)", "3:3.나만의 검색(DLL)"}));
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_AUTO_BUY_CHECK), "자동 매수 ON");

  dlg_->EnableControls(FALSE);
  EXPECT_EQ(ComboItems(dlg_, IDC_REAL_MODE_COMBO),
            (std::vector<std::string>{"1:2.종목.한정 모니터링", "3:3.나만의 검색(DLL)"}));
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_AUTO_BUY_CHECK), "모니터링 ON");
  for (int id : {IDC_REAL_AUTO_BUY_CHECK, IDC_REAL_ITEM_LIMIT_COMBO, IDC_REAL_DAY_LIMIT_COMBO, IDC_REAL_RELOAD_BUTTON,
                 IDC_REAL_DELETE_BUTTON})
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg_->m_hWnd, id))) << id;
  // The mode is picked from the list; mode 3 renames the switch.
  SelectValue(dlg_, IDC_REAL_MODE_COMBO, 3);
  // The pick goes through the dialog's selection handler, which stores the mode, raises the
  // restart flag and renames the switch in one go.
  EXPECT_EQ(dlg_->m_nBuyMode, 3);
  EXPECT_EQ(dlg_->m_nRestartWalk.load(), 1);
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_AUTO_BUY_CHECK), "종목 검색 ON");

  dlg_->EnableControls(TRUE);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg_->m_hWnd, IDC_REAL_RELOAD_BUTTON)));
  // Mode 3 stays selected though its place moves: it was index 1 in the two-item list and is index
  // 2 in this one. The selection therefore has to be restored by value after the list is refilled.
  EXPECT_EQ(::SendMessage(::GetDlgItem(dlg_->m_hWnd, IDC_REAL_MODE_COMBO), CB_GETCURSEL, 0, 0), 2);
}

TEST_F(StockViewRealAddTest, LimitCombosSetTheLimitsInWonAndTheProfile) {
  SelectValue(dlg_, IDC_REAL_ITEM_LIMIT_COMBO, 30);
  EXPECT_EQ(view_->m_stockOption.max_buy_money_a_item, 30);
  // The option keeps units of 10,000 won and the dialog keeps won: 30 x 10,000 = 300,000. Both
  // must change together, along with the profile value, which is in the option's unit.
  EXPECT_EQ(dlg_->m_llItemLimitWon, 300000);
  EXPECT_EQ(view_->m_stockOption.changed, 1);
  EXPECT_EQ(ProfileValue(u"Stock-AutoBuyMoneyItem"), 30);

  SelectValue(dlg_, IDC_REAL_DAY_LIMIT_COMBO, 3000);
  EXPECT_EQ(view_->m_stockOption.max_buy_money_a_day, 3000);
  // 3000 x 10,000 = 30,000,000 won.
  EXPECT_EQ(dlg_->m_llDayLimitWon, 30000000);
  EXPECT_EQ(ProfileValue(u"Stock-AutoBuyMoneyTotalQuota"), 3000);

  // Options changed elsewhere: the combos follow when the window is shown.
  view_->m_stockOption.max_buy_money_a_item = 150;
  // Hidden first so that the next call is a real change from hidden to shown; the combos are
  // synchronised on showing. The value 150 is then found at index 10.
  dlg_->Show(FALSE);
  dlg_->Show(TRUE);
  EXPECT_EQ(::SendMessage(::GetDlgItem(dlg_->m_hWnd, IDC_REAL_ITEM_LIMIT_COMBO), CB_GETCURSEL, 0, 0), 10);
}

TEST_F(StockViewRealAddTest, TheModeIsKeptInTheProfileByAgencyCode) {
  SelectValue(dlg_, IDC_REAL_MODE_COMBO, 2);
  EXPECT_EQ(ProfileValue(u"Stock-AutoBuyType"), 0);  // not before it is saved
  dlg_->SaveSettings();
  EXPECT_EQ(ProfileValue(u"Stock-AutoBuyType"), 2);
  // The window's teardown saves it too; made again, it starts in the
  // profile's mode.
  SetProfileValue(u"Stock-AutoBuyType", 1);
  // The profile was set to 1 just above while the dialog is still in mode 2. Reading 2 afterwards
  // can therefore only come from the write made during teardown.
  dlg_->DestroyWindow();
  EXPECT_EQ(ProfileValue(u"Stock-AutoBuyType"), 2);
  // Written while no dialog window exists, so the new window has to take mode 3 from the profile
  // and not from its earlier state.
  SetProfileValue(u"Stock-AutoBuyType", 3);
  ASSERT_TRUE(dlg_->CreateHidden(view_));
  EXPECT_EQ(dlg_->m_nBuyMode, 3);
  loader_.DestroyAllSubModules(h_);
  gelphin_test::Pump();
  EXPECT_EQ(ProfileValue(u"Stock-AutoBuyType"), 3);
}

TEST_F(StockViewRealAddTest, SwitchErrorsLeaveTheBoxUnchecked) {
  korvath::testing::MessageBoxes boxes;
  // Mode 0 without condition names.
  ClickSwitch(dlg_, true);
  // One click gives exactly one box; the later checks look only at the newest one.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.Last()),
            "서버에 조건검색식이 없거나, 불러오지 못했습니다.\n서버에 조건검색식을 저장했다면, 잠시 기다려 주세요.");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_FALSE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 0);

  // Names loaded, none chosen in the settings.
  LoadNames(u"000^급등주;001^눌림목;002^돌파;");
  ClickSwitch(dlg_, true);
  // rfind(text, 0) == 0 is a prefix test, so the rest of the message is left open. The 3 in the
  // text is the number of names loaded just above.
  EXPECT_EQ(U(boxes.Last()).rfind("서버에서 조건검색식은 3개 검출되었습니다.\n", 0), 0u) << U(boxes.Last());
  EXPECT_FALSE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 0);

  // Mode 1 without a monitored stock.
  dlg_->EnableControls(FALSE);
  SelectValue(dlg_, IDC_REAL_MODE_COMBO, 1);
  ::EnableWindow(::GetDlgItem(dlg_->m_hWnd, IDC_REAL_AUTO_BUY_CHECK), TRUE);
  ClickSwitch(dlg_, true);
  EXPECT_EQ(U(boxes.Last()), "자동매수 감시할 종목을 설정하지 않았습니다.\n종목가 매수 가격을 설정해 주셔야 합니다.");
  EXPECT_FALSE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 0);
}

TEST_F(StockViewRealAddTest, TheSwitchGoesOnOnlyAfterYes) {
  korvath::testing::MessageBoxes boxes;
  LoadNames(u"000^급등주;001^눌림목;");
  stock_option_s& o = view_->m_stockOption;
  // The question below is expected to name 눌림목 for the first stage: it is second in the broker's
  // list and first in buy_eq_names.
  o.buy_eq_num[0] = 2;
  // The option owns this string on the C heap, so the old one is freed and the new one comes from
  // calloc. Seven units are copied into 16, and the zeroed rest ends the string.
  free(o.buy_eq_names);
  o.buy_eq_names = static_cast<TCHAR*>(std::calloc(16, sizeof(TCHAR)));
  std::char_traits<char16_t>::copy(o.buy_eq_names, u"눌림목;급등주", 7);
  // Zero is not a usable maximum. Asking the question raises it to 1, which shows both in the text
  // and in the option afterwards, even though the answer is No.
  o.auto_buy_item_cnt_max = 0;
  view_->m_strBrokerUserName = u"테스터";

  boxes.answer = IDNO;
  ClickSwitch(dlg_, true);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.LastCaption()), "QUESTION");
  const std::string question = U(boxes.Last());
  EXPECT_EQ(question.rfind("[테스터 (고객번호: ", 0), 0u) << question;
  EXPECT_NE(question.find("----- ** 자동 매수 조건검색식 ** -----\n1차 : 눌림목\n** 최대 종목 개수 : 1 개"),
            std::string::npos)
      << question;
  EXPECT_EQ(o.auto_buy_item_cnt_max, 1);
  // ClickSwitch had checked the box before the click, so the dialog must have taken the check back
  // itself after the No.
  EXPECT_FALSE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 0);

  boxes.answer = IDYES;
  ClickSwitch(dlg_, true);
  EXPECT_TRUE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 1);
  EXPECT_TRUE(dlg_->m_lblStatus.IsFlashMode());

  // Mode 3 answered No stays off; unchecking turns the switch off.
  ClickSwitch(dlg_, false);
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 0);
  SelectValue(dlg_, IDC_REAL_MODE_COMBO, 3);
  boxes.answer = IDNO;
  ClickSwitch(dlg_, true);
  EXPECT_NE(U(boxes.Last()).find("거래소 전체 종목에서 검색을 시작(ON) 하시겠습니까?"), std::string::npos);
  EXPECT_FALSE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 0);

  // The view sets the switch directly.
  dlg_->SetAutoBuyCheck(1);
  // The prepared answer is still No here, so the switch being on shows that SetAutoBuyCheck
  // doesn't depend on a user's reply.
  EXPECT_TRUE(Checked(dlg_));
  EXPECT_EQ(dlg_->IsAutoBuyOn(), 1);
}

TEST_F(StockViewRealAddTest, ReloadWaitsEightySecondsBetweenRequests) {
  korvath::testing::MessageBoxes boxes;
  view_->m_nConditionLoadResult = 1;  // the login's own request is not wanted here
  Click(dlg_, IDC_REAL_RELOAD_BUTTON);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.Last()).rfind("조건검색식을 증권사 서버에 다시 설정할까요?\n", 0), 0u);
  // The press itself only arms the timer and sets the pause. The request is sent from a timer
  // tick, hence no GetConditionLoad call yet.
  EXPECT_NE(dlg_->m_nReloadTimer, 0u);
  EXPECT_EQ(dlg_->m_nPause.load(), 1);
  EXPECT_EQ(Calls("GetConditionLoad"), 0);
  AdvanceMs(1000);  // never asked before: the request goes out at once
  EXPECT_EQ(Calls("GetConditionLoad"), 1);
  EXPECT_EQ(dlg_->m_nReloadTimer, 0u);
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_RELOAD_TEXT), "");

  // A second press within 80 seconds counts down and waits.
  AdvanceMs(9000);
  Click(dlg_, IDC_REAL_RELOAD_BUTTON);
  AdvanceMs(1000);
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_RELOAD_TEXT), "재시작:70초 남음");
  AdvanceMs(1000);
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_RELOAD_TEXT), "재시작:69초 남음");
  AdvanceMs(69000);  // exactly 80 s after the first request
  // The comparison is strict: at exactly 80 seconds (1 + 1 + 69 + 9) nothing is sent, and the tick
  // at second 81 sends the request. Changing it to "at least 80" would fail here.
  EXPECT_EQ(Calls("GetConditionLoad"), 1);
  AdvanceMs(1000);
  EXPECT_EQ(Calls("GetConditionLoad"), 2);
  EXPECT_EQ(dlg_->m_nReloadTimer, 0u);
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_RELOAD_TEXT), "");

  // The view's command queue asks too: refused inside the 80 seconds.
  EXPECT_EQ(dlg_->ReloadConditionsIfDue(), 0);
  EXPECT_EQ(Calls("GetConditionLoad"), 2);
  // Answered No, nothing is stopped or armed.
  boxes.answer = IDNO;
  Click(dlg_, IDC_REAL_RELOAD_BUTTON);
  EXPECT_EQ(dlg_->m_nReloadTimer, 0u);
}

TEST_F(StockViewRealAddTest, DeletingTheHitListEmptiesItAndPausesTheBuyer) {
  korvath::testing::MessageBoxes boxes;
  Stock_s* a = view_->m_stocks.AddStock(u"005930");
  Stock_s* b = view_->m_stocks.AddStock(u"000660");
  // The hit map only points to stocks that m_stocks owns, so emptying it must not free them.
  dlg_->m_mapHits[a->code] = a;
  dlg_->m_mapHits[b->code] = b;
  dlg_->m_strHitText = u"005930:삼성전자:1:1";
  dlg_->m_nHitCount = 2;
  dlg_->m_mapConditionNames[u"급등주"] = 1;

  boxes.answer = IDNO;
  Click(dlg_, IDC_REAL_DELETE_BUTTON);
  EXPECT_EQ(dlg_->m_mapHits.size(), 2u);
  // After a No the pause must stay off as well: the question has to come before any change of
  // state.
  EXPECT_EQ(dlg_->m_nPause.load(), 0);

  boxes.answer = IDYES;
  Click(dlg_, IDC_REAL_DELETE_BUTTON);
  EXPECT_EQ(U(boxes.Last()).rfind("현재까지 수신된 검색 결과를 삭제할까요?\n", 0), 0u);
  EXPECT_TRUE(dlg_->m_mapHits.empty());
  EXPECT_EQ(dlg_->m_wndReport.GetRecords()->GetCount(), 0);
  EXPECT_EQ(dlg_->m_strHitText, u"");
  EXPECT_EQ(dlg_->m_nHitCount, 0);
  EXPECT_EQ(dlg_->m_nPause.load(), 1);
  // Deleting hits is a local matter and must not ask the view to reset its conditions.
  EXPECT_EQ(view_->m_nConditionReset, 0);
  // The condition names stay, so that stocks found again come back.
  EXPECT_EQ(dlg_->m_mapConditionNames.size(), 1u);
  // The buyer's restart timer ends the pause.
  AdvanceMs(500);
  // Together with the step above, the restart timer gets 600 ms of test time to lift the pause.
  AdvanceMs(100);
  EXPECT_EQ(dlg_->m_nPause.load(), 0);
}

TEST_F(StockViewRealAddTest, StatusTextsFollowTheModeAndTheDay) {
  stock_option_s& o = view_->m_stockOption;
  // Two stages have a condition, and buy_on_all_eq_on makes the text say AND. With one search
  // started this gives "2개중 1개성공".
  o.buy_eq_num[0] = 1;
  o.buy_eq_num[1] = 2;
  o.buy_on_all_eq_on = 1;
  o.auto_buy_item_cnt_max = 5;
  o.split_buy_unit = 10;
  view_->m_nStartedBuySearches = 1;
  view_->m_nAutoBoughtToday = 2;
  view_->m_llTodayBoughtWon = 1234567;
  dlg_->UpdateStatus(TRUE);
  EXPECT_EQ(U(dlg_->m_strLastStatus), "조건식.AND매수.*2개중 1개성공*");
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_STATUS_LABEL), "조건식.AND매수.*2개중 1개성공*");
  EXPECT_EQ(dlg_->m_crStatusText, RGB(255, 255, 255));
  EXPECT_EQ(dlg_->m_crStatusBack, RGB(255, 0, 255));
  // 2/5 is the number bought today over the maximum item count, and the 10 is split_buy_unit.
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_COUNT_TEXT), "현:2/5, 분할: 10만원씩");
  EXPECT_EQ(ItemText(dlg_, IDC_REAL_BOUGHT_TEXT), "1,234,567원");

  // Colours change only when asked.
  view_->m_nStartedBuySearches = 2;
  dlg_->UpdateStatus(FALSE);
  EXPECT_EQ(U(dlg_->m_strLastStatus), "조건식.AND매수.*2개중 2개성공*");
  // The text already counts two started searches, but the background keeps the colour for one of
  // two. It turns blue only with the TRUE call that follows.
  EXPECT_EQ(dlg_->m_crStatusBack, RGB(255, 0, 255));
  dlg_->UpdateStatus(TRUE);
  EXPECT_EQ(dlg_->m_crStatusBack, RGB(0, 0, 255));

  // Mode 1 shows the monitored stocks, modes 2 and 3 the strategy output.
  Stock_s* s = view_->m_stocks.AddStock(u"005930");
  view_->m_stocks.Monitored()[s->code] = s;
  // Needed before picking mode 1, which the normal mode list doesn't contain.
  dlg_->EnableControls(FALSE);
  SelectValue(dlg_, IDC_REAL_MODE_COMBO, 1);
  EXPECT_EQ(U(dlg_->m_strLastStatus).rfind("종목한정.AND매수. (", 0), 0u) << U(dlg_->m_strLastStatus);
  EXPECT_EQ(dlg_->m_crStatusBack, RGB(0, 255, 255));
  SelectValue(dlg_, IDC_REAL_MODE_COMBO, 3);
  dlg_->m_nStrategyOut = 4;
  dlg_->UpdateStatus(TRUE);
  EXPECT_EQ(U(dlg_->m_strLastStatus), "*(4)");
  EXPECT_EQ(dlg_->m_crStatusBack, RGB(255, 0, 0));
  view_->m_stocks.Monitored().clear();  // the main map owns the stock
}

TEST_F(StockViewRealAddTest, WatchListMenuAddsTheStockToTheMonitoredOnes) {
  korvath::testing::MessageBoxes boxes;
  Stock_s* s = view_->m_stocks.AddStock(u"005930");
  s->name = Dup(u"삼성전자");
  LoadNames(u"000^급등주;");
  // The first argument is code^price. The price part, 71500, is what the menu later reports as
  // m_dMenuPrice.
  broker_.RaiseRealCondition(u"005930^71500", u"I", u"급등주", u"000");
  broker_.Deliver();
  gelphin_test::Pump();
  ASSERT_EQ(dlg_->m_wndReport.GetRecords()->GetCount(), 1);
  CXTPReportRow* row = nullptr;
  // Takes the first row that carries a record, since a report row can also be one without a
  // record, such as a group heading.
  for (int i = 0; i < dlg_->m_wndReport.GetRows()->GetCount() && !row; ++i)
    if (dlg_->m_wndReport.GetRows()->GetAt(i)->GetRecord()) row = dlg_->m_wndReport.GetRows()->GetAt(i);
  ASSERT_NE(row, nullptr);

  std::vector<UINT> states;
  // The hook stands in for the popup: it gets the menu that would be shown, and its return value
  // counts as the chosen command. That lets the test read item states without a user.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    states.push_back(::GetMenuState(r.menu, IDM_REAL_RECOMMEND_BUY, MF_BYCOMMAND));
    EXPECT_EQ(::GetMenuItemCount(r.menu), 12);
    return IDM_REAL_ADD_WATCH;
  });
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = dlg_->m_wndReport.m_hWnd;
  nm.hdr.idFrom = IDC_REAL_WATCH_LIST;
  nm.hdr.code = NM_RCLICK;
  nm.pRow = row;
  ::SendMessage(dlg_->m_hWnd, WM_NOTIFY, IDC_REAL_WATCH_LIST, reinterpret_cast<LPARAM>(&nm));
  // The hook captures the local vector by reference, so it has to be removed before the test ends.
  platform::ui::SetPopupMenuTestHook(nullptr);
  gelphin_test::Pump();
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(states[0] & MF_GRAYED);  // no expert group: no recommendation
  EXPECT_EQ(U(dlg_->m_strMenuCode), "005930");
  EXPECT_DOUBLE_EQ(dlg_->m_dMenuPrice, 71500);
  EXPECT_EQ(view_->m_stocks.Monitored().count(s->code), 1u);
  // Adding through the menu asks nothing, unlike the check box in the row tested next.
  EXPECT_TRUE(boxes.shown.empty());

  // The watch check of a row asks first; at 30 monitored stocks it refuses.
  view_->m_stocks.ClearMonitored();
  boxes.answer = IDNO;
  // The same notification is used again with its row unchanged; only the code and the column
  // differ. Column 9 is the one whose check means "watch".
  nm.hdr.code = XTP_NM_REPORT_CHECKED;
  nm.pColumn = dlg_->m_wndReport.GetColumns()->Find(9);
  ::SendMessage(dlg_->m_hWnd, WM_NOTIFY, IDC_REAL_WATCH_LIST, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(U(boxes.Last()),
            "삼성전자(005930)종목을 감시 종목으로 추가할까요?\n30개까지 등록 가능합니다.\n\n감시 종목으로 추가할까요?");
  EXPECT_TRUE(view_->m_stocks.Monitored().empty());
  // Fills the list to exactly 30 using codes 100000 to 100029, none of which is 005930. The next
  // check therefore fails on the limit and not on a duplicate, and the error comes in place of the
  // question.
  for (int i = 0; i < 30; ++i) {
    Stock_s* other = view_->m_stocks.AddStock(platform::Utf8ToWide(std::to_string(100000 + i)).c_str());
    view_->m_stocks.Monitored()[other->code] = other;
  }
  ::SendMessage(dlg_->m_hWnd, WM_NOTIFY, IDC_REAL_WATCH_LIST, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(U(boxes.Last()), "감시 종목은 30개까지 등록 가능합니다.");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  view_->m_stocks.Monitored().clear();  // the main map owns the stocks
}

TEST_F(StockViewRealAddTest, RecommendationPagesOfTheWatchListMenu) {
  Stock_s* s = view_->m_stocks.AddStock(u"005930");
  s->name = Dup(u"삼성전자");
  LoadNames(u"000^급등주;");
  // The price of 10000 leads to round figures in the address below: target 11000 is 10 % above it
  // and cut 9000 is 10 % below.
  broker_.RaiseRealCondition(u"005930^10000", u"I", u"급등주", u"000");
  broker_.Deliver();
  gelphin_test::Pump();
  CXTPReportRow* row = nullptr;
  for (int i = 0; i < dlg_->m_wndReport.GetRows()->GetCount() && !row; ++i)
    if (dlg_->m_wndReport.GetRows()->GetAt(i)->GetRecord()) row = dlg_->m_wndReport.GetRows()->GetAt(i);
  ASSERT_NE(row, nullptr);
  // The host's settings own the base (freed when the host closes).
  std::free(view_->m_pAppSetting->web_api_url);
  view_->m_pAppSetting->web_api_url = Dup(u"https://api.example");
  // These distinct values can each be recognised in the address: co=7, uidx=42, tk=tok and
  // cafe=12.
  view_->m_nServerCo = 7;
  view_->m_nServerUidx = 42;
  view_->m_strServerToken = "tok";
  dlg_->m_nCafeNumber = 12;

  // Captured by reference in the hook, so changing the variable later makes the same hook choose
  // another command.
  UINT command = IDM_REAL_RECOMMEND_SELL;
  UINT state = 0;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    state = ::GetMenuState(r.menu, command, MF_BYCOMMAND);
    return command;
  });
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = dlg_->m_wndReport.m_hWnd;
  nm.hdr.idFrom = IDC_REAL_WATCH_LIST;
  nm.hdr.code = NM_RCLICK;
  nm.pRow = row;
  auto rightClick = [&] {
    ::SendMessage(dlg_->m_hWnd, WM_NOTIFY, IDC_REAL_WATCH_LIST, reinterpret_cast<LPARAM>(&nm));
    gelphin_test::Pump();
  };
  // Drops the notifications from opening the view, so that Find counts only pages opened from here
  // on.
  host_.Clear();
  rightClick();
  EXPECT_FALSE(state & MF_GRAYED);
  auto pages = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(U(pages[0].t1), "매도 추천 합니다");
  const std::string url = U(pages[0].t2);
  EXPECT_EQ(url.rfind("https://api.example/stock/cafe_rec_list", 0), 0u) << url;
  EXPECT_NE(url.find("?b2b=stock&rsp=html&cafe=12&op=1&opcmd=rec&buy_or_sell=2&code=005930&co=7&agc=1&"),
            std::string::npos)
      << url;
  EXPECT_NE(url.find("&uidx=42&tk=tok&buy_price=10000&target_price=11000&cut_price=9000&uid2="), std::string::npos)
      << url;
  EXPECT_NE(url.find("&name2=7IK87ISx7KCE7J6Q"), std::string::npos) << url;

  // A plain-text base never gets the token: a view-log line, no page.
  std::free(view_->m_pAppSetting->web_api_url);
  view_->m_pAppSetting->web_api_url = Dup(u"http://api.example");
  command = IDM_REAL_RECOMMEND_BUY;
  rightClick();
  platform::ui::SetPopupMenuTestHook(nullptr);
  // host_ has not been cleared since the sell command, so a count of 1 means the buy command added
  // no page.
  EXPECT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, 16).size(), 1u);
  const std::u16string log = WindowText(view_->m_wndLog.m_hWnd);
  EXPECT_NE(log.find(u"카페 추천: 보안 연결(https)이 아닌 주소에는 열지 않습니다."), std::u16string::npos);
  // The log line about the refused address must not give away the token either.
  EXPECT_EQ(log.find(u"tok"), std::u16string::npos);
}

TEST_F(StockViewRealAddTest, OnlyTheDialogsOwnShowMakesItVisible) {
  dlg_->Show(FALSE);
  EXPECT_FALSE(dlg_->m_bMayShow);
  // Calls the window's ShowWindow past the dialog's Show, as outside code might. With m_bMayShow
  // off, the window has to stay hidden.
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_hWnd));
  dlg_->Show(TRUE);
  EXPECT_TRUE(dlg_->m_bMayShow);
  // Looks at the window's own style bit, because IsWindowVisible would also require its parents to
  // be visible.
  EXPECT_TRUE(dlg_->GetStyle() & WS_VISIBLE);
}

TEST_F(StockViewRealAddTest, TeardownRemovesTheRealTimeRegistrations) {
  loader_.DestroyAllSubModules(h_);
  gelphin_test::Pump();
  const auto removes = broker_.CallsOf("SetRealRemove");
  // Fatal, because back() must not be called on an empty list. The last removal is the one that
  // counts: it names ALL for both arguments.
  ASSERT_FALSE(removes.empty());
  EXPECT_EQ(removes.back().Arg(0), u"ALL");
  EXPECT_EQ(removes.back().Arg(1), u"ALL");
  EXPECT_EQ(ProfileValue(u"Stock-AutoBuyType"), 0);
}

TEST_F(StockViewRealAddTest, PictureOfTheWindowWithHits) {
  LoadNames(u"000^급등주;001^눌림목;");
  // The stocks are put into the view's map before the hits for their codes arrive.
  for (const char16_t* code : {u"005930", u"000660", u"035420"}) view_->m_stocks.AddStock(code);
  broker_.RaiseRealCondition(u"005930^71500", u"I", u"급등주", u"000");
  broker_.RaiseRealCondition(u"000660^128000", u"I", u"급등주", u"000");
  broker_.RaiseRealCondition(u"035420^201500", u"I", u"급등주", u"000");
  broker_.Deliver();
  gelphin_test::Pump();

  // The view is shown before the dialog, since a child window can't be visible inside a hidden
  // parent.
  view_->ShowWindow(SW_SHOW);
  dlg_->Show(TRUE);
  ::MoveWindow(dlg_->m_hWnd, 0, 0, 960, 320, TRUE);
  gelphin_test::Pump();
  // Without rows the picture would show an empty list, so the test stops before taking it.
  ASSERT_GT(dlg_->m_wndReport.GetRows()->GetCount(), 0);

  const QImage shot = korvath::testing::GrabImage(dlg_->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  const std::string path = folder_ + "/condition_search_window.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG"));
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(shot.width(), 960);
  EXPECT_EQ(shot.height(), 320);
  // The list area is not one flat colour, nor is the top strip.
  auto varied = [&](int top, int bottom) {
    // Compares every second pixel in both directions with the strip's first one and stops at the
    // first difference. The bottom bound is exclusive, so the two strips meet at 70 without
    // overlapping.
    const QRgb first = shot.pixel(0, top);
    for (int y = top; y < bottom; y += 2)
      for (int x = 0; x < shot.width(); x += 2)
        if (shot.pixel(x, y) != first) return true;
    return false;
  };
  EXPECT_TRUE(varied(0, 70));
  EXPECT_TRUE(varied(70, shot.height()));
}

using StockViewRealAddNoBrokerTest = StockViewTest;

// Uses the fixture without the fake broker, so the view and dialog are fetched locally instead of
// through view_ and dlg_.
TEST_F(StockViewRealAddNoBrokerTest, WithoutTheBrokerDeleteAndReloadOnlyTellTheModuleIsMissing) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CRealAddDlg* dlg = view->m_pRealAddDlg;
  ASSERT_NE(dlg, nullptr);
  Stock_s* a = view->m_stocks.AddStock(u"005930");
  // One hit is put in by hand so that a deletion carried out in spite of the error would be
  // noticed.
  dlg->m_mapHits[a->code] = a;
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  for (int id : {IDC_REAL_DELETE_BUTTON, IDC_REAL_RELOAD_BUTTON}) {
    Click(dlg, id);
    EXPECT_EQ(U(boxes.LastCaption()), "ERROR") << id;
  }
  // One error box per button and nothing else: the missing module is reported before any question
  // is asked.
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(dlg->m_mapHits.size(), 1u);
  EXPECT_EQ(dlg->m_nPause.load(), 0);
  EXPECT_EQ(dlg->m_nReloadTimer, 0u);
  // Removes the hand-made entry before teardown; the stock itself stays with m_stocks.
  dlg->m_mapHits.clear();
}

}  // namespace
