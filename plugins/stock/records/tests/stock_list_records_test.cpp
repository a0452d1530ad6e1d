// The rows of the stock lists: every cell's kind, caption, colours and
// buttons, the predictions, the grid row of a stock and the row readers.
#include "stock_list_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "my_report_items.h"
#include "stock_grid_values.h"
#include "test_helpers.h"

namespace {

using korvath::testing::SysTime;
using korvath::testing::U;
using namespace talvoro;

constexpr COLORREF kNone = XTP_REPORT_COLOR_DEFAULT;

template <class T>
struct HeapDelete {
  void operator()(T* p) const { delete p; }
};
template <class T>
using Row = std::unique_ptr<T, HeapDelete<T>>;

std::string Caption(CXTPReportRecord& row, int cell) {
  return U(std::u16string(row.GetItem(cell)->GetCaption(nullptr)));
}

// The buttons of a cell as "caption/id/width" joined by ' '.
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

// One expected cell: its caption, text colour and background (kNone: not set).
struct Cell {
  int index;
  const char* caption;
  COLORREF text = kNone;
  COLORREF back = kNone;
};

void ExpectCells(CXTPReportRecord& row, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    SCOPED_TRACE("cell " + std::to_string(c.index));
    EXPECT_EQ(Caption(row, c.index), c.caption);
    EXPECT_EQ(row.GetItem(c.index)->GetTextColor(), c.text);
    EXPECT_EQ(row.GetItem(c.index)->GetBackgroundColor(), c.back);
  }
}

// ---- all-stocks grid row

struct StockArgs {
  int serial = 17, rowNumber = 3, watch = 1;
  const char16_t* name = u"삼성전자";
  const char16_t* code = u"005930";
  const char16_t* comment = u"메모";
  int market = '1';
  const char16_t* sector = u"전기전자";
  const char16_t* caution = u"";
  const char16_t* state = u"정상";
  int marginRate = 40;
  double per = 12.4, pbr = 1.6;
  int autoFlag = 1, managed = 0, credit = 1;
  Stock_s* stock = reinterpret_cast<Stock_s*>(0x1000);
  double ma[4] = {110, 100, 90, 80};
  const double* maPtr = ma;
  double vol5 = 1234567;
  const double* vol5Ptr = &vol5;
  int32_t history[25] = {};
  int historyCount = 0;
  SYSTEMTIME expiry = SysTime(2027, 3, 9);
  double indicators[18] = {};
};

Row<CStockRecord> MakeStockRow(const StockArgs& a) {
  const double* i = a.indicators;
  return Row<CStockRecord>(new CStockRecord(
      a.serial, a.rowNumber, a.watch, a.name, a.code, a.comment, a.market, a.sector, a.caution, a.state,
      a.marginRate, a.per, a.pbr, a.autoFlag, a.managed, a.credit, a.stock, 1, 2.5f, 3, 1.26, -2.5, 3.76, 512.3,
      7, -1.26, 5, 95, 100, 98765, a.maPtr, a.vol5Ptr, 96, 104, 94, a.history, a.historyCount, 2, &a.expiry, i[0],
      i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10], i[11], i[12], i[13], i[14], i[15], i[16],
      i[17]));
}

TEST(StockRecord, EveryCellShowsItsArgumentInItsFormat) {
  StockArgs a;
  for (int i = 0; i < 18; ++i) a.indicators[i] = 10 + i + 0.123;
  a.historyCount = 2;
  a.history[0] = 101;
  a.history[1] = 12345;
  Row<CStockRecord> row = MakeStockRow(a);
  ASSERT_EQ(row->GetItemCount(), 87);
  EXPECT_EQ(row->m_pStock, a.stock);
  ExpectCells(*row, {
      {0, ""}, {1, "17"}, {2, "3"}, {4, "전기전자"}, {5, "", kColorBlack}, {7, "삼성전자", kColorBlack},
      {8, "005930"}, {9, "2027-03-09"}, {10, "신용"}, {12, "2"}, {13, "메모"}, {14, "정상"}, {15, "40"},
      {16, "12"}, {17, "2"}, {18, "", kColorRed}, {20, "2.5"}, {22, "110"}, {23, "100"}, {24, "90"},
      {25, "80"}, {26, "1,234,567"}, {32, "96"}, {33, "104"}, {34, "94"}, {35, "1.3%"}, {36, "-2.5%"},
      {37, "3.8%"}, {38, "512.3"}, {39, "7.0"}, {40, "-1.3%"}, {41, "5"}, {42, "95"}, {43, "100"},
      {44, "98,765"}, {45, "10.12", kNone, 0xE1E4FF}, {47, "12.12", kNone, 0xE1E4FF},
      {48, "13.12", kNone, 0x66FFFF}, {51, "16.12", kNone, 0xE1E4FF}, {54, "19.12", kNone, 0xE1C0C0},
      {57, "22.12", kNone, 0xE2E2E2}, {59, "24.12", kNone, 0xE2E2E2}, {60, "25"}, {62, "27"}, {63, ""},
      {64, ""}, {65, "0"}, {66, "0"}, {67, "101"}, {68, "12,345"}, {69, "0"}, {86, "0"},
  });
  EXPECT_EQ(row->GetOptionsValue(kStockCellMarket), static_cast<DWORD>('1'));
  EXPECT_EQ(row->GetOptionsValue(kStockCellAlarmType), 3u);
  for (int cell : {kStockCellAuto, kStockCellWatch, kStockCellAlarm}) EXPECT_EQ(row->GetCheckValue(cell), 1);
  EXPECT_EQ(Buttons(*row, kStockCellName), "정보/0/26 주문/1/26");
  EXPECT_EQ(Buttons(*row, kStockCellComment), ".../0/22");
  // The framework number cells keep decimals: 1 for the sensitivities.
  row->SetNumberValue(kStockCellSensitivity, 2.25);
  EXPECT_EQ(Caption(*row, kStockCellSensitivity), "2.3");
}

TEST(StockRecord, FooterRowWithoutStockOrAveragesShowsZerosAndNoButtons) {
  StockArgs a;
  a.stock = nullptr;
  a.maPtr = nullptr;
  a.vol5Ptr = nullptr;
  a.name = nullptr;
  a.code = nullptr;
  a.sector = nullptr;
  a.comment = nullptr;
  a.credit = 0;
  Row<CStockRecord> row = MakeStockRow(a);
  ASSERT_EQ(row->GetItemCount(), 87);
  for (int cell = kStockCellMa5; cell <= kStockCellVol5; ++cell) EXPECT_EQ(Caption(*row, cell), "0") << cell;
  for (int cell = kStockCellPrediction1; cell <= kStockCellPrediction5; ++cell)
    EXPECT_EQ(row->GetNumberValue(cell), 0) << cell;
  for (int cell : {kStockCellName, kStockCellCode, kStockCellSector, kStockCellComment, kStockCellCredit})
    EXPECT_EQ(Caption(*row, cell), "") << cell;
  EXPECT_EQ(Buttons(*row, kStockCellName), "");
  EXPECT_EQ(Buttons(*row, kStockCellComment), "");
}

TEST(StockRecord, CautionAndManagedColourTheirCells) {
  struct Case {
    const char16_t* caution;
    int managed;
    COLORREF caution_color, name_color;
    const char* managed_text;
  } cases[] = {
      {u"!", 0, kColorRed, kColorRed, ""},
      {u"", 1, kColorBlack, kColorRed, "관리"},
      {u"", 0, kColorBlack, kColorBlack, ""},
      {nullptr, 0, kColorBlack, kColorBlack, ""},
  };
  for (const Case& c : cases) {
    StockArgs a;
    a.caution = c.caution;
    a.managed = c.managed;
    Row<CStockRecord> row = MakeStockRow(a);
    EXPECT_EQ(row->GetItem(kStockCellCaution)->GetTextColor(), c.caution_color);
    EXPECT_EQ(row->GetItem(kStockCellName)->GetTextColor(), c.name_color);
    EXPECT_EQ(Caption(*row, kStockCellManaged), c.managed_text);
    EXPECT_EQ(row->GetItem(kStockCellManaged)->GetTextColor(), kColorRed);
  }
}

TEST(StockRecord, HistoryCellsTakeAtMostTwentySamplesThenZeros) {
  struct Case {
    int count;
    bool null_history;
    int samples_shown;
  } cases[] = {{7, false, 7}, {25, false, 20}, {20, false, 20}, {0, false, 0}, {-3, false, 0}, {7, true, 0}};
  for (const Case& c : cases) {
    StockArgs a;
    for (int i = 0; i < 25; ++i) a.history[i] = 1000 + i;
    a.historyCount = c.count;
    Row<CStockRecord> row = c.null_history ? nullptr : MakeStockRow(a);
    if (c.null_history) {
      row.reset(new CStockRecord(0, 0, 0, nullptr, nullptr, nullptr, '1', nullptr, nullptr, nullptr, 0, 0, 0, 0, 0,
                                 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0,
                                 nullptr, c.count, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0));
    }
    ASSERT_EQ(row->GetItemCount(), 87);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(row->GetNumberValue(kStockCellHistory + i), i < c.samples_shown ? 1000 + i : 0)
          << "count " << c.count << " sample " << i;
  }
}

TEST(StockRecord, PredictionsFollowTheAveragesAndTheLastMove) {
  struct Case {
    double ma[4], price, change;
    double expected[5];
  } cases[] = {
      // MA20 at 0: only the trend score (1 + 2 + 3 when MA5 is above the others).
      {{50, 40, 0, 30}, 100, 0, {6, 0, 0, 0, 0}},
      {{30, 40, 0, 50}, 100, 0, {1, 0, 0, 0, 0}},  // -1 + 2 (MA5 above the zero MA20)
      {{0, 40, 50, 30}, 100, 0, {-1, 0, 0, 0, 0}},
      // Price above MA20, no crossing: c negated, h 1.
      {{110, 100, 90, 80}, 100, 5, {1, -10, -1, 5, -1}},
      // Rising through MA5 and MA20: h = 1 + 2 + 6.
      {{98, 100, 97, 80}, 100, 5, {9, -3, -1.5, 7.5, -13.5}},
      // Falling through MA5 and MA20: h = 1 - 2 - 8.
      {{102, 100, 104, 80}, 100, -5, {-9, 4, 2, 10, -18}},
      // Price on MA5: c = b x 10000.
      {{100, 90, 110, 80}, 100, 0, {1, 10, 100000, 0, 100000}},
  };
  for (const Case& c : cases) {
    double out[5];
    StockPredictions(c.ma, c.price, c.change, out);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-9) << c.ma[0] << " value " << i;
  }
  double out[5] = {1, 1, 1, 1, 1};
  StockPredictions(nullptr, 100, 5, out);
  for (double v : out) EXPECT_EQ(v, 0);

  StockArgs a;
  a.ma[0] = 98, a.ma[1] = 100, a.ma[2] = 97, a.ma[3] = 80;  // the row is built with price 100, change 5
  Row<CStockRecord> row = MakeStockRow(a);
  EXPECT_EQ(Caption(*row, kStockCellPrediction1), "9.0");
  EXPECT_EQ(Caption(*row, kStockCellPrediction2), "-3.0");
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kStockCellPrediction5), -13.5);
}

TEST(StockRecord, RowFromGridValuesShowsThem) {
  StockGridValues v;
  v.serial = 5;
  v.rowNumber = 2;
  v.name = u"카카오";
  v.market = 'N';
  v.managed = 1;
  v.price = 41250;
  v.change = -300;
  const int32_t history[2] = {7, 8};
  v.history = history;
  v.historyCount = 2;
  for (int i = 0; i < 18; ++i) v.indicators[i] = i;
  Row<CStockRecord> row(NewStockRecord(v));
  ASSERT_EQ(row->GetItemCount(), 87);
  EXPECT_EQ(row->m_pStock, nullptr);
  ExpectCells(*row, {{1, "5"}, {2, "2"}, {7, "카카오", kColorRed}, {18, "관리", kColorRed}, {41, "-300"},
                     {43, "41,250"}, {46, "1.00", kNone, 0xE1E4FF}, {56, "11.00", kNone, 0xE1C0C0}, {62, "17"},
                     {67, "7"}, {68, "8"}, {69, "0"}});
  EXPECT_EQ(row->GetOptionsValue(kStockCellMarket), static_cast<DWORD>('N'));
}

// ---- holdings, split-account and order row

struct TradeArgs {
  int market = '1', creditType = 2, special = 0, autoTrade = 1, liquidate = 0, splitAccount = 0;
  double sellWeight = 95, stopLoss = -3.5, minProfit = 5, gap = 3, split = 50;
  double price = 70123.456, pairPrice = 0.5, heldQty = 10, purchase = 1000000, margin = 40, evalProfit = -2500;
  double inst[4] = {1500, -20, 0, 7};
};

Row<CStockTradeResultRecord> MakeTradeRow(const TradeArgs& a) {
  return Row<CStockTradeResultRecord>(new CStockTradeResultRecord(
      a.market, 4, a.creditType, a.special, 2, u"A005930", u"삼성전자", u"코멘트", a.autoTrade, 1, 1, a.liquidate,
      a.sellWeight, a.stopLoss, a.minProfit, a.gap, a.split, u"65000~72000", 3, 11, 2, 5, 250000, 1, 6, 9,
      20261224, u"2027-06-24", a.price, 1.26, -0.34, a.pairPrice, 2.04, a.inst[0], a.inst[1], a.inst[2], a.inst[3],
      12, a.heldQty, 1012345, a.evalProfit, 3210, 1.234, 0.5, -7.126, 999, a.purchase, a.margin, nullptr,
      a.splitAccount));
}

TEST(StockTradeResultRecord, EveryCellShowsItsArgumentInItsFormat) {
  Row<CStockTradeResultRecord> row = MakeTradeRow(TradeArgs{});
  ASSERT_EQ(row->GetItemCount(), 53);
  EXPECT_EQ(row->m_cMarket, '1');
  EXPECT_EQ(row->m_pTradeData, nullptr);
  ExpectCells(*row, {
      {0, ""}, {1, "4"}, {4, "신용", kColorRed}, {5, "A005930"}, {6, "삼성전자"}, {7, "코멘트"},
      {8, "", kNone, kColorRed}, {9, ""}, {10, ""}, {11, "", kNone, kColorWhite}, {12, "", kNone, kColorWhite},
      {13, "", kNone, 0xE6E0B0}, {14, "-3.5%", kNone, 0xE6E0B0}, {15, "5.0%", kNone, 0x99AAFF},
      {16, "3.0%", kNone, 0xF0DEEB}, {17, "50%", kNone, 0x99BBED}, {18, "65000~72000"}, {19, "20261224"},
      {20, "2027-06-24"}, {21, "0"}, {22, "3"}, {23, "0.00%"}, {24, "0.00%"}, {25, ""}, {26, "70,123"},
      {27, "1.3%", kNone, 0x6FDCF7}, {28, "-0.3%", kNone, 0xE1C0C0}, {29, "1"}, {30, "2.0%", kNone, 0x6FDCF7},
      {31, "100,000", kNone, 0xE2E2E2}, {32, "1.23%", kNone, 0xE1E4FF}, {33, "0.50%", kNone, 0xE2E2E2},
      {34, "-7.13%", kNone, 0xE2E2E2}, {35, "1,500", kColorRed}, {36, "-20", kColorBlue}, {37, "0", kColorBlack},
      {38, "7", kColorRed}, {39, "12"}, {40, "2"}, {41, "11"}, {42, "10"}, {43, "1,000,000"},
      {44, "400,000", kColorMagenta}, {45, "1,012,345"}, {46, "-2,500", kColorBlue}, {47, "3,210"},
      {48, "5", kNone, 0xFDEDEC}, {49, "250,000", kNone, 0xFCF3CF}, {50, "1"}, {51, "6"},
      {52, "9", kNone, 0xE2E2E2},
  });
  EXPECT_EQ(row->GetOptionsValue(kTradeCellGroup), 2u);
  EXPECT_EQ(row->GetOptionsValue(kTradeCellMarket), static_cast<DWORD>('1'));
  EXPECT_EQ(row->GetOptionsValue(kTradeCellSellWeight), 95u);
  const int checks[][2] = {{8, 1}, {9, 1}, {10, 1}, {11, 0}, {12, 0}};
  for (const auto& c : checks) EXPECT_EQ(row->GetCheckValue(c[0]), c[1]) << c[0];
  EXPECT_EQ(Buttons(*row, kTradeCellName), "정보/0/26 주문/1/26");
  EXPECT_EQ(Buttons(*row, kTradeCellComment), "?../0/16");
  EXPECT_EQ(Buttons(*row, kTradeCellRange), "EQ./0/22");
}

TEST(StockTradeResultRecord, OverseasRowsShowTwoDecimals) {
  struct Case {
    int market;
    const char *price, *average, *purchase, *evaluation;
    COLORREF price_back;
  } cases[] = {
      {'N', "70,123.46", "100,000", "1,000,000", "1,012,345", 0xE7F9FE},
      {'1', "70,123", "100,000", "1,000,000", "1,012,345", kNone},
  };
  for (const Case& c : cases) {
    TradeArgs a;
    a.market = c.market;
    a.purchase = 1000000.25;
    a.heldQty = 10;
    a.margin = 0;
    Row<CStockTradeResultRecord> row = MakeTradeRow(a);
    EXPECT_EQ(Caption(*row, kTradeCellPrice), c.price);
    EXPECT_EQ(row->GetItem(kTradeCellPrice)->GetBackgroundColor(), c.price_back);
    EXPECT_EQ(Caption(*row, kTradeCellPurchase), c.market == 'N' ? "1,000,000.25" : c.purchase);
    EXPECT_EQ(Caption(*row, kTradeCellOwnCapital), c.market == 'N' ? "1,000,000.25" : c.purchase);
    EXPECT_EQ(Caption(*row, kTradeCellAvgPrice), c.market == 'N' ? "100,000.03" : c.average);
    EXPECT_EQ(Caption(*row, kTradeCellEvaluation), c.evaluation);
    EXPECT_EQ(Caption(*row, kTradeCellPairPrice), c.market == 'N' ? "0.5" : "1");
  }
  for (int m : {'A', 'D', 'H', 'N'}) EXPECT_TRUE(IsOverseasMarket(m));
  for (int m : {int{'1'}, int{'2'}, int{'3'}, int{'8'}, int{'C'}, 0}) EXPECT_FALSE(IsOverseasMarket(m));
}

TEST(StockTradeResultRecord, CreditTypeTextColourOwnCapitalAndButtons) {
  struct Case {
    int type, special;
    const char* text;
    COLORREF text_color;
    const char* own_capital;
    COLORREF own_color;
    bool buttons;
  } cases[] = {
      {1, 0, "현금", kColorBlack, "1,000,000", kColorBlack, true},
      {1, 1, "풋", kColorRed, "1,000,000", kColorBlack, true},
      {2, 0, "신용", kColorRed, "400,000", kColorMagenta, true},
      {2, 1, "공매도", kColorRed, "400,000", kColorMagenta, true},
      {0, 0, "", kColorBlack, "1,000,000", kColorMagenta, false},
      {0, 1, "", kColorRed, "1,000,000", kColorMagenta, false},
      {3, 2, "", kColorBlack, "1,000,000", kColorMagenta, false},
  };
  for (const Case& c : cases) {
    TradeArgs a;
    a.creditType = c.type;
    a.special = c.special;
    Row<CStockTradeResultRecord> row = MakeTradeRow(a);
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.special));
    EXPECT_EQ(Caption(*row, kTradeCellCreditType), c.text);
    EXPECT_EQ(row->GetItem(kTradeCellCreditType)->GetTextColor(), c.text_color);
    EXPECT_EQ(Caption(*row, kTradeCellOwnCapital), c.own_capital);
    EXPECT_EQ(row->GetItem(kTradeCellOwnCapital)->GetTextColor(), c.own_color);
    EXPECT_EQ(Buttons(*row, kTradeCellName), c.buttons ? "정보/0/26 주문/1/26" : "");
    EXPECT_EQ(Buttons(*row, kTradeCellComment), c.buttons ? "?../0/16" : "");
    EXPECT_EQ(Buttons(*row, kTradeCellRange), c.buttons ? "EQ./0/22" : "");
    EXPECT_EQ(IsCreditRow(row.get()), c.type == 2 && c.special == 0);
  }
  TradeArgs noMargin;
  noMargin.margin = 0;
  EXPECT_EQ(Caption(*MakeTradeRow(noMargin), kTradeCellOwnCapital), "1,000,000");
  TradeArgs empty;
  empty.heldQty = 0;
  EXPECT_EQ(MakeTradeRow(empty)->GetNumberValue(kTradeCellAvgPrice), 0);
  empty.heldQty = -5;
  EXPECT_EQ(MakeTradeRow(empty)->GetNumberValue(kTradeCellAvgPrice), 0);
}

TEST(StockTradeResultRecord, BackgroundsFollowTheirThresholds) {
  struct Case {
    int cell;
    double value;
    COLORREF back;
  } cases[] = {
      {13, 100, kColorWhite}, {13, 95, 0xE6E0B0}, {13, 90, 0xE6E0B0}, {13, 89.9, 0xFFB3FF}, {13, 60, 0xFFB3FF},
      {13, 50, 0xFFB3FF}, {13, 40, 0xFFFF00},
      {14, -98.9, 0xE6E0B0}, {14, -99, 0x9FE7F9}, {14, -100, 0x9FE7F9},
      {15, 10, 0xFFB3FF}, {15, 5, 0x99AAFF}, {15, 4.9, 0xE1E4FF}, {15, 0, 0xE1E4FF}, {15, -0.1, 0xFFFF00},
      {16, 7, 0x7AB2F0}, {16, 5, 0x6FDCF7}, {16, 3, 0xF0DEEB}, {16, 2.9, 0xECEDFD},
      {17, 10000, kColorWhite}, {17, 100.5, 0xF0DEEB}, {17, 100, 0x99BBED}, {17, 10, 0x99BBED},
      {17, 5, 0xD5D7F2}, {17, 3, 0xF1E6D4}, {17, 2.9, 0xF7ECF4},
  };
  for (const Case& c : cases) {
    TradeArgs a;
    (c.cell == 13 ? a.sellWeight : c.cell == 14 ? a.stopLoss : c.cell == 15 ? a.minProfit : c.cell == 16 ? a.gap
                                                                                                        : a.split) =
        c.value;
    EXPECT_EQ(MakeTradeRow(a)->GetItem(c.cell)->GetBackgroundColor(), c.back) << c.cell << " at " << c.value;
  }
  TradeArgs a;
  a.sellWeight = 95.7;
  EXPECT_EQ(MakeTradeRow(a)->GetOptionsValue(kTradeCellSellWeight), 95u);
  // The split value is a percentage up to 100 and an amount above.
  a.split = 250000;
  EXPECT_EQ(Caption(*MakeTradeRow(a), kTradeCellSplitValue), "250,000");
  const int flags[][3] = {{kTradeCellAutoTrade, 0, 0xE6E022}, {kTradeCellSplitAccount, 1, kColorRed},
                          {kTradeCellLiquidate, 1, 0xE6E022}};
  TradeArgs f;
  f.autoTrade = 0;
  f.splitAccount = 1;
  f.liquidate = 1;
  Row<CStockTradeResultRecord> row = MakeTradeRow(f);
  for (const auto& c : flags) {
    EXPECT_EQ(row->GetCheckValue(c[0]), c[1]);
    EXPECT_EQ(row->GetItem(c[0])->GetBackgroundColor(), static_cast<COLORREF>(c[2])) << c[0];
  }
}

TEST(StockTradeResultRecord, RowReadersTruncateAndNullRowsGiveZero) {
  Row<CStockTradeResultRecord> row = MakeTradeRow(TradeArgs{});
  EXPECT_EQ(GetRowLoanDate(row.get()), 20261224);
  EXPECT_EQ(GetRowHeldQuantity(row.get()), 10);
  row->SetNumberValue(kTradeCellHeldQty, 7.9);
  EXPECT_EQ(GetRowHeldQuantity(row.get()), 7);
  row->SetNumberValue(kTradeCellHeldQty, 1e300);
  EXPECT_EQ(GetRowHeldQuantity(row.get()), 2147483647);
  EXPECT_TRUE(IsCreditRow(row.get()));
  row->SetTextValue(kTradeCellCreditType, u"신용 ");
  EXPECT_FALSE(IsCreditRow(row.get()));
  EXPECT_EQ(GetRowLoanDate(nullptr), 0);
  EXPECT_EQ(GetRowHeldQuantity(nullptr), 0);
  EXPECT_FALSE(IsCreditRow(nullptr));
}

// ---- institution/foreign-investor trade row

TEST(ForeignerStockItemRecord, EveryCellShowsItsArgument) {
  Row<CForeignerStockItemRecord> row(new CForeignerStockItemRecord(
      5, u"2026-12-24", u"순매수", u"035720", u"카카오", 1, 41250, -0.75, 12, 340, 0, 0, 3, 45, 1, 2, 1.5));
  ASSERT_EQ(row->GetItemCount(), 18);
  ExpectCells(*row, {{0, ""}, {1, "5"}, {2, "2026-12-24"}, {3, "순매수"}, {4, "035720"}, {5, "카카오"},
                     {7, "41,250"}, {8, "-0.8%"}, {9, "12 만주", kColorRed}, {10, "340 억"}, {11, "0 만주", kColorRed},
                     {12, "0 억"}, {13, "3 만주", kColorRed}, {14, "45 억"}, {15, "1 만주", kColorRed},
                     {16, "2 억"}, {17, "2"}});
  EXPECT_EQ(row->GetCheckValue(kForeignerCellInterest), 1);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(kForeignerCellEvaluation), 1.5);
  EXPECT_EQ(Buttons(*row, kForeignerCellName), "정보/0/26 주문/1/26");
  Row<CForeignerStockItemRecord> empty(new CForeignerStockItemRecord(0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0,
                                                                    0, 0, 0, 0, 0, 0, 0, 0, 0));
  for (int cell = kForeignerCellDate; cell <= kForeignerCellName; ++cell) EXPECT_EQ(Caption(*empty, cell), "");
}

// ---- in a list

TEST(StockListRows, CellsChangeInPlaceAndTheListOwnsItsRows) {
  CXTPReportRecords list;
  StockArgs a;
  auto* stockRow = list.Add(MakeStockRow(a).release());
  auto* tradeRow = list.Add(MakeTradeRow(TradeArgs{}).release());
  auto* grid = static_cast<CStockRecord*>(stockRow);
  CXTPReportRecordItem* price = grid->SetNumberValue(kStockCellPrice, 101234.0);
  ASSERT_NE(price, nullptr);
  price->SetTextColor(SignColor(-1));
  EXPECT_EQ(Caption(*grid, kStockCellPrice), "101,234");
  EXPECT_EQ(price->GetTextColor(), kColorBlue);
  grid->SetTextValue(kStockCellName, u"전체");
  EXPECT_EQ(Caption(*grid, kStockCellName), "전체");
  grid->SetVisible(FALSE);
  EXPECT_FALSE(grid->IsVisible());
  auto* trade = static_cast<CStockTradeResultRecord*>(tradeRow);
  ASSERT_NE(trade->SetNumberValue(kTradeCellSplitValue, 20.0), nullptr);
  EXPECT_EQ(Caption(*trade, kTradeCellSplitValue), "20%");
  ASSERT_NE(trade->SetCheckValue(kTradeCellSms, 0), nullptr);
  EXPECT_EQ(trade->GetCheckValue(kTradeCellSms), 0);
  EXPECT_EQ(SignColor(0), kColorBlack);
  EXPECT_EQ(SignColor(0.01), kColorRed);
}

}  // namespace
