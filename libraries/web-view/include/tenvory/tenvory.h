#pragma once
// libTenvory.so: child windows showing a web page.
//
// Tenvory: a window of class "TENVORY" that starts an environment and a
// controller as soon as it is created. The controller and its web view are
// static members shared by every instance (the last one created wins, the
// one it replaces is closed). Only https pages may load; every page posts its
// own URL to the host, receives it back and shows it in an alert.
//
// TenvoryWnd: a window of class "TENVORYWND" that first makes a composition
// device ("dcomp.dll"), then an environment and a controller of its own, hands
// the controller to a view component that sizes it, and navigates to the URL
// it was given before the controller existed. No scheme is filtered.
//
// Completions come by queued calls on the creating thread: a Navigate before
// the controller exists stores the URL and returns S_FALSE (1). URLs of 500 or
// more UTF-16 units are refused with E_INVALIDARG (the stored URL unchanged).
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/ui/wnd.h"
#include "tenvory/dcomp.h"
#include "tenvory/tenvory_api.h"
#include "tenvory/webview2.h"

inline constexpr int kTenvoryUrlUnits = 500;

class TENVORY_API Tenvory : public CWnd {
 public:
  explicit Tenvory(CWnd* parent = nullptr);
  ~Tenvory() override;

  using CWnd::Create;
  // Nonzero when the window exists; the last argument is not used.
  virtual int Create(int x, int y, int width, int height, CWnd* parent, UINT id, DWORD style, LPCTSTR windowName,
                     const CWnd* unused = nullptr);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void ResizeEverything();
  // Only the URL is used.
  HRESULT Navigate(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrame = nullptr, LPCTSTR headers = nullptr,
                   const void* postData = nullptr, DWORD postDataLength = 0);
  void CloseWebView(bool unused = false);
  void InitializeWebView();
  HRESULT OnCreateEnvironmentCompleted(HRESULT result, ICoreWebView2Environment* environment);
  HRESULT OnCreateCoreWebView2ControllerCompleted(HRESULT result, ICoreWebView2Controller* controller);

  HWND GetMainWindow() const { return GetSafeHwnd(); }
  ICoreWebView2* GetWebView() const { return webviewWindow; }
  ICoreWebView2Controller* GetWebViewController() const { return webviewController; }
  ICoreWebView2Environment* GetWebViewEnvironment() const { return m_environment.Get(); }
  LPCTSTR GetURL() const { return m_url; }

  // Loaded from "dcomp.dll" on first use; E_FAIL while the module or its
  // entry point is missing (each call looks again).
  static HRESULT DCompositionCreateDevice2(IUnknown* renderingDevice, REFIID iid, void** device);

  // Shared by every instance; counted references.
  static ICoreWebView2Controller* webviewController;
  static ICoreWebView2* webviewWindow;

 private:
  static void ReplaceShared(ICoreWebView2Controller* controller);
  TCHAR m_url[kTenvoryUrlUnits] = {};
  CTenvoryRef<ICoreWebView2Environment> m_environment;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class TenvoryWnd;

// A part of a host window that may take the host's messages.
class TENVORY_API ComponentBase {
 public:
  virtual bool FilterHostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual ~ComponentBase();
};

// Sizes the owner's web view and routes the owner's mouse messages.
class TENVORY_API ViewComponent : public ComponentBase {
 public:
  ViewComponent(TenvoryWnd* owner, IDCompositionDevice* device);
  ~ViewComponent() override;
  ViewComponent(const ViewComponent&) = delete;
  ViewComponent& operator=(const ViewComponent&) = delete;

  bool FilterHostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void SetHostBounds(RECT bounds);
  void ResizeWebViewToBounds();
  RECT GetBounds() const { return m_bounds; }

 private:
  bool OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
  TenvoryWnd* m_owner;
  CTenvoryRef<ICoreWebView2Controller> m_controller;
  CTenvoryRef<ICoreWebView2> m_webView;
  bool m_visible = true;
  RECT m_bounds = {};
  EventRegistrationToken m_zoomToken = {};
  bool m_trackingMouse = false;
  bool m_capturingMouse = false;
  CTenvoryRef<IDCompositionDevice> m_device;
};

class TENVORY_API TenvoryWnd : public CWnd {
 public:
  explicit TenvoryWnd(CWnd* parent = nullptr);
  ~TenvoryWnd() override;

  using CWnd::Create;
  virtual int Create(int x, int y, int width, int height, CWnd* parent, UINT id, DWORD style, LPCTSTR windowName,
                     const CWnd* unused = nullptr);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  // Runs the callables posted by RunAsync (message 0x8000).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ResizeEverything();
  HRESULT Navigate(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrame = nullptr, LPCTSTR headers = nullptr,
                   const void* postData = nullptr, DWORD postDataLength = 0);
  void CloseWebView(bool unused = false);
  void InitializeWebView();
  HRESULT OnCreateEnvironmentCompleted(HRESULT result, ICoreWebView2Environment* environment);
  HRESULT OnCreateCoreWebView2ControllerCompleted(HRESULT result, ICoreWebView2Controller* controller);
  // Runs `callable` once from the window's message loop (WM_APP); a callable
  // still waiting when the window object goes is freed without running.
  void RunAsync(std::function<void()> callable);

  HWND GetMainWindow() const { return GetSafeHwnd(); }
  ICoreWebView2* GetWebView() const { return m_webView.Get(); }
  ICoreWebView2Controller* GetWebViewController() const { return m_controller.Get(); }
  ICoreWebView2Environment* GetWebViewEnvironment() const { return m_environment.Get(); }
  IDCompositionDevice* GetCompositionDevice() const { return m_device.Get(); }
  const std::vector<std::unique_ptr<ComponentBase>>& GetComponents() const { return m_components; }
  LPCTSTR GetURL() const { return m_url; }

  static HRESULT DCompositionCreateDevice2(IUnknown* renderingDevice, REFIID iid, void** device);

  static const UINT s_maxLoadString;

 private:
  void FreePending();
  TCHAR m_url[kTenvoryUrlUnits] = {};
  CTenvoryRef<ICoreWebView2Environment> m_environment;
  CTenvoryRef<ICoreWebView2Controller> m_controller;
  CTenvoryRef<ICoreWebView2> m_webView;
  CTenvoryRef<IDCompositionDevice> m_device;
  std::vector<std::unique_ptr<ComponentBase>> m_components;
  std::unordered_set<std::function<void()>*> m_pending;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
