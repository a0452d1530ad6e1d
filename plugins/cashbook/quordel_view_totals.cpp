// The cash book view's totals and charts: each money row read adds to the
// totals; the five money charts are tabs 1 to 5 of the right tab control and
// are refilled with the footer rows after every money-list fetch and refresh.
#include <algorithm>

#include "quordel_view.h"

namespace quordel {

namespace {

// The member pointer lets one loop create charts that are separate members of the view.
struct ChartInfo {
  UINT id;
  CXTPChartControl CQuordelView::*chart;
  bool pie;
  const char16_t* key;
  const char16_t* english;
};

// The order matters: CreateCharts takes the tab order and the image number from it. The category
// chart at index 2 gets image 3.
constexpr ChartInfo kCharts[] = {
    {kChartMonthId, &CQuordelView::m_chartMonth, false, u"money.by.month", u"Moneys by Month"},
    {kChartInOutId, &CQuordelView::m_chartInOut, true, u"money.by.inout", u"Moneys by Income/Outgoing"},
    {kChartCategoryId, &CQuordelView::m_chartCategory, true, u"money.by.category", u"Moneys by Category"},
    {kChartStoreId, &CQuordelView::m_chartStore, true, u"money.by.store", u"Moneys by Store"},
    {kChartUserId, &CQuordelView::m_chartUser, true, u"money.by.user", u"Moneys by User"},
};

constexpr UINT32 kMonthGroup = 3;

}  // namespace

// OnMoneyRowParsed passes each parsed money row here; rows of other lists do not count in the
// totals.
int CQuordelView::_OnNewItemParsed(UINT id, int, CXTPReportRecord* record) {
  if (id == kMoneyListId) AddRowToTotals(dynamic_cast<CMoneyRptCtlRecord*>(record));
  return 0;
}

void CQuordelView::CreateCharts() {
  if (!m_wndRightTab.GetSafeHwnd()) return;
  CRect rect;
  m_wndRightTab.GetClientRect(&rect);
  const CString income = Keyword(u"incom.title", u"Income");
  const CString outgoing = Keyword(u"outgoing.title", u"Outgoing");
  int tab = 1;
  for (const ChartInfo& info : kCharts) {
    CXTPChartControl& chart = this->*info.chart;
    // A chart that already has a window is passed over, so a second call adds no duplicate tabs.
    if (chart.GetSafeHwnd()) continue;
    if (!chart.Create(WS_CHILD | WS_VISIBLE, rect, &m_wndRightTab, info.id)) continue;
    chart.SetOwner(this);
    const CString title = Keyword(info.key, info.english);
    SetupMoneyChart(&chart, title, info.pie, income, outgoing);
    // The index comes from the element's address, so the loop variable must stay a reference; a
    // copy would not lie inside kCharts.
    const int image = static_cast<int>(&info - kCharts) + 1;
    // The position is capped at the present tab count: in an empty tab control the first chart
    // goes to 0 instead of 1.
    m_wndRightTab.InsertItem(std::min(tab, m_wndRightTab.GetItemCount()), title, chart.GetSafeHwnd(), image);
    ++tab;
  }
}

void CQuordelView::RefillCharts() {
  // Looks up with find, since operator[] would add an empty group to the sums. Without a month
  // group the chart gets null.
  auto month = m_sumGroups.find(kMonthGroup);
  FillMonthChart(&m_chartMonth, month != m_sumGroups.end() ? month->second : nullptr);
  FillPieChart(&m_chartInOut, &m_byInOut);
  FillPieChart(&m_chartCategory, &m_byCategory);
  FillPieChart(&m_chartStore, &m_byStore);
  FillPieChart(&m_chartUser, &m_byUser);
}

std::u16string CQuordelView::InOutGroupText(uint32_t type) {
  // The string behind c_str() is a temporary that lasts to the end of this statement, so its
  // pointer serves for this call only.
  const CString name = Keyword(InOutGroupKey(type), InOutGroupName(type).c_str());
  return std::u16string(name.GetString(), static_cast<size_t>(name.GetLength()));
}

void CQuordelView::OnTotalsRebuilt() { RefillCharts(); }

}  // namespace quordel
