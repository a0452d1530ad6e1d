// The recommendation and member rows: cells in column order with their
// formats and colours, and the name cell's buttons by index, approval,
// state and manager flag.
#include "cafe_records.h"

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

template <typename T>
struct HeapDelete {
  void operator()(T* p) const { delete p; }
};
using Row = std::unique_ptr<CCafeStockRecord, HeapDelete<CCafeStockRecord>>;

std::string Caption(CXTPReportRecord& row, int cell) {
  return U(std::u16string(row.GetItem(cell)->GetCaption(nullptr)));
}

// "caption/id/width ..." of a cell's buttons.
std::string Buttons(CXTPReportRecord& row, int cell) {
  CXTPReportRecordItem* item = row.GetItem(cell);
  if (!item->HasItemControls()) return "";
  std::string out;
  CXTPReportRecordItemControls* controls = item->GetItemControls();
  for (int i = 0; i < controls->GetSize(); ++i) {
    CXTPReportRecordItemControl* c = controls->GetAt(i);
    if (!out.empty()) out += ' ';
    out += U(std::u16string(c->GetCaption())) + "/" + std::to_string(c->GetIconIndex()) + "/" +
           std::to_string(c->GetSize().cx);
    EXPECT_EQ(c->GetSize().cy, 0);
    EXPECT_EQ(c->GetAlignment(), 2);
    EXPECT_EQ(c->GetFlags(), 1);
  }
  return out;
}

struct Args {
  int index = 31, group = 7, state = 1, market = 'K', interest = 1, approved = 1;
  const char* country = "KR";
  double change = 1.26, profit = 2.34, closing = -1.5, daily = 0.44;
  BYTE manager = 0;
};

Row Make(const Args& a) {
  return Row(new CCafeStockRecord(a.index, a.group, a.state, a.country, a.market, u"005930", u"삼성전자", 3, a.interest,
                                  12, 30, 71200.456, 70000.5, 20, 8, 15, 73500.256, -5, 66500.404, u"제목",
                                  u"실적 개선", u"", 40, u"김전문", 5, u"2026-12-01", u"", nullptr, a.approved,
                                  a.change, a.profit, a.closing, a.daily, 99, -300, a.manager));
}

TEST(CafeStockRecord, CellsInColumnOrder) {
  Row row = Make(Args{});
  ASSERT_EQ(row->GetItemCount(), kCafeCellTotal);
  struct Cell {
    int index;
    const char* caption;
    COLORREF text = kNone;
    COLORREF back = kNone;
  } cells[] = {
      {kCafeCellBlank, ""},
      {kCafeCellIndex, "31"},
      {kCafeCellCountry, "KR"},
      {kCafeCellMarket, "K"},
      {kCafeCellCode, "005930"},
      {kCafeCellName, "삼성전자"},
      {kCafeCellRecPrice, "70,001"},
      {kCafeCellCloseProfit, "-1.5%", kBlue, 0x9FE7F9},
      {kCafeCellPrice, "71,200", kNone, 0xE2E2E2},
      {kCafeCellChangeRate, "1.3 %", kRed},
      {kCafeCellProfit, "2.3%", kRed, 0x9FE7F9},
      {kCafeCellDaysPassed, "12"},
      {kCafeCellDaysToFinish, "30"},
      {kCafeCellDailyProfit, "0.4%", kRed, 0xA4CBFF},
      {kCafeCellTarget1, "8%"},
      {kCafeCellTarget2, "15%"},
      {kCafeCellTakePrice, "73,500"},
      {kCafeCellCutRate, "-5%"},
      {kCafeCellCutPrice, "66,500"},
      {kCafeCellBuyReason, "실적 개선"},
      {kCafeCellSellReason, ""},
      {kCafeCellWeight, "20%"},
      {kCafeCellAuthorIndex, "40"},
      {kCafeCellAuthorName, "김전문"},
      {kCafeCellLikes, "5"},
      {kCafeCellRecDate, "2026-12-01"},
      {kCafeCellSellDate, ""},
      {kCafeCellPrevDiff, "-300"},
      {kCafeCellApproved, "1"},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE("cell " + std::to_string(c.index));
    EXPECT_EQ(Caption(*row, c.index), c.caption);
    EXPECT_EQ(row->GetItem(c.index)->GetTextColor(), c.text);
    EXPECT_EQ(row->GetItem(c.index)->GetBackgroundColor(), c.back);
  }
  EXPECT_EQ(row->GetOptionsValue(kCafeCellGroup), 7u);
  EXPECT_EQ(row->GetOptionsValue(kCafeCellState), 1u);
  EXPECT_EQ(row->GetOptionsValue(kCafeCellBuySell), 3u);
  EXPECT_EQ(row->GetCheckValue(kCafeCellInterest), 1);
  EXPECT_EQ(Buttons(*row, kCafeCellBuyReason), ".../0/22");
  EXPECT_EQ(Buttons(*row, kCafeCellSellReason), ".../0/22");
  EXPECT_EQ(row->m_pStock, nullptr);
}

TEST(CafeStockRecord, ButtonsByIndexApprovalStateAndManager) {
  struct Case {
    int index, approved, state;
    BYTE manager;
    const char* name;
    bool reasonButtons;
  } cases[] = {
      {31, 1, 1, 1, "매도/2/27 인증/5/27", true},
      {31, 1, 1, 0, "매수10/1/42 인증/5/27", true},
      {31, 1, 2, 1, "재매수/3/38 인증/5/27", true},
      {31, 1, 2, 0, "결과/4/27 인증/5/27", true},
      {31, 0, 1, 1, "인증/5/27", false},  // not approved
      {31, 2, 1, 0, "인증/5/27", false},
      {0, 1, 1, 1, "인증/5/27", false},  // a summary row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Args a;
    a.index = c.index;
    a.approved = c.approved;
    a.state = c.state;
    a.manager = c.manager;
    Row row = Make(a);
    EXPECT_EQ(Buttons(*row, kCafeCellName), c.name);
    EXPECT_EQ(row->GetItem(kCafeCellBuyReason)->HasItemControls(), c.reasonButtons);
    EXPECT_EQ(row->GetItem(kCafeCellSellReason)->HasItemControls(), c.reasonButtons);
  }
  // The summary row has no check box in its interest cell: an empty text.
  Args summary;
  summary.index = 0;
  Row row = Make(summary);
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemCheck*>(row->GetItem(kCafeCellInterest)), nullptr);
  EXPECT_EQ(Caption(*row, kCafeCellInterest), "");
  EXPECT_NE(dynamic_cast<CMyReportRecordItemCheck*>(Make(Args{})->GetItem(kCafeCellInterest)), nullptr);
}

TEST(CafeStockRecord, MarketDecimalsSignAndProfitColours) {
  struct Case {
    int market;
    double change, closing;
    const char* price;
    COLORREF changeColour, closingColour;
  } cases[] = {
      {'H', 0.05, 0, "71,200.46", kBlack, kBlue},  // closing 0 is blue, change 0.05 black
      {'D', -0.1, 0.01, "71,200.46", kBlue, kRed}, {'N', 0.1, -3, "71,200.46", kRed, kBlue},
      {'A', -0.09, 0, "71,200.46", kBlack, kBlue}, {'K', 0, 4, "71,200", kBlack, kRed},
      {0, 0, 0, "71,200", kBlack, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.market));
    Args a;
    a.market = c.market;
    a.change = c.change;
    a.closing = c.closing;
    a.profit = 0;
    a.country = nullptr;
    a.index = -1;
    Row row = Make(a);
    EXPECT_EQ(Caption(*row, kCafeCellPrice), c.price);
    const bool two = c.market == 'H' || c.market == 'D' || c.market == 'N' || c.market == 'A';
    EXPECT_EQ(Caption(*row, kCafeCellRecPrice), two ? "70,000.5" : "70,001");
    EXPECT_EQ(Caption(*row, kCafeCellTakePrice), two ? "73,500.26" : "73,500");
    EXPECT_EQ(Caption(*row, kCafeCellCutPrice), two ? "66,500.4" : "66,500");
    EXPECT_EQ(row->GetItem(kCafeCellChangeRate)->GetTextColor(), c.changeColour);
    EXPECT_EQ(row->GetItem(kCafeCellCloseProfit)->GetTextColor(), c.closingColour);
    EXPECT_EQ(row->GetItem(kCafeCellProfit)->GetTextColor(), kBlue);  // 0: blue
    EXPECT_EQ(Caption(*row, kCafeCellCountry), "");
    EXPECT_EQ(Caption(*row, kCafeCellIndex), "4294967295");  // taken as unsigned
  }
  Args a;
  a.country = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(Caption(*Make(a), kCafeCellCountry), "ABCDEFGHIJKLMNOPQRS");
}

TEST(CafeUserRecord, CellsInColumnOrder) {
  std::unique_ptr<CCafeUserRecord, HeapDelete<CCafeUserRecord>> row(
      new CCafeUserRecord(3, -2, 7, 1, u"me***", u"홍길동", u"", u"2026-01-01 00:00:00", u"2026-12-31 00:00:00",
                          u"2026-06-01", 1, 2, 33000, 4, u"메모"));
  ASSERT_EQ(row->GetItemCount(), kCafeUserTotal);
  const char* captions[kCafeUserTotal] = {"",
                                          "3",
                                          "4294967294",
                                          "7",
                                          nullptr,
                                          nullptr,
                                          "me***",
                                          "홍길동",
                                          "",
                                          "2026-01-01 00:00:00",
                                          "2026-12-31 00:00:00",
                                          "2026-06-01",
                                          "1",
                                          "33000",
                                          "2",
                                          "메모"};
  for (int i = 0; i < kCafeUserTotal; ++i) {
    if (captions[i]) {
      EXPECT_EQ(Caption(*row, i), captions[i]) << i;
    }
  }
  EXPECT_EQ(row->GetOptionsValue(kCafeUserGroupKind), 1u);
  EXPECT_EQ(row->GetOptionsValue(kCafeUserPeriod), 4u);
}

}  // namespace
