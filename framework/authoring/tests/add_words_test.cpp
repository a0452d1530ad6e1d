// The registration dialog's word table over a copy of the prepared settings
// database: the edit rules of a word row, loading with the search and the
// filters, saving the modified words, the upload form and the download of
// the server's word list (the web-API stand-in).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "../authoring_db.h"
#include "add_word_record.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "business_replies.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "plugin_add_dlg.h"
#include "webapi_standin.h"

namespace {

using authoring_test::Db;
using authoring_test::Wide;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString())); }

// The items text goes into the reply as it is, so a caller passes finished XML. An empty string
// gives a well-formed reply without an error and without words, which the download test uses as
// one of its failure cases.
std::string WordListReply(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/><items>" + items + "</items></data>";
}

// A dialog over a copy of the prepared database; a user of level 50 of
// company 3, branch 4; the run settings' project 12.
class Words : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    api_ = new WebApiStandIn();
    // The server has to be running before the first SetUp, which builds the API address from
    // base_url().
    ASSERT_TRUE(api_->Start()) << api_->last_error();
  }
  static void TearDownTestSuite() {
    delete api_;
    api_ = nullptr;
  }

  void SetUp() override {
    api_->ClearRoutes();
    api_->ClearRequests();
    path_ = authoring_test::CopyOfStagedDatabase("add_words");
    ASSERT_FALSE(path_.empty());
    db_ = kv_authoring::OpenAuthoringDb(Wide(path_).c_str());
    ASSERT_NE(db_, nullptr);
    // The prepared database may bring words of its own. They would change the row counts, the
    // listed codes and the largest word_idx, from which new words are numbered on.
    Exec("DELETE FROM WORD_CODE");
    apiUrl_ = Wide(api_->base_url() + "/api/");
    // The setting is given the buffer of apiUrl_. The string is therefore a member and is not
    // changed after this point, which keeps the buffer valid for as long as the dialog lives.
    config_.web_api_url = apiUrl_.data();
    config_.server_script_type = 3;
    config_.project_idx = 12;
    // These values come back in the saved rows: company 3, branch 4 and writer 77 are expected in
    // the insert of the save test, together with project 12 from config_.
    user_.com_idx = 3;
    user_.branch_idx = 4;
    user_.user_idx = 77;
    user_.level = 50;
    LOGIN_INFO_SET_W(user_, login_id, u"dev-one");
    dlg_ = std::make_unique<CPlugInAddDlg>(nullptr, nullptr, db_, nullptr, Wide(path_).c_str(), &config_, &user_,
                                           nullptr, u"", u"", u"", 0);
    // Builds the report's columns. The first test looks at them without loading any words.
    dlg_->SetupWordReport();
  }
  void TearDown() override {
    // The dialog was given db_, so it is destroyed before the connection is closed.
    dlg_.reset();
    kv_authoring::CloseAuthoringDb(db_);
  }

  // Returns void because ASSERT_EQ needs a void function. A failing statement ends Exec and marks
  // the test as failed, but the caller carries on.
  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Inserts a word of company 3 with fixed values in the other columns: num 9, description "note",
  // title "base" and a define name made from the code, so "doc_title" gets "IDS_doc_title". Later
  // checks depend on them, such as num going from 9 to 0 on a save. The texts are put into the SQL
  // unescaped, so an argument must not contain an apostrophe.
  void AddWord(int idx, int project, int group, int review, const char* code, const char* eng, const char* kor,
               const char* my = "", const char* vtn = "") {
    Exec(
        "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, group_idx, review_status, code, title_eng, "
        "title_kor, title_my, title_vtn, num, description, def_name, title) VALUES (" +
        std::to_string(idx) + ", " + std::to_string(project) + ", 3, " + std::to_string(group) + ", " +
        std::to_string(review) + ", '" + code + "', '" + eng + "', '" + kor + "', '" + my + "', '" + vtn +
        "', 9, 'note', 'IDS_" + code + "', 'base')");
  }
  // Returns the records in the order they were added, which is not the order of the grouped
  // report: a new blank row is last here, whatever its group. A record of another class would
  // appear as a null pointer.
  std::vector<CLanguageCodeRecord*> Rows() {
    std::vector<CLanguageCodeRecord*> out;
    CXTPReportRecords* records = dlg_->m_wndWordReport.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) out.push_back(dynamic_cast<CLanguageCodeRecord*>(records->GetAt(i)));
    return out;
  }
  // Blank rows appear as empty strings, so one comparison checks the words, their order and the
  // number of blank rows.
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (CLanguageCodeRecord* r : Rows()) out.push_back(U8(r->GetTextValue(ADD_WORD_CODE)));
    return out;
  }
  // The blank row the dialog remembers for the group.
  CLanguageCodeRecord* Blank(int group) { return dynamic_cast<CLanguageCodeRecord*>(dlg_->m_pWordBlankRows[group]); }
  // Gives the first row with exactly this code, or null if there is none. An empty code would find
  // the first blank row.
  CLanguageCodeRecord* RowOf(const char* code) {
    for (CLanguageCodeRecord* r : Rows())
      if (U8(r->GetTextValue(ADD_WORD_CODE)) == code) return r;
    return nullptr;
  }
  // Types `text` into cell `cell` of the row as the report's editor does.
  void Edit(CLanguageCodeRecord* row, int cell, const char16_t* text) {
    // The value is set first because the handler works from the row's current content. Setting the
    // text alone would skip what the handler does: filling the define name, adding the language
    // tag and appending a new blank row.
    row->SetTextValue(cell, text);
    dlg_->ApplyWordRecordChanged(nullptr, row, cell);
  }
  // Opens a second connection for the query, so it sees what the dialog has committed to the file
  // and not merely what its own connection holds.
  std::string Text(const std::string& sql) {
    Db db(path_);
    return db.Text(sql);
  }
  long long Int(const std::string& sql) {
    Db db(path_);
    return db.Int(sql);
  }

  static WebApiStandIn* api_;
  std::string path_;
  sqlite3* db_ = nullptr;
  std::u16string apiUrl_;
  app_run_setting_s config_ = {};
  login_info_s user_ = {};
  std::unique_ptr<CPlugInAddDlg> dlg_;
};

WebApiStandIn* Words::api_ = nullptr;

TEST_F(Words, TheRowAndTheReportColumns) {
  // "Simpan" belongs to ADD_WORD_MY, the cell stored as title_my and tagged "inn." when edited.
  // ADD_WORD_IND is a different cell with the tag "ind.", so the two must not be swapped in the
  // argument list.
  CLanguageCodeRecord row(5, 3, 0, 2, 1, 0, 1, 0, 7, u"save", u"IDS_SAVE", u"note", u"base", u"Save", u"저장", u"保存",
                          u"保存する", u"Lưu", u"บันทึก", u"Simpan", u"सहेजें", u"Guardar", 1);
  // The same constant is the number of cells in a row and of columns in the report. The ADD_WORD_
  // numbers serve as index for both, so a new cell needs its column too.
  ASSERT_EQ(row.GetItemCount(), ADD_WORD_COUNT);
  EXPECT_EQ(row.GetDWordValue(ADD_WORD_IDX), 5u);
  EXPECT_EQ(row.GetOptionsValue(ADD_WORD_GROUP), 2u);
  EXPECT_EQ(row.GetCheckValue(ADD_WORD_USE), 1);
  EXPECT_EQ(row.GetCheckValue(ADD_WORD_SHARE), 1);
  EXPECT_EQ(row.GetCheckValue(ADD_WORD_REVIEW), 0);
  EXPECT_EQ(U8(row.GetTextValue(ADD_WORD_FILTERS)), "");
  EXPECT_EQ(U8(row.GetTextValue(ADD_WORD_COMMENT)), "note");
  EXPECT_EQ(U8(row.GetTextValue(ADD_WORD_MY)), "Simpan");
  EXPECT_EQ(U8(row.GetTextValue(ADD_WORD_ESP)), "Guardar");
  EXPECT_EQ(row.GetItem(ADD_WORD_TITLE)->GetTextColor(), 0xBD69A5u);
  EXPECT_EQ(row.GetItem(ADD_WORD_KOR)->GetTextColor(), 21715u);
  EXPECT_TRUE(row.IsModified());

  CXTPReportColumns* columns = dlg_->m_wndWordReport.GetColumns();
  ASSERT_EQ(columns->GetCount(), ADD_WORD_COUNT);
  // A sample of the columns, looked up by item index. The hidden ones still have cells behind
  // them: Filters, for example, is not shown but is filled by the edit handler and posted by the
  // upload.
  const struct {
    int column;
    const char16_t* caption;
    bool visible;
  } shown[] = {{1, u"IDX", false},       {4, u"Use", true},       {7, u"RTL", false},         {8, u"CODE", true},
               {9, u"Group", true},      {11, u"Filters", false}, {12, u"C++ Define", false}, {14, u"Base.Title", true},
               {21, u"Indonesia", true}, {23, u"Espanya", true}};
  // (The column-definition parser trims captions: " RTL" shows as "RTL".)
  for (const auto& c : shown) {
    CXTPReportColumn* column = columns->Find(c.column);
    ASSERT_NE(column, nullptr) << c.column;
    EXPECT_EQ(std::u16string(column->GetCaption().GetString()), c.caption);
    EXPECT_EQ(column->IsVisible() != FALSE, c.visible) << c.column;
  }
  // The Group cell offers four choices whose data is the group number 0 to 3. The same number
  // indexes m_pWordBlankRows.
  CXTPReportRecordItemConstraints* groups = columns->Find(ADD_WORD_GROUP)->GetEditOptions()->GetConstraints();
  ASSERT_EQ(groups->GetCount(), 4);
  EXPECT_EQ(std::u16string(groups->GetAt(2)->m_strConstraint.GetString()), u"Document");
  EXPECT_EQ(groups->GetAt(3)->m_dwData, 3u);
}

TEST_F(Words, EditRules) {
  AddWord(5, 12, 2, 0, "doc_title", "Title", "제목");
  dlg_->LoadLanguageCodeList(0, 0);
  // A load without a search puts the words first and then one blank row for each group from 0 to
  // 3. With one word, the blank row of group 2 is therefore at position 1 + 2 = 3.
  ASSERT_EQ(Codes(), (std::vector<std::string>{"doc_title", "", "", "", ""}));
  CLanguageCodeRecord* word = RowOf("doc_title");
  CLanguageCodeRecord* blank2 = Rows()[3];
  ASSERT_EQ(dlg_->m_pWordBlankRows[2], blank2);

  // A new code fills the empty English text and the empty define name.
  Edit(blank2, ADD_WORD_CODE, u"new item-x.y[1]+a\\b");
  EXPECT_EQ(U8(blank2->GetTextValue(ADD_WORD_ENG)), "new item-x.y[1]+a\\b");
  EXPECT_EQ(U8(blank2->GetTextValue(ADD_WORD_DEFNAME)), "IDZ_ITEM_NEW_ITEM_X_Y_1__A_B");
  EXPECT_TRUE(blank2->IsModified());
  // The blank row of group 2 was used: a new one follows at the end.
  ASSERT_EQ(Rows().size(), 6u);
  EXPECT_EQ(Rows().back(), dlg_->m_pWordBlankRows[2]);
  EXPECT_EQ(Rows().back()->GetOptionsValue(ADD_WORD_GROUP), 2u);
  EXPECT_EQ(Rows().back()->GetCheckValue(ADD_WORD_USE), 1);
  EXPECT_EQ(Rows().back()->GetCheckValue(ADD_WORD_REVIEW), 1);
  EXPECT_EQ(Rows().back()->GetDWordValue(ADD_WORD_COM), 3u);
  // The new blank row has its defaults but does not count as modified. Since a save goes by the
  // modified rows, a blank row nobody touched is not written.
  EXPECT_FALSE(Rows().back()->IsModified());

  // A code edited on a word whose English text and define name exist keeps both.
  Edit(word, ADD_WORD_CODE, u"doc_heading");
  EXPECT_EQ(U8(word->GetTextValue(ADD_WORD_ENG)), "Title");
  EXPECT_EQ(U8(word->GetTextValue(ADD_WORD_DEFNAME)), "IDS_doc_title");
  EXPECT_TRUE(word->IsModified());
  // Editing a row that is not its group's blank row adds none.
  EXPECT_EQ(Rows().size(), 6u);

  // Language cells add their tag once; other cells add none.
  const struct {
    int cell;
    const char* filters;
  } tags[] = {{ADD_WORD_ENG, "eng."},
              {ADD_WORD_MY, "eng.inn."},
              {ADD_WORD_ENG, "eng.inn."},
              {ADD_WORD_COMMENT, "eng.inn."},
              {ADD_WORD_TITLE, "eng.inn."},
              {ADD_WORD_IND, "eng.inn.ind."},
              {ADD_WORD_ESP, "eng.inn.ind.esp."},
              {ADD_WORD_KOR, "eng.inn.ind.esp.kor."},
              {ADD_WORD_CHN, "eng.inn.ind.esp.kor.chn."},
              {ADD_WORD_JPN, "eng.inn.ind.esp.kor.chn.jpn."},
              {ADD_WORD_VTN, "eng.inn.ind.esp.kor.chn.jpn.vtn."},
              {ADD_WORD_TAI, "eng.inn.ind.esp.kor.chn.jpn.vtn.tai."}};
  // The edits all go to the same row, so the expected tags build up and the order of the table
  // matters. A second edit of the English cell, or one of the comment or base title, leaves the
  // text as it was. The first entry also shows that the code edit above added no tag.
  for (const auto& t : tags) {
    Edit(word, t.cell, u"text");
    EXPECT_EQ(U8(word->GetTextValue(ADD_WORD_FILTERS)), t.filters) << t.cell;
  }

  // A word moved to group 1, whose blank row exists: none added; a row of a
  // group whose blank row is gone gets one.
  word->SetOptionsValue(ADD_WORD_GROUP, 1);
  // The handler looks at the group the row has now, not at the one it came from.
  dlg_->ApplyWordRecordChanged(nullptr, word, ADD_WORD_GROUP);
  EXPECT_EQ(Rows().size(), 6u);
  // Only the remembered pointer is cleared; the old blank row stays in the report. The next edit
  // in group 1 therefore takes the count from 6 to 7 and makes the appended row the remembered
  // one.
  dlg_->m_pWordBlankRows[1] = nullptr;
  dlg_->ApplyWordRecordChanged(nullptr, word, ADD_WORD_GROUP);
  ASSERT_EQ(Rows().size(), 7u);
  EXPECT_EQ(Rows().back(), dlg_->m_pWordBlankRows[1]);
  EXPECT_EQ(Rows().back()->GetOptionsValue(ADD_WORD_GROUP), 1u);
}

TEST_F(Words, LoadWithTheSearchAndTheFilters) {
  // The words are chosen so that each condition separates them: two have review 0 and two review
  // 1, two belong to project 12 and two to project 5. "Simpan" and "Berkas" stand only in
  // title_my, and "Lưu" only in title_vtn.
  AddWord(1, 12, 1, 0, "menu_file", "File", "파일", "Berkas");
  AddWord(2, 12, 2, 1, "doc_save", "Save", "저장", "Simpan", "Lưu");
  AddWord(3, 5, 3, 1, "name_kim", "Kim", "김", "", "Kim Lưu");
  AddWord(4, 5, 0, 0, "plain_file", "Plain", "보통");

  const struct {
    // Filter 16 keeps the words with review 0, 32 those with review 1, and 2 leaves the one word
    // of group 2; project 0 means all projects. The languages are Windows language identifiers:
    // 1033 English, 1042 Korean, 1057 Indonesian, 1066 Vietnamese. Blank rows are expected only
    // where the search text is empty, and the spaces around a search text are ignored.
    int filter, language, project;
    const char16_t* search;
    std::vector<std::string> codes;
  } cases[] = {
      {0, 1042, 0, u"", {"menu_file", "doc_save", "name_kim", "plain_file", "", "", "", ""}},
      {16, 1042, 0, u"", {"menu_file", "plain_file", "", "", "", ""}},
      {32, 1042, 0, u"", {"doc_save", "name_kim", "", "", "", ""}},
      {2, 1042, 0, u"", {"doc_save", "", "", "", ""}},
      {0, 1042, 5, u"", {"name_kim", "plain_file", "", "", "", ""}},
      // The search looks in the code and the title of the language.
      {0, 1057, 0, u"Simpan", {"doc_save"}},
      {0, 1042, 0, u"Simpan", {}},
      {0, 1042, 0, u"  파일 ", {"menu_file"}},
      {0, 1033, 0, u"file", {"menu_file", "plain_file"}},
      {0, 1066, 0, u"Lưu", {"doc_save", "name_kim"}},
      // Any other language: the code and five titles, not title_my.
      {0, 0, 0, u"Lưu", {"doc_save", "name_kim"}},
      {0, 0, 0, u"Berkas", {}},
      {0, 0, 0, u"김", {"name_kim"}},
      // A search with the project filter finds only that project's words.
      {0, 1066, 5, u"Lưu", {"name_kim"}},
      {32, 1066, 12, u"Lưu", {"doc_save"}},
  };
  // Each load replaces the rows of the one before, so the cases do not build on each other.
  for (const auto& c : cases) {
    dlg_->m_nLanguage = c.language;
    dlg_->m_nProjectFilter = c.project;
    dlg_->m_strSearchText = c.search;
    const int loaded = dlg_->LoadLanguageCodeList(c.filter, 0);
    EXPECT_EQ(Codes(), c.codes) << "filter " << c.filter << " language " << c.language << " project " << c.project;
    int words = 0;
    // The return value counts words and not rows. With filter 16 the report has six rows, but the
    // load returns 2.
    for (const std::string& code : c.codes) words += code.empty() ? 0 : 1;
    EXPECT_EQ(loaded, words);
  }
  // The last case left its search text and project 12 in the dialog. With that search still set,
  // the load would show no blank rows and the checks at the end would have none to look at.
  dlg_->m_strSearchText = u"";
  dlg_->m_nProjectFilter = 0;
  dlg_->LoadLanguageCodeList(0, 0);
  CLanguageCodeRecord* save = RowOf("doc_save");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetDWordValue(ADD_WORD_IDX), 2u);
  EXPECT_EQ(save->GetCheckValue(ADD_WORD_REVIEW), 1);
  EXPECT_EQ(save->GetOptionsValue(ADD_WORD_GROUP), 2u);
  EXPECT_EQ(U8(save->GetTextValue(ADD_WORD_VTN)), "Lưu");
  EXPECT_EQ(U8(save->GetTextValue(ADD_WORD_MY)), "Simpan");
  EXPECT_EQ(U8(save->GetTextValue(ADD_WORD_DEFNAME)), "IDS_doc_save");
  EXPECT_EQ(U8(save->GetTextValue(ADD_WORD_TITLE)), "base");
  // Filling a row from the database does not mark it as modified, so a save straight after a load
  // has nothing to write.
  EXPECT_FALSE(save->IsModified());
  for (int g = 0; g < 4; ++g) EXPECT_EQ(Blank(g)->GetOptionsValue(ADD_WORD_GROUP), unsigned(g));
}

TEST_F(Words, SaveWritesTheModifiedWords) {
  AddWord(5, 12, 1, 0, "menu_file", "File", "파일");
  dlg_->LoadLanguageCodeList(0, 0);
  CLanguageCodeRecord* file = RowOf("menu_file");
  // The spaces are there on purpose: the stored text is expected without them.
  Edit(file, ADD_WORD_KOR, u"  화일 ");
  CLanguageCodeRecord* first = Blank(3);
  Edit(first, ADD_WORD_CODE, u"name_lee");
  Edit(first, ADD_WORD_TAI, u"ลี");
  // Editing the code of the first row used up the blank row of group 3, so Blank(3) now gives a
  // different record.
  CLanguageCodeRecord* second = Blank(3);
  Edit(second, ADD_WORD_CODE, u" x ");  // one character: never saved
  CLanguageCodeRecord* third = Blank(0);
  Edit(third, ADD_WORD_CODE, u"plain_word");

  // Without a user of a level other than 0 nothing is written.
  TCHAR message[256] = {u'?', 0};
  // The message starts as "?" to show that the refused save really writes its text there. The next
  // call passes null, which is allowed as well.
  user_.level = 0;
  EXPECT_EQ(dlg_->SaveLanguageCodeList(0, message), 0);
  EXPECT_EQ(std::u16string(message), u"로그인 하지 않았거나, 권한이 없습니다.");
  EXPECT_EQ(dlg_->SaveLanguageCodeList(0, nullptr), 0);
  // Still only the row that AddWord inserted: the refused saves left the new words out.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM WORD_CODE"), 1);
  user_.level = 50;

  // New words are numbered on from the largest word_idx in report order, and
  // the report is grouped by the Group column: group 0 before group 3.
  EXPECT_EQ(dlg_->SaveLanguageCodeList(0, message), 3);
  // The save counted three words: one updated and two inserted. The table grows from 1 to 3 rows.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM WORD_CODE"), 3);
  // The update trims the Korean text and sets num from 9 to 0, while the English title and the
  // project stay as they were.
  EXPECT_EQ(Text("SELECT num || '|' || title_kor || '|' || title_eng || '|' || project_idx FROM WORD_CODE WHERE "
                 "word_idx = 5"),
            "0|화일|File|12");
  // The largest index was 5. The word of group 0 comes first in the grouped report and gets 6,
  // although it was edited after the word of group 3, which gets 7.
  EXPECT_EQ(Text("SELECT code || '|' || group_idx FROM WORD_CODE WHERE word_idx = 6"), "plain_word|0");
  // Project 12 comes from the run settings; company 3, branch 4 and writer 77 come from the user.
  // The English title and the define name were filled in by the edit of the code.
  EXPECT_EQ(Text("SELECT project_idx || '|' || com_idx || '|' || branch_idx || '|' || cate_idx || '|' || group_idx "
                 "|| '|' || type_idx || '|' || num || '|' || code || '|' || def_name || '|' || is_valid || '|' || "
                 "is_public || '|' || review_status || '|' || flag || '|' || title_eng || '|' || title_tai || '|' "
                 "|| writer_idx || '|' || importance FROM WORD_CODE WHERE word_idx = 7"),
            "12|3|4|0|3|0|0|name_lee|IDZ_ITEM_NAME_LEE|1|0|0|0|name_lee|ลี|77|0");
  EXPECT_EQ(Int("SELECT COUNT(*) FROM WORD_CODE WHERE code LIKE '%x%'"), 0);
  // The save writes the new index back into the row. This is what makes the next save of the same
  // row an update instead of a second insert.
  EXPECT_EQ(first->GetDWordValue(ADD_WORD_IDX), 7u);
  EXPECT_EQ(third->GetDWordValue(ADD_WORD_IDX), 6u);
  EXPECT_FALSE(first->IsModified());
  // The row that was too short keeps its modified mark, so later saves come across it again. It is
  // not counted: the last save of this test returns 0.
  EXPECT_TRUE(second->IsModified());

  // Saved again: the stored words are updated, none inserted twice.
  Edit(first, ADD_WORD_COMMENT, u"a family name");
  EXPECT_EQ(dlg_->SaveLanguageCodeList(0, message), 1);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM WORD_CODE"), 3);
  EXPECT_EQ(Text("SELECT description FROM WORD_CODE WHERE word_idx = 7"), "a family name");
  EXPECT_EQ(dlg_->SaveLanguageCodeList(0, message), 0);
}

TEST_F(Words, UploadPostsTheSavedRows) {
  AddWord(5, 12, 1, 0, "menu_file", "File", "파일");
  korvath::testing::SaveHandlerOptions options;
  options.first_item = 500;
  api_->AddHandler("prj/code_up", korvath::testing::SaveResultHandler(options), "POST");
  dlg_->LoadLanguageCodeList(0, 0);
  CLanguageCodeRecord* file = RowOf("menu_file");
  Edit(file, ADD_WORD_MY, u" Berkas ");
  CLanguageCodeRecord* added = Blank(2);
  Edit(added, ADD_WORD_CODE, u"doc_new");
  // Set without the edit handler. The row is already modified by its code, so the comment is saved
  // and posted all the same, with its spaces trimmed.
  added->SetTextValue(ADD_WORD_COMMENT, u"  new one ");

  TCHAR message[256] = {};
  // With 1 as the first argument the save also posts the words, besides writing them to the local
  // table.
  EXPECT_EQ(dlg_->SaveLanguageCodeList(1, message), 2);
  const auto requests = api_->RequestsTo("prj/code_up");
  // Both words travel in one form: the fields of a word end in its number, _1 or _2, and in_cnt
  // gives how many there are.
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  // Positions count the rows of the grouped report: the header and blank row
  // of group 0 and the header of group 1 come before the first word.
  EXPECT_EQ(r.path, "/api/prj/code_up.php");
  EXPECT_EQ(r.Field("uid").value_or(""), "dev-one");
  // Row positions start at 0. Header and blank row of group 0 are 0 and 1, the header of group 1
  // is 2 and menu_file is 3; the blank row of group 1 is 4, the header of group 2 is 5 and doc_new
  // is 6. The new word is posted with index 0, although its local row gets word_idx 6.
  const std::pair<const char*, const char*> expected[] = {{"in_row_1", "3"},
                                                          {"in_idx_1", "5"},
                                                          {"in_co_1", "3"},
                                                          {"in_seq_1", "3"},
                                                          {"in_valid_1", "1"},
                                                          {"in_review_1", "0"},
                                                          {"in_grp_1", "1"},
                                                          {"in_code_1", "menu_file"},
                                                          {"in_tit_ida_1", "Berkas"},
                                                          {"in_filters_1", "inn."},
                                                          {"in_tit_eng_1", "File"},
                                                          {"in_idx_2", "0"},
                                                          {"in_row_2", "6"},
                                                          {"in_grp_2", "2"},
                                                          {"in_code_2", "doc_new"},
                                                          {"in_cmt_2", "new one"},
                                                          {"in_review_2", "1"},
                                                          {"in_defname_2", "IDZ_ITEM_DOC_NEW"},
                                                          {"in_cnt", "2"},
                                                          {"type", "1"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  // An empty title is left out of the form. has_value() tells a missing field from one that was
  // sent empty.
  EXPECT_FALSE(r.Field("in_tit_kor_2").has_value());
  EXPECT_FALSE(r.Field("in_tit_chn_1").has_value());
  // The local table was written as well.
  EXPECT_EQ(Text("SELECT title_my FROM WORD_CODE WHERE word_idx = 5"), "Berkas");
  EXPECT_EQ(Text("SELECT code FROM WORD_CODE WHERE word_idx = 6"), "doc_new");
}

TEST_F(Words, DownloadReplacesTheProjectsWords) {
  AddWord(5, 2, 1, 0, "old_word", "Old", "옛");
  AddWord(6, 7, 1, 0, "other_project", "Other", "다른");
  // The project filter names the project whose words the download replaces, and it is also the
  // project under which the new words are stored.
  dlg_->m_nProjectFilter = 2;
  api_->AddRoute("prj/code_list",
                 Reply::Ok(WordListReply(
                     "<item idx=\"31\" co=\"3\" group=\"2\" code=\"doc_save\" def_name=\"IDS_SAVE\" valid=\"1\" "
                     "public=\"1\" review=\"0\" flag=\"0\" title=\"Save it\" title_eng=\"Save\" title_kor=\"저장\" "
                     "title_my=\"Simpan\" title_esp=\"Guardar\">saves the file</item>"
                     "<item idx=\"32\" co=\"3\" group=\"1\" code=\"app_open\" title_eng=\"Open\" review=\"1\"/>")),
                 "POST");
  // The second argument asks for the fetch from the server; the return value is the number of
  // words received.
  EXPECT_EQ(dlg_->LoadLanguageCodeList(16, 1), 2);
  const auto r = api_->RequestsTo("prj/code_list");
  ASSERT_EQ(r.size(), 1u);
  // Filter 16 is sent to the server as review=1, and the list is requested as page 1 with up to
  // 1000 words.
  EXPECT_EQ(r[0].Field("review").value_or(""), "1");
  EXPECT_EQ(r[0].Field("page").value_or(""), "1");
  EXPECT_EQ(r[0].Field("cnt").value_or(""), "1000");
  // Word 5 of project 2 is gone and word 6 of project 7 is untouched. The downloaded words keep
  // the server's indexes 31 and 32.
  EXPECT_EQ(Text("SELECT group_concat(word_idx) FROM (SELECT word_idx FROM WORD_CODE ORDER BY word_idx)"), "6,31,32");
  // Project 2 is the filter's, not the 12 of the run settings, and the description is the text
  // inside the item element. Branch, category, type, num, writer and importance are not in the
  // reply and are stored as 1.
  EXPECT_EQ(Text("SELECT project_idx || '|' || com_idx || '|' || branch_idx || '|' || cate_idx || '|' || "
                 "group_idx || '|' || type_idx || '|' || num || '|' || code || '|' || def_name || '|' || title "
                 "|| '|' || description || '|' || is_valid || '|' || is_public || '|' || title_kor || '|' || "
                 "title_my || '|' || title_esp || '|' || writer_idx || '|' || importance FROM WORD_CODE WHERE "
                 "word_idx = 31"),
            "2|3|1|1|2|1|1|doc_save|IDS_SAVE|Save it|saves the file|1|1|저장|Simpan|Guardar|1|1");
  // Two downloaded words and four blank rows. The word of project 7 is still stored but not
  // listed.
  EXPECT_EQ(Codes().size(), 6u);
  EXPECT_NE(RowOf("doc_save"), nullptr);
  // After a fetch the report is not narrowed by filter 16 the way a local load is: this word has
  // review 1 and is listed.
  EXPECT_EQ(RowOf("app_open")->GetCheckValue(ADD_WORD_REVIEW), 1);
  EXPECT_EQ(Codes().back(), "");

  // A failed or empty fetch keeps the stored words and still shows the blank rows.
  const Reply failures[] = {Reply::Status(500, "server error"), Reply::Ok("not xml"), Reply::Ok(WordListReply(""))};
  for (const Reply& failure : failures) {
    // Removes the route of the previous reply, so that only the failure under test can answer.
    api_->ClearRoutes();
    api_->AddRoute("prj/code_list", failure, "POST");
    EXPECT_EQ(dlg_->LoadLanguageCodeList(0, 1), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM WORD_CODE"), 3);
    // The stored words of project 2 are not listed in place of the missing reply; the report has
    // only the blank rows.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"", "", "", ""}));
  }
}

}  // namespace
