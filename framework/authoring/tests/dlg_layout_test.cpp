// The column-definition dialog's layout as a function of the client size, the
// left panel and the splitter position; the splitter drag with its rubber
// band; the menu-type arrangement and the column display of the field grid.
#include <gtest/gtest.h>

#include <QRubberBand>

#include "coldef_dlg_fixture.h"
#include "coldef_records.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"

namespace {

using L = CPlugInColDefDlg;

CRect Strip(int x, int cx, int cy) { return CRect(x, 0, x + cx, cy); }

TEST(DlgLayout, PanelsRightColumnAndSelectorStripForClientSizes) {
  const struct {
    int cx, cy;
    BOOL left;
    int pos, type;
    BOOL movesLeft;
    CRect leftTab, workTab, hot;
  } cases[] = {
      // Left panel shown, PC menu: the bar at the position, the work area up to the right column.
      {1200, 700, TRUE, 200, 1, TRUE, {0, 0, 197, 700}, {203, 0, 1019, 700}, {197, 0, 206, 700}},
      {800, 600, TRUE, 400, 1, TRUE, {0, 0, 397, 600}, {403, 0, 619, 600}, {397, 0, 406, 600}},
      // Hidden: the left tab stays where it was, the work area starts at 6.
      {1200, 700, FALSE, 3, 1, FALSE, {}, {6, 0, 1025, 700}, {0, 0, 9, 700}},
      {1200, 700, FALSE, 250, 1, FALSE, {}, {6, 0, 1025, 700}, {247, 0, 256, 700}},
      // Web page menu: the left panel reaches the right column, no work area.
      {1200, 700, TRUE, 200, 2, TRUE, {0, 0, 1022, 700}, {1028, 0, 1028, 700}, {197, 0, 206, 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy << " left " << c.left << " pos " << c.pos << " type "
                                    << c.type);
    const L::layout_s l = L::ColDefLayout(c.cx, c.cy, c.left, c.pos, c.type);
    EXPECT_EQ(l.moveLeftTab, c.movesLeft);
    if (c.movesLeft) {
      EXPECT_EQ(l.leftTab, c.leftTab);
    }
    EXPECT_EQ(l.workTab, c.workTab);
    EXPECT_EQ(l.hot, c.hot);
    // The right column always starts 176 from the right edge.
    const int R = c.cx - 176;
    EXPECT_EQ(l.Of(IDC_COLDEF_MENU_TYPE), CRect(R, 25, R + 170, 245));
    EXPECT_EQ(l.Of(IDC_COLDEF_KEYWORD), CRect(R + 50, 115, R + 120, 140));
    EXPECT_EQ(l.Of(IDC_COLDEF_BTN_FIND), CRect(R + 120, 115, R + 170, 140));
    EXPECT_EQ(l.Of(IDC_COLDEF_REVISION), CRect(R + 130, 145, R + 170, 170));
    EXPECT_EQ(l.Of(IDC_COLDEF_CHK_LEFT_PANEL), CRect(R, 197, R + 170, 219));
    EXPECT_EQ(l.Of(IDC_COLDEF_BTN_UPLOAD), CRect(R + 82, 256, R + 170, 291));
    EXPECT_EQ(l.Of(IDC_COLDEF_SQL_TEXT), CRect(R, 330, R + 170, 430));
    EXPECT_EQ(l.Of(IDC_COLDEF_BTN_WEB), CRect(R, 541, R + 170, 576));
    // The selector strip follows the splitter position.
    EXPECT_EQ(l.Of(IDC_COLDEF_LBL_TAB_COUNT), Strip(c.pos + 270, 40, 20));
    EXPECT_EQ(l.Of(IDC_COLDEF_SCREENS), Strip(c.pos + 315, 50, 220));
    EXPECT_EQ(l.Of(IDC_COLDEF_TABS), Strip(c.pos + 370, 130, 220));
    EXPECT_EQ(l.Of(IDC_COLDEF_LBL_CODE), Strip(c.pos + 505, 40, 20));
    EXPECT_EQ(l.Of(IDC_COLDEF_MODULE_CODE), Strip(c.pos + 550, 200, 20));
    EXPECT_EQ(l.controls.size(), 27u);
  }
}

TEST(DlgLayout, SplitterBarRect) {
  EXPECT_EQ(L::SplitterBarRect(500, TRUE, 200), CRect(197, 0, 203, 500));
  EXPECT_EQ(L::SplitterBarRect(500, FALSE, 200), CRect(0, 0, 6, 500));
}

class DlgLayoutTest : public coldef_test::ColDefDlgTest {
 protected:
  CRect ChildRect(HWND child) {
    CRect r;
    ::GetWindowRect(child, &r);
    ::ScreenToClient(dlg_->m_hWnd, reinterpret_cast<POINT*>(&r.left));
    ::ScreenToClient(dlg_->m_hWnd, reinterpret_cast<POINT*>(&r.right));
    return r;
  }
  CRect Client() {
    CRect c;
    dlg_->GetClientRect(&c);
    return c;
  }
  void Mouse(UINT message, int x, int y) {
    ::SendMessage(dlg_->m_hWnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
  }
  void Drag(int fromX, int toX) {
    Mouse(WM_LBUTTONDOWN, fromX, 50);
    Mouse(WM_MOUSEMOVE, (fromX + toX) / 2, 50);
    Mouse(WM_MOUSEMOVE, toX, 60);
    Mouse(WM_LBUTTONUP, toX, 60);
  }
};

TEST_F(DlgLayoutTest, WindowFollowsTheLayoutOfItsClientSize) {
  CPlugInColDefDlg& dlg = Open();
  dlg.SetWindowPos(nullptr, 0, 0, 1300, 760, SWP_NOMOVE | SWP_NOZORDER);
  const CRect client = Client();
  const L::layout_s l = L::ColDefLayout(client.Width(), client.Height(), TRUE, 200, 1);
  EXPECT_EQ(ChildRect(dlg.m_wndLeftTab.m_hWnd), l.leftTab);
  EXPECT_EQ(ChildRect(dlg.m_wndWorkTab.m_hWnd), l.workTab);
  EXPECT_EQ(ChildRect(Item(IDC_COLDEF_BTN_SAVE)), l.Of(IDC_COLDEF_BTN_SAVE));
  EXPECT_EQ(ChildRect(Item(IDC_COLDEF_SQL_TEXT)), l.Of(IDC_COLDEF_SQL_TEXT));
  EXPECT_EQ(ChildRect(Item(IDC_COLDEF_MODULE_CODE)), l.Of(IDC_COLDEF_MODULE_CODE));
  EXPECT_EQ(dlg.m_rcTrackerHot, l.hot);
}

TEST_F(DlgLayoutTest, LeftPanelComesBackAt400OrWhereItWasDragged) {
  CPlugInColDefDlg& dlg = Open();
  Click(IDC_COLDEF_CHK_LEFT_PANEL);  // hide
  EXPECT_FALSE(dlg.m_bLeftPanel);
  EXPECT_FALSE(dlg.m_wndLeftTab.IsWindowVisible());
  EXPECT_EQ(dlg.m_nTrackerPos, 3);
  EXPECT_EQ(ChildRect(dlg.m_wndWorkTab.m_hWnd).left, 6);
  Click(IDC_COLDEF_CHK_LEFT_PANEL);  // show, never dragged
  EXPECT_TRUE(dlg.m_bLeftPanel);
  EXPECT_TRUE(dlg.m_wndLeftTab.IsWindowVisible());
  EXPECT_EQ(dlg.m_nTrackerPos, 400);
  EXPECT_EQ(ChildRect(dlg.m_wndLeftTab.m_hWnd).right, 397);

  Drag(400, 250);
  EXPECT_EQ(dlg.m_nTrackerPos, 250);
  Click(IDC_COLDEF_CHK_LEFT_PANEL);
  EXPECT_EQ(dlg.m_nTrackerPos, 3);
  Click(IDC_COLDEF_CHK_LEFT_PANEL);
  EXPECT_EQ(dlg.m_nTrackerPos, 250);
  EXPECT_EQ(ChildRect(dlg.m_wndWorkTab.m_hWnd).left, 253);
}

TEST_F(DlgLayoutTest, SplitterDragShowsARubberBandAndEndsWithItsRectangle) {
  CPlugInColDefDlg& dlg = Open();
  const int H = Client().Height();
  Mouse(WM_LBUTTONDOWN, 201, 50);  // inside the hot rectangle 197..206
  ASSERT_TRUE(dlg.m_tracker.IsTracking());
  ASSERT_TRUE(dlg.m_pRubberBand);
  EXPECT_TRUE(dlg.m_pRubberBand->isVisible());
  EXPECT_EQ(dlg.m_pRubberBand->geometry(), QRect(197, 0, 6, H));
  Mouse(WM_MOUSEMOVE, 281, 70);  // a horizontal drag: the band keeps its height
  EXPECT_EQ(dlg.m_pRubberBand->geometry(), QRect(277, 0, 6, H));
  Mouse(WM_LBUTTONUP, 301, 70);
  EXPECT_FALSE(dlg.m_tracker.IsTracking());
  EXPECT_FALSE(dlg.m_pRubberBand->isVisible());
  EXPECT_EQ(dlg.m_rcLastDrag, CRect(297, 0, 303, H));
  EXPECT_EQ(dlg.m_nTrackerPos, 300);
  EXPECT_EQ(dlg.m_nTrackerPosSaved, 300);
  EXPECT_EQ(ProfileInt(u"My-TrackerPos"), 300);
  EXPECT_EQ(ChildRect(dlg.m_wndLeftTab.m_hWnd).right, 297);
  EXPECT_EQ(ChildRect(dlg.m_wndWorkTab.m_hWnd).left, 303);
  EXPECT_EQ(dlg.m_rcTrackerHot, CRect(297, 0, 306, H));

  // Escape cancels: the bar stays.
  Mouse(WM_LBUTTONDOWN, 300, 50);
  ASSERT_TRUE(dlg.m_tracker.IsTracking());
  Mouse(WM_MOUSEMOVE, 500, 50);
  ::SendMessage(dlg.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(dlg.m_tracker.IsTracking());
  EXPECT_FALSE(dlg.m_pRubberBand->isVisible());
  EXPECT_EQ(dlg.m_nTrackerPos, 300);
  EXPECT_EQ(ProfileInt(u"My-TrackerPos"), 300);

  // A press outside the hot rectangle starts nothing.
  Mouse(WM_LBUTTONDOWN, 320, 50);
  EXPECT_FALSE(dlg.m_tracker.IsTracking());
  Mouse(WM_LBUTTONUP, 320, 50);
}

TEST_F(DlgLayoutTest, DragToTheEdgeTurnsThePanelOffWithoutHidingIt) {
  CPlugInColDefDlg& dlg = Open();
  Drag(200, 0);  // the bar is kept inside the client: its centre ends at 3
  EXPECT_EQ(dlg.m_nTrackerPos, 3);
  EXPECT_FALSE(dlg.m_bLeftPanel);
  EXPECT_TRUE(dlg.m_wndLeftTab.IsWindowVisible());
  EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_COLDEF_CHK_LEFT_PANEL), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(ChildRect(dlg.m_wndWorkTab.m_hWnd).left, 6);
  // Dragging it out again shows the panel.
  Drag(3, 180);
  EXPECT_TRUE(dlg.m_bLeftPanel);
  EXPECT_EQ(dlg.m_nTrackerPos, 180);
  EXPECT_EQ(ChildRect(dlg.m_wndLeftTab.m_hWnd).right, 177);
}

TEST_F(DlgLayoutTest, HitTestOnTheBarOnly) {
  CPlugInColDefDlg& dlg = Open();
  const struct {
    BOOL left;
    int pos, x;
    int hit;
  } cases[] = {{TRUE, 200, 196, 0}, {TRUE, 200, 197, 3}, {TRUE, 200, 202, 3}, {TRUE, 200, 203, 0},
               {FALSE, 200, 0, 3},  {FALSE, 200, 5, 3},  {FALSE, 200, 6, 0},  {FALSE, 200, 200, 0}};
  for (const auto& c : cases) {
    dlg.m_bLeftPanel = c.left;
    dlg.m_nTrackerPos = c.pos;
    EXPECT_EQ(dlg.HitTest(CPoint(c.x, 10)), c.hit) << c.left << " " << c.x;
  }
}

TEST_F(DlgLayoutTest, MenuTypeArrangesTheTabsAndTheMenuColumns) {
  CPlugInColDefDlg& dlg = Open();
  const CRect client = Client();
  CXTPReportColumns* columns = dlg.m_wndMenuGrid.GetColumns();
  ASSERT_TRUE(columns->Find(15) && columns->Find(32));
  for (int type : {2, 1}) {
    SCOPED_TRACE(type);
    dlg.m_nMenuType = type;
    dlg.RefreshMenuGridColumns();
    EXPECT_EQ(dlg.m_wndWorkTab.IsWindowVisible(), type == 1);
    if (type == 2) {
      EXPECT_EQ(ChildRect(dlg.m_wndLeftTab.m_hWnd), CRect(0, 0, client.Width() - 179, client.Height()));
    } else {
      EXPECT_EQ(ChildRect(dlg.m_wndLeftTab.m_hWnd), CRect(0, 0, 197, client.Height()));
      EXPECT_EQ(ChildRect(dlg.m_wndWorkTab.m_hWnd), CRect(203, 0, client.Width() - 179, client.Height()));
    }
    for (int index : {15, 16, 17, 18}) EXPECT_EQ(columns->Find(index)->IsVisible(), type == 2) << index;
    for (int index : {19, 23, 24, 29, 31, 32}) EXPECT_EQ(columns->Find(index)->IsVisible(), type == 1) << index;
  }
}

TEST_F(DlgLayoutTest, ColumnCountTypedShowsAndHidesTheDataColumns) {
  CPlugInColDefDlg& dlg = Open();
  CXTPReportColumns* columns = dlg.m_wndFieldGrid.GetColumns();
  ASSERT_GE(columns->GetCount(), 130);
  const struct {
    const char16_t* typed;
    int count;
  } cases[] = {{u"10", 10}, {u"0", 125}, {u"300", 125}, {u"3", 5}, {u"x", 125}, {u"125", 125}, {u"7", 7}};
  for (const auto& c : cases) {
    SetItemText(IDC_COLDEF_COL_COUNT, c.typed);
    EXPECT_EQ(dlg.m_nColCount, c.count) << platform::WideToUtf8(c.typed);
    EXPECT_EQ(dlg.m_strColCountField, CString(c.typed));
    for (int p = 5; p < 130; ++p)
      if (p - 5 >= c.count) {
        EXPECT_FALSE(columns->GetAt(p)->IsVisible()) << p;
      }
    EXPECT_TRUE(columns->GetAt(4 + c.count)->IsVisible());
  }
  // A column hidden by the count comes back only while hidden columns are shown.
  Click(IDC_COLDEF_CHK_SHOW_HIDDEN);
  ASSERT_FALSE(dlg.m_bShowHidden);
  SetItemText(IDC_COLDEF_COL_COUNT, u"9");
  EXPECT_FALSE(columns->GetAt(12)->IsVisible());
  Click(IDC_COLDEF_CHK_SHOW_HIDDEN);
  SetItemText(IDC_COLDEF_COL_COUNT, u"10");
  EXPECT_TRUE(columns->GetAt(12)->IsVisible());
}

TEST_F(DlgLayoutTest, ShowHiddenColumnsTogglesTheZeroWidthColumns) {
  ASSERT_TRUE(
      ExecDb("INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, menu_title, is_valid, child_cnt, child_col_cnt, "
             "child_cols) VALUES (700, 1, 'w.mod', 't', 1, 1, 10, '?;90;?;55')",
             700));
  CPlugInColDefDlg& dlg = OpenWith([](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = 700; });
  CXTPReportColumns* columns = dlg.m_wndFieldGrid.GetColumns();
  EXPECT_EQ(columns->Find(6)->GetWidth(), 90);
  EXPECT_EQ(columns->Find(5)->GetWidth(), 19);
  Click(IDC_COLDEF_CHK_SHOW_HIDDEN);
  EXPECT_FALSE(dlg.m_bShowHidden);
  EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_COLDEF_CHK_SHOW_HIDDEN), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(columns->Find(5)->GetWidth(), 0);
  EXPECT_EQ(columns->Find(7)->GetWidth(), 0);
  EXPECT_EQ(columns->Find(8)->GetWidth(), 55);
  Click(IDC_COLDEF_CHK_SHOW_HIDDEN);
  EXPECT_EQ(columns->Find(7)->GetWidth(), 19);
}

TEST_F(DlgLayoutTest, InsertAddAndRemoveColumnShiftTheTwelveRows) {
  CPlugInColDefDlg& dlg = Open();
  SetItemText(IDC_COLDEF_COL_COUNT, u"10");
  for (CVexaColsRecord* row : dlg.m_pColsRows) {
    ASSERT_TRUE(row);
    row->SetTextValue(7, u"seven");
    row->SetTextValue(8, u"eight");
  }
  dlg.m_nClickedCol = 7;
  Click(L::ID_COLDEF_INSERT_COLUMN);
  EXPECT_EQ(dlg.m_nColCount, 11);
  EXPECT_EQ(ItemText(IDC_COLDEF_COL_COUNT), u"11");
  for (CVexaColsRecord* row : dlg.m_pColsRows) {
    EXPECT_EQ(row->GetTextValue(7), CString());
    EXPECT_EQ(row->GetTextValue(8), CString(u"seven"));
    EXPECT_EQ(row->GetTextValue(9), CString(u"eight"));
  }
  // Add inserts one further right each time.
  Click(L::ID_COLDEF_ADD_COLUMN);
  EXPECT_EQ(dlg.m_nClickedCol, 8);
  EXPECT_EQ(dlg.m_pColsRows[0]->GetTextValue(9), CString(u"seven"));
  EXPECT_EQ(dlg.m_nColCount, 12);
  // Remove keeps the count.
  Click(L::ID_COLDEF_REMOVE_COLUMN);
  EXPECT_EQ(dlg.m_pColsRows[0]->GetTextValue(8), CString(u"seven"));
  EXPECT_EQ(dlg.m_nColCount, 12);
  // Add on column 124 inserts nothing and leaves 125, so Insert does nothing either.
  dlg.m_nClickedCol = 124;
  Click(L::ID_COLDEF_ADD_COLUMN);
  EXPECT_EQ(dlg.m_nClickedCol, 125);
  EXPECT_EQ(dlg.m_nColCount, 12);
  Click(L::ID_COLDEF_INSERT_COLUMN);
  EXPECT_EQ(dlg.m_nColCount, 12);
  EXPECT_EQ(dlg.m_pColsRows[0]->GetTextValue(8), CString(u"seven"));
  // The count never passes 125.
  dlg.m_nClickedCol = 5;
  SetItemText(IDC_COLDEF_COL_COUNT, u"125");
  Click(L::ID_COLDEF_INSERT_COLUMN);
  EXPECT_EQ(dlg.m_nColCount, 125);
}

TEST_F(DlgLayoutTest, SplitterCursorOverTheBarForThePcMenuOnly) {
  CPlugInColDefDlg& dlg = Open();
  const struct {
    int type, x;
    bool splitter;
  } cases[] = {{1, 200, true}, {1, 250, false}, {2, 200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " x " << c.x);
    dlg.m_nMenuType = c.type;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    POINT at{c.x, 40};
    ::ClientToScreen(dlg.m_hWnd, &at);
    ASSERT_TRUE(::SetCursorPos(at.x, at.y));
    const LRESULT taken = ::SendMessage(dlg.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(dlg.m_hWnd),
                                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(taken != 0, c.splitter);
    EXPECT_EQ(::GetCursor() == dlg.m_hSplitterCursor, c.splitter);
  }
}

TEST_F(DlgLayoutTest, ShowingTheWindowLoadsTheMenuTreeOnceAndReappliesWidths) {
  ASSERT_TRUE(
      ExecDb("INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, menu_title, is_valid, child_cnt, child_col_cnt, "
             "child_cols) VALUES (710, 1, 'w2.mod', 't', 1, 1, 10, '33;44')",
             710));
  CPlugInColDefDlg& dlg = OpenWith([](CPlugInColDefDlg& d) { d.m_curModule.menu_idx = 710; });
  EXPECT_TRUE(dlg.m_bSettingsLoaded);
  CXTPReportColumn* first = dlg.m_wndFieldGrid.GetColumns()->Find(5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetWidth(), 33);
  first->SetWidth(120);
  // Shown again with the tab list on another tab than the tab index: the widths come back.
  dlg.ShowWindow(SW_HIDE);
  dlg.m_cmbTabs.SetCurSel(1);
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(first->GetWidth(), 33);
  // Same tab: left alone.
  first->SetWidth(120);
  dlg.m_cmbTabs.SetCurSel(dlg.m_nTabIdx);
  dlg.ShowWindow(SW_HIDE);
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(first->GetWidth(), 120);
}

}  // namespace
