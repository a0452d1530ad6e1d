// Placeholder: replaced by its owner.
#include "issue_gantt_view.h"

namespace olvesk {

IMPLEMENT_DYNCREATE(CIssueGanttView, CBCGPGanttView)

CIssueGanttView::CIssueGanttView() = default;
CIssueGanttView::~CIssueGanttView() = default;

}  // namespace olvesk
