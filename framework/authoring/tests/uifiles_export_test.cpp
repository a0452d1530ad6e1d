// Exports of the column-definition dialog: the error-code list as C/C++
// defines (file and clipboard) and as C-Sharp and JAVA classes, and the words
// dictionary as string resource files in seven language folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app_run_setting.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/shell.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::ReadFile;

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

// "#define NAME<blanks to 30>\t"
std::string Def(const std::string& name) { return "#define " + name + std::string(30 - name.size(), ' ') + "\t"; }

// The fixture gives each test a core of its own and a fresh folder. core_ is declared after
// settings_, user_ and boxes_, so it is destroyed before them; keep that order, because the core
// is handed pointers to the first two.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // The closing slash is needed because the tests build paths by plain concatenation, such as
    // folder_ + "codes.h".
    folder_ = korvath::testing::MakeTempDir("uifiles_export") + "/";
    // This id is the text expected in the "//developer : dev.kim" line at the head of the define
    // file and the JAVA class.
    LOGIN_INFO_SET_W(user_, login_id, u"dev.kim");
    user_.com_idx = 3;
    core_ = std::make_unique<CPlugInColDefCore>(&settings_, nullptr);
    core_->SetUserInfo(&user_);
    core_->SetUpWordGrids();
    // The define and class exports look at this field: with the code grid they write its rows,
    // with the words grid they give 0 (see OtherGridsExportNothing).
    core_->m_nContextGrid = IDC_COLDEF_CODE_GRID;
    time_.wYear = 2026;
    time_.wMonth = 12;
    time_.wDay = 31;
    // Hour, minute and second have one digit so that the expected "04:05:06" proves the padding
    // with zeros.
    time_.wHour = 4;
    time_.wMinute = 5;
    time_.wSecond = 6;
  }
  // Adds one row in the given group. The text value goes into two arguments of the record, while
  // number and hex matter for a row whose text value is empty. The grid keeps the record, so
  // nothing is deleted here.
  void Code(int group, int type, const char16_t* code, const char16_t* value, const char16_t* comment,
            double number = 0, int hex = 0) {
    core_->m_wndCodeGrid.AddRecord(new CDefineCodeRecord(0, 3, 0, group, 0, 1, number, type, code, u"", 0, comment, u"",
                                                         value, value, u"", hex, 0, 0));
  }
  // The rows of the define tests: two groups, a String value with a quote
  // and a backslash, one already quoted, one hexadecimal number, and rows
  // that are not exported (no CODE, a CODE that is no identifier).
  void SampleCodes() {
    // Seven rows go in and five come out, which is the count the define and class exports must
    // return for this sample.
    Code(1, CODE_TYPE_INT, u"ERR_NONE", u"0", u"no error 없음");
    // A String row that comes second in an int group: the class exports take the declared type
    // from the group's first row, so this name follows a comma under "int".
    Code(1, CODE_TYPE_STRING, u"ERR_NAME", u"a \"b\" \\ c", u"");
    // The leading blanks are cut and the quotes already there are kept, so the output is "ready"
    // in one pair of quotes and not in two.
    Code(2, CODE_TYPE_STRING, u"ERR_QUOTED", u"  \"ready\"", u"already quoted");
    Code(2, CODE_TYPE_INT, u"   ", u"5", u"no code");
    Code(2, CODE_TYPE_INT, u"9_LIVES", u"9", u"no identifier");
    // The value text is empty, so the number is used: 255 with the hexadecimal flag set comes out
    // as 0xFF.
    Code(2, CODE_TYPE_INT, u"ERR_MASK", u"", u"mask", 255, 1);
    // The blanks around the CODE are trimmed to ERR_BYTE before it is padded and written. The byte
    // type shows in the class exports as the cast in "(byte)7".
    Code(3, CODE_TYPE_BYTE, u" ERR_BYTE ", u"7", u"small");
    // Populate() builds the rows of the grid from its records, so it comes after the last
    // AddRecord().
    core_->m_wndCodeGrid.Populate();
  }
  std::u16string Path(const char* name) { return W(folder_ + name); }

  app_run_setting_s settings_{};
  login_info_s user_{};
  SYSTEMTIME time_{};
  korvath::testing::MessageBoxes boxes_;
  std::unique_ptr<CPlugInColDefCore> core_;
  std::string folder_;
};

// The define lines common to file and clipboard, with bare line feeds. A group opens with its
// number in two digits, and a name is filled up to 30 characters: ERR_NONE has 8, so 22 blanks
// follow, then a tab. Without a comment, as for ERR_NAME, the tab after the value stays but the
// slashes are left out.
const std::string kDefines = "//01\n" + Def("ERR_NONE") + "0\t//no error \xEC\x97\x86\xEC\x9D\x8C\n" + Def("ERR_NAME") +
                             "\"a \\\"b\\\" \\\\ c\"\t\n" + "//02\n" + Def("ERR_QUOTED") +
                             "\"ready\"\t//already quoted\n" + Def("ERR_MASK") + "0xFF\t//mask\n" + "//03\n" +
                             Def("ERR_BYTE") + "7\t//small\n";

// Puts a carriage return before each line feed. Give it text with bare line feeds only, since
// "\r\n" would become "\r\r\n".
std::string Crlf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The path form writes three parts: a head with developer, time and file name, the define lines,
// and the same constants as enums inside a block comment.
TEST_F(ExportTest, DefinesToAFile) {
  SampleCodes();
  EXPECT_EQ(core_->ExportCppDefineToFileOrClipboard(Path("codes.h").c_str(), &time_), 5);
  // The name in "//file : codes" has lost its extension. In the enums the comma stands before each
  // row but the first, so a group's last row needs no special case, and a row without a comment
  // ends right after its value.
  const std::string expected =
      Crlf("\n//developer : dev.kim\n//2026-12-31 04:05:06\n\n//file : codes\n" + kDefines +
           "\n\n/*\nYou can use below enumerations.\n"
           "enum {//01\n\tERR_NONE = 0 //no error \xEC\x97\x86\xEC\x9D\x8C\n\t, ERR_NAME = \"a \\\"b\\\" \\\\ c\"\n};\n"
           "enum {//02\n\tERR_QUOTED = \"ready\" //already quoted\n\t, ERR_MASK = 0xFF //mask\n};\n"
           "enum {//03\n\tERR_BYTE = 7 //small\n};\n\n*/\n");
  EXPECT_EQ(ReadFile(folder_ + "codes.h"), expected);
  EXPECT_EQ(boxes_.Last(), u"Success");
  EXPECT_EQ(boxes_.LastCaption(), u"INFORMATION");
  // The temporary name is the target's name plus ".~tmp"; once the export has succeeded it must be
  // gone.
  EXPECT_FALSE(fs::exists(folder_ + "codes.h.~tmp"));
}

// A null path selects the clipboard, and the time may then be null too. Only the define lines are
// copied, without head or enums, and their line ends stay bare line feeds.
TEST_F(ExportTest, DefinesToTheClipboard) {
  SampleCodes();
  // The earlier text makes sure that the compared text was put there by the export.
  platform::ui::SetClipboardText(u"before");
  EXPECT_EQ(core_->ExportCppDefineToFileOrClipboard(nullptr, nullptr), 5);
  EXPECT_EQ(platform::WideToUtf8(platform::ui::GetClipboardText()), kDefines);
  EXPECT_EQ(boxes_.Last(), u"Success");
}

// No rows are added here. The clipboard keeps its former text when there is nothing to copy, and
// the message changes to the ERROR caption.
TEST_F(ExportTest, AnEmptyListSavesNothing) {
  platform::ui::SetClipboardText(u"before");
  EXPECT_EQ(core_->ExportCppDefineToFileOrClipboard(nullptr, nullptr), 0);
  EXPECT_EQ(platform::ui::GetClipboardText(), u"before");
  EXPECT_EQ(boxes_.Last(), u"Nothing Saved");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  // Unlike the clipboard form, the class export still writes its file: an empty class body named
  // after the file, although the result is 0 and the message says that nothing was saved.
  EXPECT_EQ(core_->ExportDefineClassFile(Path("Empty.cs").c_str(), 0, &time_), 0);
  EXPECT_EQ(boxes_.Last(), u"Nothing Saved");
  EXPECT_EQ(ReadFile(folder_ + "Empty.cs"), "\r\n\r\npublic class Empty {\r\n\r\n}//end of Empty\r\n");
}

// With the words grid as context both exports give 0 even though the code grid has rows. A file
// already at the path does not keep its content: it is there afterwards, but empty.
TEST_F(ExportTest, OtherGridsExportNothing) {
  SampleCodes();
  core_->m_nContextGrid = IDC_COLDEF_WORD_GRID;
  // Both files start with content, so that an empty file afterwards can be told from one that was
  // not touched.
  korvath::testing::WriteFile(folder_ + "codes.h", "old");
  korvath::testing::WriteFile(folder_ + "codes.java", "old");
  EXPECT_EQ(core_->ExportCppDefineToFileOrClipboard(Path("codes.h").c_str(), &time_), 0);
  EXPECT_EQ(core_->ExportDefineClassFile(Path("codes.java").c_str(), 1, &time_), 0);
  EXPECT_TRUE(fs::exists(folder_ + "codes.h"));
  EXPECT_EQ(ReadFile(folder_ + "codes.h"), "");
  EXPECT_EQ(ReadFile(folder_ + "codes.java"), "");
}

// Form 0. The first row of a group carries the full declaration, later rows follow after a comma,
// and "; //finished" closes each group. The head has two blank lines and names neither developer
// nor time.
TEST_F(ExportTest, CSharpClass) {
  SampleCodes();
  EXPECT_EQ(core_->ExportDefineClassFile(Path("ErrorCodes.cs").c_str(), 0, &time_), 5);
  const std::string expected = Crlf(
      "\n\npublic class ErrorCodes {\n"
      "\n\t\t//01\n\tpublic static final int ERR_NONE = 0\t//no error \xEC\x97\x86\xEC\x9D\x8C"
      "\n\t\t, ERR_NAME = a \"b\" \\ c\t// "
      "\n\t\t; //finished\n\t\t//02\n\tpublic static final String ERR_QUOTED = \"ready\"\t//already quoted"
      "\n\t\t, ERR_MASK = 0xFF\t// mask"
      "\n\t\t; //finished\n\t\t//03\n\tpublic static final byte ERR_BYTE = (byte)7\t//small"
      "\n\t\t; //finished\n}//end of ErrorCodes\n");
  EXPECT_EQ(ReadFile(folder_ + "ErrorCodes.cs"), expected);
  EXPECT_EQ(boxes_.Last(), u"Success");
}

// Form 1 differs from form 0 in three places: the head names developer and time, the text of
// ERR_NAME is quoted and escaped, and groups before the last one close with "; //ended" instead of
// "; //finished".
TEST_F(ExportTest, JavaClass) {
  SampleCodes();
  EXPECT_EQ(core_->ExportDefineClassFile(Path("ErrorCodes.java").c_str(), 1, &time_), 5);
  const std::string expected = Crlf(
      "\n//developer : dev.kim\n//2026-12-31 04:05:06\n\npublic class ErrorCodes {\n"
      "\n\t\t//01\n\tpublic static final int ERR_NONE = 0\t//no error \xEC\x97\x86\xEC\x9D\x8C"
      "\n\t\t, ERR_NAME = \"a \\\"b\\\" \\\\ c\"\t// "
      "\n\t\t; //ended\n\t\t//02\n\tpublic static final String ERR_QUOTED = \"ready\"\t//already quoted"
      "\n\t\t, ERR_MASK = 0xFF\t// mask"
      "\n\t\t; //ended\n\t\t//03\n\tpublic static final byte ERR_BYTE = (byte)7\t//small"
      "\n\t\t; //finished\n}//end of ErrorCodes\n");
  EXPECT_EQ(ReadFile(folder_ + "ErrorCodes.java"), expected);
}

// The class name is the file name without its last extension. Characters an identifier cannot hold
// become '_', and a leading digit gets a '_' in front: "2026 codes.cs" gives _2026_codes, and
// "my-codes.v2.cs" gives my_codes_v2, since only ".cs" is cut.
TEST_F(ExportTest, ClassNamesAreIdentifiers) {
  Code(1, CODE_TYPE_INT, u"ONE", u"1", u"");
  struct {
    const char* file;
    const char* head;
  } cases[] = {
      {"2026 codes.cs", "public class _2026_codes {"},
      {"my-codes.v2.cs", "public class my_codes_v2 {"},
  };
  for (const auto& c : cases) {
    core_->ExportDefineClassFile(Path(c.file).c_str(), 0, &time_);
    // Only the head line is searched for, so this test does not depend on how the rows are
    // written.
    EXPECT_NE(ReadFile(folder_ + c.file).find(c.head), std::string::npos) << c.file;
  }
}

// An export whose file cannot be written says "Nothing Saved" and gives 0,
// leaving no file behind.
TEST_F(ExportTest, AFileThatCannotBeWrittenSavesNothing) {
  SampleCodes();
  fs::create_directory(folder_ + "taken.h");  // a folder holds the name
  struct {
    const char* file;
    int form;  // -1 defines, 0 C-Sharp, 1 JAVA
  } cases[] = {{"missing/codes.h", -1}, {"taken.h", -1}, {"missing/Codes.cs", 0}, {"missing/Codes.java", 1}};
  // The cases cover a parent folder that does not exist, for the three output forms, and a target
  // name held by a folder, for the defines.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::u16string path = Path(c.file);
    // A negative form calls the define export; 0 and 1 are passed on as the form of the class
    // export.
    const int rows = c.form < 0 ? core_->ExportCppDefineToFileOrClipboard(path.c_str(), &time_)
                                : core_->ExportDefineClassFile(path.c_str(), c.form, &time_);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(boxes_.Last(), u"Nothing Saved");
    EXPECT_FALSE(fs::exists(folder_ + c.file + ".~tmp"));
  }
  // The export must not create the parent folder on its way to failing.
  EXPECT_FALSE(fs::exists(folder_ + "missing"));
  // The folder that holds the name must survive; it may not be removed to make room for the file.
  EXPECT_TRUE(fs::is_directory(folder_ + "taken.h"));
}

// Takes over the core and folder of ExportTest. The context grid stays on the code grid, and the
// string files are written all the same, so this export does not depend on m_nContextGrid.
class StringFilesTest : public ExportTest {
 protected:
  // The languages come in the order English, Korean, Chinese, Japanese, Vietnamese, Thai, which is
  // not the order of the folder table in the test below. The code is passed twice to the record.
  void Word(const char16_t* code, const char16_t* eng, const char16_t* kor, const char16_t* chn, const char16_t* jpn,
            const char16_t* vtn, const char16_t* tha) {
    core_->m_wndWordGrid.AddRecord(new CLanguageCodeRecord2(0, 3, 1, WORD_GROUP_STRINGS, 1, 0, 0, 0, 0, code, code,
                                                            nullptr, eng, kor, chn, jpn, vtn, tha, nullptr, nullptr,
                                                            nullptr, 0));
  }
  void SampleWords() {
    // Outer blanks are cut and the markup characters escaped, so the English text becomes "Tasks
    // &amp; &lt;More&gt;".
    Word(u"app_name", u" Tasks & <More> ", u"작업", u"任务", u"タスク", u"Nhiệm vụ", u"งาน");
    // A code of blanks only gives no line in any of the files, although the row has an English
    // text.
    Word(u"  ", u"not written", u"", u"", u"", u"", u"");
    // Text that looks escaped already is treated as plain text: its '&' is escaped again, giving
    // "&amp;lt;". An importer can then restore exactly what the user typed.
    Word(u"less", u"a &lt; b", u"가 < 나", u"", u"", u"", u"");
    core_->m_wndWordGrid.Populate();
  }
  // The frame shared by the expected files: a UTF-8 byte-order mark, the resources element and
  // CRLF line ends.
  static std::string File(const std::string& lines) {
    return "\xEF\xBB\xBF<resources>\r\n" + lines + "</resources>\r\n";
  }
};

TEST_F(StringFilesTest, SevenLanguageFoldersWithEscapes) {
  SampleWords();
  // Only "values" exists beforehand; the export has to create the six folders beside it.
  fs::create_directories(folder_ + "res/values");
  // The result is 0 although the files are written, so it must not be read as a count of rows or
  // files.
  EXPECT_EQ(core_->ExportLanguageXMLs(W(folder_ + "res/values/strings.xml").c_str()), 0);
  // The English text goes to two folders, the plain "values" as the default and "values-en".
  const std::string english = File(
      "\t<string name=\"app_name\">Tasks &amp; &lt;More&gt;</string>\r\n"
      "\t<string name=\"less\">a &amp;lt; b</string>\r\n");
  // A word without a translation is written as an empty element. It neither disappears from the
  // file nor falls back to the English text, as "less" shows for Japanese, Vietnamese, Thai and
  // Chinese.
  struct {
    const char* folder;
    std::string content;
  } cases[] = {
      {"values", english},
      {"values-en", english},
      {"values-ko", File("\t<string name=\"app_name\">\xEC\x9E\x91\xEC\x97\x85</string>\r\n"
                         "\t<string name=\"less\">\xEA\xB0\x80 &lt; \xEB\x82\x98</string>\r\n")},
      {"values-ja", File("\t<string name=\"app_name\">\xE3\x82\xBF\xE3\x82\xB9\xE3\x82\xAF</string>\r\n"
                         "\t<string name=\"less\"></string>\r\n")},
      {"values-vi", File("\t<string name=\"app_name\">Nhi\xE1\xBB\x87m v\xE1\xBB\xA5</string>\r\n"
                         "\t<string name=\"less\"></string>\r\n")},
      {"values-th", File("\t<string name=\"app_name\">\xE0\xB8\x87\xE0\xB8\xB2\xE0\xB8\x99</string>\r\n"
                         "\t<string name=\"less\"></string>\r\n")},
      {"values-zh", File("\t<string name=\"app_name\">\xE4\xBB\xBB\xE5\x8A\xA1</string>\r\n"
                         "\t<string name=\"less\"></string>\r\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFile(folder_ + "res/" + c.folder + "/strings.xml"), c.content) << c.folder;
  // Counting the folders proves that none was created beyond those in the table.
  int folders = 0;
  for (const auto& e : fs::directory_iterator(folder_ + "res")) folders += e.is_directory() ? 1 : 0;
  EXPECT_EQ(folders, 7);
}

// The path may name any one language folder. The export works from the folder above it, so a path
// in "values-ko" still fills the plain folder and the other languages.
TEST_F(StringFilesTest, AFileInALanguageFolderNamesTheSameSet) {
  SampleWords();
  fs::create_directories(folder_ + "res/values-ko");
  core_->ExportLanguageXMLs(W(folder_ + "res/values-ko/strings.xml").c_str());
  for (const char* f : {"values", "values-en", "values-ko", "values-ja", "values-vi", "values-th", "values-zh"})
    EXPECT_TRUE(fs::exists(folder_ + "res/" + f + "/strings.xml")) << f;
}

// The key stands inside a quoted attribute, so its quotes must be escaped as well as the angle
// brackets; a bare quote would end the attribute early.
TEST_F(StringFilesTest, KeysStayAttributeValues) {
  Word(u"say \"hi\" <now>", u"hi", u"", u"", u"", u"", u"");
  core_->m_wndWordGrid.Populate();
  fs::create_directories(folder_ + "res/values");
  core_->ExportLanguageXMLs(W(folder_ + "res/values/strings.xml").c_str());
  EXPECT_EQ(ReadFile(folder_ + "res/values/strings.xml"),
            File("\t<string name=\"say &quot;hi&quot; &lt;now&gt;\">hi</string>\r\n"));
}

}  // namespace
