// Logcat line matching: StrIsPhelmorMsgLineA on 1,000,000 "threadtime" lines,
// side by side with a std::regex matcher of the same layout (same checks,
// same outputs: date, time, level, tag and message position).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "str_worklog.h"

namespace {

constexpr size_t kLines = 1000000;

// A logcat dump as it is read from a file: one buffer, lines behind each other.
struct Dump {
  std::string text;
  std::vector<std::pair<size_t, size_t>> lines;  // offset, length
};

const Dump& Lines() {
  static const Dump dump = [] {
    static const char* const kTags[] = {"ActivityManager", "MyTag", "chromium", "SurfaceFlinger", "AudioFlinger",
                                        "libc", "PackageManager", "WifiService"};
    static const char* const kMessages[] = {
        "Start proc 2051:com.example/u0a87 for activity",
        "onResume called",
        "[INFO:CONSOLE(12)] \"Uncaught TypeError\", source: https://example.com/app.js (12)",
        "Fatal signal 11 (SIGSEGV), code 1, fault addr 0x0 in tid 2078",
        "buffer underrun, frames=480",
        "로그인 성공: user=kim",
    };
    static const char kLevels[] = "DEFIVW";
    Dump d;
    d.lines.reserve(kLines);
    char buf[256];
    for (size_t i = 0; i < kLines; ++i) {
      const int n = std::snprintf(buf, sizeof buf, "%02zu-%02zu %02zu:%02zu:%02zu.%03zu %5zu %5zu %c %-8s: %s",
                                  i % 12 + 1, i % 28 + 1, i % 24, i % 60, (i / 7) % 60, i % 1000, 1000 + i % 30000,
                                  1000 + (i * 7) % 30000, kLevels[i % 6], kTags[i % 8], kMessages[i % 6]);
      d.lines.emplace_back(d.text.size(), static_cast<size_t>(n));
      d.text.append(buf, static_cast<size_t>(n));
      d.text += '\n';
    }
    return d;
  }();
  return dump;
}

void BM_StrIsPhelmorMsgLineA(benchmark::State& state) {
  const auto& lines = Lines();
  char tag[100], date[6], time[13];
  for (auto _ : state) {
    size_t matched = 0;
    for (const auto& [offset, length] : lines.lines) {
      int layout = 0, level = 0;
      const char* msg =
          StrIsPhelmorMsgLineA(lines.text.data() + offset, static_cast<int>(length), &layout, &level, tag, date, time);
      matched += msg != nullptr;
      benchmark::DoNotOptimize(msg);
    }
    if (matched != lines.lines.size()) state.SkipWithError("a line did not match");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.lines.size()));
}

void BM_StdRegexThreadtime(benchmark::State& state) {
  const auto& lines = Lines();
  // MM-DD HH:MM:SS.mmm pid tid L tag: message
  const std::regex layout(R"(^(\d\d-\d\d) (\d\d:\d\d:\d\d\.\d\d\d) +\d+ +\d+ ([DEFIVW]) \s*([^:]*?)\s*:\s*(.*)$)",
                          std::regex::optimize);
  char tag[100], date[6], time[13];
  for (auto _ : state) {
    size_t matched = 0;
    for (const auto& [offset, length] : lines.lines) {
      const char* line = lines.text.data() + offset;
      std::cmatch m;
      if (!std::regex_match(line, line + length, m, layout)) continue;
      m[1].str().copy(date, 5);
      date[5] = 0;
      m[2].str().copy(time, 12);
      time[12] = 0;
      const size_t n = m[4].str().copy(tag, 99);
      tag[n] = 0;
      benchmark::DoNotOptimize(m[5].first);
      ++matched;
    }
    if (matched != lines.lines.size()) state.SkipWithError("a line did not match");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.lines.size()));
}

}  // namespace

BENCHMARK(BM_StrIsPhelmorMsgLineA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdRegexThreadtime)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
