// Placeholder bodies of the cash book view: list notifications.
#include "quordel_view.h"

namespace quordel {

int CQuordelView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                                   int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CQuordelView::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD, int,
                                              CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
void CQuordelView::_OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}
void CQuordelView::_OnNewItemValueAutoSearched(UINT, CXTPReportRecord*, int, UINT, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR,
                                               LPCTSTR, LPCTSTR, LPCTSTR) {}
BOOL CQuordelView::OnListNotify(UINT, NMHDR*, LRESULT*) { return 0; }
void CQuordelView::ApplyEmptyRowRule(UINT, CXTPReportRecord*) {}
int CQuordelView::OnStorePicked(void*, int, CXTPReportRecord*, int, int, LPCTSTR, LPCTSTR) { return 0; }
CMyReportCtrl* CQuordelView::ListById(UINT) { return nullptr; }

}  // namespace quordel
