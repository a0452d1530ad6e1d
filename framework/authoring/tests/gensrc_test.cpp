// The generated plug-in: the interface source, the name forms, the
// code-generation batch file, and a project made from a sample template
// (renamed names, one view per module, the replace question, the code
// generator's command line, unsafe archives refused).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "gensrc_zip.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/fs/stdio.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"
#include "web_page_wnd.h"
#include "webapi_standin.h"
#include "window_helpers.h"

namespace fs = std::filesystem;
using gensrc_test::ZipItem;
using korvath::testing::MessageBoxes;
using korvath::testing::ReadFile;

namespace {

std::string Utf8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength())); }
// Passes the length on, so the conversion does not depend on a terminator and a null inside the
// text is kept.
CString Wide(const std::string& s) {
  const std::u16string w = platform::Utf8ToWide(s);
  return CString(w.c_str(), static_cast<int>(w.size()));
}
std::string Golden(const char* name) { return ReadFile(std::string(KV_AUTHORING_TEST_DATA) + "/gensrc/" + name); }
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Moves on by one character after a hit, so overlapping occurrences are counted too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
// Every line feed of a text-mode file follows a CR.
bool AllCrLf(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  // An empty file does not pass, so a generator that wrote nothing cannot satisfy the line-end
  // check.
  return !bytes.empty();
}

// The records of the argument-recording stand-in: one vector per run.
std::vector<std::vector<std::string>> Records(const std::string& path) {
  // Each argument ends with a null byte and each run with a line feed: "a\0b\0\n" gives one run
  // with a and b. A run without its closing line feed is not returned.
  std::vector<std::vector<std::string>> out;
  const std::string bytes = ReadFile(path);
  std::vector<std::string> run;
  std::string arg;
  for (char c : bytes) {
    if (c == '\0') {
      run.push_back(arg);
      // A line feed ends a run only when no argument is under way; one further inside an argument
      // stays part of it.
      arg.clear();
    } else if (c == '\n' && arg.empty()) {
      out.push_back(run);
      run.clear();
    } else {
      arg += c;
    }
  }
  return out;
}

// SYSTEMTIME has the weekday in third place and the day in fourth. Hour, minute and second have
// one digit each, so the output 09:05:07 shows the zero padding.
const SYSTEMTIME kWhen = {2026, 12, 4, 31, 9, 5, 7, 0};
// Three used modules among five lines: a Korean title, none after the ';',
// a line without ';', seven languages, and an empty name.
const char16_t kThreeModules[] =
    u"Orders;주문\rReport;\rno separator\rDoc list ; 문서;文書;文書;Tài liệu;เอกสาร;Dokumen\r ;skipped";

// ---- the interface source ------------------------------------------------------------------------

TEST(InterfaceSource, ThreeModulesMatchTheGoldenFileByteForByte) {
  const std::string dir = korvath::testing::MakeTempDir("gensrc_iface");
  const std::string path = dir + "/vexa_interface.cpp";
  // The file is opened in text mode, which is what turns the generator's line feeds into CR LF.
  // The golden file is compared byte for byte and depends on it.
  FILE* f = tfopen(Wide(path), u"wt");
  ASSERT_NE(f, nullptr);
  CPlugInColDefCore core{nullptr, nullptr};
  // This form writes to a file that the caller opened and closes. The time is passed in because
  // the header line contains it and would otherwise differ on each run.
  core.WriteVexaInterfaceSourceFile(f, u"task.board", kThreeModules, u"ctx", 5, kWhen);
  // Closed before the file is read back, because buffered output may not be on disk until then.
  fclose(f);
  const std::string bytes = ReadFile(path);
  EXPECT_TRUE(AllCrLf(bytes));
  // CP949: 주문 is C1 D6 B9 AE.
  EXPECT_TRUE(Has(bytes, "\t_T(\"\xC1\xD6\xB9\xAE\"), //OrdersView\r\n"));
  EXPECT_TRUE(Has(bytes, " (updated 2026.12.31 09:05:07 )\r\n"));
  EXPECT_EQ(bytes, Golden("vexa_interface_three.cpp"));
}

TEST(InterfaceSource, PathFormWritesTextModeAndAnUnopenablePathWritesNothing) {
  const std::string dir = korvath::testing::MakeTempDir("gensrc_iface_path");
  CPlugInColDefCore core{nullptr, nullptr};
  core.WriteVexaInterfaceSourceFile(Wide(dir + "/a.cpp"), u"x", u"Orders;주문", u"", 1);
  const std::string bytes = ReadFile(dir + "/a.cpp");
  EXPECT_TRUE(AllCrLf(bytes));
  EXPECT_TRUE(Has(bytes, "\tVEXA_VIEW_ORDERSVIEW = 1,\r\n\tVEXA_VIEW_PAGE_MAX_CNT\r\n"));
  EXPECT_TRUE(Has(bytes, "p = (char*)strstr(szModulesOn, \"ordersview\");\r\n"));
  // The generated parser steps over the name it just found: "ordersview" has 10 letters, so the
  // number must follow the length of each stem.
  EXPECT_TRUE(Has(bytes, "p += 10;\r\n"));
  // The folder does not exist. The call must neither create it nor fail on the file it could not
  // open.
  core.WriteVexaInterfaceSourceFile(Wide(dir + "/missing/b.cpp"), u"x", u"Orders;주문", u"", 1);
  EXPECT_FALSE(fs::exists(dir + "/missing"));
}

struct ModuleCase {
  const char16_t* text;
  // The limit that is passed with the text: four lines with a limit of 2 give only the first two
  // modules.
  int count;
  // The class stem made from the name: each word gets a capital, blanks are dropped and "View" is
  // added, so "doc list" becomes DocListView.
  std::vector<std::u16string> stems;
  // The text behind the first ';', trimmed. If nothing remains there, the name stands in:
  // "Report;" has the title Report.
  std::vector<std::u16string> titles;
};

// A line gives a module only if it has a ';' and a name that can become an identifier, so "none",
// ";empty" and "12;digits only" are passed over. Only the first ';' divides the line; a later one
// belongs to the title.
TEST(InterfaceSource, ModuleLinesReadAsUsedLines) {
  const std::vector<ModuleCase> cases = {
      {u"Orders;주문", 1, {u"OrdersView"}, {u"주문"}},
      {u"Report;", 1, {u"ReportView"}, {u"Report"}},
      {u"Report;  \t", 1, {u"ReportView"}, {u"Report"}},
      {u"A;a\rB;b\rC;c\rD;d", 2, {u"AView", u"BView"}, {u"a", u"b"}},
      {u"none\r;empty\rLast;l", 3, {u"LastView"}, {u"l"}},
      // A name becomes the identifier of a class, a header and an enumerator.
      {u"doc list;x\r12;digits only", 2, {u"DocListView"}, {u"x"}},
      {u"Mail;\t 메일 ; 郵件 \r\n", 1, {u"MailView"}, {u"메일 ; 郵件"}},
      {u"", 4, {}, {}},
  };
  for (const ModuleCase& c : cases) {
    const auto list = CPlugInColDefCore::InterfaceModules(c.text, c.count);
    // Collected into lists first, so that one comparison covers number, order and content.
    std::vector<std::u16string> stems, titles;
    for (const auto& m : list) {
      stems.emplace_back(m.stem.GetString());
      titles.emplace_back(m.title.GetString());
    }
    EXPECT_EQ(stems, c.stems) << Utf8(c.text);
    EXPECT_EQ(titles, c.titles) << Utf8(c.text);
  }
}

TEST(InterfaceSource, NoModuleStillWritesEverySection) {
  const CString text = CPlugInColDefCore::InterfaceSourceText(u"no separator", 1, kWhen);
  const std::string s = Utf8(text);
  // Without modules the closing enumerator is the first one and has the value 0, so the generated
  // count still fits the empty tables.
  EXPECT_TRUE(Has(s, "enum plugin_vtnw_index {\n\tVEXA_VIEW_PAGE_MAX_CNT\n};"));
  EXPECT_TRUE(Has(s, "g_arVEXAViewTitles[][255] = {//eng; kor; chn; jpn; vtn; thai;\n};"));
  EXPECT_TRUE(Has(s, "VEXA_API CWnd* VEXA_GetWndPtrById(int nID)\n{\n\tswitch (nID) {\n\t}"));
  EXPECT_TRUE(Has(s, "VEXA_API int VEXA_GetZoom(int nth)"));
  EXPECT_FALSE(Has(s, "#include \"../src/"));
}

TEST(InterfaceSource, TitlesAreEscapedInsideTheCStrings) {
  const CString text = CPlugInColDefCore::InterfaceSourceText(u"Quote;Say \"hi\" C:\\x\tend", 1, kWhen);
  const std::string s = Utf8(text);
  // The title stands inside C string literals, so a quote, a backslash or a tab must be written as
  // an escape sequence. Otherwise the literal would end early or change its meaning.
  EXPECT_EQ(CountOf(s, "_T(\"Say \\\"hi\\\" C:\\\\x\\tend\")"), 3u);  // two tables and the module information
  EXPECT_FALSE(Has(s, "\"hi\" C"));
}

// ---- names -----------------------------------------------------------------------------------------

TEST(NameForms, DottedNamesGiveTheFourForms) {
  // Dots and hyphens separate words, digits do not: "shop.order-list2" has the words shop, order
  // and list2. Each form joins the same words in its own way, and the case of the input does not
  // carry over, so ERP becomes Erp in the identifier.
  struct Case {
    const char16_t* name;
    const char16_t *ident, *upperIdent, *upperUnderscore, *lowerHyphen;
  };
  const Case cases[] = {
      {u"task.board", u"TaskBoard", u"TASKBOARD", u"TASK_BOARD", u"task-board"},
      {u"quordel", u"Quordel", u"QUORDEL", u"QUORDEL", u"quordel"},
      {u"shop.order-list2", u"ShopOrderList2", u"SHOPORDERLIST2", u"SHOP_ORDER_LIST2", u"shop-order-list2"},
      {u"ERP.Stock", u"ErpStock", u"ERPSTOCK", u"ERP_STOCK", u"erp-stock"},
  };
  for (const Case& c : cases) {
    const auto f = CPlugInColDefCore::GenNameForms(c.name);
    // The dotted form is the name exactly as given, with its capitals.
    EXPECT_EQ(std::u16string(f.dotted.GetString()), c.name);
    EXPECT_EQ(std::u16string(f.ident.GetString()), c.ident) << Utf8(c.name);
    EXPECT_EQ(std::u16string(f.upperIdent.GetString()), c.upperIdent) << Utf8(c.name);
    EXPECT_EQ(std::u16string(f.upperUnderscore.GetString()), c.upperUnderscore) << Utf8(c.name);
    EXPECT_EQ(std::u16string(f.lowerHyphen.GetString()), c.lowerHyphen) << Utf8(c.name);
  }
}

// The code becomes part of folder and file names. Letters, digits, dots, hyphens and underscores
// are taken. Path separators, blanks, quotes, colons, Korean letters and names made only of dots
// are not.
TEST(NameForms, ModuleCodesThatCannotNameAProjectAreRefused) {
  for (const char16_t* ok : {u"task.board", u"quordel", u"a_b-c.d2"})
    EXPECT_TRUE(CPlugInColDefCore::IsValidModuleCode(ok)) << Utf8(ok);
  for (const char16_t* bad : {u"", u"..", u"../x", u"a/b", u"a\\b", u"task board", u"x\"y", u"C:x", u"...", u"주문"})
    EXPECT_FALSE(CPlugInColDefCore::IsValidModuleCode(bad)) << Utf8(bad);
}

// ---- the batch file ----------------------------------------------------------------------------------

TEST(BatchFile, MatchesTheGoldenFileAndRefusesQuotesAndPercents) {
  const std::string dir = korvath::testing::MakeTempDir("gensrc_bat");
  CPlugInColDefCore core{nullptr, nullptr};
  EXPECT_EQ(core.WriteCodeGenBatchFile(Wide(dir + "/1.run-code-gen.bat"), u"C:\\Tools\\Maker\\", u"ignored", u""), 1);
  const std::string bytes = ReadFile(dir + "/1.run-code-gen.bat");
  EXPECT_TRUE(AllCrLf(bytes));
  EXPECT_EQ(bytes, Golden("run-code-gen.bat"));
  // A quote would end the quoted path in the batch file early, and a percent sign would start a
  // variable. Both give the result 0 before the file is created.
  for (const char16_t* bad : {u"C:\\a\"b\\", u"C:\\100%\\", u"%TEMP%\\"}) {
    const std::string path = dir + "/bad.bat";
    EXPECT_EQ(core.WriteCodeGenBatchFile(Wide(path), bad, u"", u""), 0) << Utf8(bad);
    EXPECT_FALSE(fs::exists(path)) << Utf8(bad);
  }
}

// ---- the project -------------------------------------------------------------------------------------

const char kProject[] =
    "<Project>\r\n<ItemGroup>\r\n<ClCompile Include=\"src\\QuordelView.cpp\" />\r\n"
    "<ClCompile Include=\"src\\vexa_interface.cpp\" />\r\n</ItemGroup>\r\n<ItemGroup>\r\n"
    "<ClInclude Include=\"src\\QuordelView.h\" />\r\n</ItemGroup>\r\n"
    "<RootNamespace>Quordel</RootNamespace><Name>quordel</Name><Def>QUORDEL_EXPORTS</Def>\r\n</Project>\r\n";
const char kFilters[] =
    "<Project>\r\n<ClCompile Include=\"src\\QuordelView.cpp\">\r\n<Filter>Src</Filter></ClCompile>\r\n"
    "<ClCompile Include=\"src\\QuordelView.h\">\r\n<Filter>Src</Filter></ClCompile>\r\n</Project>\r\n";
// The numbers to be replaced are found by the marker comments behind them. The markers stay in the
// output, so the tests can look for a number together with its marker.
const char kView[] =
    "// QuordelView.cpp of quordel\r\n#include \"QuordelView.h\"\r\nIMPLEMENT_DYNCREATE(CQuordelView, "
    "CDbBaseNormalView)\r\n"
    "int left = 1/*--VEXA-DB-LEFT-NTH--*/, right = 2/*--VEXA-DB-RIGHT-NTH--*/;\r\n";

// The archive mixes what the generator treats differently: folder entries with a trailing slash,
// texts with and without a byte-order mark, files that have their own generator, and binary data.
// The binary entries are built with an explicit length because they contain null bytes.
std::vector<ZipItem> SampleTemplate() {
  return {
      {"Quordel/", ""},
      {"Quordel.vcxproj", kProject},
      {"Quordel.vcxproj.filters", kFilters},
      {"src/", ""},
      {"src/QuordelView.cpp", std::string("\xEF\xBB\xBF") + kView},
      {"src/QuordelView.h", "class CQuordelView : public CDbBaseNormalView {};\r\n"},
      {"src/vexa_interface.cpp", "// the sample's own\r\n"},
      {"Quordel.rc2", "// the sample's resources\r\n"},
      {"Quordel/quordel-ui-pos.txt", "sample layout\r\n"},
      {"Quordel/readme.txt", std::string("\xEF\xBB\xBF") + "Quordel (quordel, QUORDEL) 설명\r\n"},
      {"res/app.ico", std::string("\0\0\1\0icon", 8)},
      {"res-work/ui-pos.txt", "sample main layout\r\n"},
      {"res-work/1.run-code-gen.bat", "@echo sample\r\n"},
      {"res-work/bg.png", std::string("\x89PNG\0\0\0\0", 8)},
  };
}

class Project : public ::testing::Test {
 protected:
  void SetUp() override {
    root = korvath::testing::MakeTempDir("gensrc_project");
    prog = root + "/prog/";
    fs::create_directories(prog + "Settings");
    fs::copy_file(KV_STANDIN_CODEGEN, prog + "CodeGenerator.exe");
    record = root + "/codegen.record";
    setenv("KORVATH_STANDIN_RECORD", record.c_str(), 1);
    target = root + "/work/acme/PlugIn/";
    fs::create_directories(target);
    zip = root + "/template.zip";
    // An assertion and not an expectation: without the archive the results of a test would mean
    // nothing.
    ASSERT_TRUE(gensrc_test::WriteZip(zip, SampleTemplate()));
    SetText(core.m_szProgramFolder, prog);
    SetText(core.m_szSettingsPath, prog + "Settings/");
    // Four lines but three modules, because the third line has only a blank for its name.
    core.m_nScreenCount = 4;
    const char16_t* lines[4] = {u"Orders;주문", u"Report;", u" ;empty name", u"Doc list;문서"};
    for (int i = 0; i < 4; ++i) core.m_strScreenTabTitles[i] = lines[i];
  }
  void TearDown() override { unsetenv("KORVATH_STANDIN_RECORD"); }
  // Fills one of the fixed text fields. The caller must know that the field has room for the text
  // and the terminator.
  static void SetText(TCHAR* out, const std::string& s) {
    const std::u16string w = platform::Utf8ToWide(s);
    std::copy(w.begin(), w.end(), out);
    out[w.size()] = 0;
  }
  int Generate() {
    // The last argument allows files from an earlier run to be overwritten; a test that wants it
    // off calls GenerateFromTemplate directly.
    return core.GenerateFromTemplate(Wide(zip), Wide(target), u"quordel", u"task.board", 0x01020304, 1);
  }
  std::string In(const std::string& rel) { return ReadFile(target + "TaskBoard/" + rel); }

  std::string root, prog, record, target, zip;
  CPlugInColDefCore core{nullptr, nullptr};
  MessageBoxes boxes;
};

TEST_F(Project, RenamesTheSampleAndMakesOneViewPerModule) {
  EXPECT_GT(Generate(), 0);
  EXPECT_TRUE(boxes.shown.empty());
  // View files: the module stems, the tab sides 1/2, 3/4 and 5/6, no byte-order mark.
  const struct {
    const char* stem;
    // Module n takes the tab sides 2n - 1 and 2n, counted over used modules only. Doc list stands
    // on the fourth line but is the third module, so it gets 5 and 6, not 7 and 8.
    const char* sides;
  } views[] = {{"OrdersView", "1/*--VEXA-DB-LEFT-NTH--*/, right = 2/*"},
               {"ReportView", "3/*--VEXA-DB-LEFT-NTH--*/, right = 4/*"},
               {"DocListView", "5/*--VEXA-DB-LEFT-NTH--*/, right = 6/*"}};
  for (const auto& v : views) {
    const std::string cpp = In("src/" + std::string(v.stem) + ".cpp");
    EXPECT_TRUE(Has(cpp, std::string("IMPLEMENT_DYNCREATE(C") + v.stem + ", CDbBaseNormalView)")) << v.stem;
    EXPECT_TRUE(Has(cpp, v.sides)) << v.stem;
    EXPECT_TRUE(Has(cpp, "of task.board")) << v.stem;
    EXPECT_NE(cpp.substr(0, 3), "\xEF\xBB\xBF") << v.stem;
    EXPECT_TRUE(Has(In("src/" + std::string(v.stem) + ".h"), std::string("class C") + v.stem)) << v.stem;
  }
  // The sample's view serves only as the pattern for the modules. It must not appear under the
  // plain project name, nor with an empty stem.
  EXPECT_FALSE(fs::exists(target + "TaskBoard/src/TaskBoardView.cpp"));
  EXPECT_FALSE(fs::exists(target + "TaskBoard/src/View.cpp"));
  // The project lists every module; the five names are replaced.
  const std::string proj = In("TaskBoard.vcxproj");
  EXPECT_TRUE(
      Has(proj,
          "\t<ClCompile Include=\"src\\OrdersView.cpp\" />\r\n\t<ClCompile Include=\"src\\ReportView.cpp\" />\r\n"
          "\t<ClCompile Include=\"src\\DocListView.cpp\" />\r\n"));
  EXPECT_TRUE(Has(proj, "\t<ClInclude Include=\"src\\DocListView.h\" />\r\n"));
  EXPECT_TRUE(Has(proj, "<RootNamespace>TaskBoard</RootNamespace><Name>task.board</Name><Def>TASKBOARD_EXPORTS</Def>"));
  // The search text leaves out the first letter, so it finds both Quordel and quordel.
  EXPECT_FALSE(Has(proj, "uordel"));
  const std::string filters = In("TaskBoard.vcxproj.filters");
  EXPECT_TRUE(Has(filters,
                  "<ClCompile Include=\"src\\OrdersView.cpp\">\r\n<Filter>Src</Filter></ClCompile>\r\n"
                  "<ClCompile Include=\"src\\ReportView.cpp\">\r\n<Filter>Src</Filter></ClCompile>\r\n"
                  "<ClCompile Include=\"src\\DocListView.cpp\">\r\n\r\n<Filter>Src</Filter></ClCompile>\r\n"));
  // A UTF-8 text keeps its byte-order mark; binary entries are copied.
  EXPECT_EQ(In("TaskBoard/readme.txt"), "\xEF\xBB\xBFTaskBoard (task.board, TASKBOARD) 설명\r\n");
  // Compared with an explicit length, since the bytes contain nulls and a plain literal would end
  // at the first one.
  EXPECT_EQ(In("res/app.ico"), std::string("\0\0\1\0icon", 8));
  // The generators' own files replace the sample's.
  const std::string iface = In("src/vexa_interface.cpp");
  // The enumerators count used modules, so the line with the empty name leaves no gap and Doc list
  // is 3.
  EXPECT_TRUE(Has(iface, "\tVEXA_VIEW_DOCLISTVIEW = 3,\r\n"));
  EXPECT_TRUE(Has(iface, "\t_T(\"\xB9\xAE\xBC\xAD\"), //DocListView\r\n"));
  EXPECT_FALSE(fs::exists(target + "TaskBoard/Quordel.rc2"));
  EXPECT_FALSE(fs::exists(target + "TaskBoard/TaskBoard/quordel-ui-pos.txt"));
  EXPECT_TRUE(Has(In("res-work/1.run-code-gen.bat"), "\"" + prog + "CodeGenerator.exe\" /c /src=."));
  EXPECT_TRUE(fs::exists(target + "TaskBoard/res-work/ui-pos.txt"));
  // The list value: stem and title (empty when there is none).
  EXPECT_EQ(std::u16string(core.m_strLastModules.GetString()), u"OrdersView:주문\tReportView:\tDocListView:문서\t");
  // No staging folder stays behind.
  for (const auto& e : fs::directory_iterator(target)) EXPECT_EQ(e.path().filename(), "TaskBoard");
}

TEST_F(Project, TheCodeGeneratorRunsFromTheProgramFolderOverTheProject) {
  ASSERT_GT(Generate(), 0);
  const auto runs = Records(record);
  ASSERT_EQ(runs.size(), 1u);
  const std::string project = target + "TaskBoard";
  const std::vector<std::string> expected = {prog + "CodeGenerator.exe", "/c",
                                             "/m_db=" + prog + "Settings/app-settings.db", "/src=" + project,
                                             project + "/res-work/ui-pos.txt"};
  EXPECT_EQ(runs[0], expected);
  // With no program folder given: the program's own folder, never the current one.
  const std::string exeDir = root + "/exe/";
  fs::create_directories(exeDir);
  fs::copy_file(KV_STANDIN_CODEGEN, exeDir + "CodeGenerator.exe");
  const std::string cwd = fs::current_path().string();
  fs::create_directories(root + "/cwd");
  fs::copy_file(KV_STANDIN_CODEGEN, root + "/cwd/CodeGenerator.exe");
  ASSERT_EQ(chdir((root + "/cwd").c_str()), 0);
  GfxSetExeFolder(Wide(exeDir));
  // Emptying both fields forces the core to derive the generator's path and the settings path from
  // the program's own folder.
  core.m_szProgramFolder[0] = 0;
  core.m_szSettingsPath[0] = 0;
  // The project already exists from the first run, so this one asks before replacing. Any other
  // answer would stop it.
  boxes.answer = IDYES;
  Generate();
  // The old folder is restored before the next assertion, so a failure there does not leave the
  // following tests in a temporary folder.
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  const auto again = Records(record);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1][0], exeDir + "CodeGenerator.exe");
  EXPECT_EQ(again[1][2], "/m_db=" + exeDir + "Settings/app-settings.db");
  EXPECT_TRUE(Has(In("res-work/1.run-code-gen.bat"), "\"" + exeDir + "CodeGenerator.exe\""));
}

TEST_F(Project, ExistingFilesAreReplacedOnlyWhenTheUserAgrees) {
  ASSERT_GT(Generate(), 0);
  ASSERT_TRUE(boxes.shown.empty());
  const std::string view = target + "TaskBoard/src/OrdersView.cpp";
  korvath::testing::WriteFile(view, "my own edits\r\n");
  boxes.answers = {IDNO};
  // Declining has its own result, which lets a caller tell it from success and from failure.
  EXPECT_EQ(Generate(), CPlugInColDefCore::GEN_DECLINED);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string q = Utf8(CString(boxes.shown[0].text.c_str()));
  EXPECT_EQ(Utf8(CString(boxes.shown[0].caption.c_str())), "QUESTION");
  // The question lists the files in danger one per line, relative to the project folder and with
  // backslashes.
  EXPECT_TRUE(Has(q, "\nsrc\\OrdersView.cpp\n")) << q;
  EXPECT_TRUE(Has(q, "\nTaskBoard.vcxproj\n")) << q;
  EXPECT_EQ(ReadFile(view), "my own edits\r\n");
  EXPECT_EQ(Records(record).size(), 1u);  // nothing generated, nothing run
  boxes.answers = {IDYES};
  EXPECT_GT(Generate(), 0);
  EXPECT_TRUE(Has(ReadFile(view), "IMPLEMENT_DYNCREATE(COrdersView"));
  // One record from the first run and one from the confirmed run; the declined one added none.
  EXPECT_EQ(Records(record).size(), 2u);
}

TEST_F(Project, WithOverwritingOffOnlyTheViewsAreWrittenAgain) {
  ASSERT_GT(Generate(), 0);
  const std::string readme = target + "TaskBoard/TaskBoard/readme.txt";
  const std::string view = target + "TaskBoard/src/ReportView.cpp";
  korvath::testing::WriteFile(readme, "kept\r\n");
  korvath::testing::WriteFile(view, "edited\r\n");
  boxes.answers = {IDYES};
  // The last argument 0 turns overwriting off for ordinary template files. The views are written
  // again all the same, so the question still appears.
  EXPECT_GT(core.GenerateFromTemplate(Wide(zip), Wide(target), u"quordel", u"task.board", 0, 0), 0);
  EXPECT_EQ(ReadFile(readme), "kept\r\n");
  EXPECT_TRUE(Has(ReadFile(view), "3/*--VEXA-DB-LEFT-NTH--*/"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The question names only what would really be replaced, so the readme that is kept must not be
  // listed.
  EXPECT_FALSE(Has(Utf8(CString(boxes.shown[0].text.c_str())), "readme.txt"));
}

TEST_F(Project, AMainLayoutAtTheTopOfTheArchiveBecomesTheProjectsResWorkFile) {
  std::vector<ZipItem> items;
  // Takes out the sample's res-work entries, so the layout added at the top is the only source for
  // the project's main layout.
  for (const ZipItem& it : SampleTemplate())
    if (it.name.rfind("res-work/", 0) != 0) items.push_back(it);
  items.push_back({"ui-pos.txt", "sample main layout\r\n"});
  ASSERT_TRUE(gensrc_test::WriteZip(zip, items));
  EXPECT_GT(Generate(), 0);
  const std::string main = In("res-work/ui-pos.txt");
  EXPECT_TRUE(AllCrLf(main));
  // Only the place comes from the archive. The content is written by the layout generator, so the
  // sample's text must be gone.
  EXPECT_FALSE(Has(main, "sample main layout"));
  EXPECT_FALSE(fs::exists(target + "TaskBoard/ui-pos.txt"));
}

TEST_F(Project, AnArchiveWithAnUnsafeEntryWritesNothing) {
  const std::vector<ZipItem> bad[] = {
      {{"../escaped.txt", "x"}},
      {{"Quordel/../../escaped.txt", "x"}},
      {{"/tmp/escaped.txt", "x"}},
      {{"C:/escaped.txt", "x"}},
      {{"Quordel\\..\\..\\escaped.txt", "x"}},
      {{"Quordel/link", "/etc", true}, {"Quordel/link/escaped.txt", "x"}},
  };
  for (const auto& extra : bad) {
    std::vector<ZipItem> items = SampleTemplate();
    // The bad entry goes in behind three good ones. If entries were checked one at a time while
    // unpacking, the good files would already be on disk.
    items.insert(items.begin() + 3, extra.begin(), extra.end());
    ASSERT_TRUE(gensrc_test::WriteZip(zip, items));
    // An empty target for each case, so no question about existing files comes up and the count
    // below starts at zero.
    fs::remove_all(target);
    fs::create_directories(target);
    EXPECT_EQ(Generate(), 0) << extra[0].name;
    size_t files = 0;
    // Counts from two levels above the target, because a path with ".." would land outside it.
    // Folders are not counted, only files.
    for (const auto& e : fs::recursive_directory_iterator(root + "/work")) files += e.is_directory() ? 0 : 1;
    EXPECT_EQ(files, 0u) << extra[0].name;
    EXPECT_FALSE(fs::exists(target + "../escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/escaped.txt"));
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Project, AnArchiveThatCannotBeOpenedGivesNothingButStillRunsTheGenerator) {
  korvath::testing::WriteFile(zip, "not a zip");
  EXPECT_EQ(Generate(), 0);
  // The result is 0 for the template, but the code generator has been started once all the same. A
  // failed download, in contrast, starts nothing.
  EXPECT_EQ(Records(record).size(), 1u);
  EXPECT_FALSE(fs::exists(target + "TaskBoard/src"));
}

TEST_F(Project, TheTemplateIsFetchedFromTheMakersServerAndKeptInTheWorkFolder) {
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start()) << api.last_error();
  // Sends the download to the local server. The setting outlives the core, so it is taken back at
  // the end of the test.
  GfxSetMakerWebHost(platform::Utf8ToWide(api.host_port()).c_str());
  api.AddRoute("ExcelConverter.zip",
               korvath::testing::Reply::Ok(gensrc_test::ZipBytes(SampleTemplate()), "application/zip"));
  const std::string work = root + "/lastdir/";
  fs::create_directories(work);
  SetText(core.m_szLastDir, work);
  EXPECT_GT(core.GenerateVexaLibSample(Wide(target), u"quordel", u"task.board", u"ignored", 0, 1, 3000), 0);
  ASSERT_EQ(api.request_count(), 1u);
  const auto req = api.requests()[0];
  EXPECT_EQ(req.method, "GET");
  EXPECT_EQ(req.path, "/pub/dev/vexa/ExcelConverter.zip");
  EXPECT_EQ(req.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  // Compares the kept file with a second packing of the same entries, so ZipBytes must give the
  // same bytes on each call.
  EXPECT_EQ(ReadFile(work + "vexa_tmp.zip"), gensrc_test::ZipBytes(SampleTemplate()));
  EXPECT_TRUE(fs::exists(target + "TaskBoard/src/ReportView.cpp"));
  // Another status than 200 generates nothing and runs nothing.
  api.ClearRoutes();
  api.AddRoute("ExcelConverter.zip", korvath::testing::Reply::Status(404, "gone"));
  // Removing the first result makes the next check meaningful. The archive fetched before is no
  // substitute for a failed download: nothing is generated from it.
  fs::remove_all(target);
  EXPECT_EQ(core.GenerateVexaLibSample(Wide(target), u"quordel", u"task.board", u"", 0, 1, 3000), 0);
  EXPECT_FALSE(fs::exists(target + "TaskBoard"));
  // The one record is from the successful generation above.
  EXPECT_EQ(Records(record).size(), 1u);
  GfxSetMakerWebHost(nullptr);
}

// ---- the command -------------------------------------------------------------------------------------

TEST_F(Project, GenerateDllAsksWithTheModuleListAndReportsTheOutcome) {
  app_run_setting_s config = {};
  Project::SetText(config.work_src_path, root + "/work/");
  login_info_s user = {};
  const std::u16string company = u"acme";
  // Copies the letters without a terminator; the structure was cleared when it was created, so the
  // null is already there.
  std::copy(company.begin(), company.end(), user.com_id);
  core.SetConfigPtr(&config);
  core.SetUserInfo(&user);
  core.m_strModuleCode = u"task.board";
  core.m_strCodeField = u"task.board/1.2.3.4";
  boxes.answers = {IDYES};
  // No maker's web server: the template cannot be fetched.
  EXPECT_EQ(core.RunGenerateDll(), 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  const std::string q = Utf8(CString(boxes.shown[0].text.c_str()));
  // The question shows the lines as they were entered. The one with a blank name is listed and the
  // count is 4, although only three of them would become modules.
  EXPECT_EQ(q,
            "DLL's sub views as follows\n-----------------\nModule : Orders\nModule : Report\nModule :  \n"
            "Module : Doc list\n\n-----------------\n View count is 4\nWork Folder : " +
                root + "/work/acme\\PlugIn\\\n\n\n");
  EXPECT_EQ(Utf8(CString(boxes.shown[1].text.c_str())), "FAILED");
  EXPECT_EQ(Utf8(CString(boxes.shown[1].caption.c_str())), "ERROR");
  EXPECT_EQ(std::u16string(core.m_strDllVersion.GetString()), u"1.2.3.4");
  EXPECT_EQ(core.m_dwDllVersion, 0x01020304u);
  EXPECT_EQ(std::u16string(core.m_strDllName.GetString()), u"TaskBoard");
  EXPECT_TRUE(fs::is_directory(root + "/work/acme/PlugIn"));
  // A code with a blank cannot name the project: no generation at all.
  core.m_strModuleCode = u"task board";
  // Cleared so that the last box shown belongs to this run and not to the one before.
  boxes.shown.clear();
  boxes.answers = {IDYES};
  EXPECT_EQ(core.RunGenerateDll(), 0);
  EXPECT_EQ(Utf8(CString(boxes.shown.back().text.c_str())), "FAILED");
  // No: nothing more is shown.
  boxes.shown.clear();
  boxes.answers = {IDNO};
  EXPECT_EQ(core.RunGenerateDll(), 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
  // None of the three runs got as far as the code generator: the first had no template, the second
  // no usable name, the third no consent.
  EXPECT_TRUE(Records(record).empty());
}

}  // namespace
