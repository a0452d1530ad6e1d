// 5,000 court files (90% of them ".pdf") in one folder: the engine's listing
// (scan, sort, name parsing) and the view's whole refresh into the document
// list, the view made by the test hub under offscreen Qt. Limit: 0.5 s each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_run_setting.h"
#include "court_listing.h"
#include "login_info.h"
#include "platform/sys/registry.h"
#include "shared_records.h"
#include "siltra_test_hub.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 5000;

std::u16string U16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t n;
    if (c < 0x80)
      cp = c, n = 1;
    else if ((c >> 5) == 6)
      cp = c & 0x1F, n = 2;
    else if ((c >> 4) == 14)
      cp = c & 0x0F, n = 3;
    else
      cp = c & 0x07, n = 4;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    out.push_back(static_cast<char16_t>(cp));
  }
  return out;
}

// The folder, made once for the program and removed at its end.
struct CourtFolder {
  std::string dir;
  CourtFolder() {
    char tmpl[] = "/tmp/court_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    for (int i = 0; i < kFiles; ++i) {
      const std::string n = std::to_string(10000 + i);
      const std::string ext = i % 10 == 9 ? (i % 20 == 9 ? ".hwp" : ".txt") : ".pdf";
      const std::string side = i % 2 ? "을" : "갑";
      std::ofstream(dir + "/23가단" + n + "_홍길동(230501)서증." + side + std::to_string(i % 97) + "_계약서" + n +
                    "_원고" + ext);
    }
  }
  ~CourtFolder() { fs::remove_all(dir); }
  static const CourtFolder& Get() {
    static CourtFolder folder;
    return folder;
  }
};

}  // namespace

static void BM_EngineListing(benchmark::State& state) {
  const std::u16string folder = U16(CourtFolder::Get().dir);
  size_t rows = 0;
  for (auto _ : state) {
    const siltra::court::DocListing l = siltra::court::ListCourtDocuments(folder, u".pdf.");
    rows = l.rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_EngineListing)->Unit(benchmark::kMillisecond);

// The whole refresh of the view: the folder edit read, the old rows dropped,
// the listing, 4,500 rows added and populated, the tab caption.
static void BM_ViewRefresh(benchmark::State& state) {
  static SharedWnds_s shared{};
  static app_run_setting_s settings{};
  static const std::string program = [] {
    char tmpl[] = "/tmp/court_bench_program_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    platform::SetRegistryFileForTesting(dir + "/registry.dat");
    return dir;
  }();
  siltra_test::TestHub hub;
  if (!hub.Open(&shared, &settings, login_info_s{}, U16(program) + u"/")) {
    state.SkipWithError("the test hub did not open");
    return;
  }
  hub.Show(siltra_test::TestHub::kCourtDoc);
  siltra::CSCourtDocWnd& view = hub.court;
  view.m_editSourceFolder.SetPath(U16(CourtFolder::Get().dir).c_str());
  int rows = 0;
  for (auto _ : state) {
    view.RefreshDocuments(u".pdf.");
    rows = view.m_wndDocList.GetRecords()->GetCount();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = rows;
  hub.Close();
}
BENCHMARK(BM_ViewRefresh)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(CourtFolder::Get().dir);
  return 0;
}
