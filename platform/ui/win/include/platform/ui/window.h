#pragma once
// Windows and messages in the Win32 shape. A window is a handle (HWND) with a
// class, a window procedure, a parent or owner, an id, a rectangle, a text and
// styles. All windows of a process live on its UI thread (the thread that runs
// the Qt application); other threads reach them only through SendMessage,
// SendMessageTimeout and PostMessage.
//
// Handles are 32-bit values, never reused for a while after a window is
// destroyed (IsWindow of a stale handle is FALSE). A handle returned by
// FindWindow may name a window of another of the system's processes: messages
// sent or posted to it travel over a local socket (WM_COPYDATA's data and
// registered messages keep their meaning; other messages carry their 32-bit
// wParam/lParam as numbers).
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

// ---- classes ---------------------------------------------------------------
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // erased with by DefWindowProc's WM_ERASEBKGND; may be (HBRUSH)(COLOR_x + 1)
  LPCTSTR lpszMenuName;
  LPCTSTR lpszClassName;
};
using WNDCLASSEX = WNDCLASS;

// Registers a window class; returns a non-zero atom, 0 when the name is taken
// by a class with another procedure.
PLATFORM_API WORD RegisterClass(const WNDCLASS* wc);
PLATFORM_API BOOL UnregisterClass(LPCTSTR className, HINSTANCE instance);
PLATFORM_API BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, WNDCLASS* out);
// Class name of a window (the built-in controls answer "Button", "Edit", ...).
PLATFORM_API int GetClassName(HWND hwnd, LPTSTR buffer, int size);

// ---- creation and destruction ------------------------------------------------
// `menuOrId` is the control id for a WS_CHILD window. The window gets
// WM_CREATE (returning -1 fails the creation) and, when visible, WM_SHOWWINDOW.
PLATFORM_API HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                                 LPVOID param);
inline HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}
// Destroys the window and its children at once: WM_DESTROY (parent first),
// then WM_NCDESTROY (children first); the handle is invalid on return.
PLATFORM_API BOOL DestroyWindow(HWND hwnd);
PLATFORM_API BOOL IsWindow(HWND hwnd);

// ---- the window procedure --------------------------------------------------
PLATFORM_API LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
PLATFORM_API LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
inline LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}
// Named properties.
PLATFORM_API BOOL SetProp(HWND hwnd, LPCTSTR name, HANDLE data);
PLATFORM_API HANDLE GetProp(HWND hwnd, LPCTSTR name);
PLATFORM_API HANDLE RemoveProp(HWND hwnd, LPCTSTR name);

// ---- messages --------------------------------------------------------------
// On the UI thread: calls the window procedure at once. From another thread:
// queues the call for the UI thread and blocks until it was handled.
PLATFORM_API LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// As SendMessage, but gives up after `timeoutMs` (returns 0 with
// GetLastError() == ERROR_TIMEOUT; the message may still be handled later).
// HWND_BROADCAST sends to every top-level window of every process of the system.
PLATFORM_API LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags,
                                        UINT timeoutMs, DWORD_PTR* result);
// Queues the message for the window's thread, in order; any thread may post.
// A null hwnd posts a thread message (seen by PreTranslateMessage only).
PLATFORM_API BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATFORM_API void PostQuitMessage(int exitCode);
// Returns the same number in 0xC000..0xFFFF for the same name (case-insensitive).
PLATFORM_API UINT RegisterWindowMessage(LPCTSTR name);
// Sends a WM_NOTIFY/WM_COMMAND from `child` to its parent as controls do.
PLATFORM_API LRESULT SendNotifyToParent(HWND child, UINT code);
// Time of the message being handled and cursor position (GetMessageTime/Pos).
PLATFORM_API LONG GetMessageTime();
PLATFORM_API DWORD GetMessagePos();
// Whether the current message handler was reached by a cross-thread SendMessage.
PLATFORM_API BOOL InSendMessage();
// The process that sent the message being handled: while a message from
// another process of the system runs, that process's id as the kernel
// reported it for the connection (not a value the sender wrote); otherwise
// this process's own id.
PLATFORM_API DWORD GetMessageSenderProcessId();
// Sends without waiting for another process: windows of this process (on the
// UI thread) are called at once, windows of other processes get the message
// posted. HWND_BROADCAST reaches every top-level window of every process.
// Not for WM_COPYDATA. FALSE for a missing window.
PLATFORM_API BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Removes a posted message from the queue (PM_REMOVE) after letting the UI
// thread's pending events run; the message is not dispatched.
PLATFORM_API BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Dispatches a message to its window procedure (after PeekMessage/GetMessage).
PLATFORM_API LRESULT DispatchMessage(const MSG* msg);
PLATFORM_API BOOL TranslateMessage(const MSG* msg);

// ---- timers ----------------------------------------------------------------
// Sets (or resets) timer `id` of the window: WM_TIMER(id, proc) every
// `elapseMs`. Returns id, 0 on failure. A one-shot timer kills itself in its handler.
PLATFORM_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
PLATFORM_API BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- relations -------------------------------------------------------------
PLATFORM_API HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a popup
PLATFORM_API HWND SetParent(HWND hwnd, HWND newParent);
PLATFORM_API HWND GetWindow(HWND hwnd, UINT relation);
PLATFORM_API HWND GetAncestor(HWND hwnd, UINT flags);
PLATFORM_API HWND GetDlgItem(HWND parent, int id);
PLATFORM_API int GetDlgCtrlID(HWND hwnd);
PLATFORM_API BOOL IsChild(HWND parent, HWND hwnd);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Children and their descendants in z-order (top first); stops when proc returns FALSE.
PLATFORM_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// Top-level windows of this process.
PLATFORM_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
// A top-level window by class and/or title (null = any) among the windows of
// every process of the system (same user); may return a handle of another process.
PLATFORM_API HWND FindWindow(LPCTSTR className, LPCTSTR windowName);
PLATFORM_API HWND FindWindowEx(HWND parent, HWND childAfter, LPCTSTR className, LPCTSTR windowName);
PLATFORM_API DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

// ---- text ------------------------------------------------------------------
PLATFORM_API BOOL SetWindowText(HWND hwnd, LPCTSTR text);
// Copies at most size-1 units and a NUL; returns the units copied.
PLATFORM_API int GetWindowText(HWND hwnd, LPTSTR buffer, int size);
PLATFORM_API int GetWindowTextLength(HWND hwnd);
PLATFORM_API BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text);
PLATFORM_API UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int size);
PLATFORM_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
PLATFORM_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
PLATFORM_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
PLATFORM_API LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- state -----------------------------------------------------------------
PLATFORM_API BOOL ShowWindow(HWND hwnd, int command);
PLATFORM_API BOOL IsWindowVisible(HWND hwnd);  // visible itself and all its ancestors
PLATFORM_API BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns whether it was disabled
PLATFORM_API BOOL IsWindowEnabled(HWND hwnd);
PLATFORM_API BOOL IsIconic(HWND hwnd);
PLATFORM_API BOOL IsZoomed(HWND hwnd);
PLATFORM_API HWND SetFocus(HWND hwnd);
PLATFORM_API HWND GetFocus();
// Keyboard state of the modifier keys (VK_CONTROL, VK_SHIFT, VK_MENU and their
// left/right forms): the high bit set while the key is down; 0 for other keys.
PLATFORM_API SHORT GetKeyState(int virtualKey);
PLATFORM_API HWND GetActiveWindow();
PLATFORM_API HWND SetActiveWindow(HWND hwnd);
PLATFORM_API BOOL SetForegroundWindow(HWND hwnd);
PLATFORM_API HWND GetForegroundWindow();
PLATFORM_API BOOL BringWindowToTop(HWND hwnd);
PLATFORM_API HWND SetCapture(HWND hwnd);
PLATFORM_API BOOL ReleaseCapture();
PLATFORM_API HWND GetCapture();

// ---- geometry --------------------------------------------------------------
// Positions of child windows are in the parent's client coordinates; of
// top-level windows in screen coordinates. Frames are drawn by the desktop, so
// a top-level window's client rectangle is its whole rectangle.
PLATFORM_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Sends WM_WINDOWPOSCHANGING (the handler may filter), applies, then WM_WINDOWPOSCHANGED
// and WM_MOVE/WM_SIZE for what changed.
PLATFORM_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
PLATFORM_API BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates
PLATFORM_API BOOL GetClientRect(HWND hwnd, LPRECT rect);  // (0, 0, width, height)
PLATFORM_API BOOL ClientToScreen(HWND hwnd, LPPOINT point);
PLATFORM_API BOOL ScreenToClient(HWND hwnd, LPPOINT point);
PLATFORM_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
PLATFORM_API HWND WindowFromPoint(POINT screenPoint);
PLATFORM_API HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

// ---- painting ----------------------------------------------------------------
// Every window draws into its own surface: WM_PAINT handlers draw between
// BeginPaint and EndPaint into the invalid part; GetDC/ReleaseDC draw into the
// surface at any time (shown at once, kept until the area is invalidated).
PLATFORM_API BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
PLATFORM_API BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
PLATFORM_API BOOL ValidateRect(HWND hwnd, LPCRECT rect);
PLATFORM_API BOOL UpdateWindow(HWND hwnd);  // paints the invalid part now
PLATFORM_API BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags);
PLATFORM_API BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
PLATFORM_API HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
PLATFORM_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
PLATFORM_API HDC GetDC(HWND hwnd);
PLATFORM_API HDC GetWindowDC(HWND hwnd);
PLATFORM_API int ReleaseDC(HWND hwnd, HDC hdc);

// ---- extended state ----------------------------------------------------------
// The window's visible shape; the window owns `region` afterwards (null = no shape).
PLATFORM_API int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's shape into `region`; ERROR when it has none.
PLATFORM_API int GetWindowRgn(HWND hwnd, HRGN region);
PLATFORM_API BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
PLATFORM_API BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
PLATFORM_API void DragAcceptFiles(HWND hwnd, BOOL accept);
PLATFORM_API BOOL FlashWindow(HWND hwnd, BOOL invert);
PLATFORM_API BOOL SetMenu(HWND hwnd, HMENU menu);
PLATFORM_API HMENU GetMenu(HWND hwnd);

// ---- scroll bars of a window (WS_HSCROLL / WS_VSCROLL) ----------------------------
// They take the right and bottom edges of the window, outside its client
// rectangle. As on the desktop, a scroll bar does not move by itself: the
// window gets WM_HSCROLL/WM_VSCROLL (lParam 0) and sets the new position.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
PLATFORM_API int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
PLATFORM_API BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
PLATFORM_API int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);  // returns the previous position
PLATFORM_API int GetScrollPos(HWND hwnd, int bar);
PLATFORM_API BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
PLATFORM_API BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max);
PLATFORM_API BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

// WM_MOUSELEAVE once the mouse leaves the window, WM_MOUSEHOVER after it rests
// for dwHoverTime ms (HOVER_DEFAULT: 400); each request reports once.
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
PLATFORM_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);
// Draws the window with its children into `dc` at the DC's origin.
PLATFORM_API BOOL PrintWindow(HWND hwnd, HDC dc, UINT flags);

// WM_DROPFILES: index 0xFFFFFFFF asks for the count; a null buffer for the length.
PLATFORM_API UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size);
PLATFORM_API BOOL DragQueryPoint(HDROP drop, LPPOINT point);
PLATFORM_API void DragFinish(HDROP drop);

namespace platform::ui {

// Creates the process's QApplication when there is none (offscreen when no
// display is set); the calling thread becomes the UI thread. Idempotent.
PLATFORM_API void EnsureApplication();
// Whether the calling thread is the UI thread.
PLATFORM_API bool IsUiThread();
// Whole window text.
PLATFORM_API std::u16string GetWindowTextString(HWND hwnd);
// Draws the window with its children (as a user would see it) into a new
// 32-bit bitmap; release with DeleteObject. Null when hwnd is not a window.
PLATFORM_API HBITMAP GrabWindow(HWND hwnd);
// GrabWindow saved as a PNG file (UTF-8 path).
PLATFORM_API bool SaveWindowPng(HWND hwnd, const std::string& path);
// Number of live windows of this process (leak checks).
PLATFORM_API size_t WindowCount();

}  // namespace platform::ui
