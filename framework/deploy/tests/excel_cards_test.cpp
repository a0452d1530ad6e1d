// Cell merges and name cards on workbooks made here through the workbook
// layer; merged copies are loaded back (.xls merges through python3-xlrd),
// cards read as files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "excel_cards.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;
using platform::workbook::Book;
using platform::workbook::Sheet;

std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }
std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

// Counts occurrences that do not overlap. `what` must not be empty, because the search moves on by
// its length.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// A one-sheet workbook whose column 0 holds `cells` from row 0 ("" = no cell).
std::string MakeColumnBook(const std::string& dir, const std::string& name, const std::vector<std::string>& cells,
                           bool mergeFirstTwo = false) {
  // The extension in `name` chooses the workbook format, so the same helper makes .xlsx and .xls
  // sources.
  std::string path = dir + "/" + name;
  auto book = Book::CreateForPath(W(path));
  Sheet* sheet = book->addSheet(u"Data");
  for (size_t r = 0; r < cells.size(); ++r)
    if (!cells[r].empty()) sheet->writeStrUtf8(static_cast<int>(r), 0, cells[r]);
  // A text in column 1 gives the sheet a cell outside the column being merged.
  sheet->writeStrUtf8(0, 1, "other");
  if (mergeFirstTwo) sheet->setMerge(0, 1, 0, 0);
  EXPECT_TRUE(book->saveUtf8(path));
  return path;
}

// Gives each merge as first row, last row and first column, so "0-2:0" means rows 0 to 2 of column
// 0. Sorting makes the comparison independent of the order in which the areas are stored.
std::vector<std::string> Merges(const Sheet* sheet) {
  std::vector<std::string> out;
  for (int i = 0; i < sheet->mergeCount(); ++i) {
    int r0, r1, c0, c1;
    sheet->merge(i, &r0, &r1, &c0, &c1);
    out.push_back(std::to_string(r0) + "-" + std::to_string(r1) + ":" + std::to_string(c0));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The merges of an .xls file as xlrd reads them (the layer reads none from .xls).
std::vector<std::string> XlsMerges(const std::string& path) {
  std::string py = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // xlrd gives the end row as one past the area, so the script subtracts 1 to match the form that
  // Merges returns. Error output is joined to the normal output, so a Python failure shows up in
  // the failed comparison.
  std::string cmd = py +
                    " -c 'import sys,xlrd; s=xlrd.open_workbook(sys.argv[1], formatting_info=True).sheet_by_index(0);"
                    " print(\"\\n\".join(\"%d-%d:%d\" % (a, b - 1, c) for a, b, c, d in s.merged_cells))' '" +
                    path + "' 2>&1";
  std::vector<std::string> out;
  FILE* p = popen(cmd.c_str(), "r");
  // An empty result cannot pass for success here, since the .xls case expects a merge.
  if (!p) return out;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    // A sheet without merges still prints one empty line, which must not become an entry.
    if (!l.empty()) out.push_back(l);
  }
  pclose(p);
  std::sort(out.begin(), out.end());
  return out;
}

// A run joins equal texts in neighbouring rows, ignoring case and leading spaces, and an empty
// cell continues the run above it: "A", "a", "" gives rows 0 to 2. Each case checks the returned
// count, the name of the copy, its merges and its texts.
TEST(ExcelCellMerge, RunsOfEqualCellsAreMergedIntoATimeStampedCopy) {
  std::string dir = MakeTempDir("cellmerge");
  struct Case {
    const char* file;
    std::vector<std::string> cells;
    // With 1 the repeated texts below the first cell of a run are emptied; with 0 they stay in the
    // merged area.
    int clear;
    bool premerged;  // rows 0-1 of column 0 merged in the source
    std::vector<std::string> merges;
    std::vector<std::string> texts;  // column 0 of the copy
  } cases[] = {
      {"a.xlsx", {"A", "a", "", "B", "B"}, 0, false, {"0-2:0", "3-4:0"}, {"A", "a", "", "B", "B"}},
      {"b.xlsx", {"A", "A", "", "B", "B"}, 1, false, {"0-2:0", "3-4:0"}, {"A", "", "", "B", ""}},
      // The merge already there stays as it is; one run is added below it.
      {"e.xlsx", {"A", "", "C", "c"}, 1, true, {"0-1:0", "2-3:0"}, {"A", "", "C", ""}},
      {"c.xls", {"  X", "X", "Y"}, 0, false, {"0-1:0"}, {"  X", "X", "Y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string src = MakeColumnBook(dir, c.file, c.cells, c.premerged);
    TCHAR out[EXCEL_CARDS_PATH_MAX] = u"stale";
    // The negative column has to be passed over without spoiling the valid one after it.
    int cols[] = {-1, 0};
    // The result counts merges that were added. For e.xlsx the copy holds two areas, but one came
    // from the source, so 1 is expected. The sheet is called "Data" and is asked for as "DATA".
    EXPECT_EQ(GfxExcelCellMerge(W(src).c_str(), out, u"DATA", cols, 2, -1, -1, 0, c.clear),
              static_cast<int>(c.merges.size()) - (c.premerged ? 1 : 0));
    std::string copy = U8(out);
    std::string stem = dir + "/" + fs::path(c.file).stem().string() + "_";
    ASSERT_EQ(copy.rfind(stem, 0), 0u) << copy;
    // "_YYYYMMDD_HHMMSS" and the source's own extension.
    EXPECT_EQ(copy.size(), stem.size() + 15 + fs::path(c.file).extension().string().size());
    EXPECT_EQ(fs::path(copy).extension(), fs::path(c.file).extension());
    auto back = Book::CreateForPath(W(copy));
    ASSERT_TRUE(back->loadUtf8(copy));
    EXPECT_EQ(back->kind(), Book::KindForPathUtf8(c.file));
    // The workbook layer gives no merges for .xls, so that format is checked through xlrd instead.
    if (back->kind() == platform::workbook::BookKind::Xml) {
      EXPECT_EQ(Merges(back->sheet(0)), c.merges);
    } else {
      EXPECT_EQ(XlsMerges(copy), c.merges);
    }
    for (size_t r = 0; r < c.texts.size(); ++r)
      EXPECT_EQ(back->sheet(0)->readStrUtf8(static_cast<int>(r), 0), c.texts[r]) << r;
    // The copy is removed so that the folder holds just the sources when the next case runs.
    fs::remove(copy);
  }
}

// Two kinds of zero are covered: a good workbook with nothing to merge, and input that cannot be
// used. In the first call the output path is also emptied, so the stale text does not pass for a
// result.
TEST(ExcelCellMerge, NothingMergedOrBadInputGivesZeroAndNoFile) {
  std::string dir = MakeTempDir("cellmerge0");
  std::string distinct = MakeColumnBook(dir, "d.xlsx", {"A", "B", "C"});
  std::string merged = MakeColumnBook(dir, "m.xlsx", {"A", "", "A", "B"}, true);
  int cols[] = {0};
  TCHAR out[EXCEL_CARDS_PATH_MAX] = u"stale";
  EXPECT_EQ(GfxExcelCellMerge(W(distinct).c_str(), out, nullptr, cols, 1, 0, -1, 0, 1), 0);
  EXPECT_EQ(out[0], 0);
  // Rows 0-1 are merged already: the empty row 1 belongs to that area, so the
  // run from row 2 holds one row and nothing is added.
  EXPECT_EQ(GfxExcelCellMerge(W(merged).c_str(), out, nullptr, cols, 1, 0, -1, 0, 1), 0);
  EXPECT_EQ(GfxExcelCellMerge(W(distinct).c_str(), nullptr, nullptr, nullptr, 1, 0, -1, 0, 0), 0);
  EXPECT_EQ(GfxExcelCellMerge(nullptr, out, nullptr, cols, 1, 0, -1, 0, 0), 0);
  EXPECT_EQ(GfxExcelCellMerge(W(dir + "/missing.xlsx").c_str(), out, nullptr, cols, 1, 0, -1, 0, 0), 0);
  WriteFile(dir + "/broken.xlsx", "not a workbook");
  EXPECT_EQ(GfxExcelCellMerge(W(dir + "/broken.xlsx").c_str(), out, nullptr, cols, 1, 0, -1, 0, 0), 0);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  // The three files are d.xlsx, m.xlsx and broken.xlsx, so no call left a copy behind.
  EXPECT_EQ(files, 3u);
}

// ---- Name cards

const char* kDesign =
    "<?xml version=\"1.0\"?>\n<svg width=\"300px\" height=\"180px\" viewBox=\"0 0 300 180\">\n"
    "  <text>${이름}|${NAME}|${팀명}|${TEAM}|${직급}|${OFFICE_POS}|${전화}|${TEL}|${MOBILE}|${휴대폰}|"
    "${EMAIL}|${이메일}|${HOMEPAGE}|${JOB}</text>\n</svg>\n";

// The tests show these positions: +0 to +3 hold name, team, rank and position, +4 to +7 the same
// in English, +8 the homepage, +9 the telephone, +11 the mobile number and +12 the mail address.
struct Person {
  std::vector<std::string> cells;  // columns +0..+12 from the first column
};

// Settings in row 1 (C2..J2), header in row 3 (D2 = 4), data from row 4 (E2 = 5), first column B (F2 = 2).
std::string MakeCardBook(const std::string& dir, const std::string& title, const std::string& order, int offset,
                         const std::vector<Person>& people, const std::string& positionHeader = "") {
  // The design is saved next to the workbook as the title plus "_디자인.svg", which is the name the
  // generator looks for first.
  std::string path = dir + "/" + title + ".xlsx";
  auto book = Book::CreateForPath(W(path));
  Sheet* s = book->addSheet(u"Cards");
  // Without an order the cell is not written at all, which leaves the choice of name order to the
  // argument. A zero offset is left out in the same way further down.
  if (!order.empty()) s->writeStrUtf8(1, 2, order);
  // Row settings are counted from 1 as a user sees them, so 4 means row index 3, while the write
  // calls here count from 0.
  s->writeNum(1, 3, 4);
  s->writeNum(1, 4, 5);
  s->writeNum(1, 5, 2);
  if (offset) s->writeNum(1, 6, offset);
  s->writeNum(1, 7, 0);
  // H2 and I2 give the number of spaces put between the letters of two-letter and three-letter
  // names.
  s->writeNum(1, 8, 1);
  s->writeNum(1, 9, 0);
  if (!positionHeader.empty()) s->writeStrUtf8(3, 1 + 3, positionHeader);
  // A header cell can name the placeholders its column fills, the local one before the slash and
  // the English one after it.
  s->writeStrUtf8(3, 1 + 9, "${전화}/${TEL}");
  for (size_t r = 0; r < people.size(); ++r)
    for (size_t c = 0; c < people[r].cells.size(); ++c)
      if (!people[r].cells[c].empty()) s->writeStrUtf8(4 + static_cast<int>(r), 1 + static_cast<int>(c), people[r].cells[c]);
  EXPECT_TRUE(book->saveUtf8(path));
  // The leading byte order mark checks that the design's own mark is not copied into the cards.
  WriteFile(dir + "/" + title + "_디자인.svg", std::string("\xEF\xBB\xBF") + kDesign);
  return path;
}

const Person kKim{{"김철수", "개발팀", "과장", "팀장", "Chulsoo Kim", "Dev", "Manager", "Lead", "kim.example",
                   "82 2-123-4567", "", "82 10-1111-2222", "kim@example.com"}};
// Exercises the awkward values: a line break in the English rank, an empty position and homepage,
// and angle brackets that must be escaped in the SVG.
const Person kLee{{"이영", "영업팀", "대리", "", "Young Lee", "Sales", "Deputy\nManager", "", "", "82 31-555", "",
                   "", "lee<at>example"}};
// This name already has spaces between its letters and must come out unchanged.
const Person kPark{{"박 지 성", "", "", "", "Jisung Park", "", "", "", "", "", "", "", ""}};
// Without an English name a row yields no card, so this entry tests skipping.
const Person kNoEnglish{{"최", "", "", "", "", "", "", "", "", "", "", "", ""}};

TEST(NameCards, OneFilePerCardFillsEveryPlaceholder) {
  std::string dir = MakeTempDir("cards1");
  // Four rows give three cards. The second row is skipped and takes no number, so the files are
  // numbered 1, 2 and 3 without a gap. The last name tries to form a path and must end up as plain
  // "xy" in the output folder.
  std::string book = MakeCardBook(dir, "staff", "", 180, {kKim, kNoEnglish, kLee, {{"../x/y", "", "", "", "Evil One"}}});
  TCHAR last[EXCEL_CARDS_PATH_MAX], folder[EXCEL_CARDS_PATH_MAX], msg[EXCEL_CARDS_MSG_MAX];
  int sheetCards = -1, files = -1, cards = -1, repl = -1;
  // The two 1s ask for one file per card and for the family name first. The -1 values leave rows,
  // column and offset to the sheet, and 1.5 is the line height for texts with a line break.
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(book).c_str(), 0, 1, 1, last, folder, msg, &sheetCards, &files, &cards,
                                       &repl, -1, -1, -1, nullptr, -1, 3, 1.5),
            1);
  EXPECT_EQ(sheetCards, 3);
  EXPECT_EQ(files, 3);
  EXPECT_EQ(cards, 3);
  // The folder is returned with a backslash at its end, while the files are read back below with
  // forward slashes.
  EXPECT_EQ(U8(folder), dir + "/output\\");
  EXPECT_EQ(U8(msg), "3개의 Sheet, 총 3개의 명함 디자인이 생성 되었습니다.\n-----\n" + U8(last));
  // The third card's name lost its separators and "..".
  EXPECT_EQ(U8(last), dir + "/output\\staff_3_xy.svg");
  std::string kim = ReadFile(dir + "/output/staff_1_김철수.svg");
  ASSERT_FALSE(kim.empty());
  EXPECT_EQ(kim.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<svg version=\"1.1\" id=\"Layer_1\"", 0), 0u);
  EXPECT_NE(kim.find("width=\"300.000px\" height=\"180.000px\" viewBox=\"0 0 300.000 180.000\" "
                     "enable-background=\"new 0 0 300.000 180.000\" xml:space=\"preserve\">\n"),
            std::string::npos);
  // Three letters with I2 = 1: one space after each; family name first
  // (C2 empty: the argument); tel for the English placeholder without "+82";
  // homepage from its own column; an unknown placeholder stays.
  EXPECT_NE(kim.find("<text>김 철 수|Kim Chulsoo|개발팀|Dev|과장|Manager|82 2-123-4567|2-123-4567|10-1111-2222|"
                     "82 10-1111-2222|kim@example.com|kim@example.com|kim.example|${JOB}</text>"),
            std::string::npos)
      << kim;
  // With a file for each card nothing is stacked, so the group sits at the origin.
  EXPECT_NE(kim.find("<g transform=\"translate(0, 0)\"><!--1-->\n<text>"), std::string::npos);
  // The tail compared is exactly 22 characters long; it shows that the group is closed before the
  // root element.
  EXPECT_EQ(kim.substr(kim.size() - 22), "</text>\n\n</g>\n\n</svg>\n");
  std::string lee = ReadFile(dir + "/output/staff_2_이영.svg");
  // Two letters with H2 = 0 stay; markup escaped; the rank spans use 1.5 em.
  EXPECT_NE(lee.find("<text>이영|Lee Young|영업팀|Sales|대리|<tspan x=\"0\" dy=\"0em\">Deputy</tspan>"
                     "<tspan x=\"0\" dy=\"1.50em\">Manager</tspan>|82 31-555|31-555||"),
            std::string::npos)
      << lee;
  EXPECT_NE(lee.find("lee&lt;at&gt;example"), std::string::npos);
  EXPECT_EQ(repl, 13);  // the last card: every placeholder of the design but ${JOB}
  // Had the name been used as a path, "../x/y" would have led out of the output folder to this
  // place.
  EXPECT_FALSE(fs::exists(dir + "/x"));
}

TEST(NameCards, CombinedFileTranslatesEachCardByTheOffset) {
  // Three cards at an offset of 200 are placed at 0, 200 and 400, and the height of the whole
  // drawing becomes 3 * 200 = 600.
  std::string dir = MakeTempDir("cards2");
  // C2 "o": family name first whatever the argument; D2 header renames ${직책}.
  std::string book = MakeCardBook(dir, "team", "o", 200, {kKim, kLee, kPark}, "${JOB}");
  {
    // The mobile header renames only its English placeholder: "${MOBILE}" stays in the cards.
    auto b = Book::CreateForPath(W(book));
    ASSERT_TRUE(b->loadUtf8(book));
    // Nothing stands before the slash, so the local placeholder keeps its default name and is
    // still filled, as the zero count for ${휴대폰} below confirms.
    b->sheet(0)->writeStrUtf8(3, 1 + 11, "/${MOBILE_EN}");
    ASSERT_TRUE(b->saveUtf8(book));
  }
  TCHAR last[EXCEL_CARDS_PATH_MAX], msg[EXCEL_CARDS_MSG_MAX];
  int files = 0, cards = 0;
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(book).c_str(), 0, 0, 0, last, nullptr, msg, nullptr, &files, &cards,
                                       nullptr, -1, -1, -1, nullptr, -1, 0, 1.2),
            1);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(cards, 3);
  // A combined file takes its name from the workbook title and the sheet number, not from a
  // person.
  EXPECT_EQ(U8(last), dir + "/output\\team_1_결과_출력_디자인.svg");
  std::string all = ReadFile(dir + "/output/team_1_결과_출력_디자인.svg");
  EXPECT_NE(all.find("id=\"Layer_1\""), std::string::npos);
  EXPECT_NE(all.find("height=\"600.000px\" viewBox=\"0 0 300.000 600.000\""), std::string::npos);
  EXPECT_NE(all.find("<g transform=\"translate(0, 0)\"><!--1-->"), std::string::npos);
  EXPECT_NE(all.find("<g transform=\"translate(0, 200)\"><!--2-->"), std::string::npos);
  EXPECT_NE(all.find("<g transform=\"translate(0, 400)\"><!--3-->\n<text>박 지 성|Park Jisung|"), std::string::npos)
      << all;
  EXPECT_NE(all.find("|팀장</text>"), std::string::npos) << all;  // ${JOB} now names the position column
  // One closing tag per card shows that no group was left open or doubled by the stacking.
  EXPECT_EQ(Count(all, "</g>"), 3u);
  EXPECT_EQ(Count(all, "|${MOBILE}|"), 3u);
  EXPECT_EQ(Count(all, "${휴대폰}"), 0u);
  // The mark belongs at the start of the file, so it may not be repeated with each card's copy of
  // the design.
  EXPECT_EQ(Count(all, "\xEF\xBB\xBF"), 1u);
}

// The checks come in a fixed order: path, design file, design content, workbook, sheet settings,
// cards. Each step mends the previous problem, so the next message can appear.
TEST(NameCards, FailuresSetTheirMessages) {
  std::string dir = MakeTempDir("cards3");
  TCHAR msg[EXCEL_CARDS_MSG_MAX];
  int cards = -1;
  EXPECT_EQ(GfxGenerateNameCardSVGFile(nullptr, 0, 0, 0, nullptr, nullptr, msg, nullptr, nullptr, nullptr, nullptr,
                                       -1, -1, -1, nullptr, -1, 0, 1.2),
            0);
  EXPECT_EQ(U8(msg), "파일을 선택하지 않았습니다");

  // No design at all.
  std::string bare = dir + "/bare";
  fs::create_directories(bare);
  std::string book = bare + "/a.xlsx";
  // The content is no workbook, but the missing design is reported first, so this file serves for
  // several steps.
  WriteFile(book, "x");
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(book).c_str(), 0, 0, 0, nullptr, nullptr, msg, nullptr, nullptr, nullptr,
                                       nullptr, -1, -1, -1, nullptr, -1, 0, 1.2),
            0);
  EXPECT_EQ(U8(msg), "디자인(*.svg) 파일이 없습니다.\n-----\n" + bare + "/a_디자인.svg");

  // Another design in the folder is taken; a combined output is not. It lacks </svg>.
  WriteFile(bare + "/b_결과_출력_디자인.svg", kDesign);
  // The upper-case extension must be found as well. Leaving out combined outputs matters because
  // they end in the same "_디자인.svg" as a real design and would otherwise be used as input on the
  // next run.
  WriteFile(bare + "/other.SVG", "<svg width=\"1px\">no end");
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(book).c_str(), 0, 0, 0, nullptr, nullptr, msg, nullptr, nullptr, nullptr,
                                       nullptr, -1, -1, -1, nullptr, -1, 0, 1.2),
            0);
  EXPECT_EQ(U8(msg), "잘못된 디자인 파일(*.SVG)입니다(문자열 오류)\n" + bare + "/other.SVG");

  // A good design, a file that is no workbook.
  WriteFile(bare + "/other.SVG", kDesign);
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(book).c_str(), 0, 0, 0, nullptr, nullptr, msg, nullptr, nullptr, nullptr,
                                       nullptr, -1, -1, -1, nullptr, -1, 0, 1.2),
            0);
  EXPECT_EQ(U8(msg), "잘못된 엑셀 파일이거나 파일이 열려 있습니다(엑셀 오류)\n---------\n" + book);

  // An offset of 0: the sheet lacks its settings.
  std::string noOffset = MakeCardBook(dir, "nooffset", "", 0, {kKim});
  // The offset argument is 0 here and not -1. Any value from 0 up is taken from the caller, so no
  // default steps in and the offset counts as missing.
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(noOffset).c_str(), 0, 0, 0, nullptr, nullptr, msg, nullptr, nullptr, &cards,
                                       nullptr, -1, -1, -1, nullptr, 0, 0, 1.2),
            0);
  EXPECT_EQ(U8(msg), "엑셀 시트에 E2(자료 시작행), G2(오프셋 Y값) 값은 필수입니다.");
  // The count is reset on failure as well; it started at -1.
  EXPECT_EQ(cards, 0);

  // Rows without an English name give no card.
  std::string empty = MakeCardBook(dir, "empty", "", 180, {kNoEnglish});
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(empty).c_str(), 0, 0, 0, nullptr, nullptr, msg, nullptr, nullptr, nullptr,
                                       nullptr, -1, -1, -1, nullptr, -1, 0, 1.2),
            0);
  EXPECT_EQ(U8(msg), "엑셀에 정보가 없습니다(엑셀 오류)\n---------\n" + empty);
}

// With -1 as argument the offset comes from G2, and a value below 50 or a missing cell is replaced
// by 180. The second card shows the offset in use, since the first one sits at 0 in every case.
TEST(NameCards, SheetOffsetBelowFiftyGivesTheDefault) {
  std::string dir = MakeTempDir("cards5");
  const struct {
    int g2;  // 0: no G2 cell
    const char* second;
  } cases[] = {{0, "translate(0, 180)"}, {-5, "translate(0, 180)"}, {30, "translate(0, 180)"}, {60, "translate(0, 60)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.g2);
    // Adding 10 keeps the minus sign of -5 out of the file name; the titles become g2_10, g2_5,
    // g2_40 and g2_70.
    const std::string title = "g2_" + std::to_string(c.g2 + 10);
    std::string book = MakeCardBook(dir, title, "", c.g2, {kKim, kLee});
    TCHAR last[EXCEL_CARDS_PATH_MAX];
    int cards = 0;
    EXPECT_EQ(GfxGenerateNameCardSVGFile(W(book).c_str(), 0, 0, 0, last, nullptr, nullptr, nullptr, nullptr, &cards,
                                         nullptr, -1, -1, -1, nullptr, -1, 0, 1.2),
              1);
    EXPECT_EQ(cards, 2);
    std::string lastPath = U8(last);
    // The returned path mixes both separators, so it is brought to forward slashes before the file
    // is opened.
    std::replace(lastPath.begin(), lastPath.end(), '\\', '/');
    EXPECT_NE(ReadFile(lastPath).find(c.second), std::string::npos);
  }
}

// The sheet has no offset and asks for one space in three-letter names; the arguments set the
// offset to 100 and the spacing to none, and must win.
TEST(NameCards, ArgumentsOverrideTheSheetSettings) {
  std::string dir = MakeTempDir("cards4");
  std::string book = MakeCardBook(dir, "args", "", 0, {kKim, kLee});
  // The design in the ANSI code page, without a mark.
  WriteFile(dir + "/args_디자인.svg", platform::WideToAnsi(W(kDesign)));
  // The entries follow the length of the name: two spaces for two letters, none for three. The
  // order of the English name stays as typed because the family-first argument is 0.
  int spacing[3] = {2, 0, 0};
  int cards = 0;
  TCHAR last[EXCEL_CARDS_PATH_MAX];
  // Header row 3, data from row 4, first column 1 (0-based), offset 100.
  EXPECT_EQ(GfxGenerateNameCardSVGFile(W(book).c_str(), 0, 0, 0, last, nullptr, nullptr, nullptr, nullptr, &cards,
                                       nullptr, 3, 4, 1, spacing, 100, 0, 1.2),
            1);
  EXPECT_EQ(cards, 2);
  std::string lastPath = U8(last);
  std::replace(lastPath.begin(), lastPath.end(), '\\', '/');
  std::string all = ReadFile(lastPath);
  EXPECT_NE(all.find("<text>김철수|Chulsoo Kim|"), std::string::npos);  // three letters: no spacing given
  EXPECT_NE(all.find("<text>이  영|Young Lee|"), std::string::npos);
  EXPECT_NE(all.find("translate(0, 100)"), std::string::npos) << all;
}

// The index counts from 0 while the id counts from 1, so 2 gives Layer_3. The height in the tag is
// the last argument, 120.25, and not the card height of 55, because a combined file is taller than
// one card.
TEST(NameCardSvg, WritesTheHeaderTagAndBody) {
  std::string dir = MakeTempDir("cardsvg");
  std::string path = dir + "/one.svg";
  EXPECT_EQ(GfxWriteNameCardSvgToFile(W(path).c_str(), u"<?xml?>\n", 2, 90.5, 55.0, u"<g/>", 120.25), 1);
  EXPECT_EQ(ReadFile(path),
            "\xEF\xBB\xBF<?xml?>\n<svg version=\"1.1\" id=\"Layer_3\" xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"0px\" y=\"0px\" width=\"90.500px\" height=\"120.250px\" "
            "viewBox=\"0 0 90.500 120.250\" enable-background=\"new 0 0 90.500 120.250\" xml:space=\"preserve\">\n"
            "<g/>\n</svg>\n");
  // The writer does not create folders, so a path into a missing one gives 0, as does a null path.
  EXPECT_EQ(GfxWriteNameCardSvgToFile(W(dir + "/no/such/dir/x.svg").c_str(), u"", 0, 1, 1, u"", 1), 0);
  EXPECT_EQ(GfxWriteNameCardSvgToFile(nullptr, u"", 0, 1, 1, u"", 1), 0);
}

}  // namespace
