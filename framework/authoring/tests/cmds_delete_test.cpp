// Deleting menu-tree and word rows from the settings database: the level
// guard, the question, rows gone from the database and hidden in the grid,
// word rows only of the user's company, menu rows only of the application.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../authoring_db.h"
#include "authoring_test_db.h"
#include "coldef_menu_records.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "message_boxes.h"
#include "plugin_coldef_dlg.h"

namespace {

using authoring_test::Db;
using authoring_test::Wide;
using korvath::testing::MessageBoxes;

// Runs the deletion of selected grid rows on the core object, without a window, and checks the
// outcome in three places: the returned count, the rows left in the database and the rows still
// shown in the grid. SetUp stores rows with known indexes, and the records put into a grid by Show
// must carry the same indexes to refer to them. For menu rows the depth decides the table: 1 is
// APP_MENU_GROUP, 2 APP_MENU_INFO and 3 APP_MENU_SUB. The boxes member supplies the answer to the
// question and keeps the texts and captions shown.
CVexaColDefReportRecord* MenuRow(int index, int depth) {
  return new CVexaColDefReportRecord(index, 7, 1, 1, 1, depth, 1, u"group", u"code", u"", u"제목", u"Title", u"", u"",
                                     u"", u"", u"", u"", u"", u"", u"1.0.0.0", u"", u"", 90, 60, 3, 0, 0xFFFFFF, 0, 0,
                                     0, 1, 0, u"", u"", u"", 0);
}

// Only the index and the company matter to these tests. Index 0 stands for a row that was never
// stored.
CLanguageCodeRecord2* WordRow(int index, int company) {
  return new CLanguageCodeRecord2(index, company, 1, 1, 1, 0, 0, 0, 0, u"WORD", u"WORD", u"", u"Word", u"단어", u"",
                                  u"", u"", u"", u"", u"", u"", 0);
}

class DeleteRows : public ::testing::Test {
 protected:
  void SetUp() override {
    path = authoring_test::CopyOfStagedDatabase("cmds_delete");
    ASSERT_FALSE(path.empty());
    sqlite3* ensured = kv_authoring::OpenAuthoringDb(Wide(path).c_str());
    ASSERT_NE(ensured, nullptr);
    // The connection is closed again before the rows are inserted. The core is given only the path
    // and opens the database itself when it deletes.
    kv_authoring::CloseAuthoringDb(ensured);
    Db db(path);
    // Each rule has a row that must survive it: group 502 belongs to application 2 and word 9002
    // to company 8, while word 9003 is of the user's company but is never selected.
    ASSERT_TRUE(
        db.Exec("INSERT INTO APP_MENU_GROUP (group_idx, app_idx, group_title) VALUES (501, 1, 'a'), "
                "(502, 2, 'b');"
                "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, menu_title) VALUES (601, 1, 501, "
                "'m'), (602, 1, 501, 'n');"
                "INSERT INTO APP_MENU_SUB (sub_menu_idx, app_idx, menu_idx) VALUES (701, 1, 601);"
                "INSERT INTO WORD_CODE (word_idx, com_idx, code) VALUES (9001, 7, 'MINE'), (9002, 8, "
                "'THEIRS'), (9003, 7, 'ALSO_MINE');"));
    user.com_idx = 7;
    user.user_idx = 3;
    // The lowest level that may delete; 49 is refused.
    user.level = 50;
    core.SetConfigDbPath(Wide(path).c_str());
    core.SetUserInfo(&user);
    core.SetUpGrids();
  }
  // Adds the rows to the grid, shows them and selects all of them.
  void Show(CMyReportCtrl& grid, const std::vector<CMyReportRecordBase*>& rows) {
    for (CMyReportRecordBase* row : rows) {
      // Marked as modified so that a test can tell the rows apart afterwards: a deleted row loses
      // the mark, a row that stays keeps it.
      row->SetModified(1, 0, -1);
      grid.AddRecord(row);
    }
    // The grid has rows to find only after Populate. The selection is then built row by row, so
    // exactly the given records are selected.
    grid.Populate();
    grid.GetSelectedRows()->Clear();
    for (CMyReportRecordBase* row : rows) grid.GetSelectedRows()->Add(grid.GetRows()->Find(row));
  }
  long long Count(const std::string& table, const std::string& where) {
    Db db(path);
    return db.Int("SELECT count(*) FROM " + table + " WHERE " + where);
  }
  // A deleted row is hidden, not destroyed. Its record can still be read, but Find gives no row
  // for it.
  static bool Shown(CMyReportCtrl& grid, CXTPReportRecord* row) { return grid.GetRows()->Find(row) != nullptr; }

  std::string path;
  // Declared before core, so it is destroyed after the object that was given its address.
  login_info_s user{};
  CPlugInColDefCore core{nullptr, nullptr};
  MessageBoxes boxes;
};

TEST_F(DeleteRows, MenuRowsByKindOfTheCurrentApplication) {
  CVexaColDefReportRecord* group = MenuRow(501, 1);
  CVexaColDefReportRecord* module = MenuRow(601, 2);
  CVexaColDefReportRecord* sub = MenuRow(701, 3);
  CVexaColDefReportRecord* otherApp = MenuRow(502, 1);  // a group of application 2
  CVexaColDefReportRecord* placeholder = MenuRow(0, 2);
  // Index 602 exists in APP_MENU_INFO, but depth 4 names no table, so the row must stay although
  // its index would match.
  CVexaColDefReportRecord* oddKind = MenuRow(602, 4);
  Show(core.m_wndMenuGrid, {group, module, sub, otherApp, placeholder, oddKind});

  // Six rows are selected and three are deleted. The question gives the number selected, not the
  // number that can be deleted.
  EXPECT_EQ(core.DeleteSelectedRows(0), 3);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::u16string>{u"Do you want to delete App-menu data?\n(selected count=6).", u"SUCCESS"}));
  EXPECT_EQ(boxes.shown.front().caption, u"QUESTION");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_EQ(Count("APP_MENU_GROUP", "group_idx = 501"), 0);
  EXPECT_EQ(Count("APP_MENU_INFO", "menu_idx = 601"), 0);
  EXPECT_EQ(Count("APP_MENU_SUB", "sub_menu_idx = 701"), 0);
  // Same table and a valid index, but of application 2. With no current module set, the deletion
  // works on application 1.
  EXPECT_EQ(Count("APP_MENU_GROUP", "group_idx = 502"), 1);
  EXPECT_EQ(Count("APP_MENU_INFO", "menu_idx = 602"), 1);
  for (CMyReportRecordBase* gone : std::vector<CMyReportRecordBase*>{group, module, sub}) {
    EXPECT_FALSE(Shown(core.m_wndMenuGrid, gone));
    EXPECT_FALSE(gone->IsModified());
  }
  for (CMyReportRecordBase* kept : std::vector<CMyReportRecordBase*>{otherApp, placeholder, oddKind}) {
    EXPECT_TRUE(Shown(core.m_wndMenuGrid, kept));
    EXPECT_TRUE(kept->IsModified());
  }
  // The connection is opened for the deletion only and does not stay open in the core.
  EXPECT_EQ(core.m_pConfigDb, nullptr);  // closed again
}

TEST_F(DeleteRows, TheCurrentModulesApplication) {
  // With a module of application 2 the result is reversed: 502 goes and 501 stays.
  core.m_curModule.app_idx = 2;
  Show(core.m_wndMenuGrid, {MenuRow(501, 1), MenuRow(502, 1)});
  EXPECT_EQ(core.DeleteSelectedRows(0), 1);
  EXPECT_EQ(Count("APP_MENU_GROUP", "group_idx = 501"), 1);
  EXPECT_EQ(Count("APP_MENU_GROUP", "group_idx = 502"), 0);
}

TEST_F(DeleteRows, WordRowsOnlyOfTheUsersCompany) {
  CLanguageCodeRecord2* mine = WordRow(9001, 7);
  CLanguageCodeRecord2* theirs = WordRow(9002, 8);
  CLanguageCodeRecord2* fresh = WordRow(0, 7);
  Show(core.m_wndWordGrid, {mine, theirs, fresh});
  // The Delete button with the words tab in front.
  EXPECT_TRUE(core.RunGridCommand(331, 1));
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::u16string>{u"Do you want to delete Word data?\n(selected count=3).", u"SUCCESS"}));
  EXPECT_EQ(Count("WORD_CODE", "word_idx = 9001"), 0);
  EXPECT_EQ(Count("WORD_CODE", "word_idx = 9002"), 1);
  // Of the same company as the deleted word, but not selected.
  EXPECT_EQ(Count("WORD_CODE", "word_idx = 9003"), 1);
  EXPECT_FALSE(Shown(core.m_wndWordGrid, mine));
  EXPECT_TRUE(Shown(core.m_wndWordGrid, theirs));
  EXPECT_TRUE(Shown(core.m_wndWordGrid, fresh));
}

TEST_F(DeleteRows, NothingDeletedReportsFailure) {
  Show(core.m_wndWordGrid, {WordRow(9002, 8)});
  // The user agrees to the question, yet no row qualifies; a count of 0 is reported as an error.
  EXPECT_EQ(core.DeleteSelectedRows(1), 0);
  EXPECT_EQ(boxes.Last(), u"FAILED");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(Count("WORD_CODE", "word_idx = 9002"), 1);
}

TEST_F(DeleteRows, AFailingStatementLeavesItsRowAndTheOthersGoOn) {
  {
    // The inner block closes this connection before the core opens its own.
    Db db(path);
    // The trigger aborts the deletion of row 601 alone, so the same kind of statement fails for
    // one row and works for the next.
    ASSERT_TRUE(
        db.Exec("CREATE TRIGGER keep_601 BEFORE DELETE ON APP_MENU_INFO WHEN old.menu_idx = 601 "
                "BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
  }
  CVexaColDefReportRecord* kept = MenuRow(601, 2);
  CVexaColDefReportRecord* gone = MenuRow(602, 2);
  Show(core.m_wndMenuGrid, {kept, gone});
  EXPECT_EQ(core.DeleteSelectedRows(0), 1);
  // One deleted row is enough for the success message, even though another failed.
  EXPECT_EQ(boxes.Last(), u"SUCCESS");
  EXPECT_EQ(Count("APP_MENU_INFO", "menu_idx = 601"), 1);
  EXPECT_EQ(Count("APP_MENU_INFO", "menu_idx = 602"), 0);
  EXPECT_TRUE(Shown(core.m_wndMenuGrid, kept));
  EXPECT_TRUE(kept->IsModified());
  EXPECT_FALSE(Shown(core.m_wndMenuGrid, gone));
}

TEST_F(DeleteRows, GuardsAndAnswers) {
  // The texts also show the order of the checks. User and level come before the question, so those
  // cases show only FAILED; the database is opened after the answer, so the question precedes DB
  // FAILED. The last case deletes the row the others need and must stay last.
  struct {
    const char* name;
    bool withUser;
    int level;
    int answer;
    bool badPath;
    std::vector<std::u16string> texts;
    long long left;  // rows of group 501 afterwards
  } cases[] = {
      {"no user", false, 0, IDYES, false, {u"FAILED"}, 1},
      {"level 49", true, 49, IDYES, false, {u"FAILED"}, 1},
      {"answer no", true, 50, IDNO, false, {u"Do you want to delete App-menu data?\n(selected count=1)."}, 1},
      {"database missing",
       true,
       90,
       IDYES,
       true,
       {u"Do you want to delete App-menu data?\n(selected count=1).", u"DB FAILED"},
       1},
      {"level 50",
       true,
       50,
       IDYES,
       false,
       {u"Do you want to delete App-menu data?\n(selected count=1).", u"SUCCESS"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the row of the case before, so the selected count is 1 each time.
    core.m_wndMenuGrid.ResetContent();
    CVexaColDefReportRecord* row = MenuRow(501, 1);
    Show(core.m_wndMenuGrid, {row});
    user.level = static_cast<uint8_t>(c.level);
    // Set again in every round because the first case leaves the core without a user.
    core.SetUserInfo(c.withUser ? &user : nullptr);
    // A folder where the file should be: the database cannot be opened.
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/no-file";
    std::filesystem::create_directories(folder);
    core.SetConfigDbPath(Wide(c.badPath ? folder : path).c_str());
    boxes.shown.clear();
    boxes.answer = c.answer;
    core.DeleteSelectedRows(0);
    EXPECT_EQ(boxes.Texts(), c.texts);
    EXPECT_EQ(Count("APP_MENU_GROUP", "group_idx = 501"), c.left);
    // The grid must agree with the database: the row is shown exactly when it is still stored.
    EXPECT_EQ(Shown(core.m_wndMenuGrid, row), c.left == 1);
  }
}

TEST_F(DeleteRows, WithoutSelectionNothingIsAsked) {
  core.m_wndMenuGrid.AddRecord(MenuRow(501, 1));
  core.m_wndMenuGrid.Populate();
  // Makes sure that nothing is selected, whatever Populate did.
  core.m_wndMenuGrid.GetSelectedRows()->Clear();
  EXPECT_EQ(core.DeleteSelectedRows(0), 0);
  // An empty selection ends silently, unlike a refused or fruitless deletion, which shows FAILED.
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Count("APP_MENU_GROUP", "group_idx = 501"), 1);
}

}  // namespace
