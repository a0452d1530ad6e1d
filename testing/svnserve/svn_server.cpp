// Test Subversion server: svnadmin, svn over file:// and an svnserve child.
#include "svn_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace korvath::testing {

namespace {

bool WriteText(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// A port that was free a moment ago.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(a);
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
  close(fd);
  return ok;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const std::string& folder, std::string* output) {
  if (args.empty()) return -1;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return -1;
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof(buf))) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SvnServer::~SvnServer() {
  Stop();
  std::error_code ec;
  if (!base_.empty()) fs::remove_all(base_, ec);
}

bool SvnServer::Start(std::string* error) {
  Stop();
  if (base_.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "kv-svn-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      if (error) *error = "mkdtemp failed";
      return false;
    }
    base_ = tmpl;
    fs::create_directories(base_ + "/root");
    fs::create_directories(base_ + "/wc");
  }
  for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
    const int port = FreePort();
    if (port <= 0) continue;
    std::vector<std::string> args = {"svnserve",      "-d", "--foreground", "-r", base_ + "/root", "--listen-host",
                                     "127.0.0.1", "--listen-port", std::to_string(port)};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) break;
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
      }
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool up = false;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) break;  // ended: the port was taken after all
      if (Accepts(port)) {
        up = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (up) {
      pid_ = pid;
      port_ = port;
    } else {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  if (pid_ <= 0 && error) *error = "svnserve did not come up (subversion installed?)";
  return pid_ > 0;
}

void SvnServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  port_ = 0;
}

std::string SvnServer::Url(const std::string& name) const {
  return "svn://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::string SvnServer::FileUrl(const std::string& name) const { return "file://" + base_ + "/root/" + name; }

bool SvnServer::CreateRepository(const std::string& name, std::string* error) {
  const std::string repo = base_ + "/root/" + name;
  std::string out;
  if (RunProgram({"svnadmin", "create", repo}, "", &out) != 0) {
    if (error) *error = "svnadmin create: " + out;
    return false;
  }
  const std::string hook = repo + "/hooks/pre-revprop-change";
  WriteText(hook, "#!/bin/sh\nexit 0\n");
  chmod(hook.c_str(), 0755);
  WriteText(repo + "/conf/svnserve.conf",
            "[general]\nanon-access = none\nauth-access = write\npassword-db = passwd\nrealm = korvath-test\n");
  WriteText(repo + "/conf/passwd", "[users]\n" + user_ + " = " + password_ + "\n");
  const std::string wc = base_ + "/wc/" + name;
  if (RunProgram({"svn", "checkout", "--non-interactive", "-q", FileUrl(name), wc}, "", &out) != 0) {
    if (error) *error = "svn checkout: " + out;
    return false;
  }
  return true;
}

bool SvnServer::Commit(const std::string& name, const SvnCommit& commit, int* revision, std::string* error) {
  const std::string wc = base_ + "/wc/" + name;
  std::string out;
  auto fail = [&](const char* step) {
    if (error) *error = std::string(step) + ": " + out;
    return false;
  };
  for (const std::string& f : commit.folders)
    if (RunProgram({"svn", "mkdir", "-q", "--parents", f}, wc, &out) != 0) return fail("svn mkdir");
  for (const auto& [path, content] : commit.files) {
    if (!WriteText(fs::path(wc) / path, content)) return fail("write");
    // A file already under version control makes `svn add` fail: that is fine.
    RunProgram({"svn", "add", "-q", "--parents", path}, wc, &out);
  }
  for (const std::string& r : commit.removed)
    if (RunProgram({"svn", "rm", "-q", r}, wc, &out) != 0) return fail("svn rm");
  if (RunProgram({"svn", "commit", "-q", "--non-interactive", "--username", commit.author, "-m", commit.message},
                 wc, &out) != 0)
    return fail("svn commit");
  if (RunProgram({"svnlook", "youngest", base_ + "/root/" + name}, "", &out) != 0) return fail("svnlook");
  const int rev = std::atoi(out.c_str());
  if (!commit.date.empty() &&
      RunProgram({"svn", "propset", "-q", "--revprop", "-r", std::to_string(rev), "svn:date", commit.date,
                  FileUrl(name)},
                 "", &out) != 0)
    return fail("svn propset");
  RunProgram({"svn", "update", "-q"}, wc, &out);
  if (revision) *revision = rev;
  return true;
}

}  // namespace korvath::testing
