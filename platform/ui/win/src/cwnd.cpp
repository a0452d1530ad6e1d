// CWnd: the attached object's message dispatch, reflection and wrappers.
#include <QApplication>
#include <QScreen>
#include <map>

#include "platform/ui/app.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wnd.h"
#include "wnd_impl.h"

namespace platform::ui::detail {
const MSG* CurrentMessage();
void SetCurrentMessage(const MSG* m);
}  // namespace platform::ui::detail

using namespace platform::ui::detail;

namespace {
// The message a CWnd handler is answering, for Default(). Set by AfxWndProc;
// a stack frame per nested message, no allocation.
struct CurrentFrame {
  MSG msg;
  const MSG* saved;
};
}  // namespace

LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Wnd* w = Lookup(hwnd);
  if (!w) return 0;
  CWnd* c = w->cwnd;
  if (!c) return w->cls ? CallWindowProc(w->cls->proc, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
  CurrentFrame f{MSG{hwnd, msg, wParam, lParam, 0, {0, 0}}, CurrentMessage()};
  SetCurrentMessage(&f.msg);
  const LRESULT r = c->WindowProc(msg, wParam, lParam);
  SetCurrentMessage(f.saved);
  return r;
}

namespace {
// The wrapper of a window without an object has the class that matches the
// window's class, so that the usual (CComboBox*)GetDlgItem(id) is an object of
// that type.
CWnd* NewWrapperFor(const std::u16string& cls) {
  const QString c = ToQ(cls);
  auto is = [&c](const char16_t* name) { return c.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0; };
  if (is(WC_BUTTON)) return new CButton;
  if (is(WC_STATIC)) return new CStatic;
  if (is(WC_EDIT)) return new CEdit;
  if (is(WC_COMBOBOX)) return new CComboBox;
  if (is(WC_LISTBOX)) return new CListBox;
  if (is(PROGRESS_CLASS)) return new CProgressCtrl;
  if (is(TRACKBAR_CLASS)) return new CSliderCtrl;
  if (is(UPDOWN_CLASS)) return new CSpinButtonCtrl;
  if (is(WC_TABCONTROL)) return new CTabCtrl;
  if (is(DATETIMEPICK_CLASS)) return new CDateTimeCtrl;
  if (is(MONTHCAL_CLASS)) return new CMonthCalCtrl;
  if (is(TOOLTIPS_CLASS)) return new CToolTipCtrl;
  if (is(WC_DIALOG)) return new CDialog;
  return new CWnd;
}
}  // namespace

CWnd::CWnd() = default;

// One running CWnd::RunModalLoop, on the stack of its call.
struct CWndModalLoop {
  CWndModalLoop* outer = nullptr;  // the loop of the same window this one runs inside
  bool ended = false;
  bool objectGone = false;  // the CWnd was deleted while the loop ran
  int result = -1;
};

CWnd::~CWnd() {
  // Loops still running for this object end without touching it again.
  for (CWndModalLoop* l = m_modalLoop; l; l = l->outer) l->objectGone = true;
  m_modalLoop = nullptr;
  if (m_hWnd && Lookup(m_hWnd)) {
    Wnd* w = Lookup(m_hWnd);
    if (w->cwnd == this) {
      // The object goes away first: the window is destroyed without calling into it.
      w->cwnd = nullptr;
      w->proc = m_pfnSuper ? m_pfnSuper : (w->cls ? w->cls->proc : &::DefWindowProc);
      const HWND h = m_hWnd;
      m_hWnd = nullptr;
      ::DestroyWindow(h);
    } else if (w->temp != this) {
      m_hWnd = nullptr;
    }
  }
}

HWND CWnd::GetSafeHwnd() const {
  const CWnd* self = this;
  return reinterpret_cast<uintptr_t>(self) == 0 ? nullptr : m_hWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  return w ? w->cwnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w) return nullptr;
  if (w->cwnd) return w->cwnd;
  if (!w->temp) {
    w->temp = NewWrapperFor(w->cls ? w->cls->name : std::u16string());
    w->temp->m_hWnd = hwnd;
  }
  return w->temp;
}

const MSG* CWnd::GetCurrentMessage() { return CurrentMessage(); }

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param) {
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs{param, nullptr, menuOrId, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                  className, exStyle};
  if (!PreCreateWindow(cs)) return FALSE;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  SetPendingCWnd(this);
  HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                            cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  SetPendingCWnd(nullptr);
  return h ? TRUE : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::SubclassWindow(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || w->cwnd || m_hWnd) return FALSE;
  m_pfnSuper = w->proc;
  w->proc = &AfxWndProc;
  w->cwnd = this;
  m_hWnd = hwnd;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  Wnd* w = Lookup(m_hWnd);
  if (!w || w->cwnd != this) return nullptr;
  w->proc = m_pfnSuper ? m_pfnSuper : w->cls->proc;
  w->cwnd = nullptr;
  m_pfnSuper = nullptr;
  return std::exchange(m_hWnd, nullptr);
}

BOOL CWnd::Attach(HWND hwnd) {
  if (m_hWnd || !Lookup(hwnd)) return FALSE;
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  Wnd* w = Lookup(m_hWnd);
  if (w && w->cwnd == this) {
    w->proc = m_pfnSuper ? m_pfnSuper : w->cls->proc;
    w->cwnd = nullptr;
  }
  return std::exchange(m_hWnd, nullptr);
}

void CWnd::PostNcDestroy() {}

int CWnd::RunModalLoop(DWORD flags) {
  const HWND hwnd = m_hWnd;
  if (!hwnd || !::IsWindow(hwnd)) return -1;
  CWndModalLoop loop;
  loop.outer = m_modalLoop;
  m_modalLoop = &loop;
  if ((flags & MLF_SHOWONIDLE) && !::IsWindowVisible(hwnd)) {
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    ::UpdateWindow(hwnd);
  }
  PushModalLoopWindow(hwnd);  // keys meant for a window it disabled come here
  const bool notQuit = platform::ui::RunModalLoop([&] {
    if (loop.objectGone || loop.ended || !::IsWindow(hwnd)) return true;
    // Only the innermost loop of the window asks the object.
    return m_modalLoop == &loop && !ContinueModal();
  });
  PopModalLoopWindow(hwnd);
  if (loop.objectGone) return loop.ended && notQuit ? loop.result : -1;
  m_modalLoop = loop.outer;
  if (!notQuit) return -1;
  if (!loop.ended) loop.result = -1;  // window destroyed or ContinueModal said no
  m_nModalResult = loop.result;
  return loop.result;
}

BOOL CWnd::ContinueModal() { return m_modalLoop && !m_modalLoop->ended; }

void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  if (m_modalLoop && !m_modalLoop->ended) {
    m_modalLoop->ended = true;
    m_modalLoop->result = result;
  }
  // Wakes the loop so that it sees the end at once.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::PostMessage(m_hWnd, WM_NULL, 0, 0);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return 0;
  return m_pfnSuper ? m_pfnSuper(m_hWnd, message, wParam, lParam) : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const MSG* m = CurrentMessage();
  if (!m || m->hwnd != m_hWnd) return 0;
  return DefWindowProc(m->message, m->wParam, m->lParam);
}

namespace {
// The child control behind a notification, when it has a CWnd that may take it back.
CWnd* ReflectTarget(HWND child) {
  Wnd* w = Lookup(child);
  return w ? w->cwnd : nullptr;
}
inline CPoint PointOf(LPARAM l) { return CPoint(static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))); }
}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_CREATE: *result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_NCDESTROY: OnNcDestroy(); return TRUE;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))); return TRUE;
    case WM_MOVE: OnMove(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND: *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;
    case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return TRUE;
    case WM_COPYDATA:
      *result = OnCopyData(FromHandle(reinterpret_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
      return TRUE;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); return TRUE;
    case WM_MOUSEWHEEL:
      *result = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
      return TRUE;
    case WM_SETCURSOR:
      *result = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), PointOf(lParam)); return TRUE;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const HWND bar = reinterpret_cast<HWND>(lParam);
      if (CWnd* child = ReflectTarget(bar); child && child->OnChildNotify(message, wParam, lParam, result)) return TRUE;
      if (message == WM_HSCROLL)
        OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(bar));
      else
        OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(bar));
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
      if (dis && dis->CtlType != ODT_MENU)
        if (CWnd* child = ReflectTarget(dis->hwndItem); child && child->OnChildNotify(message, wParam, lParam, result)) {
          *result = TRUE;
          return TRUE;
        }
      OnDrawItem(static_cast<int>(wParam), dis);
      *result = TRUE;
      return TRUE;
    }
    case WM_MEASUREITEM: {
      // Owner-drawn list items ask their control first (reflection), as drawing does.
      auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
      if (mis && mis->CtlType != ODT_MENU)
        if (CWnd* child = ReflectTarget(::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID)));
            child && child->OnChildNotify(message, wParam, lParam, result)) {
          *result = TRUE;
          return TRUE;
        }
      return FALSE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      const HWND ctl = reinterpret_cast<HWND>(lParam);
      if (CWnd* child = ReflectTarget(ctl); child && child != this && child->OnChildNotify(message, wParam, lParam, result))
        return TRUE;
      *result = reinterpret_cast<LRESULT>(
          OnCtlColor(reinterpret_cast<HDC>(wParam), FromHandle(ctl), message - WM_CTLCOLORMSGBOX));
      return TRUE;
    }
    case WM_COMMAND:
      if (OnCommand(wParam, lParam)) {
        *result = 0;
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      LRESULT r = 0;
      if (OnNotify(wParam, lParam, &r)) {
        *result = r;
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND child = reinterpret_cast<HWND>(lParam);
  if (child) {
    LRESULT r = 0;
    if (CWnd* c = ReflectTarget(child); c && c != this && c->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
  }
  return FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->hwndFrom)
    if (CWnd* c = ReflectTarget(hdr->hwndFrom); c && c != this && c->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
      return TRUE;
  return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnDropFiles(HDROP drop) {
  Default();
  DragFinish(drop);
}
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
HBRUSH CWnd::OnCtlColor(HDC, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  HWND after = nullptr;
  const uintptr_t v = reinterpret_cast<uintptr_t>(insertAfter);
  // MFC passes the special positions as pseudo CWnd pointers (&CWnd::wndTop ...);
  // here they are the HWND_ values cast to a pointer.
  if (v == 0 || v == 1 || v == static_cast<uintptr_t>(-1) || v == static_cast<uintptr_t>(-2))
    after = reinterpret_cast<HWND>(v);
  else
    after = insertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

void CWnd::ClientToScreen(LPRECT r) const {
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(LPRECT r) const {
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT me{};
  ::GetWindowRect(m_hWnd, &me);
  RECT area{};
  HWND ref = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  if (GetStyle() & WS_CHILD) {
    ::GetClientRect(ref, &area);
  } else if (ref && ::IsWindowVisible(ref)) {
    ::GetWindowRect(ref, &area);
  } else if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    area = RECT{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  }
  const int w = me.right - me.left, h = me.bottom - me.top;
  const int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  const DWORD old = GetStyle();
  const DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(now));
  if (swpFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
  const DWORD old = GetExStyle();
  const DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(now));
  if (swpFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void CWnd::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep) {
  std::vector<HWND> kids;
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (HWND c : kids) {
    ::SendMessage(c, msg, wParam, lParam);
    if (deep && ::IsWindow(c)) FromHandle(c)->SendMessageToDescendants(msg, wParam, lParam, TRUE);
  }
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) { return ::MessageBox(m_hWnd, text, caption, type); }

BOOL CResourceException::GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!text || max == 0) return FALSE;
  static const char16_t kMessage[] = u"A required resource was unavailable.";
  UINT i = 0;
  for (; i + 1 < max && kMessage[i]; ++i) text[i] = kMessage[i];
  text[i] = 0;
  return TRUE;
}

void AfxThrowResourceException() { throw new CResourceException(); }

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON) {
  static std::map<std::tuple<UINT, HCURSOR, HBRUSH>, std::u16string> names;
  auto key = std::make_tuple(classStyle, cursor, background);
  auto it = names.find(key);
  if (it != names.end()) return it->second.c_str();
  std::u16string name = u"Afx:" + FromQ(QString::number(names.size())) + u":" + FromQ(QString::number(classStyle, 16));
  WNDCLASS wc{};
  wc.style = classStyle;
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.lpszClassName = name.c_str();
  ::RegisterClass(&wc);
  return names.emplace(key, std::move(name)).first->second.c_str();
}
