// The document approval view: what each fetched document row and the blank
// row go through (the money charts add their totals here).
#include "business_records.h"
#include "doc_view.h"
#include "platform/base/systime.h"

namespace hestral {

void CEDMDocView::OnDocRowParsed(int nth, CDocsRptCtlRecord* record) {
  _OnNewItemParsed(kDocListReportId, nth, record);
}

void CEDMDocView::OnBlankDocRow(CDocsRptCtlRecord* record) {
  // The fetch's blank row is the list's blank row (the old one went with the list).
  m_pNewDocRecord = record;
  _OnNewDummyRecordAdded(kDocListReportId, nullptr, record);
}

// Rows of the document list add up per document type (doc_charts.h); nothing
// fills the category, store and user totals.
int CEDMDocView::_OnNewItemParsed(UINT id, int, CXTPReportRecord* record) {
  return AddDocRowToTypeTotals(id, record, m_pTotalsByDocType);
}

// A new blank document row is the user's: reporter and registration now.
void CEDMDocView::_OnNewDummyRecordAdded(UINT id, CXTPReportRecord*, CXTPReportRecord* record) {
  auto* doc = dynamic_cast<CDocsRptCtlRecord*>(record);
  if (id != kDocListReportId || !doc) return;
  doc->SetReporterIdx(m_pLogin ? static_cast<int>(m_pLogin->user_idx) : 0);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  doc->SetRegDate(now);
}

}  // namespace hestral
