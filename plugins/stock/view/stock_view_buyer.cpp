// CStockView: what the automatic buyer of the condition-search panel asks of the view.
#include "auto_buy_rules.h"
#include "platform/base/systime.h"
#include "stock_view.h"

void CStockView::AddAutoBuyAmount(int slot, int64_t won) {
  if (won <= 0) return;
  if (slot >= 0 && slot < 4) {
    m_llSlotBoughtWon[slot] += won;
    m_dSlotBought[slot] += static_cast<double>(won);
    return;
  }
  m_llTodayBoughtWon += won;
  ++m_nAutoBoughtToday;
}

void CStockView::OpenRealtimeSearchLog() {
  if (!m_pRealAddDlg || !m_stockOption.log_write_on) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const int day = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
  if (day == m_nSearchLogDay) return;
  m_nSearchLogDay = day;
  // A new day: the old file is closed, the day's is named and opened.
  m_pRealAddDlg->OpenRealtimeLog(0, {}, nullptr);
  m_pRealAddDlg->OpenRealtimeLog(1, m_strExeFolder, &now);
}
