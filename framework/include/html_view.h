#pragma once
// The HTML views of the modules and of the HTML print path, over the web
// kit's CHtmlView, and the script object that calls a loaded page's functions.
//
// CMyHtmlView is the web page module: plug-in frames create it from its
// run-time class (GfxCreateEmbededView) and send it WM_VEXA_INITIALIZED with
// the start URL in lParam; it deletes itself with its window.
// CMyHtmlView2 is the browser of the print path: it prints or previews a page
// once it has loaded, keeps the loaded page's script object, title and body
// size, and reacts to the command links "#CMD_ABOUT_BOX" (the link does not
// navigate) and "#CMD_QUIT" (the thread's message loop ends) — only in pages
// of its own: a local file, an HTML text it was given, or the blank page. It
// does not delete itself, so it may live inside another object.
#include <memory>

#include "brennic_api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/web/html_view.h"

// Print modes of the views: what a completed navigation does.
#define HTMLVIEW_PRINT_NONE 0
#define HTMLVIEW_PRINT 1          // the print dialog, then the job
#define HTMLVIEW_PRINT_PREVIEW 2  // print preview

// WM_VEXA_RUN_CMD with this code carries a record whose wide URL text begins
// HTMLVIEW_RUN_CMD_URL_OFFSET bytes into the block lParam points to.
#define HTMLVIEW_RUN_CMD_URL_CODE 13
#define HTMLVIEW_RUN_CMD_URL_OFFSET 1076

// The script object of a loaded document: calls its global functions by name
// with text arguments. Copies share the object.
class BRENNIC_API CHtmlScript {
 public:
  CHtmlScript();
  ~CHtmlScript();
  CHtmlScript(const CHtmlScript& other);
  CHtmlScript& operator=(const CHtmlScript& other);

  // Holds the document of `script` (a browser with a loaded page). Null:
  // reports "NULL pointer", keeps the previous object and returns false.
  bool SetHtmlScript(CWebBrowserCtrl* script);
  // Calls `function` with the texts of args as its arguments, args[0] first.
  // A text result goes into *result, any other result empties it. false when
  // there is no object, the name is no function of the page, or the call
  // fails; the failure is reported (message box and GetScriptError).
  bool CallJScript(CString function, const CStringArray& args, CString* result);
  bool CallJScript(CString function, CString* result);
  // Calls `function` with ONE argument, an array of the texts of args in
  // reverse order (element 0 holds the last text).
  bool CallJScript2(CString function, const CStringArray& args, CString* result);
  // "Applicaion script error:\n" followed by the last reported failure.
  CString GetScriptError() const;
  // The browser held (null when none or when it is gone).
  CWebBrowserCtrl* GetScriptObject() const;

 protected:
  // Stores "Applicaion script error:\n" + message and shows message in a box with the error icon.
  void ShowError(LPCTSTR message);

 private:
  bool Call(const CString& function, const CStringArray& args, bool asArray, CString* result);

  CWebBrowserCtrl* m_pScript = nullptr;
  std::shared_ptr<const bool> m_alive;  // false once m_pScript is gone
  CString m_strError;
};

class BRENNIC_API CMyHtmlView : public CHtmlView {
  DECLARE_DYNCREATE(CMyHtmlView)

 public:
  CMyHtmlView();
  ~CMyHtmlView() override;
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CMyHtmlView); }

  // Registers the window class "MY_HTMLVIEW" when needed and creates the
  // view with it (no title); 1 on success, 0 otherwise.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CHtmlView::Create;

  // Null or empty: the current URL is emptied and the blank page shown.
  // Otherwise a URL other than the current one (compared without regard to
  // case) becomes current and is shown; the current one again only with
  // force. Returns 0.
  int RefreshWithURL(LPCTSTR url, int force);
  // Shows an HTML text in the document; before the first page has loaded the
  // text waits for the blank page. 1 when the text was written, else 0.
  int RefreshWithText(LPCTSTR html, int unused);
  // Print (preview) when the next navigation completes; a non-empty url is navigated to.
  void DoPrintWithURL(LPCTSTR url);
  void DoPrintPreviewWithURL(LPCTSTR url);
  int DoPrint();           // the print dialog and the job; 1
  int DoPrintPreview();    // 1
  int DoPrintPageSetup();  // 1
  int DoHtmlCopy();        // select all, copy, clear the selection; 1
  void EnableActivateFrameWndByClick(int enable) { m_bActivateFrameWndByClick = enable; }
  // Stored only: the browser's context menu stays suppressed.
  void EnableContextMenu(int enable) { m_bContextMenu = enable; }

  virtual void OnEditCopy();
  virtual void OnFilePrint();
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup();

  void OnNavigateComplete2(LPCTSTR url) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int GetPrintMode() const { return m_nPrintMode; }
  int IsDocumentReady() const { return m_bDocumentReady; }
  const CString& GetCurrentURL() const { return m_strCurURL; }

 protected:
  int m_nPrintMode = HTMLVIEW_PRINT_NONE;
  int m_bDocumentReady = 0;
  int m_bActivateFrameWndByClick = 0;
  int m_bContextMenu = 0;
  CString m_strCurURL;
  CString m_strPendingHtml;

 private:
  static constexpr UINT_PTR kPendingTextTimer = 0x4B56;
  static constexpr UINT kPendingTextPeriodMs = 250;
  static constexpr int kPendingTextTries = 80;  // 20 s
  int WriteTextNow(LPCTSTR html);
  void StopPendingText();
  int m_nPendingTries = 0;  // above 0 while the pending text is retried
};

class BRENNIC_API CMyHtmlView2 : public CHtmlView {
  DECLARE_DYNCREATE(CMyHtmlView2)

 public:
  CMyHtmlView2();
  ~CMyHtmlView2() override;
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CMyHtmlView2); }

  // Registers "MY_HTMLVIEW2" (GfxRegisterCustomWndClass, redraw styles) and
  // creates the view with it; 1 on success, 0 otherwise.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CHtmlView::Create;

  int RefreshWithURL(LPCTSTR url, int force);
  void DoPrintWithURL(LPCTSTR url);
  void DoPrintPreviewWithURL(LPCTSTR url);

  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override {}
  void OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) override;
  void OnNavigateComplete2(LPCTSTR url) override;
  void OnDocumentComplete(LPCTSTR url) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int GetPrintMode() const { return m_nPrintMode; }
  // The loaded page was captured (script object, title, size).
  BOOL HasDocument() const { return m_bDocument; }
  const CString& GetCurrentURL() const { return m_strCurURL; }

  // What the print path reads once the page has loaded.
  CHtmlScript m_script;
  int m_nPageWidth = 600;
  int m_nPageHeight = 600;
  CString m_strTitle;

 protected:
  CString m_strCurURL;
  BOOL m_bDocument = FALSE;
  int m_nPrintMode = HTMLVIEW_PRINT_NONE;
};
