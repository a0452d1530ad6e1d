// The Git server page's window in the main window: its tab, the server
// started, restarted and stopped from its button, the main window's commands
// and timers, the events shown in its list, and its settings saved on close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "git_server_dlg.h"
#include "git_server_scripts.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "my_report_ctrl.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "search_condition.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;
using launcher_test::ServerScripts;

class GitServerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("git_dlg");
    program_ = dir_ + "/Korvath";
    scripts_ = std::make_unique<ServerScripts>(dir_);
    platform::ApplicationProfile& p = platform::AppProfile();
    p.WriteProfileString(u"Settings", u"GIT-WorkFolder-1", Win(scripts_->start).c_str());
    p.WriteProfileString(u"Settings", u"GIT-m_szGitStopCmd-1", Win(scripts_->stop).c_str());
    p.WriteProfileInt(u"Settings", u"GIT-StartServerOnCreated-1", 0);
    p.WriteProfileInt(u"Settings", u"GIT-m_nBackupWeekDay-1", 3);
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      asked_.push_back(U(r.caption + u"|" + r.text));
      return answer_;
    });
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(U(r.operation + u"|" + r.file));
      return true;
    });
  }
  void TearDown() override {
    if (wnd_) {
      if (wnd_->GetSafeHwnd()) wnd_->SendMessage(WM_CLOSE);
      delete wnd_;
    }
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    GfxClearAppRunSettings(&settings_, 0);
    platform::ui::PumpMessages();
  }
  void Open(const std::string& initRun) {
    korvath::testing::WriteFile(program_ + "/Settings/vexa_init_run.txt",
                                "WND_SYSTEM_UI_ON = 3\nGIT_SERVER_WND = ON\nLOG_WND_SHOW = ON\nTIME_SHOW_SIZE = 220,24\n"
                                "GIT_STOP_CMD = " + scripts_->stop + "\n" + initRun);
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, program_, &shared_);
    const RECT rc{0, 0, 1000, 700};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
    page_ = wnd_->GitServerDlg();
    ASSERT_NE(page_, nullptr);
  }
  // Runs the UI thread's queue until done() holds (or 10 s passed).
  template <class F>
  bool PumpUntil(F done, int ms = 10000) {
    return launcher_test::WaitFor(
        [&] {
          platform::ui::PumpMessages();
          return done();
        },
        std::chrono::milliseconds(ms));
  }
  std::string LogText() const { return U(page_->GetDlgItemText(IDC_GIT_LOG_EDIT)); }
  std::u16string ServerButton() const { return page_->GetDlgItemText(IDC_GIT_SERVER_BUTTON); }
  std::vector<std::string> ListKinds() const {
    std::vector<std::string> kinds;
    CXTPReportRecords* records = page_->EventList()->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      kinds.push_back(U(std::u16string(static_cast<CMyReportRecordBase*>(records->GetAt(i))->GetTextValue(5))));
    return kinds;
  }

  std::string dir_, program_;
  std::unique_ptr<ServerScripts> scripts_;
  CMainWnd* wnd_ = nullptr;
  CGitServerDlg* page_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  std::vector<std::string> asked_, opened_;
  int answer_ = IDYES;
};

TEST_F(GitServerDlgTest, ThePageRunsTheServerFromItsButtonAndTheMainWindow) {
  korvath::testing::WriteFile(scripts_->lines,
                              "2026-12-20 10:00:00 [INFO ] Started @100ms\n"
                              "2026-12-20 10:00:01 [INFO ] ARF: authenticated alice to group/proj.git/info (200)\n");
  Open("");
  // The page's tab comes before the log view's; its controls show the stored values.
  ASSERT_GE(wnd_->Tabs().GetItemCount(), 2);
  const int tab = wnd_->Tabs().GetItemCount() - 2;
  EXPECT_EQ(wnd_->Tabs().TabTitle(tab), u"Git 서버(로그뷰)");
  EXPECT_EQ(wnd_->Tabs().TabWnd(tab), page_);
  EXPECT_EQ(page_->StartCmdEdit().GetPath(), Win(scripts_->start).c_str());
  EXPECT_EQ(page_->StopCmdEdit().GetPath(), Win(scripts_->stop).c_str());
  auto* weekday = static_cast<CComboBox*>(page_->GetDlgItem(IDC_GIT_WEEKDAY));
  ASSERT_EQ(weekday->GetCount(), 7);
  EXPECT_EQ(weekday->GetItemData(weekday->GetCurSel()), 3u);
  EXPECT_EQ(U(page_->Tab().GetItem(0)->GetCaption().GetString()), "Status");
  EXPECT_EQ(ServerButton(), u"Git 서버시작");
  EXPECT_EQ(page_->ServerButtonIcon(), static_cast<UINT>(IDI_GIT_SERVER_STOPPED));
  for (int icon : {IDI_GIT_SERVER_STOPPED, IDI_GIT_SERVER_RUNNING, IDI_GIT_OPEN_FOLDER, IDI_GIT_PAGE})
    EXPECT_NE(::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(icon), RT_GROUP_ICON), MAKEINTRESOURCE(icon)), nullptr);
  EXPECT_TRUE(page_->StartCmdEdit().IsWindowEnabled());
  EXPECT_FALSE(page_->IsRunning());

  // The button asks, then starts: the server's lines reach the log view and the list.
  page_->GetDlgItem(IDC_GIT_SERVER_BUTTON)->SendMessage(BM_CLICK);
  ASSERT_FALSE(asked_.empty());
  EXPECT_EQ(asked_.back().rfind("QUESTION|Git 서버를 구동할까요?", 0), 0u);
  ASSERT_TRUE(PumpUntil([&] { return ListKinds() == std::vector<std::string>{"PULL"}; }));
  EXPECT_NE(LogText().find("[INFO ] ARF: authenticated alice"), std::string::npos);
  EXPECT_EQ(ServerButton(), u"Git 서버 중지");
  EXPECT_EQ(page_->ServerButtonIcon(), static_cast<UINT>(IDI_GIT_SERVER_RUNNING));
  EXPECT_FALSE(page_->StartCmdEdit().IsWindowEnabled());
  // A right click is remembered; a value the user changes marks its row, also once the list is filled again.
  CMyReportCtrl* list = page_->EventList();
  CXTPReportRow* row = nullptr;
  for (int i = 0; i < list->GetRows()->GetCount(); ++i)
    if (list->GetRows()->GetAt(i)->GetRecord() == list->GetRecords()->GetAt(0)) row = list->GetRows()->GetAt(i);
  ASSERT_NE(row, nullptr);
  list->RightClick(row, list->GetColumns()->GetAt(7), POINT{5, 5});
  EXPECT_EQ(page_->ClickedRow(), row->GetIndex());
  EXPECT_EQ(page_->ClickedColumn(), 7);
  list->CommitEdit(row, list->GetColumns()->GetAt(9), u"checked");
  EXPECT_TRUE(static_cast<CMyReportRecordBase*>(list->GetRecords()->GetAt(0))->IsModified());
  page_->AddAuthRow(u"PULL", u"2026-12-20 10:00:02", u"bob", u"group/proj.git", u"");
  page_->Refresh();
  ASSERT_EQ(list->GetRecords()->GetCount(), 2);
  EXPECT_TRUE(static_cast<CMyReportRecordBase*>(list->GetRecords()->GetAt(0))->IsModified());
  EXPECT_FALSE(static_cast<CMyReportRecordBase*>(list->GetRecords()->GetAt(1))->IsModified());

  // The main window's clock shows the page's state beside the time.
  ASSERT_TRUE(PumpUntil([&] { return U(wnd_->GetDlgItemText(IDC_KV_CLOCK)).find("◎Git-ON") != std::string::npos; }));
  wnd_->Tabs().SelectTab(tab);
  PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(platform::ui::SaveWindowPng(wnd_->GetSafeHwnd(), std::string(KV_SCREENSHOT_DIR) + "/git_server_page.png"));

  // A server that ends by itself is started again; the view shows the next attempt.
  ASSERT_TRUE(PumpUntil([&] { return scripts_->DaemonRuns(); }));
  scripts_->KillDaemon();
  ASSERT_TRUE(PumpUntil([&] { return LogText().find("[횟수 : 2]") != std::string::npos; }));
  // After the fatal line the watcher ends: no further attempt, the button shows the stopped state.
  ASSERT_TRUE(PumpUntil([&] { return scripts_->DaemonRuns(); }));  // the second attempt has read its lines
  korvath::testing::WriteFile(scripts_->lines, "[WARN ] FAILED ServerConnector@1: Address already in use\n");
  scripts_->KillDaemon();
  ASSERT_TRUE(PumpUntil([&] { return ServerButton() == u"Git 서버시작"; }));
  EXPECT_FALSE(page_->IsRunning());
  EXPECT_EQ(page_->ServerButtonIcon(), static_cast<UINT>(IDI_GIT_SERVER_STOPPED));
  const int runs = scripts_->Runs();
  PumpUntil([] { return false; }, 600);
  EXPECT_EQ(scripts_->Runs(), runs);
  EXPECT_EQ(ListKinds().back(), "FATAL.ERROR");

  // The main window's timers start and stop the server through the page.
  korvath::testing::WriteFile(scripts_->lines, "[INFO ] Started @100ms\n");
  wnd_->RequestGitServer(true);
  ASSERT_TRUE(PumpUntil([&] { return page_->IsRunning() && scripts_->DaemonRuns(); }));
  wnd_->RequestGitServer(false);
  ASSERT_TRUE(PumpUntil([&] { return !page_->IsRunning(); }));
  EXPECT_FALSE(scripts_->DaemonRuns());

  // Command 1024 starts after asking, and the menu given follows the state; 1025 stops.
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_GIT_SERVER_START, u"Git 서버 구동");
  menu.AppendMenu(MF_STRING, ID_GIT_SERVER_STOP, u"Git 서버 중지");
  answer_ = IDNO;
  EXPECT_EQ(page_->ToggleServer(menu.GetSafeHmenu()), 0);
  EXPECT_FALSE(page_->IsRunning());
  answer_ = IDYES;
  wnd_->SendMessage(WM_COMMAND, ID_GIT_SERVER_START, 0);
  ASSERT_TRUE(PumpUntil([&] { return scripts_->DaemonRuns(); }));
  EXPECT_TRUE(page_->IsRunning());
  page_->UpdateMenu(menu.GetSafeHmenu());
  EXPECT_TRUE(menu.GetMenuState(ID_GIT_SERVER_START, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(menu.GetMenuState(ID_GIT_SERVER_STOP, MF_BYCOMMAND) & MF_GRAYED);
  asked_.clear();
  wnd_->SendMessage(WM_COMMAND, ID_GIT_SERVER_STOP, 0);
  EXPECT_EQ(asked_, std::vector<std::string>{"QUESTION|Git 서버를 중지할까요?"});
  EXPECT_FALSE(page_->IsRunning());
  EXPECT_FALSE(scripts_->DaemonRuns());
  page_->UpdateMenu(menu.GetSafeHmenu());
  EXPECT_FALSE(menu.GetMenuState(ID_GIT_SERVER_START, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(menu.GetMenuState(ID_GIT_SERVER_STOP, MF_BYCOMMAND) & MF_GRAYED);
  // Stopped: 1025 asks nothing.
  asked_.clear();
  wnd_->SendMessage(WM_COMMAND, ID_GIT_SERVER_STOP, 0);
  EXPECT_TRUE(asked_.empty());

  // Closing the main window saves the page's edits and leaves no server behind.
  const std::u16string otherStop = Win(scripts_->root + "/other_stop.sh");
  page_->StopCmdEdit().SetPath(otherStop.c_str());
  wnd_->SendMessage(WM_CLOSE);
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"GIT-m_szGitStopCmd-1"), otherStop);
  EXPECT_FALSE(scripts_->DaemonRuns());
}

TEST_F(GitServerDlgTest, TheLaunchSettingStartsTheServerAndThePageKeepsItsPlace) {
  korvath::testing::WriteFile(scripts_->lines, "[INFO ] Started @100ms\n");
  // The launch setting and the page's own auto-start both start it: one server remains.
  platform::AppProfile().WriteProfileInt(u"Settings", u"GIT-StartServerOnCreated-1", 1);
  Open("GIT_START_ON = ON\n");
  EXPECT_TRUE(page_->IsRunning());
  ASSERT_TRUE(PumpUntil([&] { return scripts_->Runs() == 2 && scripts_->DaemonRuns(); }));
  EXPECT_TRUE(page_->IsRunning());
  EXPECT_EQ(korvath::testing::Shell("ps -eo args | grep -c '[g]it daemon --reuseaddr.*port=" +
                                    std::to_string(scripts_->port) + " ' || true"),
            "1\n");

  // Escape never closes the page; Cancel only hides it.
  page_->ShowWindow(SW_SHOW);
  MSG escape{page_->GetDlgItem(IDC_GIT_LOG_EDIT)->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(page_->PreTranslateMessage(&escape));
  EXPECT_TRUE(page_->IsWindowVisible());
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(::IsWindow(page_->GetSafeHwnd()));
  EXPECT_FALSE(page_->IsWindowVisible());

  // The check box and the weekday list change the page's values; the clock label ticks.
  EXPECT_EQ(page_->GetDlgItem(IDC_GIT_AUTO_START)->SendMessage(BM_GETCHECK), BST_CHECKED);
  page_->GetDlgItem(IDC_GIT_AUTO_START)->SendMessage(BM_CLICK);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"GIT-StartServerOnCreated-1", 1), 0u);
  auto* weekday = static_cast<CComboBox*>(page_->GetDlgItem(IDC_GIT_WEEKDAY));
  weekday->SetCurSel(5);
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GIT_WEEKDAY, CBN_SELCHANGE), reinterpret_cast<LPARAM>(weekday->GetSafeHwnd()));
  EXPECT_EQ(page_->Page().BackupWeekDay(), 5);
  ASSERT_TRUE(PumpUntil([&] { return U(page_->GetDlgItemText(IDC_GIT_CLOCK)).find("  백업->") == 8; }));

  // The folder button asks with both folders and opens the backup folder in the shell.
  std::filesystem::create_directories(dir_ + "/backup");
  page_->Page().SetBackup(Win(dir_ + "/backup"), u"", u"7z");
  page_->GetDlgItem(IDC_GIT_OPEN_FOLDER)->SendMessage(BM_CLICK);
  ASSERT_FALSE(asked_.empty());
  EXPECT_EQ(asked_.back(), "QUESTION|백업 폴더로 이동할까요?\n-----\nGit 폴더 : " + U(Win(scripts_->root)) + "\\" +
                               "\n백업폴더 : " + U(Win(dir_ + "/backup")));
  EXPECT_EQ(opened_, std::vector<std::string>{"open|" + U(Win(dir_ + "/backup"))});

  // The layout: the log view left of the tab column, below the top band.
  RECT client{}, log{}, tabs{};
  page_->GetClientRect(&client);
  page_->GetDlgItem(IDC_GIT_LOG_EDIT)->GetWindowRect(&log);
  page_->Tab().GetWindowRect(&tabs);
  page_->ScreenToClient(&log);
  page_->ScreenToClient(&tabs);
  EXPECT_EQ(log.top, 32);
  EXPECT_EQ(log.right, client.right - 330);
  EXPECT_EQ(tabs.left, client.right - 330);
  EXPECT_EQ(tabs.right, client.right);

  // The main window's log view: the text, then the line break only when asked
  // (the edit keeps a line break as one line feed).
  wnd_->AppendLogView(u"one", FALSE);
  wnd_->AppendLogView(u" two", TRUE);
  EXPECT_EQ(U(platform::ui::GetWindowTextString(::GetDlgItem(wnd_->Tabs().GetSafeHwnd(), IDC_KV_LOG_VIEW))),
            "one two\n");
}

}  // namespace
