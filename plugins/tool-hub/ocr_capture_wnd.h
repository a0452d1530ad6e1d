#pragma once
// OcrCaptureWnd: the small top-most translucent window that marks one watched
// screen rectangle. The user drags it by its inside to move it and by the
// 10 x 10 grip at the bottom right to size it; every move or size change goes
// to the owner's callback with the client rectangle in screen coordinates.
//
// On Linux the window is a frameless top-most tool window; its alpha is the
// window's opacity and the magenta colour key becomes a mask: only the frame
// ring, the title strip (while the title shows) and the grip belong to the
// window, so a screen copy of the inside shows what lies under it. The frame
// is drawn by the window itself; the client rectangle is the window
// rectangle deflated by the frame width of the style (the layer's metrics).
//
// UI thread only.
#include <string>

#include "platform/ui/dc.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "tool_records.h"

namespace siltra {

// Owner callback: (context, window id, left, top, right, bottom).
using AreaOwnerFn = int (*)(void* ctx, int id, int left, int top, int right, int bottom);

inline constexpr char16_t kAreaWndClass[] = u"OcrCaptureWnd";
inline constexpr COLORREF kAreaKeyColour = 0xFF00FF;
inline constexpr COLORREF kAreaTitleColour = 0x0000FF;
inline constexpr int kAreaGripSize = 10;
inline constexpr size_t kAreaNameChars = 100;

// ---- areawnd (ocr_capture_wnd.cpp)
class OcrCaptureWnd : public CWnd {
 public:
  explicit OcrCaptureWnd(BYTE alpha);
  ~OcrCaptureWnd() override;

  // Nonzero on success (see the header comment); without a parent and with
  // style 0: WS_POPUP | WS_VISIBLE; a null rectangle: the virtual screen.
  BOOL CreateAreaWnd(int id, CWnd* parent, const RECT* rect, DWORD style);
  void SetOwnerCallback(int id, void* ctx, AreaOwnerFn fn);
  void SetAlpha(BYTE alpha);
  void ShowTitle(BOOL show);
  // The name drawn in the title (cut at 100 characters).
  void SetName(const std::u16string& name);
  const std::u16string& Name() const { return m_szName; }
  // The row whose detected-text cell a capture fills (not owned; the owner
  // re-binds it when its list is reloaded).
  void SetRow(CCheckAreaRecord* row) { m_pRow = row; }
  CCheckAreaRecord* Row() const { return m_pRow; }
  // The area rectangle: before creation the one asked for, afterwards the
  // client rectangle in screen coordinates.
  void SetAreaRect(const RECT& rect) { m_rcArea = rect; }
  CRect AreaRect() const { return m_rcArea; }
  // The grip in window coordinates (those of mouse messages): the bottom-right
  // 10 x 10 pixels of the client rectangle, x from its right - 10 to right - 1
  // (likewise y).
  CRect GripRect() const { return m_rcGrip; }
  // The frame width of the window's style (0 without a border).
  int FrameWidth() const;
  static int FrameWidthOf(DWORD style);
  // The window rectangle whose client rectangle is `area` for `style`: an
  // owner that makes a window for a stored area asks for this, so the area
  // the window reports back is the one stored (no shrinking by the frame on
  // every make-and-move).
  static CRect WindowRectForArea(const RECT& area, DWORD style);
  BYTE Alpha() const { return m_nAlpha; }
  bool Sizing() const { return m_bSizing; }
  // The client rectangle in window coordinates (the coordinates of mouse
  // messages): the window deflated by FrameWidth().
  CRect ClientArea() const;
  // The title strip in window coordinates (empty while no title shows): the
  // name's extent plus 2 pixels on each side, within the client rectangle.
  CRect TitleStrip() const;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMove(int x, int y) override;
  void OnSize(UINT type, int cx, int cy) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nWndId = 0;
  BOOL m_bInUse = FALSE;
  BOOL m_bShowTitle = TRUE;
  BOOL m_bTopMost = TRUE;

 private:
  void ReportArea();
  void UpdateGrip();
  void UpdateMask();
  void* m_pOwnerCtx = nullptr;
  AreaOwnerFn m_fnOwner = nullptr;
  CRect m_rcArea{0, 0, 0, 0};
  CRect m_rcGrip{0, 0, 0, 0};
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  bool m_bSizing = false;
  CPoint m_ptLast{0, 0};
  BYTE m_nAlpha = 255;
  DWORD m_dwStyle = 0;
  std::u16string m_szName;
  CCheckAreaRecord* m_pRow = nullptr;
  CFont m_font;  // "Times New Roman", 16
  HCURSOR m_hHand = nullptr;
  HCURSOR m_hSize = nullptr;
};

}  // namespace siltra
