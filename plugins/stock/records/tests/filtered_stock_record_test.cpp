// The filtered stock row: its cells in column order with their formats,
// colours and buttons; the stock links of a list's rows; the option captions.
#include "filtered_stock_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "my_report_items.h"
#include "platform/kits/report/report_model.h"
#include "test_helpers.h"
#include "varnock/stock_records.h"

namespace {

using korvath::testing::U;
using namespace talvoro;

constexpr COLORREF kNone = XTP_REPORT_COLOR_DEFAULT;

struct HeapDelete {
  void operator()(CFilteredStockRecord* p) const { delete p; }
};
using Row = std::unique_ptr<CFilteredStockRecord, HeapDelete>;

std::string Caption(CXTPReportRecord& row, int cell) {
  return U(std::u16string(row.GetItem(cell)->GetCaption(nullptr)));
}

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
  int rowIndex = 7, group = -1, kind = 3, rowKind = 1;
  const char* country = "KR";
  int market = 'A';
  Stock_s* stock = nullptr;
  double changeRate = 1.26;
};

Row Make(const Args& a) {
  double indicators[15];
  for (int i = 0; i < 15; ++i) indicators[i] = 10 + i + 0.123;
  const double sar[3] = {70000.4, 70100, 70200};
  return Row(new CFilteredStockRecord(a.rowIndex, a.group, a.kind, a.rowKind, a.country, a.market, u"005930",
                                      u"삼성전자", u"신용", u"09:01:02", 2, u"", 1, 1, 0, a.stock, 41.4, 52.6,
                                      71200.456, -300, a.changeRate, 1424000, 3, 213600, 427200, 14, 20, 2, 70000,
                                      71000, 4, 30, 69000, 69500, 2085000, indicators, sar));
}

TEST(FilteredStockRecord, CellsInColumnOrder) {
  Row row = Make(Args{});
  ASSERT_EQ(row->GetItemCount(), 52);
  struct Cell {
    int index;
    const char* caption;
    COLORREF text = kNone;
    COLORREF back = kNone;
  } cells[] = {
      {0, ""},
      {1, "7"},
      {4, "KR"},
      {5, "A"},
      {6, "005930"},
      {7, "삼성전자"},
      {8, "신용"},
      {11, "09:01:02"},
      {12, "2"},
      {13, ""},
      {14, "1"},
      {15, "10.12"},
      {17, "12.12"},
      {18, "13.12", kNone, 0x66FFFF},
      {20, "15.12", kNone, 0x66FFFF},
      {21, "16.12"},
      {29, "24.12"},
      {30, "70000"},
      {32, "70200"},
      {33, "3"},
      {34, "213,600"},
      {35, "427,200", 0x0000FF},
      {36, "14"},
      {37, "20"},
      {38, "2"},
      {39, "41"},
      {40, "53"},
      {41, "1.3 %", 0x0000FF},
      {42, "71,200.46"},
      {43, "-300"},
      {44, "70,000"},
      {45, "71,000"},
      {46, "1,424,000", 0x0000FF, 0x9FE7F9},
      {47, "4"},
      {48, "30"},
      {49, "69,000"},
      {50, "69,500"},
      {51, "2,085,000", 0x0000FF, 0x9FE7F9},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE("cell " + std::to_string(c.index));
    EXPECT_EQ(Caption(*row, c.index), c.caption);
    EXPECT_EQ(row->GetItem(c.index)->GetTextColor(), c.text);
    EXPECT_EQ(row->GetItem(c.index)->GetBackgroundColor(), c.back);
  }
  EXPECT_EQ(row->GetOptionsValue(kFilteredCellGroup), static_cast<DWORD>(-1));
  EXPECT_EQ(row->GetOptionsValue(kFilteredCellKind), 3u);
  EXPECT_EQ(row->GetCheckValue(kFilteredCellAuto), 1);
  EXPECT_EQ(row->GetCheckValue(kFilteredCellSecond), 0);
  EXPECT_EQ(Buttons(*row, kFilteredCellName), "정보/0/26 주문/1/26");
}

TEST(FilteredStockRecord, MarketDecimalsButtonsAndSignColours) {
  struct Case {
    int market;
    int rowKind;
    double rate;
    const char* price;
    const char* buttons;
    COLORREF rateColour;
  } cases[] = {
      {'A', 1, 0.1, "71,200.46", "정보/0/26 주문/1/26", 0x0000FF},
      {'D', 2, -0.1, "71,200.46", "삭제/4/26", 0xFF0000},
      {'N', 0, 0.09, "71,200.46", "", 0x000000},
      {'H', 3, -0.09, "71,200.46", "", 0x000000},
      {'K', 1, 0, "71,200", "정보/0/26 주문/1/26", 0x000000},
      {0, 0, 5, "71,200", "", 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.market));
    Args a;
    a.market = c.market;
    a.rowKind = c.rowKind;
    a.changeRate = c.rate;
    a.country = nullptr;
    a.rowIndex = -1;
    Row row = Make(a);
    EXPECT_EQ(Caption(*row, kFilteredCellPrice), c.price);
    EXPECT_EQ(Buttons(*row, kFilteredCellName), c.buttons);
    EXPECT_EQ(row->GetItem(kFilteredCellRate)->GetTextColor(), c.rateColour);
    EXPECT_EQ(Caption(*row, kFilteredCellCountry), "");
    EXPECT_EQ(Caption(*row, kFilteredCellIndex), "4294967295");  // the index taken as unsigned
  }
  // A country text is cut at 19 characters.
  Args a;
  a.country = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(Caption(*Make(a), kFilteredCellCountry), "ABCDEFGHIJKLMNOPQRS");
}

struct FreeStock {
  void operator()(Stock_s* s) const { std::free(s); }
};

TEST(FilteredStockRecord, ClearingTheStockLinksOfAList) {
  std::vector<std::unique_ptr<Stock_s, FreeStock>> stocks;
  CXTPReportModel list;
  int marker = 0;
  for (int i = 0; i < 3; ++i) {
    stocks.emplace_back(static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s))));
    Args a;
    a.stock = stocks.back().get();
    CFilteredStockRecord* row = Make(a).release();
    list.AddRecord(row);
    for (int slot = 0; slot < kStockRowLinks; ++slot) *StockListRowLink(a.stock, slot) = &marker;
  }
  list.AddRecord(Make(Args{}).release());  // a row without a stock

  ClearRecordStockLinks(nullptr, 2, 1);
  ClearRecordStockLinks(&list, -1, 1);
  EXPECT_EQ(list.GetRecords()->GetCount(), 4);

  // Without forgetting, the rows stay and keep their stocks.
  ClearRecordStockLinks(&list, kStockRowLinkWatch, 0);
  EXPECT_EQ(list.GetRecords()->GetCount(), 4);
  EXPECT_EQ(static_cast<CFilteredStockRecord*>(list.GetRecords()->GetAt(0))->m_pStock, stocks[0].get());

  ClearRecordStockLinks(&list, 2, 1);
  EXPECT_EQ(list.GetRecords()->GetCount(), 0);
  for (const auto& stock : stocks) {
    EXPECT_EQ(stock->watch_row, nullptr);
    EXPECT_EQ(stock->expert_row, nullptr);  // slot 2
    EXPECT_EQ(stock->watch_row2, &marker);  // other slots stay
    EXPECT_EQ(stock->buy_slot_rows[0], &marker);
  }
  EXPECT_EQ(StockListRowLink(stocks[0].get(), kStockRowLinkBuySlot0 + 3), &stocks[0]->buy_slot_rows[3]);
  EXPECT_EQ(StockListRowLink(stocks[0].get(), kStockRowLinks), nullptr);
  EXPECT_EQ(StockListRowLink(nullptr, 0), nullptr);
}

TEST(FilteredStockRecord, OptionCaptionsOfTheThreeColumnKinds) {
  using Fn = int (*)(CXTPReportRecordItemEditOptions*, BOOL, BOOL);
  struct Case {
    Fn fn;
    std::vector<std::pair<std::string, DWORD>> captions;
  } cases[] = {
      {SetProgressConstraints, {{"", 0}, {"매수 진행중", 1}, {"완료", 2}}},
      {SetBuySellConstraints, {{"", 0}, {"매수", 1}, {"매도", 2}, {"매수+매도", 3}}},
      {SetMemberPeriodConstraints, {{"", 0}, {"1. 현재 회원", 1}, {"2. 예정 회원", 2}, {"3. 경과 회원", 4}}},
  };
  for (const Case& c : cases) {
    CXTPReportRecordItemEditOptions options;
    options.AddConstraint(u"old", 99);
    EXPECT_EQ(c.fn(&options, FALSE, TRUE), static_cast<int>(c.captions.size()));
    ASSERT_EQ(options.GetConstraints()->GetCount(), static_cast<int>(c.captions.size()));
    for (size_t i = 0; i < c.captions.size(); ++i) {
      CXTPReportRecordItemConstraint* k = options.GetConstraints()->GetAt(static_cast<int>(i));
      EXPECT_EQ(U(std::u16string(k->m_strConstraint)), c.captions[i].first);
      EXPECT_EQ(k->m_dwData, c.captions[i].second);
    }
    EXPECT_FALSE(options.m_bAllowEdit);
    EXPECT_TRUE(options.m_bConstraintEdit);
    EXPECT_EQ(c.fn(nullptr, TRUE, TRUE), 0);
  }
}

}  // namespace
