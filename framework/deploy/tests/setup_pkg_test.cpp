// The setup package builder up to a real installer: makensis (Debian's, with
// a KillProc plug-in stub assembled here into a copy of its folder), signing
// by osslsigncode with a throw-away PFX from openssl, the signature checked by
// `osslsigncode verify`. The installer itself runs only on Windows: the tests
// read the script, the files written and the signed output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "setup_pkg.h"
#include "setup_pkg_kit.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::LinkNsisFolder;
using korvath::testing::MakePeImage;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Shell;
using korvath::testing::W;
using korvath::testing::WriteFile;
using korvath::testing::SetupKitVerify;
using korvath::testing::SetupKitZip;

// Builds setup packages with GfxMakeSetupPkgFile and checks the script, batch files, result text,
// signatures and final name. Build holds one set of arguments with working defaults, and
// SetupPkgBuild gives each test its own folders and archive; a test changes a few members, calls
// Run and reads the outputs back from Build or the working folder. The parameterised fixtures
// reuse that setup for install folders and failure cases. TMPDIR, NSISDIR and the time-stamp
// address are process-wide, so tests that alter them put them back.
constexpr const char* kPassword = korvath::testing::kSetupKitPassword;
// 2024-03-05 14:07:09 (local time = UTC here).
constexpr int64_t kNowMs = 1709647629000;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Shared by the tests in this file. ready tells whether the outside programs could be set up, and
// why holds the text for the skipped test.
const korvath::testing::SetupKit& Tools() { return korvath::testing::SetupKitTools(); }

// The arguments of one build, as the packaging command hands them in.
struct Build {
  // Kept as UTF-8 with forward slashes, so the tests can open them directly; Run converts them to
  // UTF-16.
  std::string makensis, zip, work, out;
  // 0 makes the builder unpack the archive. A count from an earlier run makes it reuse the files
  // already in the working folder.
  int unpacked = 0;
  // These defaults describe a complete unsigned build. pre is a list split at ';', each item a
  // program with its arguments; an empty pkgName lets the builder derive the installer's name from
  // mainExe.
  std::u16string product = u"Acme Viewer", installDir = u"$PROGRAM_FILES$\\Acme Viewer", publisher = u"Acme",
                 web = u"http://acme.example", version = u"1.2", mainExe = u"Viewer.exe", autoExe, extraExe,
                 pkgName, pre = u"vc_redist.x86.exe /q;tools\\fix.exe", eula, signtool, pfx, pwd;
  BOOL readInfo = FALSE, autoStart = FALSE;
  // Appears in the final file name in front of the version, so the default gives "_-1_1.2_".
  int distributorIdx = -1;
  TCHAR error[SETUP_PKG_ERROR_TEXT_MAX] = {};
  TCHAR finalPath[MAX_PATH] = {};
  // A value no build reports, so a later 0 or 6 must have been written by the call.
  int countOut = -7;
  void* context = nullptr;
  callbackdef_console_output output = nullptr;

  // The temporaries made by W live until the whole call expression ends, so their c_str() pointers
  // are valid during the build but not after it. The working folder is passed with a trailing
  // separator. "Default Dir", "Deployer" and "Distributor" are fixed here and turn up in the
  // scripts that some tests expect.
  int Run() {
    return GfxMakeSetupPkgFile(W(makensis).c_str(), W(zip).c_str(), unpacked, (W(work) + u"\\").c_str(), nullptr,
                               u"Default Dir", product.c_str(), installDir.c_str(), readInfo, error, 3, u"Deployer",
                               nullptr, distributorIdx, u"Distributor", nullptr, u"acme", publisher.c_str(),
                               web.c_str(), nullptr, version.c_str(), mainExe.c_str(), autoStart, u"always",
                               autoExe.c_str(), extraExe.c_str(), FALSE, pkgName.c_str(), pre.c_str(), eula.c_str(),
                               signtool.c_str(), pfx.c_str(), pwd.c_str(), W(out).c_str(), finalPath, &countOut,
                               context, output);
  }
  std::string Error() const { return platform::WideToUtf8(error); }
  // The final path as the file system names it.
  std::string Final() const {
    // The builder joins the output folder and the file name with a backslash, which is an ordinary
    // character in a Linux path, so the result can't be opened until it is turned round.
    std::string path = platform::WideToUtf8(finalPath);
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }
  // Raw bytes, with the UTF-8 mark at the front and CRLF line ends, so expected lines have to
  // spell out their "\r\n".
  std::string Script() const { return ReadFile(work + "/_make_setup_pkg.nsi"); }
};

// Gives each test a fresh folder with app.zip, work, out and tmp in it, and a Build that points
// there. The build is unsigned until a test calls Sign or sets the signing members itself.
class SetupPkgBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so the tests need not check the kit
    // again.
    if (!Tools().ready) GTEST_SKIP() << Tools().why;
    dir_ = MakeTempDir("setup_pkg");
    b_.makensis = Tools().makensis;
    b_.zip = SetupKitZip(Tools().stage, dir_ + "/app.zip");
    ASSERT_FALSE(b_.zip.empty());
    b_.work = dir_ + "/work";
    b_.out = dir_ + "/out";
    fs::create_directories(b_.work);
    fs::create_directories(b_.out);
    // A temporary folder of this test's own: other tests of this program
    // sign in other processes at the same time, and their password files
    // would show in a shared one.
    const char* tmp = std::getenv("TMPDIR");
    // Copied because the pointer from getenv may no longer be valid once setenv has replaced the
    // variable.
    if (tmp) oldTmp_ = tmp;
    // Tells an unset variable from one set to an empty string, which oldTmp_ alone could not.
    hadTmp_ = tmp != nullptr;
    tmp_ = dir_ + "/tmp";
    fs::create_directories(tmp_);
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  // Later tests in this process would otherwise inherit a temporary folder that belongs to a
  // finished test.
  void TearDown() override {
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  // Turns signing on for the next Run: the tool, the certificate file and its password are needed
  // together.
  void Sign() {
    b_.signtool = W(Tools().osslsigncode);
    b_.pfx = W(Tools().pfx);
    b_.pwd = W(kPassword);
  }
  std::string Verify(const std::string& file) { return SetupKitVerify(file); }
  // A stand-in program: a shell script at dir_/name.
  std::string Script(const std::string& name, const std::string& body) {
    // The shebang line is added here, so body holds only the commands; the execute bit lets the
    // builder start the file like a real tool.
    const std::string path = WriteFile(dir_ + "/" + name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
  }
  std::string dir_, tmp_, oldTmp_;
  bool hadTmp_ = false;
  Build b_;
};

// The full path through the builder: unpack, sign the programs, write licence and script, compile,
// sign the installer and move it to the output folder under its dated name.
TEST_F(SetupPkgBuild, SignedInstallerFromTheArchive) {
  // Fixes the time for file names and the licence date. Without it the two stamps in the final
  // name could not be written down as constants.
  platform::ManualClock clock(kNowMs);
  platform::ScopedTestClock useClock(&clock);
  Sign();
  b_.pkgName.clear();  // Viewer_$TIME$.exe
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error() << ReadFile(b_.work + "/result.txt");
  EXPECT_EQ("", b_.Error());
  // The number of files taken from the archive; the same 6 is handed back in by the test that
  // reuses them.
  EXPECT_EQ(6, b_.countOut);

  // The dated final name in the output folder; the working copy is gone.
  const std::string final = b_.out + "\\Viewer_20240305_140709_-1_1.2_20240305_140709.exe";
  // Compared with the backslash the builder puts in. The next line spells the same file with '/',
  // since only that form exists on disk here.
  EXPECT_EQ(final, platform::WideToUtf8(b_.finalPath));
  const std::string finalNative = b_.out + "/Viewer_20240305_140709_-1_1.2_20240305_140709.exe";
  ASSERT_TRUE(fs::exists(finalNative));
  EXPECT_FALSE(fs::exists(b_.work + "/Viewer_20240305_140709.exe"));
  EXPECT_EQ("MZ", ReadFile(finalNative).substr(0, 2));

  // Installer, program and library carry a signature that verifies against the test CA.
  EXPECT_TRUE(Contains(Verify(finalNative), "Signature verification: ok"));
  EXPECT_TRUE(Contains(Verify(b_.work + "/files/Viewer.exe"), "Signature verification: ok"));
  EXPECT_TRUE(Contains(Verify(b_.work + "/files/json.dll"), "Signature verification: ok"));

  // The script.
  const std::string nsi = b_.Script();
  // The first 59 bytes are the 3 of the UTF-8 mark and the 56 of the opening comment.
  EXPECT_EQ("\xEF\xBB\xBF; Script generated by the TARVEL NIS Edit Script Wizard.", nsi.substr(0, 59));
  // A literal '$' is written "$$" in NSIS. The folder "$PROGRAM_FILES$\Acme Viewer" gives the
  // directory name "Acme Viewer" and an active InstallDir under $PROGRAMFILES, while the line with
  // the fixed path is commented out. StrCmp continues with the next instruction when $R0 is "No"
  // and otherwise jumps by the given count, so two pre-install programs need +3 to be passed over.
  // The stop block has one KillProcesses call for each of the main, automatic and extra programs,
  // even for empty names.
  for (const char* line : {
           "!define PRODUCT_NAME \"Acme Viewer\"\r\n", "!define PRODUCT_DIRNAME \"Acme Viewer\"\r\n",
           "!define PRODUCT_INSTALL_DIR \"C:\\$$PROGRAM_FILES$$\\Acme Viewer\"\r\n",
           "!define PRODUCT_VERSION \"1.2\"\r\n", "!define PRODUCT_PUBLISHER \"Acme\"\r\n",
           "!define PRODUCT_WEB_SITE \"http://acme.example\"\r\n", "\r\nInstallDir \"$PROGRAMFILES\\${PRODUCT_DIRNAME}\"\r\n",
           "\r\n;InstallDir \"${PRODUCT_INSTALL_DIR}\"\r\n", "OutFile \"Viewer_20240305_140709.exe\"\r\n",
           "  StrCmp $R0 \"No\" 0 +3\r\n\tExecWait \"$INSTDIR\\vc_redist.x86.exe /q\"\r\n"
           "\tExecWait \"$INSTDIR\\tools\\fix.exe\"\r\nFunctionEnd",
           "Function .onInit\r\n  StrCpy $0 \"Viewer.exe\"\r\n  KillProc::KillProcesses\r\n  StrCpy $0 \"\"\r\n"
           "  KillProc::KillProcesses\r\n  StrCpy $0 \"\"\r\n  KillProc::KillProcesses\r\n  ;!insertmacro "
           "MUI_LANGDLL_DISPLAY\r\n",
           "!insertmacro MUI_PAGE_LICENSE \"files\\license\\eula.txt\"", "!insertmacro MUI_LANGUAGE \"Korean\"",
           "!define MUI_FINISHPAGE_RUN \"$INSTDIR\\Viewer.exe\"",
           "  ;WriteRegStr HKLM \"${WIN_AUTORUN_DIR_REGKEY}\" \"${PRODUCT_DIRNAME}\" \"$INSTDIR\\ /autorun\"",
           "MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 \"Uninstall $(^Name)?\" IDYES +2",
       })
    EXPECT_TRUE(Contains(nsi, line)) << line;

  // The licence: written with its mark, product and publisher in it.
  const std::string eula = ReadFile(b_.work + "/files/license/eula.txt");
  // 42 bytes: 3 for the mark and 39 for the heading.
  EXPECT_EQ("\xEF\xBB\xBF" "End-User License Agreement(\"Agreement\")", eula.substr(0, 42));
  EXPECT_TRUE(Contains(eula, "Last updated : 2024-03-05"));
  EXPECT_TRUE(Contains(eula, "downloading or using Acme Viewer (\"Application\")."));

  // The password is nowhere: batch files name the environment variable.
  const std::string bat = ReadFile(b_.work + "/run_cmd.bat");
  const std::string bat2 = ReadFile(b_.work + "/run_cmd2.bat");
  const std::string result = ReadFile(b_.work + "/result.txt");
  for (const std::string* text : {&bat, &bat2, &result, &nsi}) EXPECT_FALSE(Contains(*text, kPassword));
  // The command as the batch file shows it, with %NAME% for cmd to expand at run time. It is
  // written with /f and /p even though the tool run here is osslsigncode.
  const std::string signLine = "\"" + Tools().osslsigncode + "\" sign /f \"" + Tools().pfx + "\" /p %" +
                               SETUP_PKG_SIGN_PWD_ENV + "% \"" + b_.work + "\\files\\Viewer.exe\"";
  // Equality over the whole file, so an extra command or a changed order fails as well. Only the
  // main program has a line here, although json.dll is signed too.
  EXPECT_EQ("echo next-signing\r\n" + signLine + "\r\necho singing-finished\r\n\r\necho make setup.exe\r\n\"" +
                b_.makensis + "\" \"" + b_.work + "\\_make_setup_pkg.nsi\"\r\n\r\npause\r\n",
            bat);
  // The second batch file signs the installer under its working name, before the output folder and
  // the long final name come in.
  EXPECT_TRUE(Contains(bat2, "/p %SETUP_PKG_SIGN_PWD% \"" + b_.work + "\\Viewer_20240305_140709.exe\"\r\npause\r\n"));
  // result.txt is what makensis printed.
  EXPECT_TRUE(Contains(result, "Processing script file:"));
  EXPECT_TRUE(Contains(result, "Viewer_20240305_140709.exe")) << result;
  EXPECT_TRUE(Contains(result, "Total size:")) << result;
  // No password file is left behind.
  for (const auto& e : fs::directory_iterator(tmp_))
    EXPECT_FALSE(Contains(e.path().filename().string(), ".korvath-signpw-")) << e.path();
}

TEST_F(SetupPkgBuild, SigningThatExitsWithAnErrorFails) {
  // The signed file is written and "Succeeded" printed, but the exit status is 1.
  b_.signtool = W(Script("signtool", "while [ $# -gt 0 ]; do case $1 in -in) in=$2;; -out) out=$2;; esac; shift; done\n"
                                     "cp \"$in\" \"$out\"; echo Succeeded; exit 1\n"));
  b_.pfx = W(Tools().pfx);
  b_.pwd = W(kPassword);
  // A failed signature does not fail the build: the result is still SETUP_PKG_OK and the failures
  // are found only in the error text.
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error();
  const std::string error = b_.Error();
  // One message for each file: the library, the main program and the finished installer. A builder
  // that gave up after the first failure, or trusted the printed "Succeeded", would miss some of
  // them.
  EXPECT_TRUE(Contains(error, "Signing failed(" + b_.work + "\\files\\json.dll)")) << error;
  EXPECT_TRUE(Contains(error, "Signing failed(" + b_.work + "\\files\\Viewer.exe)")) << error;
  EXPECT_TRUE(Contains(error, "Signing failed(" + b_.work + "\\Viewer_")) << error;
  EXPECT_FALSE(fs::exists(b_.work + "/files/Viewer.exe.signing"));
}

// The install folder text, the product information of the main program and
// the stop lines; each row compiles a real installer (unsigned).
struct install_case_s {
  const char* name;
  // Null-free text handed on as the install folder; the empty one makes the builder fall back to
  // Run's "Default Dir".
  const char16_t* installDir;
  BOOL readInfo;
  // Compared with the main program without regard to case: "viewer.EXE" adds no third stop call,
  // while "Helper.exe" does.
  const char16_t* extraExe;
  // Pieces that must occur in the script, in no checked order. Those with several lines also fix
  // which lines stand next to each other.
  std::vector<const char*> lines;
};

// "D:\Apps\Tool\" keeps its path and gives the directory name "Apps\Tool", with the fixed-path
// InstallDir active. "MyTool" becomes "C:\MyTool". "$PROGRAM_FILES_X64$/Tool (x64)" selects
// $PROGRAMFILES64, and its parentheses turn into underscores: "Tool _x64_". The last row names no
// folder and takes publisher and web site from the main program's version information.
const install_case_s kInstallCases[] = {
    {"fixed folder keeps its separators", u"D:\\Apps\\Tool\\", FALSE, u"",
     {"!define PRODUCT_DIRNAME \"Apps\\Tool\"\r\n", "!define PRODUCT_INSTALL_DIR \"D:\\Apps\\Tool\\\"\r\n",
      "\r\n;InstallDir \"$PROGRAMFILES\\${PRODUCT_DIRNAME}\"\r\nInstallDir \"${PRODUCT_INSTALL_DIR}\"\r\n"}},
    {"bare name under C:", u"MyTool", FALSE, u"viewer.EXE",
     {"!define PRODUCT_DIRNAME \"MyTool\"\r\n", "!define PRODUCT_INSTALL_DIR \"C:\\MyTool\"\r\n",
      "Function .onInit\r\n  StrCpy $0 \"Viewer.exe\"\r\n  KillProc::KillProcesses\r\n  StrCpy $0 \"\"\r\n"
      "  KillProc::KillProcesses\r\n  ;!insertmacro"}},
    {"64-bit program files", u"$PROGRAM_FILES_X64$/Tool (x64)", FALSE, u"Helper.exe",
     {"!define PRODUCT_DIRNAME \"Tool _x64_\"\r\n", "\r\nInstallDir \"$PROGRAMFILES64\\${PRODUCT_DIRNAME}\"\r\n",
      "Function .onInit\r\n  StrCpy $0 \"Viewer.exe\"\r\n  KillProc::KillProcesses\r\n  StrCpy $0 \"\"\r\n"
      "  KillProc::KillProcesses\r\n  StrCpy $0 \"Helper.exe\"\r\n"
      "  KillProc::KillProcesses\r\n"}},
    {"product information from the program", u"", TRUE, u"",
     {"!define PRODUCT_NAME \"Acme Viewer\"\r\n", "!define PRODUCT_PUBLISHER \"Acme Soft \"\r\n",
      "!define PRODUCT_WEB_SITE \"http://www.acme.example/home\"\r\n", "!define PRODUCT_DIRNAME \"Default Dir\"\r\n",
      "!define PRODUCT_INSTALL_DIR \"C:\\Default Dir\"\r\n"}},
};

class SetupPkgInstallDir : public SetupPkgBuild, public ::testing::WithParamInterface<install_case_s> {};

TEST_P(SetupPkgInstallDir, ScriptLines) {
  const install_case_s& c = GetParam();
  b_.installDir = c.installDir;
  b_.readInfo = c.readInfo;
  b_.extraExe = c.extraExe;
  // Publisher and web site are emptied so that the values expected by the row with readInfo set
  // can't have come from the defaults in Build.
  b_.publisher = u"";
  b_.web = u"";
  // A name without $TIME$ keeps the working file name the same for each row.
  b_.pkgName = u"Setup_Test.exe";
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error() << ReadFile(b_.work + "/result.txt");
  const std::string nsi = b_.Script();
  for (const char* line : c.lines) EXPECT_TRUE(Contains(nsi, line)) << line << "\n" << nsi.substr(0, 900);
  // Unsigned: run_cmd.bat has an empty signing line.
  EXPECT_TRUE(Contains(ReadFile(b_.work + "/run_cmd.bat"), "echo next-signing\r\n\r\necho singing-finished"));
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupPkgInstallDir, ::testing::ValuesIn(kInstallCases),
                         [](const ::testing::TestParamInfo<install_case_s>& p) {
                           // Test names allow no blanks or punctuation, so "bare name under C:"
                           // becomes bare_name_under_C_.
                           std::string n;
                           for (const char* s = p.param.name; *s; ++s)
                             n += (std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_');
                           return n;
                         });

TEST_F(SetupPkgBuild, ReusedFilesAndAnEditedLicenceStay) {
  // The first run fills the working folder; the edits below are made on top of its files.
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error();
  WriteFile(b_.work + "/files/license/eula.txt", "edited licence");
  WriteFile(b_.work + "/files/added.txt", "kept");
  // A count above 0 says that the files are already there, so the next run must neither unpack nor
  // clear the folder.
  b_.unpacked = 6;
  b_.pre = u";first item empty";
  // Reset so that the 6 checked below comes from the second run and not from the first.
  b_.countOut = -1;
  // '$' in a value never reads as a variable or define.
  b_.product = u"Acme $INSTDIR ${PRODUCT_NAME}";
  b_.web = u"http://acme.example/$R0";
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error();
  EXPECT_EQ(6, b_.countOut);
  // Each '$' is doubled, so makensis sees plain text: "$INSTDIR" is written as "$$INSTDIR".
  EXPECT_TRUE(Contains(b_.Script(), "!define PRODUCT_NAME \"Acme $$INSTDIR $${PRODUCT_NAME}\"\r\n"));
  EXPECT_TRUE(Contains(b_.Script(), "!define PRODUCT_WEB_SITE \"http://acme.example/$$R0\"\r\n"));
  EXPECT_EQ("kept", ReadFile(b_.work + "/files/added.txt"));
  EXPECT_EQ("edited licence", ReadFile(b_.work + "/files/license/eula.txt"));
  // The empty first item ends the list, so the text after the ';' is not used. With no programs to
  // pass over, the jump is +1, the next instruction.
  EXPECT_TRUE(Contains(b_.Script(), "  StrCmp $R0 \"No\" 0 +1\r\nFunctionEnd"));
  // A new run with count 0 unpacks again.
  b_.unpacked = 0;
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error();
  // Unpacking starts from an emptied folder, so a file that is not in the archive is gone
  // afterwards.
  EXPECT_FALSE(fs::exists(b_.work + "/files/added.txt"));
}

// The same build driven by a parsed description through GfxMakeSetupPkgFile0, which takes the
// values from the record instead of separate arguments.
TEST_F(SetupPkgBuild, FromTheRecord) {
  setup_pkg_info_s info;
  std::memset(&info, 0, sizeof info);
  const std::string text = "SETUP_APP_TITLE=Acme Viewer\r\nSETUP_EXE=Viewer.exe\r\nSETUP_APP_VERSION=2.5\r\n"
                           "INSTALL_DIR=MyTool\r\nCOMPANY_NAME=Acme\r\nSETUP_PKG_FILE_NAME=Rec_$TIME$.exe\r\n"
                           "SIGN_PFX=" + Tools().pfx + "\r\nSIGN_PWD=" + kPassword + "\r\n";
  ASSERT_EQ(1, GfxParseSetupPkgInfo(text.data(), static_cast<int>(text.size()), &info, nullptr));
  const std::u16string tool = W(Tools().osslsigncode);
  // The tool's path has no key in the description text, so it is placed in the record by offset,
  // with its terminator counted in.
  std::memcpy(reinterpret_cast<BYTE*>(&info) + offsetof(setup_pkg_info_s, signtool_path), tool.c_str(),
              (tool.size() + 1) * 2);
  const int distributor = 4;
  std::memcpy(reinterpret_cast<BYTE*>(&info) + offsetof(setup_pkg_info_s, distributor_idx), &distributor, 4);
  // Used in both directions: 0 going in asks for unpacking, and the number of files comes back.
  int count = 0;
  TCHAR error[SETUP_PKG_ERROR_TEXT_MAX];
  TCHAR final[MAX_PATH];
  ASSERT_EQ(SETUP_PKG_OK, GfxMakeSetupPkgFile0(W(b_.makensis).c_str(), W(b_.zip).c_str(), &count,
                                               (W(b_.work) + u"\\").c_str(), nullptr, &info, FALSE, error, nullptr,
                                               final, nullptr, nullptr, nullptr))
      << platform::WideToUtf8(error);
  EXPECT_EQ(6, count);
  // The archive's folder is the output folder.
  const std::string path = platform::WideToUtf8(final);
  // The 5 added characters are "/Rec_". No output folder was passed, so the installer lands next
  // to app.zip in dir_.
  EXPECT_EQ(dir_ + "/Rec_", path.substr(0, dir_.size() + 5));
  // Distributor 4 and version 2.5, both from the record, joined into the name in the usual order.
  EXPECT_TRUE(Contains(path, "_4_2.5_"));
  EXPECT_TRUE(Contains(Verify(path), "Signature verification: ok"));
}

// Patches a real program's version resource by hand, then lets the builder read the product name
// from it.
TEST_F(SetupPkgBuild, ProductNameStoredAsBytesIsReadInsideTheVersionBlock) {
  // The product name's node marked as bytes, its length the bytes up to the
  // node's end: read as characters, that length would run past the block.
  const std::string pe = dir_ + "/pe";
  fs::create_directories(pe);
  const std::string name(100, 'A');
  const std::string exe = MakePeImage(pe, "Viewer.exe", "1,2,0,0",
                                      "VALUE \"CompanyName\", \"Acme\"\n   VALUE \"ProductName\", \"" + name + "\"");
  ASSERT_FALSE(exe.empty());
  std::string bytes = ReadFile(exe);
  std::string key;
  // Version resource keys are UTF-16, so each ASCII letter is followed by a zero byte in the file.
  for (char c : std::string("ProductName")) key += c, key += '\0';
  const size_t at = bytes.find(key);
  ASSERT_NE(std::string::npos, at);
  // Reads a little-endian 16-bit value. The uint8_t casts keep bytes above 127 from being
  // sign-extended.
  auto u16 = [&](size_t i) { return size_t(uint8_t(bytes[i])) | size_t(uint8_t(bytes[i + 1])) << 8; };
  // A node starts with three 16-bit values, its length, value length and type, so it begins 6
  // bytes before the key. The value follows the key's 2-byte terminator, rounded up to a multiple
  // of 4: for a node at 256 the key is at 262 and ends at 286, so the value is at 288.
  const size_t node = at - 6, value = (at + key.size() + 2 + 3) & ~size_t(3);
  // The node's first value is its length in bytes. With a length of 234 and the value 32 bytes in,
  // 202 bytes are left.
  const size_t valueBytes = node + u16(node) - value;
  // Text values count characters: 100 letters and the NUL. If this fails, the node was not found
  // where expected and patching it would damage other data.
  ASSERT_EQ(101u, u16(node + 2));
  // Stores the byte count, low byte first. For 202 bytes, a reader that took this as characters
  // would go on to 404 bytes.
  bytes[node + 2] = char(valueBytes & 255), bytes[node + 3] = char(valueBytes >> 8);
  // Type 0 marks binary data and 1 marks text.
  bytes[node + 4] = 0, bytes[node + 5] = 0;
  fs::copy(Tools().stage, dir_ + "/stage4", fs::copy_options::recursive);
  WriteFile(dir_ + "/stage4/Viewer.exe", bytes);
  b_.zip = SetupKitZip(dir_ + "/stage4", dir_ + "/bytes.zip");
  // With this set, the product name comes from Viewer.exe and replaces the "Acme Viewer" in Build.
  b_.readInfo = TRUE;
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error();
  EXPECT_TRUE(Contains(b_.Script(), "!define PRODUCT_NAME \"" + name + "\"\r\n"));
}

// Failure paths, one row each.
struct failure_case_s {
  const char* name;
  int expected;
  // A plain function pointer, so the lambdas in the table can't capture; the build and the test's
  // folder reach them as arguments.
  void (*prepare)(Build* b, const std::string& dir);
  // An empty string is found in any text, so such a row makes no demand on the message.
  const char* errorPart;  // in the error text
  // Shows how far the build came: refused values must stop it before the script exists, while
  // failures of makensis come after it was written.
  bool scriptWritten;
};

// Each row spoils one thing in a build that would otherwise succeed, so the result code can be
// tied to that change.
const failure_case_s kFailures[] = {
    {"410 no product name", SETUP_PKG_ERR_NO_PRODUCT, [](Build* b, const std::string&) { b->product.clear(); }, "",
     false},
    {"412 names the missing makensis", SETUP_PKG_ERR_NO_MAKENSIS,
     [](Build* b, const std::string& dir) { b->makensis = dir + "/nowhere/makensis"; }, "/nowhere/makensis", false},
    {"413 not an archive", SETUP_PKG_ERR_UNPACK,
     [](Build* b, const std::string& dir) { b->zip = WriteFile(dir + "/bad.zip", "not a zip"); },
     "Cannot decompress files(", false},
    {"413 an entry leaving the folder", SETUP_PKG_ERR_UNPACK,
     [](Build* b, const std::string& dir) {
       // Adds an entry whose path climbs out of the target folder; the archive is refused with the
       // same code as one that can't be read.
       b->zip = SetupKitZip(Tools().stage, dir + "/evil.zip", {{"../evil.txt", "x"}});
     },
     "evil.zip", false},
    {"404 uninstall icon missing", SETUP_PKG_ERR_RESOURCE,
     [](Build* b, const std::string& dir) {
       // Works on a copy, since the kit's stage folder is shared with other tests.
       fs::copy(Tools().stage, dir + "/stage2", fs::copy_options::recursive);
       fs::remove(dir + "/stage2/res/uninstall.ico");
       b->zip = SetupKitZip(dir + "/stage2", dir + "/noicon.zip");
     },
     "File(uninstall.ico) not found.\n > (", false},
    {"414 quote in the web site", SETUP_PKG_ERR_SCRIPT, [](Build* b, const std::string&) { b->web = u"http://a\"b"; },
     "COMPANY_URL", false},
    {"414 line end in a pre-install item", SETUP_PKG_ERR_SCRIPT,
     [](Build* b, const std::string&) { b->pre = u"a.exe\r\n!system x;b.exe"; }, "PRE_INSTALL_PKGS", false},
    {"414 quote in the main program", SETUP_PKG_ERR_SCRIPT,
     [](Build* b, const std::string&) { b->mainExe = u"Viewer.exe\" x"; }, "SETUP_EXE", false},
    {"414 installer name leaving the folder", SETUP_PKG_ERR_SCRIPT,
     [](Build* b, const std::string&) { b->pkgName = u"..\\..\\Setup.exe"; },
     "the value of SETUP_PKG_FILE_NAME cannot stand in the script", false},
    {"414 main program outside the folder", SETUP_PKG_ERR_SCRIPT,
     [](Build* b, const std::string&) { b->mainExe = u"..\\..\\app\\Viewer.exe"; }, "SETUP_EXE", false},
    {"414 licence outside the folder", SETUP_PKG_ERR_SCRIPT,
     [](Build* b, const std::string&) { b->eula = u"license/../../../eula.txt"; }, "EULA_FILE", false},
    {"414 pre-install item too long", SETUP_PKG_ERR_SCRIPT,
     [](Build* b, const std::string&) { b->pre = std::u16string(200, u'p'); },
     "the value of PRE_INSTALL_PKGS cannot stand in the script", false},
    {"440 makensis makes no installer", SETUP_PKG_ERR_NO_OUTPUT,
     [](Build*, const std::string& dir) {
       // An NSIS folder without the KillProc plug-in: the script does not compile.
       LinkNsisFolder(dir + "/nsis2");
       // makensis looks for its plug-ins and includes under NSISDIR, so this redirects the real
       // compiler until TearDown sets the variable again.
       setenv("NSISDIR", (dir + "/nsis2").c_str(), 1);
     },
     "", true},
    {"0 makensis leaves an installer but exits with an error", SETUP_PKG_NOT_FINISHED,
     [](Build* b, const std::string& dir) {
       // Writes an installer beside the script it gets as first argument and then exits with 1.
       // The file alone must not count as success.
       b->makensis = WriteFile(dir + "/makensis", "#!/bin/sh\necho MZ > \"$(dirname \"$1\")/Setup.exe\"\nexit 1\n");
       ::chmod(b->makensis.c_str(), 0755);
       b->pkgName = u"Setup.exe";
     },
     "", true},
};

class SetupPkgFailure : public SetupPkgBuild, public ::testing::WithParamInterface<failure_case_s> {
 protected:
  // Sets NSISDIR after each row, as only one of them changes it and the next test needs the full
  // folder. The base class call restores TMPDIR and must stay.
  void TearDown() override {
    setenv("NSISDIR", (Tools().root + "/nsis").c_str(), 1);
    SetupPkgBuild::TearDown();
  }
};

TEST_P(SetupPkgFailure, Row) {
  const failure_case_s& c = GetParam();
  // Runs after SetUp, so the row changes a Build that already has its archive and folders.
  c.prepare(&b_, dir_);
  EXPECT_EQ(c.expected, b_.Run());
  EXPECT_TRUE(Contains(b_.Error(), c.errorPart)) << b_.Error();
  EXPECT_EQ(c.scriptWritten, fs::exists(b_.work + "/_make_setup_pkg.nsi"));
  // No failure may report a path, not even the row where an installer file was left behind.
  EXPECT_EQ(0, b_.finalPath[0]);
  EXPECT_FALSE(fs::exists(b_.work + "/../evil.txt"));
  // Stopped before unpacking: no count; a missing picture is named by its full path.
  if (c.expected == SETUP_PKG_ERR_NO_PRODUCT || c.expected == SETUP_PKG_ERR_NO_MAKENSIS) {
    // countOut began at -7, so the builder sets it to 0 even when it stops this early.
    EXPECT_EQ(0, b_.countOut);
  }
  if (c.expected == SETUP_PKG_ERR_RESOURCE) {
    EXPECT_EQ("File(uninstall.ico) not found.\n > (" + b_.work + "\\files\\res\\uninstall.ico)", b_.Error());
  }
  if (c.expected == SETUP_PKG_ERR_NO_MAKENSIS) {
    EXPECT_EQ("Cannot find makensis(" + b_.makensis + ")", b_.Error());
  }
  if (c.expected == SETUP_PKG_ERR_NO_OUTPUT) {
    const std::string result = ReadFile(b_.work + "/result.txt");
    // The compiler's own complaint shows that the missing plug-in caused the failure and not some
    // other script error.
    EXPECT_TRUE(Contains(result, "cannot call KillProc::KillProcesses")) << result;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupPkgFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<failure_case_s>& p) {
                           // Result codes in the names survive: "410 no product name" becomes
                           // 410_no_product_name.
                           std::string n;
                           for (const char* s = p.param.name; *s; ++s)
                             n += (std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_');
                           return n;
                         });

TEST_F(SetupPkgBuild, FailedSigningIsReported) {
  // A time-stamp service that cannot be reached makes every signing fail.
  Sign();
  // A setting of the module and not an argument of the build, so it would affect later tests if it
  // stayed.
  GfxSetSetupPkgTimeStampUrl(u"http://127.0.0.1:9/");
  // Kept in a variable so that the address is reset before the assertion, which leaves the test
  // when it fails.
  const int result = b_.Run();
  GfxSetSetupPkgTimeStampUrl(nullptr);
  ASSERT_EQ(SETUP_PKG_OK, result) << b_.Error();
  const std::string error = b_.Error();
  EXPECT_TRUE(Contains(error, "Signing failed(" + b_.work + "\\files\\json.dll)")) << error;
  EXPECT_TRUE(Contains(error, "Signing failed(" + b_.work + "\\files\\Viewer.exe)")) << error;
  EXPECT_TRUE(Contains(error, "Signing failed(" + b_.work + "\\Viewer_")) << error;
  const std::string result2 = ReadFile(b_.work + "/result.txt");
  // The log repeats the failed command with the variable's name in the place of the password.
  EXPECT_TRUE(Contains(result2, "Signing failed(" + b_.work + "\\files\\Viewer.exe) : \"" + Tools().osslsigncode +
                                    "\" sign /f \"" + Tools().pfx + "\" /p %SETUP_PKG_SIGN_PWD% /t http://127.0.0.1:9/ \"" +
                                    b_.work + "\\files\\Viewer.exe\"\r\n"))
      << result2;
  EXPECT_FALSE(Contains(result2, kPassword));
  EXPECT_TRUE(Contains(result2, "Processing script file:"));
  // The commands carry the time-stamp option; the installer stays unsigned.
  EXPECT_TRUE(Contains(ReadFile(b_.work + "/run_cmd.bat"), "/p %SETUP_PKG_SIGN_PWD% /t http://127.0.0.1:9/ \""));
  ASSERT_TRUE(fs::exists(b_.Final()));
  // SetupKitVerify gives empty text for this unsigned installer. The build still delivered it to
  // the output folder.
  EXPECT_EQ("", Verify(b_.Final()));
}

TEST_F(SetupPkgBuild, OutputToTheCallback) {
  // With a context and a callback, the signing and compiling output goes
  // there and result.txt is not written.
  std::string seen;
  // The callback has no captures, so the string it fills travels through the context pointer.
  b_.context = &seen;
  b_.output = [](void* context, const char* data, int length, int, int, int stage) {
    // The data comes with a length, which append uses instead of looking for a terminator. Output
    // of other stages is passed over.
    if (stage == 2) static_cast<std::string*>(context)->append(data, static_cast<size_t>(length));
    return 0;
  };
  Sign();
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error();
  EXPECT_TRUE(Contains(seen, "Processing script file:"));
  EXPECT_TRUE(Contains(seen, "Succeeded"));  // osslsigncode's
  EXPECT_FALSE(Contains(seen, kPassword));
  EXPECT_FALSE(fs::exists(b_.work + "/result.txt"));
  EXPECT_EQ("", b_.Error());
  EXPECT_TRUE(Contains(Verify(b_.Final()), "Signature verification: ok")) << seen;
}

// build/stage/Settings/app-settings.db, found upward from the test program.
std::string StagedSettingsDb() {
  // With the error code, a link that can't be read gives an empty path instead of an exception;
  // the loop is then not entered and the result is empty.
  std::error_code ec;
  // Climbs one folder at a time and stops before the root, so the test program may lie at any
  // depth below the folder that holds stage.
  for (fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (fs::exists(dir / "stage/Settings/app-settings.db")) return (dir / "stage/Settings/app-settings.db").string();
  return {};
}

TEST_F(SetupPkgBuild, ShippedSettingsGiveTheCompanyAndLoseTheirSecrets) {
  const std::string staged = StagedSettingsDb();
  ASSERT_FALSE(staged.empty());
  // The database is changed below, so it goes into a copy of the stage folder.
  fs::copy(Tools().stage, dir_ + "/stage3", fs::copy_options::recursive);
  fs::create_directories(dir_ + "/stage3/Settings");
  const std::string db = dir_ + "/stage3/Settings/app-settings.db";
  fs::copy_file(staged, db);
  int rc = 0;
  // Plants three marker values that can be searched for, and a home page that must show up as the
  // web site.
  Shell("sqlite3 '" + db + "' \"UPDATE APP_LIST SET crypted_data = 'SECRET-A', secret_data = 'SECRET-B', "
        "ftp_pwd = 'SECRET-C'; UPDATE SITES SET homepage = 'http://tarvel.example' WHERE site_idx = 1\"",
        &rc);
  // Without this check a failed update would leave no markers in the file, and the search for them
  // below would prove nothing.
  ASSERT_EQ(0, rc);
  b_.zip = SetupKitZip(dir_ + "/stage3", dir_ + "/withdb.zip");
  b_.readInfo = TRUE;
  b_.distributorIdx = 5;
  // Only the variable and no folder name, so the directory name is made from the product name.
  b_.installDir = u"$PROGRAM_FILES$";
  ASSERT_EQ(SETUP_PKG_OK, b_.Run()) << b_.Error();
  const std::string nsi = b_.Script();
  // Name, publisher, version and web site replace the values in Build. The parentheses of the
  // product name become underscores in the directory name, while its '/' stays.
  for (const char* line : {"!define PRODUCT_NAME \"Korvath(Deployer/Distributor)\"\r\n",
                           "!define PRODUCT_PUBLISHER \"Tarvel\"\r\n", "!define PRODUCT_VERSION \"1.0.0.1\"\r\n",
                           "!define PRODUCT_WEB_SITE \"http://tarvel.example\"\r\n",
                           "!define PRODUCT_DIRNAME \"Korvath_Deployer/Distributor_\"\r\n"})
    EXPECT_TRUE(Contains(nsi, line)) << line;
  // The copy in the working folder (what the installer carries) keeps no secret.
  const std::string bytes = ReadFile(b_.work + "/files/Settings/app-settings.db");
  // An empty or absent copy would pass the next check without having been searched.
  ASSERT_FALSE(bytes.empty());
  // Searches the raw bytes and not the tables, because SQLite can leave old values in unused parts
  // of the file after an update.
  EXPECT_FALSE(Contains(bytes, "SECRET-"));
  EXPECT_TRUE(Contains(platform::WideToUtf8(b_.finalPath), "_5_1.0.0.1_"));
}

}  // namespace

namespace {

// One program signed in place; a wrong password leaves it as it was and says so.
TEST(SetupPkgSignFileTest, SignsInPlaceOrLeavesTheFile) {
  const auto& kit = korvath::testing::SetupKitTools();
  if (!kit.ready) GTEST_SKIP() << kit.why;
  const std::string dir = MakeTempDir("sign_one");
  const std::string exe = dir + "/Viewer.exe";
  fs::copy_file(kit.stage + "/Viewer.exe", exe);
  // Taken before the first attempt, so the comparison below covers the whole file and not just its
  // signature.
  const std::string before = ReadFile(exe);
  TCHAR error[SETUP_PKG_ERROR_TEXT_MAX] = {};
  EXPECT_EQ(0, GfxSignSetupPkgFile(W(kit.osslsigncode).c_str(), W(kit.pfx).c_str(), u"wrong", W(exe).c_str(), error));
  EXPECT_EQ(ReadFile(exe), before);
  // rfind with position 0 tests only the start of the text, so this is a prefix check.
  EXPECT_EQ(platform::WideToUtf8(error).rfind("Signing failed(", 0), 0u);
  // The same file and error buffer are used again: the failed attempt must not stand in the way of
  // the next one.
  EXPECT_EQ(1, GfxSignSetupPkgFile(W(kit.osslsigncode).c_str(), W(kit.pfx).c_str(),
                                   W(korvath::testing::kSetupKitPassword).c_str(), W(exe).c_str(), error));
  EXPECT_FALSE(SetupKitVerify(exe).empty());
  // A file that does not exist gives 0, like a wrong password.
  EXPECT_EQ(0, GfxSignSetupPkgFile(W(kit.osslsigncode).c_str(), W(kit.pfx).c_str(), u"x",
                                   W(dir + "/missing.exe").c_str(), error));
}

}  // namespace
