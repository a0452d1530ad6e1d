// GfxCreateRgnFromBitmap: which pixels a region keeps, by key or by alpha, in
// either row order, and the null results.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/dib.h"
#include "platform/ui/region.h"
#include "ui_image_region.h"

namespace {

struct Dib {
  HBITMAP bitmap = nullptr;
  BYTE* bits = nullptr;
  int stride = 0;
  int bpp = 32;
  Dib(int w, int h, int bitCount, bool topDown) : bpp(bitCount) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = topDown ? -h : h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<BYTE*>(p);
    stride = (w * bitCount / 8 + 3) & ~3;
  }
  ~Dib() {
    if (bitmap) DeleteObject(bitmap);
  }
  // Pixel x of stored row s (the s-th row in memory).
  void Set(int x, int s, BYTE r, BYTE g, BYTE b, BYTE a = 255) {
    BYTE* p = bits + static_cast<size_t>(s) * stride + x * (bpp / 8);
    p[0] = b;
    p[1] = g;
    p[2] = r;
    if (bpp == 32) p[3] = a;
  }
};

// The region as rows of '#' (inside) and '.' over w x h.
std::vector<std::string> Rows(HRGN rgn, int w, int h) {
  std::vector<std::string> out;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += PtInRegion(rgn, x, y) ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

TEST(SplashRegion, KeyOrAlphaInEitherRowOrder) {
  // 4 x 3; stored row 0 has a keyed pixel (red 0x10, green 0x20, blue 0x30) at x 1
  // and a clear pixel at x 3; stored row 2 is keyed at x 0.
  const DWORD key = 0x102030;  // red * 65536 + green * 256 + blue
  struct Case {
    int bpp;
    bool topDownDib;
    BOOL useKey;
    BOOL rowsReversed;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      // Stored bottom-up and read so: stored row 0 is the bottom row.
      {32, false, TRUE, FALSE, {".###", "####", "#.##"}},
      {32, false, TRUE, TRUE, {"#.##", "####", ".###"}},
      // The row order of the DIB itself does not matter: only the flag does.
      {32, true, TRUE, FALSE, {".###", "####", "#.##"}},
      {24, false, TRUE, TRUE, {"#.##", "####", ".###"}},
      // By alpha: only the clear pixel goes; the keyed colour stays.
      {32, false, FALSE, FALSE, {"####", "####", "###."}},
      {32, true, FALSE, TRUE, {"###.", "####", "####"}},
      // 24 bits have no alpha: without the key nothing is left out.
      {24, true, FALSE, FALSE, {"####", "####", "####"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bits, topDown " << c.topDownDib << ", key " << c.useKey
                                    << ", reversed " << c.rowsReversed);
    Dib d(4, 3, c.bpp, c.topDownDib);
    ASSERT_NE(d.bitmap, nullptr);
    for (int s = 0; s < 3; ++s)
      for (int x = 0; x < 4; ++x) d.Set(x, s, 200, 200, 200);
    d.Set(1, 0, 0x10, 0x20, 0x30);
    d.Set(3, 0, 1, 2, 3, 0);
    d.Set(0, 2, 0x10, 0x20, 0x30);
    int w = 0, h = 0;
    HRGN rgn = GfxCreateRgnFromBitmap(d.bitmap, key, c.useKey, c.rowsReversed, &w, &h);
    ASSERT_NE(rgn, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(Rows(rgn, 4, 3), c.rows);
    DeleteObject(rgn);
  }
}

TEST(SplashRegion, KeyIsNoColorRef) {
  Dib d(2, 1, 24, true);
  d.Set(0, 0, 0x11, 0x22, 0x33);
  d.Set(1, 0, 0x33, 0x22, 0x11);
  // RGB(0x11, 0x22, 0x33) is 0x332211: it matches the pixel with red and blue exchanged.
  HRGN rgn = GfxCreateRgnFromBitmap(d.bitmap, RGB(0x11, 0x22, 0x33), TRUE, FALSE, nullptr, nullptr);
  ASSERT_NE(rgn, nullptr);
  EXPECT_EQ(Rows(rgn, 2, 1), std::vector<std::string>{"#."});
  DeleteObject(rgn);
}

TEST(SplashRegion, AllAlphaZeroIsOpaqueAndEverythingKeyedIsEmpty) {
  Dib d(3, 2, 32, false);  // bytes start at zero: black, alpha 0 everywhere
  HRGN all = GfxCreateRgnFromBitmap(d.bitmap, 0xFFFFFF, FALSE, FALSE, nullptr, nullptr);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(Rows(all, 3, 2), (std::vector<std::string>{"###", "###"}));
  DeleteObject(all);
  HRGN none = GfxCreateRgnFromBitmap(d.bitmap, 0, TRUE, FALSE, nullptr, nullptr);
  ASSERT_NE(none, nullptr);  // an empty region, not a failure
  RECT box{};
  EXPECT_EQ(GetRgnBox(none, &box), NULLREGION);
  DeleteObject(none);
}

TEST(SplashRegion, NullResults) {
  int w = -1, h = -1;
  EXPECT_EQ(GfxCreateRgnFromBitmap(nullptr, 0, TRUE, FALSE, &w, &h), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // A handle that is no bitmap.
  HRGN notBitmap = CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(GfxCreateRgnFromBitmap(reinterpret_cast<HBITMAP>(notBitmap), 0, TRUE, FALSE, nullptr, nullptr), nullptr);
  DeleteObject(notBitmap);
  // No cut-off by the number of pixels left out: 4096 x 4096 black, keyed
  // black, is an empty region, and one kept pixel is that pixel.
  Dib big(4096, 4096, 24, true);
  ASSERT_NE(big.bitmap, nullptr);
  HRGN empty = GfxCreateRgnFromBitmap(big.bitmap, 0, TRUE, FALSE, &w, &h);
  ASSERT_NE(empty, nullptr);
  RECT box{};
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  DeleteObject(empty);
  EXPECT_EQ(w, 4096);
  EXPECT_EQ(h, 4096);
  big.Set(1, 0, 1, 0, 0);
  HRGN rgn = GfxCreateRgnFromBitmap(big.bitmap, 0, TRUE, TRUE, nullptr, nullptr);
  ASSERT_NE(rgn, nullptr);
  EXPECT_TRUE(PtInRegion(rgn, 1, 0));
  EXPECT_FALSE(PtInRegion(rgn, 2, 0));
  DeleteObject(rgn);
}

}  // namespace
