// Placeholder bodies of the cash book view: totals and charts, view side.
#include "quordel_view.h"

namespace quordel {

int CQuordelView::_OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }
void CQuordelView::CreateCharts() {}
void CQuordelView::RefillCharts() {}

}  // namespace quordel
