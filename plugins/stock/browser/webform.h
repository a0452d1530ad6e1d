#pragma once
// The window class "WebformClass": a window that embeds one browser, goes to
// its window text and reports page events to its parent as WM_COMMAND (the
// window's control id in the low word, the code in the high word, the window
// as lParam). Its host object TWebf keeps the browser, the navigation state,
// a content file that a caller may fill with HTML (Ready/Set) before going to
// it, the last intercepted URL and its query. UI thread only.
//
// Messages (besides create, destroy, size and set text):
//   WEBFORM_READY     -> the content file's handle (prepared when none is open)
//   WEBFORM_SET       lParam UTF-16 text -> bytes written (0 without Ready)
//   WEBFORM_LAST_URL  -> the last intercepted URL (host-owned) or null
//   WEBFORM_QUERY     lParam name -> its query value (host-owned) or null
//   WEBFORM_DOCUMENT  -> IWebformDocument* (the caller releases) or null
//   WEBFORM_BROWSER   -> IWebformBrowser* with a reference for the caller
//   WEBFORM_ELEMENT   lParam name or id -> IWebformElement* (the caller releases) or null
// A window whose browser cannot be made keeps no host: everything goes to
// the default procedure (these messages answer 0).
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "webform_browser.h"
#include "webform_query.h"

#define WEBFORM_CLASS_NAME u"WebformClass"

#define WEBFORM_READY (WM_USER + 0)     // 0x400
#define WEBFORM_SET (WM_USER + 1)       // 0x401
#define WEBFORM_LAST_URL (WM_USER + 2)  // 0x402
#define WEBFORM_QUERY (WM_USER + 3)     // 0x403
#define WEBFORM_DOCUMENT (WM_USER + 4)  // 0x404
#define WEBFORM_BROWSER (WM_USER + 5)   // 0x405
#define WEBFORM_ELEMENT (WM_USER + 6)   // 0x406

// Notification codes (high word of WM_COMMAND's wParam).
#define WEBFORM_NOTIFY_INTERCEPTED 2  // a navigation from inside the page was cancelled; 0x402/0x403 read it
#define WEBFORM_NOTIFY_COMPLETED 3    // a page has completed

// Navigation state bits of the host.
#define WEBFORM_STATE_OWN_NAVIGATION 1  // the next navigation is the host's own: let it pass
#define WEBFORM_STATE_PENDING 2         // a started navigation has not completed
#define WEBFORM_STATE_IN_GO 4           // no completion report while the navigation call runs

#define WEBFORM_URL_MAX 260  // the navigation buffer (longer URLs are cut to 259)

// The three texts to the debugger output.
#define WEBFORM_ERR_READY_TWICE "Webform error: asked for Ready(), but something already is."
#define WEBFORM_ERR_SET_UNREADY "Webform error: tried to Set, but haven't Ready()ed"
#define WEBFORM_ERR_GO_UNREADY "Webform error: tried to Go, but haven't yet Ready/Set"

// Registers the class (done once when the plug-in is loaded); TRUE when it exists.
BOOL RegisterWebformClass();
LRESULT WebformWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The host of one "WebformClass" window.
class TWebf : public CWebformCounted<IWebformObject>, public IWebformSite {
 public:
  explicit TWebf(HWND hwnd);
  TWebf(const TWebf&) = delete;
  TWebf& operator=(const TWebf&) = delete;

  // Builds the browser in the window; FALSE when it cannot be made (the
  // caller then releases the host).
  BOOL Setup();
  // Disconnects the events, closes and releases the browser (destroy).
  void Teardown();

  // The window's messages.
  HANDLE Ready();
  LRESULT Set(LPCTSTR text);
  void Go(LPCTSTR url);
  void SetSize(int width, int height);
  LPCTSTR LastUrl() const;
  LPCTSTR QueryValue(LPCTSTR name) const;
  IWebformDocument* Document();
  IWebformBrowser* Browser();
  IWebformElement* Element(LPCTSTR nameOrId);

  // IWebformSite
  void OnBeforeNavigate(const std::u16string& url, BOOL* cancel) override;
  void OnPageComplete(const std::u16string& url) override;
  DWORD GetHostInfoFlags() override;
  BOOL ShowContextMenu(POINT screenPoint) override;
  BOOL GetWindowContext(HWND* window, RECT* position, RECT* clip) override;
  void OnPosRectChange(const RECT& position) override;

  // State read by tests and the window procedure.
  HWND m_hWnd = nullptr;
  IWebformBrowser* m_pBrowser = nullptr;        // owned reference
  BOOL m_bConnected = FALSE;                    // the event connection
  DWORD m_dwState = 0;                          // WEBFORM_STATE_*
  BOOL m_bScrollBars = FALSE;                   // the window was made with a scroll bar
  int m_hContentFile = -1;                      // the content file's descriptor, -1 when none
  std::u16string m_strContentPath;              // its path (at most 260 units, in the temp folder)
  std::u16string m_strLastUrl;                  // the last intercepted URL
  BOOL m_bIntercepted = FALSE;                  // a URL was intercepted
  std::vector<WebformQueryPair> m_query;        // its parsed query
  std::vector<std::u16string> m_arDeleteFiles;  // content files to delete at the next Go

 protected:
  ~TWebf() override;

 private:
  void Notify(WORD code);
  void DeleteUsedFiles();
  void CloseContentFile();
};
