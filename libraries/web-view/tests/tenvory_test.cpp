// The web view hosts against pages served over HTTPS by the web-API stand-in
// (its throw-away CA is the bundle of KORVATH_CA_BUNDLE), under offscreen Qt.
#include <gtest/gtest.h>

#include "event_spin.h"

#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "tenvory/tenvory.h"
#include "web_engine_env.h"
#include "webapi_standin.h"
#include "window_shot.h"

namespace {

using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;

using korvath::testing::Spin;

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

const char kPage[] = "<html><body style='margin:0;background:#ff0000'>page</body></html>";

const char16_t kNoComposition[] =
    u"Attempting to create WebView using DComp Visual is not supported.\r\n"
    u"DComp device creation failed.\r\n"
    u"Current OS may not support DComp.\r\n"
    u"Create with Windowless DComp Visual Failed";

class TenvoryTest : public korvath::testing::WebApiHttpsTest {
 protected:
  void SetUp() override {
    WebApiHttpsTest::SetUp();
    setenv("KORVATH_CA_BUNDLE", api_.ca_cert_path().c_str(), 1);
    platform::ui::EnsureApplication();
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, 0));
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text);
      return IDOK;
    });
    api_.AddRoute(".html", Reply::Ok(kPage, "text/html"));
  }
  void TearDown() override {
    // Closed web views go from the event loop.
    Spin(50);
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::SetProgramFolderForTesting("");
    WebApiHttpsTest::TearDown();
  }
  bool HasBox(const std::u16string& text) const { return std::find(boxes.begin(), boxes.end(), text) != boxes.end(); }
  bool WaitBox(const std::u16string& text, int ms = 30000) {
    Spin(ms, [&] { return HasBox(text); });
    return HasBox(text);
  }
  bool Requested(const std::string& path) const {
    for (const auto& r : api_.requests())
      if (r.path == path) return true;
    return false;
  }
  // Makes the shared web view of a created Tenvory live.
  static bool WaitShared() {
    Spin(30000, [] { return Tenvory::webviewController != nullptr; });
    return Tenvory::webviewController != nullptr;
  }
  int EngineViews() const {
    QWidget* w = platform::ui::WidgetOf(frame.GetSafeHwnd());
    return w ? static_cast<int>(w->findChildren<QWebEngineView*>().size()) : -1;
  }

  CWnd frame;
  std::vector<std::u16string> boxes;
};

// Only "https" addresses load, whether the host or the page asks; each loaded
// page posts its URL, gets it back and shows it in an alert through the
// layer's message boxes. Plain addresses point at a plain server that would
// see the request if it were let through.
TEST_F(TenvoryTest, NavigationRuleAllowsHttpsOnly) {
  WebApiStandIn plain;
  ASSERT_TRUE(plain.Start());
  plain.AddRoute(".html", Reply::Ok(kPage, "text/html"));
  const std::string base = api_.base_url();  // https://127.0.0.1:port
  api_.AddRoute("jump-plain.html", Reply::Ok("<script>location.href='" + plain.url("/jumped.html") + "'</script>",
                                             "text/html"));
  api_.AddRoute("jump-secure.html", Reply::Ok("<script>location.href='" + base + "/landed.html'</script>",
                                              "text/html"));
  Tenvory host;
  ASSERT_NE(host.Create(0, 0, 400, 300, &frame, 7, WS_CHILD | WS_VISIBLE, u"web"), 0);
  ASSERT_TRUE(WaitShared());
  struct Case {
    std::string url;
    bool loads;
    std::string path;  // asked of the server that serves `url`
  };
  const std::vector<Case> cases = {
      {base + "/allowed.html", true, "/allowed.html"},
      {"HTTPS" + base.substr(5) + "/upper.html", false, "/upper.html"},
      {plain.url("/plain.html"), false, "/plain.html"},
      {"about:blank", false, ""},
      {"data:text/html,x", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(host.Navigate(U(c.url).c_str()), S_OK);
    EXPECT_EQ(WaitBox(U(c.url), c.loads ? 30000 : 700), c.loads);
    if (!c.path.empty()) {
      const bool secure = c.url.rfind("https", 0) == 0 || c.url.rfind("HTTPS", 0) == 0;
      bool asked = false;
      for (const auto& r : (secure ? api_ : plain).requests()) asked = asked || r.path == c.path;
      EXPECT_EQ(asked, c.loads);
    }
  }
  // Navigations of the page itself.
  ASSERT_EQ(host.Navigate(U(base + "/jump-secure.html").c_str()), S_OK);
  EXPECT_TRUE(WaitBox(U(base + "/landed.html")));
  ASSERT_EQ(host.Navigate(U(base + "/jump-plain.html").c_str()), S_OK);
  EXPECT_TRUE(WaitBox(U(base + "/jump-plain.html")));
  Spin(700);
  EXPECT_TRUE(plain.requests().empty());
  plain.Stop();
}

// The stand-in's certificate passes only for the CA that signed it (every
// other test loads its pages that way).
TEST_F(TenvoryTest, CertificateErrorNeedsTheBundlesCa) {
  setenv("KORVATH_CA_BUNDLE", api_.other_ca_cert_path().c_str(), 1);
  Tenvory host;
  ASSERT_NE(host.Create(0, 0, 400, 300, &frame, 7, WS_CHILD | WS_VISIBLE, u"web"), 0);
  ASSERT_TRUE(WaitShared());
  const std::u16string url = U(api_.url("/refused.html"));
  ASSERT_EQ(host.Navigate(url.c_str()), S_OK);
  EXPECT_FALSE(WaitBox(url, 2000));
  EXPECT_FALSE(Requested("/refused.html"));
}

TEST_F(TenvoryTest, EarlyNavigateKeepsTheUrlAndReturnsOne) {
  Tenvory host;
  EXPECT_EQ(host.GetURL()[0], u'\0');
  ASSERT_NE(host.Create(0, 0, 400, 300, &frame, 7, WS_CHILD | WS_VISIBLE, u"web"), 0);
  const std::u16string early = U(api_.url("/early.html"));
  EXPECT_EQ(host.Navigate(early.c_str()), S_FALSE);
  EXPECT_EQ(std::u16string(host.GetURL()), early);

  // 500 units or more are refused, never cut; 499 are kept.
  const std::u16string longUrl = early + u"?" + std::u16string(500, u'a');
  EXPECT_EQ(host.Navigate(longUrl.substr(0, 500).c_str()), E_INVALIDARG);
  EXPECT_EQ(std::u16string(host.GetURL()), early);
  EXPECT_EQ(host.Navigate(longUrl.substr(0, 499).c_str()), S_FALSE);
  EXPECT_EQ(std::u16string(host.GetURL()), longUrl.substr(0, 499));

  ASSERT_TRUE(WaitShared());
  Spin(500);
  EXPECT_FALSE(Requested("/early.html"));  // the stored URL is not navigated by the creation
  EXPECT_EQ(host.Navigate(early.c_str()), S_OK);
  EXPECT_TRUE(WaitBox(early));
  // A null URL empties the member and is refused by the web view.
  EXPECT_EQ(host.Navigate(nullptr), E_INVALIDARG);
  EXPECT_EQ(host.GetURL()[0], u'\0');
}

// A second instance takes the shared web view over; the first one's is closed.
TEST_F(TenvoryTest, SecondInstanceClosesTheSharedWebView) {
  auto first = std::make_unique<Tenvory>();
  ASSERT_NE(first->Create(0, 0, 400, 300, &frame, 7, WS_CHILD | WS_VISIBLE, u"one"), 0);
  ASSERT_TRUE(WaitShared());
  const std::u16string url = U(api_.url("/one.html"));
  ASSERT_EQ(first->Navigate(url.c_str()), S_OK);
  ASSERT_TRUE(WaitBox(url));
  ASSERT_EQ(EngineViews(), 1);
  ICoreWebView2Controller* old = Tenvory::webviewController;
  old->AddRef();

  Tenvory second;
  EXPECT_EQ(Tenvory::webviewController, nullptr);
  EXPECT_EQ(Tenvory::webviewWindow, nullptr);
  EXPECT_EQ(first->Navigate(url.c_str()), S_FALSE);
  RECT r{};
  EXPECT_EQ(old->get_Bounds(&r), TENVORY_E_INVALID_STATE);  // closed, not just dropped
  old->Release();
  Spin(30000, [&] { return EngineViews() == 0; });
  EXPECT_EQ(EngineViews(), 0);

  ASSERT_NE(second.Create(0, 0, 300, 200, &frame, 8, WS_CHILD | WS_VISIBLE, u"two"), 0);
  ASSERT_TRUE(WaitShared());
  const std::u16string two = U(api_.url("/two.html"));
  EXPECT_EQ(second.Navigate(two.c_str()), S_OK);
  EXPECT_TRUE(WaitBox(two));
  first.reset();
  Spin(200);
}

TEST_F(TenvoryTest, ResizeGivesTheWebViewTheClientArea) {
  Tenvory host;
  ASSERT_NE(host.Create(10, 10, 400, 300, &frame, 7, WS_CHILD | WS_VISIBLE, u"web"), 0);
  ASSERT_TRUE(WaitShared());
  host.MoveWindow(10, 10, 320, 240);
  RECT bounds{};
  ASSERT_EQ(Tenvory::webviewController->get_Bounds(&bounds), S_OK);
  EXPECT_EQ(CRect(bounds), CRect(0, 0, 320, 240));
  QWidget* w = platform::ui::WidgetOf(host.GetSafeHwnd());
  ASSERT_NE(w, nullptr);
  auto* view = w->findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->mapTo(w, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(view->size(), QSize(320, 240));
}

// The second creation path keeps the environment and closes the controller
// it gets; the shared web view is closed first.
TEST_F(TenvoryTest, InitializeWebViewKeepsOnlyTheEnvironment) {
  Tenvory host;
  ASSERT_NE(host.Create(0, 0, 400, 300, &frame, 7, WS_CHILD | WS_VISIBLE, u"web"), 0);
  ASSERT_TRUE(WaitShared());
  EXPECT_EQ(host.GetWebViewEnvironment(), nullptr);  // not kept by the creation
  host.InitializeWebView();
  EXPECT_EQ(Tenvory::webviewController, nullptr);
  Spin(30000, [&] { return host.GetWebViewEnvironment() != nullptr; });
  EXPECT_NE(host.GetWebViewEnvironment(), nullptr);
  Spin(30000, [&] { return EngineViews() == 0; });
  Spin(300);
  EXPECT_EQ(EngineViews(), 0);
  EXPECT_EQ(Tenvory::webviewController, nullptr);
  EXPECT_EQ(host.Navigate(U(api_.url("/x.html")).c_str()), S_FALSE);
  EXPECT_TRUE(boxes.empty());
}

// A page's text message comes back to it (and shows in its alert); anything
// else is not echoed.
TEST_F(TenvoryTest, TextMessagesAreEchoed) {
  api_.AddRoute("echo.html",
                Reply::Ok("<html><body><script>"
                          "chrome.webview.postMessage({n:1});"
                          "chrome.webview.postMessage('ping-1');"
                          "chrome.webview.postMessage('ping-2');"
                          "</script></body></html>",
                          "text/html"));
  Tenvory host;
  ASSERT_NE(host.Create(0, 0, 400, 300, &frame, 7, WS_CHILD | WS_VISIBLE, u"web"), 0);
  ASSERT_TRUE(WaitShared());
  std::vector<std::u16string> received;
  EventRegistrationToken token{};
  ASSERT_EQ(Tenvory::webviewWindow->add_WebMessageReceived(
                [&](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                  CString text, json;
                  args->get_WebMessageAsJson(&json);
                  const bool isText = args->TryGetWebMessageAsString(&text) == S_OK;
                  received.push_back((isText ? u"text:" : u"json:") + std::u16string(text.GetString()) + u"|" +
                                     json.GetString());
                  return S_OK;
                },
                &token),
            S_OK);
  const std::u16string url = U(api_.url("/echo.html"));
  ASSERT_EQ(host.Navigate(url.c_str()), S_OK);
  ASSERT_TRUE(WaitBox(u"ping-2"));
  EXPECT_TRUE(HasBox(url));
  EXPECT_TRUE(HasBox(u"ping-1"));
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const std::u16string& b) { return b.find(u"n") == 1; }), 0);
  EXPECT_EQ(received, (std::vector<std::u16string>{u"text:" + url + u"|\"" + url + u"\"", u"json:|{\"n\":1}",
                                                    u"text:ping-1|\"ping-1\"", u"text:ping-2|\"ping-2\""}));
}

// Without the composition module's entry point (a dcomp.so of the program
// folder that lacks it): one message, no environment. With the stage's
// module: the controller navigates to the last URL given before it existed,
// of any scheme.
TEST_F(TenvoryTest, TenvoryWndNeedsTheCompositionModule) {
  platform::SetProgramFolderForTesting(KV_NO_ENTRY_DIR);
  IDCompositionDevice* device = nullptr;
  EXPECT_EQ(Tenvory::DCompositionCreateDevice2(nullptr, IID_IDCompositionDevice, reinterpret_cast<void**>(&device)),
            E_FAIL);
  {
    TenvoryWnd host;
    ASSERT_NE(host.Create(0, 0, 500, 500, &frame, 5001, WS_CHILD | WS_VISIBLE, u"wnd"), 0);
    EXPECT_EQ(boxes, std::vector<std::u16string>{kNoComposition});
    EXPECT_EQ(host.Navigate(U(api_.url("/never.html")).c_str()), S_FALSE);
    Spin(500);
    EXPECT_EQ(host.GetWebViewEnvironment(), nullptr);
    EXPECT_EQ(host.GetWebViewController(), nullptr);
    EXPECT_EQ(boxes.size(), 1U);
  }
  boxes.clear();

  WebApiStandIn plain;
  ASSERT_TRUE(plain.Start());
  plain.AddRoute(".html", Reply::Ok(kPage, "text/html"));
  platform::SetProgramFolderForTesting(KV_STAGE_DIR);
  // Each class loads the module on its own; a later call looks again.
  ASSERT_EQ(Tenvory::DCompositionCreateDevice2(nullptr, IID_IDCompositionDevice, reinterpret_cast<void**>(&device)),
            S_OK);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->Commit(), S_OK);
  device->Release();
  EXPECT_EQ(Tenvory::DCompositionCreateDevice2(nullptr, IID{}, reinterpret_cast<void**>(&device)), E_NOINTERFACE);
  TenvoryWnd host;
  ASSERT_NE(host.Create(0, 0, 500, 500, &frame, 5001, WS_CHILD | WS_VISIBLE, u"wnd"), 0);
  EXPECT_TRUE(boxes.empty());
  ASSERT_NE(host.GetCompositionDevice(), nullptr);
  EXPECT_EQ(host.Navigate(U(plain.url("/first.html")).c_str()), S_FALSE);
  EXPECT_EQ(host.Navigate(U(plain.url("/second.html")).c_str()), S_FALSE);
  Spin(30000, [&] { return plain.requests().size() >= 1; });
  ASSERT_FALSE(plain.requests().empty());
  EXPECT_EQ(plain.requests().front().path, "/second.html");
  EXPECT_NE(host.GetWebViewEnvironment(), nullptr);
  ASSERT_NE(host.GetWebViewController(), nullptr);
  ASSERT_EQ(host.GetComponents().size(), 1U);

  host.MoveWindow(0, 0, 300, 220);
  RECT bounds{};
  ASSERT_EQ(host.GetWebViewController()->get_Bounds(&bounds), S_OK);
  EXPECT_EQ(CRect(bounds), CRect(0, 0, 300, 220));
  EXPECT_TRUE(boxes.empty());  // no alert script on this class
  plain.Stop();
}

// The view component takes the messages a host window passes it: minimise
// and restore hide and show the web view, moves are consumed, a button press
// inside the web view captures the mouse for the host until its release.
TEST_F(TenvoryTest, ViewComponentFiltersHostMessages) {
  platform::SetProgramFolderForTesting(KV_STAGE_DIR);
  TenvoryWnd host;
  ASSERT_NE(host.Create(0, 0, 400, 300, &frame, 5001, WS_CHILD | WS_VISIBLE, u"wnd"), 0);
  ASSERT_EQ(host.Navigate(U(api_.url("/view.html")).c_str()), S_FALSE);
  Spin(30000, [&] { return !host.GetComponents().empty(); });
  ASSERT_EQ(host.GetComponents().size(), 1U);
  ComponentBase* component = host.GetComponents().front().get();
  ICoreWebView2Controller* controller = host.GetWebViewController();
  HWND hwnd = host.GetSafeHwnd();
  LRESULT result = 0;
  BOOL visible = TRUE;

  EXPECT_FALSE(component->FilterHostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0, &result));
  controller->get_IsVisible(&visible);
  EXPECT_FALSE(visible);
  EXPECT_FALSE(component->FilterHostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0, &result));
  controller->get_IsVisible(&visible);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(component->FilterHostMessage(hwnd, WM_MOVE, 0, 0, &result));
  EXPECT_FALSE(component->FilterHostMessage(hwnd, WM_KEYDOWN, 0, 0, &result));

  EXPECT_FALSE(component->FilterHostMessage(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(500, 10), &result));
  EXPECT_NE(::GetCapture(), hwnd);  // outside the web view
  EXPECT_FALSE(component->FilterHostMessage(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(50, 40), &result));
  EXPECT_EQ(::GetCapture(), hwnd);
  EXPECT_FALSE(component->FilterHostMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(600, 40), &result));
  EXPECT_NE(::GetCapture(), hwnd);
}

TEST_F(TenvoryTest, RunAsyncRunsEachCallableOnceAndFreesTheRest) {
  platform::SetProgramFolderForTesting(KV_STAGE_DIR);
  auto host = std::make_unique<TenvoryWnd>();
  ASSERT_NE(host->Create(0, 0, 200, 200, &frame, 5001, WS_CHILD | WS_VISIBLE, u"wnd"), 0);
  int runs = 0;
  auto token = std::make_shared<int>(0);
  host->RunAsync([&runs, token] { ++runs; });
  host->RunAsync([&runs, token] { runs += 10; });
  EXPECT_EQ(runs, 0);
  // A message 0x8000 that RunAsync did not post runs nothing.
  std::function<void()> stranger = [&runs] { runs += 100; };
  ::PostMessage(host->GetSafeHwnd(), WM_APP, reinterpret_cast<WPARAM>(&stranger), 0);
  Spin(5000, [&] { return runs >= 11 && token.use_count() == 1; });
  Spin(100);
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(token.use_count(), 1);  // both copies freed

  host->RunAsync([&runs, token] { runs += 1000; });
  EXPECT_EQ(token.use_count(), 2);
  host.reset();  // still waiting: freed, never run
  EXPECT_EQ(token.use_count(), 1);
  Spin(200);
  EXPECT_EQ(runs, 11);
}

TEST_F(TenvoryTest, ScreenshotShowsThePage) {
  Tenvory host;
  ASSERT_NE(host.Create(20, 20, 300, 200, &frame, 7, WS_CHILD | WS_VISIBLE, u"web"), 0);
  ASSERT_TRUE(WaitShared());
  const std::u16string url = U(api_.url("/red.html"));
  ASSERT_EQ(host.Navigate(url.c_str()), S_OK);
  ASSERT_TRUE(WaitBox(url));
  QImage shot;
  Spin(15000, [&] {
    shot = korvath::testing::GrabImage(host.GetSafeHwnd());
    return !shot.isNull() && korvath::testing::ColourAt(shot, 150, 100) == RGB(255, 0, 0);
  });
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(300, 200));
  EXPECT_EQ(korvath::testing::ColourAt(shot, 150, 100), RGB(255, 0, 0));
  EXPECT_EQ(korvath::testing::ColourAt(shot, 299, 199), RGB(255, 0, 0));
}

}  // namespace
