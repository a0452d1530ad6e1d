// The reader of the automatic buy and sell lists.
#include "auto_order_parser.h"

namespace talvoro {

int ParseAutoOrderRecords(const auto_order_context_s&, const char16_t*, bool) { return 0; }
time_t AutoOrderLocalSeconds(const SYSTEMTIME&) { return 0; }

}  // namespace talvoro
