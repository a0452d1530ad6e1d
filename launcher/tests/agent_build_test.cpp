// The main window's app-build agent and package commands with real tools:
// the agent's poll and build against the web-API stand-in (Debian's makensis,
// osslsigncode as signtool, the Resource Hacker stand-in, 7-Zip), command
// 5209 through the window's command handler, and commands 3460 and 459 with
// their dialogs driven as a user would.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "event_spin.h"
#include "launcher_process.h"
#include "main_wnd_env.h"
#include "message_boxes.h"
#include "param_edit_dlg.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "setup_package.h"
#include "setup_pkg_kit.h"
#include "test_env.h"
#include "webapi_standin.h"

namespace fs = std::filesystem;
using korvath::testing::ReadFile;
using korvath::testing::Reply;
using korvath::testing::SetupKitTools;
using korvath::testing::SetupKitVerify;
using korvath::testing::WriteFile;

namespace {

std::string ImageBytes(int w, int h, const char* format) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// The main window's destruction posts the quit message, which would end the
// next modal loop at once: it is taken here (the loop returns at once and
// clears it).
void TakeQuit() {
  platform::ui::PumpMessages();
  platform::ui::RunMessageLoop();
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = ReadFile(e.path().string());
  return files;
}

// The launcher's program folder with its tools (nsis\makensis.exe and
// signtool\signtool.exe linked to Debian's programs, the key, the Resource
// Hacker stand-in) and app 3's build folder, made of the kit's application.
class AgentBuildTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
    platform::SetRegistryFileForTesting(korvath::testing::MakeTempDir("agent-registry") + "/registry.db");
    program_ = launcher_test::MakeStageCopy("agent_build", "WND_SYSTEM_UI_ON = 3\nLOG_WND_SHOW = ON\n");
    setenv("TMPDIR", fs::path(program_).parent_path().c_str(), 1);
    const auto& kit = SetupKitTools();
    fs::create_directories(program_ + "/nsis");
    fs::create_directories(program_ + "/signtool");
    fs::create_symlink(kit.makensis, program_ + "/nsis/makensis.exe");
    fs::create_symlink(kit.osslsigncode, program_ + "/signtool/signtool.exe");
    fs::copy_file(kit.pfx, program_ + "/signtool/pellard.pfx");
    fs::copy_file(KV_STANDIN_RH, program_ + "/rh.exe");
    record_ = program_ + "/rh.record";
    setenv("KORVATH_STANDIN_RECORD", record_.c_str(), 1);

    app_ = program_ + "/apps/app_3";
    fs::create_directories(program_ + "/apps");
    fs::copy(kit.stage, app_, fs::copy_options::recursive);
    fs::rename(app_ + "/Viewer.exe", app_ + "/ZO-Dadad.exe");
    fs::copy_file(app_ + "/res/install.ico", app_ + "/res/app_icon.ico");
    fs::copy_file(app_ + "/res/install.ico", app_ + "/res/top_icon.ico");
    WriteFile(app_ + "/res/tray_icons.png", ImageBytes(4, 4, "PNG"));
    WriteFile(app_ + "/res/login_bg.png", ImageBytes(5, 5, "PNG"));
    fs::create_directories(app_ + "/license");
    WriteFile(app_ + "/license/eula.txt", "old licence\r\n");

    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, program_, &shared_);
    wnd_->SetLoginDialogOpener([](LPCTSTR) { return true; });
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
    // What start-up finds and what the login gives.
    launcher_tools_s tools;
    tools.sevenZip = platform::Utf8ToWide(korvath::testing::Shell("command -v 7z | tr -d '\\n'"));
    tools.rhFolder = launcher_test::SystemFolder(program_);
    tools.rhPath = tools.rhFolder + u"rh.exe";
    tools.signtoolFolder = launcher_test::SystemFolder(program_ + "/signtool");
    tools.signtoolPath = tools.signtoolFolder + u"signtool.exe";
    wnd_->SetSetupTools(tools);
    wnd_->SetSigningKeyPassword(platform::Utf8ToWide(korvath::testing::kSetupKitPassword));
    std::free(settings_.web_api_url);
    settings_.web_api_url = tcsdup(platform::Utf8ToWide(api_.base_url() + "/api").c_str());
    settings_.server_script_type = 3;
    settings_.g_deployer_idx = 11;
    settings_.distributor_idx = 12;
    user_.user_idx = 42;
    user_.com_idx = 7;
    user_.agency_idx = 5;
    user_.level = 10;
    std::strcpy(user_.token, "tok&1");
    LOGIN_INFO_SET_W(user_, login_id, u"kim");
  }
  void TearDown() override {
    unsetenv("KORVATH_STANDIN_RECORD");
    if (wnd_) {
      wnd_->SetBuildAgentRunning(false);
      if (wnd_->GetSafeHwnd()) wnd_->SendMessage(WM_CLOSE);
      delete wnd_;
      TakeQuit();
    }
    GfxClearAppRunSettings(&settings_, 1);
    WebApiTest::TearDown();
  }
  std::u16string LogText() {
    CWnd* log = wnd_->Tabs().GetDlgItem(IDC_KV_LOG_VIEW);
    if (!log) log = wnd_->GetDlgItem(IDC_KV_LOG_VIEW);
    return log ? log->GetWindowText() : u"<no log view>";
  }
  static std::string List(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data><items>" + items + "</items></data>";
  }
  // The item of app 3 with the images of the stand-in.
  static std::string App3(const std::string& eula) {
    return "<item idx=\"77\" agency_idx=\"5\" target_agc=\"3\" app_status=\"1\" app_version_num=\"25\" "
           "manager_idx=\"9\" manager_name=\"김배포\" app_title=\"My App\" app_version=\"2.5\" app_com_id=\"acme\" "
           "app_com_name=\"Acme\" app_web_url=\"http://acme.example\" app_install_dir=\"My App/1:0\" "
           "app_icon=\"up/icon.png\" app_top_icon=\"up/top.ico\" app_tray_icon=\"up/tray.png\" "
           "app_installer_logo=\"up/logo.png\" app_splash_img=\"\" app_login_bg=\"up/bg.png\" app_sign_pwd=\"x\">" +
           eula + "</item>";
  }
  void ServeImages() {
    api_.AddRoute("up/icon.png", Reply::Ok(ImageBytes(32, 32, "PNG"), "image/png"));
    top_ = ReadFile(SetupKitTools().stage + "/res/uninstall.ico");
    api_.AddRoute("up/top.ico", Reply::Ok(top_, "image/x-icon"));
    api_.AddRoute("up/tray.png", Reply::Ok(ImageBytes(20, 20, "PNG"), "image/png"));
    api_.AddRoute("up/logo.png", Reply::Ok(ImageBytes(30, 10, "PNG"), "image/png"));
    api_.AddRoute("up/bg.png", Reply::Ok(ImageBytes(7, 7, "PNG"), "image/png"));
  }

  std::string program_, app_, record_, top_;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  CMainWnd* wnd_ = nullptr;
};

// Command 5209 starts the agent; its first poll lists two apps, builds the
// pending one (EULA, six images, description, icon, signature, package) and
// uploads the signed setup program; the build folder is put back as it was;
// the log lines reach the log view from the agent's thread; 5209 again stops it.
TEST_F(AgentBuildTest, OnePollBuildsSignsUploadsAndPutsTheFolderBack) {
  ASSERT_FALSE(wnd_->SetupTools().sevenZip.empty()) << "7z missing";
  api_.AddRoute("stock/cafe_app_list",
                Reply::Ok(List(App3("Licence line 1\r\nLine 2") +
                               "<item idx=\"78\" agency_idx=\"5\" target_agc=\"4\" app_status=\"10\" manager_idx=\"9\" "
                               "app_install_dir=\"x\"/>")));
  ServeImages();
  std::string uploaded;
  api_.AddHandler("file/cafe_app_upload_ex", [&](const korvath::testing::RecordedRequest&) {
    return Reply::Ok("{\"idx\":\"77\",\"err\":\"0\",\"msg\":\"ok\"}", "application/json");
  });
  const auto resBefore = Snapshot(app_ + "/res");
  const std::string exeBefore = ReadFile(app_ + "/ZO-Dadad.exe");

  korvath::testing::MessageBoxes boxes;
  wnd_->SetBuildAgentPeriod(60000);
  wnd_->SendMessage(WM_COMMAND, ID_KV_WEB_MON, 0);
  ASSERT_EQ(boxes.Texts(), std::vector<std::u16string>{u"웹 감시를 시작할까요?"});
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_TRUE(wnd_->IsBuildAgentOn());
  EXPECT_TRUE(wnd_->IsBuildAgentThreadRunning());
  EXPECT_EQ(wnd_->TitleAreaButton(ID_KV_WEB_MON)->GetCheck(), BST_CHECKED);
  korvath::testing::Spin(120000, [&] { return LogText().find(u"실행시간") != std::u16string::npos; });
  const std::u16string log = LogText();
  ASSERT_NE(log.find(u"실행시간"), std::u16string::npos) << platform::WideToUtf8(log);

  // The list request.
  const auto lists = api_.RequestsTo("stock/cafe_app_list");
  ASSERT_EQ(lists.size(), 1u);
  const auto& l = lists[0];
  EXPECT_EQ(l.method, "GET");
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"b2b", "stock"}, {"rsp", "xml"}, {"co", "7"}, {"agc", "5"}, {"gdp", "11"}, {"deployer", "12"},
           {"uidx", "42"}, {"sts", "1"}, {"tk", "tok&1"}, {"uid", "kim"}})
    EXPECT_EQ(l.QueryParam(name).value_or("<none>"), value) << name;
  EXPECT_EQ(l.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  // Five images asked (the splash has no path), then one upload.
  for (const char* path : {"up/icon.png", "up/top.ico", "up/tray.png", "up/logo.png", "up/bg.png"})
    EXPECT_EQ(api_.RequestsTo(path).size(), 1u) << path;
  const auto uploads = api_.RequestsTo("file/cafe_app_upload_ex");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].Field("idx").value_or(""), "77");
  EXPECT_EQ(uploads[0].Field("t_agc").value_or(""), "3");
  const auto* part = uploads[0].Part("setup_file");
  ASSERT_NE(part, nullptr);
  // The uploaded setup program is the result file and carries a valid signature.
  const std::string result = app_ + "/pellard3.exe";
  ASSERT_TRUE(fs::exists(result));
  EXPECT_EQ(part->content, ReadFile(result));
  EXPECT_FALSE(SetupKitVerify(result).empty()) << "the uploaded setup program is not signed";

  // The package holds the server's EULA and the converted icon.
  const std::string unpacked = program_ + "/unpacked";
  int rc = 0;
  korvath::testing::Shell("7z x -y -o'" + unpacked + "' '" + result + "' >/dev/null 2>&1", &rc);
  ASSERT_EQ(rc, 0) << "7z cannot unpack the setup program";
  EXPECT_EQ(ReadFile(unpacked + "/license/eula.txt"), "\xEF\xBB\xBFLicence line 1\r\nLine 2");
  QImage icon;
  ASSERT_TRUE(icon.load(QString::fromStdString(unpacked + "/res/app_icon.ico"), "ICO"));
  EXPECT_EQ(icon.size(), QSize(64, 64));
  QImage logo;
  ASSERT_TRUE(logo.load(QString::fromStdString(unpacked + "/res/installer_logo.bmp"), "BMP"));
  EXPECT_EQ(logo.size(), QSize(176, 51));
  EXPECT_EQ(ReadFile(unpacked + "/res/top_icon.ico"), top_);

  // The folder as it was: the program, every image and the EULA; the saved
  // copies are gone; the English EULA, absent before, holds the server's text
  // with its line ends kept (no CR doubled).
  EXPECT_EQ(ReadFile(app_ + "/ZO-Dadad.exe"), exeBefore);
  const auto resAfter = Snapshot(app_ + "/res");
  for (const auto& [name, bytes] : resBefore) EXPECT_EQ(resAfter.at(name), bytes) << name;
  EXPECT_EQ(ReadFile(app_ + "/license/eula.txt"), "old licence\r\n");
  EXPECT_EQ(ReadFile(app_ + "/license/eula.eng.txt"), "\xEF\xBB\xBFLicence line 1\r\nLine 2");
  for (const auto& e : fs::directory_iterator(program_ + "/apps"))
    EXPECT_TRUE(e.is_directory()) << e.path();
  // The description: the item's values, the version lines active, no password.
  const std::string info = ReadFile(app_ + "/1_setup_pkg_info.txt");
  EXPECT_NE(info.find("INSTALL_DIR = C:\\My_App_1_0\r\nSETUP_EXE = ZO-Dadad.exe\r\n"), std::string::npos) << info;
  EXPECT_NE(info.find("SETUP_APP_VERSION = 2.5\r\nSETUP_APP_VERSION_CODE = 25\r\n"), std::string::npos);
  EXPECT_NE(info.find("SIGN_PWD = \r\n"), std::string::npos);
  EXPECT_EQ(info.find(korvath::testing::kSetupKitPassword), std::string::npos);
  // Resource Hacker changed the icon from the downloaded one.
  EXPECT_NE(ReadFile(program_ + "/rh_script.txt").find("-addoverwrite \"res\\app_icon.ico\""), std::string::npos);

  // The log: the header, the six image lines in order, success, the restore;
  // nothing of the skipped app.
  size_t at = 0;
  for (const std::u16string& line : {
           std::u16string(u"** 전문가 카페용 앱 (A-3 / D-77 / M-9 @ 1) 빌드 준비 시작 **"),
           std::u16string(u"> 신청자 : 김배포(9)"), std::u16string(u"> 타이틀 : My App (2.5 / 25)"),
           std::u16string(u"> 설치폴더 : C:\\My_App_1_0"), std::u16string(u" > app_icon : up/icon.png 갱신 **"),
           std::u16string(u" > app_top_icon : up/top.ico 갱신 **"), std::u16string(u" > app_tray_icon : up/tray.png 갱신 **"),
           std::u16string(u" > app_installer_logo : up/logo.png 갱신 **"), std::u16string(u" > app_splash_img :  갱신 **"),
           std::u16string(u" > app_login_bg : up/bg.png 갱신 **"), std::u16string(u" > 아이콘 변경 + 셋업 파일 만들기 시작 **"),
           std::u16string(u"** 설치 파일 생성이 성공("), std::u16string(u" >> pellard3.exe 업로드 진행합니다"),
           std::u16string(u"◎성공◎"), std::u16string(u": ERROR=0 **"), std::u16string(u" > EULA 원복 **"),
           std::u16string(u" > 아이콘 원복 **")}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::u16string::npos) << platform::WideToUtf8(line) << "\n" << platform::WideToUtf8(log);
    at = found + line.size();
  }
  EXPECT_EQ(log.find(u"A-4 "), std::u16string::npos);
  EXPECT_EQ(log.find(u"\r\n\r\n\r\n\r\n"), std::u16string::npos) << "doubled line ends";

  // 5209 again: asked, stopped, unchecked. No keeps it on.
  boxes.shown.clear();
  boxes.answer = IDNO;
  wnd_->SendMessage(WM_COMMAND, ID_KV_WEB_MON, 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"웹 감시를 중지할까요?"});
  EXPECT_TRUE(wnd_->IsBuildAgentThreadRunning());
  EXPECT_EQ(wnd_->TitleAreaButton(ID_KV_WEB_MON)->GetCheck(), BST_CHECKED);
  boxes.answer = IDYES;
  wnd_->SendMessage(WM_COMMAND, ID_KV_WEB_MON, 0);
  EXPECT_FALSE(wnd_->IsBuildAgentOn());
  EXPECT_FALSE(wnd_->IsBuildAgentThreadRunning());
  EXPECT_EQ(wnd_->TitleAreaButton(ID_KV_WEB_MON)->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(api_.RequestsTo("stock/cafe_app_list").size(), 1u);
}

// A poll that cannot build: nothing is asked without a user of level 10, a
// reply that is no list leaves no log line, a missing build folder only saves
// the EULAs; a failed signing uploads nothing and puts the folder back.
// The agent ends with the window: no poll or build starts once the window is
// gone, and no thread works on it while it is torn down.
TEST_F(AgentBuildTest, TheAgentEndsWithTheWindow) {
  wnd_->SetBuildAgentPeriod(600000);
  ASSERT_TRUE(wnd_->SetBuildAgentRunning(true));
  for (int i = 0; i < 500 && api_.request_count() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_GE(api_.request_count(), 1u);
  wnd_->DestroyWindow();
  EXPECT_FALSE(wnd_->IsBuildAgentOn());
  EXPECT_FALSE(wnd_->IsBuildAgentThreadRunning());
}

TEST_F(AgentBuildTest, PollsThatCannotBuildLeaveNoTrace) {
  api_.AddSequence("stock/cafe_app_list", {Reply::Ok("not xml"), Reply::Ok(List(App3("")))});
  ServeImages();
  const std::u16string before = LogText();
  struct Case {
    uint32_t user;
    uint8_t level;
    size_t requests;
  } cases[] = {{0, 10, 0}, {42, 9, 0}, {42, 10, 1}};
  for (const Case& c : cases) {
    user_.user_idx = c.user;
    user_.level = c.level;
    wnd_->BuildPendingApps();
    EXPECT_EQ(api_.RequestsTo("stock/cafe_app_list").size(), c.requests) << c.user << "/" << int(c.level);
  }
  EXPECT_EQ(LogText(), before);

  // The build folder is missing: nothing is fetched or logged.
  fs::rename(app_, program_ + "/moved");
  wnd_->BuildPendingApps();
  EXPECT_EQ(api_.RequestsTo("stock/cafe_app_list").size(), 2u);
  EXPECT_TRUE(api_.RequestsTo("up/").empty());
  EXPECT_EQ(LogText(), before);

  // Back, without a password: the icon changes, nothing is signed or zipped,
  // the failure line and no upload; the folder is put back.
  fs::rename(program_ + "/moved", app_);
  const auto resBefore = Snapshot(app_ + "/res");
  wnd_->SetSigningKeyPassword(u"");
  api_.AddRoute("stock/cafe_app_list", Reply::Ok(List(App3(""))));
  wnd_->BuildPendingApps();
  const std::u16string log = LogText();
  EXPECT_NE(log.find(u"** 설치 파일 생성이 실패 했습니다. **"), std::u16string::npos) << platform::WideToUtf8(log);
  EXPECT_NE(log.find(u"** 설정경로 : " + launcher_test::SystemFolder(app_) + u"ZO-Dadad.exe"), std::u16string::npos);
  EXPECT_TRUE(api_.RequestsTo("file/cafe_app_upload_ex").empty());
  EXPECT_FALSE(fs::exists(app_ + "/pellard3.exe"));
  const auto resAfter = Snapshot(app_ + "/res");
  for (const auto& [name, bytes] : resBefore) EXPECT_EQ(resAfter.at(name), bytes) << name;
  EXPECT_EQ(ReadFile(app_ + "/license/eula.txt"), "old licence\r\n");
}

// Command 3460: the stored text (never with a password) in the parameter
// editor, the password typed there, then the icon change, signing and the
// package with every question answered; Cancel does nothing.
TEST_F(AgentBuildTest, SigningCommandEditsTheTextSignsAndStoresItWithoutThePassword) {
  ASSERT_FALSE(wnd_->SetupTools().sevenZip.empty()) << "7z missing";
  const std::u16string folder = launcher_test::SystemFolder(app_);
  const std::u16string stored = u"실행폴더=" + folder + u";실행파일=ZO-Dadad.exe;아이콘파일=res/app_icon.ico;"
                                u"SIGN.키파일=pellard.pfx;배포자.NUM=9;배포자=Kim";
  platform::AppProfile().WriteProfileString(u"Settings", u"APP-AppSigningTexts", stored.c_str());
  const std::u16string pwd = platform::Utf8ToWide(korvath::testing::kSetupKitPassword);

  korvath::testing::MessageBoxes boxes;
  // Cancel: nothing runs.
  QTimer::singleShot(0, [] {
    if (HWND dlg = ::FindWindow(nullptr, u"파라미터 편집")) ::SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
  });
  wnd_->SendMessage(WM_COMMAND, 3460, 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(ReadFile(record_).empty());

  // The editor shows the stored items and an empty password; it is typed and confirmed.
  std::vector<std::u16string> names;
  QTimer::singleShot(0, [&] {
    HWND h = ::FindWindow(nullptr, u"파라미터 편집");
    auto* dlg = h ? dynamic_cast<CParameterEditDlg*>(CWnd::FromHandlePermanent(h)) : nullptr;
    if (!dlg) return;
    auto* records = dlg->GetReportCtrl()->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* r = dynamic_cast<CParamsDataRecord*>(records->GetAt(i));
      if (!r || r->GetSectorName().IsEmpty()) continue;
      names.push_back(r->GetSectorName().GetString());
      if (r->GetSectorName() == u"SIGN.암호") r->SetClassName(pwd.c_str());
    }
    dlg->SendMessage(WM_COMMAND, IDOK, 0);
  });
  boxes.answers = {IDYES, IDYES, IDYES, IDNO};  // the editor, signed: package?, the package, open the folder?
  wnd_->SendMessage(WM_COMMAND, 3460, 0);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"실행폴더", u"실행파일", u"아이콘파일", u"SIGN.키파일", u"배포자.NUM",
                                                u"배포자", u"SIGN.암호"}));
  ASSERT_EQ(boxes.shown.size(), 4u) << platform::WideToUtf8(boxes.Last());
  EXPECT_EQ(boxes.shown[0].text, u"프로그램(EXE)의 아이콘을 변경하고, 설치 파일을 만들까요?");
  EXPECT_NE(boxes.shown[1].text.find(u"설치 파일을 바로 만들까요?"), std::u16string::npos);
  EXPECT_EQ(boxes.shown[2].text.rfind(u"설치 패키지 파일(Setup Package)을 만들까요?", 0), 0u);
  ASSERT_EQ(boxes.shown[3].text.rfind(u"◎Success.", 0), 0u) << platform::WideToUtf8(boxes.shown[3].text);
  // The package named in the success message is signed.
  const std::u16string& done = boxes.shown[3].text;
  const size_t f = done.find(u"파일 = ") + 5, d = done.find(u"폴더 = ") + 5;
  std::u16string pkg = done.substr(d, done.find(u'\n', d) - d) + done.substr(f, done.find(u'\n', f) - f);
  EXPECT_FALSE(SetupKitVerify(platform::NativePath(pkg)).empty()) << platform::NativePath(pkg);
  // Stored without the password; the window keeps the same.
  const std::u16string now = platform::AppProfile().GetProfileString(u"Settings", u"APP-AppSigningTexts", u"");
  EXPECT_EQ(KvParseSigningTexts(now).exeName, u"ZO-Dadad.exe");
  EXPECT_EQ(KvParseSigningTexts(now).distributorIdx, 9);
  EXPECT_EQ(now.find(pwd), std::u16string::npos);
  EXPECT_EQ(wnd_->AppSigningTexts(), now);
}

// Command 459: the installer-package dialog, then the file dialog with the
// ZIP filter; a chosen zip becomes a package, Cancel in the file dialog ends it.
TEST_F(AgentBuildTest, ZipCommandShowsTheInstallerDialogThenBuildsTheChosenZip) {
  const std::string zip = korvath::testing::SetupKitZip(SetupKitTools().stage, program_ + "/out/Viewer.zip");
  ASSERT_FALSE(zip.empty());
  std::vector<platform::ui::FileDialogRequest> asked;
  std::vector<std::u16string> answer;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
    asked.push_back(r);
    chosen = answer;
    return !answer.empty();
  });
  int installerShown = 0;
  auto closeInstaller = [&] {
    QTimer::singleShot(0, [&] {
      if (HWND dlg = ::FindWindow(nullptr, u"MAKE INSTATLLER")) {
        ++installerShown;
        ::SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      }
    });
  };
  korvath::testing::MessageBoxes boxes;
  closeInstaller();
  wnd_->SendMessage(WM_COMMAND, 459, 0);
  EXPECT_EQ(installerShown, 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  EXPECT_EQ(asked[0].filters,
            (std::vector<std::pair<std::u16string, std::u16string>>{{u"ZIP files (*.zip)", u"*.zip"},
                                                                    {u"All Files (*.*)", u"*.*"}}));
  EXPECT_TRUE(boxes.shown.empty());

  answer = {platform::Utf8ToWide(zip)};
  boxes.answers = {IDYES, IDNO};  // build it; do not open the folder
  closeInstaller();
  wnd_->SendMessage(WM_COMMAND, 459, 0);
  EXPECT_EQ(installerShown, 2);
  ASSERT_EQ(boxes.shown.size(), 2u) << platform::WideToUtf8(boxes.Last());
  EXPECT_NE(boxes.shown[0].text.find(u"Viewer.zip파일을 사용하여"), std::u16string::npos);
  EXPECT_EQ(boxes.shown[1].text.rfind(u"◎Success.", 0), 0u) << platform::WideToUtf8(boxes.shown[1].text);
  EXPECT_TRUE(fs::exists(program_ + "/out/1_setup_pkg_info.txt"));
  platform::ui::SetFileDialogTestHook(nullptr);
}

}  // namespace
