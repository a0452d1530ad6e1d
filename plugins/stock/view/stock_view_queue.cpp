// The stock view's command queue, its timers and the main tick.
#include "stock_view.h"

int32_t CStockView::PeekCommand(bool remove) {
  CSingleLockGuard lock(this);
  if (m_arCmdQueue.empty()) return 0;
  const int32_t id = m_arCmdQueue.front();
  if (remove) m_arCmdQueue.erase(m_arCmdQueue.begin());
  return id;
}

void CStockView::OnTimer(UINT_PTR id) { CDbBaseNormalView::OnTimer(id); }
void CStockView::OnMainTick() {}
void CStockView::DispatchCommand() {}
bool CStockView::RunCommand(int32_t) { return true; }
void CStockView::RunIdleJob() {}
void CStockView::HandleConnection() {}
int CStockView::LoadMasterCodeList(const char16_t*, bool, bool) { return 0; }
bool CStockView::WatchBrokerWindows() { return false; }
void CStockView::SendLoginNotice() {}
void CStockView::ShowBrokerAccountWindow() {}
int CStockView::SyncFavorites(int type, bool) {
  m_arFavoritesSyncs.push_back(type);
  return 0;
}
void CStockView::RunIdentityCheck() { ++m_nIdentityChecks; }
void CStockView::AskOpenApiInstall() {}
void CStockView::RunPeriodicSync() {}
void CStockView::OpenRememberedStockInfoPage() {}
