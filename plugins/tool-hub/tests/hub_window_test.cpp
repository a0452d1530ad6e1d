// The hub window made as the frame makes it: its views, task panel,
// commands, layout, settings and what it saves when it goes.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/ui/controls.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "vexa_codes.h"

namespace {

using siltra_test::TestHub;

// The section where the hub and its views keep their settings. The tests write to it before
// opening the hub and read from it after closing.
constexpr char16_t kSection[] = u"Settings";

// Works on an open hub with a recording host. Visibility is compared as a whole list and not view
// by view, so a second view left showing by mistake fails a test as well.
class HubWindowTest : public siltra_test::HubFixture {
 protected:
  // The hosted views, in the hub's order.
  std::vector<CWnd*> Views() { return {&hub().simulator, &hub().monitor, &hub().namecard, &hub().bot, &hub().court}; }
  // Which of the hosted views are visible, in Views() order.
  std::vector<bool> Visible() {
    std::vector<bool> v;
    // IsWindowVisible gives a BOOL, and comparing with FALSE takes any non-zero value as visible.
    for (CWnd* w : Views()) v.push_back(w->IsWindowVisible() != FALSE);
    return v;
  }
  // The expected counterpart of Visible(): Only(1) is {false, true, false, false, false}, and -1
  // means no view shows. The length 5 has to match Views(), or no comparison could succeed.
  static std::vector<bool> Only(int index) {
    std::vector<bool> v(5, false);
    if (index >= 0) v[static_cast<size_t>(index)] = true;
    return v;
  }
  std::vector<gelphin_test::HostCall> HostWindowCalls() {
    // Other notifications the hub may send are left out, so a test can demand exactly one request,
    // or none, for a host window.
    std::vector<gelphin_test::HostCall> out;
    for (const auto& c : host_.calls)
      if (c.type == VEXA_NOTI_MAIN_FRAME) out.push_back(c);
    return out;
  }
  void Reopen() {
    CloseHub();
    OpenHub();
  }
};

TEST_F(HubWindowTest, MakesTheFiveViewsHiddenWithTheirModulesAndIdsAndShowsTheRemembered) {
  // Expected module and control id for each view. The ids are those of the child windows and
  // differ from the command ids that show them: the monitor is window 3689 but command 141.
  struct Want {
    siltra::CToolViewBase* view;
    int module;
    int id;
  } wants[] = {{&hub().simulator, 1, 3677},
               {&hub().monitor, 2, 3689},
               {&hub().namecard, 2, 3690},
               {&hub().bot, 2, 3678},
               {&hub().court, 3, 3685}};
  for (const Want& w : wants) {
    // The checks that follow call into the window, so a missing one ends the test here.
    ASSERT_NE(w.view->GetSafeHwnd(), nullptr) << w.id;
    EXPECT_EQ(w.view->GetDlgCtrlID(), w.id);
    EXPECT_EQ(static_cast<int>(w.view->GetModuelID()), w.module) << w.id;
    EXPECT_EQ(w.view->GetParent(), &hub()) << w.id;
    EXPECT_EQ(w.view->ProgramFolder(), programFolderW_) << w.id;
  }
  // The default remembered view: the screen monitor.
  EXPECT_EQ(hub().CurrentViewId(), 141);
  // Index 1 in Views() is the monitor.
  EXPECT_EQ(Visible(), Only(1));
  // The first update's other steps: serial defaults and the logs folder.
  EXPECT_EQ(settings_.uart_option.baud_rate, 115200u);
  EXPECT_EQ(settings_.uart_option.data_bit, 8);
  // Opening the hub is enough to create the folder; no view or tool has to run first.
  EXPECT_TRUE(std::filesystem::is_directory(programFolder_ + "/logs"));
  // The path ends in a backslash, so a file name can be appended directly.
  EXPECT_EQ(hub().LogFolder(), programFolderW_ + u"logs\\");
  // The host's initialised message is ignored.
  EXPECT_EQ(hub().SendMessage(WM_VEXA_INITIALIZED, 0, 0), 0);
}

TEST_F(HubWindowTest, TaskPanelHasTheTwoGroupsInOrderWithIconsAndTheCurrentItemSelected) {
  CXTPTaskPanel& panel = hub().m_wndTaskPanel;
  ASSERT_NE(panel.GetSafeHwnd(), nullptr);
  EXPECT_EQ(panel.GetDlgCtrlID(), 9999);
  // The panel reports its clicks to the hub's window. Without this link a row would react without
  // running a command.
  EXPECT_EQ(panel.m_hNotifyWnd, hub().m_hWnd);
  EXPECT_EQ(panel.GetIconSize(), CSize(64, 64));
  EXPECT_EQ(panel.GetBehaviour(), xtpTaskPanelBehaviourList);
  EXPECT_TRUE(panel.IsAllowDrag());
  // What one row must look like. `image` is the row's icon index and also the key of its picture
  // in the panel's image manager.
  struct Item {
    int id;
    int image;
    const char16_t* caption;
  };
  // The order of groups and items matters, as they are compared by position.
  struct Group {
    int id;
    const char16_t* caption;
    bool expanded;
    std::vector<Item> items;
  } groups[] = {
      {146,
       u"Qt 코드 마법사",
       true,
       {{3676, 8, u"개발자/통신 도우미"},
        {131, 0, u"Qt 디자인툴(UI 에디터)"},
        {141, 12, u"화면영역 감시"},
        {2141, 11, u"명함 디자인 관리"},
        {133, 2, u"자동빌드 설정 (VC++)"},
        {135, 4, u"주간업무보고"},
        {3703, 5, u"엑셀 셀 병합"},
        {138, 9, u"근태내역추출"},
        {136, 6, u"코드분석결과 엑셀변환"}}},
      {147, u"고객 서비스", false, {{139, 10, u"사용방법"}, {134, 3, u"고객정보"}}},
  };
  // Fixes the count before GetAt is used with the indexes 0 and 1.
  ASSERT_EQ(panel.GetGroupCount(), 2);
  for (int g = 0; g < 2; ++g) {
    CXTPTaskPanelGroup* group = panel.GetAt(g);
    const Group& want = groups[g];
    EXPECT_EQ(group->GetID(), want.id);
    EXPECT_EQ(std::u16string(group->GetCaption().GetString()), want.caption);
    EXPECT_EQ(group->IsExpanded() != FALSE, want.expanded) << want.id;
    // Has to be fatal: the loop below uses the panel's item index on the expected list too, and a
    // surplus item would read past its end.
    ASSERT_EQ(group->GetItemCount(), static_cast<int>(want.items.size()));
    for (int i = 0; i < group->GetItemCount(); ++i) {
      CXTPTaskPanelGroupItem* item = group->GetItem(i);
      const Item& w = want.items[static_cast<size_t>(i)];
      EXPECT_EQ(item->GetID(), w.id);
      EXPECT_EQ(item->GetType(), xtpTaskItemTypeLink) << w.id;
      EXPECT_EQ(item->GetIconIndex(), w.image) << w.id;
      EXPECT_EQ(std::u16string(item->GetCaption().GetString()), w.caption) << w.id;
      // Each item's icon is in the panel's image manager under its image index, at 64 x 64.
      CXTPImageManagerIcon* icon = panel.GetImageManager()->GetImage(static_cast<UINT>(w.image), 64);
      // Guards the width check that follows. A row with a right index but no loaded picture is
      // caught here.
      ASSERT_NE(icon, nullptr) << w.id;
      EXPECT_EQ(icon->GetWidth(), 64) << w.id;
      // Just the row of the remembered view, 141, is selected, and every other row is checked not
      // to be.
      EXPECT_EQ(item->IsItemSelected() != FALSE, w.id == 141) << w.id;
    }
  }
  // 132 and 144 have no item.
  EXPECT_EQ(panel.FindItem(132), nullptr);
  // Both ids are still valid commands, as the next test runs them directly. They simply have no
  // row to click.
  EXPECT_EQ(panel.FindItem(144), nullptr);
}

TEST_F(HubWindowTest, CommandsShowViewsRunToolsOrAskTheHost) {
  // One row per command. {133, 3, 133, 0, 0, 0} means that the view at index 3 shows, 133 becomes
  // the current id, the host is not asked and no dialog opens. {131, -1, 141, 13, 97, 0} leaves
  // the view alone and asks the host with code 13 and value 97.
  struct Case {
    int id;
    int shown;     // index into Views(), -1: what was shown stays
    int current;   // the current view id after
    int hostCode;  // the host window asked for, 0: none
    DWORD hostValue;
    int dialogs;  // parameter dialogs opened
  } cases[] = {
      {3676, 0, 3676, 0, 0, 0},  {133, 3, 133, 0, 0, 0},    {144, 4, 144, 0, 0, 0},   {141, 1, 141, 0, 0, 0},
      {131, -1, 141, 13, 97, 0}, {132, -1, 141, 15, 77, 0}, {139, -1, 141, 0, 0, 0},  {134, -1, 141, 0, 0, 0},
      {2141, -1, 141, 0, 0, 1},  {135, -1, 141, 0, 0, 1},   {3703, -1, 141, 0, 0, 1}, {138, -1, 141, 0, 0, 1},
      {136, -1, 141, 0, 0, 1},   {3690, -1, 141, 0, 0, 0},  {0, -1, 141, 0, 0, 0},    {-5, -1, 141, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Every case starts from the monitor, so "nothing changed" has one meaning: Only(1) and
    // current id 141.
    hub().RunHubCommand(141);
    // Comes after the reset to 141, so that only the calls of the command under test are counted.
    host_.Clear();
    hub().paramDialogCount = 0;
    hub().RunHubCommand(c.id);
    // The last three ids, 3690, 0 and -5, fall into the unchanged case too. 3690 is the window id
    // of a view and not a command.
    EXPECT_EQ(Visible(), Only(c.shown >= 0 ? c.shown : 1)) << c.id;
    EXPECT_EQ(hub().CurrentViewId(), c.current) << c.id;
    EXPECT_EQ(hub().paramDialogCount, c.dialogs) << c.id;
    const auto calls = HostWindowCalls();
    // Commands that need nothing from the host are done here, as there is no call whose fields
    // could be checked.
    if (c.hostCode == 0) {
      EXPECT_TRUE(calls.empty()) << c.id;
      continue;
    }
    // Exactly one request, checked fatally because its fields are read next.
    ASSERT_EQ(calls.size(), 1u) << c.id;
    EXPECT_EQ(calls[0].code, c.hostCode);
    EXPECT_EQ(calls[0].d1, c.hostValue);
    EXPECT_EQ(calls[0].t1, u"");
    EXPECT_EQ(calls[0].t2, u"");
    EXPECT_EQ(calls[0].data, nullptr);
    EXPECT_FALSE(calls[0].callback);
  }
}

TEST_F(HubWindowTest, PanelClickRunsTheItemsCommandAndARightClickChangesNothing) {
  CXTPTaskPanelItem* bot = hub().m_wndTaskPanel.FindItem(133);
  ASSERT_NE(bot, nullptr);
  // The notification is answered with 1, while neither the view nor the current id moves.
  EXPECT_EQ(hub().SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_RCLICK, reinterpret_cast<LPARAM>(bot)), 1);
  EXPECT_EQ(Visible(), Only(1));
  EXPECT_EQ(hub().CurrentViewId(), 141);
  // Sends the notification a click would cause, which tests the hub's handler without the panel's
  // hit test.
  hub().SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(bot));
  EXPECT_EQ(Visible(), Only(3));
  EXPECT_EQ(hub().CurrentViewId(), 133);
  // A real click on the panel's row of the simulator.
  CXTPTaskPanelItem* sim = hub().m_wndTaskPanel.FindItem(3676);
  // The rectangle is used in the panel's client coordinates, the ones that mouse messages carry.
  const CRect r = sim->GetItemRect();
  ASSERT_FALSE(r.IsRectEmpty());
  const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
  // A click needs both messages at the same point, first the press and then the release.
  hub().m_wndTaskPanel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  hub().m_wndTaskPanel.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(Visible(), Only(0));
  EXPECT_EQ(hub().CurrentViewId(), 3676);
}

TEST_F(HubWindowTest, RememberedViewAtTheFirstUpdate) {
  // Stored ids of every kind: four views, two tools, one unknown id and one command that shows no
  // view. A tool's id opens its dialog at once and leaves all views hidden, so {135, -1, 1} is a
  // start without a view.
  struct Case {
    int stored;
    int shown;  // index into Views(), -1: none
    int dialogs;
  } cases[] = {
      {3676, 0, 0}, {133, 3, 0}, {144, 4, 0}, {141, 1, 0}, {135, -1, 1}, {2141, -1, 1}, {777, -1, 0}, {139, -1, 0},
  };
  for (const Case& c : cases) {
    // Closing comes before the write, because the closing hub saves its own current id under the
    // same key and would overwrite the case's value.
    CloseHub();
    platform::AppProfile().WriteProfileInt(kSection, u"UART_VexaLastMenu", c.stored);
    OpenHub();
    EXPECT_EQ(Visible(), Only(c.shown)) << c.stored;
    EXPECT_EQ(hub().paramDialogCount, c.dialogs) << c.stored;
    // Even 777, which matches no command, stays the current id and is not replaced by a default.
    EXPECT_EQ(hub().CurrentViewId(), c.stored) << c.stored;
  }
  // The id that was stored is written back as it was.
  CloseHub();
  // The last case stored 139, so that is what the closing hub must write. The default 0 would show
  // up if the key were gone.
  EXPECT_EQ(platform::AppProfile().GetProfileInt(kSection, u"UART_VexaLastMenu", 0), 139u);
}

TEST_F(HubWindowTest, LayoutPutsThePanelLeftAndEveryViewRightOfItHiddenOnesToo) {
  // The widths lie around the panel's 130: 131 leaves the views one pixel, 130 leaves none, and
  // 100 and 20 would be negative without a limit.
  for (int width : {900, 400, 131, 130, 100, 20}) {
    hub().MoveWindow(0, 0, width, 500, TRUE);
    CRect panel;
    hub().m_wndTaskPanel.GetWindowRect(&panel);
    // GetWindowRect gives screen coordinates, so the rectangle is moved into the hub's own before
    // comparing.
    hub().ScreenToClient(&panel);
    // The panel keeps its 130 pixels even when the hub itself is only 20 wide.
    EXPECT_EQ(panel, CRect(0, 0, 130, 500)) << width;
    // Hidden views are placed as well, so a view is already in its place when a command shows it.
    for (CWnd* view : Views()) {
      CRect r;
      view->GetWindowRect(&r);
      hub().ScreenToClient(&r);
      EXPECT_EQ(r.left, 130) << width;
      EXPECT_EQ(r.top, 0) << width;
      EXPECT_EQ(r.Height(), 500) << width;
      // A hub narrower than the panel leaves the views no width.
      EXPECT_EQ(r.Width(), std::max(0, width - 130)) << width;
    }
  }
  // Still the width 20 from the last round. The rectangle is given as computed, with its right
  // edge (20) left of its left edge (130). The windows above got the width 0 for it, not -110.
  EXPECT_EQ(hub().ViewRect(), CRect(130, 0, 20, 500));
}

TEST_F(HubWindowTest, SettingsAreReadAtTheFirstUpdateAndTheHubsKeysWrittenWhenItGoes) {
  // The hub has to be gone before the keys are set: they are read when it opens, and its closing
  // would overwrite some of them.
  CloseHub();
  platform::ApplicationProfile& profile = platform::AppProfile();
  // Longer than the hub reads: of these 1200 characters it takes 999, as the check below shows.
  const std::u16string longRepos(1200, u'r');
  profile.WriteProfileString(kSection, u"UART_GitRepoDirs", longRepos.c_str());
  profile.WriteProfileString(kSection, u"UART_LogFiles", u"a.log");
  profile.WriteProfileString(kSection, u"UART_szWorkLogFiles", u"ERP엑셀=e.xlsx;");
  profile.WriteProfileString(kSection, u"UART_szNameCardFiles", u"명함.엑셀=c.xlsx;");
  profile.WriteProfileString(kSection, u"UART_szExcelMergeFiles", u"엑셀파일=m.xlsx;");
  profile.WriteProfileInt(kSection, u"UART_VexaLastMenu", 133);
  OpenHub();
  EXPECT_EQ(hub().m_szGitRepoDirs, std::u16string(999, u'r'));
  EXPECT_EQ(hub().m_szLogFiles, u"a.log");
  EXPECT_EQ(hub().m_szWorkLogFiles, u"ERP엑셀=e.xlsx;");
  EXPECT_EQ(hub().m_szNameCardFiles, u"명함.엑셀=c.xlsx;");
  EXPECT_EQ(hub().m_szExcelMergeFiles, u"엑셀파일=m.xlsx;");
  // No key was stored for the report path, and it has its default.
  EXPECT_EQ(hub().m_szReportPath, u"C:\\WORK\\WeeklyReport_{DATE}.xlsx");
  EXPECT_EQ(hub().CurrentViewId(), 133);

  // What the tools changed in memory; the views' controls too.
  hub().m_szGitRepoDirs = u"changed repos";
  hub().m_szLogFiles = u"b.log";
  hub().m_szWorkLogFiles = u"work";
  hub().m_szNameCardFiles = u"cards";
  hub().m_szExcelMergeFiles = u"merge";
  // Also makes 144 the view to be remembered, in place of the 133 read at the start.
  hub().RunHubCommand(144);
  // Typed into the control only, so the value reaches the profile just if the view saves itself
  // from its controls.
  hub().court.m_editSourceFolder.SetPath(u"C:\\court\\src");
  SYSTEMTIME at{};
  // Saved as one number, hours * 10000 + minutes * 100 + seconds: 7:08:09 gives 70809.
  at.wYear = 2026, at.wMonth = 1, at.wDay = 1, at.wHour = 7, at.wMinute = 8, at.wSecond = 9;
  hub().bot.m_wndTimePicker.SetTime(&at);
  CloseHub();
  EXPECT_EQ(profile.GetProfileString(kSection, u"UART_LogFiles", u""), u"b.log");
  EXPECT_EQ(profile.GetProfileString(kSection, u"UART_szWorkLogFiles", u""), u"work");
  EXPECT_EQ(profile.GetProfileString(kSection, u"UART_szExcelMergeFiles", u""), u"merge");
  EXPECT_EQ(profile.GetProfileInt(kSection, u"UART_VexaLastMenu", 0), 144u);
  // Written by their tools only.
  EXPECT_EQ(profile.GetProfileString(kSection, u"UART_GitRepoDirs", u""), longRepos);
  EXPECT_EQ(profile.GetProfileString(kSection, u"UART_szNameCardFiles", u""), u"명함.엑셀=c.xlsx;");
  // The court view and the build bot saved from their controls.
  EXPECT_EQ(profile.GetProfileString(kSection, u"SCOURT_DOC_DocSrcDir", u""), u"C:\\court\\src");
  EXPECT_EQ(profile.GetProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", 0), 70809u);
}

TEST_F(HubWindowTest, GoingWithItsParentSavesTheSameWayOnce) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  hub().RunHubCommand(133);
  hub().m_szLogFiles = u"parent.log";
  hub().court.m_editSourceFolder.SetPath(u"C:\\court\\parent");
  // Saving must therefore hang on the window's destruction and not on a call made by the hub's
  // owner.
  main_.DestroyWindow();  // the hub's window goes with it, without its own DestroyWindow
  // The window is gone but the hub object still lives, which is what makes a second save possible
  // at all.
  EXPECT_EQ(hub().m_hWnd, nullptr);
  EXPECT_EQ(profile.GetProfileInt(kSection, u"UART_VexaLastMenu", 0), 133u);
  EXPECT_EQ(profile.GetProfileString(kSection, u"UART_LogFiles", u""), u"parent.log");
  EXPECT_EQ(profile.GetProfileString(kSection, u"SCOURT_DOC_DocSrcDir", u""), u"C:\\court\\parent");
  // Nothing is written a second time when the object goes.
  profile.WriteProfileString(kSection, u"UART_LogFiles", u"later");
  CloseHub();
  // Had CloseHub saved again, "parent.log" would be back in place of "later".
  EXPECT_EQ(profile.GetProfileString(kSection, u"UART_LogFiles", u""), u"later");
}

TEST_F(HubWindowTest, CreateViewRecordsAndCreatesNothingRefreshRedrawsTheCourtView) {
  // Taken before the call, to compare the hub's first child window with the one after it.
  CWnd* childBefore = hub().GetWindow(GW_CHILD);
  // The call reports failure, yet the id 5555 and the value 42 are kept in the hub's members.
  EXPECT_FALSE(hub().CreateView(2, &main_, 42, 0, 5555));
  EXPECT_EQ(hub().m_nCreateViewId, 5555u);
  EXPECT_EQ(hub().m_nCreateViewValue, 42);
  EXPECT_EQ(hub().GetWindow(GW_CHILD), childBefore);
  EXPECT_EQ(hub().GetDlgItem(5555), nullptr);
  hub().RunHubCommand(144);
  EXPECT_EQ(hub().RefreshWindow(0, 0, nullptr, nullptr, u"", nullptr, u';', 0), -1);
  // The refresh neither hides the court view nor brings up another.
  EXPECT_EQ(Visible(), Only(4));
  // Without a court window as well.
  CloseHub();
  // A hub object that was never created, so it has no window and no views. The call must give the
  // same -1.
  siltra::CSiltraDlg bare;
  EXPECT_EQ(bare.RefreshWindow(0, 0, nullptr, nullptr, u"", nullptr, u';', 0), -1);
}

// A focused child of the hub that counts the copy and paste messages it gets
// (it has no key handling of its own).
class ClipboardTarget : public CWnd {
 public:
  // `keys` counts X and Return only. The Ctrl key itself, C and V also arrive as key messages and
  // would blur the count.
  int copies = 0, pastes = 0, keys = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COPY) ++copies;
    if (message == WM_PASTE) ++pastes;
    if (message == WM_KEYDOWN && (wParam == 'X' || wParam == VK_RETURN)) ++keys;
    // Counting does not consume the message; the base class still handles it.
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Ctrl+C and Ctrl+V in the hub become copy and paste messages for the
// focused window, once each; other keys go on to it.
TEST_F(HubWindowTest, CtrlCAndCtrlVBecomeCopyAndPasteForTheFocusedWindow) {
  ClipboardTarget target;
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), u"target", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              CRect(4, 4, 120, 24), &hub(), 4242));
  QWidget* w = platform::ui::WidgetOf(target.m_hWnd);
  ASSERT_NE(w, nullptr);
  // The widget must accept the focus, or the key presses below would not be meant for this window.
  w->setFocusPolicy(Qt::StrongFocus);
  w->activateWindow();
  w->setFocus();
  // Activation and focus arrive through the event queue, so messages are pumped until the focus is
  // there, 50 times at most. The ASSERT below then tells a desktop without focus from a wrong key
  // translation.
  for (int i = 0; i < 50 && ::GetFocus() != target.m_hWnd; ++i) platform::ui::PumpMessages();
  ASSERT_EQ(::GetFocus(), target.m_hWnd);
  QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
  // Exactly one: a count of 2 would mean that the key was translated twice on its way.
  EXPECT_EQ(target.copies, 1);
  EXPECT_EQ(target.pastes, 0);
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(target.copies, 1);
  EXPECT_EQ(target.pastes, 1);
  // Ctrl+X is not translated although it is a clipboard key too. It arrives as a plain key press,
  // and so does Return, which makes the 2 below.
  QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(target.keys, 2);
  // The sum is still 2, one copy and one paste, so the last two keys caused neither.
  EXPECT_EQ(target.copies + target.pastes, 2);
  // The window is a child of the hub while its object lives on this stack, so it is destroyed
  // before the object goes.
  target.DestroyWindow();
}

// The preview opens the layer's preview window of the hub (which prints
// nothing); when no printer can be made, the command-failure message.
TEST_F(HubWindowTest, PreviewOpensOrShowsTheCommandFailurePageSetupDoesNothing) {
  // Holds the selected printer for the preview, so it must exist for the whole test.
  CWinApp app(u"hubtest");
  korvath::testing::MessageBoxes boxes;
  // Device, driver and port are all that tells the two printers of this test apart.
  auto printer = [](LPCTSTR device, LPCTSTR driver, const std::string& port) {
    platform::ui::PrinterInfo p;
    p.deviceName = device;
    p.driverName = driver;
    p.portName = platform::Utf8ToWide(port);
    return p;
  };
  const std::string dir = korvath::testing::MakeTempDir("hub-preview");
  auto pdf = printer(PRINTER_PDF_DEVICE, PRINTER_PDF_DRIVER, dir + "/preview.pdf");
  // Names and mode are built from the same description, so both agree on the device.
  app.SelectPrinter(platform::ui::MakeDevNames(pdf), platform::ui::MakeDevMode(pdf));
  hub().SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  // Fatal, because the preview is closed through this pointer.
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(boxes.shown.empty());
  // Closed before the second attempt; otherwise the check for no active preview could find this
  // one.
  preview->Close();

  // A CUPS queue that is not meant to exist, so that making the printer fails.
  auto missing = printer(u"NoSuchQueue", PRINTER_CUPS_DRIVER, "NoSuchQueue");
  app.SelectPrinter(platform::ui::MakeDevNames(missing), platform::ui::MakeDevMode(missing));
  hub().SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  EXPECT_EQ(CPrintPreviewWnd::GetActive(), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"Command failed.");
  hub().SendMessage(WM_COMMAND, ID_FILE_PAGE_SETUP, 0);
  // Still the one box from the failed preview: page setup adds none, even with an unusable printer
  // selected.
  EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
