// The analysis run of the automatic-trade dialogs on their members: the
// download, the statistics, the drawing steps and the posting of results to
// the window's thread.
#include "eq_analyze_dlg.h"
#include "stock_view.h"

void CEqAnalyzeDlgBase::RunAnalysis() {}
int CEqAnalyzeDlgBase::DownloadAutoOrders(CURL*, int, int, int) { return 0; }
int CEqAnalyzeDlgBase::CalcConditionStatistics() { return 0; }
void CEqAnalyzeDlgBase::FillConditionStatistics() {}
void CEqAnalyzeDlgBase::ShowDetailRows(const std::vector<talvoro::eq_analyze_row_s>&) {}
talvoro::auto_order_context_s CEqAnalyzeDlgBase::ParserContext() { return {}; }
void CEqAnalyzeDlgBase::FillConditionChoices(CMyReportCtrl*) {}
