// The command simulator view: controls, toolbar, settings, the port and the
// layout (placeholder bodies until the view lands).
#include "platform/base/systime.h"
#include "serial_comm.h"
#include "uart_sim_wnd.h"

namespace siltra {

IMPLEMENT_DYNCREATE(CUARTSimulateWnd, CToolViewBase)

CUARTSimulateWnd::CUARTSimulateWnd(int) : CToolViewBase(kFormUart) {}

CUARTSimulateWnd::~CUARTSimulateWnd() {
  StopSendThread();
  ClearSimItemList(&m_vSimItems);
  kvlog::FreeLogcatRecords(&m_logcatRecords);
}

uint32_t CUARTSimulateWnd::Ticks() const { return m_fnTicks ? m_fnTicks() : GetTickCount(); }

SYSTEMTIME CUARTSimulateWnd::LocalNow() const {
  if (m_fnLocalNow) return m_fnLocalNow();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

BOOL CUARTSimulateWnd::CreateView(int module, CWnd* parent, int, int, UINT id) {
  return Create(module, parent, nullptr, 0, id);
}

BOOL CUARTSimulateWnd::DestroyWindow() {
  StopSendThread();
  return CToolViewBase::DestroyWindow();
}

void CUARTSimulateWnd::LoadViewSettings() {}
void CUARTSimulateWnd::SaveViewSettings(int unused) { CToolViewBase::SaveViewSettings(unused); }
std::vector<UINT> CUARTSimulateWnd::VisibleToolbarIds() const { return CToolViewBase::VisibleToolbarIds(); }
void CUARTSimulateWnd::CreateViewReports() {}
void CUARTSimulateWnd::FillMainTabPages() {}
void CUARTSimulateWnd::OnControlsBuilt() {}
void CUARTSimulateWnd::RecalcLayout() { CToolViewBase::RecalcLayout(); }
BOOL CUARTSimulateWnd::OnViewCommand(UINT, UINT) { return FALSE; }
LRESULT CUARTSimulateWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CToolViewBase::WindowProc(message, wParam, lParam);
}
void CUARTSimulateWnd::OnImportList() {}
void CUARTSimulateWnd::OnExportList() {}
void CUARTSimulateWnd::OnDroppedFiles(const std::vector<std::u16string>&) {}
void CUARTSimulateWnd::OnContextCommand(UINT) {}
BOOL CUARTSimulateWnd::OnReportItemButton(UINT, CXTPReportRecord*, CXTPReportRecordItem*, int, int) { return FALSE; }
CMyReportCtrl* CUARTSimulateWnd::ReportById(UINT id) { return id == kCmdListId ? &m_wndCmdList : nullptr; }
int CUARTSimulateWnd::ConnectComPort(BOOL, BOOL) { return 0; }
void CUARTSimulateWnd::ApplyToolbarSettings() {}
void CUARTSimulateWnd::LockCommandList(bool) {}
int CUARTSimulateWnd::ShowMessage(const std::u16string& text, const char16_t* caption, UINT type) {
  return MessageBox(text.c_str(), caption, type);
}

}  // namespace siltra
