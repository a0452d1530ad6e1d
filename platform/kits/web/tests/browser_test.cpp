// The web browser control on real pages: files and texts, events, scripts,
// printing to PDF files through the dialog hook and directly.
#include <gtest/gtest.h>

#include "event_spin.h"

#include "web_engine_env.h"

#include <QTimer>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/web/browser.h"
#include "platform/kits/web/browser_qt.h"
#include "platform/kits/web/html_view.h"
#include "platform/kits/web/web_browser2.h"
#include <QClipboard>
#include <QGuiApplication>
#include "platform/ui/app.h"
#include "platform/ui/print.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::WriteFile;

// Turns every code unit from 128 up into '?', so expected texts can be plain ASCII: "gé" is
// compared as "g?".
std::string Narrow(const CString& s) {
  std::string out;
  for (int i = 0; i < s.GetLength(); ++i) out += static_cast<char>(s[i] < 128 ? s[i] : '?');
  return out;
}

CString Wide(const std::string& s) { return CString(s.c_str()); }

// Pages of a PDF file as pdfinfo counts them; -1 when it is no PDF.
int PdfPages(const std::string& path) {
  // Needs the pdfinfo tool on the path. Without it the shell prints nothing to the pipe and the
  // result stays -1.
  const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char line[512];
  int pages = -1;
  // The blank in the format matches any run of spaces, so the column layout of the output does not
  // matter. Other lines do not match and leave `pages` alone.
  while (fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(pipe);
  return pages;
}

// Runs the event loop for `ms` milliseconds or until done().
using korvath::testing::Spin;

// A browser that records its events.
class RecordingBrowser : public CWebBrowserCtrl {
 public:
  void OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) override {
    // Logged before the decision, so that cancelled navigations show up in the log as well.
    log.push_back("before " + Narrow(url));
    // An empty cancelWhen is tested for first, because find would match it in any URL and cancel
    // everything.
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
  // The answer is set beforehand through cancelNewWindow; FALSE lets the page open in this same
  // control.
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

// Gives each test a fresh folder and a browser in a visible host window. Nothing is loaded at the
// start, which the test for empty printing relies on.
class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object must exist before the first window is made.
    platform::ui::EnsureApplication();
    dir = MakeTempDir("web");
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                0));
    ASSERT_TRUE(browser.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &parent, 100));
  }
  // The hooks are shared by the whole process and hold references to a test's local variables, so
  // they must not outlive the test.
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    platform::web::SetPrintPreviewHook(nullptr);
  }
  std::string Page(const std::string& name, const std::string& html) { return WriteFile(dir + "/" + name, html); }
  // A failed assertion here leaves only this helper; the calling test runs on with the failure
  // recorded.
  void Open(const std::string& path) {
    ASSERT_TRUE(browser.Navigate(Wide(path)));
    ASSERT_TRUE(browser.WaitForLoad(20000)) << path;
  }

  std::string dir;
  CWnd parent;
  // Declared after `parent`, so it is destroyed first, while the host window is still there.
  RecordingBrowser browser;
};

// The block of 1200 by 900 pixels without a body margin gives a known size to measure. The
// functions serve the call tests, and the two links the fragment and new-window tests.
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
  // The window is only 640 wide, so 1200 shows that the content is measured and not the visible
  // area.
  EXPECT_EQ(size.cx, 1200);
  EXPECT_GE(size.cy, 900);
  // The links stand on a line below the block, so the height is 900 plus one line of text whose
  // height depends on the font.
  EXPECT_LT(size.cy, 960);
  EXPECT_NE(Narrow(browser.GetDocumentHtml()).find("join3"), std::string::npos);
}

// The base is a folder passed without a closing slash, and the style sheet must still be found
// inside it.
TEST_F(WebBrowserTest, HtmlTextWithBaseResolvesRelativeNamesAndFiresNoBeforeNavigate) {
  Page("inc/style.css", "#box{width:321px}");
  ASSERT_TRUE(browser.LoadHtml(u"<html><head><title>T1</title><link rel=stylesheet href='style.css'></head>"
                               u"<body><div id=box>text</div></body></html>",
                               Wide(dir + "/inc")));
  ASSERT_TRUE(browser.WaitForLoad(20000));
  // A text from LoadHtml counts as the program's own doing and is not offered for cancelling.
  EXPECT_FALSE(browser.Saw("before"));
  EXPECT_EQ(browser.documents, 1);
  CString width;
  ASSERT_TRUE(browser.RunScript(u"document.getElementById('box').offsetWidth", &width));
  // Only the style sheet sets this width, so it proves that the relative name was resolved.
  EXPECT_EQ(Narrow(width), "321");
  EXPECT_EQ(Narrow(browser.GetTitle()), "T1");
  EXPECT_EQ(Narrow(browser.GetBodyHtml()), "<div id=\"box\">text</div>");
  ASSERT_TRUE(browser.SetBodyHtml(u"<p>new</p>"));
  EXPECT_EQ(Narrow(browser.GetBodyHtml()), "<p>new</p>");
}

TEST_F(WebBrowserTest, ScriptResultsTypesAndErrors) {
  Open(Page("page.html", kPage));
  // The order of the cases matters: one declares `kept` and the next reads it, which works only if
  // scripts run in the page's global scope. Objects come back as JSON text, while undefined and
  // null both give an empty text and differ only in type.
  struct Case {
    const char16_t* script;
    bool ok;
    WebValueType type;
    const char* text;
  } cases[] = {
      {u"'abc'", true, WebValueType::String, "abc"},
      {u"1+2", true, WebValueType::Number, "3"},
      {u"1<2", true, WebValueType::Boolean, "true"},
      {u"({a:[1,'x']})", true, WebValueType::Object, "{\"a\":[1,\"x\"]}"},
      {u"undefined", true, WebValueType::Undefined, ""},
      {u"null", true, WebValueType::Null, ""},
      {u"var kept = 'g'; 0", true, WebValueType::Number, "0"},
      {u"kept + '\u00e9'", true, WebValueType::String, "g?"},
      {u"nosuchname", false, WebValueType::None, ""},
      {u"throw 'plain'", false, WebValueType::None, ""},
      {u"(", false, WebValueType::None, ""},
  };
  for (const Case& c : cases) {
    // Starts with wrong values, so that a call that leaves its outputs untouched is noticed, also
    // when it fails.
    CString result = u"stale";
    WebValueType type = WebValueType::Object;
    EXPECT_EQ(browser.RunScript(c.script, &result, &type) != FALSE, c.ok) << Narrow(c.script);
    EXPECT_EQ(type, c.type) << Narrow(c.script);
    EXPECT_EQ(Narrow(result), c.text) << Narrow(c.script);
    // The error text is empty exactly when the call succeeded, so a success must also clear the
    // error of an earlier call.
    EXPECT_EQ(browser.GetScriptError().IsEmpty(), c.ok) << Narrow(c.script);
  }
  browser.RunScript(u"nosuchname");
  EXPECT_NE(Narrow(browser.GetScriptError()).find("ReferenceError"), std::string::npos);
}

TEST_F(WebBrowserTest, FunctionCallsPassArgumentsInOrder) {
  Open(Page("page.html", kPage));
  CStringArray args;
  args.Add(u"a");
  // Holds both kinds of quote, a line break and a backslash, each of which would break the script
  // if it were pasted in without escaping.
  args.Add(u"b\"'\n\\");
  args.Add(u"c");
  CString result;
  ASSERT_TRUE(browser.CallFunction(u"join3", args, &result));
  EXPECT_EQ(Narrow(result), "a|b\"'\n\\|c");
  // CallFunction passes each entry as an argument of its own, so three entries count as 3.
  ASSERT_TRUE(browser.CallFunction(u"count", args, &result));
  EXPECT_EQ(Narrow(result), "3");
  // Here the whole array is one single argument, hence the length 3 and the first entry "a".
  ASSERT_TRUE(browser.CallFunctionWithArray(u"first", args, &result));
  EXPECT_EQ(Narrow(result), "3:a");
  ASSERT_TRUE(browser.CallFunction(u"count", CStringArray(), &result));
  EXPECT_EQ(Narrow(result), "0");
  EXPECT_FALSE(browser.CallFunction(u"missing", args, &result));
  // An unknown function is reported by name, and an exception thrown inside a function by its own
  // text, as below.
  EXPECT_EQ(Narrow(browser.GetScriptError()), "missing is not a function");
  EXPECT_FALSE(browser.CallFunction(u"boom", args, &result));
  EXPECT_EQ(Narrow(browser.GetScriptError()), "Error: broken");
  // An empty or null function name fails as a call and is no error of the page.
  EXPECT_FALSE(browser.CallFunction(u"", args, &result));
  EXPECT_FALSE(browser.CallFunction(nullptr, args, &result));
}

TEST_F(WebBrowserTest, SlowScriptTimesOutAndTheControlStaysUsable) {
  Open(Page("page.html", kPage));
  CString result;
  // The script keeps the page busy for 1500 ms but the wait is only 200 ms, so the call returns
  // while the script is still running.
  EXPECT_FALSE(browser.RunScript(u"var t=Date.now();while(Date.now()-t<1500){};1", &result, nullptr, 200));
  EXPECT_EQ(Narrow(browser.GetScriptError()), "time-out");
  // This script has to queue behind the rest of the loop. The late value 1 of the first script
  // must not be taken for its answer.
  ASSERT_TRUE(browser.RunScript(u"'after'", &result));
  EXPECT_EQ(Narrow(result), "after");
}

// The control is deleted from a timer while its own RunScript is waiting. The call must notice
// this and return FALSE without touching the object again.
TEST_F(WebBrowserTest, WindowDestroyedDuringAScriptWaitEndsTheWait) {
  Open(Page("page.html", kPage));
  auto* doomed = new CWebBrowserCtrl;
  ASSERT_TRUE(doomed->Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 101));
  ASSERT_TRUE(doomed->Navigate(Wide(dir + "/page.html")));
  ASSERT_TRUE(doomed->WaitForLoad(20000));
  QTimer::singleShot(100, [doomed] { delete doomed; });
  // The timer fires after 100 ms, well before the script ends at 1000 ms or the wait at 5000 ms,
  // so only the deletion can end the wait.
  EXPECT_FALSE(doomed->RunScript(u"var t=Date.now();while(Date.now()-t<1000){};1", nullptr, nullptr, 5000));
}

TEST_F(WebBrowserTest, BeforeNavigateCancelsLinksAndFragments) {
  Open(Page("page.html", kPage));
  browser.cancelWhen = "#CMD_";
  // Drops the entries of the first load, so that what is found below comes from the click.
  browser.log.clear();
  ASSERT_TRUE(browser.RunScript(u"document.getElementById('cmd').click()"));
  CString hash;
  // The cancelled fragment never reaches the document.
  Spin(5000, [&] { return browser.Saw("#CMD_TEST"); });
  // Gives a fragment that was let through by mistake the time to arrive before the hash is read.
  Spin(100);
  ASSERT_TRUE(browser.RunScript(u"location.hash", &hash));
  EXPECT_TRUE(browser.Saw("before file://" + dir + "/page.html#CMD_TEST"));
  EXPECT_EQ(Narrow(hash), "");
  // Not cancelled: the fragment is reached.
  browser.cancelWhen = "nothing";
  ASSERT_TRUE(browser.RunScript(u"document.getElementById('cmd').click()"));
  // The click returns before the navigation is done, so the hash is asked for again until it
  // changes.
  Spin(5000, [&] {
    browser.RunScript(u"location.hash", &hash);
    return hash == u"#CMD_TEST";
  });
  EXPECT_EQ(Narrow(hash), "#CMD_TEST");
  browser.cancelWhen = "other";
  Page("other.html", "<title>Other</title>");
  ASSERT_TRUE(browser.Navigate(Wide(dir + "/other.html")));
  // The result is left unchecked, since the navigation is cancelled; what counts is that the old
  // title is still there.
  browser.WaitForLoad(3000);
  EXPECT_EQ(Narrow(browser.GetTitle()), "Korvath page");
}

TEST_F(WebBrowserTest, NewWindowOpensInTheSameControlUnlessCancelled) {
  Page("other.html", "<title>Other</title>");
  Open(Page("page.html", kPage));
  // First the cancelled case: the request is reported, but the control keeps its page.
  browser.cancelNewWindow = TRUE;
  ASSERT_TRUE(browser.RunScript(u"document.getElementById('blank').click()"));
  Spin(5000, [&] { return browser.Saw("new "); });
  EXPECT_TRUE(browser.Saw("new file://" + dir + "/other.html"));
  EXPECT_EQ(Narrow(browser.GetTitle()), "Korvath page");
  browser.cancelNewWindow = FALSE;
  browser.log.clear();
  ASSERT_TRUE(browser.RunScript(u"window.open('other.html')"));
  // Not cancelled, the new window's address is loaded into this control, which the changed title
  // shows.
  Spin(5000, [&] { return Narrow(browser.GetTitle()) == "Other"; });
  EXPECT_EQ(Narrow(browser.GetTitle()), "Other");
}

TEST_F(WebBrowserTest, MissingFileReportsANavigateError) {
  // Navigate succeeds because it only starts the load; the failure comes out in WaitForLoad and
  // the error event.
  ASSERT_TRUE(browser.Navigate(Wide(dir + "/none.html")));
  EXPECT_FALSE(browser.WaitForLoad(20000));
  EXPECT_TRUE(browser.Saw("error file://" + dir + "/none.html"));
  EXPECT_NE(browser.lastError, 0);
  EXPECT_EQ(browser.documents, 0);
  // The ready state says only that loading is over. It is complete after a failed load too, so it
  // cannot stand for success.
  EXPECT_EQ(browser.GetReadyState(), WEB_READYSTATE_COMPLETE);
}

TEST_F(WebBrowserTest, TitleChangesAreReported) {
  Open(Page("page.html", kPage));
  ASSERT_TRUE(browser.RunScript(u"document.title='Changed'"));
  // The title of the first load is in the list already, so the last entry is waited for and not
  // just any entry.
  Spin(5000, [&] { return !browser.titles.empty() && browser.titles.back() == "Changed"; });
  ASSERT_FALSE(browser.titles.empty());
  EXPECT_EQ(browser.titles.back(), "Changed");
  EXPECT_EQ(Narrow(browser.GetLocationName()), "Changed");
}

// The page tests need a known least number of pages. An upright A4 sheet is 297 mm high, and 2500
// / 297 = 8.4, so at least 9 sheets are needed even before margins are taken off.
const char kLongPage[] = "<html><body><div style='height:2500mm'>long</div></body></html>";

TEST_F(WebBrowserTest, PrintToPdfWritesThePages) {
  Open(Page("long.html", kLongPage));
  const std::string pdf = dir + "/out.pdf";
  ASSERT_TRUE(browser.PrintToPdf(Wide(pdf)));
  EXPECT_GE(PdfPages(pdf), 9);
  WebPageLayout landscape;
  landscape.landscape = TRUE;
  const std::string wide = dir + "/wide.pdf";
  ASSERT_TRUE(browser.PrintToPdf(Wide(wide), &landscape));
  // Turned sideways a sheet is only 210 mm high, so the same text needs more pages.
  EXPECT_GT(PdfPages(wide), PdfPages(pdf));
  // Checked before the failing calls below, so that only the two good files are counted.
  EXPECT_EQ(browser.printed, (std::vector<bool>{true, true}));
  EXPECT_FALSE(browser.PrintToPdf(u""));
  // The path is well formed but its folder does not exist, so this job fails while writing, unlike
  // the empty path, which is refused at once.
  EXPECT_FALSE(browser.PrintToPdf(Wide(dir + "/no/such/folder/x.pdf")));
}

TEST_F(WebBrowserTest, PrintThroughTheDialogHookOntoThePdfPrinter) {
  Open(Page("long.html", kLongPage));
  const std::string pdf = dir + "/printed.pdf";
  int asked = 0;
  // The hook stands in for the dialog. It chooses the PDF device and passes the file's path as the
  // port, as a user would by picking both.
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dialog) -> INT_PTR {
    ++asked;
    dialog.SetPrinter(PRINTER_PDF_DEVICE, Wide(pdf));
    return IDOK;
  });
  ASSERT_TRUE(browser.Print(TRUE));
  EXPECT_EQ(asked, 1);
  EXPECT_GE(PdfPages(pdf), 9);
  // A cancelled dialog must end in FALSE with no job started.
  platform::ui::SetPrintDialogHook([&](CPrintDialog&) -> INT_PTR { return IDCANCEL; });
  EXPECT_FALSE(browser.Print(TRUE));
  // Without waiting: the job's end is reported.
  const std::string direct = dir + "/direct.pdf";
  // Forgets the job printed through the dialog, so that exactly one result is expected below.
  browser.printed.clear();
  ASSERT_TRUE(browser.PrintTo(PRINTER_PDF_DEVICE, Wide(direct), FALSE));
  // No events have been handled since PrintTo returned, so the job must still count as running.
  EXPECT_TRUE(browser.IsPrinting());
  // The end of the job arrives through the event loop, which has to turn for it.
  Spin(30000, [&] { return !browser.IsPrinting(); });
  EXPECT_EQ(browser.printed, (std::vector<bool>{true}));
  EXPECT_GE(PdfPages(direct), 9);
}

TEST_F(WebBrowserTest, PreviewRendersThePagesForTheHook) {
  Open(Page("long.html", kLongPage));
  int pages = -1;
  // The hook is called once the pages have been rendered. Its IDCANCEL keeps a print from
  // following the preview.
  platform::web::SetPrintPreviewHook([&](int count) -> INT_PTR {
    pages = count;
    return IDCANCEL;
  });
  ASSERT_TRUE(browser.PrintPreview());
  EXPECT_GE(pages, 9);
}

// Covers two states: `browser` has a window but no document, and `idle` was never created and has
// no window at all. Both must refuse calmly.
TEST_F(WebBrowserTest, NothingLoadedPrintsNothing) {
  EXPECT_FALSE(browser.PrintToPdf(Wide(dir + "/x.pdf")));
  EXPECT_FALSE(browser.Print(FALSE));
  EXPECT_FALSE(browser.PrintPreview());
  CWebBrowserCtrl idle;
  EXPECT_FALSE(idle.RunScript(u"1"));
  EXPECT_FALSE(idle.Navigate(u"about:blank"));
  EXPECT_EQ(idle.GetBodySize().cx, 0);
}

TEST_F(WebBrowserTest, UntitledDocumentsHaveNoTitleAndHtmlTextsTheirBase) {
  Open(Page("untitled.html", "<body>x</body>"));
  EXPECT_EQ(Narrow(browser.GetTitle()), "");
  // With no title in the document the location name falls back to the URL, while GetTitle stays
  // empty.
  EXPECT_EQ(Narrow(browser.GetLocationName()), "file://" + dir + "/untitled.html");
  ASSERT_TRUE(browser.LoadHtml(u"<body>y</body>", nullptr));
  ASSERT_TRUE(browser.WaitForLoad(20000));
  // A text without a base has no address of its own and is shown as about:blank.
  EXPECT_EQ(Narrow(browser.GetLocationURL()), "about:blank");
  EXPECT_EQ(Narrow(browser.GetTitle()), "");
  ASSERT_TRUE(browser.LoadHtml(u"<body>z</body>", Wide(dir)));
  ASSERT_TRUE(browser.WaitForLoad(20000));
  // The base folder gets a closing slash, without which relative names would be looked up in its
  // parent.
  EXPECT_EQ(Narrow(browser.GetLocationURL()), "file://" + dir + "/");
  EXPECT_EQ(Narrow(browser.GetTitle()), "");
  EXPECT_EQ(Narrow(browser.GetBodyHtml()), "z");
}
// Covers a text too long for the way short ones are shown: the engine takes only about 2 MB as a
// direct text. It must behave like a short one, with the same base and no before-navigate event.
TEST_F(WebBrowserTest, LongHtmlTextIsShownWithItsBase) {
  Page("inc/style.css", "#box{width:321px}");
  std::u16string html = u"<html><head><link rel=stylesheet href='style.css'></head><body><div id=box>";
  // Each '&' grows to three characters when encoded for a URL, so 3 MB of them become about 9 MB.
  // A lone '&' is still shown as itself, which keeps the length countable below.
  html.append(3 * 1024 * 1024, u'&');
  html += u"</div></body></html>";
  ASSERT_TRUE(browser.LoadHtml(html.c_str(), Wide(dir + "/inc")));
  ASSERT_TRUE(browser.WaitForLoad(20000));
  EXPECT_FALSE(browser.Saw("before"));
  EXPECT_TRUE(browser.IsHtmlText());
  CString width, length;
  ASSERT_TRUE(browser.RunScript(u"document.getElementById('box').offsetWidth", &width));
  EXPECT_EQ(Narrow(width), "321");
  ASSERT_TRUE(browser.RunScript(u"document.getElementById('box').textContent.length", &length));
  // The full length, 3145728, proves that nothing was cut off.
  EXPECT_EQ(Narrow(length), std::to_string(3 * 1024 * 1024));
  Open(Page("page.html", kPage));
  // Loading an ordinary page must take the mark of an HTML text away again.
  EXPECT_FALSE(browser.IsHtmlText());
}

TEST_F(WebBrowserTest, SelectionChangesAreReportedInAnEditablePage) {
  int changes = 0;
  // Selection changes come through the callback in GetEvents, not through a virtual handler.
  browser.GetEvents().selectionChange = [&] { ++changes; };
  ASSERT_TRUE(browser.LoadHtml(u"<body><p id=p>some words to select</p></body>"));
  ASSERT_TRUE(browser.WaitForLoad(20000));
  ASSERT_TRUE(browser.SetDesignMode(TRUE));
  CString mode;
  ASSERT_TRUE(browser.RunScript(u"document.designMode", &mode));
  EXPECT_EQ(Narrow(mode), "on");
  // Selection in an editable page belongs to the focused page, so the browser gets the focus
  // first.
  browser.SetBrowserFocus();
  ASSERT_TRUE(browser.RunScript(u"getSelection().selectAllChildren(document.getElementById('p'))"));
  Spin(5000, [&] { return changes > 0; });
  EXPECT_GT(changes, 0);
  // Kept so that the collapse is seen as a further change and not mixed up with the first one.
  const int before = changes;
  ASSERT_TRUE(browser.RunScript(u"getSelection().collapseToStart()"));
  Spin(5000, [&] { return changes > before; });
  EXPECT_GT(changes, before);
}

TEST_F(WebBrowserTest, PageSetupSetsTheLayoutOfPdfOutput) {
  Open(Page("long.html", kLongPage));
  platform::ui::SetPageSetupDialogHook([](CPageSetupDialog& dialog) -> INT_PTR {
    // Works the dialog's controls as a user would: landscape is picked among the two buttons, and
    // 25 is typed as the left margin in millimetres.
    dialog.CheckRadioButton(PSD_IDC_PORTRAIT, PSD_IDC_LANDSCAPE, PSD_IDC_LANDSCAPE);
    dialog.SetDlgItemText(PSD_IDC_MARGIN_LEFT, u"25");
    return IDOK;
  });
  ASSERT_TRUE(browser.PageSetup());
  platform::ui::SetPageSetupDialogHook([](CPageSetupDialog&) -> INT_PTR { return IDCANCEL; });
  // A cancelled dialog reports FALSE, and the checks below show the layout of the first call still
  // in force.
  EXPECT_FALSE(browser.PageSetup());
  // TearDown does not clear the page setup hook, so it is done here.
  platform::ui::SetPageSetupDialogHook(nullptr);
  const WebPageLayout layout = browser.GetPageLayout();
  EXPECT_TRUE(layout.landscape);
  EXPECT_DOUBLE_EQ(layout.marginLeftMm, 25.0);
  // A margin that was not touched must survive the trip through hundredths of a millimetre
  // unchanged.
  EXPECT_DOUBLE_EQ(layout.marginTopMm, 10.0);
  // The paper stays described upright even in landscape: the flag turns the page, width and height
  // are not swapped.
  EXPECT_DOUBLE_EQ(layout.paperWidthMm, 210.0);
  EXPECT_DOUBLE_EQ(layout.paperHeightMm, 297.0);
  const std::string wide = dir + "/wide.pdf", tall = dir + "/tall.pdf";
  ASSERT_TRUE(browser.PrintToPdf(Wide(wide)));
  WebPageLayout portrait;
  // A layout passed in wins over the landscape one just set in the control, so this file has fewer
  // pages.
  ASSERT_TRUE(browser.PrintToPdf(Wide(tall), &portrait));
  EXPECT_GT(PdfPages(wide), PdfPages(tall));
}

// A view that reports its events and its end.
class EventView : public CHtmlView {
 public:
  explicit EventView(int* deleted) : deleted_(deleted) {}
  // Counts in a variable outside the view, which can still be read when the view is gone.
  ~EventView() override { ++*deleted_; }
  void OnDocumentComplete(LPCTSTR url) override { documents.push_back(Narrow(url)); }
  void OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) override {
    if (Narrow(url).find("blocked") != std::string::npos) *cancel = TRUE;
  }
  std::vector<std::string> documents;

 private:
  int* deleted_;
};

TEST_F(WebBrowserTest, HtmlViewRunsTheBrowserCommandsAndDeletesItself) {
  int deleted = 0;
  // Made with new and never deleted here, because the view deletes itself when its window is
  // destroyed.
  auto* view = new EventView(&deleted);
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 200, nullptr));
  view->Navigate2(Wide(Page("long.html", kLongPage)));
  ASSERT_TRUE(view->GetBrowser()->WaitForLoad(20000));
  EXPECT_EQ(view->documents, (std::vector<std::string>{"file://" + dir + "/long.html"}));
  view->Navigate2(Wide(dir + "/blocked.html"));
  // A cancelled navigation leaves the loaded document in place, so the wait reports success at
  // once for the old page.
  EXPECT_TRUE(view->GetBrowser()->WaitForLoad(2000));
  EXPECT_EQ(Narrow(view->GetLocationURL()), "file://" + dir + "/long.html");
  const std::string pdf = dir + "/view.pdf";
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dialog) -> INT_PTR {
    dialog.SetPrinter(PRINTER_PDF_DEVICE, Wide(pdf));
    return IDOK;
  });
  EXPECT_TRUE(view->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER));
  EXPECT_GE(PdfPages(pdf), 9);
  // A known text is put in first, so that "long" can only have come from the copy command.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  EXPECT_TRUE(view->ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT));
  EXPECT_TRUE(view->ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DODEFAULT));
  // The page hands over the copied text after the command has returned, so the clipboard is
  // watched for a while.
  Spin(5000, [] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("long")); });
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("long")));
  // Stands for any command that ExecWB does not know.
  EXPECT_FALSE(view->ExecWB(99, 0));
  ::DestroyWindow(view->m_hWnd);
  // From here on `view` points to a deleted object; only the counter may be read.
  EXPECT_EQ(deleted, 1);
}

TEST_F(WebBrowserTest, Browser2IsAChildThatNavigatesAndCanBeSilent) {
  CWebBrowser2 orphan;
  // Without a parent window Create must refuse.
  EXPECT_FALSE(orphan.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 5));
  CWebBrowser2 web;
  ASSERT_TRUE(web.Create(u"web", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 200), &parent, 975));
  // The window name is ignored, but the control ID and the parent must arrive.
  EXPECT_EQ(web.GetDlgCtrlID(), 975);
  EXPECT_EQ(::GetParent(web.GetSafeHwnd()), parent.GetSafeHwnd());
  EXPECT_FALSE(web.GetSilent());
  // Set before the page is loaded, since its boxes come up while it loads and would otherwise
  // block it.
  web.SetSilent(TRUE);
  EXPECT_TRUE(web.GetSilent());
  const std::string path = Page("boxes.html",
                                "<html><body><script>alert('a');"
                                "document.title='c'+confirm('b')+'p'+prompt('q','d');</script></body></html>");
  web.Navigate(Wide(path));
  ASSERT_TRUE(web.WaitForLoad(20000));
  // The title is reported separately from the end of the load, so it is waited for as well.
  Spin(2000, [&] { return Narrow(web.GetTitle()).rfind("c", 0) == 0; });
  // In silent mode confirm answers false and prompt answers null, not its default 'd'. Joined with
  // the letters this gives "c" + "false" + "p" + "null".
  EXPECT_EQ(Narrow(web.GetTitle()), "cfalsepnull");
  EXPECT_EQ(web.GetReadyState(), WEB_READYSTATE_COMPLETE);
  EXPECT_FALSE(web.GetBusy());
  EXPECT_NE(Narrow(web.GetLocationURL()).find("boxes.html"), std::string::npos);
}
}  // namespace
