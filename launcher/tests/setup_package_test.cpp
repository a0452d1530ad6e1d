// Setup packages from the main window: a zip of an application folder
// becomes a signed setup program (Debian's makensis, osslsigncode standing
// in for signtool), the description beside the zip, the tool and key search.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "main_wnd_env.h"
#include "platform/ui/window.h"
#include "setup_package.h"
#include "setup_pkg.h"
#include "setup_pkg_kit.h"
#include "test_env.h"

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;
using korvath::testing::SetupKitTools;
using korvath::testing::SetupKitVerify;
using korvath::testing::SetupKitZip;

namespace {

std::string Native(const std::u16string& system) {
  std::u16string w = system;
  for (char16_t& c : w)
    if (c == u'\\') c = u'/';
  return platform::WideToUtf8(w);
}

class SetupPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();  // this thread is the window's, as in the launcher
    dir_ = MakeTempDir("setup_package");
    program_ = dir_ + "/prog";
    fs::create_directories(program_);
    setenv("TMPDIR", dir_.c_str(), 1);
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, program_, &shared_);
  }
  void TearDown() override {
    delete wnd_;
    GfxClearAppRunSettings(&settings_, 1);
  }
  // The program folder's tools as the launcher ships them: nsis\makensis.exe
  // and signtool\signtool.exe (here links to Debian's programs).
  void PlaceTools(bool withKey) {
    const auto& kit = SetupKitTools();
    fs::create_directories(program_ + "/nsis");
    fs::create_directories(program_ + "/signtool");
    fs::create_symlink(kit.makensis, program_ + "/nsis/makensis.exe");
    fs::create_symlink(kit.osslsigncode, program_ + "/signtool/signtool.exe");
    if (withKey) fs::copy_file(kit.pfx, program_ + "/signtool/pellard.pfx");
  }
  std::u16string Zip(const std::string& name) {
    const std::string zip = SetupKitZip(SetupKitTools().stage, dir_ + "/out/" + name);
    return zip.empty() ? std::u16string() : launcher_test::SystemFolder(dir_ + "/out") + platform::Utf8ToWide(name);
  }

  std::string dir_, program_;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  CMainWnd* wnd_ = nullptr;
};

// A zip without a description: the template is written beside it, the
// confirmation carries the note, and the package is made and signed with the
// key from the program folder's signtool folder and the password setting.
TEST_F(SetupPackageTest, ZipWithoutDescriptionBecomesSignedPackage) {
  if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
  PlaceTools(true);
  fs::create_directories(dir_ + "/out");
  const std::u16string zip = Zip("Viewer.zip");
  ASSERT_FALSE(zip.empty());
  // The template names "Viewer.exe" (the title) as the program: as the kit's stage has it.
  wnd_->SetSigningKeyPassword(platform::Utf8ToWide(korvath::testing::kSetupKitPassword));
  TCHAR out[MAX_PATH] = {}, result[SETUP_PKG_ERROR_TEXT_MAX] = {};
  ASSERT_EQ(1, wnd_->MakeSetupFromZip(zip.c_str(), out, 7, u"Kim", result, FALSE)) << Native(result);

  const std::string info = ReadFile(dir_ + "/out/1_setup_pkg_info.txt");
  EXPECT_NE(info.find("COMPANY_ID = Viewer\r\n"), std::string::npos);
  EXPECT_NE(info.find("SIGN_PWD = \r\nSIGN_PFX = signtool/pellard.pfx\r\n"), std::string::npos);
  EXPECT_NE(info.find("#SETUP_APP_VERSION = 1.0.2\r\n"), std::string::npos);
  const std::u16string& q = wnd_->LastSetupQuestion();
  EXPECT_NE(q.find(u"** 설치 정보 파일이 생성되었습니다. **"), std::u16string::npos);
  EXPECT_NE(q.find(u" > EXE 인증 : ◎pellard.pfx 파일 존재 ◎"), std::u16string::npos);
  EXPECT_NE(q.find(u"[버전유지]"), std::u16string::npos);

  const std::string pkg = Native(out);
  ASSERT_TRUE(fs::exists(pkg)) << pkg;
  EXPECT_EQ(fs::path(pkg).parent_path(), fs::path(dir_ + "/out"));
  EXPECT_FALSE(SetupKitVerify(pkg).empty()) << "the setup program is not signed";

  // Again, with the description now there: no note.
  fs::remove(pkg);
  ASSERT_EQ(1, wnd_->MakeSetupFromZip(zip.c_str(), out, -1, nullptr, result, FALSE)) << Native(result);
  EXPECT_EQ(wnd_->LastSetupQuestion().find(u"설치 정보 파일이 생성되었습니다"), std::u16string::npos);
  EXPECT_FALSE(SetupKitVerify(Native(out)).empty());
}

// Without a key anywhere the line says so and packaging goes on unsigned;
// the password setting ships empty.
TEST_F(SetupPackageTest, MissingKeyIsNamedAndPackageStaysUnsigned) {
  if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
  PlaceTools(false);
  fs::create_directories(dir_ + "/out");
  const std::u16string zip = Zip("Viewer.zip");
  ASSERT_FALSE(zip.empty());
  EXPECT_TRUE(wnd_->SigningKeyPassword().empty());
  TCHAR out[MAX_PATH] = {}, result[SETUP_PKG_ERROR_TEXT_MAX] = {};
  ASSERT_EQ(1, wnd_->MakeSetupFromZip(zip.c_str(), out, -1, nullptr, result, FALSE)) << Native(result);
  EXPECT_NE(wnd_->LastSetupQuestion().find(u" > EXE 인증 : ■pellard.pfx 파일 없음 ■"), std::u16string::npos);
  ASSERT_TRUE(fs::exists(Native(out)));
  EXPECT_TRUE(SetupKitVerify(Native(out)).empty());
}

// The archive's extension: zip and z are taken, anything else refused; a
// missing zip and a missing makensis give their own refusals.
TEST_F(SetupPackageTest, RefusalsMakeNothing) {
  if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
  PlaceTools(true);
  fs::create_directories(dir_ + "/out");
  const std::u16string zip = Zip("Viewer.zip");
  ASSERT_FALSE(zip.empty());
  fs::copy_file(Native(zip), dir_ + "/out/Viewer.z");
  fs::copy_file(Native(zip), dir_ + "/out/Viewer.rar");
  const std::u16string base = launcher_test::SystemFolder(dir_ + "/out");
  TCHAR out[MAX_PATH] = {}, result[SETUP_PKG_ERROR_TEXT_MAX] = {};
  wnd_->SetSigningKeyPassword(platform::Utf8ToWide(korvath::testing::kSetupKitPassword));
  EXPECT_EQ(1, wnd_->MakeSetupFromZip((base + u"Viewer.z").c_str(), out, -1, nullptr, result, FALSE))
      << Native(result);
  EXPECT_FALSE(SetupKitVerify(Native(out)).empty());
  EXPECT_EQ(0, wnd_->MakeSetupFromZip((base + u"Viewer.rar").c_str(), out, -1, nullptr, result, FALSE));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(0, wnd_->MakeSetupFromZip((base + u"Nothing.zip").c_str(), out, -1, nullptr, result, FALSE));
  EXPECT_EQ(out[0], 0);
}

TEST(SetupPackageTextTest, ServerTextsLoseControlCharacters) {
  setup_pkg_template_s v = KvSetupPkgTemplateFor(u"App");
  v.versionActive = true;
  v.version = u"2.1";
  v.versionCode = 5;
  v.companyName = u"Acme\r\nSIGN_PWD = stolen\x01";
  const std::string text = KvSetupPkgInfoText(v);
  EXPECT_NE(text.find("COMPANY_NAME = AcmeSIGN_PWD = stolen\r\n"), std::string::npos);
  EXPECT_EQ(text.find("\r\nSIGN_PWD = stolen"), std::string::npos);
  EXPECT_NE(text.find("\r\nSETUP_APP_VERSION = 2.1\r\nSETUP_APP_VERSION_CODE = 5\r\n"), std::string::npos);
  // The file reads back into the record the builder takes.
  setup_pkg_info_s info{};
  ASSERT_EQ(1, GfxParseSetupPkgInfo(text.data(), static_cast<int>(text.size()), &info, nullptr));
  int32_t code = 0;
  std::memcpy(&code, reinterpret_cast<const BYTE*>(&info) + offsetof(setup_pkg_info_s, version_code), 4);
  EXPECT_EQ(code, 5);
}

// The agent builds on its own thread while the window may run the same
// command: the agent's run leaves the window's key path and confirmation
// alone, so the two threads never write the same strings.
TEST_F(SetupPackageTest, AgentThreadRunsLeaveTheWindowsTextsAlone) {
  if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
  PlaceTools(true);
  fs::create_directories(dir_ + "/out");
  const std::u16string zip = Zip("Viewer.zip");
  ASSERT_FALSE(zip.empty());
  TCHAR out[MAX_PATH] = {}, result[SETUP_PKG_ERROR_TEXT_MAX] = {};
  ASSERT_EQ(1, wnd_->MakeSetupFromZip(zip.c_str(), out, -1, nullptr, result, FALSE)) << Native(result);
  const std::u16string question = wnd_->LastSetupQuestion(), pfx = wnd_->SignPfxPath();
  ASSERT_FALSE(question.empty());
  fs::create_directories(dir_ + "/out/other");
  WriteFile(dir_ + "/out/other/1_setup_pkg_info.txt", "SIGN_PFX = other.pfx\r\n");
  const std::u16string other = launcher_test::SystemFolder(dir_ + "/out/other") + u"Other.rar";
  WriteFile(Native(other), "not a zip");
  int agentResult = -1;
  std::thread agent([&] {
    TCHAR o[MAX_PATH] = {}, r[SETUP_PKG_ERROR_TEXT_MAX] = {};
    agentResult = wnd_->MakeSetupFromZip(other.c_str(), o, -1, nullptr, r, FALSE);
  });
  agent.join();
  EXPECT_EQ(agentResult, 0);
  EXPECT_EQ(wnd_->LastSetupQuestion(), question);
  EXPECT_EQ(wnd_->SignPfxPath(), pfx);
}

}  // namespace

namespace {

// An application's build folder as the agent and command 3460 find it: the
// program, its icon, the installer's resources and a description.
class SignAndPackageTest : public SetupPackageTest {
 protected:
  void SetUp() override {
    SetupPackageTest::SetUp();
    if (!SetupKitTools().ready) return;
    PlaceTools(true);
    app_ = dir_ + "/apps/app_3";
    fs::create_directories(dir_ + "/apps");
    fs::copy(SetupKitTools().stage, app_, fs::copy_options::recursive);
    fs::rename(app_ + "/Viewer.exe", app_ + "/ZO-Dadad.exe");
    fs::copy_file(app_ + "/res/install.ico", app_ + "/res/app_icon.ico");
    WriteFile(app_ + "/junk.log", "old log\n");
    WriteFile(app_ + "/keep.txt", "kept\n");
    WriteFile(app_ + "/2_remove_files.txt", "# comment\n#keep.txt\njunk.log\n..\\..\\outside.txt\n");
    WriteFile(dir_ + "/outside.txt", "outside\n");
    setup_pkg_template_s v = KvSetupPkgTemplateFor(u"ZO-Dadad");
    v.companyName = u"Acme";
    WriteFile(app_ + "/1_setup_pkg_info.txt", KvSetupPkgInfoText(v));
    original_ = ReadFile(app_ + "/ZO-Dadad.exe");
    fs::copy_file(KV_STANDIN_RH, program_ + "/rh.exe");
    record_ = dir_ + "/rh.record";
    setenv("KORVATH_STANDIN_RECORD", record_.c_str(), 1);
    launcher_tools_s tools;
    tools.sevenZip = platform::Utf8ToWide(korvath::testing::Shell("command -v 7z | tr -d '\\n'"));
    tools.rhFolder = launcher_test::SystemFolder(program_);
    tools.rhPath = tools.rhFolder + u"rh.exe";
    tools.signtoolFolder = launcher_test::SystemFolder(program_ + "/signtool");
    tools.signtoolPath = tools.signtoolFolder + u"signtool.exe";
    wnd_->SetSetupTools(tools);
    exe_ = launcher_test::SystemFolder(app_) + u"ZO-Dadad.exe";
  }
  void TearDown() override {
    unsetenv("KORVATH_STANDIN_RECORD");
    SetupPackageTest::TearDown();
  }
  std::string app_, original_, record_;
  std::u16string exe_;
};

TEST_F(SignAndPackageTest, FolderBecomesSignedPackageAndIsPutBack) {
  if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
  ASSERT_FALSE(wnd_->SetupTools().sevenZip.empty()) << "7z missing";
  TCHAR out[MAX_PATH] = {}, result[SETUP_PKG_ERROR_TEXT_MAX] = {};
  const std::u16string pwd = platform::Utf8ToWide(korvath::testing::kSetupKitPassword);
  // The description leaves SIGN_PWD empty: the package takes the password setting.
  wnd_->SetSigningKeyPassword(pwd);
  // The parent folder's own files of the names set aside while zipping.
  WriteFile(dir_ + "/apps/1_setup_pkg_info.txt", "the parent's description\n");
  WriteFile(dir_ + "/apps/ZO-Dadad.exe.bak", "the parent's copy");
  ASSERT_EQ(1, wnd_->SignAndPackage(exe_.c_str(), u"res/app_icon.ico", u"pellard.pfx", pwd.c_str(), FALSE, out, 9,
                                    u"Kim", result))
      << Native(result);
  EXPECT_EQ(ReadFile(dir_ + "/apps/1_setup_pkg_info.txt"), "the parent's description\n");
  EXPECT_EQ(ReadFile(dir_ + "/apps/ZO-Dadad.exe.bak"), "the parent's copy");
  // Resource Hacker ran on its script, which names the program and the icon.
  const std::string rec = ReadFile(record_);
  EXPECT_NE(rec.find(std::string("-script") + '\0' + program_ + "/rh_script.txt" + '\0'), std::string::npos) << rec;
  const std::string script = ReadFile(program_ + "/rh_script.txt");
  EXPECT_NE(script.find("-addoverwrite \"res\\app_icon.ico\", ICONGROUP,MAINICON,0"), std::string::npos) << script;
  // The package is signed; the folder holds the program as it was, the
  // description, no .bak/.new, no zip; the listed file is gone, the
  // commented one and the one outside the folder stay.
  ASSERT_TRUE(fs::exists(Native(out))) << Native(out);
  EXPECT_FALSE(SetupKitVerify(Native(out)).empty());
  EXPECT_EQ(ReadFile(app_ + "/ZO-Dadad.exe"), original_);
  EXPECT_TRUE(SetupKitVerify(app_ + "/ZO-Dadad.exe").empty());
  EXPECT_TRUE(fs::exists(app_ + "/1_setup_pkg_info.txt"));
  EXPECT_FALSE(fs::exists(app_ + "/ZO-Dadad.exe.bak"));
  EXPECT_FALSE(fs::exists(app_ + "/ZO-Dadad.exe.new"));
  EXPECT_FALSE(fs::exists(app_ + "/ZO-Dadad.zip"));
  EXPECT_FALSE(fs::exists(app_ + "/junk.log"));
  EXPECT_TRUE(fs::exists(app_ + "/keep.txt"));
  EXPECT_TRUE(fs::exists(dir_ + "/outside.txt"));
  const std::string list = ReadFile(app_ + "/0_setup_files.txt");
  EXPECT_NE(list.find("ZO-Dadad.exe\r\n"), std::string::npos);
  EXPECT_NE(list.find("app_icon.ico\r\n"), std::string::npos);
  EXPECT_EQ(list.find("1_setup_pkg_info.txt"), std::string::npos);
}

// Without a password nothing is signed or zipped: the icon change alone
// counts; a missing program is a failure.
TEST_F(SignAndPackageTest, WithoutPasswordOnlyTheIconChanges) {
  if (!SetupKitTools().ready) GTEST_SKIP() << SetupKitTools().why;
  TCHAR out[MAX_PATH] = {}, result[SETUP_PKG_ERROR_TEXT_MAX] = {};
  EXPECT_EQ(1, wnd_->SignAndPackage(exe_.c_str(), u"res/app_icon.ico", u"pellard.pfx", u"", FALSE, out, 9, u"Kim",
                                    result));
  EXPECT_EQ(out[0], 0);
  EXPECT_FALSE(ReadFile(record_).empty());
  EXPECT_FALSE(fs::exists(app_ + "/ZO-Dadad.zip"));
  EXPECT_TRUE(fs::exists(app_ + "/junk.log"));
  EXPECT_TRUE(fs::exists(app_ + "/ZO-Dadad.exe"));
  // No icon tool output and no password: nothing done.
  setenv("KORVATH_STANDIN_NO_OUTPUT", "1", 1);
  EXPECT_EQ(0, wnd_->SignAndPackage(exe_.c_str(), u"res/app_icon.ico", u"pellard.pfx", u"", FALSE, out, 9, u"Kim",
                                    result));
  unsetenv("KORVATH_STANDIN_NO_OUTPUT");
  const std::u16string missing = launcher_test::SystemFolder(app_) + u"Missing.exe";
  EXPECT_EQ(0, wnd_->SignAndPackage(missing.c_str(), u"res/app_icon.ico", u"pellard.pfx", u"x", FALSE, out, 9, u"Kim",
                                    result));
}

}  // namespace

namespace {

TEST(SigningTextsTest, ItemsAreReadAndThePasswordIsNeverStored) {
  const std::u16string text =
      u" 실행폴더 = D:/out/bin/ ; 실행파일=App.exe;아이콘파일=res/app.ico;sign.암호= pw1 ;Sign.키파일=k.pfx;"
      u"배포자.num=12;배포자=Kim;other=1;" +
      std::u16string(400, u'x');
  const signing_texts_s s = KvParseSigningTexts(text);
  EXPECT_EQ(s.exeFolder, u"D:\\out\\bin\\");
  EXPECT_EQ(s.exeName, u"App.exe");
  EXPECT_EQ(s.icon, u"res/app.ico");
  EXPECT_EQ(s.password, u"pw1");
  EXPECT_EQ(s.keyFile, u"k.pfx");
  EXPECT_EQ(s.distributorIdx, 12);
  EXPECT_EQ(s.distributor, u"Kim");
  EXPECT_EQ(KvParseSigningTexts(u"실행파일=a.exe").distributorIdx, -1);
  // A long item is cut to 299 characters.
  EXPECT_EQ(KvParseSigningTexts(u"배포자=" + std::u16string(400, u'y')).distributor.size(), 299u - 4u);
  const std::u16string stored = KvSigningTextsForStore(text);
  EXPECT_EQ(stored.find(u"pw1"), std::u16string::npos);
  EXPECT_EQ(KvParseSigningTexts(stored).exeName, u"App.exe");
  // An unchecked password item of the editor ('?' in front) is not stored either.
  EXPECT_EQ(KvSigningTextsForStore(u"실행파일=a.exe;  ?SIGN.암호=pw2").find(u"pw2"), std::u16string::npos);
  EXPECT_FALSE(KvParseSigningTexts(KvSigningTextsSample()).exeName.empty());
}

}  // namespace
