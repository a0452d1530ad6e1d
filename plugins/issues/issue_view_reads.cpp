// Placeholder: replaced by its owner.
#include "issue_view.h"

namespace olvesk {

void CIssueListView::SetUpRestClient(RestClient&, KeySource) {}
void CIssueListView::FetchRedmineCurrentUser() {}
int CIssueListView::FetchRedmineUsers(int, int) { return 0; }
int CIssueListView::FetchRedmineProjects() { return 0; }
int CIssueListView::ParseRedmineProjects(const char*) { return 0; }
vexa_string_map_t* CIssueListView::FetchProjectMembers(int) { return &m_mapMembers; }
int CIssueListView::FetchRedmineIssues(int, int, int, int, const TCHAR*) { return 0; }

}  // namespace olvesk
