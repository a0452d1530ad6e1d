// Field definitions of a module in the settings database: loading into the
// rows, saving them back (column order, new modules, the module code),
// typed statements and the "RUN" command, pasted SQL column lists, and the
// older file layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../authoring_db.h"
#include "../coldef_statement.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "coldef_records.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/kits/report/report_control.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_coldef_dlg.h"
#include "str_clipboard.h"

namespace {

using authoring_test::Db;
using authoring_test::Wide;

// Takes the length from the string itself, so the whole text is compared even if it holds a zero
// character.
std::u16string S(const CString& text) { return std::u16string(text.GetString(), text.GetLength()); }
// A null pointer turns into the visible text "<null>", so an expectation on an unset text fails
// with a readable message instead of crashing the run.
std::u16string S(const TCHAR* text) { return text ? std::u16string(text) : u"<null>"; }
std::string N(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Gives each test its own database file and a core object opened on it, without any dialog. The
// core is handed pointers to config_ and user_, so both are declared before core_ and are
// destroyed after it.
class FieldsDbTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(authoring_test::CopyOfStagedDatabase("fields_db")); }
  // May be called again within a test to move to another database file: path_ is replaced and a
  // new core takes the place of the old one, which drops all rows, kept texts and selections. The
  // user's and the configuration's project numbers differ on purpose, so a stored row shows which
  // of them it was filled from.
  void Open(const std::string& path) {
    path_ = path;
    ASSERT_FALSE(path_.empty());
    user_.level = 50;
    user_.com_idx = 3;
    user_.user_idx = 11;
    user_.project_idx = 2;
    config_.project_idx = 7;
    config_.site_idx = 9;
    config_.last_version = 42;
    core_ = std::make_unique<CPlugInColDefCore>(&config_, nullptr);
    core_->SetUserInfo(&user_);
    const std::u16string wide = Wide(path_);
    core_->SetConfigDbPath(wide.c_str());
    core_->SetUpFieldGrids();
    core_->m_curModule.app_idx = 1;
  }
  // A module row written as a save would (the older file's view table follows).
  void AddModule(int menu, int columns, int screens, const std::string& extraColumns = "",
                 const std::string& extraValues = "") {
    // The extra columns and values are pasted into the SQL as they are, so each must begin with a
    // comma and quote its own texts. Escapes such as \n are already real control characters here
    // and are stored as line separators. The module code is derived from the index: 105 gives
    // "mod.105".
    const std::u16string wide = Wide(path_);
    sqlite3* db = kv_authoring::OpenAuthoringDb(wide.c_str());
    ASSERT_NE(db, nullptr);
    const std::string sql = "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, child_col_cnt, child_cnt" +
                            extraColumns + ") VALUES (" + std::to_string(menu) + ", 1, 'mod." + std::to_string(menu) +
                            "', " + std::to_string(columns) + ", " + std::to_string(screens) + extraValues + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // One row must be copied; without this step a load that reads the view table would not find
    // the module just inserted.
    ASSERT_EQ(kv_authoring::MirrorMenuInfoToLegacyView(db, menu), 1);
    kv_authoring::CloseAuthoringDb(db);
  }
  // Cells are numbered with an offset: cell 4 holds the tab's title in the title rows, and data
  // column n sits in cell n + 4, so cell 5 is the first column and cell 129 the last of 125.
  CVexaColsRecord* Row(int i) { return core_->m_pColsRows[i]; }
  std::u16string Cell(int row, int cell) { return S(Row(row)->GetTextValue(cell)); }
  // Reads the text the core holds in memory for all tabs, one line per tab, which can be ahead of
  // both the rows on screen and the file.
  std::u16string Kept(int text) { return S(core_->m_pszKept[text]); }

  std::string path_;
  login_info_s user_{};
  app_run_setting_s config_{};
  std::unique_ptr<CPlugInColDefCore> core_;
};

TEST_F(FieldsDbTest, LoadClampsCountsAndFillsTheRows) {
  // A column count of 0 means the full 125; other counts are held within 5 to 125, so 3 and 4 give
  // 5 and 200 gives 125. Screen counts of 0, -1 and 6 all give 4, while 1 and 2 are taken as
  // stored.
  const struct {
    int columns, screens, wantColumns, wantScreens;
  } cases[] = {{0, 0, 125, 4}, {3, 6, 5, 4}, {200, 2, 125, 2}, {50, 1, 50, 1}, {4, -1, 5, 4}};
  int menu = 100;
  for (const auto& c : cases) {
    ++menu;
    AddModule(menu, c.columns, c.screens);
    // Emptied before each load, so the code checked after the loop can only come from the last
    // module, number 105.
    core_->m_strCodeField.Empty();
    core_->LoadData(menu, -1);
    EXPECT_EQ(core_->m_nColCount, c.wantColumns) << c.columns;
    EXPECT_EQ(core_->m_nScreenCount, c.wantScreens) << c.screens;
    EXPECT_EQ(core_->m_nCurMenuIdx, menu);
    EXPECT_EQ(core_->m_nTabIdx, 0);
    // Each screen has two tabs, so a module with 2 screens lists 4 tabs. The screen list itself
    // keeps its 4 entries whatever the module uses.
    EXPECT_EQ(core_->m_lstTabs.Count(), 2 * c.wantScreens);
    EXPECT_EQ(core_->m_lstScreens.Count(), 4);
    EXPECT_EQ(S(core_->m_strColCountField), std::u16string(CString(std::to_string(c.wantColumns).c_str())));
  }
  // The revision comes from last_version in the configuration, not from the module row.
  EXPECT_EQ(S(core_->m_strRevisionField), u"42");
  EXPECT_EQ(N(S(core_->m_strCodeField)), "mod.105/0.0.0");
  EXPECT_EQ(core_->m_pConfigDb, nullptr);  // closed after the step
}

TEST_F(FieldsDbTest, TabThreeUsesLineFourAndTheSecondScreen) {
  // Field texts hold one line per tab, parted by \n, while tab titles and context menus hold one
  // part per screen, parted by \r. Tab 3 therefore reads the fourth line, and with two tabs per
  // screen it belongs to screen 3 / 2 = 1, the second one. The three leading line breaks stand for
  // the empty lines of tabs 0 to 2.
  AddModule(7, 10, 4,
            ", child_titles_eng, col_types, col_fields, child_cols, col_constraints, tab_titles, context_menu",
            ", 'T1;a\nT2;b\nT3;c\nT4;Name;Price\nT5;e', '\n\n\ns;n\n', '\n\n\nname;price\n', '\n\n\n90;?0\n', "
            "'\n\n\nk=1\tp=2\n', 'e1;k1\re2;k2;c2\re3\re4', 'm1\rm2\rm3\rm4'");
  core_->LoadData(7, 3);
  EXPECT_EQ(core_->m_nTabIdx, 3);
  EXPECT_EQ(core_->m_lstTabs.sel, 3);
  // A title line starts with the tab's own title, so "T4;Name;Price" fills cells 4, 5 and 6. The
  // other rows have no such first part: the types "s;n" start at cell 5 and are shown as "text"
  // and "int".
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 4), u"T4");
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 5), u"Name");
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 6), u"Price");
  EXPECT_EQ(Cell(COLDEF_ROW_TYPES, 5), u"text");
  EXPECT_EQ(Cell(COLDEF_ROW_TYPES, 6), u"int");
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 5), u"name");
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 7), u"");
  EXPECT_EQ(Cell(COLDEF_ROW_WIDTHS, 5), u"90");
  // Constraints are parted by tabs instead of semicolons, so "k=1\tp=2" puts "p=2" in cell 6.
  EXPECT_EQ(Cell(COLDEF_ROW_CONSTRAINTS, 6), u"p=2");
  CXTPReportColumns* columns = core_->m_wndFieldGrid.GetColumns();
  EXPECT_EQ(columns->Find(5)->GetWidth(), 90);
  EXPECT_EQ(S(core_->m_pTabRows[0]->GetTitle()), u"e2");
  EXPECT_EQ(S(core_->m_pTabRows[2]->GetTitle()), u"c2");
  EXPECT_EQ(S(core_->m_pTabRows[0]->GetContextMenus()), u"m2");

  Row(COLDEF_ROW_ENG)->SetTextValue(6, u"Cost");
  core_->m_pTabRows[1]->SetTitle(u"K2");
  // The first argument is the tab the rows belong to; the second, when 1, also stores to the
  // database, while 0 only brings the texts in memory up to date.
  ASSERT_EQ(core_->SaveFieldDefines(3, 1, nullptr, nullptr), 1);
  Db db(path_);
  const std::string eng = db.Text("SELECT child_titles_eng FROM APP_MENU_INFO WHERE menu_idx = 7");
  // The first three lines take 15 characters and must come back untouched, since a save replaces
  // only the line of its own tab. Line four then starts at offset 15 and is padded with empty
  // columns.
  EXPECT_EQ(eng.substr(0, 15), "T1;a\nT2;b\nT3;c\n");
  EXPECT_EQ(eng.substr(15, 18), "T4;Name;Cost;;;;;;");
  EXPECT_NE(eng.find("\nT5;e"), std::string::npos);
  // Only the second screen's part is rewritten, filled up to seven fields; the parts of the other
  // screens keep their original short form.
  EXPECT_EQ(db.Text("SELECT tab_titles FROM APP_MENU_INFO WHERE menu_idx = 7"), "e1;k1\re2;K2;c2;;;;\re3\re4");
  EXPECT_EQ(db.Text("SELECT context_menu FROM APP_MENU_INFO WHERE menu_idx = 7"), "m1\rm2\rm3\rm4");
  // The hidden column keeps its mark.
  EXPECT_EQ(db.Text("SELECT child_cols FROM APP_MENU_INFO WHERE menu_idx = 7").substr(0, 12), "\n\n\n90;?0;70;");
}

TEST_F(FieldsDbTest, SaveFollowsTheColumnOrderOnScreen) {
  AddModule(8, 10, 1);
  core_->LoadData(8, 0);
  Row(COLDEF_ROW_ENG)->SetTextValue(4, u"Title");
  // Every column gets values made from its own number, so a value that lands in the wrong place is
  // recognisable. Column 7 is also the only one of type "combo", which is stored as "c" where
  // "text" is stored as "s".
  for (int n = 1; n <= 8; ++n) {
    const std::string v = std::to_string(n);
    Row(COLDEF_ROW_ENG)->SetTextValue(n + 4, CString(("cap" + v).c_str()));
    Row(COLDEF_ROW_FIELDS)->SetTextValue(n + 4, CString(("f" + v).c_str()));
    Row(COLDEF_ROW_WIDTHS)->SetTextValue(n + 4, CString(std::to_string(10 * n).c_str()));
    Row(COLDEF_ROW_TYPES)->SetTextValue(n + 4, n == 7 ? u"combo" : u"text");
  }
  // Column "7" dragged in front of column "2".
  CXTPReportColumns* columns = core_->m_wndFieldGrid.GetColumns();
  while (columns->GetCount() > 5) columns->Remove(columns->GetAt(columns->GetCount() - 1));
  // The first five grid columns stay in place and only the data columns are rebuilt. The list
  // covers 1 to 7 in the new order, and the loop adds 8 to 125 so that none of the 125 is lost.
  std::vector<int> order = {1, 7, 2, 3, 4, 5, 6};
  for (int n = 8; n <= 125; ++n) order.push_back(n);
  // A column keeps its item index n + 4 wherever it stands, so the row cells do not move; only the
  // order in which the save visits them changes. All columns are 70 wide here, yet "10;70;20;30;"
  // is stored, so the widths come from the cells.
  for (int n : order) columns->Add(new CXTPReportColumn(n + 4, CString(std::to_string(n).c_str()), 70));
  ASSERT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 1);
  Db db(path_);
  EXPECT_EQ(db.Text("SELECT child_titles_eng FROM APP_MENU_INFO WHERE menu_idx = 8").substr(0, 27),
            "Title;cap1;cap7;cap2;cap3;c");
  EXPECT_EQ(db.Text("SELECT col_fields FROM APP_MENU_INFO WHERE menu_idx = 8").substr(0, 12), "f1;f7;f2;f3;");
  EXPECT_EQ(db.Text("SELECT child_cols FROM APP_MENU_INFO WHERE menu_idx = 8").substr(0, 12), "10;70;20;30;");
  EXPECT_EQ(db.Text("SELECT col_types FROM APP_MENU_INFO WHERE menu_idx = 8").substr(0, 8), "s;c;s;s;");
  // All 125 columns are stored.
  const std::string fields = db.Text("SELECT col_fields FROM APP_MENU_INFO WHERE menu_idx = 8");
  // 125 values have 124 separators between them. The module was added with a column count of 10,
  // so that count does not cut what is stored.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), ';'), 124);
}

TEST_F(FieldsDbTest, NewModuleIsInsertedThenUpdated) {
  int top = 0;
  {
    Db db(path_);
    top = static_cast<int>(db.Int("SELECT COALESCE(MAX(menu_idx), 0) FROM APP_MENU_INFO")) + 40;
  }
  AddModule(top, 10, 1);  // the application's largest index
  {
    Db db(path_);
    ASSERT_TRUE(db.Exec("INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code) VALUES (" + std::to_string(top + 1) +
                        ", 2, 'other app')"));
  }
  // Application 1 ends at top, but top + 1 is taken by a row of application 2. An index counted
  // per application would collide with it, so the new module must get top + 2.
  const int fresh = top + 2;
  const std::string where = " FROM APP_MENU_INFO WHERE menu_idx = " + std::to_string(fresh);
  // An index of -1 means that no module is selected, which makes a storing save insert a row and
  // then take over its index.
  core_->m_nCurMenuIdx = -1;
  core_->m_strCodeField = u"my code/1.2.3";
  core_->m_nScreenCount = 2;
  core_->m_nColCount = 30;
  Row(COLDEF_ROW_ENG)->SetModified(1, -1, -1);
  // Start values that no save returns, so the zeros below prove that both results were written.
  int menus = -7, words = -7;
  ASSERT_EQ(core_->SaveFieldDefines(0, 1, &menus, &words), 1);
  EXPECT_EQ(menus, 0);  // the menu tree and the words were saved too (nothing to write)
  EXPECT_EQ(words, 0);
  // top + 1 belongs to another application: the next free index of the table.
  EXPECT_EQ(core_->m_nCurMenuIdx, fresh);
  // The blank in the typed code becomes a dot. The version is packed one byte per part from the
  // top: 1.2.3 gives 0x01020300, with 0 as the fourth part, which is 16909056 in the stored row
  // below.
  EXPECT_EQ(N(S(core_->m_strModuleCode)), "my.code");
  EXPECT_EQ(core_->m_curModule.version, 0x01020300u);
  EXPECT_EQ(N(S(core_->m_strCodeField)), "my.code/1.2.3");
  EXPECT_FALSE(Row(COLDEF_ROW_ENG)->IsModified());
  // The new module (of no stored group yet) is listed, and it is the one shown.
  EXPECT_EQ(core_->m_lstModules.SelData(0), static_cast<DWORD_PTR>(fresh));
  EXPECT_NE(N(S(core_->m_lstModules.SelText())).find("@my.code/1.2.3"), std::string::npos);
  {
    Db db(path_);
    // Project 7 and com_idx 9 are project_idx and site_idx of the configuration, not the user's 2
    // and 3. The screen and column counts, 2 and 30, are those set on the core before the save.
    EXPECT_EQ(db.Text("SELECT app_idx || ',' || project_idx || ',' || group_idx || ',' || is_valid || ',' || menu_type "
                      "|| ',' || width || ',' || height || ',' || bg_color || ',' || wnd_type || ',' || com_idx || ',' "
                      "|| menu_code || ',' || res_version || ',' || release_version || ',' || child_cnt || ',' || "
                      "child_col_cnt" +
                      where),
              "1,7,0,1,0,60,60,16777215,4,9,my.code,16909056,16909056,2,30");
  }
  // The index is now set, so the same call updates: the count of rows with this code stays 1, and
  // only the version moves on to 0x01020400.
  core_->m_strCodeField = u"my code/1.2.4";
  Row(COLDEF_ROW_ENG)->SetTextValue(5, u"second");
  ASSERT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 1);
  EXPECT_EQ(core_->m_nCurMenuIdx, fresh);
  Db db(path_);
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM APP_MENU_INFO WHERE menu_code = 'my.code'"), 1);
  EXPECT_EQ(db.Int("SELECT res_version" + where), 0x01020400);
  EXPECT_EQ(db.Text("SELECT child_titles_eng" + where).substr(0, 13), ";second;;;;;;");
}

TEST_F(FieldsDbTest, ModuleCodeFieldForms) {
  const struct {
    const char16_t* field;
    int menu;
    const char16_t* code;
    const char16_t* shown;
  } cases[] = {
      {u"  a-b+c@d/2.0.1.5 ", 5, u"a.b.c.d", u"a.b.c.d/2.0.1.5"},
      {u"abc", 5, u"keep", u"abc"},                         // under four characters: not taken
      {u"new.code/1.0.0", -1, u"keep", u"new.code/1.0.0"},  // a code and no menu: kept
  };
  for (const auto& c : cases) {
    core_->m_strModuleCode = u"keep";
    core_->m_nCurMenuIdx = c.menu;
    core_->m_strCodeField = c.field;
    core_->SaveFieldDefines(0, 0, nullptr, nullptr);
    EXPECT_EQ(S(core_->m_strModuleCode), c.code);
    EXPECT_EQ(S(core_->m_strCodeField), c.shown);
  }
  // The selected module entry shows the new code behind its '@'.
  core_->m_lstModules.Add(u"Orders@old/1.0.0", 5);
  core_->m_lstModules.sel = 0;
  core_->m_nCurMenuIdx = 5;
  core_->m_strCodeField = u"orders/1.2.3";
  core_->SaveFieldDefines(0, 0, nullptr, nullptr);
  EXPECT_EQ(S(core_->m_lstModules.items[0].text), u"Orders@orders/1.2.3");
  EXPECT_EQ(core_->m_lstModules.items[0].data, 5u);
}

TEST_F(FieldsDbTest, DirtyMarksStayWhenTheSaveDidNotStore) {
  AddModule(9, 10, 1);
  core_->LoadData(9, 0);
  {
    Db db(path_);
    // The trigger aborts every UPDATE on the table, so the database opens normally and the failure
    // comes from the statement itself.
    ASSERT_TRUE(
        db.Exec("CREATE TRIGGER no_update BEFORE UPDATE ON APP_MENU_INFO BEGIN SELECT RAISE(ABORT, 'no'); END"));
  }
  Row(COLDEF_ROW_FIELDS)->SetTextValue(7, u"changed");
  // One field row and one tab row are marked, because the save clears both kinds of mark and must
  // do so only after a successful store.
  Row(COLDEF_ROW_FIELDS)->SetModified(1, -1, -1);
  core_->m_pTabRows[2]->SetModified(1, -1, -1);
  EXPECT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 0);
  EXPECT_TRUE(Row(COLDEF_ROW_FIELDS)->IsModified());
  EXPECT_TRUE(core_->m_pTabRows[2]->IsModified());
  {
    Db db(path_);
    EXPECT_EQ(db.Text("SELECT col_fields FROM APP_MENU_INFO WHERE menu_idx = 9"), "");
    ASSERT_TRUE(db.Exec("DROP TRIGGER no_update"));
  }
  // A database that does not open stores nothing either.
  const std::u16string missing = Wide(path_ + ".missing/dir/app-settings.db");
  core_->SetConfigDbPath(missing.c_str());
  EXPECT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 0);
  EXPECT_TRUE(Row(COLDEF_ROW_FIELDS)->IsModified());
  EXPECT_NE(Kept(COLDEF_TEXT_FIELDS).find(u"changed"), std::u16string::npos);  // the kept texts follow the rows
  const std::u16string wide = Wide(path_);
  core_->SetConfigDbPath(wide.c_str());
  EXPECT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 1);
  EXPECT_FALSE(Row(COLDEF_ROW_FIELDS)->IsModified());
  EXPECT_FALSE(core_->m_pTabRows[2]->IsModified());
}

TEST_F(FieldsDbTest, RefusedStoredLineShowsEmptyAndStaysStored) {
  // 602 characters in one line, more than a row accepts on loading.
  const std::string overlong = "k;" + std::string(600, 'x');
  AddModule(14, 10, 1, ", col_fields, child_titles_eng", ", '" + overlong + "', 'T;a'");
  AddModule(15, 10, 1, ", col_fields", ", 'other;fields'");
  // Module 15 is loaded first so that the row holds "other"; if the refused line of module 14 left
  // the row alone, that text would still be there.
  core_->LoadData(15, 0);
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 5), u"other");
  core_->LoadData(14, 0);
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 5), u"");  // not the other module's fields
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 5), u"a");
  // Only the title row changes. The save must tell the field row, which is empty because its line
  // was refused, from one the user emptied, or the 602 characters would be overwritten with
  // blanks.
  Row(COLDEF_ROW_ENG)->SetTextValue(5, u"b");
  ASSERT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 1);
  {
    Db db(path_);
    EXPECT_EQ(db.Text("SELECT col_fields FROM APP_MENU_INFO WHERE menu_idx = 14").substr(0, 602), overlong);
    EXPECT_EQ(db.Text("SELECT child_titles_eng FROM APP_MENU_INFO WHERE menu_idx = 14").substr(0, 4), "T;b;");
  }
  // Once edited, the row is stored as it shows.
  Row(COLDEF_ROW_FIELDS)->SetTextValue(5, u"id");
  // With the mark set, the shown row replaces the stored line, and the long text is gone for good.
  Row(COLDEF_ROW_FIELDS)->SetModified(1, -1, -1);
  ASSERT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 1);
  Db db(path_);
  EXPECT_EQ(db.Text("SELECT col_fields FROM APP_MENU_INFO WHERE menu_idx = 14").substr(0, 4), "id;;");
}

TEST_F(FieldsDbTest, WithoutTheDatabaseNothingLoadsAndTextsStayInMemory) {
  const std::u16string missing = Wide(path_ + ".missing/dir/app-settings.db");
  core_->SetConfigDbPath(missing.c_str());
  // A value other than the requested 6, to show that a failed load leaves the current module as it
  // was.
  core_->m_nCurMenuIdx = 5;
  core_->LoadData(6, 0);
  EXPECT_EQ(core_->m_nCurMenuIdx, 5);
  EXPECT_EQ(core_->m_pConfigDb, nullptr);
  // The result 0 speaks only of the store: the statement is still taken into the kept text, as the
  // next check shows.
  EXPECT_EQ(core_->SaveFieldDefinesByText(0, u"ENG=T;a", 1, nullptr, nullptr), 0);
  EXPECT_EQ(N(Kept(COLDEF_TEXT_ENG)), "T;a\n\n");
  EXPECT_EQ(core_->m_pConfigDb, nullptr);
}

TEST_F(FieldsDbTest, StepsNeedLevelFifty) {
  AddModule(10, 10, 1, ", child_titles_eng", ", 'T;x'");
  // Changed in the fixture's own object after SetUserInfo; the core sees the new level through the
  // pointer it was given. 49 is the highest level that is still refused.
  user_.level = 49;
  core_->LoadData(10, 0);
  EXPECT_EQ(core_->m_nCurMenuIdx, -1);
  EXPECT_EQ(core_->m_pszKept[COLDEF_TEXT_ENG], nullptr);
  // Set by hand, because the refused load left -1; this way the saves name an existing module and
  // it is the level that stops them.
  core_->m_nCurMenuIdx = 10;
  EXPECT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 0);
  EXPECT_EQ(core_->SaveFieldDefinesByText(0, u"ENG=a;b", 1, nullptr, nullptr), 0);
  Db db(path_);
  EXPECT_EQ(db.Text("SELECT child_titles_eng FROM APP_MENU_INFO WHERE menu_idx = 10"), "T;x");
  EXPECT_EQ(db.Text("SELECT col_fields FROM APP_MENU_INFO WHERE menu_idx = 10"), "");
}

TEST_F(FieldsDbTest, StatementsAndTheRunCommand) {
  AddModule(12, 10, 1, ", child_titles_eng, child_titles_kor, tab_titles", ", 'old', 'old', 'keep1;keep2'");
  core_->LoadData(12, 0);
  const std::u16string tooLong = u"ENG=" + std::u16string(2000, u'x');
  // The cases run in order on one module, so each expected text builds on the one before. The
  // first three are refused for a missing, empty or overlong ENG line and change nothing. In the
  // fourth KOR is not given and takes the ENG text. In the fifth KOR has its own text, and the
  // types, not named this time, lose their "s;c". A text that was empty ends in two line breaks,
  // one that already had a line in one.
  const struct {
    std::u16string statement;
    int result;
    const char* eng;
    const char* kor;
    const char* types;
  } cases[] = {
      {u"TYPES=n;s", 0, "old", "old", ""},
      {u"ENG=\nKOR=a", 0, "old", "old", ""},
      {tooLong, 0, "old", "old", ""},
      {u"ENG=Tab;Name\r\nTYPES=s;c\nCHN=x", 1, "Tab;Name\n", "Tab;Name\n", "s;c\n\n"},
      {u"KOR=탭;이름\nENG=T;N\nFIELDS=name", 1, "T;N\n", "?;??\n", "\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(core_->SaveFieldDefinesByText(0, c.statement.c_str(), 1, nullptr, nullptr), c.result);
    Db db(path_);
    EXPECT_EQ(db.Text("SELECT child_titles_eng FROM APP_MENU_INFO WHERE menu_idx = 12"), c.eng);
    // Widened before narrowing, so each Korean syllable counts as one '?' and not as its three
    // UTF-8 bytes.
    EXPECT_EQ(N(Wide(db.Text("SELECT child_titles_kor FROM APP_MENU_INFO WHERE menu_idx = 12"))), c.kor);
    EXPECT_EQ(db.Text("SELECT col_types FROM APP_MENU_INFO WHERE menu_idx = 12"), c.types);
    // The screen's tab titles stay, on screen and in the file.
    EXPECT_EQ(N(S(core_->m_strScreenTabTitles[0])), "keep1;keep2");
    EXPECT_EQ(db.Text("SELECT tab_titles FROM APP_MENU_INFO WHERE menu_idx = 12"), "keep1;keep2");
  }
  EXPECT_EQ(N(Kept(COLDEF_TEXT_FIELDS)), "name\n\n");  // a text without the line gains it
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 4), u"old");          // the rows show it after the next refresh

  korvath::testing::MessageBoxes boxes;
  // The button applies the statement to the selected tab, here the first.
  core_->m_lstTabs.sel = 0;
  // Blanks alone count as no statement: the user is asked to enter one, and no question follows.
  core_->m_strSqlField = u"  ";
  core_->OnRunSqlCmdBtn();
  EXPECT_EQ(boxes.Last(), u"칼럼 정의 구문을 입력해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  core_->m_strSqlField = u"ENG=A;B";
  // Answering no ends the run after the question, so this click adds a single box.
  boxes.answers = {IDNO};
  core_->OnRunSqlCmdBtn();
  EXPECT_EQ(boxes.Last(), u"칼럼 정의 구문을 적용할까요?");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  boxes.answers = {IDYES};
  core_->OnRunSqlCmdBtn();
  EXPECT_EQ(boxes.Last(), u"Saved : 1 (Menu : 0 / Word : 0)");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  // Without an ENG line the statement is refused after the question is answered, which shows as
  // "Error".
  core_->m_strSqlField = u"KOR=only";
  core_->OnRunSqlCmdBtn();
  EXPECT_EQ(boxes.Last(), u"Error");
  // One box for the blank field, one for the refused question, and two each for the stored and the
  // failed statement: 1 + 1 + 2 + 2 = 6.
  EXPECT_EQ(boxes.shown.size(), 6u);
}

// An edit on one tab, then a statement run on another: the rows of the shown
// tab take the statement at once and carry no stale mark, so leaving the tab
// (which writes back a marked tab) keeps what the statement stored.
TEST_F(FieldsDbTest, AStatementRunIsShownAndNotWrittenOver) {
  AddModule(9, 10, 1);
  core_->LoadData(9, 0);
  Row(COLDEF_ROW_ENG)->SetTextValue(5, u"edited");
  Row(COLDEF_ROW_ENG)->SetModified(1, -1, -1);
  EXPECT_EQ(core_->SaveFieldDefines(0, 0, nullptr, nullptr), 0);  // the tab left: its texts kept, nothing stored
  // Shows the second tab; filling the rows from the kept texts must also clear the mark left by
  // the edit on the first tab.
  core_->RefreshFieldDefines(1, 0, 0);
  for (int i = 0; i < COLDEF_ROW_COUNT; ++i) EXPECT_FALSE(Row(i)->IsModified()) << i;
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDYES};
  core_->m_lstTabs.sel = 1;
  core_->m_strSqlField = u"ENG=Right;Code;Qty\nTYPES=s;n";
  core_->OnRunSqlCmdBtn();
  EXPECT_EQ(boxes.Last(), u"Saved : 1 (Menu : 0 / Word : 0)");
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 4), u"Right");
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 5), u"Code");
  EXPECT_FALSE(Row(COLDEF_ROW_ENG)->IsModified());
  // Stands for leaving the second tab: its rows are written back over its line, so they must
  // already show the statement or its text would be lost.
  EXPECT_EQ(core_->SaveFieldDefines(1, 1, nullptr, nullptr), 1);
  Db db(path_);
  const std::string eng = db.Text("SELECT child_titles_eng FROM APP_MENU_INFO WHERE menu_idx = 9");
  // Searches only up to the first line break, so the edit is accepted in the first tab's line and
  // nowhere else.
  EXPECT_NE(eng.substr(0, eng.find('\n')).find("edited"), std::string::npos) << eng;  // the first tab's edit
  EXPECT_NE(eng.find("\nRight;Code;Qty"), std::string::npos) << eng;
}

TEST_F(FieldsDbTest, StatementForANewModuleInserts) {
  core_->m_nCurMenuIdx = -1;
  // The code field is left alone here, so the inserted row takes its code from the module code in
  // memory.
  core_->m_strModuleCode = u"typed";
  core_->m_strScreenTabTitles[0] = u"L;R";
  ASSERT_EQ(core_->SaveFieldDefinesByText(1, u"ENG=T;A\nWIDTHS=80", 1, nullptr, nullptr), 1);
  ASSERT_GT(core_->m_nCurMenuIdx, 0);
  Db db(path_);
  const std::string where = " FROM APP_MENU_INFO WHERE menu_idx = " + std::to_string(core_->m_nCurMenuIdx);
  EXPECT_EQ(db.Text("SELECT menu_code" + where), "typed");
  EXPECT_EQ(db.Text("SELECT child_titles_eng" + where), "\nT;A\n\n");  // line 2 of an empty text
  EXPECT_EQ(db.Text("SELECT child_cols" + where), "\n80\n\n");
  EXPECT_EQ(db.Int("SELECT wnd_type" + where), 4);
  EXPECT_EQ(db.Text("SELECT menu_title" + where), "");
  // Four screens give three separators, even though only the first has titles.
  EXPECT_EQ(db.Text("SELECT tab_titles" + where), "L;R\r\r\r");
}

TEST_F(FieldsDbTest, OldLayoutViewTableFollowsTheSave) {
  // Replaces the database and the core made by SetUp, so nothing of the staged copy takes part.
  Open(authoring_test::MakeOldDatabase("fields_old"));
  core_->LoadData(120, 0);  // the old file's sample module
  ASSERT_EQ(core_->m_nCurMenuIdx, 120);
  EXPECT_EQ(N(S(core_->m_strModuleCode)), "doc.approval");
  // The stored 6 is cut to the limit of 4, as for any other module.
  EXPECT_EQ(core_->m_nScreenCount, 4);  // 6 stored
  {
    Db db(path_);  // the module row itself lives in the view table only
    ASSERT_TRUE(
        db.Exec("INSERT OR IGNORE INTO APP_MENU_INFO (menu_idx, app_idx, menu_code) VALUES (120, 1, "
                "'doc.approval')"));
  }
  Row(COLDEF_ROW_FIELDS)->SetTextValue(5, u"approval_id");
  ASSERT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 1);
  Db db(path_);
  EXPECT_STREQ(kv_authoring::ObjectType(db, "APP_MENU_VIEW"), "table");
  EXPECT_EQ(db.Text("SELECT col_fields FROM APP_MENU_VIEW WHERE menu_idx = 120").substr(0, 12), "approval_id;");
  EXPECT_EQ(db.Text("SELECT col_fields FROM APP_MENU_INFO WHERE menu_idx = 120").substr(0, 12), "approval_id;");
  // A new module reaches the view table too, and loads back from it.
  core_->m_nCurMenuIdx = -1;
  core_->m_strModuleCode.Empty();
  core_->m_strCodeField = u"fresh/1.0.0";
  ASSERT_EQ(core_->SaveFieldDefines(0, 1, nullptr, nullptr), 1);
  const int fresh = core_->m_nCurMenuIdx;
  EXPECT_EQ(db.Text("SELECT menu_code FROM APP_MENU_VIEW WHERE menu_idx = " + std::to_string(fresh)), "fresh");
  core_->m_strCodeField.Empty();
  core_->LoadData(fresh, 0);
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 5), u"approval_id");
}

class FieldsPasteTest : public FieldsDbTest {
 protected:
  void SetUp() override {
    FieldsDbTest::SetUp();
    platform::ui::EnsureApplication();
  }
  // Goes through the real clipboard call and gives back the paste's result: 1 when the list was
  // taken, 0 when it was refused.
  int Paste(const std::u16string& text) {
    EXPECT_TRUE(platform::ui::SetClipboardText(text));
    return core_->PasteColumnSqlTexts(core_->m_wndFieldGrid.GetColumns());
  }
};

TEST_F(FieldsPasteTest, ColumnListIntoEveryRow) {
  // Fills all 125 data cells of one title row, so it can be seen which of them the paste empties
  // behind its last column.
  for (int c = 5; c <= 129; ++c) Row(COLDEF_ROW_KOR)->SetTextValue(c, u"old");
  core_->m_nLastSelRow = COLDEF_ROW_ENG;
  // A cell left of the data columns is raised to cell 5, where the list then starts.
  core_->m_nLastSelCell = 2;  // below the first data column
  ASSERT_EQ(Paste(u"id bigint, name varchar(50), flag tinyint"), 1);
  const char16_t* names[] = {u"id", u"name", u"flag"};
  const char16_t* types[] = {u"int64", u"text", u"check"};
  // A length gives three units per character, so varchar(50) becomes 150. Without a length the
  // width is 70, and a tinyint, shown as a check box, gets 30.
  const char16_t* widths[] = {u"70", u"150", u"30"};
  for (int i = 0; i < 3; ++i) {
    for (int r = COLDEF_ROW_ENG; r <= COLDEF_ROW_MY; ++r) EXPECT_EQ(Cell(r, 5 + i), names[i]) << r;
    EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 5 + i), names[i]);
    EXPECT_EQ(Cell(COLDEF_ROW_TYPES, 5 + i), types[i]);
    EXPECT_EQ(Cell(COLDEF_ROW_WIDTHS, 5 + i), widths[i]);
  }
  CXTPReportColumns* columns = core_->m_wndFieldGrid.GetColumns();
  EXPECT_EQ(columns->Find(6)->GetWidth(), 150);
  EXPECT_EQ(columns->Find(7)->GetWidth(), 30);
  EXPECT_EQ(Cell(COLDEF_ROW_KOR, 8), u"");  // emptied up to cell 124
  EXPECT_EQ(Cell(COLDEF_ROW_KOR, 124), u"");
  EXPECT_EQ(Cell(COLDEF_ROW_KOR, 125), u"old");
}

TEST_F(FieldsPasteTest, TargetRowsAndRefusals) {
  // Into the field-name row (a lower row counts as it): only that row.
  core_->m_nLastSelRow = COLDEF_ROW_FLAGS;
  core_->m_nLastSelCell = 9;
  // Brackets, the leading '@' and the text behind "--" are dropped, and a tab parts name and type
  // as well as a blank does. Types and widths stay empty because only the field-name row is the
  // target.
  ASSERT_EQ(Paste(u"[id]\t[int],\r\n  @code nvarchar(20) -- the code\n"), 1);
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 9), u"id");
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 10), u"code");
  EXPECT_EQ(Cell(COLDEF_ROW_FLAGS, 9), u"");
  EXPECT_EQ(Cell(COLDEF_ROW_WIDTHS, 9), u"");
  EXPECT_EQ(Cell(COLDEF_ROW_TYPES, 9), u"");

  // Without a selection the right-clicked row and cell are the target.
  core_->m_nLastSelRow = -1;
  core_->m_nLastSelCell = -1;
  // A click on any title row, here the Japanese one, fills all of them along with the fields and
  // widths, so the name also appears in the English row.
  core_->m_nClickedRow = COLDEF_ROW_JPN;
  core_->m_nClickedCol = 20;
  ASSERT_EQ(Paste(u"amount,"), 1);
  EXPECT_EQ(Cell(COLDEF_ROW_ENG, 20), u"amount");
  EXPECT_EQ(Cell(COLDEF_ROW_TYPES, 20), u"");  // written as it came: no type
  EXPECT_EQ(Cell(COLDEF_ROW_WIDTHS, 20), u"70");
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 20), u"amount");
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 9), u"id");  // emptied from cell 21 on only
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 21), u"");

  Row(COLDEF_ROW_FIELDS)->SetTextValue(9, u"kept");
  EXPECT_EQ(Paste(u"no separators here"), 0);
  // The entry "a int" before the faulty one is fine, yet the result is 0: one part over its limit
  // refuses the whole list.
  EXPECT_EQ(Paste(u"a int, b " + std::u16string(60, u'x')), 0);  // a type over its limit
  EXPECT_EQ(Paste(u"a int,\n" + std::u16string(200, u'y')), 0);  // a line over its limit
  EXPECT_EQ(Paste(u"a varchar(1234567890)"), 0);                 // a length over its limit
  EXPECT_EQ(Cell(COLDEF_ROW_FIELDS, 9), u"kept");
}

TEST(SqlColumnList, Entries) {
  std::vector<kv_authoring::sql_column_s> list;
  // The list is cut at commas without regard to parentheses, so decimal(18,2) falls apart: "a
  // decimal(18" keeps its length of 18 and gives 3 * 18 = 54, and "2) NOT NULL" follows as its own
  // entry. The blank first entry and the comment line, comma included, give none.
  ASSERT_EQ(kv_authoring::ParseSqlColumnList(u" , a\tdecimal(18,2) NOT NULL,\n-- all comment, x\nb text(200)", &list),
            1);
  ASSERT_EQ(list.size(), 3u);  // "2) NOT NULL" is an entry of its own
  EXPECT_EQ(S(list[0].name), u"a");
  EXPECT_EQ(S(list[0].type), u"decimal");
  EXPECT_EQ(list[0].width, 54);
  EXPECT_EQ(S(list[1].name), u"2)");
  EXPECT_EQ(S(list[2].type), u"text");
  // Three units for each of 200 characters would be 600; the width is capped at 150.
  EXPECT_EQ(list[2].width, 150);
  EXPECT_EQ(kv_authoring::ParseSqlColumnList(nullptr, &list), 0);
  // The width is passed in and changed only where the type calls for it, as the 30 for a tinyint.
  // Type names match in any letter case.
  int width = 70;
  EXPECT_EQ(S(kv_authoring::SqlColumnCellType(u"NTEXT", &width)), u"text");
  EXPECT_EQ(S(kv_authoring::SqlColumnCellType(u"TinyInt", &width)), u"check");
  EXPECT_EQ(width, 30);
  EXPECT_EQ(S(kv_authoring::SqlColumnCellType(u"datetime", &width)), u"datetime");
}

}  // namespace
