// The cash book's sums: page totals and the four group maps that the money
// rows add to while the list is read, the range sums and the tax estimate of
// the last reply, the five footer rows of the money list and the charts' fill.
//
// Every sum is kept in signed 64-bit thousandths and added without rounding
// or truncation; a negative amount (a refund, a correction) lowers its sums.
// A sum that would leave the 64-bit range stops at its bound.
#include <cstdlib>
#include <limits>

#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/kits/charts/chart.h"

namespace quordel {

namespace {

constexpr UINT32 kRangeSumGroup = 1;  // the summary group of the sums by type
constexpr int32_t kTypeIncome = 1;
constexpr int32_t kTypeOutgoing = 2;
constexpr DWORD kFooterTaxType = 5;
constexpr double kPieArgument = 9.0;
constexpr int kLabelDecimals = 0;
constexpr int kLabelCategory = xtpChartNumberGrouped;  // 2
constexpr char16_t kLabelPattern[] = u"{V} ";

int64_t AddSaturated(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SubSaturated(int64_t a, int64_t b) {
  int64_t diff;
  if (!__builtin_sub_overflow(a, b, &diff)) return diff;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

TCHAR* HeapCopy(const std::u16string& text) {
  auto* out = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  text.copy(out, text.size());
  out[text.size()] = 0;
  return out;
}

// Counts one row of `milli` under `key`; a new group is named by `name()`.
template <class Name>
void AddToGroup(user_scores_map_t& map, uint32_t key, int64_t milli, Name&& name) {
  auto found = map.find(key);
  if (found != map.end() && found->second) {
    user_scores_s* group = found->second;
    ++group->count;
    group->value = AddSaturated(group->value, milli);
    return;
  }
  auto* group = new user_scores_s{};
  group->user_idx = key;
  group->name = HeapCopy(name());
  group->count = 1;
  group->value = milli;
  if (found != map.end())
    found->second = group;
  else
    map.emplace(key, group);
}

std::u16string CateName(uint32_t key) {
  CString name;
  name.Format(u"Cate %d", static_cast<int>(key));
  return std::u16string(name.GetString(), static_cast<size_t>(name.GetLength()));
}

// "%d.%02d.%02d" of a date the picker holds, else empty.
CString DateText(const SYSTEMTIME* date) {
  CString text;
  if (date && date->wYear > 0 && date->wMonth >= 1 && date->wMonth <= 12 && date->wDay >= 1 && date->wDay <= 31)
    text.Format(u"%d.%02d.%02d", date->wYear, date->wMonth, date->wDay);
  return text;
}

std::u16string U16(const CString& text) {
  return std::u16string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

void CMoneyBook::ClearPageTotals() {
  m_llPageIncome = 0;
  m_llPageOutgoing = 0;
  GfxFreeUserScoresMapList(&m_byInOut);
  GfxFreeUserScoresMapList(&m_byCategory);
  GfxFreeUserScoresMapList(&m_byStore);
  GfxFreeUserScoresMapList(&m_byUser);
}

int CMoneyBook::AddRowToTotals(CMoneyRptCtlRecord* record) {
  if (!record) return 0;
  const int64_t milli = record->GetOutlayMilli();
  const DWORD type = record->GetIncomeType();
  if (type == kTypeIncome)
    m_llPageIncome = AddSaturated(m_llPageIncome, milli);
  else
    m_llPageOutgoing = AddSaturated(m_llPageOutgoing, milli);

  AddToGroup(m_byInOut, type, milli, [this, type] { return InOutGroupText(type); });
  const auto category = static_cast<uint32_t>(record->GetCateIdx());
  AddToGroup(m_byCategory, category, milli, [category] { return CateName(category); });
  const auto store = static_cast<uint32_t>(record->GetStoreIdx());
  AddToGroup(m_byStore, store, milli, [store] { return CateName(store); });
  const auto user = static_cast<uint32_t>(record->GetUserIdx());
  AddToGroup(m_byUser, user, milli, [user] { return CateName(user); });
  return 0;
}

void CMoneyBook::BuildFooterRows(int currentPage, int pageCount) {
  FooterFigures figures;
  figures.pageIncome = m_llPageIncome;
  figures.pageOutgoing = m_llPageOutgoing;
  // The range sums of the last reply: a later entry replaces an earlier one;
  // a reply without them gives 0, not the sums of an earlier range.
  auto group = m_sumGroups.find(kRangeSumGroup);
  if (group != m_sumGroups.end() && group->second) {
    for (const summary_data_s* entry : *group->second) {
      if (!entry) continue;
      if (entry->type == kTypeIncome)
        figures.rangeIncome = DoubleToMilli(entry->value);
      else
        figures.rangeOutgoing = DoubleToMilli(entry->value);
    }
  }

  const CString start = DateText(m_pStart);
  const CString end = DateText(m_pEnd);
  CString pageTitle, rangeTitle, taxTitle;
  pageTitle.Format(u"SUM (%d/%d)", currentPage, pageCount);
  rangeTitle.Format(u"SUM (%s~%s)", start.GetString(), end.GetString());

  tax_rate_s* bracket = nullptr;
  const int64_t profit = SubSaturated(figures.rangeIncome, figures.rangeOutgoing);
  figures.tax = DoubleToMilli(GfxTaxCalc(&m_taxRates, MilliToDouble(profit), &bracket));
  if (!bracket)
    taxTitle.Format(u"TAX (%s~%s)", start.GetString(), end.GetString());
  else if (bracket->is_rate)
    taxTitle.Format(u"TAX (%s~%s) : %.1f%%", start.GetString(), end.GetString(), bracket->rate * 100);
  else
    taxTitle.Format(u"TAX (%s~%s) : FIXED", start.GetString(), end.GetString());

  struct Row {
    DWORD type;
    const CString* title;
    int64_t milli;
  };
  const Row rows[5] = {{kTypeIncome, &pageTitle, figures.pageIncome},
                       {kTypeIncome, &rangeTitle, figures.rangeIncome},
                       {kTypeOutgoing, &pageTitle, figures.pageOutgoing},
                       {kTypeOutgoing, &rangeTitle, figures.rangeOutgoing},
                       {kFooterTaxType, &taxTitle, figures.tax}};
  for (int i = 0; i < 5; ++i) figures.titles[i] = U16(*rows[i].title);
  m_footer = figures;

  if (m_pMoneyReport) {
    CXTPReportRecords* footer = m_pMoneyReport->GetFooterRecords();
    footer->RemoveAll();
    for (const Row& row : rows) {
      auto* record = new CMoneyRptCtlRecord(0, 0, 0, 0, 0, nullptr, nullptr, row.type, 0, row.title->GetString());
      record->SetOutlayMilli(row.milli);
      footer->Add(record);
    }
    if (!m_pMoneyReport->IsFooterRowsVisible()) m_pMoneyReport->ShowFooterRows(TRUE);
    m_pMoneyReport->PinFooterRows(TRUE);
    m_pMoneyReport->Populate();
  }
  OnTotalsRebuilt();
}

void CMoneyBook::FillMonthChart(CXTPChartControl* chart, const summary_data_list_t* group3) {
  if (!chart) return;
  CXTPChartSeriesCollection* series = chart->GetContent()->GetSeries();
  if (series->GetCount() < 2) return;
  CXTPChartSeriesPointCollection* income = series->GetAt(0)->GetPoints();
  CXTPChartSeriesPointCollection* outgoing = series->GetAt(1)->GetPoints();
  income->RemoveAll();
  outgoing->RemoveAll();
  if (!group3) return;
  for (const summary_data_s* entry : *group3) {
    if (!entry) continue;
    CXTPChartSeriesPointCollection* to = entry->type == kTypeIncome     ? income
                                         : entry->type == kTypeOutgoing ? outgoing
                                                                        : nullptr;
    if (!to) continue;
    CString argument;
    argument.Format(u"%d-%02d", entry->big, entry->mid);
    to->Add(new CXTPChartSeriesPoint(argument.GetString(), entry->value));
  }
}

void CMoneyBook::FillPieChart(CXTPChartControl* chart, const user_scores_map_t* map) {
  if (!chart) return;
  CXTPChartSeriesCollection* series = chart->GetContent()->GetSeries();
  if (series->GetCount() < 1) return;
  CXTPChartSeriesPointCollection* slices = series->GetAt(0)->GetPoints();
  slices->RemoveAll();
  if (!map) return;
  for (const auto& [key, group] : *map) {
    if (!group) continue;
    CXTPChartSeriesPoint* slice =
        slices->Add(new CXTPChartSeriesPoint(kPieArgument, MilliToDouble(group->value), group->count));
    slice->SetLegendText(group->name ? group->name : u"");
  }
}

void CMoneyBook::SetupMoneyChart(CXTPChartControl* chart, const CString& title, bool pie, const CString& first,
                                 const CString& second) {
  if (!chart) return;
  CXTPChartContent* content = chart->GetContent();
  content->GetLegend()->SetVisible(TRUE);
  content->GetTitles()->RemoveAll();
  content->GetTitles()->Add(new CXTPChartTitle)->SetText(title.GetString());
  content->GetSeries()->RemoveAll();
  auto addSeries = [content](const CString& name, CXTPChartSeriesStyle* style) {
    CXTPChartNumberFormat* format = style->GetLabel()->GetFormat();
    format->SetDecimalPlaces(kLabelDecimals);
    format->SetCategory(kLabelCategory);
    format->SetPattern(kLabelPattern);
    CXTPChartSeries* series = content->GetSeries()->Add(new CXTPChartSeries);
    series->SetName(name.GetString());
    series->SetStyle(style);
  };
  if (pie) {
    addSeries(title, new CXTPChartPieSeriesStyle);
  } else {
    addSeries(first, new CXTPChartBarSeriesStyle);
    addSeries(second, new CXTPChartBarSeriesStyle);
  }
}

std::u16string CMoneyBook::InOutGroupName(uint32_t type) {
  switch (type) {
    case 1:
      return u"Income";
    case 2:
      return u"Outgoing";
    case 3:
      return u"BankDeposit Or Insurance";
    case 4:
      return u"Transfer Money";
    default:
      return u"Etc";
  }
}

const char16_t* CMoneyBook::InOutGroupKey(uint32_t type) {
  switch (type) {
    case 1:
      return u"income";
    case 2:
      return u"outgoing";
    case 3:
      return u"bank.deposit.insurance";
    case 4:
      return u"transfer.money";
    default:
      return u"etc";
  }
}

}  // namespace quordel
