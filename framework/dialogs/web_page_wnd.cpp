#include "web_page_wnd.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

#include "platform/base/codepage.h"
#include "platform/ui/controls.h"
#include "platform/sys/resources.h"
#include "str_webapi.h"
#include "url_query.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"결제버튼이 안보이면, 창을 키우거나 스크롤 해보세요.", IDC_PAYPAL_STATIC_NOTE, 60, 374, 240, 10,
     WS_CHILD | WS_VISIBLE | SS_CENTER, 0},
    {WC_BUTTON, u"닫기", IDCANCEL, 305, 372, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  420,
                                  390,
                                  u"요금 결제",
                                  u"굴림",
                                  10,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PAYPAL_WND), &kTemplate,
                                                       sizeof kTemplate);

// The two host settings.
std::mutex g_hostLock;
std::u16string g_makerHost = GFX_DEFAULT_MAKER_WEB_HOST;
std::u16string g_shopHost = GFX_DEFAULT_ORDER_SHOP_HOST;

void SetHost(std::u16string& target, LPCTSTR host, LPCTSTR fallback) {
  std::lock_guard<std::mutex> lock(g_hostLock);
  target = host && *host ? std::u16string(host) : std::u16string(fallback);
}

int GetHost(const std::u16string& source, TCHAR* out, int size) {
  if (!out || size < 1) return 0;
  std::lock_guard<std::mutex> lock(g_hostLock);
  const size_t n = std::min(source.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, source.data(), n * sizeof(TCHAR));
  out[n] = 0;
  return static_cast<int>(n);
}

std::u16string HostOf(const std::u16string& source) {
  std::lock_guard<std::mutex> lock(g_hostLock);
  return source;
}

using kv_url::Query;

void AddUser(Query& q, const login_info_s& login) {
  q.Num("uidx", login.user_idx)
      .Text("uid", LOGIN_INFO_GET_W(login, login_id))
      .Bytes("tk", login.token2)
      .Bytes("cvc", login.cvc)
      .Bytes("cvc2", login.cvc2);
}

const char* ProductCode(int kind) {
  switch (kind) {
    case 1: return "cash";
    case 3: return "sms";
    case 6: return "sms2";
    default: return "groupware";
  }
}

LPCTSTR TitleOf(BYTE pageType) {
  switch (pageType) {
    case PAYPAL_PAGE_JOIN: return u"JOIN-DLG";
    case PAYPAL_PAGE_MEMBER_INFO: return u"USERINFO-DLG";
    case PAYPAL_PAGE_NEW_CLIENT: return u"Add New Client";
    case PAYPAL_PAGE_PAYMENT: return u"PAYPAL-DLG";
    default: return nullptr;
  }
}

}  // namespace

BRENNIC_CAPI void GfxSetMakerWebHost(LPCTSTR host) { SetHost(g_makerHost, host, GFX_DEFAULT_MAKER_WEB_HOST); }
BRENNIC_CAPI int GfxGetMakerWebHost(TCHAR* out, int size) { return GetHost(g_makerHost, out, size); }
BRENNIC_CAPI void GfxSetOrderShopHost(LPCTSTR host) { SetHost(g_shopHost, host, GFX_DEFAULT_ORDER_SHOP_HOST); }
BRENNIC_CAPI int GfxGetOrderShopHost(TCHAR* out, int size) { return GetHost(g_shopHost, out, size); }

CString CPayPalWnd::BuildPageUrl(const login_info_s* login, BYTE pageType, int productKind, int px, int cx, int tc,
                                 int it, int seq) {
  std::u16string url;
  Query q;
  if (pageType == PAYPAL_PAGE_JOIN || pageType == PAYPAL_PAGE_MEMBER_INFO || pageType == PAYPAL_PAGE_NEW_CLIENT) {
    const char16_t* script = pageType == PAYPAL_PAGE_JOIN          ? u"/api/member/joinfrm.aspx?"
                             : pageType == PAYPAL_PAGE_MEMBER_INFO ? u"/api/member/myinfo.aspx?"
                                                                   : u"/api/member/joinfrm2.aspx?";
    const std::u16string host = HostOf(g_makerHost);
    if (host.empty()) return CString();
    url = u"http://" + host + script;
    q.Num("co", login ? login->com_idx : 0).Text("app", "app");
    if (login) AddUser(q, *login);
    q.Text("code", "groupware");
  } else if (pageType == PAYPAL_PAGE_PAYMENT && productKind == PAYPAL_KIND_VIDEO) {
    const std::u16string host = HostOf(g_makerHost);
    if (!login || host.empty()) return CString();
    url = u"http://" + host + u"/vod/player.aspx?";
    q.Num("co", login->com_idx).Text("app", "app").Num("px", px).Num("cx", cx).Num("tc", tc).Num("it", it).Num("seq", seq);
    AddUser(q, *login);
    q.Text("code", "erp");
  } else if (pageType == PAYPAL_PAGE_PAYMENT) {
    const std::u16string host = HostOf(g_shopHost);
    if (host.empty()) return CString();
    url = u"http://" + host + u"/api/order/default.aspx?";
    const login_info_s empty{};
    const login_info_s& user = login ? *login : empty;
    q.Num("co", user.com_idx).Num("gx", login ? 1 : 0).Text("app", "groupware").Num("px", 0).Num("cx", 0);
    q.Num("uidx", user.user_idx)
        .Text("uid", LOGIN_INFO_GET_W(user, login_id))
        .Text("pwd", "")
        .Bytes("tk", user.token2)
        .Bytes("cvc", user.cvc)
        .Bytes("cvc2", user.cvc2)
        .Text("code", ProductCode(productKind));
  } else {
    return CString();
  }
  // The query is ASCII: letters, digits and percent escapes.
  url += platform::Utf8ToWide(q.text());
  // The URL buffers hold PAYPAL_URL_CHARS - 1 characters; a longer URL would
  // lose parameters, so none is built.
  if (url.size() > PAYPAL_URL_CHARS - 1) return CString();
  return CString(url.c_str());
}

CPayPalWnd::CPayPalWnd(CWnd* parent) : CXTPResizeDialog(IDD_PAYPAL_WND, parent, 0), m_pParent(parent) {}

CPayPalWnd::~CPayPalWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPayPalWnd::Create(CWnd* parent, int showPermission) {
  m_showPermission = showPermission;
  m_pParent = parent;
  return CXTPResizeDialog::Create(IDD_PAYPAL_WND, parent);
}

void CPayPalWnd::DoDataExchange(CDataExchange* dx) { (void)dx; }

int CPayPalWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  return 0;
}

BOOL CPayPalWnd::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  RECT rc{};
  GetClientRect(&rc);
  rc.left += 5;
  rc.top += 5;
  rc.right -= 5;
  rc.bottom -= 40;
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  if (m_browser.Create(u"", WS_CHILD | WS_VISIBLE, rc, this, IDC_PAYPAL_WEB_BROWSER)) {
    m_browser.SetSilent(TRUE);
    SetResize(&m_browser, {0, 0}, {1, 1});
  }
  SetResize(IDC_PAYPAL_STATIC_NOTE, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  return TRUE;
}

void CPayPalWnd::OnOK() {}

void CPayPalWnd::ReportClosed() {
  if (m_workEnded && m_pCallbackWnd) m_workEnded(m_pCallbackWnd, m_callbackValue, 2, 0, u"CLOSED", nullptr, nullptr, nullptr);
}

void CPayPalWnd::OnCancel() {
  ReportClosed();
  CXTPResizeDialog::OnCancel();
}

int CPayPalWnd::Show(BOOL center, HWND unused, int unused2) {
  (void)unused;
  (void)unused2;
  m_showPermission = 1;
  if (!m_hWnd) return 0;
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  if (center) CenterWindow();
  SetForegroundWindow();
  return 0;
}

void CPayPalWnd::Hide(int unused) {
  (void)unused;
  m_showPermission = 0;
  if (!m_hWnd) return;
  OnCancel();
}

void CPayPalWnd::SetPayUrl(LPCTSTR url, BOOL navigate) {
  const size_t n = url ? std::char_traits<char16_t>::length(url) : 0;
  if (n < PAYPAL_URL_CHARS) {
    if (n) std::memcpy(m_szPayUrl, url, n * sizeof(TCHAR));
    m_szPayUrl[n] = 0;
  } else {
    m_szPayUrl[0] = 0;  // would not fit: a cut URL would lose parameters
  }
  if (navigate) Refresh();
}

void CPayPalWnd::Refresh() {
  if (m_szPayUrl[0] && m_browser.GetSafeHwnd()) m_browser.Navigate(m_szPayUrl);
}

int CPayPalWnd::RefreshUrl(const login_info_s* login, BYTE pageType, int productKind, int px, int cx, int tc, int it,
                           int seq, int unused) {
  (void)unused;
  m_pageType = pageType;
  if (LPCTSTR title = TitleOf(pageType); title && m_hWnd) SetWindowText(title);
  const CString url = BuildPageUrl(login, pageType, productKind, px, cx, tc, it, seq);
  if (url.IsEmpty() || !m_browser.GetSafeHwnd()) return 0;
  m_browser.Navigate(url);
  return 1;
}

void CPayPalWnd::SetWorkEndedCallback(CWnd* context, callbackdef_on_work_noti callback, UINT value) {
  m_pCallbackWnd = context;
  m_workEnded = callback;
  m_callbackValue = value;
}

void CPayPalWnd::OnSize(UINT type, int cx, int cy) { CXTPResizeDialog::OnSize(type, cx, cy); }

void CPayPalWnd::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_showPermission) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CXTPResizeDialog::OnWindowPosChanging(pos);
}

void CPayPalWnd::OnWindowPosChanged(WINDOWPOS* pos) { CXTPResizeDialog::OnWindowPosChanged(pos); }
