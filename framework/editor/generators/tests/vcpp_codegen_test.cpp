// VC++ source generation: the full run over a three-sheet workbook with the
// template project, the code generator and devenv as stand-ins (the spliced
// project read back as XML, the argument vectors, the masked keys, the
// progress and result codes), the design zip of the upload, the refusals, and
// commands 841 and 843 through the editor dialog.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "event_spin.h"
#include "generator_test_support.h"
#include "login_info.h"
#include "md5_text.h"
#include "message_boxes.h"
#include "platform/base/tchar.h"
#include "png9_editor_dlg.h"
#include "run_settings.h"
#include "scripted_tool_record.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ximage_view.h"
#include "zip_archive.h"

namespace {

using namespace gentest;
using korvath::testing::Spin;

// The log lines and codes a run sent to the wide callback.
struct Captured {
  std::u16string text;
  std::vector<int> codes;
  std::vector<std::u16string> paths;
};
int CaptureText(void* context, const char* text, int count, const char*, int, int) {
  auto* c = static_cast<Captured*>(context);
  c->text += U16(count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count)));
  return 0;
}
int CaptureText2(void* context, const TCHAR* text, int, const TCHAR* path, int, int code) {
  auto* c = static_cast<Captured*>(context);
  c->text += text;
  c->codes.push_back(code);
  c->paths.push_back(path ? path : u"");
  return 0;
}

constexpr const char* kProject =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<Project DefaultTargets=\"Build\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
    "  <ItemGroup>\r\n    <ClInclude Include=\"stdafx.h\"/>\r\n    <ClInclude Include=\"ZavuVozaViz_AvarDlg.h\" />\r\n"
    "  </ItemGroup>\r\n  <ItemGroup>\r\n    <ClCompile Include=\"stdafx.cpp\"/>\r\n"
    "    <ClCompile Include=\"ZavuVozaViz_AvarDlg.cpp\" />\r\n  </ItemGroup>\r\n</Project>\r\n";

class VcppRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvath::testing::MakeTempDir("vcpp-run");
    exe_ = dir_ + "/exe/";
    book_ = dir_ + "/work/ui_guide.xlsx";
    ASSERT_NO_FATAL_FAILURE(MakeLayoutBook(book_, dir_ + "/work",
                                           {{u"HOME", u"HomeWnd", u"Home", U16(dir_ + "/out"), {}},
                                            {u"SETUP", u"SetupWnd", u"Setup", U16(dir_ + "/out"), {}},
                                            {u"INFO", u"InfoWnd", u"Info", U16(dir_ + "/out"), {}}}));
    // Only the plain template names exist: the "_2019" ones are tried first.
    WriteFile(dir_ + "/tpl/ZavuVozaViz_Avar.vcxproj", kProject);
    WriteFile(dir_ + "/tpl/ZavuVozaViz_Avar.sln", "Microsoft Visual Studio Solution File\r\n");
    WriteFile(dir_ + "/tpl/dll/a.dll", "A");
    WriteFile(dir_ + "/tpl/dll/b.dll", "B");
    std::filesystem::create_directories(exe_ + "template");
    Zip(exe_ + "template/ZavuVozaViz_Avar.zip", dir_ + "/tpl", {"ZavuVozaViz_Avar.vcxproj", "ZavuVozaViz_Avar.sln"});
    Zip(exe_ + "template/vexa_dlls.zip", dir_ + "/tpl/dll", {"a.dll", "b.dll"});
    // The code generator echoes its key arguments, as a chatty tool would.
    ScriptedTool(exe_ + "Ostrivane.exe", "record " + dir_ + "/gen.record\nwhen **\nstdout got {6} and {9}\n");
    GfxClearAppRunSettings(&settings_, 0);
    settings_.sid = Heap(u"SITE1");
    settings_.owner = Heap(u"OWN");
    settings_.biz_key = Heap(u"BIZKEY-SECRET");
    settings_.web_api_url = Heap(u"http://127.0.0.1:9/api/");
    settings_.server_script_type = 3;
    login_.user_idx = 7;
    LOGIN_INFO_SET_W(login_, login_id, u"dev01");
  }
  void TearDown() override { GfxClearAppRunSettings(&settings_, 0); }
  void Zip(const std::string& zip, const std::string& base, const std::vector<std::string>& names) {
    std::vector<TCHAR*> files;
    for (const auto& n : names) files.push_back(Heap(U16(base + "/" + n)));
    ASSERT_EQ(GfxCreateZipFile(U16(zip).c_str(), U16(base + "/").c_str(), &files, nullptr, nullptr, nullptr, 1),
              static_cast<int>(names.size()));
    for (TCHAR* f : files) free(f);
  }
  // devenv: makes the expected program or not.
  void Devenv(bool makesProgram) {
    std::string script = "record " + dir_ + "/devenv.record\nwhen **\n";
    if (makesProgram) script += "append \"" + Program() + "\" MZ\n";
    ScriptedTool(dir_ + "/vs/devenv.exe", script);
    free(settings_.vc_build_tool);
    settings_.vc_build_tool = Heap(U16(dir_ + "/vs/devenv.exe"));
  }
  std::string Work() const { return dir_ + "/work/_vc_work/"; }
  std::string Program() const { return Work() + "bin/Unicode Debug/ZavuVozaViz_Avar.exe"; }
  Captured Run(int flags, std::vector<TCHAR*>* files, TCHAR* zip = nullptr, char* pwd = nullptr, int* count = nullptr,
               TCHAR* program = nullptr) {
    Captured c;
    tagFSIZE scale{1.0, 1.0};
    int info = 0;
    CPng9EditorDlg::CodeGenerateVCppSrcAll(&settings_, &login_, U16(book_).c_str(), U16(exe_).c_str(), &info, 7, files,
                                           &scale, flags, zip, pwd, count, program, nullptr, nullptr, nullptr,
                                           nullptr, &c, &CaptureText, &CaptureText2);
    return c;
  }

  std::string dir_, exe_, book_;
  app_run_setting_s settings_{};
  login_info_s login_{};
};

std::vector<std::string> Items(const std::string& path, const char* kind) {
  TiXmlDocument doc;
  std::string text = ReadFile(path);
  EXPECT_TRUE(doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8)) << doc.ErrorDesc();
  std::vector<std::string> out;
  for (TiXmlElement* group = doc.RootElement() ? doc.RootElement()->FirstChildElement("ItemGroup") : nullptr; group;
       group = group->NextSiblingElement("ItemGroup"))
    for (TiXmlElement* e = group->FirstChildElement(kind); e; e = e->NextSiblingElement(kind))
      out.push_back(e->Attribute("Include") ? e->Attribute("Include") : "");
  return out;
}

TEST_F(VcppRunTest, FullRunSplicesEverySheetRunsTheGeneratorAndBuilds) {
  Devenv(true);
  WriteFile(Work() + "stale/old.obj", "old");  // every file of the work folder goes first
  std::vector<TCHAR*> files;
  TCHAR program[MAX_PATH] = {};
  const Captured c = Run(15, &files, nullptr, nullptr, nullptr, program);
  EXPECT_FALSE(IsFile(Work() + "stale/old.obj"));

  // The project: one header and one source item per sheet where the template dialog's items stood.
  const std::string project = Work() + "ZavuVozaViz_Avar.vcxproj";
  EXPECT_EQ(ReadFile(project).rfind("\xEF\xBB\xBF", 0), 0u);  // the template's byte-order mark kept
  EXPECT_FALSE(IsFile(project + ".new"));
  EXPECT_EQ(Items(project, "ClInclude"),
            (std::vector<std::string>{"stdafx.h", "ZavuVozaViz_AvarDlg.h", "HomeWnd.h", "SetupWnd.h", "InfoWnd.h"}));
  EXPECT_EQ(Items(project, "ClCompile"), (std::vector<std::string>{"stdafx.cpp", "ZavuVozaViz_AvarDlg.cpp",
                                                                    "HomeWnd.cpp", "SetupWnd.cpp", "InfoWnd.cpp"}));
  const std::string includes = ReadFile(Work() + "vexa_modules_include.inl");
  EXPECT_EQ(includes, "#include \"HomeWnd.h\"\r\n#include \"SetupWnd.h\"\r\n#include \"InfoWnd.h\"\r\n");
  const std::string inits = ReadFile(Work() + "vexa_modules_init.inl");
  EXPECT_NE(inits.find("\t\tpWallPad = new SetupWnd(); // 창 생성\r\n\t\tif (pWallPad->Create(_T(\"com.example.demo\"), "
                       "_T(\"SetupWnd\"), WS_POPUP, 800, 480)) {\r\n"),
            std::string::npos);
  EXPECT_NE(inits.find("int n = m_ModuleCombo.AddString(_T(\"InfoWnd\"));"), std::string::npos);

  // The code generator once per sheet, its arguments exactly.
  char key[33] = {};
  MD5EncodeText("7:dev01:OWN", key);
  const auto gen = korvath_standin::ReadRecords(dir_ + "/gen.record");
  ASSERT_EQ(gen.size(), 3u);
  const std::string folder = dir_ + "/work/";
  EXPECT_EQ(gen[1], (std::vector<std::string>{exe_ + "Ostrivane.exe", "/c", "/model=KV-100", "/src=_vc_work",
                                              "/resout=bin/Unicode Debug/res", "/uidx=7", std::string("/ukey=") + key,
                                              "/uid=dev01", "/cid=OWN", "/ckey=BIZKEY-SECRET",
                                              "/authurl=http://127.0.0.1:9/api/member/auth.php?chk=biz&uidx=7&uid=dev01"
                                              "&cid=OWN&key=BIZKEY-SECRET",
                                              folder + "SETUP_ui_pos.txt"}));
  // Its output reaches the log with both keys masked.
  const std::string log = U8(c.text);
  EXPECT_NE(log.find("got /ukey=**** and /ckey=****"), std::string::npos) << log;
  EXPECT_EQ(log.find(key), std::string::npos);
  EXPECT_EQ(log.find("BIZKEY-SECRET"), std::string::npos);

  // devenv on the solution; the DLLs beside the program; result code 256 with its path.
  const auto vs = korvath_standin::ReadRecords(dir_ + "/devenv.record");
  ASSERT_EQ(vs.size(), 1u);
  const std::string sln = Work() + "ZavuVozaViz_Avar.sln";
  EXPECT_EQ(vs[0], (std::vector<std::string>{dir_ + "/vs/devenv.exe", sln, "/Rebuild", "Unicode Debug|Win32",
                                             "/Project", "ZavuVozaViz_Avar", "/ProjectConfig", "Unicode Debug|Win32",
                                             "/log", sln + ".log"}));
  EXPECT_TRUE(IsFile(Work() + "bin/Unicode Debug/a.dll"));
  EXPECT_TRUE(IsFile(Work() + "bin/Unicode Debug/b.dll"));
  EXPECT_NE(c.text.find(u" ** VC++ 컴파일 결과물(EXE)을 확인해 주세요. (DLL복사 : 2개)....\r\n"), std::u16string::npos);
  bool built = false;
  for (size_t i = 0; i < c.codes.size(); ++i)
    built = built || (c.codes[i] == 256 && Slashes(U8(c.paths[i])) == Program());
  EXPECT_TRUE(built);
  EXPECT_EQ(Slashes(U8(program)), Program());

  // Progress of three sheets: 33, 56 and 80 %, then 100 %.
  std::vector<int> percents;
  for (int code : c.codes)
    if (code & 0x800) percents.push_back(code & 0xFF);
  EXPECT_EQ(percents, (std::vector<int>{5, 8, 10, 33, 56, 80, 80, 85, 90, 95, 100}));
  // The file list holds the workbook.
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(U8(files[0]), book_);
  for (TCHAR* f : files) free(f);
}

TEST_F(VcppRunTest, ProgramMissingAfterTheBuildIsAFailure) {
  Devenv(false);
  const Captured c = Run(15, nullptr);
  EXPECT_NE(Slashes(U8(c.text)).find(" ** VC++ 컴파일 실패 했습니다: " + Program() + "\r\n"), std::string::npos);
  EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), 257), c.codes.end());
  // A build tool path that does not exist: the same code, the tool named.
  free(settings_.vc_build_tool);
  settings_.vc_build_tool = Heap(U16(dir_ + "/vs/none.exe"));
  const Captured d = Run(15, nullptr);
  EXPECT_NE(d.text.find(U16(" ** VC++ 툴 경로 오류 [" + dir_ + "/vs/none.exe]\r\n")), std::u16string::npos);
}

TEST_F(VcppRunTest, DesignZipAloneCutsAndPacksWithARandomPassword) {
  std::vector<TCHAR*> files;
  TCHAR zip[MAX_PATH] = {};
  char pwd[32] = {};
  int count = -1;
  const Captured c = Run(2, &files, zip, pwd, &count);
  // Neither template, code generator nor build.
  EXPECT_FALSE(IsFile(Work() + "ZavuVozaViz_Avar.vcxproj"));
  EXPECT_FALSE(IsFile(dir_ + "/gen.record"));
  EXPECT_NE(c.text.find(u" ** VC++ 컴파일 하지 않음(코드젠: "), std::u16string::npos);
  EXPECT_EQ(U8(zip), dir_ + "/work/_app_design_files.zip");
  ASSERT_GE(count, 1);
  // The password is the hexadecimal then the decimal form of one number.
  EXPECT_TRUE(korvath::testing::IsHexThenDecimalOfOneNumber(pwd)) << pwd;
  // The archive opens with it and holds the workbook.
  const std::string out = dir_ + "/unpacked/";
  int error = 0;
  EXPECT_GE(GfxUnzipFiles(zip, U16(out).c_str(), pwd, nullptr, nullptr, 0, nullptr, &error, 1, 0), 1);
  EXPECT_EQ(ReadFile(out + "ui_guide.xlsx"), ReadFile(book_));
  // Two runs draw different passwords.
  char again[32] = {};
  Run(2, &files, zip, again, &count);
  EXPECT_STRNE(pwd, again);
  for (TCHAR* f : files) free(f);

  // Without a file list nothing is packed and the password buffer stays as it was.
  char untouched[32] = "keep";
  TCHAR zip2[MAX_PATH] = u"none";
  Run(2, nullptr, zip2, untouched, &count);
  EXPECT_STREQ(untouched, "keep");
  EXPECT_EQ(count, 0);
}

TEST_F(VcppRunTest, OtherWorkbooksAndMissingAccountsGiveNoOutput) {
  struct Case {
    std::string book;
    bool clearKey;
  } cases[] = {{dir_ + "/work/ui_guide.csv", false}, {book_, true}};
  for (const Case& k : cases) {
    if (k.book != book_) std::filesystem::copy_file(book_, k.book, std::filesystem::copy_options::skip_existing);
    if (k.clearKey) {
      free(settings_.biz_key);
      settings_.biz_key = nullptr;
    }
    Captured c;
    tagFSIZE scale{1.0, 1.0};
    TCHAR program[MAX_PATH] = u"x";
    CPng9EditorDlg::CodeGenerateVCppSrcAll(&settings_, &login_, U16(k.book).c_str(), U16(exe_).c_str(), nullptr, 7,
                                           nullptr, &scale, 15, nullptr, nullptr, nullptr, program, nullptr, nullptr,
                                           nullptr, nullptr, &c, &CaptureText, &CaptureText2);
    EXPECT_EQ(c.text, u"") << k.book;
    EXPECT_EQ(program[0], 0);
    EXPECT_FALSE(std::filesystem::exists(Work()));
  }
}

// Commands 841 and 843 through the editor dialog.
class VcppCommandTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("vcpp-cmd"));
    book_ = dir_ + "/ui_guide.xlsx";
    ASSERT_NO_FATAL_FAILURE(MakeLayoutBook(book_, dir_, {{u"HOME", u"HomeWnd", u"Home", U16(dir_ + "/out"), {}}}));
    ScriptedTool(dir_ + "/Ostrivane.exe", "record " + dir_ + "/gen.record\nwhen **\nstdout done\n");
    settings_.sid = Heap(u"SITE1");
    settings_.owner = Heap(u"OWN");
    settings_.biz_key = Heap(u"BIZ");
    LOGIN_INFO_SET_W(login_, login_id, u"dev01");
  }
  void TearDown() override {
    EditorDialogTest::TearDown();
    GfxClearAppRunSettings(&settings_, 0);
  }
  void Recreate(login_info_s* login) {
    delete dlg_;
    dlg_ = new CPng9EditorDlg(nullptr, login, &settings_, nullptr);
    dlg_->SetExeDir(U16(dir_ + "/").c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
  }
  std::string book_;
  login_info_s login_{};
};

TEST_F(VcppCommandTest, LoggedOutUserGetsTheMessageAndNoRun) {
  korvath::testing::MessageBoxes boxes;
  for (UINT id : {841u, 843u}) {
    ASSERT_TRUE(dlg_->RouteCommand(id, 0));
    EXPECT_EQ(boxes.Last(), u"서버에 로그인하지 않았습니다.\n먼저 로그인을 해주세요");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    EXPECT_EQ(dlg_->m_nOutSrcType, 2);
  }
}

TEST_F(VcppCommandTest, CurrentSheetRunsTheGeneratorAndEndsWithSuccess) {
  login_.user_idx = 3;
  ASSERT_NO_FATAL_FAILURE(Recreate(&login_));
  int info = 0;
  ASSERT_GT(dlg_->GetImageView()->LoadUILayoutFromExcel(U16(book_).c_str(), u"HOME", &info, FALSE), 0);
  dlg_->SetDocPath(U16(book_).c_str());
  dlg_->SetCurSheetName(u"HOME");
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  ASSERT_TRUE(dlg_->RouteCommand(841, 0));
  EXPECT_EQ(boxes.Last(),
            u"VC++ 소스 코드를 생성할까요?\n(먼저 VC++용 PNG를 자르신 후 실행하세요)\n\nVC++ 소스를 생성할까요?");
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  boxes.answer = IDYES;
  ASSERT_TRUE(dlg_->RouteCommand(841, 0));
  Spin(10000, [&] { return !dlg_->IsWorkerRunning(); });
  Spin(2000, [&] { return boxes.shown.size() >= 3; });
  const auto gen = korvath_standin::ReadRecords(dir_ + "/gen.record");
  ASSERT_EQ(gen.size(), 1u);
  EXPECT_EQ(gen[0].back(), dir_ + "/HOME_ui_pos.txt");
  EXPECT_EQ(gen[0][2], "/model=KV-100");
  EXPECT_EQ(CPng9EditorDlg::GetJobResultText(), U16("\r\n* VC++코드 생성이 끝났습니다. (" + dir_ + "/Ostrivane.exe)\r\n"));
  // A good run reports success, not the error box.
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1);
  ASSERT_GE(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");

  // Without the company key: the account message, code 0.
  free(settings_.biz_key);
  settings_.biz_key = nullptr;
  ASSERT_TRUE(dlg_->RouteCommand(841, 0));
  Spin(10000, [&] { return !dlg_->IsWorkerRunning(); });
  EXPECT_EQ(CPng9EditorDlg::GetJobResultText(),
            u"\r\n-- 로그인 하지 않았거나, 웹서버 로그인 계정 정보를 입력해 주세요...\r\n");
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 0);
}

TEST_F(VcppCommandTest, FullRunThroughTheWorkerWithoutBuildToolEndsWithSuccess) {
  login_.user_idx = 3;
  ASSERT_NO_FATAL_FAILURE(Recreate(&login_));
  dlg_->SetDocPath(U16(book_).c_str());
  dlg_->m_listFiles1.push_back(Heap(u"old entry"));  // emptied by the run, freed after it
  korvath::testing::MessageBoxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(843, 0));
  EXPECT_EQ(boxes.Last(),
            u"VC++ 전체 소스 코드를 생성할까요?\n(PNG는 자동으로 다시 생성됩니다.)\n\n전체 VC++ 소스를 생성할까요?");
  Spin(10000, [&] { return !dlg_->IsWorkerRunning(); });
  Spin(2000, [&] { return boxes.shown.size() >= 2; });
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  EXPECT_TRUE(dlg_->m_listFiles1.empty());
  // The code generator ran once for the one sheet; no build tool is set, so nothing was built.
  EXPECT_EQ(korvath_standin::ReadRecords(dir_ + "/gen.record").size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/_vc_work/bin/Unicode Debug/res"));
}

}  // namespace
