// The web-API id check against the stand-in.
#include <gtest/gtest.h>

#include "test_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "platform/base/codepage.h"
#include "run_settings.h"
#include "md5_text.h"
#include "str_encoding.h"
#include "web_login.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

class WebLoginTest : public WebApiTest {
 protected:
  void SetUp() override {
    // The base class must be set up first, since api_.base_url() is needed for the settings below;
    // TearDown runs in the opposite order.
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&s_, 0);
    s_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    s_.server_script_type = 3;
  }
  void TearDown() override {
    GfxClearAppRunSettings(&s_, 0);
    WebApiTest::TearDown();
  }
  // The check as the login dialogs make it (company 9, agency 5, branch 4,
  // flags 3, user 17, token update 1).
  int Check(login_info_s* rec, const char* format, int* code, LPCTSTR companyIdSelector = u"x",
            LPCTSTR clientSelector = u"x") {
    // The numbers differ from one another so that each can be found again in the form: 11, 12, 13
    // and 14 arrive as cp, os, osver and dtp. The selector "x" makes the check send coid and cid
    // from the settings. The null first argument leaves the check without a caller's curl handle.
    return GfxLoginIdAndPasswordCheck(nullptr, &s_, rec, 11, 12, 13, 14, format, 9, companyIdSelector, 5, 4, 3,
                                      clientSelector, text_, 17, u"kim", u"p@ss 비번", "tok-in", "cv-1", "cv-2", 1,
                                      code, nullptr, nullptr);
  }
  // Joins the form parts in the order received, so one comparison covers their names, contents,
  // order and number. Each part ends in a comma, the last one too.
  static std::string Sent(const RecordedRequest& r) {
    std::string sent;
    for (const MultipartPart& p : r.parts) sent += p.name + "=" + p.content + ",";
    return sent;
  }

  app_run_setting_s s_{};
  // Eight units longer than the check may fill, which lets a test see a write past the capacity.
  TCHAR text_[GFX_ID_CHECK_TEXT_CAPACITY + 8] = {};
};

TEST_F(WebLoginTest, JsonReplyFillsTheRecordAndTheApiIdentity) {
  char* encoded = nullptr;
  // The JSON reply carries the user name as base64 of its UTF-8 text. The encoder hands out a heap
  // buffer, which is copied into a string and then freed here.
  StrTCHAR2Utf8Base64(u"김민수", &encoded);
  const std::string name64 = encoded ? encoded : "";
  std::free(encoded);
  s_.sid = HeapText(u"acme-co");
  s_.owner = HeapText(u"123-45-678");
  api_.AddRoute("member/id_check",
                Reply::Ok("{\"err\": 0, \"data\": {\"uidx\": 999, \"approved\": 0}, \"uidx\": 321, \"co\": \"9\","
                          " \"level\": 7, \"uid\": \"kim\", \"agency_idx\": 5, \"hire_state\": 1, \"utype\": 259,"
                          " \"uname\": \"" + name64 + "\", \"email\": \"kim@example.com\", \"token\": \"tok-abc\","
                          " \"cvc1\": \"c1\", \"cvc2\": \"c2\", \"api_server\": \"api.example\","
                          " \"web_api_token\": 4242, \"web_api_key\": \"key-xyz\"}",
                          "application/json"));
  login_info_s rec{};
  // Values that the reply must replace: level goes from 50 to 7, hire_state from 3 to 1 and code
  // from 99 to 0. A member left untouched would therefore fail its check.
  rec.level = 50;
  rec.hire_state = 3;
  int code = 99;
  EXPECT_EQ(Check(&rec, "json", &code), 321);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(rec.user_idx, 321u);  // the members of "data" are not taken for the reply's own
  EXPECT_EQ(rec.approved, 1);     // missing: approved
  EXPECT_EQ(rec.com_idx, 9u);
  EXPECT_EQ(rec.level, 7);
  EXPECT_EQ(rec.login_level, 7);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, login_id), u"kim");
  EXPECT_EQ(rec.agency_idx, 5);
  EXPECT_EQ(rec.hire_state, 1);
  // 259 is 0x103, so its low byte is 3.
  EXPECT_EQ(rec.user_type, 3);  // the low byte
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, user_name), u"김민수");
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, email), u"kim@example.com");
  // The single reply member "token" fills both token and token3.
  EXPECT_STREQ(rec.token3, "tok-abc");
  EXPECT_STREQ(rec.token, "tok-abc");
  EXPECT_STREQ(rec.cvc, "c1");
  EXPECT_STREQ(rec.cvc2, "c2");
  EXPECT_STREQ(rec.api_server, "api.example");
  EXPECT_EQ(s_.http_c_api_uidx, 321);
  EXPECT_EQ(s_.http_c_api_token, 4242);
  EXPECT_EQ(std::u16string(s_.http_c_api_uid), u"kim");
  EXPECT_EQ(std::u16string(s_.http_c_api_key), u"key-xyz");

  ASSERT_EQ(api_.requests().size(), 1u);
  const RecordedRequest r = api_.requests().at(0);
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/member/id_check.php");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), GFX_ID_CHECK_USER_AGENT);
  EXPECT_EQ(Sent(r),
            "rsp=json,agc=5,co=9,br=4,uidx=17,uid=kim,pwd=p@ss 비번,app=app,coid=acme-co,cid=123-45-678,tkon=1,"
            "tkup=1,tk=tok-in,cvc=cv-1,cvc2=cv-2,ut=3,dtp=14,cp=11,os=12,osver=13,");
  // Empty selectors are sent as they are (that is, left out).
  api_.ClearRequests();
  // One selector is empty and the other null, so both ways of leaving a selector out are covered.
  // nullopt means that the field is absent, which differs from a field sent with empty content.
  Check(&rec, "json", &code, u"", nullptr);
  ASSERT_EQ(api_.requests().size(), 1u);
  EXPECT_EQ(api_.requests().at(0).Field("coid"), std::nullopt);
  EXPECT_EQ(api_.requests().at(0).Field("cid"), std::nullopt);
}

// Replies of the JSON form, one row each: what the record and the out code hold.
TEST_F(WebLoginTest, JsonRepliesByTheirMembers) {
  // result is the return value and also the user_idx expected afterwards; code is what the out
  // parameter receives.
  struct Case {
    const char* body;
    int result, code;
    unsigned approved;
    const char16_t* loginId;
    const char16_t* name;
    const char* apiServer;
  };
  char* encoded = nullptr;
  StrTCHAR2Utf8Base64(u"이영희", &encoded);
  const std::string lee64 = encoded ? encoded : "";
  std::free(encoded);
  // Uses "idx", "id" and "name" where other replies use "uidx", "uid" and "uname", and "users" in
  // place of "data". The index is a quoted "12" and must still be read as the number 12.
  const std::string lee = "{\"users\": [], \"idx\": \"12\", \"id\": \"lee\", \"name\": \"" + lee64 + "\"}";
  // In an accepted reply the code is the value of "err", or -2 when that member is missing: the
  // second row gives 3, the first -2. Only an approval of exactly 1, or a missing one, logs in.
  // 257 is stored as 0; cutting it to its low byte would have turned it into an approval of 1.
  const Case cases[] = {
      // unapproved: only the approval is taken, the identity stays
      {"{\"data\": 1, \"approved\": \"0\", \"uidx\": 5, \"uid\": \"kim\"}", 0, -2, 0, u"", u"", "kept"},
      {"{\"data\": 1, \"approved\": 2, \"uidx\": 5, \"err\": 3}", 0, 3, 2, u"", u"", "kept"},
      {"{\"data\": 1, \"approved\": 257, \"uidx\": 5}", 0, -2, 0, u"", u"", "kept"},  // 257 is not 1
      // neither "users" nor "data": -401 whatever "err" says, nothing read
      {"{\"err\": 0, \"uidx\": 5, \"uid\": \"kim\"}", 0, -401, 0, u"old", u"old", "kept"},
      {"{\"x\": {\"data\": 1}, \"uidx\": 5}", 0, -401, 0, u"old", u"old", "kept"},
      {"[{\"data\": 1}]", 0, -401, 0, u"old", u"old", "kept"},
      {"{\"data\": 1, \"uidx\": 3,", 0, -401, 0, u"old", u"old", "kept"},
      {"not json with \"data\"", 0, -401, 0, u"old", u"old", "kept"},
      // the second names of the members, and an API server already set
      {lee.c_str(), 12, -2, 1, u"lee", u"이영희", "kept"},
      // a login without a login id is no login of the identity (but the record has it)
      {"{\"data\": {}, \"err\": 0, \"uidx\": 6, \"uname\": \"\"}", 6, 0, 1, u"", u"", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    api_.AddRoute("member/id_check", Reply::Ok(c.body));
    // 55, 77, "old" and "kept" are marks set anew for each row, so a value carried over from the
    // previous row cannot satisfy a check.
    s_.http_c_api_uidx = 55;
    login_info_s rec{};
    rec.user_idx = 77;
    std::strcpy(rec.api_server, "kept");
    LOGIN_INFO_SET_W(rec, login_id, std::u16string(u"old"));
    LOGIN_INFO_SET_W(rec, user_name, std::u16string(u"old"));
    int code = 99;
    EXPECT_EQ(Check(&rec, "json", &code), c.result);
    EXPECT_EQ(code, c.code);
    // 77 survives in no row: a reply that is refused or cannot be read still resets the user index
    // to 0, even where the old names stay.
    EXPECT_EQ(rec.user_idx, static_cast<uint32_t>(c.result));
    EXPECT_EQ(rec.approved, c.approved);
    EXPECT_EQ(LOGIN_INFO_GET_W(rec, login_id), c.loginId);
    EXPECT_EQ(LOGIN_INFO_GET_W(rec, user_name), c.name);
    EXPECT_STREQ(rec.api_server, c.apiServer);
    // The identity in the settings moves only when there is both a user index and a login id. The
    // "lee" row sets 12; the last row returns 6 but has no login id, so 55 stays.
    EXPECT_EQ(s_.http_c_api_uidx, c.result && c.loginId[0] ? c.result : 55);
  }
}

TEST_F(WebLoginTest, LongJsonValuesAreCutToTheirRoom) {
  const std::string longId(200, 'i');
  char* encoded = nullptr;
  // 120 characters of 3 bytes each make 360 bytes, or 480 base64 characters. The cut at 100 falls
  // on a whole base64 group, and the 75 bytes left are 25 whole characters, so no character is
  // split.
  StrTCHAR2Utf8Base64(std::u16string(120, u'가').c_str(), &encoded);  // 360 bytes
  const std::string name64 = encoded ? encoded : "";
  std::free(encoded);
  api_.AddRoute("member/id_check",
                Reply::Ok("{\"data\": 1, \"uidx\": 4, \"uid\": \"" + longId + "\", \"uname\": \"" + name64 +
                          "\", \"token\": \"" + std::string(300, 't') + "\", \"cvc1\": \"" + std::string(40, 'c') +
                          "\", \"api_server\": \"" + std::string(90, 'a') + "\", \"web_api_key\": \"" +
                          std::string(150, 'k') + "\"}"));
  login_info_s rec{};
  int code = 0;
  EXPECT_EQ(Check(&rec, "json", &code), 4);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, login_id), std::u16string(59, u'i'));
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, user_name), std::u16string(25, u'가'));  // 100 base64 characters: 75 bytes
  EXPECT_EQ(std::string(rec.token), std::string(50, 't'));
  EXPECT_EQ(std::string(rec.token3), std::string(50, 't'));
  EXPECT_EQ(std::string(rec.cvc), std::string(11, 'c'));
  EXPECT_EQ(std::string(rec.api_server), std::string(49, 'a'));
  // The key of 150 characters fills the field up to the last unit, which is kept for the
  // terminator.
  EXPECT_EQ(std::u16string(s_.http_c_api_key).size(), sizeof s_.http_c_api_key / sizeof(WCHAR) - 1);
}

TEST_F(WebLoginTest, B2bTextNamesTheScript) {
  // The mode text takes the place of "member" in the script path and is also sent as the form
  // field "b2b".
  s_.b2b_mode = HeapText(u"stock");
  api_.AddRoute("stock/id_check", Reply::Ok("{\"data\": 1, \"idx\": \"12\", \"id\": \"lee\"}"));
  login_info_s rec{};
  int code = -5;
  EXPECT_EQ(Check(&rec, "json", &code), 12);
  ASSERT_EQ(api_.requests().size(), 1u);
  EXPECT_EQ(api_.requests().at(0).path, "/api/stock/id_check.php");
  EXPECT_EQ(api_.requests().at(0).Field("b2b").value_or(""), "stock");
  // The caller's handle serves the check and stays the caller's (twice in a row).
  CURL* curl = curl_easy_init();
  ASSERT_NE(curl, nullptr);
  // A first call that cleaned up the handle would break the second pass and the cleanup after the
  // loop. These calls also pass null for the selectors, the text buffer and the tokens, which the
  // check must accept.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(GfxLoginIdAndPasswordCheck(curl, &s_, &rec, 1, 1, 1, 1, "json", 0, nullptr, 0, 0, 0, nullptr, nullptr,
                                         0, u"lee", u"pw", nullptr, nullptr, nullptr, 0, &code, nullptr, nullptr),
              12);
  curl_easy_cleanup(curl);
  // One request from the first check and two from the loop, so both passes reached the server.
  EXPECT_EQ(api_.requests().size(), 3u);
}

TEST_F(WebLoginTest, ReplyWithoutAKeyGetsTheKeyDerivedFromTheSeedSettings) {
  api_.AddRoute("member/id_check",
                Reply::Ok("{\"data\": 1, \"uidx\": 321, \"uid\": \"kim\", \"web_api_token\": 4242}",
                          "application/json"));
  const struct {
    const char *prefix, *separator, *suffix;
    int accepted;
  } seeds[] = {{"abc", ":", "xyz", 1}, {"ab", ":", "xyz", 0}, {"abc", "::", "xyz", 0}};
  // The first seed is accepted; the two-letter prefix and the two-character separator are refused
  // with 0. The seed belongs to no settings record and lasts between calls, so all three passes
  // must give the same key.
  for (const auto& seed : seeds) {
    SCOPED_TRACE(seed.prefix);
    ASSERT_EQ(GfxSetWebApiKeySeed(seed.prefix, seed.separator, seed.suffix), seed.accepted);
    login_info_s rec{};
    int code = 0;
    EXPECT_EQ(Check(&rec, "json", &code), 321);
    char expected[33];
    // The text is prefix, user index, separator, login id, separator, token, suffix: "abc" "321"
    // ":" "kim" ":" "4242" "xyz". Its MD5 is 32 hex digits, hence the 33 characters with the
    // terminator.
    MD5EncodeText("abc321:kim:4242xyz", expected);  // a refused seed leaves the last one
    EXPECT_EQ(platform::WideToUtf8(s_.http_c_api_key), expected);
    EXPECT_EQ(s_.http_c_api_token, 4242);
  }
  // Null for all three parts drops the seed set above and counts as accepted.
  ASSERT_EQ(GfxSetWebApiKeySeed(nullptr, nullptr, nullptr), 1);
  api_.AddRoute("member/id_check", Reply::Ok("{\"data\": 1, \"uidx\": 321, \"uid\": \"kim\"}"));
  // The missing token must overwrite this 9 with 0. The text for the comparison key uses 0 as
  // well, so the two keys can differ only because the seed changed.
  s_.http_c_api_token = 9;
  login_info_s rec{};
  int code = 0;
  Check(&rec, "json", &code);
  char other[33];
  MD5EncodeText("abc321:kim:0xyz", other);
  EXPECT_EQ(s_.http_c_api_token, 0);  // no "web_api_token"
  EXPECT_EQ(std::strlen(platform::WideToUtf8(s_.http_c_api_key).c_str()), 32u);
  EXPECT_NE(platform::WideToUtf8(s_.http_c_api_key), other);
}

TEST_F(WebLoginTest, XmlReplyGoesThroughTheLoginReader) {
  const std::string project(300, 'P');
  // Here the name stands as plain text, not as base64 as in the JSON form, and there is no
  // approval, which counts as approved.
  api_.AddRoute("member/id_check",
                Reply::Ok("<?xml version=\"1.0\"?><data project=\"" + project + "\"><error num=\"0\"/>"
                          "<user idx=\"8\" id=\"lee\" token=\"t8\" cvc=\"c8\" name=\"이영희\"/></data>"));
  // A null format is read as XML too; the difference is that no "rsp" field is sent, which the
  // check on the second request confirms after the loop.
  for (const char* format : {"xml", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(format ? format : "(none)");
    login_info_s rec{};
    int code = -5;
    // Fills the whole array, so the unit just past the capacity keeps its '#' unless something
    // writes there.
    std::fill(std::begin(text_), std::end(text_), u'#');
    EXPECT_EQ(Check(&rec, format, &code), 8);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LOGIN_INFO_GET_W(rec, user_name), u"이영희");
    EXPECT_EQ(rec.approved, 1);
    EXPECT_EQ(s_.http_c_api_uidx, 8);
    EXPECT_EQ(std::u16string(s_.http_c_api_uid), u"lee");
    // The project name, cut to the buffer's room; nothing written past it.
    EXPECT_EQ(std::u16string(text_), std::u16string(GFX_ID_CHECK_TEXT_CAPACITY - 1, u'P'));
    EXPECT_EQ(text_[GFX_ID_CHECK_TEXT_CAPACITY], u'#');
  }
  EXPECT_EQ(api_.requests().at(1).Field("rsp"), std::nullopt);
}

TEST_F(WebLoginTest, FailedRepliesLeaveNobodyLoggedIn) {
  struct Case {
    Reply reply;
    int code;
  };
  // The bodies with an error status would log in user 3 if they were read, so the status has to
  // decide first. 404 and 500 have codes of their own, 503 and 403 share -6, and an empty body
  // with status 200 gives -7.
  const Case cases[] = {
      {Reply::Status(404, "{\"data\": 1, \"uidx\": 3}"), -4},
      {Reply::Status(500, "{\"data\": 1, \"uidx\": 3}"), -5},
      {Reply::Status(503, "{\"data\": 1, \"uidx\": 3}"), -6},
      {Reply::Status(403, "{\"data\": 1, \"uidx\": 3}"), -6},
      {Reply::Ok(""), -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body);
    api_.AddRoute("member/id_check", c.reply);
    login_info_s rec{};
    // A record left from an earlier login: the failed check must clear these members, or the
    // caller would still see user 77 as approved.
    rec.user_idx = 77;
    rec.level = 9;
    rec.hire_state = 2;
    rec.approved = 1;
    int code = 0;
    EXPECT_EQ(Check(&rec, "json", &code), 0);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(rec.user_idx, 0u);
    EXPECT_EQ(rec.level, 0);
    EXPECT_EQ(rec.hire_state, 0);
    EXPECT_EQ(rec.approved, 0);
  }
  EXPECT_EQ(s_.http_c_api_uidx, 0);
  // No login id, no run settings, no URL, or a server that is down.
  login_info_s rec{};
  int code = 0;
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, &s_, &rec, 0, 0, 0, 0, "json", 1, nullptr, 0, 0, 0, nullptr,
                                       nullptr, 0, u"", u"p", nullptr, nullptr, nullptr, 0, &code, nullptr, nullptr),
            0);
  // -8 stands for a call that lacks what it needs: here an empty login id, below null settings and
  // settings without a URL.
  EXPECT_EQ(code, -8);
  code = 0;
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, nullptr, &rec, 0, 0, 0, 0, "json", 1, nullptr, 0, 0, 0, nullptr,
                                       nullptr, 0, u"k", u"p", nullptr, nullptr, nullptr, 0, &code, nullptr, nullptr),
            0);
  EXPECT_EQ(code, -8);
  // Both the record and the out code may be null; the result is then simply 0.
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, &s_, nullptr, 0, 0, 0, 0, "json", 1, nullptr, 0, 0, 0, nullptr,
                                       nullptr, 0, u"k", u"p", nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                       nullptr),
            0);
  app_run_setting_s noUrl{};
  code = 0;
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, &noUrl, &rec, 0, 0, 0, 0, "json", 1, nullptr, 0, 0, 0, nullptr,
                                       nullptr, 0, u"k", u"p", nullptr, nullptr, nullptr, 0, &code, nullptr, nullptr),
            0);
  EXPECT_EQ(code, -8);
  // Taken before the stop, so the equal count afterwards shows that no request arrived. An
  // unreachable server gives the same -7 as an empty reply.
  const size_t before = api_.requests().size();
  api_.Stop();
  EXPECT_EQ(Check(&rec, "json", &code), 0);
  EXPECT_EQ(code, -7);
  EXPECT_EQ(api_.requests().size(), before);
}

TEST_F(WebLoginTest, XmlReplyWithoutDataOrErrorElementGives501) {
  // The first body has no data element; the second has one, with a user, but no error element.
  // User 3 must not be logged in by it, so the result is 0 in both cases.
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
  EXPECT_EQ(GfxLoginIdAndPasswordCheck(nullptr, &s, &rec, 1, 1, 1, 1, "xml", 0, nullptr, 0, 0, 0, nullptr, nullptr,
                                       0, u"lee", u"pw", nullptr, nullptr, nullptr, 0, &code, nullptr, nullptr),
            8);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(api_.requests().size(), 1u);
  // A recorded TLS version proves that the request came over https, although the base address
  // names no scheme.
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
