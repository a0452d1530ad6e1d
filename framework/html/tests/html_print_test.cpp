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

#include "web_engine_env.h"

#include "html_edit_mfc.h"
#include "html_print.h"
#include "html_view.h"
#include "platform/base/systime.h"
#include "platform/ui/app.h"
#include "platform/kits/web/browser.h"
#include "platform/sys/registry.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/ui/window.h"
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
    platform::ui::EnsureApplication();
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

TEST_F(HtmlConvertEngine, TextOverTwoMegabytesConverts) {
  std::string html = "<html><body><p>Start of a long text</p><!--";
  html.append(3 * 1024 * 1024, 'x');
  html += "--><p>End of a long text</p></body></html>";
  const std::string target = dir_ + "/long.pdf";
  ASSERT_EQ(GfxHTMLTextToPDFA(html.c_str(), W(target).c_str(), lib_.c_str(), 0, nullptr), 1);
  const std::string text = RunCommand("pdftotext '" + target + "' -");
  EXPECT_NE(text.find("Start of a long text"), std::string::npos);
  EXPECT_NE(text.find("End of a long text"), std::string::npos);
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

TEST_F(HtmlConvertEngine, OptimisedImageKeepsItsOriginalWhenAsked) {
  const std::string kept = dir_ + "/kept.png";
  const std::string plain = dir_ + "/plain.png";
  const char* html = "<body style='background:rgba(0,0,255,0.5)'><p>x</p></body>";
  ASSERT_GT(GfxHTMLText2ImageA(html, W(kept).c_str(), lib_.c_str(), nullptr, 0, nullptr, "png", 1, 1), 0);
  ASSERT_GT(GfxHTMLFileOrUrlToImage(W(WriteFile(dir_ + "/p.html", html)).c_str(), W(plain).c_str(), lib_.c_str(),
                                    nullptr, 0, nullptr, "png", 1, 0),
            0);
  EXPECT_TRUE(fs::exists(dir_ + "/kept.org.png"));
  EXPECT_FALSE(fs::exists(dir_ + "/plain.org.png"));
  for (const std::string& file : {kept, plain}) {
    const QImage image(QString::fromStdString(file));
    ASSERT_FALSE(image.isNull()) << file;
    EXPECT_FALSE(image.hasAlphaChannel()) << file;  // written at 24 bits
  }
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

// ---- printing through the web kit ------------------------------------------------------------------

const TCHAR kPageSetupKey[] = u"Software\\Microsoft\\Internet Explorer\\PageSetup";

// A page-setup value as UTF-8; "<missing>" when there is none.
std::string SetupValue(const TCHAR* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kPageSetupKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
  TCHAR buf[200] = {};
  DWORD size = sizeof buf - sizeof(TCHAR), type = 0;
  const LSTATUS r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS ? platform::WideToUtf8(buf) : "<missing>";
}

void SetSetupValue(const TCHAR* name, const std::u16string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kPageSetupKey, &key), ERROR_SUCCESS);
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>((value.size() + 1) * sizeof(TCHAR)));
  RegCloseKey(key);
}

const TCHAR* const kSetupNames[] = {u"Print_Background", u"Shrink_To_Fit", u"margin_left", u"margin_top",
                                    u"margin_right",     u"margin_bottom", u"header",      u"footer"};

std::vector<std::string> AllSetup() {
  std::vector<std::string> values;
  for (const TCHAR* name : kSetupNames) values.push_back(SetupValue(name));
  return values;
}

// The leftmost dark pixel of the first page drawn at 72 dpi (so in points); -1 when none.
double InkLeft(const std::string& pdf) {
  const std::string base = pdf + "-ink";
  RunCommand("pdftoppm -r 72 -gray -singlefile '" + pdf + "' '" + base + "' 2>/dev/null");
  const QImage page(QString::fromStdString(base + ".pgm"));
  int left = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width() && (left < 0 || x < left); ++x)
      if (qGray(page.pixel(x, y)) < 128) left = x;
  return left;
}

class HtmlPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = MakeTempDir("print");
    RegDeleteTree(HKEY_CURRENT_USER, kPageSetupKey);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 0));
  }
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    platform::web::SetPrintPreviewHook(nullptr);
    kv_html::SetPrintWaitForTesting(0);
    parent_.DestroyWindow();
  }
  // Answers the print dialog with the PDF printer writing `pdf`, noting the page setup of the job.
  void PrintTo(const std::string& pdf) {
    platform::ui::SetPrintDialogHook([this, pdf](CPrintDialog& dialog) -> INT_PTR {
      ++asked_;
      during_ = AllSetup();
      dialog.SetPrinter(PRINTER_PDF_DEVICE, W(pdf).c_str());
      return IDOK;
    });
  }

  std::string dir_;
  CWnd parent_;
  int asked_ = 0;
  std::vector<std::string> during_;
};

TEST_F(HtmlPrint, TextPrintsWithTheJobsPageSetupAndPutsTheUsersBack) {
  SetSetupValue(u"header", u"&bMine");
  SetSetupValue(u"margin_left", u"1.0");
  SetSetupValue(u"footer", u"");  // empty counts as missing
  const std::string pdf = dir_ + "/text.pdf";
  PrintTo(pdf);
  RECT margins{40, 19, 19, 19};
  ASSERT_EQ(GfxHTMLTextPrint(u"<body style='margin:0'><p>Printed text</p></body>", 1, &parent_, &margins, 200), 1);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(during_, (std::vector<std::string>{"yes", "yes", "1.574803", "0.748031", "0.748031", "0.748031", "", ""}));
  EXPECT_EQ(AllSetup(), (std::vector<std::string>{"yes", "yes", "1.0", "0.75", "0.75", "0.75", "&bMine", "&u&b&p"}));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
  // The job's left margin, 40 mm, is where the text starts.
  EXPECT_NEAR(InkLeft(pdf), 40 / 25.4 * 72, 4.0);
}

TEST_F(HtmlPrint, TextPreviewWithoutMarginsUsesHalfAnInch) {
  // A value longer than the 100-character buffer comes back cut to 99.
  SetSetupValue(u"footer", std::u16string(150, u'f'));
  int pages = 0;
  std::vector<std::string> seen;
  platform::web::SetPrintPreviewHook([&](int pageCount) -> INT_PTR {
    pages = pageCount;
    seen = AllSetup();
    return IDCANCEL;
  });
  ASSERT_EQ(GfxHTMLTextPrint(u"<h1>Preview</h1>", 0, &parent_, nullptr, 201), 1);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"yes", "yes", "0.5", "0.5", "0.5", "0.5", "", ""}));
  // Values missing before the job are there afterwards, with their defaults.
  EXPECT_EQ(AllSetup(),
            (std::vector<std::string>{"yes", "yes", "0.75", "0.75", "0.75", "0.75", "&w", std::string(99, 'f')}));
}

TEST_F(HtmlPrint, SetTextToLoadsAnEditableDocument) {
  CHtmlEditCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent_, 300));
  ASSERT_EQ(GfxHTMLSetTextTo(&ctrl, u"<p id='a'>Hello \uD55C\uAE00</p>"), 1);
  CString html;
  ASSERT_EQ(ctrl.GetDocumentHTML(html), S_OK);
  EXPECT_NE(platform::WideToUtf8(static_cast<LPCTSTR>(html)).find("Hello \xED\x95\x9C\xEA\xB8\x80"),
            std::string::npos);
  CString mode;
  ASSERT_TRUE(ctrl.RunScript(u"document.designMode", &mode));
  EXPECT_EQ(platform::WideToUtf8(static_cast<LPCTSTR>(mode)), "on");
  EXPECT_EQ(ctrl.QueryStatus(CHtmlEditCtrl::kCmdPrint), CHtmlEditCtrl::kStatusSupported | CHtmlEditCtrl::kStatusEnabled);
  EXPECT_EQ(ctrl.QueryStatus(5000), 0);

  // Bad input changes nothing and asks no dialog.
  PrintTo(dir_ + "/never.pdf");
  EXPECT_EQ(GfxHTMLSetTextTo(&ctrl, u""), 0);
  EXPECT_EQ(GfxHTMLSetTextTo(nullptr, u"<p>x</p>"), 0);
  EXPECT_EQ(GfxHTMLTextPrint(u"", 1, &parent_, nullptr, 202), 0);
  EXPECT_EQ(GfxHTMLTextPrint(nullptr, 1, &parent_, nullptr, 202), 0);
  EXPECT_EQ(asked_, 0);
  EXPECT_EQ(SetupValue(u"header"), "<missing>");
  ctrl.DestroyWindow();
}

TEST_F(HtmlPrint, FilePrintKeepsItsViewUntilTheJobRan) {
  const std::string page = WriteFile(dir_ + "/page.html", "<html><body style='margin:0'><h1>File page</h1></body></html>");
  SetSetupValue(u"margin_top", u"0.2");
  const std::string pdf = dir_ + "/file.pdf";
  PrintTo(pdf);
  RECT margins{19, 19, 19, 19};
  ASSERT_EQ(GfxHTMLFilePrint(W(page).c_str(), 1, &parent_, &margins, 210), 1);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(during_, (std::vector<std::string>{"yes", "yes", "0.748031", "0.748031", "0.748031", "0.748031", "", ""}));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
  EXPECT_NEAR(InkLeft(pdf), 19 / 25.4 * 72, 4.0);
  EXPECT_EQ(AllSetup(), (std::vector<std::string>{"yes", "yes", "0.75", "0.2", "0.75", "0.75", "&w", "&u&b&p"}));

  // Preview: the hook sees the pages.
  int pages = 0;
  platform::web::SetPrintPreviewHook([&](int count) -> INT_PTR {
    pages = count;
    return IDCANCEL;
  });
  EXPECT_EQ(GfxHTMLFilePrint(W(page).c_str(), 0, &parent_, nullptr, 211), 1);
  EXPECT_EQ(pages, 1);
}

TEST_F(HtmlPrint, FilePrintOfAPageThatNeverLoadsGivesZero) {
  SilentServer server;
  kv_html::SetPrintWaitForTesting(1500);
  PrintTo(dir_ + "/never.pdf");
  const std::string missing = dir_ + "/missing.html";
  EXPECT_EQ(GfxHTMLFilePrint(W(server.Url()).c_str(), 1, &parent_, nullptr, 212), 0);
  EXPECT_EQ(GfxHTMLFilePrint(W(missing).c_str(), 1, &parent_, nullptr, 213), 0);
  EXPECT_EQ(GfxHTMLFilePrint(u"", 1, &parent_, nullptr, 214), 0);
  EXPECT_EQ(GfxHTMLFilePrintWithCtrl(nullptr, W(missing).c_str(), 1, &parent_, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(asked_, 0);
  // The user's values are back after each job.
  EXPECT_EQ(AllSetup(), (std::vector<std::string>{"yes", "yes", "0.75", "0.75", "0.75", "0.75", "&w", "&u&b&p"}));
}

TEST_F(HtmlPrint, FilePrintWithCtrlHandsTheUsersValuesBack) {
  const std::string page = WriteFile(dir_ + "/page.html", "<html><body><p>Caller's view</p></body></html>");
  SetSetupValue(u"header", u"&bOld header");
  SetSetupValue(u"margin_left", u"0.748031");
  SetSetupValue(u"margin_bottom", u"1.5");
  const std::string pdf = dir_ + "/ctrl.pdf";
  PrintTo(pdf);
  CMyHtmlView2 view;
  ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &parent_, 220));
  tagFRECT margins{10.0, 12.7, 10.0, 25.4};
  RECT old{-1, -1, -1, -1};
  TCHAR header[100] = u"x", footer[100] = u"x";
  ASSERT_EQ(GfxHTMLFilePrintWithCtrl(&view, W(page).c_str(), 1, &parent_, &margins, &old, header, footer), 1);
  // Whole millimetres of the user's inches; the defaults for what was missing.
  EXPECT_EQ(old.left, 19);
  EXPECT_EQ(old.top, 19);
  EXPECT_EQ(old.right, 19);
  EXPECT_EQ(old.bottom, 38);
  EXPECT_EQ(platform::WideToUtf8(header), "&bOld header");
  EXPECT_EQ(platform::WideToUtf8(footer), "&u&b&p");
  // The view prints when its page has loaded; the job's values stay meanwhile.
  ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
  for (int i = 0; i < 500 && view.GetPrintMode() != HTMLVIEW_PRINT_NONE; ++i) {
    platform::ui::PumpMessages();
    Sleep(5);
  }
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(during_, (std::vector<std::string>{"yes", "yes", "0.393701", "0.500000", "0.393701", "1.000000", "", ""}));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
  EXPECT_EQ(SetupValue(u"header"), "");
  // The caller puts them back.
  GfxHTMLPrintOptionResetByParam(&old, header, footer);
  EXPECT_EQ(AllSetup(), (std::vector<std::string>{"yes", "yes", "0.748031", "0.748031", "0.748031", "1.496063",
                                                  "&bOld header", "&u&b&p"}));
  view.DestroyWindow();
}

TEST_F(HtmlPrint, WithoutARegistryTheJobRunsWithTheUsersSettings) {
  const std::string page = WriteFile(dir_ + "/page.html", "<html><body><p>No registry</p></body></html>");
  // A registry file below a plain file can't be made.
  platform::SetRegistryFileForTesting(page + "/registry.db");
  int pages = 0;
  platform::web::SetPrintPreviewHook([&](int count) -> INT_PTR {
    pages += count;
    return IDCANCEL;
  });
  CMyHtmlView2 view;
  ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &parent_, 230));
  tagFRECT margins{10.0, 10.0, 10.0, 10.0};
  RECT old{-1, -1, -1, -1};
  TCHAR header[100] = u"x", footer[100] = u"x";
  EXPECT_EQ(GfxHTMLFilePrintWithCtrl(&view, W(page).c_str(), 0, &parent_, &margins, &old, header, footer), 1);
  EXPECT_EQ(old.left + old.top + old.right + old.bottom, 0);
  EXPECT_EQ(header[0], 0);
  EXPECT_EQ(footer[0], 0);
  ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
  EXPECT_EQ(pages, 1);
  view.DestroyWindow();
  EXPECT_EQ(GfxHTMLTextPrint(u"<p>text</p>", 0, &parent_, nullptr, 231), 1);
  EXPECT_EQ(pages, 2);
  platform::SetRegistryFileForTesting("");
}

}  // namespace
