// The image optimiser: bounds, the core's pieces, records and lines, the file
// list, the ratio-aware saver, the folder resizer and the progress callback.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/fs/memfile.h"
#include "platform/fs/stdio.h"
#include "platform/kits/ximage.h"
#include "platform/kits/zip.h"
#include "test_env.h"
#include "ui_image_optimize.h"
#include "ui_res_records.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

// Test paths are kept as UTF-8 strings, while the functions under test take UTF-16; U8 goes the
// other way for readable messages and comparisons.
std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }
std::string U8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// RGBQUAD stores blue first, so the members are set by name to let the tests write colours in red,
// green, blue order. Alpha goes into rgbReserved, opaque by default.
RGBQUAD Rgba(BYTE r, BYTE g, BYTE b, BYTE a = 255) {
  RGBQUAD q{};
  q.rgbRed = r;
  q.rgbGreen = g;
  q.rgbBlue = b;
  q.rgbReserved = a;
  return q;
}

// A w x h PNG-typed picture of one colour (rows from the top in GetPixelColor).
CxImage Filled(long w, long h, RGBQUAD c) {
  CxImage img;
  // EXPECT rather than ASSERT, because a fatal check can't be used in a function that returns a
  // value.
  EXPECT_TRUE(img.Create(w, h, 32, CXIMAGE_FORMAT_PNG));
  for (long y = 0; y < h; ++y) {
    for (long x = 0; x < w; ++x) img.SetPixelColor(x, y, c);
  }
  return img;
}
// x1 and y1 are exclusive: (10, 30, 20, 40) fills 10 x 10 pixels. The bounds functions tested
// further down return inclusive edges instead.
void FillRect(CxImage& img, long x0, long y0, long x1, long y1, RGBQUAD c) {
  for (long y = y0; y < y1; ++y) {
    for (long x = x0; x < x1; ++x) img.SetPixelColor(x, y, c);
  }
}

// Every report of the progress callback.
struct Seen {
  std::u16string text;
  // The two numbers tell the kinds of report apart: log lines come with 0 and 2, file names of the
  // list with 2 and 2, and the folder resizer puts its percentage into b.
  int a, b;
};
// The callback is a plain function pointer without access to the fixture, so its reports go into
// globals; SetUp clears this list so a test sees only its own.
std::vector<Seen> g_reports;
void* g_context = nullptr;
// The text is taken by its given length, not up to a terminating zero. The reports in these tests
// carry no path, which is checked on each one.
int Record(void* ctx, const TCHAR* text, int length, const TCHAR* path, int a, int b) {
  g_context = ctx;
  EXPECT_EQ(path, nullptr);
  g_reports.push_back({std::u16string(text, length), a, b});
  return 0;
}

class ImageOptimize : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("imgopt");
    g_reports.clear();
    // Only the addresses of the two markers matter: a test compares the first with the context
    // that Record gets back.
    GfxImageWorkSetCallbackPtr(&marker, &marker2, Record);
  }
  // The callback is registered globally and holds addresses inside this fixture, so it must be
  // removed before the fixture goes away.
  void TearDown() override { GfxImageWorkSetCallbackPtr(nullptr, nullptr, nullptr); }
  std::u16string P(const std::string& name) const { return U16(dir + "/" + name); }

  // The core on one state image, single-image form unless a state is given.
  struct Run {
    int result = 0;
    // One rectangle per saved piece in background coordinates, with right and bottom exclusive.
    std::vector<RECT> rects;
    std::u16string embed;
    // The generated code: source is the main stream, android2 the second one, which takes the
    // Android lines without the resizing branch.
    std::string source, android2;
    CString append;
    // Both count pixels: one 10 x 10 piece gives 100.
    unsigned long count = 0, total = 0;
    CStringArray written;
  };
  // Runs the optimiser with fixed names and collects every output in one Run. The index 3 shows up
  // as Image3 in the embed lines, "pre" as the start of Android resource names and "clock" as the
  // control in the Qt lines. The output path is the test folder plus out, and a missing ratio
  // means 1.0 both ways.
  Run Core(CxImage* bg, CxImage& state, const std::string& out, const std::u16string& title, BYTE flags, BOOL notes,
           int target, int stateNum = -1, tagFSIZE* ratio = nullptr, POINT* offset = nullptr, int outputType = 7,
           POINT* crop = nullptr, BOOL always = FALSE) {
    Run r;
    tagFSIZE one{1.0, 1.0};
    const std::string srcPath = dir + "/src.txt", a2Path = dir + "/a2.txt";
    // Text mode, which turns each line feed into CR LF and empties the file of an earlier run in
    // the same test.
    FILE* src = tfopen(U16(srcPath).c_str(), u"wt");
    FILE* a2 = tfopen(U16(a2Path).c_str(), u"wt");
    CMemFile embed;
    const std::u16string outPath = P(out);
    const SIZE bgSize = bg ? SIZE{static_cast<LONG>(bg->GetWidth()), static_cast<LONG>(bg->GetHeight())} : SIZE{0, 0};
    r.result = GfxImageOptimize(nullptr, src, &r.append, bg, 1, &state, outPath.c_str(), u"pre", title.c_str(), nullptr,
                                u"clock", u"m_owner", 3, stateNum, ratio ? ratio : &one, nullptr, &embed, a2, &r.written,
                                &r.rects, &r.count, &r.total, flags, notes, nullptr, U16(dir).c_str(), U16(dir).c_str(),
                                U16(dir).c_str(), nullptr, bgSize, crop, offset, nullptr, outputType, 0, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, always, FALSE, nullptr, 0, target,
                                u'_');
    // The streams have to be closed before ReadFile below, or buffered lines would be missing.
    std::fclose(src);
    std::fclose(a2);
    // The length is in bytes and is read while the memory file still holds its buffer; half of it
    // is the number of UTF-16 characters.
    const ULONGLONG n = embed.GetLength();
    // Detach passes the buffer to the caller, who frees it below. When nothing was written it may
    // be null, and freeing null does nothing.
    BYTE* bytes = embed.Detach();
    if (bytes) r.embed.assign(reinterpret_cast<const char16_t*>(bytes), static_cast<size_t>(n / 2));
    free(bytes);
    r.source = ReadFile(srcPath);
    r.android2 = ReadFile(a2Path);
    return r;
  }

  std::string dir;
  int marker = 0, marker2 = 0;
};

TEST_F(ImageOptimize, DifferingBlockBecomesATenByTenPieceWithItsRecordsAndLines) {
  CxImage bg = Filled(100, 100, Rgba(40, 40, 40));
  CxImage state = Filled(100, 100, Rgba(40, 40, 40));
  FillRect(state, 10, 30, 20, 40, Rgba(255, 0, 0));
  state.SetPixelColor(12, 33, Rgba(0, 0, 255));
  // Background and state differ only in the 10 x 10 block, so the comparison must find exactly
  // that block, including the odd pixel inside it.
  Run r = Core(&bg, state, "hour_01.png", u"Hour_01.png", IMAGE_OPT_COMPARE_BG, FALSE, IMAGE_OPT_TARGET_QT);
  EXPECT_EQ(r.result, 1);
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_EQ(r.rects[0].left, 10);
  EXPECT_EQ(r.rects[0].top, 30);
  EXPECT_EQ(r.rects[0].right, 20);
  EXPECT_EQ(r.rects[0].bottom, 40);
  EXPECT_EQ(r.count, 100u);
  EXPECT_EQ(r.total, 100u);
  // The saved piece, pixel for pixel.
  QImage piece(QString::fromStdString(dir + "/hour_01.png"));
  ASSERT_EQ(piece.size(), QSize(10, 10));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // The blue pixel was set at (12, 33); less the piece's origin (10, 30) it lies at (2, 3).
      const QRgb want = x == 2 && y == 3 ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
      EXPECT_EQ(piece.pixel(x, y), want) << x << "," << y;
    }
  }
  ASSERT_EQ(r.written.GetSize(), 1);
  EXPECT_EQ(std::u16string(r.written.GetAt(0).GetString()), P("hour_01.png"));
  // Log line, Qt line in the stream (text mode: CR LF) and in the buffer (one tab less).
  ASSERT_FALSE(g_reports.empty());
  EXPECT_EQ(g_reports.back().text, u"Hour_01.png -> hour_01.png (1/Optimized : 100 x 100 -> 10 x 10)\r\n");
  EXPECT_EQ(g_reports.back().a, 0);
  EXPECT_EQ(g_reports.back().b, 2);
  EXPECT_EQ(g_context, &marker);
  // The "01" of the title becomes image number 1. The size counts 3 bytes a pixel: 10 * 10 * 3 =
  // 300 against 100 * 100 * 3 = 30000 for the full picture, a cut of 99.0%.
  const std::string qt =
      "\t\tui->clock->setHourImage(1, \":/res/hour_01.png\", 10, 30, 10, 10); //300 bytes (99.0% reduction)";
  EXPECT_EQ(r.source, qt + "\r\n");
  EXPECT_EQ(U8(std::u16string(r.append.GetString())), qt.substr(1) + "\n");
  EXPECT_EQ(r.embed, u"\t\t[Embed(source=\"hour_01.png\")] // 10x10\r\n\t\tprivate const Image3:Class;\r\n");
}

// An entry is named by its path below the given resource folder: res/img/a.png with the folder res
// becomes img/a.png.
TEST_F(ImageOptimize, SavedPiecesGoIntoTheZipUnderTheirRelativeNames) {
  CxImage bg = Filled(10, 10, Rgba(0, 0, 0));
  CxImage state = Filled(10, 10, Rgba(0, 0, 0));
  FillRect(state, 4, 4, 6, 6, Rgba(1, 1, 1));
  fs::create_directories(dir + "/res/img");
  const std::u16string zipPath = P("pack.zip");
  HZIP zip = ZipCreate(zipPath.c_str(), nullptr);
  ASSERT_NE(zip, nullptr);
  tagFSIZE one{1.0, 1.0};
  std::vector<RECT> rects;
  const std::u16string out = P("res/img/a.png");
  // Most outputs are null here, which shows that streams, buffers, counters and names are
  // optional; the piece still goes to disk and into the archive.
  GfxImageOptimize(nullptr, nullptr, nullptr, &bg, 0, &state, out.c_str(), nullptr, u"a.png", nullptr, nullptr,
                   nullptr, 0, -1, &one, nullptr, nullptr, nullptr, nullptr, &rects, nullptr, nullptr,
                   IMAGE_OPT_COMPARE_BG, FALSE, nullptr, nullptr, nullptr, nullptr, nullptr, SIZE{10, 10}, nullptr,
                   nullptr, nullptr, 7, 0, nullptr, nullptr, nullptr, nullptr, nullptr, P("res").c_str(), zip, FALSE,
                   FALSE, nullptr, 0, 0, u'_');
  // The archive's directory is written on closing, so the file can be read only after this.
  ASSERT_EQ(ZipClose(zip), 0u);
  const std::string bytes = ReadFile(dir + "/pack.zip");
  // The reader works on the memory of bytes, which must therefore outlive it.
  HZIP reader = ZipOpenBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()), nullptr);
  ASSERT_NE(reader, nullptr);
  ZIPENTRY e{};
  // Index -1 asks about the archive itself, and index then holds the number of entries.
  ASSERT_EQ(ZipGetItem(reader, -1, &e), 0u);
  EXPECT_EQ(e.index, 1);
  ASSERT_EQ(ZipGetItem(reader, 0, &e), 0u);
  EXPECT_EQ(std::u16string(e.name), u"img/a.png");
  UnzipClose(reader);
}

// Words in the title choose the kind of line: hour, min, sec or center. Without one of them Qt
// gets no line at all, while Android falls back to the general mBmps list. An unknown target such
// as 7 writes no code, yet the piece is still saved and counted.
TEST_F(ImageOptimize, PlatformLinesByTitleAndTarget) {
  CxImage bg = Filled(20, 20, Rgba(0, 0, 0));
  CxImage state = Filled(20, 20, Rgba(0, 0, 0));
  FillRect(state, 2, 4, 6, 7, Rgba(9, 9, 9));  // 4 x 3 at (2, 4)
  // The piece is 4 x 3. Qt counts 3 bytes a pixel, so 36 of 20 * 20 * 3 = 1200 bytes remain, a cut
  // of 97.0%; the Android lines count 4 bytes a pixel, which gives 48.
  const struct {
    const char16_t* title;
    int target;
    const char* source;
    const char* second;
  } cases[] = {
      {u"center.png", IMAGE_OPT_TARGET_QT,
       "\t\tui->clock->setOverlayImage(\":/res/p.png\", 2, 4, 4, 3); //36 bytes (97.0% reduction)\r\n", ""},
      {u"x_min_2.png", IMAGE_OPT_TARGET_QT,
       "\t\tui->clock->setMinuteImage(1, \":/res/p.png\", 2, 4, 4, 3); //36 bytes (97.0% reduction)\r\n", ""},
      {u"sec_1.png", IMAGE_OPT_TARGET_QT,
       "\t\tui->clock->setSecondImage(1, \":/res/p.png\", 2, 4, 4, 3); //36 bytes (97.0% reduction)\r\n", ""},
      {u"img_1.png", IMAGE_OPT_TARGET_QT, "", ""},
      {u"btn.png", IMAGE_OPT_TARGET_ANDROID,
       "\t\t\t_bmp = BitmapFactory.decodeResource(res, R.drawable.pre_p.png, mBmpOptions);\r\n"
       "\t\t\tif(mBgResized){\r\n"
       "\t\t\t\tmBmpPts.add(new Point((int)(2*mScaleX), (int)(4*mScaleY))); //4 x 3 * 4 = 48 bytes\r\n"
       "\t\t\t\t_bmp = getResizedBitmap(_bmp, mScaleX, mScaleY);\r\n"
       "\t\t\t}else mBmpPts.add(new Point(2, 4)); //4 x 3 * 4 = 48 bytes\r\n"
       "\t\t\tmBmps.add(_bmp);\r\n",
       "\t\t\tmBmpPts.add(new Point(2, 4)); //4 x 3 * 4 = 48 bytes\r\n"
       "\t\t\tmBmps.add(BitmapFactory.decodeResource(res, R.drawable.pre_p.png, mBmpOptions));\r\n"},
      {u"hours_2.png", IMAGE_OPT_TARGET_ANDROID,
       "\t\t\t_bmp = BitmapFactory.decodeResource(res, R.drawable.pre_p.png, mBmpOptions);\r\n"
       "\t\t\tif(mBgResized){\r\n"
       "\t\t\t\tmHourPts.add(new Point((int)(2*mScaleX), (int)(4*mScaleY))); //4 x 3\r\n"
       "\t\t\t\t_bmp = getResizedBitmap(_bmp, mScaleX, mScaleY);\r\n"
       "\t\t\t}else mHourPts.add(new Point(2, 4)); //4 x 3\r\n"
       "\t\t\tmHourBmps.add(_bmp);\r\n",
       "\t\t\tmHourPts.add(new Point(2, 4)); //4 x 3\r\n"
       "\t\t\tmHourBmps.add(BitmapFactory.decodeResource(res, R.drawable.pre_p.png, mBmpOptions));\r\n"},
      {u"center_mark.png", IMAGE_OPT_TARGET_ANDROID,
       "\t\t\tmCenterMarkBmp = BitmapFactory.decodeResource(res, R.drawable.pre_p.png, mBmpOptions);\r\n"
       "\t\t\tif(mBgResized){\r\n"
       "\t\t\t\tmCenterMarkPt = new Point((int)(2*mScaleX), (int)(4*mScaleY)); //4 x 3\r\n"
       "\t\t\t\tmCenterMarkBmp = getResizedBitmap(mCenterMarkBmp, mScaleX, mScaleY);\r\n"
       "\t\t\t}else mCenterMarkPt = new Point(2, 4); //4 x 3\r\n",
       "\t\t\tmCenterMarkPt = new Point(2, 4); //4 x 3\r\n"
       "\t\t\tmCenterMarkBmp = BitmapFactory.decodeResource(res, R.drawable.pre_p.png, mBmpOptions);\r\n"},
      {u"hour_1.png", 7, "", ""},
  };
  for (const auto& c : cases) {
    // All cases write to the same p.png, so the expected lines differ only by title and target.
    Run r = Core(&bg, state, "p.png", c.title, IMAGE_OPT_COMPARE_BG, FALSE, c.target);
    EXPECT_EQ(r.result, 1) << U8(c.title);
    EXPECT_EQ(r.source, c.source) << U8(c.title);
    EXPECT_EQ(r.android2, c.second) << U8(c.title);
  }
}

// When no piece is found the result is 0, and with notes switched on the embed text starts with a
// remark that says why. A state number from 0 up adds "s" and the number to the name and puts the
// empty bounds into the remark; -1 leaves both out.
TEST_F(ImageOptimize, NotesForIdenticalAndTransparentImages) {
  CxImage bg = Filled(8, 8, Rgba(1, 2, 3));
  CxImage same = Filled(8, 8, Rgba(1, 2, 3));
  Run r = Core(&bg, same, "same.png", u"same.png", IMAGE_OPT_COMPARE_BG, TRUE, IMAGE_OPT_TARGET_QT, 2);
  // The result counts pieces, not files: it is 0 although the whole image is written just the
  // same.
  EXPECT_EQ(r.result, 0);
  // rfind with start position 0 can match only at the very beginning, so this tests for a prefix
  // and lets more text follow.
  EXPECT_EQ(r.embed.rfind(u"\t\t// Image3s2 Bitmap's all pixels(-1,0,-1,0) are identical to background image;\r\n", 0),
            0u);
  // No piece: the whole image is what was saved.
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/same.png")).size(), QSize(8, 8));
  EXPECT_EQ(g_reports.back().text, u"same.png -> same.png (1/Not optimized : 8 x 8)\r\n");

  CxImage clear = Filled(8, 8, Rgba(0, 0, 0, 0));
  // Without a background only visibility decides, and a picture with alpha 0 everywhere has
  // nothing to show.
  r = Core(nullptr, clear, "clear.png", u"clear.png", 0, TRUE, IMAGE_OPT_TARGET_QT, 0);
  EXPECT_EQ(r.embed.rfind(u"\t\t// Image3s0 Bitmap's all pixels(-1,0,-1,0) are transparent. (* SKIPPED(NOT VISIBLE) "
                          u"*);\r\n",
                          0),
            0u);
  r = Core(&bg, same, "one.png", u"one.png", IMAGE_OPT_COMPARE_BG, TRUE, IMAGE_OPT_TARGET_QT, -1);
  EXPECT_EQ(r.embed.rfind(u"\t\t// Image3 Bitmap's all pixels are identical to background image;\r\n", 0), 0u);
}

TEST_F(ImageOptimize, TransparencyOffsetsPasteAndBmpOutput) {
  // Transparent pixels: with flag 2 never visible; without it only over a transparent background.
  CxImage bg = Filled(10, 10, Rgba(0, 0, 0, 0));
  // The background is opaque in its top half and transparent below, so the state can be laid over
  // both kinds.
  FillRect(bg, 0, 0, 10, 5, Rgba(50, 60, 70));
  CxImage state = Filled(10, 10, Rgba(0, 0, 0, 0));
  FillRect(state, 0, 0, 10, 5, Rgba(50, 60, 70));     // the background's top half
  FillRect(state, 0, 0, 3, 2, Rgba(9, 9, 9, 0));      // transparent over opaque background: differs
  FillRect(state, 6, 6, 8, 9, Rgba(200, 100, 0));     // opaque over transparent background
  state.SetPixelColor(9, 9, Rgba(1, 1, 1, 0));        // transparent over transparent: never
  // Two areas count: (0, 0) to (3, 2) and (6, 6) to (8, 9). Their common rectangle is 0, 0, 8, 9;
  // had the pixel at (9, 9) counted, it would reach 10, 10.
  Run r = Core(&bg, state, "t.png", u"t.png", IMAGE_OPT_COMPARE_BG, FALSE, 0);
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_EQ(r.rects[0].left, 0);
  EXPECT_EQ(r.rects[0].top, 0);
  EXPECT_EQ(r.rects[0].right, 8);
  EXPECT_EQ(r.rects[0].bottom, 9);
  // Now the transparent block at the top no longer counts and only the opaque 2 x 3 block is left.
  r = Core(&bg, state, "t2.png", u"t2.png", IMAGE_OPT_COMPARE_BG | IMAGE_OPT_NO_TRANSPARENT, FALSE, 0);
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_EQ(r.rects[0].left, 6);
  EXPECT_EQ(r.rects[0].top, 6);
  EXPECT_EQ(r.rects[0].right, 8);
  EXPECT_EQ(r.rects[0].bottom, 9);
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/t2.png")).size(), QSize(2, 3));

  // A small state image in the bottom-right corner of a larger background:
  // compared with the background under it, pasted onto it, written as BMP.
  CxImage big = Filled(30, 20, Rgba(10, 20, 30));
  FillRect(big, 22, 12, 30, 20, Rgba(90, 90, 90));
  CxImage corner = Filled(8, 8, Rgba(90, 90, 90));
  corner.SetPixelColor(3, 4, Rgba(255, 255, 0, 128));
  // The corner position is the difference of the sizes: 30 - 8 = 22 and 20 - 8 = 12.
  POINT offset{22, 12};
  r = Core(&big, corner, "c.png", u"c.png", IMAGE_OPT_COMPARE_BG | IMAGE_OPT_PASTE_ON_BG, FALSE, 0, -1, nullptr,
           &offset, IMAGE_OPT_OUTPUT_BMP);
  ASSERT_EQ(r.rects.size(), 1u);
  // Rectangles are given in the background's coordinates: pixel (3, 4) of the small image plus the
  // offset (22, 12) is (25, 16).
  EXPECT_EQ(r.rects[0].left, 25);
  EXPECT_EQ(r.rects[0].top, 16);
  EXPECT_EQ(r.rects[0].right, 26);
  EXPECT_EQ(r.rects[0].bottom, 17);
  // The BMP output type replaces the extension, so nothing may appear under the .png name.
  EXPECT_FALSE(fs::exists(dir + "/c.png"));
  QImage bmp(QString::fromStdString(dir + "/c.bmp"));
  ASSERT_EQ(bmp.size(), QSize(1, 1));
  // The half-transparent pixel has to be blended before saving, as the file carries no alpha.
  EXPECT_FALSE(bmp.hasAlphaChannel());
  const QColor got(bmp.pixel(0, 0));
  // Yellow at half strength over the grey background pixel under it.
  EXPECT_NEAR(got.red(), 172, 1);
  EXPECT_NEAR(got.green(), 172, 1);
  EXPECT_NEAR(got.blue(), 45, 1);
}

TEST_F(ImageOptimize, WholeImageKeptUnlessAskedAndCropOrigin) {
  CxImage state = Filled(6, 4, Rgba(7, 7, 7));
  const std::string path = dir + "/whole.png";
  ASSERT_TRUE(state.Save(U16(path).c_str(), CXIMAGE_FORMAT_PNG));
  // The state is loaded from the very path that is later given as output, so saving the whole
  // image would only write the file over itself.
  CxImage loaded;
  ASSERT_TRUE(loaded.Load(U16(path).c_str(), CXIMAGE_FORMAT_PNG));
  const std::string before = ReadFile(path);
  Run r = Core(nullptr, loaded, "whole.png", u"whole.png", 0, TRUE, 0);
  EXPECT_EQ(ReadFile(path), before);
  // An image left as it is does not enter the list of written files, and the count in the log line
  // is 0, whereas the whole image written in the notes test reports 1.
  EXPECT_EQ(r.written.GetSize(), 0);
  EXPECT_EQ(g_reports.back().text, u"whole.png -> whole.png (0/Not optimized : 6 x 4)\r\n");
  EXPECT_FALSE(fs::exists(path + ".bak"));
  // With a crop origin the picture is cut from there and replaces the file (the old one kept as .bak).
  POINT crop{2, 1};
  r = Core(nullptr, loaded, "whole.png", u"whole.png", 0, TRUE, 0, -1, nullptr, nullptr, 7, &crop);
  // Cutting from (2, 1) leaves 6 - 2 = 4 by 4 - 1 = 3 pixels.
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(4, 3));
  EXPECT_EQ(ReadFile(path + ".bak"), before);
  // The new picture is first written under .new; after a successful exchange that name must be
  // gone.
  EXPECT_FALSE(fs::exists(path + ".new"));
}

// Replacing a file goes through interim names, and a failure at one of the steps must leave the
// target and its backup with their old contents.
TEST_F(ImageOptimize, FileReplacementKeepsOneBackup) {
  const std::string target = dir + "/r.png";
  WriteFile(target, "first");
  WriteFile(target + ".bak", "older");
  CxImage img = Filled(3, 3, Rgba(1, 2, 3));
  tagFSIZE one{1.0, 1.0};
  // Starts with a value the function does not hand out, so the 0 below proves that it was written.
  int decided = 9;
  EXPECT_NE(GfxImageSaveWithResizeRatio(nullptr, &img, &one, U16(target).c_str(), 7, -1, &decided, FALSE, 0), 0);
  EXPECT_EQ(decided, 0);
  // Only one generation is kept: the replaced file takes the place of the older backup.
  EXPECT_EQ(ReadFile(target + ".bak"), "first");
  EXPECT_FALSE(fs::exists(target + ".new"));
  EXPECT_EQ(QImage(QString::fromStdString(target)).size(), QSize(3, 3));
  // The current file cannot be moved aside (a folder holds its interim name):
  // the target and its backup stay as they were and no new file is left.
  const std::string current = ReadFile(target);
  // A file can't be renamed onto a folder, and the inner folder keeps this one from being empty,
  // so the step that moves the current file aside fails.
  fs::create_directories(target + ".old~/in");
  EXPECT_EQ(GfxImageSaveWithResizeRatio(nullptr, &img, &one, U16(target).c_str(), 7, -1, nullptr, FALSE, 0), 0);
  EXPECT_EQ(ReadFile(target), current);
  EXPECT_EQ(ReadFile(target + ".bak"), "first");
  EXPECT_FALSE(fs::exists(target + ".new"));
  // A target that cannot be written leaves everything as it was.
  const std::string blocked = dir + "/blocked";
  fs::create_directories(blocked);
  const std::string inBlocked = blocked + "/x.png";
  WriteFile(inBlocked, "keep");
  chmod(blocked.c_str(), 0500);
  // An account with full rights can write in spite of mode 0500; access then succeeds and the
  // check is left out instead of failing.
  if (!fs::exists(blocked + "/probe") && ::access(blocked.c_str(), W_OK) != 0) {
    EXPECT_EQ(GfxImageSaveWithResizeRatio(nullptr, &img, &one, U16(inBlocked).c_str(), 7, -1, nullptr, FALSE, 0), 0);
    EXPECT_EQ(ReadFile(inBlocked), "keep");
  }
  // Write permission is given back so that the folder can be emptied again.
  chmod(blocked.c_str(), 0700);
}

// The reported decision is 1 when the picture was scaled, 0 when it keeps its size and -1 when the
// ratio can't be used. Only the last argument but two of each case and the ratio matter; the file
// is saved in all four.
TEST_F(ImageOptimize, SaveWithRatioDecidesScalesAndUpdatesTheControl) {
  CxImage img = Filled(40, 20, Rgba(10, 200, 10));
  ui_res_info_s* ctrl = GfxNewUIResInfo();
  ctrl->pos_orig = POINT{10, 20};
  ctrl->size_orig = SIZE{40, 20};
  // 1.00005 is close enough to 1 to count as no scaling. A ratio with a 0 in it is unusable, so
  // the picture is saved at its own size. In the last case resize is 0, which forbids scaling
  // although the ratio is 2.
  const struct {
    double cx, cy;
    int resize, decided;
    int w, h;
  } cases[] = {
      {1.00005, 1.0, -1, 0, 40, 20},
      {1.5, 1.5, -1, 1, 60, 30},
      {0.0, 1.5, -1, -1, 40, 20},
      {2.0, 2.0, 0, 0, 40, 20},
  };
  int n = 0;
  for (const auto& c : cases) {
    tagFSIZE ratio{c.cx, c.cy};
    int decided = 7;
    const std::string path = dir + "/s" + std::to_string(n++) + ".png";
    EXPECT_NE(GfxImageSaveWithResizeRatio(ctrl, &img, &ratio, U16(path).c_str(), 7, c.resize, &decided, FALSE, 0), 0);
    EXPECT_EQ(decided, c.decided) << c.cx;
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(c.w, c.h)) << c.cx;
  }
  // The same record went through all four cases, so these values prove that only the 1.5 case
  // changed it: 10 and 20 became 15 and 30, 40 x 20 became 60 x 30.
  EXPECT_EQ(ctrl->pos_orig.x, 15);
  EXPECT_EQ(ctrl->pos_orig.y, 30);
  EXPECT_EQ(ctrl->size_orig.cx, 60);
  EXPECT_EQ(ctrl->size_orig.cy, 30);
  // Frame: a one-pixel border in the colour.
  tagFSIZE one{1.0, 1.0};
  // The frame is drawn over the outermost pixels and does not enlarge the picture, so (39, 19) is
  // still its last corner.
  ASSERT_NE(GfxImageSaveWithResizeRatio(nullptr, &img, &one, P("f.png").c_str(), 7, -1, nullptr, TRUE, RGB(255, 0, 0)),
            0);
  QImage framed(QString::fromStdString(dir + "/f.png"));
  EXPECT_EQ(framed.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(framed.pixel(39, 19), qRgb(255, 0, 0));
  EXPECT_EQ(framed.pixel(20, 0), qRgb(255, 0, 0));
  EXPECT_EQ(framed.pixel(20, 10), qRgb(10, 200, 10));
  // Missing pieces: nothing saved, the switch still told.
  int decided = 5;
  // Without a ratio the save is refused, in contrast to the unusable ratio 0.0 above, which still
  // saved the picture at its own size.
  EXPECT_EQ(GfxImageSaveWithResizeRatio(nullptr, &img, nullptr, P("n.png").c_str(), 7, -1, &decided, FALSE, 0), 0);
  EXPECT_EQ(decided, -1);
  EXPECT_EQ(GfxImageSaveWithResizeRatio(nullptr, nullptr, &one, P("n.png").c_str(), 7, -1, nullptr, FALSE, 0), 0);
  EXPECT_EQ(GfxImageSaveWithResizeRatio(nullptr, &img, &one, nullptr, 7, -1, nullptr, FALSE, 0), 0);
  EXPECT_FALSE(fs::exists(dir + "/n.png"));
  GfxFreeUIResInfo(ctrl);
}

// The piece is cut first and scaled afterwards, so the rectangle must follow: x from 10 and 20
// times 1.5 to 15 and 30, y from 30 and 40 times 2 to 60 and 80. Size and embed remark then agree
// on 15 x 20.
TEST_F(ImageOptimize, ScaledSaveScalesTheReturnedRectangle) {
  CxImage bg = Filled(100, 100, Rgba(0, 0, 0));
  CxImage state = Filled(100, 100, Rgba(0, 0, 0));
  FillRect(state, 10, 30, 20, 40, Rgba(255, 255, 255));
  tagFSIZE ratio{1.5, 2.0};
  Run r = Core(&bg, state, "sc.png", u"sc.png", IMAGE_OPT_COMPARE_BG, FALSE, 0, -1, &ratio);
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_EQ(r.rects[0].left, 15);
  EXPECT_EQ(r.rects[0].top, 60);
  EXPECT_EQ(r.rects[0].right, 30);
  EXPECT_EQ(r.rects[0].bottom, 80);
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/sc.png")).size(), QSize(15, 20));
  EXPECT_EQ(r.embed, u"\t\t[Embed(source=\"sc.png\")] // 15x20\r\n\t\tprivate const Image3:Class;\r\n");
}

// Result 1 stands for visible bounds, 2 for difference bounds and 0 for nothing found. The edges
// are inclusive, unlike the rectangles of the optimiser itself.
TEST_F(ImageOptimize, BoundsFunctions) {
  CxImage bg = Filled(20, 10, Rgba(5, 5, 5));
  // The transparent pixels have the background's colour but another alpha, so they count as
  // different, which stretches the difference bounds over the whole picture.
  CxImage img = Filled(20, 10, Rgba(5, 5, 5, 0));
  FillRect(img, 2, 1, 6, 4, Rgba(5, 5, 5, 255));  // visible 2..5 x 1..3 (same colour, other alpha)
  // Values outside the picture, so an edge that is never written shows up.
  RECT out{-7, -7, -7, -7};
  // Visible bounds (area 3 x 2 = 6) against the difference bounds over the whole image (19 x 9).
  EXPECT_EQ(GfxGetOptimizedRect2(&bg, &img, 0, 0, 0, 0, &out, FALSE, 0), 1);
  EXPECT_EQ(out.left, 2);
  EXPECT_EQ(out.right, 5);
  EXPECT_EQ(out.top, 1);
  EXPECT_EQ(out.bottom, 3);
  EXPECT_EQ(GfxGetOptimizedRect2(&bg, &img, 0, 0, 0, 0, &out, TRUE, 0), 1);
  // With the switch set, rows are turned round as height less row: 10 - 3 = 7 and 10 - 1 = 9.
  EXPECT_EQ(out.top, 7);
  EXPECT_EQ(out.bottom, 9);
  // An opaque image that differs in a block: the difference bounds (library rows from the bottom).
  CxImage opaque = Filled(20, 10, Rgba(5, 5, 5));
  FillRect(opaque, 4, 2, 9, 5, Rgba(200, 0, 0));
  // Being opaque, the picture is visible everywhere, so this time the difference bounds are the
  // smaller area and the result is 2.
  EXPECT_EQ(GfxGetOptimizedRect(&bg, &opaque, RECT{0, 0, 20, 10}, &out, FALSE, 0), 2);
  EXPECT_EQ(out.left, 4);
  EXPECT_EQ(out.right, 8);
  EXPECT_EQ(out.top, 5);     // rows 2..4 from the top are library rows 7..5
  EXPECT_EQ(out.bottom, 7);
  // Identical: nothing found. Without a background: visible bounds.
  CxImage same = Filled(20, 10, Rgba(5, 5, 5));
  // The picture is visible everywhere, yet without a difference from the background nothing is
  // reported.
  EXPECT_EQ(GfxGetOptimizedRect2(&bg, &same, 0, 0, 0, 0, &out, FALSE, 0), 0);
  // The visible block starts at column 2, but the searched region starts at 3 and cuts the left
  // edge there.
  EXPECT_EQ(GfxGetOptimizedRect2(nullptr, &img, 3, 0, 10, 10, &out, FALSE, 0), 1);
  EXPECT_EQ(out.left, 3);
  CxImage clear = Filled(4, 4, Rgba(0, 0, 0, 0));
  EXPECT_EQ(GfxGetOptimizedRect2(nullptr, &clear, 0, 0, 0, 0, &out, FALSE, 0), 0);
  EXPECT_EQ(GfxGetOptimizedRect2(nullptr, nullptr, 0, 0, 0, 0, &out, FALSE, 0), 0);

  // Colour limit: red + green * 256 + blue * 65536 below the limit.
  CxImage white = Filled(10, 8, Rgba(255, 255, 255));
  FillRect(white, 1, 2, 4, 3, Rgba(0, 0, 0));
  white.SetPixelColor(7, 6, Rgba(0, 0, 1));  // 65536: not below 65536
  // Only the black strip is below the limit: columns 1 to 3 in the single row 2.
  EXPECT_EQ(GfxGetOptimizedRect3(&white, &out, 65536, FALSE, 0, 0, 0, 0), 1);
  EXPECT_EQ(out.left, 1);
  EXPECT_EQ(out.right, 3);
  EXPECT_EQ(out.top, 2);
  EXPECT_EQ(out.bottom, 2);
  // A limit higher by one takes in the pixel at (7, 6), and the rows 2 to 6 are then given counted
  // from the bottom.
  EXPECT_EQ(GfxGetOptimizedRect3(&white, &out, 65537, TRUE, 0, 0, 0, 0), 1);
  EXPECT_EQ(out.right, 7);
  EXPECT_EQ(out.top, 1);     // 8 - 1 - 6
  EXPECT_EQ(out.bottom, 5);  // 8 - 1 - 2
  // A limit of 1 accepts pure black only, and there is none from column 5 on.
  EXPECT_EQ(GfxGetOptimizedRect3(&white, &out, 1, FALSE, 5, 0, 0, 0), 0);

  long black = -1, whites = -1;
  // The return value is the share of white pixels: 80 less 3 black and 1 blue leaves 76.
  EXPECT_DOUBLE_EQ(GfxGetBlackOrWhitePixelCount(&white, 0, 0, 10, 8, &black, &whites, FALSE), 76.0 / 80.0);
  EXPECT_EQ(black, 3);
  EXPECT_EQ(whites, 76);
  // Rows count from the bottom here, so row 5 is 8 - 1 - 5 = 2 from the top, with 3 black and 7
  // white pixels.
  EXPECT_DOUBLE_EQ(GfxGetBlackOrWhitePixelCount(&white, 0, 5, 10, 1, &black, &whites, TRUE), 0.7);  // row 2 from top
  EXPECT_EQ(black, 3);
  // An empty region gives 0.0 instead of a division by zero and sets both counters back to 0.
  EXPECT_DOUBLE_EQ(GfxGetBlackOrWhitePixelCount(&white, 0, 0, 0, 8, &black, &whites, FALSE), 0.0);
  EXPECT_EQ(black, 0);
  EXPECT_EQ(whites, 0);
  // Outside the picture nothing is counted (it is not black).
  EXPECT_DOUBLE_EQ(GfxGetBlackOrWhitePixelCount(&white, 8, 0, 4, 1, &black, &whites, FALSE), 0.5);
  EXPECT_EQ(black, 0);
}

// The images are smaller than the background and are placed in its bottom-right corner: 1080 - 480
// = 600 and 1920 - 800 = 1120. The first block at (10, 20) therefore appears at (610, 1140) in the
// generated line.
TEST_F(ImageOptimize, FileListOffsetsFlagsTitlesAndTotals) {
  const std::string src = dir + "/src";
  fs::create_directories(src + "/hour");
  CxImage bg = Filled(1080, 1920, Rgba(0, 0, 0));
  CxImage a = Filled(480, 800, Rgba(0, 0, 0, 0));
  FillRect(a, 10, 20, 14, 22, Rgba(255, 255, 255));
  ASSERT_TRUE(a.Save(U16(src + "/hour/01.png").c_str(), CXIMAGE_FORMAT_PNG));
  CxImage b = Filled(480, 800, Rgba(0, 0, 0, 0));
  FillRect(b, 0, 0, 2, 3, Rgba(1, 1, 1));
  ASSERT_TRUE(b.Save(U16(src + "/plain_7.png").c_str(), CXIMAGE_FORMAT_PNG));
  ASSERT_TRUE(b.Save(U16(src + "/bg.png").c_str(), CXIMAGE_FORMAT_PNG));
  // A name on the list that can't be loaded must be passed over without stopping the rest.
  WriteFile(src + "/broken.png", "not a picture");

  std::vector<std::u16string> keep = {u"bg.png", u"hour\\01.png", u"broken.png", u"plain_7.png"};
  std::vector<TCHAR*> names;
  // The list holds pointers into the strings of keep, so keep must not change while names is in
  // use.
  for (auto& n : keep) names.push_back(n.data());
  ui_res_info_s* ctrl = GfxNewUIResInfo();
  const std::string srcPath = dir + "/qt.cpp";
  FILE* out = tfopen(U16(srcPath).c_str(), u"wt");
  CString append;
  ULONGLONG total = 0;
  tagFSIZE one{1.0, 1.0};
  const std::u16string base = U16(src), outDir = U16(dir + "/out");
  // The background's name is given in other letter case than in the list and must still be
  // recognised, so that it is not treated as a state image.
  const int n = GfxImageOptimizeByFileList(out, nullptr, nullptr, &append, 0, ctrl, &names, &bg, u"BG.PNG", &one,
                                           nullptr, base.c_str(), nullptr, outDir.c_str(), nullptr, nullptr, nullptr,
                                           nullptr, u"app", 0, FALSE, 7, 0, nullptr, &total, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, FALSE, FALSE, nullptr, 0, IMAGE_OPT_TARGET_QT, u'_');
  std::fclose(out);
  // Four names go in: the background is skipped and the broken file fails, which leaves two.
  EXPECT_EQ(n, 2);
  // The total counts the pixels of the pieces: 4 * 2 and 2 * 3.
  EXPECT_EQ(total, 8u + 6u);
  // The offset of the first file (600, 1120) holds for both; flags 2 came from the first file's bounds.
  EXPECT_EQ(ReadFile(srcPath),
            "\t\tui->->setHourImage(1, \":/res/app_hour_01.png\", 610, 1140, 4, 2); //24 bytes (100.0% reduction)\r\n");
  // The subfolder is folded into the file name: "app", "hour" and "01" are joined with the
  // separator passed as the last argument.
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/out/app_hour_01.png")).size(), QSize(4, 2));
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/out/app_plain_7.png")).size(), QSize(2, 3));
  EXPECT_FALSE(fs::exists(dir + "/out/app_bg.png"));
  // Every name reported (a = 2, b = 2), the skipped one too.
  std::vector<std::u16string> listed;
  // Picks the name reports out of all others by their two numbers and compares them in the order
  // of the list.
  for (const Seen& s : g_reports) {
    if (s.a == 2 && s.b == 2) listed.push_back(s.text);
  }
  EXPECT_EQ(listed, keep);
  // A null list returns 0 before anything is done.
  EXPECT_EQ(GfxImageOptimizeByFileList(nullptr, nullptr, nullptr, nullptr, 0, ctrl, nullptr, &bg, nullptr, &one,
                                       nullptr, base.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, 1, FALSE, 7, 0, nullptr, &total, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, FALSE, FALSE, nullptr, 0, 5, u'_'),
            0);
  GfxFreeUIResInfo(ctrl);
}

// The folder of the control's image_path, btn, must appear in the resource list, in the generated
// line and below the output folder, although the source file itself lies directly in src.
TEST_F(ImageOptimize, QtFolderLayoutListsResourcesAndKeepsTheImageFolder) {
  fs::create_directories(dir + "/src/btn");
  CxImage bg = Filled(20, 20, Rgba(0, 0, 0));
  CxImage a = Filled(20, 20, Rgba(0, 0, 0));
  FillRect(a, 5, 6, 8, 8, Rgba(3, 3, 3));
  ASSERT_TRUE(a.Save(U16(dir + "/src/hour_2.png").c_str(), CXIMAGE_FORMAT_PNG));
  std::u16string name = u"hour_2.png";
  std::vector<TCHAR*> names = {name.data()};
  ui_res_info_s* ctrl = GfxNewUIResInfo();
  const std::u16string imagePath = u"btn\\hour_*.png";
  // The strings are allocated with room for the end mark, which calloc has already set to zero;
  // the record takes them over and GfxFreeUIResInfo releases it at the end.
  ctrl->image_path = static_cast<TCHAR*>(calloc(imagePath.size() + 1, sizeof(TCHAR)));
  std::copy(imagePath.begin(), imagePath.end(), ctrl->image_path);
  const std::u16string var = u"clock";
  ctrl->var_name = static_cast<TCHAR*>(calloc(var.size() + 1, sizeof(TCHAR)));
  std::copy(var.begin(), var.end(), ctrl->var_name);
  const std::string qrcPath = dir + "/res.qrc", srcPath = dir + "/ui.cpp";
  // Opened in binary mode, so its line ends in a bare line feed, while the source stream below, in
  // text mode, ends in CR LF.
  FILE* qrc = tfopen(U16(qrcPath).c_str(), u"w+b");
  FILE* src = tfopen(U16(srcPath).c_str(), u"wt");
  ULONGLONG total = 0;
  tagFSIZE one{1.0, 1.0};
  EXPECT_EQ(GfxImageOptimizeByFileList(src, nullptr, qrc, nullptr, 5, ctrl, &names, &bg, u"bg.png", &one, nullptr,
                                       U16(dir + "/src").c_str(), nullptr, U16(dir + "/out").c_str(), nullptr, nullptr,
                                       nullptr, u"img", nullptr, IMAGE_OPT_COMPARE_BG, FALSE, 7, 0, nullptr, &total,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, FALSE, FALSE, nullptr, 0,
                                       IMAGE_OPT_TARGET_QT, u'_'),
            1);
  std::fclose(qrc);
  std::fclose(src);
  EXPECT_EQ(ReadFile(qrcPath), "\t\t<file>res/img/btn/hour_2.png</file>\n");
  // The block from (5, 6) to (8, 8) is 3 x 2 pixels: 18 of 1200 bytes at 3 a pixel, hence the
  // 98.5% in the line below.
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/out/img/btn/hour_2.png")).size(), QSize(3, 2));
  EXPECT_EQ(ReadFile(srcPath),
            "\t\tui->clock->setHourImage(2, \":/res/btn/hour_2.png\", 5, 6, 3, 2); //18 bytes (98.5% reduction)\r\n");
  EXPECT_EQ(total, 6u);
  GfxFreeUIResInfo(ctrl);
}

// With no output folder the pieces go next to the sources. The piece then gets "_n" before its
// extension, so btn.png stays byte for byte as it was.
TEST_F(ImageOptimize, FileListNeverWritesOverItsSource) {
  CxImage a = Filled(10, 10, Rgba(0, 0, 0, 0));
  FillRect(a, 1, 1, 3, 3, Rgba(9, 9, 9));
  ASSERT_TRUE(a.Save(U16(dir + "/btn.png").c_str(), CXIMAGE_FORMAT_PNG));
  const std::string before = ReadFile(dir + "/btn.png");
  std::u16string name = u"btn.png";
  std::vector<TCHAR*> names = {name.data()};
  ULONGLONG total = 0;
  tagFSIZE one{1.0, 1.0};
  EXPECT_EQ(GfxImageOptimizeByFileList(nullptr, nullptr, nullptr, nullptr, 2, nullptr, &names, nullptr, u"bg.png", &one,
                                       nullptr, U16(dir).c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, IMAGE_OPT_NO_TRANSPARENT, TRUE, 7, 0, nullptr, &total, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, FALSE, FALSE, nullptr, 0, 0, u'_'),
            1);
  EXPECT_EQ(ReadFile(dir + "/btn.png"), before);
  // The visible block from (1, 1) to (3, 3) is 2 x 2 pixels, which is also the total of 4 below.
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/btn_n.png")).size(), QSize(2, 2));
  EXPECT_EQ(total, 4u);
}

TEST_F(ImageOptimize, ResizeFolderByBoxesAndProgress) {
  // A folder whose name fits the pattern: it must be neither resized nor counted among the files.
  fs::create_directories(dir + "/in/sub.png");
  ASSERT_TRUE(Filled(800, 480, Rgba(1, 2, 3)).Save(P("in/a.png").c_str(), CXIMAGE_FORMAT_PNG));
  ASSERT_TRUE(Filled(100, 50, Rgba(1, 2, 3)).Save(P("in/b.png").c_str(), CXIMAGE_FORMAT_PNG));
  WriteFile(dir + "/in/c.png", "broken");
  const Box_s from{0, 0, 800, 480}, to{0, 0, 1280, 720};
  // The folder out does not exist yet and is made by the call. The result counts the pictures
  // written, so the broken one is missing from it.
  EXPECT_EQ(GfxResizeImageFiles(u"in\\*.png", u"out/*.png", U16(dir).c_str(), &from, &to, nullptr, nullptr), 2);
  // A picture of exactly the first box's size takes the second box's size, even though the two
  // sides scale by 1.6 and 1.5.
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/out/a.png")).size(), QSize(1280, 720));
  // Another size keeps its proportions and uses the width's factor 1280 / 800 = 1.6 for both
  // sides: 50 becomes 80, not 75.
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/out/b.png")).size(), QSize(160, 80));
  EXPECT_FALSE(fs::exists(dir + "/out/c.png"));
  std::vector<int> codes;
  for (const Seen& s : g_reports) codes.push_back(s.b);
  // Three files count, so the steps are 100 / 3 = 33 and 200 / 3 = 66. The broken third file sends
  // no report, and the folder sub.png would have made the steps 25 and 50.
  EXPECT_EQ(codes, (std::vector<int>{IMAGE_WORK_PROGRESS + 33, IMAGE_WORK_PROGRESS + 66}));
  // Equal boxes copy the files as they are; a missing or empty argument does nothing.
  EXPECT_EQ(GfxResizeImageFiles(u"in\\*.png", u"copy", U16(dir).c_str(), &from, &from, nullptr, nullptr), 2);
  // Compared byte by byte, which a picture loaded and saved anew need not pass.
  EXPECT_EQ(ReadFile(dir + "/copy/a.png"), ReadFile(dir + "/in/a.png"));
  const Box_s zero{0, 0, 0, 0};
  // A target box without extent is refused, as is an empty pattern or a missing box.
  EXPECT_EQ(GfxResizeImageFiles(u"in\\*.png", u"z", U16(dir).c_str(), &from, &zero, nullptr, nullptr), 0);
  EXPECT_EQ(GfxResizeImageFiles(u"", u"z", U16(dir).c_str(), &from, &to, nullptr, nullptr), 0);
  EXPECT_EQ(GfxResizeImageFiles(u"in\\*.png", u"z", U16(dir).c_str(), nullptr, &to, nullptr, nullptr), 0);
  // Without a callback nothing is reported.
  g_reports.clear();
  EXPECT_EQ(GfxImageWorkSetCallbackPtr(nullptr, nullptr, nullptr), nullptr);
  // The work is done as before without a callback; only the reports are gone.
  EXPECT_EQ(GfxResizeImageFiles(u"in\\*.png", u"out2", U16(dir).c_str(), &from, &to, nullptr, nullptr), 2);
  EXPECT_TRUE(g_reports.empty());
}

// The external program works on a saved piece and writes its result beside it under a "_n" name.
// Only a successful run with an output replaces the piece; in the other cases the unreduced piece
// stays and the optimiser still returns 1.
TEST_F(ImageOptimize, ColourReductionRunsTheProgramFromAnArgumentVector) {
  CxImage bg = Filled(10, 10, Rgba(0, 0, 0));
  CxImage state = Filled(10, 10, Rgba(0, 0, 0));
  FillRect(state, 0, 0, 2, 2, Rgba(255, 0, 0));
  ASSERT_TRUE(Filled(1, 1, Rgba(0, 255, 0)).Save(P("reduced.png").c_str(), CXIMAGE_FORMAT_PNG));
  // The stand-in records its arguments one a line and leaves the prepared output.
  const std::string tool = dir + "/reduce tool";
  // The eighth argument is the output path; the script copies a prepared 1 x 1 picture there,
  // which can't be mistaken for the 2 x 2 piece.
  WriteFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + dir + "/args.txt\"\ncp \"" + dir +
                      "/reduced.png\" \"$8\"\n");
  // A file just written has no execute permission, and without it the script could not be started.
  chmod(tool.c_str(), 0755);
  tagFSIZE one{1.0, 1.0};
  // Every run cuts the same 2 x 2 piece; only the program, the output name and the number of
  // colours change.
  const auto run = [&](const std::u16string& program, const std::string& out, int colours) {
    std::vector<RECT> rects;
    const std::u16string path = P(out);
    return GfxImageOptimize(nullptr, nullptr, nullptr, &bg, 0, &state, path.c_str(), nullptr, u"x.png", nullptr,
                            nullptr, nullptr, 0, -1, &one, nullptr, nullptr, nullptr, nullptr, &rects, nullptr,
                            nullptr, IMAGE_OPT_COMPARE_BG, FALSE, nullptr, nullptr, nullptr, nullptr, nullptr,
                            SIZE{10, 10}, nullptr, nullptr, nullptr, 7, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, FALSE, TRUE, program.c_str(), colours, 0, u'_');
  };
  // 999 colours are more than allowed and come down to 256 in the recorded arguments.
  EXPECT_EQ(run(U16(tool), "piece.png", 999), 1);
  const std::string piece = dir + "/piece.png";
  EXPECT_EQ(ReadFile(dir + "/args.txt"), "-depth\n8\n-dither\nFloydSteinberg\n-colors\n256\n" + piece + "\n" + dir +
                                             "/piece_n.png\n");
  // The reduced file has taken the piece's name, so its interim "_n" name must be gone.
  EXPECT_EQ(ReadFile(piece), ReadFile(dir + "/reduced.png"));
  EXPECT_FALSE(fs::exists(dir + "/piece_n.png"));
  // The lower end is held too: 3 is raised to 64.
  EXPECT_EQ(run(U16(tool), "p2.png", 3), 1);
  EXPECT_NE(ReadFile(dir + "/args.txt").find("-colors\n64\n"), std::string::npos);

  // A missing program: reported, the piece kept unreduced.
  g_reports.clear();
  EXPECT_EQ(run(P("no-such-tool"), "kept.png", 64), 1);
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/kept.png")).size(), QSize(2, 2));
  bool told = false;
  // Any report that holds these words will do, as the piece's own log line may come before or
  // after it.
  for (const Seen& s : g_reports) told = told || s.text.find(u"not found") != std::u16string::npos;
  EXPECT_TRUE(told);
  // A program that leaves no output: the piece stays.
  const std::string idle = dir + "/idle";
  WriteFile(idle, "#!/bin/sh\nexit 3\n");
  chmod(idle.c_str(), 0755);
  EXPECT_EQ(run(U16(idle), "kept2.png", 64), 1);
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/kept2.png")).size(), QSize(2, 2));
  // A program that fails after it began its output (a cut file, an error
  // status): the piece stays unreduced and the broken output goes.
  const std::string broken = dir + "/broken";
  WriteFile(broken, "#!/bin/sh\nprintf 'half' > \"$8\"\nexit 1\n");
  chmod(broken.c_str(), 0755);
  // Output exists here, so its presence alone must not be enough to accept it; the exit status
  // decides.
  EXPECT_EQ(run(U16(broken), "kept3.png", 64), 1);
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/kept3.png")).size(), QSize(2, 2));
  EXPECT_FALSE(fs::exists(dir + "/kept3_n.png"));
}

// A missing, empty or unreadable input gives -1 before anything is written. A processed picture
// gives 0, which is not the number of pieces.
TEST_F(ImageOptimize, SingleFileFailuresAndItsMultiImageForm) {
  EXPECT_EQ(GfxImageOptimizeByFilePath(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr,
                                       nullptr, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, 0),
            -1);
  EXPECT_EQ(GfxImageOptimizeByFilePath(nullptr, u"", nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr,
                                       nullptr, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, 0),
            -1);
  WriteFile(dir + "/junk.png", "junk");
  // Three ways to fail: no file at all, a file that is no picture, and a folder.
  for (const std::string& bad : {dir + "/none.png", dir + "/junk.png", dir}) {
    EXPECT_EQ(GfxImageOptimizeByFilePath(nullptr, U16(bad).c_str(), nullptr, nullptr, 0, nullptr, 0, 0, 1, 1, nullptr,
                                         nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, 0),
              -1)
        << bad;
  }
  // A picture with a transparent border, cut by transparency into the output path.
  CxImage img = Filled(12, 9, Rgba(0, 0, 0, 0));
  FillRect(img, 3, 2, 7, 5, Rgba(0, 0, 200));
  ASSERT_TRUE(img.Save(P("pic.png").c_str(), CXIMAGE_FORMAT_PNG));
  tagFSIZE one{1.0, 1.0};
  CxImage bg = Filled(12, 9, Rgba(0, 0, 0, 0));
  // The folder cut does not exist yet, and the call still returns 0, so the result does not tell
  // whether the piece reached the disk.
  EXPECT_EQ(GfxImageOptimizeByFilePath(nullptr, P("pic.png").c_str(), nullptr, nullptr, 0, &bg, 0, 0,
                                       IMAGE_OPT_NO_TRANSPARENT, 0, nullptr, &one, P("cut/out.png").c_str(),
                                       IMAGE_OPT_OUTPUT_BMP, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, 0),
            0);
  // Once the folder exists the same call leaves its file, which is checked below.
  fs::create_directories(dir + "/cut");
  EXPECT_EQ(GfxImageOptimizeByFilePath(nullptr, P("pic.png").c_str(), nullptr, nullptr, 0, &bg, 0, 0,
                                       IMAGE_OPT_NO_TRANSPARENT, 0, nullptr, &one, P("cut/out.png").c_str(),
                                       IMAGE_OPT_OUTPUT_BMP, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, 0),
            0);
  QImage out(QString::fromStdString(dir + "/cut/out.bmp"));
  // The visible block from (3, 2) to (7, 5) is 4 x 3 pixels.
  ASSERT_EQ(out.size(), QSize(4, 3));
  // The mask drops the alpha byte, leaving red, green and blue; 200 in blue is 0xC8.
  EXPECT_EQ(out.pixel(0, 0) & 0xFFFFFF, 0x0000C8u);
  ASSERT_FALSE(g_reports.empty());
  // The log gives the output relative to the picture's folder and with its final extension, .bmp
  // instead of the .png that was passed.
  EXPECT_EQ(g_reports.back().text, u"pic.png -> cut/out.bmp (1/Optimized : 12 x 9 -> 4 x 3)\r\n");
}

}  // namespace
