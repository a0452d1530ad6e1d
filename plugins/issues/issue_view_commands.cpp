// Placeholder: replaced by its owner.
#include "issue_view.h"

namespace olvesk {

BOOL CIssueListView::OnViewCommand(UINT) { return FALSE; }
void CIssueListView::OnUpdateViewCommand(UINT, CCmdUI*) {}
CMyReportCtrl* CIssueListView::ChoosePrintTarget() { return &m_wndIssues; }
BOOL CIssueListView::OnPreparePrinting(CPrintInfo* info) { return CDbBaseNormalView::OnPreparePrinting(info); }
void CIssueListView::OnPrepareDC(CDC* dc, CPrintInfo* info) { CDbBaseNormalView::OnPrepareDC(dc, info); }
void CIssueListView::OnBeginPrinting(CDC* dc, CPrintInfo* info) { CDbBaseNormalView::OnBeginPrinting(dc, info); }
void CIssueListView::OnPrint(CDC* dc, CPrintInfo* info) { CDbBaseNormalView::OnPrint(dc, info); }
void CIssueListView::OnEndPrinting(CDC* dc, CPrintInfo* info) { CDbBaseNormalView::OnEndPrinting(dc, info); }

}  // namespace olvesk
