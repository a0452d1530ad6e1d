// The transfer of an expert upload: three setup files of 20 MiB posted one
// after another with the release form to the web-API stand-in on 127.0.0.1,
// on a worker thread as the expert upload sends them (progress posted to the
// UI thread), beside `curl -F upfile=@<file>` of the same three files to the
// same server in the same run. While the worker sends, the UI thread runs its
// event loop with a 5 ms timer; the longest gap between two of its ticks is
// the longest stall of the UI thread. The package building (makensis) is not
// timed. After the runs the rates, their ratio (the target: at least 0.5) and
// the longest stall (the target: at most 50 ms) are printed.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "plugin_add_dlg.h"
#include "webapi_standin.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;

constexpr size_t kFileBytes = size_t(20) << 20;
constexpr int kFiles = 3;

struct Setup {
  WebApiStandIn api;
  std::string dir;
  std::vector<std::string> files;
  std::u16string apiUrl, pkgName = u"acme.viewer", title = u"Acme", version = u"1.2.3", bizKey = u"BK-1";
  app_run_setting_s settings{};
  login_info_s user{};
  std::unique_ptr<CPlugInAddDlg> dlg;
  bool ok = false;

  Setup() {
    platform::ui::EnsureApplication();
    if (!api.Start()) {
      std::fprintf(stderr, "%s\n", api.last_error().c_str());
      return;
    }
    api.AddRoute("file/upload_dist_ex", Reply::Ok("{\"idx\":\"1\",\"grp\":\"2\",\"err\":\"0\"}", "text/plain"));
    std::string tmpl = (fs::temp_directory_path() / "kv-upload-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir = tmpl;
    uint64_t x = 88172645463325252ull;
    std::string block(1 << 20, 0);
    for (int f = 0; f < kFiles; ++f) {
      const std::string path = dir + "/Viewer" + std::to_string(f) + "Setup.exe";
      std::ofstream out(path, std::ios::binary);
      for (size_t i = 0; i < kFileBytes / block.size(); ++i) {
        for (char& c : block) {
          x ^= x << 13;
          x ^= x >> 7;
          x ^= x << 17;
          c = static_cast<char>(x);
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
      }
      if (!out) return;
      files.push_back(path);
    }
    apiUrl = platform::AnsiToWide(api.url("/api"));
    settings.web_api_url = apiUrl.data();
    settings.server_script_type = 3;
    settings.app_pkg_name = pkgName.data();
    settings.app_title = title.data();
    settings.app_version = version.data();
    settings.biz_key = bizKey.data();
    user.user_idx = 77;
    user.level = 95;
    dlg = std::make_unique<CPlugInAddDlg>(nullptr, nullptr, nullptr, nullptr, nullptr, &settings, &user, nullptr,
                                          u"/nonexistent", nullptr, nullptr, 0);
    // The upload's hand-over to the UI thread is made here, on it.
    dlg->RefreshUploadProgressStatus(0);
    ok = true;
  }
  ~Setup() {
    dlg.reset();
    api.Stop();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

// Made at the first run, removed at the end of main (before the statics).
Setup* g_setup = nullptr;
Setup& Shared() {
  if (!g_setup) g_setup = new Setup;
  return *g_setup;
}

double g_oursSeconds = 0, g_curlSeconds = 0;
int64_t g_oursRuns = 0, g_curlRuns = 0;
qint64 g_longestStallMs = 0;

void BM_ExpertUploadTransfer(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) {
    state.SkipWithError("no stand-in");
    return;
  }
  const std::string url = s.api.url("/api/file/upload_dist_ex.php");
  for (auto _ : state) {
    s.api.ClearRequests();
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    const auto t0 = std::chrono::steady_clock::now();
    std::thread worker([&] {
      int group = 0;
      for (int f = 0; f < kFiles; ++f) {
        const std::u16string path = platform::AnsiToWide(s.files[static_cast<size_t>(f)]);
        if (s.dlg->UploadFileByHttp(url.c_str(), path.c_str(), 5 + f, group, 5, u"app.release", u"notes", &group,
                                    nullptr) != 0)
          ++failures;
      }
      done = true;
    });
    // The UI thread: its event loop with a 5 ms timer, the gaps measured.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      if (now - last > longest) longest = now - last;
      last = now;
      if (done) loop.quit();
    });
    tick.start(5);
    loop.exec();
    worker.join();
    g_oursSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++g_oursRuns;
    if (longest > g_longestStallMs) g_longestStallMs = longest;
    state.counters["ui_stall_ms"] = static_cast<double>(longest);
    if (failures || s.api.request_count() != static_cast<size_t>(kFiles)) state.SkipWithError("upload failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileBytes));
}

void BM_CurlF(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) {
    state.SkipWithError("no stand-in");
    return;
  }
  const std::string url = s.api.url("/api/file/upload_dist_ex.php");
  for (auto _ : state) {
    s.api.ClearRequests();
    const auto t0 = std::chrono::steady_clock::now();
    bool failed = false;
    for (const std::string& file : s.files) {
      std::vector<std::string> args = {"curl", "-s", "-S", "-o", "/dev/null", "-F", "upfile=@" + file, url};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      pid_t pid = 0;
      int status = -1;
      if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
      failed = failed || status != 0;
    }
    g_curlSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++g_curlRuns;
    if (failed) state.SkipWithError("curl -F failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileBytes));
}

BENCHMARK(BM_CurlF)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExpertUploadTransfer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_oursRuns > 0 && g_curlRuns > 0 && g_oursSeconds > 0 && g_curlSeconds > 0) {
    const double bytes = static_cast<double>(kFiles) * kFileBytes / 1048576.0;
    const double ours = g_oursRuns * bytes / g_oursSeconds, curl = g_curlRuns * bytes / g_curlSeconds;
    std::printf("expert upload %d x 20 MiB: %.1f MiB/s, curl -F %.1f MiB/s, ratio %.2f; longest UI stall %lld ms\n",
                kFiles, ours, curl, ours / curl, static_cast<long long>(g_longestStallMs));
  }
  delete g_setup;
  return 0;
}
