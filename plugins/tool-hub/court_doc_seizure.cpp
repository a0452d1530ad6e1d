// Placeholder: the seizure calculator owner replaces it.
#include "court_doc_wnd.h"

namespace siltra {
void CSCourtDocWnd::OnSeizureClaim() {}
}  // namespace siltra
