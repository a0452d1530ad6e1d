// The export and import commands of the column-definition dialog's menus, run
// through its command table: the file each asks for and what it then does.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "coldef_dlg_fixture.h"
#include "coldef_word_records.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"

namespace {

namespace fs = std::filesystem;
using coldef_test::ColDefDlgTest;

// Whether `text` has the form of `pattern`, in which '#' stands for a digit.
bool HasForm(const std::string& text, const std::string& pattern) {
  // Equal lengths are required first, so the loop can index both strings with one counter.
  // "########_######.h" accepts "12345678_123456.h" but not a name one digit shorter. A pattern
  // without '#' demands an exact match, and the '*' in "*.xls" is an ordinary character here.
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (pattern[i] == '#' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
  return true;
}

class ExportCommandsTest : public ColDefDlgTest {
 protected:
  // The hooks set by the tests outlive the test bodies, and some capture locals by reference.
  // Clearing the hook here, before the base class tears down, keeps a later file dialog from
  // calling into variables that are gone.
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    ColDefDlgTest::TearDown();
  }
};

TEST_F(ExportCommandsTest, EachCommandAsksForItsFile) {
  CPlugInColDefDlg& dlg = Open();
  dlg.m_wndCodeGrid.ResetContent();
  dlg.m_wndCodeGrid.AddRecord(new CDefineCodeRecord(0, 1, 0, 1, 0, 1, 0, CODE_TYPE_INT, u"ERR_ONE", u"", 0, u"one", u"",
                                                    u"1", u"1", u"", 0, 0, 0));
  dlg.m_wndCodeGrid.Populate();
  // The workbook export takes its suggested name from this choice: digits for the code grid here,
  // "strings.xlsx" for the word grid in the next test.
  dlg.m_nContextGrid = IDC_COLDEF_CODE_GRID;
  const std::string out = korvath::testing::MakeTempDir("uifiles_cmds") + "/";
  fs::create_directories(out + "res/values");

  struct {
    UINT id;
    bool open;
    const char16_t* ext;
    const char* name;  // its form ('#' a digit)
    const char16_t* firstFilter;
    int filterCount;
    const char* chosen;  // the file handed back
    bool written;        // the command writes that file
  } cases[] = {
      {CPlugInColDefDlg::ID_COLDEF_EXPORT_CPP, false, u"*.h", "########_######.h", u"C/C++ Header files (*.h)|*.h", 2,
       "codes.h", true},
      {CPlugInColDefDlg::ID_COLDEF_EXPORT_CSHARP, false, u"*.cs", "########_######.cs", u"C-Sharp files (*.cs)|*.cs", 3,
       "Codes.cs", true},
      {CPlugInColDefDlg::ID_COLDEF_EXPORT_JAVA, false, u"*.java", "########_######.java", u"JAVA files (*.java)|*.java",
       3, "Codes.java", true},
      {CPlugInColDefDlg::ID_COLDEF_EXPORT_EXCEL, false, u"*.xls", "########_######.xlsx",
       u"MS-Excel files (*.xls;*.xlsx)|*.xls;*.xlsx", 2, "codes.xlsx", false},
      {CPlugInColDefDlg::ID_COLDEF_EXPORT_XML, false, u"*.xml", "strings.xml", u"XML String files (*.xml)|*.xml", 2,
       "res/values/strings.xml", true},
      {CPlugInColDefDlg::ID_COLDEF_IMPORT_EXCEL, true, u"*.xls", "*.xls", u"Excel files (*.xls)|*.xls", 3, "codes.h",
       true},
      {CPlugInColDefDlg::ID_COLDEF_IMPORT_XML, true, u"*.xml", "strings.xml", u"String XML files (*.xml)|*.xml", 2,
       "res/values/strings.xml", true},
  };
  // The cases share one directory and must keep this order. The two import rows pick codes.h and
  // strings.xml, which the export rows before them have left there, so for an import `written`
  // means that the file is still present afterwards.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<platform::ui::FileDialogRequest> asked;
    // The hook stands in for the user: it records the request, hands back one path and returns
    // true to accept. It captures `asked` and `c` by reference, so each pass has to install its
    // own.
    platform::ui::SetFileDialogTestHook(
        [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          asked.push_back(r);
          chosen.push_back(platform::Utf8ToWide(out + c.chosen));
          return true;
        });
    Click(c.id);
    // Fatal on failure, because the next line reads the first element; the filter count below is
    // fatal for the same reason.
    ASSERT_EQ(asked.size(), 1u);
    const auto& r = asked[0];
    EXPECT_EQ(r.open, c.open);
    EXPECT_EQ(r.defaultExt, c.ext);
    EXPECT_TRUE(HasForm(platform::WideToUtf8(r.initialName), c.name)) << platform::WideToUtf8(r.initialName);
    ASSERT_EQ(static_cast<int>(r.filters.size()), c.filterCount);
    // Each filter is a pair of label and pattern, joined here with '|' so that one literal checks
    // both.
    EXPECT_EQ(r.filters[0].first + u"|" + r.filters[0].second, c.firstFilter);
    EXPECT_EQ(fs::exists(out + c.chosen), c.written);
  }
  // The workbook export writes nothing and says so.
  EXPECT_NE(std::find(boxes_.Texts().begin(), boxes_.Texts().end(), u"Nothing Saved"), boxes_.Texts().end());
  EXPECT_NE(korvath::testing::ReadFile(out + "codes.h").find("#define ERR_ONE"), std::string::npos);
  // The path chosen was in res/values, yet the values-zh sibling is read, a directory this test
  // never creates itself. The three bytes are the UTF-8 byte order mark.
  EXPECT_EQ(korvath::testing::ReadFile(out + "res/values-zh/strings.xml").substr(0, 3), "\xEF\xBB\xBF");

  // Cancelled: nothing happens.
  platform::ui::SetFileDialogTestHook(
      [](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) { return false; });
  // Boxes from the loop are still counted, so only a change from this number shows that the
  // cancelled command spoke.
  const size_t boxes = boxes_.shown.size();
  // The first case wrote this file; unless it is removed, the check after the click would fail
  // even when nothing is written.
  fs::remove(out + "codes.h");
  Click(CPlugInColDefDlg::ID_COLDEF_EXPORT_CPP);
  EXPECT_FALSE(fs::exists(out + "codes.h"));
  EXPECT_EQ(boxes_.shown.size(), boxes);
}

TEST_F(ExportCommandsTest, TheWorkbookExportNamesStringsForTheWords) {
  CPlugInColDefDlg& dlg = Open();
  dlg.m_nContextGrid = IDC_COLDEF_WORD_GRID;
  std::u16string name;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>&) {
    name = r.initialName;
    // Returning false cancels the dialog once the name is captured. If no dialog opened, `name`
    // would stay empty and the comparison below would fail.
    return false;
  });
  Click(CPlugInColDefDlg::ID_COLDEF_EXPORT_EXCEL);
  EXPECT_EQ(name, u"strings.xlsx");
}

TEST_F(ExportCommandsTest, CopyDefinesPutsThemOnTheClipboard) {
  CPlugInColDefDlg& dlg = Open();
  dlg.m_wndCodeGrid.ResetContent();
  dlg.m_wndCodeGrid.AddRecord(new CDefineCodeRecord(0, 1, 0, 1, 0, 1, 0, CODE_TYPE_STRING, u"GREETING", u"", 0, u"",
                                                    u"", u"hi", u"hi", u"", 0, 0, 0));
  dlg.m_wndCodeGrid.Populate();
  dlg.m_nContextGrid = IDC_COLDEF_CODE_GRID;
  Click(CPlugInColDefDlg::ID_COLDEF_COPY_CPP);
  // The record holds hi without quotes, and the copied define adds them for this string-type code.
  // Spaces and tabs are compared exactly, so a change in column padding fails here.
  EXPECT_EQ(platform::ui::GetClipboardText(), u"//01\n#define GREETING                      \t\"hi\"\t\n");
  EXPECT_EQ(boxes_.Last(), u"Success");
}

}  // namespace
