// The login dispatcher against the web-API stand-in and a throw-away MariaDB
// tracker database.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app_run_setting.h"
#include "login_info.h"
#include "login_settings.h"
#include "mariadb_server.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "server_lists.h"
#include "test_env.h"
#include "text_cipher.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::MariaDbServer;
using korvath::testing::MultipartPart;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;

const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

TCHAR* Dup(const std::u16string& t) {
  auto* d = static_cast<TCHAR*>(std::malloc((t.size() + 1) * sizeof(TCHAR)));
  std::memcpy(d, t.c_str(), (t.size() + 1) * sizeof(TCHAR));
  return d;
}

void Set(WCHAR* field, size_t n, const std::u16string& t) {
  std::memset(field, 0, n * sizeof(WCHAR));
  std::memcpy(field, t.data(), std::min(t.size(), n - 1) * sizeof(WCHAR));
}
#define SET(field, text) Set(field, sizeof(field) / sizeof(field[0]), text)

class LoginDispatchTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    const std::string base = api_.url("/api");
    s_.web_api_url = Dup(std::u16string(base.begin(), base.end()));
    s_.server_script_type = 3;
    s_.owner = Dup(u"acme");
    s_.app_idx = 4;
    s_.change_flags = 0x18;
    s_.mod_date = SYSTEMTIME{2024, 5, 0, 17, 9, 30, 0, 0};
    SET(s_.msng_ip, u"msg.example.com");
    s_.msng_port = 7000;
    SET(s_.msng_db_ip, u"10.0.0.5");
    SET(s_.svn_uid, u"svnuser");
    SET(s_.svn_pwd, u"svnpw");
    s_.svn_port = 3690;
    SET(s_.ftp_ip, u"ftp.example.com");
    SET(s_.ftp_uid, u"Zm9vYmFy");
    SET(s_.ftp_pwd, std::u16string(100, u'A'));  // does not fit the record's field
    s_.ftp_port = 21;
    s_.issue_web_url = Dup(u"http://issues.example.com");
    SET(s_.issue_access_key, u"key123");
    SET(s_.issue_svr_uid, u"iu");
    SET(s_.issue_svr_pwd, u"ip");
    s_.issue_svr_port = 8080;
    login_.user_idx = 77;  // the previous login
    login_.level = 3;
    login_.branch_idx = 2;
    api_.AddHandler("member/id_check", [](const RecordedRequest& r) {
      if (r.Field("uid").value_or("") != "kim" || r.Field("pwd").value_or("") != "web-pw")
        return Reply::Ok("<?xml version=\"1.0\"?><data><error num=\"5\" msg=\"refused\"/></data>");
      return Reply::Ok("<?xml version=\"1.0\"?><data><error num=\"0\"/>"
                       "<user idx=\"8\" id=\"kim\" token=\"t8\" cvc=\"c8\" level=\"4\"/></data>");
    });
  }
  void TearDown() override {
    std::free(s_.web_api_url);
    std::free(s_.owner);
    std::free(s_.issue_web_url);
    WebApiTest::TearDown();
  }
  int Run(int mode, const TCHAR* webPassword = u"web-pw") {
    s_.login_mode = static_cast<BYTE>(mode);
    return GfxCheckUserAccountApproved(&login_, &s_, 7, u"dbuser", u"dbpw", u"kim", webPassword, "a", "b", "c", 1,
                                       FALSE, nullptr);
  }

  app_run_setting_s s_{};
  login_info_s login_{};
};

TEST_F(LoginDispatchTest, WebApiLoginSendsTheIdCheckFormAndCopiesTheServers) {
  ASSERT_TRUE(kCurlReady);
  s_.sid = Dup(u"acme-co");
  s_.stock_agency = 12;
  EXPECT_EQ(Run(1), 1);
  ASSERT_EQ(api_.request_count(), 1u);
  const RecordedRequest q = api_.requests().at(0);
  std::string sent;
  for (const MultipartPart& p : q.parts) sent += p.name + "=" + p.content + ",";
  EXPECT_EQ(sent,
            "rsp=xml,agc=12,co=7,br=2,uidx=77,uid=kim,pwd=web-pw,app=app,coid=acme-co,cid=acme,tkon=1,tkup=0,"
            "tk=a,cvc=b,cvc2=c,ut=1,dtp=1,cp=1,os=1,osver=1,");
  std::free(s_.sid);
  s_.sid = nullptr;

  EXPECT_EQ(+login_.user_idx, 8u);
  EXPECT_EQ(+login_.app_idx, 4);
  const uint16_t stamp[6] = {2024, 5, 17, 9, 30, 0};
  EXPECT_EQ(std::memcmp(login_.cipher_time, stamp, sizeof stamp), 0);
  EXPECT_STREQ(login_.msg_server, "msg.example.com");
  EXPECT_EQ(+login_.msg_port, 7000);
  EXPECT_STREQ(login_.settings_server, "10.0.0.5");
  EXPECT_STREQ(login_.svn_uid, "svnuser");
  EXPECT_STREQ(login_.svn_pwd, "svnpw");
  EXPECT_EQ(+login_.svn_port, 3690);
  EXPECT_STREQ(login_.ftp_server, "ftp.example.com");
  EXPECT_STREQ(login_.ftp_uid, "Zm9vYmFy");
  EXPECT_STREQ(login_.ftp_pwd, "");  // 100 bytes cannot be kept whole in 80
  EXPECT_EQ(+login_.ftp_port, 21);
  EXPECT_STREQ(login_.issue_server, "http://issues.example.com/");
  EXPECT_STREQ(login_.issue_access_key, "key123");
  EXPECT_STREQ(login_.issue_svr_uid, "iu");
  EXPECT_STREQ(login_.issue_svr_pwd, "ip");
  EXPECT_EQ(+login_.issue_port, 8080);
  EXPECT_EQ(s_.change_flags, 0x10);
}

TEST_F(LoginDispatchTest, RefusedOrNotOfferedLoginsGiveThree) {
  ASSERT_TRUE(kCurlReady);
  EXPECT_EQ(Run(1, u"wrong"), 3);  // the server refuses
  EXPECT_EQ(+login_.user_idx, 0u);
  EXPECT_EQ(+login_.level, 0);
  EXPECT_STREQ(login_.msg_server, "");
  api_.ClearRequests();
  EXPECT_EQ(Run(1, nullptr), 3);  // no password: no request
  for (int mode : {10, 0, 6, 9, 11, 255}) {
    SCOPED_TRACE(mode);
    login_.user_idx = 5;
    EXPECT_EQ(Run(mode), 3);
    EXPECT_EQ(+login_.user_idx, 0u);
  }
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(GfxCheckUserAccountApproved(nullptr, &s_, 7, u"a", u"b", u"c", u"d", "", "", "", 0, FALSE, nullptr), 0);
  EXPECT_EQ(GfxCheckUserAccountApproved(&login_, nullptr, 7, u"a", u"b", u"c", u"d", "", "", "", 0, FALSE, nullptr),
            0);
  // A server that is down.
  const int port = api_.port();
  api_.Stop();
  std::free(s_.web_api_url);
  const std::string down = "http://127.0.0.1:" + std::to_string(port) + "/api";
  s_.web_api_url = Dup(std::u16string(down.begin(), down.end()));
  EXPECT_EQ(Run(1), 3);
}

TEST(LoginCheckTextTest, Format) {
  const SYSTEMTIME t{2025, 1, 0, 2, 3, 4, 5, 0};
  char out[GFX_LOGIN_CHECK_TEXT_BYTES];
  ASSERT_EQ(GfxLoginCheckText(u"pw", &t, out), 1);
  char digest[33];
  MD5EncodeText("pw2025010203", digest);
  EXPECT_EQ(std::string(out), std::string("2025010203:") + digest);
  EXPECT_EQ(GfxLoginCheckText(nullptr, &t, out), 0);
  EXPECT_STREQ(out, "");
}

// The tracker modes go to the database login of the settings storage.
TEST(LoginDispatchDbTest, TrackerModeLogsInFromTheUserTable) {
  MariaDbServer db;
  ASSERT_TRUE(db.Start("CREATE DATABASE kvtracker;\nCREATE USER 'kvdb'@'127.0.0.1' IDENTIFIED BY 'db-secret';\n"
                       "GRANT ALL PRIVILEGES ON kvtracker.* TO 'kvdb'@'127.0.0.1';\nUSE kvtracker;\n"
                       "CREATE TABLE wp_users (ID BIGINT PRIMARY KEY, user_login VARCHAR(60), user_pass "
                       "VARCHAR(255), user_nicename VARCHAR(50), user_status INT);\n"
                       "INSERT INTO wp_users VALUES (41, 'frank', MD5('frank-pw'), 'frank-n', 0);\n"))
      << db.Error();
  app_run_setting_s s{};
  s.login_mode = 8;
  s.app_idx = 2;
  s.mod_date = SYSTEMTIME{2024, 5, 0, 17, 0, 0, 0, 0};
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  auto cipher = [&](const char* plain) {
    int n = 0;
    char* c = GfxCipherEncrypt2A(plain, key, &n, 2024, 5, 17, 0, 0, 0, 0, 0, 0, FALSE);
    const std::u16string w = platform::AnsiToWide(c ? c : "");
    std::free(c);
    return w;
  };
  SET(s.issue_db_ip, u"127.0.0.1");
  SET(s.issue_db_uid, cipher("kvdb"));
  SET(s.issue_db_pwd, cipher("db-secret"));
  SET(s.issue_db_name, u"kvtracker");
  s.issue_db_port = db.Port();
  SET(s.msng_ip, u"m.example.com");
  login_info_s login{};
  EXPECT_EQ(GfxCheckUserAccountApproved(&login, &s, 1, u"frank", u"frank-pw", nullptr, nullptr, nullptr, nullptr,
                                        nullptr, 0, FALSE, nullptr),
            1);
  EXPECT_EQ(+login.user_idx, 41u);
  EXPECT_EQ(+login.app_idx, 2);
  EXPECT_STREQ(login.msg_server, "m.example.com");

  // With the save flag the login goes to the application's settings key.
  platform::SetRegistryFileForTesting(korvath::testing::MakeTempDir("login-dispatch") + "/registry.db");
  platform::AppProfile().SetRegistryKey(u"Tarvel");
  platform::AppProfile().SetProfileName(u"Dispatch");
  login = login_info_s{};
  EXPECT_EQ(GfxCheckUserAccountApproved(&login, &s, 9, u"frank", u"frank-pw", nullptr, nullptr, nullptr, nullptr,
                                        nullptr, 0, TRUE, nullptr),
            1);
  int com = 0, user = 0;
  TCHAR id[GFX_LOGIN_ID_CHARS], pw[GFX_LOGIN_ID_CHARS];
  ASSERT_EQ(GfxReadLoginSettings(u"Software\\Tarvel\\Dispatch", &com, &user, id, pw, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(com, 9);
  EXPECT_EQ(user, 41);
  EXPECT_EQ(std::u16string(id), u"frank");
  EXPECT_EQ(std::u16string(pw), u"frank-pw");
  platform::SetRegistryFileForTesting("");

  login = login_info_s{};
  EXPECT_EQ(GfxCheckUserAccountApproved(&login, &s, 1, u"frank", u"wrong", nullptr, nullptr, nullptr, nullptr,
                                        nullptr, 0, FALSE, nullptr),
            3);
  EXPECT_EQ(+login.user_idx, 0u);
  EXPECT_STREQ(login.msg_server, "");
}

}  // namespace
