// The condition-search panel of the view on the fake broker: the formula list
// (load request, list event, name list), real-time IN and OUT with prices,
// one-time result lists of the panel's screen, the hit map, the rows, the
// registrations that go with a stock, and the broker's bad texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "real_add_dlg.h"
#include "records/filtered_stock_record.h"
#include "stock_view_fixture.h"

namespace talvoro_test {
namespace {

class StockViewHitsTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    ScriptLogin();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    panel_ = view_->m_pRealAddDlg;
    ASSERT_NE(panel_, nullptr);
    samsung_ = view_->m_stocks.AddStock(u"005930");
    hynix_ = view_->m_stocks.AddStock(u"000660");
    broker_.condition_names = u"0^가격상승;1^ 거래량 급증;";
    broker_.condition_ver_message = u"조건검색식 수신";
    ASSERT_EQ(panel_->RequestConditionList(), 1);
    broker_.Deliver();
    ASSERT_EQ(panel_->m_mapConditionNames.size(), 2u);
    broker_.calls.clear();
  }

  std::u16string LogText() const {
    const int n = view_->m_wndLog.GetWindowTextLength();
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    view_->m_wndLog.GetWindowText(text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
  }
  bool Logged(const char16_t* text) const { return LogText().find(text) != std::u16string::npos; }
  int Rows() const { return panel_->m_wndReport.GetRecords()->GetCount(); }
  void In(const std::u16string& code, const std::u16string& name) {
    broker_.RaiseRealCondition(code, u"I", name, u"000");
    broker_.Deliver();
  }
  void Out(const std::u16string& code, const std::u16string& name) {
    broker_.RaiseRealCondition(code, u"D", name, u"000");
    broker_.Deliver();
  }

  CStockView* view_ = nullptr;
  CRealAddDlg* panel_ = nullptr;
  Stock_s* samsung_ = nullptr;
  Stock_s* hynix_ = nullptr;
};

TEST_F(StockViewHitsTest, TheFormulaListGivesTheMapsAndStartsTheSearchesLater) {
  EXPECT_EQ(panel_->m_mapConditionNames.at(u"가격상승"), 1);
  EXPECT_EQ(panel_->m_mapConditionNames.at(u"거래량 급증"), 2);
  EXPECT_EQ(U(panel_->m_mapConditionNumbers.at(2)), "거래량 급증");
  EXPECT_EQ(U(std::u16string(view_->m_wndLowerTab.GetItem(0)->GetCaption())), "실시간 EQ(키움증권용 2개)");

  // The column of the condition number takes one caption per entry read.
  if (!panel_->m_wndReport.GetColumns()->Find(talvoro::kFilteredCellKind))
    panel_->m_wndReport.AddColumn(new CXTPReportColumn(talvoro::kFilteredCellKind, u"구분", 40));
  broker_.condition_names = u"0^가격상승;1^ 거래량 급증;4^가격상승;";
  ASSERT_EQ(panel_->RequestConditionList(), 1);
  broker_.Deliver();
  CXTPReportRecordItemConstraints* captions =
      panel_->m_wndReport.GetColumns()->Find(talvoro::kFilteredCellKind)->GetEditOptions()->GetConstraints();
  ASSERT_EQ(captions->GetCount(), 3);
  EXPECT_EQ(U(std::u16string(captions->GetAt(1)->m_strConstraint)), "거래량 급증");
  EXPECT_EQ(captions->GetAt(2)->m_dwData, 5u);
  EXPECT_EQ(panel_->m_mapConditionNames.size(), 2u);

  // Timer 2 starts the configured searches 1.5 s after the list.
  const std::u16string slotNames = u"가격상승";
  auto* names = static_cast<char16_t*>(std::calloc(slotNames.size() + 1, sizeof(char16_t)));
  std::copy(slotNames.begin(), slotNames.end(), names);
  view_->m_stockOption.buy_eq_names = names;  // the options free it
  view_->m_stockOption.buy_eq_num[0] = 1;
  view_->m_requests.m_bConnected = 1;
  panel_->LoadConditionList(1, u"");
  AdvanceMs(1400);
  EXPECT_TRUE(broker_.CallsOf("SendCondition").empty());
  AdvanceMs(200);
  EXPECT_FALSE(broker_.CallsOf("SendCondition").empty());

  // A failed load leaves the maps as they were.
  EXPECT_EQ(panel_->LoadConditionList(0, u"서버 오류"), 0);
  EXPECT_TRUE(Logged(u"사용자 조건읽기 실패 : [0 : 서버 오류]")) << U(LogText());
  EXPECT_EQ(panel_->m_mapConditionNames.size(), 2u);
}

TEST_F(StockViewHitsTest, InAndOutOfTwoFormulas) {
  std::memcpy(samsung_->nation, "KRXYZ", 5);  // a full field without its NUL
  In(u"005930^71200", u"가격상승");
  EXPECT_DOUBLE_EQ(samsung_->price, 71200);  // set before the row is made
  ASSERT_EQ(panel_->m_mapHits.count(u"005930"), 1u);
  ASSERT_NE(samsung_->watch_row, nullptr);
  auto* row = static_cast<CFilteredStockRecord*>(samsung_->watch_row);
  EXPECT_EQ(row->m_pStock, samsung_);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kFilteredCellPrice), 71200);
  EXPECT_EQ(row->GetOptionsValue(talvoro::kFilteredCellKind), 1u);
  EXPECT_EQ(U(std::u16string(row->GetTextValue(talvoro::kFilteredCellCountry))), "KRXYZ");
  EXPECT_EQ(samsung_->cond_event_flags, 0x21000);
  EXPECT_EQ(samsung_->cond_slot, 0);
  EXPECT_EQ(samsung_->cond_buy_slot_number, 1);
  EXPECT_EQ(samsung_->buy_slot_rows[0], row);
  EXPECT_EQ(panel_->m_nHitCount, 1);
  EXPECT_EQ(U(panel_->m_strHitText).substr(0, 7), "005930:");

  In(u"005930", u"거래량 급증");  // the same row, a second slot
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(samsung_->buy_slots_matched, 2);
  EXPECT_EQ(samsung_->cond_slot, 1);
  EXPECT_EQ(row->GetOptionsValue(talvoro::kFilteredCellKind), 2u);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kFilteredCellEqCount), 2);
  EXPECT_EQ(panel_->m_nHitCount, 1);

  // Still in the second formula: the stock stays.
  Out(u"005930", u"가격상승");
  EXPECT_EQ(samsung_->cond_event_flags, 0x11000);
  EXPECT_EQ(samsung_->buy_slots_matched, 1);
  EXPECT_EQ(panel_->m_mapHits.size(), 1u);
  EXPECT_EQ(Rows(), 1);

  // Out of all: row, hit entry and real-time registration go.
  Out(u"005930", u"거래량 급증");
  EXPECT_TRUE(panel_->m_mapHits.empty());
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(samsung_->watch_row, nullptr);
  EXPECT_EQ(panel_->m_nHitCount, 0);
  ASSERT_EQ(broker_.CallsOf("SetRealRemove").size(), 1u);
  EXPECT_EQ(broker_.CallsOf("SetRealRemove")[0].args, (std::vector<std::u16string>{u"9999", u"005930"}));

  // An interest stock keeps its registration.
  view_->SetInterestStock(u"000660", 1, nullptr, 0);
  In(u"000660", u"가격상승");
  Out(u"000660", u"가격상승");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(broker_.CallsOf("SetRealRemove").size(), 1u);
}

TEST_F(StockViewHitsTest, ResultListsOfThePanelsScreenOnly) {
  broker_.RaiseTrCondition(u"0101", u"005930;000660;", u"가격상승", 0, 0);
  broker_.Deliver();
  EXPECT_TRUE(panel_->m_mapHits.empty());

  In(u"000660", u"거래량 급증");
  samsung_->entry_events = 5;
  broker_.RaiseTrCondition(u"9999", u" 005930^71200 ;000660^150000;999999;;", u"가격상승", 0, 0);
  broker_.Deliver();
  EXPECT_EQ(panel_->m_mapHits.size(), 2u);
  EXPECT_EQ(Rows(), 2);  // the stock already there gets no second row
  EXPECT_DOUBLE_EQ(samsung_->price, 71200);
  EXPECT_DOUBLE_EQ(hynix_->price, 150000);  // its price is still taken
  EXPECT_EQ(samsung_->entry_events, 1);     // a result list counts from 1
  auto* row = static_cast<CFilteredStockRecord*>(samsung_->watch_row);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetNumberValue(talvoro::kFilteredCellIndex), 1);  // condition index + 1

  // Rows of a result list show after one populate.
  const int populates = panel_->m_nPopulates;
  gelphin_test::Pump();
  EXPECT_EQ(panel_->m_nPopulates, populates + 1);
  EXPECT_EQ(ShownCodes(panel_).size(), 2u);
}

TEST_F(StockViewHitsTest, BadBrokerTextsChangeNothingOrAreSkippedWithALogLine) {
  struct Case {
    std::u16string code, type, name;
    const char16_t* logged;  // null: no line
  } cases[] = {
      {u"005930123456789012345^100", u"I", u"가격상승", u"너무 긴 종목코드"},
      {u"999999", u"I", u"가격상승", nullptr},  // an unknown stock
      {u"005930", u"I", u"없는식", nullptr},    // an unknown formula
      {u"005930", u"", u"가격상승", nullptr},
      {u"005930", u"X", u"가격상승", nullptr},
      {u"", u"I", u"가격상승", nullptr},
      {u"005930", u"I", u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.code) + "/" + U(c.type) + "/" + U(c.name));
    broker_.RaiseRealCondition(c.code, c.type, c.name, u"000");
    broker_.Deliver();
    EXPECT_TRUE(panel_->m_mapHits.empty());
    EXPECT_EQ(samsung_->cond_event_flags, 0);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << U(LogText());
    }
  }
  EXPECT_EQ(panel_->m_nInEvent, 0);

  // A price that is not a number leaves the price; the IN counts.
  samsung_->price = 70000;
  In(u"005930^71a00", u"가격상승");
  EXPECT_DOUBLE_EQ(samsung_->price, 70000);
  EXPECT_EQ(samsung_->entry_events, 1);

  // Over-long entries of a result list and of the formula list.
  broker_.RaiseTrCondition(u"9999", std::u16string(100, u'1') + u";000660", u"가격상승", 0, 0);
  broker_.Deliver();
  EXPECT_TRUE(Logged(u"너무 긴 항목 1개"));
  EXPECT_EQ(panel_->m_mapHits.count(u"000660"), 1u);
  broker_.condition_names = u"2^" + std::u16string(298, u'식') + u";3^돌파;";
  ASSERT_EQ(panel_->RequestConditionList(), 1);
  broker_.Deliver();
  EXPECT_EQ(panel_->m_mapConditionNames.size(), 1u);
  EXPECT_EQ(panel_->m_mapConditionNames.count(u"돌파"), 1u);
}

TEST_F(StockViewHitsTest, ABurstOfEventsIsPopulatedOnce) {
  gelphin_test::Pump();
  const int populates = panel_->m_nPopulates;
  for (int i = 0; i < 50; ++i) {
    In(u"005930", u"가격상승");
    Out(u"005930", u"가격상승");
  }
  In(u"000660", u"가격상승");
  EXPECT_EQ(panel_->m_nPopulates, populates);  // nothing yet: the populate waits for the UI turn
  gelphin_test::Pump();
  EXPECT_EQ(panel_->m_nPopulates, populates + 1);
  gelphin_test::Pump();
  EXPECT_EQ(panel_->m_nPopulates, populates + 1);
  EXPECT_EQ(ShownCodes(panel_), (std::vector<std::string>{"000660"}));
  EXPECT_EQ(samsung_->entry_events, 50);
  EXPECT_EQ(samsung_->exit_events, 50);
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST_F(StockViewHitsTest, StocksForgetTheRowsOfAPanelThatGoes) {
  In(u"005930", u"가격상승");
  ASSERT_NE(samsung_->watch_row, nullptr);
  ASSERT_NE(samsung_->buy_slot_rows[0], nullptr);
  view_->DestroyOwnedWindows();
  EXPECT_EQ(view_->m_pRealAddDlg, nullptr);
  EXPECT_EQ(samsung_->watch_row, nullptr);
  EXPECT_EQ(samsung_->buy_slot_rows[0], nullptr);
  // The view's price update finds no row to write.
  broker_.RaiseReal(u"005930", u"주식체결", {{10, u"+71500"}});
  broker_.Deliver();
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

// The automatic buyer's worker walks the hit map under the view's lock while
// the UI thread's events change it.
TEST_F(StockViewHitsTest, AWorkerReadsTheHitMapUnderTheViewsLockWhileEventsChangeIt) {
  std::vector<std::u16string> codes;
  for (int i = 0; i < 200; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%06d", 300000 + i);
    codes.emplace_back(code, code + 6);
    view_->m_stocks.AddStock(codes.back().c_str());
  }
  std::atomic<bool> stop{false};
  std::atomic<int64_t> walked{0};
  std::thread worker([&] {
    while (!stop) {
      CSingleLockGuard lock(view_);
      int64_t n = 0;
      for (const auto& [code, stock] : panel_->m_mapHits) {
        const int slot = stock->cond_slot;
        if (stock->code != code || (slot >= 0 && (slot > 3 || stock->buy_slot_cond[slot] <= 0))) n -= 1000000;
        ++n;
      }
      walked += n;
    }
  });
  for (int round = 0; round < 5; ++round)
    for (const std::u16string& code : codes) {
      In(code, u"가격상승");
      if (round % 2) Out(code, u"가격상승");
    }
  stop = true;
  worker.join();
  EXPECT_GE(walked.load(), 0);  // every stock walked had its own code and a held slot
  EXPECT_EQ(panel_->m_mapHits.size(), codes.size());
  EXPECT_EQ(Rows(), static_cast<int>(codes.size()));
}

}  // namespace
}  // namespace talvoro_test

namespace talvoro_test {
namespace {

TEST_F(StockViewHitsTest, InAndOutGoToTheRealTimeSearchLog) {
  view_->m_stockOption.log_write_on = 1;
  view_->m_nSearchLogDay = 0;
  view_->OpenRealtimeSearchLog();
  In(u"005930^71200", u"가격상승");
  Out(u"005930", u"가격상승");
  panel_->CloseLogFile();
  std::ifstream in(folder_ + "/logs/stock_realtime_search_20261229.csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  EXPECT_NE(log.find(",5,,\"가격상승\",IN/I,1,0,[005930],\"\",71200.000,0.000000%,0,0,0,0,0,"), std::string::npos)
      << log;
  EXPECT_NE(log.find(",6,1:0x11000:0x1000,\"가격상승\",OUT,\"0/0\",0,[005930],\"\",71200.000,0.000000%\r\n"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace talvoro_test
