// The input dialog's form grid: items, the load of a stored document, the
// reshaping by document type and the leave-day count.
#include "doc_input_dlg.h"

#include "doc_view.h"

namespace hestral {

int CDocInputDlg::CreateDataGrid(const CRect&, CWnd*) { return 0; }
int CDocInputDlg::FillDocDataToGrid() { return 1; }
int CDocInputDlg::LoadDocument(CURL*) { return 0; }
void CDocInputDlg::RefreshUIByDocType(UINT, BOOL) {}
void CDocInputDlg::RefreshDocDataGridCellsByType(BYTE) {}
void CDocInputDlg::ResetDocDataGrid() {}
LRESULT CDocInputDlg::OnGridNotify(WPARAM, LPARAM) { return 0; }
int CDocInputDlg::CalcWorkDaysFromStartToEndById(DWORD, CXTPPropertyGridItem*, BYTE, BOOL) { return 0; }
double CDocInputDlg::CalcWorkDaysFromStartToEnd(COleDateTime, COleDateTime, BOOL, BOOL*, BYTE) { return 0; }
void CDocInputDlg::AddGridItems() {}

}  // namespace hestral
