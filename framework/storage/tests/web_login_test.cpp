// The web-API id check against the stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "run_settings.h"
#include "md5_text.h"
#include "str_encoding.h"
#include "web_login.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

TCHAR* HeapText(const std::u16string& s) {
  auto* t = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  std::memcpy(t, s.c_str(), (s.size() + 1) * sizeof(TCHAR));
  return t;
}

class WebLoginTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&s_, 0);
    s_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    s_.server_script_type = 3;
  }
  void TearDown() override {
    GfxClearAppRunSettings(&s_, 0);
    WebApiTest::TearDown();
  }
  int Check(login_info_s* rec, const char* format, int* code, const char* check = "chk-1") {
    return GfxLoginIdAndPasswordCheck(nullptr, &s_, rec, 4, 17, 3000, 0, format, 9, u"kim", u"p@ss 비번", u"tarvel",
                                      "a1", nullptr, "c3", 2, code, project_, message_, check);
  }

  app_run_setting_s s_{};
  TCHAR project_[256] = {};
  TCHAR message_[256] = {};
};

TEST_F(WebLoginTest, JsonReplyFillsTheRecordAndTheApiIdentity) {
  char name64[64] = {};
  char* encoded = nullptr;
  StrTCHAR2Utf8Base64(u"김민수", &encoded);
  std::strncpy(name64, encoded ? encoded : "", sizeof name64 - 1);
  std::free(encoded);
  api_.AddRoute("member/id_check",
                Reply::Ok(std::string("{\"uidx\": 321, \"co\": \"9\", \"level\": 7, \"uid\": \"kim\", \"agency_idx\": 5,"
                                      " \"hire_state\": 1, \"utype\": 3, \"uname\": \"") +
                              name64 +
                              "\", \"email\": \"kim@example.com\", \"token\": \"tok-abc\", \"cvc1\": \"c1\","
                              " \"cvc2\": \"c2\", \"api_server\": \"api.example\", \"web_api_token\": 4242,"
                              " \"web_api_key\": \"key-xyz\", \"code\": 0}",
                          "application/json"));
  login_info_s rec{};
  rec.level = 50;
  rec.hire_state = 3;
  int code = 99;
  EXPECT_EQ(Check(&rec, "json", &code), 321);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(rec.user_idx, 321u);
  EXPECT_EQ(rec.com_idx, 9u);
  EXPECT_EQ(rec.level, 7);
  EXPECT_EQ(rec.login_level, 7);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, login_id), u"kim");
  EXPECT_EQ(rec.agency_idx, 5);
  EXPECT_EQ(rec.hire_state, 1);
  EXPECT_EQ(rec.user_type, 3);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, user_name), u"김민수");
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, email), u"kim@example.com");
  EXPECT_STREQ(rec.token3, "tok-abc");
  EXPECT_STREQ(rec.token, "tok-abc");
  EXPECT_STREQ(rec.cvc, "c1");
  EXPECT_STREQ(rec.cvc2, "c2");
  EXPECT_STREQ(rec.api_server, "api.example");
  EXPECT_EQ(rec.approved, 1);  // missing: approved
  EXPECT_EQ(s_.http_c_api_uidx, 321);
  EXPECT_EQ(s_.http_c_api_token, 4242);
  EXPECT_EQ(std::u16string(s_.http_c_api_uid), u"kim");
  EXPECT_EQ(std::u16string(s_.http_c_api_key), u"key-xyz");

  ASSERT_EQ(api_.requests().size(), 1u);
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/member/id_check.php");
  std::string names;
  for (const MultipartPart& p : r.parts) names += p.name + ",";
  EXPECT_EQ(names, "rsp,co,br,uid,pwd,owner,puidx,txt1,txt3,kd,chk,");
  EXPECT_EQ(r.Field("rsp").value_or(""), "json");
  EXPECT_EQ(r.Field("co").value_or(""), "9");
  EXPECT_EQ(r.Field("br").value_or(""), "4");
  EXPECT_EQ(r.Field("pwd").value_or(""), "p@ss 비번");
  EXPECT_EQ(r.Field("owner").value_or(""), "tarvel");
  EXPECT_EQ(r.Field("puidx").value_or(""), "17");
  EXPECT_EQ(r.Field("kd").value_or(""), "2");
  EXPECT_EQ(r.Field("chk").value_or(""), "chk-1");
}

TEST_F(WebLoginTest, B2bTextNamesTheScriptAndAnUnapprovedLoginKeepsTheIdentity) {
  s_.b2b_mode = HeapText(u"b2bshop");
  s_.http_c_api_uidx = 5;
  api_.AddRoute("b2bshop/id_check", Reply::Ok("{\"idx\": \"12\", \"id\": \"lee\", \"approved\": 0, \"level\": 3}"));
  login_info_s rec{};
  std::strcpy(rec.api_server, "kept");
  int code = -5;
  EXPECT_EQ(Check(&rec, "json", &code), 12);
  EXPECT_EQ(rec.approved, 0);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, login_id), u"lee");
  EXPECT_STREQ(rec.api_server, "kept");
  EXPECT_EQ(s_.http_c_api_uidx, 5);
  ASSERT_EQ(api_.requests().size(), 1u);
  EXPECT_EQ(api_.requests().at(0).path, "/api/b2bshop/id_check.php");
}

TEST_F(WebLoginTest, ReplyWithoutAKeyGetsTheKeyDerivedFromTheSeedSettings) {
  api_.AddRoute("member/id_check",
                Reply::Ok("{\"uidx\": 321, \"uid\": \"kim\", \"web_api_token\": 4242}", "application/json"));
  const struct {
    const char *prefix, *separator, *suffix;
    int accepted;
  } seeds[] = {{"abc", ":", "xyz", 1}, {"ab", ":", "xyz", 0}, {"abc", "::", "xyz", 0}};
  for (const auto& seed : seeds) {
    SCOPED_TRACE(seed.prefix);
    ASSERT_EQ(GfxSetWebApiKeySeed(seed.prefix, seed.separator, seed.suffix), seed.accepted);
    login_info_s rec{};
    int code = 0;
    EXPECT_EQ(Check(&rec, "json", &code), 321);
    char expected[33];
    MD5EncodeText("abc321:kim:4242xyz", expected);  // a refused seed leaves the last one
    EXPECT_EQ(platform::WideToUtf8(s_.http_c_api_key), expected);
    EXPECT_EQ(s_.http_c_api_token, 4242);
  }
  ASSERT_EQ(GfxSetWebApiKeySeed(nullptr, nullptr, nullptr), 1);
  login_info_s rec{};
  int code = 0;
  Check(&rec, "json", &code);
  char other[33];
  MD5EncodeText("abc321:kim:4242xyz", other);
  EXPECT_EQ(std::strlen(platform::WideToUtf8(s_.http_c_api_key).c_str()), 32u);
  EXPECT_NE(platform::WideToUtf8(s_.http_c_api_key), other);
}

TEST_F(WebLoginTest, XmlReplyGoesThroughTheLoginReader) {
  api_.AddRoute("member/id_check",
                Reply::Ok("<?xml version=\"1.0\"?><data project=\"P1\"><error num=\"0\"/>"
                          "<user idx=\"8\" id=\"lee\" token=\"t8\" cvc=\"c8\" name=\"이영희\"/></data>"));
  login_info_s rec{};
  int code = -5;
  EXPECT_EQ(Check(&rec, "xml", &code), 8);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, user_name), u"이영희");
  EXPECT_EQ(s_.http_c_api_uidx, 8);
  EXPECT_EQ(std::u16string(s_.http_c_api_uid), u"lee");
}

TEST_F(WebLoginTest, FailedRepliesLeaveNobodyLoggedIn) {
  struct Case {
    const char* keyword;
    Reply reply;
    int code;
  };
  const Case cases[] = {
      {"member/id_check", Reply::Status(500, "{\"uidx\": 3}"), -7},
      {"member/id_check", Reply::Ok(""), -7},
      {"member/id_check", Reply::Ok("<data/>"), -1},
      {"member/id_check", Reply::Ok("[{\"uidx\": 3}]"), -1},
      {"member/id_check", Reply::Ok("{\"uidx\": 3,"), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body);
    api_.AddRoute(c.keyword, c.reply);
    login_info_s rec{};
    rec.user_idx = 77;
    rec.level = 9;
    rec.hire_state = 2;
    int code = 0;
    EXPECT_EQ(Check(&rec, "json", &code), 0);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(rec.user_idx, 0u);
    EXPECT_EQ(rec.level, 0);
    EXPECT_EQ(rec.hire_state, 0);
  }
  EXPECT_EQ(s_.http_c_api_uidx, 0);
  // No login id, no URL, or a server that is down.
  login_info_s rec{};
  int code = 0;
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, &s_, &rec, 0, 0, 1000, 0, "json", 1, u"", u"p", nullptr, nullptr,
                                       nullptr, nullptr, 0, &code, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(code, -8);
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, nullptr, &rec, 0, 0, 1000, 0, "json", 1, u"k", u"p", nullptr,
                                       nullptr, nullptr, nullptr, 0, &code, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(code, -8);
  const size_t before = api_.requests().size();
  api_.Stop();
  EXPECT_EQ(Check(&rec, "json", &code), 0);
  EXPECT_EQ(code, -7);
  EXPECT_EQ(api_.requests().size(), before);
}

TEST_F(WebLoginTest, XmlReplyWithoutDataOrErrorElementGives501) {
  for (const char* body : {"<?xml version=\"1.0\"?><other/>", "<data project=\"P\"><user idx=\"3\"/></data>"}) {
    SCOPED_TRACE(body);
    api_.AddRoute("member/id_check", Reply::Ok(body));
    login_info_s rec{};
    int code = 0;
    EXPECT_EQ(Check(&rec, "xml", &code), 0);
    EXPECT_EQ(code, 501);
  }
}

// A base address without a scheme goes out over https, never plain http.
class WebLoginSchemeTest : public WebApiHttpsTest {};

TEST_F(WebLoginSchemeTest, BaseWithoutSchemeUsesHttps) {
  GfxHttpSetCaBundlePath(api_.ca_cert_path().c_str());
  app_run_setting_s s{};
  GfxClearAppRunSettings(&s, 0);
  s.web_api_url = HeapText(platform::Utf8ToWide(api_.host_port() + "/api"));
  s.server_script_type = 3;
  api_.AddRoute("member/id_check", Reply::Ok("<?xml version=\"1.0\"?><data><error num=\"0\"/>"
                                             "<user idx=\"8\" id=\"lee\" token=\"t8\" cvc=\"c8\" level=\"3\"/></data>"));
  login_info_s rec{};
  int code = -5;
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, &s, &rec, 0, 0, 3000, 0, "xml", 0, u"lee", u"pw", nullptr, nullptr,
                                       nullptr, nullptr, 0, &code, nullptr, nullptr, nullptr), 8);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(api_.requests().size(), 1u);
  EXPECT_FALSE(api_.requests().at(0).tls_version.empty());
  GfxHttpSetCaBundlePath(nullptr);
  GfxClearAppRunSettings(&s, 0);
}

TEST_F(WebLoginTest, BaseWithoutSchemeNeverFallsBackToPlainHttp) {
  GfxClearAppRunSettings(&s_, 0);
  s_.web_api_url = HeapText(platform::Utf8ToWide(api_.host_port() + "/api"));
  api_.AddRoute("member/id_check", Reply::Ok("<data><error num=\"0\"/><user idx=\"8\"/></data>"));
  login_info_s rec{};
  int code = 0;
  EXPECT_EQ(Check(&rec, "xml", &code), 0);
  EXPECT_EQ(code, -7);
  for (const RecordedRequest& r : api_.requests()) EXPECT_NE(r.method, "POST");  // no form went out in the clear
}

}  // namespace
