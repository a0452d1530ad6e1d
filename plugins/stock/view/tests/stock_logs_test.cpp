// The trade and chart logs without a window: their line bytes, their
// columns, the quoting of outside texts and the daily files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <varnock/stock_records.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/codepage.h"
#include "stock_price_bars.h"
#include "stock_trade_log.h"

namespace {

// Brings the UTF-16 path of a log to UTF-8 so that it can be compared with the folder name.
std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// Binary mode keeps the line ends and the leading mark as they are on disk. A file that cannot be
// opened reads as an empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The weekday and the milliseconds stay 0.
SYSTEMTIME At(int y, int m, int d, int h, int mi, int s) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

// Columns of one CSV line (quoted commas do not count).
int Columns(const std::string& line) {
  int n = 1;
  bool quoted = false;
  for (char c : line) {
    // A doubled quote inside a quoted text flips the flag twice, so the state after it is right
    // without a special case.
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) ++n;
    if (c == '\r' || c == '\n') break;
  }
  return n;
}

// The record and its name are separate calloc blocks, so the destructor frees the name first,
// while the record that points to it still exists. The code is copied without a terminator and
// relies on the zeros behind it; the name is copied with its own. A null name leaves the pointer
// null.
struct StockFixture {
  Stock_s* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  StockFixture(const char16_t* code, const char16_t* name) {
    std::memcpy(s->code, code, std::char_traits<char16_t>::length(code) * sizeof(char16_t));
    if (name) {
      const size_t n = std::char_traits<char16_t>::length(name) + 1;
      s->name = static_cast<char16_t*>(std::calloc(n, sizeof(char16_t)));
      std::memcpy(s->name, name, n * sizeof(char16_t));
    }
  }
  ~StockFixture() {
    std::free(s->name);
    std::free(s);
  }
};

// In the description each quote is doubled, and the carriage return and the line feed become one
// blank each, so the text keeps to a single line. The automatic flag is written in square
// brackets.
TEST(StockTradeLogLine, WithoutAStockEveryValueColumnIsZero) {
  talvoro::trade_log_line_s line;
  line.kind = 39;
  line.kind_text = u"잔고요청.체크";
  line.description = u"a,\"b\"\r\nc";
  line.text2 = u"acct";
  line.simulation = 1;
  line.result = 7;
  line.cash_credit = 2;
  line.auto_flag = -1;
  EXPECT_EQ(
      talvoro::FormatTradeLogLine(line, At(2026, 3, 7, 9, 5, 1), 1),
      "09:05:01,39,잔고요청.체크,2,1,1,0,7,0,0,0,,,\"\",\"a,\"\"b\"\"  c\",\"acct\",[-1],0,0,0,0,0,0,0,0%,0%,0%,0%,"
      "0%,0%,0%,0,0,0.000000%,0.000000,0.000000,0.000000\r\n");
}

// Quantities and prices get three decimals, rates six and a percent sign. The stop rate of the
// record (-3.5) and the one of its stock (-3) have separate columns, so the two values must differ
// here to show a mix-up.
TEST(StockTradeLogLine, RecordLineTakesTheRecordAndItsStock) {
  StockFixture f(u"005930", u"삼성전자");
  f.s->price = 70000;
  f.s->rate = 1.5;
  f.s->take_profit_rate = 5;
  f.s->stop_loss_rate = -3;
  f.s->tick_changed = 1;
  f.s->tick_count = 12;
  auto* t = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  t->stock = f.s;
  t->kind = 1;
  t->liquidate = 1;
  t->auto_sell = 1;
  t->quantity = 10;
  t->sell_weight = 50;
  t->sellable_qty = 5;
  t->last_order_qty = 2;
  t->left_qty = 8;
  t->avg_price = 65000;
  t->profit_rate = 7.5;
  t->weighted_profit_rate = 8.25;
  t->current_profit_rate = 7.25;
  t->option.stop_loss_rate = -3.5;
  t->stop_tick = 5;
  t->signal_count = 3;
  t->rebuy_lower = 60000;
  t->rebuy_upper = 80000;
  t->level_rate = 2;
  t->qty_ratio = 1;
  t->slope2 = 0.125;
  t->sell_slope = 0.25;
  const talvoro::trade_log_line_s line = talvoro::TradeLogLineOf(9, t, u"주문-매도2", u"8888", u"1234-56", 1, 0, 0);
  // This value comes from the liquidate flag of the record.
  EXPECT_EQ(line.close, 1);
  EXPECT_EQ(talvoro::FormatTradeLogLine(line, At(2026, 3, 7, 15, 0, 9), 0),
            "15:00:09,9,주문-매도2,1,0,0,1,0,5,3,1,12,005930,\"삼성전자\",\"8888\",\"1234-56\",1,10.000,50.000,5.000,"
            "2.000,8.000,70000.000,65000.000,1.500000%,7.500000%,8.250000%,7.250000%,5.000000%,-3.500000%,-3.000000%,"
            "60000.000000,80000.000000,2.000000%,1.000000,0.125000,0.250000\r\n");
  // A record without a stock writes the line without a stock.
  t->stock = nullptr;
  EXPECT_EQ(talvoro::TradeLogLineOf(9, t, u"x", u"", u"", 0, 0, 0).stock, nullptr);
  std::free(t);
}

TEST(StockTradeLogLine, ColumnsAndOutsideTexts) {
  StockFixture f(u"005930", nullptr);
  talvoro::trade_log_line_s bare;
  bare.kind_text = u"주문,매수";  // a comma in a bare column is quoted
  bare.description = u"\"quoted\"\nnext";
  // Both lines share the same texts, so a difference in their column count can only come from the
  // stock part.
  talvoro::trade_log_line_s withStock = bare;
  withStock.stock = f.s;
  // A value that is not a number must not reach the file, where it would break a numeric column.
  withStock.rate = std::numeric_limits<double>::quiet_NaN();
  const SYSTEMTIME now = At(2026, 3, 7, 9, 0, 0);
  const std::string a = talvoro::FormatTradeLogLine(bare, now, 0);
  const std::string b = talvoro::FormatTradeLogLine(withStock, now, 0);
  // One line each; both lines have the same columns, which are the header's
  // up to its last value column (the header ends with "Slope" and a notice).
  EXPECT_EQ(a.find('\n'), a.size() - 1);
  EXPECT_EQ(b.find('\n'), b.size() - 1);
  EXPECT_EQ(Columns(a), 37);
  EXPECT_EQ(Columns(b), Columns(a));
  const std::string header = talvoro::TradeLogHeaderLine(u"1.2.3");
  EXPECT_EQ(Columns(header), Columns(a) + 2);
  EXPECT_NE(header.find(",기준가H,1.2.3,LastProfit,QTY.F,Slope.Old,Slope,실제수익률은"), std::string::npos);
  EXPECT_NE(a.find(",\"주문,매수\","), std::string::npos) << a;
  EXPECT_NE(a.find(",\"\"\"quoted\"\" next\","), std::string::npos) << a;
  // A stock without a name: an empty quoted name; a broken value is 0.
  EXPECT_NE(b.find(",005930,\"\",\""), std::string::npos) << b;
  EXPECT_EQ(b.find("nan"), std::string::npos) << b;
}

TEST(StockChartLogLine, DayAndMinuteBars) {
  StockFixture f(u"000660", u"하이닉스");
  Stock_s* s = f.s;
  // Without bars there is no line at all, not even one with a count of 0.
  EXPECT_EQ(talvoro::FormatChartLogLines(*s, At(2026, 3, 7, 9, 0, 0)), "");
  // The 60 slots are filled from the back: with two bars the values stand at 58 and 59, the newest
  // last. Filling from 0 would leave the written slots empty.
  s->daily_count = 2;
  // The date is packed as year, month and day from the high bits down, in the second stamp value.
  // It is printed without leading zeros.
  s->daily.stamps[58][1] = (2026 << 16) | (3 << 8) | 5;
  s->daily.stamps[59][1] = (2026 << 16) | (3 << 8) | 6;
  s->daily.close[58] = 100;
  s->daily.close[59] = 101.5;
  s->minute_count = 1;
  // The time sits in the first stamp value, with the hour in the top byte and the second above an
  // unused low byte. Unlike the date it is printed with two digits each, as 09:05:07.
  s->minute.stamps[59][0] = (9 << 24) | (5 << 16) | (7 << 8);
  s->minute.close[59] = 102;
  s->minute2_count = 3;  // the second minute series is not written
  EXPECT_EQ(talvoro::FormatChartLogLines(*s, At(2026, 3, 7, 9, 5, 30)),
            "09:05:30,DAY,000660,\"하이닉스\",2,2026-3-5;2026-3-6;,100.000000,101.500000,\r\n"
            "09:05:30,MINUTE,000660,\"하이닉스\",1,09:05:07;,102.000000,\r\n");
  EXPECT_EQ(talvoro::ChartLogHeaderLine(), "시간/날짜,형태,종목코드,종목명,날짜/시간,가격\r\n");
}

class StockDailyCsvLog : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/talvoro_logs_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ::mkdir((folder_ + "/logs").c_str(), 0700);
  }
  // This also runs after a failed check, so no folder is left behind.
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  std::u16string Folder() const { return platform::Utf8ToWide(folder_ + "/"); }
  std::string folder_;
};

TEST_F(StockDailyCsvLog, NewFileGetsMarkAndHeaderOnceAndTheDayTakesEffectWhenClosed) {
  talvoro::CDailyCsvLog log("stock_chart");
  ASSERT_TRUE(log.Open(Folder(), At(2026, 12, 29, 23, 59, 0), "H\r\n"));
  // The path shows a backslash before the file name, yet the file is read back below through a
  // forward slash. Opening therefore has to turn the separator round.
  EXPECT_EQ(U(log.Path()), folder_ + "/logs\\stock_chart_20261229.csv");
  ASSERT_TRUE(log.Write("one\r\n"));
  // The day changes while the file is open: the line still goes to it.
  ASSERT_TRUE(log.Open(Folder(), At(2026, 12, 30, 0, 0, 1), "H\r\n"));
  ASSERT_TRUE(log.Write("two\r\n"));
  // The path already names the new day while the open file is still the old one, so it does not
  // tell where the next line goes until the log has been closed and opened again.
  EXPECT_EQ(U(log.Path()), folder_ + "/logs\\stock_chart_20261230.csv");
  log.Close();
  // The three bytes are the UTF-8 byte order mark. The escape ends at the H because H is not a hex
  // digit; a header starting with a digit or a letter from A to F would be drawn into it.
  EXPECT_EQ(ReadFile(folder_ + "/logs/stock_chart_20261229.csv"), "\xEF\xBB\xBFH\r\none\r\ntwo\r\n");
  // Opened again: the new day's file; an existing file gets no second header.
  ASSERT_TRUE(log.Open(Folder(), At(2026, 12, 30, 0, 0, 2), "H\r\n"));
  ASSERT_TRUE(log.Write("three\r\n"));
  log.Close();
  ASSERT_TRUE(log.Open(Folder(), At(2026, 12, 30, 0, 0, 3), "H\r\n"));
  ASSERT_TRUE(log.Write("four\r\n"));
  log.Close();
  EXPECT_EQ(ReadFile(folder_ + "/logs/stock_chart_20261230.csv"), "\xEF\xBB\xBFH\r\nthree\r\nfour\r\n");
}

// The log does not create the missing folders. A failed Open leaves the object usable, so the next
// call can succeed once the folder is there.
TEST_F(StockDailyCsvLog, AFileThatCannotBeOpenedIsSkippedAndTriedAgain) {
  talvoro::CDailyCsvLog log("stock_trade");
  EXPECT_FALSE(log.Open(Folder() + u"nowhere/", At(2026, 12, 29, 9, 0, 0), "H\r\n"));
  EXPECT_FALSE(log.IsOpen());
  // A line written while the file is closed is dropped and not kept for later, as the final
  // content shows.
  EXPECT_FALSE(log.Write("lost\r\n"));
  ::mkdir((folder_ + "/nowhere").c_str(), 0700);
  ::mkdir((folder_ + "/nowhere/logs").c_str(), 0700);
  EXPECT_TRUE(log.Open(Folder() + u"nowhere/", At(2026, 12, 29, 9, 0, 1), "H\r\n"));
  EXPECT_TRUE(log.Write("kept\r\n"));
  log.Close();
  EXPECT_EQ(ReadFile(folder_ + "/nowhere/logs/stock_trade_20261229.csv"), "\xEF\xBB\xBFH\r\nkept\r\n");
}

}  // namespace
