// Debian's Redmine 5 against the framework's REST client and the real curl
// program, each request also put to the stand-in (RedmineServer) so that the
// two answer alike: reads with their paging fields, an upload's token, a new
// issue with that upload, a done ratio and a delete. The server starts once
// for the whole program.
#include "real_redmine.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "process_helpers.h"
#include "redmine_server.h"
#include "rest_client.h"
#include "test_env.h"
#include "text_cipher.h"
#include "webapi_standin.h"

namespace {

namespace fs = std::filesystem;
using namespace korvath::testing;

// Runs while the program's globals are built, before main starts a test, because curl's global
// set-up should come before other threads use the library. The result is kept rather than acted on
// here, so each test's SetUp can report a failure.
const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// What the packaged tree looked like before the fixture ran.
const char* const kPackagedTrees[] = {"/usr/share/redmine", "/etc/redmine", "/var/lib/redmine", "/var/log/redmine",
                                      "/var/cache/redmine"};

// GoogleTest calls SetUp once before the first test and TearDown once after the last, so the tests
// share both servers and see what earlier tests wrote. A start that fails is only noted in ready,
// error and standin_ok; the test fixture turns it into a failure.
class RedmineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Taken before Prepare, so changes made by the preparation count too. The second of slack
    // allows for file times cut to whole seconds: with now at 10.7 the stamp is 9.7, and a file
    // written at 10.8 but recorded as 10.0 still compares as newer.
    stamp_ = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    redmine = std::make_unique<RealRedmine>(MakeTempDir("redmine"), KV_REDMINE_TEMPLATE_DIR);
    // The && chain tries Start only after Prepare has succeeded. Both get the same error string,
    // which the tests print when ready is false.
    ready = redmine->Prepare(&error) && redmine->Start(&error, 120);
    if (ready)
      std::printf("[ redmine  ] prepared in %.1f s (%s), server answered %.1f s after its start\n",
                  redmine->prepare_seconds(), redmine->template_used() ? "database template" : "migrate and seed",
                  redmine->start_seconds());
    standin_ok = api.Start();
    standin = std::make_unique<RedmineServer>(api);
    standin->Seed();
  }
  // Order matters: RedmineServer holds a reference to api, which must outlive it, so it goes
  // before api is stopped. The real server is stopped before its object is destroyed. The null
  // check covers a SetUp that ended before redmine was made.
  void TearDown() override {
    if (redmine) redmine->Stop();
    standin.reset();
    api.Stop();
    redmine.reset();
  }
  // Files of the packaged trees changed since the fixture began.
  std::vector<std::string> ChangedPackagedFiles() const {
    std::vector<std::string> changed;
    for (const char* top : kPackagedTrees) {
      std::error_code ec;
      // A symlink is given stamp_ itself, so it never counts as changed: last_write_time follows
      // links and would report the time of a target that may lie outside the packaged trees. A
      // path whose time cannot be read is passed over.
      auto check = [&](const fs::path& p) {
        std::error_code e2;
        const auto t = fs::symlink_status(p, e2).type() == fs::file_type::symlink ? stamp_ : fs::last_write_time(p, e2);
        if (!e2 && t > stamp_) changed.push_back(p.string());
      };
      // The recursive iterator yields only what lies below the folder, so the folder itself is
      // checked separately.
      check(top);
      // The error_code forms keep a missing folder from throwing: ec is set, the loop does not run
      // and that tree adds nothing.
      for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        check(it->path());
    }
    return changed;
  }

  std::unique_ptr<RealRedmine> redmine;
  bool ready = false;
  std::string error;
  // Declared before standin so that, even without TearDown, members are destroyed in reverse order
  // and the RedmineServer goes before the api it refers to.
  WebApiStandIn api;
  bool standin_ok = false;
  std::unique_ptr<RedmineServer> standin;

 private:
  fs::file_time_type stamp_{};
};

// Registered during static initialisation, ahead of the test run. GoogleTest owns the object and
// deletes it, so this pointer must not be deleted; the tests use it to reach the shared servers.
RedmineEnvironment* const env =
    static_cast<RedmineEnvironment*>(::testing::AddGlobalTestEnvironment(new RedmineEnvironment));

// The seeded people of one server.
struct Side {
  // Goes into the failure traces and into the name of the uploaded file, which keeps the two
  // servers' files apart in one folder.
  const char* name;
  std::string base;
  const char* developerLogin;
  const char* developerPassword;
  int groupId;
};

// root points into xml, so it is valid only while this Doc lives, and a copy's root would still
// point into the original. The paging numbers start at -1 because 0 is a genuine offset.
struct Doc {
  TiXmlDocument xml;
  const TiXmlElement* root = nullptr;
  int total = -1, offset = -1, limit = -1;
  std::vector<int> ids;
};

// Returns false, with root null, when the body does not parse or has no root element. ids takes
// the <id> child of each record directly under the root: a projects list with two records gives
// {1, 2}, while a single <user> document gives none, since its own <id> is not inside a child
// record. Ids are appended, so pass a fresh Doc each time.
bool Read(const std::string& body, Doc& d) {
  d.xml.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
  d.root = d.xml.Error() ? nullptr : d.xml.RootElement();
  if (!d.root) return false;
  d.root->Attribute("total_count", &d.total);
  d.root->Attribute("offset", &d.offset);
  d.root->Attribute("limit", &d.limit);
  for (const TiXmlElement* e = d.root->FirstChildElement(); e; e = e->NextSiblingElement())
    if (const TiXmlElement* id = e->FirstChildElement("id"); id && id->GetText())
      d.ids.push_back(std::atoi(id->GetText()));
  return true;
}

// A null parent, a missing child and an empty element all give "", so lookups can be chained
// without null checks. Where absence must be told from emptiness, test the element itself.
std::string Text(const TiXmlElement* parent, const char* child) {
  const TiXmlElement* e = parent ? parent->FirstChildElement(child) : nullptr;
  return e && e->GetText() ? e->GetText() : "";
}

// Reads references such as <project id="1" name="..."/>, which gives 1. A null parent, a missing
// child or a missing id gives 0, which no seeded record uses.
int AttrId(const TiXmlElement* parent, const char* child) {
  const TiXmlElement* e = parent ? parent->FirstChildElement(child) : nullptr;
  int id = 0;
  if (e) e->Attribute("id", &id);
  return id;
}

// A null key leaves the client without credentials, which makes the caller anonymous. A new client
// per call keeps one caller's key out of the next request.
RestClient As(const char* key) {
  RestClient rc;
  if (key) rc.setRedmineAccessKeyA(key);
  return rc;
}

// base and path are joined as they are; base brings the '/' between them, so path must not begin
// with one.
RestClient::response Get(const Side& s, const char* key, const std::string& path) {
  return As(key).get((s.base + path).c_str(), nullptr, "application/xml", nullptr, nullptr);
}

// The settings' form of a credential for a day.
std::string Encipher(const char* plain, const SYSTEMTIME& day) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  // Only the date goes into the cipher, with the time fields zero, so the request that carries the
  // result must be given the same day. The returned buffer belongs to the caller and is released
  // with free; a null result becomes "".
  char* c = GfxCipherEncrypt2A(plain, key, &n, day.wYear, day.wMonth, day.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::string s = c ? c : "";
  std::free(c);
  return s;
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d);
  char out[2 * SHA256_DIGEST_LENGTH + 1];
  // Each call writes two lower-case digits and a terminator, which the next call overwrites: byte
  // 0 fills out[0..1], byte 1 fills out[2..3]. The last terminator takes the extra element of the
  // 65.
  for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) std::snprintf(out + 2 * i, 3, "%02x", d[i]);
  return out;
}

class RealRedmineTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, which is why the tests can use
  // env->redmine and env->standin without checking them.
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    ASSERT_TRUE(env->ready) << env->error;
    ASSERT_TRUE(env->standin_ok);
    // Read for each test, once the servers are up. The group's id is kept per side because the two
    // servers need not number it alike.
    real_ = {"real", env->redmine->base_url(), kRealRedmineDeveloperLogin, kRealRedmineDeveloperPassword,
             kRealRedmineGroupId};
    standin_ = {"stand-in", env->standin->base_url(), "jskim", "pw5", kRedmineGroupId};
  }
  Side real_, standin_;
};

TEST_F(RealRedmineTest, CurrentUserAndUserListAnswerAsTheStandIn) {
  // The stand-in's seed keys are the fixture's.
  static_assert(std::string_view(kRealRedmineAdminKey) == kRedmineAdminKey);
  // string_view makes this compare the characters; == on two const char* would compare addresses.
  // The case tables below send one key to both servers and rely on these equalities.
  static_assert(std::string_view(kRealRedmineDeveloperKey) == kRedmineDeveloperKey);
  static_assert(std::string_view(kRealRedmineOutsiderKey) == kRedmineOutsiderKey);
  static_assert(kRealRedmineDeveloperId == kRedmineDeveloperId && kRealRedmineOutsiderId == kRedmineOutsiderId);
  struct Case {
    const char* key;
    const char* path;
    int code;
    const char* root;  // null: not read
    int id;            // the user of users/current.xml
  } cases[] = {
      {kRealRedmineAdminKey, "users/current.xml", 200, "user", kRealRedmineAdminId},
      {kRealRedmineDeveloperKey, "users/current.xml", 200, "user", kRealRedmineDeveloperId},
      {nullptr, "users/current.xml", 401, nullptr, 0},
      {"0000000000000000000000000000000000000000", "users/current.xml", 401, nullptr, 0},
      {kRealRedmineAdminKey, "users.xml?offset=0&limit=100", 200, "users", 0},
      {kRealRedmineDeveloperKey, "users.xml?offset=0&limit=100", 403, nullptr, 0},
      {kRealRedmineOutsiderKey, "users.xml?offset=0&limit=100", 403, nullptr, 0},
  };
  for (const Side* s : {&real_, &standin_}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s->name) + " " + c.path + " key " + (c.key ? c.key : "none"));
      const auto r = Get(*s, c.key, c.path);
      EXPECT_EQ(r.code, c.code) << r.body;
      // Refusals have no expected root, so only their code is checked. After an unexpected code
      // the body would be the wrong document, and reading it would add misleading failures.
      if (!c.root || r.code != c.code) continue;
      Doc d;
      ASSERT_TRUE(Read(r.body, d)) << r.body;
      EXPECT_STREQ(d.root->Value(), c.root);
      if (c.id) {
        EXPECT_EQ(std::atoi(Text(d.root, "id").c_str()), c.id);
      }
      // Checks that non-ASCII names come through as UTF-8 and that family and given name are not
      // swapped.
      if (c.id == kRealRedmineDeveloperId) {
        EXPECT_EQ(Text(d.root, "lastname"), "김");
        EXPECT_EQ(Text(d.root, "firstname"), "지수");
      }
      if (std::string(c.root) == "users") {
        // Active users only: the admin and the three people, with paging
        // fields. Redmine orders them by login, the stand-in by id.
        std::sort(d.ids.begin(), d.ids.end());
        EXPECT_EQ(d.ids, (std::vector<int>{1, 5, 6, 7}));
        EXPECT_EQ(d.total, 4);
        EXPECT_EQ(d.offset, 0);
        EXPECT_EQ(d.limit, 100);
      }
    }
  }
}

TEST_F(RealRedmineTest, ProjectsAndMembershipsCarryPagingFields) {
  for (const Side* s : {&real_, &standin_}) {
    SCOPED_TRACE(s->name);
    // Anonymous callers see the public project only; the admin both.
    struct Case {
      const char* key;
      // Compared in document order, not sorted. Project 2 is private: the developer sees it as a
      // member, while the outsider, who belongs to nothing, gets the same list as an anonymous
      // caller.
      std::vector<int> ids;
    } cases[] = {{nullptr, {1}},
                 {kRealRedmineAdminKey, {1, 2}},
                 {kRealRedmineDeveloperKey, {1, 2}},
                 {kRealRedmineOutsiderKey, {1}}};
    for (const Case& c : cases) {
      const auto r = Get(*s, c.key, "projects.xml");
      ASSERT_EQ(r.code, 200) << r.body;
      Doc d;
      ASSERT_TRUE(Read(r.body, d)) << r.body;
      EXPECT_STREQ(d.root->Value(), "projects");
      EXPECT_EQ(d.ids, c.ids) << r.body;
      EXPECT_EQ(d.total, static_cast<int>(c.ids.size()));
      EXPECT_EQ(d.offset, 0);
      // The request names no limit, so this is the server's default. With at most two projects
      // everything fits on one page, and the total above equals the number of ids.
      EXPECT_EQ(d.limit, 25);
    }
    // Projects' fields as the list reads them.
    {
      const auto r = Get(*s, kRealRedmineAdminKey, "projects.xml");
      Doc d;
      ASSERT_TRUE(Read(r.body, d));
      // The first record is project 1, as the exact id order checked above requires.
      const TiXmlElement* p = d.root->FirstChildElement("project");
      EXPECT_EQ(Text(p, "identifier"), "korvath");
      EXPECT_FALSE(Text(p, "name").empty());
      EXPECT_EQ(Text(p, "created_on").size(), 20u) << Text(p, "created_on");  // "YYYY-MM-DDThh:mm:ssZ"
      EXPECT_EQ(Text(p, "updated_on").size(), 20u);
    }
    // Members: the user 5 directly and the group by its own id and name.
    const auto r = Get(*s, nullptr, "projects/1/memberships.xml");
    ASSERT_EQ(r.code, 200) << r.body;
    Doc d;
    ASSERT_TRUE(Read(r.body, d)) << r.body;
    EXPECT_STREQ(d.root->Value(), "memberships");
    EXPECT_EQ(d.offset, 0);
    EXPECT_EQ(d.limit, 25);
    bool user5 = false, group = false;
    for (const TiXmlElement* m = d.root->FirstChildElement("membership"); m; m = m->NextSiblingElement("membership")) {
      // The real server also lists a user who belongs through the group; that entry sets neither
      // flag.
      if (AttrId(m, "user") == kRealRedmineDeveloperId) user5 = true;
      if (const TiXmlElement* g = m->FirstChildElement("group")) {
        int id = 0;
        g->Attribute("id", &id);
        // The name is checked for null first, since building a std::string from a null pointer is
        // undefined.
        group = id == s->groupId && std::string(g->Attribute("name") ? g->Attribute("name") : "") == "개발팀";
      }
    }
    EXPECT_TRUE(user5 && group) << r.body;
    // A second page of one entry.
    const auto page = Get(*s, nullptr, "projects/1/memberships.xml?offset=1&limit=1");
    Doc p;
    ASSERT_TRUE(Read(page.body, p)) << page.body;
    EXPECT_EQ(p.total, d.total);
    EXPECT_EQ(p.offset, 1);
    EXPECT_EQ(p.limit, 1);
    EXPECT_EQ(p.ids.size(), 1u);
  }
  // Redmine lists a group's users as inherited memberships of their own; the
  // stand-in lists the group only.
  Doc real, standin;
  ASSERT_TRUE(Read(Get(real_, nullptr, "projects/1/memberships.xml").body, real));
  ASSERT_TRUE(Read(Get(standin_, nullptr, "projects/1/memberships.xml").body, standin));
  EXPECT_EQ(real.total, 3);
  EXPECT_EQ(standin.total, 2);
}

TEST_F(RealRedmineTest, IssuesOfEveryStatusWithPaging) {
  for (const Side* s : {&real_, &standin_}) {
    SCOPED_TRACE(s->name);
    const auto all = Get(*s, kRealRedmineAdminKey, "issues.xml?offset=0&limit=100&status_id=*");
    Doc d;
    ASSERT_TRUE(Read(all.body, d)) << all.body;
    ASSERT_EQ(all.code, 200);
    EXPECT_STREQ(d.root->Value(), "issues");
    ASSERT_GE(d.total, 1);
    EXPECT_EQ(d.total, static_cast<int>(d.ids.size()));
    EXPECT_EQ(d.limit, 100);
    // One page of one entry past the first.
    const auto page = Get(*s, kRealRedmineAdminKey, "issues.xml?offset=1&limit=1&status_id=*");
    Doc p;
    ASSERT_TRUE(Read(page.body, p)) << page.body;
    EXPECT_EQ(p.total, d.total);
    EXPECT_EQ(p.offset, 1);
    EXPECT_EQ(p.limit, 1);
    // With a single issue, offset 1 lies past the end: the page is empty although the total is
    // still 1.
    EXPECT_EQ(p.ids.size(), d.total > 1 ? 1u : 0u);
    // The one-project request of the view, with its sort.
    const auto one = Get(*s, kRealRedmineAdminKey,
                         "issues.xml?project_id=1&offset=0&limit=25&status_id=*&sort=category:desc,updated_on");
    Doc o;
    ASSERT_TRUE(Read(one.body, o)) << one.body;
    ASSERT_EQ(one.code, 200);
    const TiXmlElement* issue = o.root->FirstChildElement("issue");
    ASSERT_NE(issue, nullptr) << one.body;
    for (const char* field : {"project", "tracker", "status", "priority", "author"}) {
      EXPECT_GT(AttrId(issue, field), 0) << field;
    }
    EXPECT_EQ(AttrId(issue, "project"), 1);
    for (const char* field : {"subject", "done_ratio", "created_on", "updated_on"}) {
      // Looks for the element itself, because Text would give "" for an empty field and a missing
      // one alike.
      EXPECT_NE(issue->FirstChildElement(field), nullptr) << field;
    }
  }
  // The seeded issue on the real server.
  const auto r = Get(real_, kRealRedmineDeveloperKey, "issues/1.xml");
  Doc d;
  ASSERT_TRUE(Read(r.body, d)) << r.body;
  EXPECT_EQ(Text(d.root, "subject"), kRealRedmineSeedSubject);
  EXPECT_EQ(AttrId(d.root, "author"), kRealRedmineDeveloperId);
  EXPECT_EQ(AttrId(d.root, "assigned_to"), kRealRedmineDeveloperId);
}

// The plug-in's write path on one server: the curl program uploads a file
// with the enciphered credentials, the issue is posted with its token, its
// done ratio is put and it is deleted. Returns the HTTP codes in order.
std::vector<int> WriteFlow(const Side& s, const std::string& folder) {
  // The ASSERT macros return void and cannot be used in this function, so each step uses EXPECT
  // and returns early where going on makes no sense. The caller then sees a shorter list, which
  // also fails its comparison.
  std::vector<int> codes;
  // The length is given because the bytes contain a NUL: 8 signature bytes, the NUL and 12 letters
  // make 21. Without it the string would end after 8.
  const std::string bytes("\x89PNG\r\n\x1a\n\0korvath-shot", 21);
  // The space in the name puts a path with a blank through the curl command.
  const std::string file = WriteFile(folder + "/shot " + s.name + ".png", bytes);
  SYSTEMTIME day{};
  day.wYear = 2025;
  day.wMonth = 3;
  day.wDay = 9;
  // The same day is passed to each request below that carries these two strings.
  const std::string user = Encipher(s.developerLogin, day), password = Encipher(s.developerPassword, day);
  int length = 0, ok = 0;
  char* out = GfxFileUploadUsingCurlByCrypted(u"/usr/bin/curl", platform::Utf8ToWide(file).c_str(),
                                              (s.base + "uploads.xml").c_str(), user.c_str(), password.c_str(), &day,
                                              &length, &ok, 60000);
  EXPECT_NE(out, nullptr);
  // Uses the reported length instead of looking for a terminator. The text is copied before the
  // buffer is freed.
  const std::string output = out ? std::string(out, static_cast<size_t>(length)) : "";
  std::free(out);
  // "<token><upload id>.<SHA-256 of the bytes></token>"
  const size_t open = output.find("<token>"), close = output.find("</token>");
  EXPECT_TRUE(open != std::string::npos && close != std::string::npos && open < close) << output;
  if (open == std::string::npos || close == std::string::npos || open > close) return codes;
  // 7 is the length of "<token>". For "<token>12.ab</token>" with open at 0, close is 12 and the
  // token is the 5 characters "12.ab".
  const std::string token = output.substr(open + 7, close - open - 7);
  const size_t dot = token.find('.');
  EXPECT_NE(dot, std::string::npos) << token;
  if (dot == std::string::npos) return codes;
  // The first character that is not a digit must be the dot itself, and not at position 0: "12.ab"
  // passes with 2, while ".ab" and "1x.ab" fail.
  EXPECT_TRUE(dot > 0 && token.find_first_not_of("0123456789") == dot) << token;
  // Matching the hash of the local bytes shows that the file arrived whole, past its NUL byte.
  EXPECT_EQ(token.substr(dot + 1), Sha256Hex(bytes)) << token;

  RestClient rc = As(kRealRedmineDeveloperKey);
  rc.setCryptedAuthA(user.c_str(), password.c_str());
  // The subject is escaped here and must read back as plain "Shot & <report>". The token ties the
  // earlier upload to this issue, and the filename given here replaces the local one.
  const std::string doc =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><issue><project_id>1</project_id><tracker_id>1</tracker_id>"
      "<status_id>1</status_id><priority_id>2</priority_id><assigned_to_id>5</assigned_to_id>"
      "<estimated_hours>0</estimated_hours><subject>Shot &amp; &lt;report&gt;</subject>"
      "<description>화면 캡처</description><uploads type=\"Array\">\n<upload><token>" +
      token +
      "</token><filename>한글-shot.png</filename><description>설명</description>"
      "<content_type>image/png</content_type></upload>\n</uploads></issue>";
  const auto created =
      rc.post((s.base + "issues.xml").c_str(), &day, doc.data(), doc.size(), "application/xml", nullptr, nullptr);
  codes.push_back(created.code);
  Doc c;
  EXPECT_TRUE(Read(created.body, c)) << created.body;
  const int id = c.root ? std::atoi(Text(c.root, "id").c_str()) : 0;
  EXPECT_GT(id, 0) << created.body;
  if (id <= 0) return codes;
  const std::string issueXml = "issues/" + std::to_string(id) + ".xml";
  {
    const auto r = Get(s, kRealRedmineDeveloperKey, issueXml + "?include=attachments");
    codes.push_back(r.code);
    Doc d;
    EXPECT_TRUE(Read(r.body, d)) << r.body;
    EXPECT_EQ(Text(d.root, "subject"), "Shot & <report>");
    EXPECT_EQ(Text(d.root, "description"), "화면 캡처");
    const TiXmlElement* atts = d.root ? d.root->FirstChildElement("attachments") : nullptr;
    // Stays null if either element is missing; Text then gives "" and the checks below fail
    // without a crash.
    const TiXmlElement* a = atts ? atts->FirstChildElement("attachment") : nullptr;
    EXPECT_NE(a, nullptr) << r.body;
    EXPECT_EQ(Text(a, "filename"), "한글-shot.png");
    EXPECT_EQ(Text(a, "filesize"), std::to_string(bytes.size()));
    EXPECT_EQ(Text(a, "content_type"), "image/png");
  }
  // The view's done-ratio document.
  char ratio[128];
  std::snprintf(ratio, sizeof ratio, "{\n\"issue\": {\n\t\t\t\t\t\t\"done_ratio\": %d\n\t\t\t\t\t}\n\t\t\t\t}", 40);
  const std::string json = "issues/" + std::to_string(id) + ".json";
  // A 204 carries no body, so the new value is confirmed by reading the issue again.
  codes.push_back(
      rc.put((s.base + json).c_str(), &day, ratio, std::strlen(ratio), "application/json", nullptr, nullptr).code);
  {
    Doc d;
    EXPECT_TRUE(Read(Get(s, kRealRedmineDeveloperKey, issueXml).body, d));
    EXPECT_EQ(Text(d.root, "done_ratio"), "40");
  }
  // The delete command's request: the credentials, no API key.
  RestClient credentialsOnly;
  credentialsOnly.setCryptedAuthA(user.c_str(), password.c_str());
  codes.push_back(credentialsOnly.del((s.base + issueXml).c_str(), &day, nullptr).code);
  // Asked as admin, who may see any project, so a 404 means the issue is gone and not merely
  // hidden from the caller.
  codes.push_back(Get(s, kRealRedmineAdminKey, issueXml).code);
  return codes;
}

TEST_F(RealRedmineTest, CreateWithCurlUploadDoneRatioAndDeleteAnswerAsTheStandIn) {
  const std::string folder = MakeTempDir("uploads");
  // The flow runs to its end on one server before the other begins, and each run deletes the issue
  // it made.
  const std::vector<int> real = WriteFlow(real_, folder);
  const std::vector<int> standin = WriteFlow(standin_, folder);
  // created, read, done ratio, deleted, gone
  EXPECT_EQ(real, (std::vector<int>{201, 200, 204, 204, 404}));
  EXPECT_EQ(standin, real);
}

// Redmine asks for the role's delete permission, which the default Reporter
// role lacks: the member gets 403 and the issue stays.
TEST_F(RealRedmineTest, MemberWithoutDeletePermissionIsRefused) {
  const std::string doc =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><issue><project_id>1</project_id>"
      "<subject>Reporter's issue</subject></issue>";
  const auto created = As(kRealRedmineReporterKey)
                           .post((real_.base + "issues.xml").c_str(), nullptr, doc.data(), doc.size(),
                                 "application/xml", nullptr, nullptr);
  ASSERT_EQ(created.code, 201) << created.body;
  Doc c;
  ASSERT_TRUE(Read(created.body, c));
  const std::string path = "issues/" + Text(c.root, "id") + ".xml";
  EXPECT_EQ(As(kRealRedmineReporterKey).del((real_.base + path).c_str(), nullptr, nullptr).code, 403);
  EXPECT_EQ(Get(real_, kRealRedmineReporterKey, path).code, 200);
  // The developer's role does allow deletion, so the 403 above came from the role and not from the
  // issue. This also removes the issue again.
  EXPECT_EQ(As(kRealRedmineDeveloperKey).del((real_.base + path).c_str(), nullptr, nullptr).code, 204);
}

TEST_F(RealRedmineTest, InvalidIssueAnswersUnprocessable) {
  for (const Side* s : {&real_, &standin_}) {
    SCOPED_TRACE(s->name);
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><issue><project_id>1</project_id>"
        "<subject></subject></issue>";
    const auto r = As(kRealRedmineDeveloperKey)
                       .post((s->base + "issues.xml").c_str(), nullptr, doc.data(), doc.size(), "application/xml",
                             nullptr, nullptr);
    EXPECT_EQ(r.code, 422) << r.body;
    Doc d;
    ASSERT_TRUE(Read(r.body, d)) << r.body;
    EXPECT_STREQ(d.root->Value(), "errors");
    // Checks that the empty subject is what was refused, since another invalid field would give a
    // 422 as well.
    EXPECT_NE(r.body.find("Subject cannot be blank"), std::string::npos) << r.body;
  }
}

// Declared last: runs after the others have written through the server.
TEST_F(RealRedmineTest, PackagedTreesAreUnchanged) {
  // Compares against the stamp taken before Prepare, so the result covers the preparation, the
  // server's start and the tests run so far.
  const std::vector<std::string> changed = env->ChangedPackagedFiles();
  std::string list;
  for (const auto& f : changed) list += f + "\n";
  EXPECT_TRUE(changed.empty()) << list;
  // Everything the instance wrote is inside its folder.
  EXPECT_TRUE(fs::exists(env->redmine->database_path()));
  EXPECT_TRUE(fs::exists(env->redmine->instance_folder() + "/log/production.log"));
  EXPECT_FALSE(fs::is_empty(env->redmine->instance_folder() + "/files"));
}

}  // namespace
