#pragma once
// CxWebWnd: a popup (or child) window that holds one "WebformClass" browser
// window (control 975) and keeps it filling its client area. Closing it with
// the hide-on-close flag sends the browser back to the blank page and hides
// the window. UI thread only.
#include "platform/ui/wnd.h"

#define WEB_WND_CLASS_NAME u"TARVEL_WEB_WND_AGNET_APP"
#define WEB_WND_BLANK_URL u"about:blank"
#define IDC_WEB_WND_BROWSER 975  // 0x3CF

class CxWebWnd : public CWnd {
 public:
  explicit CxWebWnd(LPVOID owner = nullptr);
  ~CxWebWnd() override;

  // Registers the class and makes the window: with a parent a visible child
  // over the parent's client rectangle; without one a popup with `style`
  // (popup, visible and captioned when 0), topmost when asked, at `rect` or
  // over the whole virtual screen (top at 0 or below). Nonzero when made.
  virtual BOOL Create(CWnd* parent, const RECT* rect, DWORD style, BOOL topmost);
  using CWnd::Create;
  // The browser window first, then this one.
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  HWND m_hParentWnd = nullptr;  // given to Create
  DWORD m_dwStyle = 0;          // given to Create
  LPVOID m_pOwner = nullptr;    // given to the constructor
  BYTE m_nAlpha = 255;          // the layer alpha
  CRect m_rcFrame;              // the frame rectangle
  int m_nWidth = 0;
  int m_nHeight = 0;
  BOOL m_bHideOnClose = TRUE;
  HWND m_hWebWnd = nullptr;  // the child browser window
};
