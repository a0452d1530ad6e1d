#pragma once
// A private X server for the tests that need a real screen (screen copies,
// top-level window stacking): Xvfb on a display it picks itself
// (-displayfd), 1280 x 1024 x 24, no TCP. One per test program, started by
// a GoogleTest global environment before the Qt application exists (it sets
// DISPLAY and QT_QPA_PLATFORM=xcb) and ended when the program exits.
//
// Use (once, in one source file of the test program):
//
//   #include "xvfb_display.h"
//   KORVATH_XVFB_ENVIRONMENT();
//   TEST(MyXTest, Copy) {
//     KORVATH_SKIP_WITHOUT_XVFB();
//     ...
//   }
//
// The Xvfb test programs are programs of their own: every other test
// program runs under the offscreen platform. A program without GoogleTest
// (a benchmark) defines KORVATH_XVFB_NO_GTEST and calls XvfbDisplay::Start()
// first thing in main().
#include <fcntl.h>
#ifndef KORVATH_XVFB_NO_GTEST
#include <gtest/gtest.h>
#endif
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace korvath::testing {

class XvfbDisplay {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 1024;

  // The X display (":N"), empty when no server runs.
  static const std::string& Display() { return State().display; }
  static bool Running() { return !State().display.empty(); }

  // Starts the server (once) and points DISPLAY and Qt's platform at it.
  // False when Xvfb is missing or did not come up; the environment is then
  // left alone.
  static bool Start() {
    StateRec& s = State();
    if (!s.display.empty()) return true;
    if (s.tried) return false;
    s.tried = true;
    const std::string program = FindProgram("Xvfb");
    if (program.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
    if (pid == 0) {
      // The server ends with the test program, however that ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
      execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number and a line feed once it accepts clients.
    std::string number;
    for (;;) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 15000) <= 0) break;
      char c = 0;
      if (read(fds[0], &c, 1) != 1) break;
      if (c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      return false;
    }
    s.pid = pid;
    s.display = ":" + number;
    setenv("DISPLAY", s.display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    // Registered before the Qt application exists, so it runs after every
    // exit-time clean-up that may still talk to the server.
    std::atexit(&XvfbDisplay::Stop);
    return true;
  }

  static void Stop() {
    StateRec& s = State();
    if (s.pid > 0) {
      kill(s.pid, SIGTERM);
      waitpid(s.pid, nullptr, 0);
      s.pid = -1;
    }
  }

 private:
  struct StateRec {
    pid_t pid = -1;
    bool tried = false;
    std::string display;
  };
  static StateRec& State() {
    static StateRec s;
    return s;
  }
  static std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    dirs += ":/usr/bin";
    size_t at = 0;
    while (at <= dirs.size()) {
      const size_t end = dirs.find(':', at);
      const std::string dir = dirs.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!dir.empty()) {
        const std::string full = dir + "/" + name;
        if (access(full.c_str(), X_OK) == 0) return full;
      }
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return std::string();
  }
};

#ifndef KORVATH_XVFB_NO_GTEST
class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { XvfbDisplay::Start(); }
};

#endif

}  // namespace korvath::testing

#ifndef KORVATH_XVFB_NO_GTEST
// One Xvfb for the test program (use once, at namespace scope).
#define KORVATH_XVFB_ENVIRONMENT()                                                  \
  static ::testing::Environment* const korvath_xvfb_environment_ [[maybe_unused]] = \
      ::testing::AddGlobalTestEnvironment(new ::korvath::testing::XvfbEnvironment)

// Skips the test when no Xvfb runs.
#define KORVATH_SKIP_WITHOUT_XVFB()                                                           \
  do {                                                                                        \
    if (!::korvath::testing::XvfbDisplay::Running()) GTEST_SKIP() << "Xvfb is not available"; \
  } while (0)
#endif
