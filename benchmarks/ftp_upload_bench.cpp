// An FTP upload of 100 MiB to the loopback test server (pyftpdlib, plain FTP)
// through GfxFtpUploadFileUsingCurl, beside `curl -T` of the same file to the
// same server in the same run. The upload includes what the function does
// around the transfer (folder check, deletion of the older file, the rename).
// After the runs the ratio of the two rates is printed (the target: at least
// 0.8).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ftp_client.h"
#include "ftp_server.h"
#include "platform/base/codepage.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr size_t kFileBytes = size_t(100) << 20;

struct Setup {
  korvath::testing::FtpServer server;
  std::string dir;
  std::string file;
  bool ok = false;
  Setup() {
    std::string error;
    if (!server.Start({}, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return;
    }
    std::string tmpl = (fs::temp_directory_path() / "kv-ftp-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir = tmpl;
    file = dir + "/payload.bin";
    std::ofstream out(file, std::ios::binary);
    std::string block(1 << 20, 0);
    uint64_t x = 88172645463325252ull;
    for (size_t i = 0; i < kFileBytes / block.size(); ++i) {
      for (char& c : block) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>(x);
      }
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    server.MakeFolder("bench");
    ok = static_cast<bool>(out);
  }
  ~Setup() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

Setup& Shared() {
  static Setup s;
  return s;
}

double g_oursSeconds = 0, g_curlSeconds = 0;
int64_t g_oursRuns = 0, g_curlRuns = 0;

void BM_GfxFtpUpload(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) {
    state.SkipWithError("no FTP server");
    return;
  }
  const std::u16string local = platform::AnsiToWide(s.file);
  const std::string target = s.server.HostUrl() + "/bench";
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    int code = -1;
    const int n = GfxFtpUploadFileUsingCurl(reinterpret_cast<const TCHAR*>(local.c_str()), target.c_str(),
                                            u"ours.bin", s.server.port(), s.server.user().c_str(),
                                            s.server.password().c_str(), &code, 0, 0, nullptr, nullptr);
    g_oursSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++g_oursRuns;
    if (n != static_cast<int>(kFileBytes) || code != 0) state.SkipWithError("upload failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

void BM_CurlT(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) {
    state.SkipWithError("no FTP server");
    return;
  }
  const std::string url = s.server.HostUrl() + ":" + std::to_string(s.server.port()) + "/bench/curl.bin";
  const std::string login = s.server.user() + ":" + s.server.password();
  std::vector<std::string> args = {"curl", "-s", "-S", "-u", login, "-T", s.file, url};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    g_curlSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++g_curlRuns;
    if (status != 0) state.SkipWithError("curl -T failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

BENCHMARK(BM_CurlT)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_GfxFtpUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_oursRuns > 0 && g_curlRuns > 0 && g_oursSeconds > 0 && g_curlSeconds > 0) {
    const double ours = static_cast<double>(g_oursRuns) * kFileBytes / g_oursSeconds / 1048576.0;
    const double curl = static_cast<double>(g_curlRuns) * kFileBytes / g_curlSeconds / 1048576.0;
    std::printf("upload rate: GfxFtpUploadFileUsingCurl %.1f MiB/s, curl -T %.1f MiB/s, ratio %.2f\n", ours, curl,
                ours / curl);
  }
  curl_global_cleanup();
  return 0;
}
