// The Redmine stand-in through the framework's REST client: paging, the limit
// cap, the status filter, visibility, uploads and the writes with their codes.
#include "redmine_server.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <tinyxml.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "rest_client.h"
#include "text_cipher.h"

namespace {

using namespace korvath::testing;

const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// The root's attributes and the ids of its entries.
struct Doc {
  std::string root;
  int total = -1, offset = -1, limit = -1;
  std::vector<int> ids;
  TiXmlDocument xml;
};

void Read(const std::string& body, Doc& d) {
  d.xml.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
  ASSERT_FALSE(d.xml.Error()) << body;
  const TiXmlElement* root = d.xml.RootElement();
  d.root = root->Value();
  root->Attribute("total_count", &d.total);
  root->Attribute("offset", &d.offset);
  root->Attribute("limit", &d.limit);
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const TiXmlElement* id = e->FirstChildElement("id");
    if (id && id->GetText()) d.ids.push_back(std::atoi(id->GetText()));
  }
}

class RedmineServerTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    ASSERT_TRUE(kCurlReady);
    redmine_.Seed();
  }
  RestClient As(const char* key) {
    RestClient rc;
    rc.setRedmineAccessKeyA(key);
    return rc;
  }
  std::string Url(const std::string& path) const { return redmine_.base_url() + path; }
  RestClient::response Get(RestClient rc, const std::string& path) {
    return rc.get(Url(path).c_str(), nullptr, "application/xml", nullptr, nullptr);
  }

  RedmineServer redmine_{api_, "/redmine"};
};

TEST_F(RedmineServerTest, IssuePagingLimitAndStatusFilter) {
  struct Case {
    const char* query;
    int total, offset, limit;
    std::vector<int> firstIds;  // the leading ids of the page
    size_t count;
  } cases[] = {
      {"issues.xml?status_id=*", 33, 0, 25, {33, 32, 31}, 25},  // default limit, id:desc
      {"issues.xml?offset=25&limit=25&status_id=*", 33, 25, 25, {8, 7}, 8},
      {"issues.xml?offset=0&limit=500&status_id=*", 33, 0, 100, {33}, 33},  // cap
      {"issues.xml?limit=0&status_id=*", 33, 0, 25, {33}, 25},
      {"issues.xml?page=2&limit=10&status_id=*", 33, 10, 10, {23}, 10},
      {"issues.xml?offset=-4&limit=2&status_id=*", 33, 0, 2, {33, 32}, 2},
      {"issues.xml?limit=100", 27, 0, 100, {33, 32, 31, 29}, 27},  // open ones only by default
      {"issues.xml?limit=100&status_id=closed", 6, 0, 100, {30, 25}, 6},
      {"issues.xml?limit=100&status_id=5", 6, 0, 100, {30}, 6},
      {"issues.xml?project_id=korvath&limit=5&status_id=*", 30, 0, 5, {30, 29}, 5},
      {"issues.xml?sort=tracker&limit=5&status_id=*", 33, 0, 5, {33, 32, 31, 30, 27}, 5},  // id:desc breaks ties
      {"issues.xml?sort=bogus,id&limit=2&status_id=*", 33, 0, 2, {1, 2}, 2},  // unknown columns passed over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const auto r = Get(As(kRedmineAdminKey), c.query);
    ASSERT_EQ(r.code, 200);
    EXPECT_EQ(r.headers.at("Content-Type"), "application/xml; charset=utf-8");
    Doc d;
    Read(r.body, d);
    EXPECT_EQ(d.root, "issues");
    EXPECT_EQ(d.total, c.total);
    EXPECT_EQ(d.offset, c.offset);
    EXPECT_EQ(d.limit, c.limit);
    ASSERT_EQ(d.ids.size(), c.count);
    EXPECT_EQ(std::vector<int>(d.ids.begin(), d.ids.begin() + c.firstIds.size()), c.firstIds);
  }
}

TEST_F(RedmineServerTest, IssueDocumentAndTheProjectSort) {
  const auto r = Get(As(kRedmineDeveloperKey),
                     "issues.xml?project_id=1&offset=0&limit=100&status_id=*&sort=category:desc,updated_on");
  ASSERT_EQ(r.code, 200);
  Doc d;
  Read(r.body, d);
  ASSERT_EQ(d.ids.size(), 30u);
  // Category descending, then updated_on ascending.
  std::string lastUpdated;
  int lastCategory = 99;
  for (const TiXmlElement* e = d.xml.RootElement()->FirstChildElement("issue"); e; e = e->NextSiblingElement("issue")) {
    const TiXmlElement* cat = e->FirstChildElement("category");
    int category = 0;
    if (cat) cat->Attribute("id", &category);
    const std::string updated = e->FirstChildElement("updated_on")->GetText();
    ASSERT_LE(category, lastCategory);
    if (category == lastCategory) {
      EXPECT_LE(lastUpdated, updated);
    }
    lastCategory = category;
    lastUpdated = updated;
  }
  // Issue 4 in Redmine's element order and shapes.
  const auto one = Get(As(kRedmineDeveloperKey), "issues.xml?project_id=1&status_id=*&limit=1&offset=26");
  Doc d4;
  Read(one.body, d4);
  ASSERT_EQ(d4.ids, std::vector<int>{4});
  const TiXmlElement* i = d4.xml.RootElement()->FirstChildElement("issue");
  std::vector<std::string> names;
  for (const TiXmlElement* e = i->FirstChildElement(); e; e = e->NextSiblingElement()) names.push_back(e->Value());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "id",          "project",           "tracker",       "status",          "priority",
                       "author",      "assigned_to",       "subject",       "description",     "start_date",
                       "due_date",    "done_ratio",        "is_private",    "estimated_hours", "total_estimated_hours",
                       "spent_hours", "total_spent_hours", "custom_fields", "created_on",      "updated_on",
                       "closed_on"}));
  EXPECT_STREQ(i->FirstChildElement("project")->Attribute("name"), "Korvath");
  EXPECT_STREQ(i->FirstChildElement("author")->Attribute("name"), "하늘 이");
  EXPECT_STREQ(i->FirstChildElement("assigned_to")->Attribute("id"), "5");
  const TiXmlElement* cf = i->FirstChildElement("custom_fields")->FirstChildElement("custom_field");
  EXPECT_STREQ(cf->Attribute("name"), "2차 담당자");
  EXPECT_STREQ(cf->FirstChildElement("value")->GetText(), "6");
  EXPECT_EQ(i->FirstChildElement("due_date")->GetText(), std::string("2025-03-05"));
  EXPECT_EQ(i->FirstChildElement("closed_on")->GetText(), nullptr);
  EXPECT_NE(r.body.find("<issues type=\"array\" total_count=\"30\" offset=\"0\" limit=\"100\">"), std::string::npos);
}

TEST_F(RedmineServerTest, UsersProjectsAndMembersByCaller) {
  // users.xml needs admin rights.
  EXPECT_EQ(Get(As(kRedmineDeveloperKey), "users.xml?offset=0&limit=100").code, 403);
  EXPECT_EQ(Get(RestClient(), "users.xml?offset=0&limit=100").code, 401);
  auto r = Get(As(kRedmineAdminKey), "users.xml?offset=0&limit=100");
  ASSERT_EQ(r.code, 200);
  Doc users;
  Read(r.body, users);
  EXPECT_EQ(users.ids, (std::vector<int>{1, 5, 6, 7}));
  EXPECT_EQ(users.limit, 100);
  redmine_.AddUser({8, "locked", "pw8", "잠김", "최", "", "", false, 3});
  for (const auto& [query, ids] : std::vector<std::pair<std::string, std::vector<int>>>{
           {"users.xml", {1, 5, 6, 7}}, {"users.xml?status=3", {8}}, {"users.xml?status=", {1, 5, 6, 7, 8}}}) {
    Doc d;
    Read(Get(As(kRedmineAdminKey), query).body, d);
    EXPECT_EQ(d.ids, ids) << query;
  }

  // The current user by key header, key query and Basic authentication; a wrong key is refused.
  RestClient basic;
  basic.setAuth("hnlee", "pw6");
  RestClient apiKeyAsLogin;
  apiKeyAsLogin.setAuth(kRedmineReporterKey, "x");
  for (RestClient* rc : {&basic, &apiKeyAsLogin}) {
    r = Get(*rc, "users/current.xml");
    ASSERT_EQ(r.code, 200);
    TiXmlDocument doc;
    doc.Parse(r.body.c_str());
    const TiXmlElement* u = doc.RootElement();
    EXPECT_STREQ(u->Value(), "user");
    EXPECT_STREQ(u->FirstChildElement("id")->GetText(), "6");
    EXPECT_STREQ(u->FirstChildElement("lastname")->GetText(), "이");
    EXPECT_STREQ(u->FirstChildElement("firstname")->GetText(), "하늘");
    EXPECT_STREQ(u->FirstChildElement("api_key")->GetText(), kRedmineReporterKey);
  }
  EXPECT_EQ(Get(RestClient(), std::string("users/current.xml?key=") + kRedmineOutsiderKey).code, 200);
  RestClient wrong;
  wrong.setAuth("hnlee", "bad");
  r = Get(wrong, "users/current.xml");
  EXPECT_EQ(r.code, 401);
  EXPECT_EQ(r.headers.at("WWW-Authenticate"), "Basic realm=\"Redmine API\"");
  // An unknown key reads as nobody: the public view, no current user.
  EXPECT_EQ(Get(As("nokey"), "users/current.xml").code, 401);
  r = Get(As("nokey"), "projects.xml");
  ASSERT_EQ(r.code, 200);
  Doc publicOnly;
  Read(r.body, publicOnly);
  EXPECT_EQ(publicOnly.ids, std::vector<int>{1});
  // The key query value comes before the header.
  EXPECT_EQ(Get(As(kRedmineOutsiderKey), std::string("users/current.xml?key=") + kRedmineReporterKey).code, 200);
  EXPECT_EQ(redmine_.calls().back().user_id, kRedmineReporterId);
  EXPECT_EQ(Get(RestClient(), "users/current.xml").code, 401);

  // Projects: the private one for its members and admins only.
  struct Case {
    const char* key;
    std::vector<int> projects;
    int privateIssues;  // status of issues.xml?project_id=2
  } cases[] = {{kRedmineAdminKey, {1, 2}, 200},
               {kRedmineDeveloperKey, {1, 2}, 200},
               {kRedmineOutsiderKey, {1}, 403},
               {"", {1}, 401}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    r = Get(As(c.key), "projects.xml");
    ASSERT_EQ(r.code, 200);
    Doc d;
    Read(r.body, d);
    EXPECT_EQ(d.ids, c.projects);
    EXPECT_EQ(Get(As(c.key), "issues.xml?project_id=2&status_id=*").code, c.privateIssues);
  }
  redmine_.SetLoginRequired(true);
  EXPECT_EQ(Get(RestClient(), "projects.xml").code, 401);
  redmine_.SetLoginRequired(false);

  // Members: a user and a group.
  r = Get(As(kRedmineAdminKey), "projects/1/memberships.xml");
  ASSERT_EQ(r.code, 200);
  EXPECT_NE(r.body.find("<membership><id>1</id><project id=\"1\" name=\"Korvath\"/><user id=\"5\" name=\"지수 김\"/>"
                        "<roles type=\"array\"><role id=\"4\" name=\"Developer\"/></roles></membership>"),
            std::string::npos)
      << r.body;
  EXPECT_NE(r.body.find("<group id=\"10\" name=\"개발팀\"/>"), std::string::npos);
  EXPECT_EQ(Get(As(kRedmineAdminKey), "projects/99/memberships.xml").code, 404);
}

TEST_F(RedmineServerTest, EncipheredCredentialsSelectTheUserForTheirDateOnly) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  ASSERT_GT(GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key), 0);
  auto encipher = [&](const char* plain) {
    int n = 0;
    char* c = GfxCipherEncrypt2A(plain, key, &n, 2025, 3, 9, 0, 0, 0, 0, 0, 0, FALSE);
    std::string s = c ? c : "";
    std::free(c);
    return s;
  };
  RestClient rc;
  rc.setCryptedAuthA(encipher("jskim").c_str(), encipher("pw5").c_str());
  SYSTEMTIME day{}, otherDay{};
  day.wYear = otherDay.wYear = 2025;
  day.wMonth = otherDay.wMonth = 3;
  day.wDay = 9;
  otherDay.wDay = 8;
  struct Case {
    const SYSTEMTIME* date;
    int code;
    int user;
  } cases[] = {{&day, 200, kRedmineDeveloperId}, {&otherDay, 401, 0}, {nullptr, 401, 0}};
  for (const Case& c : cases) {
    redmine_.ClearCalls();
    const auto r = rc.get(Url("users/current.xml").c_str(), c.date, "application/xml", nullptr, nullptr);
    EXPECT_EQ(r.code, c.code);
    ASSERT_EQ(redmine_.calls().size(), 1u);
    EXPECT_EQ(redmine_.calls()[0].user_id, c.user);
  }
  // The private project's issues for the member the credentials name.
  const auto r =
      rc.get(Url("issues.xml?project_id=olvesk&status_id=*").c_str(), &day, "application/xml", nullptr, nullptr);
  ASSERT_EQ(r.code, 200);
  Doc d;
  Read(r.body, d);
  EXPECT_EQ(d.ids, (std::vector<int>{33, 32, 31}));
}

TEST_F(RedmineServerTest, UploadThenCreateUpdateAndDelete) {
  RestClient rc = As(kRedmineDeveloperKey);
  // Upload: octet-stream only; the token is the id and the SHA-256 of the bytes.
  const std::string bytes("\x89PNG\r\n\x1a\n\0data", 13);
  auto r = rc.post(Url("uploads.xml?filename=a.png").c_str(), nullptr, bytes.data(), bytes.size(),
                   "application/octet-stream", nullptr, nullptr);
  ASSERT_EQ(r.code, 201);
  unsigned char md[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), md);
  char hex[2 * SHA256_DIGEST_LENGTH + 1];
  for (int k = 0; k < SHA256_DIGEST_LENGTH; ++k) std::snprintf(hex + 2 * k, 3, "%02x", md[k]);
  const std::string token = std::string("1.") + hex;
  EXPECT_EQ(r.body,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><upload><id>1</id><token>" + token + "</token></upload>");
  EXPECT_EQ(rc.post(Url("uploads.xml").c_str(), nullptr, "x", 1, "image/png", nullptr, nullptr).code, 406);
  EXPECT_EQ(
      RestClient().post(Url("uploads.xml").c_str(), nullptr, "x", 1, "application/octet-stream", nullptr, nullptr).code,
      401);

  // Create as the dialog posts it: one line, the upload entry behind a line feed.
  const std::string doc =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><issue><project_id>1</project_id>"
      "<tracker_id>1</tracker_id><status_id>1</status_id><priority_id>2</priority_id>"
      "<assigned_to_id>10</assigned_to_id><estimated_hours>0</estimated_hours>"
      "<subject>새 이슈 &amp; &lt;b&gt;</subject><description>본문</description>"
      "<uploads type=\"Array\">\n<upload><token>" +
      token +
      "</token><filename>한글-a.png</filename><description>설명</description>"
      "<content_type>image/png</content_type></upload>\n</uploads></issue>";
  redmine_.SetNow("2025-03-10T01:02:03Z");
  r = rc.post(Url("issues.xml").c_str(), nullptr, doc.data(), doc.size(), "application/xml", nullptr, nullptr);
  ASSERT_EQ(r.code, 201) << r.body;
  EXPECT_EQ(r.headers.at("Location"), "/issues/34");
  auto made = redmine_.issue(34);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->subject, "새 이슈 & <b>");
  EXPECT_EQ(made->author_id, kRedmineDeveloperId);
  EXPECT_EQ(made->assigned_to_id, kRedmineGroupId);
  EXPECT_EQ(made->created_on, "2025-03-10T01:02:03Z");
  ASSERT_EQ(made->attachments.size(), 1u);
  EXPECT_EQ(made->attachments[0].filename, "한글-a.png");
  EXPECT_EQ(made->attachments[0].filesize, bytes.size());
  EXPECT_EQ(redmine_.uploads().at(0).issue_id, 34);
  r = Get(rc, "issues/34.xml");
  EXPECT_NE(r.body.find("<subject>새 이슈 &amp; &lt;b&gt;</subject>"), std::string::npos);
  EXPECT_NE(r.body.find("<attachment><id>1</id><filename>한글-a.png</filename><filesize>13</filesize>"),
            std::string::npos);

  // Refusals of a new issue.
  struct Bad {
    const char* key;
    std::string body;
    int code;
    const char* error;
  } bad[] = {
      {kRedmineDeveloperKey, "<issue><project_id>1</project_id><subject> </subject></issue>", 422,
       "<error>Subject cannot be blank</error>"},
      {kRedmineDeveloperKey,
       "<issue><project_id>1</project_id><subject>s</subject><assigned_to_id>7"
       "</assigned_to_id></issue>",
       422, "<error>Assignee is invalid</error>"},
      {kRedmineDeveloperKey, "<issue><project_id>77</project_id><subject>s</subject></issue>", 422,
       "<error>Project cannot be blank</error>"},
      {kRedmineOutsiderKey, "<issue><project_id>2</project_id><subject>s</subject></issue>", 403, ""},
      {kRedmineDeveloperKey, "<issue><subject>", 400, ""},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.body);
    r = As(b.key).post(Url("issues.xml").c_str(), nullptr, b.body.data(), b.body.size(), "application/xml", nullptr,
                       nullptr);
    EXPECT_EQ(r.code, b.code);
    EXPECT_NE(r.body.find(b.error), std::string::npos) << r.body;
  }
  EXPECT_EQ(redmine_.issues().size(), 34u);

  // The done ratio by PUT of JSON: 204; a ratio out of range is refused.
  const std::string ratio = "{\n\"issue\": {\n\t\t\t\t\t\t\"done_ratio\": 70\n\t\t\t\t\t}\n\t\t\t\t}";
  redmine_.SetNow("2025-03-11T00:00:00Z");
  r = rc.put(Url("issues/2.json").c_str(), nullptr, ratio.data(), ratio.size(), "application/json", nullptr, nullptr);
  EXPECT_EQ(r.code, 204);
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(redmine_.issue(2)->done_ratio, 70);
  EXPECT_EQ(redmine_.issue(2)->updated_on, "2025-03-11T00:00:00Z");
  EXPECT_EQ(redmine_.issue(2)->subject, "이슈 2");
  const std::string tooMuch = "{\"issue\":{\"done_ratio\":150,\"status_id\":5}}";
  r = rc.put(Url("issues/2.json").c_str(), nullptr, tooMuch.data(), tooMuch.size(), "application/json", nullptr,
             nullptr);
  EXPECT_EQ(r.code, 422);
  EXPECT_EQ(r.body, "{\"errors\":[\"% Done is not included in the list\"]}");
  EXPECT_EQ(redmine_.issue(2)->status_id, 3);
  const std::string close = "{\"issue\":{\"status_id\":\"5\"}}";
  EXPECT_EQ(
      rc.put(Url("issues/2.json").c_str(), nullptr, close.data(), close.size(), "application/json", nullptr, nullptr)
          .code,
      204);
  EXPECT_EQ(redmine_.issue(2)->closed_on, "2025-03-11T00:00:00Z");
  // Moving an issue needs the right to write in the target project too.
  const std::string move = "{\"issue\":{\"project_id\":\"olvesk\"}}";
  r = As(kRedmineReporterKey)
          .put(Url("issues/1.json").c_str(), nullptr, move.data(), move.size(), "application/json", nullptr, nullptr);
  EXPECT_EQ(r.code, 422);
  EXPECT_EQ(r.body, "{\"errors\":[\"Project is not included in the list\"]}");
  EXPECT_EQ(redmine_.issue(1)->project_id, kRedminePublicProject);
  // A custom value by XML, its id as a child element, on the seeded field of issue 4.
  const std::string second =
      "<issue><custom_fields type=\"array\"><custom_field><id>1</id><value>5</value>"
      "</custom_field></custom_fields></issue>";
  EXPECT_EQ(
      rc.put(Url("issues/4.xml").c_str(), nullptr, second.data(), second.size(), "application/xml", nullptr, nullptr)
          .code,
      204);
  ASSERT_EQ(redmine_.issue(4)->custom_fields.size(), 1u);
  EXPECT_EQ(redmine_.issue(4)->custom_fields[0].value, "5");
  EXPECT_EQ(
      As(kRedmineOutsiderKey)
          .put(Url("issues/2.json").c_str(), nullptr, ratio.data(), ratio.size(), "application/json", nullptr, nullptr)
          .code,
      403);
  EXPECT_EQ(
      rc.put(Url("issues/999.json").c_str(), nullptr, ratio.data(), ratio.size(), "application/json", nullptr, nullptr)
          .code,
      404);

  // Delete: 204, then gone; others' projects are refused.
  EXPECT_EQ(As(kRedmineOutsiderKey).del(Url("issues/3.xml").c_str(), nullptr, nullptr).code, 403);
  EXPECT_EQ(rc.del(Url("issues/3.xml").c_str(), nullptr, nullptr).code, 204);
  EXPECT_FALSE(redmine_.issue(3));
  EXPECT_EQ(Get(rc, "issues/3.xml").code, 404);
  EXPECT_EQ(rc.del(Url("issues/3.xml").c_str(), nullptr, nullptr).code, 404);
}

TEST_F(RedmineServerTest, RecordsEveryRequestWithCallerAndStatus) {
  Get(As(kRedmineDeveloperKey), "users.xml?offset=0&limit=100");
  Get(RestClient(), "projects.xml");
  As(kRedmineAdminKey).del(Url("issues/1.xml").c_str(), nullptr, nullptr);
  Get(As(kRedmineAdminKey), "nothing.xml");
  const auto calls = redmine_.calls();
  ASSERT_EQ(calls.size(), 4u);
  struct Want {
    const char* method;
    const char* path;
    const char* query;
    int user, status;
  } want[] = {{"GET", "users.xml", "offset=0&limit=100", kRedmineDeveloperId, 403},
              {"GET", "projects.xml", "", 0, 200},
              {"DELETE", "issues/1.xml", "", kRedmineAdminId, 204},
              {"GET", "nothing.xml", "", kRedmineAdminId, 404}};
  for (size_t k = 0; k < calls.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(calls[k].method, want[k].method);
    EXPECT_EQ(calls[k].path, want[k].path);
    EXPECT_EQ(calls[k].query, want[k].query);
    EXPECT_EQ(calls[k].user_id, want[k].user);
    EXPECT_EQ(calls[k].status, want[k].status);
  }
  // The stand-in keeps the raw requests too, with their headers.
  EXPECT_EQ(api_.requests().at(0).Header("X-Redmine-API-Key").value_or(""), kRedmineDeveloperKey);
  // Paths outside the base path are not Redmine's.
  EXPECT_EQ(RestClient().get(api_.url("/issues.xml").c_str(), nullptr, "application/xml", nullptr, nullptr).code, 404);
}

}  // namespace
