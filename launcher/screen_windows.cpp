// The cover windows and the capture frame.
#include "screen_windows.h"

#include <algorithm>

#include "platform/sys/resources.h"
#include "platform/ui/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "window_helpers.h"

IMPLEMENT_DYNCREATE(LockScreenWnd, CObject)
IMPLEMENT_DYNCREATE(OcrCaptureWnd, CObject)

namespace {

// The given rectangle, or the virtual screen with its top clamped at 0.
RECT PlacementOf(const RECT* rect) {
  if (rect) return *rect;
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = std::max(0, GetSystemMetrics(SM_YVIRTUALSCREEN));
  return RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool RegisterScreenClass(LPCTSTR name) {
  return GfxRegisterCustomWndClass(name, AfxGetInstanceHandle(), CS_HREDRAW | CS_VREDRAW,
                                   LoadCursor(nullptr, IDC_ARROW)) != 0;
}

}  // namespace

// ---- LockScreenWnd ---------------------------------------------------------------------------------------

LockScreenWnd::LockScreenWnd() = default;

BOOL LockScreenWnd::Create(const RECT* rect) {
  if (!RegisterScreenClass(m_szClassName)) return FALSE;
  m_rcWnd = PlacementOf(rect);
  m_nWidth = m_rcWnd.right - m_rcWnd.left;
  m_nHeight = m_rcWnd.bottom - m_rcWnd.top;
  m_dwStyle = WS_POPUP | WS_VISIBLE | WS_THICKFRAME;
  const DWORD exStyle = m_bTopMost ? WS_EX_TOPMOST : 0;
  return CreateEx(exStyle, m_szClassName, KV_SCREEN_BLOCK_WND_CLASS, m_dwStyle, m_rcWnd, nullptr, 0) ? TRUE
                                                                                                      : FALSE;
}

void LockScreenWnd::OnSize(UINT type, int cx, int cy) {
  m_nWidth = cx;
  m_nHeight = cy;
  CWnd::OnSize(type, cx, cy);
}

void LockScreenWnd::OnWindowPosChanged(WINDOWPOS* pos) {
  if (pos && (pos->flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))) Invalidate(TRUE);
  CWnd::OnWindowPosChanged(pos);
}

void LockScreenWnd::OnLButtonDown(UINT flags, CPoint point) {
  // No caption: a press anywhere moves the window as a caption drag would.
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
  CWnd::OnLButtonDown(flags, point);
}

// ---- OcrCaptureWnd ---------------------------------------------------------------------------------------

OcrCaptureWnd::OcrCaptureWnd() : m_hBrush(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))) {}

BOOL OcrCaptureWnd::Create(const RECT* rect, DWORD style) {
  if (!RegisterScreenClass(m_szClassName)) return FALSE;
  m_rcWnd = PlacementOf(rect);
  m_nWidth = m_rcWnd.right - m_rcWnd.left;
  m_nHeight = m_rcWnd.bottom - m_rcWnd.top;
  m_dwStyle = style ? style : (WS_POPUP | WS_VISIBLE | WS_THICKFRAME);
  const DWORD exStyle = m_bTopMost ? WS_EX_TOPMOST : 0;
  const BOOL created = CreateEx(exStyle, m_szClassName, KV_OCR_CAPTURE_WND_CLASS, m_dwStyle, m_rcWnd, nullptr, 0);
  if (created) {
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(0, m_nOpacity, LWA_ALPHA);
  }
  return created;
}

void OcrCaptureWnd::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    DrawFocusRect(dc, &client);
  }
  EndPaint(m_hWnd, &ps);
}

HBRUSH OcrCaptureWnd::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (kind == CTLCOLOR_DLG) {
    SetBkMode(dc, TRANSPARENT);
    return m_hBrush;
  }
  return CWnd::OnCtlColor(dc, control, kind);
}

bool ToggleFirstCaptureWnd(const OcrCaptureWndList* list) {
  if (!list || list->empty()) return false;
  OcrCaptureWnd* wnd = list->front();
  if (!wnd || !wnd->GetSafeHwnd()) return false;
  wnd->ShowWindow(wnd->IsWindowVisible() ? SW_HIDE : SW_SHOW);
  return true;
}

OcrCaptureWnd* CreateStartupCaptureWnd(OcrCaptureWndList* list) {
  if (!list) return nullptr;
  auto* wnd = new OcrCaptureWnd();
  const RECT rect{0, 0, 100, 50};
  if (!wnd->Create(&rect, WS_POPUP | WS_THICKFRAME)) {
    delete wnd;
    return nullptr;
  }
  list->push_back(wnd);
  return wnd;
}

void DestroyCaptureWnds(OcrCaptureWndList* list) {
  if (!list) return;
  for (OcrCaptureWnd* wnd : *list) {
    if (!wnd) continue;
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
    delete wnd;
  }
  list->clear();
}
