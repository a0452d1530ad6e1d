#pragma once
// The engine side of a controller and its web view (private to the library).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/kits/web/browser.h"
#include "tenvory/webview2.h"

class QWebChannel;
class QWebEngineView;
class QWebEngineCertificateError;

namespace tenvory {

QString Q(LPCTSTR text);
CString C(const QString& text);
// Runs `fn` from the thread's event loop (unless `alive` is gone by then).
void Queue(std::function<void()> fn);
void Queue(std::weak_ptr<bool> alive, std::function<void()> fn);
// Whether the server's chain verifies against the bundle named by
// KORVATH_CA_BUNDLE for the host (false when it is not set).
bool ChainVerifies(const QWebEngineCertificateError& error);

}  // namespace tenvory

// What the page reaches as window.chrome.webview.
class CWebViewBridge final : public QObject {
  Q_OBJECT
 public:
  explicit CWebViewBridge(CWebView2Impl* impl) : impl_(impl) {}
  void Detach() { impl_ = nullptr; }
  Q_INVOKABLE void postMessage(const QString& json, bool isText, const QString& text);
  Q_INVOKABLE void alert(const QString& text);

 signals:
  void message(const QString& data);

 private:
  CWebView2Impl* impl_;
};

class CWebView2Impl {
 public:
  explicit CWebView2Impl(HWND parent) : parent_(parent) {}
  ~CWebView2Impl();
  // Makes the browser window and wires the page; false when it cannot.
  bool Build();
  // Destroys the browser (later, when called from inside one of its events).
  void Close();
  bool Closed() const { return closed_; }
  QWebEngineView* View() const;

  void OnBeforeNavigate(LPCTSTR url, BOOL* cancel);
  void OnPageMessage(const QString& json, bool isText, const QString& text);
  void OnPageAlert(const QString& text);
  // Raises NavigationStarting; true when a handler cancelled.
  bool RaiseNavigationStarting(const CString& uri);

  HWND parent_;
  std::unique_ptr<CWebBrowserCtrl> browser_;
  QPointer<QWebChannel> channel_;
  QPointer<CWebViewBridge> bridge_;
  ICoreWebView2* webView_ = nullptr;  // not counted: the sender of events
  ICoreWebView2Controller* controller_ = nullptr;
  RECT bounds_ = {};
  bool visible_ = true;
  bool closed_ = false;
  int dispatching_ = 0;
  BOOL scriptEnabled_ = TRUE, dialogsEnabled_ = TRUE, webMessageEnabled_ = TRUE;
  QString approved_;  // a Navigate the handlers allowed, not to be asked again
  int64_t nextToken_ = 1;
  int scriptCount_ = 0;
  std::map<int64_t, NavigationStartingHandler> navigationStarting_;
  std::map<int64_t, WebMessageReceivedHandler> webMessage_;
  std::map<int64_t, ZoomFactorChangedHandler> zoomChanged_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
