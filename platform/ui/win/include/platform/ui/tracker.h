#pragma once
// CRectTracker: the rectangle with handles that selects and resizes an item
// inside a window. Its rectangle is in client coordinates of the window it is
// drawn into; Draw works in device units, whatever origin the DC has.
//
// Tracking does not run a loop of its own: the window starts it on a button
// press (BeginTrack, or BeginRubberBand for a new rectangle drawn from the
// point), hands it every mouse move (TrackMove) and ends it on the release
// (EndTrack). The window keeps the mouse captured meanwhile (BeginTrack and
// BeginRubberBand capture it, EndTrack releases it).
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"

class CWnd;

class PLATFORM_API CRectTracker {
 public:
  enum StyleFlags {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };
  enum TrackerHit {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8,
  };

  CRectTracker() = default;
  CRectTracker(LPCRECT rect, UINT style) : m_rect(*rect), m_nStyle(style) {}

  CRect m_rect;
  CSize m_sizeMin{4, 4};  // the smallest size a resize leaves (when not inverted)
  int m_nHandleSize = 8;
  UINT m_nStyle = 0;

  // The outline in its style, the handles when a resize style is set.
  void Draw(CDC* dc) const;
  // The rectangle with the handles outside it (the area Draw touches).
  void GetTrueRect(LPRECT rect) const;
  // The handle, edge or the inside under the point; hitNothing outside.
  int HitTest(CPoint point) const;
  // The hit as it acts on a rectangle that may be inverted (a left handle of
  // a rectangle whose right edge is left of its left edge acts as a right one).
  int NormalizeHit(int hit) const;
  // Sets the cursor of the handle or edge under the mouse (the window's
  // client coordinates); FALSE when the mouse is elsewhere or `hitTest` is
  // not HTCLIENT, and the cursor is left alone.
  BOOL SetCursor(CWnd* wnd, UINT hitTest) const;

  // Starts moving (hitMiddle) or resizing by a handle or edge from the
  // point; FALSE for hitNothing.
  BOOL BeginTrack(CWnd* wnd, CPoint point, int hit, BOOL allowInvert = FALSE);
  // Starts a new rectangle at the point, its opposite corner following the mouse.
  BOOL BeginRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);
  // The rectangle follows the mouse; the window repaints the tracker.
  void TrackMove(CPoint point);
  // Ends the tracking: TRUE when the rectangle changed (a rubber band: when
  // it was dragged at all); with `cancel`, or FALSE, the rectangle is put
  // back as it was.
  BOOL EndTrack(BOOL cancel = FALSE);
  BOOL IsTracking() const { return m_tracking; }
  BOOL IsRubberBand() const { return m_rubberBand; }

  // The handle rectangle of a hit (hitTopLeft .. hitLeft).
  void GetHandleRect(int hit, CRect* rect) const;

 protected:
  int HitTestHandles(CPoint point) const;

  bool m_tracking = false;
  bool m_rubberBand = false;
  bool m_allowInvert = false;
  bool m_moved = false;
  int m_hit = hitNothing;
  CPoint m_start;
  CRect m_startRect;
  CWnd* m_wnd = nullptr;
};
