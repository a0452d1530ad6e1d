// The attendance view made under the host: Gelphin from the stage, module 2
// created by the modules-on text "attend", its lists fetched from the web-API
// stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "attend_view.h"
#include "business_replies.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "platform/base/systime.h"
#include "platform/kits/commandbars/commandbars.h"
#include "webapi_standin.h"

namespace {

using gelphin::CAttendanceManageView;
using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;

CRect RectIn(CWnd& parent, CWnd& child) {
  CRect r;
  ::GetWindowRect(child.GetSafeHwnd(), &r);
  parent.ScreenToClient(&r);
  return r;
}

// The window's own visibility (the module itself starts hidden).
bool Shown(CWnd& wnd) { return wnd.GetSafeHwnd() && (::GetWindowLong(wnd.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE); }

int ProfileInt(const char16_t* key, int missing) {
  return static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", key, missing));
}

class AttendViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    gelphin_test::ClearGelphinProfile();
    OpenHost();
    UseWebApi(api_.base_url());
    ASSERT_TRUE(LoadGelphin());
  }
  void TearDown() override {
    CloseHost();
    gelphin_test::ClearGelphinProfile();
    WebApiTest::TearDown();
  }
  // Module 2 alone; null when it was not made.
  CAttendanceManageView* Open() {
    if (CreateModules("attend") < 1) return nullptr;  // the frame's count runs over every creation
    // The frame counts windows by the number of modules made, so module 2
    // alone is found as the main window's child of the view's class.
    HWND hwnd = ::FindWindowEx(main_.m_hWnd, nullptr, u"AttendanceManageView", nullptr);
    auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(hwnd));
    if (!view || std::strcmp(view->GetRuntimeClass()->m_lpszClassName, "CAttendanceManageView") != 0) return nullptr;
    return static_cast<CAttendanceManageView*>(view);
  }
  void ServeLists() {
    api_.AddRoute("erp/clients_list",
                  BusinessListReply().Item({{"idx", "11"}, {"title", "한빛"}}).Item({{"idx", "12"}, {"title", "둘"}}).ToReply());
    api_.AddRoute("erp/project_list", BusinessListReply().Item({{"idx", "5"}, {"title", "과제"}}).ToReply());
    api_.AddRoute("erp/attend_list",
                  BusinessListReply().Item({{"idx", "77"}, {"name", "홍길동"}, {"attends", "AAa"}}).ToReply());
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const auto& r : api_.requests()) out.push_back(r.target.substr(0, r.target.find('?')));
    return out;
  }
};

TEST_F(AttendViewTest, OpensWithBothPanesAToolbarAndTheMonthPickers) {
  CAttendanceManageView* view = Open();
  ASSERT_NE(view, nullptr);
  TCHAR name[64] = {};
  ::GetClassName(view->m_hWnd, name, 64);
  EXPECT_EQ(std::u16string(name), u"AttendanceManageView");

  CRect client;
  view->GetClientRect(&client);
  ASSERT_GT(client.Width(), 100);
  const int half = client.Width() / 2;
  EXPECT_EQ(view->m_nScene, 0);
  EXPECT_EQ(view->m_nTrackerPos, half);
  ASSERT_NE(view->m_wndToolBar.GetSafeHwnd(), nullptr);
  EXPECT_EQ(RectIn(*view, view->m_wndToolBar), CRect(0, 0, client.Width(), 42));
  EXPECT_EQ(RectIn(*view, view->m_wndLeftTab), CRect(0, 42, half, client.bottom));
  EXPECT_EQ(view->m_rcSplitter, CRect(half, 42, half + 5, client.bottom));
  EXPECT_EQ(RectIn(*view, view->m_wndRightTab), CRect(half + 5, 42, client.Width(), client.bottom));
  EXPECT_EQ(::GetDlgCtrlID(view->m_wndLeftTab.GetSafeHwnd()), 2611);
  EXPECT_EQ(::GetDlgCtrlID(view->m_wndRightTab.GetSafeHwnd()), 2612);

  // "Lectures" is the left page shown, "Attendance" the right one.
  ASSERT_EQ(view->m_wndLeftTab.GetItemCount(), 2);
  EXPECT_EQ(view->m_wndLeftTab.GetCurSel(), 1);
  EXPECT_EQ(std::u16string(view->m_wndLeftTab.GetItem(0)->GetCaption()), u"Organization");
  EXPECT_EQ(std::u16string(view->m_wndLeftTab.GetItem(1)->GetCaption()), u"Lectures");
  ASSERT_EQ(view->m_wndRightTab.GetItemCount(), 1);
  EXPECT_EQ(std::u16string(view->m_wndRightTab.GetItem(0)->GetCaption()), u"Attendance");
  EXPECT_TRUE(Shown(view->m_wndProjectReport));
  EXPECT_FALSE(Shown(view->m_wndClientReport));
  EXPECT_TRUE(Shown(view->m_wndAttendReport));
  EXPECT_EQ(view->m_wndAttendReport2.GetSafeHwnd(), nullptr);

  // The first initial update: this month, 30 days back to now, the year and the three before it.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(view->m_nYear, now.wYear);
  EXPECT_EQ(view->m_nMonth, now.wMonth);
  const double span = COleDateTime(view->m_stTo) - COleDateTime(view->m_stFrom);
  EXPECT_NEAR(span, 30.0, 1e-6);
  EXPECT_EQ(view->m_pLoginInfo, &user_);
  EXPECT_EQ(view->m_pAppSetting, &settings_);
  ASSERT_NE(view->m_pYearCombo, nullptr);
  ASSERT_EQ(view->m_pYearCombo->GetCount(), 4);
  EXPECT_EQ(view->m_pYearCombo->GetItemData(0), static_cast<DWORD_PTR>(now.wYear - 3));
  EXPECT_EQ(std::u16string(view->m_pYearCombo->GetLBText(3).GetString()), u"" + std::u16string(
      platform::Utf8ToWide(std::to_string(now.wYear) + " 년")));
  EXPECT_EQ(view->m_pYearCombo->GetItemData(view->m_pYearCombo->GetCurSel()), now.wYear);
  ASSERT_NE(view->m_pMonthCombo, nullptr);
  ASSERT_EQ(view->m_pMonthCombo->GetCount(), 12);
  EXPECT_EQ(view->m_pMonthCombo->GetItemData(view->m_pMonthCombo->GetCurSel()), now.wMonth);
  EXPECT_EQ(std::u16string(view->m_pMonthCombo->GetLBText(0).GetString()), u"1 월");
  ASSERT_NE(view->m_pToolCombo, nullptr);
  EXPECT_EQ(view->m_pToolCombo->GetCount(), 0);
  ASSERT_NE(view->m_wndDateFrom.GetSafeHwnd(), nullptr);
  ASSERT_NE(view->m_wndDateTo.GetSafeHwnd(), nullptr);
  SYSTEMTIME shown{};
  EXPECT_EQ(view->m_wndDateFrom.GetTime(&shown), static_cast<DWORD>(GDT_NONE));
  EXPECT_EQ(view->m_wndDateTo.GetTime(&shown), static_cast<DWORD>(GDT_NONE));
}

TEST_F(AttendViewTest, ScenesArrangeThePanes) {
  CAttendanceManageView* view = Open();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  const CRect full(0, 42, client.Width(), client.bottom);
  struct Case {
    int scene;
    bool left, right;
  } cases[] = {{1, true, false}, {2, false, false}, {3, false, true}, {7, false, true}, {-1, false, true},
               {0, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(view->RefreshWindow(c.scene, 0, nullptr, nullptr, nullptr, nullptr, u',', 0), 1);
    EXPECT_EQ(view->m_nScene, c.scene);
    EXPECT_EQ(Shown(view->m_wndLeftTab), c.left) << c.scene;
    EXPECT_EQ(Shown(view->m_wndRightTab), c.right) << c.scene;
    if (c.scene != 0 && c.left) {
      EXPECT_EQ(RectIn(*view, view->m_wndLeftTab), full);
    }
    if (c.scene != 0 && c.right) {
      EXPECT_EQ(RectIn(*view, view->m_wndRightTab), full);
    }
  }
  // The splitter is dragged only in scene 0.
  view->RefreshWindow(1, 0, nullptr, nullptr, nullptr, nullptr, u',', 0);
  const CPoint bar = view->m_rcSplitter.CenterPoint();
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x - 100, bar.y));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x - 100, bar.y));
  EXPECT_EQ(ProfileInt(u"TrackerPos", -100), -100);
  EXPECT_EQ(view->m_nTrackerPos, client.Width() / 2);
}

TEST_F(AttendViewTest, ListsHaveTheirColumnsChoicesAndFrozenColumns) {
  CAttendanceManageView* view = Open();
  ASSERT_NE(view, nullptr);
  struct Case {
    CMyReportCtrl* report;
    int id, columns;
  } cases[] = {{&view->m_wndClientReport, 2005, 32}, {&view->m_wndProjectReport, 2052, 32},
               {&view->m_wndAttendReport, 2608, 38}};
  for (const Case& c : cases) {
    ASSERT_NE(c.report->GetSafeHwnd(), nullptr) << c.id;
    EXPECT_EQ(::GetDlgCtrlID(c.report->GetSafeHwnd()), c.id);
    EXPECT_EQ(c.report->GetColumns()->GetCount(), c.columns) << c.id;
    EXPECT_EQ(c.report->GetFreezeColumnsCount(), 4) << c.id;  // the attendance sheet too, made with 6
  }
  auto choices = [](CMyReportCtrl& report, int index) {
    CXTPReportColumn* column = report.GetColumns()->Find(index);
    return column ? column->GetEditOptions()->GetConstraints()->GetCount() : -1;
  };
  EXPECT_EQ(std::u16string(view->m_wndClientReport.GetColumns()->Find(6)->GetCaption()), u"고객명");
  EXPECT_EQ(std::u16string(view->m_wndProjectReport.GetColumns()->Find(6)->GetCaption()), u"프로젝트명");
  EXPECT_EQ(choices(view->m_wndClientReport, 4), 9);    // organisation types 2 to 10
  EXPECT_EQ(choices(view->m_wndClientReport, 11), 6);   // task states
  EXPECT_EQ(choices(view->m_wndProjectReport, 4), 9);   // project types 2 to 10
  EXPECT_EQ(choices(view->m_wndProjectReport, 11), 0);
  for (int day = 7; day <= 37; ++day) EXPECT_EQ(choices(view->m_wndAttendReport, day), 7) << day;
  EXPECT_EQ(choices(view->m_wndAttendReport, 6), 0);
  EXPECT_EQ(std::u16string(view->m_wndAttendReport.GetColumns()->Find(37)->GetCaption()), u"31");
}

// The first fetch (at WM_VEXA_INITIALIZED) fills the lists; the blank rows
// follow the user's level: the client list always has one, the project list
// and the sheet only for editors, and only editors may edit the project list.
TEST_F(AttendViewTest, FirstFetchFillsTheListsWithBlankRowsByLevel) {
  struct Case {
    BYTE level;
    bool editor;
  } cases[] = {{90, true}, {4, true}, {3, false}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    api_.ClearRequests();
    ServeLists();
    LoginAs(3, 12, c.level, u"boss", u"ACME");
    user_.branch_idx = 4;
    CAttendanceManageView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/erp/clients_list.php", "/api/erp/attend_list.php",
                                                 "/api/erp/project_list.php"}));
    EXPECT_EQ(view->m_wndClientReport.GetRecords()->GetCount(), 3);
    ASSERT_NE(view->m_pBlankClientRecord, nullptr);
    EXPECT_EQ(view->m_wndClientReport.GetRecords()->GetAt(2), view->m_pBlankClientRecord);
    EXPECT_EQ(view->m_wndProjectReport.GetRecords()->GetCount(), c.editor ? 2 : 1);
    EXPECT_EQ(view->m_pBlankProjectRecord != nullptr, c.editor);
    EXPECT_EQ(view->m_wndAttendReport.GetRecords()->GetCount(), c.editor ? 2 : 1);
    EXPECT_EQ(view->m_pBlankAttendRecord != nullptr, c.editor);
    EXPECT_EQ(view->m_wndProjectReport.IsAllowEdit() != FALSE, c.editor);
    EXPECT_EQ(view->m_wndClientReport.IsAllowEdit(), TRUE);
    auto* first = dynamic_cast<gelphin::CComClientRecord2*>(view->m_wndClientReport.GetRecords()->GetAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNumberValue(gelphin::kClientIdx), 11);
    // The sheet asked for is the current month.
    const auto all = api_.requests();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].QueryParam("y").value_or(""), std::to_string(view->m_nYear));
    EXPECT_EQ(all[1].QueryParam("mon").value_or(""), std::to_string(view->m_nMonth));
    loader_.UnloadAllDLLs();
    ASSERT_TRUE(LoadGelphin());
  }
}

// Selecting a project, then a client, reloads the month's sheet; a
// selection without a saved row (the blank row) loads nothing.
TEST_F(AttendViewTest, SelectingAProjectOrAClientLoadsItsMonthSheet) {
  ServeLists();
  CAttendanceManageView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_wndProjectReport.GetRows()->GetCount(), 2);
  api_.ClearRequests();
  api_.AddRoute("erp/attend_list", BusinessListReply()
                                       .Item({{"idx", "81"}, {"name", "김"}, {"attends", "A"}})
                                       .Item({{"idx", "82"}, {"name", "이"}, {"attends", "a"}})
                                       .ToReply());
  view->m_wndProjectReport.ClickRow(view->m_wndProjectReport.GetRows()->GetAt(0), nullptr, false, false);
  EXPECT_EQ(view->m_nCurProjectIdx, 5);
  ASSERT_EQ(Paths(), std::vector<std::string>{"/api/erp/attend_list.php"});
  const RecordedRequest r = api_.requests()[0];
  EXPECT_EQ(r.QueryParam("y").value_or(""), std::to_string(view->m_nYear));
  EXPECT_EQ(r.QueryParam("mon").value_or(""), std::to_string(view->m_nMonth));
  ASSERT_EQ(view->m_wndAttendReport.GetRecords()->GetCount(), 3);  // two people and the blank row
  auto* first = dynamic_cast<gelphin::CAttendInfoRecord*>(view->m_wndAttendReport.GetRecords()->GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNumberValue(gelphin::kAttendIdx), 81);

  api_.ClearRequests();
  view->m_wndClientReport.ClickRow(view->m_wndClientReport.GetRows()->GetAt(1), nullptr, false, false);
  EXPECT_EQ(view->m_nCurClientIdx, 12);
  EXPECT_EQ(Paths(), std::vector<std::string>{"/api/erp/attend_list.php"});

  api_.ClearRequests();
  view->m_wndClientReport.ClickRow(view->m_wndClientReport.GetRows()->GetAt(2), nullptr, false, false);
  EXPECT_EQ(view->m_nCurClientIdx, 0);
  EXPECT_TRUE(api_.requests().empty());
}

TEST_F(AttendViewTest, RunCommandsOfTheHost) {
  ServeLists();
  CAttendanceManageView* view = Open();
  ASSERT_NE(view, nullptr);
  korvath::testing::MessageBoxes boxes;
  VexaRunCmdParams_s block{};
  block.com_idx = 5;
  block.branch_idx = 6;
  block.user_idx = 12;
  for (TCHAR& c : block.project_code) c = u'P';  // no terminator within the field

  // 3 saves without a word (nothing is modified: nothing is sent).
  api_.ClearRequests();
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 3, reinterpret_cast<LPARAM>(&block)), 0);
  EXPECT_EQ(view->GetCurComIdx(), 5u);
  EXPECT_EQ(view->GetCurBranchIdx(), 6u);
  EXPECT_TRUE(api_.requests().empty());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(VexaRunCmdProjectCode(block).size(), static_cast<size_t>(VEXA_RUN_CMD_PROJECT_CODE_LEN));

  // 13 and 46 refetch under the waiting window.
  for (WPARAM command : {13, 46}) {
    api_.ClearRequests();
    host_.Clear();
    EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, command, reinterpret_cast<LPARAM>(&block)), 0);
    EXPECT_EQ(Paths().size(), 3u) << command;
    EXPECT_EQ(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND).size() +
                  host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND2).size(),
              1u);
    EXPECT_EQ(host_.waitingShown, 0);
  }
  // Any other command only sets the company and branch.
  api_.ClearRequests();
  block.com_idx = 8;
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 99, reinterpret_cast<LPARAM>(&block)), 0);
  EXPECT_EQ(view->GetCurComIdx(), 8u);
  EXPECT_TRUE(api_.requests().empty());
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, 13, 0), 0);  // no block: nothing
  EXPECT_TRUE(api_.requests().empty());

  // Zoom, manager messages, full screen.
  EXPECT_EQ(view->OnReqGetZoom(), 100);
  view->OnReqSetZoom(130);
  EXPECT_EQ(view->OnReqGetZoom(), 130);
  EXPECT_EQ(view->OnReceivedMsgFromManager(1, 2, 3, 4, nullptr), 0);
  CWnd target;
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), u"full", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, nullptr,
                              nullptr));
  host_.Clear();
  EXPECT_EQ(view->OnReqShowWindow(VEXA_SHOW_FULL_SCREEN, 0, &target, 0), 1);
  EXPECT_EQ(::GetParent(view->m_wndClientReport.GetSafeHwnd()), target.GetSafeHwnd());
  EXPECT_EQ(::GetParent(view->m_wndAttendReport.GetSafeHwnd()), view->m_wndRightTab.GetSafeHwnd());
  EXPECT_TRUE(view->IsFullScreenMode());
  EXPECT_FALSE(host_.calls.empty());
  ::SetParent(view->m_wndClientReport.GetSafeHwnd(), view->m_wndLeftTab.GetSafeHwnd());
  target.DestroyWindow();
}

TEST_F(AttendViewTest, ProfileValuesRoundTrip) {
  platform::AppProfile().WriteProfileInt(u"Settings", u"TrackerPos", 300);
  platform::AppProfile().WriteProfileInt(u"Settings", u"ShowOnlyDepth1", 1);
  platform::AppProfile().WriteProfileInt(u"Settings", u"lastScene", 0);
  CAttendanceManageView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nTrackerPos, 300);
  EXPECT_EQ(view->m_bShowOnlyDepth1, 1);
  EXPECT_EQ(view->m_rcSplitter.left, 300);

  // A drag writes the new position at once.
  const CPoint bar = view->m_rcSplitter.CenterPoint();
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x + 50, bar.y));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x + 50, bar.y));
  EXPECT_EQ(view->m_nTrackerPos, 350);
  EXPECT_EQ(ProfileInt(u"TrackerPos", -100), 350);
  EXPECT_EQ(view->m_rcSplitter.left, 350);
  EXPECT_EQ(RectIn(*view, view->m_wndLeftTab).right, 350);

  // The bar stops where the button is released, also when no move reported
  // the last stretch.
  const CPoint moved = view->m_rcSplitter.CenterPoint();
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(moved.x, moved.y));
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(moved.x - 20, moved.y));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(moved.x - 40, moved.y));
  EXPECT_EQ(view->m_nTrackerPos, 310);
  EXPECT_EQ(ProfileInt(u"TrackerPos", -100), 310);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->m_rcSplitter.CenterPoint().x, moved.y));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(view->m_rcSplitter.CenterPoint().x + 40, moved.y));
  EXPECT_EQ(view->m_nTrackerPos, 350);
  EXPECT_EQ(ProfileInt(u"TrackerPos", -100), 350);

  // Closing writes all three.
  view->RefreshWindow(3, 0, nullptr, nullptr, nullptr, nullptr, u',', 0);
  view->m_bShowOnlyDepth1 = 0;
  platform::AppProfile().WriteProfileInt(u"Settings", u"TrackerPos", 1);
  view->DestroyWindow();
  EXPECT_EQ(ProfileInt(u"TrackerPos", -100), 350);
  EXPECT_EQ(ProfileInt(u"ShowOnlyDepth1", -100), 0);
  EXPECT_EQ(ProfileInt(u"lastScene", -100), 3);

  // The next view opens as the last one was left.
  CAttendanceManageView* next = Open();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->m_nScene, 3);
  EXPECT_FALSE(Shown(next->m_wndLeftTab));
  EXPECT_TRUE(Shown(next->m_wndRightTab));
}

TEST_F(AttendViewTest, TheDraggedSplitterStaysInTheClientAreaAndEscapeCancels) {
  platform::AppProfile().WriteProfileInt(u"Settings", u"TrackerPos", 1);  // a bar at the very edge still drags
  CAttendanceManageView* view = Open();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  const auto at = [](int x, int y) { return static_cast<LPARAM>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); };
  struct Case {
    int from, to;  // press and release
    int expected;  // the new position
  } const cases[] = {{3, 103, 101}, {103, client.right + 200, client.right - 3}, {client.right - 1, -400, 3}};
  for (const Case& c : cases) {
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(c.from, 100));
    EXPECT_EQ(::GetCapture(), view->GetSafeHwnd()) << c.from;
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(c.to, 100));
    view->SendMessage(WM_LBUTTONUP, 0, at(c.to, 100));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(view->m_nTrackerPos, c.expected) << c.to;
    EXPECT_EQ(ProfileInt(u"TrackerPos", -100), c.expected);
    EXPECT_EQ(view->m_rcSplitter.left, c.expected);
  }
  // Escape ends the drag without a new position.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 100));
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(200, 100));
  view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(::GetCapture(), nullptr);
  view->SendMessage(WM_LBUTTONUP, 0, at(200, 100));
  EXPECT_EQ(view->m_nTrackerPos, 3);
  EXPECT_EQ(ProfileInt(u"TrackerPos", -100), 3);
}

}  // namespace
