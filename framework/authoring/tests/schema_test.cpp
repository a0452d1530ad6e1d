// The settings database as the authoring tools open it: older files gain the
// missing columns with their rows kept, the prepared file has them all, and the
// dialog comes up over it.
#include <gtest/gtest.h>

#include <memory>

#include "../authoring_db.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "login_info.h"
#include "plugin_coldef_dlg.h"

namespace {

using authoring_test::Db;
using authoring_test::Wide;

// Table and column pairs that both the upgraded old file and the prepared file must have. Two
// tests loop over this list, so a pair added here has to hold for both kinds of file.
const char* const kNewColumns[][2] = {
    {"APP_MENU_GROUP", "group_title"},
    {"APP_MENU_GROUP", "feature_msg"},
    {"APP_MENU_INFO", "col_types"},
    {"APP_MENU_INFO", "modules_on"},
    {"APP_MENU_SUB", "sub_pos"},
    {"APP_MENU_SUB", "child_cnt"},
    {"PROJECT_ENUMS", "num"},
    {"PROJECT_ENUMS", "writer_name"},
    {"APP_MENU_INFO_VIEW", "group_pos"},
    {"APP_MENU_INFO_VIEW", "feature_msg"},
};

TEST(AuthoringSchema, OldFileGainsColumnsAndKeepsItsRows) {
  const std::string path = authoring_test::MakeOldDatabase("authoring_old");
  ASSERT_FALSE(path.empty());
  {
    // The inner scope ends this Db before OpenAuthoringDb opens the same path.
    Db db(path);
    ASSERT_TRUE(db.Exec("INSERT INTO APP_MENU_GROUP (group_idx, title) VALUES (7, 'old group')"));
    // Shows that the column is absent beforehand; without this, finding group_title after the open
    // would not prove that the open added it.
    EXPECT_FALSE(kv_authoring::HasColumn(db, "APP_MENU_GROUP", "group_title"));
  }
  const std::u16string wpath = Wide(path);
  for (int round = 0; round < 2; ++round) {  // the second open finds nothing to add
    sqlite3* db = kv_authoring::OpenAuthoringDb(wpath.c_str());
    ASSERT_NE(db, nullptr);
    for (const auto& c : kNewColumns) EXPECT_TRUE(kv_authoring::HasColumn(db, c[0], c[1])) << c[0] << "." << c[1];
    // In an old file this name is a real table, whereas the prepared file has a view, so rows here
    // do not follow APP_MENU_INFO by themselves.
    EXPECT_STREQ(kv_authoring::ObjectType(db, "APP_MENU_VIEW"), "table");
    kv_authoring::CloseAuthoringDb(db);
    // Passes only if CloseAuthoringDb also clears the caller's variable, which keeps a closed
    // handle from being used again.
    EXPECT_EQ(db, nullptr);
  }
  Db db(path);
  EXPECT_EQ(db.Text("SELECT title FROM APP_MENU_GROUP WHERE group_idx = 7"), "old group");
  // The insert above named only group_idx and title, so the 1 was filled in without the row's
  // writer giving it.
  EXPECT_EQ(db.Int("SELECT is_valid FROM APP_MENU_GROUP WHERE group_idx = 7"), 1);
  EXPECT_EQ(db.Text("SELECT menu_code FROM APP_MENU_VIEW WHERE menu_idx = 120"), "doc.approval");
}

TEST(AuthoringSchema, LegacyViewTableFollowsTheModuleRow) {
  const std::string path = authoring_test::MakeOldDatabase("authoring_mirror");
  ASSERT_FALSE(path.empty());
  const std::u16string wpath = Wide(path);
  sqlite3* db = kv_authoring::OpenAuthoringDb(wpath.c_str());
  ASSERT_NE(db, nullptr);
  // The two rows differ on purpose: col_types is 'old' in one and 'n;s' in the other, and
  // child_titles_kor2 is set only in the legacy row, so overwritten and kept values can be told
  // apart.
  ASSERT_EQ(
      sqlite3_exec(db,
                   "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, menu_title, child_cnt, col_types) "
                   "VALUES (500, 1, 'my.code', 'title', 2, 'n;s');"
                   "INSERT INTO APP_MENU_VIEW (menu_idx, col_types, child_titles_kor2) VALUES (500, 'old', 'sub');",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  EXPECT_EQ(kv_authoring::MirrorMenuInfoToLegacyView(db, 500), 1);
  EXPECT_EQ(kv_authoring::MirrorMenuInfoToLegacyView(db, 500), 1);  // again: the same row
  kv_authoring::CloseAuthoringDb(db);
  Db check(path);
  EXPECT_EQ(check.Text("SELECT col_types FROM APP_MENU_VIEW WHERE menu_idx = 500"), "n;s");
  EXPECT_EQ(check.Text("SELECT title_kor FROM APP_MENU_VIEW WHERE menu_idx = 500"), "title");
  EXPECT_EQ(check.Text("SELECT child_titles_kor2 FROM APP_MENU_VIEW WHERE menu_idx = 500"), "sub");  // kept
  // Two mirror calls on an existing row must leave one row, not append copies.
  EXPECT_EQ(check.Int("SELECT COUNT(*) FROM APP_MENU_VIEW WHERE menu_idx = 500"), 1);
}

// The file is read without going through OpenAuthoringDb, so the columns must already be in it and
// cannot come from the upgrade.
TEST(AuthoringSchema, PreparedFileHasEverything) {
  const std::string path = authoring_test::CopyOfStagedDatabase("authoring_prepared");
  ASSERT_FALSE(path.empty());
  Db db(path);
  for (const auto& c : kNewColumns) EXPECT_TRUE(kv_authoring::HasColumn(db, c[0], c[1])) << c[0] << "." << c[1];
  EXPECT_STREQ(kv_authoring::ObjectType(db, "APP_MENU_VIEW"), "view");
  EXPECT_EQ(db.Text("SELECT menu_code FROM APP_MENU_VIEW WHERE menu_idx = 120"), "doc.approval");
}

TEST(ColDefDialog, CoreConstructsWithItsDefaults) {
  app_run_setting_s settings = {};
  // Zeroed settings and a null second argument are enough to construct the core, so the values
  // below do not depend on a configuration.
  CPlugInColDefCore core(&settings, nullptr);
  EXPECT_EQ(core.m_nMenuType, 1);
  EXPECT_EQ(core.m_nCurMenuIdx, -1);
  EXPECT_EQ(core.m_nColCount, 125);
  EXPECT_EQ(core.m_strDllVersion, CString(u"1.0.0.1"));
  core.SetVexaDir(u"/tmp/work");
  EXPECT_EQ(CString(core.GetPathName()), CString(u"/tmp/work"));
}

}  // namespace
