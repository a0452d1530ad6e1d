// The main window's commands as a user gives them: the title-area buttons,
// the logo button's menu and the tray icon's menu, answered by the window
// layer's menu, message-box and file-dialog hooks, over a stage with the
// Frewmont plug-in.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <errno.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "config_dlg.h"
#include "file_utils.h"
#include "image_colorize_dlg.h"
#include "launcher_process.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/ximage.h"
#include "platform/sys/profile.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "test_helpers.h"
#include "ui_nine_patch.h"

namespace fs = std::filesystem;

namespace {

const char kInit[] =
    "DLL_PATH = PlugIn\\Frewmont.dll\nWND_SYSTEM_UI_ON = 3\nDLL_SHOW_ALL_WNDS = ON\nAPP_WND_SIZE = 820,720\n"
    "LOG_WND_SHOW = ON\n";

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class MainWndCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    CloseWindow();
  }
  // Closes and deletes the window. Its destruction asks the application to
  // quit; the request is taken back (the message loop returns at once), so
  // that the next window's modal loops and menus run.
  void CloseWindow() {
    const bool existed = wnd_ && wnd_->GetSafeHwnd();
    if (wnd_) {
      if (existed) wnd_->SendMessage(WM_CLOSE);
      delete wnd_;
      wnd_ = nullptr;
    }
    GfxClearAppRunSettings(&settings_, 0);
    platform::ui::PumpMessages();
    if (existed) platform::ui::RunMessageLoop();
  }
  void Open(const std::string& initRun = kInit) {
    stage_ = launcher_test::MakeStageCopy("wndcmds", initRun);
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, stage_, &shared_);
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
    // The window selects its stored tab once its tabs are ready (100 ms after creation);
    // the tests' own choices come after that.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!wnd_->TabsReady() && std::chrono::steady_clock::now() < end) {
      platform::ui::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(wnd_->TabsReady());
    platform::ui::PumpMessages();
  }
  // The next menu shown picks the item of this text; the requests are kept.
  void Choose(const std::u16string& text) {
    platform::ui::SetPopupMenuTestHook([this, text](const platform::ui::PopupMenuRequest& r) {
      menus_.push_back(r);
      // What the user sees while the menu is up (a menu made for one showing is gone afterwards).
      shownItems_ = ::GetMenuItemCount(r.menu);
      defaultState_ = ::GetMenuState(r.menu, ID_KV_SHOW_WND, MF_BYCOMMAND);
      coverState_ = ::GetMenuState(r.menu, kvutil::kCmdScreenCover1, MF_BYCOMMAND);
      return platform::ui::FindMenuCommand(r.menu, text);
    });
  }
  void FromLogoMenu(const std::u16string& text) {
    Choose(text);
    wnd_->SendMessage(WM_COMMAND, ID_KV_LOGO, 0);
    platform::ui::PumpMessages();
  }
  void FromTray(const std::u16string& text) {
    Choose(text);
    ASSERT_TRUE(platform::ui::ActivateTrayIcon(wnd_->GetSafeHwnd(), 1, WM_RBUTTONUP));
    platform::ui::PumpMessages();
  }
  bool Topmost() const { return (::GetWindowLong(wnd_->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  UINT LogoState(UINT id) const { return ::GetMenuState(wnd_->LogoMenu(), id, MF_BYCOMMAND); }
  RECT WindowRect() const {
    RECT rc{};
    ::GetWindowRect(wnd_->GetSafeHwnd(), &rc);
    return rc;
  }
  RECT Monitor() const {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfo(MonitorFromWindow(wnd_->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
  }

  std::string stage_;
  CMainWnd* wnd_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  std::vector<platform::ui::PopupMenuRequest> menus_;
  int shownItems_ = 0;
  UINT defaultState_ = 0, coverState_ = 0;
};

// Menu 204: the logo pop-up with its items and four sub-pop-ups, the toolbar
// pop-up beside it; the marks the window sets at creation.
TEST_F(MainWndCommandsTest, TheLogoMenuHoldsItsItemsPopupsAndMarks) {
  Open();
  HMENU logo = wnd_->LogoMenu();
  ASSERT_NE(logo, nullptr);
  struct Popup {
    const char16_t* title;
    std::vector<UINT> ids;
  };
  const Popup popups[] = {
      {u"파일 이름/내용 변경 편의 기능(유익)", {32787, 32788, 32775, 32782, 1120, 1121, 1122}},
      {u"★개발자(&Developer) 편의 기능", {32797, 32798, 32789, 32791, 32785, 32786}},
      {u"검수자(Tester) 편의 기능", {32795, 32796}},
      {u"Git 서버 구동 및 제어", {1024, 1025, 1023, 1026}},
  };
  std::vector<UINT> topLevel;
  size_t found = 0;
  for (int i = 0; i < ::GetMenuItemCount(logo); ++i) {
    HMENU sub = ::GetSubMenu(logo, i);
    if (!sub) {
      if (!(::GetMenuState(logo, i, MF_BYPOSITION) & MF_SEPARATOR)) topLevel.push_back(::GetMenuItemID(logo, i));
      continue;
    }
    TCHAR title[200] = {};
    ::GetMenuString(logo, i, title, 200, MF_BYPOSITION);
    for (const Popup& p : popups) {
      if (std::u16string(title) != p.title) continue;
      ++found;
      std::vector<UINT> ids;
      for (int k = 0; k < ::GetMenuItemCount(sub); ++k)
        if (!(::GetMenuState(sub, k, MF_BYPOSITION) & MF_SEPARATOR)) ids.push_back(::GetMenuItemID(sub, k));
      EXPECT_EQ(ids, p.ids) << platform::WideToUtf8(p.title);
    }
  }
  EXPECT_EQ(found, std::size(popups));
  const std::vector<UINT> top = {3460, 459, 929, 1033, 32790, 32794, 32792, 32793, 32799, 1074, 1075,
                                 968,  969, 219, 32781, 32784, 948,  240};
  EXPECT_EQ(topLevel, top);

  // The texts as the user reads them.
  const std::pair<const char16_t*, UINT> texts[] = {
      {u"1. ★강추 : Zip파일을 설치 파일로 변환하기(자동 실행)", 459},
      {u"0. ☆아이콘 변경 및 EXE-Signing (셋업 만들기 전 실행)", 3460},
      {u"환경 설정(Settings)", 32781},
      {u"P. ▣PDF 에서 내용 검색", 32794},
      {u"Git 접속 로그 기록하기", 1026},
      {u"C. 화면 챕처창 표시", 32799},
  };
  for (const auto& [text, id] : texts) EXPECT_EQ(platform::ui::FindMenuCommand(logo, text), id);

  CMenu whole;
  ASSERT_TRUE(whole.LoadMenu(204));
  TCHAR second[100] = {};
  ::GetMenuString(whole, 1, second, 100, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(second), u"Toolbar Run Commands");
  EXPECT_EQ(platform::ui::FindMenuCommand(*whole.GetSubMenu(1), u"Stop SVN Server 2"), 32774u);

  EXPECT_TRUE(LogoState(969) & MF_CHECKED);
  EXPECT_FALSE(LogoState(968) & MF_CHECKED);
  EXPECT_FALSE(LogoState(219) & MF_CHECKED);
  EXPECT_FALSE(LogoState(1024) & MF_GRAYED);
  EXPECT_TRUE(LogoState(1025) & MF_GRAYED);
}

// The pin from its button and from the logo menu: topmost without moving,
// sizing or hiding; the button and the menu item follow the flag.
TEST_F(MainWndCommandsTest, PinTogglesTopmostAndTheMarks) {
  Open();
  CButton* pin = wnd_->TitleAreaButton(ID_KV_PIN);
  ASSERT_NE(pin, nullptr);
  const RECT before = WindowRect();
  for (bool fromMenu : {false, true}) {
    SCOPED_TRACE(fromMenu);
    for (bool expected : {true, false}) {
      if (fromMenu)
        FromLogoMenu(u"앱화면 최상단 유지");
      else
        wnd_->SendMessage(WM_COMMAND, ID_KV_PIN, 0);
      EXPECT_EQ(wnd_->IsPinned(), expected);
      EXPECT_EQ(Topmost(), expected);
      EXPECT_EQ(pin->GetCheck(), expected ? BST_CHECKED : BST_UNCHECKED);
      EXPECT_EQ((LogoState(ID_KV_PIN) & MF_CHECKED) != 0, expected);
      EXPECT_TRUE(SameRect(WindowRect(), before)) << Text(WindowRect());
      EXPECT_TRUE(wnd_->IsWindowVisible());
    }
  }
}

// Maximise over the monitor with the run settings' offsets, and back to the
// remembered rectangle; from the corner and from elsewhere; topmost when pinned.
TEST_F(MainWndCommandsTest, MaximiseTwiceReturnsToTheRememberedRectangle) {
  struct Row {
    const char* offsets;
    RECT add;
    POINT at;
    bool pinned;
  };
  const Row rows[] = {
      {"", {0, 0, 0, 0}, {0, 0}, false},
      {"", {0, 0, 0, 0}, {40, 30}, true},
      // With offsets the maximised window stands away from the monitor's corner, and still comes back.
      {"WND_FULLSCREEN_OFFSET = 10,20,-30,-40\n", {10, 20, -30, -40}, {0, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.offsets);
    Open(std::string(kInit) + row.offsets);
    if (row.pinned) wnd_->SendMessage(WM_COMMAND, ID_KV_PIN, 0);
    wnd_->MoveWindow(row.at.x, row.at.y, 700, 500, TRUE);
    const RECT restored = WindowRect();
    const RECT mon = Monitor();
    const RECT maximised{mon.left + row.add.left, mon.top + row.add.top, mon.right + row.add.right,
                         mon.bottom + row.add.bottom};

    wnd_->SendMessage(WM_COMMAND, ID_KV_MAXIMIZE, 0);
    EXPECT_TRUE(wnd_->IsMaximized());
    EXPECT_TRUE(SameRect(WindowRect(), maximised)) << Text(WindowRect()) << " want " << Text(maximised);
    EXPECT_TRUE(SameRect(wnd_->RestoreRect(), restored));
    EXPECT_EQ(Topmost(), row.pinned);
    EXPECT_TRUE(wnd_->IsWindowVisible());
    RECT tab{};
    ::GetWindowRect(wnd_->Tabs().GetSafeHwnd(), &tab);
    EXPECT_EQ(tab.right - tab.left, maximised.right - maximised.left);  // laid out at the new size

    wnd_->SendMessage(WM_COMMAND, ID_KV_MAXIMIZE, 0);
    EXPECT_FALSE(wnd_->IsMaximized());
    EXPECT_TRUE(SameRect(WindowRect(), restored)) << Text(WindowRect()) << " want " << Text(restored);
    EXPECT_EQ(Topmost(), row.pinned);
    CloseWindow();
  }
}

// Without tabs the first plug-in's modules fill the monitor rectangle.
TEST_F(MainWndCommandsTest, WithoutTabsTheModulesFillTheMonitor) {
  Open("DLL_PATH = PlugIn\\Frewmont.dll\nWND_SYSTEM_UI_ON = 1\nAPP_WND_SIZE = 820,720\n");
  ASSERT_NE(wnd_->Loader(), nullptr);
  HINSTANCE h = wnd_->Loader()->GetNthDllHandle(0);
  ASSERT_NE(h, nullptr);
  CWnd* module = wnd_->Loader()->GetNthWndPtr(h, 0);
  ASSERT_NE(module, nullptr);
  const RECT mon = Monitor();
  RECT rc{};
  module->GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, mon.right - mon.left);
  EXPECT_EQ(rc.bottom - rc.top, mon.bottom - mon.top);
}

// 968 shows the log view, the first tab after the plug-in tabs; 969 tab 0. Their marks swap.
TEST_F(MainWndCommandsTest, LogViewAndPluginItemsSelectTheirTabs) {
  Open();
  CMainTabCtrl& tabs = wnd_->Tabs();
  ASSERT_EQ(tabs.GetItemCount(), 3);
  FromLogoMenu(u"로그 뷰 보기");
  EXPECT_EQ(tabs.GetCurSel(), 2);
  EXPECT_EQ(tabs.TabTitle(2), u"로그 뷰(Log View)");
  EXPECT_TRUE(tabs.TabWnd(2)->IsWindowVisible());
  EXPECT_TRUE(LogoState(968) & MF_CHECKED);
  EXPECT_FALSE(LogoState(969) & MF_CHECKED);
  FromLogoMenu(u"플러그인 화면 보기");
  EXPECT_EQ(tabs.GetCurSel(), 0);
  EXPECT_FALSE(tabs.TabWnd(2)->IsWindowVisible());
  EXPECT_FALSE(LogoState(968) & MF_CHECKED);
  EXPECT_TRUE(LogoState(969) & MF_CHECKED);
}

// 32781 makes the settings window on first use and brings the same one up, topmost, every time.
TEST_F(MainWndCommandsTest, SettingsItemBringsTheSettingsWindowUpTopmost) {
  Open();
  CConfigDlg* dlg = wnd_->ConfigDlg();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetSafeHwnd(), nullptr);
  FromLogoMenu(u"환경 설정(Settings)");
  const HWND first = dlg->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(first));
  EXPECT_TRUE(::IsWindowVisible(first));
  EXPECT_TRUE(::GetWindowLong(first, GWL_EXSTYLE) & WS_EX_TOPMOST);
  dlg->ShowWindow(SW_HIDE);
  FromLogoMenu(u"환경 설정(Settings)");
  EXPECT_EQ(wnd_->ConfigDlg(), dlg);
  EXPECT_EQ(dlg->GetSafeHwnd(), first);
  EXPECT_TRUE(::IsWindowVisible(first));
}

// The tray menu: its one pop-up "APP" with the default item 261; each chosen
// item comes back as the window's command.
TEST_F(MainWndCommandsTest, TrayMenuItemsAreCarriedOut) {
  Open();
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  FromTray(u"앱 화면 숨기기 (Hide. 숨긴 후에는 트레이 아이콘 앱 메뉴 활용)");
  ASSERT_EQ(menus_.size(), 1u);
  EXPECT_EQ(menus_[0].owner, wnd_->GetSafeHwnd());
  EXPECT_FALSE(menus_[0].flags & TPM_RETURNCMD);
  EXPECT_EQ(defaultState_ & (MF_DEFAULT | MF_CHECKED), static_cast<UINT>(MF_DEFAULT));
  EXPECT_EQ(shownItems_, 7);
  EXPECT_EQ(coverState_ & MF_CHECKED, 0u);
  EXPECT_FALSE(wnd_->IsWindowVisible());

  FromTray(u"앱 화면 표시하기 (Show)");
  EXPECT_TRUE(wnd_->IsWindowVisible());

  FromTray(u"A. 화면 가림창-1 표시");
  ASSERT_NE(wnd_->ScreenCover(1), nullptr);
  EXPECT_TRUE(wnd_->ScreenCover(1)->IsWindowVisible());
  EXPECT_TRUE(LogoState(kvutil::kCmdScreenCover1) & MF_CHECKED);
  FromTray(u"A. 화면 가림창-1 표시");
  EXPECT_EQ(coverState_ & (MF_CHECKED | MF_DEFAULT), static_cast<UINT>(MF_CHECKED));  // shown while the cover was up
  EXPECT_FALSE(wnd_->ScreenCover(1)->IsWindowVisible());
  FromTray(u"B. 화면 가림창-2 표시");
  ASSERT_NE(wnd_->ScreenCover(2), nullptr);
  EXPECT_TRUE(wnd_->ScreenCover(2)->IsWindowVisible());

  EXPECT_TRUE(boxes.shown.empty());
  FromTray(u"프로그램 종료(X)");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"종료할까요?");
  EXPECT_TRUE(::IsWindow(wnd_->GetSafeHwnd()));  // answered No
}

// Direct commands and logo items that bring a window up or ask a question.
TEST_F(MainWndCommandsTest, CommandsReachTheirWindowsAndQuestions) {
  Open();
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  CWnd editor, registration;
  ASSERT_TRUE(editor.CreateEx(0, u"STATIC", u"editor", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
  ASSERT_TRUE(registration.CreateEx(0, u"STATIC", u"registration", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
  wnd_->SetDesignEditorWnd(&editor);
  wnd_->SetPluginRegisterWnd(&registration);

  FromLogoMenu(u"2. ◆디자인 편집기 실행(강추. 베타버전)");
  EXPECT_TRUE(editor.IsWindowVisible());
  wnd_->SendMessage(WM_COMMAND, ID_KV_LANG, 0);
  EXPECT_TRUE(registration.IsWindowVisible());

  wnd_->SendMessage(WM_COMMAND, ID_KV_MINIMIZE, 0);
  EXPECT_TRUE(::IsIconic(wnd_->GetSafeHwnd()));
  wnd_->SendMessage(WM_COMMAND, ID_KV_SHOW_WND, 0);

  // The analyser log conversion asks for a log first; Cancel ends it.
  std::vector<platform::ui::FileDialogRequest> dialogs;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>&) {
        dialogs.push_back(r);
        return false;
      });
  FromLogoMenu(u"7. ▣PVS-STUDIO 로그 -> 엑셀 변환 (★강추★)");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].open);
  EXPECT_TRUE(boxes.shown.empty());

  FromLogoMenu(u"프로그램 종료(X)");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"종료할까요?");
  wnd_->SetDesignEditorWnd(nullptr);
  wnd_->SetPluginRegisterWnd(nullptr);
}

// Items of the menu the window does not carry out, and ids of the command
// range nobody handles, do nothing: no dialog, no question, no change.
TEST_F(MainWndCommandsTest, UnlistedItemsAndCommandsDoNothing) {
  Open();
  korvath::testing::MessageBoxes boxes;
  int dialogs = 0;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) {
    ++dialogs;
    return false;
  });
  const RECT before = WindowRect();
  for (const char16_t* item : {u"Git 접속 로그 기록하기", u"SVN 서버 창 보기", u"ADB 로그 시작",
                               u"구동 환경 설정 파일 열기(텍스트 파일)"}) {
    SCOPED_TRACE(platform::WideToUtf8(item));
    menus_.clear();
    FromLogoMenu(item);
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_NE(platform::ui::FindMenuCommand(menus_[0].menu, item), 0u);
  }
  for (UINT id : {100u, 1026u, 1074u, 5000u, 6100u}) wnd_->SendMessage(WM_COMMAND, id, 0);
  platform::ui::PumpMessages();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(SameRect(WindowRect(), before));
  EXPECT_TRUE(wnd_->IsWindowVisible());
  EXPECT_FALSE(wnd_->IsPinned());
  EXPECT_EQ(wnd_->Tabs().GetCurSel(), 0);
}

// The direct 1023 reports at once on the stored repositories, with 100 commits each and no period.
TEST_F(MainWndCommandsTest, DirectGitReportUsesTheSetRepositories) {
  Open();
  const fs::path dir = fs::path(stage_) / "work";
  const fs::path repo = dir / "repo";
  int rc = 0;
  const std::string out = korvath::testing::Shell(
      "git init -q '" + repo.string() + "' && cd '" + repo.string() +
          "' && echo one > a.txt && git add a.txt && git -c user.name=Tester -c user.email=t@example.com commit -q "
          "-m 'first change' 2>&1",
      &rc);
  ASSERT_EQ(rc, 0) << out;
  std::vector<std::u16string> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r.file);
    return true;
  });
  // The repositories the report's parameter editor stored.
  platform::AppProfile().WriteProfileString(u"Settings", u"GitWorkReport-Repos",
                                            launcher_test::SystemFolder(repo.string()).c_str());
  wnd_->SetGitReportPath(launcher_test::SystemFolder(dir.string()) + u"WeeklyReport_{DATE}.xlsx");
  korvath::testing::MessageBoxes boxes;
  wnd_->SendMessage(WM_COMMAND, 1023, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"로그(저장소(1개), 데이터(1개))에서 주간업무를  생성했습니다.\n파일을 바로 열어볼까요?");
  ASSERT_EQ(opened.size(), 1u);  // answered Yes
  bool made = false;
  for (const auto& e : fs::directory_iterator(dir))
    made |= e.path().filename().string().rfind("WeeklyReport_", 0) == 0 && e.path().extension() == ".xlsx";
  EXPECT_TRUE(made);
  platform::AppProfile().WriteProfileString(u"Settings", u"GitWorkReport-Repos", nullptr);
}

// The background nine-patch: its corners keep their size, its edges and
// centre stretch over the window, as the window paints its background.
TEST_F(MainWndCommandsTest, TheNinePatchBackgroundKeepsItsCorners) {
  // Inner image 30 x 30 that stretches at column 10 and row 10: red tells the
  // column band (left 200, stretch 100, right 50), blue the row band.
  CxImage inner;
  ASSERT_TRUE(inner.Create(30, 30, 32, CXIMAGE_FORMAT_PNG));
  auto band = [](long i) -> BYTE { return i < 10 ? 200 : i == 10 ? 100 : 50; };
  for (long y = 0; y < 30; ++y)
    for (long x = 0; x < 30; ++x) inner.SetPixelColor(x, y, RGBQUAD{band(y), 0, band(x), 255});
  const RECT mark{10, 10, 11, 11};
  CxImage framed;
  ASSERT_EQ(GfxPng9ImageFrame(&inner, &mark, 1, 0x10, &framed), 1);
  const std::string stage = launcher_test::MakeStageCopy("wndcmds-skin", "WND_SYSTEM_UI_ON = 0\n");
  fs::create_directories(fs::path(stage) / "res" / "home");
  ASSERT_TRUE(framed.Save(platform::Utf8ToWide(stage + "/res/home/bg.9.png").c_str(), CXIMAGE_FORMAT_PNG));
  wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
  launcher_test::PlaceMainWnd(wnd_, stage, &shared_);
  const RECT rc{0, 0, 400, 300};
  ASSERT_TRUE(wnd_->Create(&rc, FALSE));
  wnd_->MoveWindow(0, 0, 400, 300, TRUE);  // the run settings' size replaced the one given

  HBITMAP bitmap = platform::ui::CreateBitmap32(400, 300, RGB(0, 255, 0), 255);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  EXPECT_TRUE(wnd_->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0));
  struct Probe {
    int x, y;
    BYTE red, blue;
  };
  const Probe probes[] = {
      {0, 0, 200, 200},   {9, 9, 200, 200},   {10, 10, 100, 100},   {200, 150, 100, 100}, {390, 5, 50, 200},
      {399, 299, 50, 50}, {381, 281, 50, 50}, {380, 280, 100, 100}, {5, 150, 200, 100},   {200, 295, 100, 50},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    const COLORREF c = dc.GetPixel(p.x, p.y);
    EXPECT_EQ(GetRValue(c), p.red);
    EXPECT_EQ(GetBValue(c), p.blue);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
}

// The tray icon's pictures come from "res\\vexa_tray_icons.png" cut 4 x 4 and
// follow each other at the animation interval when it lies in 30..9999.
TEST_F(MainWndCommandsTest, TrayIconPicturesAnimateWithinTheirInterval) {
  struct Row {
    bool file;
    const char* interval;
    bool animates;
  };
  const Row rows[] = {{false, "", false}, {true, "TRAY_ANIMATION = 40\n", true}, {true, "TRAY_ANIMATION = 20\n", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file ? "file " : "none ") + row.interval);
    const std::string stage = launcher_test::MakeStageCopy("wndcmds-tray", std::string(kInit) + row.interval);
    if (row.file) {
      CxImage grid;
      ASSERT_TRUE(grid.Create(64, 64, 32, CXIMAGE_FORMAT_PNG));
      for (long y = 0; y < 64; ++y)
        for (long x = 0; x < 64; ++x)
          grid.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(y / 16 * 60), 0, static_cast<BYTE>(x / 16 * 60), 255});
      ASSERT_TRUE(grid.Save(platform::Utf8ToWide(stage + "/res/vexa_tray_icons.png").c_str(), CXIMAGE_FORMAT_PNG));
    }
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, stage, &shared_);
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
    const HICON first = platform::ui::GetTrayIconState(wnd_->GetSafeHwnd(), 1).icon;
    EXPECT_EQ(first != nullptr, row.file);
    if (row.file) {
      EXPECT_EQ(settings_.tray_icon_wxh.cx, 4);
    }
    std::vector<HICON> seen{first};
    // An animating icon shows its third picture well within 3 s even on a loaded machine; the
    // others are watched for 400 ms (ten 40 ms intervals).
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(row.animates ? 3000 : 400);
    while (std::chrono::steady_clock::now() < end && seen.size() <= 2) {
      platform::ui::PumpMessages();
      const HICON now = platform::ui::GetTrayIconState(wnd_->GetSafeHwnd(), 1).icon;
      if (now != seen.back()) seen.push_back(now);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seen.size() > 2, row.animates) << seen.size();
    CloseWindow();
  }
}

// 1033 from the button and from the logo menu runs the colorize dialog
// modally in file mode over the main window; Cancel ends it.
TEST_F(MainWndCommandsTest, ColorizeRunsModallyInFileMode) {
  Open();
  for (bool fromMenu : {false, true}) {
    SCOPED_TRACE(fromMenu);
    struct Seen {
      HWND dialog = nullptr;
      bool fileMode = false;
      bool ownerDisabled = false;
    } seen;
    static Seen* current = nullptr;
    current = &seen;
    const HWND main = wnd_->GetSafeHwnd();
    QTimer::singleShot(0, [main] {
      ::EnumWindows(
          [](HWND h, LPARAM) -> BOOL {
            if (!::IsWindowVisible(h) || !::GetDlgItem(h, IDC_COLORIZE_CHK_FILE)) return TRUE;
            current->dialog = h;
            current->fileMode = ::IsDlgButtonChecked(h, IDC_COLORIZE_CHK_FILE) == BST_CHECKED;
            return FALSE;
          },
          0);
      current->ownerDisabled = !::IsWindowEnabled(main);
      if (current->dialog) ::SendMessage(current->dialog, WM_COMMAND, IDCANCEL, 0);
    });
    if (fromMenu)
      FromLogoMenu(u"i. ◆이미지 색상 변환기 (강추. 베타버전)");
    else
      wnd_->SendMessage(WM_COMMAND, ID_KV_IMAGE_COLORIZE, 0);
    ASSERT_NE(seen.dialog, nullptr);
    EXPECT_TRUE(seen.fileMode);
    EXPECT_TRUE(seen.ownerDisabled);
    EXPECT_FALSE(::IsWindow(seen.dialog));
    EXPECT_TRUE(wnd_->IsWindowEnabled());
    current = nullptr;
  }
}

// The window's icon: the program's own "res\\<name>.ico", else "top-logo.ico",
// else "app_icon.ico", as both the small and the big icon.
TEST_F(MainWndCommandsTest, TheWindowIconComesFromTheFirstIconFileThere) {
  struct Row {
    std::vector<std::pair<std::string, BYTE>> files;  // name, red value of its pixels
    int red;                                           // the icon shown, -1 none
  };
  const std::string program = program_invocation_short_name;
  const Row rows[] = {
      {{}, -1},
      {{{"app_icon", 30}}, 30},
      {{{"app_icon", 30}, {"top-logo", 60}}, 60},
      {{{"app_icon", 30}, {"top-logo", 60}, {program, 90}}, 90},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.red);
    const std::string stage = launcher_test::MakeStageCopy("wndcmds-icon", kInit);
    for (const auto& [name, red] : row.files) {
      CxImage icon;
      ASSERT_TRUE(icon.Create(32, 32, 32, CXIMAGE_FORMAT_ICO));
      for (long y = 0; y < 32; ++y)
        for (long x = 0; x < 32; ++x) icon.SetPixelColor(x, y, RGBQUAD{0, 0, red, 255});
      ASSERT_TRUE(icon.Save(platform::Utf8ToWide(stage + "/res/" + name + ".ico").c_str(), CXIMAGE_FORMAT_ICO));
    }
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, stage, &shared_);
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
    HICON big = wnd_->GetIcon(TRUE), small = wnd_->GetIcon(FALSE);
    EXPECT_EQ(big, small);
    if (row.red < 0) {
      EXPECT_EQ(big, nullptr);
    } else {
      ASSERT_NE(big, nullptr);
      EXPECT_EQ(qRed(platform::ui::IconImageOf(big).pixel(4, 4)), row.red);
    }
    CloseWindow();
  }
}

}  // namespace
