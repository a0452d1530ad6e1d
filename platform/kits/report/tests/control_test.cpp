// The report control window (offscreen Qt): frozen columns, group rows that
// fold, pinned footer rows, the empty-list text, notifications to the parent.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <vector>

#include "platform/kits/report/report_control.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

// Runs a real control with six columns and 30 records through a parent window and checks it from
// the outside: by the rectangles and indexes it reports, by simulated clicks and keys, and by
// pixels grabbed from its viewport. The fixture adds the records but leaves populating to each
// test, so grouping, freezing or footers can be set before rows exist. Rectangles from the control
// serve directly as viewport coordinates for clicks and pixel probes. The parent keeps the code of
// each notification, and the tests read that list after the input.
class Parent : public CWnd {
 public:
  // In order of arrival and not cleared within a test, so a count covers everything sent since the
  // window was created.
  std::vector<UINT> codes;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // The notification structures begin with an NMHDR, so this cast holds whichever larger
    // structure the control sent.
    codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
    *result = 0;
    // TRUE with a zero result marks each notification as handled, with no objection to what the
    // control is doing.
    return TRUE;
  }
};

class Control : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first: Qt widgets can't be created before the application object exists.
    platform::ui::EnsureApplication();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr));
    ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &parent, 77));
    // With automatic sizing the columns could shrink to fit. Fixed, they take 6 * 120 = 720 pixels
    // in a window of 400, which leaves room to scroll sideways.
    report.GetReportHeader()->SetAutoColumnSizing(FALSE);
    for (int c = 0; c < 6; ++c) report.AddColumn(new CXTPReportColumn(c, u"col", 120));
    // Records 0 to 9 hold "A" and 10 to 29 hold "B" in each column, so grouping by one column
    // gives two groups, of 10 and 20 rows.
    for (int r = 0; r < 30; ++r) {
      auto* record = new CXTPReportRecord;
      for (int c = 0; c < 6; ++c) record->AddItem(new CXTPReportRecordItemText(r < 10 ? u"A" : u"B"));
      report.AddRecord(record);
    }
    view = platform::ui::WidgetOf(report.GetSafeHwnd())->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
  }
  // The child goes first, while the parent that receives its notifications still has a window.
  void TearDown() override {
    report.DestroyWindow();
    parent.DestroyWindow();
  }
  Parent parent;
  CXTPReportControl report;
  // Belongs to the control's widget tree, so it is valid until the report window is destroyed.
  QAbstractScrollArea* view = nullptr;
};

TEST_F(Control, EmptyListShowsItsText) {
  // The 30 records are already there; rows come into being at Populate.
  EXPECT_EQ(report.GetRows()->GetCount(), 0);
  report.GetPaintManager()->m_strNoItems = u"nothing here";
  const QImage empty = view->viewport()->grab().toImage();
  report.Populate();
  const QImage full = view->viewport()->grab().toImage();
  EXPECT_NE(empty, full);
  EXPECT_EQ(report.GetRows()->GetCount(), 30);
}

TEST_F(Control, FrozenColumnsStayWhileTheRestScrolls) {
  report.SetFreezeColumnsCount(1);
  report.Populate();
  const CRect frozen = report.GetColumnRect(report.GetColumns()->GetAt(0));
  const CRect other = report.GetColumnRect(report.GetColumns()->GetAt(2));
  // Within the scroll range, so the offset isn't clamped and the shift below is exactly 100.
  report.SetScrollOffsetH(100);
  EXPECT_EQ(report.GetScrollOffsetH(), 100);
  EXPECT_EQ(report.GetColumnRect(report.GetColumns()->GetAt(0)).left, frozen.left);
  EXPECT_EQ(report.GetColumnRect(report.GetColumns()->GetAt(2)).left, other.left - 100);
}

TEST_F(Control, GroupRowsFoldAndUnfold) {
  report.GetColumns()->GetGroupsOrder()->Add(report.GetColumns()->GetAt(0));
  report.Populate();
  // 30 record rows plus one row for "A" and one for "B".
  ASSERT_EQ(report.GetRows()->GetCount(), 32);  // two group rows
  ASSERT_TRUE(report.GetRows()->GetAt(0)->IsGroupRow());
  // Taken once for both clicks: the first group row stays at the top whether folded or not.
  const CRect first = report.GetRowRect(report.GetRows()->GetAt(0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(8, (first.top + first.bottom) / 2));
  // Folding "A" hides its 10 rows: 32 - 10 = 22.
  EXPECT_EQ(report.GetRows()->GetCount(), 22);
  EXPECT_FALSE(report.GetRows()->GetAt(0)->IsExpanded());
  // With the "A" rows hidden, the "B" group row moves up from index 11 to 1.
  EXPECT_TRUE(report.GetRows()->GetAt(1)->IsGroupRow());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(8, (first.top + first.bottom) / 2));
  EXPECT_EQ(report.GetRows()->GetCount(), 32);
  EXPECT_NE(std::find(parent.codes.begin(), parent.codes.end(), XTP_NM_REPORT_SELCHANGED), parent.codes.end());
}

TEST_F(Control, PinnedFooterRowsAtTheBottom) {
  auto* footer = new CXTPReportRecord;
  footer->AddItem(new CXTPReportRecordItemText(u"sum"));
  report.GetFooterRecords()->Add(footer);
  report.ShowFooterRows(TRUE);
  report.PinFooterRows(TRUE);
  report.Populate();
  ASSERT_EQ(report.GetFooterRows()->GetCount(), 1);
  const CRect r = report.GetRowRect(report.GetFooterRows()->GetAt(0));
  // A loose bound that leaves space for a scroll bar: with rows 18 pixels high the top must lie
  // below 300 - 36 - 20 = 244.
  EXPECT_GT(r.top, 300 - 2 * report.GetRowHeight() - 20);
  report.SetTopRowIndex(10);
  // Scrolling the body by ten rows must not move a pinned row.
  EXPECT_EQ(report.GetRowRect(report.GetFooterRows()->GetAt(0)).top, r.top);
  EXPECT_EQ(report.GetTopRowIndex(), 10);
}

TEST_F(Control, KeyboardMovesTheFocusAndSendsSelectionChanges) {
  report.Populate();
  report.SetFocusedRow(report.GetRows()->GetAt(0));
  view->setFocus();
  // Keys go to the scroll area itself, whose key handler moves the focus, and not to its viewport
  // as the mouse events do.
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 2);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 29);
  EXPECT_GT(report.GetTopRowIndex(), 0);  // scrolled to show it
  // One for each of the three key presses; the SetFocusedRow call above must not add a fourth.
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), XTP_NM_REPORT_SELCHANGED), 3);
}

TEST_F(Control, CellIconsFromTheStrip) {
  report.Populate();
  CXTPReportRecordItem* item = report.GetRecords()->GetAt(0)->GetItem(1);
  // Index 1 selects the strip's pixels 16 to 31.
  item->SetIconIndex(1);
  // Two 16-pixel icons: the second is pure red.
  HBITMAP strip = platform::ui::CreateBitmap32(32, 16, RGB(0, 0, 255), 255);
  HBITMAP red = platform::ui::CreateBitmap32(16, 16, RGB(255, 0, 0), 255);
  HDC dc = CreateCompatibleDC(nullptr);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, strip);
  HGDIOBJ oldSrc = SelectObject(src, red);
  BitBlt(dc, 16, 0, 16, 16, src, 0, 0, SRCCOPY);
  // Both bitmaps must leave their DCs before they are deleted; GDI doesn't delete a bitmap that is
  // still selected.
  SelectObject(src, oldSrc);
  SelectObject(dc, old);
  DeleteDC(src);
  DeleteDC(dc);
  report.SetIconStrip(strip, 16);
  DeleteObject(strip);  // the control keeps its own copy
  DeleteObject(red);
  const QImage shot = view->viewport()->grab().toImage();
  const CRect row = report.GetRowRect(report.GetRows()->GetAt(0));
  const CRect col = report.GetColumnRect(report.GetColumns()->GetAt(1));
  // Eight pixels in is about the middle of a 16-pixel icon. Drawing icon 0 by mistake would give
  // blue here.
  EXPECT_EQ(shot.pixelColor(col.left + 8, (row.top + row.bottom) / 2), QColor(255, 0, 0));
}

// A cell that paints a green band at its left over its background, before the
// control draws its caption, and leaves its brush and an opaque mode on the DC.
class BandItem : public CXTPReportRecordItemText {
 public:
  using CXTPReportRecordItemText::CXTPReportRecordItemText;
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override {
    if (args && args->pDC) {
      args->pDC->SelectObject(&brush_);
      // Without a pen, Rectangle fills one pixel less at the right and bottom. Hence the + 11,
      // which paints 10 columns, and the + 1, which reaches the last line.
      args->pDC->SelectStockObject(NULL_PEN);
      args->pDC->SetBkMode(OPAQUE);
      args->pDC->Rectangle(args->rcItem.left, args->rcItem.top, args->rcItem.left + 11, args->rcItem.bottom + 1);
    }
    CXTPReportRecordItemText::OnDrawCaption(args, metrics);
  }

 private:
  // A member, not a local, because it is still selected in the DC after OnDrawCaption returns.
  CBrush brush_{RGB(0, 200, 0)};
};

// A cell that draws all of itself (red), and one that draws but leaves the cell to the control.
class OwnItem : public CXTPReportRecordItemText {
 public:
  // The result is what Draw hands back: 0 says the cell is done, -1 leaves it to the control.
  OwnItem(LPCTSTR text, int result) : CXTPReportRecordItemText(text), result_(result) {}
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* args) override {
    ++calls;
    // Fills red whatever the result, so that the pixels show whether the control painted over it.
    if (args->pDC) args->pDC->FillSolidRect(&args->rcItem, RGB(255, 0, 0));
    return result_;
  }
  int calls = 0;

 private:
  int result_;
};

TEST_F(Control, CellsDrawThemselvesThroughTheDrawArguments) {
  report.GetPaintManager()->SetGridStyle(TRUE, xtpReportGridSolid);
  CXTPReportRecord* record = report.GetRecords()->GetAt(0);
  record->SetItem(0, new BandItem(u"WWWWWWWW"));
  // Has a caption, so text drawn by the control after a result of 0 would show up as pixels that
  // aren't red.
  auto* own = new OwnItem(u"WWWWWWWW", 0);
  auto* declined = new OwnItem(u"", -1);
  record->SetItem(1, own);
  record->SetItem(2, declined);
  report.Populate();
  // Puts the focus frame on the cell with the band and the selection colour behind the row.
  report.SetFocusedRow(report.GetRows()->GetAt(0));
  report.SetFocusedColumn(report.GetColumns()->GetAt(0));
  const QImage shot = view->viewport()->grab().toImage();
  EXPECT_GE(own->calls, 1);
  EXPECT_GE(declined->calls, 1);
  const CRect row = report.GetRowRect(report.GetRows()->GetAt(0));
  const int mid = (row.top + row.bottom) / 2;
  auto column = [&](int i) { return report.GetColumnRect(report.GetColumns()->GetAt(i)); };
  auto colour = [&](int x, int y) { return shot.pixelColor(x, y); };
  // The band is under the caption, and the focus frame drawn after it fills
  // nothing: the brush the cell left behind went with the DC.
  EXPECT_EQ(colour(column(0).left + 2, mid), QColor(0, 200, 0));
  int green = 0, dark = 0;
  // Starts past the 10-pixel band and stops short of the grid line; green in here would be a fill
  // with the leftover brush.
  for (int x = column(0).left + 12; x < column(0).right - 2; ++x)
    for (int y = row.top + 1; y < row.bottom - 1; ++y) {
      green += colour(x, y) == QColor(0, 200, 0);
      dark += colour(x, y).lightness() < 100;
    }
  EXPECT_EQ(green, 0);
  EXPECT_GT(dark, 10);
  // The cell that drew itself: red, no caption, the grid line still the control's.
  int notRed = 0;
  // Leaves out the last column and line of pixels, which belong to the grid.
  for (int x = column(1).left; x < column(1).right - 1; ++x)
    for (int y = row.top; y < row.bottom - 1; ++y) notRed += colour(x, y) != QColor(255, 0, 0);
  EXPECT_EQ(notRed, 0);
  EXPECT_NE(colour(column(1).right - 1, mid), QColor(255, 0, 0));
  // A cell that gave -1 is the control's: its (selected) background covers what it drew.
  EXPECT_EQ(colour((column(2).left + column(2).right) / 2, mid), platform::ui::ToQColor(report.GetPaintManager()->m_clrHighlight));
}

}  // namespace
