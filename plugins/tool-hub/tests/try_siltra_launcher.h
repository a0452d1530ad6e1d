#pragma once
// Korvath started for real on a private X server with one plug-in, driven the
// way a user drives it: mouse clicks and keys through xdotool, screenshots of
// the whole screen through ImageMagick's import. The launcher runs from a
// copy of the stage with a private configuration folder (its profile) and a
// private run folder (its single-instance guard), so nothing of the machine's
// own settings is read or written.
//
// Only for the try programs: they run when KORVATH_SHOTS names a folder for
// the pictures and skip otherwise.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "launcher_process.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "test_env.h"
#include "xvfb_display.h"

namespace try46 {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string ShotsDir() {
  const char* d = std::getenv("KORVATH_SHOTS");
  return d && *d ? std::string(d) : std::string();
}

inline int Sh(const std::string& command) { return std::system(command.c_str()); }

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The launcher's stage copy with its own profile and run folders.
struct TryLauncher {
  std::string stage;   // program folder (no trailing '/')
  std::string config;  // XDG_CONFIG_HOME of the launcher (and of this program's profile calls)
  launcher_test::LauncherProcess process;

  // `init` replaces the start-up file; call before any profile use of this program.
  void Prepare(const std::string& hint, const std::string& init) {
    stage = launcher_test::MakeStageCopy(hint, init);
    const std::string root = fs::path(stage).parent_path().string();
    config = root + "/config";
    const std::string run = root + "/run";
    fs::create_directories(config);
    fs::create_directories(run);
    ::chmod(run.c_str(), 0700);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    // The profile as the launcher opens it: maker "Tarvel", program "Korvath".
    platform::AppProfile().SetRegistryKey(u"Tarvel");
    platform::AppProfile().SetProfileName(u"Korvath");
  }
  bool Start(const std::vector<std::string>& args) {
    if (!process.Start(stage, args)) return false;
    return process.WaitForLine("Korvath: main window shown", 30s);
  }
};

inline void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The whole screen into <shots>/<name>.png.
inline std::string Shot(const std::string& name) {
  const std::string path = ShotsDir() + "/" + name + ".png";
  Sh("import -display " + korvath::testing::XvfbDisplay::Display() + " -window root " + Quote(path) + " 2>/dev/null");
  return path;
}

inline std::string Xdo(const std::string& args) { return "xdotool " + args; }
inline void Click(int x, int y, int button = 1) {
  Sh(Xdo("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click " + std::to_string(button)));
  Pause(400);
}
inline void DoubleClick(int x, int y) {
  Sh(Xdo("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click --repeat 2 --delay 80 1"));
  Pause(400);
}
inline void Key(const std::string& keys) {
  Sh(Xdo("key --delay 60 " + keys));
  Pause(400);
}
inline void Type(const std::string& text) {
  Sh(Xdo("type --delay 20 " + Quote(text)));
  Pause(300);
}

// The window names xdotool sees (the message boxes' captions among them).
inline std::string WindowNames() {
  FILE* pipe = ::popen("xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null", "r");
  std::string out;
  if (!pipe) return out;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

template <class Pred>
bool WaitFor(Pred pred, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Pause(50);
  }
  return true;
}

// Writes a text of the launcher's output next to the pictures.
inline void SaveText(const std::string& name, const std::string& text) {
  std::ofstream(ShotsDir() + "/" + name, std::ios::binary) << text;
}

}  // namespace try46
