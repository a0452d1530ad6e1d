// Icons (colour plus mask, hot spot, DrawIconEx), DrawState's states and DIB
// sections written through their pointer.
#include <cstring>

#include "gdi_test_support.h"
#include "platform/ui/dib.h"
#include "platform/ui/icon.h"

using gdi_test::Canvas;
using gdi_test::Hex;

namespace {

const COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200), kGreen = RGB(0, 160, 0), kWhite = RGB(255, 255, 255);

// A 6 x 4 icon: red with a blue pixel at (1, 1); the mask hides column 5 and row 3.
HICON MakeIcon(BOOL isIcon, DWORD hotX, DWORD hotY) {
  // Each pixel starts opaque (alpha 255), so a later alpha of 0 in the colour bitmap can only come
  // from the mask.
  HBITMAP color = platform::ui::CreateBitmap32(6, 4, kRed, 255);
  platform::ui::SetBitmapPixel(color, 1, 1, kBlue, 255);
  HBITMAP mask = platform::ui::CreateBitmap32(6, 4, RGB(0, 0, 0), 255);
  // White in the mask means transparent and black means shown. The column loop and the row loop
  // meet at (5, 3), which leaves columns 0..4 of rows 0..2 visible.
  for (int y = 0; y < 4; ++y) platform::ui::SetBitmapPixel(mask, 5, y, kWhite, 255);
  for (int x = 0; x < 6; ++x) platform::ui::SetBitmapPixel(mask, x, 3, kWhite, 255);
  ICONINFO ii{isIcon, hotX, hotY, mask, color};
  HICON icon = CreateIconIndirect(&ii);
  DeleteObject(color);  // the icon keeps its own copy
  DeleteObject(mask);
  return icon;
}

// Builds a cursor and an icon with MakeIcon and reads them back through GetIconInfo, checking one
// shown and one masked pixel in each returned bitmap.
TEST(GdiIcon, InfoGivesTheHotSpotColourAndMask) {
  gdi_test::EnsureApp();
  // The cursor keeps the hot spot it was given. The icon ignores its (5, 5) and reports half its
  // size: 6 / 2 = 3 and 4 / 2 = 2.
  struct Case {
    BOOL isIcon;
    DWORD hotX, hotY, wantX, wantY;
  } cases[] = {{FALSE, 2, 1, 2, 1}, {TRUE, 5, 5, 3, 2}};  // an icon's hot spot is its centre
  for (const Case& c : cases) {
    HICON icon = MakeIcon(c.isIcon, c.hotX, c.hotY);
    ASSERT_NE(icon, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    EXPECT_EQ(ii.fIcon, c.isIcon);
    EXPECT_EQ(ii.xHotspot, c.wantX);
    EXPECT_EQ(ii.yHotspot, c.wantY);
    COLORREF px = 0;
    BYTE alpha = 0;
    ASSERT_TRUE(platform::ui::GetBitmapPixel(ii.hbmColor, 1, 1, &px, &alpha));
    EXPECT_EQ(px, kBlue);
    EXPECT_EQ(alpha, 255);
    // Pixel (5, 0) was created with alpha 255 but lies in the masked column. Reading 0 shows that
    // the mask is folded into the alpha of the returned colour bitmap.
    ASSERT_TRUE(platform::ui::GetBitmapPixel(ii.hbmColor, 5, 0, nullptr, &alpha));
    EXPECT_EQ(alpha, 0);
    ASSERT_TRUE(platform::ui::GetBitmapPixel(ii.hbmMask, 0, 0, &px, nullptr));
    EXPECT_EQ(px, RGB(0, 0, 0));
    ASSERT_TRUE(platform::ui::GetBitmapPixel(ii.hbmMask, 5, 0, &px, nullptr));
    EXPECT_EQ(px, kWhite);
    // GetIconInfo hands both bitmaps to the caller, so they are deleted separately from the icon.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    EXPECT_TRUE(DestroyIcon(icon));
    // The second call must fail, because the first one already ended the handle's life.
    EXPECT_FALSE(DestroyIcon(icon));
  }
  ICONINFO none{};
  EXPECT_FALSE(GetIconInfo(nullptr, &none));
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
  ICONINFO noMask{TRUE, 0, 0, nullptr, nullptr};
  EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
}

TEST(GdiIcon, DrawIconExBlendsMasksAndStretches) {
  HICON icon = MakeIcon(TRUE, 0, 0);
  {
    Canvas c(20, 10, kGreen);
    // Width and height 0 without DI_DEFAULTSIZE mean the icon's own 6 x 4. Drawn at (2, 3), its
    // masked column 5 lands on x = 7 and its masked row 3 on y = 6.
    ASSERT_TRUE(DrawIconEx(c.dc, 2, 3, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(c.At(2, 3), kRed);
    EXPECT_EQ(c.At(3, 4), kBlue);
    EXPECT_EQ(c.At(7, 3), kGreen) << Hex(c.At(7, 3));  // masked column
    EXPECT_EQ(c.At(2, 6), kGreen);                     // masked row
    // Twice the size: the blue pixel covers 2 x 2.
    ASSERT_TRUE(DrawIconEx(c.dc, 8, 0, icon, 12, 8, 0, nullptr, DI_NORMAL));
    // At double size a source pixel (x, y) covers 2 x 2 pixels from (8 + 2x, 2y). Blue (1, 1)
    // fills 10..11 by 2..3, red (2, 2) starts at (12, 4), and masked column 5 covers x = 18..19.
    EXPECT_EQ(c.At(10, 2), kBlue);
    EXPECT_EQ(c.At(11, 3), kBlue);
    EXPECT_EQ(c.At(12, 4), kRed);
    EXPECT_EQ(c.At(18, 1), kGreen);
  }
  {
    Canvas c(8, 8, kGreen);
    // DI_MASK alone paints the shown pixels black and leaves the transparent ones as they were.
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_MASK));
    EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(5, 0), kGreen);
    HBRUSH white = CreateSolidBrush(kWhite);
    // The brush fills the icon's rectangle before the icon is drawn, so the masked pixel (5, 0)
    // turns from green to white, while (0, 0) goes from the black of the mask to red.
    ASSERT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, white, DI_NORMAL));  // flicker-free brush first
    EXPECT_EQ(c.At(5, 0), kWhite);
    EXPECT_EQ(c.At(0, 0), kRed);
    DeleteObject(white);
  }
  EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  DestroyIcon(icon);
  // A fresh, valid DC makes the destroyed icon the only reason for the call to fail, unlike the
  // null DC case above.
  Canvas c(4, 4);
  EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));  // destroyed
}

TEST(GdiIcon, MonochromeIconFromAMaskOnly) {
  gdi_test::EnsureApp();
  // AND half: row 0 shows, row 1 transparent; XOR half: (0, 0) white, (1, 0) black.
  HBITMAP mask = platform::ui::CreateBitmap32(2, 4, RGB(0, 0, 0), 255);
  // The 2 x 4 mask describes a 2 x 2 icon, with rows 0..1 as the AND half and rows 2..3 as the XOR
  // half. Pixel (0, 0) is AND black with XOR white, giving white; (1, 0) is black in both, giving
  // black; row 1 is AND white with XOR black, which keeps the destination.
  platform::ui::SetBitmapPixel(mask, 0, 1, kWhite, 255);
  platform::ui::SetBitmapPixel(mask, 1, 1, kWhite, 255);
  platform::ui::SetBitmapPixel(mask, 0, 2, kWhite, 255);
  ICONINFO ii{FALSE, 1, 0, mask, nullptr};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(icon, nullptr);
  Canvas c(2, 2, kGreen);
  DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(c.At(0, 0), kWhite);
  EXPECT_EQ(c.At(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(c.At(0, 1), kGreen);
  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(icon, &back));
  // A monochrome icon comes back in the form it was made from: no colour bitmap, and a mask of the
  // full double height, 4 rather than 2.
  EXPECT_EQ(back.hbmColor, nullptr);
  SIZE size{};
  platform::ui::GetBitmapSize(back.hbmMask, &size);
  EXPECT_EQ(size.cy, 4);
  DeleteObject(back.hbmMask);
  DestroyIcon(icon);
  // A height of 3 cannot be split into two equal halves. Since creation fails and the bitmap has
  // no other variable, it is released through odd.hbmMask.
  ICONINFO odd{FALSE, 0, 0, platform::ui::CreateBitmap32(2, 3, 0, 255), nullptr};
  EXPECT_EQ(CreateIconIndirect(&odd), nullptr);
  DeleteObject(odd.hbmMask);
  DeleteObject(mask);
}

// The disabled look is the shape in the highlight colour shifted by (1, 1), with the shape in the
// shadow colour over it. Bitmaps and icons differ only in what counts as the shape.
TEST(GdiDrawState, DisabledEmbossesTheShape) {
  const COLORREF hi = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
  // A white 6 x 6 bitmap with a black 2 x 2 square at (2, 2): the square is the shape.
  HBITMAP bmp = platform::ui::CreateBitmap32(6, 6, kWhite, 255);
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) platform::ui::SetBitmapPixel(bmp, x, y, RGB(0, 0, 0), 255);
  {
    Canvas c(12, 12, kGreen);
    ASSERT_TRUE(DrawState(c.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bmp), 0, 3, 3, 0, 0,
                          DST_BITMAP | DSS_DISABLED));
    // Drawn at (3, 3), the square covers 5..6 in both directions and its highlight 6..7. They
    // overlap at (6, 6), where shadow must win, so the highlight has to be painted first. (3, 3)
    // and (4, 4) are white in the bitmap and leave the green alone.
    const struct {
      int x, y;
      COLORREF want;
    } px[] = {{5, 5, shadow}, {6, 6, shadow}, {5, 6, shadow}, {7, 7, hi},     {7, 6, hi},
              {6, 7, hi},     {7, 5, kGreen}, {4, 4, kGreen}, {3, 3, kGreen}};
    for (const auto& p : px) EXPECT_EQ(c.At(p.x, p.y), p.want) << p.x << "," << p.y << " " << Hex(c.At(p.x, p.y));
  }
  {
    Canvas c(12, 12, kGreen);
    ASSERT_TRUE(DrawState(c.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bmp), 0, 3, 3, 0, 0, DST_BITMAP));
    EXPECT_EQ(c.At(3, 3), kWhite);  // normal: copied as it is
    EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
  }
  // An icon: transparent pixels are no part of the shape.
  HICON icon = MakeIcon(TRUE, 0, 0);
  {
    Canvas c(10, 10, kGreen);
    ASSERT_TRUE(DrawState(c.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 0, 0, DST_ICON | DSS_DISABLED));
    // The visible part is columns 0..4 of rows 0..2. Its highlight reaches (5, 1) from (4, 0) and
    // (1, 3) from (0, 2). (6, 1) and (1, 4) could only be lit by masked pixels, and (0, 3) would
    // need a column -1.
    EXPECT_EQ(c.At(0, 0), shadow);
    EXPECT_EQ(c.At(5, 1), hi);      // right of the last shown column
    EXPECT_EQ(c.At(6, 1), kGreen);  // the masked column casts nothing
    EXPECT_EQ(c.At(1, 3), hi);  // below the last shown row
    EXPECT_EQ(c.At(0, 3), kGreen);
    EXPECT_EQ(c.At(1, 4), kGreen);
  }
  {
    Canvas c(10, 10, kGreen);
    ASSERT_TRUE(DrawState(c.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 0, 0, DST_ICON | DSS_NORMAL));
    EXPECT_EQ(c.At(2, 2), kBlue);
    EXPECT_EQ(c.At(6, 1), kGreen);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // DSS_MONO keeps the icon's shape but takes the colour from the brush, so the blue pixel at (1
    // + 1, 1 + 1) gets the brush colour.
    ASSERT_TRUE(DrawState(c.dc, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 0, 0, DST_ICON | DSS_MONO));
    EXPECT_EQ(c.At(2, 2), RGB(10, 20, 30));
    DeleteObject(brush);
  }
  Canvas c(4, 4);
  // With zero in place of a handle there is nothing to draw, and both kinds report failure.
  EXPECT_FALSE(DrawState(c.dc, nullptr, nullptr, 0, 0, 0, 0, 0, 0, DST_BITMAP | DSS_DISABLED));
  EXPECT_FALSE(DrawState(c.dc, nullptr, nullptr, 0, 0, 0, 0, 0, 0, DST_ICON));
  DestroyIcon(icon);
  DeleteObject(bmp);
}

// A positive h describes rows stored bottom-up, a negative h top-down. The image size may stay 0
// because the format is BI_RGB.
BITMAPINFO Info(int w, int h, int bpp) {
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
  return bi;
}

// Checks that the caller's pointer, GDI drawing and the bitmap helpers work on the same bytes, for
// both depths and both row orders.
TEST(GdiDibSection, PixelsWrittenThroughThePointerAreDrawnAndDrawingIsInTheBytes) {
  gdi_test::EnsureApp();
  struct Case {
    int bpp, height;  // height > 0: bottom-up
  } cases[] = {{32, 4}, {32, -4}, {24, 4}, {24, -4}};
  for (const Case& k : cases) {
    // The trace number carries depth and direction: 321 is 32 bits bottom-up, 240 is 24 bits
    // top-down.
    SCOPED_TRACE(k.bpp * 10 + (k.height > 0));
    const BITMAPINFO bi = Info(5, k.height, k.bpp);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    // Rows are padded to a multiple of 4 bytes. Five pixels at 24 bits need 15 bytes and get (120
    // + 31) / 32 * 4 = 16; at 32 bits the row is exactly 20.
    const int stride = ((5 * k.bpp + 31) / 32) * 4;
    const int bytes = k.bpp / 8;
    auto at = [&](int x, int y) {  // the byte address of image pixel (x, y)
      // In a bottom-up section the top image row is stored last, so y = 0 maps to row 3 of the
      // four.
      const int row = k.height > 0 ? 3 - y : y;
      return static_cast<BYTE*>(bits) + row * stride + x * bytes;
    };
    BITMAP bm{};
    ASSERT_EQ(GetObject(dib, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBits, bits);
    EXPECT_EQ(bm.bmBitsPixel, k.bpp);
    EXPECT_EQ(bm.bmWidthBytes, stride);
    // The caller writes (B, G, R) = (1, 2, 3) at (4, 0), alpha never set.
    at(4, 0)[0] = 1, at(4, 0)[1] = 2, at(4, 0)[2] = 3;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    Canvas c(5, 4, kGreen);
    // In the 32-bit cases the alpha byte of the written pixel is still 0. SRCCOPY has to copy the
    // colour regardless, and the untouched pixel (0, 3) has to read as black.
    ASSERT_TRUE(BitBlt(c.dc, 0, 0, 5, 4, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(c.At(4, 0), RGB(3, 2, 1)) << Hex(c.At(4, 0));
    EXPECT_EQ(c.At(0, 3), RGB(0, 0, 0));
    // Drawing into the DIB section is in its bytes when the call returns.
    HBRUSH brush = CreateSolidBrush(RGB(40, 50, 60));
    // The rectangle covers just (0, 3) and (1, 3), as right and bottom are exclusive, so (2, 3)
    // stays 0. The bytes lie in the order B, G, R, hence 60, 50, 40.
    const RECT r{0, 3, 2, 4};
    FillRect(mem, &r, brush);
    EXPECT_EQ(at(1, 3)[0], 60);
    EXPECT_EQ(at(1, 3)[1], 50);
    EXPECT_EQ(at(1, 3)[2], 40);
    EXPECT_EQ(at(2, 3)[2], 0);
    EXPECT_EQ(at(4, 0)[2], 3);  // the caller's pixel survives
    DeleteObject(brush);
    // Written again and read through the bitmap.
    at(0, 0)[2] = 255;
    COLORREF px = 0;
    ASSERT_TRUE(platform::ui::GetBitmapPixel(dib, 0, 0, &px, nullptr));
    EXPECT_EQ(px, RGB(255, 0, 0));
    // Writing one pixel through the bitmap must reach the caller's memory without undoing the red
    // byte stored through the pointer just before.
    ASSERT_TRUE(platform::ui::SetBitmapPixel(dib, 3, 1, RGB(7, 8, 9), 255));
    EXPECT_EQ(at(3, 1)[0], 9);
    EXPECT_EQ(at(0, 0)[2], 255);
    int bpp = 0;
    BOOL topDown = TRUE;
    EXPECT_TRUE(platform::ui::GetDibSectionInfo(dib, &bpp, &topDown));
    EXPECT_EQ(bpp, k.bpp);
    EXPECT_EQ(topDown, k.height < 0 ? TRUE : FALSE);
    // The section is taken out of the DC before it is deleted, since a bitmap should not be
    // deleted while selected.
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_TRUE(GdiFlush());
    DeleteObject(dib);
  }
}

TEST(GdiDibSection, AlphaIsPremultipliedAndBadInfosAreRefused) {
  gdi_test::EnsureApp();
  // Height -1 gives a single top-down row, so the bytes copied below are the pixels from left to
  // right.
  BITMAPINFO bi = Info(2, -1, 32);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  auto* p = static_cast<BYTE*>(bits);
  const BYTE px[8] = {0, 0, 128, 128, 0, 0, 0, 0};  // half-transparent red, then fully transparent
  std::memcpy(p, px, sizeof px);
  Canvas c(2, 1, kWhite);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, dib);
  // AC_SRC_ALPHA uses the alpha of each pixel, with colours already multiplied by it. Red becomes
  // 128 + 255 * 127 / 255 = 255 and green 0 + 127 = 127. Multiplying the source a second time
  // would give a red of about 191.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(c.dc, 0, 0, 2, 1, mem, 0, 0, 2, 1, blend));
  const COLORREF blended = c.At(0, 0);
  EXPECT_NEAR(GetRValue(blended), 255, 2);
  EXPECT_NEAR(GetGValue(blended), 127, 2);
  EXPECT_EQ(c.At(1, 0), kWhite);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(dib);

  // The refused infos are zero width, zero height, 8 and 16 bits per pixel, and negative width.
  // Only the height may carry a sign.
  for (auto [w, h, bpp] : {std::tuple{0, 4, 32}, {4, 0, 32}, {4, 4, 8}, {4, 4, 16}, {-1, 4, 24}}) {
    BITMAPINFO bad = Info(w, h, bpp);
    // The pointer starts out non-null so that the check below proves a failed call resets it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &bad, DIB_RGB_COLORS, &out, nullptr, 0), nullptr);
    EXPECT_EQ(out, nullptr);
  }
  BITMAPINFO rle = Info(4, 4, 32);
  rle.bmiHeader.biCompression = BI_BITFIELDS;
  EXPECT_EQ(CreateDIBSection(nullptr, &rle, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

}  // namespace
