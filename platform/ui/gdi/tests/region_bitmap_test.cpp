// Regions (combining, testing, from bitmaps) and bitmap files and bytes.
#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "gdi_test_support.h"
#include "platform/base/codepage.h"
#include "platform/ui/geometry.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/region.h"
#include "test_env.h"

namespace {

// Combines two overlapping squares in each mode and compares the returned kind, the bounding box
// and single points.
TEST(GdiRegion, CombineTable) {
  struct Row {
    int mode;
    int kind;
    RECT box;
    std::vector<std::pair<POINT, bool>> inside;
  };
  // A = (0,0)-(10,10), B = (5,5)-(15,15).
  const std::vector<Row> rows = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {{{5, 5}, true}, {{9, 9}, true}, {{10, 10}, false}, {{2, 2}, false}}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {{{2, 2}, true}, {{14, 14}, true}, {{12, 2}, false}, {{2, 12}, false}}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {{{2, 2}, true}, {{7, 7}, false}, {{12, 12}, true}}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {{{2, 2}, true}, {{7, 7}, false}, {{12, 12}, false}, {{9, 2}, true}}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {{{7, 7}, true}, {{12, 12}, false}}},
  };
  for (const Row& r : rows) {
    // CombineRgn writes into a region that already exists, so d is created empty first.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, r.mode), r.kind) << r.mode;
    RECT box{};
    GetRgnBox(d, &box);
    EXPECT_TRUE(EqualRect(&box, &r.box)) << r.mode;
    // Kind and box alone do not tell the modes apart: RGN_OR and RGN_XOR agree in both, and only
    // (7, 7) in the overlap shows that XOR removed it. (10, 10) is outside the intersection
    // because right and bottom edges are exclusive.
    for (const auto& [p, in] : r.inside) EXPECT_EQ(PtInRegion(d, p.x, p.y), in ? TRUE : FALSE) << r.mode;
    DeleteObject(a), DeleteObject(b), DeleteObject(d);
  }
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(0, 0, 4, 4), empty = CreateRectRgn(3, 3, 3, 3);
  EXPECT_TRUE(EqualRgn(a, b));
  // The shift by (2, 1) turns b into (2, 1)-(6, 5). Its last point inside is therefore (5, 4), and
  // (1, 0) is no longer covered.
  EXPECT_EQ(OffsetRgn(b, 2, 1), SIMPLEREGION);
  EXPECT_FALSE(EqualRgn(a, b));
  EXPECT_TRUE(PtInRegion(b, 5, 4));
  EXPECT_FALSE(PtInRegion(b, 1, 0));
  // The destination is also one of the sources here, which must work. An intersection with an
  // empty region has no area and is reported as NULLREGION.
  EXPECT_EQ(CombineRgn(empty, a, empty, RGN_AND), NULLREGION);
  // 0x10 is no region handle, so the call has to answer ERROR.
  EXPECT_EQ(CombineRgn(empty, a, reinterpret_cast<HRGN>(0x10), RGN_AND), ERROR);
  DeleteObject(a), DeleteObject(b), DeleteObject(empty);
}

TEST(GdiRegion, ShapedRegions) {
  // The bounding box excludes its right edge, so (20, 5) is outside even at the ellipse's widest
  // row, while (1, 5) near the left end is inside.
  HRGN ell = CreateEllipticRgn(0, 0, 20, 10);
  EXPECT_TRUE(PtInRegion(ell, 10, 5));
  EXPECT_TRUE(PtInRegion(ell, 1, 5));
  EXPECT_FALSE(PtInRegion(ell, 0, 0));
  EXPECT_FALSE(PtInRegion(ell, 20, 5));
  // The corner ellipse is 10 x 10, so the rounding has a radius of 5. The middles of the top and
  // left edges belong to the region, the extreme corners do not, and (25, 25), where the curve has
  // its centre, does.
  HRGN round = CreateRoundRectRgn(0, 0, 30, 30, 10, 10);
  EXPECT_TRUE(PtInRegion(round, 15, 0));
  EXPECT_TRUE(PtInRegion(round, 0, 15));
  EXPECT_FALSE(PtInRegion(round, 0, 0));
  EXPECT_FALSE(PtInRegion(round, 29, 29));
  EXPECT_TRUE(PtInRegion(round, 25, 25));
  // The long side runs along x + y = 10. (2, 2) adds up to 4 and is inside, (8, 8) adds up to 16
  // and is outside.
  const POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  HRGN poly = CreatePolygonRgn(tri, 3, ALTERNATE);
  EXPECT_TRUE(PtInRegion(poly, 2, 2));
  EXPECT_FALSE(PtInRegion(poly, 8, 8));
  DeleteObject(ell), DeleteObject(round), DeleteObject(poly);
}

TEST(GdiRegion, FromBitmapByKeyColourAndAlpha) {
  gdi_test::EnsureApp();
  // '#' kept, '.' key colour (or transparent in the alpha table).
  const std::vector<std::string> rows = {
      "..##..",
      ".####.",
      "######",
      "#.##.#",
  };
  const COLORREF key = RGB(255, 1, 1);
  HBITMAP keyed = platform::ui::CreateBitmap32(6, 4, RGB(0, 128, 0), 255);
  HBITMAP alpha = platform::ui::CreateBitmap32(6, 4, RGB(0, 128, 0), 255);
  // Both bitmaps get the same shape in different ways: keyed marks a hole with the opaque key
  // colour, alpha with a fully transparent white.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      if (rows[y][x] == '.') {
        platform::ui::SetBitmapPixel(keyed, x, y, key, 255);
        platform::ui::SetBitmapPixel(alpha, x, y, RGB(255, 255, 255), 0);
      }
  for (auto [bmp, useKey] : {std::pair{keyed, TRUE}, std::pair{alpha, FALSE}}) {
    HRGN rgn = platform::ui::CreateRgnFromBitmap(bmp, key, useKey);
    ASSERT_NE(rgn, nullptr);
    // The scan goes one pixel past each edge to show that the region does not spill over. The
    // range checks in expected come first, so rows is not indexed with -1 or past its end.
    for (int y = -1; y <= 4; ++y)
      for (int x = -1; x <= 6; ++x) {
        const bool expected = y >= 0 && y < 4 && x >= 0 && x < 6 && rows[y][x] == '#';
        EXPECT_EQ(PtInRegion(rgn, x, y), expected ? TRUE : FALSE) << "useKey " << useKey << " at " << x << "," << y;
      }
    DeleteObject(rgn);
  }
  // A plain block is one rectangle, however many rows it has.
  HBITMAP block = platform::ui::CreateBitmap32(50, 40, RGB(0, 0, 0), 255);
  HRGN rgn = platform::ui::CreateRgnFromBitmap(block, key, TRUE);
  // There is room for four rectangles, so a result of 1 is not caused by the array's size but by
  // the rows being merged into one.
  RECT rc[4];
  EXPECT_EQ(platform::ui::GetRgnRects(rgn, rc, 4), 1);
  EXPECT_TRUE(EqualRect(&rc[0], std::array<RECT, 1>{RECT{0, 0, 50, 40}}.data()));
  DeleteObject(rgn), DeleteObject(block), DeleteObject(keyed), DeleteObject(alpha);
}

TEST(GdiBitmap, PngRoundTripThroughSystemPaths) {
  gdi_test::EnsureApp();
  // A directory name outside ASCII makes the path conversion part of the test, together with the
  // file name below.
  const std::string dir = korvath::testing::MakeTempDir("그림");
  HBITMAP bmp = platform::ui::CreateBitmap32(3, 2, RGB(10, 20, 30), 255);
  // Besides the opaque background the image holds a half-transparent pixel at (2, 1) and a fully
  // transparent one at (0, 1), so that the alpha channel has three different values to preserve.
  platform::ui::SetBitmapPixel(bmp, 2, 1, RGB(200, 100, 50), 128);
  platform::ui::SetBitmapPixel(bmp, 0, 1, RGB(0, 0, 0), 0);
  // A system path: UTF-16 with backslashes.
  std::u16string path = platform::Utf8ToWide(dir + "\\배경.png");
  ASSERT_TRUE(platform::ui::SaveBitmapPng(bmp, path.c_str()));
  // The file was saved under a path with a backslash and is looked up with a slash, which proves
  // that the separator was converted and did not end up in the file name.
  ASSERT_TRUE(std::filesystem::exists(dir + "/배경.png"));
  HBITMAP back = platform::ui::LoadBitmapFile(path.c_str());
  ASSERT_NE(back, nullptr);
  SIZE size{};
  platform::ui::GetBitmapSize(back, &size);
  EXPECT_EQ(size.cx, 3);
  EXPECT_EQ(size.cy, 2);
  EXPECT_TRUE(platform::ui::BitmapHasAlpha(back));
  struct Px {
    int x, y;
    COLORREF c;
    BYTE a;
  };
  for (const Px& p : {Px{0, 0, RGB(10, 20, 30), 255}, Px{2, 1, RGB(200, 100, 50), 128}, Px{0, 1, 0, 0}}) {
    COLORREF c = 0;
    BYTE a = 0;
    ASSERT_TRUE(platform::ui::GetBitmapPixel(back, p.x, p.y, &c, &a));
    EXPECT_EQ(a, p.a);
    // One step of tolerance allows for rounding at partial alpha. For example, 200 premultiplied
    // by 128 / 255 becomes 100, and dividing it back gives 199.
    EXPECT_NEAR(GetRValue(c), GetRValue(p.c), 1);
    EXPECT_NEAR(GetGValue(c), GetGValue(p.c), 1);
  }
  // The UTF-8 loader takes the host's form of the path and must find the same file. A missing file
  // gives null.
  HBITMAP viaUtf8 = platform::ui::LoadBitmapFileUtf8((dir + "/배경.png").c_str());
  EXPECT_NE(viaUtf8, nullptr);
  EXPECT_EQ(platform::ui::LoadBitmapFileUtf8((dir + "/missing.png").c_str()), nullptr);
  DeleteObject(bmp), DeleteObject(back), DeleteObject(viaUtf8);
}

TEST(GdiBitmap, LoadFromBytesOfEachFormat) {
  gdi_test::EnsureApp();
  // The source format has no alpha channel, so the loaded bitmap must not claim alpha for PNG, BMP
  // or JPEG.
  QImage src(5, 4, QImage::Format_RGB32);
  src.fill(qRgb(0, 0, 255));
  src.setPixel(1, 1, qRgb(255, 0, 0));
  for (const char* format : {"PNG", "BMP", "JPEG"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(src.save(&buffer, format, 100)) << format;
    HBITMAP bmp = platform::ui::LoadBitmapFromMemory(bytes.constData(), static_cast<size_t>(bytes.size()));
    ASSERT_NE(bmp, nullptr) << format;
    SIZE size{};
    platform::ui::GetBitmapSize(bmp, &size);
    EXPECT_EQ(size.cx, 5) << format;
    COLORREF c = 0;
    platform::ui::GetBitmapPixel(bmp, 4, 3, &c, nullptr);
    // JPEG is lossy even at quality 100, hence the tolerance of 8. The probe at (4, 3) also keeps
    // away from the red pixel at (1, 1), whose colour could bleed into its neighbours.
    EXPECT_NEAR(GetBValue(c), 255, 8) << format;
    EXPECT_FALSE(platform::ui::BitmapHasAlpha(bmp)) << format;
    DeleteObject(bmp);
  }
  // The data starts like a PNG signature but does not go on as one, so recognising the first bytes
  // must not be enough for success.
  const char junk[] = "\x89PNG not really";
  EXPECT_EQ(platform::ui::LoadBitmapFromMemory(junk, sizeof junk), nullptr);
  EXPECT_EQ(platform::ui::LoadBitmapFromMemory(nullptr, 10), nullptr);

  // A one-bit mask of the old kind: rows padded to 16 bits, 1 is white.
  const BYTE mask[] = {0xA0, 0x00, 0x40, 0x00};  // rows "101" and "010"
  // The leftmost pixel is the highest bit: 0xA0 starts with 101 and 0x40 with 010. Three pixels
  // still take two bytes per row, so row 1 starts at the third byte; with one-byte rows (1, 1)
  // would read as black.
  HBITMAP m = CreateBitmap(3, 2, 1, 1, mask);
  ASSERT_NE(m, nullptr);
  COLORREF c = 0;
  platform::ui::GetBitmapPixel(m, 0, 0, &c, nullptr);
  EXPECT_EQ(c, RGB(255, 255, 255));
  platform::ui::GetBitmapPixel(m, 1, 0, &c, nullptr);
  EXPECT_EQ(c, RGB(0, 0, 0));
  platform::ui::GetBitmapPixel(m, 1, 1, &c, nullptr);
  EXPECT_EQ(c, RGB(255, 255, 255));
  DeleteObject(m);
}

TEST(GdiGeometry, RectOperations) {
  struct Row {
    const char* name;
    // The lambdas capture nothing and therefore convert to this plain function pointer, so each
    // row carries its own operation.
    CRect (*op)();
    RECT expected;
  };
  const std::vector<Row> rows = {
      {"inflate", [] { CRect r(10, 10, 20, 20); r.InflateRect(2, 3); return r; }, {8, 7, 22, 23}},
      {"deflate", [] { CRect r(10, 10, 20, 20); r.DeflateRect(1, 2, 3, 4); return r; }, {11, 12, 17, 16}},
      {"offset", [] { CRect r(0, 0, 5, 5); r.OffsetRect(3, -1); return r; }, {3, -1, 8, 4}},
      {"intersect", [] { CRect r; r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 15, 15)); return r; }, {5, 5, 10, 10}},
      {"disjoint", [] { CRect r(1, 1, 2, 2); r.IntersectRect(CRect(0, 0, 2, 2), CRect(5, 5, 8, 8)); return r; }, {0, 0, 0, 0}},
      {"union", [] { CRect r; r.UnionRect(CRect(0, 0, 2, 2), CRect(5, 5, 8, 8)); return r; }, {0, 0, 8, 8}},
      {"union empty", [] { CRect r; r.UnionRect(CRect(3, 3, 3, 9), CRect(5, 5, 8, 8)); return r; }, {5, 5, 8, 8}},
      {"normalize", [] { CRect r(10, 20, 0, 5); r.NormalizeRect(); return r; }, {0, 5, 10, 20}},
      {"and", [] { return CRect(0, 0, 10, 10) & CRect(2, 2, 20, 20); }, {2, 2, 10, 10}},
      {"plus point", [] { return CRect(0, 0, 1, 1) + CPoint(4, 5); }, {4, 5, 5, 6}},
      {"move", [] { CRect r(1, 1, 4, 6); r.MoveToXY(10, 20); return r; }, {10, 20, 13, 25}},
  };
  // Deflating by (1, 2, 3, 4) moves left, top, right and bottom inwards in that order: 10 + 1, 10
  // + 2, 20 - 3, 20 - 4. A disjoint intersection must clear the old contents of r, and a union
  // ignores a rectangle of zero width.
  for (const Row& r : rows) {
    const CRect got = r.op();
    EXPECT_TRUE(got == r.expected) << r.name << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
  }
  const CRect r(2, 4, 12, 10);
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 6);
  // The centre is the mean of opposite edges: (2 + 12) / 2 = 7 and (4 + 10) / 2 = 7.
  EXPECT_TRUE(r.CenterPoint() == CPoint(7, 7));
  // The left and top edges belong to the rectangle and the right edge does not, so x = 12 is
  // outside.
  EXPECT_TRUE(r.PtInRect(CPoint(2, 4)));
  EXPECT_FALSE(r.PtInRect(CPoint(12, 5)));
  EXPECT_TRUE(CRect(3, 3, 3, 8).IsRectEmpty());
  EXPECT_TRUE(CPoint(5, 5) - CPoint(2, 1) == CSize(3, 4));
  // Each packed coordinate is a signed 16-bit half. Without sign extension -3 would come out as
  // 65533.
  EXPECT_TRUE(CPoint(static_cast<DWORD>(MAKELONG(-3, 7))) == CPoint(-3, 7));
}

}  // namespace
