// The log viewer under a real main window (offscreen): its controls, task
// panel and layout, its settings, the adb and device lookup, the start and
// stop command against a stand-in adb, tombstones and the close while a
// capture runs.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <thread>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "message_boxes.h"
#include "phelmor_dlg.h"
#include "phelmor_test_adb.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/view.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "search_condition.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "window_shot.h"

namespace {

using namespace phelmor_test;

struct Notice {
  int kind, code;
  DWORD value;
};
std::vector<Notice> g_notices;

int OnNotify(void*, int kind, int code, DWORD value, double, double, LPCTSTR, LPCTSTR, void*, int, int*, int*, TCHAR*,
             int, int, CWnd*, callbackdef_vexa_result, int) {
  g_notices.push_back({kind, code, value});
  return 0;
}

const char16_t kSection[] = u"Settings";

class PhelmorViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    program_ = dir_.root / "prog";
    fs::create_directories(program_);
    platform::SetProgramFolderForTesting(program_.string());
    g_notices.clear();
    ASSERT_TRUE(main_.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr));
    GfxClearAppRunSettings(&settings_, 0);
    shared_.mainwnd = &main_;
    shared_.user = &user_;
    shared_.config_data = &settings_;
    shared_.search = &search_;
    shared_.notiwnd = this;
    shared_.OnNotifyMsg = &OnNotify;
    auto& p = platform::AppProfile();
    p.WriteProfileString(kSection, nullptr, nullptr);
  }
  void TearDown() override {
    if (view_ && ::IsWindow(hwnd_)) view_->DestroyWindow();
    platform::ui::PumpMessages();
    main_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
    platform::SetProgramFolderForTesting("");
  }
  CPhelmorDlg* Open() {
    CWnd* wnd = GfxCreateEmbededView(nullptr, RUNTIME_CLASS(CPhelmorDlg), RECT{0, 0, 1000, 700}, &main_, 0xE901,
                                     WS_CHILD, nullptr);
    view_ = dynamic_cast<CPhelmorDlg*>(wnd);
    if (!view_) return nullptr;
    hwnd_ = view_->GetSafeHwnd();
    view_->SetLoginInfo(&user_, &search_, 0xE901);
    view_->SetSharedData(nullptr, &shared_, &settings_);
    view_->SetStartClock([](SYSTEMTIME* t) {
      *t = SYSTEMTIME{};
      t->wYear = 2026, t->wMonth = 12, t->wDay = 17, t->wHour = 7, t->wMinute = 33, t->wSecond = 52;
    });
    ::SendMessage(hwnd_, WM_INITIALUPDATE, 0, 0);
    return view_;
  }
  void Close() {
    if (view_ && ::IsWindow(hwnd_)) view_->DestroyWindow();
    view_ = nullptr;
    platform::ui::PumpMessages();
  }
  // An SDK whose platform-tools hold the stand-in adb with `script`.
  fs::path Sdk(const std::string& script, const char* name = "adb") {
    adb_ = InstallAdb(dir_.root / "sdk/platform-tools" / name, script);
    platform::AppProfile().WriteProfileString(kSection, u"APP-AndroidSdkDir", Sys(dir_.root / "sdk").c_str());
    return adb_;
  }
  void Pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      platform::ui::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  template <class Pred>
  bool PumpUntil(Pred pred, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      platform::ui::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  std::vector<std::vector<std::string>> LogcatRuns() {
    std::vector<std::vector<std::string>> out;
    for (auto& run : Runs(adb_))
      if (run.size() > 3 && run[3] == "logcat") out.push_back(run);
    return out;
  }
  HWND Child(int id) { return ::GetDlgItem(hwnd_, id); }

  TempDir dir_{"phelmor-view"};
  fs::path program_, adb_;
  CWnd main_;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  CPhelmorDlg* view_ = nullptr;
  HWND hwnd_ = nullptr;
  korvath::testing::MessageBoxes boxes_;
};

const std::string kDevices = DeviceListRule({"SER1           device usb:1-1 product:p model:Pixel_7 device:d"});
const std::string kLine = "12-17 07:33:52.123  4821  5678 I ActivityManager: Start proc\n";

TEST_F(PhelmorViewTest, ControlsToolbarTaskPanelAndLayout) {
  ASSERT_NE(Open(), nullptr);
  for (int id : {3038, 3039, 3037, 3653, 3654, 3655, 3016, 3657, 3656, 0xE800, 9999, 2020})
    EXPECT_NE(Child(id), nullptr) << id;
  EXPECT_EQ(platform::ui::GetWindowTextString(Child(3654)), u"기기 새로고침");
  EXPECT_EQ(platform::ui::GetWindowTextString(Child(3655)), u"로그 모니터링");
  EXPECT_EQ(platform::ui::GetWindowTextString(Child(3016)), u"파일\n저장");
  EXPECT_EQ(std::u16string(view_->LogNameLabel().GetText()), u"Static");

  // Toolbar 3500: eighteen commands, print the only one answered.
  CXTPControls* controls = view_->ToolBar().GetControls();
  ASSERT_NE(controls, nullptr);
  const int ids[] = {987, 558, 542, 352, 57603, 57607, 899, 434, 787, 597, 670, 317, 428, 481, 267, 571, 715, 572};
  ASSERT_EQ(controls->GetCount(), 18);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(controls->GetAt(i)->GetID(), ids[i]);
    EXPECT_EQ(controls->GetAt(i)->GetEnabled() != FALSE, ids[i] == 57607) << ids[i];
  }

  CXTPTaskPanel& panel = view_->TaskPanel();
  struct Item {
    int id;
    const char16_t* caption;
    int image;
  };
  struct Group {
    int id;
    const char16_t* caption;
    std::vector<Item> items;
  };
  const Group groups[] = {
      {146, u"QT 코드 마법사", {{131, u"QT 디자인 에디터", 0}}},
      {147, u"고객 서비스", {{144, u"다운로드", 13}, {139, u"사용방법", 8}, {134, u"고객정보", 3}}}};
  ASSERT_EQ(panel.GetGroupCount(), 2);
  for (int g = 0; g < 2; ++g) {
    CXTPTaskPanelGroup* group = panel.GetAt(g);
    EXPECT_EQ(group->GetID(), groups[g].id);
    EXPECT_EQ(std::u16string(group->GetCaption()), groups[g].caption);
    ASSERT_EQ(group->GetItemCount(), static_cast<int>(groups[g].items.size()));
    for (size_t i = 0; i < groups[g].items.size(); ++i) {
      CXTPTaskPanelGroupItem* item = group->GetAt(static_cast<int>(i));
      EXPECT_EQ(item->GetID(), groups[g].items[i].id);
      EXPECT_EQ(std::u16string(item->GetCaption()), groups[g].items[i].caption);
      EXPECT_EQ(item->GetIconIndex(), groups[g].items[i].image);
      EXPECT_TRUE(panel.GetImageManager()->Lookup(static_cast<UINT>(groups[g].items[i].image)));
    }
  }
  EXPECT_TRUE(panel.GetAt(0)->IsExpanded());
  EXPECT_FALSE(panel.GetAt(1)->IsExpanded());
  EXPECT_TRUE(panel.IsAllowDrag());
  EXPECT_EQ(panel.GetIconSize(), CSize(64, 64));

  main_.ShowWindow(SW_SHOW);
  view_->ShowWindow(SW_SHOW);
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{900, 600}, Size{640, 480}, Size{100, 120}}) {
    view_->MoveWindow(0, 0, s.w, s.h);
    CRect client, pr, gr;
    view_->GetClientRect(&client);
    ::GetWindowRect(Child(9999), &pr);
    ::GetWindowRect(Child(2020), &gr);
    view_->ScreenToClient(&pr);
    view_->ScreenToClient(&gr);
    EXPECT_EQ(pr, CRect(0, 0, 120, client.bottom));
    EXPECT_EQ(gr.TopLeft(), CPoint(120, 150));
    EXPECT_EQ(gr.Width(), std::max(0, static_cast<int>(client.right - 120)));
    EXPECT_EQ(gr.Height(), std::max(0, static_cast<int>(client.bottom - 151)));
  }
}

TEST_F(PhelmorViewTest, OnlyTheDesignerItemAsksTheHost) {
  ASSERT_NE(Open(), nullptr);
  CXTPTaskPanel& panel = view_->TaskPanel();
  for (int id : {144, 139, 134})
    EXPECT_EQ(view_->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(panel.FindItem(id))),
              0);
  EXPECT_EQ(view_->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_RCLICK, reinterpret_cast<LPARAM>(panel.FindItem(131))),
            1);
  EXPECT_TRUE(g_notices.empty());
  view_->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(panel.FindItem(131)));
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(g_notices[0].kind, VEXA_NOTI_MAIN_FRAME);
  EXPECT_EQ(g_notices[0].code, 13);
  EXPECT_EQ(g_notices[0].value, 97u);
}

TEST_F(PhelmorViewTest, SettingsComeFromTheProfileAndGoBackFromTheBoxes) {
  auto& p = platform::AppProfile();
  p.WriteProfileString(kSection, u"APP-AndroidSdkDir", u"/opt/sdk");
  p.WriteProfileString(kSection, u"APP-AndroidNdkDir", u"/opt/ndk");
  p.WriteProfileString(kSection, u"APP-ApkFile", u"/opt/app.apk");
  p.WriteProfileString(kSection, u"APP-LastSelectedDeviceId", u"SER9");
  p.WriteProfileString(kSection, u"APP-LastDeviceId", u"  DEV7 \t");
  p.WriteProfileString(kSection, u"APP-LastAppModelId", u" model ");
  p.WriteProfileString(kSection, u"APP-JarFile", u"/opt/x.jar");
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(std::u16string(view_->SdkBox().GetPath()), u"/opt/sdk");
  EXPECT_EQ(std::u16string(view_->NdkBox().GetPath()), u"/opt/ndk");
  EXPECT_EQ(std::u16string(view_->ApkBox().GetPath()), u"");  // read, not shown
  EXPECT_EQ(view_->ApkPath(), u"/opt/app.apk");
  EXPECT_EQ(view_->LastSelectedDevice(), u"SER9");
  EXPECT_TRUE(fs::is_directory(program_ / "logs"));

  view_->SdkBox().SetPath(u"/new/sdk");
  view_->NdkBox().SetPath(std::u16string(300, u'n').c_str());
  view_->ApkBox().SetPath(u"/new/app.apk");
  Close();
  struct Key {
    const char16_t* key;
    std::u16string value;
  };
  for (const Key& k :
       {Key{u"APP-AndroidSdkDir", u"/new/sdk"}, Key{u"APP-AndroidNdkDir", std::u16string(259, u'n')},
        Key{u"APP-ApkFile", u"/new/app.apk"}, Key{u"APP-LastSelectedDeviceId", u"SER9"},
        Key{u"APP-LastDeviceId", u"DEV7"}, Key{u"APP-LastAppModelId", u" model "}, Key{u"APP-JarFile", u"/opt/x.jar"}})
    EXPECT_EQ(p.GetProfileString(kSection, k.key, u"<none>"), k.value) << platform::WideToUtf8(k.key);
}

TEST_F(PhelmorViewTest, RefreshFindsTheProgramFoldersAdbWithoutShowingItsFolder) {
  adb_ = InstallAdb(
      program_ / "util/platform-tools/adb.exe",
      DeviceListRule({"SER1 device usb:1 model:Pixel_7", "SER2 unauthorized usb:2", "emulator-5554 device product:sdk",
                      "SER3 device model:Tab_S9", "SER4 offline model:Old"}));
  platform::AppProfile().WriteProfileString(kSection, u"APP-LastSelectedDeviceId", u"SER3");
  ASSERT_NE(Open(), nullptr);
  ::SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(3654, BN_CLICKED), reinterpret_cast<LPARAM>(Child(3654)));
  EXPECT_EQ(platform::NativePath(view_->AdbPath()), adb_.string());
  EXPECT_EQ(platform::NativePath(view_->SdkFolder()), (program_ / "util/").string());
  std::vector<std::u16string> entries;
  for (int i = 0; i < view_->DeviceList().GetCount(); ++i) entries.push_back(view_->DeviceList().GetText(i));
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"SER1/Pixel_7", u"SER2/*", u"emulator-5554/*", u"SER3/Tab_S9",
                                                  u"SER4/@Old"}));
  EXPECT_EQ(view_->DeviceList().GetCurSel(), 3);  // the last selected device
  EXPECT_EQ(view_->DeviceSerial(), u"SER3");
  EXPECT_EQ(view_->DeviceModel(), u"Tab_S9");
  EXPECT_EQ(std::u16string(view_->SdkBox().GetPath()), u"");
  Close();
  EXPECT_EQ(platform::AppProfile().GetProfileString(kSection, u"APP-AndroidSdkDir", u"<none>"), u"");
}

TEST_F(PhelmorViewTest, StartWithoutADeviceShowsTheErrorEvenWithoutAnSdk) {
  ASSERT_NE(Open(), nullptr);
  view_->StartStopLogcat();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(),
            u"No connected android devices\n\nPlease connect android device in USB port\n> and then click refresh "
            u"button");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_NE(boxes_.shown[0].type & MB_ICONERROR, 0u);
  EXPECT_EQ(view_->LogcatButton().GetCheck(), 0);
  EXPECT_FALSE(view_->IsCapturing());
}

TEST_F(PhelmorViewTest, WithoutAdbOrWithAStarSerialTheStartIsRefusedSilently) {
  fs::create_directories(dir_.root / "sdk-without-adb");
  platform::AppProfile().WriteProfileString(kSection, u"APP-AndroidSdkDir", Sys(dir_.root / "sdk-without-adb").c_str());
  ASSERT_NE(Open(), nullptr);
  struct Case {
    const char16_t* entry;
    bool withAdb;
  };
  for (const Case& c : {Case{u"SER1/Pixel_7", false}, Case{u"*/x", true}}) {
    SCOPED_TRACE(platform::WideToUtf8(c.entry));
    if (c.withAdb) Sdk("when **\nexit 0\n");
    Close();
    ASSERT_NE(Open(), nullptr);
    view_->DeviceList().AddString(c.entry);
    view_->DeviceList().SetCurSel(0);
    boxes_.shown.clear();
    view_->StartStopLogcat();
    ASSERT_EQ(boxes_.shown.size(), 1u);  // the start question only
    EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
    EXPECT_FALSE(view_->IsCapturing());
    EXPECT_EQ(view_->LogcatButton().GetCheck(), 0);
  }
}

TEST_F(PhelmorViewTest, ASerialWithOtherCharactersIsRefusedBeforeAnyAdbRun) {
  Sdk(DeviceListRule({"bad;touch device model:M", "x$(id) device model:M"}) + "when **\nexit 0\n");
  ASSERT_NE(Open(), nullptr);
  view_->RefreshDevices();
  ASSERT_EQ(view_->DeviceList().GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    view_->DeviceList().SetCurSel(i);
    boxes_.shown.clear();
    view_->StartStopLogcat();
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
    EXPECT_NE(boxes_.Last().find(view_->DeviceSerial()), std::u16string::npos);
    EXPECT_FALSE(view_->IsCapturing());
  }
  EXPECT_TRUE(LogcatRuns().empty());
  EXPECT_EQ(Runs(adb_).size(), 1u);  // the device list only
}

TEST_F(PhelmorViewTest, StartAndStopByTheUser) {
  Sdk(kDevices + "when -s SER1 logcat -v threadtime\nstdout-raw " + kLine.substr(0, kLine.size() - 1) +
      "\\n\nsleep 60000\n");
  ASSERT_NE(Open(), nullptr);
  view_->RefreshDevices();
  view_->StartStopLogcat();
  const std::u16string logs = view_->LogsFolder();
  const std::u16string log = logs + u"Pixel_7_SER1_20261217_073352.txt";
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
  EXPECT_EQ(boxes_.Last(),
            u"Start Android Log Cat ?\n----------------------\n-> Device : SER1\n-> Device Model : Pixel_7\nImage "
            u"Capture : Disabled\n------------------\nCurrent Tombstone's Log count = 0\nTime Parsing : "
            u"FALSE\n------------\n\nLog file = " +
                log);
  EXPECT_EQ(view_->LogPath(), log);
  EXPECT_EQ(view_->TimingPath(), log + u"_time.csv");
  EXPECT_TRUE(view_->IsCapturing());
  EXPECT_EQ(view_->LogcatButton().GetCheck(), 1);
  EXPECT_NE(view_->LogEdit().GetStyle() & ES_READONLY, 0u);
  EXPECT_EQ(std::u16string(view_->LogNameLabel().GetText()), u"Pixel_7_SER1_20261217_073352.txt");
  EXPECT_EQ(view_->LastSelectedDevice(), u"SER1");
  // The rows arrive on the window's thread: the start line, two markers, the line.
  ASSERT_TRUE(PumpUntil([&] { return view_->Grid().GetRowCount() >= 6; }));
  ASSERT_EQ(LogcatRuns().size(), 1u);
  EXPECT_EQ(LogcatRuns()[0], (std::vector<std::string>{adb_.string(), "-s", "SER1", "logcat", "-v", "threadtime"}));

  boxes_.answer = IDNO;  // the stop question, answered No: nothing changes
  view_->StartStopLogcat();
  EXPECT_TRUE(view_->IsCapturing());
  EXPECT_EQ(boxes_.Last(), u"Stop Android Log Cat?\n\nLog file = " + log + u"\n\nStop?");
  boxes_.answer = IDYES;
  const auto begun = std::chrono::steady_clock::now();
  ::SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(3655, BN_CLICKED), reinterpret_cast<LPARAM>(Child(3655)));
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  EXPECT_FALSE(view_->IsCapturing());
  EXPECT_EQ(view_->LogcatButton().GetCheck(), 0);
  EXPECT_EQ(view_->LogEdit().GetStyle() & ES_READONLY, 0u);
  Pump(100);
  EXPECT_EQ(view_->LogcatButton().GetCheck(), 0);
  EXPECT_EQ(ReadBytes(platform::NativePath(log + u"_time.csv")), phelmor::kTimingHeader);
  EXPECT_NE(ReadBytes(platform::NativePath(log)).find(kLine), std::string::npos);
}

TEST_F(PhelmorViewTest, TheCheckMarkOfAClickedButtonShowsWhetherACaptureRuns) {
  Sdk(kDevices + "when -s SER1 logcat -v threadtime\nsleep 60000\n");
  ASSERT_NE(Open(), nullptr);
  main_.ShowWindow(SW_SHOW);
  view_->ShowWindow(SW_SHOW);
  view_->RefreshDevices();
  QWidget* button = platform::ui::WidgetOf(Child(3655));
  ASSERT_NE(button, nullptr);
  struct Click {
    int answer;
    bool capturing;
  };
  // No to the start question, Yes to it, No to the stop question, Yes to it.
  for (const Click c : {Click{IDNO, false}, Click{IDYES, true}, Click{IDNO, true}, Click{IDYES, false}}) {
    boxes_.answer = c.answer;
    const size_t shown = boxes_.shown.size();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    platform::ui::PumpMessages();
    ASSERT_EQ(boxes_.shown.size(), shown + 1);
    EXPECT_EQ(view_->IsCapturing(), c.capturing);
    EXPECT_EQ(view_->LogcatButton().GetCheck(), c.capturing ? 1 : 0);
  }
}

TEST_F(PhelmorViewTest, AProcessThatEndsByItselfUnchecksTheButtonAndMovesToTheNextLog) {
  platform::AppProfile().WriteProfileInt(kSection, u"APP-DeviceImageCaptureOn", 1);
  settings_.img_capture_time = 30;
  Sdk(kDevices + "when -s SER1 logcat -v threadtime\nstdout-raw " + kLine.substr(0, kLine.size() - 1) +
      "\\n\nexit 0\n");
  ASSERT_NE(Open(), nullptr);
  view_->RefreshDevices();
  view_->StartStopLogcat();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.Last().find(u"\nCapture Time : 30 seconds(first log-cat received)\n"), std::u16string::npos);
  ASSERT_TRUE(PumpUntil([&] { return !view_->IsCapturing() && view_->LogcatButton().GetCheck() == 0; }));
  Pump(50);
  EXPECT_EQ(view_->LogcatButton().GetCheck(), 0);
  EXPECT_EQ(view_->LogEdit().GetStyle() & ES_READONLY, 0u);
  EXPECT_EQ(view_->LogPath(), view_->LogsFolder() + u"Pixel_7_SER1_20261217_073352_0001.txt");
  const std::string timing =
      ReadBytes(platform::NativePath(view_->LogsFolder() + u"Pixel_7_SER1_20261217_073352.txt_time.csv"));
  EXPECT_EQ(std::count(timing.begin(), timing.end(), '\n'), 2);
  EXPECT_EQ(timing.rfind(std::string(phelmor::kTimingHeader) + "0,5,0,", 0), 0u) << timing;
}

TEST_F(PhelmorViewTest, TombstonesArePulledBeforeTheQuestionAndAdbRestartsAsRoot) {
  platform::AppProfile().WriteProfileInt(kSection, u"APP-TombstoneLogCheck", 1);
  std::string script = kDevices;
  for (int n = 0; n < 3; ++n)
    script += platform::StrFormatT("when -s SER1 pull /data/tombstones/tombstone_%02d *\nappend {5} t%d\n", n, n);
  script += "when -s SER1 pull **\nexit 1\nwhen kill-server\nexit 0\nwhen root\nexit 0\n";
  script += "when -s SER1 logcat -v threadtime\nexit 0\n";
  Sdk(script);
  ASSERT_NE(Open(), nullptr);
  view_->RefreshDevices();
  boxes_.answer = IDNO;  // the pull comes before the question
  view_->StartStopLogcat();
  const std::u16string log = view_->LogsFolder() + u"Pixel_7_SER1_20261217_073352.txt";
  for (int n = 0; n < 3; ++n)
    EXPECT_TRUE(fs::exists(platform::NativePath(log + platform::StrFormatT(u"_0000.%02d.tombstone", n)))) << n;
  EXPECT_FALSE(fs::exists(platform::NativePath(log + u"_0000.03.tombstone")));
  EXPECT_EQ(view_->TombstoneCount(), 0);
  EXPECT_NE(boxes_.Last().find(u"Current Tombstone's Log count = 3\n"), std::u16string::npos);
  EXPECT_FALSE(view_->IsCapturing());

  boxes_.answer = IDYES;
  view_->StartStopLogcat();
  ASSERT_TRUE(PumpUntil([&] { return !view_->IsCapturing(); }));
  ASSERT_TRUE(WaitFor([&] {
    int restart = 0;
    for (const auto& run : Runs(adb_)) restart += run.size() == 2 && (run[1] == "kill-server" || run[1] == "root");
    return restart == 2;
  }));
}

TEST_F(PhelmorViewTest, ClosingWhileACaptureRunsEndsItAndSavesTheSettings) {
  Sdk(kDevices + "when -s SER1 logcat -v threadtime\nstdout-raw " + kLine.substr(0, kLine.size() - 1) +
      "\\n\nsleep 60000\n");
  ASSERT_NE(Open(), nullptr);
  view_->RefreshDevices();
  view_->StartStopLogcat();
  ASSERT_TRUE(view_->IsCapturing());
  ASSERT_TRUE(WaitFor([&] { return view_->Capture().RecordCount() >= 6; }));
  const size_t questions = boxes_.shown.size();
  const auto begun = std::chrono::steady_clock::now();
  Close();  // no question; the window and the view are gone after this
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  Pump(100);  // nothing the capture posted reaches the destroyed view
  EXPECT_EQ(boxes_.shown.size(), questions);
  EXPECT_EQ(platform::AppProfile().GetProfileString(kSection, u"APP-LastSelectedDeviceId", u""), u"SER1");
}

}  // namespace

TEST_F(PhelmorViewTest, DestroyingTheHostWindowEndsARunningCapture) {
  Sdk(kDevices + "when -s SER1 logcat -v threadtime\nstdout-raw " + kLine.substr(0, kLine.size() - 1) +
      "\\n\nsleep 60000\n");
  ASSERT_NE(Open(), nullptr);
  view_->RefreshDevices();
  view_->StartStopLogcat();
  ASSERT_TRUE(WaitFor([&] { return view_->Capture().RecordCount() >= 6; }));
  const std::u16string timing = view_->TimingPath();
  const auto begun = std::chrono::steady_clock::now();
  main_.DestroyWindow();  // the view goes with its parent, without its own DestroyWindow
  view_ = nullptr;
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  EXPECT_FALSE(::IsWindow(hwnd_));
  Pump(100);
  EXPECT_EQ(ReadBytes(platform::NativePath(timing)), phelmor::kTimingHeader);
  EXPECT_EQ(platform::AppProfile().GetProfileString(kSection, u"APP-LastSelectedDeviceId", u""), u"SER1");
}

// Tried as a new user would: a device listed, a capture with Korean lines
// running, the window grabbed into KORVATH_SHOTS (skipped without it).
TEST_F(PhelmorViewTest, TriedAsANewUser) {
  const char* shots = std::getenv("KORVATH_SHOTS");
  if (!shots || !*shots) GTEST_SKIP() << "KORVATH_SHOTS is not set";
  std::string pieces;
  const char* tags[] = {"ActivityManager", "WindowManager", "\xBB\xE7\xBF\xEB\xC0\xDA", "Zygote"};
  for (int i = 0; i < 40; ++i)
    pieces += platform::StrFormatT("12-17 07:33:%02d.%03d  %4d  %4d %c %s: message %d \xB7\xCE\xB1\xD7\n", i % 60,
                                   i * 7 % 1000, 4821 + i % 3, 5678 + i % 5, "VDIWEF"[i % 6], tags[i % 4], i);
  WriteBytes(dir_.root / "pieces.txt", pieces);
  Sdk(kDevices + "when -s SER1 logcat -v threadtime\nstdout-file " + (dir_.root / "pieces.txt").string() +
      "\nsleep 60000\n");
  ASSERT_NE(Open(), nullptr);
  main_.ShowWindow(SW_SHOW);
  view_->ShowWindow(SW_SHOW);
  view_->MoveWindow(0, 0, 1000, 700);
  view_->RefreshDevices();
  view_->StartStopLogcat();
  ASSERT_TRUE(PumpUntil([&] { return view_->Grid().GetRowCount() >= 45; }));
  Pump(200);
  fs::create_directories(shots);
  const QImage shot = korvath::testing::GrabImage(hwnd_);
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString((fs::path(shots) / "try_phelmor_capture.png").string()), "PNG"));
  view_->Capture().Stop();
}
