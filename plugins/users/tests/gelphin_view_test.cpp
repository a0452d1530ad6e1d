// The user management view made under the host: Gelphin from the stage, module 1
// created by the modules-on text "user"; its layout, its profile values, its
// fetches against the web-API stand-in and the deletion right.
#include <gtest/gtest.h>

#include <string>

#include "gelphin_test_host.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "user_records.h"
#include "user_view.h"
#include "business_replies.h"
#include "webapi_standin.h"

namespace {

using gelphin::CGelphinView;
using korvath::testing::Reply;

constexpr char16_t kSection[] = u"Settings\\GELPHIN";

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }
// Shown itself (the view is made hidden, so its children are never visible on screen).
bool Shown(CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }

CRect ChildRect(CWnd* parent, CWnd& child) {
  CRect r;
  ::GetWindowRect(child.m_hWnd, &r);
  ::ScreenToClient(parent->m_hWnd, reinterpret_cast<POINT*>(&r.left));
  ::ScreenToClient(parent->m_hWnd, reinterpret_cast<POINT*>(&r.right));
  return r;
}

class GelphinViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    gelphin_test::ClearGelphinProfile();
    OpenHost();
    ASSERT_TRUE(LoadGelphin());
  }
  void TearDown() override {
    CloseHost();
    gelphin_test::ClearGelphinProfile();
    WebApiTest::TearDown();
  }
  // Module 1 alone, made under the host; null when it was not made.
  CGelphinView* MakeView() {
    if (CreateModules("user") != 1) return nullptr;
    gelphin_test::Pump();
    return ModuleView<CGelphinView>(0, "CGelphinView");
  }
  static std::u16string Caption(CXTPTabControl& tab, int i) {
    CXTPTabManagerItem* item = tab.GetItem(i);
    return item ? std::u16string(item->GetCaption()) : u"<none>";
  }
};

TEST_F(GelphinViewTest, InitialUpdateBuildsToolbarTabsAndListsWithTheirTexts) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->IsInitialized());
  EXPECT_EQ(view->m_pLoginInfo, &user_);
  EXPECT_EQ(view->m_pAppSetting, &settings_);

  ASSERT_TRUE(view->m_wndToolBar.m_hWnd);
  EXPECT_EQ(::GetDlgCtrlID(view->m_wndToolBar.m_hWnd), IDC_GELPHIN_TOOLBAR);
  CXTPControls* controls = view->m_wndToolBar.GetControls();
  ASSERT_NE(controls->FindControl(ID_GELPHIN_REFRESH), nullptr);
  EXPECT_EQ(U(std::u16string(controls->FindControl(ID_GELPHIN_REFRESH)->GetTooltip())), "refresh");
  EXPECT_EQ(U(std::u16string(controls->FindControl(57607)->GetTooltip())), "print");
  EXPECT_TRUE(view->m_wndToolBar.GetImageManager()->Lookup(ID_GELPHIN_REFRESH));
  EXPECT_TRUE(view->m_wndToolBar.GetImageManager()->Lookup(ID_GELPHIN_SMS));
  // The toolbar's own controls, made on the view's answer.
  EXPECT_NE(view->m_pMemberCombo, nullptr);
  EXPECT_NE(view->m_pFilterCombo, nullptr);
  EXPECT_NE(view->m_pFilterCombo2, nullptr);
  EXPECT_NE(view->m_pTypeCombo, nullptr);
  EXPECT_NE(view->m_pPageCombo, nullptr);
  ASSERT_NE(view->m_pSearchEdit, nullptr);
  EXPECT_EQ(U(std::u16string(view->m_pSearchEdit->GetEditHint())), "검색어를 입력해 주세요");
  EXPECT_TRUE(view->m_dtFilterStart.m_hWnd);
  EXPECT_TRUE(view->m_dtFilterEnd.m_hWnd);
  // After the language refresh the member combo box holds the employee item alone.
  ASSERT_EQ(view->m_pMemberCombo->GetCount(), 1);
  EXPECT_EQ(U(std::u16string(view->m_pMemberCombo->GetLBText(0))), "Employee List");
  EXPECT_EQ(view->m_pMemberCombo->GetItemData(0), 2u);
  EXPECT_EQ(view->m_pMemberCombo->GetCurSel(), 0);

  // Tabs and their pages: the first right page is titled "User List" after the language refresh.
  ASSERT_TRUE(view->m_wndLeftTab.m_hWnd);
  ASSERT_TRUE(view->m_wndRightTab.m_hWnd);
  EXPECT_EQ(::GetDlgCtrlID(view->m_wndLeftTab.m_hWnd), IDC_GELPHIN_LEFT_TAB);
  EXPECT_EQ(::GetDlgCtrlID(view->m_wndRightTab.m_hWnd), IDC_GELPHIN_RIGHT_TAB);
  ASSERT_EQ(view->m_wndLeftTab.GetItemCount(), 1);
  EXPECT_EQ(U(Caption(view->m_wndLeftTab, 0)), "Organization");
  ASSERT_EQ(view->m_wndRightTab.GetItemCount(), 4);
  const char* captions[] = {"User List", "Client List", "Attendance List", "Vacation List"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(U(Caption(view->m_wndRightTab, i)), captions[i]) << i;
  EXPECT_TRUE(host_.AskedKeyword(u"employee.list"));
  EXPECT_TRUE(host_.AskedKeyword(u"user.list"));

  // The five lists: id, parent, page and columns of their column sets.
  struct ListCase {
    CMyReportCtrl* list;
    int id;
    CWnd* parent;
    int page;
    int columnSet;
  } lists[] = {
      {&view->m_wndOrgReport, IDC_GELPHIN_ORG_REPORT, &view->m_wndLeftTab, 0, 1},
      {&view->m_wndUserReport, IDC_GELPHIN_USER_REPORT, &view->m_wndRightTab, 0, 2},
      {&view->m_wndClientReport, IDC_GELPHIN_CLIENT_REPORT, &view->m_wndRightTab, 1, 4},
      {&view->m_wndAttendReport, IDC_GELPHIN_ATTEND_REPORT, &view->m_wndRightTab, 2, 5},
      {&view->m_wndVacationReport, IDC_GELPHIN_VACATION_REPORT, &view->m_wndRightTab, 3, 5},
  };
  for (const ListCase& c : lists) {
    ASSERT_TRUE(c.list->m_hWnd) << c.id;
    EXPECT_EQ(::GetDlgCtrlID(c.list->m_hWnd), c.id);
    EXPECT_EQ(::GetParent(c.list->m_hWnd), c.parent->m_hWnd) << c.id;
    auto* tab = static_cast<CXTPTabControl*>(c.parent);
    EXPECT_EQ(tab->GetItem(c.page)->GetHandle(), c.list->m_hWnd) << c.id;
    // One leading column, then the host's columns of the set.
    ASSERT_EQ(c.list->GetColumns()->GetCount(), host_.defaultColumns + 1) << c.id;
    EXPECT_EQ(U(std::u16string(c.list->GetColumns()->GetAt(1)->GetCaption())),
              "gelphin." + std::to_string(c.columnSet) + ".0")
        << c.id;
  }
  // Built once in the initial update (1, 2, 4, 5, 5), then the language refresh (1, 2, 4).
  EXPECT_EQ(host_.AskedColumnSets(u"gelphin"), (std::vector<int>{1, 2, 4, 5, 5, 1, 2, 4}));
  EXPECT_EQ(view->m_wndUserReport.GetFreezeColumnsCount(), 5);

  // Scene 1 shown; the fetch marks.
  EXPECT_TRUE(Shown(view->m_wndToolBar));
  EXPECT_TRUE(Shown(view->m_wndLeftTab));
  EXPECT_TRUE(Shown(view->m_wndRightTab));
  EXPECT_TRUE(Shown(view->m_wndOrgReport));
  EXPECT_TRUE(Shown(view->m_wndUserReport));  // the selected page
  EXPECT_FALSE(Shown(view->m_wndClientReport));
  EXPECT_EQ(view->m_nCurScene, 1);
  EXPECT_EQ(view->m_dwSceneMask, 0xFFu);
  EXPECT_EQ(view->m_nLevelMark, 3);
  EXPECT_EQ(view->m_bFetched, 1);
  EXPECT_EQ(view->m_bBusy, 0);

  // No saved values: the filter runs from 30 days before now to now; user type 2.
  EXPECT_EQ(view->m_nUserType, 2);
  EXPECT_NEAR(static_cast<double>(view->m_tEndDate) - static_cast<double>(view->m_tStartDate), 30.0, 1e-6);
  EXPECT_NEAR(static_cast<double>(view->m_tEndDate), static_cast<double>(COleDateTime::GetCurrentTime()), 1.0 / 24);

  // The window class; a repeated initial update builds nothing again and keeps the date filter.
  TCHAR className[64] = {};
  ::GetClassName(view->m_hWnd, className, 64);
  EXPECT_EQ(U(className), "GelphinView");
  view->m_tStartDate = COleDateTime(2020, 5, 6, 7, 8, 9);
  host_.Clear();
  ::SendMessage(view->m_hWnd, WM_INITIALUPDATE, 0, 0);
  EXPECT_EQ(view->m_tStartDate, COleDateTime(2020, 5, 6, 7, 8, 9));
  EXPECT_TRUE(host_.AskedColumnSets(u"gelphin").empty());
  EXPECT_EQ(view->m_wndRightTab.GetItemCount(), 4);
}

TEST_F(GelphinViewTest, LayoutFollowsTheSplitterAndADragStoresItsPosition) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  ASSERT_GT(client.Width(), 300);
  EXPECT_EQ(view->m_nTrackerPos, -1);

  // Toolbar across the top, 42 high; with no saved position the bar sits 4
  // pixels left of the edge: the left pane has no width, the right pane starts at 2.
  EXPECT_EQ(ChildRect(view, view->m_wndToolBar), CRect(0, 0, client.Width(), GELPHIN_TOOLBAR_HEIGHT));
  EXPECT_EQ(view->m_rcTracker, CRect(-4, GELPHIN_TOOLBAR_HEIGHT, 2, client.bottom));
  EXPECT_EQ(ChildRect(view, view->m_wndLeftTab).Width(), 0);
  EXPECT_EQ(ChildRect(view, view->m_wndRightTab), CRect(2, GELPHIN_TOOLBAR_HEIGHT, client.right, client.bottom));

  // A press on the bar's edge, a move and the release put the bar at 200.
  ::SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 100));
  ::SendMessage(view->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 120));
  ::SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(200, 120));
  EXPECT_EQ(view->m_nTrackerPos, 200);
  EXPECT_EQ(static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", u"TrackerPos", -99)), 200);
  EXPECT_EQ(view->m_rcTracker, CRect(197, GELPHIN_TOOLBAR_HEIGHT, 203, client.bottom));
  EXPECT_EQ(ChildRect(view, view->m_wndLeftTab), CRect(0, GELPHIN_TOOLBAR_HEIGHT, 197, client.bottom));
  EXPECT_EQ(ChildRect(view, view->m_wndRightTab), CRect(203, GELPHIN_TOOLBAR_HEIGHT, client.right, client.bottom));

  // A press beside the bar starts no drag.
  ::SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 100));
  ::SendMessage(view->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 100));
  ::SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 100));
  EXPECT_EQ(view->m_nTrackerPos, 200);

  // The host's scene change lays out again; a hidden left pane gives the right pane its place.
  view->m_bShowLeftPane = 0;
  EXPECT_EQ(view->RefreshWindow(1, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
  EXPECT_EQ(view->m_nScene, 1);
  EXPECT_FALSE(Shown(view->m_wndLeftTab));
  EXPECT_EQ(ChildRect(view, view->m_wndRightTab).left, 203);
}

TEST_F(GelphinViewTest, TheDraggedBarStaysInTheClientAreaAndEscapeLeavesItWhereItWas) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  const auto at = [](int x, int y) { return static_cast<LPARAM>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); };
  struct Case {
    int to;        // where the mouse is released
    int expected;  // the bar's middle then
  } const cases[] = {{client.right + 300, client.right - 3}, {-300, 3}, {120, 120}};
  for (const Case& c : cases) {
    view->m_nTrackerPos = 200;
    view->RecalcLayout();
    ::SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at(199, 100));
    EXPECT_EQ(::GetCapture(), view->m_hWnd);
    ::SendMessage(view->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, at(c.to, 100));
    ::SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, at(c.to, 100));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(view->m_nTrackerPos, c.expected) << c.to;
    EXPECT_EQ(static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", u"TrackerPos", -99)), c.expected);
  }
  // Escape during the drag: the bar and the stored position stay as they were.
  ::SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at(120, 100));
  ::SendMessage(view->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, at(300, 100));
  ::SendMessage(view->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(::GetCapture(), nullptr);
  ::SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, at(300, 100));
  EXPECT_EQ(view->m_nTrackerPos, 120);
  EXPECT_EQ(static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", u"TrackerPos", -99)), 120);
  EXPECT_EQ(view->m_rcTracker.left, 117);
}

TEST_F(GelphinViewTest, ProfileValuesAreReadAtStartAndWrittenOnClose) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(kSection, u"StartTime", u"2025-01-02 03:04:05");
  profile.WriteProfileString(kSection, u"EndTime", u"2025-02-03 23:59:58");
  profile.WriteProfileInt(kSection, u"UserType", 1);
  profile.WriteProfileInt(u"Settings", u"TrackerPos", 150);
  profile.WriteProfileInt(u"Settings", u"ShowOnlyDepth1", 1);
  profile.WriteProfileInt(u"Settings", u"lastScene", 2);

  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nTrackerPos, 150);
  EXPECT_EQ(view->m_bShowOnlyDepth1, 1);
  EXPECT_EQ(view->m_nScene, 2);
  EXPECT_EQ(view->m_nUserType, 1);
  EXPECT_EQ(view->m_tStartDate, COleDateTime(2025, 1, 2, 3, 4, 5));
  EXPECT_EQ(view->m_tEndDate, COleDateTime(2025, 2, 3, 23, 59, 58));
  SYSTEMTIME shown{};
  view->m_dtFilterStart.GetTime(&shown);
  EXPECT_EQ(shown.wYear, 2025);
  EXPECT_EQ(shown.wDay, 2);
  EXPECT_EQ(view->m_rcTracker.left, 147);

  view->m_nUserType = 2;
  view->m_tStartDate = COleDateTime(2024, 12, 31, 8, 0, 9);
  view->m_tEndDate = COleDateTime(2026, 7, 1, 0, 0, 0);
  view->m_nTrackerPos = 260;
  view->m_nScene = 0;
  view->m_bShowOnlyDepth1 = 0;
  CloseHost();  // the frame destroys the view

  EXPECT_EQ(static_cast<int>(profile.GetProfileInt(kSection, u"UserType", -1)), 2);
  EXPECT_EQ(U(profile.GetProfileString(kSection, u"StartTime", u"")), "2024-12-31 08:00:09");
  EXPECT_EQ(U(profile.GetProfileString(kSection, u"EndTime", u"")), "2026-07-01 00:00:00");
  EXPECT_EQ(static_cast<int>(profile.GetProfileInt(u"Settings", u"TrackerPos", -1)), 260);
  EXPECT_EQ(static_cast<int>(profile.GetProfileInt(u"Settings", u"lastScene", -1)), 0);
  EXPECT_EQ(static_cast<int>(profile.GetProfileInt(u"Settings", u"ShowOnlyDepth1", -1)), 0);
}

TEST_F(GelphinViewTest, ALanguageChangeRetitlesColumnsPagesAndTooltips) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  host_.Clear();
  host_.keywords[u"refresh"] = u"새로고침";
  // Not a language change, or no language: nothing happens.
  ::SendMessage(view->m_hWnd, WM_VEXA_STATE_CHANGED, 14, VEXA_LANG_KOREAN);
  ::SendMessage(view->m_hWnd, WM_VEXA_STATE_CHANGED, 15, 0);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_EQ(view->m_nLanguageIdx, VEXA_LANG_ENGLISH);

  ::SendMessage(view->m_hWnd, WM_VEXA_STATE_CHANGED, 15, VEXA_LANG_KOREAN);
  EXPECT_EQ(view->m_nLanguageIdx, VEXA_LANG_KOREAN);
  EXPECT_EQ(U(Caption(view->m_wndLeftTab, 0)), "조직도");
  EXPECT_EQ(U(Caption(view->m_wndRightTab, 0)), "사용자 리스트");
  EXPECT_EQ(U(Caption(view->m_wndRightTab, 1)), "Client List");  // only the first pages are retitled
  ASSERT_EQ(view->m_pMemberCombo->GetCount(), 1);
  EXPECT_EQ(U(std::u16string(view->m_pMemberCombo->GetLBText(0))), "직원 리스트");
  EXPECT_EQ(U(std::u16string(view->m_wndToolBar.GetControls()->FindControl(ID_GELPHIN_REFRESH)->GetTooltip())),
            "새로고침");
  // The organisation, employee and client lists' columns in the new language; the others keep theirs.
  EXPECT_EQ(host_.AskedColumnSets(u"gelphin"), (std::vector<int>{1, 2, 4}));
  for (const gelphin_test::HostCall& c : host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_GET_DATA))
    EXPECT_EQ(c.d3, static_cast<DWORD>(VEXA_LANG_KOREAN));
}

TEST_F(GelphinViewTest, FullScreenMovesTheEmployeeListIntoTheHostsWindow) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  CWnd target;
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), u"full", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
  host_.Clear();
  EXPECT_EQ(view->OnReqShowWindow(SW_SHOW, 0, nullptr, 0), 1);
  EXPECT_EQ(::GetParent(view->m_wndUserReport.m_hWnd), view->m_wndRightTab.m_hWnd);
  EXPECT_TRUE(Shown(*view));
  EXPECT_EQ(view->OnReqShowWindow(VEXA_SHOW_FULL_SCREEN, 0, &target, 0), 1);
  EXPECT_EQ(::GetParent(view->m_wndUserReport.m_hWnd), target.m_hWnd);
  EXPECT_TRUE(view->IsFullScreenMode());
  ASSERT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_FULL_SCREEN).size(), 1u);
  EXPECT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_FULL_SCREEN).at(0).n, 33);
  ::SetParent(view->m_wndUserReport.m_hWnd, view->m_wndRightTab.m_hWnd);
  target.DestroyWindow();
}

// ---- fetches against the web-API stand-in

constexpr char kDeptReply[] =
    "<data><items><item idx=\"10\" br=\"1\" title=\"Sales\" user_cnt=\"2\" depth=\"2\"/>"
    "<item idx=\"11\" br=\"1\" pidx=\"10\" title=\"Team A\" user_cnt=\"1\" depth=\"3\"/></items>"
    "<counts><count depth=\"0\" cnt=\"7\"/><count depth=\"5\" cnt=\"3\"/></counts></data>";
constexpr char kEmployeeReply[] =
    "<data><items><item idx=\"901\" uname=\"Kim\" user_login=\"kim\"/><item idx=\"902\" uname=\"Lee\"/></items>"
    "</data>";

std::string OrgTitle(CXTPReportRecord* rec) {
  return U(std::u16string(rec->GetItem(gelphin::kOrgColTitle)->GetCaption(nullptr)));
}

class GelphinViewFetchTest : public GelphinViewTest {
 protected:
  void SetUp() override {
    GelphinViewTest::SetUp();
    api_.AddRoute("erp/dept_list", Reply::Ok(kDeptReply));
    api_.AddRoute("erp/employee_list", Reply::Ok(kEmployeeReply));
    UseWebApi(api_.base_url());
  }
  static int Rows(CMyReportCtrl& list) { return list.GetRecords()->GetCount(); }
  int CountRequests(const std::string& path) const {
    int n = 0;
    for (const auto& r : api_.requests()) n += r.path.find(path) != std::string::npos;
    return n;
  }
};

TEST_F(GelphinViewFetchTest, TheFirstFetchFillsTheTreeAndTheEmployeeList) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(CountRequests("erp/dept_list"), 1);
  EXPECT_EQ(CountRequests("erp/employee_list"), 1);
  const auto employees = api_.requests().back();
  EXPECT_EQ(employees.Field("page").value_or(""), "1");
  EXPECT_EQ(employees.Field("cnt").value_or(""), "10");

  // The company row with its units and the un-organised row.
  ASSERT_EQ(Rows(view->m_wndOrgReport), 1);
  CXTPReportRecord* company = view->m_wndOrgReport.GetRecords()->GetAt(0);
  EXPECT_EQ(OrgTitle(company), "ACME (7)");
  ASSERT_EQ(company->GetChilds()->GetCount(), 2);
  EXPECT_EQ(OrgTitle(company->GetChilds()->GetAt(0)), "Sales (2)");
  EXPECT_EQ(OrgTitle(company->GetChilds()->GetAt(0)->GetChilds()->GetAt(0)), "Team A (1)");
  EXPECT_EQ(OrgTitle(company->GetChilds()->GetAt(1)), "Un-Organized Users (3)");
  EXPECT_EQ(view->m_nUnorganizedCnt, 3);

  ASSERT_EQ(Rows(view->m_wndUserReport), 2);
  EXPECT_EQ(Rows(view->m_wndClientReport), 0);
  EXPECT_EQ(view->m_bBusy, 0);
}

TEST_F(GelphinViewFetchTest, TheFirstShowingFetchesNothingMoreOnceTheHostsStartFetched) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(CountRequests("erp/dept_list"), 1);
  view->ShowWindow(SW_SHOW);
  ::SendMessage(view->m_hWnd, WM_VEXA_INITIALIZED, 0, 0);
  gelphin_test::Pump();
  EXPECT_EQ(CountRequests("erp/dept_list"), 1);

  // Without the first fetch, the first showing starts it.
  view->m_bFetched = 0;
  view->ShowWindow(SW_HIDE);
  view->ShowWindow(SW_SHOW);
  EXPECT_EQ(view->m_bFetched, 1);
  EXPECT_EQ(CountRequests("erp/dept_list"), 2);
}

TEST_F(GelphinViewFetchTest, HostDrivenFetchesAlwaysFillTheEmployeeList) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  // Whatever list kind and whichever page is shown, employee rows go to the employee list.
  struct Case {
    int listKind;
    int page;
  } cases[] = {{GELPHIN_LIST_KIND_EMPLOYEES, 0}, {GELPHIN_LIST_KIND_EMPLOYEES, 1}, {0, 1}, {0, 2}, {0, 3}};
  for (const Case& c : cases) {
    view->m_wndUserReport.ResetContent();
    api_.ClearRequests();
    view->m_nListKind = c.listKind;
    view->m_wndRightTab.SetCurSel(c.page);
    EXPECT_EQ(view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr), 0);
    EXPECT_EQ(CountRequests("erp/employee_list"), 1) << c.listKind << "/" << c.page;
    EXPECT_EQ(Rows(view->m_wndUserReport), 2) << c.listKind << "/" << c.page;
    for (CMyReportCtrl* other : {&view->m_wndClientReport, &view->m_wndAttendReport, &view->m_wndVacationReport})
      EXPECT_EQ(Rows(*other), 0) << c.listKind << "/" << c.page;
  }
  // Another message of the host fetches nothing.
  api_.ClearRequests();
  EXPECT_EQ(view->OnReceivedMsgFromManager(2, 78, 0, 0, nullptr), 0);
  EXPECT_EQ(view->OnReceivedMsgFromManager(1, 79, 0, 0, nullptr), 0);
  EXPECT_EQ(api_.request_count(), 0u);

  // The host's commands 13 and 46 fetch under the waiting window; 3 only changes company and branch.
  // A command without its block changes neither company nor branch, and still fetches.
  api_.ClearRequests();
  ::SendMessage(view->m_hWnd, WM_VEXA_RUN_CMD, 13, 0);
  EXPECT_EQ(CountRequests("erp/dept_list"), 1);
  VexaRunCmdParams_s params{};
  params.com_idx = 3;
  params.branch_idx = 8;
  for (WPARAM cmd : {13, 46, 3}) {
    api_.ClearRequests();
    host_.Clear();
    ::SendMessage(view->m_hWnd, WM_VEXA_RUN_CMD, cmd, reinterpret_cast<LPARAM>(&params));
    EXPECT_EQ(view->GetCurBranchIdx(), 8u);
    const bool fetches = cmd != 3;
    EXPECT_EQ(CountRequests("erp/dept_list"), fetches ? 1 : 0) << cmd;
    EXPECT_EQ(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND).size(), fetches ? 1u : 0u) << cmd;
    EXPECT_EQ(host_.waitingShown, 0) << cmd;
    if (fetches) {
      EXPECT_EQ(U(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND).at(0).t1), "Fetching data");
      EXPECT_EQ(U(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND).at(0).t2), "Please wait.....");
    }
  }
}

TEST_F(GelphinViewFetchTest, AFetchWhileBusyOrLoggedOutIsRefusedAndChangesNoList) {
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Rows(view->m_wndUserReport), 2);
  ASSERT_EQ(Rows(view->m_wndOrgReport), 1);

  api_.ClearRequests();
  view->m_bBusy = 1;
  view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(Rows(view->m_wndUserReport), 2);
  EXPECT_EQ(Rows(view->m_wndOrgReport), 1);
  EXPECT_EQ(view->m_bBusy, 1);

  view->m_bBusy = 0;
  user_.user_idx = 0;
  view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(Rows(view->m_wndUserReport), 2);

  // A failed reply leaves the lists emptied.
  user_.user_idx = 12;
  api_.ClearRoutes();
  view->OnReceivedMsgFromManager(2, 79, 0, 0, nullptr);
  EXPECT_EQ(CountRequests("erp/dept_list"), 1);
  EXPECT_EQ(Rows(view->m_wndUserReport), 0);
  EXPECT_EQ(Rows(view->m_wndOrgReport), 0);
  EXPECT_EQ(view->m_bBusy, 0);
}

TEST_F(GelphinViewFetchTest, DeletingEmployeesNeedsTheLevelThatAddingNeeds) {
  korvath::testing::SaveHandlerOptions confirm;
  confirm.first_item = 1;
  confirm.text = "";
  api_.AddHandler("member/user-update", korvath::testing::SaveResultHandler(confirm));
  CGelphinView* view = MakeView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_wndUserReport.GetRows()->GetCount(), 2);

  struct Case {
    BYTE level;
    int deleted;
  } cases[] = {{0, 0}, {10, 0}, {79, 0}, {80, 1}};
  for (const Case& c : cases) {
    api_.ClearRequests();
    user_.level = c.level;
    view->m_wndUserReport.GetRows()->GetAt(0)->SetSelected(TRUE);
    int deleted = -1, failed = -1;
    EXPECT_EQ(view->DeleteEmployeesFromServer(&deleted, &failed), c.deleted) << int{c.level};
    EXPECT_EQ(deleted, c.deleted) << int{c.level};
    EXPECT_EQ(failed, 0) << int{c.level};
    EXPECT_EQ(CountRequests("member/user-update"), c.deleted) << int{c.level};
  }
  EXPECT_EQ(LastRequest().Field("in_pk_1").value_or(""), "901");
  EXPECT_EQ(view->m_wndUserReport.GetRows()->GetCount(), 1);
}

}  // namespace
