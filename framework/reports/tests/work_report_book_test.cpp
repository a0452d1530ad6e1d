// The work report workbook: work types, the sheets' fixed layout, the two row
// writers and their colouring, read in memory and back through openpyxl.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/base/tchar.h"
#include "shared_records.h"
#include "test_env.h"
#include "workbook_dump.h"
#include "work_report_book.h"

namespace {

using wbdump::BookDump;
using wbdump::CellDump;
using wbdump::Dump;

using platform::workbook::Book;
using platform::workbook::BookKind;
using platform::workbook::CellType;
using platform::workbook::Format;
using platform::workbook::Sheet;

std::u16string Str(const Sheet* s, int row, int col) {
  const char16_t* t = s->readStr(row, col);
  return t ? std::u16string(t) : std::u16string(u"<none>");
}

SYSTEMTIME Time(int y, int mo, int d, int dow, int h, int mi, int s = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(mo);
  t.wDay = static_cast<WORD>(d);
  t.wDayOfWeek = static_cast<WORD>(dow);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

// Column index of letters such as "AL".
int Col(const char* letters) {
  int n = 0;
  for (; *letters; ++letters) n = n * 26 + (*letters - 'A' + 1);
  return n - 1;
}

// A work item row with all texts given, on `sheet` of a report book.
int WriteItem(const WorkReportBook& b, Sheet* sheet, int row, const commit_log_s* item, int progress, double hours,
              int titled = 0, const TCHAR* issue = u"123", const TCHAR* label = u"[L]") {
  return GfxWriteWorkReportLog(sheet, row, 0, row - 3, issue, u"repo", item, u"kim", u"kim@example.com",
                               u"2024-01-06", u"abc1234", u"title", label, titled, u"cause", u"improve", u"verify",
                               u"todo", u"pic", progress, hours, u"a.cpp, b.h", 2, u"c.cpp", 1, b.centred, b.left,
                               b.red, b.green, b.blue);
}

// ---- Work types

TEST(WorkReportType, HoursAndDays) {
  struct Case {
    int day, hour;
    const char16_t* label;
    int type, weekend, holiday;
  } cases[] = {
      {6, 10, u"휴일근무", 0, 1, 1},  {1, 1, u"휴일심야", 4, 0, 1},  {1, 4, u"휴일철야", 5, 0, 1},
      {2, 7, u"조근", 2, 0, 0},       {5, 19, u"야근", 3, 0, 0},      {3, 12, u"", 0, 0, 0},
      {1, 23, u"심야", 4, 0, 0},      {1, 6, u"조근", 2, 0, 0},       {1, 9, u"", 0, 0, 0},
      {0, 23, u"휴일심야", 4, 1, 1},  {0, 20, u"휴일야근", 3, 1, 1},  {6, 7, u"휴일조근", 2, 1, 1},
      {6, 4, u"휴일철야", 5, 1, 1},   {4, 3, u"철야", 5, 0, 0},       {4, 5, u"철야", 5, 0, 0},
      {3, 2, u"심야", 4, 0, 0},       {3, 8, u"조근", 2, 0, 0},       {3, 18, u"", 0, 0, 0},
      {3, 22, u"야근", 3, 0, 0},      {3, -1, u"심야", 4, 0, 0},      {3, 30, u"심야", 4, 0, 0},
      {1, 25, u"심야", 4, 0, 0},      {1, -2, u"휴일심야", 4, 0, 1},  {0, 12, u"휴일근무", 0, 1, 1},
  };
  for (const Case& c : cases) {
    TCHAR label[WORK_TYPE_LABEL_MAX] = {u'x', u'x', u'x', u'x', 0};
    int weekend = -1, holiday = -1;
    EXPECT_EQ(GfxGetWorkTypeByTime(label, c.day, c.hour, &weekend, &holiday), c.type) << c.day << " " << c.hour;
    EXPECT_EQ(std::u16string(label), c.label) << c.day << " " << c.hour;
    EXPECT_EQ(weekend, c.weekend) << c.day << " " << c.hour;
    EXPECT_EQ(holiday, c.holiday) << c.day << " " << c.hour;
  }
  // Without a label only the flags, holiday equal to weekend.
  struct Flags {
    int day, hour, weekend;
  } flags[] = {{6, 10, 1}, {1, 1, 0}, {0, 3, 1}, {3, 20, 0}};
  for (const Flags& f : flags) {
    int weekend = -1, holiday = -1;
    EXPECT_EQ(GfxGetWorkTypeByTime(nullptr, f.day, f.hour, &weekend, &holiday), 0);
    EXPECT_EQ(weekend, f.weekend);
    EXPECT_EQ(holiday, f.weekend);
  }
  TCHAR label[WORK_TYPE_LABEL_MAX];
  EXPECT_EQ(GfxGetWorkTypeByTime(label, 2, 20, nullptr, nullptr), 3);
}

// ---- The book

// The layout as a spreadsheet program reads it, from an .xlsx package and from a binary .xls.
class WorkReportLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkReportLayout, ReadBack) {
  WorkReportBook b;
  const SYSTEMTIME start = Time(2024, 1, 1, 1, 0, 0), end = Time(2024, 1, 7, 0, 0, 0);
  const std::string dir = korvath::testing::MakeTempDir("layout");
  const std::string name = dir + "/report." + GetParam();
  const std::u16string path(name.begin(), name.end());
  ASSERT_TRUE(WorkReportBookCreate(&b, &start, &end, path.c_str()));
  EXPECT_EQ(b.book->kind(), std::string(GetParam()) == "xlsx" ? BookKind::Xml : BookKind::Binary);
  ASSERT_TRUE(b.book->save(path));
  const BookDump d = Dump(name);
  ASSERT_TRUE(d.ok);

  const std::string W = "주간업무보고!", I = "사용자별_이슈!", C = "사용자별_커밋!";
  EXPECT_EQ(d.sheets, (std::vector<std::string>{"주간업무보고", "사용자별_이슈", "사용자별_커밋"}));
  struct Expect {
    std::string cell, kind, value, font, size, bold, colour, fill, border, align, wrap;
  } cells[] = {
      // title: Arial 12 bold white on light blue, black border, no wrap
      {W + "K1", "s", "주간업무보고", "Arial", "12", "1", "9", "48", "8", "center", "0"},
      {W + "P1", "s", "업무기간", "Arial", "10", "1", "-", "50", "8", "center", "1"},
      {W + "P2", "s", "2024.01.01 ~ 2024.01.07", "Times New Roman", "9", "0", "-", "-", "8", "center", "1"},
      {W + "T1", "s", "편집점수", "Arial", "10", "1", "-", "50", "8", "center", "1"},
      {W + "V1", "s", "Obj감점", "Arial", "10", "1", "-", "50", "8", "center", "1"},
      {W + "T2", "n", "30", "Times New Roman", "9", "0", "-", "-", "8", "center", "1"},
      {W + "U2", "n", "10", "Times New Roman", "9", "0", "-", "-", "8", "center", "1"},
      {W + "V2", "n", "-3", "Times New Roman", "9", "0", "-", "-", "8", "center", "1"},
      {W + "A4", "s", "NO", "Arial", "10", "1", "-", "26", "8", "center", "1"},
      {W + "K4", "s", "제목", "Arial", "10", "1", "-", "26", "8", "center", "1"},
      {W + "AM4", "s", "의견", "Arial", "10", "1", "-", "26", "8", "center", "1"},
      {I + "K1", "s", "사용자별 이슈 처리내역", "Arial", "12", "1", "9", "48", "8", "center", "0"},
      {I + "U1", "s", "추가점수", "Arial", "10", "1", "-", "50", "8", "center", "1"},
      {I + "V2", "n", "-3", "Times New Roman", "9", "0", "-", "-", "8", "center", "1"},
      {I + "AL4", "s", "평가", "Arial", "10", "1", "-", "26", "8", "center", "1"},
      {C + "D1", "s", "사용자별 커밋/푸시 내역", "Arial", "12", "1", "9", "48", "8", "center", "0"},
      {C + "Q1", "s", "커밋점수", "Arial", "10", "1", "-", "50", "8", "center", "1"},
      {C + "N2", "n", "30", "Times New Roman", "9", "0", "-", "-", "8", "center", "1"},
      {C + "Q2", "n", "5", "Times New Roman", "9", "0", "-", "-", "8", "center", "1"},
      {C + "G4", "s", "커밋시간", "Arial", "10", "1", "-", "26", "8", "center", "1"},
      {C + "AD4", "s", "의견", "Arial", "10", "1", "-", "26", "8", "center", "1"},
      {C + "A15", "s", "NO", "Arial", "10", "1", "-", "26", "8", "center", "1"},
      {C + "AC15", "s", "평가", "Arial", "10", "1", "-", "26", "8", "center", "1"},
  };
  for (const Expect& e : cells) {
    const CellDump& c = d.at(e.cell);
    EXPECT_EQ(c.kind + "|" + c.value + "|" + c.font + "|" + c.size + "|" + c.bold + "|" + c.fontColour + "|" +
                  c.fill + "|" + c.border + "|" + c.align + "|" + c.wrap,
              e.kind + "|" + e.value + "|" + e.font + "|" + e.size + "|" + e.bold + "|" + e.colour + "|" + e.fill +
                  "|" + e.border + "|" + e.align + "|" + e.wrap)
        << e.cell;
  }
  for (const char* m : {"주간업무보고!K1:O2", "주간업무보고!P1:Q1", "주간업무보고!P2:Q2", "사용자별_이슈!K1:O2",
                        "사용자별_커밋!D1:I2"})
    EXPECT_TRUE(d.merged(m)) << m;
  EXPECT_EQ(d.merges.size(), 5u);
  // Widths are caption width / 6: NO 20 -> 3, 제목 380 -> 63, 의견 250 -> 41, 커밋시간 80 -> 13.
  for (const auto& [key, width] : std::map<std::string, std::string>{
           {W + "1", "3"}, {W + "11", "63"}, {W + "39", "41"}, {I + "11", "63"}, {C + "7", "13"}, {C + "30", "41"}})
    EXPECT_EQ(d.widths.count(key) ? d.widths.at(key) : "<none>", width) << key;
  // Nothing below the captions yet.
  EXPECT_EQ(d.at(W + "A5").kind, "<none>");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkReportLayout, ::testing::Values("xlsx", "xls"));

TEST(WorkReportBook, PeriodKindAndBadArguments) {
  WorkReportBook b;
  SYSTEMTIME none{};
  const SYSTEMTIME end = Time(2024, 1, 7, 0, 0, 0);
  ASSERT_TRUE(WorkReportBookCreate(&b, &none, &end, u"C:\\out\\report.xls"));
  EXPECT_EQ(b.book->kind(), BookKind::Binary);
  EXPECT_EQ(Str(b.weekly, 1, 15), u"");
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr, u"report.XLSX"));
  EXPECT_EQ(b.book->kind(), BookKind::Xml);
  EXPECT_EQ(b.book->sheetCount(), 3);
  EXPECT_EQ(Str(b.weekly, 1, 15), u"");
  EXPECT_FALSE(WorkReportBookCreate(nullptr, &end, &end));
  EXPECT_FALSE(WorkReportStylesCreate(nullptr, &b));
  EXPECT_FALSE(WorkReportStylesCreate(b.book.get(), nullptr));

  TCHAR text[64];
  EXPECT_EQ(WorkReportPeriodText(&end, &end, text, 64), 23);
  EXPECT_EQ(std::u16string(text), u"2024.01.07 ~ 2024.01.07");
  EXPECT_EQ(WorkReportPeriodText(&end, &end, text, 8), 7);
  EXPECT_EQ(std::u16string(text), u"2024.01");
  EXPECT_EQ(WorkReportPeriodText(&end, &none, text, 64), 0);
  EXPECT_EQ(std::u16string(text), u"");
  EXPECT_EQ(WorkReportPeriodText(&end, &end, nullptr, 64), 0);
}

// ---- Work-item rows

TEST(WorkReportRows, ItemCellsAndColours) {
  WorkReportBook b;
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr));
  Sheet* s = b.weekly;

  commit_log_s head{};
  head.seq = 1;
  head.commit_time = Time(2024, 1, 2, 2, 7, 59, 30);  // a Tuesday morning
  head.sources_modified = 3;
  commit_log_s second = head;
  second.seq = 2;

  EXPECT_EQ(WriteItem(b, s, 4, &head, 100, 1.5), 39);
  EXPECT_EQ(WriteItem(b, s, 5, &second, 75, 0), 39);
  EXPECT_EQ(WriteItem(b, s, 6, nullptr, 49, 0), 39);

  // Head item: its time, weekday, work type, files and counters.
  EXPECT_EQ(s->readNum(4, 0), 1);
  EXPECT_EQ(Str(s, 4, Col("B")), u"repo");
  EXPECT_EQ(Str(s, 4, Col("C")), u"kim");
  EXPECT_EQ(s->cellFormat(4, Col("D")), b.left);
  EXPECT_EQ(Str(s, 4, Col("E")), u"2024-01-02 07:59:30");
  EXPECT_EQ(Str(s, 4, Col("F")), u"화");
  EXPECT_EQ(s->cellFormat(4, Col("F")), b.centred);
  EXPECT_EQ(Str(s, 4, Col("G")), u"조근");
  EXPECT_EQ(s->cellFormat(4, Col("G")), b.green);
  EXPECT_EQ(Str(s, 4, Col("H")), u"abc1234");
  EXPECT_EQ(s->readNum(4, Col("I")), 1);
  EXPECT_EQ(s->cellFormat(4, Col("I")), b.centred);
  EXPECT_EQ(Str(s, 4, Col("J")), u"123");
  EXPECT_EQ(Str(s, 4, Col("K")), u"title");
  const char16_t* texts[] = {u"cause", u"improve", u"verify", u"todo", u"pic"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Str(s, 4, Col("L") + i), texts[i]);
    EXPECT_EQ(s->cellFormat(4, Col("L") + i), b.left);
  }
  EXPECT_EQ(s->readNum(4, Col("Q")), 100);
  EXPECT_EQ(s->cellFormat(4, Col("Q")), b.red);
  EXPECT_EQ(s->readNum(4, Col("R")), 1.5);
  EXPECT_EQ(s->cellFormat(4, Col("R")), b.red);
  EXPECT_EQ(s->readNum(4, Col("S")), 2);
  EXPECT_EQ(s->cellFormat(4, Col("S")), b.blue);
  EXPECT_EQ(Str(s, 4, Col("T")), u"a.cpp, b.h");
  EXPECT_EQ(s->readNum(4, Col("U")), 1);
  EXPECT_EQ(s->cellFormat(4, Col("U")), b.red);
  EXPECT_EQ(Str(s, 4, Col("V")), u"c.cpp");
  EXPECT_EQ(s->readNum(4, Col("Y")), 3);  // sources modified
  EXPECT_EQ(s->cellFormat(4, Col("Y")), b.red);
  EXPECT_EQ(s->readNum(4, Col("X")), 0);
  EXPECT_EQ(s->cellFormat(4, Col("X")), b.centred);
  // Three modified sources score 60 (blue) while the formula gives 90.
  ASSERT_TRUE(s->isFormula(4, Col("AL")));
  EXPECT_EQ(std::u16string(s->readFormula(4, Col("AL"))), u"(Y5+AB5)*$T$2+(X5+AA5)*$U$2+AD5+AI5*$V$2");
  EXPECT_EQ(s->readNum(4, Col("AL")), 0);
  EXPECT_EQ(s->cellFormat(4, Col("AL")), b.blue);
  EXPECT_EQ(Str(s, 4, Col("AM")), u"");
  EXPECT_EQ(s->cellFormat(4, Col("AM")), b.centred);
  EXPECT_EQ(s->lastCol(), 39);

  // Second item of the commit: 2 in red, no files, zero counters, plain score.
  EXPECT_EQ(s->readNum(5, Col("I")), 2);
  EXPECT_EQ(s->cellFormat(5, Col("I")), b.red);
  EXPECT_EQ(s->cellFormat(5, Col("Q")), b.blue);  // 75
  EXPECT_EQ(s->cellFormat(5, Col("R")), b.centred);
  for (const char* c : {"S", "U"}) {
    EXPECT_EQ(s->readNum(5, Col(c)), 0) << c;
    EXPECT_EQ(s->cellFormat(5, Col(c)), b.centred) << c;
  }
  for (const char* c : {"T", "V"}) {
    EXPECT_EQ(Str(s, 5, Col(c)), u"") << c;
    EXPECT_EQ(s->cellFormat(5, Col(c)), b.left) << c;
  }
  for (int c = Col("W"); c <= Col("AK"); ++c) {
    EXPECT_EQ(s->cellType(5, c), CellType::Number) << c;
    EXPECT_EQ(s->readNum(5, c), 0) << c;
    EXPECT_EQ(s->cellFormat(5, c), b.centred) << c;
  }
  EXPECT_EQ(std::u16string(s->readFormula(5, Col("AL"))), u"(Y6+AB6)*$T$2+(X6+AA6)*$U$2+AD6+AI6*$V$2");
  EXPECT_EQ(s->cellFormat(5, Col("AL")), b.centred);

  // Without an item: the date text, empty weekday and type without format.
  EXPECT_EQ(Str(s, 6, Col("E")), u"2024-01-06");
  EXPECT_EQ(s->cellFormat(6, Col("E")), b.centred);
  for (const char* c : {"F", "G"}) {
    EXPECT_EQ(Str(s, 6, Col(c)), u"") << c;
    EXPECT_NE(s->cellFormat(6, Col(c)), b.centred) << c;
  }
  EXPECT_EQ(Str(s, 6, Col("I")), u"");
  EXPECT_EQ(s->cellFormat(6, Col("Q")), b.centred);  // 49
  EXPECT_EQ(s->readNum(6, Col("S")), 2);
  for (int c = Col("W"); c <= Col("AK"); ++c) EXPECT_EQ(s->cellFormat(6, c), b.centred) << c;

  // A null sheet writes nothing.
  EXPECT_EQ(GfxWriteWorkReportLog(nullptr, 4, 7, 1, u"1", u"r", &head, u"a", u"e", u"d", u"c", u"t", u"l", 1, u"",
                                  u"", u"", u"", u"", 1, 1, u"", 1, u"", 1, b.centred, b.left, b.red, b.green,
                                  b.blue),
            7);
}

TEST(WorkReportRows, WeekdaysNullTextsAndOffsetStart) {
  WorkReportBook b;
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr));
  Sheet* s = b.weekly;
  struct Case {
    int dow, hour;
    const char16_t* letter;
    Format* letterFormat;
    const char16_t* label;
    Format* labelFormat;
  } cases[] = {
      {0, 10, u"일", b.red, u"휴일근무", b.centred}, {1, 1, u"월", b.centred, u"휴일심야", b.red},
      {2, 7, u"화", b.centred, u"조근", b.green},    {3, 20, u"수", b.centred, u"야근", b.blue},
      {4, 4, u"목", b.centred, u"철야", b.red},      {5, 12, u"금", b.centred, u"", b.centred},
      {6, 23, u"토", b.blue, u"휴일심야", b.red},
  };
  int row = 4;
  for (const Case& c : cases) {
    commit_log_s item{};
    item.seq = 1;
    item.commit_time = Time(2024, 1, 7 + c.dow, c.dow, c.hour, 0);
    GfxWriteWorkReportLog(s, row, 0, 1, nullptr, nullptr, &item, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, nullptr, 0,
                          b.centred, b.left, b.red, b.green, b.blue);
    EXPECT_EQ(Str(s, row, Col("F")), c.letter) << c.dow;
    EXPECT_EQ(s->cellFormat(row, Col("F")), c.letterFormat) << c.dow;
    EXPECT_EQ(Str(s, row, Col("G")), c.label) << c.dow;
    EXPECT_EQ(s->cellFormat(row, Col("G")), c.labelFormat) << c.dow;
    ++row;
  }
  // Null texts are empty cells in their formats.
  for (const char* c : {"B", "C", "H", "J", "K", "P", "T", "V"}) {
    EXPECT_EQ(Str(s, 4, Col(c)), u"") << c;
    EXPECT_EQ(s->cellFormat(4, Col(c)), (std::string(c) == "B" || std::string(c) == "C" || std::string(c) == "H" ||
                                         std::string(c) == "J")
                                            ? b.centred
                                            : b.left)
        << c;
  }
  // A row that starts further right keeps its formula on its own columns.
  commit_log_s item{};
  item.seq = 1;
  EXPECT_EQ(WriteItem(b, s, 20, &item, 0, 0), 39);
  EXPECT_EQ(GfxWriteWorkReportLog(s, 21, 2, 1, u"", u"", &item, u"", u"", u"", u"", u"", u"", 0, u"", u"", u"", u"",
                                  u"", 0, 0, u"", 0, u"", 0, b.centred, b.left, b.red, b.green, b.blue),
            41);
  EXPECT_EQ(std::u16string(s->readFormula(21, 2 + Col("AL"))), u"(AA22+AD22)*$T$2+(Z22+AC22)*$U$2+AF22+AK22*$V$2");
}

TEST(WorkReportRows, ComposedTitles) {
  WorkReportBook b;
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr));
  struct Case {
    const TCHAR* issue;
    const TCHAR* label;
    int progress;
    double hours;
    int titled;
    const char16_t* expected;
  } cases[] = {
      {u"77", u"[L]", 49, 2.5, 1, u"[L][#77, 49%, 2.5h] title (kim)"},
      {u"77", nullptr, 100, 8, 1, u"[#77, 100%, 8.0h] title (kim)"},
      {u"77", u"[L]", 20, 0, 1, u"[L][#77, 20%] title (kim)"},
      {u"", u"[L]", 20, 3, 1, u"[L]title (kim)"},
      {nullptr, nullptr, 0, 0, 1, u"title (kim)"},
      {u"77", u"[L]", 20, 3, 0, u"title"},
  };
  int row = 4;
  for (const Case& c : cases) {
    WriteItem(b, b.issues, row, nullptr, c.progress, c.hours, c.titled, c.issue, c.label);
    EXPECT_EQ(Str(b.issues, row, Col("K")), c.expected) << row;
    ++row;
  }
  // The composed title is cut at 999 characters.
  const std::u16string longTitle(1200, u'가');
  GfxWriteWorkReportLog(b.issues, row, 0, 1, u"1", u"r", nullptr, u"kim", u"e", u"d", u"c", longTitle.c_str(), u"",
                        1, u"", u"", u"", u"", u"", 10, 0, u"", 0, u"", 0, b.centred, b.left, b.red, b.green,
                        b.blue);
  EXPECT_EQ(Str(b.issues, row, Col("K")).size(), 999u);
}

TEST(WorkReportRows, ScoreBands) {
  WorkReportBook b;
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr));
  // S = 10 * (docs added + 2 * (docs modified + sources modified) + sources added) + headers
  //     - 3 * (sources deleted + docs deleted + object files)
  struct Case {
    int commit_log_s::*field;
    int value;
    Format* expected;
  } cases[] = {
      {&commit_log_s::documents_added, 11, b.red},    // 110
      {&commit_log_s::documents_added, 10, b.blue},   // 100
      {&commit_log_s::header_files, 51, b.blue},      // 51
      {&commit_log_s::header_files, 50, b.green},     // 50
      {&commit_log_s::sources_added, 3, b.green},     // 30
      {&commit_log_s::header_files, 1, b.green},      // 1
      {&commit_log_s::documents_modified, 3, b.blue},  // 60
      {&commit_log_s::sources_deleted, 1, b.centred},  // -3
      {&commit_log_s::documents_deleted, 1, b.centred},
      {&commit_log_s::object_files, 1, b.centred},
      {&commit_log_s::objects_deleted, 5, b.centred},  // not weighed
      {&commit_log_s::library_files, 5, b.centred},
      {&commit_log_s::image_files, 5, b.centred},
  };
  int row = 4;
  for (const Case& c : cases) {
    commit_log_s item{};
    item.seq = 1;
    item.*(c.field) = c.value;
    WriteItem(b, b.weekly, row, &item, 0, 0);
    EXPECT_EQ(b.weekly->cellFormat(row, Col("AL")), c.expected) << row;
    ++row;
  }
  // Each counter lands in its own column, red for W..AD and blue for AE..AK.
  commit_log_s item{};
  item.seq = 1;
  int commit_log_s::*order[15] = {
      &commit_log_s::header_files,       &commit_log_s::sources_added,     &commit_log_s::sources_modified,
      &commit_log_s::sources_deleted,    &commit_log_s::documents_added,   &commit_log_s::documents_modified,
      &commit_log_s::documents_deleted,  &commit_log_s::project_files,     &commit_log_s::archive_files,
      &commit_log_s::executable_files,   &commit_log_s::library_files,     &commit_log_s::image_files,
      &commit_log_s::object_files,       &commit_log_s::objects_deleted,   &commit_log_s::other_files};
  for (int i = 0; i < 15; ++i) item.*(order[i]) = i + 1;
  WriteItem(b, b.weekly, 30, &item, 0, 0);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(b.weekly->readNum(30, Col("W") + i), i + 1) << i;
    EXPECT_EQ(b.weekly->cellFormat(30, Col("W") + i), i < 8 ? b.red : b.blue) << i;
  }
}

// ---- Per-user rows

commit_user_s User(int earliest, int latest) {
  commit_user_s u{};
  u.user_name = const_cast<TCHAR*>(u"kim");
  u.email = const_cast<TCHAR*>(u"kim@example.com");
  u.first_commit_text = const_cast<TCHAR*>(u"2024-01-06 10:00:00");
  u.first_commit = Time(2024, 1, 6, 6, 10, 0);
  u.earliest_hhmm = earliest;
  u.latest_hhmm = latest;
  return u;
}

TEST(WorkReportUserRows, SpansCountsAndFormula) {
  WorkReportBook b;
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr));
  Sheet* s = b.commits;
  struct Span {
    int earliest, latest;
    const char16_t* text;
  } spans[] = {{905, 1840, u"9:05~18:40(9:35)"}, {1407, 1407, u"~14:07"}, {0, 2359, u"0:00~23:59(23:59)"},
               {950, 1010, u"9:50~10:10(0:20)"}, {0, 0, u"~0:00"}};
  int row = 4;
  for (const Span& sp : spans) {
    commit_user_s u = User(sp.earliest, sp.latest);
    EXPECT_EQ(GfxWriteWorkReportUserLog(s, row, 0, row - 3, u"repo", &u, b.centred, b.left, b.red, b.green, b.blue),
              29);
    EXPECT_EQ(Str(s, row, Col("G")), sp.text);
    ++row;
  }

  commit_user_s u = User(905, 1840);
  u.commit_count = 3;
  u.added_count = 2;
  u.header_files = 1;
  u.archive_files = 4;
  u.sources_modified = 3;
  GfxWriteWorkReportUserLog(s, 15, 0, 7, u"repo", &u, b.centred, b.left, b.red, b.green, b.blue);
  EXPECT_EQ(s->readNum(15, 0), 7);
  EXPECT_EQ(Str(s, 15, Col("B")), u"repo");
  EXPECT_EQ(Str(s, 15, Col("C")), u"kim");
  EXPECT_EQ(Str(s, 15, Col("D")), u"kim@example.com");
  EXPECT_EQ(s->cellFormat(15, Col("D")), b.left);
  EXPECT_EQ(Str(s, 15, Col("E")), u"2024-01-06 10:00:00");
  EXPECT_EQ(Str(s, 15, Col("F")), u"토");
  EXPECT_EQ(s->cellFormat(15, Col("F")), b.blue);
  EXPECT_EQ(Str(s, 15, Col("H")), u"휴일근무");
  EXPECT_EQ(s->cellFormat(15, Col("H")), b.centred);
  EXPECT_EQ(s->readNum(15, Col("I")), 3);
  EXPECT_EQ(s->cellFormat(15, Col("I")), b.red);
  EXPECT_EQ(s->readNum(15, Col("J")), 2);
  EXPECT_EQ(s->cellFormat(15, Col("J")), b.red);
  EXPECT_EQ(Str(s, 15, Col("K")), u"");
  EXPECT_EQ(s->readNum(15, Col("L")), 0);
  EXPECT_EQ(s->cellFormat(15, Col("L")), b.centred);
  EXPECT_EQ(Str(s, 15, Col("M")), u"");
  EXPECT_EQ(s->readNum(15, Col("N")), 1);
  EXPECT_EQ(s->cellFormat(15, Col("N")), b.red);
  EXPECT_EQ(s->readNum(15, Col("P")), 3);
  EXPECT_EQ(s->readNum(15, Col("V")), 4);
  EXPECT_EQ(s->cellFormat(15, Col("V")), b.blue);
  EXPECT_EQ(s->cellFormat(15, Col("W")), b.centred);
  EXPECT_EQ(std::u16string(s->readFormula(15, Col("AC"))),
            u"(P16+R16)*$N$2+(O16-P16+Q16-R16)*$O$2+N16+Y16*$P$2+I16*$Q$2");
  EXPECT_EQ(s->cellFormat(15, Col("AC")), b.blue);  // 60 + 1 header file
  EXPECT_EQ(s->cellType(15, Col("AD")), CellType::Empty);

  EXPECT_EQ(GfxWriteWorkReportUserLog(s, 30, 3, 1, u"r", nullptr, b.centred, b.left, b.red, b.green, b.blue), 3);
  EXPECT_EQ(GfxWriteWorkReportUserLog(nullptr, 30, 3, 1, u"r", &u, b.centred, b.left, b.red, b.green, b.blue), 3);
  EXPECT_EQ(s->lastRow(), 16);
}

// A per-user-and-day summary starts at 00:00 of its day: the late-night label of that day.
TEST(WorkReportUserRows, DaySummaryFromDayText) {
  WorkReportBook b;
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr));
  std::map<TCHAR*, commit_user_s*, cmp_str_nocase> users;
  commit_log_s item{};
  item.seq = 1;
  item.commit_time = Time(2024, 1, 3, 3, 14, 7);
  item.sources_modified = 1;
  StrUpdateUsersCommitCount(&users, u"repo", u"kim@example.com_2024-01-03", u"kim", u"kim@example.com",
                            u"2024-01-03", 0, &item);
  ASSERT_EQ(users.size(), 1u);
  commit_user_s* u = users.begin()->second;
  GfxWriteWorkReportUserLog(b.commits, WORK_REPORT_FIRST_DAY_ROW, 0, 1, u"repo", u, b.centred, b.left, b.red,
                            b.green, b.blue);
  EXPECT_EQ(Str(b.commits, 15, Col("E")), u"2024-01-03");
  EXPECT_EQ(Str(b.commits, 15, Col("F")), u"수");
  EXPECT_EQ(Str(b.commits, 15, Col("H")), u"심야");
  EXPECT_EQ(b.commits->cellFormat(15, Col("H")), b.red);
  EXPECT_EQ(b.commits->readNum(15, Col("P")), 1);
  StrFreeCommitUserMap(&users, 1);
}

// What a spreadsheet program sees of the rows: values, font colours, borders,
// formulas (an .xls shows their cached value 0 through xlrd).
class WorkReportRowsReadBack : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkReportRowsReadBack, ValuesColoursFormulas) {
  const bool xls = std::string(GetParam()) == "xls";
  const std::string dir = korvath::testing::MakeTempDir("rows");
  const std::string path = dir + "/rows." + GetParam();
  WorkReportBook b;
  ASSERT_TRUE(WorkReportBookCreate(&b, nullptr, nullptr, std::u16string(path.begin(), path.end()).c_str()));
  commit_log_s head{};
  head.seq = 1;
  head.commit_time = Time(2024, 1, 7, 0, 20, 15);  // Sunday evening
  head.documents_added = 11;
  commit_log_s second = head;
  second.seq = 2;
  WriteItem(b, b.weekly, 4, &head, 100, 1.5);
  WriteItem(b, b.weekly, 5, &second, 75, 0);
  commit_user_s u = User(905, 1840);
  u.commit_count = 2;
  GfxWriteWorkReportUserLog(b.commits, 4, 0, 1, u"repo", &u, b.centred, b.left, b.red, b.green, b.blue);

  ASSERT_TRUE(b.book->saveUtf8(path));
  const BookDump d = Dump(path);
  ASSERT_TRUE(d.ok);
  const std::string W = "주간업무보고!", C = "사용자별_커밋!";
  struct Expect {
    std::string cell, kind, value, colour, border, align;
  } cells[] = {
      {W + "A5", "n", "1", "-", "8", "center"},
      {W + "E5", "s", "2024-01-07 20:15:00", "-", "8", "center"},
      {W + "F5", "s", "일", "10", "10", "center"},
      {W + "G5", "s", "휴일야근", "12", "12", "center"},
      {W + "D5", "s", "kim@example.com", "-", "8", "left"},
      {W + "AA5", "n", "11", "10", "10", "center"},
      {W + "AL5", "f", "=(Y5+AB5)*$T$2+(X5+AA5)*$U$2+AD5+AI5*$V$2", "10", "10", "center"},
      {W + "I6", "n", "2", "10", "10", "center"},
      {W + "Q6", "n", "75", "12", "12", "center"},
      {W + "AA6", "n", "0", "-", "8", "center"},
      {W + "AL6", "f", "=(Y6+AB6)*$T$2+(X6+AA6)*$U$2+AD6+AI6*$V$2", "-", "8", "center"},
      {C + "G5", "s", "9:05~18:40(9:35)", "-", "8", "center"},
      {C + "H5", "s", "휴일근무", "-", "8", "center"},
      {C + "I5", "n", "2", "10", "10", "center"},
      {C + "AC5", "f", "=(P5+R5)*$N$2+(O5-P5+Q5-R5)*$O$2+N5+Y5*$P$2+I5*$Q$2", "-", "8", "center"},
  };
  for (const Expect& e : cells) {
    const CellDump& c = d.at(e.cell);
    const bool formula = e.kind == "f";
    EXPECT_EQ(c.kind + "|" + c.value + "|" + c.fontColour + "|" + c.border + "|" + c.align,
              (xls && formula ? "n" : e.kind) + "|" + (xls && formula ? "0" : e.value) + "|" + e.colour + "|" +
                  e.border + "|" + e.align)
        << e.cell;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkReportRowsReadBack, ::testing::Values("xlsx", "xls"));

}  // namespace
