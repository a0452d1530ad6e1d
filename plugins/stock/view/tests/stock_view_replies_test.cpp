// The stock view's TR replies: the dispatch, each reply kind and the holdings
// listing with its continuation, on the fake broker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run_setting.h"
#include "dialogs/order_dlg.h"
#include "stock_grid_values.h"
#include "stock_list_records.h"
#include "stock_view_fixture.h"
#include "varnock/stock_records.h"

namespace {

using korvath::testing::BrokerFields;
using korvath::testing::EventTiming;
using korvath::testing::TrPage;
using talvoro_test::StockViewBrokerTest;

std::u16string Num(long long v) { return platform::Utf8ToWide(std::to_string(v)); }

// A holdings line of the listing.
BrokerFields HoldingsLine(const std::u16string& code, int price, int quantity, int avg) {
  return {{u"종목번호", u"A" + code},         {u"현재가", u"-" + Num(price)},
          {u"보유수량", Num(quantity)},       {u"매입단가", Num(avg)},
          {u"매입금액", Num(avg * quantity)}, {u"신용구분", u"00"},
          {u"대출일", u"00000000"},           {u"매도수구분", u"2"}};
}

class StockViewRepliesTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    ASSERT_EQ(view_->m_requests.m_pControl, &broker_);
    view_->m_requests.m_nCodeCount = 3;
    view_->m_requests.m_strAccount = u"8012345611";
    view_->m_strAccountLast4 = u"5611";
    for (const char16_t* code : {u"000001", u"000002", u"000003"}) stocks_.push_back(view_->m_stocks.AddStock(code));
    view_->m_arEvents.clear();
  }
  // Raises one reply and delivers it (and what it causes).
  void Reply(const std::u16string& tr, const std::u16string& rq, const TrPage& page,
             const std::u16string& prev = u"0") {
    broker_.RaiseTrData(u"7700", rq, tr, page, prev);
    broker_.Deliver();
  }
  int EventCount(const std::u16string& text) const {
    int n = 0;
    for (const auto& e : view_->m_arEvents) n += e.text == text;
    return n;
  }
  std::u16string Log() const { return view_->m_wndLog.GetWindowText(); }
  std::vector<int> HoldingsRequestFlags() const {
    std::vector<int> flags;
    for (const auto& r : broker_.requests)
      if (r.tr_code == u"OPW00018") flags.push_back(r.prev_next);
    return flags;
  }
  // A listing of `pages` pages of `rows` lines each, scripted and asked for.
  void RunListing(int pages, int rows) {
    std::vector<TrPage> script(static_cast<size_t>(pages));
    for (auto& page : script)
      for (int i = 0; i < rows; ++i) page.rows.push_back(HoldingsLine(u"000001", 1000, 1, 900));
    broker_.ScriptTr(u"OPW00018", u"거래내역요청", script);
    ASSERT_EQ(view_->m_requests.RequestAccountBalance(u"8012345611", 1, 1, 0), 0);
    broker_.Deliver();
  }

  CStockView* view_ = nullptr;
  std::vector<Stock_s*> stocks_;
};

TEST_F(StockViewRepliesTest, UnknownAndMiscasedRepliesAreIgnored) {
  TrPage page;
  page.single = {{u"종목코드", u"000001"}, {u"현재가", u"5000"}};
  page.rows = {{{u"종목코드", u"000001"}, {u"현재가", u"5000"}, {u"일자", u"20261229"}}};
  const size_t calls = broker_.calls.size();
  Reply(u"OPT99999", u"알수없는요청", page);
  Reply(u"OPT10081", u"주식일봉차트조회", page);  // TR codes compare exactly
  Reply(u"opw00001", u"예수금조회", page);
  Reply(u"opt10085", u"다중현재가 ", page);  // request names too
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 0);
  EXPECT_EQ(stocks_[0]->daily_count, 0);
  EXPECT_EQ(view_->m_dDeposit, 0);
  EXPECT_TRUE(view_->m_arEvents.empty());
  // Nothing was read of the replies.
  for (size_t i = calls; i < broker_.calls.size(); ++i) EXPECT_NE(broker_.calls[i].method, "GetCommData");
}

TEST_F(StockViewRepliesTest, BasicInformationFullAndShortForms) {
  TrPage page;
  page.single = {{u"종목코드", u"000001"}, {u"현재가", u"-70000"}, {u"등락율", u"-1.25"}, {u"전일대비", u"-900"},
                 {u"시가", u"71000"},      {u"고가", u"71500"},    {u"저가", u"69900"},   {u"PER", u"12.5"},
                 {u"PBR", u"1.5"},         {u"ROE", u"8.25"},      {u"거래량", u"777"}};
  Reply(u"OPT10001", u"주식기본정보요청", page);
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 70000);
  EXPECT_DOUBLE_EQ(stocks_[0]->per, 12.5);
  EXPECT_DOUBLE_EQ(stocks_[0]->roe, 8.25);
  EXPECT_EQ(stocks_[0]->tick_count, 0);
  // The same reply under another TR spelling is the short form; it shows in
  // the stock's market row.
  page.single[u"종목코드"] = u"000002";
  CStockRecord* row = talvoro::NewStockGridRecord(stocks_[1], 1);
  ASSERT_NE(row, nullptr);
  view_->m_wndMarketList.AddRecord(row);  // the list owns it
  stocks_[1]->grid_row = static_cast<CMyReportRecordBase*>(row);
  Reply(u"opt10001", u"주식기본정보", page);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellPer), 12);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellPbr), 1);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellRate), -1.25);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellPrice), 70000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kStockCellChange), -900);
  EXPECT_DOUBLE_EQ(stocks_[1]->price, 70000);
  EXPECT_DOUBLE_EQ(stocks_[1]->per, 12);
  EXPECT_DOUBLE_EQ(stocks_[1]->day_volume, 777);
  EXPECT_EQ(stocks_[1]->tick_count, 1);
  // A code the main map does not hold (exactly) changes nothing.
  page.single[u"종목코드"] = u"A000003";
  Reply(u"OPT10001", u"주식기본정보요청", page);
  EXPECT_DOUBLE_EQ(stocks_[2]->price, 0);
}

TEST_F(StockViewRepliesTest, MultiPricesUpdateKnownStocksAndFreeThePriceRequest) {
  view_->m_requests.m_bPriceFlags = 0x3;
  view_->m_requests.m_dwLastPriceRequestTick = 12345;
  const int rising = view_->m_nRiseCount, falling = view_->m_nFallCount;
  TrPage page;
  page.rows = {{{u"종목코드", u"000001"}, {u"현재가", u"+10500"}, {u"전일대비", u"500"}, {u"등락율", u"5.0"}},
               {{u"종목코드", u"000002"}, {u"현재가", u"-9500"}, {u"전일대비", u"-500"}, {u"등락율", u"-5.0"}},
               {{u"종목코드", u"999999"}, {u"현재가", u"1"}}};
  Reply(u"OPTKWFID", u"다중현재가", page);
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 10500);
  EXPECT_DOUBLE_EQ(stocks_[0]->base_price, 10000);
  EXPECT_DOUBLE_EQ(stocks_[1]->price, 9500);
  EXPECT_DOUBLE_EQ(stocks_[1]->rate, -5.0);
  EXPECT_EQ(stocks_[0]->price_hist[stocks_[0]->sample_count], 10500);
  EXPECT_EQ(view_->m_nRiseCount, rising + 1);
  EXPECT_EQ(view_->m_nFallCount, falling + 1);
  EXPECT_EQ(view_->m_requests.m_bPriceFlags, 0);
  EXPECT_EQ(view_->m_requests.m_dwLastPriceRequestTick, 0u);
  EXPECT_EQ(view_->m_requests.m_dwHoldingsBusy, 0u);
}

TEST_F(StockViewRepliesTest, MultiPricesUnderThePriceSimulationTakeTheSimulatedRate) {
  view_->m_requests.m_bPriceSimulation = 1;
  stocks_[0]->base_price = 10000;
  TrPage page;
  page.rows = {{{u"종목코드", u"000001"}, {u"현재가", u"10100"}, {u"전일대비", u"100"}, {u"등락율", u"1.0"}}};
  const double before = view_->m_simRate.rate;
  Reply(u"OPTKWFID", u"다중현재가", page);
  const double rate = view_->m_simRate.rate;
  EXPECT_NE(rate, before);  // advanced once for the reply
  EXPECT_DOUBLE_EQ(stocks_[0]->rate, rate);
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 10000 * (1 + rate / 100));
  EXPECT_EQ(stocks_[0]->price_hist[stocks_[0]->sample_count], static_cast<int>(10000 * (1 + rate / 100)));
  EXPECT_DOUBLE_EQ(stocks_[0]->rate_hist[stocks_[0]->sample_count], rate);
  view_->m_requests.m_bPriceSimulation = 0;
}

TEST_F(StockViewRepliesTest, MultiPricesWhileBusyAreSkippedButFreeThePriceRequest) {
  view_->m_requests.m_dwHoldingsBusy = STOCK_REPLY_HOLDINGS_BUSY;
  view_->m_requests.m_bPriceFlags = 0x3;
  view_->m_bListsChanged = 1;
  TrPage page;
  page.rows = {{{u"종목코드", u"000001"}, {u"현재가", u"10500"}}};
  Reply(u"OPTKWFID", u"다중현재가", page);
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 0);
  EXPECT_EQ(view_->m_requests.m_bPriceFlags, 0);
  EXPECT_EQ(view_->m_bListsChanged, 0);
  EXPECT_EQ(view_->m_requests.m_dwHoldingsBusy, static_cast<uint32_t>(STOCK_REPLY_HOLDINGS_BUSY));
}

TEST_F(StockViewRepliesTest, CandlesFillTheBlockOfTheirKind) {
  TrPage page;
  page.single = {{u"종목코드", u"A000001"}};
  for (int i = 0; i < 3; ++i)
    page.rows.push_back({{u"체결시간", u"2026122910" + Num(10 + i) + u"00"},
                         {u"시가", u"100"},
                         {u"저가", u"90"},
                         {u"고가", u"120"},
                         {u"현재가", u"-" + Num(110 + i)},
                         {u"거래량", u"5"}});
  Reply(u"opt10080", u"주식분봉차트조회", page);
  EXPECT_EQ(stocks_[0]->minute_count, 3);
  EXPECT_EQ(stocks_[0]->minute_free, 57);
  EXPECT_DOUBLE_EQ(stocks_[0]->minute.close[59], 110);
  EXPECT_DOUBLE_EQ(stocks_[0]->minute.close[57], 112);
  EXPECT_EQ(stocks_[0]->daily_count, 0);
  Reply(u"opt10081", u"주식일봉차트조회", page);
  EXPECT_EQ(stocks_[0]->daily_count, 3);
  // No stock of the code: nothing.
  page.single[u"종목코드"] = u"123456";
  Reply(u"opt10081", u"주식일봉차트조회", page);
  EXPECT_EQ(stocks_[1]->daily_count, 0);
}

TEST_F(StockViewRepliesTest, DepositBecomesTheAccountFigures) {
  TrPage page;
  page.single = {{u"예수금", u"000000001500000"}, {u"현금미수금", u"-20"}, {u"출금가능금액", u"abc"}};
  Reply(u"OPW00001", u"예수금조회", page);
  EXPECT_DOUBLE_EQ(view_->m_dDeposit, 1500000);
  EXPECT_DOUBLE_EQ(view_->m_dUnpaidCash, -20);
  EXPECT_DOUBLE_EQ(view_->m_dWithdrawable, 0);  // not a number
  EXPECT_EQ(view_->m_requests.m_nCurrentRequestKind, 6000);
  ASSERT_NE(view_->m_pOrderDlg, nullptr);  // the order panel shows them
  EXPECT_EQ(view_->m_pOrderDlg->m_nDeposit, 1500000);
  EXPECT_EQ(view_->m_pOrderDlg->m_nUnpaid, -20);
  EXPECT_EQ(view_->m_pOrderDlg->m_nWithdrawable, 0);
  // The evaluation and the order answer change nothing.
  view_->m_requests.m_nCurrentRequestKind = 1;
  Reply(u"OPW00004", u"계좌평가현황요청", page);
  Reply(u"KOA_NORMAL_BUY_KP_ORD", u"주식주문", page);
  EXPECT_EQ(view_->m_requests.m_nCurrentRequestKind, 1);
  EXPECT_TRUE(view_->m_arEvents.empty());
}

TEST_F(StockViewRepliesTest, AccountYieldIsLoggedOnceAndItsContinuationSetsTheKind) {
  TrPage page;
  page.rows = {{{u"종목코드", u"A000001"}, {u"수익률", u"-3.5"}}};
  Reply(u"OPT10085", u"계좌수익률", page, u"2");
  Reply(u"OPT10085", u"계좌수익률", page);
  EXPECT_EQ(EventCount(u"계좌수익률TR.수신"), 1);
  EXPECT_EQ(view_->m_arEvents.front().kind, 48);
  EXPECT_EQ(view_->m_requests.m_nCurrentRequestKind, 7706);
}

TEST_F(StockViewRepliesTest, AccountYieldResetsAStopLossAtOrAboveTheYield) {
  RunListing(1, 1);  // the position of 000001 and its trade option
  trade_opt_s* option = view_->FindTradeOption(u"000001", 1, 0, 0);
  ASSERT_NE(option, nullptr);
  option->stop_loss_rate = -2;
  TrPage page;
  page.rows = {{{u"종목코드", u"A000001"}, {u"수익률", u"-3.5"}, {u"신용구분", u""}}};
  view_->m_arEvents.clear();
  Reply(u"OPT10085", u"계좌수익률", page);
  EXPECT_DOUBLE_EQ(option->stop_loss_rate, -100);
  EXPECT_EQ(EventCount(u"손절률.오류.리셋"), 1);
  EXPECT_NE(Log().find(u"> 손절률.오류.리셋 (A000001/"), std::u16string::npos);
  // Below the yield it stays.
  option->stop_loss_rate = -5;
  Reply(u"OPT10085", u"계좌수익률", page);
  EXPECT_DOUBLE_EQ(option->stop_loss_rate, -5);
  EXPECT_EQ(EventCount(u"손절률.오류.리셋"), 1);
}

TEST_F(StockViewRepliesTest, InvestorRowsNeedTheAskedStockAndFeedTheTotals) {
  TrPage rows;
  for (int i = 0; i < 3; ++i)
    rows.rows.push_back({{u"일자", Num(20261229 - i)}, {u"기관계", u"10"}, {u"외국인투자자", u"-4"}});
  // Nobody asked: nothing.
  Reply(u"opt10059", u"종목별투자자기관별요청", rows);
  EXPECT_EQ(stocks_[0]->inv_rows, 0);
  ASSERT_EQ(view_->m_requests.RequestInvestorTrend(stocks_[0], u"", u"20261229", false, 1), 0);
  Reply(u"opt10059", u"종목별투자자기관별요청", rows);
  EXPECT_EQ(stocks_[0]->inv_rows, 3);
  EXPECT_DOUBLE_EQ(stocks_[0]->inv_inst_sum, 30);
  EXPECT_EQ(view_->m_requests.m_strInvestorFrom, u"20261229");
  EXPECT_EQ(view_->m_requests.m_strInvestorTo, u"20261229");
  // The totals take the newest row's date as their period.
  TrPage totals;
  totals.rows = {{{u"기관계", u"10"}, {u"외국인투자자", u"5"}}};
  Reply(u"opt10061", u"종목별투자자기관별합계요청", totals);
  EXPECT_EQ(stocks_[0]->foreign_rise, 10);
  EXPECT_DOUBLE_EQ(stocks_[0]->inv_combined_sum, 150);
  // The stock's holdings row shows the sums, the newest figures and the rising days.
  SYSTEMTIME none{};
  auto* row =
      new CStockTradeResultRecord(0, 1, 0, 0, 0, u"000001", u"", u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &none, 0);
  view_->m_wndHoldingsList.AddRecord(row);  // the list owns it
  stocks_[0]->holding_row = row;
  Reply(u"opt10061", u"종목별투자자기관별합계요청", totals);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellInst10), 100);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellInstToday), 10);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellForeign10), 50);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellForeignToday), 5);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellForeignRise), 10);
  stocks_[0]->holding_row = nullptr;
  // Without a date of the period: nothing.
  view_->m_requests.m_strInvestorFrom = u"none";
  totals.rows[0][u"기관계"] = u"-100";
  Reply(u"opt10061", u"종목별투자자기관별합계요청", totals);
  EXPECT_EQ(stocks_[0]->foreign_rise, 10);
}

TEST_F(StockViewRepliesTest, DailyPricesMarkTheStockAnalysedAndRecordTheReport) {
  view_->m_requests.m_strRotationCode = u"000002";
  ASSERT_NE(view_->m_pAppSetting, nullptr);
  TCHAR base[] = u"api.example.com";
  TCHAR* const savedBase = view_->m_pAppSetting->web_api_url;
  const BYTE savedType = view_->m_pAppSetting->server_script_type;
  view_->m_pAppSetting->web_api_url = base;
  view_->m_pAppSetting->server_script_type = 3;
  TrPage page;
  for (int close : {1200, 1000, 1100}) page.rows.push_back({{u"종가", u"-" + Num(close)}});
  const size_t uploads = view_->m_arRecordedUploads.size();
  Reply(u"opt10086", u"일별주가요청", page);
  view_->m_pAppSetting->web_api_url = savedBase;
  view_->m_pAppSetting->server_script_type = savedType;
  EXPECT_EQ(stocks_[1]->analysed, 1);
  ASSERT_EQ(view_->m_arRecordedUploads.size(), uploads + 1);
  const auto& upload = view_->m_arRecordedUploads.back();
  EXPECT_EQ(upload.kind, u"stock/stock_up");
  ASSERT_EQ(upload.values.size(), 1u);
  const std::u16string& url = upload.values[0].second;
  EXPECT_EQ(url.rfind(u"http://api.example.com/stock/stock_up.php?tk=", 0), 0u) << talvoro_test::U(url);
  EXPECT_NE(url.find(u"&cd=000002&cnt=3&"), std::u16string::npos);
  EXPECT_NE(url.find(u"&prices=1200;1000;1100&ma5=1100.000000&ma10=1100.000000&ma20=1100.000000&price=1200"),
            std::u16string::npos);
  // No rows, or no stock of the remembered code: no report.
  Reply(u"opt10086", u"일별주가요청", TrPage{});
  view_->m_requests.m_strRotationCode = u"777777";
  Reply(u"opt10086", u"일별주가요청", page);
  EXPECT_EQ(view_->m_arRecordedUploads.size(), uploads + 1);
}

TEST_F(StockViewRepliesTest, ForeignTopTradesFillTheInvestorList) {
  TrPage page;
  page.single = {{u"기준일자", u"20261228"}};
  page.rows = {{{u"외인순매수종목코드", u"000001"},
                {u"외인순매수금액", u"+150"},
                {u"외인순매수수량", u"20"},
                {u"기관순매도종목코드", u"000002"},
                {u"기관순매도수량", u"-7"},
                {u"외인순매도종목코드", u"999999"}},
               {{u"기관순매수종목코드", u"000001"}, {u"기관순매수수량", u"3"}}};
  Reply(u"OPT90009", u"외국인기관매매상위요청", page);
  EXPECT_EQ(view_->m_wndInvestorList.GetRecords()->GetCount(), 2);
  ASSERT_EQ(view_->m_mapInvestorRows.count(u"000001"), 1u);
  CForeignerStockItemRecord* row = view_->m_mapInvestorRows[u"000001"];
  EXPECT_EQ(std::u16string(row->GetTextValue(talvoro::kForeignerCellDate)), u"20261228");
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kForeignerCellForeignBuyQty), 20);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kForeignerCellForeignBuyAmount), 150);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kForeignerCellInstBuyQty), 3);
  EXPECT_DOUBLE_EQ(view_->m_mapInvestorRows[u"000002"]->GetNumberValue(talvoro::kForeignerCellInstSellQty), -7);
}

TEST_F(StockViewRepliesTest, HoldingsListingOfThreePagesFollowsItsContinuation) {
  std::vector<TrPage> script(3);
  script[0].rows = {HoldingsLine(u"000001", 1000, 10, 900), HoldingsLine(u"000002", 2000, 5, 0)};
  script[1].rows = {HoldingsLine(u"000003", 3000, 1, 3100)};
  script[2].rows = {HoldingsLine(u"000001", 1100, 2, 1000), HoldingsLine(u"999999", 1, 1, 1)};
  broker_.ScriptTr(u"OPW00018", u"거래내역요청", script);
  view_->m_dwLastEvaluationTick = 0;
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(u"8012345611", 1, 1, 0), 0);
  broker_.Deliver();

  EXPECT_EQ(HoldingsRequestFlags(), (std::vector<int>{0, 2, 2}));
  // The idle job's six seconds count from this reply.
  EXPECT_EQ(view_->m_dwLastEvaluationTick, static_cast<uint32_t>(GetTickCount()));
  EXPECT_EQ(view_->m_requests.m_nHoldingsRowTotal, 5);
  EXPECT_EQ(view_->m_requests.m_nContinuation, 0);
  EXPECT_EQ(view_->m_requests.m_dwHoldingsBusy, 0u);
  EXPECT_TRUE(view_->m_requests.m_dwOrderState & STOCK_ORDER_HOLDINGS_REPLIED);
  EXPECT_EQ(view_->m_requests.m_nAltDispatchMark, 0);
  EXPECT_EQ(view_->m_requests.m_bLogMarks & STOCK_LOG_LISTING_LOGGED, 0);
  // The lines' prices, each a tick; the largest purchase is kept.
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 1100);
  EXPECT_EQ(stocks_[0]->tick_count, 2);
  EXPECT_DOUBLE_EQ(stocks_[0]->max_purchase, 9000);
  EXPECT_DOUBLE_EQ(stocks_[2]->price, 3000);
  // One first-page event; the log tells each page.
  EXPECT_EQ(EventCount(u"잔고현황TR.수신"), 1);
  const std::u16string log = Log();
  EXPECT_NE(log.find(u"잔고현황TR.수신 (2/*2 -> 2)"), std::u16string::npos);
  EXPECT_NE(log.find(u"잔고현황TR.수신-추가수신 (3/*1 -> 2)"), std::u16string::npos);
  EXPECT_NE(log.find(u"잔고현황TR.수신-추가수신 (5/*2 -> 0)"), std::u16string::npos);
  EXPECT_EQ(log.find(u"정리 생략"), std::u16string::npos);
  EXPECT_EQ(std::u16string(view_->m_wndListTab.GetItem(1)->GetCaption()), u"계좌@5611.보유주식.자동매도:5개(R:3/0)");
  EXPECT_EQ(std::u16string(view_->m_wndListTab.GetItem(2)->GetCaption()), u"계좌 분리종목:0개");
  // The order list got its footer row once.
  EXPECT_EQ(view_->m_wndOrderList.GetRecords()->GetCount(), 1);
  RunListing(1, 1);
  EXPECT_EQ(view_->m_wndOrderList.GetRecords()->GetCount(), 1);
  EXPECT_EQ(EventCount(u"잔고현황TR.수신"), 2);
}

TEST_F(StockViewRepliesTest, HoldingsLinesBecomeEntriesOfTheirKind) {
  std::vector<TrPage> script(1);
  BrokerFields credit = HoldingsLine(u"000002", 2000, 0, 0);
  credit[u"대출일"] = u"20261201";
  credit[u"결제잔고"] = u"7";
  script[0].rows = {HoldingsLine(u"000001", 1000, 30, 0), credit};
  script[0].rows[0][u"매입금액"] = u"1000000";
  broker_.ScriptTr(u"OPW00018", u"거래내역요청", script);
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(u"8012345611", 1, 1, 0), 0);
  broker_.Deliver();
  StockTrade_s* cash = view_->FindHoldingEntry(u"000001", 1, 0);
  ASSERT_NE(cash, nullptr);
  EXPECT_DOUBLE_EQ(cash->quantity, 30);
  EXPECT_DOUBLE_EQ(cash->avg_price, 33333);
  EXPECT_EQ(cash->check_number, view_->m_requests.m_nBalanceRequestCount);
  StockTrade_s* loan = view_->FindHoldingEntry(u"000002", 2, 20261201);
  ASSERT_NE(loan, nullptr);
  EXPECT_DOUBLE_EQ(loan->quantity, 7);
  EXPECT_DOUBLE_EQ(loan->avg_price, 2000);
  EXPECT_EQ(view_->FindHoldingEntry(u"000002", 1, 0), nullptr);
}

TEST_F(StockViewRepliesTest, HoldingsListingStopsAt90RowsWithoutSweeping) {
  RunListing(4, 50);
  EXPECT_EQ(HoldingsRequestFlags(), (std::vector<int>{0, 2}));
  EXPECT_EQ(view_->m_requests.m_nHoldingsRowTotal, 100);
  EXPECT_EQ(view_->m_requests.m_nContinuation, 0);
  EXPECT_EQ(view_->m_requests.m_dwHoldingsBusy, 0u);
  EXPECT_NE(Log().find(u"잔고현황TR.불완전 수신: 정리 생략 (100)"), std::u16string::npos);
  // The next complete listing sweeps again.
  RunListing(2, 10);
  EXPECT_EQ(view_->m_requests.m_nHoldingsRowTotal, 20);
  EXPECT_EQ(Log().find(u"정리 생략 (20)"), std::u16string::npos);
}

TEST_F(StockViewRepliesTest, OnlyACompleteListingMarksTheUnlistedHoldings) {
  // A first listing with two positions makes their entries.
  std::vector<TrPage> first(1);
  first[0].rows = {HoldingsLine(u"000001", 1000, 1, 900), HoldingsLine(u"000003", 3000, 2, 2900)};
  broker_.ScriptTr(u"OPW00018", u"거래내역요청", first);
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(u"8012345611", 1, 1, 0), 0);
  broker_.Deliver();
  StockTrade_s* gone = view_->FindHoldingEntry(u"000003", 1, 0);
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(view_->FindHoldingEntry(u"000001", 1, 0), nullptr);
  EXPECT_EQ(gone->remove_flag, 0);
  // A listing cut at 90 rows does not list 000003: it stays.
  RunListing(4, 50);
  EXPECT_EQ(gone->remove_flag, 0);
  // Neither after a listing that lost a page.
  TrPage intruder;
  intruder.rows = {HoldingsLine(u"000002", 7777, 1, 1)};
  bool raised = false;
  broker_.on_call = [&](const korvath::testing::BrokerCall& call) {
    if (raised || call.method != "GetCommData") return;
    raised = true;
    broker_.timing = EventTiming::Inline;
    broker_.RaiseTrData(u"7703", u"거래내역요청2", u"OPW00018", intruder, u"0");
    broker_.timing = EventTiming::Queued;
  };
  RunListing(1, 2);
  broker_.on_call = nullptr;
  EXPECT_EQ(gone->remove_flag, 0);
  // A complete listing without it marks it for removal.
  RunListing(2, 3);
  EXPECT_EQ(gone->remove_flag, 1);
}

TEST_F(StockViewRepliesTest, HoldingsPageDuringAnotherIsDroppedAndTheListingNotSwept) {
  TrPage intruder;
  intruder.rows = {HoldingsLine(u"000002", 7777, 1, 1)};
  bool raised = false;
  broker_.on_call = [&](const korvath::testing::BrokerCall& call) {
    if (raised || call.method != "GetCommData") return;
    raised = true;
    broker_.timing = EventTiming::Inline;
    broker_.RaiseTrData(u"7703", u"거래내역요청2", u"OPW00018", intruder, u"0");
    broker_.timing = EventTiming::Queued;
  };
  RunListing(1, 2);
  broker_.on_call = nullptr;
  ASSERT_TRUE(raised);
  EXPECT_DOUBLE_EQ(stocks_[1]->price, 0);  // the dropped page changed nothing
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 1000);
  const std::u16string log = Log();
  EXPECT_NE(log.find(u"잔고현황TR.수신(SKIP:1) (3/*2)"), std::u16string::npos);
  EXPECT_NE(log.find(u"정리 생략 (2)"), std::u16string::npos);
  EXPECT_EQ(view_->m_requests.m_dwHoldingsBusy, 0u);
}

TEST_F(StockViewRepliesTest, HoldingsListingWhoseNextPageCannotBeAskedEndsAndTheNextStartsAnew) {
  broker_.on_call = [&](const korvath::testing::BrokerCall& call) {
    if (call.method == "CommRqData" && call.Arg(2) == u"2") broker_.SetResult("CommRqData", -200);
  };
  RunListing(2, 3);
  broker_.on_call = nullptr;
  broker_.SetResult("CommRqData", 0);
  EXPECT_EQ(HoldingsRequestFlags(), (std::vector<int>{0, 2}));
  EXPECT_EQ(view_->m_requests.m_nContinuation, 0);
  EXPECT_EQ(view_->m_requests.m_dwHoldingsBusy, 0u);
  EXPECT_NE(Log().find(u"잔고현황TR.추가요청 실패(-200)"), std::u16string::npos);
  EXPECT_NE(Log().find(u"정리 생략 (3)"), std::u16string::npos);
  // The next request is a new listing from its first page.
  RunListing(1, 4);
  EXPECT_EQ(HoldingsRequestFlags(), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(view_->m_requests.m_nHoldingsRowTotal, 4);
  EXPECT_EQ(EventCount(u"잔고현황TR.수신"), 2);
}

TEST_F(StockViewRepliesTest, TheFirstListingSinceStartAppliesTheStoredHoldingsSettings) {
  view_->m_requests.m_nBalanceRequestCount = 1;
  std::vector<TrPage> script(1);
  script[0].rows = {HoldingsLine(u"000001", 1000, 1, 900)};
  broker_.ScriptTr(u"OPW00018", u"거래내역요청", script);
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(u"8012345611", 1, 0, 0), 0);
  broker_.Deliver();
  ASSERT_FALSE(view_->m_arEvents.empty());
  bool applied = false;
  for (const auto& e : view_->m_arEvents)
    if (e.kind == 41) applied = e.text.rfind(u"최초(1) 계좌 설정값 적용(REQ:", 0) == 0;
  EXPECT_TRUE(applied);
  // A later listing does not apply it again.
  view_->m_arEvents.clear();
  RunListing(1, 1);
  for (const auto& e : view_->m_arEvents) EXPECT_NE(e.kind, 41);
}

TEST_F(StockViewRepliesTest, HoldingsBeforeTheCodesAreSkipped) {
  view_->m_requests.m_nCodeCount = 0;
  RunListing(1, 1);
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 0);
  EXPECT_NE(Log().find(u"잔고현황TR.수신(SKIP:0) (0/*-1)"), std::u16string::npos);
  EXPECT_EQ(EventCount(u"잔고현황TR.수신"), 0);
}

TEST_F(StockViewRepliesTest, HoldingsLinesWithBadNumbersStayInRange) {
  TrPage page;
  page.rows = {{{u"종목번호", u"000001"},
                {u"현재가", u"x"},
                {u"보유수량", u"99999999999999999999999"},
                {u"매입금액", u"-5"},
                {u"매입단가", u"nan"},
                {u"대출일", u"1e9"}},
               {{u"종목번호", u""}, {u"현재가", u"100"}}};
  broker_.ScriptTr(u"OPW00018", u"거래내역요청", {page});
  ASSERT_EQ(view_->m_requests.RequestAccountBalance(u"8012345611", 1, 1, 0), 0);
  broker_.Deliver();
  EXPECT_DOUBLE_EQ(stocks_[0]->price, 0);
  EXPECT_EQ(stocks_[0]->tick_count, 0);
  EXPECT_EQ(view_->m_requests.m_nHoldingsRowTotal, 2);
  EXPECT_EQ(view_->m_requests.m_dwHoldingsBusy, 0u);
}

}  // namespace
