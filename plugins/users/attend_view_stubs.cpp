// The attendance view's commands and list reactions: placeholders until the
// command handlers land in their own source, which replaces this file.
#include "attend_view.h"

namespace gelphin {

BOOL CAttendanceManageView::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CDbBaseNormalView::OnCommand(wParam, lParam);
}
BOOL CAttendanceManageView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}
BOOL CAttendanceManageView::PreTranslateMessage(MSG* msg) { return CDbBaseNormalView::PreTranslateMessage(msg); }
BOOL CAttendanceManageView::OnUpdateCommand(CCmdUI*) { return FALSE; }
void CAttendanceManageView::OnDeleteItems() {}
void CAttendanceManageView::OnFileSave() {}
void CAttendanceManageView::OnRefresh() {}
void CAttendanceManageView::OnEditCopy() {}
void CAttendanceManageView::OnExportPdf() {}
void CAttendanceManageView::OnAddClient() {}
void CAttendanceManageView::OnAddAttend() {}
void CAttendanceManageView::OnAddAttendToParent() {}
void CAttendanceManageView::OnShowOnlyDepth1() {}
void CAttendanceManageView::OnUpdateEditorOnly(CCmdUI*) {}
void CAttendanceManageView::OnUpdateShowOnlyDepth1(CCmdUI*) {}
void CAttendanceManageView::OnYearSelected(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnMonthSelected(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnReportRequestEdit(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnClientChecked(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnClientValueChanged(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnClientInplaceButton(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnClientSelChanged(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnClientRClick(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnProjectValueChanged(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnProjectSelChanged(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnAttendChecked(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnAttendValueChanged(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnAttendBeginDrag(NMHDR*, LRESULT*) {}
void CAttendanceManageView::OnAttendDrop(NMHDR*, LRESULT*) {}
int CAttendanceManageView::CountSelectedClients(BOOL, BOOL) { return 0; }
int CAttendanceManageView::CopyAttendanceAsHtml(LPCTSTR) { return 0; }
int CAttendanceManageView::ShowContextMenu(CXTPReportRow*, int, int, int) { return 1; }

}  // namespace gelphin
