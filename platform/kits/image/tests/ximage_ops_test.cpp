// CxImage work for the resource editor: pixel memory rows, alpha, selection,
// lines, text, bicubic resampling, rotation, colour changes, the op-13 mix,
// DIB handles, dumps and the BMP/ICO/JPEG writers, on pictures made here.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/ximage.h"
#include "platform/sys/globalmem.h"
#include "test_env.h"

namespace {

std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

RGBQUAD Q(BYTE r, BYTE g, BYTE b, BYTE a = 255) { return RGBQUAD{b, g, r, a}; }

std::string At(const CxImage& img, long x, long y) {
  const RGBQUAD q = img.GetPixelColor(x, y);
  return std::to_string(q.rgbRed) + "," + std::to_string(q.rgbGreen) + "," + std::to_string(q.rgbBlue) + "," +
         std::to_string(q.rgbReserved);
}

const std::string& Dir() {
  static const std::string dir = korvath::testing::MakeTempDir("ximage_ops");
  return dir;
}

// w x h, 32 bits, pixel (x, y) = (10 x + 1, 10 y + 2, 7, 255): every pixel different.
CxImage Numbered(long w, long h) {
  CxImage img;
  EXPECT_TRUE(img.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG));
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x)
      img.SetPixelColor(x, y, Q(static_cast<BYTE>(10 * x + 1), static_cast<BYTE>(10 * y + 2), 7));
  return img;
}

void EnsureApp() {
  static int argc = 1;
  static char name[] = "platform_image_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

TEST(CxImageOps, BitsCountRowsFromTheBottom) {
  CxImage img = Numbered(3, 4);
  ASSERT_EQ(img.GetEffWidth(), 12u);
  BYTE* bottom = img.GetBits(0);
  ASSERT_NE(bottom, nullptr);
  // Bytes B, G, R, A of the picture's last row.
  EXPECT_EQ(bottom[0], 7);
  EXPECT_EQ(bottom[1], 32);  // green of y = 3
  EXPECT_EQ(bottom[2], 1);
  EXPECT_EQ(bottom[3], 255);
  EXPECT_EQ(img.GetBits(3)[1], 2);  // the top row
  // The row above lies one stride lower in memory.
  EXPECT_EQ(img.GetBits(1), img.GetBits(0) - img.GetEffWidth());
  img.GetBits(0)[4 + 2] = 99;  // red of (1, 3)
  EXPECT_EQ(At(img, 1, 3), "99,32,7,255");
  EXPECT_EQ(img.GetBits(4), nullptr);
  CxImage none;
  EXPECT_EQ(none.GetBits(0), nullptr);
  EXPECT_EQ(none.GetEffWidth(), 0u);
}

TEST(CxImageOps, AlphaChannel) {
  CxImage img;
  ASSERT_TRUE(img.Create(2, 2, 24));
  EXPECT_FALSE(img.AlphaIsValid());
  EXPECT_EQ(img.AlphaGet(0, 0), 255);
  ASSERT_TRUE(img.AlphaCreate());
  EXPECT_TRUE(img.AlphaIsValid());
  EXPECT_EQ(img.GetBpp(), 32);
  EXPECT_EQ(img.AlphaGet(1, 1), 255);
  img.AlphaClear();
  EXPECT_EQ(img.AlphaGet(1, 1), 0);
  img.AlphaSet(1, 0, 77);
  EXPECT_EQ(img.AlphaGet(1, 0), 77);
  EXPECT_EQ(img.AlphaGet(5, 0), 0);
  img.AlphaInvert();
  EXPECT_EQ(img.AlphaGet(1, 0), 178);
  EXPECT_EQ(img.AlphaGet(0, 0), 255);
  img.AlphaSet(static_cast<BYTE>(10));
  EXPECT_EQ(img.AlphaGet(0, 1), 10);
  img.AlphaDelete();
  EXPECT_FALSE(img.AlphaIsValid());
  EXPECT_EQ(img.GetBpp(), 24);
  EXPECT_EQ(At(img, 0, 1), "0,0,0,255");
}

TEST(CxImageOps, SelectionLimitsColourWorkAndFill) {
  CxImage img;
  ASSERT_TRUE(img.Create(6, 4, 24));
  ASSERT_TRUE(img.FloodFill(0, 0, Q(10, 100, 200)));
  EXPECT_FALSE(img.SelectionIsValid());
  EXPECT_TRUE(img.SelectionIsInside(5, 3));
  // Corners in either order; right and bottom excluded.
  ASSERT_TRUE(img.SelectionAddRect(RECT{4, 3, 1, 1}));
  EXPECT_TRUE(img.SelectionIsValid());
  RECT box{};
  ASSERT_TRUE(img.SelectionGetBox(box));
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.top, 1);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.bottom, 3);
  ASSERT_TRUE(img.ShiftRGB(-20, 0, 80));
  EXPECT_EQ(At(img, 1, 1), "0,100,255,255");
  EXPECT_EQ(At(img, 3, 2), "0,100,255,255");
  EXPECT_EQ(At(img, 4, 2), "10,100,200,255");
  EXPECT_EQ(At(img, 0, 0), "10,100,200,255");
  // A fill from inside stays inside; from outside it does nothing.
  EXPECT_FALSE(img.FloodFill(0, 0, Q(1, 1, 1)));
  ASSERT_TRUE(img.FloodFill(2, 2, Q(9, 9, 9)));
  EXPECT_EQ(At(img, 1, 1), "9,9,9,255");
  EXPECT_EQ(At(img, 1, 0), "10,100,200,255");
  ASSERT_TRUE(img.SelectionInvert());
  EXPECT_FALSE(img.SelectionIsInside(2, 2));
  EXPECT_TRUE(img.SelectionIsInside(0, 0));
  // Copies share the selection until one changes it.
  CxImage copy(img);
  ASSERT_TRUE(copy.SelectionClear(0));
  EXPECT_TRUE(img.SelectionIsInside(0, 0));
  EXPECT_FALSE(copy.SelectionIsInside(0, 0));
  ASSERT_TRUE(img.SelectionDelete());
  EXPECT_TRUE(img.SelectionIsInside(2, 2));
  EXPECT_FALSE(img.SelectionAddRect(RECT{10, 10, 20, 20}));
  // Ellipse, polygon, pixel and colour selections.
  CxImage shapes;
  ASSERT_TRUE(shapes.Create(8, 8, 24));
  ASSERT_TRUE(shapes.SelectionAddEllipse(RECT{0, 0, 8, 8}));
  EXPECT_TRUE(shapes.SelectionIsInside(4, 4));
  EXPECT_FALSE(shapes.SelectionIsInside(0, 0));
  EXPECT_TRUE(shapes.SelectionIsInside(0, 4));
  const POINT tri[] = {{0, 0}, {8, 0}, {0, 8}};
  ASSERT_TRUE(shapes.SelectionClear());
  ASSERT_TRUE(shapes.SelectionAddPolygon(tri, 3, 100));
  EXPECT_EQ(shapes.SelectionGet(1, 1), 100);
  EXPECT_EQ(shapes.SelectionGet(7, 7), 0);
  EXPECT_FALSE(shapes.SelectionAddPolygon(tri, 2));
  ASSERT_TRUE(shapes.SelectionAddPixel(7, 7, 5));
  EXPECT_EQ(shapes.SelectionGet(7, 7), 5);
  shapes.SetPixelColor(6, 6, Q(1, 2, 3));
  ASSERT_TRUE(shapes.SelectionAddColor(Q(1, 2, 3, 0), 200));
  EXPECT_EQ(shapes.SelectionGet(6, 6), 200);
  // A fill may add what it filled to the selection.
  CxImage fill;
  ASSERT_TRUE(fill.Create(4, 1, 24));
  fill.SetPixelColor(2, 0, Q(255, 255, 255));
  ASSERT_TRUE(fill.FloodFill(0, 0, Q(5, 5, 5), 0, 255, true, 128));
  EXPECT_EQ(fill.SelectionGet(1, 0), 128);
  EXPECT_EQ(fill.SelectionGet(2, 0), 0);
}

TEST(CxImageOps, ColorizeAndShiftValues) {
  struct Case {
    const char* name;
    BYTE hue, sat;
    float blend;
    std::string expected;
  };
  const Case cases[] = {
      {"grey", 0, 0, 1.0f, "125,125,125,200"},    // lightness (200 + 50) / 2
      {"red", 0, 255, 1.0f, "250,0,0,200"},
      {"green", 85, 255, 1.0f, "0,250,0,200"},
      {"half grey", 0, 0, 0.5f, "163,113,88,200"},
      {"none", 0, 255, 0.0f, "200,100,50,200"},
      {"over one", 0, 0, 7.0f, "125,125,125,200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CxImage img;
    ASSERT_TRUE(img.Create(1, 1, 32));
    img.SetPixelColor(0, 0, Q(200, 100, 50, 200));
    ASSERT_TRUE(img.Colorize(c.hue, c.sat, c.blend));
    EXPECT_EQ(At(img, 0, 0), c.expected);
  }
  struct Shift {
    long r, g, b;
    std::string expected;
  };
  for (const Shift& s : {Shift{-20, 0, 80, "0,100,255,40"}, Shift{-120, 20, 40, "0,120,240,40"},
                         Shift{300, -300, 0, "255,0,200,40"}}) {
    CxImage img;
    ASSERT_TRUE(img.Create(1, 1, 32));
    img.SetPixelColor(0, 0, Q(10, 100, 200, 40));
    ASSERT_TRUE(img.ShiftRGB(s.r, s.g, s.b));
    EXPECT_EQ(At(img, 0, 0), s.expected);
  }
  CxImage none;
  EXPECT_FALSE(none.Colorize(0, 0));
  EXPECT_FALSE(none.ShiftRGB(1, 1, 1));
  CxImage grey;
  ASSERT_TRUE(grey.Create(1, 1, 24));
  grey.SetPixelColor(0, 0, Q(200, 100, 50));
  ASSERT_TRUE(grey.GrayScale());
  EXPECT_EQ(At(grey, 0, 0), "124,124,124,255");  // 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2
  ASSERT_TRUE(grey.Negative());
  EXPECT_EQ(At(grey, 0, 0), "131,131,131,255");
}

TEST(CxImageOps, BicubicTakesSixteenNeighbours) {
  // Red values of a 4 x 4 picture; scaled to 8 x 8, pixel (3, 3) lies at
  // source (1.25, 1.25): weights W(1.25), W(0.25), W(0.75), W(1.75) of the
  // cubic kernel (a = -0.5) on each axis, all 16 pixels inside.
  const int red[4][4] = {{10, 50, 90, 20}, {200, 30, 60, 110}, {0, 255, 40, 80}, {120, 70, 180, 250}};
  const double w[4] = {-0.0703125, 0.8671875, 0.2265625, -0.0234375};
  double expected = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) expected += w[j] * w[i] * red[j][i];
  ASSERT_NEAR(expected, 65.2036, 1e-3);  // bilinear would give 78.4
  CxImage img;
  ASSERT_TRUE(img.Create(4, 4, 24));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.SetPixelColor(x, y, Q(static_cast<BYTE>(red[y][x]), 40, 40));
  CxImage big;
  ASSERT_TRUE(img.Resample2(8, 8, IM_BICUBIC2, OM_REPEAT, &big));
  EXPECT_EQ(At(big, 3, 3), "65,40,40,255");
  ASSERT_TRUE(img.Resample2(8, 8, IM_BICUBIC, OM_REPEAT, &big));
  EXPECT_EQ(At(big, 3, 3), "65,40,40,255");
  ASSERT_TRUE(img.Resample2(8, 8, IM_BILINEAR, OM_REPEAT, &big));
  EXPECT_EQ(At(big, 3, 3), "78,40,40,255");
  // At the edge the repeated pixels stand in: a plain picture stays plain.
  EXPECT_EQ(At(big, 0, 0), "10,40,40,255");
  // Transparent pixels lend no colour.
  CxImage half;
  ASSERT_TRUE(half.Create(2, 1, 32));
  half.SetPixelColor(0, 0, Q(255, 0, 0));
  ASSERT_TRUE(half.Resample2(4, 1, IM_BICUBIC2, OM_REPEAT));
  const RGBQUAD mid = half.GetPixelColor(1, 0);
  EXPECT_EQ(mid.rgbRed, 255);
  EXPECT_EQ(mid.rgbGreen, 0);
  EXPECT_GT(mid.rgbReserved, 128);
  // Strong shrinking averages the box each pixel covers.
  CxImage stripes;
  ASSERT_TRUE(stripes.Create(8, 1, 24));
  for (int x = 0; x < 8; x += 2) stripes.SetPixelColor(x, 0, Q(200, 200, 200));
  ASSERT_TRUE(stripes.Resample2(2, 1, IM_BICUBIC2, OM_REPEAT, &big));
  EXPECT_EQ(At(big, 0, 0), "100,100,100,255");
  ASSERT_TRUE(stripes.Resample(4, 1, 0, &big));
  EXPECT_EQ(big.GetWidth(), 4u);
}

TEST(CxImageOps, RotationAtRightAnglesIsExact) {
  const CxImage src = Numbered(3, 2);
  struct Case {
    float angle;
    long w, h;
    // Source pixel (sx, sy) that lands on each result pixel, row by row.
    std::vector<std::pair<int, int>> from;
  };
  const Case cases[] = {
      {90, 2, 3, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},
      {-270, 2, 3, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},
      {180, 3, 2, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
      {270, 2, 3, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
      {360, 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    CxImage out;
    // The editor's call: bicubic, background overflow, right angles optimised.
    ASSERT_TRUE(const_cast<CxImage&>(src).Rotate2(c.angle, &out, IM_BICUBIC, OM_BACKGROUND, nullptr, true, false));
    ASSERT_EQ(out.GetWidth(), static_cast<DWORD>(c.w));
    ASSERT_EQ(out.GetHeight(), static_cast<DWORD>(c.h));
    for (long i = 0; i < c.w * c.h; ++i)
      EXPECT_EQ(At(out, i % c.w, i / c.w), At(src, c.from[i].first, c.from[i].second)) << i;
  }
  CxImage img = Numbered(100, 50);
  ASSERT_TRUE(img.RotateRight());
  EXPECT_EQ(img.GetWidth(), 50u);
  EXPECT_EQ(img.GetHeight(), 100u);
  ASSERT_TRUE(img.RotateLeft());
  EXPECT_EQ(At(img, 7, 9), At(Numbered(100, 50), 7, 9));
  ASSERT_TRUE(img.Rotate180());
  EXPECT_EQ(At(img, 0, 0), At(Numbered(100, 50), 99, 49));
}

TEST(CxImageOps, RotationEnlargesTheCanvas) {
  CxImage img;
  ASSERT_TRUE(img.Create(100, 50, 24));
  ASSERT_TRUE(img.FloodFill(0, 0, Q(0, 200, 0)));
  CxImage out;
  ASSERT_TRUE(img.Rotate2(30, &out, IM_BICUBIC, OM_BACKGROUND, nullptr, true, false));
  // ceil(100 cos 30 + 50 sin 30) x ceil(100 sin 30 + 50 cos 30)
  EXPECT_EQ(out.GetWidth(), 112u);
  EXPECT_EQ(out.GetHeight(), 94u);
  EXPECT_TRUE(out.AlphaIsValid());
  EXPECT_EQ(At(out, 0, 0), "0,0,0,0");      // uncovered: the background colour
  EXPECT_EQ(At(out, 56, 47), "0,200,0,255");  // the middle of the picture
  // Clockwise: the top-left corner turns towards the top.
  EXPECT_EQ(out.GetPixelColor(30, 12).rgbReserved, 255);
  EXPECT_EQ(out.GetPixelColor(12, 70).rgbReserved, 0);
  // A replacement colour fills with OM_COLOR; keeping the size keeps it.
  RGBQUAD white = Q(255, 255, 255);
  ASSERT_TRUE(img.Rotate2(45, &out, IM_BILINEAR, OM_COLOR, &white, true, true));
  EXPECT_EQ(out.GetWidth(), 100u);
  EXPECT_EQ(At(out, 0, 0), "255,255,255,255");
  img.SetBkColor(Q(1, 2, 3));
  ASSERT_TRUE(img.Rotate(10, &out));
  EXPECT_EQ(At(out, 0, 0), "1,2,3,255");
  EXPECT_FALSE(out.AlphaIsValid());
  CxImage none;
  EXPECT_FALSE(none.Rotate2(30));
}

TEST(CxImageOps, MixOp13OverWhiteAtAnOffset) {
  CxImage dst;
  ASSERT_TRUE(dst.Create(3, 1, 32));
  dst.SetPixelColor(2, 0, Q(0, 0, 255));  // (0, 0) and (1, 0) stay transparent
  CxImage src;
  ASSERT_TRUE(src.Create(3, 1, 32));
  for (long x = 0; x < 3; ++x) src.SetPixelColor(x, 0, Q(255, 0, 0, 128));
  ASSERT_TRUE(dst.Mix2(src, OpBlendOnColor, 1, 0, -1, -1, 0xFFFFFF));
  EXPECT_EQ(At(dst, 0, 0), "0,0,0,0");            // left of the offset
  EXPECT_EQ(At(dst, 1, 0), "255,127,127,255");    // over the white key
  EXPECT_EQ(At(dst, 2, 0), "128,0,127,255");      // over the opaque blue
  // MixFrom copies colour and alpha, leaving out fully transparent pixels.
  CxImage base;
  ASSERT_TRUE(base.Create(3, 1, 24));
  CxImage piece;
  ASSERT_TRUE(piece.Create(2, 1, 32));
  piece.SetPixelColor(1, 0, Q(9, 8, 7, 100));
  base.MixFrom(piece, 1, 0);
  EXPECT_EQ(At(base, 1, 0), "0,0,0,255");
  EXPECT_EQ(At(base, 2, 0), "9,8,7,100");
  EXPECT_TRUE(base.AlphaIsValid());
  base.MixFrom(piece, 5, 0);  // nothing overlaps
  EXPECT_EQ(At(base, 2, 0), "9,8,7,100");
}

TEST(CxImageOps, LinesAndText) {
  CxImage img;
  ASSERT_TRUE(img.Create(5, 5, 32));
  // The library's argument order: x, x, y, y.
  img.DrawLine(0, 4, 4, 0, Q(0, 0, 0, 255), true);
  for (long i = 0; i < 5; ++i) EXPECT_EQ(At(img, i, 4 - i), "0,0,0,255") << i;
  EXPECT_EQ(At(img, 0, 0), "0,0,0,0");
  // Without setAlpha the pixels keep their alpha.
  img.DrawLine(0, 4, 0, 0, Q(255, 0, 0, 255), false);
  EXPECT_EQ(At(img, 2, 0), "255,0,0,0");
  img.DrawLine(-10, 10, 2, 2, RGB(0, 255, 0));  // clipped
  EXPECT_EQ(At(img, 0, 2), "0,255,0,0");
  EXPECT_EQ(At(img, 4, 2), "0,255,0,0");

  // Ends far outside the picture: the in-picture pixels only, without walking
  // the billions of pixels outside (each line used to take seconds).
  struct FarLine {
    int x0, x1, y0, y1;
    std::vector<std::pair<int, int>> drawn;  // every pixel of the 5 x 5 picture the line sets
  };
  const int far = 2000000000;
  const std::vector<FarLine> lines = {
      {0, far, 0, far, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},     // diagonal leaving the picture
      {0, far, 1, 11, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},      // shallow, leaving to the right
      {-far, 4, 3, 3, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},      // level, from far left
      {far, 2, 0, 0, {{2, 0}, {3, 0}, {4, 0}}},                       // level, from far right
      {1, 1, far, -far, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},    // upright, through the picture
      {-far, -5, -far, far, {}},                                      // both ends left of the picture
      {0, far, far, far, {}},                                         // both ends below it
  };
  const auto started = std::chrono::steady_clock::now();
  for (size_t i = 0; i < lines.size(); ++i) {
    CxImage pic;
    ASSERT_TRUE(pic.Create(5, 5, 24));
    pic.DrawLine(lines[i].x0, lines[i].x1, lines[i].y0, lines[i].y1, RGB(255, 255, 255));
    for (long y = 0; y < 5; ++y)
      for (long x = 0; x < 5; ++x) {
        const bool want = std::find(lines[i].drawn.begin(), lines[i].drawn.end(),
                                    std::pair<int, int>(static_cast<int>(x), static_cast<int>(y))) != lines[i].drawn.end();
        EXPECT_EQ(pic.GetPixelColor(x, y).rgbRed == 255, want) << "line " << i << " at " << x << "," << y;
      }
  }
  // A hang guard, not a speed figure: the old walk needed minutes for these.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  EnsureApp();
  CxImage text;
  ASSERT_TRUE(text.Create(80, 30, 32));
  const long width = text.DrawString(nullptr, 2, 2, u"Hi", Q(0, 0, 255), u"Arial", 16, 700, 0, 0, true);
  EXPECT_GT(width, 4);
  int covered = 0, blue = 0;
  for (long y = 0; y < 30; ++y)
    for (long x = 0; x < 80; ++x) {
      const RGBQUAD q = text.GetPixelColor(x, y);
      if (q.rgbReserved) ++covered;
      if (q.rgbReserved == 255 && q.rgbBlue == 255 && q.rgbRed == 0) ++blue;
      if (q.rgbReserved) {
        EXPECT_TRUE(x >= 2 && x < 2 + width) << x;
      }
    }
  EXPECT_GT(blue, 5);
  EXPECT_GT(covered, blue - 1);
  // The extended form anchors at the bottom-right and gives back its box.
  CXTEXTINFO info;
  CxImage::InitTextInfo(&info);
  std::memcpy(info.text, u"W", sizeof(u"W"));
  info.size = 20;
  info.align = DT_RIGHT | DT_BOTTOM;
  info.opaque = 1;
  info.bcolor = RGB(255, 255, 0);
  CxImage mark;
  ASSERT_TRUE(mark.Create(60, 40, 24));
  const long boxW = mark.DrawStringEx(nullptr, 60, 39, &info);
  EXPECT_EQ(info.rect.right, 60);
  EXPECT_EQ(info.rect.bottom, 39);
  EXPECT_EQ(info.rect.right - info.rect.left, boxW);
  EXPECT_EQ(At(mark, info.rect.left, info.rect.top), "255,255,0,255");
  EXPECT_EQ(At(mark, 0, 0), "0,0,0,255");
  EXPECT_EQ(mark.DrawString(nullptr, 0, 0, u"", Q(0, 0, 0), u"Arial"), 0);
  EXPECT_EQ(mark.DrawString(nullptr, 0, 0, nullptr, Q(0, 0, 0), u"Arial"), 0);
}

TEST(CxImageOps, DibHandlesAndDumpsRoundTrip) {
  CxImage img = Numbered(3, 2);
  img.SetPixelColor(2, 1, Q(1, 2, 3, 40));
  HANDLE dib = img.CopyToHandle();
  ASSERT_NE(dib, nullptr);
  {
    const auto* p = static_cast<const BYTE*>(GlobalLock(static_cast<HGLOBAL>(dib)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[14], 32);
    // The first row in memory is the picture's bottom row.
    EXPECT_EQ(p[40 + 1], 12);  // green of (0, 1)
    GlobalUnlock(static_cast<HGLOBAL>(dib));
  }
  CxImage back;
  ASSERT_TRUE(back.CreateFromHANDLE(dib));
  EXPECT_TRUE(back.AlphaIsValid());
  for (long y = 0; y < 2; ++y)
    for (long x = 0; x < 3; ++x) EXPECT_EQ(At(back, x, y), At(img, x, y));
  GlobalFree(static_cast<HGLOBAL>(dib));
  // Without alpha: 24 bits, padded rows.
  CxImage opaque = Numbered(3, 2);
  opaque.AlphaDelete();
  dib = opaque.CopyToHandle();
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(GlobalSize(static_cast<HGLOBAL>(dib)), 40u + 2 * 12);
  ASSERT_TRUE(back.CreateFromHANDLE(dib));
  EXPECT_FALSE(back.AlphaIsValid());
  EXPECT_EQ(At(back, 2, 0), "21,2,7,255");
  GlobalFree(static_cast<HGLOBAL>(dib));
  // Short, malformed or missing blocks are refused.
  HGLOBAL bad = GlobalAlloc(GHND, 44);
  auto* b = static_cast<BYTE*>(GlobalLock(bad));
  b[0] = 40;
  b[4] = 100;  // 100 x 100 pixels promised, none there
  b[8] = 100;
  b[12] = 1;
  b[14] = 24;
  GlobalUnlock(bad);
  EXPECT_FALSE(back.CreateFromHANDLE(bad));
  EXPECT_FALSE(back.IsValid());
  GlobalFree(bad);
  EXPECT_FALSE(back.CreateFromHANDLE(nullptr));

  img.SelectionAddRect(RECT{0, 0, 1, 1});
  std::vector<BYTE> dump(img.DumpSize());
  ASSERT_EQ(img.Dump(dump.data()), dump.size());
  CxImage restored;
  ASSERT_EQ(restored.UnDump(dump.data(), static_cast<DWORD>(dump.size())), dump.size());
  EXPECT_EQ(restored.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_PNG));
  EXPECT_EQ(At(restored, 2, 1), "1,2,3,40");
  EXPECT_TRUE(restored.SelectionIsInside(0, 0));
  EXPECT_FALSE(restored.SelectionIsInside(1, 0));
  EXPECT_EQ(restored.UnDump(dump.data(), static_cast<DWORD>(dump.size() - 1)), 0u);
  EXPECT_FALSE(restored.IsValid());
  dump[8] = 0;  // width 0
  EXPECT_EQ(restored.UnDump(dump.data(), static_cast<DWORD>(dump.size())), 0u);
  EXPECT_EQ(restored.UnDump(nullptr, 100), 0u);
}

TEST(CxImageOps, BmpRowOrderIcoAndTypes) {
  CxImage img = Numbered(2, 2);
  for (WORD bpp : {WORD{24}, WORD{32}}) {
    SCOPED_TRACE(bpp);
    const std::string path = Dir() + "/rows" + std::to_string(bpp) + ".bmp";
    ASSERT_TRUE(img.Save(U16(path).c_str(), CXIMAGE_FORMAT_BMP, bpp));
    const std::string bytes = korvath::testing::ReadFile(path);
    const size_t offset = 54;
    EXPECT_EQ(static_cast<unsigned char>(bytes[offset + 1]), 12);  // first stored row: green of y = 1
    const size_t stride = bpp == 24 ? 8 : 8;
    EXPECT_EQ(static_cast<unsigned char>(bytes[offset + stride + 1]), 2);
    CxImage back;
    ASSERT_TRUE(back.Load(U16(path).c_str()));
    for (long y = 0; y < 2; ++y)
      for (long x = 0; x < 2; ++x) EXPECT_EQ(At(back, x, y), At(img, x, y));
  }
  // A 32-bit icon keeps every alpha value.
  CxImage icon;
  ASSERT_TRUE(icon.Create(16, 16, 32));
  for (long y = 0; y < 16; ++y)
    for (long x = 0; x < 16; ++x) icon.SetPixelColor(x, y, Q(static_cast<BYTE>(16 * x), 0, 200, static_cast<BYTE>(16 * y)));
  const std::string ico = Dir() + "/a.ico";
  ASSERT_TRUE(icon.Save(U16(ico).c_str(), CXIMAGE_FORMAT_ICO, 32));
  const std::string bytes = korvath::testing::ReadFile(ico);
  EXPECT_EQ(static_cast<unsigned char>(bytes[6 + 6]), 32);  // the entry's bit count
  CxImage read;
  ASSERT_TRUE(read.Load(U16(ico).c_str()));
  EXPECT_EQ(read.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_ICO));
  EXPECT_TRUE(read.AlphaIsValid());
  for (long y = 0; y < 16; ++y)
    for (long x = 0; x < 16; ++x) EXPECT_EQ(At(read, x, y), At(icon, x, y)) << x << "," << y;
  // Above 256 the picture is a PNG entry (directory sizes 0); above 1024 it is refused.
  CxImage wide;
  ASSERT_TRUE(wide.Create(300, 10, 32));
  wide.SetPixelColor(299, 9, RGBQUAD{1, 2, 3, 255});
  ASSERT_TRUE(wide.Save(U16(Dir() + "/wide.ico").c_str(), CXIMAGE_FORMAT_ICO, 32));
  const std::string wideBytes = korvath::testing::ReadFile(Dir() + "/wide.ico");
  ASSERT_GT(wideBytes.size(), 30u);
  EXPECT_EQ(wideBytes.substr(6, 2), std::string("\0\0", 2));
  EXPECT_EQ(wideBytes.substr(22, 4), "\x89PNG");
  CxImage wideRead;
  ASSERT_TRUE(wideRead.Load(U16(Dir() + "/wide.ico").c_str()));
  EXPECT_EQ(wideRead.GetWidth(), 300u);
  EXPECT_EQ(wideRead.GetPixelColor(299, 9).rgbRed, 3);
  EXPECT_EQ(wideRead.GetPixelColor(0, 0).rgbReserved, 0);
  CxImage huge;
  ASSERT_TRUE(huge.Create(1100, 10, 32));
  EXPECT_FALSE(huge.Save(U16(Dir() + "/huge.ico").c_str(), CXIMAGE_FORMAT_ICO, 32));
  // The nine-patch target is a PNG file.
  const std::string nine = Dir() + "/b.9.png";
  ASSERT_TRUE(img.Save(U16(nine).c_str(), CXIMAGE_FORMAT_9PNG));
  EXPECT_EQ(korvath::testing::ReadFile(nine).substr(1, 3), "PNG");
  CxImage png;
  ASSERT_TRUE(png.Load(U16(nine).c_str(), CXIMAGE_FORMAT_9PNG));
  EXPECT_EQ(png.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_9PNG));
  EXPECT_FALSE(png.Save(U16(Dir() + "/c.wmf").c_str(), CXIMAGE_FORMAT_WMF));
  struct Name {
    const char16_t* name;
    DWORD type;
  };
  for (const Name& n : {Name{u"png", 7}, Name{u".JPG", 6}, Name{u"a\\b.bmp", 1}, Name{u"emf", 13}, Name{u"x", 0},
                        Name{u"", 0}}) {
    EXPECT_EQ(CxImage::GetTypeIdFromName(n.name), n.type);
  }
  EXPECT_EQ(std::u16string(CxImage::GetExtFromType(CXIMAGE_FORMAT_9PNG)), u"9.png");
  EXPECT_EQ(std::u16string(CxImage::GetExtFromType(CXIMAGE_FORMAT_JPG)), u"jpg");
  EXPECT_EQ(std::u16string(CxImage::GetExtFromType(77)), u"");
  CxImage meta;
  ASSERT_TRUE(meta.Create(4, 4, 32, CXIMAGE_FORMAT_WMF));
  EXPECT_EQ(meta.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_WMF));
  BYTE* buffer = nullptr;
  long size = 0;
  ASSERT_TRUE(img.Encode(buffer, size, CXIMAGE_FORMAT_PNG));
  CxImage decoded;
  EXPECT_TRUE(decoded.Decode(buffer, static_cast<DWORD>(size), CXIMAGE_FORMAT_PNG));
  CxImage::FreeMemory(buffer);
  EXPECT_EQ(At(decoded, 1, 1), At(img, 1, 1));
  EXPECT_FALSE(img.Encode(buffer, size, 77));
  EXPECT_EQ(buffer, nullptr);
}

TEST(CxImageOps, DepthCopyAndClear) {
  CxImage img = Numbered(4, 4);
  EXPECT_FALSE(img.IncreaseBpp(24));
  ASSERT_TRUE(img.DecreaseBpp(24, false));
  EXPECT_EQ(img.GetBpp(), 24);
  EXPECT_FALSE(img.AlphaIsValid());
  ASSERT_TRUE(img.DecreaseBpp(1, false));
  EXPECT_EQ(img.GetBpp(), 1);
  const RGBQUAD q = img.GetPixelColor(0, 0);
  EXPECT_TRUE((q.rgbRed == 0 && q.rgbGreen == 0 && q.rgbBlue == 0) ||
              (q.rgbRed == 255 && q.rgbGreen == 255 && q.rgbBlue == 255));
  ASSERT_TRUE(img.IncreaseBpp(24));
  EXPECT_EQ(img.GetBpp(), 24);
  CxImage copy;
  CxImage src = Numbered(2, 2);
  src.SelectionAddPixel(0, 0);
  copy.Copy(src, false, false, true);
  EXPECT_EQ(copy.GetWidth(), 2u);
  EXPECT_EQ(At(copy, 1, 1), "0,0,0,0");
  EXPECT_FALSE(copy.SelectionIsValid());
  copy.Copy(src);
  EXPECT_EQ(At(copy, 1, 1), At(src, 1, 1));
  EXPECT_TRUE(copy.SelectionIsValid());
  copy.Clear(9);
  EXPECT_EQ(At(copy, 1, 1), "9,9,9,255");
  EXPECT_EQ(At(src, 1, 1), "11,12,7,255");
  ASSERT_TRUE(copy.Flip());
  ASSERT_TRUE(src.Flip());
  EXPECT_EQ(At(src, 0, 0), "1,12,7,255");
  EXPECT_FALSE(src.SelectionIsInside(0, 0));
  EXPECT_TRUE(src.SelectionIsInside(0, 1));
  ASSERT_TRUE(src.Mirror());
  EXPECT_EQ(At(src, 0, 0), "11,12,7,255");
}

}  // namespace

namespace {

// The PNG deflate level changes the file, never the pixels read back.
TEST(CxImagePngLevel, EveryLevelReadsBackTheSamePixels) {
  CxImage img = Numbered(24, 20);
  EXPECT_EQ(img.GetPngCompression(), -1);
  std::vector<std::pair<int, qint64>> sizes;
  for (int level : {-1, 0, 1, 3, 9, 12}) {
    img.SetPngCompression(level);
    EXPECT_EQ(img.GetPngCompression(), level >= 0 && level <= 9 ? level : -1);
    const std::string path = Dir() + "/level" + std::to_string(level) + ".png";
    ASSERT_TRUE(img.Save(U16(path).c_str(), CXIMAGE_FORMAT_PNG));
    CxImage back;
    ASSERT_TRUE(back.Load(U16(path).c_str()));
    for (long y = 0; y < 20; y += 3)
      for (long x = 0; x < 24; x += 5) EXPECT_EQ(At(back, x, y), At(img, x, y)) << level;
    sizes.emplace_back(level, QFileInfo(QString::fromStdString(path)).size());
  }
  // Level 0 stores the rows: the largest file.
  EXPECT_GT(sizes[1].second, sizes[4].second);
  // A copy and a resample keep the level.
  img.SetPngCompression(2);
  CxImage copy;
  copy = img;
  EXPECT_EQ(copy.GetPngCompression(), 2);
  CxImage scaled;
  ASSERT_TRUE(img.Resample2(12, 10, IM_BICUBIC2, OM_REPEAT, &scaled));
  EXPECT_EQ(scaled.GetPngCompression(), 2);
}

}  // namespace
