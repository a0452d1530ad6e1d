// The user view's printing: the print and preview commands choose the list
// (m_pActiveReport), and the view's print steps hand the job to that list.
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "user_view.h"

namespace gelphin {

CMyReportCtrl* CGelphinView::GetActiveReport() {
  m_pActiveReport = m_nRClickedCtrlID == IDC_GELPHIN_ORG_REPORT ? &m_wndOrgReport : &m_wndUserReport;
  return m_pActiveReport;
}

void CGelphinView::OnFilePrint() {
  // The toolbar and the host's print commands always print the employee list.
  m_nRClickedCtrlID = 0;
  GetActiveReport();
  CDbBaseNormalView::OnFilePrint();
}

void CGelphinView::OnPrintActive() {
  GetActiveReport();
  CDbBaseNormalView::OnFilePrint();
}

void CGelphinView::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

void CGelphinView::OnPreviewActive() {
  GetActiveReport();
  OnFilePrintPreview();
}

BOOL CGelphinView::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  CMyReportCtrl* list = m_pActiveReport ? m_pActiveReport : GetActiveReport();
  if (info->m_pPD && list->GetSelectedRows()->GetCount() > 0)
    info->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  const BOOL prepared = DoPreparePrinting(info);
  list->OnPreparePrinting(info);
  return prepared;
}

void CGelphinView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  (m_pActiveReport ? m_pActiveReport : GetActiveReport())->OnBeginPrinting(dc, info);
}

void CGelphinView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CDbBaseNormalView::OnPrepareDC(dc, info);
  if (info) (m_pActiveReport ? m_pActiveReport : GetActiveReport())->OnPrepareDC(dc, info);
}

void CGelphinView::OnPrint(CDC* dc, CPrintInfo* info) {
  (m_pActiveReport ? m_pActiveReport : GetActiveReport())->OnPrint(dc, info);
}

void CGelphinView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  (m_pActiveReport ? m_pActiveReport : GetActiveReport())->OnEndPrinting(dc, info);
  m_pActiveReport = nullptr;
}

}  // namespace gelphin
