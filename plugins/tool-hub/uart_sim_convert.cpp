// The conversion of communication-log text into the playback workbook
// (placeholder bodies until it lands).
#include "uart_sim_wnd.h"

namespace siltra {

void CUARTSimulateWnd::ConvertCommLogFromClipboard() {}
void CUARTSimulateWnd::ConvertCommLogFromFile() {}

}  // namespace siltra
