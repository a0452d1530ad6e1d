// Placeholder bodies of the cash book: totals, footer rows and charts.
#include "money_book.h"
#include "my_report_ctrl.h"

namespace quordel {

void CMoneyBook::ClearPageTotals() {}
int CMoneyBook::AddRowToTotals(CMoneyRptCtlRecord*) { return 0; }
void CMoneyBook::BuildFooterRows(int, int) {}
void CMoneyBook::FillMonthChart(CXTPChartControl*, const summary_data_list_t*) {}
void CMoneyBook::FillPieChart(CXTPChartControl*, const user_scores_map_t*) {}
std::u16string CMoneyBook::InOutGroupName(uint32_t) { return {}; }

}  // namespace quordel
