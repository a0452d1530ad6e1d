// The document approval view: what each fetched document row and the blank
// row go through (the money charts add their totals here).
#include "business_records.h"
#include "doc_view.h"

namespace hestral {

void CEDMDocView::OnDocRowParsed(int nth, CDocsRptCtlRecord* record) {
  _OnNewItemParsed(kDocListReportId, nth, record);
}

void CEDMDocView::OnBlankDocRow(CDocsRptCtlRecord* record) {
  _OnNewDummyRecordAdded(kDocListReportId, nullptr, record);
}

// Rows of the document list add up per document type (doc_charts.h); nothing
// fills the category, store and user totals.
int CEDMDocView::_OnNewItemParsed(UINT id, int, CXTPReportRecord* record) {
  return AddDocRowToTypeTotals(id, record, m_pTotalsByDocType);
}

void CEDMDocView::_OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}

}  // namespace hestral
