// The window-free side of the broker's events: number texts, real-time trade
// records, message codes, order notices and the code list of the fills.
#include "stock_event_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "varnock/stock_records.h"

namespace {

using namespace talvoro;

// The records come from calloc, so they go back through free; the default deleter would call
// delete on them.
struct StockDeleter {
  void operator()(Stock_s* s) const { std::free(s); }
};
// calloc leaves every field a test does not set at 0. At most 20 code units are copied and the
// loop stops before the terminator, so the unused rest of the code array keeps its zeros.
std::unique_ptr<Stock_s, StockDeleter> NewStock(const char16_t* code) {
  auto* s = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  for (size_t i = 0; code[i] && i < 20; ++i) s->code[i] = code[i];
  return std::unique_ptr<Stock_s, StockDeleter>(s);
}

// The lambda holds its own copy of the map, so the reader stays valid after the argument is gone.
// A field id that is not in the map reads as an empty text, the same as one that is present but
// empty.
FieldReader Fields(std::map<int, std::u16string> fields) {
  return [fields](int fid) {
    auto it = fields.find(fid);
    return it == fields.end() ? std::u16string() : it->second;
  };
}

// The unsigned reader drops the sign, so "-71200" gives 71200 there and -71200 in the other two.
// Commas and outer blanks are passed over, and reading stops at the first other character ("12ab"
// gives 12). Integers beyond 32 bits are held at the ends of the range, while the real reader
// keeps 99999999999.
TEST(StockEventRules, ReadsBrokerNumberTexts) {
  struct Case {
    const char16_t* text;
    int32_t unsignedInt;
    int32_t signedInt;
    double real;
  } cases[] = {
      {u"-71200", 71200, -71200, -71200},
      {u"+71200", 71200, 71200, 71200},
      {u"  000123 ", 123, 123, 123},
      {u"-0.55", 0, 0, -0.55},
      {u"+3.25", 3, 3, 3.25},
      {u"--5", 5, 5, 5},
      {u"1,234", 1234, 1234, 1234},
      {u"", 0, 0, 0},
      {u"abc", 0, 0, 0},
      {u"-", 0, 0, 0},
      {u"12ab", 12, 12, 12},
      {u"99999999999", 2147483647, 2147483647, 99999999999.0},
      {u"-99999999999", 2147483647, -2147483647 - 1, -99999999999.0},
      {u"1e400", 1, 1, 1},  // the exponent is not part of a broker number
  };
  for (const Case& c : cases) {
    // Narrowing each UTF-16 unit to a char loses nothing here because the case texts are plain
    // ASCII. The trace names the text whose check failed.
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).c_str());
    EXPECT_EQ(BrokerUnsignedInt(c.text), c.unsignedInt);
    EXPECT_EQ(BrokerSignedInt(c.text), c.signedInt);
    EXPECT_DOUBLE_EQ(BrokerSignedReal(c.text), c.real);
  }
}

TEST(StockEventRules, TradeRecordStoresThePriceWithoutSignAndCountsAChangedPrice) {
  auto stock = NewStock(u"005930");
  // The stored price differs from the incoming 71200, so the first record counts as a change and
  // takes tick_count from 0 to 1.
  stock->price = 71000;
  real_trade_s t =
      ApplyRealTradeFields(stock.get(), Fields({{10, u"-71200"}, {11, u"-800"}, {12, u"-1.11"}, {13, u"+1234567"}}));
  EXPECT_TRUE(t.price_changed);
  EXPECT_EQ(stock->price, 71200);
  EXPECT_EQ(stock->tick_count, 1);
  // Unlike the price, the change and the rate keep their sign.
  EXPECT_EQ(stock->change, -800);
  EXPECT_DOUBLE_EQ(stock->rate, -1.11);
  EXPECT_EQ(stock->day_volume, 1234567);
  EXPECT_EQ(t.price, 71200);
  EXPECT_EQ(t.day_volume, 1234567);

  // The same price again: no tick; the other values are still read.
  t = ApplyRealTradeFields(stock.get(), Fields({{10, u"+71200"}, {11, u"+100"}, {12, u"+0.14"}, {13, u"1234999"}}));
  // The sign is dropped before the comparison, so "+71200" equals the stored 71200.
  EXPECT_FALSE(t.price_changed);
  EXPECT_EQ(stock->tick_count, 1);
  EXPECT_EQ(stock->change, 100);
  EXPECT_DOUBLE_EQ(stock->rate, 0.14);
  EXPECT_EQ(stock->day_volume, 1234999);

  // No price (or 0): the stored one stays.
  t = ApplyRealTradeFields(stock.get(), Fields({{10, u""}, {11, u"0"}}));
  EXPECT_FALSE(t.price_changed);
  EXPECT_EQ(stock->price, 71200);
  EXPECT_EQ(stock->tick_count, 1);

  // A null stock is accepted and gives a record without a price change.
  EXPECT_FALSE(ApplyRealTradeFields(nullptr, Fields({{10, u"1"}})).price_changed);
}

// The whole text must match. One trailing blank is enough to turn the trade type into Other, so
// callers must not pass padded texts.
TEST(StockEventRules, ClassifiesRealTypesExactly) {
  EXPECT_EQ(ClassifyRealType(u"주식체결"), RealKind::Trade);
  EXPECT_EQ(ClassifyRealType(u"장시작시간"), RealKind::MarketOpen);
  for (const char16_t* t : {u"주식호가잔량", u"주식우선호가", u"ECN주식호가잔량", u"주식당일거래원", u"주식시간외호가",
                            u"종목프로그램매매"})
    EXPECT_EQ(ClassifyRealType(t), RealKind::QuoteOnly);
  EXPECT_EQ(ClassifyRealType(u"주식체결 "), RealKind::Other);
  EXPECT_EQ(ClassifyRealType(u"업종지수"), RealKind::Other);
  EXPECT_EQ(ClassifyRealType(u""), RealKind::Other);
}

// The six characters after the bracket are read as a number: "[1000001]" gives 100000 because the
// seventh digit is cut off, and "[00Z000]" gives 0 because reading ends at the Z. Texts that are
// too short or do not start with a bracket give -1, which keeps them apart from a code of 0.
TEST(StockEventRules, MessageCodeIsCharactersTwoToSeven) {
  struct Case {
    const char16_t* message;
    int code;
    bool answer;
  } cases[] = {
      {u"[100000] 조회완료", 100000, true},
      {u"[100001] 모의투자 조회가 완료되었습니다", 100001, true},
      {u"[571489] 주문가능금액을 확인하세요", 571489, false},
      {u"[00Z000] x", 0, false},
      {u"[1000001] x", 100000, true},
      {u"[", -1, false},
      {u"", -1, false},
      {u"조회가 완료되었습니다", -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrokerMessageCode(c.message), c.code);
    EXPECT_EQ(IsBrokerAnswerCode(BrokerMessageCode(c.message)), c.answer);
  }
}

// Empty parts are skipped and blanks around an id are ignored. A part that is not a number still
// takes its place in the list as 0.
TEST(StockEventRules, SplitsTheFieldIdList) {
  EXPECT_EQ(SplitFidList(u"9201;9203; 9001 ;;911;"), (std::vector<int>{9201, 9203, 9001, 911}));
  EXPECT_EQ(SplitFidList(u""), std::vector<int>{});
  EXPECT_EQ(SplitFidList(u"x;910"), (std::vector<int>{0, 910}));
  // An id is read from its first 99 characters.
  std::u16string longId(99, u'0');
  longId.back() = u'7';
  // These three digits lie past the limit. Read in full, the id would be 7123 instead of 7.
  longId += u"123";
  EXPECT_EQ(SplitFidList(longId + u";900"), (std::vector<int>{7, 900}));
}

// The fields are kept in a vector because their order is part of what is tested: Fids hands the
// ids on in that order, while Reader only looks values up by id.
struct Notice {
  std::vector<std::pair<int, std::u16string>> fields;
  std::vector<int> Fids() const {
    std::vector<int> out;
    for (auto& f : fields) out.push_back(f.first);
    return out;
  }
  FieldReader Reader() const {
    std::map<int, std::u16string> m(fields.begin(), fields.end());
    return Fields(m);
  }
};

// The fills carry a plain pointer to the stock, so the fixture owns it for the whole test and the
// tests can compare addresses.
class ChejanReaderTest : public ::testing::Test {
 protected:
  // Each call uses a new reader, so nothing carries over from one notice to the next. The callback
  // copies the fill because the reader clears most of its values after handing it on.
  std::vector<chejan_fill_s> Read(const Notice& n) {
    std::vector<chejan_fill_s> fills;
    // The lookup knows the code with and without the leading A. Any other code gives null, which
    // is how a test gets an unknown stock.
    ChejanFillReader reader(
        [this](const std::u16string& code) { return code == u"A005930" || code == u"005930" ? stock_.get() : nullptr; },
        [&](const chejan_fill_s& f) { fills.push_back(f); });
    reader.ReadAll(n.Fids(), n.Reader());
    return fills;
  }
  std::unique_ptr<Stock_s, StockDeleter> stock_ = NewStock(u"005930");
};

// The order number loses its leading zeros, the fill price its sign, and the profit rate keeps its
// sign. The order text gives two values at once: 매수 makes side 1 and 신용 makes kind 2.
TEST_F(ChejanReaderTest, ReadsOneFill) {
  const auto fills = Read({{{9201, u"8012345611"},
                            {9203, u"0012345"},
                            {9001, u"A005930"},
                            {900, u"10"},
                            {902, u"4"},
                            {905, u"+신용매수"},
                            {906, u"1"},
                            {909, u"77001"},
                            {910, u"-12000"},
                            {913, u"체결"},
                            {917, u"33"},
                            {8019, u"-1.5"},
                            {911, u"6"}}});
  // An assertion rather than an expectation, since fills[0] below needs an element.
  ASSERT_EQ(fills.size(), 1u);
  const chejan_fill_s& f = fills[0];
  EXPECT_EQ(f.account, u"8012345611");
  EXPECT_EQ(f.order_no, 12345);
  EXPECT_EQ(f.stock, stock_.get());
  EXPECT_EQ(f.order_qty, 10);
  EXPECT_EQ(f.unfilled_qty, 4);
  EXPECT_EQ(f.order_kind, u"+신용매수");
  EXPECT_EQ(f.side, 1);
  EXPECT_EQ(f.kind, 2);
  EXPECT_EQ(f.trade_kind, 1);
  EXPECT_EQ(f.fill_no, u"77001");
  EXPECT_EQ(f.fill_price, 12000);
  EXPECT_EQ(f.state, kChejanStateFilled);
  EXPECT_EQ(f.credit_kind, 33);
  EXPECT_DOUBLE_EQ(f.profit_rate, -1.5);
  EXPECT_EQ(f.fill_qty, 6);
}

// Field 946 overrides the side taken from field 905 when its text is 매수 or 매도; with another text
// such as 기타 the earlier side stays.
TEST_F(ChejanReaderTest, SideAndKindOfTheOrderTexts) {
  struct Case {
    const char16_t* orderKind;
    const char16_t* side946;  // null: not in the notice
    int side, kind;
  } cases[] = {
      {u"+매수", nullptr, 1, 1}, {u"-매도", nullptr, 2, 1}, {u"매도정정", nullptr, 2, 1}, {u"-신용매도", nullptr, 2, 2},
      {u"-매도", u"매수", 1, 1}, {u"+매수", u"매도", 2, 1}, {u"+매수", u"기타", 1, 1},
  };
  for (const Case& c : cases) {
    Notice n{{{9203, u"1"}, {9001, u"005930"}, {905, c.orderKind}, {910, u"100"}, {913, u"체결"}}};
    if (c.side946) n.fields.push_back({946, c.side946});
    // The filled quantity goes in last. It completes the pair with the order number, so the side
    // of field 946 has to be read before it.
    n.fields.push_back({911, u"1"});
    const auto fills = Read(n);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].side, c.side);
    EXPECT_EQ(fills[0].kind, c.kind);
  }
}

TEST_F(ChejanReaderTest, TheOrderNumberDropsAFilledQuantityBeforeIt) {
  // 체결량 before 주문번호 and not again after it: no fill.
  EXPECT_TRUE(Read({{{911, u"5"}, {9203, u"1"}, {9001, u"005930"}, {910, u"100"}, {913, u"체결"}}}).empty());
  // Both after each other in either order once the order number came first.
  EXPECT_EQ(Read({{{9203, u"1"}, {9001, u"005930"}, {913, u"체결"}, {910, u"100"}, {911, u"5"}}}).size(), 1u);
}

// Since Read starts with a new reader, the state of 0 in the last case is the starting value and
// not a leftover of the accepted order.
TEST_F(ChejanReaderTest, AcceptedOrUnknownOrdersAreNotFills) {
  // Accepted: the pair completes, nothing is handed on, the values are cleared.
  EXPECT_TRUE(Read({{{9203, u"1"}, {9001, u"005930"}, {913, u"접수"}, {911, u"0"}}}).empty());
  // A stock that is not known: no pair completes.
  EXPECT_TRUE(Read({{{9203, u"1"}, {9001, u"999999"}, {913, u"체결"}, {911, u"5"}}}).empty());
  // A state text that is neither leaves the state as it was (0).
  EXPECT_TRUE(Read({{{9203, u"1"}, {9001, u"005930"}, {913, u"확인"}, {911, u"5"}}}).empty());
}

// The reader is driven by hand here because Read would discard it before its remaining values
// could be looked at.
TEST_F(ChejanReaderTest, AfterAFillTheSideTradeKindAndFillNumberStay) {
  int handed = 0;
  ChejanFillReader reader([this](const std::u16string&) { return stock_.get(); },
                          [&](const chejan_fill_s&) { ++handed; });
  const std::vector<std::pair<int, std::u16string>> fields = {
      {9201, u"8012345611"}, {9203, u"1"},   {9001, u"005930"}, {900, u"9"},   {902, u"7"},
      {905, u"-신용매도"},   {906, u"3"},    {909, u"55"},      {910, u"100"}, {913, u"체결"},
      {917, u"33"},          {8019, u"2.5"}, {911, u"2"}};
  for (const auto& [fid, value] : fields)
    if (reader.Feed(fid, value)) reader.AfterField();
  EXPECT_EQ(handed, 1);
  const chejan_fill_s& f = reader.Current();
  EXPECT_EQ(f.side, 2);
  EXPECT_EQ(f.trade_kind, 3);
  EXPECT_EQ(f.fill_no, u"55");
  EXPECT_EQ(f.account, u"8012345611");
  EXPECT_EQ(f.order_no, 0);
  EXPECT_EQ(f.credit_kind, 0);
  EXPECT_EQ(f.order_kind, u"");
  EXPECT_EQ(f.order_qty, 0);
  EXPECT_EQ(f.fill_price, 0);
  EXPECT_EQ(f.fill_qty, 0);
  EXPECT_EQ(f.unfilled_qty, 0);
  EXPECT_EQ(f.stock, nullptr);
  EXPECT_EQ(f.profit_rate, 0);
  EXPECT_EQ(f.state, 0);
  // The order text had set this to 2 for the fill; clearing puts it back to 1 and not to 0.
  EXPECT_EQ(f.kind, 1);
  // A further quantity without a new order number completes nothing.
  reader.Feed(911, u"3");
  // The order number went back to 0 with the fill, so the new quantity has no partner.
  reader.AfterField();
  EXPECT_EQ(handed, 1);
}

TEST(StockEventRules, AppendsACodeOnce) {
  std::u16string list = u"000001;005930;";
  EXPECT_FALSE(AppendCodeOnce(list, u"005930", 1000));
  EXPECT_FALSE(AppendCodeOnce(list, u"", 1000));
  EXPECT_TRUE(AppendCodeOnce(list, u"00593", 1000));  // a prefix of a listed code is another code
  EXPECT_EQ(list, u"000001;005930;00593;");
  // The list holds 20 characters by now and the code needs 7 with its separator. A limit of 26
  // refuses it and leaves the list untouched; a limit of 27, exactly the new length, accepts it.
  EXPECT_FALSE(AppendCodeOnce(list, u"123456", list.size() + 6));  // would pass the limit
  EXPECT_EQ(list, u"000001;005930;00593;");
  EXPECT_TRUE(AppendCodeOnce(list, u"123456", list.size() + 7));
  std::u16string empty;
  EXPECT_TRUE(AppendCodeOnce(empty, u"005930", 1000));
  EXPECT_EQ(empty, u"005930;");
}

// Each argument is made null or 0 in turn: one missing value is enough to reject the fill.
TEST(StockEventRules, FillsTheProcessingActsOn) {
  auto stock = NewStock(u"005930");
  EXPECT_TRUE(IsRecordableFill(stock.get(), 1, 1));
  EXPECT_FALSE(IsRecordableFill(nullptr, 1, 1));
  EXPECT_FALSE(IsRecordableFill(stock.get(), 0, 1));
  EXPECT_FALSE(IsRecordableFill(stock.get(), 1, 0));
}

// The date is packed as decimal digits: 2026 * 10000 + 12 * 100 + 29.
TEST(StockEventRules, TodaysLoanDate) { EXPECT_EQ(TodayLoanDate(2026, 12, 29), 20261229); }

// The returned number is the count after this reception, and it is kept in the entry itself. A
// null entry answers 0.
TEST(StockEventRules, CountsReceptions) {
  auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  EXPECT_EQ(CountRealReception(entry), 1);
  EXPECT_EQ(CountRealReception(entry), 2);
  EXPECT_EQ(entry->tick_hits, 2);
  EXPECT_EQ(CountRealReception(nullptr), 0);
  std::free(entry);
}

}  // namespace
