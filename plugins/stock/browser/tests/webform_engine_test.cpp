// The "WebformClass" window over Qt WebEngine: local pages, offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "event_spin.h"
#include "platform/kits/web/browser.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "test_env.h"
#include "web_engine_env.h"
#include "web_wnd.h"
#include "webform.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Spin;

constexpr int kWaitMs = 30000;

std::string N(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}
std::string N(LPCTSTR s) { return s ? N(std::u16string(s)) : std::string("(null)"); }
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class CRecordingParent : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    codes.push_back(HIWORD(wParam));
    ids.push_back(LOWORD(wParam));
    from.push_back(reinterpret_cast<HWND>(lParam));
    return TRUE;
  }
  int Count(int code) const {
    int n = 0;
    for (int c : codes) n += c == code;
    return n;
  }
  std::vector<int> codes;
  std::vector<int> ids;
  std::vector<HWND> from;
};

class WebformEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(RegisterWebformClass());
    m_strTemp = korvath::testing::MakeTempDir("webform-engine");
    setenv("TMPDIR", m_strTemp.c_str(), 1);
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    if (m_parent.m_hWnd) m_parent.DestroyWindow();
    SetWebformBrowserFactory(nullptr);
    unsetenv("TMPDIR");
  }

  HWND MakeForm(const std::u16string& text, DWORD extraStyle = 0) {
    return ::CreateWindowEx(0, WEBFORM_CLASS_NAME, text.c_str(), WS_CHILD | WS_VISIBLE | extraStyle, 0, 0, 400, 300,
                            m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(975)), nullptr, nullptr);
  }
  bool WaitFor(int code, int count = 1) {
    Spin(kWaitMs, [&] { return m_parent.Count(code) >= count; });
    return m_parent.Count(code) >= count;
  }
  // The platform browser control inside the window.
  static CWebBrowserCtrl* ControlOf(HWND form) {
    return dynamic_cast<CWebBrowserCtrl*>(CWnd::FromHandlePermanent(::GetWindow(form, GW_CHILD)));
  }
  std::vector<std::string> ContentFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_strTemp))
      if (entry.path().filename().string().rfind("wbf", 0) == 0) files.push_back(entry.path().string());
    return files;
  }

  CRecordingParent m_parent;
  std::string m_strTemp;
};

TEST_F(WebformEngineTest, BlankPageCompletesOnce) {
  SetWebformBrowserFactory(EngineWebformBrowserFactory(FALSE));
  HWND form = MakeForm(u"about:blank");
  ASSERT_NE(form, nullptr);
  auto* browser = reinterpret_cast<IWebformBrowser*>(::SendMessage(form, WEBFORM_BROWSER, 0, 0));
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->IsEngineStarted());
  browser->Release();
  ASSERT_TRUE(WaitFor(WEBFORM_NOTIFY_COMPLETED));
  Spin(700);
  EXPECT_EQ(m_parent.Count(WEBFORM_NOTIFY_COMPLETED), 1);
  EXPECT_EQ(m_parent.codes.size(), 1u);
  EXPECT_EQ(m_parent.ids.at(0), 975);
  EXPECT_EQ(m_parent.from.at(0), form);
  ::DestroyWindow(form);
}

TEST_F(WebformEngineTest, LinkClickIsInterceptedWithItsQuery) {
  const std::string page = korvath::testing::WriteFile(
      m_strTemp + "/links.html",
      "<html><body><a id='go' href='http://127.0.0.1:9/go.php?name=a+b&amp;v=%26%3D'>go</a></body></html>");
  // The lazy engine starts for the first page other than the blank one.
  HWND form = MakeForm(W(page));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor(WEBFORM_NOTIFY_COMPLETED));
  EXPECT_EQ(m_parent.Count(WEBFORM_NOTIFY_COMPLETED), 1);

  auto* link = reinterpret_cast<IWebformElement*>(::SendMessage(form, WEBFORM_ELEMENT, 0, (LPARAM)u"go"));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(N(link->GetTagName()), "A");
  EXPECT_EQ(N(link->GetInnerText()), "go");
  EXPECT_TRUE(link->Click());
  link->Release();
  ASSERT_TRUE(WaitFor(WEBFORM_NOTIFY_INTERCEPTED));
  const std::string url = N(reinterpret_cast<LPCTSTR>(::SendMessage(form, WEBFORM_LAST_URL, 0, 0)));
  EXPECT_EQ(url, "http://127.0.0.1:9/go.php?name=a+b&v=%26%3D");
  EXPECT_EQ(N(reinterpret_cast<LPCTSTR>(::SendMessage(form, WEBFORM_QUERY, 0, (LPARAM)u"name"))), "a b");
  EXPECT_EQ(N(reinterpret_cast<LPCTSTR>(::SendMessage(form, WEBFORM_QUERY, 0, (LPARAM)u"v"))), "&=");

  // The page stays: cancelled, nothing else completes.
  Spin(500);
  EXPECT_EQ(m_parent.Count(WEBFORM_NOTIFY_COMPLETED), 1);
  auto* document = reinterpret_cast<IWebformDocument*>(::SendMessage(form, WEBFORM_DOCUMENT, 0, 0));
  ASSERT_NE(document, nullptr);
  EXPECT_NE(N(document->GetUrl()).find("links.html"), std::string::npos);
  document->Release();
  EXPECT_EQ(::SendMessage(form, WEBFORM_ELEMENT, 0, (LPARAM)u"absent"), 0);
  ::DestroyWindow(form);
}

TEST_F(WebformEngineTest, ReadySetGoShowsTheWrittenPage) {
  HWND form = MakeForm(u"");
  ASSERT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  const std::u16string html =
      u"<html><head><title>written</title></head><body><p id='t' name='t'>가나 text</p></body></html>";
  EXPECT_EQ(::SendMessage(form, WEBFORM_SET, 0, (LPARAM)html.c_str()), static_cast<LRESULT>(html.size() * 2));
  ::SetWindowText(form, u"");
  ASSERT_TRUE(WaitFor(WEBFORM_NOTIFY_COMPLETED));
  auto* element = reinterpret_cast<IWebformElement*>(::SendMessage(form, WEBFORM_ELEMENT, 0, (LPARAM)u"t"));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->GetInnerText(), u"가나 text");
  EXPECT_EQ(N(element->GetAttribute(u"name")), "t");
  EXPECT_TRUE(element->SetInnerHtml(u"<b>new</b>"));
  EXPECT_EQ(N(element->GetInnerHtml()), "<b>new</b>");
  element->Release();
  auto* document = reinterpret_cast<IWebformDocument*>(::SendMessage(form, WEBFORM_DOCUMENT, 0, 0));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(N(document->GetTitle()), "written");
  EXPECT_EQ(N(document->GetBodyText()), "new");
  ::DestroyWindow(form);
  // The handle outlives the window; it reads nothing now.
  EXPECT_EQ(document->GetHtml(), u"");
  document->Release();
  EXPECT_TRUE(ContentFiles().empty());
}

TEST_F(WebformEngineTest, ScrollBarsFollowTheWindowStyle) {
  std::string tall = "<html><body style='margin:0'><div style='height:3000px;width:3000px'>x</div></body></html>";
  const std::string page = korvath::testing::WriteFile(m_strTemp + "/tall.html", tall);
  struct Case {
    DWORD style;
    bool bars;
  };
  for (const Case c : {Case{WS_VSCROLL, true}, Case{0, false}}) {
    m_parent.codes.clear();
    HWND form = MakeForm(W(page), c.style);
    ASSERT_TRUE(WaitFor(WEBFORM_NOTIFY_COMPLETED));
    CWebBrowserCtrl* ctrl = ControlOf(form);
    ASSERT_NE(ctrl, nullptr);
    CString gap;
    ASSERT_TRUE(ctrl->RunScript(u"String(window.innerWidth - document.documentElement.clientWidth)", &gap));
    EXPECT_EQ(gap != u"0", c.bars) << c.style << " gap " << N(std::u16string(gap.GetString()));
    ::DestroyWindow(form);
  }
}

TEST_F(WebformEngineTest, WebWindowHoldsTheBlankPage) {
  CxWebWnd wnd;
  const CRect frame(0, 0, 300, 200);
  ASSERT_TRUE(wnd.Create(nullptr, &frame, WS_POPUP | WS_OVERLAPPEDWINDOW, TRUE));
  ::SetWindowText(wnd.m_hWebWnd, W(korvath::testing::WriteFile(m_strTemp + "/p.html", "<p>x</p>")).c_str());
  auto* browser = reinterpret_cast<IWebformBrowser*>(::SendMessage(wnd.m_hWebWnd, WEBFORM_BROWSER, 0, 0));
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->IsEngineStarted());
  browser->Release();
  Spin(kWaitMs, [&] {
    CWebBrowserCtrl* ctrl = ControlOf(wnd.m_hWebWnd);
    return ctrl && ctrl->GetReadyState() == WEB_READYSTATE_COMPLETE && ctrl->GetLocationURL().Find(u"p.html") >= 0;
  });
  ::SendMessage(wnd.m_hWnd, WM_CLOSE, 0, 0);  // hides and goes back to the blank page
  EXPECT_FALSE(wnd.IsWindowVisible());
  Spin(kWaitMs, [&] { return ControlOf(wnd.m_hWebWnd)->GetLocationURL() == u"about:blank"; });
  EXPECT_EQ(N(std::u16string(ControlOf(wnd.m_hWebWnd)->GetLocationURL().GetString())), "about:blank");
  wnd.m_bHideOnClose = FALSE;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_TRUE(ContentFiles().empty());
}

}  // namespace
