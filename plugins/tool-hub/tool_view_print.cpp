// Placeholder: the tool view owner replaces it.
#include "tool_view.h"

namespace siltra {
BOOL CToolViewBase::OnPreparePrinting(CPrintInfo* info) { return CDbBaseFormView::OnPreparePrinting(info); }
void CToolViewBase::OnBeginPrinting(CDC* dc, CPrintInfo* info) { CDbBaseFormView::OnBeginPrinting(dc, info); }
void CToolViewBase::OnFilePrintPreview() {}
}  // namespace siltra
