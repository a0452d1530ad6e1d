/*
 * Gives the browser control wider Create and Navigate calls, whose extra arguments are ignored
 * before the rest goes on to CWebBrowserCtrl.
 */
#include "platform/kits/web/web_browser2.h"

CWebBrowser2::~CWebBrowser2() = default;

BOOL CWebBrowser2::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id, LPVOID param) {
  (void)className;
  (void)param;
  return Create(windowName, style, rect, parent, id);
}

BOOL CWebBrowser2::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  (void)windowName;
  // The control is a child window, so a parent that has no window yet is refused.
  if (!parent || !parent->GetSafeHwnd()) return FALSE;
  return CWebBrowserCtrl::Create(style, rect, parent, id);
}

void CWebBrowser2::Navigate(LPCTSTR url, const void* flags, const void* targetFrameName, const void* postData,
                            const void* headers) {
  (void)flags;
  (void)targetFrameName;
  (void)postData;
  (void)headers;
  CWebBrowserCtrl::Navigate(url);
}
