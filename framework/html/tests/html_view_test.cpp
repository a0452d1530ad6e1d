// The HTML views on real pages (files, texts, the web-API stand-in): URL and
// text refreshes, the module messages, print modes, command links and the
// script object.
#include <gtest/gtest.h>

#include "event_spin.h"

#include "web_engine_env.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base_views.h"
#include "html_view.h"
#include "platform/kits/web/browser.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "test_env.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::Reply;
using korvath::testing::WriteFile;

// Any character from 128 up becomes '?', so a text outside ASCII still compares as a plain string
// of the same length.
std::string Narrow(const CString& s) {
  std::string out;
  for (int i = 0; i < s.GetLength(); ++i) out += static_cast<char>(s[i] < 128 ? s[i] : '?');
  return out;
}
CString Wide(const std::string& s) { return CString(s.c_str()); }

using korvath::testing::Spin;

// Asks pdfinfo for the page count through the shell. The result stays -1 when the pipe can't be
// opened or no "Pages:" line comes, so a missing or broken PDF fails the tests' lower bounds. The
// path stands in single quotes and must not contain one itself.
int PdfPages(const std::string& path) {
  FILE* pipe = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return -1;
  char line[512];
  int pages = -1;
  while (fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(pipe);
  return pages;
}

// Counts the documents a view completed.
class CountingView : public CMyHtmlView {
 public:
  // The base class handles the event first and the count rises afterwards, so a test that sees the
  // new count knows that the base handler has already returned.
  void OnDocumentComplete(LPCTSTR url) override {
    CMyHtmlView::OnDocumentComplete(url);
    ++documents;
    last = Narrow(url);
  }
  // Never reset, so the tests wait for totals over the view's whole life: the second page is 2,
  // the third 3.
  int documents = 0;
  std::string last;
};

// Gives each test a parent window, a temporary folder and hooks that answer message boxes, print
// dialogs and print previews without a user. The hooks write into the fixture's members, which the
// tests then read.
class HtmlViewTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    dir = MakeTempDir("html");
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, 0));
    // Answering here keeps a script error from blocking the test in a modal box. Text and type go
    // in together, so the same index in both vectors means the same box.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text);
      boxTypes.push_back(r.type);
      return IDOK;
    });
    // Accepting with the PDF device sends the job to a file that PdfPages can count. The dialog
    // count shows whether a page load started a print at all.
    platform::ui::SetPrintDialogHook([this](CPrintDialog& dialog) -> INT_PTR {
      ++printDialogs;
      dialog.SetPrinter(PRINTER_PDF_DEVICE, Wide(pdf));
      return IDOK;
    });
    // Cancelling ends the preview at once; the page count handed to the hook is all the tests
    // need.
    platform::web::SetPrintPreviewHook([this](int pages) -> INT_PTR {
      previewPages.push_back(pages);
      return IDCANCEL;
    });
    // Setting the path after the hook is fine, because the lambda captures the fixture and reads
    // the path only when a dialog opens.
    pdf = dir + "/out.pdf";
  }
  void TearDown() override {
    // The hooks hold a pointer to this fixture and must go before it is destroyed, or a later
    // dialog would call into a dead object.
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    platform::web::SetPrintPreviewHook(nullptr);
    WebApiTest::TearDown();
  }
  std::string Page(const std::string& name, const std::string& html) { return WriteFile(dir + "/" + name, html); }
  // Waits until the view's browser has loaded `count` documents in all.
  static bool Loaded(CountingView* view, int count) {
    // Waits up to 20 seconds for the count and for the browser to be idle. The result looks at the
    // count alone, so a view that is still busy but has its documents counts as loaded.
    Spin(20000, [&] { return view->documents >= count && !view->GetBusy(); });
    return view->documents >= count;
  }
  // The view belongs to its window: tests end with DestroyWindow and must not delete the pointer.
  // EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a value.
  CountingView* NewView() {
    auto* view = new CountingView;
    EXPECT_TRUE(view->Create(WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 1));
    return view;
  }

  CWnd frame;
  std::string dir, pdf;
  std::vector<std::u16string> boxes;
  std::vector<UINT> boxTypes;
  int printDialogs = 0;
  std::vector<int> previewPages;
};

// Each function shows one side of a call: join3 the argument order, first the length and both ends
// of an array, number a result that is not a string, and boom a thrown error.
const char kScriptPage[] =
    "<html><head><title>Script page</title><script>"
    "function join3(a,b,c){return a+'|'+b+'|'+c}"
    "function first(arr){return arr.length+':'+arr[0]+','+arr[arr.length-1]}"
    "function number(){return 42}"
    "function boom(){throw new Error('broken')}"
    "</script></head><body>Script body</body></html>";

TEST_F(HtmlViewTest, RefreshWithUrlComparesWithoutCaseAndForceNavigatesAgain) {
  api_.AddRoute("page.html", Reply::Ok("<html><body>served</body></html>", "text/html"));
  CountingView* view = NewView();
  const std::string url = api_.url("/page.html");
  std::string upper = url;
  // Only the four letters of the scheme change, so the path still matches the served route when
  // the upper-case URL is really loaded.
  for (size_t i = 0; i < 4; ++i) upper[i] = static_cast<char>(toupper(upper[i]));  // "HTTP://..."
  EXPECT_EQ(view->RefreshWithURL(Wide(url), 0), 0);
  ASSERT_TRUE(Loaded(view, 1));
  EXPECT_EQ(Narrow(view->GetCurrentURL()), url);
  // One document is loaded before the table starts. The two unforced steps name the same page,
  // once in other case, and leave the count at 1; each forced step loads again, giving 2 and then
  // 3.
  struct Step {
    std::string url;
    int force;
    int documents;  // documents after the call
  } steps[] = {{upper, 0, 1}, {url, 0, 1}, {upper, 1, 2}, {url, 1, 3}};
  for (const Step& s : steps) {
    view->RefreshWithURL(Wide(s.url), s.force);
    Spin(s.documents > view->documents ? 20000 : 600, [&] { return view->documents >= s.documents; });
    EXPECT_EQ(view->documents, s.documents) << s.url << " force " << s.force;
  }
  EXPECT_EQ(Narrow(view->GetCurrentURL()), url);
  // A null URL still navigates: the blank page arrives as the fourth document, while the current
  // URL reads as empty and not as about:blank.
  EXPECT_EQ(view->RefreshWithURL(nullptr, 0), 0);
  ASSERT_TRUE(Loaded(view, 4));
  EXPECT_EQ(view->last, "about:blank");
  EXPECT_EQ(Narrow(view->GetCurrentURL()), "");
  ::DestroyWindow(view->m_hWnd);
}

TEST_F(HtmlViewTest, ModuleMessagesNavigate) {
  const std::string a = Page("a.html", "<title>A</title>"), b = Page("b.html", "<title>B</title>");
  CountingView* view = NewView();
  const std::u16string aw = Wide(a).GetString();
  EXPECT_EQ(::SendMessage(view->m_hWnd, WM_VEXA_INITIALIZED, 12345, reinterpret_cast<LPARAM>(aw.c_str())), 0);
  ASSERT_TRUE(Loaded(view, 1));
  EXPECT_EQ(view->last, "file://" + a);
  // Code 13: the URL 1076 bytes into the record.
  std::vector<char16_t> record(HTMLVIEW_RUN_CMD_URL_OFFSET / 2 + 512, u'x');
  const CString bw = Wide(b);
  // The offset is in bytes and the record holds 16-bit units, so 1076 / 2 = 538 is the first unit
  // of the URL. The + 1 copies the terminator; without it the URL would run on into the 'x'
  // filler. URL and terminator must fit in the 512 units after the offset.
  std::copy(bw.GetString(), bw.GetString() + bw.GetLength() + 1, record.begin() + HTMLVIEW_RUN_CMD_URL_OFFSET / 2);
  ::SendMessage(view->m_hWnd, WM_VEXA_RUN_CMD, HTMLVIEW_RUN_CMD_URL_CODE, reinterpret_cast<LPARAM>(record.data()));
  ASSERT_TRUE(Loaded(view, 2));
  EXPECT_EQ(view->last, "file://" + b);
  // Another code: lParam is the URL; the same URL again is forced.
  ::SendMessage(view->m_hWnd, WM_VEXA_RUN_CMD, 7, reinterpret_cast<LPARAM>(bw.GetString()));
  ASSERT_TRUE(Loaded(view, 3));
  EXPECT_EQ(view->last, "file://" + b);
  // Code 13 without a record, and a null start URL: the blank page.
  ::SendMessage(view->m_hWnd, WM_VEXA_RUN_CMD, HTMLVIEW_RUN_CMD_URL_CODE, 0);
  ASSERT_TRUE(Loaded(view, 4));
  EXPECT_EQ(view->last, "about:blank");
  ::SendMessage(view->m_hWnd, WM_VEXA_INITIALIZED, 0, 0);
  ASSERT_TRUE(Loaded(view, 5));
  EXPECT_EQ(view->last, "about:blank");
  ::DestroyWindow(view->m_hWnd);
}

TEST_F(HtmlViewTest, TextWaitsForTheBlankPageThenIsWrittenDirectly) {
  CountingView* view = NewView();
  // The return value tells the two paths apart: 0 when the blank page has to load first, 1 below
  // when the text goes straight into a ready document.
  EXPECT_EQ(view->RefreshWithText(u"<p id=t>first text</p>", 0), 0);
  ASSERT_TRUE(Loaded(view, 1));
  // The text may reach the body after the document has been counted, so the wait is on the body
  // itself.
  Spin(20000, [&] { return view->GetBrowser()->GetBodyHtml().Find(u"first text") >= 0; });
  EXPECT_NE(view->GetBrowser()->GetBodyHtml().Find(u"first text"), -1);
  EXPECT_TRUE(view->IsDocumentReady());
  EXPECT_EQ(view->RefreshWithText(u"<p>second <b>text</b></p>", 0), 1);
  EXPECT_EQ(Narrow(view->GetBrowser()->GetBodyHtml()), "<p>second <b>text</b></p>");
  EXPECT_EQ(Narrow(view->GetLocationURL()), "about:blank");
  // No text: the blank page again (a second navigation in flight would race the written text, so it comes last).
  const int before = view->documents;
  EXPECT_EQ(view->RefreshWithText(nullptr, 0), 0);
  ASSERT_TRUE(Loaded(view, before + 1));
  EXPECT_EQ(view->GetBrowser()->GetBodyHtml().Find(u"second"), -1);
  ::DestroyWindow(view->m_hWnd);
}

TEST_F(HtmlViewTest, PrintModeServesOneJob) {
  // At 1000 mm the content can't fit on a few sheets: with a page height of 297 mm it needs more
  // than three. The print and preview checks below rely on that.
  const std::string page = Page("long.html", "<body><div style='height:1000mm'>long</div></body>");
  const std::string other = Page("other.html", "<body>other</body>");
  CountingView* view = NewView();
  view->DoPrintWithURL(Wide(page));
  EXPECT_EQ(view->GetPrintMode(), HTMLVIEW_PRINT);
  ASSERT_TRUE(Loaded(view, 1));
  EXPECT_EQ(printDialogs, 1);
  EXPECT_GE(PdfPages(pdf), 3);
  EXPECT_EQ(view->GetPrintMode(), HTMLVIEW_PRINT_NONE);
  // The next page only shows.
  view->RefreshWithURL(Wide(other), 0);
  ASSERT_TRUE(Loaded(view, 2));
  // Time for an unwanted dialog to turn up; checking at once could pass merely because it was
  // late.
  Spin(300);
  EXPECT_EQ(printDialogs, 1);
  view->DoPrintPreviewWithURL(Wide(page));
  ASSERT_TRUE(Loaded(view, 3));
  // The preview can follow the document's completion, so it gets a wait of its own. The size is
  // asserted before element 0 is read.
  Spin(20000, [&] { return !previewPages.empty(); });
  ASSERT_EQ(previewPages.size(), 1u);
  EXPECT_GE(previewPages[0], 3);
  view->RefreshWithURL(Wide(other), 1);
  ASSERT_TRUE(Loaded(view, 4));
  Spin(300);
  EXPECT_EQ(previewPages.size(), 1u);
  ::DestroyWindow(view->m_hWnd);
}

TEST_F(HtmlViewTest, EmbeddedViewTakesCommandsAndDeletesItself) {
  const std::string page = Page("doc.html", "<body><div style='height:500mm'>copy me</div></body>");
  RECT rc{0, 0, 500, 400};
  // The view is created from its runtime class and comes back as a plain CWnd, hence the cast and
  // the class name check below.
  CWnd* wnd = GfxCreateEmbededView(nullptr, CMyHtmlView::GetThisClass(), rc, &frame, 77, WS_VISIBLE, nullptr);
  ASSERT_NE(wnd, nullptr);
  auto* view = dynamic_cast<CMyHtmlView*>(wnd);
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CMyHtmlView");
  view->RefreshWithURL(Wide(page), 0);
  // This view has no document counter, so the test waits on the browser instead.
  ASSERT_TRUE(view->GetBrowser()->WaitForLoad(20000));
  ::SendMessage(view->m_hWnd, WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_EQ(printDialogs, 1);
  EXPECT_GE(PdfPages(pdf), 2);
  ::SendMessage(view->m_hWnd, WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  EXPECT_EQ(previewPages.size(), 1u);
  // A known text goes in first, so finding the page's words later proves that the command replaced
  // the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  ::SendMessage(view->m_hWnd, WM_COMMAND, 57634, 0);
  Spin(5000, [] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("copy me")); });
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("copy me")));
  int pageSetups = 0;
  // This hook captures a local variable by reference and is therefore removed right after the
  // command, before the variable goes out of scope.
  platform::ui::SetPageSetupDialogHook([&](CPageSetupDialog&) -> INT_PTR {
    ++pageSetups;
    return IDCANCEL;
  });
  ::SendMessage(view->m_hWnd, WM_COMMAND, ID_FILE_PAGE_SETUP, 0);
  platform::ui::SetPageSetupDialogHook(nullptr);
  EXPECT_EQ(pageSetups, 1);
  // The handle is kept in a local because the view can't be read once its window is destroyed.
  const HWND hwnd = view->m_hWnd;
  ::DestroyWindow(hwnd);  // the view is deleted with its window
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(HtmlViewTest, ScriptObjectPassesArgumentsInOrder) {
  // Unlike the first view, this one is a local object: it is not deleted with its window and no
  // DestroyWindow call is needed.
  CMyHtmlView2 view;
  ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 2));
  view.RefreshWithURL(Wide(Page("script.html", kScriptPage)), 0);
  ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
  // The end of the load doesn't guarantee that the view holds its document yet, and the title and
  // script object are checked only after it does.
  Spin(20000, [&] { return view.HasDocument() != FALSE; });
  ASSERT_TRUE(view.HasDocument());
  EXPECT_EQ(Narrow(view.m_strTitle), "Script page");
  CStringArray args;
  args.Add(u"a");
  args.Add(u"b");
  args.Add(u"c");
  CString result;
  ASSERT_TRUE(view.m_script.CallJScript(u"join3", args, &result));
  EXPECT_EQ(Narrow(result), "a|b|c");
  // The second form hands over all texts as one array in reverse order: a, b, c arrives as [c, b,
  // a], so the script returns "3:c,a".
  ASSERT_TRUE(view.m_script.CallJScript2(u"first", args, &result));
  EXPECT_EQ(Narrow(result), "3:c,a");  // element 0 holds the last text
  // The old value must not survive: the call succeeds with the number 42, yet the result is
  // emptied and not turned into "42".
  result = u"stale";
  ASSERT_TRUE(view.m_script.CallJScript(u"number", &result));
  EXPECT_EQ(Narrow(result), "");  // not a text
  // A copy shares the object.
  CHtmlScript copy = view.m_script;
  ASSERT_TRUE(copy.CallJScript(u"join3", args, &result));
  EXPECT_EQ(Narrow(result), "a|b|c");
  EXPECT_TRUE(boxes.empty());
  // Failures: a box with the error icon and the error text.
  EXPECT_FALSE(view.m_script.CallJScript(u"missing", args, &result));
  // GetScriptError puts a heading line before the message, while the box shows the bare message.
  EXPECT_EQ(Narrow(view.m_script.GetScriptError()), "Applicaion script error:\nmissing is not a function");
  EXPECT_FALSE(view.m_script.CallJScript(u"boom", &result));
  EXPECT_EQ(Narrow(view.m_script.GetScriptError()), "Applicaion script error:\nError: broken");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], u"missing is not a function");
  EXPECT_EQ(boxTypes[0] & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
  EXPECT_FALSE(copy.SetHtmlScript(nullptr));
  EXPECT_EQ(boxes.back(), u"NULL pointer");
  EXPECT_EQ(Narrow(copy.GetScriptError()), "Applicaion script error:\nNULL pointer");
  ASSERT_TRUE(copy.CallJScript(u"join3", args, &result));  // the previous object stays
  // A script object without a document.
  CHtmlScript none;
  EXPECT_FALSE(none.CallJScript(u"join3", args, &result));
}

TEST_F(HtmlViewTest, PageSizeComesFromTheBodyStyleOnce) {
  // The number is taken without its unit, so 70% gives 70. A dimension missing from the style
  // stays at 600, as do both for a page with a frameset and no body.
  struct Case {
    const char* body;
    int width, height;
  } cases[] = {{"<body style='width:812px;height:1024px'>x</body>", 812, 1024},
               {"<body>no style</body>", 600, 600},
               {"<body style='width:70%'>w</body>", 70, 600},
               {"<frameset></frameset>", 600, 600}};
  int n = 0;
  for (const Case& c : cases) {
    CMyHtmlView2 view;
    ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 3));
    view.RefreshWithURL(Wide(Page("size" + std::to_string(n++) + ".html", std::string("<title>S</title>") + c.body)), 0);
    ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
    Spin(20000, [&] { return view.HasDocument() != FALSE; });
    ASSERT_TRUE(view.HasDocument()) << c.body;
    EXPECT_EQ(view.m_nPageWidth, c.width) << c.body;
    EXPECT_EQ(view.m_nPageHeight, c.height) << c.body;
    // A later page leaves the captured values.
    view.RefreshWithURL(Wide(Page("later.html", "<title>Later</title><body style='width:5px'>l</body>")), 0);
    ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
    // The title is captured once like the size, so "S" stays although the later page has its own.
    // It reads as empty when the view holds no document at this moment.
    EXPECT_EQ(Narrow(view.m_strTitle), view.HasDocument() ? "S" : "");
    EXPECT_EQ(view.m_nPageWidth, c.width);
  }
}

// Both links are fragments, which makes the outcome visible: a cancelled click leaves
// location.hash empty, a click let through puts the command there.
const char kCmdPage[] =
    "<html><body><a id=about href='#CMD_ABOUT_BOX'>about</a><a id=quit href='#CMD_QUIT'>quit</a></body></html>";

// Clicks a link of the view's page; the page's fragment after a while.
std::string ClickAndHash(CMyHtmlView2& view, const char16_t* id) {
  // The id is pasted into a quoted script string, so it must not contain a quote.
  CString script = u"document.getElementById('";
  script += id;
  script += u"').click()";
  view.GetBrowser()->RunScript(script);
  CString hash;
  // A fragment ends the wait early. An empty result takes the full 1.5 seconds, which is what
  // makes it count as cancelled.
  Spin(1500, [&] {
    view.GetBrowser()->RunScript(u"location.hash", &hash);
    return !hash.IsEmpty();
  });
  return Narrow(hash);
}

// Runs a modal loop until a quit message or `ms`; 0 for the quit's code, 7 when none came.
int QuitCode(int ms) {
  QDeadlineTimer deadline(ms);
  // A true result means that the deadline ended the loop, so 7 stands for no quit and can't be
  // mistaken for the quit code 0.
  if (platform::ui::RunModalLoop([&] { return deadline.hasExpired(); })) return 7;
  return platform::ui::RunMessageLoop();  // takes the quit (returns at once with its code)
}

TEST_F(HtmlViewTest, CommandLinksActInAFilePageOnly) {
  CMyHtmlView2 view;
  ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 4));
  view.RefreshWithURL(Wide(Page("cmd.html", kCmdPage)), 0);
  ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
  EXPECT_EQ(ClickAndHash(view, u"about"), "");  // cancelled
  // The delay lets the click happen while QuitCode's loop is running, so the quit message is taken
  // there.
  view.GetBrowser()->RunScript(u"setTimeout(function(){document.getElementById('quit').click()},50)");
  EXPECT_EQ(QuitCode(10000), 0);
  // The quit can arrive before the fragment has changed, so the test polls before it makes the
  // final check.
  Spin(1000, [&] {
    CString hash;
    view.GetBrowser()->RunScript(u"location.hash", &hash);
    return hash == u"#CMD_QUIT";
  });
  CString hash;
  view.GetBrowser()->RunScript(u"location.hash", &hash);
  EXPECT_EQ(Narrow(hash), "#CMD_QUIT");  // not cancelled

  // A served page: the links are plain fragments.
  api_.AddRoute("cmd.html", Reply::Ok(kCmdPage, "text/html"));
  view.RefreshWithURL(Wide(api_.url("/cmd.html")), 0);
  ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
  EXPECT_EQ(ClickAndHash(view, u"about"), "#CMD_ABOUT_BOX");
  view.GetBrowser()->RunScript(u"setTimeout(function(){document.getElementById('quit').click()},50)");
  // No quit is expected here, so this call runs out its 1.5 seconds.
  EXPECT_EQ(QuitCode(1500), 7);

  // A text given to the view acts again, whatever its base.
  ASSERT_TRUE(view.GetBrowser()->LoadHtml(Wide(kCmdPage), Wide(api_.url("/"))));
  ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
  // The base is the served address, yet the click is cancelled as in the file page.
  EXPECT_EQ(ClickAndHash(view, u"about"), "");
}

TEST_F(HtmlViewTest, SecondViewPrintsOnceAndOutlivesItsWindow) {
  const std::string page = Page("p.html", "<body><div style='height:600mm'>p</div></body>");
  CMyHtmlView2 view;
  ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 5));
  view.DoPrintWithURL(Wide(page));
  // (pdfinfo runs only once the job has ended: a fork meanwhile can stall the engine's job.)
  Spin(30000, [&] { return printDialogs > 0 && !view.GetBrowser()->IsPrinting(); });
  EXPECT_EQ(printDialogs, 1);
  EXPECT_GE(PdfPages(pdf), 2);
  EXPECT_EQ(view.GetPrintMode(), HTMLVIEW_PRINT_NONE);
  // A forced reload of the same page shows that the print mode was used up by the first job: the
  // dialog count must stay at 1.
  view.RefreshWithURL(Wide(page), 1);
  ASSERT_TRUE(view.GetBrowser()->WaitForLoad(20000));
  Spin(300);
  EXPECT_EQ(printDialogs, 1);
  ::DestroyWindow(view.m_hWnd);
  EXPECT_EQ(view.m_hWnd, nullptr);
  EXPECT_EQ(view.m_nPageWidth, 600);  // the object lives on
  // Messages of the second view: both take lParam as the URL.
  CMyHtmlView2 other;
  ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 6));
  const CString url = Wide(page);
  ::SendMessage(other.m_hWnd, WM_VEXA_RUN_CMD, HTMLVIEW_RUN_CMD_URL_CODE, reinterpret_cast<LPARAM>(url.GetString()));
  ASSERT_TRUE(other.GetBrowser()->WaitForLoad(20000));
  // The location is the browser's full file URL, while the current URL is the path exactly as the
  // message gave it.
  EXPECT_EQ(Narrow(other.GetLocationURL()), "file://" + page);
  EXPECT_EQ(Narrow(other.GetCurrentURL()), page);
}

}  // namespace
