// The menu upload (groups, menus in forms of seven, sub-menus) and the word
// upload: the forms as the stand-in received them, the error codes, the
// counts and the revision stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange_test_util.h"
#include "vexa_menu_exchange.h"

namespace {

using exchange_test::ExchangeDb;
using exchange_test::F;
using exchange_test::Has;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;

// The posts of both uploads must carry this exact text; the menu download sends a different one.
const char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";

// A reply counting every row of the form as a success.
Reply CountingReply(const RecordedRequest& r) {
  // A form without in_cnt counts as 0 rows. failed-cnt is 1 whatever the form holds, so the summed
  // failures of an upload equal the number of forms answered by this handler.
  const std::string n = r.Field("in_cnt").value_or("0");
  return Reply::Ok("{\"err\":\"0\",\"success-cnt\":\"" + n + "\",\"failed-cnt\":\"1\"}", "application/json");
}

// A prepared reply, for tests that need an error code or counts independent of the form sent.
Reply Json(const std::string& err, int success = 0, int failed = 0) {
  return Reply::Ok("{\"err\":\"" + err + "\",\"success-cnt\":\"" + std::to_string(success) + "\",\"failed-cnt\":\"" +
                       std::to_string(failed) + "\"}",
                   "application/json");
}

// Fixture for GfxVexaMenuDataUploadToServer. AddRows() fills the tables, Upload() posts them to
// api_, and To() returns the recorded forms of one script in order to compare them with the rows.
class UploadTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    ASSERT_TRUE(db_.ok());
    // last_revision starts at 0, so a test can see whether the upload stored its version, which is
    // 8 unless stated otherwise.
    ASSERT_TRUE(
        db_.sql().Exec("DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB;"
                       "DELETE FROM WORD_CODE; UPDATE APP_LIST SET last_revision = 0, com_idx = 3"));
    // The handlers answer by default. Tests that need other replies put a sequence or a new route
    // in their place.
    for (const char* kind : {"group_up", "menu_up", "sub_up", "word_up"}) api_.AddHandler(kind, CountingReply);
  }
  // Groups 11 (app 2) and 12 (app 3); `menus` menus of app 2 from 100 on;
  // sub-menus 31 (app 2, not valid) and 32 (app 3).
  void AddRows(int menus, exchange_test::Db* into = nullptr) {
    // ErrorCodes fills a database of its own through `into`; the other tests leave it null and use
    // db_.
    auto& sql = into ? *into : db_.sql();
    ASSERT_TRUE(
        sql.Exec("INSERT INTO APP_MENU_GROUP (group_idx, app_idx, group_pos, is_valid, group_width, group_height, "
                 "group_title, title_eng, title_tai, group_desc, child_cnt, bg_color, txt_color, on_home, on_html, "
                 "noti_icon_type, sub_title, feature_msg) VALUES (11, 2, 4, 1, 120, 40, '\xEA\xB7\xB8', 'Group', 'th', "
                 "'desc', 3, 255, 16, 1, 1, 2, '', 'feat'), (12, 3, 5, 1, 0, 0, 'other', '', '', '', 0, 0, 0, 0, 0, 0, "
                 "'', '')"));
    // With 8 menus the indexes run from 100 to 107 and the codes from mod.0 to mod.7. col_types
    // and tab_titles contain line breaks, which the forms must keep.
    for (int i = 0; i < menus; ++i)
      ASSERT_TRUE(
          sql.Exec("INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, menu_pos, menu_title, "
                   "menu_code, col_types, tab_titles, context_menu, res_version, child_titles_tai) VALUES (" +
                   std::to_string(100 + i) + ", 2, 11, " + std::to_string(i) + ", 'M" + std::to_string(i) + "', 'mod." +
                   std::to_string(i) + "', 'T,N\nT', 'One\nTwo', 'Copy', 9, 'tt')"));
    // Sub-menu 31 belongs to menu 100, and 32 to another application. An upload of application 2
    // therefore sends one sub-menu, an upload of all applications two.
    ASSERT_TRUE(sql.Exec(
        "INSERT INTO APP_MENU_SUB (sub_menu_idx, menu_idx, app_idx, group_idx, is_valid, menu_pos, sub_pos, "
        "menu_title, child_titles, menu_desc, res_version, wnd_type) VALUES (31, 100, 2, 11, 0, 1, 2, 'Sub', 'ct', "
        "'sd', 5, 3), (32, 100, 3, 12, 1, 0, 0, 'Other', '', '', 0, 0)"));
  }
  // A null user or db means the fixture's own, so this helper cannot pass a null to the function;
  // ErrorCodes calls the function directly for that. An empty subUrl is passed on as an empty
  // string, not as null.
  int Upload(int appIdx, int* error, int* failed, const char* subUrl = "sub_up", const login_info_s* user = nullptr,
             sqlite3* db = nullptr, DWORD version = 8) {
    const std::string g = api_.url("/api/app/group_up.aspx"), m = api_.url("/api/app/menu_up.aspx"),
                      s = subUrl && *subUrl ? api_.url(std::string("/api/app/") + subUrl + ".aspx") : "";
    return GfxVexaMenuDataUploadToServer(db ? db : db_.handle(), g.c_str(), m.c_str(), subUrl ? s.c_str() : nullptr,
                                         u"B2B\xD55C", user ? user : &user_, appIdx, 6, version, 1, error, failed,
                                         nullptr, 0);
  }
  std::vector<RecordedRequest> To(const char* kind) { return api_.RequestsTo(kind); }
  ExchangeDb db_{"exchange_upload"};
  login_info_s user_ = exchange_test::MakeUser();
};

TEST_F(UploadTest, GroupFormCarriesTheCommonAndRowFields) {
  ASSERT_NO_FATAL_FAILURE(AddRows(1));
  int error = 99, failed = 99;
  EXPECT_EQ(Upload(2, &error, &failed), 3);  // one group, one menu, one sub-menu of application 2
  EXPECT_EQ(error, 0);
  // CountingReply reports one failure per form, and three forms were sent: group, menu and
  // sub-menu. Failed rows do not make the upload an error.
  EXPECT_EQ(failed, 3);
  ASSERT_EQ(To("group_up").size(), 1u);
  const RecordedRequest g = To("group_up")[0];
  EXPECT_EQ(g.method, "POST");
  EXPECT_EQ(g.Header("User-Agent").value_or(""), kBrowserAgent);
  EXPECT_FALSE(g.Header("X-TARVEL-API-UserIndex").has_value());
  // Columns that are empty or not set are left out of the form, as with sub_title, while zeros are
  // sent, as with on_mobile. prj_1 is the project argument 6, not the user's project 5. The
  // missing idx_2 shows that group 12 of application 3 was filtered out.
  const std::vector<std::pair<const char*, const char*>> kExpected = {
      {"co", "3"},
      {"uidx", "77"},
      {"v", "8"},
      {"ver_check_on", "1"},
      {"b2b", "B2B\xED\x95\x9C"},
      {"rsp", "json"},
      {"app2", "2"},
      {"all", "<none>"},
      {"reset", "1"},
      {"dbmode", "<none>"},
      {"in_cnt", "1"},
      {"type", "1"},
      {"idx_1", "11"},
      {"app_1", "2"},
      {"row_1", "1"},
      {"seq_1", "1"},
      {"co_1", "3"},
      {"br_1", "4"},
      {"grp_1", "11"},
      {"prj_1", "6"},
      {"group_pos_1", "4"},
      {"pos_1", "4"},
      {"valid_1", "1"},
      {"height_1", "40"},
      {"width_1", "120"},
      {"child_cnt_1", "3"},
      {"bg_color_1", "255"},
      {"txt_color_1", "16"},
      {"on_home_1", "1"},
      {"on_mobile_1", "0"},
      {"on_html_1", "1"},
      {"noti_icon_1", "2"},
      {"tit_1", "\xEA\xB7\xB8"},
      {"title_kor_1", "\xEA\xB7\xB8"},
      {"description_1", "desc"},
      {"title_eng_1", "Group"},
      {"title_tai_1", "th"},
      {"title_chn_1", "<none>"},
      {"sub_title_1", "<none>"},
      {"feature_msg_1", "feat"},
      {"idx_2", "<none>"},
  };
  for (const auto& [name, value] : kExpected) EXPECT_EQ(F(g, name), value) << name;
  // The revision goes to the APP_LIST row of application 1 although application 2 was uploaded.
  EXPECT_EQ(db_.sql().Int("SELECT last_revision FROM APP_LIST WHERE app_idx = 1"), 8);
}

// Menu rows go out seven to a form: a full form has no "type" and the next one
// starts again at row 1 with reset 0 and dbmode 2; a last form that would be
// empty is not sent.
TEST_F(UploadTest, MenuBatchesOfSeven) {
  const struct {
    int menus;
    std::vector<int> forms;  // rows per posted form
    bool lastTyped;          // the last form has "type" = 2
  } kCases[] = {{1, {1}, true}, {7, {7}, false}, {8, {7, 1}, true}, {14, {7, 7}, false}};
  // Seven menus fill one form exactly, so the only form has no "type"; with eight, the second form
  // holds one row and has it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.menus);
    ASSERT_TRUE(db_.sql().Exec("DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB"));
    ASSERT_NO_FATAL_FAILURE(AddRows(c.menus));
    api_.ClearRequests();
    int error = 99, failed = 0;
    // The group and the sub-menu add one each to the menus, so eight menus give 10.
    EXPECT_EQ(Upload(2, &error, &failed), 1 + c.menus + 1);
    EXPECT_EQ(error, 0);
    const auto posts = To("menu_up");
    ASSERT_EQ(posts.size(), c.forms.size());
    // Index of the first menu in the current form. With eight menus it is 100 for the first form
    // and 107 for the second, which proves that no row is lost or sent twice at the border.
    int first = 100;
    for (size_t i = 0; i < posts.size(); ++i) {
      const RecordedRequest& p = posts[i];
      const int rows = c.forms[i];
      const bool last = i + 1 == posts.size();
      EXPECT_EQ(F(p, "in_cnt"), std::to_string(rows));
      EXPECT_EQ(F(p, "type"), last && c.lastTyped ? "2" : "<none>");
      EXPECT_EQ(F(p, "reset"), i == 0 ? "1" : "0");
      EXPECT_EQ(F(p, "dbmode"), i == 0 ? "<none>" : "2");
      // Upload() asks for the version check and the group form carries it as 1, but the menu forms
      // switch it off.
      EXPECT_EQ(F(p, "ver_check_on"), "0");
      EXPECT_EQ(F(p, "app2"), "2");
      EXPECT_EQ(F(p, "idx_1"), std::to_string(first));
      EXPECT_EQ(F(p, "row_" + std::to_string(rows)), std::to_string(rows));
      EXPECT_EQ(F(p, "idx_" + std::to_string(rows)), std::to_string(first + rows - 1));
      // Row numbers beyond in_cnt must not appear, or fields of the previous form would have
      // leaked into this one.
      EXPECT_FALSE(Has(p, "idx_" + std::to_string(rows + 1)));
      EXPECT_EQ(p.Header("X-TARVEL-API-UserIndex").value_or(""), "600000");
      EXPECT_EQ(p.Header("User-Agent").value_or(""), kBrowserAgent);
      first += rows;
    }
  }
}

TEST_F(UploadTest, MenuAndSubMenuRowFields) {
  ASSERT_NO_FATAL_FAILURE(AddRows(1));
  int error = 99, failed = 0;
  Upload(2, &error, &failed);
  ASSERT_EQ(To("menu_up").size(), 1u);
  const RecordedRequest m = To("menu_up")[0];
  // group_pos_1, on_html_1, noti_icon_1 and feature_msg_1 hold values that AddRows() gives to
  // group 11 and not to the menu, so a menu's form also carries data of its group.
  const std::vector<std::pair<const char*, const char*>> kMenu = {
      {"idx_1", "100"},
      {"app_1", "2"},
      {"co_1", "3"},
      {"br_1", "4"},
      {"grp_1", "11"},
      {"prj_1", "6"},
      {"parent_1", "0"},
      {"group_pos_1", "4"},
      {"menu_pos_1", "0"},
      {"sub_pos_1", "0"},
      {"res_version_1", "9"},
      {"cmd_type_1", "0"},
      {"tit_1", "M0"},
      {"code_1", "mod.0"},
      {"col_types_1", "T,N\nT"},
      {"tab_titles_1", "One\nTwo"},
      {"cxmenu_1", "Copy"},
      {"child_titles_tai_1", "tt"},
      {"child_titles_kor_1", "<none>"},
      {"on_html_1", "1"},
      {"noti_icon_1", "2"},
      {"feature_msg_1", "feat"},
      {"review_msg_1", "<none>"},
  };
  for (const auto& [name, value] : kMenu) EXPECT_EQ(F(m, name), value) << name;

  ASSERT_EQ(To("sub_up").size(), 1u);
  const RecordedRequest s = To("sub_up")[0];
  // Of the three kinds of form, the menu form alone carries this header.
  EXPECT_FALSE(s.Header("X-TARVEL-API-UserIndex").has_value());
  // idx2_1 is the sub-menu's own index and idx_1 that of its menu. valid_1 is 1 although row 31 is
  // stored with is_valid 0, so the form does not repeat the stored flag.
  const std::vector<std::pair<const char*, const char*>> kSub = {
      {"in_cnt", "1"},  {"type", "3"},       {"reset", "1"},   {"ver_check_on", "0"}, {"idx2_1", "31"},
      {"idx_1", "100"}, {"row_1", "1"},      {"grp_1", "11"},  {"prj_1", "6"},        {"parent_1", "0"},
      {"pos_1", "1"},   {"subpos_1", "2"},   {"valid_1", "1"}, {"res_ver_1", "5"},    {"wndtype_1", "3"},
      {"tit_1", "Sub"}, {"sub_tit_1", "ct"}, {"desc_1", "sd"}, {"url_1", "<none>"},   {"idx2_2", "<none>"},
  };
  for (const auto& [name, value] : kSub) EXPECT_EQ(F(s, name), value) << name;

  // Without a sub-menu script the sub-menus stay home.
  api_.ClearRequests();
  // An empty script address switches off the sub-menu form only; the menus are still posted.
  Upload(2, &error, &failed, "");
  EXPECT_EQ(To("sub_up").size(), 0u);
  EXPECT_EQ(To("menu_up").size(), 1u);
}

TEST_F(UploadTest, AllApplicationsModeNamesEachFormsFirstApplication) {
  ASSERT_NO_FATAL_FAILURE(AddRows(8));
  // Menu 107 is the eighth and opens the second form. With it in application 4 and group 11 in
  // application 3, each form's app2 shows which row it was taken from.
  ASSERT_TRUE(
      db_.sql().Exec("UPDATE APP_MENU_INFO SET app_idx = 4 WHERE menu_idx = 107;"
                     "UPDATE APP_MENU_GROUP SET app_idx = 3 WHERE group_idx = 11"));
  int error = 99, failed = 0;
  // Application 0 selects the rows of every application: two groups, eight menus and two
  // sub-menus.
  EXPECT_EQ(Upload(0, &error, &failed), 2 + 8 + 2);
  EXPECT_EQ(error, 0);
  const RecordedRequest g = To("group_up").at(0);
  EXPECT_EQ(F(g, "all"), "1");
  EXPECT_EQ(F(g, "app2"), "3");
  EXPECT_EQ(F(g, "in_cnt"), "2");
  const auto menus = To("menu_up");
  ASSERT_EQ(menus.size(), 2u);
  // The first form starts with menu 100 of application 2, the second with menu 107 of application
  // 4.
  EXPECT_EQ(F(menus[0], "app2"), "2");
  EXPECT_EQ(F(menus[1], "app2"), "4");
  EXPECT_EQ(F(menus[1], "all"), "1");
  EXPECT_EQ(F(To("sub_up").at(0), "in_cnt"), "2");
}

// Errors before any post, and the server's errors that stop the later kinds.
TEST_F(UploadTest, ErrorCodes) {
  // A user whose index is 0 is treated like no user at all: both give 1403 and post nothing.
  login_info_s nobody = user_;
  nobody.user_idx = 0;
  const struct {
    const char* name;
    // SQL run after the rows are in place. The "group query" case drops the views first because
    // SQLite refuses to drop a column that a view still uses.
    const char* setup;
    const login_info_s* user;
    bool nullUser, nullDb;
    std::vector<Reply> groupReplies;
    // The result keeps what was counted before the error. In "menu query" the group form has
    // already been answered with one success and one failure when 1503 stops the upload, and a
    // reply without err still adds its success count.
    int result, error, failed;
    size_t groupPosts, menuPosts, subPosts;
  } kCases[] = {
      {"no database", "", nullptr, false, true, {}, 0, 1501, 0, 0, 0, 0},
      {"no user", "", nullptr, true, false, {}, 0, 1403, 0, 0, 0, 0},
      {"user index 0", "", &nobody, false, false, {}, 0, 1403, 0, 0, 0, 0},
      {"group reply error", "", nullptr, false, false, {Json("7", 0, 1)}, 0, 7, 1, 1, 0, 0},
      {"reply without err", "", nullptr, false, false, {Reply::Ok("{\"success-cnt\":\"1\"}")}, 1, -1, 0, 1, 0, 0},
      {"no reply body", "", nullptr, false, false, {Reply::Status(500)}, 0, -1, 0, 1, 0, 0},
      {"no group rows", "DELETE FROM APP_MENU_GROUP", nullptr, false, false, {}, 0, -1, 0, 0, 0, 0},
      {"group query",
       "DROP VIEW IF EXISTS APP_MENU_VIEW; DROP VIEW APP_MENU_INFO_VIEW; "
       "ALTER TABLE APP_MENU_GROUP DROP COLUMN feature_msg",
       nullptr,
       false,
       false,
       {},
       0,
       1502,
       0,
       0,
       0,
       0},
      {"menu query", "DROP VIEW APP_MENU_INFO_VIEW", nullptr, false, false, {}, 1, 1503, 1, 1, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new database for each case, since some setups drop views or a column that later cases
    // need.
    ExchangeDb db(std::string("exchange_errors"));
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(
        db.sql().Exec("DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB;"
                      "UPDATE APP_LIST SET last_revision = 0, com_idx = 3"));
    ASSERT_NO_FATAL_FAILURE(AddRows(3, &db.sql()));
    // The setup has to follow AddRows(), which inserts into feature_msg and would fail once that
    // column is gone.
    ASSERT_TRUE(db.sql().Exec(c.setup));
    api_.ClearRequests();
    // Cases without replies of their own are answered by CountingReply.
    if (!c.groupReplies.empty()) api_.AddSequence("group_up", c.groupReplies);
    int error = 99, failed = 99;
    const login_info_s* user = c.nullUser ? nullptr : (c.user ? c.user : &user_);
    EXPECT_EQ(GfxVexaMenuDataUploadToServer(c.nullDb ? nullptr : db.handle(), api_.url("/group_up").c_str(),
                                            api_.url("/menu_up").c_str(), api_.url("/sub_up").c_str(), nullptr, user, 2,
                                            6, 8, 1, &error, &failed, nullptr, 0),
              c.result);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(To("group_up").size(), c.groupPosts);
    EXPECT_EQ(To("menu_up").size(), c.menuPosts);
    EXPECT_EQ(To("sub_up").size(), c.subPosts);
    // No case may store the revision, not even those whose group form was accepted.
    EXPECT_EQ(db.sql().Int("SELECT last_revision FROM APP_LIST WHERE app_idx = 1"), 0);
  }
}

// A failing batch in the middle: the later batches still go out, the error is
// the first failing batch's, the sub-menus stay home and the revision is not
// taken.
TEST_F(UploadTest, FailingMiddleBatchIsReported) {
  // 21 menus make three full forms, so the failing reply has one form before it and one after it.
  ASSERT_NO_FATAL_FAILURE(AddRows(21));
  api_.AddSequence("menu_up", {Json("0", 7, 0), Json("5", 2, 5), Json("0", 7, 0)});
  int error = 99, failed = 0;
  // One group, then 7, 2 and 7 menus: rows accepted by the failing form and by the one after it
  // still count. No sub-menu is added.
  EXPECT_EQ(Upload(2, &error, &failed), 1 + 7 + 2 + 7);
  EXPECT_EQ(error, 5);
  // The 1 comes from CountingReply for the group form, the 5 from the second menu form.
  EXPECT_EQ(failed, 1 + 5);
  EXPECT_EQ(To("menu_up").size(), 3u);
  EXPECT_EQ(To("sub_up").size(), 0u);
  EXPECT_EQ(db_.sql().Int("SELECT last_revision FROM APP_LIST WHERE app_idx = 1"), 0);
}

// The revision is taken only for a good upload with a version.
TEST_F(UploadTest, RevisionNeedsAVersion) {
  ASSERT_NO_FATAL_FAILURE(AddRows(1));
  int error = 99, failed = 0;
  EXPECT_EQ(Upload(2, &error, &failed, "sub_up", nullptr, nullptr, 0), 3);
  EXPECT_EQ(db_.sql().Int("SELECT last_revision FROM APP_LIST WHERE app_idx = 1"), 0);
  // A version of 0 is still sent in the form; it just is not stored as the revision.
  EXPECT_EQ(F(To("group_up").at(0), "v"), "0");
}

// ---- words

class WordUploadTest : public UploadTest {
 protected:
  // Words 5 and 8 belong to company 3, word 6 to company 9. Word 5 has an empty title_esp and word
  // 8 has NULL titles, to cover both ways in which a text can be missing.
  void AddWords() {
    ASSERT_TRUE(db_.sql().Exec(
        "INSERT INTO WORD_CODE (word_idx, project_idx, com_idx, branch_idx, group_idx, code, def_name, title, "
        "description, is_valid, is_public, review_status, flag, title_kor, title_jpn, title_chn, title_eng, "
        "title_esp, title_vtn, title_tai, title_my, title_ind) VALUES "
        "(5, 2, 3, 4, 7, 'IDS_OK', 'ok', 'OK', 'cmt', 1, 0, 2, 9, '\xED\x99\x95', 'j', 'c', 'OK', '', 'vi', 'th', "
        "'my', 'id'),"
        "(6, 2, 9, 1, 0, 'IDS_OTHER', 'other', '', '', 1, 1, 0, 0, '', '', '', 'Other', 'es', '', '', '', ''),"
        "(8, 2, 3, 4, 0, 'IDS_NO', 'no', '', '', 0, 1, 0, 0, NULL, NULL, NULL, 'No', 'No', NULL, NULL, NULL, NULL)"));
  }
  // The user is not const, because the upload writes the application index it settled on back into
  // the structure.
  int UploadWords(login_info_s* user, int appIdx, int* error, TCHAR* msg = nullptr, int msgLength = 0) {
    return GfxVexaKeywordDataUploadToServer(db_.handle(), api_.url("/api/prj/word_up.aspx").c_str(), user, appIdx, 0,
                                            31, error, msg, msgLength);
  }
};

TEST_F(WordUploadTest, SendsTheCompanysRowsWithTheirFields) {
  ASSERT_NO_FATAL_FAILURE(AddWords());
  // The handler from SetUp answers in JSON, while the word upload asks for XML, so it has to go
  // before the new route is added.
  api_.ClearRoutes();
  api_.AddRoute("word_up", Reply::Ok("<data add_cnt=\"2\"><error num=\"0\"/></data>"));
  login_info_s user = user_;
  int error = 99;
  // The result is the reply's add_cnt and not a count of the rows sent.
  EXPECT_EQ(UploadWords(&user, 4, &error), 2);
  EXPECT_EQ(error, 0);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kBrowserAgent);
  // Word 8 is sent as the second row although it is not valid, and word 6 of the other company is
  // skipped. in_row is 25 for both rows, so it does not number them as row_1 does in the menu
  // forms. Empty and NULL titles are both left out.
  const std::vector<std::pair<const char*, const char*>> kExpected = {
      {"co", "3"},
      {"rsp", "xml"},
      {"v", "31"},
      {"in_cnt", "2"},
      {"type", "1"},
      {"reset", "1"},
      {"in_row_1", "25"},
      {"in_seq_1", "25"},
      {"in_row_2", "25"},
      {"in_idx_1", "5"},
      {"in_co_1", "3"},
      {"in_br_1", "4"},
      {"in_valid_1", "1"},
      {"in_flag_1", "9"},
      {"in_review_1", "2"},
      {"in_public_1", "0"},
      {"in_grp_1", "7"},
      {"in_defname_1", "ok"},
      {"in_cmt_1", "cmt"},
      {"in_code_1", "IDS_OK"},
      {"in_tit_eng_1", "OK"},
      {"in_tit_kor_1", "\xED\x99\x95"},
      {"in_tit_chn_1", "c"},
      {"in_tit_jpn_1", "j"},
      {"in_tit_vtn_1", "vi"},
      {"in_tit_tai_1", "th"},
      {"in_tit_ida_1", "my"},
      {"in_tit_ind_1", "id"},
      {"in_tit_esp_1", "<none>"},
      {"in_idx_2", "8"},
      {"in_tit_esp_2", "No"},
      {"in_tit_kor_2", "<none>"},
      {"in_valid_2", "0"},
      {"in_idx_3", "<none>"},
  };
  for (const auto& [name, value] : kExpected) EXPECT_EQ(F(r, name), value) << name;
}

TEST_F(WordUploadTest, FillsTheUsersApplicationIndex) {
  ASSERT_NO_FATAL_FAILURE(AddWords());
  api_.ClearRoutes();
  api_.AddRoute("word_up", Reply::Ok("<data add_cnt=\"1\"><error num=\"0\"/></data>"));
  // A positive index of the user wins, so 4 with argument 5 stays 4. Otherwise a positive argument
  // is taken, as 2 replaces -1, and if neither is positive the result is 1.
  const struct {
    int userApp, argument, expected;
  } kCases[] = {{0, 0, 1}, {0, -4, 1}, {0, 5, 5}, {4, 5, 4}, {-1, 2, 2}};
  for (const auto& c : kCases) {
    // A new copy for each case, since the call changes app_idx and the next case would start from
    // the changed value.
    login_info_s user = user_;
    user.app_idx = c.userApp;
    int error = 99;
    EXPECT_EQ(UploadWords(&user, c.argument, &error), 1);
    EXPECT_EQ(user.app_idx, c.expected) << c.userApp << " " << c.argument;
    // The request must carry the same index that was written back to the user.
    EXPECT_EQ(F(LastRequest(), "appx"), std::to_string(c.expected));
  }
}

TEST_F(WordUploadTest, FailuresAndErrorReplies) {
  login_info_s low = user_;
  low.level = 79;
  const struct {
    const char* name;
    bool words;
    login_info_s* user;
    const char* reply;  // null: no route (404, empty)
    int result, error;
    // The buffer holds 8 characters including the terminator, so "word refused" is cut to the 7
    // characters "word re".
    const char16_t* message;
    size_t posts;
  } kCases[] = {
      {"level 79", true, &low, "<data add_cnt=\"2\"><error num=\"0\"/></data>", 0, -1, u"", 0},
      {"no rows", false, &user_, "<data add_cnt=\"2\"><error num=\"0\"/></data>", 0, -1, u"", 0},
      {"error reply", true, &user_, "<data add_cnt=\"2\"><error num=\"12\">word refused</error></data>", 0, 12,
       u"word re", 1},
      {"no error element", true, &user_, "<data add_cnt=\"2\"/>", 0, -1, u"", 1},
      {"not XML", true, &user_, "<data", 0, 1, u"", 1},
      {"no body", true, &user_, nullptr, 0, -1, u"", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Needed for the "no rows" case, and it also lets AddWords() insert the same indexes again in
    // the next case.
    ASSERT_TRUE(db_.sql().Exec("DELETE FROM WORD_CODE"));
    if (c.words) {
      ASSERT_NO_FATAL_FAILURE(AddWords());
    }
    // This removes the handler from SetUp too, so a case without a reply really gets none.
    api_.ClearRoutes();
    api_.ClearRequests();
    if (c.reply) api_.AddRoute("word_up", Reply::Ok(c.reply));
    TCHAR msg[8] = u"xxxxxxx";
    int error = 99;
    EXPECT_EQ(UploadWords(c.user, 1, &error, msg, 8), c.result);
    EXPECT_EQ(error, c.error);
    // Of the cases above, only the error reply with number 12 brings a server text to compare.
    if (c.error != 0 && c.error != -1 && c.error != 1) {
      EXPECT_EQ(std::u16string(msg), c.message);
    }
    // A level that is too low or an empty word list must stop the upload before anything is
    // posted.
    EXPECT_EQ(api_.request_count(), c.posts);
  }
}

}  // namespace
