// Saving a document from the input dialog: the route texts, the values
// handed to the view's save and the uploads of added files.
// (filled by the lists and save)
#include "doc_input_dlg.h"

namespace hestral {

int CDocInputDlg::SaveDocData(CString*, BYTE, BYTE, BYTE, BYTE) { return 0; }
int CDocInputDlg::GetApproveRouteString(CMyReportCtrl*, int*, CString*, CString*, CString*, CString*) { return 0; }

}  // namespace hestral
