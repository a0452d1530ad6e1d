// Shared main() of the project's test executables.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_env.h"

// Fontconfig keeps its cache for the life of the process; a test process whose
// Qt application lives to the end would otherwise report it as a leak.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string root = korvath::testing::TestRoot();
  for (const char* sub : {"home", "config", "runtime"}) fs::create_directories(fs::path(root) / sub);
  fs::permissions(fs::path(root) / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
