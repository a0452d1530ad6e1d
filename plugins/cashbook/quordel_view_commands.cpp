// Placeholder bodies of the cash book view: commands and printing.
#include "quordel_view.h"

namespace quordel {

BOOL CQuordelView::OnViewCommand(UINT) { return 0; }
void CQuordelView::OnUpdateViewCommand(UINT, CCmdUI*) {}
void CQuordelView::OnSearch() {}
void CQuordelView::ShowSettings() {}
void CQuordelView::HideClickedColumn() {}
void CQuordelView::ShowAllHiddenColumns() {}
CWnd* CQuordelView::ChoosePrintTarget() { return nullptr; }
void CQuordelView::PrintTarget() {}
void CQuordelView::PreviewTarget() {}
BOOL CQuordelView::OnPreparePrinting(CPrintInfo* info) { return CDbBaseNormalView::OnPreparePrinting(info); }
void CQuordelView::OnPrepareDC(CDC* dc, CPrintInfo* info) { CDbBaseNormalView::OnPrepareDC(dc, info); }
void CQuordelView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CQuordelView::OnPrint(CDC*, CPrintInfo*) {}
void CQuordelView::OnEndPrinting(CDC*, CPrintInfo*) {}

}  // namespace quordel
