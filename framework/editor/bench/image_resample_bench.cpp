// The editor's picture scaling: CxImage's 16-neighbour bicubic resample of a
// full-HD picture to 1280 x 720 (the thumbnail and resize paths), and the
// bilinear method beside it. The bicubic case must stay at or below 250 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/kits/ximage.h"

namespace {

CxImage Picture() {
  CxImage img;
  img.Create(1920, 1080, 32, CXIMAGE_FORMAT_PNG);
  uint32_t seed = 12345;
  BYTE* row = nullptr;
  for (DWORD y = 0; y < 1080; ++y) {
    row = img.GetBits(y);
    for (DWORD x = 0; x < 1920 * 4; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = static_cast<BYTE>((x % 4 == 3) ? 255 : (seed >> 24));
    }
  }
  return img;
}

void Resample(benchmark::State& state, int method) {
  CxImage src = Picture();
  CxImage dst;
  for (auto _ : state) {
    if (!src.Resample2(1280, 720, method, OM_REPEAT, &dst)) state.SkipWithError("resample failed");
    benchmark::DoNotOptimize(dst.GetBits(0));
  }
}

void BM_Bicubic1080To720(benchmark::State& state) { Resample(state, IM_BICUBIC2); }
void BM_Bilinear1080To720(benchmark::State& state) { Resample(state, IM_BILINEAR); }

}  // namespace

BENCHMARK(BM_Bicubic1080To720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bilinear1080To720)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
