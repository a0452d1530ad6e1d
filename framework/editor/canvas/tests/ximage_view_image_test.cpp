// The canvas's image operations on real files and the real clipboard: loads
// (plain and nine-patch), crop and rotation pixel for pixel, the clipboard's
// dump and DIB forms, saves with their backups, the background with its
// overlay, and recoloured backgrounds with time-stamped backups.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/kits/ximage.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/shell.h"
#include "test_env.h"
#include "ui_image_work.h"
#include "ui_nine_patch.h"
#include "ui_layout_model.h"
#include "ximage_view.h"

namespace {

using Text = std::u16string;

// QString reads the narrow text as UTF-8 and hands it back as UTF-16, the form that the platform
// calls and the canvas take for paths.
Text U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

// RGBQUAD stores blue first, so the colour is given here as red, green, blue and put in order
// once. Alpha is 255, opaque, unless stated.
RGBQUAD Q(BYTE r, BYTE g, BYTE b, BYTE a = 255) { return RGBQUAD{b, g, r, a}; }

// "r,g,b,a" of a pixel, for readable failures.
std::string At(const CxImage& img, long x, long y) {
  // The alpha value travels in rgbReserved, so a comparison of two such strings covers
  // transparency too.
  const RGBQUAD q = img.GetPixelColor(x, y);
  return std::to_string(q.rgbRed) + "," + std::to_string(q.rgbGreen) + "," + std::to_string(q.rgbBlue) + "," +
         std::to_string(q.rgbReserved);
}
std::string Box(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
// The order and the commas are those of At, so an expected colour and a pixel that was read
// compare as plain strings.
std::string Rgba(int r, int g, int b, int a = 255) {
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," + std::to_string(a);
}

// A picture whose every pixel tells where it is: red = x * 10, green = y * 10.
CxImage Gradient(long w, long h) {
  CxImage img;
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns an image.
  EXPECT_TRUE(img.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG));
  // Values wrap at 256: column 30 gives 300 - 256 = 44. The red values repeat only after 128
  // columns, so in the widest picture used here, 100 columns, each column still has its own red.
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) img.SetPixelColor(x, y, Q(static_cast<BYTE>(x * 10 % 256), static_cast<BYTE>(y * 10 % 256), 77));
  return img;
}

CxImage Solid(long w, long h, RGBQUAD colour) {
  CxImage img;
  EXPECT_TRUE(img.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG));
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) img.SetPixelColor(x, y, colour);
  return img;
}

std::string ReadBytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // A file that cannot be opened reads as an empty string, so whether a file exists is asked with
  // Exists.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}
bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }
void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The canvas with the loader's string maps reachable.
class OpsView : public CxImageView {
 public:
  using CxImageView::text_map_1;
  using CxImageView::text_map_3;
};

// Each test gets a new canvas and a folder from MakeTempDir. P and N name the same file, P as
// UTF-16 for the canvas and the platform calls, N as narrow text for the Qt helpers.
class ImageOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("canvas_image_ops"); }
  // A path in the test's folder, in the system's form.
  Text P(const std::string& name) const { return U16(dir_ + "/" + name); }
  std::string N(const std::string& name) const { return dir_ + "/" + name; }
  void Write(const CxImage& img, const std::string& name) {
    // The ASSERT leaves only this helper; the test goes on and fails later, at the load of the
    // file.
    ASSERT_TRUE(img.Save(P(name).c_str(), CXIMAGE_FORMAT_PNG)) << name;
  }
  CxImage Read(const std::string& name) {
    CxImage img;
    EXPECT_TRUE(img.Load(P(name).c_str(), CXIMAGE_FORMAT_PNG)) << name;
    return img;
  }
  std::string dir_;
  OpsView view_;
};

// ---- loading -------------------------------------------------------------------

TEST_F(ImageOpsTest, LoadFileShowsThePictureAndAMissingFileLeavesNone) {
  Write(Gradient(6, 4), "plain.png");
  CxImage* img = view_.LoadFile(P("plain.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE);
  ASSERT_NE(img, nullptr);
  // For a plain picture the loaded image and the shown one are the same object. This differs for
  // nine-patch pictures, see below.
  EXPECT_EQ(view_.GetImage(), img);
  EXPECT_EQ(view_.IsNinePatch(), 0);
  int w = 0, h = 0;
  view_.GetImageSize(&w, &h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(At(*img, 5, 3), Rgba(50, 30, 77));

  // A failed load does not keep the picture that was there before: the canvas is left without one,
  // and img must not be used from here on.
  EXPECT_EQ(view_.LoadFile(P("missing.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
  EXPECT_EQ(view_.GetMainImage(), nullptr);
  EXPECT_EQ(view_.LoadFile(nullptr, CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
}

TEST_F(ImageOpsTest, LoadFileClearsTheLayoutModel) {
  view_.AddNewUICtrlPkg(1);
  ASSERT_NE(view_.AddNewUIScene(1, 1, u"s", 0, 0, 10, 10), nullptr);
  Write(Gradient(3, 3), "a.png");
  // The string maps own their texts (C heap): a load frees them (the sanitizer build checks it).
  auto dup = [](const char16_t* t) {
    // One more character is counted so that the terminating zero is copied along.
    const size_t n = std::char_traits<char16_t>::length(t) + 1;
    auto* p = static_cast<TCHAR*>(std::malloc(n * sizeof(TCHAR)));
    std::memcpy(p, t, n * sizeof(TCHAR));
    return p;
  };
  (*view_.text_map_1)[dup(u"key")] = dup(u"value");
  (*view_.text_map_3)[dup(u"k3")] = dup(u"v3");
  ASSERT_NE(view_.LoadFile(P("a.png").c_str(), CXIMAGE_FORMAT_PNG, TRUE, FALSE, FALSE), nullptr);
  EXPECT_EQ(view_.GetUIPkgObj(1), nullptr);
  EXPECT_TRUE(view_.text_map_1->empty());
  EXPECT_TRUE(view_.text_map_3->empty());
}

// A framed picture: inner w x h gradient, stretch marks at inner column 2 and
// row 1, content marks over columns 1..3 and rows 0..2 (as the writer puts
// vertical marks one row lower).
CxImage NinePatch(long w, long h) {
  CxImage img;
  EXPECT_TRUE(img.Create(static_cast<DWORD>(w + 2), static_cast<DWORD>(h + 2), 32, CXIMAGE_FORMAT_PNG));
  // AlphaClear sets alpha to 0 everywhere. The inner pixels and the marks are then written opaque,
  // so the marks are the only opaque pixels in the one-pixel frame.
  img.AlphaClear();
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) img.SetPixelColor(x + 1, y + 1, Q(static_cast<BYTE>(x * 10), static_cast<BYTE>(y * 10), 77));
  const RGBQUAD mark = Q(0, 0, 0);
  img.SetPixelColor(1 + 2, 0, mark);          // top: horizontal stretch at inner column 2
  // Frame row 3 is inner row 2 after taking off the frame, and one less again for the lowered
  // vertical marks: row 1.
  img.SetPixelColor(0, 1 + 2, mark);          // left: vertical stretch (reads back as row 1)
  // Inner columns 1 to 3 are frame columns 2 to 4; the frame's own column shifts them by one.
  for (long x = 1; x < 4; ++x) img.SetPixelColor(1 + x, h + 1, mark);  // bottom: content columns 1..3
  // Here the shift is two: y = 1 to 3 marks frame rows 2 to 4, which read back as inner rows 0 to
  // 2.
  for (long y = 1; y <= 3; ++y) img.SetPixelColor(w + 1, 1 + y, mark);  // right: content rows 0..2
  return img;
}

TEST_F(ImageOpsTest, ANinePatchFileShowsItsInnerImageAndPadding) {
  Write(NinePatch(6, 5), "btn.9.png");
  // The zoom is set before the load and has to survive it, as the tracker is checked in zoomed
  // coordinates.
  view_.SetZoomFactor(2.0, FALSE);
  CxImage* main = view_.LoadFile(P("btn.9.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(view_.IsNinePatch(), 1);
  CxImage* shown = view_.GetImage();
  ASSERT_NE(shown, nullptr);
  // LoadFile returns the main image, but a nine-patch shows another one: the 6 x 5 picture without
  // its frame. Code that wants what the user sees has to ask GetImage.
  EXPECT_NE(shown, main);
  ASSERT_EQ(shown->GetWidth(), 6u);
  ASSERT_EQ(shown->GetHeight(), 5u);
  for (long y = 0; y < 5; ++y)
    for (long x = 0; x < 6; ++x) ASSERT_EQ(At(*shown, x, y), Rgba(x * 10, y * 10, 77)) << x << "," << y;
  // Right and bottom lie one past the last content pixel: columns 1 to 3 give left 1 and right 4,
  // rows 0 to 2 give top 0 and bottom 3. At zoom 2 this makes the tracker 2, 0, 8, 6.
  const RECT pad = view_.GetNinePatchPadding();
  EXPECT_EQ(pad.left, 1);
  EXPECT_EQ(pad.right, 4);
  EXPECT_EQ(pad.top, 0);
  EXPECT_EQ(pad.bottom, 3);
  EXPECT_EQ(Box(view_.GetTrackerZoomedRect()), "2,0,8,6");  // the padding times the zoom
  int w = 0, h = 0;
  view_.GetImageSize(&w, &h);
  EXPECT_EQ(w, 6);

  // A plain picture loaded next is no nine-patch.
  Write(Gradient(4, 4), "plain.png");
  ASSERT_NE(view_.LoadFile(P("plain.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, TRUE, FALSE), nullptr);
  // The nine-patch state must not carry over, or GetImage would go on answering the inner picture
  // of the file before.
  EXPECT_EQ(view_.IsNinePatch(), 0);
  EXPECT_EQ(view_.GetImage(), view_.GetMainImage());
}

// ---- crop and rotation ------------------------------------------------------------

TEST_F(ImageOpsTest, CropTakesTheTrackerRectanglePixelForPixel) {
  Write(Gradient(10, 8), "g.png");
  ASSERT_NE(view_.LoadFile(P("g.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
  // The numbers are left, top, width and height, so columns 2 to 5 and rows 3 to 4 are cut out.
  // Pixel (0, 0) of the result is (2, 3) of the source: red 20, green 30.
  view_.SetTrackerPos(nullptr, nullptr, 2, 3, 4, 2, FALSE);
  ASSERT_EQ(view_.Crop(), 1);
  CxImage* img = view_.GetImage();
  ASSERT_EQ(img->GetWidth(), 4u);
  ASSERT_EQ(img->GetHeight(), 2u);
  for (long y = 0; y < 2; ++y)
    for (long x = 0; x < 4; ++x) EXPECT_EQ(At(*img, x, y), Rgba((x + 2) * 10, (y + 3) * 10, 77));
  // After a crop the tracker covers the whole new picture, not the old place.
  EXPECT_EQ(Box(view_.GetTrackerZoomedRect()), "0,0,4,2");

  // At zoom 2 the tracker is in zoomed coordinates; the crop is in image pixels.
  Write(Gradient(10, 8), "g2.png");
  ASSERT_NE(view_.LoadFile(P("g2.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
  view_.SetZoomFactor(2.0, FALSE);
  // The position is given in image pixels even at zoom 2, while the tracker keeps it zoomed. A
  // crop that forgot to divide by the zoom would be 6 pixels wide instead of 3.
  view_.SetTrackerPos(nullptr, nullptr, 1, 1, 3, 3, FALSE);
  ASSERT_EQ(view_.Crop(), 1);
  EXPECT_EQ(view_.GetImage()->GetWidth(), 3u);
  EXPECT_EQ(At(*view_.GetImage(), 0, 0), Rgba(10, 10, 77));
  EXPECT_EQ(Box(view_.GetTrackerZoomedRect()), "0,0,6,6");
}

TEST_F(ImageOpsTest, CropRefusesWithoutImageSelectionOrSelectMode) {
  EXPECT_EQ(view_.Crop(), 0);  // no image
  Write(Gradient(10, 8), "g.png");
  ASSERT_NE(view_.LoadFile(P("g.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
  // The tracker has a height but no width, and one zero side is enough to refuse.
  view_.SetTrackerPos(nullptr, nullptr, 2, 3, 0, 2, FALSE);
  EXPECT_EQ(view_.Crop(), 0);  // no width
  view_.SetTrackerPos(nullptr, nullptr, 2, 3, 4, 2, FALSE);
  // The selection is valid at this point, so the refusal can come only from mouse mode 0.
  view_.SetMouseMode(0);
  EXPECT_EQ(view_.Crop(), 0);  // panning
  EXPECT_EQ(view_.GetImage()->GetWidth(), 10u);
}

TEST_F(ImageOpsTest, RotateByRightAnglesMovesPixelsExactlyAndPans) {
  // dx and dy give the target column and row. At 90 degrees, which is clockwise, the column is h -
  // 1 - y and the row is x: source (9, 7) of the 100 x 50 picture lands at (50 - 1 - 7, 9) = (42,
  // 9). The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    double angle;
    long w, h;
    // Where source pixel (x, y) of a w x h picture lands.
    long (*dx)(long x, long y, long w, long h);
    long (*dy)(long x, long y, long w, long h);
  } cases[] = {
      {90, 50, 100, [](long, long y, long, long h) { return h - 1 - y; }, [](long x, long, long, long) { return x; }},
      {180, 100, 50, [](long x, long, long w, long) { return w - 1 - x; },
       [](long, long y, long, long h) { return h - 1 - y; }},
      {270, 50, 100, [](long, long y, long, long) { return y; }, [](long x, long, long w, long) { return w - 1 - x; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // The picture is loaded anew in each turn because the turn before left it rotated.
    Write(Gradient(100, 50), "r.png");
    ASSERT_NE(view_.LoadFile(P("r.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
    // A copy is needed, as Rotate changes the canvas's own picture.
    const CxImage before(*view_.GetImage());
    // A selection is set first so that the empty tracker after the rotation is the work of Rotate
    // and not the starting state.
    view_.SetTrackerPos(nullptr, nullptr, 1, 1, 5, 5, FALSE);
    ASSERT_EQ(view_.Rotate(c.angle), 1);
    const CxImage* img = view_.GetImage();
    ASSERT_EQ(static_cast<long>(img->GetWidth()), c.w);
    ASSERT_EQ(static_cast<long>(img->GetHeight()), c.h);
    // Steps of 7 and 9 check 8 rows by 12 columns, 96 pixels instead of 5000, and still reach the
    // last row, 49, and the last column, 99.
    for (long y = 0; y < 50; y += 7)
      for (long x = 0; x < 100; x += 9)
        ASSERT_EQ(At(*img, c.dx(x, y, 100, 50), c.dy(x, y, 100, 50)), At(before, x, y)) << x << "," << y;
    EXPECT_TRUE(view_.GetTrackerZoomedRect().IsRectEmpty());
    EXPECT_EQ(view_.GetMouseMode(), 0);
    EXPECT_EQ(view_.Crop(), 0);  // panning now: nothing to crop
    // Rotate switched to panning, mode 0. Selecting again makes the next turn test that switch
    // rather than find the mode left over.
    view_.SetMouseMode(4);
  }
  // A canvas without a picture has nothing to rotate and answers 0.
  EXPECT_EQ(CxImageView().Rotate(90), 0);
}

// ---- recolouring ---------------------------------------------------------------------

TEST_F(ImageOpsTest, ColorizeAndShiftWorkOnTheShownImage) {
  EXPECT_EQ(view_.ShiftRGB(10, 0, 0, FALSE), 0);  // nothing to work on
  Write(Solid(2, 2, Q(100, 100, 100)), "s.png");
  ASSERT_NE(view_.LoadFile(P("s.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
  // The shifts are added to each channel and held within a byte: 100 + 20 = 120, 100 - 30 = 70,
  // and 100 + 200 = 300 stops at 255 instead of wrapping to 44.
  EXPECT_EQ(view_.ShiftRGB(20, -30, 200, FALSE), 1);
  EXPECT_EQ(At(*view_.GetImage(), 1, 1), Rgba(120, 70, 255));
  EXPECT_EQ(view_.Colorize(0, 0, 1.0f, FALSE), 1);  // hue and saturation 0: grey
  const RGBQUAD q = view_.GetImage()->GetPixelColor(0, 0);
  // Only the equality of the three channels is checked, which is what makes a pixel grey; its
  // brightness is left open.
  EXPECT_EQ(q.rgbRed, q.rgbGreen);
  EXPECT_EQ(q.rgbGreen, q.rgbBlue);
}

// ---- clipboard -----------------------------------------------------------------------

HGLOBAL BlockOf(const void* bytes, size_t size) {
  // GHND gives a movable block filled with zeros. Once SetClipboardData accepts it, the block
  // belongs to the system, so the tests do not free it.
  HGLOBAL g = GlobalAlloc(GHND, size);
  std::memcpy(GlobalLock(g), bytes, size);
  GlobalUnlock(g);
  return g;
}

TEST_F(ImageOpsTest, ClipboardDumpAndDibRoundTrip) {
  // The lambda lets src be const although one pixel is changed after the gradient. Its alpha of
  // 128 shows whether transparency survives each clipboard form.
  const CxImage src = [] {
    CxImage img = Gradient(5, 3);
    img.SetPixelColor(4, 2, Q(1, 2, 3, 128));
    return img;
  }();
  // Registering a name that is already registered answers the same number, so the test and the
  // canvas meet in one format without sharing a constant.
  const UINT cximage = RegisterClipboardFormat(u"CF_CXIMAGE");

  // The dump form.
  std::string dump(src.DumpSize(), '\0');
  // DumpSize gives the size for the buffer, and Dump must write exactly that many bytes.
  ASSERT_EQ(src.Dump(reinterpret_cast<BYTE*>(dump.data())), dump.size());
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Emptying drops the formats left from before. Without it an old picture in another format could
  // be loaded and hide a failure.
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(cximage, BlockOf(dump.data(), dump.size())), nullptr);
  CloseClipboard();
  ASSERT_EQ(view_.LoadFromClipboard(FALSE, 0), 1);
  CxImage* img = view_.GetImage();
  ASSERT_NE(img, nullptr);
  ASSERT_EQ(img->GetWidth(), 5u);
  ASSERT_EQ(img->GetHeight(), 3u);
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 5; ++x) EXPECT_EQ(At(*img, x, y), At(src, x, y));

  // The DIB form (what another program puts).
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The dump from above has to go, or the load could take it and the DIB path would not be tested.
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_DIB, src.CopyToHandle()), nullptr);
  CloseClipboard();
  ASSERT_EQ(view_.LoadFromClipboard(FALSE, 0), 1);
  img = view_.GetImage();
  ASSERT_EQ(img->GetWidth(), 5u);
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 5; ++x) EXPECT_EQ(At(*img, x, y), At(src, x, y));

  // A damaged dump beside a good DIB: the DIB is taken.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Only the first 10 bytes of the dump are offered, so the format is present but cannot be read.
  // The load must then go on to the next format and not give up.
  ASSERT_NE(SetClipboardData(cximage, BlockOf(dump.data(), 10)), nullptr);
  ASSERT_NE(SetClipboardData(CF_DIB, Solid(2, 2, Q(9, 9, 9)).CopyToHandle()), nullptr);
  CloseClipboard();
  ASSERT_EQ(view_.LoadFromClipboard(FALSE, 0), 1);
  // The widths tell the sources apart: the dump's picture is 5 wide, the DIB's is 2.
  EXPECT_EQ(view_.GetImage()->GetWidth(), 2u);

  // Text only: no image.
  platform::ui::SetClipboardText(u"no picture");
  // A failed paste also drops the picture shown before, like a failed load.
  EXPECT_EQ(view_.LoadFromClipboard(FALSE, 0), 0);
  EXPECT_EQ(view_.GetMainImage(), nullptr);
}

// What the image work's copy puts on the clipboard comes back pixel for pixel.
TEST_F(ImageOpsTest, ClipboardCopyOfTheImageWorkPastesBack) {
  CxImage src = Gradient(7, 4);
  // Alpha 64 in the last pixel checks both the transparency and the end of the data.
  src.SetPixelColor(6, 3, Q(200, 100, 50, 64));
  GfxCopyCxImageToClipboard(&src);
  // The copy has to offer the dump format, not only a DIB, so that a paste can take the image in
  // the form it was stored in.
  ASSERT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat(u"CF_CXIMAGE")));
  ASSERT_EQ(view_.LoadFromClipboard(FALSE, 0), 1);
  const CxImage* img = view_.GetImage();
  ASSERT_EQ(img->GetWidth(), 7u);
  ASSERT_EQ(img->GetHeight(), 4u);
  for (long y = 0; y < 4; ++y)
    for (long x = 0; x < 7; ++x) ASSERT_EQ(At(*img, x, y), At(src, x, y)) << x << "," << y;
}

TEST_F(ImageOpsTest, CreateFromHandleTakesTheScannersDib) {
  const CxImage src = Gradient(3, 2);
  HANDLE dib = src.CopyToHandle();
  ASSERT_NE(dib, nullptr);
  ASSERT_EQ(view_.CreateFromHANDLE(dib, FALSE), 1);
  // The handle still belongs to the caller, who frees it here. The checks below read the picture
  // after that, so the canvas must have made its own copy.
  GlobalFree(static_cast<HGLOBAL>(dib));
  ASSERT_EQ(view_.GetImage()->GetWidth(), 3u);
  EXPECT_EQ(At(*view_.GetImage(), 2, 1), Rgba(20, 10, 77));
  // Eight zero bytes are less than a bitmap header of 40 bytes. The block must be refused by its
  // size, before any header field beyond its end is read.
  HGLOBAL junk = GlobalAlloc(GHND, 8);
  EXPECT_EQ(view_.CreateFromHANDLE(junk, FALSE), 0);
  GlobalFree(junk);
  EXPECT_EQ(view_.GetMainImage(), nullptr);
}

TEST_F(ImageOpsTest, ClipboardNinePatchShowsItsInnerImage) {
  const CxImage framed = NinePatch(6, 5);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_DIB, framed.CopyToHandle()), nullptr);
  CloseClipboard();
  // The first argument is TRUE here and FALSE in the pastes above; with it the framed picture is
  // taken apart as a nine-patch.
  ASSERT_EQ(view_.LoadFromClipboard(TRUE, 0), 1);
  EXPECT_EQ(view_.IsNinePatch(), 1);
  ASSERT_EQ(view_.GetImage()->GetWidth(), 6u);
  EXPECT_EQ(At(*view_.GetImage(), 3, 2), Rgba(30, 20, 77));
  // The padding is that of the loaded file above, 1, 0, 4, 3, unscaled because the zoom was not
  // changed.
  EXPECT_EQ(Box(view_.GetTrackerZoomedRect()), "1,0,4,3");
}

// ---- saving --------------------------------------------------------------------------

TEST_F(ImageOpsTest, SaveWritesThePictureAndKeepsTheOldFileAsBackup) {
  Write(Gradient(4, 3), "src.png");
  ASSERT_NE(view_.LoadFile(P("src.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
  ASSERT_EQ(view_.SaveFile(P("out.png").c_str(), CXIMAGE_FORMAT_PNG, 0, FALSE, 100, FALSE, nullptr, nullptr, FALSE), 1);
  CxImage out = Read("out.png");
  ASSERT_EQ(out.GetWidth(), 4u);
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 4; ++x) EXPECT_EQ(At(out, x, y), Rgba(x * 10, y * 10, 77));
  EXPECT_FALSE(Exists(N("out.png.bak")));  // a new file has nothing to keep

  // The bytes are read before the second save, because the backup has to equal the old file byte
  // for byte and not merely show the same picture.
  const std::string old = ReadBytes(N("out.png"));
  // Blue goes from 77 to 177, so the old and the new file differ and a mix-up of the two would be
  // seen.
  ASSERT_EQ(view_.ShiftRGB(0, 0, 100, FALSE), 1);
  ASSERT_EQ(view_.SaveFile(P("out.png").c_str(), CXIMAGE_FORMAT_PNG, 0, FALSE, 100, FALSE, nullptr, nullptr, FALSE), 1);
  EXPECT_EQ(ReadBytes(N("out.png.bak")), old);
  // The picture is first written under the name with .new; after a good save that file must be
  // gone.
  EXPECT_FALSE(Exists(N("out.png.new")));
  EXPECT_EQ(At(Read("out.png"), 0, 0), Rgba(0, 0, 177));
}

// Nine-patch mark modes: the saved frame reads back as the tracker's padding
// with the alignment of the mode, around the picture as it was.
TEST_F(ImageOpsTest, NinePatchSaveFramesThePictureWithTheTrackerAsPadding) {
  // The two expected bytes are the horizontal and the vertical alignment. The horizontal one uses
  // the low four bits, the vertical one the high four: mode 2 gives 2 and 0x20.
  struct Case {
    int mode;
    BYTE h, v;
  } cases[] = {{1, 1, 0x10}, {2, 2, 0x20}, {3, 3, 0x30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Write(Gradient(8, 6), "p.png");
    ASSERT_NE(view_.LoadFile(P("p.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
    view_.SetTrackerPos(nullptr, nullptr, 2, 1, 3, 2, FALSE);  // padding (2, 1, 5, 3)
    const std::string out = "p" + std::to_string(c.mode) + ".9.png";
    ASSERT_EQ(view_.SaveFile(P(out).c_str(), CXIMAGE_FORMAT_9PNG, c.mode, FALSE, 100, FALSE, nullptr, nullptr, FALSE),
              1);
    CxImage framed;
    // The file was saved as CXIMAGE_FORMAT_9PNG but loads as an ordinary PNG, with the frame as
    // part of the picture.
    ASSERT_TRUE(framed.Load(P(out).c_str(), CXIMAGE_FORMAT_PNG));
    CxImage inner;
    StartEnd_t sx{}, sy{};
    RECT content{};
    BYTE h = 0, v = 0;
    // The file is parsed directly instead of through the canvas, so the check rests on what was
    // written and not on state the canvas kept.
    ASSERT_EQ(GfxImageParse9PatchInfo2(&framed, &inner, nullptr, 1, &sx, &sy, &content, &h, &v, 1, nullptr, nullptr), 1);
    EXPECT_EQ(Box(content), "2,1,5,3");
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(v, c.v);
    ASSERT_EQ(inner.GetWidth(), 8u);
    for (long y = 0; y < 6; ++y)
      for (long x = 0; x < 8; ++x) ASSERT_EQ(At(inner, x, y), Rgba(x * 10, y * 10, 77)) << x << "," << y;
  }
  // Centre-optimised: the padding's interior shrinks to one column and one row.
  ASSERT_EQ(view_.SaveFile(P("opt.9.png").c_str(), CXIMAGE_FORMAT_9PNG, 3, TRUE, 100, FALSE, nullptr, nullptr, FALSE),
            1);
  CxImage framed;
  ASSERT_TRUE(framed.Load(P("opt.9.png").c_str(), CXIMAGE_FORMAT_PNG));
  // The padding 2, 1, 5, 3 left by the last turn has an interior of 3 x 2. The width is 8 less 3,
  // plus the one column kept, plus 2 for the frame: 8. The height is 6 - 2 + 1 + 2 = 7.
  EXPECT_EQ(framed.GetWidth(), 8u - 3u + 1u + 2u);
  EXPECT_EQ(framed.GetHeight(), 6u - 2u + 1u + 2u);
}

TEST_F(ImageOpsTest, AFailedSaveLeavesTheOldFile) {
  Write(Gradient(4, 3), "src.png");
  ASSERT_NE(view_.LoadFile(P("src.png").c_str(), CXIMAGE_FORMAT_PNG, FALSE, FALSE, FALSE), nullptr);
  Write(Solid(2, 2, Q(1, 1, 1)), "keep.png");
  const std::string before = ReadBytes(N("keep.png"));
  // The new file cannot be made: a folder stands where it would go.
  ASSERT_TRUE(CreateDirectoryW(P("keep.png.new").c_str(), nullptr));
  // The save fails at its first step, so the old file must not have been touched. No backup
  // appears either, since the old file is moved only after the new one is complete.
  EXPECT_EQ(view_.SaveFile(P("keep.png").c_str(), CXIMAGE_FORMAT_PNG, 0, FALSE, 100, FALSE, nullptr, nullptr, FALSE), 0);
  EXPECT_EQ(ReadBytes(N("keep.png")), before);
  EXPECT_FALSE(Exists(N("keep.png.bak")));
  // The old file cannot be moved aside (a folder holds its interim name): the
  // file and the older backup stay, and no new file is left behind.
  ASSERT_TRUE(RemoveDirectoryW(P("keep.png.new").c_str()));
  WriteBytes(N("keep.png.bak"), "older");
  ASSERT_TRUE(CreateDirectoryW(P("keep.png.old~").c_str(), nullptr));
  // With a file inside, the folder is not empty and cannot simply be removed or replaced to free
  // the name.
  WriteBytes(N("keep.png.old~/in"), "x");
  EXPECT_EQ(view_.SaveFile(P("keep.png").c_str(), CXIMAGE_FORMAT_PNG, 0, FALSE, 100, FALSE, nullptr, nullptr, FALSE), 0);
  EXPECT_EQ(ReadBytes(N("keep.png")), before);
  // The older backup is the only earlier copy, so a failed save must not use it up.
  EXPECT_EQ(ReadBytes(N("keep.png.bak")), "older");
  // In this case the new file had already been written before the step that failed, so the save
  // has to delete it again.
  EXPECT_FALSE(Exists(N("keep.png.new")));
  // Nothing to save at all.
  EXPECT_EQ(CxImageView().SaveFile(P("none.png").c_str(), CXIMAGE_FORMAT_PNG, 0, FALSE, 100, FALSE, nullptr, nullptr,
                                   FALSE),
            0);
  EXPECT_FALSE(Exists(N("none.png")));
}

TEST_F(ImageOpsTest, MergedSaveNeedsABackgroundImage) {
  Write(Gradient(4, 3), "src.png");
  // The TRUE matters: after such a load SaveFile makes a merged picture, which needs a background.
  // After a load with FALSE the same save call works in the tests above.
  ASSERT_NE(view_.LoadFile(P("src.png").c_str(), CXIMAGE_FORMAT_PNG, TRUE, FALSE, FALSE), nullptr);
  EXPECT_EQ(view_.SaveFile(P("m.png").c_str(), CXIMAGE_FORMAT_PNG, 0, FALSE, 100, FALSE, nullptr, nullptr, FALSE), 0);
  EXPECT_FALSE(Exists(N("m.png")));
}

// The merged save: the main image at the tracker's place and size under the
// background (whose transparent parts show it), with a thumbnail.
TEST_F(ImageOpsTest, MergedSavePutsTheImageUnderTheBackgroundWithAThumbnail) {
  // Background 40 x 20: opaque blue except a transparent window at (10..29, 5..14).
  CxImage bg = Solid(40, 20, Q(0, 0, 255));
  // The window is 20 x 10 pixels with alpha 0. Only there can the picture lying underneath show.
  for (long y = 5; y < 15; ++y)
    for (long x = 10; x < 30; ++x) bg.SetPixelColor(x, y, Q(0, 0, 0, 0));
  Write(bg, "bg.png");
  Write(Solid(4, 2, Q(255, 0, 0)), "photo.png");
  ASSERT_NE(view_.LoadFile(P("photo.png").c_str(), CXIMAGE_FORMAT_PNG, TRUE, FALSE, FALSE), nullptr);
  // The package is added after the load, because a load clears the layout model and would remove
  // it again.
  ASSERT_NE(view_.AddNewUICtrlPkg(1), nullptr);
  ASSERT_EQ(view_.ReplaceBgImage(nullptr, nullptr, nullptr, nullptr, 1, P("bg.png").c_str(), u'n', TRUE, FALSE, 0, 0), 1);
  // The tracker matches the window exactly, so the 4 x 2 photo is stretched by 5 to 20 x 10 and
  // fills it.
  view_.SetTrackerPos(nullptr, nullptr, 10, 5, 20, 10, FALSE);

  // Without cropping the smaller ratio counts: for 20 x 4 from 40 x 20 the ratios are 0.5 and 0.2,
  // giving 8 x 4. With cropping the larger one counts: 0.5 gives 20 x 10, of which 20 x 4 is kept.
  // A request for 2 x 1 has the ratio 0.05 and writes nothing.
  struct Case {
    SIZE thumb;
    BOOL crop;
    bool written;
    long w, h;
  } cases[] = {
      {{20, 10}, FALSE, true, 20, 10},  // ratio 0.5 both ways
      {{20, 4}, FALSE, true, 8, 4},     // the smaller ratio 0.2
      {{20, 4}, TRUE, true, 20, 4},     // scaled by 0.5, cut to 20 x 4 at the centre
      {{40, 20}, FALSE, false, 0, 0},   // ratio 1: no thumbnail
      {{80, 80}, FALSE, false, 0, 0},   // larger than the picture
      {{2, 1}, FALSE, false, 0, 0},     // below 0.1
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    // Each case has its own file names, because a thumbnail left by an earlier case would make the
    // Exists check below pass wrongly.
    const std::string out = "merged" + std::to_string(i) + ".png", thumb = "thumb" + std::to_string(i) + ".png";
    ++i;
    // The answer is 1 even where no thumbnail is written, so the result speaks only for the merged
    // picture.
    ASSERT_EQ(view_.SaveFile(P(out).c_str(), CXIMAGE_FORMAT_PNG, 0, FALSE, 90, TRUE, P(thumb).c_str(), &c.thumb, c.crop),
              1);
    const CxImage merged = Read(out);
    ASSERT_EQ(merged.GetWidth(), 40u);
    ASSERT_EQ(merged.GetHeight(), 20u);
    EXPECT_EQ(At(merged, 0, 0), Rgba(0, 0, 255));     // background
    EXPECT_EQ(At(merged, 15, 8), Rgba(255, 0, 0));    // the photo, stretched into the window
    // Column 5 lies left of the window, in rows that the window covers, so the photo must not
    // spill out sideways.
    EXPECT_EQ(At(merged, 5, 10), Rgba(0, 0, 255));
    ASSERT_EQ(Exists(N(thumb)), c.written);
    if (c.written) {
      const CxImage t = Read(thumb);
      EXPECT_EQ(static_cast<long>(t.GetWidth()), c.w);
      EXPECT_EQ(static_cast<long>(t.GetHeight()), c.h);
    }
  }
}

// ---- the background --------------------------------------------------------------------

class BackgroundTest : public ImageOpsTest {
 protected:
  void SetUp() override {
    // The base class makes the folder that P builds its paths from, so its SetUp has to run first.
    ImageOpsTest::SetUp();
    ASSERT_TRUE(CreateDirectoryW(P("ui").c_str(), nullptr));
    pkg_ = view_.AddNewUICtrlPkg(1);
    ASSERT_NE(view_.AddNewUIScene(1, 1, u"main", 0, 0, 8, 8), nullptr);
    group_ = view_.AddNewUIGroup(1, 1, 1, u"main", 0, 0, 8, 8);
    ASSERT_NE(group_, nullptr);
    bgCtrl_ = view_.AddNewUICtrl(1, 1, 1, 1, 0, u"bg", u"Background", u"bg", 0, 0, 8, 8);
    button_ = view_.AddNewUICtrl(3, 1, 1, 1, 0, u"ok", u"Button", u"ok", 1, 1, 2, 2);
    ASSERT_NE(button_, nullptr);
    // The buffer holds 32 zeros and the copied path has 11 characters without a terminator, so the
    // zeros left over end the string. The star in the path stands where the state letter goes.
    button_->image_path = static_cast<TCHAR*>(calloc(32, sizeof(TCHAR)));
    const Text rel = u"ui\\ok_*.png";
    std::copy(rel.begin(), rel.end(), button_->image_path);
  }
  // Loads ui\main.png below the test's folder as the background for one state letter. The size is
  // 0 x 0 because it comes from the file; force makes the canvas read the file again.
  int Replace(TCHAR letter, BOOL force, const TCHAR* base = u"main") {
    return view_.ReplaceBgImage(group_, bgCtrl_, base, U16(dir_).c_str(), 1, u"ui\\main.png", letter, force, FALSE, 0,
                                0);
  }
  ui_res_info_list_pkg_s* pkg_ = nullptr;
  ui_res_group_info_s* group_ = nullptr;
  ui_res_info_s* bgCtrl_ = nullptr;
  ui_res_info_s* button_ = nullptr;
};

// ui\main.png with base name main and letter p: the overlay ui\main_ui_ctrls_p.png
// is mixed in; the control's image follows the letter.
TEST_F(BackgroundTest, TheOverlayOfTheStateIsMixedIn) {
  Write(Solid(8, 8, Q(0, 0, 255)), "ui/main.png");
  // The overlay is transparent except for pixel (2, 2), so one look at that pixel and one beside
  // it tell whether it was mixed in.
  CxImage overlay = Solid(8, 8, Q(0, 0, 0, 0));
  overlay.SetPixelColor(2, 2, Q(255, 0, 0));
  Write(overlay, "ui/main_ui_ctrls_p.png");
  // The two button pictures differ in colour, so the green pixel checked below can come only from
  // the file for p.
  Write(Solid(2, 2, Q(0, 255, 0)), "ui/ok_p.png");
  Write(Solid(2, 2, Q(9, 9, 9)), "ui/ok_n.png");

  ASSERT_EQ(Replace(u'p', FALSE), 1);
  EXPECT_EQ(view_.GetStateLetter(), u'p');
  ASSERT_NE(view_.GetBgUICtrl(), nullptr);
  EXPECT_EQ(view_.GetBgImage(), view_.GetBgUICtrl()->image);
  // With an overlay file present the background record holds a picture in image_pressed too. The
  // composed background is separate from both, which is why the background's own pixel (2, 2)
  // stays blue.
  ASSERT_NE(view_.GetBgUICtrl()->image_pressed, nullptr);
  const CxImage* composed = view_.GetComposedBg();
  EXPECT_EQ(At(*composed, 2, 2), Rgba(255, 0, 0));
  EXPECT_EQ(At(*composed, 5, 5), Rgba(0, 0, 255));
  EXPECT_EQ(At(*view_.GetBgImage(), 2, 2), Rgba(0, 0, 255));  // the background itself unchanged
  ASSERT_NE(button_->image, nullptr);
  EXPECT_EQ(At(*button_->image, 0, 0), Rgba(0, 255, 0));
  // Replacing the background also makes the group's controls the current list.
  EXPECT_EQ(view_.GetCurCtrls(), group_->ctrls);

  // Merge mode off: the composed background is the background alone.
  view_.SetBgMergeMode(0, FALSE);
  EXPECT_EQ(At(*view_.GetComposedBg(), 2, 2), Rgba(0, 0, 255));
  view_.SetBgMergeMode(1, FALSE);
  EXPECT_EQ(At(*view_.GetComposedBg(), 2, 2), Rgba(255, 0, 0));

  // Without a file for the base name, the background's own name is used.
  CxImage other = Solid(8, 8, Q(0, 0, 0, 0));
  other.SetPixelColor(3, 3, Q(0, 255, 0));
  Write(other, "ui/main_ui_ctrls_d.png");
  // There is no ui\nobase_ui_ctrls_d.png, so the name is taken from the path: ui\main.png leads to
  // ui\main_ui_ctrls_d.png. Its green pixel is at (3, 3), so the red one of the earlier overlay
  // cannot be mistaken for it.
  ASSERT_EQ(view_.ReplaceBgImage(group_, bgCtrl_, u"nobase", U16(dir_).c_str(), 1, u"ui\\main.png", u'd', TRUE, FALSE,
                                 0, 0),
            1);
  EXPECT_EQ(At(*view_.GetComposedBg(), 3, 3), Rgba(0, 255, 0));
}

TEST_F(BackgroundTest, TheSameControlLoadsOnceUnlessForced) {
  Write(Solid(8, 8, Q(0, 0, 255)), "ui/main.png");
  ASSERT_EQ(Replace(u'n', FALSE), 1);
  // The file changes on disk under the same name, so the colour read back tells whether the canvas
  // loaded it again.
  Write(Solid(8, 8, Q(255, 255, 0)), "ui/main.png");
  // The call answers 1 although nothing is read, so success does not mean that the picture is up
  // to date. To see a changed file, force is needed.
  ASSERT_EQ(Replace(u'n', FALSE), 1);
  EXPECT_EQ(At(*view_.GetBgImage(), 0, 0), Rgba(0, 0, 255));  // not read again
  ASSERT_EQ(Replace(u'n', TRUE), 1);
  EXPECT_EQ(At(*view_.GetBgImage(), 0, 0), Rgba(255, 255, 0));
}

TEST_F(BackgroundTest, WithoutAPathAWhiteBackgroundOfTheSizeAndAMissingFileGivesNone) {
  // Without a path the last two numbers give the size, and pixel (5, 3) is the last one of a 6 x 4
  // picture.
  ASSERT_EQ(view_.ReplaceBgImage(group_, nullptr, nullptr, nullptr, 1, nullptr, u'n', FALSE, FALSE, 6, 4), 1);
  ASSERT_NE(view_.GetBgImage(), nullptr);
  EXPECT_EQ(view_.GetBgImage()->GetWidth(), 6u);
  EXPECT_EQ(At(*view_.GetBgImage(), 5, 3), Rgba(255, 255, 255));
  EXPECT_EQ(Replace(u'n', TRUE), 0);  // ui\main.png does not exist
  // The white background from before is gone too; a failed replacement does not fall back to the
  // old picture.
  EXPECT_EQ(view_.GetBgImage(), nullptr);
  // The composed image still exists as an object here but holds no picture, so callers test
  // IsValid and not just for null.
  EXPECT_FALSE(view_.GetComposedBg()->IsValid());
  // No list at all: nothing happens.
  CxImageView empty;
  // The canvas has no package 5, indeed no package at all, so not even the white background is
  // made.
  EXPECT_EQ(empty.ReplaceBgImage(nullptr, nullptr, nullptr, nullptr, 5, nullptr, u'n', TRUE, FALSE, 6, 4), 0);
}

// The editor clears the canvas with ClearAll and goes on using it: a new
// layout, its background, the merge switch and a paint work as before.
TEST_F(ImageOpsTest, TheCanvasWorksAgainAfterClearAll) {
  // The clear comes first, on a canvas that holds nothing yet, and everything after it is built on
  // what the clear left behind.
  view_.ClearAll();
  view_.AddNewUICtrlPkg(1);
  ASSERT_NE(view_.AddNewUIScene(1, 1, u"s", 0, 0, 6, 4), nullptr);
  ui_res_group_info_s* group = view_.AddNewUIGroup(1, 1, 1, u"g", 0, 0, 6, 4);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(view_.ReplaceBgImage(group, nullptr, nullptr, nullptr, 1, nullptr, u'n', FALSE, FALSE, 6, 4), 1);
  ASSERT_NE(view_.GetComposedBg(), nullptr);
  EXPECT_EQ(At(*view_.GetComposedBg(), 5, 3), Rgba(255, 255, 255));
  // Switching the merging off composes again and must still give a valid picture, although there
  // is no overlay to leave out.
  view_.SetBgMergeMode(0, FALSE);
  EXPECT_TRUE(view_.GetComposedBg()->IsValid());
  view_.SetZoomFactor(2.0, FALSE);
  // This clear hits a canvas with a layout and a background. The group pointer must not be used
  // after it.
  view_.ClearAll();
  view_.SetBgMergeMode(1, FALSE);  // nothing to compose: no crash, nothing made
  // Both no object and an object without a picture are accepted as the state after a clear.
  EXPECT_TRUE(view_.GetComposedBg() == nullptr || !view_.GetComposedBg()->IsValid());
}

TEST_F(BackgroundTest, SecondFormLoadsIntoTheBackgroundRecord) {
  Write(Solid(8, 8, Q(0, 0, 255)), "ui/main.png");
  Write(Solid(3, 3, Q(1, 2, 3)), "ui/other.png");
  EXPECT_FALSE(view_.ReplaceBgImage(U16(dir_).c_str(), 1, nullptr, FALSE, FALSE));
  // This form only fills a background record that exists. The file is there, yet the call fails
  // until the other form has made the record.
  EXPECT_FALSE(view_.ReplaceBgImage(U16(dir_).c_str(), 1, u"ui\\other.png", FALSE, FALSE));  // no record yet
  ASSERT_EQ(Replace(u'n', FALSE), 1);
  ASSERT_TRUE(view_.ReplaceBgImage(U16(dir_).c_str(), 1, u"ui\\other.png", FALSE, FALSE));
  EXPECT_EQ(view_.GetBgImage()->GetWidth(), 3u);
  // Only the background image is exchanged, 3 wide now; the composed picture keeps its old 8
  // columns because this form does not compose anew.
  EXPECT_EQ(view_.GetComposedBg()->GetWidth(), 8u);  // unchanged
  EXPECT_FALSE(view_.ReplaceBgImage(U16(dir_).c_str(), 1, u"ui\\gone.png", FALSE, FALSE));
  // As with the other form, a file that cannot be loaded leaves no background image behind.
  EXPECT_EQ(view_.GetBgImage(), nullptr);
}

// ---- recoloured backgrounds with backups -------------------------------------------------

TEST_F(BackgroundTest, RecolouredBackgroundsKeepTimeStampedBackups) {
  ASSERT_TRUE(CreateDirectoryW(P("res").c_str(), nullptr));
  Write(Solid(4, 4, Q(100, 100, 100)), "res/bg.png");
  CxImage overlay = Solid(4, 4, Q(0, 0, 0, 0));
  overlay.SetPixelColor(1, 1, Q(50, 60, 70));
  Write(overlay, "res/bg_ui_ctrls_n.png");
  // Both files are about to be overwritten, so their bytes are kept to compare with the backups.
  const std::string oldBg = ReadBytes(N("res/bg.png")), oldOverlay = ReadBytes(N("res/bg_ui_ctrls_n.png"));
  // A fixed time makes the backup names predictable. Each part after the year is padded to two
  // digits: month 5 and day 1 give 0501, and 9, 8 and 7 give 090807.
  SYSTEMTIME t{};
  t.wYear = 2024;
  t.wMonth = 5;
  t.wDay = 1;
  t.wHour = 9;
  t.wMinute = 8;
  t.wSecond = 7;
  BOOL saved = FALSE;
  CString overlayOut, stateOut;
  const int n = view_.SaveBgImagesWithColorize(bgCtrl_, nullptr, U16(dir_).c_str(), 0, u"res\\bg.png", &saved,
                                               &overlayOut, &stateOut, u'n', nullptr, 2, 10, 20, 30, &t, nullptr,
                                               FALSE, 0, 0);
  // The three files are the background, the overlay and the merged state picture; the backups are
  // not counted.
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadBytes(N("res/bg.20240501_090807.png")), oldBg);
  EXPECT_EQ(ReadBytes(N("res/bg_ui_ctrls_n.20240501_090807.png")), oldOverlay);
  // Mode 2 adds 10, 20 and 30 to the channels: 100, 100, 100 becomes 110, 120, 130. The overlay's
  // pixel 50, 60, 70 becomes 60, 80, 100.
  EXPECT_EQ(At(Read("res/bg.png"), 0, 0), Rgba(110, 120, 130));
  EXPECT_EQ(At(Read("res/bg_ui_ctrls_n.png"), 1, 1), Rgba(60, 80, 100));
  EXPECT_NE(Text(overlayOut.GetString()).find(u"bg_ui_ctrls_n.png"), Text::npos);
  EXPECT_NE(Text(stateOut.GetString()).find(u"bg_n.png"), Text::npos);
  // The state file: background and overlay merged, then recoloured.
  const CxImage state = Read("res/bg_n.png");
  // Pixel (1, 1) comes from the overlay and (3, 3) from the background under its transparent part.
  // Each shift is applied once: shifting before and after the merge would give 70, 100, 130 at (1,
  // 1).
  EXPECT_EQ(At(state, 1, 1), Rgba(60, 80, 100));
  EXPECT_EQ(At(state, 3, 3), Rgba(110, 120, 130));
  EXPECT_FALSE(Exists(N("res/bg.png.new")));
}

TEST_F(BackgroundTest, RecolourFromTheCacheLeavesTheSourceAlone) {
  ASSERT_TRUE(CreateDirectoryW(P("res").c_str(), nullptr));
  Write(Solid(4, 4, Q(100, 100, 100)), "res/bg.png");
  const std::string before = ReadBytes(N("res/bg.png"));
  CxImage cache;
  BOOL saved = TRUE;
  // First run fills the cache from the file (and rewrites it).
  EXPECT_EQ(view_.SaveBgImagesWithColorize(bgCtrl_, nullptr, U16(dir_).c_str(), 0, u"res\\bg.png", &saved, nullptr,
                                           nullptr, u'p', &cache, 2, 5, 5, 5, nullptr, nullptr, FALSE, 0, 0),
            1);
  EXPECT_TRUE(saved);
  ASSERT_TRUE(cache.IsValid());
  // The file now holds 105 but the cache still 100. Later recolourings start from the loaded
  // picture, so their shifts do not add up.
  EXPECT_EQ(At(cache, 0, 0), Rgba(100, 100, 100));  // the cache holds the picture as loaded
  const std::string after = ReadBytes(N("res/bg.png"));
  EXPECT_NE(after, before);
  // From the cache: nothing written (no state file for 'p', no overlay).
  EXPECT_EQ(view_.SaveBgImagesWithColorize(bgCtrl_, nullptr, U16(dir_).c_str(), 0, u"res\\bg.png", &saved, nullptr,
                                           nullptr, u'p', &cache, 2, 1, 1, 1, nullptr, nullptr, FALSE, 0, 0),
            0);
  // The flag was TRUE after the first run, so the call has to reset it itself; a caller can pass
  // the same variable again.
  EXPECT_FALSE(saved);
  // With a filled cache the source file stays as the first run left it, byte for byte.
  EXPECT_EQ(ReadBytes(N("res/bg.png")), after);
  // No image path: nothing.
  EXPECT_EQ(view_.SaveBgImagesWithColorize(bgCtrl_, nullptr, nullptr, 0, nullptr, &saved, nullptr, nullptr, u'n',
                                           nullptr, 1, 0, 0, 0, nullptr, nullptr, FALSE, 0, 0),
            0);
}

}  // namespace
