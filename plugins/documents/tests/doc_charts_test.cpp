// The money charts: the document-type totals that the parsed list rows add
// up, the month bars and pie slices made of them, and the five charts set up
// and refilled on real chart windows (offscreen).
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <cstdlib>
#include <memory>
#include <string>

#include "business_records.h"
#include "business_replies.h"
#include "doc_charts.h"
#include "doc_fetch.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "webapi_standin.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// A document row as the list reader makes it: type and cost total are what the totals read.
std::unique_ptr<CDocsRptCtlRecord> DocRow(DWORD type, UINT64 cost) {
  return std::make_unique<CDocsRptCtlRecord>(1, 9, u"D-1", 0, type, u"title", 4, u"Kim", nullptr, nullptr, nullptr,
                                             cost);
}

struct TotalsMap {
  user_scores_map_t map;
  ~TotalsMap() { GfxFreeUserScoresMapList(&map); }
};

TEST(DocTypeTotals, RowsOfOneTypeAddUpUnderTheLowByteOfTheType) {
  TotalsMap totals;
  auto first = DocRow(3, 100);
  auto second = DocRow(0x103, 250);  // the same key: only the low byte counts
  auto other = DocRow(2, 7);
  EXPECT_EQ(hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, first.get(), &totals.map), 0);
  EXPECT_EQ(hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, second.get(), &totals.map), 0);
  EXPECT_EQ(hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, other.get(), &totals.map), 0);
  ASSERT_EQ(totals.map.size(), 2u);
  const user_scores_s* three = totals.map.at(3);
  EXPECT_EQ(three->user_idx, 3u);
  EXPECT_EQ(three->count, 2);
  EXPECT_EQ(hestral::ScoreTotal(*three), 350u);
  ASSERT_NE(three->name, nullptr);  // an empty heap text, freed with the map
  EXPECT_EQ(three->name[0], u'\0');
  EXPECT_EQ(totals.map.at(2)->count, 1);
  EXPECT_EQ(hestral::ScoreTotal(*totals.map.at(2)), 7u);

  // Other lists, rows of other kinds and no row at all count nothing.
  CXTPReportRecord plain;
  EXPECT_EQ(hestral::AddDocRowToTypeTotals(2024, first.get(), &totals.map), 0);
  EXPECT_EQ(hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, &plain, &totals.map), 0);
  EXPECT_EQ(hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, nullptr, &totals.map), 0);
  EXPECT_EQ(hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, first.get(), nullptr), 0);
  EXPECT_EQ(totals.map.at(3)->count, 2);
  EXPECT_EQ(totals.map.size(), 2u);
}

TEST(DocTypeTotals, CostsAboveThirtyTwoBitsAreAddedWithoutLoss) {
  struct Case {
    UINT64 a, b, sum;
  };
  const Case cases[] = {
      {5000000000ull, 4294967296ull, 9294967296ull},           // both above 2^32
      {4294967295ull, 1ull, 4294967296ull},                    // the carry into the high half
      {9223372036854775807ull, 3ull, 9223372036854775810ull},  // past 2^63: still unsigned
  };
  for (const Case& c : cases) {
    TotalsMap totals;
    auto a = DocRow(1, c.a);
    auto b = DocRow(1, c.b);
    hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, a.get(), &totals.map);
    hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, b.get(), &totals.map);
    EXPECT_EQ(hestral::ScoreTotal(*totals.map.at(1)), c.sum) << c.a << " + " << c.b;
  }
}

// A sum-group entry as the list reader makes it (name owned, malloc'd).
summary_data_s* Sum(int32_t year, int32_t month, int32_t type, double amount) {
  auto* s = new summary_data_s{};
  s->big = year;
  s->mid = month;
  s->type = type;
  s->value = amount;
  return s;
}

struct SumGroups {
  summary_data_group_map_t map;
  ~SumGroups() { GfxFreeSummaryDataGroupMap(&map); }
};

TEST(MonthChartPoints, IncomeAndOutgoingOnlyWithYearAndTwoDigitMonth) {
  SumGroups groups;
  auto* month = new std::vector<summary_data_s*>{Sum(2017, 7, 1, 1500), Sum(2017, 7, 2, 300), Sum(2017, 8, 0, 9),
                                                 Sum(2017, 8, 3, 9), Sum(2017, 12, 2, 42.5)};
  groups.map[hestral::kMonthSumGroup] = month;
  groups.map[1] = new std::vector<summary_data_s*>{Sum(2020, 1, 1, 1)};
  const std::vector<summary_data_s*>* group = hestral::MonthSumGroup(&groups.map);
  ASSERT_EQ(group, month);
  const auto points = hestral::MonthChartPoints(group);
  struct Want {
    int series;
    const char16_t* label;
    double amount;
  };
  const Want want[] = {{0, u"2017-07", 1500}, {1, u"2017-07", 300}, {1, u"2017-12", 42.5}};
  ASSERT_EQ(points.size(), std::size(want));  // types 0 and 3 give no bar
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].series, want[i].series) << i;
    EXPECT_EQ(S(points[i].label), want[i].label) << i;
    EXPECT_EQ(points[i].amount, want[i].amount) << i;
  }
  groups.map.erase(hestral::kMonthSumGroup);
  GfxFreeSummaryDataList(month);
  delete month;
  EXPECT_EQ(hestral::MonthSumGroup(&groups.map), nullptr);
  EXPECT_EQ(hestral::MonthSumGroup(nullptr), nullptr);
  EXPECT_TRUE(hestral::MonthChartPoints(nullptr).empty());
}

class MoneyCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    ASSERT_TRUE(month.Create(WS_VISIBLE, RECT{0, 0, 600, 400}, &owner, hestral::IDC_CHART_MONEY_MONTH));
    ASSERT_TRUE(inout.Create(WS_VISIBLE, RECT{0, 0, 600, 400}, &owner, hestral::IDC_CHART_MONEY_INOUT));
    hestral::SetupBarChart(&month, u"Moneys by Month", 2, u"Income", u"Outgoing");
    hestral::SetupPieChart(&inout, u"Moneys by Income/Outgoing", 1, nullptr, nullptr);
  }
  void TearDown() override {
    month.DestroyWindow();
    inout.DestroyWindow();
    owner.DestroyWindow();
  }
  static void ExpectMoneyLabel(CXTPChartSeries* series) {
    const CXTPChartNumberFormat* f = series->GetStyle()->GetLabel()->GetFormat();
    EXPECT_EQ(f->GetDecimalPlaces(), 0);
    EXPECT_EQ(f->GetCategory(), 2);
    EXPECT_EQ(S(f->GetPattern()), u"{V} ");
  }
  CWnd owner;
  CXTPChartControl month;
  CXTPChartControl inout;
};

TEST_F(MoneyCharts, SetUpGivesLegendTitleNamedSeriesAndMoneyLabels) {
  CXTPChartContent* bars = month.GetContent();
  EXPECT_TRUE(bars->GetLegend()->IsVisible());
  ASSERT_EQ(bars->GetTitles()->GetCount(), 1);
  EXPECT_EQ(S(bars->GetTitles()->GetAt(0)->GetText()), u"Moneys by Month");
  ASSERT_EQ(bars->GetSeries()->GetCount(), 2);
  EXPECT_EQ(S(bars->GetSeries()->GetAt(0)->GetName()), u"Income");
  EXPECT_EQ(S(bars->GetSeries()->GetAt(1)->GetName()), u"Outgoing");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(bars->GetSeries()->GetAt(i)->GetStyle()->GetKind(), xtpChartStyleBar);
    ExpectMoneyLabel(bars->GetSeries()->GetAt(i));
  }
  CXTPChartContent* pie = inout.GetContent();
  EXPECT_TRUE(pie->GetLegend()->IsVisible());
  ASSERT_EQ(pie->GetSeries()->GetCount(), 1);
  EXPECT_EQ(S(pie->GetSeries()->GetAt(0)->GetName()), u"Moneys by Income/Outgoing");  // no name: the title
  EXPECT_EQ(pie->GetSeries()->GetAt(0)->GetStyle()->GetKind(), xtpChartStylePie);
  ExpectMoneyLabel(pie->GetSeries()->GetAt(0));

  // Unnamed or empty names take the title; a count of 1 makes one series; above 1 a second.
  CXTPChartControl single, twoPies;
  hestral::SetupBarChart(&single, u"T", 1, u"", u"x");
  ASSERT_EQ(single.GetContent()->GetSeries()->GetCount(), 1);
  EXPECT_EQ(S(single.GetContent()->GetSeries()->GetAt(0)->GetName()), u"T");
  hestral::SetupPieChart(&twoPies, u"P", 2, u"a", nullptr);
  ASSERT_EQ(twoPies.GetContent()->GetSeries()->GetCount(), 2);
  EXPECT_EQ(S(twoPies.GetContent()->GetSeries()->GetAt(1)->GetName()), u"P");
}

TEST_F(MoneyCharts, RefillReplacesThePointsOfTheMonthBarsAndThePie) {
  SumGroups groups;
  groups.map[hestral::kMonthSumGroup] =
      new std::vector<summary_data_s*>{Sum(2017, 7, 1, 1500), Sum(2017, 7, 2, 300), Sum(2017, 8, 3, 9)};
  TotalsMap totals;
  auto a = DocRow(3, 100), b = DocRow(3, 250), c = DocRow(1, 5000000000ull);
  for (auto* row : {a.get(), b.get(), c.get()})
    hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, row, &totals.map);
  std::free(totals.map.at(1)->name);
  totals.map.at(1)->name = static_cast<TCHAR*>(std::calloc(8, sizeof(TCHAR)));
  std::u16string(u"Income").copy(totals.map.at(1)->name, 6);

  for (int pass = 0; pass < 2; ++pass) {  // a second refill replaces, never adds
    hestral::FillMonthChart(&month, hestral::MonthSumGroup(&groups.map));
    hestral::FillPieChart(&inout, &totals.map);
  }
  CXTPChartSeriesPointCollection* income = month.GetContent()->GetSeries()->GetAt(0)->GetPoints();
  CXTPChartSeriesPointCollection* outgoing = month.GetContent()->GetSeries()->GetAt(1)->GetPoints();
  ASSERT_EQ(income->GetCount(), 1);
  ASSERT_EQ(outgoing->GetCount(), 1);
  EXPECT_EQ(S(income->GetAt(0)->GetArgument()), u"2017-07");
  EXPECT_EQ(income->GetAt(0)->GetValue(), 1500);
  EXPECT_EQ(income->GetAt(0)->GetValue(1), 1.0);
  EXPECT_EQ(outgoing->GetAt(0)->GetValue(), 300);

  CXTPChartSeriesPointCollection* slices = inout.GetContent()->GetSeries()->GetAt(0)->GetPoints();
  ASSERT_EQ(slices->GetCount(), 2);  // in key order: type 1, then type 3
  EXPECT_EQ(slices->GetAt(0)->GetArgumentValue(), 9.0);
  EXPECT_EQ(slices->GetAt(0)->GetValue(), 5000000000.0);
  EXPECT_EQ(slices->GetAt(0)->GetValue(1), 1);
  EXPECT_EQ(S(slices->GetAt(0)->GetLegendText()), u"Income");
  EXPECT_EQ(slices->GetAt(1)->GetValue(), 350);
  EXPECT_EQ(slices->GetAt(1)->GetValue(1), 2);

  // What the window shows: the slices with their money labels, the legend by name.
  inout.RedrawControl();
  auto* view = platform::ui::WidgetOf(inout.m_hWnd)->findChild<QChartView*>();
  ASSERT_NE(view, nullptr);
  auto* pie = qobject_cast<QPieSeries*>(view->chart()->series().value(0));
  ASSERT_NE(pie, nullptr);
  ASSERT_EQ(pie->count(), 2);
  EXPECT_EQ(pie->slices()[0]->label(), u"5,000,000,000 "_qs);
  EXPECT_EQ(pie->slices()[1]->label(), u"350 "_qs);
  EXPECT_EQ(view->chart()->legend()->markers(pie).value(0)->label(), u"Income"_qs);

  // A reply without the month group and with no totals empties both charts.
  GfxFreeSummaryDataGroupMap(&groups.map);
  GfxFreeUserScoresMapList(&totals.map);
  hestral::FillMonthChart(&month, hestral::MonthSumGroup(&groups.map));
  hestral::FillPieChart(&inout, &totals.map);
  EXPECT_EQ(income->GetCount(), 0);
  EXPECT_EQ(outgoing->GetCount(), 0);
  EXPECT_EQ(slices->GetCount(), 0);
}

TEST_F(MoneyCharts, ChartsWithoutAWindowOrTheirSeriesAreLeftAlone) {
  TotalsMap totals;
  hestral::AddToTotals(&totals.map, 4, 10);
  SumGroups groups;
  groups.map[hestral::kMonthSumGroup] = new std::vector<summary_data_s*>{Sum(2024, 1, 1, 5)};
  // Set up but never created: neither filled.
  CXTPChartControl noWindowBars, noWindowPie;
  hestral::SetupBarChart(&noWindowBars, u"M", 2, u"I", u"O");
  hestral::SetupPieChart(&noWindowPie, u"P", 1, nullptr, nullptr);
  hestral::FillMonthChart(&noWindowBars, hestral::MonthSumGroup(&groups.map));
  hestral::FillPieChart(&noWindowPie, &totals.map);
  EXPECT_EQ(noWindowBars.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
  EXPECT_EQ(noWindowPie.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
  // A month chart with one series only, and a pie without a series: nothing is added.
  CXTPChartControl oneSeries, noSeries;
  ASSERT_TRUE(oneSeries.Create(WS_VISIBLE, RECT{0, 0, 100, 100}, &owner, 3001));
  ASSERT_TRUE(noSeries.Create(WS_VISIBLE, RECT{0, 0, 100, 100}, &owner, 3002));
  hestral::SetupBarChart(&oneSeries, u"M", 1, u"I", nullptr);
  hestral::FillMonthChart(&oneSeries, hestral::MonthSumGroup(&groups.map));
  hestral::FillPieChart(&noSeries, &totals.map);
  EXPECT_EQ(oneSeries.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
  EXPECT_EQ(noSeries.GetContent()->GetSeries()->GetCount(), 0);
  hestral::FillMonthChart(nullptr, nullptr);
  hestral::FillPieChart(nullptr, nullptr);
  oneSeries.DestroyWindow();
  noSeries.DestroyWindow();
}

// The right panel: the five charts made as its tabs 1 to 5, then refilled
// after a list fetch; only the in/out pie has totals to show.
class RightPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                              nullptr));
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 700, 500}, &view, 2022));
    tab.InsertItem(0, u"Doc List", nullptr, 0);
    texts = hestral::MakeMoneyChartTexts([](const char16_t* key, const char16_t* english, const char16_t* korean) {
      EXPECT_STREQ(reinterpret_cast<const char*>(korean), "");
      return std::u16string(key) == u"incom.title" ? std::u16string(u"수입") : std::u16string(english);
    });
  }
  void TearDown() override {
    for (CXTPChartControl* c : {&month, &inout, &category, &store, &user}) c->DestroyWindow();
    tab.DestroyWindow();
    view.DestroyWindow();
  }
  hestral::MoneyChartControls Controls() { return {&month, &inout, &category, &store, &user}; }
  CWnd view;
  CXTPTabControl tab;
  CXTPChartControl month, inout, category, store, user;
  hestral::MoneyChartTexts texts;
};

TEST_F(RightPanel, TheChartsBecomeTabsOneToFiveWithTheirIdsTitlesAndImages) {
  EXPECT_EQ(hestral::CreateMoneyCharts(&tab, &view, RECT{0, 0, 700, 480}, Controls(), texts), 5);
  ASSERT_EQ(tab.GetItemCount(), 6);
  struct Want {
    CXTPChartControl* chart;
    UINT id;
    const char16_t* caption;
  };
  const Want want[] = {{&month, 1021, u"Moneys by Month"},
                       {&inout, 1010, u"Moneys by Income/Outgoing"},
                       {&category, 1022, u"Moneys by Category"},
                       {&store, 1024, u"Moneys by Store"},
                       {&user, 1023, u"Moneys by User"}};
  for (int i = 0; i < 5; ++i) {
    CXTPTabManagerItem* item = tab.GetItem(i + 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(S(item->GetCaption()), want[i].caption) << i;
    EXPECT_EQ(item->GetImageIndex(), i + 1);
    EXPECT_EQ(item->GetHandle(), want[i].chart->GetSafeHwnd());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(want[i].chart->GetSafeHwnd())), want[i].id);
    EXPECT_EQ(want[i].chart->GetParent(), &tab);
    EXPECT_EQ(want[i].chart->GetOwner(), &view);
    tab.SetCurSel(i + 1);  // the tab control shows the selected tab's chart
    EXPECT_NE(want[i].chart->GetStyle() & WS_VISIBLE, 0u) << i;
    CXTPChartContent* content = want[i].chart->GetContent();
    EXPECT_EQ(S(content->GetTitles()->GetAt(0)->GetText()), want[i].caption);
    EXPECT_EQ(content->GetSeries()->GetCount(), i == 0 ? 2 : 1);
  }
  EXPECT_EQ(S(month.GetContent()->GetSeries()->GetAt(0)->GetName()), u"수입");
  EXPECT_EQ(S(month.GetContent()->GetSeries()->GetAt(1)->GetName()), u"Outgoing");
  EXPECT_EQ(S(store.GetContent()->GetSeries()->GetAt(0)->GetName()), u"Moneys by Store");
  EXPECT_EQ(hestral::CreateMoneyCharts(nullptr, &view, RECT{}, Controls(), texts), 0);
}

TEST_F(RightPanel, AChartThatCannotBeMadeGetsNoTabAndTheNextTakesItsPlace) {
  ASSERT_TRUE(category.Create(WS_CHILD, RECT{0, 0, 10, 10}, &view, 77));  // its window cannot be made again
  hestral::MoneyChartControls controls = Controls();
  controls.store = nullptr;
  EXPECT_EQ(hestral::CreateMoneyCharts(&tab, &view, RECT{0, 0, 700, 480}, controls, texts), 3);
  ASSERT_EQ(tab.GetItemCount(), 4);
  EXPECT_EQ(tab.GetItem(3)->GetHandle(), user.GetSafeHwnd());
  EXPECT_EQ(tab.GetItem(3)->GetImageIndex(), 5);
  EXPECT_EQ(category.GetContent()->GetSeries()->GetCount(), 0);  // left as it was
}

TEST_F(RightPanel, ARefillFillsTheMonthBarsAndTheInOutPieOnly) {
  ASSERT_EQ(hestral::CreateMoneyCharts(&tab, &view, RECT{0, 0, 700, 480}, Controls(), texts), 5);
  SumGroups groups;
  groups.map[hestral::kMonthSumGroup] = new std::vector<summary_data_s*>{Sum(2017, 7, 1, 10), Sum(2017, 7, 2, 4)};
  TotalsMap byType, byCate, byStore, byUser;
  auto row = DocRow(3, 350);
  hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, row.get(), &byType.map);
  hestral::RefillMoneyCharts(Controls(), &groups.map, &byType.map, &byCate.map, &byStore.map, &byUser.map);
  EXPECT_EQ(month.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 1);
  EXPECT_EQ(month.GetContent()->GetSeries()->GetAt(1)->GetPoints()->GetCount(), 1);
  ASSERT_EQ(inout.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 1);
  EXPECT_EQ(inout.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetAt(0)->GetValue(), 350);
  // Nothing fills the category, store and user totals: their pies stay empty.
  for (CXTPChartControl* c : {&category, &store, &user})
    EXPECT_EQ(c->GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
  hestral::RefillMoneyCharts(Controls(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(month.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
  EXPECT_EQ(inout.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
}

// The whole path against the web-API stand-in: the document list fetched,
// each parsed row totalled, the charts refilled at the end of the fetch, as
// the approval view wires them.
class ChartsFetch : public hestral::CDocListFetch {
 public:
  void OnDocRowParsed(int nth, CDocsRptCtlRecord* record) override {
    hestral::AddDocRowToTypeTotals(hestral::kDocListReportId, record, m_pTotalsByDocType);
  }
  void OnChartsRefresh() override {
    hestral::RefillMoneyCharts(charts, m_pSumGroups, m_pTotalsByDocType, m_pTotalsByCate, m_pTotalsByStore,
                               m_pTotalsByUser);
  }
  hestral::MoneyChartControls charts{};
};

class FetchedCharts : public RightPanel {
 protected:
  void SetUp() override {
    RightPanel::SetUp();
    ASSERT_TRUE(api.Start()) << api.last_error();
    GfxClearAppRunSettings(&settings, 0);
    settings.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api.base_url() + "/api"));
    settings.server_script_type = 3;
    login.com_idx = 9;
    login.user_idx = 501;
    login.level = 5;
    fetch.m_pFetchSettings = &settings;
    fetch.m_pFetchLogin = &login;
    fetch.m_pDocReport = &docs;
    fetch.charts = Controls();
    ASSERT_EQ(hestral::CreateMoneyCharts(&tab, &view, RECT{0, 0, 700, 480}, Controls(), texts), 5);
  }
  void TearDown() override {
    GfxClearAppRunSettings(&settings, 0);
    api.Stop();
    RightPanel::TearDown();
  }
  korvath::testing::WebApiStandIn api;
  app_run_setting_s settings{};
  login_info_s login{};
  CMyReportCtrl docs;
  ChartsFetch fetch;
};

TEST_F(FetchedCharts, AFetchedListGivesTheMonthBarsAndTheInOutSlices) {
  using korvath::testing::BusinessListReply;
  api.AddRoute("erp/docs_list", BusinessListReply()
                                    .Total(3)
                                    .Item({{"idx", "1"}, {"doc_type", "3"}, {"cost_total", "100"}})
                                    .Item({{"idx", "2"}, {"doc_type", "3"}, {"cost_total", "250"}})
                                    .Item({{"idx", "3"}, {"doc_type", "258"}, {"cost_total", "5000000000"}})
                                    .SumGroup(2, {{{"big", "2017"}, {"mid", "7"}, {"type", "1"}, {"value", "1500"}},
                                                  {{"big", "2017"}, {"mid", "7"}, {"type", "2"}, {"value", "300"}},
                                                  {{"big", "2017"}, {"mid", "8"}, {"type", "0"}, {"value", "9"}}})
                                    .SumGroup(1, {{{"big", "1999"}, {"mid", "1"}, {"type", "1"}, {"value", "1"}}})
                                    .ToReply());
  for (int pass = 0; pass < 2; ++pass) {  // each fetch starts its totals afresh
    fetch.FetchDocsAndMoney(hestral::kFetchDocs, nullptr);
    CXTPChartSeriesPointCollection* income = month.GetContent()->GetSeries()->GetAt(0)->GetPoints();
    CXTPChartSeriesPointCollection* outgoing = month.GetContent()->GetSeries()->GetAt(1)->GetPoints();
    ASSERT_EQ(income->GetCount(), 1);
    ASSERT_EQ(outgoing->GetCount(), 1);
    EXPECT_EQ(S(income->GetAt(0)->GetArgument()), u"2017-07");
    EXPECT_EQ(income->GetAt(0)->GetValue(), 1500);
    EXPECT_EQ(outgoing->GetAt(0)->GetValue(), 300);
    CXTPChartSeriesPointCollection* slices = inout.GetContent()->GetSeries()->GetAt(0)->GetPoints();
    ASSERT_EQ(slices->GetCount(), 2);
    EXPECT_EQ(slices->GetAt(0)->GetValue(), 5000000000.0);  // key 2: the low byte of 258
    EXPECT_EQ(slices->GetAt(0)->GetValue(1), 1);
    EXPECT_EQ(slices->GetAt(1)->GetValue(), 350);
    EXPECT_EQ(slices->GetAt(1)->GetValue(1), 2);
    EXPECT_EQ(hestral::ScoreTotal(*fetch.m_pTotalsByDocType->at(3)), 350u);
    for (CXTPChartControl* c : {&category, &store, &user})
      EXPECT_EQ(c->GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
  }

  // A refused list counts no documents: the in/out pie is emptied.
  api.ClearRoutes();
  api.AddRoute("erp/docs_list", BusinessListReply().Error(3, "denied").ToReply());
  fetch.FetchDocsAndMoney(hestral::kFetchDocs, nullptr);
  EXPECT_EQ(inout.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
}

}  // namespace
