#pragma once
// The web browser control: a child window of the window layer that shows web
// pages (Qt WebEngine underneath). It navigates to URLs and files, shows HTML
// texts, reports navigation and document events through virtual handlers
// (or, for owners that do not derive, through the callbacks of Events), runs
// scripts synchronously, and prints the loaded page to a printer, a preview
// or a PDF file. This header is Qt-free; browser_qt.h is the Qt bridge.
//
// Every wait (scripts, loads, print jobs) is a bounded local event loop: it
// ends at its time-out at the latest, and a control destroyed while one of
// its waits runs makes that wait fail instead of touching the dead object.
#include <functional>
#include <memory>

#include "platform/base/api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"
#include "platform/ui/wnd.h"

// Ready states of the loaded document (the browser's READYSTATE values).
enum WEB_READYSTATE {
  WEB_READYSTATE_UNINITIALIZED = 0,  // nothing loaded yet
  WEB_READYSTATE_LOADING = 1,
  WEB_READYSTATE_LOADED = 2,
  WEB_READYSTATE_INTERACTIVE = 3,
  WEB_READYSTATE_COMPLETE = 4,  // the last load ended (successfully or not)
};

// The type of a script's result.
enum class WebValueType { None, Undefined, Null, Boolean, Number, String, Object };

// A page layout for PDF output and printing: paper in millimetres, margins in millimetres.
struct WebPageLayout {
  double paperWidthMm = 210.0;   // A4
  double paperHeightMm = 297.0;
  BOOL landscape = FALSE;
  double marginLeftMm = 10.0;
  double marginTopMm = 10.0;
  double marginRightMm = 10.0;
  double marginBottomMm = 10.0;
};

// Default time-outs of the waits, in milliseconds.
#define WEB_SCRIPT_TIMEOUT 10000
#define WEB_LOAD_TIMEOUT 30000
#define WEB_PRINT_TIMEOUT 60000

class CWebBrowserImpl;

class PLATFORM_API CWebBrowserCtrl : public CWnd {
 public:
  CWebBrowserCtrl();
  ~CWebBrowserCtrl() override;  // destroys the window (and the engine view) when still there
  CWebBrowserCtrl(const CWebBrowserCtrl&) = delete;
  CWebBrowserCtrl& operator=(const CWebBrowserCtrl&) = delete;

  // Creates the control as a child of `parent` (WS_CHILD is added); with a
  // null parent a hidden top-level window (for pages that are only printed or
  // converted). FALSE when the window or the engine view cannot be made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  BOOL DestroyWindow() override;

  // ---- navigation ----------------------------------------------------------------------------------
  // Starts loading `url`: a URL with a scheme, or a file path (absolute or
  // relative to the current folder) that becomes a file:// URL. Null or empty:
  // "about:blank". FALSE without a window or for an unusable URL.
  BOOL Navigate(LPCTSTR url);
  // Shows an HTML text; relative links resolve against baseUrl (a URL or a
  // folder/file path; null: "about:blank"). Fires no before-navigate event.
  // A text over 2 MB is shown from a temporary file of the control (whose
  // name is then the location; a <base> element keeps baseUrl).
  BOOL LoadHtml(LPCTSTR html, LPCTSTR baseUrl = nullptr);
  // The document shown came from LoadHtml.
  BOOL IsHtmlText() const;
  void Stop();
  void Refresh();
  void GoBack();
  void GoForward();
  // Runs local events until the current load ends (TRUE when it succeeded)
  // or timeoutMs passes (FALSE). TRUE at once when no load is running and the
  // last one succeeded.
  BOOL WaitForLoad(DWORD timeoutMs = WEB_LOAD_TIMEOUT);

  CString GetLocationURL() const;   // the URL shown (empty before the first load)
  CString GetLocationName() const;  // the title, else the URL
  CString GetTitle() const;         // the document's title (empty when none)
  int GetReadyState() const;        // a WEB_READYSTATE value
  BOOL GetBusy() const;             // a load is running
  // TRUE when the last completed load succeeded.
  BOOL IsLoadOk() const;

  // ---- the document (synchronous scripts) ----------------------------------------------------------
  // The scroll width and height of the body; (0, 0) without a document or body.
  CSize GetBodySize();
  // document.documentElement.outerHTML; empty without a document.
  CString GetDocumentHtml();
  // The body's innerHTML; empty without a body.
  CString GetBodyHtml();
  // Replaces the body's innerHTML (FALSE without a body).
  BOOL SetBodyHtml(LPCTSTR html);

  // ---- scripts -------------------------------------------------------------------------------------
  // Runs a script in the page's own world (globals it declares stay) and
  // waits for its value. result: a string as it is, a number or boolean as
  // text, an object as JSON, undefined/null as empty. FALSE when there is no
  // window, the script throws, or timeoutMs (0: the control's time-out)
  // passes; GetScriptError then says why.
  BOOL RunScript(LPCTSTR script, CString* result = nullptr, WebValueType* type = nullptr, DWORD timeoutMs = 0);
  // Calls the global function `name` with the texts of args as its
  // arguments, in array order (args[0] is the first). FALSE when name is
  // empty or not a function, the call throws or times out.
  BOOL CallFunction(LPCTSTR name, const CStringArray& args, CString* result = nullptr, WebValueType* type = nullptr,
                    DWORD timeoutMs = 0);
  // Calls `name` with ONE argument: an array of the texts of args, in array order.
  BOOL CallFunctionWithArray(LPCTSTR name, const CStringArray& args, CString* result = nullptr,
                             WebValueType* type = nullptr, DWORD timeoutMs = 0);
  // Runs a script as it is, without waiting: `done` gets its value as text
  // (empty for undefined/null) once the page answers; it is not called when
  // the control is gone by then. FALSE without a page.
  BOOL RunScriptAsync(LPCTSTR script, std::function<void(const CString& result)> done);
  // Why the last script call failed (empty after a call that succeeded).
  CString GetScriptError() const;
  void SetScriptTimeout(DWORD timeoutMs);  // 0: WEB_SCRIPT_TIMEOUT
  DWORD GetScriptTimeout() const;

  // A silent control shows no box of the page's scripts (alert is dismissed,
  // confirm and prompt answered as cancelled); off by default.
  void SetSilent(BOOL silent);
  BOOL GetSilent() const;

  // Gives the keyboard focus to the page.
  void SetBrowserFocus();
  // The page's edit commands: select all, copy the selection to the
  // clipboard, clear the selection; FALSE without a page.
  BOOL SelectAll();
  BOOL Copy();
  BOOL ClearSelection();
  // A token that reads false once the control is gone (for holders of a
  // pointer to it, such as a script object).
  std::shared_ptr<const bool> GetAliveToken() const;
  // Whether the page is editable as a whole (document.designMode "on").
  BOOL SetDesignMode(BOOL on);

  // ---- printing ------------------------------------------------------------------------------------
  // Prints the loaded page: with showDialog through CPrintDialog (its test
  // hook answers it; Cancel prints nothing), else on the application's
  // printer (the default printer when none was chosen). With wait, returns
  // when the job has ended (TRUE when it succeeded) or at the time-out;
  // without, returns TRUE once the job is started and OnPrintFinished reports
  // its end. FALSE without a loaded page, printer, or when the dialog was cancelled.
  BOOL Print(BOOL showDialog, BOOL wait = TRUE, DWORD timeoutMs = WEB_PRINT_TIMEOUT);
  // Prints on the printer of a PRINTDLG-like choice: the printer's device
  // name (PRINTER_PDF_DEVICE for a PDF file, whose path is port).
  BOOL PrintTo(LPCTSTR deviceName, LPCTSTR port, BOOL wait = TRUE, DWORD timeoutMs = WEB_PRINT_TIMEOUT);
  // Print preview of the loaded page in a modal preview window (its Print
  // button prints through the print dialog). With the preview hook set
  // (platform::web::SetPrintPreviewHook) the hook answers instead of the
  // window. FALSE without a loaded page.
  BOOL PrintPreview();
  // The page-setup dialog (CPageSetupDialog, with its test hook): the chosen
  // paper, orientation and margins become the control's page layout. FALSE on Cancel.
  BOOL PageSetup();
  // The layout that Print, PrintPreview and PrintToPdf use (A4 portrait,
  // 10 mm margins until set).
  void SetPageLayout(const WebPageLayout& layout);
  WebPageLayout GetPageLayout() const;
  // Writes the loaded page as a PDF file; waits (bounded) for it. TRUE when
  // the file was written. A null layout uses the control's page layout.
  BOOL PrintToPdf(LPCTSTR path, const WebPageLayout* layout = nullptr, DWORD timeoutMs = WEB_PRINT_TIMEOUT);
  // A print job is running (Print without wait, until OnPrintFinished).
  BOOL IsPrinting() const;

  // ---- events --------------------------------------------------------------------------------------
  // Callbacks for owners that do not derive; the virtual handlers below call
  // them (a derived class that overrides a handler calls the base to keep them).
  struct Events {
    std::function<void(LPCTSTR url, BOOL* cancel)> beforeNavigate;
    std::function<void(LPCTSTR url)> navigateComplete;
    std::function<void(LPCTSTR url)> documentComplete;
    std::function<void(LPCTSTR title)> titleChange;
    std::function<void(LPCTSTR url, int code, LPCTSTR text)> navigateError;
    std::function<void(LPCTSTR url, BOOL* cancel)> newWindow;
    std::function<void()> selectionChange;
    std::function<void(BOOL success)> printFinished;
  };
  Events& GetEvents() { return m_events; }

  // A navigation is about to start: a link, a form, a script, Navigate, a
  // fragment of the same document. Setting *cancel keeps the page as it is.
  // Not fired for LoadHtml nor for frames inside the page.
  virtual void OnBeforeNavigate2(LPCTSTR url, BOOL* cancel);
  // The main frame's load ended successfully (url is the document's URL);
  // OnDocumentComplete follows at once.
  virtual void OnNavigateComplete2(LPCTSTR url);
  virtual void OnDocumentComplete(LPCTSTR url);
  virtual void OnTitleChange(LPCTSTR title);
  // The main frame's load failed: a network or HTTP error (code is the
  // HTTP status for HTTP errors, else the engine's negative error code).
  // No navigate/document complete follows for it.
  virtual void OnNavigateError(LPCTSTR url, int code, LPCTSTR text);
  // The page asks for a new window (target="_blank", window.open). Unless
  // cancelled, the URL opens in this control.
  virtual void OnNewWindow(LPCTSTR url, BOOL* cancel);
  virtual void OnSelectionChange();
  // A print job (Print, PrintTo, PrintToPdf, the preview's Print) has ended.
  virtual void OnPrintFinished(BOOL success);

  void OnSize(UINT type, int cx, int cy) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnDestroy() override;  // the engine view goes first, so that no page event reaches a dying window

  CWebBrowserImpl* GetImpl() const { return m_pImpl; }

 protected:
  Events m_events;

 private:
  CWebBrowserImpl* m_pImpl = nullptr;
};

namespace platform::web {

// Sets the engine's environment before its first use (called by Create):
// QTWEBENGINE_DISABLE_SANDBOX=1 when running as root, "--disable-gpu" in
// QTWEBENGINE_CHROMIUM_FLAGS when unset. Does nothing after the first call.
PLATFORM_API void PrepareWebEngine();

// Stops the engine: the views still there go, then the application, whose
// end shuts the engine's threads down. For the end of a program (tests,
// benchmarks) before main returns: left running into the process's exit, the
// engine's threads now and then crash in the static destructors. Nothing of
// the window layer may be used afterwards.
PLATFORM_API void ShutDownWebEngine();

// Answers PrintPreview instead of showing the preview window: called with the
// number of pages the preview rendered; returns IDOK to print what is shown
// (through the print dialog) or IDCANCEL to close. Null: the real window.
using PrintPreviewHook = std::function<INT_PTR(int pageCount)>;
PLATFORM_API void SetPrintPreviewHook(PrintPreviewHook hook);

}  // namespace platform::web
