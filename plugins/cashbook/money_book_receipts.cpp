// Placeholder bodies of the cash book: card receipts.
#include "money_book.h"
#include "my_report_ctrl.h"

namespace quordel {

uint32_t CMoneyBook::ReceiptKey(const SYSTEMTIME&) { return 0; }
int CMoneyBook::ImportReceiptLines(const CString&, TCHAR, BOOL) { return 0; }

}  // namespace quordel
