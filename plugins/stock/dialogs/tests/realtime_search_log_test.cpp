// The real-time search log: its file, header and line formats, byte for byte.
#include "realtime_search_log.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/codepage.h"

namespace {

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// Binary mode hands back the file's bytes untranslated, so the byte mark and each CR LF can be
// compared exactly. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Each test gets its own fixture object and its own temporary directory, so a log written by one
// test is never seen by another. SetUp creates the logs subfolder before a log is opened.
class SearchLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/search_log_XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array, and
    // dir_ can take the name only after the call.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(::mkdir((dir_ + "/logs").c_str(), 0700), 0);
    // The folder ends in a separator because the log path is made by putting "logs" straight
    // behind it.
    folder_ = platform::Utf8ToWide(dir_ + "/");
    day_.wYear = 2026;
    day_.wMonth = 12;
    day_.wDay = 29;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  // The digits in this name repeat the year, month and day set in SetUp; change both together or
  // the tests read a file that is not there.
  std::string File() const { return dir_ + "/logs/stock_realtime_search_20261229.csv"; }

  std::string dir_;
  std::u16string folder_;
  SYSTEMTIME day_{};
};

talvoro::search_log_stock_s Sample() {
  talvoro::search_log_stock_s s;
  s.time = u"09:05:01.042";
  s.condition = 3;
  s.flags = 0x21000;
  s.condition_name = u"눌림목";
  s.matched = 2;
  s.active_conditions = 4;
  s.code = u"005930";
  s.name = u"삼성전자";
  s.price = 71500;
  s.rate = 1.25;
  return s;
}

// Adjacent literals join into one line of 25 columns, so the fifth heading is whole although it is
// split in the source. The IN line below fills all 25 columns, while the order line stops after
// 18.
const char kHeader[] =
    "시간,명령,키값,조건명,진입/"
    "이탈,검출수,EQ수,종목코드,종목명,가격,등락률(%),주문여부,주문수량,잔량,자동회차,자동한도,"
    "허용율,주문START,주문END,금일매수,1일한도,시간DELAY,시간DELAY(초),인증,체크중\r\n";

TEST_F(SearchLogTest, NewFileHasMarkAndHeaderAndLinesEndInCrLf) {
  talvoro::CRealtimeSearchLog log;
  EXPECT_EQ(log.Open(true, folder_, &day_), 1);
  talvoro::search_log_in_s in;
  in.allowed_rate = 5;
  in.start_time = 900;
  in.end_time = 1530;
  in.day_bought = 3000000000LL;  // past 32 bits
  // 5,000,000,000 does not fit even an unsigned 32-bit number (at most 4,294,967,295), so both
  // amounts come out whole only if they stay 64 bits wide from the struct to the text.
  in.daily_limit = 5000000000LL;
  in.delay = 10;
  in.gap = 3000;
  in.busy = 1;
  log.Write(talvoro::FormatSearchLogIn(Sample(), in));
  log.Write(talvoro::FormatSearchLogOrder(Sample(), 30, 70, 1, 100, 300000));
  log.Close();
  const std::string expected =
      std::string("\xEF\xBB\xBF") + kHeader +
      "09:05:01.042,5,,\"눌림목\",IN/I,2,4,[005930],\"삼성전자\",71500.000,1.250000%,0,0,0,0,0,5%,900,1530,3000000000,"
      "5000000000,10,3000,1,1\r\n"
      "09:05:01.042,3,3,\"눌림목\",자동매수주문,2,4,[005930],\"삼성전자\",71500.000,1.250000%,주문,30.000000,70.000000,"
      "1,"
      "100.000000,300000.000000,1.000000\r\n";
  EXPECT_EQ(ReadAll(File()), expected);
}

TEST_F(SearchLogTest, TheOtherLines) {
  const talvoro::search_log_stock_s s = Sample();
  // The quoted "2/1" joins the sample's matched count, 2, with the second argument, 1.
  EXPECT_EQ(U(talvoro::FormatSearchLogOut(s, 1)),
            "09:05:01.042,6,3:0x21000:0x1000,\"눌림목\",OUT,\"2/1\",4,[005930],\"삼성전자\",71500.000,1.250000%\n");
  // The last argument is cut, not rounded: 100.9 is written as 100.
  EXPECT_EQ(
      U(talvoro::FormatSearchLogHidden(s, 1, 2, 100.9)),
      "09:05:01.042,6,3:0x21000,\"눌림목\",OUT/숨김(1),2,4,[005930],\"삼성전자\",71500.000,1.250000%,숨김,0,0,2,100\n");
  EXPECT_EQ(U(talvoro::FormatSearchLogRefused(s, 0, u"매수 금액초과(1.000000 >= 1.000000)", 2, 100)),
            "09:05:01.042,12,3:0x21000,\"눌림목\",에러.금액초과등(0/매수 금액초과(1.000000 >= 1.000000)),2,4,[005930],"
            "\"삼성전자\",71500.000,1.250000%,숨김,0.000,2,100,0\n");
  EXPECT_EQ(
      U(talvoro::FormatSearchLogAndSkip(s, 0, 33)),
      "09:05:01.042,13,3:0x21000,\"눌림목\",AND조건-SKIP(1),2,4,[005930],\"삼성전자\",71500.000,1.250000%,숨김,0.000,"
      "0,33,0\n");
}

// The name starts with six characters, in which the quote becomes an apostrophe and CR and LF
// become a blank each. With 94 of the x's that makes 100, the limit for a name; the 40-digit code
// is cut to 20.
TEST_F(SearchLogTest, BrokerTextsCannotBreakTheLine) {
  talvoro::search_log_stock_s s = Sample();
  s.name = u"A\"B\r\nC" + std::u16string(200, u'x');
  s.code = std::u16string(40, u'1');
  const std::string line = U(talvoro::FormatSearchLogAndSkip(s, 0, 0));
  EXPECT_NE(line.find("[" + std::string(20, '1') + "]"), std::string::npos);
  EXPECT_NE(line.find("\"A'B  C" + std::string(94, 'x') + "\""), std::string::npos) << line;
  // The first line feed is also the last character, so one entry can never spread over two lines.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
}

TEST_F(SearchLogTest, SecondOpenOfTheDayAppendsWithoutHeaderAndOffWritesNothing) {
  talvoro::CRealtimeSearchLog log;
  log.Open(true, folder_, &day_);
  log.Write(u"a\n");
  EXPECT_EQ(log.Open(true, folder_, &day_), 0) << "already open";
  // Switching off needs neither folder nor day, and it closes the log: the next Write returns 0
  // and its text is in no file.
  EXPECT_EQ(log.Open(false, {}, nullptr), 0);
  EXPECT_EQ(log.Write(u"lost\n"), 0);
  EXPECT_EQ(log.Open(true, folder_, &day_), 1);
  // This text has no line end while "a\n" has one, yet both are stored with exactly one CR LF.
  log.Write(u"b");
  log.Close();
  EXPECT_EQ(ReadAll(File()), std::string("\xEF\xBB\xBF") + kHeader + "a\r\nb\r\n");

  // A closed log leaves no file of another day.
  talvoro::CRealtimeSearchLog off;
  EXPECT_EQ(off.Write(u"x\n"), 0);
  EXPECT_FALSE(Exists(dir_ + "/logs/stock_realtime_search_20261230.csv"));
}

TEST_F(SearchLogTest, BackupCopiesAndClosesTheLog) {
  talvoro::CRealtimeSearchLog log;
  std::u16string name;
  EXPECT_EQ(log.Backup(&name), 0) << "no file yet";
  log.Open(true, folder_, &day_);
  log.Write(u"line\n");
  // The temporary stream is destroyed at the end of this statement, so the old backup is on disk
  // and closed before Backup has to replace it.
  std::ofstream(File() + ".bak") << "old";
  EXPECT_NE(log.Backup(&name), 0);
  EXPECT_FALSE(log.IsOpen());
  EXPECT_EQ(ReadAll(File() + ".bak"), ReadAll(File()));
  EXPECT_EQ(log.Write(u"after\n"), 0);
}

TEST(SearchLogPath, NameAndLength) {
  SYSTEMTIME day{};
  day.wYear = 2027;
  day.wMonth = 1;
  day.wDay = 2;
  EXPECT_EQ(U(talvoro::SearchLogPath(u"C:\\App\\", day)), "C:\\App\\logs\\stock_realtime_search_20270102.csv");
  // 240 folder characters and the 39 of "logs\" and the file name make 279. A path that long comes
  // back empty instead of cut, so it cannot name a different file.
  EXPECT_TRUE(talvoro::SearchLogPath(std::u16string(240, u'a'), day).empty());
}

}  // namespace
