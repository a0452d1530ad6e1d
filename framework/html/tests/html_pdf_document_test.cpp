// An HTML table written as a PDF file: pages and text read back with
// poppler's tools; refusals leave the target as it was and say why.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "html_print.h"
#include "test_env.h"

namespace fs = std::filesystem;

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

std::u16string U(const std::string& s) { return fs::path(s).u16string(); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A table of `rows` rows, each with a text that names its row.
std::u16string Table(int rows) {
  std::u16string html = u"<html><body><table border=1><tr><th>No</th><th>Name</th></tr>";
  for (int i = 1; i <= rows; ++i)
    html += u"<tr><td>" + U(std::to_string(i)) + u"</td><td>Row" + U(std::to_string(i)) + u" \uAE40</td></tr>";
  return html + u"</table></body></html>";
}

TEST(HtmlPdfDocument, WritesThePagesOfTheTable) {
  const std::string dir = korvath::testing::MakeTempDir("htmlpdf");
  struct Case {
    int rows;
    int minPages;
    int maxPages;
  };
  for (const Case c : {Case{3, 1, 1}, Case{200, 3, 12}}) {
    const std::string pdf = dir + "/export" + std::to_string(c.rows) + ".pdf";
    TCHAR why[100] = u"old";
    ASSERT_EQ(GfxHTMLTextToPdfDocument(Table(c.rows).c_str(), U(pdf).c_str(), why, 100), 1) << c.rows;
    EXPECT_EQ(std::u16string(why), u"");
    const std::string info = Output("pdfinfo '" + pdf + "'");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    const int pages = std::stoi(info.substr(at + 6));
    EXPECT_GE(pages, c.minPages);
    EXPECT_LE(pages, c.maxPages);
    const std::string text = Output("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.find("Row1 \xEA\xB9\x80"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("Row" + std::to_string(c.rows)), std::string::npos);
  }
  // Nothing but the written files is left in the folder.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST(HtmlPdfDocument, LandscapePagesAreWiderThanHigh) {
  const std::string dir = korvath::testing::MakeTempDir("htmlpdfwide");
  for (const int landscape : {0, 1}) {
    const std::string pdf = dir + "/wide" + std::to_string(landscape) + ".pdf";
    ASSERT_EQ(GfxHTMLTextToPdfDocumentEx(Table(3).c_str(), U(pdf).c_str(), landscape, nullptr, 0), 1);
    const std::string info = Output("pdfinfo '" + pdf + "'");
    double w = 0, h = 0;
    const size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at + 10, "%lf x %lf", &w, &h), 2) << info;
    EXPECT_EQ(w > h, landscape == 1) << info.substr(at, 60);
  }
  // A path in the system's form, as a file dialog gives it.
  std::u16string windowsForm = u"C:" + U(dir + "/dialog.pdf");
  std::replace(windowsForm.begin(), windowsForm.end(), u'/', u'\\');
  ASSERT_EQ(GfxHTMLTextToPdfDocumentEx(Table(3).c_str(), windowsForm.c_str(), 1, nullptr, 0), 1);
  EXPECT_TRUE(fs::exists(dir + "/dialog.pdf"));
}

TEST(HtmlPdfDocument, ReplacesAnExistingFile) {
  const std::string dir = korvath::testing::MakeTempDir("htmlpdf");
  const std::string pdf = dir + "/export.pdf";
  std::ofstream(pdf) << "old";
  ASSERT_EQ(GfxHTMLTextToPdfDocument(Table(2).c_str(), U(pdf).c_str(), nullptr, 0), 1);
  EXPECT_EQ(ReadAll(pdf).rfind("%PDF", 0), 0u);
}

TEST(HtmlPdfDocument, RefusalsSayWhyAndLeaveTheTarget) {
  const std::string dir = korvath::testing::MakeTempDir("htmlpdf");
  const std::string kept = dir + "/kept.pdf";
  std::ofstream(kept) << "kept";
  struct Case {
    std::u16string html;
    std::u16string path;
    std::u16string reason;  // a part of the reason
  };
  const Case cases[] = {
      {u"", U(kept), u"nothing to export"},
      {u"  \n ", U(kept), u"nothing to export"},
      {Table(1), u"", u"No file was chosen"},
      {Table(1), U(dir), u"is a folder"},
      {Table(1), U(dir + "/missing/x.pdf"), u"does not exist"},
  };
  for (const auto& c : cases) {
    TCHAR why[200] = {};
    EXPECT_EQ(GfxHTMLTextToPdfDocument(c.html.c_str(), c.path.c_str(), why, 200), 0);
    EXPECT_NE(std::u16string(why).find(c.reason), std::u16string::npos) << fs::path(std::u16string(why)).string();
  }
  EXPECT_EQ(ReadAll(kept), "kept");
  EXPECT_FALSE(fs::exists(dir + "/missing"));
  // A short buffer takes the reason cut; a null one is allowed.
  TCHAR shortWhy[6] = {};
  EXPECT_EQ(GfxHTMLTextToPdfDocument(u"", U(kept).c_str(), shortWhy, 6), 0);
  EXPECT_EQ(std::u16string(shortWhy), u"There");
  EXPECT_EQ(GfxHTMLTextToPdfDocument(nullptr, nullptr, nullptr, 0), 0);
}

}  // namespace
