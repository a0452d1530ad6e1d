#pragma once
// The browser behind a "WebformClass" window, seen through a small interface
// of the plug-in's own: the window's host (TWebf, webform.h) asks a back end
// for a browser, activates it in its window, connects itself as the browser's
// site and navigates it. The site answers the browser's questions (may this
// navigation run, how the host wants the page framed) and hears its page
// events. Documents and elements come back as opaque counted handles.
//
// Back ends: the Qt WebEngine one over the platform's browser control
// (platform/kits/web), made lazily (the engine starts on the first navigation
// to a page other than "about:blank", or the first document access), or at
// once; and the null one, which cannot make a browser (the window then keeps
// no host). The back end is a process-wide choice of the plug-in
// (SetWebformBrowserFactory); by default the lazy engine.
//
// Counting: every object starts at 0; whoever keeps a pointer adds a
// reference, and the last Release deletes it. The counts change atomically;
// everything else runs on the UI thread.
#include <atomic>
#include <functional>
#include <string>

#include "platform/base/types.h"
#include "platform/ui/geometry.h"

// Host information flags the site gives the browser (the document host's
// DOCHOSTUIFLAG values).
#define WEBFORM_HOSTFLAG_NO3DBORDER 0x00000004
#define WEBFORM_HOSTFLAG_SCROLL_NO 0x00000008

// Navigation flags.
#define WEBFORM_NAVIGATE_UTF16_FILE 0x00000001

// Reference counting shared by the browser's objects and the host.
class IWebformObject {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IWebformObject() = default;
};

// The counter behind IWebformObject: starts at 0, deletes at the last Release.
template <typename Interface>
class CWebformCounted : public Interface {
 public:
  ULONG AddRef() override { return m_nRef.fetch_add(1, std::memory_order_relaxed) + 1; }
  ULONG Release() override {
    const ULONG left = m_nRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }
  ULONG RefCount() const { return m_nRef.load(std::memory_order_relaxed); }

 private:
  std::atomic<ULONG> m_nRef{0};
};

// One element of a document, looked up by its id or name. Its operations
// read the live page; after the browser closed or the element went they give
// empty texts and FALSE.
class IWebformElement : public IWebformObject {
 public:
  virtual std::u16string GetId() = 0;
  virtual std::u16string GetTagName() = 0;  // upper case, as the document reports it
  virtual std::u16string GetInnerText() = 0;
  virtual std::u16string GetInnerHtml() = 0;
  virtual std::u16string GetOuterHtml() = 0;
  virtual std::u16string GetAttribute(const std::u16string& name) = 0;
  virtual BOOL SetInnerHtml(const std::u16string& html) = 0;
  virtual BOOL Click() = 0;
};

// The document shown when it was asked for (its operations read the live page).
class IWebformDocument : public IWebformObject {
 public:
  virtual std::u16string GetUrl() = 0;
  virtual std::u16string GetTitle() = 0;
  virtual std::u16string GetHtml() = 0;      // the document element's outer HTML
  virtual std::u16string GetBodyText() = 0;  // the body's text, empty without a body
};

// What the browser asks and tells its host (the client site, the event sink
// and the document host of the window's host object).
class IWebformSite {
 public:
  // A navigation of the main frame is about to run; *cancel stops it.
  virtual void OnBeforeNavigate(const std::u16string& url, BOOL* cancel) = 0;
  // A page has completed (also the error page of a failed load).
  virtual void OnPageComplete(const std::u16string& url) = 0;
  // WEBFORM_HOSTFLAG_* for every page the browser shows.
  virtual DWORD GetHostInfoFlags() = 0;
  // TRUE: the host handled the context menu (the browser shows none).
  virtual BOOL ShowContextMenu(POINT screenPoint) = 0;
  // The in-place window context: the window the browser lives in, its
  // position and clip rectangles in that window's client coordinates.
  virtual BOOL GetWindowContext(HWND* window, RECT* position, RECT* clip) = 0;
  // The browser asks to move its in-place object (the site passes it on).
  virtual void OnPosRectChange(const RECT& position) = 0;

 protected:
  virtual ~IWebformSite() = default;
};

class IWebformBrowser : public IWebformObject {
 public:
  // Activates the browser in the site's window context; FALSE when it cannot
  // be shown there (the host then releases it).
  virtual BOOL Activate(IWebformSite* site) = 0;
  // The event connection: the site hears the page events until Disconnect.
  virtual BOOL Connect(IWebformSite* site) = 0;
  virtual void Disconnect() = 0;
  // Navigates the main frame (a URL or a file path); FALSE when it cannot
  // start. WEBFORM_NAVIGATE_UTF16_FILE: the URL is a file of UTF-16 code
  // units without a byte-order mark (the host's content file).
  virtual BOOL Navigate(const std::u16string& url, DWORD flags) = 0;
  virtual void SetSize(int width, int height) = 0;
  // The in-place object's new position (client coordinates of the site's window).
  virtual void SetObjectRects(const RECT& position, const RECT& clip) = 0;
  // The document shown, one reference for the caller; null before any page.
  virtual IWebformDocument* GetDocument() = 0;
  // The element with this id or name (exact), one reference for the caller; null when none.
  virtual IWebformElement* GetElement(const std::u16string& nameOrId) = 0;
  // Closes the browser: its window goes, no event follows.
  virtual void Close() = 0;
  // Whether the display engine is running for this browser (the lazy back
  // end answers the blank page itself).
  virtual BOOL IsEngineStarted() const = 0;
};

// Makes a browser object (count 0), or null when none can be made.
using WebformBrowserFactory = std::function<IWebformBrowser*()>;

// The process-wide back end of the plug-in's "WebformClass" windows; an empty
// factory restores the default (the lazy engine).
void SetWebformBrowserFactory(WebformBrowserFactory factory);
IWebformBrowser* CreateWebformBrowser();

// The back ends.
IWebformBrowser* CreateEngineWebformBrowser(BOOL lazy);
WebformBrowserFactory NullWebformBrowserFactory();
WebformBrowserFactory EngineWebformBrowserFactory(BOOL lazy);
