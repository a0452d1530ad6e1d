// The check boxes and cell buttons of the view's grids: the window-free
// rules (which button does what, the market order quantity, the colours and
// texts), the check boxes of holdings, split-account and summary rows, the
// market grid's auto and watch-list checks, the buttons per column and the
// popup editor over one cell, on the fake broker.
#include "grid_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "stock_grid_values.h"
#include "stock_list_records.h"
#include "stock_view_fixture.h"
#include "varnock/stock_records.h"

namespace {

using talvoro::GridButtonAction;
using talvoro_test::StockViewBrokerTest;
using talvoro_test::U;

// ---- the rules ----

TEST(GridCheckRules, ButtonActionsByGridItemAndIcon) {
  // The same item and icon mean different things per grid, so each row names all three. In column
  // 7 of grid 1212, icon 0 opens the information page, icon 2 the chart, and the other icons tried
  // (1 and 5) the order panel. Grid 1216 has the order panel on icon 1 but nothing on icon 0, and
  // grid 1217 has the information page on icon 0 but nothing on icon 1.
  struct Case {
    unsigned grid;
    int item, icon;
    GridButtonAction action;
  } cases[] = {
      {1212, 7, 0, GridButtonAction::InfoPage},   {1212, 7, 2, GridButtonAction::Chart},
      {1212, 7, 1, GridButtonAction::OrderPanel}, {1212, 7, 5, GridButtonAction::OrderPanel},
      {1212, 13, 0, GridButtonAction::EditPopup}, {1212, 8, 0, GridButtonAction::None},
      {1213, 6, 0, GridButtonAction::InfoPage},   {1213, 6, 2, GridButtonAction::Chart},
      {1213, 6, 1, GridButtonAction::OrderPanel}, {1213, 18, 0, GridButtonAction::EditPopup},
      {1213, 7, 0, GridButtonAction::None},       {1215, 6, 3, GridButtonAction::OrderPanel},
      {1215, 18, 0, GridButtonAction::EditPopup}, {1216, 6, 0, GridButtonAction::None},
      {1216, 6, 1, GridButtonAction::OrderPanel}, {1217, 5, 0, GridButtonAction::InfoPage},
      {1217, 5, 1, GridButtonAction::None},       {1232, 6, 1, GridButtonAction::None},
      {1218, 6, 0, GridButtonAction::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(talvoro::GridButtonActionOf(c.grid, c.item, c.icon), c.action)
        << c.grid << "/" << c.item << "/" << c.icon;

  // One struct is used for all the calls, so the second successful call has to overwrite both the
  // height and the confirm flag of the first: 200 with a button becomes 100 without one. A cell
  // without a popup is reported by the return value alone.
  talvoro::grid_popup_s popup;
  ASSERT_TRUE(talvoro::GridPopupOf(1212, 13, &popup));
  EXPECT_EQ(popup.width, 400);
  EXPECT_EQ(popup.height, 200);
  EXPECT_TRUE(popup.confirm);
  ASSERT_TRUE(talvoro::GridPopupOf(1215, 18, &popup));
  EXPECT_EQ(popup.height, 100);
  EXPECT_FALSE(popup.confirm);
  EXPECT_FALSE(talvoro::GridPopupOf(1212, 18, &popup));
  EXPECT_FALSE(talvoro::GridPopupOf(1232, 18, &popup));
}

TEST(GridCheckRules, MarketOrderQuantity) {
  // The quantity is 500,000 divided by the price, and the cast here cuts off the fraction: 70,000
  // gives 7.14 and so 7, 600,000 gives 0.83 and so 0. A price of zero or below gives 1 instead of
  // a division.
  struct Case {
    double price;
    int whole;
  } cases[] = {{0, 1}, {-10, 1}, {50000, 10}, {70000, 7}, {600000, 0}, {500000, 1}};
  for (const Case& c : cases) EXPECT_EQ(static_cast<int>(talvoro::MarketOrderQuantity(c.price)), c.whole) << c.price;
  // The quotient is kept as it is: 500,000 / 600,000.
  EXPECT_NEAR(talvoro::MarketOrderQuantity(600000), 0.8333, 1e-3);
}

TEST(GridCheckRules, CheckCellColoursAndTexts) {
  // Each column has its own colour for the checked state. Unchecked is white in columns 9, 10 and
  // 12, but column 8 turns to the blue-green that columns 11 and 12 use for checked, so a colour
  // says nothing without its column.
  struct Case {
    int item, on;
    COLORREF colour;
  } cases[] = {
      {8, 1, RGB(255, 0, 0)},     {8, 0, RGB(34, 224, 230)},  {9, 1, RGB(255, 255, 0)},
      {9, 0, RGB(255, 255, 255)}, {10, 1, RGB(179, 179, 0)},  {10, 0, RGB(255, 255, 255)},
      {11, 1, RGB(34, 224, 230)}, {12, 1, RGB(34, 224, 230)}, {12, 0, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(talvoro::CheckCellBackground(c.item, c.on), c.colour) << c.item << c.on;

  // The stop price is printed without decimals, so 9750.4 reads 9750.
  EXPECT_EQ(U(talvoro::AutoTradeSwitchText(u"삼성", u"005930", 1, 9750.4)),
            "삼성(005930) 자동 매매 *설정* (손절가 : 9750)");
  EXPECT_EQ(U(talvoro::SmsSwitchText(u"삼성", u"005930", 0)), "삼성(005930) SMS 송신 *취소(Cancel)* 되었습니다.");
  // Hour and minute come as two numbers, and the minute is padded to two digits: 15 and 5 read
  // 15:05.
  EXPECT_EQ(U(talvoro::LiquidationOneQuestionText(15, 5, u"삼성", u"005930")),
            "종반(15:05 이후) 시간에 분할 매도를 설정 할까요?\n삼성(005930) 를 15:05시 이후부터 수익에 관계없이, 분할 "
            "매도를 실시합니다.\n\n설정 할까요?\n(수익에 관계없이, 분할로 청산 매도를 실시하므로, 주의해 주세요)");
  EXPECT_EQ(U(talvoro::SplitTabCaption(3)), "계좌 분리종목:3개");
}

// ---- the view ----

class GridChecksTest : public StockViewBrokerTest {
 protected:
  // The login is scripted before the view opens, and the connection flag and account are then set
  // directly, so the tests start from a connected view. When the ASSERT fails, gtest skips the
  // test body, which is why the tests use view_ without checking it.
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    view_->m_requests.m_bConnected = 1;
    view_->m_requests.m_strAccount = u"8012345611";
  }
  // The message box hook is global, so it is cleared before the base class tears down, and no box
  // shown from then on can reach a recorder that belonged to the finished test.
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    StockViewBrokerTest::TearDown();
  }
  // Sets the price on every call but fills in a name only when the stock has none. The tests rely
  // on the pattern of that name: code 000500 is called 종목000500 in the expected texts.
  Stock_s* NewStock(const char16_t* code, double price) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    stock->price = price;
    if (!stock->name) {
      const std::u16string name = std::u16string(u"종목") + code;
      // One element more than the text is allocated and zeroed; memcpy leaves that last one alone,
      // and it ends the string.
      stock->name = static_cast<char16_t*>(std::calloc(name.size() + 1, sizeof(char16_t)));
      std::memcpy(stock->name, name.data(), name.size() * sizeof(char16_t));
    }
    return stock;
  }
  // A holding of the view (the view frees it) with its row in the holdings
  // grid, linked both ways.
  StockTrade_s* AddHolding(const char16_t* code, double price, CStockTradeResultRecord** rowOut = nullptr) {
    Stock_s* stock = NewStock(code, price);
    auto* trade = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    StockSetText(trade->code, code);
    trade->stock = stock;
    trade->kind = 1;
    // The tests calculate with these numbers: 10 shares bought at 10,000 with a stop-loss rate of
    // -2.5 % give a stop price of 9,750. Changing one of them changes the expected values further
    // down.
    trade->quantity = 10;
    trade->buy_price = 10000;
    trade->avg_price = 10000;
    trade->sell_weight = 100;
    trade->option.stop_loss_rate = -2.5;
    view_->m_stocks.Holdings().push_back(trade);
    // The arguments go by position, so a change to the constructor has to be followed here by
    // hand. The memo text 메모 and the sell ratio of 100 show up again in later expectations.
    auto* row = new CStockTradeResultRecord('1', 1, 1, 0, 2, code, stock->name, u"메모", 0, 0, 0, 0, 100, -2.5, 5, 2, 0,
                                            u"구간", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", price, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            10, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
    // Quantity and average price are held in the row as well as in the trade; keep both in step
    // with the values above.
    row->SetNumberValue(talvoro::kTradeCellHeldQty, 10);
    row->SetNumberValue(talvoro::kTradeCellAvgPrice, 10000);
    view_->m_wndHoldingsList.AddRecord(row);
    // The handlers start from a row and need its trade, and a change to the trade has to find its
    // row again, so both directions are linked before any notification is sent.
    row->m_pTradeData = trade;
    trade->grid_row = row;
    trade->result_row = row;
    // Populate builds the shown rows from the records. ShownRow searches those, so without this
    // call it would not find the new holding.
    view_->m_wndHoldingsList.Populate();
    if (rowOut) *rowOut = row;
    return trade;
  }
  // Searches the body rows and then the footer rows, because the summary rows live in the footer.
  // The loop condition also covers a null row list. The result is null when no shown row belongs
  // to the record, which the callers report as a failure.
  static CXTPReportRow* ShownRow(CMyReportCtrl& list, CXTPReportRecord* record) {
    for (CXTPReportRows* rows : {list.GetRows(), list.GetFooterRows()})
      for (int i = 0; rows && i < rows->GetCount(); ++i)
        if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
    return nullptr;
  }
  // The user clicks the check box: the cell toggles, the view is told.
  LRESULT Check(CMyReportCtrl& list, UINT id, CMyReportRecordBase* record, int item, int on) {
    // The cell already has its new value when the view hears of the click. A refused or declined
    // switch therefore has to be set back by the view itself, and that is what the tests look at
    // when they read the cell after this call.
    record->SetCheckValue(item, on);
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.idFrom = id;
    nm.hdr.code = XTP_NM_REPORT_CHECKED;
    nm.pRow = ShownRow(list, record);
    // EXPECT is used because gtest's ASSERT macros work only in functions returning void; a
    // missing row is reported, but the call below still happens.
    EXPECT_NE(nm.pRow, nullptr);
    nm.pColumn = list.GetColumns()->Find(item);
    EXPECT_NE(nm.pColumn, nullptr);
    nm.pItem = record->GetItem(item);
    // Starts at -1, so a caller can tell a result set by the handler from one left untouched. The
    // watch-list test expects 1.
    LRESULT result = -1;
    // The handler is called directly, not through a posted message, so questions are answered and
    // records updated by the time this returns.
    EXPECT_TRUE(view_->OnGridNotify(0, reinterpret_cast<LPARAM>(&nm), &result));
    return result;
  }
  // The user clicks the cell button of `icon` (the first control when no
  // such icon); TRUE when the view handled it.
  BOOL Button(CMyReportCtrl& list, UINT id, CMyReportRecordBase* record, int item, int icon) {
    XTP_NM_REPORTITEMCONTROL nm{};
    nm.hdr.idFrom = id;
    nm.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
    nm.pRow = ShownRow(list, record);
    EXPECT_NE(nm.pRow, nullptr);
    nm.pColumn = list.GetColumns()->Find(item);
    EXPECT_NE(nm.pColumn, nullptr);
    nm.pItem = record->GetItem(item);
    // The control is chosen by its icon index, not by its position in the cell. If several carry
    // the same icon, the last one is taken; if none does, the pointer stays null and the
    // expectation below names the icon.
    CXTPReportRecordItemControls* controls = nm.pItem ? nm.pItem->GetItemControls() : nullptr;
    for (int i = 0; controls && i < controls->GetSize(); ++i)
      if (controls->GetAt(i)->GetIconIndex() == icon) nm.pItemControl = controls->GetAt(i);
    EXPECT_NE(nm.pItemControl, nullptr) << "icon " << icon;
    LRESULT result = -1;
    return view_->OnGridNotify(0, reinterpret_cast<LPARAM>(&nm), &result);
  }
  CStockRecord* MarketRow(Stock_s* stock) {
    // The record is added and linked to its stock before Populate, so the row can be clicked as
    // soon as this function returns.
    CStockRecord* row = talvoro::NewStockGridRecord(stock, 1);
    view_->m_wndMarketList.AddRecord(row);  // the list owns it
    stock->grid_row = static_cast<CMyReportRecordBase*>(row);
    view_->m_wndMarketList.Populate();
    return row;
  }
  // Counts visible records instead of all records: a holding moved back to the main account leaves
  // its split row in the list, hidden, ready to be shown again.
  int SplitRows() {
    int shown = 0;
    CXTPReportRecords* records = view_->m_wndSeparateList.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) shown += records->GetAt(i)->IsVisible() ? 1 : 0;
    return shown;
  }

  CStockView* view_ = nullptr;
};

TEST_F(GridChecksTest, HoldingRowCheckBoxes) {
  // One row is one click on a fresh holding. expectCell is the state the cell must end in, and for
  // the auto-trade and liquidation columns also the flag expected in the trade. A case expecting 0
  // is one where the view has to undo the click.
  struct Case {
    const char* what;
    int item;
    double price;
    int answer;  // to a question
    int expectCell;
    COLORREF colour;
    const char* caption;  // of the box shown, "" for none
  } cases[] = {
      {"auto on", 8, 12000, IDYES, 1, RGB(255, 0, 0), ""},
      {"auto on without a price", 8, 0, IDYES, 0, RGB(34, 224, 230), "ERROR"},
      {"sms on", 9, 12000, IDYES, 1, RGB(255, 255, 0), ""},
      {"re-buy on", 10, 12000, IDYES, 1, RGB(179, 179, 0), ""},
      {"split declined", 11, 12000, IDNO, 0, RGB(255, 255, 255), "QUESTION"},
      {"liquidation declined", 12, 12000, IDNO, 0, RGB(255, 255, 255), "QUESTION"},
      {"liquidation", 12, 12000, IDYES, 1, RGB(34, 224, 230), "QUESTION"},
  };
  // Gives each case its own code, 000100, 000101 and so on, because the holdings of earlier cases
  // stay in the grid. The single digit is enough for ten cases.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    korvath::testing::MessageBoxes boxes;
    boxes.answer = c.answer;
    CStockTradeResultRecord* row = nullptr;
    const std::u16string code = u"00010" + std::u16string(1, static_cast<char16_t>(u'0' + n++));
    StockTrade_s* trade = AddHolding(code.c_str(), c.price, &row);
    // Both marks are cleared after AddHolding and before the click, since earlier cases in this
    // view have raised them.
    view_->m_nHoldingsModified = 0;
    view_->m_nUploadPending = 0;
    Check(view_->m_wndHoldingsList, 1213, row, c.item, 1);
    EXPECT_EQ(row->GetCheckValue(c.item), c.expectCell);
    EXPECT_EQ(row->GetItem(c.item)->GetBackgroundColor(), c.colour);
    EXPECT_EQ(U(boxes.LastCaption()), *c.caption ? c.caption : "<none>");
    const int v = c.expectCell;
    switch (c.item) {
      case 8:
        EXPECT_EQ(trade->auto_sell, v);
        EXPECT_EQ(trade->option.auto_sell, v);
        EXPECT_EQ(trade->stock->auto_flag, v);
        if (v) {
          // The stop price comes from the purchase price of 10,000 and the rate of -2.5 %, giving
          // 9,750. Taken from the current price of 12,000 it would be 11,700.
          EXPECT_DOUBLE_EQ(trade->stop_loss_price, 9750);
          EXPECT_EQ(view_->m_nHoldingsModified, 2);
          EXPECT_EQ(view_->m_nUploadPending, 2);
        } else {
          EXPECT_EQ(U(boxes.Last()), "실시간 시세가 수신되지 않아서,\n자동매매 설정을 할 수 없습니다.");
          EXPECT_EQ(view_->m_nHoldingsModified, 0);
        }
        break;
      case 9:
        EXPECT_EQ(trade->notify_only, 1);
        EXPECT_EQ(trade->stock->sms_flag, 1);
        break;
      case 10:
        EXPECT_EQ(trade->rebuy_on, 1);
        EXPECT_EQ(trade->stock->rebuy_flag, 1);
        break;
      case 11:
        // After a No the holding has not moved at all: it keeps slot 0, no split row is visible
        // and its own row is still shown.
        EXPECT_EQ(trade->account_slot, 0);
        EXPECT_EQ(SplitRows(), 0);
        EXPECT_TRUE(row->IsVisible());
        break;
      case 12:
        EXPECT_EQ(trade->liquidate, v);
        // Position 0 means the text starts with this question; the rest is not compared. The time
        // reads 00:00 in this view, unlike the 15:05 passed in by the rule test.
        EXPECT_EQ(U(boxes.Last()).find("종반(00:00 이후) 시간에 분할 매도를 설정 할까요?"), 0u);
        break;
    }
    // Unchecked again: the record follows, without a question.
    if (v && c.item != 12) {
      boxes.shown.clear();
      Check(view_->m_wndHoldingsList, 1213, row, c.item, 0);
      EXPECT_EQ(row->GetItem(c.item)->GetBackgroundColor(), talvoro::CheckCellBackground(c.item, 0));
      // Only columns 8, 9 and 10 get this far: the split case expects 0 and column 12 is excluded.
      // The last branch therefore stands for column 10.
      const int after = c.item == 8 ? trade->auto_sell : c.item == 9 ? trade->notify_only : trade->rebuy_on;
      EXPECT_EQ(after, 0);
    }
  }
}

TEST_F(GridChecksTest, RefusedForWantOfAPriceUntilTheBrokerAnswers) {
  korvath::testing::MessageBoxes boxes;
  CStockTradeResultRecord* row = nullptr;
  // Price 0 means no quote has come in yet, so the auto-trade switch is refused and the cell goes
  // back to 0.
  StockTrade_s* trade = AddHolding(u"000200", 0, &row);
  Check(view_->m_wndHoldingsList, 1213, row, 8, 1);
  EXPECT_EQ(row->GetCheckValue(8), 0);
  EXPECT_EQ(trade->auto_sell, 0);
  // The market grid's order button asks for the stock's information once;
  // the broker's answer brings the price.
  broker_.stock_info_prices[u"000200"] = 70000;
  CStockRecord* market = MarketRow(trade->stock);
  // The first click on the order button finds a stock without a price and asks the broker for it.
  // The second click, after the delivery, finds the price and must not ask again, which is why
  // exactly one OPT10001 request is counted.
  EXPECT_TRUE(Button(view_->m_wndMarketList, 1212, market, talvoro::kStockCellName, 1));
  broker_.Deliver();
  EXPECT_DOUBLE_EQ(trade->stock->price, 70000);
  EXPECT_TRUE(Button(view_->m_wndMarketList, 1212, market, talvoro::kStockCellName, 1));
  int infoRequests = 0;
  for (const auto& r : broker_.requests) infoRequests += r.tr_code == u"OPT10001" ? 1 : 0;
  EXPECT_EQ(infoRequests, 1);
  // The box of the first refusal is still recorded; it is removed so that the emptiness check
  // speaks only of the second attempt.
  boxes.shown.clear();
  Check(view_->m_wndHoldingsList, 1213, row, 8, 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(row->GetCheckValue(8), 1);
  EXPECT_EQ(trade->auto_sell, 1);
}

TEST_F(GridChecksTest, SplitAccountThereAndBack) {
  korvath::testing::MessageBoxes boxes;
  CStockTradeResultRecord* row = nullptr;
  StockTrade_s* trade = AddHolding(u"000300", 12000, &row);
  // Set by hand so that the test can see the move to the split account switch auto-trade off.
  trade->auto_sell = 1;
  Check(view_->m_wndHoldingsList, 1213, row, 11, 1);  // Yes
  EXPECT_EQ(trade->account_slot, 1);
  EXPECT_EQ(trade->auto_sell, 0);
  EXPECT_FALSE(row->IsVisible());
  ASSERT_EQ(SplitRows(), 1);
  // The split row is a second row for the same trade, kept in extra_rows[0]. The holding's own row
  // is hidden, not removed, and both point to one StockTrade_s, so the two grids have no separate
  // copies of its state.
  auto* split = static_cast<CStockTradeResultRecord*>(trade->extra_rows[0]);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->m_pTradeData, trade);
  EXPECT_EQ(split->GetCheckValue(11), 1);
  EXPECT_EQ(view_->m_nSplitAccountRows, 1);
  EXPECT_EQ(U(std::u16string(view_->m_wndListTab.GetItem(2)->GetCaption())), "계좌 분리종목:1개");

  // Back: declined keeps it checked, accepted moves it.
  boxes.answer = IDNO;
  // The click has set the cell to 0, so the 1 read next was put back by the view after the No.
  Check(view_->m_wndSeparateList, 1232, split, 11, 0);
  EXPECT_EQ(split->GetCheckValue(11), 1);
  EXPECT_EQ(trade->account_slot, 1);
  boxes.answer = IDYES;
  Check(view_->m_wndSeparateList, 1232, split, 11, 0);
  EXPECT_EQ(U(boxes.Last()),
            "본 계좌로 이동할까요?\n본 계좌는 자동매매가 가능하여, 편리합니다.\n\n본 계좌로 이동할까요?");
  EXPECT_EQ(trade->account_slot, 0);
  EXPECT_TRUE(row->IsVisible());
  EXPECT_EQ(row->GetCheckValue(11), 0);
  EXPECT_EQ(SplitRows(), 0);
  EXPECT_EQ(U(std::u16string(view_->m_wndListTab.GetItem(2)->GetCaption())), "계좌 분리종목:0개");
  // A second split shows the same split row again.
  Check(view_->m_wndHoldingsList, 1213, row, 11, 1);
  // The same pointer as before shows that going back only hid the split row. Making a new one on
  // each move would pile up rows for one trade.
  EXPECT_EQ(trade->extra_rows[0], split);
  EXPECT_EQ(SplitRows(), 1);

  // The split row's auto-trade switch: the row's sell ratio applies.
  split->SetOptionsValue(talvoro::kTradeCellSellWeight, 50);
  Check(view_->m_wndSeparateList, 1232, split, 8, 1);
  EXPECT_EQ(trade->auto_sell, 1);
  EXPECT_DOUBLE_EQ(trade->sell_weight, 50);
  EXPECT_EQ(view_->m_bSplitListChanged, 1);
  EXPECT_EQ(split->GetItem(8)->GetBackgroundColor(), RGB(255, 0, 0));
}

TEST_F(GridChecksTest, SummaryRowsActOnEveryHolding) {
  korvath::testing::MessageBoxes boxes;
  // The summary rows are made before any holding exists; the first footer entry is the one
  // GridSummaryRow finds for grid 1213.
  view_->CreateHoldingsFooterRows();
  CStockTradeResultRecord* summary = view_->m_pHoldingsFooter[0];
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(view_->GridSummaryRow(1213), summary);
  CStockTradeResultRecord *a = nullptr, *b = nullptr;
  StockTrade_s* ta = AddHolding(u"000401", 12000, &a);
  // The second holding has no price, which is enough to block auto-trade for all of them.
  StockTrade_s* tb = AddHolding(u"000402", 0, &b);
  // Only one of the two holdings starts with the flag, so the declined question below would show
  // up a view that set all flags as well as one that cleared them.
  ta->liquidate = 1;

  // Auto-trade of all: refused while one has no price; the cell shows the switch.
  Check(view_->m_wndHoldingsList, 1213, summary, 8, 1);
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_EQ(summary->GetCheckValue(8), 0);
  EXPECT_EQ(view_->m_nAllAutoTrade[0], 0);
  // The switch is all or nothing: this holding has a price of 12,000 and could be traded, but
  // stays off because the other one has none.
  EXPECT_EQ(ta->auto_sell, 0);
  tb->stock->price = 9000;
  Check(view_->m_wndHoldingsList, 1213, summary, 8, 1);
  // Index 0 of this array belongs to the holdings grid and index 1 to the split-account grid, each
  // with its own switch.
  EXPECT_EQ(view_->m_nAllAutoTrade[0], 1);
  EXPECT_EQ(summary->GetCheckValue(8), 1);
  EXPECT_EQ(ta->auto_sell, 1);
  EXPECT_EQ(tb->auto_sell, 1);

  // Liquidation of all declined: every holding keeps its flag.
  boxes.answer = IDNO;
  Check(view_->m_wndHoldingsList, 1213, summary, 12, 1);
  EXPECT_EQ(summary->GetCheckValue(12), 0);
  EXPECT_EQ(view_->m_bLiquidationArmed, 0);
  EXPECT_EQ(ta->liquidate, 1);
  EXPECT_EQ(tb->liquidate, 0);
  boxes.answer = IDYES;
  Check(view_->m_wndHoldingsList, 1213, summary, 12, 1);
  EXPECT_EQ(U(boxes.Last()).find("종반(00:00 이후) 시간에 *전종목* 청산 매도"), 0u);
  EXPECT_EQ(view_->m_bLiquidationArmed, 1);
  EXPECT_EQ(tb->liquidate, 1);
  // The holding's own cell follows the summary row, in value and in colour, and not just the flag
  // in the trade.
  EXPECT_EQ(b->GetCheckValue(12), 1);
  EXPECT_EQ(b->GetItem(12)->GetBackgroundColor(), RGB(34, 224, 230));
  Check(view_->m_wndHoldingsList, 1213, summary, 12, 0);  // off: no question
  EXPECT_EQ(view_->m_bLiquidationArmed, 0);
  EXPECT_EQ(ta->liquidate, 0);

  // Re-buy of all (asked).
  Check(view_->m_wndHoldingsList, 1213, summary, 10, 1);
  EXPECT_EQ(ta->rebuy_on, 1);
  EXPECT_EQ(tb->rebuy_on, 1);
  EXPECT_EQ(view_->m_bAllHoldingsRebuy, 1);

  // The split-account grid's summary row switches only its holdings; made
  // once, also when the footer rows are made again.
  CStockTradeResultRecord* splitSummary = view_->GridSummaryRow(1232);
  ASSERT_NE(splitSummary, nullptr);
  // With the stored pointer gone, making the footer again has to find the row already in the split
  // grid. The same address and a footer count of 1 show that no second summary row was added.
  view_->m_pAutoTradeSummary[1] = nullptr;
  view_->CreateHoldingsFooterRows();
  EXPECT_EQ(view_->GridSummaryRow(1232), splitSummary);
  EXPECT_EQ(view_->m_wndSeparateList.GetFooterRecords()->GetCount(), 1);
  Check(view_->m_wndHoldingsList, 1213, b, 11, 1);  // Yes: b goes to the split account
  ASSERT_EQ(tb->account_slot, 1);
  // Cleared so that a switch reaching beyond the split account would be noticed. The other holding
  // lost its auto-trade flag when it moved, so the 1 expected there comes from this click.
  ta->auto_sell = 0;
  Check(view_->m_wndSeparateList, 1232, splitSummary, 8, 1);
  EXPECT_EQ(view_->m_nAllAutoTrade[1], 1);
  EXPECT_EQ(splitSummary->GetCheckValue(8), 1);
  EXPECT_EQ(tb->auto_sell, 1);
  EXPECT_EQ(ta->auto_sell, 0);
}

TEST_F(GridChecksTest, MarketGridAutoAndWatchList) {
  korvath::testing::MessageBoxes boxes;
  Stock_s* stock = NewStock(u"000500", 5000);
  // The market is set so that the test can see it carried over into the auto-trade entry.
  stock->market = '2';
  CStockRecord* row = MarketRow(stock);
  Check(view_->m_wndMarketList, 1212, row, talvoro::kStockCellAuto, 1);
  EXPECT_EQ(stock->auto_flag, 1);
  const talvoro::auto_stock_s* auto_stock = view_->FindAutoStock(u"000500", 0);
  ASSERT_NE(auto_stock, nullptr);
  // An entry made by the check box alone starts with these values; a cut rate of -100 is also what
  // the edit rules store for a typed 0.
  EXPECT_EQ(auto_stock->kind, 1);
  EXPECT_EQ(auto_stock->mode, 3);
  EXPECT_DOUBLE_EQ(auto_stock->cut_rate, -100);
  EXPECT_EQ(auto_stock->market, '2');
  Check(view_->m_wndMarketList, 1212, row, talvoro::kStockCellAuto, 0);
  EXPECT_EQ(stock->auto_flag, 0);
  // Unchecking removes the entry from the list instead of keeping it switched off.
  EXPECT_EQ(view_->FindAutoStock(u"000500", 0), nullptr);

  // The watch list: asked, added; full at 30.
  EXPECT_EQ(Check(view_->m_wndMarketList, 1212, row, talvoro::kStockCellWatch, 1), 1);
  EXPECT_EQ(U(boxes.LastCaption()), "QUESTION");
  EXPECT_EQ(
      U(boxes.Last()),
      "종목000500(000500)종목을 감시 종목으로 추가할까요?\n30개까지 등록 가능합니다.\n\n감시 종목으로 추가할까요?");
  EXPECT_NE(view_->m_stocks.FindMonitored(u"000500"), nullptr);
  // Runs by the size of the list, not by a fixed count, because 000500 is already in it. 29 more
  // stocks follow, with the codes 000600 to 000628. They are inserted directly, so no question is
  // shown for them.
  for (int i = 0; view_->m_stocks.Monitored().size() < 30; ++i) {
    const std::u16string code = u"0006" + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) +
                                std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    view_->m_stocks.InsertMonitored(NewStock(code.c_str(), 100));
  }
  Stock_s* more = NewStock(u"000700", 5000);
  CStockRecord* moreRow = MarketRow(more);
  Check(view_->m_wndMarketList, 1212, moreRow, talvoro::kStockCellWatch, 1);
  // The last box is the error about the limit, not the question: the 31st stock is turned away
  // even though the prepared answer is yes.
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_EQ(U(boxes.Last()), "감시 종목은 30개까지 등록 가능합니다.");
  EXPECT_EQ(view_->m_stocks.FindMonitored(u"000700"), nullptr);
}

TEST_F(GridChecksTest, ButtonsPerColumnOnlyFillTheOrderPanel) {
  korvath::testing::MessageBoxes boxes;
  COrderDlg* panel = view_->m_pOrderDlg;
  ASSERT_NE(panel, nullptr);
  // The panel holds whole shares, so 500,000 / 600,000 arrives as 0, while a missing price gives 1
  // and 50,000 gives 10.
  struct Case {
    double price;
    int quantity;
  } cases[] = {{600000, 0}, {0, 1}, {50000, 10}};
  for (const Case& c : cases) {
    // The code is the same in each round, so the price is what differs between them.
    Stock_s* stock = NewStock(u"000800", c.price);
    CStockRecord* row = MarketRow(stock);
    EXPECT_TRUE(Button(view_->m_wndMarketList, 1212, row, talvoro::kStockCellName, 1)) << c.price;
    EXPECT_EQ(panel->m_pOrderStock, stock);
    EXPECT_EQ(panel->m_nOrderSide, 1);
    EXPECT_EQ(panel->m_nOrderQuantity, c.quantity) << c.price;
    EXPECT_EQ(panel->m_nOrderPrice, static_cast<int>(c.price));
    // The row is taken out and the stock's link cleared together; otherwise grid_row would point
    // to a row that is no longer in the list.
    view_->m_wndMarketList.RemoveRecordEx(row);
    stock->grid_row = nullptr;
  }
  Stock_s* stock = NewStock(u"000800", 50000);
  CStockRecord* row = MarketRow(stock);
  EXPECT_TRUE(Button(view_->m_wndMarketList, 1212, row, talvoro::kStockCellName, 0));
  // The information page is recognised by the code the view remembers for it.
  EXPECT_EQ(U(view_->m_strInfoPageCode), "000800");

  CStockTradeResultRecord* holding = nullptr;
  StockTrade_s* trade = AddHolding(u"000900", 12000, &holding);
  EXPECT_TRUE(Button(view_->m_wndHoldingsList, 1213, holding, talvoro::kTradeCellName, 1));
  EXPECT_EQ(panel->m_pOrderStock, trade->stock);
  EXPECT_EQ(panel->m_nOrderSide, 2);  // a sell of the holding
  // A sell offers the quantity held. The rule for buying would give 500,000 / 12,000, about 41.
  EXPECT_EQ(panel->m_nOrderQuantity, 10);
  // The panel keeps the trade as well as the stock, which ties the sell to this particular
  // holding.
  EXPECT_EQ(panel->m_pOrderEntry, trade);
  EXPECT_TRUE(Button(view_->m_wndHoldingsList, 1213, holding, talvoro::kTradeCellName, 0));
  EXPECT_EQ(U(view_->m_strInfoPageCode), "000900");
  // Nothing reached the broker as an order.
  EXPECT_TRUE(broker_.CallsOf("SendOrder").empty());
  EXPECT_TRUE(broker_.CallsOf("SendOrderCredit").empty());
}

TEST_F(GridChecksTest, RangePopupWritesItsOwnCellAndTheRecord) {
  CStockTradeResultRecord* row = nullptr;
  StockTrade_s* trade = AddHolding(u"001000", 12000, &row);
  // Brings the holdings grid to the front, and the pump lets the window system lay it out, so the
  // popup has a visible cell to open over.
  view_->m_wndListTab.SetCurSel(1);
  gelphin_test::Pump();
  // The user types into the popup and leaves it (the popup goes).
  QTimer typing;
  // Button does not return until the popup is gone, so the typing has to happen from a timer while
  // that call is still running. The flag keeps later ticks from typing a second time and tells
  // afterwards whether a popup appeared at all.
  bool typed = false;
  QObject::connect(&typing, &QTimer::timeout, [&typed] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* edit = qobject_cast<QPlainTextEdit*>(w);
      if (!edit || !edit->isVisible() || typed) continue;
      typed = true;
      // Selects the old text first, so the keys replace it instead of being added to it.
      edit->selectAll();
      QTest::keyClicks(edit, "9000~9500");
      // This popup has no confirm button; hiding it is what ends the edit and stores the text.
      edit->hide();
    }
  });
  // The timer repeats because the popup does not exist yet when it starts; ticks that find no
  // visible editor do nothing.
  typing.start(20);
  EXPECT_TRUE(Button(view_->m_wndHoldingsList, 1213, row, talvoro::kTradeCellRange, 0));
  typing.stop();
  EXPECT_TRUE(typed);
  EXPECT_EQ(U(std::u16string(row->GetTextValue(talvoro::kTradeCellRange))), "9000~9500");
  // The range text is also kept in the trade, as a zero-terminated string in its first owned
  // block. ASSERT stops the test before a null block would be read.
  ASSERT_NE(trade->owned_blocks[0], nullptr);
  EXPECT_EQ(U(static_cast<const char16_t*>(trade->owned_blocks[0])), "9000~9500");
  // The other text cells of the row are as they were.
  EXPECT_EQ(U(std::u16string(row->GetTextValue(talvoro::kTradeCellComment))), "메모");
  EXPECT_EQ(U(std::u16string(row->GetTextValue(talvoro::kTradeCellName))), "종목001000");
}

TEST_F(GridChecksTest, CommentPopupHasAConfirmButton) {
  Stock_s* stock = NewStock(u"001100", 5000);
  CStockRecord* row = MarketRow(stock);
  view_->m_wndListTab.SetCurSel(0);
  gelphin_test::Pump();
  // Remembered before the edit, so the test can tell that writing the comment left the state cell
  // alone.
  const std::u16string state = std::u16string(row->GetTextValue(talvoro::kStockCellState));
  QTimer typing;
  bool confirmed = false;
  QObject::connect(&typing, &QTimer::timeout, [&confirmed] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* edit = qobject_cast<QPlainTextEdit*>(w);
      if (!edit || !edit->isVisible() || confirmed) continue;
      // The button is looked up by object name inside the editor. An editor without it is passed
      // over, so the test then fails on the flag.
      auto* button = edit->findChild<QPushButton*>(QStringLiteral("confirm"));
      if (!button) continue;
      confirmed = true;
      edit->selectAll();
      QTest::keyClicks(edit, "memo");
      EXPECT_EQ(button->text(), QStringLiteral("확인"));
      // Here the click ends the edit; the test does not hide the popup itself, so the text can
      // only have been stored through the button.
      button->click();
    }
  });
  typing.start(20);
  EXPECT_TRUE(Button(view_->m_wndMarketList, 1212, row, talvoro::kStockCellComment, 0));
  typing.stop();
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(U(std::u16string(row->GetTextValue(talvoro::kStockCellComment))), "memo");
  EXPECT_EQ(std::u16string(row->GetTextValue(talvoro::kStockCellState)), state);
  EXPECT_EQ(U(std::u16string(row->GetTextValue(talvoro::kStockCellCode))), "001100");
}

}  // namespace
