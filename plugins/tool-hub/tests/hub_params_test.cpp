// The one-shot tools' parameter texts without windows: the weekly base date,
// the name-card and cell-merge entries and the attendance placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "tool_params.h"

namespace {

using siltra::CellMergeParams;
using siltra::NameCardParams;

SYSTEMTIME Day(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(min);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

std::string Ymd(const SYSTEMTIME& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  return buf;
}

TEST(HubWeeklyBaseDate, LastSaturdayBeforeTodayAtTodaysTime) {
  struct Case {
    SYSTEMTIME today;
    const char* base;
  } cases[] = {
      {Day(2026, 12, 27, 9, 15), "2026-12-26 09:15"},   // Sunday: the day before
      {Day(2026, 12, 26, 18, 5), "2026-12-19 18:05"},   // Saturday: a week earlier
      {Day(2026, 12, 30, 23, 59), "2026-12-26 23:59"},  // Wednesday
      {Day(2027, 1, 1, 8, 0), "2026-12-26 08:00"},      // Friday, over the year
      {Day(2024, 3, 1, 12, 0), "2024-02-24 12:00"},     // Friday after a leap day
  };
  for (const Case& c : cases) {
    const SYSTEMTIME base = siltra::WeeklyBaseDate(c.today);
    EXPECT_EQ(Ymd(base), c.base) << Ymd(c.today);
    EXPECT_EQ(siltra::WeekdayOf(base), 6) << Ymd(c.today);
    EXPECT_EQ(base.wDayOfWeek, 6);
  }
}

TEST(HubWeeklyBaseDate, AddDaysCrossesMonthsAndYears) {
  EXPECT_EQ(Ymd(siltra::AddDays(Day(2026, 12, 26, 7, 30), 7)), "2027-01-02 07:30");
  EXPECT_EQ(Ymd(siltra::AddDays(Day(2024, 2, 28), 1)), "2024-02-29 00:00");
  EXPECT_EQ(Ymd(siltra::AddDays(Day(2023, 2, 28), 1)), "2023-03-01 00:00");
  EXPECT_EQ(Ymd(siltra::AddDays(Day(2026, 1, 1), -1)), "2025-12-31 00:00");
}

TEST(HubParamEntries, CutAtSemicolonsBlanksSkippedEmptyLeftOutLongCut) {
  const std::u16string longValue(400, u'x');
  const auto entries = siltra::SplitToolParams(u"  a = 1 ;;  ; b=  two words ;c;" + std::u16string(u"d=") + longValue);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, u"a");
  EXPECT_EQ(entries[0].value, u"1 ");
  EXPECT_TRUE(entries[0].hasValue);
  EXPECT_EQ(entries[1].value, u"two words ");
  EXPECT_EQ(entries[2].key, u"c");
  EXPECT_FALSE(entries[2].hasValue);
  EXPECT_EQ(entries[3].key.size() + 1 + entries[3].value.size(), siltra::kToolEntryMax);
}

TEST(HubNameCardParams, KeysValuesAndDefaults) {
  struct Case {
    const char16_t* text;
    NameCardParams want;
  };
  NameCardParams defaults;
  NameCardParams full;
  full.designFile = u"C:\\cards\\d.svg";
  full.workbook = u"C:\\cards\\book.xlsx";
  full.keywordRow = 1;
  full.dataRow = 5;
  full.dataColumn = 0;
  full.filePerName = true;
  full.imageGap = 240;
  full.spacing[0] = 3;
  full.spacing[1] = 2;
  full.spacing[2] = 1;
  full.englishPhone = 1;
  full.lineSpacing = 135.5;
  NameCardParams zeros;  // zero and negative values where the rules floor or replace them
  zeros.keywordRow = 0;
  zeros.dataRow = 0;
  zeros.dataColumn = 0;
  zeros.imageGap = 180;
  zeros.spacing[0] = zeros.spacing[1] = zeros.spacing[2] = 1;
  zeros.englishPhone = 0;
  zeros.lineSpacing = 0;
  NameCardParams bare;
  bare.workbook = u"C:\\cards\\only.xlsx";
  NameCardParams unticked;  // '?' rows match nothing, a '?' path names nothing
  unticked.dataRow = 9;
  const Case cases[] = {
      {u"", defaults},
      {u" 명함.디자인=C:\\cards\\d.svg  ; 명함.엑셀= C:\\cards\\book.xlsx ; 키워드.행=2; 자료.시작.행=6; "
       u"자료.시작.열=1; 이름별 파일 생성=1; 이미지 모으기(Y 간격)=240; 한글 2자 이름 공백수=3; "
       u"한글 3자 이름 공백수=2; 한글 4자 이름 공백수=1; 영어.전화.0.숨김=1; 줄.간격(%)=135.5; 모르는.키=5",
       full},
      {u"키워드.행=0;자료.시작.행=0;자료.시작.열=-3;이미지 모으기(Y 간격)=0;한글 2자 이름 공백수=0;"
       u"한글 3자 이름 공백수=-1;한글 4자 이름 공백수=abc;영어.전화.0.숨김=-2;줄.간격(%)=-10",
       zeros},
      {u"C:\\cards\\only.xlsx", bare},
      {u"?명함.엑셀=C:\\x.xlsx; ?C:\\y.xlsx; 자료.시작.행=10", unticked},
  };
  for (const Case& c : cases) {
    const NameCardParams p = siltra::ParseNameCardParams(c.text);
    const std::string label = platform::WideToUtf8(c.text);
    EXPECT_EQ(p.designFile, c.want.designFile) << label;
    EXPECT_EQ(p.workbook, c.want.workbook) << label;
    EXPECT_EQ(p.keywordRow, c.want.keywordRow) << label;
    EXPECT_EQ(p.dataRow, c.want.dataRow) << label;
    EXPECT_EQ(p.dataColumn, c.want.dataColumn) << label;
    EXPECT_EQ(p.filePerName, c.want.filePerName) << label;
    EXPECT_EQ(p.imageGap, c.want.imageGap) << label;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.spacing[i], c.want.spacing[i]) << label << " spacing " << i;
    EXPECT_EQ(p.englishPhone, c.want.englishPhone) << label;
    EXPECT_DOUBLE_EQ(p.lineSpacing, c.want.lineSpacing) << label;
  }
}

TEST(HubNameCardParams, TheBuiltInTextReadsAsItsEntriesSay) {
  const NameCardParams p = siltra::ParseNameCardParams(siltra::kNameCardDefaultParams);
  EXPECT_FALSE(p.designFile.empty());
  EXPECT_FALSE(p.workbook.empty());
  EXPECT_EQ(p.dataRow, 5);
  EXPECT_EQ(p.dataColumn, 0);
  EXPECT_DOUBLE_EQ(p.lineSpacing, 120);
  EXPECT_EQ(p.englishPhone, 1);
  EXPECT_EQ(p.spacing[0], 3);
  EXPECT_EQ(p.spacing[1], 2);
  EXPECT_EQ(p.spacing[2], 1);
  EXPECT_FALSE(p.filePerName);
  EXPECT_EQ(p.imageGap, 180);
  EXPECT_EQ(p.keywordRow, -1);
}

TEST(HubCellMergeParams, ColumnsByLetterStartRowAndWorkbook) {
  struct Case {
    const char16_t* text;
    std::vector<int> columns;
    int startRow;
    const char16_t* workbook;
  } cases[] = {
      {u"작업.열=A B", {0, 1}, 2, u""},
      {u"작업.열=a,c", {0, 2}, 2, u""},
      {u"작업.열=AA", {0, 0}, 2, u""},
      {u"작업.열=z1 Q-", {25, 16}, 2, u""},
      {u"엑셀파일= C:\\m.xlsx  ; 시작.행=3; 작업.열=B", {1}, 2, u"C:\\m.xlsx"},
      {u"C:\\bare.xlsx;시작.행=0", {}, 0, u"C:\\bare.xlsx"},
      {u"?엑셀파일=C:\\no.xlsx; ?시작.행=9", {}, 2, u""},
      {u"", {}, 2, u""},
  };
  for (const Case& c : cases) {
    const CellMergeParams p = siltra::ParseCellMergeParams(c.text);
    const std::string label = platform::WideToUtf8(c.text);
    EXPECT_EQ(p.columns, c.columns) << label;
    EXPECT_EQ(p.startRow, c.startRow) << label;
    EXPECT_EQ(p.workbook, c.workbook) << label;
  }
  // At most 100 columns.
  const CellMergeParams many = siltra::ParseCellMergeParams(u"작업.열=" + std::u16string(150, u'C'));
  ASSERT_EQ(many.columns.size(), siltra::kMergeColumnsMax);
  EXPECT_EQ(many.columns.back(), 2);
  const CellMergeParams builtIn = siltra::ParseCellMergeParams(siltra::kCellMergeDefaultParams);
  EXPECT_EQ(builtIn.columns, (std::vector<int>{0, 1}));
  EXPECT_EQ(builtIn.startRow, 2);
}

TEST(HubAttendancePlaceholders, MonthYearAndStartTime) {
  const SYSTEMTIME base = Day(2027, 3, 6);
  const SYSTEMTIME now = Day(2027, 3, 9, 7, 8, 9);
  EXPECT_EQ(siltra::ReplaceAttendancePlaceholders(u"ERP엑셀=근태_${Y}년${MONTH}월_${M}_${y}; 결과파일=r_${DATE}.xlsx",
                                                  base, now),
            u"ERP엑셀=근태_2027년3월_3_27; 결과파일=r_20270309_070809.xlsx");
  EXPECT_EQ(siltra::ReplaceAttendancePlaceholders(u"${y}${y} ${M}", Day(2005, 11, 1), now), u"55 11");
  EXPECT_EQ(siltra::ReplaceAttendancePlaceholders(u"no ${X} here", base, now), u"no ${X} here");
}

}  // namespace
