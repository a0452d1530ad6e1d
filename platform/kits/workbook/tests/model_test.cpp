// The book model in memory: palette, dates, sheets, cells, merges, rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/kits/workbook.h"

namespace wb = platform::workbook;
using wb::Book;
using wb::BookKind;
using wb::CellType;

namespace {

// Checks the palette and date functions and the book model without reading or writing a file. The
// functions are run against tables of inputs and expected results, while the model tests build
// books of their own and change them step by step. Within such a test later expectations depend on
// the earlier calls, so inserting or moving a step shifts the indexes and counts below it. Several
// tests make a second book only to show that its sheets, formats or fonts are refused by the
// first.
TEST(WorkbookPalette, IndexesGiveTheClassicColours) {
  // The low indexes repeat the colours that start at 8: 2 gives the same red as 10. 64 and 65 give
  // black and white, and -1 and 100, outside the palette, give black.
  struct Case {
    int index;
    uint32_t rgb;
  } const cases[] = {
      {8, 0x000000},  {9, 0xFFFFFF},  {10, 0xFF0000}, {12, 0x0000FF}, {13, 0xFFFF00}, {17, 0x008000},
      {22, 0xC0C0C0}, {26, 0xFFFFCC}, {31, 0xCCCCFF}, {42, 0xCCFFCC}, {48, 0x3366FF}, {50, 0x99CC00},
      {63, 0x333333}, {0, 0x000000},  {2, 0xFF0000},  {65, 0xFFFFFF}, {64, 0x000000}, {-1, 0x000000},
      {100, 0x000000},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::PaletteRgb(c.index), c.rgb) << "index " << c.index;
  EXPECT_EQ(wb::NearestPaletteIndex(0xFFFFCC), 26);
  // Off from 0xFF0000 by 1, 2 and 2. The answer is 10 and not 2, although both indexes hold that
  // red.
  EXPECT_EQ(wb::NearestPaletteIndex(0xFE0202), 10);
  EXPECT_EQ(wb::NearestPaletteIndex(0xC1C1C1), 22);
}

// Runs one table in both directions: each date is packed to its serial, and the serial must unpack
// to the same fields.
TEST(WorkbookDates, PackAndUnpackFollowTheFileFormat) {
  struct Case {
    int y, m, d, h, mi, s;
    // The whole part counts days and the fraction is the time: 12:00 adds 0.5 and 6:00 adds 0.25.
    // Since 60 is the invented 29 February 1900, later serials are one higher than a true count of
    // days.
    double serial;  // -1 = refused
  } const cases[] = {
      {1900, 1, 1, 0, 0, 0, 1.0},
      {1900, 2, 28, 0, 0, 0, 59.0},
      {1900, 2, 29, 0, 0, 0, 60.0},  // the leap day 1900 did not have
      {1900, 3, 1, 0, 0, 0, 61.0},
      {2021, 5, 6, 0, 0, 0, 44322.0},
      {2000, 1, 1, 12, 0, 0, 36526.5},
      {1999, 12, 31, 6, 0, 0, 36525.25},
      {9999, 12, 31, 0, 0, 0, 2958465.0},
      {1899, 12, 31, 0, 0, 0, -1},
      {2021, 2, 29, 0, 0, 0, -1},
      {2021, 13, 1, 0, 0, 0, -1},
      {2021, 1, 1, 24, 0, 0, -1},
  };
  for (const Case& c : cases) {
    const double serial = wb::DatePack(c.y, c.m, c.d, c.h, c.mi, c.s);
    EXPECT_DOUBLE_EQ(serial, c.serial) << c.y << "-" << c.m << "-" << c.d;
    // A refused date has no serial to unpack.
    if (c.serial < 0) continue;
    int y, m, d, h, mi, s;
    ASSERT_TRUE(wb::DateUnpack(serial, &y, &m, &d, &h, &mi, &s));
    EXPECT_EQ(std::tie(y, m, d, h, mi, s), std::tie(c.y, c.m, c.d, c.h, c.mi, c.s)) << serial;
  }
  int y, m, d;
  ASSERT_TRUE(wb::DateUnpack(0.0, &y, &m, &d));
  // Serial 0 is the day before 1 January 1900 and is reported as day 0 of January, so callers can
  // meet a day of zero.
  EXPECT_EQ(std::tie(y, m, d), std::make_tuple(1900, 1, 0));
  EXPECT_FALSE(wb::DateUnpack(-1.0, &y, &m, &d));
  EXPECT_FALSE(wb::DateUnpack(NAN, &y, &m, &d));
  // The last day of 9999 is 2958465, so 3e6 is past the end.
  EXPECT_FALSE(wb::DateUnpack(3e6, &y, &m, &d));
  // A time just short of midnight rounds to the next day, not to 24:00.
  int h, mi, s;
  // The fraction is about 9 microseconds short of midnight. Rounding only the time fields would
  // give 24:00:00 on the 6th; the carry must reach the date.
  ASSERT_TRUE(wb::DateUnpack(44322.0 + 0.9999999999, &y, &m, &d, &h, &mi, &s));
  EXPECT_EQ(std::tie(y, m, d, h, mi, s), std::make_tuple(2021, 5, 7, 0, 0, 0));
  // The 1904 system.
  EXPECT_DOUBLE_EQ(wb::DatePack(1904, 1, 1, 0, 0, 0, 0, true), 0.0);
  // The two systems are 1462 days apart: 44322 - 1462 = 42860.
  EXPECT_DOUBLE_EQ(wb::DatePack(2021, 5, 6, 0, 0, 0, 0, true), 42860.0);
  // Null is accepted for the time fields that are not wanted.
  ASSERT_TRUE(wb::DateUnpack(42860.0, &y, &m, &d, nullptr, nullptr, nullptr, nullptr, true));
  EXPECT_EQ(std::tie(y, m, d), std::make_tuple(2021, 5, 6));
}

// Date letters count only outside quotes, escapes and colour brackets: the d in [Red], in "day"
// and after a backslash must not make a date, while the elapsed hours in [h] do.
TEST(WorkbookDates, DateFormatCodes) {
  struct Case {
    const char16_t* code;
    bool date;
  } const cases[] = {
      {u"yyyy-mm-dd", true},       {u"d-mmm-yy", true},         {u"mm:ss", true},
      {u"[h]:mm", true},           {u"hh:mm AM/PM", true},      {u"[$-412]yyyy\"년\" m\"월\" d\"일\"", true},
      {u"0.00", false},            {u"General", false},         {u"[Red]0.00", false},
      {u"\"day\" 0", false},       {u"#,##0;[Red]-#,##0", false}, {u"0.00E+00", false},
      {u"\\d0", false},            {u"@", false},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::IsDateFormatCode(c.code), c.date);
}

// Follows one book through all the sheet operations; the sheet count and order carry over from
// step to step.
TEST(WorkbookSheets, AddFindRenameCopyDelete) {
  auto book = Book::Create(BookKind::Xml);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->sheetCount(), 0);
  wb::Sheet* a = book->addSheet(u"소송 목록");
  wb::Sheet* b = book->addSheet(u"1.KR-로또(6-45)");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(book->sheetCount(), 2);
  EXPECT_EQ(book->findSheet(u"1.KR-로또(6-45)"), b);
  EXPECT_EQ(book->findSheet(u"소송 목록"), a);

  ASSERT_TRUE(book->addSheet(u"Raw Data"));
  EXPECT_EQ(book->findSheet(u"raw data"), nullptr);  // exact by default
  EXPECT_EQ(book->lastError(), wb::Error::SheetNotFound);
  // The second argument makes the search ignore case.
  EXPECT_NE(book->findSheet(u"raw data", true), nullptr);

  // Names that a spreadsheet program refuses.
  const char16_t* const bad[] = {u"", u"1.KR-로또(6/45)", u"a:b", u"a?", u"a*", u"[x]", u"'quoted'",
                                 u"0123456789012345678901234567890x", u"RAW DATA"};
  // The long name has 32 characters, one more than the limit of 31. "RAW DATA" is refused because
  // "Raw Data" exists: names must differ by more than case, even though findSheet is exact by
  // default.
  for (const char16_t* n : bad) {
    EXPECT_EQ(book->addSheet(n), nullptr);
    EXPECT_EQ(book->lastError(), wb::Error::InvalidArgument);
  }
  // A refused name must not leave a sheet behind.
  EXPECT_EQ(book->sheetCount(), 3);

  ASSERT_TRUE(a->writeStr(0, 0, u"원본"));
  ASSERT_TRUE(a->writeNum(3, 2, 42.5));
  ASSERT_TRUE(a->setMerge(0, 2, 4, 10));
  ASSERT_TRUE(a->setCol(1, 1, 16.0));
  ASSERT_TRUE(a->setRow(3, 30.0));
  // With a source sheet, the new one takes over cells, merges, column widths and row heights.
  wb::Sheet* copy = book->addSheet(u"복사본", a);
  ASSERT_TRUE(copy);
  EXPECT_EQ(std::u16string(copy->readStr(0, 0)), u"원본");
  EXPECT_EQ(copy->readNum(3, 2), 42.5);
  EXPECT_EQ(copy->mergeCount(), 1);
  EXPECT_DOUBLE_EQ(copy->colWidth(1), 16.0);
  EXPECT_DOUBLE_EQ(copy->rowHeight(3), 30.0);
  // The copy is independent of its source.
  ASSERT_TRUE(copy->writeStr(0, 0, u"바뀜"));
  EXPECT_EQ(std::u16string(a->readStr(0, 0)), u"원본");

  // Renaming keeps names unique too: the third sheet already has this one.
  EXPECT_FALSE(copy->setName(u"Raw Data"));
  ASSERT_TRUE(copy->setName(u"사본"));
  EXPECT_EQ(std::u16string(copy->name()), u"사본");
  EXPECT_EQ(copy->nameUtf8(), "사본");

  // The order becomes copy, a, b, Raw Data. Sheet pointers stay valid across the move; only the
  // indexes change.
  ASSERT_TRUE(book->moveSheet(3, 0));
  EXPECT_EQ(book->sheet(0), copy);
  EXPECT_EQ(book->sheetIndex(a), 1);
  // Deletes the copy, so its pointer must not be used from here on.
  ASSERT_TRUE(book->deleteSheet(0));
  EXPECT_EQ(book->sheetCount(), 3);
  EXPECT_EQ(book->sheet(0), a);
  // Three sheets remain, at indexes 0 to 2.
  EXPECT_FALSE(book->deleteSheet(3));
  EXPECT_EQ(book->lastError(), wb::Error::SheetNotFound);
  EXPECT_EQ(book->sheet(7), nullptr);
  EXPECT_EQ(book->sheet(-1), nullptr);

  ASSERT_TRUE(book->insertSheet(0, u"First"));
  EXPECT_EQ(std::u16string(book->sheet(0)->name()), u"First");
  auto other = Book::Create(BookKind::Xml);
  wb::Sheet* foreign = other->addSheet(u"X");
  // A sheet of another book cannot be the source of a copy.
  EXPECT_EQ(book->addSheet(u"Y", foreign), nullptr);
}

TEST(WorkbookCells, TypedWritesAndReads) {
  auto book = Book::Create(BookKind::Xml);
  wb::Sheet* s = book->addSheet(u"S");
  // For an empty sheet first and last are both 0, so a loop from first to below last does nothing.
  EXPECT_EQ(s->firstRow(), 0);
  EXPECT_EQ(s->lastRow(), 0);
  EXPECT_EQ(s->lastCol(), 0);

  wb::Format* dateFmt = book->addFormat();
  dateFmt->setNumFormat(book->addCustomNumFormat(u"yyyy-mm-dd"));
  wb::Format* plain = book->addFormat();
  ASSERT_TRUE(s->writeStr(5, 1, u"text"));
  ASSERT_TRUE(s->writeNum(5, 2, 2500.4));
  ASSERT_TRUE(s->writeBool(5, 3, true));
  ASSERT_TRUE(s->writeBlank(5, 4, plain));
  ASSERT_TRUE(s->writeDate(6, 1, 2021, 5, 6, dateFmt));
  // The leading "=" is optional: this formula has one and the next does not, and it is removed
  // before storing.
  ASSERT_TRUE(s->writeFormulaNum(6, 2, u"=(Y6+AB6)*$T$2", 90.0));
  ASSERT_TRUE(s->writeFormulaStr(6, 3, u"A1&\"x\"", u"textx"));
  ASSERT_TRUE(s->writeStrUtf8(7, 1, "한글 😀"));

  EXPECT_EQ(s->firstRow(), 5);
  EXPECT_EQ(s->lastRow(), 8);  // one past the last used row
  EXPECT_EQ(s->firstCol(), 1);
  // The blank cell at column 4 counts as used, so the end is 5.
  EXPECT_EQ(s->lastCol(), 5);

  EXPECT_EQ(s->cellType(5, 1), CellType::String);
  EXPECT_EQ(s->cellType(5, 2), CellType::Number);
  EXPECT_EQ(s->cellType(5, 3), CellType::Boolean);
  // Blank is a cell written with a format but no value; Empty means there is no cell, which is
  // also the answer outside the sheet.
  EXPECT_EQ(s->cellType(5, 4), CellType::Blank);
  EXPECT_EQ(s->cellType(5, 5), CellType::Empty);
  EXPECT_EQ(s->cellType(-1, 0), CellType::Empty);

  // A reader of the wrong type gives nothing.
  EXPECT_EQ(s->readStr(5, 2), nullptr);
  EXPECT_EQ(s->readNum(5, 1), 0.0);
  EXPECT_FALSE(s->readBool(5, 1));
  EXPECT_EQ(std::u16string(s->readStr(5, 1)), u"text");
  EXPECT_EQ(s->readNum(5, 2), 2500.4);
  EXPECT_TRUE(s->readBool(5, 3));
  wb::Format* got = nullptr;
  // The format is handed out even when the cell holds no number.
  s->readNum(5, 4, &got);
  EXPECT_EQ(got, plain);

  EXPECT_TRUE(s->isDate(6, 1));
  EXPECT_FALSE(s->isDate(5, 2));
  int y, m, d;
  ASSERT_TRUE(s->readDate(6, 1, &y, &m, &d));
  EXPECT_EQ(std::tie(y, m, d), std::make_tuple(2021, 5, 6));

  EXPECT_TRUE(s->isFormula(6, 2));
  EXPECT_EQ(std::u16string(s->readFormula(6, 2)), u"(Y6+AB6)*$T$2");
  EXPECT_EQ(s->readNum(6, 2), 90.0);
  EXPECT_EQ(std::u16string(s->readStr(6, 3)), u"textx");
  EXPECT_EQ(s->readStrUtf8(7, 1), "한글 😀");

  // Overwriting changes the type and drops the formula; the format stays.
  ASSERT_TRUE(s->writeStr(6, 2, u"now text"));
  EXPECT_FALSE(s->isFormula(6, 2));
  EXPECT_EQ(s->cellType(6, 2), CellType::String);
  // Written without a format, the number keeps the date format set earlier and so still reads as a
  // date.
  ASSERT_TRUE(s->writeNum(6, 1, 44323.0));
  EXPECT_TRUE(s->isDate(6, 1));

  // Outside the sheet and foreign formats are refused.
  struct Bad {
    // The limits are sizes, so the first refused row is kMaxRows itself and the last usable one is
    // kMaxRows - 1.
    int row, col;
  } const bad[] = {{-1, 0}, {0, -1}, {wb::kMaxRows, 0}, {0, wb::kMaxCols}};
  for (const Bad& b : bad) {
    EXPECT_FALSE(s->writeNum(b.row, b.col, 1.0));
    EXPECT_EQ(book->lastError(), wb::Error::InvalidArgument);
  }
  EXPECT_TRUE(s->writeNum(wb::kMaxRows - 1, wb::kMaxCols - 1, 1.0));
  EXPECT_EQ(s->lastRow(), wb::kMaxRows);
  EXPECT_EQ(s->lastCol(), wb::kMaxCols);
  EXPECT_FALSE(s->writeNum(0, 0, NAN));
  auto other = Book::Create(BookKind::Xml);
  // A format belongs to the book that made it and is refused elsewhere.
  EXPECT_FALSE(s->writeNum(0, 0, 1.0, other->addFormat()));
  // Nothing is left after the "=" is taken off.
  EXPECT_FALSE(s->writeFormula(0, 0, u"="));

  // Clearing the corner cell must shrink the used range back to row 8, not just empty the cell.
  ASSERT_TRUE(s->clearCell(wb::kMaxRows - 1, wb::kMaxCols - 1));
  EXPECT_EQ(s->lastRow(), 8);
  EXPECT_EQ(s->cellType(wb::kMaxRows - 1, wb::kMaxCols - 1), CellType::Empty);
}

// A whole row read at once gives what the per-cell readers give, for every
// kind of cell, a row without cells, a row outside the sheet and a count that
// cuts a row short or reaches past its last cell.
TEST(WorkbookCells, RowReadMatchesCellReaders) {
  auto book = Book::Create(BookKind::Xml);
  wb::Sheet* s = book->addSheet(u"S");
  wb::Format* plain = book->addFormat();
  ASSERT_TRUE(s->writeStr(2, 0, u"first"));
  ASSERT_TRUE(s->writeNum(2, 2, -7.25));
  ASSERT_TRUE(s->writeBool(2, 3, true));
  ASSERT_TRUE(s->writeBool(2, 4, false));
  ASSERT_TRUE(s->writeBlank(2, 5, plain));
  ASSERT_TRUE(s->writeFormulaStr(2, 6, u"A3&\"x\"", u"firstx"));
  ASSERT_TRUE(s->writeFormulaNum(2, 8, u"C3*2", -14.5));
  ASSERT_TRUE(s->writeStr(4, 1, u"한글"));
  // Row 2 has gaps at columns 1 and 7, and its last cell is at 8: a count of 12 reaches past it
  // and 4 cuts it short. 1048576 is the number of rows in an .xlsx sheet, so as an index it is
  // just outside.
  const struct {
    int row, count;
  } cases[] = {{2, 12}, {2, 4}, {2, 1}, {3, 6}, {4, 3}, {-1, 3}, {1048576, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "row " << k.row << " count " << k.count);
    // Every slot starts with stale values, so a gap that readRow leaves untouched shows up as a
    // mismatch.
    std::vector<wb::CellValue> cells(static_cast<size_t>(k.count), wb::CellValue{CellType::Number, u"stale", 9});
    s->readRow(k.row, cells.data(), k.count);
    for (int c = 0; c < k.count; ++c) {
      const wb::CellValue& v = cells[static_cast<size_t>(c)];
      EXPECT_EQ(v.type, s->cellType(k.row, c)) << "col " << c;
      const char16_t* str = s->readStr(k.row, c);
      EXPECT_EQ(v.str == nullptr, str == nullptr) << "col " << c;
      // A string cannot be built from a null pointer, so the texts are compared only when both
      // exist.
      if (v.str && str) {
        EXPECT_EQ(std::u16string(v.str), std::u16string(str)) << "col " << c;
      }
      // A row read delivers a boolean as 1 or 0 in num, so it is compared with readBool instead of
      // readNum.
      const double num = v.type == CellType::Boolean ? (s->readBool(k.row, c) ? 1 : 0) : s->readNum(k.row, c);
      EXPECT_EQ(v.num, num) << "col " << c;
    }
  }
  wb::CellValue one{};
  s->readRow(2, &one, 1);
  EXPECT_EQ(std::u16string(one.str), u"first");
  s->readRow(2, nullptr, 3);  // nothing to fill
}

TEST(WorkbookCells, FormatsAndFonts) {
  auto book = Book::Create(BookKind::Xml);
  // A new book already holds one format and one font.
  EXPECT_EQ(book->formatCount(), 1);
  EXPECT_EQ(book->fontCount(), 1);
  wb::Font* red = book->addFont();
  red->setName(u"Times New Roman");
  red->setSize(9);
  red->setColor(10);
  red->setBold(true);
  EXPECT_EQ(red->color(), 10);
  EXPECT_EQ(red->colorRgb(), 0xFF0000u);
  wb::Format* header = book->addFormat();
  ASSERT_TRUE(header->setFont(red));
  header->setFillPattern(wb::FillPattern::Solid);
  header->setPatternForegroundColor(26);
  header->setBorder(wb::BorderStyle::Thin);
  header->setBorderColor(8);
  header->setAlignH(wb::HAlign::Center);
  header->setAlignV(wb::VAlign::Center);
  header->setWrap(true);
  wb::Format* copy = book->addFormat(header);
  // The copied format refers to the same font object, not to a copy of it.
  EXPECT_EQ(copy->font(), red);
  EXPECT_EQ(copy->patternForegroundColor(), 26);
  // setBorder and setBorderColor apply to all sides, so checking one side of each is enough to see
  // that the copy took them over.
  EXPECT_EQ(copy->borderBottom(), wb::BorderStyle::Thin);
  EXPECT_EQ(copy->borderTopColor(), 8);
  EXPECT_TRUE(copy->wrap());
  auto other = Book::Create(BookKind::Xml);
  EXPECT_FALSE(copy->setFont(other->addFont()));
  EXPECT_EQ(book->addFormat(other->format(0)), nullptr);
  // Registering the same code twice gives the same id.
  EXPECT_EQ(book->addCustomNumFormat(u"0.0%"), book->addCustomNumFormat(u"0.0%"));
  // Ids below 164 are reserved for built-in formats.
  EXPECT_GE(book->addCustomNumFormat(u"0.0%"), 164);
  EXPECT_EQ(book->addCustomNumFormat(u""), 0);
}

TEST(WorkbookMerges, SetFindDeleteAndOverlap) {
  auto book = Book::Create(BookKind::Xml);
  wb::Sheet* s = book->addSheet(u"S");
  // Rows 0 to 2 and columns 4 to 11, both ends included.
  ASSERT_TRUE(s->setMerge(0, 2, 4, 11));
  EXPECT_FALSE(s->setMerge(2, 3, 11, 12));  // overlaps at (2, 11)
  EXPECT_FALSE(s->setMerge(5, 5, 5, 5));    // one cell
  // The last row is before the first.
  EXPECT_FALSE(s->setMerge(3, 1, 0, 1));
  ASSERT_TRUE(s->setMerge(3, 4, 1, 1));
  int r1, r2, c1, c2;
  ASSERT_TRUE(s->getMerge(1, 7, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::tie(r1, r2, c1, c2), std::make_tuple(0, 2, 4, 11));
  // Column 3 is just left of the merge.
  EXPECT_FALSE(s->getMerge(0, 3, &r1, &r2, &c1, &c2));
  EXPECT_EQ(s->mergeCount(), 2);
  // Any cell of the merge identifies it, here the lower one; the second call finds nothing to
  // delete.
  ASSERT_TRUE(s->delMerge(4, 1));
  EXPECT_FALSE(s->delMerge(4, 1));
  EXPECT_EQ(s->mergeCount(), 1);
}

TEST(WorkbookRows, InsertAndRemoveShiftCellsHeightsAndMerges) {
  auto book = Book::Create(BookKind::Xml);
  wb::Sheet* s = book->addSheet(u"S");
  // Each row holds its own number, so a later read tells which original row has arrived at an
  // index.
  for (int r = 0; r < 10; ++r) ASSERT_TRUE(s->writeNum(r, 0, r));
  ASSERT_TRUE(s->setRow(7, 33.0));
  ASSERT_TRUE(s->setMerge(6, 8, 1, 2));
  ASSERT_TRUE(s->setMerge(2, 4, 3, 3));

  // Remove rows 5..9, as an export does before writing fewer data rows.
  ASSERT_TRUE(s->removeRows(5, s->lastRow() - 1));
  EXPECT_EQ(s->lastRow(), 5);
  EXPECT_EQ(s->mergeCount(), 1);
  EXPECT_EQ(s->readNum(4, 0), 4.0);

  ASSERT_TRUE(s->removeRows(3, 3));  // inside the merge 2..4: it shrinks
  int r1, r2, c1, c2;
  ASSERT_TRUE(s->getMerge(2, 3, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::tie(r1, r2), std::make_tuple(2, 3));
  // The rows now hold 0, 1, 2, 4.
  EXPECT_EQ(s->readNum(3, 0), 4.0);

  // The arguments are the first and last new row, so this inserts two rows. Value 4 moves from
  // index 3 to 5 and the merge from 2..3 to 4..5.
  ASSERT_TRUE(s->insertRows(0, 1));
  EXPECT_EQ(s->readNum(2, 0), 0.0);
  EXPECT_EQ(s->cellType(0, 0), CellType::Empty);
  EXPECT_EQ(s->readNum(5, 0), 4.0);
  ASSERT_TRUE(s->getMerge(4, 3, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::tie(r1, r2), std::make_tuple(4, 5));

  ASSERT_TRUE(s->setRow(2, 40.0));
  ASSERT_TRUE(s->insertRows(1, 1));
  // One new row at 1 pushes the height from row 2 to row 3; row 2, formerly row 1, must show the
  // default height.
  EXPECT_DOUBLE_EQ(s->rowHeight(3), 40.0);
  EXPECT_DOUBLE_EQ(s->rowHeight(2), s->defaultRowHeight());
  EXPECT_FALSE(s->insertRows(3, 1));
  EXPECT_FALSE(s->removeRows(-1, 2));
  // Rows pushed past the end of the sheet are dropped.
  ASSERT_TRUE(s->writeNum(wb::kMaxRows - 1, 0, 1.0));
  // Value 4 was at index 6 after the previous insert and moves to 7, so the used range ends at 8.
  // The cell in the sheet's last row has nowhere to go; if it were kept, lastRow would be far
  // larger.
  ASSERT_TRUE(s->insertRows(0, 0));
  EXPECT_EQ(s->lastRow(), 8);
  EXPECT_EQ(s->cellType(8, 0), CellType::Empty);
  EXPECT_EQ(s->readNum(7, 0), 4.0);
}

}  // namespace
