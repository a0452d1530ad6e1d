// The fills of the user's orders in the stock view: the holdings entry of the
// position (linked, or made for a buy), the order-list row, the code lists,
// the trade log, the host's notice and the order panel's line; the broker's
// order notice and the host's relayed fill as callers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/order_dlg.h"
#include "records/stock_list_records.h"
#include "stock_view_fixture.h"
#include "varnock/stock_records.h"
#include "vexa_codes.h"

namespace {

using korvath::testing::FakeBroker;
using namespace talvoro_test;

constexpr char16_t kAccount[] = u"8012345611";

// The values of one RecordOrderFill call; the defaults are a cash buy of 10
// at 12,000 of the whole order.
struct Fill {
  int kind = 1;
  int loan_date = 0;
  int credit_kind = 0;
  const char16_t* order_kind = u"+매수";
  int side = 1;
  int trade_kind = 0;
  int order_no = 501;
  const char16_t* fill_no = u"F501";
  double profit_rate = 0;
  double price = 12000;
  int order_qty = 10;
  int fill_qty = 10;
  int unfilled = 0;
  int repopulate = 0;
};

class StockViewFillsTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    view_->m_requests.m_strAccount = kAccount;
    stock_ = view_->m_stocks.AddStock(u"005930");
    ASSERT_NE(stock_, nullptr);
    stock_->price = 12000;
    stock_->rate = 1.5;
    stock_->market = '1';
    view_->m_requests.m_strPriceList.clear();
    view_->m_requests.m_nPriceListCount = 0;
    view_->m_requests.m_nBalanceRequestCount = 2;
    view_->m_arCmdQueue.clear();
    host_.Clear();
  }

  int Record(const Fill& f, std::u16string* list = nullptr, int32_t* count = nullptr, int* added = nullptr,
             Stock_s* stock = reinterpret_cast<Stock_s*>(-1)) {
    return view_->RecordOrderFill(stock == reinterpret_cast<Stock_s*>(-1) ? stock_ : stock, f.kind, f.loan_date,
                                  f.credit_kind, f.order_kind, static_cast<BYTE>(f.side),
                                  static_cast<BYTE>(f.trade_kind), f.order_no, f.fill_no, f.profit_rate, f.price,
                                  f.order_qty, f.fill_qty, f.unfilled, list, count, added, f.repopulate);
  }

  // A held position with its holdings row.
  StockTrade_s* Hold(int kind, int loanDate, double quantity, double price) {
    return view_->AddHoldingEntry(stock_, 0, 0, 1, stock_->code, 2, 1, -1, 1, 1, loanDate, kind, 5, -3, quantity, price,
                                  quantity * price, quantity * price, 0, 0, 0, 2, 0);
  }

  int OrderRows() const { return view_->m_wndOrderList.GetRecords()->GetCount(); }
  CStockTradeResultRecord* OrderRow(int i) const {
    return dynamic_cast<CStockTradeResultRecord*>(view_->m_wndOrderList.GetRecords()->GetAt(i));
  }
  size_t Holdings() const { return view_->m_stocks.Holdings().size(); }

  // The order panel's log lines.
  std::vector<std::string> PanelLines() const {
    std::vector<std::string> lines;
    if (!view_->m_pOrderDlg) return lines;
    HWND list = ::GetDlgItem(view_->m_pOrderDlg->m_hWnd, IDC_ORDER_LOG_LIST);
    const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      const int len = static_cast<int>(::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
      std::u16string text(static_cast<size_t>(len) + 1, u'\0');
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(len));
      lines.push_back(U(text));
    }
    return lines;
  }

  // Today's trade-log lines of event 11.
  std::vector<std::string> FillLogLines() const {
    std::vector<std::string> lines;
    std::ifstream file(folder_ + "/logs/stock_trade_20261229.csv", std::ios::binary);
    for (std::string line; std::getline(file, line);)
      if (line.find(",11,체결내역,") != std::string::npos) lines.push_back(line);
    return lines;
  }

  CStockView* view_ = nullptr;
  Stock_s* stock_ = nullptr;
};

TEST_F(StockViewFillsTest, PartialBuyOfAHeldStockSetsTheOrderQuantityCellAndAddsOneRow) {
  StockTrade_s* entry = Hold(1, 0, 20, 11000);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->grid_row, nullptr);
  entry->option.ladder_step = 3;
  entry->option.split_amount = 250000;
  entry->split_qty = 4;
  entry->split_amount = 48000;
  entry->prohibited_qty = 2;
  entry->rebuy_qty = 6;
  entry->rebuy_limit = 9;
  const std::u16string caption = view_->m_wndListTab.GetItem(3)->GetCaption().GetString();
  const int counted = view_->m_nOrderRowCount;

  Fill f;
  f.order_qty = 10;
  f.fill_qty = 4;
  f.unfilled = 6;
  EXPECT_EQ(Record(f), 0);

  EXPECT_EQ(Holdings(), 1u);
  auto* holdingRow = static_cast<CStockTradeResultRecord*>(entry->grid_row);
  EXPECT_DOUBLE_EQ(holdingRow->GetNumberValue(talvoro::kTradeCellOrderQty), 4);  // this fill, not the total
  EXPECT_DOUBLE_EQ(entry->quantity, 20);  // the next listing brings the broker's numbers

  ASSERT_EQ(OrderRows(), 1);
  CStockTradeResultRecord* row = OrderRow(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(view_->m_nOrderRowCount, counted + 1);
  EXPECT_EQ(std::u16string(view_->m_wndListTab.GetItem(3)->GetCaption().GetString()), caption);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellRowNumber), 501);
  EXPECT_EQ(row->m_cMarket, '1');
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellGap), 3);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSplitValue), 250000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSplitQty), 4);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSplitAmount), 48000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellSellBlocked), 2);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellRebuyQty), 6);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellRebuyLimit), 9);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellPrice), 12000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellRate), 1.5);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellHeldQty), 4);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellEvaluation), 48000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellEvalProfit), 0);
  EXPECT_EQ(row->m_pTradeData, nullptr);

  // The listing is asked for again; the code joins the view's price list
  // without a registration queued; a fill never queues a sale.
  EXPECT_EQ(view_->m_requests.m_nAltDispatchMark, 1);
  EXPECT_EQ(U(view_->m_requests.m_strPriceList), "005930");
  EXPECT_EQ(view_->m_requests.m_nPriceListCount, 1);
  EXPECT_TRUE(view_->m_arCmdQueue.empty());
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
}

TEST_F(StockViewFillsTest, BuyOfAStockNotHeldMakesItsEntryWithLoanDateZero) {
  struct Case {
    const char16_t* code;
    int kind;
    int loan_date;
    BYTE same_loan_mode;  // sell_by_each_loan as the balance handler last applied it
  } cases[] = {{u"000010", 1, 0, 1}, {u"000020", 2, 20261229, 1}, {u"000030", 2, 20261229, 0}};
  size_t held = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.code));
    Stock_s* stock = view_->m_stocks.AddStock(c.code);
    ASSERT_NE(stock, nullptr);
    stock->view_flags[0] = 7;
    stock->view_flags[1] = 1;
    view_->m_stocks.m_nMonitoredChanged = 0;
    view_->m_stockOption.sell_by_each_loan = 1;
    view_->TradeRules().sell_by_each_loan_applied = c.same_loan_mode ? 1 : 0;
    view_->m_settings.auto_sell_if_added = 1;
    view_->m_settings.losscut_rate_new = -4;
    view_->m_settings.base_profit_rate = 6;

    Fill f;
    f.kind = c.kind;
    f.loan_date = c.loan_date;
    f.credit_kind = c.kind == 2 ? 3 : 0;
    f.fill_qty = 7;
    f.order_qty = 7;
    f.price = 10000;
    f.repopulate = 1;
    Record(f, nullptr, nullptr, nullptr, stock);

    ASSERT_EQ(Holdings(), ++held);
    StockTrade_s* entry = view_->m_stocks.Holdings().back();
    EXPECT_EQ(view_->FindHoldingEntry(c.code, c.kind, 0), entry);
    EXPECT_EQ(entry->loan_date, 0u);
    EXPECT_EQ(entry->kind, c.kind);
    EXPECT_EQ(entry->stock, stock);
    EXPECT_DOUBLE_EQ(entry->quantity, 7);
    EXPECT_DOUBLE_EQ(entry->avg_price, 10000);
    EXPECT_DOUBLE_EQ(entry->purchase_amount, 70000);
    EXPECT_DOUBLE_EQ(entry->eval_amount, 70000);
    EXPECT_EQ(entry->bought_today, c.same_loan_mode);
    EXPECT_EQ(entry->sub_kind, 1);  // the stock's second view byte
    EXPECT_EQ(entry->order_side, 2);
    EXPECT_EQ(entry->auto_sell, 1);
    EXPECT_DOUBLE_EQ(entry->option.min_take_profit_rate, 6);
    EXPECT_DOUBLE_EQ(entry->option.stop_loss_rate, -4);
    EXPECT_NE(entry->grid_row, nullptr);
    EXPECT_EQ(stock->watch_flag, 1);
    EXPECT_EQ(stock->view_flags[0], c.same_loan_mode);
    EXPECT_EQ(view_->m_stocks.m_nMonitoredChanged, 2);
  }
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
}

TEST_F(StockViewFillsTest, ASecondFillOfTheNewPositionKeepsOneEntry) {
  Fill f;
  f.fill_qty = 3;
  Record(f);
  ASSERT_EQ(Holdings(), 1u);
  StockTrade_s* entry = view_->m_stocks.Holdings()[0];
  f.fill_qty = 5;
  f.order_no = 502;
  Record(f);
  EXPECT_EQ(Holdings(), 1u);
  EXPECT_DOUBLE_EQ(static_cast<CStockTradeResultRecord*>(entry->grid_row)->GetNumberValue(talvoro::kTradeCellOrderQty),
                   5);
  EXPECT_EQ(OrderRows(), 2);
}

TEST_F(StockViewFillsTest, SellWithoutHoldingAddsTheRowTheLogLineAndThePanelLineOnly) {
  view_->m_stockOption.popup_noti_on = 1;
  Fill f;
  f.side = 2;
  f.order_kind = u"-매도";
  f.profit_rate = 3.5;
  f.price = 12000;
  f.order_qty = 10;
  f.fill_qty = 10;
  Record(f);

  EXPECT_EQ(Holdings(), 0u);
  EXPECT_EQ(stock_->watch_flag, 0);
  EXPECT_EQ(view_->m_stocks.m_nMonitoredChanged, 0);
  ASSERT_EQ(OrderRows(), 1);
  EXPECT_DOUBLE_EQ(OrderRow(0)->GetNumberValue(talvoro::kTradeCellEvalProfit), 4200);  // 10 x 12,000 x 3.5 %
  EXPECT_DOUBLE_EQ(OrderRow(0)->GetNumberValue(talvoro::kTradeCellEvaluation), 120000);

  const std::string text = "501(신용:0/-매도)/005930/BoS:2/10주/수익:3.5/12000원 / 체결량:10/ 미체결:0";
  const auto logged = FillLogLines();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(text), std::string::npos);
  EXPECT_NE(logged[0].find(",\"F501\","), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("005930"), std::string::npos);
  EXPECT_EQ(PanelLines(), std::vector<std::string>{text});
  const auto notices = host_.Find(VEXA_NOTI_MAIN_FRAME, 8);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_DOUBLE_EQ(notices[0].a, 12000);
  EXPECT_EQ(notices[0].t1, u"005930");
  EXPECT_EQ(U(notices[0].t2), text);

  // Without the notice setting the host hears nothing.
  view_->m_stockOption.popup_noti_on = 0;
  Record(f);
  EXPECT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, 8).size(), 1u);
  EXPECT_EQ(FillLogLines().size(), 2u);
  EXPECT_EQ(PanelLines().size(), 2u);
}

TEST_F(StockViewFillsTest, BuyOfASoldOutEntryHoldsAgain) {
  StockTrade_s* entry = Hold(1, 0, 0, 10000);
  ASSERT_NE(entry, nullptr);
  entry->remove_flag = 1;
  entry->stop_loss_done = 0;
  Fill f;
  f.side = 2;
  Record(f);  // a sell leaves the flags
  EXPECT_EQ(entry->remove_flag, 1);
  EXPECT_EQ(entry->stop_loss_done, 0);
  f.side = 1;
  Record(f);
  EXPECT_EQ(entry->remove_flag, 0);
  EXPECT_EQ(entry->stop_loss_done, 1);
  EXPECT_EQ(Holdings(), 1u);
}

TEST_F(StockViewFillsTest, TheTradeOptionIsLinkedNeverMade) {
  StockTrade_s* entry = Hold(1, 0, 10, 10000);
  ASSERT_NE(entry, nullptr);
  TradeOptMap& options = view_->m_stocks.TradeOptions();
  ASSERT_EQ(options.size(), 1u);
  trade_opt_s* option = options.begin()->first;
  option->line = nullptr;
  option->stop_loss_rate = -7;
  entry->option.stop_loss_rate = -2;
  Fill f;
  f.side = 1;
  Record(f);
  EXPECT_EQ(option->line, entry);
  EXPECT_DOUBLE_EQ(entry->option.stop_loss_rate, -2);  // the values stay the entry's
  EXPECT_DOUBLE_EQ(option->stop_loss_rate, -7);

  // A sell of a stock not held finds no option and makes none.
  Stock_s* other = view_->m_stocks.AddStock(u"000660");
  other->price = 5000;
  f.side = 2;
  Record(f, nullptr, nullptr, nullptr, other);
  EXPECT_EQ(options.size(), 1u);
}

TEST_F(StockViewFillsTest, AutoTradeValueOfTheRowFollowsTheAllHoldingsFlagOnTheFirstListing) {
  view_->m_bAllHoldingsAutoSell = 1;
  Fill f;
  f.side = 2;
  for (int requests : {0, 1, 2}) {
    view_->m_requests.m_nBalanceRequestCount = requests;
    Record(f);
  }
  ASSERT_EQ(OrderRows(), 3);
  EXPECT_EQ(OrderRow(0)->GetCheckValue(talvoro::kTradeCellAutoTrade), 1);
  EXPECT_EQ(OrderRow(1)->GetCheckValue(talvoro::kTradeCellAutoTrade), 1);
  EXPECT_EQ(OrderRow(2)->GetCheckValue(talvoro::kTradeCellAutoTrade), 0);
}

TEST_F(StockViewFillsTest, FirstListingFillFarInProfitRaisesTheMinimumRateOfTheNewEntry) {
  view_->m_stockOption.adjust_min_pluscut = 1;
  view_->m_requests.m_nBalanceRequestCount = 1;
  view_->m_settings.base_profit_rate = 10;
  Fill f;
  f.profit_rate = 40;
  Record(f);
  ASSERT_EQ(Holdings(), 1u);
  EXPECT_DOUBLE_EQ(view_->m_stocks.Holdings()[0]->option.min_take_profit_rate, 35);
}

TEST_F(StockViewFillsTest, CodeListGetsTheCodeOnce) {
  std::u16string list = u"000660;";
  int32_t count = 1;
  int added = 0;
  Fill f;
  f.side = 2;
  Record(f, &list, &count, &added);
  EXPECT_EQ(U(list), "000660;005930;");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(added, 1);
  // Already in the list: count and flag stay.
  added = 0;
  Record(f, &list, &count, &added);
  EXPECT_EQ(U(list), "000660;005930;");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(added, 0);
}

TEST_F(StockViewFillsTest, NoStockNoPriceOrNoQuantityDoesNothing) {
  view_->m_stockOption.popup_noti_on = 1;
  std::u16string list;
  int32_t count = 0;
  int added = 0;
  Fill noPrice;
  noPrice.price = 0;
  Fill negativePrice;
  negativePrice.price = -5;
  Fill noQty;
  noQty.fill_qty = 0;
  Fill negativeQty;
  negativeQty.fill_qty = -3;
  EXPECT_EQ(Record(Fill{}, &list, &count, &added, nullptr), 0);
  for (const Fill& f : {noPrice, negativePrice, noQty, negativeQty}) EXPECT_EQ(Record(f, &list, &count, &added), 0);
  EXPECT_EQ(Holdings(), 0u);
  EXPECT_EQ(OrderRows(), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(added, 0);
  EXPECT_TRUE(view_->m_requests.m_strPriceList.empty());
  EXPECT_EQ(view_->m_requests.m_nAltDispatchMark, -1);
  EXPECT_TRUE(FillLogLines().empty());
  EXPECT_TRUE(PanelLines().empty());
  EXPECT_TRUE(host_.Find(VEXA_NOTI_MAIN_FRAME, 8).empty());
  EXPECT_EQ(stock_->watch_flag, 0);
}

// ---- the callers ----

TEST_F(StockViewFillsTest, BrokerBuyNoticeMakesTheEntryAndTheRowAndRegistersTheCode) {
  for (const auto& notice : FakeBroker::ExecutionNotices(kAccount, u"A005930", 1, 3, 12100, 3, 77))
    broker_.RaiseChejan(notice);
  broker_.Deliver();
  ASSERT_EQ(Holdings(), 1u);
  EXPECT_DOUBLE_EQ(view_->m_stocks.Holdings()[0]->quantity, 3);
  EXPECT_DOUBLE_EQ(view_->m_stocks.Holdings()[0]->avg_price, 12100);
  ASSERT_EQ(OrderRows(), 1);
  EXPECT_DOUBLE_EQ(OrderRow(0)->GetNumberValue(talvoro::kTradeCellRowNumber), 77);
  EXPECT_DOUBLE_EQ(OrderRow(0)->GetNumberValue(talvoro::kTradeCellHeldQty), 3);
  EXPECT_EQ(view_->m_arOrderFills.back().repopulate, 0);
  // The code was new to the working list: the list waits for its
  // registration; the listing is asked for.
  EXPECT_EQ(U(view_->m_requests.m_strWaitingList), "005930;");
  EXPECT_EQ(view_->IsCommandQueued(7723), 1);
  EXPECT_EQ(view_->IsCommandQueued(6019), 1);
  ASSERT_EQ(FillLogLines().size(), 1u);
  EXPECT_NE(FillLogLines()[0].find(",\"771\","), std::string::npos);  // the fill number
}

TEST_F(StockViewFillsTest, AFillRaisedInsideTheBuyOrderMakesOneEntry) {
  view_->OnBrokerLoginCompleted(u"tester", u"테스터", kAccount, 0, 1);
  view_->m_requests.m_strAccount = kAccount;
  const int rows = OrderRows();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The broker tells the fill while the order call is still running.
    broker_.RaiseInsideNextOrder(FakeBroker::ExecutionNotices(kAccount, u"A005930", 1, 5, 12000, 5, 88 + round)[0]);
    ASSERT_EQ(view_->m_requests.SendStockOrder(1, 1, stock_, u"005930", 5, 12000, 12000, u"", 4, 0, nullptr, nullptr),
              0);
    EXPECT_EQ(Holdings(), 1u);
    EXPECT_EQ(view_->m_arOrderFills.size(), static_cast<size_t>(round + 1));
    EXPECT_EQ(OrderRows(), rows + 2 * (round + 1));  // the order's row and the fill's
  }
  EXPECT_DOUBLE_EQ(view_->m_stocks.Holdings()[0]->quantity, 5);  // the listing brings the total
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
}

TEST_F(StockViewFillsTest, HostRelayedFillMakesTheEntryAndTheRow) {
  // The host's trade event record: kind 8, event 'Q', credit kind (the
  // position's kind) 1, side 1 (buy), quantity, price, rate and the code.
  unsigned char rec[STOCK_TRADE_EVENT_RECORD_SIZE] = {};
  const int32_t kind = 8, credit = 1, side = 1, price = 13000;
  const uint32_t quantity = 6;
  const double rate = 0.5;
  std::memcpy(rec + 8, &kind, 4);
  rec[12] = 'Q';
  std::memcpy(rec + 16, &credit, 4);
  std::memcpy(rec + 20, &side, 4);
  std::memcpy(rec + 24, &quantity, 4);
  std::memcpy(rec + 32, &price, 4);
  std::memcpy(rec + 36, &rate, 8);
  std::memcpy(rec + 92, u"A005930", 14);
  ASSERT_EQ(view_->OnTradeEventRecord(rec), 1);

  ASSERT_EQ(Holdings(), 1u);
  StockTrade_s* entry = view_->m_stocks.Holdings()[0];
  EXPECT_EQ(entry->kind, 1);
  EXPECT_DOUBLE_EQ(entry->quantity, 6);
  EXPECT_DOUBLE_EQ(entry->avg_price, 13000);
  ASSERT_EQ(OrderRows(), 1);
  EXPECT_DOUBLE_EQ(OrderRow(0)->GetNumberValue(talvoro::kTradeCellHeldQty), 6);
  EXPECT_DOUBLE_EQ(OrderRow(0)->GetNumberValue(talvoro::kTradeCellRowNumber), 0);
  const talvoro::stock_order_fill_s& f = view_->m_arOrderFills.back();
  EXPECT_EQ(f.kind, 1);
  EXPECT_EQ(f.credit_kind, 0);
  EXPECT_EQ(f.order_qty, 6);
  EXPECT_EQ(f.fill_qty, 6);
  EXPECT_EQ(f.repopulate, 1);
  EXPECT_EQ(U(view_->m_requests.m_strPriceList), "005930;");
  EXPECT_EQ(Queue(view_), std::vector<int32_t>{7723});
}

TEST_F(StockViewFillsTest, KeptFillsAreBounded) {
  Fill f;
  f.side = 2;
  for (size_t i = 0; i < CStockView::kOrderFillsKept + 10; ++i) {
    f.order_no = static_cast<int>(i);
    Record(f);
  }
  ASSERT_EQ(view_->m_arOrderFills.size(), CStockView::kOrderFillsKept);
  EXPECT_EQ(view_->m_arOrderFills.front().order_no, 10);
  EXPECT_EQ(view_->m_arOrderFills.back().order_no, static_cast<int>(CStockView::kOrderFillsKept + 9));
}

}  // namespace
