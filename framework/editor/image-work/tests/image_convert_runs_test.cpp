// The file steps of the conversion, optimisation and colorize-restore runs on
// real picture files: formats, depths and alpha of the results, the nine-patch
// frame, backups of replaced sources, results that replace a file only after a
// good save, page crops and resampling, and the restore of time-stamped backups.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <string>

#include "platform/kits/ximage.h"
#include "png9_editor_dlg.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

// Each test works in a new folder. Unlike a plain folder name with a slash at its end, dir_ has
// none here, so paths have to be built with Path or P.
class ConvertRunsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("convert-runs"); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // Widens byte by byte for the calls that take UTF-16 text, which holds for ASCII paths only.
  std::u16string P(const std::string& name) const {
    const std::string p = Path(name);
    return std::u16string(p.begin(), p.end());
  }
  bool Exists(const std::string& name) const { return QFile::exists(QString::fromStdString(Path(name))); }
  // w x h, the left half semi-transparent red, the right half opaque blue.
  void WritePicture(const std::string& name, int w, int h, const char* format = "PNG") const {
    // The half-transparent left side shows whether alpha survives a conversion, and the opaque
    // right side shows whether the colour does.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixel(x, y, x < w / 2 ? qRgba(255, 0, 0, 128) : qRgba(0, 0, 255, 255));
    ASSERT_TRUE(image.save(QString::fromStdString(Path(name)), format));
  }
  // Everything is brought to ARGB32, so pixels of different files can be compared directly. An
  // unreadable file gives a null image, which the callers notice by its size or with isNull.
  QImage Read(const std::string& name) const {
    QImageReader reader(QString::fromStdString(Path(name)));
    return reader.read().convertToFormat(QImage::Format_ARGB32);
  }
  std::string dir_;
};

TEST_F(ConvertRunsTest, EachTargetIsWrittenInItsFormatDepthAndAlpha) {
  // The ASSERT inside WritePicture leaves only that helper; this wrapper stops the test as well,
  // so that no conversion runs on a picture that was not written.
  ASSERT_NO_FATAL_FAILURE(WritePicture("pic.png", 8, 6));
  struct Case {
    int format, bpp;
    const char* name;
    const char* qtFormat;
    bool keepsAlpha;
  };
  const Case cases[] = {
      {CXIMAGE_FORMAT_ICO, 32, "pic.ico", "ico", true},  {CXIMAGE_FORMAT_JPG, 24, "pic.jpg", "jpeg", false},
      {CXIMAGE_FORMAT_BMP, 24, "pic.bmp", "bmp", false}, {CXIMAGE_FORMAT_BMP, 32, "pic32.bmp", "bmp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(CPng9EditorDlg::ConvertImageFile(P("pic.png").c_str(), P(c.name).c_str(), c.format, c.bpp, TRUE,
                                                 FALSE));
    QImageReader reader(QString::fromStdString(Path(c.name)));
    EXPECT_EQ(reader.format().toStdString(), c.qtFormat);
    const QImage got = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(got.size(), QSize(8, 6));
    if (c.format == CXIMAGE_FORMAT_BMP) {
      // Qt reads no alpha from a BMP: the depth and the alpha byte from the file itself.
      const std::string bytes = ReadFile(Path(c.name));
      // A BMP starts with a 14-byte file header and a 40-byte info header. This length also covers
      // the fixed positions read below.
      ASSERT_GT(bytes.size(), 54u);
      // Byte 28 is the low byte of the bit count in the info header; 24 and 32 both fit in it.
      EXPECT_EQ(static_cast<unsigned char>(bytes[28]), c.bpp);
      if (c.bpp == 32) {
        // The offset of the pixel data starts at byte 10. Its two low bytes are enough for a file
        // this small.
        const uint32_t off = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
        // Rows are stored from the bottom, so row 1 of 6 is stored row 4. That gives 4 x 32 = 128
        // bytes, plus 4 for column 1, plus 3 for the alpha behind blue, green and red: 135 bytes
        // past the offset.
        const size_t at = off + (6 - 1 - 1) * 8 * 4 + 1 * 4 + 3;  // pixel (1, 1), rows from the bottom
        ASSERT_LT(at, bytes.size());
        EXPECT_EQ(static_cast<unsigned char>(bytes[at]), 128);
      }
    } else {
      // Pixel (1, 1) lies in the half-transparent part. The icon keeps its 128, while JPEG has no
      // alpha and reads back as opaque.
      EXPECT_EQ(qAlpha(got.pixel(1, 1)), c.keepsAlpha ? 128 : 255);
    }
    EXPECT_EQ(qAlpha(got.pixel(6, 1)), 255);
    // A limit is used and not an exact value, because JPEG does not keep colours exactly.
    EXPECT_GT(qBlue(got.pixel(6, 1)), 200);
    EXPECT_FALSE(Exists(std::string(c.name) + ".new"));
  }
  // A different target never touches the source.
  EXPECT_FALSE(Exists("pic.png.bak"));
  EXPECT_EQ(Read("pic.png").size(), QSize(8, 6));
}

TEST_F(ConvertRunsTest, ASourceBelow32BitsGivesOpaquePixels) {
  // A JPEG carries no alpha channel, so the 32-bit target must have its alpha filled in; left at
  // zero, the whole picture would be invisible.
  QImage rgb(4, 4, QImage::Format_RGB32);
  rgb.fill(QColor(10, 200, 30));
  ASSERT_TRUE(rgb.save(QString::fromStdString(Path("flat.jpg")), "JPEG", 100));
  ASSERT_TRUE(CPng9EditorDlg::ConvertImageFile(P("flat.jpg").c_str(), P("flat.png").c_str(), CXIMAGE_FORMAT_PNG, 32,
                                               TRUE, FALSE));
  const QImage got = Read("flat.png");
  ASSERT_FALSE(got.isNull());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(qAlpha(got.pixel(x, y)), 255);
}

TEST_F(ConvertRunsTest, NinePatchTargetFramesThePictureWithFourMarks) {
  ASSERT_NO_FATAL_FAILURE(WritePicture("tile.png", 10, 10));
  // The extension is taken from the library and has two parts, which makes the target
  // "tile.9.png", the name read back below.
  const std::u16string target = P("tile.") + CxImage::GetExtFromType(CXIMAGE_FORMAT_9PNG);
  ASSERT_TRUE(CPng9EditorDlg::ConvertImageFile(P("tile.png").c_str(), target.c_str(), CXIMAGE_FORMAT_9PNG, 32, TRUE,
                                               FALSE));
  QImageReader reader(QString::fromStdString(Path("tile.9.png")));
  EXPECT_EQ(reader.format().toStdString(), "png");
  const QImage got = reader.read().convertToFormat(QImage::Format_ARGB32);
  // The frame adds one pixel on each side: 10 + 2 = 12.
  ASSERT_EQ(got.size(), QSize(12, 12));
  const QImage source = Read("tile.png");
  // The picture sits one pixel in from the left and the top, and it must come through unchanged,
  // including its half-transparent pixels.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(got.pixel(x + 1, y + 1), source.pixel(x, y)) << x << "," << y;
  int marks = 0, others = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Only the outer ring is counted; the inside holds the picture that was compared above.
      if (x != 0 && y != 0 && x != 11 && y != 11) continue;
      const QRgb p = got.pixel(x, y);
      if (p == qRgba(0, 0, 0, 255)) ++marks;
      else if (qAlpha(p) != 0) ++others;
    }
  EXPECT_EQ(marks, 4);
  // Every frame pixel that is not a mark has to be fully transparent, since a reader of nine-patch
  // pictures takes the frame as layout data.
  EXPECT_EQ(others, 0);
  // The marks at the middle of the edges (rows from the bottom: (0, 5), (11, 5), (5, 0), (5, 11)).
  for (const QPoint at : {QPoint(0, 6), QPoint(11, 6), QPoint(5, 11), QPoint(5, 0)})
    EXPECT_EQ(got.pixel(at), qRgba(0, 0, 0, 255)) << at.x() << "," << at.y();
}

TEST_F(ConvertRunsTest, ReplacingTheSourceKeepsItAsBackup) {
  ASSERT_NO_FATAL_FAILURE(WritePicture("a.png", 6, 4));
  const std::string original = ReadFile(Path("a.png"));
  // A backup from an earlier run is already there; it must be replaced and must not stop the
  // conversion.
  WriteFile(Path("a.png.bak"), "older backup");
  // Source and target are the same file, which is the case that needs a backup.
  ASSERT_TRUE(CPng9EditorDlg::ConvertImageFile(P("a.png").c_str(), P("a.png").c_str(), CXIMAGE_FORMAT_PNG, 32, TRUE,
                                               FALSE));
  // Compared as bytes, so the backup has to be the source file itself and not a picture saved
  // again.
  EXPECT_EQ(ReadFile(Path("a.png.bak")), original);
  EXPECT_EQ(Read("a.png").size(), QSize(6, 4));
  EXPECT_FALSE(Exists("a.png.new"));
  // The second switch names the backup with the extension kept.
  const std::string second = ReadFile(Path("a.png"));
  ASSERT_TRUE(CPng9EditorDlg::ConvertImageFile(P("a.png").c_str(), P("a.png").c_str(), CXIMAGE_FORMAT_PNG, 32, TRUE,
                                               TRUE));
  EXPECT_EQ(ReadFile(Path("a.png.bak.png")), second);
  // The second run wrote its backup under the other name, so the first one still holds the
  // original.
  EXPECT_EQ(ReadFile(Path("a.png.bak")), original);
}

TEST_F(ConvertRunsTest, AFailedSaveLeavesTheSourceAndNoBackup) {
  ASSERT_NO_FATAL_FAILURE(WritePicture("keep.png", 6, 4));
  const std::string original = ReadFile(Path("keep.png"));
  // The new file cannot be written where a folder holds its name.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("keep.png.new"))));
  // The failure comes while the new file is being written, before the source is moved, so its
  // bytes are unchanged and no backup is left.
  EXPECT_FALSE(CPng9EditorDlg::ConvertImageFile(P("keep.png").c_str(), P("keep.png").c_str(), CXIMAGE_FORMAT_PNG, 32,
                                                TRUE, FALSE));
  EXPECT_EQ(ReadFile(Path("keep.png")), original);
  EXPECT_FALSE(Exists("keep.png.bak"));
  // An icon larger than its writer's 1024 x 1024 is not written; the old one stays.
  ASSERT_NO_FATAL_FAILURE(WritePicture("big.png", 1100, 1100));
  // The old target is plain text and not an icon. Finding the same text afterwards shows that the
  // file was not touched.
  WriteFile(Path("big.ico"), "old icon");
  EXPECT_FALSE(CPng9EditorDlg::ConvertImageFile(P("big.png").c_str(), P("big.ico").c_str(), CXIMAGE_FORMAT_ICO, 32,
                                                TRUE, FALSE));
  EXPECT_EQ(ReadFile(Path("big.ico")), "old icon");
  // The refused save must not leave its unfinished file behind either.
  EXPECT_FALSE(Exists("big.ico.new"));
}

TEST_F(ConvertRunsTest, CorruptOrMissingPicturesAreSkipped) {
  // The PNG signature is right and what follows is not, so this file gets past a look at its first
  // bytes and fails only in decoding.
  WriteFile(Path("bad.png"), "\x89PNG\r\n\x1a\nnot really a picture");
  WriteFile(Path("empty.jpg"), "");
  // Three different failures: data that does not decode, a file of zero length and a name that
  // does not exist.
  for (const char* name : {"bad.png", "empty.jpg", "missing.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(CPng9EditorDlg::ConvertImageFile(P(name).c_str(), P("out.bmp").c_str(), CXIMAGE_FORMAT_BMP, 24, TRUE,
                                                  FALSE));
    EXPECT_FALSE(CPng9EditorDlg::OptimizeImageFile(P(name).c_str(), P("page_01.png").c_str(), POINT{0, 0},
                                                   RGB(255, 255, 255), 0, 0));
  }
  // The targets are checked after the loop, so none of the six calls may have created one.
  EXPECT_FALSE(Exists("out.bmp"));
  EXPECT_FALSE(Exists("page_01.png"));
  EXPECT_EQ(ReadFile(Path("bad.png")), std::string("\x89PNG\r\n\x1a\nnot really a picture"));
}

TEST_F(ConvertRunsTest, TargetSizeTextGivesTwoNumbers) {
  struct Case {
    const char16_t* text;
    double w, h;
  };
  // Either case of the "x" separates the numbers, and blanks around it are ignored. A number alone
  // is the width and leaves the height at 0; with nothing before the "x", the width is 0.
  const Case cases[] = {{u"800x480", 800, 480}, {u"1280 X 720", 1280, 720}, {u"11 x 11", 11, 11},
                        {u"0 x 0", 0, 0},       {u"640", 640, 0},           {u"x 50", 0, 50},
                        {u"", 0, 0}};
  for (const Case& c : cases) {
    // Starting from -1 shows that both results are written even when the text holds no number.
    double w = -1, h = -1;
    CPng9EditorDlg::ParseTargetSizeText(c.text, &w, &h);
    EXPECT_EQ(w, c.w) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(h, c.h);
  }
}

// A white page with a dark 7 x 5 block at (4, 3) and a white pixel inside the search start's reach.
class OptimizeRunsTest : public ConvertRunsTest {
 protected:
  // The block fills columns 4 to 10 and rows 3 to 7, which is the 7 x 5 the crop has to find.
  void WritePage(const std::string& name) const {
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    for (int y = 3; y < 8; ++y)
      for (int x = 4; x < 11; ++x) image.setPixel(x, y, qRgb(20, 20, 20));
    ASSERT_TRUE(image.save(QString::fromStdString(Path(name))));
  }
};

TEST_F(OptimizeRunsTest, ThePageIsCutToItsContentAndResampledOnlyAboveTen) {
  ASSERT_NO_FATAL_FAILURE(WritePage("scan.png"));
  const std::string original = ReadFile(Path("scan.png"));
  struct Case {
    double w, h;
    QSize size;
  };
  // Both sides must be above 10 before the crop is resampled: 10 x 40 leaves it at 7 x 5, while 11
  // x 11 is used. Fractions are cut off, so 64.9 gives 64 and not 65.
  const Case cases[] = {{0, 0, QSize(7, 5)}, {10, 40, QSize(7, 5)}, {11, 11, QSize(11, 11)}, {64.9, 32, QSize(64, 32)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    // Each pass writes to the same name, so from the second on it also replaces the result of the
    // pass before.
    ASSERT_TRUE(CPng9EditorDlg::OptimizeImageFile(P("scan.png").c_str(), P("page_01.png").c_str(), POINT{0, 0},
                                                  RGB(255, 255, 255), c.w, c.h));
    QImageReader reader(QString::fromStdString(Path("page_01.png")));
    EXPECT_EQ(reader.format().toStdString(), "png");
    const QImage got = reader.read();
    EXPECT_EQ(got.size(), c.size);
    if (c.size == QSize(7, 5)) {
      // A dark first pixel shows that the cut begins exactly at the corner of the block; one row
      // or column too early would give white.
      EXPECT_EQ(got.convertToFormat(QImage::Format_ARGB32).pixel(0, 0), qRgb(20, 20, 20));
    }
  }
  EXPECT_EQ(ReadFile(Path("scan.png")), original);
  // Nothing below the threshold: the whole page is saved.
  ASSERT_TRUE(CPng9EditorDlg::OptimizeImageFile(P("scan.png").c_str(), P("page_02.png").c_str(), POINT{0, 0},
                                                RGB(10, 10, 10), 0, 0));
  // The block's value of 20 is not below the limit of 10, so it does not count as content.
  EXPECT_EQ(Read("page_02.png").size(), QSize(30, 20));
  // The search starts at the start point: from (12, 0) the block lies outside.
  ASSERT_TRUE(CPng9EditorDlg::OptimizeImageFile(P("scan.png").c_str(), P("page_03.png").c_str(), POINT{12, 0},
                                                RGB(255, 255, 255), 0, 0));
  // The block ends at column 10, left of the start at 12, so nothing is found and the page stays
  // 30 x 20.
  EXPECT_EQ(Read("page_03.png").size(), QSize(30, 20));
}

TEST_F(ConvertRunsTest, RestorePutsTaggedBackupsBackWhereBothFilesExist) {
  const std::string tag = "20240501_090807";
  WriteFile(Path("bg.png"), "recoloured");
  // The tag stands between the base name and the extension, and this is the form the restore has
  // to rebuild from the current name.
  WriteFile(Path("bg." + tag + ".png"), "original");
  WriteFile(Path("bg_ui_ctrls_p.png"), "recoloured p");
  WriteFile(Path("bg_ui_ctrls_p." + tag + ".png"), "original p");
  WriteFile(Path("bg_ui_ctrls_d." + tag + ".png"), "backup without current");  // left alone
  WriteFile(Path("bg_ui_ctrls_n.png"), "current without backup");              // left alone
  WriteFile(Path("bg_ui_ctrls_s.19990101_000000.png"), "other tag");          // left alone
  const std::u16string tag16(tag.begin(), tag.end());
  EXPECT_EQ(CPng9EditorDlg::RestoreColorizeBackups(P("bg.png").c_str(), u""), 0);
  EXPECT_EQ(ReadFile(Path("bg.png")), "recoloured");
  // Two pairs are complete, the picture itself and its "_p" sheet. "_d" has no current file, "_n"
  // has no backup and "_s" carries another tag, so none of these is counted.
  EXPECT_EQ(CPng9EditorDlg::RestoreColorizeBackups(P("bg.png").c_str(), tag16.c_str()), 2);
  EXPECT_EQ(ReadFile(Path("bg.png")), "original");
  EXPECT_EQ(ReadFile(Path("bg_ui_ctrls_p.png")), "original p");
  // The backup is moved and not copied, so its tagged name disappears; this is also why a repeated
  // restore returns 0.
  EXPECT_FALSE(Exists("bg." + tag + ".png"));
  EXPECT_FALSE(Exists("bg_ui_ctrls_p." + tag + ".png"));
  EXPECT_EQ(ReadFile(Path("bg_ui_ctrls_d." + tag + ".png")), "backup without current");
  // A backup alone must not bring back a sheet that is no longer there.
  EXPECT_FALSE(Exists("bg_ui_ctrls_d.png"));
  EXPECT_EQ(ReadFile(Path("bg_ui_ctrls_n.png")), "current without backup");
  EXPECT_TRUE(Exists("bg_ui_ctrls_s.19990101_000000.png"));
  // A second restore finds nothing more to do.
  EXPECT_EQ(CPng9EditorDlg::RestoreColorizeBackups(P("bg.png").c_str(), tag16.c_str()), 0);
}

}  // namespace
