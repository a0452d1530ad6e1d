// Placeholder: replaced by its owner.
#include "issue_view.h"
#include "platform/base/systime.h"

namespace olvesk {

void CIssueListView::SetUpUserIssueChart() {}
void CIssueListView::FillUserIssueChart() {}
void CIssueListView::ExportWeeklyReport() {}
void CIssueListView::LocalNow(SYSTEMTIME* now) {
  if (m_pfnClockHook)
    m_pfnClockHook(now);
  else
    ::GetLocalTime(now);
}
CString CIssueListView::AskReportPath(const CString& fileName) {
  return m_pfnReportPathHook ? m_pfnReportPathHook(m_pReportPathHookContext, fileName) : CString();
}

}  // namespace olvesk
