// A stand-in adb writes 200,000 threadtime lines; the log viewer captures
// them into its log file and grid. Measured: the time from the start until
// the file holds every byte and the grid every row, and the longest gap
// between two turns of the window thread's message loop meanwhile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app_run_setting.h"
#include "base_views.h"
#include "message_boxes.h"
#include "phelmor_dlg.h"
#include "phelmor_test_adb.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "run_settings.h"

namespace {

using namespace phelmor_test;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 200000;

void BM_CaptureToFileAndGrid(benchmark::State& state) {
  platform::ui::EnsureApplication();
  TempDir dir("phelmor-bench");
  const fs::path program = dir.root / "prog";
  fs::create_directories(program);
  platform::SetProgramFolderForTesting(program.string());
  std::string lines;
  // Room for 90 bytes a line up front, so building the text does not keep reallocating.
  lines.reserve(static_cast<size_t>(kLines) * 90);
  for (int i = 0; i < kLines; ++i)
    lines += platform::StrFormatT("12-17 07:%02d:%02d.%03d  %4d  %4d %c Bench%d: line %d of the capture benchmark\n",
                                  i / 60000 % 60, i / 1000 % 60, i % 1000, 1000 + i % 7, 2000 + i % 13, "VDIWEF"[i % 6],
                                  i % 17, i);
  const fs::path source = dir.root / "logcat.txt";
  WriteBytes(source, lines);
  InstallAdb(dir.root / "sdk/platform-tools/adb", DeviceListRule({"SER1 device usb:1 model:Pixel_7"}) +
                                                      "when -s SER1 logcat -v threadtime\nstdout-file " +
                                                      source.string() + "\nexit 0\n");
  platform::AppProfile().WriteProfileString(u"Settings", u"APP-AndroidSdkDir", Sys(dir.root / "sdk").c_str());

  CWnd main;
  main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr);
  app_run_setting_s settings{};
  GfxClearAppRunSettings(&settings, 0);
  SharedWnds_s shared{};
  shared.mainwnd = &main;
  shared.config_data = &settings;
  korvath::testing::MessageBoxes boxes;

  double maxGapMs = 0, seconds = 0;
  size_t rows = 0;
  for (auto _ : state) {
    auto* view = dynamic_cast<CPhelmorDlg*>(GfxCreateEmbededView(
        nullptr, RUNTIME_CLASS(CPhelmorDlg), RECT{0, 0, 1000, 700}, &main, 0xE901, WS_CHILD, nullptr));
    if (!view) {
      state.SkipWithError("no view");
      break;
    }
    // The shared data has to be in place before the view gets its initial update.
    view->SetSharedData(nullptr, &shared, &settings);
    ::SendMessage(view->GetSafeHwnd(), WM_INITIALUPDATE, 0, 0);
    main.ShowWindow(SW_SHOW);
    view->ShowWindow(SW_SHOW);
    view->RefreshDevices();
    // A marker begins with a line break, so it makes an empty row and a text row. With starting,
    // started and stopped that is 200000 + 1 + 6 = 200007. The LOG-CAT STARTED marker goes to the
    // file only.
    const size_t expected = static_cast<size_t>(kLines) + 1 + 6;  // start line, three markers of two rows
    // Taken before the start call, so the total includes its cost; the gap clock below begins only
    // after the call has returned.
    const auto begun = Clock::now();
    view->StartStopLogcat();
    auto last = Clock::now();
    double gap = 0;
    // Remembered now, because the capture turns to a new file when the process ends and LogPath()
    // would then name that one.
    const std::string logPath = platform::NativePath(view->LogPath());
    // The limit ends a stuck capture, which the checks below then report as short.
    while (Clock::now() - begun < std::chrono::seconds(60)) {
      platform::ui::PumpMessages();
      const auto now = Clock::now();
      // A turn covers the message handling and the checks around it, so one slow grid update shows
      // up here in full.
      gap = std::max(gap, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
      // Both conditions are needed: the process can be finished while the grid still has rows to
      // take over.
      if (!view->IsCapturing() && static_cast<size_t>(view->Grid().GetRowCount()) >= expected) break;
    }
    seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    rows = static_cast<size_t>(view->Grid().GetRowCount());
    maxGapMs = gap;
    std::error_code ec;
    // The log also holds the markers, so it may be larger than the input but not smaller.
    if (fs::file_size(logPath, ec) < lines.size()) state.SkipWithError("the log file is short");
    if (rows < expected) state.SkipWithError("the grid is short");
    view->DestroyWindow();
    platform::ui::PumpMessages();
  }
  state.counters["seconds"] = seconds;
  state.counters["max_gap_ms"] = maxGapMs;
  state.counters["rows"] = static_cast<double>(rows);
  main.DestroyWindow();
  platform::SetProgramFolderForTesting("");
}
// One iteration, since the counters keep only the values of the last pass.
BENCHMARK(BM_CaptureToFileAndGrid)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a platform already chosen in the environment; it has to be set before the
  // application is created.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string config = fs::temp_directory_path() / ("phelmor-bench-config-" + std::to_string(::getpid()));
  // Here 1 overrides the environment, so the SDK folder written by the benchmark lands in a folder
  // of this process and not in the user's settings.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", config.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(config, ec);
  return 0;
}
