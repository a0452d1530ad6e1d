// Server list fetches and saves against the web-API stand-in: the forms in
// field order, the maps filled from the replies, and every failure leaving
// the maps as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "server_lists.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;
using Clock = std::chrono::steady_clock;

const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

TCHAR* Dup(const TCHAR* t) {
  const size_t n = std::char_traits<char16_t>::length(t);
  auto* d = static_cast<TCHAR*>(std::malloc((n + 1) * sizeof(TCHAR)));
  std::memcpy(d, t, (n + 1) * sizeof(TCHAR));
  return d;
}

login_info_s Login() {
  login_info_s l{};
  l.com_idx = 7;
  l.branch_idx = 3;
  l.user_idx = 42;
  l.agency_idx = 5;
  l.cf = 9;
  std::strcpy(l.token, "tok1");
  std::strcpy(l.token2, "tok2");
  LOGIN_INFO_SET_W(l, login_id, u"kim");
  return l;
}

// Names and values of the parts behind the login fields (from "rsp" on).
std::vector<std::string> FieldsFrom(const RecordedRequest& r, const std::string& firstName) {
  std::vector<std::string> out;
  bool on = false;
  for (const auto& p : r.parts) {
    if (p.name == firstName) on = true;
    if (on) out.push_back(p.name + "=" + p.content);
  }
  return out;
}

std::u16string W(const TCHAR* t) { return t ? std::u16string(t) : u"<null>"; }

class ServerListsTest : public WebApiTest {
 protected:
  void TearDown() override {
    GfxStringWithCodesMapClear(&codes_);
    GfxLanguageCodeMapClear(&words_);
    WebApiTest::TearDown();
  }
  std::string ListUrl() { return api_.url("/api/dev/code_list.php"); }
  // An entry the failures must leave in place.
  void Seed() {
    auto* r = new str_code_value_s();
    r->code = Dup(u"OLD");
    codes_.emplace(Dup(u"OLD"), r);
  }

  str_code_value_map_t codes_;
  multilingual_values_map_t words_;
};

const char kCodeReply[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\">ok</error><items>"
    "<item idx=\"11\" co=\"2\" group=\"3\" ref=\"4\" value=\"18446744073709551615\" flag=\"257\" hex=\"1\" "
    "valid=\"1\" type=\"6\" code=\"IDC_OK\" title=\"\xED\x99\x95\xEC\x9D\xB8\" title-eng=\"\" def-name=\"DEF_OK\" "
    "comment=\"c\" comment-eng=\"ce\">sample text</item>"
    "<item idx=\"12\" code=\"IDC_OK\" title-eng=\"Second\"/>"
    "<item idx=\"13\" code=\"\" title=\"no code\"/>"
    "<item idx=\"14\" code=\"IDC_NO\" title-eng=\"No\"/>"
    "</items></data>";

TEST_F(ServerListsTest, DefineCodesFormAndMap) {
  ASSERT_TRUE(kCurlReady);
  api_.AddRoute("code_list", Reply::Ok(kCodeReply));
  const login_info_s login = Login();
  Seed();
  int error = -9;
  EXPECT_EQ(GfxFetchDefineCodeListData(ListUrl().c_str(), 0, &login, &codes_, nullptr, 1, &error,
                                       u"\xD55C query", 2, 50),
            4);
  EXPECT_EQ(error, 0);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(2)));
  const RecordedRequest q = api_.requests().at(0);
  EXPECT_EQ(q.method, "POST");
  EXPECT_EQ(q.Header("User-Agent").value_or(""),
            "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko");
  EXPECT_EQ(q.Field("co").value_or(""), "7");
  EXPECT_EQ(q.Field("tk").value_or(""), "tok1");
  EXPECT_EQ(FieldsFrom(q, "rsp"), (std::vector<std::string>{"rsp=xml", "review=1", "page=2", "cnt=50", "dt=2",
                                                            "q=\xED\x95\x9C query"}));
  EXPECT_FALSE(q.Field("ctr") || q.Field("corp") || q.Field("uname"));

  // The map was emptied (OLD is gone); the first IDC_OK stays, the one without code is skipped.
  ASSERT_EQ(codes_.size(), 2u);
  const str_code_value_s* ok = codes_.at(const_cast<TCHAR*>(u"IDC_OK"));
  EXPECT_EQ(+ok->idx, 11);
  EXPECT_EQ(+ok->co, 2);
  EXPECT_EQ(+ok->group, 3);
  EXPECT_EQ(+ok->ref, 4);
  EXPECT_EQ(+ok->value, 18446744073709551615ull);
  EXPECT_EQ(+ok->flag, 1);  // the low 8 bits of 257
  EXPECT_EQ(+ok->hex, 1);
  EXPECT_EQ(+ok->valid, 1);
  EXPECT_EQ(+ok->type, 6);
  EXPECT_EQ(W(ok->title), u"\xD655\xC778");
  EXPECT_EQ(W(ok->title_eng), u"<null>");
  EXPECT_EQ(W(ok->code), u"IDC_OK");
  EXPECT_EQ(W(ok->def_name), u"DEF_OK");
  EXPECT_EQ(W(ok->comment), u"c");
  EXPECT_EQ(W(ok->comment_eng), u"ce");
  EXPECT_EQ(W(ok->sample), u"sample text");

  // With "eng": titles in English are keys, an empty one falls back to the code.
  EXPECT_EQ(GfxFetchDefineCodeListData(ListUrl().c_str(), 0, &login, &codes_, "eng", 0, &error, nullptr, 1, 10),
            4);
  std::vector<std::u16string> keys;
  for (const auto& e : codes_) keys.push_back(e.first);
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"IDC_OK", u"No", u"Second"}));
  // No "q" for an empty query.
  EXPECT_FALSE(api_.requests().at(1).Field("q"));
}

TEST_F(ServerListsTest, WordsFormAndMap) {
  ASSERT_TRUE(kCurlReady);
  api_.AddRoute("word_list",
                Reply::Ok("<data><error num=\"0\"/><items><item idx=\"5\" value=\"6\" co=\"7\" group=\"8\" "
                          "valid=\"1\" flag=\"2\" public=\"3\" review=\"260\" code=\"W_OK\" class_name=\"cls\" "
                          "def_name=\"def\" title=\"t\" title_kor=\"k\" title_eng=\"e\" title_chn=\"c\" "
                          "title_jpn=\"j\" title_vtn=\"v\" title_tai=\"th\" title_esp=\"es\" title_my=\"my\" "
                          "title_ind=\"in\">body</item></items></data>"));
  const login_info_s login = Login();
  int error = -9;
  EXPECT_EQ(GfxFetchLanguageCodeListData(api_.url("/word_list.php").c_str(), 0, &login, &words_, nullptr, 0, &error,
                                         nullptr, 1, 20),
            1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(api_.requests().at(0).Field("dt").value_or(""), "1");
  ASSERT_EQ(words_.size(), 1u);
  const multilingual_values_s* w = words_.begin()->second;
  EXPECT_EQ(W(words_.begin()->first), u"W_OK");
  EXPECT_EQ(std::vector<int>({w->idx, w->value, w->co, w->group, w->valid, w->flag, w->is_public, w->review}),
            std::vector<int>({5, 6, 7, 8, 1, 2, 3, 4}));
  EXPECT_EQ(std::vector<std::u16string>({W(w->code), W(w->class_name), W(w->def_name), W(w->title), W(w->title_kor),
                                         W(w->title_eng), W(w->title_chn), W(w->title_jpn), W(w->title_vtn),
                                         W(w->title_tai), W(w->title_esp), W(w->title_my), W(w->title_ind),
                                         W(w->text)}),
            std::vector<std::u16string>({u"W_OK", u"cls", u"def", u"t", u"k", u"e", u"c", u"j", u"v", u"th", u"es",
                                         u"my", u"in", u"body"}));
}

TEST_F(ServerListsTest, FailuresLeaveTheMapAsItWas) {
  ASSERT_TRUE(kCurlReady);
  const login_info_s login = Login();
  struct Case {
    const char* name;
    Reply reply;
  } cases[] = {
      {"error status", Reply::Status(500, kCodeReply)},
      {"empty body", Reply::Ok("")},
      {"not XML", Reply::Ok("<data><error num=\"0\"/><items><item code=\"X\">")},
      {"HTML page", Reply::Ok("Service unavailable")},
      {"nested too deep", Reply::Ok(std::string(5000, '<').insert(0, "<data>"))},
      {"nesting hidden behind quoted '/>'", [] {
         std::string body = "<data x=\"";
         for (int i = 0; i < 200000; ++i) body += "/>";
         body += "\">";
         for (int i = 0; i < 200000; ++i) body += "<a>";
         return Reply::Ok(body);
       }()},
      {"document type", Reply::Ok("<!DOCTYPE data [<!ENTITY e \"X\">]><data><error num=\"0\"/></data>")},
  };
  Seed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearRoutes();
    api_.AddRoute("code_list", c.reply);
    int error = -9;
    EXPECT_EQ(GfxFetchDefineCodeListData(ListUrl().c_str(), 0, &login, &codes_, nullptr, 0, &error, nullptr, 1, 10),
              0);
    EXPECT_EQ(error, -1);
    ASSERT_EQ(codes_.size(), 1u);
    EXPECT_EQ(W(codes_.begin()->first), u"OLD");
  }
  // No login record or URL: no request.
  api_.ClearRequests();
  int error = -9;
  EXPECT_EQ(GfxFetchDefineCodeListData(ListUrl().c_str(), 0, nullptr, &codes_, nullptr, 0, &error, nullptr, 1, 10), 0);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(GfxFetchLanguageCodeListData("", 0, &login, &words_, nullptr, 0, &error, nullptr, 1, 10), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  // A server that is down.
  const int port = api_.port();
  api_.Stop();
  EXPECT_EQ(GfxFetchDefineCodeListData(("http://127.0.0.1:" + std::to_string(port) + "/code_list.php").c_str(), 0,
                                       &login, &codes_, nullptr, 0, &error, nullptr, 1, 10),
            0);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(codes_.size(), 1u);
}

str_code_value_s* Code(int idx, const TCHAR* title, const TCHAR* sample) {
  auto* r = new str_code_value_s();
  r->idx = idx;
  r->co = 2;
  r->ref = 3;
  r->type = 4;
  r->group = 5;
  r->flag = 6;
  r->valid = 1;
  r->hex = 1;
  r->value = 0xFFFFFFFFFFull;
  r->importance = 9;
  r->title = title ? Dup(title) : nullptr;
  r->sample = sample ? Dup(sample) : nullptr;
  r->comment_eng = Dup(u"note");
  return r;
}

TEST_F(ServerListsTest, SaveSendsEveryEntryInKeyOrder) {
  ASSERT_TRUE(kCurlReady);
  api_.AddRoute("code_save", Reply::Ok("<data del-cnt=\"1\" add-cnt=\"2\" up-cnt=\"3\" project-idx=\"4\">"
                                       "<error num=\"0\" cnt=\"5\" msg=\"\"/></data>"));
  const login_info_s login = Login();
  codes_.emplace(Dup(u"B"), Code(2, nullptr, u"s\xD55C"));
  codes_.emplace(Dup(u"A"), Code(1, u"T", nullptr));
  int added = -9, updated = -9, error = -9;
  const std::string url = api_.url("/code_save.php");
  EXPECT_EQ(GfxSaveDefineCodeList(url.c_str(), 0, &login, 3, &codes_, nullptr, nullptr, &added, &updated, &error), 5);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(updated, 3);
  EXPECT_EQ(error, 0);
  const std::vector<std::string> expected = {
      "rsp=xml", "nth=-1", "op=3",
      "in_idx_1=1", "in_co_1=2", "in_ref_1=3", "in_type_1=4", "in_grp_1=5", "in_flag_1=6", "in_valid_1=1",
      "in_hex_1=1", "in_value_1=1099511627775", "in_tit_1=T", "in_cmt_eng_1=note", "in_importance_1=9",
      "in_idx_2=2", "in_co_2=2", "in_ref_2=3", "in_type_2=4", "in_grp_2=5", "in_flag_2=6", "in_valid_2=1",
      "in_hex_2=1", "in_value_2=1099511627775", "in_sample_2=s\xED\x95\x9C", "in_cmt_eng_2=note",
      "in_importance_2=9", "in_cnt=2"};
  EXPECT_EQ(FieldsFrom(api_.requests().at(0), "rsp"), expected);
  EXPECT_EQ(api_.requests().at(0).Field("uidx").value_or(""), "42");

  // An empty map: only the count.
  GfxStringWithCodesMapClear(&codes_);
  api_.ClearRequests();
  api_.AddRoute("code_save", Reply::Ok("<data/>"));
  EXPECT_EQ(GfxSaveDefineCodeList(url.c_str(), 0, &login, 1, &codes_, nullptr, nullptr, &added, &updated, &error), 0);
  EXPECT_EQ(FieldsFrom(api_.requests().at(0), "rsp"),
            (std::vector<std::string>{"rsp=xml", "nth=-1", "op=1", "in_cnt=0"}));
  EXPECT_EQ(error, 0);

  // A failed save reports nothing.
  api_.AddRoute("code_save", Reply::Status(403, "<data add-cnt=\"9\"/>"));
  EXPECT_EQ(GfxSaveDefineCodeList(url.c_str(), 0, &login, 1, &codes_, nullptr, nullptr, &added, &updated, &error), 0);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(updated, 0);
  EXPECT_EQ(error, -1);
}

class ExpertsTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    settings_.web_api_url = Dup(platform_url().c_str());
    settings_.server_script_type = 3;  // php
  }
  void TearDown() override {
    std::free(settings_.web_api_url);
    for (auto* m : {&experts_, &deployers_, &titles_}) {
      for (auto& e : *m) std::free(e.second);
      m->clear();
    }
    WebApiTest::TearDown();
  }
  std::u16string platform_url() {
    const std::string u = api_.url("/api");
    return std::u16string(u.begin(), u.end());
  }
  std::map<UINT, std::u16string> Texts(const user_name_map_t& m) {
    std::map<UINT, std::u16string> out;
    for (const auto& e : m) out[e.first] = e.second;
    return out;
  }

  app_run_setting_s settings_{};
  user_name_map_t experts_, deployers_, titles_;
};

TEST_F(ExpertsTest, QueryAndMaps) {
  ASSERT_TRUE(kCurlReady);
  api_.AddRoute("stock/experts",
                Reply::Ok("{\"data\":[{\"idx\":\"3\",\"uname\":\"u3\",\"nick_name\":\"\",\"expert\":\"1\","
                          "\"deployer\":\"0\",\"co\":\"1\",\"reg_date\":\"2024-01-01\"},"
                          "{\"idx\":\"5\",\"uname\":\"u5\",\"nick_name\":\"\xEB\x8B\x89\",\"expert\":\"1\","
                          "\"deployer\":\"1\",\"deploy_app_title\":\"App5\"},"
                          "{\"idx\":\"0\",\"uname\":\"zero\",\"expert\":\"1\",\"deployer\":\"1\"},"
                          "{\"idx\":\"6\",\"expert\":\"1\"},"
                          "{\"idx\":7,\"uname\":\"u7\",\"deployer\":1,\"deploy_app_title\":\"App7\"},"
                          "{\"idx\":\"3\",\"uname\":\"again\",\"expert\":\"1\"}]}",
                          "application/json"));
  login_info_s login = Login();
  LOGIN_INFO_SET_W(login, login_id, u"kim&uidx=1 \xD55C");
  std::strcpy(login.token2, "a+b&c");
  UINT firstExpert = 99, firstDeployer = 99;
  EXPECT_EQ(GfxVexaAppDeployerAndExpertsList(&settings_, &login, &experts_, &deployers_, &titles_, &firstExpert,
                                             &firstDeployer),
            4);
  EXPECT_EQ(firstExpert, 3u);
  EXPECT_EQ(firstDeployer, 5u);
  EXPECT_EQ(Texts(experts_), (std::map<UINT, std::u16string>{{3, u"u3"}, {5, u"\xB2C9"}}));
  EXPECT_EQ(Texts(deployers_), (std::map<UINT, std::u16string>{{5, u"\xB2C9"}, {7, u"u7"}}));
  EXPECT_EQ(Texts(titles_), (std::map<UINT, std::u16string>{{5, u"App5"}, {7, u"App7"}}));

  const RecordedRequest q = api_.requests().at(0);
  EXPECT_EQ(q.method, "GET");
  EXPECT_EQ(q.path, "/api/stock/experts.php");
  std::vector<std::string> params;
  for (const auto& p : q.query_params) params.push_back(p.name + "=" + p.value);
  EXPECT_EQ(params, (std::vector<std::string>{"rsp=json", "br=3", "cf=9", "agc=5", "uidx=42", "tk=a+b&c",
                                              "uid=kim&uidx=1 \xED\x95\x9C"}));

  // A malformed reply, an error page, a server that never answers: the maps stay.
  for (Reply r : {Reply::Ok("{\"data\":[", "application/json"), Reply::Status(500, "oops"), Reply::NeverAnswer()}) {
    api_.ClearRoutes();
    api_.AddRoute("stock/experts", r);
    const auto t0 = Clock::now();
    EXPECT_EQ(GfxVexaAppDeployerAndExpertsList(&settings_, &login, &experts_, &deployers_, &titles_, &firstExpert,
                                               &firstDeployer),
              0);
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(7));
    EXPECT_EQ(firstExpert, 0u);
    EXPECT_EQ(experts_.size(), 2u);
    EXPECT_EQ(deployers_.size(), 2u);
  }
  // A JSON reply without data empties the expert and deployer maps.
  api_.ClearRoutes();
  api_.AddRoute("stock/experts", Reply::Ok("{\"data\":[]}", "application/json"));
  EXPECT_EQ(GfxVexaAppDeployerAndExpertsList(&settings_, &login, nullptr, &deployers_, &titles_, nullptr, nullptr), 0);
  EXPECT_EQ(experts_.size(), 2u);  // not given
  EXPECT_TRUE(deployers_.empty());
}

TEST(FillUserDataTest, PartsInOrder) {
  ASSERT_TRUE(kCurlReady);
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start());
  app_run_setting_s settings{};
  settings.b2b_mode = Dup(u"b2b1");
  settings.g_deployer_idx = 11;
  settings.distributor_idx = 12;
  const login_info_s login = Login();
  struct Case {
    const login_info_s* login;
    const char* uid2;
    const char* format;
    std::vector<std::string> expected;
  } cases[] = {
      {&login, "second", "json",
       {"rsp=json", "b2b=b2b1", "gdp=11", "deployer=12", "co=7", "agc=5", "uidx=42", "tk=tok1", "uid=kim",
        "uid2=second"}},
      {nullptr, nullptr, nullptr, {"b2b=b2b1", "gdp=11", "deployer=12"}},
  };
  for (const Case& c : cases) {
    api.ClearRequests();
    CURL* curl = curl_easy_init();
    curl_mime* mime = curl_mime_init(curl);
    GfxFillUserDataToHttpForm(mime, &settings, c.login, c.uid2, c.format);
    curl_easy_setopt(curl, CURLOPT_URL, api.url("/form").c_str());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
    curl_mime_free(mime);
    curl_easy_cleanup(curl);
    ASSERT_EQ(api.request_count(), 1u);
    std::vector<std::string> got;
    const RecordedRequest q = api.requests().at(0);
    for (const auto& p : q.parts) got.push_back(p.name + "=" + p.content);
    EXPECT_EQ(got, c.expected);
  }
  GfxFillUserDataToHttpForm(nullptr, &settings, &login, nullptr, nullptr);  // nothing happens
  std::free(settings.b2b_mode);
}

}  // namespace
