// Placeholder: the tool view owner replaces it.
#include "tool_view.h"

namespace siltra {
BOOL CToolViewBase::PreTranslateMessage(MSG* msg) { return CDbBaseFormView::PreTranslateMessage(msg); }
LRESULT CToolViewBase::OnToolReportNotify(UINT, NMHDR*) { return 0; }
int CToolViewBase::ContextSubMenuFor(DWORD) { return 32; }
CMyReportCtrl* CToolViewBase::ReportById(UINT) { return nullptr; }
}  // namespace siltra
