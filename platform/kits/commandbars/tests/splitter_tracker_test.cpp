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

}  // namespace
