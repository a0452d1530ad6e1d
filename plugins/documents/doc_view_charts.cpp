// The approval view's money charts: made as tabs 1 to 5 of the right panel,
// refilled after each list fetch (the rows add their totals in doc_view_hooks.cpp).
#include "doc_view.h"

namespace hestral {

MoneyChartControls CEDMDocView::MoneyCharts() {
  return {&m_chartMonth, &m_chartInOut, &m_chartCategory, &m_chartStore, &m_chartUser};
}

void CEDMDocView::CreateCharts() {
  if (!m_wndRightTab.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const MoneyChartTexts texts = MakeMoneyChartTexts(
      [this](const char16_t* key, const char16_t* english, const char16_t* korean) {
        return Keyword(key, english, korean);
      });
  hestral::CreateMoneyCharts(&m_wndRightTab, this, client, MoneyCharts(), texts);
}

void CEDMDocView::OnChartsRefresh() {
  RefillMoneyCharts(MoneyCharts(), m_pSumGroups, m_pTotalsByDocType, m_pTotalsByCate, m_pTotalsByStore,
                    m_pTotalsByUser);
}

}  // namespace hestral
