#pragma once
// A temporary Git repository with a bare local origin, for tests of code that
// reads commits and fetches: Debian git, run through the shell with a fixed
// author, committer and date and without the system's configuration.
//
//   GitRepoFixture repo(MakeTempDir("repo"));   // <dir>/work (branch main, one commit)
//   repo.Commit("second", {{"a.txt", "1"}});    // committed in the working clone
//   const std::string id = repo.PushFromOtherClone("upstream", {{"b.txt", "2"}});
//   repo.Rev("origin/main");                    // the old id until a fetch ran in work()
//
// The working clone tracks the origin's main; PushFromOtherClone commits in a
// second clone and pushes it to the origin, so only a fetch in the working
// clone moves its origin/main.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "test_env.h"
#include "test_helpers.h"

namespace korvath::testing {

class GitRepoFixture {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;

  explicit GitRepoFixture(const std::string& root) : root_(root) {
    std::filesystem::create_directories(root_);
    Git(root_, "init -q --bare -b main origin.git");
    Git(root_, "clone -q origin.git work");
    Git(work(), "checkout -q -B main");
    Commit("first", {{"README", "first\n"}});
    Git(work(), "push -q -u origin main");
  }

  // The working clone (the folder that holds ".git").
  std::string work() const { return root_ + "/work"; }
  std::string origin() const { return root_ + "/origin.git"; }

  // Writes the files (folders made) into the working clone and commits them.
  void Commit(const std::string& message, const Files& files = {}) { CommitIn(work(), message, files); }

  void Push() { Git(work(), "push -q origin main"); }

  // A commit made in a second clone and pushed to the origin; its full id.
  std::string PushFromOtherClone(const std::string& message, const Files& files = {}) {
    const std::string other = root_ + "/other";
    if (!std::filesystem::exists(other)) Git(root_, "clone -q origin.git other");
    Git(other, "pull -q origin main");
    CommitIn(other, message, files);
    Git(other, "push -q origin main");
    return RevIn(other, "HEAD");
  }

  // The full id of a revision of the working clone ("HEAD", "origin/main").
  std::string Rev(const std::string& rev) const { return RevIn(work(), rev); }

  // Runs git with `args` (a shell text) in `dir`.
  static void Git(const std::string& dir, const std::string& args) {
    int rc = -1;
    Shell("cd " + Quote(dir) + " && " + Env() + " git " + args, &rc);
    ASSERT_EQ(rc, 0) << "git " << args << " in " << dir;
  }

  static std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
      if (c == '\'') {
        out += "'\\''";
      } else {
        out.push_back(c);
      }
    }
    return out + "'";
  }

 private:
  static std::string Env() {
    return "GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_AUTHOR_NAME=Fixture "
           "GIT_AUTHOR_EMAIL=f@example.com GIT_COMMITTER_NAME=Fixture GIT_COMMITTER_EMAIL=f@example.com "
           "GIT_AUTHOR_DATE=2024-01-01T00:00:00+09:00 GIT_COMMITTER_DATE=2024-01-01T00:00:00+09:00";
  }

  void CommitIn(const std::string& dir, const std::string& message, const Files& files) {
    for (const auto& [name, content] : files) WriteFile(dir + "/" + name, content);
    Git(dir, "add -A");
    Git(dir, "commit -q --allow-empty -m " + Quote(message));
  }

  static std::string RevIn(const std::string& dir, const std::string& rev) {
    std::string id = Shell("git -C " + Quote(dir) + " rev-parse " + Quote(rev));
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    return id;
  }

  std::string root_;
};

}  // namespace korvath::testing
