// Command rows run by hand and the log panel's console output (placeholder
// bodies until the row runs land).
#include "uart_sim_wnd.h"

namespace siltra {

int CUARTSimulateWnd::RunCommandRow(CCmdMessageRecord*, CXTPReportRow*) { return 0; }
void CUARTSimulateWnd::CopyCommandLine(CCmdMessageRecord*) {}

}  // namespace siltra
