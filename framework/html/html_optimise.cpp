// The optimiser step of the image conversions.
#include "html_print_internal.h"

namespace kv_html {

void OptimiseImage(const TCHAR*, const TCHAR*, bool, bool) {}

}  // namespace kv_html
