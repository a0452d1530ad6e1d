// The registration dialog's document table of contents over a data database
// file: pages of entries loaded as a tree (a parent before its children), the
// placeholder rows, and the modified entries written back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "add_menu_record.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "login_info.h"
#include "plugin_add_dlg.h"
#include "test_env.h"

namespace {

using authoring_test::Db;

std::u16string S(const CString& text) { return std::u16string(text.GetString()); }

constexpr char kTables[] =
    "CREATE TABLE WX_DOCUMENTS (idx int, com_idx int, agency_idx int, title varchar(500));"
    "CREATE TABLE WX_DOCUMENT_TOC (idx int, doc_idx int, com_idx int, project_idx int, app_idx int, seq_num int, "
    "seq_id varchar(100), title varchar(500), title_eng varchar(500), content longtext, content_draft longtext, "
    "content_merged longtext, content_backup longtext, reg_date datetime, mod_date datetime, author_idx int, "
    "editor_idx int, is_editing int, status int, auth_user_ids text, auth_user_names text, agency_idx int, "
    "parent_idx int, depth int, level int, group_idx int, group_pos int);";

// A user of company 3 under agency 7; documents 4 and 9, so the contents are
// those of document 9.
class DocToc : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = korvath::testing::MakeTempDir("add_doc_toc") + "/data.db";
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db_), SQLITE_OK);
    Exec(kTables);
    Exec("INSERT INTO WX_DOCUMENTS (idx, com_idx, agency_idx) VALUES (4, 3, 7), (9, 3, 7)");
    user_.com_idx = 3;
    user_.user_idx = 41;
    user_.level = 60;
    config_.stock_agency = 7;
    dlg_ = std::make_unique<CPlugInAddDlg>(nullptr, nullptr, nullptr, db_, u"", &config_, &user_, nullptr, u"", u"",
                                           u"", 0);
  }
  void TearDown() override {
    dlg_.reset();
    sqlite3_close(db_);
  }

  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // An entry of document 9 of the user's company and agency.
  void AddEntry(int idx, int parent, const std::string& title, int doc = 9, int company = 3, int agency = 7) {
    Exec(
        "INSERT INTO WX_DOCUMENT_TOC (idx, doc_idx, com_idx, agency_idx, parent_idx, depth, level, title, "
        "title_eng, content, content_draft, content_merged, reg_date) VALUES (" +
        std::to_string(idx) + ", " + std::to_string(doc) + ", " + std::to_string(company) + ", " +
        std::to_string(agency) + ", " + std::to_string(parent) + ", 2, 5, '" + title + "', '" + title +
        " (en)', 'body of " + title + "', 'draft of " + title + "', 'merged', '2020-01-02')");
  }
  std::string Text(const std::string& sql) {
    Db db(path_);
    return db.Text(sql);
  }
  long long Int(const std::string& sql) {
    Db db(path_);
    return db.Int(sql);
  }

  CXTPReportRecords* Top() { return dlg_->m_wndMenuReport.GetRecords(); }
  CVexaReportRecord* At(CXTPReportRecords* records, int i) {
    return dynamic_cast<CVexaReportRecord*>(records->GetAt(i));
  }
  // The indexes of the loaded top-level entries (the groups have none).
  std::vector<int> TopEntries() {
    std::vector<int> out;
    for (int i = 0; i < Top()->GetCount(); ++i)
      if (const int idx = At(Top(), i)->GetItemInt(VEXA_ITEM_INDEX)) out.push_back(idx);
    return out;
  }
  CVexaReportRecord* Entry(int idx, CXTPReportRecords* records = nullptr) {
    if (!records) records = Top();
    for (int i = 0; i < records->GetCount(); ++i) {
      CVexaReportRecord* row = At(records, i);
      if (row->GetItemInt(VEXA_ITEM_INDEX) == idx) return row;
      if (row->HasChildren())
        if (CVexaReportRecord* found = Entry(idx, row->GetChilds())) return found;
    }
    return nullptr;
  }
  // The placeholder the dialog remembers for the group number.
  CVexaReportRecord* Placeholder(int n) { return dynamic_cast<CVexaReportRecord*>(dlg_->m_pGroupPlaceholders[n]); }
  int Load() { return dlg_->LoadDocTocFromFile(db_, u"", 0, 100, nullptr); }

  std::string path_;
  sqlite3* db_ = nullptr;
  app_run_setting_s config_ = {};
  login_info_s user_ = {};
  std::unique_ptr<CPlugInAddDlg> dlg_;
};

TEST_F(DocToc, LoadShowsATreeWhoseParentsComeFirst) {
  AddEntry(10, 0, "Intro");
  AddEntry(11, 10, "Scope");
  AddEntry(13, 12, "Early child");  // listed before its parent
  AddEntry(12, 0, "Body");
  AddEntry(14, 14, "Own parent");
  AddEntry(15, 99, "Lost parent");
  AddEntry(20, 0, "Other document", 4);
  AddEntry(21, 0, "Other company", 9, 5);
  AddEntry(22, 0, "Other agency", 9, 3, 8);

  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(dlg_->m_nDocIdx, 9);
  EXPECT_EQ(TopEntries(), (std::vector<int>{10, 13, 12, 14, 15}));
  ASSERT_EQ(Top()->GetCount(), 15);

  CVexaReportRecord* intro = Entry(10);
  ASSERT_NE(intro, nullptr);
  // The row's own company (3), not its agency (7): a save finds the row by it.
  EXPECT_EQ(intro->GetItemInt(VEXA_ITEM_COMPANY), 3);
  EXPECT_EQ(intro->GetItemInt(VEXA_ITEM_USE), 1);
  EXPECT_EQ(intro->GetItemInt(VEXA_ITEM_DOC), 9);
  EXPECT_EQ(intro->GetItemInt(VEXA_ITEM_GROUP), 0);
  EXPECT_EQ(intro->GetItemInt(VEXA_ITEM_DEPTH), 2);
  EXPECT_EQ(intro->GetItemInt(VEXA_ITEM_POS), 5);
  EXPECT_EQ(intro->GetItemInt(VEXA_ITEM_HTML), 1);
  EXPECT_EQ(S(intro->GetTextValue(VEXA_ITEM_GROUP_NAME)), u"Intro");
  EXPECT_EQ(S(intro->GetTextValue(VEXA_ITEM_TITLE)), u"Intro");
  EXPECT_EQ(S(intro->GetTextValue(VEXA_ITEM_CODE)), u"Intro");
  EXPECT_EQ(S(intro->GetTextValue(VEXA_ITEM_TITLE_SHOW)), u"");
  EXPECT_EQ(S(intro->GetTextValue(VEXA_ITEM_TITLE_ENG)), u"Intro (en)");
  EXPECT_EQ(S(intro->GetTextValue(VEXA_ITEM_BRIEF)), u"draft of Intro");
  EXPECT_EQ(S(intro->GetTextValue(VEXA_ITEM_FEATURE)), u"body of Intro");
  EXPECT_FALSE(intro->IsModified());

  // The parent holds its child and one placeholder for a new entry.
  ASSERT_TRUE(intro->HasChildren());
  EXPECT_TRUE(intro->IsExpanded());
  ASSERT_EQ(intro->GetChilds()->GetCount(), 2);
  EXPECT_EQ(At(intro->GetChilds(), 0)->GetItemInt(VEXA_ITEM_INDEX), 11);
  CVexaReportRecord* extra = At(intro->GetChilds(), 1);
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_INDEX), 0);
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_COMPANY), 3);
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_DOC), 9);
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_DEPTH), 1);
  EXPECT_EQ(S(extra->GetTextValue(VEXA_ITEM_GROUP_NAME)), u"Intro");
  EXPECT_EQ(S(extra->GetTextValue(VEXA_ITEM_TITLE)), u"");
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_WIDTH), 90);
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_HEIGHT), 60);
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_WND_TYPE), 1);
  EXPECT_EQ(extra->GetItemInt(VEXA_ITEM_BG_COLOR), 0xFFFFFF);
  // The child that came before its parent, and the body, have no children.
  EXPECT_FALSE(Entry(12)->HasChildren());
  EXPECT_FALSE(Entry(13)->HasChildren());

  // Ten groups numbered on from the largest document, each with a placeholder.
  for (int n = 1; n <= 10; ++n) {
    CVexaReportRecord* group = At(Top(), 4 + n);
    CString name;
    name.Format(u"Group %d", n);
    EXPECT_EQ(S(group->GetTextValue(VEXA_ITEM_GROUP_NAME)), S(name));
    EXPECT_EQ(group->GetItemInt(VEXA_ITEM_INDEX), 0);
    EXPECT_EQ(group->GetItemInt(VEXA_ITEM_GROUP), 9 + n);
    EXPECT_EQ(group->GetItemInt(VEXA_ITEM_DEPTH), 1);
    ASSERT_EQ(group->GetChilds()->GetCount(), 1);
    CVexaReportRecord* placeholder = At(group->GetChilds(), 0);
    EXPECT_EQ(dlg_->m_pGroupPlaceholders[n], placeholder);
    EXPECT_EQ(S(placeholder->GetTextValue(VEXA_ITEM_CODE)), u"com.tarvel.?");
    EXPECT_EQ(S(placeholder->GetTextValue(VEXA_ITEM_RELEASE)), u"1.0.0.0");
    EXPECT_EQ(S(placeholder->GetTextValue(VEXA_ITEM_RES_VERSION)), u"1.0.0.0");
    EXPECT_EQ(placeholder->GetItemInt(VEXA_ITEM_GROUP), 9 + n);
    EXPECT_EQ(placeholder->GetItemInt(VEXA_ITEM_DEPTH), 2);
    EXPECT_EQ(placeholder->GetItemInt(VEXA_ITEM_WIDTH), 90);
    EXPECT_EQ(placeholder->GetItemInt(VEXA_ITEM_BG_COLOR), 0xFFFFFF);
  }
  // Without a database nothing is touched.
  EXPECT_EQ(dlg_->LoadDocTocFromFile(nullptr, u"", 0, 100, nullptr), 0);
  EXPECT_EQ(Top()->GetCount(), 15);
}

TEST_F(DocToc, PagesOfEntries) {
  for (int i = 1; i <= 20; ++i) AddEntry(i, 0, "Entry " + std::to_string(i));
  const struct {
    int page, size;
    int first, count;
  } cases[] = {
      {3, 2, 11, 5},  // the size is raised to 5, the offset is 10
      {0, 100, 1, 20}, {1, 5, 1, 5}, {2, 7, 8, 7}, {-1, 4, 1, 5}, {4, 6, 19, 2}, {5, 5, 0, 0},
  };
  for (const auto& c : cases) {
    dlg_->LoadDocTocFromFile(db_, u"", c.page, c.size, nullptr);
    std::vector<int> expected;
    for (int i = 0; i < c.count; ++i) expected.push_back(c.first + i);
    EXPECT_EQ(TopEntries(), expected) << "page " << c.page << " size " << c.size;
    EXPECT_EQ(Top()->GetCount(), c.count + 10);
  }
  // No document at all: the contents of document 1.
  Exec("DELETE FROM WX_DOCUMENTS; UPDATE WX_DOCUMENT_TOC SET doc_idx = 1 WHERE idx = 3");
  Load();
  EXPECT_EQ(dlg_->m_nDocIdx, 1);
  EXPECT_EQ(TopEntries(), (std::vector<int>{3}));
  EXPECT_EQ(At(Top(), 1)->GetItemInt(VEXA_ITEM_GROUP), 1);
}

TEST_F(DocToc, SaveUpdatesLoadedEntriesAndInsertsNewOnes) {
  AddEntry(10, 0, "Intro");
  AddEntry(11, 10, "Scope");
  Load();
  CVexaReportRecord* scope = Entry(11);
  ASSERT_NE(scope, nullptr);
  scope->SetTextValue(VEXA_ITEM_TITLE, u"Scope of work");
  scope->SetModified(1, VEXA_ITEM_MARKER, -1);
  // The placeholder under Intro typed into: a new entry of the same parent.
  CVexaReportRecord* added = At(Entry(10)->GetChilds(), 1);
  added->SetTextValue(VEXA_ITEM_TITLE, u"  Terms  ");
  added->SetTextValue(VEXA_ITEM_TITLE_ENG, u"Terms (en)");
  added->SetNumberValue(VEXA_ITEM_POS, 2);
  added->SetModified(1, VEXA_ITEM_MARKER, -1);
  // A group's placeholder with no title is never written.
  Placeholder(1)->SetModified(1, VEXA_ITEM_MARKER, -1);
  // An unmodified entry is not written either.
  Entry(10)->SetTextValue(VEXA_ITEM_TITLE, u"Not saved");

  int failures = -1;
  EXPECT_EQ(dlg_->SaveDocTocDataToFile(db_, &failures), 2);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM WX_DOCUMENT_TOC"), 3);
  // The loaded entry keeps its contents, its merged text and its dates.
  EXPECT_EQ(Text("SELECT title || '|' || content || '|' || content_draft || '|' || content_merged || '|' || "
                 "reg_date || '|' || parent_idx || '|' || group_idx || '|' || group_pos || '|' || author_idx || '|' "
                 "|| editor_idx || '|' || app_idx || '|' || com_idx FROM WX_DOCUMENT_TOC WHERE idx = 11"),
            "Scope of work|body of Scope|draft of Scope|merged|2020-01-02|10|10|5|41|41|1|3");
  EXPECT_EQ(Text("SELECT title FROM WX_DOCUMENT_TOC WHERE idx = 10"), "Intro");
  // The new entry: the next index of the company and agency, under Intro.
  EXPECT_EQ(Text("SELECT idx || '|' || doc_idx || '|' || com_idx || '|' || agency_idx || '|' || parent_idx || '|' "
                 "|| group_idx || '|' || group_pos || '|' || title || '|' || title_eng || '|' || content_merged || "
                 "'|' || is_editing || '|' || status || '|' || project_idx || '|' || length(reg_date) || '|' || "
                 "(reg_date = mod_date) FROM WX_DOCUMENT_TOC WHERE title = 'Terms'"),
            "12|9|3|7|10|10|2|Terms|Terms (en)||0|0|0|10|1");
  EXPECT_EQ(added->GetItemInt(VEXA_ITEM_INDEX), 12);
  EXPECT_FALSE(added->IsModified());
  EXPECT_FALSE(scope->IsModified());
  EXPECT_TRUE(Placeholder(1)->IsModified());

  // Saved twice: the new entry is updated, not inserted again.
  added->SetTextValue(VEXA_ITEM_TITLE, u"Terms and names");
  added->SetModified(1, VEXA_ITEM_MARKER, -1);
  EXPECT_EQ(dlg_->SaveDocTocDataToFile(db_, &failures), 1);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM WX_DOCUMENT_TOC"), 3);
  EXPECT_EQ(Text("SELECT title FROM WX_DOCUMENT_TOC WHERE idx = 12"), "Terms and names");
}

TEST_F(DocToc, SaveOfANewTreeAndAFailedStatement) {
  // An empty table: the first new entry gets index 1.
  Load();
  CVexaReportRecord* placeholder = Placeholder(2);
  placeholder->SetTextValue(VEXA_ITEM_TITLE, u"Chapter");
  placeholder->SetModified(1, VEXA_ITEM_MARKER, -1);
  int failures = -1;
  EXPECT_EQ(dlg_->SaveDocTocDataToFile(db_, &failures), 1);
  EXPECT_EQ(failures, 0);
  // Without a grandparent the group index is the parent's index (0 for a
  // group not stored yet); depth 2 is not below 1.
  EXPECT_EQ(Text("SELECT idx || '|' || parent_idx || '|' || group_idx || '|' || depth FROM WX_DOCUMENT_TOC"),
            "1|0|0|2");

  // A top-level row keeps its own group index; a failing statement leaves the
  // row modified and is counted.
  Load();
  CVexaReportRecord* group = At(Top(), 1);
  group->SetTextValue(VEXA_ITEM_TITLE, u"Part two");
  group->SetModified(1, VEXA_ITEM_MARKER, -1);
  EXPECT_EQ(dlg_->SaveDocTocDataToFile(db_, &failures), 1);
  EXPECT_EQ(Text("SELECT idx || '|' || group_idx || '|' || parent_idx FROM WX_DOCUMENT_TOC WHERE title = 'Part two'"),
            "2|10|0");
  Exec("DROP TABLE WX_DOCUMENT_TOC");
  group->SetTextValue(VEXA_ITEM_TITLE, u"Part three");
  group->SetModified(1, VEXA_ITEM_MARKER, -1);
  EXPECT_EQ(dlg_->SaveDocTocDataToFile(db_, &failures), 0);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(group->IsModified());
}

}  // namespace
