#pragma once
// Internal state of the window layer: the window object behind a handle, the
// class table, the hosting widgets and the dispatch helpers. Qt lives here.
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "platform/ui/win_qt.h"

namespace platform::ui::detail {

struct Wnd;

// Per-window state of a standard control (the widget's own model stays in Qt).
struct ControlState {
  virtual ~ControlState() = default;
  // The text a WM_GETTEXT returns and WM_SETTEXT sets, for controls whose text is live in Qt.
  virtual bool GetText(std::u16string& out) { return false; }
  virtual bool SetText(const std::u16string& text) { return false; }
  // Runs once the window has its geometry, before WM_CREATE.
  virtual void Created(Wnd* wnd) {}
};

using WidgetFactory = QWidget* (*)(Wnd* wnd, QWidget* qtParent);

struct ClassEntry {
  std::u16string name;
  WNDPROC proc = nullptr;
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HINSTANCE instance = nullptr;
  WidgetFactory factory = nullptr;  // null: a generic window
  bool builtin = false;
};

class HostBase;

struct Wnd {
  HWND handle = nullptr;
  ClassEntry* cls = nullptr;
  WNDPROC proc = nullptr;
  CWnd* cwnd = nullptr;  // attached object that handles the messages
  CWnd* temp = nullptr;  // wrapper made by CWnd::FromHandle, owned here
  Wnd* parent = nullptr; // for WS_CHILD windows
  HWND owner = nullptr;  // for top-level windows
  std::vector<Wnd*> children;  // in z-order, first = top (creation order)
  int id = 0;
  DWORD style = 0, exStyle = 0;
  std::u16string text;
  LONG_PTR userData = 0;
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  HFONT font = nullptr;
  HCURSOR cursor = nullptr;  // the class cursor
  HICON smallIcon = nullptr, bigIcon = nullptr;  // WM_SETICON (not owned)
  QWidget* widget = nullptr;
  HostBase* host = nullptr;
  std::unique_ptr<ControlState> control;
  std::vector<std::pair<std::u16string, HANDLE>> props;
  // Painting: the window's own pixels (generic windows) and what must be repainted.
  QImage surface;
  QRegion invalid;
  bool erasePending = false;
  QPainter* painter = nullptr;  // active between BeginPaint and EndPaint
  bool painting = false;
  QRect lastRect;  // the geometry last reported with WM_WINDOWPOSCHANGED (parent coordinates)
  bool inSetPos = false;
  // Layered and shaped windows.
  BYTE alpha = 255;
  COLORREF colorKey = 0;
  DWORD layeredFlags = 0;
  bool shaped = false;
  bool acceptFiles = false;
  // Window scroll bars: the desktop's state; the Qt bars show it.
  struct ScrollState {
    int min = 0, max = 100, pos = 0, trackPos = 0;
    UINT page = 0;
    bool shown = false;
    bool disableNoScroll = false;
  } scroll[2];
  class QScrollBar* bars[2] = {nullptr, nullptr};
  bool trackLeave = false;   // TrackMouseEvent(TME_LEAVE) pending
  unsigned hoverTicket = 0;  // the pending TME_HOVER request (0: none)
  bool destroying = false;
  bool dialog = false;          // created from a template (#32770)
  // Dialog state used by the default dialog procedure.
  void* dlgProc = nullptr;      // DLGPROC
  INT_PTR dlgResult = 0;
  bool dlgEnded = false;
  // Which owned window takes keys meant for this one while it is disabled.
  HWND disabledBy = nullptr;        // the modal dialog that disabled this window (DoModal)
  unsigned long activatedSeq = 0;   // when it was last activated (0: never)
  LRESULT msgResult = 0;        // DWLP_MSGRESULT
  int baseUnitX = 0, baseUnitY = 0;
  int defId = IDOK;
  // A window of another process (from FindWindow or a sender of WM_COPYDATA).
  bool remote = false;
  uint32_t remotePid = 0;
  uint32_t remoteHandle = 0;
  ~Wnd() { delete temp; }  // a wrapper left on a window that was never destroyed (a proxy)
};

// ---- handle table (UI thread writes; other threads only test validity) ----
Wnd* Lookup(HWND hwnd);  // UI thread; null for stale handles
bool IsLiveHandle(HWND hwnd);  // any thread
HWND AllocHandle(Wnd* wnd);
void FreeHandle(HWND hwnd);
std::vector<Wnd*> TopLevelWindows();  // of this process, creation order
// Windows whose CWnd::RunModalLoop runs, innermost last (one entry per loop).
void PushModalLoopWindow(HWND hwnd);
void PopModalLoopWindow(HWND hwnd);
const std::vector<HWND>& ModalLoopWindows();
Wnd* FindRemoteProxy(uint32_t pid, uint32_t handle, bool create);

// ---- classes ----
ClassEntry* FindClass(const std::u16string& name);
void RegisterBuiltinControls();  // controls.cpp
ClassEntry* AddClass(std::unique_ptr<ClassEntry> entry);
// The CWnd that the next CreateWindowEx on this thread attaches before WM_CREATE.
void SetPendingCWnd(CWnd* wnd);
CWnd* TakePendingCWnd();
QRect GeometryOf(Wnd* w);
Wnd* TopOf(Wnd* w);
void ApplyTopLevelFlags(Wnd* w);

// ---- the hosting widgets ----
class HostBase {
 public:
  virtual ~HostBase();
  Wnd* wnd = nullptr;
  bool HostEvent(QWidget* self, QEvent* e, bool& handled);
  // Paints a generic window from its surface; false for Qt's own painting.
  bool HostPaint(QWidget* self, QPaintEvent* e);
};

template <class W>
class Host : public W, public HostBase {
 public:
  using W::W;

 protected:
  bool event(QEvent* e) override {
    bool handled = false;
    if (HostEvent(this, e, handled)) return handled;
    return W::event(e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (!HostPaint(this, e)) W::paintEvent(e);
  }
};

// The generic window's widget.
QWidget* CreateGenericWidget(Wnd* wnd, QWidget* qtParent);
void SetupWidget(Wnd* wnd, QWidget* widget);  // links widget and window

// ---- dispatch ----
// Sends to the window procedure on the UI thread (no queue).
inline LRESULT CallProc(Wnd* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  return w->proc(w->handle, msg, wParam, lParam);
}
// Runs the PreTranslateMessage chain for a queued or input message; true = eaten.
bool PreTranslateChain(MSG* msg);
// Delivers an input message: PreTranslate chain, then the procedure. Returns
// true when the layer's default (Qt's own handling) should run.
bool DeliverInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool* eaten);
// Notifies the parent: WM_COMMAND(MAKEWPARAM(id, code), hwnd).
void NotifyCommand(Wnd* w, UINT code);
// Notifies the parent with a WM_NOTIFY record whose NMHDR is filled here.
LRESULT NotifyParent(Wnd* w, NMHDR* hdr, UINT code);
QPoint ClientPosFromLParam(LPARAM l);
DWORD NowMs();
// Nesting depth of Qt event delivery to windows; a window destroyed inside is
// deleted once it returns.
extern int g_eventDepth;

// Window scroll bars (scroll.cpp).
QSize ClientSize(Wnd* w);  // the widget minus visible scroll bars
void LayoutScrollBars(Wnd* w);
void CreateInitialScrollBars(Wnd* w);

// Paint helpers.
void EnsureSurface(Wnd* w);
void PaintNow(Wnd* w);  // runs WM_PAINT on the invalid region
bool IsGenericPainted(Wnd* w);

// Text helpers.
QString ToQ(const std::u16string& s);
QString ToQ(LPCTSTR s);
std::u16string FromQ(const QString& s);
int CopyOut(const std::u16string& text, LPTSTR buffer, int size);
// "&File" as Qt shows it on a label: one '&' less.
QString StripMnemonic(const QString& s);

// Dialog helpers (dialog.cpp).
LRESULT DefDlgProcImpl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool IsDialogWindow(Wnd* w);

// The IP-address control (ipaddress.cpp).
QWidget* MakeIpAddress(Wnd* w, QWidget* parent);
LRESULT IpAddressProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

// Tooltips (controls.cpp): a tooltip request on a window's widget.
bool HandleToolTipEvent(Wnd* w, QWidget* widget, QEvent* e);
void ForgetToolWindow(HWND hwnd);

// Timers (timers.cpp).
void KillAllTimers(HWND hwnd);

// IPC (ipc.cpp): the window list of this process changed (create, destroy, title).
void PublishTopLevelWindows();
// The process of the cross-process message being handled on this thread, 0 outside one.
uint32_t CurrentMessageSenderPid();
LRESULT RemoteSend(Wnd* proxy, UINT msg, WPARAM wParam, LPARAM lParam, UINT timeoutMs, bool* ok);
bool RemotePost(Wnd* proxy, UINT msg, WPARAM wParam, LPARAM lParam);
bool BroadcastRemote(UINT msg, WPARAM wParam, LPARAM lParam, bool post, UINT timeoutMs);
HWND FindRemoteWindow(LPCTSTR className, LPCTSTR windowName);
std::u16string RegisteredMessageName(UINT msg);  // empty for unregistered numbers

// Runs `fn` on the UI thread and waits for it (at once when called there).
LRESULT RunOnUiThread(const std::function<LRESULT()>& fn, UINT timeoutMs, bool* ok);

// ClipCursor (shell.cpp): moves a screen point into the clip rectangle; false
// when no clip is set.
bool ClampToCursorClip(QPoint* global);

// The message loop (app.cpp).
void WakeQueue();
bool QuitRequested();

}  // namespace platform::ui::detail
