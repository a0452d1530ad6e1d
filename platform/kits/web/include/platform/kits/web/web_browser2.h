#pragma once
// CWebBrowser2: the browser control under the names of the classic browser
// control wrapper that the framework's windows use (create it as a child with
// an id, navigate, keep script boxes quiet, read the location and state). It
// is the web browser control itself (CWebBrowserCtrl), not a second engine.
#include "platform/kits/web/browser.h"

class PLATFORM_API CWebBrowser2 : public CWebBrowserCtrl {
 public:
  CWebBrowser2() = default;
  ~CWebBrowser2() override;

  // Creates the control as a child of `parent` with `id` over `rect`; the
  // window name and class name are not used (the control has no caption).
  // FALSE without a parent window or when the engine view cannot be made.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID param = nullptr) override;
  BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWebBrowserCtrl::Create;

  // Navigates to `url` (empty: about:blank). The flags, target frame, post
  // data and headers of the classic call are not used and may be null.
  void Navigate(LPCTSTR url, const void* flags = nullptr, const void* targetFrameName = nullptr,
                const void* postData = nullptr, const void* headers = nullptr);

  // Whether the control shows no boxes of the page's scripts.
  void SetSilent(BOOL silent) { CWebBrowserCtrl::SetSilent(silent); }
  BOOL GetSilent() const { return CWebBrowserCtrl::GetSilent(); }
  // The location and state of the page shown.
  CString GetLocationURL() const { return CWebBrowserCtrl::GetLocationURL(); }
  CString GetLocationName() const { return CWebBrowserCtrl::GetLocationName(); }
  long GetReadyState() const { return CWebBrowserCtrl::GetReadyState(); }
  BOOL GetBusy() const { return CWebBrowserCtrl::GetBusy(); }
};
