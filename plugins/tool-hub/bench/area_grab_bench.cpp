// One 120 x 30 screen area copied and written as a 24-bit BMP file, on a
// private Xvfb screen showing digits (as a monitoring cycle copies each area).
#define KORVATH_XVFB_NO_GTEST
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "digit_window.h"
#include "ocr_capture_wnd.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "screen_grab.h"
#include "xvfb_display.h"

namespace {

std::u16string g_file;

void BM_CaptureAreaToBmp(benchmark::State& state) {
  for (auto _ : state) {
    if (!siltra::CaptureScreenToBmpFile(g_file, 201, 101, 120, 30)) {
      state.SkipWithError("copy failed");
      break;
    }
  }
}
BENCHMARK(BM_CaptureAreaToBmp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!korvath::testing::XvfbDisplay::Start()) {
    std::fprintf(stderr, "Xvfb is not available\n");
    return 0;
  }
  platform::ui::EnsureApplication();
  const std::string dir = (std::filesystem::temp_directory_path() / "area_grab_bench").string();
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/capture_1.bmp";
  g_file.assign(file.begin(), file.end());
  auto digits = korvath::testing::ShowDigitWindow(QStringLiteral("31415"), QRect(190, 90, 160, 60));
  // The area window over the digits, as during a run.
  siltra::OcrCaptureWnd area(255);
  const CRect rect(200, 100, 322, 132);
  area.CreateAreaWnd(1000, nullptr, &rect, WS_POPUP | WS_BORDER | WS_VISIBLE);
  korvath::testing::SettleScreen();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
