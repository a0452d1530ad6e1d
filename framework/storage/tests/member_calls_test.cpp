// Buddy-list calls and the save-result reader against the web-API stand-in.
#include <gtest/gtest.h>

#include "test_helpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "member_records.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

std::string Narrow(const TCHAR* t) { return t ? platform::WideToUtf8(t) : std::string("(null)"); }

// Names of the parts from "rsp" on (the login fields come before it).
std::vector<std::string> FormAfterLogin(const RecordedRequest& r) {
  std::vector<std::string> names;
  bool on = false;
  for (const MultipartPart& p : r.parts) {
    if (p.name == "rsp") on = true;
    if (on) names.push_back(p.name);
  }
  return names;
}
size_t PartIndex(const RecordedRequest& r, const std::string& name) {
  for (size_t i = 0; i < r.parts.size(); ++i)
    if (r.parts[i].name == name) return i;
  return r.parts.size();
}

class MemberCallsTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&s_, 0);
    s_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    s_.server_script_type = 3;
    s_.b2b_mode = HeapText(u"stock");
    s_.http_c_api_uidx = 77;
    rec_.user_idx = 501;
    rec_.com_idx = 9;
    LOGIN_INFO_SET_W(rec_, login_id, u"kim");
    curl_ = curl_easy_init();
  }
  void TearDown() override {
    curl_easy_cleanup(curl_);
    GfxGroupListClear(&groups_);
    GfxUserListClear(&users_);
    GfxClearAppRunSettings(&s_, 0);
    WebApiTest::TearDown();
  }
  int GroupList(BYTE clear, int* code) {
    return GfxLoadBuddyGroupList(curl_, &s_, &rec_, 3, 10, 0, &groups_, &users_, 2, clear, nullptr, nullptr, code,
                                 "agent-g");
  }
  int BuddyList(BYTE clear, int* code) {
    return GfxLoadBuddyList(curl_, &s_, &rec_, 3, 10, 0, &groups_, &users_, 2, 5, clear, nullptr, nullptr, code,
                            "agent-b");
  }
  void Seed() {
    auto* g = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
    g->idx = 1000;
    g->text[GROUP_INFO_TEXT_NAME] = HeapText(u"old");
    groups_[1000] = g;
    auto* u = static_cast<user_info_s*>(std::calloc(1, sizeof(user_info_s)));
    u->idx = 2000;
    u->text[3] = HeapText(u"kept slot");
    users_[2000] = u;
  }

  app_run_setting_s s_{};
  login_info_s rec_{};
  CURL* curl_ = nullptr;
  group_info_map_t groups_;
  user_info_map_t users_;
};

const char kGroupReply[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><data unlock_pwd=\"x\" project_idx=\"3\">"
    "<error num=\"0\" del_cnt=\"0\" msg=\"\"/>"
    "<groups><group idx=\"11\" parent=\"0\" com_idx=\"9\" seq=\"5000000000\" name=\"영업부\">body</group>"
    "<group idx=\"12\" parent=\"11\" com_idx=\"9\" seq=\"2\" name=\"Team\"/>"
    "<group idx=\"11\" parent=\"7\" name=\"second\"/></groups>"
    "<users><user idx=\"21\" com_idx=\"9\" branch_idx=\"1\" team=\"4\" div=\"5\" dept=\"6\" name=\"Lee\" "
    "tel=\"02-1\" mobile=\"010-2\" email=\"lee@x\"/><user idx=\"21\" name=\"dup\"/></users>"
    "<items><item idx=\"99\"/></items></data>";

TEST_F(MemberCallsTest, GroupListPostsItsFormAndFillsBothMaps) {
  api_.AddRoute("member/buddy_group_list", Reply::Ok(kGroupReply));
  Seed();
  int code = 5;
  EXPECT_EQ(GroupList(1, &code), 3);  // two groups (the second "11" is dropped) and one user
  EXPECT_EQ(code, 0);
  ASSERT_EQ(api_.requests().size(), 1u);
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_NE(r.path.find("/api/member/buddy_group_list.php"), std::string::npos);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "agent-g");
  EXPECT_EQ(r.Header("X-TARVEL-API-UserIndex").value_or(""), "77");
  EXPECT_EQ(FormAfterLogin(r), (std::vector<std::string>{"rsp", "b2b", "full", "page", "os", "osver"}));
  EXPECT_LT(PartIndex(r, "uidx"), PartIndex(r, "rsp"));
  EXPECT_EQ(r.Field("uidx").value_or(""), "501");
  EXPECT_EQ(r.Field("b2b").value_or(""), "stock");
  EXPECT_EQ(r.Field("page").value_or(""), "2");
  EXPECT_EQ(r.Field("osver").value_or(""), "10");

  ASSERT_EQ(groups_.size(), 2u);  // the seeded group is gone (clear flag)
  const group_info_s* g = groups_.at(11);
  EXPECT_EQ(g->parent, 0u);
  EXPECT_EQ(g->com_idx, 9u);
  EXPECT_EQ(static_cast<uint64_t>(g->seq), 5000000000ull);  // packed member: read by value
  EXPECT_EQ(Narrow(g->text[GROUP_INFO_TEXT_NAME]), "영업부");
  EXPECT_EQ(Narrow(g->text[GROUP_INFO_TEXT_BODY]), "body");
  EXPECT_EQ(groups_.at(12)->parent, 11u);
  ASSERT_EQ(users_.size(), 1u);  // "items" is the buddy list's, not read here
  const user_info_s* u = users_.at(21);
  EXPECT_EQ(u->branch_idx, 1u);
  EXPECT_EQ(u->team, 4u);
  EXPECT_EQ(u->div, 5u);
  EXPECT_EQ(u->dept, 6u);
  EXPECT_EQ(Narrow(u->text[USER_INFO_TEXT_NAME]), "Lee");
  EXPECT_EQ(Narrow(u->text[USER_INFO_TEXT_TEL]), "02-1");
  EXPECT_EQ(Narrow(u->text[USER_INFO_TEXT_MOBILE]), "010-2");
  EXPECT_EQ(Narrow(u->text[USER_INFO_TEXT_EMAIL]), "lee@x");
}

TEST_F(MemberCallsTest, BuddyListReadsItemsIntoAnEmptiedUserMap) {
  api_.AddRoute("member/buddy_list",
                Reply::Ok("<data><error num=\"3\"/><groups><group idx=\"40\" name=\"g\"/></groups>"
                          "<users><user idx=\"21\"/></users>"
                          "<items><item idx=\"31\" group=\"40\" kisu=\"12\" public=\"1\" name=\"Park\"/>"
                          "<item idx=\"32\"/></items></data>"));
  Seed();
  int code = 5;
  EXPECT_EQ(BuddyList(0, &code), 3);
  EXPECT_EQ(code, 0);  // the reply carried an error number
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "agent-b");
  EXPECT_EQ(FormAfterLogin(r), (std::vector<std::string>{"rsp", "b2b", "grp_in", "full", "page", "os", "osver"}));
  EXPECT_EQ(r.Field("grp_in").value_or(""), "5");
  EXPECT_EQ(groups_.size(), 2u);  // no clear flag: the seeded group stays
  EXPECT_EQ(users_.size(), 2u);   // emptied by "items", then 31 and 32
  const user_info_s* u = users_.at(31);
  EXPECT_EQ(u->group, 40u);
  EXPECT_EQ(static_cast<unsigned>(u->kisu), 12u);
  EXPECT_EQ(u->is_public, 1u);
  EXPECT_EQ(Narrow(u->text[USER_INFO_TEXT_NAME]), "Park");
}

// Replies that must leave the maps as they were.
TEST_F(MemberCallsTest, BadRepliesLeaveTheMapsAlone) {
  const struct {
    const char* name;
    Reply reply;
  } cases[] = {
      {"500", Reply::Status(500, "<data><error num=\"0\"/></data>")},
      {"404", Reply::Status(404)},
      {"empty", Reply::Ok("")},
      {"not xml", Reply::Ok("<data><error num=\"0\"><groups>")},
      {"no error", Reply::Ok("<data><groups><group idx=\"1\"/></groups></data>")},
      {"error without num", Reply::Ok("<data><error/><groups><group idx=\"1\"/></groups></data>")},
      {"other root", Reply::Ok("<users><error num=\"0\"/></users>")},
  };
  Seed();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api_.AddRoute("member/buddy_group_list", c.reply);
    int code = 5;
    EXPECT_EQ(GroupList(1, &code), 0);
    EXPECT_EQ(code, -1);
    ASSERT_EQ(groups_.size(), 1u);
    EXPECT_EQ(Narrow(groups_.at(1000)->text[GROUP_INFO_TEXT_NAME]), "old");
    EXPECT_EQ(users_.size(), 1u);
  }
  // Nothing is sent without a handle, a record or an address.
  const size_t sent = api_.requests().size();
  int code = 5;
  EXPECT_EQ(GfxLoadBuddyList(nullptr, &s_, &rec_, 0, 0, 0, &groups_, &users_, 1, 0, 1, nullptr, nullptr, &code,
                             nullptr),
            0);
  EXPECT_EQ(GfxLoadBuddyList(curl_, &s_, nullptr, 0, 0, 0, &groups_, &users_, 1, 0, 1, nullptr, nullptr, &code,
                             nullptr),
            0);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(api_.requests().size(), sent);
}


std::vector<std::string> AllParts(const RecordedRequest& r) {
  std::vector<std::string> names;
  for (const MultipartPart& p : r.parts) names.push_back(p.name);
  return names;
}

TEST_F(MemberCallsTest, IdExistCheckPostsItsFormAndReadsTheUser) {
  s_.site_idx = 31;
  s_.stock_agency = 8;
  api_.AddRoute("member/id_check",
                Reply::Ok("<users><user idx=\"42\" pos=\"3\" level=\"300\" uid=\"lee\" name=\"이순신\" tel=\"02\" "
                          "hphone=\"010\" email=\"e@x\" pos_name=\"Chief\" reg_num=\"R1\"/>"
                          "<error num=\"2\">exists</error><detail>more</detail></users>"));
  TCHAR uid[kMemberTextCapacity] = u"x", name[kMemberTextCapacity] = {}, reg[kMemberTextCapacity] = {},
        tel[kMemberTextCapacity] = {}, hp[kMemberTextCapacity] = {}, email[kMemberTextCapacity] = {},
        posName[kMemberTextCapacity] = {}, address[kMemberTextCapacity] = u"old", msg[kMemberTextCapacity] = {};
  TCHAR* detail = nullptr;
  int idx = -1, code = 5;
  BYTE pos = 9, level = 9;
  EXPECT_EQ(GfxLoginIdExistCheck(nullptr, &s_, &rec_, 3, 10, 0, 0, 4, 501, u"lee&x", uid, name, reg, tel, hp, email,
                                 posName, nullptr, address, &detail, 6, 1, 1, 2, &idx, &pos, &level, &code, msg,
                                 "agent-i"),
            2);
  EXPECT_EQ(code, 2);
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "agent-i");
  EXPECT_EQ(AllParts(r), (std::vector<std::string>{"rsp", "b2b", "co", "br", "agc", "op", "uidx", "exact", "uid",
                                                    "ut", "if_exist_err", "chktype", "os", "osver"}));
  EXPECT_EQ(r.Field("co").value_or(""), "31");  // no company given: the run settings'
  EXPECT_EQ(r.Field("agc").value_or(""), "8");
  EXPECT_EQ(r.Field("op").value_or(""), "7");
  EXPECT_EQ(r.Field("uid").value_or(""), "lee&x");
  EXPECT_EQ(idx, 42);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(level, 44);  // 8-bit
  EXPECT_EQ(Narrow(name), "이순신");
  EXPECT_EQ(Narrow(posName), "Chief");
  EXPECT_EQ(Narrow(reg), "R1");
  EXPECT_EQ(Narrow(address), "");  // missing attribute: empty
  EXPECT_EQ(Narrow(msg), "exists");
  EXPECT_EQ(Narrow(detail), "more");
  std::free(detail);

  // Replies without an error number: -1, texts as they were, numbers 0.
  for (Reply bad : {Reply::Status(503), Reply::Ok("<data><user idx=\"5\" uid=\"z\"/></data>"),
                    Reply::Ok("<data><user idx=\"5\""), Reply::Ok("<other><error num=\"0\"/></other>")}) {
    api_.AddRoute("member/id_check", bad);
    idx = 7;
    EXPECT_EQ(GfxLoginIdExistCheck(nullptr, &s_, &rec_, 3, 10, 0, 5, 4, 501, u"lee", uid, name, reg, tel, hp, email,
                                   posName, nullptr, address, nullptr, 6, 1, 1, 2, &idx, &pos, &level, &code, msg,
                                   nullptr),
              -1);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(Narrow(uid), "lee");
  }
  EXPECT_EQ(api_.requests().back().Field("co").value_or(""), "5");
  const size_t sent = api_.requests().size();
  EXPECT_EQ(GfxLoginIdExistCheck(nullptr, &s_, &rec_, 3, 10, 0, 5, 4, 501, u"", uid, name, reg, tel, hp, email,
                                 posName, nullptr, address, nullptr, 6, 1, 1, 2, &idx, &pos, &level, &code, msg,
                                 nullptr),
            -1);
  EXPECT_EQ(api_.requests().size(), sent);
}

TEST_F(MemberCallsTest, VacationAndExamQueries) {
  api_.AddRoute("erp/vacation_check",
                Reply::Ok("<data remain_cnt=\"4.5\" base_cnt=\"15\" used_cnt=\"10.5\"><error num=\"0\"/></data>"));
  api_.AddRoute("exam/score_check",
                Reply::Ok("<data><error num=\"0\" msg=\"\" errmsg=\"x\"/><score idx=\"61\" score=\"87.5\" "
                          "cor_rate=\"0.9\" check_cnt=\"3\" p_code=\"12\"/></data>"));
  double base = -1, added = -1, used = -1, remain = -1;
  int code = 5;
  EXPECT_EQ(GfxUserVacationCheck(nullptr, &s_, &rec_, 501, 2026, &base, &added, &used, &remain, &code, nullptr,
                                 "agent-v"),
            0);
  EXPECT_EQ(code, -2);
  EXPECT_DOUBLE_EQ(base, 15);
  EXPECT_DOUBLE_EQ(added, 0);
  EXPECT_DOUBLE_EQ(used, 10.5);
  EXPECT_DOUBLE_EQ(remain, 4.5);
  RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "agent-v");
  EXPECT_EQ(FormAfterLogin(r), (std::vector<std::string>{"rsp", "b2b", "year", "uidx0"}));
  EXPECT_LT(PartIndex(r, "uidx"), PartIndex(r, "rsp"));

  int pcode = -1, checks = -1;
  double score = -1, rate = -1;
  EXPECT_EQ(GfxUserExamScoreCheck(nullptr, &s_, &rec_, 3, 10, 0, 0, 77, 1, 2, &pcode, &score, &rate, &checks, &code,
                                  nullptr, "agent-e"),
            61);
  EXPECT_EQ(code, -2);
  EXPECT_EQ(pcode, 12);
  EXPECT_EQ(checks, 3);
  EXPECT_DOUBLE_EQ(score, 87.5);
  EXPECT_DOUBLE_EQ(rate, 0.9);
  r = api_.requests().at(1);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "agent-e");
  EXPECT_EQ(FormAfterLogin(r), (std::vector<std::string>{"rsp", "b2b", "today", "finish", "px", "os", "osver"}));
  EXPECT_EQ(r.Field("px").value_or(""), "77");

  // A partial reply leaves every output alone.
  api_.AddRoute("erp/vacation_check", Reply::Ok("<data remain_cnt=\"9\"/>"));
  api_.AddRoute("exam/score_check", Reply::Status(500, "<data><error num=\"0\"/><score idx=\"1\"/></data>"));
  EXPECT_EQ(GfxUserVacationCheck(nullptr, &s_, &rec_, 501, 2026, &base, &added, &used, &remain, &code, nullptr,
                                 nullptr),
            0);
  EXPECT_EQ(code, -1);
  EXPECT_DOUBLE_EQ(remain, 4.5);
  EXPECT_EQ(GfxUserExamScoreCheck(nullptr, &s_, &rec_, 3, 10, 0, 0, 77, 1, 2, &pcode, &score, &rate, &checks, &code,
                                  nullptr, nullptr),
            0);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(pcode, 12);
}


TEST_F(MemberCallsTest, UploadsPostTheirFormsAndReadTheJsonReply) {
  rec_.user_idx2 = 777;
  std::memcpy(rec_.token, "tok-1", 6);
  const std::string image = ::testing::TempDir() + "member_upload_img.png";
  FILE* f = std::fopen(image.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fputs("PNGDATA", f);
  std::fclose(f);
  const std::u16string image16 = platform::Utf8ToWide(image);
  // Replies and the results of the two uploads.
  const struct {
    const char* name;
    Reply reply;
    int design, analysis;
  } cases[] = {
      {"err", Reply::Ok("{\"err\": 0, \"idx\": 55, \"msg\": \"saved\"}", "application/json"), 0, 0},
      {"err as text", Reply::Ok("{\"err\": \"12\", \"msg\": \"no\"}", "application/json"), 12, 12},
      {"no err", Reply::Ok("{\"idx\": 9, \"data\": {\"err\": 3}}", "application/json"), 801, 0},
      {"not json", Reply::Ok("<html>"), 801, 0},
      {"nested too deep", Reply::Ok(std::string(5000, '[')), 801, 0},
      {"no body 200", Reply::Ok(""), -1, -1},
      {"no body 503", Reply::Status(503), 503, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api_.AddRoute("stock/user_eq_pr_up", c.reply);
    int idx = -1;
    TCHAR msg[kMemberTextCapacity] = {};
    EXPECT_EQ(GfxUploadAppDesignData(curl_, &s_, &rec_, u"M-1", "fp", 2, 1, u"제목", u"body", image16.c_str(),
                                     u"/no/such/file", &idx, msg),
              c.design);
    EXPECT_EQ(GfxUploadEqAnalyzeData(curl_, &s_, &rec_, 1, u"A", 2, u"B", 3, u"C", "fp", 30, 4, 0, u"t", u"c",
                                     u"A,B", 1.5, -2, 3.25, nullptr, nullptr, &idx, msg),
              c.analysis);
    if (std::string(c.name) == "err") {
      EXPECT_EQ(idx, 55);
      EXPECT_EQ(Narrow(msg), "saved");
    }
  }
  const auto& reqs = api_.requests();
  ASSERT_GE(reqs.size(), 2u);
  const RecordedRequest& design = reqs.at(0);
  EXPECT_EQ(design.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
  EXPECT_EQ(AllParts(design),
            (std::vector<std::string>{"rsp", "b2b", "op", "co", "agc", "uidx", "uid", "tk", "model", "file_pwd",
                                      "valid", "pr_type", "nth", "f_cnt", "tit", "cts", "imgfile"}));
  EXPECT_EQ(design.Field("rsp").value_or(""), "json");
  EXPECT_EQ(design.Field("uidx").value_or(""), "777");
  EXPECT_EQ(design.Field("tk").value_or(""), "tok-1");
  EXPECT_EQ(design.Field("pr_type").value_or(""), "20");
  EXPECT_EQ(design.Field("tit").value_or(""), "제목");
  EXPECT_EQ(design.Field("imgfile").value_or(""), "PNGDATA");
  const RecordedRequest& analysis = reqs.at(1);
  EXPECT_EQ(AllParts(analysis),
            (std::vector<std::string>{"rsp", "b2b", "op", "co", "agc", "uidx", "uid", "tk", "eq_idx", "eq_name",
                                      "eq2_idx", "eq2_name", "eq3_idx", "eq3_name", "file_pwd", "valid", "pr_type",
                                      "nth", "f_cnt", "tit", "cts", "eq_names", "profit_rate", "profit_rate_min",
                                      "profit_rate_max"}));
  EXPECT_EQ(analysis.Field("pr_type").value_or(""), "30");
  EXPECT_EQ(analysis.Field("profit_rate_max").value_or(""), "3.250000");
  EXPECT_EQ(GfxUploadEqAnalyzeData(curl_, &s_, nullptr, 1, u"A", 2, u"B", 3, u"C", "fp", 30, 4, 0, u"t", u"c",
                                   u"A,B", 1.5, -2, 3.25, nullptr, nullptr, nullptr, nullptr),
            -1);
  std::remove(image.c_str());
}


TEST_F(MemberCallsTest, EmployeeFormInOrderAndItsReplies) {
  const SYSTEMTIME day{2026, 3, 0, 2, 9, 30, 15, 0};
  auto run = [&](LPCTSTR pass, int* idx, int* code) {
    return GfxUserJoinOrUpdate(nullptr, &s_, &rec_, 0, 2, 1, 0, u"E-1", u"lee", pass, u"이", u"nick", 3, u"02",
                               u"100", u"010", u"e@x", 1, 0, 5, 6, u"Chief", u"desc", u"Eng", 0, 12, u"Seoul", 1, 2,
                               &day, &day, &day, 0, 1.5, 1, 2, &day, &day, nullptr, 5, 7, 300, &day, u"12가",
                               u"ssn", u"card", nullptr, nullptr, nullptr, idx, code, "agent-u");
  };
  const struct {
    const char* name;
    Reply reply;
    int result, code;
  } cases[] = {
      {"saved", Reply::Ok("<data idx=\"88\"><error num=\"0\" del_cnt=\"0\" msg=\"\"/></data>"), 88, 0},
      {"refused", Reply::Ok("<data idx=\"88\"><error num=\"4\"/></data>"), 0, 0},
      {"no error", Reply::Ok("<data idx=\"88\"/>"), 0, -1},
      {"bad xml", Reply::Ok("<data idx=\"88\"><error num=\"0\">"), 0, -1},
      {"404", Reply::Status(404, "<data idx=\"88\"><error num=\"0\"/></data>"), 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api_.AddRoute("erp/employee_up", c.reply);
    int idx = -1, code = 5;
    EXPECT_EQ(run(u"pw", &idx, &code), c.result);
    EXPECT_EQ(idx, c.result);
    EXPECT_EQ(code, c.code);
  }
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "agent-u");
  EXPECT_EQ(FormAfterLogin(r),
            (std::vector<std::string>{
                "rsp", "b2b", "dtp", "op", "idx", "employee_num", "user_login", "user_pass", "uname", "nick_name",
                "work_role", "tel", "inline_tel", "mobile", "email", "valid", "deleted", "access_level",
                "office_pos", "office_pos_name", "description", "designation", "dept_idx", "location",
                "hire_state", "hire_type", "hire_date", "resign_date", "birth_date", "lunar_birthday", "pay_rate",
                "pay_type", "status", "work_start_time", "delete_date", "working_days", "working_years",
                "tardy_allow_seconds", "work_end_time", "car_num", "ssn_num", "pass_card_num"}));
  EXPECT_EQ(r.Field("hire_date").value_or(""), "2026-03-02 09:30:15");
  EXPECT_EQ(r.Field("work_end_time").value_or(""), "09:30:15");
  EXPECT_EQ(r.Field("uname").value_or(""), "이");
  EXPECT_EQ(r.Field("dept_idx").value_or(""), "12");
  const size_t sent = api_.requests().size();
  int idx = -1, code = 5;
  EXPECT_EQ(run(u"", &idx, &code), 0);  // no password: nothing sent
  EXPECT_EQ(code, -1);
  EXPECT_EQ(api_.requests().size(), sent);
}

TEST_F(MemberCallsTest, CompanyFormChecksItsInputsAndReadsTheReply) {
  const SYSTEMTIME day{2026, 1, 0, 5, 0, 0, 0, 0};
  auto run = [&](int op, LPCTSTR adminPwd, int* idx, int* code) {
    return GfxCompanyJoinOrUpdate(
        nullptr, &s_, &rec_, 0, 3, op, 0, u"IT", u"acme", adminPwd, u"Acme", u"brand", u"eng", u"ceo", u"02",
        u"010", u"fax", u"a@x", 4, u"KR", u"123", u"reg", u"a1", u"a2", 127.5, 37.25, u"d", u"b.png", u"c.png",
        u"k.png", 1, &day, &day, 0, u"111", u"222", u"333", u"444", 1, 2, 3, u"cat", u"item", u"http://h", u"m",
        u"p", 1, 2, 3, 4, u"mgr", u"pat", u"agc", u"cs", u"sms", u"ssn", 2, u"key&data", &day, u"50", u"s.png",
        u"m.png", u"l.png", idx, code, "agent-c");
  };
  const struct {
    const char* name;
    Reply reply;
    int result, code;
  } cases[] = {
      {"saved", Reply::Ok("<data idx=\"70\" com=\"9\"><error num=\"0\"/></data>"), 70, 0},
      {"refused", Reply::Ok("<data idx=\"70\"><error num=\"6\"/></data>"), 0, 6},
      {"bad xml", Reply::Ok("<data idx=\"70\"><error num=\"0\""), 0, 1},
      {"404", Reply::Status(404), 0, -5},
      {"500", Reply::Status(500, "<data idx=\"70\"><error num=\"0\"/></data>"), 0, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api_.AddRoute("erp/company_v_up", c.reply);
    int idx = -1, code = 5;
    EXPECT_EQ(run(1, u"admin", &idx, &code), c.result);
    EXPECT_EQ(idx, c.result);
    EXPECT_EQ(code, c.code);
  }
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "agent-c");
  EXPECT_EQ(FormAfterLogin(r),
            (std::vector<std::string>{
                "rsp", "b2b", "op", "dtp", "idx", "com_idx", "sector", "co_id", "admin_pwd", "tit", "brand_name",
                "eng_name", "ceo_name", "tel", "mobile", "fax", "email", "vacation_base_month", "country",
                "postal_code", "region", "addr1", "addr2", "lng", "lat", "description", "biz_license_img",
                "corp_license_img", "bank_book_img", "is_valid", "reg_date", "mod_date", "is_deleted", "biz_num",
                "sale_biz_num", "finance_biz_num", "corp_num", "mou_type", "score", "biz_cate_idx", "biz_category",
                "biz_item", "homepage", "map_url", "pr_url", "on_contract", "sale_item_type", "shop_size",
                "manager_idx", "manager", "patent_uid", "agency_code", "cs_tel", "sms_tel", "ssn_num",
                "web_hard_type", "api_key_data", "api_key_date", "employees", "sign_img_path", "map_img_path",
                "logo_img_path"}));
  EXPECT_EQ(r.Field("com_idx").value_or(""), "9");
  EXPECT_EQ(r.Field("api_key_data").value_or(""), "key&data");
  EXPECT_EQ(r.Field("logo_img_path").value_or(""), "l.png");
  const size_t sent = api_.requests().size();
  int idx = -1, code = 5;
  EXPECT_EQ(run(1, u"", &idx, &code), 0);  // op 1 needs the admin password
  EXPECT_EQ(run(3, u"admin", &idx, &code), 0);
  rec_.user_idx = 0;
  EXPECT_EQ(run(2, u"", &idx, &code), 0);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(api_.requests().size(), sent);
}

TEST(MemberRecords, UserInfoClearKeepsTheSlotsOfOtherOwners) {
  user_info_s u{};
  for (int i = 0; i < 22; ++i) u.text[i] = HeapText(u"t");
  TCHAR* kept[] = {u.text[3], u.text[12], u.text[13], u.text[14], u.text[21]};
  GfxUserInfoClear(&u);
  int left = 0;
  for (int i = 0; i < 22; ++i) left += u.text[i] != nullptr;
  EXPECT_EQ(left, 5);
  EXPECT_EQ(static_cast<TCHAR*>(u.text[3]), kept[0]);
  EXPECT_EQ(static_cast<TCHAR*>(u.text[21]), kept[4]);
  for (TCHAR* t : kept) std::free(t);
  GfxUserInfoClear(nullptr);
  GfxGroupInfoClear(nullptr);
  GfxUserListClear(nullptr);
  GfxGroupListClear(nullptr);
}

TEST(MemberRecords, GroupInfoClearReleasesEveryOwnedMember) {
  auto bytes = [](size_t n) { return static_cast<uint8_t*>(std::calloc(n, 1)); };
  auto narrow = [](const char* text) {
    char* copy = static_cast<char*>(std::calloc(std::strlen(text) + 1, 1));
    std::strcpy(copy, text);
    return copy;
  };
  group_info_map_t groups;
  auto* g = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
  g->idx = 7;
  g->chat_id = 99;
  g->text[GROUP_INFO_TEXT_NAME] = HeapText(u"8012345611");
  g->text_a = narrow("saved-password");
  g->chat_token = bytes(16);
  g->chat_token_len = 16;
  g->manager_tel = bytes(11);
  g->manager_tel_len = 11;
  g->ps_rates = narrow("3;5;7");
  g->title = HeapText(u"title");
  g->admin_url = HeapText(u"https://admin.example/");
  g->manager_name = HeapText(u"manager");
  g->sub_manager_ids = HeapText(u"1;2");
  GfxGroupInfoClear(g);
  // The record is packed: its members are read by value.
  auto value = [](auto member) { return member; };
  EXPECT_EQ(value(g->text[GROUP_INFO_TEXT_NAME]), nullptr);
  EXPECT_EQ(value(g->text_a), nullptr);
  EXPECT_EQ(value(g->chat_token), nullptr);
  EXPECT_EQ(value(g->chat_token_len), 0u);
  EXPECT_EQ(value(g->manager_tel), nullptr);
  EXPECT_EQ(value(g->manager_tel_len), 0u);
  EXPECT_EQ(value(g->ps_rates), nullptr);
  EXPECT_EQ(value(g->title), nullptr);
  EXPECT_EQ(value(g->admin_url), nullptr);
  EXPECT_EQ(value(g->manager_name), nullptr);
  EXPECT_EQ(value(g->sub_manager_ids), nullptr);
  EXPECT_EQ(value(g->chat_id), 99u);  // numbers stay
  // A map frees its records with all they own.
  g->text_a = narrow("again");
  g->title = HeapText(u"again");
  const auto idx = value(g->idx);
  groups[idx] = g;
  GfxGroupListClear(&groups);
  EXPECT_TRUE(groups.empty());
}

TEST(SimpleErrorAndResult, ReadsTheSaveReply) {
  const struct {
    const char16_t* reply;
    int result, err, idx;
    const char *id, *ids, *msg;
  } cases[] = {
      {u"<data idx=\"7\" id=\"a1\" name=\"n\" result-ids=\"1,2\" add_cnt=\"4\"><results ids=\"5,6\"/>"
       u"<error num=\"0\">fine</error></data>",
       4, 0, 7, "a1", "5,6", ""},
      {u"<data idx=\"7\" result-ids=\"1,2\" add_cnt=\"4\"><error num=\"12\">저장 실패</error></data>", 0, 12, 7,
       "", "1,2", "저장 실패"},
      {u"<data idx=\"3\" add_cnt=\"4\"/>", 0, -1, 3, "", "", ""},
      {u"<data idx=\"3\"", 0, 1, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.reply));
    int idx = -5, err = -5;
    TCHAR id[kSimpleResultTextCapacity] = {}, name[kSimpleResultTextCapacity] = {},
          ids[kSimpleResultTextCapacity] = {}, msg[64] = {};
    EXPECT_EQ(GfxParseSimpleErrorAndResult(c.reply, &idx, id, name, ids, &err, msg, 64), c.result);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(idx, c.idx);
    EXPECT_EQ(Narrow(id), c.id);
    EXPECT_EQ(Narrow(ids), c.ids);
    EXPECT_EQ(Narrow(msg), c.msg);
  }
  int idx = 9, err = 9;
  EXPECT_EQ(GfxParseSimpleErrorAndResult(nullptr, &idx, nullptr, nullptr, nullptr, &err, nullptr, 0), 0);
  EXPECT_EQ(err, -1);
  EXPECT_EQ(idx, 0);
  // The message is cut to its room, the rest of the buffer zero-filled.
  TCHAR small[5];
  std::fill(std::begin(small), std::end(small), u'x');
  GfxParseSimpleErrorAndResult(u"<data><error num=\"2\">long message</error></data>", nullptr, nullptr, nullptr,
                               nullptr, &err, small, 5);
  EXPECT_EQ(Narrow(small), "long");
}

}  // namespace
