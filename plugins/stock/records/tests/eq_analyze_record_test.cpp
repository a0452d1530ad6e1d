// The statistics and detail rows: nineteen cells in column order with their
// formats, colours and backgrounds, and the code cell's button.
#include "eq_analyze_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "my_report_items.h"
#include "test_helpers.h"

namespace {

using korvath::testing::U;
using namespace talvoro;

constexpr COLORREF kNone = XTP_REPORT_COLOR_DEFAULT;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kLowestBack = 0x9FE7F9;
constexpr COLORREF kHighestBack = 0xA4CBFF;

struct RowDelete {
  void operator()(CStockEqAnalyzeRecord* p) const { delete p; }
};
using Row = std::unique_ptr<CStockEqAnalyzeRecord, RowDelete>;

struct Args {
  LPCTSTR code = u"005930";
  int32_t keep = 3, spent = 31;
  double current = 2.26, average = -1.04, lowest = -7.5, highest = 12.35;
};

Row Make(const Args& a) {
  return Row(new CStockEqAnalyzeRecord(7, 12, 3, u"골든크로스", a.code, u"삼성전자", u"2026-11-02", u"2026-11-20",
                                       a.keep, a.spent, 2, 1, a.current, a.average, a.lowest, a.highest, 71200, 69625,
                                       70800));
}

std::string Caption(CXTPReportRecord& row, int cell) {
  return U(std::u16string(row.GetItem(cell)->GetCaption(nullptr)));
}

TEST(StockEqAnalyzeRecord, CellsInColumnOrder) {
  Row row = Make(Args{});
  ASSERT_EQ(row->GetItemCount(), kEqCellCount);
  struct Cell {
    int index;
    const char* caption;
    COLORREF text = kNone;
    COLORREF back = kNone;
  } cells[] = {
      {kEqCellBlank, ""},
      {kEqCellNumber, "7"},
      {kEqCellCode, "005930"},
      {kEqCellTitle, "삼성전자"},
      {kEqCellBuyDate, "2026-11-02"},
      {kEqCellSellDate, "2026-11-20"},
      {kEqCellKeepDays, "3", kRed},
      {kEqCellBuyPrice, "69,625"},
      {kEqCellBuyCount, "2"},
      {kEqCellCurPrice, "71,200"},
      {kEqCellSpentDays, "31", kRed},
      {kEqCellCurRate, "2.3%", kRed},
      {kEqCellSellPrice, "70,800"},
      {kEqCellSellCount, "1"},
      {kEqCellAverageRate, "-1.0%", kBlue},
      {kEqCellLowestRate, "-7.5%", kBlue, kLowestBack},
      {kEqCellHighestRate, "12.3%", kRed, kHighestBack},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE("cell " + std::to_string(c.index));
    EXPECT_EQ(Caption(*row, c.index), c.caption);
    EXPECT_EQ(row->GetItem(c.index)->GetTextColor(), c.text);
    EXPECT_EQ(row->GetItem(c.index)->GetBackgroundColor(), c.back);
  }
  EXPECT_EQ(row->GetOptionsValue(kEqCellCondition), 12u);
  EXPECT_EQ(row->GetOptionsValue(kEqCellState), 3u);
  // The figures are the framework's numbers with the grey colour argument.
  for (int index :
       {kEqCellNumber, kEqCellBuyPrice, kEqCellBuyCount, kEqCellCurPrice, kEqCellSellPrice, kEqCellSellCount})
    EXPECT_NE(dynamic_cast<CMyReportRecordItemNumber*>(row->GetItem(index)), nullptr) << index;

  CXTPReportRecordItem* code = row->GetItem(kEqCellCode);
  ASSERT_TRUE(code->HasItemControls());
  ASSERT_EQ(code->GetItemControls()->GetSize(), 1);
  CXTPReportRecordItemControl* button = code->GetItemControls()->GetAt(0);
  EXPECT_EQ(U(std::u16string(button->GetCaption())), "정보");
  EXPECT_EQ(button->GetIconIndex(), kEqInfoButtonIcon);
  EXPECT_EQ(button->GetSize().cx, 26);
  EXPECT_EQ(button->GetSize().cy, 0);
  EXPECT_EQ(button->GetAlignment(), 2);
  EXPECT_EQ(button->GetFlags(), 1);
}

TEST(StockEqAnalyzeRecord, ColourRulesAtTheirBounds) {
  struct Case {
    int32_t keep, spent;
    double current, average, lowest, highest;
    COLORREF keepC, spentC, currentC, averageC, lowestC, highestC;
  } cases[] = {
      {0, 30, 0, 0, 0, 0, kBlack, kBlue, kBlue, kBlack, kBlue, kBlue},
      {1, 0, 0.01, 0.01, 0.01, 0.01, kRed, kBlue, kRed, kRed, kRed, kRed},
      {-2, 365, -0.01, -0.01, -0.01, -0.01, kBlack, kRed, kBlue, kBlue, kBlue, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keep) + "/" + std::to_string(c.spent));
    Args a;
    a.keep = c.keep;
    a.spent = c.spent;
    a.current = c.current;
    a.average = c.average;
    a.lowest = c.lowest;
    a.highest = c.highest;
    Row row = Make(a);
    EXPECT_EQ(row->GetItem(kEqCellKeepDays)->GetTextColor(), c.keepC);
    EXPECT_EQ(row->GetItem(kEqCellSpentDays)->GetTextColor(), c.spentC);
    EXPECT_EQ(row->GetItem(kEqCellCurRate)->GetTextColor(), c.currentC);
    EXPECT_EQ(row->GetItem(kEqCellAverageRate)->GetTextColor(), c.averageC);
    EXPECT_EQ(row->GetItem(kEqCellLowestRate)->GetTextColor(), c.lowestC);
    EXPECT_EQ(row->GetItem(kEqCellHighestRate)->GetTextColor(), c.highestC);
  }
}

TEST(StockEqAnalyzeRecord, StatisticsRowWithoutCodeHasNoButton) {
  for (LPCTSTR code : {static_cast<LPCTSTR>(nullptr), u""}) {
    Args a;
    a.code = code;
    Row row = Make(a);
    EXPECT_EQ(Caption(*row, kEqCellCode), "");
    EXPECT_FALSE(row->GetItem(kEqCellCode)->HasItemControls());
  }
  // A statistics row: numbered from 0, the "no condition" number -1 kept.
  Row row(new CStockEqAnalyzeRecord(0, -1, 1, u"*조건식 없음", nullptr, nullptr, nullptr, nullptr, 0, 0, 4, 0, 0, 0, 0,
                                    0, 0, 0, 0));
  EXPECT_EQ(Caption(*row, kEqCellNumber), "0");
  EXPECT_EQ(row->GetOptionsValue(kEqCellCondition), 0xFFFFFFFFu);
  EXPECT_EQ(Caption(*row, kEqCellTitle), "");
  EXPECT_EQ(Caption(*row, kEqCellBuyCount), "4");
}

}  // namespace
