// The Git server page's log: 200,000 server lines arriving in 255-byte
// pieces are appended to the bounded view and parsed into events (rows, the
// daily auth file and the data database in memory). Counters: lines per
// second and the largest view seen.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "git_server_page.h"
#include "launcher_setup.h"
#include "platform/base/codepage.h"

namespace {

constexpr int kLines = 200000;

const std::string& ServerOutput() {
  static const std::string text = [] {
    static const char* const kLinesOf[] = {
        "2026-12-20 10:00:00 [INFO ] ARF: authenticated alice to group/proj.git/info/refs (200)\n",
        "2026-12-20 10:00:01 [INFO ] bob UPDATED refs/heads/main in group/proj.git (1a2b3c4 to "
        "0123456789abcdef0123456789abcdef01234567)\n",
        "2026-12-20 10:00:02 [WARN ] Failed login attempt for mallory, from 10.0.0.9\n",
        "2026-12-20 10:00:03 [INFO ] Jetty request GET /r/group/proj.git served\n",
        "2026-12-20 10:00:04 [DEBUG] keep-alive\n"};
    std::string t;
    for (int i = 0; i < kLines; ++i) t += kLinesOf[i % 5];
    return t;
  }();
  return text;
}

void BM_GitServerLinesToEvents(benchmark::State& state) {
  const std::string& text = ServerOutput();
  const std::string logs = (std::filesystem::temp_directory_path() / "kv_git_bench_logs").string();
  size_t viewMax = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    int n = 0;
    const char* const* tables = KvDataDbTableStatements(&n);
    for (int i = 0; i < n; ++i) sqlite3_exec(db, tables[i], nullptr, nullptr, nullptr);
    {
      CGitServerPage page;
      page.SetDatabase(db);
      page.SetLogsFolder(platform::Utf8ToWide(logs));
      page.SetInitialised(true);
      page.EnsureLogBuffer();
      page.OpenDailyFiles();
      state.ResumeTiming();
      for (size_t i = 0; i < text.size(); i += 255) {
        page.AppendServerOutput(text.data() + i, static_cast<int>(std::min<size_t>(255, text.size() - i)));
        viewMax = std::max(viewMax, page.ViewLength());
      }
      state.PauseTiming();
    }
    sqlite3_close(db);
    state.ResumeTiming();
  }
  std::error_code ec;
  std::filesystem::remove_all(logs, ec);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kLines) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["view_max_chars"] = static_cast<double>(viewMax);
}
BENCHMARK(BM_GitServerLinesToEvents)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
