#include "trade_options.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace talvoro;

namespace {

struct EntryFree {
  void operator()(StockTrade_s* e) const {
    GfxStockTradeDataFree(e);
    free(e);
  }
};
using EntryPtr = std::unique_ptr<StockTrade_s, EntryFree>;

EntryPtr NewEntry() { return EntryPtr(static_cast<StockTrade_s*>(calloc(1, sizeof(StockTrade_s)))); }

std::u16string Text(void* block) { return block ? std::u16string(static_cast<const char16_t*>(block)) : u""; }

class TradeRules : public ::testing::Test {
 protected:
  void SetUp() override {
    options.upper_range_scale = 1.5;
    options.stop_pluscut_rate = 1.0;
    options.currency_usd = 1300.0;
    ctx.options = &options;
    ctx.view = &view;
    ctx.set = &set;
    stock.price = 10000;
    stock.market = '1';
  }
  void TearDown() override { ClearTradeOptions(&set); }

  // An entry holding `held` shares bought at `avg`, its minimum take-profit rate m.
  EntryPtr Holding(double held, double avg, double m) {
    EntryPtr e = NewEntry();
    e->stock = &stock;
    e->quantity = held;
    e->sellable_qty = held;
    e->avg_price = avg;
    e->option.min_take_profit_rate = m;
    return e;
  }

  stock_option_s options{};
  stock_view_settings_s view;
  TradeOptMap set;
  TradeRulesContext ctx;
  Stock_s stock{};
};

std::vector<double> Thresholds(const StockTrade_s& e) {
  std::vector<double> t;
  for (const StockLadderLevel_s& level : e.levels) t.push_back(level.threshold);
  return t;
}

TEST_F(TradeRules, LadderThresholds) {
  struct Case {
    const char* name;
    double m, price, step;
    int strongAllowed, resetMin;
    std::vector<double> head;  // levels 0.. as far as given
    double level15, level29;
    bool strongByte;
  } cases[] = {
      // p = 0: plain ladder, 15 levels of 2 then steps of 3.
      {"plain", 5, 10000, 2, 0, 0, {5, 7, 9, 11}, 36, 78, false},
      // p = 9 with the minimum rate reset: m = 7, strong; level 1 skips a step.
      {"strong skips", 5, 10900, 2, 1, 1, {7, 11, 13, 15}, 7 + 15 * 2 + 3, 7 + 15 * 2 + 15 * 3, true},
      {"strong not allowed", 5, 10900, 2, 0, 1, {7, 9, 11, 13}, 7 + 14 * 2 + 3, 7 + 14 * 2 + 15 * 3, false},
      // A step below 1 takes the view's ladder step (2.0).
      {"view step", 5, 10000, 0.5, 0, 0, {5, 7, 9}, 36, 78, false},
      // A wide step is never strong.
      {"wide step", 5, 10900, 3, 1, 1, {7, 10, 13}, 7 + 14 * 3 + 4.5, 7 + 14 * 3 + 15 * 4.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stock.price = c.price;
    EntryPtr e = Holding(100, 10000, c.m);
    BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, c.step, 0, c.strongAllowed, c.resetMin);
    std::vector<double> t = Thresholds(*e);
    for (size_t i = 0; i < c.head.size(); ++i) EXPECT_DOUBLE_EQ(t[i], c.head[i]) << "level " << i;
    EXPECT_DOUBLE_EQ(t[15], c.level15);
    EXPECT_DOUBLE_EQ(t[29], c.level29);
    EXPECT_EQ(e->option.strong_ladder != 0, c.strongByte);
  }
}

TEST_F(TradeRules, LadderPlainLevelsAllThirty) {
  EntryPtr e = Holding(100, 10000, 5);
  BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, 2, 0, 0, 0);
  std::vector<double> t = Thresholds(*e);
  for (int i = 0; i < 15; ++i) EXPECT_DOUBLE_EQ(t[i], 5 + 2 * i);
  for (int i = 15; i < 30; ++i) EXPECT_DOUBLE_EQ(t[i], 33 + 3 * (i - 14));
}

TEST_F(TradeRules, LadderFloorAndRebuyWindow) {
  struct Case {
    int downward, start, end;
    double pluscut, floor, upper, lower;
  } cases[] = {
      {-10, 0, 0, 1, 1, 0, 0},                             // 5 - 10 = -5 raised to the floor setting
      {-2, 0, 0, 1, 3, 0, 0},  {0, 0, 0, 1.5, 1.5, 0, 0},  // no downward offset: the setting itself
      {0, -1, -3, 1, 1, 4, 2},                             // window open: end below start
      {0, -3, -1, 1, 1, 0, 0},                             // end above start: closed
      {0, -2, -2, 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.downward << " " << c.start << " " << c.end);
    options.stop_sell_downward_rate = c.downward;
    options.re_buy_start_rate = c.start;
    options.re_buy_end_rate = c.end;
    options.stop_pluscut_rate = c.pluscut;
    EntryPtr e = Holding(10, 10000, 5);
    BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, 2, 0, 0, 0);
    EXPECT_DOUBLE_EQ(e->take_profit_floor, c.floor);
    EXPECT_DOUBLE_EQ(e->rebuy_upper, c.upper);
    EXPECT_DOUBLE_EQ(e->rebuy_lower, c.lower);
  }
}

TEST_F(TradeRules, LadderCountersAndMinimumRateReset) {
  EntryPtr e = Holding(10, 10000, 5);
  for (StockLadderLevel_s& level : e->levels) {
    level.above_count = level.in_zone_count = level.total_above = level.sells = 3;
    level.first_above_tick = level.sell_tick = 9;
  }
  BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, 2, 0, 0, 0);
  EXPECT_EQ(+e->levels[7].above_count, 3);
  BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, 2, 1, 0, 0);
  for (const StockLadderLevel_s& level : e->levels) {
    EXPECT_EQ(+level.above_count + level.in_zone_count + level.total_above, 0);
    EXPECT_EQ(level.first_above_tick + level.sell_tick, 0u);
    EXPECT_EQ(+level.sells, 3);  // fall-backs in all are kept by a rebuild
  }
  ResetLadderCounters(e.get());
  EXPECT_EQ(+e->levels[29].sells, 0);
  ResetLadderCounters(nullptr);

  // The reset moves the minimum rate to p - 2 and tells the row's cell.
  stock.price = 11200;
  int row = 0;
  std::vector<double> told;
  ctx.take_profit_cell = [&](void* r, StockTrade_s*, double rate) {
    EXPECT_EQ(r, &row);
    told.push_back(rate);
  };
  BuildTakeProfitLadder(ctx, e.get(), &row, 2, 2, 0, 0, 1);
  EXPECT_NEAR(e->option.min_take_profit_rate, 10.0, 1e-9);
  EXPECT_NEAR(e->min_take_profit, 10.0, 1e-9);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NEAR(told[0], 10.0, 1e-9);
  // Without an average price the rate stays.
  e->avg_price = 0;
  BuildTakeProfitLadder(ctx, e.get(), &row, 2, 2, 0, 0, 1);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_NEAR(+e->levels[0].threshold, 10.0, 1e-9);
}

TEST_F(TradeRules, LadderSummaryTexts) {
  options.re_buy_start_rate = -1;
  options.re_buy_end_rate = -3;
  EntryPtr e = Holding(10, 10000, 5);
  BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, 2, 0, 0, 0);
  EXPECT_EQ(Text(e->owned_blocks[0]), u"최저:5.0%, 2.0% 간격\n재매수(2.0% ~ 4.0%)");
  e->auto_sell = 1;
  e->rebuy_on = 1;
  BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, 2.5, 0, 0, 0);
  EXPECT_EQ(Text(e->owned_blocks[0]), u"●최저:5.0%, 2.5% 간격\n★재매수(2.0% ~ 4.0%)");
  e->order_side = 1;
  BuildTakeProfitLadder(ctx, e.get(), nullptr, 2, 2, 0, 0, 0);
  EXPECT_EQ(Text(e->owned_blocks[0]), u"▼최저:5.0%, 2.0% 간격\n★재매수(2.0% ~ 4.0%)");
  BuildTakeProfitLadder(ctx, e.get(), nullptr, 1, 3, 0, 0, 0);
  EXPECT_EQ(Text(e->owned_blocks[1]), u"매수 등락률= 5.0% (간격:3.0%)");
  EXPECT_EQ(Text(e->owned_blocks[0]), u"▼최저:5.0%, 2.0% 간격\n★재매수(2.0% ~ 4.0%)");
}

TEST_F(TradeRules, SplitSellOrder) {
  struct Case {
    const char* name;
    double value, available, price, minOrder;
    char market;
    double perOrder;  // the view's per-order money
    double qty, amount;
  } cases[] = {
      {"percent", 30, 1000, 1000, 0, '1', 500000, 300, 300000},
      {"percent raised to one share", 30, 2, 1000, 0, '1', 500000, 1, 600},
      {"nothing held stays nothing", 30, 0, 1000, 0, '1', 500000, 0, 0},
      {"part of a share held", 30, 0.5, 1000, 0, '1', 500000, 0.15, 150},
      {"percent capped at 100", 250, 10, 1000, 0, '1', 500000, 10, 10000},
      {"percent below the smallest order", 10, 100, 1000, 50000, '1', 500000, 50, 50000},
      {"percent above the largest order", 100, 1000, 20000, 0, '1', 500000, 500, 10000000},
      {"overseas smallest order", 10, 100, 10, 13000, 'N', 500000, 1, 10},
      {"amount", 500000, 100, 70000, 0, '1', 500000, 500000.0 / 70000, 500000},
      {"amount beyond the holding", 500000, 3, 70000, 0, '1', 500000, 3, 210000},
      {"amount capped", 50000000, 10000, 1000, 0, '1', 500000, 10000, 10000000},
      {"overseas amount", 130000, 100, 10, 0, 'D', 500000, 10, 130000},
      {"no price, amount", 500000, 100, 0, 0, '1', 500000, 0, 500000},
      {"no price, percent", 20, 100, 0, 5000, '1', 500000, 20, 0},
      {"per-order money", 0, 100, 10000, 0, '1', 500000, 50, 500000},
      {"per-order percentage", -1, 100, 10000, 0, '1', -20, 20, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.min_order_money = c.minOrder;
    view.split_order_won = c.perOrder;
    stock.price = c.price;
    stock.market = c.market;
    EntryPtr e = Holding(c.available, c.price, 5);
    ComputeSplitSellOrder(ctx, e.get(), nullptr, c.value);
    EXPECT_NEAR(e->split_qty, c.qty, 1e-9);
    EXPECT_NEAR(e->split_amount, c.amount, 1e-6);
  }
  ComputeSplitSellOrder(ctx, nullptr, &stock, 30);
}

TEST_F(TradeRules, SellWeight) {
  struct Case {
    int weight, used;
    double held, sellable, kept, limit;
  } cases[] = {
      {50, 50, 10, 5, 5, 0},   {70, 70, 10, 7, 3, 4},     {100, 100, 10, 10, 0, 10},
      {4, 100, 10, 10, 0, 10}, {101, 100, 10, 10, 0, 10}, {5, 5, 3, 0.15, 2.85, -2.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    EntryPtr e = Holding(c.held, 1000, 5);
    e->rebuy_block = 4;
    e->weight_value = 7;
    e->rebuy_qty = 2;
    e->option.split_amount = 50;
    EXPECT_EQ(SetSellWeight(ctx, e.get(), nullptr, c.weight), c.used);
    EXPECT_DOUBLE_EQ(e->sell_weight, c.used);
    EXPECT_DOUBLE_EQ(e->option.sell_weight, c.used);
    EXPECT_NEAR(e->sellable_qty, c.sellable, 1e-12);
    EXPECT_NEAR(e->prohibited_qty, c.kept, 1e-12);
    EXPECT_NEAR(e->rebuy_limit, c.limit, 1e-12);
    EXPECT_EQ(e->rebuy_qty, 0);
    EXPECT_EQ(e->rebuy_base_qty, c.held);
    EXPECT_EQ(e->rebuy_block + e->weight_value, 0);
    // The split follows the new sellable quantity (50 percent of it).
    EXPECT_NEAR(e->split_qty, std::max(c.sellable / 2, c.sellable >= 1 ? 1.0 : 0.0), 1e-12);
  }
  EXPECT_EQ(SetSellWeight(ctx, nullptr, nullptr, 3), 100);

  // ResetSellBase keeps the bought-back quantity without flag 2.
  EntryPtr e = Holding(10, 1000, 5);
  e->sell_weight = 60;
  e->rebuy_qty = 2;
  ResetSellBase(ctx, e.get(), 9, 1);
  EXPECT_EQ(e->rebuy_qty, 2);
  EXPECT_DOUBLE_EQ(e->rebuy_limit, 2);
  EXPECT_EQ(e->weight_value, 9);
}

TEST_F(TradeRules, FindOrCreateOption) {
  EntryPtr e = Holding(10, 1000, 5);
  int created = -1;
  EXPECT_EQ(FindOrCreateTradeOption(ctx, e.get(), u"A005930", 1, 0, 2, 0, &created, 1, 5, -10, 80, 0, -1, -1), nullptr);
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(set.empty());

  ctx.balance_requests = 1;
  trade_opt_s* o = FindOrCreateTradeOption(ctx, e.get(), u"A005930", 1, 0, 2, 2, &created, 1, 5, -10, 80, 1, -1, -1);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(std::u16string(o->code), u"005930");
  EXPECT_EQ(o->auto_sell, 1);
  EXPECT_EQ(o->account_active, 1);
  EXPECT_EQ(o->default_rates, 0);  // created during the first listing
  EXPECT_EQ(o->in_use, 1);
  EXPECT_EQ(o->check_number, 1);
  EXPECT_EQ(o->line, e.get());
  EXPECT_DOUBLE_EQ(e->sell_weight, 80);
  EXPECT_EQ(e->option.copy_valid, 1);
  EXPECT_DOUBLE_EQ(e->option.stop_loss_rate, -10);

  // The same position without 'A', looked up only: unchanged.
  EXPECT_EQ(FindOrCreateTradeOption(ctx, nullptr, u"005930", 1, 0, 2, 0, &created, 0, 9, -1, 1, 0, -1, -1), o);
  EXPECT_EQ(created, 0);
  // Another side, kind or loan date is another option.
  EXPECT_EQ(FindOrCreateTradeOption(ctx, nullptr, u"005930", 1, 0, 1, 0, nullptr, 0, 9, -1, 1, 0, -1, -1), nullptr);
  EXPECT_EQ(FindOrCreateTradeOption(ctx, nullptr, u"005930", 2, 0, 2, 0, nullptr, 0, 9, -1, 1, 0, -1, -1), nullptr);

  // A user-set option takes the arguments in create mode 1.
  o->user_set = 1;
  o->set_once = 1;
  EntryPtr e2 = Holding(10, 1000, 5);
  EXPECT_EQ(FindOrCreateTradeOption(ctx, e2.get(), u"B005930", 1, 0, 2, 1, &created, 0, 7, -20, 60, 1, -1, 44), o);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(o->auto_sell, 0);
  EXPECT_DOUBLE_EQ(o->min_take_profit_rate, 7);
  EXPECT_EQ(o->check_number, 44);
  EXPECT_EQ(o->set_once, 0);
  EXPECT_EQ(o->line, e2.get());
  EXPECT_EQ(e2->option.copy_valid, 1);
  EXPECT_DOUBLE_EQ(e2->option.min_take_profit_rate, 7);

  // An entry that has its copy only takes the rates.
  e2->option.min_take_profit_rate = 1;
  FindOrCreateTradeOption(ctx, e2.get(), u"005930", 1, 0, 2, 2, &created, -1, 3, -1, 1, 1, -1, -1);
  EXPECT_DOUBLE_EQ(e2->option.min_take_profit_rate, 3);
  EXPECT_DOUBLE_EQ(e2->option.stop_loss_rate, -20);
  EXPECT_DOUBLE_EQ(e2->sell_weight, 60);
  EXPECT_EQ(set.size(), 1u);
}

TEST_F(TradeRules, OptionDefaultRatesOfALaterListing) {
  ctx.balance_requests = 3;
  int created = 0;
  // Created by a later listing without a favourites sync: no auto-sell, no defaults.
  trade_opt_s* o =
      FindOrCreateTradeOption(ctx, nullptr, u"000660", 2, 20260105, 2, 2, &created, 1, 5, -100, 100, 0, -1, -1);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->auto_sell, 0);
  EXPECT_EQ(o->account_active, 0);
  EXPECT_EQ(o->default_rates, 0);
  EXPECT_EQ(o->loan_date, 20260105u);
  // Found by a later listing while not yet in use: the defaults apply.
  o->in_use = 0;
  EntryPtr e = Holding(1, 1, 5);
  FindOrCreateTradeOption(ctx, e.get(), u"000660", 2, 20260105, 2, 2, &created, -1, 5, -100, 100, 0, -1, -1);
  EXPECT_EQ(o->default_rates, 1);
  EXPECT_EQ(e->option.default_rates, 1);
  EXPECT_EQ(e->option.in_use, 1);
  // Once in use they do not.
  FindOrCreateTradeOption(ctx, e.get(), u"000660", 2, 20260105, 2, 2, &created, -1, 5, -100, 100, 0, -1, -1);
  EXPECT_EQ(o->default_rates, 0);
  // After a favourites sync a new option takes the flag and the defaults.
  ctx.favor_syncs = 1;
  trade_opt_s* o2 = FindOrCreateTradeOption(ctx, nullptr, u"035720", 1, 0, 2, 2, &created, -1, 5, -100, 100, 0, -1, -1);
  EXPECT_EQ(o2->account_active, 1);
  EXPECT_EQ(o2->default_rates, 1);
  EXPECT_EQ(o2->auto_sell, 0);
}

TEST_F(TradeRules, ApplyOption) {
  EntryPtr e = Holding(10, 1000, 5);
  trade_opt_s o{};
  EXPECT_EQ(ApplyTradeOption(nullptr, &o, 1, 1), 0);
  EXPECT_EQ(ApplyTradeOption(e.get(), nullptr, 1, 1), 0);
  e->option.sell_weight = 100;
  e->option.stop_loss_rate = -100;
  e->option.min_take_profit_rate = 5;
  e->option.ladder_step = 2;
  e->option.split_amount = 30;
  o = e->option;
  o.auto_sell = 1;
  o.stop_loss_rate = -100.0005;  // below the 0.001 threshold
  EXPECT_EQ(ApplyTradeOption(e.get(), &o, 0, 1), 1);
  EXPECT_EQ(e->option_changes, 0);
  EXPECT_EQ(o.line, e.get());
  EXPECT_EQ(ApplyTradeOption(e.get(), &o, 1, 0), 1);
  EXPECT_EQ(e->option_changes, 1);
  EXPECT_EQ(e->auto_sell, 1);
  o.sell_weight = 70;
  o.stop_loss_rate = -8;
  o.min_take_profit_rate = 6;
  o.split_amount = 40;
  ApplyTradeOption(e.get(), &o, 1, 1);
  EXPECT_EQ(e->option_changes, 8 | 2 | 4 | 16);
  EXPECT_DOUBLE_EQ(e->sell_weight, 70);
  EXPECT_DOUBLE_EQ(e->option.stop_loss_rate, -8);
  EXPECT_DOUBLE_EQ(e->option.min_take_profit_rate, 6);
  EXPECT_DOUBLE_EQ(e->option.split_amount, 40);
  o.ladder_step = 3;
  ApplyTradeOption(e.get(), &o, 1, 1);
  EXPECT_EQ(e->option_changes, 16);
  EXPECT_DOUBLE_EQ(e->option.ladder_step, 3);
}

TEST_F(TradeRules, PerOrderMoney) {
  struct Case {
    int setting, unit;
    double money;
  } cases[] = {{50, 50, 500000}, {2000, 1000, 10000000}, {0, 0, 0}, {-20, -20, -20}, {-80, -50, -50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    view.split_order_10k = c.setting;
    options.changed = 0;
    NormalizePerOrderMoney(ctx, false);
    EXPECT_EQ(view.split_order_10k, c.unit);
    EXPECT_DOUBLE_EQ(view.split_order_won, c.money);
    EXPECT_DOUBLE_EQ(options.split_sell_money, c.money);
    EXPECT_EQ(options.split_sell_unit, c.unit);
    EXPECT_EQ(options.changed, 1);
    options.changed = 0;
    NormalizePerOrderMoney(ctx, false);
    EXPECT_EQ(options.changed, 0);
    NormalizePerOrderMoney(ctx, true);
    EXPECT_EQ(options.changed, 1);
  }
  for (auto [unit, money] : {std::pair{0, 10000.0}, {120, 1200000.0}, {301, 3000000.0}}) {
    options.split_buy_unit = unit;
    NormalizeSplitBuyMoney(&options);
    EXPECT_DOUBLE_EQ(options.split_buy_money, money);
  }
}

}  // namespace

namespace {

std::string Base64(const char* utf8) { return QByteArray(utf8).toBase64().toStdString(); }

class TradeOptionsText : public TradeRules {
 protected:
  trade_opt_s* Find(const char16_t* code, int kind, uint32_t loan = 0) {
    return FindOrCreateTradeOption(ctx, nullptr, code, kind, loan, 0, 0, nullptr, -1, 0, 0, 0, 0, -1, -1);
  }
};

TEST_F(TradeOptionsText, FieldsOfAnEntry) {
  std::u16string codes;
  const std::string text = Base64(
      "005930:x:1:2:20260105:1:7:1.5:80:-12.5:6:2.5:a:b:c:3:4.5:250000:1:extra;"
      "000660::0:1::0:0:0:100:-100:5:0:0:0:0:0:0.5:0.5;");
  ctx.option_syncs = 0;
  options.auto_trade_on_start = 1;
  EXPECT_EQ(ParseTradeOptionsText(ctx, text.c_str(), &codes, 0, 0, 0, 1, 0, 0), 0);
  EXPECT_EQ(codes, u"005930/000660/");
  trade_opt_s* a = Find(u"005930", 2, 20260105);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->split_account, 1);
  EXPECT_EQ(a->auto_sell, 0);  // forced off by field 2
  EXPECT_EQ(std::u16string(a->loan_text), u"20260105");
  EXPECT_EQ(a->server_flag1, 7);
  EXPECT_DOUBLE_EQ(a->server_value1, 1.5);
  EXPECT_DOUBLE_EQ(a->sell_weight, 80);
  EXPECT_DOUBLE_EQ(a->stop_loss_rate, -12.5);
  EXPECT_DOUBLE_EQ(a->min_take_profit_rate, 6);
  EXPECT_DOUBLE_EQ(a->server_value2, 2.5);
  EXPECT_EQ(a->server_flag2, 3);
  EXPECT_DOUBLE_EQ(a->ladder_step, 4.5);
  EXPECT_DOUBLE_EQ(a->split_amount, 250000);
  EXPECT_EQ(a->strong_ladder, 1);
  EXPECT_EQ(a->from_server, 0);  // no stamp
  trade_opt_s* b = Find(u"000660", 1);
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->ladder_step, 2.0);      // below 1: the view's step
  EXPECT_DOUBLE_EQ(b->split_amount, 500000);  // below 1: the per-order money
}

TEST_F(TradeOptionsText, LadderStepAndSplitLimits) {
  struct Case {
    const char* step;
    const char* split;
    bool useValues;
    double perOrder, viewStep;
    double wantStep, wantSplit;
  } cases[] = {
      {"150", "300", true, 500000, 2, 100, 100},  {"0", "0", true, 0.5, 0.5, 1, 1},
      {"3", "20000", true, 500000, 2, 3, 20000},  {"3", "30", false, 500000, 2.5, 2.5, 500000},
      {"nan", "inf", true, 500000, 2, 2, 500000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " " << c.split);
    ClearTradeOptions(&set);
    ctx.use_option_values = c.useValues;
    view.split_order_won = c.perOrder;
    view.profit_rate_gap = c.viewStep;
    const std::string text =
        Base64((std::string("035720::0:1::0:0:0:100:-100:5:0:0:0:0:0:") + c.step + ":" + c.split).c_str());
    ParseTradeOptionsText(ctx, text.c_str(), nullptr, 0, 0, 0, 0, 0, 0);
    trade_opt_s* o = Find(u"035720", 1);
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(o->ladder_step, c.wantStep);
    EXPECT_DOUBLE_EQ(o->split_amount, c.wantSplit);
  }
}

TEST_F(TradeOptionsText, ChangedOptionReachesItsEntry) {
  ctx.balance_requests = 2;
  ctx.logged_in = true;
  stock.price = 10000;
  EntryPtr e = Holding(10, 10000, 5);
  int created = 0;
  trade_opt_s* o = FindOrCreateTradeOption(ctx, e.get(), u"005930", 1, 0, 0, 2, &created, 1, 5, -100, 100, 1, -1, -1);
  ASSERT_NE(o, nullptr);
  o->ladder_step = 2;
  o->split_amount = 500000;
  o->server_pending = 1;
  std::vector<std::u16string> logged;
  std::vector<StockTrade_s*> rows;
  ctx.option_log = [&](const char16_t* line) { logged.emplace_back(line); };
  ctx.option_row = [&](StockTrade_s* entry) { rows.push_back(entry); };
  e->levels[3].above_count = 5;

  // Same values, same revision: nothing changes but the stamp.
  const std::string same = Base64("005930::0:1::1:0:0:100:-100:5:0:0:0:0:0:2:500000");
  ctx.last_option_revision = 9;
  EXPECT_EQ(ParseTradeOptionsText(ctx, same.c_str(), nullptr, 9, 9, 0, 1, 0, 0), 9);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(o->server_pending, 1);
  EXPECT_EQ(o->change_stamp, 9);
  EXPECT_EQ(ctx.option_syncs, 1);

  const std::string changed = Base64("005930::0:1::1:0:0:50:-7:8:0:0:0:0:0:3:30");
  EXPECT_EQ(ParseTradeOptionsText(ctx, changed.c_str(), nullptr, 10, 10, 0, 1, 0, 0), 10);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0],
            u"옵션.변경됨[005930] (매매비율:100.00->50.00, 손절:-100.00->-7.00, 최저익절:5.00->8.00, 간격:2.0->3.0)");
  EXPECT_EQ(o->from_server, 1);
  EXPECT_EQ(o->server_pending, 0);
  EXPECT_DOUBLE_EQ(e->sell_weight, 50);
  EXPECT_DOUBLE_EQ(e->sellable_qty, 5);
  EXPECT_DOUBLE_EQ(e->option.stop_loss_rate, -7);
  EXPECT_DOUBLE_EQ(+e->levels[0].threshold, 8);
  EXPECT_DOUBLE_EQ(+e->levels[1].threshold, 11);
  EXPECT_EQ(+e->levels[3].above_count, 0);
  EXPECT_NEAR(e->split_qty, 1.5, 1e-12);  // 30 percent of the 5 sellable
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], e.get());
  EXPECT_EQ(ctx.option_syncs, 2);

  // Mode 1 with a flag candidate of the newer revision replaces the flag.
  ctx.favor_syncs = 2;
  const std::string flagOff = Base64("005930::0:1::0:0:0:50:-7:8:0:0:0:0:0:3:30");
  ParseTradeOptionsText(ctx, flagOff.c_str(), nullptr, 10, 11, 1, 1, 1, 0);
  EXPECT_EQ(o->auto_sell, 0);
  EXPECT_EQ(logged.size(), 1u);
  // An older revision is no candidate.
  o->auto_sell = 1;
  ParseTradeOptionsText(ctx, flagOff.c_str(), nullptr, 10, 9, 1, 1, 1, 0);
  EXPECT_EQ(o->auto_sell, 1);
  // Clearing first drops the set.
  e.reset();
  EXPECT_EQ(ParseTradeOptionsText(ctx, nullptr, nullptr, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_TRUE(set.empty());
}

TEST_F(TradeOptionsText, UntrustedText) {
  std::string longCode(5000, '7');
  for (const std::string& raw : {std::string(";;::;"), std::string("\xff\xfe:1:2"), longCode + ":0:0:1",
                                 std::string("12:0:9x:99999999999:abc:1")}) {
    const std::string text = Base64(raw.c_str());
    ParseTradeOptionsText(ctx, text.c_str(), nullptr, 0, 0, 0, 1, 0, 0);
  }
  ParseTradeOptionsText(ctx, "!!not base64!!", nullptr, 0, 0, 0, 1, 0, 0);
  for (const auto& [option, line] : set) {
    EXPECT_LT(std::char_traits<char16_t>::length(option->code), 21u);
    EXPECT_LT(std::char_traits<char16_t>::length(option->loan_text), 11u);
  }
  trade_opt_s* cut = Find(std::u16string(20, u'7').c_str(), 0);
  EXPECT_NE(cut, nullptr);
}

TEST(TradeCells, Backgrounds) {
  for (auto [w, c] : {std::pair{10, 0xFFFF00u},
                      {49, 0xFFFF00u},
                      {50, 0xFFB3FFu},
                      {89, 0xFFB3FFu},
                      {90, 0xE6E0B0u},
                      {99, 0xE6E0B0u},
                      {100, 0xFFFFFFu}})
    EXPECT_EQ(SellWeightCellColor(w), c) << w;
  EXPECT_EQ(StopLossCellColor(-89.9), 0xE6E0B0u);
  EXPECT_EQ(StopLossCellColor(-90), 0x9FE7F9u);
  for (auto [s, c] :
       {std::pair{7.0, 0x7AB2F0u}, {5.0, 0x6FDCF7u}, {6.9, 0x6FDCF7u}, {3.0, 0xF0DEEBu}, {2.9, 0xECEDFDu}})
    EXPECT_EQ(LadderStepCellColor(s), c) << s;
}

}  // namespace

namespace {

TEST_F(TradeRules, StopLossForHoldings) {
  struct Case {
    const char* name;
    double rate, profit, stop;
    int side;
    bool changed;
    double newStop, stopPrice;
    const char16_t* event;
  } cases[] = {
      {"stop above a gain", -5, 3, 5, 2, true, -2, 9800, nullptr},
      {"stop below a gain: kept", -5, 3, -20, 2, false, -20, 0, nullptr},
      {"deep loss: kept", -5, -85, -90, 2, false, -90, 0, nullptr},
      {"loss with a higher stop", -5, -10, -5, 2, true, -15, 8500, nullptr},
      {"beyond -100", -30, -75, -50, 2, true, -100, 0, u"손절률.오류.손절률_리셋"},
      {"off", -100, 3, 2, 2, true, -100, 0, u"이익갭.오류.손절률_리셋"},
      {"inverse side", -5, 3, 5, 1, true, -2, 10200, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntryPtr e = Holding(10, 10000, 5);
    e->profit_rate = c.profit;
    e->option.stop_loss_rate = c.stop;
    e->order_side = static_cast<uint8_t>(c.side);
    e->auto_sell = 1;
    e->level_tick = e->signal_tick = 7;
    e->levels[2].above_count = 4;
    std::vector<std::u16string> events;
    EXPECT_EQ(SetRatesForEntries(ctx, {e.get()}, c.rate, c.rate, false, false, 1, 1, 0, &events), c.changed ? 1 : 0);
    EXPECT_DOUBLE_EQ(e->option.stop_loss_rate, c.newStop);
    EXPECT_EQ(e->auto_sell, c.changed ? 0 : 1);
    EXPECT_EQ(e->level_tick, c.changed ? 0u : 7u);
    EXPECT_EQ(+e->levels[2].above_count, c.changed ? 0 : 4);
    EXPECT_EQ(e->option.strong_ladder, 0);
    if (c.changed) {
      EXPECT_NEAR(e->stop_loss_price, c.stopPrice, 1e-9);
    }
    if (c.event) {
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0], c.event);
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(TradeRules, TakeProfitForHoldings) {
  struct Case {
    double rate, profit;
    bool keepGain, changed;
    double m;
  } cases[] = {
      {7, 3, false, true, 7},  {7, 20, true, true, 13}, {7, 10, true, true, 7},
      {0, 5, false, false, 5}, {0, 12, false, true, 0}, {-2, 12, true, true, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.profit << " " << c.keepGain);
    EntryPtr e = Holding(10, 10000, 5);
    e->profit_rate = c.profit;
    EXPECT_EQ(SetRatesForEntries(ctx, {e.get()}, c.rate, -100, true, c.keepGain, 0, 0, 1, nullptr), c.changed ? 1 : 0);
    EXPECT_DOUBLE_EQ(e->option.min_take_profit_rate, c.m);
    if (c.changed) {
      EXPECT_DOUBLE_EQ(+e->levels[0].threshold, c.m);
      EXPECT_EQ(e->auto_sell, 1);
    }
  }
  // A rate above 0 chooses the take-profit mode.
  EntryPtr e = Holding(10, 10000, 5);
  SetRatesForEntries(ctx, {e.get(), nullptr}, 6, 0, false, false, 0, 0, 0, nullptr);
  EXPECT_DOUBLE_EQ(e->option.min_take_profit_rate, 6);
  EXPECT_DOUBLE_EQ(e->option.stop_loss_rate, 0);
  // Only a gap of exactly -100 keeps the remembered flag.
  e->auto_sell = 1;
  SetRatesForEntries(ctx, {e.get()}, 6, -5, true, false, 0, 0, 1, nullptr);
  EXPECT_EQ(e->auto_sell, 0);
}

TEST_F(TradeRules, SellWeightForHoldings) {
  EntryPtr a = Holding(10, 10000, 5), b = Holding(10, 10000, 5);
  a->sell_weight = 100;
  b->sell_weight = 50;
  b->levels[1].above_count = 2;
  EXPECT_EQ(SetSellWeightForEntries(ctx, {a.get(), b.get()}, 50), 1);
  EXPECT_DOUBLE_EQ(a->sellable_qty, 5);
  EXPECT_EQ(SetSellWeightForEntries(ctx, {a.get(), b.get()}, 50), 0);
  EXPECT_EQ(SetSellWeightForEntries(ctx, {a.get(), b.get()}, 70), 2);
  EXPECT_EQ(+b->levels[1].above_count, 2);
  EXPECT_EQ(SellWeightQuestionText(70), u"매도 비중을 70%로 조정할까요?");
  EXPECT_EQ(SellWeightResultText(2, 70), u"전체 보유 종목중, 2개가 매도 비중이 70%로 수정 되었습니다.");
  EXPECT_EQ(SellWeightResultText(0, 70), u"수정된 종목이 없습니다.");
}

TEST(TradeTexts, Rates) {
  EXPECT_EQ(
      RatesQuestionText(u"[전체]", 5, 0, true),
      u"[전체] 보유종목의 최저익절을 5.0%로 자동으로 설정할까요?\n\n자동매매는 중지되므로, 다시 체크해 주세요.\n");
  EXPECT_EQ(RatesQuestionText(u"[선택된]", -3, -3, false),
            u"[선택된] 보유종목의 *손절구간* 을 자동으로 설정할까요?\n\n현재값보다 -3.0 % 낮게 조절됩니다.\n\n"
            u"자동매매는 중지되므로, 다시 체크해 주세요.\n");
  EXPECT_EQ(RatesQuestionText(u"[전체]", -100, -100, false),
            u"[전체] 보유종목을 *손절 안함*으로 설정할까요?\n\n꼭 설정값을 다시한번 확인 부탁드립니다.\n");
  EXPECT_EQ(RatesResultText(u"[전체]", 3, false),
            u"[전체] 보유 종목중, 3개의 *손절구간*이 수정 되었습니다.\r\n자동매매는 안전을 위해, 중지되었습니다.\r\n"
            u"손절/익절구간을 확인하시고, 자동매매 여부를 체크하세요");
  EXPECT_EQ(RatesResultText(u"[전체]", 0, true), u"수정된 종목이 없습니다.");
}

}  // namespace
