// CSV text of 20 MiB (20,971,520 UTF-16 characters) in 200,000 rows of ten
// cells, Korean and ASCII, CRLF lines: StrParseCsvTextByRowAndColumns beside a
// plain split of the same std::u16string into vectors of std::u16string. Both
// build and release their whole table in every iteration.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared_records.h"
#include "str_split_lists.h"

namespace {

constexpr size_t kChars = 20u << 20;
constexpr int kRows = 200000;

const std::u16string& Input() {
  static const std::u16string text = [] {
    static const char16_t* const cells[] = {u"2024-03-05", u"홍길동",       u" 서울특별시 강남구 ", u"71,500",
                                            u"삼성전자",   u"KR7005930003", u"buy",                 u"100",
                                            u"주문 #1234", u"메모 없음"};
    std::u16string s;
    s.reserve(kChars);
    for (int r = 0; r < kRows; ++r) {
      const size_t rowEnd = kChars * static_cast<size_t>(r + 1) / kRows;  // 104 or 105 characters with CRLF
      for (int c = 0; c < 10; ++c) {
        if (c) s += u',';
        s += cells[(r + c) % 10];
      }
      std::u16string tail;
      for (char ch : std::to_string(r)) tail += static_cast<char16_t>(ch);
      s += u',';
      s += tail;
      while (s.size() < rowEnd - 2) s += u'x';
      s += u"\r\n";
    }
    return s;
  }();
  return text;
}

void BM_StrParseCsvTextByRowAndColumns(benchmark::State& state) {
  const std::u16string& in = Input();
  for (auto _ : state) {
    std::vector<std::vector<TCHAR*>*> rows;
    const int n = StrParseCsvTextByRowAndColumns(in.c_str(), &rows, nullptr, u'\n', u',', 0, 0);
    benchmark::DoNotOptimize(n);
    StrFreeRowColumnTextMatrixList(&rows);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size() * 2));
}

// With the key map of the first column (200,000 inserts of 10 distinct keys).
void BM_StrParseCsvTextByRowAndColumnsKeys(benchmark::State& state) {
  const std::u16string& in = Input();
  for (auto _ : state) {
    std::vector<std::vector<TCHAR*>*> rows;
    std::map<TCHAR*, int, cmp_str> keys;
    const int n = StrParseCsvTextByRowAndColumns(in.c_str(), &rows, &keys, u'\n', u',', 1, 0);
    benchmark::DoNotOptimize(n);
    StrFreeRowColumnTextMatrixList(&rows);
    StrFreeStrIntMapList(&keys);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size() * 2));
}

// The plain split: rows at '\n', cells at ',', each cell a std::u16string.
void BM_PlainU16StringSplit(benchmark::State& state) {
  const std::u16string& in = Input();
  for (auto _ : state) {
    std::vector<std::vector<std::u16string>> rows;
    const std::u16string_view all(in);
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find(u'\n', pos);
      if (end == std::u16string_view::npos) end = all.size();
      const std::u16string_view row = all.substr(pos, end - pos);
      std::vector<std::u16string>& cells = rows.emplace_back();
      size_t c = 0;
      for (;;) {
        const size_t cut = row.find(u',', c);
        if (cut == std::u16string_view::npos) {
          cells.emplace_back(row.substr(c));
          break;
        }
        cells.emplace_back(row.substr(c, cut - c));
        c = cut + 1;
      }
      pos = end + 1;
    }
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size() * 2));
}

BENCHMARK(BM_StrParseCsvTextByRowAndColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrParseCsvTextByRowAndColumnsKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainU16StringSplit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
