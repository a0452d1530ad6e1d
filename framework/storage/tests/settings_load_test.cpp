#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "run_settings.h"
#include "settings_db.h"
#include "settings_test_db.h"

namespace {

using settings_test::Db;
using settings_test::Wide;

std::u16string Str(const TCHAR* t) { return t ? std::u16string(t) : u"<null>"; }

class SettingsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = settings_test::CopyOfStagedDatabase("settings-load");
    ASSERT_FALSE(path_.empty()) << "staged settings database not found";
    db_ = std::make_unique<Db>(path_);
    ASSERT_NE(db_->get(), nullptr);
    GfxClearAppRunSettings(&s_, 0);
    // A second application of site 1 and one of site 2, with values of every column kind.
    ASSERT_TRUE(db_->Exec(
        "INSERT INTO SITES (site_idx, sid, name, homepage) VALUES (2, 'acme', '에이크미', 'http://acme.example');"
        "INSERT INTO APP_LIST (app_idx, site_idx, owner, code, title, app_version, last_version, tray_icon_wxh, "
        "  login_id_area, splash_text_area, mod_date, secret_time, crypt_time, fontname, svn_port, svn_port2, "
        "  dbcon_string, crypted_data, msng_db_name, bg_color, use_splash, svn_pwd, svn_scripts) "
        "VALUES (2, 1, 'tarvel', 'SHOP', 'Shop', '2.1.0', 7, '32x24', '10,20,300x40', '1,2,-3,-4', "
        "  '2024-3-9 8:7:6', '2023-12-31 23:59:58', '2024-01-02 03:04:05', '나눔고딕', 0, -5, "
        "  'Server=db;Pwd=x', 'QUJD', 'a-name-longer-than-twenty-units', 255, 0, 'c2VjcmV0', 'svnadmin');"
        "INSERT INTO APP_LIST (app_idx, site_idx, owner, code, title) VALUES (3, 2, 'acme', 'SHOP', 'Acme shop');"));
  }
  void TearDown() override { GfxClearAppRunSettings(&s_, 0); }

  std::string path_;
  std::unique_ptr<Db> db_;
  app_run_setting_s s_{};
};

TEST_F(SettingsLoadTest, LoadsTheShippedApplicationRow) {
  ASSERT_EQ(GfxLoadProjectCode(*db_, 1, nullptr, nullptr, u"KORVATH", nullptr, nullptr, &s_, FALSE), 1);
  EXPECT_EQ(s_.app_idx, 1);
  EXPECT_EQ(s_.site_idx, 1);
  EXPECT_EQ(Str(s_.sid), u"tarvel");
  EXPECT_EQ(Str(s_.com_name), u"Tarvel");
  EXPECT_EQ(Str(s_.app_title), u"Korvath");
  EXPECT_EQ(Str(s_.app_version), u"1.0.0.1");
  EXPECT_EQ(s_.show_login_dlg, 1);
  EXPECT_EQ(s_.tray_icon_wxh.cx, 16);
  EXPECT_EQ(s_.splash_text_area.top, 230);
  EXPECT_EQ(s_.svn_port, 3690);
  EXPECT_EQ(s_.dbcon_string, nullptr);
  EXPECT_EQ(s_.svn_pw_crypt, 1);
  // NULL and empty text columns both load as empty heap texts.
  ASSERT_NE(s_.svn_scripts, nullptr);
  EXPECT_EQ(Str(s_.svn_scripts), u"");
  // The presets of the site come along.
  EXPECT_EQ(s_.uart_option.baud_rate, 115200u);
  EXPECT_EQ(s_.print_option.paper_size[0], 210);
}

TEST_F(SettingsLoadTest, ConvertsEveryKindOfColumn) {
  ASSERT_EQ(GfxLoadProjectCode(*db_, 1, nullptr, nullptr, u"SHOP", nullptr, nullptr, &s_, FALSE), 1);
  EXPECT_EQ(s_.app_idx, 2);
  EXPECT_EQ(Str(s_.title), u"Shop");
  EXPECT_EQ(s_.last_version, 7);
  EXPECT_EQ(s_.tray_icon_wxh.cx, 32);
  EXPECT_EQ(s_.tray_icon_wxh.cy, 24);
  EXPECT_EQ(s_.login_id_area.x, 10);
  EXPECT_EQ(s_.login_id_area.y, 20);
  EXPECT_EQ(s_.login_id_area.width, 300);
  EXPECT_EQ(s_.login_id_area.height, 40);
  EXPECT_EQ(s_.splash_text_area.left, 1);
  EXPECT_EQ(s_.splash_text_area.bottom, -4);
  EXPECT_EQ(s_.mod_date.wYear, 2024);
  EXPECT_EQ(s_.mod_date.wMonth, 3);
  EXPECT_EQ(s_.mod_date.wDay, 9);
  EXPECT_EQ(s_.mod_date.wHour, 8);
  EXPECT_EQ(s_.mod_date.wSecond, 6);
  EXPECT_EQ(s_.secret_time.wMinute, 59);
  EXPECT_EQ(s_.crypt_time.wDay, 2);
  EXPECT_EQ(std::u16string(s_.app_font.lfFaceName), u"나눔고딕");
  EXPECT_EQ(std::u16string(s_.msng_db_name), u"a-name-longer-than-");  // cut to 19 units
  EXPECT_EQ(s_.bg_color, 255);
  EXPECT_EQ(s_.use_splash, 0);
  ASSERT_NE(s_.crypted_data, nullptr);
  EXPECT_STREQ(s_.crypted_data, "QUJD");
  EXPECT_EQ(std::u16string(s_.svn_pwd), u"c2VjcmV0");
  EXPECT_EQ(s_.svn_pw_crypt, 1);
  // Ports at or below 0 get their defaults; the connection string never stays.
  EXPECT_EQ(s_.svn_port, 3690);
  EXPECT_EQ(s_.svn_port2, 3700);
  EXPECT_EQ(s_.dbcon_string, nullptr);
}

struct SiteCase {
  const char* name;
  int siteIdx;
  const char16_t* code;
  int expectedApp;
};

class SettingsLoadSite : public SettingsLoadTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(SettingsLoadSite, PicksTheRow) {
  const SiteCase& c = GetParam();
  ASSERT_EQ(GfxLoadProjectCode(*db_, c.siteIdx, nullptr, nullptr, c.code, nullptr, nullptr, &s_, FALSE), 1);
  EXPECT_EQ(s_.app_idx, c.expectedApp);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoadSite,
                         ::testing::Values(SiteCase{"site0IsSite1", 0, u"SHOP", 2},
                                           SiteCase{"negativeIsSite1", -4, u"SHOP", 2},
                                           SiteCase{"unknownCodeFirstRowOfSite", 1, u"NOPE", 1},
                                           SiteCase{"noCodeFirstRowOfSite", 1, nullptr, 1},
                                           SiteCase{"otherSite", 2, u"SHOP", 3},
                                           SiteCase{"missingSiteUsesCodeOnly", 9, u"SHOP", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsLoadTest, WithoutSitesLoadsByOwnerAndCode) {
  ASSERT_TRUE(db_->Exec("DELETE FROM SITES"));
  ASSERT_EQ(GfxLoadProjectCode(*db_, 1, u"acme", nullptr, u"SHOP", nullptr, nullptr, &s_, FALSE), 1);
  EXPECT_EQ(s_.app_idx, 3);
  EXPECT_EQ(Str(s_.sid), u"<null>");  // no company row, no company id
  EXPECT_EQ(s_.svn_port, 3690);
  GfxClearAppRunSettings(&s_, 0);
  ASSERT_EQ(GfxLoadProjectCode(*db_, 1, u"nobody", nullptr, u"SHOP", nullptr, nullptr, &s_, FALSE), 1);
  EXPECT_EQ(s_.app_idx, 1);  // no match: the first row of APP_LIST
}

TEST_F(SettingsLoadTest, TextsFollowTheDecodingRule) {
  // One column in the ANSI code page (CP949 here), one UTF-8 with a mark.
  ASSERT_TRUE(db_->Exec("UPDATE APP_LIST SET app_title = CAST(X'C7D1B1DB' AS TEXT), "
                        "tooltip_msg = CAST(X'EFBBBF41' AS TEXT) WHERE app_idx = 1"));
  ASSERT_EQ(GfxLoadProjectCode(*db_, 1, nullptr, nullptr, u"KORVATH", nullptr, nullptr, &s_, FALSE), 1);
  EXPECT_EQ(Str(s_.app_title), u"한글");
  EXPECT_EQ(Str(s_.tooltip_msg), u"A");
}

TEST_F(SettingsLoadTest, NoRowOrNoTableLoadsNothing) {
  ASSERT_TRUE(db_->Exec("DELETE FROM APP_LIST"));
  EXPECT_EQ(GfxLoadProjectCode(*db_, 1, nullptr, nullptr, u"KORVATH", nullptr, nullptr, &s_, FALSE), 0);
  EXPECT_EQ(s_.app_idx, 0);
  EXPECT_EQ(s_.show_login_dlg, 1);
  ASSERT_TRUE(db_->Exec("DROP VIEW SITE_APP_LIST_VIEW; DROP TABLE APP_LIST"));
  EXPECT_EQ(GfxLoadProjectCode(*db_, 1, nullptr, nullptr, u"KORVATH", nullptr, nullptr, &s_, FALSE), 0);
  EXPECT_EQ(GfxLoadProjectCode(nullptr, 1, nullptr, nullptr, u"KORVATH", nullptr, nullptr, &s_, FALSE), 0);
}

TEST_F(SettingsLoadTest, RewriteStoresCompanyAndLoginTexts) {
  s_.app_server = nullptr;
  ASSERT_EQ(GfxLoadProjectCode(*db_, 1, u"tarvel2", u"타르벨", u"KORVATH", u"첫 줄;둘째 줄", u"help@x", &s_, TRUE), 1);
  EXPECT_EQ(db_->Text("SELECT sid FROM SITES WHERE site_idx = 1"), "tarvel2");
  EXPECT_EQ(db_->Text("SELECT name FROM SITES WHERE site_idx = 1"), "타르벨");
  EXPECT_EQ(db_->Text("SELECT login_guide_msg FROM APP_LIST WHERE app_idx = 1"), "첫 줄\r\n둘째 줄");
  EXPECT_EQ(db_->Text("SELECT contact_msg FROM APP_LIST WHERE app_idx = 1"), "help@x");
  EXPECT_EQ(db_->Text("SELECT tooltip_title FROM APP_LIST WHERE app_idx = 1"), "타르벨");
  // The record keeps what it loaded.
  EXPECT_EQ(Str(s_.login_guide_msg), u"");
  EXPECT_EQ(Str(s_.tooltip_title), u"Korvath");
  EXPECT_EQ(Str(s_.sid), u"tarvel2");
  // Other applications are not touched.
  EXPECT_EQ(db_->Text("SELECT tooltip_title FROM APP_LIST WHERE app_idx = 2"), "");
}

TEST_F(SettingsLoadTest, InitialLoadFromFile) {
  db_.reset();
  int err = -1;
  s_.title = nullptr;
  std::u16string path = Wide(path_);
  EXPECT_EQ(GfxLoadAppInitialSettingsFromFile(path.c_str(), nullptr, nullptr, u"SHOP", nullptr, nullptr, &s_, &err,
                                              1, FALSE),
            1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(s_.app_idx, 2);
  EXPECT_EQ(s_.use_branch, 0);  // loaded from the row

  std::u16string missing = Wide(path_ + ".missing");
  EXPECT_EQ(GfxLoadAppInitialSettingsFromFile(missing.c_str(), nullptr, nullptr, u"SHOP", nullptr, nullptr, &s_,
                                              &err, 1, FALSE),
            0);
  EXPECT_EQ(err, 404);
  EXPECT_EQ(s_.app_idx, 0);  // cleared
  EXPECT_EQ(s_.use_branch, 1);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".missing"));
}

TEST_F(SettingsLoadTest, CompanyInfoOfSiteOne) {
  db_.reset();
  std::u16string path = Wide(path_);
  EXPECT_EQ(GfxLoadCompanyInfoFromSettingDb(path.c_str(), &s_, TRUE), 0);
  EXPECT_EQ(Str(s_.sid), u"tarvel");
  EXPECT_EQ(Str(s_.com_name), u"Tarvel");
  EXPECT_EQ(Str(s_.app_pkg_name), u"Korvath");
  std::u16string missing = Wide(path_ + ".none");
  EXPECT_EQ(GfxLoadCompanyInfoFromSettingDb(missing.c_str(), &s_, TRUE), 0);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".none"));
}

TEST_F(SettingsLoadTest, RunOptionsByProgramName) {
  int boot = -1, single = -1, hidden = -1;
  EXPECT_EQ(GfxGetAppRunOptionsByName(*db_, u"Korvath", &boot, &single, &hidden), SQLITE_OK);
  EXPECT_EQ(boot, 0);
  EXPECT_EQ(single, 1);
  EXPECT_EQ(hidden, 0);

  EXPECT_EQ(GfxUpdateAppRunOptionsByName(*db_, u"Tool", 1, -1, 1), 1);
  EXPECT_EQ(GfxGetAppRunOptionsByName(*db_, u"Tool", &boot, &single, &hidden), SQLITE_OK);
  EXPECT_EQ(boot, 1);
  EXPECT_EQ(single, 1);  // kept from the current options
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(GfxUpdateAppRunOptionsByName(*db_, u"Tool", -1, 0, -1), 1);
  EXPECT_EQ(GfxGetAppRunOptionsByName(*db_, u"Tool", &boot, &single, &hidden), SQLITE_OK);
  EXPECT_EQ(single, 0);
  EXPECT_EQ(boot, 1);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM APP_OPTIONS WHERE filename = 'Tool'"), 1);
  // The other program keeps its options.
  EXPECT_EQ(GfxGetAppRunOptionsByName(*db_, u"Korvath", &boot, &single, &hidden), SQLITE_OK);
  EXPECT_EQ(single, 1);
  EXPECT_EQ(boot, 0);

  EXPECT_EQ(GfxGetAppRunOptionsByName(*db_, nullptr, &boot, &single, &hidden), 1);
  EXPECT_EQ(single, 0);
  EXPECT_EQ(GfxUpdateAppRunOptionsByName(*db_, u"", 1, 1, 1), 0);
}

}  // namespace
