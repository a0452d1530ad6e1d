#include "host_common.h"

#include <utility>

#include "platform/sys/resources.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

namespace tenvory {

namespace {

// The runtime missing: no counterpart here (the engine is linked in), kept
// out of the failure message as the hosts always did.
constexpr HRESULT kRuntimeNotFound = static_cast<HRESULT>(0x80070002L);

}  // namespace

void RegisterHostClass(LPCTSTR className) {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASS existing{};
  if (::GetClassInfo(instance, className, &existing)) return;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  // A CWnd takes over its window at creation; the class keeps the default
  // procedure that CWnd::Default() falls back on.
  wc.lpfnWndProc = &::DefWindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = instance;
  wc.hIcon = nullptr;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = className;
  (void)::RegisterClass(&wc);  // a failure shows in the window creation
}

HRESULT StoreUrl(TCHAR (&member)[kTenvoryUrlUnits], LPCTSTR url) {
  if (!url) {
    member[0] = 0;
    return S_OK;
  }
  size_t n = 0;
  while (n < kTenvoryUrlUnits && url[n]) ++n;
  if (n >= kTenvoryUrlUnits) return E_INVALIDARG;
  for (size_t i = 0; i <= n; ++i) member[i] = url[i];
  return S_OK;
}

HRESULT CreateCompositionDevice(DCompositionCreateDevice2Function& cache, IUnknown* renderingDevice, REFIID iid,
                                void** device) {
  if (!cache) {
    HMODULE module = ::LoadLibrary(u"dcomp.dll");
    if (!module) return E_FAIL;
    auto entry = reinterpret_cast<DCompositionCreateDevice2Function>(::GetProcAddress(module, "DCompositionCreateDevice2"));
    if (!entry) {
      ::FreeLibrary(module);
      return E_FAIL;
    }
    cache = entry;  // the module stays loaded for the cached address
  }
  return cache(renderingDevice, iid, device);
}

void StartEnvironment(const std::weak_ptr<bool>& alive, CreateEnvironmentCompletedHandler completed) {
  const HRESULT hr = CreateCoreWebView2EnvironmentWithOptions(
      nullptr, nullptr, nullptr,
      [alive, completed = std::move(completed)](HRESULT result, ICoreWebView2Environment* environment) {
        if (alive.expired()) return S_OK;
        return completed(result, environment);
      });
  if (FAILED(hr) && hr != kRuntimeNotFound) ::AfxMessageBox(u"Failed to create webview environment", MB_OK);
}

HRESULT KeepEnvironmentAndCreateController(CTenvoryRef<ICoreWebView2Environment>& kept,
                                           ICoreWebView2Environment* environment, HWND hwnd,
                                           const std::weak_ptr<bool>& alive,
                                           CreateControllerCompletedHandler completed) {
  kept.Set(environment);
  if (kept && hwnd) {
    kept->CreateCoreWebView2Controller(
        hwnd, [alive, completed = std::move(completed)](HRESULT hr, ICoreWebView2Controller* controller) {
          if (alive.expired()) return S_OK;
          return completed(hr, controller);
        });
  }
  return S_OK;
}

}  // namespace tenvory
