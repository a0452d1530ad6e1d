// Packing and unpacking 2,000 files of 64 KiB plus one 1 GiB file, beside
// Info-ZIP zip -r / unzip on the same input at the same level (6). Each run
// happens in a child process, so that the peak memory counter (peak_rss_MiB,
// the child's maximum resident set) is that of the work alone, ours or
// Info-ZIP's. The tree lives in a temporary folder below /tmp, removed at exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "zip_archive.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kSmallFiles = 2000;
constexpr size_t kSmallSize = 64 * 1024;
constexpr size_t kBigSize = size_t(1) << 30;

// Words from a small vocabulary picked by a fast generator: deflates to about
// a third, like source and text files, with no long repeats to make it trivial.
void Fill(std::string& out, size_t n, uint64_t seed) {
  static const char* const kWords[] = {"order", "주문", "stock", "71,500", "price", "date", "2024-05-17", "id",
                                       "name", "value", "total", "삼성", "line", "report", "status", "0x3f"};
  out.clear();
  out.reserve(n + 16);
  uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
  while (out.size() < n) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    out += kWords[x & 15];
    out += static_cast<char>('0' + ((x >> 8) % 10));
    out += (x >> 12) % 9 ? ' ' : '\n';
  }
  out.resize(n);
}

struct Tree {
  std::string root;  // the temporary folder
  std::string data;  // root/data: the input tree
  std::vector<std::string> relative;
  Tree() {
    char tmpl[] = "/tmp/korvath_zip_bench_XXXXXX";
    root = mkdtemp(tmpl);
    data = root + "/data";
    fs::create_directories(data + "/small");
    std::string buf;
    for (int i = 0; i < kSmallFiles; ++i) {
      Fill(buf, kSmallSize, static_cast<uint64_t>(i) + 1);
      const std::string rel = "small/f" + std::to_string(i) + ".txt";
      std::ofstream(data + "/" + rel, std::ios::binary).write(buf.data(), static_cast<std::streamsize>(buf.size()));
      relative.push_back(rel);
    }
    std::ofstream big(data + "/big.bin", std::ios::binary);
    for (size_t done = 0; done < kBigSize; done += 1 << 20) {
      Fill(buf, 1 << 20, 100000 + done);
      big.write(buf.data(), static_cast<std::streamsize>(buf.size()));
    }
    relative.push_back("big.bin");
  }
  ~Tree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Tree& Input() {
  static Tree tree;
  return tree;
}

std::u16string W(const std::string& native) { return platform::Utf8ToWide(native); }

// Runs `work` in a child; returns its peak resident set in MiB.
template <class F>
double InChild(F work) {
  const pid_t pid = fork();
  if (pid == 0) _exit(work() ? 0 : 1);
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "zip_bench: a run failed\n");
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

bool Spawn(const std::vector<std::string>& args, const std::string& cwd) {
  if (chdir(cwd.c_str()) != 0) return false;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  return false;
}

void Report(benchmark::State& state, double rss) {
  state.counters["peak_rss_MiB"] = rss;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kSmallFiles * kSmallSize + kBigSize));
}

// The unpack benchmarks' output folder, emptied outside the timed part and
// removed at the end.
void RemoveOutput(const std::string& out) {
  std::error_code ec;
  fs::remove_all(out, ec);
}
void EmptyOutput(benchmark::State& state, const std::string& out) {
  state.PauseTiming();
  RemoveOutput(out);
  fs::create_directories(out);
  state.ResumeTiming();
}

void BM_PackKorvath(benchmark::State& state) {
  Tree& t = Input();
  const std::string zip = t.root + "/korvath.zip";
  double rss = 0;
  for (auto _ : state) {
    rss = InChild([&] {
      std::vector<TCHAR*> files;
      for (const std::string& r : t.relative) {
        std::u16string w = W(r);
        auto* p = static_cast<TCHAR*>(std::calloc(w.size() + 1, sizeof(TCHAR)));
        std::copy(w.begin(), w.end(), p);
        files.push_back(p);
      }
      const int n = GfxCreateZipFile(W(zip).c_str(), W(t.data).c_str(), &files, nullptr, nullptr, nullptr, 1);
      return n == static_cast<int>(files.size());
    });
  }
  Report(state, rss);
}

void BM_PackInfoZip(benchmark::State& state) {
  Tree& t = Input();
  const std::string zip = t.root + "/infozip.zip";
  double rss = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove(zip, ec);
    rss = InChild([&] { return Spawn({"zip", "-q", "-r", "-6", zip, "small", "big.bin"}, t.data); });
  }
  Report(state, rss);
}

void BM_UnpackKorvath(benchmark::State& state) {
  Tree& t = Input();
  const std::string out = t.root + "/out_korvath";
  double rss = 0;
  for (auto _ : state) {
    EmptyOutput(state, out);
    rss = InChild([&] {
      int error = 0;
      const int n = GfxUnzipFiles(W(t.root + "/infozip.zip").c_str(), W(out + "/").c_str(), nullptr, nullptr,
                                  nullptr, 0, nullptr, &error, 1, 0);
      return n == kSmallFiles + 1 && error == 0;
    });
  }
  Report(state, rss);
  RemoveOutput(out);
}

void BM_UnpackInfoZip(benchmark::State& state) {
  Tree& t = Input();
  const std::string out = t.root + "/out_infozip";
  double rss = 0;
  for (auto _ : state) {
    EmptyOutput(state, out);
    rss = InChild([&] { return Spawn({"unzip", "-q", "-o", t.root + "/infozip.zip", "-d", out}, t.root); });
  }
  Report(state, rss);
  RemoveOutput(out);
}

BENCHMARK(BM_PackInfoZip)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PackKorvath)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UnpackInfoZip)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UnpackKorvath)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
