#pragma once
// A throw-away CUPS server for printing tests: its own cupsd (cups-daemon) on a
// free port of 127.0.0.1, with every folder of its own below the test root,
// and one raw queue whose jobs are written to a file.
//
// The queue's device is a small backend of the fixture's own ServerBin
// ("kvfile:/path"): the scheduler's built-in file: device writes nothing for a
// raw queue when no CUPS filters are installed (cups-filters is not a
// dependency), while a backend receives the job's bytes as submitted. A job
// from Qt's CUPS print engine therefore lands in the file as the PDF Qt made.
//
// libcups reads CUPS_SERVER once per process, so the server must be started
// before anything asks for printers: register the environment at load time,
//   static auto* const kCups = ::testing::AddGlobalTestEnvironment(new korvath::testing::CupsEnvironment);
// and use CupsServer::Get() in the tests (null when cupsd could not start).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "free_port.h"
#include "test_env.h"

extern char** environ;

namespace korvath::testing {

class CupsServer {
 public:
  // The server of this process, started by CupsEnvironment; null when none runs.
  static CupsServer*& Instance() {
    static CupsServer* server = nullptr;
    return server;
  }
  static CupsServer* Get() { return Instance() && Instance()->pid_ > 0 ? Instance() : nullptr; }

  CupsServer() = default;
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;
  ~CupsServer() { Stop(); }

  // Starts cupsd, adds the queue and sets CUPS_SERVER; false (with `error`) when it cannot.
  bool Start(const std::string& queue = "kvtest") {
    namespace fs = std::filesystem;
    queue_ = queue;
    root_ = MakeTempDir("cups");
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd", "out", "bin/backend", "bin/daemon"})
      fs::create_directories(fs::path(root_) / sub);
    // Jobs run as the scheduler's user; the output folder must take their files.
    fs::permissions(fs::path(root_) / "out", fs::perms::all, fs::perm_options::replace);
    std::error_code ec;
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", fs::path(root_) / "bin/daemon/cups-exec", ec);
    const std::string backend = root_ + "/bin/backend/kvfile";
    WriteFile(backend,
              "#!/bin/sh\n"
              "# Writes the job to the file of the device URI (kvfile:/path), whole or not at all.\n"
              "if [ $# -eq 0 ]; then echo 'direct kvfile \"Unknown\" \"File\"'; exit 0; fi\n"
              "out=\"/${DEVICE_URI#kvfile:}\"\n"
              "out=\"/${out#\"${out%%[!/]*}\"}\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi && mv \"$out.part\" "
              "\"$out\"\n");
    // Owned by root and private: the scheduler then runs it as root and accepts its permissions.
    ::chmod(backend.c_str(), 0700);
    // A free port can be taken by another test's server before ours binds it:
    // such a start is retried on another port.
    if (::access("/usr/sbin/cupsd", X_OK) != 0) return Fail("cupsd is not installed");
    std::string host;
    for (int attempt = 0;; ++attempt) {
      port_ = FreeLoopbackPort();
      if (port_ <= 0) return Fail("no free port");
      host = "127.0.0.1:" + std::to_string(port_);
      if (StartOn(host)) break;
      if (attempt == 4) return Fail("cupsd does not answer on " + host + ": " + ReadFile(root_ + "/log/error_log"));
      Stop();
    }
    ::setenv("CUPS_SERVER", host.c_str(), 1);
    output_ = root_ + "/out/" + queue_ + ".prn";
    const std::string add = "/usr/sbin/lpadmin -h " + host + " -p " + queue_ + " -E -v kvfile:" + output_ +
                            " -m raw >/dev/null 2>&1";
    if (std::system(add.c_str()) != 0) return Fail("lpadmin could not add the queue");
    return true;
  }

  // Writes the configuration for `host`, starts cupsd and waits until it, and
  // not another program, listens there.
  bool StartOn(const std::string& host) {
    WriteFile(root_ + "/cupsd.conf",
              "Listen " + host +
                  "\nBrowsing No\nBrowseLocalProtocols none\nDefaultAuthType None\nWebInterface No\n"
                  "LogLevel info\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n");
    WriteFile(root_ + "/cups-files.conf", "FileDevice Yes\nServerRoot " + root_ + "\nServerBin " + root_ +
                                              "/bin\nRequestRoot " + root_ + "/spool\nCacheDir " + root_ +
                                              "/cache\nStateDir " + root_ + "/state\nTempDir " + root_ +
                                              "/tmp\nAccessLog " + root_ + "/log/access_log\nErrorLog " + root_ +
                                              "/log/error_log\nPageLog " + root_ + "/log/page_log\nPrintcap " +
                                              root_ + "/printcap\nUser lp\nGroup lp\nSystemGroup root\n");
    const std::string conf = root_ + "/cupsd.conf", files = root_ + "/cups-files.conf";
    const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    if (::access(argv[0], X_OK) != 0) return false;
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      pid_ = -1;
      return false;
    }
    return WaitForPort();
  }

  // Adds a further raw queue (its jobs go to out/<name>.prn); false when lpadmin fails.
  bool AddQueue(const std::string& name) const {
    if (pid_ <= 0) return false;
    const std::string add = "/usr/sbin/lpadmin -h " + Host() + " -p " + name + " -E -v kvfile:" + root_ + "/out/" +
                            name + ".prn -m raw >/dev/null 2>&1";
    return std::system(add.c_str()) == 0;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  const std::string& Queue() const { return queue_; }
  // Where the queue's jobs go (each job replaces the last one's file).
  const std::string& OutputFile() const { return output_; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  const std::string& Error() const { return error_; }

  // Waits until a job's output is in place; false after `seconds`.
  bool WaitForOutput(int seconds = 20) const {
    for (int i = 0; i < seconds * 20; ++i) {
      if (std::filesystem::exists(output_)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Jobs the queue has had (completed or not), as lpstat lists them; -1 when lpstat fails.
  int JobCount() const {
    const std::string command = "/usr/bin/lpstat -h " + Host() + " -W all -o " + queue_ + " 2>/dev/null";
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    int lines = 0;
    for (int c; (c = std::fgetc(p)) != EOF;) lines += c == '\n';
    return ::pclose(p) == 0 ? lines : -1;
  }
  void ClearOutput() const {
    std::error_code ec;
    std::filesystem::remove(output_, ec);
  }

 private:
  bool Fail(const std::string& why) {
    error_ = why;
    Stop();
    return false;
  }
  bool WaitForPort() const {
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return false;  // it ended
      const int s = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<uint16_t>(port_));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      ::close(s);
      if (up) return OwnsListeningPort();
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }
  // Whether our cupsd holds the socket listening on 127.0.0.1:port_ (from
  // /proc/net/tcp and its open descriptors); true when /proc cannot tell.
  bool OwnsListeningPort() const {
    std::FILE* f = std::fopen("/proc/net/tcp", "r");
    if (!f) return true;
    char line[512];
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", static_cast<unsigned>(port_));
    std::string inode;
    while (std::fgets(line, sizeof line, f)) {
      char local[64] = {}, remote[64] = {}, state[8] = {};
      unsigned long ino = 0;
      if (std::sscanf(line, " %*d: %63s %63s %7s %*s %*s %*s %*s %*s %lu", local, remote, state, &ino) != 4) continue;
      if (std::strcmp(local, wanted) == 0 && std::strcmp(state, "0A") == 0) inode = std::to_string(ino);
    }
    std::fclose(f);
    if (inode.empty()) return true;
    std::error_code ec;
    const std::string link = "socket:[" + inode + "]";
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec))
      if (std::filesystem::read_symlink(fd.path(), ec).string() == link) return true;
    return false;
  }

  pid_t pid_ = -1;
  int port_ = 0;
  std::string root_, queue_, output_, error_;
};

// Starts the process's CupsServer before the first test and stops it after the last.
class CupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    server_ = std::make_unique<CupsServer>();
    if (server_->Start()) CupsServer::Instance() = server_.get();
    else std::fprintf(stderr, "throw-away cupsd not started: %s\n", server_->Error().c_str());
  }
  void TearDown() override {
    CupsServer::Instance() = nullptr;
    server_.reset();
  }

 private:
  std::unique_ptr<CupsServer> server_;
};

// The opposite: CUPS_SERVER set to a free port of 127.0.0.1 where no server
// listens, so there is no default queue and the printer list is empty. Register
// it at load time like CupsEnvironment.
class NoCupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string server = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
    ::setenv("CUPS_SERVER", server.c_str(), 1);
  }
};

}  // namespace korvath::testing
