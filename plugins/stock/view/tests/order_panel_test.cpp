// The order panel's window on the view: its template and controls, the
// labels and texts after a login, a balance and the simulation switch, the
// account choice, the shortcut keys, the fold height, the stored control
// positions, the help pages and the panel as a user sees it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTest>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "reference_image.h"
#include "stock_view_fixture.h"
#include "varnock/stock_records.h"
#include "vexa_codes.h"
#include "window_shot.h"

namespace talvoro_test {
namespace {

using platform::ui::GetWindowTextString;

std::u16string ItemText(const CWnd* dlg, int id) { return GetWindowTextString(::GetDlgItem(dlg->m_hWnd, id)); }
// An edit's text with its line ends as the panel wrote them.
std::string EditText(const CWnd* dlg, int id) {
  std::string text;
  for (char c : U(ItemText(dlg, id))) {
    if (c == '\n') text += '\r';
    if (c != '\r') text += c;
  }
  return text;
}

char16_t* HeapText(const std::u16string& text) {
  auto* copy = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::copy(text.begin(), text.end(), copy);
  return copy;
}

class OrderPanelTest : public StockViewBrokerTest {
 protected:
  void TearDown() override {
    platform::AppProfile().WriteProfileString(STOCK_ORDER_PROFILE_SECTION, u"LastAccountNum1", nullptr);
    platform::AppProfile().WriteProfileString(STOCK_ORDER_PROFILE_SECTION, u"ShowMyAccountInfo1", nullptr);
    StockViewBrokerTest::TearDown();
  }
  // The view with its order panel; null when either is missing.
  COrderDlg* OpenPanel() {
    view_ = OpenView();
    if (!view_ || !view_->m_pOrderDlg) return nullptr;
    return view_->m_pOrderDlg;
  }
  void Exec(const char* sql) {
    std::lock_guard<std::mutex> lock(view_->m_csDataDb);
    ASSERT_EQ(sqlite3_exec(view_->m_pDataDb, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  RECT ChildRect(COrderDlg* panel, int id) {
    RECT r{};
    HWND h = ::GetDlgItem(panel->m_hWnd, id);
    ::GetWindowRect(h, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ::ScreenToClient(panel->m_hWnd, &tl);
    ::ScreenToClient(panel->m_hWnd, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
  }
  CStockView* view_ = nullptr;
};

TEST_F(OrderPanelTest, TemplateHoldsEveryControlInDialogUnits) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(U(panel->m_szScreenNo), "8888");
  const int ids[] = {1272, 1274, 1275, 1276, 1166, 1281, 1123, 1206, 1126, 1248, 1121, 1205, 1208, 1127, 1132,
                     1129, 1312, 1313, 1117, 1310, 1114, 1115, 1128, 1194, 1120, 1210, 1125, 1141, 1108, 1102,
                     1209, 1168, 1280, 1282, 1130, 1138, 1131, 1277, 1211, 1110, 1118, 1332, 1333, 1334};
  for (int id : ids) EXPECT_NE(::GetDlgItem(panel->m_hWnd, id), nullptr) << id;
  struct Caption {
    int id;
    const char* text;
  } captions[] = {{1272, "코드"},         {1274, "수량"},       {1275, "가격"}, {1276, "대출"},
                  {1166, "원"},           {1281, "x"},          {1248, "계좌"}, {1312, "매수:&1"},
                  {1313, "매도:&2"},      {1120, "총금액"},     {1102, "취소"}, {1277, "분할 매수 권장(취소 가능)"},
                  {1211, "입력창 표시★"}, {1110, "전문가 추천"}};
  for (const Caption& c : captions) EXPECT_EQ(U(ItemText(panel, c.id)), c.text) << c.id;
  // Dialog units of 굴림 9: the notice box at (166, 149), 160 x 30.
  RECT place{166, 149, 0, 0}, size{0, 0, 160, 30};
  ::MapDialogRect(panel->m_hWnd, &place);
  ::MapDialogRect(panel->m_hWnd, &size);
  const RECT notice = ChildRect(panel, IDC_ORDER_NOTICE_EDIT);
  EXPECT_EQ(notice.left, place.left);
  EXPECT_EQ(notice.top, place.top);
  EXPECT_EQ(notice.right - notice.left, size.right);
  EXPECT_EQ(notice.bottom - notice.top, size.bottom);
  // The combos: market price, the presets at "*선택*", the credit kinds for
  // information only.
  HWND type = ::GetDlgItem(panel->m_hWnd, 1117);
  EXPECT_EQ(::SendMessage(type, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(::SendMessage(type, CB_GETITEMDATA, ::SendMessage(type, CB_GETCURSEL, 0, 0), 0), 3);
  HWND presets = ::GetDlgItem(panel->m_hWnd, 1118);
  EXPECT_EQ(::SendMessage(presets, CB_GETCOUNT, 0, 0), 14);
  EXPECT_EQ(::SendMessage(presets, CB_GETITEMDATA, ::SendMessage(presets, CB_GETCURSEL, 0, 0), 0), 0);
  for (int id : {1114, 1115, 1141}) EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(panel->m_hWnd, id))) << id;
  EXPECT_EQ(::SendMessage(::GetDlgItem(panel->m_hWnd, 1114), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(::SendMessage(::GetDlgItem(panel->m_hWnd, 1115), CB_GETCURSEL, 0, 0), 0);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(panel->m_hWnd, 1125)));  // market price: no price
  // The gauges.
  EXPECT_EQ(U(ItemText(panel, IDC_ORDER_AMOUNT_GAUGE)), "5000만");
  panel->SetRateGauge(-2.5);
  EXPECT_EQ(panel->m_nRatePos, -5);
  EXPECT_EQ(panel->m_crRateText, RGB(255, 0, 255));
  panel->SetRateGauge(1.0);
  EXPECT_EQ(::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_RATE_GAUGE), PBM_GETPOS, 0, 0), 30);
  EXPECT_EQ(U(ItemText(panel, IDC_ORDER_RATE_GAUGE)), "1.0%");
  panel->SetAmountGauge(150000000);
  EXPECT_EQ(::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_AMOUNT_GAUGE), PBM_GETPOS, 0, 0), 10000);
  EXPECT_FALSE(ItemText(panel, IDC_ORDER_NOTICE_EDIT).empty());
}

TEST_F(OrderPanelTest, LabelsAndTextsAfterLoginBalanceAndMode) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  struct Login {
    int serverKind;
    const char* server;
    COLORREF back;
  } logins[] = {{1, "*실서버*", RGB(0, 0, 0)}, {2, "**모의서버**", RGB(0, 0, 255)}};
  for (const Login& l : logins) {
    view_->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611;8012345622;", 0, l.serverKind);
    EXPECT_EQ(U(ItemText(panel, IDC_ORDER_SERVER_LABEL)), l.server) << l.serverKind;
    EXPECT_EQ(panel->m_lblServer.IsFlashMode(), TRUE) << l.serverKind;
    EXPECT_EQ(::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_ACCOUNT_COMBO), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(U(panel->m_strAccount), "8012345611");
    EXPECT_EQ(panel->m_strUserId, "tester");
  }
  // The deposit reply, shown; then hidden by check box 1248 (kept in the
  // profile) and shown again.
  view_->m_strMissingStocks = u"005930";
  const COrderDlg::balance_summary_s balance{2500000, -300, 1000000};
  panel->ShowBalanceSummary(&balance, view_->m_strMissingStocks.c_str(), u"끝");
  EXPECT_EQ(EditText(panel, IDC_ORDER_BALANCE_EDIT),
            "예수금 : 2,500,000원/미수금 : -300원\r\n출금가능 : 1,000,000원\r\n누락 종목 : 005930\r\n끝");
  view_->m_dDeposit = 7000;
  ::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_SHOW_ACCOUNT_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
  panel->OnShowAccountInfo();
  EXPECT_EQ(U(ItemText(panel, IDC_ORDER_BALANCE_EDIT)).rfind("**계좌 잔고 정보 미표시**", 0), 0u);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(STOCK_ORDER_PROFILE_SECTION, u"ShowMyAccountInfo1", 7), 0u);
  panel->ShowBalanceSummary(&balance, nullptr, nullptr);
  EXPECT_EQ(U(ItemText(panel, IDC_ORDER_BALANCE_EDIT)).rfind("**계좌 잔고 정보 미표시**", 0), 0u);
  ::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_SHOW_ACCOUNT_CHECK), BM_SETCHECK, BST_CHECKED, 0);
  panel->OnShowAccountInfo();
  EXPECT_EQ(EditText(panel, IDC_ORDER_BALANCE_EDIT),
            "예수금 : 7,000원/미수금 : 0원\r\n출금가능 : 0원\r\n누락 종목 : 005930");
  // The simulation switch: the order button off and the mode label on.
  struct Mode {
    uint8_t simulation;
    const char* label;
    BOOL orderEnabled;
    BOOL flash;
  } modes[] = {{1, "시뮬레이션", FALSE, TRUE}, {0, "", TRUE, FALSE}};
  for (const Mode& m : modes) {
    view_->m_requests.m_bPriceSimulation = m.simulation;
    panel->UpdateModeLabel();
    EXPECT_EQ(U(ItemText(panel, IDC_ORDER_MODE_LABEL)), m.label);
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(panel->m_hWnd, 1108)), m.orderEnabled);
    EXPECT_EQ(panel->m_bSimulationLook, m.flash);
  }
  // SMS information, and the form cleared at a logout.
  panel->SetSmsInfoText(u"※SMS:3건");
  EXPECT_EQ(U(ItemText(panel, IDC_ORDER_SMS_EDIT)), "※SMS:3건");
  panel->ClearOrderForm();
  EXPECT_EQ(U(ItemText(panel, IDC_ORDER_SMS_EDIT)), "");
  EXPECT_EQ(U(ItemText(panel, IDC_ORDER_BALANCE_EDIT)), "");
  EXPECT_EQ(::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_ACCOUNT_COMBO), CB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(panel->m_strAccount.empty() && panel->m_strUserId.empty() && panel->m_strUserName.empty());
}

TEST_F(OrderPanelTest, AccountListRemembersTheChosenAccount) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  TCHAR account[50] = {}, shortAccount[50] = {};
  // One account is taken even when another one is remembered.
  panel->m_strLastAccount = u"5555555555";
  EXPECT_EQ(panel->SetAccountList(u"8012345611", account, shortAccount, u"홍", "id", nullptr), 1);
  EXPECT_EQ(U(account), "8012345611");
  EXPECT_EQ(U(shortAccount), "3456");
  EXPECT_TRUE(panel->m_strUserName.empty());  // names only with the second name
  // The user picks the second account: the profile keeps it, the queries are
  // queued; the next list selects it.
  EXPECT_EQ(panel->SetAccountList(u"8012345611;8012345622", account, shortAccount, u"홍", "id", u"홍2"), 2);
  EXPECT_EQ(U(panel->m_strUserName2), "홍2");
  view_->m_arCmdQueue.clear();
  ::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_ACCOUNT_COMBO), CB_SETCURSEL, 1, 0);
  ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ORDER_ACCOUNT_COMBO, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(::GetDlgItem(panel->m_hWnd, IDC_ORDER_ACCOUNT_COMBO)));
  EXPECT_EQ(U(panel->m_strAccount), "8012345622");
  EXPECT_EQ(U(platform::AppProfile().GetProfileString(STOCK_ORDER_PROFILE_SECTION, u"LastAccountNum1", u"")),
            "8012345622");
  EXPECT_EQ(Queue(view_), (std::vector<int32_t>{6019, 6020, 6010, 6011}));
  EXPECT_EQ(U(view_->m_requests.m_strAccount), "8012345622");  // the view's current account
  EXPECT_EQ(panel->SetAccountList(u"8012345611;8012345622", account, shortAccount, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(U(account), "8012345622");
  // Agency 13 queues only the balance queries; no selection only the account
  // queries.
  view_->m_arCmdQueue.clear();
  view_->m_nAgc = 13;
  ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ORDER_ACCOUNT_APPLY_BUTTON, BN_CLICKED), 0);
  EXPECT_EQ(Queue(view_), (std::vector<int32_t>{6019, 6020}));
  view_->m_nAgc = 1;
  view_->m_arCmdQueue.clear();
  ::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_ACCOUNT_COMBO), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  panel->OnAccountChosen();
  EXPECT_TRUE(panel->m_strAccount.empty());
  EXPECT_EQ(Queue(view_), (std::vector<int32_t>{6010, 6011}));
}

TEST_F(OrderPanelTest, PasswordButtonOpensTheBrokersAccountWindow) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  view_->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
  const int before = broker_.account_window_shows;
  ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ORDER_ACCOUNT_PWD_BUTTON, BN_CLICKED), 0);
  EXPECT_EQ(broker_.account_window_shows, before + 1);
}

TEST_F(OrderPanelTest, ShortcutKeysOfThePanel) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  view_->ShowWindow(SW_SHOW);
  panel->ShowWindow(SW_SHOW);
  HWND code = ::GetDlgItem(panel->m_hWnd, 1123);
  HWND qty = ::GetDlgItem(panel->m_hWnd, 1128);
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focused;  // the control that has the focus afterwards (0: unchanged)
  } keys[] = {
      {Qt::Key_4, Qt::ControlModifier, 1128}, {Qt::Key_3, Qt::AltModifier, 1123},
      {Qt::Key_5, Qt::ControlModifier, 1125}, {Qt::Key_6, Qt::AltModifier, 1210},
      {Qt::Key_9, Qt::ControlModifier, 1108}, {Qt::Key_3, Qt::ControlModifier, 1123},
  };
  main_.ShowWindow(SW_SHOW);
  QWidget* start = platform::ui::WidgetOf(qty);
  ASSERT_NE(start, nullptr);
  start->activateWindow();
  start->setFocus();
  for (int i = 0; i < 50 && ::GetFocus() != qty; ++i) platform::ui::PumpMessages();
  ASSERT_EQ(::GetFocus(), qty);
  // A limit price: the price edit takes the focus too.
  ::EnableWindow(::GetDlgItem(panel->m_hWnd, 1125), TRUE);
  HWND at = qty;
  for (const Key& k : keys) {
    QWidget* target = platform::ui::WidgetOf(at);
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k.key, k.modifiers);
    at = ::GetDlgItem(panel->m_hWnd, k.focused);
    HWND expected = ::GetDlgItem(panel->m_hWnd, k.focused);
    for (int i = 0; i < 50 && ::GetFocus() != expected; ++i) platform::ui::PumpMessages();
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), k.focused) << k.key;
  }
  // Ctrl+2 and Ctrl+1 switch the side wherever the focus is; Alt+2 does not.
  QTest::keyClick(platform::ui::WidgetOf(code), Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(::IsDlgButtonChecked(panel->m_hWnd, 1313), BST_CHECKED);
  QTest::keyClick(platform::ui::WidgetOf(code), Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(::IsDlgButtonChecked(panel->m_hWnd, 1312), BST_CHECKED);
  panel->m_nLastShortcut = 0;
  QTest::keyClick(platform::ui::WidgetOf(code), Qt::Key_2, Qt::AltModifier);
  EXPECT_EQ(::IsDlgButtonChecked(panel->m_hWnd, 1312), BST_CHECKED);
  // A digit without a modifier types into the focused edit.
  ::SetFocus(qty);
  for (int i = 0; i < 50 && ::GetFocus() != qty; ++i) platform::ui::PumpMessages();
  QTest::keyClick(platform::ui::WidgetOf(qty), Qt::Key_1);
  EXPECT_EQ(U(ItemText(panel, 1128)), "1");
  EXPECT_EQ(panel->m_nLastShortcut, 0u);
  // Ctrl+K opens the remote-control page.
  host_.Clear();
  std::free(view_->m_pAppSetting->web_api_url);
  view_->m_pAppSetting->web_api_url = HeapText(u"https://api.example");
  QTest::keyClick(platform::ui::WidgetOf(qty), Qt::Key_K, Qt::ControlModifier);
  const auto pages = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(U(pages[0].t2).find("stock/mystock"), std::string::npos);
}

TEST_F(OrderPanelTest, FoldHeightFollowsTheFoldBox) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const RECT box = ChildRect(panel, IDC_ORDER_FOLD_CHECK);
  int state = -1;
  EXPECT_EQ(panel->GetFoldHeight(28, -1, &state), 28 + box.bottom);
  EXPECT_EQ(state, 1);  // folded at start
  EXPECT_EQ(panel->GetFoldHeight(0, 0, &state), box.bottom);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(panel->GetFoldHeight(5, 7, &state), 5 + box.bottom);
  EXPECT_EQ(state, 0);
  // The box itself hands the height to the view.
  ::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_FOLD_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
  ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ORDER_FOLD_CHECK, BN_CLICKED), 0);
  EXPECT_EQ(view_->m_nUpperPanelHeight, 28 + box.bottom);
  ::SendMessage(::GetDlgItem(panel->m_hWnd, IDC_ORDER_FOLD_CHECK), BM_SETCHECK, BST_CHECKED, 0);
  ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ORDER_FOLD_CHECK, BN_CLICKED), 0);
  EXPECT_EQ(view_->m_nUpperPanelHeight, 240);
}

TEST_F(OrderPanelTest, StoredPositionsMoveTheirControlsOnly) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const RECT code = ChildRect(panel, 1123), qty = ChildRect(panel, 1128);
  // Without the table every control stays where the template put it.
  EXPECT_EQ(panel->ApplyUiPositions(1.5), 0);
  EXPECT_EQ(ChildRect(panel, 1123).left, code.left);
  Exec(
      "create table APP_UI_POS (app_idx integer, site_idx integer, scene_idx integer, ctrl_id integer, "
      "ctrl_pos text)");
  Exec(
      "insert into APP_UI_POS values (1, 1, 1185, 1123, '10,20,40,60'), (1, 1, 1185, 1128, '10,20,5,40'), "
      "(1, 1, 1185, 4242, '1,1,5,5'), (1, 1, 1185, 0, '1,1,5,5'), (1, 1, 1185, 1126, null), "
      "(1, 2, 1185, 1128, '1,1,5,5'), (1, 1, 1186, 1128, '1,1,5,5')");
  EXPECT_EQ(panel->ApplyUiPositions(1.5), 1);
  const RECT moved = ChildRect(panel, 1123);
  EXPECT_EQ(moved.left, 15);
  EXPECT_EQ(moved.top, 30);
  EXPECT_EQ(moved.right - moved.left, 45);
  EXPECT_EQ(moved.bottom - moved.top, 60);
  const RECT kept = ChildRect(panel, 1128);
  EXPECT_EQ(kept.left, qty.left);
  EXPECT_EQ(kept.top, qty.top);
}

TEST_F(OrderPanelTest, HelpPagesCarryTheMemberOnlyOverHttps) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  view_->m_pAppSetting->site_idx = 3;
  view_->m_pAppSetting->g_deployer_idx = 4;
  view_->m_pAppSetting->distributor_idx = 5;
  std::free(view_->m_pAppSetting->app_title);
  view_->m_pAppSetting->app_title = HeapText(u"탈보로");
  view_->m_pLoginInfo->user_idx = 77;
  std::strcpy(view_->m_pLoginInfo->token, "tk1");
  struct Page {
    int button;
    const char* head;
    const char* query;
  } pages[] = {
      {1209, "https://api.example/app/help.",
       "?co=3&ct=11&agc=1&gdp=4&deployer=5&apk=%ED%83%88%EB%B3%B4%EB%A1%9C&"
       "uidx=77&b2b=stock&tk=tk1"},
      {1310, "https://api.example/bbs/list.",
       "?co=3&agc=1&ct=10&bcd=manual&gdp=4&deployer=5&apk=%ED%83%88%EB%B3%B4%EB%A1%9C&"
       "uidx=77&b2b=stock&tk=tk1"},
  };
  std::free(view_->m_pAppSetting->web_api_url);
  view_->m_pAppSetting->web_api_url = HeapText(u"https://api.example");
  for (const Page& p : pages) {
    host_.Clear();
    ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(p.button, BN_CLICKED), 0);
    const auto calls = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
    ASSERT_EQ(calls.size(), 1u) << p.button;
    const std::string url = U(calls[0].t2);
    EXPECT_EQ(url.rfind(p.head, 0), 0u) << url;
    EXPECT_NE(url.find(p.query), std::string::npos) << url;
    EXPECT_EQ(U(calls[0].t1), "도움말");
  }
  // A plain-text base gets no page while a member token would go with it.
  std::free(view_->m_pAppSetting->web_api_url);
  view_->m_pAppSetting->web_api_url = HeapText(u"http://api.example");
  host_.Clear();
  ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(1209, BN_CLICKED), 0);
  EXPECT_TRUE(host_.Find(VEXA_NOTI_MAIN_FRAME, 16).empty());
}

TEST_F(OrderPanelTest, TimerFollowsTheSelectedStock) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  Stock_s* stock = view_->m_stocks.AddStock(u"005930");
  CStockCollections::SetBasePrice(stock, 10000);
  CStockCollections::ApplyRate(stock, 2, 10000);
  panel->SelectStock(stock);
  CStockCollections::ApplyRate(stock, -1.5, 10000);
  AdvanceMs(1000);
  EXPECT_EQ(panel->m_nRatePos, 5);
  EXPECT_EQ(U(ItemText(panel, 1194)), "9,850");
}

// The panel as a user sees it after a login, a balance and a stock.
TEST_F(OrderPanelTest, PanelAsAUserSeesIt) {
  COrderDlg* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  view_->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611;8012345622;", 0, 2);
  const COrderDlg::balance_summary_s balance{12500000, 0, 9800000};
  panel->ShowBalanceSummary(&balance, u"", nullptr);
  Stock_s* stock = view_->m_stocks.AddStock(u"005930");
  stock->name = HeapText(u"삼성전자");
  CStockCollections::SetBasePrice(stock, 70000);
  CStockCollections::ApplyRate(stock, 1.5, 70000);
  panel->SelectStock(stock);
  panel->SetRateGauge(1.5);
  panel->SetAmountGauge(32000000);
  panel->AddBrokerMessage(u"8888", u"주식주문", u"KOA_NORMAL_BUY_KP_ORD", u"[100000] 매수주문이 완료되었습니다");
  panel->AddLogLine(u"체결 005930 삼성전자 10주");
  // The whole template (the left column of the view shows its left part).
  RECT size{0, 0, 328, 181};
  ::MapDialogRect(panel->m_hWnd, &size);
  view_->ShowWindow(SW_SHOW);
  panel->MoveWindow(0, 0, size.right, size.bottom);
  panel->ShowWindow(SW_SHOW);
  // The flashing server label in its shown phase.
  AdvanceMs(500);
  panel->SetSmsInfoText(u"※SMS:12건 @T:010-0000-0000");
  gelphin_test::Pump();
  const QImage shot = korvath::testing::GrabImage(panel->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  korvath::testing::ExpectMatchesReference(shot, KV_TALVORO_REFERENCE_DIR "/order_panel.png",
                                           KV_TALVORO_OUTPUT_DIR "/order_panel_actual.png");
}

}  // namespace
}  // namespace talvoro_test
