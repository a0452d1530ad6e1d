// The splitter bar's drag: the bar follows the mouse along one axis inside its area.
#include "platform/kits/commandbars/splitter_tracker.h"

#include "platform/ui/window.h"
#include "platform/ui/wnd.h"

namespace {

// The offset that keeps [low + offset, high + offset] inside [min, max].
int ClampOffset(int offset, int low, int high, int min, int max) {
  if (low + offset < min) offset = min - low;
  if (high + offset > max) offset = max - high;
  return offset;
}

}  // namespace

BOOL CXTPSplitterTracker::BeginTrack(CWnd* wnd, const CRect& area, const CRect& tracker, CPoint point,
                                     BOOL horizontal) {
  if (m_bTracking || !wnd || !wnd->GetSafeHwnd()) return FALSE;
  const bool overlaps = horizontal ? tracker.right > area.left && tracker.left < area.right
                                   : tracker.bottom > area.top && tracker.top < area.bottom;
  if (!overlaps) return FALSE;
  m_pWnd = wnd;
  m_rcArea = area;
  m_rcTracker = m_rcStart = tracker;
  // A bar partly outside the area is shown inside it at once; the moves still count from where it was pressed.
  if (horizontal)
    m_rcTracker.OffsetRect(ClampOffset(0, tracker.left, tracker.right, area.left, area.right), 0);
  else
    m_rcTracker.OffsetRect(0, ClampOffset(0, tracker.top, tracker.bottom, area.top, area.bottom));
  m_ptStart = point;
  m_bHorizontal = horizontal;
  m_bTracking = TRUE;
  ::SetCapture(wnd->GetSafeHwnd());
  return TRUE;
}

void CXTPSplitterTracker::TrackMove(CPoint point) {
  if (!m_bTracking) return;
  m_rcTracker = m_rcStart;
  if (m_bHorizontal) {
    const int dx = ClampOffset(point.x - m_ptStart.x, m_rcStart.left, m_rcStart.right, m_rcArea.left, m_rcArea.right);
    m_rcTracker.OffsetRect(dx, 0);
  } else {
    const int dy = ClampOffset(point.y - m_ptStart.y, m_rcStart.top, m_rcStart.bottom, m_rcArea.top, m_rcArea.bottom);
    m_rcTracker.OffsetRect(0, dy);
  }
}

CXTPSplitterTracker::TrackStep CXTPSplitterTracker::TrackMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_bTracking) return trackNone;
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      // The point's words are signed: the mouse may leave the window while it is captured.
      POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (m_pWnd) ::ClientToScreen(m_pWnd->GetSafeHwnd(), &pt);
      TrackMove(CPoint(pt.x, pt.y));
      if (message == WM_MOUSEMOVE) return trackHandled;
      return EndTrack() ? trackEnded : trackHandled;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) EndTrack(TRUE);
      return trackHandled;
    default:
      return trackNone;
  }
}

BOOL CXTPSplitterTracker::EndTrack(BOOL cancel) {
  if (!m_bTracking) return FALSE;
  m_bTracking = FALSE;
  if (m_pWnd && ::GetCapture() == m_pWnd->GetSafeHwnd()) ::ReleaseCapture();
  m_pWnd = nullptr;
  if (cancel) {
    m_rcTracker = m_rcStart;
    return FALSE;
  }
  return TRUE;
}
