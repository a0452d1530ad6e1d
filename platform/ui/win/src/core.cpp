// Window objects: the handle table, classes, creation and destruction,
// relations, text, state and geometry.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/ui/gdi_qt.h"
#include "platform/ui/gdi.h"
#include "wnd_impl.h"

namespace platform::ui::detail {

// ---- handle table ------------------------------------------------------------
// A handle is (generation << 20) | (slot + 1): 32 bits, so that it travels in
// a DWORD between processes. A freed slot is reused last (FIFO) and with a new
// generation, so a stale handle stays invalid for a long time.
namespace {
// With 20 bits for slot + 1, 12 bits remain for the generation. Slot 4 in generation 3 gives (3 <<
// 20) | 5 = 0x300005. Storing slot + 1 keeps the low bits nonzero, so a value whose low 20 bits
// are zero names no slot.
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
struct Slot {
  Wnd* wnd = nullptr;
  uint32_t generation = 1;
};
// Growing this vector can move its elements, so a Slot reference must not be kept across
// AllocHandle. The Wnd pointers held in the slots are not affected by such a move.
std::vector<Slot> g_slots;
std::deque<uint32_t> g_freeSlots;
std::mutex g_slotMutex;  // held by the UI thread while writing, by other threads while reading
// Windows of this process without a parent. A Wnd is either here or in its parent's children list,
// and CreateWindowEx, SetParent and FinalDestroy must keep the two in step. Remote proxies are in
// neither.
std::vector<Wnd*> g_topLevels;
size_t g_liveCount = 0;
// The map owns the proxies and keeps them, so one pair of process id and remote handle maps to the
// same local HWND each time it is looked up.
std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<Wnd>> g_remoteProxies;  // windows of other processes

inline bool Decode(HWND h, uint32_t& slot, uint32_t& gen) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(h);
  // A value that does not fit in 32 bits cannot come from AllocHandle. Rejecting it here keeps the
  // casts below from cutting it down to something that looks like a real handle.
  if (v == 0 || v > 0xffffffffu) return false;
  slot = (static_cast<uint32_t>(v) & kSlotMask);
  if (slot == 0) return false;
  slot -= 1;
  gen = static_cast<uint32_t>(v) >> kSlotBits;
  return true;
}
}  // namespace

// Turns a handle into its window, or null when the slot was freed or reused since. It takes no
// lock itself, because IsLiveHandle calls it with g_slotMutex held and that mutex is not
// recursive. The returned pointer is good just until the window is destroyed, so callers look the
// handle up again after running a window procedure.
Wnd* Lookup(HWND hwnd) {
  uint32_t slot, gen;
  if (!Decode(hwnd, slot, gen) || slot >= g_slots.size()) return nullptr;
  const Slot& s = g_slots[slot];
  return s.generation == gen ? s.wnd : nullptr;
}

// The UI thread is the one that changes the table, so it can read without the lock. Other threads
// need it, since AllocHandle may be moving the vector at that moment.
bool IsLiveHandle(HWND hwnd) {
  if (IsUiThread()) return Lookup(hwnd) != nullptr;
  std::lock_guard<std::mutex> lock(g_slotMutex);
  return Lookup(hwnd) != nullptr;
}

HWND AllocHandle(Wnd* wnd) {
  std::lock_guard<std::mutex> lock(g_slotMutex);
  uint32_t slot;
  // Freed slots are left to rest until more than 256 are waiting, and the one freed longest ago is
  // taken. So at least 256 later frees lie between freeing a slot and reusing it, unless the
  // 20-bit slot range is used up, when a waiting slot is taken at once.
  if (g_freeSlots.size() > 256 || (g_slots.size() >= kSlotMask - 1 && !g_freeSlots.empty())) {
    slot = g_freeSlots.front();
    g_freeSlots.pop_front();
  } else {
    slot = static_cast<uint32_t>(g_slots.size());
    g_slots.push_back(Slot{});
  }
  Slot& s = g_slots[slot];
  s.wnd = wnd;
  const uint32_t value = (s.generation << kSlotBits) | (slot + 1);
  wnd->handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
  // Proxies take a handle but are not counted, here or in FreeHandle, so WindowCount reports the
  // windows of this process alone. The remote flag must therefore be set before the handle is
  // allocated.
  if (!wnd->remote) ++g_liveCount;
  return wnd->handle;
}

// Freeing a stale or unknown handle does nothing, because the generation is compared first.
// Without that check a second free would put the slot in the queue twice, and two windows could
// end up sharing it.
void FreeHandle(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_slotMutex);
  uint32_t slot, gen;
  if (!Decode(hwnd, slot, gen) || slot >= g_slots.size()) return;
  Slot& s = g_slots[slot];
  if (s.generation != gen) return;
  if (s.wnd && !s.wnd->remote) --g_liveCount;
  s.wnd = nullptr;
  // The generation has 12 bits and skips 0, so it runs 1 to 4095 and then starts at 1 again.
  // Because 0 is not used, a bare integer below 1 << 20, such as 1, decodes to generation 0 and
  // matches no window.
  s.generation = (s.generation + 1) & 0xfff;
  if (s.generation == 0) s.generation = 1;
  g_freeSlots.push_back(slot);
}

// Returns a copy, so that a caller can walk it while windows are created or destroyed. The
// pointers in the copy can still go stale, which is why DestroyWindow turns them into handles
// before it acts on them.
std::vector<Wnd*> TopLevelWindows() { return g_topLevels; }

namespace {
// A stack with the innermost loop last. The same window may appear more than once when its loops
// are nested.
std::vector<HWND> g_modalLoopWindows;
}  // namespace

void PushModalLoopWindow(HWND hwnd) { g_modalLoopWindows.push_back(hwnd); }

void PopModalLoopWindow(HWND hwnd) {
  // The innermost entry of that window: loops end innermost first.
  for (auto it = g_modalLoopWindows.rbegin(); it != g_modalLoopWindows.rend(); ++it)
    if (*it == hwnd) {
      // A reverse iterator's base() points one element past the one it refers to, so it has to be
      // advanced once before conversion. For [A, B, A] and window A, this erases the last element
      // and leaves [A, B].
      g_modalLoopWindows.erase(std::next(it).base());
      return;
    }
}

const std::vector<HWND>& ModalLoopWindows() { return g_modalLoopWindows; }

Wnd* FindRemoteProxy(uint32_t pid, uint32_t handle, bool create) {
  auto it = g_remoteProxies.find({pid, handle});
  if (it != g_remoteProxies.end()) return it->second.get();
  if (!create) return nullptr;
  auto w = std::make_unique<Wnd>();
  w->remote = true;
  w->remotePid = pid;
  w->remoteHandle = handle;
  AllocHandle(w.get());
  return (g_remoteProxies[{pid, handle}] = std::move(w)).get();
}

// ---- classes -------------------------------------------------------------------
namespace {
// Entries are held by pointer so that a ClassEntry keeps its address while the vector grows; each
// Wnd keeps a raw pointer to its class. The function-local static is built on first use, so it
// does not depend on the order in which globals are initialised.
std::vector<std::unique_ptr<ClassEntry>>& Classes() {
  static std::vector<std::unique_ptr<ClassEntry>> classes;
  return classes;
}
// Compares names without regard to case, but folds just A to Z. "BUTTON" equals "Button", while
// accented or other non-ASCII letters must match exactly.
bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}
}  // namespace

ClassEntry* FindClass(const std::u16string& name) {
  EnsureApplication();
  for (auto& c : Classes())
    if (SameName(c->name, name)) return c.get();
  return nullptr;
}

// Appends without looking for an entry of the same name. FindClass returns the first match, so a
// later duplicate would be hidden; RegisterClass checks before it comes here.
ClassEntry* AddClass(std::unique_ptr<ClassEntry> entry) {
  Classes().push_back(std::move(entry));
  return Classes().back().get();
}

// ---- text helpers ----------------------------------------------------------------
QString ToQ(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
QString ToQ(LPCTSTR s) { return s ? QString::fromUtf16(s) : QString(); }
std::u16string FromQ(const QString& s) { return s.toStdU16String(); }
// Copies at most size - 1 characters, ends them with a zero and returns the count without that
// zero. "Hello" into a buffer of 4 stores "Hel" and returns 3. A null buffer or a size below 1
// writes nothing and returns 0.
int CopyOut(const std::u16string& text, LPTSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::copy(text.begin(), text.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}
// Removes the & that marks an access key and turns && into one literal &. "&Save && Exit" becomes
// "Save & Exit"; a lone & at the end is dropped.
QString StripMnemonic(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'&') {
      if (i + 1 < s.size() && s[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += s[i];
  }
  return out;
}

// Milliseconds since the first call, from a clock that does not jump when the system time is set.
// The DWORD wraps after about 49.7 days, so compare times by unsigned subtraction and not with <
// or >.
DWORD NowMs() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

namespace {
// Hands a CWnd to the next CreateWindowEx on this thread. Taking it also clears it, so one CWnd is
// bound to one window, and windows created from inside its handlers do not pick it up again.
thread_local CWnd* t_pendingCWnd = nullptr;
}
void SetPendingCWnd(CWnd* wnd) { t_pendingCWnd = wnd; }
CWnd* TakePendingCWnd() { return std::exchange(t_pendingCWnd, nullptr); }

// ---- geometry helpers ---------------------------------------------------------------
QRect GeometryOf(Wnd* w) {
  if (!w->widget) return QRect();
  return w->widget->geometry();
}

Wnd* TopOf(Wnd* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

// Translates the stored styles into Qt window flags. Children are left alone, since these flags
// would turn their widget into a window of its own. Call it again after changing a style bit that
// is read here.
void ApplyTopLevelFlags(Wnd* w) {
  if (w->parent || !w->widget) return;
  Qt::WindowFlags f = Qt::Window;
  if (w->exStyle & WS_EX_TOOLWINDOW) f = Qt::Tool;
  // A caption is WS_CAPTION whole (WS_BORDER | WS_DLGFRAME); a border alone is no caption.
  if ((w->style & WS_POPUP) && (w->style & WS_CAPTION) != WS_CAPTION) f |= Qt::FramelessWindowHint;
  if (w->exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
  if (w->exStyle & WS_EX_NOACTIVATE) f |= Qt::WindowDoesNotAcceptFocus;
  // setWindowFlags hides the widget, so its visibility is read beforehand and a visible window is
  // shown again afterwards.
  const bool visible = w->widget->isVisible();
  w->widget->setWindowFlags(f);
  if (visible) w->widget->show();
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;
using platform::ui::EnsureApplication;

// The layer's access to CWnd's protected state.
struct CWndAccess {
  static void SetSuper(CWnd* c, WNDPROC p) { c->m_pfnSuper = p; }
};
using platform::ui::IsUiThread;

namespace {
ClassEntry* AddUserClass(const WNDCLASS* wc) {
  auto e = std::make_unique<ClassEntry>();
  e->name = wc->lpszClassName;
  // A class without a procedure gets the default one here, so a window's proc can be copied from
  // its class without a null check. RegisterClass makes the same substitution when it compares
  // procedures.
  e->proc = wc->lpfnWndProc ? wc->lpfnWndProc : &DefWindowProc;
  e->style = wc->style;
  e->cursor = wc->hCursor;
  e->background = wc->hbrBackground;
  e->instance = wc->hInstance;
  return AddClass(std::move(e));
}
}  // namespace

WORD RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpszClassName[0]) return 0;
  // The name counts as taken whatever its case. A repeat with the same procedure reports success
  // and leaves the first entry as it was; a different procedure under that name returns 0.
  if (ClassEntry* existing = FindClass(wc->lpszClassName)) {
    // Registering the same class again (a module loaded twice) keeps the first.
    return existing->proc == (wc->lpfnWndProc ? wc->lpfnWndProc : &DefWindowProc) ? 0xC000 : 0;
  }
  AddUserClass(wc);
  return 0xC000;
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE) {
  // A module's class goes with the module (its procedure goes with it); the
  // layer's own classes and a class that windows still use stay.
  if (!className || !className[0]) return FALSE;
  ClassEntry* c = FindClass(className);
  if (!c || c->builtin) return FALSE;
  {
    // Windows hold a raw pointer to their class, so erasing one in use would leave them dangling.
    // The scan goes over the handle table and not the top-level list, so that child windows count
    // too.
    std::lock_guard<std::mutex> lock(g_slotMutex);
    for (const Slot& s : g_slots)
      if (s.wnd && s.wnd->cls == c) return FALSE;
  }
  auto& classes = Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it)
    if (it->get() == c) {
      classes.erase(it);
      return TRUE;
    }
  return FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR className, WNDCLASS* out) {
  if (!className || !out) return FALSE;
  ClassEntry* c = FindClass(className);
  if (!c) return FALSE;
  *out = WNDCLASS{};
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->hInstance = c->instance;
  // This points into the class entry itself, not to a copy, so it stays valid just until the class
  // is unregistered.
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int size) {
  Wnd* w = Lookup(hwnd);
  if (!w || !w->cls) return 0;
  return CopyOut(w->cls->name, buffer, size);
}

// ---- creation ---------------------------------------------------------------------
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parentHwnd, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  EnsureApplication();
  // Taken before any check can fail. Otherwise a failed creation would leave the CWnd pending, and
  // the next unrelated window on this thread would be bound to it.
  CWnd* pending = TakePendingCWnd();
  if (!IsUiThread() || !className) return nullptr;
  ClassEntry* cls = FindClass(className);
  if (!cls) return nullptr;
  Wnd* parent = nullptr;
  HWND owner = nullptr;
  // A child needs a live parent in this process, or creation fails. For other windows the handle
  // names an owner, which is raised to its top-level window; an unknown or remote owner is ignored
  // and the window is created without one.
  if (style & WS_CHILD) {
    parent = Lookup(parentHwnd);
    if (!parent || parent->remote) return nullptr;
  } else if (parentHwnd) {
    Wnd* o = Lookup(parentHwnd);
    if (o && !o->remote) owner = TopOf(o)->handle;
  }
  auto* w = new Wnd;
  w->cls = cls;
  w->proc = cls->proc;
  w->parent = parent;
  w->owner = owner;
  // WS_VISIBLE is not stored, because the widget holds the real state. GetWindowLongPtr adds the
  // bit back from there, and keeping a second copy would let the two disagree.
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  w->exStyle = exStyle;
  w->text = windowName ? windowName : u"";
  w->instance = instance;
  w->cursor = cls->cursor;
  if (style & WS_CHILD)
    w->id = static_cast<int>(reinterpret_cast<intptr_t>(menuOrId));
  else
    w->menu = menuOrId;
  // The handle must exist before the widget is built and before the first message, since both the
  // factory and the window procedure are given this window.
  AllocHandle(w);

  QWidget* qtParent = parent ? parent->widget : (owner ? Lookup(owner)->widget : nullptr);
  QWidget* widget = cls->factory ? cls->factory(w, qtParent) : CreateGenericWidget(w, qtParent);
  SetupWidget(w, widget);
  // Qt shows every child that was never hidden explicitly together with its
  // parent; a window created without WS_VISIBLE must stay hidden until shown.
  widget->hide();
  if (parent) {
    parent->children.push_back(w);
  } else {
    ApplyTopLevelFlags(w);
    g_topLevels.push_back(w);
  }
  // A default x also replaces y, and a default width also replaces height, whatever the caller
  // passed for them. A top-level window with both defaults starts at 100,100 with 640 by 480; a
  // child starts at 0,0 with 100 by 30.
  if (x == CW_USEDEFAULT) x = y = parent ? 0 : 100;
  if (width == CW_USEDEFAULT) {
    width = parent ? 100 : 640;
    height = parent ? 30 : 480;
  }
  widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
  w->lastRect = widget->geometry();
  if (w->control) w->control->Created(w);
  CreateInitialScrollBars(w);
  // Just a child's widget is disabled in Qt. For a top-level window the style bit alone records
  // the state, as in EnableWindow.
  if ((style & WS_DISABLED) && parent) widget->setEnabled(false);
  if (!parent) widget->setWindowTitle(ToQ(w->text));
  widget->setFocusPolicy((style & WS_TABSTOP) || !parent ? widget->focusPolicy() : widget->focusPolicy());

  // The CWnd is attached before WM_CREATE so that its own handlers receive that message. The class
  // procedure is saved as its super procedure first, and then AfxWndProc takes its place.
  if (pending) {
    const HWND h0 = w->handle;
    pending->m_hWnd = h0;
    CWndAccess::SetSuper(pending, w->proc);
    w->cwnd = pending;
    w->proc = &AfxWndProc;
    pending->PreSubclassWindow();
    // Any call into window code may destroy the window and delete its Wnd. From here on each such
    // call is followed by a fresh lookup by handle, and creation returns null if the window is
    // gone.
    if (!(w = Lookup(h0))) return nullptr;
  }

  const HWND h = w->handle;
  CREATESTRUCT cs{param, instance, menuOrId, parentHwnd, height, width, y, x, static_cast<LONG>(style),
                  windowName, className, exStyle};
  // A return of -1 from WM_CREATE refuses the window. It is already in the lists and has a widget,
  // so it goes through the full DestroyWindow path and not a plain delete.
  if (CallProc(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!(w = Lookup(h))) return nullptr;
  const QRect g = widget->geometry();
  const QSize client = ClientSize(w);
  CallProc(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.width(), client.height()));
  if (!(w = Lookup(h))) return nullptr;
  CallProc(w, WM_MOVE, 0, MAKELPARAM(g.x(), g.y()));
  if (!(w = Lookup(h))) return nullptr;
  // Showing comes after WM_CREATE, WM_SIZE and WM_MOVE, so the window has created its children and
  // laid them out before it can be painted.
  if (style & WS_VISIBLE) ShowWindow(h, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  if (!parent) PublishTopLevelWindows();
  return Lookup(h) ? h : nullptr;
}

namespace {
// Sends WM_DESTROY from the parent down, while the handles and widgets of the tree still exist, so
// a handler can still read its child controls. FinalDestroy later goes the other way, from the
// children up.
void SendDestroy(Wnd* w) {
  const HWND h = w->handle;
  CallProc(w, WM_DESTROY, 0, 0);
  if (!(w = Lookup(h))) return;
  const std::vector<Wnd*> children = w->children;
  for (Wnd* c : children)
    if (Lookup(c->handle) == c) SendDestroy(c);
}

// Cuts the link from each host widget in the tree to its Wnd. The widgets can outlive the Wnds
// when deletion is deferred, and WindowOf then finds null instead of a deleted window. It must run
// before FinalDestroy.
void DetachHosts(Wnd* w) {
  if (w->host) w->host->wnd = nullptr;
  for (Wnd* c : w->children) DetachHosts(c);
}

void FinalDestroy(Wnd* w) {
  // A copy is needed because each child removes itself from w->children as it is destroyed.
  const std::vector<Wnd*> children = w->children;
  for (Wnd* c : children) FinalDestroy(c);
  KillAllTimers(w->handle);
  ForgetToolWindow(w->handle);
  CallProc(w, WM_NCDESTROY, 0, 0);
  // Both CWnd pointers are taken out after WM_NCDESTROY, so the CWnd still receives that last
  // message.
  CWnd* c = std::exchange(w->cwnd, nullptr);
  CWnd* temp = std::exchange(w->temp, nullptr);
  if (w->parent) {
    auto& sib = w->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  } else {
    g_topLevels.erase(std::remove(g_topLevels.begin(), g_topLevels.end(), w), g_topLevels.end());
  }
  // The handle is freed before the CWnd is told, so inside PostNcDestroy the old handle no longer
  // counts as a window.
  FreeHandle(w->handle);
  // A temporary wrapper belongs to the window and is deleted with it; an attached CWnd is not.
  // m_hWnd is cleared first, so that the destructor does not see a handle that is already gone.
  if (temp) {
    temp->m_hWnd = nullptr;
    delete temp;
  }
  if (c) {
    c->m_hWnd = nullptr;
    // An override may delete the object here, as MFC windows commonly do, so c must not be used
    // after this call.
    c->PostNcDestroy();
  }
  delete w;
}
}  // namespace

BOOL DestroyWindow(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !IsUiThread()) return FALSE;
  // Reached when a handler destroys a window whose destruction is already running. It reports
  // success and leaves the work to the outer call, which would otherwise find the Wnd deleted
  // under it.
  if (w->destroying) return TRUE;
  // Owned windows go first. Destroying one destroys the windows it owns in
  // turn, so the list is taken as handles and each looked up again.
  std::vector<HWND> topLevels;
  for (Wnd* o : TopLevelWindows()) topLevels.push_back(o->handle);
  for (HWND h : topLevels)
    if (Wnd* o = Lookup(h); o && o->owner == hwnd) DestroyWindow(h);
  if (!(w = Lookup(hwnd))) return TRUE;
  w->destroying = true;
  const bool topLevel = !w->parent;
  QWidget* widget = w->widget;
  // Handlers run below and may delete the widget themselves. The QPointer then turns null, and the
  // widget is not deleted twice.
  QPointer<QWidget> guard(widget);
  if (widget) widget->hide();
  SendDestroy(w);
  if (!(w = Lookup(hwnd))) return TRUE;
  DetachHosts(w);
  FinalDestroy(w);
  if (guard) {
    // Inside a Qt event the widget may still be on the call stack, so deletion waits for the event
    // loop. Outside one it is deleted at once, and its child widgets go with it.
    if (g_eventDepth > 0) {
      guard->deleteLater();
    } else {
      delete guard.data();
    }
  }
  if (topLevel) PublishTopLevelWindows();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return IsLiveHandle(hwnd) ? TRUE : FALSE; }

// ---- window longs and properties -------------------------------------------------------
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: {
      DWORD s = w->style;
      // isHidden tells whether this window itself was hidden, so a child of a hidden parent still
      // reports WS_VISIBLE. IsWindowVisible is the call that checks the ancestors too.
      if (w->widget && !w->widget->isHidden()) s |= WS_VISIBLE;
      return static_cast<LONG_PTR>(s);
    }
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case DWLP_MSGRESULT: return w->msgResult;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return 0;
  // Read before the change, so that the caller gets the previous value back and can, for example,
  // forward messages to the procedure it replaced.
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      // A zero value is ignored, so a window keeps a callable procedure.
      if (value) w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID: w->id = static_cast<int>(value); break;
    case GWL_STYLE: {
      const DWORD s = static_cast<DWORD>(value);
      // The visible bit is taken out of the stored style and applied to the widget below, and just
      // when it differs from the current state.
      w->style = s & ~static_cast<DWORD>(WS_VISIBLE);
      if (w->widget) {
        if (w->parent) w->widget->setEnabled(!(s & WS_DISABLED));
        if (((s & WS_VISIBLE) != 0) != !w->widget->isHidden()) w->widget->setVisible(s & WS_VISIBLE);
      }
      ApplyTopLevelFlags(w);
      break;
    }
    case GWL_EXSTYLE: {
      const DWORD old_ex = w->exStyle;
      w->exStyle = static_cast<DWORD>(value);
      // The exclusive or leaves the bits that changed, so rewriting the same value does not
      // register for drops again or reset the window flags.
      if ((old_ex ^ w->exStyle) & WS_EX_ACCEPTFILES) DragAcceptFiles(hwnd, (w->exStyle & WS_EX_ACCEPTFILES) != 0);
      if ((old_ex ^ w->exStyle) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW)) ApplyTopLevelFlags(w);
      break;
    }
    case GWLP_USERDATA: w->userData = value; break;
    case DWLP_MSGRESULT: w->msgResult = value; break;
    case GWLP_HWNDPARENT:
      // This index sets the owner of a top-level window and has no effect on a child; a parent is
      // changed through SetParent, which also moves the widget and the list entries.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      break;
    default: return 0;
  }
  return old;
}

BOOL SetProp(HWND hwnd, LPCTSTR name, HANDLE data) {
  Wnd* w = Lookup(hwnd);
  if (!w || !name) return FALSE;
  // An existing entry is overwritten, so a name occurs once in the list. GetProp and RemoveProp
  // rely on that when they stop at the first match.
  for (auto& p : w->props)
    if (p.first == name) {
      p.second = data;
      return TRUE;
    }
  w->props.emplace_back(name, data);
  return TRUE;
}
HANDLE GetProp(HWND hwnd, LPCTSTR name) {
  Wnd* w = Lookup(hwnd);
  if (!w || !name) return nullptr;
  for (auto& p : w->props)
    if (p.first == name) return p.second;
  return nullptr;
}
HANDLE RemoveProp(HWND hwnd, LPCTSTR name) {
  Wnd* w = Lookup(hwnd);
  if (!w || !name) return nullptr;
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->first == name) {
      HANDLE d = it->second;
      w->props.erase(it);
      return d;
    }
  return nullptr;
}

// ---- relations -----------------------------------------------------------------
HWND GetParent(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w) return nullptr;
  // Falls back to the owner when there is no parent. Use GetAncestor with GA_PARENT when an owner
  // must not be taken for a parent.
  return w->parent ? w->parent->handle : w->owner;
}

// Moves a window to another parent, or makes it top-level when newParent is null. A nonnull handle
// that is not a window fails before anything changes. The return value is the old parent, so it is
// null for a former top-level window even on success.
HWND SetParent(HWND hwnd, HWND newParent) {
  Wnd* w = Lookup(hwnd);
  Wnd* p = Lookup(newParent);
  if (!w || w->remote || (newParent && !p)) return nullptr;
  HWND old = w->parent ? w->parent->handle : nullptr;
  if (w->parent) {
    auto& sib = w->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  } else {
    g_topLevels.erase(std::remove(g_topLevels.begin(), g_topLevels.end(), w), g_topLevels.end());
  }
  // Qt hides a widget when its parent changes, so the visibility is saved here and restored after
  // the move.
  const bool visible = !w->widget->isHidden();
  if (p) {
    w->parent = p;
    w->style |= WS_CHILD;
    p->children.push_back(w);
    w->widget->setParent(p->widget);
  } else {
    w->parent = nullptr;
    g_topLevels.push_back(w);
    w->widget->setParent(nullptr);
    ApplyTopLevelFlags(w);
  }
  w->widget->setVisible(visible);
  PublishTopLevelWindows();
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Wnd* w = Lookup(hwnd);
  if (!w) return nullptr;
  const std::vector<Wnd*>& sib = w->parent ? w->parent->children : g_topLevels;
  auto it = std::find(sib.begin(), sib.end(), w);
  switch (relation) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_OWNER: return w->owner;
    case GW_HWNDFIRST: return sib.empty() ? nullptr : sib.front()->handle;
    case GW_HWNDLAST: return sib.empty() ? nullptr : sib.back()->handle;
    case GW_HWNDNEXT:
      return (it == sib.end() || it + 1 == sib.end()) ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return (it == sib.end() || it == sib.begin()) ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
  }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Wnd* w = Lookup(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent->handle : nullptr;
    case GA_ROOT: return TopOf(w)->handle;
    case GA_ROOTOWNER: {
      Wnd* t = TopOf(w);
      while (t->owner && Lookup(t->owner)) t = TopOf(Lookup(t->owner));
      return t->handle;
    }
    default: return nullptr;
  }
}

HWND GetDlgItem(HWND parent, int id) {
  Wnd* p = Lookup(parent);
  if (!p) return nullptr;
  // Searches direct children and not deeper ones. If two share an id, the one earlier in the list
  // is returned, and SetWindowPos can change that order.
  for (Wnd* c : p->children)
    if (c->id == id) return c->handle;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  return w ? w->id : 0;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w) return FALSE;
  for (Wnd* p = w->parent; p; p = p->parent)
    if (p->handle == parent) return TRUE;
  return FALSE;
}

namespace {
bool EnumTree(Wnd* w, WNDENUMPROC proc, LPARAM l) {
  // The callback may destroy or reorder windows, so the handles are copied first. Each is looked
  // up before the callback and again before going into its children.
  const std::vector<HWND> handles = [&] {
    std::vector<HWND> v;
    for (Wnd* c : w->children) v.push_back(c->handle);
    return v;
  }();
  for (HWND h : handles) {
    if (!Lookup(h)) continue;
    // Each window is reported before its children. A false result passes up through all levels and
    // ends the whole walk, though EnumChildWindows still returns TRUE.
    if (!proc(h, l)) return false;
    if (Wnd* c = Lookup(h))
      if (!EnumTree(c, proc, l)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Wnd* w = Lookup(parent);
  if (!w || !proc) return FALSE;
  EnumTree(w, proc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> handles;
  for (Wnd* w : g_topLevels) handles.push_back(w->handle);
  for (HWND h : handles)
    if (Lookup(h) && !proc(h, lParam)) break;
  return TRUE;
}

namespace {
bool TextMatches(const std::u16string& have, LPCTSTR want, bool caseless) {
  // Null matches anything, while an empty string matches just an empty text. FindWindow has to
  // keep the two apart when it passes the request to the UI thread.
  if (!want) return true;
  std::u16string w = want;
  if (!caseless) return have == w;
  if (have.size() != w.size()) return false;
  for (size_t i = 0; i < w.size(); ++i) {
    char16_t a = have[i], b = w[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
    if (a != b) return false;
  }
  return true;
}
}  // namespace

HWND FindWindowEx(HWND parent, HWND childAfter, LPCTSTR className, LPCTSTR windowName) {
  std::vector<Wnd*> list;
  if (parent) {
    Wnd* p = Lookup(parent);
    if (!p) return nullptr;
    list = p->children;
  } else {
    list = g_topLevels;
  }
  // With childAfter given, windows are skipped up to and including it. If it is not in the list
  // the search never starts, and the result is null.
  bool started = childAfter == nullptr;
  for (Wnd* w : list) {
    if (!started) {
      started = w->handle == childAfter;
      continue;
    }
    if (TextMatches(w->cls->name, className, true) && TextMatches(w->text, windowName, false)) return w->handle;
  }
  return nullptr;
}

HWND FindWindow(LPCTSTR className, LPCTSTR windowName) {
  EnsureApplication();
  if (!IsUiThread()) {
    // The window lists belong to the UI thread.
    bool ok = false;
    // The strings are copied so that the lambda does not depend on the caller's buffers. The two
    // flags beside them remember which argument was null, as the copy of a null is an empty
    // string.
    const std::u16string cls = className ? className : u"", title = windowName ? windowName : u"";
    const bool anyClass = !className, anyTitle = !windowName;
    return reinterpret_cast<HWND>(RunOnUiThread(
        [=] {
          return reinterpret_cast<LRESULT>(FindWindow(anyClass ? nullptr : cls.c_str(), anyTitle ? nullptr : title.c_str()));
        },
        10000, &ok));
  }
  // Windows of this process win over those of other processes when both match.
  if (HWND local = FindWindowEx(nullptr, nullptr, className, windowName)) return local;
  return FindRemoteWindow(className, windowName);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Wnd* w = Lookup(hwnd);
  if (!w) return 0;
  if (processId) *processId = w->remote ? w->remotePid : static_cast<DWORD>(QCoreApplication::applicationPid());
  return 1;
}

// ---- text ---------------------------------------------------------------------------
BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
  // The text goes through WM_SETTEXT, so a control or subclass can handle it. Null is sent as an
  // empty string, so handlers get a valid pointer.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Cleared first, so the caller has a valid empty string even if no one answers the message.
  buffer[0] = 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

std::u16string platform::ui::GetWindowTextString(HWND hwnd) {
  const int n = GetWindowTextLength(hwnd);
  if (n <= 0) return {};
  // One extra character leaves room for the terminating zero: a text of length 5 needs 6. The
  // string is then cut to the count really copied, which may differ from the length announced
  // before.
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  const int got = GetWindowText(hwnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowText(c, text) : FALSE;
}
UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int size) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) {
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowText(c, buffer, size));
}
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The same bits print differently by sign: 0xFFFFFFFF becomes "-1" when signed and "4294967295"
  // when not.
  const std::u16string s = isSigned ? FromQ(QString::number(static_cast<int>(value))) : FromQ(QString::number(value));
  return SetDlgItemText(dialog, id, s.c_str());
}
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND c = GetDlgItem(dialog, id);
  if (!c) return 0;
  const QString s = ToQ(platform::ui::GetWindowTextString(c)).trimmed();
  bool ok = false;
  UINT v = 0;
  if (isSigned) {
    const int i = s.toInt(&ok);
    v = static_cast<UINT>(i);
  } else {
    v = s.toUInt(&ok);
  }
  // Text that is not a number, or is out of range, gives 0. The translated flag is what tells that
  // apart from a real 0.
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? v : 0;
}
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessage(c, BM_SETCHECK, check, 0);
  return TRUE;
}
UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // Ids in the range without a control are skipped. A checkId outside the range clears the whole
  // group.
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, msg, wParam, lParam) : 0;
}

// ---- state -------------------------------------------------------------------------
BOOL ShowWindow(HWND hwnd, int command) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget) return FALSE;
  const bool wasVisible = !w->widget->isHidden();
  const bool show = command != SW_HIDE;
  // WM_SHOWWINDOW is sent just on a real change of state. The handler may destroy the window,
  // hence the lookup that follows.
  if (show != wasVisible) {
    CallProc(w, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!(w = Lookup(hwnd))) return wasVisible;
  }
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_SHOWMINNOACTIVE) flags |= SWP_NOACTIVATE;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
  if (!(w = Lookup(hwnd))) return wasVisible;
  // Maximising, minimising and restoring apply to top-level windows. The visibility is tested
  // again because a handler of the position messages may have cancelled the showing.
  if (!w->parent && show && !w->widget->isHidden()) {
    switch (command) {
      case SW_SHOWMAXIMIZED: w->widget->showMaximized(); break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE: w->widget->showMinimized(); break;
      case SW_RESTORE:
      case SW_SHOWNORMAL: w->widget->showNormal(); break;
      default: break;
    }
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  // A proxy has no widget here to ask, so a remote window counts as visible.
  if (!w || w->remote) return w && w->remote;
  for (; w; w = w->parent)
    if (!w->widget || w->widget->isHidden()) return FALSE;
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Nothing is sent when the state is already as asked. Either way the result says whether the
  // window was disabled before the call, not whether the call succeeded.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable)
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  else
    w->style |= WS_DISABLED;
  // A disabled top-level window only stops taking input (see the input
  // translation): Qt would disable the windows it owns along with it.
  if (w->parent) w->widget->setEnabled(enable != FALSE);
  CallProc(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  return (w && !w->remote && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}
BOOL IsIconic(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  return (w && w->widget && w->widget->isMinimized()) ? TRUE : FALSE;
}
BOOL IsZoomed(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  return (w && w->widget && w->widget->isMaximized()) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
  HWND old = GetFocus();
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return old;
  Wnd* top = TopOf(w);
  // Qt gives keyboard focus to a widget once its window is active, so the top-level window is
  // activated first.
  if (top->widget && !top->widget->isActiveWindow()) top->widget->activateWindow();
  w->widget->setFocus(Qt::OtherFocusReason);
  return old;
}

HWND GetFocus() {
  QWidget* f = QApplication::focusWidget();
  if (!f) {
    // With no focus widget in the application, the one remembered by the active window is used.
    if (QWidget* active = QApplication::activeWindow()) f = active->focusWidget();
  }
  return f ? platform::ui::WindowOf(f) : nullptr;
}

HWND GetActiveWindow() {
  QWidget* a = QApplication::activeWindow();
  return a ? platform::ui::WindowOf(a) : nullptr;
}
HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  Wnd* w = Lookup(hwnd);
  if (w && !w->remote) TopOf(w)->widget->activateWindow();
  return old;
}
BOOL SetForegroundWindow(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w) return FALSE;
  if (w->remote) return TRUE;
  TopOf(w)->widget->raise();
  TopOf(w)->widget->activateWindow();
  return TRUE;
}
HWND GetForegroundWindow() { return GetActiveWindow(); }
BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {
HWND g_capture = nullptr;
}
HWND SetCapture(HWND hwnd) {
  HWND old = g_capture;
  Wnd* w = Lookup(hwnd);
  if (w && !w->remote) {
    g_capture = hwnd;
    w->widget->grabMouse();
  }
  return old;
}
BOOL ReleaseCapture() {
  // The captured window may have been destroyed since, so it is looked up before its widget is
  // touched. The variable is cleared in either case.
  if (Wnd* w = Lookup(g_capture)) w->widget->releaseMouse();
  g_capture = nullptr;
  return TRUE;
}
HWND GetCapture() { return Lookup(g_capture) ? g_capture : nullptr; }

// ---- geometry ---------------------------------------------------------------------
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  const QRect before = w->widget->geometry();
  // Fields the caller asked to ignore are filled with the current values, so a
  // WM_WINDOWPOSCHANGING handler sees the real position and size, not zeros.
  if (flags & SWP_NOMOVE) wp.x = before.x(), wp.y = before.y();
  if (flags & SWP_NOSIZE) wp.cx = before.width(), wp.cy = before.height();
  if (!(flags & SWP_NOSENDCHANGING)) {
    CallProc(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Lookup(hwnd))) return FALSE;
  }
  QWidget* wid = w->widget;
  w->inSetPos = true;
  // Uses wp.flags and not the flags argument, so a handler can change the rectangle or stop a move
  // by setting SWP_NOMOVE. Negative sizes become 0.
  QRect target(wp.flags & SWP_NOMOVE ? before.x() : wp.x, wp.flags & SWP_NOMOVE ? before.y() : wp.y,
               wp.flags & SWP_NOSIZE ? before.width() : std::max(0, wp.cx),
               wp.flags & SWP_NOSIZE ? before.height() : std::max(0, wp.cy));
  if (target != before) wid->setGeometry(target);
  if (!(wp.flags & SWP_NOZORDER)) {
    if (wp.hwndInsertAfter == HWND_TOPMOST || wp.hwndInsertAfter == HWND_NOTOPMOST) {
      const bool top = wp.hwndInsertAfter == HWND_TOPMOST;
      // The Qt flags are rebuilt just when the topmost state changes, because setting them hides
      // and shows the window again.
      if (!w->parent && (((w->exStyle & WS_EX_TOPMOST) != 0) != top)) {
        if (top)
          w->exStyle |= WS_EX_TOPMOST;
        else
          w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        ApplyTopLevelFlags(w);
      }
      wid->raise();
    } else if (wp.hwndInsertAfter == HWND_TOP) {
      wid->raise();
      if (w->parent) {
        auto& sib = w->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
        // The front of the children list stands for the top. It is updated with the widget,
        // because GetWindow and ChildWindowFromPoint read the list and not Qt's stacking order.
        sib.insert(sib.begin(), w);
      }
    } else if (wp.hwndInsertAfter == HWND_BOTTOM) {
      wid->lower();
      if (w->parent) {
        auto& sib = w->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
        sib.push_back(w);
      }
    } else if (Wnd* after = Lookup(wp.hwndInsertAfter); after && after->widget && after->parent == w->parent) {
      wid->stackUnder(after->widget);
      if (w->parent) {
        auto& sib = w->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
        // The window is removed first and the position of its new neighbour is searched
        // afterwards, as removal shifts the list. Placing A after C in [A, B, C] gives [B, C],
        // then [B, C, A].
        sib.insert(std::find(sib.begin(), sib.end(), after) + 1, w);
      }
    }
  }
  if (wp.flags & SWP_SHOWWINDOW) {
    if (wp.flags & SWP_NOACTIVATE) wid->setAttribute(Qt::WA_ShowWithoutActivating, true);
    wid->show();
    if (!w->parent && !(wp.flags & SWP_NOACTIVATE)) wid->activateWindow();
  } else if (wp.flags & SWP_HIDEWINDOW) {
    wid->hide();
  }
  w->inSetPos = false;
  const QRect after = wid->geometry();
  w->lastRect = after;
  WINDOWPOS done = wp;
  done.x = after.x(), done.y = after.y(), done.cx = after.width(), done.cy = after.height();
  // Starts from "nothing moved, nothing resized" and clears a flag for what really changed. Going
  // from 100 by 50 to 100 by 80 at the same place leaves SWP_NOMOVE set and SWP_NOSIZE clear, even
  // if the caller asked for a move to the same point.
  done.flags = wp.flags | SWP_NOMOVE | SWP_NOSIZE;
  if (after.topLeft() != before.topLeft()) done.flags &= ~static_cast<UINT>(SWP_NOMOVE);
  if (after.size() != before.size()) {
    done.flags &= ~static_cast<UINT>(SWP_NOSIZE);
    // A new size marks the whole area for repainting with its background, not just the strip that
    // was added.
    w->invalid = QRegion(0, 0, after.width(), after.height());
    w->erasePending = true;
    wid->update();
  }
  CallProc(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Wnd* w = Lookup(hwnd);
  if (!w || !rect || w->remote || !w->widget) return FALSE;
  const QRect g = w->widget->geometry();
  // A child's geometry is relative to its parent's widget and must be mapped to the screen. A
  // top-level geometry is in screen coordinates already. Right and bottom are left plus width and
  // top plus height, so they lie one past the last pixel.
  QPoint tl = w->parent ? w->parent->widget->mapToGlobal(g.topLeft()) : g.topLeft();
  *rect = RECT{tl.x(), tl.y(), tl.x() + g.width(), tl.y() + g.height()};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Wnd* w = Lookup(hwnd);
  if (!w || !rect || w->remote || !w->widget) return FALSE;
  const QSize c = ClientSize(w);
  *rect = RECT{0, 0, c.width(), c.height()};
  return TRUE;
}

namespace {
QPoint Origin(Wnd* w) {  // client origin in screen coordinates
  if (!w->parent) return w->widget->geometry().topLeft();
  return w->widget->mapToGlobal(QPoint(0, 0));
}
}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT p) {
  Wnd* w = Lookup(hwnd);
  if (!w || !p || w->remote) return FALSE;
  const QPoint o = Origin(w);
  p->x += o.x(), p->y += o.y();
  return TRUE;
}
BOOL ScreenToClient(HWND hwnd, LPPOINT p) {
  Wnd* w = Lookup(hwnd);
  if (!w || !p || w->remote) return FALSE;
  const QPoint o = Origin(w);
  p->x -= o.x(), p->y -= o.y();
  return TRUE;
}
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // A null or unknown handle stands for the screen with origin 0,0. With from at 100,50 and to at
  // 30,20 the shift is 70,30, so the point 5,5 becomes 75,35. The result packs the horizontal
  // shift in the low word and the vertical in the high word.
  QPoint a = from && Lookup(from) ? Origin(Lookup(from)) : QPoint();
  QPoint b = to && Lookup(to) ? Origin(Lookup(to)) : QPoint();
  const int dx = a.x() - b.x(), dy = a.y() - b.y();
  for (UINT i = 0; i < count && points; ++i) points[i].x += dx, points[i].y += dy;
  return MAKELONG(dx, dy);
}
HWND WindowFromPoint(POINT pt) {
  QWidget* wid = QApplication::widgetAt(pt.x, pt.y);
  return wid ? platform::ui::WindowOf(wid) : nullptr;
}
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  Wnd* p = Lookup(parent);
  if (!p) return nullptr;
  // Tests direct children in list order, so the front one wins where they overlap; hidden ones are
  // skipped. A point inside the parent but on no child returns the parent, and one outside returns
  // null.
  for (Wnd* c : p->children)
    if (!c->widget->isHidden() && c->widget->geometry().contains(pt.x, pt.y)) return c->handle;
  return QRect(0, 0, p->widget->width(), p->widget->height()).contains(pt.x, pt.y) ? parent : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Wnd* w = Lookup(hwnd);
  // Children have no menu, since CreateWindowEx reads the same argument as their id.
  if (!w || w->parent) return FALSE;
  w->menu = menu;
  return TRUE;
}
HMENU GetMenu(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  return (w && !w->parent) ? w->menu : nullptr;
}

BOOL FlashWindow(HWND hwnd, BOOL) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return FALSE;
  QApplication::alert(TopOf(w)->widget);
  return TRUE;
}

size_t platform::ui::WindowCount() { return g_liveCount; }

QWidget* platform::ui::WidgetOf(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  return (w && !w->remote) ? w->widget : nullptr;
}

HWND platform::ui::WindowOf(QWidget* widget) {
  for (QWidget* x = widget; x; x = x->parentWidget()) {
    if (auto* h = dynamic_cast<HostBase*>(x)) {
      // A host without a Wnd belongs to a window being destroyed. The search ends there with null
      // and does not go on to the parent, which would credit the widget to the wrong window.
      if (h->wnd) return h->wnd->handle;
      return nullptr;
    }
    // Stops at a window boundary, so a Qt popup or dialog that has no host is not taken for the
    // window it was opened from.
    if (x->isWindow()) break;
  }
  return nullptr;
}
