// The update dialog's full-install download: a 64 MiB setup package streamed
// from the web-API stand-in (itself streaming from a pattern, so the server
// holds no copy) to disk, its SHA-256 checked on the way. Reports the growth of
// the resident memory over the run (peak during the run less the resident
// size once the dialog is up, before the transfer starts; the peak is reset through /proc/self/clear_refs) and the
// throughput; the first transfer of the process (a 1 MiB package, which also
// pays the one-time set-up of libcurl, OpenSSL and the threads) is reported
// apart. Bound: at most 8 MiB more resident memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_run_setting.h"
#include "download_dlg.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "release_replies.h"
#include "run_settings.h"
#include "search_condition.h"
#include "webapi_standin.h"

namespace fs = std::filesystem;
using namespace korvath::testing;

namespace {

constexpr std::size_t kPackageSize = 64u << 20;

// A field of /proc/self/status in KiB.
long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
  return -1;
}

void ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
}

std::string PackageReply(const WebApiStandIn& api, const char* name, std::size_t size) {
  return ReleaseReply()
      .Items({{"base_url", api.url("/files")},
              {"pkg_url", name},
              {"pkg_size", std::to_string(size)},
              {"pkg_version", "302"},
              {"full_install", "1"},
              {"checksum", PatternSha256Hex(size)}})
      .Item({{"idx", "1"}, {"url", "a"}, {"file_name", "a"}, {"file_size", "1"}})
      .Body();
}

// One run of the dialog over the reply; the resident growth in MiB from the
// moment the dialog is up, or -1 when the package did not arrive whole.
double RunOnce(const std::string& reply, const std::string& dir, const char* name, std::size_t size,
               app_run_setting_s* settings) {
  login_info_s user{};
  search_condition_s search{};
  const std::u16string exe = platform::Utf8ToWide(dir) + u"/";
  std::error_code ec;
  fs::remove(fs::path(dir) / name, ec);
  CDownloadDlg dlg(nullptr, settings, exe.c_str(), &user, &search);
  dlg.SetXMLPtr(reply.c_str());
  long before = 0;
  QTimer::singleShot(0, [&dlg, &before] {
    before = StatusKiB("VmRSS:");
    ResetPeak();
    dlg.OnBnClickedDownload();
  });
  const INT_PTR result = dlg.DoModal();
  const long peak = StatusKiB("VmHWM:");
  if (result != IDOK || fs::file_size(fs::path(dir) / name, ec) != size) return -1;
  return (peak - before) / 1024.0;
}

void BM_PackageStreamedToDisk(benchmark::State& state) {
  platform::ui::EnsureApplication();
  WebApiStandIn api;
  if (!api.Start()) {
    state.SkipWithError("stand-in did not start");
    return;
  }
  constexpr std::size_t kWarmSize = 1u << 20;
  api.AddRoute("/files/warm.exe", PatternFileReply(kWarmSize));
  api.AddRoute("/files/setup.exe", PatternFileReply(kPackageSize));
  const std::string warmReply = PackageReply(api, "warm.exe", kWarmSize);
  const std::string reply = PackageReply(api, "setup.exe", kPackageSize);
  std::string dir = (fs::temp_directory_path() / "kvdlbench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  platform::ui::SetMessageBoxTestHook([](const platform::ui::MessageBoxRequest& r) {
    return (r.type & 0xF) == MB_YESNO ? IDYES : IDOK;
  });
  app_run_setting_s settings{};
  GfxClearAppRunSettings(&settings, 0);
  // The first transfer of the process also pays for libcurl's and OpenSSL's
  // set-up and the new threads' allocator arenas: a small package takes it.
  const double cold = RunOnce(warmReply, dir, "warm.exe", kWarmSize, &settings);
  double growthMiB = 0;
  bool ok = cold >= 0;
  for (auto _ : state) {
    const double g = RunOnce(reply, dir, "setup.exe", kPackageSize, &settings);
    ok = ok && g >= 0;
    if (g > growthMiB) growthMiB = g;
  }
  platform::ui::SetMessageBoxTestHook(nullptr);
  api.Stop();
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!ok) state.SkipWithError("the package was not downloaded whole");
  state.counters["rss_growth_MiB"] = growthMiB;
  state.counters["first_transfer_rss_growth_MiB"] = cold;
  state.counters["package_MiB"] = static_cast<double>(kPackageSize >> 20);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPackageSize));
}
BENCHMARK(BM_PackageStreamedToDisk)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
