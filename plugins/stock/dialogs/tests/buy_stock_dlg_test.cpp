// The auto-bought stocks dialog as the view makes it: hidden for good, two
// lists side by side, inert keys and buttons, the analysis command's worker,
// the expert list emptied by the group window's reload, and its maps freed.
#include "buy_stock_dlg.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "cafe_dlg_fixture.h"
#include "eq_analyze_dlg.h"
#include "message_boxes.h"
#include "platform/kits/tabcontrol/tabcontrol.h"

namespace talvoro_test {
namespace {

using korvath::testing::Reply;

class BuyStockDlgTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    dlg_ = view_->m_pBuyStockDlg;
    ASSERT_NE(dlg_, nullptr);
    ASSERT_NE(dlg_->m_hWnd, nullptr);
  }
  static std::u16string TextOf(CWnd* w) { return w->GetWindowText(); }
  // Waits until the sell-monitoring worker has cleared its slot.
  void WaitForWorker() {
    for (int i = 0; i < 200 && dlg_->m_bWorkerRunning; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  CBuyStockDlg* dlg_ = nullptr;
};

TEST_F(BuyStockDlgTest, TwoListsSideBySideOverThirtyFreePixels) {
  EXPECT_EQ(TextOf(dlg_), u"자동매수 종목 설정");
  EXPECT_TRUE(dlg_->GetExStyle() & WS_EX_APPWINDOW);
  CWnd* reg = dlg_->GetDlgItem(IDC_BUY_REGISTER);
  CWnd* close = dlg_->GetDlgItem(IDCANCEL);
  ASSERT_NE(reg, nullptr);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(TextOf(reg), u"등록");
  EXPECT_EQ(TextOf(close), u"닫기");
  ASSERT_NE(dlg_->m_pBuyTab, nullptr);
  ASSERT_NE(dlg_->m_pExpertTab, nullptr);
  EXPECT_EQ(dlg_->m_pBuyTab->GetDlgCtrlID(), IDC_BUY_TAB);
  EXPECT_EQ(dlg_->m_pExpertTab->GetDlgCtrlID(), IDC_BUY_EXPERT_TAB);
  struct Page {
    CXTPTabControl* tab;
    CMyReportCtrl* list;
    UINT id;
    const char16_t* caption;
  };
  const Page pages[] = {{dlg_->m_pBuyTab, &dlg_->m_wndBuyList, IDC_BUY_LIST, u"자동매수 종목 정의"},
                        {dlg_->m_pExpertTab, &dlg_->m_wndExpertList, IDC_BUY_EXPERT_LIST, u"전문가 추천 종목"}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.id);
    ASSERT_EQ(p.tab->GetItemCount(), 1);
    EXPECT_EQ(std::u16string(p.tab->GetItem(0)->GetCaption().GetString()), p.caption);
    ASSERT_NE(p.list->m_hWnd, nullptr);
    EXPECT_EQ(p.tab->GetItem(0)->GetHandle(), p.list->m_hWnd);
    EXPECT_EQ(p.list->GetDlgCtrlID(), static_cast<int>(p.id));
    EXPECT_EQ(p.list->GetColumns()->GetCount(), 19);
    CXTPReportColumn* state = p.list->GetColumns()->Find(5);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetEditOptions()->GetConstraints()->GetCount(), 4);
    EXPECT_TRUE(state->GetEditOptions()->m_bConstraintEdit);
  }
  EXPECT_EQ(dlg_->ExpertList(), &dlg_->m_wndExpertList);
  EXPECT_EQ(view_->m_pCafeDlg->m_pExpertBuyList, &dlg_->m_wndExpertList);  // handed to the group window

  // The halves after a resize, 30 pixels kept free at the bottom.
  dlg_->MoveWindow(0, 0, 700, 420);
  CRect client, left, right;
  dlg_->GetClientRect(&client);
  dlg_->m_pBuyTab->GetWindowRect(&left);
  dlg_->m_pExpertTab->GetWindowRect(&right);
  dlg_->ScreenToClient(&left);
  dlg_->ScreenToClient(&right);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.right, client.Width() / 2);
  EXPECT_EQ(right.left, client.Width() / 2);
  EXPECT_EQ(right.right, client.right);
  EXPECT_EQ(left.top, 0);
  EXPECT_EQ(left.bottom, client.bottom - 30);
  EXPECT_EQ(right.bottom, client.bottom - 30);
}

TEST_F(BuyStockDlgTest, StaysHiddenAndItsKeysAndButtonsDoNothing) {
  EXPECT_EQ(dlg_->m_bShowAllowed, 0);
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  dlg_->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_FALSE(dlg_->IsWindowVisible());

  dlg_->m_bShowAllowed = 1;
  dlg_->ShowWindow(SW_SHOW);
  ASSERT_TRUE(dlg_->IsWindowVisible());
  CWnd* wnd = dlg_;
  struct Key {
    WPARAM key;
    BOOL swallowed;
  };
  for (const Key k : {Key{VK_RETURN, TRUE}, Key{VK_ESCAPE, TRUE}, Key{'A', FALSE}}) {
    MSG msg{};
    msg.hwnd = dlg_->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = k.key;
    EXPECT_EQ(wnd->PreTranslateMessage(&msg), k.swallowed) << k.key;
  }
  korvath::testing::MessageBoxes boxes;
  for (UINT id : {UINT{IDOK}, UINT{IDCANCEL}, UINT{IDC_BUY_REGISTER}}) {
    dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    EXPECT_TRUE(dlg_->IsWindowVisible()) << id;
  }
  EXPECT_TRUE(boxes.shown.empty());
  // Closing hides it and clears the flag again.
  dlg_->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  EXPECT_EQ(dlg_->m_bShowAllowed, 0);
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_FALSE(dlg_->IsWindowVisible());
}

TEST_F(BuyStockDlgTest, TheAnalysisCommandAsksThenSwitchesAWorkerThatEndsAtOnce) {
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDNO};
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EQ_ANALYZE, 0), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, kEqAnalyzeQuestion);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_FALSE(dlg_->m_worker.joinable());  // no: nothing started

  boxes.answers = {IDYES};
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EQ_ANALYZE, 0), 0);
  EXPECT_EQ(boxes.shown.size(), 2u);  // the switch does not ask again
  EXPECT_EQ(dlg_->m_bRunFlag, 1);
  WaitForWorker();
  EXPECT_FALSE(dlg_->m_bWorkerRunning);

  // Asked: the start question while none runs, the stop question while one does.
  struct Case {
    bool running;
    int answer;
    const char16_t* question;
    int runFlag;
  };
  const Case cases[] = {{false, IDNO, u"Start Sell Monitoring ?", 1},
                        {true, IDNO, u"Stop Thread?\n\nStop?", 1},
                        {true, IDYES, u"Stop Thread?\n\nStop?", 0},
                        {false, IDYES, u"Start Sell Monitoring ?", 1}};
  for (const Case& c : cases) {
    dlg_->m_bWorkerRunning = c.running;
    boxes.answers = {c.answer};
    EXPECT_EQ(dlg_->ToggleSellMonitoring(1), 0);
    EXPECT_EQ(boxes.shown.back().text, c.question);
    EXPECT_EQ(dlg_->m_bRunFlag, c.runFlag);
    WaitForWorker();
    if (c.answer == IDYES) {
      EXPECT_FALSE(dlg_->m_bWorkerRunning);
    }
    dlg_->m_bWorkerRunning = false;
  }
}

TEST_F(BuyStockDlgTest, TheGroupReloadEmptiesTheExpertListAndRepaintsIt) {
  LogInUser(7);
  CMyReportCtrl* list = &dlg_->m_wndExpertList;
  list->AddRecord(new CXTPReportRecord);
  list->AddRecord(new CXTPReportRecord);
  list->Populate();
  ASSERT_EQ(list->GetRows()->GetCount(), 2);
  api_.AddRoute("stock/cafe_rec_items_list",
                Reply::Ok(R"({"info":[{"approved":1,"mod_time":"2026-12-29 09:00:00"}],"data":[]})",
                          "application/json; charset=utf-8"));
  view_->m_pCafeDlg->LoadRecommendedStocks(nullptr, 5, 1, 0, nullptr, nullptr);
  gelphin_test::Pump();
  EXPECT_EQ(list->GetRecords()->GetCount(), 0);
  EXPECT_EQ(list->GetRows()->GetCount(), 0);
}

TEST_F(BuyStockDlgTest, DestroyingFreesTheMaps) {
  auto* row = new summary_data_s{};
  row->name = static_cast<TCHAR*>(std::calloc(4, sizeof(TCHAR)));
  (*dlg_->m_pSummaryMap)[1] = row;
  auto* key = static_cast<char16_t*>(std::calloc(7, sizeof(char16_t)));
  std::memcpy(key, u"000001", 6 * sizeof(char16_t));
  (*dlg_->m_pAnalysisMap)[key] = static_cast<StockAnalyze_s*>(std::calloc(1, sizeof(StockAnalyze_s)));
  static const std::u16string name = u"조건1";
  (*dlg_->m_pResultConditions)[3] = &name;
  EXPECT_TRUE(dlg_->DestroyWindow());
  EXPECT_EQ(dlg_->m_hWnd, nullptr);
  EXPECT_EQ(dlg_->m_pSummaryMap, nullptr);
  EXPECT_EQ(dlg_->m_pAnalysisMap, nullptr);
  EXPECT_EQ(dlg_->m_pResultConditions, nullptr);
  EXPECT_EQ(dlg_->m_pBuyTab, nullptr);
}

}  // namespace
}  // namespace talvoro_test
