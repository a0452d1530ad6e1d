#pragma once
// RealRedmine: Debian's packaged Redmine 5 (packages `redmine`,
// `redmine-sqlite`, `ruby-webrick`) run from an instance of its own inside a
// test's temporary folder (link `testing::real_redmine`).
//
//   korvath::testing::RealRedmine redmine(korvath::testing::MakeTempDir("redmine"));
//   std::string error;
//   ASSERT_TRUE(redmine.Prepare(&error) && redmine.Start(&error)) << error;
//   rc.get((redmine.base_url() + "users/current.xml").c_str(), ...);
//
// The packaged tree is never written: the folder gets a Rails root of its own
// ("root": links to every entry of /usr/share/redmine, a "config" folder of
// links with a copy of application.rb so Rails takes this root, a "db"
// folder for the schema dump, a wrapper "Gemfile" that evaluates the
// package's and adds webrick and sqlite3) and the instance
// "root/instances/korvath" (REDMINE_INSTANCE) with its database.yml, sqlite3
// database, files, log, tmp and plugin assets. HOME, TMPDIR and Bundler's
// folders point into the folder too.
//
// Prepare: `rake db:migrate`, `rake redmine:load_default_data` (English) and
// a `rails runner` seed (below); with a template folder, the seeded database
// is kept there under a key of the package version, its migrations and the
// seed text, and later runs copy it instead. Start: `rails server -u webrick
// -b 127.0.0.1 -p <free port>` in a process group of its own, polled until
// users/current.xml answers the admin 200 (bounded); the destructor stops the
// group (TERM, then KILL). Nothing is skipped: a missing package is an error.
#include <sys/types.h>

#include <string>
#include <vector>

namespace korvath::testing {

// The seed, as a fresh database numbers it (the seed checks these ids).
inline constexpr int kRealRedmineAdminId = 1;
inline constexpr const char* kRealRedmineAdminLogin = "admin";
inline constexpr const char* kRealRedmineAdminPassword = "admin123";
inline constexpr const char* kRealRedmineAdminKey = "0123456789abcdef0123456789abcdef01234567";
// 김지수: Developer of project 1, Manager of project 2 (Developer may delete issues here).
inline constexpr int kRealRedmineDeveloperId = 5;
inline constexpr const char* kRealRedmineDeveloperLogin = "jskim";
inline constexpr const char* kRealRedmineDeveloperPassword = "jskim-pw5";
inline constexpr const char* kRealRedmineDeveloperKey = "5555555555aaaaaaaaaa5555555555aaaaaaaaaa";
// 이하늘: Reporter of project 1 through the group.
inline constexpr int kRealRedmineReporterId = 6;
inline constexpr const char* kRealRedmineReporterLogin = "hnlee";
inline constexpr const char* kRealRedmineReporterPassword = "hnlee-pw6";
inline constexpr const char* kRealRedmineReporterKey = "6666666666bbbbbbbbbb6666666666bbbbbbbbbb";
// 박민호: member of nothing.
inline constexpr int kRealRedmineOutsiderId = 7;
inline constexpr const char* kRealRedmineOutsiderKey = "7777777777cccccccccc7777777777cccccccccc";
inline constexpr int kRealRedmineGroupId = 8;         // 개발팀: user 6
inline constexpr int kRealRedminePublicProject = 1;   // "korvath" (Korvath), public
inline constexpr int kRealRedminePrivateProject = 2;  // "olvesk" (Olvesk), private
inline constexpr int kRealRedmineSeedIssue = 1;       // in project 1, by user 5, assigned to 5
inline constexpr const char* kRealRedmineSeedSubject = "First issue";

class RealRedmine {
 public:
  // `folder` (made if missing) holds everything the instance writes;
  // `templateFolder` (may be empty: none) keeps seeded databases between runs.
  explicit RealRedmine(std::string folder, std::string templateFolder = {});
  ~RealRedmine();
  RealRedmine(const RealRedmine&) = delete;
  RealRedmine& operator=(const RealRedmine&) = delete;

  // Empty when the packages and programs are there; else what is missing.
  static std::string MissingPackages();

  // Builds the instance and its seeded database; false with *error on failure.
  bool Prepare(std::string* error);
  // Starts the server and waits until it answers, at most `timeoutSeconds`.
  bool Start(std::string* error, int timeoutSeconds = 120);
  // Stops the server's process group; safe to call twice.
  void Stop();

  std::string base_url() const;  // "http://127.0.0.1:<port>/"
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  bool template_used() const { return template_used_; }
  double prepare_seconds() const { return prepare_seconds_; }
  double start_seconds() const { return start_seconds_; }
  const std::string& folder() const { return folder_; }
  std::string instance_folder() const;  // root/instances/korvath
  std::string database_path() const;
  // The end of the server's console output and of the instance's log.
  std::string LogTail(size_t bytes = 4000) const;
  // Runs a Ruby script with `rails runner` against the instance (the server
  // may be running); returns its exit status and the output in *output.
  int RunRunner(const std::string& script, std::string* output) const;

 private:
  bool BuildTree(std::string* error);
  // Starts Ruby with `args` in the root with the instance's environment, its
  // output appended to `logPath`, in a process group of its own; the child's id.
  pid_t RunRuby(const std::vector<std::string>& args, const std::string& logPath) const;

  std::string folder_;
  std::string template_folder_;
  std::string root_;
  std::string secret_;
  int port_ = 0;
  pid_t pid_ = -1;
  bool template_used_ = false;
  double prepare_seconds_ = 0;
  double start_seconds_ = 0;
};

}  // namespace korvath::testing
