// The condition-search panel: the automatic buyer and its worker.
#include "real_add_dlg.h"

void CRealAddDlg::StopWorker() {
  m_bWorkerRunning = 0;
  m_nThreadRunning = 0;
  if (m_buyThread.joinable()) m_buyThread.join();
}

void CRealAddDlg::AutoBuyTick(int) {}

double CRealAddDlg::PlaceAutoBuy(Stock_s*, StockTrade_s*, void*, int, int, int, uint32_t, const std::u16string&,
                                 const std::u16string&, double, double, double* quantityOut, const std::u16string&,
                                 int) {
  if (quantityOut) *quantityOut = 0;
  return 0;
}

void CRealAddDlg::ToggleBuyMonitorThread(int, int) {}

int CRealAddDlg::SetBusy(int busy, int) { return m_nBusy.exchange(busy); }

void CRealAddDlg::PauseAutoBuy() { m_nPause = 1; }

void CRealAddDlg::OnTimer(UINT_PTR id) {
  if (other_timer) other_timer(id);
}

void CRealAddDlg::PostRowNumber(void*, int, double, uint32_t) {}
void CRealAddDlg::PostRepopulate() {}
void CRealAddDlg::ApplyPendingCells() {}
void CRealAddDlg::UpdateBuyLimits() {}
