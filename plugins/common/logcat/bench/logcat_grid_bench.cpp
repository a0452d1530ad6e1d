// The log grid under the offscreen platform: parsed records appended in a
// worker's batches of 500 (one layout pass each, the newest row shown), and
// a Time or LogLV filter typed over 200,000 rows.
//
//   build/plugins/common/logcat/logcat_grid_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "logcat_grid.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace {

constexpr int kBatch = 500;
constexpr int kFilterRows = 200000;

// `count` threadtime records with varying times and levels.
kvlog::LogcatRecordList MakeRecords(int count) {
  kvlog::LogcatRecordList list;
  list.reserve(static_cast<size_t>(count));
  const char levels[] = {'V', 'D', 'I', 'W', 'E', 'F'};
  char buffer[160];
  // The index counts milliseconds, so i = 61005 gives 07:01:01.005, and the six levels take turns
  // row by row.
  for (int i = 0; i < count; ++i) {
    // The five-wide ids keep the level letter at index 31 with blanks at 30 and 32, which
    // ParseLogcatLine checks before it splits a line into fields.
    std::snprintf(buffer, sizeof buffer, "12-17 07:%02d:%02d.%03d %5d %5d %c ActivityManager: Start proc %d",
                  (i / 60000) % 60, (i / 1000) % 60, i % 1000, 1000 + i % 9000, 2000 + i % 7000, levels[i % 6], i);
    // The text is plain ASCII, so widening it char by char gives valid UTF-16.
    const std::string narrow(buffer);
    const std::u16string line(narrow.begin(), narrow.end());
    kvlog::ParseLogcatLine(&list, line.data(), static_cast<int>(line.size()));
  }
  return list;
}

struct GridWindow {
  GridWindow() {
    // The application object has to exist before either window is created.
    platform::ui::EnsureApplication();
    owner.CreateEx(0, AfxRegisterWndClass(0), u"o", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr);
    grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 400}, &owner, 2020);
  }
  ~GridWindow() {
    // The child grid goes first, while its owner window still exists.
    grid.DestroyWindow();
    owner.DestroyWindow();
  }
  CWnd owner;
  kvlog::CFilterBarGridCtrl grid;
};

void BM_AppendBatches(benchmark::State& state) {
  kvlog::LogcatRecordList records = MakeRecords(kBatch * 40);
  GridWindow window;
  size_t at = 0;
  for (auto _ : state) {
    // After 40 batches the rows are cleared off the clock, so the grid never holds more than
    // 20,000 rows.
    if (at + kBatch > records.size()) {
      state.PauseTiming();
      window.grid.RemoveAll();
      at = 0;
      state.ResumeTiming();
    }
    kvlog::AddLogcatRecordRows(&window.grid, records.data() + at, records.data() + at + kBatch);
    at += kBatch;
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  kvlog::FreeLogcatRecords(&records);
}
BENCHMARK(BM_AppendBatches);

void FilterRows(benchmark::State& state, int column, const char16_t* filter) {
  kvlog::LogcatRecordList records = MakeRecords(kFilterRows);
  GridWindow window;
  kvlog::AddLogcatRecordRows(&window.grid, records.data(), records.data() + records.size());
  for (auto _ : state) {
    window.grid.SetFilterBarText(column, filter);
    benchmark::DoNotOptimize(window.grid.GetShownRowCount());
    // Clearing the filter is timed too, so an iteration covers both changes although its rows are
    // counted once.
    window.grid.SetFilterBarText(column, u"");
  }
  state.SetItemsProcessed(state.iterations() * kFilterRows);
  window.grid.RemoveAll();
  kvlog::FreeLogcatRecords(&records);
}

// Keeps 1,100 rows: i = 1000 to 1999 for the first alternative and 2500 to 2599 for the second.
void BM_FilterTime(benchmark::State& state) { FilterRows(state, 2, u"07:00:01 or 07:00:02.5"); }
BENCHMARK(BM_FilterTime)->Unit(benchmark::kMillisecond);

// Keeps W, E and F, 99,999 of the 200,000 rows.
void BM_FilterLevel(benchmark::State& state) { FilterRows(state, 3, u">I"); }
BENCHMARK(BM_FilterLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before a benchmark creates the application; the 0 leaves a platform already chosen in the
  // environment in force.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
