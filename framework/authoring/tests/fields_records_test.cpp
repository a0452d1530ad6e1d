// The column-definition rows: cell types both ways, the texts a row takes and
// gives, column inserts and removes, widths, and the tab-title rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "coldef_records.h"
#include "platform/kits/report/report_control.h"
#include "plugin_coldef_dlg.h"

namespace {

// Builds the string from pointer and length instead of stopping at the first null, so a stray null
// inside a cell shows up as a difference in a comparison.
std::u16string S(const CString& text) { return std::u16string(text.GetString(), text.GetLength()); }

// Owns one record for the length of a test. A record passed in is deleted with the Row, so it must
// come from new and have no other owner. The default argument is evaluated at each construction,
// so two Rows do not share a record.
struct Row {
  std::unique_ptr<CVexaColsRecord> r;
  explicit Row(CVexaColsRecord* row = new CVexaColsRecord()) : r(row) {}
  CVexaColsRecord* operator->() { return r.get(); }
  std::u16string Cell(int c) { return S(r->GetTextValue(c)); }
};

// Every canonical name with its code.
const struct {
  // The order of the entries matters: the round-trip test lays them out from cell 5 upwards in
  // table order, so entry i belongs in cell 5 + i.
  const char16_t* name;
  // Case is part of the code: u'd' is date and u'D' is DATETIME, so folding the case before a
  // lookup would merge two types.
  char16_t code;
} kCanonical[] = {
    {u"int", u'n'},      {u"int64", u'N'},    {u"float", u'f'},        {u"FLOAT", u'F'},     {u"check", u'x'},
    {u"combo", u'c'},    {u"DATETIME", u'D'}, {u"date", u'd'},         {u"text", u's'},      {u"USER-ID", u'U'},
    {u"id+name", u'u'},  {u"BIZ-NUM", u'Z'},  {u"biznum+name", u'z'},  {u"client-id", u'Y'}, {u"client-name", u'y'},
    {u"button", u'b'},   {u"password", u'p'}, {u"PASSWORD+BTN", u'P'}, {u"picture", u'Q'},   {u"track", u'A'},
    {u"hh:mm:ss", u'H'}, {u"mm:ss", u'h'},    {u"version", u'v'},
};

TEST(ColsRecordTypes, EveryCanonicalNameAndCodeRoundTrip) {
  std::u16string codes;
  for (const auto& c : kCanonical) {
    EXPECT_EQ(VexaColTypeCode(c.name), c.code) << std::string(c.name, c.name + 0);
    // VexaColTypeName takes a string, so the single code needs a terminator behind it.
    const char16_t code[2] = {c.code, 0};
    EXPECT_EQ(S(VexaColTypeName(code)), c.name) << static_cast<char>(c.code);
    // The separator goes before each code but the first. The list therefore has no trailing ';'
    // and can be compared directly with what GetDataTypes joins.
    if (!codes.empty()) codes += u';';
    codes += c.code;
  }
  Row row;
  EXPECT_EQ(row->SetDataTypes(codes.c_str()), 1);
  for (size_t i = 0; i < std::size(kCanonical); ++i) EXPECT_EQ(row.Cell(5 + static_cast<int>(i)), kCanonical[i].name);
  CString back;
  // The result is the number of cells read, here one for each table entry. A new canonical type
  // needs a new entry and a new count here.
  EXPECT_EQ(row->GetDataTypes(&back, 5, static_cast<int>(std::size(kCanonical))), 23);
  EXPECT_EQ(S(back), codes);
}

// The two lookups are not inverses of each other. VexaColTypeCode takes "pwd" as password and
// gives p, while VexaColTypeName gives "text" for the same input. In the other direction "n" names
// int, but as a cell text it is unknown and gives s.
TEST(ColsRecordTypes, AliasesInBothDirections) {
  // Typed or stored forms to canonical names.
  const std::pair<const char16_t*, const char16_t*> toName[] = {
      {u"NUMBER", u"int"},
      {u"num", u"int"},
      {u"x64", u"int64"},
      {u"Double", u"float"},
      {u"checkbox", u"check"},
      {u"COM", u"combo"},
      {u"ComboBox", u"combo"},
      {u"time", u"date"},
      {u"datetime", u"DATETIME"},
      {u"String", u"text"},
      {u"uid", u"USER-ID"},
      {u"uname", u"id+name"},
      {u"user-name", u"id+name"},
      {u"biznum", u"BIZ-NUM"},
      {u"biz", u"biznum+name"},
      {u"client", u"client-name"},
      {u"btn", u"button"},
      {u"pw", u"password"},
      {u"p+btn", u"PASSWORD+BTN"},
      {u"pic", u"picture"},
      {u"HH:MM:SS", u"hh:mm:ss"},
      {u"m", u"mm:ss"},
      {u"ver", u"version"},
      {u"whatever", u"text"},
      {u"", u"text"},
      {u"pwd", u"text"},
  };
  for (const auto& [in, name] : toName) EXPECT_EQ(S(VexaColTypeName(in)), name) << S(CString(in)).size();
  // Cell texts to codes.
  const std::pair<const char16_t*, char16_t> toCode[] = {
      {u"FLOAT", u'F'}, {u"Float", u'f'},   {u"pwd", u'p'}, {u"P", u'P'},      {u"p", u'p'},
      {u"user", u'u'},  {u"x64", u'N'},     {u"M", u'h'},   {u"H", u'H'},      {u"h", u'h'},
      {u"", u's'},      {u"unknown", u's'}, {u"n", u's'},   {u"number", u'n'}, {u"Version", u'v'},
  };
  // Case decides only for some inputs: "FLOAT" gives F and "Float" gives f, yet "Version" is taken
  // like "version". Empty and unknown texts end as s, so a lookup has no failure value a caller
  // could test for.
  for (const auto& [in, code] : toCode) EXPECT_EQ(VexaColTypeCode(in), code) << static_cast<char>(code);
}

// A short list is padded by position: cells 5 and 6 fall back to "int", cells 7 to 129 to "text".
// So u"" gives int, int, text, and u"c" gives combo, int, text.
TEST(ColsRecordTypes, SetDataTypesFillsTheRest) {
  Row row;
  row->SetDataTypes(u"s;n;c");
  EXPECT_EQ(row.Cell(5), u"text");
  EXPECT_EQ(row.Cell(6), u"int");
  EXPECT_EQ(row.Cell(7), u"combo");
  for (int c = 8; c <= 129; ++c) ASSERT_EQ(row.Cell(c), u"text") << c;
  // The row still holds the types of the first call. Their disappearance shows that a shorter list
  // rewrites the whole range instead of leaving old types behind.
  row->SetDataTypes(u"");
  EXPECT_EQ(row.Cell(5), u"int");
  EXPECT_EQ(row.Cell(6), u"int");
  EXPECT_EQ(row.Cell(7), u"text");
  row->SetDataTypes(u"c");  // one written: one more "int" follows
  EXPECT_EQ(row.Cell(5), u"combo");
  EXPECT_EQ(row.Cell(6), u"int");
  EXPECT_EQ(row.Cell(7), u"text");
  EXPECT_EQ(row.Cell(130), u"");  // spare cells are never written
}

TEST(ColsRecordTypes, GetDataTypesOfMixedCells) {
  Row row;
  row->SetTextValue(5, u"float");
  row->SetTextValue(6, u"FLOAT");
  row->SetTextValue(7, u"Float");
  row->SetTextValue(8, u"");
  CString out;
  // A start of -1 means cell 5, the first type cell. Four cells are read, 5 to 8, and the emptied
  // cell 8 still takes its place in the list as s.
  EXPECT_EQ(row->GetDataTypes(&out, -1, 4), 4);
  EXPECT_EQ(S(out), u"f;F;f;s");
  // Cell 7 holds "Float" and cell 5 "float", which share the code f. Cell 6 would add F, so the
  // result also shows that cells outside the list are left out.
  std::vector<DWORD> cells = {7, 5};
  row->GetDataTypes(&out, &cells, 0, u',');
  EXPECT_EQ(S(out), u"f;f");
  // Room for three characters and the terminator: "f;F;f;s" is cut to "f;F".
  TCHAR buffer[4];
  row->GetDataTypes(buffer, 5, 4, 4);  // cut at the buffer
  EXPECT_EQ(std::u16string(buffer), u"f;F");
}

// ResetDataType replaces what was typed in a cell by the canonical name and reports through the
// second argument whether the type is a combo. Shortened names count, as "co" for combo and "CH"
// for check, and blanks around them are ignored. For a single letter the case decides: "i" is int,
// "I" is int64.
TEST(ColsRecordTypes, ResetDataTypeOfTypedCells) {
  const struct {
    const char16_t* typed;
    const char16_t* name;
    int combo;
  } cases[] = {
      {u" co ", u"combo", 1}, {u"x", u"check", 0}, {u"I", u"int64", 0}, {u"i", u"int", 0},
      {u"CH", u"check", 0},   {u"N", u"int64", 0}, {u"n", u"int", 0},   {u"zz", u"text", 0},
  };
  for (const auto& c : cases) {
    Row row;
    row->SetTextValue(9, c.typed);
    // Starts at a value that is neither 0 nor 1, so a call that leaves the output unwritten fails
    // the comparison.
    int combo = -5;
    row->ResetDataType(9, &combo);
    EXPECT_EQ(row.Cell(9), c.name);
    EXPECT_EQ(combo, c.combo);
  }
  Row row;
  // Cell 4 holds the title and lies before the type cells. Its text must stay as typed even though
  // "co" would be a combo elsewhere, but the output is still set to 0.
  row->SetTextValue(4, u"co");
  int combo = -5;
  row->ResetDataType(4, &combo);
  EXPECT_EQ(row.Cell(4), u"co");
  EXPECT_EQ(combo, 0);
  // Cell 130 lies behind the last type cell, and the output pointer may be null. The call only has
  // to return.
  row->ResetDataType(130, nullptr);
}

TEST(ColsRecordTypes, OverlongTypePieceIsRefused) {
  Row row;
  row->SetDataTypes(u"c;x");
  const std::u16string longPiece(200, u'a');
  // A piece of 200 characters refuses the whole list before a cell is written: the valid "n" in
  // front of it does not reach cell 5, which keeps "combo" from the call before.
  EXPECT_EQ(row->SetDataTypes((u"n;" + longPiece).c_str()), 0);
  EXPECT_EQ(row.Cell(5), u"combo");
  EXPECT_EQ(row.Cell(6), u"check");
  // 199 characters is the longest piece taken. The name is unknown, so cell 6 becomes "text".
  EXPECT_EQ(row->SetDataTypes((u"n;" + std::u16string(199, u'a')).c_str()), 1);
  EXPECT_EQ(row.Cell(6), u"text");
}

TEST(ColsRecordCtor, CellsFromTheChosenLineAndPart) {
  const char16_t* text = u"line0\nTab:s/x/1;Name:n/name/70;;:ignored;Code:c/code/30x\nline2";
  const struct {
    int part;
    std::vector<std::u16string> cells;
  } cases[] = {
      {0, {u"Tab", u"Name", u"Code"}}, {1, {u"s", u"n", u"c"}},         {2, {u"x", u"name", u"code"}},
      {3, {u"1", u"70", u"30x"}},      {7, {u"Tab", u"Name", u"Code"}},
  };
  // Part 0 is the caption, 1 the type, 2 the name and 3 the width. The width is kept as text, so
  // "30x" is not cut to its digits. Part 7 does not exist and falls back to the caption.
  for (const auto& c : cases) {
    Row row(new CVexaColsRecord(3, 1, u"中國語(CHN)", 1, c.part, text, u';', 0));
    ASSERT_EQ(row->GetItemCount(), 135);
    EXPECT_EQ(row->GetFileIdx(), 3u);
    EXPECT_EQ(row->GetModuleCheck(), 1);
    EXPECT_EQ(S(row->GetLangTitle()), u"中國語(CHN)");
    EXPECT_EQ(row->GetItem(3)->GetTextColor(), 255u);
    for (size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(row.Cell(4 + static_cast<int>(i)), c.cells[i]) << c.part;
    EXPECT_EQ(row.Cell(7), u"");
    EXPECT_FALSE(row->IsModified());
  }
  // A line number past the end of the text is no failure: the row has its full size with empty
  // cells. The last argument 1 marks it as modified from the start.
  Row missing(new CVexaColsRecord(90, 1, u"Flags", 90, 0, text, u';', 1));  // no line 90
  EXPECT_EQ(missing->GetItemCount(), 135);
  EXPECT_EQ(missing.Cell(4), u"");
  EXPECT_TRUE(missing->IsModified());
}

TEST(ColsRecordCtor, LongLinesKeepOnePiecePerCellOrAreRefused) {
  std::u16string many;
  for (int i = 0; i < 140; ++i) many += u"c" + std::u16string(1, u'a' + i % 26) + u";";
  Row wide(new CVexaColsRecord(1, 1, u"English", 0, 0, many.c_str(), u';', 0));
  // The pieces start at cell 4, so 140 of them need 4 + 140 = 144 cells and the row grows past its
  // usual 135. The last piece has index 139, and 139 % 26 = 9 gives the letter j.
  EXPECT_EQ(wide->GetItemCount(), 144);
  EXPECT_EQ(wide.Cell(143), u"cj");

  // One overlong piece refuses the whole line. The short "ok" in front of it is not kept either,
  // and the row still has its full size.
  const std::u16string overlongPiece = u"ok;" + std::u16string(200, u'x');
  Row refusedPiece(new CVexaColsRecord(1, 1, u"English", 0, 0, overlongPiece.c_str(), u';', 0));
  EXPECT_EQ(refusedPiece->GetItemCount(), 135);
  EXPECT_EQ(refusedPiece.Cell(4), u"");

  std::u16string overlongLine;
  for (int i = 0; i < 300; ++i) overlongLine += u"abcdefghi;";  // 3000 characters
  // Each piece here has only nine characters, so the refusal comes from the length of the line as
  // a whole.
  Row refusedLine(new CVexaColsRecord(1, 1, u"English", 0, 0, overlongLine.c_str(), u';', 0));
  EXPECT_EQ(refusedLine.Cell(4), u"");
  overlongLine.pop_back();  // 2999 characters are taken
  Row taken(new CVexaColsRecord(1, 1, u"English", 0, 0, overlongLine.c_str(), u';', 0));
  EXPECT_EQ(taken.Cell(4), u"abcdefghi");
}

TEST(ColsRecordUserTexts, FillModes) {
  CMyReportCtrl grid;
  CXTPReportColumns* columns = grid.GetColumns();
  // Columns are looked up by item index, so each gets the number of its cell. The width 70 differs
  // from the 19 that the fill sets.
  for (int c = 0; c < 130; ++c) columns->Add(new CXTPReportColumn(c, u"", 70));
  Row row;
  // Old text in the whole range makes visible which cells a call clears and which it does not
  // reach.
  for (int c = 5; c <= 129; ++c) row->SetTextValue(c, u"old");
  // No pieces with the fill on: "idx", "co", then empty; their columns 19 wide.
  EXPECT_EQ(row->SetUserTexts(u"", 5, 1, columns, u';', 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(row.Cell(5), u"idx");
  EXPECT_EQ(row.Cell(6), u"co");
  EXPECT_EQ(row.Cell(7), u"");
  EXPECT_EQ(row.Cell(129), u"");
  EXPECT_EQ(columns->Find(5)->GetWidth(), 19);
  EXPECT_EQ(columns->Find(6)->GetWidth(), 19);
  EXPECT_EQ(columns->Find(7)->GetWidth(), 70);
  // One piece: that piece, then "co".
  EXPECT_EQ(row->SetUserTexts(u"  name", 5, 1, nullptr, u';', 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(row.Cell(5), u"name");
  EXPECT_EQ(row.Cell(6), u"co");
  EXPECT_EQ(row.Cell(7), u"");
  // Fill off empties the rest; the title cell takes the first piece from cell 4.
  EXPECT_EQ(row->SetUserTexts(u"Tab;a;b", -1, 0, nullptr, u';', 0, 0, 0, 0, 1), 3);
  EXPECT_EQ(row.Cell(4), u"Tab");
  EXPECT_EQ(row.Cell(5), u"a");
  EXPECT_EQ(row.Cell(6), u"b");
  EXPECT_EQ(row.Cell(7), u"");
}

TEST(ColsRecordUserTexts, OverwriteOffKeepsFilledCellsAndCountsThem) {
  Row row;
  row->SetTextValue(5, u"keep");
  // The kept cell 5 uses up the piece "x"; it is not moved on to cell 6. The result counts both
  // pieces, although only "y" was written.
  EXPECT_EQ(row->SetUserTexts(u"x;y", 5, 1, nullptr, u';', 0, 0, 0, 0, 0), 2);
  EXPECT_EQ(row.Cell(5), u"keep");
  EXPECT_EQ(row.Cell(6), u"y");
  EXPECT_EQ(row.Cell(7), u"");  // the counter passed "idx" and "co"
}

TEST(ColsRecordUserTexts, SplitParts) {
  const struct {
    // The part that is put in the cell, numbered as in the constructor. A width written as w80
    // comes out as 80, and the name "_9" counts as none.
    int part;
    // Decides what happens when the part does not exist: 1 puts the caption in the cell, 0 leaves
    // it empty. For "plain", asked for its type, that gives "plain" or an empty cell.
    int keep;
    const char16_t* text;
    std::u16string expect;
  } cases[] = {
      {0, 0, u"Price:n/price_amt/80", u"Price"},
      {1, 0, u"Price:n/price_amt/80", u"n"},
      {2, 0, u"Price:n/price_amt/80", u"price_amt"},
      {3, 0, u"Price:n/price_amt/80", u"80"},
      {2, 0, u"Price:n/_9/80", u""},
      {2, 1, u"Price:n/_9/80", u"Price"},
      {3, 0, u"Price:n/f/w80", u"80"},
      {1, 1, u"plain", u"plain"},
      {1, 0, u"plain", u""},
      {0, 0, u"plain", u"plain"},
  };
  for (const auto& c : cases) {
    Row row;
    row->SetUserTexts(c.text, 5, 0, nullptr, u';', 0, 1, c.part, c.keep, 1);
    EXPECT_EQ(row.Cell(5), c.expect) << c.part << " " << c.keep;
  }
}

TEST(ColsRecordUserTexts, ShowsHiddenColumnsAndStopsAtTheLastCell) {
  CMyReportCtrl grid;
  CXTPReportColumns* columns = grid.GetColumns();
  // Column 5 is hidden with width 40 and column 6 is visible with width 0. Showing treats both as
  // hidden and gives them width 70, while the visible column 7 keeps its 40.
  for (int c = 0; c < 130; ++c) columns->Add(new CXTPReportColumn(c, u"", c == 6 ? 0 : 40, TRUE, -1, TRUE, c != 5));
  Row row;
  row->SetTextValue(6, u"filled");
  row->SetUserTexts(u"a;b;c", 5, 0, columns, u';', 1, 0, 0, 0, 0);  // a kept cell shows its column too
  EXPECT_EQ(row.Cell(6), u"filled");
  EXPECT_TRUE(columns->Find(5)->IsVisible());
  EXPECT_EQ(columns->Find(5)->GetWidth(), 70);
  EXPECT_EQ(columns->Find(6)->GetWidth(), 70);
  EXPECT_EQ(columns->Find(7)->GetWidth(), 40);
  // Pieces past cell 129 stop the call: nothing is filled afterwards.
  row->SetTextValue(129, u"last");
  row->SetTextValue(128, u"before");
  // Only "p" and "q" have a cell, so the result is 2, the pieces placed and not the pieces given.
  EXPECT_EQ(row->SetUserTexts(u"p;q;r", 128, 1, nullptr, u';', 0, 0, 0, 0, 1), 2);
  EXPECT_EQ(row.Cell(128), u"p");
  EXPECT_EQ(row.Cell(129), u"q");
  EXPECT_EQ(row.Cell(130), u"");
}

TEST(ColsRecordUserTexts, EmptyTabSeparatedPiecesKeepTheirColumns) {
  Row row;
  // Text copied from a grid relies on position: the two empty pieces hold cells 5 and 6, so "a=1"
  // stays in the third column. The empty piece between two ';' in the constructor's line takes no
  // cell.
  EXPECT_EQ(row->SetUserTexts(u"\t\ta=1\t b", 5, 0, nullptr, u'\t', 0, 0, 0, 0, 1), 4);
  EXPECT_EQ(row.Cell(5), u"");
  EXPECT_EQ(row.Cell(6), u"");
  EXPECT_EQ(row.Cell(7), u"a=1");
  EXPECT_EQ(row.Cell(8), u"b");
}

TEST(ColsRecordUserTexts, OverlongPiecesAndPartsAreRefused) {
  const std::u16string longPiece = u"a;" + std::u16string(500, u'p');
  const std::u16string longPart = u"a;Cap:n/" + std::u16string(50, u'f') + u"/70";
  const struct {
    std::u16string text;
    int split;
    int result;
  } cases[] = {
      {longPiece, 0, -1},
      {longPart, 1, -1},
      {longPart, 0, 2},  // without splitting the part is no part
      {u"a;" + std::u16string(499, u'p'), 0, 2},
  };
  for (const auto& c : cases) {
    Row row;
    row->SetTextValue(5, u"before");
    row->SetTextValue(6, u"before");
    // Part 2 is the name, which is where the overlong part of the second text sits. The same text
    // passes when it is not split, because only the limit for whole pieces applies then.
    EXPECT_EQ(row->SetUserTexts(c.text.c_str(), 5, 1, nullptr, u';', 0, c.split, c.split ? 2 : 0, 0, 1), c.result);
    if (c.result < 0) {
      // Refusal comes before the first write: the short piece "a" would otherwise already stand in
      // cell 5.
      EXPECT_EQ(row.Cell(5), u"before");
      EXPECT_EQ(row.Cell(7), u"");
    } else {
      EXPECT_EQ(row.Cell(5), u"a");
    }
  }
}

TEST(ColsRecordUserTexts, GetUserTextsJoinsWithoutLineFeeds) {
  Row row;
  row->SetTextValue(4, u"Tab");
  row->SetTextValue(5, u"a\nb");
  row->SetTextValue(6, u"c");
  CString out;
  EXPECT_EQ(row->GetUserTexts(&out, -1, 3, u';'), 3);
  EXPECT_EQ(S(out), u"Tab;ab;c");
  std::vector<DWORD> cells = {6, 5, 7};
  // A count one higher than the list puts the title cell 4 in front: Tab, then cells 6, 5 and 7. A
  // count of -1 takes the list alone, which gives three texts.
  EXPECT_EQ(row->GetUserTexts(&out, &cells, 4, u'\t'), 4);
  EXPECT_EQ(S(out), u"Tab\tc\tab\t");
  EXPECT_EQ(row->GetUserTexts(&out, &cells, -1, u';'), 3);
  EXPECT_EQ(S(out), u"c;ab;");
  // A count that runs past cell 129 is cut, and the result is the number of cells really read.
  EXPECT_EQ(row->GetUserTexts(&out, 128, 125, u';'), 2);  // cells 128, 129
  EXPECT_EQ(row->GetUserTexts(&out, 5, 500, u';'), 125);  // at most 125
  // Room for five characters and the terminator, so "Tab;ab;c" ends after "Tab;a".
  TCHAR buffer[6];
  row->GetUserTexts(buffer, 4, 3, u';', 6);
  EXPECT_EQ(std::u16string(buffer), u"Tab;a");
}

TEST(ColsRecordColumns, InsertAndRemoveBounds) {
  // Each cell holds its own number as text, so after a shift the content tells where it came from.
  auto filled = [] {
    auto* row = new CVexaColsRecord();
    for (int c = 4; c <= 134; ++c) row->SetTextValue(c, CString(std::to_string(c).c_str()));
    return Row(row);
  };
  {
    Row row = filled();
    // 124 is the last cell that takes part in shifting. Its old text has nowhere to go and is
    // lost, and cell 125 is not touched.
    row->InsertColumn(124);
    EXPECT_EQ(row.Cell(123), u"123");
    EXPECT_EQ(row.Cell(124), u"");
    EXPECT_EQ(row.Cell(125), u"125");
  }
  {
    Row row = filled();
    // Cells 5 to 123 move up by one and the old text of 124 drops out, so 124 now holds "123".
    row->InsertColumn(5);
    EXPECT_EQ(row.Cell(5), u"");
    EXPECT_EQ(row.Cell(6), u"5");
    EXPECT_EQ(row.Cell(124), u"123");
    EXPECT_EQ(row.Cell(125), u"125");
  }
  {
    Row row = filled();
    // Cells 6 to 124 move down by one and 124 becomes empty; nothing is drawn in from 125.
    row->RemoveColumn(5);
    EXPECT_EQ(row.Cell(5), u"6");
    EXPECT_EQ(row.Cell(123), u"124");
    EXPECT_EQ(row.Cell(124), u"");
    EXPECT_EQ(row.Cell(125), u"125");
  }
  // Cells outside 5 to 124 make both calls do nothing, including a negative cell and one past the
  // end of the row.
  for (int cell : {4, 125, 129, -1, 200}) {
    Row row = filled();
    row->InsertColumn(cell);
    row->RemoveColumn(cell);
    for (int c = 4; c <= 134; ++c) ASSERT_EQ(row.Cell(c), std::u16string(CString(std::to_string(c).c_str())));
  }
}

TEST(ColsRecordColumns, WidthsFromCellsOrColumns) {
  CMyReportCtrl grid;
  CXTPReportColumns* columns = grid.GetColumns();
  for (int c = 0; c < 130; ++c) columns->Add(new CXTPReportColumn(c, u"", c == 5 ? 70 : c == 6 ? 80 : 90));
  Row row;
  row->SetTextValue(6, u"150");
  CString out;
  // A text in the cell wins over the width of the column: cell 6 gives 150, not 80. The empty
  // cells 5 and 7 take 70 and 90 from their columns.
  EXPECT_EQ(row->GetWidthTexts(&out, columns, 5, 3), 3);
  EXPECT_EQ(S(out), u"70;150;90");
  std::vector<DWORD> cells = {7, 6, 5};
  // The line feed is dropped when the text is read, so the cell gives 40.
  row->SetTextValue(7, u"4\n0");
  row->GetWidthTexts(&out, columns, &cells, u'\t');
  EXPECT_EQ(S(out), u"40;150;70");
  // With no columns to ask, an empty cell gives 0.
  row->GetWidthTexts(&out, nullptr, &cells, u';');
  EXPECT_EQ(S(out), u"40;150;0");
  EXPECT_EQ(row->GetWidthTexts(&out, columns, 128, 10), 2);
}

TEST(ColsRecordMisc, UserCountAndTabTitleRows) {
  Row row;
  EXPECT_EQ(row->GetUserCount(), 0);
  row->SetUserCount(12);
  EXPECT_EQ(row->GetUserCount(), 12);
  // The count is a stored value that is replaced, not added to, and it does not resize the row.
  row->SetUserCount(3);
  EXPECT_EQ(row->GetUserCount(), 3);
  EXPECT_EQ(row->GetItemCount(), 135);

  CVexaTabTitleRecord tab(u"English", u"List", u"Open;Close", 1);
  ASSERT_EQ(tab.GetItemCount(), 4);
  EXPECT_EQ(S(tab.GetTextValue(1)), u"English");
  EXPECT_EQ(tab.GetItem(1)->GetTextColor(), 255u);
  EXPECT_EQ(S(tab.GetTitle()), u"List");
  EXPECT_EQ(S(tab.GetContextMenus()), u"Open;Close");
  EXPECT_TRUE(tab.IsModified());
  tab.SetTitle(u"T");
  tab.SetContextMenus(u"M");
  EXPECT_EQ(S(tab.GetTitle()), u"T");
  EXPECT_EQ(S(tab.GetContextMenus()), u"M");
}

TEST(TabTitleRows, FillTabTitleRecords) {
  std::vector<std::unique_ptr<CVexaTabTitleRecord>> owned;
  // FillTabTitleRecords takes plain pointers, one for each of the seven languages. The vector
  // above keeps the ownership.
  CVexaTabTitleRecord* rows[7];
  for (int i = 0; i < 7; ++i) {
    owned.emplace_back(new CVexaTabTitleRecord(u"L", u"old", u"", 0));
    rows[i] = owned.back().get();
  }
  // The second argument is the cell to fill, 2 for the title and 3 for the context menus. Blanks,
  // tabs and carriage returns around a piece are trimmed. Rows without a piece keep their text, so
  // row 3 still says "old".
  EXPECT_EQ(CPlugInColDefCore::FillTabTitleRecords(u" a ;\tb;c\r", 2, rows, u';'), 3);
  EXPECT_EQ(S(rows[0]->GetTitle()), u"a");
  EXPECT_EQ(S(rows[1]->GetTitle()), u"b");
  EXPECT_EQ(S(rows[2]->GetTitle()), u"c");
  EXPECT_EQ(S(rows[3]->GetTitle()), u"old");
  EXPECT_EQ(CPlugInColDefCore::FillTabTitleRecords(u"", 2, rows, u';'), 0);
  EXPECT_EQ(CPlugInColDefCore::FillTabTitleRecords(nullptr, 2, rows, u';'), 0);
  // An empty piece keeps its place, so "x" goes to the second language, and it counts towards the
  // result.
  EXPECT_EQ(CPlugInColDefCore::FillTabTitleRecords(u";x", 3, rows, u';'), 2);
  EXPECT_EQ(S(rows[0]->GetContextMenus()), u"");
  EXPECT_EQ(S(rows[1]->GetContextMenus()), u"x");
  // More pieces than languages: the seven rows take the first seven.
  EXPECT_EQ(CPlugInColDefCore::FillTabTitleRecords(u"1;2;3;4;5;6;7;8;9", 2, rows, u';'), 7);
  EXPECT_EQ(S(rows[6]->GetTitle()), u"7");
  // An overlong piece refuses the text.
  const std::u16string overlong = u"new;" + std::u16string(300, u't');
  EXPECT_EQ(CPlugInColDefCore::FillTabTitleRecords(overlong.c_str(), 2, rows, u';'), -1);
  // Still the text of the call before: the valid first piece "new" was not written.
  EXPECT_EQ(S(rows[0]->GetTitle()), u"1");
}

}  // namespace
