// The view's price bars, simulated prices and its two daily logs: the bytes
// of the files as the view writes them, the chart log on a new bar, and the
// simulation switch.
#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app_run_setting.h"
#include "stock_price_bars.h"
#include "stock_trade_log.h"
#include "stock_view_fixture.h"

namespace {

using namespace talvoro_test;

class StockViewBarsTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    GetLocalTime(&now_);
  }
  std::string LogPath(const char* prefix) const {
    char name[80];
    std::snprintf(name, sizeof name, "/logs/%s_%04d%02d%02d.csv", prefix, now_.wYear, now_.wMonth, now_.wDay);
    return folder_ + name;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The logs closed and today's files removed: the next line starts a file.
  void FreshLogs() {
    view_->CloseLogFiles();
    std::remove(LogPath("stock_trade").c_str());
    std::remove(LogPath("stock_chart").c_str());
  }
  std::string Clock() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now_.wHour, now_.wMinute, now_.wSecond);
    return text;
  }
  CStockView* view_ = nullptr;
  SYSTEMTIME now_{};
};

TEST_F(StockViewBarsTest, TradeLogFileBytes) {
  FreshLogs();
  talvoro::trade_log_line_s line;
  line.kind = 70;
  line.kind_text = u"주문-에러(NOT EXECUTED)";
  line.description = u"005930";
  line.result = -998;
  line.simulation = 1;
  view_->m_requests.m_bOrderUploadOn = 1;
  EXPECT_EQ(view_->WriteTradeLog(line), 0);
  const std::string header = talvoro::TradeLogHeaderLine(
      view_->m_pAppSetting && view_->m_pAppSetting->app_version ? view_->m_pAppSetting->app_version : u"");
  const std::string first = Clock() +
                            ",70,주문-에러(NOT EXECUTED),0,1,1,0,-998,0,0,0,,,\"\",\"005930\",\"\",[0],0,0,0,0,0,0,0,"
                            "0%,0%,0%,0%,0%,0%,0%,0,0,0.000000%,0.000000,0.000000,0.000000\r\n";
  EXPECT_EQ(Read(LogPath("stock_trade")), "\xEF\xBB\xBF" + header + first);
  // The next line is appended alone; a line with close shuts the file.
  Stock_s* stock = view_->m_stocks.AddStock(u"005930");
  auto* trade = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  trade->stock = stock;
  trade->quantity = 3;
  EXPECT_EQ(view_->WriteTradeLogForRecord(9, trade, u"주문-매도2", u"8888", u"8012345611", 1, 0, 0), 0);
  EXPECT_FALSE(view_->m_tradeLogFile.IsOpen());
  const std::string text = Read(LogPath("stock_trade"));
  ASSERT_EQ(text.compare(0, 3 + header.size() + first.size(), "\xEF\xBB\xBF" + header + first), 0);
  const std::string second = text.substr(3 + header.size() + first.size());
  EXPECT_EQ(second.rfind(Clock() + ",9,주문-매도2,0,1,0,0,0,0,0,", 0), 0u) << second;
  EXPECT_NE(second.find(",005930,\"\",\"8888\",\"8012345611\",0,3.000,"), std::string::npos) << second;
  EXPECT_EQ(second.find("\r\n"), second.size() - 2);
  std::free(trade);
}

TEST_F(StockViewBarsTest, ANewBarWritesTheChartLog) {
  FreshLogs();
  Stock_s* stock = view_->m_stocks.AddStock(u"000660");
  // No bars: the file gets its header and nothing else.
  EXPECT_EQ(view_->WriteChartLog(stock, 1), 0);
  const std::string header = "\xEF\xBB\xBF" + talvoro::ChartLogHeaderLine();
  EXPECT_EQ(Read(LogPath("stock_chart")), header);
  stock->daily_free = 60;
  const int32_t yesterday = ((now_.wYear) << 16) | (now_.wMonth << 8) | (now_.wDay - 1 > 0 ? now_.wDay - 1 : 0);
  view_->AddHistoryBar(stock, 0, yesterday, 100, 90, 110, 95, 1000);
  const uint64_t key = talvoro::BarKeyOf(now_);
  // The first tick of today starts a day bar: the bars go to the chart log.
  view_->UpdatePriceBars(stock, 1, key, 0, 105, 5, 0, 0, 2000, 2000, 1);
  EXPECT_EQ(stock->daily_count, 1);
  EXPECT_EQ(stock->daily.close[59], 105);
  const std::string day = Clock() + ",DAY,000660,\"\",1," + std::to_string(now_.wYear) + "-" +
                          std::to_string(now_.wMonth) + "-" + std::to_string(now_.wDay) + ";,105.000000,\r\n";
  EXPECT_EQ(Read(LogPath("stock_chart")), header + day);
  // A later tick of the same day writes nothing.
  view_->UpdatePriceBars(stock, 1, key + (1 << 16), 0, 106, 6, 0, 0, 2100, 2100, 1);
  EXPECT_EQ(Read(LogPath("stock_chart")), header + day);
  EXPECT_EQ(stock->tick_count, 2);
  EXPECT_EQ(stock->daily.close[59], 106);
}

// A strategy module's calculation: it sees the closes it was handed and
// writes its value into the strategy area.
int g_signalCalls = 0;
int g_signalBars = 0;
double g_signalNewest = 0;
int32_t TestSignal(int32_t, uint8_t, const char16_t*, const char16_t*, const void*, int32_t dailyCount, const double*,
                   const double* dailyClose, const double*, const double*, const double*, int32_t, uint8_t,
                   const double*, const double*, const double*, const double*, const double*, int32_t, uint8_t,
                   const double*, const double*, const double*, const double*, const double*, double, double, double,
                   double, double, double, double, double, double, double, double*, double, double, double, double,
                   double, double*, double, int32_t, int32_t, int32_t, void* area, int32_t*, int32_t*, void*,
                   intptr_t) {
  ++g_signalCalls;
  g_signalBars = dailyCount;
  g_signalNewest = dailyCount > 0 ? dailyClose[59] : 0;
  static_cast<StockStrategyArea_s*>(area)->strategy_value = 42;
  return 1;
}

TEST_F(StockViewBarsTest, SignalsRunOnTheDayBarsWhenAsked) {
  Stock_s* stock = view_->m_stocks.AddStock(u"000200");
  stock->daily_count = 2;
  stock->daily.close[58] = 100;
  stock->daily.close[59] = 101;
  const uint64_t key = talvoro::MakeBarKey(stock->daily.stamps[59][1], stock->daily.stamps[59][0]);
  // Without a module nothing is evaluated.
  view_->UpdatePriceBars(stock, 1, key, 0, 102, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(stock->strategy.strategy_value, 0);
  int handle = 0;
  view_->m_hStrategyModule = reinterpret_cast<HMODULE>(&handle);
  view_->m_pfnStrategyCalc = &TestSignal;
  g_signalCalls = 0;
  view_->UpdatePriceBars(stock, 0, key, 0, 103, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(g_signalCalls, 0);
  view_->UpdatePriceBars(stock, 1, key, 0, 104, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(g_signalCalls, 1);
  EXPECT_EQ(g_signalBars, 2);
  EXPECT_EQ(g_signalNewest, 104);
  EXPECT_EQ(stock->strategy.strategy_value, 42);
  view_->m_pfnStrategyCalc = nullptr;
  view_->m_hStrategyModule = nullptr;
}

TEST_F(StockViewBarsTest, SimulationOffChangesNothingUnlessForced) {
  Stock_s* stock = view_->m_stocks.AddStock(u"000100");
  stock->base_price = 1000;
  stock->price = 1000;
  stock->rate = 0;
  view_->m_requests.m_bPriceSimulation = 0;
  view_->m_simRate.rate = 4;
  EXPECT_EQ(view_->SetSimulatedChange(u"A000100", 3, 1, 0), 0);
  view_->ApplySimulatedChange(stock, 0, 0);
  EXPECT_EQ(stock->price, 1000);
  EXPECT_EQ(stock->rate, 0);
  EXPECT_EQ(stock->tick_count, 0);
  // Forced, or with the switch on (an 'A' before the code is ignored).
  view_->SetSimulatedChange(u"A000100", 3, 1, 1);
  EXPECT_DOUBLE_EQ(stock->price, 1030);
  view_->m_requests.m_bPriceSimulation = 1;
  view_->SetSimulatedChange(u"000100", 2, 0, 0);
  EXPECT_DOUBLE_EQ(stock->rate, 5);
  EXPECT_DOUBLE_EQ(stock->price, 1050);
  view_->ApplySimulatedChange(stock, 0, 0);
  EXPECT_DOUBLE_EQ(stock->price, 1040);
  EXPECT_EQ(stock->tick_count, 1);
  // An unknown code and a null stock change nothing.
  EXPECT_EQ(view_->SetSimulatedChange(u"999999", 3, 1, 1), 0);
  view_->ApplySimulatedChange(nullptr, 0, 0);
}

}  // namespace
