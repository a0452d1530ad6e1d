#pragma once
// CWnd: a C++ object attached to a window, whose virtual WindowProc receives
// the window's messages and calls the handlers below (On... functions). A
// derived class overrides the handlers it needs; a handler's default calls
// Default(), the procedure the window had before (its class's procedure).
//
// Notifications of child controls (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
// WM_HSCROLL/WM_VSCROLL) are first offered to the child's own CWnd through
// OnChildNotify ("reflection"), then to the parent's OnCommand/OnNotify/...
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/fs/cfile.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

// Flags of CWnd::RunModalLoop. The loop sends neither WM_ENTERIDLE nor
// WM_KICKIDLE, so the first two are accepted for the callers' sake only.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004  // show the window (when hidden) as the loop begins

struct CWndModalLoop;

class PLATFORM_API CWnd {
 public:
  CWnd();
  virtual ~CWnd();  // destroys the window when it is still attached
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }  // NOLINT(google-explicit-constructor)
  // Null for a null CWnd pointer, as the system's code expects.
  HWND GetSafeHwnd() const;

  // The CWnd attached to a window; for a window without one, a wrapper that
  // the window owns (it lives until the window is destroyed and handles no messages).
  static CWnd* FromHandle(HWND hwnd);
  // The attached CWnd only; null when there is none.
  static CWnd* FromHandlePermanent(HWND hwnd);
  // The message being handled on this thread (for Default()).
  static const MSG* GetCurrentMessage();

  // ---- creation ----
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      LPVOID param = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menuOrId, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  // Takes over an existing window's messages (the old procedure becomes Default()).
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  // Attaches without taking the messages.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Called after the last message (WM_NCDESTROY); a heap window may `delete this`.
  virtual void PostNcDestroy();
  // Called by CreateEx before the window exists; may change the class, styles
  // and rectangle. FALSE cancels the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Called once the object is attached to its window, by SubclassWindow (a
  // template's control) and by creation (before WM_CREATE); m_hWnd is set.
  virtual void PreSubclassWindow();

  // ---- messages ----
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The handler dispatch of WindowProc; TRUE when a handler took the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();
  // Called for queued and input messages of this window and its children
  // before they are dispatched, innermost window first; TRUE eats the message.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification this control sent to its parent, offered back to it first.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // ---- modal loop ----
  // Runs a nested message loop for this window until EndModalLoop, and returns
  // the result given there. Loops nest: a loop ended while a loop started
  // inside it still runs returns once the inner one has returned. The loop also
  // ends when the window is destroyed or the object deleted (result -1 unless
  // EndModalLoop came first) and on PostQuitMessage (-1; the quit goes on to
  // the outer loop). -1 at once when there is no window. `flags`: MLF_*.
  int RunModalLoop(DWORD flags = 0);
  // Whether the innermost modal loop of this window goes on; a derived class
  // may end it by returning FALSE.
  virtual BOOL ContinueModal();
  // Ends the innermost modal loop of this window with `result` (kept as
  // m_nModalResult when no loop runs).
  virtual void EndModalLoop(int result);
  int m_nModalResult = -1;

  // ---- handlers (defaults call Default()) ----
  virtual int OnCreate(LPCREATESTRUCT cs);
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnClose();
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(HDC dc);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnWindowPosChanging(WINDOWPOS* pos);
  virtual void OnWindowPosChanged(WINDOWPOS* pos);
  virtual void OnDropFiles(HDROP drop);
  virtual BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
  virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual void OnRButtonUp(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  virtual void OnSetFocus(CWnd* oldWnd);
  virtual void OnKillFocus(CWnd* newWnd);
  virtual void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
  virtual void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
  virtual void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT dis);
  virtual void OnContextMenu(CWnd* wnd, CPoint point);
  virtual void OnSysCommand(UINT id, LPARAM lParam);
  virtual void OnGetMinMaxInfo(MINMAXINFO* info);
  // WM_CTLCOLOR* from a child control about to paint (CTLCOLOR_STATIC, _EDIT ...).
  virtual HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind);

  // ---- window operations ----
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
  }
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
  void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void CenterWindow(CWnd* alternateOwner = nullptr);
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id);
  CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

  void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
  int GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
  std::u16string GetWindowText() const { return platform::ui::GetWindowTextString(m_hWnd); }
  int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
  void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
  int GetDlgItemText(int id, LPTSTR buffer, int size) const {
    return static_cast<int>(::GetDlgItemText(m_hWnd, id, buffer, size));
  }
  std::u16string GetDlgItemText(int id) const { return platform::ui::GetWindowTextString(::GetDlgItem(m_hWnd, id)); }
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const {
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
  }
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
  void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }

  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, msg, wParam, lParam);
  }
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessage(m_hWnd, msg, wParam, lParam);
  }
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendDlgItemMessage(m_hWnd, id, msg, wParam, lParam);
  }
  void SendMessageToDescendants(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr) {
    return ::SetTimer(m_hWnd, id, elapseMs, proc);
  }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
  void ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT r = nullptr, HRGN rgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, r, rgn, flags);
  }
  HDC GetDC() { return ::GetDC(m_hWnd); }
  int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }
  int SetWindowRgn(HRGN rgn, BOOL redraw) { return ::SetWindowRgn(m_hWnd, rgn, redraw); }
  BOOL SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags) {
    return ::SetLayeredWindowAttributes(m_hWnd, key, alpha, flags);
  }
  void DragAcceptFiles(BOOL accept = TRUE) { ::DragAcceptFiles(m_hWnd, accept); }
  void SetFont(HFONT font, BOOL redraw = TRUE) {
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  }
  HFONT GetFont() const { return reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)); }
  // The window's small or big icon (the window does not own it); returns the previous one.
  HICON SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
  }
  HICON GetIcon(BOOL big) const {
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
  }
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = 0);

 protected:
  WNDPROC m_pfnSuper = nullptr;  // the procedure Default() calls; null = ::DefWindowProc
  CWndModalLoop* m_modalLoop = nullptr;  // the innermost modal loop running for this window
  friend struct CWndAccess;
};

// The window procedure that routes a window's messages to its attached CWnd.
PLATFORM_API LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The framework's exception for a window resource that could not be made (a
// window class that failed to register, ...); thrown as a heap object with
// AfxThrowResourceException, released by the catcher with Delete().
class PLATFORM_API CResourceException : public CException {
 public:
  BOOL GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext = nullptr) const override;
};
[[noreturn]] PLATFORM_API void AfxThrowResourceException();

// Registers (once) and returns a window class name for CWnd::Create, as MFC does.
PLATFORM_API LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                         HICON icon = nullptr);
