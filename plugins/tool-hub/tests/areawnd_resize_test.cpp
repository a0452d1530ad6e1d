// Border hit test and drag arithmetic of IResizeControl.
#include <gtest/gtest.h>

#include "platform/ui/shell.h"
#include "resize_control.h"

namespace {

using siltra::IResizeControl;

// The left and top differ (100 and 200), so a result that mixes up the axes shows at once. Both
// extents are 300, which leaves 200 to shrink and 100 to grow within the 100 to 400 limits of the
// drag table.
const RECT kRect{100, 200, 400, 500};  // 300 x 300

// One row of the hit table. The four flags stand in the order of the constructor arguments: top,
// left, bottom, right. A `want` of 0 means that the point starts no sizing.
struct HitCase {
  const char* what;
  BYTE top, left, bottom, right;
  int dx, dy;  // offsets from the corner named by `at`
  char at;     // 'L' left-top, 'R' right-top, 'l' left-bottom, 'r' right-bottom, 'T' top middle, 'B' bottom middle, 'M'
               // middle, 'W' left middle, 'E' right middle
  int want;
};

// Turns a named place on kRect plus an offset into a point; the middle is x 250, y 350. The right
// and bottom values are used as they stand, so 'r' with offset 0, 0 gives (400, 500), the
// exclusive corner of the RECT, which the table still expects to hit.
POINT At(char at, int dx, int dy) {
  const int mx = (kRect.left + kRect.right) / 2, my = (kRect.top + kRect.bottom) / 2;
  switch (at) {
    case 'L':
      return {kRect.left + dx, kRect.top + dy};
    case 'R':
      return {kRect.right + dx, kRect.top + dy};
    case 'l':
      return {kRect.left + dx, kRect.bottom + dy};
    case 'r':
      return {kRect.right + dx, kRect.bottom + dy};
    case 'T':
      return {mx + dx, kRect.top + dy};
    case 'B':
      return {mx + dx, kRect.bottom + dy};
    case 'W':
      return {kRect.left + dx, my + dy};
    case 'E':
      return {kRect.right + dx, my + dy};
    default:
      return {mx + dx, my + dy};
  }
}

// The corners don't treat a forbidden side alike. At the top-left, forbidding either side gives 0.
// At the top-right, forbidding the top falls back to the right edge, while forbidding the right
// gives 0. Distances are compared strictly: fx - 1 pixels from the left edge is near, fx pixels is
// not.
TEST(ResizeHitTest, TableOfBordersAndPermissions) {
  // The near distance comes from the system metrics, so the boundary rows are built from fx and fy
  // instead of fixed pixel counts.
  const int fx = GetSystemMetrics(SM_CXFRAME);
  const int fy = GetSystemMetrics(SM_CYFRAME);
  // With a frame of 0 the "exactly fx" rows would lie on the border itself and the fx - 1 row
  // outside the rectangle, so the table needs positive values.
  ASSERT_GT(fx, 0);
  ASSERT_GT(fy, 0);
  const HitCase cases[] = {
      {"top-left corner", 1, 1, 1, 1, 0, 0, 'L', siltra::kResizeTopLeft},
      {"top-left, left forbidden: nothing, not top", 1, 0, 1, 1, 0, 0, 'L', 0},
      {"top-left, top forbidden: nothing, not left", 0, 1, 1, 1, 0, 0, 'L', 0},
      {"bottom-left corner", 1, 1, 1, 1, 1, -1, 'l', siltra::kResizeBottomLeft},
      {"bottom-left, bottom forbidden", 1, 1, 0, 1, 0, 0, 'l', 0},
      {"left edge", 0, 1, 0, 0, 0, 0, 'W', siltra::kResizeLeft},
      {"left edge forbidden", 1, 0, 1, 1, 0, 0, 'W', 0},
      {"just inside near the left", 1, 1, 1, 1, fx - 1, 0, 'W', siltra::kResizeLeft},
      {"exactly fx from the left is not near", 1, 1, 1, 1, fx, 0, 'W', 0},
      {"top-right corner", 1, 1, 1, 1, -1, 1, 'R', siltra::kResizeTopRight},
      {"top-right, right forbidden", 1, 1, 1, 0, 0, 0, 'R', 0},
      {"top-right, top forbidden: right edge", 0, 1, 1, 1, 0, 0, 'R', siltra::kResizeRight},
      {"bottom-right corner", 1, 1, 1, 1, 0, 0, 'r', siltra::kResizeBottomRight},
      {"bottom-right, bottom forbidden: right edge", 1, 1, 0, 1, 0, 0, 'r', siltra::kResizeRight},
      {"right edge", 0, 0, 0, 1, 0, 0, 'E', siltra::kResizeRight},
      {"exactly fx from the right is not near", 1, 1, 1, 1, -fx, 0, 'E', 0},
      {"top edge", 1, 0, 0, 0, 0, 0, 'T', siltra::kResizeTop},
      {"top edge forbidden", 0, 1, 1, 1, 0, 0, 'T', 0},
      {"exactly fy below the top is not near", 1, 1, 1, 1, 0, fy, 'T', 0},
      {"bottom edge", 0, 0, 1, 0, 0, -(fy - 1), 'B', siltra::kResizeBottom},
      {"bottom edge forbidden", 1, 1, 0, 1, 0, 0, 'B', 0},
      {"middle", 1, 1, 1, 1, 0, 0, 'M', 0},
  };
  for (const HitCase& c : cases) {
    // A new object for each row keeps state from passing between rows. The size limits stay the
    // same throughout, since the rows differ in permissions and point.
    IResizeControl rc(c.top, c.left, c.bottom, c.right, 10, 1000, 10, 1000, 0);
    EXPECT_EQ(rc.HitTest(At(c.at, c.dx, c.dy), kRect), c.want) << c.what;
  }
}

// Expected values are position and size, not right and bottom. Rows with `changed` FALSE expect
// 100, 200, 300, 300, the unchanged kRect.
struct DragCase {
  const char* what;
  int mode;
  // In client terms of kRect's own coordinates. The one-axis rows put 0 in the coordinate that the
  // mode must ignore.
  POINT cursor;
  int left, top, width, height;
  BOOL changed;
};

// The opposite edge stays fixed. Top: height is 500 - y, so y = 100 gives 400 and passes, y = 99
// gives 401 and is refused. Left: width is 400 - x, so x = 301 gives 99 and is refused. Corner
// modes judge the axes separately: top-left at (350, 150) refuses width 50, takes height 350 and
// still reports a change.
TEST(ResizeCalc, EveryModeAcceptsInsideAndRejectsOutsideTheBounds) {
  // Widths and heights from 100 to 400, both included; kRect is 300 x 300.
  const DragCase cases[] = {
      {"top: accepted", siltra::kResizeTop, {0, 150}, 100, 150, 300, 350, TRUE},
      {"top: maximum height included", siltra::kResizeTop, {0, 100}, 100, 100, 300, 400, TRUE},
      {"top: one above the maximum", siltra::kResizeTop, {0, 99}, 100, 200, 300, 300, FALSE},
      {"bottom: accepted", siltra::kResizeBottom, {0, 450}, 100, 200, 300, 250, TRUE},
      {"bottom: minimum included", siltra::kResizeBottom, {0, 300}, 100, 200, 300, 100, TRUE},
      {"bottom: below the minimum", siltra::kResizeBottom, {0, 299}, 100, 200, 300, 300, FALSE},
      {"left: accepted", siltra::kResizeLeft, {50, 0}, 50, 200, 350, 300, TRUE},
      {"left: below the minimum width", siltra::kResizeLeft, {301, 0}, 100, 200, 300, 300, FALSE},
      {"right: accepted", siltra::kResizeRight, {500, 0}, 100, 200, 400, 300, TRUE},
      {"right: above the maximum", siltra::kResizeRight, {501, 0}, 100, 200, 300, 300, FALSE},
      {"top-left: both", siltra::kResizeTopLeft, {50, 150}, 50, 150, 350, 350, TRUE},
      {"top-left: width rejected, height taken", siltra::kResizeTopLeft, {350, 150}, 100, 150, 300, 350, TRUE},
      {"top-left: height rejected, width taken", siltra::kResizeTopLeft, {50, 450}, 50, 200, 350, 300, TRUE},
      {"top-left: both rejected", siltra::kResizeTopLeft, {350, 450}, 100, 200, 300, 300, FALSE},
      {"bottom-left: both", siltra::kResizeBottomLeft, {50, 550}, 50, 200, 350, 350, TRUE},
      {"bottom-left: width rejected", siltra::kResizeBottomLeft, {350, 550}, 100, 200, 300, 350, TRUE},
      {"bottom-left: height rejected", siltra::kResizeBottomLeft, {50, 250}, 50, 200, 350, 300, TRUE},
      {"bottom-right: both", siltra::kResizeBottomRight, {450, 550}, 100, 200, 350, 350, TRUE},
      {"bottom-right: width rejected", siltra::kResizeBottomRight, {150, 550}, 100, 200, 300, 350, TRUE},
      {"bottom-right: both rejected", siltra::kResizeBottomRight, {150, 250}, 100, 200, 300, 300, FALSE},
      {"top-right: both", siltra::kResizeTopRight, {450, 150}, 100, 150, 350, 350, TRUE},
      {"top-right: height rejected", siltra::kResizeTopRight, {450, 450}, 100, 200, 350, 300, TRUE},
      {"top-right: width rejected", siltra::kResizeTopRight, {600, 150}, 100, 150, 300, 350, TRUE},
      {"no drag", siltra::kResizeNone, {0, 0}, 100, 200, 300, 300, FALSE},
      {"unknown mode", 9, {0, 0}, 100, 200, 300, 300, FALSE},
      {"same size is no change", siltra::kResizeRight, {400, 0}, 100, 200, 300, 300, FALSE},
  };
  for (const DragCase& c : cases) {
    IResizeControl rc(1, 1, 1, 1, 100, 400, 100, 400, 7);
    // The mode is set directly, so the arithmetic is checked without a hit test before it.
    rc.m_nDragMode = c.mode;
    // No row expects -1, so an output that CalcResize leaves unwritten fails, in the refused rows
    // too.
    int l = -1, t = -1, w = -1, h = -1;
    // 2 is neither TRUE nor FALSE, which shows whether the flag was written in both outcomes.
    BOOL changed = 2;
    rc.CalcResize(c.cursor, kRect, &l, &t, &w, &h, &changed);
    EXPECT_EQ(l, c.left) << c.what;
    EXPECT_EQ(t, c.top) << c.what;
    EXPECT_EQ(w, c.width) << c.what;
    EXPECT_EQ(h, c.height) << c.what;
    EXPECT_EQ(changed, c.changed) << c.what;
  }
}

// The four limits are all different, so two swapped constructor arguments end up in the wrong
// fields and fail.
TEST(ResizeCalc, ConstructorOrderAndStartState) {
  IResizeControl rc(1, 0, 1, 0, 11, 22, 33, 44, 9);
  EXPECT_EQ(rc.m_bTop, 1);
  EXPECT_EQ(rc.m_bLeft, 0);
  EXPECT_EQ(rc.m_bBottom, 1);
  EXPECT_EQ(rc.m_bRight, 0);
  EXPECT_EQ(rc.m_nMinWidth, 11);
  EXPECT_EQ(rc.m_nMaxWidth, 22);
  EXPECT_EQ(rc.m_nMinHeight, 33);
  EXPECT_EQ(rc.m_nMaxHeight, 44);
  // The ninth argument is kept as given, not reduced to 0 or 1.
  EXPECT_EQ(rc.m_bLast, 9);
  EXPECT_EQ(rc.m_bReserved, 0);
  EXPECT_EQ(rc.m_nDragMode, 0);
}

}  // namespace
