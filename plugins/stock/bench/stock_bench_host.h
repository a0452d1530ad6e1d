#pragma once
// The host of the view tests outside a test, for the stock benchmarks: the
// plug-in loaded from the stage and its stock view made under the host's main
// window, the view's main timer stopped so that a benchmark drives it alone.
// Header only.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gelphin_test_host.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "stock_view.h"

namespace talvoro_bench {

class StockBenchHost : public gelphin_test::HostFixture<::testing::Test> {
 public:
  void TestBody() override {}
  // The view, or null when the plug-in or its module cannot be made.
  CStockView* Open() {
    OpenHost();
    int code = -1;
    h_ = loader_.LoadDLL(platform::Utf8ToWide(KV_TALVORO_PLUGIN).c_str(), &code, nullptr);
    if (!h_) return nullptr;
    if (loader_.CreateAllSubModules(h_, platform::Utf8ToWide(KV_TALVORO_PLUGIN).c_str(), tagMenuPos{1, 1, 1, 0, 0},
                                    &main_, &shared_, 0, "stock", u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0,
                                    0, 0, -1) != 1)
      return nullptr;
    gelphin_test::Pump();
    auto* wnd = dynamic_cast<CView*>(loader_.GetNthWndPtr(h_, 0));
    if (!wnd || std::strcmp(wnd->GetRuntimeClass()->m_lpszClassName, "CStockView") != 0) return nullptr;
    auto* view = static_cast<CStockView*>(wnd);
    view->KillTimer(STOCK_TIMER_MAIN);
    return view;
  }
  void Close() { CloseHost(); }
};

// The main of a stock benchmark: runs the program's benchmarks in a scratch
// folder of this run, since the view keeps its settings in the profile and
// its files (the trade log) in the program folder. With `moduleDir` the test
// strategy module and its library are copied from there into the program's
// PlugIn folder first; `programOut` gets the program folder.
inline int RunStockBenchmarks(int argc, char** argv, const char* moduleDir = nullptr,
                              std::string* programOut = nullptr) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/talvoro_bench_XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  for (const char* sub : {"home", "config", "runtime", "program/PlugIn"}) fs::create_directories(fs::path(root) / sub);
  fs::permissions(fs::path(root) / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string program = root + "/program";
  if (moduleDir)
    for (const char* file : {"TQK_Test.so", "libtqk_test_dep.so"}) {
      const fs::path to = fs::path(program) / "PlugIn" / file;
      fs::copy_file(fs::path(moduleDir) / file, to);
      ::chmod(to.c_str(), 0644);
    }
  if (programOut) *programOut = program;
  platform::SetProgramFolderForTesting(program);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::SetProgramFolderForTesting("");
  fs::remove_all(root);
  return 0;
}

}  // namespace talvoro_bench
