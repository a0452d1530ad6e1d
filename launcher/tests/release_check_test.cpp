// The release check against the web-API stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/tchar.h"
#include "release_check.h"
#include "run_settings.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::Reply;

// Gives the check a full set of settings, user and PC data, with different numbers in the index
// fields so that two swapped query parameters cannot pass unnoticed. Tests change single fields
// before they call KvReleaseCheck.
class ReleaseCheckTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    // Comes before the assignments, since clearing afterwards would drop them.
    GfxClearAppRunSettings(&s_, 0);
    const std::string url = api_.base_url();
    // Widens the address byte by byte, which is correct for ASCII text only.
    const std::u16string base(url.begin(), url.end());
    s_.web_api_url = tcsdup((base + u"/api").c_str());
    s_.server_script_type = 3;
    // The & and = are there on purpose: sent unescaped, they would end the value early and add a
    // parameter named x.
    s_.app_pkg_name = tcsdup(u"Korvath&x=1");
    s_.app_version = tcsdup(u"1.0.0.1");
    s_.last_version = 4;
    s_.g_deployer_idx = 6;
    s_.distributor_idx = 8;
    s_.beta_on = 1;
    tcscpy(s_.http_c_api_key, u"k1");
    s_.http_c_api_uidx = 12;
    user_.user_idx = 3;
    LOGIN_INFO_SET_W(user_, login_id, u"kim");
    pc_.mac = "00-11-22-33-44-55";
    pc_.ip = "10.0.0.2";
    pc_.macId = 0x001122334455LL;
  }
  void TearDown() override {
    GfxClearAppRunSettings(&s_, 0);
    WebApiTest::TearDown();
  }
  app_run_setting_s s_{};
  login_info_s user_{};
  kv_pc_identity_s pc_;
};

TEST_F(ReleaseCheckTest, AsksWithTheUserApplicationAndPcAndReadsTheCounts) {
  api_.AddRoute("app/release_check2",
                Reply::Ok("<?xml version=\"1.0\"?><result total_cnt=\"3\" pkg_version=\"15\" min_access_level=\"2\">"
                          "<pkg/></result>"));
  kv_release_check_s c;
  KvReleaseCheck(s_, user_, pc_, 5000, &c);
  EXPECT_TRUE(c.asked);
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(c.status, 200);
  EXPECT_EQ(c.totalCount, 3);
  EXPECT_EQ(c.pkgVersion, 15);
  EXPECT_EQ(c.minAccessLevel, 2);
  // The counts are checked before this call. Freeing also sets `reply` to null, so the record
  // holds no dangling pointer afterwards.
  KvFreeReleaseCheck(&c);
  EXPECT_EQ(c.reply, nullptr);

  ASSERT_EQ(api_.request_count(), 1u);
  const auto r = api_.requests().at(0);
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/api/app/release_check2.php");
  struct Param {
    const char* name;
    const char* value;
  };
  // Close pairs to keep apart: gdp is g_deployer_idx (6) and deployer is distributor_idx (8); v is
  // last_version (4) and v2 the version text. macid is the MAC number in decimal: 0x001122334455
  // is 73588229205. Values that were not set are still sent, as 0 or as empty text.
  const Param params[] = {{"rsp", "xml"},     {"uidx", "3"},         {"gdp", "6"},       {"deployer", "8"},
                          {"beta", "1"},      {"app", "Korvath&x=1"}, {"v", "4"},         {"v2", "1.0.0.1"},
                          {"apptype", "2"},   {"uid", "kim"},        {"fwver", "0"},     {"fwver2", ""},
                          {"macid", "73588229205"}, {"macid2", "0"}, {"mac", "00-11-22-33-44-55"}, {"ip", "10.0.0.2"},
                          {"dllids", ""},     {"dllvers", ""}};
  for (const Param& p : params) EXPECT_EQ(r.QueryParam(p.name).value_or("<none>"), p.value) << p.name;
  EXPECT_FALSE(r.QueryParam("x").has_value());  // the escaped value added no parameter
  EXPECT_EQ(r.Header("X-TARVEL-API-Key").value_or(""), "k1");
  EXPECT_EQ(r.Header("X-TARVEL-API-UserIndex").value_or(""), "12");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
}

TEST_F(ReleaseCheckTest, AReplyWithoutReleasesOrAnErrorStatus) {
  struct Row {
    Reply reply;
    int result, total, minLevel;
  };
  // The counts are read from the body even under an error status: the 500 reply gives result 0
  // together with a total of 9. A caller must therefore look at `result` before it uses the
  // counts. An absent access level stays at -1.
  const Row rows[] = {
      {Reply::Ok("<result/>"), 1, 0, -1},
      {Reply::Status(500, "total_cnt=\"9\""), 0, 9, -1},
  };
  for (const Row& row : rows) {
    api_.ClearRoutes();
    api_.AddRoute("app/release_check2", row.reply);
    kv_release_check_s c;
    KvReleaseCheck(s_, user_, pc_, 5000, &c);
    EXPECT_EQ(c.result, row.result);
    EXPECT_EQ(c.totalCount, row.total);
    EXPECT_EQ(c.minAccessLevel, row.minLevel);
    KvFreeReleaseCheck(&c);
  }
}

TEST_F(ReleaseCheckTest, AServerThatDoesNotAnswerEndsWithinTheTimeOut) {
  api_.AddRoute("app/release_check2", Reply::NeverAnswer());
  kv_release_check_s c;
  const auto start = std::chrono::steady_clock::now();
  // Waits 800 ms at most. The limit of 5 s below leaves room for a slow machine while still
  // catching a check that ignores its time-out.
  KvReleaseCheck(s_, user_, pc_, 800, &c);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(c.asked);
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.reply, nullptr);
  EXPECT_EQ(c.totalCount, 0);
  EXPECT_LT(took, std::chrono::seconds(5));
  // Also called for a record that never got a reply, where `reply` is null.
  KvFreeReleaseCheck(&c);
}

TEST_F(ReleaseCheckTest, NoWebApiMeansNoRequest) {
  // The string comes from tcsdup, so it is released with free. It must be null afterwards, because
  // TearDown clears the settings again and would otherwise free it twice.
  std::free(s_.web_api_url);
  s_.web_api_url = nullptr;
  kv_release_check_s c;
  KvReleaseCheck(s_, user_, pc_, 5000, &c);
  // `asked` tells this case from a time-out, where it is true although no reply came.
  EXPECT_FALSE(c.asked);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST(ReplyValueTest, QuotedValues) {
  // Cut off inside the last value on purpose. The length passed below is sizeof minus 1, which
  // leaves out the terminating zero.
  const char reply[] = "<r total_cnt=\"4\" pkg_version=\"\" min_access_level=\"x";
  std::string v;
  EXPECT_TRUE(KvReplyValue(reply, sizeof reply - 1, "total_cnt=", &v));
  EXPECT_EQ(v, "4");
  // An empty value counts as found and gives true with empty text; only an absent or unterminated
  // one gives false.
  EXPECT_TRUE(KvReplyValue(reply, sizeof reply - 1, "pkg_version=", &v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(KvReplyValue(reply, sizeof reply - 1, "min_access_level=", &v));  // unterminated
  EXPECT_FALSE(KvReplyValue(reply, sizeof reply - 1, "nothing=", &v));
  EXPECT_FALSE(KvReplyValue(nullptr, 0, "total_cnt=", &v));
}

}  // namespace

TEST(ReplyValueTest, CountsOfAReply) {
  struct Case {
    const char* reply;
    int total, version, level;
  } cases[] = {
      {"<r total_cnt=\"4\" pkg_version=\"17\" min_access_level=\"2\"/>", 4, 17, 2},
      {"<r pkg_version=\"3\"/>", 0, 3, -1},                 // absent values keep their defaults
      {"<r total_cnt=\"x\" min_access_level=\"\"/>", 0, 0, 0},  // unreadable numbers read as 0
      {"<r total_cnt=\"9", 0, 0, -1},                       // unterminated
      {nullptr, 0, 0, -1},
  };
  for (const auto& c : cases) {
    // A new record for each case, because absent values leave the fields untouched. The level
    // shows the difference: absent keeps -1, while an empty value is read as 0.
    kv_release_check_s out;
    KvReadReleaseCounts(c.reply, c.reply ? std::strlen(c.reply) : 0, &out);
    EXPECT_EQ(out.totalCount, c.total) << (c.reply ? c.reply : "null");
    EXPECT_EQ(out.pkgVersion, c.version) << (c.reply ? c.reply : "null");
    EXPECT_EQ(out.minAccessLevel, c.level) << (c.reply ? c.reply : "null");
  }
  KvReadReleaseCounts("<r/>", 4, nullptr);  // no record: nothing happens
}
