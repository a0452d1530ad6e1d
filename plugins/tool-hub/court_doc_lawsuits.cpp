// Placeholder: the lawsuit workbook owner replaces it.
#include "court_doc_wnd.h"

namespace siltra {
int CSCourtDocWnd::LoadLawsuitBook() { return 0; }
void CSCourtDocWnd::SaveLawsuitBook() {}
void CSCourtDocWnd::OnLawsuitChosen() {}
void CSCourtDocWnd::OnNewLawsuit() {}
void CSCourtDocWnd::OnCompleteLawsuit() {}
}  // namespace siltra
