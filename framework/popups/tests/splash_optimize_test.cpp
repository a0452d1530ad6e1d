// GfxImageOptimizeByFilePath as the pictures of the pop-up windows reach it:
// the picture read by name or type, cut to its visible part, written to the
// output path (the replaced file kept as ".bak"); -1 for what does not load.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "platform/kits/ximage.h"
#include "platform/ui/window.h"
#include "test_env.h"
#include "ui_image_optimize.h"

namespace {

std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

int Optimize(const std::string& file, int type, const std::u16string& outPath, int outputType, BYTE flags = 2) {
  tagFSIZE one{1.0, 1.0};
  const std::u16string in = U16(file);
  return GfxImageOptimizeByFilePath(nullptr, in.c_str(), nullptr, nullptr, type, nullptr, 0, 0, flags, TRUE, nullptr,
                                    &one, outPath.empty() ? nullptr : outPath.c_str(), outputType, 0, 0, nullptr,
                                    nullptr, nullptr, 0, 0, nullptr, 0, 0);
}

class SplashOptimize : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir = korvath::testing::MakeTempDir("optimize");
    // 2 x 1: opaque red, then blue at alpha 0.
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(255, 0, 0, 255));
    img.setPixel(1, 0, qRgba(0, 0, 255, 0));
    png = dir + "/logo.png";
    ASSERT_TRUE(img.save(QString::fromStdString(png), "PNG"));
  }
  std::string dir, png;
};

TEST_F(SplashOptimize, WritesTheVisiblePieceAndKeepsTheReplacedFile) {
  const std::string original = korvath::testing::ReadFile(png);
  // To another path as BMP: the visible pixel only; the source stays.
  EXPECT_EQ(Optimize(png, 0, U16(dir + "/logo.png"), IMAGE_OPT_OUTPUT_BMP), 0);
  QImage bmp(QString::fromStdString(dir + "/logo.bmp"));
  ASSERT_EQ(bmp.size(), QSize(1, 1));
  EXPECT_EQ(bmp.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(korvath::testing::ReadFile(png), original);

  // In place (no output path): the piece replaces the picture, which is kept as ".bak".
  EXPECT_EQ(Optimize(png, 0, u"", 0), 0);
  QImage cut(QString::fromStdString(png));
  ASSERT_EQ(cut.size(), QSize(1, 1));
  EXPECT_EQ(cut.pixel(0, 0), qRgba(255, 0, 0, 255));
  EXPECT_EQ(korvath::testing::ReadFile(png + ".bak"), original);
  EXPECT_FALSE(std::filesystem::exists(png + ".new"));
}

TEST_F(SplashOptimize, MissingOrUnreadableFilesGiveMinusOne) {
  EXPECT_EQ(Optimize(dir + "/none.png", 0, u"", 0), -1);
  EXPECT_EQ(Optimize(dir, 0, u"", 0), -1);  // a folder
  korvath::testing::WriteFile(dir + "/junk.png", "not a picture");
  EXPECT_EQ(Optimize(dir + "/junk.png", 0, u"", 0), -1);
  EXPECT_FALSE(std::filesystem::exists(dir + "/junk.png.bak"));
  // A given type the content does not match.
  EXPECT_EQ(Optimize(png, CXIMAGE_FORMAT_JPG, u"", 0), -1);
  EXPECT_EQ(Optimize(png, CXIMAGE_FORMAT_PNG, U16(dir + "/typed.bmp"), IMAGE_OPT_OUTPUT_BMP), 0);
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/typed.bmp").rfind("BM", 0), 0u);
  // A target that cannot be written: nothing left.
  EXPECT_EQ(Optimize(png, 0, U16(dir + "/no/such/x.png"), 0), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/no"));
  EXPECT_EQ(GfxImageOptimizeByFilePath(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr,
                                       nullptr, 0, 24, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, 0),
            -1);
}

}  // namespace
