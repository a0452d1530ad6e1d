#pragma once
// The launcher's screen windows: two plain cover windows that hide parts of the
// screen (LockScreenWnd, class "ScreenBlockWnd") and the half-transparent
// capture frame (OcrCaptureWnd, class "OcrCaptureWnd") that marks a screen area.
// The main window owns the cover windows, the application the capture windows.
#include <vector>

#include "platform/base/types.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/wnd.h"

#define KV_SCREEN_BLOCK_WND_CLASS u"ScreenBlockWnd"
#define KV_OCR_CAPTURE_WND_CLASS u"OcrCaptureWnd"
#define KV_OCR_CAPTURE_OPACITY 127

// A plain popup with a resizing frame, filled by its class background; a press
// anywhere inside it drags it as a caption would.
class LockScreenWnd : public CWnd, public CObject {
  DECLARE_DYNCREATE(LockScreenWnd)

 public:
  LockScreenWnd();
  // Registers the class and creates the window without a parent: visible,
  // topmost while m_bTopMost is set, at *rect or over the virtual screen (top
  // clamped at 0) when rect is null. FALSE when the class cannot be registered.
  BOOL Create(const RECT* rect);
  using CWnd::Create;

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }

  BOOL m_bTopMost = TRUE;
  RECT m_rcWnd{0, 0, 0, 0};
  int m_nWidth = 0, m_nHeight = 0;
  const TCHAR* m_szClassName = KV_SCREEN_BLOCK_WND_CLASS;
  DWORD m_dwStyle = 0;

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
};

// A layered popup at opacity 127 of 255 that draws only a focus rectangle
// around its client area.
class OcrCaptureWnd : public CWnd, public CObject {
  DECLARE_DYNCREATE(OcrCaptureWnd)

 public:
  OcrCaptureWnd();
  // Registers the class and creates the window without a parent with `style`
  // (0: a visible popup with a resizing frame), topmost while m_bTopMost is
  // set, at *rect or over the virtual screen (top clamped at 0); then makes it
  // layered at KV_OCR_CAPTURE_OPACITY. The creation result.
  BOOL Create(const RECT* rect, DWORD style);
  using CWnd::Create;

  BOOL m_bTopMost = TRUE;
  HBRUSH m_hBrush = nullptr;  // the stock null brush
  BYTE m_nOpacity = KV_OCR_CAPTURE_OPACITY;
  RECT m_rcWnd{0, 0, 0, 0};
  int m_nWidth = 0, m_nHeight = 0;
  DWORD m_dwStyle = 0;
  const TCHAR* m_szClassName = KV_OCR_CAPTURE_WND_CLASS;

 protected:
  void OnPaint() override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
};

// The application's capture windows (start-up makes the first one).
using OcrCaptureWndList = std::vector<OcrCaptureWnd*>;
// The first capture window of the list hidden when visible, shown when hidden;
// nothing for a null or empty list or a first window that was never created.
// True when a window was toggled.
bool ToggleFirstCaptureWnd(const OcrCaptureWndList* list);
// Start-up's capture window: (0, 0, 100, 50), a popup with a resizing frame,
// not visible, appended to `list`. A window that cannot be created is deleted
// and the list stays as it was. The new window, or null.
OcrCaptureWnd* CreateStartupCaptureWnd(OcrCaptureWndList* list);
// Destroys and deletes every window of the list and empties it.
void DestroyCaptureWnds(OcrCaptureWndList* list);
