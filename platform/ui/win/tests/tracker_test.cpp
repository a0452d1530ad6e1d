// The rectangle tracker: handles and hits, inverted rectangles, and tracking
// from a press to the release (moves, resizes, rubber bands, the smallest size).
#include "platform/ui/tracker.h"

#include <gtest/gtest.h>

namespace {

// Drives a rectangle tracker by hand, without a window. A Begin call stands for the press,
// TrackMove for the mouse and EndTrack for the release, and EndTrack's result tells whether the
// rectangle changed. Make gives each test the same 100 by 60 rectangle with 10-pixel handles
// outside it, so the expected coordinates can be worked out from those numbers.
CRectTracker Make(UINT style = CRectTracker::dottedLine | CRectTracker::resizeOutside) {
  CRectTracker t(CRect(100, 100, 200, 160), style);
  t.m_nHandleSize = 10;
  return t;
}

TEST(RectTracker, HitTestFindsHandlesEdgesAndInside) {
  const CRectTracker t = Make();
  struct Case {
    CPoint p;
    int hit;
  } cases[] = {
      {{95, 95}, CRectTracker::hitTopLeft},      {{205, 95}, CRectTracker::hitTopRight},
      {{205, 165}, CRectTracker::hitBottomRight}, {{95, 165}, CRectTracker::hitBottomLeft},
      {{150, 95}, CRectTracker::hitTop},         {{205, 130}, CRectTracker::hitRight},
      {{150, 165}, CRectTracker::hitBottom},     {{95, 130}, CRectTracker::hitLeft},
      {{150, 130}, CRectTracker::hitMiddle},     {{300, 300}, CRectTracker::hitNothing},
  };
  for (const Case& c : cases) EXPECT_EQ(t.HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
  CRect trueRect;
  t.GetTrueRect(&trueRect);
  // The handles lie outside, so each side grows by the handle size: 100 - 10 = 90 and 200 + 10 =
  // 210.
  EXPECT_EQ(trueRect, CRect(90, 90, 210, 170));
  // Without a resize style there are no handles.
  EXPECT_EQ(Make(CRectTracker::solidLine).HitTest(CPoint(95, 95)), CRectTracker::hitNothing);
}

TEST(RectTracker, InvertedRectanglesSwapTheirHandles) {
  CRectTracker t = Make();
  t.m_rect = CRect(200, 100, 100, 160);  // right left of left
  // With left at 200 and right at 100, the handle seen on the left belongs to the right field. Top
  // and bottom are in order and stay as they are.
  EXPECT_EQ(t.NormalizeHit(CRectTracker::hitTopLeft), CRectTracker::hitTopRight);
  EXPECT_EQ(t.NormalizeHit(CRectTracker::hitLeft), CRectTracker::hitRight);
  EXPECT_EQ(t.NormalizeHit(CRectTracker::hitMiddle), CRectTracker::hitMiddle);
}

TEST(RectTracker, TrackingMovesAndResizes) {
  CRectTracker t = Make();
  ASSERT_TRUE(t.BeginTrack(nullptr, CPoint(150, 130), CRectTracker::hitMiddle));
  t.TrackMove(CPoint(160, 125));
  EXPECT_TRUE(t.EndTrack());
  // The mouse went 10 right and 5 up, so all four edges shift by that amount.
  EXPECT_EQ(t.m_rect, CRect(110, 95, 210, 155));

  // The press is 5 pixels beyond the corner at (210, 155). The corner moves by the mouse's travel
  // of 15 and 10, to (225, 165), and does not jump to the pointer.
  ASSERT_TRUE(t.BeginTrack(nullptr, CPoint(215, 160), CRectTracker::hitBottomRight));
  t.TrackMove(CPoint(230, 170));
  EXPECT_TRUE(t.EndTrack());
  EXPECT_EQ(t.m_rect, CRect(110, 95, 225, 165));

  // Without inversion an edge stops at the smallest size.
  ASSERT_TRUE(t.BeginTrack(nullptr, CPoint(100, 130), CRectTracker::hitLeft, FALSE));
  t.TrackMove(CPoint(400, 130));
  EXPECT_TRUE(t.EndTrack());
  // A travel of 300 would put the left edge at 410, past the right edge at 225, so it is held at
  // the minimum width.
  EXPECT_EQ(t.m_rect.left, t.m_rect.right - t.m_sizeMin.cx);

  // A cancelled or motionless track changes nothing.
  const CRect before = t.m_rect;
  ASSERT_TRUE(t.BeginTrack(nullptr, CPoint(150, 130), CRectTracker::hitMiddle));
  t.TrackMove(CPoint(170, 150));
  EXPECT_FALSE(t.EndTrack(TRUE));
  EXPECT_EQ(t.m_rect, before);
  ASSERT_TRUE(t.BeginTrack(nullptr, CPoint(150, 130), CRectTracker::hitMiddle));
  EXPECT_FALSE(t.EndTrack());
  EXPECT_FALSE(t.BeginTrack(nullptr, CPoint(0, 0), CRectTracker::hitNothing));
}

TEST(RectTracker, RubberBandsFollowTheMouseAndMayInvert) {
  CRectTracker t = Make();
  ASSERT_TRUE(t.BeginRubberBand(nullptr, CPoint(50, 60)));
  t.TrackMove(CPoint(20, 90));
  EXPECT_TRUE(t.EndTrack());
  // The press point stays as left and top while the mouse sets right and bottom, so dragging
  // leftwards leaves right below left until NormalizeRect swaps them.
  EXPECT_EQ(t.m_rect, CRect(50, 60, 20, 90));
  CRect n = t.m_rect;
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(20, 60, 50, 90));
  ASSERT_TRUE(t.BeginRubberBand(nullptr, CPoint(5, 5)));
  EXPECT_FALSE(t.EndTrack());  // released without a drag
}

}  // namespace
