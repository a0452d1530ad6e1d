// The HTML view: a view whose whole client area is the browser control.
#include "platform/kits/web/html_view.h"

#include "platform/ui/styles.h"

// The class macro makes CHtmlView known to the run-time class system under its base CView, which
// IsKindOf checks rely on.
IMPLEMENT_DYNAMIC(CHtmlView, CView)

CHtmlView::CHtmlView() : m_wndBrowser(this) {}

// Destroys the browser window while m_wndBrowser is still a whole object. A derived view's part is
// already gone here, so an event raised now reaches CHtmlView's own handlers and not the
// overrides.
CHtmlView::~CHtmlView() { m_wndBrowser.DestroyWindow(); }

// Returning -1 makes the creation of the window fail, so a view never stays up without its
// browser.
int CHtmlView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (!m_wndBrowser.Create(WS_VISIBLE | WS_CHILD, client, this, AFX_IDW_PANE_FIRST)) return -1;
  return 0;
}

void CHtmlView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  // A size message can come while the browser has no window, for instance after OnDestroy. The
  // origin is 0,0 because cx and cy are the whole client area.
  if (m_wndBrowser.m_hWnd) ::MoveWindow(m_wndBrowser.m_hWnd, 0, 0, cx, cy, TRUE);
}

void CHtmlView::OnSetFocus(CWnd* oldWnd) {
  CView::OnSetFocus(oldWnd);
  // Passes the focus on, so that keys go to the page and not to the covered view.
  m_wndBrowser.SetBrowserFocus();
}

// The browser goes first, while the view's window, its parent, still exists.
void CHtmlView::OnDestroy() {
  m_wndBrowser.DestroyWindow();
  CView::OnDestroy();
}

void CHtmlView::Navigate2(LPCTSTR url) { m_wndBrowser.Navigate(url); }

BOOL CHtmlView::LoadHtml(LPCTSTR html, LPCTSTR baseUrl) { return m_wndBrowser.LoadHtml(html, baseUrl); }

BOOL CHtmlView::ExecWB(int command, int option) {
  switch (command) {
    case OLECMDID_PRINT:
      // Only DONTPROMPTUSER suppresses the dialog; the default option shows it too.
      return m_wndBrowser.Print(option == OLECMDEXECOPT_DONTPROMPTUSER ? FALSE : TRUE);
    case OLECMDID_PRINTPREVIEW: return m_wndBrowser.PrintPreview();
    case OLECMDID_PAGESETUP: return m_wndBrowser.PageSetup();
    case OLECMDID_COPY: return m_wndBrowser.Copy();
    case OLECMDID_SELECTALL: return m_wndBrowser.SelectAll();
    case OLECMDID_CLEARSELECTION: return m_wndBrowser.ClearSelection();
    default: return FALSE;
  }
}

// In this and the handlers below the control's own handling runs first and the view's second. Both
// get the same cancel flag, so the view has the last word on it.
void CHtmlView::Browser::OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) {
  CWebBrowserCtrl::OnBeforeNavigate2(url, cancel);
  m_pView->OnBeforeNavigate2(url, cancel);
}
void CHtmlView::Browser::OnNavigateComplete2(LPCTSTR url) {
  CWebBrowserCtrl::OnNavigateComplete2(url);
  m_pView->OnNavigateComplete2(url);
}
void CHtmlView::Browser::OnDocumentComplete(LPCTSTR url) {
  CWebBrowserCtrl::OnDocumentComplete(url);
  m_pView->OnDocumentComplete(url);
}
void CHtmlView::Browser::OnTitleChange(LPCTSTR title) {
  CWebBrowserCtrl::OnTitleChange(title);
  m_pView->OnTitleChange(title);
}
void CHtmlView::Browser::OnNavigateError(LPCTSTR url, int code, LPCTSTR text) {
  CWebBrowserCtrl::OnNavigateError(url, code, text);
  m_pView->OnNavigateError(url, code, text);
}
void CHtmlView::Browser::OnNewWindow(LPCTSTR url, BOOL* cancel) {
  CWebBrowserCtrl::OnNewWindow(url, cancel);
  m_pView->OnNewWindow2(url, cancel);
}
void CHtmlView::Browser::OnPrintFinished(BOOL success) {
  CWebBrowserCtrl::OnPrintFinished(success);
  m_pView->OnPrintFinished(success);
}
