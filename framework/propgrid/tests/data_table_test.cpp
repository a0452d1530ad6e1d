// Data-token table items: the cell made for each column type, rows built from
// the table text, rows added by the table's "+" and deleted by a row's "-"
// on the real grid window, and the table text rebuilt from the cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "propgrid_custom_items.h"
#include "propgrid_data_table.h"
#include "propgrid_num4_items.h"
#include "propgrid_test_grid.h"

namespace {

using propgrid_test::Str;

// One case for the cell factory: the column type code, the field text given to it, and the class
// and formatted value the new cell must have.
struct CellRow {
  BYTE type;
  const char16_t* field;
  const CRuntimeClass* cls;
  const char16_t* text;
};

TEST(PropGridDataTable, EachColumnTypeMakesItsCell) {
  // The expected text shows how each field is read. A number skips leading blanks and stops at the
  // first letter, so " 42abc" gives 42, and an empty field gives 0. In "1.5;;3;4;5" the empty
  // second part becomes 0.000 and the fifth part is dropped. Missing parts are zero, so "1;2"
  // gives "1; 2; 0; 0". The unlisted type 99 falls back to the plain text item.
  const CellRow rows[] = {
      {6, u" 42abc", RUNTIME_CLASS(CXTPPropertyGridItemNumber), u"42"},
      {6, u"", RUNTIME_CLASS(CXTPPropertyGridItemNumber), u"0"},
      {7, u"1.5", RUNTIME_CLASS(CXTPPropertyGridItemDouble), u"1.500"},
      {8, u"0.9", RUNTIME_CLASS(CXTPPropertyGridItemDouble), u"0.900"},
      {9, u"FF0000", RUNTIME_CLASS(CXTPPropertyGridItemColorCustom), u"FF0000"},
      {9, u"123456", RUNTIME_CLASS(CXTPPropertyGridItemColorCustom), u"123456"},
      {10, u"1;2;3;4", RUNTIME_CLASS(CMyPropertyGridItemRect), u"1; 2; 3; 4"},
      {11, u"0;0;100;100", RUNTIME_CLASS(CXTPPropertyGridItemFRect), u"0.000; 0.000; 100.000; 100.000"},
      {12, u"1;2", RUNTIME_CLASS(CXTPPropertyGridItemBox), u"1; 2; 0; 0"},
      {12, u"", RUNTIME_CLASS(CXTPPropertyGridItemBox), u"0; 0; 0; 0"},
      {13, u"1.5;;3;4;5", RUNTIME_CLASS(CXTPPropertyGridItemFBox), u"1.500; 0.000; 3.000; 4.000"},
      {14, u"/srv/media", RUNTIME_CLASS(CXTPPropertyGridItemPath), u"/srv/media"},
      {0, u"free text", RUNTIME_CLASS(CXTPPropertyGridItem), u"free text"},
      {99, u"", RUNTIME_CLASS(CXTPPropertyGridItem), u""},
  };
  for (const CellRow& r : rows) {
    // Without the cast the BYTE would be printed as a character, not as the type number.
    SCOPED_TRACE(static_cast<int>(r.type));
    const data_token_col_s column{u"Cell", r.type};
    CXTPPropertyGridItem* cell = CXTPPropertyGridItemDataToken::CreateCell(column, r.field, nullptr, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->GetRuntimeClass() == r.cls) << cell->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(Str(cell->GetCaption()), u"Cell");
    EXPECT_EQ(Str(cell->GetValue()), std::u16string(r.text));
    if (r.type == 14) {
      EXPECT_EQ(cell->GetFlags(), 3u);
    }
    // The cell was never added to a parent item, so the test still owns it.
    delete cell;
  }
}

TEST(PropGridDataTable, DefaultRowTextFollowsTheColumnTypes) {
  const data_token_col_s columns[] = {{u"a", 6}, {u"b", 7}, {u"c", 9}, {u"d", 10}, {u"e", 11},
                                      {u"f", 12}, {u"g", 13}, {u"h", 14}, {u"i", 1}};
  CXTPPropertyGridItemDataTable table(u"T", u"Tok", columns, 9, u"");
  // Tabs separate the nine defaults and none follows the last one. Types 12, 14 and 1 default to
  // empty text, which is why two tabs meet after the first "0;0;100;100" and the string ends in
  // two tabs.
  EXPECT_EQ(Str(table.GetDefaultRowText()), u"0\t0.9\tFF0000\t0;0;0;0\t0;0;100;100\t\t0;0;100;100\t\t");
  // A null column array overrides the count of 3, and the null token leaves only the " [1]" part
  // of the row caption.
  CXTPPropertyGridItemDataTable none(u"T", nullptr, nullptr, 3, nullptr);
  EXPECT_EQ(Str(none.GetDefaultRowText()), u"");
  none.BuildRows(u"x\ny", TRUE);  // rows without columns: no cells
  EXPECT_EQ(none.GetRowCount(), 2);
  EXPECT_EQ(Str(none.GetRow(0)->GetCaption()), u" [1]");
}

class DataTableGrid : public propgrid_test::PropGridWindow<CWnd> {
 protected:
  DataTableGrid() : PropGridWindow(480, 600, u"Tables") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PropGridWindow::SetUp());
    ASSERT_NE(view, nullptr);
  }
  // Hands the table to the category, so callers allocate it with new and do not delete it. Both
  // levels are expanded and the messages pumped so that the rows are laid out before a test clicks
  // on them.
  CXTPPropertyGridItemDataTable* Add(CXTPPropertyGridItemDataTable* table) {
    category->AddChildItem(table);
    category->Expand();
    table->Expand();
    platform::ui::PumpMessages();
    return table;
  }
  // Joins the row caption and its cell values, with a space before each value. Empty cells
  // therefore show up as trailing blanks: "Row [1]: 7  " is a 7 followed by two empty cells.
  static std::u16string Cells(CXTPPropertyGridItem* row) {
    std::u16string s = Str(row->GetCaption()) + u":";
    for (int i = 0; i < row->GetChilds()->GetCount(); ++i) s += u" " + Str(row->GetChilds()->GetAt(i)->GetValue());
    return s;
  }
  // Clicks the in-place button `id` of `item` in the grid window.
  void ClickButton(CXTPPropertyGridItem* item, UINT id) {
    // The item is scrolled into view and pending messages are handled first, so the button
    // rectangles read below match what the window shows.
    grid.GetGridView().EnsureVisible(item);
    platform::ui::PumpMessages();
    for (const auto& b : grid.GetGridView().InplaceButtonRects(item))
      if (b.button && b.button->GetID() == id) {
        const CRect& rc = b.rect;
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        QApplication::processEvents();
        // The click may have deleted the row that item points to, so neither item nor the
        // remaining rectangles are touched afterwards.
        return;
      }
    ADD_FAILURE() << "no button " << id;
  }
};

TEST_F(DataTableGrid, RowsFromTheTextAndDeletedByTheirButton) {
  const data_token_col_s columns[] = {{u"N", 6}, {u"T", 0}};
  CString bound;
  auto* table = Add(new CXTPPropertyGridItemDataTable(40u, u"Tok", columns, 2, u"1\tA\n2\tB", &bound));
  ASSERT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(Cells(table->GetRow(0)), u"Tok [1]: 1 A");
  EXPECT_EQ(Cells(table->GetRow(1)), u"Tok [2]: 2 B");
  EXPECT_EQ(table->GetRow(1)->GetID(), 40u);
  EXPECT_EQ(table->GetRow(1)->GetFlags(), 3u);
  EXPECT_FALSE(table->GetRow(0)->OnRequestEdit());
  EXPECT_EQ(Str(table->GetValue()), u"1\tA\n2\tB") << "building leaves the text";
  CString plain;
  table->GetTableText(plain);
  EXPECT_EQ(Str(plain), u"1\tA\n2\tB");

  ClickButton(table->GetRow(0), CXTPPropertyGridItemDataToken::kDeleteButtonId);
  ASSERT_EQ(table->GetRowCount(), 1);
  // The second row moves up and is renumbered from 1, in its caption as well as in m_nRow.
  EXPECT_EQ(Cells(table->GetRow(0)), u"Tok [1]: 2 B");
  EXPECT_EQ(table->GetRow(0)->m_nRow, 1);
  // Deleting rebuilds the text from the cells. Each cell is followed by a tab and each row by a
  // line feed, unlike the text first passed in. The row's own value has the tabs but no line feed,
  // and the bound string follows the table.
  EXPECT_EQ(Str(table->GetValue()), u"2\tB\t\n");
  EXPECT_EQ(Str(table->GetRow(0)->GetValue()), u"2\tB\t");
  EXPECT_EQ(Str(bound), u"2\tB\t\n");

  // The rebuilt text reads back as the same rows (its last line feed adds none).
  table->RebuildRows();
  ASSERT_EQ(table->GetRowCount(), 1);
  // The tab after B does not produce a third cell, because the table has two columns.
  EXPECT_EQ(Cells(table->GetRow(0)), u"Tok [1]: 2 B");

  ClickButton(table->GetRow(0), CXTPPropertyGridItemDataToken::kDeleteButtonId);
  EXPECT_EQ(table->GetRowCount(), 0);
  // Deleting the last row leaves no rows at all, whereas building from an empty text makes one
  // row.
  EXPECT_EQ(Str(table->GetValue()), u"");
  // A row of another table is not deleted by this one.
  CXTPPropertyGridItemDataTable other(u"O", u"O", columns, 2, u"");
  other.BuildRows(u"", TRUE);
  EXPECT_FALSE(table->DeleteRow(other.GetRow(0)));
  EXPECT_EQ(other.GetRowCount(), 1);
}

TEST_F(DataTableGrid, ShortLinesLongFieldsAndEmptyText) {
  const data_token_col_s columns[] = {{u"N", 6}, {u"T", 0}, {u"U", 0}};
  std::u16string longField(2000, u'x');
  std::u16string text = u"7\n\t" + longField + u"\tz";
  auto* table = Add(new CXTPPropertyGridItemDataTable(u"Tab", u"Row", columns, 3, text.c_str()));
  ASSERT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(Cells(table->GetRow(0)), u"Row [1]: 7  ");
  // The line is cut after 1023 characters: the tab and 1022 of the long field.
  EXPECT_EQ(table->GetRow(1)->GetChilds()->GetAt(1)->GetValue().GetLength(), 1022);
  // The "z" lies beyond the cut, so the third cell gets nothing.
  EXPECT_EQ(Str(table->GetRow(1)->GetChilds()->GetAt(2)->GetValue()), u"");
  // FALSE keeps the two existing rows and appends the new one, whose numbering continues at 3.
  table->BuildRows((u"1\t" + std::u16string(1500, u'y')).c_str(), FALSE);
  ASSERT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(Str(table->GetRow(2)->GetCaption()), u"Row [3]");
  // The "1" and the tab use two of the 1023 characters, which leaves 1021 of the 1500.
  EXPECT_EQ(table->GetRow(2)->GetChilds()->GetAt(1)->GetValue().GetLength(), 1021);

  table->SetValue(u"");
  ASSERT_EQ(table->GetRowCount(), 1) << "an empty text is one empty row";
  // Setting the value replaces all three rows. The number cell turns its empty field into 0, while
  // the text cells stay empty.
  EXPECT_EQ(Cells(table->GetRow(0)), u"Row [1]: 0  ");
}

TEST_F(DataTableGrid, PlusButtonAddsARowOfDefaults) {
  const data_token_col_s columns[] = {{u"N", 6}, {u"C", 9}, {u"R", 10}};
  auto* table = Add(new CXTPPropertyGridItemDataTable(u"Tab", u"Tok", columns, 3, u"5\t00FF00\t1;2;3;4"));
  ASSERT_NE(table->GetInplaceButtons()->Find(CXTPPropertyGridItemDataTable::kAddButtonId), nullptr);
  EXPECT_EQ(Str(table->GetInplaceButtons()->Find(CXTPPropertyGridItemDataTable::kAddButtonId)->GetCaption()), u"+");
  ClickButton(table, CXTPPropertyGridItemDataTable::kAddButtonId);
  ASSERT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(Cells(table->GetRow(1)), u"Tok [2]: 0 FF0000 0; 0; 0; 0");
  // Adding a row rewrites the whole table text, so the untouched first row changes its form too:
  // "1;2;3;4" comes back as "1; 2; 3; 4".
  EXPECT_EQ(Str(table->GetValue()), u"5\t00FF00\t1; 2; 3; 4\t\n0\tFF0000\t0; 0; 0; 0\t\n");
  ASSERT_NE(table->GetRow(1)->GetInplaceButtons()->Find(CXTPPropertyGridItemDataToken::kDeleteButtonId), nullptr);
  EXPECT_EQ(Str(table->GetRow(1)->GetInplaceButtons()->GetAt(0)->GetCaption()), u"-");
}

TEST_F(DataTableGrid, RectangleOfDoublesCellRebuildsTheTextBoxCellDoesNot) {
  const data_token_col_s columns[] = {{u"Margins", 11}, {u"Area", 12}, {u"Size", 13}};
  auto* table = Add(new CXTPPropertyGridItemDataTable(u"Tab", u"Tok", columns, 3, u"1;2;3;4\t5;6;7;8\t1;1;1;1"));
  CXTPPropertyGridItem* row = table->GetRow(0);
  ASSERT_EQ(row->GetChilds()->GetCount(), 3);
  auto* box = row->GetChilds()->GetAt(1);
  ASSERT_EQ(box->GetChilds()->GetCount(), 4);
  // Child 2 is the third part of the box, so 7 becomes 70 in the box's own value.
  box->GetChilds()->GetAt(2)->OnValueChanged(u"70");
  EXPECT_EQ(Str(box->GetValue()), u"5; 6; 70; 8");
  row->GetChilds()->GetAt(2)->GetChilds()->GetAt(0)->OnValueChanged(u"2");
  EXPECT_EQ(Str(table->GetValue()), u"1;2;3;4\t5;6;7;8\t1;1;1;1") << "box cells leave the text";

  auto* rect = row->GetChilds()->GetAt(0);
  rect->GetChilds()->GetAt(3)->OnValueChanged(u"9");
  // The rebuild reads every cell, so the edit of the type 11 cell also brings in the two earlier
  // box edits, 70 and 2.000, that had not reached the text.
  EXPECT_EQ(Str(table->GetValue()),
            u"1.000; 2.000; 3.000; 9.000\t5; 6; 70; 8\t2.000; 1.000; 1.000; 1.000\t\n");
}

// Every cell that is not a box carries its edit into the table text at once.
TEST_F(DataTableGrid, EditedCellsReachTheTableText) {
  const data_token_col_s columns[] = {{u"N", 6}, {u"D", 7}, {u"C", 9}, {u"R", 10}, {u"P", 14}, {u"T", 0}};
  CString bound;
  auto* table = Add(new CXTPPropertyGridItemDataTable(41u, u"Tok", columns, 6, u"1\t0.5\tFF0000\t0;0;0;0\t/a\tx", &bound));
  CXTPPropertyGridItem* row = table->GetRow(0);
  ASSERT_EQ(row->GetChilds()->GetCount(), 6);
  const struct {
    int cell;
    const char16_t* edit;
    const char16_t* field;
  } cases[] = {
      {0, u"7", u"7"}, {1, u"2.25", u"2.250"}, {2, u"00FF80", u"00FF80"}, {4, u"/b/c", u"/b/c"}, {5, u"yz", u"yz"},
  };
  for (const auto& c : cases) {
    row->GetChilds()->GetAt(c.cell)->OnValueChanged(c.edit);
    // None of the searched fields occurs in the starting text, so a match can only come from the
    // edit. The double is looked up as "2.250" because the cell formats 2.25 with three decimals.
    EXPECT_NE(Str(table->GetValue()).find(c.field), std::u16string::npos) << QString::fromStdU16String(Str(table->GetValue())).toStdString();
  }
  EXPECT_EQ(Str(table->GetValue()), Str(bound));
  // The rectangle's child rows go through the rectangle's own change.
  CXTPPropertyGridItem* rect = row->GetChilds()->GetAt(3);
  ASSERT_EQ(rect->GetChilds()->GetCount(), 4);
  rect->GetChilds()->GetAt(2)->OnValueChanged(u"30");
  const std::u16string text = Str(table->GetValue());
  EXPECT_EQ(text.substr(text.size() - 2), u"\t\n");
  EXPECT_NE(text.find(Str(rect->GetValue())), std::u16string::npos) << QString::fromStdU16String(text).toStdString();
  // The search above would also succeed with an unchanged rectangle, so this confirms that the
  // child's 30 really arrived in the rectangle's value.
  EXPECT_NE(Str(rect->GetValue()).find(u"30"), std::u16string::npos);
}

}  // namespace
