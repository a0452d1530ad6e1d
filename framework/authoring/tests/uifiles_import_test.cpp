// Imports of the column-definition dialog: constants from the first sheet of a
// workbook (.xlsx and .xls) into the error-code list, and the string resource
// files of the language folders into the words dictionary.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "platform/ui/app.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::WriteFile;

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }
// The view is built from a pointer and so ends at the first NUL. Comparing as UTF-8 lets the
// expected texts be ordinary string literals.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString())); }

// The fixture gives each test an empty code grid and an empty folder. As in the export tests,
// core_ is declared after the settings and the user whose addresses it receives, so it goes first
// on destruction.
class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    folder_ = korvath::testing::MakeTempDir("uifiles_import") + "/";
    // Imported code rows must carry this number in their CODE_CELL_COM cell, where the workbook
    // test looks for it.
    user_.com_idx = 3;
    core_ = std::make_unique<CPlugInColDefCore>(&settings_, nullptr);
    core_->SetUserInfo(&user_);
    core_->SetUpWordGrids();
    core_->m_nContextGrid = IDC_COLDEF_CODE_GRID;
  }
  // Returns the records in list order, and they still belong to the grid. A record of another type
  // would show up as a null entry, so the size counts all records.
  std::vector<CDefineCodeRecord*> Codes() {
    std::vector<CDefineCodeRecord*> out;
    CXTPReportRecords* records = core_->m_wndCodeGrid.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) out.push_back(dynamic_cast<CDefineCodeRecord*>(records->GetAt(i)));
    return out;
  }
  // The words read (the empty rows the grid keeps for new entries left out).
  std::vector<CLanguageCodeRecord2*> Words() {
    // The pointers belong to the grid. The string file import replaces the list, so call this
    // again after an import and do not keep an older result.
    std::vector<CLanguageCodeRecord2*> out;
    CXTPReportRecords* records = core_->m_wndWordGrid.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* r = dynamic_cast<CLanguageCodeRecord2*>(records->GetAt(i)); r && !r->GetCode().IsEmpty())
        out.push_back(r);
    return out;
  }
  // The error-code rows shown (group heading rows left out).
  int ShownCodeRows() {
    int shown = 0;
    // Rows are what the grid displays, records are what it stores. Counting rows therefore also
    // shows whether the grid was populated after the import.
    CXTPReportRows* rows = core_->m_wndCodeGrid.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i) && dynamic_cast<CDefineCodeRecord*>(rows->GetAt(i)->GetRecord())) ++shown;
    return shown;
  }
  // The captions of the "Group" column's list, with their numbers.
  std::vector<std::pair<std::string, int>> GroupChoices() {
    std::vector<std::pair<std::string, int>> out;
    // The list offers the choices for the column's cells: each entry pairs a caption with the
    // number that the records store as their group.
    CXTPReportRecordItemConstraints* list =
        core_->m_wndCodeGrid.GetColumns()->Find(CODE_CELL_GROUP)->GetEditOptions()->GetConstraints();
    for (int i = 0; i < list->GetCount(); ++i)
      out.emplace_back(U8(list->GetAt(i)->m_strConstraint), static_cast<int>(list->GetAt(i)->m_dwData));
    return out;
  }

  app_run_setting_s settings_{};
  login_info_s user_{};
  korvath::testing::MessageBoxes boxes_;
  std::unique_ptr<CPlugInColDefCore> core_;
  std::string folder_;
};

// A workbook in the import's layout: five leading rows, then group, constant,
// type, hexadecimal flag, value, comment, local comment and sample in columns
// 1 to 8.
std::string MakeWorkbook(const std::string& path, platform::workbook::BookKind kind) {
  using namespace platform::workbook;
  std::unique_ptr<Book> book = Book::Create(kind);
  Sheet* sheet = book->addSheet(u"codes");
  // The texts in rows 0 and 4 lie within the five leading rows. If the import began too early,
  // these headings would come in as constants and the count would no longer be 4.
  sheet->writeStr(0, 1, u"Error codes");
  sheet->writeStr(4, 1, u"Group");
  sheet->writeStr(4, 2, u"CODE");
  // Each row has its case: "a" joins group "A" whatever its letter case; an unknown type becomes
  // 0; "C" has no constant, so the row is skipped but its group is opened; the empty group of the
  // last row continues "C"; and 2.7 counts as a set hexadecimal flag.
  struct {
    const char16_t *group, *code, *type;
    double hex;
    const char16_t *value, *eng, *local, *sample;
  } rows[] = {
      {u"A", u"ERR_A1", u"int", 1, u"0x10", u"first", u"첫째", u"if (e == ERR_A1)"},
      {u"a", u"ERR_A2", u"String", 0, u"two", u"second", u"", u""},
      {u"B", u"ERR_B1", u"no such type", 0, u"3", u"", u"", u""},
      {u"C", u"", u"int", 0, u"4", u"no constant", u"", u""},
      {u"", u"ERR_C1", u"byte", 2.7, u"5", u"", u"", u""},
  };
  // Rows count from 0, so 5 is the first row after the five leading ones.
  int r = 5;
  for (const auto& row : rows) {
    // The null entry keeps the place of the hexadecimal flag, so that index c still belongs to
    // column c + 1. The flag is written separately as a number.
    const char16_t* texts[] = {row.group, row.code, row.type, nullptr, row.value, row.eng, row.local, row.sample};
    for (int c = 0; c < 8; ++c)
      if (texts[c] && *texts[c]) sheet->writeStr(r, c + 1, texts[c]);
    sheet->writeNum(r, 4, row.hex);
    ++r;
  }
  // A function that returns a value cannot use ASSERT_TRUE, so a failed save is reported here and
  // the test runs on.
  EXPECT_TRUE(book->save(W(path))) << book->errorMessage();
  return path;
}

class WorkbookImportTest : public ImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkbookImportTest, RowsAreAppendedWithTheirGroups) {
  const std::string name = std::string("codes.") + GetParam();
  // The comparison minds letter case, so only "xlsx" gives an Xml book. The "XLSX" case writes a
  // Binary book under the name codes.XLSX, and its import must give the same rows.
  const auto kind = name.size() > 5 && name.substr(name.size() - 5) == ".xlsx" ? platform::workbook::BookKind::Xml
                                                                               : platform::workbook::BookKind::Binary;
  const std::string path = MakeWorkbook(folder_ + name, kind);
  // A row from before the import, with index 41 and group 7. It must stay first in the list,
  // because the import appends.
  core_->m_wndCodeGrid.AddRecord(
      new CDefineCodeRecord(41, 3, 1, 7, 0, 1, 1, CODE_TYPE_INT, u"KEPT", u"", 0, u"", u"", u"1", u"1", u"", 0, 0, 0));
  // Four of the five data rows count; the one without a constant does not.
  EXPECT_EQ(core_->ImportDefineCodesFromWorkbook(W(path).c_str()), 4);

  const std::vector<CDefineCodeRecord*> rows = Codes();
  // ASSERT stops the test here, since the loop below would otherwise index past the end.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(U8(rows[0]->GetCode()), "KEPT");
  struct {
    const char* code;
    int group, type, hex;
    const char *value, *eng, *local, *sample;
  } expected[] = {
      {"ERR_A1", 1, CODE_TYPE_INT, 1, "0x10", "first", "첫째", "if (e == ERR_A1)"},
      {"ERR_A2", 1, CODE_TYPE_STRING, 0, "two", "second", "", ""},
      {"ERR_B1", 2, 0, 0, "3", "", "", ""},
      {"ERR_C1", 3, CODE_TYPE_BYTE, 1, "5", "", "", ""},
  };
  // The offset of one steps over the KEPT row.
  for (size_t i = 0; i < 4; ++i) {
    CDefineCodeRecord* r = rows[i + 1];
    const auto& e = expected[i];
    SCOPED_TRACE(e.code);
    EXPECT_EQ(U8(r->GetCode()), e.code);
    EXPECT_EQ(r->GetGroup(), e.group);
    EXPECT_EQ(r->GetDataType(), e.type);
    EXPECT_EQ(r->GetCheckValue(CODE_CELL_HEX) != 0, e.hex != 0);
    // The value column fills both title cells with the same text.
    EXPECT_EQ(U8(r->GetTextValue(CODE_CELL_TITLE)), e.value);
    EXPECT_EQ(U8(r->GetTextValue(CODE_CELL_TITLE_ENG)), e.value);
    EXPECT_EQ(U8(r->GetTextValue(CODE_CELL_COMMENT_ENG)), e.eng);
    EXPECT_EQ(U8(r->GetTextValue(CODE_CELL_COMMENT)), e.local);
    EXPECT_EQ(U8(r->GetTextValue(CODE_CELL_SAMPLE)), e.sample);
    // New rows carry index 0, unlike the 41 of the row that was there before.
    EXPECT_EQ(r->GetCodeIdx(), 0u);
    EXPECT_EQ(static_cast<int>(r->GetNumberValue(CODE_CELL_COM)), 3);
    EXPECT_EQ(r->GetCheckValue(CODE_CELL_USE), 0);
    // The value stays text only: even "0x10" with its flag set leaves the number cell at 0.
    EXPECT_EQ(r->GetNumberValue(CODE_CELL_VALUE), 0.0);
  }
  // The group list holds the workbook's groups only ("C" names a row that is
  // skipped but still starts its group).
  EXPECT_EQ(GroupChoices(), (std::vector<std::pair<std::string, int>>{{"A", 1}, {"B", 2}, {"C", 3}}));
  // The kept row and the four new ones are shown without a call to Populate() here, so the import
  // has to refresh the grid itself.
  EXPECT_EQ(ShownCodeRows(), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkbookImportTest, ::testing::Values("xlsx", "XLSX", "xls"));

// The group list is rebuilt by a successful import, so it is compared as well as the rows: a
// failed one must leave both as they were. The cases are a damaged file of either extension and a
// missing file.
TEST_F(ImportTest, AWorkbookThatCannotBeReadChangesNothing) {
  const auto before = GroupChoices();
  struct {
    const char* name;
    const char* bytes;
  } cases[] = {{"broken.xlsx", "PK\x03\x04 not a package"}, {"broken.xls", "plain text"}};
  for (const auto& c : cases) {
    WriteFile(folder_ + c.name, c.bytes);
    EXPECT_EQ(core_->ImportDefineCodesFromWorkbook(W(folder_ + c.name).c_str()), 0) << c.name;
  }
  EXPECT_EQ(core_->ImportDefineCodesFromWorkbook(W(folder_ + "missing.xlsx").c_str()), 0);
  EXPECT_EQ(GroupChoices(), before);
  EXPECT_TRUE(Codes().empty());
}

// With the words grid as context the rows still go into the code grid. Context 0 is refused with
// result 0, and the four rows of the first import stay without being doubled.
TEST_F(ImportTest, TheWorkbookImportNeedsACodeOrWordsContext) {
  const std::string path = MakeWorkbook(folder_ + "codes.xlsx", platform::workbook::BookKind::Xml);
  core_->m_nContextGrid = IDC_COLDEF_WORD_GRID;
  EXPECT_EQ(core_->ImportDefineCodesFromWorkbook(W(path).c_str()), 4);
  EXPECT_EQ(Codes().size(), 4u);
  core_->m_nContextGrid = 0;
  EXPECT_EQ(core_->ImportDefineCodesFromWorkbook(W(path).c_str()), 0);
  EXPECT_EQ(Codes().size(), 4u);
}

// ---- string resource files

std::string Resources(const std::string& lines) { return "<resources>\r\n" + lines + "</resources>\r\n"; }

TEST_F(ImportTest, StringFilesOfEveryLanguageFolder) {
  // This word occurs in none of the files, so it has to be gone after the import.
  core_->m_wndWordGrid.AddRecord(new CLanguageCodeRecord2(5, 3, 1, WORD_GROUP_STRINGS, 1, 0, 0, 0, 0, u"old", u"old",
                                                          nullptr, u"old", nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, 0));
  // The plain folder with a byte-order mark, Korean in the ANSI code page
  // (CP949) without one, Japanese as UTF-8 with one; no "en", "vi", "th",
  // "zh" files.
  WriteFile(folder_ + "res/values/strings.xml",
            "\xEF\xBB\xBF" + Resources("\t<string name=\"app_name\">Tasks &amp; more</string>\r\n"
                                       "\t<string name=\"quit\">Quit</string>\r\n"));
  WriteFile(folder_ + "res/values-ko/strings.xml",
            Resources("\t<string name=\"app_name\">\xC0\xDB\xBE\xF7</string>\r\n"));
  WriteFile(folder_ + "res/values-ja/strings.xml",
            "\xEF\xBB\xBF" + Resources("\t<string name=\"quit\">\xE7\xB5\x82\xE4\xBA\x86</string>\r\n"));
  // The result counts the files read, here "values", "values-ko" and "values-ja", and not the
  // words. The named path only leads to the set; the other folders are read too.
  EXPECT_EQ(core_->ImportLanguageXMLs(W(folder_ + "res/values-ko/strings.xml").c_str()), 3);

  const std::vector<CLanguageCodeRecord2*> words = Words();
  ASSERT_EQ(words.size(), 2u);  // the former list was replaced by the first file
  EXPECT_EQ(U8(words[0]->GetCode()), "app_name");
  // The escape is undone on reading, and the text of the plain folder lands in the English column.
  EXPECT_EQ(U8(words[0]->GetTextValue(WORD_CELL_ENG)), "Tasks & more");
  EXPECT_EQ(U8(words[0]->GetTextValue(WORD_CELL_KOR)), "작업");
  EXPECT_EQ(U8(words[1]->GetCode()), "quit");
  // Files are joined by the name attribute: the Japanese file holds only "quit", so its text must
  // reach the second word and not the first.
  EXPECT_EQ(U8(words[1]->GetTextValue(WORD_CELL_JPN)), "終了");
}

// Two ways to find nothing: the folder is there without a file, or the path has no folder part
// from which the set could be found. Both give 0.
TEST_F(ImportTest, WithoutAnyFileNothingIsRead) {
  fs::create_directories(folder_ + "res/values");
  EXPECT_EQ(core_->ImportLanguageXMLs(W(folder_ + "res/values/strings.xml").c_str()), 0);
  EXPECT_EQ(core_->ImportLanguageXMLs(u"strings.xml"), 0);
}

// Writes one word in six languages and reads it back, with markup characters in the English and
// Korean texts, so escaping and unescaping must cancel out.
TEST_F(ImportTest, ExportedStringFilesReadBack) {
  core_->m_wndWordGrid.AddRecord(new CLanguageCodeRecord2(0, 3, 1, WORD_GROUP_STRINGS, 1, 0, 0, 0, 0, u"cmp", u"cmp",
                                                          nullptr, u"a < b & c", u"가 > 나", u"中", u"日", u"Việt",
                                                          u"ไทย", nullptr, nullptr, nullptr, 0));
  core_->m_wndWordGrid.Populate();
  fs::create_directories(folder_ + "res/values");
  core_->ExportLanguageXMLs(W(folder_ + "res/values/strings.xml").c_str());
  // Seven files for six languages, because English is stored in both "values" and "values-en".
  EXPECT_EQ(core_->ImportLanguageXMLs(W(folder_ + "res/values/strings.xml").c_str()), 7);
  const std::vector<CLanguageCodeRecord2*> words = Words();
  // The key occurs in each of the seven files but must give a single word, with each language in
  // its own cell.
  ASSERT_EQ(words.size(), 1u);
  const std::pair<int, const char*> cells[] = {{WORD_CELL_ENG, "a < b & c"}, {WORD_CELL_KOR, "가 > 나"},
                                               {WORD_CELL_CHN, "中"},        {WORD_CELL_JPN, "日"},
                                               {WORD_CELL_VTN, "Việt"},      {WORD_CELL_THA, "ไทย"}};
  for (const auto& [cell, text] : cells) EXPECT_EQ(U8(words[0]->GetTextValue(cell)), text) << cell;
}

}  // namespace
