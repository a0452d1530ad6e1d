// The browser back ends of the "WebformClass" windows: the engine one over
// the platform's browser control (Qt WebEngine) and the null one.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <mutex>

#include "platform/fs/path.h"
#include "platform/kits/web/browser.h"
#include "platform/kits/web/browser_qt.h"
#include "platform/ui/styles.h"
#include "webform_browser.h"

namespace {

// Must stay in lower case, because IsBlankPage folds only the URL it is given.
constexpr char16_t kBlankPage[] = u"about:blank";

// Guards g_factory, which is held just long enough to copy or replace it.
std::mutex g_factoryLock;
WebformBrowserFactory g_factory;  // empty: the lazy engine

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
// The length is passed along, so a zero unit inside the text does not cut it short.
std::u16string U(const CString& text) { return std::u16string(text.GetString(), text.GetLength()); }

// A text as a JavaScript string literal.
QString JsString(const QString& text) {
  // The text is wrapped in a one-element array, and the brackets are then cut off: hi becomes
  // ["hi"], 6 bytes, and the middle 4 are the quoted literal. The JSON escapes for quotes,
  // backslashes and control characters also hold in JavaScript.
  const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  QString s = QString::fromUtf8(json.mid(1, json.size() - 2));
  // JSON allows these two line separators unescaped, but older JavaScript treats them as line ends
  // inside a string literal.
  s.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return s;
}

bool IsBlankPage(const std::u16string& url) {
  // The whole URL must match, so "ABOUT:Blank" passes while "about:blank#top" does not.
  if (url.size() != std::char_traits<char16_t>::length(kBlankPage)) return false;
  for (size_t i = 0; i < url.size(); ++i) {
    char16_t c = url[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kBlankPage[i]) return false;
  }
  return true;
}

// A path in the system's form ("\tmp\x.html", "C:\x.html") as a native one;
// URLs and native paths stay.
std::u16string NavigationTarget(const std::u16string& url) {
  const bool rooted = !url.empty() && url[0] == u'\\';
  const bool drive = url.size() > 2 && url[1] == u':' && (url[2] == u'\\' || url[2] == u'/') &&
                     ((url[0] >= u'A' && url[0] <= u'Z') || (url[0] >= u'a' && url[0] <= u'z'));
  if (!rooted && !drive) return url;
  return QString::fromStdString(platform::NativePath(url)).toStdU16String();
}

class CEngineBrowser;

// The script that finds an element by id, else by name.
QString ElementScript(const std::u16string& key, const QString& body) {
  // The key is passed as the argument k, and body runs with e set to the element or null. Both
  // places are filled by one arg call, so a "%1" or "%2" inside the caller's text is not replaced
  // in turn.
  return QStringLiteral(
             "(function(k){var e=document.getElementById(k);"
             "if(!e){var l=document.getElementsByName(k);e=l.length?l[0]:null;}%1})(%2)")
      .arg(body, JsString(Q(key)));
}

class CEngineBrowser final : public CWebformCounted<IWebformBrowser> {
 public:
  explicit CEngineBrowser(BOOL lazy) : m_bLazy(lazy) {}

  BOOL Activate(IWebformSite* site) override {
    // A browser is activated once, and a second call is refused while a site is set.
    if (!site || m_pSite) return FALSE;
    m_pSite = site;
    // The lazy browser reports success without having made a control, so a failure to create one
    // shows up later, in Navigate, GetDocument or GetElement.
    if (!m_bLazy && !StartEngine()) {
      m_pSite = nullptr;
      return FALSE;
    }
    return TRUE;
  }
  BOOL Connect(IWebformSite* site) override {
    if (!site) return FALSE;
    m_pEvents = site;
    return TRUE;
  }
  void Disconnect() override { m_pEvents = nullptr; }

  BOOL Navigate(const std::u16string& url, DWORD flags) override {
    if (!m_pSite) return FALSE;
    // The blank page is answered here only while no control exists. Once the engine has been
    // started, "about:blank" goes through it like other URLs.
    if (!m_pCtrl && !(flags & WEBFORM_NAVIGATE_UTF16_FILE) && IsBlankPage(url)) return ShowBlankPage(url);
    if (!StartEngine()) return FALSE;
    const std::u16string target = NavigationTarget(url);
    if (flags & WEBFORM_NAVIGATE_UTF16_FILE) return ShowUtf16File(target);
    return m_pCtrl->Navigate(target.c_str());
  }
  void SetSize(int width, int height) override {
    // The size is remembered even without a control, so that StartEngine can use the latest one
    // instead of the window's size at that moment.
    m_size = CSize(width, height);
    m_bSized = TRUE;
    if (m_pCtrl && m_pCtrl->m_hWnd) m_pCtrl->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  void SetObjectRects(const RECT& position, const RECT&) override {
    // Only the size is kept for a later start. The position takes effect just when the control
    // already exists, and the clip rectangle is not used.
    m_size = CSize(position.right - position.left, position.bottom - position.top);
    m_bSized = TRUE;
    if (m_pCtrl && m_pCtrl->m_hWnd)
      m_pCtrl->MoveWindow(position.left, position.top, position.right - position.left, position.bottom - position.top);
  }
  IWebformDocument* GetDocument() override;
  IWebformElement* GetElement(const std::u16string& nameOrId) override;
  void Close() override {
    // Both pointers are cleared before the window goes, so events raised while it is destroyed
    // reach no host. The control object itself stays until the destructor, and its missing window
    // handle makes later calls fail or give empty texts.
    m_pEvents = nullptr;
    m_pSite = nullptr;
    if (m_pCtrl && m_pCtrl->m_hWnd) m_pCtrl->DestroyWindow();
  }
  BOOL IsEngineStarted() const override { return m_pCtrl && m_pCtrl->m_hWnd ? TRUE : FALSE; }

  CWebBrowserCtrl* Ctrl() const { return m_pCtrl && m_pCtrl->m_hWnd ? m_pCtrl : nullptr; }
  // The lazy back end shows the blank page itself until the engine runs.
  BOOL ShowsOwnBlankPage() const { return !m_pCtrl && m_bBlankShown; }
  // Starts the engine in the site's window (once); FALSE when it cannot.
  BOOL StartEngine();

 private:
  // Private, so the object can go only through Release.
  ~CEngineBrowser() override { delete m_pCtrl; }

  BOOL ShowBlankPage(const std::u16string& url) {
    // The host's handlers may tear the browser down and drop its reference, so this call holds one
    // of its own until it is done with the members.
    AddRef();
    BOOL cancel = FALSE;
    if (m_pEvents) m_pEvents->OnBeforeNavigate(url, &cancel);
    if (!cancel) {
      m_bBlankShown = TRUE;
      // The sink is tested again because the handler above may have disconnected it.
      if (m_pEvents) m_pEvents->OnPageComplete(url);
    }
    Release();
    // A cancelled navigation still returns TRUE. FALSE would mean that nothing could be started.
    return TRUE;
  }

  // The engine reads a file without a byte-order mark as UTF-8; the host's
  // content file is UTF-16, so its text is handed over as it stands, with
  // the file as the base of its links. The engine asks nothing before such
  // a text: the navigation is announced here.
  BOOL ShowUtf16File(const std::u16string& path) {
    QFile file(Q(path));
    if (!file.open(QIODevice::ReadOnly)) return FALSE;
    const QByteArray bytes = file.readAll();
    file.close();
    // An odd last byte is dropped: 7 bytes give 3 units.
    std::u16string html(static_cast<size_t>(bytes.size()) / 2, u'\0');
    // The low byte comes first, so the bytes 41 00 become 0x0041, the letter A.
    for (size_t i = 0; i < html.size(); ++i)
      html[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                      (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    const std::u16string fileUrl = QUrl::fromLocalFile(Q(path)).toString(QUrl::FullyEncoded).toStdU16String();
    AddRef();
    BOOL cancel = FALSE;
    // This announcement also uses up the host's own-navigation bit. Without it, the bit would stay
    // set and let the next navigation from inside the page through.
    if (m_pEvents) m_pEvents->OnBeforeNavigate(fileUrl, &cancel);
    BOOL started = TRUE;
    // The control is checked again, since the handler may have closed the browser. The file has
    // already been read into html by then.
    if (!cancel && m_pCtrl && m_pCtrl->m_hWnd) started = m_pCtrl->LoadHtml(html.c_str(), fileUrl.c_str());
    Release();
    return started;
  }

  BOOL m_bLazy;
  // A plain pointer without a reference: the host owns the browser, and a reference back would
  // keep both alive forever. Close clears it.
  IWebformSite* m_pSite = nullptr;    // the client site (the host)
  IWebformSite* m_pEvents = nullptr;  // the connected event sink
  CWebBrowserCtrl* m_pCtrl = nullptr;
  BOOL m_bBlankShown = FALSE;
  // Set once the control could not be created, so later calls do not try again.
  BOOL m_bFailed = FALSE;
  CSize m_size;
  BOOL m_bSized = FALSE;
};

BOOL CEngineBrowser::StartEngine() {
  // A control without a window is one that was closed. It is not made anew.
  if (m_pCtrl) return m_pCtrl->m_hWnd ? TRUE : FALSE;
  if (m_bFailed || !m_pSite) return FALSE;
  HWND window = nullptr;
  RECT position{}, clip{};
  // A failure here is not remembered, unlike a failed Create, so a later call may try again.
  if (!m_pSite->GetWindowContext(&window, &position, &clip) || !window) return FALSE;
  // A size set before the start replaces the one from the window: with a client area of 300 by 200
  // and an earlier SetSize(400, 250), the control starts at 0, 0 with 400 by 250.
  if (m_bSized) position = RECT{position.left, position.top, position.left + m_size.cx, position.top + m_size.cy};
  auto* ctrl = new CWebBrowserCtrl;
  if (!ctrl->Create(WS_CHILD | WS_VISIBLE, position, CWnd::FromHandle(window), 0)) {
    delete ctrl;
    m_bFailed = TRUE;
    return FALSE;
  }
  m_pCtrl = ctrl;
  CWebBrowserCtrl::Events& events = ctrl->GetEvents();
  // The callbacks hold a bare this, which works because the control belongs to this browser and is
  // deleted in its destructor. The reference taken inside covers the time the host's handler runs.
  events.beforeNavigate = [this](LPCTSTR url, BOOL* cancel) {
    AddRef();
    if (m_pEvents) m_pEvents->OnBeforeNavigate(url ? std::u16string(url) : std::u16string(), cancel);
    Release();
  };
  // Shared by the success and error events, so the host hears of both through OnPageComplete.
  auto complete = [this](LPCTSTR url) {
    AddRef();
    if (m_pEvents) m_pEvents->OnPageComplete(url ? std::u16string(url) : std::u16string());
    Release();
  };
  events.documentComplete = complete;
  // A failed load completes with its error page, as the system's browser does.
  events.navigateError = [complete](LPCTSTR url, int, LPCTSTR) { complete(url); };
  // The flags are asked for once, when the engine starts. With 0xC the test for 0x8 turns the
  // scroll bars off for the pages that follow.
  const DWORD flags = m_pSite->GetHostInfoFlags();
  if (QWebEngineView* view = platform::web::WebViewOf(ctrl)) {
    view->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, (flags & WEBFORM_HOSTFLAG_SCROLL_NO) == 0);
    // The page's context menu goes to the host, which shows none.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is the connection's context, so the connection ends when the view is destroyed. The
    // point is converted from view to screen coordinates for the site.
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [this, view](const QPoint& at) {
      const QPoint global = view->mapToGlobal(at);
      if (m_pSite) m_pSite->ShowContextMenu(POINT{global.x(), global.y()});
    });
  }
  return TRUE;
}

// ---- documents and elements ----------------------------------------------------------------------

class CEngineDocument final : public CWebformCounted<IWebformDocument> {
 public:
  // The document keeps the browser object alive, so a caller may still use it after the window has
  // closed and then gets empty texts.
  explicit CEngineDocument(CEngineBrowser* browser) : m_pBrowser(browser) { m_pBrowser->AddRef(); }
  std::u16string GetUrl() override {
    // Read from the control at each call, so after another navigation this gives the new page's
    // address.
    if (CWebBrowserCtrl* ctrl = m_pBrowser->Ctrl()) return U(ctrl->GetLocationURL());
    return m_pBrowser->ShowsOwnBlankPage() ? std::u16string(kBlankPage) : std::u16string();
  }
  std::u16string GetTitle() override {
    CWebBrowserCtrl* ctrl = m_pBrowser->Ctrl();
    return ctrl ? U(ctrl->GetTitle()) : std::u16string();
  }
  std::u16string GetHtml() override {
    CWebBrowserCtrl* ctrl = m_pBrowser->Ctrl();
    return ctrl ? U(ctrl->GetDocumentHtml()) : std::u16string();
  }
  std::u16string GetBodyText() override {
    CWebBrowserCtrl* ctrl = m_pBrowser->Ctrl();
    CString text;
    // The script tests for a body first, because reading innerText of a missing one would raise an
    // error. A script that could not be run gives an empty text too.
    if (!ctrl || !ctrl->RunScript(u"document.body?document.body.innerText:''", &text)) return {};
    return U(text);
  }

 private:
  ~CEngineDocument() override { m_pBrowser->Release(); }
  CEngineBrowser* m_pBrowser;
};

class CEngineElement final : public CWebformCounted<IWebformElement> {
 public:
  // The element keeps its key, not a node. Each operation looks the key up again, so after the
  // page changes it acts on whatever then has that id or name.
  CEngineElement(CEngineBrowser* browser, std::u16string key) : m_pBrowser(browser), m_strKey(std::move(key)) {
    m_pBrowser->AddRef();
  }
  std::u16string GetId() override { return Read(QStringLiteral("return e?e.id:'';")); }
  std::u16string GetTagName() override { return Read(QStringLiteral("return e?e.tagName:'';")); }
  std::u16string GetInnerText() override { return Read(QStringLiteral("return e?e.innerText:'';")); }
  std::u16string GetInnerHtml() override { return Read(QStringLiteral("return e?e.innerHTML:'';")); }
  std::u16string GetOuterHtml() override { return Read(QStringLiteral("return e?e.outerHTML:'';")); }
  std::u16string GetAttribute(const std::u16string& name) override {
    // A missing attribute and one with an empty value both give an empty text.
    return Read(QStringLiteral("var a=%1;return e&&e.hasAttribute(a)?e.getAttribute(a):'';").arg(JsString(Q(name))));
  }
  BOOL SetInnerHtml(const std::u16string& html) override {
    // The script answers with the text 1 or 0. If it could not run, Read gives an empty text,
    // which also compares as FALSE.
    return Read(QStringLiteral("if(!e)return '0';e.innerHTML=%1;return '1';").arg(JsString(Q(html)))) == u"1";
  }
  BOOL Click() override { return Read(QStringLiteral("if(!e)return '0';e.click();return '1';")) == u"1"; }

 private:
  ~CEngineElement() override { m_pBrowser->Release(); }
  std::u16string Read(const QString& body) {
    // Ctrl gives null once the control's window is gone, which turns every operation of the
    // element into an empty answer.
    CWebBrowserCtrl* ctrl = m_pBrowser->Ctrl();
    CString text;
    const std::u16string script = ElementScript(m_strKey, body).toStdU16String();
    if (!ctrl || !ctrl->RunScript(script.c_str(), &text)) return {};
    return U(text);
  }
  CEngineBrowser* m_pBrowser;
  std::u16string m_strKey;
};

IWebformDocument* CEngineBrowser::GetDocument() {
  // The document is the engine's: a lazy browser starts it now.
  if (!m_pSite || !StartEngine()) return nullptr;
  auto* document = new CEngineDocument(this);
  // New objects start at count 0, so this one reference is the caller's, and its Release deletes
  // the document.
  document->AddRef();
  return document;
}

IWebformElement* CEngineBrowser::GetElement(const std::u16string& nameOrId) {
  // An empty key is refused before StartEngine, so it does not start a lazy engine for nothing.
  if (!m_pSite || nameOrId.empty() || !StartEngine()) return nullptr;
  CString found;
  const std::u16string script = ElementScript(nameOrId, QStringLiteral("return e?'1':'0';")).toStdU16String();
  // The element must exist now for an object to be handed out, though it may be gone by the time
  // it is used.
  if (!m_pCtrl->RunScript(script.c_str(), &found) || found != u"1") return nullptr;
  auto* element = new CEngineElement(this, nameOrId);
  element->AddRef();
  return element;
}

}  // namespace

void SetWebformBrowserFactory(WebformBrowserFactory factory) {
  std::lock_guard lock(g_factoryLock);
  // Takes effect for windows made from now on. Browsers that already exist keep their back end.
  g_factory = std::move(factory);
}

IWebformBrowser* CreateWebformBrowser() {
  WebformBrowserFactory factory;
  {
    std::lock_guard lock(g_factoryLock);
    // The factory is copied under the lock and called outside it, so a factory that itself calls
    // SetWebformBrowserFactory does not deadlock.
    factory = g_factory;
  }
  return factory ? factory() : CreateEngineWebformBrowser(TRUE);
}

// Returned with count 0: the caller must add a reference, as TWebf::Setup does.
IWebformBrowser* CreateEngineWebformBrowser(BOOL lazy) { return new CEngineBrowser(lazy); }

WebformBrowserFactory NullWebformBrowserFactory() {
  // The null result makes TWebf::Setup fail, which leaves a plain window without a host.
  return []() -> IWebformBrowser* { return nullptr; };
}

WebformBrowserFactory EngineWebformBrowserFactory(BOOL lazy) {
  return [lazy]() -> IWebformBrowser* { return CreateEngineWebformBrowser(lazy); };
}
