// CMyGridCtrl (offscreen Qt): the settings of creation and AllowEdit, the
// header of two lines with spanning cells (screenshot), columns from
// column-definition texts, the five lists, caption-and-width and width lists,
// and the layout kept between one grid window and the next.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <sqlite3.h>
#include <string>

#include "grid_window_fixture.h"
#include "my_grid_ctrl.h"
#include <QPainter>

#include "settings_test_db.h"
#include "platform/sys/profile.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "reference_image.h"

namespace {

constexpr const TCHAR* kState = u"MultiLineHeaderGrid";

// Fixture for a grid in a 460 x 220 window; the header test relies on the 460 as the full header
// width.
class MyGrid : public grid_test::GridWindowTest {
 protected:
  MyGrid() : GridWindowTest(460, 220, 9, {kState}) {}
};

TEST_F(MyGrid, CreationSettingsAndAllowEdit) {
  // Creation by class name works only if the class is registered for run-time creation. The object
  // never gets a window, and the caller has to delete it.
  CObject* object = CRuntimeClass::CreateObject(u"CMyGridCtrl");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(CMyGridCtrl::GetThisClass()));
  delete object;

  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  EXPECT_FALSE(grid.IsReadOnly());
  EXPECT_TRUE(grid.IsWholeRowSel());
  EXPECT_TRUE(grid.IsMarkSortedColumn());
  EXPECT_EQ(grid.GetHeaderFlags(), 5u);
  EXPECT_EQ(grid.GetRowHeaderWidth(), 30);
  EXPECT_FALSE(grid.OnTrackHeader());
  // AllowEdit is not symmetrical. 0 makes the grid read-only and leaves whole-row selection alone;
  // 1 clears both settings. A later 0 therefore does not bring whole-row selection back.
  grid.AllowEdit(0);
  EXPECT_TRUE(grid.IsReadOnly());
  EXPECT_TRUE(grid.IsWholeRowSel());
  grid.AllowEdit(1);
  EXPECT_FALSE(grid.IsReadOnly());
  EXPECT_FALSE(grid.IsWholeRowSel());
  grid.AllowEdit(0);
  EXPECT_TRUE(grid.IsReadOnly());
  EXPECT_FALSE(grid.IsWholeRowSel());

  EXPECT_EQ(grid.SetModified(nullptr, 1, 0, 0, 1, 0, 0, nullptr), 0);
  EXPECT_EQ(grid.SetRecordModified(0, nullptr, nullptr, 1, 1, 0), 0);
  EXPECT_EQ(grid.ResetColumnConstraints(0, u"1:a;2:b"), 0);
  // A column and a row are put in first, because a row count of 0 would prove nothing on a grid
  // that was empty already.
  grid.InsertColumn(0, u"a", 50);
  grid.AddRow(grid.CreateRow());
  grid.ResetContent();
  EXPECT_EQ(grid.GetRowCount(), 0);
  grid.DestroyWindow();
}

// The header height is the line count times the height of one line. The base height is read from
// the grid, since a fixed number would depend on the font.
TEST_F(MyGrid, HeaderIsLineCountTimesOneLineAtTheSameTop) {
  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  const int line = grid.GetBaseHeaderHeight();
  grid.GetColumnsInfoEx().SetHeaderLineCount(2);
  // GetHeaderRect returns the stored layout, so the layout has to be renewed after the line count
  // changes.
  grid.AdjustLayout();
  EXPECT_EQ(grid.GetHeaderRect(), CRect(0, 0, 460, 2 * line));
  // Only the top of the given rectangle decides the position; its height of 176 does not limit the
  // header.
  const CRect r = grid.OnGetHeaderRect(nullptr, CRect(0, 24, 300, 200));
  EXPECT_EQ(r.top, 24);
  EXPECT_EQ(r.Height(), 2 * line);
  grid.GetColumnsInfoEx().SetHeaderLineCount(3);
  // This hook works from the line count directly: no AdjustLayout is needed, and a rectangle 10
  // high still gives three lines.
  EXPECT_EQ(grid.OnGetHeaderRect(nullptr, CRect(0, 0, 10, 10)).Height(), 3 * line);
  grid.DestroyWindow();
}

// Checks the cell rectangles by number first, then the painted result against a stored picture.
TEST_F(MyGrid, TwoLineHeaderWithSpanningCells) {
  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  // The 6 is five captions plus one leading column. That column takes index 0, so Name is 1, From
  // 2, To 3, Days 4 and Note 5.
  ASSERT_EQ(grid.InitReportColumns3(u"Name;From;To;Days;Note", nullptr, nullptr, u";;;>;", u"90;80;80;50;70", 80, 1, 1),
            6);
  grid.AllowEdit(0);
  CBCGPGridColumnsInfoEx& info = grid.GetColumnsInfoEx();
  info.SetHeaderLineCount(2);
  CUIntArray period, name;
  // Header items name their columns by grid index, leading column included: 2, 3 and 4 are From,
  // To and Days.
  period.Add(2);
  period.Add(3);
  period.Add(4);
  name.Add(1);
  // The numbers are the first header line and how many lines the cell takes. Vacation covers the
  // upper line only, while Member takes both over its single column. The result is the item's
  // index, used below to fetch it.
  ASSERT_EQ(info.AddHeaderItem(&period, 0, 1, u"Vacation"), 0);
  ASSERT_EQ(info.AddHeaderItem(&name, 0, 2, u"Member"), 1);
  info.SetHeaderMultiLine(TRUE);
  const char16_t* names[] = {u"Kim", u"Lee", u"Park"};
  for (int r = 0; r < 3; ++r) {
    CBCGPGridRow* row = grid.CreateRow();
    row->GetItem(1)->SetValue(_variant_t(names[r]));
    row->GetItem(2)->SetValue(_variant_t(u"2026-07-01"));
    row->GetItem(3)->SetValue(_variant_t(u"2026-07-04"));
    row->GetItem(4)->SetValue(_variant_t(static_cast<long>(r + 3)));
    // FALSE leaves the layout alone for each row; the one AdjustLayout after the loop does the
    // work for all three and also sets the header item rectangles.
    grid.AddRow(row, FALSE);
  }
  grid.AdjustLayout();
  const int line = grid.GetBaseHeaderHeight();
  int l = 0, r = 0;
  ASSERT_TRUE(grid.GetColumnEdges(2, &l, &r));
  // The width 210 is the sum of the three spanned columns, 80 + 80 + 50.
  EXPECT_EQ(info.GetHeaderItem(0)->m_rect, CRect(l, 0, l + 210, line));
  ASSERT_TRUE(grid.GetColumnEdges(1, &l, &r));
  EXPECT_EQ(info.GetHeaderItem(1)->m_rect, CRect(l, 0, r, 2 * line));
  QWidget* host = platform::ui::WidgetOf(grid.GetSafeHwnd());
  auto* view = host->findChild<QAbstractScrollArea*>();
  ASSERT_NE(view, nullptr);
  // Grabs the viewport, so the frame around the scroll area is left out, and converts it to one
  // fixed pixel format for the comparison.
  const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  korvath::testing::ExpectMatchesReference(shot, std::string(KV_CONTROLS_REFERENCE_DIR) + "/my_grid_two_line_header.png",
                                           std::string(KV_CONTROLS_OUTPUT_DIR) + "/my_grid_two_line_header.png");
  grid.DestroyWindow();
}

// Prints the header into an image and counts dark pixels, so the check needs no reference picture.
// There is no leading column here: A, B and C are columns 0 to 2, and the spanning cell lies over
// B and C.
TEST_F(MyGrid, PrintedHeaderCarriesTheSpanningCells) {
  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  grid.InitReportColumns3(u"A;B;C", nullptr, nullptr, nullptr, u"80;80;80", 80, 0, 1);
  grid.GetColumnsInfoEx().SetHeaderLineCount(2);
  CUIntArray span;
  span.Add(1);
  span.Add(2);
  grid.GetColumnsInfoEx().AddHeaderItem(&span, 0, 1, u"WWWWWW");
  grid.AdjustLayout();
  const CRect header = grid.GetHeaderRect();
  // Counts pixels with a grey value below 100. QRect's bottom and right are the last pixels
  // inside, hence the <= in both loops.
  auto inkIn = [](const QImage& image, const QRect& r) {
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) dark += qGray(image.pixel(x, y)) < 100;
    return dark;
  };
  QImage page(460, header.bottom + 10, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // The inner block ends the painter before the page is read.
    QPainter painter(&page);
    CDC dc;
    // A CDC draws through one handle and answers queries through the other, so both are set to the
    // painter's DC.
    dc.m_hDC = dc.m_hAttribDC = platform::ui::CreatePainterDC(&painter, &page);
    ASSERT_NE(dc.m_hDC, nullptr);
    grid.OnPrintHeader(&dc, nullptr);
    // Detach takes the handle out of the CDC first, so that its destructor does not delete the DC
    // a second time.
    platform::ui::DeletePainterDC(dc.Detach());
  }
  const CRect cell = grid.GetColumnsInfoEx().GetHeaderItem(0)->m_rect;
  // The rectangle is drawn in by 4 and 2 pixels on each side to leave the cell's border lines out;
  // what remains is the ink of the caption.
  EXPECT_GT(inkIn(page, QRect(cell.left + 4, cell.top + 2, cell.Width() - 8, cell.Height() - 4)), 20);
  // The first column's caption takes both lines: no line between them.
  int l = 0, r = 0;
  ASSERT_TRUE(grid.GetColumnEdges(0, &l, &r));
  // Looks at a patch of 3 x 2 pixels in column A where the two header lines meet. A dividing line
  // through the caption would show up here.
  EXPECT_EQ(inkIn(page, QRect(l + 2, cell.bottom - 1, 3, 2)), 0);
  grid.OnPrintHeader(nullptr, nullptr);  // no DC: nothing drawn
  grid.DestroyWindow();
}

// Parses definitions of the form caption:marks and width. The result counts the leading columns
// too: eight items and two leading columns make 10.
TEST_F(MyGrid, ColumnsFromColumnDefinitionTexts) {
  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  // Two leading columns: a read-only one 8 wide and a hidden one.
  EXPECT_EQ(grid.InitReportColumns2(u"No:#>40;Name:-120;Kind:c;Hid:?50;Zero:0;Cap:K;Quiet:Q>80;Plain", 70, u';', 1,
                                    -1, 2),
            10);
  // '>' aligns right, '-' centres, '#' makes the column read-only and '?' hides it but keeps its
  // width. An item without a width gets the default 70, a width of 0 hides the column, and K gives
  // 30 without any number.
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"", 0, FALSE, HDF_LEFT, TRUE},
                       {u"No", 40, TRUE, HDF_RIGHT, FALSE},
                       {u"Name", 120, TRUE, HDF_CENTER, TRUE},
                       {u"Kind", 70, TRUE, HDF_LEFT, TRUE},  // a combo letter: a plain column
                       {u"Hid", 50, FALSE, HDF_LEFT, TRUE},
                       {u"Zero", 0, FALSE, HDF_LEFT, TRUE},
                       {u"Cap", 30, TRUE, HDF_LEFT, TRUE},
                       {u"Quiet", 0, FALSE, HDF_LEFT, TRUE},  // 'Q' is no type letter here
                       {u"Plain", 70, TRUE, HDF_LEFT, TRUE}});
  // The hidden-column index hides its column; the two-list form.
  EXPECT_EQ(grid.InitReportColumns(u"A;B;C", u"#-30;>40;50", 60, u';', 1, 2, 1), 4);
  // The hidden index counts the leading column, so 2 means B and not C. B keeps its width of 40
  // while hidden.
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, TRUE},
                       {u"A", 30, TRUE, HDF_CENTER, FALSE},
                       {u"B", 40, FALSE, HDF_RIGHT, TRUE},
                       {u"C", 50, TRUE, HDF_LEFT, TRUE}});
  // A null text, like a null grid in the call below, gives 0 columns.
  EXPECT_EQ(grid.InitReportColumns2(nullptr, 60, u';', 1, -1, 0), 0);
  EXPECT_EQ(gridcols::InitReportColumns2(nullptr, u"A", 60, u';', 1, -1, 0), 0);
  grid.DestroyWindow();
}

// Builds columns from parallel lists, where an empty item means the default, then updates the same
// columns in place.
TEST_F(MyGrid, ColumnsFromTheFiveLists) {
  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  EXPECT_EQ(grid.InitReportColumns3(u"Name;Kind;Amount;Secret;Note", u"1:a;2:b\t\t\t\t", u";c;N;;", u";#;>;?;-",
                                    u"100;;?;60;?45", 80, 2, 1),
            7);
  // Kind has no width and gets 80. Amount is hidden by a bare '?' in the widths and also gets 80.
  // Secret is hidden by '?' in the alignment list, and Note by ?45, which still sets the width to
  // 45.
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"Name", 100, TRUE, HDF_LEFT, TRUE},
                       {u"Kind", 80, TRUE, HDF_LEFT, TRUE},  // '#' and the constraints: no effect
                       {u"Amount", 80, FALSE, HDF_RIGHT, TRUE},
                       {u"Secret", 60, FALSE, HDF_LEFT, TRUE},
                       {u"Note", 45, FALSE, HDF_CENTER, TRUE}});
  const CBCGPGridColumnsInfo& info = grid.GetColumnsInfo();
  EXPECT_EQ(info.GetColumnImage(0), 0);
  EXPECT_EQ(info.GetColumnImage(1), 0);
  // The header captions are centred whatever the alignment of the column itself, even over the
  // right-aligned Amount.
  for (int c = 2; c < 7; ++c) EXPECT_EQ(info.GetHeaderAlign(c), HDF_CENTER) << c;
  // Update mode: captions, widths and visibility of the existing columns only.
  EXPECT_EQ(grid.ResetColumns(u"Who;What;;X;Y;Z", nullptr, nullptr, nullptr, u"10;?20;30;;0;9", 55, 2), 8);
  // The call above returned 8, six captions plus two leading columns, but no column is added: the
  // sixth caption, Z, has no column to go to.
  ASSERT_EQ(grid.GetColumnCount(), 7);
  // An empty caption clears the old one. Widths without '?' make hidden columns visible again, as
  // for the third and fourth, and an empty width takes the default 55. Alignment and the read-only
  // setting stay as they were.
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"Who", 10, TRUE, HDF_LEFT, TRUE},
                       {u"What", 20, FALSE, HDF_LEFT, TRUE},
                       {u"", 30, TRUE, HDF_RIGHT, TRUE},
                       {u"X", 55, TRUE, HDF_LEFT, TRUE},
                       {u"Y", 0, FALSE, HDF_CENTER, TRUE}});
  // A caption longer than its item limit is cut.
  const std::u16string longCaption(5000, u'w');
  EXPECT_EQ(grid.InitReportColumns3(longCaption.c_str(), nullptr, nullptr, nullptr, nullptr, 80, 0, 1), 1);
  // 5000 characters go in and 3047 are kept; the item still counts as one column.
  EXPECT_EQ(grid.GetColumnName(0).GetLength(), 3047);
  grid.DestroyWindow();
}

// Covers two parsers: one list that mixes captions and widths, and one of widths alone for
// existing columns.
TEST_F(MyGrid, CaptionAndWidthListsAndWidthLists) {
  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  // Blanks before a caption are dropped and the letter g has no effect. Unlike in the width lists,
  // '?' here also sets the width to 0, so the 30 is lost.
  EXPECT_EQ(grid.ResetColumnsCaptionAndWidth(u"Right:>80, Centre:-120,Gone:?30,Plain, Grouped:g<70", 50, 0), 5);
  ExpectColumns(grid, {{u"Right", 80, TRUE, HDF_RIGHT, TRUE},
                       {u"Centre", 120, TRUE, HDF_CENTER, TRUE},
                       {u"Gone", 0, FALSE, HDF_LEFT, TRUE},
                       {u"Plain", 50, TRUE, HDF_LEFT, TRUE},
                       {u"Grouped", 70, TRUE, HDF_LEFT, TRUE}});
  grid.DeleteAllColumns();
  // ';' wins over TAB and ','; a leading column first.
  EXPECT_EQ(grid.ResetColumnsCaptionAndWidth(u"A:10,5;B\t:20", 40, 12), 3);
  // With ';' as the separator, "10,5" is a single width read as 10, and the TAB stays part of the
  // caption B. The last argument, 12, is the width of the leading column.
  ExpectColumns(grid, {{u"", 12, TRUE, HDF_LEFT, TRUE},
                       {u"A", 10, TRUE, HDF_LEFT, TRUE},
                       {u"B\t", 20, TRUE, HDF_LEFT, TRUE}});
  EXPECT_EQ(grid.ResetColumnsCaptionAndWidth(nullptr, 40, 12), 0);

  grid.DeleteAllColumns();
  for (int c = 0; c < 5; ++c) grid.InsertColumn(c, u"c", 100);
  // Starting at index 5 in a grid of five columns there is nothing to set. The result is the index
  // after the last column handled, here the start itself.
  EXPECT_EQ(grid.ResetColumnWidthByText(u"1;2;3", 5, 7, 9), 5);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.GetColumnWidth(c), 100);
  // A width of 0 is replaced by the last argument, 9. '?' is skipped and the number after it is
  // used. Column 3 has no item and keeps its 100.
  EXPECT_EQ(grid.ResetColumnWidthByText(u"31;?45;0", 0, 7, 9), 3);
  EXPECT_EQ(grid.GetColumnWidth(0), 31);
  EXPECT_EQ(grid.GetColumnWidth(1), 45);
  EXPECT_EQ(grid.GetColumnWidth(2), 9);
  EXPECT_EQ(grid.GetColumnWidth(3), 100);
  // Starts at column 2. An empty item gives 7, and x, which is no number, gives 9 just as 0 does.
  // Items after the last column are dropped, so the result is 5.
  EXPECT_EQ(grid.ResetColumnWidthByText(u";x;;12;13;14;15", 2, 7, 9), 5);
  EXPECT_EQ(grid.GetColumnWidth(2), 7);
  EXPECT_EQ(grid.GetColumnWidth(3), 9);
  EXPECT_EQ(grid.GetColumnWidth(4), 7);
  const std::u16string longItem = u"12" + std::u16string(200, u'3');
  EXPECT_EQ(grid.ResetColumnWidthByText(longItem.c_str(), 0, 7, 9), 1);
  // A number of 202 digits does not overflow but stops at the upper limit of 1000000.
  EXPECT_EQ(grid.GetColumnWidth(0), 1000000);
  grid.DestroyWindow();
}

// A saved layout returns only when the next grid declares the same columns. One leading column is
// declared, so the captions start at index 1.
TEST_F(MyGrid, LayoutSavedByOneWindowIsRestoredByTheNext) {
  auto declare = [](CMyGridCtrl& grid, LPCTSTR captions) {
    grid.InitReportColumns3(captions, nullptr, nullptr, nullptr, u"60;60;60", 80, 1, 1);
  };
  {
    CMyGridCtrl first;
    ASSERT_TRUE(Create(first));
    declare(first, u"Name;From;To");
    // Both values differ from what declare sets, 60 wide and visible, so finding them again can
    // only come from the saved layout.
    first.SetColumnWidth(2, 111);
    first.SetColumnVisible(3, FALSE);
  }  // destroyed: the layout is saved
  CMyGridCtrl next;
  ASSERT_TRUE(Create(next));
  // The columns must be declared first, as the saved layout is matched against them.
  declare(next, u"Name;From;To");
  EXPECT_EQ(next.GetColumnWidth(1), 60);
  EXPECT_EQ(next.GetColumnWidth(2), 111);
  EXPECT_FALSE(next.GetColumnVisible(3));
  next.DestroyWindow();

  // Other columns: the saved layout is ignored.
  CMyGridCtrl other;
  ASSERT_TRUE(Create(other));
  // The number of columns is the same; one different caption is enough to reject the layout.
  declare(other, u"Name;Since;To");
  EXPECT_EQ(other.GetColumnWidth(2), 60);
  EXPECT_TRUE(other.GetColumnVisible(3));
  other.DestroyWindow();
  CMyGridCtrl fewer;
  ASSERT_TRUE(Create(fewer));
  // Here the captions agree as far as they go, but there are fewer columns.
  declare(fewer, u"Name;From");
  EXPECT_EQ(fewer.GetColumnWidth(2), 60);
  fewer.DestroyWindow();
}

// Reads column lists from a database row. Each list holds one line per child grid and, within a
// line, one item per column.
TEST_F(MyGrid, ColumnsByLanguageFromTheSettingsDatabase) {
  sqlite3* db = nullptr;
  // Works on a copy, so the row inserted below does not change the staged database.
  const std::string path = settings_test::CopyOfStagedDatabase("grid_menu_db");
  ASSERT_FALSE(path.empty()) << "staged settings database not found";
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The C++ escapes put real TAB and line-break characters into the SQL text. The row describes
  // two children, the first with three columns and the second with two.
  const char* sql =
      "INSERT INTO APP_MENU_INFO (menu_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types, "
      "col_constraints, child_titles_kor, child_titles_eng) VALUES (7, 'vacation', 1, 2, 3, "
      "'30;60;?40\n50;50\n', ';c;\n;;\n', '\t1:a;2:b\t\n\n', '번호;상태;메모\n이름;값\n', 'No;State;Memo\nName;Value\n');";
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  CMyGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  int children = 0, childColumns = 0;
  // The result 7 is the menu_idx of the inserted row, not a number of columns; the grid has four,
  // the leading one and the three of the first child.
  EXPECT_EQ(grid.InitReportColumnsByLangId(db, 1, u"vacation", 2, 1, &children, &childColumns, 80, 1, 1), 7);
  EXPECT_EQ(children, 2);
  EXPECT_EQ(childColumns, 3);
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"번호", 30, TRUE, HDF_LEFT, TRUE},
                       {u"상태", 60, TRUE, HDF_LEFT, TRUE},
                       {u"메모", 40, FALSE, HDF_LEFT, TRUE}});
  // English, update mode: the captions change, the columns stay.
  EXPECT_EQ(grid.ResetColumnsByLangId(db, 1, u"vacation", 1, nullptr, nullptr, 1, 80, 1), 7);
  // Widths, visibility and alignment are the same as before; only the three captions differ.
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"No", 30, TRUE, HDF_LEFT, TRUE},
                       {u"State", 60, TRUE, HDF_LEFT, TRUE},
                       {u"Memo", 40, FALSE, HDF_LEFT, TRUE}});
  EXPECT_EQ(grid.InitReportColumnsByLangId(db, 1, u"none", 2, 1, nullptr, nullptr, 80, 0, 1), 0);
  EXPECT_EQ(grid.InitReportColumnsByLangId(nullptr, 1, u"vacation", 2, 1, nullptr, nullptr, 80, 0, 1), 0);
  // An unknown menu code and a null database both return 0 before the columns are touched, so the
  // four from the earlier call remain.
  EXPECT_EQ(grid.GetColumnCount(), 4);
  grid.DestroyWindow();
  sqlite3_close(db);
}

}  // namespace
