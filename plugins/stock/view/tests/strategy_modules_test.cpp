// The window-free rules of the strategy modules and the quote polling.
#include "strategy_modules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using talvoro::StrategyModuleName;

TEST(StrategyModuleNames, AreTheFileNamesWithoutPrefixAndLastExtension) {
  const struct {
    std::u16string file, name;
  } cases[] = {
      {u"TQK_Alpha.dll", u"Alpha"}, {u"TQK_Beta.so", u"Beta"}, {u"TQK_a.b.so", u"a.b"},
      {u"TQK_plain", u"plain"},     {u"TQK_.dll", u""},        {u"TQK_", u""},
      {u"tqk_low.dll", u""},        {u"XTQK_a.dll", u""},      {u"TQK_a;b.dll", u""},
      {u"TQK_한글.so", u"한글"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrategyModuleName(c.file), c.name) << std::string(c.file.begin(), c.file.end());
  EXPECT_EQ(StrategyModuleName(u"TQK_" + std::u16string(300, u'x') + u".so"), u"");  // longer than a name may be
}

class StrategyModuleFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tqk_folder_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  void File(const std::string& name, mode_t mode) {
    std::ofstream(folder_ + "/" + name) << "x";
    ASSERT_EQ(::chmod((folder_ + "/" + name).c_str(), mode), 0);
  }
  std::string folder_;
};

TEST_F(StrategyModuleFolder, ListsOnlyPrivateRegularModuleFiles) {
  File("TQK_Alpha.dll", 0644);
  File("TQK_Beta.so", 0755);
  File("TQK_Upper.SO", 0600);  // the loader names modules in small letters
  File("TQK_Private.so", 0600);
  File("TQK_Group.so", 0664);   // the group may write it
  File("TQK_Other.dll", 0646);  // anyone may write it
  File("TQK_Text.txt", 0644);
  File("Other.so", 0644);
  ASSERT_EQ(::symlink((folder_ + "/TQK_Alpha.dll").c_str(), (folder_ + "/TQK_Link.so").c_str()), 0);
  ASSERT_EQ(::mkdir((folder_ + "/TQK_Folder.dll").c_str(), 0755), 0);
  std::vector<std::u16string> names = talvoro::FindStrategyModules(folder_);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"Beta", u"Private"}));
  EXPECT_TRUE(talvoro::StrategyModuleFileIsSafe(folder_ + "/TQK_Beta.so"));
  EXPECT_FALSE(talvoro::StrategyModuleFileIsSafe(folder_ + "/TQK_Link.so"));
  EXPECT_FALSE(talvoro::StrategyModuleFileIsSafe(folder_ + "/TQK_Missing.so"));
  EXPECT_TRUE(talvoro::FindStrategyModules(folder_ + "/none").empty());
}

TEST(StrategyCalls, FlagsByte) {
  const struct {
    int mode;
    bool monitor;
    uint8_t flags;
  } cases[] = {{0, false, 0}, {1, false, 0}, {2, false, 1}, {3, false, 4}, {3, true, 12}, {2, true, 9}, {7, true, 8}};
  for (const auto& c : cases) EXPECT_EQ(talvoro::StrategyFlags(c.mode, c.monitor), c.flags) << c.mode;
}

TEST(StrategyCalls, TakeTheStocksSeriesQuoteAndStrategyArea) {
  auto stock = std::make_unique<Stock_s>();
  stock->daily_count = 75;  // more than a series holds
  stock->minute_count = -3;
  stock->minute2_count = 4;
  stock->price = 1234;
  stock->rate = -1.5;
  stock->day_volume = 777;
  stock->view_values[0] = 8;
  stock->view_values[1] = 9;
  stock->monitor.buy1_low = 900;
  stock->monitor.buy1_high = 950;
  stock->monitor.buy1_qty = 3;
  stock->monitor.buy1_third = 920;
  stock->monitor.buy_value = 930;
  stock->monitor.buy2_low = 800;
  stock->monitor.buy2_high = 850;
  stock->monitor.buy2_qty = 4;
  stock->monitor.buy2_third = 820;
  talvoro::strategy_call_s call = talvoro::StrategyCallOfStock(stock.get());
  EXPECT_EQ(call.daily.count, 60);
  EXPECT_EQ(call.minute.count, 0);
  EXPECT_EQ(call.third.count, 4);
  EXPECT_EQ(call.daily.close, stock->daily.close);
  EXPECT_EQ(call.daily.volume, stock->daily.volume);
  EXPECT_EQ(call.minute.open, stock->minute.open);
  EXPECT_EQ(call.third.high, stock->minute2.high);
  EXPECT_EQ(call.strategy_area, &stock->strategy);
  EXPECT_EQ(call.price, 1234);
  EXPECT_EQ(call.rate, -1.5);
  EXPECT_EQ(call.day_volume, 777);
  EXPECT_EQ(call.view_value1 + call.view_value2, 17);
  EXPECT_EQ(call.buy1[0] + call.buy2[4], 0);  // the grid refresh's zeros
  talvoro::SetStrategyBuySets(stock.get(), &call);
  EXPECT_EQ(std::vector<double>(call.buy1, call.buy1 + 5), (std::vector<double>{900, 950, 3, 920, 930}));
  EXPECT_EQ(std::vector<double>(call.buy2, call.buy2 + 5), (std::vector<double>{800, 850, 4, 820, 930}));
  EXPECT_EQ(talvoro::StrategyCallOfStock(nullptr).strategy_area, nullptr);
}

TEST(StrategyCalls, ValuesThatAreNoNumbersReadZero) {
  auto stock = std::make_unique<Stock_s>();
  stock->strategy.rsi_daily = std::numeric_limits<double>::quiet_NaN();
  stock->strategy.mfi_minute = std::numeric_limits<double>::infinity();
  stock->strategy.sar_minute2 = -std::numeric_limits<double>::infinity();
  stock->strategy.cci_daily = -250.5;  // taken as it comes
  stock->strategy.module_area[0] = 0xAB;
  EXPECT_EQ(talvoro::SanitizeStrategyResults(stock.get()), 3);
  const talvoro::strategy_values_s v = talvoro::StrategyValuesOf(stock.get());
  EXPECT_EQ(v.rsi_daily, 0);
  EXPECT_EQ(v.mfi_minute, 0);
  EXPECT_EQ(v.sar_minute2, 0);
  EXPECT_EQ(v.cci_daily, -250.5);
  EXPECT_EQ(stock->strategy.module_area[0], 0xAB);
  EXPECT_EQ(talvoro::SanitizeStrategyResults(stock.get()), 0);
  EXPECT_EQ(talvoro::SanitizeStrategyResults(nullptr), 0);
}

TEST(MarketCaption, ChangesOnceForTheSameQuoteTimeAndIndexValues) {
  talvoro::market_caption_s last;
  SYSTEMTIME time{};
  time.wYear = 2026;
  time.wMonth = 12;
  time.wDay = 29;
  // No time or no text: nothing shown.
  SYSTEMTIME old = time;
  old.wYear = 1970;
  EXPECT_EQ(talvoro::NextMarketCaption(&last, old, u"15:30", 2500, 0, 850, 0), u"");
  EXPECT_EQ(talvoro::NextMarketCaption(&last, time, u"", 2500, 0, 850, 0), u"");
  EXPECT_FALSE(last.shown);
  EXPECT_EQ(talvoro::NextMarketCaption(&last, time, u"15:30", 2500.14, 0.5, 850.55, -0.2),
            u"전종목 시세:15:30 (코:2500.1/닥:850.5)");
  EXPECT_EQ(talvoro::NextMarketCaption(&last, time, u"15:30", 2500.14, 0.7, 850.55, 0.1), u"");  // rates do not count
  EXPECT_EQ(talvoro::NextMarketCaption(&last, time, u"15:30", 2501, 0.7, 850.55, 0.1),
            u"전종목 시세:15:30 (코:2501.0/닥:850.5)");
  EXPECT_EQ(talvoro::NextMarketCaption(&last, time, u"15:31", 2501, 0.7, 850.55, 0.1),
            u"전종목 시세:15:31 (코:2501.0/닥:850.5)");
  EXPECT_EQ(last.quote_time, u"15:31");
  // A text longer than the field is cut at 20 characters.
  EXPECT_EQ(talvoro::NextMarketCaption(&last, time, std::u16string(30, u'9'), 1, 0, 2, 0),
            u"전종목 시세:" + std::u16string(20, u'9') + u" (코:1.0/닥:2.0)");
  EXPECT_EQ(talvoro::NextMarketCaption(nullptr, time, u"15:30", 1, 0, 2, 0), u"");
}

TEST(QuotePolling, WebRefreshDueEveryThirtySecondsWithCodesLoaded) {
  const struct {
    uint32_t now, last;
    bool ever;
    int codes;
    bool due;
  } cases[] = {
      {1000, 0, false, 10, true},    {1000, 0, false, 0, false},          {40000, 10001, true, 5, false},
      {40001, 10001, true, 5, true}, {5000, 0xFFFFF000u, true, 5, false}, {40000, 0xFFFFF000u, true, 5, true},
      {99999, 0, true, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(talvoro::WebRefreshDue(c.now, c.last, c.ever, c.codes), c.due) << c.now << " " << c.last;
}

}  // namespace
