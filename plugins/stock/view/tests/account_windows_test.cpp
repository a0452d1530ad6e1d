// The account password window, the order preview window and the adaptive
// stop-loss window on the view opened with the fake broker; the level table's
// checked edits without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "account_info_dlg.h"
#include "cafe_order_dlg.h"
#include "heuristic_cfg_dlg.h"
#include "heuristic_levels.h"
#include "message_boxes.h"
#include "platform/ui/window.h"
#include "sell_timing.h"
#include "stock_option.h"
#include "stock_view_fixture.h"

namespace talvoro_test {
namespace {

using korvath::testing::MessageBoxes;
using platform::ui::GetWindowTextString;

constexpr char16_t kThreeAccounts[] = u"8012345611;8012345622;5551234599";

bool Visible(const CWnd* wnd) { return wnd && wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE) != 0; }
std::string ItemText(const CWnd* dlg, int id) { return U(GetWindowTextString(::GetDlgItem(dlg->m_hWnd, id))); }
void Click(const CWnd* dlg, int id) { ::SendMessage(::GetDlgItem(dlg->m_hWnd, id), BM_CLICK, 0, 0); }
bool Checked(const CWnd* dlg, int id) {
  return ::SendMessage(::GetDlgItem(dlg->m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
int CountOf(const std::vector<int32_t>& queue, int32_t command) {
  int n = 0;
  for (int32_t c : queue) n += c == command;
  return n;
}
// The saved password of an account entry ("<none>" without one).
std::string SavedPassword(CStockView* view, const char16_t* account) {
  group_info_s* entry = view->FindAccountEntry(account);
  if (!entry) return "<no entry>";
  return entry->text_a ? std::string(entry->text_a) : std::string("<none>");
}
std::string LogText(CStockView* view) { return U(GetWindowTextString(view->m_wndLog.m_hWnd)); }
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class AccountWindowTest : public StockViewBrokerTest {
 protected:
  // The view with three accounts in its map and the password window filled
  // from it (the first account selected).
  CMyAccountInfoDlg* OpenWindow(const char16_t* accounts = kThreeAccounts) {
    view_ = OpenView();
    if (!view_ || !view_->m_pAccountInfoDlg) return nullptr;
    view_->ParseAccountList(accounts, 1);
    view_->m_arCmdQueue.clear();
    view_->ShowAccountInfoDialog(TRUE);
    return view_->m_pAccountInfoDlg;
  }
  void Type(CMyAccountInfoDlg* dlg, const char16_t* password) { dlg->m_editPassword.SetWindowText(password); }
  CStockView* view_ = nullptr;
};

// ---- the password input --------------------------------------------------------------------------------------

TEST_F(AccountWindowTest, PasswordInputStoresForTheChosenOrEveryAccountOrRefuses) {
  struct Case {
    const char* name;
    const char16_t* password;
    bool all;                        // "전체 계좌"
    const char16_t* account;         // the selected account (null: the first)
    const char* label;               // label 1304
    std::vector<std::string> saved;  // the three accounts' saved passwords afterwards
    bool error;                      // the length error was shown
    int queued;                      // balance queries queued
  };
  const std::vector<Case> cases = {
      {"three characters", u"abc", false, nullptr, "Fail", {"<none>", "<none>", "<none>"}, true, 0},
      {"four characters", u"abcd", false, nullptr, "OK", {"abcd", "<none>", "<none>"}, false, 1},
      {"the second account", u"pass5678", false, u"8012345622", "OK", {"<none>", "pass5678", "<none>"}, false, 1},
      {"every account", u"9876", true, nullptr, "OK*", {"9876", "9876", "9876"}, false, 1},
      {"every account, too short", u"98", true, nullptr, "Fail", {"<none>", "<none>", "<none>"}, true, 0},
      {"forty characters are read",
       u"0123456789012345678901234567890123456789XYZ",
       false,
       nullptr,
       "OK",
       {"0123456789012345678901234567890123456789", "<none>", "<none>"},
       false,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMyAccountInfoDlg* dlg = OpenWindow();
    ASSERT_NE(dlg, nullptr);
    MessageBoxes boxes;
    if (c.account) {
      dlg->ResetAccountList(u"1:8012345611;2:8012345622;3:5551234599", c.account, nullptr);
      EXPECT_EQ(U(dlg->m_strSelAccount), U(c.account));
    }
    if (c.all) Click(dlg, IDC_ACCOUNT_ALL_CHECK);
    Type(dlg, c.password);
    Click(dlg, IDC_ACCOUNT_INPUT_BUTTON);
    EXPECT_EQ(ItemText(dlg, IDC_ACCOUNT_RESULT_LABEL), c.label);
    const char16_t* accounts[] = {u"8012345611", u"8012345622", u"5551234599"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SavedPassword(view_, accounts[i]), c.saved[i]) << i;
    if (c.error) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(U(boxes.Last()), "계좌 비밀번호를 4자 이상 입력해 주세요.\n(잔고 조회/매수매도 주문시 필요합니다)");
      EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
      EXPECT_EQ(ItemText(dlg, IDC_ACCOUNT_PASSWORD_EDIT), "");
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(CountOf(Queue(view_), 6019), c.queued);
    // No password reaches the view's log.
    const std::string log = LogText(view_);
    EXPECT_EQ(log.find(U(c.password)), std::string::npos);
    TearDown();
    SetUp();
  }
}

TEST_F(AccountWindowTest, TwoInputsQueueTheBalanceQueryOnceAndLogItOnce) {
  CMyAccountInfoDlg* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  Type(dlg, u"abcd");
  Click(dlg, IDC_ACCOUNT_INPUT_BUTTON);
  Type(dlg, u"wxyz");
  Click(dlg, IDC_ACCOUNT_INPUT_BUTTON);
  EXPECT_EQ(SavedPassword(view_, u"8012345611"), "wxyz");
  EXPECT_EQ(CountOf(Queue(view_), 6019), 1);
  EXPECT_EQ(Occurrences(LogText(view_), "계좌 조회 준비중..."), 1u);
  // Enter in the password edit is the same input.
  Type(dlg, u"enter1");
  MSG enter{dlg->m_editPassword.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_TRUE(dlg->PreTranslateMessage(&enter));
  EXPECT_EQ(SavedPassword(view_, u"8012345611"), "enter1");
  EXPECT_EQ(CountOf(Queue(view_), 6019), 1);
}

TEST_F(AccountWindowTest, UnknownAccountOrEmptyMapStoresNothing) {
  CMyAccountInfoDlg* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(view_->SetAccountPassword(u"9999999999", u"abcd", 0, 1, -1, -1), 0);
  EXPECT_EQ(view_->SetAccountPassword(u"8012345611", u"", 0, 1, -1, -1), 0);
  EXPECT_EQ(CountOf(Queue(view_), 6019), 0);
  // Case is ignored in the account number.
  view_->ParseAccountList(u"ab12345678", 1);
  EXPECT_EQ(view_->SetAccountPassword(u"AB12345678", u"abcd", 0, 0, -1, -1), 1);
  EXPECT_EQ(SavedPassword(view_, u"ab12345678"), "abcd");
  EXPECT_EQ(CountOf(Queue(view_), 6019), 0);
  view_->ParseAccountList(nullptr, 0);
  EXPECT_EQ(view_->SetAllAccountPasswords(u"abcd", 0, 1), 0);
  EXPECT_EQ(view_->SetAllAccountPasswords(u"", 0, 1), 0);
  EXPECT_EQ(CountOf(Queue(view_), 6019), 0);
  // The window's input with no account selected fails.
  dlg->ResetAccountList(u"", nullptr, nullptr);
  Type(dlg, u"abcd");
  Click(dlg, IDC_ACCOUNT_INPUT_BUTTON);
  EXPECT_EQ(ItemText(dlg, IDC_ACCOUNT_RESULT_LABEL), "Fail");
}

// ---- the options ---------------------------------------------------------------------------------------------

TEST_F(AccountWindowTest, SavePasswordNeedsAutomaticLoginAndTheQuestionAnsweredYes) {
  CMyAccountInfoDlg* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  view_->SetAccountOptionFlags(0, 0);
  dlg->SetOptionChecks(0, 0);
  MessageBoxes boxes;
  // Disabled until automatic login is chosen.
  Click(dlg, IDC_ACCOUNT_SAVE_PWD_CHECK);
  EXPECT_FALSE(Checked(dlg, IDC_ACCOUNT_SAVE_PWD_CHECK));
  EXPECT_TRUE(boxes.shown.empty());

  Click(dlg, IDC_ACCOUNT_AUTO_LOGIN_CHECK);
  EXPECT_EQ(dlg->m_nAutoLogin, 1);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg->m_hWnd, IDC_ACCOUNT_SAVE_PWD_CHECK)));
  EXPECT_EQ(view_->m_dwAccountFlags & 0x880u, 0x80u);

  // No: unchecked again, bit 0x800 stays clear.
  boxes.answers = {IDNO, IDYES};
  Click(dlg, IDC_ACCOUNT_SAVE_PWD_CHECK);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.LastCaption()), "QUESTION");
  EXPECT_NE(U(boxes.Last()).find("정말로 계좌 비밀번호를 암호화해서, 저장할까요?"), std::string::npos);
  EXPECT_FALSE(Checked(dlg, IDC_ACCOUNT_SAVE_PWD_CHECK));
  EXPECT_EQ(dlg->m_nSavePassword, 0);
  EXPECT_EQ(view_->m_dwAccountFlags & 0x800u, 0u);
  EXPECT_EQ(view_->m_nSavePasswords, 0);

  // Yes: both bits.
  Click(dlg, IDC_ACCOUNT_SAVE_PWD_CHECK);
  EXPECT_TRUE(Checked(dlg, IDC_ACCOUNT_SAVE_PWD_CHECK));
  EXPECT_EQ(view_->m_dwAccountFlags & 0x880u, 0x880u);
  EXPECT_EQ(view_->m_nSavePasswords, 1);

  // Automatic login off disables saving again; closing hands both boxes on.
  Click(dlg, IDC_ACCOUNT_AUTO_LOGIN_CHECK);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg->m_hWnd, IDC_ACCOUNT_SAVE_PWD_CHECK)));
  EXPECT_EQ(view_->m_dwAccountFlags & 0x80u, 0u);
  ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(Visible(dlg));
  EXPECT_EQ(dlg->m_bMayShow, 0);
  EXPECT_EQ(view_->m_nAutoLogin, 0);
  EXPECT_EQ(view_->m_nSavePasswords, 1);
  EXPECT_EQ(view_->m_dwAccountFlags & 0x880u, 0x800u);
}

TEST_F(AccountWindowTest, OptionFlagsKeepAValueForMinusOne) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  struct Case {
    int autoLogin, savePassword;
    DWORD bits;  // 0x80 and 0x800 afterwards
  };
  const Case cases[] = {{1, 0, 0x80}, {-1, 1, 0x880}, {0, -1, 0x800}, {-1, -1, 0x800}, {7, 0, 0x80}, {0, 0, 0}};
  view->m_dwAccountFlags = 0x200;  // other bits stay
  for (const Case& c : cases) {
    view->SetAccountOptionFlags(c.autoLogin, c.savePassword);
    EXPECT_EQ(view->m_dwAccountFlags, c.bits | 0x200) << c.autoLogin << "," << c.savePassword;
    EXPECT_EQ(view->m_nAutoLogin, (c.bits & 0x80) ? 1 : 0);
    EXPECT_EQ(view->m_nSavePasswords, (c.bits & 0x800) ? 1 : 0);
  }
}

TEST_F(AccountWindowTest, UserInfoTextNamesTheServerOfTheOptionsWord) {
  CMyAccountInfoDlg* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  struct Case {
    DWORD flags;
    const char16_t* user;
    const char* text;
  };
  const Case cases[] = {
      {0x100, u"테스터", "*실서버* 사용자: 테스터"},     {0x200, u"테스터", "**모의서버** 사용자: 테스터"},
      {0x400, u"tester", "**자체서버** 사용자: tester"}, {0x600, u"tester", "**모의서버** 사용자: tester"},
      {0, u"", "*실서버* 사용자: *비밀번호 입력 필요*"}, {0x200, nullptr, "**모의서버** 사용자: *비밀번호 입력 필요*"},
  };
  for (const Case& c : cases) {
    view_->m_dwAccountFlags = c.flags;
    dlg->SetUserInfoText(c.user);
    EXPECT_EQ(ItemText(dlg, IDC_ACCOUNT_USER_LABEL), c.text) << c.flags;
  }
}

TEST_F(AccountWindowTest, TemplateCaptionHintAndHiddenSecondPassword) {
  CMyAccountInfoDlg* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(U(GetWindowTextString(dlg->m_hWnd)), "계좌 비밀번호 설정 : 키움증권");
  EXPECT_EQ(ItemText(dlg, IDC_ACCOUNT_HINT_LABEL), "※계좌 비밀번호(필수), 증권사/거래소 : 키움증권");
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg->m_hWnd, IDC_ACCOUNT_PASSWORD2_EDIT)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg->m_hWnd, IDC_ACCOUNT_PASSWORD2_EDIT)));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg->m_hWnd, IDC_ACCOUNT_PASSWORD2_LABEL)));
  // The account list of the map, the current account selected.
  EXPECT_EQ(dlg->m_cmbAccount.GetCount(), 3);
  EXPECT_EQ(U(dlg->m_strSelAccount), "8012345611");
  std::u16string selected;
  dlg->ResetAccountList(u"1:8012345611;2:8012345622", u"nope", &selected);
  EXPECT_EQ(U(selected), "8012345611");
}

TEST_F(AccountWindowTest, BrokerLoginRefillsTheAccountsAndTheUserText) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CMyAccountInfoDlg* dlg = view->m_pAccountInfoDlg;
  ASSERT_NE(dlg, nullptr);
  broker_.RaiseLogin(u"tester", u"테스터", u"5551234599;8012345611", 2);
  broker_.Deliver();
  ASSERT_EQ(dlg->m_cmbAccount.GetCount(), 2);
  EXPECT_EQ(U(dlg->m_cmbAccount.GetLBText(0)), "5551234599");
  EXPECT_EQ(U(dlg->m_strSelAccount), U(view->m_requests.m_strAccount));
  EXPECT_EQ(ItemText(dlg, IDC_ACCOUNT_USER_LABEL), "**모의서버** 사용자: 테스터");
  // Still hidden: only its own show operation shows it.
  EXPECT_FALSE(Visible(dlg));
}

// ---- show, hide, the may-show gate and the modal loop ----------------------------------------------------------

TEST_F(AccountWindowTest, MayShowGateAndTheModalLoopWithItsOwner) {
  CMyAccountInfoDlg* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(Visible(dlg));
  EXPECT_EQ(dlg->m_bMayShow, 1);
  dlg->HideDialog();
  EXPECT_FALSE(Visible(dlg));
  // Hidden by its own operation: nothing else shows it.
  dlg->ShowWindow(SW_SHOW);
  EXPECT_FALSE(Visible(dlg));

  // Modal: the owner is disabled while the loop runs (a probe window looks
  // from inside it); Escape is swallowed; the close command ends the loop and
  // enables the owner again.
  struct Probe : CWnd {
    HWND watched = nullptr;
    int seen = -1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_USER + 7) seen = ::IsWindowEnabled(watched) ? 1 : 0;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  };
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, u"Static", u"owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  Probe probe;
  ASSERT_TRUE(probe.CreateEx(0, u"Static", u"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  probe.watched = owner.m_hWnd;
  MSG escape{dlg->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  EXPECT_TRUE(dlg->PreTranslateMessage(&escape));
  ::PostMessage(probe.m_hWnd, WM_USER + 7, 0, 0);
  ::PostMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dlg->ShowDialog(&owner, TRUE), IDCANCEL);
  EXPECT_EQ(probe.seen, 0);
  EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
  EXPECT_FALSE(Visible(dlg));
  EXPECT_EQ(dlg->m_bMayShow, 0);
  EXPECT_FALSE(dlg->m_bInModalLoop);
  probe.DestroyWindow();
  owner.DestroyWindow();
}

TEST_F(AccountWindowTest, EventButtonNamesTheChosenAccountOrSaysThereIsNone) {
  CMyAccountInfoDlg* dlg = OpenWindow();
  ASSERT_NE(dlg, nullptr);
  dlg->ResetAccountList(u"1:8012345611;2:8012345622", u"8012345622", nullptr);
  Click(dlg, IDC_ACCOUNT_EVENT_BUTTON);
  EXPECT_EQ(view_->m_lastPaymentNotice.kind, 18);
  EXPECT_EQ(U(view_->m_lastPaymentNotice.fee_key), "8012345622");
  MessageBoxes boxes;
  dlg->ResetAccountList(u"", nullptr, nullptr);
  Click(dlg, IDC_ACCOUNT_EVENT_BUTTON);
  EXPECT_EQ(U(boxes.Last()), "계좌가 없거나 선택하지 않았습니다.\n다시 시도해 주세요");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
}

// ---- the order preview ----------------------------------------------------------------------------------------

TEST_F(AccountWindowTest, OrderPreviewIsTheSplashWindowUnderItsOwnClass) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CCafeOrderDlg* preview = view->m_pOrderPreviewWnd;
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->m_hWnd, nullptr);
  EXPECT_TRUE(preview->IsKindOf(RUNTIME_CLASS(CSplashScreenEx)));
  EXPECT_STREQ(preview->GetRuntimeClass()->m_lpszClassName, "CCafeOrderDlg");
  TCHAR name[64] = {};
  ::GetClassName(preview->m_hWnd, name, 64);
  EXPECT_EQ(U(name), "STOCK_ORDER_PREVIEW_WND");
  EXPECT_EQ(preview->m_dwStyle, 8u);
  EXPECT_EQ(preview->m_dwCountdown, 0u);
  EXPECT_EQ(preview->m_hParent, view->m_hWnd);
  EXPECT_FALSE(Visible(preview));
  view->ShowOrderPreview(TRUE);
  EXPECT_TRUE(Visible(preview));
  view->ShowOrderPreview(FALSE);
  EXPECT_FALSE(Visible(preview));
  // The window goes with the view; the object is not deleted with it.
  const HWND hwnd = preview->m_hWnd;
  loader_.DestroyAllSubModules(h_);
  gelphin_test::Pump();
  EXPECT_FALSE(::IsWindow(hwnd));
}

// ---- the adaptive stop-loss window -----------------------------------------------------------------------------

std::vector<std::string> RowCaptions(HeuristicCfgDlg* dlg, int row) {
  std::vector<std::string> out;
  CXTPReportRows* rows = dlg->m_wndTable.GetRows();
  if (row >= rows->GetCount()) return out;
  CXTPReportRecord* record = rows->GetAt(row)->GetRecord();
  CXTPReportColumns* columns = dlg->m_wndTable.GetColumns();
  for (int c = 1; c <= 11; ++c) out.push_back(U(std::u16string(record->GetItem(c)->GetCaption(columns->GetAt(c)))));
  return out;
}

void Edit(HeuristicCfgDlg* dlg, int row, int column, const char16_t* text) {
  dlg->m_wndTable.CommitEdit(dlg->m_wndTable.GetRows()->GetAt(row), dlg->m_wndTable.GetColumns()->GetAt(column), text);
}

class HeuristicWindowTest : public StockViewBrokerTest {};

TEST_F(HeuristicWindowTest, TableShowsTheViewsDefaultsAndTheSwitch) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  HeuristicCfgDlg* dlg = view->m_pHeuristicCfgDlg;
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(U(GetWindowTextString(dlg->m_hWnd)), "휴리스틱 학습/적용 옵션 설정(특허 출원)");
  ASSERT_EQ(dlg->m_wndTable.GetRows()->GetCount(), 2);
  EXPECT_EQ(RowCaptions(dlg, 0), (std::vector<std::string>{"-15.0000", "-7.0000", "-3.0000", "-2.0000", "-0.7000", "0",
                                                           "0.7000", "2.0000", "3.0000", "7.0000", "15.0000"}));
  EXPECT_EQ(RowCaptions(dlg, 1),
            (std::vector<std::string>{"3.5", "2.0", "1.5", "0.5", "0.0", "0", "0.0", "0.5", "1.5", "2.0", "3.5"}));
  CXTPReportColumns* columns = dlg->m_wndTable.GetColumns();
  EXPECT_EQ(U(std::u16string(columns->GetAt(6)->GetCaption())), "기본레벨");
  EXPECT_FALSE(columns->GetAt(0)->IsVisible());
  EXPECT_TRUE(columns->GetAt(6)->IsVisible());
  // The switch: two clicks from 0 leave the mode 0 and the record changed.
  view->m_stockOption.changed = 0;
  EXPECT_FALSE(Checked(dlg, IDC_HEURISTIC_CHECK));
  Click(dlg, IDC_HEURISTIC_CHECK);
  EXPECT_EQ(view->m_stockOption.heuristic_trading_mode, 1);
  Click(dlg, IDC_HEURISTIC_CHECK);
  EXPECT_EQ(view->m_stockOption.heuristic_trading_mode, 0);
  EXPECT_EQ(view->m_stockOption.changed, 1);
}

TEST_F(HeuristicWindowTest, EditsGoIntoTheRecordAscendingOrRevertWithTheError) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  HeuristicCfgDlg* dlg = view->m_pHeuristicCfgDlg;
  ASSERT_NE(dlg, nullptr);
  stock_option_s& o = view->m_stockOption;
  o.changed = 0;
  MessageBoxes boxes;

  // The level cells take the in-place editor.
  CXTPReportRows* rows = dlg->m_wndTable.GetRows();
  CXTPReportColumns* columns = dlg->m_wndTable.GetColumns();
  EXPECT_TRUE(dlg->m_wndTable.RequestEdit(rows->GetAt(0), columns->GetAt(3)));
  EXPECT_TRUE(dlg->m_wndTable.RequestEdit(rows->GetAt(1), columns->GetAt(6)));

  // A threshold between its neighbours and any value are taken.
  Edit(dlg, 0, 3, u"-4");
  EXPECT_DOUBLE_EQ(o.heuristic_level_rates[2], -4.0);
  EXPECT_EQ(o.changed, 1);
  Edit(dlg, 1, 10, u"2.5");
  EXPECT_DOUBLE_EQ(o.heuristic_level_values[9], 2.5);
  EXPECT_TRUE(boxes.shown.empty());

  // A threshold that breaks the order: the cell reverts, the error shows.
  o.changed = 0;
  Edit(dlg, 0, 3, u"-1");
  EXPECT_DOUBLE_EQ(o.heuristic_level_rates[2], -4.0);
  EXPECT_EQ(RowCaptions(dlg, 0)[2], "-4.0000");
  EXPECT_EQ(o.changed, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_NE(U(boxes.Last()).find("오름차순"), std::string::npos);
  EXPECT_NE(U(boxes.Last()).find("-3레벨"), std::string::npos);

  // The view's selling reads the edited table.
  double ratio = 0;
  EXPECT_EQ(view->FindSlopeBand(-3.5, &ratio), 2);
  EXPECT_DOUBLE_EQ(ratio, 1.5);

  // "초기화": the defaults again, the record changed.
  o.changed = 0;
  Click(dlg, IDC_HEURISTIC_RESET);
  EXPECT_DOUBLE_EQ(o.heuristic_level_rates[2], -3.0);
  EXPECT_DOUBLE_EQ(o.heuristic_level_values[9], 2.0);
  EXPECT_EQ(RowCaptions(dlg, 0)[2], "-3.0000");
  EXPECT_EQ(RowCaptions(dlg, 1)[9], "2.0");
  EXPECT_EQ(o.changed, 1);
}

TEST_F(HeuristicWindowTest, CloseEscapeAndTheCommandOnlyHide) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  HeuristicCfgDlg* dlg = view->m_pHeuristicCfgDlg;
  ASSERT_NE(dlg, nullptr);
  const HWND hwnd = dlg->m_hWnd;
  for (UINT how : {0u, 1u, 2u}) {
    view->OnCommand(3300, 0);
    EXPECT_TRUE(Visible(dlg)) << how;
    if (how == 0) Click(dlg, IDCANCEL);
    if (how == 1) ::SendMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    if (how == 2) ::SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(Visible(dlg)) << how;
    EXPECT_TRUE(::IsWindow(hwnd)) << how;
  }
}

// ---- the level table without a window ---------------------------------------------------------------------------

TEST(HeuristicLevelsTest, CheckedEditsKeepTheThresholdsAscending) {
  stock_option_s o{};
  talvoro::SetDefaultHeuristicLevels(&o);
  struct Case {
    int row, level;
    double value;
    bool taken;
    const char* error_part;  // in the error text when refused
  };
  const Case cases[] = {
      {0, 0, -30, true, ""},                                  // the first only needs to stay below its right neighbour
      {0, 0, -7, false, "-5레벨"},                            // equal to its right neighbour
      {0, 10, 99, true, ""},                                  // the last only above its left one
      {0, 10, 7, false, "+5레벨"},    {0, 5, 0.5, true, ""},  // the base level between -0.7 and 0.7
      {0, 5, 0.7, false, "기본레벨"}, {0, 6, 0.6, true, ""},
      {0, 6, 0.4, false, "+1레벨"},  // below the base's new 0.5
      {1, 3, -1, true, ""},          // values are not ordered
      {1, 4, NAN, false, "숫자"},     {0, 2, INFINITY, false, "숫자"},
      {0, 11, 1, false, nullptr},  // no such level
      {2, 0, 1, false, nullptr},   // no such row
  };
  for (const Case& c : cases) {
    const stock_option_s before = o;
    o.changed = 0;
    std::u16string error;
    EXPECT_EQ(talvoro::SetHeuristicLevel(&o, c.row, c.level, c.value, &error), c.taken) << c.row << "/" << c.level;
    const double* table = c.row == 0 ? o.heuristic_level_rates : o.heuristic_level_values;
    if (c.taken) {
      EXPECT_DOUBLE_EQ(table[c.level], c.value);
      EXPECT_EQ(o.changed, 1);
      EXPECT_TRUE(error.empty());
    } else {
      EXPECT_EQ(std::memcmp(before.heuristic_level_rates, o.heuristic_level_rates, sizeof o.heuristic_level_rates), 0);
      EXPECT_EQ(std::memcmp(before.heuristic_level_values, o.heuristic_level_values, sizeof o.heuristic_level_values),
                0);
      EXPECT_EQ(o.changed, 0);
      if (c.error_part) {
        EXPECT_NE(U(error).find(c.error_part), std::string::npos) << U(error);
      }
    }
    for (int k = 1; k < talvoro::kHeuristicLevelCount; ++k)
      EXPECT_LT(o.heuristic_level_rates[k - 1], o.heuristic_level_rates[k]) << k;
  }
  EXPECT_FALSE(talvoro::SetHeuristicLevel(nullptr, 0, 0, 1, nullptr));
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST(HeuristicLevelsTest, SlopeBandsReadTheGivenTable) {
  const double bounds[11] = {-20, -10, -5, -2, -1, 0, 1, 2, 5, 10, 20};
  const double ratios[11] = {4, 3, 2, 1, 0, 0, 0, 1, 2, 3, 4};
  struct Case {
    double slope;
    int band;
    double ratio;
  };
  // A band whose ratio is 0 gives -1 with that ratio.
  const Case cases[] = {{-25, -1, 0}, {-15, 0, 4}, {-7, 1, 3}, {-0.5, -1, 0}, {0.5, -1, 0},
                        {1.5, -1, 0}, {3, 7, 1},   {15, 9, 3}, {20, -1, 0}};
  for (const Case& c : cases) {
    double ratio = -1;
    const int band = talvoro::FindSlopeBand(c.slope, &ratio, bounds, ratios);
    EXPECT_EQ(band, c.band) << c.slope;
    EXPECT_DOUBLE_EQ(ratio, c.ratio) << c.slope;
  }
  // Without a table the constant one.
  double ratio = 0;
  EXPECT_EQ(talvoro::FindSlopeBand(2.5, &ratio, nullptr, nullptr), talvoro::FindSlopeBand(2.5, nullptr));
}

TEST_F(HeuristicWindowTest, SwitchComesFromTheProfileAndGoesBackToIt) {
  SetProfileValue(u"Stock-HeuristicTradingMode", 1);
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_stockOption.heuristic_trading_mode, 1);
  EXPECT_TRUE(Checked(view->m_pHeuristicCfgDlg, IDC_HEURISTIC_CHECK));
  Click(view->m_pHeuristicCfgDlg, IDC_HEURISTIC_CHECK);
  EXPECT_EQ(view->m_stockOption.heuristic_trading_mode, 0);
  view->SaveViewSettings();
  EXPECT_EQ(ProfileValue(u"Stock-HeuristicTradingMode"), 0);
}

}  // namespace
}  // namespace talvoro_test
