// The values of an all-stocks grid row read from a stock record.
#include "stock_grid_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <varnock/stock_records.h>

#include "test_helpers.h"

namespace {

using korvath::testing::SysTime;
using talvoro::StockGridValues;
using talvoro::StockGridValuesOf;

struct FreeStock {
  void operator()(Stock_s* s) const { free(s); }
};

TEST(StockGridValues, TakeTheStocksFieldsAndLeaveTheViewsValuesZero) {
  std::unique_ptr<Stock_s, FreeStock> s(static_cast<Stock_s*>(calloc(1, sizeof(Stock_s))));
  const std::u16string code = u"000660";
  code.copy(s->code, code.size());
  char16_t name[] = u"SK하이닉스", comment[] = u"코멘트", caution[] = u"투자주의", state[] = u"거래정지";
  char16_t sector[] = u"반도체";
  s->name = name;
  s->extra_text = comment;
  s->supervision_text = caution;
  s->state_text = state;
  str_int_value_s group{};
  group.text1 = sector;
  s->group = &group;
  s->serial = 42;
  s->market = '2';
  s->watch_flag = 1;
  s->loan_rate = 45;
  s->per = 8.7;
  s->pbr = 1.1;
  s->auto_flag = 1;
  s->is_managed = 1;
  s->credit_ok = 1;
  s->open_gap_rate = 1.5, s->low_gap_rate = -2.5, s->high_gap_rate = 3.5;
  s->grid_score = 77.7;
  s->foreign_rise = 3;
  s->rate = -1.2;
  s->change = -150.7;
  s->base_price = 12496;
  s->price = 12345.9;
  s->volume = 777;
  s->open_price = 12400.2, s->day_high = 12999.9, s->day_low = 12001.5;
  s->sample_count = 3;
  s->expiry_date = SysTime(2027, 1, 2);
  s->trade_score = 5;  // not the grid's score

  const StockGridValues v = StockGridValuesOf(s.get(), 9);
  EXPECT_EQ(v.serial, 42);
  EXPECT_EQ(v.rowNumber, 9);
  EXPECT_EQ(v.watch, 1);
  EXPECT_EQ(std::u16string(v.name), u"SK하이닉스");
  EXPECT_EQ(std::u16string(v.code), u"000660");
  EXPECT_EQ(v.comment, comment);
  EXPECT_EQ(v.market, '2');
  EXPECT_EQ(v.sector, sector);
  EXPECT_EQ(v.caution, caution);
  EXPECT_EQ(v.state, state);
  EXPECT_EQ(v.marginRate, 45);
  EXPECT_EQ(v.per, 8.7);
  EXPECT_EQ(v.pbr, 1.1);
  EXPECT_EQ(v.autoFlag, 1);
  EXPECT_EQ(v.managed, 1);
  EXPECT_EQ(v.credit, 1);
  EXPECT_EQ(v.stock, s.get());
  EXPECT_EQ(v.openGapRate, 1.5);
  EXPECT_EQ(v.lowGapRate, -2.5);
  EXPECT_EQ(v.highGapRate, 3.5);
  EXPECT_EQ(v.score, 77.7);
  EXPECT_EQ(v.foreignRise, 3);
  EXPECT_EQ(v.rate, -1.2);
  EXPECT_EQ(v.change, -150);
  EXPECT_EQ(v.basePrice, 12496);
  EXPECT_EQ(v.price, 12345u);
  EXPECT_EQ(v.volume, 777u);
  EXPECT_EQ(v.ma, s->ma_daily);
  EXPECT_EQ(v.vol5, &s->vol5);
  EXPECT_EQ(v.openPrice, 12400u);
  EXPECT_EQ(v.high, 12999u);
  EXPECT_EQ(v.low, 12001u);
  EXPECT_EQ(v.history, s->price_hist);
  EXPECT_EQ(v.historyCount, 3);
  EXPECT_EQ(v.expiry, &s->expiry_date);
  EXPECT_EQ(v.received, 0);
  EXPECT_EQ(v.alarm, 0);
  EXPECT_EQ(v.alarmRate, 0);
  EXPECT_EQ(v.alarmType, 0);
  for (double d : v.indicators) EXPECT_EQ(d, 0);

  s->group = nullptr;
  EXPECT_EQ(StockGridValuesOf(s.get(), 1).sector, nullptr);
}

TEST(StockGridValues, PricesOutsideTheRowsRangeGiveZeroOrTheLimit) {
  std::unique_ptr<Stock_s, FreeStock> s(static_cast<Stock_s*>(calloc(1, sizeof(Stock_s))));
  s->price = -5;
  s->day_high = NAN;
  s->day_low = 1e20;
  s->change = NAN;
  const StockGridValues v = StockGridValuesOf(s.get(), 1);
  EXPECT_EQ(v.price, 0u);
  EXPECT_EQ(v.high, 0u);
  EXPECT_EQ(v.low, 4294967295u);
  EXPECT_EQ(v.change, 0);

  const StockGridValues none = StockGridValuesOf(nullptr, 4);
  EXPECT_EQ(none.rowNumber, 4);
  EXPECT_EQ(none.stock, nullptr);
  EXPECT_EQ(none.name, nullptr);
  EXPECT_EQ(talvoro::NewStockGridRecord(nullptr, 1), nullptr);
}

}  // namespace
