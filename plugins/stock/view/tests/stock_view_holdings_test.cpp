// The holdings lists of the stock view: holdings entries made with their
// rows (holdings list 1213 and split-account list 1232), their ladder and
// split values, the refresh with its footer rows, the visibility pass, the
// split cells and the holdings grid's bulk settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/order_dlg.h"
#include "message_boxes.h"
#include "records/stock_list_records.h"
#include "stock_view.h"
#include "stock_view_fixture.h"
#include "varnock/stock_records.h"
#include "vexa_codes.h"

namespace {

using namespace talvoro_test;

char16_t* Dup(const char16_t* text) {
  const size_t n = std::char_traits<char16_t>::length(text);
  auto* copy = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
  std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
  return copy;
}

std::string Text(CStockTradeResultRecord* row, int cell) {
  return U(std::u16string(row->GetTextValue(cell).GetString()));
}

COLORREF Back(CStockTradeResultRecord* row, int cell) { return row->GetItem(cell)->GetBackgroundColor(); }
COLORREF Ink(CStockTradeResultRecord* row, int cell) { return row->GetItem(cell)->GetTextColor(); }

CStockTradeResultRecord* Row(void* row) { return static_cast<CStockTradeResultRecord*>(row); }

// What AddHoldingEntry is given, the balance reply's defaults.
struct NewHolding {
  const char16_t* code = u"005930";
  int bought_today = 0;
  int side = 0;
  int row_number = 1;
  int order_side = 2;
  int auto_sell = -1;
  int add_rows = 1;
  int repopulate = 0;
  int loan_date = 0;
  int kind = 1;
  double min_rate = 5;
  double stop_loss = -3;
  double quantity = 10;
  double avg_price = 10000;
  double purchase = 100000;
  double eval_amount = 100000;
  double eval_profit = 0;
  double profit_rate = 0;
  double own_rate = 0;
  int create_mode = 2;
  int strong = 1;
};

class HoldingsTest : public StockViewTest {
 protected:
  void SetUp() override {
    StockViewTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    view_->m_stockOption.min_order_money = 0;
    talvoro::TradeRulesContext& rules = view_->m_tradeRules;
    rules.options = &view_->m_stockOption;
    rules.view = &view_->m_settings;
    rules.set = &view_->m_stocks.TradeOptions();
  }

  Stock_s* AddStock(const char16_t* code, const char16_t* name, double price, double rate = 0) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    stock->name = Dup(name);
    stock->market = '1';
    stock->price = price;
    stock->base_price = price;
    stock->rate = rate;
    return stock;
  }

  StockTrade_s* Add(const NewHolding& h, Stock_s* stock = nullptr) {
    return view_->AddHoldingEntry(stock, h.bought_today, h.side, h.row_number, h.code, h.order_side, 1, h.auto_sell,
                                  h.add_rows, h.repopulate, h.loan_date, h.kind, h.min_rate, h.stop_loss, h.quantity,
                                  h.avg_price, h.purchase, h.eval_amount, h.eval_profit, h.profit_rate, h.own_rate,
                                  h.create_mode, h.strong);
  }

  // An option already in the view's set (as the server's text leaves it).
  trade_opt_s* AddOption(const char16_t* code, int kind, double ladderStep, double splitAmount, int splitAccount = 0) {
    auto* option = static_cast<trade_opt_s*>(std::calloc(1, sizeof(trade_opt_s)));
    for (size_t i = 0; code[i] && i < 20; ++i) option->code[i] = code[i];
    option->kind = kind;
    option->sell_weight = 100;
    option->stop_loss_rate = -3;
    option->min_take_profit_rate = 5;
    option->ladder_step = ladderStep;
    option->split_amount = splitAmount;
    option->split_account = static_cast<uint8_t>(splitAccount);
    view_->m_stocks.TradeOptions().emplace(option, nullptr);
    return option;
  }

  int Rows(CMyReportCtrl& list) { return list.GetRecords()->GetCount(); }
  // Today's trade log as written so far.
  std::string TradeLog() {
    view_->CloseLogFiles();
    std::string text;
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(folder_ + "/logs", ec)) {
      if (file.path().filename().string().rfind("stock_trade_", 0) != 0) continue;
      std::ifstream in(file.path(), std::ios::binary);
      std::stringstream all;
      all << in.rdbuf();
      text += all.str();
    }
    return text;
  }
  // Rows on show after the last fill (group rows not counted).
  int Shown(CMyReportCtrl& list) {
    int n = 0;
    for (int i = 0; i < list.GetRows()->GetCount(); ++i) n += list.GetRows()->GetAt(i)->GetRecord() ? 1 : 0;
    return n;
  }
  CXTPReportRow* RowOf(CMyReportCtrl& list, void* record) {
    for (int i = 0; i < list.GetRows()->GetCount(); ++i)
      if (list.GetRows()->GetAt(i)->GetRecord() == record) return list.GetRows()->GetAt(i);
    return nullptr;
  }

  CStockView* view_ = nullptr;
};

TEST_F(HoldingsTest, NewCashEntryWithItsRowOptionAndLadder) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 11000, 1.5);
  StockTrade_s* e = Add(NewHolding{.code = u"A005930"});
  ASSERT_NE(e, nullptr);

  EXPECT_EQ(U(e->code), "005930");  // the market letter is dropped
  EXPECT_EQ(e->stock, stock);
  EXPECT_EQ(stock->strategy.holding_line, e);
  EXPECT_EQ(e->kind, 1);
  EXPECT_EQ(e->qty_ratio, 1.0);
  EXPECT_EQ(e->quantity, 10);
  EXPECT_EQ(e->avg_price, 10000);
  EXPECT_EQ(e->buy_price, 10000);
  EXPECT_EQ(e->order_side, 2);
  EXPECT_EQ(e->level_reset, 1);
  EXPECT_EQ(e->check_number, view_->m_requests.m_nBalanceRequestCount);
  EXPECT_DOUBLE_EQ(e->stop_loss_price, 9700);  // -3 % under 10,000
  EXPECT_EQ(e->sell_weight, 100);              // no weight was set in the grid
  EXPECT_EQ(e->option.stop_loss_rate, -3);
  EXPECT_EQ(e->option.min_take_profit_rate, 5);
  EXPECT_EQ(stock->take_profit_rate, 5);
  // The option of the position is in the view's set and points at the entry.
  trade_opt_s* option = view_->FindTradeOption(u"005930", 1, 0, 0);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->line, e);
  // The ladder from the minimum take-profit rate with the view's step.
  EXPECT_EQ(+e->levels[0].threshold, 5);
  EXPECT_EQ(+e->levels[1].threshold, 7);
  ASSERT_NE(e->owned_blocks[0], nullptr);
  // The row of 1213, linked both ways.
  ASSERT_EQ(Rows(view_->m_wndHoldingsList), 1);
  CStockTradeResultRecord* row = Row(view_->m_wndHoldingsList.GetRecords()->GetAt(0));
  EXPECT_EQ(row, Row(e->grid_row));
  EXPECT_EQ(row, Row(e->result_row));
  EXPECT_EQ(row, Row(stock->holding_row));
  EXPECT_EQ(stock->split_row, nullptr);
  EXPECT_EQ(row->m_pTradeData, e);
  EXPECT_TRUE(row->IsVisible());
  EXPECT_EQ(Text(row, talvoro::kTradeCellCode), "005930");
  EXPECT_EQ(Text(row, talvoro::kTradeCellName), "삼성전자");
  EXPECT_EQ(Text(row, talvoro::kTradeCellCreditType), "현금");
  EXPECT_EQ(row->GetOptionsValue(talvoro::kTradeCellGroup), 2u);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellHeldQty), 10);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellPrice), 11000);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellGap), 2);              // the view's ladder step
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellSplitValue), 500000);  // the view's split-order amount
  EXPECT_EQ(Text(row, talvoro::kTradeCellRange), U(static_cast<const char16_t*>(e->owned_blocks[0])));
  ASSERT_EQ(view_->m_stocks.Holdings().size(), 1u);
  EXPECT_EQ(view_->m_stocks.Holdings()[0], e);
  EXPECT_EQ(Rows(view_->m_wndSeparateList), 0);
}

TEST_F(HoldingsTest, StopLossPriceOfTheInverseSideAndBoughtTodayGroup) {
  AddStock(u"005930", u"삼성전자", 11000);
  StockTrade_s* e = Add(NewHolding{.bought_today = 1, .side = 1});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->sub_kind, 1);
  EXPECT_EQ(e->bought_today, 1);
  EXPECT_DOUBLE_EQ(e->stop_loss_price, 10300);
  CStockTradeResultRecord* row = Row(e->grid_row);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetOptionsValue(talvoro::kTradeCellGroup), 20u);
  EXPECT_EQ(Text(row, talvoro::kTradeCellCreditType), "풋");
}

TEST_F(HoldingsTest, NewEntryValuesTakeTheirLimits) {
  view_->m_settings.losscut_rate_new = -7;
  Stock_s* a = AddStock(u"000010", u"가", 1000);
  Stock_s* b = AddStock(u"000020", u"나", 1000);
  Stock_s* c = AddStock(u"000030", u"다", 1000);
  b->grid_edit_flag = 60;  // the weight last set for the stock in the grid
  AddOption(u"000020", 1, 25, 500);
  AddOption(u"000030", 1, 3, 50000);

  StockTrade_s* ea = Add(NewHolding{.code = u"000010", .stop_loss = 0, .quantity = 0, .avg_price = 0, .purchase = 0});
  StockTrade_s* eb = Add(NewHolding{.code = u"000020"});
  StockTrade_s* ec = Add(NewHolding{.code = u"000030", .min_rate = 0.5, .quantity = 4, .avg_price = 0});
  ASSERT_TRUE(ea && eb && ec);
  EXPECT_EQ(ea->option.stop_loss_rate, -7);  // 0 or more: the view's default
  EXPECT_EQ(ea->sell_weight, 100);
  EXPECT_EQ(eb->sell_weight, 60);
  EXPECT_EQ(eb->option.ladder_step, 20);    // 25 is capped
  EXPECT_EQ(eb->option.split_amount, 100);  // 500 is a percentage of at most 100
  EXPECT_EQ(ec->option.ladder_step, 3);
  EXPECT_EQ(ec->option.split_amount, 50000);  // an amount stays
  EXPECT_EQ(Row(eb->grid_row)->GetNumberValue(talvoro::kTradeCellGap), 20);
  EXPECT_EQ(Row(ec->grid_row)->GetNumberValue(talvoro::kTradeCellSplitValue), 50000);
  // Below 1 the minimum take-profit rate is the view's lowest; the average
  // price follows from the purchase.
  EXPECT_EQ(ec->option.min_take_profit_rate, view_->m_settings.base_profit_rate);
  EXPECT_EQ(c->take_profit_rate, view_->m_settings.base_profit_rate);
  EXPECT_EQ(ec->avg_price, 25000);
  EXPECT_EQ(a->take_profit_rate, 5);
}

TEST_F(HoldingsTest, FirstListingRaisesTheMinimumTakeProfitOfAHighProfit) {
  view_->m_stockOption.adjust_min_pluscut = 1;
  view_->m_requests.m_nBalanceRequestCount = 1;
  Stock_s* high = AddStock(u"000010", u"가", 1000);
  Stock_s* low = AddStock(u"000020", u"나", 1000);
  view_->m_stocks.m_nRegistrationChanged = 0;
  StockTrade_s* eh = Add(NewHolding{.code = u"000010", .profit_rate = 40});
  EXPECT_EQ(view_->m_stocks.m_nRegistrationChanged, 2);
  view_->m_stocks.m_nRegistrationChanged = 0;
  StockTrade_s* el = Add(NewHolding{.code = u"000020", .profit_rate = 9});
  ASSERT_TRUE(eh && el);
  EXPECT_EQ(high->take_profit_rate, 35);
  trade_opt_s* option = view_->FindTradeOption(u"000010", 1, 0, 0);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->min_take_profit_rate, 35);
  EXPECT_EQ(+eh->levels[0].threshold, 35);
  EXPECT_EQ(low->take_profit_rate, 5);
  EXPECT_EQ(view_->m_stocks.m_nRegistrationChanged, 0);
}

TEST_F(HoldingsTest, AnExistingEntryIsOnlyRelinked) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 11000);
  StockTrade_s* e = Add(NewHolding{});
  ASSERT_NE(e, nullptr);
  stock->strategy.holding_line = nullptr;
  StockTrade_s* again = Add(NewHolding{.quantity = 99, .avg_price = 1});
  EXPECT_EQ(again, e);
  EXPECT_EQ(stock->strategy.holding_line, e);
  EXPECT_EQ(e->quantity, 10);
  EXPECT_EQ(view_->m_stocks.Holdings().size(), 1u);
  EXPECT_EQ(Rows(view_->m_wndHoldingsList), 1);
  // A credit position of the same code is another entry.
  StockTrade_s* credit = Add(NewHolding{.loan_date = 20261201, .kind = 2});
  ASSERT_NE(credit, nullptr);
  EXPECT_NE(credit, e);
  EXPECT_EQ(U(credit->line_text), "20261201");
  EXPECT_EQ(Rows(view_->m_wndHoldingsList), 2);
}

TEST_F(HoldingsTest, NothingIsMadeWithoutCodeOrStock) {
  AddStock(u"005930", u"삼성전자", 11000);
  EXPECT_EQ(Add(NewHolding{.code = u""}), nullptr);
  EXPECT_EQ(Add(NewHolding{.code = nullptr}), nullptr);
  EXPECT_EQ(Add(NewHolding{.code = u"999999"}), nullptr);
  EXPECT_EQ(view_->m_stocks.Holdings().size(), 0u);
  EXPECT_EQ(view_->m_stocks.TradeOptions().size(), 0u);
  EXPECT_EQ(Rows(view_->m_wndHoldingsList), 0);
  // Without rows the entry is made and kept, and no list changes.
  StockTrade_s* e = Add(NewHolding{.add_rows = 0});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->grid_row, nullptr);
  EXPECT_EQ(Rows(view_->m_wndHoldingsList), 0);
}

TEST_F(HoldingsTest, SplitAccountEntriesShowInTheirOwnList) {
  Stock_s* a = AddStock(u"000010", u"가", 1000);
  AddStock(u"000020", u"나", 1000);
  AddOption(u"000010", 1, 2, 30, 1);
  AddOption(u"000020", 1, 2, 30, 1);
  StockTrade_s* ea = Add(NewHolding{.code = u"000010"});
  ASSERT_NE(ea, nullptr);
  EXPECT_EQ(ea->account_slot, 1);
  EXPECT_EQ(ea->auto_sell, 0);  // the split account is never sold automatically
  EXPECT_EQ(view_->m_nSplitAccountRows, 1);
  CStockTradeResultRecord* row = Row(ea->grid_row);
  CStockTradeResultRecord* split = Row(ea->extra_rows[0]);
  ASSERT_TRUE(row && split);
  EXPECT_FALSE(row->IsVisible());
  EXPECT_TRUE(split->IsVisible());
  EXPECT_EQ(Row(a->split_row), split);
  EXPECT_EQ(split->m_pTradeData, ea);
  EXPECT_EQ(split->GetCheckValue(talvoro::kTradeCellSplitAccount), 1);
  ASSERT_EQ(Rows(view_->m_wndSeparateList), 1);

  ASSERT_NE(Add(NewHolding{.code = u"000020", .repopulate = 1}), nullptr);
  EXPECT_EQ(view_->m_nSplitAccountRows, 2);
  EXPECT_EQ(Rows(view_->m_wndSeparateList), 2);
  EXPECT_EQ(U(std::u16string(view_->m_wndListTab.GetItem(2)->GetCaption())), "계좌 분리종목:2개");
  // Only the split account's rows are shown there; the holdings list shows none.
  EXPECT_EQ(Shown(view_->m_wndSeparateList), 2);
  EXPECT_EQ(Shown(view_->m_wndHoldingsList), 0);
}

TEST_F(HoldingsTest, FooterRowsShowTheReferenceStocks) {
  Stock_s* ref = AddStock(u"069500", u"KODEX 200", 35000, 1.2);
  Stock_s* pair = AddStock(u"114800", u"KODEX 인버스", 4000, -0.8);
  ref->paired_stock = pair;
  std::char_traits<char16_t>::copy(view_->m_stockOption.main_item_code, u"069500", 7);
  view_->CreateHoldingsFooterRows();
  view_->CreateHoldingsFooterRows();  // made once
  CXTPReportRecords* footers = view_->m_wndHoldingsList.GetFooterRecords();
  ASSERT_EQ(footers->GetCount(), 3);
  CStockTradeResultRecord* all = view_->m_pHoldingsFooter[0];
  CStockTradeResultRecord* first = view_->m_pHoldingsFooter[1];
  CStockTradeResultRecord* second = view_->m_pHoldingsFooter[2];
  ASSERT_TRUE(all && first && second);
  EXPECT_EQ(Text(all, talvoro::kTradeCellName), "전체 주식(자동 체크 권장)");
  EXPECT_EQ(all->GetOptionsValue(talvoro::kTradeCellSellWeight), 0u);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellStopLoss), -100);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellMinProfit), 2.8);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellGap), 2.0);
  EXPECT_EQ(all->m_pTradeData, nullptr);
  EXPECT_EQ(Text(first, talvoro::kTradeCellCode), "069500");
  EXPECT_EQ(Text(first, talvoro::kTradeCellName), "KODEX 200 [069500]");
  EXPECT_EQ(Text(second, talvoro::kTradeCellCode), "");
  EXPECT_EQ(Text(second, talvoro::kTradeCellName), "");

  // The reference's price and rate, the premium cells of its pair.
  view_->UpdatePairedPriceCells(first, ref);
  EXPECT_EQ(first->GetNumberValue(talvoro::kTradeCellPrice), 35000);
  EXPECT_EQ(Ink(first, talvoro::kTradeCellPrice), talvoro::kColorRed);
  EXPECT_EQ(first->GetNumberValue(talvoro::kTradeCellRate), 1.2);
  EXPECT_EQ(first->GetNumberValue(talvoro::kTradeCellPremium), 0);
  EXPECT_EQ(Ink(first, talvoro::kTradeCellPremium), talvoro::kColorBlack);
  EXPECT_EQ(Ink(first, talvoro::kTradeCellPairPrice), talvoro::kColorBlue);
  view_->UpdatePairedPriceCells(nullptr, ref);
  view_->UpdatePairedPriceCells(first, nullptr);

  // A reference stock taken away empties its row.
  view_->m_stockOption.main_item_code[0] = 0;
  view_->UpdateReferenceFooterRows();
  EXPECT_EQ(Text(first, talvoro::kTradeCellCode), "");
}

TEST_F(HoldingsTest, RefreshWritesRowsAndTheAllHoldingsFooter) {
  AddStock(u"000010", u"현금주", 11000, 2);
  Stock_s* credit = AddStock(u"000020", u"신용주", 9000, -1);
  AddStock(u"000030", u"무증거금", 5500, 0);
  AddStock(u"000040", u"분리", 2000, 0);
  credit->loan_rate = 40;
  AddOption(u"000040", 1, 2, 30, 1);
  view_->CreateHoldingsFooterRows();
  StockTrade_s* ec = Add(NewHolding{.code = u"000010"});  // 10 at 10,000
  StockTrade_s* ek = Add(NewHolding{.code = u"000020", .loan_date = 20261201, .kind = 2});
  StockTrade_s* ep =
      Add(NewHolding{.code = u"000030", .kind = 2, .quantity = 20, .avg_price = 5000, .purchase = 100000});
  StockTrade_s* es = Add(NewHolding{.code = u"000040", .quantity = 5, .avg_price = 2000, .purchase = 10000});
  ASSERT_TRUE(ec && ek && ep && es);

  double purchase = -1, profit = -1;
  int count = -1;
  view_->RefreshHoldingRows(&view_->m_wndHoldingsList, 0, &view_->m_stocks.Holdings(), view_->m_pHoldingsFooter,
                            &purchase, &profit, 1, &count, 1);
  EXPECT_EQ(count, 3);  // the split account's entry is not counted
  EXPECT_DOUBLE_EQ(purchase, 300000);
  // Evaluations 110,000 + 90,000 + 110,000.
  EXPECT_DOUBLE_EQ(profit, 10000);
  EXPECT_DOUBLE_EQ(view_->m_dHoldingsEvaluation, 310000);

  // The credit entry's own capital is its margin; with margin 0 the purchase.
  EXPECT_DOUBLE_EQ(ek->own_capital, 40000);
  EXPECT_DOUBLE_EQ(ek->weighted_profit_rate, -1000.0 / (40 * 10000) * 10000);
  EXPECT_DOUBLE_EQ(ep->own_capital, 100000);
  EXPECT_DOUBLE_EQ(ep->weighted_profit_rate, 10);
  EXPECT_DOUBLE_EQ(ec->eval_amount, 110000);
  EXPECT_DOUBLE_EQ(ec->profit_rate, 10);

  CStockTradeResultRecord* row = Row(ec->grid_row);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellEvaluation), 110000);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellEvalProfit), 10000);
  EXPECT_EQ(Ink(row, talvoro::kTradeCellEvalProfit), talvoro::kColorRed);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellProfitRate), 10);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellPrice), 11000);
  EXPECT_EQ(Ink(Row(ek->grid_row), talvoro::kTradeCellRate), talvoro::kColorBlue);
  EXPECT_EQ(Back(row, talvoro::kTradeCellAutoTrade), talvoro::kColorWhite);

  CStockTradeResultRecord* all = view_->m_pHoldingsFooter[0];
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellEvaluation), 310000);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellEvalProfit), 10000);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellPurchase), 300000);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellOwnCapital), 240000);
  EXPECT_DOUBLE_EQ(all->GetNumberValue(talvoro::kTradeCellProfitRate), 10000.0 / 300000 * 100);
  EXPECT_DOUBLE_EQ(all->GetNumberValue(talvoro::kTradeCellOwnProfitRate), 10000.0 / 240000 * 100);

  // The split account's entry keeps its position and its row stays hidden
  // here (it is shown in its own list).
  EXPECT_EQ(es->remove_flag, 0);
  EXPECT_EQ(es->quantity, 5);
  EXPECT_FALSE(Row(es->grid_row)->IsVisible());
  EXPECT_TRUE(Row(es->extra_rows[0])->IsVisible());

  // A position sold out leaves the list and is reset.
  ek->quantity = 0;
  view_->RefreshHoldingRows(&view_->m_wndHoldingsList, 0, &view_->m_stocks.Holdings(), view_->m_pHoldingsFooter,
                            &purchase, &profit, 1, &count, 1);
  EXPECT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(purchase, 200000);
  EXPECT_FALSE(Row(ek->grid_row)->IsVisible());
  EXPECT_EQ(ek->remove_flag, 1);
  EXPECT_EQ(Shown(view_->m_wndHoldingsList), 2);

  // No divisor: the rates are 0; null out arguments are skipped.
  std::vector<StockTrade_s*> none;
  view_->RefreshHoldingRows(&view_->m_wndHoldingsList, 0, &none, view_->m_pHoldingsFooter, nullptr, nullptr, 1, nullptr,
                            1);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellProfitRate), 0);
  EXPECT_EQ(all->GetNumberValue(talvoro::kTradeCellOwnProfitRate), 0);
}

TEST_F(HoldingsTest, TheTimersRefreshWaitsWhileOneRuns) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 11000);
  view_->CreateHoldingsFooterRows();
  StockTrade_s* e = Add(NewHolding{});
  ASSERT_NE(e, nullptr);
  view_->m_dDeposit = 3000000;
  view_->m_bHoldingsRefreshBusy = 1;
  EXPECT_EQ(view_->RefreshHoldingRowsIfIdle(0), 0);
  EXPECT_EQ(view_->m_pHoldingsFooter[0]->GetNumberValue(talvoro::kTradeCellEvaluation), 0);
  view_->m_bHoldingsRefreshBusy = 0;
  stock->price = 12000;
  EXPECT_EQ(view_->RefreshHoldingRowsIfIdle(0), 1);
  EXPECT_EQ(view_->m_bHoldingsRefreshBusy, 0);
  EXPECT_EQ(view_->m_pHoldingsFooter[0]->GetNumberValue(talvoro::kTradeCellEvaluation), 120000);
  // The order panel's gauge shows the deposit and the evaluation.
  ASSERT_NE(view_->m_pOrderDlg, nullptr);
  EXPECT_EQ(view_->m_pOrderDlg->m_gauge.pos, 312);
}

TEST_F(HoldingsTest, VisibilityPassOfTheBalanceReply) {
  AddStock(u"000010", u"가", 1000);
  AddStock(u"000020", u"나", 1000);
  AddStock(u"000030", u"다", 1000);
  AddOption(u"000030", 1, 2, 30, 1);
  StockTrade_s* gone = Add(NewHolding{.code = u"000010"});
  StockTrade_s* hidden = Add(NewHolding{.code = u"000020"});
  StockTrade_s* other = Add(NewHolding{.code = u"000030"});
  ASSERT_TRUE(gone && hidden && other);
  gone->remove_flag = 1;
  Row(hidden->grid_row)->SetVisible(FALSE);
  EXPECT_EQ(view_->UpdateHoldingRowVisibility(&view_->m_stocks.Holdings(), &view_->m_wndHoldingsList, 0, 1), 3);
  EXPECT_FALSE(Row(gone->grid_row)->IsVisible());
  EXPECT_EQ(gone->quantity, 0);  // reset
  EXPECT_TRUE(Row(hidden->grid_row)->IsVisible());
  EXPECT_FALSE(Row(other->grid_row)->IsVisible());
  EXPECT_EQ(Shown(view_->m_wndHoldingsList), 1);
  // Nothing left to change but the other account's hidden row.
  EXPECT_EQ(view_->UpdateHoldingRowVisibility(&view_->m_stocks.Holdings(), nullptr, 0, 1), 1);
  EXPECT_EQ(view_->UpdateHoldingRowVisibility(nullptr, nullptr, 0, 1), 0);
}

TEST_F(HoldingsTest, SplitCellsTakeTheSellWeightOfTheGrid) {
  AddStock(u"000010", u"가", 1000);
  AddStock(u"000020", u"나", 1000);
  AddStock(u"000030", u"다", 1000);
  AddOption(u"000010", 1, 2, 30);
  AddOption(u"000020", 1, 2, 30);
  AddOption(u"000030", 1, 2, 30);
  StockTrade_s* many = Add(NewHolding{.code = u"000010", .quantity = 1000});
  StockTrade_s* two = Add(NewHolding{.code = u"000020", .quantity = 2});
  StockTrade_s* part = Add(NewHolding{.code = u"000030", .quantity = 2});
  ASSERT_TRUE(many && two && part);
  Row(many->grid_row)->SetOptionsValue(talvoro::kTradeCellSellWeight, 3);  // below 5: all of it
  Row(part->grid_row)->SetOptionsValue(talvoro::kTradeCellSellWeight, 20);
  view_->RefreshSplitSellCells(&view_->m_wndHoldingsList, 1);

  EXPECT_EQ(many->sell_weight, 100);
  EXPECT_EQ(Row(many->grid_row)->GetNumberValue(talvoro::kTradeCellSplitQty), 300);  // 30 % of 1,000
  EXPECT_EQ(Row(many->grid_row)->GetNumberValue(talvoro::kTradeCellSplitAmount), 300000);
  // 30 % of 2 shares is 0.6: one share is sold at the least.
  EXPECT_EQ(Row(two->grid_row)->GetNumberValue(talvoro::kTradeCellSplitQty), 1);
  // 20 % of 2 shares leaves 0.4 to sell: never a whole share more than that.
  EXPECT_EQ(part->sell_weight, 20);
  EXPECT_DOUBLE_EQ(part->sellable_qty, 0.4);
  EXPECT_DOUBLE_EQ(Row(part->grid_row)->GetNumberValue(talvoro::kTradeCellSplitQty), 0.12);
  EXPECT_DOUBLE_EQ(Row(part->grid_row)->GetNumberValue(talvoro::kTradeCellSellBlocked), 1.6);
  EXPECT_DOUBLE_EQ(Row(part->grid_row)->GetNumberValue(talvoro::kTradeCellRebuyLimit), part->rebuy_limit);

  // Without reset the cells show the entries' values as they are.
  part->split_qty = 7;
  view_->RefreshSplitSellCells(&view_->m_wndHoldingsList, 0);
  EXPECT_EQ(Row(part->grid_row)->GetNumberValue(talvoro::kTradeCellSplitQty), 7);
  EXPECT_EQ(part->sell_weight, 20);
  view_->RefreshSplitSellCells(nullptr, 1);
}

TEST_F(HoldingsTest, SellWeightForAllRows) {
  korvath::testing::MessageBoxes boxes;
  AddStock(u"000010", u"가", 1000);
  AddStock(u"000020", u"나", 1000);
  StockTrade_s* full = Add(NewHolding{.code = u"000010"});
  StockTrade_s* half = Add(NewHolding{.code = u"000020"});
  ASSERT_TRUE(full && half);
  Row(half->grid_row)->SetOptionsValue(talvoro::kTradeCellSellWeight, 50);

  boxes.answer = IDNO;
  EXPECT_EQ(view_->SetSellWeightForAll(50, 1), 0);
  EXPECT_EQ(U(boxes.Last()), "매도 비중을 50%로 조정할까요?");
  EXPECT_EQ(full->sell_weight, 100);

  boxes.answer = IDYES;
  view_->m_stocks.m_nMonitoredChanged = view_->m_stocks.m_nRegistrationChanged = 0;
  EXPECT_EQ(view_->SetSellWeightForAll(50, 1), 1);
  EXPECT_EQ(U(boxes.Last()), "전체 보유 종목중, 1개가 매도 비중이 50%로 수정 되었습니다.");
  EXPECT_EQ(full->sell_weight, 50);
  CStockTradeResultRecord* row = Row(full->grid_row);
  EXPECT_EQ(row->GetOptionsValue(talvoro::kTradeCellSellWeight), 50u);
  EXPECT_EQ(Back(row, talvoro::kTradeCellSellWeight), 0xFFB3FFu);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellSellBlocked), 5);  // half of 10 kept
  EXPECT_EQ(view_->m_stocks.m_nMonitoredChanged, 2);
  EXPECT_EQ(view_->m_stocks.m_nRegistrationChanged, 2);
  EXPECT_NE(TradeLog().find("매도 비중.설정"), std::string::npos);

  EXPECT_EQ(view_->SetSellWeightForAll(50, 1), 0);
  EXPECT_EQ(U(boxes.Last()), "수정된 종목이 없습니다.");
  EXPECT_EQ(boxes.shown.back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  const size_t shown = boxes.shown.size();
  EXPECT_EQ(view_->SetSellWeightForAll(100, 0), 2);  // without asking, no box
  EXPECT_EQ(boxes.shown.size(), shown);
  EXPECT_EQ(Back(row, talvoro::kTradeCellSellWeight), talvoro::kColorWhite);
}

TEST_F(HoldingsTest, RatesForAllOrTheSelectedRows) {
  korvath::testing::MessageBoxes boxes;
  AddStock(u"000010", u"가", 1000);
  AddStock(u"000020", u"나", 1000);
  StockTrade_s* a = Add(NewHolding{.code = u"000010", .auto_sell = 1});
  StockTrade_s* b = Add(NewHolding{.code = u"000020", .auto_sell = 1});
  ASSERT_TRUE(a && b);
  a->profit_rate = 12;
  b->profit_rate = 12;

  // Take-profit mode over every row.
  EXPECT_EQ(view_->SetRatesForHoldings(7, 0, 1, 1, 0, 0, 0, 0), 2);
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_EQ(U(boxes.shown[0].text),
            "[전체] 보유종목의 최저익절을 7.0%로 자동으로 설정할까요?\n\n자동매매는 중지되므로, 다시 체크해 주세요.\n");
  EXPECT_EQ(U(boxes.Last()),
            "[전체] 보유 종목중, 2개의 *익절구간*이 수정 되었습니다.\r\n자동매매는 안전을 위해, 중지되었습니다.\r\n"
            "손절/익절구간을 확인하시고, 자동매매 여부를 체크하세요");
  EXPECT_EQ(a->option.min_take_profit_rate, 7);
  EXPECT_EQ(+a->levels[0].threshold, 7);
  EXPECT_EQ(a->auto_sell, 0);
  CStockTradeResultRecord* row = Row(a->grid_row);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellMinProfit), 7);
  EXPECT_EQ(Back(row, talvoro::kTradeCellMinProfit), 0x99AAFFu);
  EXPECT_EQ(row->GetCheckValue(talvoro::kTradeCellAutoTrade), 0);
  auto notices = host_.Find(VEXA_NOTI_MAIN_FRAME, 8);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(U(notices.back().t1), "전체 종목");
  EXPECT_EQ(notices.back().t2, boxes.Last());

  // Stop-loss mode over the selected row only.
  view_->m_wndHoldingsList.Populate();
  view_->m_wndHoldingsList.GetSelectedRows()->Select(RowOf(view_->m_wndHoldingsList, b->grid_row));
  a->option.stop_loss_rate = -3;
  b->option.stop_loss_rate = -3;
  b->profit_rate = -2;
  EXPECT_EQ(view_->SetRatesForHoldings(-5, 5, 0, 1, 0, 1, 0, 0), 1);
  EXPECT_EQ(U(boxes.Last()),
            "[선택된] 보유 종목중, 1개의 *손절구간*이 수정 되었습니다.\r\n자동매매는 안전을 위해, 중지되었습니다.\r\n"
            "손절/익절구간을 확인하시고, 자동매매 여부를 체크하세요");
  EXPECT_EQ(b->option.stop_loss_rate, -7);  // profit rate - 5
  EXPECT_EQ(a->option.stop_loss_rate, -3);
  EXPECT_EQ(Row(b->grid_row)->GetNumberValue(talvoro::kTradeCellStopLoss), -7);

  // Refused, and nothing to change.
  boxes.answer = IDNO;
  EXPECT_EQ(view_->SetRatesForHoldings(-100, 0, 0, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(U(boxes.Last()),
            "[전체] 보유종목을 *손절 안함*으로 설정할까요?\n\n꼭 설정값을 다시한번 확인 부탁드립니다.\n");
  EXPECT_EQ(a->option.stop_loss_rate, -3);
  boxes.answer = IDYES;
  a->profit_rate = b->profit_rate = 5;
  EXPECT_EQ(view_->SetRatesForHoldings(0, 0, 1, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(U(boxes.Last()), "수정된 종목이 없습니다.");
  EXPECT_EQ(U(host_.Find(VEXA_NOTI_MAIN_FRAME, 8).back().t2), "수정된 종목이 없습니다.");
}

TEST_F(HoldingsTest, AGapOfMinus100KeepsTheRememberedAutoSell) {
  korvath::testing::MessageBoxes boxes;
  AddStock(u"000010", u"가", 1000);
  StockTrade_s* a = Add(NewHolding{.code = u"000010", .auto_sell = 0});
  ASSERT_NE(a, nullptr);
  a->profit_rate = 1;
  view_->m_bAllHoldingsAutoSell = 1;
  EXPECT_EQ(view_->SetRatesForHoldings(-100, -100, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(a->option.stop_loss_rate, -100);
  const std::string log = TradeLog();
  EXPECT_NE(log.find("전종목.손절/익절률.재설정"), std::string::npos);
  EXPECT_NE(log.find("이익갭.오류.손절률_리셋"), std::string::npos);
  EXPECT_EQ(a->auto_sell, 1);
  EXPECT_EQ(view_->m_bAllHoldingsAutoSell, 1);
  EXPECT_EQ(Row(a->grid_row)->GetCheckValue(talvoro::kTradeCellAutoTrade), 1);
  EXPECT_EQ(view_->SetRatesForHoldings(-100, 0, 0, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(a->auto_sell, 0);
  EXPECT_EQ(view_->m_bAllHoldingsAutoSell, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace

namespace {

TEST_F(HoldingsTest, RowsTheTradeRulesChange) {
  AddStock(u"000010", u"가", 1000);
  StockTrade_s* e = Add(NewHolding{.code = u"000010"});
  ASSERT_NE(e, nullptr);
  CStockTradeResultRecord* row = Row(e->result_row);
  e->option.stop_loss_rate = -95;
  e->option.ladder_step = 5;
  view_->RefreshOptionRow(e);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellStopLoss), -95);
  EXPECT_EQ(Back(row, talvoro::kTradeCellStopLoss), 0x9FE7F9u);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellGap), 5);
  EXPECT_EQ(Back(row, talvoro::kTradeCellGap), 0x6FDCF7u);
  e->option.stop_loss_rate = -10;
  view_->RefreshOptionRow(e);
  EXPECT_EQ(Back(row, talvoro::kTradeCellStopLoss), 0xE6E0B0u);
  view_->SetTakeProfitCell(row, e, 12);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellMinProfit), 12);
  EXPECT_EQ(Back(row, talvoro::kTradeCellMinProfit), 0xFFB3FFu);
  view_->RefreshOptionRow(nullptr);
  view_->SetTakeProfitCell(nullptr, e, 1);
}

TEST_F(HoldingsTest, TheRulesReachTheRows) {
  Stock_s* stock = AddStock(u"005930", u"삼성전자", 11000);
  StockTrade_s* e = Add(NewHolding{});
  ASSERT_NE(e, nullptr);
  CStockTradeResultRecord* row = Row(e->result_row);
  // A server text that changes the option ("005930", cash, stop-loss -95,
  // ladder step 5, split 30 %) refreshes the entry's row.
  talvoro::ParseTradeOptionsText(view_->TradeRules(),
                                 "MDA1OTMwOjA6MDoxOjoxOjA6MDoxMDA6LTk1OjU6MDowOjA6MDowOjU6MzA6MDs=", nullptr, 0, 0, 0,
                                 0, 0, 0);
  EXPECT_EQ(e->option.stop_loss_rate, -95);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellStopLoss), -95);
  EXPECT_EQ(Back(row, talvoro::kTradeCellStopLoss), 0x9FE7F9u);
  EXPECT_EQ(row->GetNumberValue(talvoro::kTradeCellGap), 5);
  // A take-profit setting that resets the minimum rate to the profit - 2
  // (10 % up: 8) shows it in the row.
  e->profit_rate = 10;
  stock->price = 11000;
  EXPECT_EQ(view_->SetRatesForHoldings(3, 0, 1, 0, 0, 0, 0, 1), 1);
  EXPECT_DOUBLE_EQ(e->option.min_take_profit_rate, 8);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellMinProfit), 8);
}

}  // namespace

namespace {

TEST_F(HoldingsTest, ALoginResetLeavesNoStockLinkedToTheRowsItEmpties) {
  Stock_s* stock = AddStock(u"000010", u"가", 1000);
  AddOption(u"000010", 1, 2, 30, 1);
  ASSERT_NE(Add(NewHolding{.code = u"000010"}), nullptr);
  ASSERT_NE(stock->holding_row, nullptr);
  ASSERT_NE(stock->split_row, nullptr);
  view_->ResetLoginState(FALSE, FALSE, FALSE, FALSE, FALSE);
  EXPECT_EQ(view_->m_stocks.Holdings().size(), 0u);
  EXPECT_EQ(Rows(view_->m_wndHoldingsList), 0);
  EXPECT_EQ(view_->m_stocks.FindStock(u"000010"), stock);  // the stock maps stay
  EXPECT_EQ(stock->holding_row, nullptr);
  EXPECT_EQ(stock->split_row, nullptr);
  EXPECT_EQ(stock->strategy.holding_line, nullptr);
  EXPECT_EQ(view_->m_nSplitAccountRows, 0);
}

}  // namespace
