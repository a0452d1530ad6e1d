// ParseLogcatLine over realistic threadtime lines, beside a std::regex parse
// of the same fields from the same lines, in one run. The lines are parsed
// into a record list that is freed every 1,000 lines (as a capture keeps
// them); the regex side fills the same seven texts as strings. After the
// run the two rates and their ratio are printed.
//
//   build/plugins/common/logcat/logcat_parse_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "logcat_record.h"

namespace {

constexpr int kLines = 1000;

// Lines as "adb logcat -v threadtime" writes them: a mix of levels, tags
// padded or not, short and long messages, a few other lines.
const std::vector<std::string>& NarrowLines() {
  static const std::vector<std::string> lines = [] {
    const char* tags[] = {"ActivityManager",  "chatty  ",       "WindowManager",  "SurfaceFlinger",
                          "InputDispatcher",  "wpa_supplicant", "PackageManager", "audio_hw_primary",
                          "BluetoothAdapter", "art     "};
    const char* texts[] = {"Start proc 4821:com.example.app/u0a123 for activity {com.example.app/.MainActivity}",
                           "uid=1000(system) Binder:1523_5 expire 3 lines",
                           "Focus entered window: Window{5f3c2a1 u0 com.android.launcher3/.Launcher}",
                           "onTransact: code=1008 flags=0",
                           "Scan result: bssid=aa:bb:cc:dd:ee:ff freq=5180 level=-61 flags=[WPA2-PSK-CCMP][ESS]",
                           "Finished reading 214 packages in 38 ms",
                           "out_write: bytes=3840 frames=960 latency=20ms",
                           "getBluetoothService() called with no BluetoothManagerCallback",
                           "Explicit concurrent copying GC freed 11234(512KB) AllocSpace objects, 12% free, 22MB/25MB"};
    const char levels[] = {'V', 'D', 'I', 'W', 'E', 'F', 'I', 'D', 'I'};
    std::mt19937 random(46);
    std::vector<std::string> out;
    char buffer[512];
    for (int i = 0; i < kLines; ++i) {
      if (i % 200 == 0) {
        out.emplace_back("--------- beginning of main");
        continue;
      }
      const unsigned pid = 100 + random() % 30000;
      const unsigned tid = pid + random() % 200;
      const int ms = static_cast<int>(random() % 1000);
      std::snprintf(buffer, sizeof buffer, "12-17 07:%02d:%02d.%03d %5u %5u %c %s: %s", (i / 60) % 60, i % 60, ms, pid,
                    tid, levels[random() % 9], tags[random() % 10], texts[random() % 9]);
      out.emplace_back(buffer);
    }
    return out;
  }();
  return lines;
}

const std::vector<std::u16string>& WideLines() {
  static const std::vector<std::u16string> lines = [] {
    std::vector<std::u16string> out;
    for (const std::string& s : NarrowLines()) out.emplace_back(s.begin(), s.end());
    return out;
  }();
  return lines;
}

void BM_ParseLogcatLine(benchmark::State& state) {
  const std::vector<std::u16string>& lines = WideLines();
  kvlog::LogcatRecordList list;
  list.reserve(lines.size());
  for (auto _ : state) {
    for (const std::u16string& line : lines)
      benchmark::DoNotOptimize(kvlog::ParseLogcatLine(&list, line.data(), static_cast<int>(line.size())));
    kvlog::FreeLogcatRecords(&list);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_ParseLogcatLine);

// The same fields by a regular expression: date, time, pid, tid, level, the
// tag word up to its first ':', and the message after the blanks.
struct RegexRecord {
  std::string date, time, pid, tid, level, tag, message;
};

void BM_RegexLogcatLine(benchmark::State& state) {
  const std::vector<std::string>& lines = NarrowLines();
  const std::regex threadtime(
      R"(^(\S+)[ \t]+(\S+)[ \t]+(\S+)[ \t]+(\S+)[ \t]+([VDIWEF])[ \t]+([^ \t:]*)[^ \t]*[ \t]*(.*)$)",
      std::regex::optimize);
  std::vector<RegexRecord> records;
  records.reserve(lines.size());
  std::smatch m;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      RegexRecord r;
      if (std::regex_match(line, m, threadtime)) {
        r.date = m[1].str();
        r.time = m[2].str();
        r.pid = m[3].str();
        r.tid = m[4].str();
        r.level = m[5].str();
        r.tag = m[6].str();
        r.message = m[7].str();
      } else {
        r.tag = line;
      }
      records.push_back(std::move(r));
    }
    benchmark::DoNotOptimize(records.data());
    records.clear();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_RegexLogcatLine);

// The console output, and the lines per second of each case kept for the ratio.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("items_per_second");
      if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double parser = reporter.rates["BM_ParseLogcatLine"];
  const double regex = reporter.rates["BM_RegexLogcatLine"];
  if (parser > 0 && regex > 0)
    std::printf("ParseLogcatLine %.0f lines/s, std::regex %.0f lines/s, ratio %.1fx\n", parser, regex, parser / regex);
  benchmark::Shutdown();
  return 0;
}
