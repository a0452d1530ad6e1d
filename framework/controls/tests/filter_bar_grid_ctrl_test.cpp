// CFilterBarGridCtrl (offscreen Qt): the settings of creation, columns from
// column-definition texts, the "or" lists of column 2 and the comparisons of
// column 3 (also with unsigned values above the signed range), the rules
// applied as the user types into the filter bar, and the layout kept between
// one grid window and the next.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "filter_bar_grid_ctrl.h"
#include "grid_window_fixture.h"
#include "my_grid_ctrl.h"
#include "platform/sys/profile.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

constexpr const TCHAR* kState = u"FilterBarGrid";

class FilterBarGrid : public grid_test::GridWindowTest {
 protected:
  FilterBarGrid() : GridWindowTest(520, 260, 7, {kState, u"MultiLineHeaderGrid"}) {}
  // Columns No, Name, Member, Days; one row per member name with its days.
  void Fill(CFilterBarGridCtrl& grid) {
    grid.InitReportColumns3(u"Name;Member;Days", nullptr, nullptr, nullptr, u"80;120;60", 80, 1, 1);
    const struct {
      const char16_t* member;
      long days;
    } rows[] = {{u"Kim Minsu", 3}, {u"Lee Seoyeon", 12}, {u"Park Jihoon", 7}, {u"Choi Yujin", 5}, {u"Doris Kang", 9}};
    for (const auto& r : rows) {
      CBCGPGridRow* row = grid.CreateRow();
      row->GetItem(1)->SetValue(_variant_t(u"team"));
      row->GetItem(2)->SetValue(_variant_t(r.member));
      row->GetItem(3)->SetValue(_variant_t(r.days));
      grid.AddRow(row, FALSE);
    }
    grid.AdjustLayout();
  }
};

TEST_F(FilterBarGrid, CreationSettings) {
  CObject* object = CRuntimeClass::CreateObject(u"CFilterBarGridCtrl");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(CFilterBarGridCtrl::GetThisClass()));
  delete object;

  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  EXPECT_TRUE(grid.IsWholeRowSel());
  EXPECT_FALSE(grid.IsReadOnly());
  EXPECT_TRUE(grid.IsMarkSortedColumn());
  EXPECT_EQ(grid.GetHeaderFlags(), 5u);
  EXPECT_EQ(grid.GetRowHeaderWidth(), 30);
  EXPECT_FALSE(grid.OnTrackHeader());
  EXPECT_TRUE(grid.IsFilterBarEnabled());
  EXPECT_EQ(grid.GetFilterBarEmptyText(), CString(u"<all>"));
  EXPECT_FALSE(grid.IsFilterCaseSensitive());
  EXPECT_TRUE(grid.IsFilterOnTyping());
  grid.AllowEdit(1);
  EXPECT_FALSE(grid.IsReadOnly());
  EXPECT_FALSE(grid.IsWholeRowSel());
  grid.AllowEdit(0);
  EXPECT_TRUE(grid.IsReadOnly());
  EXPECT_EQ(grid.SetModified(nullptr, 1, 0, 0, 1, 0, 0, nullptr), 0);
  EXPECT_EQ(grid.SetRecordModified(0, nullptr, nullptr, 1, 1, 0), 0);
  EXPECT_EQ(grid.ResetColumnConstraints(1, u"1:a"), 0);
  Fill(grid);
  for (int c = 0; c < grid.GetColumnCount(); ++c) EXPECT_TRUE(grid.HasFilterBox(c)) << c;
  grid.ResetContent();
  EXPECT_EQ(grid.GetRowCount(), 0);
  grid.DestroyWindow();
}

TEST_F(FilterBarGrid, ColumnsFromColumnDefinitionTexts) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  EXPECT_EQ(grid.InitReportColumns2(u"No:#>40;Name:-120;Kind:c;Hid:?50", 70, u';', 1, -1, 2), 6);
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"", 0, FALSE, HDF_LEFT, TRUE},
                       {u"No", 40, TRUE, HDF_RIGHT, FALSE},
                       {u"Name", 120, TRUE, HDF_CENTER, TRUE},
                       {u"Kind", 70, TRUE, HDF_LEFT, TRUE},
                       {u"Hid", 50, FALSE, HDF_LEFT, TRUE}});
  EXPECT_EQ(grid.InitReportColumns3(u"Member;Days", nullptr, u";N", u";>", u"100;?60", 80, 2, 1), 4);
  ExpectColumns(grid, {{u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"", 8, TRUE, HDF_LEFT, FALSE},
                       {u"Member", 100, TRUE, HDF_LEFT, TRUE},
                       {u"Days", 60, FALSE, HDF_RIGHT, TRUE}});
  grid.DeleteAllColumns();
  EXPECT_EQ(grid.ResetColumnsCaptionAndWidth(u"Right:>80, Centre:-120,Gone:?30", 50, 0), 3);
  ExpectColumns(grid, {{u"Right", 80, TRUE, HDF_RIGHT, TRUE},
                       {u"Centre", 120, TRUE, HDF_CENTER, TRUE},
                       {u"Gone", 0, FALSE, HDF_LEFT, TRUE}});
  EXPECT_EQ(grid.ResetColumnWidthByText(u"31;;0", 0, 7, 9), 3);
  ExpectColumns(grid, {{u"Right", 31, TRUE, HDF_RIGHT, TRUE},
                       {u"Centre", 7, TRUE, HDF_CENTER, TRUE},
                       {u"Gone", 9, FALSE, HDF_LEFT, TRUE}});
  grid.DestroyWindow();
}

TEST_F(FilterBarGrid, OrListsInColumnTwo) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  const struct {
    const char16_t* filter;
    const char16_t* label;
    BOOL hidden;
  } cases[] = {
      {u"kim or lee", u"Kim Minsu", FALSE},
      {u"kim or lee", u"LEE Seoyeon", FALSE},
      {u"KIM OR LEE", u"lee seoyeon", FALSE},  // the letters "OR" cut as well
      {u"kim or lee", u"Park Jihoon", TRUE},
      {u"  park  ", u"Park Jihoon", FALSE},
      {u"park", u"Choi Yujin", TRUE},
      // "door" is cut at its "or": "do" is the one alternative, the empty rest hides the others.
      {u"door", u"Doyun", FALSE},
      {u"door", u"Door", FALSE},
      {u"door", u"Kim", TRUE},
      // Ending in "or": only the pieces before it can show a row.
      {u"kim or", u"Kim Minsu", FALSE},
      {u"kim or", u"Park Jihoon", TRUE},
      {u"or", u"Kim", TRUE},
      {u"kim or or lee", u"Lee", FALSE},
      {u"   ", u"Kim", FALSE},  // blank, no "or": every row
      {u"kim or lee", u"", TRUE},
      // A name with "or" in it is two alternatives: "d" and "is".
      {u"Doris", u"Doris Kang", FALSE},
      {u"Doris", u"Iris", FALSE},
      {u"Doris", u"Choi Yujin", TRUE},
  };
  int i = 0;
  for (const auto& c : cases) {
    CBCGPGridItem item{_variant_t(c.label)};
    EXPECT_EQ(grid.IsItemFilteredByFilterBar(&item, 2, CString(c.filter)), c.hidden) << "case " << i;
    ++i;
  }
  EXPECT_FALSE(grid.IsItemFilteredByFilterBar(nullptr, 2, CString(u"kim")));
  grid.DestroyWindow();
}

TEST_F(FilterBarGrid, ComparisonsInColumnThree) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  auto unsigned32 = [](unsigned long v) { return _variant_t(v); };
  auto typed = [](VARTYPE vt, long long v) {
    _variant_t r(v);
    r.vt = vt;
    if (vt == VT_UINT) r.ulVal = static_cast<ULONG>(v);
    else if (vt == VT_INT) r.lVal = static_cast<long>(v);
    return r;
  };
  const struct {
    const char16_t* filter;
    _variant_t value;
    BOOL hidden;
  } cases[] = {
      {u"<10", _variant_t(9L), FALSE},
      {u"<10", _variant_t(10L), TRUE},
      {u"< 10", _variant_t(-4L), FALSE},
      {u">=5", _variant_t(6L), FALSE},
      {u">=5", _variant_t(5L), TRUE},  // the '=' has no effect
      {u">5", _variant_t(4L), TRUE},
      {u"7", _variant_t(7L), FALSE},
      {u"7", _variant_t(8L), TRUE},
      {u"=7", _variant_t(7L), FALSE},
      {u"-3", _variant_t(-3L), FALSE},
      {u"<", _variant_t(123L), FALSE},  // nothing left: every row
      {u" >= ", _variant_t(123L), FALSE},
      {u"12abc", _variant_t(12L), FALSE},
      // Other integer types converted; text, double and 64-bit cells count as 0.
      {u"<10", unsigned32(9), FALSE},
      {u">10", typed(VT_INT, 11), FALSE},
      {u"11", typed(VT_UINT, 11), FALSE},
      {u"0", _variant_t(u"42"), FALSE},
      {u">0", _variant_t(u"42"), TRUE},
      {u"0", _variant_t(2.5), FALSE},
      {u"0", _variant_t(99LL), FALSE},
      {u"0", _variant_t(), FALSE},
      // An unsigned value above the signed range compares as the unsigned value.
      {u">2147483647", unsigned32(3000000000UL), FALSE},
      {u"<10", unsigned32(3000000000UL), TRUE},
      {u"<0", unsigned32(4294967295UL), TRUE},
      {u"3000000000", unsigned32(3000000000UL), FALSE},
      {u"-1294967296", unsigned32(3000000000UL), TRUE},  // not its 32-bit signed cut
      {u">4000000000", typed(VT_UINT, 4294967295LL), FALSE},
      {u"<4000000000", typed(VT_UINT, 4294967295LL), TRUE},
      {u">99999999999999999999999", unsigned32(4294967295UL), TRUE},  // a huge number stops at the limit
  };
  int i = 0;
  for (const auto& c : cases) {
    CBCGPGridItem item{c.value};
    EXPECT_EQ(grid.IsItemFilteredByFilterBar(&item, 3, CString(c.filter)), c.hidden) << "case " << i;
    ++i;
  }
  EXPECT_FALSE(grid.IsItemFilteredByFilterBar(nullptr, 3, CString(u"7")));
  // Other columns: the kit's rule, the label contains the text.
  CBCGPGridItem text{_variant_t(u"Kim or Lee")};
  EXPECT_FALSE(grid.IsItemFilteredByFilterBar(&text, 1, CString(u"OR LEE")));
  EXPECT_TRUE(grid.IsItemFilteredByFilterBar(&text, 4, CString(u"kim or park")));
  CBCGPGridItem number{_variant_t(5L)};
  EXPECT_TRUE(grid.IsItemFilteredByFilterBar(&number, 0, CString(u"<10")));
  grid.DestroyWindow();
}

TEST_F(FilterBarGrid, TypedFilterTextsHideRowsByTheColumnRules) {
  CFilterBarGridCtrl grid;
  ASSERT_TRUE(Create(grid));
  Fill(grid);
  ASSERT_EQ(grid.GetShownRowCount(), 5);
  auto* view = platform::ui::WidgetOf(grid.GetSafeHwnd())->findChild<QAbstractScrollArea*>();
  ASSERT_NE(view, nullptr);
  auto type = [&](int column, const char* text) {
    const CRect header = grid.GetHeaderRect();
    int l = 0, r = 0;
    ASSERT_TRUE(grid.GetColumnEdges(column, &l, &r));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint((l + r) / 2, header.bottom + 4));
    QLineEdit* edit = nullptr;  // the open box (a closed one may wait for deletion)
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) edit = e;
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  auto shownMembers = [&] {
    std::u16string names;
    for (int p = 0; p < grid.GetShownRowCount(); ++p) {
      if (!names.empty()) names += u',';
      names += grid.GetShownRow(p)->GetItem(2)->GetLabel().GetString();
    }
    return names;
  };
  type(2, "LEE or park or");
  EXPECT_EQ(grid.GetFilterBarText(2), CString(u"LEE or park or"));
  EXPECT_EQ(shownMembers(), u"Lee Seoyeon,Park Jihoon");
  type(3, ">8");
  EXPECT_EQ(shownMembers(), u"Lee Seoyeon");
  type(2, "");
  EXPECT_EQ(shownMembers(), u"Lee Seoyeon,Doris Kang");
  type(3, "<6");
  EXPECT_EQ(shownMembers(), u"Kim Minsu,Choi Yujin");
  grid.DestroyWindow();
}

TEST_F(FilterBarGrid, LayoutSavedByOneWindowIsRestoredByTheNext) {
  auto declare = [](CFilterBarGridCtrl& grid, LPCTSTR captions) {
    grid.InitReportColumns3(captions, nullptr, nullptr, nullptr, u"60;60;60", 80, 1, 1);
  };
  {
    CFilterBarGridCtrl first;
    ASSERT_TRUE(Create(first));
    declare(first, u"Name;Member;Days");
    first.SetColumnWidth(2, 133);
    first.SetColumnVisible(3, FALSE);
  }  // destroyed: the layout is saved under "FilterBarGrid"
  CFilterBarGridCtrl next;
  ASSERT_TRUE(Create(next));
  declare(next, u"Name;Member;Days");
  EXPECT_EQ(next.GetColumnWidth(1), 60);
  EXPECT_EQ(next.GetColumnWidth(2), 133);
  EXPECT_FALSE(next.GetColumnVisible(3));
  next.DestroyWindow();

  // The multi-line header grid keeps its layout under its own name.
  CMyGridCtrl multi;
  ASSERT_TRUE(Create(multi));
  multi.InitReportColumns3(u"Name;Member;Days", nullptr, nullptr, nullptr, u"60;60;60", 80, 1, 1);
  EXPECT_EQ(multi.GetColumnWidth(2), 60);
  multi.DestroyWindow();

  // Other columns: the saved layout is ignored.
  CFilterBarGridCtrl other;
  ASSERT_TRUE(Create(other));
  declare(other, u"Name;Group;Days");
  EXPECT_EQ(other.GetColumnWidth(2), 60);
  EXPECT_TRUE(other.GetColumnVisible(3));
  other.DestroyWindow();
}

}  // namespace
