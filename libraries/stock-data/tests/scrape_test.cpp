// The page readers: list entries, detail summary, daily JSON, the UTF-8
// decoding and the number, date and key-value rules.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "scrape.h"

using namespace varnock;

namespace {

// One list entry in the quote site's markup.
std::string Entry(const std::string& code, const std::string& name, const std::string& price,
                  const std::string& change, const std::string& rate) {
  return "<dl><dt><a href='/Stock/" + code + "' title=\"" + name + "\">" + name +
         "</a></dt><dd><span class=\"num\">" + price + "</span><span class=\"chg\">" + change +
         "</span><span class=\"rate\">" + rate + "</span></dd></dl>\n";
}

QuoteListPage Read(const std::string& utf8) { return ReadQuoteListPage(Utf8ToUtf16(utf8)); }

TEST(Utf8Decoding, WellFormedAndMalformedSequences) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"abc", u"abc"},
      {"\xEC\x82\xBC\xEC\x84\xB1", u"삼성"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},          // outside the BMP: a surrogate pair
      {"a\xFF" "b", u"a\uFFFDb"},                   // invalid lead byte
      {"\xE3\x81" "z", u"\uFFFDz"},                 // cut sequence, the next byte kept
      {"\xC0\x80", u"\uFFFD\uFFFD"},                // overlong NUL
      {"\xED\xA0\x80", u"\uFFFD"},                  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},              // beyond U+10FFFF
      {"\x80", u"\uFFFD"},                          // stray continuation
      {std::string("ab\0cd", 5), u"ab"},            // a NUL ends the text
      {"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
  EXPECT_EQ(Utf16ToUtf8(u"삼성 \U0001F600"), "\xEC\x82\xBC\xEC\x84\xB1 \xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(NumberReading, LikeTheRunTimeButAlwaysFinite) {
  struct Case {
    std::u16string in;
    double out;
  } cases[] = {{u"71000", 71000},  {u" +3.5x", 3.5}, {u"-1.25", -1.25}, {u"1e3", 1000}, {u"1e", 1},
               {u".5", 0.5},       {u"", 0},         {u"-", 0},         {u"abc", 0},   {u"1e999", 0},
               {u"nan", 0},        {u"inf", 0},      {u"12,345", 12}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.in), c.out);
  EXPECT_EQ(ReadInteger(u"99999999999999999999999", 0, 4294967295LL), 4294967295LL);
  EXPECT_EQ(ReadInteger(u"-5", 0, 100), 0);
  EXPECT_EQ(ReadInteger(u" 42abc", 0, 100), 42);
  EXPECT_EQ(TruncateToInt(1234.9), 1234);
  EXPECT_EQ(TruncateToInt(-1234.9), -1234);
  EXPECT_EQ(TruncateToInt(1e300), INT_MAX);
  EXPECT_EQ(TruncateToInt(-1e300), INT_MIN);
}

TEST(QuoteListReader, EntriesOfThePage) {
  const QuoteListPage page = Read("<html>" + Entry("005930", "삼성전자", "71,000", "▲1,200", "+1.72%") +
                                  Entry("005935", "삼성전자우", "60,000", "▲100", "+0.17%") +
                                  Entry("000660", "SK하이닉스", "130,500", "▼ 3,000", "-2.25%") + "</html>");
  ASSERT_EQ(page.entries.size(), 2u);  // 005935 is not a multiple of 10
  EXPECT_EQ(page.entries[0].code, u"005930");
  EXPECT_EQ(page.entries[0].name, u"삼성전자");
  EXPECT_EQ(page.entries[0].price, 71000);
  EXPECT_EQ(page.entries[0].change, 1200);
  EXPECT_DOUBLE_EQ(page.entries[0].rate, 1.72);
  EXPECT_EQ(page.entries[1].code, u"000660");
  EXPECT_EQ(page.entries[1].change, -3000);  // negative with the rate
  EXPECT_DOUBLE_EQ(page.entries[1].rate, -2.25);
  EXPECT_TRUE(page.has_last);
  EXPECT_EQ(page.last_price, 130500);
}

TEST(QuoteListReader, FiguresAndCodes) {
  struct Case {
    const char* what;
    std::string page;
    int entries;
    int32_t price, change;
    double rate;
  } cases[] = {
      {"fraction truncated", Entry("000100", "a", "1,234.9", "12.7", "0.5%"), 1, 1234, 12, 0.5},
      {"no digit in change", Entry("000100", "a", "500", "보합", "0.00%"), 1, 500, 0, 0},
      {"rate cut at %", Entry("000100", "a", "500", "5", "1.5%x9"), 1, 500, 5, 1.5},
      {"price beyond 32 bits", Entry("000100", "a", "99,999,999,999", "1", "1%"), 1, INT_MAX, 1, 1},
      {"empty price", Entry("000100", "a", "", "1", "1%"), 1, 0, 1, 1},
      {"third span missing",
       "<dt><a href='/Stock/000100' title=\"a\"><span class=\"n\">700</span><span class=\"c\">7</span></dl>", 1,
       700, 7, 0},
      {"second span missing", "<dt><a href='/Stock/000100' title=\"a\"><span class=\"n\">700</span></dl>", 0, 0, 0,
       0},
      {"no /Stock/", "<dt><a href='/Fund/000100' title=\"a\"><span class=\"n\">1</span><span class=\"c\">1</span></dl>",
       0, 0, 0, 0},
      {"code 0", Entry("000000", "a", "1", "1", "1%"), 0, 0, 0, 0},
      {"code not numeric", Entry("KR7000", "a", "1", "1", "1%"), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const QuoteListPage page = Read(c.page);
    ASSERT_EQ(static_cast<int>(page.entries.size()), c.entries) << c.what;
    if (c.entries == 0) continue;
    EXPECT_EQ(page.entries[0].price, c.price) << c.what;
    EXPECT_EQ(page.entries[0].change, c.change) << c.what;
    EXPECT_DOUBLE_EQ(page.entries[0].rate, c.rate) << c.what;
  }
}

TEST(QuoteListReader, AnEmptyNameStopsThePage) {
  const QuoteListPage page = Read(Entry("000100", "a", "1", "1", "1%") + Entry("000200", "", "2", "2", "2%") +
                                  Entry("000300", "c", "3", "3", "3%"));
  ASSERT_EQ(page.entries.size(), 1u);
  EXPECT_EQ(page.entries[0].code, u"000100");
  EXPECT_EQ(page.last_price, 2);  // the stopping entry's figures were read first
}

TEST(QuoteListReader, OverlongOrOpenEntriesStopThePage) {
  const std::string good = Entry("000100", "a", "1", "1", "1%");
  const std::string padded = Entry("000200", "b" + std::string(960, ' ') + "b", "2", "2", "2%");
  EXPECT_EQ(Read(padded + good).entries.size(), 0u);  // longer than 990 characters
  EXPECT_EQ(Read(good + "<dt><a href='/Stock/000300' title=\"c\">").entries.size(), 1u);
  // 990 characters exactly is still an entry.
  std::string exact = Entry("000200", "b", "2", "2", "2%");
  exact.insert(exact.find("</dl>"), 990 - (exact.find("</dl>") - exact.find("<dt>")), ' ');
  EXPECT_EQ(Read(exact).entries.size(), 1u);
}

TEST(QuoteListReader, LongTextsAreCut) {
  const QuoteListPage page = Read(Entry(std::string(25, '1') + "0", std::string(300, 'n'), "1", "1", "1%"));
  ASSERT_EQ(page.entries.size(), 1u);
  EXPECT_EQ(page.entries[0].code, std::u16string(20, u'1'));
  EXPECT_EQ(page.entries[0].name.size(), 199u);
  // A cut never splits a surrogate pair.
  const QuoteListPage kept = Read(Entry("1234567890123456780\xF0\x9F\x98\x80", "a", "1", "1", "1%"));
  ASSERT_EQ(kept.entries.size(), 1u);
  EXPECT_EQ(kept.entries[0].code, u"1234567890123456780");
}

TEST(DetailReader, SummaryValues) {
  const std::u16string page =
      u"<div class=\"summary\"><dl><dt>거래량</dt><dd>1,234,567</dd><dt>외인비율</dt><dd>51.23%</dd></dl></div>"
      u"<dt>거래량</dt><dd>9</dd>";
  DetailPage d = ReadDetailPage(page);
  EXPECT_TRUE(d.has_summary);
  EXPECT_EQ(d.volume, 1234567);
  EXPECT_DOUBLE_EQ(d.foreign_ratio, 51.23);

  d = ReadDetailPage(u"<div class=\"summary\"><dt>외인비율</dt><dd>7.5</div><dt>거래량</dt><dd>9</dd>");
  EXPECT_FALSE(d.has_volume);  // the label after the block's end is not read
  EXPECT_DOUBLE_EQ(d.foreign_ratio, 7.5);

  EXPECT_FALSE(ReadDetailPage(u"<dt>거래량</dt><dd>9</dd></div>").has_volume);
  EXPECT_FALSE(ReadDetailPage(u"<div class=\"summary\"><dt>거래량</dt><dd>9</dd>").has_summary);
}

TEST(KeyValueRule, Cases) {
  struct Case {
    std::u16string in;
    int result;
    std::u16string key, value;
  } cases[] = {
      {u"\"close\": 71000 ", 2, u"\"close\"", u"71000"},
      {u"  k :  v\t", 2, u"k", u"v"},
      {u"'a:b' : c", 2, u"'a:b'", u"c"},
      {u"a:b:c", 2, u"a", u"b"},
      {u"a:", 2, u"a", u""},
      {u" only ", 1, u"only", u""},
      {u":x", 1, u":x", u""},
      {u"", 0, u"", u""},
  };
  for (const Case& c : cases) {
    std::u16string key, value;
    EXPECT_EQ(SplitKeyValue(c.in, &key, &value), c.result) << Utf16ToUtf8(c.in);
    EXPECT_EQ(key, c.key) << Utf16ToUtf8(c.in);
    EXPECT_EQ(value, c.value) << Utf16ToUtf8(c.in);
  }
}

TEST(DateRule, Cases) {
  struct Case {
    std::u16string in;
    bool read;
    int year, month, day;
  } cases[] = {
      {u"20240102", true, 2024, 1, 2},   {u"2024-01-02", true, 2024, 1, 2}, {u"2024/1/2", true, 2024, 1, 2},
      {u"24-1-2", true, 2024, 1, 2},     {u"01/02", true, 2031, 1, 2},      {u"2024-01-02 10:00", true, 2024, 1, 2},
      {u"20240102_x", true, 2024, 1, 2}, {u"2024-01-02-09", true, 2024, 1, 2}, {u"1234567", false, 0, 0, 0},
      {u"2024", false, 0, 0, 0},         {u"99999-1-1", true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const DailyDate d = ReadDate(c.in, 2031);
    EXPECT_EQ(d.read, c.read) << Utf16ToUtf8(c.in);
    EXPECT_EQ(d.year, c.year) << Utf16ToUtf8(c.in);
    EXPECT_EQ(d.month, c.month) << Utf16ToUtf8(c.in);
    EXPECT_EQ(d.day, c.day) << Utf16ToUtf8(c.in);
  }
}

TEST(DailyReader, CandlesOfTheSeries) {
  const std::u16string page =
      u"{\"meta\":{\"close\":5},\"series\":["
      u"{\"Date\":20240102,\"close\":71000,\"high\":72000,\"low\":69000,\"open\":70000,\"volume\":123},"
      u"{\"Date\":20240103,\"open\":1,\"volume\":2},"  // no close: not counted
      u"{\"Date\":20240104,\"close\":0},"
      u"{ \"Date\" : 20240105 , \"close\" : 70500 },"
      u"{\"Date\":20240108,\"close\":-3},"
      u"noise},"
      u"{\"Date\":20240109,\"close\":99999999999}]}";
  const DailyPage d = ReadDailyPage(page, 10, 2031);
  ASSERT_TRUE(d.has_series);
  ASSERT_EQ(d.candles.size(), 3u);
  EXPECT_EQ(d.candles[0].close, 71000u);
  EXPECT_EQ(d.candles[0].high, 72000u);
  EXPECT_EQ(d.candles[0].low, 69000u);
  EXPECT_EQ(d.candles[0].open, 70000u);
  EXPECT_EQ(d.candles[0].volume, 123u);
  EXPECT_EQ(d.candles[1].close, 70500u);
  EXPECT_EQ(d.candles[1].open, 0u);  // nothing left over from the entry without a close
  EXPECT_EQ(d.candles[2].close, 4294967295u);
  EXPECT_EQ(d.date.year, 2024);
  EXPECT_EQ(d.date.day, 9);

  EXPECT_EQ(ReadDailyPage(page, 1, 2031).candles.size(), 1u);
  EXPECT_FALSE(ReadDailyPage(u"{\"rows\":[{\"close\":1}]}", 10, 2031).has_series);
  EXPECT_TRUE(ReadDailyPage(u"\"series\":[{\"close\":1", 10, 2031).candles.empty());  // no closing brace
}

}  // namespace
