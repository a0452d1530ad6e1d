// CxImage: loading by name and content, GIF frames, bitmaps with and without
// alpha, drawing and stretching onto memory DCs; images written by the test.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <string>

#include "gif_writer.h"
#include "platform/kits/ximage.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "test_env.h"

using platform::ui::GetBitmapPixel;

namespace {

// Ends the life of the application object that EnsureApp puts on the heap; deleting a null
// instance does nothing.
class AppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { delete QGuiApplication::instance(); }
};

void EnsureApp() {
  // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these must
  // be static and not locals of the call.
  static int argc = 1;
  static char name[] = "platform_image_tests";
  static char* argv[] = {name, nullptr};
  // Qt allows one application object per process. The first test to get here creates it and
  // registers the environment; later calls find the instance and do nothing.
  if (!QGuiApplication::instance()) {
    new QGuiApplication(argc, argv);
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);
  }
}

std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

// 4 x 2: left half opaque red, right half blue at alpha 128.
QImage HalfAlpha() {
  QImage img(4, 2, QImage::Format_ARGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) img.setPixel(x, y, x < 2 ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 255, 128));
  return img;
}

// The format argument decides the encoding and the extension in the name has no say, so a test can
// store BMP bytes under a .png name. The directory is static and shared by all calls, so a name
// used twice would overwrite the earlier file.
std::string Save(const QImage& img, const std::string& name, const char* format) {
  static const std::string dir = korvath::testing::MakeTempDir("ximage");
  const std::string path = dir + "/" + name;
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. A failed save is recorded and the path is still returned.
  EXPECT_TRUE(img.save(QString::fromStdString(path), format));
  return path;
}

// GIF frames name their colours by index into this table: 0 is red, 1 green, 2 blue and 3 white.
const gif_test::Rgb kPalette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Three 2 x 2 frames: all red, all green, all blue.
std::string ThreeFrameGif() {
  return gif_test::MakeGif(2, 2, kPalette, {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}});
}

// A memory DC with a 32-bit bitmap selected into it, filled with one opaque colour. What a test
// draws on dc lands in bmp, where At reads it back.
struct Canvas {
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
  Canvas(int w, int h, COLORREF fill) {
    EnsureApp();
    dc = CreateCompatibleDC(nullptr);
    bmp = platform::ui::CreateBitmap32(w, h, fill, 255);
    old = SelectObject(dc, bmp);
  }
  ~Canvas() {
    // The old bitmap goes back first, since a bitmap should not be deleted while a DC still has it
    // selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  COLORREF At(int x, int y) const {
    // The result of GetBitmapPixel is dropped, so a read that leaves c untouched returns black;
    // expected colours other than black show that the pixel was really read.
    COLORREF c = 0;
    BYTE a = 0;
    GetBitmapPixel(bmp, x, y, &c, &a);
    return c;
  }
};

// The type comes from how the extension begins, in either case, so "pngx" still counts as PNG.
// Only the last path component matters: "dir.png\file" has a dot in the directory alone and yields
// 0, as do an empty and a null name.
TEST(CxImageTest, TypeFromTheNameByPrefix) {
  const struct {
    const char16_t* name;
    DWORD type;
  } cases[] = {
      {u"a.png", CXIMAGE_FORMAT_PNG}, {u"C:\\x\\A.PNG", CXIMAGE_FORMAT_PNG}, {u"a.pngx", CXIMAGE_FORMAT_PNG},
      {u"a.gif", CXIMAGE_FORMAT_GIF}, {u"a.jpeg", CXIMAGE_FORMAT_JPG},       {u"a.jfif", CXIMAGE_FORMAT_JPG},
      {u"a.bmp", CXIMAGE_FORMAT_BMP}, {u"a.cur", CXIMAGE_FORMAT_ICO},        {u"a.tiff", CXIMAGE_FORMAT_TIF},
      {u"a.txt", 0},                  {u"noext", 0},                         {u"dir.png\\file", 0},
      {u"", 0},                       {nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CxImage::TypeFromName(c.name), c.type) << (c.name ? "name" : "null");
}

TEST(CxImageTest, PngWithAlphaLoadsAndMakesBitmapsWithAndWithoutAlpha) {
  EnsureApp();
  const std::u16string path = U16(Save(HalfAlpha(), "half.png", "PNG"));
  CxImage img;
  ASSERT_TRUE(img.Load(path.c_str()));
  EXPECT_TRUE(img.IsValid());
  EXPECT_EQ(img.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_PNG));
  EXPECT_EQ(img.GetWidth(), 4u);
  EXPECT_EQ(img.GetHeight(), 2u);
  EXPECT_TRUE(img.AlphaIsValid());
  EXPECT_EQ(img.GetNumFrames(), 1);

  // AlphaIsValid was just checked to be true, so this asks for a bitmap that keeps the alpha
  // channel; the call without arguments further down gives the opaque one.
  HBITMAP withAlpha = img.MakeBitmap(nullptr, img.AlphaIsValid());
  COLORREF c;
  BYTE a;
  ASSERT_TRUE(GetBitmapPixel(withAlpha, 3, 1, &c, &a));
  EXPECT_EQ(a, 128);
  // The tolerance of 2 leaves room for rounding where a colour is scaled by its alpha and back.
  EXPECT_NEAR(GetBValue(c), 255, 2);
  ASSERT_TRUE(GetBitmapPixel(withAlpha, 0, 0, &c, &a));
  EXPECT_EQ(c, RGB(255, 0, 0));
  EXPECT_EQ(a, 255);
  DeleteObject(withAlpha);

  HBITMAP opaque = img.MakeBitmap();
  ASSERT_TRUE(GetBitmapPixel(opaque, 3, 1, &c, &a));
  EXPECT_EQ(a, 255);
  EXPECT_EQ(c, RGB(0, 0, 255));  // the stored colour, not blended
  DeleteObject(opaque);

  // An opaque picture has no valid alpha.
  QImage rgb(3, 3, QImage::Format_RGB32);
  rgb.fill(qRgb(1, 2, 3));
  CxImage plain;
  ASSERT_TRUE(plain.Load(U16(Save(rgb, "plain.png", "PNG")).c_str()));
  EXPECT_FALSE(plain.AlphaIsValid());
}

TEST(CxImageTest, TypeMustMatchTheContentUnlessTheNameSaysNothing) {
  EnsureApp();
  QImage rgb(3, 2, QImage::Format_RGB32);
  rgb.fill(qRgb(10, 20, 30));
  const std::string bmpAsPng = Save(rgb, "really_bmp.png", "BMP");
  CxImage img;
  // The name says PNG and the bytes are BMP, so the load is refused, and the object is left
  // invalid with width 0.
  EXPECT_FALSE(img.Load(U16(bmpAsPng).c_str()));
  EXPECT_FALSE(img.IsValid());
  EXPECT_EQ(img.GetWidth(), 0u);
  // An explicit type takes the place of the one in the name, so the same file now loads.
  EXPECT_TRUE(img.Load(U16(bmpAsPng).c_str(), CXIMAGE_FORMAT_BMP));
  EXPECT_EQ(img.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_BMP));

  // The extension .dat stands for no known type, which leaves the content to decide. The object is
  // reused, so its type must change from BMP to PNG.
  const std::string noName = Save(rgb, "picture.dat", "PNG");
  ASSERT_TRUE(img.Load(U16(noName).c_str()));
  EXPECT_EQ(img.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_PNG));
  EXPECT_EQ(img.GetWidth(), 3u);

  // A valid picture is held at this point. The failed loads must discard it, as the IsValid check
  // after them shows.
  EXPECT_FALSE(img.Load(u"/no/such/file.png"));
  EXPECT_FALSE(img.Load(nullptr));
  EXPECT_FALSE(img.Load(u""));
  EXPECT_FALSE(img.IsValid());
}

TEST(CxImageTest, DecodesFromMemory) {
  EnsureApp();
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  ASSERT_TRUE(HalfAlpha().save(&buf, "PNG"));
  // Points into bytes, so the array must stay alive and unchanged until the last Decode.
  const auto* data = reinterpret_cast<const BYTE*>(bytes.constData());
  const auto size = static_cast<DWORD>(bytes.size());
  CxImage img;
  ASSERT_TRUE(img.Decode(data, size, CXIMAGE_FORMAT_PNG));
  EXPECT_EQ(img.GetWidth(), 4u);
  EXPECT_TRUE(img.Decode(data, size, CXIMAGE_FORMAT_UNKNOWN));
  EXPECT_FALSE(img.Decode(data, size, CXIMAGE_FORMAT_GIF));
  EXPECT_FALSE(img.Decode(nullptr, size, CXIMAGE_FORMAT_PNG));
  EXPECT_FALSE(img.Decode(data, 0, CXIMAGE_FORMAT_PNG));
  // 20 bytes hold the 8-byte PNG signature and the header chunk's length, name and width, but not
  // its height: the type can be recognised, yet there is no picture to decode.
  EXPECT_FALSE(img.Decode(data, 20, CXIMAGE_FORMAT_PNG));  // cut short
  const BYTE junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(img.Decode(junk, sizeof junk, CXIMAGE_FORMAT_UNKNOWN));
  EXPECT_FALSE(img.IsValid());
}

TEST(CxImageTest, GifKeepsEveryFrameWhenAsked) {
  EnsureApp();
  const std::string dir = korvath::testing::MakeTempDir("gif");
  const std::u16string path = U16(korvath::testing::WriteFile(dir + "/three.gif", ThreeFrameGif()));

  CxImage all;
  // Has to be set before Load, because it decides whether decoding keeps the separate frames.
  all.SetRetreiveAllFrames(true);
  ASSERT_TRUE(all.Load(path.c_str(), CXIMAGE_FORMAT_GIF));
  EXPECT_EQ(all.GetType(), static_cast<DWORD>(CXIMAGE_FORMAT_GIF));
  ASSERT_EQ(all.GetNumFrames(), 3);
  const COLORREF expected[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (long i = 0; i < 3; ++i) {
    // The frame belongs to the image that returned it, so the test deletes only the bitmap made
    // from it.
    CxImage* f = all.GetFrame(i);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetWidth(), 2u);
    HBITMAP b = f->MakeBitmap();
    COLORREF c;
    BYTE a;
    ASSERT_TRUE(GetBitmapPixel(b, 1, 1, &c, &a));
    EXPECT_EQ(c, expected[i]) << "frame " << i;
    DeleteObject(b);
  }
  EXPECT_EQ(all.GetFrame(-1), nullptr);
  EXPECT_EQ(all.GetFrame(3), nullptr);

  // Without all frames: the count is known, the chosen frame is the picture.
  CxImage one;
  // Chosen before loading; index 2 is the blue frame, which the drawing below must show.
  one.SetFrame(2);
  ASSERT_TRUE(one.Load(path.c_str()));
  EXPECT_EQ(one.GetNumFrames(), 3);
  // The file's frame count is known, but no separate frames were kept, so even a valid index gives
  // null.
  EXPECT_EQ(one.GetFrame(0), nullptr);
  Canvas cv(2, 2, RGB(0, 0, 0));
  EXPECT_EQ(one.Draw(cv.dc), 1);
  EXPECT_EQ(cv.At(0, 0), RGB(0, 0, 255));

  // A copy keeps its own frames.
  CxImage copy(all);
  // The source is destroyed before the copy is looked at, so a copy that merely shared its frames
  // would fail here.
  all.Destroy();
  ASSERT_NE(copy.GetFrame(1), nullptr);
  EXPECT_EQ(copy.GetNumFrames(), 3);

  // A GIF with a transparent colour has valid alpha.
  const std::u16string tpath = U16(korvath::testing::WriteFile(
      dir + "/clear.gif", gif_test::MakeGif(2, 1, kPalette, {{0, 3}}, true)));
  // The constructor loads the file and has no result to return, so IsValid tells whether it
  // worked.
  CxImage clear(tpath.c_str(), CXIMAGE_FORMAT_UNKNOWN);
  ASSERT_TRUE(clear.IsValid());
  EXPECT_TRUE(clear.AlphaIsValid());
}

TEST(CxImageTest, DrawBlendsStretchCopies) {
  EnsureApp();
  CxImage img;
  ASSERT_TRUE(img.Load(U16(Save(HalfAlpha(), "draw.png", "PNG")).c_str()));
  {
    Canvas cv(10, 6, RGB(255, 255, 255));
    // Without a size the picture keeps its own 4 x 2, covering x 2 to 5 and y 1 to 2. The white
    // pixels checked at x 1 and x 6 lie just outside.
    EXPECT_EQ(img.Draw(cv.dc, 2, 1), 1);
    EXPECT_EQ(cv.At(2, 1), RGB(255, 0, 0));
    const COLORREF blended = cv.At(4, 1);  // blue at 128 over white
    // The white below contributes 255 * (255 - 128) / 255 = 127 to red; blue gets 128 from the
    // picture and 127 from the white, 255 together.
    EXPECT_NEAR(GetRValue(blended), 127, 2);
    EXPECT_NEAR(GetBValue(blended), 255, 1);
    EXPECT_EQ(cv.At(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(cv.At(6, 1), RGB(255, 255, 255));
  }
  {
    Canvas cv(10, 6, RGB(255, 255, 255));
    EXPECT_EQ(img.Draw(cv.dc, 0, 0, 8, 4), 1);  // stretched twice the size
    // At twice the size red fills x 0 to 3 and blue x 4 to 7, so this is the last red column and x
    // 8 is untouched.
    EXPECT_EQ(cv.At(3, 3), RGB(255, 0, 0));
    EXPECT_NEAR(GetRValue(cv.At(7, 3)), 127, 2);
    EXPECT_EQ(cv.At(8, 0), RGB(255, 255, 255));
  }
  {
    Canvas cv(10, 6, RGB(255, 255, 255));
    RECT clip{0, 0, 1, 6};
    // A size of -1 x -1 means the picture's own size; the clip lets only column 0 through.
    EXPECT_EQ(img.Draw(cv.dc, 0, 0, -1, -1, &clip), 1);
    EXPECT_EQ(cv.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(cv.At(1, 0), RGB(255, 255, 255));
    // The clip is gone after the call.
    EXPECT_EQ(img.Draw(cv.dc, RECT{0, 2, 4, 4}), 1);
    // Column 1 lies outside the earlier clip and would still be white had that clip stayed in the
    // DC.
    EXPECT_EQ(cv.At(1, 2), RGB(255, 0, 0));
  }
  {
    Canvas cv(10, 6, RGB(255, 255, 255));
    EXPECT_EQ(img.Stretch(cv.dc, 0, 0, 4, 2), 1);
    EXPECT_EQ(cv.At(3, 0), RGB(0, 0, 255));  // alpha ignored
    // The rectangle is 8 x 4, twice the picture's size, so the two pixels checked are its bottom
    // corners.
    EXPECT_EQ(img.Stretch(cv.dc, RECT{0, 2, 8, 6}), 1);
    EXPECT_EQ(cv.At(7, 5), RGB(0, 0, 255));
    EXPECT_EQ(cv.At(0, 5), RGB(255, 0, 0));
  }
}

TEST(CxImageTest, InvalidImagesAndTargetsDrawNothing) {
  EnsureApp();
  Canvas cv(4, 4, RGB(1, 2, 3));
  CxImage none;
  EXPECT_EQ(none.Draw(cv.dc, 0, 0), 0);
  EXPECT_EQ(none.Stretch(cv.dc, 0, 0, 4, 4), 0);
  EXPECT_EQ(none.MakeBitmap(), nullptr);
  EXPECT_EQ(none.GetNumFrames(), 0);
  // The fill colour is still there, so the refused calls left the target alone.
  EXPECT_EQ(cv.At(0, 0), RGB(1, 2, 3));

  HBITMAP src = platform::ui::CreateBitmap32(2, 2, RGB(9, 9, 9), 255);
  CxImage img;
  ASSERT_TRUE(img.CreateFromHBITMAP(src));
  // Deleted at once on purpose: the later Draw must still show its colour, which proves that the
  // image holds its own pixels.
  DeleteObject(src);
  EXPECT_FALSE(img.AlphaIsValid());
  EXPECT_EQ(img.Draw(nullptr, 0, 0), 0);
  // A made-up value that is no DC must be refused like null, not used.
  EXPECT_EQ(img.Draw(reinterpret_cast<HDC>(0x1234), 0, 0), 0);
  // A width of 0 draws nothing, unlike -1, which stands for the picture's own width.
  EXPECT_EQ(img.Draw(cv.dc, 0, 0, 0, 5), 0);
  EXPECT_EQ(img.Stretch(nullptr, 0, 0, 2, 2), 0);
  EXPECT_EQ(img.Draw(cv.dc, 1, 1), 1);
  // A 2 x 2 picture drawn at (1, 1) ends at (2, 2), so this is its last pixel.
  EXPECT_EQ(cv.At(2, 2), RGB(9, 9, 9));
  // As with a failed load, a failed creation drops the picture held before.
  EXPECT_FALSE(img.CreateFromHBITMAP(nullptr));
  EXPECT_FALSE(img.IsValid());
}

}  // namespace
