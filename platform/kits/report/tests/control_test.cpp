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
#include "platform/ui/gdi.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

class Parent : public CWnd {
 public:
  std::vector<UINT> codes;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
    *result = 0;
    return TRUE;
  }
};

class Control : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr));
    ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &parent, 77));
    report.GetReportHeader()->SetAutoColumnSizing(FALSE);
    for (int c = 0; c < 6; ++c) report.AddColumn(new CXTPReportColumn(c, u"col", 120));
    for (int r = 0; r < 30; ++r) {
      auto* record = new CXTPReportRecord;
      for (int c = 0; c < 6; ++c) record->AddItem(new CXTPReportRecordItemText(r < 10 ? u"A" : u"B"));
      report.AddRecord(record);
    }
    view = platform::ui::WidgetOf(report.GetSafeHwnd())->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    report.DestroyWindow();
    parent.DestroyWindow();
  }
  Parent parent;
  CXTPReportControl report;
  QAbstractScrollArea* view = nullptr;
};

TEST_F(Control, EmptyListShowsItsText) {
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
  report.SetScrollOffsetH(100);
  EXPECT_EQ(report.GetScrollOffsetH(), 100);
  EXPECT_EQ(report.GetColumnRect(report.GetColumns()->GetAt(0)).left, frozen.left);
  EXPECT_EQ(report.GetColumnRect(report.GetColumns()->GetAt(2)).left, other.left - 100);
}

TEST_F(Control, GroupRowsFoldAndUnfold) {
  report.GetColumns()->GetGroupsOrder()->Add(report.GetColumns()->GetAt(0));
  report.Populate();
  ASSERT_EQ(report.GetRows()->GetCount(), 32);  // two group rows
  ASSERT_TRUE(report.GetRows()->GetAt(0)->IsGroupRow());
  const CRect first = report.GetRowRect(report.GetRows()->GetAt(0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(8, (first.top + first.bottom) / 2));
  EXPECT_EQ(report.GetRows()->GetCount(), 22);
  EXPECT_FALSE(report.GetRows()->GetAt(0)->IsExpanded());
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
  EXPECT_GT(r.top, 300 - 2 * report.GetRowHeight() - 20);
  report.SetTopRowIndex(10);
  EXPECT_EQ(report.GetRowRect(report.GetFooterRows()->GetAt(0)).top, r.top);
  EXPECT_EQ(report.GetTopRowIndex(), 10);
}

TEST_F(Control, KeyboardMovesTheFocusAndSendsSelectionChanges) {
  report.Populate();
  report.SetFocusedRow(report.GetRows()->GetAt(0));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 2);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(report.GetFocusedRow()->GetIndex(), 29);
  EXPECT_GT(report.GetTopRowIndex(), 0);  // scrolled to show it
  EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), XTP_NM_REPORT_SELCHANGED), 3);
}

TEST_F(Control, CellIconsFromTheStrip) {
  report.Populate();
  CXTPReportRecordItem* item = report.GetRecords()->GetAt(0)->GetItem(1);
  item->SetIconIndex(1);
  // Two 16-pixel icons: the second is pure red.
  HBITMAP strip = platform::ui::CreateBitmap32(32, 16, RGB(0, 0, 255), 255);
  HBITMAP red = platform::ui::CreateBitmap32(16, 16, RGB(255, 0, 0), 255);
  HDC dc = CreateCompatibleDC(nullptr);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, strip);
  HGDIOBJ oldSrc = SelectObject(src, red);
  BitBlt(dc, 16, 0, 16, 16, src, 0, 0, SRCCOPY);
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
  EXPECT_EQ(shot.pixelColor(col.left + 8, (row.top + row.bottom) / 2), QColor(255, 0, 0));
}

}  // namespace
