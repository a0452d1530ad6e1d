// Splitting a 100 MiB dump of 40 tables (CREATE TABLE, then rows of inserts
// with Korean text) into its table files: at most 3 s, and the process's peak
// resident memory under four times the dump's size. The dump is written once
// in slices; the files of a run are removed outside the timing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "sql_script_split.h"

namespace {

namespace fs = std::filesystem;

// Writes one large SQL dump on first use, then times SplitSqlScriptFile cutting it into files
// beside the script. Each run's output is deleted with the clock stopped, so the next starts with
// the dump alone. Peak memory is read once after the runs, and main removes the directory at the
// end.
constexpr size_t kDumpBytes = 100u << 20;
constexpr int kTables = 40;

// The byte count is summed from what fwrite reports and is the base for the throughput and memory
// ratio.
struct Dump {
  fs::path dir;
  fs::path script;
  size_t bytes = 0;
};

const Dump& TheDump() {
  static const Dump dump = [] {
    Dump d;
    d.dir = fs::temp_directory_path() / ("sqlsplit_bench_" + std::to_string(getpid()));
    fs::create_directories(d.dir);
    d.script = d.dir / "dump.sql";
    FILE* out = std::fopen(d.script.c_str(), "wb");
    // 104,857,600 / 40 = 2,621,440 bytes a table.
    const size_t perTable = kDumpBytes / kTables;
    std::string slice;
    for (int t = 0; t < kTables; ++t) {
      const std::string name = "`table_" + std::to_string(t) + "`";
      slice = "DROP TABLE IF EXISTS " + name + ";\nCREATE TABLE " + name +
              " (id int, name varchar(64), memo text);\nLOCK TABLES " + name + " WRITE;\n";
      // Grows only when a slice is flushed, so a table ends on a flush: 40 slices of just over
      // 65,536 bytes reach the share, and the dump ends slightly above 100 MiB.
      size_t tableBytes = 0;
      for (long row = 0; tableBytes < perTable; ++row) {
        slice += "INSERT INTO " + name + " VALUES (" + std::to_string(row) +
                 ",'\xED\x95\x9C\xEA\xB8\x80 \xEC\x9D\xB4\xEB\xA6\x84','memo of the row, some plain text');\n";
        if (slice.size() > (1u << 16)) {
          tableBytes += std::fwrite(slice.data(), 1, slice.size(), out);
          slice.clear();
        }
      }
      // The slice is empty here, since the row loop can end only right after a flush.
      slice += "UNLOCK TABLES;\n";
      d.bytes += tableBytes + std::fwrite(slice.data(), 1, slice.size(), out);
      slice.clear();
    }
    std::fclose(out);
    return d;
  }();
  return dump;
}

// Deletes everything in the directory except the dump, which later runs read again.
void RemovePieces(const Dump& d) {
  for (const auto& e : fs::directory_iterator(d.dir)) {
    if (e.path() != d.script) fs::remove(e.path());
  }
}

void BM_SplitDump100MiB(benchmark::State& state) {
  const Dump& d = TheDump();
  const std::u16string path = fs::path(d.script).u16string();
  int written = 0;
  for (auto _ : state) {
    written = SplitSqlScriptFile(path.c_str(), 1);
    state.PauseTiming();
    RemovePieces(d);
    state.ResumeTiming();
  }
  rusage usage{};
  // The peak covers the whole process, including writing the dump; building that in 64 KiB slices
  // keeps it from swelling the figure.
  getrusage(RUSAGE_SELF, &usage);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;  // ru_maxrss is in KiB
  state.counters["files"] = written;
  state.counters["dump_MiB"] = static_cast<double>(d.bytes) / (1 << 20);
  state.counters["peak_rss_MiB"] = peak / (1 << 20);
  state.counters["peak_rss_x_dump"] = peak / static_cast<double>(d.bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.bytes));
  // Checks the last run's count: one file for each of the 40 tables.
  if (written != kTables) state.SkipWithError("the dump did not split into one file per table");
}
// Fixed at three runs instead of letting the library choose the count.
BENCHMARK(BM_SplitDump100MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the dump's directory can be removed after the last
// benchmark.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(TheDump().dir);
  return 0;
}
