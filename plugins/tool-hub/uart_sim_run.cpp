// The reply server, the schedule built from the command list and the send
// thread (placeholder bodies until the reply server lands).
#include "uart_sim_wnd.h"

namespace siltra {

int CUARTSimulateWnd::BuildSimItems(int, double*, double*, CXTPReportRow*, CCmdMessageRecord*) { return 0; }
void CUARTSimulateWnd::ClearSimItems() { ClearSimItemList(&m_vSimItems); }
void CUARTSimulateWnd::OnSerialDataReceived(const BYTE*, int) {}
uart_sim_item_s* CUARTSimulateWnd::FindRuleByCode(const BYTE*, int) { return nullptr; }
int CUARTSimulateWnd::StartStopRun(int, BOOL, CXTPReportRow*, CCmdMessageRecord*) { return m_nRunState.load(); }
void CUARTSimulateWnd::StopRun() { m_nRunState = kRunIdle; }
void CUARTSimulateWnd::StartSendThread() {}
void CUARTSimulateWnd::StopSendThread() {}

}  // namespace siltra
