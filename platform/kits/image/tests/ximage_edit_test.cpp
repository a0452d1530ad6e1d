// CxImage editing: new pictures, crop, mix, resample, flood fill, flattening
// and saving (BMP at each depth), on small pictures made by the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <string>

#include "platform/kits/ximage.h"
#include "test_env.h"

namespace {

std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

RGBQUAD Q(BYTE r, BYTE g, BYTE b, BYTE a = 255) { return RGBQUAD{b, g, r, a}; }

// "r,g,b,a" of a pixel, for readable failures.
std::string At(const CxImage& img, long x, long y) {
  const RGBQUAD q = img.GetPixelColor(x, y);
  return std::to_string(q.rgbRed) + "," + std::to_string(q.rgbGreen) + "," + std::to_string(q.rgbBlue) + "," +
         std::to_string(q.rgbReserved);
}

// 4 x 2: left half opaque red, right half blue at alpha 128.
CxImage HalfAlpha() {
  CxImage img;
  EXPECT_TRUE(img.Create(4, 2, 32));
  for (long y = 0; y < 2; ++y)
    for (long x = 0; x < 4; ++x) img.SetPixelColor(x, y, x < 2 ? Q(255, 0, 0) : Q(0, 0, 255, 128));
  return img;
}

const std::string& Dir() {
  static const std::string dir = korvath::testing::MakeTempDir("ximage_edit");
  return dir;
}

TEST(CxImageEdit, CreateGivesTransparentOrBlackPictures) {
  CxImage a;
  ASSERT_TRUE(a.Create(3, 2, 32, CXIMAGE_FORMAT_BMP));
  EXPECT_EQ(a.GetWidth(), 3u);
  EXPECT_EQ(a.GetHeight(), 2u);
  EXPECT_EQ(a.GetBpp(), 32);
  EXPECT_TRUE(a.AlphaIsValid());
  EXPECT_EQ(a.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_BMP));
  EXPECT_EQ(At(a, 2, 1), "0,0,0,0");
  CxImage b;
  ASSERT_TRUE(b.Create(1, 1, 24));
  EXPECT_FALSE(b.AlphaIsValid());
  EXPECT_EQ(At(b, 0, 0), "0,0,0,255");
  CxImage bad;
  EXPECT_FALSE(bad.Create(0, 5, 32));
  EXPECT_FALSE(bad.Create(5, 5, 16));
  EXPECT_FALSE(bad.Create(1u << 15, 1u << 15, 32));  // 2^30 pixels
  EXPECT_FALSE(bad.IsValid());
}

TEST(CxImageEdit, CropIntoAnotherImageOrItself) {
  CxImage img = HalfAlpha();
  CxImage part;
  ASSERT_TRUE(img.Crop(1, 0, 3, 2, &part));
  EXPECT_EQ(part.GetWidth(), 2u);
  EXPECT_EQ(part.GetHeight(), 2u);
  EXPECT_EQ(At(part, 0, 1), "255,0,0,255");
  EXPECT_EQ(At(part, 1, 1), "0,0,255,128");
  EXPECT_EQ(img.GetWidth(), 4u);  // the source stays
  // Clipped to the picture; nothing left fails and keeps the target.
  RECT r{3, 1, 10, 10};
  ASSERT_TRUE(img.Crop(r, &part));
  EXPECT_EQ(part.GetWidth(), 1u);
  EXPECT_EQ(part.GetHeight(), 1u);
  EXPECT_FALSE(img.Crop(4, 0, 8, 2, &part));
  EXPECT_FALSE(img.Crop(2, 1, 2, 2, &part));
  EXPECT_EQ(part.GetWidth(), 1u);
  // A copy made before keeps its picture when the image crops itself.
  CxImage copy = img;
  ASSERT_TRUE(img.Crop(0, 0, 1, 1));
  EXPECT_EQ(img.GetWidth(), 1u);
  EXPECT_EQ(copy.GetWidth(), 4u);
  CxImage invalid;
  EXPECT_FALSE(invalid.Crop(0, 0, 1, 1, &part));
}

TEST(CxImageEdit, MixOperations) {
  struct Case {
    int op;
    RGBQUAD dst;
    RGBQUAD src;
    std::string expected;
  };
  const Case cases[] = {
      {OpAdd, Q(200, 10, 0), Q(100, 20, 5), "255,30,5,255"},
      {OpSub, Q(200, 10, 0), Q(100, 20, 5), "100,0,0,255"},
      {OpSrcCopy, Q(200, 10, 0), Q(1, 2, 3, 40), "1,2,3,40"},
      {OpDstCopy, Q(200, 10, 0), Q(1, 2, 3, 40), "200,10,0,255"},
      {OpAvg, Q(200, 10, 0), Q(100, 20, 5), "150,15,2,255"},
      {OpScreen, Q(255, 0, 128), Q(0, 0, 128), "255,0,192,255"},
      {OpBlendAlpha, Q(255, 255, 255), Q(0, 0, 255, 128), "127,127,255,255"},
      {OpBlendAlpha, Q(0, 0, 0, 0), Q(0, 0, 255, 128), "0,0,255,128"},
      // On colour: over an opaque destination as above; over a transparent one, over the colour.
      {OpBlendOnColor, Q(255, 255, 255), Q(0, 0, 255, 128), "127,127,255,255"},
      {OpBlendOnColor, Q(0, 0, 0, 0), Q(0, 0, 255, 128), "0,127,255,255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    CxImage dst, src;
    ASSERT_TRUE(dst.Create(1, 1, 32));
    ASSERT_TRUE(src.Create(1, 1, 32));
    dst.SetPixelColor(0, 0, c.dst);
    src.SetPixelColor(0, 0, c.src);
    ASSERT_TRUE(dst.Mix2(src, c.op, 0, 0, 1, 1, RGB(0, 255, 255)));
    EXPECT_EQ(At(dst, 0, 0), c.expected);
  }
  // Placement, size and clipping: the left 2 x 2 of the source at (3, 1) of a 4 x 3 picture.
  CxImage strip, src = HalfAlpha();
  ASSERT_TRUE(strip.Create(4, 3, 32));
  ASSERT_TRUE(strip.FloodFill(0, 0, Q(255, 255, 255)));
  ASSERT_TRUE(strip.Mix2(src, OpBlendOnColor, 3, 1, 2, 2, 0xFFFFFF));
  EXPECT_EQ(At(strip, 3, 1), "255,0,0,255");
  EXPECT_EQ(At(strip, 3, 2), "255,0,0,255");
  EXPECT_EQ(At(strip, 2, 1), "255,255,255,255");
  EXPECT_EQ(At(strip, 3, 0), "255,255,255,255");
  EXPECT_FALSE(strip.Mix2(src, OpSrcCopy, 4, 0));  // nothing overlaps
  EXPECT_FALSE(strip.Mix2(src, 12, 0, 0));         // no such operation
  // Mix: the whole source at an offset.
  strip.Mix(src, OpSrcCopy, -2, 0);
  EXPECT_EQ(At(strip, 0, 0), "0,0,255,128");
  EXPECT_EQ(At(strip, 2, 0), "255,255,255,255");
  // With mixAlpha the destination takes the source's alpha where it is higher.
  CxImage clear;
  ASSERT_TRUE(clear.Create(4, 2, 32));
  clear.Mix(src, OpAdd, 0, 0, true);
  EXPECT_EQ(At(clear, 0, 0), "255,0,0,255");
  EXPECT_EQ(At(clear, 3, 1), "0,0,255,128");
  clear.Mix(src, OpAdd, 0, 0, false);
  EXPECT_EQ(At(clear, 3, 1), "0,0,255,128");  // colours saturate, alpha stays
}

TEST(CxImageEdit, ResampleNearestAndSmooth) {
  CxImage img = HalfAlpha();
  CxImage big;
  ASSERT_TRUE(img.Resample2(8, 4, IM_NEAREST_NEIGHBOUR, OM_REPEAT, &big));
  EXPECT_EQ(big.GetWidth(), 8u);
  EXPECT_EQ(big.GetHeight(), 4u);
  EXPECT_EQ(At(big, 3, 3), "255,0,0,255");
  EXPECT_EQ(At(big, 4, 0), "0,0,255,128");
  EXPECT_EQ(img.GetWidth(), 4u);
  // Smooth (the defaults) in place: a plain picture stays plain.
  CxImage plain;
  ASSERT_TRUE(plain.Create(10, 10, 24));
  ASSERT_TRUE(plain.FloodFill(0, 0, Q(10, 200, 30)));
  ASSERT_TRUE(plain.Resample2(5, 3));
  EXPECT_EQ(plain.GetWidth(), 5u);
  EXPECT_EQ(plain.GetHeight(), 3u);
  EXPECT_EQ(At(plain, 2, 1), "10,200,30,255");
  EXPECT_TRUE(plain.Resample(2, 2));
  EXPECT_FALSE(plain.Resample2(0, 3));
  EXPECT_EQ(plain.GetWidth(), 2u);
}

TEST(CxImageEdit, FloodFillStaysInsideItsArea) {
  // 5 x 3 white with a red column at x 2 and a near-white pixel at (0, 2).
  CxImage img;
  ASSERT_TRUE(img.Create(5, 3, 24));
  ASSERT_TRUE(img.FloodFill(0, 0, Q(255, 255, 255)));
  for (long y = 0; y < 3; ++y) img.SetPixelColor(2, y, Q(255, 0, 0));
  img.SetPixelColor(0, 2, Q(250, 250, 250));
  CxImage strict = img;
  ASSERT_TRUE(strict.FloodFill(1, 1, Q(0, 0, 255)));
  EXPECT_EQ(At(strict, 0, 0), "0,0,255,255");
  EXPECT_EQ(At(strict, 0, 2), "250,250,250,255");  // outside the tolerance
  EXPECT_EQ(At(strict, 2, 1), "255,0,0,255");      // the wall
  EXPECT_EQ(At(strict, 3, 1), "255,255,255,255");  // beyond it
  EXPECT_EQ(At(img, 0, 0), "255,255,255,255");     // the copy was not touched
  ASSERT_TRUE(img.FloodFill(1, 1, Q(0, 0, 255), 5));
  EXPECT_EQ(At(img, 0, 2), "0,0,255,255");
  // Half opacity blends the colour over what was there.
  ASSERT_TRUE(img.FloodFill(4, 0, Q(0, 0, 0), 0, 128));
  EXPECT_EQ(At(img, 4, 2), "127,127,127,255");
  EXPECT_FALSE(img.FloodFill(5, 0, Q(0, 0, 0)));
  EXPECT_FALSE(img.FloodFill(-1, 0, Q(0, 0, 0)));
}

TEST(CxImageEdit, AlphaStripFlattensOnTheColour) {
  CxImage img = HalfAlpha();
  ASSERT_TRUE(img.AlphaStrip(RGB(255, 255, 255)));
  EXPECT_FALSE(img.AlphaIsValid());
  EXPECT_EQ(img.GetBpp(), 24);
  EXPECT_EQ(At(img, 0, 0), "255,0,0,255");
  EXPECT_EQ(At(img, 3, 1), "127,127,255,255");
}

TEST(CxImageEdit, SaveBmpAtEachDepthReadsBack) {
  CxImage img = HalfAlpha();
  struct Case {
    WORD bpp;
    std::string right;  // the blue pixel as read back
  };
  for (const Case& c : {Case{32, "0,0,255,128"}, Case{24, "0,0,255,255"}, Case{8, "0,0,255,255"}}) {
    SCOPED_TRACE(c.bpp);
    const std::string path = Dir() + "/half" + std::to_string(c.bpp) + ".bmp";
    ASSERT_TRUE(img.Save(U16(path).c_str(), CXIMAGE_FORMAT_BMP, c.bpp));
    const std::string bytes = korvath::testing::ReadFile(path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), c.bpp);      // biBitCount
    EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 2);          // biHeight 2: bottom-up
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 0);
    const size_t stride = (4 * c.bpp + 31) / 32 * 4;
    const size_t palette = c.bpp <= 8 ? 4u << c.bpp : 0;
    EXPECT_EQ(bytes.size(), 54 + palette + 2 * stride);
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(4, 2));
    EXPECT_EQ(qRed(back.pixel(0, 0)), 255);
    CxImage read;
    ASSERT_TRUE(read.Load(U16(path).c_str(), CXIMAGE_FORMAT_BMP));
    EXPECT_EQ(At(read, 0, 1), "255,0,0,255");
    if (c.bpp != 32) {
      EXPECT_EQ(At(read, 3, 0), c.right);
    }
  }
  // The 32-bit file keeps the alpha bytes as stored.
  const std::string bytes = korvath::testing::ReadFile(Dir() + "/half32.bmp");
  EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 3 * 4 + 3]), 128);
  EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 3 * 4 + 2]), 0);    // red byte of the blue pixel
  EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 3 * 4 + 0]), 255);  // its blue byte
}

TEST(CxImageEdit, SaveByNameAndFailures) {
  CxImage img = HalfAlpha();
  const std::string png = Dir() + "/half.png";
  ASSERT_TRUE(img.Save(U16(png).c_str()));
  CxImage read;
  ASSERT_TRUE(read.Load(U16(png).c_str()));
  EXPECT_TRUE(read.AlphaIsValid());
  EXPECT_EQ(At(read, 3, 0), "0,0,255,128");
  CxImage invalid;
  EXPECT_FALSE(invalid.Save(U16(Dir() + "/none.bmp").c_str(), CXIMAGE_FORMAT_BMP));
  EXPECT_FALSE(img.Save(U16(Dir() + "/x.unknown").c_str()));
  EXPECT_FALSE(img.Save(U16(Dir() + "/x.bmp").c_str(), CXIMAGE_FORMAT_BMP, 16));
  EXPECT_FALSE(img.Save(U16(Dir() + "/no/such/folder/x.bmp").c_str(), CXIMAGE_FORMAT_BMP));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir() + "/x.bmp")));
}

// GIF: one frame, the colours kept, a fully transparent pixel transparent.
TEST(CxImageEdit, SavesGifAndJpegQuality) {
  CxImage img = HalfAlpha();
  RGBQUAD clear{0, 0, 0, 0};
  ASSERT_TRUE(img.SetPixelColor(0, 0, clear));
  const std::string gif = Dir() + "/saved.gif";
  ASSERT_TRUE(img.Save(U16(gif).c_str()));
  EXPECT_EQ(korvath::testing::ReadFile(gif).substr(0, 6), "GIF89a");
  CxImage read;
  ASSERT_TRUE(read.Load(U16(gif).c_str()));
  EXPECT_EQ(read.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_GIF));
  EXPECT_EQ(read.GetWidth(), img.GetWidth());
  EXPECT_EQ(At(read, 0, 0).substr(At(read, 0, 0).rfind(',')), ",0");
  EXPECT_EQ(At(read, 3, 0), "0,0,255,255");

  // A larger picture of many colours: a lower JPEG quality gives fewer bytes.
  CxImage noise;
  ASSERT_TRUE(noise.Create(64, 64, 24));
  for (long y = 0; y < 64; ++y)
    for (long x = 0; x < 64; ++x)
      noise.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 4),
                                        static_cast<BYTE>((x * y) & 255), 255});
  noise.SetJpegQuality(100);
  ASSERT_TRUE(noise.Save(U16(Dir() + "/q100.jpg").c_str()));
  noise.SetJpegQuality(10);
  EXPECT_EQ(noise.GetJpegQuality(), 10);
  ASSERT_TRUE(noise.Save(U16(Dir() + "/q10.jpg").c_str()));
  EXPECT_LT(korvath::testing::ReadFile(Dir() + "/q10.jpg").size(),
            korvath::testing::ReadFile(Dir() + "/q100.jpg").size() / 2);
  noise.SetJpegQuality(150);
  EXPECT_EQ(noise.GetJpegQuality(), 100);
}

}  // namespace
