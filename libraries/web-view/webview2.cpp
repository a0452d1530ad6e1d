// The web view objects over the platform's browser control: the controller's
// window is a CWebBrowserCtrl child of the host; its engine view and page are
// reached through the control's Qt bridge for the page scripts, the channel
// of window.chrome.webview and certificate errors.
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QUrl>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/kits/web/browser_qt.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "webview_impl.h"

namespace tenvory {

// Gives a host window an embedded browser behind reference-counted objects with HRESULT results.
// An environment creates a controller and a web view that share one CWebView2Impl; the web view
// deletes it, and the controller holds a counted reference on the web view. Host calls go down
// through the impl to the browser control, while page messages and alerts come up through the
// bridge object. Completions, page messages, alerts and zoom events are posted to the
// application's event loop, whereas NavigationStarting handlers run inside the navigation, because
// their answer decides it. Close ends the browser's use early; the objects themselves live until
// their last reference goes.
QString Q(LPCTSTR text) { return text ? QString::fromUtf16(text) : QString(); }

// The length is passed explicitly and counts UTF-16 units, not characters: one emoji outside the
// basic plane adds 2.
CString C(const QString& text) {
  return CString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()));
}

// Runs fn later on the application object's thread, never inside the caller. Without an
// application object fn is dropped unrun.
void Queue(std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [fn = std::move(fn)] {
        // An exception must not travel out into Qt's event loop, so whatever a host callback
        // throws ends here.
        try {
          fn();
        } catch (...) {
        }
      },
      Qt::QueuedConnection);
}

// For callbacks that hold a raw pointer to the impl. The weak reference doesn't prolong the
// owner's life; it lets the call be skipped if the owner has gone while the call was waiting.
void Queue(std::weak_ptr<bool> alive, std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [alive = std::move(alive), fn = std::move(fn)] {
        if (alive.expired()) return;
        try {
          fn();
        } catch (...) {
        }
      },
      Qt::QueuedConnection);
}

namespace {

// A URL as the page reports it, for comparing a Navigate with its request.
QString Normal(const QString& url) {
  return QUrl(url, QUrl::TolerantMode).adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

// window.chrome.webview over the channel: postMessage both ways, the
// host's alert. Messages posted before the channel is up wait for it.
QString ShimScript() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString channelJs;
  if (file.open(QIODevice::ReadOnly)) channelJs = QString::fromUtf8(file.readAll());
  // L holds listeners, W the waiting messages, H the host object once connected. postMessage("hi")
  // sends ['m', '"hi"', true, 'hi'] and postMessage({a:1}) sends ['m', '{"a":1}', false, '']; a
  // value without a JSON form, such as undefined, throws. An error in one listener is rethrown
  // from a timer, so the remaining listeners still run. The replaced alert returns to the page at
  // once instead of blocking it.
  return QStringLiteral(
             "(function(){if(window.chrome&&window.chrome.webview)return;\n%1\n"
             "var L=[],W=[],H=null;"
             "function deliver(d){var e=new MessageEvent('message',{data:d});L.slice().forEach(function(f){"
             "try{f.call(window.chrome.webview,e)}catch(x){setTimeout(function(){throw x})}})}"
             "function send(m){if(H){if(m[0]==='a')H.alert(m[1]);else H.postMessage(m[1],m[2],m[3])}else W.push(m)}"
             "function connect(){if(typeof qt==='undefined'||!qt.webChannelTransport){setTimeout(connect,5);return}"
             "new QWebChannel(qt.webChannelTransport,function(c){H=c.objects.korvathWebview;H.message.connect(deliver);"
             "var w=W;W=[];w.forEach(send)})}"
             "var V={addEventListener:function(t,f){if(t==='message'&&typeof f==='function'&&L.indexOf(f)<0)L.push(f)},"
             "removeEventListener:function(t,f){var i=L.indexOf(f);if(t==='message'&&i>=0)L.splice(i,1)},"
             "postMessage:function(v){var j=JSON.stringify(v);if(j===undefined)throw new TypeError('not serializable');"
             "var s=typeof v==='string';send(['m',j,s,s?v:''])}};"
             "if(!window.chrome)window.chrome={};"
             "Object.defineProperty(window.chrome,'webview',{value:V,enumerable:true});"
             "window.alert=function(m){send(['a',m===undefined?'':String(m)])};"
             "connect()})();")
      .arg(channelJs);
}

}  // namespace
}  // namespace tenvory

using tenvory::C;
using tenvory::Q;

// ---- the bridge ----------------------------------------------------------------------------------------

void CWebViewBridge::postMessage(const QString& json, bool isText, const QString& text) {
  // The channel can deliver a call while impl_ is null; such a call is dropped.
  if (impl_) impl_->OnPageMessage(json, isText, text);
}

void CWebViewBridge::alert(const QString& text) {
  if (impl_) impl_->OnPageAlert(text);
}

// ---- the engine side -----------------------------------------------------------------------------------

CWebView2Impl::~CWebView2Impl() { Close(); }

// Looked up on each call rather than cached, since Close gives the control away. Callers test the
// result for null.
QWebEngineView* CWebView2Impl::View() const { return platform::web::WebViewOf(browser_.get()); }

// Creates the control and wires it up before any page loads. After false the caller must delete
// the impl, whose destructor closes whatever was created.
bool CWebView2Impl::Build() {
  if (!::IsWindow(parent_)) return false;
  browser_ = std::make_unique<CWebBrowserCtrl>();
  if (!browser_->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), CWnd::FromHandle(parent_), 0)) {
    browser_.reset();
    return false;
  }
  QWebEngineView* view = View();
  if (!view) return false;
  QWebEnginePage* page = view->page();
  // The callback captures this without owning it, which is why Close must clear it.
  browser_->GetEvents().beforeNavigate = [this](LPCTSTR url, BOOL* cancel) { OnBeforeNavigate(url, cancel); };

  // Ownership follows the Qt parents: the page owns the channel and the channel owns the bridge,
  // so both last as long as the page, which can outlive this object.
  auto* bridge = new CWebViewBridge(this);
  auto* channel = new QWebChannel(page);
  bridge->setParent(channel);
  // The page script looks the bridge up under exactly this name in c.objects; change both
  // together.
  channel->registerObject(QStringLiteral("korvathWebview"), bridge);
  // The channel transport appears only in the world named here, so it must be the same world the
  // shim runs in.
  page->setWebChannel(channel, QWebEngineScript::MainWorld);
  channel_ = channel;
  bridge_ = bridge;

  QWebEngineScript shim;
  shim.setName(QStringLiteral("korvath-webview"));
  // Runs before the page's own scripts, so they find window.chrome.webview and the replaced alert
  // from their first line.
  shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
  shim.setWorldId(QWebEngineScript::MainWorld);
  shim.setRunsOnSubFrames(false);
  shim.setSourceCode(tenvory::ShimScript());
  page->scripts().insert(shim);

  // A certificate the engine refuses passes only when its chain verifies
  // against the bundle of KORVATH_CA_BUNDLE (the test servers' own CA).
  QObject::connect(page, &QWebEnginePage::certificateError, page, [](const QWebEngineCertificateError& error) {
    // The signal passes a const reference, but accepting or rejecting needs a mutable object, so
    // the answer is given through a copy.
    QWebEngineCertificateError e = error;
    if (tenvory::ChainVerifies(e)) e.acceptCertificate();
    else e.rejectCertificate();
  });
  return true;
}

// Reached from the host, from the controller's destructor and from this object's own; repeated
// calls do nothing.
void CWebView2Impl::Close() {
  if (closed_) return;
  // Set before anything is torn down: a nested Close returns at once, and a handler loop further
  // up the stack stops after its current handler.
  closed_ = true;
  // Clearing is possible even while an event is being raised, because the loops walk copies of
  // these maps.
  navigationStarting_.clear();
  webMessage_.clear();
  zoomChanged_.clear();
  // The page and its bridge survive until the event loop destroys the control, so the bridge is
  // cut off from this object now.
  if (bridge_) bridge_->Detach();
  if (!browser_) return;
  browser_->GetEvents().beforeNavigate = nullptr;
  // The window is destroyed only later; hiding it makes it vanish from the host immediately.
  if (browser_->GetSafeHwnd() && ::IsWindow(browser_->GetSafeHwnd())) browser_->ShowWindow(SW_HIDE);
  // Closing may come from inside one of the browser's own events: the
  // window goes from the event loop.
  std::shared_ptr<CWebBrowserCtrl> doomed(browser_.release());
  // With no application object there is no loop to wait for, and doomed destroys the control on
  // return.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // The posted lambda shares ownership, so the control lives at least until that call has been
  // delivered.
  QMetaObject::invokeMethod(app, [doomed] { (void)doomed; }, Qt::QueuedConnection);
}

// Returns true if the navigation is to be cancelled. All handlers get the same args object, so the
// last put_Cancel wins: a later handler can undo an earlier TRUE.
bool CWebView2Impl::RaiseNavigationStarting(const CString& uri) {
  if (navigationStarting_.empty() || !webView_) return false;
  auto* args = new ICoreWebView2NavigationStartingEventArgs(uri);
  // The extra reference keeps the web view, and with it this impl, alive if a handler releases the
  // host's last one.
  ICoreWebView2* sender = webView_;
  sender->AddRef();
  // A copy: a handler may add or remove handlers.
  const auto handlers = navigationStarting_;
  for (const auto& [token, handler] : handlers) {
    try {
      if (handler) handler(sender, args);
    } catch (...) {
    }
    if (closed_) break;  // closed by the handler
  }
  // The answer is copied to a local before the releases. sender->Release() may delete this object,
  // so no member may be touched after it.
  BOOL cancel = FALSE;
  args->get_Cancel(&cancel);
  args->Release();
  sender->Release();
  return cancel != FALSE;
}

// Called by the browser before it navigates, for navigations begun by the page as well as by the
// host. approved_ stops the handlers from being asked twice about one Navigate call.
void CWebView2Impl::OnBeforeNavigate(LPCTSTR url, BOOL* cancel) {
  const QString target = Q(url);
  if (!approved_.isEmpty() && tenvory::Normal(target) == approved_) {
    approved_.clear();  // asked already, with the URL as the host gave it
    return;
  }
  // An approval counts for the next navigation only. If a different URL arrives first, the
  // approval lapses and the handlers are asked about the new one.
  approved_.clear();
  if (RaiseNavigationStarting(C(target))) *cancel = TRUE;
}

void CWebView2Impl::OnPageMessage(const QString& json, bool isText, const QString& text) {
  if (!webMessageEnabled_ || closed_) return;
  QWebEngineView* view = View();
  // Taken on arrival, since the view may already show another page when the queued part runs.
  const CString source = C(view ? view->url().toString(QUrl::FullyEncoded) : QString());
  const CString jsonText = C(json), plain = C(text);
  tenvory::Queue(alive_, [this, source, jsonText, plain, isText] {
    // Checked again because the host may have closed the view or removed its handlers while the
    // message waited.
    if (closed_ || webMessage_.empty() || !webView_) return;
    // The null pointer marks a message that wasn't a string, which keeps it distinct from an empty
    // string.
    auto* args = new ICoreWebView2WebMessageReceivedEventArgs(source, jsonText, isText ? &plain : nullptr);
    ICoreWebView2* sender = webView_;
    sender->AddRef();
    // Iterating a copy lets handlers add or remove registrations; one removed during this message
    // may still be called for it.
    const auto handlers = webMessage_;
    for (const auto& [token, handler] : handlers) {
      try {
        if (handler) handler(sender, args);
      } catch (...) {
      }
      if (closed_) break;
    }
    args->Release();
    sender->Release();
  });
}

void CWebView2Impl::OnPageAlert(const QString& text) {
  if (!dialogsEnabled_ || closed_) return;
  QWebEngineView* view = View();
  QString origin = view ? view->url().host() : QString();
  if (view && view->url().port() > 0) origin += u':' + QString::number(view->url().port());
  const CString caption = C(origin.isEmpty() ? QStringLiteral("This page says") : origin + QStringLiteral(" says"));
  const CString body = C(text);
  // Not from inside the engine's call: the box may run a loop of its own.
  tenvory::Queue(alive_, [this, caption, body] {
    // The parent window is tested again on the next line, as it may have been destroyed meanwhile;
    // the box then has no owner.
    if (closed_) return;
    ::MessageBox(::IsWindow(parent_) ? parent_ : nullptr, body, caption, MB_OK);
  });
}

// ---- counted objects -----------------------------------------------------------------------------------

HRESULT CTenvoryObject::QueryInterface(REFIID iid, void** object) {
  (void)iid;
  if (!object) return E_POINTER;
  *object = nullptr;
  // No interface can be obtained by id; the output is nulled first so the caller never reads a
  // stale pointer.
  return E_NOINTERFACE;
}

ULONG CTenvoryObject::AddRef() { return ++refs_; }

// The count is kept in a local because refs_ is gone after the delete. Objects must therefore be
// created with new.
ULONG CTenvoryObject::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

// ---- settings ------------------------------------------------------------------------------------------

ICoreWebView2Settings::ICoreWebView2Settings(ICoreWebView2* owner) : owner_(owner) { owner_->AddRef(); }
// Gives back the reference taken in the constructor, which kept owner_ valid for every getter and
// setter.
ICoreWebView2Settings::~ICoreWebView2Settings() { owner_->Release(); }

// The getters answer from the impl's stored flags, not from the engine, and leave the output
// untouched once the view is closed.
#define KV_SETTING_GET(name, field)                        \
  HRESULT ICoreWebView2Settings::get_##name(BOOL* value) { \
    if (!value) return E_POINTER;                          \
    CWebView2Impl* impl = owner_->Impl();                  \
    if (!impl || impl->Closed()) return TENVORY_E_INVALID_STATE; \
    *value = impl->field;                                  \
    return S_OK;                                           \
  }
KV_SETTING_GET(IsScriptEnabled, scriptEnabled_)
KV_SETTING_GET(AreDefaultScriptDialogsEnabled, dialogsEnabled_)
KV_SETTING_GET(IsWebMessageEnabled, webMessageEnabled_)
#undef KV_SETTING_GET

HRESULT ICoreWebView2Settings::put_IsScriptEnabled(BOOL enabled) {
  CWebView2Impl* impl = owner_->Impl();
  if (!impl || impl->Closed()) return TENVORY_E_INVALID_STATE;
  impl->scriptEnabled_ = enabled ? TRUE : FALSE;
  // This is the one setting the engine itself must know; the other two are tested here when a
  // message or alert passes.
  if (QWebEngineView* view = impl->View())
    view->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled != FALSE);
  return S_OK;
}

HRESULT ICoreWebView2Settings::put_AreDefaultScriptDialogsEnabled(BOOL enabled) {
  CWebView2Impl* impl = owner_->Impl();
  if (!impl || impl->Closed()) return TENVORY_E_INVALID_STATE;
  // Tested when an alert arrives, so one that is already queued still appears after switching off.
  impl->dialogsEnabled_ = enabled ? TRUE : FALSE;
  return S_OK;
}

HRESULT ICoreWebView2Settings::put_IsWebMessageEnabled(BOOL enabled) {
  CWebView2Impl* impl = owner_->Impl();
  if (!impl || impl->Closed()) return TENVORY_E_INVALID_STATE;
  // Governs both directions: page messages are dropped silently, while PostWebMessageAsString
  // returns an error.
  impl->webMessageEnabled_ = enabled ? TRUE : FALSE;
  return S_OK;
}

// ---- event arguments -----------------------------------------------------------------------------------

HRESULT ICoreWebView2NavigationStartingEventArgs::get_Uri(CString* uri) {
  if (!uri) return E_POINTER;
  *uri = uri_;
  return S_OK;
}

HRESULT ICoreWebView2NavigationStartingEventArgs::get_Cancel(BOOL* cancel) {
  if (!cancel) return E_POINTER;
  *cancel = cancel_;
  return S_OK;
}

HRESULT ICoreWebView2NavigationStartingEventArgs::put_Cancel(BOOL cancel) {
  cancel_ = cancel ? TRUE : FALSE;
  return S_OK;
}

// text is null for a message that wasn't a string; an empty string still counts as text.
ICoreWebView2WebMessageReceivedEventArgs::ICoreWebView2WebMessageReceivedEventArgs(const CString& source,
                                                                                   const CString& json,
                                                                                   const CString* text)
    : source_(source), json_(json), text_(text ? *text : CString()), isText_(text != nullptr) {}

HRESULT ICoreWebView2WebMessageReceivedEventArgs::get_Source(CString* uri) {
  if (!uri) return E_POINTER;
  *uri = source_;
  return S_OK;
}

HRESULT ICoreWebView2WebMessageReceivedEventArgs::get_WebMessageAsJson(CString* json) {
  if (!json) return E_POINTER;
  *json = json_;
  return S_OK;
}

HRESULT ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString(CString* text) {
  if (!text) return E_POINTER;
  // A message such as {a:1} fails here and can be read only through get_WebMessageAsJson.
  if (!isText_) {
    text->Empty();
    return E_INVALIDARG;
  }
  *text = text_;
  return S_OK;
}

// ---- the web view --------------------------------------------------------------------------------------

ICoreWebView2::~ICoreWebView2() { delete impl_; }

// Each call makes a new object that the caller must release; until then it keeps this web view
// alive.
HRESULT ICoreWebView2::get_Settings(ICoreWebView2Settings** settings) {
  if (!settings) return E_POINTER;
  *settings = nullptr;
  if (!impl_ || impl_->Closed()) return TENVORY_E_INVALID_STATE;
  *settings = new ICoreWebView2Settings(this);
  return S_OK;
}

// Asks the NavigationStarting handlers first, then starts the browser. A navigation cancelled by a
// handler still returns S_OK.
HRESULT ICoreWebView2::Navigate(LPCTSTR uri) {
  if (!uri || !*uri) return E_INVALIDARG;
  if (!impl_ || impl_->Closed() || !impl_->browser_) return TENVORY_E_INVALID_STATE;
  const QString text = Q(uri);
  const QUrl url(text, QUrl::StrictMode);
  // A relative address such as "page.html" is refused, as there is no base to resolve it against.
  if (!url.isValid() || url.isRelative()) return E_INVALIDARG;
  // A handler may drop the last outside reference, and the code below still uses members.
  AddRef();
  const bool cancelled = impl_->RaiseNavigationStarting(CString(uri));
  // The handlers may have closed the view, so the checks made on entry no longer hold.
  const bool closed = !impl_ || impl_->Closed() || !impl_->browser_;
  HRESULT hr = S_OK;
  if (closed) {
    hr = TENVORY_E_INVALID_STATE;
  } else if (!cancelled) {
    // Must be set before the browser starts, because OnBeforeNavigate compares against it.
    impl_->approved_ = tenvory::Normal(text);
    if (!impl_->browser_->Navigate(uri)) {
      // A leftover approval would let a later navigation to the same URL pass without asking the
      // handlers.
      impl_->approved_.clear();
      hr = E_FAIL;
    }
  }
  Release();
  return hr;
}

HRESULT ICoreWebView2::add_NavigationStarting(NavigationStartingHandler handler, EventRegistrationToken* token) {
  if (!token || !handler) return E_POINTER;
  if (!impl_ || impl_->Closed()) return TENVORY_E_INVALID_STATE;
  // One counter serves all three events, so a token is unique within the web view and its
  // controller.
  token->value = impl_->nextToken_++;
  impl_->navigationStarting_[token->value] = std::move(handler);
  return S_OK;
}

HRESULT ICoreWebView2::remove_NavigationStarting(EventRegistrationToken token) {
  // An unknown or already removed token erases nothing and still returns S_OK.
  if (impl_) impl_->navigationStarting_.erase(token.value);
  return S_OK;
}

// Registers the script for documents created from now on, in the main frame only; the current
// document isn't touched.
HRESULT ICoreWebView2::AddScriptToExecuteOnDocumentCreated(LPCTSTR script, AddScriptCompletedHandler handler) {
  if (!script) return E_INVALIDARG;
  if (!impl_ || impl_->Closed()) return TENVORY_E_INVALID_STATE;
  QWebEngineView* view = impl_->View();
  if (!view) return TENVORY_E_INVALID_STATE;
  // The counter is raised first, so the ids run "korvath-script-1", "korvath-script-2" and so on.
  const QString id = QStringLiteral("korvath-script-%1").arg(++impl_->scriptCount_);
  QWebEngineScript s;
  s.setName(id);
  s.setInjectionPoint(QWebEngineScript::DocumentCreation);
  s.setWorldId(QWebEngineScript::MainWorld);
  s.setRunsOnSubFrames(false);
  s.setSourceCode(Q(script));
  view->page()->scripts().insert(s);
  if (handler) {
    const CString idText = C(id);
    // The handler runs after this call has returned, and not at all if the impl is destroyed
    // first.
    tenvory::Queue(impl_->alive_, [handler, idText] { handler(S_OK, idText); });
  }
  return S_OK;
}

HRESULT ICoreWebView2::ExecuteScript(LPCTSTR script, ExecuteScriptCompletedHandler handler) {
  if (!script) return E_INVALIDARG;
  if (!impl_ || impl_->Closed() || !impl_->browser_) return TENVORY_E_INVALID_STATE;
  // The callback captures only the handler, not this object, so it doesn't depend on the web view
  // still existing.
  const BOOL started = impl_->browser_->RunScriptAsync(script, [handler](const CString& result) {
    if (!handler) return;
    try {
      handler(S_OK, result);
    } catch (...) {
    }
  });
  return started ? S_OK : E_FAIL;
}

HRESULT ICoreWebView2::add_WebMessageReceived(WebMessageReceivedHandler handler, EventRegistrationToken* token) {
  if (!token || !handler) return E_POINTER;
  if (!impl_ || impl_->Closed()) return TENVORY_E_INVALID_STATE;
  token->value = impl_->nextToken_++;
  impl_->webMessage_[token->value] = std::move(handler);
  return S_OK;
}

HRESULT ICoreWebView2::remove_WebMessageReceived(EventRegistrationToken token) {
  if (impl_) impl_->webMessage_.erase(token.value);
  return S_OK;
}

HRESULT ICoreWebView2::PostWebMessageAsString(LPCTSTR text) {
  if (!text) return E_INVALIDARG;
  if (!impl_ || impl_->Closed() || !impl_->bridge_) return TENVORY_E_INVALID_STATE;
  if (!impl_->webMessageEnabled_) return TENVORY_E_INVALID_STATE;
  // The shim connects this signal to deliver, so page listeners receive the text as the event's
  // data.
  emit impl_->bridge_->message(Q(text));
  return S_OK;
}

// ---- the controller ------------------------------------------------------------------------------------

ICoreWebView2Controller::~ICoreWebView2Controller() {
  // The order matters: close first, then clear the back pointer so a queued zoom event finds no
  // controller, and release the web view last, since that may delete impl_.
  Close();
  if (impl_) impl_->controller_ = nullptr;
  webView_->Release();
}

HRESULT ICoreWebView2Controller::get_Bounds(RECT* bounds) {
  if (!bounds) return E_POINTER;
  if (impl_->Closed()) return TENVORY_E_INVALID_STATE;
  *bounds = impl_->bounds_;
  return S_OK;
}

HRESULT ICoreWebView2Controller::put_Bounds(RECT bounds) {
  if (impl_->Closed() || !impl_->browser_) return TENVORY_E_INVALID_STATE;
  // Stored as given, so get_Bounds returns the same rectangle. Only the window size is clamped:
  // left 100 and right 80 give width 0, not -20.
  impl_->bounds_ = bounds;
  if (::IsWindow(impl_->browser_->GetSafeHwnd()))
    impl_->browser_->MoveWindow(bounds.left, bounds.top, std::max(0L, static_cast<long>(bounds.right - bounds.left)),
                                std::max(0L, static_cast<long>(bounds.bottom - bounds.top)));
  return S_OK;
}

HRESULT ICoreWebView2Controller::get_IsVisible(BOOL* visible) {
  if (!visible) return E_POINTER;
  if (impl_->Closed()) return TENVORY_E_INVALID_STATE;
  *visible = impl_->visible_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT ICoreWebView2Controller::put_IsVisible(BOOL visible) {
  if (impl_->Closed() || !impl_->browser_) return TENVORY_E_INVALID_STATE;
  // The wish is stored even if the window no longer exists, and get_IsVisible reports this value
  // rather than the window's state.
  impl_->visible_ = visible != FALSE;
  if (::IsWindow(impl_->browser_->GetSafeHwnd())) impl_->browser_->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  return S_OK;
}

HRESULT ICoreWebView2Controller::get_ZoomFactor(double* factor) {
  if (!factor) return E_POINTER;
  if (impl_->Closed()) return TENVORY_E_INVALID_STATE;
  QWebEngineView* view = impl_->View();
  *factor = view ? view->zoomFactor() : 1.0;
  return S_OK;
}

HRESULT ICoreWebView2Controller::put_ZoomFactor(double factor) {
  // The range test below is written as a negation so that NaN, which fails every comparison, is
  // refused too.
  if (impl_->Closed()) return TENVORY_E_INVALID_STATE;
  // The engine's range.
  if (!(factor >= 0.25 && factor <= 5.0)) return E_INVALIDARG;
  QWebEngineView* view = impl_->View();
  if (!view) return TENVORY_E_INVALID_STATE;
  // Setting the current factor again succeeds without raising ZoomFactorChanged.
  if (view->zoomFactor() == factor) return S_OK;
  view->setZoomFactor(factor);
  CWebView2Impl* impl = impl_;
  // Handlers are told from the event loop, not inside the setter. The raw impl pointer is covered
  // by alive_, which is checked before the call.
  tenvory::Queue(impl_->alive_, [impl] {
    // The impl can outlive its controller when the host still holds the web view, so controller_
    // may be null here.
    if (impl->Closed() || !impl->controller_) return;
    ICoreWebView2Controller* sender = impl->controller_;
    sender->AddRef();
    const auto handlers = impl->zoomChanged_;
    for (const auto& [token, handler] : handlers) {
      try {
        if (handler) handler(sender, nullptr);
      } catch (...) {
      }
      if (impl->Closed()) break;
    }
    sender->Release();
  });
  return S_OK;
}

HRESULT ICoreWebView2Controller::add_ZoomFactorChanged(ZoomFactorChangedHandler handler,
                                                      EventRegistrationToken* token) {
  if (!token || !handler) return E_POINTER;
  if (impl_->Closed()) return TENVORY_E_INVALID_STATE;
  token->value = impl_->nextToken_++;
  impl_->zoomChanged_[token->value] = std::move(handler);
  return S_OK;
}

HRESULT ICoreWebView2Controller::remove_ZoomFactorChanged(EventRegistrationToken token) {
  impl_->zoomChanged_.erase(token.value);
  return S_OK;
}

// The web view is a child window of the host and moves with it.
HRESULT ICoreWebView2Controller::NotifyParentWindowPositionChanged() {
  return impl_->Closed() ? TENVORY_E_INVALID_STATE : S_OK;
}

HRESULT ICoreWebView2Controller::get_ParentWindow(HWND* parent) {
  if (!parent) return E_POINTER;
  *parent = impl_->parent_;
  // Unlike the other getters this one also answers after Close.
  return S_OK;
}

HRESULT ICoreWebView2Controller::get_CoreWebView2(ICoreWebView2** webView) {
  if (!webView) return E_POINTER;
  *webView = nullptr;
  if (impl_->Closed()) return TENVORY_E_INVALID_STATE;
  // The caller receives a counted reference and must release it.
  webView_->AddRef();
  *webView = webView_;
  return S_OK;
}

HRESULT ICoreWebView2Controller::Close() {
  // Only the browser goes; the controller and web view objects remain, and most of their calls
  // then return TENVORY_E_INVALID_STATE.
  impl_->Close();
  return S_OK;
}

// ---- the environment -----------------------------------------------------------------------------------

HRESULT ICoreWebView2Environment::CreateCoreWebView2Controller(HWND parent, CreateControllerCompletedHandler handler) {
  if (!handler) return E_POINTER;
  if (!::IsWindow(parent)) return E_INVALIDARG;
  // Keeps the environment alive until the queued call has run; both paths through that call
  // release it.
  AddRef();
  ICoreWebView2Environment* self = this;
  tenvory::Queue([self, parent, handler] {
    // The window may be gone by now.
    auto* impl = new CWebView2Impl(parent);
    // Build tests the parent window again and fails if it has been destroyed, which the handler
    // learns as E_FAIL with a null controller.
    if (!impl->Build()) {
      delete impl;
      try {
        handler(E_FAIL, nullptr);
      } catch (...) {
      }
      self->Release();
      return;
    }
    auto* webView = new ICoreWebView2(impl);
    auto* controller = new ICoreWebView2Controller(impl, webView);  // takes the first reference of webView
    // These back pointers are uncounted, as counted ones would form a cycle and nothing would be
    // freed. They are set before the handler runs, so it can navigate or subscribe straight away.
    impl->webView_ = webView;
    impl->controller_ = controller;
    try {
      handler(S_OK, controller);
    } catch (...) {
    }
    // The creation reference ends here. A handler that wants the controller must have called
    // AddRef, otherwise this closes the browser again.
    controller->Release();
    self->Release();
  });
  return S_OK;
}

HRESULT CreateCoreWebView2EnvironmentWithOptions(LPCTSTR browserFolder, LPCTSTR userDataFolder, IUnknown* options,
                                                 CreateEnvironmentCompletedHandler handler) {
  (void)browserFolder;
  (void)userDataFolder;
  (void)options;
  if (!handler) return E_POINTER;
  // Checked here because Queue would silently drop the handler, leaving the host waiting for an
  // answer.
  if (!QCoreApplication::instance()) return E_FAIL;
  tenvory::Queue([handler] {
    auto* environment = new ICoreWebView2Environment();
    try {
      handler(S_OK, environment);
    } catch (...) {
    }
    // As with the controller, the host keeps the environment only by calling AddRef in its
    // handler.
    environment->Release();
  });
  return S_OK;
}
