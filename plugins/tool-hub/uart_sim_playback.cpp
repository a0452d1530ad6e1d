// The playback of simulation logs (placeholder bodies until it lands).
#include "uart_sim_wnd.h"

namespace siltra {

int CUARTSimulateWnd::StartPlayback(BOOL) { return m_nRunState.load(); }
void CUARTSimulateWnd::PlaybackStep() {}
void CUARTSimulateWnd::PlaybackCompare(const BYTE*, int) {}
void CUARTSimulateWnd::SkipCurrentItem() {}

}  // namespace siltra
