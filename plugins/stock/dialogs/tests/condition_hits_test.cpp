// The condition-search panel's bookkeeping without a window: the broker's
// formula list, event texts, what IN and OUT do to a stock's condition fields,
// and the hit text.
#include "condition_hits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/base/codepage.h"
#include "varnock/stock_records.h"

namespace {

std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

struct FreeStock {
  void operator()(Stock_s* s) const { std::free(s); }
};
using StockPtr = std::unique_ptr<Stock_s, FreeStock>;

StockPtr MakeStock(const std::u16string& code, double price = 0, double rate = 0) {
  StockPtr stock(static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s))));
  std::memcpy(stock->code, code.c_str(), code.size() * sizeof(char16_t));
  stock->price = price;
  stock->rate = rate;
  return stock;
}

SYSTEMTIME At(int hour, int minute) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 29;
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

TEST(ConditionHitsTest, FormulaListGivesNumbersAndTrimmedNames) {
  int skipped = -1;
  const auto entries = CConditionHits::ParseConditionList(u"0^가격상승;1^ 거래량 급증 ;", &skipped);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].number, 1);
  EXPECT_EQ(U(entries[0].name), "가격상승");
  EXPECT_EQ(entries[1].number, 2);
  EXPECT_EQ(U(entries[1].name), "거래량 급증");
  EXPECT_EQ(skipped, 0);

  struct Case {
    std::u16string text;
    size_t entries;
    int skipped;
  } cases[] = {
      {u"", 0, 0},
      {u";;;", 0, 0},
      {u"  7 ^ 이름 ;", 1, 0},
      {u"x^A;5^;noCaret;-1^B;4095^Big;4094^Top", 1, 0},      // bad index, empty name, no '^'
      {u"3^" + std::u16string(297, u'가') + u";4^B", 2, 0},  // 299 characters: read
      {u"3^" + std::u16string(298, u'가') + u";4^B", 1, 1},  // 300: skipped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CConditionHits::ParseConditionList(c.text, &skipped).size(), c.entries) << U(c.text).substr(0, 40);
    EXPECT_EQ(skipped, c.skipped);
  }
}

TEST(ConditionHitsTest, ANameListedTwiceGivesTwoCaptionsAndOneMapEntry) {
  CConditionHits hits;
  EXPECT_EQ(hits.LoadConditionNames(CConditionHits::ParseConditionList(u"0^급등주;1^눌림목;4^급등주;")), 3);
  EXPECT_EQ(hits.m_arConditionConstraints.size(), 3u);
  EXPECT_EQ(hits.m_mapConditionNames.size(), 2u);
  EXPECT_EQ(hits.FindConditionNumber(u"급등주"), 1);
  EXPECT_EQ(hits.FindConditionNumber(u"눌림목"), 2);
  EXPECT_EQ(hits.FindConditionNumber(u"없음"), 0);
  EXPECT_EQ(U(hits.m_mapConditionNumbers.at(2)), "눌림목");
  EXPECT_EQ(hits.m_mapConditionNumbers.count(5), 0u);

  // A reload replaces both maps; a pooled name stays where it was.
  const char16_t* pooled = hits.PoolName(u"눌림목");
  hits.LoadConditionNames(CConditionHits::ParseConditionList(u"9^새식;"));
  EXPECT_EQ(hits.m_mapConditionNames.size(), 1u);
  EXPECT_EQ(hits.FindConditionNumber(u"눌림목"), 0);
  EXPECT_EQ(hits.FindConditionNumber(u"새식"), 10);
  EXPECT_EQ(hits.PoolName(u"눌림목"), pooled);
  EXPECT_EQ(U(pooled), "눌림목");
}

TEST(ConditionHitsTest, EventCodeTexts) {
  struct Case {
    std::u16string text;
    bool ok;
    const char* code;
    int64_t price;
    bool bad;
  } cases[] = {
      {u"005930", true, "005930", 0, false},
      {u"005930^71200", true, "005930", 71200, false},
      {u" 005930 ^-71200", true, "005930", 71200, false},  // the sign of a falling price
      {u"005930^12a", true, "005930", 0, true},
      {u"005930^", true, "005930", 0, true},
      {u"005930^99999999999999", true, "005930", 0, true},  // past 10^12
      {u"", false, "", 0, false},
      {u"^500", false, "", 0, false},
      {std::u16string(21, u'1'), false, "", 0, false},
      {std::u16string(20, u'1') + u"^5", true, "11111111111111111111", 5, false},
  };
  for (const Case& c : cases) {
    condition_code_s out;
    EXPECT_EQ(CConditionHits::SplitCodePrice(c.text, &out), c.ok) << U(c.text);
    if (!c.ok) continue;
    EXPECT_EQ(U(out.code), c.code);
    EXPECT_EQ(out.price, c.price) << U(c.text);
    EXPECT_EQ(out.price_bad, c.bad) << U(c.text);
  }
}

// One stock through INs and OUTs of several formulas (condition numbers 1-5);
// two active buy conditions.
TEST(ConditionHitsTest, InAndOutMoveFlagsCountsAndSlots) {
  StockPtr stock = MakeStock(u"005930");
  CConditionHits hits;
  struct Step {
    char kind;  // 'I' or 'D'
    int32_t number;
    int slot;  // taken (IN) or freed (OUT)
    int32_t slots[4];
    int matched;
    int all;
    int32_t flags;
    int ins, outs;
  } steps[] = {
      {'I', 1, 0, {1, 0, 0, 0}, 1, 0, 0x21000, 1, 0},
      {'I', 2, 1, {1, 2, 0, 0}, 2, 1, 0x21000, 2, 0},  // in both active conditions
      {'I', 3, 2, {1, 2, 3, 0}, 3, 0, 0x21000, 3, 0},  // a third formula: slot 2, count 3
      {'D', 1, 0, {0, 2, 3, 0}, 2, 0, 0x11000, 3, 1},  // the first one's OUT frees slot 0
      {'I', 2, 1, {0, 2, 3, 0}, 2, 1, 0x21000, 4, 1},  // repeated IN: no second slot
      {'I', 4, 0, {4, 2, 3, 0}, 3, 0, 0x21000, 5, 1},  // the first free slot
      {'I', 5, 3, {4, 2, 3, 5}, 4, 0, 0x21000, 6, 1},
      {'I', 1, -1, {4, 2, 3, 5}, 4, 0, 0x21000, 7, 1},  // all four taken
      {'D', 9, -1, {4, 2, 3, 5}, 4, 0, 0x11000, 7, 2},  // not in a slot: the count stays
  };
  uint32_t tick = 1000;
  for (const Step& s : steps) {
    tick += 100;
    const SYSTEMTIME now = At(9, static_cast<int>(tick / 100));
    int slot;
    if (s.kind == 'I') {
      CConditionHits::MarkIn(stock.get(), now, tick, false);
      slot = CConditionHits::TakeSlot(stock.get(), s.number, hits.PoolName(u"식"), 2);
      EXPECT_EQ(stock->cond_event_tick, tick);
      EXPECT_EQ(stock->skip_logged, 0);
    } else {
      slot = CConditionHits::MarkOut(stock.get(), s.number, now, tick);
      EXPECT_EQ(stock->cond_event_tick, 0u);
      EXPECT_EQ(stock->cond_exit_tick, tick);
      EXPECT_EQ(stock->cond_last_exit.wMinute, now.wMinute);
    }
    SCOPED_TRACE(std::string(1, s.kind) + std::to_string(s.number));
    EXPECT_EQ(slot, s.slot);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stock->buy_slot_cond[i], s.slots[i]) << i;
    EXPECT_EQ(stock->buy_slots_matched, s.matched);
    EXPECT_EQ(stock->buy_all_matched, s.all);
    EXPECT_EQ(stock->cond_event_flags, s.flags);
    EXPECT_EQ(stock->entry_events, s.ins);
    EXPECT_EQ(stock->exit_events, s.outs);
  }
  // The first IN time stays that of the first IN.
  EXPECT_EQ(stock->cond_first_entry.wMinute, 11);
  EXPECT_EQ(stock->buy_slot_names[0], hits.PoolName(u"식"));
  EXPECT_EQ(U(stock->cond_name), "식");

  // A result list counts from 1 again; the automatic order count restarts.
  stock->cond_auto_orders = 3;
  CConditionHits::MarkIn(stock.get(), At(10, 0), 5, true);
  EXPECT_EQ(stock->entry_events, 1);
  EXPECT_EQ(stock->cond_auto_orders, 0);

  CConditionHits::ResetSlots(stock.get(), 2);
  EXPECT_EQ(stock->cond_slot, 2);
  EXPECT_EQ(stock->cond_buy_slot_number, -1);
  EXPECT_EQ(stock->cond_sell_slot, -1);
  EXPECT_EQ(stock->cond_sell_slot_number, -1);
}

TEST(ConditionHitsTest, MaximumQuantity) {
  struct Case {
    double limit, price, quantity;
  } cases[] = {
      {1000000, 71200, 14}, {1000000, 1000000, 1}, {1000000, 1000001, 0},
      {1000000, 0, 1},      {1000000, -5, 1},      {0, 500, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CConditionHits::MaxQuantity(c.limit, c.price), c.quantity) << c.price;
}

TEST(ConditionHitsTest, HitTextHoldsEachCodeOnceAndStopsAt2000Characters) {
  CConditionHits hits;
  StockPtr a = MakeStock(u"005930", 71200, 1.234);
  a->name = const_cast<char16_t*>(u"삼성전자");
  StockPtr b = MakeStock(u"000660", 150000, -2.5);
  StockPtr c = MakeStock(u"000661", 10, 0);  // "000661" is not the key of "000660" or "00066"

  EXPECT_EQ(U(CConditionHits::HitEntry(a.get())), "005930:삼성전자:71200.000000:1.23");
  EXPECT_TRUE(hits.AppendHitText(a.get()));
  EXPECT_FALSE(hits.AppendHitText(a.get()));
  EXPECT_TRUE(hits.AppendHitText(b.get()));
  EXPECT_TRUE(hits.AppendHitText(c.get()));
  EXPECT_EQ(hits.m_nHitCount, 3);
  EXPECT_EQ(U(hits.m_strHitText),
            "005930:삼성전자:71200.000000:1.23;000660::150000.000000:-2.50;000661::10.000000:0.00");

  // Removal: the middle, the last and the first entry; a code not there.
  EXPECT_TRUE(hits.RemoveHitText(u"000660"));
  EXPECT_EQ(U(hits.m_strHitText), "005930:삼성전자:71200.000000:1.23;000661::10.000000:0.00");
  EXPECT_FALSE(hits.RemoveHitText(u"00066"));
  EXPECT_TRUE(hits.RemoveHitText(u"000661"));
  EXPECT_EQ(U(hits.m_strHitText), "005930:삼성전자:71200.000000:1.23");
  EXPECT_TRUE(hits.RemoveHitText(u"005930"));
  EXPECT_EQ(hits.m_strHitText, u"");
  EXPECT_EQ(hits.m_nHitCount, 0);
  EXPECT_FALSE(hits.RemoveHitText(u"005930"));
  EXPECT_EQ(hits.m_nHitCount, 0);

  // Whole entries only: the text never passes 2,000 characters.
  int appended = 0;
  std::vector<StockPtr> many;
  for (int i = 0; i < 200; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%06d", i);
    many.push_back(MakeStock(platform::Utf8ToWide(code), 1000 + i, 0.5));
    appended += hits.AppendHitText(many.back().get()) ? 1 : 0;
  }
  const size_t entry = CConditionHits::HitEntry(many[0].get()).size();  // every entry is as long
  EXPECT_EQ(static_cast<size_t>(appended), (CConditionHits::kHitTextChars + 1) / (entry + 1));
  EXPECT_EQ(hits.m_nHitCount, appended);
  EXPECT_LE(hits.m_strHitText.size(), CConditionHits::kHitTextChars);
  EXPECT_GT(hits.m_strHitText.size() + entry + 1, CConditionHits::kHitTextChars);
  EXPECT_EQ(hits.m_strHitText.back(), u'0');  // ends with a whole entry ("…:0.50")
}

}  // namespace
