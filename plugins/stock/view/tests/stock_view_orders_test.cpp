// The view's buy rules, order tables, today's orders, log window and
// trade-log backup on the fake broker with a manual clock.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "order_tables.h"
#include "platform/base/format.h"
#include "stock_list_records.h"
#include "stock_view_fixture.h"
#include "trade_events.h"
#include "varnock/stock_records.h"

namespace {

using talvoro_test::StockViewBrokerTest;
using talvoro_test::U;

// 2024-03-10 10:00:00 local time (UTC+9).
constexpr int64_t kMarch10 = 1710032400000LL;
constexpr int kUser = 12;

class StockViewOrdersTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(view_->m_pDataDb, nullptr);
    ASSERT_NE(view_->m_pLoginInfo, nullptr);
    view_->m_pLoginInfo->user_idx = kUser;
    view_->m_requests.m_bConnected = 1;
    clock_->SetNowUnixMs(kMarch10);
  }
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    StockViewBrokerTest::TearDown();
  }
  void Exec(const std::string& sql) {
    std::lock_guard<std::mutex> lock(view_->m_csDataDb);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(view_->m_pDataDb, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " " << sql;
  }
  int64_t Count(const std::string& sql) {
    std::lock_guard<std::mutex> lock(view_->m_csDataDb);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(view_->m_pDataDb, sql.c_str(), -1, &st, nullptr);
    const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }
  void Order(const char* date, const char* code, double qty, double money, int simulation, int autoTrade = 1,
             int user = kUser) {
    char sql[400];
    std::snprintf(sql, sizeof sql,
                  "insert into WX_STOCK_ORDER (base_date, code, user_idx, buy_cnt, invest_money, is_simulation, "
                  "is_auto_trade, buy_or_sell) values ('%s', '%s', %d, %f, %f, %d, %d, 1)",
                  date, code, user, qty, money, simulation, autoTrade);
    Exec(sql);
  }
  // A stock of the main map with a name.
  Stock_s* Stock(const char16_t* code, const char16_t* name = nullptr) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    if (stock && name && !stock->name) {
      const std::u16string text(name);
      stock->name = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
      std::memcpy(stock->name, text.data(), text.size() * sizeof(char16_t));
    }
    return stock;
  }
  // The log edit keeps a line end as one character.
  std::string Log() const {
    std::string text = U(LogText());
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
  std::u16string LogText() const {
    const int n = view_->m_wndLog.GetWindowTextLength();
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    view_->m_wndLog.GetWindowText(text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
  }
  static std::string Read(const std::u16string& path) {
    std::ifstream in(platform::WideToUtf8(path), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::string Unix(const std::u16string& path) {
    std::string p = platform::WideToUtf8(path);
    for (char& c : p)
      if (c == '\\') c = '/';
    return p;
  }
  CStockView* view_ = nullptr;
};

// ---- buy slots, limits, rise levels ----

TEST_F(StockViewOrdersTest, SlotFlagsFollowTheirWindows) {
  stock_option_s& o = view_->m_stockOption;
  o.buy_start_time = 900;
  o.buy_end_time = 1530;
  o.eq_buy_start_time1 = o.eq_buy_end_time1 = 0;
  o.eq_buy_start_time2 = o.eq_buy_end_time2 = 0;
  o.eq_buy_start_time3 = 1000;
  o.eq_buy_end_time3 = 0;
  o.eq_buy_start_time4 = -1;
  o.eq_buy_end_time4 = 0;
  struct Case {
    int hhmm;
    BYTE slot2, slot3, slot4;
  } cases[] = {{900, 1, 0, 0}, {959, 1, 0, 0}, {1000, 1, 1, 0}, {1529, 1, 1, 0}, {1530, 0, 0, 0}, {859, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(view_->UpdateConditionTimeFlags(c.hhmm), c.slot4) << c.hhmm;
    EXPECT_EQ(view_->m_bSlotActiveNow[1], c.slot2) << c.hhmm;
    EXPECT_EQ(view_->m_bSlotActiveNow[2], c.slot3) << c.hhmm;
    EXPECT_EQ(view_->m_bSlotActiveNow[3], c.slot4) << c.hhmm;
  }
  // -1: the clock's 10:00.
  o.eq_buy_start_time4 = 1000;
  EXPECT_EQ(view_->UpdateConditionTimeFlags(-1), 1);
  o.eq_buy_start_time4 = 1001;
  EXPECT_EQ(view_->UpdateConditionTimeFlags(-1), 0);
}

TEST_F(StockViewOrdersTest, SlotMoneyLimit) {
  stock_option_s& o = view_->m_stockOption;
  o.buy_eq_cnt_max = 4;
  for (int i = 0; i < 4; ++i) o.buy_eq_num[i] = -1;
  o.buy_eq_num[1] = 5;
  o.buy_start_time = 900;
  o.buy_end_time = 1530;
  o.eq_buy_start_time2 = o.eq_buy_end_time2 = 0;
  view_->UpdateConditionTimeFlags(1000);
  int slot = -1;
  double amount = -1;
  std::u16string error;
  // No slot holds the condition: 0, no message.
  EXPECT_EQ(view_->CheckConditionBuyLimit(6, -1, &slot, &amount, &error), 0);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(slot, -1);
  // A limit of 0: none.
  o.eq_buy_money_amount[1] = 0;
  view_->m_llSlotBoughtWon[1] = 50000000;
  EXPECT_EQ(view_->CheckConditionBuyLimit(5, -1, &slot, &amount, &error), 1);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(amount, 0);
  // 1,000,000 spent of 1,000,000: refused with the text.
  o.eq_buy_money_amount[1] = 1000000;
  view_->m_llSlotBoughtWon[1] = 1000000;
  view_->m_dSlotBought[1] = 1000000;
  slot = -1;
  EXPECT_EQ(view_->CheckConditionBuyLimit(5, -1, &slot, &amount, &error), 0);
  EXPECT_EQ(U(error), "매수 금액초과(1000000.000000 >= 1000000.000000)");
  EXPECT_EQ(slot, -1);
  // 999,999 spent passes, the limit truncated.
  o.eq_buy_money_amount[1] = 1000000.75;
  view_->m_llSlotBoughtWon[1] = 999999;
  view_->m_dSlotBought[1] = 999999;
  EXPECT_EQ(view_->CheckConditionBuyLimit(5, -1, &slot, &amount, &error), 1);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(amount, 1000000);
  // Outside its window the slot answers 0 without a message.
  view_->UpdateConditionTimeFlags(1530);
  EXPECT_EQ(view_->CheckConditionBuyLimit(5, -1, nullptr, nullptr, &error), 0);
  EXPECT_TRUE(error.empty());
}

TEST_F(StockViewOrdersTest, RiseLevelsFromTheSetting) {
  const std::u16string key = StockProfileKey(u"Stock-RiseLevels", 1);
  Stock_s* stock = view_->m_stocks.AddStock(u"005930");
  ASSERT_NE(stock, nullptr);
  double threshold = 0;
  EXPECT_EQ(view_->GetRiseLevel(nullptr, &threshold), -1);
  EXPECT_EQ(threshold, -100.0);

  // Without a setting: the ascending defaults.
  view_->LoadRiseLevels();
  for (int i = 0; i < talvoro::kRiseLevelCount; ++i)
    EXPECT_EQ(+view_->m_riseLevels[i].threshold, talvoro::kDefaultRiseThresholds[i]);

  platform::AppProfile().WriteProfileString(STOCK_PROFILE_SECTION, key.c_str(), u"0.5;1;1.5;2;3;4;6;8;12;30");
  view_->LoadRiseLevels();
  stock->entry_rate = 1;
  stock->rate = 4;  // d = 3: equal to level 4's threshold, level 3 reached
  EXPECT_EQ(view_->GetRiseLevel(stock, &threshold), 3);
  EXPECT_EQ(threshold, 2);
  stock->rate = 31.5;
  EXPECT_EQ(view_->GetRiseLevel(stock, &threshold), 9);
  EXPECT_EQ(threshold, 30);
  stock->rate = 1.5;  // d = 0.5: none
  EXPECT_EQ(view_->GetRiseLevel(stock, &threshold), -1);
  EXPECT_EQ(threshold, -100.0);

  // A bad setting: the defaults, and the view log says so.
  platform::AppProfile().WriteProfileString(STOCK_PROFILE_SECTION, key.c_str(), u"9;8;7;6;5;4;3;2;1;0");
  view_->LoadRiseLevels();
  for (int i = 0; i < talvoro::kRiseLevelCount; ++i)
    EXPECT_EQ(+view_->m_riseLevels[i].threshold, talvoro::kDefaultRiseThresholds[i]);
  EXPECT_NE(Log().find("상승 단계 설정값 오류"), std::string::npos) << Log();
  platform::AppProfile().WriteProfileString(STOCK_PROFILE_SECTION, key.c_str(), u"");
}

// ---- the order form ----

TEST_F(StockViewOrdersTest, SetOrderForm) {
  korvath::testing::MessageBoxes boxes;
  EXPECT_EQ(view_->SetOrderForm(u"999999", 1, 3, 0, nullptr, 1), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.Last()), "종목을 선택해 주세요");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_EQ(view_->SetOrderForm(u"999999", 1, 3, 0, nullptr, 0), nullptr);
  EXPECT_EQ(boxes.shown.size(), 1u);

  Stock_s* stock = Stock(u"000001", u"종목000001");
  ASSERT_NE(stock, nullptr);
  stock->price = 12345.6;
  // The code is taken as given: with the market prefix it is not found.
  EXPECT_EQ(view_->SetOrderForm(u"A000001", 2, 3, 0, nullptr, 0), nullptr);
  broker_.calls.clear();
  StockTrade_s entry{};
  EXPECT_EQ(view_->SetOrderForm(u"000001", 2, 7.9, 11000, &entry, 1), stock);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(U(boxes.LastCaption()), "INFORMATION");
  EXPECT_EQ(U(boxes.Last()),
            "우측 주문창에서 주문 가격및 수량이 입력되었습니다.\n-------\n종목 : 종목000001(000001)\n가격 : 12346원\n"
            "수량 : 7주\n-------\n종목 및 수량을 다시 한번 확인해 주세요.\n\n분할 주문을 하시면, 더 유익합니다.\n(분할 "
            "주문시 취소 가능)");
  COrderDlg* panel = view_->m_pOrderDlg;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_pOrderStock, stock);
  EXPECT_EQ(panel->m_nOrderSide, 2);
  EXPECT_EQ(U(panel->m_strCode), "000001");
  EXPECT_EQ(U(panel->m_strOrderName), "종목000001");
  EXPECT_EQ(panel->m_nOrderQuantity, 7);
  EXPECT_EQ(panel->m_nOrderPrice, 12345);
  EXPECT_EQ(panel->m_pOrderEntry, &entry);
  EXPECT_EQ(panel->m_dOrderReferencePrice, 11000);
  // Not frozen: the basic information on screen 7712.
  auto requests = broker_.CallsOf("CommRqData");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(U(requests[0].Arg(1)), "OPT10001");
  EXPECT_EQ(U(requests[0].Arg(3)), "7712");
  EXPECT_EQ(view_->m_wndOrderTab.GetCurSel(), 0);

  // Frozen: no request; without inform no box.
  stock->frozen = 1;
  broker_.calls.clear();
  EXPECT_EQ(view_->SetOrderForm(u"000001", 1, 1, 0, nullptr, 0), stock);
  EXPECT_TRUE(broker_.CallsOf("CommRqData").empty());
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(panel->m_nOrderSide, 1);
}

TEST_F(StockViewOrdersTest, TheRowOrderButtonFillsTheOrderPanel) {
  korvath::testing::MessageBoxes boxes;
  Stock_s* stock = Stock(u"000009", u"종목000009");
  ASSERT_NE(stock, nullptr);
  stock->price = 9100;
  auto* row = new CStockTradeResultRecord('1', 1, 1, 0, 2, u"000009", u"종목000009", u"", 0, 0, 0, 0, 100, -100, 5, 2,
                                          0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, nullptr, 0);
  view_->m_wndOrderList.AddRecord(row);
  row->SetNumberValue(talvoro::kTradeCellHeldQty, 12);
  row->SetNumberValue(talvoro::kTradeCellAvgPrice, 9000);
  view_->m_wndOrderList.Populate();
  CXTPReportRow* shown = nullptr;
  CXTPReportRows* rows = view_->m_wndOrderList.GetRows();
  for (int i = 0; i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() == static_cast<CXTPReportRecord*>(row)) shown = rows->GetAt(i);
  ASSERT_NE(shown, nullptr);
  XTP_NM_REPORTITEMCONTROL nm{};
  nm.hdr.idFrom = IDC_STOCK_ORDER_LIST;
  nm.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
  nm.pRow = shown;
  nm.pColumn = view_->m_wndOrderList.GetColumns()->Find(talvoro::kTradeCellName);
  ASSERT_NE(nm.pColumn, nullptr);
  CXTPReportRecordItemControls* buttons = row->GetItem(talvoro::kTradeCellName)->GetItemControls();
  ASSERT_GE(buttons->GetSize(), 2);
  // "정보" is not the order button.
  nm.pItemControl = buttons->GetAt(0);
  LRESULT result = 1;
  EXPECT_FALSE(view_->OnGridNotify(0, reinterpret_cast<LPARAM>(&nm), &result));
  nm.pItemControl = buttons->GetAt(1);
  EXPECT_TRUE(view_->OnGridNotify(0, reinterpret_cast<LPARAM>(&nm), &result));
  EXPECT_EQ(result, 0);
  COrderDlg* panel = view_->m_pOrderDlg;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_pOrderStock, stock);
  EXPECT_EQ(panel->m_nOrderSide, 1);  // a buy from the order list
  EXPECT_EQ(panel->m_nOrderQuantity, 12);
  EXPECT_EQ(panel->m_dOrderReferencePrice, 9000);
  EXPECT_EQ(U(boxes.LastCaption()), "INFORMATION");
}

// ---- the order tables ----

TEST_F(StockViewOrdersTest, TheViewCreatesBothTables) {
  for (const char* table : {"WX_STOCK_ORDER", "WX_STOCK_ORDER_A"}) {
    EXPECT_EQ(Count(std::string("select count(*) from pragma_table_info('") + table + "')"), talvoro::kOrderColumnCount)
        << table;
    EXPECT_EQ(Count(std::string("select cid from pragma_table_info('") + table + "') where name = 'auto_eq_name'"),
              talvoro::kOrderColumnCount - 1);
  }
  // The order writer's rows go into the full layout.
  const int idx = view_->InsertOrderRow(0, 1, u"005930", 70000, 3, 3, 1, 70000, 0, 0, -3, 2, 0.5, 0.7, 0, 1, 4, "조건");
  EXPECT_GT(idx, 0);
  EXPECT_EQ(Count("select buy_cnt from WX_STOCK_ORDER where code = '005930'"), 3);
}

TEST_F(StockViewOrdersTest, TodaysOrders) {
  Order("2024-03-04", "000001", 1, 100, 0);
  Order("2024-03-05", "000002", 1, 100, 0);
  Order("2024-03-05", "000003", 1, 100, 1);
  Order("2024-03-06", "000004", 1, 100, 0);
  Order("2024-03-10", "000005", 3.7, 30000.9, 0);
  Order("2024-03-10", "000005", 2, 20000.5, 0);
  Order("2024-03-10", "000006", 1, 1000, 1);      // simulated only
  Order("2024-03-10", "000007", 4, 40000, 0, 0);  // a manual buy: marked, not summed
  Order("2024-03-10", "000008", 5, 5000, 0, 1, kUser + 1);
  Stock_s* s5 = Stock(u"000005");
  Stock_s* s6 = Stock(u"000006");
  Stock_s* s7 = Stock(u"000007");
  Stock(u"000008");
  ASSERT_TRUE(s5 && s6 && s7);
  s6->today_bought_qty = 99;
  std::u16string codes;
  int count = -1;
  EXPECT_EQ(view_->LoadTodayOrders(-5, &codes, &count), 1);
  // Up to and including 2024-03-05 are gone.
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER where base_date <= '2024-03-05'"), 0);
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER where base_date = '2024-03-06'"), 1);
  EXPECT_EQ(s5->today_bought_qty, 5);
  EXPECT_EQ(s5->today_invested, 50000);
  EXPECT_EQ(s6->today_bought_qty, 99);  // untouched
  EXPECT_EQ(s7->today_bought_qty, 0);
  EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 50000);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(U(codes) == "000005.000007" || U(codes) == "000007.000005") << U(codes);
  EXPECT_EQ(s5->buy_found_time.wYear, 2024);
  EXPECT_EQ(s5->buy_found_time.wMonth, 3);
  EXPECT_EQ(s5->buy_found_time.wDay, 10);
  EXPECT_EQ(s6->buy_found_time.wYear, 0);

  // A positive count of days deletes nothing; without a user nothing is read.
  EXPECT_EQ(view_->LoadTodayOrders(1, nullptr, nullptr), 1);
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER"), 6);
  view_->m_pLoginInfo->user_idx = 0;
  count = -1;
  EXPECT_EQ(view_->LoadTodayOrders(-5, nullptr, &count), 0);
  EXPECT_EQ(count, -1);
}

// The codes loaded at the connection: today's orders are read, five days kept.
TEST_F(StockViewOrdersTest, TheConnectionReadsTodaysOrders) {
  Order("2024-03-05", "000001", 1, 100, 0);
  Order("2024-03-06", "000001", 1, 100, 0);
  Order("2024-03-10", "000002", 2, 2000, 0);
  view_->m_requests.m_nCodeCount = 0;
  view_->m_dwBrokerFlags = 0;
  broker_.connect_state = 1;
  view_->HandleConnection();
  ASSERT_GT(view_->m_requests.m_nCodeCount, 100);
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER where base_date = '2024-03-05'"), 0);
  EXPECT_EQ(Count("select count(*) from WX_STOCK_ORDER"), 2);
  Stock_s* stock = view_->m_stocks.FindStock(u"000002", false, false);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->today_bought_qty, 2);
  EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 2000);
}

TEST_F(StockViewOrdersTest, AHundredCodesAreMarked) {
  Exec("BEGIN");
  for (int i = 1; i <= 101; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", i);
    Order("2024-03-10", code, 1, 1000, 0);
    Stock(platform::Utf8ToWide(code).c_str());
  }
  Exec("COMMIT");
  std::u16string codes;
  int count = 0;
  EXPECT_EQ(view_->LoadTodayOrders(1, &codes, &count), 1);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), u'.'), 99);
  int marked = 0;
  for (int i = 1; i <= 101; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "%06d", i);
    Stock_s* s = view_->m_stocks.FindStock(platform::Utf8ToWide(code).c_str(), false, false);
    ASSERT_NE(s, nullptr);
    if (s->buy_found_time.wYear == 2024) ++marked;
  }
  EXPECT_EQ(marked, 100);
  EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 101000);
}

TEST_F(StockViewOrdersTest, UnknownTotalsCloseTheBuyLimits) {
  stock_option_s& o = view_->m_stockOption;
  o.buy_eq_cnt_max = 4;
  o.buy_eq_num[0] = 3;
  o.eq_buy_money_amount[0] = 0;
  view_->UpdateConditionTimeFlags(1000);
  ASSERT_EQ(view_->CheckConditionBuyLimit(3, -1, nullptr, nullptr, nullptr), 1);
  view_->m_llTodayBoughtWon = 5;
  Exec("drop table WX_STOCK_ORDER");
  EXPECT_EQ(view_->LoadTodayOrders(-5, nullptr, nullptr), -1);
  EXPECT_EQ(view_->m_nTodayTotalsUnknown.load(), 1);
  EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 5);
  const std::string log = Log();
  EXPECT_NE(log.find("지난 주문 기록 삭제 실패 (no such table: WX_STOCK_ORDER)"), std::string::npos) << log;
  EXPECT_NE(log.find("금일 매수 합계 읽기 실패"), std::string::npos) << log;
  std::u16string error;
  EXPECT_EQ(view_->CheckConditionBuyLimit(3, -1, nullptr, nullptr, &error), 0);
  EXPECT_FALSE(error.empty());
  // The tables back: the next reading opens the limits again.
  EXPECT_EQ(view_->EnsureOrderTables(), 1);
  EXPECT_EQ(view_->LoadTodayOrders(-5, nullptr, nullptr), 1);
  EXPECT_EQ(view_->m_nTodayTotalsUnknown.load(), 0);
  EXPECT_EQ(view_->m_llTodayBoughtWon.load(), 0);
  EXPECT_EQ(view_->CheckConditionBuyLimit(3, -1, nullptr, nullptr, nullptr), 1);
}

// ---- the log window ----

TEST_F(StockViewOrdersTest, LogWindowLines) {
  view_->m_wndLog.SetWindowText(u"");
  EXPECT_EQ(view_->AppendLogText(u"abc", 0, 0, 3), 1);
  EXPECT_EQ(Log(), "10:00:00.000 abc\n");
  view_->m_wndLog.SetWindowText(u"");
  view_->AppendLogText(u"abc", 0, 0, 0);
  EXPECT_EQ(view_->m_wndLog.GetWindowTextLength(), 3);
  EXPECT_EQ(Log(), "abc");
  view_->AppendLogText(u"defgh", 2, 0, 1);
  EXPECT_EQ(Log(), "abcde\n");
  // Nothing for an empty or null text.
  view_->AppendLogText(u"", 0, 0, 3);
  view_->AppendLogText(nullptr, 0, 0, 3);
  EXPECT_EQ(Log(), "abcde\n");
  // The old forms are the same lines.
  view_->AppendLogText(std::u16string(u"x"), true);
  view_->AppendLog(u"y");
  EXPECT_EQ(Log(), "abcde\n10:00:00.000 x\ny");
  // A view that stops running logs nothing more.
  view_->m_bRunning = 0;
  view_->AppendLogText(u"late", 0, 0, 1);
  view_->m_bRunning = 1;
  EXPECT_EQ(Log(), "abcde\n10:00:00.000 x\ny");
}

TEST_F(StockViewOrdersTest, LogWindowRestartsPastItsLimit) {
  view_->m_wndLog.SetWindowText(std::u16string(4100, u'z').c_str());
  view_->AppendLogText(u"next", 0, 0, 1);
  EXPECT_EQ(Log(), "next\n");
  // Below the limit lines are added.
  view_->m_wndLog.SetWindowText(std::u16string(4095, u'z').c_str());
  view_->AppendLogText(u"more", 0, 0, 0);
  EXPECT_EQ(view_->m_wndLog.GetWindowTextLength(), 4099);
  view_->AppendLogText(u"again", 0, 0, 2);
  EXPECT_EQ(Log(), "10:00:00.000 again");
}

// ---- the trade log's backup ----

TEST_F(StockViewOrdersTest, TradeLogBackup) {
  // The view's start wrote today's log already: without it, no backup.
  view_->CloseLogFiles();
  const std::u16string started = view_->m_tradeLogFile.Path();
  if (!started.empty()) std::remove(Unix(started).c_str());
  std::u16string name = u"unset";
  EXPECT_EQ(view_->BackupTradeLog(&name), 0);
  EXPECT_EQ(U(name), "unset");
  if (!started.empty()) {
    EXPECT_FALSE(talvoro_test::Exists(Unix(started) + ".bak"));
  }
  talvoro::trade_log_line_s line;
  line.kind = 11;
  line.kind_text = talvoro::kTradeEventFillText;
  line.description = u"005930";
  EXPECT_EQ(view_->WriteTradeLog(line), 0);
  const std::u16string path = view_->m_tradeLogFile.Path();
  ASSERT_FALSE(path.empty());
  // An older backup is replaced.
  {
    std::ofstream old(Unix(path) + ".bak", std::ios::binary);
    old << "old";
  }
  EXPECT_NE(view_->BackupTradeLog(&name), 0);
  EXPECT_EQ(U(name), U(path) + ".bak");
  EXPECT_FALSE(view_->m_tradeLogFile.IsOpen());
  const std::string copy = Read(platform::Utf8ToWide(Unix(name)));
  EXPECT_EQ(copy, Read(platform::Utf8ToWide(Unix(path))));
  EXPECT_NE(copy.find("체결내역"), std::string::npos);
  // The log goes on after the backup.
  EXPECT_EQ(view_->WriteTradeLog(line), 0);
  EXPECT_GT(Read(platform::Utf8ToWide(Unix(path))).size(), copy.size());
  // The file gone: 0.
  view_->CloseLogFiles();
  std::remove(Unix(path).c_str());
  EXPECT_EQ(view_->BackupTradeLog(nullptr), 0);
}

}  // namespace
