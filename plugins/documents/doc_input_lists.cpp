// The input dialog's four lists: the approver and referer fetches, the cost
// rows, dropped files and the lists' notifications.
// (filled by the lists and save)
#include "doc_input_dlg.h"

namespace hestral {

int CDocInputDlg::LoadApproversReport(int, int) { return 0; }
int CDocInputDlg::ParseApproversXMLData(const TCHAR*, int) { return 0; }
CXTPReportRecord* CDocInputDlg::Load_RefererRptCtl_List(CURL*, int, BOOL, BOOL, DWORD, summary_data_group_map_t*,
                                                        tax_rate_list_t*, int*, int*) {
  return nullptr;
}
void CDocInputDlg::AddEmptyCostRows(int) {}
void CDocInputDlg::SetCostQuantityFormat(BYTE) {}
void CDocInputDlg::SetCostRowsDate(const COleDateTime&) {}
void CDocInputDlg::OnDropFiles(HDROP) {}
BOOL CDocInputDlg::OnListNotify(UINT, NMHDR*, LRESULT*) { return FALSE; }
void CDocInputDlg::_OnReportInPlaceButtonClick(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_OnReportButtonClick(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_OnReportValueChanged(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_OnReportValueChecked(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_OnReportRequestEdit(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_OnReportSelChanged(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_OnReportItemRClick(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_OnReportHeaderRClick(UINT, NMHDR*, LRESULT*) {}
void CDocInputDlg::_ShowReportContextMenu(UINT, int, POINT) {}
BOOL CDocInputDlg::_IsReportItemCellEditable(CMyReportCtrl*, UINT, CXTPReportRow*, int) { return TRUE; }
int CDocInputDlg::_OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }
BOOL CDocInputDlg::_OnReportRowRClicked(UINT, CXTPReportRow*, CXTPReportRecordItem*, POINT) { return FALSE; }
BOOL CDocInputDlg::OnReportRowSelChanged(CMyReportCtrl*, UINT, CXTPReportRow*, CXTPReportRecord*) { return FALSE; }
BOOL CDocInputDlg::OnReportItemComboBoxClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int) { return FALSE; }
BOOL CDocInputDlg::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int) { return FALSE; }

}  // namespace hestral
