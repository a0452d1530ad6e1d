// Score and average maps, tax brackets and the release of the summary rows.
// The releases are checked for leaks and double frees by the sanitizer build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "business_lists.h"
#include "score_maps.h"

namespace {

TCHAR* Dup(const char16_t* s) {
  const size_t n = std::char_traits<char16_t>::length(s) + 1;
  auto* out = static_cast<TCHAR*>(std::malloc(n * sizeof(TCHAR)));
  std::memcpy(out, s, n * sizeof(TCHAR));
  return out;
}

user_scores_s* User(uint32_t idx) {
  auto* u = new user_scores_s{};
  u->user_idx = idx;
  u->name = Dup(u"Kim");
  u->text2 = Dup(u"Team");
  u->count = 3;
  u->kept = 4;
  for (int i = 0; i < 5; ++i) u->counts[i] = 10 + i;
  u->score = 9.5;
  u->value = 77;
  return u;
}

TEST(ScoreMaps, ResetClearsTheCountersAndKeepsTheRestThenFreeReleasesAll) {
  GfxResetUserScoresMapList(nullptr);
  GfxFreeUserScoresMapList(nullptr);
  user_scores_map_t map;
  GfxResetUserScoresMapList(&map);
  map[7] = User(7);
  map[9] = User(9);
  map[9]->text2 = (std::free(map[9]->text2), nullptr);
  GfxResetUserScoresMapList(&map);
  for (auto& [key, u] : map) {
    EXPECT_EQ(key, u->user_idx);
    EXPECT_EQ(0, u->count);
    for (int c : u->counts) EXPECT_EQ(0, c);
    EXPECT_EQ(0.0, u->score);
    EXPECT_EQ(4, u->kept);
    EXPECT_EQ(77, u->value);
    EXPECT_EQ(std::u16string(u"Kim"), u->name);
  }
  GfxFreeUserScoresMapList(&map);  // frees the texts the reset kept
  EXPECT_TRUE(map.empty());
  map[1] = User(1);  // the map can be filled again
  GfxFreeUserScoresMapList(&map);
  EXPECT_TRUE(map.empty());
}

TEST(ScoreMaps, AverageOfEveryCountedRecord) {
  struct Row {
    double sum;
    uint32_t count;
    double avgBefore;
    double avgAfter;
  };
  const Row rows[] = {
      {10.0, 4, 0.0, 2.5},
      {5.0, 0, 1.25, 1.25},  // not counted: keeps its average
      {-9.0, 3, 0.0, -3.0},
      {1.0, 0xffffffffu, 0.0, 1.0 / 4294967295.0},  // the count is unsigned
  };
  EXPECT_EQ(0, GfxCalculateAverage(nullptr));
  sum_avg_map_t map;
  EXPECT_EQ(0, GfxCalculateAverage(&map));
  for (uint32_t i = 0; i < std::size(rows); ++i)
    map[i] = new sum_avg_s{1000u + i, rows[i].sum, rows[i].avgBefore, rows[i].count};
  EXPECT_EQ(3, GfxCalculateAverage(&map));
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    EXPECT_DOUBLE_EQ(rows[i].avgAfter, map[i]->avg) << i;
    EXPECT_EQ(1000u + i, map[i]->key) << i;  // the key part is left alone
  }
  GfxFreeSumAvgMapList(nullptr, 0);
  GfxFreeSumAvgMapList(&map, 0);
  EXPECT_TRUE(map.empty());

  auto* m = static_cast<sum_avg_s*>(std::calloc(1, sizeof(sum_avg_s)));
  m->sum = 3.0;
  m->count = 2;
  map[1] = m;
  EXPECT_EQ(1, GfxCalculateAverage(&map));
  EXPECT_DOUBLE_EQ(1.5, m->avg);
  GfxFreeSumAvgMapList(&map, 1);
  EXPECT_TRUE(map.empty());
}

tax_rate_s* Bracket(double lower, double upper, BYTE progressive, double base, double rate) {
  auto* r = new tax_rate_s{};
  r->title = static_cast<TCHAR*>(std::malloc(4 * sizeof(TCHAR)));
  r->title[0] = u'T';
  r->title[1] = 0;
  r->is_rate = progressive;
  r->lower = lower;
  r->upper = upper;
  r->base_tax = base;
  r->rate = rate;
  return r;
}

TEST(TaxBrackets, BracketAndTaxOfAnAmount) {
  tax_rate_list_t list{Bracket(0, 1000, 1, 0, 0.06), Bracket(1000, 5000, 1, 60, 0.15),
                       Bracket(5000, 10000, 0, 700, 0)};
  struct Row {
    double amount;
    int bracket;  // index in the list, -1 none
    double tax;
  };
  const Row rows[] = {
      {500, 0, 30},
      {1000, 0, 60},          // the upper bound belongs to the bracket
      {1000.01, 1, 60.0015},  // just above it: the next one
      {2000, 1, 210},
      {5000, 1, 660},
      {7000, 2, 700},    // flat: its base tax
      {20000, 2, 700},   // above every upper bound: the last bracket
      {0, -1, 0},        // at the first lower bound: no bracket
      {-50, -1, 0},      // below it: none either
      {std::numeric_limits<double>::quiet_NaN(), -1, 0},
  };
  for (const Row& r : rows) {
    tax_rate_s* expected = r.bracket < 0 ? nullptr : list[r.bracket];
    EXPECT_EQ(expected, GfxTaxGetRate(&list, r.amount)) << r.amount;
    tax_rate_s* used = list[0];
    EXPECT_NEAR(r.tax, GfxTaxCalc(&list, r.amount, &used), 1e-9) << r.amount;
    EXPECT_EQ(expected, used) << r.amount;
    EXPECT_NEAR(r.tax, GfxTaxCalc(&list, r.amount, nullptr), 1e-9) << r.amount;
  }
  // A progressive last bracket gives 0 at or below its own lower bound when
  // the amount falls in a gap of the table.
  tax_rate_list_t gap{Bracket(0, 100, 1, 0, 0.1), Bracket(200, 300, 1, 10, 0.2)};
  EXPECT_EQ(gap[1], GfxTaxGetRate(&gap, 150));
  EXPECT_EQ(0.0, GfxTaxCalc(&gap, 150, nullptr));
  EXPECT_NEAR(90.0, GfxTaxCalc(&gap, 600, nullptr), 1e-9);

  tax_rate_s* used = list[0];
  EXPECT_EQ(nullptr, GfxTaxGetRate(nullptr, 10));
  EXPECT_EQ(0.0, GfxTaxCalc(nullptr, 10, &used));
  EXPECT_EQ(nullptr, used);
  tax_rate_list_t empty;
  EXPECT_EQ(nullptr, GfxTaxGetRate(&empty, 10));

  GfxFreeTaxRateList(&list);
  GfxFreeTaxRateList(&gap);
  GfxFreeTaxRateList(nullptr);
  EXPECT_TRUE(list.empty());
  list.push_back(Bracket(0, 1, 0, 5, 0));  // filled again after the release
  EXPECT_EQ(5.0, GfxTaxCalc(&list, 0.5, nullptr));
  GfxFreeTaxRateList(&list);
}

summary_data_s* Row(const char16_t* name) {
  auto* r = new summary_data_s{};
  r->name = name ? Dup(name) : nullptr;
  return r;
}

TEST(SummaryRows, EveryContainerIsReleasedAndCanBeFilledAgain) {
  GfxFreeSummaryDataList(nullptr);
  GfxFreeSummaryDataGroupList(nullptr);
  GfxFreeSummaryDataGroupMap(nullptr);
  GfxFreeSummaryDataMap(nullptr);

  summary_data_list_t rows;
  GfxFreeSummaryDataList(&rows);
  rows = {Row(u"a"), Row(nullptr), nullptr};
  const size_t capacity = rows.capacity();
  GfxFreeSummaryDataList(&rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(capacity, rows.capacity());  // the list keeps its storage
  rows.push_back(Row(u"b"));
  GfxFreeSummaryDataList(&rows);

  summary_data_group_list_t groups;
  GfxFreeSummaryDataGroupList(&groups);
  groups.push_back(new summary_data_list_t{Row(u"g1"), Row(u"g2")});
  groups.push_back(new summary_data_list_t{});
  groups.push_back(nullptr);
  GfxFreeSummaryDataGroupList(&groups);
  EXPECT_TRUE(groups.empty());
  groups.push_back(new summary_data_list_t{Row(u"again")});
  GfxFreeSummaryDataGroupList(&groups);

  summary_data_group_map_t groupMap;
  groupMap[1] = new summary_data_list_t{Row(u"m1")};
  groupMap[2] = nullptr;
  GfxFreeSummaryDataGroupMap(&groupMap);
  EXPECT_TRUE(groupMap.empty());

  summary_data_map_t map;
  GfxFreeSummaryDataMap(&map);
  map[-1] = Row(u"x");
  map[4] = Row(nullptr);
  map[5] = nullptr;
  GfxFreeSummaryDataMap(&map);
  EXPECT_TRUE(map.empty());
  map[1] = Row(u"y");
  GfxFreeSummaryDataMap(&map);
  EXPECT_TRUE(map.empty());
}

}  // namespace
