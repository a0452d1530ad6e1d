// The window-free readers of the broker's TR replies, fed by the fake
// broker's scripted pages as the view reads them.
#include "tr_replies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_broker.h"
#include "platform/base/codepage.h"
#include "varnock/stock_records.h"

namespace {

using korvath::testing::BrokerFields;
using korvath::testing::FakeBroker;
using korvath::testing::TrPage;

// Receives the fake's TR replies and reads each as the view does.
class ReplySink : public talvoro::BrokerEvents {
 public:
  // The sink registers its own address with the broker, so the broker must outlive it and the sink
  // must stay where it was built.
  explicit ReplySink(FakeBroker& broker) : broker_(broker) { broker_.SetEventSink(this); }
  // Unregisters before the object goes, so the broker is not left with a pointer to a dead sink.
  ~ReplySink() override { broker_.SetEventSink(nullptr); }
  // Set this before a page is delivered; while it is empty, replies are dropped.
  std::function<void(const talvoro::TrReply&, const std::u16string& prev_next)> on_reply;

  void OnReceiveTrData(const std::u16string&, const std::u16string& rq_name, const std::u16string& tr_code,
                       const std::u16string&, const std::u16string& prev_next, int, const std::u16string&,
                       const std::u16string&, const std::u16string&) override {
    talvoro::TrReply reply;
    reply.rows = talvoro::TrRowCount(broker_.GetRepeatCnt(tr_code, rq_name));
    // Nothing is read ahead: each field is fetched from the broker when a reader asks for it. The
    // codes are captured by value because the event's arguments end with the event, but the reply
    // still depends on this sink and should be used only inside on_reply.
    reply.field = [this, tr_code, rq_name](int row, const char16_t* name) {
      return broker_.GetCommData(tr_code, rq_name, row, name);
    };
    if (on_reply) on_reply(reply, prev_next);
  }
  // Only TR data matters to these tests, so the other events are ignored.
  void OnReceiveRealData(const std::u16string&, const std::u16string&, const std::u16string&) override {}
  void OnReceiveMsg(const std::u16string&, const std::u16string&, const std::u16string&,
                    const std::u16string&) override {}
  void OnReceiveChejanData(const std::u16string&, int, const std::u16string&) override {}
  void OnEventConnect(int) override {}
  void OnReceiveRealCondition(const std::u16string&, const std::u16string&, const std::u16string&,
                              const std::u16string&) override {}
  void OnReceiveTrCondition(const std::u16string&, const std::u16string&, const std::u16string&, short,
                            short) override {}
  void OnReceiveConditionVer(int, const std::u16string&) override {}

 private:
  FakeBroker& broker_;
};

// A zero-filled stock record as the stock data library allocates them.
struct StockRecord {
  // The zero fill is the starting state the tests count on, such as counts and a price of 0. No
  // constructor runs, and the memory goes back through free to match calloc.
  StockRecord() : stock(static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)))) {}
  ~StockRecord() { std::free(stock); }
  Stock_s* stock;
};

// GoogleTest builds a new fixture for each test, so neither scripted pages nor the callback carry
// over.
class TrRepliesTest : public ::testing::Test {
 protected:
  // Raises `page` and hands the reply to `read` while it is being handled.
  void Read(const TrPage& page, const std::function<void(const talvoro::TrReply&)>& read) {
    // The callback refers to `read` without copying it, so it is good only until this call
    // returns; the next Read replaces it.
    sink_.on_reply = [&](const talvoro::TrReply& reply, const std::u16string&) { read(reply); };
    broker_.RaiseTrData(u"7703", u"req", u"TR", page);
    // Delivering here means `read` has run before Read returns, so tests can check what it
    // collected straight away.
    broker_.Deliver();
  }
  // Declared before sink_, so it is built first and destroyed last; the sink uses it in both its
  // constructor and its destructor.
  FakeBroker broker_;
  ReplySink sink_{broker_};
};

// Runs four readers over the same text. The price readers drop the signs, since the broker uses
// them to mark direction, while the plain readers keep a single sign.
TEST(TrFieldConventions, ReadNumbersAsTheBrokerWritesThem) {
  struct Case {
    std::u16string text;
    int64_t integer, price_integer;
    double real, price_real;
  } cases[] = {
      {u"  +12500 ", 12500, 12500, 12500, 12500},
      {u"-12500", -12500, 12500, -12500, 12500},
      {u"--3.5", 0, 3, 0, 3.5},        // two signs: not a number, a price without its signs
      {u"-1.25", -1, 1, -1.25, 1.25},  // an integer stops at the point
      {u"12,345", 12, 12, 12, 12},     // a comma ends the number
      {u"abc", 0, 0, 0, 0},
      {u"", 0, 0, 0, 0},
      {u"99999999999999999999999", int64_t{1} << 53, int64_t{1} << 53, 0, 0},  // held in range
      {u"1e400", 1, 1, 0, 0},                                                  // not finite: 0
      {u"nan", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Names the text in a failure message; without it a failing line would not tell which case it
    // was.
    SCOPED_TRACE(platform::WideToUtf8(c.text));
    talvoro::TrReply reply;
    reply.rows = 1;
    // Row and field name are ignored, so all four readers get the same text.
    reply.field = [&](int, const char16_t*) { return c.text; };
    EXPECT_EQ(reply.Integer(0, u"f"), c.integer);
    EXPECT_EQ(reply.PriceInteger(0, u"f"), c.price_integer);
    EXPECT_DOUBLE_EQ(reply.Real(0, u"f"), c.real);
    EXPECT_DOUBLE_EQ(reply.PriceReal(0, u"f"), c.price_real);
  }
  // Row counts are held between 0 and 100000, so a wild count cannot drive a loop over the rows.
  EXPECT_EQ(talvoro::TrRowCount(-5), 0);
  EXPECT_EQ(talvoro::TrRowCount(2000000000), 100000);
  EXPECT_EQ(talvoro::TrDateNumber(u"20261229"), 20261229);
  EXPECT_EQ(talvoro::TrDateNumber(u"x"), 0);
  EXPECT_EQ(talvoro::TrDateNumber(u""), 0);
}

// A stamp is eight bytes in two integers: the first holds the time, the second the date as day,
// month and a two-byte year.
TEST(TrFieldConventions, StampsPackTimeAndDate) {
  int32_t stamp[2];
  talvoro::TrStampOf(u"20261229153012", u"", stamp);
  unsigned char bytes[8];
  // Copying to bytes shows the layout itself, which comparing two integers would hide.
  std::memcpy(bytes, stamp, 8);
  EXPECT_EQ(bytes[1], 12);  // seconds
  EXPECT_EQ(bytes[2], 30);
  EXPECT_EQ(bytes[3], 15);
  EXPECT_EQ(bytes[4], 29);  // day
  EXPECT_EQ(bytes[5], 12);
  // The year is stored low byte first: 2026 is 0xEA in byte 6 and 0x07 in byte 7.
  EXPECT_EQ(bytes[6] | (bytes[7] << 8), 2026);
  // The array still holds the date from before, so the 0 below shows that a short text clears it.
  talvoro::TrStampOf(u"2026", u"", stamp);  // too short: no date
  EXPECT_EQ(stamp[1], 0);
}

// Each row leaves out or zeroes a different field, so each line takes another fallback for its
// average, quantity, kind or profit rate.
TEST_F(TrRepliesTest, HoldingsLinesDeriveAverageQuantityKindAndFees) {
  TrPage page;
  page.rows = {
      // average from the purchase amount
      {{u"종목번호", u"A000001"},
       {u"현재가", u"-40000"},
       {u"매입단가", u"0"},
       {u"매입금액", u"1000000"},
       {u"보유수량", u"30"},
       {u"신용구분", u"00"},
       {u"대출일", u"0"}},
      // no held quantity: the settled balance and the current price
      {{u"종목번호", u"000002"},
       {u"현재가", u"+5000"},
       {u"매입단가", u"0"},
       {u"매입금액", u"0"},
       {u"보유수량", u"0"},
       {u"결제잔고", u"10"},
       {u"손익률", u"2.5"}},
      // a loan date makes a credit line whatever the credit type
      {{u"종목번호", u"000003"},
       {u"현재가", u"1000"},
       {u"매입단가", u"800"},
       {u"보유수량", u"5"},
       {u"신용구분", u"0"},
       {u"대출일", u"20261201"},
       {u"매도수구분", u"1"}},
      // credit type 3 without a loan date is a credit line too
      {{u"종목번호", u"000004"},
       {u"현재가", u"1000"},
       {u"매입단가", u"1000"},
       {u"보유수량", u"1"},
       {u"신용구분", u"3"},
       {u"대출일", u"0"},
       {u"매도수구분", u" 1 "}},
      // no average and no price: the broker's profit rate text
      {{u"종목번호", u"000005"}, {u"손익률", u"-7.25"}, {u"매도수구분", u"2"}},
  };
  std::vector<talvoro::holdings_line_s> lines;
  Read(page, [&](const talvoro::TrReply& reply) {
    ASSERT_EQ(reply.rows, 5);
    // The last argument is the fee rate in percent, so 0.33 takes 0.0033 of the value.
    for (int i = 0; i < reply.rows; ++i) lines.push_back(talvoro::ReadHoldingsLine(reply, i, 0.33));
  });
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].code, u"A000001");
  EXPECT_EQ(lines[0].price, 40000);
  // 1000000 / 30 is 33333.33, and the fraction is cut.
  EXPECT_EQ(lines[0].avg_price, 33333);
  EXPECT_EQ(lines[0].quantity, 30);
  // The rate is worked out from the cut average: 6667 / 33333 is about 20.001 percent.
  EXPECT_NEAR(lines[0].profit_rate, (40000.0 - 33333.0) / 33333.0 * 100.0, 1e-9);
  // 30 shares at 40000 are worth 1200000, which gives a fee of 3960.
  EXPECT_NEAR(lines[0].fee, 30 * 40000 * 0.33 / 100, 1e-9);
  EXPECT_EQ(lines[0].kind, 1);
  EXPECT_EQ(lines[1].quantity, 10);
  EXPECT_EQ(lines[1].avg_price, 5000);
  // The average fell back to the current price, so the gain is 0 and the broker's own text of 2.5
  // is not used.
  EXPECT_DOUBLE_EQ(lines[1].profit_rate, 0);
  EXPECT_DOUBLE_EQ(lines[1].fee, 0);  // the fee counts the held quantity
  EXPECT_EQ(lines[2].kind, 2);
  EXPECT_EQ(lines[2].side, 1);
  EXPECT_EQ(lines[2].loan_date, 20261201);
  EXPECT_EQ(lines[3].kind, 2);
  EXPECT_EQ(lines[3].side, 1);  // the side text is trimmed
  EXPECT_EQ(lines[4].kind, 1);
  EXPECT_EQ(lines[4].side, 0);
  // With neither price nor average there is nothing to divide by, so the broker's text is taken,
  // sign included.
  EXPECT_DOUBLE_EQ(lines[4].profit_rate, -7.25);
}

// The blanks go before the cut. Cutting the raw text at 20 units first would leave only 18 sevens
// after trimming.
TEST_F(TrRepliesTest, CodesAreCutAtTheirWidth) {
  TrPage page;
  page.rows = {{{u"종목번호", u"  " + std::u16string(40, u'7') + u"  "}}};
  Read(page, [&](const talvoro::TrReply& reply) {
    EXPECT_EQ(talvoro::ReadHoldingsLine(reply, 0, 0.33).code, std::u16string(20, u'7'));
  });
}

// Prices 1001 to 1025 go into a history of 20 slots, so the first five drop out and slot 0 ends
// with 1006, slot 19 with 1025.
TEST(TrMultiPrices, TwentyFiveChangesKeepTheLastTwentyOldestFirst) {
  StockRecord rec;
  Stock_s& s = *rec.stock;
  for (int k = 1; k <= 25; ++k) {
    talvoro::multi_price_row_s row;
    row.price = 1000 + k;
    row.rate = k / 10.0;
    row.change = k;
    talvoro::ApplyMultiPriceRow(row, s, nullptr);
  }
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(s.price_hist[i], 1006 + i) << i;
    EXPECT_DOUBLE_EQ(s.rate_hist[i], (6 + i) / 10.0) << i;
  }
  // This is the index of the newest slot, not a count, so it stays at 19 once the history is full.
  EXPECT_EQ(s.sample_count, 19);
  EXPECT_EQ(s.tick_count, 25);
  EXPECT_EQ(s.tick_sum_count, 25);
  // All 25 rates count, including those that left the history; the 20 still kept would average
  // 1.55.
  EXPECT_NEAR(s.tick_avg, 1.3, 1e-12);  // (0.1 + ... + 2.5) / 25
  EXPECT_EQ(s.tick_changed, 1);
}

// The base price is the price less the day's change, 10000 - (-500) = 10500, and it is set by the
// first row only.
TEST(TrMultiPrices, BasePriceOnceAndSimulationBeforeTheHistory) {
  StockRecord rec;
  Stock_s& s = *rec.stock;
  talvoro::multi_price_row_s row;
  row.price = 10000;
  row.change = -500;
  row.rate = -4.76;
  row.open = 10400;
  row.high = 10500;
  row.low = 9900;
  row.volume = 123456;
  EXPECT_TRUE(talvoro::ApplyMultiPriceRow(row, s, nullptr).base_set);
  EXPECT_DOUBLE_EQ(s.base_price, 10500);
  EXPECT_DOUBLE_EQ(s.day_volume, 123456);
  EXPECT_DOUBLE_EQ(s.day_high, 10500);
  // A second row leaves the base price; a simulated price enters the history.
  row.price = 10100;
  // The callback changes the stock after the row is applied but before the history is written:
  // 10500 * 1.02 = 10710 is kept there, not the row's 10100.
  const auto simulate = [](Stock_s& stock) {
    stock.rate = 2;
    stock.price = stock.base_price * 1.02;
  };
  EXPECT_FALSE(talvoro::ApplyMultiPriceRow(row, s, simulate).base_set);
  EXPECT_EQ(s.price_hist[s.sample_count], 10710);
  EXPECT_DOUBLE_EQ(s.rate_hist[s.sample_count], 2);
  // A price of 0 changes nothing of the price.
  row.price = 0;
  // Kept to compare with, since a row without a price must not count as a tick.
  const int ticks = s.tick_count;
  talvoro::ApplyMultiPriceRow(row, s, nullptr);
  EXPECT_EQ(s.tick_count, ticks);
  EXPECT_DOUBLE_EQ(s.price, 10710);
}

// Closes come newest first, so 1200 is the current price. With only three rows every average
// divides by three: 3300 / 3 = 1100.
TEST(TrDailyReport, AveragesOverTheRowsThereAre) {
  talvoro::daily_report_s r;
  ASSERT_TRUE(talvoro::ComputeDailyReport({1200, 1000, 1100}, &r));
  EXPECT_EQ(r.rows, 3);
  EXPECT_DOUBLE_EQ(r.ma5, 1100);
  EXPECT_DOUBLE_EQ(r.ma10, 1100);
  EXPECT_DOUBLE_EQ(r.ma20, 1100);
  EXPECT_EQ(r.price, 1200);
  EXPECT_EQ(r.highest, 1200);
  EXPECT_EQ(r.lowest, 1000);
  // Gaps are measured against the newest price, not the average: (1200 - 1100) / 1200 is 8.33
  // percent.
  EXPECT_NEAR(r.ma5_gap, 100.0 / 1200 * 100, 1e-12);
  EXPECT_NEAR(r.min_max_gap_rate, 200.0 / 1200 * 100, 1e-12);
  EXPECT_EQ(r.prices, "1200;1000;1100");
  // Without closes there is no report, and the false result tells the caller not to send one.
  EXPECT_FALSE(talvoro::ComputeDailyReport({}, &r));
}

// Taking the oldest twenty instead would give 550. The highest price still looks at all 30 rows,
// so it finds 1000.
TEST(TrDailyReport, TheTwentyDayAverageTakesTheNewestTwentyCloses) {
  std::vector<int64_t> closes;
  for (int i = 0; i < 30; ++i) closes.push_back(i < 20 ? 100 : 1000);  // the older ten are far off
  talvoro::daily_report_s r;
  ASSERT_TRUE(talvoro::ComputeDailyReport(closes, &r));
  EXPECT_DOUBLE_EQ(r.ma20, 100);
  EXPECT_DOUBLE_EQ(r.ma10, 100);
  EXPECT_EQ(r.highest, 1000);
}

// A thousand closes of seven digits would need about 8000 bytes. A 0 and 374 more closes with
// their separators make 2993, and one more would pass 3000.
TEST(TrDailyReport, PriceListStopsAt3000BytesAndZeroPriceGivesNoGaps) {
  std::vector<int64_t> closes(1000, 1234567);
  // The newest close divides the gaps, so 0 here checks that they come out as 0 instead of
  // infinity or NaN.
  closes[0] = 0;
  talvoro::daily_report_s r;
  ASSERT_TRUE(talvoro::ComputeDailyReport(closes, &r));
  EXPECT_LE(r.prices.size(), 3000u);
  EXPECT_EQ(r.prices.back(), '7');  // whole numbers only
  EXPECT_DOUBLE_EQ(r.ma5_gap, 0);
  EXPECT_DOUBLE_EQ(r.min_max_gap_rate, 0);
}

// Compares the whole address, so a change in field order, field names or the six decimals of the
// averages fails here.
TEST(TrDailyReport, QueryCarriesTheReportInOrder) {
  talvoro::daily_report_s r;
  ASSERT_TRUE(talvoro::ComputeDailyReport({1200, 1000, 1100}, &r));
  talvoro::daily_report_query_s q;
  q.address = "http://api.example/stock/stock_up.php";
  q.token = "tok";
  q.code = u"005930";
  q.score = 1.5;
  q.credit_ok = 1;
  q.loan_rate = 40;
  q.today = u"2026-12-29";
  q.warning = 1;
  q.is_managed = 1;
  q.name = u"삼성전자";
  const std::string query = talvoro::BuildDailyReportQuery(q, r);
  EXPECT_EQ(query,
            "http://api.example/stock/stock_up.php?tk=tok&cd=005930&cnt=3&sc=1.500000&loan=1&loan_rate=40"
            "&dt=2026-12-29&prices=1200;1000;1100&ma5=1100.000000&ma10=1100.000000&ma20=1100.000000&price=1200"
            "&p_max=1200&p_min=1000&vol=0&ma5_gap=8.333333&ma10_gap=8.333333&ma20_gap=8.333333"
            "&min_max_gap_rate=16.666667&nor=1&sts=3&tit2=" +
                talvoro::EncodeReportName(u"삼성전자"));
  // A code that is not plain letters and digits cannot add fields.
  q.code = u"1&x=2";
  // The & becomes %26 and the = becomes %3D, so the text stays inside the cd field.
  EXPECT_NE(talvoro::BuildDailyReportQuery(q, r).find("&cd=1%26x%3D2&"), std::string::npos);
}

// The name is turned into UTF-8, then base64, and then the signs that mean something in a query
// are escaped. The limit of 100 counts base64 characters: 200 syllables of three bytes would give
// 800.
TEST(TrDailyReport, NameIsBase64WithItsSignsEscaped) {
  // "삼성전자" in UTF-8 is 12 bytes: base64 without padding.
  EXPECT_EQ(talvoro::EncodeReportName(u"삼성전자"), "7IK87ISx7KCE7J6Q");
  // One byte leaves two padding signs, and each = becomes %3D.
  EXPECT_EQ(talvoro::EncodeReportName(u"a"), "YQ%3D%3D");
  EXPECT_EQ(talvoro::EncodeReportName(u"\u00fb\u00ef"), "w7vDrw%3D%3D");
  // This letter is two bytes in UTF-8, which leaves a single padding sign.
  EXPECT_EQ(talvoro::EncodeReportName(u"\u00fe"), "w74%3D");
  // The base64 is Pj4+, and a bare + in a query would be read as a blank.
  EXPECT_EQ(talvoro::EncodeReportName(u">>>"), "Pj4%2B");
  // At most 100 bytes of base64.
  EXPECT_EQ(talvoro::EncodeReportName(std::u16string(200, u'가')).size(), 100u);
}

// Row i goes to slot 59 - i, so a block of 60 keeps rows 0 to 59 and leaves out the last ten.
TEST_F(TrRepliesTest, CandlesFillFromTheNewestBackwards) {
  TrPage page;
  // Each open price is different, which shows where a row ended up. The dates start again after 28
  // rows, so the place must come from the row's position, not its date.
  for (int i = 0; i < 70; ++i)
    page.rows.push_back({{u"일자", platform::Utf8ToWide(std::to_string(20261201 + i % 28))},
                         {u"시가", u"-" + platform::Utf8ToWide(std::to_string(100 + i))},
                         {u"저가", u"90"},
                         {u"고가", u"+120"},
                         {u"현재가", u"110"},
                         {u"거래량", u"5000"}});
  StockRecord rec;
  talvoro::candle_head_s head;
  Read(page,
       [&](const talvoro::TrReply& reply) { EXPECT_TRUE(talvoro::ReadCandles(reply, false, *rec.stock, &head)); });
  const Stock_s& s = *rec.stock;
  EXPECT_EQ(s.daily_count, 60);
  EXPECT_EQ(s.daily_free, 0);
  EXPECT_DOUBLE_EQ(s.daily.open[59], 100);  // the newest row in the last slot
  // Slot 0 holds row 59, whose open is 100 + 59; the minus sign is dropped.
  EXPECT_DOUBLE_EQ(s.daily.open[0], 159);
  EXPECT_DOUBLE_EQ(s.daily.high[59], 120);
  EXPECT_DOUBLE_EQ(s.daily.volume[0], 5000);
  EXPECT_EQ(s.newest_stamp[1], s.daily.stamps[59][1]);
  // The false argument chose the daily block, so the minute block stays untouched.
  EXPECT_EQ(s.minute_count, 0);
  EXPECT_DOUBLE_EQ(head.close, 110);
  EXPECT_DOUBLE_EQ(head.low, 90);
  // An empty reply empties the block.
  Read(TrPage{},
       [&](const talvoro::TrReply& reply) { EXPECT_FALSE(talvoro::ReadCandles(reply, false, *rec.stock, nullptr)); });
  // Emptying sets the count to 0 and gives all 60 slots back as free; the two always add up to 60
  // here.
  EXPECT_EQ(s.daily_count, 0);
  EXPECT_EQ(s.daily_free, 60);
}

// All 12 rows are stored, but the sums stop after the newest ten.
TEST_F(TrRepliesTest, InvestorRowsSumTheNewestTen) {
  TrPage page;
  for (int i = 0; i < 12; ++i)
    page.rows.push_back({{u"일자", platform::Utf8ToWide(std::to_string(20261229 - i))},
                         {u"현재가", u"-5000"},
                         {u"전일대비", u"-50"},
                         {u"누적거래대금", u"777"},
                         {u"개인투자자", u"1"},
                         {u"외국인투자자", u"2"},
                         {u"기관계", u"3"},
                         {u"금융투자", u"4"},
                         {u"연기금등", u"5"}});
  StockRecord rec;
  std::u16string newest;
  Read(page,
       [&](const talvoro::TrReply& reply) { EXPECT_TRUE(talvoro::ReadInvestorRows(reply, 1, *rec.stock, &newest)); });
  const Stock_s& s = *rec.stock;
  EXPECT_EQ(newest, u"20261229");
  EXPECT_EQ(s.inv_rows, 12);
  EXPECT_EQ(s.inv_summed, 10);
  EXPECT_DOUBLE_EQ(s.inv_inst_sum, 30);
  EXPECT_DOUBLE_EQ(s.inv_foreign_sum, 20);
  // Foreigners, institutions and the two single institution groups add up to 2 + 3 + 4 + 5 = 14 a
  // row, so 140 for ten; the individuals' 1 is left out.
  EXPECT_DOUBLE_EQ(s.inv_combined_sum, 140);
  EXPECT_EQ(s.inv_newest_date, 20261229);
  EXPECT_DOUBLE_EQ(s.inv_inst_newest, 3);
  StockInvestorRow_s row;
  // The row is copied out into a typed struct, and the braces below hand the macros a copy of each
  // field, not a reference into the struct.
  std::memcpy(&row, &s.inv_hist[11], sizeof row);
  EXPECT_EQ(int32_t{row.date}, 20261218);
  // The price loses its sign, while the change on the next line keeps it because there the sign is
  // the value.
  EXPECT_DOUBLE_EQ(double{row.price}, 5000);
  EXPECT_DOUBLE_EQ(double{row.change}, -50);
  EXPECT_DOUBLE_EQ(double{row.institutions[1]}, 3);  // amounts: the second of each pair
  EXPECT_DOUBLE_EQ(double{row.institutions[0]}, 0);
  EXPECT_DOUBLE_EQ(double{row.pension[1]}, 5);
  // Quantities go into the first half; no rows change nothing.
  Read(page, [&](const talvoro::TrReply& reply) { talvoro::ReadInvestorRows(reply, 2, *rec.stock, nullptr); });
  std::memcpy(&row, &s.inv_newest, sizeof row);
  EXPECT_DOUBLE_EQ(double{row.foreigners[0]}, 2);
  Read(TrPage{},
       [&](const talvoro::TrReply& reply) { EXPECT_FALSE(talvoro::ReadInvestorRows(reply, 1, *rec.stock, nullptr)); });
  // Unlike candles, an empty investor reply leaves the earlier rows in place.
  EXPECT_EQ(s.inv_rows, 12);
}

// One row of totals is counted ten times, so every sum is ten times its field while the newest
// values stay single.
TEST_F(TrRepliesTest, InvestorTotalsCountTenPasses) {
  TrPage page;
  page.rows = {{{u"개인투자자", u"100"},
                {u"외국인투자자", u"-30"},
                {u"기관계", u"10"},
                {u"금융투자", u"5"},
                {u"연기금등", u"5"}}};
  StockRecord rec;
  Read(page, [&](const talvoro::TrReply& reply) { talvoro::ReadInvestorTotals(reply, 1, *rec.stock); });
  const Stock_s& s = *rec.stock;
  EXPECT_EQ(s.inv_summed, 10);
  EXPECT_EQ(s.inv_other, 10);  // 5 + 5 + 10 - 30 = -10
  EXPECT_EQ(s.foreign_rise, 0);
  EXPECT_DOUBLE_EQ(s.inv_foreign_sum, -300);
  EXPECT_DOUBLE_EQ(s.inv_inst_sum, 100);
  // One pass gives -10, so ten give -100.
  EXPECT_DOUBLE_EQ(s.inv_combined_sum, -100);
  EXPECT_DOUBLE_EQ(s.inv_foreign_newest, -30);
  StockInvestorRow_s row;
  std::memcpy(&row, &s.inv_hist[0], sizeof row);
  EXPECT_DOUBLE_EQ(double{row.individuals[1]}, 100);
}

// One row carries four lists side by side, returned in a fixed order: foreign buying, foreign
// selling, institution buying, institution selling. Fields the row lacks do not remove a group.
TEST_F(TrRepliesTest, ForeignTopRowsGiveFourGroups) {
  TrPage page;
  page.single = {{u"기준일자", u"20261228"}};
  page.rows = {{{u"외인순매수종목코드", u"000001"},
                {u"외인순매수금액", u"+150"},
                {u"외인순매수수량", u"20"},
                {u"외인순매도종목코드", u"000002"},
                {u"기관순매수종목코드", u"000003"},
                {u"기관순매도종목코드", u"000004"},
                {u"기관순매도수량", u"-7"}}};
  std::vector<talvoro::foreign_top_group_s> groups;
  Read(page, [&](const talvoro::TrReply& reply) {
    // The page's single fields are read through row 0, next to the repeated rows.
    EXPECT_EQ(reply.Text(0, u"기준일자"), u"20261228");
    groups = talvoro::ReadForeignTopRow(reply, 0);
  });
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].code, u"000001");
  EXPECT_EQ(groups[0].amount, 150);
  EXPECT_EQ(groups[0].quantity, 20);
  EXPECT_EQ(groups[0].side, 1);
  EXPECT_EQ(groups[0].investor, 2);
  // Building a string compares the characters, not where they are stored.
  EXPECT_EQ(std::u16string(groups[1].side_text), u"순매도");
  EXPECT_EQ(groups[1].side, 2);
  EXPECT_EQ(groups[2].investor, 1);
  // Quantities here keep their sign.
  EXPECT_EQ(groups[3].quantity, -7);
}

// Both forms read the same reply into separate records, so a difference between them comes from
// the reader alone.
TEST_F(TrRepliesTest, BasicInformationForms) {
  TrPage page;
  page.single = {{u"현재가", u"-70000"}, {u"등락율", u"-1.25"}, {u"전일대비", u"-900"}, {u"시가", u"+71000"},
                 {u"고가", u"71500"},    {u"저가", u"-69900"},  {u"PER", u"12.5"},      {u"PBR", u"-1.5"},
                 {u"ROE", u"8.25"},      {u"거래량", u"1000"}};
  StockRecord full, brief;
  Read(page, [&](const talvoro::TrReply& reply) {
    talvoro::ReadStockInfoFull(reply, *full.stock);
    talvoro::ReadStockInfoShort(reply, *brief.stock);
  });
  EXPECT_DOUBLE_EQ(full.stock->price, 70000);
  EXPECT_DOUBLE_EQ(full.stock->rate, -1.25);
  EXPECT_DOUBLE_EQ(full.stock->change, -900);
  EXPECT_DOUBLE_EQ(full.stock->open_price, 71000);
  EXPECT_DOUBLE_EQ(full.stock->day_low, 69900);
  EXPECT_DOUBLE_EQ(full.stock->per, 12.5);
  EXPECT_DOUBLE_EQ(full.stock->pbr, -1.5);
  EXPECT_DOUBLE_EQ(full.stock->roe, 8.25);
  // The full form sets the price without counting a tick; the short form counts one, because the
  // record started at price 0.
  EXPECT_EQ(full.stock->tick_count, 0);
  EXPECT_DOUBLE_EQ(brief.stock->price, 70000);
  EXPECT_EQ(brief.stock->tick_count, 1);  // the price changed
  EXPECT_EQ(brief.stock->tick_changed, 1);
  EXPECT_DOUBLE_EQ(brief.stock->per, 12);  // whole numbers in the short form
  // Cut towards zero: -1.5 gives -1, where rounding down would give -2.
  EXPECT_DOUBLE_EQ(brief.stock->pbr, -1);
  EXPECT_DOUBLE_EQ(brief.stock->day_volume, 1000);
}

// An empty credit type with loan date 0 is a cash line of kind 1; type 03 with a loan date is a
// credit line of kind 2.
TEST_F(TrRepliesTest, DepositAndYieldLines) {
  TrPage page;
  page.single = {{u"예수금", u"000000001500000"}, {u"현금미수금", u"0"}, {u"출금가능금액", u"1200000"}};
  page.rows = {{{u"신용구분", u""}, {u"종목코드", u"A000001"}, {u"대출일", u"0"}, {u"수익률", u"-3.5"}},
               {{u"신용구분", u"03"}, {u"종목코드", u"000002"}, {u"대출일", u"20261201"}, {u"매도수구분", u"1"}}};
  talvoro::deposit_s d;
  std::vector<talvoro::yield_line_s> lines;
  Read(page, [&](const talvoro::TrReply& reply) {
    d = talvoro::ReadDeposit(reply);
    for (int i = 0; i < reply.rows; ++i) lines.push_back(talvoro::ReadYieldLine(reply, i));
  });
  // Leading zeros are only padding, so the text is read as decimal.
  EXPECT_DOUBLE_EQ(d.deposit, 1500000);
  EXPECT_DOUBLE_EQ(d.withdrawable, 1200000);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].kind, 1);
  EXPECT_DOUBLE_EQ(lines[0].rate, -3.5);
  EXPECT_EQ(lines[1].kind, 2);
  EXPECT_EQ(lines[1].side, 1);
  EXPECT_EQ(lines[1].loan_date, 20261201);
}

}  // namespace
