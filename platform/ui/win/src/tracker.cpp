// The rectangle tracker: outline, handles, hit tests, cursors and the
// button-press-to-release tracking steps.
#include "platform/ui/tracker.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"

namespace {
// The cursor of each hit, hitTopLeft .. hitMiddle.
LPCTSTR CursorOfHit(int hit) {
  switch (hit) {
    case CRectTracker::hitTopLeft:
    case CRectTracker::hitBottomRight: return IDC_SIZENWSE;
    case CRectTracker::hitTopRight:
    case CRectTracker::hitBottomLeft: return IDC_SIZENESW;
    case CRectTracker::hitTop:
    case CRectTracker::hitBottom: return IDC_SIZENS;
    case CRectTracker::hitLeft:
    case CRectTracker::hitRight: return IDC_SIZEWE;
    default: return IDC_SIZEALL;
  }
}
}  // namespace

// Places a handle by its position on the normalized rectangle. For (10,10,110,60) and size 8, the
// top-left handle is (2,2,10,10) outside or (10,10,18,18) inside, and the bottom-right one is
// (110,60,118,68) or (102,52,110,60). A hit that is not a handle gives an empty rectangle.
void CRectTracker::GetHandleRect(int hit, CRect* rect) const {
  CRect r = m_rect;
  r.NormalizeRect();
  const int size = m_nHandleSize;
  // Handles outside: the handle lies beyond the edge; inside: on it.
  const int out = (m_nStyle & resizeOutside) ? size : 0;
  const int left = r.left - out, top = r.top - out, right = r.right + out - size, bottom = r.bottom + out - size;
  const int midX = r.left + (r.Width() - size) / 2, midY = r.top + (r.Height() - size) / 2;
  int x = 0, y = 0;
  switch (hit) {
    case hitTopLeft: x = left, y = top; break;
    case hitTopRight: x = right, y = top; break;
    case hitBottomRight: x = right, y = bottom; break;
    case hitBottomLeft: x = left, y = bottom; break;
    case hitTop: x = midX, y = top; break;
    case hitRight: x = right, y = midY; break;
    case hitBottom: x = midX, y = bottom; break;
    case hitLeft: x = left, y = midY; break;
    default: *rect = CRect(); return;
  }
  *rect = CRect(x, y, x + size, y + size);
}

// Normalized rectangle plus any outside handles: (10,10,110,60) with size 8 becomes (2,2,118,68).
void CRectTracker::GetTrueRect(LPRECT rect) const {
  CRect r = m_rect;
  r.NormalizeRect();
  const int grow = (m_nStyle & resizeOutside) ? m_nHandleSize : 0;
  r.InflateRect(grow, grow);
  *rect = r;
}

void CRectTracker::Draw(CDC* dc) const {
  if (!dc) return;
  const int saved = dc->SaveDC();
  // The rectangle is in device pixels, so the caller's mapping and origins are set aside until
  // RestoreDC.
  dc->SetMapMode(MM_TEXT);
  dc->SetViewportOrg(0, 0);
  dc->SetWindowOrg(0, 0);
  CRect r = m_rect;
  r.NormalizeRect();
  if (m_nStyle & (solidLine | dottedLine)) {
    CPen pen(m_nStyle & dottedLine ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->SetROP2(R2_COPYPEN);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(255, 255, 255));
    // Rectangle leaves out its right and bottom edges, so the + 1 puts the outline on r.right and
    // r.bottom, the same pixels HitTestHandles counts as inside.
    dc->Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    // The pen must be out of the DC before its destructor runs at the end of this block.
    dc->SelectObject(oldPen);
    if (oldBrush) dc->SelectObject(static_cast<HGDIOBJ>(*oldBrush));
  }
  if (m_nStyle & (hatchInside | hatchedBorder)) {
    CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
    // Leaves what lies under the gaps between hatch lines visible.
    const int old = dc->SetBkMode(TRANSPARENT);
    if (m_nStyle & hatchInside) {
      dc->FillRect(&r, &hatch);
    } else {
      // The border is one pixel narrower than a handle: size 8 around (10,10,110,60) gives an
      // outer rectangle of (3,3,117,67). The top and bottom strips take the corners and the side
      // strips fit between them, so no pixel is hatched twice. At size 1 there is no border to
      // fill.
      CRect outer = r;
      outer.InflateRect(m_nHandleSize - 1, m_nHandleSize - 1);
      const int h = m_nHandleSize - 1;
      CRect parts[4] = {CRect(outer.left, outer.top, outer.right, r.top), CRect(outer.left, r.bottom, outer.right, outer.bottom),
                        CRect(outer.left, r.top, r.left, r.bottom), CRect(r.right, r.top, outer.right, r.bottom)};
      if (h > 0)
        for (const CRect& p : parts) dc->FillRect(&p, &hatch);
    }
    dc->SetBkMode(old);
  }
  if (m_nStyle & (resizeInside | resizeOutside)) {
    for (int hit = hitTopLeft; hit <= hitLeft; ++hit) {
      CRect h;
      GetHandleRect(hit, &h);
      dc->FillSolidRect(&h, RGB(0, 0, 0));
    }
  }
  dc->RestoreDC(saved);
}

int CRectTracker::HitTestHandles(CPoint point) const {
  if (m_nStyle & (resizeInside | resizeOutside)) {
    // Handles are tested before the inside, corners before sides, so on a small rectangle with
    // overlapping handles a corner wins.
    for (int hit = hitTopLeft; hit <= hitLeft; ++hit) {
      CRect h;
      GetHandleRect(hit, &h);
      if (h.PtInRect(point)) return hit;
    }
  }
  CRect r = m_rect;
  r.NormalizeRect();
  // An empty rectangle has no inside, though its handles have already had their chance to be hit.
  if (r.IsRectEmpty()) return hitNothing;
  // The edges, a pixel wide, and the inside.
  if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return hitMiddle;
  return hitNothing;
}

int CRectTracker::HitTest(CPoint point) const { return NormalizeHit(HitTestHandles(point)); }

// Turns the handle seen on screen into the edges of m_rect it stands for, which TrackMove then
// changes. With left 110 and right 10, the handle seen at top left sits on m_rect.right, so it
// becomes hitTopRight. Flipped both ways, it goes on to hitBottomRight.
int CRectTracker::NormalizeHit(int hit) const {
  if (hit == hitNothing || hit == hitMiddle) return hit;
  const bool flipX = m_rect.right < m_rect.left, flipY = m_rect.bottom < m_rect.top;
  // Indexed by hit value, so both tables depend on the handles being numbered 0 to 7 in this
  // order.
  static const int swapX[8] = {hitTopRight, hitTopLeft, hitBottomLeft, hitBottomRight, hitTop, hitLeft, hitBottom, hitRight};
  static const int swapY[8] = {hitBottomLeft, hitBottomRight, hitTopRight, hitTopLeft, hitBottom, hitRight, hitTop, hitLeft};
  if (flipX) hit = swapX[hit];
  if (flipY) hit = swapY[hit];
  return hit;
}

BOOL CRectTracker::SetCursor(CWnd* wnd, UINT hitTest) const {
  if (!wnd || hitTest != HTCLIENT) return FALSE;
  POINT p{};
  ::GetCursorPos(&p);
  ::ScreenToClient(wnd->GetSafeHwnd(), &p);
  const int hit = HitTest(CPoint(p));
  // hitNothing is negative; FALSE tells the caller that no cursor was set.
  if (hit < 0) return FALSE;
  ::SetCursor(::LoadCursor(nullptr, CursorOfHit(hit)));
  return TRUE;
}

// Expects a hit from HitTest, already matched to the edges of m_rect. The start point and
// rectangle are kept because TrackMove works from them and EndTrack may restore them. A null
// window tracks without mouse capture.
BOOL CRectTracker::BeginTrack(CWnd* wnd, CPoint point, int hit, BOOL allowInvert) {
  if (hit < 0 || hit > hitMiddle) return FALSE;
  m_tracking = true;
  m_rubberBand = false;
  m_moved = false;
  m_allowInvert = allowInvert != FALSE;
  m_hit = hit;
  m_start = point;
  m_startRect = m_rect;
  m_wnd = wnd;
  if (wnd && wnd->GetSafeHwnd()) ::SetCapture(wnd->GetSafeHwnd());
  return TRUE;
}

BOOL CRectTracker::BeginRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert) {
  // Must come before BeginTrack, which saves m_rect as the start rectangle. A cancelled band
  // therefore ends as an empty rectangle at the press point.
  m_rect = CRect(point.x, point.y, point.x, point.y);
  BeginTrack(wnd, point, hitBottomRight, allowInvert);
  // Set after BeginTrack, which clears it.
  m_rubberBand = true;
  return TRUE;
}

void CRectTracker::TrackMove(CPoint point) {
  if (!m_tracking) return;
  const int dx = point.x - m_start.x, dy = point.y - m_start.y;
  // Stays true even if the pointer returns to where it started.
  if (dx != 0 || dy != 0) m_moved = true;
  // Each move is computed from the start rectangle, not the last one, so an edge held at the
  // minimum follows the pointer again once it comes back.
  CRect r = m_startRect;
  if (m_rubberBand) {
    r.right = point.x;
    r.bottom = point.y;
  } else {
    switch (m_hit) {
      case hitMiddle: r.OffsetRect(dx, dy); break;
      case hitTopLeft: r.left += dx, r.top += dy; break;
      case hitTopRight: r.right += dx, r.top += dy; break;
      case hitBottomRight: r.right += dx, r.bottom += dy; break;
      case hitBottomLeft: r.left += dx, r.bottom += dy; break;
      case hitTop: r.top += dy; break;
      case hitRight: r.right += dx; break;
      case hitBottom: r.bottom += dy; break;
      case hitLeft: r.left += dx; break;
      default: break;
    }
  }
  if (!m_allowInvert) {
    // Without inversion an edge stops at the smallest size from the other.
    if (r.right - r.left < m_sizeMin.cx) {
      // The dragged edge gives way and the opposite one stays. With left 10, right 110 and minimum
      // 20, dragging the left edge by 120 puts it at 130, and it is set back to 90.
      if (m_hit == hitTopLeft || m_hit == hitBottomLeft || m_hit == hitLeft) r.left = r.right - m_sizeMin.cx;
      else r.right = r.left + m_sizeMin.cx;
    }
    if (r.bottom - r.top < m_sizeMin.cy) {
      if (m_hit == hitTopLeft || m_hit == hitTopRight || m_hit == hitTop) r.top = r.bottom - m_sizeMin.cy;
      else r.bottom = r.top + m_sizeMin.cy;
    }
  }
  m_rect = r;
}

BOOL CRectTracker::EndTrack(BOOL cancel) {
  if (!m_tracking) return FALSE;
  // Cleared before the capture is released, so a nested EndTrack call returns FALSE at once.
  m_tracking = false;
  // Capture may have passed to another window meanwhile; only our own is released.
  if (m_wnd && m_wnd->GetSafeHwnd() && ::GetCapture() == m_wnd->GetSafeHwnd()) ::ReleaseCapture();
  m_wnd = nullptr;
  // A drag that ends on the start rectangle counts as no change, but a rubber band counts as soon
  // as the pointer has moved. Without a change, the start rectangle is put back.
  const bool changed = m_moved && !cancel && (m_rubberBand || m_rect != m_startRect);
  if (!changed) m_rect = m_startRect;
  return changed ? TRUE : FALSE;
}
