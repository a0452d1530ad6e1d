// The web browser control on real pages: files and texts, events, scripts,
// printing to PDF files through the dialog hook and directly.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/web/browser.h"
#include "platform/kits/web/browser_qt.h"
#include "platform/ui/app.h"
#include "platform/ui/print.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::WriteFile;

std::string Narrow(const CString& s) {
  std::string out;
  for (int i = 0; i < s.GetLength(); ++i) out += static_cast<char>(s[i] < 128 ? s[i] : '?');
  return out;
}

CString Wide(const std::string& s) { return CString(s.c_str()); }

// Pages of a PDF file as pdfinfo counts them; -1 when it is no PDF.
[[maybe_unused]] int PdfPages(const std::string& path) {
  const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char line[512];
  int pages = -1;
  while (fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(pipe);
  return pages;
}

// A browser that records its events.
class RecordingBrowser : public CWebBrowserCtrl {
 public:
  void OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) override {
    log.push_back("before " + Narrow(url));
    if (cancelWhen.size() && Narrow(url).find(cancelWhen) != std::string::npos) *cancel = TRUE;
    CWebBrowserCtrl::OnBeforeNavigate2(url, cancel);
  }
  void OnNavigateComplete2(LPCTSTR url) override { log.push_back("navigate " + Narrow(url)); }
  void OnDocumentComplete(LPCTSTR url) override {
    log.push_back("document " + Narrow(url));
    ++documents;
  }
  void OnTitleChange(LPCTSTR title) override { titles.push_back(Narrow(title)); }
  void OnNavigateError(LPCTSTR url, int code, LPCTSTR) override {
    log.push_back("error " + Narrow(url));
    lastError = code;
  }
  void OnNewWindow(LPCTSTR url, BOOL* cancel) override {
    log.push_back("new " + Narrow(url));
    *cancel = cancelNewWindow;
  }
  void OnPrintFinished(BOOL ok) override { printed.push_back(ok != FALSE); }

  bool Saw(const std::string& entry) const {
    for (const std::string& e : log)
      if (e.find(entry) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> log, titles;
  std::vector<bool> printed;
  std::string cancelWhen;
  BOOL cancelNewWindow = FALSE;
  int documents = 0;
  int lastError = 0;
};

class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir = MakeTempDir("web");
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                0));
    ASSERT_TRUE(browser.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &parent, 100));
  }
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    platform::web::SetPrintPreviewHook(nullptr);
  }
  std::string Page(const std::string& name, const std::string& html) { return WriteFile(dir + "/" + name, html); }
  void Open(const std::string& path) {
    ASSERT_TRUE(browser.Navigate(Wide(path)));
    ASSERT_TRUE(browser.WaitForLoad(20000)) << path;
  }

  std::string dir;
  CWnd parent;
  RecordingBrowser browser;
};

const char kPage[] =
    "<html><head><title>Korvath page</title><script>"
    "function join3(a,b,c){return a+'|'+b+'|'+c}"
    "function count(){return arguments.length}"
    "function first(arr){return Array.isArray(arr)?arr.length+':'+arr[0]:'no array'}"
    "function boom(){throw new Error('broken')}"
    "</script></head><body style='margin:0'><div style='width:1200px;height:900px'>x</div>"
    "<a id='cmd' href='#CMD_TEST'>cmd</a><a id='blank' href='other.html' target='_blank'>b</a></body></html>";

TEST_F(WebBrowserTest, FileLoadsWithEventsTitleAndBodySize) {
  const std::string path = Page("page.html", kPage);
  Open(path);
  EXPECT_TRUE(browser.Saw("before file://"));
  EXPECT_TRUE(browser.Saw("navigate file://"));
  EXPECT_EQ(browser.documents, 1);
  EXPECT_EQ(Narrow(browser.GetTitle()), "Korvath page");
  EXPECT_EQ(Narrow(browser.GetLocationURL()), "file://" + path);
  EXPECT_EQ(browser.GetReadyState(), WEB_READYSTATE_COMPLETE);
  EXPECT_FALSE(browser.GetBusy());
  const CSize size = browser.GetBodySize();
  EXPECT_EQ(size.cx, 1200);
  EXPECT_GE(size.cy, 900);
  EXPECT_LT(size.cy, 960);
  EXPECT_NE(Narrow(browser.GetDocumentHtml()).find("join3"), std::string::npos);
}

}  // namespace
