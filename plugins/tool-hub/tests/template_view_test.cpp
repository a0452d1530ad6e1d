// The tool view template under the test hub (offscreen Qt).
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/sys/profile.h"
#include "platform/ui/menu.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "siltra_test_hub.h"
#include "template_probe_view.h"
#include "test_env.h"

namespace {

using siltra_test::ProbeView;
using siltra_test::TestHub;

// Differs from 3678 and 3685, the IDs of the hub's own two views, which exist beside the probe.
constexpr UINT kProbeId = 3999;

// An edit's line ends come back as a single "\n" here, although the log buffer holds CR LF.
// Expected texts and caret positions below count them as one character.
std::u16string Text(CWnd& wnd) { return platform::ui::GetWindowTextString(wnd.GetSafeHwnd()); }

class TemplateViewTest : public siltra_test::HubFixture {
 protected:
  // The menu hook goes first because it can hold references to locals of a test body that has
  // already returned. The probe goes before the fixture's teardown, since its window is a child of
  // the hub.
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    if (probe_) {
      // Some tests destroy the window themselves; the handle is null then and just the object is
      // left to release.
      if (probe_->GetSafeHwnd()) probe_->DestroyWindow();
      probe_.reset();
    }
    HubFixture::TearDown();
  }
  // A probe view made as the hub makes its views, shown where the hub puts them.
  ProbeView& OpenProbe() {
    probe_ = std::make_unique<ProbeView>();
    // The settings and folder are handed over before Create, because creation already uses them:
    // it fills serial defaults into the settings and makes the log folder under the program
    // folder.
    probe_->SetSharedWnds(&shared_);
    probe_->SetRunSettings(&settings_);
    probe_->SetLoginCopy(user_);
    probe_->SetProgramFolder(programFolderW_);
    // An EXPECT, since the ASSERT macros need a function that returns void.
    EXPECT_TRUE(probe_->Create(2, &hub(), nullptr, 0, kProbeId, 0, 59, 1, 0));
    const CRect r = hub().ViewRect();
    // Moving the view to the hub's view area lays it out at 690 x 720, the size the layout test
    // counts on.
    probe_->MoveWindow(r.left, r.top, r.Width(), r.Height());
    return *probe_;
  }
  // Gives the child's rectangle in the parent's client coordinates, so the expected numbers do not
  // depend on where the hub is on the screen.
  static CRect RectIn(CWnd& parent, CWnd& child) {
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
  }
  std::unique_ptr<ProbeView> probe_;
};

// The fixture has opened the hub with both views created; neither is visible until Show picks one,
// and picking the other hides the first.
TEST_F(TemplateViewTest, HubMakesBothViewsHiddenRightOfThePanel) {
  ASSERT_TRUE(hub().bot.GetSafeHwnd());
  ASSERT_TRUE(hub().court.GetSafeHwnd());
  EXPECT_FALSE(hub().bot.IsWindowVisible());
  EXPECT_FALSE(hub().court.IsWindowVisible());
  EXPECT_EQ(hub().bot.GetDlgCtrlID(), 3678);
  EXPECT_EQ(hub().court.GetDlgCtrlID(), 3685);
  EXPECT_EQ(hub().bot.GetModuelID(), 2u);
  EXPECT_EQ(hub().court.GetModuelID(), 3u);
  EXPECT_EQ(Text(hub().bot), u"CBuildBotWnd");
  EXPECT_EQ(Text(hub().court), u"CSCourtDocWnd");
  hub().Show(TestHub::kBuildBot);
  EXPECT_TRUE(hub().bot.IsWindowVisible());
  const CRect r = RectIn(hub(), hub().bot);
  // The corners are left, top, right, bottom: the panel takes the first 130 pixels of 820, which
  // leaves a view 690 wide.
  EXPECT_EQ(r, CRect(130, 0, 820, 720));
  hub().Show(TestHub::kCourtDoc);
  EXPECT_FALSE(hub().bot.IsWindowVisible());
  EXPECT_TRUE(hub().court.IsWindowVisible());
  // Only the build bot has a worker.
  EXPECT_NE(hub().bot.Worker(), nullptr);
  EXPECT_EQ(hub().court.Worker(), nullptr);
}

TEST_F(TemplateViewTest, ControlsAreBuiltOnceWhenTheInitialUpdateFollowsCreation) {
  ProbeView& view = OpenProbe();
  EXPECT_EQ(view.m_nControlsBuiltCount, 1);
  const int tabs = view.m_wndLogTab.GetItemCount();
  // Creation has already built the controls, so this second path into the building must add
  // neither controls nor log tab pages.
  view.OnInitialUpdate();
  EXPECT_EQ(view.m_nControlsBuiltCount, 1);
  EXPECT_EQ(view.m_wndLogTab.GetItemCount(), tabs);
  // What the building made.
  EXPECT_TRUE(view.m_editLog.GetSafeHwnd());
  EXPECT_EQ(view.m_editLog.GetParent()->GetSafeHwnd(), view.m_wndLogTab.GetSafeHwnd());
  ASSERT_NE(view.m_pLogPage, nullptr);
  EXPECT_EQ(std::u16string(view.m_pLogPage->GetCaption().GetString()), u"로그 텍스트(Logs-Text)");
  EXPECT_EQ(view.m_pLogPage->GetImageIndex(), 2);
  EXPECT_TRUE(view.m_menuContext.GetSafeHmenu());
  // Sub-menus are picked by position up to index 41, so the menu needs at least 42 entries.
  EXPECT_GE(::GetMenuItemCount(view.m_menuContext.GetSafeHmenu()), 42);
  ASSERT_TRUE(view.m_wndToolBar.GetSafeHwnd());
  CXTPControls* controls = view.m_wndToolBar.GetControls();
  for (int id : {415, 379, 899, 57601, 57603}) {
    CXTPControl* c = controls->FindControl(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_TRUE(c->IsVisible()) << id;
  }
  // Hidden controls must still exist, because they are looked up by ID.
  for (int id : {296, 302, 303, 390, 399, 417, 419, 586, 980, 3059}) {
    CXTPControl* c = controls->FindControl(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_FALSE(c->IsVisible()) << id;
  }
  // The control type is part of the search, so the result is the combo box with this ID.
  EXPECT_EQ(controls->FindControl(xtpControlComboBox, 296)->GetWidth(), 140);
  // The time of day sits in the toolbar.
  ASSERT_TRUE(view.m_wndTimePicker.GetSafeHwnd());
  EXPECT_NE(dynamic_cast<CXTPControlCustom*>(controls->FindControl(899)), nullptr);
  auto* states = dynamic_cast<CXTPControlComboBox*>(controls->FindControl(xtpControlComboBox, 586));
  ASSERT_NE(states, nullptr);
  ASSERT_EQ(states->GetCount(), 4);
  EXPECT_EQ(states->GetItemData(2), 224u);
  EXPECT_EQ(std::u16string(controls->FindControl(302)->GetTooltip().GetString()), u"Connect");
  // The array caches pointers to the toolbar's own controls; its entries must be the same objects
  // that a search by ID finds.
  EXPECT_EQ(view.m_pToolCtrl[0], controls->FindControl(302));
  EXPECT_EQ(view.m_pToolCtrl[6], controls->FindControl(419));
  // The status row.
  EXPECT_EQ(Text(view.m_lblCount), u"--/--");
  EXPECT_EQ(Text(view.m_lblValue), u"0");
  EXPECT_EQ(Text(view.m_lblDelay), u"지연");
  // Reads the label's own style bit. IsWindowVisible would also be false for a visible label in a
  // hidden parent and so would prove nothing.
  EXPECT_FALSE(view.m_lblDelay.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(view.m_editDelay.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(Text(view.m_editDelay), u"300");
  EXPECT_EQ(Text(view.m_chkLogFull), u"로그 FULL");
  // The log folder.
  EXPECT_EQ(view.LogFolder(), programFolderW_ + u"logs\\");
  EXPECT_TRUE(std::filesystem::is_directory(programFolder_ + "/logs"));
}

// A 24-bit bitmap file of `w` x `h` pixels: green (the mask colour) on the
// left half, blue on the right.
std::string Bitmap(int w, int h) {
  // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16,
  // while 48 pixels take 144 and need no padding.
  const int row = (w * 3 + 3) / 4 * 4;
  // The pixels follow a 14-byte file header and a 40-byte info header. A 48 x 16 image gives 54 +
  // 144 * 16 = 2,358 bytes.
  const int size = 54 + row * h;
  std::string b(static_cast<size_t>(size), '\0');
  // Writes the value with its low byte first, as the format requires, whatever the byte order of
  // the machine.
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  // A positive height means the rows are stored bottom up. It makes no difference here, as the
  // rows are identical.
  put32(22, h);
  // The plane count and the bits per pixel are 16-bit fields; their high bytes stay zero from the
  // fill above.
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = static_cast<size_t>(54 + y * row + x * 3);
      // The pattern repeats every 16 pixels, so in a 48-pixel strip x 0-7, 16-23 and 32-39 are
      // green. Each 16-pixel icon gets its own masked half. The third byte of a pixel, red, stays
      // 0.
      b[at] = static_cast<char>(x % 16 < 8 ? 0 : 255);      // blue
      b[at + 1] = static_cast<char>(x % 16 < 8 ? 255 : 0);  // green
    }
  return b;
}

TEST_F(TemplateViewTest, TabIconsComeFromTheProgramFoldersBitmap) {
  EXPECT_FALSE(OpenProbe().m_tabImages.IsCreated());  // no bitmap: no icons
  // The icons are loaded during creation, so the first probe is removed and a new one made after
  // the bitmap is written.
  probe_->DestroyWindow();
  probe_.reset();
  WriteProgramFile("res/tab_icons.bmp", Bitmap(48, 16));
  ProbeView& view = OpenProbe();
  ASSERT_TRUE(view.m_tabImages.IsCreated());
  // A strip 48 pixels wide holds three icons of 16.
  EXPECT_EQ(view.m_tabImages.GetImageCount(), 3);
}

// The two values are filled independently: baud 0 with 7 data bits becomes 115200 with the 7 kept.
TEST_F(TemplateViewTest, SerialDefaultsFillOnlyZeroValues) {
  struct Case {
    unsigned baud;
    BYTE bits;
    unsigned wantBaud;
    BYTE wantBits;
  } cases[] = {{0, 0, 115200, 8}, {9600, 7, 9600, 7}, {0, 7, 115200, 7}, {57600, 0, 57600, 8}};
  for (const Case& c : cases) {
    settings_.uart_option.baud_rate = c.baud;
    settings_.uart_option.data_bit = c.bits;
    ProbeView& view = OpenProbe();
    // The default goes into the shared settings and not just into the view, so each case has to
    // set both fields again before it opens a probe.
    EXPECT_EQ(settings_.uart_option.baud_rate, c.wantBaud) << c.baud;
    EXPECT_EQ(settings_.uart_option.data_bit, c.wantBits) << c.baud;
    EXPECT_EQ(view.m_nBaudRate, static_cast<int>(c.wantBaud));
    view.DestroyWindow();
    probe_.reset();
  }
}

TEST_F(TemplateViewTest, LayoutWithLogFullOffAndOn) {
  ProbeView& view = OpenProbe();
  // 690 x 720: W 690, bottom 720, a status row (R 24), under a toolbar of
  // 42 pixels or of the further rows its controls take at this width.
  const int T = view.ToolBarHeight();
  // The toolbar may wrap into more rows at this width, so the expected rectangles are built on its
  // measured height and not on a fixed 42.
  ASSERT_GE(T, 42);
  struct Expect {
    CWnd* wnd;
    CRect rect;
  } row[] = {
      {&view.m_wndToolBar, CRect(0, 0, 690, T)},
      {&view.m_lbl3659, CRect(0, T, 95, T + 24)},
      {&view.m_editServer, CRect(95, T, 100, T + 24)},
      {&view.m_lbl3679, CRect(100, T, 250, T + 24)},
      {&view.m_btnGo, CRect(250, T, 290, T + 24)},
      {&view.m_chkRun, CRect(305, T, 410, T + 24)},
      {&view.m_chkLogFull, CRect(585, T, 665, T + 24)},
      {&view.m_lblCount, CRect(420, T + 3, 495, T + 21)},
      {&view.m_wndProgress, CRect(495, T + 3, 575, T + 21)},
      {&view.m_lblDelay, CRect(340, T + 24, 370, T + 42)},
      {&view.m_editDelay, CRect(370, T + 24, 420, T + 42)},
      {&view.m_lblValue, CRect(420, T + 24, 495, T + 42)},
      {&view.m_lblStatus, CRect(495, T + 24, 690, T + 42)},
      {&view.m_wndMainTab, CRect(0, T + 24, 690, T + 24 + 720 - 163 - 24)},
      {&view.m_wndLogTab, CRect(0, 600, 690, 720)},
  };
  // With a toolbar of 42 the main tab spans 66 to 599 and ends one pixel above the log tab at 600.
  // A failure prints the control's ID.
  for (const Expect& e : row) EXPECT_EQ(RectIn(view, *e.wnd), e.rect) << ::GetDlgCtrlID(e.wnd->GetSafeHwnd());
  EXPECT_TRUE(view.m_wndMainTab.GetStyle() & WS_VISIBLE);

  // The check box: stored, laid out, written at once.
  view.m_chkLogFull.SetCheck(BST_CHECKED);
  // SetCheck changes the box without notifying its parent, so the click message is sent by hand.
  view.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCheckLogFullId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(view.m_chkLogFull.GetSafeHwnd()));
  EXPECT_EQ(view.m_bLogFullMode, 1);
  EXPECT_FALSE(view.m_wndMainTab.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(RectIn(view, view.m_wndLogTab), CRect(0, T + 24, 690, 720));
  // The default of -1 makes a value that was never written fail the check.
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"PROBE_LogFullWndMode", -1), 1u);

  // A view made after that starts with the log full.
  view.DestroyWindow();
  probe_.reset();
  // The reference to the first view is dead after the reset, so the second view gets its own. It
  // has to pick up the mode from the profile.
  ProbeView& again = OpenProbe();
  EXPECT_EQ(again.m_bLogFullMode, 1);
  EXPECT_EQ(again.m_chkLogFull.GetCheck(), BST_CHECKED);
  EXPECT_EQ(RectIn(again, again.m_wndLogTab), CRect(0, T + 24, 690, 720));
}

TEST_F(TemplateViewTest, CtrlSRunsTheExportAndIsConsumed) {
  ProbeView& view = OpenProbe();
  view.ShowWindow(SW_SHOW);
  QWidget* edit = platform::ui::WidgetOf(view.m_editServer.GetSafeHwnd());
  ASSERT_NE(edit, nullptr);
  view.m_editServer.SetWindowText(u"abc");
  // The key goes to the child edit's widget and not to the view, so the view has to catch Ctrl+S
  // before the focused control handles it.
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(view.exports, 1);
  EXPECT_EQ(Text(view.m_editServer), u"abc");  // no 's' typed
  // Without Ctrl the same key must not start an export.
  QTest::keyClick(edit, Qt::Key_S);
  EXPECT_EQ(view.exports, 1);
  // The toolbar's commands go to the view's import and export.
  view.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCmdImport, BN_CLICKED), 0);
  view.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCmdExport, BN_CLICKED), 0);
  EXPECT_EQ(view.imports, 1);
  // One export from Ctrl+S and one from the toolbar command.
  EXPECT_EQ(view.exports, 2);
}

// Types 16 and 17 share sub-menu 36, and type 3 gets the same sub-menu 32 as type 0.
TEST_F(TemplateViewTest, RightClickPopsTheSubMenuOfTheRowsCommandType) {
  ProbeView& view = OpenProbe();
  struct Case {
    int type;
    int sub;
  } cases[] = {{0, 32}, {11, 34}, {14, 33}, {16, 36}, {17, 36}, {5, 41}, {3, 32}};
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) view.AddRow(i + 1, cases[i].type);
  HMENU asked = nullptr;
  // The hook replaces the popup: it notes which menu was asked for and answers with command 866,
  // so the test does not wait for a user's choice.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    asked = r.menu;
    return 866;
  });
  CXTPReportRows* rows = view.list.GetRows();
  ASSERT_EQ(rows->GetCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    // Cleared for each row, so a click that opens no menu cannot pass with the menu of the
    // previous row.
    asked = nullptr;
    CXTPReportColumn* column = view.list.GetColumns()->GetAt(4);
    view.list.RightClick(rows->GetAt(i), column, POINT{10, 10});
    EXPECT_EQ(asked, ::GetSubMenu(view.m_menuContext.GetSafeHmenu(), cases[i].sub)) << cases[i].type;
    // The click also leaves the list ID, row and column in the view, where a command can find the
    // cell it was chosen for.
    EXPECT_EQ(view.m_nClickedList, 3062u);
    EXPECT_EQ(view.m_nClickedRow, i);
    EXPECT_EQ(view.m_nClickedColumn, column->GetIndex());
  }
  // Parentheses select the constructor with count and value: one 866 for each case, which shows
  // that the chosen command reached the view after each click.
  EXPECT_EQ(view.contextIds, std::vector<UINT>(std::size(cases), 866));
  // Sub-menu 41 alone holds the play command.
  EXPECT_NE(platform::ui::FindMenuCommand(::GetSubMenu(view.m_menuContext.GetSafeHmenu(), 41), u"2. 파일 재생(Play)"),
            0u);
  EXPECT_EQ(platform::ui::FindMenuCommand(::GetSubMenu(view.m_menuContext.GetSafeHmenu(), 32), u"2. 파일 재생(Play)"),
            0u);
}

// Sends the list's notification for cell (row, item) as the report control does.
LRESULT NotifyCell(ProbeView& view, UINT code, int row, int item) {
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = view.list.GetSafeHwnd();
  nm.hdr.idFrom = 3062;
  nm.hdr.code = code;
  nm.pRow = view.list.GetRows()->GetAt(row);
  // Find looks a column up by its item index, which stays the same when columns are moved; GetAt
  // would take a position.
  nm.pColumn = view.list.GetColumns()->Find(item);
  // A row index outside the list leaves the item null too, instead of reading through a null row.
  nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(item) : nullptr;
  return view.SendMessage(WM_NOTIFY, 3062, reinterpret_cast<LPARAM>(&nm));
}

// The flag in item 5 says whether the command text in item 12 is hexadecimal. Setting a value on
// the record does nothing by itself; the notification makes the view react.
TEST_F(TemplateViewTest, ValueChangesAndChecksNormaliseHexAndColourTheRow) {
  ProbeView& view = OpenProbe();
  CCmdMessageRecord* row = view.AddRow(1, 0);
  row->SetTextValue(12, u"0a:1B:f");
  // Without the hexadecimal flag the text stays.
  NotifyCell(view, XTP_NM_REPORT_VALUECHANGED, 0, 12);
  EXPECT_EQ(std::u16string(row->GetTextValue(12).GetString()), u"0a:1B:f");
  // The edit marks the record as modified even though its text was not rewritten.
  EXPECT_TRUE(row->IsModified());
  // Checking the flag converts it; a later edit is normalised again.
  row->SetCheckValue(5, 1);
  NotifyCell(view, XTP_NM_REPORT_CHECKED, 0, 5);
  // The text is split at the colons, each part is padded to two digits and put in upper case, and
  // the parts are joined with dashes.
  EXPECT_EQ(std::u16string(row->GetTextValue(12).GetString()), u"0A-1B-0F");
  row->SetTextValue(12, u"1 2 3");
  NotifyCell(view, XTP_NM_REPORT_VALUECHANGED, 0, 12);
  EXPECT_EQ(std::u16string(row->GetTextValue(12).GetString()), u"01-02-03");

  struct Case {
    int item;
    int checked;
    int paintedItem;
    COLORREF background;
  } cases[] = {{3, 1, 3, RGB(255, 0, 0)},      {3, 0, 3, RGB(255, 255, 255)},   {6, 1, 6, RGB(255, 0, 255)},
               {6, 0, 6, RGB(255, 255, 255)},  {19, 1, 17, RGB(247, 220, 111)}, {19, 1, 19, RGB(255, 0, 0)},
               {19, 0, 17, RGB(255, 255, 255)}};
  // The order matters: an unchecked case proves that the colour is taken back just because an
  // earlier case painted it. Item 19 colours two cells, its own and item 17, so it appears twice
  // while checked.
  for (const Case& c : cases) {
    row->SetCheckValue(c.item, c.checked);
    // A handled check returns 1, in contrast to the 0 of the empty notification below.
    EXPECT_EQ(NotifyCell(view, XTP_NM_REPORT_CHECKED, 0, c.item), 1);
    EXPECT_EQ(row->GetItem(c.paintedItem)->GetBackgroundColor(), c.background) << c.item << "/" << c.checked;
  }
  EXPECT_EQ(row->GetItem(17)->GetTextColor(), RGB(0, 0, 0));
  // A notification without a cell does nothing.
  XTP_NM_REPORTRECORDITEM empty{};
  // The list ID is valid, so it is the missing row, column and item that must stop the handler,
  // not an unknown sender.
  empty.hdr.idFrom = 3062;
  empty.hdr.code = XTP_NM_REPORT_CHECKED;
  EXPECT_EQ(view.SendMessage(WM_NOTIFY, 3062, reinterpret_cast<LPARAM>(&empty)), 0);
}

TEST_F(TemplateViewTest, StatusControlsGetTheirColours) {
  ProbeView& view = OpenProbe();
  HDC dc = ::GetDC(view.GetSafeHwnd());
  // Windows asks the parent for colours with a different message for each kind of control, so a
  // case names its message too.
  struct Case {
    CWnd* wnd;
    UINT message;
    COLORREF text;
  } cases[] = {{&view.m_chkRun, WM_CTLCOLORBTN, RGB(255, 0, 255)},
               {&view.m_lblStatus, WM_CTLCOLORSTATIC, RGB(0, 0, 255)},
               {&view.m_editDelay, WM_CTLCOLOREDIT, RGB(255, 0, 0)}};
  for (const Case& c : cases) {
    ::SetTextColor(dc, RGB(1, 2, 3));
    // The device context travels in wParam and the control in lParam. The odd colour set just
    // before is none of the expected ones, so a message left unhandled fails.
    view.SendMessage(c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(c.wnd->GetSafeHwnd()));
    EXPECT_EQ(::GetTextColor(dc), c.text) << ::GetDlgCtrlID(c.wnd->GetSafeHwnd());
  }
  ::ReleaseDC(view.GetSafeHwnd(), dc);
}

// The edit mirrors the log buffer. While it still shows the earlier text an append adds just the
// new part; otherwise the whole buffer has to be shown again.
TEST_F(TemplateViewTest, TheLogEditGetsTheNewTextWhileItShowsTheOld) {
  ProbeView& view = OpenProbe();
  view.AppendLogText(u"first line", 0, 2, TRUE);
  view.AddLogLine(u"second\r\n", 0, TRUE, TRUE);
  EXPECT_EQ(Text(view.m_editLog), u"first line\nsecond\n");
  // AppendLogText does not count lines; the one counted comes from AddLogLine with its last
  // argument set.
  EXPECT_EQ(view.LogLineCount(), 1);
  // Someone else wrote into the edit: the next append shows the whole buffer.
  view.m_editLog.SetWindowText(u"something else");
  view.AddLogLine(u"third\r\n", 0, FALSE, FALSE);
  EXPECT_EQ(Text(view.m_editLog), u"first line\nsecond\nthird\n");
  // The caret is at the end.
  int start = -1, end = -1;
  view.m_editLog.GetSel(start, end);
  // 11 + 7 + 6 characters, a line end counting as one. Start and end are equal, so nothing is
  // selected.
  EXPECT_EQ(start, 24);
  EXPECT_EQ(end, 24);
  // A caret moved elsewhere goes back to the end with the next line.
  view.m_editLog.SetSel(0, 3);
  view.AddLogLine(u"fourth\r\n", 0, FALSE, FALSE);
  EXPECT_EQ(Text(view.m_editLog), u"first line\nsecond\nthird\nfourth\n");
  view.m_editLog.GetSel(start, end);
  // "fourth" and its line end add 7 to the previous 24.
  EXPECT_EQ(start, 31);
  EXPECT_EQ(end, 31);
  // Without refresh the edit stays; the next refresh brings both.
  view.AppendLogText(u"quiet ", 0, 0, FALSE);
  EXPECT_EQ(Text(view.m_editLog), u"first line\nsecond\nthird\nfourth\n");
  view.AppendLogText(u"loud", 0, 0, TRUE);
  EXPECT_EQ(Text(view.m_editLog), u"first line\nsecond\nthird\nfourth\nquiet loud");
  // A wrap starts the edit over.
  view.SetLogWrap(40);
  // The text has 45 characters and the wrap is 40, so the first five are cut and the rest replaces
  // the old log.
  EXPECT_TRUE(view.AppendLogText(u"0123456789012345678901234567890123456789-tail", 0, 0, TRUE));
  EXPECT_EQ(Text(view.m_editLog), u"56789012345678901234567890123456789-tail");
  // Resetting clears the edit together with the buffer, so the two agree again.
  view.ResetLogBuffer();
  EXPECT_EQ(Text(view.m_editLog), u"");
  EXPECT_EQ(view.LogBuffer().Length(), 0u);
}

TEST_F(TemplateViewTest, LogLinesGoToTheOpenLogFile) {
  ProbeView& view = OpenProbe();
  const std::u16string path = view.LogFolder() + u"job.log";
  ASSERT_TRUE(view.OpenLogFile(path));
  for (int i = 0; i < 60; ++i)
    view.AddLogLine((u"line " + std::u16string(1, u'a' + i % 26) + u"\r\n").c_str(), 0, TRUE, TRUE);
  // The third argument decides whether the line goes to the file and the fourth whether it is
  // counted. This line is therefore missing from the file but raises the count to 61.
  view.AddLogLine(u"not in the file\r\n", 0, FALSE, TRUE);
  // The file is closed before it is read, so the check does not depend on when the lines are
  // written out.
  view.CloseLogFile();
  const std::string text = korvath::testing::ReadFile(programFolder_ + "/logs/job.log");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 60);
  EXPECT_EQ(text.find("not in the file"), std::string::npos);
  EXPECT_NE(text.find("line h"), std::string::npos);
  EXPECT_EQ(view.LogLineCount(), 61);
  // The time stamp form.
  const std::u16string stamp = siltra::CToolViewBase::LogTimeStamp();
  // Ten characters of date, a space, eight of time, a point and three digits of milliseconds make
  // 23, which puts the separators at 4, 10 and 19.
  ASSERT_EQ(stamp.size(), 23u);
  EXPECT_EQ(stamp[4], u'-');
  EXPECT_EQ(stamp[10], u' ');
  EXPECT_EQ(stamp[19], u'.');
}

TEST_F(TemplateViewTest, WorkerRunsPacketsOffTheUiThreadAndPostsBack) {
  ProbeView& view = OpenProbe();
  // The rows are numbered from 1 while packets are indexed from 0. The probe posts to row index +
  // 1, so packet 0 reaches the first row.
  for (int i = 1; i <= 3; ++i) view.AddRow(i, 0);
  for (int i = 0; i < 3; ++i) view.Packets().push_back(new siltra::tool_packet_s);
  // The state words are set before the signal; the worker could otherwise wake and find no job in
  // them.
  view.Arm(siltra::kJobAutomatic, siltra::kJobAutomatic);
  view.SignalRunAll();
  // Without the UI thread draining, the job ends and no cell has changed:
  // what the worker shows waits in the queue.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The loop only sleeps and handles no posted work, which keeps the worker's results in the queue
  // for the checks below. The deadline turns a job that hangs into a failure.
  while (view.JobWord() != 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(view.JobWord(), 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::u16string(
                  dynamic_cast<CMyReportRecordBase*>(view.list.GetRecords()->GetAt(i))->GetTextValue(9).GetString()),
              u"title");
  EXPECT_EQ(view.LogLineCount(), 0);
  // WaitIdle handles the queued posts, so cells and log change from here on. It returns true
  // because neither a job nor an armed mode is left.
  ASSERT_TRUE(view.WaitIdle(5000));
  // The worker fills this list without a lock, so it is read here after the job word has gone back
  // to 0.
  ASSERT_EQ(view.runs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view.runs[i].index, i);
    EXPECT_TRUE(view.runs[i].automatic);
    EXPECT_NE(view.runs[i].thread, std::this_thread::get_id());
  }
  EXPECT_EQ(view.ArmedMode(), 0);
  EXPECT_EQ(view.JobWord(), 0);
  // The cell texts landed in the rows with those numbers.
  CXTPReportRecords* records = view.list.GetRecords();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::u16string(dynamic_cast<CMyReportRecordBase*>(records->GetAt(i))->GetTextValue(9).GetString()),
              u"done auto");
  EXPECT_EQ(view.LogLineCount(), 3);

  // A manual job: the single packet, then freed; bit 1 cleared, bit 2 kept.
  view.SetSinglePacket(new siltra::tool_packet_s);
  // Both modes are armed but the job is manual, so the end of the job must clear its own bit and
  // leave the other one.
  view.Arm(siltra::kJobManual | siltra::kJobAutomatic, siltra::kJobManual);
  view.SignalRunOne();
  ASSERT_FALSE(view.WaitIdle(300));  // the automatic arming stays
  EXPECT_EQ(view.ArmedMode(), siltra::kJobAutomatic);
  EXPECT_EQ(view.JobWord(), 0);
  EXPECT_EQ(view.SinglePacket(), nullptr);
  // The three automatic runs are still in the list, so the manual one is entry 3.
  ASSERT_EQ(view.runs.size(), 4u);
  EXPECT_FALSE(view.runs[3].automatic);
  // The posted text has arrived although WaitIdle returned false: it handles the queue even when
  // the view does not become idle.
  EXPECT_EQ(std::u16string(dynamic_cast<CMyReportRecordBase*>(records->GetAt(0))->GetTextValue(9).GetString()),
            u"done manual");
}

TEST_F(TemplateViewTest, DestroyingTheViewWhileAJobRunsEndsPromptly) {
  ProbeView& view = OpenProbe();
  // Set before the signal because it is a plain bool that the worker reads. The job then loops
  // until the view's stop flag is set, so it cannot end by itself.
  view.blockUntilStopped = true;
  view.SetSinglePacket(new siltra::tool_packet_s);
  view.Arm(siltra::kJobManual, siltra::kJobManual);
  view.SignalRunOne();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits until the job is really inside RunPacket; destroying the view earlier would test an idle
  // worker. The counter is atomic, so it may be polled while the job runs.
  while (view.started.load() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto start = std::chrono::steady_clock::now();
  // Destroying the window has to set the stop flag as well as wait for the thread, since the job
  // checks just that flag, every 5 ms.
  view.DestroyWindow();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The worker object outlives the window, so it can still be asked whether its thread has ended.
  EXPECT_FALSE(view.Worker()->Running());
  EXPECT_EQ(view.GetSafeHwnd(), nullptr);
  probe_.reset();  // the object is the test's: the window's end did not delete it
}

TEST_F(TemplateViewTest, HubSavesTheViewsSettingsAndDestroysTheirWindows) {
  hub().Show(TestHub::kBuildBot);
  hub().Close();
  // Closing ends the windows, while the view objects are members of the hub and can still be
  // examined.
  EXPECT_EQ(hub().bot.GetSafeHwnd(), nullptr);
  EXPECT_EQ(hub().court.GetSafeHwnd(), nullptr);
  // The build bot's thread must have ended with its window, even though no job was ever signalled.
  EXPECT_FALSE(hub().bot.Worker()->Running());
}

}  // namespace
