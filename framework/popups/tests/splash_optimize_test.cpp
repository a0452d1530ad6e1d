// GfxImageOptimizeByFilePath: the picture read by name or type, flattened on
// the colour, written at the bit depth, the original kept as a backup.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/kits/ximage.h"
#include "platform/ui/window.h"
#include "test_env.h"
#include "ui_image_optimize.h"

namespace {

std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

int Optimize(const std::string& file, int type, COLORREF colour, const std::u16string& outFolder,
             const std::u16string& outName, BYTE depth, const std::u16string& suffix, FILE* log = nullptr) {
  std::u16string folder = outFolder;
  const std::u16string in = U16(file);
  return GfxImageOptimizeByFilePath(nullptr, in.c_str(), log, folder.empty() ? nullptr : folder.data(), type, nullptr,
                                    0, colour, 0, 0, nullptr, nullptr, outName.empty() ? nullptr : outName.c_str(), 0,
                                    depth, 0, nullptr, nullptr, suffix.empty() ? nullptr : suffix.c_str(), 0, 0,
                                    nullptr, 0, 0);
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

TEST_F(SplashOptimize, FlattensWritesAtTheDepthAndKeepsTheBackup) {
  const std::string original = korvath::testing::ReadFile(png);
  const std::string logPath = dir + "/log.txt";
  FILE* log = std::fopen(logPath.c_str(), "w");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(Optimize(png, 0, RGB(0, 255, 0), U16(dir), u"logo.bmp", 24, u"_org", log), 1);
  std::fclose(log);
  // The BMP: 24 bits, the clear pixel now the colour.
  const std::string bmp = korvath::testing::ReadFile(dir + "/logo.bmp");
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24);
  QImage back(QString::fromStdString(dir + "/logo.bmp"));
  ASSERT_EQ(back.size(), QSize(2, 1));
  EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(back.pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/logo_org.png"), original);
  EXPECT_NE(korvath::testing::ReadFile(logPath).find("logo.bmp (24 bits)"), std::string::npos);

  // In place (no folder, no name): the PNG itself is flattened on white; an existing backup is kept.
  EXPECT_EQ(Optimize(png, 0, RGB(255, 255, 255), u"", u"", 32, u"_org"), 1);
  QImage flat(QString::fromStdString(png));
  EXPECT_EQ(flat.pixel(1, 0), qRgba(255, 255, 255, 255));
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/logo_org.png"), original);
}

TEST_F(SplashOptimize, MissingOrUnreadableFilesGiveMinusOne) {
  EXPECT_EQ(Optimize(dir + "/none.png", 0, 0, u"", u"", 24, u"_org"), -1);
  EXPECT_EQ(Optimize(dir, 0, 0, u"", u"", 24, u""), -1);  // a folder
  korvath::testing::WriteFile(dir + "/junk.png", "not a picture");
  EXPECT_EQ(Optimize(dir + "/junk.png", 0, 0, u"", u"", 24, u"_org"), -1);
  EXPECT_FALSE(std::filesystem::exists(dir + "/junk_org.png"));
  // A given type the content does not match.
  EXPECT_EQ(Optimize(png, CXIMAGE_FORMAT_JPG, 0, u"", u"", 24, u""), -1);
  EXPECT_EQ(Optimize(png, CXIMAGE_FORMAT_PNG, 0, U16(dir), u"typed.bmp", 8, u""), 1);
  EXPECT_EQ(static_cast<unsigned char>(korvath::testing::ReadFile(dir + "/typed.bmp")[28]), 8);
  // A target that cannot be written: 0, nothing left.
  EXPECT_EQ(Optimize(png, 0, 0, U16(dir + "/no/such"), u"x.bmp", 24, u""), 0);
  EXPECT_EQ(GfxImageOptimizeByFilePath(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, nullptr, nullptr,
                                       nullptr, 0, 24, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, 0),
            -1);
}

}  // namespace
