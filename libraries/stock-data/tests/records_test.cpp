// The stock records: block layout, key orders, releases, resets and the line
// lookup. Ownership mistakes (a record freed twice or left behind) show up as
// failures of the sanitizer build, which runs these same tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <varnock/stock_records.h>

namespace {

char16_t* Dup(const char16_t* text) {
  const size_t n = std::char_traits<char16_t>::length(text) + 1;
  auto* copy = static_cast<char16_t*>(malloc(n * sizeof(char16_t)));
  memcpy(copy, text, n * sizeof(char16_t));
  return copy;
}

// A stock as the quote refresh or the view makes it: zero-filled, with every
// owned member set.
Stock_s* NewStock(const char16_t* code, char market = '1') {
  auto* stock = static_cast<Stock_s*>(calloc(1, sizeof(Stock_s)));
  StockSetText(stock->code, code);
  stock->market = market;
  stock->aux_text = malloc(16);
  stock->name = Dup(u"삼성전자");
  stock->supervision_text = Dup(u"투자경고");
  stock->state_text = Dup(u"신용가능");
  stock->extra_text = Dup(u"extra");
  stock->extra_text2 = malloc(8);
  stock->price_list = strdup("100;101;102");
  return stock;
}

StockTrade_s* NewLine(const char16_t* code, Stock_s* stock, uint8_t kind = 1, uint32_t loan_date = 0) {
  auto* line = static_cast<StockTrade_s*>(calloc(1, sizeof(StockTrade_s)));
  line->stock = stock;
  StockSetText(line->code, code);
  line->kind = kind;
  line->loan_date = loan_date;
  for (void*& block : line->owned_blocks) block = malloc(32);
  return line;
}

void FreeStock(Stock_s* stock) {
  GfxStockDataFree(stock);
  free(stock);
}

void FreeLine(StockTrade_s* line) {
  GfxStockTradeDataFree(line);
  free(line);
}

bool BlocksFreed(const StockTrade_s* line) {
  for (void* block : line->owned_blocks)
    if (block) return false;
  return true;
}

TEST(StockRecords, BlocksHandedOutWholeKeepTheirSizeAndTheSeriesArraysAreAligned) {
  static_assert(sizeof(StockMonitor_s) == 149 && sizeof(StockInvestorRow_s) == 108);
  static_assert(sizeof(StockLadderLevel_s) == 124 && sizeof(StockSeries_s) == 2880);
  // The strategy module reads the arrays as double*.
  for (size_t at : {offsetof(Stock_s, daily), offsetof(Stock_s, minute), offsetof(Stock_s, minute2)})
    EXPECT_EQ(at % alignof(double), 0u) << at;
  auto* stock = NewStock(u"005930");
  for (const StockSeries_s* series : {&stock->daily, &stock->minute, &stock->minute2}) {
    const double* arrays[] = {series->low, series->high, series->open, series->close, series->volume};
    for (const double* array : arrays) EXPECT_EQ(reinterpret_cast<uintptr_t>(array) % alignof(double), 0u);
  }
  // The ladder of a line is 30 levels back to back, each copied as a block.
  EXPECT_EQ(sizeof(StockTrade_s::levels), 30 * 124u);
  FreeStock(stock);
}

TEST(StockRecords, TextKeysCompareAsUnsigned16BitCodeUnitsWithThePrefixFirst) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int order;  // sign of a against b
  } cases[] = {
      {u"005930", u"005930", 0}, {u"00593", u"005930", -1},   {u"", u"0", -1},
      {u"A", u"a", -1},          {u"z", u"\xAC00", -1},       {u"\xFFFF", u"\x7FFF", 1},
      {u"삼성", u"삼성전자", -1}, {u"000660", u"005930", -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int got = cmp_str::compare(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.order) << "case " << i;
    EXPECT_EQ(cmp_str()(c.a, c.b), c.order < 0) << "case " << i;
    EXPECT_EQ(cmp_str()(c.b, c.a), c.order > 0) << "case " << i;
  }
  // A code-keyed map is searched with a plain text, not only with a key copy.
  StockMap stocks;
  Stock_s* stock = NewStock(u"005930");
  stocks[Dup(u"005930")] = stock;
  ASSERT_NE(stocks.find(u"005930"), stocks.end());
  EXPECT_EQ(stocks.find(u"00593"), stocks.end());
  GfxStockDataListFree2(&stocks, 1, -1);
}

TEST(StockRecords, LineAndOptionMapsOrderByKindLoanDateSideAndCode) {
  // Each row sorts before the next.
  struct Line {
    uint8_t kind;
    uint32_t loan_date;
    uint8_t sub_kind;
    const char16_t* code;
  } lines[] = {
      {0, 0, 0, u"999999"},           {1, 0, 0, u"005930"},         {1, 0, 1, u"000660"},
      {1, 20240105, 0, u"000660"},    {1, 0xF0000000u, 0, u"000660"}, {2, 0, 0, u"000660"},
      {0xFF, 0, 0, u"000001"},
  };
  std::vector<StockTrade_s*> made;
  StockTradeQueue queue;
  for (const Line& l : lines) {
    StockTrade_s* line = NewLine(l.code, nullptr, l.kind, l.loan_date);
    line->sub_kind = l.sub_kind;
    made.push_back(line);
  }
  for (size_t i = made.size(); i-- > 0;) queue[made[i]] = static_cast<int32_t>(i);
  int32_t expected = 0;
  for (const auto& entry : queue) EXPECT_EQ(entry.second, expected++);
  EXPECT_EQ(expected, static_cast<int32_t>(made.size()));
  GfxStockTradeDataMap3Free(&queue, 0);

  struct Option {
    int32_t kind;
    uint32_t loan_date;
    uint8_t side;
    const char16_t* code;
  } options[] = {
      {-1, 0, 0, u"000001"}, {1, 0, 0, u"005930"},  {1, 0, 2, u"000660"},
      {1, 7, 0, u"000660"},  {1, 0xFFFFFFFFu, 0, u"000660"}, {2, 0, 0, u""},
  };
  TradeOptIntMap by_option;
  for (size_t i = std::size(options); i-- > 0;) {
    auto* option = static_cast<trade_opt_s*>(calloc(1, sizeof(trade_opt_s)));
    option->kind = options[i].kind;
    option->loan_date = options[i].loan_date;
    option->side = options[i].side;
    StockSetText(option->code, options[i].code);
    by_option[option] = static_cast<int32_t>(i);
  }
  expected = 0;
  for (const auto& entry : by_option) EXPECT_EQ(entry.second, expected++);
  EXPECT_EQ(expected, static_cast<int32_t>(std::size(options)));
  GfxStockTradeOpt2Free(&by_option);
  EXPECT_TRUE(by_option.empty());
}

TEST(StockRecords, TextsAreCutAtTheirFieldWidths) {
  struct Case {
    std::u16string text;
    std::u16string stored;
  } cases[] = {
      {u"005930", u"005930"},
      {u"", u""},
      {std::u16string(20, u'9'), std::u16string(20, u'9')},
      {std::u16string(25, u'9'), std::u16string(20, u'9')},
      // A pair that would straddle the end goes whole or not at all.
      {std::u16string(19, u'9') + u"\U0001F600", std::u16string(19, u'9')},
      {std::u16string(18, u'9') + u"\U0001F600" + u"9", std::u16string(18, u'9') + u"\U0001F600"},
  };
  for (const Case& c : cases) {
    StockTrade_s line{};
    std::fill(std::begin(line.code), std::end(line.code), u'x');
    StockSetText(line.code, c.text.c_str());
    EXPECT_EQ(std::u16string(line.code), c.stored);
    for (size_t i = c.stored.size(); i < std::size(line.code); ++i) EXPECT_EQ(line.code[i], 0) << i;
  }
  Stock_s stock{};
  StockSetText(stock.code_suffix, ".KQ");
  EXPECT_STREQ(stock.code_suffix, ".KQ");
  StockSetText(stock.code_suffix, "ABCDEFG");
  EXPECT_STREQ(stock.code_suffix, "ABCD");
  StockSetText(stock.code_suffix, nullptr);
  EXPECT_STREQ(stock.code_suffix, "");
  StockSetText(stock.code, nullptr);
  EXPECT_EQ(stock.code[0], 0);
}

TEST(StockRecords, StockFreeReleasesOwnedMembersOnlyAndMayRunTwice) {
  Stock_s* stock = NewStock(u"005930");
  char16_t condition[] = u"골든크로스";
  str_int_value_s group{};
  Stock_s paired{};
  void* row = &group;
  stock->cond_name = condition;
  stock->buy_slot_names[2] = condition;
  stock->sell_slot_names[1] = condition;
  stock->group = &group;
  stock->paired_stock = &paired;
  stock->grid_row = row;
  stock->price = 71000;

  GfxStockDataFree(stock);
  EXPECT_EQ(stock->aux_text, nullptr);
  EXPECT_EQ(stock->name, nullptr);
  EXPECT_EQ(stock->supervision_text, nullptr);
  EXPECT_EQ(stock->state_text, nullptr);
  EXPECT_EQ(stock->extra_text, nullptr);
  EXPECT_EQ(stock->extra_text2, nullptr);
  EXPECT_EQ(stock->price_list, nullptr);
  EXPECT_EQ(stock->cond_name, condition);
  EXPECT_EQ(stock->buy_slot_names[2], condition);
  EXPECT_EQ(stock->sell_slot_names[1], condition);
  EXPECT_EQ(stock->group, &group);
  EXPECT_EQ(stock->paired_stock, &paired);
  EXPECT_EQ(stock->grid_row, row);
  EXPECT_EQ(stock->price, 71000);
  GfxStockDataFree(stock);
  free(stock);

  Stock_s owner{};
  StockTrade_s* line = NewLine(u"005930", &owner);
  GfxStockTradeDataFree(line);
  EXPECT_TRUE(BlocksFreed(line));
  EXPECT_EQ(line->stock, &owner);
  GfxStockTradeDataFree(line);
  free(line);
}

TEST(StockRecords, EveryFunctionTakesANullContainerOrRecord) {
  GfxStockDataFree(nullptr);
  GfxStockTradeDataFree(nullptr);
  GfxStockDataListFree(nullptr, 1);
  GfxStockDataListFree2(nullptr, 1, 0);
  GfxStockDataListFree3(nullptr, 1);
  GfxStockResetPrices(nullptr);
  GfxStockGroupsFree(nullptr);
  GfxStockAnalyzeDataFree(nullptr);
  GfxStockTradeDataListFree(nullptr, 1);
  GfxStockTradeDataMapFree(nullptr, 1);
  GfxStockTradeDataMap2Free(nullptr, 1);
  GfxStockTradeDataMap3Free(nullptr, 1);
  GfxStockTradeOptFree(nullptr, 0);
  GfxStockTradeOpt2Free(nullptr);
  GfxStockTradeOpt3Free(nullptr);
  GfxResetStockTradeRecords(nullptr);
  GfxStockTradeDataResetFlag(nullptr, 1, 1, 0, nullptr, nullptr);
  StockTradeVector lines;
  Stock_s stock{};
  EXPECT_EQ(GfxGetStockTradeDataByCode(nullptr, &stock, u"005930", -1, 0, 0), nullptr);
  EXPECT_EQ(GfxGetStockTradeDataByCode(&lines, nullptr, u"005930", -1, 0, 0), nullptr);
  EXPECT_EQ(GfxGetStockTradeDataByCode(&lines, &stock, nullptr, -1, 0, 0), nullptr);
}

// A container that holds a null beside real records is emptied, the records
// released, and the null passed over, even when the stocks are released too.
TEST(StockRecords, ReleasesPassOverNullValues) {
  StockIndexMap by_index{{1, NewStock(u"005930")}, {2, nullptr}};
  GfxStockResetPrices(&by_index);
  GfxStockDataListFree(&by_index, 1);
  EXPECT_TRUE(by_index.empty());

  StockMap by_code{{Dup(u"005930"), NewStock(u"005930")}, {Dup(u"000660"), nullptr}};
  GfxStockDataListFree2(&by_code, 1, 3);
  EXPECT_TRUE(by_code.empty());

  StockVector stocks{nullptr, NewStock(u"005930")};
  GfxStockDataListFree3(&stocks, 1);
  EXPECT_TRUE(stocks.empty());

  StockGroupMap groups{{Dup(u"반도체"), nullptr}};
  GfxStockGroupsFree(&groups);
  StockAnalyzeMap analyzed{{Dup(u"005930"), nullptr}};
  GfxStockAnalyzeDataFree(&analyzed);
  EXPECT_TRUE(groups.empty() && analyzed.empty());

  StockTradeVector lines{nullptr, NewLine(u"005930", NewStock(u"005930")), nullptr};
  GfxResetStockTradeRecords(&lines);
  EXPECT_EQ(GfxGetStockTradeDataByCode(&lines, lines[1]->stock, u"000660", -1, 0, 0), nullptr);
  GfxStockTradeDataResetFlag(&lines, 1, 1, 0, nullptr, nullptr);
  EXPECT_EQ(lines.size(), 2u);  // the nulls stay: nothing to flag
  GfxStockTradeDataListFree(&lines, 1);
  EXPECT_TRUE(lines.empty());

  StockTradeMap by_line{{Dup(u"005930"), nullptr}, {Dup(u"000660"), NewLine(u"000660", NewStock(u"000660"))}};
  GfxStockTradeDataMapFree(&by_line, 1);
  EXPECT_TRUE(by_line.empty());

  auto* pair = static_cast<StockTrade2_s*>(calloc(1, sizeof(StockTrade2_s)));
  StockTrade2Map pairs{{Dup(u"005930"), nullptr}, {Dup(u"000660"), pair}};
  GfxStockTradeDataMap2Free(&pairs, 1);
  EXPECT_TRUE(pairs.empty());

  TradeOptMap options;
  options[static_cast<trade_opt_s*>(calloc(1, sizeof(trade_opt_s)))] = nullptr;
  GfxStockTradeOptFree(&options, 0);
  EXPECT_TRUE(options.empty());
}

// with_records / with_stock decide who frees the records: without it the
// records are the caller's and still whole; with it they are gone.
TEST(StockRecords, OnlyTheOwningReleaseFreesTheRecords) {
  for (int with : {0, 1}) {
    SCOPED_TRACE(with);
    Stock_s* a = NewStock(u"005930");
    Stock_s* b = NewStock(u"000660");
    StockIndexMap by_index{{1, a}, {2, b}};
    StockVector by_order{b, a};
    GfxStockDataListFree3(&by_order, 0);  // a second container: never frees
    EXPECT_TRUE(by_order.empty());
    GfxStockDataListFree(&by_index, with);
    EXPECT_TRUE(by_index.empty());
    if (!with) {
      EXPECT_NE(a->name, nullptr);
      FreeStock(a);
      FreeStock(b);
    }

    Stock_s* s1 = NewStock(u"005930");
    Stock_s* s2 = NewStock(u"000660");
    StockTrade_s* l1 = NewLine(u"005930", s1);
    StockTrade_s* l2 = NewLine(u"000660", s2);
    StockTradeVector lines{l1};
    StockTradeMap by_code{{Dup(u"000660"), l2}};
    GfxStockTradeDataListFree(&lines, with);
    GfxStockTradeDataMapFree(&by_code, with);
    EXPECT_TRUE(lines.empty() && by_code.empty());
    if (!with) {
      EXPECT_STREQ(s1->price_list, "100;101;102");
      FreeStock(s1);
      FreeStock(s2);
    }
  }
}

TEST(StockRecords, CodeMapReleaseSetsTheMonitorTypeUnlessMinusOne) {
  struct Case {
    int monitor_type;
    uint8_t expected;
  } cases[] = {{-1, 7}, {0, 0}, {2, 2}, {0x1FF, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monitor_type);
    Stock_s* a = NewStock(u"005930");
    Stock_s* b = NewStock(u"000660");
    a->monitor.monitor_type = b->monitor.monitor_type = 7;
    a->monitor.monitor_value = 11;
    StockMap by_code{{Dup(u"005930"), a}, {Dup(u"000660"), b}};
    GfxStockDataListFree2(&by_code, 0, c.monitor_type);
    EXPECT_TRUE(by_code.empty());
    EXPECT_EQ(a->monitor.monitor_type, c.expected);
    EXPECT_EQ(b->monitor.monitor_type, c.expected);
    const int32_t value = a->monitor.monitor_value;  // packed: read by value
    EXPECT_EQ(value, 11);
    FreeStock(a);
    FreeStock(b);
  }
}

TEST(StockRecords, ResetPricesClearsOnlyTheHistories) {
  Stock_s* stock = NewStock(u"005930");
  stock->price = 71000;
  stock->rate = 1.5;
  stock->prev_rate = 1.2;
  stock->hist_slot = 19;
  stock->sample_count = 20;
  stock->tick_sum_count = 4;
  for (int i = 0; i < 20; ++i) {
    stock->price_hist[i] = 70000 + i;
    stock->rate_hist[i] = 0.1 * i;
  }
  stock->day_high = 72000;
  Stock_s before = *stock;
  memset(before.price_hist, 0, sizeof before.price_hist);
  memset(before.rate_hist, 0, sizeof before.rate_hist);
  before.sample_count = 0;

  StockIndexMap by_index{{5, stock}};
  GfxStockResetPrices(&by_index);
  EXPECT_EQ(by_index.size(), 1u);
  EXPECT_EQ(memcmp(&before, stock, sizeof(Stock_s)), 0);
  GfxStockDataListFree(&by_index, 1);
}

TEST(StockRecords, GroupAndRecommendationMapsFreeKeysTextsAndRecords) {
  StockGroupMap groups;
  for (const char16_t* name : {u"반도체", u"자동차"}) {
    auto* group = static_cast<str_int_value_s*>(calloc(1, sizeof(str_int_value_s)));
    group->text1 = Dup(name);
    group->text2 = Dup(u"업종");
    groups[Dup(name)] = group;
  }
  auto* only_one_text = static_cast<str_int_value_s*>(calloc(1, sizeof(str_int_value_s)));
  only_one_text->text2 = Dup(u"업종");
  groups[Dup(u"화학")] = only_one_text;
  GfxStockGroupsFree(&groups);
  EXPECT_TRUE(groups.empty());

  StockAnalyzeMap analyzed;
  analyzed[Dup(u"005930")] = static_cast<StockAnalyze_s*>(calloc(1, sizeof(StockAnalyze_s)));
  GfxStockAnalyzeDataFree(&analyzed);
  EXPECT_TRUE(analyzed.empty());
}

TEST(StockRecords, PairReleaseFreesBlocksOfBothLinesAndOneStock) {
  // Which stock goes with the pair: the first line's, else the second's.
  struct Case {
    bool first_line;
    bool first_stock;
    bool second_stock;
  } cases[] = {{true, true, true}, {true, false, true}, {false, false, true}, {true, true, false},
               {true, false, false}};
  for (const Case& c : cases) {
    for (int with : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.first_line << c.first_stock << c.second_stock << with);
      Stock_s* first_stock = c.first_line && c.first_stock ? NewStock(u"005930") : nullptr;
      Stock_s* second_stock = c.second_stock ? NewStock(u"005935") : nullptr;
      StockTrade_s* first = c.first_line ? NewLine(u"005930", first_stock) : nullptr;
      StockTrade_s* second = NewLine(u"005935", second_stock);
      auto* pair = static_cast<StockTrade2_s*>(calloc(1, sizeof(StockTrade2_s)));
      pair->first = first;
      pair->second = second;
      StockTrade2Map pairs{{Dup(u"005930"), pair}};
      GfxStockTradeDataMap2Free(&pairs, with);
      EXPECT_TRUE(pairs.empty());
      if (first) {
        EXPECT_TRUE(BlocksFreed(first));
      }
      EXPECT_TRUE(BlocksFreed(second));
      // The stocks left for the caller: without with_stock both; with it the
      // one the pair did not release.
      const bool first_released = with && first_stock;
      const bool second_released = with && !first_stock && second_stock;
      if (first_stock && !first_released) FreeStock(first_stock);
      if (second_stock && !second_released) FreeStock(second_stock);
      free(first);
      free(second);
    }
  }
}

TEST(StockRecords, PairReleaseWithOneSharedStockFreesItOnce) {
  Stock_s* stock = NewStock(u"005930");
  auto* pair = static_cast<StockTrade2_s*>(calloc(1, sizeof(StockTrade2_s)));
  pair->first = NewLine(u"005930", stock, 1);
  pair->second = NewLine(u"005930", stock, 2, 20240105);
  StockTrade_s* first = pair->first;
  StockTrade_s* second = pair->second;
  StockTrade2Map pairs{{Dup(u"005930"), pair}};
  GfxStockTradeDataMap2Free(&pairs, 1);
  EXPECT_EQ(first->stock, nullptr);
  EXPECT_EQ(second->stock, nullptr);
  FreeLine(first);
  FreeLine(second);
}

TEST(StockRecords, SellQueueReleaseKeepsLinesQueuedForSelling) {
  for (int with : {0, 1}) {
    SCOPED_TRACE(with);
    Stock_s* kept_stock = NewStock(u"005930");
    Stock_s* sent_stock = NewStock(u"000660");
    StockTrade_s* kept = NewLine(u"005930", kept_stock);
    StockTrade_s* sent = NewLine(u"000660", sent_stock, 0);
    StockTradeQueue queue{{kept, 9999}, {sent, 1}};
    GfxStockTradeDataMap3Free(&queue, with);
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(BlocksFreed(kept));
    EXPECT_EQ(kept->stock, kept_stock);
    FreeStock(kept_stock);
    FreeLine(kept);
    if (!with) FreeStock(sent_stock);
  }
}

TEST(StockRecords, OptionMapsFreeTheirKeysAndOnlyTheBlocksOfTheirLines) {
  Stock_s* stock = NewStock(u"005930");
  StockTrade_s* line = NewLine(u"005930", stock);
  TradeOptMap options;
  auto* option = static_cast<trade_opt_s*>(calloc(1, sizeof(trade_opt_s)));
  option->kind = 1;
  StockSetText(option->code, u"005930");
  option->line = line;
  options[option] = line;
  GfxStockTradeOptFree(&options, 0);
  EXPECT_TRUE(options.empty());
  EXPECT_TRUE(BlocksFreed(line));
  EXPECT_EQ(line->stock, stock);

  TradeOpt2Map keyed;
  for (uint8_t first_byte : {3, 1, 2}) {
    auto* key = static_cast<trade_opt2_s*>(calloc(1, sizeof(trade_opt2_s)));
    key->reserved1[0] = first_byte;
    keyed[key] = line;
  }
  EXPECT_EQ(keyed.size(), 3u);
  GfxStockTradeOpt3Free(&keyed);
  EXPECT_TRUE(keyed.empty());
  EXPECT_EQ(line->stock, stock);
  FreeStock(stock);
  free(line);
}

TEST(StockRecords, ResetTradeRecordsClearsOnlyTheRowLinks) {
  Stock_s* stock = NewStock(u"005930");
  StockTrade_s* line = NewLine(u"005930", stock);
  int rows[8];
  line->grid_row = &rows[0];
  line->row_state = 3;
  line->result_row = &rows[1];
  for (int i = 0; i < 5; ++i) line->extra_rows[i] = &rows[2 + i];
  line->quantity = 10;
  void* blocks[4];
  memcpy(blocks, line->owned_blocks, sizeof blocks);

  StockTradeVector lines{line};
  GfxResetStockTradeRecords(&lines);
  EXPECT_EQ(line->grid_row, nullptr);
  EXPECT_EQ(line->row_state, 0);
  EXPECT_EQ(line->result_row, nullptr);
  for (void* row : line->extra_rows) EXPECT_EQ(row, nullptr);
  EXPECT_EQ(line->quantity, 10);
  EXPECT_EQ(line->stock, stock);
  EXPECT_EQ(memcmp(blocks, line->owned_blocks, sizeof blocks), 0);
  GfxStockTradeDataListFree(&lines, 1);
}

struct FlagCall {
  int flag;
  int tag;
  uint32_t index;
  StockTrade_s* line;
};

struct FlagProbe {
  std::vector<FlagCall> calls;
  const char16_t* mark_code = nullptr;  // the callback flags this line
};

int RecordFlag(void* context, int flag, int value, double a, double b, int tag, uint32_t index, int value2,
               const char16_t* text, int value3, void* record) {
  auto* probe = static_cast<FlagProbe*>(context);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(value2, 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(value3, 0);
  auto* line = static_cast<StockTrade_s*>(record);
  probe->calls.push_back({flag, tag, index, line});
  if (probe->mark_code && cmp_str::compare(line->code, probe->mark_code) == 0) line->remove_flag = 1;
  return 0;
}

TEST(StockRecords, ResetFlagSetsFlagsAndRemovesFlaggedLinesFromTheBack) {
  struct Case {
    int set_flag;
    int remove;
    std::vector<int> flags_before;
    std::vector<int> kept;  // indexes of the lines left, in order
    std::vector<int> flags_after;
  } cases[] = {
      {1, 1, {0, 1, 0}, {}, {}},
      {-1, 1, {0, 1, 0, 1}, {0, 2}, {0, 0}},
      {0, 1, {1, 1}, {0, 1}, {0, 0}},
      {1, 0, {0, 0}, {0, 1}, {1, 1}},
      {5, 1, {1, 0}, {0, 1}, {0, 0}},  // any other value clears
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set_flag << "/" << c.remove);
    std::vector<StockTrade_s*> made;
    StockTradeVector lines;
    for (size_t i = 0; i < c.flags_before.size(); ++i) {
      char16_t code[] = u"00000x";
      code[5] = static_cast<char16_t>(u'0' + i);
      StockTrade_s* line = NewLine(code, NewStock(code));
      line->remove_flag = static_cast<uint8_t>(c.flags_before[i]);
      made.push_back(line);
      lines.push_back(line);
    }
    GfxStockTradeDataResetFlag(&lines, c.set_flag, c.remove, 0, nullptr, nullptr);
    ASSERT_EQ(lines.size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i) {
      EXPECT_EQ(lines[i], made[c.kept[i]]);
      EXPECT_EQ(lines[i]->remove_flag, c.flags_after[i]);
    }
    GfxStockTradeDataListFree(&lines, 1);
  }
}

TEST(StockRecords, ResetFlagCallsBackFromTheLastLineAndRereadsTheFlag) {
  StockTradeVector lines;
  for (const char16_t* code : {u"000001", u"000002", u"000003"}) lines.push_back(NewLine(code, NewStock(code)));
  StockTrade_s* first = lines[0];
  StockTrade_s* second = lines[1];
  StockTrade_s* third = lines[2];
  FlagProbe probe;
  probe.mark_code = u"000002";
  GfxStockTradeDataResetFlag(&lines, 0, 1, 42, &probe, RecordFlag);
  ASSERT_EQ(probe.calls.size(), 3u);
  const StockTrade_s* order[] = {third, second, first};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(probe.calls[i].line, order[i]);
    EXPECT_EQ(probe.calls[i].index, 2 - i);
    EXPECT_EQ(probe.calls[i].tag, 42);
    EXPECT_EQ(probe.calls[i].flag, 0);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], third);

  // Without a context the callback is not called.
  probe.calls.clear();
  GfxStockTradeDataResetFlag(&lines, 1, 0, 0, nullptr, RecordFlag);
  EXPECT_TRUE(probe.calls.empty());
  GfxStockTradeDataListFree(&lines, 1);
}

TEST(StockRecords, LineLookupByCodeKindAndLoanDate) {
  Stock_s* kospi = NewStock(u"005930", '1');
  StockTrade_s* cash = NewLine(u"005930", kospi, 1);
  StockTrade_s* credit = NewLine(u"005930", kospi, 2, 20240105);
  StockTrade_s* order = NewLine(u"005930", kospi, 0);
  StockTrade_s* lettered = NewLine(u"A05930", kospi, 1);
  StockTrade_s* other = NewLine(u"000660", kospi, 1);
  StockTradeVector lines{other, cash, credit, order, lettered};
  struct Case {
    char market;
    const char16_t* code;
    int kind;
    uint32_t key;
    int keep_prefix;
    StockTrade_s* expected;
  } cases[] = {
      {'1', u"005930", 1, 0, 0, cash},
      {'1', u"005930", 2, 20240105, 0, credit},
      {'1', u"005930", 2, 20240106, 0, nullptr},
      {'1', u"005930", 2, 0, 0, nullptr},
      {'1', u"005930", 0, 0, 0, order},
      {'1', u"005930", -1, 77, 0, cash},  // any kind and key: the first code match
      {'1', u"A005930", 1, 0, 0, cash},
      {'2', u"B005930", 2, 20240105, 0, credit},
      {'4', u"C005930", 1, 0, 0, cash},
      {'1', u"A005930", 1, 0, 1, nullptr},
      {'3', u"A005930", 1, 0, 0, nullptr},
      {'9', u"C005930", -1, 0, 0, nullptr},
      {'1', u"D005930", -1, 0, 0, nullptr},
      {'1', u"A05930", -1, 0, 1, lettered},
      {'1', u"AA05930", -1, 0, 0, lettered},  // only the first letter goes
      {'1', u"00593", -1, 0, 0, nullptr},     // whole codes only
      {'1', u"0059300", -1, 0, 0, nullptr},
      {'1', u"", -1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.market << " kind " << c.kind << " keep " << c.keep_prefix);
    Stock_s market{};
    market.market = c.market;
    EXPECT_EQ(GfxGetStockTradeDataByCode(&lines, &market, c.code, c.kind, c.key, c.keep_prefix), c.expected);
  }
  for (StockTrade_s* line : lines) line->stock = nullptr;
  GfxStockTradeDataListFree(&lines, 0);
  FreeStock(kospi);
}

}  // namespace
