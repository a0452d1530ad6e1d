// The view's services: condition searches over the condition-name map, the
// toolbar's option lists, stock lookups, market orders, server pages and
// payment notices, the settings reload and the options' text fields; the
// window-free rules first.
#include <gtest/gtest.h>
#include <varnock/stock_records.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "stock_option.h"
#include "stock_view_fixture.h"
#include "view_services.h"

namespace {

using namespace talvoro_test;

char16_t* HeapText(const std::u16string& text) {
  auto* copy = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::copy(text.begin(), text.end(), copy);
  return copy;
}

char* HeapNarrow(const char* text) {
  char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  std::strcpy(copy, text);
  return copy;
}

// ---- window-free rules ----------------------------------------------------------------------------

TEST(ViewServicesRules, ConditionSlotNamesAreTrimmedAndFallBackToTheFirst) {
  struct Case {
    const char16_t* names;
    int slot;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u" 돌파 ; 눌림목 ;;끝", 0, u"돌파"},
      {u" 돌파 ; 눌림목 ;;끝", 1, u"눌림목"},
      {u" 돌파 ; 눌림목 ;;끝", 2, u""},
      {u" 돌파 ; 눌림목 ;;끝", 3, u"끝"},
      {u"하나", 3, u"하나"},
      {u"", 0, u""},
      {nullptr, 0, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(talvoro::ConditionSlotName(c.names, c.slot), c.expected) << (c.names ? U(c.names) : "null") << c.slot;
}

TEST(ViewServicesRules, SimulatedChangeRunsUpAndDownInPhases) {
  double rate = 0;
  BYTE down = 0;
  int32_t phase = 0;
  std::vector<int> seen;
  for (int i = 0; i < 31 + 11 + 11 + 32 + 2; ++i)
    seen.push_back(static_cast<int>(talvoro::StepSimulatedChange(&rate, &down, &phase)));
  std::vector<int> expected;
  for (int r = 1; r <= 31; ++r) expected.push_back(r);
  for (int r = 30; r >= 20; --r) expected.push_back(r);
  for (int r = 21; r <= 31; ++r) expected.push_back(r);
  for (int r = 30; r >= -1; --r) expected.push_back(r);
  expected.push_back(0);
  expected.push_back(1);
  EXPECT_EQ(seen, expected);
}

TEST(ViewServicesRules, ReloadedOptionsKeepTheBuyRateAndSplitAmountInRange) {
  const std::pair<int, int> rates[] = {{3, 10}, {4, 10}, {5, 5}, {20, 20}, {21, 20}, {25, 20}};
  for (const auto& [rate, expected] : rates) EXPECT_EQ(talvoro::ClampAllowedBuyPriceRate(rate), expected) << rate;
  EXPECT_DOUBLE_EQ(talvoro::SplitAmountOfMoney(1234567), 1230000);
  EXPECT_DOUBLE_EQ(talvoro::SplitAmountOfMoney(9999), 0);
  EXPECT_DOUBLE_EQ(talvoro::SplitAmountOfMoney(-50000), -5);  // the unit count itself
  stock_option_s option{};
  option.allowed_buy_price_rate = 3;
  option.buy_eq_cnt_max = 1;
  option.sell_eq_cnt_max = 2;
  talvoro::NormalizeReloadedOptions(&option);
  EXPECT_EQ(option.allowed_buy_price_rate, 10);
  EXPECT_EQ(option.buy_eq_cnt_max, 4);
  EXPECT_EQ(option.sell_eq_cnt_max, 0);
}

TEST(ViewServicesRules, OptionTextIsReplacedCopiedOrFreed) {
  // An equal text changes nothing (and is freed when handed over with
  // freeIfUnchanged); another text replaces it; null clears a set field.
  char* field = HeapNarrow("abc");
  BYTE state = 0;
  EXPECT_EQ(talvoro::SetOptionText(&field, HeapNarrow("abc"), 0, 1, &state), 0);  // freed: ASan would say
  EXPECT_EQ(state, 0);
  char own[] = "abc";
  EXPECT_EQ(talvoro::SetOptionText(&field, own, 1, 0, &state), 0);
  char fresh[] = "xyz";
  EXPECT_EQ(talvoro::SetOptionText(&field, fresh, 1, 0, &state), 1);
  EXPECT_NE(field, fresh);
  EXPECT_STREQ(field, "xyz");
  EXPECT_EQ(state, 2);
  char* taken = HeapNarrow("taken");
  state = 1;  // a state already set stays
  EXPECT_EQ(talvoro::SetOptionText(&field, taken, 0, 0, &state), 1);
  EXPECT_EQ(field, taken);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(talvoro::SetOptionText(&field, nullptr, 0, 0, &state), 1);
  EXPECT_EQ(field, nullptr);
  EXPECT_EQ(talvoro::SetOptionText(&field, nullptr, 0, 0, &state), 0);
}

TEST(ViewServicesRules, PaymentNoticesByType) {
  talvoro::payment_notice_s n;
  ASSERT_TRUE(talvoro::BuildPaymentNotice(4, nullptr, u"8012345611", 1, 7, 11, 12, &n));
  EXPECT_EQ(n.kind, 17);
  EXPECT_EQ(n.title, u"SMS요금결제");
  EXPECT_EQ(n.fee_key, u"sms.fee");
  EXPECT_EQ(n.service, u"stock");
  EXPECT_EQ(n.agc, 1);
  EXPECT_EQ(n.run_agc, 7);
  EXPECT_EQ(n.type, 4);
  EXPECT_EQ(n.gdp, 11);
  EXPECT_EQ(n.deployer, 12);
  ASSERT_TRUE(talvoro::BuildPaymentNotice(5, u"b2b-service-name-longer-than-19", u"", 1, 7, 11, 12, &n));
  EXPECT_EQ(n.kind, 17);
  EXPECT_EQ(n.title, u"CAFE요금결제");
  EXPECT_EQ(n.fee_key, u"stock.cafe.fee");
  EXPECT_EQ(n.service, u"b2b-service-name-lo");
  ASSERT_TRUE(talvoro::BuildPaymentNotice(6, u"", u"8012345611", 1, 7, 11, 12, &n));
  EXPECT_EQ(n.kind, 18);
  EXPECT_EQ(n.title, u"이벤트");
  EXPECT_EQ(n.fee_key, u"8012345611");
  EXPECT_EQ(n.service, u"stock");
  for (int type : {0, 3, 7}) EXPECT_FALSE(talvoro::BuildPaymentNotice(type, nullptr, u"", 1, 7, 11, 12, &n)) << type;
}

TEST(ViewServicesRules, PageQueriesEscapeTheirValues) {
  talvoro::page_query_s q;
  q.url = "https://api.example/stock/user_join.php";
  q.co = 7;
  q.agc = 1;
  q.gdp = 11;
  q.deployer = 12;
  q.uidx = 42;
  q.tk = "a&b=c";
  q.extra_query = "uid2=x&y=z+";
  EXPECT_EQ(talvoro::BuildPageQuery(q),
            "https://api.example/stock/user_join.php?b2b=stock&rsp=html&co=7&agc=1&gdp=11&deployer=12&uidx=42"
            "&tk=a%26b%3Dc&uid2=x&y=z%2B");
  q.general = true;
  q.apk = "Talvoro";
  q.apk_extra = "&page=2";
  EXPECT_NE(talvoro::BuildPageQuery(q).find("&apk=Talvoro&page=2"), std::string::npos);
}

TEST(ViewServicesRules, BrokerInputValuesGoToTheControl) {
  korvath::testing::FakeBroker broker;
  talvoro::SetBrokerInputValue(nullptr, u"종목코드", u"005930");  // no control: nothing
  talvoro::SetBrokerInputValue(&broker, u"종목코드", u"005930");
  const auto calls = broker.CallsOf("SetInputValue");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Arg(0), u"종목코드");
  EXPECT_EQ(calls[0].Arg(1), u"005930");
}

// ---- the view ------------------------------------------------------------------------------------------

class StockViewServicesTest : public StockViewBrokerTest {
 protected:
  CStockView* LoggedInView() {
    CStockView* view = OpenView();
    if (view) view->OnBrokerLoginCompleted(u"tester", u"", u"8012345611", 0, 1);
    return view;
  }
  Stock_s* AddNamed(CStockView* view, const char16_t* code, const char16_t* name, char market) {
    Stock_s* stock = view->m_stocks.AddStock(code);
    std::free(stock->name);
    stock->name = HeapText(name);
    stock->market = market;
    return stock;
  }
  static std::u16string LogText(CStockView* view) {
    const int n = view->m_wndLog.GetWindowTextLength();
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    view->m_wndLog.GetWindowText(text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
  }
  // The log edit after `from` has the time prefix ("hh:mm:ss.mmm ") and then
  // the text (the edit keeps "\n" for "\r\n").
  static bool LoggedStamped(const std::u16string& log, size_t from, std::u16string text) {
    const std::u16string shown = log.substr(from);
    if (shown.size() < 13 || shown[2] != u':' || shown[5] != u':' || shown[8] != u'.' || shown[12] != u' ')
      return false;
    for (size_t at; (at = text.find(u"\r\n")) != std::u16string::npos;) text.erase(at, 1);
    return shown.substr(13) == text;
  }
  // Four buy and two sell slots over the broker's formulas.
  void ConfigureSlots(CStockView* view) {
    *view->ConditionNames() = {{u"급등", 1},   {u"돌파", 3},  {u"눌림목", 5},
                               {u"거래량", 6}, {u"매도1", 8}, {u"매도2", 9}};
    stock_option_s& o = view->m_stockOption;
    std::free(o.buy_eq_names);
    std::free(o.sell_eq_names);
    o.buy_eq_names = HeapText(u" 급등 ;돌파; 눌림목;거래량 ");
    o.sell_eq_names = HeapText(u"매도1 ; 매도2");
    const int buy[] = {1, 3, 5, 6};
    const int sell[] = {8, 9};
    std::copy(std::begin(buy), std::end(buy), o.buy_eq_num);
    std::copy(std::begin(sell), std::end(sell), o.sell_eq_num);
  }
};

TEST_F(StockViewServicesTest, StartingTheSlotsLogsEachResultByteForByte) {
  CStockView* view = LoggedInView();
  ASSERT_NE(view, nullptr);
  ConfigureSlots(view);
  view->m_stockOption.max_buy_money_a_item = 30;
  broker_.condition_results[u"눌림목"] = 0;  // the broker refuses this one
  const size_t before = LogText(view).size();
  EXPECT_EQ(view->StartConditionSearches(0), 5);
  const std::u16string expected =
      u"EQ. 실시간 설정 시작중(0 : 0)\r\n"
      u"-----------------------\r\n"
      u"1 [자동매수]: (0: 급등) -> (성공)\r\n"
      u"2 [자동매수]: (2: 돌파) -> (성공)\r\n"
      u"2 [자동매수]: (4: 눌림목) -> (*실패*)\r\n"
      u"3 [자동매수]: (5: 거래량) -> (성공)\r\n"
      u"4 [자동매도] : (7: 매도1) (성공)\r\n"
      u"5 [자동매도] : (8: 매도2) (성공)\r\n"
      u"-----------------------\r\n"
      u"\t*> 5 개 성공. ** 1개 실패 ** (확인 필요)\r\n";
  EXPECT_EQ(view->m_strConditionLogText, expected);
  EXPECT_TRUE(LoggedStamped(LogText(view), before, expected));
  const auto sent = broker_.CallsOf("SendCondition");
  ASSERT_EQ(sent.size(), 6u);
  for (const auto& call : sent) {
    EXPECT_EQ(call.Arg(0), u"9999");
    EXPECT_EQ(call.Arg(3), u"1");  // real time
  }
  EXPECT_EQ(sent[1].Arg(1), u"돌파");
  EXPECT_EQ(sent[1].Arg(2), u"2");
  const ConditionNameMap& names = *view->ConditionNames();
  EXPECT_EQ(names.at(u"급등"), 1 | talvoro::kConditionRunning | talvoro::kConditionBuying);
  EXPECT_EQ(names.at(u"매도2"), 9 | talvoro::kConditionRunning | talvoro::kConditionSelling);
  EXPECT_EQ(view->m_nStartedSearches, 5);
  EXPECT_EQ(view->m_nStartedBuySearches, 3);
  EXPECT_EQ(view->m_nStartedSellSearches, 2);
  EXPECT_DOUBLE_EQ(view->m_dPerStockBuyLimitWon, 300000);
  ASSERT_NE(view->m_pRealAddDlg, nullptr);
  EXPECT_EQ(view->m_pRealAddDlg->m_llItemLimitWon, 300000);
  EXPECT_EQ(view->m_pRealAddDlg->m_llDayLimitWon,
            static_cast<int64_t>(view->m_stockOption.max_buy_money_a_day) * 10000);
  EXPECT_EQ(view->m_nConditionStartBusy, 0);
  // The trade log: kind 50 with the last line (its line end as blanks) and
  // the failure count as the result.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char name[64];
  std::snprintf(name, sizeof name, "/logs/stock_trade_%04d%02d%02d.csv", now.wYear, now.wMonth, now.wDay);
  view->CloseLogFiles();
  std::ifstream in(folder_ + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string tradeLog = bytes.str();
  const size_t line = tradeLog.find(",50,EQ.재설정,0,");
  ASSERT_NE(line, std::string::npos) << tradeLog;
  EXPECT_EQ(tradeLog.find(",0,0,1,0,0,0,,,\"\",\"\t*> 5 개 성공. ** 1개 실패 ** (확인 필요)  \",\"\",", line) - line,
            20u)
      << tradeLog.substr(line, 200);

  // Running already: a second start sends nothing; a restart stops them all
  // (header, one line each, closing line) and starts them again.
  EXPECT_EQ(view->StartConditionSearches(0), 0);
  EXPECT_EQ(broker_.CallsOf("SendCondition").size(), 6u);
  broker_.condition_results.clear();
  EXPECT_EQ(view->StartConditionSearches(1), 6);
  const auto stops = broker_.CallsOf("SendConditionStop");
  ASSERT_EQ(stops.size(), 6u);  // the refused one was marked running too
  EXPECT_EQ(stops[0].Arg(1), u"거래량");
  EXPECT_EQ(stops[0].Arg(2), u"5");
  EXPECT_EQ(broker_.CallsOf("SendCondition").size(), 12u);
  EXPECT_NE(view->m_strConditionLogText.find(u"-----------------------\r\n\t*> 6 개 *모두* 성공\r\n"),
            std::u16string::npos);
}

TEST_F(StockViewServicesTest, StoppingWithNothingRunningLogsTheFrameOnly) {
  CStockView* view = LoggedInView();
  ASSERT_NE(view, nullptr);
  ConfigureSlots(view);
  const size_t before = LogText(view).size();
  EXPECT_EQ(view->StopConditionSearches(), 0);
  const std::u16string expected = u"EQ. 실시간 설정 *중지중*\r\n-----------------------\r\n-----------------------\r\n";
  EXPECT_EQ(view->m_strConditionLogText, expected);
  EXPECT_TRUE(LoggedStamped(LogText(view), before, expected));
  EXPECT_TRUE(broker_.CallsOf("SendConditionStop").empty());
  EXPECT_EQ(view->m_nConditionReset.load(), 1);  // the buyer waits
  // Logged out: the flag is set, nothing is logged or sent.
  view->m_requests.m_bConnected = 0;
  const size_t after = LogText(view).size();
  EXPECT_EQ(view->StopConditionSearches(), 0);
  EXPECT_EQ(LogText(view).size(), after);
  EXPECT_EQ(view->StartConditionSearches(0), 0);
  EXPECT_TRUE(broker_.CallsOf("SendCondition").empty());
}

TEST_F(StockViewServicesTest, ToolbarListsCarryTheirConstraintTextsAndSelectTheValues) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->m_settings.order_delay_sec = 20;
  view->m_settings.profit_rate_margin = 0.35;  // 3.5 truncated: 3
  view->m_settings.losscut_rate_new = -2.5;
  view->m_settings.base_profit_rate = 5.0;
  view->RefreshToolbar();
  CXTPControls* controls = view->m_wndToolBar.GetControls();
  struct Expect {
    int list;
    int items;
    const char16_t* first;
    const char16_t* selected;
  };
  const Expect expects[] = {
      {0, 10, u"5초 분할매도", u"20초 분할매도"},
      {1, 31, u"#2%씩 분할매도", u"50만원씩 분할매도"},
      {2, 3, u"오후 3시30분", u"오후 3시30분"},
      {3, 3, u"장종료전 매도안함", u"장종료전 매도안함"},
      {4, 34, u"*손절안함*", u"-2.5% 손절"},
      {5, 3, u"*SMS 알림없음", u"pm.3시 문자알림"},
      {6, 7, u"* 청산매도 시간 설정", u"* 청산매도 시간 설정"},
      {7, 10, u"전량매도", u"전량매도"},
      {8, 28, u"1% 익절", u"5% 익절"},
      {9, 21, u"1% 간격", u"2% 간격(권장)"},
      {10, 4, u"갭 없음", u"+0.3% 갭(보정)"},
      {11, 12, u"안함(자동매수 금지)", u"50만원"},
  };
  for (const Expect& e : expects) {
    auto* combo = static_cast<CXTPControlComboBox*>(
        controls->FindControl(xtpControlComboBox, talvoro::kToolbarOptionLists[e.list].id));
    ASSERT_NE(combo, nullptr) << e.list;
    EXPECT_EQ(combo->GetCount(), e.items) << e.list;
    EXPECT_EQ(U(std::u16string(combo->GetLBText(0))), U(e.first)) << e.list;
    ASSERT_GE(combo->GetCurSel(), 0) << e.list;
    EXPECT_EQ(U(std::u16string(combo->GetLBText(combo->GetCurSel()))), U(e.selected)) << e.list;
  }
}

TEST_F(StockViewServicesTest, OptionsApplyTheReferenceStocksTheEndOfDayComboAndTheGrouping) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* main = view->m_stocks.AddStock(u"005930");
  const std::u16string mainCode = u"A005930";  // the leading 'A' ignored
  std::copy(mainCode.begin(), mainCode.end(), view->m_stockOption.main_item_code);
  view->m_stockOption.main_item_code[mainCode.size()] = 0;
  view->m_stockOption.sub_item_code[0] = 0;
  auto* combo = static_cast<CXTPControlComboBox*>(
      view->m_wndToolBar.GetControls()->FindControl(xtpControlComboBox, talvoro::kToolbarOptionLists[6].id));
  ASSERT_NE(combo, nullptr);
  // A disabled combo goes back to its first entry and the end-of-day sale
  // is off; the combo then follows sell_all_on_endtime.
  combo->SetCurSel(2);
  combo->SetEnabled(FALSE);
  view->m_nLiquidationHour = 15;
  view->m_nLiquidationMinute = 10;
  view->m_bLiquidationArmed = 1;
  view->m_stockOption.sell_all_on_endtime = 1;
  view->ApplyStockOptions(1);
  EXPECT_EQ(view->m_pRefStock1, main);
  EXPECT_EQ(view->m_pRefStock2, nullptr);
  EXPECT_EQ(combo->GetCurSel(), 0);
  EXPECT_EQ(view->m_nLiquidationHour + view->m_nLiquidationMinute + view->m_bLiquidationArmed, 0);
  EXPECT_TRUE(combo->GetEnabled());
  view->m_bLiquidationArmed = 1;
  view->m_stockOption.sell_all_on_endtime = 0;
  view->ApplyStockOptions(1);  // enabled: the time stays, then disabled
  EXPECT_EQ(view->m_bLiquidationArmed, 1);
  EXPECT_FALSE(combo->GetEnabled());

  CXTPReportColumnOrder* groups = view->m_wndMarketList.GetColumns()->GetGroupsOrder();
  view->SetMarketGrouping(TRUE);
  ASSERT_EQ(groups->GetCount(), 1);
  EXPECT_EQ(U(std::u16string(groups->GetAt(0)->GetCaption())), "마켓");
  view->SetMarketGrouping(FALSE);
  EXPECT_EQ(groups->GetCount(), 0);

  view->m_strInfoPageCode = u"keep";
  view->OpenStockInfoPageForRow(nullptr);
  EXPECT_EQ(view->m_strInfoPageCode, u"keep");
}

TEST_F(StockViewServicesTest, StocksAreFoundByCodeAndByName) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* samsung = AddNamed(view, u"005930", u"삼성전자", '1');
  Stock_s* samsungPref = AddNamed(view, u"005935", u"삼성전자우", '1');
  Stock_s* kosdaqSam = AddNamed(view, u"900001", u"삼성", '2');
  Stock_s* apple = AddNamed(view, u"AAPL", u"Apple", 'N');
  StockSetText(apple->alt_text, "AAPL");
  TCHAR name[60] = u"stale";
  EXPECT_EQ(view->FindStockByCode(u"", name, 1, nullptr), nullptr);
  EXPECT_EQ(name[0], 0);  // emptied first
  EXPECT_EQ(view->FindStockByCode(u"005930", name, 0, nullptr), samsung);
  EXPECT_EQ(std::u16string(name), u"삼성전자");
  EXPECT_EQ(view->FindStockByCode(u"A005930", nullptr, 0, u"005930"), samsung);
  EXPECT_EQ(view->FindStockByCode(u"aapl", nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(view->FindStockByCode(u"aapl", nullptr, 1, nullptr), apple);

  TCHAR code[21] = u"x";
  // Two names start with the text in market 1, none equals it: the later code.
  EXPECT_EQ(view->FindStockByNamePrefix(u"삼성전", code, 0), samsungPref);
  EXPECT_EQ(std::u16string(code), u"005935");
  // An exact name in another market is the fallback only.
  EXPECT_EQ(view->FindStockByNamePrefix(u"삼성", nullptr, '1'), samsungPref);
  EXPECT_EQ(view->FindStockByNamePrefix(u"삼성", nullptr, '2'), kosdaqSam);
  EXPECT_EQ(view->FindStockByNamePrefix(u"APPLE", nullptr, 0), apple);    // equal, case ignored
  EXPECT_EQ(view->FindStockByNamePrefix(u"apple", nullptr, '1'), apple);  // fallback of another market
  EXPECT_EQ(view->FindStockByNamePrefix(u"없음", code, 0), nullptr);
  EXPECT_EQ(code[0], 0);
}

TEST_F(StockViewServicesTest, MarketOrdersPassTheOrderGate) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* stock = AddNamed(view, u"005930", u"삼성전자", '1');
  stock->price = 70000;
  EXPECT_EQ(view->SendMarketOrder(nullptr, 1, 10, 700000), -1);
  EXPECT_EQ(view->SendMarketOrderByCode(u"999999", 1, 10, 0), nullptr);
  // Logged out: refused, nothing sent.
  EXPECT_EQ(view->SendMarketOrder(stock, 1, 10, 700000), -998);
  EXPECT_TRUE(broker_.CallsOf("SendOrder").empty());
  view->OnBrokerLoginCompleted(u"tester", u"", u"8012345611", 0, 1);
  // Simulation: refused, nothing sent.
  view->m_requests.m_bPriceSimulation = 1;
  EXPECT_EQ(view->SendMarketOrder(stock, 1, 10, 700000), -307);
  view->m_requests.m_bPriceSimulation = 0;
  EXPECT_EQ(view->SendMarketOrder(stock, 2, 0, 0), -998);  // under one share
  EXPECT_TRUE(broker_.CallsOf("SendOrder").empty());
  EXPECT_EQ(view->SendMarketOrderByCode(u"005930", 1, 3, 210000), stock);
  const auto orders = broker_.CallsOf("SendOrder");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].Arg(2), u"8012345611");
  EXPECT_EQ(orders[0].Arg(3), u"1");
  EXPECT_EQ(orders[0].Arg(4), u"005930");
  EXPECT_EQ(orders[0].Arg(5), u"3");
  EXPECT_EQ(orders[0].Arg(6), u"0");
  EXPECT_EQ(orders[0].Arg(7), u"03");
}

TEST_F(StockViewServicesTest, RotationsSoundsAndSmallState) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Stock_s* stock = view->m_stocks.AddStock(u"005930");
  view->m_arCmdQueue.clear();
  view->SetAutoBuyStock(stock, 1, 6019);
  view->SetAutoBuyStock(stock, 1, 6019);  // duplicates allowed
  EXPECT_EQ(Queue(view), (std::vector<int32_t>{6019, 6019}));
  EXPECT_EQ(view->IsAutoBuyStockBusy(), 1);
  view->SetAutoBuyStock(stock, 0, 0);
  EXPECT_EQ(view->IsAutoBuyStockBusy(), 0);
  view->SetAutoBuyStock(nullptr, 1, 7000);
  EXPECT_EQ(Queue(view).size(), 2u);
  EXPECT_EQ(view->IsAutoBuyStockBusy(), 0);
  view->SetMonitorStock(stock, 1);
  EXPECT_EQ(view->m_pMonitorStock, stock);

  ASSERT_EQ(view->m_arSounds.size(), 4u);
  EXPECT_EQ(view->QueueSound(4, 1), nullptr);
  EXPECT_EQ(view->QueueSound(-1, 1), nullptr);
  EXPECT_EQ(view->QueueSound(2, 1)->play_pending, 1);

  int a = 5, b = 6, c = 7;
  EXPECT_EQ(view->AnswerRunCommand(0, &a, &b, &c, 0), 0);
  EXPECT_EQ(a + b + c, 0);
  EXPECT_EQ(view->AnswerRunCommand(0, nullptr, nullptr, nullptr, 0), 0);

  // The monitored set is left alone while it equals the saved codes.
  EXPECT_EQ(view->ClearMyStockList(0, FALSE), 0);
  view->m_stocks.InsertMonitored(stock);
  EXPECT_EQ(view->ClearMyStockList(0, FALSE), 1);
  EXPECT_TRUE(view->m_stocks.Monitored().empty());
  EXPECT_EQ(view->ClearMyStockList(0, TRUE), 1);

  // Without a module the strategy gives -1 and nothing is called.
  talvoro::strategy_call_s call = talvoro::StrategyCallOfStock(stock);
  int32_t buy = 9;
  double value = 9;
  call.out1 = &value;
  call.out3 = &buy;
  EXPECT_EQ(view->CalcTradeSignal(2, FALSE, stock, nullptr, nullptr, call), -1);
  EXPECT_EQ(buy, 9);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(view->LoadStrategyModule(u"no_such_module.so"), 0);

  const int on = view->SetAutoBuyOn(1);
  EXPECT_EQ(on, view->m_pRealAddDlg ? view->m_pRealAddDlg->IsAutoBuyOn() : 0);
  view->ForgetUploadWorker();
  EXPECT_EQ(view->m_bUploadWorkerRunning, 0);

  // The expert-group dialog for a stock, on a page; hidden again.
  ASSERT_NE(view->m_pCafeDlg, nullptr);
  view->ShowCafeForStock(TRUE, stock, 2, 1);
  EXPECT_TRUE(view->m_pCafeDlg->IsShown());
  EXPECT_EQ(view->m_pCafeDlg->m_pShownStock, stock);
  EXPECT_EQ(view->m_pCafeDlg->m_nShownKind, 2);
  EXPECT_EQ(view->m_pCafeDlg->m_nShownPage, 1);
  view->ShowCafeForStock(FALSE, nullptr, 0, 0);
  EXPECT_FALSE(view->m_pCafeDlg->IsShown());
  view->ShowCafeDialog(TRUE, 1, -3);
  EXPECT_EQ(view->m_pCafeDlg->m_nShownPage, 0);
  EXPECT_EQ(view->m_pCafeDlg->m_nApplyWatchList, 1);
  view->ShowCafeDialog(FALSE, 0, 0);
  EXPECT_FALSE(view->m_pCafeDlg->IsShown());
}

TEST_F(StockViewServicesTest, ServerPagesCarryTheMemberFieldsEscapedAndOnlyOverHttps) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pAppSetting, nullptr);
  // The host's settings own the base (freed when the host closes).
  std::free(view->m_pAppSetting->web_api_url);
  view->m_pAppSetting->web_api_url = HeapText(u"https://api.example");
  view->m_nServerCo = 7;
  view->m_nServerUidx = 42;
  view->m_strServerToken = "t&k=1";
  view->m_strBrokerIdQuery = u"uid2=a+b";
  host_.Clear();
  view->OpenMemberPage();
  auto pages = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].t1, u"정보 변경/전문가 신청 등 : /boss 님");
  const std::string url = U(pages[0].t2);
  EXPECT_EQ(url.rfind("https://api.example/stock/user_join", 0), 0u) << url;
  EXPECT_NE(url.find("?b2b=stock&rsp=html&co=7&agc=1&gdp="), std::string::npos) << url;
  EXPECT_NE(url.find("&uidx=42&tk=t%26k%3D1&uid2=a%2Bb"), std::string::npos) << url;
  EXPECT_EQ(url.find("&apk="), std::string::npos);
  view->OpenServerPage(u"원격", "stock/mystock", u"&m=1");
  pages = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(U(pages[1].t2).find("&apk="), std::string::npos);
  EXPECT_NE(U(pages[1].t2).find("&m=1"), std::string::npos);

  // A plain-text base never gets the token.
  std::free(view->m_pAppSetting->web_api_url);
  view->m_pAppSetting->web_api_url = HeapText(u"http://api.example");
  const size_t before = LogText(view).size();
  view->OpenMemberPage();
  EXPECT_EQ(host_.Find(VEXA_NOTI_MAIN_FRAME, 16).size(), 2u);
  EXPECT_NE(LogText(view).find(u"https", before), std::u16string::npos);
  EXPECT_EQ(LogText(view).find(u"t&k"), std::u16string::npos);
}

TEST_F(StockViewServicesTest, SettingsReloadClampsTheBuyRateAndSwitchesUploadsOn) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pStockCfgDlg, nullptr);
  const std::pair<int, int> rates[] = {{3, 10}, {25, 20}, {5, 5}, {20, 20}};
  for (const auto& [rate, expected] : rates) {
    view->m_stockOption.allowed_buy_price_rate = rate;
    view->ShowStockCfgDialog(TRUE, FALSE);
    EXPECT_EQ(view->m_stockOption.allowed_buy_price_rate, expected) << rate;
  }
  view->ShowStockCfgDialog(FALSE, FALSE);

  // The view's options record: a change marks it modified.
  view->m_stockOption.changed = 0;
  EXPECT_EQ(view->SetOptionText(&view->m_stockOption.buy_eq_flags, HeapNarrow("1;0"), 0, 1), 1);
  EXPECT_EQ(view->m_stockOption.changed, 2);
  EXPECT_EQ(view->SetOptionText(&view->m_stockOption.buy_eq_flags, HeapNarrow("1;0"), 0, 1), 0);
}

}  // namespace
