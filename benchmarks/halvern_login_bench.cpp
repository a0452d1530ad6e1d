// The login packet (kind 7, 3,593 bytes) to the Halvern stand-in running as a
// second process: one bounded WM_COPYDATA send and its answer per iteration.
// The counter median_ms is the median round trip of the run's sends.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "ctrl_tower_packets.h"
#include "halvern_process.h"
#include "login_info.h"
#include "platform/ui/app.h"

namespace {

void BM_LoginPacketToHalvern(benchmark::State& state) {
  // A runtime folder of its own, so that no other program's windows are found.
  static QTemporaryDir runtime;
  setenv("XDG_RUNTIME_DIR", QDir(runtime.path()).absolutePath().toLocal8Bit().constData(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::ui::EnsureApplication();
  halvern::Process manager(QStringLiteral(KV_HALVERN_EXE), runtime.path() + "/record.txt");
  const HWND target = manager.Start();
  if (!target) {
    state.SkipWithError("the stand-in did not start");
    return;
  }
  QFile::remove(manager.RecordPath());  // keep the record file from growing during the run
  login_info_s login{};
  login.user_idx = 5;
  LOGIN_INFO_SET_W(login, login_id, u"bench");
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const int r = GfxSendLoginPktToTargetWnd(nullptr, target, &login);
    const auto t1 = std::chrono::steady_clock::now();
    if (r != kLoginPktSize) {
      state.SkipWithError("a send failed");
      break;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  if (!ms.empty()) {
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
  }
  manager.Stop();
}
BENCHMARK(BM_LoginPacketToHalvern)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
