// CStockView: the server pages, the pages outside the web API, the account,
// login and tools commands, the login check, the login images, the
// accelerators and the command states.
#include "stock_view.h"

BOOL CStockView::OnPageCommand(UINT) { return FALSE; }
HWND CStockView::OpenServerPageCommand(UINT) { return nullptr; }
std::string CStockView::ServerPageAddress(const talvoro::server_page_s&) { return {}; }
HWND CStockView::ShowServerPageWindow(LPCTSTR, const std::string&, int, bool) { return nullptr; }
BOOL CStockView::OpenOutsidePage(UINT) { return FALSE; }
void CStockView::ShowLoginStateMessage() {}
void CStockView::ToggleAutoLoginCommand() {}
void CStockView::ToggleLoginWindowAtStart() {}
void CStockView::SaveSettingsToServer() {}
void CStockView::RunCodeRefreshCommand() {}
void CStockView::OpenOrderListCapturePage() {}
void CStockView::OpenHoldingsCapture() {}
int CStockView::CoverLoginImages() { return 0; }
int CStockView::RestoreLoginImages() { return 0; }
std::u16string CStockView::BrokerModuleFolder() { return {}; }
int CStockView::CheckServerLogin(int, LPCTSTR, LPCTSTR, LPCTSTR, int, DWORD, int* status) {
  if (status) *status = -1;
  return 3;
}
bool CStockView::RememberLoginIdSuffix(LPCTSTR) { return false; }
talvoro::command_switches_s CStockView::CommandSwitches() { return {}; }
BOOL CStockView::ApplyCommandState(CCmdUI*) { return FALSE; }
void CStockView::ApplyMenuCommandStates(HMENU) {}
void CStockView::LoadViewAccelerators() {}
