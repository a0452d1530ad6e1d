// Row texts written into sheet cells and dates read back from cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codegen_excel.h"

namespace {

using platform::workbook::Book;
using platform::workbook::BookKind;
using platform::workbook::CellType;
using platform::workbook::Sheet;

std::u16string Str(const Sheet* s, int row, int col) {
  const char16_t* t = s->readStr(row, col);
  return t ? std::u16string(t) : std::u16string(u"<none>");
}

// The result is the first column plus the number of parts: four parts from column 2 give 6. The
// expected widths are the number after the mark divided by 6 without remainder: 18 gives 3, 31
// gives 5, 5 gives 0. A negative or non-numeric value sets no width. An empty part still takes a
// column, but a separator at the very end opens none. With mark 0, "x:18" stays whole.
TEST(CodeGenWriteRow, PartsWidthsAndResult) {
  struct Case {
    const char16_t* text;
    TCHAR mark;
    int result;                        // column after the last written, from first column 2
    std::u16string cells[4];           // from column 2
    double widths[4];                  // -2: not checked (no width set)
  } cases[] = {
      {u"No:18;사용:30; 타이틀 :60;아이디 :31", u':', 6, {u"No", u"사용", u"타이틀 ", u"아이디 "}, {3, 5, 10, 5}},
      {u"a:5;b:-12;c:x;d", u':', 6, {u"a", u"b", u"c", u"d"}, {0, -2, -2, -2}},
      {u"a;;\t b \r\n;", u':', 5, {u"a", u"", u"b", u"<none>"}, {-2, -2, -2, -2}},
      {u"x:18;y", 0, 4, {u"x:18", u"y", u"<none>", u"<none>"}, {-2, -2, -2, -2}},
      {u"", u':', 2, {u"<none>", u"<none>", u"<none>", u"<none>"}, {-2, -2, -2, -2}},
  };
  for (const Case& c : cases) {
    auto book = Book::Create(BookKind::Xml);
    Sheet* sheet = book->addSheet(u"S");
    // The width of a fresh sheet is read first, so that "no width set" can be checked as "still
    // the default".
    const double untouched = sheet->colWidth(2);
    EXPECT_EQ(CodeGenWriteRowDataToExcel(sheet, 4, 2, c.text, u';', c.mark, nullptr), c.result)
        << "case result " << c.result;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Str(sheet, 4, 2 + i), c.cells[i]) << "case result " << c.result << " cell " << i;
      EXPECT_EQ(sheet->colWidth(2 + i), c.widths[i] == -2 ? untouched : c.widths[i])
          << "case result " << c.result << " cell " << i;
    }
  }
}

TEST(CodeGenWriteRow, FormatLongPartsAndNulls) {
  auto book = Book::Create(BookKind::Xml);
  Sheet* sheet = book->addSheet(u"S");
  auto* format = book->addFormat();
  // A part of 2500 characters is cut to 1999; the rest does not spill into the next column, so the
  // two parts still end at 2.
  const std::u16string longPart(2500, u'가');
  EXPECT_EQ(CodeGenWriteRowDataToExcel(sheet, 0, 0, (longPart + u";b").c_str(), u';', u':', format), 2);
  EXPECT_EQ(Str(sheet, 0, 0).size(), 1999u);
  EXPECT_EQ(sheet->cellFormat(0, 1), format);
  // A null sheet or text writes nothing and hands back the first column unchanged.
  EXPECT_EQ(CodeGenWriteRowDataToExcel(nullptr, 0, 7, u"a;b", u';', u':', nullptr), 7);
  EXPECT_EQ(CodeGenWriteRowDataToExcel(sheet, 1, 7, nullptr, u';', u':', nullptr), 7);
  EXPECT_EQ(sheet->cellType(1, 7), CellType::Empty);
}

TEST(CodeGenDateCell, TextNumberAndNoDate) {
  auto book = Book::Create(BookKind::Xml);
  Sheet* sheet = book->addSheet(u"S");
  sheet->writeStr(0, 0, u"2021-05-06");
  // The time of day must reach wHour as 13, while the text output holds the date alone.
  sheet->writeNum(0, 1, book->datePack(2021, 5, 6, 13, 30, 0));
  sheet->writeStr(0, 2, u"소송 진행중");
  sheet->writeNum(0, 3, 0);
  sheet->writeNum(0, 4, -5);
  // Of a range only the first date counts, together with its time.
  sheet->writeStr(0, 5, u"2019-11-02 08:09:10~2020-01-01");
  struct Case {
    int col;
    int result;
    int year, month, day, hour;
    const char16_t* text;
  } cases[] = {
      {0, 1, 2021, 5, 6, 0, u"2021-05-06"},  {1, 1, 2021, 5, 6, 13, u"2021-05-06"},
      {2, 0, 0, 0, 0, 0, u""},               {3, 0, 0, 0, 0, 0, u""},
      {4, 0, 0, 0, 0, 0, u""},               {5, 1, 2019, 11, 2, 8, u"2019-11-02"},
      {9, 0, 0, 0, 0, 0, u""},
  };
  for (const Case& c : cases) {
    SYSTEMTIME st;
    // The year 77 and "junk" are set beforehand to prove that a cell without a date clears both
    // outputs. Column 9 was never written and must behave the same way.
    st.wYear = 77;
    TCHAR text[32] = u"junk";
    EXPECT_EQ(CodeGenGetDateValueFromExcelCell(sheet, 0, c.col, &st, text, 0, 0), c.result) << c.col;
    EXPECT_EQ(st.wYear, c.year) << c.col;
    EXPECT_EQ(st.wMonth, c.month) << c.col;
    EXPECT_EQ(st.wDay, c.day) << c.col;
    EXPECT_EQ(st.wHour, c.hour) << c.col;
    EXPECT_EQ(std::u16string(text), c.text) << c.col;
  }
  SYSTEMTIME st;
  TCHAR quoted[32];
  // The last two arguments are characters put before and after the date text; 0, as passed above,
  // adds none.
  EXPECT_EQ(CodeGenGetDateValueFromExcelCell(sheet, 0, 0, &st, quoted, u'\'', u'\''), 1);
  EXPECT_EQ(std::u16string(quoted), u"'2021-05-06'");
  TCHAR untouched[8] = u"keep";
  // With a null sheet or a null time the answer is 0 and, unlike for a cell without a date, the
  // text buffer is not cleared.
  EXPECT_EQ(CodeGenGetDateValueFromExcelCell(nullptr, 0, 0, &st, untouched, 0, 0), 0);
  EXPECT_EQ(CodeGenGetDateValueFromExcelCell(sheet, 0, 0, nullptr, untouched, 0, 0), 0);
  EXPECT_EQ(std::u16string(untouched), u"keep");
}

TEST(CodeGenDateCell, SerialOfA1904Book) {
  auto book = Book::Create(BookKind::Xml);
  // A 1904 book counts its days from another start, 1462 days away from the default one, so
  // reading the serial without regard to the book's setting would miss the date. The null text
  // pointer shows that the text output is optional.
  book->setDate1904(true);
  Sheet* sheet = book->addSheet(u"S");
  sheet->writeNum(0, 0, book->datePack(2000, 2, 29));
  SYSTEMTIME st;
  ASSERT_EQ(CodeGenGetDateValueFromExcelCell(sheet, 0, 0, &st, nullptr, 0, 0), 1);
  EXPECT_EQ(st.wYear, 2000);
  EXPECT_EQ(st.wMonth, 2);
  EXPECT_EQ(st.wDay, 29);
}

}  // namespace
