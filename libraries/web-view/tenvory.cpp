// Tenvory: the host whose controller and web view are shared by every
// instance; https pages only, each echoing its URL back to itself.
#include "tenvory/tenvory.h"

#include "host_common.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

ICoreWebView2Controller* Tenvory::webviewController = nullptr;
ICoreWebView2* Tenvory::webviewWindow = nullptr;

namespace {

constexpr TCHAR kClassName[] = u"TENVORY";

// The object of a host window, from its user data (null once it is gone).
Tenvory* HostOf(HWND hwnd) {
  if (!::IsWindow(hwnd)) return nullptr;
  return reinterpret_cast<Tenvory*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

// Only addresses whose first five characters are "https" may load.
HRESULT OnNavigationStarting(ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
  CString uri;
  args->get_Uri(&uri);
  if (uri.GetLength() < 5 || CString(uri.GetString(), 5) != CString(u"https")) args->put_Cancel(TRUE);
  return S_OK;
}

HRESULT OnWebMessage(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) {
  CString text;
  if (args->TryGetWebMessageAsString(&text) == S_OK) sender->PostWebMessageAsString(text);
  return S_OK;
}

// The controller of a window made by OnCreate becomes the shared one.
void SetUpShared(HWND hwnd, ICoreWebView2Controller* controller) {
  Tenvory* host = HostOf(hwnd);
  if (!controller || !host) return;
  controller->AddRef();
  Tenvory::webviewController = controller;
  ICoreWebView2* webView = nullptr;
  controller->get_CoreWebView2(&webView);
  Tenvory::webviewWindow = webView;
  if (!webView) return;

  ICoreWebView2Settings* settings = nullptr;
  if (webView->get_Settings(&settings) == S_OK) {
    settings->put_IsScriptEnabled(TRUE);
    settings->put_AreDefaultScriptDialogsEnabled(TRUE);
    settings->put_IsWebMessageEnabled(TRUE);
    settings->Release();
  }
  RECT bounds{};
  ::GetClientRect(hwnd, &bounds);
  controller->put_Bounds(bounds);

  EventRegistrationToken token{};
  webView->add_NavigationStarting(OnNavigationStarting, &token);
  webView->AddScriptToExecuteOnDocumentCreated(u"Object.freeze(Object);", nullptr);
  webView->ExecuteScript(u"window.document.URL;", [](HRESULT, LPCTSTR) { return S_OK; });
  webView->add_WebMessageReceived(OnWebMessage, &token);
  webView->AddScriptToExecuteOnDocumentCreated(
      u"window.chrome.webview.addEventListener('message', event => alert(event.data));"
      u"window.chrome.webview.postMessage(window.document.URL);",
      nullptr);
}

}  // namespace

void Tenvory::ReplaceShared(ICoreWebView2Controller* controller) {
  // The web view that is replaced is closed, not left running unseen.
  ICoreWebView2Controller* oldController = webviewController;
  ICoreWebView2* oldWebView = webviewWindow;
  webviewController = nullptr;
  webviewWindow = nullptr;
  if (oldController && oldController != controller) oldController->Close();
  if (oldWebView) oldWebView->Release();
  if (oldController) oldController->Release();
}

Tenvory::Tenvory(CWnd* parent) {
  (void)parent;
  ReplaceShared(nullptr);
}

Tenvory::~Tenvory() {
  *m_alive = false;
  m_alive.reset();
  m_environment.Reset();
  if (GetSafeHwnd() && ::IsWindow(m_hWnd)) ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
}

int Tenvory::Create(int x, int y, int width, int height, CWnd* parent, UINT id, DWORD style, LPCTSTR windowName,
                    const CWnd* unused) {
  (void)unused;
  tenvory::RegisterHostClass(kClassName);
  return CWnd::Create(kClassName, windowName, style, CRect(x, y, x + width, y + height), parent, id) ? 1 : 0;
}

int Tenvory::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  HWND hwnd = m_hWnd;
  (void)CreateCoreWebView2EnvironmentWithOptions(
      nullptr, nullptr, nullptr, [hwnd](HRESULT, ICoreWebView2Environment* environment) {
        if (!environment) return S_OK;
        // The environment is not kept on this path.
        environment->CreateCoreWebView2Controller(hwnd, [hwnd](HRESULT, ICoreWebView2Controller* controller) {
          if (!controller || !HostOf(hwnd)) return S_OK;
          ReplaceShared(controller);
          SetUpShared(hwnd, controller);
          return S_OK;
        });
        return S_OK;
      });
  return 0;
}

void Tenvory::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  ResizeEverything();
}

void Tenvory::ResizeEverything() {
  if (!webviewController || !GetSafeHwnd()) return;
  RECT bounds{};
  ::GetClientRect(m_hWnd, &bounds);
  webviewController->put_Bounds(bounds);
}

HRESULT Tenvory::Navigate(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, const void*, DWORD) {
  if (tenvory::StoreUrl(m_url, url) != S_OK) return E_INVALIDARG;
  if (!webviewController || !webviewWindow) return S_FALSE;
  const HRESULT hr = webviewWindow->Navigate(url);
  if (hr == S_OK) ResizeEverything();
  return hr;
}

void Tenvory::CloseWebView(bool) {
  if (!webviewController) return;
  webviewController->Close();
  ReplaceShared(nullptr);
}

void Tenvory::InitializeWebView() {
  CloseWebView(false);
  // The engine has no browser versions to ask for and no account sign-on to turn off.
  tenvory::StartEnvironment(m_alive, [this](HRESULT result, ICoreWebView2Environment* environment) {
    return OnCreateEnvironmentCompleted(result, environment);
  });
}

HRESULT Tenvory::OnCreateEnvironmentCompleted(HRESULT result, ICoreWebView2Environment* environment) {
  (void)result;
  return tenvory::KeepEnvironmentAndCreateController(
      m_environment, environment, GetSafeHwnd(), m_alive,
      [this](HRESULT hr, ICoreWebView2Controller* controller) {
        return OnCreateCoreWebView2ControllerCompleted(hr, controller);
      });
}

// The controller of this path is not kept.
HRESULT Tenvory::OnCreateCoreWebView2ControllerCompleted(HRESULT, ICoreWebView2Controller*) { return S_OK; }

HRESULT Tenvory::DCompositionCreateDevice2(IUnknown* renderingDevice, REFIID iid, void** device) {
  static DCompositionCreateDevice2Function cache = nullptr;
  return tenvory::CreateCompositionDevice(cache, renderingDevice, iid, device);
}
