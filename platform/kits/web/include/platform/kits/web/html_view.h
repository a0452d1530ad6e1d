#pragma once
// CHtmlView: a view of the document/view layer that is a web browser, as the
// application framework's HTML view is: the browser control fills the view,
// its events arrive as the view's virtual handlers, and the browser commands
// (print, preview, page setup, copy ...) go through ExecWB. Create it as a
// view (with new or through a run-time class); it deletes itself with its
// window. Scripts, body size and PDF output are the browser's (GetBrowser).
#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/web/browser.h"
#include "platform/ui/view.h"

// Commands of ExecWB (the browser's OLECMDID numbers) and their options.
#define OLECMDID_PRINT 6
#define OLECMDID_PRINTPREVIEW 7
#define OLECMDID_PAGESETUP 8
#define OLECMDID_COPY 12
#define OLECMDID_SELECTALL 17
#define OLECMDID_CLEARSELECTION 18
#define OLECMDEXECOPT_DODEFAULT 0
#define OLECMDEXECOPT_PROMPTUSER 1
#define OLECMDEXECOPT_DONTPROMPTUSER 2
#define OLECMDEXECOPT_SHOWHELP 3

// The id of the browser window inside the view.
#define AFX_IDW_PANE_FIRST 0xE900

class PLATFORM_API CHtmlView : public CView {
  DECLARE_DYNAMIC(CHtmlView)

 public:
  CHtmlView();
  ~CHtmlView() override;

  void OnDraw(CDC* dc) override {}
  int OnCreate(LPCREATESTRUCT cs) override;  // creates the browser over the whole client area
  void OnSize(UINT type, int cx, int cy) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnDestroy() override;

  // ---- navigation ----------------------------------------------------------------------------------
  void Navigate2(LPCTSTR url);          // a URL or a file path; null or empty: about:blank
  BOOL LoadHtml(LPCTSTR html, LPCTSTR baseUrl = nullptr);
  void Refresh() { m_wndBrowser.Refresh(); }
  void Stop() { m_wndBrowser.Stop(); }
  void GoBack() { m_wndBrowser.GoBack(); }
  void GoForward() { m_wndBrowser.GoForward(); }
  CString GetLocationURL() const { return m_wndBrowser.GetLocationURL(); }
  CString GetLocationName() const { return m_wndBrowser.GetLocationName(); }
  int GetReadyState() const { return m_wndBrowser.GetReadyState(); }
  BOOL GetBusy() const { return m_wndBrowser.GetBusy(); }

  // ---- commands --------------------------------------------------------------------------------------
  // OLECMDID_PRINT: with OLECMDEXECOPT_DONTPROMPTUSER on the application's
  // printer, else through the print dialog (the job is waited for, bounded);
  // OLECMDID_PRINTPREVIEW, OLECMDID_PAGESETUP: the browser's preview and
  // page setup; OLECMDID_COPY, OLECMDID_SELECTALL, OLECMDID_CLEARSELECTION:
  // the edit commands. FALSE for other commands or when the command failed.
  BOOL ExecWB(int command, int option);

  // The browser under the view (scripts, document, printing to PDF).
  CWebBrowserCtrl* GetBrowser() { return &m_wndBrowser; }
  const CWebBrowserCtrl* GetBrowser() const { return &m_wndBrowser; }

  // ---- events (the browser's, see browser.h) -----------------------------------------------------------
  virtual void OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) {}
  virtual void OnNavigateComplete2(LPCTSTR url) {}
  virtual void OnDocumentComplete(LPCTSTR url) {}
  virtual void OnTitleChange(LPCTSTR title) {}
  virtual void OnNavigateError(LPCTSTR url, int code, LPCTSTR text) {}
  virtual void OnNewWindow2(LPCTSTR url, BOOL* cancel) {}
  virtual void OnPrintFinished(BOOL success) {}

 protected:
  // The browser window, whose events go to the view.
  class PLATFORM_API Browser : public CWebBrowserCtrl {
   public:
    explicit Browser(CHtmlView* view) : m_pView(view) {}
    void OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) override;
    void OnNavigateComplete2(LPCTSTR url) override;
    void OnDocumentComplete(LPCTSTR url) override;
    void OnTitleChange(LPCTSTR title) override;
    void OnNavigateError(LPCTSTR url, int code, LPCTSTR text) override;
    void OnNewWindow(LPCTSTR url, BOOL* cancel) override;
    void OnPrintFinished(BOOL success) override;

   private:
    CHtmlView* m_pView;
  };
  Browser m_wndBrowser;
};
