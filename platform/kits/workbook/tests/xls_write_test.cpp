// The binary (.xls) writer: books written by the layer, read back by its own
// reader (freexl) and by python3 xlrd, which also decompiles the formula
// tokens and counts the records of the stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "platform/kits/workbook.h"
#include "test_env.h"
#include "test_util.h"

namespace {

namespace wb = platform::workbook;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using wb::Book;
using wb::BookKind;
using wb::BorderStyle;
using wb::CellType;
using wb::Error;
using wb::FillPattern;
using wb::HAlign;
using wb::VAlign;

// GTEST_SKIP returns from the function it stands in, so this macro must be used in the test body
// itself; inside a helper it would leave the helper alone and the test would go on. The do/while
// wrapper makes it one statement that takes a semicolon.
#define REQUIRE_XLRD()                                                                             \
  do {                                                                                             \
    if (!wbtest::HavePython("xlrd")) GTEST_SKIP() << "python3 xlrd missing: install python3-xlrd"; \
  } while (0)

// Dumps what xlrd sees, one fact a line: cells with their ctype, fonts and XF
// attributes of formatted cells, merges, column widths, the decompiled
// formulas and the number of records of some types.
constexpr const char* kXlrdDump = R"PY(
import sys, struct, collections, xlrd, xlrd.compdoc, xlrd.formula
sys.stdout.reconfigure(encoding="utf-8")
path = sys.argv[1]
bk = xlrd.open_workbook(path, formatting_info=True)
print("sheets", "|".join(bk.sheet_names()))
for si in range(bk.nsheets):
    sh = bk.sheet_by_index(si)
    print("dims", si, sh.nrows, sh.ncols)
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            v = cell.value
            if cell.ctype == xlrd.XL_CELL_TEXT and len(v) > 40:
                v = "%s..%s(%d)" % (v[:6], v[-6:], len(v))
            print("cell", si, r, c, cell.ctype, v)
            xf = bk.xf_list[cell.xf_index]
            if cell.xf_index == 15:
                continue
            f = bk.font_list[xf.font_index]
            print("font", si, r, c, f.name, f.height, f.bold, f.italic, f.colour_index, f.underline_type)
            a, b, p = xf.alignment, xf.border, xf.background
            print("xf", si, r, c, a.hor_align, a.vert_align, a.text_wrapped,
                  b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style,
                  b.left_colour_index, b.right_colour_index, b.top_colour_index, b.bottom_colour_index,
                  p.fill_pattern, p.pattern_colour_index, p.background_colour_index,
                  bk.format_map[xf.format_key].format_str)
    for m in sh.merged_cells[:2] + sh.merged_cells[-1:]:
        print("merge", si, *m)
    print("merges", si, len(sh.merged_cells))
    for c in sorted(sh.colinfo_map):
        print("width", si, c, sh.colinfo_map[c].width, sh.colinfo_map[c].hidden)
    for r in sorted(sh.rowinfo_map):
        ri = sh.rowinfo_map[r]
        if ri.height_mismatch or ri.hidden:
            print("row", si, r, ri.height, ri.hidden)
    print("visibility", si, sh.visibility)
stream = xlrd.compdoc.CompDoc(open(path, "rb").read()).get_named_stream("Workbook")
counts = collections.Counter()
pos, si = 0, -1
while pos + 4 <= len(stream):
    t, n = struct.unpack("<HH", stream[pos:pos + 4])
    if t == 0 and n == 0:
        break
    d = stream[pos + 4:pos + 4 + n]
    counts[t] += 1
    if t == 0x0809 and struct.unpack("<H", d[2:4])[0] == 0x10:
        si += 1
    if t == 0x0006:
        r, c = struct.unpack("<HH", d[:4])
        cce = struct.unpack("<H", d[20:22])[0]
        print("formula", si, r, c, xlrd.formula.decompile_formula(bk, d[22:], cce, xlrd.formula.FMLA_TYPE_CELL, browx=r, bcolx=c))
        print("tokens", si, r, c, d[22:22 + cce].hex())
    if n > 8224:
        print("TOO LONG RECORD", hex(t), n)
    pos += 4 + n
print("records", "FORMULA", counts[0x0006], "STRING", counts[0x0207], "MERGEDCELLS", counts[0x00E5],
      "MULBLANK", counts[0x00BE], "FONT", counts[0x0031], "CONTINUE", counts[0x003C] >= 3)
)PY";

// Builds the long texts of the tests. The length is that of s in UTF-16 units times n, so four
// Korean syllables repeated 1,500 times give 6,000 units; n of zero or less gives an empty text.
std::u16string Repeat(std::u16string_view s, int n) {
  std::u16string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Widening char by char is enough here because std::to_string of an int yields ASCII digits and
// perhaps a minus sign.
std::u16string Num16(int n) {
  std::u16string s;
  for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
  return s;
}

// One formula cell of the first sheet. An entry's place in the table decides its row: entry 0 goes
// to row 20, entry 8 to row 28, entry 13 to row 33. The test also names some of these rows by
// number, in the read-back table and in the token check, so new entries belong at the end, and
// even there they move the four text and boolean formulas written after the table.
struct FormulaCase {
  const char16_t* text;
  double cached;
  const char* xlrdText;  // the formula as xlrd decompiles it (numbers as floats); null: written as its value
};

// Formulas of the reports, and ones the compiler leaves as values.
const FormulaCase kFormulas[] = {
    {u"=(Y5+AB5)*$T$2+(X5+AA5)*$U$2+AD5+AI5*$V$2", 12.5, "(Y5+AB5)*$T$2+(X5+AA5)*$U$2+AD5+AI5*$V$2"},
    {u"SUM(B1:B3)", 6, "SUM(B1:B3)"},
    {u"AVERAGE(B1:B3)/2", 1, "AVERAGE(B1:B3)/2.0"},
    {u"MIN(B1,B2)+MAX($B$1:B$3)-COUNT(B1:B3)", 1, "MIN(B1,B2)+MAX($B$1:B$3)-COUNT(B1:B3)"},
    {u"ROUND(B2*1.5,1)", 3, "ROUND(B2*1.5,1.0)"},
    {u"ABS(-B1)^2", 1, "ABS(-B1)^2.0"},
    {u"-B1+ +B2", 1, "-B1++B2"},
    {u"B1*50%", 0.5, "B1*50.0%"},
    {u"IF(B1>=1,B2,B3)", 2, "IF(B1>=1.0,B2,B3)"},
    {u"IF(B1>1,B2)+IF(B2,IF(B3,1,2),)", 4, "IF(B1>1.0,B2)+IF(B2,IF(B3,1.0,2.0),)"},
    {u"(B1<>B2)+(B1<=B2)+(B1<B2)+(B1>B2)+(B1=B2)", 3, "(B1<>B2)+(B1<=B2)+(B1<B2)+(B1>B2)+(B1=B2)"},
    {u"B1/B2-1E3+0.25", -999, "B1/B2-1000.0+0.25"},
    {u"IV65536+A1", 0, "IV65536+A1"},
    {u"Sheet2!A1+1", 7, nullptr},          // another sheet
    {u"MYNAME*2", 8, nullptr},             // a defined name
    {u"VLOOKUP(B1,B1:B3,1)", 9, nullptr},  // not in the table of functions
    {u"IW1+1", 10, nullptr},               // beyond 256 columns
    {u"SUM(A:A)", 11, nullptr},            // a whole column
    {u"SUM(B1", 12, nullptr},              // broken
};

TEST(XlsWrite, BookReadsBackThroughFreexlAndXlrd) {
  REQUIRE_XLRD();
  const std::string dir = MakeTempDir("xls_write");
  const std::string path = dir + "/보고서.xls";
  // The kind comes from the extension. It is asserted first because the facts expected further
  // down, such as record counts and XF indexes, exist in the binary format alone.
  auto book = Book::CreateForPath(u"보고서.xls");
  ASSERT_EQ(book->kind(), BookKind::Binary);

  // xlrd reports font heights in twips, twentieths of a point: 14 points show up as 280 and the 9
  // points of the next font as 180. A font given no size, like the fifth, is expected at 220,
  // which is 11 points.
  wb::Font* title = book->addFont();
  title->setName(u"Arial");
  title->setSize(14);
  title->setBold(true);
  title->setColor(10);
  wb::Font* small = book->addFont();
  small->setName(u"맑은 고딕");
  small->setSize(9);
  small->setItalic(true);
  small->setUnderline(wb::Underline::Single);
  small->setColor(12);
  // This font is used by no format. It takes index 3, after the default font and the two above, so
  // that the next one has to step over the index 4 that the file format leaves out.
  book->addFont()->setName(u"Verdana");
  wb::Font* fifth = book->addFont();  // index 5 in the file: there is no font 4
  fifth->setName(u"Courier New");
  fifth->setColor(17);

  // Each side gets its own style and its own colour, so a writer that swaps two sides is caught.
  // The expected line lists left, right, top, bottom: styles 1 6 3 5, then colours 10 11 12 14.
  // The pattern background is left unset and comes back as 65.
  wb::Format* head = book->addFormat();
  head->setFont(title);
  head->setAlignH(HAlign::Center);
  head->setAlignV(VAlign::Top);
  head->setFillPattern(FillPattern::Solid);
  head->setPatternForegroundColor(13);
  head->setBorderLeft(BorderStyle::Thin);
  head->setBorderRight(BorderStyle::Double);
  head->setBorderTop(BorderStyle::Dashed);
  head->setBorderBottom(BorderStyle::Thick);
  head->setBorderLeftColor(10);
  head->setBorderRightColor(11);
  head->setBorderTopColor(12);
  head->setBorderBottomColor(14);
  // Covers the setters that act on the four sides at once: the dump must show style 7 and colour
  // 16 four times. Gray25 is a real pattern, so here both pattern colours are set and checked, 22
  // and 9.
  wb::Format* body = book->addFormat();
  body->setFont(small);
  body->setAlignH(HAlign::Right);
  body->setAlignV(VAlign::Center);
  body->setWrap(true);
  body->setFillPattern(FillPattern::Gray25);
  body->setPatternForegroundColor(22);
  body->setPatternBackgroundColor(9);
  body->setBorder(BorderStyle::Hair);
  body->setBorderColor(16);
  // This format sets no font, so the cell that uses it also shows what the default font looks like
  // in the file: Calibri, 220 twips, automatic colour 32767.
  wb::Format* date = book->addFormat();
  date->setNumFormat(book->addCustomNumFormat(u"yyyy-mm-dd"));
  wb::Format* money = book->addFormat();
  money->setNumFormat(wb::kNumThousands2);
  money->setFont(fifth);

  wb::Sheet* s = book->addSheet(u"보고서");
  ASSERT_TRUE(s->writeStr(0, 0, u"제목 Title", head));
  // setMerge takes first row, last row, first column, last column, with the last ones included.
  // xlrd prints ends that are one past, so this merge appears as "0 1 0 4".
  ASSERT_TRUE(s->setMerge(0, 0, 0, 3));
  s->writeNum(0, 1, 1);  // B1..B3: 1, 2, 3 (adjacent numbers, one MULRK)
  s->writeNum(1, 1, 2);
  s->writeNum(2, 1, 3);
  s->writeStr(1, 0, u"줄 바꿈\n두 줄", body);
  s->writeNum(2, 0, 0.1);           // no RK form
  // An RK value keeps 30 bits for a signed integer, roughly plus or minus 536 million, so this
  // number still fits, while a writer that cut it to 16 bits would change it.
  s->writeNum(3, 0, -123456789.0);  // an RK integer beyond 16 bits
  s->writeNum(3, 1, 2.25);          // RK double
  // Even times 100 this is no whole number, and its binary fraction is too long for the short
  // form, so it needs the full eight-byte double.
  s->writeNum(3, 2, 1234567.891, money);
  s->writeNum(3, 3, 12.5);   // RK double
  s->writeNum(3, 4, -0.07);  // RK integer / 100
  s->writeNum(3, 5, 1e300);
  s->writeBool(4, 0, true);
  s->writeBool(4, 1, false);
  // A date is stored as a plain day count, 45351 for this leap day. xlrd gives it ctype 3 instead
  // of 2 just because of the number format of its XF, so the cell proves both the serial and the
  // format.
  s->writeDate(5, 0, 2024, 2, 29, date);
  s->writeBlank(6, 0, body);  // three blanks in a row: MULBLANK
  s->writeBlank(6, 1, body);
  s->writeBlank(6, 2, body);
  // A blank with no neighbour must not go into a MULBLANK record; the expected count of one comes
  // from the row above alone.
  s->writeBlank(7, 5, head);
  // The binary file gets a blank cell for an empty text: xlrd reports ctype 6 and the layer's own
  // reader reports Empty.
  s->writeStr(8, 0, u"");
  // Widths are stored in 1/256 of a character: 20 becomes 5120, 12.5 becomes 3200 and 3 becomes
  // 768.
  s->setCol(0, 0, 20);
  s->setCol(2, 4, 12.5);
  s->setCol(7, 7, 3, nullptr, true);
  // Heights are stored in twips, so 30 points become 600.
  s->setRow(12, 30);
  // A height of -1 leaves the default in place, so this row is hidden at 300 twips, or 15 points.
  s->setRow(13, -1, nullptr, true);
  ASSERT_TRUE(s->setMerge(9, 10, 4, 5));
  // The formulas go down column G from row 20, clear of the cells above. The same start and the
  // same order are used again when the expected lines are built.
  int row = 20;
  // The call must succeed even for the formulas that cannot be compiled, such as the one with a
  // missing parenthesis. The choice between tokens and a plain value shows up in the saved file,
  // not here.
  for (const FormulaCase& f : kFormulas) ASSERT_TRUE(s->writeFormulaNum(row++, 6, f.text, f.cached));
  ASSERT_TRUE(s->writeFormulaStr(row, 6, u"IF(B1=1,\"예\",\"no\")", u"예"));
  // A formula with an empty text result has no STRING record after it. That is why three STRING
  // records are expected although four formulas with text results are written in this book.
  ASSERT_TRUE(s->writeFormulaStr(row + 1, 6, u"\"\"&B1", u""));
  ASSERT_TRUE(s->writeFormulaBool(row + 2, 6, u"B1>=1", true));
  ASSERT_TRUE(s->writeFormulaStr(row + 3, 6, u"CONCATENATE(\"a\"\"b\",B1)", u"a\"b1"));

  // Texts over many SST records, one alone longer than a record, and a
  // cached formula text longer than a record.
  wb::Sheet* texts = book->addSheet(u"Texts");
  // Each text differs, so the shared string table cannot fold them and grows past the 8,224 bytes
  // one record may hold. It has to go on in CONTINUE records, with breaks falling between and
  // inside texts.
  for (int i = 0; i < 3000; ++i) texts->writeStr(i, 0, u"항목 " + Num16(i));
  // When a text is split, the next record starts with a flag byte that says again whether one or
  // two bytes per character follow, and no two-byte character may be cut in half.
  texts->writeStr(0, 1, Repeat(u"가나다라", 1500));   // 12,000 bytes as UTF-16
  // The same split for the compressed form: one byte per character still makes 9,000 bytes, more
  // than one record holds.
  texts->writeStr(1, 1, Repeat(u"abcdefghij", 900));  // 9,000 one-byte characters
  // A short text behind the two long ones comes back right only if the reader ends up at the
  // correct place after the continued pieces.
  texts->writeStr(2, 1, u"끝");
  // The mixed result has 15,000 characters, or 30,000 bytes as UTF-16, so the STRING record of a
  // formula has to be continued as well.
  texts->writeFormulaStr(3, 1, u"B1&B2", Repeat(u"가나다라", 1500) + Repeat(u"abcdefghij", 900));
  // A range takes 8 bytes after a 2-byte count, so one record holds at most 1,027 of them: 1,500
  // merges split into 1,027 and 473. They cover columns C and D, which is why xlrd is expected to
  // report four columns although the cells end at column B.
  for (int i = 0; i < 1500; ++i) ASSERT_TRUE(texts->setMerge(i, i, 2, 3));  // two MERGEDCELLS records
  book->addSheet(u"Empty")->setHidden(true);

  ASSERT_TRUE(book->saveUtf8(path)) << book->errorMessage();
  // The target must be the single file in the folder, so a temporary file left by the save would
  // fail here.
  EXPECT_EQ(wbtest::FilesIn(dir), std::vector<std::string>{"보고서.xls"});

  // The layer's own reader.
  auto back = Book::Create(BookKind::Xml);
  // The book starts out as Xml on purpose: loading must set the kind from the file, not keep the
  // one given to Create.
  ASSERT_TRUE(back->loadUtf8(path)) << back->errorMessage();
  EXPECT_EQ(back->kind(), BookKind::Binary);
  ASSERT_EQ(back->sheetCount(), 3);
  EXPECT_EQ(back->sheet(0)->nameUtf8(), "보고서");
  EXPECT_EQ(back->sheet(2)->nameUtf8(), "Empty");
  wb::Sheet* r = back->sheet(0);
  // A null text means the cell is compared as a number. For the Empty case this also states that
  // reading a number from such a cell gives 0.
  struct ReadCase {
    int sheet, row, col;
    CellType type;
    double num;
    const char* text;
  };
  // Rows from 20 on follow the order of kFormulas. Row 33 is the formula that refers to another
  // sheet, saved as its value 7, and rows 39, 40 and 42 are formulas with text results written
  // after the table's 19 entries.
  const ReadCase reads[] = {
      {0, 0, 0, CellType::String, 0, "제목 Title"},
      {0, 1, 0, CellType::String, 0, "줄 바꿈\n두 줄"},
      {0, 0, 1, CellType::Number, 1, nullptr},
      {0, 2, 1, CellType::Number, 3, nullptr},
      {0, 2, 0, CellType::Number, 0.1, nullptr},
      {0, 3, 0, CellType::Number, -123456789.0, nullptr},
      {0, 3, 1, CellType::Number, 2.25, nullptr},
      {0, 3, 2, CellType::Number, 1234567.891, nullptr},
      {0, 3, 3, CellType::Number, 12.5, nullptr},
      {0, 3, 4, CellType::Number, -0.07, nullptr},
      {0, 3, 5, CellType::Number, 1e300, nullptr},
      {0, 8, 0, CellType::Empty, 0,
       nullptr},  // freexl gives no blank cells            {1, 2999, 0, CellType::String, 0, "항목 2999"},
      {1, 2, 1, CellType::String, 0, "끝"},
      // Formula cells read as their cached results.
      {0, 20, 6, CellType::Number, 12.5, nullptr},   {0, 33, 6, CellType::Number, 7, nullptr},
      {0, 39, 6, CellType::String, 0, "예"},         {0, 40, 6, CellType::String, 0, ""},
      {0, 42, 6, CellType::String, 0, "a\"b1"},
  };
  for (const ReadCase& c : reads) {
    wb::Sheet* sh = back->sheet(c.sheet);
    SCOPED_TRACE(testing::Message() << c.sheet << " " << c.row << " " << c.col);
    EXPECT_EQ(sh->cellType(c.row, c.col), c.type);
    if (c.text)
      EXPECT_EQ(sh->readStrUtf8(c.row, c.col), c.text);
    else
      EXPECT_DOUBLE_EQ(sh->readNum(c.row, c.col), c.num);
  }
  // The cell itself holds just a number, so this passes only if its number format was read back
  // and recognised as a date.
  EXPECT_TRUE(r->isDate(5, 0));
  int y, m, d;
  // ASSERT, not EXPECT, because y, m and d are uninitialised and would be compared below if the
  // read failed.
  ASSERT_TRUE(r->readDate(5, 0, &y, &m, &d));
  EXPECT_EQ(std::tie(y, m, d), std::make_tuple(2024, 2, 29));
  // The pointer is tested before the comparison, and EXPECT_TRUE keeps thousands of characters out
  // of a failure message.
  EXPECT_TRUE(back->sheet(1)->readStr(0, 1) && back->sheet(1)->readStr(0, 1) == Repeat(u"가나다라", 1500));
  EXPECT_TRUE(back->sheet(1)->readStr(1, 1) && back->sheet(1)->readStr(1, 1) == Repeat(u"abcdefghij", 900));
  EXPECT_TRUE(back->sheet(1)->readStr(3, 1) &&
              back->sheet(1)->readStr(3, 1) == Repeat(u"가나다라", 1500) + Repeat(u"abcdefghij", 900));
  EXPECT_EQ(r->cellType(41, 6), CellType::Boolean);
  EXPECT_TRUE(r->readBool(41, 6));
  EXPECT_FALSE(r->isFormula(20, 6));  // the value only: freexl gives no formulas

  // xlrd.
  const auto dump = wbtest::RunPython(dir, kXlrdDump, "'" + path + "'");
  ASSERT_EQ(dump.status, 0) << dump.output;
  // Lines are matched whole and in any order. Trailing spaces count: a blank cell prints an empty
  // value, so its line ends with a space.
  std::set<std::string> lines;
  std::istringstream in(dump.output);
  for (std::string l; std::getline(in, l);) lines.insert(l);
  // The script prints this mark for any record whose data is longer than 8,224 bytes, the limit
  // that the long texts and the merges put to the test.
  EXPECT_EQ(dump.output.find("TOO LONG"), std::string::npos) << dump.output;
  // The record counts follow from the cells written above. FORMULA 18 is the 13 compiled entries
  // of kFormulas, the four formulas after them and one on the second sheet; MERGEDCELLS 3 is one
  // record for the first sheet and two for the second; FONT 5 is the default plus four added. The
  // script prints the first two merges of a sheet and its last, so for the second sheet the range
  // at row 1499 can be checked.
  std::vector<std::string> expected = {
      "sheets 보고서|Texts|Empty",
      "dims 2 0 0",
      "dims 1 3000 4",
      // ctype 1 text, 2 number, 3 date, 4 boolean, 6 blank
      "cell 0 0 0 1 제목 Title",
      "cell 0 2 0 2 0.1",
      "cell 0 3 0 2 -123456789.0",
      "cell 0 3 1 2 2.25",
      "cell 0 3 2 2 1234567.891",
      "cell 0 3 3 2 12.5",
      "cell 0 3 4 2 -0.07",
      "cell 0 3 5 2 1e+300",
      "cell 0 4 0 4 1",
      "cell 0 4 1 4 0",
      "cell 0 5 0 3 45351.0",
      "cell 0 6 1 6 ",
      "cell 0 7 5 6 ",
      "cell 0 8 0 6 ",  // an empty text is a blank cell
      "cell 1 0 1 1 가나다라가나..다라가나다라(6000)",
      "cell 1 1 1 1 abcdef..efghij(9000)",
      "cell 1 2999 0 1 항목 2999",
      "cell 1 3 1 1 가나다라가나..efghij(15000)",
      // Fonts: name, height in twips, bold, italic, colour, underline.
      "font 0 0 0 Arial 280 1 0 10 0",
      "font 0 1 0 맑은 고딕 180 0 1 12 1",
      "font 0 3 2 Courier New 220 0 0 17 0",
      "font 0 5 0 Calibri 220 0 0 32767 0",
      // Alignment, borders (styles and colours), pattern and its colours, number format.
      "xf 0 0 0 2 0 0 1 6 3 5 10 11 12 14 1 13 65 General",
      "xf 0 1 0 3 1 1 7 7 7 7 16 16 16 16 4 22 9 General",
      "xf 0 3 2 0 2 0 0 0 0 0 64 64 64 64 0 64 65 #,##0.00",
      "xf 0 5 0 0 2 0 0 0 0 0 64 64 64 64 0 64 65 yyyy-mm-dd",
      "merge 0 0 1 0 4",
      "merge 0 9 11 4 6",
      "merges 0 2",
      "merges 1 1500",
      "merge 1 1499 1500 2 4",
      "merges 2 0",
      "width 0 0 5120 0",
      "width 0 2 3200 0",
      "width 0 4 3200 0",
      "width 0 7 768 1",
      "row 0 12 600 0",
      "row 0 13 300 1",
      "visibility 0 0",
      "visibility 2 1",
      "records FORMULA 18 STRING 3 MERGEDCELLS 3 MULBLANK 1 FONT 5 CONTINUE True",
  };
  row = 20;
  for (const FormulaCase& f : kFormulas) {
    // Python prints whole floats with ".0" while the stream prints 6 as "6", so the suffix is
    // added: 6 becomes "6.0" and 12.5 stays. The stream's default six significant digits suffice
    // for the cached values in the table, and the cast needs values that fit an int.
    std::ostringstream cell;
    cell << "cell 0 " << row << " 6 2 " << f.cached << (f.cached == static_cast<int>(f.cached) ? ".0" : "");
    expected.push_back(cell.str());
    // A formula left as a value must have its number cell but no FORMULA record. The space after
    // the row in the search text keeps a row number from matching the start of a longer one.
    if (f.xlrdText)
      expected.push_back("formula 0 " + std::to_string(row) + " 6 " + f.xlrdText);
    else
      EXPECT_EQ(dump.output.find("formula 0 " + std::to_string(row) + " "), std::string::npos) << "row " << row;
    ++row;
  }
  expected.push_back("cell 0 " + std::to_string(row) + " 6 1 예");
  expected.push_back("formula 0 " + std::to_string(row) + " 6 IF(B1=1.0,\"예\",\"no\")");
  // Unlike an empty text cell, which turns blank, a formula with an empty result stays a text
  // cell, ctype 1.
  expected.push_back("cell 0 " + std::to_string(row + 1) + " 6 1 ");
  expected.push_back("cell 0 " + std::to_string(row + 2) + " 6 4 1");
  expected.push_back("formula 0 " + std::to_string(row + 1) + " 6 \"\"&B1");
  expected.push_back("formula 0 " + std::to_string(row + 2) + " 6 B1>=1.0");
  expected.push_back("formula 0 " + std::to_string(row + 3) + " 6 CONCATENATE(\"a\"\"b\",B1)");
  expected.push_back("formula 1 3 1 B1&B2");
  expected.push_back("cell 0 " + std::to_string(row + 3) + " 6 1 a\"b1");
  // The jumps of IF: over the "then" branch, then to the end.
  expected.push_back("tokens 0 28 6 44000001c01e01000c19020900440100" "01c019080c00440200" "01c01908030042030100");
  for (const std::string& e : expected)
    EXPECT_TRUE(lines.count(e)) << e << "\n--- xlrd:\n" << dump.output.substr(0, 6000);
}

// The model accepts more than the binary format can hold, so each build step must succeed and the
// refusal must come from the save. A save that cut the data to fit would lose cells silently.
TEST(XlsWrite, BookBeyondTheFormatsLimitsFailsAndWritesNothing) {
  const std::string dir = MakeTempDir("xls_limits");
  // Rows and columns count from 0: row 65535 and column 255 are the last valid ones, so 65536 and
  // 256 are the first to be refused. Texts may have 32,767 characters, one fewer than the case
  // here. The 4,000 added formats pass the limit together with the default one.
  struct Case {
    const char* name;
    int row, col;
    bool merge;
    int textLength, formats;
  } cases[] = {
      {"row 70,000", 69999, 0, false, 0, 0},
      {"row 65,537", 65536, 3, false, 0, 0},
      {"column 257", 5, 256, false, 0, 0},
      {"merge past the last row", 65535, 0, true, 0, 0},
      {"text of 32,768 characters", 1, 0, false, 32768, 0},
      {"4,001 cell formats", 1, 0, false, 0, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto book = Book::Create(BookKind::Binary);
    wb::Sheet* s = book->addSheet(u"S");
    s->writeStr(0, 0, u"first");
    // The merge starts in the last valid row and ends one beyond it, with no cell written there,
    // so the limit has to be checked on merges apart from cells.
    if (c.merge)
      ASSERT_TRUE(s->setMerge(c.row, c.row + 1, c.col, c.col));
    else if (c.textLength)
      ASSERT_TRUE(s->writeStr(c.row, c.col, std::u16string(c.textLength, u'x')));
    else
      ASSERT_TRUE(s->writeNum(c.row, c.col, 1));
    // No cell uses these formats; their number alone must make the save fail.
    for (int i = 0; i < c.formats; ++i) ASSERT_TRUE(book->addFormat());
    const std::string path = dir + "/out.xls";
    EXPECT_FALSE(book->saveUtf8(path));
    EXPECT_EQ(book->lastError(), Error::InvalidArgument) << book->errorMessage();
    // Neither the target nor a temporary file may remain. The cases share one folder, so a
    // leftover would also fail the cases that follow.
    EXPECT_TRUE(wbtest::FilesIn(dir).empty());
  }
  // A 70,000-row book: nothing is cut, nothing written, an old file stays.
  auto book = Book::Create(BookKind::Binary);
  wb::Sheet* s = book->addSheet(u"S");
  for (int r = 0; r < 70000; ++r) s->writeNum(r, 0, r);
  const std::string old = korvath::testing::WriteFile(dir + "/old.xls", "old bytes");
  EXPECT_FALSE(book->saveUtf8(old));
  EXPECT_EQ(book->lastError(), Error::InvalidArgument);
  // The message has to name the limit that was passed, not just report a failure.
  EXPECT_NE(std::string(book->errorMessage()).find("65,536 rows"), std::string::npos) << book->errorMessage();
  EXPECT_EQ(ReadFile(old), "old bytes");
  EXPECT_EQ(wbtest::FilesIn(dir), std::vector<std::string>{"old.xls"});
  // The largest book the format holds saves.
  s->clearCell(69999, 0);
  // With these rows cleared, the last used row must drop back to 65535; a model that kept its old
  // extent would still be refused.
  for (int r = 65536; r < 70000; ++r) s->clearCell(r, 0);
  // Cell IV65536, the last one in both directions.
  s->writeStr(65535, 255, u"corner");
  ASSERT_TRUE(book->saveUtf8(old)) << book->errorMessage();
  auto back = Book::Create(BookKind::Binary);
  ASSERT_TRUE(back->loadUtf8(old)) << back->errorMessage();
  EXPECT_EQ(back->sheet(0)->readStrUtf8(65535, 255), "corner");
  EXPECT_EQ(back->sheet(0)->readNum(65535, 0), 65535.0);
}

// Small books at the edges: no texts at all (an empty shared string table),
// the 1904 date system, a sheet without cells.
TEST(XlsWrite, SmallBooksAtTheEdges) {
  REQUIRE_XLRD();
  const std::string dir = MakeTempDir("xls_small");
  // fill is a plain function pointer, so the lambdas cannot capture anything; each gets the new
  // book and adds its own sheet.
  struct Case {
    const char* name;
    void (*fill)(Book&);
    const char* xlrd;  // datemode, nrows, ncols, the first cell's value
  } cases[] = {
      {"numbers only",
       [](Book& b) {
         wb::Sheet* s = b.addSheet(u"N");
         s->writeNum(0, 0, 1.5);
         s->writeNum(0, 1, 70000);
       },
       "0 1 2 1.5"},
      {"1904 dates",
       [](Book& b) {
         b.setDate1904(true);
         wb::Format* f = b.addFormat();
         f->setNumFormat(wb::kNumDate);
         b.addSheet(u"D")->writeDate(0, 0, 2020, 1, 2, f);
       },
       "1 1 1 (2020, 1, 2, 0, 0, 0)"},
      {"no cells", [](Book& b) { b.addSheet(u"빈 시트"); }, "0 0 0 -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto book = Book::Create(BookKind::Binary);
    c.fill(*book);
    // One path serves every case, so from the second case on the save also replaces an existing
    // file.
    const std::string path = dir + "/small.xls";
    ASSERT_TRUE(book->saveUtf8(path)) << book->errorMessage();
    auto back = Book::Create(BookKind::Xml);
    ASSERT_TRUE(back->loadUtf8(path)) << back->errorMessage();
    ASSERT_EQ(back->sheetCount(), 1);
    EXPECT_EQ(back->sheet(0)->name(), std::u16string(book->sheet(0)->name()));
    const wb::Sheet* s = back->sheet(0);
    EXPECT_EQ(s->lastRow(), book->sheet(0)->lastRow());
    EXPECT_EQ(s->lastCol(), book->sheet(0)->lastCol());
    // lastRow is one past the last used row, so 0 means no cells, and the sheet without cells
    // skips the reads.
    if (s->lastRow() > 0) {
      int y1, m1, d1, y2, m2, d2;
      // The 1904 system counts from 1,462 days later: 2 January 2020 is 42370 there and 43832 in
      // the 1900 system. A reader that missed the setting would return a date four years and a day
      // too early.
      if (s->isDate(0, 0)) {
        ASSERT_TRUE(s->readDate(0, 0, &y1, &m1, &d1));
        ASSERT_TRUE(book->sheet(0)->readDate(0, 0, &y2, &m2, &d2));
        EXPECT_EQ(std::tie(y1, m1, d1), std::tie(y2, m2, d2));
      } else {
        EXPECT_EQ(s->readNum(0, 1), 70000.0);
      }
    }
    const auto r = wbtest::RunPython(dir,
                                     "import sys, xlrd\n"
                                     "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                                     "s = b.sheet_by_index(0)\n"
                                     "v = '-' if not s.nrows else s.cell_value(0, 0)\n"
                                     "if s.nrows and s.cell_type(0, 0) == xlrd.XL_CELL_DATE:\n"
                                     "    v = xlrd.xldate_as_tuple(v, b.datemode)\n"
                                     "print(b.datemode, s.nrows, s.ncols, v)\n",
                                     path);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, std::string(c.xlrd) + "\n");
  }
}

// A stream of more than 109 FAT sectors (about 7 MiB) needs the DIFAT
// sectors of the compound file.
TEST(XlsWrite, LargeStreamNeedsExtendedSectorTable) {
  REQUIRE_XLRD();
  const std::string dir = MakeTempDir("xls_large");
  const std::string path = dir + "/large.xls";
  auto book = Book::Create(BookKind::Binary);
  wb::Sheet* s = book->addSheet(u"S");
  // The leading number makes each text unique; equal texts would share one entry in the string
  // table and the file would stay small. 800 texts of about 10,000 one-byte characters make some 8
  // million bytes.
  for (int i = 0; i < 800; ++i) s->writeStr(i, 0, Num16(i) + Repeat(u"0123456789", 1000));
  ASSERT_TRUE(book->saveUtf8(path)) << book->errorMessage();
  // The header lists 109 FAT sectors, each with 128 entries for sectors of 512 bytes: 109 * 128 *
  // 512 = 7,143,424 bytes.
  EXPECT_GT(std::filesystem::file_size(path), 109u * 128 * 512);  // more than the header lists
  auto back = Book::Create(BookKind::Binary);
  ASSERT_TRUE(back->loadUtf8(path)) << back->errorMessage();
  EXPECT_EQ(back->sheet(0)->readStr(799, 0), Num16(799) + Repeat(u"0123456789", 1000));
  const auto r = wbtest::RunPython(dir,
                                   "import sys, xlrd\n"
                                   "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                   "print(s.nrows, s.cell_value(799, 0)[:5], len(s.cell_value(799, 0)))\n",
                                   path);
  ASSERT_EQ(r.status, 0) << r.output;
  // The first five characters are the number 799 followed by the start of the digits, "01", and
  // the length is 3 + 10,000.
  EXPECT_EQ(r.output, "800 79901 10003\n");
}

}  // namespace
