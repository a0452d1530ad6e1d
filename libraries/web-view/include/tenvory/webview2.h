#pragma once
// The web view objects of the hosts, as counted references over Qt WebEngine:
// an environment makes controllers; a controller is a child window of its
// host holding one web view (the engine view of the platform's browser
// control); the web view navigates, runs scripts and talks to its page
// through window.chrome.webview. Completions and events run on the thread
// that made the objects, by queued calls from its message loop, never inside
// the call that asked for them.
//
// Each object starts with one reference (the caller's); AddRef and Release
// count on that thread, the last Release deletes it (a controller's last
// Release closes it first). Methods return S_OK, E_POINTER for a null output,
// E_INVALIDARG for a bad argument, HRESULT_FROM_WIN32(ERROR_INVALID_STATE)
// (0x8007139F) on a closed controller or its web view.
#include <cstdint>
#include <functional>

#include "platform/base/cstring.h"
#include "platform/ui/geometry.h"
#include "tenvory/dcomp.h"
#include "tenvory/tenvory_api.h"

#define TENVORY_E_INVALID_STATE static_cast<HRESULT>(0x8007139FL)

struct EventRegistrationToken {
  int64_t value;
};

class ICoreWebView2;
class ICoreWebView2Controller;
class ICoreWebView2Environment;

// The counted base of the objects below.
class TENVORY_API CTenvoryObject : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  CTenvoryObject(const CTenvoryObject&) = delete;
  CTenvoryObject& operator=(const CTenvoryObject&) = delete;

 protected:
  CTenvoryObject() = default;
  ~CTenvoryObject() override = default;

 private:
  ULONG refs_ = 1;
};

class TENVORY_API ICoreWebView2Settings : public CTenvoryObject {
 public:
  HRESULT get_IsScriptEnabled(BOOL* enabled);
  HRESULT put_IsScriptEnabled(BOOL enabled);
  // Off: alert() shows nothing.
  HRESULT get_AreDefaultScriptDialogsEnabled(BOOL* enabled);
  HRESULT put_AreDefaultScriptDialogsEnabled(BOOL enabled);
  // Off: messages of the page are dropped and PostWebMessage* fail.
  HRESULT get_IsWebMessageEnabled(BOOL* enabled);
  HRESULT put_IsWebMessageEnabled(BOOL enabled);

 private:
  friend class ICoreWebView2;
  explicit ICoreWebView2Settings(ICoreWebView2* owner);
  ~ICoreWebView2Settings() override;
  ICoreWebView2* owner_;  // counted
};

class TENVORY_API ICoreWebView2NavigationStartingEventArgs : public CTenvoryObject {
 public:
  HRESULT get_Uri(CString* uri);
  HRESULT get_Cancel(BOOL* cancel);
  HRESULT put_Cancel(BOOL cancel);

  ICoreWebView2NavigationStartingEventArgs(const CString& uri) : uri_(uri) {}  // NOLINT

 private:
  ~ICoreWebView2NavigationStartingEventArgs() override = default;
  CString uri_;
  BOOL cancel_ = FALSE;
};

class TENVORY_API ICoreWebView2WebMessageReceivedEventArgs : public CTenvoryObject {
 public:
  HRESULT get_Source(CString* uri);
  // The message as JSON (a text message as a JSON string).
  HRESULT get_WebMessageAsJson(CString* json);
  // E_INVALIDARG when the page posted something other than a text.
  HRESULT TryGetWebMessageAsString(CString* text);

  ICoreWebView2WebMessageReceivedEventArgs(const CString& source, const CString& json, const CString* text);

 private:
  ~ICoreWebView2WebMessageReceivedEventArgs() override = default;
  CString source_, json_, text_;
  bool isText_;
};

using NavigationStartingHandler =
    std::function<HRESULT(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args)>;
using WebMessageReceivedHandler =
    std::function<HRESULT(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args)>;
using ExecuteScriptCompletedHandler = std::function<HRESULT(HRESULT result, LPCTSTR resultText)>;
using AddScriptCompletedHandler = std::function<HRESULT(HRESULT result, LPCTSTR id)>;
using ZoomFactorChangedHandler = std::function<HRESULT(ICoreWebView2Controller* sender, IUnknown* args)>;
using CreateControllerCompletedHandler = std::function<HRESULT(HRESULT result, ICoreWebView2Controller* controller)>;
using CreateEnvironmentCompletedHandler =
    std::function<HRESULT(HRESULT result, ICoreWebView2Environment* environment)>;

class CWebView2Impl;

class TENVORY_API ICoreWebView2 : public CTenvoryObject {
 public:
  HRESULT get_Settings(ICoreWebView2Settings** settings);
  // An absolute URI (null, empty or relative: E_INVALIDARG). NavigationStarting
  // sees the URI as given; a cancelled navigation leaves the page as it is.
  HRESULT Navigate(LPCTSTR uri);
  HRESULT add_NavigationStarting(NavigationStartingHandler handler, EventRegistrationToken* token);
  HRESULT remove_NavigationStarting(EventRegistrationToken token);
  // The script runs at the creation of every later document of the main
  // frame, before the page's own scripts, in the order added.
  HRESULT AddScriptToExecuteOnDocumentCreated(LPCTSTR script, AddScriptCompletedHandler handler);
  HRESULT ExecuteScript(LPCTSTR script, ExecuteScriptCompletedHandler handler);
  HRESULT add_WebMessageReceived(WebMessageReceivedHandler handler, EventRegistrationToken* token);
  HRESULT remove_WebMessageReceived(EventRegistrationToken token);
  // Raises a 'message' event on window.chrome.webview with the text as data.
  HRESULT PostWebMessageAsString(LPCTSTR text);

  CWebView2Impl* Impl() const { return impl_; }

 private:
  friend class ICoreWebView2Controller;
  friend class ICoreWebView2Environment;
  friend class ICoreWebView2Settings;
  explicit ICoreWebView2(CWebView2Impl* impl) : impl_(impl) {}
  ~ICoreWebView2() override;
  CWebView2Impl* impl_;  // shared with the controller; null once closed
};

class TENVORY_API ICoreWebView2Controller : public CTenvoryObject {
 public:
  // The web view's rectangle in the host's client coordinates.
  HRESULT get_Bounds(RECT* bounds);
  HRESULT put_Bounds(RECT bounds);
  HRESULT get_IsVisible(BOOL* visible);
  HRESULT put_IsVisible(BOOL visible);
  HRESULT get_ZoomFactor(double* factor);
  HRESULT put_ZoomFactor(double factor);
  HRESULT add_ZoomFactorChanged(ZoomFactorChangedHandler handler, EventRegistrationToken* token);
  HRESULT remove_ZoomFactorChanged(EventRegistrationToken token);
  HRESULT NotifyParentWindowPositionChanged();
  HRESULT get_ParentWindow(HWND* parent);
  // Adds a reference to the web view for the caller.
  HRESULT get_CoreWebView2(ICoreWebView2** webView);
  // Destroys the web view's window; later calls fail with the invalid-state result.
  HRESULT Close();

 private:
  friend class ICoreWebView2Environment;
  ICoreWebView2Controller(CWebView2Impl* impl, ICoreWebView2* webView) : impl_(impl), webView_(webView) {}
  ~ICoreWebView2Controller() override;
  CWebView2Impl* impl_;
  ICoreWebView2* webView_;  // counted
};

class TENVORY_API ICoreWebView2Environment : public CTenvoryObject {
 public:
  // A controller whose web view is a child window of `parent`; the handler
  // gets it by a queued call (E_INVALIDARG now for a window that is not there).
  HRESULT CreateCoreWebView2Controller(HWND parent, CreateControllerCompletedHandler handler);

 private:
  friend TENVORY_API HRESULT CreateCoreWebView2EnvironmentWithOptions(LPCTSTR, LPCTSTR, IUnknown*,
                                                                     CreateEnvironmentCompletedHandler);
  ICoreWebView2Environment() = default;
  ~ICoreWebView2Environment() override = default;
};

// Starts an environment of the engine; the handler gets it by a queued call.
// The engine is linked, never missing, and keeps its one default profile: the
// two folders and the options are accepted and not used. E_POINTER without a
// handler, E_FAIL without a Qt application on this thread.
TENVORY_API HRESULT CreateCoreWebView2EnvironmentWithOptions(LPCTSTR browserFolder, LPCTSTR userDataFolder,
                                                             IUnknown* options,
                                                             CreateEnvironmentCompletedHandler handler);

// A counted reference holder for the hosts (Release on reset and destruction).
template <class T>
class CTenvoryRef {
 public:
  CTenvoryRef() = default;
  ~CTenvoryRef() { Reset(); }
  CTenvoryRef(const CTenvoryRef&) = delete;
  CTenvoryRef& operator=(const CTenvoryRef&) = delete;
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Holds `p` with a reference of its own.
  void Set(T* p) {
    if (p) p->AddRef();
    Reset();
    p_ = p;
  }
  // Takes over the caller's reference.
  void Attach(T* p) {
    Reset();
    p_ = p;
  }
  T** Out() {
    Reset();
    return &p_;
  }
  void Reset() {
    T* old = p_;
    p_ = nullptr;
    if (old) old->Release();
  }

 private:
  T* p_ = nullptr;
};
