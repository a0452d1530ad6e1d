// The stock view's window-free rules: its profile keys and their limits, the
// stock options' normalisation and the relayed trade event record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "stock_view_settings.h"

namespace {

platform::ApplicationProfile& P() { return platform::AppProfile(); }

void Put(const char16_t* name, int v) { P().WriteProfileInt(STOCK_PROFILE_SECTION, StockProfileKey(name, 1).c_str(), v); }
int Get(const char16_t* name) {
  return static_cast<int>(P().GetProfileInt(STOCK_PROFILE_SECTION, StockProfileKey(name, 1).c_str(), -12345));
}

class StockSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    stock_view_settings_s s;
    SaveStockViewSettings(P(), 1, s);
    for (const char16_t* n : {u"Stock-LosscutRateNewBuyedItem", u"Stock-OrderDelayTimeCnt", u"Stock-base_profit_rate",
                              u"Stock-AutoUploadTradeData", u"Stock-AutoLogin-Check", u"Stock-SplitOrderBaseMoney10k",
                              u"Stock-profit_rate_gap", u"Stock-profit_rate_margin", u"Stock-LoginFilePath"})
      P().WriteProfileString(STOCK_PROFILE_SECTION, StockProfileKey(n, 1).c_str(), nullptr);
  }
};

TEST_F(StockSettingsTest, KeysAreNameHyphenAppCode) {
  EXPECT_EQ(platform::WideToUtf8(StockProfileKey(u"Stock-TrackerPos", 1)), "Stock-TrackerPos-1");
  EXPECT_EQ(platform::WideToUtf8(StockProfileKey(u"Stock-TrackerPos", 12)), "Stock-TrackerPos-12");
}

TEST_F(StockSettingsTest, DefaultsWhenTheProfileIsEmpty) {
  stock_view_settings_s s;
  std::vector<std::u16string> events;
  EXPECT_EQ(LoadStockViewSettings(P(), 1, &s, 0, &events), 0u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(s.my_stock_sms_time, 1500);
  EXPECT_EQ(s.sell_rate_new_items, 100);
  EXPECT_EQ(s.order_delay_sec, 20);
  EXPECT_EQ(s.order_delay_ms, 20000);
  EXPECT_DOUBLE_EQ(s.split_order_won, 500000);
  EXPECT_DOUBLE_EQ(s.losscut_rate_new, -100);
  EXPECT_DOUBLE_EQ(s.profit_rate_gap, 2.0);
  EXPECT_DOUBLE_EQ(s.base_profit_rate, 5.0);
  EXPECT_EQ(s.auto_upload_trade, 1);
}

struct LimitCase {
  const char16_t* key;
  int stored;
  double stock_view_settings_s::*field;
  double expected;
  bool resetEvent;
};

TEST_F(StockSettingsTest, TenthsKeysAreClampedOnLoad) {
  const LimitCase cases[] = {
      {u"Stock-LosscutRateNewBuyedItem", -5, &stock_view_settings_s::losscut_rate_new, -100, true},
      {u"Stock-LosscutRateNewBuyedItem", -1500, &stock_view_settings_s::losscut_rate_new, -100, true},
      {u"Stock-LosscutRateNewBuyedItem", -35, &stock_view_settings_s::losscut_rate_new, -3.5, false},
      {u"Stock-LosscutRateNewBuyedItem", -1000, &stock_view_settings_s::losscut_rate_new, -100, false},
      {u"Stock-base_profit_rate", 10, &stock_view_settings_s::base_profit_rate, 2, false},
      {u"Stock-base_profit_rate", 1500, &stock_view_settings_s::base_profit_rate, 100, false},
      {u"Stock-base_profit_rate", 75, &stock_view_settings_s::base_profit_rate, 7.5, false},
      {u"Stock-profit_rate_gap", 3, &stock_view_settings_s::profit_rate_gap, 1, false},
      {u"Stock-profit_rate_margin", -20, &stock_view_settings_s::profit_rate_margin, 0, false},
  };
  for (const LimitCase& c : cases) {
    Clear();
    Put(c.key, c.stored);
    stock_view_settings_s s;
    std::vector<std::u16string> events;
    LoadStockViewSettings(P(), 1, &s, 0, &events);
    SCOPED_TRACE(platform::WideToUtf8(c.key) + " " + std::to_string(c.stored));
    EXPECT_DOUBLE_EQ(s.*c.field, c.expected);
    ASSERT_EQ(events.size(), c.resetEvent ? 1u : 0u);
    if (c.resetEvent) {
      EXPECT_EQ(platform::WideToUtf8(events[0]), "손절률.오류.리셋");
    }
  }
}

TEST_F(StockSettingsTest, IntervalSplitAmountAndAutoLogin) {
  Put(u"Stock-OrderDelayTimeCnt", 3);
  Put(u"Stock-SplitOrderBaseMoney10k", 5000);
  Put(u"Stock-AutoLogin-Check", 1);
  stock_view_settings_s s;
  EXPECT_EQ(LoadStockViewSettings(P(), 1, &s, 0x200, nullptr), 0x280u);
  EXPECT_EQ(s.order_delay_sec, 5);
  EXPECT_EQ(s.order_delay_ms, 5000);
  EXPECT_EQ(s.split_order_10k, 1000);
  EXPECT_DOUBLE_EQ(s.split_order_won, 10000000);
  Put(u"Stock-SplitOrderBaseMoney10k", -80);
  LoadStockViewSettings(P(), 1, &s, 0, nullptr);
  EXPECT_EQ(s.split_order_10k, -50);
  EXPECT_DOUBLE_EQ(s.split_order_won, -50);
}

TEST_F(StockSettingsTest, RoundTripKeepsEveryValueAndTheUploadChoice) {
  stock_view_settings_s s;
  s.tracker_pos = 412;
  s.tab1_selected = 3;
  s.auto_upload_trade = 0;
  s.losscut_rate_new = -7.5;
  s.base_profit_rate = 12.5;
  s.login_file_path = u"C:\\계정\\login.dat";
  s.notice_mod_time = u"2026-12-01 10:00:00";
  SaveStockViewSettings(P(), 1, s);
  EXPECT_EQ(Get(u"Stock-TrackerPos"), 412);
  EXPECT_EQ(Get(u"Stock-LosscutRateNewBuyedItem"), -75);
  EXPECT_EQ(Get(u"Stock-AutoUploadTradeData"), 0);

  stock_view_settings_s back;
  LoadStockViewSettings(P(), 1, &back, 0, nullptr);
  EXPECT_EQ(back.tracker_pos, 412);
  EXPECT_EQ(back.tracker_pos_saved, 412);
  EXPECT_EQ(back.tab1_selected, 3);
  EXPECT_EQ(back.auto_upload_trade, 0);
  EXPECT_DOUBLE_EQ(back.losscut_rate_new, -7.5);
  EXPECT_DOUBLE_EQ(back.base_profit_rate, 12.5);
  EXPECT_EQ(back.login_file_path, s.login_file_path);
  EXPECT_EQ(back.notice_mod_time, s.notice_mod_time);

  // Normalising the options leaves the user's choice alone.
  stock_option_s o{};
  NormalizeStockOptions(&o, &back, nullptr);
  EXPECT_EQ(back.auto_upload_trade, 0);
}

TEST_F(StockSettingsTest, OptionsNormalisation) {
  stock_option_s o{};
  o.allowed_buy_price_rate = 3;
  o.auto_buy_time_gap = 90000;
  o.max_buy_money_a_item = 2;
  o.buy_eq_cnt_max = 9;
  o.sell_eq_cnt_max = 3;
  stock_view_settings_s s;
  double limit = 0;
  NormalizeStockOptions(&o, &s, &limit);
  EXPECT_DOUBLE_EQ(o.split_sell_money, 500000);
  EXPECT_EQ(s.split_order_10k, 50);
  EXPECT_DOUBLE_EQ(s.split_order_won, 500000);
  EXPECT_EQ(o.stop_order_money, 5000);
  EXPECT_DOUBLE_EQ(o.min_order_money, 5000);
  EXPECT_DOUBLE_EQ(o.upper_range_scale, 1);
  EXPECT_DOUBLE_EQ(o.stop_pluscut_rate, 0.1);
  EXPECT_EQ(o.allowed_buy_price_rate, 10);
  EXPECT_EQ(o.buy_eq_cnt_max, 4);
  EXPECT_EQ(o.sell_eq_cnt_max, 0);
  EXPECT_EQ(o.max_buy_money_a_item, 5);
  EXPECT_DOUBLE_EQ(limit, 50000);
  EXPECT_EQ(o.max_buy_money_a_day, 300);
  EXPECT_EQ(o.auto_buy_time_gap, 50000);

  o.allowed_buy_price_rate = 25;
  o.auto_buy_time_gap = -1;
  o.split_sell_money = -900000;
  NormalizeStockOptions(&o, &s, &limit);
  EXPECT_EQ(o.allowed_buy_price_rate, 20);
  EXPECT_EQ(o.auto_buy_time_gap, 20000);
  EXPECT_EQ(s.split_order_10k, -50);
  EXPECT_DOUBLE_EQ(s.split_order_won, -50);
}

TEST_F(StockSettingsTest, TradeEventRecordFields) {
  unsigned char rec[STOCK_TRADE_EVENT_RECORD_SIZE] = {};
  const int32_t kind = 8, credit = 2, side = 1, price = 71500;
  const uint32_t qty = 30;
  const double rate = -2.5, v1 = 1.5, v2 = 7;
  std::memcpy(rec + 8, &kind, 4);
  rec[12] = 'P';
  std::memcpy(rec + 16, &credit, 4);
  std::memcpy(rec + 20, &side, 4);
  std::memcpy(rec + 24, &qty, 4);
  std::memcpy(rec + 32, &price, 4);
  std::memcpy(rec + 36, &rate, 8);
  std::memcpy(rec + 44, &v1, 8);
  std::memcpy(rec + 52, &v2, 8);
  // A code without its terminator: cut at 20 units.
  for (int i = 0; i < 26; ++i) {
    const char16_t c = u'0' + static_cast<char16_t>(i % 10);
    std::memcpy(rec + 92 + 2 * i, &c, 2);
  }
  stock_trade_event_s e{};
  ASSERT_TRUE(ParseStockTradeEvent(rec, &e));
  EXPECT_EQ(e.event, u'P');
  EXPECT_EQ(e.credit_kind, 2);
  EXPECT_EQ(e.side, 1);
  EXPECT_EQ(e.quantity, 30u);
  EXPECT_EQ(e.price, 71500);
  EXPECT_DOUBLE_EQ(e.rate, -2.5);
  EXPECT_DOUBLE_EQ(e.value1, 1.5);
  EXPECT_DOUBLE_EQ(e.value2, 7);
  EXPECT_EQ(std::u16string(e.code).size(), 20u);

  const int32_t other = 7;
  std::memcpy(rec + 8, &other, 4);
  EXPECT_FALSE(ParseStockTradeEvent(rec, &e));
  EXPECT_FALSE(ParseStockTradeEvent(nullptr, &e));
}

}  // namespace
