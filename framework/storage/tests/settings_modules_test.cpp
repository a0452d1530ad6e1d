#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "settings_modules.h"
#include "settings_test_db.h"

namespace {

class ModulesTest : public settings_test::StagedDatabaseTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenCopy("settings-modules"));
    ASSERT_TRUE(db_->Exec(
        "INSERT INTO APP_LIST (app_idx, site_idx, app_pkg_name) VALUES (21, 1, 'shop.pkg'), (22, 1, 'other.pkg');"
        "INSERT INTO APP_MENU_GROUP (group_idx, is_valid) VALUES (31, 1), (32, 0);"
        "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, res_version, release_version, menu_code, is_valid) "
        "VALUES (1, 21, 31, 3, 5, 'shop.items', 1),"
        "       (2, 21, 31, 4, 0, 'shop.orders', 1),"
        "       (3, 21, 31, 0, 0, 'shop.bare', 1),"
        "       (4, 21, 31, 1, 1, 'shop.*', 1),"       // wildcards are not listed
        "       (5, 21, 31, 1, 1, 'shop.?x', 1),"
        "       (6, 21, 31, 1, 1, 'shop.off', 0),"     // invalid entry
        "       (7, 21, 32, 1, 1, 'shop.group', 1),"   // invalid group
        "       (8, 22, 31, 1, 1, 'other.items', 1);"
        "INSERT INTO APP_MODULES (com_idx, module_idx, release_idx, version) VALUES "
        "  (1, 50, 3, 30), (1, 50, 1, 10), (1, 50, 2, 20), (1, 50, 4, 40), (1, 60, 1, 99), (2, 50, 1, 500);"));
  }
};

TEST_F(ModulesTest, MenuCodesOfAPackage) {
  TCHAR codes[256];
  TCHAR versions[256];
  EXPECT_EQ(GfxGetMenuDllCodesByFileName(db(), 0, u"shop.pkg", codes, versions, u','), 3);
  EXPECT_EQ(std::u16string(codes), u"shop.items,shop.orders,shop.bare");
  EXPECT_EQ(std::u16string(versions), u"shop.items:5,shop.orders:4,shop.bare:16777216");
  EXPECT_EQ(GfxGetMenuDllCodesByFileName(db(), 0, u"other.pkg", codes, nullptr, u';'), 1);
  EXPECT_EQ(std::u16string(codes), u"other.items");

  struct Case {
    sqlite3* db;
    const char16_t* package;
    TCHAR* out;
  } missing[] = {{nullptr, u"shop.pkg", codes}, {db(), nullptr, codes}, {db(), u"", codes},
                 {db(), u"shop.pkg", nullptr}, {db(), u"none.pkg", codes}};
  for (const Case& c : missing) {
    EXPECT_EQ(GfxGetMenuDllCodesByFileName(c.db, 0, c.package, c.out, versions, u','), 0);
    if (c.out) {
      EXPECT_EQ(c.out[0], 0);
    }
  }
}

TEST_F(ModulesTest, LastVersions) {
  EXPECT_EQ(GfxGetModuleLastVersion(db(), 1, 50, 2, nullptr, FALSE), 20);
  EXPECT_EQ(GfxGetModuleLastVersion(db(), 1, 50, 2, nullptr, TRUE), 20);
  EXPECT_EQ(GfxGetModuleLastVersion(db(), 1, 50, 9, nullptr, FALSE), 0);
  EXPECT_EQ(GfxGetModuleLastVersion(db(), 1, 50, 9, nullptr, TRUE), 0);
  EXPECT_EQ(GfxGetModuleLastVersion(nullptr, 1, 50, 2, nullptr, FALSE), 0);

  int r[3] = {-1, -1, -1}, v[3] = {-1, -1, -1};
  // Table order: releases 3, 1, 2 (the fourth row is not read).
  EXPECT_EQ(GfxGetModuleLastVersions(db(), 1, 50, &r[0], &v[0], &r[1], &v[1], &r[2], &v[2], FALSE), 20);
  EXPECT_EQ(r[0], 3);
  EXPECT_EQ(v[0], 30);
  EXPECT_EQ(r[1], 1);
  EXPECT_EQ(v[1], 10);
  EXPECT_EQ(r[2], 2);
  EXPECT_EQ(v[2], 20);
  // With max: the largest of every module of the company.
  EXPECT_EQ(GfxGetModuleLastVersions(db(), 1, 50, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TRUE), 99);
  EXPECT_EQ(GfxGetModuleLastVersions(db(), 2, 50, &r[0], &v[0], &r[1], &v[1], nullptr, nullptr, FALSE), 500);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(GfxGetModuleLastVersions(db(), 3, 50, &r[0], &v[0], nullptr, nullptr, nullptr, nullptr, TRUE), 0);
  EXPECT_EQ(GfxGetModuleLastVersions(nullptr, 1, 50, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FALSE), 0);
}

TEST_F(ModulesTest, UpdateModuleInfoInsertsThenUpdates) {
  EXPECT_EQ(GfxUpdateAppModuleInfo(db(), 3, 70, 1, 2, 5, u"mod.id", u"모듈", nullptr, 7, 4), 0);
  EXPECT_EQ(db_->Text("SELECT vexa_type || '|' || os_type || '|' || version || '|' || last_revision || '|' || "
                      "file_cnt || '|' || module_id || '|' || name_kor || '|' || desc_kor FROM APP_MODULES "
                      "WHERE com_idx = 3 AND module_idx = 70 AND release_idx = 1"),
            "2|5|7|7|4|mod.id|모듈|");
  EXPECT_EQ(GfxUpdateAppModuleInfo(db(), 3, 70, 1, 6, 9, nullptr, u"새 이름", u"설명", 8, 5), 7);
  EXPECT_EQ(db_->Text("SELECT vexa_type || '|' || os_type || '|' || version || '|' || last_revision || '|' || "
                      "file_cnt || '|' || module_id || '|' || name_kor || '|' || desc_kor FROM APP_MODULES "
                      "WHERE com_idx = 3 AND module_idx = 70 AND release_idx = 1"),
            "6|5|8|8|5||새 이름|설명");  // the OS type stays
  // A release kept with version 0 is written whole rather than refused by its key.
  ASSERT_TRUE(db_->Exec("INSERT INTO APP_MODULES (com_idx, module_idx, release_idx, version) VALUES (3, 71, 1, 0)"));
  EXPECT_EQ(GfxUpdateAppModuleInfo(db(), 3, 71, 1, 1, 1, u"m", u"n", u"d", 2, 1), 0);
  EXPECT_EQ(db_->Int("SELECT version FROM APP_MODULES WHERE com_idx = 3 AND module_idx = 71"), 2);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM APP_MODULES WHERE com_idx = 3"), 2);
  EXPECT_EQ(GfxUpdateAppModuleInfo(nullptr, 3, 70, 1, 6, 9, nullptr, nullptr, nullptr, 8, 5), -1);
}

TEST_F(ModulesTest, MenuModuleVersion) {
  ASSERT_TRUE(db_->Exec("INSERT INTO APP_MENU_INFO (menu_idx, app_idx, menu_code, release_version) VALUES "
                        "(9, 1, 'shop.items', 0)"));
  EXPECT_EQ(GfxUpdateAppMenuModuleVersion(db(), 0, 21, u"shop.items", nullptr, nullptr, 9, 0), SQLITE_OK);
  EXPECT_EQ(db_->Int("SELECT release_version FROM APP_MENU_INFO WHERE menu_idx = 1"), 9);
  EXPECT_EQ(db_->Int("SELECT release_version FROM APP_MENU_INFO WHERE menu_idx = 9"), 0);
  EXPECT_EQ(GfxUpdateAppMenuModuleVersion(db(), 0, 0, u"shop.items", nullptr, nullptr, 11, 0), SQLITE_OK);  // app 1
  EXPECT_EQ(db_->Int("SELECT release_version FROM APP_MENU_INFO WHERE menu_idx = 9"), 11);
  EXPECT_EQ(GfxUpdateAppMenuModuleVersion(db(), 0, 21, nullptr, nullptr, nullptr, 9, 0), 1);
  EXPECT_EQ(GfxUpdateAppMenuModuleVersion(db(), 0, 21, u"shop.items", nullptr, nullptr, 0, 0), 1);
  EXPECT_EQ(db_->Int("SELECT release_version FROM APP_MENU_INFO WHERE menu_idx = 1"), 9);
  EXPECT_NE(GfxUpdateAppMenuModuleVersion(nullptr, 0, 21, u"shop.items", nullptr, nullptr, 9, 0), SQLITE_OK);
}

}  // namespace
