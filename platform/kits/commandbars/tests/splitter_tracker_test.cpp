// The splitter bar's drag: the bar stays inside its area on its axis, the
// mouse is captured while it runs, a cancel puts the bar back.
#include "platform/kits/commandbars/splitter_tracker.h"

#include <gtest/gtest.h>

#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"

namespace {

class SplitterTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(wnd_.CreateEx(0, AfxRegisterWndClass(0), u"split", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override { wnd_.DestroyWindow(); }
  CWnd wnd_;
};

TEST_F(SplitterTrackerTest, TheBarFollowsTheMouseInsideItsArea) {
  const CRect area(0, 42, 400, 300);
  const CRect bar(97, 42, 103, 300);
  struct Case {
    int x, y;
    int left;  // where the bar's left edge ends
  } const cases[] = {
      {150, 10, 147},   // moved right; the vertical move is ignored
      {60, 400, 57},    // moved left
      {-500, 0, 0},     // held at the area's left edge
      {1000, 0, 394},   // and at its right edge
  };
  for (const Case& c : cases) {
    CXTPSplitterTracker tracker;
    ASSERT_TRUE(tracker.BeginTrack(&wnd_, area, bar, CPoint(100, 100), TRUE));
    EXPECT_EQ(::GetCapture(), wnd_.GetSafeHwnd());
    tracker.TrackMove(CPoint(c.x, c.y));
    EXPECT_TRUE(tracker.EndTrack());
    EXPECT_EQ(::GetCapture(), nullptr);
    const CRect r = tracker.GetTrackerRect();
    EXPECT_EQ(r.left, c.left) << c.x;
    EXPECT_EQ(r.Width(), 6);
    EXPECT_EQ(r.top, 42);
    EXPECT_EQ(r.bottom, 300);
  }
}

TEST_F(SplitterTrackerTest, ACancelPutsTheBarBackAndNothingStartsOutsideTheArea) {
  CXTPSplitterTracker tracker;
  const CRect area(0, 42, 400, 300);
  const CRect bar(97, 42, 103, 300);
  ASSERT_TRUE(tracker.BeginTrack(&wnd_, area, bar, CPoint(100, 100), TRUE));
  EXPECT_FALSE(tracker.BeginTrack(&wnd_, area, bar, CPoint(100, 100), TRUE));  // one drag at a time
  tracker.TrackMove(CPoint(200, 100));
  EXPECT_FALSE(tracker.EndTrack(TRUE));
  EXPECT_TRUE(tracker.GetTrackerRect().EqualRect(&bar));
  EXPECT_FALSE(tracker.IsTracking());
  EXPECT_FALSE(tracker.EndTrack());  // nothing running

  EXPECT_FALSE(tracker.BeginTrack(&wnd_, area, CRect(-10, 42, -4, 300), CPoint(0, 0), TRUE));
  EXPECT_FALSE(tracker.BeginTrack(nullptr, area, bar, CPoint(0, 0), TRUE));
  EXPECT_FALSE(tracker.IsTracking());

  // A vertical bar moves up and down only.
  ASSERT_TRUE(tracker.BeginTrack(&wnd_, CRect(0, 0, 400, 300), CRect(0, 100, 400, 106), CPoint(5, 103), FALSE));
  tracker.TrackMove(CPoint(300, 153));
  EXPECT_TRUE(tracker.EndTrack());
  const CRect moved(0, 150, 400, 156);
  EXPECT_TRUE(tracker.GetTrackerRect().EqualRect(&moved));
}

TEST_F(SplitterTrackerTest, ABarPartlyOutsideTheAreaIsTakenInAndKeepsItsGrip) {
  CXTPSplitterTracker tracker;
  const CRect area(0, 42, 400, 300);
  ASSERT_TRUE(tracker.BeginTrack(&wnd_, area, CRect(-4, 42, 2, 300), CPoint(-1, 100), TRUE));
  const CRect inside(0, 42, 6, 300);
  EXPECT_TRUE(tracker.GetTrackerRect().EqualRect(&inside));  // shown inside before any move
  tracker.TrackMove(CPoint(199, 100));
  EXPECT_EQ(tracker.GetTrackerRect().left, 196);  // 200 pixels on from where it was pressed
  EXPECT_FALSE(tracker.EndTrack(TRUE));
  const CRect start(-4, 42, 2, 300);
  EXPECT_TRUE(tracker.GetTrackerRect().EqualRect(&start));  // a cancel puts it back as it was
}

TEST_F(SplitterTrackerTest, TheWindowsMessagesDriveTheDrag) {
  wnd_.MoveWindow(50, 30, 400, 300);
  POINT origin{0, 0};
  ::ClientToScreen(wnd_.GetSafeHwnd(), &origin);
  CRect area(0, 42, 400, 300);
  CRect bar(97, 42, 103, 300);
  area.OffsetRect(origin.x, origin.y);
  bar.OffsetRect(origin.x, origin.y);
  const auto at = [](int x, int y) { return static_cast<LPARAM>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); };

  CXTPSplitterTracker tracker;
  EXPECT_EQ(tracker.TrackMessage(WM_MOUSEMOVE, 0, at(150, 100)), CXTPSplitterTracker::trackNone);  // nothing runs
  ASSERT_TRUE(tracker.BeginTrack(&wnd_, area, bar, CPoint(origin.x + 100, origin.y + 100), TRUE));
  EXPECT_EQ(tracker.TrackMessage(WM_MOUSEMOVE, MK_LBUTTON, at(150, 100)), CXTPSplitterTracker::trackHandled);
  EXPECT_EQ(tracker.GetTrackerRect().left - origin.x, 147);  // client coordinates taken to the screen
  EXPECT_EQ(tracker.TrackMessage(WM_KEYDOWN, 'A', 0), CXTPSplitterTracker::trackHandled);  // swallowed
  EXPECT_TRUE(tracker.IsTracking());
  EXPECT_EQ(tracker.TrackMessage(WM_PAINT, 0, 0), CXTPSplitterTracker::trackNone);
  // The mouse left the window on the left: the signed point holds the bar at the area's edge.
  EXPECT_EQ(tracker.TrackMessage(WM_LBUTTONUP, 0, at(-30, 100)), CXTPSplitterTracker::trackEnded);
  EXPECT_EQ(tracker.GetTrackerRect().left - origin.x, 0);
  EXPECT_FALSE(tracker.IsTracking());
  EXPECT_EQ(::GetCapture(), nullptr);

  // Escape cancels: the bar goes back and the release that follows is the window's again.
  ASSERT_TRUE(tracker.BeginTrack(&wnd_, area, bar, CPoint(origin.x + 100, origin.y + 100), TRUE));
  tracker.TrackMessage(WM_MOUSEMOVE, MK_LBUTTON, at(250, 100));
  EXPECT_EQ(tracker.TrackMessage(WM_KEYDOWN, VK_ESCAPE, 0), CXTPSplitterTracker::trackHandled);
  EXPECT_FALSE(tracker.IsTracking());
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(tracker.GetTrackerRect().EqualRect(&bar));
  EXPECT_EQ(tracker.TrackMessage(WM_LBUTTONUP, 0, at(250, 100)), CXTPSplitterTracker::trackNone);
}

}  // namespace
