// An FTP upload of 200 MiB to the loopback test server (pyftpdlib, plain FTP)
// through GfxFtpUploadFileUsingCurl, beside `curl -T` of the same file to the
// same server in the same run. The upload includes what the function does
// around the transfer (folder check, deletion of the older file, the rename).
// A third run sends the same bytes as a lecture item's ZIP through
// GfxMovieFileUploadWithConversion (credentials deciphered, progress reports
// to a callback). After the runs the ratios of the rates to curl's are
// printed (the target: at least 0.8).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ftp_client.h"
#include "lecture_media.h"
#include "text_cipher.h"
#include "ftp_server.h"
#include "platform/base/codepage.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr size_t kFileBytes = size_t(200) << 20;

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
    file = dir + "/payload.zip";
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

double g_oursSeconds = 0, g_curlSeconds = 0, g_mediaSeconds = 0;
int64_t g_oursRuns = 0, g_curlRuns = 0, g_mediaRuns = 0;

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

// The login record of the lecture upload: the server's user and password
// enciphered as the login reply carries them.
login_info_s MediaLogin(const Setup& s) {
  login_info_s login{};
  login.user_idx = 1;
  const uint16_t stamp[6] = {2026, 12, 20, 1, 2, 3};
  std::memcpy(login.login_time, stamp, sizeof stamp);
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  for (auto [plain, field] : {std::pair{&s.server.user(), login.mov_uid}, std::pair{&s.server.password(), login.mov_pwd}}) {
    int n = 0;
    if (char* c = GfxCipherEncrypt2A(plain->c_str(), key, &n, 2026, 12, 20, 1, 2, 3, 0, 0, 0, FALSE)) {
      if (n < 80) std::memcpy(field, c, static_cast<size_t>(n) + 1);
      std::free(c);
    }
  }
  return login;
}

int g_lastCode = -1;
int MediaProgress(void*, int percent, int, double, double, int, DWORD, int value, LPCTSTR, int, void*) {
  if (percent == 100) g_lastCode = value;
  return 0;
}

void BM_LectureZipUpload(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) {
    state.SkipWithError("no FTP server");
    return;
  }
  const login_info_s login = MediaLogin(s);
  const std::u16string local = platform::AnsiToWide(s.file);
  const std::string url = s.server.HostUrl() + "/users/user1/prod2/";
  for (auto _ : state) {
    TCHAR out[MAX_PATH], thumb[MAX_PATH];
    BYTE kind = 0, run = 1;
    int result = 0;
    void* reserved = nullptr;
    g_lastCode = -1;
    const auto t0 = std::chrono::steady_clock::now();
    GfxMovieFileUploadWithConversion(&login, u"ffmpeg", local.c_str(), nullptr, nullptr, nullptr,
                                     static_cast<DWORD>(kFileBytes), 0, 0, url.c_str(), s.server.port(), u"lec_", 2,
                                     3, 0, 0, 0, 3, 0, out, nullptr, 0, 0, thumb, &kind, &result, &reserved, 0, 2,
                                     nullptr, &run, nullptr, nullptr, MediaProgress);
    g_mediaSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++g_mediaRuns;
    if (g_lastCode != 0) state.SkipWithError("lecture upload failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

BENCHMARK(BM_CurlT)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_GfxFtpUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LectureZipUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
    if (g_mediaRuns > 0 && g_mediaSeconds > 0) {
      const double media = static_cast<double>(g_mediaRuns) * kFileBytes / g_mediaSeconds / 1048576.0;
      std::printf("upload rate: GfxMovieFileUploadWithConversion (ZIP) %.1f MiB/s, ratio %.2f\n", media, media / curl);
    }
  }
  curl_global_cleanup();
  return 0;
}
