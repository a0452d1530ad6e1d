// Copies between DCs: raster operations, stretching, key colours, alpha; the Qt bridge.
#include <QImage>
#include <QPainter>

#include <vector>

#include "gdi_test_support.h"
#include "platform/ui/gdi_qt.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The operands differ in every channel, so swapping source and destination or dropping an
// inversion changes most results. SRCERASE, for example, gives 0x55 & 0x00 = 0, 0x0F & 0xAA = 0x0A
// and 0x0F & 0xCC = 0x0C.
TEST(GdiBlit, RasterOperationTable) {
  struct Row {
    const char* name;
    DWORD rop;
    COLORREF expected;
  };
  // Source 0x0F0F55, destination 0x3355FF (COLORREF), brush 0x00FF00.
  const COLORREF S = RGB(0x55, 0x0F, 0x0F), D = RGB(0xFF, 0x55, 0x33), P = RGB(0, 0xFF, 0);
  // Inverting a COLORREF also sets its unused top byte, which must go before comparing with a
  // pixel.
  auto op = [](uint32_t a) { return a & 0xFFFFFF; };
  const std::vector<Row> rows = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCAND", SRCAND, S & D},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, op(S & ~D)},
      {"NOTSRCCOPY", NOTSRCCOPY, op(~S)},
      {"NOTSRCERASE", NOTSRCERASE, op(~(S | D))},
      {"MERGEPAINT", MERGEPAINT, op(~S | D)},
      {"MERGECOPY", MERGECOPY, P & S},
      {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D},
      {"PATPAINT", PATPAINT, op(P | ~S | D)},
      {"DSTINVERT", DSTINVERT, op(~D)},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, kWhite},
  };
  for (const Row& r : rows) {
    // New canvases for each row, since a blit changes the destination the next operation would
    // read.
    Canvas src(8, 8, S), dst(8, 8, D);
    HBRUSH brush = CreateSolidBrush(P);
    HGDIOBJ old = SelectObject(dst.dc, brush);
    ASSERT_TRUE(BitBlt(dst.dc, 2, 2, 4, 4, src.dc, 0, 0, r.rop)) << r.name;
    EXPECT_EQ(dst.At(3, 3), r.expected) << r.name << " got " << gdi_test::Hex(dst.At(3, 3));
    // The blit covers 2 to 5 on both axes, so (1, 1) and (6, 6) are the nearest diagonal
    // neighbours that must stay untouched.
    EXPECT_EQ(dst.At(1, 1), D) << r.name << " outside";
    EXPECT_EQ(dst.At(6, 6), D) << r.name << " outside";
    // The brush is taken out of the DC before it is deleted, so deletion is not left pending.
    SelectObject(dst.dc, old);
    DeleteObject(brush);
  }
}

// Four different source colours make any mix-up of rows or columns visible.
TEST(GdiBlit, StretchMirrorsAndScales) {
  Canvas src(2, 2);
  SetPixel(src.dc, 0, 0, kRed);
  SetPixel(src.dc, 1, 0, kBlue);
  SetPixel(src.dc, 0, 1, RGB(0, 255, 0));
  SetPixel(src.dc, 1, 1, RGB(0, 0, 0));
  Canvas dst(8, 8);
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), kRed);
  // Doubling repeats pixels without mixing: source (0, 0) fills the whole block from (0, 0) to (1,
  // 1).
  EXPECT_EQ(dst.At(1, 1), kRed);
  EXPECT_EQ(dst.At(2, 0), kBlue);
  EXPECT_EQ(dst.At(0, 3), RGB(0, 255, 0));
  EXPECT_EQ(dst.At(3, 3), RGB(0, 0, 0));
  // The first pixel past the 4 by 4 target proves the stretch stops there.
  EXPECT_EQ(dst.At(4, 4), kWhite);
  // A negative width mirrors left to right.
  ASSERT_TRUE(StretchBlt(dst.dc, 8, 4, -4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
  // Starting at 8 with width -4 covers x 4 to 7. The red source column lands on the right at 6 and
  // 7, the blue one on the left at 4 and 5.
  EXPECT_EQ(dst.At(7, 4), kRed);
  EXPECT_EQ(dst.At(4, 4), kBlue);
  // Blitting within one DC reads the pixels before they are overwritten.
  ASSERT_TRUE(BitBlt(dst.dc, 1, 0, 4, 4, dst.dc, 0, 0, SRCCOPY));
  // The row was red, red, blue, blue from x 0. Copying pixel by pixel from the left would have
  // carried the first red all the way across.
  EXPECT_EQ(dst.At(1, 0), kRed);
  EXPECT_EQ(dst.At(2, 0), kRed);
  EXPECT_EQ(dst.At(3, 0), kBlue);
  EXPECT_EQ(dst.At(4, 0), kBlue);
}

TEST(GdiBlit, TransparentBltSkipsTheKeyColour) {
  const COLORREF key = RGB(255, 0, 255);
  Canvas src(4, 1, key);
  SetPixel(src.dc, 1, 0, kRed);
  SetPixel(src.dc, 2, 0, kBlue);
  Canvas dst(8, 2, RGB(10, 20, 30));
  ASSERT_TRUE(TransparentBlt(dst.dc, 0, 0, 8, 2, src.dc, 0, 0, 4, 1, key));
  // Each source pixel becomes a 2 by 2 block. The key-coloured outer pixels leave the destination
  // colour, and no blended fringe may appear beside red or blue.
  const std::vector<COLORREF> row = {RGB(10, 20, 30), RGB(10, 20, 30), kRed, kRed, kBlue, kBlue,
                                     RGB(10, 20, 30), RGB(10, 20, 30)};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(dst.At(x, 0), row[x]) << x;
    EXPECT_EQ(dst.At(x, 1), row[x]) << x;
  }
}

TEST(GdiBlit, AlphaBlendConstantAndPerPixel) {
  Canvas dst(4, 1, RGB(0, 0, 0));
  Canvas src(4, 1, RGB(200, 100, 0));
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, half));
  // A constant alpha of 128 out of 255 over black keeps about half: 200 becomes 100 and 100
  // becomes 50. The tolerance of 2 allows for rounding.
  EXPECT_NEAR(GetRValue(dst.At(0, 0)), 100, 2);
  EXPECT_NEAR(GetGValue(dst.At(1, 0)), 50, 2);
  EXPECT_EQ(dst.At(2, 0), RGB(0, 0, 0));

  // Per-pixel alpha: transparent, half and opaque red over white.
  Canvas under(3, 1, kWhite);
  // Starts fully transparent, so pixel 0, which is never set, must let the white below show
  // through.
  HBITMAP layer = platform::ui::CreateBitmap32(3, 1, 0, 0);
  platform::ui::SetBitmapPixel(layer, 1, 0, kRed, 128);
  platform::ui::SetBitmapPixel(layer, 2, 0, kRed, 255);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, layer);
  BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(under.dc, 0, 0, 3, 1, mem, 0, 0, 3, 1, perPixel));
  EXPECT_EQ(under.At(0, 0), kWhite);
  EXPECT_EQ(GetRValue(under.At(1, 0)), 255);
  // White shows through by 127 of 255 in green, while red stays at 255 because both layers have it
  // in full.
  EXPECT_NEAR(GetGValue(under.At(1, 0)), 127, 2);
  EXPECT_EQ(under.At(2, 0), kRed);
  // The bitmap leaves the memory DC before either is deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(layer);
}

// A whole source bitmap is read in place; copies onto the same bitmap, and a
// source changed after the copy, keep copy semantics.
TEST(GdiBlit, WholeSourceCopiesKeepCopySemantics) {
  Canvas self(4, 1, kWhite);
  SetPixelV(self.dc, 0, 0, kRed);
  // The target runs from x 1 to 4 on a canvas 4 wide, so its last column falls outside and must
  // simply be clipped.
  ASSERT_TRUE(BitBlt(self.dc, 1, 0, 4, 1, self.dc, 0, 0, SRCCOPY));  // onto itself, shifted
  EXPECT_EQ(self.At(0, 0), kRed);
  // Only the red pixel moves by one. Red at x 2 or 3 would mean the source was read after being
  // overwritten.
  EXPECT_EQ(self.At(1, 0), kRed);
  EXPECT_EQ(self.At(2, 0), kWhite);
  EXPECT_EQ(self.At(3, 0), kWhite);

  Canvas src(2, 2, kBlue), dst(2, 2, kWhite);
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, SRCCOPY));
  SetPixelV(src.dc, 0, 0, kRed);
  // Changing the source after the blit must not show in the destination, even if the copy was made
  // without an intermediate buffer.
  EXPECT_EQ(dst.At(0, 0), kBlue);
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, SRCINVERT));
  // The second blit must see the changed source: red XOR blue is magenta here, while the unchanged
  // pixels give blue XOR blue, which is black.
  EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 255));
  EXPECT_EQ(dst.At(1, 1), RGB(0, 0, 0));
}

// Follows a bitmap, a brush, a stock pen and invented handles through selection and deletion. The
// order matters, since later checks depend on what is still selected in DC a.
TEST(GdiObjects, SelectionLifetimeAndKinds) {
  gdi_test::EnsureApp();
  HBITMAP bmp = platform::ui::CreateBitmap32(4, 4, kWhite, 255);
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HGDIOBJ oldA = SelectObject(a, bmp);
  ASSERT_NE(oldA, nullptr);
  EXPECT_EQ(SelectObject(b, bmp), nullptr) << "a bitmap is in one DC at a time";
  EXPECT_EQ(GetObjectType(a), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetObjectType(bmp), static_cast<DWORD>(OBJ_BITMAP));
  BITMAP bm{};
  ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmBitsPixel, 32);

  // Deleting a selected object takes effect when the DC lets go of it.
  HBRUSH brush = CreateSolidBrush(kRed);
  SelectObject(a, brush);
  EXPECT_TRUE(DeleteObject(brush));
  // The handle is dead to callers at once, yet the PatBlt below still paints red because the DC
  // keeps the brush itself alive.
  EXPECT_EQ(GetObjectType(brush), 0u);
  PatBlt(a, 0, 0, 4, 4, PATCOPY);
  EXPECT_EQ(GetPixel(a, 1, 1), kRed);
  // Selecting another brush is what finally releases the deleted one.
  SelectObject(a, GetStockObject(WHITE_BRUSH));

  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects stay";
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
  // Values that were never handles must be turned down by lookup, not followed as pointers.
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x1234)));
  EXPECT_FALSE(Rectangle(reinterpret_cast<HDC>(0x1234), 0, 0, 1, 1));
  // The bitmap is still held by a, so the earlier refusal must stand until a selects something
  // else.
  EXPECT_EQ(SelectObject(b, bmp), nullptr);
  SelectObject(a, oldA);
  EXPECT_NE(SelectObject(b, bmp), nullptr) << "free again once deselected";
  SelectObject(b, oldA);
  DeleteDC(a);
  DeleteDC(b);
  DeleteObject(bmp);
}

// The translation and clip are set before the DC is made, so drawing at DC (0, 0) must land on
// image pixel (10, 5) and stop after (29, 24).
TEST(GdiBridge, PainterDcDrawsThroughTheCallersPainter) {
  gdi_test::EnsureApp();
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(10, 5);  // the widget's offset in its window
  painter.setClipRect(0, 0, 20, 20);
  HDC dc = platform::ui::CreatePainterDC(&painter, &image);
  ASSERT_NE(dc, nullptr);
  // The width reported is that of the whole device, not of the clip.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 40);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT all{0, 0, 40, 40};
  FillRect(dc, &all, red);
  // GetPixel takes DC coordinates as well, so it has to apply the same offset as the drawing
  // calls.
  EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
  const RECT part{0, 0, 5, 5};
  InvertRect(dc, &part);
  // Inverted red is cyan; the rest of the filled area stays red.
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 255));
  platform::ui::DeletePainterDC(dc);
  // Afterwards the painter has either no clip or exactly the caller's own, in the caller's
  // coordinates.
  EXPECT_FALSE(painter.hasClipping() && painter.clipBoundingRect() != QRectF(0, 0, 20, 20));
  // Painting ends before the image is read directly below.
  painter.end();
  EXPECT_EQ(image.pixel(10, 5), qRgb(0, 255, 255));
  EXPECT_EQ(image.pixel(29, 24), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(30, 24), qRgb(255, 255, 255)) << "the painter's clip holds";
  EXPECT_EQ(image.pixel(9, 5), qRgb(255, 255, 255));
  // The three channels differ, so a swap of red and blue in either conversion would show.
  EXPECT_EQ(platform::ui::ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(platform::ui::FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
  DeleteObject(red);
}

// A painter shared by its owner and a DC: the DC draws under the owner's clip
// of the moment, and what it changes on the painter is undone at the hand-back.
TEST(GdiBlit, PainterSharedWithItsOwner) {
  QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  HDC dc = platform::ui::CreatePainterDC(&painter, &image);
  ASSERT_NE(dc, nullptr);
  platform::ui::SharePainterDC(dc);
  EXPECT_FALSE(platform::ui::HandBackPainter(dc)) << "nothing drawn yet";

  const RECT all{0, 0, 40, 20};
  // The clip is set after the DC was created, so the DC has to pick it up when it draws, not at
  // creation.
  painter.setClipRect(0, 0, 10, 20);  // the owner's first cell
  SetBkMode(dc, OPAQUE);
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(dc, &all, red);
  // The first hand-back reports that the DC had used the painter; the second finds nothing to
  // return, since no drawing came between.
  EXPECT_TRUE(platform::ui::HandBackPainter(dc));
  EXPECT_FALSE(platform::ui::HandBackPainter(dc));
  // The DC drew with an opaque background mode set, but the owner must get its clip and background
  // mode back unchanged.
  EXPECT_EQ(painter.clipBoundingRect(), QRectF(0, 0, 10, 20));
  EXPECT_EQ(painter.backgroundMode(), Qt::TransparentMode);

  painter.setClipRect(20, 0, 10, 20);  // the next cell
  // The same oversized fill now has to land in the second cell only, so a clip remembered from the
  // first round would fail the checks below.
  FillRect(dc, &all, red);
  EXPECT_TRUE(platform::ui::HandBackPainter(dc));
  painter.fillRect(QRect(25, 0, 2, 2), Qt::blue);  // the owner draws on with its own clip
  platform::ui::DeletePainterDC(dc);
  painter.end();
  // Red must fill x 0 to 9 and 20 to 29. Pixels 10 and 30 are the first ones past each cell and
  // stay white.
  EXPECT_EQ(image.pixel(9, 10), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(20, 10), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(30, 10), qRgb(255, 255, 255));
  // The owner's blue was painted after the DC's red and must lie on top of it.
  EXPECT_EQ(image.pixel(25, 0), qRgb(0, 0, 255));
  DeleteObject(red);
}

}  // namespace
