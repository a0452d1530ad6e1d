// The track control's model: view-port scaling, markers and lanes.
#include <gtest/gtest.h>

#include "platform/kits/report/report_track.h"

// The port of 16 to 44 over 420 pixels gives 15 pixels for a position, so position 17 falls on 100
// + 15 = 115 and position 30 on 100 + 14 * 15 = 310.
TEST(TrackControl, ViewPortScalesPositionsOverTheLane) {
  CXTPTrackControl t;
  t.SetTimeLineMin(0);
  t.SetTimeLineMax(48);
  t.SetViewPort(16, 44, TRUE, FALSE);
  const RECT lane{100, 0, 520, 20};  // 420 pixels for 28 positions
  // The last case lies outside the port: 100 + (10 - 16) * 15 = 10, left of the lane, and it must
  // convert both ways without being clamped.
  struct Case {
    int position, x;
  } cases[] = {{16, 100}, {17, 115}, {30, 310}, {44, 520}, {10, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(t.PositionToX(c.position, lane), c.x) << c.position;
    EXPECT_EQ(t.XToPosition(c.x, lane), c.position) << c.x;
  }
  // Pixel 114 is 14 pixels into a position 15 pixels wide, so it still belongs to 16.
  EXPECT_EQ(t.XToPosition(114, lane), 16);
  // Held inside the range; an empty port becomes one position.
  t.SetViewPort(-5, 60, TRUE, FALSE);
  EXPECT_EQ(t.GetViewPortMin(), 0);
  EXPECT_EQ(t.GetViewPortMax(), 48);
  t.SetViewPort(20, 20, TRUE, FALSE);
  EXPECT_EQ(t.GetViewPortMax(), 21);
  // With the third argument FALSE the limits of the time line are not applied, so -5 stays.
  t.SetViewPort(-5, 60, FALSE, FALSE);
  EXPECT_EQ(t.GetViewPortMin(), -5);
  ASSERT_NE(t.GetTrackPaintManager(), nullptr);
  EXPECT_EQ(t.GetTrackPaintManager()->FormatTime(7), CString(u"7"));
  t.SetPaintManager(new CXTPReportPaintManager);  // a plain look: no track look
  EXPECT_EQ(t.GetTrackPaintManager(), nullptr);
}

TEST(TrackControl, LanesOwnTheirBlocksAndMarkersTheirEntries) {
  CXTPTrackControl t;
  t.GetMarkers()->Add(3, u"a");
  t.GetMarkers()->Add(5, nullptr);
  ASSERT_EQ(t.GetMarkers()->GetCount(), 2);
  EXPECT_EQ(t.GetMarkers()->GetAt(1)->GetCaption(), CString(u""));
  EXPECT_EQ(t.GetMarkers()->GetAt(2), nullptr);
  t.GetMarkers()->RemoveAt(0);
  EXPECT_EQ(t.GetMarkers()->GetAt(0)->GetPosition(), 5);

  auto* record = new CXTPReportRecord;
  auto* lane = new CXTPTrackControlItem;
  record->AddItem(lane);
  t.AddRecord(record);
  auto* b = new CXTPTrackBlock;
  b->SetPosition(4);
  b->SetLength(-2);  // kept as given
  EXPECT_EQ(lane->Add(b), b);
  // A null block is refused and not counted, so the count of 2 below is b and the key.
  EXPECT_EQ(lane->Add(nullptr), nullptr);
  lane->Add(new CXTPTrackKey);
  EXPECT_EQ(lane->GetBlockCount(), 2);
  EXPECT_EQ(b->GetItem(), lane);
  EXPECT_EQ(b->GetLength(), -2);
  EXPECT_TRUE(lane->GetBlock(1)->IsMarker());
  lane->RemoveBlock(1);
  // An index past the end is ignored.
  lane->RemoveBlock(7);
  EXPECT_EQ(lane->GetBlockCount(), 1);
  EXPECT_EQ(lane->GetCaption(nullptr), CString());
  EXPECT_FALSE(lane->IsEditable());
  t.AddColumn(new CXTPReportColumn(0, u"track", 100));
  EXPECT_TRUE(t.IsTrackColumn(t.GetColumns()->GetAt(0)));
}
