// The main window in this process over a temporary program folder: the tabs
// it makes from the plug-in's modules (read through the window layer), the
// pages after them, the registered message, the tray, the timers, a screenshot.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "app_run_setting.h"
#include "config_dlg.h"
#include "launcher_process.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"

namespace {

class MainWndTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
  void TearDown() override {
    if (wnd_) {
      if (wnd_->GetSafeHwnd()) wnd_->SendMessage(WM_CLOSE);
      delete wnd_;
    }
    GfxClearAppRunSettings(&settings_, 0);
    platform::ui::PumpMessages();
  }
  void Open(const std::string& initRun, const std::u16string& cmdDll = u"") {
    stage_ = launcher_test::MakeStageCopy("mainwnd", initRun);
    if (std::filesystem::exists(KV_FRAME_TEST_PLUGIN))
      std::filesystem::copy_file(KV_FRAME_TEST_PLUGIN, stage_ + "/PlugIn/FrameTest.so");
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    shared_.OnNotifyMsg = &CMainWnd::callback_notify_msg;
    shared_.OnMainFrameFunc = &CMainWnd::callback_main_frame_func;
    launcher_test::PlaceMainWnd(wnd_, stage_, &shared_, cmdDll.c_str());
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
  }
  // Runs the UI thread's queue and timers for a while.
  static void Pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      platform::ui::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Runs the queue until done() holds or ms have passed (a loaded machine runs timers late).
  template <typename Done>
  static void PumpUntil(int ms, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
      platform::ui::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string stage_;
  CMainWnd* wnd_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
};

// Collects the Qt painter warnings (QPainter::begin/end ...) printed while alive.
class PainterWarnings {
 public:
  PainterWarnings() { previous_ = qInstallMessageHandler(&PainterWarnings::Handle); }
  ~PainterWarnings() { qInstallMessageHandler(previous_); }
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QStringLiteral("QPainter"))) Seen().push_back(text.toStdString());
    if (previous_) previous_(type, context, text);
  }
  static inline QtMessageHandler previous_ = nullptr;
};

const char kInit[] =
    "DLL_PATH = PlugIn\\Frewmont.dll\nWND_SYSTEM_UI_ON = 3\nDLL_SHOW_ALL_WNDS = ON\nAPP_WND_SIZE = 820,720\n"
    "TIME_SHOW_SIZE = 150,24\nTITLE_SHOW_SIZE = 300,24\nAPP_TITLE = Korvath\nAPP_VERSION_NAME = 1.0.0.1\n";

// The window, its tabs, the modules' forms and the log view paint only inside
// their paint events: starting and showing them prints no painter warning.
TEST_F(MainWndTest, StartingPrintsNoPainterWarning) {
  PainterWarnings warnings;
  PainterWarnings::Seen().clear();
  Open(std::string(kInit) + "LOG_WND_SHOW = ON\n");
  wnd_->ShowWindow(SW_SHOW);
  Pump(300);
  wnd_->Tabs().SelectTab(2);  // the log view
  Pump(300);
  wnd_->Tabs().SelectTab(1);
  Pump(200);
  EXPECT_TRUE(PainterWarnings::Seen().empty()) << PainterWarnings::Seen().front();
}

TEST_F(MainWndTest, OneTabPerFrewmontModuleThenTheLogView) {
  Open(std::string(kInit) + "LOG_WND_SHOW = ON\n");
  CMainTabCtrl& tabs = wnd_->Tabs();
  ASSERT_EQ(tabs.GetItemCount(), 3);
  EXPECT_EQ(wnd_->ModuleTabCount(), 2);
  EXPECT_EQ(tabs.TabTitle(0), u"DIALOG SAMPLE");
  EXPECT_EQ(tabs.TabTitle(1), u"SECOND DIALOG");
  EXPECT_EQ(tabs.TabTitle(2), u"로그 뷰(Log View)");
  EXPECT_EQ(tabs.TabData(0), 0);
  EXPECT_EQ(tabs.TabData(1), 1);
  ASSERT_NE(tabs.TabWnd(0), nullptr);
  EXPECT_EQ(tabs.TabWnd(0), wnd_->FirstModuleWnd());
  EXPECT_EQ(tabs.TabWnd(1), wnd_->Loader()->GetNthWndPtr(wnd_->Loader()->GetNthDllHandle(0), 1));
  EXPECT_EQ(::GetParent(tabs.TabWnd(0)->GetSafeHwnd()), tabs.GetSafeHwnd());  // modules live in the tab control

  RECT rc{};
  wnd_->GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 820);
  EXPECT_EQ(rc.bottom - rc.top, 720);
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_TRUE(tabs.TabWnd(0)->IsWindowVisible());
  EXPECT_FALSE(tabs.TabWnd(1)->IsWindowVisible());
  // The shown module's form controls are on screen.
  HWND firstChild = ::GetWindow(tabs.TabWnd(0)->GetSafeHwnd(), GW_CHILD);
  ASSERT_NE(firstChild, nullptr);
  EXPECT_TRUE(::IsWindowVisible(firstChild));

  // The user picks the second tab: its module shows, the first hides.
  tabs.SelectTab(1);
  EXPECT_TRUE(tabs.TabWnd(1)->IsWindowVisible());
  EXPECT_FALSE(tabs.TabWnd(0)->IsWindowVisible());

  // Timer 1 (100 ms, once) marks the tabs ready and goes back to the stored tab.
  EXPECT_FALSE(wnd_->TabsReady());
  PumpUntil(5000, [&] { return wnd_->TabsReady(); });
  EXPECT_TRUE(wnd_->TabsReady());
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(wnd_->GetSafeHwnd(), IDC_KV_TITLE)), u"Korvath - v1.0.0.1");
  // Timer 2 (500 ms) keeps the clock's "%d.%02d.%02d ..." text.
  const auto clockText = [&] {
    return platform::ui::GetWindowTextString(::GetDlgItem(wnd_->GetSafeHwnd(), IDC_KV_CLOCK));
  };
  PumpUntil(5000, [&] { return clockText().size() == 20u; });
  const std::u16string clock = clockText();
  EXPECT_EQ(clock.size(), 20u) << platform::WideToUtf8(clock);
  EXPECT_EQ(clock[4], u'.');

  const std::string png = std::string(KV_SCREENSHOT_DIR) + "/main_window_frewmont_tabs.png";
  EXPECT_TRUE(platform::ui::SaveWindowPng(wnd_->GetSafeHwnd(), png));
}

TEST_F(MainWndTest, RegisteredMessageWith261ShowsTheWindowAndTheTrayIconIsThere) {
  Open(kInit);
  ASSERT_NE(wnd_->OneAppMessage(), 0u);
  EXPECT_EQ(wnd_->OneAppMessage(), RegisterWindowMessage(u"mm_tarvel_s_one_app_ctrl_msg_v1"));
  wnd_->SendMessage(WM_COMMAND, ID_KV_HIDE_WND, 0);
  EXPECT_FALSE(wnd_->IsWindowVisible());
  EXPECT_EQ(wnd_->SendMessage(wnd_->OneAppMessage(), 260, 0), 0);  // another wParam: not for it
  EXPECT_FALSE(wnd_->IsWindowVisible());
  EXPECT_EQ(wnd_->SendMessage(wnd_->OneAppMessage(), ID_KV_SHOW_WND, 0), 1);
  EXPECT_TRUE(wnd_->IsWindowVisible());

  const platform::ui::TrayIconState tray = platform::ui::GetTrayIconState(wnd_->GetSafeHwnd(), 1);
  ASSERT_TRUE(tray.exists);
  EXPECT_EQ(tray.tip, u"TARVEL VEXA APP");
  // The project "app" of the stage's settings database names the balloon text.
  ASSERT_TRUE(settings_.tooltip_msg && settings_.tooltip_msg[0]);
  EXPECT_EQ(tray.balloonText, std::u16string(settings_.tooltip_msg));
  wnd_->SendMessage(WM_COMMAND, ID_KV_HIDE_WND, 0);
  ASSERT_TRUE(platform::ui::ActivateTrayIcon(wnd_->GetSafeHwnd(), 1, WM_LBUTTONDBLCLK));
  Pump(50);
  EXPECT_TRUE(wnd_->IsWindowVisible());  // the tray's default item shows the window
}

TEST_F(MainWndTest, WithoutTheModuleTabKeyOrTheTabBitNoTabsAreMade) {
  struct Row {
    const char* init;
    int tabs;
  };
  const Row rows[] = {
      {"DLL_PATH = PlugIn\\Frewmont.dll\nWND_SYSTEM_UI_ON = 3\n", 0},
      {"DLL_PATH = PlugIn\\Frewmont.dll\nWND_SYSTEM_UI_ON = 1\nDLL_SHOW_ALL_WNDS = ON\n", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.init);
    Open(row.init);
    EXPECT_EQ(wnd_->Loader()->GetDLLCount(), 1);  // the plug-in is loaded either way
    EXPECT_EQ(wnd_->ModuleTabCount(), row.tabs);
    if (row.tabs) {
      EXPECT_FALSE(wnd_->Tabs().IsWindowVisible());  // without the tab bit the modules sit on the window
    }
    TearDown();
    wnd_ = nullptr;
  }
}

TEST_F(MainWndTest, ASecondPluginFollowsTheFirstAndAnExistingDllSwitchWins) {
  Open(std::string(kInit) + "DLL_PATH2 = PlugIn\\FrameTest.so\n");
  CMainTabCtrl& tabs = wnd_->Tabs();
  ASSERT_EQ(tabs.GetItemCount(), 5);
  EXPECT_EQ(tabs.TabTitle(1), u"SECOND DIALOG");
  EXPECT_EQ(tabs.TabTitle(2), u"RECORD NORMAL");
  EXPECT_EQ(tabs.TabTitle(4), u"PLAIN");
  EXPECT_EQ(tabs.TabData(4), 2);
  EXPECT_EQ(wnd_->ModuleTabCount(), 5);
  wnd_->SendMessage(WM_CLOSE);
  delete wnd_;
  wnd_ = nullptr;

  Open(kInit, u"no-such-file.dll");  // a switch naming a missing file leaves the start-up file's path
  EXPECT_EQ(wnd_->Tabs().TabTitle(0), u"DIALOG SAMPLE");
  EXPECT_NE(wnd_->DllPath().find(u"Frewmont.dll"), std::u16string::npos);
  wnd_->SendMessage(WM_CLOSE);
  delete wnd_;
  wnd_ = nullptr;

  Open(kInit, u"PlugIn\\FrameTest.so");  // an existing file under the program folder replaces it
  EXPECT_EQ(wnd_->Tabs().TabTitle(0), u"RECORD NORMAL");
}

TEST_F(MainWndTest, CloseUnloadsThePlugins) {
  Open(kInit);
  HWND module = wnd_->FirstModuleWnd()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(module));
  wnd_->SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(module));
  EXPECT_EQ(wnd_->Loader(), nullptr);
  EXPECT_EQ(wnd_->GetSafeHwnd(), nullptr);
}

// The window makes its settings dialog at creation, on the user record and the
// run settings, with every item shown, the program folder and the window's own
// settings database "Settings\\app-settings.db" of that folder.
TEST_F(MainWndTest, HoldsItsSettingsDialogOnTheProgramFolderAndItsSettingsDatabase) {
  Open(kInit);
  CConfigDlg* dlg = wnd_->ConfigDlg();
  ASSERT_NE(dlg, nullptr);
  const std::u16string folder = launcher_test::SystemFolder(stage_);
  EXPECT_EQ(std::u16string(dlg->GetExeDir()), folder);
  EXPECT_EQ(wnd_->SettingsFolder(), folder + u"Settings");
  EXPECT_EQ(wnd_->SettingsDbPath(), folder + u"Settings\\app-settings.db");
  EXPECT_EQ(std::u16string(dlg->GetConfigFilePath()), wnd_->SettingsDbPath());
  EXPECT_TRUE(std::filesystem::exists(stage_ + "/Settings/app-settings.db"));
  EXPECT_EQ(dlg->GetLoginInfo(), &user_);
  EXPECT_EQ(dlg->GetConfigItemsVisibleFlag(), 0xFFFFFFFFu);
  EXPECT_EQ(dlg->GetSafeHwnd(), nullptr);  // its window waits for the settings command
}

}  // namespace

// The PDF library is taken from the program folder only: one planted in the
// current folder under the same name is never loaded.
TEST_F(MainWndTest, PdfLibraryLoadsFromTheProgramFolderOnly) {
  const std::filesystem::path planted = std::filesystem::current_path() / "Sabrell.so";
  std::filesystem::copy_file("/usr/lib/x86_64-linux-gnu/libz.so.1", planted,
                             std::filesystem::copy_options::overwrite_existing);
  Open(kInit);
  EXPECT_EQ(wnd_->PdfLibrary(), nullptr);
  wnd_->SendMessage(WM_CLOSE);
  delete wnd_;
  wnd_ = nullptr;
  platform::ui::PumpMessages();
  std::filesystem::remove(planted);

  const std::string stage = launcher_test::MakeStageCopy("mainwnd_pdf", kInit);
  std::filesystem::copy_file("/usr/lib/x86_64-linux-gnu/libz.so.1", stage + "/Sabrell.so");
  wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
  launcher_test::PlaceMainWnd(wnd_, stage, &shared_);
  const RECT rc{0, 0, 820, 720};
  ASSERT_TRUE(wnd_->Create(&rc, FALSE));
  EXPECT_NE(wnd_->PdfLibrary(), nullptr);
}
