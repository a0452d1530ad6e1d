// Placeholder bodies of the cash book: the entry dialog's values.
#include "money_book.h"
#include "my_report_ctrl.h"

namespace quordel {

bool ReadDialogAmount(const CString&, int64_t*) { return false; }

}  // namespace quordel
