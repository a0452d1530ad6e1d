#pragma once
// The Git server's command files for the tests: the start script prints the
// lines the test gives it and serves the Git folder's bare repositories with
// git daemon on a free loopback port until the stop script ends it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "free_port.h"
#include "test_env.h"
#include "test_helpers.h"

namespace launcher_test {

struct ServerScripts {
  std::string root, start, stop, lines;
  int port = 0;
  explicit ServerScripts(const std::string& dir) {
    using korvath::testing::Shell;
    using korvath::testing::WriteFile;
    root = dir + "/gitblit";
    port = korvath::testing::FreeLoopbackPort();
    lines = root + "/lines.txt";
    std::filesystem::create_directories(root + "/data/git/group");
    Shell("git init -q --bare '" + root + "/data/git/group/proj.git'");
    WriteFile(lines, "[INFO ] Started @100ms\n");
    start = WriteFile(root + "/gitblit.sh",
                      "n=$(cat runs 2>/dev/null || echo 0); echo $((n+1)) > runs\n"
                      "cat lines.txt\n"
                      "grep -q FAILED lines.txt && exit 1\n"
                      "exec git daemon --reuseaddr --export-all --base-path=data/git --listen=127.0.0.1 --port=" +
                          std::to_string(port) + " --pid-file=daemon.pid data/git\n");
    stop = WriteFile(root + "/stop.sh", "[ -f daemon.pid ] && kill $(cat daemon.pid) 2>/dev/null; rm -f daemon.pid; exit 0\n");
  }
  int Runs() const { return std::atoi(korvath::testing::ReadFile(root + "/runs").c_str()); }
  bool DaemonRuns() const { return std::filesystem::exists(root + "/daemon.pid"); }
  // Ends the running daemon and removes its pid file, so that DaemonRuns() waits for the next one.
  void KillDaemon() const {
    korvath::testing::Shell("kill $(cat '" + root + "/daemon.pid') && rm -f '" + root + "/daemon.pid'");
  }
};

template <class F>
bool WaitFor(F f, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (f()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return f();
}

}  // namespace launcher_test
