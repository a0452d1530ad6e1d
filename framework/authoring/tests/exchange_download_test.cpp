// The menu download: the reply's tree into the three menu tables under one
// project index, the version out and into APP_LIST, the failure results, and
// the one transaction that a failing insert rolls back.
#include <gtest/gtest.h>

#include <string>

#include "exchange_test_util.h"
#include "vexa_menu_exchange.h"

namespace {

using exchange_test::ExchangeDb;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;

// Two groups, two menus (multi-line column definitions), two sub-menus: one
// with "bgcolor", one with the hyphenated spelling only the other kinds use.
const char kTree[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<data ver=\"42\" token=\"x\"><error num=\"0\"/>\n"
    "<groups base_url=\"http://img\">\n"
    "  <group idx=\"11\" app-idx=\"2\" com-idx=\"3\" pos=\"1\" valid=\"1\" title=\"\xEA\xB7\xB8\xEB\xA3\xB9\" "
    "title-eng=\"Group\" title-chn=\"c\" title-jpn=\"j\" title-vtn=\"v\" title-thi=\"t\" img=\"g.png\" width=\"120\" "
    "height=\"40\" bg-color=\"255\" txt-color=\"16\" on-home=\"1\" on-mobile=\"0\" on-top=\"1\" "
    "on-footer=\"1\">Group\nnotes</group>\n"
    "  <item idx=\"12\" app-idx=\"2\" com-idx=\"3\" title=\"second\"/>\n"
    "</groups>\n"
    "<menus>\n"
    "  <menu idx=\"21\" app-idx=\"2\" group-idx=\"11\" com-idx=\"3\" valid=\"1\" width=\"800\" height=\"600\" "
    "bg-color=\"7\" txt-color=\"8\" title=\"Orders\" code=\"shop.orders\" child-titles=\"List\" url=\"u\" "
    "param=\"p\" link=\"l\" img=\"m.png\" pos=\"3\" wnd-type=\"2\" version=\"9\" title-eng=\"Orders\" "
    "title-thi=\"th\" on-home=\"1\" on-footer=\"1\" context-menu=\"Copy;Paste\">Orders desc"
    "<child-titles-kor>a\nb</child-titles-kor><child-titles-thi>tt</child-titles-thi>"
    "<col-types>T,N\nT</col-types><col-fields>f1,f2\nf3</col-fields><child-cols>2\n1</child-cols>"
    "<col-flags>0,1</col-flags><col-constraints>k</col-constraints><tab-titles>One\nTwo</tab-titles></menu>\n"
    "  <menu idx=\"22\" app-idx=\"2\" group-idx=\"11\" com-idx=\"3\" title=\"Bare\"/>\n"
    "</menus>\n"
    "<submenus>\n"
    "  <submenu idx=\"31\" menu-idx=\"21\" app-idx=\"2\" group-idx=\"11\" com-idx=\"3\" valid=\"1\" bgcolor=\"99\" "
    "title=\"Sub\" code=\"s\" child-titles=\"ct\" pos=\"4\" wnd-type=\"1\" version=\"5\">Sub desc</submenu>\n"
    "  <submenu idx=\"32\" menu-idx=\"21\" app-idx=\"2\" com-idx=\"3\" bg-color=\"77\" title=\"Other\"/>\n"
    "</submenus></data>";

// Fixture for GfxVexaMenuDataDownload. The base fixture's api_ serves the reply, db_ is a copy of
// the settings database and user_ is the caller. The download works on db_.handle() while the
// checks read through db_.sql(), a second connection, so they see only what was committed.
class MenuDownloadTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    // ok() covers both handles of db_. A fatal failure in SetUp makes gtest skip the test body, so
    // no test runs on a database that did not open.
    ASSERT_TRUE(db_.ok());
    // Emptying the tables makes the later counts depend on nothing but the test's own rows and the
    // reply. last_version starts at 1, which no reply here carries as its ver, so an untouched
    // version can be told from a stored one.
    ASSERT_TRUE(
        db_.sql().Exec("DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB;"
                       "UPDATE APP_LIST SET last_version = 1"));
  }
  std::string Url() const { return api_.url("/api/app/menu-list.aspx?co=3"); }
  // The project index passed is 6 while MakeUser gives the user project 5, so rows stored under
  // the user's own project would be noticed. The result is the number of rows stored over the
  // three tables.
  int Download(const login_info_s& user, DWORD* version, BOOL wipe = FALSE, int appIdx = 1) {
    return GfxVexaMenuDataDownload(db_.handle(), Url().c_str(), &user, appIdx, 0, 6, version, wipe);
  }
  long long Count(const char* table) { return db_.sql().Int(std::string("SELECT count(*) FROM ") + table); }
  // Rows the download must keep or replace, keyed by company, project and application.
  void AddOldRows() {
    // Group 101 matches company 3, project 6 and application 1. Groups 102, 103 and 104 each
    // differ from it in exactly one of the three, so a delete that lost one condition would take
    // one known extra row. Menu 202 differs in the company, sub-menu 302 in the project.
    ASSERT_TRUE(
        db_.sql().Exec("INSERT INTO APP_MENU_GROUP (group_idx, com_idx, project_idx, app_idx, group_title) VALUES "
                       "(101, 3, 6, 1, 'replaced'), (102, 9, 6, 1, 'other company'), (103, 3, 5, 1, 'other project'),"
                       "(104, 3, 6, 2, 'other app');"
                       "INSERT INTO APP_MENU_INFO (menu_idx, com_idx, project_idx, app_idx, menu_code) VALUES "
                       "(201, 3, 6, 1, 'replaced'), (202, 9, 6, 1, 'kept');"
                       "INSERT INTO APP_MENU_SUB (sub_menu_idx, com_idx, project_idx, app_idx) VALUES (301, 3, 6, 1), "
                       "(302, 3, 5, 1);"));
  }
  ExchangeDb db_{"exchange_download"};
  login_info_s user_ = exchange_test::MakeUser();
};

TEST_F(MenuDownloadTest, FillsTheThreeTablesUnderPrj2) {
  api_.AddRoute("menu-list", Reply::Ok(kTree));
  DWORD version = 0;
  // Six is two groups, two menus and two sub-menus. The application passed is 2, the one the
  // tree's rows name.
  EXPECT_EQ(Download(user_, &version, FALSE, 2), 6);
  EXPECT_EQ(version, 42u);

  const auto request = LastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/api/app/menu-list.aspx");
  EXPECT_EQ(request.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");

  auto& sql = db_.sql();
  EXPECT_EQ(Count("APP_MENU_GROUP"), 2);
  EXPECT_EQ(Count("APP_MENU_INFO"), 2);
  EXPECT_EQ(Count("APP_MENU_SUB"), 2);
  // The tree names no project, so the 6 in each row can come only from the argument.
  for (const char* table : {"APP_MENU_GROUP", "APP_MENU_INFO", "APP_MENU_SUB"})
    EXPECT_EQ(sql.Int(std::string("SELECT count(*) FROM ") + table + " WHERE project_idx <> 6"), 0) << table;
  EXPECT_EQ(sql.Int("SELECT last_version FROM APP_LIST WHERE app_idx = 2"), -999999);  // no such row
  // The version belongs to the application downloaded. Application 2 has no APP_LIST row, so 42 is
  // stored nowhere and the row of application 1 must keep its 1.
  EXPECT_EQ(sql.Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 1);

  // Every mapped column of a group, a menu and a sub-menu.
  EXPECT_EQ(sql.Text("SELECT group_idx||'|'||app_idx||'|'||com_idx||'|'||group_pos||'|'||is_valid||'|'||group_title"
                     "||'|'||group_desc||'|'||menu_img1||'|'||group_width||'|'||group_height||'|'||title_eng||'|'||"
                     "title_chn||'|'||title_jpn||'|'||title_vtn||'|'||title_tai||'|'||bg_color||'|'||txt_color||'|'"
                     "||on_home||on_mobile||on_top||on_footer FROM APP_MENU_GROUP WHERE group_idx = 11"),
            "11|2|3|1|1|\xEA\xB7\xB8\xEB\xA3\xB9|Group\nnotes|g.png|120|40|Group|c|j|v|t|255|16|1011");
  // Group 12 comes from an element named "item" with little more than a title. The row is still
  // stored, its missing description as empty text and its missing valid as 0. In SQLite a NULL
  // operand turns the whole concatenation into NULL, so these comparisons also demand that absent
  // values are not stored as NULL.
  EXPECT_EQ(sql.Text("SELECT group_title||'|'||group_desc||'|'||is_valid FROM APP_MENU_GROUP WHERE group_idx = 12"),
            "second||0");
  // The 1001 near the end is on_home, on_mobile, on_top and on_footer run together. The menu has
  // on-home and on-footer only, so the two missing flags are 0. menu_type has no counterpart in
  // the tree and is 0 as well.
  EXPECT_EQ(sql.Text("SELECT menu_idx||'|'||app_idx||'|'||group_idx||'|'||com_idx||'|'||is_valid||'|'||menu_type||"
                     "'|'||width||'|'||height||'|'||bg_color||'|'||txt_color||'|'||menu_title||'|'||menu_code||'|'||"
                     "menu_desc||'|'||child_titles||'|'||menu_url||'|'||menu_param||'|'||menu_link||'|'||menu_img1||"
                     "'|'||menu_pos||'|'||wnd_type||'|'||res_version||'|'||title_eng||'|'||title_tai||'|'||"
                     "on_home||on_mobile||on_top||on_footer||'|'||context_menu FROM APP_MENU_INFO WHERE menu_idx=21"),
            "21|2|11|3|1|0|800|600|7|8|Orders|shop.orders|Orders desc|List|u|p|l|m.png|3|2|9|Orders|th|1001|"
            "Copy;Paste");
  // These values come from child elements, not attributes, and must keep their line breaks. The
  // tree has no child-titles-eng, hence the empty piece between the two bars.
  EXPECT_EQ(sql.Text("SELECT child_titles_kor||'|'||child_titles_tai||'|'||child_titles_eng||'|'||col_types||'|'||"
                     "col_fields||'|'||child_cols||'|'||col_flags||'|'||col_constraints||'|'||tab_titles FROM "
                     "APP_MENU_INFO WHERE menu_idx = 21"),
            "a\nb|tt||T,N\nT|f1,f2\nf3|2\n1|0,1|k|One\nTwo");
  // The 99 is read from "bgcolor", the spelling sub-menus use, and the 0 before it is menu_type,
  // which the tree does not supply.
  EXPECT_EQ(sql.Text("SELECT sub_menu_idx||'|'||menu_idx||'|'||app_idx||'|'||group_idx||'|'||com_idx||'|'||is_valid"
                     "||'|'||menu_type||'|'||bg_color||'|'||menu_title||'|'||menu_code||'|'||menu_desc||'|'||"
                     "child_titles||'|'||menu_pos||'|'||wnd_type||'|'||res_version FROM APP_MENU_SUB WHERE "
                     "sub_menu_idx = 31"),
            "31|21|2|11|3|1|0|99|Sub|s|Sub desc|ct|4|1|5");
  EXPECT_EQ(sql.Int("SELECT bg_color FROM APP_MENU_SUB WHERE sub_menu_idx = 32"), 0);  // "bg-color" is not read
}

TEST_F(MenuDownloadTest, ReplacesOnlyTheCompanyProjectAndApplicationRows) {
  ASSERT_NO_FATAL_FAILURE(AddOldRows());
  api_.AddRoute("menu-list", Reply::Ok(kTree));
  DWORD version = 0;
  // The application is the default 1 here although the tree's rows say app-idx 2. What is deleted
  // goes by the argument: group 101 of application 1 disappears and group 104 of application 2
  // stays.
  EXPECT_EQ(Download(user_, &version), 6);
  auto& sql = db_.sql();
  EXPECT_EQ(sql.Text("SELECT group_concat(group_idx) FROM (SELECT group_idx FROM APP_MENU_GROUP ORDER BY 1)"),
            "11,12,102,103,104");
  EXPECT_EQ(sql.Text("SELECT group_concat(menu_idx) FROM (SELECT menu_idx FROM APP_MENU_INFO ORDER BY 1)"),
            "21,22,202");
  EXPECT_EQ(sql.Text("SELECT group_concat(sub_menu_idx) FROM (SELECT sub_menu_idx FROM APP_MENU_SUB ORDER BY 1)"),
            "31,32,302");
  // Application 1 has an APP_LIST row, so the reply's ver replaces the 1 set in SetUp.
  EXPECT_EQ(sql.Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 42);
}

// A tree without rows deletes nothing, with or without wipe-all; the stored
// version stays too, since nothing of that version was stored.
TEST_F(MenuDownloadTest, AnEmptyTreeKeepsEveryRowAndTheStoredVersion) {
  // An ASSERT inside a helper returns from the helper only. The wrapper ends the test too, so it
  // never goes on with half of the rows.
  ASSERT_NO_FATAL_FAILURE(AddOldRows());
  const long long before = Count("APP_MENU_GROUP") + Count("APP_MENU_INFO") + Count("APP_MENU_SUB");
  // Without old rows the comparisons below would hold even if the download deleted everything.
  ASSERT_GT(before, 0);
  api_.AddRoute("menu-list", Reply::Ok("<data ver=\"17\"><error num=\"0\"/><groups/><menus/></data>"));
  // Both rounds use the same rows and the same reply. The first must leave everything in place, or
  // the second fails as well.
  for (const BOOL wipeAll : {TRUE, FALSE}) {
    SCOPED_TRACE(wipeAll);
    DWORD version = 0;
    EXPECT_EQ(Download(user_, &version, wipeAll), 0);
    // The version is handed out although the result is 0. That is how a caller tells an empty tree
    // from the failures, which give 0 or the DWORD value of -1.
    EXPECT_EQ(version, 17u);
    EXPECT_EQ(Count("APP_MENU_GROUP") + Count("APP_MENU_INFO") + Count("APP_MENU_SUB"), before);
    EXPECT_EQ(db_.sql().Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 1);
  }
}

// Replies and users that store nothing: the rows stay, the version tells why.
TEST_F(MenuDownloadTest, FailuresLeaveTheRowsAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(AddOldRows());
  login_info_s low = user_;
  // MakeUser sets level 80 and its downloads succeed, so 79 is the highest level that is refused.
  low.level = 79;
  const struct {
    const char* name;
    const login_info_s* user;
    bool withDb;
    const char* body;  // null: a 404 without body
    bool requested;
    // 0 when no request was made or the reply could not be parsed; the DWORD value of -1 when the
    // reply parsed but its root is not "data" or it reports an error.
    DWORD version;
  } kCases[] = {
      {"level 79", &low, true, kTree, false, 0},
      {"no user", nullptr, true, kTree, false, 0},
      {"no database", &user_, false, kTree, false, 0},
      {"no body", &user_, true, nullptr, true, 0},
      {"not XML", &user_, true, "<data ver=\"3\"><groups>", true, 0},
      {"another root", &user_, true, "<result ver=\"3\"/>", true, static_cast<DWORD>(-1)},
      {"error reply", &user_, true, "<data ver=\"3\"><error num=\"12\">denied</error></data>", true,
       static_cast<DWORD>(-1)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Requests and routes from the previous case must go: a leftover route would answer the "no
    // body" case, and leftover requests would spoil the count.
    api_.ClearRequests();
    api_.ClearRoutes();
    if (c.body) api_.AddRoute("menu-list", Reply::Ok(c.body));
    // 1234 is not an expected value, so the check below fails if an early return leaves the
    // caller's variable unset.
    DWORD version = 1234;
    // Called directly because Download() cannot pass a null user or database. The wipe flag is
    // TRUE, so a delete that ran before the failure was noticed would show in the counts.
    EXPECT_EQ(
        GfxVexaMenuDataDownload(c.withDb ? db_.handle() : nullptr, Url().c_str(), c.user, 1, 0, 6, &version, TRUE), 0);
    EXPECT_EQ(version, c.version);
    // The first three cases must fail before anything is sent; the other four need the reply to
    // fail on.
    EXPECT_EQ(api_.request_count(), c.requested ? 1u : 0u);
    EXPECT_EQ(Count("APP_MENU_GROUP"), 4);
    EXPECT_EQ(Count("APP_MENU_INFO"), 2);
    EXPECT_EQ(db_.sql().Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 1);
  }
}

// A statement that fails in the middle undoes the deletes and the inserts
// before it, and the version is not taken.
TEST_F(MenuDownloadTest, AFailingInsertRollsEverythingBack) {
  const struct {
    const char* name;
    const char* setup;
    // A std::string and not a pointer, since the first case edits kTree: the 8 characters of
    // idx="22" become idx="21", which gives two menus the same index.
    std::string body;
  } kCases[] = {
      {"duplicate menu index", "", std::string(kTree).replace(std::string(kTree).find("idx=\"22\""), 8, "idx=\"21\"")},
      {"trigger on a sub-menu",
       "CREATE TRIGGER refuse_sub BEFORE INSERT ON APP_MENU_SUB WHEN NEW.sub_menu_idx = 32 "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
       kTree},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same four groups, two menus and two sub-menus. The trigger is
    // dropped as well, so that it cannot act on any case but its own.
    ASSERT_TRUE(
        db_.sql().Exec("DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB;"
                       "DROP TRIGGER IF EXISTS refuse_sub;"));
    ASSERT_NO_FATAL_FAILURE(AddOldRows());
    ASSERT_TRUE(db_.sql().Exec(c.setup));
    api_.ClearRoutes();
    api_.AddRoute("menu-list", Reply::Ok(c.body));
    DWORD version = 0;
    EXPECT_EQ(Download(user_, &version), 0);
    // The reply carried ver 42, yet the caller gets the DWORD value of -1: a version is reported
    // only if its rows were stored.
    EXPECT_EQ(version, static_cast<DWORD>(-1));
    // 101 is back and neither 11 nor 12 remains, so the delete and the inserts were undone
    // together.
    EXPECT_EQ(db_.sql().Text("SELECT group_concat(group_idx) FROM (SELECT group_idx FROM APP_MENU_GROUP ORDER BY 1)"),
              "101,102,103,104");
    // A finished download would leave three menus (21, 22 and 202) and a delete without its
    // inserts would leave one.
    EXPECT_EQ(Count("APP_MENU_INFO"), 2);
    EXPECT_EQ(Count("APP_MENU_SUB"), 2);
    EXPECT_EQ(db_.sql().Int("SELECT last_version FROM APP_LIST WHERE app_idx = 1"), 1);
  }
}

// Without a URL the download asks the user's web API host; text values are
// escaped, so a login id with '&' stays one value.
TEST_F(MenuDownloadTest, DefaultUrlEscapesItsValues) {
  api_.AddRoute("menu-list", Reply::Ok(kTree));
  // A copy, so that user_ keeps the empty api_server from MakeUser, which the last part of this
  // test needs.
  login_info_s user = user_;
  exchange_test::SetA(user.api_server, sizeof user.api_server, api_.host_port().c_str());
  LOGIN_INFO_SET_W(user, login_id, u"kim&lee=1");
  // The blank, the plus and the slash must arrive as %20, %2B and %2F. A bare plus could be read
  // back as a blank and change the token.
  exchange_test::SetA(user.token, sizeof user.token, "t k+/");
  DWORD version = 0;
  EXPECT_EQ(GfxVexaMenuDataDownload(db_.handle(), nullptr, &user, 2, 1, 6, &version, FALSE), 6);
  const auto request = LastRequest();
  EXPECT_EQ(request.path, "/api/app/menu-list.aspx");
  // prj is the user's own project 5 and prj2 the project argument 6, so mixing up the two shows
  // here.
  EXPECT_EQ(request.query,
            "co=3&br=4&prj=5&prj2=6&appx=2&all=1&uid=kim%26lee%3D1&uidx=77&ut=6&tk=t%20k%2B%2F&cvc=c1&cvc2=c2");
  EXPECT_EQ(request.QueryParam("uid").value_or(""), "kim&lee=1");
  // Had the '&' in the login id gone out unescaped, "lee=1" would count as a thirteenth parameter.
  EXPECT_EQ(request.query_params.size(), 12u);

  // No host known: no default URL, no request.
  api_.ClearRequests();
  EXPECT_EQ(GfxVexaMenuDataDownload(db_.handle(), nullptr, &user_, 2, 1, 6, &version, FALSE), 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

// An older settings file keeps APP_MENU_VIEW as a table the plug-ins read: the
// downloaded column definitions reach it.
TEST_F(MenuDownloadTest, OlderFileLegacyViewTableFollows) {
  // The second argument asks ExchangeDb for a database in the older layout; db_ stays unused in
  // this test.
  ExchangeDb old("exchange_download_old", true);
  ASSERT_TRUE(old.ok());
  // If APP_MENU_VIEW were a view, it could show the new rows by itself and the check at the end
  // would prove nothing about the copying.
  ASSERT_STREQ(kv_authoring::ObjectType(old.handle(), "APP_MENU_VIEW"), "table");
  api_.AddRoute("menu-list", Reply::Ok(kTree));
  DWORD version = 0;
  EXPECT_EQ(GfxVexaMenuDataDownload(old.handle(), Url().c_str(), &user_, 1, 0, 6, &version, FALSE), 6);
  EXPECT_EQ(old.sql().Text("SELECT menu_code||'|'||col_types||'|'||tab_titles FROM APP_MENU_VIEW WHERE menu_idx=21"),
            "shop.orders|T,N\nT|One\nTwo");
}

}  // namespace
