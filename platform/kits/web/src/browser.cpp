// The web browser control: a generic child window whose Qt widget hosts a
// QWebEngineView; page events become the control's virtual handlers.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <cstdlib>
#include <set>
#include <unistd.h>

#include "browser_impl.h"
#include "platform/kits/web/browser_qt.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace platform::web {

namespace {
// The longest HTML text (UTF-8 bytes) the engine shows from memory.
constexpr qsizetype kMaxInlineHtml = 2 * 1024 * 1024 - 4096;
}  // namespace

namespace {
// The controls whose engine views are alive.
std::set<CWebBrowserImpl*>& LiveControls() {
  // One set for the whole process, made on first use. Build adds a control to it and Drop takes it
  // out again, so it holds the controls that still have an engine view to tear down.
  static auto* live = new std::set<CWebBrowserImpl*>;  // never destroyed: used at exit
  return *live;
}

}  // namespace

// Takes the engine down in a fixed order: views first, then the application object. The set is
// copied because Drop erases its control from the live one, which would break the loop's iterator.
// Drop merely queues the views with deleteLater, so the posted DeferredDelete events are sent by
// hand before the application is deleted. The application object must therefore have been made
// with new. Without an application there is nothing to do.
void ShutDownWebEngine() {
  if (!QCoreApplication::instance()) return;
  const std::set<CWebBrowserImpl*> live = LiveControls();
  for (CWebBrowserImpl* impl : live) impl->Drop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete QCoreApplication::instance();
}

// Works on a set, so adding twice or removing an absent control does no harm. Drop relies on this,
// as it can run several times for one control.
void RegisterLiveControl(CWebBrowserImpl* impl, bool live) {
  if (live) LiveControls().insert(impl);
  else LiveControls().erase(impl);
}

// The engine reads these variables when it starts, so this must run before the first view is made.
// Both Create and Build call it, and the static flag turns the later calls into no-ops.
void PrepareWebEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  // The engine's sandbox refuses to start as root.
  if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  // Flags already present in the environment win; the default is set when the variable is missing.
  if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 1);
}

// Returns without saying why it ended, so callers test their condition again. `done` is looked at
// before the deadline: a condition that already holds returns at once, even with a time-out of 0.
// Handlers of the application run in here and may destroy the control that is waiting, so `done`
// must check an alive token before it touches the control.
void LocalWait(const std::function<bool()>& done, DWORD timeoutMs) {
  // Events are handled batch by batch (not in a nested exec: an application
  // told to quit ends every exec at once), the condition looked at after each.
  QDeadlineTimer deadline(static_cast<qint64>(timeoutMs));
  QEventLoop loop;
  QTimer wake;  // so that the deadline is seen without other events
  wake.start(10);
  while (!done() && !deadline.hasExpired())
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

QUrl UrlFromUserText(const QString& text) {
  if (text.isEmpty()) return QUrl(QStringLiteral("about:blank"));
  // A drive-less absolute path or a relative one is a file; "x:" with a
  // scheme of two or more letters is a URL.
  if (text.startsWith(u'/') || text.startsWith(u'.')) return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
  const int colon = text.indexOf(u':');
  if (colon >= 2) {
    QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty()) return url;
  }
  return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

QPageLayout QtLayoutOf(const WebPageLayout& l) {
  // Each side falls back by itself when it is zero or negative: a width of 0 with a height of 100
  // gives 210 by 100 mm. The size is that of the upright sheet; landscape turns it, so 210 by 297
  // becomes a page 297 mm wide.
  const QPageSize size(QSizeF(l.paperWidthMm > 0 ? l.paperWidthMm : 210.0, l.paperHeightMm > 0 ? l.paperHeightMm : 297.0),
                       QPageSize::Millimeter);
  // Negative margins count as 0.
  return QPageLayout(size, l.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(std::max(0.0, l.marginLeftMm), std::max(0.0, l.marginTopMm),
                               std::max(0.0, l.marginRightMm), std::max(0.0, l.marginBottomMm)),
                     QPageLayout::Millimeter);
}

// Declared ahead of its definition because the link watcher and the page below already quote texts
// with it.
QString JsString(const QString& text);

// The prefix of the link watcher's reports (unknown to the pages, whose
// scripts cannot reach the watcher's world).
const QString& LinkToken() {
  // Made once per process: the script given to each page and the handler that reads its messages
  // must agree on the same value. The random number is written as 16 hex digits, padded with
  // zeros.
  static const QString token = QStringLiteral("\x01korvath-link-%1:")
                                   .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
  return token;
}

// The engine asks nothing before a navigation to a fragment of the document
// itself, so a watcher in a world of its own holds such link clicks back and
// reports them; the control asks its before-navigate handler and then goes on.
QWebEngineScript LinkWatcher() {
  // Runs in a script world that shares the document with the page but not its variables. It is
  // injected at document creation, so its listener exists before the user can click anything.
  QWebEngineScript script;
  script.setName(QStringLiteral("korvath-link-watcher"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  // Matches acceptNavigationRequest, which asks the handler about the main frame and lets
  // subframes pass.
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral(
      "(function(){var T=%1;window.addEventListener('click',function(e){"
      "if(e.defaultPrevented||e.button!==0||!e.target||!e.target.closest)return;"
      "var a=e.target.closest('a[href],area[href]');if(!a)return;"
      "var t=(a.getAttribute('target')||'').toLowerCase();if(t&&t!=='_self'&&t!=='_top'&&t!=='_parent')return;"
      "var u=a.href;if(typeof u!=='string'||u.indexOf('#')<0)return;"
      "if(u.split('#')[0]!==location.href.split('#')[0])return;"
      "e.preventDefault();console.log(T+u)},false)})()")
                           .arg(JsString(LinkToken())));
  return script;
}

// The page: navigation requests go to the control's before-navigate handler.
class WebPage final : public QWebEnginePage {
 public:
  // The watcher goes in before the page loads anything, so the first document has it too.
  WebPage(CWebBrowserImpl* impl, QObject* parent) : QWebEnginePage(parent), impl_(impl) {
    scripts().insert(LinkWatcher());
  }
  // The page is deleted later than the view is dropped, so the engine can still call it. With a
  // null impl_ the overrides below no longer reach the control.
  void Detach() { impl_ = nullptr; }

 protected:
  // Returning false cancels the navigation. The control's handler is asked for the main frame
  // alone.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    (void)type;
    if (!impl_ || !isMainFrame) return true;
    // LoadHtml raises htmlLoads once per call, and the request it causes arrives here either as a
    // data URL or as the address of the temporary file. One such request uses up one count, so a
    // later data link of the page is again put to the handler.
    if (impl_->htmlLoads > 0 && (url.scheme() == u"data" || url == impl_->htmlFile)) {
      // The text of LoadHtml, which has no before-navigate event.
      --impl_->htmlLoads;
      // Just a note for now: it becomes htmlText when the load succeeds, so a failed load does not
      // change what IsHtmlText says about the document.
      impl_->pendingText = true;
      return true;
    }
    BOOL cancel = FALSE;
    const CString target = C(url.toString(QUrl::FullyEncoded));
    // The handler may destroy the control or its window. The token tells whether the control
    // object still exists, and impl_ is null when the view was dropped while the object lives on.
    // Both are tested before anything of the control is used again.
    auto alive = impl_->Alive();
    impl_->owner_->OnBeforeNavigate2(target, &cancel);
    if (!*alive || !impl_) return false;
    if (cancel) impl_->Refused();
    else impl_->pendingText = false;
    return !cancel;
  }
  // A silent control shows no box of the page: an alert is dismissed, a
  // confirm and a prompt are answered as if cancelled.
  void javaScriptAlert(const QUrl& origin, const QString& msg) override {
    if (!impl_ || !impl_->silent) QWebEnginePage::javaScriptAlert(origin, msg);
  }
  bool javaScriptConfirm(const QUrl& origin, const QString& msg) override {
    if (impl_ && impl_->silent) return false;
    return QWebEnginePage::javaScriptConfirm(origin, msg);
  }
  bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                        QString* result) override {
    // `result` is left untouched here; the page sees a cancelled prompt.
    if (impl_ && impl_->silent) return false;
    return QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
  }
  // The watcher's reports come in through the console. Other console messages end here, as the
  // base class is not called.
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    // A link to a fragment of the document itself, held back by the link watcher.
    if (!impl_ || !message.startsWith(LinkToken())) return;
    const QString target = message.mid(LinkToken().size());
    BOOL cancel = FALSE;
    auto alive = impl_->Alive();
    impl_->owner_->OnBeforeNavigate2(C(target), &cancel);
    if (!*alive || cancel || !impl_) return;
    // The jump is made by script and not by a click, so the watcher does not catch it a second
    // time.
    runJavaScript(QStringLiteral("location.href=") + JsString(target));
  }

 private:
  CWebBrowserImpl* impl_;
};

// Drop clears the view pointer, so this gives null from then on even though the engine view itself
// is deleted a little later.
QWebEngineView* WebViewOf(const CWebBrowserCtrl* browser) {
  return browser && browser->GetImpl() ? browser->GetImpl()->view.data() : nullptr;
}

// A text as a JavaScript string literal.
QString JsString(const QString& text) {
  // The text travels as the single element of a JSON array, whose brackets are then cut off: a"b
  // becomes ["a\"b"] and leaves "a\"b", quotes included. The result can be pasted into a script as
  // it stands.
  const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  QString s = QString::fromUtf8(json.mid(1, json.size() - 2));
  // Line and paragraph separators are valid in JSON but ended string literals in older engines.
  s.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return s;
}

namespace {

// Every element becomes a string literal, numbers too: 1 and x give ["1","x"]. An empty array
// gives [].
QString JsArray(const CStringArray& args) {
  QString out = QStringLiteral("[");
  for (INT_PTR i = 0; i < args.GetSize(); ++i) {
    if (i) out += u',';
    out += JsString(Q(args.GetAt(i)));
  }
  out += u']';
  return out;
}

// The result record of a wrapped script: [ok, type, text].
const char kResultOf[] =
    "function(r){if(r===undefined)return[1,'undefined',''];if(r===null)return[1,'null',''];var t=typeof r;"
    "if(t==='string')return[1,'string',r];if(t==='number'||t==='boolean')return[1,t,String(r)];"
    "var s;try{s=JSON.stringify(r)}catch(e){}if(s===undefined)s=String(r);return[1,'object',s]}";
// Builds the failure record [0, '', text]. An Error object gives "name: message", any other thrown
// value its string form. The inner catch is for values that throw again while being read or
// converted.
const char kErrorOf[] = "function(e){try{return[0,'',(e&&e.name&&e.message!==undefined)?e.name+': '+e.message:String(e)]}"
                        "catch(x){return[0,'','error']}}";

// The script is passed as a string to an indirect eval. This runs it in the global scope, so
// functions it declares can be reached by a later CallFunction, and a syntax error is thrown
// inside the try and comes back as a record. "1+2" yields [1,'number','3']. The three texts are
// filled in by one arg call, so a "%1" within the script is not replaced.
QString WrapScript(const QString& script) {
  return QStringLiteral("(function(){var R=%1,E=%2;try{return R((0,eval)(%3))}catch(e){return E(e)}})()")
      .arg(QLatin1String(kResultOf), QLatin1String(kErrorOf), JsString(script));
}

// The name is looked up as one property of the global object, so a dotted name such as "a.b" is
// not followed. `argsArray` is pasted in as code and must already be an array literal, as JsArray
// makes it.
QString WrapCall(const QString& name, const QString& argsArray) {
  return QStringLiteral(
             "(function(){var R=%1,E=%2,n=%3,f=globalThis[n];if(typeof f!=='function')return[0,'',n+' is not a "
             "function'];try{return R(f.apply(globalThis,%4))}catch(e){return E(e)}})()")
      .arg(QLatin1String(kResultOf), QLatin1String(kErrorOf), JsString(name), argsArray);
}

// The names are those written by the success record; anything else maps to None.
WebValueType TypeOf(const QString& name) {
  if (name == u"undefined") return WebValueType::Undefined;
  if (name == u"null") return WebValueType::Null;
  if (name == u"boolean") return WebValueType::Boolean;
  if (name == u"number") return WebValueType::Number;
  if (name == u"string") return WebValueType::String;
  if (name == u"object") return WebValueType::Object;
  return WebValueType::None;
}

}  // namespace
}  // namespace platform::web

using platform::web::C;
using platform::web::Q;

// ---- the engine side ---------------------------------------------------------------------------------

bool CWebBrowserImpl::Build(QWidget* host) {
  platform::web::PrepareWebEngine();
  // The host owns the view and the view owns the page, so deleting the view takes the page with
  // it. The view is also the context of the connections below, which end with it at the latest.
  auto* v = new QWebEngineView(host);
  auto* p = new platform::web::WebPage(this, v);
  v->setPage(p);
  v->setContextMenuPolicy(Qt::NoContextMenu);
  v->setGeometry(host->rect());
  v->show();
  view = v;
  page = p;
  platform::web::RegisterLiveControl(this, true);
  // In each case the state fields are set before a handler is called, so that a handler asking
  // GetBusy, IsLoadOk or GetReadyState gets the new state.
  QObject::connect(p, &QWebEnginePage::loadingChanged, v, [this](const QWebEngineLoadingInfo& info) {
    // The engine's own error page loads after a failure; only the failure counts.
    if (info.isErrorPage() && info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
    CWebBrowserCtrl* owner = owner_;
    const CString url = C(info.url().toString(QUrl::FullyEncoded));
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        // A second start can come while a load is still running. loadOk is already false then, so
        // okBefore is kept from the first start and still describes the document on show.
        if (!loading) okBefore = loadOk;
        loading = true;
        loadOk = false;
        readyState = WEB_READYSTATE_LOADING;
        break;
      case QWebEngineLoadingInfo::LoadSucceededStatus: {
        loading = false;
        loadOk = true;
        everLoaded = true;
        htmlText = pendingText;
        readyState = WEB_READYSTATE_COMPLETE;
        // The first handler may destroy the control; without the token the second call would go to
        // a deleted object.
        auto alive = Alive();
        owner->OnNavigateComplete2(url);
        if (*alive) owner->OnDocumentComplete(url);
        break;
      }
      case QWebEngineLoadingInfo::LoadFailedStatus: {
        loading = false;
        loadOk = false;
        // Complete means that loading has ended, not that it went well; loadOk tells the
        // difference.
        readyState = WEB_READYSTATE_COMPLETE;
        const int code = info.errorCode();
        owner->OnNavigateError(url, code, C(info.errorString()));
        break;
      }
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        // Cancelled by the before-navigate handler: the document stays as it was.
        if (refused) Refused();
        else {
          loading = false;
          loadOk = false;
          readyState = WEB_READYSTATE_COMPLETE;
        }
        // Cleared so that the next stop is judged on its own. A stop that was not a refusal ends
        // with loadOk false, which makes WaitForLoad return FALSE.
        refused = false;
        break;
    }
  });
  QObject::connect(p, &QWebEnginePage::titleChanged, v, [this](const QString& title) {
    owner_->OnTitleChange(C(title));
  });
  QObject::connect(p, &QWebEnginePage::selectionChanged, v, [this] { owner_->OnSelectionChange(); });
  // No second window is made: unless the handler cancels, the address is loaded in this same page.
  // `page` is tested as well because the handler may have destroyed the window while the object
  // remains.
  QObject::connect(p, &QWebEnginePage::newWindowRequested, v, [this](QWebEngineNewWindowRequest& request) {
    BOOL cancel = FALSE;
    const QUrl url = request.requestedUrl();
    auto alive = Alive();
    owner_->OnNewWindow(C(url.toString(QUrl::FullyEncoded)), &cancel);
    if (!*alive || cancel || !page) return;
    page->load(url);
  });
  // A report without a job of this control is ignored. `printing` is cleared and printDone moved
  // out before the callback runs, so the callback can start another job and set a new printDone
  // without it being wiped here. The callback may also destroy the control, hence the token before
  // the event.
  QObject::connect(v, &QWebEngineView::printFinished, v, [this](bool ok) {
    if (!printing) return;
    printing = false;
    printOk = ok;
    auto alive = Alive();
    if (printDone) {
      auto done = std::move(printDone);
      printDone = nullptr;
      done();
    }
    if (*alive) owner_->OnPrintFinished(ok ? TRUE : FALSE);
  });
  // Same order of steps as for the printer, for jobs that write a PDF.
  QObject::connect(p, &QWebEnginePage::pdfPrintingFinished, v, [this](const QString&, bool ok) {
    if (!printing) return;
    printing = false;
    printOk = ok;
    auto alive = Alive();
    if (printDone) {
      auto done = std::move(printDone);
      printDone = nullptr;
      done();
    }
    if (*alive) owner_->OnPrintFinished(ok ? TRUE : FALSE);
  });
  return true;
}

// May run more than once for a control: from DestroyWindow, from OnDestroy and from
// ShutDownWebEngine. The later runs find null pointers and merely reset the flags.
void CWebBrowserImpl::Drop() {
  platform::web::RegisterLiveControl(this, false);
  // First of the steps on the engine, so that nothing the page reports during the teardown reaches
  // the control.
  if (page) static_cast<platform::web::WebPage*>(page.data())->Detach();
  if (view) {
    QObject::disconnect(view, nullptr, nullptr, nullptr);
    if (page) QObject::disconnect(page, nullptr, nullptr, nullptr);
    // Deleted later: the view may be inside one of its own signals now.
    QWebEngineView* v = view.data();
    // Hiding a focused engine view moves the focus on with a synthetic key
    // event into the engine's own scene; without the focus it just hides.
    if (QWidget* focused = QApplication::focusWidget(); focused && (focused == v || v->isAncestorOf(focused)))
      focused->clearFocus();
    v->hide();
    // Taken out of the host, because the host would otherwise delete its child at once when the
    // window goes, ahead of the deferred deletion.
    v->setParent(nullptr);
    v->deleteLater();
  }
  view.clear();
  page.clear();
  loading = false;
  printing = false;
  // A pending callback is discarded without being called.
  printDone = nullptr;
}

// Without a view nothing can change any more, so only a condition that already holds counts. The
// token is tested ahead of done(), which may read the control; the last call to done() separates
// success from a time-out.
bool CWebBrowserImpl::WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  if (done()) return true;
  if (!view) return false;
  auto alive = Alive();
  platform::web::LocalWait([&] { return !*alive || done(); }, timeoutMs);
  if (!*alive) return false;
  return done();
}

// Expects a script from WrapScript or WrapCall, which answer with a record of three elements. The
// outputs are cleared first, so after any failure they are empty and None.
bool CWebBrowserImpl::Run(const QString& wrapped, CString* result, WebValueType* type, DWORD timeoutMs) {
  if (result) result->Empty();
  if (type) *type = WebValueType::None;
  if (!page || !view) {
    scriptError = u"no document";
    return false;
  }
  // Shared with the callback, which may come after a time-out when this call has long returned; a
  // local variable would be gone by then.
  struct State {
    bool done = false;
    QVariant value;
  };
  auto state = std::make_shared<State>();
  auto alive = Alive();
  page->runJavaScript(wrapped, [state](const QVariant& value) {
    state->value = value;
    state->done = true;
  });
  if (!state->done) {
    QPointer<QWebEngineView> v = view;
    // The first value that is not 0 sets the limit: the argument, then the control's own time-out,
    // then the default. With an argument of 0 and a control set to 5000, the wait is at most about
    // five seconds.
    platform::web::LocalWait([&] { return state->done || !*alive || !v; },
                             timeoutMs ? timeoutMs : (scriptTimeout ? scriptTimeout : WEB_SCRIPT_TIMEOUT));
  }
  if (!*alive) return false;  // the control went away meanwhile
  if (!state->done) {
    scriptError = view ? u"time-out" : u"no document";
    return false;
  }
  const QVariantList record = state->value.toList();
  // An answer that is no record, such as the empty value delivered when the script could not
  // finish, ends here.
  if (record.size() != 3) {
    scriptError = u"no result";
    return false;
  }
  // [1,'number','3'] succeeds with the text 3 and the type Number; [0,'','ReferenceError: x is not
  // defined'] fails and its text becomes the script error.
  if (!record[0].toBool()) {
    scriptError = C(record[2].toString());
    return false;
  }
  scriptError.Empty();
  if (result) *result = C(record[2].toString());
  if (type) *type = platform::web::TypeOf(record[1].toString());
  return true;
}

// ---- the control ---------------------------------------------------------------------------------------

CWebBrowserCtrl::CWebBrowserCtrl() : m_pImpl(new CWebBrowserImpl(this)) {}

// The window goes first, since its teardown still uses m_pImpl. The pointer is then nulled, so the
// checks in the other methods hold for anything called after it.
CWebBrowserCtrl::~CWebBrowserCtrl() {
  CWebBrowserCtrl::DestroyWindow();
  delete m_pImpl;
  m_pImpl = nullptr;
}

BOOL CWebBrowserCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::ui::EnsureApplication();
  platform::web::PrepareWebEngine();
  if (m_hWnd || !m_pImpl) return FALSE;
  // With a parent the control is a child window. Without one it becomes a popup that starts hidden
  // whatever the style says, and its id is 0.
  const DWORD windowStyle = parent ? (style | WS_CHILD) : ((style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP);
  if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), u"", windowStyle, rect, parent, parent ? id : 0)) return FALSE;
  QWidget* host = platform::ui::WidgetOf(m_hWnd);
  // The window exists by now, so a failure here has to destroy it; otherwise m_hWnd would stay set
  // and a second Create would be turned down.
  if (!host || !m_pImpl->Build(host)) {
    CWnd::DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

// The view is dropped while its host still exists. FALSE means there was no window.
BOOL CWebBrowserCtrl::DestroyWindow() {
  if (m_pImpl) m_pImpl->Drop();
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

void CWebBrowserCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The view is in no layout, so it follows the window by hand. The check covers a size message
  // that comes before Build has made the view; Build then takes the host's size itself.
  if (m_pImpl && m_pImpl->view) m_pImpl->view->setGeometry(0, 0, cx, cy);
}

void CWebBrowserCtrl::OnDestroy() {
  // Covers a window that is destroyed along with its parent, without a call to DestroyWindow on
  // this object.
  if (m_pImpl) m_pImpl->Drop();
  CWnd::OnDestroy();
}

// TRUE here, as in Copy and ClearSelection, says that the command was handed to the engine, not
// that it has taken effect.
BOOL CWebBrowserCtrl::SelectAll() {
  if (!m_pImpl || !m_pImpl->page) return FALSE;
  m_pImpl->page->triggerAction(QWebEnginePage::SelectAll);
  return TRUE;
}
BOOL CWebBrowserCtrl::Copy() {
  if (!m_pImpl || !m_pImpl->page) return FALSE;
  m_pImpl->page->triggerAction(QWebEnginePage::Copy);
  return TRUE;
}
BOOL CWebBrowserCtrl::ClearSelection() {
  if (!m_pImpl || !m_pImpl->page) return FALSE;
  m_pImpl->page->triggerAction(QWebEnginePage::Unselect);
  return TRUE;
}
// Callers may keep the token longer than the control lives. Without an implementation they get a
// shared token that reads false.
std::shared_ptr<const bool> CWebBrowserCtrl::GetAliveToken() const {
  static const auto gone = std::make_shared<const bool>(false);
  return m_pImpl ? std::shared_ptr<const bool>(m_pImpl->alive_) : gone;
}

void CWebBrowserCtrl::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  // Hands the focus on to the engine view, so that keys typed reach the page.
  SetBrowserFocus();
}

// TRUE means that the load was started. How it ends is told by the events or by WaitForLoad.
BOOL CWebBrowserCtrl::Navigate(LPCTSTR url) {
  if (!m_pImpl || !m_pImpl->page) return FALSE;
  const QUrl target = platform::web::UrlFromUserText(Q(url).trimmed());
  if (!target.isValid()) return FALSE;
  m_pImpl->Requested();
  m_pImpl->page->load(target);
  return TRUE;
}

BOOL CWebBrowserCtrl::IsHtmlText() const { return m_pImpl && m_pImpl->htmlText ? TRUE : FALSE; }

BOOL CWebBrowserCtrl::LoadHtml(LPCTSTR html, LPCTSTR baseUrl) {
  if (!m_pImpl || !m_pImpl->page) return FALSE;
  const QString base = Q(baseUrl).trimmed();
  // For the folder /tmp/site a link "a.png" must resolve to /tmp/site/a.png. Without the slash
  // added below, "site" would count as a file name and the link would lead to /tmp/a.png.
  QUrl baseTarget = base.isEmpty() ? QUrl(QStringLiteral("about:blank")) : platform::web::UrlFromUserText(base);
  // A folder as base: its files resolve inside it.
  if (baseTarget.isLocalFile() && QFileInfo(baseTarget.toLocalFile()).isDir() && !baseTarget.path().endsWith(u'/'))
    baseTarget.setPath(baseTarget.path() + u'/');
  const QString text = Q(html);
  // Counted before the load is started, because acceptNavigationRequest needs the count to
  // recognise the request.
  ++m_pImpl->htmlLoads;
  m_pImpl->Requested();
  // The engine takes a text of up to 2 MB as a data URL; a longer one is
  // shown from a file of the control's (its base named inside it).
  const QByteArray utf8 = text.toUtf8();
  // Percent-encoding makes at most three characters of a byte, so up to 697685 bytes pass the
  // limit of 2093056 without being encoded. Longer texts are encoded and measured: a million plain
  // letters stay a million and are still shown from memory.
  if (utf8.size() * 3 < platform::web::kMaxInlineHtml ||
      QUrl::toPercentEncoding(utf8).size() < platform::web::kMaxInlineHtml) {
    // An address left from an earlier long text must no longer match in acceptNavigationRequest.
    m_pImpl->htmlFile.clear();
    m_pImpl->page->setHtml(text, baseTarget);
    return TRUE;
  }
  auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/korvath-web-XXXXXX.html"));
  // The page would otherwise resolve its links against the temporary file. Quotes in the address
  // are encoded so that they do not end the attribute.
  const QByteArray head = baseTarget.isEmpty() || baseTarget.toString() == u"about:blank"
                              ? QByteArray()
                              : "<base href=\"" + baseTarget.toString(QUrl::FullyEncoded).toUtf8().replace('"', "%22") + "\">";
  // Flushed before the load, since the engine reads the file by its name and not through this
  // object.
  if (!file->open() || file->write(head) != head.size() || file->write(utf8) != utf8.size() || !file->flush()) {
    // Takes back the count, which no request will use up now; left standing, it would let a later
    // data URL pass without the handler being asked.
    --m_pImpl->htmlLoads;
    m_pImpl->Refused();
    return FALSE;
  }
  m_pImpl->htmlFile = QUrl::fromLocalFile(file->fileName());
  // The temporary file is removed with its object, so the control holds it while the page may need
  // it. Storing a new one removes the one before.
  m_pImpl->textFile = std::move(file);
  m_pImpl->page->load(m_pImpl->htmlFile);
  return TRUE;
}

void CWebBrowserCtrl::Stop() {
  if (m_pImpl && m_pImpl->page) m_pImpl->page->triggerAction(QWebEnginePage::Stop);
}
void CWebBrowserCtrl::Refresh() {
  if (m_pImpl && m_pImpl->page) m_pImpl->page->triggerAction(QWebEnginePage::Reload);
}
void CWebBrowserCtrl::GoBack() {
  if (m_pImpl && m_pImpl->page) m_pImpl->page->triggerAction(QWebEnginePage::Back);
}
void CWebBrowserCtrl::GoForward() {
  if (m_pImpl && m_pImpl->page) m_pImpl->page->triggerAction(QWebEnginePage::Forward);
}

// With no load running it returns at once with the result of the last one. Handlers run during the
// wait and may delete this object, so the implementation pointer and the token are held locally
// and the token is checked before each use.
BOOL CWebBrowserCtrl::WaitForLoad(DWORD timeoutMs) {
  if (!m_pImpl || !m_pImpl->page) return FALSE;
  CWebBrowserImpl* impl = m_pImpl;
  auto alive = impl->Alive();
  const bool ended = impl->WaitUntil([impl, alive] { return !*alive || !impl->loading; }, timeoutMs);
  if (!*alive) return FALSE;
  return ended && impl->loadOk ? TRUE : FALSE;
}

CString CWebBrowserCtrl::GetLocationURL() const {
  if (!m_pImpl || !m_pImpl->page) return CString();
  const QUrl url = m_pImpl->page->url();
  return url.isEmpty() ? CString() : C(url.toString(QUrl::FullyEncoded));
}

CString CWebBrowserCtrl::GetTitle() const {
  if (!m_pImpl || !m_pImpl->page) return CString();
  const QString title = m_pImpl->page->title();
  // The engine names a document without a title after its URL (or file name).
  const QUrl url = m_pImpl->page->url();
  const QString candidates[] = {url.toString(), url.toString(QUrl::FullyEncoded), url.fileName(),
                                url.toString(QUrl::RemoveScheme).mid(2), url.toString(QUrl::RemoveScheme)};
  for (const QString& c : candidates)
    if (!c.isEmpty() && title == c) return CString();
  return C(title);
}

CString CWebBrowserCtrl::GetLocationName() const {
  const CString title = GetTitle();
  return title.IsEmpty() ? GetLocationURL() : title;
}

int CWebBrowserCtrl::GetReadyState() const { return m_pImpl ? m_pImpl->readyState : WEB_READYSTATE_UNINITIALIZED; }
BOOL CWebBrowserCtrl::GetBusy() const { return m_pImpl && m_pImpl->loading ? TRUE : FALSE; }
BOOL CWebBrowserCtrl::IsLoadOk() const { return m_pImpl && m_pImpl->loadOk ? TRUE : FALSE; }

CSize CWebBrowserCtrl::GetBodySize() {
  CString text;
  // The script answers with a text such as "800,600". A document without a body gives an empty
  // text, which does not split into two parts, and the size is 0 by 0.
  if (!RunScript(u"document.body?document.body.scrollWidth+','+document.body.scrollHeight:''", &text)) return CSize(0, 0);
  const QStringList parts = Q(text).split(u',');
  if (parts.size() != 2) return CSize(0, 0);
  return CSize(parts[0].toInt(), parts[1].toInt());
}

// Empty both for a failed script and for a document without a root element; GetScriptError is
// empty in the second case.
CString CWebBrowserCtrl::GetDocumentHtml() {
  CString html;
  if (!RunScript(u"document.documentElement?document.documentElement.outerHTML:''", &html)) return CString();
  return html;
}

CString CWebBrowserCtrl::GetBodyHtml() {
  CString html;
  if (!RunScript(u"document.body?document.body.innerHTML:''", &html)) return CString();
  return html;
}

BOOL CWebBrowserCtrl::SetBodyHtml(LPCTSTR html) {
  CStringArray args;
  args.Add(CString(html));
  CString ok;
  if (!RunScript(CString(u"(function(h){if(!document.body)return false;document.body.innerHTML=h;return true})(") +
                     C(platform::web::JsString(Q(html))) + u")",
                 &ok))
    return FALSE;
  // Results arrive as text, so the script's boolean is compared as a word. It is false when the
  // document has no body.
  return ok == u"true" ? TRUE : FALSE;
}

BOOL CWebBrowserCtrl::RunScript(LPCTSTR script, CString* result, WebValueType* type, DWORD timeoutMs) {
  if (result) result->Empty();
  if (type) *type = WebValueType::None;
  if (!m_pImpl) return FALSE;
  return m_pImpl->Run(platform::web::WrapScript(Q(script)), result, type, timeoutMs) ? TRUE : FALSE;
}

BOOL CWebBrowserCtrl::CallFunction(LPCTSTR name, const CStringArray& args, CString* result, WebValueType* type,
                                   DWORD timeoutMs) {
  if (result) result->Empty();
  if (type) *type = WebValueType::None;
  if (!m_pImpl) return FALSE;
  if (!name || !*name) {
    m_pImpl->scriptError = u"no function name";
    return FALSE;
  }
  return m_pImpl->Run(platform::web::WrapCall(Q(name), platform::web::JsArray(args)), result, type, timeoutMs) ? TRUE
                                                                                                               : FALSE;
}

// Passes the whole array as one argument. With the elements a and b, CallFunction calls f("a","b")
// and this calls f(["a","b"]), which is why the list gets a second pair of brackets.
BOOL CWebBrowserCtrl::CallFunctionWithArray(LPCTSTR name, const CStringArray& args, CString* result,
                                            WebValueType* type, DWORD timeoutMs) {
  if (result) result->Empty();
  if (type) *type = WebValueType::None;
  if (!m_pImpl) return FALSE;
  if (!name || !*name) {
    m_pImpl->scriptError = u"no function name";
    return FALSE;
  }
  const QString one = QStringLiteral("[") + platform::web::JsArray(args) + u']';
  return m_pImpl->Run(platform::web::WrapCall(Q(name), one), result, type, timeoutMs) ? TRUE : FALSE;
}

// The script goes to the engine unwrapped, so an error does not reach GetScriptError and shows up
// as an empty result. `done` is not called once the control is gone.
BOOL CWebBrowserCtrl::RunScriptAsync(LPCTSTR script, std::function<void(const CString& result)> done) {
  if (!m_pImpl || !m_pImpl->page) return FALSE;
  auto alive = m_pImpl->Alive();
  m_pImpl->page->runJavaScript(Q(script), [alive, done = std::move(done)](const QVariant& value) {
    if (*alive && done) done(value.isNull() || !value.isValid() ? CString() : C(value.toString()));
  });
  return TRUE;
}

CString CWebBrowserCtrl::GetScriptError() const { return m_pImpl ? m_pImpl->scriptError : CString(); }
void CWebBrowserCtrl::SetScriptTimeout(DWORD timeoutMs) {
  // 0 brings back the default.
  if (m_pImpl) m_pImpl->scriptTimeout = timeoutMs ? timeoutMs : WEB_SCRIPT_TIMEOUT;
}
DWORD CWebBrowserCtrl::GetScriptTimeout() const { return m_pImpl ? m_pImpl->scriptTimeout : WEB_SCRIPT_TIMEOUT; }

void CWebBrowserCtrl::SetSilent(BOOL silent) {
  if (m_pImpl) m_pImpl->silent = silent != FALSE;
}

BOOL CWebBrowserCtrl::GetSilent() const { return m_pImpl && m_pImpl->silent ? TRUE : FALSE; }

void CWebBrowserCtrl::SetBrowserFocus() {
  if (m_pImpl && m_pImpl->view) m_pImpl->view->setFocus(Qt::OtherFocusReason);
}

// Applies to the document on show; a page loaded later starts with its own mode.
BOOL CWebBrowserCtrl::SetDesignMode(BOOL on) {
  CString value;
  if (!RunScript(on ? u"document.designMode='on'" : u"document.designMode='off'", &value)) return FALSE;
  return TRUE;
}

void CWebBrowserCtrl::SetPageLayout(const WebPageLayout& layout) {
  if (m_pImpl) m_pImpl->layout = layout;
}
WebPageLayout CWebBrowserCtrl::GetPageLayout() const { return m_pImpl ? m_pImpl->layout : WebPageLayout(); }
BOOL CWebBrowserCtrl::IsPrinting() const { return m_pImpl && m_pImpl->printing ? TRUE : FALSE; }

// ---- events ----------------------------------------------------------------------------------------

void CWebBrowserCtrl::OnBeforeNavigate2(LPCTSTR url, BOOL* cancel) {
  // The base handlers pass the events to the callbacks in m_events. A derived class that overrides
  // one without calling the base keeps the event from its callback.
  if (m_events.beforeNavigate) m_events.beforeNavigate(url, cancel);
}
void CWebBrowserCtrl::OnNavigateComplete2(LPCTSTR url) {
  if (m_events.navigateComplete) m_events.navigateComplete(url);
}
void CWebBrowserCtrl::OnDocumentComplete(LPCTSTR url) {
  if (m_events.documentComplete) m_events.documentComplete(url);
}
void CWebBrowserCtrl::OnTitleChange(LPCTSTR title) {
  if (m_events.titleChange) m_events.titleChange(title);
}
void CWebBrowserCtrl::OnNavigateError(LPCTSTR url, int code, LPCTSTR text) {
  if (m_events.navigateError) m_events.navigateError(url, code, text);
}
void CWebBrowserCtrl::OnNewWindow(LPCTSTR url, BOOL* cancel) {
  // A callback that leaves `cancel` alone lets the address be loaded in this control.
  if (m_events.newWindow) m_events.newWindow(url, cancel);
}
void CWebBrowserCtrl::OnSelectionChange() {
  if (m_events.selectionChange) m_events.selectionChange();
}
void CWebBrowserCtrl::OnPrintFinished(BOOL success) {
  // Comes after the job's own printDone callback, with IsPrinting already FALSE unless that
  // callback started another job.
  if (m_events.printFinished) m_events.printFinished(success);
}
