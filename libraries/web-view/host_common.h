#pragma once
// What the two host windows share (private to the library).
#include <memory>

#include "platform/sys/module.h"
#include "tenvory/dcomp.h"
#include "tenvory/tenvory.h"

namespace tenvory {

// Registers the host's window class once per instance handle.
void RegisterHostClass(LPCTSTR className);
// Copies `url` into the host's URL member: E_INVALIDARG (member unchanged)
// for 500 or more units, S_OK otherwise (null empties the member).
HRESULT StoreUrl(TCHAR (&member)[kTenvoryUrlUnits], LPCTSTR url);
// The composition module's entry point through `cache`, loading "dcomp.dll".
HRESULT CreateCompositionDevice(DCompositionCreateDevice2Function& cache, IUnknown* renderingDevice, REFIID iid,
                                void** device);

// Starts the engine's environment for a host whose life `alive` follows;
// `completed` runs only while the host lives. A start that fails is shown in
// the layer's message box ("Failed to create webview environment").
void StartEnvironment(const std::weak_ptr<bool>& alive, CreateEnvironmentCompletedHandler completed);
// Keeps `environment` in `kept` and, when there is one and a window, asks it
// for the window's controller; `completed` runs only while the host lives.
HRESULT KeepEnvironmentAndCreateController(CTenvoryRef<ICoreWebView2Environment>& kept,
                                           ICoreWebView2Environment* environment, HWND hwnd,
                                           const std::weak_ptr<bool>& alive,
                                           CreateControllerCompletedHandler completed);

}  // namespace tenvory
