// The stock records: sub-record sizes, releases, resets and the line lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <varnock/stock_records.h>

namespace {

TEST(StockRecords, SubRecordsHaveTheirFixedSizes) {
  EXPECT_EQ(sizeof(StockMonitor_s), 149u);
  EXPECT_EQ(sizeof(StockInvestorRow_s), 108u);
  EXPECT_EQ(sizeof(StockLadderLevel_s), 124u);
  EXPECT_EQ(sizeof(StockSeries_s), 2880u);
  EXPECT_EQ(offsetof(Stock_s, daily) % 8, 0u);
  EXPECT_EQ(offsetof(Stock_s, minute) % 8, 0u);
  EXPECT_EQ(offsetof(Stock_s, minute2) % 8, 0u);
}

}  // namespace
