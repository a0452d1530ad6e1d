// The Qt project writers without a build: the tool choice per kit, the POSIX
// build scripts and their quoting, the buffers' bound, the qmake project per
// compile mode, the Visual Studio files read back by TinyXML, the generator's
// forms and run record, and the qmake stash.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen_qt_project.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "test_env.h"
#include "ui_res_records.h"

namespace {

namespace fs = std::filesystem;

std::u16string U16(const std::string& s) { return platform::Utf8ToWide(s); }
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }
// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as empty.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A run record over fresh buffers.
struct RunRecord {
  explicit RunRecord(const std::string& work) {
    // The slash is added because file names are appended straight to work_dir.
    rec.work_dir = tcsdup(U16(work + "/").c_str());
    TCHAR** bufs = CodeGenRunRecordBuffers(&rec);
    // The buffers are zeroed, so each one starts as an empty string that can be appended to. Each
    // has to hold CODEGEN_BUF_CHARS characters, the bound that CodeGenBufAppend works with.
    for (int i = 0; i < CODEGEN_BUF_COUNT; ++i) bufs[i] = static_cast<TCHAR*>(calloc(CODEGEN_BUF_CHARS, sizeof(TCHAR)));
    // The record points into this same object, so a RunRecord must not be copied or moved: the
    // copy would point to the first one's list, and both destructors would free the same buffers.
    rec.res_files = &listed;
  }
  // The record owns none of its memory by itself; what the constructor allocated is freed here,
  // and the list's content separately.
  ~RunRecord() {
    TCHAR** bufs = CodeGenRunRecordBuffers(&rec);
    for (int i = 0; i < CODEGEN_BUF_COUNT; ++i) free(bufs[i]);
    free(rec.work_dir);
    StrFreeStrIntMapList(&listed);
  }
  ui_layout_file_ptrs_s rec{};
  codegen_res_name_map_t listed;
};

TEST(QtTools, ChoiceByKit) {
  // The kit's folder name decides everything: "msvc2017_64" gives kind 1 and jom, "mingw73_64"
  // kind 2 and mingw32-make. The system's Qt is kind 2 as well but has the spec "g++", no
  // toolchain and the system's make.
  const struct {
    const char16_t* core;
    int kind;
    const char16_t* spec;
    const char16_t* toolchain;
    const char16_t* qmakeSpec;
    const char16_t* makeTool;
  } cases[] = {
      {u"C:\\Qt\\5.13.0\\msvc2017_64\\", 1, u"msvc", u"msvc2017_64", u"win32-msvc", u"C:\\Qt\\Tools\\bin\\jom.exe"},
      {u"C:\\Qt\\5.13.0\\mingw73_64\\", 2, u"mingw", u"mingw73_64", u"win32-mingw",
       u"C:\\Qt\\Tools\\bin\\mingw32-make.exe"},
      {u"/usr/lib/qt6/", 2, u"g++", u"", u"linux-g++", u"/usr/bin/make"},
  };
  for (const auto& c : cases) {
    // Kind 2 covers two kits, so the spec is needed as well to pick the matching tools folder.
    const std::u16string tools = c.kind == 2 && std::u16string(c.spec) == u"g++" ? u"/usr/" : u"C:\\Qt\\Tools\\";
    const qt_build_tools_s t = CodeGenChooseQtTools(c.core, tools.c_str(), u"/nonexistent/", nullptr, nullptr);
    EXPECT_EQ(t.kind, c.kind) << U8(c.core);
    EXPECT_EQ(t.spec, c.spec);
    EXPECT_EQ(t.toolchain, c.toolchain);
    EXPECT_EQ(t.qmake_spec, c.qmakeSpec);
    EXPECT_EQ(t.make_tool, c.makeTool);
  }
  // Qt 6 of this system for the Linux kit.
  const qt_build_tools_s t = CodeGenChooseQtTools(u"/usr/lib/qt6/", u"/usr/", nullptr, nullptr, nullptr);
  EXPECT_EQ(t.qmake, u"/usr/lib/qt6/bin/qmake6");
  EXPECT_EQ(t.lrelease, u"/usr/lib/qt6/bin/lrelease");
  // In this Qt 6 layout uic lies in libexec, not in bin beside qmake6 and lrelease.
  EXPECT_EQ(t.uic, u"/usr/lib/qt6/libexec/uic");
}

// A Visual C++ kit without jom and the spare flag: a missing spare tool gives flag 3;
// one unpacked from its archive gives flag 2 and becomes the make tool.
TEST(QtTools, SpareMakeTool) {
  const std::string dir = korvath::testing::MakeTempDir("qt_spare");
  // The flag carries a value in both directions: 1 asks for the spare tool and the call overwrites
  // it with the outcome, so it is set to 1 again before the second call.
  int flag = 1;
  qt_build_tools_s t = CodeGenChooseQtTools(u"C:\\Qt\\msvc2017_64\\", u"C:\\Qt\\Tools\\", U16(dir + "/").c_str(),
                                            &flag, "pw");
  EXPECT_EQ(flag, 3);
  // With no spare to be had, the choice falls back to the jom path under QtCreator.
  EXPECT_EQ(t.make_tool, u"C:\\Qt\\Tools\\bin\\QtCreator\\jom.exe");
  fs::create_directories(dir + "/util");
  korvath::testing::WriteFile(dir + "/util/tessaly.exe", "tool");
  flag = 1;
  t = CodeGenChooseQtTools(u"C:\\Qt\\msvc2017_64\\", u"C:\\Qt\\Tools\\", U16(dir + "/").c_str(), &flag, "pw");
  EXPECT_EQ(flag, 2);
  // The file was created with '/', while the expected path has a backslash before its name. The
  // tool must be found although the separators differ.
  EXPECT_EQ(t.make_tool, U16(dir + "/util\\tessaly.exe"));
}

TEST(QtScripts, PosixShellWithQuotedArguments) {
  // The folder name has a blank and an apostrophe on purpose; a script that quotes badly would
  // break on either.
  const std::string work = korvath::testing::MakeTempDir("qt_scripts") + "/it's work";
  fs::create_directories(work);
  RunRecord run(work);
  const qt_build_tools_s tools = CodeGenChooseQtTools(u"/usr/lib/qt6/", u"/usr/", nullptr, nullptr, nullptr);
  const std::u16string pro = U16(work + "/App.pro");
  EXPECT_EQ(CodeGenWriteQtBuildScripts(&run.rec, tools, pro.c_str(), u"release", nullptr, u"/usr/"), 3);
  // `q` opens a quote that the following literals close, as in q + "App.pro'". Inside single
  // quotes the shell knows no escape, so the apostrophe is written as '\'': the quote is closed,
  // an escaped apostrophe added and the quote opened again.
  const std::string q = "'" + std::string(work).replace(work.find('\''), 1, "'\\''") + "/";
  // The names end in ".bat" but the content is a POSIX shell script.
  EXPECT_EQ(ReadAll(work + "/1.run_lang_build.bat"),
            "#!/bin/sh\n'/usr/lib/qt6/bin/lrelease' " + q + "App.pro'\n");
  EXPECT_EQ(ReadAll(work + "/1.run_qmake.bat"),
            "#!/bin/sh\n'/usr/lib/qt6/bin/qmake6' -o " + q + "Makefile' " + q +
                "App.pro' -spec 'linux-g++' 'CONFIG+=release' 'CONFIG+=qml_release' 'CONFIG+=debug_and_release' "
                "'CONFIG+=debug_and_release_target'\n");
  EXPECT_EQ(ReadAll(work + "/2.run_qt_build.bat"), "#!/bin/sh\nPATH='/usr/bin':\"$PATH\"; export PATH\n'/usr/bin/make' -C " +
                                                       q + "' -f " + q + "Makefile' 'release-all' '-j8'\n");
  // The words come back whole, the quote included.
  const std::vector<std::u16string> words = CodeGenSplitShellWords(run.rec.qmake_cmd);
  // The ten words are the program, "-o", the Makefile, the project, "-spec", its value and four
  // CONFIG settings, which puts the project at index 3.
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(words[3], pro);
  // A quote that is never closed makes the whole line invalid: no words come back, not even a
  // partial one.
  EXPECT_TRUE(CodeGenSplitShellWords(u"'open").empty());
  // A Visual C++ kit: the environment script first; no qmake here, so no scripts.
  RunRecord vc(work + "/vc");
  const qt_build_tools_s msvc = CodeGenChooseQtTools(u"C:\\Qt\\msvc2017_64\\", u"C:\\Qt\\Tools\\", nullptr, nullptr,
                                                     nullptr);
  EXPECT_EQ(CodeGenWriteQtBuildScripts(&vc.rec, msvc, u"C:\\w\\App.pro", u"debug", u"C:\\VC\\vcvars64.bat",
                                       u"C:\\Qt\\Tools\\"),
            0);
  // The make command is put into the record even though no script was written. The environment
  // script is sourced with ". ", so its variables are still set when jom starts.
  EXPECT_EQ(std::u16string(vc.rec.make_cmd),
            u". 'C:\\VC\\vcvars64.bat' && 'C:\\Qt\\Tools\\bin\\jom.exe' -f " + U16(q) +
                u"vc/Makefile' 'debug-all' '-j8'");
}

// The answer is the new length. After N-10 characters there is room for nine more and the ending
// zero, so of "0123456789ABC" the characters 0 to 8 are kept: the length is N-1 and the last
// character, at N-2, is '8'. The rest is dropped without an error.
TEST(QtBuffers, AppendStopsAtTheBound) {
  std::vector<TCHAR> buf(CODEGEN_BUF_CHARS, 0);
  const std::u16string big(CODEGEN_BUF_CHARS - 10, u'a');
  EXPECT_EQ(CodeGenBufAppend(buf.data(), big), CODEGEN_BUF_CHARS - 10);
  EXPECT_EQ(CodeGenBufAppend(buf.data(), u"0123456789ABC"), CODEGEN_BUF_CHARS - 1);
  EXPECT_EQ(buf[CODEGEN_BUF_CHARS - 1], 0);
  EXPECT_EQ(buf[CODEGEN_BUF_CHARS - 2], u'8');
  // A null buffer answers -1, which no real length can be.
  EXPECT_EQ(CodeGenBufAppend(nullptr, u"x"), -1);
}

// Odd modes build release and even ones debug. Modes 1 and 2 give an application, 3 and 4 a static
// library, 5 a dynamic one, where an empty line takes the place of the CONFIG line. Only
// applications get TRANSLATIONS, but DISTFILES names the language files in every mode.
TEST(QtProject, ProTextByCompileMode) {
  qt_project_info_s info;
  info.target = u"App";
  info.res_list_name = u"App.qrc";
  info.translations = u"lang/ko_KR.ts lang/en_US.ts";
  info.build_date = u"20261220120000";
  const struct {
    int mode;
    const char16_t* lines;
    const char16_t* mode_text;
    const char16_t* type;
    bool translations;
  } cases[] = {
      {1, u"TEMPLATE = app\nCONFIG += c++11\n", u"release", u"Application", true},
      {2, u"TEMPLATE = app\nCONFIG += c++11\n", u"debug", u"Application", true},
      {3, u"TEMPLATE = lib\nCONFIG += staticlib\n", u"release", u"StaticLibrary", false},
      {4, u"TEMPLATE = lib\nCONFIG += staticlib\n", u"debug", u"StaticLibrary", false},
      {5, u"TEMPLATE = lib\n\n", u"release", u"DynamicLibrary", false},
  };
  for (const auto& c : cases) {
    info.compile_mode = c.mode;
    const std::u16string t = CodeGenQtProText(info, nullptr);
    EXPECT_NE(t.find(u"TARGET = App\n" + std::u16string(c.lines)), std::u16string::npos) << c.mode;
    EXPECT_EQ(std::u16string(CodeGenQtModeText(c.mode)), c.mode_text);
    EXPECT_EQ(std::u16string(CodeGenQtConfigurationType(c.mode)), c.type);
    EXPECT_EQ(t.find(u"TRANSLATIONS += lang/ko_KR.ts") != std::u16string::npos, c.translations) << c.mode;
    EXPECT_NE(t.find(u"DISTFILES += lang/ko_KR.ts lang/en_US.ts #"), std::u16string::npos);
  }
  // The link lists only with libraries found.
  info.compile_mode = 1;
  info.release_links = u"-lPlixCtrls";
  info.debug_links = u"-lPlixCtrlsd";
  // The link texts alone change nothing; the section appears only once libs_found is set.
  EXPECT_EQ(CodeGenQtProText(info, nullptr).find(u"# libraries"), std::u16string::npos);
  info.libs_found = true;
  // The debug list is used for win32 alone; a unix build links the release list in either mode.
  EXPECT_NE(CodeGenQtProText(info, nullptr).find(u"win32:CONFIG(release, debug|release): LIBS += -lPlixCtrls\n"
                                                 u"else:win32:CONFIG(debug, debug|release): LIBS += -lPlixCtrlsd\n"
                                                 u"else:unix: LIBS += -lPlixCtrls\n"),
            std::u16string::npos);
}

// The generator's form, sources and run record for one package, and the
// Visual Studio files that name them, read back by TinyXML.
TEST(QtProject, GeneratorAndVisualStudioFiles) {
  const std::string work = korvath::testing::MakeTempDir("qt_gen");
  // The control names just "bg.png", while the resource list and the form must say "res/bg.png":
  // the picture is found in the work folder's res folder.
  fs::create_directories(work + "/res");
  korvath::testing::WriteFile(work + "/res/bg.png", "png");
  RunRecord run(work);
  ui_res_info_list_pkg_s* p = GfxNewUIResPkgInfo();
  p->module_name = tcsdup(u"home");
  ui_res_scene_info_s* s = GfxNewUIResSceneInfo();
  s->scene_num = 1;
  (*p->scenes)[1] = s;
  ui_res_group_info_s* g = GfxNewUIResGroupInfo();
  g->name = tcsdup(u"Main");
  g->rect[2] = 200;
  g->rect[3] = 100;
  (*s->groups)[1] = g;
  // The rows cover the naming rules. "m ok" becomes m_ok, and its second use gets its place in the
  // list added, m_ok_3. "9name" gets a leading '_' because an identifier cannot start with a
  // digit, and the fifth control, which has no name, becomes ctrl_5.
  const struct {
    int type;
    const char16_t* var;
    const char16_t* caption;
    const char16_t* image;
  } ctrls[] = {{1, u"m_bg", nullptr, u"bg.png"}, {12, u"m ok", u"O<K>", nullptr}, {12, u"m ok", u"Two", nullptr},
               {14, u"9name", nullptr, nullptr}, {18, nullptr, nullptr, nullptr}, {7, u"m_skip", u"gone", nullptr}};
  for (const auto& d : ctrls) {
    ui_res_info_s* c = GfxNewUIResInfoDefault();
    c->ctrl_type = d.type;
    // in_layout 0 keeps m_skip out of the form; it is absent from the widgets expected below.
    c->in_layout = std::u16string(d.var ? d.var : u"") == u"m_skip" ? 0 : 1;
    c->var_name = d.var ? tcsdup(d.var) : nullptr;
    c->caption = d.caption ? tcsdup(d.caption) : nullptr;
    c->image_path = d.image ? tcsdup(d.image) : nullptr;
    c->size = {50, 20};
    GfxUIResGroupCtrls(g)->push_back(c);
  }
  const std::string qrcPath = work + "/App.qrc";
  FILE* qrc = std::fopen(qrcPath.c_str(), "w+b");
  ASSERT_NE(qrc, nullptr);
  std::vector<TCHAR*> gen;
  // The answer matches the number of names put into `gen`; the test frees those names afterwards.
  EXPECT_EQ(CodeGenCreateQtProjectSrc(nullptr, nullptr, nullptr, p, p, g, 1.0, &run.rec, nullptr, nullptr, nullptr,
                                      &gen, nullptr, nullptr, nullptr, u"App.qrc", qrc, nullptr, nullptr, 0, nullptr,
                                      256, TRUE, TRUE, 0),
            3);
  std::fclose(qrc);
  EXPECT_EQ(gen.size(), 3u);
  StrFreeStringList(&gen);
  EXPECT_EQ(ReadAll(qrcPath), "\t\t<file>res/bg.png</file>\n");

  TiXmlDocument form;
  // The form has to be parsed as XML, which an unescaped "O<K>" caption would prevent.
  ASSERT_TRUE(form.LoadFile((work + "/wnd_main.ui").c_str())) << form.ErrorDesc();
  const TiXmlElement* top = form.RootElement()->FirstChildElement("widget");
  ASSERT_NE(top, nullptr);
  EXPECT_STREQ(top->Attribute("class"), "QWidget");
  std::vector<std::string> widgets;
  // Only direct children of the window are walked, in document order, which must be the order of
  // the controls.
  for (const TiXmlElement* w = top->FirstChildElement("widget"); w; w = w->NextSiblingElement("widget"))
    widgets.push_back(std::string(w->Attribute("class")) + ":" + w->Attribute("name"));
  EXPECT_EQ(widgets, (std::vector<std::string>{"QLabel:m_bg", "QPushButton:m_ok", "QPushButton:m_ok_3",
                                               "QLineEdit:_9name", "QComboBox:ctrl_5"}));
  // The raw file is searched here because TinyXML turns the entities back into '<' and '>' when
  // reading.
  EXPECT_NE(ReadAll(work + "/wnd_main.ui").find("<string>O&lt;K&gt;</string>"), std::string::npos);
  EXPECT_NE(ReadAll(work + "/wnd_main.ui").find("<pixmap>:/res/bg.png</pixmap>"), std::string::npos);
  // Each entry starts with the backslash that continues the previous line, so entries can be
  // appended to a project variable one after another.
  EXPECT_EQ(std::u16string(run.rec.pro_forms), u" \\\n\twnd_main.ui");
  EXPECT_NE(std::u16string(run.rec.uic_cmds).find(u"'/usr/lib/qt6/libexec/uic' -o '"), std::u16string::npos);
  EXPECT_NE(std::u16string(run.rec.main_create).find(u"GfxAddMainDialog(\"home.Main\", dlg);"), std::u16string::npos);

  qt_project_info_s info;
  info.target = u"App";
  info.compile_mode = 2;
  info.res_list_name = u"App.qrc";
  info.qt_version = u"5.13.0";
  info.debug_libs = u"PlixCtrlsd.lib";
  // This call needs the run record as the generator filled it, so it comes after
  // CodeGenCreateQtProjectSrc. It writes the project, its filters and the solution.
  EXPECT_EQ(CodeGenWriteQtVsFiles(U16(work).c_str(), info, &run.rec), 3);
  TiXmlDocument proj;
  ASSERT_TRUE(proj.LoadFile((work + "/App.vcxproj").c_str())) << proj.ErrorDesc();
  int configs = 0, compiles = 0, mocs = 0;
  std::string keyword, deps;
  for (const TiXmlElement* e = proj.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      const std::string v = c->Value();
      if (v == "ConfigurationType" && std::string(c->GetText()) == "Application") ++configs;
      if (v == "Keyword") keyword = c->GetText();
      // ClCompile also occurs as a block of compiler settings; only elements with an Include
      // attribute name a source file.
      if (v == "ClCompile" && c->Attribute("Include")) ++compiles;
      if (v == "QtMoc") ++mocs;
      // Only the first Link block is kept; its expected text has the debug libraries.
      if (v == "Link" && deps.empty()) deps = c->FirstChildElement("AdditionalDependencies")->GetText();
    }
  }
  // One match for each build configuration, both of them applications.
  EXPECT_EQ(configs, 2);
  EXPECT_EQ(keyword, "QtVS_v304");
  EXPECT_EQ(compiles, 2);  // main.cpp and the window's source
  EXPECT_EQ(mocs, 1);
  EXPECT_EQ(deps, "PlixCtrlsd.lib;Qt5SerialPortd.lib%(AdditionalDependencies)");
  TiXmlDocument filters;
  ASSERT_TRUE(filters.LoadFile((work + "/App.vcxproj.filters").c_str())) << filters.ErrorDesc();
  const std::string sln = ReadAll(work + "/App.sln");
  EXPECT_NE(sln.find("Microsoft Visual Studio Solution File, Format Version 12.00"), std::string::npos);
  EXPECT_NE(sln.find("\"App\", \"App.vcxproj\", \"{"), std::string::npos);
  // Called last, as `g` and the controls were put into this package and are not freed on their
  // own.
  GfxDeleteUIResPkgInfo(p);
}

// For g++ the compiler's major version comes from the library path, where "7.3.0" gives 7.
// Backslashes in the given paths are written as '/', because a backslash in a qmake file can
// continue a line or escape a character.
TEST(QtProject, QmakeStash) {
  const std::string dir = korvath::testing::MakeTempDir("qt_stash");
  const std::string gcc = dir + "/.qmake.stash", vc = dir + "/vc.stash";
  EXPECT_EQ(CodeGenWriteQmakeStash(U16(gcc).c_str(), u"g++", nullptr, u"C:\\Qt\\Tools\\lib\\gcc\\7.3.0",
                                   u"C:\\Qt\\Tools\\"),
            1);
  const std::string g = ReadAll(gcc);
  EXPECT_NE(g.find("QMAKE_CXX.QMAKE_GCC_MAJOR_VERSION = 7\n"), std::string::npos);
  EXPECT_NE(g.find("    C:/Qt/Tools/lib/gcc/7.3.0/include \\\n"), std::string::npos);
  EXPECT_EQ(CodeGenWriteQmakeStash(U16(vc).c_str(), u"msvc", u"C:\\VC\\Tools\\", nullptr, nullptr), 1);
  EXPECT_NE(ReadAll(vc).find("QMAKE_CXX.QMAKE_MSC_VER = 1916\n"), std::string::npos);
  EXPECT_NE(ReadAll(vc).find("    C:/VC/Tools/include \\\n"), std::string::npos);
  // Without a file name nothing is written and the answer is 0.
  EXPECT_EQ(CodeGenWriteQmakeStash(nullptr, u"g++", nullptr, nullptr, nullptr), 0);
}

}  // namespace
