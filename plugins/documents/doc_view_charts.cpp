// The approval view's money charts: made as tabs 1 to 5 of the right panel,
// fed by every parsed document row and refilled after each list fetch.
#include "doc_view.h"

#include "business_records.h"

namespace hestral {

MoneyChartControls CEDMDocView::MoneyCharts() {
  return {&m_chartMonth, &m_chartInOut, &m_chartCategory, &m_chartStore, &m_chartUser};
}

void CEDMDocView::CreateMoneyCharts() {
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

// Each row the document-list reader parsed: the document list's rows add up
// per document type; nothing fills the category, store and user totals.
int CEDMDocView::_OnNewItemParsed(UINT id, int, CXTPReportRecord* record) {
  return AddDocRowToTypeTotals(id, record, m_pTotalsByDocType);
}

void CEDMDocView::OnDocRowParsed(int nth, CDocsRptCtlRecord* record) {
  _OnNewItemParsed(kDocListReportId, nth, record);
}

}  // namespace hestral
