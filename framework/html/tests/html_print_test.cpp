// HTML to PDF and PNG through our wkhtmltox.so on Qt WebEngine, in a process
// that has its QApplication already.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "html_print.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "test_env.h"

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

namespace {

std::u16string W(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string PdfInfo(const std::string& path, const std::string& field) {
  const std::string info = RunCommand("pdfinfo '" + path + "' 2>/dev/null");
  const size_t at = info.find(field + ":");
  if (at == std::string::npos) return {};
  size_t start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Seen {
  int progress100 = 0, errors = 0, warnings = 0, phases = 0;
};
Seen g_seen;
int Count(void*, int position, int, double, double, int, DWORD, int code, const TCHAR*, int kind, void*) {
  if (code == -10) ++g_seen.errors;
  if (code == -20) ++g_seen.warnings;
  if (code == 0 && kind == 11 && position == 100) ++g_seen.progress100;
  if (code == 0 && kind == 11 && position == 0) ++g_seen.phases;
  return 0;
}

class HtmlConvertEngine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "html_print_tests";
      static char* argv[] = {name, nullptr};
      QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
      new QApplication(argc, argv);  // lives to the end of the process, as a program's would
    }
  }
  void SetUp() override {
    dir_ = MakeTempDir("engine");
    g_seen = Seen{};
  }
  std::string dir_;
  const std::u16string lib_ = W(KV_STAGE_DIR);
};

TEST_F(HtmlConvertEngine, TextBecomesAnA4PdfWithItsPages) {
  std::string html = "<html><body>";
  for (int i = 1; i <= 3; ++i)
    html += "<div style='page-break-after:always'>Korvath page " + std::to_string(i) + "</div>";
  html += "</body></html>";
  const std::string target = dir_ + "/three.pdf";
  ASSERT_EQ(GfxHTMLTextToPDFA(html.c_str(), W(target).c_str(), lib_.c_str(), 0, &Count), 1);
  EXPECT_EQ(PdfInfo(target, "Pages"), "3");
  double width = 0, height = 0;
  ASSERT_EQ(std::sscanf(PdfInfo(target, "Page size").c_str(), "%lf x %lf pts (A4)", &width, &height), 2);
  EXPECT_NEAR(width, 595.28, 1.5);  // 210 x 297 mm
  EXPECT_NEAR(height, 841.89, 1.5);
  EXPECT_NE(RunCommand("pdftotext '" + target + "' -").find("Korvath page 2"), std::string::npos);
  EXPECT_GE(g_seen.progress100, 1);
  EXPECT_GE(g_seen.phases, 2);
  EXPECT_EQ(g_seen.errors, 0);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"three.pdf"});
}

TEST_F(HtmlConvertEngine, FileBecomesPdfFromTheProgramFolderLibrary) {
  const std::string page = WriteFile(dir_ + "/page.html", "<html><body><h1>Local file page</h1></body></html>");
  platform::SetProgramFolderForTesting(KV_STAGE_DIR);
  const int result = GfxHTMLFileOrUrlToPDF(W(page).c_str(), W(dir_ + "/page.pdf").c_str(), nullptr, 0, nullptr);
  platform::SetProgramFolderForTesting("");
  ASSERT_EQ(result, 1);
  EXPECT_EQ(PdfInfo(dir_ + "/page.pdf", "Pages"), "1");
  EXPECT_NE(RunCommand("pdftotext '" + dir_ + "/page.pdf' -").find("Local file page"), std::string::npos);
}

TEST_F(HtmlConvertEngine, TextBecomesAPngWithItsPixels) {
  // A picture file the page shows by its address, over a coloured page.
  QImage green(40, 30, QImage::Format_RGB32);
  green.fill(QColor(0, 200, 0));
  const std::string picture = dir_ + "/green.png";
  ASSERT_TRUE(green.save(QString::fromStdString(picture)));
  const std::string html =
      "<html><body style='margin:0;background:#ff0000'>"
      "<div style='width:100px;height:50px;background:#0000ff'></div>"
      "<img style='display:block' src='file://" + picture + "'>"
      "<div style='height:400px'></div></body></html>";
  const std::string target = dir_ + "/page.png";
  const int bytes = GfxHTMLText2ImageA(html.c_str(), W(target).c_str(), lib_.c_str(), nullptr, 0, &Count, nullptr, 0, 0);
  ASSERT_GT(bytes, 0);
  EXPECT_EQ(static_cast<size_t>(bytes), ReadFile(target).size());
  QImage image(QString::fromStdString(target));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 1024);
  EXPECT_EQ(image.height(), 480);  // the whole page: 50 + 30 + 400
  EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(image.pixel(500, 10)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(20, 65)), QColor(0, 200, 0));
  EXPECT_EQ(QColor(image.pixel(20, 470)), QColor(255, 0, 0));
}

TEST_F(HtmlConvertEngine, ImageFormats) {
  const struct {
    const char* format;
    const char* magic;
  } cases[] = {{"png", "\x89PNG"}, {"jpg", "\xFF\xD8\xFF"}, {"bmp", "BM"}};
  for (const auto& c : cases) {
    const std::string target = dir_ + "/page." + c.format;
    EXPECT_GT(GfxHTMLText2Image(u"<p style='font-size:40px'>\uD55C\uAE00</p>", W(target).c_str(), lib_.c_str(),
                                nullptr, 0, nullptr, c.format, 0, 0),
              0)
        << c.format;
    EXPECT_EQ(ReadFile(target).rfind(c.magic, 0), 0u) << c.format;
    EXPECT_FALSE(QImage(QString::fromStdString(target)).isNull()) << c.format;
  }
  // A format the library doesn't know writes nothing.
  EXPECT_EQ(GfxHTMLText2Image(u"<p>x</p>", W(dir_ + "/page.tga").c_str(), lib_.c_str(), nullptr, 0, &Count, "tga",
                              0, 0),
            0);
  EXPECT_EQ(g_seen.errors, 1);
  EXPECT_FALSE(fs::exists(dir_ + "/page.tga"));
}

// A server that takes connections and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 16);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/never.html"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(HtmlConvertEngine, MissingOrSilentPagesFailWithoutLeftovers) {
  SilentServer server;
  setenv("WKHTMLTOX_LOAD_TIMEOUT_MS", "1500", 1);
  WriteFile(dir_ + "/kept.pdf", "kept");
  const std::u16string silent = W(server.Url());
  const std::u16string missing = W(dir_ + "/no-such-page.html");
  EXPECT_EQ(GfxHTMLFileOrUrlToPDF(silent.c_str(), W(dir_ + "/kept.pdf").c_str(), lib_.c_str(), 0, &Count), 0);
  EXPECT_EQ(GfxHTMLFileOrUrlToPDF(missing.c_str(), W(dir_ + "/kept.pdf").c_str(), lib_.c_str(), 0, &Count), 0);
  EXPECT_EQ(GfxHTMLFileOrUrlToImage(silent.c_str(), W(dir_ + "/a.png").c_str(), lib_.c_str(), nullptr, 0, &Count,
                                    nullptr, 0, 0),
            0);
  EXPECT_EQ(GfxHTMLFileOrUrlToImage(missing.c_str(), W(dir_ + "/a.png").c_str(), lib_.c_str(), nullptr, 0, &Count,
                                    nullptr, 0, 0),
            0);
  unsetenv("WKHTMLTOX_LOAD_TIMEOUT_MS");
  EXPECT_EQ(g_seen.errors, 4);
  EXPECT_EQ(ReadFile(dir_ + "/kept.pdf"), "kept");
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"kept.pdf"});
}

TEST_F(HtmlConvertEngine, ScriptErrorsAreWarnings) {
  const std::string target = dir_ + "/w.pdf";
  ASSERT_EQ(GfxHTMLTextToPDFA("<p>x</p><script>undefinedFunction();</script>", W(target).c_str(), lib_.c_str(), 0,
                              &Count),
            1);
  EXPECT_EQ(g_seen.warnings, 1);
  EXPECT_EQ(g_seen.errors, 0);
}

}  // namespace
