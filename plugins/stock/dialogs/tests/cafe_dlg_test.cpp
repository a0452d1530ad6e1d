// The expert group window as the view makes it.
#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <string>

#include "cafe_dlg_fixture.h"
#include "cafe_list_events.h"
#include "cafe_server.h"
#include "cafe_window_rules.h"
#include "filtered_stock_record.h"
#include "message_boxes.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/profile.h"
#include "platform/ui/menu.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "reference_image.h"
#include "stock_option.h"
#include "window_shot.h"

namespace talvoro_test {
namespace {

using platform::ui::GetWindowTextString;

// A null pointer or a window without a handle counts as not visible, so tests can ask about
// optional or destroyed windows without checking first.
bool Visible(CWnd* wnd) { return wnd && wnd->m_hWnd && ::IsWindowVisible(wnd->m_hWnd); }
// A missing tab control or item gives "?", so a failed caption check prints a readable mismatch
// instead of dereferencing null.
std::string Caption(CXTPTabControl* tab, int index) {
  return tab && tab->GetItem(index) ? U(std::u16string(tab->GetItem(index)->GetCaption())) : std::string("?");
}
// Takes the child's rectangle in screen coordinates and maps both corners (the 2 points of a RECT)
// into the parent's client area, the space CafeLayout works in. Both windows must have live
// handles.
RECT ChildRect(CWnd* parent, CWnd* child) {
  RECT r{};
  ::GetWindowRect(child->m_hWnd, &r);
  ::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  return r;
}
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A command state as the toolbar's update pass asks for it.
struct RecordingCmdUI : CCmdUI {
  explicit RecordingCmdUI(UINT id) : CCmdUI(id, nullptr) {}
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  // -1 is neither TRUE nor FALSE, so a test can tell a handler that left the state alone from one
  // that set it.
  BOOL enabled = -1;
  int checked = -1;
};

TEST_F(CafeDlgTest, ViewMakesTheWindowHidden) {
  LogInUser(7);
  ASSERT_NE(cafe(), nullptr);
  EXPECT_FALSE(cafe()->IsShown());
  EXPECT_EQ(cafe()->UserIndex(), 7);
  EXPECT_EQ(cafe()->ViewLoginState(), 1);
}

TEST_F(CafeDlgTest, WindowIsBuiltFromItsTemplate) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(U(GetWindowTextString(dlg->m_hWnd)), "추천종목 관리 + 분할매수");
  EXPECT_EQ(U(std::u16string(dlg->m_szScreenNo)), "8889");
  // Controls bound, the unused ones hidden, the switch and label as set up.
  for (UINT id : {1104u, 1113u, 1309u, 1197u, 1105u, 1298u}) {
    CWnd* control = dlg->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_FALSE(::IsWindowVisible(control->m_hWnd)) << id;
  }
  EXPECT_EQ(U(GetWindowTextString(dlg->m_wndSearchOn.m_hWnd)), "종목한정 보드");
  EXPECT_EQ(U(GetWindowTextString(dlg->m_lblCondition.m_hWnd)), "스캔모드는 매수를 위한 것입니다");
  EXPECT_EQ(U(GetWindowTextString(dlg->m_btnRangeDown.m_hWnd)), "-3%,-8% >>");
  EXPECT_FALSE(::IsWindowVisible(dlg->m_cmbScanMode.m_hWnd));
  EXPECT_FALSE(::IsWindowVisible(dlg->m_lblScanMode.m_hWnd));
  // Fatal on purpose, because the next check reads the item data of the current selection and
  // means something only when the combo has been filled.
  ASSERT_EQ(dlg->m_cmbScanMode.GetCount(), 4);
  EXPECT_EQ(dlg->m_cmbScanMode.GetItemData(dlg->m_cmbScanMode.GetCurSel()), 1u);

  // Tabs and their pages.
  ASSERT_NE(dlg->m_pMainTab, nullptr);
  ASSERT_NE(dlg->m_pLeftTab, nullptr);
  ASSERT_NE(dlg->m_pComposerTab, nullptr);
  const struct {
    CXTPTabControl* tab;
    int index;
    const char* caption;
    HWND page;
    int image;
  } pages[] = {
      {dlg->m_pMainTab, 0, "전문가 추천 종목", dlg->m_wndOpenList.m_hWnd, 0},
      {dlg->m_pMainTab, 1, "감시 종목.등록", dlg->m_wndWatchList.m_hWnd, 1},
      {dlg->m_pMainTab, 2, "★종목 스캔", dlg->m_wndScanList.m_hWnd, 2},
      {dlg->m_pLeftTab, 0, "카페관심종목", dlg->m_wndRecList.m_hWnd, 3},
      {dlg->m_pLeftTab, 1, "회원관리", dlg->m_wndMemberList.m_hWnd, 5},
  };
  for (const auto& p : pages) {
    EXPECT_EQ(Caption(p.tab, p.index), p.caption);
    ASSERT_NE(p.page, nullptr) << p.caption;
    // The page must be both the item's handle and a child window of the tab control. One without
    // the other would leave a tab that switches nothing, or a page outside the control.
    EXPECT_EQ(p.tab->GetItem(p.index)->GetHandle(), p.page) << p.caption;
    EXPECT_EQ(p.tab->GetItem(p.index)->GetImageIndex(), p.image) << p.caption;
    EXPECT_EQ(::GetParent(p.page), p.tab->m_hWnd) << p.caption;
  }
  // The composer's page, when its window could be made.
  ASSERT_NE(dlg->m_pComposer, nullptr);
  EXPECT_EQ(Caption(dlg->m_pComposerTab, 0), "종목 추천하기");
  EXPECT_EQ(dlg->m_pComposerTab->GetItem(0)->GetImageIndex(), 6);
  EXPECT_EQ(dlg->m_pComposerTab->GetItem(0)->GetHandle(), dlg->m_pComposer->m_hWnd);
  // The composer's window may be absent. The handle check above then compares two nulls and
  // passes, and only the parent check has to be skipped.
  if (dlg->m_pComposer->m_hWnd) {
    EXPECT_EQ(::GetParent(dlg->m_pComposer->m_hWnd), dlg->m_pComposerTab->m_hWnd);
  }

  // The lists' columns, the watch list's 40 empty rows.
  const struct {
    CMyReportCtrl* list;
    int columns;
  } lists[] = {{&dlg->m_wndOpenList, 33},
               {&dlg->m_wndRecList, 33},
               {&dlg->m_wndMemberList, 16},
               {&dlg->m_wndScanList, 49},
               {&dlg->m_wndWatchList, 52}};
  for (const auto& l : lists) EXPECT_EQ(l.list->GetColumns()->GetCount(), l.columns);
  EXPECT_EQ(U(std::u16string(dlg->m_wndRecList.GetColumns()->GetAt(3)->GetCaption())), "구분");
  EXPECT_EQ(U(std::u16string(dlg->m_wndOpenList.GetColumns()->GetAt(3)->GetCaption())), "상태");
  ASSERT_EQ(dlg->m_wndWatchList.GetRecords()->GetCount(), 40);
  // The rows sit on both edges of two numbered blocks: rows 0 to 29 carry 1 to 30, and rows 30 to
  // 39 start again at 1. So row 29 gives 30, row 30 gives 30 - 29 = 1 and row 39 gives 10.
  for (int i : {0, 29, 30, 39}) {
    auto* row = dynamic_cast<CFilteredStockRecord*>(dlg->m_wndWatchList.GetRecords()->GetAt(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNumberValue(1), i < 30 ? i + 1 : i - 29) << i;
    // An empty row is a real record without a stock, so code that walks the watch list must expect
    // a null m_pStock.
    EXPECT_EQ(row->m_pStock, nullptr);
  }
  for (int column = 11; column <= 14; ++column)
    EXPECT_FALSE(dlg->m_wndWatchList.GetColumns()->GetAt(column)->IsVisible()) << column;

  // The toolbar: its controls, three items hidden, the two absent ones never made.
  ASSERT_NE(dlg->m_pToolBar, nullptr);
  CXTPControls* controls = dlg->m_pToolBar->GetControls();
  ASSERT_NE(dlg->m_pGroupCombo, nullptr);
  EXPECT_EQ(U(std::u16string(dlg->m_pGroupCombo->GetCaption())), "카페");
  EXPECT_EQ(U(std::u16string(dlg->m_pGroupCombo->GetTooltip())), "가입할 카페를 선택합니다");
  EXPECT_EQ(dlg->m_pGroupCombo->GetWidth(), 220);
  ASSERT_NE(dlg->m_pStatusEdit, nullptr);
  EXPECT_EQ(U(std::u16string(dlg->m_pStatusEdit->GetEditText())), "준비중");
  ASSERT_NE(dlg->m_pStartEdit, nullptr);
  EXPECT_EQ(U(std::u16string(dlg->m_pStartEdit->GetEditText())), "--:--");
  EXPECT_EQ(dlg->m_pPageCombo, controls->FindControl(ID_CAFE_PAGE_COMBO));
  EXPECT_EQ(dlg->m_pProgress, nullptr);
  EXPECT_EQ(dlg->m_pFindEdit, nullptr);
  for (int id : {ID_CAFE_ORDER_PANEL, ID_CAFE_START_TIME, ID_CAFE_END_TIME}) {
    // Hidden items still exist in the control list and can be found by id, unlike the progress and
    // find controls, whose members stay null.
    ASSERT_NE(controls->FindControl(id), nullptr) << id;
    EXPECT_FALSE(controls->FindControl(id)->IsVisible()) << id;
  }
  EXPECT_TRUE(controls->FindControl(ID_CAFE_REFRESH)->IsVisible());

  // Pane 3363 holds tab control 1201, which still answers to the window.
  ASSERT_NE(dlg->m_pDockPane, nullptr);
  EXPECT_EQ(dlg->m_pDockPane->windowTitle().toStdString(), "카페목록");
  QWidget* tabWidget = platform::ui::WidgetOf(dlg->m_pLeftTab->m_hWnd);
  ASSERT_NE(tabWidget, nullptr);
  EXPECT_TRUE(dlg->m_pDockPane->isAncestorOf(tabWidget));
  // Although its widget now sits inside the dock pane, the tab control keeps the window as its
  // Win32 parent, which is where its notifications are sent.
  EXPECT_EQ(::GetParent(dlg->m_pLeftTab->m_hWnd), dlg->m_hWnd);
}

TEST_F(CafeDlgTest, OnlyShowDialogLetsTheWindowAppear) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  // While m_bShowAllowed is 0, a plain ShowWindow(SW_SHOW) has no effect. ShowDialog sets the flag
  // and HideDialog clears it again.
  EXPECT_EQ(dlg->m_bShowAllowed, 0);
  dlg->ShowWindow(SW_SHOW);
  EXPECT_FALSE(Visible(dlg));
  // Without owner and modal flag it returns at once, shown, owned by the parent.
  EXPECT_EQ(dlg->ShowDialog(nullptr, 0, 0, 1), 0);
  EXPECT_TRUE(Visible(dlg));
  EXPECT_EQ(dlg->m_bShowAllowed, 1);
  // The last argument of ShowDialog does two jobs: 1 becomes the layout mode and also the index of
  // the selected main tab.
  EXPECT_EQ(dlg->m_nLayoutMode, 1);
  EXPECT_EQ(dlg->m_pMainTab->GetCurSel(), 1);
  // A null owner is replaced by the window's parent, so m_pOwnerWnd is set for as long as the
  // window is shown.
  EXPECT_EQ(dlg->m_pOwnerWnd, dlg->m_pParentWnd);
  EXPECT_EQ(dlg->m_bModal, 0);
  dlg->HideDialog();
  EXPECT_FALSE(Visible(dlg));
  EXPECT_EQ(dlg->m_bShowAllowed, 0);
  EXPECT_EQ(dlg->m_pOwnerWnd, nullptr);
  // Repeats the first attempt to prove that the permission ends with the hiding and does not last
  // after one ShowDialog.
  dlg->ShowWindow(SW_SHOW);
  EXPECT_FALSE(Visible(dlg));
  // The view's own services show and hide it the same way.
  view_->ShowCafeDialog(TRUE, 0, 2);
  EXPECT_TRUE(Visible(dlg));
  EXPECT_EQ(dlg->m_pOwnerWnd, view_);
  // The service's third argument arrives as the tab index, here 2, the scan page.
  EXPECT_EQ(dlg->m_pMainTab->GetCurSel(), 2);
  view_->ShowCafeDialog(FALSE, 0, 0);
  EXPECT_FALSE(Visible(dlg));
  EXPECT_EQ(dlg->m_bShowAllowed, 0);
}

TEST_F(CafeDlgTest, ModalShowingEndsWithTheCloseAndFreesTheOwner) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  // The owner must start out enabled. Otherwise the disabled state seen inside the loop could not
  // be credited to ShowDialog.
  view_->EnableWindow(TRUE);
  // The close from the title bar: the cancel code, the owner enabled, hidden.
  bool ownerEnabledInLoop = true;
  // A zero timer fires only once events are processed, which here happens inside the modal loop of
  // ShowDialog. The lambda may capture locals by reference because that call does not return
  // before the close.
  QTimer::singleShot(0, [&] {
    ownerEnabledInLoop = ::IsWindowEnabled(view_->m_hWnd) != FALSE;
    ::PostMessage(dlg->m_hWnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(dlg->ShowDialog(view_, 1, 0, 0), IDCANCEL);
  // The variable starts as true, so this check also fails if the timer never ran.
  EXPECT_FALSE(ownerEnabledInLoop);
  EXPECT_TRUE(::IsWindowEnabled(view_->m_hWnd));
  EXPECT_FALSE(Visible(dlg));
  EXPECT_EQ(dlg->m_bShowAllowed, 0);
  // WM_CLOSE hides the window and keeps its handle, which is why the same object can be shown
  // modally again below.
  EXPECT_NE(dlg->m_hWnd, nullptr);
  // HideDialog ends it with code 2.
  QTimer::singleShot(0, [&] { dlg->HideDialog(); });
  // IDCANCEL is also 2 in Win32, so a caller cannot tell from the result whether the title bar or
  // HideDialog ended the showing.
  EXPECT_EQ(dlg->ShowDialog(view_, 1, 0, 0), 2);
  EXPECT_TRUE(::IsWindowEnabled(view_->m_hWnd));
  EXPECT_FALSE(Visible(dlg));
}

TEST(CafeWindowRules, LayoutByMode) {
  const RECT client{0, 0, 1000, 600};
  // Mode 1: the main tab below the toolbar, the composer hidden.
  const auto one = talvoro::CafeLayout(client, 1, true, 0);
  EXPECT_TRUE(SameRect(one.toolbar, RECT{0, 0, 1000, 42}));
  // Range buttons are 60 wide and 38 high and follow each other every 45: the tops are 279, 324
  // and 369. The main tab starts at 60, just right of them.
  EXPECT_TRUE(SameRect(one.range_buttons[0], RECT{0, 279, 60, 317}));
  EXPECT_TRUE(SameRect(one.range_buttons[2], RECT{0, 369, 60, 407}));
  EXPECT_TRUE(SameRect(one.main_tab, RECT{60, 42, 1000, 600}));
  // The switch lies 350 right of the button column: 60 + 350 = 410, with a width of 90.
  EXPECT_TRUE(SameRect(one.search_on, RECT{410, 42, 500, 62}));
  EXPECT_TRUE(SameRect(one.label, RECT{510, 42, 910, 62}));
  EXPECT_FALSE(one.composer_shown);
  // Other modes: the composer on top, the rest 150 lower; without buttons
  // the switch's base is 0.
  const auto other = talvoro::CafeLayout(client, -1, false, 0);
  EXPECT_TRUE(other.composer_shown);
  // The composer takes 150 below the toolbar, from 42 to 192, and the main tab, switch and label
  // all start at 192 instead of 42.
  EXPECT_TRUE(SameRect(other.composer_tab, RECT{60, 42, 1000, 192}));
  EXPECT_TRUE(SameRect(other.main_tab, RECT{60, 192, 1000, 600}));
  // Without buttons only the switch moves, to 0 + 350. The main tab still begins at 60 and the
  // label at 510.
  EXPECT_TRUE(SameRect(other.search_on, RECT{350, 192, 440, 212}));
  EXPECT_TRUE(SameRect(other.label, RECT{510, 192, 910, 212}));
  // A docked pane takes the left of what lies below the toolbar.
  const auto docked = talvoro::CafeLayout(client, 1, true, 200);
  // The toolbar keeps the full client width; the pane narrows only what lies under it. With a pane
  // of 200, the buttons start at 200 and the main tab at 200 + 60 = 260.
  EXPECT_TRUE(SameRect(docked.toolbar, RECT{0, 0, 1000, 42}));
  EXPECT_TRUE(SameRect(docked.dock, RECT{0, 42, 200, 600}));
  EXPECT_TRUE(SameRect(docked.range_buttons[1], RECT{200, 324, 260, 362}));
  EXPECT_TRUE(SameRect(docked.main_tab, RECT{260, 42, 1000, 600}));
}

TEST_F(CafeDlgTest, LayoutFollowsTheShownTab) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  dlg->ShowDialog(nullptr, 0, 0, 1);
  dlg->MoveWindow(0, 0, 1100, 700, TRUE);
  RECT client{};
  // Read after the move, since CafeLayout expects the client area and not the 1100 by 700 outer
  // size.
  dlg->GetClientRect(&client);
  // Mode 0 comes last because the floating check after the loop compares against the layout of
  // mode 0.
  for (int mode : {1, 0}) {
    dlg->ShowDialog(nullptr, 0, 0, mode);
    // The width comes from the dialog itself, so the test holds for whatever width the pane has at
    // the time.
    const auto want = talvoro::CafeLayout(client, mode, true, dlg->m_nDockWidth);
    EXPECT_TRUE(SameRect(ChildRect(dlg, dlg->m_pMainTab), want.main_tab)) << mode;
    EXPECT_TRUE(SameRect(ChildRect(dlg, &dlg->m_btnRangeBoth), want.range_buttons[2])) << mode;
    EXPECT_TRUE(SameRect(ChildRect(dlg, dlg->m_pToolBar), want.toolbar)) << mode;
    EXPECT_EQ(Visible(dlg->m_pComposerTab), mode != 1) << mode;
    if (mode != 1) {
      EXPECT_TRUE(SameRect(ChildRect(dlg, dlg->m_pComposerTab), want.composer_tab));
    }
    const QRect pane = dlg->m_pDockHost->geometry();
    EXPECT_EQ(pane.left(), want.dock.left);
    EXPECT_EQ(pane.top(), want.dock.top);
    // Compares the width and not the right edge, because QRect::right() is left + width - 1 while
    // RECT::right lies one past the last pixel.
    EXPECT_EQ(pane.width(), want.dock.right - want.dock.left);
  }
  // A floating pane gives its room back to the lists.
  dlg->m_pDockPane->setFloating(true);
  // Lays out by hand after the pane floats, so the check does not depend on when dock events are
  // delivered. The expected layout then uses a dock width of 0.
  dlg->LayoutControls(TRUE);
  EXPECT_TRUE(SameRect(ChildRect(dlg, dlg->m_pMainTab), talvoro::CafeLayout(client, 0, true, 0).main_tab));
  dlg->m_pDockPane->setFloating(false);
  dlg->HideDialog();
}

TEST(CafeWindowRules, CommandStates) {
  using talvoro::cafe_command_input_s;
  // group, level, own, joined, manager, auto-buy
  const struct {
    UINT id;
    cafe_command_input_s in;
    BOOL enabled;
    // -1 means the command has no check mark to set. In these cases only 3389 reports one,
    // following the auto-buy input.
    int checked;
  } cases[] = {
      {1107, {5, 0, 0, 0, 0, 0}, TRUE, -1},   {1107, {5, 0, 5, 0, 0, 0}, FALSE, -1},
      {10011, {5, 0, 0, 0, 0, 0}, TRUE, -1},  {10011, {5, 0, 0, 5, 0, 0}, FALSE, -1},
      {10011, {5, 0, 5, 0, 0, 0}, FALSE, -1}, {10011, {0, 0, 0, 0, 0, 0}, FALSE, -1},
      {10012, {5, 0, 5, 0, 0, 0}, TRUE, -1},  {10012, {5, 90, 0, 0, 0, 0}, TRUE, -1},
      {1256, {5, 89, 0, 5, 0, 0}, FALSE, -1}, {10009, {0, 99, 0, 0, 0, 0}, FALSE, -1},
      {3418, {5, 0, 0, 0, 1, 0}, TRUE, -1},   {3419, {5, 99, 5, 0, 0, 0}, FALSE, -1},
      {3389, {0, 0, 0, 0, 0, 1}, TRUE, 1},    {3389, {0, 0, 0, 0, 0, 0}, TRUE, 0},
  };
  // The cases sit on the edges of the rules. For the member commands, level 90 is enough without
  // owning the group, while 89 with group 5 merely joined is not. With group 0, even level 99 does
  // not enable 10009. For 3419, level 99 and owning group 5 do not help when the manager input is
  // 0.
  for (const auto& c : cases) {
    // A fresh state for each case, so nothing set for one command can carry over into the next.
    talvoro::cafe_command_state_s state;
    ASSERT_TRUE(talvoro::CafeCommandState(c.id, c.in, &state)) << c.id;
    EXPECT_EQ(state.enabled, c.enabled) << c.id << " group " << c.in.group;
    EXPECT_EQ(state.checked, c.checked) << c.id;
  }
  talvoro::cafe_command_state_s state;
  // The return value says whether the id has a rule at all. The caller must leave a command
  // without one as it is.
  EXPECT_FALSE(talvoro::CafeCommandState(1104, {}, &state));
}

TEST_F(CafeDlgTest, UpdatePassAsksTheLoggedInUser) {
  LogInUser(7);
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  // Makes 12 the user's own group. With 12 selected, adding users is allowed and joining is not;
  // with 13 it is the other way round. Level 10 is too low to open these commands by rank or to
  // add a group.
  view_->m_nOwnerCafe = 12;
  view_->m_pLoginInfo->level = 10;
  const struct {
    int group;
    UINT id;
    BOOL enabled;
  } cases[] = {{12, ID_CAFE_ADD_USERS, TRUE},
               {13, ID_CAFE_ADD_USERS, FALSE},
               {12, ID_CAFE_JOIN_GROUP, FALSE},
               {13, ID_CAFE_JOIN_GROUP, TRUE},
               {13, ID_CAFE_ADD_GROUP, FALSE}};
  for (const auto& c : cases) {
    // Set directly instead of through a reload, so the command states are tested without any
    // answer from a server.
    dlg->m_nGroup = c.group;
    RecordingCmdUI ui(c.id);
    // The command object travels as a pointer in LPARAM and is filled during the synchronous send.
    // A nonzero result means the window handled the command.
    EXPECT_TRUE(::SendMessage(dlg->m_hWnd, WM_XTP_UPDATECMDUI, c.id, reinterpret_cast<LPARAM>(&ui)));
    EXPECT_EQ(ui.enabled, c.enabled) << c.id << " in " << c.group;
  }
  // The popups' items take the same states when they open.
  dlg->m_nGroup = 13;
  HMENU menu = ::CreatePopupMenu();
  for (UINT id : {ID_CAFE_ADD_USERS, ID_CAFE_JOIN_GROUP, ID_CAFE_REFRESH}) ::AppendMenu(menu, MF_STRING, id, u"x");
  ::SendMessage(dlg->m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  EXPECT_TRUE(::GetMenuState(menu, ID_CAFE_ADD_USERS, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(::GetMenuState(menu, ID_CAFE_JOIN_GROUP, MF_BYCOMMAND) & MF_GRAYED);
  // The refresh item has no rule, so it keeps the enabled state it was appended with.
  EXPECT_FALSE(::GetMenuState(menu, ID_CAFE_REFRESH, MF_BYCOMMAND) & MF_GRAYED);
  ::DestroyMenu(menu);
  RecordingCmdUI refresh(ID_CAFE_REFRESH);
  EXPECT_FALSE(dlg->UpdateCommandState(ID_CAFE_REFRESH, &refresh));
  // Still at its starting value: for an id without a rule UpdateCommandState returns false and
  // never calls Enable.
  EXPECT_EQ(refresh.enabled, -1);
  dlg->m_nGroup = 0;
}

TEST_F(CafeDlgTest, SearchSwitchSetsTheAutoBuyTypeAndTheWatchColumns) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  CXTPReportColumns* columns = dlg->m_wndWatchList.GetColumns();
  for (int checked : {BST_UNCHECKED, BST_CHECKED}) {
    // Starts from tab 0 so that the check for tab 1 proves the click handler switched pages, in
    // the second pass as well as in the first.
    dlg->m_pMainTab->SetCurSel(0);
    // SetCheck changes the mark without raising BN_CLICKED, so the click has to be sent by hand
    // afterwards. The combo further down needs its CBN_SELCHANGE for the same reason.
    dlg->m_wndSearchOn.SetCheck(checked);
    ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_CAFE_SEARCH_ON_CHECK, BN_CLICKED),
                  reinterpret_cast<LPARAM>(dlg->m_wndSearchOn.m_hWnd));
    // Checked gives auto-buy type 2 and unchecked gives 4. The same switch shows or hides watch
    // columns 44 to 51, apart from 46, which is left out of this check.
    EXPECT_EQ(view_->m_stockOption.auto_buy_type, checked ? 2 : 4);
    EXPECT_EQ(dlg->m_pMainTab->GetCurSel(), 1);
    for (int column = 44; column <= 51; ++column)
      if (column != 46) {
        EXPECT_EQ(columns->GetAt(column)->IsVisible(), checked ? TRUE : FALSE) << column;
      }
  }
  // The scan mode follows the combo's item data.
  dlg->m_cmbScanMode.SetCurSel(2);
  ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_CAFE_SCAN_MODE_COMBO, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(dlg->m_cmbScanMode.m_hWnd));
  // Index 2 yields mode 3, which shows that the item data is used and not the position in the
  // list.
  EXPECT_EQ(dlg->m_nScanMode, 3);
}

TEST_F(CafeDlgTest, CloseKeepsThePaneLayoutInTheProfile) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  dlg->ShowDialog(nullptr, 0, 0, 1);
  // Floating is the state to be saved. It must be set before the close, because the close is what
  // writes the layout.
  dlg->m_pDockPane->setFloating(true);
  ::SendMessage(dlg->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(Visible(dlg));
  EXPECT_FALSE(platform::AppProfile().GetProfileString(u"NormalLayout_StockCafe", u"State", u"").empty());
  // Docks the pane again first, so that finding it floating after the load can only come from the
  // stored layout.
  dlg->m_pDockPane->setFloating(false);
  ASSERT_TRUE(dlg->LoadDockLayout());
  EXPECT_TRUE(dlg->m_pDockPane->isFloating());
  dlg->m_pDockPane->setFloating(false);
  // The profile is reached through a global call and can outlast this window, so the entry is
  // emptied to keep a floating pane out of later tests.
  platform::AppProfile().WriteProfileString(u"NormalLayout_StockCafe", u"State", u"");
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

// The group server with one group run by user 40, two members and three
// recommendations of stocks the view knows.
class CafeWindowServerTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    // The server is built on the fixture's api_, so the base SetUp has to run first. The login
    // comes last, when the group, members and recommendations are already in place for any request
    // it leads to.
    server_ = std::make_unique<korvath::testing::CafeServer>(api_);
    server_->AddGroup({.idx = 7, .title = "가치투자", .manager_name = "김전문", .manager_uidx = 40});
    server_->AddMember({.uidx = 51,
                        .uid = "member51",
                        .uname = "홍길동",
                        .cafe = 7,
                        .start_date = "2026-12-01 00:00:00",
                        .end_date = "2027-03-01 00:00:00"});
    server_->AddMember({.uidx = 52,
                        .uid = "member52",
                        .uname = "김철수",
                        .cafe = 7,
                        .start_date = "2026-06-01 00:00:00",
                        .end_date = "2026-09-01 00:00:00"});
    const struct {
      int idx;
      const char* code;
      const char* name;
      double rec, price;
      int state;
    } recs[] = {{11, "005930", "삼성전자", 9800, 10000, 1},
                {12, "000660", "SK하이닉스", 21000, 20000, 1},
                {13, "035420", "NAVER", 180000, 190000, 2}};
    for (const auto& r : recs) {
      // Each recommended code is also a stock of the view, so a lookup by code finds it. The two
      // prices differ on purpose: 005930 was recommended at 9800 and now stands at 10000.
      ViewStock(view_, platform::Utf8ToWide(r.code).c_str(), platform::Utf8ToWide(r.name).c_str(), r.price);
      server_->AddRecommendation({.idx = r.idx,
                                  .cafe = 7,
                                  .nation_code = "KR",
                                  .stock_market = "1",
                                  .stock_code = r.code,
                                  .stock_name = r.name,
                                  .title = "추천",
                                  .author_name = "김전문",
                                  .author_idx = 40,
                                  .min_profit_rate = 10,
                                  .min_profit_rate2 = 20,
                                  .rec_date = "2026-12-20",
                                  .buy_msg = "실적 개선",
                                  .buy_price_cur = r.rec,
                                  .buy_rate = 10,
                                  .losscut_rate = -5,
                                  .buy_or_sell = r.state,
                                  .finish_days = 30});
    }
    LogInUser(40);
  }
  void TearDown() override {
    // Undone in reverse order: the monitored stocks first, then the server while api_ still
    // exists, then the base fixture.
    view_->m_stocks.Monitored().clear();
    server_.reset();
    CafeDlgTest::TearDown();
  }
  size_t Calls(const char* keyword) const {
    size_t n = 0;
    // Counts by substring, and nothing resets the request log, so expected numbers are running
    // totals for the whole test. The "stock/" in "stock/cafe_list" matters: it keeps the member
    // and recommendation lists from being counted too.
    for (const auto& r : api_.requests()) n += r.path.find(keyword) != std::string::npos;
    return n;
  }
  std::unique_ptr<korvath::testing::CafeServer> server_;
};

TEST_F(CafeWindowServerTest, FirstShowingLoadsTheGroupOnceAndTheCommandsReload) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  // Logged out: showing asks nothing.
  view_->m_requests.m_bLoggedIn = 0;
  dlg->ShowDialog(nullptr, 0, 0, 1);
  EXPECT_EQ(Calls("stock/cafe_list"), 0u);
  dlg->HideDialog();
  // Set directly rather than by logging in again, so that the showing is the only thing that can
  // cause the requests counted next.
  view_->m_requests.m_bLoggedIn = 1;
  // The first showing while logged in loads the group, its members and recommendations; later ones do not.
  dlg->ShowDialog(nullptr, 0, 0, 1);
  EXPECT_EQ(Calls("stock/cafe_list"), 1u);
  EXPECT_EQ(Calls("stock/cafe_rec_items_list"), 1u);
  EXPECT_EQ(Calls("stock/cafe_member_list"), 1u);
  EXPECT_EQ(dlg->m_nGroup, 7);
  // User 40, logged in by the fixture, is the manager of group 7, so the load must mark this
  // window as the manager's.
  EXPECT_EQ(dlg->m_bIsManager, 1);
  // Tests the one bit with a mask, since other bits of m_nFlags may be set or clear here.
  EXPECT_EQ(dlg->m_nFlags & 2, 2);
  dlg->HideDialog();
  dlg->ShowDialog(nullptr, 0, 0, 1);
  EXPECT_EQ(Calls("stock/cafe_list"), 1u);
  // The refresh command and the group combo's choice reload.
  ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CAFE_REFRESH, BN_CLICKED), 0);
  EXPECT_EQ(Calls("stock/cafe_list"), 2u);
  NMXTPCONTROL nm{};
  // The notification is built as the toolbar would send it, with the toolbar as source and the
  // combo as the control. The same struct is sent again below with only the code changed.
  nm.hdr.hwndFrom = dlg->m_pToolBar->m_hWnd;
  nm.hdr.idFrom = ID_CAFE_GROUP_COMBO;
  nm.hdr.code = CBN_XTP_EXECUTE;
  nm.pControl = dlg->m_pGroupCombo;
  ::SendMessage(dlg->m_hWnd, WM_NOTIFY, ID_CAFE_GROUP_COMBO, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(Calls("stock/cafe_list"), 3u);
  // Another execute code is not a choice.
  nm.hdr.code = 101;
  ::SendMessage(dlg->m_hWnd, WM_NOTIFY, ID_CAFE_GROUP_COMBO, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(Calls("stock/cafe_list"), 3u);
  dlg->HideDialog();
}

TEST_F(CafeWindowServerTest, RangeButtonsRegisterWithTheirOwnPercentages) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  // Fills the lists without showing the window; the range buttons need a recommendation row to
  // work on.
  dlg->RefreshFromServer(-1);
  CXTPReportRows* rows = dlg->m_wndRecList.GetRows();
  CXTPReportRow* first = nullptr;
  // Rows without a record are passed over, because only a row with a record stands for a
  // recommendation. The loop ends at the first match.
  for (int i = 0; i < rows->GetCount() && !first; ++i)
    if (rows->GetAt(i)->GetRecord()) first = rows->GetAt(i);
  ASSERT_NE(first, nullptr);
  first->SetSelected(TRUE);
  const struct {
    UINT id;
    const char* ranges;
  } cases[] = {
      {IDC_CAFE_RANGE_UP_BUTTON, "기준1 : 3 % ~ 5 %\n기준2 : 8 % ~ 10 %\n매수범위 : 2 %"},
      {IDC_CAFE_RANGE_DOWN_BUTTON, "기준1 : -5 % ~ -3 %\n기준2 : -10 % ~ -8 %\n매수범위 : 2 %"},
      {IDC_CAFE_RANGE_BOTH_BUTTON, "기준1 : -5 % ~ -3 %\n기준2 : 3 % ~ 5 %\n매수범위 : 2 %"},
  };
  // Each range is written from low to high and is 2 wide. The down button, labelled -3% and -8%,
  // gives -5 to -3 and -10 to -8, so its percentages are the upper ends; for the up button, 3 and
  // 8 are the lower ends.
  for (const auto& c : cases) {
    // Lives for one pass only, so the count of shown boxes starts at zero for each button.
    korvath::testing::MessageBoxes boxes;
    // Answering No declines the registration, so the next button meets the same rows and
    // selection.
    boxes.answer = IDNO;
    ::SendMessage(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED), 0);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.id;
    const std::string text = U(boxes.shown[0].text);
    EXPECT_NE(text.find(c.ranges), std::string::npos) << text;
  }
}

TEST_F(CafeWindowServerTest, DestroyingTheWindowJoinsTheMonitorBeforeItsStocksGo) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  dlg->RefreshFromServer(1);
  ASSERT_FALSE(dlg->m_mapMonitored.empty());
  // The stock belongs to the view, so this pointer may still be read after the window is
  // destroyed. Its expert_row, however, points at a row of the window and must be cleared by then.
  Stock_s* samsung = view_->FindStockByCode(u"005930", nullptr, 0, nullptr);
  ASSERT_NE(samsung, nullptr);
  ASSERT_NE(samsung->expert_row, nullptr);
  // The switch turned on by the refresh runs the monitor.
  ASSERT_TRUE(dlg->IsMonitorRunning());
  EXPECT_TRUE(dlg->DestroyWindow());
  EXPECT_FALSE(dlg->IsMonitorRunning());
  // A std::thread that is still joinable when it is destroyed or assigned over ends the program,
  // so a cleared running state alone is not enough.
  EXPECT_FALSE(dlg->m_monitorThread.joinable());
  // DestroyWindow ends the window but not the C++ object, so its members can still be read here.
  EXPECT_EQ(dlg->m_hWnd, nullptr);
  EXPECT_TRUE(dlg->m_mapMonitored.empty());
  EXPECT_TRUE(dlg->m_mapGroups.empty());
  EXPECT_EQ(dlg->m_pComposer, nullptr);
  EXPECT_EQ(dlg->m_pDockHost, nullptr);
  // The view's stocks no longer point at the window's rows.
  EXPECT_EQ(samsung->expert_row, nullptr);
  EXPECT_EQ(samsung->expert_row2, nullptr);
  EXPECT_FALSE(dlg->m_loadsAlive.flag->load());
}

TEST_F(CafeWindowServerTest, TheViewsStopLeavesTheMonitorStopped) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  ASSERT_FALSE(dlg->IsMonitorRunning());
  // Stopping with none running starts none.
  view_->OnReceivedMsgFromManager(2, 21, 0, 0, nullptr);
  EXPECT_EQ(dlg->m_bRunning.load(), 0);
  EXPECT_FALSE(dlg->IsMonitorRunning());
  // A running one is stopped and joined.
  dlg->m_bRunning = 1;
  dlg->ToggleMonitorThread(0, 0);
  ASSERT_TRUE(dlg->IsMonitorRunning());
  view_->OnReceivedMsgFromManager(2, 21, 0, 0, nullptr);
  EXPECT_FALSE(dlg->IsMonitorRunning());
  EXPECT_FALSE(dlg->m_monitorThread.joinable());
}

TEST_F(CafeWindowServerTest, GroupWindowAsAUserSeesIt) {
  CCafeDlg* dlg = cafe();
  ASSERT_NE(dlg, nullptr);
  // A fixed size, because the picture is compared with a stored reference.
  dlg->MoveWindow(0, 0, 1100, 640, TRUE);
  view_->ShowCafeForStock(TRUE, view_->FindStockByCode(u"005930", nullptr, 0, nullptr), 1, -1);
  ASSERT_TRUE(Visible(dlg));
  // Docks the pane whatever layout was in effect before, then lays out again so that the picture
  // has one fixed arrangement.
  dlg->m_pDockPane->setFloating(false);
  dlg->LayoutControls(TRUE);
  EXPECT_GT(dlg->m_wndRecList.GetRecords()->GetCount(), 0);
  EXPECT_GT(dlg->m_wndOpenList.GetRecords()->GetCount(), 0);
  EXPECT_EQ(dlg->m_wndMemberList.GetRecords()->GetCount(), 2);
  ASSERT_NE(dlg->m_pComposer, nullptr);
  ASSERT_NE(dlg->m_pComposer->m_hWnd, nullptr);
  EXPECT_TRUE(Visible(dlg->m_pComposerTab));
  ASSERT_NE(dlg->m_pGroupCombo, nullptr);
  EXPECT_EQ(U(std::u16string(dlg->m_pGroupCombo->GetEditText())), "가치투자 (김전문)");
  // Runs the command update pass by hand, so the toolbar items show their final enabled states in
  // the picture.
  dlg->m_pToolBar->OnUpdateCmdUI();
  // Handles pending window messages and then Qt's own events, so outstanding layout and paint work
  // is done before the grab.
  gelphin_test::Pump();
  QCoreApplication::processEvents();
  const QImage shot = korvath::testing::GrabImage(dlg->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  korvath::testing::ExpectMatchesReference(shot, std::string(KV_TALVORO_REFERENCE_DIR) + "/cafe_dlg.png",
                                           std::string(KV_TALVORO_OUTPUT_DIR) + "/cafe_dlg.actual.png");
  dlg->HideDialog();
}

}  // namespace
}  // namespace talvoro_test
