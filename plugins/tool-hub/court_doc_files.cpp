// Placeholder: the document listing owner replaces it.
#include "court_doc_wnd.h"

namespace siltra {
int CSCourtDocWnd::RefreshDocuments(const std::u16string&) { return 0; }
void CSCourtDocWnd::OnClassifyDocuments() {}
void CSCourtDocWnd::OnOpenResultFolder() {}
void CSCourtDocWnd::OnDroppedFiles(const std::vector<std::u16string>&) {}
}  // namespace siltra
