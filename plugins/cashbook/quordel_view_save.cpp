// Placeholder bodies of the cash book view: saves and deletes.
#include "quordel_view.h"

namespace quordel {

void CQuordelView::OnSaveCommand() {}
void CQuordelView::OnDeleteCommand() {}
void CQuordelView::OnAddClientCommand() {}
void CQuordelView::OnEditMoneyCommand() {}

}  // namespace quordel
