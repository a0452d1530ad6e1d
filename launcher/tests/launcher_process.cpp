/*
 * Prepares a private copy of the built program folder for a test and runs the launcher from it as
 * a child process. After Start, a reader thread cuts the child's joined output and error streams
 * into lines, which it shares with the waiting methods under one mutex. WaitForLine sleeps until a
 * matching line or the end of output arrives. Wait collects the exit code, or kills the child when
 * time runs out, and then joins the reader.
 */
#include "launcher_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "test_env.h"

extern char** environ;

namespace launcher_test {

namespace {

// A file that can't be opened or has fewer than four bytes counts as no program, so it is copied
// and not linked.
bool IsElf(const std::filesystem::path& p) {
  static const char kElf[4] = {0x7f, 'E', 'L', 'F'};
  char magic[4] = {};
  std::ifstream in(p, std::ios::binary);
  return in.read(magic, 4) && std::memcmp(magic, kElf, 4) == 0;
}

// The stage's programs and libraries (over 600 MB in a sanitizer build) are
// hard-linked into the copy, so that the many launcher tests running side by
// side do not fill the disk; every other file is copied. No test writes into
// a program or library of its copy: the ones it adds get names of their own.
void CopyStage(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / e.path().lexically_relative(from);
    // Tested first, because the directory and file checks follow links and would turn a linked
    // library into a second full entry.
    if (e.is_symlink()) {
      fs::copy_symlink(e.path(), target);
    } else if (e.is_directory()) {
      fs::create_directories(target);
    } else if (e.is_regular_file()) {
      std::error_code linked;
      const bool elf = IsElf(e.path());
      if (elf) fs::create_hard_link(e.path(), target, linked);
      // Linking fails, for example, when the copy lies on another file system; then the program is
      // copied after all.
      if (!elf || linked) fs::copy_file(e.path(), target);
    }
  }
}

}  // namespace

// An empty initRun keeps the stage's own start settings. The database and logs are removed so that
// the test begins without earlier data.
std::string MakeStageCopy(const std::string& hint, const std::string& initRun) {
  const std::string dir = korvath::testing::MakeTempDir(hint) + "/Korvath";
  CopyStage(KV_STAGE_DIR, dir);
  std::filesystem::remove(dir + "/Settings/data.db");
  std::filesystem::remove_all(dir + "/logs");
  if (!initRun.empty()) korvath::testing::WriteFile(dir + "/Settings/vexa_init_run.txt", initRun);
  return dir;
}

// A zero timeout collects a child that has ended and kills one still running. The reader must be
// finished before its descriptor is closed.
LauncherProcess::~LauncherProcess() {
  if (pid_ > 0 && Wait(std::chrono::milliseconds(0)) < 0) {
    // Wait() killed it.
  }
  if (reader_.joinable()) reader_.join();
  if (fd_ >= 0) ::close(fd_);
}

// Call it once per object: assigning a new thread over a running one ends the program.
bool LauncherProcess::Start(const std::string& programFolder, const std::vector<std::string>& args) {
  int p[2];
  // Close-on-exec keeps other child processes from inheriting the write end, which would hold back
  // the end of output. The copies made for 1 and 2 stay open in the child.
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  const std::string exe = programFolder + "/Korvath";
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, p[1], 1);
  posix_spawn_file_actions_adddup2(&actions, p[1], 2);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(p[1]);
  if (rc != 0) {
    ::close(p[0]);
    return false;
  }
  pid_ = pid;
  fd_ = p[0];
  reader_ = std::thread([this] {
    // Holds an unfinished line between reads: from "ab\ncd", "ab" is stored and "cd" waits for its
    // line break.
    std::string pending;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      std::lock_guard lock(mutex_);
      while ((nl = pending.find('\n')) != std::string::npos) {
        lines_.push_back(pending.substr(0, nl));
        pending.erase(0, nl + 1);
      }
      cv_.notify_all();
    }
    std::lock_guard lock(mutex_);
    if (!pending.empty()) lines_.push_back(pending);
    eof_ = true;
    cv_.notify_all();
  });
  return true;
}

// Searches from the first line on, so text printed before the call counts too.
bool LauncherProcess::WaitForLine(const std::string& text, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  size_t seen = 0;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    for (; seen < lines_.size(); ++seen)
      if (lines_[seen].find(text) != std::string::npos) return true;
    if (eof_) return false;
    if (cv_.wait_until(lock, deadline) == std::cv_status::timeout) {
      // Lines may have arrived while the lock was being taken back, so they get one last look.
      for (; seen < lines_.size(); ++seen)
        if (lines_[seen].find(text) != std::string::npos) return true;
      return false;
    }
  }
}

// Returns the exit code, 128 plus the signal number (139 for signal 11), or -1 if nothing was
// started or the child had to be killed.
int LauncherProcess::Wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return -1;
  // A collected process id may be reused by the system, so it isn't waited for again.
  if (reaped_) return exitCode_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      reaped_ = true;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      // Joining first makes the lines complete by the time the caller sees the exit code.
      if (reader_.joinable()) reader_.join();
      return exitCode_;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  reaped_ = true;
  exitCode_ = -1;
  if (reader_.joinable()) reader_.join();
  return -1;
}

std::vector<std::string> LauncherProcess::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::string LauncherProcess::Output() const {
  std::string all;
  for (const auto& l : Lines()) all += l + "\n";
  return all;
}

// To check the order of two lines, pass the first one's index as from; a negative from starts at
// 0.
int LauncherProcess::IndexOf(const std::string& text, int from) const {
  const auto lines = Lines();
  for (size_t i = static_cast<size_t>(std::max(0, from)); i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

}  // namespace launcher_test
