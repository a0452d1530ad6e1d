// The recognition work of one monitoring cycle over 20 areas of 120 x 30
// pixels of digits (read the BMP, recognise, check the number, write the log
// line) by one engine, against the `tesseract` program run on the same files
// one after another (the program loads its data for every file). Limits: a
// cycle under 1.5 s and at most 1.2 times the program's time.
//
// Run with OMP_THREAD_LIMIT=1 for figures that do not depend on the machine's
// idle cores (both sides inherit it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "area_check.h"
#include "monitor_log.h"
#include "ocr_engine.h"
#include "ocrengine_digits.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace siltra;

namespace {

constexpr int kAreas = 20;

struct bench_data_s {
  fs::path dir, tessdata;
  std::vector<std::string> files;
};

const bench_data_s& Data() {
  static bench_data_s d = [] {
    bench_data_s out;
    char tmpl[] = "/tmp/ocr_cycle_bench_XXXXXX";
    out.dir = mkdtemp(tmpl);
    out.tessdata = out.dir / "tessdata";
    ocrengine_test::MakeTessdata(out.tessdata, {"eng"});
    for (int i = 0; i < kAreas; ++i) {
      const fs::path f = out.dir / ("capture_" + std::to_string(4001 + i) + ".bmp");
      ocrengine_test::WriteTextBmp(f, std::to_string(1000 + i * 437));
      out.files.push_back(f.string());
    }
    return out;
  }();
  return d;
}

std::u16string Ascii16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Seconds for the program to read every file once.
double ProgramRunSeconds() {
  const bench_data_s& d = Data();
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& f : d.files) {
    const std::string tessdata = d.tessdata.string();
    std::vector<std::string> args = {"tesseract", f, "stdout", "--oem", "1", "-l", "eng", "--tessdata-dir", tessdata};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "tesseract", &fa, nullptr, argv.data(), environ) != 0) {
      posix_spawn_file_actions_destroy(&fa);
      return -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of three runs of the program over the 20 files.
double ProgramSeconds() {
  static const double best = [] {
    double b = 1e9;
    for (int i = 0; i < 3; ++i) {
      const double s = ProgramRunSeconds();
      if (s < 0) return -1.0;
      b = std::min(b, s);
    }
    return b;
  }();
  return best;
}

void BM_EngineCycle(benchmark::State& state) {
  const bench_data_s& d = Data();
  OcrEngine engine;
  if (!engine.Init(d.tessdata.string(), "eng")) {
    state.SkipWithError("no engine");
    return;
  }
  std::vector<monitor_area_s> areas;
  for (int i = 0; i < kAreas; ++i) areas.push_back({4001 + i, "area " + std::to_string(i)});
  MonitorLog log;
  log.Configure((d.dir / "logs").string(), 44);
  int cycle = 0, misread = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    log.BeginCycle(++cycle, now, GetTickCount(), areas);
    int failures = 0;
    for (int i = 0; i < kAreas; ++i) {
      const std::optional<std::string> text = engine.RecogniseFile(d.files[i]);
      log.AreaField(text ? &*text : nullptr);
      const area_check_s r = CheckAreaValue(Ascii16(text.value_or("")), kAreaTypeInt, 0, u"0", u"100000");
      failures += r.result;
      misread += r.cellText != Ascii16(std::to_string(1000 + i * 437));
    }
    log.EndCycle(failures);
  }
  const double perCycle = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(state.iterations());
  log.Close();
  // The ratio to the program's time for the same files (best of three runs).
  const double program = ProgramSeconds();
  state.counters["misread"] = misread;
  state.counters["program_ms"] = program * 1e3;
  state.counters["ratio"] = program > 0 ? perCycle / program : 0;
}
BENCHMARK(BM_EngineCycle)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TesseractProgram(benchmark::State& state) {
  for (auto _ : state) {
    if (ProgramRunSeconds() < 0) {
      state.SkipWithError("no tesseract program");
      return;
    }
  }
}
BENCHMARK(BM_TesseractProgram)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
