// The view's selling engine on the fake broker: the holdings refresh
// evaluates and queues, the half-second step sells, an entry is never queued
// twice, buy-back order lines, queueing by code and the liquidation start.
#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "records/stock_list_records.h"
#include "stock_view_fixture.h"

namespace {

using namespace talvoro_test;
using korvath::testing::BrokerCall;

std::vector<BrokerCall> Orders(const korvath::testing::FakeBroker& broker) {
  std::vector<BrokerCall> orders;
  for (const BrokerCall& call : broker.calls)
    if (call.method == "SendOrder" || call.method == "SendOrderCredit") orders.push_back(call);
  return orders;
}

class StockViewSellingTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    view_->OnBrokerLoginCompleted(u"tester", u"테스터", u"8012345611", 0, 1);
    view_->m_stockOption.split_sell_money = 1000000;
  }
  Stock_s* AddStock(const char16_t* code, double price, int ticks = 5) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    stock->price = price;
    stock->tick_count = ticks;
    return stock;
  }
  // A holdings entry without rows: average 10,000, ten shares, the ladder
  // above any rate used here, stop-loss off.
  StockTrade_s* Holding(Stock_s* stock, uint8_t kind = 1, uint8_t autoSell = 1) {
    auto* e = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    std::memcpy(e->code, stock->code, sizeof e->code);
    e->stock = stock;
    e->kind = kind;
    e->auto_sell = autoSell;
    e->quantity = 10;
    e->sell_weight = 100;
    e->qty_ratio = 1;
    e->buy_price = e->avg_price = 10000;
    e->option.stop_loss_rate = -100;
    for (int i = 0; i < 30; ++i) e->levels[i].threshold = 10 + i;
    view_->m_stocks.Holdings().push_back(e);
    return e;
  }
  int Events(int kind, const std::string& text = {}) const {
    int n = 0;
    for (const stock_view_event_s& e : view_->m_arEvents)
      if (e.kind == kind && (text.empty() || U(e.text) == text)) ++n;
    return n;
  }
  std::string TradeLog() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char name[64];
    std::snprintf(name, sizeof name, "/logs/stock_trade_%04d%02d%02d.csv", now.wYear, now.wMonth, now.wDay);
    std::ifstream in(folder_ + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The process clock moves on `seconds` (the view's timers stay quiet:
  // each test runs the steps itself).
  void Later(int seconds) { clock_->Advance(seconds * 1000); }
  CStockView* view_ = nullptr;
};

TEST_F(StockViewSellingTest, StopLossOfTheHoldingsRefreshIsQueuedOnceAndSold) {
  StockTrade_s* entry = Holding(AddStock(u"005930", 9400));
  entry->option.stop_loss_rate = -5;
  view_->RefreshHoldingRowsIfIdle(1);
  EXPECT_DOUBLE_EQ(entry->current_profit_rate, -6);
  ASSERT_EQ(view_->m_stocks.SellQueue().count(entry), 1u);
  EXPECT_EQ(view_->m_stocks.SellQueue()[entry], 9999);
  EXPECT_EQ(Events(22, "손절실시(잠시후)"), 1);
  EXPECT_EQ(Events(18, "매도타임(매도.큐에 넣음.자동)"), 1);
  EXPECT_NE(TradeLog().find("손절실시(잠시후)"), std::string::npos);
  EXPECT_EQ(view_->m_dwViewState, 0u);

  // The next refresh finds it queued: no second entry, no second signal.
  Later(21);
  view_->RefreshHoldingRowsIfIdle(1);
  EXPECT_EQ(view_->m_stocks.SellQueue().size(), 1u);
  EXPECT_EQ(entry->sell_signals, 1);
  EXPECT_NE(U(view_->m_strLastSellStatus).find("*매도 실시"), std::string::npos);

  // The half-second step sells the whole position (within the split amount).
  broker_.calls.clear();
  EXPECT_EQ(view_->ExecuteNextQueuedSell(), 1);
  const auto orders = Orders(broker_);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].Arg(3), u"2");
  EXPECT_EQ(orders[0].Arg(4), u"005930");
  EXPECT_EQ(orders[0].Arg(5), u"10");
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
}

TEST_F(StockViewSellingTest, SimulatedStopLossQueuesButSendsNothing) {
  view_->m_requests.m_bPriceSimulation = 1;
  StockTrade_s* entry = Holding(AddStock(u"005930", 9400, 0));  // no live ticks: the simulation drives it
  entry->option.stop_loss_rate = -5;
  view_->RefreshHoldingRowsIfIdle(1);
  ASSERT_EQ(view_->m_stocks.SellQueue().count(entry), 1u);
  broker_.calls.clear();
  EXPECT_EQ(view_->ExecuteNextQueuedSell(), 1);
  EXPECT_TRUE(Orders(broker_).empty());
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
}

TEST_F(StockViewSellingTest, AnEntryWhoseOrderIsInFlightIsNotQueuedAgain) {
  view_->m_stockOption.split_sell_money = 30000;  // three of the ten shares per order
  Stock_s* stock = AddStock(u"005930", 9400);
  StockTrade_s* entry = Holding(stock);
  entry->option.stop_loss_rate = -5;
  view_->EvaluateSellTiming(entry, 2);
  ASSERT_EQ(view_->m_stocks.SellQueue().count(entry), 1u);
  // A fill raised inside the order call evaluates the entry again and a sell
  // condition asks for its sale: neither queues it while its order goes out.
  int reentered = 0;
  broker_.on_call = [&](const BrokerCall& call) {
    if (call.method != "SendOrder") return;
    ++reentered;
    view_->EvaluateSellTiming(entry, 2);
    EXPECT_EQ(view_->QueueSellByCode(u"005930"), 0);
  };
  Later(21);
  EXPECT_EQ(view_->ExecuteNextQueuedSell(), 1);
  broker_.on_call = nullptr;
  EXPECT_EQ(reentered, 1);
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
  EXPECT_EQ(view_->m_pSellInFlight.load(), nullptr);
  // Afterwards the entry may be queued again.
  EXPECT_EQ(view_->QueueSellByCode(u"005930"), 1);

  // An evaluation that is running already is not entered again.
  view_->m_stocks.SellQueue().clear();
  entry->current_profit_rate = 42;
  view_->m_dwViewState |= 0x40000;
  view_->EvaluateSellTiming(entry, 2);
  EXPECT_EQ(entry->current_profit_rate, 42);
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
  view_->m_dwViewState = 0;
  view_->EvaluateSellTiming(nullptr, 2);  // nothing for a null entry
}

TEST_F(StockViewSellingTest, QueueSellByCode) {
  Stock_s* a = AddStock(u"000001", 10000);
  StockTrade_s* credit = Holding(a, 2);
  EXPECT_EQ(view_->QueueSellByCode(u"000001"), 1);
  EXPECT_EQ(view_->m_stocks.SellQueue()[credit], 9999);
  EXPECT_EQ(credit->signal_tick, GetTickCount());
  EXPECT_EQ(Events(18, "매도타임(매도.큐에 넣음)-2"), 1);
  EXPECT_EQ(view_->QueueSellByCode(u"000001"), 0);  // queued already

  StockTrade_s* cash = Holding(AddStock(u"000002", 10000));
  StockTrade_s* credit2 = Holding(view_->m_stocks.FindStock(u"000002"), 2, 0);
  view_->m_stockOption.eq_sell_only_auto_checked = 1;
  EXPECT_EQ(view_->QueueSellByCode(u"A000002"), 1);  // the credit entry is not auto-sold
  EXPECT_EQ(view_->m_stocks.SellQueue().count(cash), 1u);
  EXPECT_EQ(view_->m_stocks.SellQueue().count(credit2), 0u);
  EXPECT_EQ(Events(18, "매도타임(매도.큐에 넣음)-1"), 1);
  view_->m_stockOption.eq_sell_only_auto_checked = 0;
  EXPECT_EQ(view_->QueueSellByCode(u"000002"), 1);
  EXPECT_EQ(view_->QueueSellByCode(u"999999"), 0);
  EXPECT_EQ(view_->QueueSellByCode(nullptr), 0);
}

TEST_F(StockViewSellingTest, AChangedOptionEvaluatesWithoutDecisions) {
  StockTrade_s* entry = Holding(AddStock(u"005930", 9400));
  entry->option.stop_loss_rate = -5;
  // The rules' hook for an entry whose option the server changed.
  talvoro::TradeRulesContext& rules = view_->TradeRules();
  ASSERT_TRUE(rules.option_row);
  rules.option_row(entry);
  EXPECT_DOUBLE_EQ(entry->current_profit_rate, -6);
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
  EXPECT_EQ(Events(22), 0);
  // The timer's refresh then decides.
  view_->RefreshHoldingRowsIfIdle(1);
  EXPECT_EQ(view_->m_stocks.SellQueue().count(entry), 1u);
}

TEST_F(StockViewSellingTest, ASellConditionQueuesTheHeldStock) {
  CRealAddDlg* panel = view_->m_pRealAddDlg;
  ASSERT_NE(panel, nullptr);
  panel->m_mapConditionNames[u"매도식"] = 1 | talvoro::kConditionRunning | talvoro::kConditionSelling;
  panel->m_mapConditionNames[u"매수식"] = 2 | talvoro::kConditionRunning | talvoro::kConditionBuying;
  StockTrade_s* held = Holding(AddStock(u"005930", 10000));
  StockTrade_s* other = Holding(AddStock(u"000660", 10000));
  panel->OnRealCondition(u"000660", u"I", u"매수식", u"001");  // a buy condition sells nothing
  panel->OnRealCondition(u"005930", u"D", u"매도식", u"000");  // nor does an exit
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
  panel->OnRealCondition(u"005930^10100", u"I", u"매도식", u"000");
  EXPECT_EQ(view_->m_stocks.SellQueue().count(held), 1u);
  EXPECT_EQ(view_->m_stocks.SellQueue().count(other), 0u);
  EXPECT_EQ(Events(18, "매도타임(매도.큐에 넣음)-1"), 1);
}

// Sold 5 of 15, a re-buy window of -3 .. -1 %, limit 5 shares, price 9,800
// (-2 %), 30,000 won per order.
class StockViewBuyBackTest : public StockViewSellingTest {
 protected:
  StockTrade_s* BuyBackEntry() {
    StockTrade_s* e = Holding(AddStock(u"005930", 9800));
    e->rebuy_on = 1;
    e->sold_qty = 5;
    e->rebuy_base_qty = 15;
    e->rebuy_limit = 5;
    e->rebuy_lower = -3;
    e->rebuy_upper = -1;
    view_->m_settings.split_order_won = 30000;
    return e;
  }
  int OrderLines() const {
    int n = 0;
    for (const auto& [line, value] : view_->m_stocks.SellQueue()) n += line->kind == 0 && value == 1 ? 1 : 0;
    return n;
  }
};

TEST_F(StockViewBuyBackTest, OneOrderLinePerDecision) {
  StockTrade_s* entry = BuyBackEntry();
  view_->m_dDeposit = 1000000;
  view_->EvaluateSellTiming(entry, 2);
  ASSERT_EQ(OrderLines(), 1);
  StockTrade_s* line = view_->m_stocks.SellQueue().begin()->first;
  EXPECT_EQ(line->order_side, 1);
  EXPECT_EQ(line->order_type, 1);
  EXPECT_EQ(line->stock, entry->stock);
  EXPECT_DOUBLE_EQ(line->quantity, 3);
  EXPECT_DOUBLE_EQ(line->purchase_amount, 29400);
  EXPECT_DOUBLE_EQ(line->eval_amount, 29400);
  EXPECT_DOUBLE_EQ(line->buy_price, 9800);
  EXPECT_DOUBLE_EQ(line->qty_ratio, 1);
  EXPECT_DOUBLE_EQ(entry->rebuy_qty, 3);
  EXPECT_EQ(entry->signal_tick, GetTickCount());
  EXPECT_EQ(Events(17, "재매수(자동)"), 1);
  ASSERT_FALSE(view_->m_arEvents.empty());
  EXPECT_EQ(U(view_->m_arEvents.back().source).rfind("재매수(29400원, 주문수량:3.000000)", 0), 0u);

  // After the gap, while the line still waits: no second line, nothing counted.
  Later(25);
  view_->EvaluateSellTiming(entry, 2);
  EXPECT_EQ(OrderLines(), 1);
  EXPECT_DOUBLE_EQ(entry->rebuy_qty, 3);
  EXPECT_EQ(Events(17), 1);

  // The half-second step buys the three shares.
  broker_.calls.clear();
  EXPECT_EQ(view_->ExecuteNextQueuedSell(), 1);
  const auto orders = Orders(broker_);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].Arg(3), u"1");
  EXPECT_EQ(orders[0].Arg(5), u"3");
  EXPECT_EQ(OrderLines(), 0);

  // The next decision makes the next line (2 shares left of the limit).
  Later(25);
  view_->EvaluateSellTiming(entry, 2);
  ASSERT_EQ(OrderLines(), 1);
  EXPECT_DOUBLE_EQ(view_->m_stocks.SellQueue().begin()->first->quantity, 2);
  EXPECT_DOUBLE_EQ(entry->rebuy_qty, 5);
  EXPECT_EQ(view_->m_arOrderLines.size(), 2u);
}

TEST_F(StockViewBuyBackTest, CashShortIsLoggedAndTriedAgain) {
  StockTrade_s* entry = BuyBackEntry();
  view_->m_dDeposit = 10000;
  view_->EvaluateSellTiming(entry, 2);
  EXPECT_EQ(OrderLines(), 0);
  EXPECT_EQ(entry->signal_tick, 0u);
  EXPECT_DOUBLE_EQ(entry->rebuy_qty, 0);
  ASSERT_EQ(Events(17, "재매수(자동)"), 1);
  EXPECT_EQ(U(view_->m_arEvents.back().source).rfind("재매수금.부족(29400원", 0), 0u);
  view_->m_dDeposit = 29400;  // the next evaluation buys
  view_->EvaluateSellTiming(entry, 2);
  EXPECT_EQ(OrderLines(), 1);
}

TEST_F(StockViewBuyBackTest, OrderEntryIsFoundBeforeOneIsMade) {
  Stock_s* stock = AddStock(u"000660", 50000);
  bool added = false;
  StockTrade_s* line = view_->AddOrderEntry(stock, 1, 0, 0, 0, 1, 1, 100000, 100000, 2, 7, 8, 9, 1, 1, &added);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(added);
  EXPECT_DOUBLE_EQ(line->buy_price, 50000);
  EXPECT_DOUBLE_EQ(line->avg_price, 50000);
  EXPECT_DOUBLE_EQ(line->created_value, 1);
  EXPECT_DOUBLE_EQ(line->eval_profit, 7);
  EXPECT_DOUBLE_EQ(line->profit_rate, 8);
  EXPECT_DOUBLE_EQ(line->weighted_profit_rate, 9);
  EXPECT_DOUBLE_EQ(line->option.stop_loss_rate, view_->m_settings.losscut_rate_new);
  EXPECT_NE(line->result_row, nullptr);  // the order-result row
  EXPECT_EQ(view_->AddOrderEntry(stock, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, &added), line);
  EXPECT_FALSE(added);
  EXPECT_DOUBLE_EQ(line->quantity, 2);  // unchanged
  EXPECT_EQ(view_->AddOrderEntry(nullptr, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, &added), nullptr);
  // A quantity below one share leaves the average price alone.
  StockTrade_s* other = view_->AddOrderEntry(stock, 1, 0, 0, 1, 1, 1, 100, 100, 0.5, 0, 0, 0, 0, 0, &added);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, line);
  EXPECT_EQ(other->buy_price, 0);
  view_->ReleaseOrderLines();
  EXPECT_TRUE(view_->m_arOrderLines.empty());
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
}

TEST_F(StockViewSellingTest, LiquidationStartOfTheMainTick) {
  StockTrade_s* target = Holding(AddStock(u"000001", 10000));
  target->liquidate = 1;
  StockTrade_s* other = Holding(AddStock(u"000002", 10000));  // auto-sold, not for liquidation
  StockTrade_s* manual = Holding(AddStock(u"000003", 10000), 1, 0);
  manual->liquidate = 1;
  view_->m_settings.sell_all_time = 1001;
  view_->m_bLiquidationArmed = 1;
  view_->OnMainTick();  // 10:00: not yet
  EXPECT_EQ(view_->m_nLiquidationState, 0);
  Later(60);
  view_->OnMainTick();
  EXPECT_EQ(view_->m_nLiquidationState, 1);
  EXPECT_EQ(target->liquidate_target, 1);
  EXPECT_EQ(other->liquidate_target, 0);
  EXPECT_EQ(manual->liquidate_target, 0);
  ASSERT_EQ(Events(45, "종반.청산매도.시작"), 1);
  for (const stock_view_event_s& e : view_->m_arEvents)
    if (e.kind == 45) {
      EXPECT_EQ(U(e.source), "1");
    }
  EXPECT_NE(TradeLog().find("종반.청산매도.시작"), std::string::npos);

  // The evaluation sells the target without a selling level (the tick's own
  // refresh may have queued it already); the others wait.
  view_->RefreshHoldingRowsIfIdle(1);
  EXPECT_EQ(view_->m_stocks.SellQueue().count(target), 1u);
  EXPECT_EQ(view_->m_stocks.SellQueue().count(other), 0u);
  EXPECT_EQ(view_->m_stocks.SellQueue().count(manual), 0u);
}

TEST_F(StockViewSellingTest, StatusTextBecomesTheRangeCellsTooltip) {
  Stock_s* stock = AddStock(u"005930", 9400);
  StockTrade_s* entry = view_->AddHoldingEntry(stock, 0, 0, 1, u"005930", 2, 1, 1, 1, 0, 0, 1, 5, -5, 10, 10000, 100000,
                                               94000, -6000, -6, -6, 2, 1);
  ASSERT_NE(entry, nullptr);
  auto* row = static_cast<CStockTradeResultRecord*>(entry->grid_row);
  ASSERT_NE(row, nullptr);
  entry->option.stop_loss_rate = -5;
  entry->buy_price = 10000;
  view_->RefreshHoldingRowsIfIdle(1);
  const std::u16string tip(row->GetItem(talvoro::kTradeCellRange)->GetTooltip());
  EXPECT_NE(U(tip).find("손절실시 : 9400 (-6.0%)"), std::string::npos) << U(tip);
  EXPECT_EQ(tip, view_->m_strLastSellStatus);
}

}  // namespace
