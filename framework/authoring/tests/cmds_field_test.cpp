// Cell and row clipboard commands of the field-definition grid: copy, delete
// and paste of the focused cell, copy of a row, paste of a column list into
// the caption, cell-type, field and width rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coldef_records.h"
#include "message_boxes.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_coldef_dlg.h"

namespace {

// Exercises the clipboard commands on the dialog's core alone, without creating a window. Each
// test writes cell texts, sets either the focus or the clicked row and column, puts a text on the
// clipboard, runs a command and compares cells or clipboard. Cell commands and pasting start from
// the grid's focus, while row copying starts from m_nClickedRow and m_nClickedCol, so a test must
// set the pair its command reads. The clipboard is shared state and is therefore set anew before
// the steps that depend on it.
std::u16string U16(const CString& text) { return std::u16string(text.GetString(), text.GetLength()); }

// Holds a core with its grids set up but no dialog window. The row pointers in m_pColsRows are the
// core's own, so cells can be written and read without going through the display.
class FieldGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    core.SetUpGrids();
    ASSERT_NE(core.m_pColsRows[COLDEF_ROW_CONSTRAINTS], nullptr);
    // Creates the display rows; Focus looks records up among them, so this must come before any
    // focus is set.
    core.m_wndFieldGrid.Populate();
  }
  CVexaColsRecord* Row(int index) { return core.m_pColsRows[index]; }
  // Focus on a row of the twelve and the column of a cell index.
  void Focus(int row, int cell) {
    CMyReportCtrl& grid = core.m_wndFieldGrid;
    // A negative index clears that half of the focus, which lets a test have a row without a
    // column.
    grid.SetFocusedRow(row >= 0 ? grid.GetRows()->Find(Row(row)) : nullptr);
    grid.SetFocusedColumn(cell >= 0 ? grid.GetColumns()->Find(cell) : nullptr);
  }
  // The texts of cells first..last of a row joined by '|'.
  std::u16string Cells(int row, int first, int last) {
    // Empty cells keep their separator: cells 5..9 with texts in 6 and 7 alone give "|a|b||".
    std::u16string out;
    for (int c = first; c <= last; ++c) out += (c > first ? u"|" : u"") + U16(Row(row)->GetTextValue(c));
    return out;
  }
  // Empties cells 4..129 of all rows; cells below 4 keep what SetUpGrids put there.
  void ClearRows() {
    for (int r = 0; r < COLDEF_ROW_COUNT; ++r)
      for (int c = 4; c <= 129; ++c) Row(r)->SetTextValue(c, u"");
  }

  CPlugInColDefCore core{nullptr, nullptr};
  korvath::testing::MessageBoxes boxes;
};

TEST_F(FieldGrid, FocusedCellCommands) {
  Row(COLDEF_ROW_CHN)->SetTextValue(7, u"名字");
  Focus(COLDEF_ROW_CHN, 7);
  int row = 0, column = 0;
  // Hands back the record and fills both indices through the pointers.
  EXPECT_EQ(core.FocusedFieldCell(&row, &column), Row(COLDEF_ROW_CHN));
  EXPECT_EQ(row, COLDEF_ROW_CHN);
  EXPECT_EQ(column, 7);

  ASSERT_TRUE(platform::ui::SetClipboardText(u"before"));
  EXPECT_EQ(core.CopyFocusedCell(), 1);
  EXPECT_EQ(platform::ui::GetClipboardText(), u"名字");
  // Delete key: the cell empties; copying an empty cell leaves the clipboard.
  core.RunGridCommand(564, 0);
  EXPECT_EQ(U16(Row(COLDEF_ROW_CHN)->GetTextValue(7)), u"");
  // The result is the number of cells copied, and 0 means the clipboard was not touched, so the
  // earlier text is still there.
  EXPECT_EQ(core.CopyFocusedCell(), 0);
  EXPECT_EQ(platform::ui::GetClipboardText(), u"名字");
  // The clipboard into the cell; an empty clipboard changes nothing.
  ASSERT_TRUE(platform::ui::SetClipboardText(u"姓名"));
  EXPECT_EQ(core.PasteTextToFocusedCell(), 1);
  EXPECT_EQ(U16(Row(COLDEF_ROW_CHN)->GetTextValue(7)), u"姓名");
  ASSERT_TRUE(platform::ui::SetClipboardText(u""));
  EXPECT_EQ(core.PasteTextToFocusedCell(), 0);
  EXPECT_EQ(U16(Row(COLDEF_ROW_CHN)->GetTextValue(7)), u"姓名");
  // Without a focused column nothing is addressed.
  Focus(COLDEF_ROW_CHN, -1);
  EXPECT_EQ(core.FocusedFieldCell(&row, &column), Row(COLDEF_ROW_CHN));
  // The record is still returned although nothing is addressed, so a caller has to test the
  // indices and not the pointer.
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(core.DeleteFocusedCell(), 0);
  EXPECT_EQ(U16(Row(COLDEF_ROW_CHN)->GetTextValue(7)), u"姓名");
}

TEST_F(FieldGrid, CopyRow) {
  ClearRows();
  Row(COLDEF_ROW_FIELDS)->SetTextValue(5, u"idx");
  Row(COLDEF_ROW_FIELDS)->SetTextValue(6, u"co");
  Row(COLDEF_ROW_FIELDS)->SetTextValue(129, u"last");
  Row(COLDEF_ROW_WIDTHS)->SetTextValue(5, u"70");
  // Builds cells 5..129 joined by tabs: one tab after "idx", 122 for the empty cells 7..128 and
  // one before "last", 124 tabs for 125 cells. Empty cells are not dropped, so positions survive
  // the copy.
  std::u16string fields = u"idx\tco";
  for (int c = 7; c <= 128; ++c) fields += u"\t";
  fields += u"\tlast";
  struct {
    int row, column;
    std::u16string clipboard;
  } cases[] = {
      {COLDEF_ROW_FIELDS, 5, fields},
      {COLDEF_ROW_FIELDS, 124, fields},
      {COLDEF_ROW_WIDTHS, 5, u"keep"},  // the width row is not copied
      {COLDEF_ROW_FIELDS, 125, u"keep"},
      {COLDEF_ROW_FIELDS, 4, u"keep"},
      {-1, 5, u"keep"},
  };
  // The clicked column decides whether a copy happens, not where it starts: 5 and 124 both copy
  // the whole row, while 4 and 125 leave the marker "keep" in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "/" << c.column);
    ASSERT_TRUE(platform::ui::SetClipboardText(u"keep"));
    core.m_nClickedRow = c.row;
    core.m_nClickedCol = c.column;
    core.RunGridCommand(57634, 0);
    EXPECT_EQ(platform::ui::GetClipboardText(), c.clipboard);
  }
  // A long row is cut at 999 characters.
  for (int c = 5; c <= 129; ++c) Row(COLDEF_ROW_ENG)->SetTextValue(c, u"caption_10");
  core.m_nClickedRow = COLDEF_ROW_ENG;
  core.m_nClickedCol = 5;
  core.RunGridCommand(57634, 0);
  const std::u16string copied = platform::ui::GetClipboardText();
  // The full row would be 125 * 10 characters plus 124 tabs, 1374 in all. The cut ignores cell
  // borders: 90 captions with their tabs take 990, and the last 9 characters are the start of the
  // 91st caption.
  EXPECT_EQ(copied.size(), 999u);
  EXPECT_EQ(copied.substr(0, 22), u"caption_10\tcaption_10\t");
}

TEST_F(FieldGrid, PasteRowFillsTheCaptionTypeFieldAndWidthRows) {
  ClearRows();
  Row(COLDEF_ROW_ENG)->SetTextValue(6, u"keep");
  Row(COLDEF_ROW_ENG)->SetTextValue(9, u"after");
  Row(COLDEF_ROW_KOR)->SetTextValue(5, u"before");
  Row(COLDEF_ROW_TYPES)->SetTextValue(20, u"text");
  // Each tab-separated piece reads caption:type/field/width. The third has a caption alone, so its
  // type, field and width cells stay empty.
  ASSERT_TRUE(platform::ui::SetClipboardText(u"이름:s/user_name/120\t나이:n/age/60\t메모"));
  Focus(COLDEF_ROW_KOR, 6);
  core.RunGridCommand(57637, 0);
  // Pasting starts at the focused cell 6 and leaves cell 5 before it as it was.
  EXPECT_EQ(Cells(COLDEF_ROW_KOR, 5, 9), u"before|이름|나이|메모|");
  EXPECT_EQ(Cells(COLDEF_ROW_TYPES, 5, 9), u"|s|n||");
  EXPECT_EQ(Cells(COLDEF_ROW_FIELDS, 5, 9), u"|user_name|age||");
  EXPECT_EQ(Cells(COLDEF_ROW_WIDTHS, 5, 9), u"|120|60||");
  // The English row takes the field names into its empty cells only.
  EXPECT_EQ(Cells(COLDEF_ROW_ENG, 5, 9), u"|keep|age||");
  // Cells after the pasted ones are emptied.
  EXPECT_EQ(U16(Row(COLDEF_ROW_TYPES)->GetTextValue(20)), u"");
  // The focused row is marked as modified; the type row is not, although its cells were rewritten,
  // so the flag of one row does not tell about the others.
  EXPECT_TRUE(Row(COLDEF_ROW_KOR)->IsModified());
  EXPECT_FALSE(Row(COLDEF_ROW_TYPES)->IsModified());
}

// Shows how the focused row picks the row that takes the captions, and when the types follow. A
// focused constraints row is redirected to the widths row, and a focus on cell 2 is moved to cell
// 5. Without focus the paste goes to cell 5 of the English row.
TEST_F(FieldGrid, PasteRowTargets) {
  struct {
    const char* name;
    int row, cell;
    // With 0 the text is split at ';', and a text without one is not pasted at all, even if it is
    // a single valid piece.
    TCHAR separator;
    const char16_t* clipboard;
    int target;  // the row whose cells 5..7 are checked
    const char16_t* targetCells;
    const char16_t* typeCells;  // cells 5..7 of the cell-type row
  } cases[] = {
      {"a Japanese row fills the type row", COLDEF_ROW_JPN, 5, u'\t', u"A:s/a/1\tB:n/b/2", COLDEF_ROW_JPN, u"A|B|",
       u"s|n|"},
      {"the own-locale row only its captions", COLDEF_ROW_MY, 5, u'\t', u"A:s/a/1", COLDEF_ROW_MY, u"A||", u"||"},
      {"the cell-type row takes captions", COLDEF_ROW_TYPES, 5, u'\t', u"A:s/a/1", COLDEF_ROW_TYPES, u"A||", u"A||"},
      {"a row past the widths goes to the widths", COLDEF_ROW_CONSTRAINTS, 5, u'\t', u"A:s/a/1", COLDEF_ROW_WIDTHS,
       u"A||", u"||"},
      {"a column before the title starts at column 1", COLDEF_ROW_ENG, 2, u'\t', u"A:s/a/1", COLDEF_ROW_ENG, u"A||",
       u"s||"},
      {"no separator given: ';'", COLDEF_ROW_ENG, 5, 0, u"A:s/a/1;B:n/b/2", COLDEF_ROW_ENG, u"A|B|", u"s|n|"},
      {"no separator in the text: nothing", COLDEF_ROW_ENG, 5, 0, u"A:s/a/1", COLDEF_ROW_ENG, u"||", u"||"},
      {"no focus: the first row", -1, -1, u'\t', u"A:s/a/1", COLDEF_ROW_ENG, u"A||", u"s||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one core, so the texts of the previous case must go first.
    ClearRows();
    ASSERT_TRUE(platform::ui::SetClipboardText(c.clipboard));
    Focus(c.row, c.cell);
    // The result is 0 whether or not anything was pasted, so the cells have to be compared.
    EXPECT_EQ(core.PasteColumnTexts(&core.m_wndFieldGrid, 1, c.separator), 0);
    EXPECT_EQ(Cells(c.target, 5, 7), c.targetCells);
    EXPECT_EQ(Cells(COLDEF_ROW_TYPES, 5, 7), c.typeCells);
  }
}

TEST_F(FieldGrid, PasteRowOfAnOverlongPieceChangesNothing) {
  ClearRows();
  Row(COLDEF_ROW_ENG)->SetTextValue(6, u"keep");
  const std::u16string longCaption(500, u'x');
  // The first piece is well formed, yet it is not written either: one overlong piece rejects the
  // whole paste before any cell is filled or emptied.
  ASSERT_TRUE(platform::ui::SetClipboardText(u"A:s/a/1\t" + longCaption + u":n/b/2"));
  Focus(COLDEF_ROW_ENG, 5);
  core.RunGridCommand(57637, 0);
  EXPECT_EQ(Cells(COLDEF_ROW_ENG, 5, 7), u"|keep|");
  EXPECT_EQ(Cells(COLDEF_ROW_TYPES, 5, 7), u"||");
  EXPECT_FALSE(Row(COLDEF_ROW_ENG)->IsModified());
}

TEST_F(FieldGrid, PasteWithoutTheRowFormAndByKey) {
  ClearRows();
  ASSERT_TRUE(platform::ui::SetClipboardText(u"A:s/a/1\tB:n/b/2"));
  Focus(COLDEF_ROW_FLAGS, 8);
  // With the row form off the separator has no effect, and the text lands in the focused cell with
  // its tab and colons intact.
  EXPECT_EQ(core.PasteColumnTexts(&core.m_wndFieldGrid, 0, u'\t'), 0);
  EXPECT_EQ(Cells(COLDEF_ROW_FLAGS, 7, 9), u"|A:s/a/1\tB:n/b/2|");
  EXPECT_TRUE(Row(COLDEF_ROW_FLAGS)->IsModified());
  // The Ctrl+V key tells whether it pasted.
  ASSERT_TRUE(platform::ui::SetClipboardText(u"x"));
  EXPECT_EQ(core.PasteTextByKey(), 1);
  EXPECT_EQ(U16(Row(COLDEF_ROW_FLAGS)->GetTextValue(8)), u"x");
  ASSERT_TRUE(platform::ui::SetClipboardText(u""));
  EXPECT_EQ(core.PasteTextByKey(), 0);
  Focus(-1, -1);
  ASSERT_TRUE(platform::ui::SetClipboardText(u"y"));
  // Without focus there is no fallback to the first row as in the row form; the key reports 0 and
  // the cell focused before keeps "x".
  EXPECT_EQ(core.PasteTextByKey(), 0);
  EXPECT_EQ(U16(Row(COLDEF_ROW_FLAGS)->GetTextValue(8)), u"x");
}

}  // namespace
