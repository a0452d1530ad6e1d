// Korvath started as a real process from a copy of the stage with the shipped
// start-up file (PlugIn\Murvane.dll), timed from the process start to the log
// line that reports the main window shown with Murvane's first module window
// visible. Ten starts, one after another (the single-instance guard); the
// median is the figure. Each start is closed through its main window and
// waited for outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "launcher_process.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace {

using namespace std::chrono_literals;

const std::string& StageCopy() {
  static const std::string stage = launcher_test::MakeStageCopy("murvane_start_bench", "");
  return stage;
}

bool CloseLauncher() {
  for (int i = 0; i < 100; ++i) {
    if (HWND w = FindWindow(u"DIRadadiduviMainWnd", nullptr)) return PostMessage(w, WM_CLOSE, 0, 0) != FALSE;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

void BM_LauncherStartToMurvaneWindow(benchmark::State& state) {
  platform::ui::EnsureApplication();
  const std::string& stage = StageCopy();
  for (auto _ : state) {
    launcher_test::LauncherProcess p;
    const auto start = std::chrono::steady_clock::now();
    if (!p.Start(stage, {})) {
      state.SkipWithError("Korvath did not start");
      break;
    }
    if (!p.WaitForLine("first module window visible", 30s)) {
      std::fprintf(stderr, "%s\n", p.Output().c_str());
      state.SkipWithError("no Murvane window within 30 s");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (p.Output().find("tab 0: MURVANE (murvane)") == std::string::npos) {
      state.SkipWithError("the first module is not Murvane's");
      break;
    }
    if (!CloseLauncher() || p.Wait(20s) != 0) {
      state.SkipWithError("Korvath did not close");
      break;
    }
  }
}

BENCHMARK(BM_LauncherStartToMurvaneWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
