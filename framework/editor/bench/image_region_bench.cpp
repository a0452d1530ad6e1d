// Window regions of a full-HD skin: GfxCreateRgnFromBitmap over a 32-bit DIB
// section (rounded corners and round holes keyed in magenta, as the skinned
// windows pass them) beside the window layer's own region builder
// (platform::ui::CreateRgnFromBitmap) over the same pixels. The first must
// stay at or below 20 ms and at most 1.5 times the second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/ui/bitmap.h"
#include "platform/ui/dib.h"
#include "platform/ui/gdi.h"
#include "platform/ui/region.h"
#include "ui_image_region.h"

namespace {

constexpr int kW = 1920, kH = 1080;

struct Skin {
  HBITMAP bitmap = nullptr;
  Skin() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kW;
    info.bmiHeader.biHeight = -kH;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    auto* bits = static_cast<BYTE*>(p);
    const int r = 40;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        BYTE* px = bits + (static_cast<size_t>(y) * kW + x) * 4;
        // Outside the rounded corners, or inside a hole every 120 pixels: magenta.
        const int cx = x < r ? r - x : (x >= kW - r ? x - (kW - r - 1) : 0);
        const int cy = y < r ? r - y : (y >= kH - r ? y - (kH - r - 1) : 0);
        const int hx = x % 120 - 60, hy = y % 120 - 60;
        const bool out = cx * cx + cy * cy > r * r || hx * hx + hy * hy < 15 * 15;
        px[0] = out ? 255 : static_cast<BYTE>(x);
        px[1] = out ? 0 : static_cast<BYTE>(y);
        px[2] = out ? 255 : 80;
        px[3] = 255;
      }
    GdiFlush();
  }
  ~Skin() { DeleteObject(bitmap); }
};

void BM_GfxCreateRgnFromBitmap1080p(benchmark::State& state) {
  Skin skin;
  for (auto _ : state) {
    HRGN rgn = GfxCreateRgnFromBitmap(skin.bitmap, 0xFF00FF, TRUE, TRUE, nullptr, nullptr);
    if (!rgn) state.SkipWithError("no region");
    DeleteObject(rgn);
  }
}
BENCHMARK(BM_GfxCreateRgnFromBitmap1080p)->Unit(benchmark::kMillisecond);

void BM_LayerCreateRgnFromBitmap1080p(benchmark::State& state) {
  Skin skin;
  for (auto _ : state) {
    HRGN rgn = platform::ui::CreateRgnFromBitmap(skin.bitmap, RGB(255, 0, 255), TRUE);
    if (!rgn) state.SkipWithError("no region");
    DeleteObject(rgn);
  }
}
BENCHMARK(BM_LayerCreateRgnFromBitmap1080p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
