// The web page window against the web-API stand-in: the pages it opens (as
// the stand-in recorded them), the show permission, closing and its report,
// the stored URL and the layout.
#include <gtest/gtest.h>

#include "web_page_fixture.h"

#include "web_engine_env.h"

#include <functional>
#include <string>
#include <vector>

#include "login_info.h"
#include "platform/kits/web/web_browser2.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "web_page_wnd.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;

std::string Narrow(const CString& s) {
  std::string out;
  for (int i = 0; i < s.GetLength(); ++i) out += static_cast<char>(s[i] < 128 ? s[i] : '?');
  return out;
}
CString Wide(const std::string& s) { return CString(s.c_str()); }

using korvath::testing::Spin;
using Params = korvath::testing::WebPageTest::Params;

struct Report {
  void* context = nullptr;
  UINT code = 0;
  int first = -1, second = -1;
  std::string text;
  bool nullRest = false;
};
std::vector<Report> g_reports;

int OnWorkEnded(void* context, UINT code, int first, int second, LPCTSTR text, LPCTSTR text2, char** reply,
                int* replyLength) {
  g_reports.push_back({context, code, first, second, text ? Narrow(text) : "(null)",
                       !text2 && !reply && !replyLength});
  return 0;
}

login_info_s Login() {
  login_info_s r{};
  r.com_idx = 12;
  r.user_idx = 345;
  LOGIN_INFO_SET_W(r, login_id, u"kim&x=1 한");
  std::strcpy(r.token, "first-token");
  std::strcpy(r.token2, "t2+/=");
  std::strcpy(r.cvc, "c1");
  std::strcpy(r.cvc2, "c2?");
  return r;
}

class WebPageWndTest : public korvath::testing::WebPageTest {
 protected:
  void SetUp() override {
    WebPageTest::SetUp();
    const CString host = Wide(api_.host_port());
    GfxSetMakerWebHost(host);
    GfxSetOrderShopHost(host);
    g_reports.clear();
    ASSERT_TRUE(owner_.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP, 0, 0, 100, 100, nullptr, 0));
    ASSERT_TRUE(wnd_.Create(&owner_, 1));
    ASSERT_NE(wnd_.GetBrowser(), nullptr);
  }
  void TearDown() override {
    wnd_.DestroyWindow();
    owner_.DestroyWindow();
    GfxSetMakerWebHost(nullptr);
    GfxSetOrderShopHost(nullptr);
    WebPageTest::TearDown();
  }
  void WaitForPage(size_t count) { WaitForPages(count, wnd_.GetBrowser()); }

  CWnd owner_;
  CPayPalWnd wnd_;
};

struct PageCase {
  const char* name;
  bool login;
  BYTE type;
  int kind;
  const char* title;
  const char* path;
  Params params;
};

TEST_F(WebPageWndTest, PagesOpenWithTheirEscapedQueries) {
  const std::string uid = "kim&x=1 한";
  const Params user = {{"uidx", "345"}, {"uid", uid}, {"tk", "t2+/="}, {"cvc", "c1"}, {"cvc2", "c2?"}};
  auto with = [&](Params head, const Params& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<PageCase> cases = {
      {"join", true, 2, 0, "JOIN-DLG", "/api/member/joinfrm.aspx",
       with(with({{"co", "12"}, {"app", "app"}}, user), {{"code", "groupware"}})},
      {"join anonymous", false, 2, 0, "JOIN-DLG", "/api/member/joinfrm.aspx",
       {{"co", "0"}, {"app", "app"}, {"code", "groupware"}}},
      {"member info", true, 1, 0, "USERINFO-DLG", "/api/member/myinfo.aspx",
       with(with({{"co", "12"}, {"app", "app"}}, user), {{"code", "groupware"}})},
      {"new client", false, 3, 0, "Add New Client", "/api/member/joinfrm2.aspx",
       {{"co", "0"}, {"app", "app"}, {"code", "groupware"}}},
      {"video", true, 4, 5, "PAYPAL-DLG", "/vod/player.aspx",
       with(with({{"co", "12"}, {"app", "app"}, {"px", "7"}, {"cx", "8"}, {"tc", "9"}, {"it", "10"}, {"seq", "11"}},
                 user),
            {{"code", "erp"}})},
      {"order sms2", true, 4, 6, "PAYPAL-DLG", "/api/order/default.aspx",
       {{"co", "12"}, {"gx", "1"}, {"app", "groupware"}, {"px", "0"}, {"cx", "0"}, {"uidx", "345"}, {"uid", uid},
        {"pwd", ""}, {"tk", "t2+/="}, {"cvc", "c1"}, {"cvc2", "c2?"}, {"code", "sms2"}}},
      {"order anonymous", false, 4, 6, "PAYPAL-DLG", "/api/order/default.aspx",
       {{"co", "0"}, {"gx", "0"}, {"app", "groupware"}, {"px", "0"}, {"cx", "0"}, {"uidx", "0"}, {"uid", ""},
        {"pwd", ""}, {"tk", ""}, {"cvc", ""}, {"cvc2", ""}, {"code", "sms2"}}},
  };
  const login_info_s login = Login();
  size_t seen = 0;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(wnd_.RefreshUrl(c.login ? &login : nullptr, c.type, c.kind, 7, 8, 9, 10, 11), 1);
    WaitForPage(++seen);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), seen);
    EXPECT_EQ(pages.back().path, c.path);
    EXPECT_EQ(ParamsOf(pages.back()), c.params);
    EXPECT_EQ(wnd_.GetPageType(), c.type);
    EXPECT_EQ(Narrow(CString(wnd_.GetWindowText().c_str())), c.title);
  }
  // Values went out escaped: the '&' of the id added no parameter, the stored URL stays empty.
  EXPECT_NE(Pages().front().query.find("uid=kim%26x%3D1%20%ED%95%9C&"), std::string::npos) << Pages().front().query;
  EXPECT_EQ(std::u16string(wnd_.GetPayUrl()), u"");
}

TEST_F(WebPageWndTest, ProductKindsGiveTheirOrderCodes) {
  const login_info_s login = Login();
  const std::vector<std::pair<int, std::string>> kinds = {{1, "cash"}, {3, "sms"}, {6, "sms2"}, {2, "groupware"},
                                                          {0, "groupware"}};
  for (const auto& [kind, code] : kinds) {
    const std::string url = Narrow(CPayPalWnd::BuildPageUrl(&login, 4, kind, 0, 0, 0, 0, 0));
    EXPECT_NE(url.find("/api/order/default.aspx?co=12&gx=1&"), std::string::npos) << url;
    EXPECT_EQ(url.substr(url.rfind('&')), "&code=" + code) << kind;
  }
}

TEST_F(WebPageWndTest, NoUrlNoNavigation) {
  const login_info_s login = Login();
  EXPECT_EQ(wnd_.RefreshUrl(nullptr, 4, 5, 1, 2, 3, 4, 5, 0), 0);  // the video player needs a login
  EXPECT_EQ(wnd_.GetPageType(), 4);
  EXPECT_EQ(wnd_.RefreshUrl(&login, 7, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(wnd_.GetPageType(), 7);
  EXPECT_EQ(wnd_.RefreshUrl(&login, 0, 0, 0, 0, 0, 0, 0, 0), 0);
  // A login id that escapes past the URL's room builds nothing rather than a cut URL.
  login_info_s longId = login;
  LOGIN_INFO_SET_W(longId, login_id, std::u16string(59, u'한'));
  EXPECT_TRUE(CPayPalWnd::BuildPageUrl(&longId, 2, 0, 0, 0, 0, 0, 0).IsEmpty());
  EXPECT_EQ(wnd_.RefreshUrl(&longId, 2, 0, 0, 0, 0, 0, 0, 0), 0);
  Spin(300);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(WebPageWndTest, StoredUrlNavigatesOnRefresh) {
  const std::string url = api_.url("/api/member/stored.aspx?a=1");
  wnd_.SetPayUrl(Wide(url), FALSE);
  EXPECT_EQ(Narrow(wnd_.GetPayUrl()), url);
  Spin(200);
  EXPECT_TRUE(Pages().empty());
  wnd_.Refresh();
  WaitForPage(1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0].target, "/api/member/stored.aspx?a=1");
  wnd_.SetPayUrl(Wide(api_.url("/api/member/second.aspx")), TRUE);
  WaitForPage(2);
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(Pages()[1].path, "/api/member/second.aspx");
  // Null empties the URL; one past the buffer's room is not stored; Refresh then opens nothing.
  wnd_.SetPayUrl(nullptr, FALSE);
  EXPECT_EQ(std::u16string(wnd_.GetPayUrl()), u"");
  wnd_.SetPayUrl(Wide(api_.url("/api/member/third.aspx?q=" + std::string(600, 'a'))), TRUE);
  EXPECT_EQ(std::u16string(wnd_.GetPayUrl()), u"");
  const std::string fits = api_.url("/api/member/fits.aspx?q=");
  wnd_.SetPayUrl(Wide(fits + std::string(PAYPAL_URL_CHARS - 1 - fits.size(), 'b')), FALSE);
  EXPECT_EQ(std::char_traits<char16_t>::length(wnd_.GetPayUrl()), size_t{PAYPAL_URL_CHARS - 1});
  Spin(300);
  EXPECT_EQ(Pages().size(), 2u);
}

TEST_F(WebPageWndTest, WithoutPermissionTheWindowStaysHiddenUntilShow) {
  CPayPalWnd hidden;
  ASSERT_TRUE(hidden.Create(&owner_, 0));
  EXPECT_FALSE(hidden.IsWindowVisible());
  hidden.ShowWindow(SW_SHOW);
  ::SetWindowPos(hidden.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_FALSE(hidden.IsWindowVisible());
  EXPECT_EQ(hidden.Show(TRUE), 0);
  EXPECT_TRUE(hidden.IsWindowVisible());
  EXPECT_EQ(hidden.GetShowPermission(), 1);
  hidden.SetWorkEndedCallback(&owner_, OnWorkEnded, 77);
  hidden.Hide();
  EXPECT_FALSE(hidden.IsWindowVisible());
  hidden.ShowWindow(SW_SHOW);
  EXPECT_FALSE(hidden.IsWindowVisible());
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].context, &owner_);
  EXPECT_EQ(g_reports[0].code, 77u);
  EXPECT_EQ(g_reports[0].first, 2);
  EXPECT_EQ(g_reports[0].second, 0);
  EXPECT_EQ(g_reports[0].text, "CLOSED");
  EXPECT_TRUE(g_reports[0].nullRest);
}

TEST_F(WebPageWndTest, CloseButtonReportsAndKeepsThePermission) {
  ASSERT_TRUE(wnd_.IsWindowVisible());
  // No callback, or one without its context window: nothing is reported.
  wnd_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  wnd_.Show(FALSE);
  wnd_.SetWorkEndedCallback(nullptr, OnWorkEnded, 5);
  wnd_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(g_reports.empty());
  wnd_.Show(FALSE);
  wnd_.SetWorkEndedCallback(&owner_, OnWorkEnded, 5);
  wnd_.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // Enter does nothing
  EXPECT_TRUE(wnd_.IsWindowVisible());
  CWnd* close = wnd_.GetDlgItem(IDCANCEL);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetWindowText(), u"닫기");
  wnd_.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(close->GetSafeHwnd()));
  EXPECT_FALSE(wnd_.IsWindowVisible());
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].code, 5u);
  EXPECT_EQ(g_reports[0].text, "CLOSED");
  EXPECT_EQ(wnd_.GetShowPermission(), 1);
  wnd_.ShowWindow(SW_SHOW);
  EXPECT_TRUE(wnd_.IsWindowVisible());
}

TEST_F(WebPageWndTest, BrowserFillsTheWindowAboveTheButtonRowAndFollowsItsSize) {
  CWebBrowser2* browser = wnd_.GetBrowser();
  EXPECT_TRUE(browser->GetSilent());
  EXPECT_EQ(browser->GetDlgCtrlID(), static_cast<int>(IDC_PAYPAL_WEB_BROWSER));
  auto rectIn = [&](CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    wnd_.ScreenToClient(&r);
    return r;
  };
  CRect client;
  wnd_.GetClientRect(&client);
  EXPECT_EQ(rectIn(browser), CRect(5, 5, client.right - 5, client.bottom - 40));
  const CRect note = rectIn(wnd_.GetDlgItem(IDC_PAYPAL_STATIC_NOTE));
  CRect outer;
  wnd_.GetWindowRect(&outer);
  wnd_.SetWindowPos(nullptr, 0, 0, outer.Width() + 100, outer.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
  wnd_.GetClientRect(&client);
  EXPECT_EQ(rectIn(browser), CRect(5, 5, client.right - 5, client.bottom - 40));
  EXPECT_EQ(rectIn(wnd_.GetDlgItem(IDC_PAYPAL_STATIC_NOTE)), CRect(note.left + 50, note.top + 60, note.right + 50,
                                                                    note.bottom + 60));
  EXPECT_EQ(wnd_.GetWindowText(), u"요금 결제");
  EXPECT_TRUE(wnd_.GetExStyle() & WS_EX_APPWINDOW);
}

TEST_F(WebPageWndTest, SilentBrowserAnswersScriptBoxesWithoutShowingThem) {
  api_.AddRoute("boxes.aspx",
                Reply::Ok("<html><body><script>alert('a');document.title='c'+confirm('b')+'p'+prompt('q','d');"
                          "</script></body></html>",
                          "text/html; charset=utf-8"));
  wnd_.SetPayUrl(Wide(api_.url("/boxes.aspx")), TRUE);
  ASSERT_TRUE(wnd_.GetBrowser()->WaitForLoad(15000));
  Spin(2000, [&] { return !wnd_.GetBrowser()->GetTitle().IsEmpty() && wnd_.GetBrowser()->GetTitle() != u"127.0.0.1"; });
  EXPECT_EQ(Narrow(wnd_.GetBrowser()->GetTitle()), "cfalsepnull");
}


TEST(WebPageHostsTest, SettingsCopyCutAndFallBackToTheirDefaults) {
  TCHAR out[8];
  GfxSetMakerWebHost(u"web.example:8080");
  EXPECT_EQ(GfxGetMakerWebHost(out, 8), 7);
  EXPECT_EQ(std::u16string(out), u"web.exa");
  EXPECT_EQ(GfxGetMakerWebHost(nullptr, 8), 0);
  EXPECT_EQ(GfxGetMakerWebHost(out, 0), 0);
  EXPECT_NE(Narrow(CPayPalWnd::BuildPageUrl(nullptr, 2, 0, 0, 0, 0, 0, 0)).find("http://web.example:8080/api/member/"),
            std::string::npos);
  TCHAR full[64];
  GfxSetMakerWebHost(u"");
  GfxGetMakerWebHost(full, 64);
  EXPECT_EQ(std::u16string(full), GFX_DEFAULT_MAKER_WEB_HOST);
  GfxSetOrderShopHost(u"shop.example");
  GfxGetOrderShopHost(full, 64);
  EXPECT_EQ(std::u16string(full), u"shop.example");
  EXPECT_EQ(Narrow(CPayPalWnd::BuildPageUrl(nullptr, 4, 1, 0, 0, 0, 0, 0)).rfind("http://shop.example/api/order/", 0),
            0u);
  GfxSetOrderShopHost(nullptr);
  GfxGetOrderShopHost(full, 64);
  EXPECT_EQ(std::u16string(full), GFX_DEFAULT_ORDER_SHOP_HOST);
  // Without a host no page is built: the URLs carry the login id and token.
  GfxSetMakerWebHost(nullptr);
  login_info_s login{};
  login.com_idx = 3;
  for (BYTE type : {BYTE{1}, BYTE{2}, BYTE{3}}) EXPECT_TRUE(CPayPalWnd::BuildPageUrl(&login, type, 0, 0, 0, 0, 0, 0).IsEmpty());
  EXPECT_TRUE(CPayPalWnd::BuildPageUrl(&login, 4, 5, 0, 0, 0, 0, 0).IsEmpty());
  EXPECT_TRUE(CPayPalWnd::BuildPageUrl(&login, 4, 1, 0, 0, 0, 0, 0).IsEmpty());
}
}  // namespace
