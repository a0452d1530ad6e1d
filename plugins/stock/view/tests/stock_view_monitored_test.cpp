// The stock view's collections and the monitored set: lookups by code and
// name, the monitored set's code list and settings text (and its base64 form
// from the server), the code lists, the interest set, the holdings, queue and
// trade-option lookups; then the same operations on the real view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "real_add_dlg.h"
#include "records/stock_list_records.h"
#include "stock_view.h"
#include "stock_view_fixture.h"
#include "stock_view_stocks.h"
#include "str_base64.h"
#include "varnock/stock_records.h"

namespace {

using talvoro_test::U;

// Returns a malloc copy that includes the terminator: u"Alpha" has n = 5, so 6 units are allocated
// and copied. The source must not be null, because length() reads it. The caller takes over the
// buffer.
char16_t* Dup(const char16_t* text) {
  const size_t n = std::char_traits<char16_t>::length(text);
  auto* copy = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
  std::char_traits<char16_t>::copy(copy, text, n + 1);
  return copy;
}

// Puts a malloc copy of the name into the record that AddStock returned. Nothing here frees that
// copy, so it goes with the record. The market is a character such as '1', not a number.
Stock_s* AddNamed(CStockCollections& c, const char16_t* code, const char16_t* name, char market) {
  Stock_s* s = c.AddStock(code);
  s->name = Dup(name);
  s->market = market;
  return s;
}

// The encoder hands back its buffer through out, and this helper frees it after copying. A null
// buffer becomes an empty string, so a failed encoding shows up in the comparison rather than as a
// crash.
std::string Base64(const std::string& text) {
  char* out = nullptr;
  base64_encode_alloc(text.data(), static_cast<int>(text.size()), &out);
  std::string s = out ? out : "";
  std::free(out);
  return s;
}

// Builds the string from the returned length n, so a zero byte in the decoded data would not cut
// it short. A failed decode gives "<invalid>", which equals none of the expected texts.
std::string Decode64(const std::string& text) {
  char* out = nullptr;
  int n = 0;
  if (!base64_decode_alloc(text.c_str(), 0, &out, &n)) return "<invalid>";
  std::string s(out, static_cast<size_t>(n));
  std::free(out);
  return s;
}

// Makes a position line with calloc, so the fields not set here (quantities, rates, pointers,
// flags) start at zero or null. Kind and side are narrowed to one byte. The tests put the line
// into Holdings and leave the freeing to the collection.
StockTrade_s* NewLine(const char16_t* code, int kind, uint32_t loanDate, int side = 0) {
  auto* line = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  StockSetText(line->code, code);
  line->kind = static_cast<uint8_t>(kind);
  line->loan_date = loanDate;
  line->sub_kind = static_cast<uint8_t>(side);
  return line;
}

// ---- lookups by code and name

TEST(StockCollections, FindStockStripsTheMarketLetterOnlyWhenAsked) {
  CStockCollections c;
  Stock_s* samsung = c.AddStock(u"005930");
  // A code that begins with a letter of its own. It has to be found under its full text even with
  // stripping on, so the lookup may not simply drop a leading letter.
  Stock_s* lettered = c.AddStock(u"X1");
  EXPECT_EQ(c.FindStock(u"A005930", true, false), samsung);
  EXPECT_EQ(c.FindStock(u"B005930", true, false), samsung);
  EXPECT_EQ(c.FindStock(u"005930", true, false), samsung);
  // The second argument turns the stripping on. Without it "A005930" is compared as it stands and
  // matches no key.
  EXPECT_EQ(c.FindStock(u"A005930", false, false), nullptr);
  EXPECT_EQ(c.FindStock(u"X1", true, false), lettered);
  EXPECT_EQ(c.FindStock(u"", true, true), nullptr);
  EXPECT_EQ(c.FindStock(nullptr, true, true), nullptr);

  // The second map only as a fallback; it shares the main map's records.
  Stock_s* other = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  StockSetText(other->code, u"900100");
  // The key is a separate copy made by CopyKey, not a pointer to other->code, so the map entry and
  // the record have separate lifetimes.
  c.Second().emplace(CStockCollections::CopyKey(u"900100"), other);
  EXPECT_EQ(c.FindStock(u"900100", true, false), nullptr);
  EXPECT_EQ(c.FindStock(u"A900100", true, true), other);
  // The second map goes first and the record after it. ReleaseSecond drops the entries but leaves
  // the records, which is why the test itself must free this one.
  c.ReleaseSecond();
  std::free(other);
}

// The search has three levels: an exact name in the wanted market, an exact name in another
// market, then a partial name. Case is ignored. "Alpha" in market '1' gives 000020 although "Alpha
// Tech" is in that market, because an exact name elsewhere outranks a partial one inside.
TEST(StockCollections, SearchByNamePrefersExactMatchesInTheMarket) {
  struct Row {
    const char16_t* pattern;
    char market;
    const char16_t* expected;  // code, or null
  };
  CStockCollections c;
  AddNamed(c, u"000010", u"Alpha", '2');
  AddNamed(c, u"000020", u"alpha", '3');       // exact, other market, met last
  AddNamed(c, u"000030", u"Alpha Tech", '1');  // partial, market 1
  AddNamed(c, u"000040", u"Alpha Bio", '1');   // partial, market 1, met last
  AddNamed(c, u"000050", u"Beta Alpha", '4');  // partial, market 4
  AddNamed(c, u"000060", u"Gamma Co", '5');
  // 000070 and 000080 are both in market '3' and both contain "Gamma". Asked for market '1', the
  // search passes over 000060 in '5', since '3' is smaller, and takes 000070 because it is met
  // before 000080.
  AddNamed(c, u"000070", u"Gamma Two", '3');
  AddNamed(c, u"000080", u"Gamma One", '3');
  AddNamed(c, u"000090", u"삼성전자", '1');
  const Row rows[] = {
      {u"ALPHA", '2', u"000010"},                                // the first exact match in the market, at once
      {u"alpha", '3', u"000020"},   {u"Alpha", '1', u"000020"},  // no exact match in 1: the last exact one met
      {u"Gamma", '5', u"000060"},                                // partial in the market
      {u"Gamma", '1', u"000070"},                                // others: smallest market character, first met on ties
      {u"gamma o", '9', u"000080"}, {u"삼성", '2', u"000090"},  {u"삼성전자", '2', u"000090"},
      {u"Delta", '1', nullptr},     {u"", '1', nullptr},
  };
  for (const Row& row : rows) {
    Stock_s* found = c.SearchStockByName(row.pattern, row.market);
    if (!row.expected) {
      EXPECT_EQ(found, nullptr) << U(row.pattern);
    } else {
      // An assertion that ends the test, since the next line reads found->code and a null result
      // would crash there.
      ASSERT_NE(found, nullptr) << U(row.pattern);
      EXPECT_EQ(U(found->code), U(row.expected)) << U(row.pattern) << " " << row.market;
    }
  }
}

// ---- the monitored set and its texts

TEST(StockCollections, MonitoredSetOwnsItsKeysAndKeepsTheRecords) {
  CStockCollections c;
  Stock_s* a = c.AddStock(u"005930");
  Stock_s* b = c.AddStock(u"000660");
  // Inserting reports whether the set grew: true for a new code, false for a repeat and false for
  // null.
  EXPECT_TRUE(c.InsertMonitored(a));
  EXPECT_FALSE(c.InsertMonitored(a));
  EXPECT_TRUE(c.InsertMonitored(b));
  EXPECT_FALSE(c.InsertMonitored(nullptr));
  EXPECT_EQ(c.FindMonitored(u"A005930"), a);
  EXPECT_EQ(c.Monitored().size(), 2u);
  // Compares addresses, not text. The first entry is b, since 000660 sorts before 005930, and its
  // key must not point into b's own code field.
  EXPECT_NE(c.Monitored().begin()->first, b->code);  // a copy of the code

  int count = 0;
  // The codes come in key order, not in the order of insertion, with a separator after each one
  // including the last. The count argument may be left out, as two lines below.
  EXPECT_EQ(U(c.MonitoredCodeList(u';', &count)), "000660;005930;");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(U(c.MonitoredCodeList(u',')), "000660,005930,");

  // The fields get recognisable values so that the clearing further down can be seen to reset
  // them. The length of 14 fits the text: two codes of 7 characters with their separators.
  c.m_strRealTimeList = u"000660;005930;";
  c.m_nRealTimeListLength = 14;
  c.m_nRealTimeSendPos = 7;
  c.m_strMonitoredSettings = u"x";
  c.m_strMonitoredSettingsBase64 = "eA==";
  c.m_strExpertCodeList = u"1";
  c.m_strExtraCodeList = u"2";
  {
    CStockCollections d;
    d.InsertMonitored(d.AddStock(u"1"));
    d.m_strRealTimeList = u"1;";
    d.m_strExpertCodeList = u"1";
    d.m_strExtraCodeList = u"2";
    // With true the expert and extra lists are emptied as well. The stock itself stays in the main
    // map, so StockCount is still 1.
    d.ClearMonitoredSet(true);
    EXPECT_TRUE(d.Monitored().empty());
    EXPECT_TRUE(d.m_strRealTimeList.empty());
    EXPECT_TRUE(d.m_strExpertCodeList.empty());
    EXPECT_TRUE(d.m_strExtraCodeList.empty());
    EXPECT_EQ(d.StockCount(), 1u);
  }
  // Erasing ignores the market letter just as the lookup does. The second call returns false
  // because the entry has already gone.
  EXPECT_TRUE(c.EraseMonitored(u"B000660"));
  EXPECT_FALSE(c.EraseMonitored(u"000660"));
  // Gives the record a value that must survive ClearMonitoredSet: leaving the set does not reset
  // the stock's monitor block. ReleaseAll behaves differently and sets it back to 0.
  a->monitor.monitor_type = 2;
  c.ClearMonitoredSet(false);
  EXPECT_TRUE(c.Monitored().empty());
  EXPECT_TRUE(c.m_strRealTimeList.empty());
  EXPECT_EQ(c.m_nRealTimeListLength, 0);
  EXPECT_EQ(c.m_nRealTimeSendPos, 0);
  EXPECT_TRUE(c.m_strMonitoredSettings.empty());
  EXPECT_TRUE(c.m_strMonitoredSettingsBase64.empty());
  EXPECT_EQ(U(c.m_strExpertCodeList), "1");  // the further lists stay
  EXPECT_EQ(U(c.m_strExtraCodeList), "2");
  EXPECT_EQ(c.FindStock(u"005930"), a);  // the record stays in the main map
  // The unary plus passes a promoted copy instead of the field itself, so a narrow integer is
  // compared and printed as a number, not as a character.
  EXPECT_EQ(+a->monitor.monitor_type, 2);
}

TEST(StockCollections, CodeListHoldsWholeCodesUpToItsWidth) {
  CStockCollections c;
  char16_t code[8];
  // 200 codes of 7 characters would take 1400, well beyond the list's width, so the limit is
  // certain to be reached.
  for (int i = 0; i < 200; ++i) {
    // Writes the digits from the last place to the first: for i = 142 it puts '2' at index 5, '4'
    // at 4, '1' at 3 and zeros before them, giving "000142". The padding makes key order the same
    // as numeric order.
    for (int d = 0, v = i; d < 6; ++d, v /= 10) code[5 - d] = static_cast<char16_t>(u'0' + v % 10);
    code[6] = 0;
    c.InsertMonitored(c.AddStock(code));
  }
  int count = 0;
  const std::u16string list = c.MonitoredCodeList(u';', &count);
  EXPECT_EQ(count, 142);  // 142 x 7 = 994; a 143rd code does not fit in 999
  EXPECT_EQ(list.size(), 994u);
  EXPECT_EQ(list.back(), u';');
}

TEST(StockCollections, SettingsTextEntryAndItsBase64) {
  CStockCollections c;
  // The name holds both separators on purpose. Each becomes a space in the text, so "삼성:전자;" is
  // written as "삼성 전자 " and the entry keeps its 14 fields.
  Stock_s* s = AddNamed(c, u"005930", u"삼성:전자;", '1');
  StockMonitor_s& m = s->monitor;
  m.monitor_type = 1;
  m.setting1 = 3;
  m.setting2 = -4;
  m.buy1_low = 9000;
  // Numbers are written with one decimal. 9500.25 is exact in binary and lies midway between two
  // results; the expected text has 9500.2. The 52.6315 below becomes 52.6.
  m.buy1_high = 9500.25;
  m.buy1_third = 9100;
  m.buy1_qty = 52.6315;
  m.buy2_low = 8000;
  m.buy2_high = 8500;
  m.buy2_third = 8100;
  m.buy2_qty = 7;
  m.monitor_value = 12;
  c.InsertMonitored(s);
  // A separator in the name would split the entry; it is not read back.
  const std::string expected = "005930:삼성 전자 :1:3:-4:9000.0:9500.2:9100.0:52.6:8000.0:8500.0:8100.0:7.0:12;";
  // Pins the order of the fields: code, name, type, two settings, four numbers for the first buy
  // range, four for the second, and the closing integer. The parser reads by position, so writer
  // and reader have to change together.
  EXPECT_EQ(U(c.MonitoredSettingsText()), expected);
  EXPECT_EQ(Decode64(CStockCollections::SettingsBase64(c.MonitoredSettingsText())), expected);
  EXPECT_EQ(CStockCollections::SettingsBase64(u""), "");

  // The text reads back into the same block, but for the last integer.
  std::vector<stock_monitor_entry_s> entries;
  ASSERT_TRUE(CStockCollections::ParseMonitoredSettings(
      CStockCollections::SettingsBase64(c.MonitoredSettingsText()).c_str(), &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(U(entries[0].code), "005930");
  const StockMonitor_s& r = entries[0].block;
  EXPECT_EQ(+r.monitor_type, 1);
  EXPECT_EQ(+r.setting1, 3);
  EXPECT_EQ(+r.setting2, -4);
  EXPECT_DOUBLE_EQ(+r.buy1_low, 9000);
  // The rounded value comes back, not the 9500.25 that was stored: a trip through the text loses
  // everything after the first decimal.
  EXPECT_DOUBLE_EQ(+r.buy1_high, 9500.2);
  EXPECT_DOUBLE_EQ(+r.buy1_third, 9100);
  EXPECT_DOUBLE_EQ(+r.buy1_qty, 52.6);
  EXPECT_DOUBLE_EQ(+r.buy2_low, 8000);
  EXPECT_DOUBLE_EQ(+r.buy2_high, 8500);
  EXPECT_DOUBLE_EQ(+r.buy2_third, 8100);
  EXPECT_DOUBLE_EQ(+r.buy2_qty, 7);
  // The text held 12 here, but the reader stops before this field and the block keeps its zero.
  EXPECT_EQ(+r.monitor_value, 0);
}

TEST(StockCollections, SettingsTextKeepsWholeEntriesWithinItsWidth) {
  CStockCollections c;
  char16_t code[8];
  // With a zeroed block an entry such as "000000:Name:0:0:0:0.0: ... :0;" takes 52 characters, so
  // 60 of them make 3120. If kMonitoredSettingsChars grew well beyond that, the EXPECT_GT below
  // would fail and this loop would need more stocks.
  for (int i = 0; i < 60; ++i) {
    for (int d = 0, v = i; d < 6; ++d, v /= 10) code[5 - d] = static_cast<char16_t>(u'0' + v % 10);
    code[6] = 0;
    c.InsertMonitored(AddNamed(c, code, u"Name", '1'));
  }
  // Serves as the measure for the checks below. All entries have the same length, since the codes
  // have six digits, the names are equal and the numbers are unset.
  const std::u16string one = CStockCollections::MonitoredSettingsEntry(c.FindStock(u"000000"));
  const std::u16string text = c.MonitoredSettingsText();
  EXPECT_LE(text.size(), kMonitoredSettingsChars);
  // A remainder of 0 means no entry was cut in the middle. The next check adds that one more entry
  // would have gone over the width, so the text does not stop early either.
  EXPECT_EQ(text.size() % one.size(), 0u);
  EXPECT_GT(text.size() + one.size(), kMonitoredSettingsChars);
  EXPECT_EQ(text.back(), u';');
}

TEST(StockCollections, DownloadedSettingsAreReadFieldByField) {
  std::vector<stock_monitor_entry_s> e;
  // The name empty: the type still comes from field 2.
  ASSERT_TRUE(CStockCollections::ParseMonitoredSettings(Base64("005930::2:1:1:1.5:2:3:4:5:6:7:8:99;").c_str(), &e));
  ASSERT_EQ(e.size(), 1u);
  // The empty name must still count as a field. If the splitter dropped empty fields, everything
  // would move up one place and the type would be read as 1 instead of 2.
  EXPECT_EQ(+e[0].block.monitor_type, 2);
  EXPECT_DOUBLE_EQ(+e[0].block.buy2_qty, 8);
  EXPECT_EQ(+e[0].block.monitor_value, 0);  // the 14th field is not read

  // Several entries, a missing trailing ';', entries without a code skipped,
  // fields cut short leaving the rest zero.
  ASSERT_TRUE(CStockCollections::ParseMonitoredSettings(Base64(":x:1;;000660:SK:20:4;035420:N:5").c_str(), &e));
  // The text splits into four pieces: ":x:1" has an empty code, the next piece is empty, and the
  // remaining two are kept, the last of them without a closing ';'.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(U(e[0].code), "000660");
  EXPECT_EQ(+e[0].block.monitor_type, 20);
  EXPECT_EQ(+e[0].block.setting1, 4);
  // The entry ends after setting1, so this field was never in the text and must be zero, not a
  // leftover from the entry read in the call before.
  EXPECT_DOUBLE_EQ(+e[0].block.buy1_low, 0);
  EXPECT_EQ(U(e[1].code), "035420");
  EXPECT_EQ(+e[1].block.monitor_type, 5);

  // Server numbers are held in range; a field of 50 characters or more is
  // skipped and the fields after it keep their places.
  const std::string longField(50, '7');
  ASSERT_TRUE(CStockCollections::ParseMonitoredSettings(
      Base64("000001:n:300:99999999999:x:nan:inf:" + longField + ":-2.5:1:2:3:4:5;").c_str(), &e));
  ASSERT_EQ(e.size(), 1u);
  const StockMonitor_s& m = e[0].block;
  // 300 is out of range for the type and gives 0. It is neither clamped to the largest value nor
  // wrapped to 300 - 256 = 44.
  EXPECT_EQ(+m.monitor_type, 0);
  EXPECT_EQ(+m.setting1, 0);
  EXPECT_EQ(+m.setting2, 0);
  // "nan" and "inf" are texts that the standard number conversions accept, so they need their own
  // check. Both must end as 0, or they would spread through later price calculations.
  EXPECT_DOUBLE_EQ(+m.buy1_low, 0);
  EXPECT_DOUBLE_EQ(+m.buy1_high, 0);
  EXPECT_DOUBLE_EQ(+m.buy1_third, 0);
  // Shows two things: a negative number is kept as it is, and the 50-character field before it
  // used up its place, so -2.5 lands in the quantity and not in buy1_third.
  EXPECT_DOUBLE_EQ(+m.buy1_qty, -2.5);
  EXPECT_DOUBLE_EQ(+m.buy2_qty, 4);

  // A code longer than the record's field is cut; an entry longer than the
  // reader's 999 bytes is dropped whole.
  const std::string padding(996, 'z');
  // The second entry has 7 + 996 = 1003 characters and is dropped. The third has 7 + 990 + 2 =
  // 999, which is the longest that still fits, so both sides of the limit are covered.
  ASSERT_TRUE(CStockCollections::ParseMonitoredSettings(
      Base64("ABCDEFGHIJKLMNOPQRSTUVWXYZ:n:1;000002:" + padding + ";000003:" + padding.substr(6) + ":1").c_str(), &e));
  ASSERT_EQ(e.size(), 2u);
  // The 26 letters are cut to the first 20 and the entry is kept under the shortened code.
  EXPECT_EQ(U(e[0].code), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(U(e[1].code), "000003");

  // Not base64: nothing.
  EXPECT_FALSE(CStockCollections::ParseMonitoredSettings("%%%", &e));
  // The vector still held two entries from the call before, so a failed parse has to empty it as
  // well as return false.
  EXPECT_TRUE(e.empty());
  EXPECT_FALSE(CStockCollections::ParseMonitoredSettings("", &e));
  EXPECT_FALSE(CStockCollections::ParseMonitoredSettings(nullptr, &e));
}

// The range is derived from the price: 10000 gives a high of 9500 (95 %) and a low of 9000 (90 %).
// The quantity is the amount divided by the high, 500000 / 9500, about 52.63.
TEST(StockCollections, DefaultBuyRangeFromThePrice) {
  Stock_s* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  s->price = 10000;
  CStockCollections::SetDefaultBuyRange(s, 500000);
  EXPECT_DOUBLE_EQ(+s->monitor.buy1_high, 9500);
  EXPECT_DOUBLE_EQ(+s->monitor.buy1_low, 9000);
  EXPECT_DOUBLE_EQ(+s->monitor.buy1_qty, 500000 / 9500.0);  // a fraction, not rounded
  // A quantity that is already set must not be replaced by the second call, which would otherwise
  // bring back 52.63.
  s->monitor.buy1_qty = 3;
  CStockCollections::SetDefaultBuyRange(s, 500000);
  EXPECT_DOUBLE_EQ(+s->monitor.buy1_qty, 3);
  // Without a price the range falls to 0 and the quantity of 3 stays, so a stock whose price has
  // not arrived gets no range from old numbers.
  s->price = 0;
  CStockCollections::SetDefaultBuyRange(s, 500000);
  EXPECT_DOUBLE_EQ(+s->monitor.buy1_high, 0);
  EXPECT_DOUBLE_EQ(+s->monitor.buy1_low, 0);
  EXPECT_DOUBLE_EQ(+s->monitor.buy1_qty, 3);
  // This record was made with calloc outside any collection, so the test has to release it.
  std::free(s);
}

// ---- code lists

TEST(StockCollections, CodeListsCompareWholeCodes) {
  // One call of AppendCode: the list before, the code, whether to look for a duplicate first, and
  // the list expected afterwards.
  struct Row {
    const char* list;
    const char16_t* code;
    bool check;
    const char* after;
  };
  const Row rows[] = {
      {"", u"005930", true, "005930"},
      {"005930", u"000660", true, "005930;000660"},
      {"005930", u"005930", true, "005930"},
      {"005930", u"005930", false, "005930;005930"},
      // A part of a listed code is another code.
      {"005930", u"5930", true, "005930;5930"},
      {"005930;000660", u"00066", true, "005930;000660;00066"},
      {"0059301", u"005930", true, "0059301;005930"},
      // A list with a separator after every code keeps that form.
      {"005930;000660;", u"035420", true, "005930;000660;035420;"},
      {"005930;000660;", u"000660", true, "005930;000660;"},
      {"005930", u"", true, "005930"},
  };
  for (const Row& row : rows) {
    std::u16string list = platform::Utf8ToWide(row.list);
    const bool added = CStockCollections::AppendCode(list, row.code, u';', row.check);
    EXPECT_EQ(U(list), row.after) << row.list << " + " << U(row.code);
    // Ties the return value to the text: true exactly when the list changed. A duplicate with the
    // check on and an empty code both have to return false.
    EXPECT_EQ(added, U(list) != row.list) << row.list << " + " << U(row.code);
  }
  // A code counts as present when separators or the ends of the list stand on both sides of it.
  // "05930" is a substring of "005930" and must not match, and a list with another separator is
  // one long word.
  EXPECT_TRUE(CStockCollections::ListHasCode(u"a;005930;b", u"005930", u';'));
  EXPECT_FALSE(CStockCollections::ListHasCode(u"a;005930;b", u"05930", u';'));
  EXPECT_FALSE(CStockCollections::ListHasCode(u"a,005930,b", u"005930", u';'));
  // Two separators side by side enclose an empty word, yet an empty code is never reported as
  // present.
  EXPECT_FALSE(CStockCollections::ListHasCode(u";;", u"", u';'));
}

TEST(StockCollections, MapCodesStopAfterNinetyNine) {
  CStockCollections c;
  char16_t code[8];
  for (int i = 0; i < 150; ++i) {
    for (int d = 0, v = i; d < 6; ++d, v /= 10) code[5 - d] = static_cast<char16_t>(u'0' + v % 10);
    code[6] = 0;
    Stock_s* s = c.AddStock(code);
    // Flags the even codes, 75 of the 150. That is below the limit of 99, so the flagged run
    // further down returns all of them.
    s->list_kind = (i % 2 == 0) ? 1 : 0;
  }
  std::u16string text = u"000001";
  // The limit counts the codes appended, not the codes visited. 000001 is skipped without using up
  // a place, so 000000 plus the 98 codes from 000002 to 000099 make 99.
  EXPECT_EQ(CStockCollections::AppendMapCodes(c.Main(), text, u',', false), 99);
  // 000001 was there as a whole word; 000000 and 000002 .. 000099 joined.
  EXPECT_EQ(text.rfind(u"000001"), 0u);
  EXPECT_NE(text.find(u",000099"), std::u16string::npos);
  EXPECT_EQ(text.find(u"000100"), std::u16string::npos);
  // The 6 characters that were there plus 99 times a separator and a six-digit code: 6 + 693 =
  // 699.
  EXPECT_EQ(text.size(), 6u + 99 * 7);

  std::u16string flagged;
  EXPECT_EQ(CStockCollections::AppendMapCodes(c.Main(), flagged, u';', true), 75);
  // Three codes and the two separators between them are 20 characters. A text that starts empty
  // gets no separator in front.
  EXPECT_EQ(U(flagged.substr(0, 20)), "000000;000002;000004");
}

// ---- interest, holdings, queues, options

TEST(StockCollections, InterestSetKeepsTheCallersValue) {
  CStockCollections c;
  EXPECT_TRUE(c.InsertInterest(u"005930", 7));
  // The repeat is refused and the first value of 7 stays; the caller's 9 is not stored.
  EXPECT_FALSE(c.InsertInterest(u"005930", 9));
  EXPECT_EQ(c.FindInterest(u"005930"), 7);
  // -1 means absent, so a caller who stored -1 as the value could not tell the two cases apart.
  EXPECT_EQ(c.FindInterest(u"000660"), -1);
  EXPECT_EQ(c.FindInterest(nullptr), -1);
  EXPECT_TRUE(c.EraseInterest(u"005930"));
  EXPECT_FALSE(c.EraseInterest(u"005930"));
  EXPECT_EQ(c.FindInterest(u"005930"), -1);
}

TEST(StockCollections, HoldingsAndQueuesByTheirKeys) {
  CStockCollections c;
  Stock_s* samsung = c.AddStock(u"005930");
  StockTrade_s* cash = NewLine(u"005930", 1, 0);
  StockTrade_s* credit = NewLine(u"005930", 2, 20261201, 1);
  StockTrade_s* other = NewLine(u"000660", 1, 0);
  // The order matters for the lookup with kind -1 below, which returns the first line of the code:
  // cash stands before credit.
  c.Holdings() = {cash, credit, other};

  // A position is found by code, kind and loan date together. With kind -1 the date is ignored
  // too, which is why 99 still finds the cash line.
  EXPECT_EQ(c.FindHolding(u"A005930", 2, 20261201), credit);
  EXPECT_EQ(c.FindHolding(u"005930", 1, 0), cash);
  EXPECT_EQ(c.FindHolding(u"005930", -1, 99), cash);  // kind -1: the first of the code
  EXPECT_EQ(c.FindHolding(u"005930", 2, 20261202), nullptr);
  EXPECT_EQ(c.FindHolding(u"", -1, 0), nullptr);

  // A line in Holdings is not enough: the stock counts as held once one of its lines has auto_sell
  // set.
  EXPECT_FALSE(c.IsHeld(samsung));
  credit->auto_sell = 1;
  EXPECT_TRUE(c.IsHeld(samsung));
  EXPECT_FALSE(c.IsHeld(nullptr));

  // The queues are keyed by the line's pointer, while FindQueued compares the fields of the line
  // it points to. The mapped value plays no part in the search.
  c.SellQueue().emplace(credit, 9999);
  c.SellQueue().emplace(other, 1);
  EXPECT_EQ(CStockCollections::FindQueued(c.SellQueue(), 2, 1, u"005930", 20261201), credit);
  // The credit line was made with side 1, so the same code, kind and date with side 0 must find
  // nothing.
  EXPECT_EQ(CStockCollections::FindQueued(c.SellQueue(), 2, 0, u"005930", 20261201), nullptr);
  EXPECT_EQ(CStockCollections::FindQueued(c.SellQueue(), 1, 0, u"000660", 0), other);
  EXPECT_EQ(CStockCollections::FindQueued(c.NotifyQueue(), 1, 0, u"000660", 0), nullptr);
}

TEST(StockCollections, TradeOptionsByKindLoanDateSideAndCode) {
  CStockCollections c;
  // Makes a zeroed option and hands it to the collection as a key. The mapped value is the holding
  // line it belongs to; null here, so the lookup has to work without one.
  auto add = [&](const char16_t* code, int kind, uint32_t loan, uint8_t side) {
    auto* o = static_cast<trade_opt_s*>(std::calloc(1, sizeof(trade_opt_s)));
    StockSetText(o->code, code);
    o->kind = kind;
    o->loan_date = loan;
    o->side = side;
    o->check_number = 5;  // not part of the key
    c.TradeOptions().emplace(o, nullptr);
    return o;
  };
  trade_opt_s* cash = add(u"005930", 1, 0, 0);
  trade_opt_s* credit = add(u"005930", 2, 20261201, 0);
  // Differs from the option before it in the side alone. Both must exist next to each other, so
  // the side has to be part of the ordering as well as of the lookup.
  trade_opt_s* sideOne = add(u"005930", 2, 20261201, 1);
  EXPECT_EQ(c.FindTradeOption(u"A005930", 1, 0, 0), cash);
  EXPECT_EQ(c.FindTradeOption(u"005930", 2, 20261201, 0), credit);
  EXPECT_EQ(c.FindTradeOption(u"B005930", 2, 20261201, 1), sideOne);
  EXPECT_EQ(c.FindTradeOption(u"005930", 2, 0, 0), nullptr);
  EXPECT_EQ(c.FindTradeOption(u"000660", 1, 0, 0), nullptr);
  EXPECT_EQ(c.FindTradeOption(nullptr, 1, 0, 0), nullptr);
}

// One line is referenced from Holdings, from both queues and from a trade option. The release may
// free it once, and the containers that merely point to it have to be emptied with it.
TEST(StockCollections, ReleaseEmptiesAllButTheStockMapsUnlessAsked) {
  CStockCollections c;
  Stock_s* s = c.AddStock(u"005930");
  s->monitor.monitor_type = 1;
  c.InsertMonitored(s);
  c.InsertInterest(u"005930", 0);
  StockTrade_s* line = NewLine(u"005930", 1, 0);
  c.Holdings().push_back(line);
  c.SellQueue().emplace(line, 9999);
  c.NotifyQueue().emplace(line, 9999);
  auto* o = static_cast<trade_opt_s*>(std::calloc(1, sizeof(trade_opt_s)));
  StockSetText(o->code, u"005930");
  o->line = line;
  c.TradeOptions().emplace(o, line);
  c.ReleaseAll(false);
  EXPECT_TRUE(c.Monitored().empty());
  EXPECT_TRUE(c.Interest().empty());
  EXPECT_TRUE(c.Holdings().empty());
  EXPECT_TRUE(c.SellQueue().empty());
  EXPECT_TRUE(c.NotifyQueue().empty());
  EXPECT_TRUE(c.TradeOptions().empty());  // they referred to the freed entries
  EXPECT_EQ(c.FindStock(u"005930"), s);
  // Unlike ClearMonitoredSet, the release also resets the monitor block of the stocks that stay in
  // the main map.
  EXPECT_EQ(+s->monitor.monitor_type, 0);
  c.ReleaseAll(true);
  EXPECT_EQ(c.StockCount(), 0u);
}

// The stock named is the first in key order, so 000660 is shown although 005930 was inserted
// before it. The total of 3 includes the named stock. With an empty set the text is left
// untouched, and a null text still returns the count.
TEST(StockCollections, SummaryNamesTheFirstMonitoredStock) {
  CStockCollections c;
  std::u16string text = u"unchanged";
  EXPECT_EQ(c.MonitoredSummary(&text), 0);
  EXPECT_EQ(U(text), "unchanged");
  c.InsertMonitored(AddNamed(c, u"005930", u"삼성전자", '1'));
  c.InsertMonitored(AddNamed(c, u"000660", u"SK하이닉스", '1'));
  c.InsertMonitored(c.AddStock(u"035420"));
  EXPECT_EQ(c.MonitoredSummary(&text), 3);
  EXPECT_EQ(U(text), "000660(SK하이닉스)외 총 3개");
  EXPECT_EQ(c.MonitoredSummary(nullptr), 3);
}

// ---- on the view

using talvoro_test::StockViewTest;

// Counts how often a command id waits in the view's queue. The tests use it to show that repeated
// requests leave a single entry, which a plain search for the id could not.
int Count(const CStockView* view, int32_t id) {
  const std::vector<int32_t> q = talvoro_test::Queue(view);
  return static_cast<int>(std::count(q.begin(), q.end(), id));
}

// Opens a real view with three known stocks and a quiet starting state. The stocks are owned by
// the view's collection; the pointers here just refer to them.
class MonitoredViewTest : public StockViewTest {
 protected:
  void SetUp() override {
    StockViewTest::SetUp();
    view_ = OpenView();
    // A failed assertion leaves this function but not those of derived classes, so a derived SetUp
    // has to test view_ again before using the stocks.
    ASSERT_NE(view_, nullptr);
    samsung_ = view_->m_stocks.AddStock(u"005930");
    hynix_ = view_->m_stocks.AddStock(u"000660");
    naver_ = view_->m_stocks.AddStock(u"035420");
    // Commands and the changed flag left by opening the view are dropped last. Otherwise the
    // counts of 0 and 1 in the tests would include them.
    view_->m_arCmdQueue.clear();
    view_->m_bSettingsChanged = 0;
  }
  CStockView* view_ = nullptr;
  Stock_s* samsung_ = nullptr;
  Stock_s* hynix_ = nullptr;
  Stock_s* naver_ = nullptr;
};

// AddMyStock returns 1 when the stock joins the set, 2 when it was there already, and 0 when the
// type is not 1 or the stock is null. Its last argument asks for the code list to be rebuilt from
// the set.
TEST_F(MonitoredViewTest, AddMyStockSetsTheBuyRangeOnceAndExtendsTheRealTimeList) {
  CStockCollections& c = view_->m_stocks;
  samsung_->price = 10000;
  EXPECT_EQ(view_->AddMyStock(samsung_, 1, 1, 0, 0, 0, 0), 1);
  EXPECT_DOUBLE_EQ(+samsung_->monitor.buy1_high, 9500);
  EXPECT_DOUBLE_EQ(+samsung_->monitor.buy1_low, 9000);
  // The amount comes from the view's settings, not from a constant, so the test follows whatever
  // default the settings have.
  EXPECT_DOUBLE_EQ(+samsung_->monitor.buy1_qty, view_->m_settings.split_order_won / 9500);
  EXPECT_EQ(c.m_nMonitoredChanged, 2);
  // Adding without a rebuild appends to the text and leaves no separator at the end. A rebuild
  // writes one after each code, so the two forms differ for the same set.
  EXPECT_EQ(U(c.m_strRealTimeList), "005930");
  EXPECT_EQ(c.m_nRealTimeListLength, 6);

  // A price of 0 leaves the quantity and zeroes the range.
  hynix_->monitor.buy1_qty = 4;
  hynix_->monitor.buy1_low = 1;
  hynix_->monitor.buy1_high = 2;
  // Any value other than 0 will do: a changed list must send the position back to the start, or
  // the codes before it would be passed over.
  c.m_nRealTimeSendPos = 5;
  EXPECT_EQ(view_->AddMyStock(hynix_, 1, 2, 0, 0, 0, 0), 1);
  EXPECT_DOUBLE_EQ(+hynix_->monitor.buy1_qty, 4);
  EXPECT_DOUBLE_EQ(+hynix_->monitor.buy1_low, 0);
  EXPECT_DOUBLE_EQ(+hynix_->monitor.buy1_high, 0);
  EXPECT_EQ(U(c.m_strRealTimeList), "005930;000660");
  EXPECT_EQ(c.m_nRealTimeSendPos, 0);

  // The second time only the monitor type changes.
  samsung_->price = 20000;
  c.m_nMonitoredChanged = 0;
  EXPECT_EQ(view_->AddMyStock(samsung_, 1, 20, 0, 0, 0, 0), 2);
  EXPECT_EQ(+samsung_->monitor.monitor_type, 20);
  EXPECT_DOUBLE_EQ(+samsung_->monitor.buy1_high, 9500);
  EXPECT_EQ(c.m_nMonitoredChanged, 0);
  EXPECT_EQ(U(c.m_strRealTimeList), "005930;000660");

  // Other types store the monitor type only.
  EXPECT_EQ(view_->AddMyStock(naver_, 0, 3, 0, 0, 0, 0), 0);
  EXPECT_EQ(+naver_->monitor.monitor_type, 3);
  EXPECT_EQ(view_->FindMyStock(u"035420"), nullptr);
  EXPECT_EQ(view_->AddMyStock(nullptr, 1, 1, 0, 0, 0, 0), 0);

  // With rebuild the list is the set in key order.
  EXPECT_EQ(view_->AddMyStock(naver_, 1, 1, 0, 0, 0, 1), 1);
  EXPECT_EQ(U(c.m_strRealTimeList), "000660;005930;035420;");
  EXPECT_EQ(view_->m_bSettingsChanged, 1);
  EXPECT_EQ(Count(view_, 7725), 1);
  // rfind with position 0 tests for a prefix. The entry starts with hynix, which has an empty name
  // and the type 2 it was given above.
  EXPECT_EQ(U(c.m_strMonitoredSettings).rfind("000660::2:0:0:", 0), 0u);
  EXPECT_EQ(Decode64(c.m_strMonitoredSettingsBase64), U(c.m_strMonitoredSettings));
  // The stored list is compared with one written freshly using the given separator, so asking with
  // ',' reports a change although the set is the same.
  EXPECT_FALSE(view_->IsRealTimeListChanged(u';'));
  EXPECT_TRUE(view_->IsRealTimeListChanged(u','));
}

TEST_F(MonitoredViewTest, LookupsIgnoreTheMarketLetter) {
  view_->AddMyStock(samsung_, 1, 1, 0, 0, 0, 0);
  StockTrade_s* line = NewLine(u"005930", 1, 0);
  view_->m_stocks.Holdings().push_back(line);
  for (const char16_t* code : {u"A005930", u"005930", u"B005930"}) {
    EXPECT_EQ(view_->FindStock(code, 1, 0), samsung_) << U(code);
    EXPECT_EQ(view_->FindMyStock(code), samsung_) << U(code);
    EXPECT_EQ(view_->FindHoldingEntry(code, 1, 0), line) << U(code);
  }
  // With the second argument 0 the letter is not stripped and the lookup fails, as in the
  // collection's own FindStock.
  EXPECT_EQ(view_->FindStock(u"A005930", 0, 0), nullptr);
  EXPECT_EQ(view_->FindStock(u"", 1, 1), nullptr);
}

TEST_F(MonitoredViewTest, RemovingAMonitoredStockClearsItsWatchRows) {
  CStockCollections& c = view_->m_stocks;
  view_->AddMyStock(samsung_, 1, 1, 0, 0, 0, 0);
  view_->AddMyStock(hynix_, 1, 1, 0, 0, 0, 1);
  view_->m_arCmdQueue.clear();
  int dummy = 0;
  // The address merely has to be non-null, so that the removal can be seen to clear both row
  // pointers.
  samsung_->watch_row = &dummy;
  samsung_->watch_row2 = &dummy;
  c.m_nRegistrationChanged = 0;
  // With 1 as second argument the lookup becomes a removal and returns null even though the stock
  // was found. The last argument asks for the rebuild, which leaves "000660;" and queues one
  // command.
  EXPECT_EQ(view_->FindMyStock(u"A005930", 1, 0, 1), nullptr);
  EXPECT_EQ(samsung_->watch_row, nullptr);
  EXPECT_EQ(samsung_->watch_row2, nullptr);
  EXPECT_EQ(view_->FindMyStock(u"005930"), nullptr);
  EXPECT_EQ(c.m_nRegistrationChanged, 2);
  EXPECT_EQ(U(c.m_strRealTimeList), "000660;");
  EXPECT_EQ(Count(view_, 7725), 1);
  // Leaving the monitored set does not delete the stock; it is still in the main map.
  EXPECT_EQ(view_->FindStock(u"005930"), samsung_);

  // SetMyStockByCode: type 0 removes without a rebuild, 1 adds.
  EXPECT_EQ(view_->SetMyStockByCode(u"A000660", 0, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(view_->FindMyStock(u"000660"), nullptr);
  EXPECT_EQ(U(c.m_strRealTimeList), "000660;");
  EXPECT_EQ(view_->SetMyStockByCode(u"A035420", 1, 2, 0, 0, 0, 0), naver_);
  EXPECT_EQ(view_->FindMyStock(u"035420"), naver_);
  EXPECT_EQ(+naver_->monitor.monitor_type, 2);
  EXPECT_EQ(view_->SetMyStockByCode(u"999999", 1, 2, 0, 0, 0, 0), nullptr);
}

TEST_F(MonitoredViewTest, SettingsBlockComesWithTheStockAndQueuesTheRegistrationOnce) {
  CStockCollections& c = view_->m_stocks;
  StockMonitor_s block{};
  block.monitor_type = 1;
  block.buy1_low = 100;
  block.buy1_high = 110;
  // The settings text has no place for this field, so its arrival shows that the block is taken
  // over as a whole and not field by field from the text.
  block.monitor_extra = 7;
  EXPECT_EQ(view_->AddMyStockWithSettings(u"A005930", &block, 0, 0, 0), samsung_);
  EXPECT_DOUBLE_EQ(+samsung_->monitor.buy1_high, 110);
  EXPECT_EQ(+samsung_->monitor.monitor_extra, 7);
  EXPECT_EQ(c.m_nMonitoredChanged, 2);
  EXPECT_EQ(c.m_nRegistrationChanged, 2);
  EXPECT_EQ(U(c.m_strRealTimeList), "005930");
  EXPECT_EQ(view_->AddMyStockWithSettings(u"000660", &block, 0, 1, 0), hynix_);
  // Two stocks joined, but the command waits in the queue once.
  EXPECT_EQ(Count(view_, 7725), 1);
  // Monitored already: the block only.
  block.buy1_high = 120;
  EXPECT_EQ(view_->AddMyStockWithSettings(u"005930", &block, 0, 2, 0), samsung_);
  EXPECT_DOUBLE_EQ(+samsung_->monitor.buy1_high, 120);
  EXPECT_EQ(U(c.m_strRealTimeList), "005930;000660");
  // Unknown and empty codes add nothing.
  EXPECT_EQ(view_->AddMyStockWithSettings(u"999999", &block, 0, 3, 0), nullptr);
  EXPECT_EQ(view_->AddMyStockWithSettings(u"", &block, 0, 3, 0), nullptr);
  EXPECT_EQ(c.Monitored().size(), 2u);
}

TEST_F(MonitoredViewTest, MonitoredSetFromTheServersText) {
  CStockCollections& c = view_->m_stocks;
  // A stock that the server's text does not name. It must be gone after the load, which shows that
  // the set is cleared before the new entries join.
  view_->AddMyStock(naver_, 1, 1, 0, 0, 0, 1);
  c.m_nRealTimeSendPos = 3;
  const std::string text =
      Base64("005930::1:2:3:9000.0:9500.0:0.0:10.0:0.0:0.0:0.0:0.0:5;999999:x:1;000660:SK:2:0:0:1:2:3:4:5:6:7:8:0;");
  // The return value counts the stocks that joined. The text has three entries, but 999999 is
  // unknown to the view, so the result is 2.
  EXPECT_EQ(view_->LoadMyStocksFromText(text.c_str(), 1, 0, 0), 2);
  EXPECT_EQ(view_->FindMyStock(u"035420"), nullptr);  // cleared first
  EXPECT_EQ(view_->FindMyStock(u"005930"), samsung_);
  EXPECT_EQ(+samsung_->monitor.monitor_type, 1);
  EXPECT_EQ(+samsung_->monitor.setting1, 2);
  // The quantity is the one in the text. The default rule, which divides the order amount by the
  // high, must not replace it.
  EXPECT_DOUBLE_EQ(+samsung_->monitor.buy1_qty, 10);
  EXPECT_EQ(+hynix_->monitor.monitor_type, 2);
  EXPECT_DOUBLE_EQ(+hynix_->monitor.buy2_qty, 8);
  EXPECT_EQ(c.m_nRealTimeSendPos, 0);
  // The listed codes, the unknown one too, in the text's order.
  EXPECT_EQ(U(c.m_strRealTimeList), "005930;999999;000660");
  EXPECT_TRUE(c.m_strMonitoredSettingsBase64.empty());

  // A text that is not base64 leaves the set alone (after the clearing).
  EXPECT_EQ(view_->LoadMyStocksFromText("!!", 0, 0, 0), 0);
  EXPECT_EQ(c.Monitored().size(), 2u);
  EXPECT_EQ(view_->LoadMyStocksFromText(nullptr, 1, 0, 0), 0);
  EXPECT_TRUE(c.Monitored().empty());
  EXPECT_TRUE(c.m_strRealTimeList.empty());
}

TEST_F(MonitoredViewTest, RebuildMarksAChangedListOnly) {
  CStockCollections& c = view_->m_stocks;
  // Goes straight to the collection and past the view, so the real-time list is out of date and
  // the first rebuild has a difference to find.
  c.InsertMonitored(hynix_);
  c.InsertMonitored(samsung_);
  c.m_nRealTimeSendPos = 9;
  view_->RebuildRealTimeCodeList(0, u';');
  EXPECT_EQ(U(c.m_strRealTimeList), "000660;005930;");
  EXPECT_EQ(c.m_nRealTimeListLength, 14);
  EXPECT_EQ(c.m_nRegistrationChanged, 2);
  EXPECT_EQ(c.m_nRealTimeSendPos, 0);
  EXPECT_EQ(view_->m_bSettingsChanged, 1);
  EXPECT_EQ(Count(view_, 7725), 1);
  // Ten characters cover the code, the empty name and the type. The type is 0 because the stock
  // was inserted without going through AddMyStock.
  EXPECT_EQ(Decode64(c.m_strMonitoredSettingsBase64).substr(0, 10), "000660::0:");

  // Unchanged: no marker, no command.
  c.m_nRegistrationChanged = 0;
  // The position has to keep this 9: sending starts again from the beginning only if the list
  // really changed.
  c.m_nRealTimeSendPos = 9;
  view_->m_bSettingsChanged = 0;
  view_->m_arCmdQueue.clear();
  view_->RebuildRealTimeCodeList(0, u';');
  EXPECT_EQ(c.m_nRegistrationChanged, 0);
  EXPECT_EQ(c.m_nRealTimeSendPos, 9);
  EXPECT_EQ(view_->m_bSettingsChanged, 0);
  EXPECT_EQ(Count(view_, 7725), 0);
  // The refresh queues the registration in any case, once.
  view_->RefreshRealRegList(1);
  view_->RefreshRealRegList(1);
  EXPECT_EQ(Count(view_, 7725), 1);
}

TEST_F(MonitoredViewTest, PriceRequestListTakesWholeCodes) {
  CStockRequests& r = view_->m_requests;
  r.m_strPriceList.clear();
  r.m_nPriceListCount = 0;
  // With the second argument 0 the call just asks whether the code is listed: it returns 0 and
  // leaves the text empty. The same call for a listed code returns 1 further down.
  EXPECT_EQ(view_->AddPriceRequestCode(u"005930", 0, 1), 0);
  EXPECT_TRUE(r.m_strPriceList.empty());
  EXPECT_EQ(view_->AddPriceRequestCode(u"005930", 1, 0), 1);
  EXPECT_EQ(U(r.m_strPriceList), "005930");
  EXPECT_EQ(r.m_nPriceListCount, 1);
  EXPECT_EQ(Count(view_, 7724), 0);
  // "5930" is part of "005930" but is a code of its own and gets its own place. The last argument
  // asks for the command, which two such calls queue once.
  EXPECT_EQ(view_->AddPriceRequestCode(u"5930", 1, 1), 1);
  EXPECT_EQ(view_->AddPriceRequestCode(u"000660", 1, 1), 1);
  EXPECT_EQ(U(r.m_strPriceList), "005930;5930;000660");
  EXPECT_EQ(r.m_nPriceListCount, 3);
  EXPECT_EQ(Count(view_, 7724), 1);
  // Present: 1, nothing changes.
  EXPECT_EQ(view_->AddPriceRequestCode(u"000660", 0, 1), 1);
  EXPECT_EQ(r.m_nPriceListCount, 3);
  // A list that the registration left with a separator after every code.
  r.m_strPriceList = u"005930;000660;";
  // Text and count are separate fields, so a test that sets one by hand has to set the other to
  // match.
  r.m_nPriceListCount = 2;
  EXPECT_EQ(view_->AddPriceRequestCode(u"035420", 1, 0), 1);
  EXPECT_EQ(U(r.m_strPriceList), "005930;000660;035420;");
  EXPECT_EQ(r.m_nPriceListCount, 3);
  // No room in the request field: not added.
  r.m_strPriceList.assign(STOCK_PRICE_LIST_CHARS - 3, u'9');
  EXPECT_EQ(view_->AddPriceRequestCode(u"123456", 1, 0), 0);
  EXPECT_EQ(r.m_strPriceList.size(), size_t{STOCK_PRICE_LIST_CHARS - 3});
  EXPECT_EQ(view_->AddPriceRequestCode(u"", 1, 0), 0);

  view_->RequestMultiPrices();
  view_->RequestMultiPrices();
  EXPECT_EQ(Count(view_, 7700), 1);
}

TEST_F(MonitoredViewTest, CodeListsOfTheView) {
  std::u16string list = u"005930";
  view_->AppendCodeToList(&list, u"5930", u';', 1, 0);
  view_->AppendCodeToList(&list, u"005930", u';', 1, 0);
  EXPECT_EQ(U(list), "005930;5930");
  view_->AppendCodeToList(nullptr, u"1", u';', 1, 0);
  // The further lists take a code without looking for a duplicate, so two calls give two copies.
  // The first argument chooses the list: 0 the expert codes, 1 the extra codes.
  view_->AppendCodeToFurtherList(0, u"005930", u',');
  view_->AppendCodeToFurtherList(0, u"005930", u',');
  view_->AppendCodeToFurtherList(1, u"000660", u',');
  EXPECT_EQ(U(view_->m_stocks.m_strExpertCodeList), "005930,005930");
  EXPECT_EQ(U(view_->m_stocks.m_strExtraCodeList), "000660");

  std::u16string text;
  samsung_->list_kind = 1;
  // All three stocks are in the map, but the last argument restricts the text to flagged ones, and
  // samsung alone has list_kind set.
  EXPECT_EQ(view_->AppendMapCodesToText(&view_->m_stocks.Main(), &text, u';', 1), 1);
  EXPECT_EQ(U(text), "005930");
  EXPECT_EQ(view_->AppendMapCodesToText(nullptr, &text, u';', 0), 0);
  EXPECT_EQ(view_->AppendMapCodesToText(&view_->m_stocks.Main(), nullptr, u';', 0), 0);

  std::u16string summary;
  EXPECT_EQ(view_->GetMyStockSummary(&summary), 0);
  view_->AddMyStock(samsung_, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(view_->GetMyStockSummary(&summary), 1);
  // The stocks of this fixture have no name, so the brackets stay empty.
  EXPECT_EQ(U(summary), "005930()외 총 1개");
}

TEST_F(MonitoredViewTest, InterestStocksSetTheModifiedFlag) {
  EXPECT_EQ(view_->SetInterestStock(u"005930", 1, nullptr, 0), 0);
  EXPECT_EQ(samsung_->interest_flag, 1);
  // The result is the value stored with the code, here 0, not a position or a truth value. Absence
  // is -1.
  EXPECT_EQ(view_->FindInterestStock(u"005930"), 0);
  EXPECT_EQ(view_->m_bSettingsChanged, 1);
  view_->SetInterestStock(u"005930", 1, nullptr, 5);  // there already: kept
  EXPECT_EQ(view_->FindInterestStock(u"005930"), 0);
  view_->m_bSettingsChanged = 0;
  view_->SetInterestStock(u"005930", 0, nullptr, 0);
  EXPECT_EQ(samsung_->interest_flag, 0);
  EXPECT_EQ(view_->FindInterestStock(u"005930"), -1);
  EXPECT_EQ(view_->m_bSettingsChanged, 1);
  // The stock's grid row shows it in its watch check.
  auto* row = new CStockRecord(1, 1, 0, u"삼성전자", u"005930", u"", '1', u"", u"", u"", 0, 0, 0, 0, 0, 0, samsung_, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, 0, nullptr, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // The cast turns the record into the base class pointer before it is stored, so that the view
  // reads the row through the type it expects.
  samsung_->grid_row = static_cast<CMyReportRecordBase*>(row);
  view_->SetInterestStock(u"005930", 1, nullptr, 0);
  EXPECT_EQ(row->GetCheckValue(talvoro::kStockCellWatch), 1);
  // Given the stock itself, the view updates the set and the row's check but leaves interest_flag
  // alone. Given null, as above, it finds the stock by code and sets the flag too.
  view_->SetInterestStock(u"005930", 0, samsung_, 0);
  EXPECT_EQ(row->GetCheckValue(talvoro::kStockCellWatch), 0);
  EXPECT_EQ(samsung_->interest_flag, 1);  // a given stock keeps its flag
  // The stock outlives the row, so its pointer is cleared before the row is deleted; otherwise a
  // later call or the closing of the view could follow a dangling pointer.
  samsung_->grid_row = nullptr;
  delete row;
  // A code that is no stock joins the set all the same.
  view_->SetInterestStock(u"ZZ", 1, nullptr, 3);
  EXPECT_EQ(view_->FindInterestStock(u"ZZ"), 3);
}

TEST_F(MonitoredViewTest, QueuedEntriesAndTradeOptionsOfTheView) {
  StockTrade_s* line = NewLine(u"005930", 2, 20261201, 1);
  view_->m_stocks.Holdings().push_back(line);
  view_->m_stocks.SellQueue().emplace(line, 9999);
  // The form without a queue argument finds the line in the sell queue. The next line names the
  // other queue, which is empty, and a null queue gives null instead of a crash.
  EXPECT_EQ(view_->FindQueuedEntry(2, 1, u"005930", 20261201), line);
  EXPECT_EQ(view_->FindQueuedEntry(&view_->m_stocks.NotifyQueue(), 2, 1, u"005930", 20261201), nullptr);
  EXPECT_EQ(view_->FindQueuedEntry(nullptr, 2, 1, u"005930", 20261201), nullptr);
  EXPECT_FALSE(view_->IsHeldStock(samsung_));
  line->auto_sell = 1;
  EXPECT_TRUE(view_->IsHeldStock(samsung_));

  auto* option = static_cast<trade_opt_s*>(std::calloc(1, sizeof(trade_opt_s)));
  StockSetText(option->code, u"005930");
  option->kind = 2;
  option->loan_date = 20261201;
  option->side = 1;
  view_->m_stocks.TradeOptions().emplace(option, line);
  EXPECT_EQ(view_->FindTradeOption(u"A005930", 2, 20261201, 1), option);
  EXPECT_EQ(view_->FindTradeOption(u"005930", 2, 20261201, 0), nullptr);
}

TEST_F(MonitoredViewTest, TheConditionSearchPanelFollowsTheMonitoredSet) {
  CRealAddDlg* dlg = view_->m_pRealAddDlg;
  ASSERT_NE(dlg, nullptr);
  dlg->m_nBuyMode = 1;  // the list shows the monitored stocks
  // Reads the panel's rows in their order and returns the code text of each. It fetches the
  // records anew on each call, so it can be used after every change.
  auto codes = [dlg] {
    std::vector<std::string> out;
    CXTPReportRecords* rows = dlg->m_wndReport.GetRecords();
    for (int i = 0; i < rows->GetCount(); ++i)
      out.push_back(U(std::u16string(static_cast<CMyReportRecordBase*>(rows->GetAt(i))->GetTextValue(6))));
    return out;
  };
  // The sixth argument is the notice to the panel. Hynix joins without it, so the panel shows one
  // code while the set holds two.
  view_->AddMyStock(samsung_, 1, 1, 0, 0, 1, 0);
  view_->AddMyStock(hynix_, 1, 1, 0, 0, 0, 0);  // without notice
  EXPECT_EQ(codes(), (std::vector<std::string>{"005930"}));
  view_->FindMyStock(u"A005930", 1, 1, 0);
  EXPECT_TRUE(codes().empty());
  // The panel has dropped its row, so the stock must not keep a pointer to it.
  EXPECT_EQ(samsung_->watch_row, nullptr);
  StockMonitor_s block{};
  view_->AddMyStockWithSettings(u"035420", &block, 0, 0, 1);
  EXPECT_EQ(codes(), (std::vector<std::string>{"035420"}));

  // The panel's hits feed the flagged code text.
  std::u16string text;
  EXPECT_EQ(view_->AppendWatchCodesToText(&text, u','), 0);
  samsung_->list_kind = 1;
  naver_->list_kind = 1;
  // All three stocks are entered as hits, but hynix has no list_kind, so two codes reach the text.
  for (Stock_s* stock : {samsung_, hynix_, naver_}) dlg->m_mapHits[stock->code] = stock;
  EXPECT_EQ(view_->AppendWatchCodesToText(&text, u','), 2);
  EXPECT_EQ(U(text), "005930,035420");
  // The return value counts the codes newly appended, not the matches, so a second call over the
  // same hits gives 0.
  EXPECT_EQ(view_->AppendWatchCodesToText(&text, u','), 0);  // both there already
  EXPECT_EQ(view_->AppendWatchCodesToText(nullptr, u','), 0);
  dlg->ClearHitMap();
}

// ---- holdings lines of a balance reply

CStockTradeResultRecord* BlankHoldingRow() {
  // The new row belongs to the caller. It is put into no list here, so BalanceLineTest keeps track
  // of it and deletes it.
  return new CStockTradeResultRecord('1', 1, 1, 0, 2, u"005930", u"", u"", 0, 0, 0, 0, 100, -100, 5, 2, 0, u"", 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     nullptr, 0);
}

// Starts each test with one consistent balance line: 10 shares bought at 10000 and priced at 11000
// are worth 110000, a profit of 10000 or 10 %. A test then changes just the fields it is about and
// passes line_ to AddHoldingFromBalance.
class BalanceLineTest : public MonitoredViewTest {
 protected:
  void SetUp() override {
    MonitoredViewTest::SetUp();
    // The assertion in the base SetUp ends that function alone. Without this test a view that
    // failed to open would lead to a null samsung_ being written to.
    if (!view_) return;
    samsung_->price = 11000;
    samsung_->rate = 1.5;
    line_.stock = samsung_;
    line_.row = 1;
    line_.quantity = 10;
    line_.kind = 1;
    line_.option_create_mode = 2;
    line_.default_min_take_profit_rate = 5;
    line_.default_stop_loss_rate = -100;
    line_.stop_loss_rate = -100;
    line_.avg_price = 10000;
    line_.eval_amount = 110000;
    line_.eval_profit = 10000;
    line_.profit_rate = 10;
    line_.own_profit_rate = 10;
  }
  void TearDown() override {
    // The rows made here are in no list; the lists own the others.
    for (auto& [entry, row] : own_rows_) {
      // Clears the entry's pointers if they still name this row, so that closing the view cannot
      // reach a deleted row. A different row set in the meantime belongs to a list and is left
      // alone.
      if (entry->grid_row == row) entry->grid_row = entry->result_row = nullptr;
      delete row;
    }
    // Must come last: the loop above reads the entries, and they belong to the view that the base
    // class takes down.
    MonitoredViewTest::TearDown();
  }
  // A held position of the stock with its (unlisted) holdings row.
  StockTrade_s* Held(int kind = 1, uint32_t loanDate = 0) {
    StockTrade_s* entry = NewLine(u"005930", kind, loanDate);
    entry->stock = samsung_;
    entry->avg_price = 10000;
    entry->quantity = 10;
    CStockTradeResultRecord* row = BlankHoldingRow();
    entry->grid_row = row;
    // Records that the test owns the row, while the entry pushed on the next line belongs to the
    // view's holdings.
    own_rows_.emplace_back(entry, row);
    view_->m_stocks.Holdings().push_back(entry);
    return entry;
  }
  trade_opt_s* Option(const char16_t* code = u"005930", int kind = 1) {
    // Loan date and side are fixed at 0, so this helper finds options of cash positions and not
    // those of a credit line with a date.
    return view_->FindTradeOption(code, kind, 0, 0);
  }
  stock_balance_line_s line_;
  std::vector<std::pair<StockTrade_s*, CStockTradeResultRecord*>> own_rows_;
};

TEST_F(BalanceLineTest, NothingWithoutAStock) {
  // A value that is not null and is never dereferenced. It shows that the out parameter is reset
  // even when the line has no stock.
  StockTrade_s* out = reinterpret_cast<StockTrade_s*>(1);
  line_.stock = nullptr;
  EXPECT_EQ(view_->AddHoldingFromBalance(&out, line_), nullptr);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(view_->m_stocks.TradeOptions().empty());
}

TEST_F(BalanceLineTest, StopLossRatesOutOfRangeAreOff) {
  // Each rate is outside the usable range: 0 and 2 are not losses, and -100.5 is below -100. All
  // become -100, the value for no stop-loss. A different stock per row means each call makes a new
  // option.
  const std::pair<Stock_s*, double> rows[] = {{samsung_, 0.0}, {hynix_, 2.0}, {naver_, -100.5}};
  for (const auto& [stock, rate] : rows) {
    line_.stock = stock;
    line_.stop_loss_rate = rate;
    line_.first_listing = 1;
    view_->AddHoldingFromBalance(nullptr, line_);
    ASSERT_NE(Option(stock->code), nullptr) << rate;
    EXPECT_DOUBLE_EQ(Option(stock->code)->stop_loss_rate, -100) << rate;
  }
}

TEST_F(BalanceLineTest, AStopLossRateOfZeroIsLoggedOnce) {
  // Counts the log lines that contain both markers, in files whose name starts with
  // "stock_trade_". A missing folder returns 0 early, because the directory iterator would throw
  // on it.
  auto logged = [this] {
    int n = 0;
    const std::filesystem::path logs = folder_ + "/logs";
    if (!std::filesystem::exists(logs)) return 0;
    for (const auto& file : std::filesystem::directory_iterator(logs)) {
      if (file.path().filename().string().rfind("stock_trade_", 0) != 0) continue;
      std::ifstream in(file.path());
      for (std::string line; std::getline(in, line);)
        if (line.find("손절률.오류.리셋") != std::string::npos && line.find(",71,") != std::string::npos) ++n;
    }
    return n;
  };
  line_.stop_loss_rate = 0;
  line_.first_listing = 1;
  view_->AddHoldingFromBalance(nullptr, line_);
  ASSERT_NE(Option(), nullptr);
  EXPECT_DOUBLE_EQ(Option()->stop_loss_rate, -100);
  // The files are closed before they are read, so lines still held in a buffer reach the disk and
  // are counted.
  view_->CloseLogFiles();
  EXPECT_EQ(logged(), 1);
}

TEST_F(BalanceLineTest, APositionOfALaterListingTakesTheViewsDefaults) {
  struct Row {
    Stock_s* stock;
    double default_stop;
    double profit;
    double stop;
  };
  // A position at -5 is already past the default of -3 and would be sold at once, so it gets -15.
  // One at +2 takes the -3 unchanged. A default of -100 stays -100 whatever the profit.
  const Row rows[] = {{samsung_, -3, -5, -15}, {hynix_, -3, 2, -3}, {naver_, -100, -5, -100}};
  for (const Row& row : rows) {
    view_->m_requests.m_nBalanceRequestCount = 1;
    view_->m_settings.losscut_rate_new = row.default_stop;
    view_->m_settings.base_profit_rate = 4.5;
    view_->m_settings.sell_rate_new_items = 70;
    line_.stock = row.stock;
    line_.first_listing = 0;
    line_.profit_rate = row.profit;
    line_.check_number = -1;
    view_->AddHoldingFromBalance(nullptr, line_);
    trade_opt_s* option = Option(row.stock->code);
    ASSERT_NE(option, nullptr);
    EXPECT_DOUBLE_EQ(option->stop_loss_rate, row.stop) << row.default_stop << " " << row.profit;
    EXPECT_DOUBLE_EQ(option->min_take_profit_rate, 4.5);
    EXPECT_DOUBLE_EQ(option->sell_weight, 70);
    // The line carried -1, and the option ends with 1, the balance request count set above. In the
    // next test a count of 3 gives 3.
    EXPECT_EQ(option->check_number, 1);
    EXPECT_EQ(row.stock->watch_flag, 1);
    EXPECT_EQ(view_->FindInterestStock(row.stock->code), 1);
  }
}

TEST_F(BalanceLineTest, ANewPositionGetsItsEntryAndRow) {
  view_->m_requests.m_nBalanceRequestCount = 3;
  line_.first_listing = 0;
  line_.stop_loss_rate = -8;
  line_.default_stop_loss_rate = -8;
  StockTrade_s* out = nullptr;
  StockTrade_s* entry = view_->AddHoldingFromBalance(&out, line_);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(out, entry);
  EXPECT_EQ(view_->FindHoldingEntry(u"005930", 1, 0), entry);
  EXPECT_EQ(entry->stock, samsung_);
  EXPECT_EQ(entry->check_number, 3);
  EXPECT_DOUBLE_EQ(entry->quantity, 10);
  EXPECT_DOUBLE_EQ(entry->avg_price, 10000);
  EXPECT_DOUBLE_EQ(entry->option.stop_loss_rate, -8);
  ASSERT_NE(entry->grid_row, nullptr);
  EXPECT_EQ(samsung_->holding_row, entry->grid_row);
  // Entry, stock and row refer to each other: the entry and the stock point to the row, and the
  // row points back to the entry. Whoever removes one has to clear the others.
  EXPECT_EQ(static_cast<CStockTradeResultRecord*>(entry->grid_row)->m_pTradeData, entry);
  ASSERT_NE(Option(), nullptr);
  EXPECT_EQ(Option()->check_number, 3);

  // A second line of the same position updates that entry.
  line_.quantity = 12;
  line_.eval_amount = 132000;
  EXPECT_EQ(view_->AddHoldingFromBalance(nullptr, line_), entry);
  EXPECT_EQ(view_->m_stocks.HoldingCount(), 1u);
  EXPECT_DOUBLE_EQ(entry->quantity, 12);
  EXPECT_DOUBLE_EQ(entry->eval_amount, 132000);
  EXPECT_DOUBLE_EQ(static_cast<CStockTradeResultRecord*>(entry->grid_row)->GetNumberValue(talvoro::kTradeCellHeldQty),
                   12);

  // While the alternate dispatch runs, a new position without an option takes
  // the view's stop-loss rate.
  view_->m_requests.m_nAltDispatchMark = 2;
  view_->m_settings.losscut_rate_new = -6;
  line_.stock = hynix_;
  // Mode 0 makes no trade option, so the stop-loss has to come from elsewhere. The line still says
  // -8, yet the entry takes the view's -6.
  line_.option_create_mode = 0;
  StockTrade_s* other = view_->AddHoldingFromBalance(nullptr, line_);
  ASSERT_NE(other, nullptr);
  EXPECT_DOUBLE_EQ(other->option.stop_loss_rate, -6);
}

TEST_F(BalanceLineTest, TheFirstListingKeepsAKnownPositionsRates) {
  StockTrade_s* entry = Held();
  view_->m_requests.m_nBalanceRequestCount = 7;
  line_.first_listing = 0;
  line_.option_create_mode = 2;
  view_->AddHoldingFromBalance(nullptr, line_);  // makes the option
  trade_opt_s* option = Option();
  ASSERT_NE(option, nullptr);
  // These values differ from those in the line, whose defaults are -100 and 5. If the first
  // listing overwrote a known position, the checks below would see it.
  option->stop_loss_rate = -7;
  option->min_take_profit_rate = 8;
  option->sell_weight = 60;
  option->auto_sell = 1;

  line_.first_listing = 1;
  // Moves the average from 10000 to 10100, which must set level_reset. With 10 shares the purchase
  // amount becomes 101000 and the fees 101000 * 0.0033 = 333.3.
  line_.avg_price = 10100;
  StockTrade_s* out = nullptr;
  EXPECT_EQ(view_->AddHoldingFromBalance(&out, line_), entry);
  EXPECT_EQ(out, entry);
  EXPECT_DOUBLE_EQ(option->stop_loss_rate, -7);
  EXPECT_DOUBLE_EQ(option->min_take_profit_rate, 8);
  EXPECT_DOUBLE_EQ(option->sell_weight, 60);
  EXPECT_DOUBLE_EQ(entry->option.stop_loss_rate, -7);
  EXPECT_DOUBLE_EQ(entry->option.min_take_profit_rate, 8);
  EXPECT_EQ(entry->check_number, 7);
  EXPECT_EQ(entry->level_reset, 1);  // the average price moved
  EXPECT_DOUBLE_EQ(entry->avg_price, 10100);
  EXPECT_DOUBLE_EQ(entry->purchase_amount, 101000);
  EXPECT_DOUBLE_EQ(entry->fees, 101000 * 0.0033);
  auto* row = static_cast<CStockTradeResultRecord*>(entry->grid_row);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellHeldQty), 10);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellAvgPrice), 10100);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellPurchase), 101000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellPrice), 11000);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellRate), 1.5);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellProfitRate), 10);

  // The refresh-skip argument leaves the profit cells.
  line_.profit_rate = 12;
  line_.refresh_skip = 1;
  view_->AddHoldingFromBalance(nullptr, line_);
  // The line now says 12, and the cell still shows the 10 from the call before.
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellProfitRate), 10);
}

TEST_F(BalanceLineTest, AHiddenRowComesBackAsBoughtToday) {
  StockTrade_s* entry = Held();
  auto* row = static_cast<CStockTradeResultRecord*>(entry->grid_row);
  // A hidden row together with remove_flag is how a sold-out position looks here. The next balance
  // line for it must be treated as a new purchase, with fresh rates and levels.
  row->SetVisible(FALSE);
  entry->remove_flag = 1;
  entry->levels[3].above_count = 4;
  view_->m_settings.losscut_rate_new = -4;
  view_->m_settings.base_profit_rate = 6;
  view_->m_settings.auto_sell_if_added = 1;
  line_.first_listing = 1;
  EXPECT_EQ(view_->AddHoldingFromBalance(nullptr, line_), entry);
  EXPECT_TRUE(row->IsVisible());
  EXPECT_EQ(row->GetOptionsValue(talvoro::kTradeCellGroup), 20u);
  EXPECT_EQ(entry->bought_today, 1);
  EXPECT_EQ(entry->remove_flag, 0);
  EXPECT_DOUBLE_EQ(entry->option.stop_loss_rate, -4);
  EXPECT_DOUBLE_EQ(entry->option.min_take_profit_rate, 6);
  // The rates are checked in the entry and again in the row's cells, because the two are stored
  // separately and could drift apart.
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellStopLoss), -4);
  EXPECT_DOUBLE_EQ(row->GetNumberValue(talvoro::kTradeCellMinProfit), 6);
  EXPECT_EQ(+entry->levels[3].above_count, 0);
  EXPECT_EQ(entry->auto_sell, 1);
  EXPECT_EQ(entry->option.auto_sell, 1);
  EXPECT_EQ(row->GetCheckValue(talvoro::kTradeCellAutoTrade), 1);

  // The holdings row of a split-account line stays hidden.
  row->SetVisible(FALSE);
  entry->account_slot = 1;
  entry->remove_flag = 1;
  view_->AddHoldingFromBalance(nullptr, line_);
  EXPECT_FALSE(row->IsVisible());
  EXPECT_EQ(entry->remove_flag, 0);  // every existing entry loses the sold-out flag
}

TEST_F(BalanceLineTest, AFirstListingFarInProfitRaisesTheMinimumTakeProfit) {
  view_->m_stockOption.adjust_min_pluscut = 1;
  view_->m_requests.m_nBalanceRequestCount = 1;
  line_.first_listing = 1;
  line_.profit_rate = 40;
  view_->AddHoldingFromBalance(nullptr, line_);
  ASSERT_NE(Option(), nullptr);
  // A profit of 40 % lifts the minimum from 5 to 35. The 9 % tried below is not far enough above
  // the minimum and leaves it at 5.
  EXPECT_DOUBLE_EQ(Option()->min_take_profit_rate, 35);

  // Puts back the starting value, since the first call left 35. The rate is not among the values
  // an option is looked up by, so it can be changed while the option is a key of the map.
  view_->m_stocks.TradeOptions().begin()->first->min_take_profit_rate = 5;
  line_.profit_rate = 9;
  view_->AddHoldingFromBalance(nullptr, line_);
  EXPECT_DOUBLE_EQ(Option()->min_take_profit_rate, 5);
}

TEST_F(BalanceLineTest, OwnCapitalOfACreditLine) {
  samsung_->loan_rate = 40;
  // Kind and loan date have to equal those in the line. Otherwise the lookup would miss this entry
  // and a second position would be made.
  StockTrade_s* entry = Held(2, 20261201);
  line_.kind = 2;
  line_.loan_date = 20261201;
  line_.loan_rate = 40;
  line_.first_listing = 1;
  line_.profit_rate = 20;
  EXPECT_EQ(view_->AddHoldingFromBalance(nullptr, line_), entry);
  // 10 shares at 10000 cost 100000, and the loan rate of 40 gives 40000.
  EXPECT_DOUBLE_EQ(entry->own_capital, 100000 * 0.4);
  // The divisor of 80 is 100 less the profit rate of 20, giving 25. At a profit rate of 100 it
  // would be 0, hence the separate case below.
  EXPECT_DOUBLE_EQ(entry->weighted_profit_rate, 20 * 100 / 80.0);
  // At a profit rate of 100 the own-capital rate is the profit rate.
  line_.profit_rate = 100;
  view_->AddHoldingFromBalance(nullptr, line_);
  EXPECT_DOUBLE_EQ(entry->weighted_profit_rate, 100);
}

// ---- with the broker

using talvoro_test::StockViewBrokerTest;

TEST_F(StockViewBrokerTest, AppendedCodeAsksForTheStocksInformation) {
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  // Opening the view may send requests of its own. They are dropped so that the count of 1 belongs
  // to the call under test.
  broker_.requests.clear();
  std::u16string list = u"005930";
  // The last argument asks for the stock's information. The request must carry the appended code,
  // 000660, and not the one that was in the list before.
  view->AppendCodeToList(&list, u"000660", u';', 1, 1);
  EXPECT_EQ(U(list), "005930;000660");
  // Ends the test if nothing was sent, because the lines below index the first request.
  ASSERT_EQ(broker_.requests.size(), 1u);
  EXPECT_EQ(broker_.requests[0].tr_code, u"OPT10001");
  EXPECT_EQ(broker_.requests[0].screen, u"7712");
  ASSERT_EQ(broker_.requests[0].inputs.size(), 1u);
  EXPECT_EQ(broker_.requests[0].inputs[0].second, u"000660");
  EXPECT_EQ(view->m_requests.m_nCurrentRequestKind, 7712);
  // Without the information request nothing goes out.
  view->AppendCodeToList(&list, u"035420", u';', 1, 0);
  // The count is still the 1 from before: the code joined the list, but no request was made for
  // it.
  EXPECT_EQ(broker_.requests.size(), 1u);
}

}  // namespace
