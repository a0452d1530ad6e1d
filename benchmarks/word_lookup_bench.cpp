// 10,000 word look-ups (by code, Korean) on a word table of 20,000 rows in a
// copy of the staged settings database: GfxVexaGetTextByLangId beside the
// same look-ups through one prepared SELECT of the language column, each
// giving the UTF-16 text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "settings_words.h"

namespace {

constexpr int kRows = 20000;
constexpr int kLookups = 10000;

// build/stage/Settings/app-settings.db, found upward from the program.
std::string StagedDatabase() {
  // If the link cannot be read the path is empty, the loop below does not run and the result is an
  // empty string.
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (; !dir.empty(); dir = dir.parent_path()) {
    const std::filesystem::path candidate = dir / "stage" / "Settings" / "app-settings.db";
    if (std::filesystem::exists(candidate)) return candidate.string();
    // The parent of the root folder is the root itself, so without this check the search would
    // never end.
    if (dir == dir.root_path()) break;
  }
  return {};
}

// Shared by both benchmarks. With a null `db` they skip; `path` is kept beside it so that main can
// delete the copy.
struct WordTable {
  sqlite3* db = nullptr;
  std::string path;
  std::vector<std::u16string> codes;  // the codes looked up, spread over the table
};

// Filled on the first call, which both benchmarks make before their timed loops. The connection
// stays open until main closes it.
const WordTable& Table() {
  static const WordTable table = [] {
    WordTable t;
    const std::string source = StagedDatabase();
    if (source.empty()) return t;
    // The rows go into a copy, so the staged database is left as it is, and the process id keeps
    // parallel runs apart.
    t.path = (std::filesystem::temp_directory_path() / ("word_lookup_bench_" + std::to_string(getpid()) + ".db"))
                 .string();
    std::filesystem::copy_file(source, t.path, std::filesystem::copy_options::overwrite_existing);
    if (sqlite3_open_v2(t.path.c_str(), &t.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return t;
    // One transaction around all 20,000 inserts; otherwise each would be committed to disk by
    // itself.
    sqlite3_exec(t.db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // ?3 appears twice, so the English text fills both title and title_eng with a single binding.
    sqlite3_prepare_v2(t.db,
                       "INSERT INTO WORD_CODE (word_idx, code, title, title_eng, title_kor, title_chn, title_jpn) "
                       "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6)",
                       -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
      const std::string code = "WORD_" + std::to_string(i);
      const std::string eng = "Caption number " + std::to_string(i);
      const std::string kor = "항목 제목 " + std::to_string(i);
      const std::string chn = "项目 " + std::to_string(i);
      const std::string jpn = "項目 " + std::to_string(i);
      sqlite3_bind_int(st, 1, i);
      sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 3, eng.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, kor.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 5, chn.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 6, jpn.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      // A statement has to be reset before it can be bound and run again.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(t.db, "COMMIT", nullptr, nullptr, nullptr);
    // Steps of 7,919 modulo 20,000 jump about the table: WORD_1, WORD_7920, WORD_15839, WORD_3758.
    // The two numbers share no factor, so the 10,000 codes are all different, and adding 1 keeps
    // them within the rows 1 to 20,000.
    for (int i = 0; i < kLookups; ++i)
      t.codes.push_back(platform::Utf8ToWide("WORD_" + std::to_string(1 + (i * 7919) % kRows)));
    return t;
  }();
  return table;
}

void BM_GfxVexaGetTextByLangId(benchmark::State& state) {
  const WordTable& t = Table();
  if (!t.db) {
    state.SkipWithError("staged settings database not found");
    return;
  }
  for (auto _ : state) {
    size_t found = 0;
    for (const std::u16string& code : t.codes) {
      // The text belongs to the caller and is freed in each look-up, inside the timing. A null
      // counts as not found.
      TCHAR* text = GfxVexaGetTextByLangId(t.db, 1, 0, code.c_str(), nullptr, nullptr, 0, 2, FALSE, 0, nullptr);
      found += text != nullptr;
      free(text);
    }
    if (found != t.codes.size()) state.SkipWithError("a word was not found");
    benchmark::DoNotOptimize(found);
  }
  // One pass is 10,000 look-ups, so the item rate is look-ups per second.
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_GfxVexaGetTextByLangId)->Unit(benchmark::kMillisecond);

void BM_OnePreparedSelect(benchmark::State& state) {
  const WordTable& t = Table();
  if (!t.db) {
    state.SkipWithError("staged settings database not found");
    return;
  }
  sqlite3_stmt* st = nullptr;
  // Prepared once, outside the timing, so this run measures only binding, stepping and converting.
  sqlite3_prepare_v2(t.db, "SELECT title_kor FROM WORD_CODE WHERE code = ?1 LIMIT 1", -1, &st, nullptr);
  for (auto _ : state) {
    size_t found = 0;
    for (const std::u16string& code : t.codes) {
      // The code is converted in the loop because the other benchmark also starts from UTF-16.
      const std::string key = platform::WideToUtf8(code);
      // SQLITE_STATIC makes no copy, so `key` has to live until the statement is done with it; it
      // does, as the reset comes before the end of the loop body.
      sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The column's memory is valid only until the next step or reset, so the text is converted
        // right here. A NULL column gives an empty text and counts as not found.
        std::u16string text = platform::Utf8ToWide(p ? p : "");
        benchmark::DoNotOptimize(text);
        found += !text.empty();
      }
      sqlite3_reset(st);
    }
    if (found != t.codes.size()) state.SkipWithError("a word was not found");
  }
  sqlite3_finalize(st);
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_OnePreparedSelect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const WordTable& t = Table();
  // Closed before the file is removed. The table outlives the benchmarks, so this can be done only
  // after they have all run.
  if (t.db) sqlite3_close(t.db);
  if (!t.path.empty()) std::filesystem::remove(t.path);
  return 0;
}
