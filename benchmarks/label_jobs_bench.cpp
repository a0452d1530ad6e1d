// Label jobs from a 10,000-row label workbook, beside a plain read of the same
// workbook through the workbook layer (every cell of the sheet read as text).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "label_print.h"
#include "platform/kits/workbook.h"

namespace {

constexpr int kRows = 10000;

const std::string& BookPath() {
  static const std::string path = [] {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("kv_label_bench_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
    auto* sheet = book->addSheet(u"Labels");
    const std::u16string head[] = {u"PRINTER=kvbench", u"LABEL[600 x 400]", u"CODE(QR:100,100,300,300)@12p",
                                   u"NAME(20,20,400x60)@24p", u"SERIAL(BAR:20,250,500,350)", u"DAY(300,20,200x40)"};
    for (int c = 0; c < 6; ++c) sheet->writeStr(0, c, head[c]);
    for (int r = 1; r <= kRows; ++r) {
      const std::u16string n(std::u16string(u"ITEM-") + std::u16string(std::to_string(r).begin(), std::to_string(r).end()));
      sheet->writeStr(r, 2, n);
      sheet->writeStr(r, 3, u"Label name " + n);
      sheet->writeNum(r, 4, 880000000 + r);
      sheet->writeStr(r, 5, u"2026-12-20");
    }
    const std::string p = dir + "/labels.xlsx";
    if (!book->saveUtf8(p)) std::abort();
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(BookPath()).parent_path()); });
    return p;
  }();
  return path;
}

void BM_LabelJobsFromWorkbook(benchmark::State& state) {
  const std::u16string path(BookPath().begin(), BookPath().end());
  for (auto _ : state) {
    std::vector<print_raw_data_s*> jobs;
    ui_res_group_info_s group{};
    TCHAR printer[LABEL_PRINTER_NAME_SIZE] = {};
    char header[LABEL_HEADER_SIZE] = {};
    int len = 0;
    const int n = GfxGetPrintingWorkDataToText2(nullptr, path.c_str(), 1, 203, 2, &jobs, &group, printer, nullptr,
                                                nullptr, nullptr, 0, nullptr, nullptr, header, &len, 1, 0, 0);
    if (n != kRows) state.SkipWithError("wrong label count");
    benchmark::DoNotOptimize(jobs.data());
    GfxFreePrintRawDataList(&jobs);
    GfxFreeUIResGroupInfo(&group);
  }
}
BENCHMARK(BM_LabelJobsFromWorkbook)->Unit(benchmark::kMillisecond);

void BM_PlainWorkbookRead(benchmark::State& state) {
  const std::string& path = BookPath();
  for (auto _ : state) {
    auto book = platform::workbook::Book::CreateForPath(std::u16string(path.begin(), path.end()));
    if (!book->loadUtf8(path)) state.SkipWithError("load failed");
    const auto* sheet = book->sheet(0);
    size_t chars = 0;
    for (int r = sheet->firstRow(); r < sheet->lastRow(); ++r)
      for (int c = sheet->firstCol(); c < sheet->lastCol(); ++c) {
        const char16_t* s = sheet->readStr(r, c);
        chars += s ? std::char_traits<char16_t>::length(s) : static_cast<size_t>(sheet->readNum(r, c) > 0);
      }
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_PlainWorkbookRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
