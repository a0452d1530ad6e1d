// Placeholder bodies of the cash book view: the money-list fetch, view side.
#include "quordel_view.h"

namespace quordel {

void CQuordelView::OnBeforeMoneyFetch() {}
void CQuordelView::OnMoneyEmptyRow(CMoneyRptCtlRecord*) {}
CXTPReportRecord* CQuordelView::FetchListByControl(UINT, int, int, int, int, int, int, const TCHAR*, int*, int*) {
  return nullptr;
}
void CQuordelView::OnTypeChosen() {}
void CQuordelView::OnPageChosen() {}

}  // namespace quordel
