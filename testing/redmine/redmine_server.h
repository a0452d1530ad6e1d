#pragma once
// RedmineServer: a stateful stand-in of a Redmine 5 server's REST interface,
// installed on a WebApiStandIn (link `testing::redmine`). It keeps users,
// groups, projects, memberships, issues and uploads, answers the XML
// documents in Redmine's shapes and changes its state on POST, PUT and
// DELETE, so a client's reads show what its writes did.
//
//   korvath::testing::WebApiStandIn api;  api.Start();
//   korvath::testing::RedmineServer redmine(api);
//   redmine.Seed();  // the standard data below
//   RestClient rc;  rc.setRedmineAccessKeyA(korvath::testing::kRedmineAdminKey);
//   rc.get((redmine.base_url() + "issues.xml?status_id=*").c_str(), nullptr, "application/xml", nullptr, nullptr);
//
// Paths (behind base_url(), ".xml" documents; writes also take ".json"):
//   GET    users/current.xml             the caller (with api_key); 401 for nobody
//   GET    users.xml                     users of "status" (1 active by default, empty: all);
//                                        401 for nobody, 403 without admin rights
//   GET    users/<id>.xml                one user (admins, or the user itself), else 403/404
//   GET    projects.xml                  the projects the caller may see
//   GET    projects/<id|identifier>.xml  one project
//   GET    projects/<id|identifier>/memberships.xml
//   GET    issues.xml                    filters project_id (id or identifier), status_id
//                                        ("open" by default, "closed", "*", ids joined by '|'),
//                                        tracker_id, assigned_to_id ("me" too), author_id;
//                                        sort ("col[:desc],..." of id, project, tracker, status,
//                                        priority, subject, author, assigned_to, category,
//                                        start_date, due_date, done_ratio, created_on,
//                                        updated_on; default id:desc, id:desc breaks ties)
//   GET    issues/<id>.xml               one issue, with its attachments
//   POST   issues.xml|json               201 with the new issue (the ".json" reply holds its id
//                                        only), 422 with Redmine's errors document; uploads
//                                        entries take the uploads of their tokens (unknown or
//                                        used tokens are passed over, as Redmine does)
//   PUT    issues/<id>.xml|json          204
//   DELETE issues/<id>.xml|json          204
//   POST   uploads.xml|json              application/octet-stream only (else 406); 201 with
//                                        <upload><id>N</id><token>N.<64 hex></token></upload>,
//                                        the hex being the SHA-256 of the bytes
// Lists carry total_count, offset and limit on the array root; offset and
// limit come from the query (limit 25 by default, 1..100 kept, larger cut to
// 100, a smaller one gives 25; a negative offset is 0; "page" gives
// offset = (page - 1) * limit when no offset is given).
//
// The caller, as Redmine finds it: the "key" query value, else the
// X-Redmine-API-Key header, else Basic authentication (login and password, or
// an API key as the login). An unknown key or a wrong password leaves the
// caller anonymous, as in Redmine: reads open to everyone still answer (with
// the public view), users/current.xml and writes answer 401 (with
// WWW-Authenticate). SetLoginRequired(true) answers 401 to every anonymous
// request. A project is seen by admins, by its
// members (directly or through a group) and, when public, by everyone; a
// write on an issue needs admin rights or membership of its project (403).
// Unknown paths and records give 404; malformed bodies 400.
//
// Every request is also recorded as a RedmineCall (who was answered what).
// Handlers run on the stand-in's threads; every member here is thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "webapi_standin.h"

namespace korvath::testing {

struct RedmineUser {
  int id = 0;
  std::string login{};
  std::string password{};
  std::string firstname{};
  std::string lastname{};
  std::string mail{};
  std::string api_key{};  // 40 hex characters in Redmine; any text here
  bool admin = false;
  int status = 1;            // 1 active, 2 registered, 3 locked (locked users cannot authenticate)
  std::string created_on{};  // "YYYY-MM-DDThh:mm:ssZ"; empty: the server's clock
};

struct RedmineGroup {
  int id = 0;
  std::string name{};
  std::vector<int> user_ids{};
};

struct RedmineProject {
  int id = 0;
  std::string identifier{};
  std::string name{};
  std::string description{};
  bool is_public = true;
  int status = 1;
  std::string created_on{};
  std::string updated_on{};
};

struct RedmineRole {
  int id = 0;
  std::string name{};
};

// A member of a project: a user (user_id) or a group (group_id).
struct RedmineMembership {
  int id = 0;  // 0: the next free id
  int project_id = 0;
  int user_id = 0;
  int group_id = 0;
  std::vector<RedmineRole> roles{};
};

struct RedmineCustomValue {
  int id = 0;
  std::string name{};
  std::string value{};
};

struct RedmineAttachment {
  int id = 0;  // the upload's id
  std::string filename{};
  std::string description{};
  std::string content_type{};
  std::size_t filesize = 0;
};

struct RedmineIssue {
  int id = 0;  // 0: the next free id
  int project_id = 0;
  int tracker_id = 1;
  int status_id = 1;
  int priority_id = 2;
  int author_id = 0;
  int assigned_to_id = 0;  // 0: nobody (a user or group id otherwise)
  int category_id = 0;     // 0: none
  std::string subject{};
  std::string description{};
  std::string start_date{};  // "YYYY-MM-DD", empty: none
  std::string due_date{};
  int done_ratio = 0;
  std::optional<double> estimated_hours{};
  bool is_private = false;
  std::vector<RedmineCustomValue> custom_fields{};
  std::string created_on{};  // empty: the server's clock
  std::string updated_on{};
  std::string closed_on{};
  std::vector<RedmineAttachment> attachments{};
};

struct RedmineUpload {
  int id = 0;
  std::string token{};
  std::string filename{};  // the "filename" query value
  std::string content_type{};
  std::string bytes{};
  int user_id = 0;
  int issue_id = 0;  // 0 until an issue takes it
};

// One request as the stand-in judged it.
struct RedmineCall {
  std::string method;
  std::string path;   // behind the base path, e.g. "issues/7.json" (the whole path when outside it)
  std::string query;  // raw
  int user_id = 0;    // the authenticated caller, 0 for nobody
  int status = 0;     // the HTTP status answered
};

// The data of Seed().
inline constexpr int kRedmineAdminId = 1;
inline constexpr const char* kRedmineAdminKey = "0123456789abcdef0123456789abcdef01234567";
inline constexpr int kRedmineDeveloperId = 5;  // 김지수, member of project 1 ("korvath")
inline constexpr const char* kRedmineDeveloperKey = "5555555555aaaaaaaaaa5555555555aaaaaaaaaa";
inline constexpr int kRedmineReporterId = 6;  // 이하늘, member of project 1 through the group 10
inline constexpr const char* kRedmineReporterKey = "6666666666bbbbbbbbbb6666666666bbbbbbbbbb";
inline constexpr int kRedmineOutsiderId = 7;  // 박민호, member of nothing
inline constexpr const char* kRedmineOutsiderKey = "7777777777cccccccccc7777777777cccccccccc";
inline constexpr int kRedmineGroupId = 10;        // 개발팀: user 6
inline constexpr int kRedminePublicProject = 1;   // "korvath", public, 30 issues (ids 1..30)
inline constexpr int kRedminePrivateProject = 2;  // "olvesk", private, 3 issues (ids 31..33)

class RedmineServer {
 public:
  static constexpr int kDefaultLimit = 25;
  static constexpr int kMaxLimit = 100;

  // Installs the handler of every path under `basePath` ("/" or "/redmine/")
  // on `api`, which must outlive this.
  explicit RedmineServer(WebApiStandIn& api, std::string basePath = "/");
  ~RedmineServer();
  RedmineServer(const RedmineServer&) = delete;
  RedmineServer& operator=(const RedmineServer&) = delete;

  // The URL the client prefixes its paths with (ends in '/').
  std::string base_url() const;

  // Seeds: users 1 (admin "admin"/"admin123"), 5 ("jskim"/"pw5"), 6 ("hnlee"/"pw6"),
  // 7 ("mhpark"/"pw7"); group 10 with user 6; project 1 "korvath" (public) with
  // members 5 (Developer) and group 10 (Reporter); project 2 "olvesk" (private)
  // with member 5 (Manager); issues 1..30 in project 1 (every fifth closed,
  // authors alternating 5 and 6, issues 3 and 4 carrying a "2차 담당자" field)
  // and 31..33 in project 2. Clock "2025-03-09T09:00:00Z".
  void Seed();

  void AddUser(const RedmineUser& user);
  void AddGroup(const RedmineGroup& group);
  void AddProject(const RedmineProject& project);
  void AddMembership(const RedmineMembership& membership);
  int AddIssue(const RedmineIssue& issue);  // returns its id
  void SetLoginRequired(bool required);
  void SetNow(const std::string& utc);            // "YYYY-MM-DDThh:mm:ssZ" stamped on changes
  void SetAttachmentMaxBytes(std::size_t bytes);  // 5 MiB by default (Redmine's 5120 KB)

  std::vector<RedmineIssue> issues() const;  // by id
  std::optional<RedmineIssue> issue(int id) const;
  std::vector<RedmineUpload> uploads() const;
  std::vector<RedmineCall> calls() const;
  void ClearCalls();

  struct State;

 private:
  WebApiStandIn& api_;
  std::string base_path_;
  std::shared_ptr<State> state_;
};

}  // namespace korvath::testing
