// The cash book's sums without a window: page totals and group maps from the
// rows read, the footer rows with the range sums and the tax estimate, and the
// chart series filled from them (the chart kit's model).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "business_lists.h"
#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/kits/charts/chart.h"
#include "platform/ui/app.h"
#include "score_maps.h"

namespace {

using quordel::CMoneyBook;
using quordel::kMilli;

// Copies by length rather than up to a terminator, and gives a type that the tests can compare
// directly with u"" literals.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// A money row as the fetch reads it: the amount exact in thousandths.
std::unique_ptr<CMoneyRptCtlRecord> Row(DWORD type, int64_t milli, DWORD category = 0, int store = 0, int user = 0) {
  // The amount is set as an integer, so no floating-point rounding gets in: 10600 stands for 10.6.
  // The caller owns the row; the book is only lent a pointer while adding it.
  auto row = std::make_unique<CMoneyRptCtlRecord>(1, 3, 0, 10, user, nullptr, nullptr, type, category, u"t");
  row->SetStoreIdx(store);
  row->SetOutlayMilli(milli);
  return row;
}

// The value is in whole units, unlike a row's thousandths: 500 here becomes 500 * kMilli in the
// footer. The caller must put the result into a list that the Gfx free functions release.
summary_data_s* Sum(int32_t big, int32_t mid, int32_t type, double value) {
  auto* s = new summary_data_s{};
  s->big = big;
  s->mid = mid;
  s->type = type;
  s->value = value;
  return s;
}

// With isRate 1 the tax is worked out from rate; with 0 it is the fixed amount base. The list it
// is pushed to takes ownership, and GfxFreeTaxRateList releases it.
tax_rate_s* Bracket(BYTE isRate, double lower, double upper, double base, double rate) {
  auto* t = new tax_rate_s{};
  t->is_rate = isRate;
  t->lower = lower;
  t->upper = upper;
  t->base_tax = base;
  t->rate = rate;
  return t;
}

// Makes the book usable on its own: it releases the raw structures the tests put in and counts the
// rebuild notices that a view would act on.
class Book : public CMoneyBook {
 public:
  // The maps and lists hold plain pointers made with new, so they are released here, even when a
  // test returns early on a failed ASSERT.
  ~Book() override {
    ClearPageTotals();
    GfxFreeSummaryDataGroupMap(&m_sumGroups);
    GfxFreeTaxRateList(&m_taxRates);
  }
  int rebuilt = 0;
  // Arrives once per BuildFooterRows and not for each added row: two rows and two builds leave
  // rebuilt at 2.
  void OnTotalsRebuilt() override { ++rebuilt; }
};

// Type 1 alone is income. Types 2 and 3 both go to outgoing, 30 + 20 = 50, even though each type
// keeps a group of its own. Rows with amount zero still open a group and count in it.
TEST(MoneyTotals, PageSumsSplitIncomeFromEveryOtherType) {
  Book book;
  auto a = Row(1, 100 * kMilli), b = Row(2, 30 * kMilli), c = Row(3, 20 * kMilli), d = Row(9, 0), e = Row(4, 0);
  for (auto* row : {a.get(), b.get(), c.get(), d.get(), e.get()}) EXPECT_EQ(book.AddRowToTotals(row), 0);
  // A null row is accepted with the same return value and changes nothing, as the counts of 1
  // below confirm.
  EXPECT_EQ(book.AddRowToTotals(nullptr), 0);
  EXPECT_EQ(book.m_llPageIncome, 100 * kMilli);
  EXPECT_EQ(book.m_llPageOutgoing, 50 * kMilli);
  struct Want {
    uint32_t key;
    const char16_t* name;
  };
  const Want want[] = {
      {1, u"Income"}, {2, u"Outgoing"}, {3, u"BankDeposit Or Insurance"}, {4, u"Transfer Money"}, {9, u"Etc"}};
  // Checked first because at() throws on a missing key, and the size also rules out extra groups.
  ASSERT_EQ(book.m_byInOut.size(), std::size(want));
  for (const Want& w : want) {
    const user_scores_s* group = book.m_byInOut.at(w.key);
    EXPECT_EQ(group->user_idx, w.key);
    EXPECT_EQ(group->count, 1) << w.key;
    EXPECT_EQ(std::u16string(group->name), w.name);
  }
  // Resets both page sums and all four group maps, so the next page starts from zero.
  book.ClearPageTotals();
  EXPECT_EQ(book.m_llPageIncome, 0);
  EXPECT_EQ(book.m_llPageOutgoing, 0);
  EXPECT_TRUE(book.m_byInOut.empty() && book.m_byCategory.empty() && book.m_byStore.empty() && book.m_byUser.empty());
}

// Every row goes into four groups at once: type, category, store and user. Amounts stay signed
// integers in thousandths, so a refund of -25.5 takes the outgoing sum to 21200 - 25500 = -4300.
TEST(MoneyTotals, GroupSumsKeepFractionsAndSigns) {
  Book book;
  // 10.6 + 10.6 is 21.2 exactly, not 20 after truncating at each step.
  auto a = Row(2, 10600, 7, 40, 12), b = Row(2, 10600, 7, 41, 12);
  // A refund lowers its sums instead of wrapping around.
  auto refund = Row(2, -25500, 8, 40, 13);
  for (auto* row : {a.get(), b.get(), refund.get()}) book.AddRowToTotals(row);
  const user_scores_s* seven = book.m_byCategory.at(7);
  EXPECT_EQ(std::u16string(seven->name), u"Cate 7");
  EXPECT_EQ(seven->count, 2);
  EXPECT_EQ(seven->value, 21200);
  EXPECT_EQ(book.m_byCategory.at(8)->value, -25500);
  EXPECT_EQ(book.m_llPageOutgoing, 10600 + 10600 - 25500);
  EXPECT_EQ(book.m_byStore.at(40)->value, 10600 - 25500);
  // Store and user groups get the same "Cate " prefix as categories; only the type groups have
  // names in words.
  EXPECT_EQ(std::u16string(book.m_byStore.at(41)->name), u"Cate 41");
  EXPECT_EQ(book.m_byUser.at(12)->count, 2);
  EXPECT_EQ(book.m_byUser.at(12)->value, 21200);
  EXPECT_EQ(std::u16string(book.m_byUser.at(13)->name), u"Cate 13");
  EXPECT_EQ(book.m_byInOut.at(2)->value, 10600 + 10600 - 25500);
  // Sums stop at the bound instead of overflowing.
  auto huge = Row(1, INT64_MAX), more = Row(1, 5);
  // This row takes the income sum from 0 exactly to INT64_MAX. The next one would push it 5 past
  // the range, which is undefined for signed integers, so both the page sum and the group must
  // stay at the bound.
  book.AddRowToTotals(huge.get());
  book.AddRowToTotals(more.get());
  EXPECT_EQ(book.m_llPageIncome, INT64_MAX);
  EXPECT_EQ(book.m_byInOut.at(1)->value, INT64_MAX);
}

// The book works on pointers to the list and the two dates, so tests can alter the dates in place
// or set the pointers to null between builds.
class Footer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    book.m_pMoneyReport = &list;
    // SYSTEMTIME puts the day of the week third, so the 0 is not the day: this is 1 January 2024.
    start = SYSTEMTIME{2024, 1, 0, 1, 0, 0, 0, 0};
    end = SYSTEMTIME{2024, 1, 0, 31, 0, 0, 0, 0};
    book.m_pStart = &start;
    book.m_pEnd = &end;
    // The footer reads its range sums from group 1: income 500 and outgoing 200, a net of 300 for
    // the tax.
    book.m_sumGroups[1] = new summary_data_list_t{Sum(0, 0, 1, 500), Sum(0, 0, 2, 200)};
  }
  // The footer's records: type, title and exact amount of each.
  struct Cell {
    DWORD type;
    std::u16string title;
    int64_t milli;
  };
  // Reads the footer back in order. A record of another type gives an empty result, so the tests'
  // size check fails instead of reading a wrong row.
  std::vector<Cell> Rows() {
    std::vector<Cell> out;
    CXTPReportRecords* footer = list.GetFooterRecords();
    for (int i = 0; i < footer->GetCount(); ++i) {
      auto* row = dynamic_cast<CMoneyRptCtlRecord*>(footer->GetAt(i));
      if (!row) return {};
      out.push_back({row->GetIncomeType(), S(row->GetTitle()), row->GetOutlayMilli()});
    }
    return out;
  }
  CMyReportCtrl list;
  Book book;
  SYSTEMTIME start{}, end{};
};

// The tax comes from the range sums, not from the page: (500 - 200) * 10% = 30, while the page's
// 120.5 - 40.25 would give 8.025. Building twice must replace the five rows, not add to them.
TEST_F(Footer, FiveRowsOfPageAndRangeSumsAndTheTaxOfARateBracket) {
  book.m_taxRates.push_back(Bracket(1, 0, 1000, 0, 0.1));
  auto in = Row(1, 120500), out = Row(2, 40250);
  book.AddRowToTotals(in.get());
  book.AddRowToTotals(out.get());
  book.BuildFooterRows(2, 7);
  book.BuildFooterRows(2, 7);  // the earlier rows go; five remain
  const std::vector<Cell> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  const Cell want[] = {{1, u"SUM (2/7)", 120500},
                       {1, u"SUM (2024.01.01~2024.01.31)", 500 * kMilli},
                       {2, u"SUM (2/7)", 40250},
                       {2, u"SUM (2024.01.01~2024.01.31)", 200 * kMilli},
                       {5, u"TAX (2024.01.01~2024.01.31) : 10.0%", 30 * kMilli}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].type, want[i].type) << i;
    EXPECT_EQ(rows[i].title, want[i].title) << i;
    EXPECT_EQ(rows[i].milli, want[i].milli) << i;
  }
  EXPECT_TRUE(list.IsFooterRowsVisible());
  // Counts the rows shown, not the records, so it fails if the footer is filled but not populated.
  EXPECT_EQ(list.GetFooterRows()->GetCount(), 5);  // populated
  EXPECT_EQ(book.m_footer.tax, 30 * kMilli);
  EXPECT_EQ(book.m_footer.titles[4], want[4].title);
  EXPECT_EQ(book.rebuilt, 2);
}

// A missing date leaves its side of the "~" blank. A rate bracket shows its percentage, a fixed
// one shows FIXED and its own amount whatever the net is (12.5 gives 12500), and without brackets
// the tax is zero and the title ends after the range.
TEST_F(Footer, TitlesFollowTheDatesAndTheBracketKind) {
  struct Case {
    bool withStart, withEnd;
    tax_rate_s* bracket;  // null: no brackets at all
    const char16_t* range;
    const char16_t* tax;
    int64_t taxMilli;
  };
  const Case cases[] = {
      {false, true, Bracket(1, 0, 1000, 0, 0.1), u"SUM (~2024.01.31)", u"TAX (~2024.01.31) : 10.0%", 30 * kMilli},
      {true, false, Bracket(0, 0, 1000, 12.5, 0), u"SUM (2024.01.01~)", u"TAX (2024.01.01~) : FIXED", 12500},
      {false, false, nullptr, u"SUM (~)", u"TAX (~)", 0},
  };
  for (const Case& c : cases) {
    // Releases the previous case's bracket before the next one is pushed; the last one is left to
    // the Book destructor.
    GfxFreeTaxRateList(&book.m_taxRates);
    if (c.bracket) book.m_taxRates.push_back(c.bracket);
    book.m_pStart = c.withStart ? &start : nullptr;
    book.m_pEnd = c.withEnd ? &end : nullptr;
    book.BuildFooterRows(1, 1);
    const std::vector<Cell> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].title, c.range);
    EXPECT_EQ(rows[3].title, c.range);
    EXPECT_EQ(rows[4].title, c.tax);
    EXPECT_EQ(rows[4].milli, c.taxMilli) << c.taxMilli;
  }
  // A picker without a valid date counts as none.
  start = SYSTEMTIME{};
  book.m_pStart = &start;
  book.BuildFooterRows(1, 1);
  EXPECT_EQ(Rows()[1].title, u"SUM (~)");
}

// Entries of the same kind are not added up: 700.5 replaces 500. Type 3 counts as outgoing, and
// the null entry is skipped.
TEST_F(Footer, TheLastEntryOfEachKindGivesTheRangeSumAndNoGroupGivesZero) {
  GfxFreeSummaryDataGroupMap(&book.m_sumGroups);
  book.m_sumGroups[1] = new summary_data_list_t{Sum(0, 0, 1, 500), nullptr, Sum(0, 0, 3, 80.125), Sum(0, 0, 1, 700.5)};
  book.BuildFooterRows(1, 1);
  EXPECT_EQ(book.m_footer.rangeIncome, 700500);
  EXPECT_EQ(book.m_footer.rangeOutgoing, 80125);
  GfxFreeSummaryDataGroupMap(&book.m_sumGroups);
  // With group 1 gone, the sums must fall to zero and not keep the values of the previous build.
  book.BuildFooterRows(1, 1);
  EXPECT_EQ(Rows()[1].milli, 0);
  EXPECT_EQ(Rows()[3].milli, 0);
}

// The charts' model: set up as the view does, then filled.
class Charts : public ::testing::Test {
 protected:
  void SetUp() override {
    CMoneyBook::SetupMoneyChart(&month, u"Moneys by Month", false, u"Income", u"Outgoing");
    CMoneyBook::SetupMoneyChart(&pie, u"Moneys by Category", true, u"", u"");
  }
  // The series must exist. In the month chart 0 is income and 1 is outgoing; the pie has only
  // series 0. The collection belongs to the chart.
  static CXTPChartSeriesPointCollection* Points(CXTPChartControl& chart, int series) {
    return chart.GetContent()->GetSeries()->GetAt(series)->GetPoints();
  }
  CXTPChartControl month, pie;
};

// Setting up a chart twice must leave it with one title and the same series, otherwise reopening
// it would pile them up.
TEST_F(Charts, SetUpGivesLegendOneTitleNamedSeriesAndMoneyLabels) {
  CMoneyBook::SetupMoneyChart(&month, u"Moneys by Month", false, u"Income", u"Outgoing");  // again: still one of each
  for (CXTPChartControl* chart : {&month, &pie}) {
    CXTPChartContent* content = chart->GetContent();
    EXPECT_TRUE(content->GetLegend()->IsVisible());
    ASSERT_EQ(content->GetTitles()->GetCount(), 1);
    for (int i = 0; i < content->GetSeries()->GetCount(); ++i) {
      const CXTPChartNumberFormat* f = content->GetSeries()->GetAt(i)->GetStyle()->GetLabel()->GetFormat();
      EXPECT_EQ(f->GetDecimalPlaces(), 0);
      EXPECT_EQ(f->GetCategory(), 2);
      EXPECT_EQ(S(f->GetPattern()), u"{V} ");
    }
  }
  ASSERT_EQ(month.GetContent()->GetSeries()->GetCount(), 2);
  EXPECT_EQ(S(month.GetContent()->GetSeries()->GetAt(0)->GetName()), u"Income");
  EXPECT_EQ(S(month.GetContent()->GetSeries()->GetAt(1)->GetName()), u"Outgoing");
  EXPECT_EQ(month.GetContent()->GetSeries()->GetAt(0)->GetStyle()->GetKind(), xtpChartStyleBar);
  ASSERT_EQ(pie.GetContent()->GetSeries()->GetCount(), 1);
  // A pie has a single series, which takes the chart's title as its name.
  EXPECT_EQ(S(pie.GetContent()->GetSeries()->GetAt(0)->GetName()), u"Moneys by Category");
  EXPECT_EQ(pie.GetContent()->GetSeries()->GetAt(0)->GetStyle()->GetKind(), xtpChartStylePie);
}

// Type 1 goes to the income series and type 2 to outgoing; type 7 and the null entry go to
// neither. That leaves two income points and one outgoing. The month is padded, so 3 becomes
// "2021-03".
TEST_F(Charts, MonthBarsByTypeWithYearAndTwoDigitMonth) {
  summary_data_list_t group{Sum(2021, 3, 1, 150.5), Sum(2021, 3, 2, 40), nullptr, Sum(2021, 4, 7, 9),
                            Sum(2021, 12, 1, 3)};
  for (int pass = 0; pass < 2; ++pass) CMoneyBook::FillMonthChart(&month, &group);  // replaces, never adds
  ASSERT_EQ(Points(month, 0)->GetCount(), 2);
  EXPECT_EQ(S(Points(month, 0)->GetAt(0)->GetArgument()), u"2021-03");
  EXPECT_EQ(Points(month, 0)->GetAt(0)->GetValue(), 150.5);
  EXPECT_EQ(S(Points(month, 0)->GetAt(1)->GetArgument()), u"2021-12");
  ASSERT_EQ(Points(month, 1)->GetCount(), 1);
  EXPECT_EQ(Points(month, 1)->GetAt(0)->GetValue(), 40);
  // A null list clears both series rather than leaving old bars in place.
  CMoneyBook::FillMonthChart(&month, nullptr);
  EXPECT_EQ(Points(month, 0)->GetCount(), 0);
  EXPECT_EQ(Points(month, 1)->GetCount(), 0);
  // A chart of one series is no month chart: left alone.
  CMoneyBook::FillMonthChart(&pie, &group);
  EXPECT_EQ(Points(pie, 0)->GetCount(), 0);
  CMoneyBook::FillMonthChart(nullptr, &group);
  // A local list, so no Book destructor releases its entries.
  GfxFreeSummaryDataList(&group);
}

// Slices follow the map's key order, not the order of adding, so category 3 comes before 7. The
// thousandths turn back into units: -2500 gives -2.5, and 10600 + 10600 gives 21.2. The second
// value of a point is the group's row count.
TEST_F(Charts, PieSlicesInKeyOrderWithNameSumAndCount) {
  Book book;
  auto a = Row(2, 10600, 7), b = Row(2, 10600, 7), c = Row(1, -2500, 3);
  for (auto* row : {a.get(), b.get(), c.get()}) book.AddRowToTotals(row);
  CMoneyBook::FillPieChart(&pie, &book.m_byCategory);
  CMoneyBook::FillPieChart(&pie, &book.m_byCategory);
  CXTPChartSeriesPointCollection* slices = Points(pie, 0);
  ASSERT_EQ(slices->GetCount(), 2);
  EXPECT_EQ(S(slices->GetAt(0)->GetLegendText()), u"Cate 3");
  EXPECT_EQ(slices->GetAt(0)->GetValue(), -2.5);
  EXPECT_EQ(slices->GetAt(1)->GetArgumentValue(), 9.0);
  // 21.2 has no exact binary form, so this comparison allows for rounding, while -2.5 can be
  // compared exactly.
  EXPECT_DOUBLE_EQ(slices->GetAt(1)->GetValue(), 21.2);
  EXPECT_EQ(slices->GetAt(1)->GetValue(1), 2);
  CMoneyBook::FillPieChart(&pie, nullptr);
  // The pointer taken earlier still serves: filling empties the same collection instead of
  // replacing it.
  EXPECT_EQ(slices->GetCount(), 0);
  CXTPChartControl bare;  // no series: nothing to fill
  CMoneyBook::FillPieChart(&bare, &book.m_byCategory);
  EXPECT_EQ(bare.GetContent()->GetSeries()->GetCount(), 0);
}

}  // namespace
