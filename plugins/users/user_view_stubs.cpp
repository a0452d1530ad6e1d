// Placeholder bodies of the user view's commands, printing and list events,
// until their own sources replace this file.
#include "user_view.h"

namespace gelphin {

void CGelphinView::OnPrepareDC(CDC* dc, CPrintInfo* info) { CDbBaseNormalView::OnPrepareDC(dc, info); }
BOOL CGelphinView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void CGelphinView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CGelphinView::OnPrint(CDC*, CPrintInfo*) {}
void CGelphinView::OnEndPrinting(CDC*, CPrintInfo*) { m_pActiveReport = nullptr; }

int CGelphinView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                   DWORD, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CGelphinView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                              int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CGelphinView::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }
void CGelphinView::_OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}
void CGelphinView::_OnNewItemValueAutoSearched(UINT, CXTPReportRecord*, int, UINT, LPCTSTR, LPCTSTR, LPCTSTR,
                                               LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR) {}
int CGelphinView::_IsReportItemCellEditable(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                            CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}

BOOL CGelphinView::OnCommand(WPARAM wParam, LPARAM lParam) { return CDbBaseNormalView::OnCommand(wParam, lParam); }
BOOL CGelphinView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}
BOOL CGelphinView::OnCopyData(CWnd*, COPYDATASTRUCT*) { return TRUE; }
void CGelphinView::OnUpdateCommand(UINT, CCmdUI*) {}

void CGelphinView::OnDeleteItems() {}
void CGelphinView::OnRefresh() {}
void CGelphinView::OnFileSave() {}
void CGelphinView::OnEditCopy() {}
void CGelphinView::OnAddMember() {}
void CGelphinView::OnAddOrgChild() {}
void CGelphinView::OnEditSelected() {}
void CGelphinView::OnEditOrgNode() {}
void CGelphinView::OnChangeSelectedPassword() {}
void CGelphinView::OnChangePassword() {}
void CGelphinView::OnSendChat() {}
void CGelphinView::OnShowSettings() {}
void CGelphinView::OnHideColumn() {}
void CGelphinView::OnShowAllColumns() {}
void CGelphinView::OnFilePrint() {}
void CGelphinView::OnFilePrintPreview() {}
void CGelphinView::OnPreviewActive() {}
void CGelphinView::OnPrintActive() {}
void CGelphinView::OnUserTypeSelected(NMHDR*, LRESULT*) {}
void CGelphinView::OnSendTestSms(NMHDR*, LRESULT*) {}
void CGelphinView::OnReportRClick(NMHDR*, LRESULT*) {}
void CGelphinView::OnReportHeaderRClick(NMHDR*, LRESULT*) {}
void CGelphinView::OnReportColumnWidthChanged(NMHDR*, LRESULT*) {}
int CGelphinView::CountSelectedEmployees() { return 0; }
int CGelphinView::SaveModifiedEmployees(DWORD, int*, int*) { return 0; }
int CGelphinView::SaveReportToServer(UINT, int, int, int, int, int) { return 0; }
int CGelphinView::AddOrgNodeToServer(CURL*, CMyReportCtrl*, int, int, int, CComOrgRptCtlRecord*, int, DWORD, DWORD,
                                     int, int) {
  return 0;
}
CMyReportCtrl* CGelphinView::GetActiveReport() {
  m_pActiveReport = m_nRClickedCtrlID == IDC_GELPHIN_ORG_REPORT ? &m_wndOrgReport : &m_wndUserReport;
  return m_pActiveReport;
}

}  // namespace gelphin
