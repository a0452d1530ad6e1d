// Android generation and build through the editor dialog (job kind 4): the
// generated project built by the stand-in SDK's project tool and real ant,
// signed with a key store made by real keytool, with the signing passwords on
// no command line; the unsigned debug build of compile mode 2; a failed build;
// the aapt and adb lookup; command 336.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "codegen_android.h"
#include "editor_fixture.h"
#include "event_spin.h"
#include "generator_test_support.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/tchar.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "run_settings.h"
#include "test_env.h"
#include "text_cipher.h"
#include "ximage_view.h"

namespace {

using namespace gentest;
using korvath::testing::Spin;
namespace fs = std::filesystem;

constexpr const char* kStorePwd = "st0re-Pw!";
constexpr const char* kKeyPwd = "k3y-Pw#";

// A folder tool that records its arguments (one per line after "-- <name>") and runs the real program.
void RecordingWrapper(const std::string& path, const std::string& real) {
  WriteFile(path,
            "#!/bin/sh\n{ echo \"-- $0\"; for a in \"$@\"; do echo \"$a\"; done; } >> \"$KORVATH_STANDIN_RECORD\"\n"
            "exec " + real + " \"$@\"\n",
            0755);
}

// The runs of the record: program, then its arguments.
std::vector<std::vector<std::string>> Runs(const std::string& record) {
  std::vector<std::vector<std::string>> runs;
  for (const std::string& line : Lines(ReadFile(record))) {
    if (line.rfind("-- ", 0) == 0)
      runs.push_back({line.substr(3)});
    else if (!runs.empty())
      runs.back().push_back(line);
  }
  return runs;
}
const std::vector<std::string>* RunOf(const std::vector<std::vector<std::string>>& runs, const std::string& tail) {
  for (const auto& r : runs)
    if (r[0].size() >= tail.size() && r[0].compare(r[0].size() - tail.size(), tail.size(), tail) == 0) return &r;
  return nullptr;
}
bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

class AndroidJobTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("android-job");
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    std::memset(static_cast<void*>(&settings_), 0, sizeof settings_);  // the fixture leaves it unset
    GfxClearAppRunSettings(&settings_, 0);
    login_.user_idx = 5;
    dlg_ = new CPng9EditorDlg(nullptr, &login_, &settings_, nullptr);
    dlg_->SetExeDir(U16(dir_ + "/exe/").c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
    // The SDK folder of the stand-in, the JDK's keytool and ant as recording wrappers of the real ones.
    fs::copy(KV_STANDIN_ANDROID_SDK, dir_ + "/sdk", fs::copy_options::recursive);
    RecordingWrapper(dir_ + "/jdk/bin/keytool", "/usr/bin/keytool");
    RecordingWrapper(dir_ + "/ant/bin/ant", "/usr/bin/ant");
    record_ = dir_ + "/tools.record";
    ::setenv("KORVATH_STANDIN_RECORD", record_.c_str(), 1);
    tcscpy(settings_.android_sdk_dir, U16(dir_ + "/sdk/").c_str());
    tcscpy(settings_.jdk_path, U16(dir_ + "/jdk/").c_str());
    tcscpy(settings_.ant_path, U16(dir_ + "/ant/").c_str());
    settings_.mod_date = SYSTEMTIME{2024, 5, 0, 17, 0, 0, 0, 0};
    book_ = dir_ + "/ui_guide.xlsx";
  }
  void TearDown() override {
    ::unsetenv("KORVATH_STANDIN_RECORD");
    if (dlg_) dlg_->CloseLogFiles();
    EditorDialogTest::TearDown();
    GfxClearAppRunSettings(&settings_, 0);
  }
  char* Encipher(const char* plain) {
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    int n = 0;
    return GfxCipherEncrypt2A(plain, key, &n, 2024, 5, 17, 0, 0, 0, 0, 0, 0, FALSE);
  }
  void Signing() {
    settings_.sign_key_name = Heap(u"myapp.keystore");
    settings_.sign_key_alias = Heap(u"myapp");
    settings_.sign_key_info = Heap(u"CN=Test, OU=Dev, O=Korvath, L=Seoul, ST=Seoul, C=KR");
    settings_.sign_key_file_pwd = Encipher(kKeyPwd);
    settings_.sign_key_store_pwd = Encipher(kStorePwd);
    ASSERT_NE(settings_.sign_key_file_pwd, nullptr);
  }
  // Starts job kind 4 (Yes to the question) and waits for its end and report.
  void RunJob(korvath::testing::MessageBoxes& boxes) {
    dlg_->SetDocPath(U16(book_).c_str());
    dlg_->SetCurSheetName(u"HOME");
    const std::string log = dir_ + "/build.log";
    dlg_->m_fpBuildLog = std::fopen(log.c_str(), "ab");
    const size_t before = boxes.shown.size();
    ASSERT_TRUE(dlg_->RouteCommand(231, 0));
    ASSERT_EQ(boxes.shown.size(), before + 1);  // the question
    Spin(120000, [&] { return !dlg_->IsWorkerRunning(); });
    ASSERT_FALSE(dlg_->IsWorkerRunning());
    Spin(3000, [&] { return boxes.shown.size() > before + 1; });
    dlg_->CloseLogFiles();
    log_ = ReadFile(log);
  }

  login_info_s login_{};
  std::string book_, record_, log_;
};

TEST_F(AndroidJobTest, SignedReleaseBuildKeepsThePasswordsOffEveryCommandLine) {
  ASSERT_NO_FATAL_FAILURE(Signing());
  dlg_->m_nCompileMode = 1;  // release
  ASSERT_NO_FATAL_FAILURE(MakeLayoutBook(
      book_, dir_, {{u"HOME", u"HomeActivity", u"HomeApp", U16(dir_ + "/out"), {}, u"HomeActivity"}}));
  WriteFile(dir_ + "/out/stale/old.txt", "old");  // the project folder is emptied first
  korvath::testing::MessageBoxes boxes;
  ASSERT_NO_FATAL_FAILURE(RunJob(boxes));

  const std::string published = dir_ + "/out/HomeApp-release.apk";
  ASSERT_TRUE(IsFile(published)) << log_;
  EXPECT_NE(Slashes(log_).find(">> BUILD SUCCESSFUL....\r\n>> FILE = " + published), std::string::npos);
  EXPECT_FALSE(IsFile(dir_ + "/out/stale/old.txt"));
  EXPECT_FALSE(IsFile(dir_ + "/out/local.properties"));  // the generator's temporary file went
  EXPECT_NE(log_.find("(1 generated files deleted)"), std::string::npos);
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1);
  EXPECT_EQ(Slashes(U8(dlg_->m_szApkPath)), published);
  // Signed by the key made in the settings folder, outside the project folder.
  const std::string store = dir_ + "/exe/Settings/keystore/HomeApp/myapp.keystore";
  ASSERT_TRUE(IsFile(store));
  int length = 0, ok = 0;
  char* verify = GfxRunConsoleArgs({"/usr/bin/jarsigner", "-verify", published}, nullptr, &length, &ok, 60000,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(verify, nullptr);
  EXPECT_NE(std::string(verify).find("jar verified."), std::string::npos) << verify;
  free(verify);

  // The tools' argument vectors: the project update, keytool with its passwords from the
  // environment, ant with a property file that is gone afterwards; no password anywhere.
  const auto runs = Runs(record_);
  const auto* update = RunOf(runs, "tools/android.bat");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(std::vector<std::string>(update->begin() + 1, update->end()),
            (std::vector<std::string>{"update", "project", "--path", dir_ + "/out"}));
  const auto* keytool = RunOf(runs, "bin/keytool");
  ASSERT_NE(keytool, nullptr);
  EXPECT_TRUE(Has(*keytool, "-storepass:env") && Has(*keytool, "-keypass:env") && Has(*keytool, store));
  const auto* ant = RunOf(runs, "bin/ant");
  ASSERT_NE(ant, nullptr);
  ASSERT_EQ(ant->size(), 6u);
  EXPECT_EQ((*ant)[1], "-f");
  EXPECT_EQ((*ant)[2], dir_ + "/out/build.xml");
  EXPECT_EQ((*ant)[3], "-propertyfile");
  EXPECT_FALSE(fs::exists((*ant)[4]));
  EXPECT_EQ((*ant)[5], "release");
  for (const auto& r : runs)
    for (const auto& a : r) {
      EXPECT_EQ(a.find(kStorePwd), std::string::npos) << a;
      EXPECT_EQ(a.find(kKeyPwd), std::string::npos) << a;
    }
  EXPECT_EQ(log_.find(kStorePwd), std::string::npos);

  // A second run keeps the key store: keytool does not run again.
  fs::remove(record_);
  ASSERT_NO_FATAL_FAILURE(RunJob(boxes));
  EXPECT_TRUE(IsFile(published));
  EXPECT_EQ(RunOf(Runs(record_), "bin/keytool"), nullptr);
  EXPECT_NE(RunOf(Runs(record_), "bin/ant"), nullptr);
}

TEST_F(AndroidJobTest, CompileMode2BuildsUnsignedDebugInTheOutputFolder) {
  dlg_->m_nCompileMode = 2;
  // No work folder: the project is the output folder. The class matches no scene: the first scene names it.
  ASSERT_NO_FATAL_FAILURE(
      MakeLayoutBook(book_, dir_, {{u"HOME", u"NoSuchScene", u"DemoApp", U16(dir_ + "/out"), {}, u"Main"}}));
  korvath::testing::MessageBoxes boxes;
  ASSERT_NO_FATAL_FAILURE(RunJob(boxes));
  EXPECT_TRUE(IsFile(dir_ + "/out/bin/DemoApp-debug.apk")) << log_;
  EXPECT_TRUE(IsFile(dir_ + "/out/DemoApp-debug.apk"));
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1);
  const auto runs = Runs(record_);
  EXPECT_EQ(RunOf(runs, "bin/keytool"), nullptr);
  const auto* ant = RunOf(runs, "bin/ant");
  ASSERT_NE(ant, nullptr);
  EXPECT_EQ(std::vector<std::string>(ant->begin() + 1, ant->end()),
            (std::vector<std::string>{"-f", dir_ + "/out/build.xml", "debug"}));
  // The generated project: the class scene as launcher activity, layouts and values per language.
  const std::string manifest = ReadFile(dir_ + "/out/AndroidManifest.xml");
  EXPECT_NE(manifest.find("package=\"com.example.demo\""), std::string::npos);
  EXPECT_NE(manifest.find("<activity android:name=\".MainActivity\">"), std::string::npos);
  EXPECT_TRUE(IsFile(dir_ + "/out/src/com/example/demo/MainActivity.java"));
  const std::string layout = ReadFile(dir_ + "/out/res/layout/main.xml");
  EXPECT_NE(layout.find("android:layout_x=\"100px\" android:layout_y=\"200px\""), std::string::npos) << layout;
  EXPECT_NE(ReadFile(dir_ + "/out/res/values/strings.xml").find("OK &amp; &lt;go&gt;"), std::string::npos);
  EXPECT_TRUE(IsFile(dir_ + "/out/res/values-ja/strings.xml"));
  // The backup zip of the resources beside the APK.
  bool backup = false;
  for (const auto& e : fs::directory_iterator(dir_ + "/out"))
    backup = backup || (e.path().filename().string().rfind("DemoApp_", 0) == 0 && e.path().extension() == ".zip");
  EXPECT_TRUE(backup);
}

TEST_F(AndroidJobTest, NoProjectToolMeansBuildFailedAndCodeMinus4) {
  dlg_->m_nCompileMode = 1;
  fs::remove_all(dir_ + "/sdk/tools");
  ASSERT_NO_FATAL_FAILURE(MakeLayoutBook(book_, dir_, {{u"HOME", u"HomeActivity", u"HomeApp", U16(dir_ + "/out"), {},
                                                         u"HomeActivity"}}));
  korvath::testing::MessageBoxes boxes;
  ASSERT_NO_FATAL_FAILURE(RunJob(boxes));
  EXPECT_NE(log_.find("\r\n>> BUILD FAILED....\r\n"), std::string::npos);
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, -4);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes.Last().rfind(u"●작업 도중 ■에러가 발생■했습니다(코드:-4)", 0), 0u);
}

TEST_F(AndroidJobTest, StartCommandStopsTheRunningJobAtItsNextStep) {
  // A project tool that takes long: the stop ends it and the job goes no further.
  WriteFile(dir_ + "/sdk/tools/android.bat", "#!/bin/sh\necho updating\nsleep 30\n", 0755);
  ASSERT_NO_FATAL_FAILURE(
      MakeLayoutBook(book_, dir_, {{u"HOME", u"HomeActivity", u"HomeApp", U16(dir_ + "/out"), {}, u"HomeActivity"}}));
  korvath::testing::MessageBoxes boxes;
  dlg_->SetDocPath(U16(book_).c_str());
  dlg_->SetCurSheetName(u"HOME");
  const std::string log = dir_ + "/build.log";
  dlg_->m_fpBuildLog = std::fopen(log.c_str(), "ab");
  ASSERT_TRUE(dlg_->RouteCommand(231, 0));
  ASSERT_TRUE(dlg_->IsWorkerRunning());
  Spin(20000, [&] { return ReadFile(log).find("updating") != std::string::npos; });
  ASSERT_TRUE(dlg_->RouteCommand(231, 0));  // the start command of a running job asks to stop it
  EXPECT_EQ(boxes.Last(), u"Stop Android 소스 생성/컴파일?\n\nStop?");
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  Spin(10000, [&] { return ReadFile(log).find(" : Finished") != std::string::npos; });
  const std::string text = ReadFile(log);
  EXPECT_NE(text.find(" : Finished"), std::string::npos);
  EXPECT_EQ(text.find(">> Build.. by ANT"), std::string::npos);
  EXPECT_EQ(RunOf(Runs(record_), "bin/ant"), nullptr);
  EXPECT_FALSE(IsFile(dir_ + "/out/HomeApp-release.apk"));
}

TEST_F(AndroidJobTest, AaptAndAdbComeFromTheSdkFolder) {
  struct Case {
    std::vector<std::string> files;
    std::string aapt, adb;
  } cases[] = {
      {{"aapt.exe", "platform-tools/adb.exe"}, "aapt.exe", "platform-tools/adb.exe"},
      {{"platform-tools/aapt", "adb"}, "platform-tools/aapt", "adb"},
      {{"android-sdk/platform-tools/adb"}, "platform-tools/aapt", "android-sdk/platform-tools/adb"},
      {{}, "platform-tools/aapt", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string sdk = dir_ + "/sdk" + std::to_string(++n) + "/";
    fs::create_directories(sdk);
    for (const auto& f : c.files) WriteFile(sdk + f, "x", 0755);
    tcscpy(settings_.android_sdk_dir, U16(sdk).c_str());
    dlg_->m_szAdbPath[0] = 0;
    dlg_->CheckAdbFullPath();
    EXPECT_EQ(Slashes(U8(dlg_->m_szAaptPath)), sdk + c.aapt) << n;
    EXPECT_EQ(Slashes(U8(dlg_->m_szAdbPath)), c.adb.empty() ? std::string() : sdk + c.adb) << n;
  }
}

TEST_F(AndroidJobTest, ExportWritesTheProjectsWithoutBuilding) {
  korvath::testing::MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(336, 0));
  EXPECT_EQ(boxes.Last(), u"먼저 디자인 파일을 열고 시도해 주세요");
  ASSERT_NO_FATAL_FAILURE(MakeLayoutBook(book_, dir_, {{u"HOME", u"HomeActivity", u"HomeApp", U16(dir_ + "/out"), {},
                                                         u"HomeActivity"}}));
  int info = 0;
  ASSERT_GT(dlg_->GetImageView()->LoadUILayoutFromExcel(U16(book_).c_str(), u"HOME", &info, FALSE), 0);
  dlg_->SetDocPath(U16(book_).c_str());
  ASSERT_TRUE(dlg_->RouteCommand(336, 0));
  EXPECT_EQ(boxes.Last(), u"Do you want to generate android source project?\n");
  EXPECT_TRUE(IsFile(dir_ + "/out/AndroidManifest.xml"));
  EXPECT_TRUE(IsFile(dir_ + "/out/src/com/example/demo/HomeActivity.java"));
  EXPECT_FALSE(IsFile(dir_ + "/out/local.properties"));
  EXPECT_FALSE(fs::exists(dir_ + "/out/bin"));
  EXPECT_FALSE(fs::exists(record_));  // no tool ran
}

}  // namespace

// An app name with folder parts names files inside the output folder only: the
// APK, its published copy and the backup zip stay in "out/proj".
TEST_F(AndroidJobTest, AppNameWithFolderPartsStaysInTheOutputFolder) {
  dlg_->m_nCompileMode = 2;
  ASSERT_NO_FATAL_FAILURE(MakeLayoutBook(
      book_, dir_, {{u"HOME", u"HomeActivity", u"../Escaped", U16(dir_ + "/out/proj"), {}, u"HomeActivity"}}));
  korvath::testing::MessageBoxes boxes;
  ASSERT_NO_FATAL_FAILURE(RunJob(boxes));
  EXPECT_TRUE(IsFile(dir_ + "/out/proj/.._Escaped-debug.apk")) << log_;
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1);
  for (const std::string& folder : {dir_, dir_ + "/out", dir_ + "/out/proj"})
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_NE(e.path().filename().string().rfind("Escaped", 0), 0u) << e.path();
}

// A project folder that holds the workbook (here the workbook's own folder) is
// not emptied: the workbook, the tools beside it and other files stay.
TEST_F(AndroidJobTest, ProjectFolderHoldingTheWorkbookIsNotEmptied) {
  dlg_->m_nCompileMode = 2;
  ASSERT_NO_FATAL_FAILURE(
      MakeLayoutBook(book_, dir_, {{u"HOME", u"HomeActivity", u"HomeApp", U16(dir_), {}, u"HomeActivity"}}));
  WriteFile(dir_ + "/notes/keep.txt", "keep");
  korvath::testing::MessageBoxes boxes;
  ASSERT_NO_FATAL_FAILURE(RunJob(boxes));
  EXPECT_TRUE(IsFile(book_));
  EXPECT_TRUE(IsFile(dir_ + "/notes/keep.txt"));
  EXPECT_TRUE(IsFile(dir_ + "/HomeApp-debug.apk")) << log_;
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1);
}
