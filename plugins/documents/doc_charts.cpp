// The money charts: the document-type totals, the chart points made from the
// sum groups and the totals, and the set-up and refill of the chart controls.
#include "doc_charts.h"

#include <cstdlib>
#include <cstring>

#include "business_records.h"

namespace hestral {

// ---- totals -----------------------------------------------------------------------------------

uint64_t ScoreTotal(const user_scores_s& entry) { return static_cast<uint64_t>(entry.value); }

void AddScoreTotal(user_scores_s& entry, uint64_t amount) {
  entry.value = static_cast<int64_t>(ScoreTotal(entry) + amount);
}

user_scores_s* AddToTotals(user_scores_map_t* totals, uint32_t key, uint64_t amount) {
  if (!totals) return nullptr;
  auto found = totals->find(key);
  if (found != totals->end() && found->second) {
    user_scores_s* entry = found->second;
    ++entry->count;
    AddScoreTotal(*entry, amount);
    return entry;
  }
  auto* entry = new user_scores_s{};
  // The releases free the names: an empty heap text, not a literal.
  entry->name = static_cast<TCHAR*>(std::calloc(1, sizeof(TCHAR)));
  entry->user_idx = key;
  entry->count = 1;
  AddScoreTotal(*entry, amount);
  (*totals)[key] = entry;
  return entry;
}

int AddDocRowToTypeTotals(UINT reportId, CXTPReportRecord* record, user_scores_map_t* totals) {
  if (reportId != kDocListReportId) return 0;
  auto* row = dynamic_cast<CDocsRptCtlRecord*>(record);
  if (!row) return 0;
  AddToTotals(totals, row->GetDocType() & 0xFFu, row->GetCostTotal());
  return 0;
}

// ---- points ------------------------------------------------------------------------------------

std::vector<MonthChartPoint> MonthChartPoints(const std::vector<summary_data_s*>* group) {
  std::vector<MonthChartPoint> points;
  if (!group) return points;
  for (const summary_data_s* entry : *group) {
    if (!entry) continue;
    int series;
    if (entry->type == kSumTypeIncome) series = 0;
    else if (entry->type == kSumTypeOutgoing) series = 1;
    else continue;
    CString label;
    label.Format(u"%d-%02d", entry->big, entry->mid);
    points.push_back({series, label, entry->value});
  }
  return points;
}

const std::vector<summary_data_s*>* MonthSumGroup(const summary_data_group_map_t* groups) {
  if (!groups) return nullptr;
  auto found = groups->find(kMonthSumGroup);
  return found == groups->end() ? nullptr : found->second;
}

std::vector<PieChartPoint> PieChartPoints(const user_scores_map_t* totals) {
  std::vector<PieChartPoint> points;
  if (!totals) return points;
  for (const auto& [key, entry] : *totals) {
    if (!entry) continue;
    points.push_back({kPiePointArgument, static_cast<double>(ScoreTotal(*entry)), static_cast<double>(entry->count),
                      CString(entry->name ? entry->name : u"")});
  }
  return points;
}

// ---- the charts -------------------------------------------------------------------------------

namespace {

LPCTSTR NameOr(LPCTSTR name, LPCTSTR title) { return name && *name ? name : title; }

CXTPChartSeries* AddSeries(CXTPChartContent* content, LPCTSTR name, CXTPChartSeriesStyle* style) {
  CXTPChartSeries* series = content->GetSeries()->Add(new CXTPChartSeries);
  series->SetName(name);
  if (style) {
    SetupMoneyLabel(style);
    series->SetStyle(style);
  }
  return series;
}

void AddTitleAndLegend(CXTPChartContent* content, LPCTSTR title) {
  content->GetLegend()->SetVisible(TRUE);
  content->GetTitles()->Add(new CXTPChartTitle)->SetText(title);
}

}  // namespace

void SetupMoneyLabel(CXTPChartSeriesStyle* style) {
  if (!style) return;
  CXTPChartNumberFormat* format = style->GetLabel()->GetFormat();
  format->SetDecimalPlaces(kMoneyLabelDecimals);
  format->SetCategory(kMoneyLabelCategory);
  format->SetPattern(kMoneyLabelPattern);
}

void SetupBarChart(CXTPChartControl* chart, LPCTSTR title, int seriesCount, LPCTSTR first, LPCTSTR second) {
  if (!chart) return;
  CXTPChartContent* content = chart->GetContent();
  AddTitleAndLegend(content, title);
  AddSeries(content, NameOr(first, title), new CXTPChartBarSeriesStyle);
  if (seriesCount >= 2) AddSeries(content, NameOr(second, title), new CXTPChartBarSeriesStyle);
}

void SetupPieChart(CXTPChartControl* chart, LPCTSTR title, int seriesCount, LPCTSTR first, LPCTSTR second) {
  if (!chart) return;
  CXTPChartContent* content = chart->GetContent();
  AddTitleAndLegend(content, title);
  AddSeries(content, NameOr(first, title), new CXTPChartPieSeriesStyle);
  if (seriesCount > 1) AddSeries(content, NameOr(second, title), nullptr);
}

void FillMonthChart(CXTPChartControl* chart, const std::vector<summary_data_s*>* group) {
  if (!chart || !chart->GetSafeHwnd()) return;
  CXTPChartSeriesCollection* series = chart->GetContent()->GetSeries();
  if (series->GetCount() < 2) return;
  CXTPChartSeriesPointCollection* bars[2] = {series->GetAt(0)->GetPoints(), series->GetAt(1)->GetPoints()};
  bars[0]->RemoveAll();
  bars[1]->RemoveAll();
  for (const MonthChartPoint& point : MonthChartPoints(group))
    bars[point.series]->Add(new CXTPChartSeriesPoint(point.label, point.amount, 1.0));
}

void FillPieChart(CXTPChartControl* chart, const user_scores_map_t* totals) {
  if (!chart || !chart->GetSafeHwnd()) return;
  CXTPChartSeries* series = chart->GetContent()->GetSeries()->GetAt(0);
  if (!series) return;
  CXTPChartSeriesPointCollection* slices = series->GetPoints();
  slices->RemoveAll();
  for (const PieChartPoint& point : PieChartPoints(totals)) {
    CXTPChartSeriesPoint* slice = slices->Add(new CXTPChartSeriesPoint(point.argument, point.total, point.count));
    slice->SetLegendText(point.legend);
  }
}

// ---- the five charts of the right panel ------------------------------------------------------

CXTPChartControl* MoneyChartControls::At(size_t index) const {
  CXTPChartControl* const all[] = {month, inout, category, store, user};
  return index < std::size(all) ? all[index] : nullptr;
}

int CreateMoneyCharts(CXTPTabControl* tab, CWnd* owner, const RECT& rect, const MoneyChartControls& charts,
                      const MoneyChartTexts& texts) {
  if (!tab || !tab->GetSafeHwnd()) return 0;
  int added = 0;
  for (size_t i = 0; i < std::size(kMoneyCharts); ++i) {
    const MoneyChartInfo& info = kMoneyCharts[i];
    CXTPChartControl* chart = charts.At(i);
    if (!chart || chart->GetSafeHwnd()) continue;
    if (!chart->Create(WS_CHILD | WS_VISIBLE, rect, tab, info.id)) continue;
    chart->SetOwner(owner);
    const CString& title = texts.titles[i];
    if (info.pie) SetupPieChart(chart, title, 1, nullptr, nullptr);
    else SetupBarChart(chart, title, 2, texts.income, texts.outgoing);
    tab->InsertItem(tab->GetItemCount(), title, chart->GetSafeHwnd(), info.tab);
    ++added;
  }
  return added;
}

void RefillMoneyCharts(const MoneyChartControls& charts, const summary_data_group_map_t* sumGroups,
                       const user_scores_map_t* byDocType, const user_scores_map_t* byCategory,
                       const user_scores_map_t* byStore, const user_scores_map_t* byUser) {
  FillMonthChart(charts.month, MonthSumGroup(sumGroups));
  FillPieChart(charts.inout, byDocType);
  FillPieChart(charts.category, byCategory);
  FillPieChart(charts.store, byStore);
  FillPieChart(charts.user, byUser);
}

}  // namespace hestral
