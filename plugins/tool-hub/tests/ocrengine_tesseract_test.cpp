// The recognition engine over Tesseract: digits drawn into 24-bit BMP files
// read back as text, the language fallback, a missing data folder, and
// paths with Hangul folder names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ocr_engine.h"
#include "ocrengine_digits.h"

namespace fs = std::filesystem;
using namespace siltra;
using ocrengine_test::MakeTessdata;
using ocrengine_test::WriteTextBmp;

namespace {

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

class OcrengineTesseract : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/ocrengine_tess_XXXXXX";
    dir_ = new fs::path(mkdtemp(tmpl));
    ASSERT_TRUE(MakeTessdata(*dir_ / "tessdata", {"eng"}));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static fs::path Tessdata() { return *dir_ / "tessdata"; }
  static fs::path* dir_;
};
fs::path* OcrengineTesseract::dir_ = nullptr;

TEST_F(OcrengineTesseract, DigitsOfSmallAreasAreRead) {
  OcrEngine engine;
  ASSERT_TRUE(engine.Init(Tessdata().string(), "eng"));
  EXPECT_TRUE(engine.Ready());
  EXPECT_EQ(engine.Language(), "eng");
  for (const char* digits : {"1234", "56789", "4021", "-37", "12.5", "5,678", "907"}) {
    const fs::path bmp = *dir_ / (std::string("area_") + digits + ".bmp");
    ASSERT_TRUE(WriteTextBmp(bmp, digits));
    // The picture is what the screen copy writes: a 24-bit BMP.
    std::ifstream in(bmp, std::ios::binary);
    char head[30] = {};
    in.read(head, sizeof head);
    ASSERT_EQ(std::string(head, 2), "BM");
    EXPECT_EQ(head[28], 24) << digits;
    const std::optional<std::string> text = engine.RecogniseFile(bmp.string());
    ASSERT_TRUE(text.has_value()) << digits;
    EXPECT_EQ(Trim(*text), digits);
  }
  // A picture without text gives an empty text; a file that is no picture
  // (or none at all) gives nothing, and the engine goes on.
  const fs::path blank = *dir_ / "blank.bmp";
  ASSERT_TRUE(WriteTextBmp(blank, ""));
  EXPECT_EQ(engine.RecogniseFile(blank.string()), std::optional<std::string>(""));
  std::ofstream(*dir_ / "junk.bmp", std::ios::binary) << "BM not a picture";
  EXPECT_EQ(engine.RecogniseFile((*dir_ / "junk.bmp").string()), std::nullopt);
  EXPECT_EQ(engine.RecogniseFile((*dir_ / "missing.bmp").string()), std::nullopt);
  EXPECT_EQ(Trim(engine.RecogniseFile((*dir_ / "area_907.bmp").string()).value_or("")), "907");
}

TEST_F(OcrengineTesseract, ScreenCopyWithoutResolutionIsReadQuietly) {
  // Screen copies carry no resolution: the engine reads them at its default
  // without a warning per capture.
  const fs::path bmp = *dir_ / "nodpi.bmp";
  ASSERT_TRUE(WriteTextBmp(bmp, "2718"));
  {
    std::fstream f(bmp, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(38);
    const char zeros[8] = {};
    f.write(zeros, sizeof zeros);  // biXPelsPerMeter, biYPelsPerMeter
  }
  OcrEngine engine;
  ASSERT_TRUE(engine.Init(Tessdata().string(), "eng"));
  testing::internal::CaptureStderr();
  const std::optional<std::string> text = engine.RecogniseFile(bmp.string());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Trim(text.value_or("")), "2718");
  EXPECT_EQ(err.find("resolution"), std::string::npos) << err;
}

TEST_F(OcrengineTesseract, LanguageTextsAndFallback) {
  const struct {
    int type;
    const char* text;
  } table[] = {{0, "eng"}, {1, "eng"}, {2, "kor"}, {3, "chi_sim"}, {4, "jpn"},
               {5, "vie"}, {6, "tha"}, {7, "eng"}, {-1, "eng"}};
  for (const auto& row : table) {
    EXPECT_EQ(OcrLanguageText(row.type), row.text) << row.type;
    // Only eng is in the test folder: every other language falls back to it.
    EXPECT_EQ(ResolveOcrLanguage(Tessdata().string(), row.type), "eng") << row.type;
  }
  const fs::path withKor = *dir_ / "with_kor";
  ASSERT_TRUE(MakeTessdata(withKor, {"eng", "kor"}));
  EXPECT_EQ(ResolveOcrLanguage(withKor.string(), 2), "kor");
  EXPECT_EQ(ResolveOcrLanguage(withKor.string(), 3), "eng");
  // A name that is a folder is no data file.
  fs::create_directory(withKor / "jpn.traineddata");
  EXPECT_EQ(ResolveOcrLanguage(withKor.string(), 4), "eng");
  EXPECT_EQ(ResolveOcrLanguage((*dir_ / "none").string(), 2), "eng");
}

TEST_F(OcrengineTesseract, NoDataMeansNoEngine) {
  const fs::path empty = *dir_ / "empty_tessdata";
  fs::create_directories(empty);
  const fs::path bmp = *dir_ / "nodata.bmp";
  ASSERT_TRUE(WriteTextBmp(bmp, "42"));

  OcrEngine engine;
  EXPECT_FALSE(engine.Ready());
  EXPECT_EQ(engine.RecogniseFile(bmp.string()), std::nullopt);
  EXPECT_FALSE(engine.Init(empty.string(), "eng"));
  EXPECT_FALSE(engine.Ready());
  EXPECT_EQ(engine.RecogniseFile(bmp.string()), std::nullopt);
  // A good set-up after a failed one works; a failed one after it ends it.
  ASSERT_TRUE(engine.Init(Tessdata().string(), "eng"));
  EXPECT_EQ(Trim(engine.RecogniseFile(bmp.string()).value_or("")), "42");
  EXPECT_FALSE(engine.Init(Tessdata().string(), "kor"));
  EXPECT_FALSE(engine.Ready());
  EXPECT_EQ(engine.Language(), "");
  EXPECT_EQ(engine.RecogniseFile(bmp.string()), std::nullopt);
  engine.End();
  EXPECT_FALSE(engine.Ready());
}

TEST_F(OcrengineTesseract, HangulFolderNamesReachTheEngine) {
  const fs::path program = *dir_ / u8"프로그램 폴더";
  ASSERT_TRUE(MakeTessdata(program / "tessdata", {"eng"}));
  const fs::path images = program / u8"캡처 이미지";
  fs::create_directories(images);
  const fs::path bmp = images / u8"영역_4001.bmp";
  ASSERT_TRUE(WriteTextBmp(bmp, "8163"));

  const std::string data = (program / "tessdata").string();
  EXPECT_EQ(ResolveOcrLanguage(data, 1), "eng");
  OcrEngine engine;
  ASSERT_TRUE(engine.Init(data, "eng"));
  EXPECT_EQ(Trim(engine.RecogniseFile(bmp.string()).value_or("?")), "8163");
}

}  // namespace
