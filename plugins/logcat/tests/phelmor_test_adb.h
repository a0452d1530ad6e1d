#pragma once
// A stand-in adb for the log viewer's tests: the scripted tool copied under
// the name adb (or adb.exe) into a folder of a temporary SDK, with its script
// beside it, and helpers to read the files a capture leaves.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "scripted_tool_record.h"

namespace phelmor_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The system form of a native path ('/' kept: the file layer takes both).
inline std::u16string Sys(const fs::path& path) { return platform::Utf8ToWide(path.string()); }

// A temporary folder that goes with the test.
struct TempDir {
  fs::path root;
  explicit TempDir(const std::string& name) {
    root = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(root);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// Copies the scripted tool to `path` and writes its script.
inline fs::path InstallAdb(const fs::path& path, const std::string& script) {
  fs::create_directories(path.parent_path());
  fs::copy_file(KV_SCRIPTED_TOOL, path, fs::copy_options::overwrite_existing);
  fs::permissions(path, fs::perms::owner_all);
  WriteBytes(path.string() + ".script", script);
  return path;
}

inline std::vector<std::vector<std::string>> Runs(const fs::path& adb) {
  return korvath_standin::ReadRecords(adb.string() + ".record");
}

template <class Pred>
bool WaitFor(Pred pred, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// "adb devices -l" answers of the tests.
inline std::string DeviceListRule(const std::vector<std::string>& lines) {
  std::string rule = "when devices -l\nstdout List of devices attached\n";
  for (const std::string& l : lines) rule += "stdout " + l + "\n";
  return rule;
}

}  // namespace phelmor_test
