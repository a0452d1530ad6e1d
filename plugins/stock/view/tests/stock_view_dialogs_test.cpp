// The stock view's dialogs and windows as the view makes them: the order and
// condition-search panels in their tabs, the hidden dialogs and windows, the
// panels' operations, the condition list and its captions, the commands of
// the view's own windows.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/ui/print.h"
#include "platform/ui/win_qt.h"
#include "records/filtered_stock_record.h"
#include "records/stock_list_records.h"
#include "scoped_webapi_base.h"
#include "stock_view_fixture.h"

namespace talvoro_test {
namespace {

using platform::ui::GetWindowTextString;

// Looks at the window's own WS_VISIBLE bit, so a child counts as visible even while its parent is
// hidden. A null pointer or a wrapper without a handle counts as not visible, so a false result
// does not prove that the window exists; the creation test checks the handle separately for that
// reason.
bool Visible(const CWnd* wnd) { return wnd && wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE) != 0; }

std::u16string ItemText(const CWnd* dlg, int id) { return GetWindowTextString(::GetDlgItem(dlg->m_hWnd, id)); }

int ListCount(const CWnd* dlg, int id) {
  return static_cast<int>(::SendMessage(::GetDlgItem(dlg->m_hWnd, id), LB_GETCOUNT, 0, 0));
}

// An index outside the list gives an empty string, because LB_GETTEXTLEN then answers LB_ERR (-1).
// An empty result can therefore mean a blank line or no line at all.
std::u16string ListText(const CWnd* dlg, int id, int index) {
  HWND list = ::GetDlgItem(dlg->m_hWnd, id);
  const int n = static_cast<int>(::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
  if (n < 0) return {};
  // LB_GETTEXT also writes the terminating null, so the buffer has one unit more than the length;
  // the resize after the call takes that unit off again.
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

// A 24-bit bottom-up BMP of the given size, one colour.
void WriteBmp(const std::string& path, int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, while
  // a width of 252 needs 756 and takes no padding.
  const int row = (width * 3 + 3) & ~3;
  const uint32_t pixels = static_cast<uint32_t>(row * height);
  // The pixels follow 54 header bytes: 14 for the file header and 40 for the info header. The fill
  // value 0x40 also lands in the header, so every header field has to be written below, including
  // those that are zero.
  std::vector<unsigned char> b(54 + pixels, 0x40);
  // Writes the value low byte first, the order BMP uses, whatever the byte order of the machine
  // that runs the test.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(6, 0);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  // A positive height says that the rows are stored from the bottom up.
  put32(22, static_cast<uint32_t>(height));
  // One colour plane and 24 bits per pixel, each as a 16-bit field written byte by byte.
  b[26] = 1;
  b[27] = 0;
  b[28] = 24;
  b[29] = 0;
  put32(30, 0);
  put32(34, pixels);
  // The resolution is given in pixels per metre; 2835 is about 72 dots per inch.
  put32(38, 2835);
  put32(42, 2835);
  put32(46, 0);
  put32(50, 0);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

using StockViewDialogsTest = StockViewTest;
using StockViewDialogsBrokerTest = StockViewBrokerTest;

// Checks the state right after creation, before any command runs: the panels sit inside their
// tabs, the other windows exist but are hidden, and the pointers between the view and its dialogs
// are set. The folder has neither a confirm picture nor a frames file, so the fallbacks for both
// are covered too.
TEST_F(StockViewDialogsTest, CreationMakesEveryDialogAndWindowHidden) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // The two panels are the pages of their tabs.
  ASSERT_NE(view->m_pOrderDlg, nullptr);
  ASSERT_NE(view->m_pRealAddDlg, nullptr);
  // The panel's parent is the tab control and not the view, which is what lets the tab show and
  // hide it as a page.
  EXPECT_EQ(::GetParent(view->m_pOrderDlg->m_hWnd), view->m_wndOrderTab.m_hWnd);
  EXPECT_EQ(::GetParent(view->m_pRealAddDlg->m_hWnd), view->m_wndLowerTab.m_hWnd);
  EXPECT_EQ(view->m_wndOrderTab.GetItem(0)->GetHandle(), view->m_pOrderDlg->m_hWnd);
  EXPECT_EQ(U(std::u16string(view->m_wndLowerTab.GetItem(0)->GetCaption())), "실시간 EQ(키움증권용 0개)");

  // Each window is paired with a label, so that a failure in the loop names the window.
  const std::vector<std::pair<const char*, CWnd*>> hidden = {
      {"cafe", view->m_pCafeDlg},
      {"heuristic", view->m_pHeuristicCfgDlg},
      {"stock settings", view->m_pStockCfgDlg},
      {"buy list", view->m_pBuyStockDlg},
      {"chart", view->m_pChartDlg},
      {"analysis", view->m_pRealEqAnalyzeDlg},
      {"account", view->m_pAccountInfoDlg},
      {"auto-buy settings", view->m_pAutoBuyCfgDlg},
      {"message", view->m_pMsgBoxWnd},
      {"confirm", view->m_pConfirmDlg},
      {"browser", view->m_pWebWnd},
      {"image preview", view->m_pImagePreviewWnd},
      {"order preview", view->m_pOrderPreviewWnd},
  };
  for (const auto& [name, wnd] : hidden) {
    // Has to be fatal, since the next check dereferences the pointer.
    ASSERT_NE(wnd, nullptr) << name;
    EXPECT_NE(wnd->m_hWnd, nullptr) << name;
    EXPECT_FALSE(Visible(wnd)) << name;
  }
  // Two members share one cafe dialog and two share one analysis dialog. Code that destroys the
  // dialogs must count each pair as a single window.
  EXPECT_EQ(view->m_pGroupDlg, view->m_pCafeDlg);
  EXPECT_EQ(view->m_pStatisticsDlg, view->m_pRealEqAnalyzeDlg);
  // The message window reports back to the view through this target.
  EXPECT_EQ(view->m_pMsgBoxWnd->m_pCallbackTarget, view);
  EXPECT_EQ(U(GetWindowTextString(view->m_pConfirmDlg->m_hWnd)), "CONFIRM_DLG");
  EXPECT_EQ(U(GetWindowTextString(view->m_pImagePreviewWnd->m_hWnd)), "STOCK_IMAGE_PREVIEW_WND");
  // The order preview is the splash window under its own class, without a text.
  TCHAR previewClass[64] = {};
  ::GetClassName(view->m_pOrderPreviewWnd->m_hWnd, previewClass, 64);
  EXPECT_EQ(U(std::u16string(previewClass)), "STOCK_ORDER_PREVIEW_WND");
  EXPECT_EQ(U(GetWindowTextString(view->m_pOrderPreviewWnd->m_hWnd)), "");
  // The settings dialog works on the view's own option structure through a pointer, not on a copy,
  // so a change made on either side is seen by the other.
  EXPECT_EQ(view->m_pStockCfgDlg->m_pOptions, &view->m_stockOption);
  EXPECT_EQ(view->m_pOrderDlg->m_nSplitAmount, view->m_settings.split_order_10k);
  // Without a picture file the confirm window takes the module's picture 101.
  EXPECT_TRUE(view->m_pConfirmDlg->m_strPicturePath.empty());
  EXPECT_EQ(view->m_pConfirmDlg->m_nPictureResource, 101u);
  // Without the frames file the busy animation has no frames.
  EXPECT_NE(view->m_wndBusyAnimation.m_hWnd, nullptr);
  // Zero frames is a valid state: the control exists, and Step answers -1 instead of a frame
  // index.
  EXPECT_EQ(view->m_wndBusyAnimation.FrameCount(), 0);
  EXPECT_EQ(view->m_wndBusyAnimation.Step(), -1);
}

// Both files are written before OpenView, because the view looks for them while it creates its
// windows.
TEST_F(StockViewDialogsTest, ConfirmPictureAndBusyFramesFromTheProgramFolder) {
  ::mkdir((folder_ + "/res").c_str(), 0700);
  std::ofstream(folder_ + "/res/confirm_bg.png", std::ios::binary) << "\x89PNG-bytes";
  // A strip of 252 by 42 pixels holds six square frames: 252 / 42 = 6, the frame count expected
  // below.
  WriteBmp(folder_ + "/res/loading_images.bmp", 252, 42);
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pConfirmDlg, nullptr);
  // The path is built with a backslash although the test made the folder with a slash. The "res"
  // part follows the program folder directly, so m_strExeFolder has to end with its own separator.
  EXPECT_EQ(U(view->m_pConfirmDlg->m_strPicturePath), U(view->m_strExeFolder) + "res\\confirm_bg.png");
  EXPECT_EQ(std::string(view->m_pConfirmDlg->m_picture.begin(), view->m_pConfirmDlg->m_picture.end()), "\x89PNG-bytes");
  // The file and the resource exclude each other: a loaded picture leaves the resource number at
  // 0, where the run without a file has 101.
  EXPECT_EQ(view->m_pConfirmDlg->m_nPictureResource, 0u);

  CPictureCtrl& busy = view->m_wndBusyAnimation;
  ASSERT_EQ(busy.FrameCount(), 6);
  // Step answers the index of the frame it moves to. From frame 0 the six calls give 1, 2, 3, 4, 5
  // and then 0 again, which is 6 % 6.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(busy.Step(), i % 6);
  view->SetBusyAnimation(TRUE);
  EXPECT_TRUE(busy.m_bBusy);
  EXPECT_TRUE(Visible(&busy));
  view->SetBusyAnimation(FALSE);
  EXPECT_FALSE(busy.m_bBusy);
  EXPECT_FALSE(Visible(&busy));
  // The six steps above came back to frame 0, and a busy period that has ended leaves the control
  // hidden on that frame.
  EXPECT_EQ(busy.CurrentFrame(), 0);
}

// Sends the order panel one kind of input after another: accounts, server state, broker message,
// log line, amount and balance. The logout at the end must clear the account data, so the earlier
// steps also supply the data it has to remove.
TEST_F(StockViewDialogsTest, OrderPanelShowsAccountsMessagesLogAndAmounts) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  COrderDlg* order = view->m_pOrderDlg;
  ASSERT_NE(order, nullptr);

  // The remembered account is set before the list arrives, because the list is matched against it:
  // the second entry is selected and not the first.
  order->m_strLastAccount = u"8012345622";
  // The empty field between the two semicolons and the one after the last are skipped, so the
  // result is 2 and not 4.
  EXPECT_EQ(order->SetAccountList(u"8012345611;;8012345622;", nullptr, nullptr, u"테스터", "tester", u"테스터"), 2);
  EXPECT_EQ(order->m_arAccounts.size(), 2u);
  EXPECT_EQ(U(order->m_strAccount), "8012345622");
  HWND combo = ::GetDlgItem(order->m_hWnd, IDC_ORDER_ACCOUNT_COMBO);
  EXPECT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(order->m_strUserId, "tester");
  // The new list replaces the old one. It lacks the account selected before, so the panel takes
  // the one account it has, and the null user id ends up as an empty string instead of keeping
  // "tester".
  order->SetAccountList(u"8012345611", nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(U(order->m_strAccount), "8012345611");
  EXPECT_TRUE(order->m_strUserId.empty());

  order->SetServerTypeLabel(0, STOCK_ORDER_CONNECTION_LOST);
  EXPECT_EQ(U(ItemText(order, IDC_ORDER_SERVER_LABEL)), "HTS 통신 끊김");

  // Of the four texts only the last reaches the message buffer, followed by a carriage return and
  // a line feed.
  order->AddBrokerMessage(u"8888", u"주식주문매수", u"KOA_NORMAL_BUY_KP_ORD", u"[00Z112] 매수주문이 완료되었습니다");
  EXPECT_EQ(U(order->m_strMessages), "[00Z112] 매수주문이 완료되었습니다\r\n");
  // The edit keeps its lines with line feeds.
  EXPECT_EQ(U(GetWindowTextString(::GetDlgItem(order->m_hWnd, IDC_ORDER_MESSAGE_EDIT))),
            "[00Z112] 매수주문이 완료되었습니다\n");

  EXPECT_EQ(order->AddLogLine(u"첫째"), 0);
  EXPECT_EQ(order->AddLogLine(u"둘째"), 1);
  EXPECT_EQ(ListCount(order, IDC_ORDER_LOG_LIST), 2);
  // The newest line is also the selected one.
  EXPECT_EQ(::SendMessage(::GetDlgItem(order->m_hWnd, IDC_ORDER_LOG_LIST), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(U(ListText(order, IDC_ORDER_LOG_LIST, 1)), "둘째");

  order->SetAmountGauge(45000000);
  // The gauge counts in units of 10,000: 45,000,000 / 10,000 = 4,500.
  EXPECT_EQ(order->m_gauge.pos, 4500);
  EXPECT_EQ(::SendMessage(::GetDlgItem(order->m_hWnd, IDC_ORDER_AMOUNT_GAUGE), PBM_GETPOS, 0, 0), 4500);
  order->SetAmountGauge(5e12);
  // 5e12 would be 500,000,000 units, so the control stops at the end of its range, 10,000.
  EXPECT_EQ(::SendMessage(::GetDlgItem(order->m_hWnd, IDC_ORDER_AMOUNT_GAUGE), PBM_GETPOS, 0, 0), 10000);

  // The three amounts appear in the order of the text below: deposit, unpaid money and
  // withdrawable money. With the empty and the null text arguments the last line keeps its label
  // and has nothing after it.
  const COrderDlg::balance_summary_s balance{1234567, -5000, 0};
  order->ShowBalanceSummary(&balance, u"", nullptr);
  EXPECT_EQ(U(ItemText(order, IDC_ORDER_BALANCE_EDIT)),
            "예수금 : 1,234,567원/미수금 : -5,000원\n출금가능 : 0원\n누락 종목 : \n");

  // The logout clears the panel's account form.
  view->ResetLoginState(FALSE, FALSE, FALSE, FALSE, FALSE);
  // The account array and the combo box hold the same list, so both have to be emptied; otherwise
  // the user could pick an account that the panel no longer has.
  EXPECT_TRUE(order->m_arAccounts.empty());
  EXPECT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(order->m_strUserId.empty());
  EXPECT_EQ(order->m_nDeposit, 0);
  EXPECT_EQ(U(ItemText(order, IDC_ORDER_BALANCE_EDIT)), "");
}

// The two stocks get clearly different prices, 1,100 and 5,000, so that a price taken from the
// wrong stock would show at once.
TEST_F(StockViewDialogsTest, OrderPanelPriceFollowsOnlyTheSelectedStock) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* samsung = view->m_stocks.AddStock(u"005930");
  Stock_s* hynix = view->m_stocks.AddStock(u"000660");
  CStockCollections::SetBasePrice(samsung, 1000);
  // The rate is a percentage of the price given with it: 10 on 1,000 makes 1,100. The later rate
  // of -10 makes 900 and not 990, so a rate starts from the base and not from the last price.
  CStockCollections::ApplyRate(samsung, 10, 1000);
  CStockCollections::SetBasePrice(hynix, 5000);
  CStockCollections::ApplyRate(hynix, 0, 5000);
  COrderDlg* order = view->m_pOrderDlg;
  order->SelectStock(samsung);
  EXPECT_EQ(U(order->SelectedCode()), "005930");
  EXPECT_EQ(view->m_pSelectedStock, samsung);
  EXPECT_EQ(U(ItemText(order, 1194)), "1,100");
  EXPECT_EQ(U(ItemText(order, 1123)), "005930");
  // A refresh shows the current stock's price only, and leaves the code edit.
  ::SetWindowText(::GetDlgItem(order->m_hWnd, 1123), u"typed");
  CStockCollections::ApplyRate(samsung, -10, 1000);
  // FALSE asks for a refresh only: the price field is renewed while a code the user is typing
  // stays in the edit.
  order->ShowSelectedStock(FALSE);
  EXPECT_EQ(U(ItemText(order, 1194)), "900");
  EXPECT_EQ(U(ItemText(order, 1123)), "typed");
  EXPECT_DOUBLE_EQ(order->m_dSelectedPrice, 900);
  // Selecting null is ignored, and the panel keeps the stock it had.
  order->SelectStock(nullptr);
  EXPECT_EQ(U(order->SelectedCode()), "005930");
}

// Loading takes two steps. RequestConditionList only asks the broker, and the names are read when
// LoadConditionList is called with a good result. The count of formulas then has to reach three
// places: the watch list's column, the tab caption and the auto-buy settings.
TEST_F(StockViewDialogsBrokerTest, FormulasLoadFromTheBrokerAndRenewTheCaptions) {
  // One formula is an index and a name joined by "^", closed by a semicolon.
  broker_.condition_names = u"000^급등주;001^눌림목;002^돌파;";
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CRealAddDlg* panel = view->m_pRealAddDlg;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->RequestConditionList(), 1);
  EXPECT_EQ(broker_.CallsOf("GetConditionLoad").size(), 1u);

  // A failed load leaves the list alone.
  EXPECT_EQ(panel->LoadConditionList(0, u"실패"), 0);
  EXPECT_TRUE(panel->m_mapConditionNames.empty());
  EXPECT_EQ(U(std::u16string(view->m_wndLowerTab.GetItem(0)->GetCaption())), "실시간 EQ(키움증권용 0개)");

  EXPECT_EQ(panel->LoadConditionList(1, u"조건검색식 수신"), 3);
  // The condition column of the watch list takes one choice per formula.
  EXPECT_EQ(panel->m_wndReport.GetColumns()->Find(3)->GetEditOptions()->GetConstraints()->GetCount(), 3);
  EXPECT_EQ(U(std::u16string(view->m_wndLowerTab.GetItem(0)->GetCaption())), "실시간 EQ(키움증권용 3개)");
  ASSERT_NE(view->m_pAutoBuyCfgDlg, nullptr);
  EXPECT_EQ(view->m_pAutoBuyCfgDlg->UpdateConditionItems(nullptr), 3);
  // Asserted first, since back() on an empty log is undefined.
  ASSERT_FALSE(panel->m_arLog.empty());
  EXPECT_NE(U(panel->m_arLog.back()).find("조건검색식 수신"), std::string::npos);
}

// Follows the watch rows through their life: entered, updated, hidden, removed, and dropped at
// logout. The rows, the hit map and the stocks' watch_row pointers are separate pieces of state;
// the steps below check which of them each call changes.
TEST_F(StockViewDialogsTest, RealConditionEntersAndRemovesWatchRows) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CRealAddDlg* panel = view->m_pRealAddDlg;
  // The panel gets its formula text from this callback, so it must be set before LoadConditionList
  // asks for it.
  panel->formula_names = [] { return std::u16string(u"000^급등주;001^눌림목;"); };
  ASSERT_EQ(panel->LoadConditionList(1, u"ok"), 2);
  Stock_s* samsung = view->m_stocks.AddStock(u"005930");
  view->m_stocks.AddStock(u"000660");

  // The text after "^" is a price: 71500 ends up in item 42 of the row. A code without "^", as in
  // the next call, is accepted as well.
  panel->OnRealCondition(u"005930^71500", u"I", u"눌림목", u"001");
  panel->OnRealCondition(u"000660", u"I", u"없는식", u"000");  // not a listed formula
  gelphin_test::Pump();
  EXPECT_EQ(ShownCodes(panel), (std::vector<std::string>{"005930"}));
  ASSERT_NE(samsung->watch_row, nullptr);
  EXPECT_DOUBLE_EQ(static_cast<CFilteredStockRecord*>(samsung->watch_row)->GetNumberValue(42), 71500);
  // The stock remembers the name of the formula that found it.
  EXPECT_EQ(U(samsung->cond_name), "눌림목");
  EXPECT_EQ(panel->m_wndReport.GetRecords()->GetCount(), 1);

  // Ten different numbers show which element lands in which cell: values[0] in item 15, values[3]
  // in item 19 and values[9] in item 28.
  const double values[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  CFilteredStockRecord* row = panel->UpdateStockRow(samsung, values, u"", TRUE);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row, samsung->watch_row);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(15), 1);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(19), 4);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(28), 10);
  // The reset hides the row but keeps its record, which is why the record count below is still 1
  // while no code is shown.
  panel->ResetStockRow(samsung, 0, 0, 0, 0, 0);
  gelphin_test::Pump();
  EXPECT_TRUE(ShownCodes(panel).empty());  // the row is hidden
  EXPECT_EQ(panel->m_wndReport.GetRecords()->GetCount(), 1);

  // Results of another screen are not the panel's.
  panel->OnConditionResult(u"0101", u"000660;", u"눌림목", 1, 0);
  // Still only 005930: screen 0101 is not the panel's, but 9999 is, and the same result under that
  // number adds 000660.
  EXPECT_EQ(panel->m_mapHits.size(), 1u);
  panel->OnConditionResult(u"9999", u"000660;", u"눌림목", 1, 0);
  EXPECT_EQ(panel->m_mapHits.size(), 2u);

  // The index comes as "1" here and as "001" when the stock entered; both stand for the same
  // formula. Leaving removes the row and clears the stock's pointer to it, so nothing is left
  // pointing at a removed record.
  panel->OnRealCondition(u"005930", u"D", u"눌림목", u"1");
  gelphin_test::Pump();
  EXPECT_EQ(ShownCodes(panel), (std::vector<std::string>{"000660"}));
  EXPECT_EQ(samsung->watch_row, nullptr);

  // The code cell is compared ignoring case; a code is removed once.
  EXPECT_FALSE(panel->RemoveStockRow(u"A000660"));
  EXPECT_TRUE(panel->RemoveStockRow(u"000660"));
  EXPECT_FALSE(panel->RemoveStockRow(u"000660"));
  EXPECT_EQ(panel->m_wndReport.GetRecords()->GetCount(), 0);

  // A logout that empties the stock maps takes the panel's references too.
  panel->OnRealCondition(u"005930", u"I", u"눌림목", u"1");
  ASSERT_EQ(panel->m_mapHits.size(), 2u);  // a removed row leaves the hit map alone
  // The second flag is the one that differs from the plain logouts in the other tests. The hit map
  // refers to stocks, so it must be emptied together with the stock maps or it would keep pointers
  // to stocks that are gone.
  view->ResetLoginState(FALSE, TRUE, FALSE, FALSE, FALSE);
  gelphin_test::Pump();
  EXPECT_TRUE(panel->m_mapHits.empty());
  EXPECT_EQ(panel->m_nHitCount, 0);
  EXPECT_TRUE(ShownCodes(panel).empty());
}

// The switch has two ways in, the method and the check box, and both have to agree with what
// IsAutoBuyOn answers.
TEST_F(StockViewDialogsTest, AutoBuySwitchFollowsTheCheckBoxAndTheView) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CRealAddDlg* panel = view->m_pRealAddDlg;
  EXPECT_EQ(panel->IsAutoBuyOn(), 0);
  panel->SetAutoBuy(1);
  // SetAutoBuy must also tick the box. For the way back, BM_SETCHECK changes the box without
  // sending BN_CLICKED, so the test sends the WM_COMMAND itself, and the panel then takes the new
  // state from the box.
  HWND check = ::GetDlgItem(panel->m_hWnd, IDC_REAL_AUTO_BUY_CHECK);
  EXPECT_EQ(::SendMessage(check, BM_GETCHECK, 0, 0), 1);
  ::SendMessage(check, BM_SETCHECK, 0, 0);
  ::SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_REAL_AUTO_BUY_CHECK, BN_CLICKED),
                reinterpret_cast<LPARAM>(check));
  EXPECT_EQ(panel->IsAutoBuyOn(), 0);
  // Set by hand, so that the 0 checked below can only come from the manager's message.
  panel->m_bWorkerRunning = 1;
  view->OnReceivedMsgFromManager(2, 21, 0, 0, nullptr);
  EXPECT_EQ(panel->m_bWorkerRunning, 0);
}

TEST_F(StockViewDialogsTest, CtrlOrAltDigitsGoToTheOrderPanel) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->ShowWindow(SW_SHOW);
  // The keys go to the log window and not to the order panel, so the view has to catch them from a
  // child that has the focus and pass them on.
  QWidget* target = platform::ui::WidgetOf(view->m_wndLog.m_hWnd);
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, Qt::Key_5, Qt::AltModifier);
  EXPECT_EQ(view->m_pOrderDlg->m_nLastShortcut, static_cast<UINT>('5'));
  QTest::keyClick(target, Qt::Key_9, Qt::ControlModifier);
  EXPECT_EQ(view->m_pOrderDlg->m_nLastShortcut, static_cast<UINT>('9'));
  // Digit 8 is not passed on, so the panel still holds the '9' from the key before.
  QTest::keyClick(target, Qt::Key_8, Qt::ControlModifier);
  EXPECT_EQ(view->m_pOrderDlg->m_nLastShortcut, static_cast<UINT>('9'));
}

// The setting, the check box and the tab's visibility describe one state and must change together,
// whether the user clicks the box or sends command 987.
TEST_F(StockViewDialogsTest, FoldCheckAndOrderPanelCommand) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_settings.show_left_panel, 1);
  // SetCheck alone sends no notification, so the click is sent as a WM_COMMAND afterwards. The
  // order matters, because the handler goes by the state the box has when the message arrives.
  view->m_wndFoldCheck.SetCheck(0);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STOCK_FOLD_CHECK, BN_CLICKED),
                    reinterpret_cast<LPARAM>(view->m_wndFoldCheck.m_hWnd));
  EXPECT_EQ(view->m_settings.show_left_panel, 0);
  EXPECT_FALSE(Visible(&view->m_wndOrderTab));
  view->SendMessage(WM_COMMAND, MAKEWPARAM(987, 0), 0);
  EXPECT_EQ(view->m_settings.show_left_panel, 1);
  EXPECT_EQ(view->m_wndFoldCheck.GetCheck(), 1);
  EXPECT_TRUE(Visible(&view->m_wndOrderTab));
}

// The target list is chosen before a print command runs: the last clicked list if there is one,
// otherwise the list on the current tab page.
TEST_F(StockViewDialogsTest, PrintCommandsChooseTheTargetFirst) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // No print dialog waits for a user.
  platform::ui::SetPrintDialogHook([](CPrintDialog&) { return static_cast<INT_PTR>(IDCANCEL); });
  // No list has been clicked yet, so tab page 4 decides and the investor list becomes the target.
  view->m_wndListTab.SetCurSel(4);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(470, 0), 0);
  EXPECT_EQ(view->m_nLastPrintCommand, 470u);
  EXPECT_EQ(view->m_pPrintTarget, &view->m_wndInvestorList);
  // The tab still stands on page 4, yet the market list is taken: a clicked list goes before the
  // tab page.
  view->m_pLastClickedList = &view->m_wndMarketList;
  view->SendMessage(WM_COMMAND, MAKEWPARAM(57607, 0), 0);
  EXPECT_EQ(view->m_pPrintTarget, &view->m_wndMarketList);
  EXPECT_EQ(view->m_nLastPrintCommand, 57607u);
  platform::ui::SetPrintDialogHook(nullptr);
  // Command 471 lies between the handled 470 and 473 but is refused.
  EXPECT_FALSE(view->OnPrintCommand(471));

  // The preview opens over the chosen list (its print steps end with the
  // preview's pass, which forgets the target).
  korvath::testing::MessageBoxes boxes;
  // The clicked list is cleared so that the tab page decides again.
  view->m_pLastClickedList = nullptr;
  view->m_wndListTab.SetCurSel(0);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(473, 0), 0);
  EXPECT_EQ(view->m_nLastPrintCommand, 473u);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  // Fatal, because the preview is closed through this pointer below.
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(boxes.shown.empty());
  preview->Close();
  gelphin_test::Pump();
}

// Checks that each command shows or hides its dialog, and that closing the stock settings with
// reload throws away the unsaved values.
TEST_F(StockViewDialogsTest, DialogsOfTheViewsCommandsShowAndHide) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_stocks.AddStock(u"005930"), nullptr);  // the chart loads only a stock the view knows
  // The leading "A" is taken off before the stock is looked up, so the chart holds the bare code.
  view->ShowStockChart(u"A005930");
  EXPECT_EQ(U(view->m_pChartDlg->m_strCode), "005930");
  EXPECT_TRUE(Visible(view->m_pChartDlg));
  view->ShowHeuristicDialog(TRUE);
  EXPECT_TRUE(Visible(view->m_pHeuristicCfgDlg));
  view->ShowHeuristicDialog(FALSE);
  EXPECT_FALSE(Visible(view->m_pHeuristicCfgDlg));

  // With reload the stock settings take the stored options again (loaded
  // and normalised) and the order upload is switched on.
  view->ShowStockCfgDialog(TRUE);
  EXPECT_TRUE(Visible(view->m_pStockCfgDlg));
  // Neither 0 is the value expected after the reload, so a call that did nothing would be noticed.
  view->m_stockOption.max_buy_money_a_day = 0;
  view->m_requests.m_bOrderUploadOn = 0;
  view->ShowStockCfgDialog(FALSE, TRUE);
  EXPECT_FALSE(Visible(view->m_pStockCfgDlg));
  EXPECT_EQ(view->m_requests.m_bOrderUploadOn, 1);
  // The daily limit can only come back from the settings database, so it is checked only when the
  // view has one open. The two counts below must hold either way.
  if (view->m_pSettingsDb) {
    EXPECT_GT(view->m_stockOption.max_buy_money_a_day, 0);
  }
  EXPECT_EQ(view->m_stockOption.buy_eq_cnt_max, 4);
  EXPECT_EQ(view->m_stockOption.sell_eq_cnt_max, 0);
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

// A relayed trade event record of host command 110 (kind 8).
struct TradeEvent {
  // Zero-filled, so bytes that the constructor does not write are 0. This also ends the code text,
  // which is copied without its terminator.
  unsigned char rec[STOCK_TRADE_EVENT_RECORD_SIZE] = {};
  // Fields are copied to fixed byte offsets with memcpy and not through a cast pointer, because
  // some are not aligned for their type: the 8-byte rate starts at offset 36. The event is stored
  // as a single byte, which is enough for the ASCII letters used here.
  TradeEvent(char16_t event, const char16_t* code, uint32_t quantity, int32_t price, double rate, int32_t side = 2) {
    const int32_t kind = 8, credit = 0;
    std::memcpy(rec + 8, &kind, 4);
    rec[12] = static_cast<unsigned char>(event);
    std::memcpy(rec + 16, &credit, 4);
    std::memcpy(rec + 20, &side, 4);
    std::memcpy(rec + 24, &quantity, 4);
    std::memcpy(rec + 32, &price, 4);
    std::memcpy(rec + 36, &rate, 8);
    std::memcpy(rec + 92, code, std::char_traits<char16_t>::length(code) * 2);
  }
};

// One fill has several effects: the price list, the command queue, the event list, the popup
// notice to the host and the panel's log. The later events show which of them are repeated for a
// code already listed and which are not.
TEST_F(StockViewDialogsTest, FillEventAsksForThePriceOnceAndTellsTheOrderPanel) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->m_stocks.AddStock(u"005930");
  view->m_settings.show_trade_popup = 1;
  // The list starts with another code, so the test sees an addition at the end and not a
  // replacement. The text and the count describe the same list and have to be kept in step.
  view->m_requests.m_strPriceList = u"000660;";
  view->m_requests.m_nPriceListCount = 1;
  // The queue and the recorded host notices are emptied after the view has opened, so that only
  // the effects of the events are counted.
  view->m_arCmdQueue.clear();
  host_.Clear();

  TradeEvent fill(u'P', u"A005930", 10, 71500, 0);
  EXPECT_EQ(view->OnTradeEventRecord(fill.rec), 1);
  // The "A" of the event's code is dropped before the code joins the list.
  EXPECT_EQ(U(view->m_requests.m_strPriceList), "000660;005930;");
  EXPECT_EQ(view->m_requests.m_nPriceListCount, 2);
  EXPECT_EQ(Queue(view), std::vector<int32_t>{7723});
  ASSERT_FALSE(view->m_arEvents.empty());
  EXPECT_EQ(U(view->m_arEvents.back().text), "체결내역");
  EXPECT_EQ(view->m_arEvents.back().kind, 11);
  const auto popups = host_.Find(VEXA_NOTI_MAIN_FRAME, 8);
  ASSERT_EQ(popups.size(), 1u);
  // The notice carries the quantity in d1 and the price in a.
  EXPECT_EQ(popups[0].d1, 10u);
  EXPECT_DOUBLE_EQ(popups[0].a, 71500);
  EXPECT_EQ(ListCount(view->m_pOrderDlg, IDC_ORDER_LOG_LIST), 1);
  EXPECT_NE(U(ListText(view->m_pOrderDlg, IDC_ORDER_LOG_LIST, 0)).find("005930"), std::string::npos);

  // A second fill of the code leaves the list and the queue alone; without
  // popups the host hears nothing.
  view->m_settings.show_trade_popup = 0;
  EXPECT_EQ(view->OnTradeEventRecord(fill.rec), 1);
  EXPECT_EQ(U(view->m_requests.m_strPriceList), "000660;005930;");
  EXPECT_EQ(Queue(view), std::vector<int32_t>{7723});
  EXPECT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, 8).size(), 1u);
  // An unknown stock changes nothing.
  TradeEvent unknown(u'P', u"999999", 1, 1, 0);
  EXPECT_EQ(view->OnTradeEventRecord(unknown.rec), 0);
  // Two lines for the two fills of the known stock: a repeated fill is still logged, and the
  // unknown one adds nothing.
  EXPECT_EQ(ListCount(view->m_pOrderDlg, IDC_ORDER_LOG_LIST), 2);
}

// The event names one stock, but its rate is applied to every holding. A stock without a base
// price takes the average purchase price as its base.
TEST_F(StockViewDialogsTest, RateForAllHoldingsStartsFromTheAveragePriceWhenUnpriced) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* priced = view->m_stocks.AddStock(u"005930");
  Stock_s* unpriced = view->m_stocks.AddStock(u"000660");
  CStockCollections::SetBasePrice(priced, 1000);
  CStockCollections::ApplyRate(priced, 0, 1000);
  for (Stock_s* stock : {priced, unpriced}) {
    // calloc leaves the fields not set here at zero. The lines go straight into the holdings,
    // without the grid rows that AddHoldingEntry would make.
    auto* line = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    line->stock = stock;
    line->avg_price = 2000;
    view->m_stocks.Holdings().push_back(line);
  }
  TradeEvent all(u'\\', u"005930", 0, 0, 5);
  EXPECT_EQ(view->OnTradeEventRecord(all.rec), 1);
  // 5 percent on the existing base of 1,000 gives 1,050; the average price of 2,000 is not used
  // for this stock. The other one has no base, so 2,000 becomes its base and 2,100 its price.
  EXPECT_DOUBLE_EQ(priced->base_price, 1000);
  EXPECT_DOUBLE_EQ(priced->price, 1050);
  EXPECT_DOUBLE_EQ(unpriced->base_price, 2000);
  EXPECT_DOUBLE_EQ(unpriced->price, 2100);
  EXPECT_DOUBLE_EQ(unpriced->change, 100);
  EXPECT_DOUBLE_EQ(unpriced->rate, 5);
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST_F(StockViewDialogsTest, LogoutEmptiesTheHoldingsSeparateAndOrderRows) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  for (CMyReportCtrl* list :
       {&view->m_wndHoldingsList, &view->m_wndSeparateList, &view->m_wndOrderList, &view->m_wndMarketList}) {
    // The list takes over the new record, so the test does not delete it.
    list->AddRecord(new CXTPReportRecord());
    list->Populate();
  }
  view->ResetLoginState(FALSE, FALSE, FALSE, FALSE, FALSE);
  EXPECT_EQ(view->m_wndHoldingsList.GetRecords()->GetCount(), 0);
  EXPECT_EQ(view->m_wndSeparateList.GetRecords()->GetCount(), 0);
  EXPECT_EQ(view->m_wndOrderList.GetRecords()->GetCount(), 0);
  EXPECT_EQ(view->m_wndMarketList.GetRecords()->GetCount(),
            1);  // the market stays
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST_F(StockViewDialogsTest, GroupingSettingGroupsTheMarketListByItsMarketColumn) {
  // Stored before OpenView, because the view reads its settings while it opens.
  SetProfileValue(u"Stock-m_bStockGroupingOn", 1);
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CXTPReportColumnOrder* groups = view->m_wndMarketList.GetColumns()->GetGroupsOrder();
  // Fatal, since GetAt(0) below needs a group to be there.
  ASSERT_EQ(groups->GetCount(), 1);
  EXPECT_EQ(U(std::u16string(groups->GetAt(0)->GetCaption())), "마켓");
  view->ApplyGroupingSetting();  // once only
  EXPECT_EQ(groups->GetCount(), 1);
  // The method works in both directions: with the setting off it takes the group away again.
  view->m_settings.grouping_on = 0;
  view->ApplyGroupingSetting();
  EXPECT_EQ(groups->GetCount(), 0);
}

// In the stock-limited modes the watch list is filled from the monitored stocks instead of from
// formula hits, so neither the hit map nor the condition slots may be touched.
TEST_F(StockViewDialogsTest, WatchListShowsTheMonitoredStocksInTheStockLimitedModes) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* a = view->m_stocks.AddStock(u"005930");
  Stock_s* b = view->m_stocks.AddStock(u"000660");
  // The key is the stock's own code, so an entry is valid only as long as its stock. The test
  // empties the map at the end, while the stocks still exist.
  view->m_stocks.Monitored()[a->code] = a;
  view->m_stocks.Monitored()[b->code] = b;
  CRealAddDlg* panel = view->m_pRealAddDlg;
  // In mode 0 the call answers null and adds no row, although the stock is in the map.
  EXPECT_EQ(panel->AddWatchStock(&view->m_stocks.Monitored(), a, 0, TRUE, FALSE), nullptr);  // mode 0
  panel->m_nBuyMode = 1;
  EXPECT_EQ(panel->AddWatchStock(&view->m_stocks.Monitored(), a, 0, TRUE, FALSE), a);
  EXPECT_EQ(panel->AddWatchStock(&view->m_stocks.Monitored(), b, 1, TRUE, FALSE), b);
  EXPECT_EQ(panel->AddWatchStock(&view->m_stocks.Monitored(), a, 0, TRUE, FALSE), a);  // its row is updated
  gelphin_test::Pump();
  EXPECT_EQ(ShownCodes(panel), (std::vector<std::string>{"005930", "000660"}));
  // Three calls succeeded but there are two records, because the second call for the same stock
  // found its row.
  EXPECT_EQ(panel->m_wndReport.GetRecords()->GetCount(), 2);
  EXPECT_TRUE(panel->m_mapHits.empty());  // the monitored map is not the hit map
  EXPECT_EQ(a->buy_slot_cond[0], 0);      // no condition slots in these modes
  view->m_stocks.Monitored().clear();     // the keys are the stocks' own
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST_F(StockViewDialogsTest, ShutdownDestroysEveryOwnedWindow) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // The handles are copied before the shutdown. Afterwards the view and its dialog pointers must
  // not be used, while IsWindow can still be asked about a bare handle.
  std::vector<HWND> owned;
  // m_pGroupDlg and m_pStatisticsDlg are left out, because they are the cafe and the analysis
  // dialog under a second name.
  for (CWnd* wnd : std::initializer_list<CWnd*>{view->m_pOrderDlg, view->m_pRealAddDlg, view->m_pCafeDlg,
                                                view->m_pHeuristicCfgDlg, view->m_pStockCfgDlg, view->m_pBuyStockDlg,
                                                view->m_pChartDlg, view->m_pRealEqAnalyzeDlg, view->m_pAccountInfoDlg,
                                                view->m_pAutoBuyCfgDlg, view->m_pMsgBoxWnd, view->m_pConfirmDlg,
                                                view->m_pWebWnd, view->m_pImagePreviewWnd, view->m_pOrderPreviewWnd}) {
    ASSERT_NE(wnd, nullptr);
    owned.push_back(wnd->m_hWnd);
  }
  loader_.DestroyAllSubModules(h_);
  gelphin_test::Pump();
  for (HWND h : owned) EXPECT_FALSE(::IsWindow(h));
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST_F(StockViewDialogsTest, BrokerMessageTextsAreCutAtTheirWidths) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  COrderDlg* order = view->m_pOrderDlg;
  // All four texts are far longer than real ones. The message text is cut to 1,024 characters and
  // the line end is added after the cut, so it is never lost; the result has 1,026 characters.
  order->AddBrokerMessage(std::u16string(50, u'9'), u"주식" + std::u16string(500, u'n'), std::u16string(100, u'T'),
                          std::u16string(5000, u'm'));
  EXPECT_EQ(order->m_strMessages, std::u16string(1024, u'm') + u"\r\n");
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

// An entry is tied to its grid row, to its stock and possibly to the sell queue. Removing it has
// to undo each of these links before the entry is freed, or one of them would point at freed
// memory.
TEST_F(StockViewDialogsTest, RemoveHoldingUnlinksOrRemovesItsRowsAndFreesTheEntry) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->m_stockOption.min_order_money = 0;
  talvoro::TradeRulesContext& rules = view->m_tradeRules;
  // The rules keep pointers to the view's options, settings and option set, so the context is
  // valid only as long as the view.
  rules.options = &view->m_stockOption;
  rules.view = &view->m_settings;
  rules.set = &view->m_stocks.TradeOptions();
  auto add = [&](const char16_t* code, int kind) {
    // The stock is looked up first, because 005930 is added twice: one stock may have several
    // holdings.
    Stock_s* stock = view->m_stocks.FindStock(code);
    if (!stock) stock = view->m_stocks.AddStock(code);
    stock->price = stock->base_price = 10000;
    return view->AddHoldingEntry(stock, 0, 0, 1, code, 2, 1, -1, 1, 1, 0, kind, 5, -3, 10, 10000, 100000, 100000, 0, 0,
                                 0, 2, 1);
  };
  // These two differ only in kind, 1 and 2, so removal has to match the kind as well as the code.
  StockTrade_s* cash = add(u"005930", 1);
  StockTrade_s* credit = add(u"005930", 2);
  StockTrade_s* other = add(u"000660", 1);
  ASSERT_NE(cash, nullptr);
  ASSERT_NE(credit, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(view->m_wndHoldingsList.GetRecords()->GetCount(), 3);
  // The queue is keyed by the entry's address, so the key has to go when the entry is removed.
  view->m_stocks.SellQueue()[credit] = 9999;
  // Set to a position other than the start, so that the reset to 0 after the removal can be seen.
  view->m_nHoldingsPos = 2;

  EXPECT_EQ(view->RemoveHolding(u"A005930", 3, TRUE),
            0);  // no entry of that kind
  // The leading "A" is accepted here. Only the entry of kind 2 goes, together with its row and its
  // place in the sell queue.
  EXPECT_EQ(view->RemoveHolding(u"A005930", 2, TRUE), 1);
  EXPECT_EQ(view->m_stocks.HoldingCount(), 2u);
  EXPECT_TRUE(view->m_stocks.SellQueue().empty());
  EXPECT_EQ(view->m_wndHoldingsList.GetRecords()->GetCount(), 2);
  EXPECT_EQ(view->m_nHoldingsPos, 0u);

  // Without removeRow the row stays, no longer linked to an entry.
  auto* row = static_cast<CStockTradeResultRecord*>(other->grid_row);
  ASSERT_NE(row, nullptr);
  // The row was fetched beforehand, because `other` is freed by this call and must not be read
  // afterwards.
  EXPECT_EQ(view->RemoveHolding(u"000660", 1, FALSE), 1);
  EXPECT_EQ(view->m_wndHoldingsList.GetRecords()->GetCount(), 2);
  EXPECT_EQ(row->m_pTradeData, nullptr);
  EXPECT_EQ(view->m_stocks.FindStock(u"000660")->holding_row, nullptr);
  EXPECT_EQ(view->RemoveHolding(u"000660", 1, FALSE), 0);
  // The first entry survived the removal of the other kind under its code and that of the other
  // stock.
  EXPECT_EQ(view->m_stocks.FindHolding(u"005930", 1, 0), cash);
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST_F(StockViewDialogsTest, FillIsUploadedWhenFillUploadingIsOn) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start()) << api.last_error();
  ScopedWebApiBase base(view, api.base_url() + "/api");
  view->m_stocks.AddStock(u"005930");
  view->m_settings.auto_upload_trade = 1;
  TradeEvent fill(u'P', u"005930", 10, 71500, 0, 1);
  ASSERT_EQ(view->OnTradeEventRecord(fill.rec), 1);
  auto uploads = api.RequestsTo("stock/order_up2");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].QueryParam("code").value_or(""), "005930");
  EXPECT_EQ(uploads[0].QueryParam("buy_cnt").value_or(""), "10.00000000");
  EXPECT_EQ(uploads[0].QueryParam("buy_price").value_or(""), "71500.000000");
  // The amount is quantity times price: 10 x 71,500 = 715,000. Quantity and amount are written
  // with eight decimals, the price with six.
  EXPECT_EQ(uploads[0].QueryParam("invest_money").value_or(""), "715000.00000000");

  view->m_settings.auto_upload_trade = 0;
  ASSERT_EQ(view->OnTradeEventRecord(fill.rec), 1);
  // The requests are counted from the start of the test, so 1 means that the second fill was
  // handled but not uploaded.
  EXPECT_EQ(api.RequestsTo("stock/order_up2").size(), 1u);
}

// A relayed fill (event 'Q') is also kept as a record in m_arOrderFills. The leading "B" of its
// code is dropped, as the "A" is for event 'P'.
TEST_F(StockViewDialogsTest, RelayedFillIsRecordedAndAsksForThePrice) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* stock = view->m_stocks.AddStock(u"005930");
  view->m_requests.m_strPriceList.clear();
  view->m_requests.m_nPriceListCount = 0;
  view->m_arCmdQueue.clear();
  TradeEvent relayed(u'Q', u"B005930", 7, 70000, 3.5, 2);
  ASSERT_EQ(view->OnTradeEventRecord(relayed.rec), 1);
  ASSERT_EQ(view->m_arOrderFills.size(), 1u);
  const talvoro::stock_order_fill_s& f = view->m_arOrderFills[0];
  EXPECT_EQ(f.stock, stock);
  EXPECT_EQ(f.side, 2);
  EXPECT_DOUBLE_EQ(f.profit_rate, 3.5);
  EXPECT_DOUBLE_EQ(f.fill_price, 70000);
  // The event carries one quantity, which serves as both the ordered and the filled amount, so
  // nothing is left unfilled.
  EXPECT_EQ(f.order_qty, 7);
  EXPECT_EQ(f.fill_qty, 7);
  EXPECT_EQ(f.unfilled_qty, 0);
  EXPECT_EQ(f.repopulate, 1);
  EXPECT_EQ(U(view->m_requests.m_strPriceList), "005930;");
  EXPECT_EQ(view->m_requests.m_nPriceListCount, 1);
  EXPECT_EQ(Queue(view), std::vector<int32_t>{7723});
}

}  // namespace
}  // namespace talvoro_test
