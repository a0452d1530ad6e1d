// The leave-day count.
#include "doc_leave_days.h"

namespace hestral {

double CountLeaveDays(const COleDateTime&, const COleDateTime&, BYTE) { return 0; }

}  // namespace hestral
