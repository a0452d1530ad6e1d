// The words dictionary: loading WORD_CODE with filters and the search, saving
// with and without the upload, the download of the server's word list, and
// the imports of strings files and of the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../authoring_db.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "business_replies.h"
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

// Brings grid text into the encoding of the narrow literals, so that codes can be compared as
// std::string.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString())); }

// A core over a copy of the prepared database, a user of level 50 of company 3.
class WordsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The server starts once for the suite; SetUp only clears its routes and requests, which is
    // cheaper than a restart for each test.
    api_ = new WebApiStandIn();
    ASSERT_TRUE(api_->Start()) << api_->last_error();
  }
  static void TearDownTestSuite() {
    // Unset while the server still exists, so the host setting does not outlast it.
    GfxSetMakerWebHost(nullptr);
    delete api_;
    api_ = nullptr;
  }

  void SetUp() override {
    api_->ClearRoutes();
    api_->ClearRequests();
    // Set again for each test, because FailingDownloadKeepsTheStoredWords clears the host.
    GfxSetMakerWebHost(platform::Utf8ToWide(api_->host_port()).c_str());
    path_ = authoring_test::CopyOfStagedDatabase("words_dict");
    ASSERT_FALSE(path_.empty());
    db_ = kv_authoring::OpenAuthoringDb(Wide(path_).c_str());
    ASSERT_NE(db_, nullptr);
    // With the table empty, the indexes that a save assigns can be predicted: after one word with
    // index 5 the next one gets 6.
    ASSERT_EQ(sqlite3_exec(db_, "DELETE FROM WORD_CODE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The project, branch and user numbers differ from each other, so that the saved row in
    // SaveUpdatesInsertsAndSkips shows which value went into which column.
    settings_.project_idx = 12;
    user_.com_idx = 3;
    user_.branch_idx = 4;
    user_.user_idx = 77;
    user_.level = 50;
    // The ampersand is deliberate test data: it separates form fields, so the upload test notices
    // if the login id is sent unescaped.
    LOGIN_INFO_SET_W(user_, login_id, u"dev&one");
    core_ = std::make_unique<CPlugInColDefCore>(&settings_, nullptr);
    core_->SetUserInfo(&user_);
    core_->SetUpWordGrids();
  }
  void TearDown() override {
    // Releases the core and its grid before the database handle is closed.
    core_.reset();
    kv_authoring::CloseAuthoringDb(db_);
  }

  // Runs a statement on the handle the core is also given. It returns void because ASSERT_EQ needs
  // that, and a failure leaves only this helper.
  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Inserts a word of company 3 with num 9 and the description "note"; columns not named here keep
  // the defaults of the table. The texts are pasted into the SQL, so they must not contain an
  // apostrophe.
  void AddWord(int idx, int group, int review, const char* code, const char* eng, const char* kor) {
    Exec(
        "INSERT INTO WORD_CODE (word_idx, com_idx, group_idx, review_status, code, title_eng, title_kor, num, "
        "description) VALUES (" +
        std::to_string(idx) + ", 3, " + std::to_string(group) + ", " + std::to_string(review) + ", '" + code + "', '" +
        eng + "', '" + kor + "', 9, 'note')");
  }
  // Lists the records in the order they are held, blank rows included, not in the order of the
  // grouped view. The pointers remain owned by the grid.
  std::vector<CLanguageCodeRecord2*> Rows() {
    std::vector<CLanguageCodeRecord2*> out;
    CXTPReportRecords* records = core_->m_wndWordGrid.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) out.push_back(dynamic_cast<CLanguageCodeRecord2*>(records->GetAt(i)));
    return out;
  }
  // Blank rows give empty strings, so a list loaded without a search ends with four of them.
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (CLanguageCodeRecord2* r : Rows()) out.push_back(U8(r->GetCode()));
    return out;
  }
  // Returns the first row with this code, or null when there is none; ImportAfterARowWasRemoved
  // depends on the null.
  CLanguageCodeRecord2* RowOf(const char* code) {
    for (CLanguageCodeRecord2* r : Rows())
      if (U8(r->GetCode()) == code) return r;
    return nullptr;
  }
  // Opens the database by its path instead of reading through db_, so a change left in an open
  // transaction would not be seen.
  Db Check() { return Db(path_); }

  static WebApiStandIn* api_;
  std::string path_;
  sqlite3* db_ = nullptr;
  // settings_ and user_ are declared before core_, so they are destroyed after it.
  app_run_setting_s settings_ = {};
  login_info_s user_ = {};
  std::unique_ptr<CPlugInColDefCore> core_;
};

WebApiStandIn* WordsTest::api_ = nullptr;

// The low hex digit of the filter is the group, with 0 for all groups. The high digit is the
// review state: 1 for not reviewed, 2 for reviewed, 0 for both. So 0x23 keeps the reviewed words
// of group 3, name_kim and name_park.
TEST_F(WordsTest, LoadFiltersAndSearch) {
  AddWord(1, 1, 0, "menu_file", "File", "파일");
  AddWord(2, 3, 1, "name_kim", "Kim", "김");
  AddWord(3, 3, 0, "name_lee", "Lee", "이");
  AddWord(4, 3, 1, "name_park", "Park", "박 파일");
  AddWord(5, 0, 0, "plain", "Plain", "보통");

  const struct {
    int filter;
    // Selects the titles that are searched besides the code: 1 for English, 2 for Korean.
    int language;
    const char16_t* search;
    std::vector<std::string> codes;  // the loaded rows, in order
  } cases[] = {
      {0, 0, u"", {"plain", "menu_file", "name_kim", "name_lee", "name_park"}},
      {0x23, 0, u"", {"name_kim", "name_park"}},  // reviewed rows of group 3
      {0x13, 0, u"", {"name_lee"}},               // not reviewed, group 3
      {0x01, 0, u"", {"menu_file"}},
      {0, 2, u"  파일 ", {"menu_file", "name_park"}},  // Korean titles and codes
      {0, 1, u"파일", {}},                             // English titles do not hold it
      {0, 1, u"name_", {"name_kim", "name_lee", "name_park"}},
      {0x20, 2, u"김", {"name_kim"}},
  };
  // The load reads language and keyword from the core's members, so both are set again for each
  // case and nothing carries over from the one before.
  for (const auto& c : cases) {
    core_->m_nLangIdx = c.language;
    core_->m_strSearchKeyword = c.search;
    const int n = core_->LoadLanguageCodeList(db_, c.filter, 0);
    EXPECT_EQ(n, static_cast<int>(c.codes.size())) << c.filter;
    std::vector<std::string> codes = Codes();
    // The keyword is trimmed first, as the load does, so a keyword of blanks alone would count as
    // no search.
    const bool searched = !CString(c.search).Trim().IsEmpty();
    if (!searched) {
      ASSERT_EQ(codes.size(), c.codes.size() + 4) << c.filter;  // the four blank rows follow
      // Without a search there is one blank row for each group from 0 to 3, numbered on from the
      // words. After five words they are numbers 6 to 9.
      for (int g = 0; g < 4; ++g) {
        CLanguageCodeRecord2* blank = core_->m_pNewWordRows[g];
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(Rows()[c.codes.size() + g], blank);
        EXPECT_EQ(blank->GetGroup(), g);
        EXPECT_EQ(blank->GetWordIdx(), 0u);
        EXPECT_EQ(blank->GetCompany(), 3);
        EXPECT_EQ(blank->GetNumberValue(WORD_CELL_SEQ), static_cast<double>(c.codes.size() + g + 1));
        EXPECT_EQ(blank->GetCheckValue(WORD_CELL_USE), 1);
        // A blank row starts as reviewed and in use but not shared, and a new word keeps these
        // marks unless they are changed.
        EXPECT_EQ(blank->GetCheckValue(WORD_CELL_REVIEW), 1);
        EXPECT_EQ(blank->GetCheckValue(WORD_CELL_SHARE), 0);
      }
      // Drops the four blank rows, so that the comparison below covers the loaded words only.
      codes.resize(c.codes.size());
    } else {
      // A search adds no blank rows, and the pointer must be null rather than still refer to a row
      // of the previous load.
      EXPECT_EQ(core_->m_pNewWordRows[0], nullptr);
    }
    EXPECT_EQ(codes, c.codes) << c.filter << " " << c.language;
  }
  // A loaded row carries the table's values.
  core_->m_strSearchKeyword = u"";
  // A full load is needed again, since the last case left only name_kim in the grid.
  core_->LoadLanguageCodeList(db_, 0, 0);
  CLanguageCodeRecord2* kim = RowOf("name_kim");
  ASSERT_NE(kim, nullptr);
  EXPECT_EQ(kim->GetWordIdx(), 2u);
  // Sorted by group, plain and menu_file come first, which makes name_kim number 3.
  EXPECT_EQ(kim->GetNumberValue(WORD_CELL_SEQ), 3);
  EXPECT_EQ(kim->GetNumberValue(WORD_CELL_VALUE), 9);
  EXPECT_EQ(kim->GetCheckValue(WORD_CELL_REVIEW), 1);
  EXPECT_EQ(kim->GetTextValue(WORD_CELL_KOR), CString(u"김"));
  EXPECT_EQ(kim->GetTextValue(WORD_CELL_COMMENT), CString(u"note"));
  // Filling the cells during a load must not mark the row, or the next save would write words that
  // nobody changed.
  EXPECT_FALSE(kim->IsModified());
}

TEST_F(WordsTest, LoadNeedsLevel50AndEmptiesTheGrid) {
  AddWord(1, 1, 0, "menu_file", "File", "파일");
  // Shows that level 50 itself is enough, so that the zero below can only come from the lower
  // level.
  ASSERT_EQ(core_->LoadLanguageCodeList(db_, 0, 0), 1);
  user_.level = 49;
  EXPECT_EQ(core_->LoadLanguageCodeList(db_, 0, 0), 0);
  // The word shown before and the blank rows are both removed, so a user without the level sees no
  // leftover list.
  EXPECT_EQ(core_->m_wndWordGrid.GetRecords()->GetCount(), 0);
  // Saving has the same level check as loading.
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 0), 0);
  // A core without a user is treated like one whose level is too low.
  core_->SetUserInfo(nullptr);
  EXPECT_EQ(core_->LoadLanguageCodeList(db_, 0, 0), 0);
  // Without a handle the core opens its database path for the step.
  user_.level = 90;
  core_->SetUserInfo(&user_);
  core_->SetConfigDbPath(Wide(path_).c_str());
  // The path has to be set beforehand, because a null handle leaves the core nothing else to open.
  EXPECT_EQ(core_->LoadLanguageCodeList(nullptr, 0, 0), 1);
}

// Covers the three outcomes of a save: a known word is updated, a new one is inserted, and one
// with too short a code is passed over.
TEST_F(WordsTest, SaveUpdatesInsertsAndSkips) {
  AddWord(5, 1, 0, "menu_file", "File", "파일");
  // The starting value is not zero, so the check on num after the save shows that the update wrote
  // this column.
  Exec("UPDATE WORD_CODE SET num = 9 WHERE word_idx = 5");
  core_->LoadLanguageCodeList(db_, 0, 0);
  CLanguageCodeRecord2* file = RowOf("menu_file");
  ASSERT_NE(file, nullptr);
  // The spaces around the text are there to show that the save trims it.
  file->SetTextValue(WORD_CELL_ENG, u"  File menu ");
  file->SetTextValue(WORD_CELL_IDN, u"Berkas");
  file->SetCheckValue(WORD_CELL_REVIEW, 1);
  file->SetCheckValue(WORD_CELL_USE, 0);
  file->SetOptionsValue(WORD_CELL_GROUP, 3);
  // The save picks its rows by this mark, so it is set after the cells are filled.
  file->SetModified(1, 0, -1);
  // The blank row at index 2 belongs to group 2, which is the group the new word is stored under.
  CLanguageCodeRecord2* doc = core_->m_pNewWordRows[2];
  doc->SetTextValue(WORD_CELL_CODE, u" doc_title ");
  doc->SetTextValue(WORD_CELL_ENG, u"Title");
  doc->SetCheckValue(WORD_CELL_SHARE, 1);
  doc->SetModified(1, 0, -1);
  CLanguageCodeRecord2* shortCode = core_->m_pNewWordRows[1];
  // A code of one character is not accepted as a word.
  shortCode->SetTextValue(WORD_CELL_CODE, u"x");
  shortCode->SetModified(1, 0, -1);

  // Three rows are marked but only the stored ones are counted, one update and one insert.
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 0), 2);
  Db db = Check();
  EXPECT_EQ(db.Int("SELECT num FROM WORD_CODE WHERE word_idx = 5"), 0);
  // The general title follows the English one, and the Indonesian cell is stored in title_my.
  EXPECT_EQ(db.Text("SELECT title_eng || '|' || title || '|' || title_my || '|' || review_status FROM WORD_CODE "
                    "WHERE word_idx = 5"),
            "File menu|File menu|Berkas|1");
  EXPECT_EQ(db.Text("SELECT group_idx || '|' || is_valid FROM WORD_CODE WHERE word_idx = 5"), "3|0");
  // Index 6 follows the highest stored index 5. Project, branch and writer come from the settings
  // and the user, the group from the blank row, and the share mark becomes is_public.
  EXPECT_EQ(db.Text("SELECT word_idx || '|' || project_idx || '|' || com_idx || '|' || branch_idx || '|' || "
                    "group_idx || '|' || is_valid || '|' || is_public || '|' || title || '|' || writer_idx || '|' "
                    "|| importance FROM WORD_CODE WHERE code = 'doc_title'"),
            "6|12|3|4|2|1|1|Title|77|0");
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM WORD_CODE WHERE code = 'x'"), 0);
  EXPECT_FALSE(file->IsModified());
  EXPECT_FALSE(doc->IsModified());
  // A skipped row keeps its mark, so it is tried again once its code has been completed.
  EXPECT_TRUE(shortCode->IsModified());
  // The new word keeps its index: saved again, it is updated, not added twice.
  EXPECT_EQ(doc->GetWordIdx(), 6u);
  doc->SetTextValue(WORD_CELL_ENG, u"Heading");
  doc->SetModified(1, 0, -1);
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 0), 1);
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM WORD_CODE WHERE code = 'doc_title'"), 1);
  EXPECT_EQ(db.Text("SELECT title_eng FROM WORD_CODE WHERE code = 'doc_title'"), "Heading");
  // Nothing marked: nothing saved.
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 0), 0);
}

TEST_F(WordsTest, FailingStatementKeepsTheRowMarked) {
  AddWord(5, 1, 0, "menu_file", "File", "파일");
  core_->LoadLanguageCodeList(db_, 0, 0);
  CLanguageCodeRecord2* file = RowOf("menu_file");
  // Another company's index: the update meets no row and stores nothing.
  file->SetNumberValue(WORD_CELL_COM, 99);
  file->SetModified(1, 0, -1);
  CLanguageCodeRecord2* added = core_->m_pNewWordRows[0];
  added->SetTextValue(WORD_CELL_CODE, u"new_word");
  added->SetModified(1, 0, -1);
  // The update that meets no row does not stop the save: the new word after it is still stored,
  // and it alone is counted.
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 0), 1);
  EXPECT_TRUE(file->IsModified());
  EXPECT_FALSE(added->IsModified());
  // A database that refuses writes stores nothing and keeps every mark.
  Exec("CREATE TRIGGER no_words BEFORE INSERT ON WORD_CODE BEGIN SELECT RAISE(ABORT, 'refused'); END");
  CLanguageCodeRecord2* other = core_->m_pNewWordRows[1];
  other->SetTextValue(WORD_CELL_CODE, u"other_word");
  other->SetModified(1, 0, -1);
  // The row with company 99 is still marked and is tried again here, but it meets no row as
  // before. The insert is stopped by the trigger, so the count is 0.
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 0), 0);
  EXPECT_TRUE(other->IsModified());
}

TEST_F(WordsTest, UploadSendsTheSavedRowsInOrder) {
  AddWord(5, 1, 0, "menu_file", "File", "파일");
  korvath::testing::SaveHandlerOptions options;
  // The server hands out item numbers from 500 on, far from the local 5 and 6, so the numbers
  // found in the rows at the end must come from the reply.
  options.first_item = 500;
  api_->AddHandler("code-update", korvath::testing::SaveResultHandler(options), "POST");
  core_->LoadLanguageCodeList(db_, 0, 0);
  CLanguageCodeRecord2* file = RowOf("menu_file");
  // The texts go beyond Korean and Latin letters, so the comparison with the request also checks
  // that they arrive as UTF-8.
  file->SetTextValue(WORD_CELL_VTN, u"Tệp");
  file->SetTextValue(WORD_CELL_IDN, u"Berkas");
  file->SetTextValue(WORD_CELL_IND, u"फ़ाइल");
  file->SetCheckValue(WORD_CELL_FLAG, 1);
  file->SetModified(1, 0, -1);
  CLanguageCodeRecord2* added = core_->m_pNewWordRows[3];
  added->SetTextValue(WORD_CELL_CODE, u"name_new");
  added->SetTextValue(WORD_CELL_ESP, u"Nombre");
  added->SetModified(1, 0, -1);

  // The last argument asks for the upload after the local save. The result still counts saved
  // rows, not requests.
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 1), 2);
  const auto requests = api_->RequestsTo("code-update");
  // Both rows travel in one request. The test must stop here otherwise, because requests[0] is
  // read next.
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.path, "/api/prj/code-update.aspx");
  EXPECT_EQ(r.Header("User-Agent").value_or(""),
            "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko");
  EXPECT_EQ(r.Field("uid").value_or(""), "dev&one");
  EXPECT_EQ(r.Field("in_cnt").value_or(""), "2");
  EXPECT_EQ(r.Field("type").value_or(""), "1");
  // Row positions count the populated rows (group rows included).
  const CXTPReportRows* rows = core_->m_wndWordGrid.GetRows();
  // The value -1 stands for a row that was not found, which the ASSERT_GE below turns into a
  // failure.
  int filePos = -1, addedPos = -1;
  for (int i = 0; i < const_cast<CXTPReportRows*>(rows)->GetCount(); ++i) {
    CXTPReportRecord* rec = const_cast<CXTPReportRows*>(rows)->GetAt(i)->GetRecord();
    if (rec == file) filePos = i;
    if (rec == added) addedPos = i;
  }
  ASSERT_GE(filePos, 0);
  // The upload follows the view, where group 1 precedes group 3, so menu_file takes suffix 1 and
  // name_new suffix 2.
  ASSERT_GT(addedPos, filePos);
  // The new word is sent with index 0 and not with its local number, while the stored one is sent
  // with its 5. The Indonesian text goes out as in_tit_ida, and in_tit_ind carries the Hindi one.
  const std::pair<const char*, std::string> expected[] = {{"in_row_1", std::to_string(filePos)},
                                                          {"in_idx_1", "5"},
                                                          {"in_co_1", "3"},
                                                          {"in_seq_1", std::to_string(filePos)},
                                                          {"in_valid_1", "1"},
                                                          {"in_flag_1", "1"},
                                                          {"in_review_1", "0"},
                                                          {"in_public_1", "1"},
                                                          {"in_grp_1", "1"},
                                                          {"in_code_1", "menu_file"},
                                                          {"in_tit_eng_1", "File"},
                                                          {"in_tit_kor_1", "파일"},
                                                          {"in_tit_vtn_1", "Tệp"},
                                                          {"in_tit_ida_1", "Berkas"},
                                                          {"in_tit_ind_1", "फ़ाइल"},
                                                          {"in_cmt_1", "note"},
                                                          {"in_row_2", std::to_string(addedPos)},
                                                          {"in_idx_2", "0"},
                                                          {"in_grp_2", "3"},
                                                          {"in_valid_2", "1"},
                                                          {"in_review_2", "1"},
                                                          {"in_code_2", "name_new"},
                                                          {"in_tit_esp_2", "Nombre"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  // Empty texts are left out, and the old misspelt field is gone.
  EXPECT_FALSE(r.Field("in_tit_eng_2").has_value());
  EXPECT_FALSE(r.Field("in_tit_vtn__1").has_value());
  // The order of the fields: login fields first, then row 1, row 2, in_cnt, type.
  std::vector<std::string> names;
  // Multipart parts and URL-encoded fields are joined into one list, so the order can be checked
  // for either kind of body.
  for (const auto& p : r.parts) names.push_back(p.name);
  for (const auto& f : r.form_fields) names.push_back(f.name);
  // Gives the position of a name, or names.size() when it is absent. An absent name on the right
  // side of EXPECT_LT would thus pass, which is why the fields are first checked by value above.
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("uid"), at("in_row_1"));
  EXPECT_LT(at("in_row_1"), at("in_row_2"));
  // Every field of the first row comes before every field of the second.
  long lastOfFirst = -1, firstOfSecond = static_cast<long>(names.size());
  for (long i = 0; i < static_cast<long>(names.size()); ++i) {
    const std::string& n = names[i];
    // The login fields have no "in_" prefix, and in_cnt belongs to no row, so neither takes part
    // in the comparison.
    if (n.rfind("in_", 0) != 0 || n == "in_cnt") continue;
    // A field is assigned to its row by the last two characters, for example in_code_1 to row 1.
    // This suffices for two rows, as no suffix has two digits.
    if (n.size() > 2 && n.compare(n.size() - 2, 2, "_1") == 0) lastOfFirst = i;
    if (n.size() > 2 && n.compare(n.size() - 2, 2, "_2") == 0) firstOfSecond = std::min(firstOfSecond, i);
  }
  EXPECT_LT(lastOfFirst, firstOfSecond);
  EXPECT_EQ(names.back(), "type");
  EXPECT_LT(at("in_row_2"), at("in_cnt"));
  EXPECT_LT(at("in_cnt"), at("type"));
  // The server's indexes come back into the rows.
  EXPECT_EQ(file->GetWordIdx(), 500u);
  // The numbers are handed out in the order of the rows in the request, so the second row gets
  // 501.
  EXPECT_EQ(added->GetWordIdx(), 501u);
}

// The blank rows are present but unmarked, so the save has nothing to send even though the upload
// is requested.
TEST_F(WordsTest, UploadWithNothingSavedSendsNothing) {
  // The handler is in place so that a request sent by mistake would be answered and counted.
  api_->AddHandler("code-update", korvath::testing::SaveResultHandler(), "POST");
  core_->LoadLanguageCodeList(db_, 0, 0);
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 1), 0);
  EXPECT_EQ(api_->request_count(), 0u);
}

// Puts word items into a reply with error number 0. FailingDownloadKeepsTheStoredWords passes no
// items to get a valid but empty answer.
std::string WordListReply(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/><items>" + items + "</items></data>";
}

TEST_F(WordsTest, DownloadReplacesTheStoredWords) {
  AddWord(5, 1, 0, "old_word", "Old", "옛");
  // The first item fills many attributes and has its comment as element text. The second leaves
  // most of them out, so it also shows that missing attributes do not stop the import.
  api_->AddRoute("code-list",
                 Reply::Ok(WordListReply(
                     "<item idx=\"31\" co=\"3\" group=\"2\" code=\"doc_save\" def_name=\"IDS_SAVE\" valid=\"1\" "
                     "public=\"1\" review=\"0\" flag=\"0\" title_eng=\"Save\" title_kor=\"저장\" title_jpn=\"保存\" "
                     "title_my=\"Simpan\" title_esp=\"Guardar\">saves the file</item>"
                     "<item idx=\"32\" co=\"3\" group=\"1\" code=\"app_open\" title_eng=\"Open\" review=\"1\"/>")),
                 "POST");
  // In a local load filter 1 would keep group 1 only, yet doc_save of group 2 is shown too: the
  // filter does not narrow a downloaded list.
  EXPECT_EQ(core_->LoadLanguageCodeList(db_, 1, 1), 2);
  const auto r = api_->RequestsTo("code-list");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].path, "/api/prj/code-list.aspx");
  EXPECT_EQ(r[0].Field("review").value_or(""), "1");
  EXPECT_EQ(r[0].Field("page").value_or(""), "1");
  EXPECT_EQ(r[0].Field("cnt").value_or(""), "1000");
  Db db = Check();
  // The old word is gone, so the download replaces the table's words instead of adding to them.
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM WORD_CODE"), 2);
  // The general title is the Korean one here, whereas a save takes the English one. The project is
  // stored as 1, not as the 12 from the settings. A NULL in any of these columns would turn the
  // whole text into NULL and fail the comparison.
  EXPECT_EQ(db.Text("SELECT project_idx || '|' || com_idx || '|' || branch_idx || '|' || cate_idx || '|' || "
                    "group_idx || '|' || type_idx || '|' || num || '|' || code || '|' || def_name || '|' || title "
                    "|| '|' || description || '|' || is_valid || '|' || is_public || '|' || title_jpn || '|' || "
                    "title_my || '|' || title_esp || '|' || writer_idx || '|' || writer_name || '|' || importance "
                    "FROM WORD_CODE WHERE word_idx = 31"),
            "1|3|1|1|2|1|1|doc_save|IDS_SAVE|저장|saves the file|1|1|保存|Simpan|Guardar|1||1");
  // Sorted by group, app_open of group 1 precedes doc_save of group 2, although the reply lists
  // them the other way round.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"app_open", "doc_save", "", "", "", ""}));
  EXPECT_EQ(RowOf("app_open")->GetCheckValue(WORD_CELL_REVIEW), 1);
  // The Indonesian text is kept under the name title_my in both the reply and the table, and comes
  // back to the IDN cell.
  EXPECT_EQ(RowOf("doc_save")->GetTextValue(WORD_CELL_IDN), CString(u"Simpan"));
}

TEST_F(WordsTest, FailingDownloadKeepsTheStoredWords) {
  AddWord(5, 1, 0, "kept_word", "Kept", "유지");
  const Reply failures[] = {
      Reply::Status(500, "server error"), Reply::Ok("not xml at all"),
      Reply::Ok(WordListReply("")),  // a good reply without words replaces nothing
  };
  for (const Reply& failure : failures) {
    // The route of the previous round is removed first, so that each failure is the only answer
    // the server can give.
    api_->ClearRoutes();
    api_->AddRoute("code-list", failure, "POST");
    // The result counts downloaded words, so it is 0 while the stored word is still listed in the
    // grid.
    EXPECT_EQ(core_->LoadLanguageCodeList(db_, 0, 1), 0);
    Db db = Check();
    EXPECT_EQ(db.Text("SELECT code FROM WORD_CODE"), "kept_word");
    EXPECT_EQ(Codes(), (std::vector<std::string>{"kept_word", "", "", "", ""}));
  }
  // A word the table refuses (its index taken twice) rolls the whole download back.
  api_->ClearRoutes();
  api_->AddRoute("code-list",
                 Reply::Ok(WordListReply("<item idx=\"8\" co=\"3\" code=\"first\"/><item idx=\"8\" co=\"3\" "
                                         "code=\"second\"/>")),
                 "POST");
  // The first item alone would have been stored, but it is undone together with the removal of the
  // old words. The code list differs: there only the refused code is left out.
  EXPECT_EQ(core_->LoadLanguageCodeList(db_, 0, 1), 0);
  EXPECT_EQ(Check().Text("SELECT group_concat(code) FROM WORD_CODE"), "kept_word");
  // No server host set: nothing is asked, nothing replaced.
  GfxSetMakerWebHost(nullptr);
  // The requests of the rounds above were recorded too, so the count has to start from zero here.
  api_->ClearRequests();
  EXPECT_EQ(core_->LoadLanguageCodeList(db_, 0, 1), 0);
  EXPECT_EQ(api_->request_count(), 0u);
  EXPECT_EQ(Check().Text("SELECT code FROM WORD_CODE"), "kept_word");
}

// The comment between the declaration and the root is not valid XML, so the import has to cope
// with it. The file mixes strings with a dimension and a color, which go to different groups.
const char16_t kEnglishStrings[] =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n/* generated */\n<resources>\n"
    u"  <string name=\"app_name\">Korvath</string>\n"
    u"  <string name=\"ok\">OK</string>\n"
    u"  <dimen name=\"margin\">16dp</dimen>\n"
    u"  <color name=\"accent\">#FF4081</color>\n"
    u"</resources>\n";
// It has no XML declaration and no color, and its margin is 8dp instead of 16dp, so an overwritten
// dimension would be noticed.
const char16_t kKoreanStrings[] =
    u"<resources>\n"
    u"  <string name=\"app_name\">코르바스</string>\n"
    u"  <string name=\"ok\">확인</string>\n"
    u"  <dimen name=\"margin\">8dp</dimen>\n"
    u"</resources>\n";

TEST_F(WordsTest, StringsFilesInTwoLanguages) {
  // The import gets a writable copy, so the constant shared between tests stays as it is.
  std::u16string english = kEnglishStrings;
  // The arguments are language 1 for English and a reset of the grid. The result counts the four
  // entries without the blank rows, unlike the import of constants.
  EXPECT_EQ(core_->LoadWordCodeListFromText(english.data(), 1, 1), 4);
  // Imported rows stand in the order of the file and are not sorted by group.
  ASSERT_EQ(Codes(), (std::vector<std::string>{"app_name", "ok", "margin", "accent", "", "", "", ""}));
  CLanguageCodeRecord2* app = RowOf("app_name");
  // Strings are marked for the next save, whereas dimensions such as margin are not.
  EXPECT_TRUE(app->IsModified());
  EXPECT_EQ(app->GetGroup(), WORD_GROUP_STRINGS);
  EXPECT_EQ(app->GetCheckValue(WORD_CELL_USE), 1);
  EXPECT_EQ(app->GetTextValue(WORD_CELL_DEFNAME), CString(u"app_name"));
  // The English text is put into every language cell from ENG to ESP, so a word has some text
  // until its translation is imported.
  for (int c = WORD_CELL_ENG; c <= WORD_CELL_ESP; ++c) EXPECT_EQ(app->GetTextValue(c), CString(u"Korvath")) << c;
  CLanguageCodeRecord2* margin = RowOf("margin");
  EXPECT_FALSE(margin->IsModified());
  EXPECT_EQ(margin->GetGroup(), WORD_GROUP_DIMENSIONS);
  EXPECT_EQ(margin->GetNumberValue(WORD_CELL_SEQ), 3);
  EXPECT_EQ(margin->GetTextValue(WORD_CELL_ENG), CString(u"16dp"));
  // A dimension fills only the English cell, since its value is not a text to translate.
  EXPECT_EQ(margin->GetTextValue(WORD_CELL_KOR), CString(u""));
  EXPECT_EQ(RowOf("accent")->GetGroup(), WORD_GROUP_COLORS);
  EXPECT_EQ(core_->m_pNewWordRows[0]->GetNumberValue(WORD_CELL_SEQ), 5);

  // The Korean file updates the known words; the dimension is not added twice,
  // and with known words updated no blank rows are added.
  std::u16string korean = kKoreanStrings;
  // The count is 3 because margin is counted as well, although its row stays unchanged. The reset
  // flag is 0, so the rows and the pointers taken above remain valid.
  EXPECT_EQ(core_->LoadWordCodeListFromText(korean.data(), 2, 0), 3);
  ASSERT_EQ(Codes(), (std::vector<std::string>{"app_name", "ok", "margin", "accent", "", "", "", ""}));
  EXPECT_EQ(app->GetTextValue(WORD_CELL_ENG), CString(u"Korvath"));
  EXPECT_EQ(app->GetTextValue(WORD_CELL_KOR), CString(u"코르바스"));
  EXPECT_EQ(RowOf("ok")->GetTextValue(WORD_CELL_KOR), CString(u"확인"));
  EXPECT_EQ(margin->GetTextValue(WORD_CELL_ENG), CString(u"16dp"));
  // The map finds the entry by the text of the key, not by its address. The cast only fits the
  // literal to the key type, which is not const.
  auto found = core_->m_pLangCodeMap->find(const_cast<TCHAR*>(u"ok"));
  ASSERT_NE(found, core_->m_pLangCodeMap->end());
  EXPECT_EQ(std::u16string(found->second->title_eng), u"OK");
  EXPECT_EQ(std::u16string(found->second->title_kor), u"확인");
  // Imported rows can be saved as new words.
  EXPECT_EQ(core_->SaveLanguageCodeList(db_, 0), 2);
  EXPECT_EQ(Check().Text("SELECT title_kor FROM WORD_CODE WHERE code = 'app_name'"), "코르바스");
}

// The word map still knows an entry after its row has left the grid, so an import must not count
// on finding a row for each known word.
TEST_F(WordsTest, ImportAfterARowWasRemoved) {
  std::u16string english = kEnglishStrings;
  ASSERT_EQ(core_->LoadWordCodeListFromText(english.data(), 1, 1), 4);
  core_->m_wndWordGrid.RemoveRecordEx(RowOf("ok"));
  core_->m_wndWordGrid.RemoveRecordEx(RowOf("margin"));
  std::u16string korean = kKoreanStrings;
  // The result is 3 as with a full grid: entries are counted by the text read, not by the rows
  // changed.
  EXPECT_EQ(core_->LoadWordCodeListFromText(korean.data(), 2, 0), 3);
  EXPECT_EQ(RowOf("app_name")->GetTextValue(WORD_CELL_KOR), CString(u"코르바스"));
  EXPECT_EQ(RowOf("ok"), nullptr);      // known word, its row gone: only the word map changes
  EXPECT_EQ(RowOf("margin"), nullptr);  // a known dimension is not added again
}

TEST_F(WordsTest, BadStringsTextImportsNothing) {
  // The texts stand for three cases: no XML, XML with a root other than resources, and no text at
  // all.
  for (const char16_t* text : {u"not xml", u"<other><string name=\"a\">x</string></other>", u""}) {
    std::u16string t = text;
    EXPECT_EQ(core_->LoadWordCodeListFromText(t.data(), 1, 1), 0);
    // The reset is done on each pass, so the blank rows stay at four instead of growing to eight
    // and twelve.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"", "", "", ""}));  // the blank rows only
  }
  // A null text is accepted and gives 0.
  EXPECT_EQ(core_->LoadWordCodeListFromText(nullptr, 1, 1), 0);
}

TEST_F(WordsTest, ClipboardImport) {
  // The clipboard belongs to the UI layer, so the application is set up before it is used.
  platform::ui::EnsureApplication();
  ASSERT_EQ(StrCopyTextToClipboard(u"", nullptr), 1);
  EXPECT_EQ(core_->LoadWordCodeListFromClipboard(1), 0);
  ASSERT_EQ(StrCopyTextToClipboard(u"<resources><string name=\"hello\">Hello</string></resources>", nullptr), 1);
  // The only argument is the reset flag, since the clipboard import takes no language from its
  // caller.
  EXPECT_EQ(core_->LoadWordCodeListFromClipboard(1), 1);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"hello", "", "", "", ""}));
  // Filling the Spanish cell is what an English import does, so the clipboard text is handled the
  // same way.
  EXPECT_EQ(RowOf("hello")->GetTextValue(WORD_CELL_ESP), CString(u"Hello"));
  auto found = core_->m_pLangCodeMap->find(const_cast<TCHAR*>(u"hello"));
  ASSERT_NE(found, core_->m_pLangCodeMap->end());
  EXPECT_EQ(std::u16string(found->second->title_eng), u"Hello");  // language -1 counts as English
}

}  // namespace
