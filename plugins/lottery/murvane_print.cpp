// The generator view's printing.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::OnFilePrintPreview() {}
void CMurvaneDlg::OnPrepareDC(CDC* dc, CPrintInfo* info) { CDbBaseFormView::OnPrepareDC(dc, info); }
BOOL CMurvaneDlg::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void CMurvaneDlg::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CMurvaneDlg::OnPrint(CDC*, CPrintInfo*) {}
void CMurvaneDlg::OnPrintLottoNums() {}
void CMurvaneDlg::OnTestPrintSpacing() {}
void CMurvaneDlg::OnTestPrintFirstSheet() {}
void CMurvaneDlg::OnPreviewPrintSpacing() {}
void CMurvaneDlg::OnPrintCouponLabels() {}
void CMurvaneDlg::OnFilePrintCmd(UINT) {}
void CMurvaneDlg::RefreshAdText(BOOL) {}

}  // namespace murvane
