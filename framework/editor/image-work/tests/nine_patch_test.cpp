// Nine-patch frames: the reader over a table of frames, round trips through
// the writers for each alignment, the canvas forms and the batch writer's files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/kits/ximage.h"
#include "ui_nine_patch.h"

namespace {

constexpr RGBQUAD kGrey{100, 110, 120, 255};

// A framed image: inner pixels grey, opaque; frame lines from texts the length
// of the line (corners included): '.' clear, '#' black mark, 'h' half-alpha
// black, 'r' opaque red, 'w' opaque white. Columns are written top to bottom.
CxImage Framed(const std::string& top, const std::string& left, const std::string& bottom,
               const std::string& right) {
  const long w = static_cast<long>(top.size()), h = static_cast<long>(left.size());
  CxImage img;
  img.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG);
  for (long y = 1; y < h - 1; ++y)
    for (long x = 1; x < w - 1; ++x) img.SetPixelColor(x, y, kGrey);
  auto put = [&](long x, long y, char c) {
    RGBQUAD q{0, 0, 0, 0};
    if (c == '#') q = {0, 0, 0, 255};
    if (c == 'h') q = {0, 0, 0, 128};
    if (c == 'r') q = {0, 0, 255, 255};
    if (c == 'w') q = {255, 255, 255, 255};
    img.SetPixelColor(x, y, q);
  };
  for (long x = 0; x < w; ++x) put(x, 0, top[static_cast<size_t>(x)]), put(x, h - 1, bottom[static_cast<size_t>(x)]);
  for (long y = 0; y < h; ++y) put(0, y, left[static_cast<size_t>(y)]), put(w - 1, y, right[static_cast<size_t>(y)]);
  return img;
}

struct Read {
  int result = -1;
  StartEnd_t hs{99, 99}, vs{99, 99};
  RECT content{99, 99, 99, 99};
  BYTE hb = 99, vb = 99;
  int w = 99, h = 99;
};

Read Parse(const CxImage* img, int crop = 0, CxImage* inner = nullptr, CxImage* pieces = nullptr, int mode = 1) {
  Read r;
  r.result = GfxImageParse9PatchInfo2(img, inner, pieces, mode, &r.hs, &r.vs, &r.content, &r.hb, &r.vb, crop, &r.w, &r.h);
  return r;
}

TEST(NinePatchReader, TableOfFrames) {
  struct Case {
    const char* what;
    std::string top, left, bottom, right;
    int result;
    StartEnd_t hs, vs;
    RECT content;
    BYTE hb, vb;
  };
  // 8 x 7 frames: inner 6 x 5. Vertical values are one row lower than the
  // horizontal rule gives (mark at framed row 3 = inner row 2 -> start 1, end 2).
  const Case cases[] = {
      {"one run per line", "..##....", "...#...", ".######.", "..###..", 1, {1, 3}, {1, 2}, {0, 0, 6, 3}, 0, 0},
      {"stretch at inner column 0 is accepted", ".#......", "..#....", ".######.", "..####.", 1, {0, 1}, {0, 1},
       {0, 0, 6, 4}, 1, 0x10},
      {"two runs in the top row: the leftmost is reported", ".#...#..", "..#....", ".#####..", "..###..", 1, {0, 1},
       {0, 1}, {0, 0, 5, 3}, 3, 0x10},
      {"two places in the left column: the lower is reported", "..#.....", "..#..#.", "..###...", "..####.", 1, {1, 2},
       {3, 4}, {1, 0, 4, 4}, 1, 0x30},
      {"semi-transparent black is a mark", "..hh....", "...h...", ".######.", "..###..", 1, {1, 3}, {1, 2},
       {0, 0, 6, 3}, 0, 0},
      // A failed line leaves -1, -1; the lines after it 0, 0 (so the columns agree).
      {"three mark runs in the top row fail it", ".#.#.#..", "...#...", ".######.", "..###..", 0, {0, 0}, {0, 0},
       {0, 0, 0, 0}, 0, 0x30},
      {"an opaque red pixel fails its line", "..##....", "...#...", ".##r###.", "..###..", 0, {0, 0}, {0, 0},
       {0, 0, 0, 0}, 0, 0},
      {"white is no clear pixel", "..##.w..", "...#...", ".######.", "..###..", 0, {0, 0}, {0, 0}, {0, 0, 0, 0}, 0,
       0x30},
      {"no stretch marks", "........", ".......", ".######.", "..###..", 0, {-2, -2}, {6, 6}, {0, 0, 6, 3}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CxImage img = Framed(c.top, c.left, c.bottom, c.right);
    const Read r = Parse(&img);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.hs.start, c.hs.start);
    EXPECT_EQ(r.hs.end, c.hs.end);
    EXPECT_EQ(r.vs.start, c.vs.start);
    EXPECT_EQ(r.vs.end, c.vs.end);
    EXPECT_EQ(r.content.left, c.content.left);
    EXPECT_EQ(r.content.top, c.content.top);
    EXPECT_EQ(r.content.right, c.content.right);
    EXPECT_EQ(r.content.bottom, c.content.bottom);
    EXPECT_EQ(r.hb, c.hb);
    EXPECT_EQ(r.vb, c.vb);
    EXPECT_EQ(r.w, c.result ? 6 : 0);
    EXPECT_EQ(r.h, c.result ? 5 : 0);
  }
}

TEST(NinePatchReader, SmallNoAlphaNullAndCorruptInput) {
  CxImage small;
  ASSERT_TRUE(small.Create(2, 5, 32, CXIMAGE_FORMAT_PNG));
  Read r = Parse(&small);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.hb, 3);
  EXPECT_EQ(r.vb, 0x30);
  EXPECT_EQ(r.hs.start, 0);
  EXPECT_EQ(r.content.right, 0);

  CxImage opaque;
  ASSERT_TRUE(opaque.Create(6, 6, 24, CXIMAGE_FORMAT_PNG));
  r = Parse(&opaque);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.hb, 3);
  EXPECT_EQ(r.vb, 0x30);

  r = Parse(nullptr);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.hb, 0);
  EXPECT_EQ(r.vb, 0);
  EXPECT_EQ(r.w, 0);

  // A file that does not decode leaves an invalid image: bytes 3 and 0x30.
  CxImage corrupt;
  const BYTE junk[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2};
  EXPECT_FALSE(corrupt.Decode(junk, sizeof(junk), CXIMAGE_FORMAT_PNG));
  r = Parse(&corrupt);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.hb, 3);
  EXPECT_EQ(r.vb, 0x30);
  // Every output may be null.
  EXPECT_EQ(GfxImageParse9PatchInfo2(&corrupt, nullptr, nullptr, 9, nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                                     nullptr, nullptr),
            0);
}

TEST(NinePatchReader, CropGivesTheInnerImageAndNinePieces) {
  CxImage img = Framed("..##....", "...#...", ".######.", "..###..");
  img.SetPixelColor(6, 5, RGBQUAD{1, 2, 3, 255});  // last inner pixel
  CxImage inner, one;
  Read r = Parse(&img, 1, &inner, &one, 0);
  ASSERT_EQ(r.result, 1);
  ASSERT_TRUE(inner.IsValid());
  EXPECT_EQ(inner.GetWidth(), 6u);
  EXPECT_EQ(inner.GetHeight(), 5u);
  EXPECT_EQ(inner.GetPixelColor(5, 4).rgbBlue, 1);
  EXPECT_EQ(inner.GetPixelColor(0, 0).rgbRed, kGrey.rgbRed);
  EXPECT_EQ(one.GetWidth(), 6u);  // piece mode 0: the inner image
  // Piece mode 9: columns split at inner 1 and 3, rows at inner 1 and 2.
  CxImage pieces[9];
  r = Parse(&img, 1, nullptr, pieces, 9);
  ASSERT_EQ(r.result, 1);
  const DWORD widths[3] = {1, 2, 3}, heights[3] = {1, 1, 3};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(pieces[i].IsValid());
    EXPECT_EQ(pieces[i].GetWidth(), widths[i % 3]);
    EXPECT_EQ(pieces[i].GetHeight(), heights[i / 3]);
  }
  EXPECT_EQ(pieces[8].GetPixelColor(2, 2).rgbBlue, 1);  // bottom right ends at the last inner pixel
  // Without the crop nothing is cut.
  CxImage untouched;
  EXPECT_EQ(Parse(&img, 0, &untouched).result, 1);
  EXPECT_FALSE(untouched.IsValid());
}

// Files written with rectangle (L, T, R, B) read back as written, for each alignment.
TEST(NinePatchRoundTrip, EachAlignmentReadsBackAsWritten) {
  CxImage inner;
  ASSERT_TRUE(inner.Create(10, 8, 32, CXIMAGE_FORMAT_PNG));
  for (long y = 0; y < 8; ++y)
    for (long x = 0; x < 10; ++x) inner.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x * 20), 0, static_cast<BYTE>(y * 30), 255});
  // The last two reach the inner right and bottom edges, where the lowered
  // vertical marks fall on the bottom frame row's corners.
  const RECT rects[] = {{2, 1, 7, 5}, {0, 0, 9, 6}, {3, 2, 4, 3}, {0, 0, 10, 8}, {4, 3, 10, 8}};
  struct Align {
    BYTE hb, vb;
  };
  const Align aligns[] = {{1, 0x10}, {2, 0x20}, {3, 0x30}};
  QTemporaryDir dir;
  for (const RECT& rc : rects)
    for (const Align& a : aligns) {
      SCOPED_TRACE(testing::Message() << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom << " "
                                      << int(a.hb) << "/" << int(a.vb));
      CxImage framed;
      ASSERT_EQ(GfxPng9ImageFrame(&inner, &rc, a.hb, a.vb, &framed), 1);
      const std::u16string path = (dir.path() + "/rt.9.png").toStdU16String();
      ASSERT_TRUE(framed.Save(path.c_str(), CXIMAGE_FORMAT_PNG));
      CxImage back;
      ASSERT_TRUE(back.Load(path.c_str(), CXIMAGE_FORMAT_PNG));
      CxImage cut;
      const Read r = Parse(&back, 1, &cut);
      ASSERT_EQ(r.result, 1);
      // The left (top) mark is the one reported for alignment 1 (0x10); the
      // right mark and the lower mark otherwise.
      const StartEnd_t h = a.hb == 2 ? StartEnd_t{rc.right - 1, rc.right} : StartEnd_t{rc.left, rc.left + 1};
      const StartEnd_t v = a.vb == 0x10 ? StartEnd_t{rc.top, rc.top + 1} : StartEnd_t{rc.bottom - 1, rc.bottom};
      EXPECT_EQ(r.hs.start, h.start);
      EXPECT_EQ(r.hs.end, h.end);
      EXPECT_EQ(r.vs.start, v.start);
      EXPECT_EQ(r.vs.end, v.end);
      EXPECT_EQ(r.content.left, rc.left);
      EXPECT_EQ(r.content.top, rc.top);
      EXPECT_EQ(r.content.right, rc.right);
      EXPECT_EQ(r.content.bottom, rc.bottom);
      // A one-pixel-wide rectangle cannot tell the edges apart.
      const BYTE wantH = rc.right - rc.left == 1 ? 3 : a.hb, wantV = rc.bottom - rc.top == 1 ? 0x30 : a.vb;
      EXPECT_EQ(r.hb, wantH);
      EXPECT_EQ(r.vb, wantV);
      ASSERT_EQ(cut.GetWidth(), 10u);
      ASSERT_EQ(cut.GetHeight(), 8u);
      for (long y = 0; y < 8; ++y)
        for (long x = 0; x < 10; ++x) ASSERT_EQ(cut.GetPixelColor(x, y).rgbRed, inner.GetPixelColor(x, y).rgbRed);
    }
}

// Marks of the canvas's plain form equal the batch writer's bytes.
TEST(NinePatchCanvasFrame, ModesEqualTheWriterBytesAndTheOptimisedForm) {
  CxImage img;
  ASSERT_TRUE(img.Create(12, 10, 32, CXIMAGE_FORMAT_PNG));
  for (long y = 0; y < 10; ++y)
    for (long x = 0; x < 12; ++x) img.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x), static_cast<BYTE>(y), 7, 255});
  const RECT rc{3, 2, 9, 7};
  const struct {
    int mode;
    BYTE hb, vb;
  } modes[] = {{1, 1, 0x10}, {2, 2, 0x20}, {3, 3, 0x30}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    CxImage canvas, batch;
    ASSERT_EQ(GfxImageMake9PatchFrame(&img, &rc, m.mode, 0, &canvas), 1);
    ASSERT_EQ(GfxPng9ImageFrame(&img, &rc, m.hb, m.vb, &batch), 1);
    ASSERT_EQ(canvas.GetWidth(), 14u);
    ASSERT_EQ(canvas.GetHeight(), 12u);
    for (long y = 0; y < 12; ++y)
      for (long x = 0; x < 14; ++x) {
        const RGBQUAD a = canvas.GetPixelColor(x, y), b = batch.GetPixelColor(x, y);
        ASSERT_EQ(a.rgbReserved, b.rgbReserved) << x << "," << y;
        ASSERT_EQ(a.rgbRed, b.rgbRed) << x << "," << y;
      }
  }
  EXPECT_EQ(GfxImageMake9PatchFrame(&img, &rc, 0, 0, nullptr), 0);

  // Optimised: the 6 x 5 rectangle becomes one column (3) and one row (source row 5).
  CxImage opt;
  ASSERT_EQ(GfxImageMake9PatchFrame(&img, &rc, 3, 1, &opt), 1);
  ASSERT_EQ(opt.GetWidth(), 12u - 6u + 1u + 2u);
  ASSERT_EQ(opt.GetHeight(), 10u - 5u + 1u + 2u);
  // Inner column 3 is source column 3, inner column 4 source column 9; inner
  // row 2 is source row 5 (B - 2), inner row 3 source row 7.
  EXPECT_EQ(opt.GetPixelColor(1 + 3, 1 + 0).rgbBlue, 3);
  EXPECT_EQ(opt.GetPixelColor(1 + 4, 1 + 0).rgbBlue, 9);
  EXPECT_EQ(opt.GetPixelColor(1 + 0, 1 + 2).rgbGreen, 5);
  EXPECT_EQ(opt.GetPixelColor(1 + 0, 1 + 3).rgbGreen, 7);
  // One mark per line, at the kept column and row.
  auto marks = [&](bool row, long at) {
    std::vector<long> out;
    const long n = row ? static_cast<long>(opt.GetWidth()) : static_cast<long>(opt.GetHeight());
    for (long i = 0; i < n; ++i) {
      const RGBQUAD p = row ? opt.GetPixelColor(i, at) : opt.GetPixelColor(at, i);
      if (p.rgbReserved) out.push_back(i);
    }
    return out;
  };
  EXPECT_EQ(marks(true, 0), std::vector<long>{4});
  EXPECT_EQ(marks(true, static_cast<long>(opt.GetHeight()) - 1), std::vector<long>{4});
  EXPECT_EQ(marks(false, 0), std::vector<long>{3});
  EXPECT_EQ(marks(false, static_cast<long>(opt.GetWidth()) - 1), std::vector<long>{3});
  // A one-row rectangle at the top keeps a row inside the picture.
  const RECT thin{3, 0, 9, 1};
  ASSERT_EQ(GfxImageMake9PatchFrame(&img, &thin, 3, 1, &opt), 1);
  EXPECT_EQ(opt.GetPixelColor(1, 1).rgbGreen, 0);
  // A rectangle reaching the bottom gives the plain form.
  const RECT low{3, 2, 9, 10};
  ASSERT_EQ(GfxImageMake9PatchFrame(&img, &low, 3, 1, &opt), 1);
  EXPECT_EQ(opt.GetWidth(), 14u);
}

class NinePatchFiles : public testing::Test {
 protected:
  QTemporaryDir dir_;
  std::u16string Path(const char* name) const { return (dir_.path() + "/" + name).toStdU16String(); }
  void Plain(const char* name, DWORD w, DWORD h) {
    CxImage img;
    ASSERT_TRUE(img.Create(w, h, 32, CXIMAGE_FORMAT_PNG));
    for (long y = 0; y < static_cast<long>(h); ++y)
      for (long x = 0; x < static_cast<long>(w); ++x) img.SetPixelColor(x, y, RGBQUAD{50, 60, 70, 255});
    ASSERT_TRUE(img.Save(Path(name).c_str(), CXIMAGE_FORMAT_PNG));
  }
  CxImage Load(const char* name) const {
    CxImage img;
    img.Load(Path(name).c_str(), CXIMAGE_FORMAT_PNG);
    return img;
  }
  std::u16string Folder() const { return dir_.path().toStdU16String(); }
};

TEST_F(NinePatchFiles, StateFilesAreFramedAndOldFramesSkippedOrReframed) {
  Plain("btn_ok_n.png", 8, 6);
  Plain("btn_ok_p.png", 8, 6);
  Plain("other_n.png", 8, 6);
  // An old nine-patch of the normal state, framed around a 8 x 6 picture.
  {
    CxImage inner;
    inner.Create(8, 6, 32, CXIMAGE_FORMAT_PNG);
    for (long y = 0; y < 6; ++y)
      for (long x = 0; x < 8; ++x) inner.SetPixelColor(x, y, RGBQUAD{1, 1, 1, 255});
    const RECT old{1, 1, 6, 4};
    CxImage framed;
    ASSERT_EQ(GfxPng9ImageFrame(&inner, &old, 1, 0x10, &framed), 1);
    ASSERT_TRUE(framed.Save(Path("btn_ok_n.9.png").c_str(), CXIMAGE_FORMAT_PNG));
  }
  const RECT rc{2, 1, 6, 4};
  EXPECT_EQ(GfxPng9ImageCreateFiles(Folder().c_str(), u"btn_ok_n", 8, 6, &rc, 1, 3, 0x30, 1), 2);
  CxImage n = Load("btn_ok_n.9.png"), p = Load("btn_ok_p.9.png");
  ASSERT_EQ(n.GetWidth(), 10u);
  EXPECT_EQ(n.GetPixelColor(1, 1).rgbBlue, 50);  // the plain picture, framed
  EXPECT_EQ(p.GetWidth(), 10u);
  Read r = Parse(&p);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.hb, 3);
  EXPECT_EQ(r.vb, 0x30);
  EXPECT_FALSE(QFileInfo::exists(dir_.path() + "/other_n.9.png"));

  // Without the skip the old nine-patch is read again: its inner image, not
  // its old frame, is framed anew (10 x 8, not 12 x 10).
  QFile::remove(dir_.path() + "/btn_ok_n.png");
  QFile::remove(dir_.path() + "/btn_ok_p.png");
  QFile::remove(dir_.path() + "/btn_ok_p.9.png");
  EXPECT_EQ(GfxPng9ImageCreateFiles(Folder().c_str(), u"btn_ok_n", 8, 6, &rc, 0, 1, 0x10, 1), 1);
  n = Load("btn_ok_n.9.png");
  ASSERT_EQ(n.GetWidth(), 10u);
  ASSERT_EQ(n.GetHeight(), 8u);
  r = Parse(&n);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.content.left, 2);
  EXPECT_EQ(r.content.right, 6);
  EXPECT_EQ(r.content.top, 1);
  EXPECT_EQ(r.content.bottom, 4);
}

TEST_F(NinePatchFiles, PlainTitleBadInputAndUnreadableFiles) {
  Plain("bg.png", 5, 5);
  const RECT rc{1, 1, 4, 4};
  EXPECT_EQ(GfxPng9ImageCreateFiles((Folder() + u"/").c_str(), u"bg", 5, 5, &rc, 1, 3, 0x30, 1), 1);
  EXPECT_TRUE(QFileInfo::exists(dir_.path() + "/bg.9.png"));
  // Refusals.
  EXPECT_EQ(GfxPng9ImageCreateFiles(nullptr, u"bg", 5, 5, &rc, 1, 3, 0x30, 1), 0);
  EXPECT_EQ(GfxPng9ImageCreateFiles(Folder().c_str(), u"", 5, 5, &rc, 1, 3, 0x30, 1), 0);
  EXPECT_EQ(GfxPng9ImageCreateFiles(Folder().c_str(), u"bg", 5, 5, nullptr, 1, 3, 0x30, 1), 0);
  EXPECT_EQ(GfxPng9ImageCreateFiles(Folder().c_str(), u"bg", 0, 5, &rc, 1, 3, 0x30, 1), 0);
  EXPECT_EQ(GfxPng9ImageCreateFiles(Folder().c_str(), u"none", 5, 5, &rc, 1, 3, 0x30, 1), 0);
  // A corrupt state file is skipped; a folder matching the pattern is not a file.
  QFile bad(dir_.path() + "/ic_s.png");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("\x89PNG\r\n\x1a\n broken");
  bad.close();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("ic_x.png"));
  Plain("ic_n.png", 4, 4);
  const RECT small{1, 1, 3, 3};
  EXPECT_EQ(GfxPng9ImageCreateFiles(Folder().c_str(), u"ic_N", 4, 4, &small, 1, 3, 0x30, 1), 1);
  EXPECT_TRUE(QFileInfo::exists(dir_.path() + "/ic_n.9.png"));
  EXPECT_FALSE(QFileInfo::exists(dir_.path() + "/ic_s.9.png"));
}

TEST(NinePatchShortForm, StretchRectangleFromBothRanges) {
  CxImage img = Framed("..##....", "...#...", ".######.", "..###..");
  RECT stretch{9, 9, 9, 9}, content{};
  BYTE hb = 0, vb = 0;
  CxImage inner;
  EXPECT_EQ(GfxImageParse9PatchInfo(&img, &inner, nullptr, &stretch, &content, &hb, &vb), 1);
  EXPECT_EQ(stretch.left, 1);
  EXPECT_EQ(stretch.right, 3);
  EXPECT_EQ(stretch.top, 1);
  EXPECT_EQ(stretch.bottom, 2);
  EXPECT_FALSE(inner.IsValid());  // no crop
  EXPECT_EQ(GfxImageParse9PatchInfo(nullptr, nullptr, nullptr, &stretch, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(stretch.right, 0);
}

}  // namespace
