// Number filling, number-base and letter-case conversions on the error-code
// and words grids of the column-definition dialog's core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coldef_word_records.h"
#include "message_boxes.h"
#include "plugin_coldef_dlg.h"

namespace {

using korvath::testing::MessageBoxes;

// Cells of an error-code row.
constexpr int kValue = 8, kHex = 10, kTitle = 13, kValueText = 14;

// Checks the bulk edits that run over selected grid rows: filling numbers, converting between
// decimal and hex, changing letter case, sorting and clearing. A table case fills the grid from
// CodeRow entries, sets the selection, runs a command by number and compares the records with the
// message boxes it raised. Filling and letter case ask first and then report, so the answer held
// by the message-box recorder decides whether cells change. Values are read from the records,
// which keep their insertion order whatever the grid displays.
struct CodeRow {
  // Also goes into other text cells of the record; an empty code makes the row an unnamed one,
  // which filling treats differently.
  const char16_t* code;
  // Decides how the text is read and written: 14 and 15 fill as floating point with six decimals,
  // and 3 takes the leading number, so "12abc" counts as 12.
  int type;
  // Start value of the kHex cell. When set, a text without a prefix is still read as hex: "1F" is
  // 31.
  int hex;
  const char16_t* text;
};

// Keeps pointers to the records beside the grid that shows them, so tests can name rows by their
// index in the given list even after sorting.
class CodeGrid : public ::testing::Test {
 protected:
  void SetUp() override { core.SetUpGrids(); }
  // Fills the error-code grid with the rows and selects the given ones.
  void Fill(const std::vector<CodeRow>& rows, const std::vector<int>& selected) {
    CMyReportCtrl& grid = core.m_wndCodeGrid;
    grid.ResetContent();
    // Emptied together with the grid, because the old pointers belong to records the grid has just
    // let go.
    records.clear();
    int n = 0;
    for (const CodeRow& r : rows) {
      auto* record = new CDefineCodeRecord(0, 7, ++n, 1, 0, 1, 0, r.type, r.code, r.code, 0, u"", u"", r.code, r.text,
                                           u"", r.hex, 0, 0);
      grid.AddRecord(record);
      records.push_back(record);
    }
    // Must come before Select, which finds each record among the display rows that this creates.
    grid.Populate();
    Select(selected);
  }
  // Replaces the selection. The indices refer to the records vector, not to positions on the
  // screen.
  void Select(const std::vector<int>& selected) {
    CMyReportCtrl& grid = core.m_wndCodeGrid;
    grid.GetSelectedRows()->Clear();
    for (int i : selected) grid.GetSelectedRows()->Add(grid.GetRows()->Find(records[i]));
  }
  // Reads the records in insertion order, so the result does not show a changed display order.
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> out;
    for (CDefineCodeRecord* r : records) {
      const CString t = r->GetTextValue(kValueText);
      out.emplace_back(t.GetString(), static_cast<size_t>(t.GetLength()));
    }
    return out;
  }

  CPlugInColDefCore core{nullptr, nullptr};
  std::vector<CDefineCodeRecord*> records;
  // Its answer stays in force until it is set again, so a test that mixes answers must set it for
  // each case.
  MessageBoxes boxes;
};

// The first filled row gives the start value and the base for the rest. "0x0A" is read as 10 and
// written back as 0xA, then 11 and 12 follow as 0xB and 0xC whatever those rows held. One selected
// row means everything from it to the last row; several mean those rows alone.
TEST_F(CodeGrid, NumberFilling) {
  struct {
    const char* name;
    // 356 counts up by one, 354 counts down by one and 355 repeats the first value.
    UINT command;
    std::vector<CodeRow> rows;
    std::vector<int> selected;
    // The start row is rewritten as well and counts as changed: " 42 " loses its blanks, and
    // filling down from the second of four rows reports 3 items. Counting down from 0 in hex gives
    // -1, shown in 32 bits as 0xFFFFFFFF.
    std::vector<std::u16string> after;
    std::u16string question;
    std::u16string result;
  } cases[] = {
      {"hex increment of three selected rows",
       356,
       {{u"A", 7, 1, u"0x0A"}, {u"B", 7, 1, u"3"}, {u"C", 7, 1, u""}, {u"D", 7, 0, u"9"}},
       {0, 1, 2},
       {u"0xA", u"0xB", u"0xC", u"9"},
       u"Do you want to change (+1) selected 3 items? \n(only below located current row)\n\nChange?",
       u"3 items changed"},
      {"a 0x prefix of the first row makes the others hex",
       356,
       {{u"A", 7, 0, u"0xFF"}, {u"B", 7, 0, u"1"}},
       {0, 1},
       {u"0xFF", u"0x100"},
       u"Do you want to change (+1) selected 2 items? \n(only below located current row)\n\nChange?",
       u"2 items changed"},
      {"fill down from one row runs to the end",
       355,
       {{u"A", 7, 0, u"1"}, {u"B", 7, 0, u" 42 "}, {u"C", 7, 0, u"5"}, {u"", 7, 0, u""}},
       {1},
       {u"1", u"42", u"42", u"42"},
       u"Do you want to fill data all items? \n(only below located current row)\n\nChange?",
       u"3 items changed"},
      {"decrement of floating-point rows",
       354,
       {{u"A", 14, 0, u"1.5"}, {u"B", 15, 0, u"9"}},
       {0, 1},
       {u"1.500000", u"0.500000"},
       u"Do you want to change (-1) selected 2 items? \n(only below located from current row)\n\nChange?",
       u"2 items changed"},
      {"an unnamed first row starts at 1",
       356,
       {{u"", 7, 0, u"50"}, {u"B", 7, 0, u"60"}},
       {0, 1},
       {u"1", u"2"},
       u"Do you want to change (+1) selected 2 items? \n(only below located current row)\n\nChange?",
       u"2 items changed"},
      {"an int row reads the leading number",
       356,
       {{u"A", 3, 0, u"12abc"}, {u"B", 5, 0, u"x"}},
       {0},
       {u"12", u"13"},
       u"Do you want to change (+1) all items? \n(only below located current row)\n\nChange?",
       u"2 items changed"},
      {"decrement into negative hex",
       354,
       {{u"A", 7, 1, u"0"}, {u"B", 7, 1, u"0"}},
       {0, 1},
       {u"0x0", u"0xFFFFFFFF"},
       u"Do you want to change (-1) selected 2 items? \n(only below located from current row)\n\nChange?",
       u"2 items changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.rows, c.selected);
    boxes.shown.clear();
    EXPECT_TRUE(core.RunGridCommand(c.command, 0));
    EXPECT_EQ(Texts(), c.after);
    // Stops the test here if a box is missing, since the next lines index both entries.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, c.question);
    EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
    EXPECT_EQ(boxes.shown[1].text, c.result);
    EXPECT_EQ(boxes.shown[1].caption, u"INFORMATION");
  }
  // The Value cells follow the texts.
  Fill({{u"A", 7, 1, u"0x0A"}, {u"B", 7, 1, u""}}, {0, 1});
  core.RunGridCommand(356, 0);
  // The numeric cell is updated along with the text: 0x0A is 10, and the empty second row becomes
  // 11.
  EXPECT_EQ(records[0]->GetNumberValue(kValue), 10);
  EXPECT_EQ(records[1]->GetNumberValue(kValue), 11);
}

TEST_F(CodeGrid, FillingNeedsASelectionAndAYes) {
  const std::vector<CodeRow> rows = {{u"A", 7, 0, u"1"}, {u"B", 7, 0, u"1"}};
  struct {
    UINT command;
    std::vector<int> selected;
    int answer;
    // With nothing selected, 356 and 355 return silently while 354 shows a message.
    std::vector<std::u16string> boxes;
  } cases[] = {
      {356, {}, IDYES, {}},
      {355, {}, IDYES, {}},
      {354, {}, IDYES, {u"Nothing selected"}},
      {356, {0}, IDNO, {u"Do you want to change (+1) all items? \n(only below located current row)\n\nChange?"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Fill(rows, c.selected);
    boxes.shown.clear();
    // Set for each case, as the recorder would otherwise carry over the previous answer.
    boxes.answer = c.answer;
    core.RunGridCommand(c.command, 0);
    EXPECT_EQ(boxes.Texts(), c.boxes);
    // Had the refused +1 gone ahead, the second text would be "2".
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"1", u"1"}));
  }
}

TEST_F(CodeGrid, FillFunctionsSkipUnnamedRowsAndStayInTheSelection) {
  Fill({{u"A", 7, 0, u"5"}, {u"", 7, 0, u"0"}, {u"C", 7, 0, u"0"}, {u"D", 7, 0, u"0"}}, {0, 1, 2});
  // The gap is 10, and the unnamed second row is passed over without using up a step, so C gets 5
  // + 10 = 15 and not 25. D stays "0" because three rows are selected, although the last argument
  // asks to run to the end.
  EXPECT_EQ(core.FillNumDataByGap(&core.m_wndCodeGrid, 10, 1, 1), 2);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"5", u"0", u"15", u"0"}));
  // One selected row without running to the end: that row alone.
  Select({2});
  EXPECT_EQ(core.FillDataWithSameValue(&core.m_wndCodeGrid, 0, 0), 1);
  // No selection, running to the end: from the first row.
  Select({});
  // With the third argument 0 the unnamed row is filled too: 5, 6, 7, 8 makes four changed rows.
  EXPECT_EQ(core.FillNumDataByGap(&core.m_wndCodeGrid, 1, 0, 1), 4);
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"5", u"6", u"7", u"8"}));
  // A null grid is accepted and counts as nothing changed.
  EXPECT_EQ(core.FillNumDataByGap(nullptr, 1, 0, 1), 0);
}

// 392 writes hex and 391 writes decimal. The source base comes from a 0x prefix or from the hex
// flag, and hex is read as a signed 32-bit number, so 0xFFFFFFFF becomes -1 and -1 turns back into
// 0xFFFFFFFF.
TEST_F(CodeGrid, BaseConversions) {
  struct {
    const char* name;
    UINT command;
    CodeRow row;
    const char16_t* text;
    int hex;
    double value;
  } cases[] = {
      {"decimal 10 to hex", 392, {u"A", 7, 0, u"10"}, u"0xA", 1, 10},
      {"hex back to decimal", 391, {u"A", 7, 1, u"0xA"}, u"10", 0, 10},
      {"flagged text without prefix is hex", 391, {u"A", 7, 1, u" 1F "}, u"31", 0, 31},
      {"high bit counts negative", 391, {u"A", 7, 0, u"0xFFFFFFFF"}, u"-1", 0, -1},
      {"negative to hex", 392, {u"A", 7, 0, u"-1"}, u"0xFFFFFFFF", 1, -1},
      {"empty text is 0", 392, {u"A", 7, 0, u""}, u"0x0", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fill({c.row}, {0});
    boxes.shown.clear();
    core.RunGridCommand(c.command, 0);
    EXPECT_EQ(Texts().front(), c.text);
    // The flag must change together with the text; a stale 1 beside "10" would make the next
    // conversion read it as 16.
    EXPECT_EQ(records[0]->GetCheckValue(kHex), c.hex);
    EXPECT_EQ(records[0]->GetNumberValue(kValue), c.value);
    // One box and no question: unlike filling, a conversion runs without asking.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"1 items changed"}));
  }
  // Without a selection: a message for hex, nothing for decimal.
  Fill({{u"A", 7, 0, u"10"}}, {});
  boxes.shown.clear();
  core.RunGridCommand(392, 0);
  core.RunGridCommand(391, 0);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"Nothing selected"}));
  EXPECT_EQ(Texts().front(), u"10");
}

TEST_F(CodeGrid, LetterCase) {
  CMyReportCtrl& words = core.m_wndWordGrid;
  // The blanks around the code show that the case change also trims: the result is "SAVE_KEY".
  auto* word1 = new CLanguageCodeRecord2(1, 7, 1, 1, 1, 0, 0, 0, 0, u" Save_Key ", u"SAVE", u"", u"Save", u"저장", u"",
                                         u"", u"", u"", u"", u"", u"", 0);
  auto* word2 = new CLanguageCodeRecord2(2, 7, 2, 1, 1, 0, 0, 0, 0, u"open_KEY", u"OPEN", u"", u"Open", u"열기", u"",
                                         u"", u"", u"", u"", u"", u"", 0);
  words.AddRecord(word1);
  words.AddRecord(word2);
  words.Populate();
  Fill({{u"a_code", 7, 0, u"value"}, {u"b_code", 7, 0, u"other"}}, {0});

  // The cases run in order on the same records, so each expected text includes what earlier cases
  // changed; "SAVE_KEY" stays from the first case on.
  struct {
    const char* name;
    // Value for m_nContextGrid: 837 addresses the words grid and 840 the error-code grid. With 0
    // there is no target and the command reports "Nothing selected".
    int grid;
    int column;
    bool selectWords;
    // An unsuitable column is refused before the question. The numeric Value column passes that
    // check, so the question appears and the result is "Nothing Changed".
    std::vector<std::u16string> boxes;
    const char16_t* word1Code;
    const char16_t* code0;
  } cases[] = {
      {"words, CODE column",
       837,
       8,
       true,
       {u"Do you want to make upper 8 column's text?\n(2 items selected)\n\nChange?", u"2 items changed"},
       u"SAVE_KEY",
       u"a_code"},
      {"words, a column before CODE", 837, 5, true, {u"Nothing selected"}, u"SAVE_KEY", u"a_code"},
      {"words without a selection", 837, 8, false, {u"Nothing selected"}, u"SAVE_KEY", u"a_code"},
      {"codes, CODE column",
       840,
       5,
       true,
       {u"Do you want to make upper 5 column's text?\n(1 items selected)\n\nChange?", u"1 items changed"},
       u"SAVE_KEY",
       u"A_CODE"},
      {"codes, the Type column", 840, 9, true, {u"Nothing selected"}, u"SAVE_KEY", u"A_CODE"},
      {"codes, the Value column holds a number",
       840,
       8,
       true,
       {u"Do you want to make upper 8 column's text?\n(1 items selected)\n\nChange?", u"Nothing Changed"},
       u"SAVE_KEY",
       u"A_CODE"},
      {"no context grid", 0, 8, true, {u"Nothing selected"}, u"SAVE_KEY", u"A_CODE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    words.GetSelectedRows()->Clear();
    if (c.selectWords) {
      words.GetSelectedRows()->Add(words.GetRows()->Find(word1));
      words.GetSelectedRows()->Add(words.GetRows()->Find(word2));
    }
    core.m_nContextGrid = c.grid;
    core.m_nClickedCol = c.column;
    boxes.shown.clear();
    // 924 makes upper case and 923, used below, makes lower case.
    core.RunGridCommand(924, 0);
    EXPECT_EQ(boxes.Texts(), c.boxes);
    EXPECT_EQ(word1->GetTextValue(8), c.word1Code);
    EXPECT_EQ(records[0]->GetTextValue(5), c.code0);
  }
  // Lower case of the codes' titles, with no row selected: asked, nothing to do.
  Select({});
  core.m_nContextGrid = 840;
  core.m_nClickedCol = kTitle;
  boxes.shown.clear();
  core.RunGridCommand(923, 0);
  // Without a selection the error-code grid still asks, with a count of 0, whereas the words grid
  // refuses at once.
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::u16string>{u"Do you want to make lower 13 column's text?\n(0 items selected)\n\nChange?",
                                         u"Nothing Changed"}));
  // "No" changes nothing.
  core.m_nContextGrid = 837;
  core.m_nClickedCol = 8;
  words.GetSelectedRows()->Clear();
  words.GetSelectedRows()->Add(words.GetRows()->Find(word2));
  boxes.answer = IDNO;
  core.RunGridCommand(923, 0);
  // The upper case dates from the first table case; a "Yes" here would have given "open_key".
  EXPECT_EQ(word2->GetTextValue(8), u"OPEN_KEY");
}

TEST_F(CodeGrid, SortingAndClearingTouchOnlyTheDisplay) {
  Fill({{u"b", 7, 0, u"1"}, {u"c", 7, 0, u"2"}, {u"a", 7, 0, u"3"}}, {});
  // Sorting takes its column from the last click; 5 is the code.
  core.m_nClickedCol = 5;
  // Walks the display rows instead of the records, as only these show the sort order. Rows whose
  // record is of another type are skipped.
  auto order = [&] {
    std::u16string codes;
    CXTPReportRows* rows = core.m_wndCodeGrid.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      if (auto* r = dynamic_cast<CDefineCodeRecord*>(rows->GetAt(i)->GetRecord())) {
        const CString t = r->GetTextValue(5);
        codes.append(t.GetString(), static_cast<size_t>(t.GetLength()));
      }
    }
    return codes;
  };
  // 690 sorts ascending and 691 descending.
  core.RunGridCommand(690, 0);
  EXPECT_EQ(order(), u"abc");
  core.RunGridCommand(691, 0);
  EXPECT_EQ(order(), u"cba");
  EXPECT_EQ(core.m_wndCodeGrid.GetRecords()->GetCount(), 3);
  core.RunGridCommand(567, 0);
  // The grid's records are gone after clearing, so the fixture's records vector must not be used
  // from here on.
  EXPECT_EQ(core.m_wndCodeGrid.GetRecords()->GetCount(), 0);
  EXPECT_EQ(core.m_wndCodeGrid.GetRows()->GetCount(), 0);
  // Neither sorting nor clearing asks for confirmation.
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(core.RunGridCommand(57635, 0));  // cut has no handler here
}

}  // namespace
