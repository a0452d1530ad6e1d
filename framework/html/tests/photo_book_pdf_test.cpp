// The photo book's PDF through our wkhtmltox.so on Qt WebEngine: pages,
// pictures and captions read back with poppler's tools.
#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "web_engine_env.h"

#include "photo_book_fixture.h"

namespace fs = std::filesystem;
using korvath::testing::W;
using photobook_test::BookArgs;
using photobook_test::MakeClip;
using photobook_test::MakePicture;
using photobook_test::Recorder;

namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class PhotoBookPdfTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "photo_book_pdf_tests";
      static char* argv[] = {name, nullptr};
      QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
      new QApplication(argc, argv);  // lives to the end of the process, as a program's would
    }
  }
  void SetUp() override { photobook_test::UseStage(); }
};

TEST_F(PhotoBookPdfTest, ThePageBecomesAPdfWithItsPicturesAndCaptions) {
  const std::string dir = korvath::testing::MakeTempDir("pdfbook");
  for (int i = 1; i <= 6; ++i)
    MakePicture(dir + "/img_2021030" + std::to_string(i) + "_120000.jpg", 80, 60, 1593865800);
  MakePicture(dir + "/사진 #7.png", 60, 80, 1593865800);
  ASSERT_TRUE(MakeClip(dir + "/clip.mp4", 2));

  Recorder rec;
  BookArgs a(dir);
  a.libDir = W(std::string(KV_STAGE_DIR) + "/");
  a.extensions = u".jpg.png.mp4";
  a.columns = 3;
  a.rowsPerPage = 2;
  a.cellWidth = 150;
  a.cellHeight = 100;
  a.thumbnailSecond = 1;
  a.style = 8 | 1;  // numbered captions and the statistics
  a.title = u"Holiday & more";
  a.header = u"<h3>Printed %s</h3>";
  a.footer = u"<p>%d pictures</p>";
  a.ctx = &rec;
  a.callback = &Recorder::Callback;
  ASSERT_EQ(a.Run(), 8);

  const std::string pdf = dir + "/book.html.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const std::string info = Output("pdfinfo '" + pdf + "'");
  // Six pictures on page 1, two on page 2, the statistics after a page break.
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;

  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  // Captions "n:date time : name" (the clip, by its file time, comes first).
  EXPECT_NE(text.find("2:2021-03-01(MON) 12:00 :"), std::string::npos) << text;
  EXPECT_NE(text.find("img_20210301_120000.jpg"), std::string::npos);
  EXPECT_NE(text.find("사진 #7.png"), std::string::npos) << text;
  EXPECT_NE(text.find("8 pictures"), std::string::npos);
  EXPECT_NE(text.find("Printed 20"), std::string::npos);
  EXPECT_NE(text.find("Analasys By Day Of Week"), std::string::npos);
  // Every picture was loaded from its file: 6 JPEG, 1 PNG, the thumbnail and its play icon.
  const std::string images = Output("pdfimages -list '" + pdf + "'");
  int rows = 0;
  for (size_t at = images.find('\n'); at != std::string::npos; at = images.find('\n', at + 1)) ++rows;
  EXPECT_GE(rows - 2, 9) << images;  // two heading lines

  // The conversion's reports reached the caller's context through the book.
  bool pdfWriting = false;
  for (const auto& [code, line] : rec.events) pdfWriting |= line == u"PDF Writing" || line == u"PDF Waiting";
  EXPECT_TRUE(pdfWriting);
  EXPECT_TRUE(rec.Codes(-10).empty());
}

TEST_F(PhotoBookPdfTest, AnAnsiPageConvertsToo) {
  const std::string dir = korvath::testing::MakeTempDir("pdfansi");
  MakePicture(dir + "/앨범.png", 40, 40, 1593865800);
  BookArgs a(dir);
  a.libDir = W(std::string(KV_STAGE_DIR) + "/");
  a.charset = u"euc-kr";
  a.style = 1;
  ASSERT_EQ(a.Run(), 1);
  const std::string text = Output("pdftotext '" + dir + "/book.html.pdf' -");
  EXPECT_NE(text.find("앨범.png"), std::string::npos) << text;
}

}  // namespace
