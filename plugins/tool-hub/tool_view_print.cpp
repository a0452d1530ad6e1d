// The tool view's print hooks: the views draw nothing themselves; the page
// count and the preview are the template's.
#include <algorithm>

#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "tool_view.h"

namespace siltra {

BOOL CToolViewBase::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  info->SetMaxPage(static_cast<UINT>(std::max(0, m_nPrintPageCount)));
  if (!DoPreparePrinting(info)) return FALSE;
  info->m_nNumPreviewPages = 1;
  return TRUE;
}

void CToolViewBase::OnBeginPrinting(CDC*, CPrintInfo* info) {
  if (info) info->SetMaxPage(static_cast<UINT>(std::max(1, m_nPrintPageCount)));
}

void CToolViewBase::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  // The framework's own message for a command that failed.
  TCHAR text[256] = {};
  AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

}  // namespace siltra
