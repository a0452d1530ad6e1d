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
  const bool inside = horizontal ? tracker.left >= area.left && tracker.right <= area.right
                                 : tracker.top >= area.top && tracker.bottom <= area.bottom;
  if (!inside) return FALSE;
  m_pWnd = wnd;
  m_rcArea = area;
  m_rcTracker = m_rcStart = tracker;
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
