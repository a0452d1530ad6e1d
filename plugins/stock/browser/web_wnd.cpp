// CxWebWnd: the window that holds one "WebformClass" browser window.
#include "web_wnd.h"

#include "platform/sys/module.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "webform.h"
#include "window_helpers.h"

namespace {

// This module's instance (the plug-in's, or the program's when linked into it).
HINSTANCE ThisModule() {
  // Static, so that its address lies in this module's image and not on the stack; the lookup by
  // address then finds the module that holds this code.
  static const int anchor = 0;
  return reinterpret_cast<HINSTANCE>(platform::ModuleFromAddress(&anchor));
}

}  // namespace

CxWebWnd::CxWebWnd(LPVOID owner) : m_pOwner(owner) {}

CxWebWnd::~CxWebWnd() {
  if (m_hWnd) CxWebWnd::DestroyWindow();
}

BOOL CxWebWnd::Create(CWnd* parent, const RECT* rect, DWORD style, BOOL topmost) {
  // A live window is refused before any field changes, so its recorded frame stays right.
  if (m_hWnd) return FALSE;
  if (!GfxRegisterCustomWndClass(WEB_WND_CLASS_NAME, ThisModule(), CS_HREDRAW | CS_VREDRAW, nullptr)) return FALSE;
  RegisterWebformClass();  // made when the plug-in was loaded; kept here for a program that links this in
  m_hParentWnd = parent ? parent->GetSafeHwnd() : nullptr;
  m_dwStyle = style;
  CRect frame;
  DWORD windowStyle = 0;
  DWORD exStyle = 0;
  // With a parent, the caller's style, rectangle and topmost flag have no effect on the window.
  if (m_hParentWnd) {
    ::GetClientRect(m_hParentWnd, &frame);
    windowStyle = WS_CHILD | WS_VISIBLE;
  } else {
    windowStyle = style ? style : (WS_POPUP | WS_VISIBLE | WS_CAPTION);
    if (topmost) exStyle |= WS_EX_TOPMOST;
    if (rect) {
      frame = *rect;
    } else {
      frame.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
      frame.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
      // A screen above the main one makes the top negative. With a top of -1080 and a height of
      // 2160 the frame runs from 0 to 2160: the height stays whole, since the bottom is worked out
      // afterwards.
      if (frame.top < 0) frame.top = 0;
      frame.right = frame.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
      frame.bottom = frame.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    }
  }
  m_rcFrame = frame;
  m_nWidth = frame.Width();
  m_nHeight = frame.Height();
  if (!CWnd::CreateEx(exStyle, WEB_WND_CLASS_NAME, WEB_WND_CLASS_NAME, windowStyle, frame, parent, 0)) return FALSE;
  return TRUE;
}

BOOL CxWebWnd::DestroyWindow() {
  if (m_hWebWnd) {
    // The child may already be gone, so its handle is tested first. Clearing it keeps OnSize and
    // OnClose from using it.
    if (::IsWindow(m_hWebWnd)) ::DestroyWindow(m_hWebWnd);
    m_hWebWnd = nullptr;
  }
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

BOOL CxWebWnd::PreTranslateMessage(MSG* msg) {
  // Alt+F4 goes to the window at once rather than through the owners' keys.
  if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_F4 &&
      (::GetKeyState(VK_MENU) & 0x8000)) {
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    // TRUE marks the message as handled; the caller would otherwise dispatch it a second time.
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}

LRESULT CxWebWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CWnd::WindowProc(message, wParam, lParam);
}

int CxWebWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The browser window goes to the blank page as it is made.
  m_hWebWnd = ::CreateWindowEx(0, WEBFORM_CLASS_NAME, WEB_WND_BLANK_URL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                               100, 100, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_WEB_WND_BROWSER)),
                               reinterpret_cast<HINSTANCE>(::GetModuleHandle(nullptr)), nullptr);
  // Prepares a content file, so the window's user can send text with Set straight away.
  if (m_hWebWnd) ::SendMessage(m_hWebWnd, WEBFORM_READY, 0, 0);
  // The layered style has to be on before the alpha value can be set.
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(0, m_nAlpha, LWA_ALPHA);
  return 0;
}

void CxWebWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The child is made at 100 by 100 and gets its real size here; a size message may also come
  // before it exists.
  if (m_hWebWnd) ::MoveWindow(m_hWebWnd, 0, 0, cx, cy, TRUE);
}

void CxWebWnd::OnClose() {
  if (m_bHideOnClose) {
    // Leaves the page first, so it does not stay loaded in a hidden window.
    if (m_hWebWnd) ::SetWindowText(m_hWebWnd, WEB_WND_BLANK_URL);
    ShowWindow(SW_HIDE);
    return;
  }
  CWnd::OnClose();
}

BOOL CxWebWnd::OnEraseBkgnd(HDC) { return TRUE; }

// Claims all commands as handled, so the child's notifications stop here.
BOOL CxWebWnd::OnCommand(WPARAM, LPARAM) { return TRUE; }
