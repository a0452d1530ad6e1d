// Test FTP server: a pyftpdlib child process.
#include "ftp_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace korvath::testing {

namespace {

// Reads the child's first line ("READY <port>") within the time limit.
bool ReadReadyLine(int fd, int* port, std::string* error) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
  std::string line;
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    const int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (poll(&p, 1, wait > 0 ? wait : 0) <= 0) continue;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n <= 0) break;
    if (c == '\n') {
      if (line.rfind("READY ", 0) == 0) {
        *port = std::atoi(line.c_str() + 6);
        return *port > 0;
      }
      line.clear();
      continue;
    }
    line.push_back(c);
  }
  if (error) *error = "the FTP server did not report ready (python3-pyftpdlib installed?)";
  return false;
}

}  // namespace

FtpServer::~FtpServer() {
  Stop();
  std::error_code ec;
  if (!base_.empty()) fs::remove_all(base_, ec);
}

bool FtpServer::Start(const FtpServerOptions& options, std::string* error) {
  Stop();
  if (base_.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "kv-ftp-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      if (error) *error = "mkdtemp failed";
      return false;
    }
    base_ = tmpl;
    root_ = base_ + "/root";
    log_ = base_ + "/commands.log";
    fs::create_directories(root_);
  }
  std::vector<std::string> args = {"/usr/bin/python3", KV_FTP_SERVER_SCRIPT, "--root", root_, "--user", user_,
                                    "--password", password_, "--log", log_};
  if (!options.cert_path.empty()) {
    args.insert(args.end(), {"--cert", options.cert_path, "--key", options.key_path});
    if (options.tls_required) args.push_back("--tls-required");
  }
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    if (error) *error = "pipe failed";
    return false;
  }
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    if (error) *error = "fork failed";
    return false;
  }
  if (pid == 0) {
    // The server goes when the test program goes, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    dup2(out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  pid_ = pid;
  const bool ready = ReadReadyLine(out[0], &port_, error);
  close(out[0]);
  if (!ready) Stop();
  return ready;
}

void FtpServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  port_ = 0;
}

std::vector<std::string> FtpServer::Commands() const {
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void FtpServer::ClearCommands() { std::ofstream(log_, std::ios::trunc); }

bool FtpServer::WriteFile(const std::string& rel, const std::string& bytes) const {
  const fs::path p = fs::path(root_) / rel;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

bool FtpServer::ReadFile(const std::string& rel, std::string* bytes) const {
  std::ifstream in(fs::path(root_) / rel, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

bool FtpServer::Exists(const std::string& rel) const {
  std::error_code ec;
  return fs::exists(fs::path(root_) / rel, ec);
}

bool FtpServer::IsFolder(const std::string& rel) const {
  std::error_code ec;
  return fs::is_directory(fs::path(root_) / rel, ec);
}

bool FtpServer::MakeFolder(const std::string& rel) const {
  std::error_code ec;
  fs::create_directories(fs::path(root_) / rel, ec);
  return !ec;
}

void FtpServer::ClearTree() const {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root_, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace korvath::testing
