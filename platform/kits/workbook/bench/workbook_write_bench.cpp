// The .xls (BIFF8) and .xlsx writers side by side on one book of 100,000
// cells (10,000 rows x 10 columns: numbers, unique and repeated texts, dates,
// booleans, formulas with cached values, a few formats). Each iteration saves
// the whole book to a file in the temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/kits/workbook.h"

namespace wb = platform::workbook;

namespace {

// Both benchmarks pass through SaveBook, which has MakeBook fill a book of the requested kind,
// saves it repeatedly to one path and then reports the file size and cell rate. The cells are the
// same for both kinds, so the results can be compared. The row count must stay within the 65,536
// rows a Binary book can save.
constexpr int kRows = 10000;
constexpr int kCols = 10;

std::u16string Num16(long n) {
  std::u16string s;
  for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
  return s;
}

std::unique_ptr<wb::Book> MakeBook(wb::BookKind kind) {
  auto book = wb::Book::Create(kind);
  wb::Format* date = book->addFormat();
  date->setNumFormat(book->addCustomNumFormat(u"yyyy-mm-dd"));
  wb::Format* body = book->addFormat();
  body->setBorder(wb::BorderStyle::Thin);
  body->setBorderColor(8);
  body->setWrap(true);
  wb::Format* money = book->addFormat();
  money->setNumFormat(wb::kNumThousands2);
  money->setFillPattern(wb::FillPattern::Solid);
  money->setPatternForegroundColor(43);
  wb::Sheet* s = book->addSheet(u"Data");
  s->setCol(0, 9, 14);
  static const char16_t* const kKinds[] = {u"지각", u"조퇴", u"결근", u"연차", u"반차", u"정상"};
  for (int r = 0; r < kRows; ++r) {
    s->writeNum(r, 0, r + 1, body);
    s->writeStr(r, 1, u"Item " + Num16(r), body);
    s->writeStr(r, 2, kKinds[r % 6], body);
    s->writeNum(r, 3, r * 1.25 + 0.001, money);
    s->writeBool(r, 4, r % 3 == 0);
    s->writeDate(r, 5, 2000 + r % 25, 1 + r % 12, 1 + r % 28, date);
    // The cached value must match the formula by hand. Row 3 holds A4*2+D4, with A4 = 4 and D4 =
    // 3.751, so 11.751.
    s->writeFormulaNum(r, 6, u"A" + Num16(r + 1) + u"*2+D" + Num16(r + 1), (r + 1) * 2.0 + r * 1.25 + 0.001);
    s->writeStr(r, 7, u"홍길동 & <co>", body);
    s->writeNum(r, 8, -r);
    // Only 100 different texts, each used in 100 rows, against the unique ones in column 1.
    s->writeStr(r, 9, u"note " + Num16(r % 100));
  }
  return book;
}

void SaveBook(benchmark::State& state, wb::BookKind kind, const char* ext) {
  // Built before the timed loop, so only saving is measured.
  auto book = MakeBook(kind);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("workbook_write_bench_" + std::to_string(getpid()) + ext))
                               .string();
  for (auto _ : state) {
    if (!book->saveUtf8(path)) {
      // After SkipWithError the loop must be left by hand.
      state.SkipWithError(book->errorMessage());
      break;
    }
  }
  std::error_code ec;
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(path, ec)) / (1 << 20);
  // Counts cells, 100,000 per iteration, so the rate reads as cells per second.
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
  std::remove(path.c_str());
}

// The book's kind picks the writer; the extension only names the file.
void BM_SaveXls(benchmark::State& state) { SaveBook(state, wb::BookKind::Binary, ".xls"); }
void BM_SaveXlsx(benchmark::State& state) { SaveBook(state, wb::BookKind::Xml, ".xlsx"); }

// Real time includes waiting for the disk, which CPU time would leave out.
BENCHMARK(BM_SaveXls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
