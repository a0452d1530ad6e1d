// Lines, shapes, fills, clipping and mapping drawn into memory DCs, checked by pixel.
#include <cstdio>
#include <vector>

#include "gdi_test_support.h"
#include "platform/ui/dc.h"
#include "platform/ui/region.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// One pixel to look at and the colour it must have, the unit from which the tables in these tests
// are built.
struct Probe {
  int x, y;
  COLORREF expected;
};

// Uses EXPECT rather than ASSERT so that one run reports each wrong pixel, with the name of the
// drawing and the colour found.
void ExpectPixels(const Canvas& c, const std::vector<Probe>& probes, const char* what) {
  for (const Probe& p : probes)
    EXPECT_EQ(c.At(p.x, p.y), p.expected) << what << " at (" << p.x << ", " << p.y << ") got " << gdi_test::Hex(c.At(p.x, p.y));
}

TEST(GdiLines, LinesLeaveOutTheirLastPixel) {
  struct Row {
    POINT from, to;
    std::vector<Probe> probes;
  };
  // The start point is painted and the end point is not, whichever way the line runs: from 2 to 8
  // the pixel at 8 stays white, from 8 to 2 the one at 2 does.
  const std::vector<Row> rows = {
      {{2, 5}, {8, 5}, {{1, 5, kWhite}, {2, 5, kBlack}, {7, 5, kBlack}, {8, 5, kWhite}}},
      {{8, 5}, {2, 5}, {{8, 5, kBlack}, {3, 5, kBlack}, {2, 5, kWhite}}},
      {{4, 1}, {4, 9}, {{4, 0, kWhite}, {4, 1, kBlack}, {4, 8, kBlack}, {4, 9, kWhite}}},
      {{0, 0}, {5, 5}, {{0, 0, kBlack}, {2, 2, kBlack}, {4, 4, kBlack}, {5, 5, kWhite}, {1, 0, kWhite}}},
  };
  for (const Row& r : rows) {
    Canvas c(12, 12);
    MoveToEx(c.dc, r.from.x, r.from.y, nullptr);
    ASSERT_TRUE(LineTo(c.dc, r.to.x, r.to.y));
    // The current position moves to the exact end point although its pixel is not painted. A
    // following LineTo starts there, so joined lines paint the joint once.
    POINT pos{};
    GetCurrentPositionEx(c.dc, &pos);
    EXPECT_EQ(pos.x, r.to.x);
    EXPECT_EQ(pos.y, r.to.y);
    ExpectPixels(c, r.probes, "line");
  }
}

TEST(GdiLines, PenStylesAndWidths) {
  Canvas c(60, 20);
  HPEN dash = CreatePen(PS_DASH, 1, kRed);
  HGDIOBJ old = SelectObject(c.dc, dash);
  // With a transparent background the gaps between the dashes leave the canvas alone instead of
  // being filled with the background colour.
  SetBkMode(c.dc, TRANSPARENT);
  MoveToEx(c.dc, 0, 2, nullptr);
  LineTo(c.dc, 60, 2);
  // One-pixel dashes: 18 on, 6 off.
  ExpectPixels(c, {{0, 2, kRed}, {17, 2, kRed}, {18, 2, kWhite}, {23, 2, kWhite}, {24, 2, kRed}}, "dash");

  // A width of 5 is centred on the line: at y = 12 it covers 10..14. The white probes at 8 and 16
  // keep one pixel of distance from the edges.
  HPEN wide = CreatePen(PS_SOLID, 5, kBlue);
  SelectObject(c.dc, wide);
  MoveToEx(c.dc, 10, 12, nullptr);
  LineTo(c.dc, 50, 12);
  ExpectPixels(c, {{30, 10, kBlue}, {30, 12, kBlue}, {30, 14, kBlue}, {30, 8, kWhite}, {30, 16, kWhite}}, "wide");

  HPEN null = static_cast<HPEN>(GetStockObject(NULL_PEN));
  SelectObject(c.dc, null);
  MoveToEx(c.dc, 0, 18, nullptr);
  LineTo(c.dc, 60, 18);
  EXPECT_EQ(c.At(30, 18), kWhite);

  // SelectObject returns the object it replaces, here the null pen. Putting the old pen back also
  // frees dash and wide from the DC before they are deleted.
  EXPECT_EQ(SelectObject(c.dc, old), null);
  EXPECT_TRUE(DeleteObject(dash));
  EXPECT_TRUE(DeleteObject(wide));
}

// PolyPolyline draws what separate Polyline calls draw, and leaves the current position.
TEST(GdiLines, PolyPolylineMatchesSeparatePolylines) {
  const POINT points[] = {{2, 18}, {2, 10}, {6, 18}, {6, 14}, {9, 2}, {20, 2}, {20, 9}, {25, 1}, {30, 12}};
  // The runs use up the nine points exactly: 2 + 2 + 3 + 2.
  const DWORD counts[] = {2, 2, 3, 2};
  Canvas together(32, 20), apart(32, 20);
  for (Canvas* c : {&together, &apart}) {
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(c->dc, pen);
    // The position is set to a point that no run contains, so the check below would notice if
    // either kind of call moved it.
    MoveToEx(c->dc, 1, 1, nullptr);
    if (c == &together) {
      ASSERT_TRUE(PolyPolyline(c->dc, points, counts, 4));
    } else {
      const POINT* run = points;
      for (DWORD n : counts) {
        Polyline(c->dc, run, static_cast<int>(n));
        // Steps to the first point of the next run, because the runs lie one after another in a
        // single array.
        run += n;
      }
    }
    POINT pos{};
    GetCurrentPositionEx(c->dc, &pos);
    EXPECT_EQ(pos.x, 1);
    EXPECT_EQ(pos.y, 1);
    // A stock pen replaces the red one, which must not be selected when it is deleted.
    SelectObject(c->dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(together.At(x, y), apart.At(x, y)) << x << "," << y;
  // Each run leaves out its last pixel as LineTo does: from (2, 18) to (2, 10) the painting stops
  // at y = 11.
  ExpectPixels(together, {{2, 18, kRed}, {2, 11, kRed}, {2, 10, kWhite}, {6, 15, kRed}, {6, 14, kWhite}}, "ticks");
  // A run of a single point makes no line, and the whole call is refused, as it is for null points
  // or a count of zero.
  const DWORD shortRun[] = {2, 1};
  EXPECT_FALSE(PolyPolyline(together.dc, points, shortRun, 2));
  EXPECT_FALSE(PolyPolyline(together.dc, nullptr, counts, 4));
  EXPECT_FALSE(PolyPolyline(together.dc, points, counts, 0));
}

TEST(GdiShapes, RectangleOutlineAndInterior) {
  Canvas c(20, 20);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kBlue);
  SelectObject(c.dc, pen);
  SelectObject(c.dc, brush);
  // Right and bottom are exclusive, so the pen runs along x = 2 and 9 and y = 3 and 8, and the
  // brush fills 3..8 by 4..7 inside it.
  ASSERT_TRUE(Rectangle(c.dc, 2, 3, 10, 9));
  ExpectPixels(c,
               {{2, 3, kRed}, {9, 3, kRed}, {2, 8, kRed}, {9, 8, kRed}, {5, 3, kRed}, {5, 8, kRed},
                {3, 4, kBlue}, {8, 7, kBlue}, {10, 5, kWhite}, {5, 9, kWhite}, {1, 5, kWhite}, {5, 2, kWhite}},
               "rectangle");
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  Rectangle(c.dc, 12, 12, 16, 16);  // without a pen the fill is one pixel smaller
  ExpectPixels(c, {{12, 12, kBlue}, {14, 14, kBlue}, {15, 14, kWhite}, {14, 15, kWhite}}, "null pen");
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(GdiShapes, FillAndFrame) {
  Canvas c(20, 20);
  HBRUSH red = CreateSolidBrush(kRed);
  // Covers x = 3..7 and y = 3..6, since the right and bottom edges are left out.
  const RECT r{3, 3, 8, 7};
  ASSERT_TRUE(FillRect(c.dc, &r, red));
  ExpectPixels(c, {{3, 3, kRed}, {7, 6, kRed}, {8, 6, kWhite}, {7, 7, kWhite}, {2, 3, kWhite}}, "fill");
  const RECT f{10, 10, 16, 15};
  // FrameRect draws a border one pixel wide with the brush, not the pen, and leaves the inside as
  // it was.
  ASSERT_TRUE(FrameRect(c.dc, &f, red));
  ExpectPixels(c, {{10, 10, kRed}, {15, 10, kRed}, {10, 14, kRed}, {15, 14, kRed}, {12, 12, kWhite}, {16, 12, kWhite}},
               "frame");
  // A system colour index plus one stands for its brush.
  const RECT s{0, 18, 4, 20};
  // This value is an index in the guise of a handle. The added one keeps colour index 0 distinct
  // from a null brush, and there is no object to delete.
  FillRect(c.dc, &s, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(c.At(1, 19), GetSysColor(COLOR_BTNFACE));
  DeleteObject(red);
}

TEST(GdiShapes, EllipseRoundRectPolygonInsideOutside) {
  Canvas c(40, 40);
  // Without an outline the probes see the brush fill alone.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  HBRUSH blue = CreateSolidBrush(kBlue);
  SelectObject(c.dc, blue);
  Ellipse(c.dc, 0, 0, 20, 20);
  ExpectPixels(c, {{10, 10, kBlue}, {10, 1, kBlue}, {1, 10, kBlue}, {1, 1, kWhite}, {18, 18, kWhite}, {21, 10, kWhite}},
               "ellipse");
  RoundRect(c.dc, 20, 20, 40, 40, 10, 10);
  ExpectPixels(c, {{30, 30, kBlue}, {20, 30, kBlue}, {30, 20, kBlue}, {20, 20, kWhite}, {38, 38, kWhite}}, "roundrect");
  // The triangle narrows towards its tip at (10, 21), so (1, 22) and (18, 22) lie within its
  // bounding box but outside its sides.
  const POINT tri[] = {{0, 39}, {10, 21}, {19, 39}};
  Polygon(c.dc, tri, 3);
  ExpectPixels(c, {{10, 35, kBlue}, {1, 22, kWhite}, {18, 22, kWhite}}, "polygon");
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(blue);
}

TEST(GdiShapes, Draw3dRectGradientAndPixels) {
  Canvas c(40, 20);
  // The first colour takes the top and left edges, the second the bottom and right. The second
  // also gets both shared corners, (9, 0) and (0, 7), and the inside is not filled.
  platform::ui::Draw3dRect(c.dc, 0, 0, 10, 8, kRed, kBlue);
  ExpectPixels(c, {{0, 0, kRed}, {8, 0, kRed}, {0, 6, kRed}, {9, 0, kBlue}, {9, 7, kBlue}, {0, 7, kBlue}, {5, 4, kWhite}},
               "3d rect");

  // Vertex colours have 16 bits per channel, of which the high byte is what reaches the bitmap:
  // 0xFF00 is 255.
  TRIVERTEX v[2] = {{10, 0, 0xFF00, 0, 0, 0}, {30, 10, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT gr{0, 1};
  ASSERT_TRUE(GradientFill(c.dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.At(10, 5), kRed);
  // The colour at x is taken (x - 10) / 20 of the way along, so the last column reaches 255 * 19 /
  // 20 = 242 and not full blue.
  EXPECT_EQ(GetBValue(c.At(29, 5)), 242);  // 19 of 20 steps towards blue
  EXPECT_NEAR(GetRValue(c.At(20, 5)), 127, 1);
  EXPECT_EQ(c.At(30, 5), kWhite);
  // The same two vertices now run from top to bottom: full green at y = 0 and half of it, about
  // 127, at y = 10 of 20.
  v[0] = {30, 0, 0, 0xFF00, 0, 0};
  v[1] = {40, 20, 0, 0, 0, 0};
  GradientFill(c.dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_V);
  EXPECT_EQ(c.At(35, 0), kGreen);
  EXPECT_NEAR(GetGValue(c.At(35, 10)), 127, 1);

  EXPECT_EQ(SetPixel(c.dc, 5, 15, kGreen), kGreen);
  EXPECT_EQ(GetPixel(c.dc, 5, 15), kGreen);
  // Column 39 is the last one, so x = 40 is outside. Reading or writing outside gives CLR_INVALID.
  EXPECT_EQ(GetPixel(c.dc, 40, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(c.dc, -1, 0, kGreen), CLR_INVALID);
}

TEST(GdiShapes, HatchBrushUsesBackgroundWhenOpaque) {
  Canvas c(16, 16);
  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kRed);
  // The background mode is left at its default, opaque, so the space between the hatch lines takes
  // this colour.
  SetBkColor(c.dc, kGreen);
  const RECT r{0, 0, 16, 16};
  FillRect(c.dc, &r, hatch);
  int red = 0, green = 0;
  // Walks down one column across the horizontal lines. A pixel of a third colour is added to red
  // and so counts against the last check.
  for (int y = 0; y < 16; ++y) (c.At(4, y) == kRed ? red : c.At(4, y) == kGreen ? green : red) += 1;
  EXPECT_GT(red, 0);
  EXPECT_GT(green, red);
  DeleteObject(hatch);
}

TEST(GdiClip, ClipRectsRegionsAndSavedStates) {
  Canvas c(30, 30);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT all{0, 0, 30, 30};
  EXPECT_EQ(IntersectClipRect(c.dc, 5, 5, 15, 15), SIMPLEREGION);
  const int saved = SaveDC(c.dc);
  EXPECT_EQ(saved, 1);
  // A hole turns the clip from one rectangle into several, hence COMPLEXREGION.
  EXPECT_EQ(ExcludeClipRect(c.dc, 8, 8, 10, 10), COMPLEXREGION);
  FillRect(c.dc, &all, red);
  ExpectPixels(c, {{5, 5, kRed}, {14, 14, kRed}, {4, 5, kWhite}, {15, 10, kWhite}, {8, 8, kWhite}, {10, 10, kRed}},
               "clip");
  RECT box{};
  // The clip box is the outer bound, 5 to 15, and shows nothing of the hole.
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 15);
  // -1 names the most recently saved state. The clip returns to the rectangle set before SaveDC,
  // which is why (20, 20) stays white under the blue fill.
  ASSERT_TRUE(RestoreDC(c.dc, -1));
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(c.dc, &all, blue);
  EXPECT_EQ(c.At(8, 8), kBlue);  // the exclusion went with the saved state
  EXPECT_EQ(c.At(20, 20), kWhite);

  HRGN ell = CreateEllipticRgn(0, 0, 30, 30);
  // Selecting a region replaces the clip and does not intersect with it: (15, 15) was outside the
  // old rectangle and is painted now.
  EXPECT_EQ(SelectClipRgn(c.dc, ell), COMPLEXREGION);
  DeleteObject(ell);  // the DC keeps its own copy
  FillRect(c.dc, &all, red);
  EXPECT_EQ(c.At(15, 15), kRed);
  EXPECT_EQ(c.At(0, 0), kWhite);
  // A null region removes the clip, so even the corner outside the ellipse is filled.
  EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
  FillRect(c.dc, &all, red);
  EXPECT_EQ(c.At(0, 0), kRed);
  EXPECT_FALSE(RestoreDC(c.dc, 1));  // already restored
  DeleteObject(red);
  DeleteObject(blue);
}

TEST(GdiClip, XorPenDrawnTwiceRestores) {
  Canvas c(10, 10, RGB(10, 200, 30));
  // XOR with white inverts each channel: 10, 200, 30 become 245, 55, 225. Drawing the same line
  // again inverts them back.
  SetROP2(c.dc, R2_XORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  SelectObject(c.dc, pen);
  MoveToEx(c.dc, 0, 4, nullptr);
  LineTo(c.dc, 10, 4);
  EXPECT_EQ(c.At(3, 4), RGB(245, 55, 225));
  MoveToEx(c.dc, 0, 4, nullptr);
  LineTo(c.dc, 10, 4);
  EXPECT_EQ(c.At(3, 4), RGB(10, 200, 30));
  RECT focus{1, 1, 9, 9};
  // DrawFocusRect inverts by itself in the same way, so a second call with the same rectangle
  // erases the first.
  DrawFocusRect(c.dc, &focus);
  EXPECT_NE(c.At(1, 1), RGB(10, 200, 30));
  DrawFocusRect(c.dc, &focus);
  EXPECT_EQ(c.At(1, 1), RGB(10, 200, 30));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(GdiMapping, LogicalToDeviceTable) {
  struct Row {
    const char* name;
    int mode;
    SIZE winExt, vpExt;
    POINT vpOrg;
    POINT logical;
    POINT device;
  };
  // The memory DC reports 96 pixels per inch.
  const std::vector<Row> rows = {
      {"text", MM_TEXT, {0, 0}, {0, 0}, {0, 0}, {37, -5}, {37, -5}},
      {"text+org", MM_TEXT, {0, 0}, {0, 0}, {10, 20}, {5, 5}, {15, 25}},
      {"lometric", MM_LOMETRIC, {0, 0}, {0, 0}, {0, 0}, {254, -508}, {96, 192}},
      {"himetric", MM_HIMETRIC, {0, 0}, {0, 0}, {0, 0}, {2540, 2540}, {96, -96}},
      {"loenglish", MM_LOENGLISH, {0, 0}, {0, 0}, {0, 0}, {50, -100}, {48, 96}},
      {"hienglish", MM_HIENGLISH, {0, 0}, {0, 0}, {0, 0}, {1000, 0}, {96, 0}},
      {"twips", MM_TWIPS, {0, 0}, {0, 0}, {0, 0}, {1440, -720}, {96, 48}},
      {"anisotropic", MM_ANISOTROPIC, {100, 100}, {200, 50}, {0, 0}, {10, 10}, {20, 5}},
      {"isotropic shrinks x", MM_ISOTROPIC, {100, 100}, {200, 50}, {0, 0}, {10, 10}, {5, 5}},
      {"isotropic y up", MM_ISOTROPIC, {1000, 1000}, {500, -500}, {0, 300}, {100, 100}, {50, 250}},
  };
  for (const Row& r : rows) {
    Canvas c(4, 4);
    // The order matters: setting the mode resets the extents, and MM_ISOTROPIC fits the viewport
    // to the window extent, which must therefore be set first.
    SetMapMode(c.dc, r.mode);
    // An extent of zero in the table means that the mode's own extent is kept.
    if (r.winExt.cx) SetWindowExtEx(c.dc, r.winExt.cx, r.winExt.cy, nullptr);
    if (r.vpExt.cx) SetViewportExtEx(c.dc, r.vpExt.cx, r.vpExt.cy, nullptr);
    SetViewportOrgEx(c.dc, r.vpOrg.x, r.vpOrg.y, nullptr);
    POINT p = r.logical;
    // In MM_LOMETRIC 254 units are one inch, or 96 pixels, and y grows upwards, so -508 becomes
    // 192. In the first isotropic row the scales would be 2 and 0.5; the smaller one is used for
    // both axes, turning (10, 10) into (5, 5).
    ASSERT_TRUE(LPtoDP(c.dc, &p, 1));
    EXPECT_EQ(p.x, r.device.x) << r.name;
    EXPECT_EQ(p.y, r.device.y) << r.name;
    // Converts the device point back in place, so the result must be the logical point the row
    // started from.
    ASSERT_TRUE(DPtoLP(c.dc, &p, 1));
    EXPECT_EQ(p.x, r.logical.x) << r.name;
    EXPECT_EQ(p.y, r.logical.y) << r.name;
  }
}

TEST(GdiMapping, DrawingFollowsTheMapping) {
  Canvas c(100, 100);
  HBRUSH red = CreateSolidBrush(kRed);
  SetMapMode(c.dc, MM_LOMETRIC);  // 0.1 mm units, y up
  // Puts the logical origin on the bottom edge of the bitmap. With y up, 254 units above it is 100
  // - 96 = 4, so the square covers rows 4..99 and columns 0..95.
  SetViewportOrgEx(c.dc, 0, 100, nullptr);
  const RECT r{0, 254, 254, 0};  // one inch square above the origin
  FillRect(c.dc, &r, red);
  ExpectPixels(c, {{0, 4, kRed}, {95, 99, kRed}, {96, 50, kWhite}, {50, 3, kWhite}}, "lometric fill");
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSX), 96);
  // For a memory DC the resolution is the width of the selected bitmap.
  EXPECT_EQ(GetDeviceCaps(c.dc, HORZRES), 100);
  EXPECT_EQ(GetDeviceCaps(c.dc, TECHNOLOGY), DT_RASDISPLAY);
  DeleteObject(red);
}

}  // namespace
