// OcrCaptureWnd: the area window of the screen-area monitor and the name-card
// view (see ocr_capture_wnd.h for the Linux form: frame drawn here, the
// inside masked out of the window).
#include "ocr_capture_wnd.h"

#include <algorithm>
#include <cstdlib>

#include "platform/sys/module.h"
#include "platform/ui/gdi.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "window_helpers.h"

namespace siltra {

namespace {

// This module's instance (the plug-in's, or the program's when linked into it).
HINSTANCE ThisModule() {
  // Only the address matters, not the value: a static lies in the image of the module this code
  // was linked into, so the lookup finds that module.
  static const int anchor = 0;
  return reinterpret_cast<HINSTANCE>(platform::ModuleFromAddress(&anchor));
}

constexpr COLORREF kFrameColour = 0x404040;
constexpr COLORREF kGripBack = 0xFFFFFF;
constexpr COLORREF kGripLines = 0xC0C0C0;  // light, so text recognition reads it as background
constexpr COLORREF kStripBack = 0xFFFFFF;

}  // namespace

OcrCaptureWnd::OcrCaptureWnd(BYTE alpha) : m_nAlpha(alpha) {
  m_hHand = ::LoadCursor(nullptr, IDC_HAND);
  m_hSize = ::LoadCursor(nullptr, IDC_SIZENWSE);
  // The font is made here, before any window exists, because OnCreate and TitleStrip both rely on
  // it.
  m_font.CreateFont(16, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Times New Roman");
}

OcrCaptureWnd::~OcrCaptureWnd() {
  // Destroyed here rather than left to the base class, so that the members and overrides of this
  // class still exist for the messages that destruction sends.
  if (m_hWnd) DestroyWindow();
}

// The thick frame is tested first, so a style with both bits gets the width of the sizing frame.
// The lower limit of 0 keeps a negative metric from turning the deflation in ClientArea into
// growth.
int OcrCaptureWnd::FrameWidthOf(DWORD style) {
  if (style & WS_THICKFRAME) return std::max(0, ::GetSystemMetrics(SM_CXFRAME));
  if (style & WS_BORDER) return std::max(0, ::GetSystemMetrics(SM_CXBORDER));
  return 0;
}

int OcrCaptureWnd::FrameWidth() const { return FrameWidthOf(m_dwStyle); }

// The inverse of the deflation in ClientArea. With a frame width of 1, the area 100, 100 to 200,
// 150 gives the window 99, 99 to 201, 151, whose inside is the area again.
CRect OcrCaptureWnd::WindowRectForArea(const RECT& area, DWORD style) {
  CRect r(area);
  const int fw = FrameWidthOf(style);
  r.InflateRect(fw, fw);
  return r;
}

BOOL OcrCaptureWnd::CreateAreaWnd(int id, CWnd* parent, const RECT* rect, DWORD style) {
  if (m_hWnd) return FALSE;
  m_nWndId = id;
  m_dwStyle = style;
  if (!GfxRegisterCustomWndClass(kAreaWndClass, ThisModule(), CS_HREDRAW | CS_VREDRAW, nullptr)) return FALSE;
  CRect frame;
  DWORD windowStyle = 0;
  DWORD exStyle = 0;
  // A child fills the parent's client area, and both the style and the rectangle passed in are
  // ignored. Its style has no border bits, so its frame width is 0.
  if (parent && parent->GetSafeHwnd()) {
    parent->GetClientRect(&frame);
    windowStyle = WS_CHILD | WS_VISIBLE;
    m_dwStyle = windowStyle;
  } else {
    parent = nullptr;
    windowStyle = style ? style : (WS_POPUP | WS_VISIBLE);
    // Stored before the window exists: FrameWidth, and through it ClientArea and UpdateMask, work
    // from this copy, and a size message may arrive during creation.
    m_dwStyle = windowStyle;
    // A tool window: no task-bar entry; the window layer makes it a Qt tool window.
    exStyle = WS_EX_TOOLWINDOW;
    if (m_bTopMost) exStyle |= WS_EX_TOPMOST;
    if (rect) {
      frame = *rect;
    } else {
      frame.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
      frame.top = std::max(0, ::GetSystemMetrics(SM_YVIRTUALSCREEN));
      frame.right = frame.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
      frame.bottom = frame.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    }
  }
  if (!CWnd::CreateEx(exStyle, kAreaWndClass, kAreaWndClass, windowStyle, frame, parent, 0)) return FALSE;
  // The layered style has to be on before the attributes are set, since that call works on layered
  // windows only.
  ModifyStyleEx(0, WS_EX_LAYERED);
  // The colour key needs a compositor; the mask (UpdateMask) takes its place,
  // so only the alpha goes to the layer.
  ::SetLayeredWindowAttributes(m_hWnd, kAreaKeyColour, m_nAlpha, LWA_ALPHA);
  // The grip comes before the mask, because UpdateMask joins m_rcGrip into the window's shape.
  UpdateGrip();
  UpdateMask();
  return TRUE;
}

// The context is kept as a plain pointer, so it must stay valid for as long as the window can
// move. Until both context and function are set, ReportArea updates m_rcArea but calls nobody.
void OcrCaptureWnd::SetOwnerCallback(int id, void* ctx, AreaOwnerFn fn) {
  m_nWndId = id;
  m_pOwnerCtx = ctx;
  m_fnOwner = fn;
}

void OcrCaptureWnd::SetAlpha(BYTE alpha) {
  m_nAlpha = alpha;
  // Before creation the value is just stored, and CreateAreaWnd applies it.
  if (m_hWnd) ::SetLayeredWindowAttributes(m_hWnd, kAreaKeyColour, m_nAlpha, LWA_ALPHA);
}

void OcrCaptureWnd::ShowTitle(BOOL show) {
  m_bShowTitle = show;
  if (!m_hWnd) return;
  // The title strip is part of the window's shape, so repainting alone is not enough: without a
  // new mask, a title switched on would be clipped away.
  UpdateMask();
  Invalidate(TRUE);
}

void OcrCaptureWnd::SetName(const std::u16string& name) {
  m_szName = name.substr(0, kAreaNameChars);
  if (!m_hWnd) return;
  // The strip is as wide as the text, so a new name changes the shape as well as the picture.
  UpdateMask();
  Invalidate(TRUE);
}

CRect OcrCaptureWnd::ClientArea() const {
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  // The frame is drawn inside what GetClientRect reports, so it has to be taken off here. A window
  // of 120 x 32 with a frame width of 1 gives 1, 1 to 119, 31.
  const int fw = FrameWidth();
  rc.DeflateRect(fw, fw);
  // A window smaller than two frame widths would get crossed edges. With width 1 and frame width
  // 1, left is 1 and right is 0, so right is raised to 1 and the rectangle is empty.
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

// Measures the name afresh on each call. With the client's left edge at 1 and a text 50 pixels
// wide, the strip ends at 1 + 2 + 50 + 2 = 55, or at the client's right edge if that comes first.
CRect OcrCaptureWnd::TitleStrip() const {
  CRect strip(0, 0, 0, 0);
  if (!m_hWnd || !m_bShowTitle || m_szName.empty()) return strip;
  const CRect client = ClientArea();
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return strip;
  // The extent has to be measured in the font OnPaint draws with, or the strip would not fit the
  // text.
  HGDIOBJ old = ::SelectObject(dc, static_cast<HFONT>(m_font));
  SIZE size{0, 0};
  ::GetTextExtentPoint32(dc, reinterpret_cast<LPCWSTR>(m_szName.c_str()), static_cast<int>(m_szName.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  // The text is drawn 2 pixels in from the client's edges.
  strip.SetRect(client.left, client.top, std::min<LONG>(client.right, client.left + 2 + size.cx + 2),
                std::min<LONG>(client.bottom, client.top + 2 + size.cy + 2));
  // An inside without room for the strip gives the same zero rectangle as a hidden title, so
  // callers need just the IsRectEmpty test.
  if (strip.IsRectEmpty()) strip.SetRect(0, 0, 0, 0);
  return strip;
}

void OcrCaptureWnd::UpdateGrip() {
  const CRect client = ClientArea();
  // In an inside smaller than 10 pixels the grip's left or top falls outside it, which is why
  // UpdateMask and OnPaint intersect it with the client rectangle first.
  m_rcGrip.SetRect(client.right - kAreaGripSize, client.bottom - kAreaGripSize, client.right, client.bottom);
}

// Builds the shape from the current size, title and m_rcGrip, so it has to run again after a
// change to one of them. Child windows keep their full rectangle.
void OcrCaptureWnd::UpdateMask() {
  if (!m_hWnd || (m_dwStyle & WS_CHILD)) return;
  CRect window;
  ::GetClientRect(m_hWnd, &window);
  const CRect client = ClientArea();
  // The frame ring: the window less its inside.
  HRGN shape = ::CreateRectRgn(window.left, window.top, window.right, window.bottom);
  // With a frame width of 0 the inside equals the whole window, the difference is empty, and just
  // the strip and the grip remain of the window.
  HRGN inside = ::CreateRectRgn(client.left, client.top, client.right, client.bottom);
  ::CombineRgn(shape, shape, inside, RGN_DIFF);
  ::DeleteObject(inside);
  const CRect strip = TitleStrip();
  if (!strip.IsRectEmpty()) {
    HRGN part = ::CreateRectRgn(strip.left, strip.top, strip.right, strip.bottom);
    ::CombineRgn(shape, shape, part, RGN_OR);
    ::DeleteObject(part);
  }
  CRect grip = m_rcGrip;
  grip.IntersectRect(&grip, &client);
  if (!grip.IsRectEmpty()) {
    HRGN part = ::CreateRectRgn(grip.left, grip.top, grip.right, grip.bottom);
    ::CombineRgn(shape, shape, part, RGN_OR);
    ::DeleteObject(part);
  }
  ::SetWindowRgn(m_hWnd, shape, TRUE);  // the window owns the region now
}

int OcrCaptureWnd::OnCreate(LPCREATESTRUCT cs) {
  // A result of -1 makes the creation fail, which CreateAreaWnd passes on as FALSE.
  if (CWnd::OnCreate(cs) == -1) return -1;
  SetFont(m_font, TRUE);
  return 0;
}

void OcrCaptureWnd::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect window;
  ::GetClientRect(m_hWnd, &window);
  const CRect client = ClientArea();
  // The frame the window layer does not draw.
  if (FrameWidth() > 0) {
    HBRUSH frame = ::CreateSolidBrush(kFrameColour);
    // The top and bottom bands take the full width and the side bands run between them, so the
    // corners are painted once.
    RECT band = {window.left, window.top, window.right, client.top};
    ::FillRect(dc, &band, frame);
    band = {window.left, client.bottom, window.right, window.bottom};
    ::FillRect(dc, &band, frame);
    band = {window.left, client.top, client.left, client.bottom};
    ::FillRect(dc, &band, frame);
    band = {client.right, client.top, window.right, client.bottom};
    ::FillRect(dc, &band, frame);
    ::DeleteObject(frame);
  }
  // The inside in the key colour (masked out of the window).
  HBRUSH key = ::CreateSolidBrush(kAreaKeyColour);
  // The whole inside is filled first; the grip and the title are then painted over it, so this
  // step cannot move further down.
  RECT inside = client;
  ::FillRect(dc, &inside, key);
  ::DeleteObject(key);
  // The grip: light diagonal lines on white.
  CRect grip = m_rcGrip;
  grip.IntersectRect(&grip, &client);
  if (!grip.IsRectEmpty()) {
    HBRUSH back = ::CreateSolidBrush(kGripBack);
    RECT g = grip;
    ::FillRect(dc, &g, back);
    ::DeleteObject(back);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kGripLines);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // Three diagonals cut the corner at 3, 6 and 9 pixels. For k = 3 the line runs from right - 3,
    // bottom - 1 towards right, bottom - 4; LineTo leaves out its end point, so the column at
    // right, outside the grip, is not touched.
    for (int k = 3; k <= 9; k += 3) {
      ::MoveToEx(dc, grip.right - k, grip.bottom - 1, nullptr);
      ::LineTo(dc, grip.right, grip.bottom - 1 - k);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
  }
  ::SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc, static_cast<HFONT>(m_font));
  if (!m_szName.empty() && m_bShowTitle) {
    const CRect strip = TitleStrip();
    if (!strip.IsRectEmpty()) {
      HBRUSH back = ::CreateSolidBrush(kStripBack);
      RECT s = strip;
      ::FillRect(dc, &s, back);
      ::DeleteObject(back);
    }
    ::SetTextColor(dc, kAreaTitleColour);
    // The 2 pixel inset matches the margin TitleStrip adds. DT_NOPREFIX keeps an ampersand in a
    // name as a plain character.
    RECT text = client;
    ::InflateRect(&text, -2, -2);
    ::DrawText(dc, reinterpret_cast<LPCWSTR>(m_szName.c_str()), static_cast<int>(m_szName.size()), &text,
               DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(m_hWnd, &ps);
}

BOOL OcrCaptureWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  UpdateGrip();
  POINT pt{0, 0};
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWnd, &pt);
  // The grip is tested before the hand area because it lies within the same inside. Returning TRUE
  // ends the handling, so the default does not replace the cursor.
  if (m_rcGrip.PtInRect(pt)) {
    ::SetCursor(m_hSize);
    return TRUE;
  }
  // The hand shows a little inside the frame: a client area of 1, 1 to 119, 31 gives 4, 4 to 116,
  // 27. Points in the margin go to the base class.
  CRect hand = ClientArea();
  hand.left += 3;
  hand.top += 3;
  hand.right -= 3;
  hand.bottom -= 4;
  if (hand.PtInRect(pt)) {
    ::SetCursor(m_hHand);
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

void OcrCaptureWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_rcGrip.PtInRect(point)) {
    // The window layer turns a caption press into a system move.
    ::PostMessage(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
  } else {
    // The capture keeps move messages coming when the pointer leaves the small grip; OnLButtonUp
    // gives it back.
    SetCapture();
    m_ptLast = point;
    m_bSizing = true;
  }
  CWnd::OnLButtonDown(flags, point);
}

void OcrCaptureWnd::OnMouseMove(UINT flags, CPoint point) {
  if (m_bSizing) {
    CRect rc;
    ::GetWindowRect(m_hWnd, &rc);
    // The top left corner stays put and the far edges follow the pointer: with right at 500, a
    // pointer that goes from x 110 to 115 gives 505.
    const int right = rc.right + (point.x - m_ptLast.x);
    const int bottom = rc.bottom + (point.y - m_ptLast.y);
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, right - rc.left, std::abs(bottom - rc.top), SWP_NOZORDER);
    // Each step counts from the previous message. Without this, the whole distance since the press
    // would be added again on every move.
    m_ptLast = point;
  }
  CWnd::OnMouseMove(flags, point);
}

void OcrCaptureWnd::OnLButtonUp(UINT flags, CPoint point) {
  // The capture is released only if a sizing of this window took it.
  if (m_bSizing) {
    ::ReleaseCapture();
    m_bSizing = false;
  }
  CWnd::OnLButtonUp(flags, point);
}

// Converts both corners of the inside to screen coordinates; the casts rely on RECT holding left,
// top, right and bottom in a row. A window at 300, 200 of 102 x 52 with frame width 1 reports 301,
// 201 to 401, 251.
void OcrCaptureWnd::ReportArea() {
  CRect rc = ClientArea();
  ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rc.left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rc.right));
  m_rcArea = rc;
  if (m_pOwnerCtx && m_fnOwner) m_fnOwner(m_pOwnerCtx, m_nWndId, rc.left, rc.top, rc.right, rc.bottom);
}

void OcrCaptureWnd::OnMove(int x, int y) {
  CWnd::OnMove(x, y);
  ReportArea();
}

void OcrCaptureWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_nClientWidth = cx;
  m_nClientHeight = cy;
  // The report measures the window itself and needs neither grip nor mask, but the grip has to be
  // updated before the mask that includes it.
  ReportArea();
  UpdateGrip();
  UpdateMask();
}

HBRUSH OcrCaptureWnd::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (kind == CTLCOLOR_DLG) {
    ::SetBkMode(dc, TRANSPARENT);
    // A stock brush belongs to the system, so nobody has to delete it.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  return CWnd::OnCtlColor(dc, control, kind);
}

LRESULT OcrCaptureWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGED && lParam) {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // OnPaint draws the frame, so a window that is shown or given a new frame is repainted in
    // full. The base class has already run, hence the check that the window still exists.
    if (m_hWnd && (pos->flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))) Invalidate(TRUE);
    return result;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace siltra
