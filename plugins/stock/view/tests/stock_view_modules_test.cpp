// The stock view's strategy modules (the test module TQK_Test of the
// program's PlugIn folder) and its quote-page polling.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <varnock/stock_quotes.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "real_add_dlg.h"
#include "stock_grid_values.h"
#include "stock_list_records.h"
#include "stock_pages.h"
#include "stock_view_fixture.h"
#include "strategy_modules.h"
#include "tqk_test_module.h"
#include "webapi_standin.h"

namespace talvoro_test {
namespace {

using korvath::testing::QuoteListPage;
using korvath::testing::WebApiStandIn;

void CopyFile(const std::string& from, const std::string& to, mode_t mode) {
  ASSERT_EQ(std::system(("cp '" + from + "' '" + to + "'").c_str()), 0) << from;
  ASSERT_EQ(::chmod(to.c_str(), mode), 0);
}

class StockViewModulesTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    plugin_ = folder_ + "/PlugIn";
    ASSERT_EQ(::mkdir(plugin_.c_str(), 0755), 0);
    const std::string built = KV_TQK_TEST_DIR;
    for (const char* file : {"TQK_Test.so", "TQK_NoCalc.so", "libtqk_test_dep.so"})
      CopyFile(built + "/" + file, plugin_ + "/" + file, 0644);
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    // The tests run the polling passes themselves.
    ASSERT_TRUE(view_->m_bUploadWorkerRunning);
    view_->ToggleUploadWorker(FALSE);
    ASSERT_EQ(view_->m_pPollingThread, nullptr);
  }
  void TearDown() override {
    GfxStockSetUrls(nullptr, nullptr, nullptr, nullptr);
    StockViewBrokerTest::TearDown();
  }
  // The test module's record of what it was handed.
  const tqk_seen_s* Seen() {
    using seen_fn = const tqk_seen_s* (*)();
    auto fn = reinterpret_cast<seen_fn>(GetProcAddress(view_->m_hStrategyModule, "TQK_Test_Seen"));
    return fn ? fn() : nullptr;
  }
  void Configure(const tqk_config_s& config) {
    using configure_fn = void (*)(const tqk_config_s*);
    auto fn = reinterpret_cast<configure_fn>(GetProcAddress(view_->m_hStrategyModule, "TQK_Test_Configure"));
    ASSERT_NE(fn, nullptr);
    fn(&config);
  }
  Stock_s* StockWithSeries(const char16_t* code, int daily, int minute) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    stock->daily_count = daily;
    stock->minute_count = minute;
    stock->daily.close[59] = 101;
    stock->minute.close[59] = 202;
    stock->price = 1000;
    stock->rate = 1.25;
    return stock;
  }

  std::string plugin_;
  CStockView* view_ = nullptr;
};

TEST_F(StockViewModulesTest, TheFirstUpdateLoadsTheFirstModuleListed) {
  std::vector<std::u16string> listed;
  for (size_t start = 0; start <= view_->m_strModuleList.size();) {
    const size_t end = std::min(view_->m_strModuleList.find(u';', start), view_->m_strModuleList.size());
    listed.push_back(view_->m_strModuleList.substr(start, end - start));
    start = end + 1;
  }
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"NoCalc", u"Test"}));
  EXPECT_EQ(view_->m_nModuleIndex, 0);
  EXPECT_NE(view_->m_hStrategyModule, nullptr);
  EXPECT_FALSE(view_->m_strModuleName.empty());
  EXPECT_EQ(view_->m_settings.cur_auto_buy_dll, view_->m_strModuleName);
  // The condition-search panel's module list shows both.
  ASSERT_NE(view_->m_pRealAddDlg, nullptr);
  EXPECT_EQ(view_->m_pRealAddDlg->m_cmbModule.GetCount(), 2);
  EXPECT_EQ(view_->FillStrategyModuleCombo(&view_->m_pRealAddDlg->m_cmbModule), 0);
  EXPECT_EQ(view_->FillStrategyModuleCombo(nullptr), -1);
}

TEST_F(StockViewModulesTest, TheModuleGetsItsFoldersAndGivesItsTitle) {
  ASSERT_EQ(view_->LoadStrategyModule(u"Test"), 1);
  EXPECT_EQ(view_->m_strModuleName, u"Test");
  EXPECT_EQ(view_->m_strModuleTitle, u"TestModule(시험) - 1.0.2");
  EXPECT_EQ(view_->m_nModuleValue1, 3);
  EXPECT_EQ(view_->m_nModuleValue2, 5);
  // A text the module did not end stays inside its buffer.
  EXPECT_EQ(std::u16string(view_->m_szModuleTextC), std::u16string(49, u'C'));
  const tqk_seen_s* seen = Seen();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(std::u16string(seen->program_folder), view_->m_strExeFolder);
  EXPECT_EQ(std::u16string(seen->log_folder), view_->m_strExeFolder + u"logs\\");
  EXPECT_EQ(view_->m_strExeFolder.back(), u'\\');
}

TEST_F(StockViewModulesTest, TheCalculationGetsAllFiftyOneArguments) {
  ASSERT_EQ(view_->LoadStrategyModule(u"Test"), 1);
  Stock_s* stock = StockWithSeries(u"005930", 2, 3);
  stock->name = static_cast<char16_t*>(std::calloc(8, sizeof(char16_t)));
  std::u16string(u"삼성전자").copy(stock->name, 4);
  stock->minute2_count = 1;
  stock->day_volume = 5555;
  stock->view_values[0] = 8.5;
  stock->view_values[1] = 9.5;
  stock->monitor.monitor_type = 1;
  stock->monitor.buy1_low = 900, stock->monitor.buy1_high = 950, stock->monitor.buy1_qty = 3;
  stock->monitor.buy1_third = 920, stock->monitor.buy_value = 930;
  stock->monitor.buy2_low = 800, stock->monitor.buy2_high = 850, stock->monitor.buy2_qty = 4;
  stock->monitor.buy2_third = 820;
  view_->m_stockOption.analyze_type = 0x11223344;
  view_->m_stockOption.minute_price_gap = 5;
  view_->m_stockOption.minute_price_gap2 = 7;
  view_->m_stockOption.split_buy_money = 12.5;
  view_->m_stockOption.auto_buy_time_gap = 9;

  // As the automatic buyer calls it.
  talvoro::strategy_call_s call = talvoro::StrategyCallOfStock(stock);
  talvoro::SetStrategyBuySets(stock, &call);
  double quantity = 0, amount = 0;
  int32_t buy = 0, value = 0, buffer = 0;
  SYSTEMTIME record{};
  call.value1 = 77;
  call.worker_value = 55;
  call.out1 = &quantity;
  call.out2 = &amount;
  call.out3 = &buy;
  call.out4 = &value;
  call.arg50 = &buffer;
  call.arg51 = reinterpret_cast<intptr_t>(&record);
  Configure({1, 1, 0});
  EXPECT_EQ(view_->CalcTradeSignal(2, TRUE, stock, nullptr, nullptr, call), 1);

  const tqk_seen_s* s = Seen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->calls, 1);
  EXPECT_EQ(s->value1, 77);                                                                 // 1
  EXPECT_EQ(s->flags, talvoro::kStrategyFlagAutoBuy2 | talvoro::kStrategyFlagMonitorType);  // 2
  EXPECT_EQ(s->code, stock->code);                                                          // 3
  EXPECT_EQ(std::u16string(s->code_text), u"005930");
  EXPECT_EQ(s->name, stock->name);  // 4
  EXPECT_EQ(std::u16string(s->name_text), u"삼성전자");
  EXPECT_EQ(s->settings,
            reinterpret_cast<const char*>(&view_->m_stockOption) + offsetof(stock_option_s, analyze_type));  // 5
  EXPECT_EQ(s->settings_head, 0x11223344);
  const StockSeries_s* blocks[3] = {&stock->daily, &stock->minute, &stock->minute2};
  const int32_t counts[3] = {2, 3, 1};
  for (int b = 0; b < 3; ++b) {  // 6-11, 12 and 14-18, 19 and 21-25
    SCOPED_TRACE(b);
    EXPECT_EQ(s->counts[b], counts[b]);
    EXPECT_EQ(s->series[b][0], blocks[b]->open);
    EXPECT_EQ(s->series[b][1], blocks[b]->close);
    EXPECT_EQ(s->series[b][2], blocks[b]->low);
    EXPECT_EQ(s->series[b][3], blocks[b]->high);
    EXPECT_EQ(s->series[b][4], blocks[b]->volume);
  }
  EXPECT_EQ(s->gaps[0], 5);  // 13
  EXPECT_EQ(s->gaps[1], 7);  // 20
  EXPECT_EQ(std::vector<double>(s->values, s->values + 10),
            (std::vector<double>{1000, 1.25, 5555, 8.5, 9.5, 900, 950, 3, 920, 930}));                 // 26-35
  EXPECT_EQ(s->out1, &quantity);                                                                       // 36
  EXPECT_EQ(std::vector<double>(s->buy2, s->buy2 + 5), (std::vector<double>{800, 850, 4, 820, 930}));  // 37-41
  EXPECT_EQ(s->out2, &amount);                                                                         // 42
  EXPECT_EQ(s->split_buy_money, 12.5);                                                                 // 43
  EXPECT_EQ(s->worker_value, 55);                                                                      // 44
  EXPECT_EQ(s->time_gap, 9);                                                                           // 45
  EXPECT_EQ(s->capacity, 60);                                                                          // 46
  EXPECT_EQ(s->area, &stock->strategy);                                                                // 47
  EXPECT_EQ(s->out3, &buy);                                                                            // 48
  EXPECT_EQ(s->out4, &value);                                                                          // 49
  EXPECT_EQ(s->arg50, &buffer);                                                                        // 50
  EXPECT_EQ(s->arg51, reinterpret_cast<intptr_t>(&record));                                            // 51
  // Its answers: out values and indicator values. The out value 3 comes from
  // the library beside the module.
  EXPECT_EQ(quantity, 2000);
  EXPECT_EQ(amount, 7);
  EXPECT_EQ(buy, kTqkDependencyValue);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(stock->strategy.rsi_daily, 101);
  EXPECT_EQ(stock->strategy.rsi_minute, 202);
  EXPECT_EQ(stock->strategy.cci_daily, 5555);
}

TEST_F(StockViewModulesTest, TheModulesLibraryIsFoundOnlyInItsOwnFolderFirst) {
  view_->UnloadStrategyModule();
  const std::u16string path = platform::Utf8ToWide(plugin_ + "/TQK_Test.so");
  // Its library lies on no search path: a plain load fails for it.
  EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(module, nullptr) << platform::LastLoadErrorText();
  EXPECT_NE(GetProcAddress(module, "TARVEL_STK_CalcTradeSignal"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  // The library went with the module.
  EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
  // A relative name is searched as LoadLibrary searches.
  EXPECT_EQ(LoadLibraryExW(u"PlugIn\\TQK_Test.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), nullptr);
}

TEST_F(StockViewModulesTest, NoModuleOrNoCalculationAnswersMinusOne) {
  Stock_s* stock = StockWithSeries(u"000660", 2, 0);
  talvoro::strategy_call_s call = talvoro::StrategyCallOfStock(stock);
  ASSERT_EQ(view_->LoadStrategyModule(u"NoCalc"), 1);
  EXPECT_NE(view_->m_pfnStrategyInfo, nullptr);
  EXPECT_EQ(view_->m_pfnStrategyCalc, nullptr);
  EXPECT_EQ(view_->CalcTradeSignal(2, FALSE, stock, nullptr, nullptr, call), -1);
  EXPECT_EQ(view_->RefreshStrategyValues(stock, 0, 1), -1);
  EXPECT_EQ(view_->LoadStrategyModule(u"Missing"), 0);
  EXPECT_EQ(view_->m_hStrategyModule, nullptr);
  EXPECT_EQ(view_->CalcTradeSignal(3, FALSE, stock, nullptr, nullptr, call), -1);
  EXPECT_EQ(view_->RefreshStrategyValues(nullptr, 0, 1), 0);
  // A saved name is never a path.
  EXPECT_EQ(view_->LoadStrategyModule(u"../PlugIn/TQK_Test"), 0);
  EXPECT_EQ(view_->m_hStrategyModule, nullptr);
}

TEST_F(StockViewModulesTest, AModuleFileOthersMayChangeIsNeitherListedNorLoaded) {
  CopyFile(plugin_ + "/TQK_Test.so", plugin_ + "/TQK_Open.so", 0664);
  ASSERT_EQ(::symlink((plugin_ + "/TQK_Test.so").c_str(), (plugin_ + "/TQK_Linked.so").c_str()), 0);
  std::u16string list, first;
  view_->ListStrategyModules(&list, &first);
  EXPECT_EQ(list.find(u"Open"), std::u16string::npos);
  EXPECT_EQ(list.find(u"Linked"), std::u16string::npos);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(view_->LoadStrategyModule(u"Open"), 0);
  EXPECT_EQ(view_->LoadStrategyModule(u"Linked"), 0);
  EXPECT_EQ(view_->m_hStrategyModule, nullptr);
  // Without a name buffer nothing is listed.
  view_->ListStrategyModules(&list, nullptr);
  EXPECT_TRUE(list.empty());
}

TEST_F(StockViewModulesTest, AFileThatIsNoLibraryLoadsNothing) {
  // Text, and the head of a real module cut short inside its headers.
  ASSERT_EQ(std::system(("echo nothing > '" + plugin_ + "/TQK_Text.so'").c_str()), 0);
  ASSERT_EQ(std::system(("head -c 200 '" + plugin_ + "/TQK_Test.so' > '" + plugin_ + "/TQK_Cut.so'").c_str()), 0);
  ::chmod((plugin_ + "/TQK_Text.so").c_str(), 0644);
  ::chmod((plugin_ + "/TQK_Cut.so").c_str(), 0644);
  for (const char16_t* name : {u"Text", u"Cut"}) {
    EXPECT_EQ(view_->LoadStrategyModule(name), 0);
    EXPECT_EQ(view_->m_hStrategyModule, nullptr);
    EXPECT_TRUE(view_->m_strModuleTitle.empty());
  }
  EXPECT_EQ(view_->LoadStrategyModule(u"Test"), 1);
}

TEST_F(StockViewModulesTest, ValuesThatAreNoNumbersReadZero) {
  ASSERT_EQ(view_->LoadStrategyModule(u"Test"), 1);
  Stock_s* stock = StockWithSeries(u"005930", 2, 3);
  Configure({1, 0, 1});
  talvoro::strategy_call_s call = talvoro::StrategyCallOfStock(stock);
  double out1 = -1;
  call.out1 = &out1;
  EXPECT_EQ(view_->CalcTradeSignal(3, FALSE, stock, nullptr, nullptr, call), 1);
  EXPECT_EQ(stock->strategy.rsi_daily, 0);   // NaN
  EXPECT_EQ(stock->strategy.mfi_minute, 0);  // infinity
  EXPECT_EQ(out1, 0);
  EXPECT_EQ(stock->strategy.rsi_minute, 202);  // the others as written
  EXPECT_EQ(stock->strategy.sar_minute2, 3.5);
}

TEST_F(StockViewModulesTest, DisplayValuesFillTheMarketRowAndTheConditionPanel) {
  ASSERT_EQ(view_->LoadStrategyModule(u"Test"), 1);
  Stock_s* stock = StockWithSeries(u"005930", 2, 3);
  stock->day_volume = 444;
  CStockRecord* row = talvoro::NewStockGridRecord(stock, 1);
  ASSERT_NE(row, nullptr);
  view_->m_wndMarketList.AddRecord(row);
  stock->grid_row = row;
  SYSTEMTIME now{};
  // A match: the condition-search panel gets the stock's row.
  Configure({0, 1, 0});
  EXPECT_EQ(view_->RefreshStrategyValues(stock, reinterpret_cast<intptr_t>(&now), 1), 0);
  const tqk_seen_s* s = Seen();
  EXPECT_EQ(s->value1, 1);
  EXPECT_EQ(s->arg51, reinterpret_cast<intptr_t>(&now));
  EXPECT_EQ(s->flags, talvoro::kStrategyFlagDisplay);
  EXPECT_EQ(s->buy2[0] + s->values[5] + s->worker_value, 0);  // the grid refresh's zeros
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellPrice), 1000);
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellRate), 1.25);
  const struct {
    int cell;
    double value;
  } cells[] = {{45, 101}, {46, 202}, {48, 2}, {49, 3},   {51, 1000}, {52, 1.25},
               {54, 444}, {57, 1},   {58, 4}, {60, 1.5}, {61, 2.5},  {62, 3.5}};
  for (const auto& c : cells) EXPECT_EQ(row->GetNumberValue(c.cell), c.value) << c.cell;
  // The panel made the row with the ten values; the next refresh writes
  // the row's cells too.
  auto* watch = static_cast<CMyReportRecordBase*>(stock->watch_row);
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->GetNumberValue(30), 0);
  view_->RefreshStrategyValues(stock, reinterpret_cast<intptr_t>(&now), 1);
  const struct {
    int cell;
    double value;
  } watchCells[] = {{15, 101}, {16, 202}, {18, 2}, {19, 3},   {21, 1000}, {22, 1.25},
                    {24, 444}, {27, 1},   {28, 4}, {30, 1.5}, {31, 2.5},  {32, 3.5}};
  for (const auto& c : watchCells) EXPECT_EQ(watch->GetNumberValue(c.cell), c.value) << c.cell;
  // No match any more: the panel's row takes the five values and is hidden.
  Configure({0, 0, 0});
  stock->daily.close[59] = 99;
  view_->RefreshStrategyValues(stock, reinterpret_cast<intptr_t>(&now), 1);
  EXPECT_EQ(watch->GetNumberValue(15), 99);
  EXPECT_FALSE(watch->IsVisible());
  stock->grid_row = nullptr;
}

TEST_F(StockViewModulesTest, LogoutClosesTheModuleWhichStaysLoaded) {
  ASSERT_EQ(view_->LoadStrategyModule(u"Test"), 1);
  view_->ResetLoginState(TRUE, FALSE, TRUE, FALSE, FALSE);  // no logout
  EXPECT_EQ(Seen()->closes, 0);
  view_->ResetLoginState(TRUE, FALSE, TRUE, TRUE, FALSE);
  EXPECT_EQ(Seen()->closes, 1);
  EXPECT_NE(view_->m_hStrategyModule, nullptr);
}

// ---- polling
// -------------------------------------------------------------------------------------------------

class StockViewPollingTest : public StockViewModulesTest {
 protected:
  void SetUp() override {
    StockViewModulesTest::SetUp();
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    api_.AddRoute("kospi/Stock/Quote", QuoteListPage()
                                           .Entry({"005930", "삼성전자", "71,000", "▲1,200", "+1.72%"})
                                           .Entry({"000660", "SK하이닉스", "130,500", "▼3,000", "-2.25%"})
                                           .ToReply());
    api_.AddRoute("kosdaq/Stock/Quote", QuoteListPage().Entry({"035720", "카카오", "45,150", "0", "0.00%"}).ToReply());
    GfxStockSetUrls(api_.url("/kospi/Stock/Quote?type=1").c_str(), api_.url("/kosdaq/Stock/Quote?type=2").c_str(),
                    nullptr, nullptr);
    ASSERT_EQ(view_->LoadStrategyModule(u"Test"), 1);
  }
  void TearDown() override {
    api_.Stop();
    StockViewModulesTest::TearDown();
  }
  WebApiStandIn api_;
};

TEST_F(StockViewPollingTest, WithWebPricesOffOnlyTheDisplayValuesRefresh) {
  StockWithSeries(u"005930", 2, 0);
  StockWithSeries(u"000660", 0, 3);
  view_->m_stocks.AddStock(u"035720");  // no candles
  view_->m_requests.m_nCodeCount = 100;
  view_->m_stockOption.web_price_on = 0;
  EXPECT_EQ(view_->RunPollingPass(GetTickCount()), 2);
  EXPECT_EQ(Seen()->calls, 2);
  EXPECT_EQ(view_->RefreshWebQuotes(TRUE), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(view_->m_nWebRefreshes, 0u);
  // On the view's thread the values are shown at once.
  EXPECT_TRUE(view_->m_mapStrategyRows.empty());
}

TEST_F(StockViewPollingTest, ThePagesRefreshTheMapAtMostEveryThirtySeconds) {
  Stock_s* samsung = view_->m_stocks.AddStock(u"005930");
  samsung->price = 70000;
  Stock_s* fed = view_->m_stocks.AddStock(u"000660");
  fed->price = 1;
  fed->frozen = 1;  // fed by the broker
  view_->m_requests.m_nCodeCount = 100;
  view_->m_stockOption.web_price_on = 1;
  EXPECT_EQ(view_->RunPollingPass(GetTickCount()), 0);
  EXPECT_EQ(api_.request_count(), 2u);
  EXPECT_EQ(view_->m_nWebRefreshes, 1u);
  EXPECT_EQ(samsung->price, 71000);
  EXPECT_EQ(fed->price, 1);
  ASSERT_NE(view_->m_stocks.FindStock(u"035720"), nullptr);
  EXPECT_EQ(view_->m_dKospi, 130500);
  EXPECT_EQ(view_->m_dKosdaq, 45150);
  EXPECT_EQ(view_->m_nQuoteHistory, 1);
  EXPECT_FALSE(view_->m_bWebRefreshRunning);
  // The pages give no quote time: the caption stays.
  EXPECT_TRUE(view_->m_strMarketCaption.empty());
  AdvanceMs(29000);
  view_->RunPollingPass(GetTickCount());
  EXPECT_EQ(api_.request_count(), 2u);
  AdvanceMs(1000);
  view_->RunPollingPass(GetTickCount());
  EXPECT_EQ(api_.request_count(), 4u);
  EXPECT_EQ(view_->m_nWebRefreshes, 2u);
}

TEST_F(StockViewPollingTest, TheSameQuoteTimeTwiceChangesTheCaptionOnce) {
  CXTPTabManagerItem* tab = view_->m_wndListTab.GetItem(0);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetCaption(), u"전종목 시세");
  SYSTEMTIME time{};
  time.wYear = 2026;
  view_->m_dKospi = 2500.25;
  view_->m_dKosdaq = 850.75;
  view_->ShowMarketSummary(time, u"15:30");
  EXPECT_EQ(tab->GetCaption(), u"전종목 시세:15:30 (코:2500.2/닥:850.8)");
  tab->SetCaption(u"shown");
  view_->ShowMarketSummary(time, u"15:30");
  EXPECT_EQ(tab->GetCaption(), u"shown");
  view_->m_dKosdaq = 851;
  view_->ShowMarketSummary(time, u"15:30");
  EXPECT_EQ(tab->GetCaption(), u"전종목 시세:15:30 (코:2500.2/닥:851.0)");
  // A time of 1970 or an empty text leaves it.
  tab->SetCaption(u"shown");
  view_->ShowMarketSummary(SYSTEMTIME{}, u"15:31");
  view_->ShowMarketSummary(time, u"");
  EXPECT_EQ(tab->GetCaption(), u"shown");
}

TEST_F(StockViewPollingTest, BeforeTheCodesAreLoadedNoPageIsRead) {
  view_->m_requests.m_nCodeCount = 0;
  view_->m_stockOption.web_price_on = 1;
  view_->RunPollingPass(GetTickCount());
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_EQ(view_->m_nWebRefreshes, 0u);
}

TEST_F(StockViewPollingTest, AFailedPageChangesNothing) {
  api_.ClearRoutes();
  Stock_s* samsung = view_->m_stocks.AddStock(u"005930");
  samsung->price = 70000;
  view_->m_stockOption.web_price_on = 1;
  EXPECT_EQ(view_->RefreshWebQuotes(TRUE), 0);
  EXPECT_EQ(api_.request_count(), 2u);
  EXPECT_EQ(samsung->price, 70000);
  EXPECT_EQ(view_->m_nQuoteHistory, 0);
}

TEST_F(StockViewPollingTest, TheWorkerStopsWithinItsStepAndTheViewWaitsForIt) {
  StockWithSeries(u"005930", 2, 0);
  view_->m_stockOption.web_price_on = 0;
  const int before = view_->m_nPollingPasses;  // the passes of the worker the first update started
  view_->ToggleUploadWorker(FALSE);            // stopped by the fixture: starts
  ASSERT_TRUE(view_->m_bUploadWorkerRunning);
  for (int i = 0; i < 200 && view_->m_nPollingPasses == before; ++i) usleep(10000);
  EXPECT_GT(view_->m_nPollingPasses, before);
  // Now it sleeps its 900 ms between passes; the stop ends the sleep at its
  // next 100 ms step, well before the pause is over (with room for a loaded
  // machine).
  const auto start = std::chrono::steady_clock::now();
  view_->ToggleUploadWorker(FALSE);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
  EXPECT_EQ(view_->m_pPollingThread, nullptr);
  EXPECT_FALSE(view_->m_bUploadWorkerRunning);
  EXPECT_GE(Seen()->calls, 1);
  // The values reached the view's thread through its job message.
  gelphin_test::Pump();
  EXPECT_TRUE(view_->m_mapStrategyRows.empty());
}

}  // namespace
}  // namespace talvoro_test
