// The grid edits' rules without a window: the editable cells per grid, the
// values typed rates, intervals and split values become, the texts of the
// warnings, and the grid menus' sub-menus and buy quantities.
#include "holding_edits.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/base/codepage.h"

namespace {

using namespace talvoro;

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

TEST(HoldingEdits, EditableCellsPerGrid) {
  // The answer has three values: 1 lets the cell be edited, 0 refuses it, and -1 means the rule
  // does not decide for this grid. The individual flag makes a difference in columns 16 and 17 of
  // the holdings grids; it does not open cells such as 18 or 31.
  struct Case {
    UINT grid;
    int item;
    bool individual;
    int editable;
  } cases[] = {
      // The market grid: 자동, 감시, 코멘트, 알람, 알람율, 알람형태 only.
      {kGridMarket, 6, false, 1},
      {kGridMarket, 11, false, 1},
      {kGridMarket, 13, false, 1},
      {kGridMarket, 19, false, 1},
      {kGridMarket, 20, false, 1},
      {kGridMarket, 21, false, 1},
      {kGridMarket, 7, false, 0},
      {kGridMarket, 43, true, 0},
      {kGridMarket, 22, false, 0},
      // Holdings grids: memo to minimum profit; interval and split value
      // only with the individual settings.
      {kGridHoldings, 6, true, 0},
      {kGridHoldings, 7, false, 1},
      {kGridHoldings, 15, false, 1},
      {kGridHoldings, 16, false, 0},
      {kGridHoldings, 16, true, 1},
      {kGridHoldings, 17, false, 0},
      {kGridHoldings, 17, true, 1},
      {kGridHoldings, 18, true, 0},
      {kGridHoldings, 31, true, 0},
      {kGridOrders, 14, false, 1},
      {kGridOrders, 17, true, 1},
      {kGridHoldings3, 9, false, 1},
      {kGridHoldings3, 42, false, 0},
      // Grid 1215: auto trade, cut rate, minimum profit and range text.
      {kGridInvestorHoldings, 8, false, 1},
      {kGridInvestorHoldings, 14, false, 1},
      {kGridInvestorHoldings, 15, false, 1},
      {kGridInvestorHoldings, 18, false, 1},
      {kGridInvestorHoldings, 9, false, 0},
      {kGridInvestorHoldings, 7, false, 0},
      {kGridInvestorHoldings, 16, false, 0},
      {kGridInvestorHoldings, 17, true, 1},
      // Others are left alone.
      {kGridSplitAccount, 14, true, -1},
      {kGridInvestorTrades, 6, true, -1},
      {1214, 7, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridCellEditable(c.grid, c.item, c.individual), c.editable) << c.grid << " item " << c.item;
}

TEST(HoldingEdits, TypedCutRates) {
  // A negative rate at or above the current profit is asked about and kept as typed, even where it
  // would otherwise be corrected: -0.2 at a profit of -1 stays -0.2, but at a profit of 1 it
  // becomes -0.5. Being equal counts as above, so -5 at -5 asks while -5 at -4.9 does not.
  // Not-a-number ends at -100 like 0 does.
  struct Case {
    double typed, profit;
    double value;
    bool ask;
  } cases[] = {
      {3, 1, -3, false},        // positive: negated
      {0, 1, -100, false},      // 0 and below -100: -100
      {-150, 1, -100, false},   //
      {-0.2, 1, -0.5, false},   // closer to 0 than 0.5: -0.5
      {-0.5, 1, -0.5, false},   //
      {-7.5, -10, -7.5, true},  // at or above the profit: asked, kept as typed
      {-0.2, -1, -0.2, true},   //
      {-5, -5, -5, true},       //
      {-5, -4.9, -5, false},    //
      {std::numeric_limits<double>::quiet_NaN(), 0, -100, false},
  };
  for (const Case& c : cases) {
    const cut_rate_edit_s e = CutRateEdit(c.typed, c.profit);
    EXPECT_DOUBLE_EQ(e.value, c.value) << c.typed << " at " << c.profit;
    EXPECT_EQ(e.ask, c.ask) << c.typed << " at " << c.profit;
  }
}

TEST(HoldingEdits, TypedMinimumProfitsIntervalsAndSplitValues) {
  // From 1 upwards the rate is kept, even below the current profit, as 1 at a profit of 5 shows.
  // Below 1, a rate at or under the profit is an error and one above it is asked about: 0.5 at 2
  // fails, 0.9 at 0.2 asks.
  EXPECT_EQ(TakeRateEdit(1, 5), take_rate_edit::keep);
  EXPECT_EQ(TakeRateEdit(7.5, 20), take_rate_edit::keep);
  EXPECT_EQ(TakeRateEdit(0.5, 2), take_rate_edit::error);  // below the profit: would sell at once
  EXPECT_EQ(TakeRateEdit(0.5, 0.5), take_rate_edit::error);
  EXPECT_EQ(TakeRateEdit(-3, -10), take_rate_edit::ask);  // out of a big loss
  EXPECT_EQ(TakeRateEdit(0.9, 0.2), take_rate_edit::ask);

  // A typed value below 1 is replaced by the default without its sign, and the outcome is held
  // between 1 and 100: 0 with default -3 gives 3, 0.5 with default 250 gives 100, and 0 with
  // default 0.3 gives 1.
  struct Interval {
    double typed, deflt, stored;
  } intervals[] = {{250, 2, 100}, {0, 0.3, 1}, {0, -3, 3}, {0.5, 250, 100}, {1, 2, 1}, {7.5, 2, 7.5}};
  for (const Interval& c : intervals)
    EXPECT_DOUBLE_EQ(StepIntervalEdit(c.typed, c.deflt), c.stored) << c.typed << " / " << c.deflt;

  // Here the limit is 2. A smaller value is replaced by the amount without its sign, but by no
  // less than 2: 1.9 with amount 1 gives 2. There is no upper cap at 100, so 500,000 goes through.
  struct Split {
    double typed, amount, stored;
  } splits[] = {{1, 0, 2}, {1, 500000, 500000}, {0, -30, 30}, {1.9, 1, 2}, {2, 500000, 2}, {50, 0, 50}};
  for (const Split& c : splits)
    EXPECT_DOUBLE_EQ(SplitValueEdit(c.typed, c.amount), c.stored) << c.typed << " / " << c.amount;
}

TEST(HoldingEdits, WarningTexts) {
  // Rates are printed with one decimal, so -2 reads -2.0.
  EXPECT_EQ(U(CutRateQuestionText(-2, -5)),
            "손절률(-2.0%)이 현재 수익률(-5.0%)보다 높아서, \n바로 매도(Sell)될 수 있습니다.\n-------\n현재 수익 : "
            "-5.0%\n손절 처리 : -2.0%\n-------\n정말로 손절처리 할까요?.\n\n[예]를 누르면, 손절값이 적용됩니다");
  EXPECT_EQ(U(TakeRateErrorText(0.5, 2)),
            "[설정 에러]\n최저 기준이익 0.5% 설정은 현이익(2.0%) 보다 낮아서,\n바로 매도될 가능성이 있습니다.\n"
            "---------\n* 자동 손절되지 않도록, 현재 이익보다 낮게 설정할 수 없습니다.\n");
  const std::string question = U(TakeRateQuestionText(-3, -10));
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text.
  EXPECT_EQ(question.rfind("[주의 필요]\n최저 기준이익을 -3.0%(1% 미만)로 설정했는데, 맞나요?\n", 0), 0u);
  EXPECT_NE(question.find("* 현재 수익률 : -10.0%(세금, 수수료 미공제)\n"), std::string::npos);
  EXPECT_NE(question.find("큰 손실에서 탈피하기 위해서 -3.0%로 설정하시겠습니까?\n"), std::string::npos);
  EXPECT_EQ(U(StopLossOptionsNoticeText(true, 3)), "보유 종목의 [스탑로스 옵션] *개별 설정* (3개)되었습니다.");
  EXPECT_EQ(U(StopLossOptionsNoticeText(false, 0)), "보유 종목의 [스탑로스 옵션] *전체 설정* (0개)되었습니다.");
  // The text shows the old cut rate, -3.0, next to the -100 that replaces it.
  EXPECT_EQ(U(RepairResetText(u"삼성전자", u"005930", -4, -3, 5)),
            ">> 손절률.오류.리셋 (삼성전자[005930] 현수익률=[-4.0], 손절률=[-3.0 -> -100으로 변경], 익절률=[5.0])\r\n");
  EXPECT_EQ(U(RepairListItem(2, u"가", -100, 7.5)), "[2:가/L:-100.0, P:7.5] ");
}

TEST(HoldingEdits, GridMenusAndTheirBuyQuantities) {
  struct Grid {
    // A menu number of -1 means the grid has no menu, and GridHasMenu must agree with it for each
    // grid.
    UINT grid;
    int menu;
  } grids[] = {{kGridMarket, 10}, {kGridHoldings, 4},        {kGridInvestorHoldings, 10}, {kGridSplitAccount, 10},
               {kGridOrders, -1}, {kGridInvestorTrades, -1}, {kGridHoldings3, -1},        {1214, -1}};
  for (const Grid& g : grids) {
    EXPECT_EQ(GridMenuOf(g.grid), g.menu) << g.grid;
    EXPECT_EQ(GridHasMenu(g.grid), g.menu >= 0) << g.grid;
  }
  // Both divide 500,000 by the price, but the market menu works in whole numbers. It cuts the
  // price first, so 250000.9 counts as 250000 and gives 2, and 0.5 counts as no price and gives 1.
  // Its result is also at least 1, as 600,000 shows. The holdings menu uses the price as it is and
  // keeps the fraction.
  struct Quantity {
    double price, market, holding;
  } quantities[] = {
      {0, 1, 1},
      {-5, 1, 1},
      {0.5, 1, 1000000},
      {1, 500000, 500000},
      {71500, 6, 500000.0 / 71500},
      {600000, 1, 500000.0 / 600000},
      {250000.9, 2, 500000 / 250000.9},
  };
  for (const Quantity& q : quantities) {
    EXPECT_DOUBLE_EQ(MarketMenuQuantity(q.price), q.market) << q.price;
    EXPECT_DOUBLE_EQ(HoldingMenuQuantity(q.price), q.holding) << q.price;
  }
}

}  // namespace
