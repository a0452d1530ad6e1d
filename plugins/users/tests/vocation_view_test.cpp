// The vacation view made under the host: Gelphin from the stage with no
// modules-on text (the only way module 3 is made), its layout, year box,
// profile values, language and host requests, and the splitter drag.
#include <gtest/gtest.h>

#include <algorithm>

#include "gelphin_test_host.h"
#include "platform/base/systime.h"
#include "platform/sys/module.h"
#include "platform/ui/shell.h"
#include "platform/kits/commandbars/toolbar.h"
#include "vexa_exports.h"
#include "vocation_rules.h"
#include "vocation_view.h"
#include "window_shot.h"

namespace {

using gelphin::CVocationManageView;
using gelphin_test::HostCall;

int Profile(LPCWSTR entry) {
  return static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", entry, -12345));
}

class VocationViewTest : public gelphin_test::HostFixture<> {
 protected:
  void SetUp() override {
    ClearProfile();
    OpenHost();
    ASSERT_TRUE(LoadGelphin());
  }
  void TearDown() override {
    CloseHost();
    ClearProfile();
  }
  static void ClearProfile() {
    gelphin_test::ClearGelphinProfile();
    for (LPCWSTR entry : {VACATION_PROFILE_TRACKER_POS, VACATION_PROFILE_SHOW_ONLY_DEPTH1})
      platform::AppProfile().WriteProfileString(VACATION_PROFILE_SECTION, entry, nullptr);
  }
  // All three modules (no modules-on text); the vacation view is the third.
  CVocationManageView* OpenView() {
    if (CreateModules(nullptr) != 3) return nullptr;
    return ModuleView<CVocationManageView>(2, "CVocationManageView");
  }
  // A second vacation view made like the frame makes one, with `option` as the view base's option word.
  CVocationManageView* MakeView(DWORD option) {
    CVocationManageView* first = ModuleView<CVocationManageView>(2, "CVocationManageView");
    if (!first) return nullptr;
    auto* view = static_cast<CVocationManageView*>(first->GetRuntimeClass()->CreateObject());
    view->m_dwWord2 = option;
    view->SetSharedWnds(&shared_);
    if (!view->Create(nullptr, u"", WS_CHILD, CRect(0, 36, 820, 720), &main_, 0xE9F0)) return nullptr;
    view->SendMessage(WM_INITIALUPDATE, 0, 0);
    return view;
  }
  static std::u16string ColumnName(CVocationManageView* view, int column) {
    return std::u16string(view->m_wndGrid.GetColumnsInfo().GetColumnName(column).GetString());
  }
};

TEST_F(VocationViewTest, BuildsItsToolbarPagesGridAndChartOnce) {
  host_.columns[{u"gelphin", 5}] = {u"Name;Dept;Days;Used;Left;Remark", u"", u"t;t;n;n;n;t", u"n;n;n;n;n;n",
                                    u"90;70;40;40;40;120"};
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsInitialized());
  EXPECT_EQ(view->m_pLoginInfo, &user_);
  EXPECT_EQ(view->m_nShownPage, 1);

  // The toolbar: the commands in resource order, separators as group marks.
  CXTPControls* controls = view->m_wndToolBar.GetControls();
  const int ids[] = {542, 787, 899, 434, 57607, 481, 57603, 557, 715, 283, 597, 670, 572};
  ASSERT_EQ(controls->GetCount(), 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(controls->GetAt(i)->GetID(), ids[i]) << i;
    EXPECT_EQ(controls->GetAt(i)->GetBeginGroup(), ids[i] == 481 || ids[i] == 597) << ids[i];
  }
  EXPECT_EQ(view->m_wndToolBar.GetDlgCtrlID(), XTP_IDW_TOOLBAR);
  for (auto [id, combo] : {std::pair{283, view->m_pYearCombo}, std::pair{787, view->m_pSelectCombo1},
                           std::pair{557, view->m_pSelectCombo2}}) {
    ASSERT_NE(combo, nullptr) << id;
    EXPECT_EQ(controls->FindControl(id), combo);
    EXPECT_FALSE(combo->GetDropDownListStyle()) << id;  // editable
    EXPECT_EQ(combo->GetWidth(), 100);
  }
  for (auto [id, picker] : {std::pair{899, &view->m_dtFilterStart}, std::pair{434, &view->m_dtFilterEnd}}) {
    ASSERT_EQ(controls->FindControl(id)->GetType(), xtpControlCustom) << id;
    EXPECT_EQ(static_cast<CXTPControlCustom*>(controls->FindControl(id))->GetControl(), picker);
    SYSTEMTIME t{};
    EXPECT_EQ(picker->GetTime(&t), static_cast<DWORD>(GDT_NONE)) << id;  // the empty date
    CRect r;
    picker->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 22);
  }

  // The left page: the grid, with its columns from the host's "gelphin" set 5 (a leading unnamed one first).
  ASSERT_EQ(view->m_wndLeftTab.GetDlgCtrlID(), 4215);
  ASSERT_EQ(view->m_wndLeftTab.GetItemCount(), 1);
  EXPECT_EQ(std::u16string(view->m_wndLeftTab.GetItem(0)->GetCaption().GetString()), u"Organization");
  EXPECT_EQ(view->m_wndLeftTab.GetItem(0)->GetHandle(), view->m_wndGrid.GetSafeHwnd());
  EXPECT_EQ(view->m_wndGrid.GetDlgCtrlID(), 4216);
  EXPECT_EQ(::GetParent(view->m_wndGrid.GetSafeHwnd()), view->m_wndLeftTab.GetSafeHwnd());
  ASSERT_EQ(view->m_wndGrid.GetColumnCount(), 7);
  EXPECT_EQ(ColumnName(view, 0), u"");
  EXPECT_EQ(ColumnName(view, 1), u"Name");
  EXPECT_EQ(ColumnName(view, 6), u"Remark");
  EXPECT_EQ(view->m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], nullptr);  // the packet's buffers were freed
  {
    // The host's column request, seen on a vacation view made alone (the other
    // two modules ask for their own column sets as they start).
    host_.Clear();
    CVocationManageView* alone = MakeView(view->m_dwWord2);
    ASSERT_NE(alone, nullptr);
    const std::vector<HostCall> asked = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_GET_DATA);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].t1, u"gelphin");
    EXPECT_EQ(asked[0].n, 5);
    EXPECT_EQ(asked[0].d1, 3u);   // the user's company
    EXPECT_EQ(asked[0].d2, 12u);  // and user index
    EXPECT_EQ(asked[0].d3, static_cast<DWORD>(VEXA_LANG_ENGLISH));
    alone->DestroyWindow();
  }

  // Grid options: read-only, a 30-pixel row header, two header lines with the two spanning cells.
  EXPECT_TRUE(view->m_wndGrid.IsReadOnly());
  EXPECT_EQ(view->m_wndGrid.GetRowHeaderWidth(), 30);
  CBCGPGridColumnsInfoEx& header = view->m_wndGrid.GetColumnsInfoEx();
  EXPECT_EQ(header.GetHeaderLineCount(), 2);
  ASSERT_EQ(header.GetHeaderItemCount(), 2);
  EXPECT_EQ(std::u16string(header.GetHeaderItem(0)->m_strCaption.GetString()), u"1");
  EXPECT_EQ(header.GetHeaderItem(0)->m_arrColumns.GetSize(), 3);
  EXPECT_EQ(header.GetHeaderItem(0)->m_nAlign, HDF_CENTER);
  EXPECT_EQ(std::u16string(header.GetHeaderItem(1)->m_strCaption.GetString()), u"Vehicle Id");
  EXPECT_EQ(header.GetHeaderItem(1)->m_arrColumns.GetAt(0), 3u);
  EXPECT_EQ(header.GetHeaderItem(1)->m_arrColumns.GetAt(1), 4u);
  EXPECT_TRUE(header.IsColumnMultiLine(5));
  EXPECT_FALSE(header.IsColumnMultiLine(4));

  // The right page: the chart.
  ASSERT_EQ(view->m_wndRightTab.GetDlgCtrlID(), 4217);
  ASSERT_EQ(view->m_wndRightTab.GetItemCount(), 1);
  EXPECT_EQ(std::u16string(view->m_wndRightTab.GetItem(0)->GetCaption().GetString()), u"Vacation Analyze by User");
  EXPECT_EQ(view->m_wndRightTab.GetItem(0)->GetHandle(), view->m_wndChart.GetSafeHwnd());
  EXPECT_EQ(view->m_wndChart.GetDlgCtrlID(), 2011);
  // The layout: the toolbar over the width, the two pages under it on either side of the bar, which sits in
  // the middle while no position is stored.
  CRect client;
  view->GetClientRect(&client);
  ASSERT_EQ(client.Width(), 820);
  auto placed = [view](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    view->ScreenToClient(&r);
    return r;
  };
  const CRect bar = view->m_rcTracker;
  EXPECT_EQ(bar.left, 407);
  EXPECT_EQ(bar.Width(), 6);
  EXPECT_EQ(bar.top, 42);
  EXPECT_EQ(bar.bottom, client.bottom);
  const CRect toolbar = placed(view->m_wndToolBar), left = placed(view->m_wndLeftTab),
              right = placed(view->m_wndRightTab);
  EXPECT_EQ(toolbar.left, 0);
  EXPECT_EQ(toolbar.top, 0);
  EXPECT_EQ(toolbar.Width(), 820);
  EXPECT_EQ(toolbar.Height(), 42);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.top, 42);
  EXPECT_EQ(left.right, bar.left);
  EXPECT_EQ(left.bottom, client.bottom);
  EXPECT_EQ(right.left, bar.right);
  EXPECT_EQ(right.right, 820);
  for (CWnd* w : {static_cast<CWnd*>(&view->m_wndToolBar), static_cast<CWnd*>(&view->m_wndLeftTab),
                  static_cast<CWnd*>(&view->m_wndRightTab)})
    EXPECT_TRUE(w->GetStyle() & WS_VISIBLE);
  // A new size lays the view out again.
  view->MoveWindow(0, 36, 600, 500, TRUE);
  EXPECT_EQ(view->m_rcTracker.left, 297);
  EXPECT_EQ(placed(view->m_wndRightTab).right, 600);

  // A second initial update changes nothing and asks the host nothing.
  host_.Clear();
  view->SendMessage(WM_INITIALUPDATE, 0, 0);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_EQ(view->m_wndLeftTab.GetItemCount(), 1);
  EXPECT_EQ(view->m_wndRightTab.GetItemCount(), 1);
  EXPECT_EQ(view->m_wndToolBar.GetControls()->GetCount(), 13);
  EXPECT_EQ(view->m_pYearCombo->GetCount(), 11);
}

TEST_F(VocationViewTest, WithoutTheGridOptionTheLeftTabHasNoPageAndTheGridIsGone) {
  ASSERT_NE(OpenView(), nullptr);
  CVocationManageView* view = MakeView(0xFFFE);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_wndLeftTab.GetItemCount(), 0);
  EXPECT_EQ(view->m_wndGrid.GetSafeHwnd(), nullptr);
  EXPECT_EQ(view->m_wndRightTab.GetItemCount(), 1);  // the chart page stays
  view->DestroyWindow();
}

TEST_F(VocationViewTest, TheYearBoxListsThisYearAndTheTenBefore) {
  // The rule, for the year 2026.
  const std::vector<CString> texts = gelphin::VacationYearTexts(2026);
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(std::u16string(texts.front().GetString()), u"2026");
  EXPECT_EQ(std::u16string(texts[1].GetString()), u"2025");
  EXPECT_EQ(std::u16string(texts.back().GetString()), u"2016");

  // The box, for this year.
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const std::vector<CString> expected = gelphin::VacationYearTexts(now.wYear);
  CXTPControlComboBox* years = view->m_pYearCombo;
  ASSERT_EQ(years->GetCount(), 11);
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(std::u16string(years->GetLBText(i).GetString()), std::u16string(expected[i].GetString())) << i;
  EXPECT_EQ(years->GetCurSel(), 0);
  EXPECT_EQ(view->m_pSelectCombo1->GetCount(), 0);  // the selection boxes stay empty
  EXPECT_EQ(view->m_pSelectCombo2->GetCount(), 0);
}

TEST_F(VocationViewTest, TheTwoProfileValuesRoundTrip) {
  // Nothing stored: the construction values; closing writes them.
  {
    CVocationManageView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nTrackerPos, -1);
    EXPECT_EQ(view->m_bShowOnlyDepth1, 0);
    loader_.UnloadAllDLLs();
    EXPECT_EQ(Profile(u"Vacation-TrackerPos"), -1);
    EXPECT_EQ(Profile(u"Vacation-ShowOnlyDepth1"), 0);
  }
  // Stored values are read at creation; changed ones are written when the window goes.
  platform::AppProfile().WriteProfileInt(u"Settings", u"Vacation-TrackerPos", 260);
  platform::AppProfile().WriteProfileInt(u"Settings", u"Vacation-ShowOnlyDepth1", 1);
  ASSERT_TRUE(LoadGelphin());
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_nTrackerPos, 260);
  EXPECT_EQ(view->m_bShowOnlyDepth1, 1);
  view->m_nTrackerPos = 333;
  view->m_bShowOnlyDepth1 = 0;
  loader_.UnloadAllDLLs();
  EXPECT_EQ(Profile(u"Vacation-TrackerPos"), 333);
  EXPECT_EQ(Profile(u"Vacation-ShowOnlyDepth1"), 0);
}

TEST_F(VocationViewTest, ALanguageChangeRetitlesTheGridAndTheChart) {
  host_.columns[{u"gelphin", 5}] = {u"Name;Days", u"", u"t;n", u"n;n", u"90;40"};
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_wndGrid.GetColumnCount(), 3);
  host_.Clear();

  // lParam 0: nothing changes, nothing is asked.
  view->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, 0);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_EQ(view->GetCurLanguage(), VEXA_LANG_ENGLISH);
  EXPECT_EQ(view->m_wndChart.GetContent()->GetTitles()->GetCount(), 0);

  // Korean: the same columns re-titled (nothing added), the chart's first title from "vacation.title".
  host_.columns[{u"gelphin", 5}] = {u"이름;일수;덤", u"", u"t;n;t", u"n;n;n", u"95;0;50"};
  view->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, VEXA_LANG_KOREAN);
  EXPECT_EQ(view->GetCurLanguage(), VEXA_LANG_KOREAN);
  ASSERT_EQ(view->m_wndGrid.GetColumnCount(), 3);
  EXPECT_EQ(ColumnName(view, 1), u"이름");
  EXPECT_EQ(ColumnName(view, 2), u"일수");
  EXPECT_EQ(view->m_wndGrid.GetColumnsInfo().GetColumnWidth(1), 95);
  EXPECT_FALSE(view->m_wndGrid.GetColumnsInfo().GetColumnVisible(2));  // width 0
  const std::vector<HostCall> asked = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_GET_DATA);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].d1, 3u);
  EXPECT_EQ(asked[0].d2, 12u);
  EXPECT_EQ(asked[0].d3, static_cast<DWORD>(VEXA_LANG_KOREAN));
  const std::vector<HostCall> keyword = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_GET_KEYWORD);
  ASSERT_EQ(keyword.size(), 1u);
  EXPECT_EQ(keyword[0].t1, u"vacation.title");
  EXPECT_EQ(keyword[0].d1, 3u);
  EXPECT_EQ(keyword[0].d3, static_cast<DWORD>(VEXA_LANG_KOREAN));
  ASSERT_EQ(view->m_wndChart.GetContent()->GetTitles()->GetCount(), 1);
  EXPECT_EQ(std::u16string(view->m_wndChart.GetContent()->GetTitles()->GetAt(0)->GetText().GetString()), u"휴가");

  // The host's own text; a language of 0 or below means the current one; the title is replaced, not added.
  host_.keywords[u"vacation.title"] = u"Urlaub";
  EXPECT_EQ(view->RefreshUITextByLanguageId(0), 1);
  EXPECT_EQ(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_GET_KEYWORD).back().d3, static_cast<DWORD>(VEXA_LANG_KOREAN));
  ASSERT_EQ(view->m_wndChart.GetContent()->GetTitles()->GetCount(), 1);
  EXPECT_EQ(std::u16string(view->m_wndChart.GetContent()->GetTitles()->GetAt(0)->GetText().GetString()), u"Urlaub");
}

TEST_F(VocationViewTest, AnswersTheHostsViewRequests) {
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // Zoom: 100 at first, then what the host set.
  auto getZoom = reinterpret_cast<VEXA_GetZoom_t>(::GetProcAddress(h_, "VEXA_GetZoom"));
  auto setZoom = reinterpret_cast<VEXA_SetZoom_t>(::GetProcAddress(h_, "VEXA_SetZoom"));
  ASSERT_TRUE(getZoom && setZoom);
  EXPECT_EQ(getZoom(2), 100);
  EXPECT_EQ(setZoom(2, 150), 150);
  EXPECT_EQ(getZoom(2), 150);

  // A refresh stores the scene and answers 1.
  auto refresh = reinterpret_cast<VEXA_RefreshWindow_t>(::GetProcAddress(h_, "VEXA_RefreshWindow"));
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh(2, 4, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
  EXPECT_EQ(view->m_nScene, 4);
  EXPECT_EQ(view->OnReceivedMsgFromManager(1, 109, 0, 0, nullptr), 0);
  EXPECT_EQ(view->_IsReportItemCellEditable(nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr), 0);

  // The run command block names the company and branch; commands 13 and 46 show and close the waiting window.
  struct Case {
    WPARAM command;
    size_t waits;
  } const cases[] = {{13, 1}, {46, 1}, {7, 0}};
  DWORD company = 20;
  for (const Case& c : cases) {
    host_.Clear();
    VexaRunCmdParams_s block{};
    block.com_idx = ++company;
    block.branch_idx = company + 100;
    view->SendMessage(WM_VEXA_RUN_CMD, c.command, reinterpret_cast<LPARAM>(&block));
    EXPECT_EQ(view->GetCurComIdx(), company);
    EXPECT_EQ(view->GetCurBranchIdx(), company + 100);
    const std::vector<HostCall> shown = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND);
    ASSERT_EQ(shown.size(), c.waits) << c.command;
    if (c.waits) {
      EXPECT_EQ(shown[0].t1, u"Fetching data.");
      EXPECT_EQ(shown[0].t2, u"Please wait.....");
    }
    EXPECT_EQ(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_HIDE_WAITING_WND).size(), c.waits);
    EXPECT_EQ(host_.waitingShown, 0);
  }
  // Without a block the company and branch stay.
  view->SendMessage(WM_VEXA_RUN_CMD, 13, 0);
  EXPECT_EQ(view->GetCurComIdx(), company);
}

TEST_F(VocationViewTest, TheSaveButtonIsForEditorsAndDoesNothing) {
  struct Case {
    BYTE level;
    BOOL enabled;
  } const cases[] = {{3, FALSE}, {4, TRUE}, {90, TRUE}};
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CXTPControl* save = view->m_wndToolBar.GetControls()->FindControl(57603);
  ASSERT_NE(save, nullptr);
  for (const Case& c : cases) {
    user_.level = c.level;
    view->m_wndToolBar.OnUpdateCmdUI();
    EXPECT_EQ(save->GetEnabled(), c.enabled) << int(c.level);
    host_.Clear();
    const int columns = view->m_wndGrid.GetColumnCount();
    view->SendMessage(WM_COMMAND, MAKEWPARAM(57603, BN_CLICKED), 0);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(451, BN_CLICKED), 0);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(57634, BN_CLICKED), 0);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(481, BN_CLICKED), 0);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(57607, BN_CLICKED), 0);  // no print of an empty view
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_EQ(view->m_wndGrid.GetColumnCount(), columns);
  }
}

TEST_F(VocationViewTest, TheSplitterDragMovesAndStoresThePosition) {
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->MoveWindow(0, 36, 820, 684, TRUE);
  // A press beside the bar starts nothing.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
  EXPECT_EQ(::GetCapture(), nullptr);

  struct Case {
    int scene;
    int to;        // where the mouse is released
    int expected;  // the new position
  } const cases[] = {{0, 160, 160}, {2, 40, 40}, {0, -300, 3}};
  for (const Case& c : cases) {
    view->m_nTrackerPos = 100;
    view->RefreshWindow(c.scene, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);  // a drag starts in every scene
    ASSERT_EQ(view->m_rcTracker.left, 97);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
    EXPECT_EQ(::GetCapture(), view->GetSafeHwnd()) << c.to;
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(c.to), 200));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(c.to), 200));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(view->m_nTrackerPos, c.expected) << c.to;
    EXPECT_EQ(Profile(u"Vacation-TrackerPos"), c.expected);  // written at once
    EXPECT_EQ(view->m_rcTracker.left + 3, std::max(c.expected, 3));  // laid out again
  }
  // Escape puts the bar back: the position stays.
  view->m_nTrackerPos = 100;
  view->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
  view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(view->m_nTrackerPos, 100);
}

TEST_F(VocationViewTest, TheBarIsDrawnAndTakesTheSplitCursorOnlyInSceneZero) {
  CVocationManageView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->MoveWindow(0, 36, 820, 684, TRUE);
  view->ShowWindow(SW_SHOW);
  main_.ShowWindow(SW_SHOW);
  view->m_nTrackerPos = 403;
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  for (int scene : {0, 1, 0, 3}) {
    view->RefreshWindow(scene, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
    view->UpdateWindow();
    ASSERT_EQ(view->m_rcTracker.left, 400);
    const COLORREF bar = korvath::testing::PixelOf(view->GetSafeHwnd(), 403, 400);
    EXPECT_EQ(bar == shadow, scene == 0) << scene;

    POINT inside{403, 400};
    ::ClientToScreen(view->GetSafeHwnd(), &inside);
    ::SetCursorPos(inside.x, inside.y);
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor() == view->m_hSplitCursor, scene == 0) << scene;
  }
}

TEST(VocationRules, WorkbookNamesStopTheDropReading) {
  struct Case {
    const char16_t* name;
    bool workbook;
  } const cases[] = {{u"a.xls", true},    {u"B.XLSX", true}, {u"c.XlSx", true},   {u"d.xlsm", false},
                     {u"xls", false},     {u"e.csv", false}, {u"f.xls.txt", false}, {u"dir.x/g.xls", true}};
  for (const Case& c : cases) EXPECT_EQ(gelphin::IsWorkbookFileName(CString(c.name)), c.workbook) << platform::WideToUtf8(c.name);
  int workbook = 7;
  EXPECT_TRUE(gelphin::ReadDroppedFileNames(nullptr, &workbook).empty());
  EXPECT_EQ(workbook, -1);
}

}  // namespace
