// Placeholder bodies of the cash book view: card receipts.
#include "quordel_view.h"

namespace quordel {

void CQuordelView::ToggleReceiptWatch() {}
void CQuordelView::OnReceiptTick() {}

}  // namespace quordel
