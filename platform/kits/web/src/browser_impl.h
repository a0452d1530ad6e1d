#pragma once
// The engine side of the web browser control: the Qt WebEngine view and page
// under the control's window, the load state, and the bounded waits.
#include <QEventLoop>
#include <QTemporaryFile>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "platform/kits/web/browser.h"

namespace platform::web {

inline QString Q(LPCTSTR text) { return text ? QString::fromUtf16(text) : QString(); }
inline CString C(const QString& text) {
  return CString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()));
}
// Keeps the list of controls whose views are alive (shut down at exit).
void RegisterLiveControl(CWebBrowserImpl* impl, bool live);
// Handles events until done() or timeoutMs has passed.
void LocalWait(const std::function<bool()>& done, DWORD timeoutMs);
// A URL from what a caller passes: a URL with a scheme, else a file path.
QUrl UrlFromUserText(const QString& text);
QPageLayout QtLayoutOf(const WebPageLayout& layout);

class WebPage;

}  // namespace platform::web

class CWebBrowserImpl {
 public:
  explicit CWebBrowserImpl(CWebBrowserCtrl* owner) : owner_(owner) {}
  ~CWebBrowserImpl() {
    *alive_ = false;
    platform::web::RegisterLiveControl(this, false);
  }

  // The control is still there (copy before a wait, test after it).
  std::shared_ptr<bool> Alive() const { return alive_; }

  bool Build(QWidget* host);  // makes the view and page under the window's widget
  void Drop();                // deletes them

  // Runs `script` (the wrapped form of a call) and waits for its value; fills
  // result/type/error. false on error or time-out (then the error says so).
  bool Run(const QString& wrapped, CString* result, WebValueType* type, DWORD timeoutMs);

  // Waits (bounded) until done() or the view is gone; false at the time-out,
  // when the view went away or the control was destroyed.
  bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);

  // Print onto a printer the caller set up; waits when asked.
  bool PrintOnto(class QPrinter* printer, bool wait, DWORD timeoutMs, std::function<void()> finished = nullptr);

  // A load was asked for (Navigate, LoadHtml): it counts as running from now on.
  void Requested() {
    if (!loading) okBefore = loadOk;
    refused = false;
    loading = true;
    loadOk = false;
    readyState = WEB_READYSTATE_LOADING;
  }
  // The before-navigate handler cancelled: the document stays as it was.
  void Refused() {
    refused = true;
    loading = false;
    loadOk = okBefore;
    readyState = everLoaded ? WEB_READYSTATE_COMPLETE : WEB_READYSTATE_UNINITIALIZED;
  }

  CWebBrowserCtrl* owner_;
  QPointer<QWebEngineView> view;
  QPointer<QWebEnginePage> page;  // a platform::web::WebPage
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loading = false;
  bool loadOk = false;
  bool okBefore = false;
  bool refused = false;  // the last navigation was cancelled before it started
  bool everLoaded = false;
  int readyState = WEB_READYSTATE_UNINITIALIZED;
  int htmlLoads = 0;  // navigations started by LoadHtml not yet seen by the before-navigate check
  bool pendingText = false;  // the navigation under way shows a text of LoadHtml
  bool htmlText = false;     // the document shown is a text of LoadHtml
  QUrl htmlFile;             // the file a long text of LoadHtml is shown from
  std::unique_ptr<class QTemporaryFile> textFile;
  bool printing = false;
  bool printOk = false;
  std::function<void()> printDone;  // what follows the running print job
  CString scriptError;
  DWORD scriptTimeout = WEB_SCRIPT_TIMEOUT;
  WebPageLayout layout;
  bool silent = false;  // the page's alert, confirm and prompt boxes are answered without showing
};
