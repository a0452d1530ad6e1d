// The grid control window (offscreen Qt): clicks select, in-place edits end
// with the owner's notification, header clicks sort, the filter bar asks the
// filter hook per row, spanning header cells are placed over their columns
// and the column layout goes through the application profile.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "platform/kits/grid/grid_ctrl.h"
#include "platform/sys/profile.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

// Drives the grid with synthetic Qt mouse and key events as well as its own calls, then checks
// rows, selection, layout and the messages its owner received. The Grid fixture opens an owner
// window with a filled 40-row grid in it and finds the painted view through Qt's object tree.
// Subclasses of the control record filter questions or supply a taller header. The last two tests
// build their own windows, and the final one passes a column layout between grids through the
// profile. Grids are destroyed before the owner that is their parent.
struct Heard {
  UINT message;
  WPARAM id;
  CBCGPGridItem* item;
  int row, column;
};

class Owner : public CWnd {
 public:
  std::vector<Heard> heard;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BCGM_GRID_ITEM_CHANGED || message == BCGM_GRID_SEL_CHANGED) {
      const auto* info = reinterpret_cast<const BCGPGRID_ITEM_INFO*>(lParam);
      // The fields are copied one by one, so the list does not depend on how long the sender's
      // structure lives.
      heard.push_back({message, wParam, info->pItem, info->nRow, info->nCol});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const Heard& h : heard) n += h.message == message;
    return n;
  }
};

// Fills three columns totalling 300 pixels, which fit the fixture's 420 without sideways
// scrolling. Names repeat every five rows, so each occurs eight times; their mixed letter case
// matters to the sort and filter tests.
void Fill(CBCGPGridCtrl& g) {
  g.InsertColumn(0, u"Number", 80);
  g.InsertColumn(1, u"Name", 120);
  g.InsertColumn(2, u"Note", 100);
  const char16_t* names[] = {u"Kim", u"lee", u"Park", u"choi", u"Jung"};
  for (int r = 0; r < 40; ++r) {
    CBCGPGridRow* row = g.CreateRow();
    // 7 and 40 share no factor, so each number from 0 to 39 occurs once, out of order: 0, 7, 14,
    // 21 and so on. Row 2 therefore holds 14 and row 3 holds 21, and after an ascending sort row i
    // holds i.
    row->GetItem(0)->SetValue(_variant_t(static_cast<long>((r * 7) % 40)));
    row->GetItem(1)->SetValue(_variant_t(names[r % 5]));
    row->GetItem(2)->SetValue(_variant_t(u"n"));
    g.AddRow(row, FALSE);
  }
  // Rows were added with FALSE; the layout is brought up to date once for all of them.
  g.AdjustLayout();
}

// A grid that hides rows by its own rule and counts the questions.
class HookGrid : public CBCGPGridCtrl {
 public:
  std::vector<int> askedColumns;
  // TRUE hides the row. Column 0 ignores the filter text and goes by the number alone; the other
  // columns use the control's own rule. Each call is noted first, so the tests can count the
  // questions.
  BOOL IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter) override {
    askedColumns.push_back(column);
    if (column == 0) return item->GetValue().lVal % 2 != 0;  // "odd" hides odd numbers
    return CBCGPGridCtrl::IsItemFilteredByFilterBar(item, column, filter);
  }
};

class Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"o", WS_POPUP | WS_VISIBLE, 0, 0, 420, 300, nullptr,
                               nullptr));
    // The id 55 comes back as the wParam of the notifications, where the first test checks it.
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 420, 300}, &owner, 55));
    Fill(grid);
    // The view class is private to the kit, so it is reached by its Qt base class.
    view = platform::ui::WidgetOf(grid.GetSafeHwnd())->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    grid.DestroyWindow();
    owner.DestroyWindow();
  }
  // Takes the point from the grid's own geometry, so font and header height do not matter. The row
  // has to be on screen. EXPECT is used because a fatal ASSERT cannot return from a function with
  // a result.
  QPoint CellCenter(int position, int column) {
    const CRect r = grid.GetRowRect(grid.GetShownRow(position));
    int l = 0, right = 0;
    EXPECT_TRUE(grid.GetColumnEdges(column, &l, &right));
    return QPoint((l + right) / 2, (r.top + r.bottom) / 2);
  }
  Owner owner;
  HookGrid grid;
  QAbstractScrollArea* view = nullptr;
};

TEST_F(Grid, ClickSelectsAndAnEditEndsWithTheOwnersNotification) {
  // Nothing is sorted or filtered yet, so position 2 is also row 2.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCenter(2, 0));
  EXPECT_EQ(grid.GetCurSel(), grid.GetRow(2));
  EXPECT_EQ(grid.GetCurSelColumn(), 0);
  ASSERT_EQ(owner.Count(BCGM_GRID_SEL_CHANGED), 1);
  EXPECT_EQ(owner.heard.back().id, 55u);
  EXPECT_EQ(owner.heard.back().row, 2);

  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellCenter(2, 0));
  ASSERT_TRUE(grid.IsEditing());
  auto* edit = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  // Row 2 was filled with 2 * 7 = 14, and the editor opens with the cell's label.
  EXPECT_EQ(edit->text(), QString("14"));
  edit->setText("99");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(grid.IsEditing());
  // The typed text became a number again: the cell keeps its integer type and does not turn into a
  // string.
  EXPECT_EQ(grid.GetRow(2)->GetItem(0)->GetValue().vt, VT_I4);
  EXPECT_EQ(grid.GetRow(2)->GetItem(0)->GetValue().lVal, 99);
  ASSERT_EQ(owner.Count(BCGM_GRID_ITEM_CHANGED), 1);
  EXPECT_EQ(owner.heard.back().item, grid.GetRow(2)->GetItem(0));
  EXPECT_EQ(owner.heard.back().row, 2);
  EXPECT_EQ(owner.heard.back().column, 0);

  // Escape drops the text; a text that is no number is refused: no notification.
  ASSERT_TRUE(grid.EditItem(grid.GetRow(3), 1));
  edit = view->viewport()->findChild<QLineEdit*>();
  edit->setText("other");
  QTest::keyClick(edit, Qt::Key_Escape);
  ASSERT_TRUE(grid.EditItem(grid.GetRow(3), 0));
  view->viewport()->findChild<QLineEdit*>()->setText("many");
  grid.EndEditItem(TRUE);
  EXPECT_EQ(grid.GetRow(3)->GetItem(1)->GetLabel(), CString(u"choi"));
  EXPECT_EQ(grid.GetRow(3)->GetItem(0)->GetValue().lVal, 21);
  // Still the one notification from the edit to 99; neither the dropped nor the refused text added
  // another.
  EXPECT_EQ(owner.Count(BCGM_GRID_ITEM_CHANGED), 1);
}

TEST_F(Grid, KeysMoveTheSelectionAndTypingStartsAnEdit) {
  ASSERT_TRUE(grid.SetCurSel(0, 1));
  view->setFocus();
  // Two steps down from row 0 and one left from column 1 end at row 2, column 0; the later Up
  // leads to row 1.
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(grid.GetCurSel(), grid.GetRow(2));
  EXPECT_EQ(grid.GetCurSelColumn(), 0);
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(grid.GetCurSel(), grid.GetRow(1));
  // The key goes to the view, which opens the editor with "5" in place of the old 7. The "8" then
  // goes to the editor, giving 58.
  QTest::keyClicks(view, "5");
  ASSERT_TRUE(grid.IsEditing());
  auto* edit = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "8");
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(grid.GetRow(1)->GetItem(0)->GetValue().lVal, 58);
  EXPECT_EQ(owner.Count(BCGM_GRID_ITEM_CHANGED), 1);
  // Positions run from 0 to 39, so 40 is refused, while -1 is accepted and clears the selection.
  EXPECT_FALSE(grid.SetCurSel(40));
  EXPECT_TRUE(grid.SetCurSel(-1));
  EXPECT_EQ(grid.GetCurSel(), nullptr);
}

// The grid's switch is taken back after its check. Column, item and row switches stay on, so each
// check uses a cell that the earlier ones do not block.
TEST_F(Grid, ReadOnlySwitchesAndWholeRowSelectionStopEditing) {
  grid.SetReadOnly(TRUE);
  EXPECT_FALSE(grid.EditItem(grid.GetRow(0), 0));
  grid.SetReadOnly(FALSE);
  grid.GetColumnsInfo().SetColumnEditable(1, FALSE);
  EXPECT_FALSE(grid.EditItem(grid.GetRow(0), 1));
  grid.GetRow(0)->GetItem(2)->SetReadOnly();
  EXPECT_FALSE(grid.EditItem(grid.GetRow(0), 2));
  grid.GetRow(1)->SetReadOnly();
  EXPECT_FALSE(grid.EditItem(grid.GetRow(1), 0));
  EXPECT_FALSE(grid.EditItem(nullptr, 0));
  // There are only three columns; an unknown column is refused just like a null row.
  EXPECT_FALSE(grid.EditItem(grid.GetRow(0), 7));
  grid.SetWholeRowSel(TRUE);
  // The double click still selects row 4, but the view opens no editor in whole-row mode.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellCenter(4, 0));
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.GetCurSel(), grid.GetRow(4));
  EXPECT_TRUE(grid.EditItem(grid.GetRow(4), 0));  // still open to the program
  grid.EndEditItem(FALSE);
}

TEST_F(Grid, HeaderClicksSortWithTheMark) {
  const CRect header = grid.GetHeaderRect();
  int l = 0, r = 0;
  ASSERT_TRUE(grid.GetColumnEdges(0, &l, &r));
  // The middle of an 80 wide column is far from its border, where a press would start a resize.
  const QPoint at((l + r) / 2, (header.top + header.bottom) / 2);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(grid.GetSortColumn(), 0);
  for (int i = 0; i < grid.GetRowCount(); ++i) EXPECT_EQ(grid.GetRow(i)->GetItem(0)->GetValue().lVal, i);
  const QImage ascending = view->viewport()->grab().toImage();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(grid.GetColumnsInfo().IsSortAscending());
  // The second click on the same column reversed the order, so the largest number comes first.
  EXPECT_EQ(grid.GetRow(0)->GetItem(0)->GetValue().lVal, 39);
  grid.Sort(1, TRUE);  // texts without letter case
  // Without case the order is choi, Jung, Kim, lee, Park. A comparison by character code would put
  // the capitals first, with Jung at the top and lee at the end.
  EXPECT_EQ(grid.GetRow(0)->GetItem(1)->GetLabel(), CString(u"choi"));
  EXPECT_EQ(grid.GetRow(39)->GetItem(1)->GetLabel(), CString(u"Park"));
  grid.EnableHeader(TRUE, 0);  // without the sort flag a click does nothing
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  // The click was on column 0, yet the sort stays on column 1.
  EXPECT_EQ(grid.GetSortColumn(), 1);
  EXPECT_NE(ascending, view->viewport()->grab().toImage());
}

TEST_F(Grid, FilterBarAsksTheHookPerRowOfFilteredColumns) {
  grid.EnableFilterBar(TRUE, u"<all>");
  // Turning the bar on asks nothing as long as no column has a filter text.
  EXPECT_TRUE(grid.askedColumns.empty());
  grid.SetFilterBarText(0, u"odd");
  // One question for each of the 40 rows, and only about column 0: columns with an empty text are
  // not asked.
  EXPECT_EQ(grid.askedColumns.size(), 40u);
  // The hook hides the odd numbers, which leaves the 20 even ones from 0 to 39.
  EXPECT_EQ(grid.GetShownRowCount(), 20);
  for (int p = 0; p < grid.GetShownRowCount(); ++p) EXPECT_EQ(grid.GetShownRow(p)->GetItem(0)->GetValue().lVal % 2, 0);
  // The grid's own rule on column 1: the label contains the text, any letter case.
  grid.SetFilterBarText(0, u"");
  grid.SetFilterBarText(1, u"K");
  // Each name occurs eight times, so two matching names give 16. Park matches through its small k.
  EXPECT_EQ(grid.GetShownRowCount(), 16);  // Kim and Park
  EXPECT_TRUE(grid.GetRow(1)->IsFiltered());
  // Typing into the filter box filters as the text grows.
  grid.SetFilterBarText(1, u"");
  const CRect header = grid.GetHeaderRect();
  int l = 0, r = 0;
  ASSERT_TRUE(grid.GetColumnEdges(1, &l, &r));
  // Four pixels below the header lies inside the filter bar, so the click opens the box of column
  // 1.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint((l + r) / 2, header.bottom + 4));
  auto* edit = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  // The grid is asked before any Return or loss of focus, so the keys themselves must have set the
  // filter. Only choi contains "ch", hence eight rows.
  QTest::keyClicks(edit, "ch");
  EXPECT_EQ(grid.GetFilterBarText(1), CString(u"ch"));
  EXPECT_EQ(grid.GetShownRowCount(), 8);
  // A new row the filter refuses is not shown.
  CBCGPGridRow* row = grid.CreateRow();
  row->GetItem(1)->SetValue(_variant_t(u"zzz"));
  grid.AddRow(row);
  EXPECT_TRUE(row->IsFiltered());
  EXPECT_EQ(grid.GetShownRowCount(), 8);
  // A column list limits the boxes.
  CUIntArray only;
  only.Add(2);
  grid.EnableFilterBar(TRUE, u"", FALSE, &only);
  EXPECT_FALSE(grid.HasFilterBox(1));
  EXPECT_TRUE(grid.HasFilterBox(2));
  // Column 1 has lost its box, and its text no longer hides rows: the 40 filled rows and the added
  // one are all shown.
  EXPECT_EQ(grid.GetShownRowCount(), 41);
}

// A grid whose header is two lines tall, with its extended column information.
class TwoLineGrid : public CBCGPGridCtrl {
 public:
  CBCGPGridColumnsInfoEx info;
  // Both overloads return the same object, so const and non-const callers see the same columns.
  CBCGPGridColumnsInfo& GetColumnsInfo() override { return info; }
  const CBCGPGridColumnsInfo& GetColumnsInfo() const override { return info; }
  // Multiplies the one-line height of the base class by the number of header lines, keeping the
  // top.
  CRect OnGetHeaderRect(CDC* dc, const CRect& rectGrid) override {
    CRect r = CBCGPGridCtrl::OnGetHeaderRect(dc, rectGrid);
    r.bottom = r.top + r.Height() * info.GetHeaderLineCount();
    return r;
  }
  // The view calls this after each new layout and each scroll, so the header cells follow the
  // column positions.
  void OnPosSizeChanged() override { info.ReposHeaderItems(); }
};

TEST(GridHeader, SpanningCellsLieOverTheirColumnsAndLines) {
  platform::ui::EnsureApplication();
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"o", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
  TwoLineGrid grid;
  grid.info.SetHeaderLineCount(2);
  ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 200}, &owner, 1));
  grid.EnableRowHeader(TRUE, 0, 30);
  for (int c = 0; c < 4; ++c) grid.InsertColumn(c, u"c", 60);
  CUIntArray span;
  span.Add(1);
  span.Add(2);
  // The result is the new item's index, used below to fetch it.
  ASSERT_EQ(grid.info.AddHeaderItem(&span, 0, 1, u"Group"), 0);
  grid.AdjustLayout();
  const int line = grid.GetBaseHeaderHeight();
  EXPECT_EQ(grid.GetHeaderRect().Height(), 2 * line);
  const CRect cell = grid.info.GetHeaderItem(0)->m_rect;
  // The cell starts after the row header and column 0, at 30 + 60 = 90, and covers two columns of
  // 60 up to 210. It is one line high within the two-line header.
  EXPECT_EQ(cell, CRect(30 + 60, 0, 30 + 180, line));
  grid.SetColumnVisible(0, FALSE);  // placed again after a change
  // With column 0 hidden the two columns move to the left, from 30 to 150.
  EXPECT_EQ(grid.info.GetHeaderItem(0)->m_rect, CRect(30, 0, 150, line));
  grid.DestroyWindow();
  owner.DestroyWindow();
}

TEST(GridState, LayoutSavedByOneGridIsRestoredByTheNext) {
  platform::ui::EnsureApplication();
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"o", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
  // A null entry removes the whole section, so a layout left by an earlier run cannot satisfy the
  // first LoadState.
  platform::AppProfile().WriteProfileString(u"GridStateTest", nullptr, nullptr);
  {
    CBCGPGridCtrl first;
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 200}, &owner, 1));
    Fill(first);
    EXPECT_FALSE(first.LoadState(u"GridStateTest", 0));  // nothing saved yet
    // Width, visibility and sorting each get a value that Fill does not set, so a restored layout
    // can be told from a fresh one.
    first.SetColumnWidth(1, 33);
    first.SetColumnVisible(2, FALSE);
    first.Sort(0, FALSE);
    EXPECT_TRUE(first.SaveState(u"GridStateTest", 0));
    first.DestroyWindow();
  }
  CBCGPGridCtrl next;
  ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 200}, &owner, 2));
  Fill(next);
  EXPECT_TRUE(next.LoadState(u"GridStateTest", 0));
  EXPECT_EQ(next.GetColumnWidth(0), 80);
  EXPECT_EQ(next.GetColumnWidth(1), 33);
  EXPECT_FALSE(next.GetColumnVisible(2));
  EXPECT_EQ(next.GetSortColumn(), 0);
  // Restoring the layout also sorts the rows: the saved order was descending on column 0.
  EXPECT_EQ(next.GetRow(0)->GetItem(0)->GetValue().lVal, 39);
  // Another index is another layout.
  EXPECT_FALSE(next.LoadState(u"GridStateTest", 3));
  next.DestroyWindow();

  // A grid of other columns ignores the layout and keeps its own.
  CBCGPGridCtrl other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 200}, &owner, 3));
  other.InsertColumn(0, u"Number", 80);
  other.InsertColumn(1, u"Name", 120);
  // Two columns do not match the three saved ones, so nothing is taken over and column 1 keeps its
  // 120 instead of 33.
  EXPECT_FALSE(other.LoadState(u"GridStateTest", 0));
  EXPECT_EQ(other.GetColumnWidth(1), 120);
  other.InsertColumn(2, u"Renamed", 100);
  // Now the count fits, but the third heading is not "Note". Column 2 stays visible although the
  // saved layout hides it.
  EXPECT_FALSE(other.LoadState(u"GridStateTest", 0));
  EXPECT_TRUE(other.GetColumnVisible(2));
  // Damaged data: cut short, or another program's bytes.
  LPBYTE data = nullptr;
  UINT size = 0;
  ASSERT_TRUE(platform::AppProfile().GetProfileBinary(u"GridStateTest", u"ColumnsLayout", &data, &size));
  // Cuts off the last byte, then leaves only 10 and 3 bytes. The full data is kept in memory, so
  // each round starts from the same bytes.
  for (UINT cut : {size - 1, 10u, 3u}) {
    platform::AppProfile().WriteProfileBinary(u"GridStateTest", u"ColumnsLayout", data, cut);
    CBCGPGridCtrl again;
    ASSERT_TRUE(again.Create(WS_CHILD, RECT{0, 0, 100, 100}, &owner, 4));
    Fill(again);
    EXPECT_FALSE(again.LoadState(u"GridStateTest", 0)) << cut;
    // The width from Fill, not the saved 33: a refused layout must not be applied in part.
    EXPECT_EQ(again.GetColumnWidth(1), 120);
    again.DestroyWindow();
  }
  // GetProfileBinary allocated the buffer and the caller has to release it, after the last write
  // that reads from it.
  free(data);
  // A null or empty section name is refused, both for loading and for saving.
  EXPECT_FALSE(other.LoadState(nullptr, 0));
  EXPECT_FALSE(other.SaveState(u"", 0));
  other.DestroyWindow();
  platform::AppProfile().WriteProfileString(u"GridStateTest", nullptr, nullptr);
  owner.DestroyWindow();
}

}  // namespace
