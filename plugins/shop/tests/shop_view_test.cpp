// The shop item view made under the host: start-up, the first show's fetch
// behind the waiting window, the fetch triggers and the search, the layout
// and splitter, the profile values, the host's commands and requests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "event_spin.h"
#include "message_boxes.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "shop_view_env.h"
#include "web_engine_env.h"

namespace {

using shop_test::COrleskView;
using shop_test::ShopViewTest;

CXTPControl* ToolbarControl(COrleskView* view, int id) { return view->m_wndToolBar.GetControls()->FindControl(id); }

TEST_F(ShopViewTest, StartUpBuildsToolbarPanesColumnsAndTheCategory) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  TCHAR cls[32] = {};
  ::GetClassName(view->GetSafeHwnd(), cls, 32);
  EXPECT_EQ(std::u16string(cls), u"OrleskView");
  // The columns: the host's set 1 under "orlesk", one marker column first.
  EXPECT_EQ(host_.AskedColumnSets(u"orlesk"), std::vector<int>{1});
  CXTPReportColumns* columns = view->m_wndList.GetColumns();
  ASSERT_EQ(columns->GetCount(), orlesk::kShopCellCount);
  EXPECT_EQ(columns->GetAt(0)->GetWidth(), 8);
  EXPECT_EQ(std::u16string(columns->GetAt(4)->GetCaption().GetString()), u"c4");
  // Grouped by the category cell, not editable.
  ASSERT_EQ(columns->GetGroupsOrder()->GetCount(), 1);
  EXPECT_EQ(columns->GetGroupsOrder()->GetAt(0)->GetItemIndex(), orlesk::kCellCategory);
  EXPECT_FALSE(view->m_wndList.IsAllowEdit());
  EXPECT_EQ(std::u16string(view->m_wndList.GetDragDropFormatName().GetString()), u"ORLESK_CATEGORY_RPT_CTL_Report");
  EXPECT_EQ(view->m_wndList.GetDragDropFlags(), 7u);
  // The tabs by the module flag word, the browser quiet.
  ASSERT_EQ(view->m_wndLeftTab.GetItemCount(), 1);
  EXPECT_EQ(std::u16string(view->m_wndLeftTab.GetItem(0)->GetCaption().GetString()), u"Board List");
  ASSERT_EQ(view->m_wndRightTab.GetItemCount(), 1);
  EXPECT_EQ(std::u16string(view->m_wndRightTab.GetItem(0)->GetCaption().GetString()), u"Shop Items");
  EXPECT_EQ(view->m_wndRightTab.GetItem(0)->GetHandle(), view->m_wndBrowser.GetSafeHwnd());
  EXPECT_TRUE(view->m_wndBrowser.GetSilent());
  // Toolbar: the hidden buttons, the three controls.
  for (int id : {787, 642, 616, 542, 57603}) {
    CXTPControl* c = ToolbarControl(view, id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_FALSE(c->IsVisible()) << id;
  }
  for (int id : {987, 481, 557, 597, 670, 572}) {
    CXTPControl* c = ToolbarControl(view, id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_TRUE(c->IsVisible()) << id;
  }
  ASSERT_NE(view->m_editSearch, nullptr);
  EXPECT_EQ(view->m_editSearch->GetWidth(), 180);
  EXPECT_EQ(ToolbarControl(view, 557), view->m_cbCategory);
  // One category, selected, while the project stays 10.
  ASSERT_NE(view->m_cbCategory, nullptr);
  ASSERT_EQ(view->m_cbCategory->GetCount(), 1);
  EXPECT_EQ(std::u16string(view->m_cbCategory->GetLBText(0).GetString()), u"쇼핑몰");
  EXPECT_EQ(view->m_cbCategory->GetItemData(0), 12u);
  EXPECT_EQ(view->m_cbCategory->GetCurSel(), 0);
  EXPECT_EQ(view->m_nProject, 10);
  // Menu 205's three pop-ups; nothing fetched while hidden.
  ASSERT_TRUE(view->m_menuContext.GetSafeHmenu());
  EXPECT_EQ(view->m_menuContext.GetMenuItemCount(), 3);
  EXPECT_EQ(platform::ui::FindMenuCommand(view->m_menuContext.GetSafeHmenu(), u"Hide Column"), 592u);
  EXPECT_EQ(Requests("shop/shop_list"), 0u);
  // Once only.
  host_.Clear();
  view->SendMessage(WM_INITIALUPDATE, 0, 0);
  EXPECT_TRUE(host_.AskedColumnSets(u"orlesk").empty());
  EXPECT_EQ(view->m_wndLeftTab.GetItemCount(), 1);
}

TEST_F(ShopViewTest, FirstShowFetchesOnceAfterItsTimerBehindTheWaitingWindow) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  host_.Clear();
  main_.ShowWindow(SW_SHOW);
  view->ShowWindow(SW_SHOW);
  EXPECT_EQ(Requests("shop/shop_list"), 0u);  // the timer first
  korvath::testing::Spin(5000, [&] { return !WaitingCalls().empty() && host_.waitingShown == 0; });
  const auto waiting = WaitingCalls();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].t1, u"Fetching data.");
  EXPECT_EQ(waiting[0].t2, u"Please wait.....");
  EXPECT_EQ(host_.waitingShown, 0);
  if (shop_test::EngineReady()) {
    const auto asked = api_.RequestsTo("shop/shop_list");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].QueryParam("prj").value_or(""), "10");
    EXPECT_EQ(asked[0].QueryParam("rsp").value_or(""), "xml");
    EXPECT_EQ(view->m_wndList.GetRecords()->GetCount(), 2);
  }
  view->ShowWindow(SW_HIDE);
  view->ShowWindow(SW_SHOW);
  korvath::testing::Spin(300);
  EXPECT_EQ(WaitingCalls().size(), 1u);
}

TEST_F(ShopViewTest, CategoryChoiceRefreshAndHostCommandsFetch) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  const bool engine = shop_test::EngineReady();
  const auto fetched = [&](size_t n) {
    if (engine) {
      EXPECT_EQ(Requests("shop/shop_list"), n);
    }
  };
  host_.Clear();
  // Picking the entry: project 12, fetched without the waiting window.
  Execute(orlesk::kShopCateComboId, view->m_cbCategory);
  EXPECT_EQ(view->m_nProject, 12);
  fetched(1);
  if (engine) {
    EXPECT_EQ(api_.RequestsTo("shop/shop_list")[0].QueryParam("prj").value_or(""), "12");
  }
  EXPECT_TRUE(WaitingCalls().empty());
  // An entry with data 0: the project is 0, nothing fetched.
  const int zero = view->m_cbCategory->AddString(u"none");
  view->m_cbCategory->SetItemData(zero, 0);
  view->m_cbCategory->SetCurSel(zero);
  Execute(orlesk::kShopCateComboId, view->m_cbCategory);
  EXPECT_EQ(view->m_nProject, 0);
  fetched(1);
  view->m_nProject = 12;
  // 481, manager commands 13 and 14, run commands 13 and 46: with the waiting window.
  Command(orlesk::kShopCmdRefresh);
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 13, 0, 0, nullptr), 0);
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 14, 0, 0, nullptr), 0);
  VexaRunCmdParams_s block{};
  block.com_idx = 5;
  block.branch_idx = 6;
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 13, reinterpret_cast<LPARAM>(&block)), 0);
  EXPECT_EQ(view->GetCurComIdx(), 5u);
  EXPECT_EQ(view->GetCurBranchIdx(), 6u);
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 46, 0), 0);
  fetched(6);
  EXPECT_EQ(WaitingCalls().size(), 5u);
  EXPECT_EQ(host_.waitingShown, 0);
  // The rows name the combo's current entry as their category.
  if (engine) {
    auto* row = dynamic_cast<orlesk::CCategoryRptCtlRecord*>(view->m_wndList.GetRecords()->GetAt(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::u16string(row->GetCategory().GetString()), u"none");
  }
}

TEST_F(ShopViewTest, RunCommandWithoutABlockKeepsCompanyAndBranchAndRunsTheScene) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->SetCurBranchIdx(3, 4);
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 13, 0), 0);
  EXPECT_EQ(view->GetCurComIdx(), 3u);
  EXPECT_EQ(view->GetCurBranchIdx(), 4u);
  EXPECT_EQ(WaitingCalls().size(), 1u);
  if (shop_test::EngineReady()) {
    EXPECT_EQ(Requests("shop/shop_list"), 1u);
  }
  // Scene 3 saves without a box (nothing modified: nothing sent); others do nothing.
  korvath::testing::MessageBoxes boxes;
  const size_t before = api_.request_count();
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 3, 0), 0);
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 20, 0), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(api_.request_count(), before);
}

TEST_F(ShopViewTest, SearchShowsTitlesHoldingTheTrimmedTextCaseSensitively) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  if (!shop_test::EngineReady()) GTEST_SKIP() << "the shop list's search is not built yet";
  const auto rows =
      SetRows({{u"Alpha Mall", u"http://a/"}, {u"alpha shop", u"http://b/"}, {u"Big Alpha", u"http://c/"}});
  struct Case {
    const char16_t* typed;
    const char16_t* kept;
    bool visible[3];
  } const cases[] = {{u"  Alpha ", u"Alpha", {true, false, true}},
                     {u"alpha", u"alpha", {false, true, false}},
                     {u"Mall", u"Mall", {true, false, false}},
                     {u"   ", u"", {true, true, true}}};
  for (const Case& c : cases) {
    view->m_editSearch->SetEditText(c.typed);
    Command(orlesk::kShopCmdSearch);
    EXPECT_EQ(std::u16string(view->m_strSearch.GetString()), c.kept);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i]->IsVisible() != FALSE, c.visible[i]) << i;
  }
  // Enter in the search box: its own text.
  view->m_editSearch->SetEditText(u"Big");
  Execute(orlesk::kShopSearchEditId, view->m_editSearch);
  EXPECT_EQ(std::u16string(view->m_strSearch.GetString()), u"Big");
  EXPECT_FALSE(rows[0]->IsVisible());
  EXPECT_TRUE(rows[2]->IsVisible());
  EXPECT_EQ(Requests("shop/shop_list"), 0u);  // a search asks nothing
}

TEST_F(ShopViewTest, LayoutSplitsAtThePositionOrAtHalfTheWidth) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  const int half = client.Width() / 2;
  struct Case {
    int pos, x;
  } const cases[] = {{0, half}, {1, half}, {2, half}, {200, 200}, {90, 90}};
  for (const Case& c : cases) {
    view->m_nTrackerPos = c.pos;
    EXPECT_EQ(view->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
    EXPECT_EQ(view->m_rcSplitter, CRect(c.x - 3, 42, c.x + 3, client.bottom)) << c.pos;
    EXPECT_EQ(ChildRect(view->m_wndLeftTab, view), CRect(0, 42, c.x - 3, client.bottom)) << c.pos;
    EXPECT_EQ(ChildRect(view->m_wndRightTab, view), CRect(c.x + 3, 42, client.right, client.bottom)) << c.pos;
    EXPECT_EQ(ChildRect(view->m_wndToolBar, view), CRect(0, 0, client.Width(), 42));
  }
  // RefreshWindow sets the scene and fetches nothing.
  EXPECT_EQ(view->RefreshWindow(4, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
  EXPECT_EQ(view->m_nScene, 4);
  EXPECT_EQ(Requests("shop/shop_list"), 0u);
}

TEST_F(ShopViewTest, SplitterDragStoresThePositionAndCollapsesAtTheEdge) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  struct Case {
    int scene, to, expected;
    bool shown;
  } const cases[] = {{0, 160, 160, true}, {0, 2, 3, false}, {5, 220, 220, true}};  // dragging works in any scene
  for (const Case& c : cases) {
    view->m_nTrackerPos = 100;
    view->m_bListShown = TRUE;
    view->RefreshWindow(c.scene, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
    EXPECT_EQ(::GetCapture(), view->GetSafeHwnd()) << c.to;
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.to, 200));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.to, 200));
    EXPECT_EQ(view->m_nTrackerPos, c.expected) << c.to;
    EXPECT_EQ(view->m_nTrackerSaved, c.expected) << c.to;
    EXPECT_EQ(view->m_bListShown != FALSE, c.shown) << c.to;
    EXPECT_EQ((view->m_wndLeftTab.GetStyle() & WS_VISIBLE) != 0, c.shown) << c.to;
    EXPECT_EQ(Profile(u"Shopping-TrackerPos"), c.expected);  // written at once
  }
  // A press beside the bar starts nothing.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 200));
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ShopViewTest, SplitCursorOverTheBarInSceneZeroOnly) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->m_nTrackerPos = 150;
  const HCURSOR split = ::LoadCursor(nullptr, IDC_SIZEWE);
  struct Case {
    int scene, x;
    bool split;
  } const cases[] = {{0, 150, true}, {0, 147, true}, {0, 160, false}, {4, 150, false}};
  for (const Case& c : cases) {
    view->RefreshWindow(c.scene, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
    POINT p{c.x, 300};
    ::ClientToScreen(view->GetSafeHwnd(), &p);
    ::SetCursorPos(p.x, p.y);
    ::SetCursor(nullptr);
    const LRESULT taken = view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->GetSafeHwnd()),
                                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(taken != 0 && ::GetCursor() == split, c.split) << c.scene << " " << c.x;
  }
}

TEST_F(ShopViewTest, ToggleCollapsesAndRestoresTheSavedPositionOr100) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CXTPControlButton* toggle = dynamic_cast<CXTPControlButton*>(ToolbarControl(view, orlesk::kShopCmdToggleList));
  ASSERT_NE(toggle, nullptr);
  struct Case {
    int saved, restored;
  } const cases[] = {{240, 240}, {3, 100}, {0, 100}};
  for (const Case& c : cases) {
    view->m_nTrackerPos = 150;
    view->m_nTrackerSaved = c.saved;
    view->m_bListShown = TRUE;
    Command(orlesk::kShopCmdToggleList);
    EXPECT_FALSE(view->m_bListShown);
    EXPECT_EQ(view->m_nTrackerPos, 3);
    EXPECT_EQ(view->m_wndLeftTab.GetStyle() & WS_VISIBLE, 0u);
    view->m_wndToolBar.OnUpdateCmdUI();
    EXPECT_FALSE(toggle->GetChecked());
    Command(orlesk::kShopCmdToggleList);
    EXPECT_TRUE(view->m_bListShown);
    EXPECT_EQ(view->m_nTrackerPos, c.restored) << c.saved;
    EXPECT_EQ(ChildRect(view->m_wndLeftTab, view).right, c.restored - 3);
    view->m_wndToolBar.OnUpdateCmdUI();
    EXPECT_TRUE(toggle->GetChecked());
  }
}

TEST_F(ShopViewTest, ProfileValuesAreReadAtCreationAndWrittenWhenTheWindowGoes) {
  platform::AppProfile().WriteProfileInt(u"Settings", u"Shopping-TrackerPos", 1);
  platform::AppProfile().WriteProfileInt(u"Settings", u"lastScene", 2);
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nTrackerPos, 1);
  EXPECT_EQ(view->m_nTrackerSaved, 1);
  EXPECT_EQ(view->m_nScene, 2);
  CRect client;
  view->GetClientRect(&client);
  EXPECT_EQ(view->m_rcSplitter.left, client.Width() / 2 - 3);  // a stored 1 lays out at half
  view->m_nTrackerPos = 222;
  view->m_nScene = 0;
  loader_.UnloadAllDLLs();
  h_ = nullptr;
  EXPECT_EQ(Profile(u"Shopping-TrackerPos"), 222);
  EXPECT_EQ(Profile(u"lastScene"), 0);
}

TEST_F(ShopViewTest, LogoutOnlyWithoutAUserEmptiesBlanksAndDisables) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  SetRows({{u"Alpha", u"http://a/"}});
  // 84 while a user is logged in does nothing.
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, VEXA_MNGR_CMD_USER_LOGOUT, 0, 0, nullptr), 0);
  EXPECT_EQ(view->m_wndList.GetRecords()->GetCount(), 1);
  EXPECT_TRUE(view->IsWindowEnabled());
  user_.user_idx = 0;
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, VEXA_MNGR_CMD_USER_LOGOUT, 0, 0, nullptr), 0);
  EXPECT_EQ(view->m_wndList.GetRecords()->GetCount(), 0);
  const auto location = [&] { return std::u16string(view->m_wndBrowser.GetLocationURL().GetString()); };
  korvath::testing::Spin(5000, [&] { return location() == u"about:blank"; });
  EXPECT_EQ(location(), u"about:blank");
  EXPECT_FALSE(view->IsWindowEnabled());
  // Without a user: 79 and RefreshWindowAll keep it disabled, saves send nothing.
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 79, 0, 0, nullptr), 0);
  EXPECT_EQ(view->RefreshWindowAll(), 0);
  EXPECT_FALSE(view->IsWindowEnabled());
  for (UINT save : {3u, 7u}) EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, save, 0, 0, nullptr), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  // A user again: enabled.
  user_.user_idx = 12;
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 79, 0, 0, nullptr), 0);
  EXPECT_TRUE(view->IsWindowEnabled());
  view->BeginModalState();
  EXPECT_FALSE(view->IsWindowEnabled());
  view->EndModalState();
  EXPECT_TRUE(view->IsWindowEnabled());
  // The added login operation refreshes when asked.
  login_info_s nobody{};
  view->SetLoginRecord(&nobody, nullptr, TRUE);
  EXPECT_FALSE(view->IsWindowEnabled());
  EXPECT_EQ(view->ReservedOperation(1, 2, 3, 4), 0);
}

TEST_F(ShopViewTest, ManagerMessagesLanguageZoomAndFullScreen) {
  COrleskView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // Type 1: a window message to the view itself.
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_WND, WM_COMMAND, orlesk::kShopCmdToggleList, 0, nullptr), 0);
  EXPECT_FALSE(view->m_bListShown);
  EXPECT_EQ(view->OnReceivedMsgFromManager(9, 13, 0, 0, nullptr), 0);
  EXPECT_EQ(Requests("shop/shop_list"), 0u);
  // The language: columns renamed from set 1, set 2 asked as well.
  host_.Clear();
  host_.columns[{u"orlesk", 1}] = shop_test::ShopColumns(u"k");
  view->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, VEXA_LANG_KOREAN);
  EXPECT_EQ(view->GetCurLanguage(), VEXA_LANG_KOREAN);
  EXPECT_EQ(host_.AskedColumnSets(u"orlesk"), (std::vector<int>{1, 2}));
  const auto asks = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_GET_DATA);
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].d1, 3u);   // company
  EXPECT_EQ(asks[0].d2, 12u);  // user
  CXTPReportColumns* columns = view->m_wndList.GetColumns();
  EXPECT_EQ(columns->GetCount(), orlesk::kShopCellCount);
  EXPECT_EQ(std::u16string(columns->GetAt(4)->GetCaption().GetString()), u"k4");
  host_.Clear();
  view->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, 0);
  EXPECT_TRUE(host_.calls.empty());
  // Zoom is kept, not applied.
  EXPECT_EQ(view->OnReqGetZoom(), 100);
  view->OnReqSetZoom(150);
  EXPECT_EQ(view->OnReqGetZoom(), 150);
  // Full screen: the browser moves into the host's window, the host is told.
  CWnd screen;
  ASSERT_TRUE(screen.CreateEx(0, AfxRegisterWndClass(0), u"full", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
  EXPECT_EQ(view->OnReqShowWindow(SW_SHOW, 0, nullptr, 0), 1);
  EXPECT_EQ(::GetParent(view->m_wndBrowser.GetSafeHwnd()), view->m_wndRightTab.GetSafeHwnd());
  EXPECT_EQ(view->OnReqShowWindow(16, 0, &screen, 0), 1);
  EXPECT_EQ(::GetParent(view->m_wndBrowser.GetSafeHwnd()), screen.GetSafeHwnd());
  const auto told = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_FULL_SCREEN);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].data, static_cast<void*>(&view->m_wndBrowser));
  EXPECT_EQ(told[0].d1, 33u);
  EXPECT_TRUE(view->IsFullScreenMode());
  ::SetParent(view->m_wndBrowser.GetSafeHwnd(), view->m_wndRightTab.GetSafeHwnd());
  screen.DestroyWindow();
}

}  // namespace
