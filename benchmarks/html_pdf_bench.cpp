// HTML to PDF through the program folder's wkhtmltox.so (Qt WebEngine): a
// text of 20 A4 pages, each a heading, paragraphs and a table, becomes one
// PDF file. The first conversion starts the engine and is not measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "html_print.h"
#include "platform/base/codepage.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/ui/window.h"

namespace {

std::string TwentyPages() {
  std::string html = "<html><head><style>section{page-break-after:always}td{border:1px solid #888}</style></head><body>";
  for (int page = 1; page <= 20; ++page) {
    html += "<section><h1>Page " + std::to_string(page) + "</h1>";
    for (int p = 0; p < 4; ++p)
      html += "<p>Korvath prints this paragraph to show a page of ordinary text with some length to it, "
              "wrapped over several lines of the A4 page.</p>";
    html += "<table>";
    for (int r = 0; r < 10; ++r)
      html += "<tr><td>" + std::to_string(r) + "</td><td>item</td><td>" + std::to_string(r * page) + "</td></tr>";
    html += "</table></section>";
  }
  return html + "</body></html>";
}

void BM_TwentyPagesToPdf(benchmark::State& state) {
  // The stage folder beside the benchmarks' folder holds the library.
  const std::string stage = (std::filesystem::path(platform::ProgramFolder()) / ".." / "stage").lexically_normal();
  const std::u16string lib = platform::Utf8ToWide(stage + "/");
  const std::u16string target = platform::Utf8ToWide(platform::TempFolder() + "/korvath_bench_20pages.pdf");
  const std::string html = TwentyPages();
  if (!GfxHTMLTextToPDFA(html.c_str(), target.c_str(), lib.c_str(), 0, nullptr)) {
    state.SkipWithError("the conversion failed");
    return;
  }
  for (auto _ : state) {
    if (!GfxHTMLTextToPDFA(html.c_str(), target.c_str(), lib.c_str(), 0, nullptr)) {
      state.SkipWithError("the conversion failed");
      break;
    }
  }
  // The pages of the last file, as pdfinfo counts them.
  int pages = 0;
  if (FILE* pipe = popen(("pdfinfo '" + platform::NativePath(target) + "' 2>/dev/null").c_str(), "r")) {
    char line[256];
    while (fgets(line, sizeof line, pipe))
      if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
    pclose(pipe);
  }
  state.counters["pages"] = pages;
  std::filesystem::remove(platform::NativePath(target));
}
BENCHMARK(BM_TwentyPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
