// The stock view's printing: the target is the report control of the list
// last clicked (market, holdings, separate account) or else of the selected
// list tab; the print steps are the control's.
#include "platform/ui/print.h"
#include "stock_view.h"

CMyReportCtrl* CStockView::GetPrintTarget() {
  if (m_pLastClickedList == &m_wndMarketList || m_pLastClickedList == &m_wndHoldingsList ||
      m_pLastClickedList == &m_wndSeparateList) {
    m_pPrintTarget = m_pLastClickedList;
    return m_pPrintTarget;
  }
  const int tab = m_wndListTab.m_hWnd ? m_wndListTab.GetCurSel() : 1;
  switch (tab) {
    case 0: m_pPrintTarget = &m_wndMarketList; break;
    case 1: m_pPrintTarget = &m_wndHoldingsList; break;
    case 2: m_pPrintTarget = &m_wndSeparateList; break;
    case 4: m_pPrintTarget = &m_wndInvestorList; break;
    default: m_pPrintTarget = &m_wndOrderList; break;
  }
  return m_pPrintTarget;
}

BOOL CStockView::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  CMyReportCtrl* list = m_pPrintTarget ? m_pPrintTarget : GetPrintTarget();
  if (info->m_pPD && list->m_hWnd && list->GetSelectedRows()->GetCount() > 0)
    info->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  return list->OnPreparePrinting(info);
}

void CStockView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  (m_pPrintTarget ? m_pPrintTarget : GetPrintTarget())->OnBeginPrinting(dc, info);
}

void CStockView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CDbBaseNormalView::OnPrepareDC(dc, info);
  if (info) (m_pPrintTarget ? m_pPrintTarget : GetPrintTarget())->OnPrepareDC(dc, info);
}

void CStockView::OnPrint(CDC* dc, CPrintInfo* info) { (m_pPrintTarget ? m_pPrintTarget : GetPrintTarget())->OnPrint(dc, info); }

void CStockView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  (m_pPrintTarget ? m_pPrintTarget : GetPrintTarget())->OnEndPrinting(dc, info);
  m_pPrintTarget = nullptr;
}
