// The error-code and terminology list: loading PROJECT_ENUMS with filters,
// the download of the server's code list under a project index, and the
// import of constants from source text and the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../authoring_db.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "plugin_coldef_dlg.h"
#include "str_clipboard.h"
#include "web_page_wnd.h"
#include "webapi_standin.h"

namespace {

using authoring_test::Db;
using authoring_test::Wide;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;

// Turns grid text into UTF-8 so that it can be compared with narrow literals and printed readably
// when a check fails.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString())); }

class CodesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    api_ = new WebApiStandIn();
    ASSERT_TRUE(api_->Start()) << api_->last_error();
  }
  static void TearDownTestSuite() {
    // The host is unset before the server is deleted, so that no later load is sent to an address
    // where nothing listens.
    GfxSetMakerWebHost(nullptr);
    delete api_;
    api_ = nullptr;
  }
  void SetUp() override {
    // The server outlives a single test, so routes and recorded requests of the previous test have
    // to be dropped here.
    api_->ClearRoutes();
    api_->ClearRequests();
    GfxSetMakerWebHost(platform::Utf8ToWide(api_->host_port()).c_str());
    path_ = authoring_test::CopyOfStagedDatabase("words_codes");
    ASSERT_FALSE(path_.empty());
    db_ = kv_authoring::OpenAuthoringDb(Wide(path_).c_str());
    ASSERT_NE(db_, nullptr);
    // The tests insert rows under fixed indexes and compare whole lists, so the staged rows must
    // be gone first.
    ASSERT_EQ(sqlite3_exec(db_, "DELETE FROM PROJECT_ENUMS", nullptr, nullptr, nullptr), SQLITE_OK);
    user_.com_idx = 3;
    user_.user_idx = 77;
    user_.level = 50;
    // The core is handed the addresses of settings_ and user_, so both must outlive it. A later
    // change to user_ takes effect without another SetUserInfo, which LoadFilters relies on when
    // it lowers the level.
    core_ = std::make_unique<CPlugInColDefCore>(&settings_, nullptr);
    core_->SetUserInfo(&user_);
    core_->SetUpWordGrids();
  }
  void TearDown() override {
    // The core goes first, while the handle that was passed to its loads is still open.
    core_.reset();
    kv_authoring::CloseAuthoringDb(db_);
  }
  // Inserts one code; the columns without a parameter get fixed values that LoadFilters reads
  // back, such as num 4096 and data_type 7. The texts go into the SQL unescaped, so they must not
  // contain an apostrophe. A failing ASSERT_EQ leaves only this helper, not the calling test.
  void AddCode(int idx, int company, int project, int group, const char* code, const char* title,
               const char* titleEng) {
    const std::string sql =
        "INSERT INTO PROJECT_ENUMS (code_idx, com_idx, project_idx, group_idx, code, title, "
        "title_eng, num, data_type, description, importance, ref_id, sub_idx, is_valid) VALUES (" +
        std::to_string(idx) + ", " + std::to_string(company) + ", " + std::to_string(project) + ", " +
        std::to_string(group) + ", '" + code + "', '" + title + "', '" + titleEng + "', 4096, 7, 'local', 2, 5, 1, 1)";
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Returns the records in grid order, the trailing blank row included. The pointers belong to the
  // grid, so they should be fetched again after a load that rebuilds it.
  std::vector<CDefineCodeRecord*> Rows() {
    std::vector<CDefineCodeRecord*> out;
    CXTPReportRecords* records = core_->m_wndCodeGrid.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) out.push_back(dynamic_cast<CDefineCodeRecord*>(records->GetAt(i)));
    return out;
  }
  // The blank row appears here as an empty string, which is why the expected lists end with "".
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (CDefineCodeRecord* r : Rows()) out.push_back(U8(r->GetCode()));
    return out;
  }
  CString GroupCaption(int group) {
    CXTPReportRecordItemConstraint* c =
        core_->m_wndCodeGrid.GetColumns()->Find(CODE_CELL_GROUP)->GetEditOptions()->FindConstraint(group);
    return c ? c->m_strConstraint : CString(u"<none>");
  }

  static WebApiStandIn* api_;
  std::string path_;
  sqlite3* db_ = nullptr;
  app_run_setting_s settings_ = {};
  login_info_s user_ = {};
  std::unique_ptr<CPlugInColDefCore> core_;
};

WebApiStandIn* CodesTest::api_ = nullptr;

// The low hex digit of the filter picks the group, with 0 for all groups, and 0x10 limits the list
// to the user's company. So 0x12 asks for group 2 of company 3.
TEST_F(CodesTest, LoadFilters) {
  AddCode(1, 3, 1, 2, "ERR_OPEN", "Open failed", "open");
  AddCode(2, 3, 1, 1, "ERR_READ", "Read failed", "read");
  AddCode(3, 8, 1, 2, "ERR_OTHER", "Other company", "other");
  // Company 8 differs from the user's 3, so this row has to drop out as soon as 0x10 is set.
  AddCode(4, 3, 2, 2, "TERM_NOTE", "Note", "Open term");

  // The expected order is by group before index: ERR_READ has index 2 but group 1, so it precedes
  // ERR_OPEN of group 2.
  const struct {
    int filter;
    const char16_t* search;
    std::vector<std::string> codes;
  } cases[] = {
      {0, u"", {"ERR_READ", "ERR_OPEN", "ERR_OTHER", "TERM_NOTE"}},
      {0x12, u"", {"ERR_OPEN", "TERM_NOTE"}},  // the user's company, group 2
      {0x02, u"", {"ERR_OPEN", "ERR_OTHER", "TERM_NOTE"}},
      {0x10, u" Open ", {"ERR_OPEN", "TERM_NOTE"}},  // own company: code, title or English title
      {0, u"Open", {"ERR_OPEN"}},                    // all companies: code or title
      {0, u"failed", {"ERR_READ", "ERR_OPEN"}},
      {0, u"nothing", {}},
  };
  // The cases share one core, so each load also has to clear the rows of the one before. The
  // returned count leaves out the blank row: filter 0 returns 4 and shows 5 rows.
  for (const auto& c : cases) {
    core_->m_strSearchKeyword = c.search;
    EXPECT_EQ(core_->LoadProjectCodeList(db_, 1, c.filter, 0), static_cast<int>(c.codes.size())) << c.filter;
    std::vector<std::string> codes = Codes();
    // This has to stop the test on a mismatch, because back() and pop_back() below need at least
    // one row. The search for "nothing" leaves exactly one, the blank.
    ASSERT_EQ(codes.size(), c.codes.size() + 1);  // the blank row follows
    EXPECT_EQ(codes.back(), "");
    codes.pop_back();
    EXPECT_EQ(codes, c.codes) << c.filter;
    CDefineCodeRecord* blank = core_->m_pNewCodeRow;
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank, Rows().back());
    EXPECT_EQ(blank->GetNumberValue(CODE_CELL_SUB), 1);
    // The blank row takes the user's company, even when the list shows rows of company 8.
    EXPECT_EQ(blank->GetNumberValue(CODE_CELL_COM), 3);
    // Numbering runs on from the loaded rows, so after four codes the blank row is number 5.
    EXPECT_EQ(blank->GetNumberValue(CODE_CELL_SEQ), static_cast<double>(c.codes.size() + 1));
    EXPECT_EQ(blank->GetCheckValue(CODE_CELL_USE), 0);
  }
  // The last case left "nothing" as the keyword, which would keep this load empty.
  core_->m_strSearchKeyword = u"";
  core_->LoadProjectCodeList(db_, 1, 0, 0);
  // ERR_READ of group 1 is at index 0, so ERR_OPEN is at index 1 and carries sequence number 2.
  CDefineCodeRecord* open = Rows()[1];
  EXPECT_EQ(open->GetCodeIdx(), 1u);
  EXPECT_EQ(open->GetNumberValue(CODE_CELL_SEQ), 2);
  EXPECT_EQ(open->GetGroup(), 2);
  EXPECT_EQ(open->GetDataType(), 7);
  EXPECT_EQ(open->GetNumberValue(CODE_CELL_VALUE), 4096);
  EXPECT_EQ(open->GetNumberValue(CODE_CELL_REF), 5);
  EXPECT_EQ(open->GetNumberValue(CODE_CELL_IMPORTANCE), 2);
  EXPECT_EQ(open->GetTextValue(CODE_CELL_TITLE), CString(u"Open failed"));
  EXPECT_EQ(open->GetTextValue(CODE_CELL_TITLE_ENG), CString(u"open"));
  EXPECT_EQ(open->GetTextValue(CODE_CELL_COMMENT), CString(u"local"));
  EXPECT_EQ(open->GetCheckValue(CODE_CELL_HEX), 0);
  EXPECT_EQ(open->GetCheckValue(CODE_CELL_USE), 1);

  // The core sees the new level through the pointer it was given in SetUp.
  user_.level = 10;
  EXPECT_EQ(core_->LoadProjectCodeList(db_, 1, 0, 0), 0);
  // A refused load empties the grid and does not add the blank row either.
  EXPECT_EQ(core_->m_wndCodeGrid.GetRecords()->GetCount(), 0);
}

// Wraps item elements in a reply with error number 0. With empty items it gives a well-formed
// answer that holds no codes.
std::string CodeListReply(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/><items>" + items + "</items></data>";
}

TEST_F(CodesTest, DownloadStoresUnderTheGivenProject) {
  AddCode(1, 3, 7, 1, "OLD_OWN", "old", "old");       // replaced: company 3, project 7
  AddCode(2, 3, 1, 1, "OTHER_PROJECT", "kept", "k");  // another project: kept
  AddCode(3, 8, 7, 1, "OTHER_COMPANY", "kept", "k");  // another company: kept
  // The first value is above 4294967295, so it would be cut if any step held it in 32 bits. The
  // second item reuses index 2, which still belongs to OTHER_PROJECT, so its insert collides.
  api_->AddRoute("code-list",
                 Reply::Ok(CodeListReply(
                     "<item idx=\"40\" co=\"3\" group=\"4\" type=\"11\" value=\"5000000000\" hex=\"1\" flag=\"2\" "
                     "code=\"NEW_BIG\" def-name=\"DEF_BIG\" title=\"Big\" title-eng=\"big\" comment=\"local note\" "
                     "comment-eng=\"note\" ref=\"9\">sample text</item>"
                     "<item idx=\"2\" co=\"3\" code=\"CLASHES\" title=\"index taken\"/>")),
                 "POST");
  // Both fetched codes count, although only one can be stored. Filter 1 does not narrow a
  // downloaded list: NEW_BIG is in group 4 and is still shown.
  EXPECT_EQ(core_->LoadProjectCodeList(db_, 7, 1, 1), 2);
  const auto requests = api_->RequestsTo("code-list");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Field("review").value_or(""), "1");
  EXPECT_EQ(requests[0].Field("dt").value_or(""), "2");
  Db db(path_);
  // OLD_OWN is gone and CLASHES is absent, but the refused insert did not undo the rest of the
  // download.
  EXPECT_EQ(db.Text("SELECT group_concat(code, ',') FROM (SELECT code FROM PROJECT_ENUMS ORDER BY code)"),
            "NEW_BIG,OTHER_COMPANY,OTHER_PROJECT");
  // In SQLite a NULL operand makes the whole concatenation NULL, so this also checks that none of
  // these columns is NULL. The closing bar stands before an empty writer_name.
  EXPECT_EQ(db.Text("SELECT project_idx || '|' || com_idx || '|' || group_idx || '|' || data_type || '|' || num || "
                    "'|' || def_name || '|' || title || '|' || description || '|' || title_eng || '|' || flag || "
                    "'|' || ref_id || '|' || writer_idx || '|' || writer_name FROM PROJECT_ENUMS WHERE code_idx = 40"),
            "7|3|4|11|5000000000|DEF_BIG|Big|local note|big|2|9|0|");
  // Both fetched codes are shown, the one the table refused too, then the blank row.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"CLASHES", "NEW_BIG", ""}));
  CDefineCodeRecord* big = Rows()[1];
  EXPECT_EQ(big->GetNumberValue(CODE_CELL_VALUE), 5000000000.0);
  EXPECT_EQ(big->GetCheckValue(CODE_CELL_HEX), 1);
  EXPECT_EQ(big->GetTextValue(CODE_CELL_COMMENT_ENG), CString(u"note"));
  EXPECT_EQ(big->GetTextValue(CODE_CELL_SAMPLE), CString(u"sample text"));
  // The map holds the refused code as well, matching the grid rather than the table.
  EXPECT_EQ(core_->m_pStrCodeMap1->size(), 2u);
}

TEST_F(CodesTest, FailingDownloadKeepsTheProjectsCodes) {
  AddCode(1, 3, 7, 1, "KEPT", "kept", "k");
  // An error status, a malformed body and a good reply without codes must have the same outcome:
  // the old codes are not deleted unless there is something to replace them.
  for (const Reply& failure : {Reply::Status(503), Reply::Ok("<<garbage"), Reply::Ok(CodeListReply(""))}) {
    api_->ClearRoutes();
    api_->AddRoute("code-list", failure, "POST");
    // The result counts downloaded codes, so it is 0 although the stored KEPT is then shown.
    EXPECT_EQ(core_->LoadProjectCodeList(db_, 7, 0, 1), 0);
    EXPECT_EQ(Db(path_).Text("SELECT code FROM PROJECT_ENUMS"), "KEPT");
    EXPECT_EQ(Codes(), (std::vector<std::string>{"KEPT", ""}));
  }
}

// Group numbers advance at each closing "};", so the first enum gets group 1 and the second gets
// 2. The comment on its own line names the group, while a comment behind a constant describes that
// constant.
TEST_F(CodesTest, ImportAnEnumRenamesItsGroup) {
  const char16_t* text =
      u"enum ErrorCode {\n"
      u"  // Reader errors\n"
      u"  ERR_ONE = 1,   // the first\n"
      u"  ERR_TWO = 2,\n"
      u"  ERR_BIG = 0x10\n"
      u"};\n"
      u"enum Second {\n"
      u"  SEC_A = 5,\n"
      u"};\n";
  // The result includes the blank row here, unlike LoadProjectCodeList: four constants and one
  // blank make 5.
  EXPECT_EQ(core_->LoadDefineCodeListFromText(text, 1), 5);
  ASSERT_EQ(Codes(), (std::vector<std::string>{"ERR_ONE", "ERR_TWO", "ERR_BIG", "SEC_A", ""}));
  const std::vector<CDefineCodeRecord*> rows = Rows();
  const struct {
    double value;
    int hex;
    int group;
  } expected[] = {{1, 0, 1}, {2, 0, 1}, {16, 1, 1}, {5, 0, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i]->GetNumberValue(CODE_CELL_VALUE), expected[i].value) << i;
    EXPECT_EQ(rows[i]->GetCheckValue(CODE_CELL_HEX), expected[i].hex) << i;
    EXPECT_EQ(rows[i]->GetGroup(), expected[i].group) << i;
    EXPECT_EQ(rows[i]->GetNumberValue(CODE_CELL_SEQ), i + 1);
    EXPECT_EQ(rows[i]->GetDataType(), CODE_TYPE_INT);
    EXPECT_EQ(rows[i]->GetCheckValue(CODE_CELL_USE), 0);
    // Imported constants arrive without the modified mark.
    EXPECT_FALSE(rows[i]->IsModified());
  }
  EXPECT_EQ(rows[0]->GetTextValue(CODE_CELL_DEFINE), CString(u"ERR_ONE"));
  EXPECT_EQ(rows[0]->GetTextValue(CODE_CELL_COMMENT_ENG), CString(u"the first"));
  EXPECT_EQ(rows[0]->GetTextValue(CODE_CELL_COMMENT), CString(u"the first"));
  // The title cells keep the literal as it was written, while the value cell holds the number 16.
  EXPECT_EQ(rows[2]->GetTextValue(CODE_CELL_TITLE), CString(u"0x10"));
  EXPECT_EQ(rows[2]->GetTextValue(CODE_CELL_TITLE_ENG), CString(u"0x10"));
  EXPECT_EQ(GroupCaption(1), CString(u"Reader errors"));
  // No comment line stands inside the second enum, so its group keeps the numbered caption.
  EXPECT_EQ(GroupCaption(2), CString(u"02"));
  CDefineCodeRecord* blank = core_->m_pNewCodeRow;
  ASSERT_EQ(blank, rows[4]);
  EXPECT_EQ(blank->GetGroup(), 3);  // the group after the last "};"
  EXPECT_EQ(blank->GetNumberValue(CODE_CELL_SEQ), 5);

  // Without reset the rows follow; a text without constants adds nothing.
  EXPECT_EQ(core_->LoadDefineCodeListFromText(u"public static final short LIMIT = 5;", 0), 2);
  // The earlier blank row stays at index 4, so the new constant lands at index 5 with sequence
  // number 6.
  EXPECT_EQ(Rows()[5]->GetNumberValue(CODE_CELL_SEQ), 6);
  EXPECT_EQ(Rows()[5]->GetDataType(), CODE_TYPE_SHORT);
  EXPECT_EQ(Rows()[5]->GetNumberValue(CODE_CELL_VALUE), 5);
  const size_t before = Rows().size();
  // These lines yield no constant, and then no further blank row is added either.
  EXPECT_EQ(core_->LoadDefineCodeListFromText(u"#define ONLY = 1\n#if X\n#endif\n", 0), 0);
  EXPECT_EQ(Rows().size(), before);
  // With an empty text the reset flag has no effect: the rows already shown stay.
  EXPECT_EQ(core_->LoadDefineCodeListFromText(u"", 1), 0);
  EXPECT_EQ(Rows().size(), before);
}

TEST_F(CodesTest, ClipboardImport) {
  // The application object is set up before the clipboard is first used.
  platform::ui::EnsureApplication();
  ASSERT_EQ(StrCopyTextToClipboard(u"", nullptr), 1);
  // An empty clipboard text is reported as 0, without counting a blank row.
  EXPECT_EQ(core_->LoadDefineCodeListFromClipboard(1), 0);
  ASSERT_EQ(StrCopyTextToClipboard(u"const char* NAME = \"text\";\nconst uint MASK = 0xFF;\n", nullptr), 1);
  // Two constants and the blank row make 3. The types follow the declarations: char* gives a
  // string and uint an unsigned integer.
  EXPECT_EQ(core_->LoadDefineCodeListFromClipboard(1), 3);
  ASSERT_EQ(Codes(), (std::vector<std::string>{"NAME", "MASK", ""}));
  EXPECT_EQ(Rows()[0]->GetDataType(), CODE_TYPE_STRING);
  EXPECT_EQ(Rows()[1]->GetDataType(), CODE_TYPE_UINT);
  EXPECT_EQ(Rows()[1]->GetNumberValue(CODE_CELL_VALUE), 255);
}

}  // namespace
