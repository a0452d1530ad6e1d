// Placeholder bodies of the cash book: the cash book state.
#include "money_book.h"

#include "my_report_ctrl.h"

namespace quordel {

CMoneyBook::CMoneyBook() {}
CMoneyBook::~CMoneyBook() = default;

}  // namespace quordel
