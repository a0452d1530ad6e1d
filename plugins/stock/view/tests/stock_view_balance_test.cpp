// The stock view's holdings records and balance cycle: a record filled from
// a balance row, the sell steps, the sweep of the records a complete reply
// no longer lists, the stale marks and the reset of all holdings, the
// end-of-day marks, the all-auto-trade switch and the cell setters; the
// balance road on the fake broker.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "stock_grid_values.h"
#include "stock_list_records.h"
#include "stock_view_fixture.h"
#include "trade_options.h"
#include "varnock/stock_records.h"

namespace {

using korvath::testing::FakeBroker;
using talvoro_test::StockViewBrokerTest;

constexpr char16_t kAccount[] = u"8012345611";

// Code and name are the only values that vary; the rest are fixed fillers. The caller has to hand
// the row to a grid or own it.
CStockTradeResultRecord* NewRow(const char16_t* code, const char16_t* name) {
  return new CStockTradeResultRecord('1', 1, 1, 0, 2, code, name, u"", 0, 0, 0, 0, 100, -100, 5, 2, 0, u"", 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     nullptr, 0);
}

class StockViewBalanceTest : public StockViewBrokerTest {
 protected:
  // The base set-up must run before the view is opened. The account is set here because the broker
  // pages of the last test are scripted for the same one.
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    view_->m_requests.m_strAccount = kAccount;
  }
  // A record of the view's holdings (the view frees it) on a stock of the
  // main map priced `price`.
  StockTrade_s* AddRecord(const char16_t* code, double price, int32_t number = 0) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    stock->price = price;
    auto* trade = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
    StockSetText(trade->code, code);
    trade->stock = stock;
    trade->kind = 1;
    trade->quantity = 10;
    trade->check_number = number;
    // Records keep the order in which a test adds them; the sweep tests rely on it when they check
    // the order in the log.
    view_->m_stocks.Holdings().push_back(trade);
    return trade;
  }
  // Its row in the holdings grid, linked both ways.
  CStockTradeResultRecord* AddRow(StockTrade_s* trade, const char16_t* name = u"종목") {
    // Without a trade the row has no code and no record behind it. That is the form used for the
    // summary row.
    CStockTradeResultRecord* row = NewRow(trade ? trade->code : u"", name);
    view_->m_wndHoldingsList.AddRecord(row);
    if (trade) {
      row->m_pTradeData = trade;
      trade->grid_row = row;
    }
    return row;
  }
  // The per-code settings entry of a record, in the view's map.
  trade_opt_s* AddSettingsEntry(StockTrade_s* trade) {
    auto* option = static_cast<trade_opt_s*>(std::calloc(1, sizeof(trade_opt_s)));
    option->kind = trade->kind;
    StockSetText(option->code, trade->code);
    option->line = trade;
    trade->option = *option;
    view_->m_stocks.TradeOptions()[option] = trade;
    return option;
  }
  std::u16string Log() const { return view_->m_wndLog.GetWindowText(); }
  // The last line of the view log, without its time prefix.
  std::string LastLogLine() const {
    // Trailing line ends are dropped first, or the last line would always come out empty.
    std::string log = talvoro_test::U(Log());
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) log.pop_back();
    const size_t start = log.find_last_of("\r\n");
    std::string line = start == std::string::npos ? log : log.substr(start + 1);
    // The prefix has the form hh:mm:ss.mmm plus a blank, 13 characters. It is recognised by its
    // punctuation, so a line without one is returned whole.
    if (line.size() > 13 && line[2] == ':' && line[5] == ':' && line[8] == '.' && line[12] == ' ') line.erase(0, 13);
    return line;
  }

  CStockView* view_ = nullptr;
};

// ---- one balance row ----

TEST_F(StockViewBalanceTest, BalanceRowFillsTheRecord) {
  struct Case {
    double take_before, take_row;
    int position_kind;
    double take_after, stop;
  } cases[] = {
      {0.05, 0.5, 0, 1.0, 9750},  // a take rate under 0.1 becomes at least 1.0
      {3.0, 0.5, 0, 3.0, 9750},   // one that is set stays
      {0.0, 4.0, 1, 4.0, 10250},  // position kind 1 puts the stop above
  };
  view_->m_dDeposit = 1000000;
  for (const Case& c : cases) {
    StockTrade_s* trade = AddRecord(u"000001", 12500);
    trade->option.min_take_profit_rate = c.take_before;
    trade->sub_kind = static_cast<uint8_t>(c.position_kind);
    trade->auto_sell = 1;
    // The leading letter of the code is dropped before it is stored: A000001 becomes 000001.
    view_->FillHoldingFromBalance(trade, trade->stock, u"A000001", 2, c.take_row, -2.5, -1, 1, 20261201, 7, 10000,
                                  70000, 87500, 17500, 25, 30, 0, 0, 0);
    EXPECT_DOUBLE_EQ(trade->option.min_take_profit_rate, c.take_after) << c.take_before;
    // The stop price is derived from the purchase price and the cut rate: 10000 x (1 - 0.025) =
    // 9750. For position kind 1 the distance goes the other way, to 10250.
    EXPECT_DOUBLE_EQ(trade->stop_loss_price, c.stop) << c.take_before;
    EXPECT_DOUBLE_EQ(trade->option.stop_loss_rate, -2.5);
    EXPECT_EQ(trade->auto_sell, 1);  // -1 keeps the flag
    EXPECT_EQ(talvoro_test::U(trade->code), "000001");
    // One price from the row feeds three fields: the buy price, the average and the base of the
    // stop.
    EXPECT_DOUBLE_EQ(trade->buy_price, 10000);
    EXPECT_DOUBLE_EQ(trade->avg_price, 10000);
    EXPECT_DOUBLE_EQ(trade->stop_base_price, 10000);
    EXPECT_DOUBLE_EQ(trade->quantity, 7);
    EXPECT_DOUBLE_EQ(trade->purchase_amount, 70000);
    EXPECT_DOUBLE_EQ(trade->eval_amount, 87500);
    EXPECT_DOUBLE_EQ(trade->eval_profit, 17500);
    // Both profit rates are stored as the row gives them, not computed from the amounts.
    EXPECT_DOUBLE_EQ(trade->current_profit_rate, 25);
    EXPECT_DOUBLE_EQ(trade->weighted_profit_rate, 30);
    // Four fifths of the deposit at the current price: 1,000,000 / 12,500 x 0.8 = 64 pieces.
    EXPECT_DOUBLE_EQ(trade->qty_estimate, 1000000 / 12500.0 * 0.8);
    EXPECT_DOUBLE_EQ(trade->source_mode, 2.0);
    EXPECT_EQ(trade->origin, 2);
    EXPECT_EQ(trade->remove_flag, 0);
    EXPECT_EQ(trade->loan_date, 20261201u);
    // The loan date is also kept as text, but only when it is not 0, as the next test shows.
    EXPECT_EQ(talvoro_test::U(trade->line_text), "20261201");
  }
}

TEST_F(StockViewBalanceTest, BalanceRowOfNothingHeldAndTheValuesOnlyForm) {
  // A price of 0 is deliberate: the row must be taken even when the stock has no price yet.
  StockTrade_s* trade = AddRecord(u"000002", 0);
  trade->option.stop_loss_rate = -7;
  trade->option.min_take_profit_rate = 0;
  trade->auto_sell = 1;
  trade->remove_flag = 1;  // stale: the limits are computed anew
  trade->sell_weight = 50;
  // An automatic-sell argument of 0 clears the flag, where -1 would keep it. The first of the last
  // three arguments, set to 1, selects the form that takes the values only.
  view_->FillHoldingFromBalance(trade, trade->stock, u"B000002", 2, 5, -2.5, 0, 2, 0, 8, 1000, 8000, 0, 0, 0, 0, 1, 0,
                                0);
  EXPECT_EQ(trade->auto_sell, 0);
  EXPECT_EQ(trade->kind, 2);
  // Eight pieces are held, so the stale mark goes even in this form.
  EXPECT_EQ(trade->remove_flag, 0);
  EXPECT_DOUBLE_EQ(trade->sellable_qty, 4);  // 8 held x 50 %
  EXPECT_DOUBLE_EQ(trade->prohibited_qty, 4);
  EXPECT_EQ(talvoro_test::U(trade->line_text), "");  // loan date 0 leaves the text
  // Values only: the rates and the stop price are not touched.
  EXPECT_DOUBLE_EQ(trade->option.stop_loss_rate, -7);
  EXPECT_DOUBLE_EQ(trade->option.min_take_profit_rate, 0);
  EXPECT_DOUBLE_EQ(trade->stop_loss_price, 0);
  // Nothing held makes it stale; a null record is ignored.
  view_->FillHoldingFromBalance(trade, trade->stock, u"000002", 2, 5, -2.5, -1, 1, 0, 0, 1000, 0, 0, 0, 0, 0, 1, 0, 0);
  EXPECT_EQ(trade->remove_flag, 1);
  // Stock and code are null as well: the record has to be checked before either is read.
  view_->FillHoldingFromBalance(nullptr, nullptr, nullptr, 2, 5, -2.5, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0);
}

TEST_F(StockViewBalanceTest, ResetForANewPurchase) {
  view_->m_settings.losscut_rate_new = -7;
  view_->m_settings.base_profit_rate = 4;
  StockTrade_s* trade = AddRecord(u"000001", 100);
  // The flag exists in the record and in its settings copy. The reset has to clear both, or the
  // copy could switch the record on again.
  trade->auto_sell = trade->option.auto_sell = 1;
  trade->option.copy_valid = 1;
  trade->stop_loss_done = 1;
  trade->levels[3].threshold = 9;
  trade->levels[29].sell_tick = 5;
  // The rates come from the view's settings, so the next purchase starts with -7 and 4 and not
  // with what the last one used. The record itself stays in the list, marked stale.
  view_->ResetHoldingRecord(trade);
  EXPECT_DOUBLE_EQ(trade->quantity, 0);
  EXPECT_EQ(trade->remove_flag, 1);
  // A sum of 0 shows at once that none of the four flags, set to 1 above, was left behind.
  EXPECT_EQ(trade->auto_sell + trade->option.auto_sell + trade->option.copy_valid + trade->stop_loss_done, 0);
  EXPECT_DOUBLE_EQ(trade->option.stop_loss_rate, -7);
  EXPECT_DOUBLE_EQ(trade->option.min_take_profit_rate, 4);
  EXPECT_DOUBLE_EQ(trade->min_take_profit, 4);
  EXPECT_DOUBLE_EQ(trade->levels[3].threshold, 0);
  EXPECT_EQ(trade->levels[29].sell_tick, 0u);
  view_->ResetHoldingRecord(nullptr);
}

// ---- sell steps ----

TEST_F(StockViewBalanceTest, SellStepThresholdsAndCounters) {
  // The scale widens the distance between steps in the upper half: a ladder step of 2 becomes 3
  // from step 15 on.
  view_->m_stockOption.upper_range_scale = 1.5;
  StockTrade_s* trade = AddRecord(u"000001", 100);
  trade->option.min_take_profit_rate = 3;
  trade->option.ladder_step = 2;
  // Each counter gets a different value, so the checks below can tell which ones a call cleared.
  for (StockLadderLevel_s& level : trade->levels) {
    level.above_count = 1;
    level.in_zone_count = 2;
    level.total_above = 3;
    level.sells = 4;
    level.first_above_tick = 5;
    level.sell_tick = 6;
  }
  view_->RebuildSellSteps(trade, 0);
  // The lower half starts at the minimum take rate and rises by the ladder step: 3, 5, 7 up to 31
  // at step 14.
  for (int k = 0; k < 15; ++k) EXPECT_DOUBLE_EQ(trade->levels[k].threshold, 3 + 2.0 * k) << k;
  EXPECT_DOUBLE_EQ(trade->levels[14].threshold, 31);
  // Step 15 continues from step 14 and not from the start: 31 + 3 = 34, then 37, and 31 + 15 x 3 =
  // 76 at step 29.
  EXPECT_DOUBLE_EQ(trade->levels[15].threshold, 34);
  EXPECT_DOUBLE_EQ(trade->levels[16].threshold, 37);
  EXPECT_DOUBLE_EQ(trade->levels[29].threshold, 31 + 15 * 3.0);
  EXPECT_EQ(trade->levels[7].above_count, 1);  // kept without clearCounters
  // The first, second, third and sixth counters start again.
  view_->RebuildSellSteps(trade, 1);
  const StockLadderLevel_s level = trade->levels[7];
  EXPECT_EQ(level.above_count + level.in_zone_count + level.total_above, 0);
  EXPECT_EQ(level.sell_tick, 0u);
  EXPECT_EQ(level.sells, 4);
  EXPECT_EQ(level.first_above_tick, 5u);
  // Clearing zeroes all six and keeps the thresholds.
  view_->ClearSellSteps(trade);
  const StockLadderLevel_s cleared = trade->levels[20];
  EXPECT_EQ(cleared.sells, 0);
  EXPECT_EQ(cleared.first_above_tick, 0u);
  // Step 19 stands at 31 + 5 x 3 = 46, so step 20 must still be 49 after clearing.
  EXPECT_DOUBLE_EQ(cleared.threshold, trade->levels[19].threshold + 3);
  view_->RebuildSellSteps(nullptr, 1);
  view_->ClearSellSteps(nullptr);
}

// ---- sell limits and the settings entry ----

TEST_F(StockViewBalanceTest, SellLimitsByModeAndRatio) {
  StockTrade_s* trade = AddRecord(u"000001", 0);  // no price: the split quantity stays 0
  trade->quantity = 10;
  struct Case {
    int ratio, used;
    double sellable, forbidden;
  } cases[] = {{50, 50, 5, 5}, {4, 100, 10, 0}, {101, 100, 10, 0}, {100, 100, 10, 0}, {5, 5, 0.5, 9.5}};
  // Ratios from 5 to 100 are used as given. Anything outside falls back to 100, so 4 and 101 both
  // allow all 10 pieces. At 5 the result is 0.5: the quantity is not rounded here.
  for (const Case& c : cases) {
    // The return value is the ratio really used, which a caller needs to show the right number
    // after a fallback.
    EXPECT_EQ(view_->SetSellRatio(trade, nullptr, c.ratio), c.used) << c.ratio;
    EXPECT_DOUBLE_EQ(trade->sell_weight, c.used);
    EXPECT_DOUBLE_EQ(trade->sellable_qty, c.sellable) << c.ratio;
    EXPECT_DOUBLE_EQ(trade->prohibited_qty, c.forbidden) << c.ratio;
  }
  // Mode 3 recomputes the quantities only; mode 1 also sets the re-buy limit
  // and clears the bought-back quantity.
  trade->sell_weight = 80;
  trade->rebuy_limit = 77;
  trade->rebuy_qty = 3;
  view_->CalcSellLimit(trade, nullptr, 3, 0, 0);
  EXPECT_DOUBLE_EQ(trade->sellable_qty, 8);
  EXPECT_DOUBLE_EQ(trade->rebuy_limit, 77);
  EXPECT_DOUBLE_EQ(trade->rebuy_qty, 3);
  view_->CalcSellLimit(trade, nullptr, 1, 0, 0);
  // The re-buy limit is the sellable quantity less the blocked one, here 6.
  EXPECT_DOUBLE_EQ(trade->rebuy_limit, 8 - 2);
  EXPECT_DOUBLE_EQ(trade->rebuy_qty, 0);
  view_->CalcSellLimit(nullptr, nullptr, 1, 0, 0);
  // Without a record the answer is the fallback ratio, not the 3 that was asked for.
  EXPECT_EQ(view_->SetSellRatio(nullptr, nullptr, 3), 100);
}

TEST_F(StockViewBalanceTest, SettingsEntryOfTheRecordsKeyTakesItsValues) {
  StockTrade_s* trade = AddRecord(u"000001", 100);
  EXPECT_EQ(view_->UpdateSettingsEntry(trade), nullptr);  // the map has none
  // The entry is created before the record's rates are set, since creating it replaces the
  // record's option values.
  trade_opt_s* entry = AddSettingsEntry(trade);
  trade->auto_sell = 1;
  trade->option.stop_loss_rate = -4;
  trade->option.min_take_profit_rate = 6;
  trade->option.ladder_step = 3;
  trade->option.split_amount = 200000;
  trade->sell_weight = 70;
  // The values go from the record to the entry. The sell ratio and the automatic flag come from
  // the record's own fields, the others from its option copy.
  EXPECT_EQ(view_->UpdateSettingsEntry(trade), entry);
  EXPECT_EQ(entry->auto_sell, 1);
  EXPECT_DOUBLE_EQ(entry->stop_loss_rate, -4);
  EXPECT_DOUBLE_EQ(entry->min_take_profit_rate, 6);
  EXPECT_DOUBLE_EQ(entry->ladder_step, 3);
  EXPECT_DOUBLE_EQ(entry->split_amount, 200000);
  EXPECT_DOUBLE_EQ(entry->sell_weight, 70);
  // A credit record of the same code has another key.
  StockTrade_s* credit = AddRecord(u"000001", 100);
  // The key is read from the option copy, which is still zeroed for a new record, so kind and code
  // are set there as well. With kind 2 the kind 1 entry of the same code must not be found.
  credit->kind = credit->option.kind = 2;
  StockSetText(credit->option.code, u"000001");
  EXPECT_EQ(view_->UpdateSettingsEntry(credit), nullptr);
  EXPECT_EQ(view_->UpdateSettingsEntry(nullptr), nullptr);
}

// ---- the sweep ----

TEST_F(StockViewBalanceTest, TheReplyToQueryOneSweepsNothing) {
  StockTrade_s* a = AddRecord(u"000001", 100, 7);
  StockTrade_s* b = AddRecord(u"000002", 100, 0);
  EXPECT_EQ(view_->SweepStaleHoldings(&view_->m_stocks.Holdings(), 1, 0, 1), 0);
  EXPECT_EQ(a->check_number, 1);
  EXPECT_EQ(b->check_number, 1);
  EXPECT_EQ(view_->m_stocks.HoldingCount(), 2u);
  EXPECT_DOUBLE_EQ(b->quantity, 10);
  EXPECT_EQ(Log().find(u"잔고.플래그.후처리"), std::u16string::npos);
}

TEST_F(StockViewBalanceTest, AMissingRecordStaysStaleWhenSoldOutItemsAreShown) {
  view_->m_stockOption.hide_sold_out_item = 0;
  // This counter appears in the log line as the received number, next to the query number 5.
  view_->m_requests.m_nBalanceRequestCount = 6;
  // A record that the reply listed already carries the query's number, so 5 is current and 4 is
  // missing.
  StockTrade_s* listed = AddRecord(u"000001", 100, 5);
  StockTrade_s* missing = AddRecord(u"000002", 100, 4);
  missing->auto_sell = missing->option.auto_sell = 1;
  CStockTradeResultRecord* row = AddRow(missing);
  EXPECT_EQ(view_->SweepStaleHoldings(&view_->m_stocks.Holdings(), 5, 1, 1), 1);
  // An entry of the removal list is the old number, the new number and the code, joined by dots.
  EXPECT_EQ(LastLogLine(), "잔고.플래그.후처리(1개) (수신:6/nth:5/ 삭제:4.5.000002// All:0/ ANew:0)");
  // It stays, with the new number; it holds nothing, so nothing sells it.
  ASSERT_EQ(view_->m_stocks.HoldingCount(), 2u);
  EXPECT_EQ(missing->check_number, 5);
  EXPECT_EQ(missing->remove_flag, 1);
  EXPECT_DOUBLE_EQ(missing->quantity, 0);
  EXPECT_EQ(missing->auto_sell + missing->option.auto_sell, 0);
  // The row stays linked, because the record lives on and a later listing can fill it again.
  EXPECT_EQ(row->m_pTradeData, missing);
  EXPECT_EQ(listed->remove_flag, 0);
  EXPECT_DOUBLE_EQ(listed->quantity, 10);
  // Both flags are set to 2 by the sweep; they belong to the view and not to a single record.
  EXPECT_EQ(view_->m_nHoldingsModified, 2);
  EXPECT_EQ(view_->m_nOrderStateFlag, 2);
}

TEST_F(StockViewBalanceTest, AMissingRecordGoesWhenSoldOutItemsAreHidden) {
  view_->m_stockOption.hide_sold_out_item = 1;
  StockTrade_s* kept = AddRecord(u"000001", 100, 5);
  AddRecord(u"000002", 100, 4);  // missing, without a row
  StockTrade_s* gone = AddRecord(u"000003", 100, 4);
  trade_opt_s* keptEntry = AddSettingsEntry(kept);
  AddSettingsEntry(gone);
  CStockTradeResultRecord* goneRow = AddRow(gone);
  // Both queues are keyed by the record's address. An entry left behind would point to freed
  // memory, so the sweep has to erase it along with the record.
  view_->m_stocks.SellQueue()[gone] = 9999;
  view_->m_stocks.NotifyQueue()[gone] = 9999;
  // The stock points back at the row and at the record; both pointers have to be cleared for the
  // same reason.
  gone->stock->holding_row = goneRow;
  gone->stock->strategy.holding_line = gone;
  // Kept in a variable because the record is freed by the sweep and cannot be asked for its stock
  // afterwards.
  Stock_s* goneStock = gone->stock;
  // deleteMode 1 frees the record; any other mode keeps it stale.
  EXPECT_EQ(view_->SweepStaleHoldings(&view_->m_stocks.Holdings(), 5, 1, 1), 2);
  ASSERT_EQ(view_->m_stocks.HoldingCount(), 1u);
  EXPECT_EQ(view_->m_stocks.Holdings()[0], kept);
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
  EXPECT_TRUE(view_->m_stocks.NotifyQueue().empty());
  // The row is not deleted: it stays in the grid, hidden and without its record.
  EXPECT_EQ(goneRow->m_pTradeData, nullptr);
  EXPECT_FALSE(goneRow->IsVisible());
  EXPECT_EQ(goneStock->holding_row, nullptr);
  EXPECT_EQ(goneStock->strategy.holding_line, nullptr);
  // Only the settings entry of the swept record's key went.
  ASSERT_EQ(view_->m_stocks.TradeOptions().size(), 1u);
  EXPECT_EQ(view_->m_stocks.TradeOptions().begin()->first, keptEntry);
  // The log lists 000003 before 000002, although they were added the other way round: the sweep
  // walks from the end, so erasing does not shift the records still to be visited.
  EXPECT_NE(Log().find(u"삭제:4.5.000003/4.5.000002/"), std::u16string::npos);

  // The number is raised by hand as a listing would do it; with the old 5 this record would be
  // missing in query 6 too.
  kept->check_number = 6;
  StockTrade_s* stale = AddRecord(u"000004", 100, 1);
  // Delete mode 0 overrides the option to hide sold-out items: the record stays in the list, stale
  // and with nothing held.
  EXPECT_EQ(view_->SweepStaleHoldings(&view_->m_stocks.Holdings(), 6, 1, 0), 1);
  EXPECT_EQ(view_->m_stocks.HoldingCount(), 2u);
  EXPECT_EQ(stale->remove_flag, 1);
  EXPECT_DOUBLE_EQ(stale->quantity, 0);
}

TEST_F(StockViewBalanceTest, TheRemovalListOfTheLogIsCutAt2000Characters) {
  // Each entry takes 11 characters, so 300 of them need 3300 and exceed the limit.
  for (int i = 0; i < 300; ++i) AddRecord(platform::Utf8ToWide(std::to_string(100000 + i)).c_str(), 100, 4);
  // The limit applies to the text only: all 300 records are swept and counted.
  EXPECT_EQ(view_->SweepStaleHoldings(&view_->m_stocks.Holdings(), 5, 1, 1), 300);
  const std::string line = LastLogLine();
  const size_t from = line.find("삭제:") + std::string("삭제:").size();
  const size_t to = line.find("/ All:");
  ASSERT_NE(to, std::string::npos);
  // 181 whole entries make 1991 characters, so the cut falls inside the next entry and not at a
  // separator.
  EXPECT_EQ(to - from, 2000u);
  EXPECT_EQ(line.substr(from, 11), "4.5.100299/");  // the last record first
}

TEST_F(StockViewBalanceTest, ASweepWhileOneRunsDoesNothing) {
  StockTrade_s* trade = AddRecord(u"000001", 100, 4);
  // Set by hand to stand for a sweep that has not finished. The number must stay at 4: had it been
  // raised, the record would no longer count as missing next time.
  view_->m_nSweepBusy = 1;
  EXPECT_EQ(view_->SweepStaleHoldings(&view_->m_stocks.Holdings(), 5, 1, 1), 0);
  EXPECT_EQ(trade->check_number, 4);
  // Cleared first, so that the 0 for the null list comes from the null check and not from the busy
  // flag.
  view_->m_nSweepBusy = 0;
  EXPECT_EQ(view_->SweepStaleHoldings(nullptr, 5, 1, 1), 0);
}

// ---- all holdings ----

TEST_F(StockViewBalanceTest, StaleMarksByModeAndAction) {
  StockTrade_s* a = AddRecord(u"000001", 100);
  StockTrade_s* b = AddRecord(u"000002", 100);
  a->auto_sell = 1;
  a->option.stop_loss_rate = -95;
  CStockTradeResultRecord* rowA = AddRow(a);
  CStockTradeResultRecord* rowB = AddRow(b);
  // Mode -1 changes no mark and reports how many records are stale; mode 1 marks all of them and
  // mode 0 removes the marks. The result is the number of stale records in each case.
  EXPECT_EQ(view_->MarkHoldingsStale(&view_->m_stocks.Holdings(), -1, 0), 0);  // nothing stale yet
  EXPECT_EQ(view_->MarkHoldingsStale(&view_->m_stocks.Holdings(), 1, 0), 2);
  // Marking also requests a reset of the sell steps: the sum of 2 stands for both flags.
  EXPECT_EQ(a->remove_flag + a->level_reset, 2);
  EXPECT_EQ(a->auto_sell, 0);
  EXPECT_DOUBLE_EQ(a->quantity, 0);
  EXPECT_FALSE(rowA->IsVisible());
  // The cut rate is written to the row again together with its colour, although the row is hidden
  // at the same time.
  EXPECT_DOUBLE_EQ(rowA->GetNumberValue(talvoro::kTradeCellStopLoss), -95);
  EXPECT_EQ(rowA->GetItem(talvoro::kTradeCellStopLoss)->GetBackgroundColor(), RGB(249, 231, 159));
  // Action 2 separates stale records from their rows in both directions, so neither side keeps a
  // pointer to the other.
  EXPECT_EQ(view_->MarkHoldingsStale(&view_->m_stocks.Holdings(), -1, 2), 2);
  EXPECT_EQ(a->grid_row, nullptr);
  EXPECT_EQ(rowB->m_pTradeData, nullptr);
  EXPECT_EQ(view_->MarkHoldingsStale(&view_->m_stocks.Holdings(), 0, 0), 0);
  EXPECT_EQ(a->remove_flag, 0);
  EXPECT_EQ(view_->MarkHoldingsStale(nullptr, 1, 0), 0);
}

TEST_F(StockViewBalanceTest, ResetHoldingsOfAnotherAccount) {
  view_->m_requests.m_nBalanceRequestCount = 9;
  StockTrade_s* a = AddRecord(u"000001", 100);
  AddRecord(u"000002", 100);
  // Called here for its effect: it makes sure that no record is stale before the reset counts
  // them.
  EXPECT_EQ(view_->MarkHoldingsStale(&view_->m_stocks.Holdings(), 0, 0), 0);
  // Mode 1 only marks. The log shows 2 marked records and the mode, and the request counter of 9
  // is left alone.
  view_->ResetHoldings(1, 1);
  EXPECT_EQ(LastLogLine(), "잔고.플래그처리(2/1) (R:9/ All:0/ ANew:0)");
  EXPECT_EQ(a->remove_flag, 1);
  EXPECT_EQ(view_->m_requests.m_nBalanceRequestCount, 9);

  trade_opt_s* entry = AddSettingsEntry(a);
  view_->m_stocks.SellQueue()[a] = 9999;
  // The summary row is part of the same grid and has no record, so the reset has to treat it
  // separately.
  view_->m_pAutoTradeSummary[0] = AddRow(nullptr);
  AddRow(a);
  // Mode 3 frees the records and empties the grid, the queue and the request counter. The pointer
  // a must not be used from here on.
  view_->ResetHoldings(3, 1);
  EXPECT_EQ(LastLogLine(), "잔고 초기화(UI 함께 초기화)");
  EXPECT_EQ(view_->m_stocks.HoldingCount(), 0u);
  EXPECT_TRUE(view_->m_stocks.SellQueue().empty());
  EXPECT_EQ(view_->m_requests.m_nBalanceRequestCount, 0);
  EXPECT_EQ(view_->m_wndHoldingsList.GetRecords()->GetCount(), 0);
  // The summary row went with the other rows of the grid, so the pointer to it must not remain.
  EXPECT_EQ(view_->m_pAutoTradeSummary[0], nullptr);
  // The user's settings stay, no longer pointing at the freed record.
  ASSERT_EQ(view_->m_stocks.TradeOptions().size(), 1u);
  EXPECT_EQ(view_->m_stocks.TradeOptions().begin()->second, nullptr);
  EXPECT_EQ(entry->line, nullptr);
  view_->ResetHoldings(2, 1);  // nothing
}

// A record becomes a target only if its automatic flag is exactly 1 and the liquidation flag is
// set; the value 2 in the last case does not qualify.
TEST_F(StockViewBalanceTest, EndOfDayLiquidationMarksAutomaticRecordsWithTheFlag) {
  struct Case {
    uint8_t auto_sell, liquidate, target;
  } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {2, 1, 0}};
  std::vector<StockTrade_s*> records;
  for (const Case& c : cases) {
    StockTrade_s* trade = AddRecord(u"000001", 100);
    trade->auto_sell = c.auto_sell;
    trade->liquidate = c.liquidate;
    // Preset to 1, so the test also proves that the call takes the mark away from records that do
    // not qualify.
    trade->liquidate_target = 1;
    records.push_back(trade);
  }
  EXPECT_EQ(view_->MarkLiquidationTargets(), 1);
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i]->liquidate_target, cases[i].target) << i;
}

// ---- the all-auto-trade switch ----

class StockViewAutoTradeTest : public StockViewBalanceTest {
 protected:
  void SetUp() override {
    StockViewBalanceTest::SetUp();
    // Index 0 is the summary of the main account group, the only one that gets a row here.
    summary_ = AddRow(nullptr);
    view_->m_pAutoTradeSummary[0] = summary_;
    a_ = AddRecord(u"000001", 1000);
    b_ = AddRecord(u"000002", 2000);
    split_ = AddRecord(u"000003", 3000);
    // This record belongs to the other account group although its row stands in the same grid,
    // which is what the tests use to check the separation.
    split_->account_slot = 1;
    for (StockTrade_s* trade : {a_, b_, split_}) {
      // A profit of 1 against a cut rate of -5 passes the check before switching, so each test can
      // spoil just the one value it is about.
      trade->option.stop_loss_rate = -5;
      trade->current_profit_rate = 1;
      trade->sell_weight = 100;
      rows_.push_back(AddRow(trade, trade == a_ ? u"가나" : u"다라"));
    }
    // The row says 50 while the record says 100. The difference shows which of the two is used
    // when the switch is turned on.
    rows_[1]->SetOptionsValue(talvoro::kTradeCellSellWeight, 50);
  }
  CStockTradeResultRecord* summary_ = nullptr;
  StockTrade_s* a_ = nullptr;
  StockTrade_s* b_ = nullptr;
  StockTrade_s* split_ = nullptr;
  std::vector<CStockTradeResultRecord*> rows_;
};

TEST_F(StockViewAutoTradeTest, RefusedWhileAHoldingHasNoPrice) {
  korvath::testing::MessageBoxes boxes;
  // One holding without a price blocks the whole switch: it could not be judged against its cut
  // rate.
  a_->stock->price = 0;
  a_->stop_loss_price = 950;
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndHoldingsList, 1, 0), 0);
  // A single box means that the refusal comes instead of the question, not after it.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  const std::string text = talvoro_test::U(boxes.Last());
  EXPECT_NE(text.find("가격 미수신: 1개\n 현재 수익률보다 낮은 것 : 0개\n"), std::string::npos) << text;
  // The first holding found is named with its price and stop price, so the user can look for it;
  // "등" follows for the others.
  EXPECT_NE(text.find("\n1> 가나(000001) (현재가 : 0.0, 손절가 : 950.0) 등\n"), std::string::npos) << text;
  EXPECT_EQ(view_->m_nAllAutoTrade[0], 0);
  // No record may be switched in part: the check runs over all of them before the first is
  // changed.
  EXPECT_EQ(a_->auto_sell + b_->auto_sell, 0);
  EXPECT_EQ(summary_->GetCheckValue(talvoro::kTradeCellAutoTrade), 0);
}

TEST_F(StockViewAutoTradeTest, RefusedWhileAHoldingIsBelowItsCutRate) {
  korvath::testing::MessageBoxes boxes;
  // Below the cut rate, switching on would sell at once, so this one is counted. A rate beyond -95
  // is left out of the count.
  b_->current_profit_rate = -6;   // below -5
  a_->current_profit_rate = -99;  // beyond -95: not counted
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndHoldingsList, 1, 0), 0);
  const std::string text = talvoro_test::U(boxes.Last());
  EXPECT_NE(text.find("가격 미수신: 0개\n 현재 수익률보다 낮은 것 : 1개\n"), std::string::npos) << text;
  // The example in the text must be the counted record, not the skipped one that comes before it
  // in the list.
  EXPECT_NE(text.find("1> 다라(000002)"), std::string::npos) << text;
  EXPECT_EQ(view_->m_nAllAutoTrade[0], 0);
}

TEST_F(StockViewAutoTradeTest, AskedThenSwitchedForTheAccountGroup) {
  korvath::testing::MessageBoxes boxes;
  // A negative split value is a percentage and shows in the question as 20 %, without its sign.
  view_->m_settings.split_order_10k = -20;
  view_->m_settings.order_delay_sec = 15;
  // Answering no must leave everything as it was; only the text of the question is checked here.
  boxes.answer = IDNO;
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndHoldingsList, 1, 0), 0);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_NE(talvoro_test::U(boxes.Last()).find("20%씩/15초 단위로"), std::string::npos);
  EXPECT_EQ(view_->m_nAllAutoTrade[0], 0);

  // A counter from earlier, which switching on has to clear so that old counts do not trigger a
  // sale.
  a_->levels[2].above_count = 3;
  boxes.answer = IDYES;
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndHoldingsList, 1, 0), 2);
  EXPECT_EQ(view_->m_nAllAutoTrade[0], 1);
  EXPECT_EQ(a_->auto_sell + a_->option.auto_sell + b_->auto_sell + b_->option.auto_sell, 4);
  EXPECT_EQ(split_->auto_sell, 0);  // of the other account group
  EXPECT_EQ(a_->levels[2].above_count, 0);
  EXPECT_DOUBLE_EQ(b_->sell_weight, 50);  // the row's sell ratio
  // The new ratio is applied at once: 50 % of 10 pieces leaves 5 blocked, and the cell shows it.
  EXPECT_DOUBLE_EQ(rows_[1]->GetNumberValue(talvoro::kTradeCellSellBlocked), 5);
  for (CStockTradeResultRecord* row : {summary_, rows_[0], rows_[2]}) {
    EXPECT_EQ(row->GetCheckValue(talvoro::kTradeCellAutoTrade), 1);
    EXPECT_EQ(row->GetItem(talvoro::kTradeCellAutoTrade)->GetBackgroundColor(), RGB(255, 0, 0));
  }
  EXPECT_EQ(view_->m_nHoldingsModified, 2);
  // Without the question it toggles back.
  const size_t shown = boxes.shown.size();
  // The first 0 skips the question, and the call inverts the stored switch, so this second run
  // turns it off for the same two records.
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndHoldingsList, 0, 0), 2);
  EXPECT_EQ(boxes.shown.size(), shown);
  EXPECT_EQ(a_->auto_sell, 0);
  // Off has a colour of its own; the cell is not merely set back to its default.
  EXPECT_EQ(summary_->GetItem(talvoro::kTradeCellAutoTrade)->GetBackgroundColor(), RGB(34, 224, 230));
  // The split-account group has no summary row: only its switch moves.
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndSeparateList, 0, 1), 0);
  EXPECT_EQ(view_->m_nAllAutoTrade[1], 1);
  EXPECT_EQ(view_->SetAutoTradeForAll(nullptr, 0, 0), 0);
}

// ---- cell setters ----

TEST_F(StockViewBalanceTest, CellSettersWriteTheValueAndItsColour) {
  // The row is in no grid, so the test has to free it itself.
  std::unique_ptr<CStockTradeResultRecord> row(NewRow(u"000001", u"가"));
  view_->SetPriceCell(row.get(), 1234, RGB(1, 2, 3));
  // The premium is the distance between the two prices in percent of the second: (1100 - 1000) /
  // 1000 gives 10.
  view_->SetPremiumCell(row.get(), 1100, 1000);
  view_->SetProfitRateCell(row.get(), -1.5);
  // Signed values choose the text colour: red above 0, blue below, black at 0. The zero here
  // covers the middle case.
  view_->SetValuationProfitCell(row.get(), 0);
  view_->SetInstitution10DayCell(row.get(), 5);
  view_->SetForeignTodayCell(row.get(), -5);
  view_->SetCutRateCell(row.get(), -3);
  view_->SetTakeRateCell(row.get(), 6);
  view_->SetSplitValueCell(row.get(), 50);
  view_->SetReceivedCell(row.get(), 1);
  view_->SetSellRatioCell(row.get(), 90);
  struct Case {
    int item;
    double value;
    COLORREF text, background;
  } cases[] = {
      {talvoro::kTradeCellPrice, 1234, RGB(1, 2, 3), 0},
      {talvoro::kTradeCellPremium, 10, RGB(255, 0, 0), 0},
      {talvoro::kTradeCellProfitRate, -1.5, RGB(0, 0, 255), 0},
      {talvoro::kTradeCellEvalProfit, 0, RGB(0, 0, 0), 0},
      {talvoro::kTradeCellInst10, 5, RGB(255, 0, 0), 0},
      {talvoro::kTradeCellForeignToday, -5, RGB(0, 0, 255), 0},
      {talvoro::kTradeCellStopLoss, -3, 0, RGB(176, 224, 230)},
      {talvoro::kTradeCellMinProfit, 6, 0, RGB(255, 170, 153)},
      {talvoro::kTradeCellSplitValue, 50, 0, RGB(237, 187, 153)},
      {talvoro::kTradeCellReceived, 1, 0, RGB(254, 249, 231)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(row->GetNumberValue(c.item), c.value) << c.item;
    // A background of 0 in the table means that the text colour is the one to compare; cells with
    // a background are not checked for their text colour.
    if (c.background)
      EXPECT_EQ(row->GetItem(c.item)->GetBackgroundColor(), c.background) << c.item;
    else
      EXPECT_EQ(row->GetItem(c.item)->GetTextColor(), c.text) << c.item;
  }
  // The ratio is held as an option value of its cell, not as a number, so it does not fit the
  // table above.
  EXPECT_EQ(row->GetOptionsValue(talvoro::kTradeCellSellWeight), 90u);
  EXPECT_EQ(row->GetItem(talvoro::kTradeCellSellWeight)->GetBackgroundColor(), RGB(176, 224, 230));
  view_->SetPriceCell(nullptr, 1, 0);  // a null row is ignored
}

TEST_F(StockViewBalanceTest, MarketRowValuesStopAtTheStocksSamples) {
  std::unique_ptr<CStockRecord> row(talvoro::NewStockRecord(talvoro::StockGridValues{}));
  Stock_s* stock = view_->m_stocks.AddStock(u"000001");
  stock->rate = 2.5;
  stock->change = 250;
  stock->price = 10250;
  stock->day_high = 10300;
  stock->day_low = 9900;
  stock->sample_count = 3;
  // All 20 samples are filled although only 3 count, so a read past the count would bring 103 into
  // the row instead of leaving the cell alone.
  for (int k = 0; k < 20; ++k) stock->price_hist[k] = 100 + k;
  row->SetNumberValue(talvoro::kStockCellHistory + 3, 7.0);
  // Five samples are asked for and three exist, so the smaller number wins and cells 0 to 2 are
  // written.
  view_->SetMarketRowValues(row.get(), stock, 5, RGB(255, 0, 0));
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellRate), 2.5);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellChange), 250);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellPrice), 10250);
  EXPECT_EQ(row->GetItem(talvoro::kStockCellPrice)->GetTextColor(), RGB(255, 0, 0));
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellHigh), 10300);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellLow), 9900);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellHistory + 2), 102);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellHistory + 3), 7);  // past the samples
  // A count from outside never reads past the 20 samples.
  stock->sample_count = 1000;
  view_->SetMarketRowValues(row.get(), stock, 1000, RGB(0, 0, 255));
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellHistory + 19), 119);
  view_->SetMarketRowValues(row.get(), nullptr, 5, 0);

  // With one of the two counts at 0 the text stays empty.
  view_->SetRiseFallText(row.get(), 3, 0, 1.0);
  EXPECT_EQ(talvoro_test::U(std::u16string(row->GetTextValue(7).GetString())), "");
  view_->SetRiseFallText(row.get(), 3, 2, 1.5);
  EXPECT_EQ(talvoro_test::U(std::u16string(row->GetTextValue(7).GetString())), "상승(3)/하락(2) (1.5)");
}

// ---- trade-log lines ----

TEST_F(StockViewBalanceTest, TradeLogLinesOfTheBalanceCycle) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char name[80];
  std::snprintf(name, sizeof name, "/logs/stock_trade_%04d%02d%02d.csv", now.wYear, now.wMonth, now.wDay);
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  // The file is read anew each time, in binary mode so that the line ends stay as written. The
  // last line end is cut off to find the one before it, and is put back for the comparison.
  auto lastLine = [&] {
    std::ifstream in(folder_ + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.size() >= 2) text.resize(text.size() - 2);
    const size_t start = text.rfind("\r\n");
    return (start == std::string::npos ? text : text.substr(start + 2)) + "\r\n";
  };
  // Lines without a record: the two numbers are the 시뮬레이션 and OP-RET
  // columns.
  const std::string tail = ",0,0,0,0,0,0,0,0%,0%,0%,0%,0%,0%,0%,0,0,0.000000%,0.000000,0.000000,0.000000\r\n";
  view_->m_requests.m_nBalanceRequestCount = 6;
  AddRecord(u"000001", 100, 5);
  AddRecord(u"000002", 100, 4);
  // Both records get the number 4, whatever they had before; the count and the number also appear
  // in the line.
  EXPECT_EQ(view_->StampBalanceQueryNumber(4), 2);
  EXPECT_EQ(lastLine(), std::string(clock) +
                            ",39,잔고요청.체크,0,0,2,0,4,0,0,0,,,\"\",\"잔고요청.체크 번호:4(2개)  \",\"\",[0]" + tail);
  // Raised by hand so that only the other record, still at 4, is missing from query 5.
  view_->m_stocks.Holdings()[0]->check_number = 5;
  EXPECT_EQ(view_->SweepStaleHoldings(&view_->m_stocks.Holdings(), 5, 1, 1), 1);
  EXPECT_EQ(lastLine(), std::string(clock) +
                            ",40,잔고.플래그.후처리,0,0,1,0,6,0,0,0,,,\"\",\"잔고.플래그.후처리(1개) (수신:6/nth:5/ "
                            "삭제:4.5.000002// All:0/ ANew:0)\",\"\",[0]" +
                            tail);
  // The count is 2 again, so the record just swept is still in the list.
  view_->ResetHoldings(1, 0);
  EXPECT_EQ(lastLine(), std::string(clock) +
                            ",40,잔고.플래그처리,0,0,2,0,15839,0,0,0,,,\"\",\"잔고.플래그처리(2/1) (R:6/ All:0/ "
                            "ANew:0)\",\"\",[0]" +
                            tail);
  view_->ResetHoldings(3, 0);
  EXPECT_EQ(lastLine(), std::string(clock) +
                            ",42,잔고.초기화,0,0,0,0,15808,0,0,0,,,\"\",\"잔고 초기화(UI 함께 초기화)\",\"\",[0]" +
                            tail);
  // The reset above removed the rows, so the summary row has to be made anew.
  view_->m_pAutoTradeSummary[0] = AddRow(nullptr);
  // No holding is left and the result is 0, but the switch still moves and writes its line. The
  // second call moves it back and writes the line for switching off.
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndHoldingsList, 0, 0), 0);
  EXPECT_EQ(lastLine(),
            std::string(clock) + ",28,전종목.자동매도.설정,0,0,0,0,34933,0,0,0,,,\"\",\"\",\"\",[0]" + tail);
  EXPECT_EQ(view_->SetAutoTradeForAll(&view_->m_wndHoldingsList, 0, 0), 0);
  EXPECT_EQ(lastLine(),
            std::string(clock) + ",29,전종목.자동매도.해제,0,0,0,0,34934,0,0,0,,,\"\",\"\",\"\",[0]" + tail);
}

// ---- the balance road on the fake broker ----

TEST_F(StockViewBalanceTest, ListingsAndAnExecutionOnTheFakeBroker) {
  view_->m_requests.m_nCodeCount = 3;
  view_->m_stockOption.hide_sold_out_item = 0;
  // The codes have to be in the main map first, without the market letter that the broker puts in
  // front.
  for (const char16_t* code : {u"000001", u"000002"}) view_->m_stocks.AddStock(code);
  // The last argument is the page size: one row per page makes two pages, so two deliveries are
  // needed before both records exist.
  broker_.ScriptBalancePages(kAccount, {{u"A000001", 10, 900, 1000}, {u"A000002", 5, 2000, 1800}}, 1);
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(kAccount, 1, 1, 0), 0);
  broker_.Deliver();
  broker_.Deliver();  // the second page
  StockTrade_s* first = view_->FindHoldingEntry(u"000001", 1, 0);
  StockTrade_s* second = view_->FindHoldingEntry(u"000002", 1, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(first->quantity, 10);
  EXPECT_DOUBLE_EQ(first->avg_price, 900);
  // The listing gives quantity and price; the amount is 5 x 2000.
  EXPECT_DOUBLE_EQ(second->purchase_amount, 10000);
  EXPECT_EQ(first->origin, 2);
  EXPECT_EQ(first->remove_flag + second->remove_flag, 0);
  second->auto_sell = 1;

  // The next complete listing lacks the second: it stays, holding nothing.
  broker_.ScriptBalancePages(kAccount, {{u"A000001", 12, 900, 1100}});
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(kAccount, 1, 1, 0), 0);
  broker_.Deliver();
  EXPECT_DOUBLE_EQ(first->quantity, 12);
  EXPECT_EQ(second->remove_flag, 1);
  EXPECT_DOUBLE_EQ(second->quantity, 0);
  // Switched on above, so the 0 shows that the sweep reached the record through the normal reply
  // and not through a direct call.
  EXPECT_EQ(second->auto_sell, 0);
  EXPECT_NE(Log().find(u"잔고.플래그.후처리(1개)"), std::u16string::npos);

  // An execution of the account: the fill is taken and a listing queued.
  view_->m_arOrderFills.clear();
  // The execution arrives as several notices, yet they must add up to just one fill: 3 pieces at
  // 1100 for order 77.
  for (const auto& notice : FakeBroker::ExecutionNotices(kAccount, u"A000001", 1, 3, 1100, 15, 77))
    broker_.RaiseChejan(notice);
  broker_.Deliver();
  ASSERT_EQ(view_->m_arOrderFills.size(), 1u);
  EXPECT_EQ(view_->m_arOrderFills[0].fill_qty, 3);
  EXPECT_DOUBLE_EQ(view_->m_arOrderFills[0].fill_price, 1100);
  EXPECT_EQ(view_->m_arOrderFills[0].order_no, 77);
  // The fill points to the same stock object as the holding, found by the code without its letter.
  EXPECT_EQ(view_->m_arOrderFills[0].stock, first->stock);
  EXPECT_EQ(view_->IsCommandQueued(6019), 1);

  // Another account's listing is empty.
  broker_.requests.clear();
  // The rows are scripted for a different account than the one requested. The reply is then
  // complete but empty, and the first holding counts as missing.
  broker_.ScriptBalancePages(u"9999999999", {{u"A000001", 1, 1, 1}});
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(kAccount, 1, 1, 0), 0);
  broker_.Deliver();
  EXPECT_EQ(first->remove_flag, 1);
}

}  // namespace
