// The qmake project converter: the reader on fixed texts, and whole
// conversions of .pro files written here, the three files read back (XML
// checked well-formed with Qt's stream reader).
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "qt_project.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

// These four build the exact text expected for one project entry, line end included. The item goes
// in as given, so a test with special characters must pass it already escaped.
std::string Src(const std::string& item) { return "\t<ClCompile Include=\"" + item + "\"/>\n"; }
std::string Moc(const std::string& item) { return "\t<QtMoc Include=\"" + item + "\"/>\n"; }
std::string Uic(const std::string& item) { return "\t<QtUic Include=\"" + item + "\"/>\n"; }
std::string Rcc(const std::string& item) { return "\t<QtRcc Include=\"" + item + "\"/>\n"; }

// Passes the length explicitly, so a zero byte inside the text reaches the reader instead of
// ending the input early.
qt_pro_info_s Read(const std::string& text) {
  qt_pro_info_s info;
  QtProReadText(text.data(), text.size(), &info);
  return info;
}

// One text and the project entries it must give, in order; name only labels a failure.
struct read_case_s {
  const char* name;
  std::string text;
  std::vector<std::string> entries;
};

// Entries are compared as whole vectors, so order and repeats count as well as content. Duplicates
// are judged after $$PWD/ is removed and per kind of entry: a.cpp and $$PWD/a.cpp give one entry,
// while x under SOURCES and under HEADERS gives two.
TEST(QtProReader, CollectsItemsOfEachKey) {
  const read_case_s cases[] = {
      {"continuation with $$PWD", "SOURCES += main.cpp \\\n    $$PWD/widget.cpp\n", {Src("main.cpp"), Src("widget.cpp")}},
      {"backslash glued to the item", "SOURCES += main.cpp\\\n  b.cpp\nc.cpp\n", {Src("main.cpp"), Src("b.cpp")}},
      {"minus-equals adds", "HEADERS -= a.h\nHEADERS += b.h\n", {Moc("a.h"), Moc("b.h")}},
      {"duplicates listed once", "SOURCES = a.cpp a.cpp\nSOURCES += $$PWD/a.cpp a.cpp\n", {Src("a.cpp")}},
      {"comment after the items", "FORMS += w.ui # old.ui\n# SOURCES += x.cpp\n", {Uic("w.ui")}},
      {"comment and blank lines inside a continuation",
       "RESOURCES += a.qrc \\\n# note\n\n   b.qrc\n", {Rcc("a.qrc"), Rcc("b.qrc")}},
      {"keys without regard to case, tabs split", "sources\t+=\ta.cpp\tb.cpp\n", {Src("a.cpp"), Src("b.cpp")}},
      {"same item under two keys", "SOURCES += x\nHEADERS += x\n", {Src("x"), Moc("x")}},
      {"CR LF lines and a mark", "\xEF\xBB\xBFSOURCES += a.cpp \\\r\n b.cpp\r\n", {Src("a.cpp"), Src("b.cpp")}},
      {"other keys and scopes ignored",
       "QT += core gui\nCONFIG += c++17\nLIBS += -lfoo\nwin32:SOURCES += w.cpp\nunix {\n}\n", {}},
      {"a continued line of an ignored key", "LIBS += -la \\\n  x.cpp\nSOURCES += y.cpp\n", {Src("y.cpp")}},
      {"names escaped", "SOURCES += a&b<c>.cpp q\"'.cpp\n", {Src("a&amp;b&lt;c&gt;.cpp"), Src("q&quot;&apos;.cpp")}},
  };
  for (const read_case_s& c : cases) {
    const qt_pro_info_s info = Read(c.text);
    EXPECT_EQ(info.projectEntries, c.entries) << c.name;
    // Filter entries have a longer text, so here just their number is compared; the full form is
    // checked once below.
    EXPECT_EQ(info.filterEntries.size(), c.entries.size()) << c.name;
  }
  const qt_pro_info_s info = Read("HEADERS += $$PWD/a.h\n");
  ASSERT_EQ(info.filterEntries.size(), 1u);
  EXPECT_EQ(info.filterEntries[0], "\t<QtMoc Include=\"a.h\">\n\t\t<Filter>Header Files</Filter>\n\t</QtMoc>\n");
}

// The last TARGET wins and loses its separators and double dots, so ../../out/evil becomes
// outevil. Defines and include paths are joined with a semicolon after each item, and repeats are
// dropped: the second A goes, and so does the plain inc after $$PWD/inc. Each $$PWD/ is removed,
// even in the middle of a path, which turns $$PWD/../x/$$PWD/y into ../x/y.
TEST(QtProReader, TargetTemplateDefinesAndIncludes) {
  const qt_pro_info_s info = Read(
      "TARGET = first\nTARGET = ../../out/evil\nTEMPLATE = LIB\n"
      "DEFINES += A B=1 A\nDEFINES -= C\nINCLUDEPATH += $$PWD/inc $$PWD/../x/$$PWD/y inc\n");
  EXPECT_TRUE(info.hasTarget);
  EXPECT_EQ(info.name, "outevil");
  EXPECT_EQ(info.templ, "LIB");
  EXPECT_EQ(info.defines, "A;B=1;C;");
  EXPECT_EQ(info.includes, "inc;../x/y;");

  // A target that is empty, or that is empty once cleaned, counts as no target, which lets the
  // converter use its fallback name.
  EXPECT_FALSE(Read("SOURCES += a.cpp\nTARGET =\n").hasTarget);
  EXPECT_FALSE(Read("TARGET = ..\n").hasTarget);
  qt_pro_info_s none;
  none.name = "stale";
  // Null text must still reset the record, whatever length comes with it, so the stale name has to
  // go. A null record must simply be tolerated.
  QtProReadText(nullptr, 10, &none);
  EXPECT_TRUE(none.name.empty());
  QtProReadText("x", 1, nullptr);
}

TEST(QtProReader, LongLinesAreReadInPieces) {
  // A line longer than the read width goes on as a line of its own: its
  // second piece has no '=' and does not follow a backslash, so it is dropped.
  const std::string longItem(QT_PRO_LINE_MAX - 11, 'a');  // "SOURCES += " is 11
  // One character shorter than the limit: 11 for the key and QT_PRO_LINE_MAX - 12 for the item, so
  // the line is read whole.
  const qt_pro_info_s fits = Read("SOURCES += " + longItem.substr(1) + "\n");
  ASSERT_EQ(fits.projectEntries.size(), 1u);
  // Here the key and longItem fill the limit exactly, so b.cpp starts the second piece and is
  // lost, while the HEADERS line after it is read normally.
  const qt_pro_info_s cut = Read("SOURCES += " + longItem + "b.cpp\nHEADERS += h.h\n");
  ASSERT_EQ(cut.projectEntries.size(), 2u);
  EXPECT_EQ(cut.projectEntries[0], Src(longItem));
  EXPECT_EQ(cut.projectEntries[1], Moc("h.h"));
  // A zero byte ends the line's text.
  static const char kNul[] = "SOURCES += a.cpp\0b.cpp\nHEADERS += h\n";
  // The length is needed because building a string from the bare pointer would stop at the inner
  // zero; the - 1 drops the literal's own terminator. The text after the zero is skipped only up
  // to the line end, so h is still found.
  EXPECT_EQ(Read(std::string(kNul, sizeof kNul - 1)).projectEntries,
            (std::vector<std::string>{Src("a.cpp"), Moc("h")}));
}

// Slashes, backslashes and quotes go, double dots go in pairs, and outer spaces are trimmed. Three
// dots before x therefore leave one, and ". .." loses its pair and then the space, leaving a
// single dot.
TEST(QtProReader, CleansNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"app", "app"},         {"../../etc/x", "etcx"}, {"a\\b/c", "abc"}, {"....", ""},
      {". ..", "."},          {"...x", ".x"},          {" my app ", "my app"}, {"a\"b", "ab"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(QtProCleanName(in), want) << in;
}

// Reads the document to its end and collects the Include values in document order, skipping
// elements without one. Qt resolves entities, so callers compare plain names such as w&1.cpp. The
// loop also stops at a parse error, which is why the result comes from hasError; includes may then
// be partly filled.
bool WellFormed(const std::string& xml, std::vector<std::string>* includes) {
  QXmlStreamReader r(QString::fromStdString(xml));
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.attributes().hasAttribute(QStringLiteral("Include")))
      includes->push_back(r.attributes().value(QStringLiteral("Include")).toString().toStdString());
  }
  return !r.hasError();
}

// Gives the text between the first open mark and the next close mark after it. A missing mark
// gives an empty string, so comparing with a non-empty expectation also fails when the mark is
// absent.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const size_t a = text.find(open);
  if (a == std::string::npos) return {};
  const size_t b = text.find(close, a + open.size());
  return b == std::string::npos ? std::string() : text.substr(a + open.size(), b - a - open.size());
}

// Each test gets a folder of its own, which holds both the .pro file and the files converted from
// it.
class QtProConvert : public ::testing::Test {
 protected:
  // The trailing slash is needed because file names are appended to dir_ directly.
  void SetUp() override { dir_ = MakeTempDir("qtpro") + "/"; }
  // Writes the text as in.pro and converts it in place. The name fallback is used when the text
  // sets no usable target. The result is 3 when all three files were written and 0 on failure.
  int Convert(const std::string& pro, const char16_t* version = u"5.13.0") {
    const std::string path = WriteFile(dir_ + "in.pro", pro);
    return GfxConvertQtPro2VcProject(W(path).c_str(), W(dir_).c_str(), u"fallback", 7, version);
  }
  std::string dir_;
};

TEST_F(QtProConvert, WritesSolutionProjectAndFilters) {
  ASSERT_EQ(Convert("TARGET = demo\nTEMPLATE = app\nDEFINES += USE_X\nINCLUDEPATH += $$PWD/inc\n"
                    "SOURCES += main.cpp \\\n  $$PWD/w&1.cpp\nHEADERS += w.h\nFORMS += w.ui\nRESOURCES += r.qrc\n"
                    "QT += core\n"),
            3);
  const std::string sln = ReadFile(dir_ + "demo.sln");
  const std::string proj = ReadFile(dir_ + "demo.vcxproj");
  const std::string filt = ReadFile(dir_ + "demo.vcxproj.filters");
  // Fatal checks, since the searches below would say little about a file that is missing or empty.
  ASSERT_FALSE(sln.empty());
  ASSERT_FALSE(proj.empty());
  ASSERT_FALSE(filt.empty());
  // Text mode: every line ends in CR LF.
  for (const std::string* t : {&sln, &proj, &filt})
    for (size_t i = t->find('\n'); i != std::string::npos; i = t->find('\n', i + 1))
      ASSERT_TRUE(i > 0 && (*t)[i - 1] == '\r') << i;

  const QString slnText = QString::fromStdString(sln);
  // A braced identifier in upper case hex, wrapped in a capture group so that the matches below
  // can pull it out.
  const QString uuid = QStringLiteral("(\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\})");
  const QRegularExpressionMatch project =
      QRegularExpression(QStringLiteral("Project\\(\"") + uuid + QStringLiteral("\"\\) = \"demo\", \"demo.vcxproj\", \"") +
                         uuid + QStringLiteral("\""))
          .match(slnText);
  // The captured texts are used as search keys further down, and an empty key would be found
  // anywhere, so the test must stop here without a match.
  ASSERT_TRUE(project.hasMatch());
  const QRegularExpressionMatch solution = QRegularExpression(QStringLiteral("SolutionGuid = ") + uuid).match(slnText);
  ASSERT_TRUE(solution.hasMatch());
  const std::string typeUuid = project.captured(1).toStdString(), projectUuid = project.captured(2).toStdString();
  const std::string solutionUuid = solution.captured(1).toStdString();
  // The project type, the project and the solution each need a different identifier.
  EXPECT_NE(typeUuid, projectUuid);
  EXPECT_NE(solutionUuid, projectUuid);
  EXPECT_NE(solutionUuid, typeUuid);
  for (const char* line : {"Microsoft Visual Studio Solution File, Format Version 12.00", "# Visual Studio Version 16",
                           "VisualStudioVersion = 16.0.31229.75", "MinimumVisualStudioVersion = 10.0.40219.1",
                           "Debug|x64 = Debug|x64", "Release|x64 = Release|x64", "HideSolutionNode = FALSE"})
    EXPECT_NE(sln.find(line), std::string::npos) << line;
  // These lines begin with the project's identifier, so they also show that the configurations are
  // tied to the project declared above.
  for (const char* cfg : {".Debug|x64.ActiveCfg = Debug|x64", ".Debug|x64.Build.0 = Debug|x64",
                          ".Release|x64.ActiveCfg = Release|x64", ".Release|x64.Build.0 = Release|x64"})
    EXPECT_NE(sln.find(projectUuid + cfg), std::string::npos) << cfg;

  std::vector<std::string> projItems, filtItems;
  ASSERT_TRUE(WellFormed(proj, &projItems));
  ASSERT_TRUE(WellFormed(filt, &filtItems));
  // The solution finds its project by this identifier, so both files must carry the same one.
  EXPECT_EQ(Between(proj, "<ProjectGuid>", "</ProjectGuid>"), projectUuid);
  EXPECT_NE(proj.find("ToolsVersion=\"16.0\""), std::string::npos);
  EXPECT_NE(proj.find("<Keyword>QtVS_v304</Keyword>"), std::string::npos);
  EXPECT_NE(proj.find("<ConfigurationType>Application</ConfigurationType>"), std::string::npos);
  // Searched over the whole file, so neither configuration may be a library.
  EXPECT_EQ(proj.find("StaticLibrary"), std::string::npos);
  // The version passed to Convert is put in front of the fixed compiler suffix.
  EXPECT_NE(proj.find("<QtInstall>5.13.0_msvc2017_64</QtInstall>"), std::string::npos);
  EXPECT_NE(proj.find("QtMsBuild: could not locate qt.targets, qt.props; project may not build correctly."),
            std::string::npos);
  // The project's own include path comes first, then the fixed folders; the comparison stops
  // before the Qt directories.
  EXPECT_EQ(Between(proj, "<AdditionalIncludeDirectories>", ";$(QTDIR)"),
            "inc;libs;libs/include;common;charts;ctrls;comm_data;delegates");
  // Between works on the raw file text, so the quotes are still in their escaped form here, unlike
  // the names collected by WellFormed.
  EXPECT_EQ(Between(proj, "<PreprocessorDefinitions>", "</PreprocessorDefinitions>"),
            "USE_X;_AMD64_;WND_SHOW_ANINAMION_SLIDE;BUILD_DATE=&quot;%(AccessedTime)&quot;;%(PreprocessorDefinitions)");
  // Configurations and project items; the item name comes back unescaped.
  EXPECT_EQ(projItems, (std::vector<std::string>{"Debug|x64", "Release|x64", "main.cpp", "w&1.cpp", "w.h", "w.ui",
                                                 "r.qrc"}));
  EXPECT_NE(proj.find("\t<QtRcc Include=\"r.qrc\"/>"), std::string::npos);

  EXPECT_NE(filt.find("ToolsVersion=\"4.0\""), std::string::npos);
  // The filter definitions come first, then the items from the .pro file in the order of its keys,
  // then three fixed entries.
  EXPECT_EQ(filtItems, (std::vector<std::string>{"Source Files", "Header Files", "Resource Files", "Form Files",
                                                 "Translation Files", "Source Files\\common", "Source Files\\libs",
                                                 "Source Files\\charts", "Source Files\\ctrls",
                                                 "Source Files\\comm_data", "Header Files\\delegates",
                                                 "Source Files\\charts", "main.cpp", "w&1.cpp", "w.h", "w.ui", "r.qrc",
                                                 "$pro_name$.rc", "$pro_name$.ico", "$pro_name$.def"}));
  EXPECT_NE(filt.find("<Filter>Form Files</Filter>"), std::string::npos);
  // Each filter has an identifier of its own.
  std::vector<std::string> ids;
  // The opening tag is 18 characters long, and a braced identifier takes 38: 32 hex digits, 4
  // hyphens and 2 braces.
  for (size_t i = filt.find("<UniqueIdentifier>"); i != std::string::npos; i = filt.find("<UniqueIdentifier>", i + 1))
    ids.push_back(filt.substr(i + 18, 38));
  ASSERT_EQ(ids.size(), 12u);
  // std::unique only finds equal neighbours, so the identifiers have to be sorted first.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

// Checks which name the files get and whether the project becomes a library. The template is
// matched without regard to case and without a trailing comment, so both LIB and "Lib # static"
// give a library.
TEST_F(QtProConvert, NameAndTemplate) {
  struct name_case_s {
    const char* pro;
    const char* file;  // the solution written in the output folder
    bool library;
  } cases[] = {
      {"SOURCES += a.cpp\n", "fallback.sln", false},
      {"TARGET = lib1\nTEMPLATE = LIB\n", "lib1.sln", true},
      {"TARGET = ../../escape\nTEMPLATE = Lib # static\n", "escape.sln", true},
      {"TARGET = ..\\sub\\name\nTEMPLATE = app\n", "subname.sln", false},
  };
  for (const name_case_s& c : cases) {
    // Starts from an empty folder, since the full listing is compared below and files left by the
    // case before would break it.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The null version is accepted and leaves nothing in front of the compiler suffix checked at
    // the end of the loop.
    ASSERT_EQ(Convert(c.pro, nullptr), 3) << c.pro;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // Cuts the four characters of .sln, so lib1.sln gives lib1, the stem shared by the three
    // files.
    const std::string stem = std::string(c.file).substr(0, std::strlen(c.file) - 4);
    // The input file sits in the same folder and so belongs to the listing. Both lists are sorted
    // because directory iteration has no set order.
    std::vector<std::string> want{"in.pro", stem + ".sln", stem + ".vcxproj", stem + ".vcxproj.filters"};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want) << c.pro;
    const std::string proj = ReadFile(dir_ + stem + ".vcxproj");
    EXPECT_NE(proj.find(c.library ? "<ConfigurationType>StaticLibrary<" : "<ConfigurationType>Application<"),
              std::string::npos)
        << c.pro;
    EXPECT_NE(proj.find("<QtInstall>_msvc2017_64</QtInstall>"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(fs::path(dir_).parent_path().parent_path() / "escape.sln"));
}

// Each call has one thing wrong and otherwise usable arguments, so a zero can be put down to that
// one cause.
TEST_F(QtProConvert, FailuresGiveZero) {
  const std::string pro = WriteFile(dir_ + "ok.pro", "SOURCES += a.cpp\n");
  const std::u16string p = W(pro), out = W(dir_), missing = W(dir_ + "missing.pro");
  const std::u16string noFolder = W(dir_ + "no/such/folder/");
  EXPECT_EQ(GfxConvertQtPro2VcProject(nullptr, out.c_str(), u"x", 0, u"5"), 0);
  EXPECT_EQ(GfxConvertQtPro2VcProject(p.c_str(), nullptr, u"x", 0, u"5"), 0);
  EXPECT_EQ(GfxConvertQtPro2VcProject(p.c_str(), out.c_str(), nullptr, 0, u"5"), 0);
  EXPECT_EQ(GfxConvertQtPro2VcProject(missing.c_str(), out.c_str(), u"x", 0, u"5"), 0);
  EXPECT_EQ(GfxConvertQtPro2VcProject(p.c_str(), noFolder.c_str(), u"x", 0, u"5"), 0);
  // The file sets no target and the fallback name cleans to nothing, so there is no name left to
  // write under.
  EXPECT_EQ(GfxConvertQtPro2VcProject(p.c_str(), out.c_str(), u"..", 0, u"5"), 0);
  // The third file cannot be made: the first two stay, closed.
  fs::create_directories(dir_ + "x.vcxproj.filters");
  // A folder already stands where the filters file should go, so opening that file for writing
  // fails after the other two are done.
  EXPECT_EQ(GfxConvertQtPro2VcProject(p.c_str(), out.c_str(), u"x", 0, u"5"), 0);
  EXPECT_TRUE(fs::is_regular_file(dir_ + "x.sln"));
  EXPECT_TRUE(fs::is_regular_file(dir_ + "x.vcxproj"));
  // An empty project file converts to an empty project.
  const std::string empty = WriteFile(dir_ + "empty.pro", "");
  // Uses another name, because the folder made above still blocks the filters file of x.
  EXPECT_EQ(GfxConvertQtPro2VcProject(W(empty).c_str(), out.c_str(), u"e", 0, u"5"), 3);
}

}  // namespace
