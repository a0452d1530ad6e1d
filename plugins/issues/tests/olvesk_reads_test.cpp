// Olvesk's Redmine reads without windows: the request addresses, the readers
// of Redmine's documents (also as the Redmine stand-in sends them) and the
// local store in a real SQLite file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "redmine_io.h"
#include "redmine_server.h"
#include "rest_client.h"
#include "test_helpers.h"

namespace {

using korvath::testing::W;
using olvesk::redmine_issue_s;
using olvesk::redmine_project_s;

// Initialises libcurl once for the process while globals are set up, before a test can start
// threads or make a request. The test that uses RestClient asserts on the result.
const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// Users and issues are addressed by page, counted from 1: page 3 of 100 users starts at offset
// 200, and page 0 is treated as page 1. Memberships take the offset itself. For issues, the
// project filter and the sort order appear only when the second argument is 0 and the project id
// is positive; otherwise the address asks for issues of all projects.
TEST(OlveskReadsUrls, EveryOperation) {
  const std::string b = "http://r/";
  struct Case {
    std::string got, want;
  } cases[] = {
      {olvesk::RedmineCurrentUserUrl(b), "http://r/users/current.xml"},
      {olvesk::RedmineUsersUrl(b, 100, 1), "http://r/users.xml?offset=0&limit=100"},
      {olvesk::RedmineUsersUrl(b, 100, 0), "http://r/users.xml?offset=0&limit=100"},
      {olvesk::RedmineUsersUrl(b, 100, 3), "http://r/users.xml?offset=200&limit=100"},
      {olvesk::RedmineProjectsUrl(b, 100, 100), "http://r/projects.xml?offset=100&limit=100"},
      {olvesk::RedmineMembershipsUrl(b, 7, 0, 100), "http://r/projects/7/memberships.xml?offset=0&limit=100"},
      {olvesk::RedmineIssuesUrl(b, 0, 5, 25, 0),
       "http://r/issues.xml?project_id=5&offset=0&limit=25&status_id=*"
       "&sort=category:desc,updated_on"},
      {olvesk::RedmineIssuesUrl(b, 0, 5, 25, 1),
       "http://r/issues.xml?project_id=5&offset=0&limit=25&status_id=*"
       "&sort=category:desc,updated_on"},
      {olvesk::RedmineIssuesUrl(b, 0, 1, 25, 2),
       "http://r/issues.xml?project_id=1&offset=25&limit=25&status_id=*"
       "&sort=category:desc,updated_on"},
      {olvesk::RedmineIssuesUrl(b, 0, 0, 100, 2), "http://r/issues.xml?offset=100&limit=100&status_id=*"},
      {olvesk::RedmineIssuesUrl(b, 0, -3, 100, 1), "http://r/issues.xml?offset=0&limit=100&status_id=*"},
      {olvesk::RedmineIssuesUrl(b, 1, 5, 100, 1), "http://r/issues.xml?offset=0&limit=100&status_id=*"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // (2147483647 - 1) * 3 is 6442450938, too large for an int, so the offset stops at the largest
  // int instead of turning negative.
  EXPECT_EQ(olvesk::RedminePageOffset(2147483647, 3), 2147483647);  // no wrap
}

// The whole name must match. Letter case is ignored, and the two parts may be parted by one blank
// or one underscore; the Korean form may also have nothing between them. Double blanks, leading
// blanks, a hyphen or a plural are refused, and so are an empty name and null.
TEST(OlveskReadsFields, SecondAssigneeNames) {
  struct Case {
    const char* name;
    bool is;
  } cases[] = {{"2차 담당자", true},
               {"2차담당자", true},
               {"2차_담당자", true},
               {"2ND_ASSIGNEE", true},
               {"2nd assignee", true},
               {"2Nd_AssIgnee", true},
               {"2차  담당자", false},
               {" 2차 담당자", false},
               {"2ND-ASSIGNEE", false},
               {"2ND_ASSIGNEES", false},
               {"", false},
               {nullptr, false}};
  for (const Case& c : cases) EXPECT_EQ(olvesk::IsSecondAssigneeField(c.name), c.is) << (c.name ? c.name : "null");
}

TEST(OlveskReadsParse, UsersAndCurrentUser) {
  const std::string users =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><users total_count=\"4\" offset=\"0\" limit=\"100\">"
      "<user><id>5</id><firstname>지수</firstname><lastname>김</lastname></user>"
      "<user><id>0</id><firstname>no</firstname><lastname>id</lastname></user>"
      "<user><id>8</id><firstname></firstname><lastname></lastname></user>"
      "<user><id>9</id><firstname>" +
      std::string(150, 'f') + "</firstname><lastname>Lee</lastname></user></users>";
  // Two of the four users are dropped: the one with id 0 and the one with neither name part. The
  // order of the others is kept.
  const auto list = olvesk::ReadRedmineUsers(users);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 5);
  EXPECT_EQ(list[0].name, u"김지수");  // lastname, then firstname, no blank between
  // "Lee" and 150 letters make 153 characters, which are cut to the limit. The cut comes after
  // joining, so the last name survives whole.
  EXPECT_EQ(list[1].name.size(), olvesk::kRedmineUserNameMax);
  EXPECT_EQ(list[1].name.substr(0, 4), u"Leef");

  olvesk::redmine_user_s me;
  EXPECT_TRUE(olvesk::ReadRedmineCurrentUser(
      "<user><id>7</id><login>m</login><firstname>민호</firstname><lastname>박</lastname></user>", &me));
  EXPECT_EQ(me.id, 7);
  EXPECT_EQ(me.name, u"박민호");
  // The reader wants a single user element as the root. A list of users is refused even though it
  // contains users, and so is text that is not XML.
  EXPECT_FALSE(olvesk::ReadRedmineCurrentUser(users, &me));  // another root
  EXPECT_FALSE(olvesk::ReadRedmineCurrentUser("Failed to query.", &me));
}

// A membership needs a non-zero id of its own to be kept, so the fourth and fifth kind of entry,
// with id 0 or none, vanish. One without a user or group is kept with member id 0, which leaves
// three of the five.
TEST(OlveskReadsParse, MembershipsGroupBeforeUser) {
  const auto m = olvesk::ReadRedmineMemberships(
      "<memberships total_count=\"130\" offset=\"100\" limit=\"100\">"
      "<membership><id>1</id><project id=\"1\" name=\"p\"/><user id=\"5\" name=\"김지수\"/></membership>"
      "<membership><id>2</id><project id=\"1\" name=\"p\"/><group id=\"10\" name=\"개발팀\"/>"
      "<user id=\"6\" name=\"x\"/></membership>"
      "<membership><id>0</id><user id=\"44\" name=\"zero\"/></membership>"
      "<membership><user id=\"45\" name=\"none\"/></membership>"
      "<membership><id>3</id></membership></memberships>");
  ASSERT_TRUE(m.parsed);
  EXPECT_TRUE(m.paging.paged);
  // The total of 130 is the server's count over all pages, not the number of entries in this
  // document. A caller needs it with the offset to know whether more pages follow.
  EXPECT_EQ(m.paging.total_count, 130);
  EXPECT_EQ(m.paging.offset, 100);
  ASSERT_EQ(m.members.size(), 3u);
  EXPECT_EQ(m.members[0].id, 5);
  EXPECT_FALSE(m.members[0].group);
  EXPECT_EQ(m.members[1].id, 10);  // the group, not its user
  EXPECT_EQ(m.members[1].name, u"개발팀");
  EXPECT_TRUE(m.members[1].group);
  EXPECT_EQ(m.members[2].id, 0);  // neither: missing reads as 0
}

TEST(OlveskReadsParse, IssuesEveryField) {
  const std::string body =
      "<issues total_count=\"3\" offset=\"0\" limit=\"25\" type=\"array\">"
      "<issue><id>12</id><project id=\"1\" name=\"Korvath\"/><tracker id=\"2\" name=\"Feature\"/>"
      "<status id=\"3\" name=\"Resolved\"/><priority id=\"4\" name=\"Urgent\"/>"
      "<author id=\"5\" name=\"김지수\"/><assigned_to id=\"6\" name=\"이하늘\"/>"
      "<subject>제목 &amp; more</subject><description>본문</description><start_date>2025-03-01</start_date>"
      "<due_date>2025-03-31</due_date><done_ratio>40</done_ratio><estimated_hours>7.75</estimated_hours>"
      "<custom_fields type=\"array\"><custom_field id=\"1\" name=\"2차 담당자\"><value>7</value></custom_field>"
      "<custom_field id=\"2\" name=\"other\"><value>99</value></custom_field>"
      "<custom_field id=\"3\" name=\"2nd Assignee\"><value>8 박민호</value></custom_field></custom_fields>"
      "<created_on>2025-03-02T10:20:30Z</created_on><updated_on>2025-03-05T01:02:03Z</updated_on>"
      "<closed_on>2025-03-06T00:00:00Z</closed_on></issue>"
      "<issue><project id=\"1\" name=\"x\"/><subject>no id: skipped</subject></issue>"
      "<issue><id>13</id><subject>bare</subject><done_ratio>abc</done_ratio>"
      "<estimated_hours>1e300</estimated_hours></issue></issues>";
  // The separate flag lets a caller tell a valid document without issues from one that could not
  // be read, as both give an empty list.
  bool parsed = false;
  const auto issues = olvesk::ReadRedmineIssues(body, &parsed);
  EXPECT_TRUE(parsed);
  // The second issue element has no id and is skipped, while the third is kept although most of
  // its fields are missing.
  ASSERT_EQ(issues.size(), 2u);
  const redmine_issue_s& a = issues[0];
  EXPECT_EQ(a.id, 12);
  EXPECT_EQ(a.project.id, 1);
  EXPECT_EQ(a.project.name, u"Korvath");
  EXPECT_EQ(a.tracker.id, 2);
  EXPECT_EQ(a.status.name, u"Resolved");
  EXPECT_EQ(a.priority.id, 4);
  EXPECT_EQ(a.author.id, 5);
  EXPECT_EQ(a.author.name, u"김지수");
  EXPECT_TRUE(a.assigned);
  EXPECT_EQ(a.assignee.id, 6);
  EXPECT_EQ(a.second_assignee, u"8 박민호");  // the later field wins
  // The id is the number at the start of the field's text, so "8 박민호" gives 8 while the text
  // itself is kept whole.
  EXPECT_EQ(a.second_assignee_id, 8);
  EXPECT_EQ(a.subject, u"제목 & more");
  EXPECT_EQ(a.description, u"본문");
  EXPECT_EQ(a.done_ratio, 40);
  // The integer field drops the fraction, 7.75 becoming 7, and the real field keeps it.
  EXPECT_EQ(a.estimated_hours, 7);
  EXPECT_DOUBLE_EQ(a.estimated_hours_real, 7.75);
  EXPECT_EQ(a.created_on.wYear, 2025);
  EXPECT_EQ(a.created_on.wDay, 2);
  EXPECT_EQ(a.created_on.wHour, 10);
  EXPECT_EQ(a.created_on.wSecond, 30);
  EXPECT_EQ(a.due_date.wDay, 31);
  EXPECT_EQ(a.closed_on.wDay, 6);
  const redmine_issue_s& b = issues[1];
  EXPECT_EQ(b.id, 13);
  // The flag is what tells an issue without an assignee apart; its id and name merely stay at 0
  // and empty.
  EXPECT_FALSE(b.assigned);  // missing assignee
  EXPECT_EQ(b.assignee.id, 0);
  EXPECT_TRUE(b.assignee.name.empty());
  EXPECT_EQ(b.second_assignee_id, 0);
  // "abc" is not a number and reads as 0; the issue itself is still accepted.
  EXPECT_EQ(b.done_ratio, 0);
  EXPECT_EQ(b.estimated_hours, 0);  // out of range reads as 0
  const SYSTEMTIME zero{};
  // A date that is missing stays an all-zero SYSTEMTIME, so code that prints or stores dates has
  // to check for that first.
  EXPECT_EQ(std::memcmp(&b.start_date, &zero, sizeof zero), 0);
  EXPECT_EQ(std::memcmp(&b.updated_on, &zero, sizeof zero), 0);
}

TEST(OlveskReadsParse, ProjectsUtf8AnsiAndErrors) {
  const std::string utf8 =
      "<projects total_count=\"1\" offset=\"0\" limit=\"25\"><project><id>3</id><name>이슈</name>"
      "<identifier>issues</identifier><description>설명</description>"
      "<created_on>2024-01-02T03:04:05Z</created_on><updated_on>2024-02-03T00:00:00Z</updated_on>"
      "</project><project><name>no id</name></project></projects>";
  auto p = olvesk::ReadRedmineProjects(utf8);
  ASSERT_TRUE(p.parsed);
  EXPECT_EQ(p.paging.total_count, 1);
  // Unlike users and issues, a project without an id is not dropped here but comes back with id 0,
  // so the caller has to deal with it.
  ASSERT_EQ(p.projects.size(), 2u);
  EXPECT_EQ(p.projects[0].id, 3);
  EXPECT_EQ(p.projects[0].name, u"이슈");
  EXPECT_EQ(p.projects[0].identifier, u"issues");
  EXPECT_EQ(p.projects[0].description, u"설명");
  EXPECT_EQ(p.projects[0].created_on.wSecond, 5);
  EXPECT_EQ(p.projects[0].updated_on.wMonth, 2);
  EXPECT_EQ(p.projects[1].id, 0);

  // Not well-formed UTF-8: the ANSI code page.
  platform::SetAnsiCodeSetForTesting("CP949");
  // The CP949 bytes of the Korean name are not valid UTF-8, which is what sends the reader to the
  // ANSI code page chosen just above.
  const std::string ansi = platform::WideToAnsi(u"<projects><project><id>4</id><name>한글</name></project></projects>");
  p = olvesk::ReadRedmineProjects(ansi);
  // Called before the assertions, because a failing ASSERT leaves the test at once and CP949 would
  // then stay set for the tests that follow.
  platform::SetAnsiCodeSetForTesting("");
  ASSERT_EQ(p.projects.size(), 1u);
  EXPECT_EQ(p.projects[0].name, u"한글");
  // The root carries no total_count, offset or limit here, so the result is marked as not paged.
  EXPECT_FALSE(p.paging.paged);

  // Well-formed XML with another root counts as not parsed, so an error answer is not mistaken for
  // an empty project list.
  p = olvesk::ReadRedmineProjects("<errors type=\"array\"><error>Forbidden</error></errors>");
  EXPECT_FALSE(p.parsed);
  EXPECT_TRUE(p.projects.empty());
}

TEST(OlveskReadsParse, UntrustedDocuments) {
  // 5000 unclosed elements inside each other, to show that a deeply nested document is turned down
  // without exhausting the stack.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<issue>";
  // Each document goes through all four readers. The one with a zero byte is built with an
  // explicit length, since a plain literal would end at that byte.
  const std::string cases[] = {
      "",
      "Failed to query.",
      "<issues><issue><id>1</id>",  // cut off
      "<issues>" + deep,
      "<issues><issue><id>1</id><subject>" + std::string(1 << 20, 'x') + "</subject></issue></issues>",
      std::string("<issues><issue><id>1\0</id></issue></issues>", 40),
      "<!DOCTYPE issues [<!ENTITY e \"x\">]><issues><issue><id>&e;</id></issue></issues>",
      "<issues><issue><id>99999999999999999999</id><done_ratio>-1e999</done_ratio></issue></issues>",
  };
  for (const std::string& c : cases) {
    const auto issues = olvesk::ReadRedmineIssues(c);
    EXPECT_TRUE(olvesk::ReadRedmineUsers(c).empty());
    EXPECT_TRUE(olvesk::ReadRedmineMemberships(c).members.empty());
    EXPECT_TRUE(olvesk::ReadRedmineProjects(c).projects.empty());
    // Only the document with the 1 MiB subject is longer than 1 << 20 bytes; the nested one has
    // about 35000. So the size alone picks it out.
    if (c.size() > (1u << 20)) {  // a huge text is a text: read whole
      ASSERT_EQ(issues.size(), 1u);
      EXPECT_EQ(issues[0].subject.size(), 1u << 20);
    } else if (c.rfind("<issues><issue><id>9999", 0) == 0) {
      // An id that is present but too large reads as 0 and the issue is kept, whereas an issue
      // with no id element is skipped.
      ASSERT_EQ(issues.size(), 1u);
      EXPECT_EQ(issues[0].id, 0);  // out of range: 0
      EXPECT_EQ(issues[0].done_ratio, 0);
    } else {
      // Documents that are cut off, nested too deeply or otherwise broken give no issues at all,
      // not the ones that came before the damage.
      EXPECT_TRUE(issues.empty()) << c.substr(0, 40);
    }
  }
}

// The stand-in's own documents through RestClient.
TEST(OlveskReadsParse, StandInDocuments) {
  ASSERT_TRUE(kCurlReady);
  // The web server has to run before the Redmine routes are used, and Seed must fill in the data
  // before the first request.
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start());
  korvath::testing::RedmineServer redmine(api);
  redmine.Seed();
  const std::string base = redmine.base_url();
  // Each request uses a fresh RestClient, so no state carries over, and sends the admin key.
  auto get = [&](const std::string& url) {
    RestClient rc;
    rc.setRedmineAccessKeyA(korvath::testing::kRedmineAdminKey);
    return rc.get(url.c_str(), nullptr, "application/xml", nullptr, nullptr);
  };
  const auto issues = olvesk::ReadRedmineIssues(get(olvesk::RedmineIssuesUrl(base, 0, 1, 100, 1)).body);
  // One page of 100 holds all 30 issues of project 1, so no second request is needed.
  ASSERT_EQ(issues.size(), 30u);
  int second = 0;
  for (const redmine_issue_s& is : issues) {
    EXPECT_EQ(is.project.id, 1);
    EXPECT_TRUE(is.author.id == 5 || is.author.id == 6);
    if (!is.second_assignee.empty()) ++second;
  }
  EXPECT_EQ(second, 2);  // issues 3 and 4
  const auto members = olvesk::ReadRedmineMemberships(get(olvesk::RedmineMembershipsUrl(base, 1, 0, 100)).body);
  ASSERT_EQ(members.members.size(), 2u);
  EXPECT_EQ(members.paging.total_count, 2);
  // Starts as false, so the check fails as well when the group's membership is not in the list.
  bool group = false;
  for (const auto& m : members.members)
    if (m.id == korvath::testing::kRedmineGroupId) group = m.group;
  EXPECT_TRUE(group);
  const auto users = olvesk::ReadRedmineUsers(get(olvesk::RedmineUsersUrl(base, 100, 1)).body);
  EXPECT_EQ(users.size(), 4u);
}

// ---- the local store

class OlveskStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/olvesk_store_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    // Opens a new, empty database. No table is created here, so the store functions have to create
    // their own on the first write.
    ASSERT_EQ(sqlite3_open((dir_ + "/issues.db").c_str(), &db_), SQLITE_OK);
  }
  void TearDown() override {
    // The database is closed before its directory is deleted, so SQLite does not hold files that
    // are being removed.
    sqlite3_close(db_);
    std::system(("rm -rf " + dir_).c_str());
  }
  // Gives the first column of the first row as an integer. A statement that does not compile, for
  // example because a table is missing, or one without a row gives -1, which cannot be confused
  // with a real count of 0.
  int Count(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  std::string Text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    // "-" stands for a failed statement, no row or a NULL value, so an empty text in the table can
    // still be told apart.
    std::string out = "-";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The text belongs to the statement and is gone after this call, which is why it was copied
    // into out before. Finalizing a null statement does nothing.
    sqlite3_finalize(st);
    return out;
  }
  // The details of the query plan of `sql`, joined.
  std::string Plan(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    // SQLite gives one row per step of the plan, with the readable detail in column 3. If the
    // statement does not compile the result is empty, and a search for an index name in it fails.
    if (sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(st) == SQLITE_ROW)
      if (const unsigned char* d = sqlite3_column_text(st, 3)) out += reinterpret_cast<const char*>(d);
    sqlite3_finalize(st);
    return out;
  }
  // Builds an issue with most fields filled and varies only the id and the subject. start_date is
  // left unset on purpose of the checks below, where it must be stored as NULL.
  static redmine_issue_s Issue(int id) {
    redmine_issue_s is;
    is.id = id;
    is.project = {3, u"p"};
    is.tracker = {2, u"Feature"};
    is.status = {1, u"New"};
    is.priority = {2, u"Normal"};
    is.author = {5, u"김지수"};
    is.assigned = true;
    is.assignee = {6, u"이하늘"};
    is.second_assignee_id = 7;
    is.second_assignee = u"7";
    is.subject = u"제목 " + W(std::to_string(id));
    is.done_ratio = 30;
    is.estimated_hours_real = 2.5;
    is.estimated_hours = 2;
    // The third SYSTEMTIME field is the day of the week, left at 0, and the fourth is the day, so
    // this is 2025-03-01 09:00:00.
    is.created_on = SYSTEMTIME{2025, 3, 0, 1, 9, 0, 0, 0};
    is.updated_on = SYSTEMTIME{2025, 3, 0, 2, 9, 0, 0, 0};
    is.due_date = SYSTEMTIME{2025, 3, 0, 31, 0, 0, 0, 0};
    return is;
  }
  std::string dir_;
  sqlite3* db_ = nullptr;
};

TEST_F(OlveskStoreTest, IssuePageInOneTransaction) {
  std::vector<redmine_issue_s> page;
  for (int id = 1; id <= 5; ++id) page.push_back(Issue(id));
  EXPECT_EQ(olvesk::StoreRedmineIssues(db_, 4, page), 5);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT_ISSUE WHERE com_idx = 4"), 5);
  EXPECT_EQ(Text("SELECT title FROM WX_PROJECT_ISSUE WHERE issue_key = '3'"), "제목 3");
  // Joins the columns into one text so that a single comparison covers them. In SQL, joining with
  // NULL gives NULL, so without the ifnull the unset start_date would turn the whole result into
  // "-". The hours are stored from the real field, 2.5 and not 2.
  EXPECT_EQ(Text("SELECT project_idx || '/' || category_idx || '/' || category || '/' || status || '/' || "
                 "assignee_idx || '/' || assignee || '/' || sub_assignee_idx || '/' || reporter || '/' || "
                 "author_idx || '/' || priority_idx || '/' || done_ratio || '/' || estimated_hours || '/' || "
                 "due_date || '/' || reg_date || '/' || ifnull(start_date, 'none') FROM WX_PROJECT_ISSUE WHERE "
                 "issue_key = '2'"),
            "3/2/Feature/New/6/이하늘/7/김지수/5/2/30/2.5/2025-03-31/2025-03-01 09:00:00/none");
  EXPECT_EQ(sqlite3_get_autocommit(db_), 1);  // committed, no transaction left open
  // Each write's lookup by key goes through an index, not a scan of the table.
  EXPECT_NE(Plan("SELECT idx FROM WX_PROJECT_ISSUE WHERE com_idx = 4 AND issue_key = '3'").find("WX_PROJECT_ISSUE_KEY"),
            std::string::npos);

  // A write that fails rolls the whole page back.
  ASSERT_EQ(sqlite3_exec(db_,
                         "CREATE TRIGGER refuse BEFORE INSERT ON WX_PROJECT_ISSUE WHEN NEW.issue_key = '8' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  page.clear();
  for (int id = 6; id <= 9; ++id) page.push_back(Issue(id));
  // Issues 6 and 7 are written before the trigger refuses 8. RAISE(ABORT) undoes only the failing
  // insert, so the count stays at 5 only if the store function itself rolls back the transaction.
  // The -1 tells the caller that nothing of the page was kept.
  EXPECT_EQ(olvesk::StoreRedmineIssues(db_, 4, page), -1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT_ISSUE"), 5);
  EXPECT_EQ(sqlite3_get_autocommit(db_), 1);
  // Row by row, the writes before and after the refused one stay.
  EXPECT_EQ(olvesk::StoreRedmineIssues(db_, 4, page, false), 3);
  // Without the common transaction 6, 7 and 9 are stored and only 8 is lost: 5 rows from before
  // and 3 new ones make 8.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT_ISSUE"), 8);
  // A missing database gives the same -1 as a failed page, so the caller cannot tell the two apart
  // by the result.
  EXPECT_EQ(olvesk::StoreRedmineIssues(nullptr, 4, page), -1);
}

TEST_F(OlveskStoreTest, ProjectsInvalidatedOnlyWhenAsked) {
  // Ids 1 to 3 with the codes p1 to p3. The id becomes the idx column, by which the rows are
  // looked up below.
  std::vector<redmine_project_s> all(3);
  for (int i = 0; i < 3; ++i) {
    all[i].id = i + 1;
    all[i].identifier = W("p" + std::to_string(i + 1));
    all[i].name = u"프로젝트 " + W(std::to_string(i + 1));
  }
  // The last argument says that the list is complete. Only then may projects missing from it be
  // marked invalid; the result is the number of projects written.
  EXPECT_EQ(olvesk::StoreRedmineProjects(db_, 9, all, true), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE com_idx = 9 AND is_valid = 1 AND project_type = 1"), 3);
  EXPECT_EQ(Text("SELECT title || '/' || code FROM WX_PROJECT WHERE idx = 2"), "프로젝트 2/p2");
  // Holds project 1 only, and is stored twice below, first as a partial list and then as a
  // complete one.
  const std::vector<redmine_project_s> part(all.begin(), all.begin() + 1);
  // A partial read writes what it read and leaves the others valid.
  EXPECT_EQ(olvesk::StoreRedmineProjects(db_, 9, part, false), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1"), 3);
  // A complete read marks the ones the server no longer has stale.
  EXPECT_EQ(olvesk::StoreRedmineProjects(db_, 9, part, true), 1);
  // Projects 2 and 3 are marked with is_valid other than 1, and project 1, which was in the list,
  // stays valid.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WX_PROJECT WHERE is_valid = 1"), 1);
  EXPECT_EQ(Count("SELECT is_valid FROM WX_PROJECT WHERE idx = 1"), 1);
}

}  // namespace
