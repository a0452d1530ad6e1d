// Books exchanged with another program: written by the layer and read by
// openpyxl, written by openpyxl and read by the layer, and an .xls written by
// xlwt read through freexl. Each runs python3 as a child process.
#include <gtest/gtest.h>

#include "platform/kits/workbook.h"
#include "test_env.h"
#include "test_util.h"

namespace wb = platform::workbook;
using korvath::testing::MakeTempDir;
using wb::Book;
using wb::BookKind;
using wb::CellType;

namespace {

// Has python3 write or check workbooks with inline scripts, which wbtest::RunPython starts with
// the workbook path as sys.argv[1], while the layer does the other half. Every test calls
// REQUIRE_PYTHON directly in its body, because GTEST_SKIP returns from the function it stands in
// and would not end the test from inside a helper. The files pass between the two sides only
// through the test's directory, so a script must succeed before the layer loads its result. The
// layer counts rows and columns from zero, where openpyxl's A1 names count rows from one.
#define REQUIRE_PYTHON(modules)                                                                 \
  do {                                                                                          \
    if (!wbtest::HavePython(modules))                                                           \
      GTEST_SKIP() << "python3 modules missing (" << modules << "): install python3-openpyxl " \
                   << "and python3-xlwt";                                                       \
  } while (0)

// Writes one cell or setting of each kind, then lets the script compare them by A1 name. The
// script collects every mismatch before it exits with 1, so one run shows all differences.
TEST(WorkbookInterop, OpenpyxlReadsWhatTheLayerWrites) {
  REQUIRE_PYTHON("openpyxl");
  const std::string dir = MakeTempDir("interop_write");
  auto book = Book::Create(BookKind::Xml);
  wb::Font* font = book->addFont();
  font->setName(u"Times New Roman");
  font->setSize(9);
  // Colours are palette indexes, which is why the script compares color.indexed with the same
  // numbers and not an RGB value.
  font->setColor(10);
  font->setBold(true);
  wb::Format* header = book->addFormat();
  header->setFont(font);
  header->setFillPattern(wb::FillPattern::Solid);
  header->setPatternForegroundColor(26);
  header->setBorder(wb::BorderStyle::Thin);
  header->setBorderColor(8);
  header->setAlignH(wb::HAlign::Center);
  header->setAlignV(wb::VAlign::Center);
  header->setWrap(true);
  wb::Format* date = book->addFormat();
  // The number format is registered with the book first; the format then refers to it by the
  // returned id.
  date->setNumFormat(book->addCustomNumFormat(u"yyyy-mm-dd"));

  wb::Sheet* s = book->addSheet(u"NHN KCP 매출내역");
  // The text holds &, < and >, which must be escaped in the sheet's XML or the package would not
  // parse.
  ASSERT_TRUE(s->writeStr(0, 0, u"승인일자 & <번호>", header));
  ASSERT_TRUE(s->writeNum(1, 0, 2500.4));
  ASSERT_TRUE(s->writeBool(1, 1, true));
  // The second value is the cached result, 2500.4 * 2 = 5000.8. openpyxl shows the formula by
  // default and the cached result only with data_only, so the script loads the book twice.
  ASSERT_TRUE(s->writeFormulaNum(1, 2, u"=A2*2", 5000.8));
  ASSERT_TRUE(s->writeDate(1, 3, 2021, 5, 6, date));
  // Leading and trailing spaces and the line break are lost by many XML writers unless marked as
  // preserved; A3 must come back unchanged.
  ASSERT_TRUE(s->writeStr(2, 0, u"  spaced\nline  "));
  // The arguments are first row, last row, first column, last column, so this is A1:D1.
  ASSERT_TRUE(s->setMerge(0, 0, 0, 3));
  ASSERT_TRUE(s->setCol(0, 0, 15.0));
  // Row index 1 is row 2 in the script.
  ASSERT_TRUE(s->setRow(1, 18.0));
  ASSERT_TRUE(book->addSheet(u"둘째"));
  const std::string path = dir + "/out.xlsx";
  ASSERT_TRUE(book->saveUtf8(path)) << book->errorMessage();

  const char* script = R"PY(
import sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
checks = []
def check(name, got, want):
    if got != want:
        checks.append("%s: got %r, want %r" % (name, got, want))
check("sheets", wb.sheetnames, ["NHN KCP 매출내역", "둘째"])
ws = wb["NHN KCP 매출내역"]
a1 = ws["A1"]
check("A1", a1.value, "승인일자 & <번호>")
check("font", (a1.font.name, a1.font.sz, a1.font.b, a1.font.color.indexed), ("Times New Roman", 9, True, 10))
check("fill", (a1.fill.fill_type, a1.fill.fgColor.indexed), ("solid", 26))
check("border", (a1.border.left.style, a1.border.left.color.indexed, a1.border.bottom.style), ("thin", 8, "thin"))
check("align", (a1.alignment.horizontal, a1.alignment.vertical, a1.alignment.wrap_text), ("center", "center", True))
check("A2", ws["A2"].value, 2500.4)
check("B2", ws["B2"].value, True)
check("C2", ws["C2"].value, "=A2*2")
check("D2", ws["D2"].value, datetime.datetime(2021, 5, 6))
check("D2 format", ws["D2"].number_format, "yyyy-mm-dd")
check("A3", ws["A3"].value, "  spaced\nline  ")
check("merge", [str(r) for r in ws.merged_cells.ranges], ["A1:D1"])
check("width", ws.column_dimensions["A"].width, 15)
check("height", ws.row_dimensions[2].height, 18)
check("max_row", ws.max_row, 3)
wbv = openpyxl.load_workbook(sys.argv[1], data_only=True)
check("cached", wbv["NHN KCP 매출내역"]["C2"].value, 5000.8)
print("\n".join(checks) if checks else "OK")
sys.exit(1 if checks else 0)
)PY";
  const auto r = wbtest::RunPython(dir, script, path);
  EXPECT_EQ(r.status, 0) << r.output;
  // RunPython merges standard error into the output, so even a Python warning fails this
  // comparison.
  EXPECT_EQ(r.output, "OK\n");
}

// Covers the opposite direction, then changes the loaded book and hands it back to openpyxl.
// openpyxl does not calculate formulas, so F5 arrives without a cached result and only its text is
// checked.
TEST(WorkbookInterop, LayerReadsWhatOpenpyxlWrites) {
  REQUIRE_PYTHON("openpyxl");
  const std::string dir = MakeTempDir("interop_read");
  const std::string path = dir + "/made_by_openpyxl.xlsx";
  const char* script = R"PY(
import sys, datetime, openpyxl
from openpyxl.styles import Font, PatternFill, Border, Side, Alignment, Color
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "고객관리"
ws["A1"] = "이슈 리포트"
ws["A1"].font = Font(name="Arial", size=20, bold=True, italic=True, color=Color(indexed=10))
ws["A1"].fill = PatternFill(fill_type="solid", fgColor=Color(indexed=22))
ws["A1"].alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)
thin = Side(style="thin", color=Color(indexed=8))
ws["A1"].border = Border(left=thin, right=thin, top=thin, bottom=thin)
ws.merge_cells("A1:D3")
ws["B5"] = datetime.datetime(2021, 11, 9, 8, 30)
ws["B5"].number_format = "yyyy-mm-dd hh:mm"
ws["C5"] = "홍길동"
ws["D5"] = 42
ws["E5"] = 2.5
ws["F5"] = "=D5*E5"
ws["G5"] = False
ws["H5"] = "rgb"
ws["H5"].font = Font(color="FFFF0000")
ws["H5"].fill = PatternFill(fill_type="solid", fgColor="FFFFFFCC")
ws.column_dimensions["C"].width = 25
ws.row_dimensions[5].height = 30
ws2 = wb.create_sheet("비용관리")
ws2["A1"] = "second"
wb.save(sys.argv[1])
)PY";
  const auto r = wbtest::RunPython(dir, script, path);
  // Fatal, because without the script's file every later check would fail for the wrong reason.
  ASSERT_EQ(r.status, 0) << r.output;

  // The bare file name serves only to choose the kind of book; the load below uses the full path.
  auto book = Book::CreateForPath(u"made_by_openpyxl.xlsx");
  ASSERT_TRUE(book->loadUtf8(path)) << book->errorMessage();
  ASSERT_EQ(book->sheetCount(), 2);
  EXPECT_EQ(book->sheet(1)->nameUtf8(), "비용관리");
  wb::Sheet* s = book->findSheet(u"고객관리");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->readStrUtf8(0, 0), "이슈 리포트");
  int r1, r2, c1, c2;
  // (2, 3) is D3, the last cell of the merge. A cell anywhere in the range finds it, and the
  // results come as both rows, then both columns.
  ASSERT_TRUE(s->getMerge(2, 3, &r1, &r2, &c1, &c2));
  EXPECT_EQ(std::tie(r1, r2, c1, c2), std::make_tuple(0, 2, 0, 3));
  wb::Format* f = s->cellFormat(0, 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(std::u16string(f->font()->name()), u"Arial");
  EXPECT_EQ(f->font()->size(), 20.0);
  EXPECT_TRUE(f->font()->bold());
  EXPECT_TRUE(f->font()->italic());
  EXPECT_EQ(f->font()->color(), 10);
  EXPECT_EQ(f->fillPattern(), wb::FillPattern::Solid);
  EXPECT_EQ(f->patternForegroundColor(), 22);
  EXPECT_EQ(f->borderLeft(), wb::BorderStyle::Thin);
  EXPECT_EQ(f->borderLeftColor(), 8);
  EXPECT_EQ(f->alignH(), wb::HAlign::Center);
  EXPECT_TRUE(f->wrap());

  // A date is a number with a date format, so D5, a plain 42, must not count as one.
  EXPECT_TRUE(s->isDate(4, 1));
  int y, m, d, h, mi;
  ASSERT_TRUE(s->readDate(4, 1, &y, &m, &d, &h, &mi));
  EXPECT_EQ(std::tie(y, m, d, h, mi), std::make_tuple(2021, 11, 9, 8, 30));
  EXPECT_EQ(s->readStrUtf8(4, 2), "홍길동");
  EXPECT_EQ(s->readNum(4, 3), 42.0);
  EXPECT_FALSE(s->isDate(4, 3));
  EXPECT_EQ(s->readNum(4, 4), 2.5);
  EXPECT_TRUE(s->isFormula(4, 5));
  // The formula text comes back without its leading "=".
  EXPECT_EQ(std::u16string(s->readFormula(4, 5)), u"D5*E5");
  // The type is checked first because readBool also gives false for a cell that is not a boolean.
  EXPECT_EQ(s->cellType(4, 6), CellType::Boolean);
  EXPECT_FALSE(s->readBool(4, 6));
  // RGB colours report the nearest palette entry and keep their value.
  wb::Format* rgb = s->cellFormat(4, 7);
  EXPECT_EQ(rgb->font()->color(), 10);
  // openpyxl writes colours as ARGB; the leading FF is alpha and is not part of the value reported
  // here.
  EXPECT_EQ(rgb->font()->colorRgb(), 0xFF0000u);
  EXPECT_EQ(rgb->patternForegroundColor(), 26);
  EXPECT_DOUBLE_EQ(s->colWidth(2), 25.0);
  EXPECT_DOUBLE_EQ(s->rowHeight(4), 30.0);
  // Both limits are one past the last used cell: row 5 is index 4, and column H is index 7.
  EXPECT_EQ(s->lastRow(), 5);
  EXPECT_EQ(s->lastCol(), 8);

  // Changed and saved by the layer, the book still opens in openpyxl.
  ASSERT_TRUE(s->writeStr(5, 0, u"추가"));
  // Saves over the file the book was loaded from, so the load must not depend on that file staying
  // as it was.
  ASSERT_TRUE(book->saveUtf8(path)) << book->errorMessage();
  const auto check = wbtest::RunPython(dir,
                                       "import sys, openpyxl\n"
                                       "ws = openpyxl.load_workbook(sys.argv[1])['고객관리']\n"
                                       "print(ws['A6'].value, ws['C5'].value, ws['F5'].value, ws['H5'].font.color.rgb)\n",
                                       path);
  EXPECT_EQ(check.status, 0) << check.output;
  // The colour returns as FFFF0000 and not as palette index 10, so saving must write the kept RGB
  // value. The formula must survive as well.
  EXPECT_EQ(check.output, "추가 홍길동 =D5*E5 FFFF0000\n");
}

// Reads an .xls book, changes it and saves it, then checks that loading and saving follow the
// content and not the file name or the kind asked for.
TEST(WorkbookInterop, BinaryBookFromXlwtReadsThroughFreexl) {
  REQUIRE_PYTHON("xlwt");
  const std::string dir = MakeTempDir("interop_xls");
  const std::string path = dir + "/113.xls";
  const char* script = R"PY(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("유첨3.1 HMI")
ws.write(0, 0, "No.")
ws.write(0, 1, "시험 항목")
ws.write(5, 1, 7)
ws.write(5, 2, 2.25)
ws.write(5, 3, "세부 시험 항목")
date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
ws.write(6, 1, datetime.date(2021, 5, 6), date)
ws2 = wb.add_sheet("Raw Data")
ws2.write(2, 4, "last")
wb.save(sys.argv[1])
)PY";
  const auto r = wbtest::RunPython(dir, script, path);
  ASSERT_EQ(r.status, 0) << r.output;

  auto book = Book::CreateForPath(u"113.xls");
  // Checked before the load, so the kind comes from the name alone.
  EXPECT_EQ(book->kind(), BookKind::Binary);
  ASSERT_TRUE(book->loadUtf8(path)) << book->errorMessage();
  ASSERT_EQ(book->sheetCount(), 2);
  wb::Sheet* s = book->sheet(0);
  EXPECT_EQ(s->nameUtf8(), "유첨3.1 HMI");
  EXPECT_EQ(s->readStrUtf8(0, 1), "시험 항목");
  EXPECT_EQ(s->cellType(5, 1), CellType::Number);
  EXPECT_EQ(s->readNum(5, 1), 7.0);
  EXPECT_EQ(s->readNum(5, 2), 2.25);
  EXPECT_EQ(s->readStrUtf8(5, 3), "세부 시험 항목");
  EXPECT_TRUE(s->isDate(6, 1));
  int y, m, d;
  ASSERT_TRUE(s->readDate(6, 1, &y, &m, &d));
  EXPECT_EQ(std::tie(y, m, d), std::make_tuple(2021, 5, 6));
  // The date in row index 6 is the last used row, hence 7.
  EXPECT_EQ(s->lastRow(), 7);
  wb::Sheet* raw = book->findSheet(u"Raw Data");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->lastRow(), 3);
  EXPECT_EQ(raw->lastCol(), 5);

  // A book loaded from an .xls file is saved as .xls again, whatever the
  // target's name; one loaded from a package as a package.
  ASSERT_TRUE(s->writeStr(7, 1, u"merged"));
  const std::string out = dir + "/result.xlsx";
  ASSERT_TRUE(book->saveUtf8(out)) << book->errorMessage();
  // These eight bytes are the compound-file signature, so the content is binary in spite of the
  // .xlsx name.
  EXPECT_EQ(korvath::testing::ReadFile(out).substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  // Created as Xml on purpose: loading must find the binary content and change the book's kind.
  auto back = Book::Create(BookKind::Xml);
  ASSERT_TRUE(back->loadUtf8(out)) << back->errorMessage();
  EXPECT_EQ(back->kind(), BookKind::Binary);
  EXPECT_EQ(back->sheet(0)->readStrUtf8(7, 1), "merged");
  // A date survives only if its number format is saved with the value.
  EXPECT_TRUE(back->sheet(0)->isDate(6, 1));
  EXPECT_EQ(back->sheet(1)->readStrUtf8(2, 4), "last");

  const std::string pkg = dir + "/made.xlsx";
  auto made = Book::Create(BookKind::Xml);
  made->addSheet(u"S")->writeStr(0, 0, u"x");
  ASSERT_TRUE(made->saveUtf8(pkg));
  // The mirror case, a Binary book that becomes Xml when it loads a package.
  auto xml = Book::Create(BookKind::Binary);
  ASSERT_TRUE(xml->loadUtf8(pkg)) << xml->errorMessage();
  EXPECT_EQ(xml->kind(), BookKind::Xml);
  const std::string again = dir + "/again.xls";
  ASSERT_TRUE(xml->saveUtf8(again));
  // "PK" opens a zip archive, so the .xls name did not change what was written.
  EXPECT_EQ(korvath::testing::ReadFile(again).substr(0, 2), "PK");
}

}  // namespace
