// .xlsx written and read by the layer itself, packages written by hand, and
// what a re-save keeps.
#include <gtest/gtest.h>
#include <unzip.h>

#include <cmath>
#include <filesystem>

#include "platform/kits/workbook.h"
#include "test_env.h"
#include "test_util.h"

namespace wb = platform::workbook;
using korvath::testing::MakeTempDir;
using wb::Book;
using wb::BookKind;
using wb::CellType;

namespace {

// The text of one entry of a zip file, or "<missing>".
std::string ZipEntry(const std::string& path, const std::string& name) {
  // Two kinds of failure stay apart: a file that does not open as a zip gives "<no zip>", while an
  // entry that is not found or cannot be opened gives "<missing>".
  unzFile zf = unzOpen64(path.c_str());
  if (!zf) return "<no zip>";
  std::string out = "<missing>";
  // The last argument of 1 makes the name comparison case-sensitive.
  if (unzLocateFile(zf, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zf) == UNZ_OK) {
    // Cleared once the entry is open, so an empty entry returns an empty text and not "<missing>".
    out.clear();
    char buf[8192];
    // Zero marks the end of the entry and a negative value an error; both end the loop.
    int n;
    while ((n = unzReadCurrentFile(zf, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    unzCloseCurrentFile(zf);
  }
  unzClose(zf);
  return out;
}

// Only a real .xlsx extension, in upper or lower case, selects Xml. A bare "xlsx" has no dot and
// so no extension, and .xlsm falls to Binary like anything else in the table.
TEST(WorkbookXlsx, KindFollowsTheExtension) {
  struct Case {
    const char16_t* path;
    BookKind kind;
  } const cases[] = {
      {u"C:\\data\\a.xlsx", BookKind::Xml}, {u"a.XLSX", BookKind::Xml},   {u"a.XlSx", BookKind::Xml},
      {u"a.xls", BookKind::Binary},         {u"a", BookKind::Binary},     {u"a.xlsm", BookKind::Binary},
      {u"xlsx", BookKind::Binary},          {u"a.csv", BookKind::Binary},
  };
  for (const Case& c : cases) EXPECT_EQ(Book::KindForPath(c.path), c.kind);
  EXPECT_EQ(Book::CreateForPath(u"x.xlsx")->kind(), BookKind::Xml);
}

TEST(WorkbookXlsx, WholeModelSurvivesSaveAndLoad) {
  const std::string dir = MakeTempDir("xlsx_roundtrip");
  auto book = Book::Create(BookKind::Xml);
  // Each font property is set, so one that the writer or the reader drops shows up when the first
  // cell's font is checked at the end.
  wb::Font* title = book->addFont();
  title->setName(u"맑은 고딕");
  title->setSize(14);
  title->setBold(true);
  title->setItalic(true);
  title->setUnderline(wb::Underline::Double);
  title->setColor(10);
  wb::Format* fmt = book->addFormat();
  fmt->setFont(title);
  fmt->setFillPattern(wb::FillPattern::Solid);
  fmt->setPatternForegroundColor(26);
  fmt->setBorder(wb::BorderStyle::Thin);
  fmt->setBorderColor(8);
  fmt->setAlignH(wb::HAlign::Center);
  fmt->setAlignV(wb::VAlign::Center);
  fmt->setWrap(true);
  fmt->setIndent(2);
  fmt->setRotation(90);
  wb::Format* date = book->addFormat();
  // The quoted Korean literals put double quotes into the format code, which have to be escaped
  // where the code is stored as an XML attribute.
  date->setNumFormat(book->addCustomNumFormat(u"yyyy\"년\" mm\"월\" dd\"일\""));
  wb::Format* money = book->addFormat();
  money->setNumFormat(wb::kNumThousands2);
  // Just the bottom side is set; the top is checked later to be None, so a border that spreads to
  // other sides is noticed.
  money->setBorderBottom(wb::BorderStyle::Double);
  money->setBorderBottomColor(12);

  wb::Sheet* s = book->addSheet(u"주간업무보고");
  // The name holds the characters that XML reserves, so it survives only if it is escaped on
  // saving and unescaped on loading.
  wb::Sheet* hidden = book->addSheet(u"Hidden & <odd> \"name\"");
  hidden->setHidden(true);
  ASSERT_TRUE(hidden->writeStr(0, 0, u"x"));
  ASSERT_TRUE(book->addSheet(u"Third"));

  // Each text has its own trap. Outer spaces are lost without xml:space="preserve"; a control
  // character is not allowed in XML 1.0 and needs the _xHHHH_ escape; a literal "_x0041_" would
  // come back as "A" unless its underscore is escaped; the emoji is a surrogate pair; and the
  // empty text must stay a text cell.
  const std::u16string texts[] = {u"plain",       u"a & b < c > d \"e\" 'f'", u"  leading and trailing  ",
                                  u"line\nbreak", u"tab\tinside",             u"ctl\x01char",
                                  u"_x0041_ literal", u"한국어 😀",            u""};
  int row = 0;
  for (const auto& t : texts) ASSERT_TRUE(s->writeStr(row++, 0, t, fmt));
  // These are compared for equality after loading, not for closeness, so they must be written with
  // enough digits: 15 would already change 3.141592653589793.
  const double numbers[] = {0.0, -0.5, 1e-300, 123456789012345.0, 3.141592653589793, -1e21};
  row = 0;
  for (double n : numbers) ASSERT_TRUE(s->writeNum(row++, 1, n, money));
  ASSERT_TRUE(s->writeBool(0, 2, true));
  ASSERT_TRUE(s->writeBool(1, 2, false));
  ASSERT_TRUE(s->writeFormulaNum(2, 2, u"=(Y3+AB3)*$T$2+AD3", 90.0));
  ASSERT_TRUE(s->writeFormulaStr(3, 2, u"A1&\"<x>\"", u"plain<x>"));
  ASSERT_TRUE(s->writeFormulaBool(4, 2, u"B1>0", false));
  ASSERT_TRUE(s->writeBlank(5, 2, fmt));
  // The time is the fraction of the day, here 49,510 of 86,400 seconds, or about 0.573. Reading it
  // back must round to the second, or 13:45:10 could come out one second short.
  ASSERT_TRUE(s->writeDate(6, 2, 2021, 5, 6, date, 13, 45, 10));
  ASSERT_TRUE(s->setMerge(10, 13, 2, 10));
  ASSERT_TRUE(s->setMerge(20, 20, 0, 1));
  ASSERT_TRUE(s->setCol(0, 0, 30.0 / 6 * 6));
  // One call covers columns 3 to 5. The checks look at column 4, inside the range, and at column
  // 6, which must keep the default width.
  ASSERT_TRUE(s->setCol(3, 5, 66.0));
  ASSERT_TRUE(s->setRow(6, 18.0));
  ASSERT_TRUE(s->setRow(7, 45.5, nullptr, true));

  const std::string path = dir + "/book.xlsx";
  ASSERT_TRUE(book->saveUtf8(path)) << book->errorMessage();
  // Nothing but the target is left in the folder.
  EXPECT_EQ(wbtest::FilesIn(dir), std::vector<std::string>{"book.xlsx"});

  auto back = Book::Create(BookKind::Xml);
  ASSERT_TRUE(back->loadUtf8(path)) << back->errorMessage();
  ASSERT_EQ(back->sheetCount(), 3);
  EXPECT_EQ(std::u16string(back->sheet(1)->name()), u"Hidden & <odd> \"name\"");
  EXPECT_TRUE(back->sheet(1)->hidden());
  EXPECT_FALSE(back->sheet(0)->hidden());
  EXPECT_EQ(std::u16string(back->sheet(2)->name()), u"Third");
  wb::Sheet* r = back->findSheet(u"주간업무보고");
  ASSERT_TRUE(r);
  row = 0;
  for (const auto& t : texts) {
    // The type is checked before the text so that the empty last entry has to come back as a
    // String cell, not as a blank one.
    ASSERT_EQ(r->cellType(row, 0), CellType::String) << row;
    EXPECT_EQ(std::u16string(r->readStr(row, 0)), t) << row;
    ++row;
  }
  row = 0;
  for (double n : numbers) EXPECT_EQ(r->readNum(row++, 1), n);
  EXPECT_TRUE(r->readBool(0, 2));
  // False alone would not prove much, so the type is checked as well.
  EXPECT_EQ(r->cellType(1, 2), CellType::Boolean);
  EXPECT_FALSE(r->readBool(1, 2));
  // The formula was written with a leading "=", which is not part of the stored text.
  EXPECT_EQ(std::u16string(r->readFormula(2, 2)), u"(Y3+AB3)*$T$2+AD3");
  EXPECT_EQ(r->readNum(2, 2), 90.0);
  EXPECT_EQ(std::u16string(r->readFormula(3, 2)), u"A1&\"<x>\"");
  EXPECT_EQ(std::u16string(r->readStr(3, 2)), u"plain<x>");
  // A formula cell reports the type of its cached result, so it is Boolean and a formula at the
  // same time.
  EXPECT_EQ(r->cellType(4, 2), CellType::Boolean);
  EXPECT_TRUE(r->isFormula(4, 2));
  EXPECT_EQ(r->cellType(5, 2), CellType::Blank);
  EXPECT_TRUE(r->isDate(6, 2));
  int y, m, d, h, mi, sec;
  ASSERT_TRUE(r->readDate(6, 2, &y, &m, &d, &h, &mi, &sec));
  EXPECT_EQ(std::tie(y, m, d, h, mi, sec), std::make_tuple(2021, 5, 6, 13, 45, 10));
  // The number of a custom format belongs to its book, so the code is looked up in the loaded book
  // through the cell's own format and not by the number used when writing.
  EXPECT_EQ(std::u16string(back->customNumFormat(r->cellFormat(6, 2)->numFormat())),
            u"yyyy\"년\" mm\"월\" dd\"일\"");

  int r1, r2, c1, c2;
  ASSERT_EQ(r->mergeCount(), 2);
  // Asked with a cell inside the area, not its top left corner: row 12, column 5 must find rows 10
  // to 13 and columns 2 to 10.
  ASSERT_TRUE(r->getMerge(12, 5, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::tie(r1, r2, c1, c2), std::make_tuple(10, 13, 2, 10));
  EXPECT_DOUBLE_EQ(r->colWidth(0), 30.0);
  EXPECT_DOUBLE_EQ(r->colWidth(4), 66.0);
  EXPECT_DOUBLE_EQ(r->colWidth(6), r->defaultColWidth());
  EXPECT_DOUBLE_EQ(r->rowHeight(6), 18.0);
  EXPECT_DOUBLE_EQ(r->rowHeight(7), 45.5);
  EXPECT_TRUE(r->rowHidden(7));

  wb::Format* f = r->cellFormat(0, 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->fillPattern(), wb::FillPattern::Solid);
  EXPECT_EQ(f->patternForegroundColor(), 26);
  EXPECT_EQ(f->borderLeft(), wb::BorderStyle::Thin);
  EXPECT_EQ(f->borderRightColor(), 8);
  EXPECT_EQ(f->alignH(), wb::HAlign::Center);
  EXPECT_EQ(f->alignV(), wb::VAlign::Center);
  EXPECT_TRUE(f->wrap());
  EXPECT_EQ(f->indent(), 2);
  EXPECT_EQ(f->rotation(), 90);
  wb::Font* fo = f->font();
  EXPECT_EQ(std::u16string(fo->name()), u"맑은 고딕");
  EXPECT_EQ(fo->size(), 14.0);
  EXPECT_TRUE(fo->bold());
  EXPECT_TRUE(fo->italic());
  EXPECT_EQ(fo->underline(), wb::Underline::Double);
  EXPECT_EQ(fo->color(), 10);
  wb::Format* mf = r->cellFormat(0, 1);
  EXPECT_EQ(mf->numFormat(), wb::kNumThousands2);
  EXPECT_EQ(mf->borderBottom(), wb::BorderStyle::Double);
  EXPECT_EQ(mf->borderBottomColor(), 12);
  EXPECT_EQ(mf->borderTop(), wb::BorderStyle::None);

  // The nine texts fill rows 0 to 8, so the count is 9 although a merge lies at row 20; the
  // columns in use are 0 to 2.
  EXPECT_EQ(r->lastRow(), 9);  // merges and row heights alone make no used row
  EXPECT_EQ(r->lastCol(), 3);
}

TEST(WorkbookXlsx, SaveReplacesTheTargetOnlyWhenComplete) {
  const std::string dir = MakeTempDir("xlsx_save");
  const std::string path = dir + "/out.xlsx";
  korvath::testing::WriteFile(path, "old content");
  auto book = Book::Create(BookKind::Xml);
  // A book without sheets cannot be saved; the old file stays.
  EXPECT_FALSE(book->saveUtf8(path));
  // A book without sheets counts as a failed write, unlike a book beyond the limits of the binary
  // format, which gives InvalidArgument.
  EXPECT_EQ(book->lastError(), wb::Error::WriteFailed);
  EXPECT_EQ(korvath::testing::ReadFile(path), "old content");
  EXPECT_EQ(wbtest::FilesIn(dir), std::vector<std::string>{"out.xlsx"});

  book->addSheet(u"S")->writeStr(0, 0, u"new");
  // The system writes paths with '\\'.
  std::u16string wide(dir.begin(), dir.end());
  // Turns the folder into a path with backslashes; save has to accept it and reach the same file.
  // The char by char widening used for it relies on an ASCII folder name.
  for (auto& c : wide)
    if (c == u'/') c = u'\\';
  ASSERT_TRUE(book->save(wide + u"\\out.xlsx")) << book->errorMessage();
  auto back = Book::Create(BookKind::Xml);
  ASSERT_TRUE(back->loadUtf8(path));
  EXPECT_EQ(back->sheet(0)->readStrUtf8(0, 0), "new");
  // Also shows that the backslashes were taken as separators; otherwise a file with a backslash in
  // its name could appear.
  EXPECT_EQ(wbtest::FilesIn(dir), std::vector<std::string>{"out.xlsx"});

  // Saving does not create missing folders, and an empty path is refused too.
  EXPECT_FALSE(book->saveUtf8(dir + "/no/such/folder/out.xlsx"));
  EXPECT_EQ(book->lastError(), wb::Error::WriteFailed);
  EXPECT_FALSE(book->saveUtf8(""));
}

// A package as another program writes it: prefixed names, shared formulas,
// inline and rich texts, cells and rows without addresses, ISO dates, escapes.
TEST(WorkbookXlsx, ReadsThePackageFormsOfOtherWriters) {
  const std::string dir = MakeTempDir("xlsx_forms");
  const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  static const char kPngBytes[] = "\x89PNG\r\n\x1a\n\0\0binary";
  // The bytes contain NULs, so the length is passed explicitly; built from the pointer alone, the
  // string would end at the first NUL. The -1 drops the terminator that the literal adds.
  const std::string kPng(kPngBytes, sizeof kPngBytes - 1);
  // The fourth row and its cells carry no addresses, so their places come from counting: the row
  // follows row 3 and its cells run from A4 to H4. B2 holds the text of shared formula 0, while C2
  // and B3 refer to it by index and must get it moved to their own place.
  const std::string sheet =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:worksheet xmlns:x=\"" + ns +
      "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<x:sheetPr><x:tabColor rgb=\"FFFF0000\"/></x:sheetPr>"
      "<x:sheetData>"
      "<x:row r=\"1\"><x:c r=\"A1\"><x:v>1</x:v></x:c><x:c r=\"B1\"><x:f>A1*2</x:f><x:v>2</x:v></x:c></x:row>"
      "<x:row r=\"2\"><x:c r=\"A2\"><x:v>2</x:v></x:c>"
      "<x:c r=\"B2\"><x:f t=\"shared\" ref=\"B2:C4\" si=\"0\">A2*$A$1+SUM(A$1:A2)&amp;\"A1\"</x:f><x:v>4</x:v></x:c>"
      "<x:c r=\"C2\"><x:f t=\"shared\" si=\"0\"/><x:v>5</x:v></x:c></x:row>"
      "<x:row r=\"3\"><x:c r=\"B3\"><x:f t=\"shared\" si=\"0\"/><x:v>6</x:v></x:c></x:row>"
      "<x:row><x:c t=\"inlineStr\"><x:is><x:t>inline</x:t></x:is></x:c><x:c t=\"s\"><x:v>0</x:v></x:c>"
      "<x:c t=\"s\"><x:v>1</x:v></x:c><x:c t=\"e\"><x:v>#DIV/0!</x:v></x:c><x:c t=\"d\"><x:v>2021-05-06T12:00:00</x:v></x:c>"
      "<x:c t=\"str\"><x:f>\"a\"&amp;\"b\"</x:f><x:v>ab</x:v></x:c><x:c t=\"b\"><x:v>1</x:v></x:c>"
      "<x:c><x:v><![CDATA[7.5]]></x:v></x:c></x:row>"
      "</x:sheetData>"
      "<x:sheetProtection sheet=\"1\"/>"
      "<x:mergeCells count=\"1\"><x:mergeCell ref=\"A10:C11\"/></x:mergeCells>"
      "<x:pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
      "</x:worksheet>";
  auto entries = wbtest::MinimalPackage(sheet);
  // The first entry uses a hexadecimal and a decimal character reference for the two Korean
  // syllables. The second joins its runs into one text, must skip the phonetic part, and has
  // _x000D_ stand for a carriage return.
  entries.emplace_back("xl/sharedStrings.xml",
                       "<sst xmlns=\"" + ns +
                           "\"><si><t>shared &#xD55C;&#44544;</t></si><si><r><t>rich </t></r><r><rPr><b/></rPr>"
                           "<t xml:space=\"preserve\">text_x000D_</t></r><rPh><t>phonetic</t></rPh></si></sst>");
  // This relies on entry 3 of the minimal package being a relationships part: without the closing
  // tag, find gives npos and insert throws. The target starts with a slash, so it is resolved from
  // the root of the package and not from the part's folder.
  entries[3].second.insert(entries[3].second.find("</Relationships>"),
                           "<Relationship Id=\"rId9\" "
                           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                           "Target=\"/xl/sharedStrings.xml\"/>");
  // Two parts that the model has no place for. No relationship added here names them, so they must
  // be kept just because they are in the package.
  entries.emplace_back("customXml/item1.xml", "<data>kept</data>");
  entries.emplace_back("xl/media/image1.png", kPng);
  const std::string path = dir + "/forms.xlsx";
  ASSERT_TRUE(wbtest::MakeZip(path, entries));

  auto book = Book::Create(BookKind::Xml);
  ASSERT_TRUE(book->loadUtf8(path)) << book->errorMessage();
  wb::Sheet* s = book->sheet(0);
  ASSERT_TRUE(s);
  EXPECT_EQ(std::u16string(s->readFormula(0, 1)), u"A1*2");
  EXPECT_EQ(std::u16string(s->readFormula(1, 1)), u"A2*$A$1+SUM(A$1:A2)&\"A1\"");
  // The shared formula moved to its cells; texts in quotes stay as they are.
  EXPECT_EQ(std::u16string(s->readFormula(1, 2)), u"B2*$A$1+SUM(B$1:B2)&\"A1\"");
  // B3 lies one row below B2, so A2 becomes A3 and the end of the range moves with it, while $A$1
  // and the fixed row in A$1 stay.
  EXPECT_EQ(std::u16string(s->readFormula(2, 1)), u"A3*$A$1+SUM(A$1:A3)&\"A1\"");
  EXPECT_EQ(s->readNum(2, 1), 6.0);
  EXPECT_EQ(std::u16string(s->readStr(3, 0)), u"inline");
  EXPECT_EQ(std::u16string(s->readStr(3, 1)), u"shared 한글");
  EXPECT_EQ(std::u16string(s->readStr(3, 2)), u"rich text\r");
  EXPECT_EQ(s->cellType(3, 3), CellType::Error);
  EXPECT_EQ(std::u16string(s->readError(3, 3)), u"#DIV/0!");
  // The ISO date is turned into a serial number: 6 May 2021 is day 44322 and noon adds .5.
  EXPECT_DOUBLE_EQ(s->readNum(3, 4), 44322.5);
  EXPECT_EQ(std::u16string(s->readStr(3, 5)), u"ab");
  EXPECT_TRUE(s->isFormula(3, 5));
  EXPECT_TRUE(s->readBool(3, 6));
  EXPECT_EQ(s->readNum(3, 7), 7.5);
  int r1, r2, c1, c2;
  // Row 10, column 2 counted from 0 is C11, the bottom right corner of A10:C11.
  EXPECT_TRUE(s->getMerge(10, 2, &r1, &r2, &c1, &c2));

  // A re-save keeps what the model does not hold.
  ASSERT_TRUE(s->writeStr(5, 0, u"changed"));
  const std::string again = dir + "/again.xlsx";
  ASSERT_TRUE(book->saveUtf8(again)) << book->errorMessage();
  EXPECT_EQ(ZipEntry(again, "customXml/item1.xml"), "<data>kept</data>");
  EXPECT_EQ(ZipEntry(again, "xl/media/image1.png"), kPng);
  // Changing a cell forces this part to be written anew, so the elements looked for below must
  // have been carried over into the new text.
  const std::string sheetOut = ZipEntry(again, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheetOut.find("tabColor"), std::string::npos);
  EXPECT_NE(sheetOut.find("sheetProtection"), std::string::npos);
  EXPECT_NE(sheetOut.find("pageMargins"), std::string::npos);
  // In the order the format requires: protection before merges before margins.
  EXPECT_LT(sheetOut.find("sheetProtection"), sheetOut.find("mergeCells"));
  // A missing mergeCells would give npos, the largest value, and fail here, so the order checks
  // also prove that it is present.
  EXPECT_LT(sheetOut.find("mergeCells"), sheetOut.find("pageMargins"));
  EXPECT_LT(sheetOut.find("sheetPr"), sheetOut.find("sheetData"));

  // Loading the second file shows that the moved formula, the joined rich text and the converted
  // date still hold after another save.
  auto back = Book::Create(BookKind::Xml);
  ASSERT_TRUE(back->loadUtf8(again)) << back->errorMessage();
  wb::Sheet* b = back->sheet(0);
  EXPECT_EQ(back->sheet(0)->readStrUtf8(5, 0), "changed");
  EXPECT_EQ(std::u16string(b->readStr(3, 2)), u"rich text\r");
  EXPECT_EQ(std::u16string(b->readFormula(1, 2)), u"B2*$A$1+SUM(B$1:B2)&\"A1\"");
  EXPECT_DOUBLE_EQ(b->readNum(3, 4), 44322.5);
}

TEST(WorkbookXlsx, CopiedAndDeletedSheetsInARewrittenPackage) {
  const std::string dir = MakeTempDir("xlsx_sheets");
  const std::string path = dir + "/layout.xlsx";
  {
    auto book = Book::Create(BookKind::Xml);
    // The second cell repeats the sheet's name as content, so that after copying and deleting it
    // still tells where a sheet came from.
    for (const char16_t* n : {u"MainDlg", u"SubDlg", u"Third"}) {
      wb::Sheet* s = book->addSheet(n);
      s->writeStr(0, 0, u"GUI_LAYOUT");
      s->writeStr(1, 0, n);
    }
    ASSERT_TRUE(book->saveUtf8(path));
  }
  // Add a copy, delete the middle sheet, save over the same file.
  {
    auto book = Book::CreateForPath(u"layout.xlsx");
    ASSERT_TRUE(book->loadUtf8(path));
    // The second argument makes the search ignore case, so "maindlg" finds MainDlg. The copy takes
    // the cells but not the name.
    ASSERT_TRUE(book->addSheet(u"CopyDlg", book->findSheet(u"maindlg", true)));
    // The index is looked up after the copy was added, so it is valid for the list of sheets as it
    // stands now.
    ASSERT_TRUE(book->deleteSheet(book->sheetIndex(book->findSheet(u"SubDlg"))));
    // The target is the file the book was loaded from, so the save has to take over what it needs
    // from the old package before replacing it.
    ASSERT_TRUE(book->saveUtf8(path));
  }
  auto book = Book::Create(BookKind::Xml);
  ASSERT_TRUE(book->loadUtf8(path));
  ASSERT_EQ(book->sheetCount(), 3);
  const char* names[] = {"MainDlg", "Third", "CopyDlg"};
  // The copy comes last and its second cell still reads MainDlg, the name of its source.
  const char* cells[] = {"MainDlg", "Third", "MainDlg"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(book->sheet(i)->nameUtf8(), names[i]);
    EXPECT_EQ(book->sheet(i)->readStrUtf8(1, 0), cells[i]);
  }
  // The book held four sheets between the copy and the deletion; with three left, no fourth
  // worksheet part may remain in the package.
  EXPECT_EQ(ZipEntry(path, "xl/worksheets/sheet4.xml"), "<missing>");
}

}  // namespace
