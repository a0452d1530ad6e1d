// TenvoryWnd: the host with a composition device and web view objects of its
// own, sized through its view component.
#include "host_common.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "tenvory/tenvory.h"

const UINT TenvoryWnd::s_maxLoadString = 100;

#ifndef WM_XBUTTONDOWN
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#endif

namespace {

constexpr TCHAR kClassName[] = u"TENVORYWND";
constexpr TCHAR kNoComposition[] =
    u"Attempting to create WebView using DComp Visual is not supported.\r\n"
    u"DComp device creation failed.\r\n"
    u"Current OS may not support DComp.\r\n"
    u"Create with Windowless DComp Visual Failed";

}  // namespace

// ---- components ----------------------------------------------------------------------------------------

bool ComponentBase::FilterHostMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }
ComponentBase::~ComponentBase() = default;

ViewComponent::ViewComponent(TenvoryWnd* owner, IDCompositionDevice* device) : m_owner(owner) {
  m_controller.Set(owner->GetWebViewController());
  m_webView.Set(owner->GetWebView());
  m_device.Set(device);
  if (m_controller)
    m_controller->add_ZoomFactorChanged(
        [](ICoreWebView2Controller* sender, IUnknown*) {
          double zoom = 1.0;
          if (sender) sender->get_ZoomFactor(&zoom);
          return S_OK;
        },
        &m_zoomToken);
  ResizeWebViewToBounds();
}

ViewComponent::~ViewComponent() {
  if (m_controller) m_controller->remove_ZoomFactorChanged(m_zoomToken);
  m_device.Reset();
  m_webView.Reset();
  m_controller.Reset();
}

void ViewComponent::SetHostBounds(RECT bounds) {
  m_bounds = bounds;
  ResizeWebViewToBounds();
}

void ViewComponent::ResizeWebViewToBounds() {
  if (m_controller) m_controller->put_Bounds(m_bounds);
}

bool ViewComponent::FilterHostMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
  if (message == WM_SYSCOMMAND) {
    if (!m_controller) return false;
    const WPARAM command = wParam & 0xFFF0;
    if (command == SC_MINIMIZE) m_controller->put_IsVisible(FALSE);
    else if (command == SC_RESTORE && m_visible) m_controller->put_IsVisible(TRUE);
    return false;
  }
  if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE) {
    OnMouseMessage(message, wParam, lParam);
    return false;
  }
  if (message == WM_MOVE || message == WM_MOVING) {
    if (m_controller) m_controller->NotifyParentWindowPositionChanged();
    return true;
  }
  return false;
}

bool ViewComponent::OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  if (!m_device || !m_owner) return false;
  HWND owner = m_owner->GetSafeHwnd();
  POINT point{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
  if ((message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) && owner) ::ScreenToClient(owner, &point);
  const bool inside = point.x >= m_bounds.left && point.x < m_bounds.right && point.y >= m_bounds.top &&
                      point.y < m_bounds.bottom;
  if (!inside && message != WM_MOUSELEAVE && !m_capturingMouse) {
    if (message == WM_MOUSEMOVE && m_trackingMouse) {
      m_trackingMouse = false;
      TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_CANCEL, owner, 0};
      ::TrackMouseEvent(&cancel);
      OnMouseMessage(WM_MOUSELEAVE, 0, 0);
    }
    return false;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      if (!m_trackingMouse) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, owner, 0};
        ::TrackMouseEvent(&track);
        m_trackingMouse = true;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      if (inside && owner && ::GetCapture() != owner) {
        ::SetCapture(owner);
        m_capturingMouse = true;
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      if (owner && ::GetCapture() == owner) {
        ::ReleaseCapture();
        m_capturingMouse = false;
      }
      break;
    case WM_MOUSELEAVE:
      m_trackingMouse = false;
      break;
    default:
      break;
  }
  return true;
}

// ---- the host ------------------------------------------------------------------------------------------

TenvoryWnd::TenvoryWnd(CWnd* parent) { (void)parent; }

TenvoryWnd::~TenvoryWnd() {
  *m_alive = false;
  m_alive.reset();
  m_components.clear();
  m_device.Reset();
  m_webView.Reset();
  m_controller.Reset();
  m_environment.Reset();
  FreePending();
}

void TenvoryWnd::FreePending() {
  for (std::function<void()>* callable : m_pending) delete callable;
  m_pending.clear();
}

int TenvoryWnd::Create(int x, int y, int width, int height, CWnd* parent, UINT id, DWORD style, LPCTSTR windowName,
                       const CWnd* unused) {
  (void)unused;
  tenvory::RegisterHostClass(kClassName);
  return CWnd::Create(kClassName, windowName, style, CRect(x, y, x + width, y + height), parent, id) ? 1 : 0;
}

int TenvoryWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  InitializeWebView();
  return 0;
}

void TenvoryWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  ResizeEverything();
}

LRESULT TenvoryWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
  // Only copies made by RunAsync run, each once; the callable may end the window.
  auto* callable = reinterpret_cast<std::function<void()>*>(wParam);
  if (!m_pending.erase(callable)) return 0;
  std::unique_ptr<std::function<void()>> owned(callable);
  try {
    if (*owned) (*owned)();
  } catch (...) {
  }
  return 0;
}

void TenvoryWnd::RunAsync(std::function<void()> callable) {
  auto* copy = new std::function<void()>(std::move(callable));
  m_pending.insert(copy);
  if (!GetSafeHwnd() || !::PostMessage(m_hWnd, WM_APP, reinterpret_cast<WPARAM>(copy), 0)) {
    m_pending.erase(copy);
    delete copy;
  }
}

void TenvoryWnd::ResizeEverything() {
  if (!GetSafeHwnd()) return;
  for (const auto& component : m_components) {
    if (auto* view = dynamic_cast<ViewComponent*>(component.get())) {
      RECT bounds{};
      ::GetClientRect(m_hWnd, &bounds);
      view->SetHostBounds(bounds);
      return;
    }
  }
}

HRESULT TenvoryWnd::Navigate(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, const void*, DWORD) {
  if (tenvory::StoreUrl(m_url, url) != S_OK) return E_INVALIDARG;
  if (!m_controller || !m_webView) return S_FALSE;
  const HRESULT hr = m_webView->Navigate(url);
  if (hr == S_OK) ResizeEverything();
  return hr;
}

void TenvoryWnd::CloseWebView(bool) {
  if (m_controller) {
    // The components hold the controller too; they go with it.
    m_components.clear();
    m_controller->Close();
    m_controller.Reset();
    m_webView.Reset();
  }
  m_environment.Reset();
}

void TenvoryWnd::InitializeWebView() {
  CloseWebView(false);
  m_device.Reset();
  HRESULT hr = DCompositionCreateDevice2(nullptr, IID_IDCompositionDevice, reinterpret_cast<void**>(m_device.Out()));
  if (FAILED(hr) || !m_device) {
    m_device.Reset();
    ::AfxMessageBox(kNoComposition, MB_OK);
    return;
  }
  // The engine has no browser versions to ask for and no account sign-on to turn off.
  tenvory::StartEnvironment(m_alive, [this](HRESULT result, ICoreWebView2Environment* environment) {
    return OnCreateEnvironmentCompleted(result, environment);
  });
}

HRESULT TenvoryWnd::OnCreateEnvironmentCompleted(HRESULT result, ICoreWebView2Environment* environment) {
  (void)result;
  return tenvory::KeepEnvironmentAndCreateController(
      m_environment, environment, GetSafeHwnd(), m_alive,
      [this](HRESULT hr, ICoreWebView2Controller* controller) {
        return OnCreateCoreWebView2ControllerCompleted(hr, controller);
      });
}

HRESULT TenvoryWnd::OnCreateCoreWebView2ControllerCompleted(HRESULT result, ICoreWebView2Controller* controller) {
  if (result != S_OK || !controller) return S_OK;
  if (m_controller && m_controller.Get() != controller) {
    m_components.clear();
    m_controller->Close();
  }
  m_controller.Set(controller);
  m_webView.Reset();
  controller->get_CoreWebView2(m_webView.Out());
  m_components.push_back(std::make_unique<ViewComponent>(this, m_device.Get()));
  if (m_webView && m_webView->Navigate(m_url) == S_OK) ResizeEverything();
  return S_OK;
}

HRESULT TenvoryWnd::DCompositionCreateDevice2(IUnknown* renderingDevice, REFIID iid, void** device) {
  static DCompositionCreateDevice2Function cache = nullptr;
  return tenvory::CreateCompositionDevice(cache, renderingDevice, iid, device);
}
