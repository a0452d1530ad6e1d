// The simulator's command list: columns, rows from the workbook or the
// profile, and the list's commands (placeholder until the list lands).
#include "uart_sim_wnd.h"

namespace siltra {}  // namespace siltra
