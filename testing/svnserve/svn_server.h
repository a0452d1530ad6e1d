#pragma once
// Test Subversion server: repositories made with `svnadmin create` under a
// temporary root, filled through file:// working copies (fixed authors,
// messages and, through a permissive pre-revprop-change hook, fixed svn:date
// values), served by `svnserve -d --foreground` on 127.0.0.1 and a free port.
// Every repository gets a conf/svnserve.conf (anon-access = none,
// auth-access = write, password-db = passwd) and a passwd file with one user.
//
// Start one server per test program and share it; it dies with the process
// that started it.
#include <sys/types.h>

#include <string>
#include <vector>

namespace korvath::testing {

// One commit: files written (added when new) and paths removed, in a working
// copy of the repository, committed by `author` with `message`, then dated.
struct SvnCommit {
  std::string author;
  std::string message;
  std::string date;  // svn:date, e.g. "2026-03-04T20:00:00.000000Z"; empty: the commit's own time
  std::vector<std::string> folders;                           // made (svn mkdir --parents)
  std::vector<std::pair<std::string, std::string>> files;     // relative path, content
  std::vector<std::string> removed;                           // svn rm
};

class SvnServer {
 public:
  SvnServer() = default;
  ~SvnServer();
  SvnServer(const SvnServer&) = delete;
  SvnServer& operator=(const SvnServer&) = delete;

  // Makes the root folder and starts svnserve; false (and `error`) when it
  // does not accept connections within 10 s.
  bool Start(std::string* error);
  void Stop();
  bool running() const { return pid_ > 0; }

  // A new repository `name` with its server configuration and a working copy.
  bool CreateRepository(const std::string& name, std::string* error);
  // Commits into the repository; the new revision goes to *revision.
  bool Commit(const std::string& name, const SvnCommit& commit, int* revision, std::string* error);

  int port() const { return port_; }
  const std::string& base() const { return base_; }  // temporary folder (free for the test's own files)
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }
  std::string Url(const std::string& name) const;   // svn://127.0.0.1:<port>/<name>
  std::string FileUrl(const std::string& name) const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string base_;  // root/ (served), wc/ (working copies), config/ (client settings)
  std::string user_ = "kvuser";
  std::string password_ = "kv-Svn Secret&7";
};

// Runs a program from an argument vector (no shell) in `folder` (empty: the
// current one), standard input from /dev/null; its standard output and error
// go to *output when given. Returns the exit code, -1 when it could not run.
int RunProgram(const std::vector<std::string>& args, const std::string& folder, std::string* output);

}  // namespace korvath::testing
