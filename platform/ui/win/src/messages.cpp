// Messages: direct and cross-thread sends, the posted queue, registered
// messages, the default window procedure and the translation of Qt input
// into window messages.
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QUrl>
#include <QWheelEvent>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "platform/base/lasterror.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "wnd_impl.h"

namespace platform::ui::detail {

int g_eventDepth = 0;

namespace {

// A call made by another thread, waiting for the UI thread.
struct SentCall {
  std::function<LRESULT()> fn;  // set for work other than a window message (RunOnUiThread)
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  std::mutex m;
  std::condition_variable cv;
};

struct Queue {
  std::mutex m;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentCall>> sent;
  bool wakePending = false;
};
Queue& Q() {
  static Queue* q = new Queue;  // lives until exit: worker threads may post late
  return *q;
}

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x4b56);

thread_local const MSG* t_currentMsg = nullptr;
thread_local int t_inCrossSend = 0;
LONG g_lastMessageTime = 0;
DWORD g_lastMessagePos = 0;

struct InputFrame {
  HWND hwnd;
  UINT msg;
  bool defaulted;
};
thread_local InputFrame* t_input = nullptr;

}  // namespace

class Pump : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kWakeEvent) return QObject::event(e);
    Drain();
    return true;
  }
  static void Drain();
};

std::atomic<Pump*> g_pump{nullptr};  // made once by the UI thread, read by workers

void WakeQueue() {
  Queue& q = Q();
  {
    std::lock_guard<std::mutex> lock(q.m);
    if (q.wakePending || (q.posted.empty() && q.sent.empty())) return;
    q.wakePending = true;
  }
  if (Pump* p = g_pump.load()) QCoreApplication::postEvent(p, new QEvent(kWakeEvent));
}

namespace {
bool g_quit = false;
int g_quitCode = 0;

void DispatchQueued(MSG& m) {
  t_currentMsg = &m;
  g_lastMessageTime = static_cast<LONG>(m.time);
  g_lastMessagePos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
  if (m.message == WM_QUIT && !m.hwnd) {
    g_quit = true;
    g_quitCode = static_cast<int>(m.wParam);
    QCoreApplication::exit(g_quitCode);
    return;
  }
  if (PreTranslateChain(&m)) return;
  DispatchMessage(&m);
}
}  // namespace

void Pump::Drain() {
  Queue& q = Q();
  size_t budget;
  {
    std::lock_guard<std::mutex> lock(q.m);
    q.wakePending = false;
    budget = q.posted.size();
  }
  // Sent calls go first; posted messages in order, at most those that were
  // queued when this drain began, so that Qt's own events are not starved.
  for (;;) {
    std::shared_ptr<SentCall> call;
    MSG m{};
    bool havePosted = false;
    {
      std::lock_guard<std::mutex> lock(q.m);
      if (!q.sent.empty()) {
        call = std::move(q.sent.front());
        q.sent.pop_front();
      } else if (budget > 0 && !q.posted.empty()) {
        m = q.posted.front();
        q.posted.pop_front();
        --budget;
        havePosted = true;
      } else {
        break;
      }
    }
    if (call) {
      LRESULT r = 0;
      ++t_inCrossSend;
      if (call->fn)
        r = call->fn();
      else if (Wnd* w = Lookup(call->hwnd))
        r = w->remote ? 0 : CallProc(w, call->msg, call->wParam, call->lParam);
      --t_inCrossSend;
      std::lock_guard<std::mutex> lock(call->m);
      call->result = r;
      call->done = true;
      call->cv.notify_all();
    } else if (havePosted) {
      DispatchQueued(m);
    }
  }
  WakeQueue();
}

LRESULT RunOnUiThread(const std::function<LRESULT()>& fn, UINT timeoutMs, bool* ok) {
  *ok = false;
  if (platform::ui::IsUiThread()) {
    *ok = true;
    return fn();
  }
  if (!g_pump) return 0;
  auto call = std::make_shared<SentCall>();
  call->fn = fn;
  {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.m);
    q.sent.push_back(call);
  }
  WakeQueue();
  std::unique_lock<std::mutex> lock(call->m);
  if (timeoutMs == INFINITE)
    call->cv.wait(lock, [&] { return call->done; });
  else if (!call->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return call->done; }))
    return 0;
  *ok = true;
  return call->result;
}

bool QuitRequested() { return g_quit; }
int QuitCode() { return g_quitCode; }
void ClearQuit() { g_quit = false; }

void CreatePump() {
  if (!g_pump) g_pump = new Pump;
  {
    // Messages may have been posted before there was anything to wake.
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.m);
    q.wakePending = false;
  }
  WakeQueue();
}

// ---- registered messages ---------------------------------------------------------------
namespace {
std::mutex g_regMutex;
std::map<std::u16string, UINT>& RegByName() {
  static std::map<std::u16string, UINT> m;
  return m;
}
std::map<UINT, std::u16string>& RegByNumber() {
  static std::map<UINT, std::u16string> m;
  return m;
}
std::u16string Folded(LPCTSTR s) {
  std::u16string r = s;
  for (auto& c : r)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return r;
}
}  // namespace

std::u16string RegisteredMessageName(UINT msg) {
  std::lock_guard<std::mutex> lock(g_regMutex);
  auto it = RegByNumber().find(msg);
  return it == RegByNumber().end() ? std::u16string() : it->second;
}

// ---- PreTranslateMessage chain -----------------------------------------------------------
bool PreTranslateChain(MSG* msg) {
  Wnd* w = Lookup(msg->hwnd);
  const HWND start = msg->hwnd;
  for (; w; w = w->parent) {
    const HWND h = w->handle;
    if (w->cwnd) {
      if (w->cwnd->PreTranslateMessage(msg)) return true;
    } else if (IsDialogWindow(w)) {
      if (IsDialogMessage(h, msg)) return true;
    }
    if (!Lookup(h) || !Lookup(start)) return true;  // destroyed by the handler: nothing left to deliver to
  }
  if (CWinApp* app = AfxGetApp())
    if (app->PreTranslateMessage(msg)) return true;
  return false;
}

bool DeliverInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool* eaten) {
  MSG m{hwnd, msg, wParam, lParam, NowMs(), {}};
  const QPoint cp = QCursor::pos();
  m.pt = POINT{cp.x(), cp.y()};
  g_lastMessageTime = static_cast<LONG>(m.time);
  g_lastMessagePos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
  *eaten = false;
  if (PreTranslateChain(&m)) {
    *eaten = true;
    return false;
  }
  Wnd* w = Lookup(m.hwnd);
  if (!w) {
    *eaten = true;
    return false;
  }
  InputFrame frame{m.hwnd, m.message, false};
  InputFrame* saved = std::exchange(t_input, &frame);
  const MSG* savedMsg = std::exchange(t_currentMsg, &m);
  CallProc(w, m.message, m.wParam, m.lParam);
  t_currentMsg = savedMsg;
  t_input = saved;
  if (!Lookup(hwnd)) {
    *eaten = true;
    return false;
  }
  return frame.defaulted;
}

namespace {
// Controls notify their parent; a pop-up control, which has none, its owner.
HWND NotifyTarget(const Wnd* w) {
  if (!w) return nullptr;
  if (w->parent) return w->parent->handle;
  return w->owner;
}
}  // namespace

void NotifyCommand(Wnd* w, UINT code) {
  HWND target = NotifyTarget(w);
  if (!target) return;
  SendMessage(target, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(w->handle));
}

LRESULT NotifyParent(Wnd* w, NMHDR* hdr, UINT code) {
  HWND target = NotifyTarget(w);
  if (!target) return 0;
  hdr->hwndFrom = w->handle;
  hdr->idFrom = static_cast<UINT_PTR>(w->id);
  hdr->code = code;
  return SendMessage(target, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(hdr));
}

QPoint ClientPosFromLParam(LPARAM l) { return QPoint(static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))); }

const MSG* CurrentMessage() { return t_currentMsg; }
void SetCurrentMessage(const MSG* m) { t_currentMsg = m; }

// ---- Qt input to window messages -------------------------------------------------------
namespace {

// The modifiers of the key event being delivered (GetKeyState); none outside one.
thread_local int g_keyModifiers = -1;
struct ModifierScope {
  explicit ModifierScope(Qt::KeyboardModifiers m) : saved(g_keyModifiers) { g_keyModifiers = static_cast<int>(m); }
  ~ModifierScope() { g_keyModifiers = saved; }
  ModifierScope(const ModifierScope&) = delete;
  ModifierScope& operator=(const ModifierScope&) = delete;
  int saved;
};

UINT VirtualKey(const QKeyEvent* e) {
  const int k = e->key();
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
    if (e->modifiers() & Qt::KeypadModifier && k >= Qt::Key_0 && k <= Qt::Key_9) return VK_NUMPAD0 + (k - Qt::Key_0);
    return static_cast<UINT>(k);
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return (e->modifiers() & Qt::KeypadModifier) ? VK_ADD : 0xBB;
    case Qt::Key_Minus: return (e->modifiers() & Qt::KeypadModifier) ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Period: return (e->modifiers() & Qt::KeypadModifier) ? VK_DECIMAL : 0xBE;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Slash: return (e->modifiers() & Qt::KeypadModifier) ? VK_DIVIDE : 0xBF;
    default: return 0;
  }
}

WPARAM MouseKeys(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  WPARAM w = 0;
  if (b & Qt::LeftButton) w |= MK_LBUTTON;
  if (b & Qt::RightButton) w |= MK_RBUTTON;
  if (b & Qt::MiddleButton) w |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) w |= MK_SHIFT;
  if (m & Qt::ControlModifier) w |= MK_CONTROL;
  return w;
}

HostBase* HostFor(QObject* receiver, QWidget** hostWidget) {
  for (QWidget* x = qobject_cast<QWidget*>(receiver); x; x = x->parentWidget()) {
    if (x->property("kvNonClient").toBool()) return nullptr;  // a window's own scroll bar
    if (auto* h = dynamic_cast<HostBase*>(x)) {
      *hostWidget = x;
      return h->wnd ? h : nullptr;
    }
    if (x->isWindow()) break;
  }
  return nullptr;
}

// Guarded: the widget the mouse was last over may be destroyed since.
QPointer<QWidget> g_cursorTarget;

unsigned long g_activationSeq = 0;

// Whether `t` is an enabled, visible top-level window that `top` owns,
// directly or through windows it owns.
bool IsEnabledPopupOf(Wnd* t, Wnd* top) {
  if (!t || t == top || t->parent || t->remote || !t->widget || !t->widget->isVisible() || (t->style & WS_DISABLED))
    return false;
  int depth = 0;
  for (HWND o = t->owner; o && depth < 64; ++depth) {
    if (o == top->handle) return true;
    Wnd* ow = Lookup(o);
    o = ow ? ow->owner : nullptr;
  }
  return false;
}

// The window that takes the keys and clicks meant for the disabled `top`: of
// the enabled, visible windows `top` owns, the one whose modal loop runs
// (the innermost), else the modal dialog that disabled `top`, else the one
// activated last, else the newest. Null when there is none.
Wnd* EnabledPopupOf(Wnd* top) {
  const std::vector<HWND>& loops = ModalLoopWindows();
  for (auto it = loops.rbegin(); it != loops.rend(); ++it)
    if (Wnd* t = Lookup(*it); IsEnabledPopupOf(t, top)) return t;
  if (Wnd* t = top->disabledBy ? Lookup(top->disabledBy) : nullptr; IsEnabledPopupOf(t, top)) return t;
  const std::vector<Wnd*> tops = TopLevelWindows();
  Wnd* best = nullptr;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (IsEnabledPopupOf(*it, top) && (!best || (*it)->activatedSeq > best->activatedSeq)) best = *it;
  return best;
}

// Hands a key to the focused control of `popup` (its last focused child when
// it is not the active window yet), activating it.
void ForwardKey(Wnd* popup, const QKeyEvent* ke) {
  QWidget* window = popup->widget;
  if (!window->isActiveWindow()) window->activateWindow();
  QWidget* target = window->focusWidget();
  if (!target || target->window() != window->window()) target = window;
  QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->nativeScanCode(), ke->nativeVirtualKey(),
                 ke->nativeModifiers(), ke->text(), ke->isAutoRepeat(), static_cast<quint16>(ke->count()));
  QPointer<QWidget> guard(target);
  QCoreApplication::sendEvent(target, &copy);
  (void)guard;
}

class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ContextMenu:
        break;
      case QEvent::ApplicationPaletteChange:
        // The desktop's colours changed: every top-level window hears of it
        // once, then its child windows, as a frame passes the message on to
        // the controls it holds.
        if (obj == QCoreApplication::instance()) {
          std::vector<HWND> tops;
          for (Wnd* t : TopLevelWindows())
            if (!t->remote) tops.push_back(t->handle);
          for (HWND t : tops) {
            if (!Lookup(t)) continue;
            SendMessage(t, WM_SYSCOLORCHANGE, 0, 0);
            std::vector<HWND> children;
            EnumChildWindows(
                t,
                [](HWND child, LPARAM list) -> BOOL {
                  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
                  return TRUE;
                },
                reinterpret_cast<LPARAM>(&children));
            for (HWND c : children)
              if (Lookup(c)) SendMessage(c, WM_SYSCOLORCHANGE, 0, 0);
          }
        }
        return false;
      default:
        return false;
    }
    QWidget* receiver = qobject_cast<QWidget*>(obj);
    // The same event travelling up to a parent widget after a child ignored it
    // was translated already (events on the stack may share an address, so the
    // receiver must be an ancestor of the previous one too).
    if (e == last_ && lastReceiver_ && receiver && receiver != lastReceiver_ && receiver->isAncestorOf(lastReceiver_))
      return false;
    QWidget* hostWidget = nullptr;
    HostBase* host = HostFor(obj, &hostWidget);
    if (!host) return false;
    last_ = e;
    lastReceiver_ = receiver;
    // Qt's own menu request of a control (after a right click or the menu
    // key): WM_CONTEXTMENU goes through the PreTranslateMessage chain first,
    // and a window there that swallows it keeps the control's menu away.
    if (e->type() == QEvent::ContextMenu) {
      const QPoint g = static_cast<QContextMenuEvent*>(e)->globalPos();
      const HWND h = host->wnd->handle;
      MSG m{h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(g.x(), g.y()), NowMs(), {g.x(), g.y()}};
      return PreTranslateChain(&m);
    }
    // The top-level window is disabled (a modal dialog or box runs over it):
    // it takes no input. Keys meant for it go to the enabled window it owns,
    // which is what disabled it, and a press there activates that window, as
    // the desktop moves the activation of a disabled window to its enabled
    // pop-up. A window manager may leave the disabled owner active when a
    // window in its own modal loop appears over it; without this its edits
    // would never get a key.
    if (Wnd* top = TopOf(host->wnd); top && (top->style & WS_DISABLED)) {
      if (Wnd* popup = EnabledPopupOf(top)) {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
          ForwardKey(popup, static_cast<QKeyEvent*>(e));
        else if (e->type() == QEvent::MouseButtonPress)
          popup->widget->activateWindow();
      }
      return true;
    }
    ++g_eventDepth;
    const bool eat = Translate(host->wnd, hostWidget, qobject_cast<QWidget*>(obj), e);
    --g_eventDepth;
    return eat;
  }

 private:
  static bool Translate(Wnd* w, QWidget* hostWidget, QWidget* receiver, QEvent* e) {
    const HWND h = w->handle;
    bool eaten = false;
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const UINT vk = VirtualKey(ke);
        const bool down = e->type() == QEvent::KeyPress;
        // GetKeyState answers from the modifiers of the key being delivered.
        const ModifierScope modifierScope(ke->modifiers());
        const bool alt = ke->modifiers() & Qt::AltModifier;
        LPARAM lp = 1 | (static_cast<LPARAM>(ke->nativeScanCode() & 0xff) << 16);
        if (alt) lp |= (1 << 29);
        if (ke->isAutoRepeat()) lp |= (1 << 30);
        if (!down) lp |= static_cast<LPARAM>(0xC0000000u);
        bool def = true;
        if (vk) {
          def = DeliverInput(h, down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP), vk, lp,
                             &eaten);
          if (eaten) return true;
        }
        if (down && def && !ke->text().isEmpty()) {
          for (QChar c : ke->text()) {
            def = DeliverInput(h, alt ? WM_SYSCHAR : WM_CHAR, c.unicode(), lp, &eaten);
            if (eaten || !def) return true;
          }
        }
        return !def;
      }
      case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        const QPoint g = we->globalPosition().toPoint();
        const int delta = we->angleDelta().y() ? we->angleDelta().y() : we->angleDelta().x();
        const UINT msg = we->angleDelta().y() ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
        const WPARAM wp = MAKEWPARAM(MouseKeys(we->buttons(), we->modifiers()), static_cast<SHORT>(delta));
        return !DeliverInput(h, msg, wp, MAKELPARAM(g.x(), g.y()), &eaten);
      }
      default: break;
    }
    auto* me = static_cast<QMouseEvent*>(e);
    QPoint p = me->position().toPoint();
    if (receiver && receiver != hostWidget) p = receiver->mapTo(hostWidget, p);
    if (QPoint g = hostWidget->mapToGlobal(p); ClampToCursorClip(&g)) p = hostWidget->mapFromGlobal(g);
    const LPARAM lp = MAKELPARAM(p.x(), p.y());
    WPARAM wp = MouseKeys(me->buttons(), me->modifiers());
    UINT msg = 0;
    const Qt::MouseButton b = me->button();
    const bool dbl = (w->cls->style & CS_DBLCLKS) || w->cls->builtin;
    switch (e->type()) {
      case QEvent::MouseMove: {
        msg = WM_MOUSEMOVE;
        g_cursorTarget = hostWidget;
        const LRESULT handled =
            SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        if (!Lookup(h)) return true;
        (void)handled;
        break;
      }
      case QEvent::MouseButtonPress:
        msg = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
        if (b == Qt::LeftButton) wp |= MK_LBUTTON;
        break;
      case QEvent::MouseButtonRelease:
        msg = b == Qt::LeftButton ? WM_LBUTTONUP : b == Qt::RightButton ? WM_RBUTTONUP : WM_MBUTTONUP;
        break;
      case QEvent::MouseButtonDblClick:
        if (dbl)
          msg = b == Qt::LeftButton ? WM_LBUTTONDBLCLK : b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_MBUTTONDBLCLK;
        else
          msg = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
        break;
      default: return false;
    }
    const bool def = DeliverInput(h, msg, wp, lp, &eaten);
    if (eaten) return true;
    if (def && e->type() == QEvent::MouseButtonRelease && b == Qt::RightButton && Lookup(h)) {
      const QPoint g = me->globalPosition().toPoint();
      SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(g.x(), g.y()));
      if (!Lookup(h)) return true;
    }
    return !def;
  }
  QEvent* last_ = nullptr;
  QPointer<QWidget> lastReceiver_;
};

InputFilter* g_inputFilter = nullptr;
HWND g_focus = nullptr;

void OnFocusChanged(QWidget*, QWidget* now) {
  const HWND newFocus = now ? platform::ui::WindowOf(now) : nullptr;
  const HWND old = g_focus;
  if (newFocus == old) return;
  g_focus = newFocus;
  if (old && Lookup(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(newFocus), 0);
  if (newFocus && Lookup(newFocus)) SendMessage(newFocus, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

}  // namespace

QWidget* CursorTarget() { return g_cursorTarget.data(); }

void InstallInputTranslation(QApplication* app) {
  if (g_inputFilter) return;
  g_inputFilter = new InputFilter;
  app->installEventFilter(g_inputFilter);
  QObject::connect(app, &QApplication::focusChanged, app, &OnFocusChanged);
}

// ---- host widget events ------------------------------------------------------------------
HostBase::~HostBase() {
  if (wnd) {
    // Qt deleted the widget under a live window (its Qt parent went away):
    // the window goes with it, without touching the widget again.
    Wnd* w = wnd;
    wnd = nullptr;
    w->widget = nullptr;
    w->host = nullptr;
    if (Lookup(w->handle) == w) DestroyWindow(w->handle);
  }
}

bool HostBase::HostEvent(QWidget* self, QEvent* e, bool& handled) {
  Wnd* w = wnd;
  if (!w) return false;
  const HWND h = w->handle;
  switch (e->type()) {
    case QEvent::Close: {
      auto* ce = static_cast<QCloseEvent*>(e);
      if (w->destroying) return false;
      ce->ignore();
      ++g_eventDepth;
      SendMessage(h, WM_CLOSE, 0, 0);
      --g_eventDepth;
      handled = true;
      return true;
    }
    case QEvent::Resize:
    case QEvent::Move: {
      if (e->type() == QEvent::Resize && (w->bars[0] || w->bars[1])) LayoutScrollBars(w);
      if (w->inSetPos || self->geometry() == w->lastRect) return false;
      // Moved or resized by the desktop (the user dragging a frame).
      const QRect before = w->lastRect;
      const QRect now = self->geometry();
      w->lastRect = now;
      WINDOWPOS wp{h, nullptr, now.x(), now.y(), now.width(), now.height(), SWP_NOZORDER | SWP_NOACTIVATE};
      if (before.topLeft() == now.topLeft()) wp.flags |= SWP_NOMOVE;
      if (before.size() == now.size()) {
        wp.flags |= SWP_NOSIZE;
      } else {
        w->invalid = QRegion(0, 0, now.width(), now.height());
        w->erasePending = true;
      }
      ++g_eventDepth;
      SendMessage(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
      --g_eventDepth;
      return false;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (!w->parent && e->type() == QEvent::WindowActivate) w->activatedSeq = ++g_activationSeq;
      if (!w->parent) {
        ++g_eventDepth;
        SendMessage(h, WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
        --g_eventDepth;
      }
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* de = static_cast<QDropEvent*>(e);
      if (!w->acceptFiles || !de->mimeData()->hasUrls()) return false;
      de->acceptProposedAction();
      handled = true;
      return true;
    }
    case QEvent::Drop: {
      auto* de = static_cast<QDropEvent*>(e);
      if (!w->acceptFiles || !de->mimeData()->hasUrls()) return false;
      extern HDROP MakeDrop(const QList<QUrl>& urls, QPoint point);
      HDROP drop = MakeDrop(de->mimeData()->urls(), de->position().toPoint());
      de->acceptProposedAction();
      ++g_eventDepth;
      SendMessage(h, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
      --g_eventDepth;
      handled = true;
      return true;
    }
    case QEvent::Leave:
      w->hoverTicket = 0;
      if (w->trackLeave) {
        w->trackLeave = false;
        ++g_eventDepth;
        SendMessage(h, WM_MOUSELEAVE, 0, 0);
        --g_eventDepth;
      }
      return false;
    case QEvent::ToolTip:
      if (HandleToolTipEvent(w, self, e)) {
        handled = true;
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;

// ---- sending and posting ------------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (platform::ui::IsUiThread()) {
    Wnd* w = Lookup(hwnd);
    if (w && !w->remote) return w->proc(hwnd, msg, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
      DWORD_PTR r = 0;
      SendMessageTimeout(hwnd, msg, wParam, lParam, SMTO_NORMAL, 5000, &r);
      return static_cast<LRESULT>(r);
    }
    if (!w) return 0;
    bool ok = false;
    return RemoteSend(w, msg, wParam, lParam, 30000, &ok);
  }
  DWORD_PTR r = 0;
  SendMessageTimeout(hwnd, msg, wParam, lParam, SMTO_NORMAL, INFINITE, &r);
  return static_cast<LRESULT>(r);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result) {
  if (result) *result = 0;
  if (hwnd == HWND_BROADCAST) {
    platform::ui::EnsureApplication();
    if (!platform::ui::IsUiThread()) {
      // Broadcasts go out from the UI thread, which owns the window list.
      bool ok = false;
      RunOnUiThread([=] { return SendMessageTimeout(HWND_BROADCAST, msg, wParam, lParam, flags, timeoutMs, nullptr); },
                    timeoutMs, &ok);
      if (!ok) SetLastError(ERROR_TIMEOUT);
      return ok ? 1 : 0;
    }
    for (Wnd* w : TopLevelWindows()) {
      const HWND h = w->handle;
      if (Lookup(h) == w) CallProc(w, msg, wParam, lParam);
    }
    BroadcastRemote(msg, wParam, lParam, false, timeoutMs);
    return 1;
  }
  if (platform::ui::IsUiThread()) {
    Wnd* w = Lookup(hwnd);
    if (!w) return 0;
    if (w->remote) {
      bool ok = false;
      const LRESULT r = RemoteSend(w, msg, wParam, lParam, timeoutMs, &ok);
      if (result) *result = static_cast<DWORD_PTR>(r);
      return ok ? 1 : 0;
    }
    const LRESULT r = CallProc(w, msg, wParam, lParam);
    if (result) *result = static_cast<DWORD_PTR>(r);
    return 1;
  }
  if (!IsLiveHandle(hwnd) || !g_pump) return 0;
  auto call = std::make_shared<SentCall>();
  call->hwnd = hwnd;
  call->msg = msg;
  call->wParam = wParam;
  call->lParam = lParam;
  {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.m);
    q.sent.push_back(call);
  }
  WakeQueue();
  std::unique_lock<std::mutex> lock(call->m);
  if (timeoutMs == INFINITE) {
    call->cv.wait(lock, [&] { return call->done; });
  } else if (!call->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return call->done; })) {
    SetLastError(ERROR_TIMEOUT);
    return 0;  // the call stays queued (it owns its record) and may still run
  }
  if (result) *result = static_cast<DWORD_PTR>(call->result);
  return 1;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    if (!platform::ui::IsUiThread()) return FALSE;
    for (Wnd* w : TopLevelWindows()) PostMessage(w->handle, msg, wParam, lParam);
    BroadcastRemote(msg, wParam, lParam, true, 1000);
    return TRUE;
  }
  if (hwnd && !IsLiveHandle(hwnd)) return FALSE;
  if (hwnd && platform::ui::IsUiThread()) {
    Wnd* w = Lookup(hwnd);
    if (w->remote) return RemotePost(w, msg, wParam, lParam) ? TRUE : FALSE;
  }
  MSG m{hwnd, msg, wParam, lParam, NowMs(), {0, 0}};
  Queue& q = Q();
  bool wake;
  {
    std::lock_guard<std::mutex> lock(q.m);
    q.posted.push_back(m);
    wake = !q.wakePending;
    q.wakePending = true;
  }
  if (wake) {
    Pump* p = g_pump.load();
    if (!p) return TRUE;  // delivered once the application exists
    QCoreApplication::postEvent(p, new QEvent(kWakeEvent));
  }
  return TRUE;
}

void PostQuitMessage(int exitCode) { PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

UINT RegisterWindowMessage(LPCTSTR name) {
  if (!name || !name[0]) return 0;
  const std::u16string key = Folded(name);
  std::lock_guard<std::mutex> lock(g_regMutex);
  auto it = RegByName().find(key);
  if (it != RegByName().end()) return it->second;
  const UINT n = 0xC000 + static_cast<UINT>(RegByName().size());
  if (n > 0xFFFF) return 0;
  RegByName()[key] = n;
  RegByNumber()[n] = name;
  return n;
}

LONG GetMessageTime() { return g_lastMessageTime; }
DWORD GetMessagePos() { return g_lastMessagePos; }
BOOL InSendMessage() { return t_inCrossSend > 0 ? TRUE : FALSE; }

DWORD GetMessageSenderProcessId() {
  if (const uint32_t pid = CurrentMessageSenderPid()) return pid;
  return static_cast<DWORD>(QCoreApplication::applicationPid());
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) return FALSE;
  if (hwnd == HWND_BROADCAST) {
    if (!platform::ui::IsUiThread()) return PostMessage(hwnd, msg, wParam, lParam);
    for (Wnd* w : TopLevelWindows()) {
      const HWND h = w->handle;
      if (Lookup(h) == w) CallProc(w, msg, wParam, lParam);
    }
    BroadcastRemote(msg, wParam, lParam, true, 1000);
    return TRUE;
  }
  if (!IsLiveHandle(hwnd)) return FALSE;
  if (platform::ui::IsUiThread()) {
    Wnd* w = Lookup(hwnd);
    if (w && !w->remote) {
      CallProc(w, msg, wParam, lParam);
      return TRUE;
    }
  }
  return PostMessage(hwnd, msg, wParam, lParam);
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!platform::ui::IsUiThread() || !msg) return FALSE;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.m);
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (hwnd && it->hwnd != hwnd) continue;
    if ((filterMin || filterMax) && (it->message < filterMin || it->message > filterMax)) continue;
    *msg = *it;
    if (removeFlags & PM_REMOVE) q.posted.erase(it);
    return TRUE;
  }
  return FALSE;
}

LRESULT DispatchMessage(const MSG* m) {
  if (!m || !m->hwnd) return 0;
  Wnd* w = Lookup(m->hwnd);
  if (!w || w->remote) return 0;
  if (m->message == WM_TIMER && m->lParam) {
    reinterpret_cast<TIMERPROC>(m->lParam)(m->hwnd, WM_TIMER, m->wParam, m->time);
    return 0;
  }
  const MSG* saved = std::exchange(t_currentMsg, m);
  const LRESULT r = CallProc(w, m->message, m->wParam, m->lParam);
  t_currentMsg = saved;
  return r;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }  // WM_CHAR comes from the key events themselves

SHORT GetKeyState(int virtualKey) {
  const int held = platform::ui::detail::g_keyModifiers;
  const Qt::KeyboardModifiers m =
      held >= 0 ? Qt::KeyboardModifiers(held) : QGuiApplication::queryKeyboardModifiers();
  Qt::KeyboardModifier wanted = Qt::NoModifier;
  switch (virtualKey) {
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      wanted = Qt::ControlModifier;
      break;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
      wanted = Qt::ShiftModifier;
      break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
      wanted = Qt::AltModifier;
      break;
    default:
      return 0;
  }
  return (m & wanted) ? static_cast<SHORT>(0x8000) : SHORT{0};
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT SendNotifyToParent(HWND child, UINT code) {
  Wnd* w = Lookup(child);
  if (!w || !w->parent) return 0;
  NMHDR hdr{};
  return NotifyParent(w, &hdr, code);
}

// ---- the default window procedure ----------------------------------------------------------
namespace platform::ui::detail {
void ApplyCursorTo(QWidget* widget, HCURSOR cursor);
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (t_input && t_input->hwnd == hwnd && t_input->msg == msg) t_input->defaulted = true;
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return 0;
  switch (msg) {
    case WM_SETTEXT: {
      const std::u16string text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : u"";
      if (!(w->control && w->control->SetText(text))) w->text = text;
      if (!w->parent && w->widget) {
        w->widget->setWindowTitle(ToQ(text));
        PublishTopLevelWindows();
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      std::u16string text;
      if (!(w->control && w->control->GetText(text))) text = w->text;
      return CopyOut(text, reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    }
    case WM_GETTEXTLENGTH: {
      std::u16string text;
      if (!(w->control && w->control->GetText(text))) text = w->text;
      return static_cast<LRESULT>(text.size());
    }
    case WM_SETICON: {
      HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
      HICON old = std::exchange(slot, reinterpret_cast<HICON>(lParam));
      // A top-level window shows its big icon, else its small one, on its frame.
      if (!w->parent && w->widget) {
        HICON shown = w->bigIcon ? w->bigIcon : w->smallIcon;
        const QImage image = shown ? platform::ui::IconImageOf(shown) : QImage();
        w->widget->setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
      if (wParam == ICON_BIG) return reinterpret_cast<LRESULT>(w->bigIcon);
      if (wParam == ICON_SMALL2 && !w->smallIcon) return reinterpret_cast<LRESULT>(w->bigIcon);
      return reinterpret_cast<LRESULT>(w->smallIcon);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls ? w->cls->background : nullptr;
      if (!brush || !wParam) return 0;
      if (reinterpret_cast<uintptr_t>(brush) <= 40) brush = GetSysColorBrush(static_cast<int>(reinterpret_cast<uintptr_t>(brush)) - 1);
      RECT rc{0, 0, w->widget ? w->widget->width() : 0, w->widget ? w->widget->height() : 0};
      FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!wp) return 0;
      if (!(wp->flags & SWP_NOMOVE)) {
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(wp->x, wp->y));
        if (!Lookup(hwnd)) return 0;
      }
      if (!(wp->flags & SWP_NOSIZE)) {
        UINT kind = SIZE_RESTORED;
        if (w->widget && w->widget->isMaximized()) kind = SIZE_MAXIMIZED;
        if (w->widget && w->widget->isMinimized()) kind = SIZE_MINIMIZED;
        const QSize client = ClientSize(w);
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(client.width(), client.height()));
      }
      return 0;
    }
    case WM_SETCURSOR: {
      if (w->parent && SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (!(w = Lookup(hwnd))) return TRUE;
      if (LOWORD(lParam) == HTCLIENT && w->cursor && w->widget) {
        ApplyCursorTo(w->widget, w->cursor);
        return TRUE;
      }
      return FALSE;
    }
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      if (w->widget) w->widget->setFont(platform::ui::FontOf(w->font));
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_CONTEXTMENU:
      if (w->parent) return SendMessage(w->parent->handle, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    case WM_NCLBUTTONDOWN:
      // A press on the "caption" of a frameless window drags the window (the
      // skinned windows send it from their own title areas).
      if (wParam == HTCAPTION && w->widget) {
        QWidget* top = TopOf(w)->widget;
        if (top && top->windowHandle()) top->windowHandle()->startSystemMove();
      }
      return 0;
    case WM_SETREDRAW:
      if (w->widget) {
        w->widget->setUpdatesEnabled(wParam != 0);
        if (wParam) w->widget->update();
      }
      return 0;
    case WM_GETMINMAXINFO:
    case WM_NCDESTROY:
    case WM_DESTROY:
    case WM_CREATE:
    default: return 0;
  }
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* t) {
  if (!t) return FALSE;
  Wnd* w = Lookup(t->hwndTrack);
  if (!w || w->remote || !w->widget) return FALSE;
  if (t->dwFlags & TME_CANCEL) {
    if (t->dwFlags & TME_LEAVE) w->trackLeave = false;
    if (t->dwFlags & TME_HOVER) w->hoverTicket = 0;
    return TRUE;
  }
  if (t->dwFlags & TME_LEAVE) {
    if (!w->widget->underMouse()) {
      // Not over the window: the leave is reported at once, as the desktop does.
      PostMessage(t->hwndTrack, WM_MOUSELEAVE, 0, 0);
    } else {
      w->trackLeave = true;
    }
  }
  if (t->dwFlags & TME_HOVER) {
    static unsigned tickets = 0;
    const unsigned ticket = ++tickets ? tickets : ++tickets;
    w->hoverTicket = ticket;
    const HWND h = t->hwndTrack;
    const int ms = t->dwHoverTime == HOVER_DEFAULT ? 400 : static_cast<int>(std::min<DWORD>(t->dwHoverTime, 0x7fffffff));
    QTimer::singleShot(ms, w->widget, [h, ticket] {
      Wnd* now = Lookup(h);
      if (!now || now->hoverTicket != ticket) return;
      now->hoverTicket = 0;
      const QPoint p = now->widget->mapFromGlobal(QCursor::pos());
      SendMessage(h, WM_MOUSEHOVER, 0, MAKELPARAM(p.x(), p.y()));
    });
  }
  return TRUE;
}
