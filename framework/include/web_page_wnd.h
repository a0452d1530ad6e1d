#pragma once
// CPayPalWnd: the web page window. A resizable modeless dialog that shows
// one page of the maker's web service or of the outside order shop in the
// browser control: the sign-up form, the member's information, the form for
// a new client, an order page or the video player. The page URL carries the
// logged-in user's identification; every value in its query is
// percent-escaped (UTF-8), so a value can never add a parameter.
//
// The window reports its closing to the owner through the framework's result
// callback (work_callback.h): (context window, the registered value, 2, 0,
// "CLOSED", null, null, null). While the show permission is 0 the window
// refuses to become visible, whatever shows it.
//
// The host names of the maker's web server and of the outside shop are
// settings of the process (GfxSetMakerWebHost, GfxSetOrderShopHost).
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/web/web_browser2.h"
#include "work_callback.h"
#include "xtp_resize_dialog.h"

// The window's template of Brennic's resources and its controls.
#define IDD_PAYPAL_WND 123
enum : UINT {
  IDC_PAYPAL_WEB_BROWSER = 975,
  IDC_PAYPAL_STATIC_NOTE = 298,
};

// Page types of RefreshUrl.
enum : BYTE {
  PAYPAL_PAGE_MEMBER_INFO = 1,
  PAYPAL_PAGE_JOIN = 2,
  PAYPAL_PAGE_NEW_CLIENT = 3,
  PAYPAL_PAGE_PAYMENT = 4,
};
// The product kind of a payment page that is the video player.
#define PAYPAL_KIND_VIDEO 5

// The URL buffers' room (characters, the terminating NUL included). A URL
// that does not fit is neither stored nor built.
#define PAYPAL_URL_CHARS 512

// The host names the page URLs start with (no scheme, "host" or
// "host:port"). Null or empty restores the default. The getters copy the
// name into out (size characters, NUL included; cut to fit) and return its
// length; 0 for a null out or size below 1.
BRENNIC_CAPI void GfxSetMakerWebHost(LPCTSTR host);
BRENNIC_CAPI int GfxGetMakerWebHost(TCHAR* out, int size);
BRENNIC_CAPI void GfxSetOrderShopHost(LPCTSTR host);
BRENNIC_CAPI int GfxGetOrderShopHost(TCHAR* out, int size);
// The defaults of the two settings: none. The page URLs carry the login id
// and token, so no page is built until the host names it goes to are set.
#define GFX_DEFAULT_MAKER_WEB_HOST u""
#define GFX_DEFAULT_ORDER_SHOP_HOST u""

class BRENNIC_API CPayPalWnd : public CXTPResizeDialog {
 public:
  explicit CPayPalWnd(CWnd* parent = nullptr);
  ~CPayPalWnd() override;

  // Creates the window modelessly; with showPermission 0 it stays hidden
  // until Show. FALSE when the window cannot be made.
  BOOL Create(CWnd* parent, int showPermission);
  using CXTPResizeDialog::Create;

  // Grants the show permission, brings the window up on top without moving
  // or sizing it (centred when `center`), foreground. The window handle and
  // the number are not used. Returns 0.
  int Show(BOOL center, HWND unused = nullptr, int unused2 = 0);
  // Withdraws the show permission, reports "CLOSED" and closes the window.
  void Hide(int unused = 0);

  // Stores the URL (empty for null; one longer than PAYPAL_URL_CHARS - 1
  // characters is not stored and leaves the URL empty); with navigate set,
  // Refresh follows.
  void SetPayUrl(LPCTSTR url, BOOL navigate);
  LPCTSTR GetPayUrl() const { return m_szPayUrl; }
  // Navigates to the stored URL when it is not empty and the browser exists.
  void Refresh();
  // Builds the page URL of `pageType` (and `productKind` for payment) for the
  // login record (may be null) and navigates to it: 1 when it navigated, 0
  // when no URL was built or there is no browser. The URL is not stored; the
  // page type is, whatever it is.
  int RefreshUrl(const login_info_s* login, BYTE pageType, int productKind, int px, int cx, int tc, int it, int seq,
                 int unused = 0);
  BYTE GetPageType() const { return m_pageType; }
  int GetShowPermission() const { return m_showPermission; }

  void SetWorkEndedCallback(CWnd* context, callbackdef_on_work_noti callback, UINT value);
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  CWebBrowser2* GetBrowser() { return m_browser.GetSafeHwnd() ? &m_browser : nullptr; }

  void InitVars() {}
  void OnDataInsertButton() {}
  // Browser new-window handlers; they do nothing and are not bound to the control.
  void OnNewWindow(LPCTSTR url, BOOL* cancel) {
    (void)url;
    (void)cancel;
  }
  void OnNewWindow2(void** dispatch, BOOL* cancel) {
    (void)dispatch;
    (void)cancel;
  }

  // The page URL RefreshUrl navigates to (empty when none is built), with
  // the hosts of the settings.
  static CString BuildPageUrl(const login_info_s* login, BYTE pageType, int productKind, int px, int cx, int tc,
                              int it, int seq);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;

 private:
  void ReportClosed();

  CWebBrowser2 m_browser;
  TCHAR m_szPayUrl[PAYPAL_URL_CHARS] = {};
  BYTE m_pageType = 0;
  int m_showPermission = 0;
  login_info_s* m_pLoginInfo = nullptr;
  callbackdef_on_work_noti m_workEnded = nullptr;
  CWnd* m_pCallbackWnd = nullptr;
  UINT m_callbackValue = 0;
  CWnd* m_pParent = nullptr;
};
