#pragma once
// CXTPSplitterTracker: the bar a window drags between two panes. The window
// starts it on a button press (BeginTrack: the area the bar may move in and
// the bar's rectangle, both in screen coordinates, and the pressed point),
// hands it every mouse move (TrackMove, screen coordinates) and ends it on the
// release (EndTrack). Tracking runs no loop of its own: the window keeps the
// mouse captured meanwhile (BeginTrack captures it, EndTrack releases it).
//
// A horizontal tracker moves the bar left and right only, a vertical one up
// and down; the bar never leaves the area. EndTrack answers TRUE when the user
// completed the drag (the bar's final rectangle in GetTrackerRect); a cancel
// (Escape, a lost capture) puts the bar back where it started and answers FALSE.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"

class CWnd;

class PLATFORM_API CXTPSplitterTracker {
 public:
  // FALSE (nothing started) without a window or when the bar lies outside the area.
  BOOL BeginTrack(CWnd* wnd, const CRect& area, const CRect& tracker, CPoint point, BOOL horizontal);
  void TrackMove(CPoint point);
  BOOL EndTrack(BOOL cancel = FALSE);
  BOOL IsTracking() const { return m_bTracking; }
  CRect GetTrackerRect() const { return m_rcTracker; }
  CRect GetArea() const { return m_rcArea; }

 private:
  CWnd* m_pWnd = nullptr;
  CRect m_rcArea{0, 0, 0, 0};
  CRect m_rcTracker{0, 0, 0, 0};
  CRect m_rcStart{0, 0, 0, 0};
  CPoint m_ptStart{0, 0};
  BOOL m_bHorizontal = TRUE;
  BOOL m_bTracking = FALSE;
};
