// Placeholder: replaced by its owner.
#include "issue_view.h"

namespace olvesk {

CXTPReportRecord* CIssueListView::FetchServerList(UINT, int, int, int, int, const TCHAR*, summary_data_group_map_t*,
                                                  tax_rate_list_t*, int*, int*) {
  return nullptr;
}
CXTPReportRecord* CIssueListView::FetchServerProjectList(int, int, int, int, const TCHAR*, summary_data_group_map_t*,
                                                         tax_rate_list_t*, int*, int*) {
  return nullptr;
}

}  // namespace olvesk
