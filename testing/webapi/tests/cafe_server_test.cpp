// The group server stand-in: its lists, the manager rule and the posts.
#include "cafe_server.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "webapi_standin.h"

namespace korvath::testing {
namespace {

struct Got {
  long status = 0;
  std::string body;
};

size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

Got Perform(CURL* c) {
  Got got;
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 3000L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &got.body);
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &got.status);
  return got;
}

Got Get(const std::string& url) {
  CURL* c = curl_easy_init();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  Got got = Perform(c);
  curl_easy_cleanup(c);
  return got;
}

Got Post(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
  CURL* c = curl_easy_init();
  curl_mime* mime = curl_mime_init(c);
  for (const auto& [name, value] : fields) {
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, name.c_str());
    curl_mime_data(part, value.c_str(), value.size());
  }
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
  Got got = Perform(c);
  curl_mime_free(mime);
  curl_easy_cleanup(c);
  return got;
}

Json::Value Parse(const std::string& body) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  EXPECT_TRUE(reader->parse(body.data(), body.data() + body.size(), &root, &errors)) << errors << body;
  return root;
}

class CafeServerTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    server_ = std::make_unique<CafeServer>(api_);
    server_->AddGroup({.idx = 7,
                       .title = "가치\"투자",
                       .manager_name = "김전문",
                       .manager_uidx = 40,
                       .sub_manager_uidx = 41,
                       .sub_manager_ids = "42;43",
                       .admin_url = "https://x/admin",
                       .chat_token = std::string("\x01\xff", 2),
                       .manager_tel = "01012345678"});
    server_->AddGroup({.idx = 8, .title = "단타", .manager_name = "박", .manager_uidx = 50});
    server_->AddMember({.uidx = 100, .uid = "member1", .uname = "홍길동", .cafe = 7, .order_money = 33000});
    server_->AddMember({.uidx = 101, .uid = "other", .cafe = 8});
    server_->AddRecommendation({.idx = 11,
                                .cafe = 7,
                                .stock_code = "005930",
                                .stock_name = "삼성전자",
                                .author_idx = 40,
                                .buy_price_cur = 71000.5});
    server_->AddRecommendation({.idx = 12, .cafe = 8, .stock_code = "000660", .author_idx = 50});
  }
  std::string Api(const char* keyword) const { return api_.url(std::string("/api/") + keyword + ".php"); }
  std::unique_ptr<CafeServer> server_;
};

TEST_F(CafeServerTest, ListsAreJsonOfQuotedValuesForTheGroupAsked) {
  server_->SetModTime("2026-12-30 09:00:00");
  server_->SetCurTime("2026-12-30 09:00:01");
  const Json::Value groups = Parse(Get(Api("stock/cafe_list") + "?b2b=stock&uidx=40").body);
  ASSERT_EQ(groups["data"].size(), 2u);
  EXPECT_EQ(groups["data"][0]["title"].asString(), "가치\"투자");
  EXPECT_EQ(groups["data"][0]["manager_idx"].asString(), "40");
  EXPECT_EQ(groups["data"][0]["chat_token"].asString(), "Af8=");
  EXPECT_EQ(groups["info"][0]["mod_time"].asString(), "2026-12-30 09:00:00");

  const Json::Value members = Parse(Get(Api("stock/cafe_member_list") + "?cafe=7").body);
  ASSERT_EQ(members["data"].size(), 1u);
  EXPECT_EQ(members["data"][0]["uid"].asString(), "member1");
  EXPECT_EQ(members["data"][0]["order_money"].asString(), "33000");
  EXPECT_EQ(members["info"][0]["cur_time"].asString(), "2026-12-30 09:00:01");

  const Json::Value recs = Parse(Get(Api("stock/cafe_rec_items_list") + "?cafe=7").body);
  ASSERT_EQ(recs["data"].size(), 1u);
  EXPECT_EQ(recs["data"][0]["idx"].asString(), "11");
  EXPECT_EQ(recs["data"][0]["buy_price_cur"].asString(), "71000.5");
  server_->SetListAllGroups(true);
  EXPECT_EQ(Parse(Get(Api("stock/cafe_rec_items_list") + "?cafe=7").body)["data"].size(), 2u);
}

TEST_F(CafeServerTest, OnlyManagersPostCheckAndUpload) {
  const std::vector<std::pair<std::string, std::string>> base = {
      {"cafe", "7"}, {"stock_code", "005930"}, {"buy_or_sell", "1"}};
  struct Case {
    const char* keyword;
    std::vector<std::pair<std::string, std::string>> extra;
  } calls[] = {
      {"stock/cafe_rec_items_up", {}},
      {"stock/cafe_rec_items_up", {{"op", "7"}, {"code_1", "005930"}, {"profit_1", "3.5"}}},
      {"stock/cafe_member_up", {{"uname", "새회원"}, {"tp", "1"}}},
  };
  struct Who {
    const char* uidx;
    bool allowed;
  } users[] = {{"40", true}, {"41", true}, {"43", true}, {"50", false}, {"0", false}, {"100", false}};
  int accepted = 0, denied = 0;
  for (const Case& call : calls) {
    for (const Who& who : users) {
      auto fields = base;
      fields.emplace_back("uidx", who.uidx);
      fields.insert(fields.end(), call.extra.begin(), call.extra.end());
      const Got got = Post(Api(call.keyword), fields);
      ASSERT_EQ(got.status, 200) << call.keyword;
      const Json::Value reply = Parse(got.body);
      EXPECT_EQ(reply["err"].asString(), who.allowed ? "0" : "403") << call.keyword << " " << who.uidx;
      if (!who.allowed) {
        EXPECT_EQ(reply["msg"].asString(), kCafeDeniedMessage);
      }
      (who.allowed ? accepted : denied)++;
    }
  }
  EXPECT_EQ(denied, server_->denied_count());
  EXPECT_EQ(server_->recommendations().size(), 2u + 3u);  // only the managers' posts are stored
  EXPECT_EQ(server_->profit_checks().size(), 3u);
  EXPECT_EQ(server_->member_uploads().size(), 3u);
  EXPECT_DOUBLE_EQ(server_->recommendations().at(0).profit_rate, 3.5);
}

TEST_F(CafeServerTest, PostGivesTheReceiversAndTheRelayRecordsBatches) {
  server_->SetReceivers(7, {"01011112222", "01033334444"});
  server_->FailSmsBatch(2);
  server_->FailMemberUpload(1);
  const Json::Value first = Parse(
      Post(Api("stock/cafe_rec_items_up"), {{"uidx", "40"}, {"cafe", "7"}, {"buy_or_sell", "1"}, {"tit", "t"}}).body);
  EXPECT_EQ(first["idx"].asString(), "13");
  EXPECT_EQ(first["sms_ok_cnt"].asString(), "2");
  EXPECT_EQ(first["sms_req_cnt"].asString(), "1");
  EXPECT_EQ(first["sms_tels"].asString(), CafeBase64("01011112222;01033334444;"));
  EXPECT_EQ(CafeBase64("ab"), "YWI=");

  // A sell closes the open buy of the stock.
  Post(Api("stock/cafe_rec_items_up"),
       {{"uidx", "40"}, {"cafe", "7"}, {"buy_or_sell", "2"}, {"stock_code", "005930"}, {"sell_msg", "익절"}});
  EXPECT_EQ(server_->recommendations().at(0).closed, 1);
  EXPECT_EQ(server_->recommendations().at(0).sell_msg, "익절");

  const std::vector<std::pair<std::string, std::string>> batch = {
      {"rec", "13"}, {"cafe", "7"}, {"recv_tels", "01011112222;"}, {"recv_tels_cnt", "1"}};
  EXPECT_EQ(Parse(Post(Api("stock/cafe_rec_sms_send"), batch).body)["sms_ok_cnt"].asString(), "1");
  EXPECT_EQ(Post(Api("stock/cafe_rec_sms_send"), batch).status, 500);
  ASSERT_EQ(server_->sms_batches().size(), 2u);
  EXPECT_FALSE(server_->sms_batches()[0].failed);
  EXPECT_TRUE(server_->sms_batches()[1].failed);
  EXPECT_EQ(server_->sms_batches()[0].tels, "01011112222;");

  const auto upload = std::vector<std::pair<std::string, std::string>>{{"uidx", "40"}, {"cafe", "7"}, {"uname", "a"}};
  EXPECT_EQ(Parse(Post(Api("stock/cafe_member_up"), upload).body)["err"].asString(), "1");
  EXPECT_EQ(Parse(Post(Api("stock/cafe_member_up"), upload).body)["err"].asString(), "0");
  EXPECT_EQ(server_->member_uploads().size(), 1u);

  server_->SetJoinError("5");
  EXPECT_EQ(Parse(Get(Api("stock/cafe_join_up") + "?cafe=7&uidx=100").body)["err"].asString(), "5");
  EXPECT_EQ(server_->join_count(), 1);
}

}  // namespace
}  // namespace korvath::testing
