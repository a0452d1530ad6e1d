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
// A bar that lies partly outside the area is taken in (its rectangle brought
// inside from the start; the mouse keeps its grip on the bar as pressed).
//
// TrackMessage spares the window the routing: it hands the window's mouse
// and key messages to the running drag.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"

class CWnd;

class PLATFORM_API CXTPSplitterTracker {
 public:
  // What a window message did to the drag.
  enum TrackStep {
    trackNone,     // no drag runs or the message is not the drag's: the window handles it as usual
    trackHandled,  // the drag took it (the bar moved, the drag was cancelled or a key was swallowed)
    trackEnded,    // the button's release completed the drag: the bar's final rectangle is GetTrackerRect
  };

  // FALSE (nothing started) without a window or when the bar lies wholly outside the area.
  BOOL BeginTrack(CWnd* wnd, const CRect& area, const CRect& tracker, CPoint point, BOOL horizontal);
  void TrackMove(CPoint point);
  BOOL EndTrack(BOOL cancel = FALSE);
  // One of the tracking window's messages, its point in client coordinates as the window gets it: a mouse move
  // moves the bar, the left button's release moves it and completes the drag, Escape cancels it, any other key is
  // swallowed while the drag runs.
  TrackStep TrackMessage(UINT message, WPARAM wParam, LPARAM lParam);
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
