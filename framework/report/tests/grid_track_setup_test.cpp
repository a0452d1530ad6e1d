// The set-up functions of the track control and of the grid on a real owner window.
#include <gtest/gtest.h>

#include "grid_track_setup.h"
#include "platform/ui/app.h"
#include "report_setup.h"
#include "platform/ui/wnd.h"

namespace {

// Creates a track control and a grid through the GfxInit functions and reads back the window
// style, header switches, time range and selection modes they leave. The fixture supplies a real
// popup window as parent, and the tests destroy their control's window before TearDown destroys
// that owner and pumps the message queue. The null test runs without the fixture, because a null
// control is answered with 1 even when the parent is null too.
class GridTrackSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an owner
    // that has no window.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr,
                               nullptr));
  }
  void TearDown() override {
    owner.DestroyWindow();
    platform::ui::PumpMessages();
  }
  CWnd owner;
};

TEST_F(GridTrackSetup, TrackControlGetsTheTimeLookAndRange) {
  CMyTrackCtrl track;
  ASSERT_EQ(GfxInitTrackCtrlByDb2(&track, nullptr, 0, u"M", 0, nullptr, nullptr, 10, 20, 400, 200, &owner, 1001,
                                  WS_BORDER, 1, 1, 1, 1, 0, 1, -1, 1, 2, 0, 80, 0, 1),
            1);
  const DWORD style = track.GetStyle();
  // Both sides carry the same mask: these bits must all be set, and other style bits may be
  // anything.
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER | 0x115), WS_CHILD | WS_VISIBLE | WS_BORDER | 0x115);
  CXTPReportHeader* header = track.GetReportHeader();
  EXPECT_TRUE(header->IsAutoColumnSizing());
  EXPECT_EQ(header->GetMinAutoColumnWidth(), 200);
  EXPECT_TRUE(header->IsLastColumnExpand());
  EXPECT_TRUE(header->IsLastColumnExpandPrint());
  EXPECT_TRUE(header->IsAllowColumnSort());
  EXPECT_FALSE(header->IsAllowColumnRemove());
  EXPECT_TRUE(header->IsAllowColumnReorder());
  EXPECT_NE(dynamic_cast<CTimeTrackCtrlPaintManager*>(track.GetPaintManager()), nullptr);
  EXPECT_TRUE(track.IsMarkupEnabled());
  // Positions are half hours, so 0 to 48 is a whole day, and the view port and work area of 16 to
  // 44 run from 8:00 to 22:00.
  EXPECT_EQ(track.GetTimeLineMin(), 0);
  EXPECT_EQ(track.GetTimeLineMax(), 48);
  EXPECT_EQ(track.GetViewPortMin(), 16);
  EXPECT_EQ(track.GetViewPortMax(), 44);
  EXPECT_EQ(track.GetWorkAreaMin(), 16);
  EXPECT_EQ(track.GetWorkAreaMax(), 44);
  EXPECT_TRUE(track.m_bSnapToMarkers);
  EXPECT_FALSE(track.m_bScaleOnResize);
  EXPECT_FALSE(track.IsHeaderRowsAllowEdit());
  EXPECT_TRUE(track.IsFooterRowsAllowEdit());
  EXPECT_EQ(CString(track.GetPrintOptions()->GetPageHeader()->m_strFormatString),
            CString(MY_REPORT_PAGE_HEADER_FORMAT));
  EXPECT_EQ(CString(track.GetPrintOptions()->GetPageFooter()->m_strFormatString),
            CString(MY_REPORT_PAGE_FOOTER_FORMAT));
  track.DestroyWindow();
}

TEST_F(GridTrackSetup, GridTakesVisibleAllowEditAndWholeRow) {
  // Read-only is the inverse of allowEdit, and whole-row selection follows wholeRow. The first
  // case {1, 0, 1} therefore ends read-only with whole rows selected.
  struct Case {
    int visible, allowEdit, wholeRow;
    BOOL readOnly, wholeRowAfter;
  } cases[] = {{1, 0, 1, TRUE, TRUE}, {0, 1, 1, FALSE, TRUE}, {1, 1, 0, FALSE, FALSE}, {0, 0, 0, TRUE, FALSE}};
  for (const Case& c : cases) {
    // A fresh grid for each case keeps one case's switches out of the next. The control id can be
    // reused because the previous window is already destroyed.
    CMyGridCtrl grid;
    ASSERT_EQ(GfxInitMyGridCtrlByDb2(&grid, nullptr, 0, u"M", 0, nullptr, nullptr, 0, 0, 300, 200, &owner, 1002,
                                     WS_BORDER, c.visible, c.allowEdit, c.wholeRow, 1, 1, 1, 1, 1, 1, 0, 80, 0, 1),
              1);
    const DWORD style = grid.GetStyle();
    EXPECT_EQ(style & (WS_CHILD | WS_BORDER | 0x115), DWORD(WS_CHILD | WS_BORDER | 0x115));
    // WS_VISIBLE is left out of the mask above because it changes with the case.
    EXPECT_EQ((style & WS_VISIBLE) != 0, c.visible != 0);
    EXPECT_EQ(grid.IsReadOnly(), c.readOnly);
    EXPECT_EQ(grid.IsWholeRowSel(), c.wholeRowAfter);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    grid.DestroyWindow();
  }
}

TEST(GridTrackSetupNull, NullControlCreatesNothingAndGivesOne) {
  const RECT rect{0, 0, 10, 10};
  // The result 1 does not prove that a window exists; a null control gives it as well.
  EXPECT_EQ(GfxSetupTrackCtrl(nullptr, rect, nullptr, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 1);
  EXPECT_EQ(GfxInitTrackCtrlByDb(nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, rect, nullptr, 1, 0, 1, 1, 1, 1,
                                 1, 1, 1, 1, 1, 0, 80, 0, 1),
            1);
  EXPECT_EQ(GfxInitTrackCtrlByDb2(nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, 0, 1, 1, nullptr, 1, 0, 1, 1,
                                  1, 1, 1, 1, 1, 1, 1, 0, 80, 0, 1),
            1);
  EXPECT_EQ(GfxSetupMyGridCtrl(nullptr, rect, nullptr, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 1);
  EXPECT_EQ(GfxInitMyGridCtrlByDb(nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, rect, nullptr, 1, 0, 1, 1, 1, 1,
                                  1, 1, 1, 1, 1, 0, 80, 0, 1),
            1);
  EXPECT_EQ(GfxInitMyGridCtrlByDb2(nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0, 0, 1, 1, nullptr, 1, 0, 1,
                                   1, 1, 1, 1, 1, 1, 1, 1, 0, 80, 0, 1),
            1);
}

}  // namespace
